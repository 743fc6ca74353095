#include "app/Dialogos.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {

// The arrow pointer for as long as a dialog is open.
class TCursorNormal {
public:
  TCursorNormal() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~TCursorNormal() { QGuiApplication::restoreOverrideCursor(); }
  TCursorNormal(const TCursorNormal&) = delete;
  TCursorNormal& operator=(const TCursorNormal&) = delete;
};

int MostraCaixa(QWidget* pai, QMessageBox::Icon icone, const QString& titulo, const QString& texto,
                QMessageBox::StandardButtons botoes) {
  const TCursorNormal cursor;
  QMessageBox caixa(icone, titulo, texto, botoes, pai);
  if (QAbstractButton* sim = caixa.button(QMessageBox::Yes)) sim->setText(QStringLiteral("&Sim"));
  if (QAbstractButton* nao = caixa.button(QMessageBox::No)) nao->setText(QStringLiteral("&Não"));
  if (botoes.testFlag(QMessageBox::Yes)) caixa.setDefaultButton(QMessageBox::Yes);
  return caixa.exec();
}

// The type column of the file dialogs. Qt 6 asks for "Folder" and "Drive" in a context
// that Debian's Portuguese translation does not have yet (it has them under Qt 5's),
// so folders would be listed as "Folder"; files are described by their MIME type,
// which follows the default locale.
class TTiposEmPortugues final : public QFileIconProvider {
public:
  QString type(const QFileInfo& info) const override {
    if (info.isRoot()) return QStringLiteral("Unidade");
    if (info.isDir()) return QStringLiteral("Pasta");
    return QFileIconProvider::type(info);
  }
};

// The window's file dialog in Portuguese, with its own title and accept button.
// tipos outlives the dialog.
void PreparaDialogo(QFileDialog& dialogo, TTiposEmPortugues& tipos, const QString& botao) {
  dialogo.setIconProvider(&tipos);
  dialogo.setFileMode(QFileDialog::AnyFile);
  dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
  dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
  dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
  dialogo.setLabelText(QFileDialog::Accept, botao);
  dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
}

bool Escolhe(QFileDialog& dialogo, QString& caminho) {
  if (dialogo.exec() != QDialog::Accepted) return false;
  const QStringList escolhidos = dialogo.selectedFiles();
  if (escolhidos.isEmpty()) return false;
  caminho = QDir::toNativeSeparators(escolhidos.constFirst());
  return true;
}

}  // namespace

bool TDialogosQt::AbreArquivo(QWidget* pai, QString& caminho) {
  const TCursorNormal cursor;
  TTiposEmPortugues tipos;
  QFileDialog dialogo(pai, QStringLiteral("Abrir"));
  // "Open" semantics, but any name is taken, also one of a file still to be written.
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  PreparaDialogo(dialogo, tipos, QStringLiteral("&Abrir"));
  if (!caminho.isEmpty()) {
    const QFileInfo anterior(caminho);
    dialogo.setDirectory(anterior.absolutePath());
    dialogo.selectFile(anterior.fileName());
  }
  return Escolhe(dialogo, caminho);
}

bool TDialogosQt::SalvaArquivo(QWidget* pai, const QString& pasta, QString& caminho) {
  const TCursorNormal cursor;
  TTiposEmPortugues tipos;
  QFileDialog dialogo(pai, QStringLiteral("Salvar arquivo consolidado"));
  // Save semantics: the dialog asks before replacing a file that exists.
  dialogo.setAcceptMode(QFileDialog::AcceptSave);
  dialogo.setOption(QFileDialog::DontConfirmOverwrite, false);
  PreparaDialogo(dialogo, tipos, QStringLiteral("&Salvar"));
  if (!pasta.isEmpty()) dialogo.setDirectory(pasta);
  return Escolhe(dialogo, caminho);
}

void TDialogosQt::Informa(QWidget* pai, const QString& texto) {
  MostraCaixa(pai, QMessageBox::Information, QStringLiteral("Informação"), texto, QMessageBox::Ok);
}

bool TDialogosQt::Confirma(QWidget* pai, const QString& texto) {
  return MostraCaixa(pai, QMessageBox::Question, QStringLiteral("Confirmação"), texto,
                     QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void TDialogosQt::MostraErro(QWidget* pai, const QString& texto) {
  MostraCaixa(pai, QMessageBox::Critical, QStringLiteral("Erro"), texto, QMessageBox::Ok);
}

void TDialogosQt::Relata(QWidget* pai, const QString& texto) {
  const TCursorNormal cursor;
  QMessageBox caixa(QMessageBox::Warning, QStringLiteral("Linhas não levadas ao arquivo consolidado"), texto,
                    QMessageBox::Ok, pai);
  caixa.setTextFormat(Qt::PlainText);
  caixa.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  caixa.exec();
}

bool InstalaTraducaoQt() {
  const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(brasil);
  auto* traducao = new QTranslator(QCoreApplication::instance());
  if (!traducao->load(brasil, QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete traducao;
    return false;
  }
  return QCoreApplication::installTranslator(traducao);
}

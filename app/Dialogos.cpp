#include "app/Dialogos.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>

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

}  // namespace

bool TDialogosQt::AbreArquivo(QWidget* pai, QString& caminho) {
  const TCursorNormal cursor;
  QFileDialog dialogo(pai, QStringLiteral("Abrir"));
  // "Open" semantics, but any name is taken, also one of a file still to be written.
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::AnyFile);
  dialogo.setLabelText(QFileDialog::LookIn, QStringLiteral("Examinar:"));
  dialogo.setLabelText(QFileDialog::FileName, QStringLiteral("Nome do arquivo:"));
  dialogo.setLabelText(QFileDialog::FileType, QStringLiteral("Arquivos do tipo:"));
  dialogo.setLabelText(QFileDialog::Accept, QStringLiteral("&Abrir"));
  dialogo.setLabelText(QFileDialog::Reject, QStringLiteral("Cancelar"));
  if (!caminho.isEmpty()) {
    const QFileInfo anterior(caminho);
    dialogo.setDirectory(anterior.absolutePath());
    dialogo.selectFile(anterior.fileName());
  }
  if (dialogo.exec() != QDialog::Accepted) return false;
  const QStringList escolhidos = dialogo.selectedFiles();
  if (escolhidos.isEmpty()) return false;
  caminho = QDir::toNativeSeparators(escolhidos.constFirst());
  return true;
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

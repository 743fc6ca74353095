#include "app/Dialogos.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTranslator>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "common/errors.h"
#include "engine/Salvamento.h"

namespace {

// The arrow pointer for as long as a dialog is open.
class TCursorNormal {
public:
  TCursorNormal() { QGuiApplication::setOverrideCursor(Qt::ArrowCursor); }
  ~TCursorNormal() { QGuiApplication::restoreOverrideCursor(); }
  TCursorNormal(const TCursorNormal&) = delete;
  TCursorNormal& operator=(const TCursorNormal&) = delete;
};

bool MostraCaixa(QWidget* pai, TCaixa::TTipo tipo, const QString& texto) {
  const TCursorNormal cursor;
  TCaixa caixa(pai, tipo, texto);
  return caixa.exec() == QDialog::Accepted;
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

// Shows the dialog; false on Cancel. escolhidos leaves with every path chosen.
bool Escolhe(QFileDialog& dialogo, QString& caminho, QStringList& escolhidos) {
  if (dialogo.exec() != QDialog::Accepted) return false;
  QStringList caminhos;
  for (const QString& escolhido : dialogo.selectedFiles()) caminhos << QDir::toNativeSeparators(escolhido);
  if (caminhos.isEmpty()) return false;
  caminho = caminhos.constFirst();
  escolhidos = caminhos;
  return true;
}

bool Escolhe(QFileDialog& dialogo, QString& caminho) {
  QStringList escolhidos;
  return Escolhe(dialogo, caminho, escolhidos);
}

// The open dialog, starting at the path chosen last.
void PreparaAbrir(QFileDialog& dialogo, TTiposEmPortugues& tipos, const QString& caminho) {
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  PreparaDialogo(dialogo, tipos, QStringLiteral("&Abrir"));
  if (!caminho.isEmpty()) {
    const QFileInfo anterior(caminho);
    dialogo.setDirectory(anterior.absolutePath());
    dialogo.selectFile(anterior.fileName());
  }
}

// Sizes of a box's text, in pixels: a message's text is as wide as its longest line,
// within these bounds, and as tall as its lines; the report's is wider and taller.
constexpr int kLarguraMinima = 240;
constexpr int kLarguraMensagem = 480;
constexpr int kAlturaMensagem = 400;
constexpr int kLarguraRelato = 640;
constexpr int kAlturaRelato = 360;

}  // namespace

// ---------------------------------------------------------------------------
// The message box

TCaixa::TCaixa(QWidget* pai, TTipo tipo, const QString& texto) : QDialog(pai) {
  setObjectName(QStringLiteral("Caixa"));
  const bool relato = tipo == TTipo::Relato;
  QStyle::StandardPixmap icone = QStyle::SP_MessageBoxInformation;
  switch (tipo) {
    case TTipo::Informacao: setWindowTitle(QStringLiteral("Informação")); break;
    case TTipo::Confirmacao:
      setWindowTitle(QStringLiteral("Confirmação"));
      icone = QStyle::SP_MessageBoxQuestion;
      break;
    case TTipo::Erro:
      setWindowTitle(QStringLiteral("Erro"));
      icone = QStyle::SP_MessageBoxCritical;
      break;
    case TTipo::Relato:
      setWindowTitle(QStringLiteral("Linhas não levadas ao arquivo consolidado"));
      icone = QStyle::SP_MessageBoxWarning;
      break;
  }

  auto* figura = new QLabel(this);
  figura->setObjectName(QStringLiteral("Icone"));
  const int lado = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
  figura->setPixmap(style()->standardIcon(icone, nullptr, this).pixmap(lado, lado));

  // A read-only text document rather than a label: a label wraps only between words.
  MTexto = new QTextEdit(this);
  MTexto->setObjectName(QStringLiteral("Texto"));
  MTexto->setReadOnly(true);
  MTexto->setAcceptRichText(false);
  MTexto->setPlainText(texto);
  MTexto->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  MTexto->setLineWrapMode(QTextEdit::WidgetWidth);
  MTexto->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  MTexto->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  if (!relato) {
    // A message reads as the box's own text, not as a field.
    MTexto->setFrameShape(QFrame::NoFrame);
    QPalette paleta = MTexto->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::Window));
    MTexto->setPalette(paleta);
  }
  // As wide as the longest line, within bounds, and as tall as the lines wrapped to that
  // width; a taller text scrolls.
  QTextDocument* documento = MTexto->document();
  const int moldura = 2 * MTexto->frameWidth();
  const qreal margem = 2 * documento->documentMargin();
  const QFontMetricsF metricas(documento->defaultFont());
  qreal maisLonga = 0;
  for (const QString& linha : texto.split(QLatin1Char('\n'))) maisLonga = std::max(maisLonga, metricas.horizontalAdvance(linha));
  const int ideal = static_cast<int>(std::ceil(maisLonga + margem)) + moldura + 1;
  const int largura = relato ? kLarguraRelato : std::clamp(ideal, kLarguraMinima, kLarguraMensagem);
  // Measured on a document of its own: the control lays its own out as it pleases until shown.
  QTextDocument medida;
  medida.setDefaultFont(documento->defaultFont());
  medida.setDocumentMargin(documento->documentMargin());
  medida.setDefaultTextOption(documento->defaultTextOption());
  medida.setPlainText(texto);
  medida.setTextWidth(largura - moldura);
  const int inteira = static_cast<int>(std::ceil(medida.size().height())) + moldura;
  const int maxima = relato ? kAlturaRelato : kAlturaMensagem;
  const int altura = std::min(inteira, maxima);
  // A text that fits shows no scroll bar, which would narrow it and make it taller.
  if (inteira <= maxima) MTexto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

  MBotoes = new QDialogButtonBox(this);
  MBotoes->setObjectName(QStringLiteral("Botoes"));
  QPushButton* padrao = nullptr;
  if (tipo == TTipo::Confirmacao) {
    padrao = MBotoes->addButton(QDialogButtonBox::Yes);
    padrao->setText(QStringLiteral("&Sim"));
    MBotoes->addButton(QDialogButtonBox::No)->setText(QStringLiteral("&Não"));
  } else {
    padrao = MBotoes->addButton(QDialogButtonBox::Ok);
  }
  if (relato) {
    QPushButton* copiar = MBotoes->addButton(QStringLiteral("&Copiar"), QDialogButtonBox::ActionRole);
    copiar->setObjectName(QStringLiteral("Copiar"));
    copiar->setAutoDefault(false);
    connect(copiar, &QPushButton::clicked, this, [this] { QGuiApplication::clipboard()->setText(Texto()); });
  }
  padrao->setDefault(true);
  connect(MBotoes, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(MBotoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* grade = new QGridLayout(this);
  grade->addWidget(figura, 0, 0, Qt::AlignTop);
  grade->addWidget(MTexto, 0, 1);
  grade->addWidget(MBotoes, 1, 0, 1, 2);
  grade->setHorizontalSpacing(12);
  if (relato) {
    // The report may be enlarged, its text with it.
    MTexto->setMinimumSize(largura, altura);
    grade->setRowStretch(0, 1);
    grade->setColumnStretch(1, 1);
  } else {
    MTexto->setFixedSize(largura, altura);
    grade->setSizeConstraint(QLayout::SetFixedSize);
  }
  padrao->setFocus(Qt::OtherFocusReason);
}

QString TCaixa::Texto() const { return MTexto->toPlainText(); }

// ---------------------------------------------------------------------------
// Qt's dialogs

bool TDialogosQt::AbreArquivo(QWidget* pai, QString& caminho) {
  const TCursorNormal cursor;
  TTiposEmPortugues tipos;
  QFileDialog dialogo(pai, QStringLiteral("Abrir"));
  // "Open" semantics, but any name is taken, also one of a file still to be written.
  PreparaAbrir(dialogo, tipos, caminho);
  return Escolhe(dialogo, caminho);
}

bool TDialogosQt::AbreArquivos(QWidget* pai, QString& caminho, QStringList& escolhidos) {
  const TCursorNormal cursor;
  TTiposEmPortugues tipos;
  QFileDialog dialogo(pai, QStringLiteral("Abrir"));
  PreparaAbrir(dialogo, tipos, caminho);
  // Branches are files that exist: several may be picked together.
  dialogo.setFileMode(QFileDialog::ExistingFiles);
  return Escolhe(dialogo, caminho, escolhidos);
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

void TDialogosQt::Informa(QWidget* pai, const QString& texto) { MostraCaixa(pai, TCaixa::TTipo::Informacao, texto); }

bool TDialogosQt::Confirma(QWidget* pai, const QString& texto) {
  return MostraCaixa(pai, TCaixa::TTipo::Confirmacao, texto);
}

void TDialogosQt::MostraErro(QWidget* pai, const QString& texto) { MostraCaixa(pai, TCaixa::TTipo::Erro, texto); }

void TDialogosQt::Relata(QWidget* pai, const QString& texto) { MostraCaixa(pai, TCaixa::TTipo::Relato, texto); }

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

// ---------------------------------------------------------------------------
// The summary

TDlgResumo::TDlgResumo(QWidget* pai, const TResumo& resumo, std::function<QString()> pedeCaminho,
                       std::function<void(const QString&)> mostraErro)
    : QDialog(pai), MResumo(resumo), MPedeCaminho(std::move(pedeCaminho)), MMostraErro(std::move(mostraErro)) {
  setObjectName(QStringLiteral("Resumo"));
  setWindowTitle(QStringLiteral("Resumo da unificação"));
  const std::vector<TLinhaDoResumo> tabela = TabelaResumo(resumo);
  const auto texto = [](const std::string& t) { return QString::fromStdString(t); };
  MTabela =
      new QTableWidget(static_cast<int>(tabela.size()) - 1, static_cast<int>(tabela.front().Celulas.size()), this);
  MTabela->setObjectName(QStringLiteral("Tabela"));
  MTabela->setEditTriggers(QAbstractItemView::NoEditTriggers);
  MTabela->verticalHeader()->setVisible(false);
  QStringList titulos;
  for (const std::string& titulo : tabela.front().Celulas) titulos << QFileInfo(texto(titulo)).fileName();
  titulos.front() = QString();
  MTabela->setHorizontalHeaderLabels(titulos);
  const int colunas = static_cast<int>(titulos.size());
  for (int k = 1; k < colunas; ++k) {
    MTabela->horizontalHeaderItem(k)->setToolTip(texto(tabela.front().Celulas[static_cast<std::size_t>(k)]));
  }
  // The last three columns name their own figures: not paths.
  for (int k = colunas - 3; k < colunas; ++k) {
    MTabela->horizontalHeaderItem(k)->setText(texto(tabela.front().Celulas[static_cast<std::size_t>(k)]));
  }
  const QColor diverge(255, 220, 220);
  for (std::size_t l = 1; l < tabela.size(); ++l) {
    for (std::size_t k = 0; k < tabela[l].Celulas.size(); ++k) {
      auto* item = new QTableWidgetItem(texto(tabela[l].Celulas[k]));
      if (k > 0 && k + 1 < tabela[l].Celulas.size()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      if (tabela[l].Diverge) item->setBackground(diverge);
      MTabela->setItem(static_cast<int>(l) - 1, static_cast<int>(k), item);
    }
  }
  MTabela->resizeColumnsToContents();

  auto* botoes = new QDialogButtonBox(this);
  MCsv = botoes->addButton(QStringLiteral("Salvar &CSV"), QDialogButtonBox::ActionRole);
  MCsv->setObjectName(QStringLiteral("SalvarCsv"));
  MCsv->setText(QStringLiteral("Salvar CSV"));
  QPushButton* fechar = botoes->addButton(QDialogButtonBox::Close);
  fechar->setText(QStringLiteral("&Fechar"));
  connect(MCsv, &QPushButton::clicked, this, [this] { SalvaCsv(); });
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* leiaute = new QVBoxLayout(this);
  leiaute->addWidget(MTabela);
  leiaute->addWidget(botoes);
  resize(900, 560);
}

bool TDlgResumo::SalvaCsv() {
  const QString caminho = MPedeCaminho();
  if (caminho.isEmpty()) return false;
  try {
    SalvaBytes(CsvResumo(MResumo), caminho.toStdString());
  } catch (const EVantrel& e) {
    MMostraErro(QString::fromStdString(e.what()) + QStringLiteral("\n\n") + caminho);
    return false;
  }
  return true;
}

void TDialogosQt::MostraResumo(QWidget* pai, const TResumo& resumo) {
  const TCursorNormal cursor;
  TDlgResumo dialogo(
      pai, resumo,
      [pai] {
        QFileDialog salvar(pai, QStringLiteral("Salvar o resumo"));
        TTiposEmPortugues tipos;
        PreparaDialogo(salvar, tipos, QStringLiteral("&Salvar"));
        salvar.setAcceptMode(QFileDialog::AcceptSave);
        salvar.setNameFilter(QStringLiteral("Planilha CSV (*.csv)"));
        salvar.setDefaultSuffix(QStringLiteral("csv"));
        QString caminho;
        return Escolhe(salvar, caminho) ? caminho : QString();
      },
      [this, pai](const QString& texto) { MostraErro(pai, texto); });
  dialogo.exec();
}

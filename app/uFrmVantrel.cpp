#include "app/uFrmVantrel.h"

#include <QAction>
#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QDropEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QThread>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "analytics/uThreadDataAnalyticsRest.h"
#include "common/Explicacoes.h"
#include "common/Texto.h"
#include "common/VersaoSistema.h"
#include "common/errors.h"
#include "engine/FuncoesVantrel.h"
#include "engine/Unificacao.h"

namespace {

const QColor Marrom(0x80, 0x00, 0x00);

const QString MsgSaidaListada =
    QStringLiteral("O arquivo consolidado não pode ser gravado sobre o arquivo da matriz nem sobre um arquivo das "
                   "filiais, marcado ou não. Escolha outro nome para o arquivo consolidado.");

// The wait cursor for as long as a command runs, whatever way it ends.
class TCursorEspera {
public:
  TCursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorEspera() { QGuiApplication::restoreOverrideCursor(); }
  TCursorEspera(const TCursorEspera&) = delete;
  TCursorEspera& operator=(const TCursorEspera&) = delete;
};

bool EstaEmBranco(const QString& texto) { return Trim(texto.toStdString()).empty(); }

bool IguaisSemBrancos(const QString& a, const QString& b) {
  return Trim(a.toStdString()) == Trim(b.toStdString());
}

// Whether two paths name the same file: the same existing file, also through a link
// or another spelling, or the same path once made absolute and clean.
bool MesmoArquivo(const QString& a, const QString& b) {
  std::error_code erro;
  if (std::filesystem::equivalent(a.toStdString(), b.toStdString(), erro)) return true;
  return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

// Gives the focus to a control that can take it: shown, enabled and focusable.
void FocaSePuder(QWidget* controle) {
  if (controle->isVisible() && controle->isEnabled() && controle->focusPolicy() != Qt::NoFocus) {
    controle->setFocus(Qt::OtherFocusReason);
  }
}

void PintaFundo(QWidget* painel, const QColor& cor) {
  QPalette paleta = painel->palette();
  paleta.setColor(QPalette::Window, cor);
  painel->setPalette(paleta);
  painel->setAutoFillBackground(true);
}

// A label; the bold step labels wrap rather than run past the window's edge.
QLabel* NovoRotulo(QWidget* pai, const char* nome, const QString& texto, bool passo = false) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setObjectName(QString::fromLatin1(nome));
  rotulo->setTextFormat(Qt::PlainText);
  if (passo) {
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return rotulo;
}

// A button that Enter clicks when it has the focus, as Space does, and that Alt and a
// letter click from anywhere in the window; its tip tells the keys. The captions keep
// their texts, so the letter is not marked in them.
void PreparaBotao(QWidget* janela, QPushButton* botao, Qt::Key letra, const QString& dica) {
  botao->setAutoDefault(true);
  const QKeySequence teclas(Qt::ALT | letra);
  auto* atalho = new QShortcut(teclas, janela);
  atalho->setObjectName(botao->objectName() + QStringLiteral("Atalho"));
  // A disabled button ignores the click: the keys do nothing during a run.
  QObject::connect(atalho, &QShortcut::activated, botao, &QAbstractButton::click);
  botao->setToolTip(dica + QStringLiteral(" (") + teclas.toString(QKeySequence::NativeText) + QLatin1Char(')'));
}

// Items of the branch list as wide as the list rather than as their text, so that the
// list cuts a long path in the middle instead of scrolling sideways.
class TDelegadoCaminho final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override {
    QSize tamanho = QStyledItemDelegate::sizeHint(opcao, indice);
    tamanho.setWidth(1);
    return tamanho;
  }
};

// The tip of a branch: its whole path as written, whatever characters it holds.
QString DicaDoCaminho(const QString& caminho) { return Qt::convertFromPlainText(caminho, Qt::WhiteSpacePre); }

}  // namespace

// ---------------------------------------------------------------------------
// The file dialogs

TDialogoArquivo::TDialogoArquivo(IDialogos& dialogos, QWidget* janela, TTipo tipo)
    : QObject(janela), MDialogos(dialogos), MJanela(janela), MTipo(tipo) {}

bool TDialogoArquivo::Execute() {
  QString caminho = MFileName;
  if (MTipo == TTipo::Abrir) {
    if (!MDialogos.AbreArquivo(MJanela, caminho)) return false;
  } else {
    if (!MDialogos.SalvaArquivo(MJanela, QDir::toNativeSeparators(MInitialDir), caminho)) return false;
  }
  MFileName = caminho;
  MFiles = QStringList{caminho};
  return true;
}

bool TDialogoArquivo::ExecuteVarios() {
  QString caminho = MFileName;
  QStringList escolhidos;
  if (!MDialogos.AbreArquivos(MJanela, caminho, escolhidos)) return false;
  MFileName = caminho;
  MFiles = escolhidos;
  return true;
}

QStringList ArquivosArrastados(const QMimeData* dados) {
  QStringList arquivos;
  if (dados == nullptr || !dados->hasUrls()) return arquivos;
  for (const QUrl& url : dados->urls()) {
    if (url.isLocalFile()) arquivos << QDir::toNativeSeparators(url.toLocalFile());
  }
  return arquivos;
}

QString TextoDoErro(const std::exception& erro) {
  QString texto = QString::fromStdString(erro.what());
  if (const std::string explicacao = ExplicacaoDoErro(erro); !explicacao.empty()) {
    texto += QStringLiteral("\n\n") + QString::fromStdString(explicacao);
  }
  const auto* vantrel = dynamic_cast<const EVantrel*>(&erro);
  if (vantrel != nullptr && vantrel->TemLocalizacao()) {
    texto += QStringLiteral("\n\n") + QString::fromStdString(vantrel->Arquivo());
    if (vantrel->Linha() != 0) texto += QLatin1Char(':') + QString::number(vantrel->Linha());
  }
  return texto;
}

// ---------------------------------------------------------------------------
// The window

TFrmVantrelSPED::TFrmVantrelSPED(IDialogos& dialogos, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                          Qt::WindowCloseButtonHint),
      MDialogos(dialogos) {
  setObjectName(QStringLiteral("FrmVantrelSPED"));
  setWindowTitle(QStringLiteral("Orvalis / Vantrel SPED PIS/COFINS - "));
  // Tahoma 8, or the nearest in width where Tahoma is not installed.
  QFont fonte(QStringLiteral("Tahoma"), 8);
  fonte.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  fonte.setStyleHint(QFont::SansSerif);
  setFont(fonte);

  MontaControles();
  // It opens at its designed size and grows, the branch list with it; it never shrinks below it.
  setMinimumSize(788, 438);
  resize(788, 438);
  FormCreate();

  // Centred on the screen.
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    move(tela->availableGeometry().center() - rect().center());
  }
}

TFrmVantrelSPED::~TFrmVantrelSPED() {
  // The field loses the focus as it is destroyed, and the list its selection.
  disconnect(EdtMatriz, nullptr, this, nullptr);
  disconnect(CheckFiliais, nullptr, this, nullptr);
}

void TFrmVantrelSPED::MontaControles() {
  const QPixmap logo(QStringLiteral(":/vantrel/logo.png"));
  setWindowIcon(QIcon(logo));

  // Banner
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFixedHeight(86);
  PintaFundo(Panel1, Qt::white);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setFixedSize(64, 64);
  Image1->setPixmap(logo);
  LblTitulo = NovoRotulo(Panel1, "LblTitulo", QStringLiteral("Sistema de unificação de arquivos SPED PIS/COFINS"));
  {
    QFont fonte = LblTitulo->font();
    fonte.setBold(true);
    fonte.setPointSize(12);
    LblTitulo->setFont(fonte);
    QPalette paleta = LblTitulo->palette();
    paleta.setColor(QPalette::WindowText, Marrom);
    LblTitulo->setPalette(paleta);
  }
  LblDescricao = NovoRotulo(Panel1, "LblDescricao",
                            QStringLiteral("O Sistema unifica os dados da Matriz com suas diversas filiais gerando um "
                                           "arquivo consolidado obrigatório pela Receita Federal."));
  LblDescricao->setWordWrap(true);
  LblDescricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  {
    auto* banner = new QHBoxLayout(Panel1);
    banner->setContentsMargins(14, 11, 12, 7);
    banner->setSpacing(18);
    banner->addWidget(Image1, 0, Qt::AlignVCenter);
    auto* textos = new QVBoxLayout;
    textos->setContentsMargins(0, 9, 0, 0);
    textos->setSpacing(3);
    textos->addWidget(LblTitulo);
    textos->addWidget(LblDescricao, 1);
    banner->addLayout(textos, 1);
  }

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setFixedHeight(9);
  PintaFundo(Panel2, Marrom);

  // The groups take the width the window gains; the steps keep theirs. Labels of the
  // two groups share a width, so the list lines up with the headquarters field.
  constexpr int kLarguraRotulo = 72;
  constexpr int kLarguraPassos = 283;
  const QSize tamanhoReticencias(25, 23);

  // Step 1: the headquarters file
  GroupBox1 = new QGroupBox(QStringLiteral("Matriz"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  Label1 = NovoRotulo(GroupBox1, "Label1", QStringLiteral("SPED Matriz:"));
  Label1->setFixedWidth(kLarguraRotulo);
  EdtMatriz = new QLineEdit(GroupBox1);
  EdtMatriz->setObjectName(QStringLiteral("EdtMatriz"));
  BtnMatriz = new QPushButton(QStringLiteral("..."), GroupBox1);
  BtnMatriz->setObjectName(QStringLiteral("BtnMatriz"));
  BtnMatriz->setFixedSize(tamanhoReticencias);
  Label2 = NovoRotulo(GroupBox1, "Label2", QStringLiteral("Empresa:"));
  Label2->setFixedWidth(kLarguraRotulo);
  EdtEmpresa = new QLineEdit(GroupBox1);
  EdtEmpresa->setObjectName(QStringLiteral("EdtEmpresa"));
  EdtEmpresa->setReadOnly(true);
  {
    QPalette paleta = EdtEmpresa->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    EdtEmpresa->setPalette(paleta);
    auto* grade = new QGridLayout(GroupBox1);
    grade->setContentsMargins(12, 8, 8, 10);
    grade->setHorizontalSpacing(2);
    grade->setVerticalSpacing(6);
    grade->addWidget(Label1, 0, 0);
    grade->addWidget(EdtMatriz, 0, 1);
    grade->addWidget(BtnMatriz, 0, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(EdtEmpresa, 1, 1, 1, 2);
    grade->setColumnStretch(1, 1);
  }
  Label4 = NovoRotulo(this, "Label4", QStringLiteral("<- 1º Passo: informe o arquivo SPED da matriz."), true);

  // Step 2: the branch files
  GroupBox2 = new QGroupBox(QStringLiteral("Filiais"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  Label3 = NovoRotulo(GroupBox2, "Label3", QStringLiteral("SPED Filial:"));
  Label3->setFixedWidth(kLarguraRotulo);
  BtnFilial = new QPushButton(QStringLiteral("..."), GroupBox2);
  BtnFilial->setObjectName(QStringLiteral("BtnFilial"));
  BtnFilial->setFixedSize(tamanhoReticencias);
  CheckFiliais = new QListWidget(GroupBox2);
  CheckFiliais->setObjectName(QStringLiteral("CheckFiliais"));
  // A long path shows its start and its end, where two files of a month differ.
  CheckFiliais->setTextElideMode(Qt::ElideMiddle);
  CheckFiliais->setItemDelegate(new TDelegadoCaminho(CheckFiliais));
  CheckFiliais->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CheckFiliais->setSelectionMode(QAbstractItemView::ExtendedSelection);
  CheckFiliais->setAcceptDrops(true);
  CheckFiliais->viewport()->setAcceptDrops(true);
  CheckFiliais->viewport()->installEventFilter(this);
  AcaoRemover = new QAction(QStringLiteral("Remover"), CheckFiliais);
  AcaoRemover->setObjectName(QStringLiteral("AcaoRemover"));
  AcaoRemover->setShortcut(QKeySequence(Qt::Key_Delete));
  AcaoRemover->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  AcaoRemover->setEnabled(false);
  CheckFiliais->addAction(AcaoRemover);
  CheckFiliais->setContextMenuPolicy(Qt::ActionsContextMenu);
  {
    auto* grade = new QGridLayout(GroupBox2);
    grade->setContentsMargins(12, 8, 8, 10);
    grade->setHorizontalSpacing(2);
    grade->addWidget(Label3, 0, 0, Qt::AlignTop);
    grade->addWidget(CheckFiliais, 0, 1);
    grade->addWidget(BtnFilial, 0, 2, Qt::AlignTop);
    grade->setColumnStretch(1, 1);
  }
  Label5 = NovoRotulo(this, "Label5",
                      QStringLiteral("<- 2º Passo: informe o(s) arquivo(s) SPED da(s) Filiais (marcados)."), true);

  // Step 3: unify
  BtnLimpar = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton), QStringLiteral("Limpar Campos"),
                              this);
  BtnLimpar->setObjectName(QStringLiteral("BtnLimpar"));
  BtnLimpar->setFixedSize(140, 34);
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                            QStringLiteral("Unificar Arquivo SPED"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setFixedSize(180, 34);
  Label6 = NovoRotulo(this, "Label6", QStringLiteral("<- 3º Passo: Unifique o Arquivo"), true);
  // The run in progress, over step 3: the step being done, and how many steps have begun.
  LblEtapa = NovoRotulo(this, "LblEtapa", QString());
  LblEtapa->hide();
  BarraProgresso = new QProgressBar(this);
  BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
  BarraProgresso->setRange(0, static_cast<int>(kEtapasUnificacao.size()));
  BarraProgresso->setFormat(QStringLiteral("%v de %m"));
  BarraProgresso->hide();

  {
    auto* principal = new QVBoxLayout(this);
    principal->setContentsMargins(0, 0, 0, 0);
    principal->setSpacing(0);
    principal->addWidget(Panel1);
    principal->addWidget(Panel2);
    auto* corpo = new QGridLayout;
    corpo->setContentsMargins(8, 10, 4, 10);
    corpo->setHorizontalSpacing(8);
    corpo->setVerticalSpacing(8);
    corpo->addWidget(GroupBox1, 0, 0);
    corpo->addWidget(Label4, 0, 1);
    corpo->addWidget(GroupBox2, 1, 0);
    auto* passo2 = new QVBoxLayout;
    passo2->addStretch(1);
    passo2->addWidget(Label5);
    passo2->addStretch(1);
    passo2->addWidget(LblEtapa);
    passo2->addWidget(BarraProgresso);
    corpo->addLayout(passo2, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addWidget(BtnLimpar);
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    corpo->addLayout(botoes, 2, 0);
    corpo->addWidget(Label6, 2, 1);
    corpo->setColumnStretch(0, 1);
    corpo->setColumnMinimumWidth(1, kLarguraPassos);
    corpo->setRowStretch(1, 1);
    for (QLabel* passo : {Label4, Label5, Label6}) passo->setFixedWidth(kLarguraPassos);
    principal->addLayout(corpo, 1);
  }

  Abrir = new TDialogoArquivo(MDialogos, this, TDialogoArquivo::TTipo::Abrir);
  Abrir->setObjectName(QStringLiteral("Abrir"));
  Salvar = new TDialogoArquivo(MDialogos, this, TDialogoArquivo::TTipo::Salvar);
  Salvar->setObjectName(QStringLiteral("Salvar"));

  setTabOrder(EdtMatriz, BtnMatriz);
  setTabOrder(BtnMatriz, EdtEmpresa);
  setTabOrder(EdtEmpresa, BtnFilial);
  setTabOrder(BtnFilial, CheckFiliais);
  setTabOrder(CheckFiliais, BtnLimpar);
  setTabOrder(BtnLimpar, BitBtn1);

  PreparaBotao(this, BtnMatriz, Qt::Key_M, QStringLiteral("Escolher o arquivo SPED da matriz"));
  PreparaBotao(this, BtnFilial, Qt::Key_F, QStringLiteral("Incluir arquivos SPED de filiais"));
  PreparaBotao(this, BtnLimpar, Qt::Key_L, QStringLiteral("Limpar Campos"));
  PreparaBotao(this, BitBtn1, Qt::Key_U, QStringLiteral("Unificar Arquivo SPED"));
  EdtMatriz->installEventFilter(this);

  connect(BtnMatriz, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BtnMatrizClick); });
  connect(BtnFilial, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BtnFilialClick); });
  connect(BtnLimpar, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BtnLimparClick); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BitBtn1Click); });
  connect(EdtMatriz, &QLineEdit::editingFinished, this, [this] { Executa(&TFrmVantrelSPED::EdtMatrizExit); });
  connect(AcaoRemover, &QAction::triggered, this, [this] { Executa(&TFrmVantrelSPED::RemoverClick); });
  connect(CheckFiliais, &QListWidget::itemSelectionChanged, this,
          [this] { AcaoRemover->setEnabled(!CheckFiliais->selectedItems().isEmpty()); });
}

void TFrmVantrelSPED::Executa(const std::function<void()>& tratador) {
  try {
    tratador();
  } catch (const std::exception& erro) {
    MDialogos.MostraErro(this, TextoDoErro(erro));
  }
}

void TFrmVantrelSPED::Executa(void (TFrmVantrelSPED::*tratador)()) { Executa([this, tratador] { (this->*tratador)(); }); }

void TFrmVantrelSPED::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored from the taskbar is not shown anew.
  if (!event->spontaneous()) Executa(&TFrmVantrelSPED::FormShow);
}

void TFrmVantrelSPED::closeEvent(QCloseEvent* event) {
  if (MEmExecucao) {
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

bool TFrmVantrelSPED::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type tipo = event->type();
  const bool naLista = watched == CheckFiliais->viewport();
  const bool naMatriz = watched == EdtMatriz;
  if ((!naLista && !naMatriz) || (tipo != QEvent::DragEnter && tipo != QEvent::DragMove && tipo != QEvent::Drop)) {
    return QWidget::eventFilter(watched, event);
  }
  auto* arrasto = static_cast<QDropEvent*>(event);
  const QStringList arquivos = ArquivosArrastados(arrasto->mimeData());
  // Text dragged onto the headquarters field is the field's own business.
  if (naMatriz && arquivos.isEmpty()) return false;
  const bool aceita = !MEmExecucao && arrasto->possibleActions().testFlag(Qt::CopyAction) &&
                      (naLista ? !arquivos.isEmpty() : arquivos.size() == 1);
  if (!aceita) {
    arrasto->ignore();
    return true;
  }
  arrasto->setDropAction(Qt::CopyAction);
  arrasto->accept();
  if (tipo == QEvent::Drop) {
    // Taken once the drop is over: the file manager waits for its answer, and a box may open.
    QMetaObject::invokeMethod(
        this,
        [this, naLista, arquivos] {
          if (MEmExecucao) return;
          if (naLista) {
            IncluiFiliais(arquivos);
          } else {
            Executa([this, arquivos] { DefineMatriz(arquivos.constFirst()); });
          }
        },
        Qt::QueuedConnection);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Handlers

void TFrmVantrelSPED::FormCreate() { setWindowTitle(windowTitle() + QString::fromStdString(VersaoSistema())); }

void TFrmVantrelSPED::FormShow() {
  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", windowTitle().toStdString());
}

void TFrmVantrelSPED::BtnMatrizClick() {
  if (!Abrir->Execute()) return;
  DefineMatriz(Abrir->FileName());
}

void TFrmVantrelSPED::BtnFilialClick() {
  if (!Abrir->ExecuteVarios()) return;
  IncluiFiliais(Abrir->Files());
}

void TFrmVantrelSPED::BtnLimparClick() {
  EdtEmpresa->clear();
  EdtMatriz->clear();
  CheckFiliais->clear();
  MMatrizLida.clear();
}

void TFrmVantrelSPED::EdtMatrizExit() {
  if (EdtMatriz->text() != MMatrizLida) LeEmpresaDaMatriz();
}

void TFrmVantrelSPED::RemoverClick() { qDeleteAll(CheckFiliais->selectedItems()); }

void TFrmVantrelSPED::BitBtn1Click() { UnificaArquivos(); }

// ---------------------------------------------------------------------------
// Private operations

void TFrmVantrelSPED::UnificaArquivos() {
  // The window's checks come first; the output is asked for only when the run can go on.
  if (EstaEmBranco(EdtMatriz->text())) {
    MDialogos.Informa(this, QStringLiteral("Informe o arquivo SPED da matriz."));
    FocaSePuder(EdtMatriz);
    return;
  }
  // The company shown is that of the file the run reads, also when its path was typed
  // and the field not left; a headquarters that cannot be read stops here.
  LeEmpresaDaMatriz();
  // Branches listed but none ticked give the same headquarters-only file as none listed.
  if (!AlgumaFilialMarcada() &&
      !MDialogos.Confirma(this,
                          QStringLiteral("Não foi informado nenhum arquivo SPED de filiais. Deseja continuar?"))) {
    FocaSePuder(CheckFiliais->count() == 0 ? static_cast<QWidget*>(BtnFilial) : CheckFiliais);
    return;
  }

  // The consolidated file goes where the last one went, or else beside the headquarters file.
  Salvar->SetInitialDir(MPastaSaida.isEmpty() ? QFileInfo(EdtMatriz->text()).absolutePath() : MPastaSaida);
  if (!Salvar->Execute()) return;
  const QString saida = Salvar->FileName();
  // A listed file is never replaced, ticked or not: its data would be lost.
  if (EstaNasListas(saida)) {
    MDialogos.Informa(this, MsgSaidaListada + QStringLiteral("\n\n") + saida);
    return;
  }

  const TCursorEspera espera;
  const std::vector<std::string> arquivos = ListaArquivos();
  const TResultadoUnificacao resultado =
      ExecutaUnificacao(EdtMatriz->text().toStdString(), arquivos, saida.toStdString());
  MPastaSaida = QFileInfo(saida).absolutePath();
  MDialogos.Informa(this, QStringLiteral("Unificação Concluida."));
  if (const std::string texto = resultado.Relatorio.Texto(); !texto.empty()) {
    MDialogos.Relata(this, QString::fromStdString(texto));
  }
  MDialogos.MostraResumo(this, resultado.Resumo);
}

void TFrmVantrelSPED::DefineMatriz(const QString& caminho) {
  EdtMatriz->setText(caminho);
  LeEmpresaDaMatriz();
}

void TFrmVantrelSPED::LeEmpresaDaMatriz() {
  const QString matriz = EdtMatriz->text();
  // Taken as read before reading: the field left for an error box is not read again.
  MMatrizLida = matriz;
  if (EstaEmBranco(matriz)) {
    EdtEmpresa->clear();
    return;
  }
  EdtEmpresa->setText(LeNomeEmpresa(matriz));
}

void TFrmVantrelSPED::IncluiFiliais(const QStringList& caminhos) {
  const bool nomeia = caminhos.size() > 1;
  for (const QString& caminho : caminhos) {
    Executa([this, &caminho, nomeia] { IncluiFilial(caminho, nomeia); });
  }
}

void TFrmVantrelSPED::IncluiFilial(const QString& caminho, bool nomeia) {
  const QString qual = nomeia ? QStringLiteral("\n\n") + caminho : QString();
  if (IguaisSemBrancos(caminho, EdtMatriz->text())) {
    MDialogos.Informa(this, QStringLiteral("Arquivo SPED já incluído na matriz.") + qual);
    return;
  }
  for (int i = 0; i < CheckFiliais->count(); ++i) {
    if (CheckFiliais->item(i)->text() == caminho) {
      MDialogos.Informa(this, QStringLiteral("Arquivo SPED já incluído nas filiais.") + qual);
      return;
    }
  }
  // A path that names no readable file is refused now, not at the run.
  VerificaArquivoEntrada(caminho.toStdString());
  auto* item = new QListWidgetItem(caminho, CheckFiliais);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  // The list shows a long path cut in the middle: the tip shows it whole.
  item->setToolTip(DicaDoCaminho(caminho));
}

bool TFrmVantrelSPED::AlgumaFilialMarcada() const {
  for (int i = 0; i < CheckFiliais->count(); ++i) {
    if (CheckFiliais->item(i)->checkState() == Qt::Checked) return true;
  }
  return false;
}

// A run in progress: the controls that would start another run or change its inputs
// are disabled and its step is shown, until the run ends, whatever way it ends.
class TFrmVantrelSPED::TExecucao {
public:
  explicit TExecucao(TFrmVantrelSPED& janela) : MJanela(janela), MFoco(janela.focusWidget()) {
    MJanela.MEmExecucao = true;
    // Disabling the control that has the focus would pass it on, to the company's
    // name, selected: no control has it during the run.
    if (MFoco) MFoco->clearFocus();
    for (QWidget* controle : Controles()) controle->setEnabled(false);
    MJanela.LblEtapa->setText(QStringLiteral("Unificando..."));
    MJanela.LblEtapa->show();
    MJanela.BarraProgresso->show();
    MJanela.BarraProgresso->setValue(0);
  }
  ~TExecucao() {
    MJanela.LblEtapa->hide();
    MJanela.BarraProgresso->hide();
    for (QWidget* controle : Controles()) controle->setEnabled(true);
    if (MFoco) MFoco->setFocus(Qt::OtherFocusReason);
    MJanela.MEmExecucao = false;
  }
  TExecucao(const TExecucao&) = delete;
  TExecucao& operator=(const TExecucao&) = delete;

private:
  std::array<QWidget*, 6> Controles() const {
    return {MJanela.EdtMatriz, MJanela.BtnMatriz, MJanela.BtnFilial,
            MJanela.CheckFiliais, MJanela.BtnLimpar, MJanela.BitBtn1};
  }

  TFrmVantrelSPED& MJanela;
  QPointer<QWidget> MFoco;
};

TResultadoUnificacao TFrmVantrelSPED::ExecutaUnificacao(const std::string& matriz,
                                                        const std::vector<std::string>& arquivos,
                                                        const std::string& saida) {
  const TExecucao execucao(*this);
  // The run tells its steps on its own thread; the window shows them on its own.
  const auto etapa = [this](std::string_view nome) {
    const QString texto = QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
    QMetaObject::invokeMethod(this, [this, texto] { MostraEtapa(texto); }, Qt::QueuedConnection);
  };
  std::exception_ptr erro;
  TResultadoUnificacao resultado;
  const std::unique_ptr<QThread> trabalho(QThread::create([&] {
    try {
      resultado = ::UnificaArquivos(matriz, arquivos, saida, etapa);
    } catch (...) {
      erro = std::current_exception();
    }
  }));
  QEventLoop espera;
  connect(trabalho.get(), &QThread::finished, &espera, &QEventLoop::quit);
  trabalho->start();
  espera.exec();
  // The loop also stops when the application quits; the run still reads what this
  // command holds, so it is waited for to its end all the same.
  trabalho->wait();
  if (erro) std::rethrow_exception(erro);
  return resultado;
}

void TFrmVantrelSPED::MostraEtapa(const QString& etapa) {
  // A step that arrives once the run is over, when its wait was cut short, is not shown.
  if (!MEmExecucao) return;
  LblEtapa->setText(QStringLiteral("Unificando: ") + etapa + QStringLiteral("..."));
  const auto posicao = std::find(kEtapasUnificacao.begin(), kEtapasUnificacao.end(), etapa.toStdString());
  if (posicao != kEtapasUnificacao.end()) {
    BarraProgresso->setValue(static_cast<int>(posicao - kEtapasUnificacao.begin()) + 1);
  }
}

std::vector<std::string> TFrmVantrelSPED::ListaArquivos() const {
  std::vector<std::string> arquivos;
  arquivos.push_back(EdtMatriz->text().toStdString());
  for (int i = 0; i < CheckFiliais->count(); ++i) {
    const QListWidgetItem* item = CheckFiliais->item(i);
    if (item->checkState() == Qt::Checked) arquivos.push_back(item->text().toStdString());
  }
  return arquivos;
}

bool TFrmVantrelSPED::EstaNasListas(const QString& caminho) const {
  QStringList listados{EdtMatriz->text()};
  for (int i = 0; i < CheckFiliais->count(); ++i) listados << CheckFiliais->item(i)->text();
  for (const QString& listado : listados) {
    // As typed and without the blanks around it: either way the user means that file.
    const QString semBrancos = QString::fromStdString(std::string(Trim(listado.toStdString())));
    if (semBrancos.isEmpty()) continue;
    if (MesmoArquivo(caminho, listado) || MesmoArquivo(caminho, semBrancos)) return true;
  }
  return false;
}

QString TFrmVantrelSPED::LeNomeEmpresa(const QString& caminho) const {
  return QString::fromStdString(::LeNomeEmpresa(caminho.toStdString()));
}

#include "app/uFrmVantrel.h"

#include <QCloseEvent>
#include <QColor>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QFont>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QThread>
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
QLabel* NovoRotulo(QWidget* pai, const char* nome, const QString& texto, const QRect& lugar, bool passo = false) {
  auto* rotulo = new QLabel(texto, pai);
  rotulo->setObjectName(QString::fromLatin1(nome));
  rotulo->setGeometry(lugar);
  if (passo) {
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    rotulo->setWordWrap(true);
    rotulo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  return rotulo;
}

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
    const QString pasta = MFileName.isEmpty() ? MInitialDir : QFileInfo(MFileName).absolutePath();
    if (!MDialogos.SalvaArquivo(MJanela, QDir::toNativeSeparators(pasta), caminho)) return false;
  }
  MFileName = caminho;
  return true;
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
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      MDialogos(dialogos) {
  setObjectName(QStringLiteral("FrmVantrelSPED"));
  setWindowTitle(QStringLiteral("Orvalis / Vantrel SPED PIS/COFINS - "));
  // Tahoma 8, or the nearest in width where Tahoma is not installed.
  QFont fonte(QStringLiteral("Tahoma"), 8);
  fonte.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans Condensed")});
  fonte.setStyleHint(QFont::SansSerif);
  setFont(fonte);
  setFixedSize(788, 438);

  MontaControles();
  FormCreate();

  // Centred on the screen.
  if (const QScreen* tela = QGuiApplication::primaryScreen()) {
    move(tela->availableGeometry().center() - rect().center());
  }
}

void TFrmVantrelSPED::MontaControles() {
  const QPixmap logo(QStringLiteral(":/vantrel/logo.png"));
  setWindowIcon(QIcon(logo));

  // Banner
  Panel1 = new QWidget(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 788, 86);
  PintaFundo(Panel1, Qt::white);
  Image1 = new QLabel(Panel1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(14, 11, 64, 64);
  Image1->setPixmap(logo);
  LblTitulo = NovoRotulo(Panel1, "LblTitulo", QStringLiteral("Sistema de unificação de arquivos SPED PIS/COFINS"),
                         QRect(96, 20, 680, 24));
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
                                           "arquivo consolidado obrigatório pela Receita Federal."),
                            QRect(96, 47, 676, 32));
  LblDescricao->setWordWrap(true);
  LblDescricao->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  Panel2->setGeometry(0, 86, 788, 9);
  PintaFundo(Panel2, Marrom);

  // Step 1: the headquarters file
  GroupBox1 = new QGroupBox(QStringLiteral("Matriz"), this);
  GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
  GroupBox1->setGeometry(8, 105, 481, 81);
  Label1 = NovoRotulo(GroupBox1, "Label1", QStringLiteral("SPED Matriz:"), QRect(12, 24, 72, 16));
  EdtMatriz = new QLineEdit(GroupBox1);
  EdtMatriz->setObjectName(QStringLiteral("EdtMatriz"));
  EdtMatriz->setGeometry(86, 21, 357, 21);
  BtnMatriz = new QPushButton(QStringLiteral("..."), GroupBox1);
  BtnMatriz->setObjectName(QStringLiteral("BtnMatriz"));
  BtnMatriz->setGeometry(447, 20, 25, 23);
  Label2 = NovoRotulo(GroupBox1, "Label2", QStringLiteral("Empresa:"), QRect(12, 51, 72, 16));
  EdtEmpresa = new QLineEdit(GroupBox1);
  EdtEmpresa->setObjectName(QStringLiteral("EdtEmpresa"));
  EdtEmpresa->setGeometry(86, 48, 386, 21);
  EdtEmpresa->setReadOnly(true);
  {
    QPalette paleta = EdtEmpresa->palette();
    paleta.setColor(QPalette::Base, paleta.color(QPalette::ToolTipBase));
    paleta.setColor(QPalette::Text, paleta.color(QPalette::ToolTipText));
    EdtEmpresa->setPalette(paleta);
  }
  Label4 = NovoRotulo(this, "Label4", QStringLiteral("<- 1º Passo: informe o arquivo SPED da matriz."),
                      QRect(497, 129, 287, 32), true);

  // Step 2: the branch files
  GroupBox2 = new QGroupBox(QStringLiteral("Filiais"), this);
  GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
  GroupBox2->setGeometry(8, 194, 481, 188);
  Label3 = NovoRotulo(GroupBox2, "Label3", QStringLiteral("SPED Filial:"), QRect(12, 24, 72, 16));
  BtnFilial = new QPushButton(QStringLiteral("..."), GroupBox2);
  BtnFilial->setObjectName(QStringLiteral("BtnFilial"));
  BtnFilial->setGeometry(447, 20, 25, 23);
  // The list sits over the group, beside its label.
  CheckFiliais = new QListWidget(this);
  CheckFiliais->setObjectName(QStringLiteral("CheckFiliais"));
  CheckFiliais->setGeometry(8 + 86, 194 + 21, 357, 157);
  CheckFiliais->raise();
  Label5 = NovoRotulo(this, "Label5",
                      QStringLiteral("<- 2º Passo: informe o(s) arquivo(s) SPED da(s) Filiais (marcados)."),
                      QRect(497, 272, 287, 32), true);

  // Step 3: unify
  BtnLimpar = new QPushButton(style()->standardIcon(QStyle::SP_DialogResetButton), QStringLiteral("Limpar Campos"),
                              this);
  BtnLimpar->setObjectName(QStringLiteral("BtnLimpar"));
  BtnLimpar->setGeometry(8, 394, 140, 34);
  BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogApplyButton),
                            QStringLiteral("Unificar Arquivo SPED"), this);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  BitBtn1->setGeometry(309, 394, 180, 34);
  Label6 = NovoRotulo(this, "Label6", QStringLiteral("<- 3º Passo: Unifique o Arquivo"), QRect(497, 395, 287, 32),
                      true);
  // The run in progress, over step 3: the step being done, and how many steps have begun.
  LblEtapa = NovoRotulo(this, "LblEtapa", QString(), QRect(497, 334, 283, 16));
  LblEtapa->hide();
  BarraProgresso = new QProgressBar(this);
  BarraProgresso->setObjectName(QStringLiteral("BarraProgresso"));
  BarraProgresso->setGeometry(497, 354, 283, 20);
  BarraProgresso->setRange(0, static_cast<int>(kEtapasUnificacao.size()));
  BarraProgresso->setFormat(QStringLiteral("%v de %m"));
  BarraProgresso->hide();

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

  connect(BtnMatriz, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BtnMatrizClick); });
  connect(BtnFilial, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BtnFilialClick); });
  connect(BtnLimpar, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BtnLimparClick); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { Executa(&TFrmVantrelSPED::BitBtn1Click); });
}

void TFrmVantrelSPED::Executa(void (TFrmVantrelSPED::*tratador)()) {
  try {
    (this->*tratador)();
  } catch (const std::exception& erro) {
    MDialogos.MostraErro(this, TextoDoErro(erro));
  }
}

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

// ---------------------------------------------------------------------------
// Handlers

void TFrmVantrelSPED::FormCreate() { setWindowTitle(windowTitle() + QString::fromStdString(VersaoSistema())); }

void TFrmVantrelSPED::FormShow() {
  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", windowTitle().toStdString());
}

void TFrmVantrelSPED::BtnMatrizClick() {
  if (!Abrir->Execute()) return;
  EdtMatriz->setText(Abrir->FileName());
  EdtEmpresa->setText(LeNomeEmpresa(EdtMatriz->text()));
}

void TFrmVantrelSPED::BtnFilialClick() {
  if (!Abrir->Execute()) return;
  const QString escolhido = Abrir->FileName();
  if (IguaisSemBrancos(escolhido, EdtMatriz->text())) {
    MDialogos.Informa(this, QStringLiteral("Arquivo SPED já incluído na matriz."));
    return;
  }
  for (int i = 0; i < CheckFiliais->count(); ++i) {
    if (CheckFiliais->item(i)->text() == escolhido) {
      MDialogos.Informa(this, QStringLiteral("Arquivo SPED já incluído nas filiais."));
      return;
    }
  }
  auto* item = new QListWidgetItem(escolhido, CheckFiliais);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Checked);
  // Two files of the same name in deep folders look alike in the list: the tip shows the whole path.
  item->setToolTip(escolhido);
}

void TFrmVantrelSPED::BtnLimparClick() {
  EdtEmpresa->clear();
  EdtMatriz->clear();
  CheckFiliais->clear();
}

void TFrmVantrelSPED::BitBtn1Click() { UnificaArquivos(); }

// ---------------------------------------------------------------------------
// Private operations

void TFrmVantrelSPED::UnificaArquivos() {
  // The consolidated file goes where the user opened files last, unless an output was chosen before.
  Salvar->SetInitialDir(Abrir->FileName().isEmpty() ? QString() : QFileInfo(Abrir->FileName()).absolutePath());
  if (!Salvar->Execute()) return;
  const QString saida = Salvar->FileName();
  // A listed file is never replaced, ticked or not: its data would be lost.
  if (EstaNasListas(saida)) {
    MDialogos.Informa(this, MsgSaidaListada + QStringLiteral("\n\n") + saida);
    return;
  }

  if (EstaEmBranco(EdtMatriz->text())) {
    MDialogos.Informa(this, QStringLiteral("Informe o arquivo SPED da matriz."));
    FocaSePuder(EdtMatriz);
    return;
  }
  if (CheckFiliais->count() == 0 &&
      !MDialogos.Confirma(this,
                          QStringLiteral("Não foi informado nenhum arquivo SPED de filiais. Deseja continuar?"))) {
    FocaSePuder(BtnFilial);
    return;
  }

  const TCursorEspera espera;
  const std::vector<std::string> arquivos = ListaArquivos();
  const TRelatorioLinhas relatorio = ExecutaUnificacao(EdtMatriz->text().toStdString(), arquivos, saida.toStdString());
  MDialogos.Informa(this, QStringLiteral("Unificação Concluida."));
  if (const std::string texto = relatorio.Texto(); !texto.empty()) {
    MDialogos.Relata(this, QString::fromStdString(texto));
  }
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

TRelatorioLinhas TFrmVantrelSPED::ExecutaUnificacao(const std::string& matriz,
                                                    const std::vector<std::string>& arquivos,
                                                    const std::string& saida) {
  const TExecucao execucao(*this);
  // The run tells its steps on its own thread; the window shows them on its own.
  const auto etapa = [this](std::string_view nome) {
    const QString texto = QString::fromUtf8(nome.data(), static_cast<qsizetype>(nome.size()));
    QMetaObject::invokeMethod(this, [this, texto] { MostraEtapa(texto); }, Qt::QueuedConnection);
  };
  std::exception_ptr erro;
  TRelatorioLinhas relatorio;
  const std::unique_ptr<QThread> trabalho(QThread::create([&] {
    try {
      relatorio = ::UnificaArquivos(matriz, arquivos, saida, etapa);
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
  return relatorio;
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

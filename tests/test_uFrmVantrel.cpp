// The main window, driven as the user drives it: clicks on its buttons, with the file
// dialogs and the message boxes answered from a script. Every test starts with a new
// window and a scratch folder. The last tests show Qt's own save dialog, answered as
// a user answers it.

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ServidorLoopback.h"
#include "analytics/uSessao.h"
#include "analytics/uThreadDataAnalyticsRest.h"
#include "app/Dialogos.h"
#include "app/uFrmVantrel.h"
#include "common/Explicacoes.h"
#include "common/VersaoSistema.h"
#include "engine/Unificacao.h"

namespace {

const QString MsgNaMatriz = QStringLiteral("Arquivo SPED já incluído na matriz.");
const QString MsgNasFiliais = QStringLiteral("Arquivo SPED já incluído nas filiais.");
const QString MsgInformeMatriz = QStringLiteral("Informe o arquivo SPED da matriz.");
const QString MsgSemFiliais = QStringLiteral("Não foi informado nenhum arquivo SPED de filiais. Deseja continuar?");
const QString MsgConcluida = QStringLiteral("Unificação Concluida.");
const QString MsgSaidaListada =
    QStringLiteral("O arquivo consolidado não pode ser gravado sobre o arquivo da matriz nem sobre um arquivo das "
                   "filiais, marcado ou não. Escolha outro nome para o arquivo consolidado.");

// The dialogs, answered from a script. Each dialog and box shown is written down in
// order: "Abrir", "Salvar", "Informa: <text>", "Confirma: <text>" or "Erro: <text>".
class TDialogosRoteiro final : public IDialogos {
public:
  // Answers of the file dialogs, open and save, in order: a path, or nothing for Cancel.
  QList<std::optional<QString>> Arquivos;
  // Answers of the confirmation box in order: true for Yes.
  QList<bool> Respostas;

  QStringList Registro;
  // Where each open dialog started, and the folder where each save dialog started.
  QStringList Inicios;
  QStringList PastasSalvar;
  // Whether the wait cursor was on while each message box was shown.
  QList<bool> EsperaNasCaixas;
  // Called as each message box is shown, when set.
  std::function<void()> AoMostrarCaixa;

  bool AbreArquivo(QWidget*, QString& caminho) override {
    Registro << QStringLiteral("Abrir");
    Inicios << caminho;
    return Responde(caminho);
  }
  bool SalvaArquivo(QWidget*, const QString& pasta, QString& caminho) override {
    Registro << QStringLiteral("Salvar");
    PastasSalvar << pasta;
    return Responde(caminho);
  }
  void Informa(QWidget*, const QString& texto) override { Caixa(QStringLiteral("Informa: ") + texto); }
  bool Confirma(QWidget*, const QString& texto) override {
    Caixa(QStringLiteral("Confirma: ") + texto);
    if (Respostas.isEmpty()) {
      Registro << QStringLiteral("(confirmation without an answer)");
      return false;
    }
    return Respostas.takeFirst();
  }
  void MostraErro(QWidget*, const QString& texto) override { Caixa(QStringLiteral("Erro: ") + texto); }
  void Relata(QWidget*, const QString& texto) override { Caixa(QStringLiteral("Relata: ") + texto); }

private:
  bool Responde(QString& caminho) {
    if (Arquivos.isEmpty()) {
      Registro << QStringLiteral("(file dialog without an answer)");
      return false;
    }
    const std::optional<QString> resposta = Arquivos.takeFirst();
    if (!resposta) return false;
    caminho = *resposta;
    return true;
  }
  void Caixa(const QString& registro) {
    Registro << registro;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    EsperaNasCaixas << (cursor != nullptr && cursor->shape() == Qt::WaitCursor);
    if (AoMostrarCaixa) AoMostrarCaixa();
  }
};

// The header line of a headquarters file, in Windows-1252: the company is "PADARIA SÃO JOÃO LTDA".
const QByteArray CabecalhoMatriz =
    "|0000|006|0|||01012025|31012025|PADARIA S\xC3O JO\xC3O LTDA|12345678000195|SP|3550308||00|0|\r\n";
const QString EmpresaMatriz = QStringLiteral("PADARIA SÃO JOÃO LTDA");

QByteArray LeArquivo(const QString& caminho) {
  QFile arquivo(caminho);
  if (!arquivo.open(QIODevice::ReadOnly)) return {};
  return arquivo.readAll();
}

// The run fixtures: a headquarters file whose company is EmpresaMatriz, two branches that
// each add an establishment, and a branch whose 0140 on line 3 has no COD_MUN.
const QStringList ArquivosDeExecucao{QStringLiteral("matriz.txt"), QStringLiteral("filial1.txt"),
                                     QStringLiteral("filial2.txt"), QStringLiteral("filial_sem_municipio.txt")};

// A user in front of Qt's own modal dialogs: each step waits for a modal dialog of its
// class, then acts on it. An action that opens another modal dialog (accepting a save
// dialog over an existing file) is queued, so that the next step can answer that one.
class TUsuario : public QObject {
public:
  using TAcao = std::function<void(QWidget*)>;
  TUsuario() {
    connect(&relogio_, &QTimer::timeout, this, &TUsuario::Olha);
    relogio_.start(5);
  }
  void Passo(const char* classe, TAcao acao) { passos_.append({classe, std::move(acao)}); }
  int Restantes() const { return static_cast<int>(passos_.size()); }

private:
  void Olha() {
    QWidget* modal = QApplication::activeModalWidget();
    if (passos_.isEmpty() || modal == nullptr || !modal->isVisible() || !modal->inherits(passos_.first().classe)) {
      return;
    }
    const TAcao acao = passos_.takeFirst().acao;
    acao(modal);
  }

  struct TPasso {
    const char* classe;
    TAcao acao;
  };
  QList<TPasso> passos_;
  QTimer relogio_;
};

}  // namespace

class TestFrmVantrel : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();

  void controlsCarryTheirNamesAndTexts_data();
  void controlsCarryTheirNamesAndTexts();
  void windowHasItsCaptionFixedSizeAndBanner();
  void showingTheWindowReportsItsCaption();

  void cancellingTheFileDialogChangesNothing_data();
  void cancellingTheFileDialogChangesNothing();
  void theOpenDialogStartsAtThePathChosenLast();
  void theSaveDialogStartsInAFolderWithNoFileChosen();

  void choosingTheHeadquartersShowsTheCompany_data();
  void choosingTheHeadquartersShowsTheCompany();
  void anUnreadableHeadquartersIsShownAndKeepsTheCompany_data();
  void anUnreadableHeadquartersIsShownAndKeepsTheCompany();

  void addingABranchChecksForDuplicates_data();
  void addingABranchChecksForDuplicates();
  void branchesOfTheSameNameShowTheirWholePathAsTip();
  void clearEmptiesTheFields();

  void unifyWithoutHeadquartersAsksForIt_data();
  void unifyWithoutHeadquartersAsksForIt();
  void unifyWithoutBranchesStopsOnNo();
  void noListedFileIsTakenAsOutput_data();
  void noListedFileIsTakenAsOutput();

  void unifyWritesWhatTheCoreWritesForTheTickedFiles_data();
  void unifyWritesWhatTheCoreWritesForTheTickedFiles();
  void aFailedUnifyIsShownAndChangesNothing_data();
  void aFailedUnifyIsShownAndChangesNothing();
  void theRunShowsEachStepWithTheControlsDisabled_data();
  void theRunShowsEachStepWithTheControlsDisabled();
  void theWindowAnswersDuringALongRunAndRefusesToClose();
  void theReportOfLinesNotTakenFollowsTheSuccess();

  void theSaveDialogAsksBeforeReplacing_data();
  void theSaveDialogAsksBeforeReplacing();

private:
  QLineEdit* EdtMatriz() const { return janela_->findChild<QLineEdit*>(QStringLiteral("EdtMatriz")); }
  QLineEdit* EdtEmpresa() const { return janela_->findChild<QLineEdit*>(QStringLiteral("EdtEmpresa")); }
  QListWidget* CheckFiliais() const { return janela_->findChild<QListWidget*>(QStringLiteral("CheckFiliais")); }
  QPushButton* Botao(const QString& nome) const { return janela_->findChild<QPushButton*>(nome); }

  void Clica(const QString& botao) {
    QPushButton* b = Botao(botao);
    QVERIFY2(b != nullptr, qPrintable(botao));
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void MostraJanela() {
    janela_->show();
    QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
  }
  QString Caminho(const QString& nome) const { return pasta_->filePath(nome); }
  QStringList Caminhos(const QStringList& nomes) const {
    QStringList caminhos;
    for (const QString& nome : nomes) caminhos << Caminho(nome);
    return caminhos;
  }
  // Copies the run fixtures into the scratch folder, so that no run can touch the originals.
  void CopiaArquivosDeExecucao() const {
    for (const QString& nome : ArquivosDeExecucao) {
      QVERIFY(QFile::copy(QStringLiteral(VANTREL_FIXTURES "/janela/") + nome, Caminho(nome)));
    }
  }
  QString CriaArquivo(const QString& nome, const QByteArray& conteudo) const {
    QFile arquivo(Caminho(nome));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size()) {
      qFatal("cannot write %s", qPrintable(arquivo.fileName()));
    }
    return arquivo.fileName();
  }
  // Picks the headquarters file and the branch files through the dialog, as the user does.
  void EscolheMatriz(const QString& caminho) {
    dialogos_->Arquivos << caminho;
    Clica(QStringLiteral("BtnMatriz"));
  }
  void IncluiFilial(const QString& caminho) {
    dialogos_->Arquivos << caminho;
    Clica(QStringLiteral("BtnFilial"));
  }
  QStringList Filiais() const {
    QStringList itens;
    for (int i = 0; i < CheckFiliais()->count(); ++i) itens << CheckFiliais()->item(i)->text();
    return itens;
  }
  QStringList FiliaisMarcadas() const {
    QStringList itens;
    for (int i = 0; i < CheckFiliais()->count(); ++i) {
      if (CheckFiliais()->item(i)->checkState() == Qt::Checked) itens << CheckFiliais()->item(i)->text();
    }
    return itens;
  }

  // What the window shows of a run, at one moment: the step and the bar ("Unificando:
  // Bloco C... 3 de 10", or "sem progresso" when they are hidden), and the controls that
  // a run disables which are enabled now.
  QString Momento() const {
    const auto* etapa = janela_->findChild<QLabel*>(QStringLiteral("LblEtapa"));
    const auto* barra = janela_->findChild<QProgressBar*>(QStringLiteral("BarraProgresso"));
    if (etapa == nullptr || barra == nullptr) return QStringLiteral("(no progress controls)");
    const QString progresso = etapa->isHidden() && barra->isHidden()
                                  ? QStringLiteral("sem progresso")
                                  : etapa->text() + QLatin1Char(' ') + barra->text();
    QStringList habilitados;
    for (const QString& nome : ControlesDaExecucao) {
      if (janela_->findChild<QWidget*>(nome)->isEnabled()) habilitados << nome;
    }
    return progresso + QStringLiteral(" | habilitados: ") + habilitados.join(QLatin1Char(' '));
  }
  static inline const QStringList ControlesDaExecucao{
      QStringLiteral("EdtMatriz"), QStringLiteral("BtnMatriz"), QStringLiteral("BtnFilial"),
      QStringLiteral("CheckFiliais"), QStringLiteral("BtnLimpar"), QStringLiteral("BitBtn1")};

  // The error box of a message: the message, its explanation when the shared table has
  // one (explicada says it must), then the file and line.
  static QString CaixaDeErro(const QString& mensagem, const QString& arquivo, int linha, bool explicada) {
    const QString explicacao =
        QString::fromStdString(Explicacao(mensagem.toStdString(), arquivo.toStdString()));
    if (explicacao.isEmpty() == explicada) {
      qWarning("explanation of \"%s\": \"%s\"", qPrintable(mensagem), qPrintable(explicacao));
      return QStringLiteral("(the explanation table does not match)");
    }
    QString texto = QStringLiteral("Erro: ") + mensagem;
    if (explicada) texto += QStringLiteral("\n\n") + explicacao;
    texto += QStringLiteral("\n\n") + arquivo;
    if (linha != 0) texto += QLatin1Char(':') + QString::number(linha);
    return texto;
  }

  std::unique_ptr<QTemporaryDir> pasta_;
  std::unique_ptr<TDialogosRoteiro> dialogos_;
  std::unique_ptr<TFrmVantrelSPED> janela_;
};

// Qt's own texts in Portuguese, as the program has them.
void TestFrmVantrel::initTestCase() { QVERIFY2(InstalaTraducaoQt(), "run scripts/setup: qt6-translations-l10n"); }

void TestFrmVantrel::init() {
  pasta_ = std::make_unique<QTemporaryDir>();
  QVERIFY(pasta_->isValid());
  dialogos_ = std::make_unique<TDialogosRoteiro>();
  janela_ = std::make_unique<TFrmVantrelSPED>(*dialogos_);
}

void TestFrmVantrel::cleanup() {
  janela_.reset();
  dialogos_.reset();
  pasta_.reset();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// ---------------------------------------------------------------------------
// Layout

void TestFrmVantrel::controlsCarryTheirNamesAndTexts_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("classe");
  QTest::addColumn<QString>("texto");
  const auto linha = [](const char* nome, const char* classe, const QString& texto) {
    QTest::newRow(nome) << QString::fromLatin1(nome) << QString::fromLatin1(classe) << texto;
  };
  linha("LblTitulo", "QLabel", QStringLiteral("Sistema de unificação de arquivos SPED PIS/COFINS"));
  linha("LblDescricao", "QLabel",
        QStringLiteral("O Sistema unifica os dados da Matriz com suas diversas filiais gerando um arquivo "
                       "consolidado obrigatório pela Receita Federal."));
  linha("GroupBox1", "QGroupBox", QStringLiteral("Matriz"));
  linha("Label1", "QLabel", QStringLiteral("SPED Matriz:"));
  linha("BtnMatriz", "QPushButton", QStringLiteral("..."));
  linha("Label2", "QLabel", QStringLiteral("Empresa:"));
  linha("Label4", "QLabel", QStringLiteral("<- 1º Passo: informe o arquivo SPED da matriz."));
  linha("GroupBox2", "QGroupBox", QStringLiteral("Filiais"));
  linha("Label3", "QLabel", QStringLiteral("SPED Filial:"));
  linha("BtnFilial", "QPushButton", QStringLiteral("..."));
  linha("Label5", "QLabel", QStringLiteral("<- 2º Passo: informe o(s) arquivo(s) SPED da(s) Filiais (marcados)."));
  linha("BtnLimpar", "QPushButton", QStringLiteral("Limpar Campos"));
  linha("BitBtn1", "QPushButton", QStringLiteral("Unificar Arquivo SPED"));
  linha("Label6", "QLabel", QStringLiteral("<- 3º Passo: Unifique o Arquivo"));
  linha("EdtMatriz", "QLineEdit", QString());
  linha("EdtEmpresa", "QLineEdit", QString());
  linha("CheckFiliais", "QListWidget", QString());
  linha("Panel1", "QWidget", QString());
  linha("Panel2", "QWidget", QString());
}

void TestFrmVantrel::controlsCarryTheirNamesAndTexts() {
  QFETCH(QString, nome);
  QFETCH(QString, classe);
  QFETCH(QString, texto);
  const QWidget* controle = janela_->findChild<QWidget*>(nome);
  QVERIFY(controle != nullptr);
  QVERIFY(controle->inherits(qPrintable(classe)));
  const char* propriedade = controle->inherits("QGroupBox") ? "title" : "text";
  if (controle->property(propriedade).isValid()) QCOMPARE(controle->property(propriedade).toString(), texto);
  if (const auto* botao = qobject_cast<const QPushButton*>(controle); botao && texto != QStringLiteral("...")) {
    QVERIFY2(!botao->icon().isNull(), "a button with a picture");
  }
}

void TestFrmVantrel::windowHasItsCaptionFixedSizeAndBanner() {
  QCOMPARE(janela_->windowTitle(),
           QStringLiteral("Orvalis / Vantrel SPED PIS/COFINS - ") + QString::fromStdString(VersaoSistema()));
  QCOMPARE(janela_->minimumSize(), QSize(788, 438));
  QCOMPARE(janela_->maximumSize(), QSize(788, 438));
  QVERIFY(janela_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!janela_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(EdtEmpresa()->isReadOnly());
  QVERIFY(!EdtMatriz()->isReadOnly());

  const auto* logo = janela_->findChild<QLabel*>(QStringLiteral("Image1"));
  QVERIFY(logo != nullptr);
  QVERIFY(!logo->pixmap().isNull());
  QCOMPARE(logo->parentWidget()->objectName(), QStringLiteral("Panel1"));
}

void TestFrmVantrel::showingTheWindowReportsItsCaption() {
  ServidorLoopback servidor;
  servidor.Responde(201, "text/plain", "");  // a stored report: 201, no body
  TSessao::LogaFilial({"12345678000195", "Empresa"});
  UrlBaseDataAnalytics = servidor.Url();

  MostraJanela();
  detail::AguardaReportesEmAndamento();
  UrlBaseDataAnalytics.clear();
  TSessao::DeslogaFilial();

  const auto recebidas = servidor.Recebidas();
  QCOMPARE(recebidas.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(recebidas.front().alvo), QStringLiteral("/rotina"));
  const auto corpo = nlohmann::json::parse(recebidas.front().corpo);
  QCOMPARE(QString::fromStdString(corpo["unit"].get<std::string>()), QStringLiteral("uFrmVantrel"));
  QCOMPARE(QString::fromStdString(corpo["rotina"].get<std::string>()), janela_->windowTitle());
}

// ---------------------------------------------------------------------------
// The file dialog

void TestFrmVantrel::cancellingTheFileDialogChangesNothing_data() {
  QTest::addColumn<QString>("botao");
  QTest::addColumn<bool>("preenchida");
  QTest::addColumn<QString>("dialogo");
  QTest::newRow("headquarters") << "BtnMatriz" << true << "Abrir";
  QTest::newRow("branch") << "BtnFilial" << true << "Abrir";
  QTest::newRow("unify") << "BitBtn1" << true << "Salvar";
  QTest::newRow("unify, headquarters empty and no branch") << "BitBtn1" << false << "Salvar";
}

void TestFrmVantrel::cancellingTheFileDialogChangesNothing() {
  QFETCH(QString, botao);
  QFETCH(bool, preenchida);
  QFETCH(QString, dialogo);
  QStringList antes;
  if (preenchida) {
    EscolheMatriz(CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz));
    IncluiFilial(Caminho(QStringLiteral("filial.txt")));
    antes = dialogos_->Registro;
  }
  const QString matriz = EdtMatriz()->text();
  const QString empresa = EdtEmpresa()->text();
  const QStringList filiais = Filiais();

  dialogos_->Arquivos << std::nullopt;
  Clica(botao);

  QCOMPARE(dialogos_->Registro, antes << dialogo);
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), empresa);
  QCOMPARE(Filiais(), filiais);
  QCOMPARE(FiliaisMarcadas(), filiais);
}

// One open dialog for the headquarters and the branches; the output's dialog is another.
void TestFrmVantrel::theOpenDialogStartsAtThePathChosenLast() {
  const QString matriz = CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz);
  const QString filial = Caminho(QStringLiteral("filial.txt"));
  EscolheMatriz(matriz);
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BtnFilial"));
  IncluiFilial(filial);
  Clica(QStringLiteral("BtnLimpar"));
  dialogos_->Arquivos << Caminho(QStringLiteral("saida.txt"));
  Clica(QStringLiteral("BitBtn1"));
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BtnMatriz"));

  QCOMPARE(dialogos_->Inicios, (QStringList{QString(), matriz, matriz, filial}));
}

// The save dialog never offers a file to confirm with Enter: it starts in a folder,
// the output's folder once one was chosen, else the folder of the file opened last.
void TestFrmVantrel::theSaveDialogStartsInAFolderWithNoFileChosen() {
  QVERIFY(QDir(pasta_->path()).mkpath(QStringLiteral("entradas")));
  QVERIFY(QDir(pasta_->path()).mkpath(QStringLiteral("saidas")));
  const QString matriz = CriaArquivo(QStringLiteral("entradas/matriz.txt"), CabecalhoMatriz);
  const QString filial = CriaArquivo(QStringLiteral("filial.txt"), CabecalhoMatriz);

  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));
  EscolheMatriz(matriz);
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));
  // An output chosen, then the run stopped at the question: the choice is kept.
  dialogos_->Arquivos << Caminho(QStringLiteral("saidas/consolidado.txt"));
  dialogos_->Respostas << false;
  Clica(QStringLiteral("BitBtn1"));
  IncluiFilial(filial);
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));

  QCOMPARE(dialogos_->PastasSalvar,
           (QStringList{QString(), QDir::toNativeSeparators(Caminho(QStringLiteral("entradas"))),
                        QDir::toNativeSeparators(Caminho(QStringLiteral("entradas"))),
                        QDir::toNativeSeparators(Caminho(QStringLiteral("saidas")))}));
}

// ---------------------------------------------------------------------------
// Headquarters

void TestFrmVantrel::choosingTheHeadquartersShowsTheCompany_data() {
  QTest::addColumn<QByteArray>("conteudo");
  QTest::addColumn<QString>("empresa");
  QTest::newRow("whole header, Windows-1252")
      << CabecalhoMatriz + "|0001|0|\r\n|9999|3|\r\n" << EmpresaMatriz;
  QTest::newRow("name is the last item, LF only") << QByteArray("|0000|006|0|||01012025|31012025|ACME|\n|9999|2|\n")
                                                   << QStringLiteral("ACME");
  QTest::newRow("empty name") << QByteArray("|0000|006|0|||01012025|31012025||12345678000195|\r\n")
                              << QString();
}

void TestFrmVantrel::choosingTheHeadquartersShowsTheCompany() {
  QFETCH(QByteArray, conteudo);
  QFETCH(QString, empresa);
  EdtEmpresa()->setText(QStringLiteral("anterior"));
  const QString matriz = CriaArquivo(QStringLiteral("matriz.txt"), conteudo);

  EscolheMatriz(matriz);

  QCOMPARE(dialogos_->Registro, QStringList{QStringLiteral("Abrir")});
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), empresa);
}

void TestFrmVantrel::anUnreadableHeadquartersIsShownAndKeepsTheCompany_data() {
  // The file chosen: created with conteudo when "arquivo", or left missing, or a folder.
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QByteArray>("conteudo");
  QTest::addColumn<QString>("mensagem");
  QTest::addColumn<int>("linha");
  QTest::addColumn<bool>("explicada");
  const QString invalido = QStringLiteral("Arquivo Inválido.");
  QTest::newRow("eight items") << "oito.txt" << "arquivo"
                               << QByteArray("|0000|006|0|||01012025|31012025|\r\n|9999|2|\r\n") << invalido << 1
                               << false;
  QTest::newRow("first line of another record") << "outro.txt" << "arquivo" << QByteArray("|0001|0|\r\n|9999|2|\r\n")
                                                << invalido << 1 << false;
  QTest::newRow("empty file") << "vazio.txt" << "arquivo" << QByteArray("") << invalido << 1 << false;
  QTest::newRow("line without pipes") << "texto.txt" << "arquivo" << QByteArray("PADARIA SAO JOAO\r\n") << invalido
                                      << 1 << false;
  QTest::newRow("missing file") << "nao-existe.txt" << "ausente" << QByteArray() << "File not found" << 0 << true;
  QTest::newRow("a file taken for a folder") << "boa.txt/matriz.txt" << "ausente" << QByteArray() << "Path not found"
                                             << 0 << true;
  QTest::newRow("a folder") << "matriz.txt" << "pasta" << QByteArray()
                            << QStringLiteral("O arquivo de entrada não é um arquivo comum: é uma pasta.") << 0 << false;
}

void TestFrmVantrel::anUnreadableHeadquartersIsShownAndKeepsTheCompany() {
  QFETCH(QString, nome);
  QFETCH(QString, tipo);
  QFETCH(QByteArray, conteudo);
  QFETCH(QString, mensagem);
  QFETCH(int, linha);
  QFETCH(bool, explicada);
  EscolheMatriz(CriaArquivo(QStringLiteral("boa.txt"), CabecalhoMatriz));
  if (tipo == QStringLiteral("arquivo")) CriaArquivo(nome, conteudo);
  if (tipo == QStringLiteral("pasta")) QVERIFY(QDir(pasta_->path()).mkpath(nome));
  const QString arquivo = Caminho(nome);

  EscolheMatriz(arquivo);

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Abrir"),
                                             CaixaDeErro(mensagem, arquivo, linha, explicada)}));
  QCOMPARE(EdtMatriz()->text(), arquivo);
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
}

// ---------------------------------------------------------------------------
// Branches

void TestFrmVantrel::addingABranchChecksForDuplicates_data() {
  QTest::addColumn<QStringList>("anteriores");
  QTest::addColumn<QString>("matriz");
  QTest::addColumn<QString>("escolhido");
  // Empty when the branch is taken.
  QTest::addColumn<QString>("mensagem");
  const QStringList f1{QStringLiteral("/dados/f1.txt")};
  QTest::newRow("new branch") << f1 << "/dados/m.txt"
                              << "/dados/f2.txt" << QString();
  QTest::newRow("first branch, no headquarters yet") << QStringList() << QString() << "/dados/f1.txt" << QString();
  QTest::newRow("headquarters again") << QStringList() << "/dados/m.txt"
                                      << "/dados/m.txt" << MsgNaMatriz;
  QTest::newRow("headquarters with blanks around") << QStringList() << "/dados/m.txt"
                                                   << "  /dados/m.txt \t" << MsgNaMatriz;
  QTest::newRow("headquarters field with blanks around") << QStringList() << " /dados/m.txt  "
                                                         << "/dados/m.txt" << MsgNaMatriz;
  QTest::newRow("headquarters in other letter case") << QStringList() << "/dados/m.txt"
                                                     << "/dados/M.TXT" << QString();
  QTest::newRow("same branch twice") << f1 << "/dados/m.txt"
                                     << "/dados/f1.txt" << MsgNasFiliais;
  QTest::newRow("branch with a blank after it") << f1 << "/dados/m.txt"
                                                << "/dados/f1.txt " << QString();
  QTest::newRow("headquarters checked before branches") << f1 << "/dados/f1.txt"
                                                        << "/dados/f1.txt" << MsgNaMatriz;
}

void TestFrmVantrel::addingABranchChecksForDuplicates() {
  QFETCH(QStringList, anteriores);
  QFETCH(QString, matriz);
  QFETCH(QString, escolhido);
  QFETCH(QString, mensagem);
  for (const QString& filial : anteriores) IncluiFilial(filial);
  EdtMatriz()->setText(matriz);
  dialogos_->Registro.clear();

  IncluiFilial(escolhido);

  if (mensagem.isEmpty()) {
    QCOMPARE(dialogos_->Registro, QStringList{QStringLiteral("Abrir")});
    QCOMPARE(Filiais(), anteriores + QStringList{escolhido});
  } else {
    QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Informa: ") + mensagem}));
    QCOMPARE(Filiais(), anteriores);
  }
  QCOMPARE(FiliaisMarcadas(), Filiais());
  QCOMPARE(EdtMatriz()->text(), matriz);
}

void TestFrmVantrel::branchesOfTheSameNameShowTheirWholePathAsTip() {
  const QStringList filiais{QStringLiteral("/dados/2025/janeiro/loja-centro/sped.txt"),
                            QStringLiteral("/dados/2025/janeiro/loja-norte/sped.txt")};
  for (const QString& filial : filiais) IncluiFilial(filial);

  QCOMPARE(Filiais(), filiais);
  for (int i = 0; i < CheckFiliais()->count(); ++i) {
    QCOMPARE(CheckFiliais()->item(i)->toolTip(), filiais[i]);
  }
}

void TestFrmVantrel::clearEmptiesTheFields() {
  EscolheMatriz(CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz));
  IncluiFilial(QStringLiteral("/dados/f1.txt"));
  IncluiFilial(QStringLiteral("/dados/f2.txt"));
  CheckFiliais()->item(0)->setCheckState(Qt::Unchecked);
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
  const QStringList antes = dialogos_->Registro;

  Clica(QStringLiteral("BtnLimpar"));

  QCOMPARE(dialogos_->Registro, antes);
  QCOMPARE(EdtMatriz()->text(), QString());
  QCOMPARE(EdtEmpresa()->text(), QString());
  QCOMPARE(CheckFiliais()->count(), 0);
}

// ---------------------------------------------------------------------------
// Unify: the checks before the run

void TestFrmVantrel::unifyWithoutHeadquartersAsksForIt_data() {
  QTest::addColumn<QString>("matriz");
  QTest::addColumn<bool>("comFilial");
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("blanks only") << " \t " << false;
  QTest::newRow("empty, with a branch") << QString() << true;
}

void TestFrmVantrel::unifyWithoutHeadquartersAsksForIt() {
  QFETCH(QString, matriz);
  QFETCH(bool, comFilial);
  MostraJanela();
  if (comFilial) IncluiFilial(CriaArquivo(QStringLiteral("filial.txt"), CabecalhoMatriz));
  EdtMatriz()->setText(matriz);
  dialogos_->Registro.clear();
  const QString saida = Caminho(QStringLiteral("saida.txt"));

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), QStringLiteral("Informa: ") + MsgInformeMatriz}));
  QCOMPARE(QApplication::focusWidget(), EdtMatriz());
  QVERIFY(!QFile::exists(saida));
}

void TestFrmVantrel::unifyWithoutBranchesStopsOnNo() {
  MostraJanela();
  EscolheMatriz(CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz));
  dialogos_->Registro.clear();
  const QString saida = Caminho(QStringLiteral("saida.txt"));

  dialogos_->Arquivos << saida;
  dialogos_->Respostas << false;
  Clica(QStringLiteral("BitBtn1"));

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), QStringLiteral("Confirma: ") + MsgSemFiliais}));
  QCOMPARE(dialogos_->EsperaNasCaixas, QList<bool>{false});
  QCOMPARE(QApplication::focusWidget(), Botao(QStringLiteral("BtnFilial")));
  QVERIFY(!QFile::exists(saida));
}

// Every file in the window's lists, ticked or not and however its path is spelled, is
// refused as output before anything else, and left as it was.
void TestFrmVantrel::noListedFileIsTakenAsOutput_data() {
  // The output chosen, in the scratch folder.
  QTest::addColumn<QString>("saida");
  // Blanks typed around the headquarters path.
  QTest::addColumn<bool>("matrizComBrancos");
  QTest::newRow("headquarters") << "matriz.txt" << false;
  QTest::newRow("headquarters typed with blanks around") << "matriz.txt" << true;
  QTest::newRow("ticked branch") << "filial1.txt" << false;
  QTest::newRow("unticked branch") << "filial2.txt" << false;
  QTest::newRow("branch by another spelling") << "sub/../filial2.txt" << false;
  QTest::newRow("branch through a symbolic link") << "atalho.txt" << false;
  QTest::newRow("branch through a hard link") << "outro-nome.txt" << false;
  QTest::newRow("unticked branch not written yet") << "futura.txt" << false;
}

void TestFrmVantrel::noListedFileIsTakenAsOutput() {
  QFETCH(QString, saida);
  QFETCH(bool, matrizComBrancos);
  CopiaArquivosDeExecucao();
  QVERIFY(QDir(pasta_->path()).mkpath(QStringLiteral("sub")));
  const std::filesystem::path filial2 = Caminho(QStringLiteral("filial2.txt")).toStdString();
  std::filesystem::create_symlink(filial2, Caminho(QStringLiteral("atalho.txt")).toStdString());
  std::filesystem::create_hard_link(filial2, Caminho(QStringLiteral("outro-nome.txt")).toStdString());
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  if (matrizComBrancos) EdtMatriz()->setText(QStringLiteral("  ") + EdtMatriz()->text() + QStringLiteral(" "));
  for (const QString& filial : {QStringLiteral("filial1.txt"), QStringLiteral("filial2.txt"), QStringLiteral("futura.txt")}) {
    IncluiFilial(Caminho(filial));
  }
  CheckFiliais()->item(1)->setCheckState(Qt::Unchecked);
  CheckFiliais()->item(2)->setCheckState(Qt::Unchecked);
  QMap<QString, QByteArray> antes;
  for (const QString& nome : QDir(pasta_->path()).entryList(QDir::Files)) antes[nome] = LeArquivo(Caminho(nome));
  dialogos_->Registro.clear();

  dialogos_->Arquivos << Caminho(saida);
  Clica(QStringLiteral("BitBtn1"));

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"),
                                             QStringLiteral("Informa: ") + MsgSaidaListada + QStringLiteral("\n\n") +
                                                 Caminho(saida)}));
  QMap<QString, QByteArray> depois;
  for (const QString& nome : QDir(pasta_->path()).entryList(QDir::Files)) depois[nome] = LeArquivo(Caminho(nome));
  QCOMPARE(depois, antes);
  QVERIFY(QFileInfo(Caminho(QStringLiteral("atalho.txt"))).isSymLink());
  QCOMPARE(FiliaisMarcadas(), QStringList{Caminho(QStringLiteral("filial1.txt"))});
}

// ---------------------------------------------------------------------------
// Unify: the run

void TestFrmVantrel::unifyWritesWhatTheCoreWritesForTheTickedFiles_data() {
  QTest::addColumn<QStringList>("filiais");
  QTest::addColumn<QStringList>("desmarcadas");
  QTest::addColumn<bool>("pergunta");
  QTest::addColumn<QStringList>("entradas");
  QTest::addColumn<QByteArray>("saidaAnterior");
  const QString m = QStringLiteral("matriz.txt");
  const QString f1 = QStringLiteral("filial1.txt");
  const QString f2 = QStringLiteral("filial2.txt");
  const QString ausente = QStringLiteral("nao-existe.txt");
  QTest::newRow("headquarters alone, confirmed") << QStringList() << QStringList() << true << QStringList{m}
                                                 << QByteArray();
  QTest::newRow("ticked branches in list order") << QStringList{f2, f1} << QStringList() << false
                                                 << QStringList{m, f2, f1} << QByteArray();
  QTest::newRow("unticked branch left out") << QStringList{f1, f2} << QStringList{f1} << false
                                            << QStringList{m, f2} << QByteArray();
  QTest::newRow("none ticked: no question, headquarters alone")
      << QStringList{f1, ausente} << QStringList{f1, ausente} << false << QStringList{m} << QByteArray();
  // The save dialog asked before replacing it, and the user said yes.
  QTest::newRow("existing output replaced") << QStringList{f1} << QStringList() << false << QStringList{m, f1}
                                            << QByteArray("anterior\r\n");
}

void TestFrmVantrel::unifyWritesWhatTheCoreWritesForTheTickedFiles() {
  QFETCH(QStringList, filiais);
  QFETCH(QStringList, desmarcadas);
  QFETCH(bool, pergunta);
  QFETCH(QStringList, entradas);
  QFETCH(QByteArray, saidaAnterior);
  CopiaArquivosDeExecucao();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  for (int i = 0; i < CheckFiliais()->count(); ++i) {
    if (Caminhos(desmarcadas).contains(CheckFiliais()->item(i)->text())) {
      CheckFiliais()->item(i)->setCheckState(Qt::Unchecked);
    }
  }
  const QStringList marcadas = FiliaisMarcadas();
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  if (!saidaAnterior.isEmpty()) CriaArquivo(QStringLiteral("saida.txt"), saidaAnterior);
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  if (pergunta) dialogos_->Respostas << true;
  Clica(QStringLiteral("BitBtn1"));

  QStringList esperado{QStringLiteral("Salvar")};
  if (pergunta) esperado << QStringLiteral("Confirma: ") + MsgSemFiliais;
  esperado << QStringLiteral("Informa: ") + MsgConcluida;
  QCOMPARE(dialogos_->Registro, esperado);
  // The wait cursor is on for the run and off again when the command ends.
  QCOMPARE(dialogos_->EsperaNasCaixas.constLast(), true);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  std::vector<std::string> lista;
  for (const QString& entrada : Caminhos(entradas)) lista.push_back(entrada.toStdString());
  const QString referencia = Caminho(QStringLiteral("referencia.txt"));
  ::UnificaArquivos(Caminho(QStringLiteral("matriz.txt")).toStdString(), lista, referencia.toStdString());
  const QByteArray gravado = LeArquivo(saida);
  QVERIFY(gravado.startsWith("|0000|006|"));
  QCOMPARE(gravado, LeArquivo(referencia));

  // The window stays as it was, ready for another run.
  QCOMPARE(EdtMatriz()->text(), Caminho(QStringLiteral("matriz.txt")));
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
  QCOMPARE(FiliaisMarcadas(), marcadas);
}

void TestFrmVantrel::aFailedUnifyIsShownAndChangesNothing_data() {
  QTest::addColumn<QString>("antesDaMatriz");
  QTest::addColumn<QStringList>("filiais");
  // When not empty, a branch "filial_ruim.txt" whose line 4 is this one comes last.
  QTest::addColumn<QByteArray>("linhaRuim");
  QTest::addColumn<QByteArray>("saidaAnterior");
  QTest::addColumn<QString>("mensagem");
  // The file the error names, in the scratch folder (with what stands before it), and its line.
  QTest::addColumn<QString>("arquivo");
  QTest::addColumn<int>("linha");
  QTest::addColumn<bool>("explicada");
  const QStringList ruim{QStringLiteral("filial1.txt"), QStringLiteral("filial_sem_municipio.txt")};
  const QStringList f1{QStringLiteral("filial1.txt")};
  QTest::newRow("integer in a branch") << QString() << ruim << QByteArray() << QByteArray()
                                       << "'' is not a valid integer value"
                                       << "filial_sem_municipio.txt" << 3 << true;
  QTest::newRow("existing output kept") << QString() << ruim << QByteArray() << QByteArray("anterior\r\n")
                                        << "'' is not a valid integer value"
                                        << "filial_sem_municipio.txt" << 3 << true;
  QTest::newRow("decimal") << QString() << f1 << QByteArray("|0200|ITEM01|PAO FRANCES|||KG|00|19059090||||18,0,0|")
                           << QByteArray() << "'18,0,0' is not a valid floating point value" << "filial_ruim.txt" << 4
                           << true;
  QTest::newRow("date") << QString() << f1 << QByteArray("|0500|31022025|01|A|1|1.01|CAIXA|||") << QByteArray()
                        << "'31/02/2025' is not a valid date" << "filial_ruim.txt" << 4 << true;
  QTest::newRow("short line") << QString() << f1 << QByteArray("|0150|P1|NOME|1058|") << QByteArray()
                              << "List index out of bounds (5)" << "filial_ruim.txt" << 4 << true;
  QTest::newRow("headquarters path taken with its blanks") << " " << f1 << QByteArray() << QByteArray()
                                                           << "File not found"
                                                           << " %1/matriz.txt" << 0 << true;
  // The core's own checks reach the window unchanged: names that the window's lists
  // tell apart may still be one file.
  QTest::newRow("headquarters again as a branch, spelt another way")
      << QString() << QStringList{QStringLiteral("./matriz.txt")} << QByteArray() << QByteArray()
      << QStringLiteral("O arquivo da filial é o mesmo arquivo da matriz (\"%1/matriz.txt\").") << "%1/./matriz.txt"
      << 0 << false;
  QTest::newRow("branch twice, spelt another way")
      << QString() << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("./filial1.txt")} << QByteArray()
      << QByteArray("anterior\r\n")
      << QStringLiteral("O arquivo da filial é o mesmo arquivo de outra filial (\"%1/filial1.txt\").")
      << "%1/./filial1.txt" << 0 << false;
}

void TestFrmVantrel::aFailedUnifyIsShownAndChangesNothing() {
  QFETCH(QString, antesDaMatriz);
  QFETCH(QStringList, filiais);
  QFETCH(QByteArray, linhaRuim);
  QFETCH(QByteArray, saidaAnterior);
  QFETCH(QString, mensagem);
  QFETCH(QString, arquivo);
  QFETCH(int, linha);
  QFETCH(bool, explicada);
  CopiaArquivosDeExecucao();
  if (!linhaRuim.isEmpty()) {
    QByteArray conteudo = LeArquivo(Caminho(QStringLiteral("filial1.txt")));
    conteudo.truncate(conteudo.indexOf("|0990|"));
    CriaArquivo(QStringLiteral("filial_ruim.txt"), conteudo + linhaRuim + "\r\n|0990|4|\r\n|9999|6|\r\n");
    filiais << QStringLiteral("filial_ruim.txt");
  }
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  EdtMatriz()->setCursorPosition(0);
  QTest::keyClicks(EdtMatriz(), antesDaMatriz);
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  if (!saidaAnterior.isEmpty()) CriaArquivo(QStringLiteral("saida.txt"), saidaAnterior);
  const QString matriz = EdtMatriz()->text();
  const QStringList marcadas = FiliaisMarcadas();
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  const QString nomeado = arquivo.contains(QStringLiteral("%1")) ? arquivo.arg(pasta_->path()) : Caminho(arquivo);
  if (mensagem.contains(QStringLiteral("%1"))) mensagem = mensagem.arg(pasta_->path());
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), CaixaDeErro(mensagem, nomeado, linha, explicada)}));
  // The cursor is back to normal before the error is shown.
  QCOMPARE(dialogos_->EsperaNasCaixas, QList<bool>{false});
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(QFile::exists(saida), !saidaAnterior.isEmpty());
  QCOMPARE(LeArquivo(saida), saidaAnterior);
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
  QCOMPARE(Filiais(), Caminhos(filiais));
  QCOMPARE(FiliaisMarcadas(), marcadas);
}

// While the core runs, the window shows each step as it begins, with how many have
// begun, and the controls that would start another run or change its inputs are
// disabled; when the run ends, however it ends, the progress is gone and the controls
// are back before the closing box, with the focus where it was. An error of the run
// shows the same box as the core's own error: message, explanation, file and line.
void TestFrmVantrel::theRunShowsEachStepWithTheControlsDisabled_data() {
  QTest::addColumn<QStringList>("filiais");
  // How many steps of the run begin.
  QTest::addColumn<int>("etapas");
  QTest::newRow("a run that succeeds") << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("filial2.txt")}
                                       << static_cast<int>(kEtapasUnificacao.size());
  // The 0140 of this branch, on line 3, has no COD_MUN: block 0 is read last.
  QTest::newRow("an error at a line")
      << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("filial_sem_municipio.txt")} << 10;
  QTest::newRow("refused before any record is read")
      << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("./filial1.txt")} << 0;
}

void TestFrmVantrel::theRunShowsEachStepWithTheControlsDisabled() {
  QFETCH(QStringList, filiais);
  QFETCH(int, etapas);
  CopiaArquivosDeExecucao();
  MostraJanela();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  // The box of the core's own outcome on the same inputs.
  QString caixaFinal = QStringLiteral("Informa: ") + MsgConcluida;
  try {
    std::vector<std::string> lista;
    for (const QString& entrada : Caminhos(QStringList{QStringLiteral("matriz.txt")} + filiais)) {
      lista.push_back(entrada.toStdString());
    }
    ::UnificaArquivos(lista.front(), lista, Caminho(QStringLiteral("referencia.txt")).toStdString());
  } catch (const std::exception& erro) {
    caixaFinal = QStringLiteral("Erro: ") + TextoDoErro(erro);
  }
  QStringList momentos;
  connect(janela_->findChild<QProgressBar*>(QStringLiteral("BarraProgresso")), &QProgressBar::valueChanged,
          janela_.get(), [&] { momentos << Momento(); });
  dialogos_->AoMostrarCaixa = [&] { momentos << Momento(); };
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  const QString total = QString::number(kEtapasUnificacao.size());
  const QString nenhum = QStringLiteral(" | habilitados: ");
  QStringList esperados{QStringLiteral("Unificando... 0 de ") + total + nenhum};
  for (int i = 0; i < etapas; ++i) {
    const std::string_view etapa = kEtapasUnificacao[static_cast<std::size_t>(i)];
    esperados << QStringLiteral("Unificando: ") + QString::fromUtf8(etapa.data(), static_cast<qsizetype>(etapa.size())) +
                     QStringLiteral("... ") + QString::number(i + 1) + QStringLiteral(" de ") + total + nenhum;
  }
  const QString depois = QStringLiteral("sem progresso | habilitados: ") + ControlesDaExecucao.join(QLatin1Char(' '));
  esperados << depois;
  QCOMPARE(momentos, esperados);
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), caixaFinal}));
  QCOMPARE(Momento(), depois);
  QCOMPARE(QApplication::focusWidget(), Botao(QStringLiteral("BitBtn1")));
  QCOMPARE(QFile::exists(saida), etapas == static_cast<int>(kEtapasUnificacao.size()));
}

// A branch of some megabytes: filial1.txt with thousands of sales notes in block C.
const int NotasDaFilialGrande = 6000;
QByteArray FilialGrande() {
  QByteArray conteudo = LeArquivo(QStringLiteral(VANTREL_FIXTURES "/janela/filial1.txt"));
  conteudo.truncate(conteudo.indexOf("|9999|"));
  const QByteArray nota =
      "|C100|1|0||55|00|001|502|35250112345678000276550010000005021000035270|09012025|09012025|18635,00|1|0,00|0,00|"
      "18635,00|0|0,00|0,00|0,00|18635,00|2989,10|0,00|0,00|0,00|106,55|490,77|0,00|0,00|\r\n"
      "|C170|1|ARROZ5||300,00000|UN|7440,00|0,00|0|000|5102|5102|7440,00|18,00|1339,20|0,00|0,00|0,00||||0,00|0,00|"
      "0,00|06|0,00||||0,00|06|0,00||||0,00|3.1.01|\r\n";
  const qsizetype linhasAntes = conteudo.count("\r\n");
  conteudo += "|C001|0|\r\n|C010|12345678000276|2|\r\n" + nota.repeated(NotasDaFilialGrande) + "|C990|" +
              QByteArray::number(2 * NotasDaFilialGrande + 3) + "|\r\n|9999|" +
              QByteArray::number(linhasAntes + 2 * NotasDaFilialGrande + 4) + "|\r\n";
  return conteudo;
}

// The window goes on serving its events while a long run proceeds (a timer keeps
// firing), and a close asked meanwhile is refused; once the run is over, the window
// closes.
void TestFrmVantrel::theWindowAnswersDuringALongRunAndRefusesToClose() {
  CopiaArquivosDeExecucao();
  MostraJanela();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  IncluiFilial(CriaArquivo(QStringLiteral("grande.txt"), FilialGrande()));
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  int batidasNaExecucao = 0;
  std::optional<bool> fechouNaExecucao;
  QTimer relogio;
  connect(&relogio, &QTimer::timeout, this, [&] {
    if (Botao(QStringLiteral("BitBtn1"))->isEnabled()) return;
    ++batidasNaExecucao;
    if (!fechouNaExecucao) fechouNaExecucao = janela_->close();
  });
  relogio.start(5);
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));
  relogio.stop();

  QVERIFY(batidasNaExecucao > 0);
  QCOMPARE(fechouNaExecucao, std::optional<bool>(false));
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), QStringLiteral("Informa: ") + MsgConcluida}));
  QCOMPARE(LeArquivo(saida).count("\n|C170|1|ARROZ5|"), NotasDaFilialGrande);
  QVERIFY(janela_->isVisible());
  QVERIFY(janela_->close());
}

// Lines that the consolidated file does not take are reported after the success
// message, as the command line reports them, with their code, file and line; the file
// is written all the same.
void TestFrmVantrel::theReportOfLinesNotTakenFollowsTheSuccess() {
  CopiaArquivosDeExecucao();
  MostraJanela();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  QByteArray conteudo = LeArquivo(Caminho(QStringLiteral("filial1.txt")));
  conteudo.insert(conteudo.indexOf("|9999|"),
                  "|1300|01|012025|100,00|0,00|0,00|100,00|\r\n|1300|02|012025|1,00|0|0|1|\r\n");
  const QString filial = CriaArquivo(QStringLiteral("com_1300.txt"), conteudo);
  IncluiFilial(filial);
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  QCOMPARE(dialogos_->Registro,
           (QStringList{QStringLiteral("Salvar"), QStringLiteral("Informa: ") + MsgConcluida,
                        QStringLiteral("Relata: Linhas que não foram levadas ao arquivo consolidado:\n"
                                       "  1300: 2 linhas (a primeira em ") +
                            filial + QStringLiteral(":5)")}));
  QVERIFY(LeArquivo(saida).startsWith("|0000|006|"));
}

// Qt's save dialog of the output, as the user meets it: it starts in the folder given
// with no file name filled in, says "Salvar", and asks before replacing a file.
void TestFrmVantrel::theSaveDialogAsksBeforeReplacing_data() {
  QTest::addColumn<bool>("existe");
  // The answer to the replace question; empty when none is expected.
  QTest::addColumn<QString>("resposta");
  QTest::newRow("new file: no question") << false << QString();
  QTest::newRow("existing file, replace: yes") << true << "sim";
  QTest::newRow("existing file, replace: no, then cancel") << true << "nao";
}

void TestFrmVantrel::theSaveDialogAsksBeforeReplacing() {
  QFETCH(bool, existe);
  QFETCH(QString, resposta);
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  if (existe) CriaArquivo(QStringLiteral("saida.txt"), "anterior\r\n");

  QFileDialog::AcceptMode modo = QFileDialog::AcceptOpen;
  bool confirmaSubstituicao = false;
  QString pastaInicial, nomeInicial, titulo, botao, tipoPasta, pergunta;
  TUsuario usuario;
  usuario.Passo("QFileDialog", [&](QWidget* w) {
    auto* dialogo = qobject_cast<QFileDialog*>(w);
    modo = dialogo->acceptMode();
    confirmaSubstituicao = !dialogo->testOption(QFileDialog::DontConfirmOverwrite);
    pastaInicial = dialogo->directory().absolutePath();
    if (const auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) nomeInicial = nome->text();
    titulo = dialogo->windowTitle();
    botao = dialogo->labelText(QFileDialog::Accept);
    tipoPasta = dialogo->iconProvider()->type(QFileInfo(pasta_->path()));
    dialogo->selectFile(saida);
    QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
  });
  if (existe) {
    usuario.Passo("QMessageBox", [&](QWidget* w) {
      auto* caixa = qobject_cast<QMessageBox*>(w);
      pergunta = caixa->text();
      caixa->button(resposta == QStringLiteral("sim") ? QMessageBox::Yes : QMessageBox::No)->click();
    });
  }
  if (resposta == QStringLiteral("nao")) {
    usuario.Passo("QFileDialog", [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); });
  }

  TDialogosQt dialogos;
  QString escolhido = QStringLiteral("(nada)");
  const bool aceito = dialogos.SalvaArquivo(janela_.get(), pasta_->path(), escolhido);

  QCOMPARE(usuario.Restantes(), 0);
  QCOMPARE(modo, QFileDialog::AcceptSave);
  QVERIFY(confirmaSubstituicao);
  QCOMPARE(pastaInicial, QDir(pasta_->path()).absolutePath());
  QCOMPARE(nomeInicial, QString());
  QVERIFY2(titulo.startsWith(QStringLiteral("Salvar")), qPrintable(titulo));
  QCOMPARE(botao, QStringLiteral("&Salvar"));
  QCOMPARE(tipoPasta, QStringLiteral("Pasta"));
  QCOMPARE(pergunta.isEmpty(), !existe);
  // Qt's own question, in Portuguese: "saida.txt já existe. Deseja substituí-la?"
  if (existe) {
    QVERIFY2(pergunta.contains(QStringLiteral("saida.txt")) && pergunta.contains(QStringLiteral("já existe")),
             qPrintable(pergunta));
  }
  QCOMPARE(aceito, resposta != QStringLiteral("nao"));
  QCOMPARE(escolhido, aceito ? QDir::toNativeSeparators(saida) : QStringLiteral("(nada)"));
  if (existe) QCOMPARE(LeArquivo(saida), QByteArray("anterior\r\n"));
}

QTEST_MAIN(TestFrmVantrel)
#include "test_uFrmVantrel.moc"

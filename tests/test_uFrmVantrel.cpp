// The main window, driven as the user drives it: clicks on its buttons, with the file
// dialog and the message boxes answered from a script. Every test starts with a new
// window and a scratch folder.

#include <QApplication>
#include <QCursor>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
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
#include "common/VersaoSistema.h"
#include "engine/Unificacao.h"

namespace {

const QString MsgNaMatriz = QStringLiteral("Arquivo SPED já incluído na matriz.");
const QString MsgNasFiliais = QStringLiteral("Arquivo SPED já incluído nas filiais.");
const QString MsgInformeMatriz = QStringLiteral("Informe o arquivo SPED da matriz.");
const QString MsgSemFiliais = QStringLiteral("Não foi informado nenhum arquivo SPED de filiais. Deseja continuar?");
const QString MsgConcluida = QStringLiteral("Unificação Concluida.");

// The dialogs, answered from a script. Each dialog and box shown is written down in
// order: "Abrir", "Informa: <text>", "Confirma: <text>" or "Erro: <text>".
class TDialogosRoteiro final : public IDialogos {
public:
  // Answers of the file dialog in order: a path, or nothing for Cancel.
  QList<std::optional<QString>> Arquivos;
  // Answers of the confirmation box in order: true for Yes.
  QList<bool> Respostas;

  QStringList Registro;
  // Where each file dialog started.
  QStringList Inicios;
  // Whether the wait cursor was on while each message box was shown.
  QList<bool> EsperaNasCaixas;

  bool AbreArquivo(QWidget*, QString& caminho) override {
    Registro << QStringLiteral("Abrir");
    Inicios << caminho;
    if (Arquivos.isEmpty()) {
      Registro << QStringLiteral("(file dialog without an answer)");
      return false;
    }
    const std::optional<QString> resposta = Arquivos.takeFirst();
    if (!resposta) return false;
    caminho = *resposta;
    return true;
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

private:
  void Caixa(const QString& registro) {
    Registro << registro;
    const QCursor* cursor = QGuiApplication::overrideCursor();
    EsperaNasCaixas << (cursor != nullptr && cursor->shape() == Qt::WaitCursor);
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

}  // namespace

class TestFrmVantrel : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void controlsCarryTheirNamesAndTexts_data();
  void controlsCarryTheirNamesAndTexts();
  void windowHasItsCaptionFixedSizeAndBanner();
  void showingTheWindowReportsItsCaption();

  void cancellingTheFileDialogChangesNothing_data();
  void cancellingTheFileDialogChangesNothing();
  void theOneFileDialogStartsAtThePathChosenLast();

  void choosingTheHeadquartersShowsTheCompany_data();
  void choosingTheHeadquartersShowsTheCompany();
  void anUnreadableHeadquartersIsShownAndKeepsTheCompany_data();
  void anUnreadableHeadquartersIsShownAndKeepsTheCompany();

  void addingABranchChecksForDuplicates_data();
  void addingABranchChecksForDuplicates();
  void clearEmptiesTheFields();

  void unifyWithoutHeadquartersAsksForIt_data();
  void unifyWithoutHeadquartersAsksForIt();
  void unifyWithoutBranchesStopsOnNo();

  void unifyWritesWhatTheCoreWritesForTheTickedFiles_data();
  void unifyWritesWhatTheCoreWritesForTheTickedFiles();
  void aFailedUnifyIsShownAndChangesNothing_data();
  void aFailedUnifyIsShownAndChangesNothing();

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

  std::unique_ptr<QTemporaryDir> pasta_;
  std::unique_ptr<TDialogosRoteiro> dialogos_;
  std::unique_ptr<TFrmVantrelSPED> janela_;
};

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
  QTest::newRow("headquarters") << "BtnMatriz" << true;
  QTest::newRow("branch") << "BtnFilial" << true;
  QTest::newRow("unify") << "BitBtn1" << true;
  QTest::newRow("unify, headquarters empty and no branch") << "BitBtn1" << false;
}

void TestFrmVantrel::cancellingTheFileDialogChangesNothing() {
  QFETCH(QString, botao);
  QFETCH(bool, preenchida);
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

  QCOMPARE(dialogos_->Registro, antes << QStringLiteral("Abrir"));
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), empresa);
  QCOMPARE(Filiais(), filiais);
  QCOMPARE(FiliaisMarcadas(), filiais);
}

void TestFrmVantrel::theOneFileDialogStartsAtThePathChosenLast() {
  const QString matriz = CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz);
  const QString filial = Caminho(QStringLiteral("filial.txt"));
  EscolheMatriz(matriz);
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BtnFilial"));
  IncluiFilial(filial);
  Clica(QStringLiteral("BtnLimpar"));
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BtnMatriz"));

  QCOMPARE(dialogos_->Inicios, (QStringList{QString(), matriz, matriz, filial, filial}));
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
  QTest::addColumn<QString>("nome");
  // An empty name: the file does not exist.
  QTest::addColumn<QByteArray>("conteudo");
  // %1 stands for the path of the file.
  QTest::addColumn<QString>("erro");
  const QString invalido = QStringLiteral("Arquivo Inválido.\n\n%1:1");
  QTest::newRow("eight items") << "oito.txt" << QByteArray("|0000|006|0|||01012025|31012025|\r\n|9999|2|\r\n")
                               << invalido;
  QTest::newRow("first line of another record") << "outro.txt" << QByteArray("|0001|0|\r\n|9999|2|\r\n")
                                                << invalido;
  QTest::newRow("empty file") << "vazio.txt" << QByteArray("") << invalido;
  QTest::newRow("line without pipes") << "texto.txt" << QByteArray("PADARIA SAO JOAO\r\n") << invalido;
  QTest::newRow("missing file") << QString() << QByteArray() << QStringLiteral("File not found\n\n%1");
}

void TestFrmVantrel::anUnreadableHeadquartersIsShownAndKeepsTheCompany() {
  QFETCH(QString, nome);
  QFETCH(QByteArray, conteudo);
  QFETCH(QString, erro);
  EscolheMatriz(CriaArquivo(QStringLiteral("boa.txt"), CabecalhoMatriz));
  const QString arquivo = nome.isEmpty() ? Caminho(QStringLiteral("nao-existe.txt")) : CriaArquivo(nome, conteudo);

  EscolheMatriz(arquivo);

  QCOMPARE(dialogos_->Registro,
           (QStringList{QStringLiteral("Abrir"), QStringLiteral("Abrir"), QStringLiteral("Erro: ") + erro.arg(arquivo)}));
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

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Informa: ") + MsgInformeMatriz}));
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

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Confirma: ") + MsgSemFiliais}));
  QCOMPARE(dialogos_->EsperaNasCaixas, QList<bool>{false});
  QCOMPARE(QApplication::focusWidget(), Botao(QStringLiteral("BtnFilial")));
  QVERIFY(!QFile::exists(saida));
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

  QStringList esperado{QStringLiteral("Abrir")};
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
  QTest::addColumn<QString>("saida");
  QTest::addColumn<QByteArray>("saidaAnterior");
  // %1 stands for the scratch folder.
  QTest::addColumn<QString>("erro");
  const QStringList ruim{QStringLiteral("filial1.txt"), QStringLiteral("filial_sem_municipio.txt")};
  QTest::newRow("bad line in a branch") << QString() << ruim << "saida.txt" << QByteArray()
                                        << "'' is not a valid integer value\n\n%1/filial_sem_municipio.txt:3";
  QTest::newRow("existing output kept") << QString() << ruim << "saida.txt" << QByteArray("anterior\r\n")
                                        << "'' is not a valid integer value\n\n%1/filial_sem_municipio.txt:3";
  QTest::newRow("headquarters path taken with its blanks")
      << " " << QStringList{QStringLiteral("filial1.txt")} << "saida.txt" << QByteArray()
      << "File not found\n\n %1/matriz.txt";
  QTest::newRow("output is an input") << QString() << QStringList{QStringLiteral("filial1.txt")} << "filial1.txt"
                                      << QByteArray()
                                      << QStringLiteral("O arquivo de saída não pode ser um dos arquivos de entrada."
                                                        "\n\n%1/filial1.txt");
  // The core's own checks reach the window unchanged: names that the window's lists
  // tell apart may still be one file.
  QTest::newRow("headquarters again as a branch, spelt another way")
      << QString() << QStringList{QStringLiteral("./matriz.txt")} << "saida.txt" << QByteArray()
      << QStringLiteral("O arquivo da filial é o mesmo arquivo da matriz (\"%1/matriz.txt\").\n\n%1/./matriz.txt");
  QTest::newRow("branch twice, spelt another way")
      << QString() << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("./filial1.txt")} << "saida.txt"
      << QByteArray("anterior\r\n")
      << QStringLiteral("O arquivo da filial é o mesmo arquivo de outra filial (\"%1/filial1.txt\").\n\n%1/./filial1.txt");
  QTest::newRow("output is a folder") << QString() << QStringList{QStringLiteral("filial1.txt")} << "." << QByteArray()
                                      << QStringLiteral("O arquivo de saída não é um arquivo comum: é uma pasta.\n\n%1/.");
  QTest::newRow("output folder missing")
      << QString() << QStringList{QStringLiteral("filial1.txt")} << "nao_existe/saida.txt" << QByteArray()
      << QStringLiteral("A pasta do arquivo de saída não existe.\n\n%1/nao_existe");
}

void TestFrmVantrel::aFailedUnifyIsShownAndChangesNothing() {
  QFETCH(QString, antesDaMatriz);
  QFETCH(QStringList, filiais);
  QFETCH(QString, saida);
  QFETCH(QByteArray, saidaAnterior);
  QFETCH(QString, erro);
  CopiaArquivosDeExecucao();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  EdtMatriz()->setCursorPosition(0);
  QTest::keyClicks(EdtMatriz(), antesDaMatriz);
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  if (!saidaAnterior.isEmpty()) CriaArquivo(saida, saidaAnterior);
  const bool saidaExistia = QFile::exists(Caminho(saida));
  const QByteArray conteudoAnterior = LeArquivo(Caminho(saida));
  const QString matriz = EdtMatriz()->text();
  const QStringList marcadas = FiliaisMarcadas();
  dialogos_->Registro.clear();

  dialogos_->Arquivos << Caminho(saida);
  Clica(QStringLiteral("BitBtn1"));

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Erro: ") + erro.arg(pasta_->path())}));
  // The cursor is back to normal before the error is shown.
  QCOMPARE(dialogos_->EsperaNasCaixas, QList<bool>{false});
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  QCOMPARE(QFile::exists(Caminho(saida)), saidaExistia);
  QCOMPARE(LeArquivo(Caminho(saida)), conteudoAnterior);
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
  QCOMPARE(Filiais(), Caminhos(filiais));
  QCOMPARE(FiliaisMarcadas(), marcadas);
}

QTEST_MAIN(TestFrmVantrel)
#include "test_uFrmVantrel.moc"

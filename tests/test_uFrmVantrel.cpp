// The main window, driven as the user drives it: clicks on its buttons, with the file
// dialogs and the message boxes answered from a script. Every test starts with a new
// window and a scratch folder. The last tests show Qt's own save dialog, answered as
// a user answers it.

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QAbstractFileIconProvider>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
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

// Each expected box text is compared whole against what the window logs, so any change to the
// window's wording has to be repeated here or the tests that use it fail.
const QString MsgNaMatriz = QStringLiteral("Arquivo SPED já incluído na matriz.");
const QString MsgNasFiliais = QStringLiteral("Arquivo SPED já incluído nas filiais.");
const QString MsgInformeMatriz = QStringLiteral("Informe o arquivo SPED da matriz.");
const QString MsgSemFiliais = QStringLiteral("Não foi informado nenhum arquivo SPED de filiais. Deseja continuar?");
const QString MsgConcluida = QStringLiteral("Unificação Concluida.");
// The box shown when the chosen output names a file already in the window's lists. Its text is
// followed by a blank line and the chosen path, as noChosenFileIsTakenAsOutput expects.
const QString MsgSaidaListada =
    QStringLiteral("O arquivo consolidado não pode ser gravado sobre o arquivo da matriz nem sobre um arquivo das "
                   "filiais, marcado ou não. Escolha outro nome para o arquivo consolidado.");

// The dialogs, answered from a script. Each dialog and box shown is written down in
// order: "Abrir", "Salvar", "Informa: <text>", "Confirma: <text>" or "Erro: <text>".
class TDialogosRoteiro final : public IDialogos {
public:
  // Answers of the file dialogs, open and save, in order: a path, or nothing for Cancel.
  // Several files chosen at once in the open dialog are one answer, a path a line.
  QList<std::optional<QString>> Arquivos;
  // Answers of the confirmation box in order: true for Yes.
  QList<bool> Respostas;

  // The ordered log of every dialog and box, compared whole by most tests. An extra or missing
  // entry therefore fails the test. A test that forgets to queue an answer also shows up here, as
  // a marker entry, instead of blocking on an empty script.
  QStringList Registro;
  // Where each open dialog started, and the folder where each save dialog started.
  QStringList Inicios;
  // The folder argument each save dialog received. Inicios, by contrast, holds the caminho value
  // as the open dialog received it, before the scripted answer replaces it.
  QStringList PastasSalvar;
  // Whether the wait cursor was on while each message box was shown.
  QList<bool> EsperaNasCaixas;
  // Called as each message box is shown, when set.
  std::function<void()> AoMostrarCaixa;

  // Logs the dialog and its starting path before answering. On Cancel, caminho keeps the value it
  // came in with, because Responde writes to it only when there is an answer.
  bool AbreArquivo(QWidget*, QString& caminho) override {
    Registro << QStringLiteral("Abrir");
    Inicios << caminho;
    return Responde(caminho);
  }
  // One scripted answer is split at newlines into the chosen files. For example, "a\nb" gives
  // escolhidos {a, b} and caminho a. On Cancel or an empty script, both outputs stay untouched and
  // false is returned.
  bool AbreArquivos(QWidget*, QString& caminho, QStringList& escolhidos) override {
    Registro << QStringLiteral("Abrir");
    Inicios << caminho;
    QString resposta;
    if (!Responde(resposta)) return false;
    escolhidos = resposta.split(QLatin1Char('\n'));
    caminho = escolhidos.constFirst();
    return true;
  }
  // The folder is recorded as passed, with whatever separators the window uses. The tests compare
  // it with native separators.
  bool SalvaArquivo(QWidget*, const QString& pasta, QString& caminho) override {
    Registro << QStringLiteral("Salvar");
    PastasSalvar << pasta;
    return Responde(caminho);
  }
  void Informa(QWidget*, const QString& texto) override { Caixa(QStringLiteral("Informa: ") + texto); }
  // The box is logged and the cursor sampled before the answer is taken, so a box answered No
  // still appears in Registro. An empty Respostas answers No and adds a marker entry, which makes
  // the log comparison fail.
  bool Confirma(QWidget*, const QString& texto) override {
    Caixa(QStringLiteral("Confirma: ") + texto);
    if (Respostas.isEmpty()) {
      Registro << QStringLiteral("(confirmation without an answer)");
      return false;
    }
    return Respostas.takeFirst();
  }
  // Errors are logged with the "Erro: " prefix. CaixaDeErro builds the same prefix when it
  // composes the expected text.
  void MostraErro(QWidget*, const QString& texto) override { Caixa(QStringLiteral("Erro: ") + texto); }
  void Relata(QWidget*, const QString& texto) override { Caixa(QStringLiteral("Relata: ") + texto); }
  // The summaries shown, kept whole; not in Registro, which lists the boxes.
  std::vector<TResumo> Resumos;
  // Summaries bypass Caixa. They add nothing to Registro or EsperaNasCaixas, so a test counting
  // boxes is not affected by the summary that follows a success.
  void MostraResumo(QWidget*, const TResumo& resumo) override { Resumos.push_back(resumo); }

private:
  // Takes the next scripted answer in order. An exhausted script and a nullopt both mean Cancel:
  // the method returns false and leaves caminho untouched. Otherwise caminho becomes the answer.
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
  // The shared path of every message box. It logs the entry, records whether the topmost override
  // cursor is the wait cursor (false when there is none), and then calls the hook. The hook lets a
  // test read the window at the moment a box would be open.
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
// The text EdtEmpresa should show after a file starting with CabecalhoMatriz is read. It only
// matches if the window decodes that header from Windows-1252.
const QString EmpresaMatriz = QStringLiteral("PADARIA SÃO JOÃO LTDA");

// A file that cannot be opened reads as an empty array. Comparing an absent output with an empty
// expected content therefore passes.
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
  // A 5 ms timer polls for modal dialogs. A modal dialog runs its own event loop, and the timer
  // keeps firing inside it, so steps can act on a dialog while the code that opened it is blocked.
  TUsuario() {
    connect(&relogio_, &QTimer::timeout, this, &TUsuario::Olha);
    relogio_.start(5);
  }
  // Steps run in the order they were added, each at most once.
  void Passo(const char* classe, TAcao acao) { passos_.append({classe, std::move(acao)}); }
  // After the call under test, 0 means every step found its dialog and acted on it.
  int Restantes() const { return static_cast<int>(passos_.size()); }

private:
  // Acts only when the active modal widget is visible and inherits the first step's class;
  // otherwise it waits for a later tick.
  void Olha() {
    QWidget* modal = QApplication::activeModalWidget();
    if (passos_.isEmpty() || modal == nullptr || !modal->isVisible() || !modal->inherits(passos_.first().classe)) {
      return;
    }
    // The step is removed before its action runs. If the action opens another modal dialog with a
    // nested event loop, later ticks then look for the next step instead of repeating this one.
    const TAcao acao = passos_.takeFirst().acao;
    acao(modal);
  }

  // classe is matched with QObject::inherits, so a subclass of the named class satisfies the step.
  struct TPasso {
    const char* classe;
    TAcao acao;
  };
  QList<TPasso> passos_;
  QTimer relogio_;
};

}  // namespace

// Each test slot runs between init and cleanup, so every test gets a fresh window, a fresh dialog
// script and an empty scratch folder.
class TestFrmVantrel : public QObject {
  Q_OBJECT

private slots:
  // initTestCase runs once for the whole run. init and cleanup run around every test slot.
  void initTestCase();
  void init();
  void cleanup();

  void controlsCarryTheirNamesAndTexts_data();
  void controlsCarryTheirNamesAndTexts();
  void windowHasItsCaptionOpeningSizeAndBanner();
  void theWindowGrowsAndTheListWithIt();
  void theWindowRendersAtItsOpeningSize();
  void showingTheWindowReportsItsCaption();

  void cancellingTheFileDialogChangesNothing_data();
  void cancellingTheFileDialogChangesNothing();
  void theOpenDialogStartsAtThePathChosenLast();
  void theSaveDialogStartsBesideTheHeadquartersThenWhereTheLastOutputWent_data();
  void theSaveDialogStartsBesideTheHeadquartersThenWhereTheLastOutputWent();

  void choosingTheHeadquartersShowsTheCompany_data();
  void choosingTheHeadquartersShowsTheCompany();
  void anUnreadableHeadquartersIsShownAndKeepsTheCompany_data();
  void anUnreadableHeadquartersIsShownAndKeepsTheCompany();
  void aTypedHeadquartersIsTheOneTheRunReads();

  void addingABranchChecksIt_data();
  void addingABranchChecksIt();
  void severalBranchesAtOnceAreEachChecked_data();
  void severalBranchesAtOnceAreEachChecked();
  void onlyLocalFilesAreTakenFromADrag_data();
  void onlyLocalFilesAreTakenFromADrag();
  void aBranchShowsItsPathAsPlainTextElidedInTheMiddle();
  void removingTakesTheSelectedBranchesAway_data();
  void removingTakesTheSelectedBranchesAway();
  void clearEmptiesTheFields();

  void theKeyboardClicksTheButtons_data();
  void theKeyboardClicksTheButtons();

  void unifyChecksTheWindowBeforeAskingForTheOutput_data();
  void unifyChecksTheWindowBeforeAskingForTheOutput();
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
  void theSummaryFollowsTheSuccessAndSavesItsCsv();

  void aBoxShowsItsTextAsPlainTextWrappedInside_data();
  void aBoxShowsItsTextAsPlainTextWrappedInside();
  void theReportScrollsAndIsCopied();
  void theSaveDialogAsksBeforeReplacing_data();
  void theSaveDialogAsksBeforeReplacing();
  void theOpenDialogOfBranchesTakesSeveralFiles();

private:
  // Controls are found by objectName on each call. A control renamed in the window makes these
  // return null.
  QLineEdit* EdtMatriz() const { return janela_->findChild<QLineEdit*>(QStringLiteral("EdtMatriz")); }
  QLineEdit* EdtEmpresa() const { return janela_->findChild<QLineEdit*>(QStringLiteral("EdtEmpresa")); }
  QListWidget* CheckFiliais() const { return janela_->findChild<QListWidget*>(QStringLiteral("CheckFiliais")); }
  // Only QPushButton children are found, so a button of another class with the expected name is
  // not returned.
  QPushButton* Botao(const QString& nome) const { return janela_->findChild<QPushButton*>(nome); }

  // Fails the test with the button's name when no push button has that name, then sends a real
  // left click at the button's centre.
  void Clica(const QString& botao) {
    QPushButton* b = Botao(botao);
    QVERIFY2(b != nullptr, qPrintable(botao));
    QTest::mouseClick(b, Qt::LeftButton);
  }
  // Waits until the window is active. Tests that rely on focus, key delivery or laid-out geometry
  // call this first; the others drive the window while it is still hidden.
  void MostraJanela() {
    janela_->show();
    QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
  }
  // Every path is inside the current test's QTemporaryDir, so files never outlive the test.
  QString Caminho(const QString& nome) const { return pasta_->filePath(nome); }
  QStringList Caminhos(const QStringList& nomes) const {
    QStringList caminhos;
    for (const QString& nome : nomes) caminhos << Caminho(nome);
    return caminhos;
  }
  // Copies the run fixtures into the scratch folder, so that no run can touch the originals.
  void CopiaArquivosDeExecucao() const {
    // QFile::copy refuses to overwrite an existing target, so this is called at most once per
    // test, before any fixture name is created by hand.
    for (const QString& nome : ArquivosDeExecucao) {
      QVERIFY(QFile::copy(QStringLiteral(VANTREL_FIXTURES "/janela/") + nome, Caminho(nome)));
    }
  }
  // Stops the whole run with qFatal when the file cannot be written in full. It returns the path
  // as QFile reports it, and the tests then compare that path with the fields and the list.
  QString CriaArquivo(const QString& nome, const QByteArray& conteudo) const {
    QFile arquivo(Caminho(nome));
    if (!arquivo.open(QIODevice::WriteOnly) || arquivo.write(conteudo) != conteudo.size()) {
      qFatal("cannot write %s", qPrintable(arquivo.fileName()));
    }
    return arquivo.fileName();
  }
  // Picks the headquarters file and the branch files through the dialog, as the user does.
  void EscolheMatriz(const QString& caminho) {
    // The answer is queued before the click, because the click opens the dialog synchronously and
    // consumes the next answer at once.
    dialogos_->Arquivos << caminho;
    Clica(QStringLiteral("BtnMatriz"));
  }
  void IncluiFilial(const QString& caminho) {
    // caminho may hold several paths joined by newlines. TDialogosRoteiro::AbreArquivos splits
    // them, which is how several branches are chosen at once.
    dialogos_->Arquivos << caminho;
    Clica(QStringLiteral("BtnFilial"));
  }
  // Item texts in list order, ticked or not. FiliaisMarcadas keeps only the ticked ones.
  QStringList Filiais() const {
    QStringList itens;
    for (int i = 0; i < CheckFiliais()->count(); ++i) itens << CheckFiliais()->item(i)->text();
    return itens;
  }
  // A text of a table with "%1" standing for the scratch folder.
  QString NaPasta(const QString& texto) const {
    // Only texts containing "%1" are formatted, so empty texts and plain names pass unchanged. For
    // example, "%1/m.txt" becomes the scratch folder followed by "/m.txt".
    return texto.contains(QStringLiteral("%1")) ? texto.arg(pasta_->path()) : texto;
  }
  // Local file URLs, which is how a file manager fills the mime data of a drag.
  static QList<QUrl> Urls(const QStringList& caminhos) {
    QList<QUrl> urls;
    for (const QString& caminho : caminhos) urls << QUrl::fromLocalFile(caminho);
    return urls;
  }
  // Drags what dados holds from the file manager onto a control and drops it there, as
  // the user does; answers whether the control took it. What the drop does is done when
  // this returns.
  static bool Solta(QWidget* alvo, const QMimeData& dados) {
    // The events are sent synchronously at the control's centre. The drag is offered as copy or
    // move, and the result counts as taken only when the control accepts it with CopyAction.
    const QPoint ponto = alvo->rect().center();
    QDragEnterEvent entrada(ponto, Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &entrada);
    // A refused enter ends the drag here, because a real drag would never deliver the drop to that
    // control.
    if (!entrada.isAccepted()) return false;
    QDropEvent soltura(QPointF(ponto), Qt::CopyAction | Qt::MoveAction, &dados, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(alvo, &soltura);
    // Runs anything the drop handler queued, so the list and fields already show the result when
    // this returns.
    QCoreApplication::processEvents();
    return soltura.isAccepted() && soltura.dropAction() == Qt::CopyAction;
  }
  // Wraps the paths as local file URLs, with no text part, and drops them.
  static bool SoltaArquivos(QWidget* alvo, const QStringList& caminhos) {
    QMimeData dados;
    dados.setUrls(Urls(caminhos));
    return Solta(alvo, dados);
  }
  // Gives the headquarters path as the user does: through the dialog, typed and then
  // Enter, typed and the field left, pasted and the field left, or dropped on the field.
  void InformaMatriz(const QString& forma, const QString& caminho) {
    // The dialog and drop forms return early. Every other form ends with a key that leaves or
    // confirms the field.
    if (forma == QStringLiteral("dialogo")) {
      EscolheMatriz(caminho);
      return;
    }
    if (forma == QStringLiteral("arrastado")) {
      QVERIFY(SoltaArquivos(EdtMatriz(), {caminho}));
      return;
    }
    // Focus and select-all make the typed or pasted text replace the current path instead of being
    // added to it.
    EdtMatriz()->setFocus();
    QVERIFY(EdtMatriz()->hasFocus());
    EdtMatriz()->selectAll();
    // "colado" pastes through the real clipboard with the platform's paste shortcut. Any other
    // form types the path key by key.
    if (forma == QStringLiteral("colado")) {
      QGuiApplication::clipboard()->setText(caminho);
      QTest::keySequence(EdtMatriz(), QKeySequence::Paste);
    } else {
      QTest::keyClicks(EdtMatriz(), caminho);
    }
    // Checks the field before the final key, so a failure here points at the input step and not at
    // the reading.
    QCOMPARE(EdtMatriz()->text(), caminho);
    // Return for the "Enter" form, Tab for all others. Tab moves focus away, which is how "saida
    // do campo" and "colado" leave the field.
    QTest::keyClick(EdtMatriz(), forma == QStringLiteral("Enter") ? Qt::Key_Return : Qt::Key_Tab);
  }
  // Only items whose state is Checked count, so a partially checked item would be left out.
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
    // A fixed marker is returned when either progress control is missing, so the comparison fails
    // with a readable text.
    const auto* etapa = janela_->findChild<QLabel*>(QStringLiteral("LblEtapa"));
    const auto* barra = janela_->findChild<QProgressBar*>(QStringLiteral("BarraProgresso"));
    if (etapa == nullptr || barra == nullptr) return QStringLiteral("(no progress controls)");
    // "sem progresso" is used only when both the label and the bar are hidden. If either shows,
    // both texts are joined with a space.
    const QString progresso = etapa->isHidden() && barra->isHidden()
                                  ? QStringLiteral("sem progresso")
                                  : etapa->text() + QLatin1Char(' ') + barra->text();
    QStringList habilitados;
    // Controls are listed in ControlesDaExecucao order. While a run is in progress the list after
    // "habilitados: " is empty, which is what the expected moments use.
    for (const QString& nome : ControlesDaExecucao) {
      if (janela_->findChild<QWidget*>(nome)->isEnabled()) habilitados << nome;
    }
    return progresso + QStringLiteral(" | habilitados: ") + habilitados.join(QLatin1Char(' '));
  }
  // The controls a run disables. After a run the expected moment lists all six, in this order,
  // joined by spaces.
  static inline const QStringList ControlesDaExecucao{
      QStringLiteral("EdtMatriz"), QStringLiteral("BtnMatriz"), QStringLiteral("BtnFilial"),
      QStringLiteral("CheckFiliais"), QStringLiteral("BtnLimpar"), QStringLiteral("BitBtn1")};

  // The error box of a message: the message, its explanation when the shared table has
  // one (explicada says it must), then the file and line.
  static QString CaixaDeErro(const QString& mensagem, const QString& arquivo, int linha, bool explicada,
                             const QString& comoEsta = QString()) {
    // The explanation comes from the same shared table the program uses. comoEsta is added as one
    // more sentence of it.
    QString explicacao = QString::fromStdString(Explicacao(mensagem.toStdString(), arquivo.toStdString()));
    if (!comoEsta.isEmpty())
      explicacao += QStringLiteral(" Na linha, o campo está escrito assim: \"%1\".").arg(comoEsta);
    // When the table's answer disagrees with explicada, a marker is returned that no box text can
    // equal. The test then fails with the warning showing the explanation found.
    if (explicacao.isEmpty() == explicada) {
      qWarning("explanation of \"%s\": \"%s\"", qPrintable(mensagem), qPrintable(explicacao));
      return QStringLiteral("(the explanation table does not match)");
    }
    // For example, mensagem "File not found", arquivo "/tmp/x/a.txt", linha 0 and explicada true
    // give "Erro: File not found", a blank line, the explanation, a blank line and "/tmp/x/a.txt".
    // With linha 3 the last paragraph is "/tmp/x/a.txt:3".
    QString texto = QStringLiteral("Erro: ") + mensagem;
    if (explicada) texto += QStringLiteral("\n\n") + explicacao;
    texto += QStringLiteral("\n\n") + arquivo;
    if (linha != 0) texto += QLatin1Char(':') + QString::number(linha);
    return texto;
  }

  // The window is built from *dialogos_ and keeps using it. cleanup therefore resets the window
  // first, then the script, then the folder.
  std::unique_ptr<QTemporaryDir> pasta_;
  std::unique_ptr<TDialogosRoteiro> dialogos_;
  std::unique_ptr<TFrmVantrelSPED> janela_;
};

// Qt's own texts in Portuguese, as the program has them.
void TestFrmVantrel::initTestCase() { QVERIFY2(InstalaTraducaoQt(), "run scripts/setup: qt6-translations-l10n"); }

// The window is created hidden. Tests that need it on screen call MostraJanela.
void TestFrmVantrel::init() {
  pasta_ = std::make_unique<QTemporaryDir>();
  QVERIFY(pasta_->isValid());
  dialogos_ = std::make_unique<TDialogosRoteiro>();
  janela_ = std::make_unique<TFrmVantrelSPED>(*dialogos_);
}

// Besides tearing down, this checks that no override cursor is left set. A run that leaves the
// wait cursor on fails the test that started it.
void TestFrmVantrel::cleanup() {
  janela_.reset();
  dialogos_.reset();
  pasta_.reset();
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// ---------------------------------------------------------------------------
// Layout

void TestFrmVantrel::controlsCarryTheirNamesAndTexts_data() {
  // Each row gives objectName, expected class and expected text. An empty text checks that a field
  // starts empty; controls without a text property skip that check.
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QString>("classe");
  QTest::addColumn<QString>("texto");
  // The row name is the objectName, so a failure message names the control.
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

// A group box is checked by its title, anything else by its text property when that property
// exists. QListWidget and a plain QWidget have none, so only their name and class are checked.
void TestFrmVantrel::controlsCarryTheirNamesAndTexts() {
  QFETCH(QString, nome);
  QFETCH(QString, classe);
  QFETCH(QString, texto);
  const QWidget* controle = janela_->findChild<QWidget*>(nome);
  QVERIFY(controle != nullptr);
  QVERIFY(controle->inherits(qPrintable(classe)));
  const char* propriedade = controle->inherits("QGroupBox") ? "title" : "text";
  if (controle->property(propriedade).isValid()) QCOMPARE(controle->property(propriedade).toString(), texto);
  // Every push button except the "..." pickers must carry an icon.
  if (const auto* botao = qobject_cast<const QPushButton*>(controle); botao && texto != QStringLiteral("...")) {
    QVERIFY2(!botao->icon().isNull(), "a button with a picture");
  }
}

void TestFrmVantrel::windowHasItsCaptionOpeningSizeAndBanner() {
  // The caption ends with the version VersaoSistema reports, so it follows the build's version
  // without edits here.
  QCOMPARE(janela_->windowTitle(),
           QStringLiteral("Orvalis / Vantrel SPED PIS/COFINS - ") + QString::fromStdString(VersaoSistema()));
  // The opening size equals the minimum size: the window can grow but not shrink below where it
  // opens.
  QCOMPARE(janela_->size(), QSize(788, 438));
  QCOMPARE(janela_->minimumSize(), QSize(788, 438));
  QVERIFY(janela_->maximumWidth() > 788 && janela_->maximumHeight() > 438);
  QVERIFY(janela_->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(janela_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(EdtEmpresa()->isReadOnly());
  QVERIFY(!EdtMatriz()->isReadOnly());

  // The logo label must hold a picture and sit inside Panel1.
  const auto* logo = janela_->findChild<QLabel*>(QStringLiteral("Image1"));
  QVERIFY(logo != nullptr);
  QVERIFY(!logo->pixmap().isNull());
  QCOMPARE(logo->parentWidget()->objectName(), QStringLiteral("Panel1"));
}

// The window grows as the user pulls its border: the groups take the width gained, the
// branch list the width and the height; the steps keep their width beside them, and
// every control stays inside the window.
void TestFrmVantrel::theWindowGrowsAndTheListWithIt() {
  // Sizes are measured after showing, because a hidden window's layout is not yet applied.
  MostraJanela();
  const QSize lista = CheckFiliais()->size();
  const int matriz = EdtMatriz()->width();
  const auto* passo = janela_->findChild<QLabel*>(QStringLiteral("Label5"));
  const int larguraPasso = passo->width();

  // Growing from 788x438 to 1100x700 adds 312 in width and 262 in height. The list takes both, the
  // headquarters field only the width, and the step label neither.
  janela_->resize(1100, 700);
  QCoreApplication::processEvents();

  QCOMPARE(janela_->size(), QSize(1100, 700));
  QCOMPARE(CheckFiliais()->size(), lista + QSize(312, 262));
  QCOMPARE(EdtMatriz()->width(), matriz + 312);
  QCOMPARE(passo->width(), larguraPasso);
  // Every visible descendant that is not its own window is mapped to window coordinates and must
  // lie inside the window's rectangle. The failure message names the control.
  for (const QWidget* controle : janela_->findChildren<QWidget*>()) {
    if (!controle->isVisible() || controle->isWindow()) continue;
    const QRect lugar(controle->mapTo(janela_.get(), QPoint(0, 0)), controle->size());
    QVERIFY2(janela_->rect().contains(lugar), qPrintable(controle->objectName()));
  }
}

// The picture of the window in the README is this test's, saved where VANTREL_CAPTURA
// names (scripts/captura): the examples chosen, shown under a user's folder.
void TestFrmVantrel::theWindowRendersAtItsOpeningSize() {
  // The example inputs are copied, not the test fixtures, so the picture shows the example
  // company.
  for (const QString& nome : {QStringLiteral("matriz.txt"), QStringLiteral("filial1.txt"),
                              QStringLiteral("filial2.txt")}) {
    QVERIFY(QFile::copy(QStringLiteral(VANTREL_EXAMPLES "/") + nome, Caminho(nome)));
  }
  MostraJanela();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  // Both branches are chosen in one dialog answer, with their paths joined by a newline.
  IncluiFilial(Caminho(QStringLiteral("filial1.txt")) + QLatin1Char('\n') + Caminho(QStringLiteral("filial2.txt")));
  QCOMPARE(Filiais().size(), 2);
  QCOMPARE(EdtEmpresa()->text(), QStringLiteral("COMÉRCIO VANTREL DE ALIMENTOS LTDA"));
  const QString pasta = QStringLiteral("/home/usuario/Documentos/SPED/2025-01/");
  // The displayed paths are replaced directly on the widgets after loading, so the picture shows
  // longer folder names that do not have to exist.
  EdtMatriz()->setText(pasta + QStringLiteral("matriz.txt"));
  CheckFiliais()->item(0)->setText(pasta + QStringLiteral("filiais/loja-campinas/sped-pis-cofins-loja-campinas.txt"));
  CheckFiliais()->item(1)->setText(pasta + QStringLiteral("filiais/loja-santos/sped-pis-cofins-loja-santos.txt"));
  // The field is scrolled to its start and the focus is put on the unify button, so the picture
  // shows each path from its beginning.
  EdtMatriz()->setCursorPosition(0);
  Botao(QStringLiteral("BitBtn1"))->setFocus();

  // grab draws the window into a pixmap whose size is in device pixels. That is why the expected
  // size is multiplied by the ratio.
  const QPixmap imagem = janela_->grab();

  QCOMPARE(imagem.size(), QSize(788, 438) * imagem.devicePixelRatio());
  QVERIFY(!imagem.toImage().isNull());
  // The file is written only when the variable is set and non-empty. Otherwise the test just
  // checks the rendering.
  if (const QString destino = qEnvironmentVariable("VANTREL_CAPTURA"); !destino.isEmpty()) {
    QVERIFY2(imagem.save(destino, "PNG"), qPrintable(destino));
  }
}

void TestFrmVantrel::showingTheWindowReportsItsCaption() {
  // A local server stands in for the analytics service and answers every request.
  ServidorLoopback servidor;
  servidor.Responde(201, "text/plain", "");  // a stored report: 201, no body
  // A logged branch and the server's base URL must be set before the window is shown, since
  // showing is what triggers the report.
  TSessao::LogaFilial({"12345678000195", "Empresa"});
  UrlBaseDataAnalytics = servidor.Url();

  MostraJanela();
  // Waits for the report in progress before the URL and the session are cleared, because both are
  // process-wide settings the later tests also see.
  detail::AguardaReportesEmAndamento();
  UrlBaseDataAnalytics.clear();
  TSessao::DeslogaFilial();

  const auto recebidas = servidor.Recebidas();
  // Exactly one request must arrive, to "/rotina", whose JSON body names the unit and carries the
  // window's caption as "rotina".
  QCOMPARE(recebidas.size(), std::size_t{1});
  QCOMPARE(QString::fromStdString(recebidas.front().alvo), QStringLiteral("/rotina"));
  const auto corpo = nlohmann::json::parse(recebidas.front().corpo);
  QCOMPARE(QString::fromStdString(corpo["unit"].get<std::string>()), QStringLiteral("uFrmVantrel"));
  QCOMPARE(QString::fromStdString(corpo["rotina"].get<std::string>()), janela_->windowTitle());
}

// ---------------------------------------------------------------------------
// The file dialog

void TestFrmVantrel::cancellingTheFileDialogChangesNothing_data() {
  // Each row names a button and the dialog its click opens.
  QTest::addColumn<QString>("botao");
  QTest::addColumn<QString>("dialogo");
  QTest::newRow("headquarters") << "BtnMatriz" << "Abrir";
  QTest::newRow("branch") << "BtnFilial" << "Abrir";
  QTest::newRow("unify") << "BitBtn1" << "Salvar";
}

// A headquarters and a ticked branch are set up first, so a cancel that changed anything would
// show. For the unify button a ticked branch means no confirmation comes before the save dialog.
void TestFrmVantrel::cancellingTheFileDialogChangesNothing() {
  QFETCH(QString, botao);
  QFETCH(QString, dialogo);
  EscolheMatriz(CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz));
  IncluiFilial(CriaArquivo(QStringLiteral("filial.txt"), CabecalhoMatriz));
  QStringList antes = dialogos_->Registro;
  const QString matriz = EdtMatriz()->text();
  const QString empresa = EdtEmpresa()->text();
  const QStringList filiais = Filiais();

  // nullopt is the scripted Cancel.
  dialogos_->Arquivos << std::nullopt;
  Clica(botao);

  // The log must gain exactly the one dialog name. Note that antes << dialogo appends to antes
  // itself before the comparison.
  QCOMPARE(dialogos_->Registro, antes << dialogo);
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), empresa);
  QCOMPARE(Filiais(), filiais);
  QCOMPARE(FiliaisMarcadas(), filiais);
}

// One open dialog for the headquarters and the branches; the output's dialog is another.
void TestFrmVantrel::theOpenDialogStartsAtThePathChosenLast() {
  // Traced: the first open starts empty; the branch dialog, cancelled, starts at matriz; the next
  // branch dialog still starts at matriz, so a cancel does not move the starting path; the save
  // dialog is not counted in Inicios; and after Limpar the headquarters dialog starts at filial,
  // so clearing keeps the last path.
  const QString matriz = CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz);
  const QString filial = CriaArquivo(QStringLiteral("filial.txt"), CabecalhoMatriz);
  EscolheMatriz(matriz);
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BtnFilial"));
  IncluiFilial(filial);
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));
  Clica(QStringLiteral("BtnLimpar"));
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BtnMatriz"));

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Abrir"), QStringLiteral("Abrir"),
                                             QStringLiteral("Salvar"), QStringLiteral("Abrir")}));
  // Four opens give four starts. The save dialog's folder goes to PastasSalvar instead.
  QCOMPARE(dialogos_->Inicios, (QStringList{QString(), matriz, matriz, filial}));
}

// The save dialog never offers a file to confirm with Enter: it starts in a folder,
// the headquarters file's at first, then the folder where the last consolidated file
// was written. An output cancelled, refused or not written leaves no trace.
void TestFrmVantrel::theSaveDialogStartsBesideTheHeadquartersThenWhereTheLastOutputWent_data() {
  // The first save answer, relative to the scratch folder; empty means Cancel.
  QTest::addColumn<QString>("primeira");
  QTest::addColumn<QStringList>("marcadas");
  // Where the second and the third dialogs start; the headquarters moves between them.
  QTest::addColumn<QString>("segunda");
  QTest::addColumn<QString>("terceira");
  // Only the "written" row reaches a successful run. The three others start the second dialog in
  // entradas, the headquarters' folder, and the third in outra, where the headquarters moved.
  const QString saidas = QStringLiteral("saidas/consolidado.txt");
  const QStringList boa{QStringLiteral("entradas/filial1.txt")};
  QTest::newRow("cancelled") << QString() << boa << "entradas" << "outra";
  // listadas/filial2.txt is listed but not ticked, so the output is refused before any run.
  QTest::newRow("refused: a listed file elsewhere")
      << "listadas/filial2.txt" << boa << "entradas" << "outra";
  // Only the branch without COD_MUN is ticked, so the run fails and nothing counts as written.
  QTest::newRow("the run failed") << saidas << QStringList{QStringLiteral("entradas/filial_sem_municipio.txt")}
                                  << "entradas" << "outra";
  QTest::newRow("written") << saidas << boa << "saidas" << "saidas";
}

void TestFrmVantrel::theSaveDialogStartsBesideTheHeadquartersThenWhereTheLastOutputWent() {
  QFETCH(QString, primeira);
  QFETCH(QStringList, marcadas);
  QFETCH(QString, segunda);
  QFETCH(QString, terceira);
  // The fixtures are copied to the root first, then again into entradas, with extra copies in
  // listadas and outra, so the three folders hold distinct files.
  CopiaArquivosDeExecucao();
  QDir pasta(pasta_->path());
  for (const QString& sub : {QStringLiteral("entradas"), QStringLiteral("saidas"), QStringLiteral("listadas"),
                             QStringLiteral("outra")}) {
    QVERIFY(pasta.mkpath(sub));
  }
  for (const QString& nome : ArquivosDeExecucao) {
    QVERIFY(QFile::copy(Caminho(nome), Caminho(QStringLiteral("entradas/") + nome)));
  }
  QVERIFY(QFile::copy(Caminho(QStringLiteral("filial2.txt")), Caminho(QStringLiteral("listadas/filial2.txt"))));
  QVERIFY(QFile::copy(Caminho(QStringLiteral("matriz.txt")), Caminho(QStringLiteral("outra/matriz.txt"))));
  EscolheMatriz(Caminho(QStringLiteral("entradas/matriz.txt")));
  for (const QString& filial : {QStringLiteral("entradas/filial1.txt"), QStringLiteral("entradas/filial_sem_municipio.txt"),
                                QStringLiteral("listadas/filial2.txt")}) {
    IncluiFilial(Caminho(filial));
  }
  // Ticks exactly the branches named in marcadas and unticks the rest, whatever state adding them
  // left.
  for (int i = 0; i < CheckFiliais()->count(); ++i) {
    const bool marcada = Caminhos(marcadas).contains(CheckFiliais()->item(i)->text());
    CheckFiliais()->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
  }

  // Three unify clicks follow, each consuming one answer: the row's first answer, then two
  // Cancels.
  dialogos_->Arquivos << (primeira.isEmpty() ? std::nullopt : std::optional<QString>(Caminho(primeira)));
  Clica(QStringLiteral("BitBtn1"));
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));
  EscolheMatriz(Caminho(QStringLiteral("outra/matriz.txt")));
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));

  // Compared with native separators, since the window passes the folder in that form.
  QCOMPARE(dialogos_->PastasSalvar, (QStringList{QDir::toNativeSeparators(Caminho(QStringLiteral("entradas"))),
                                                 QDir::toNativeSeparators(Caminho(segunda)),
                                                 QDir::toNativeSeparators(Caminho(terceira))}));
  // The output file exists only in the row whose run wrote it.
  QCOMPARE(QFile::exists(Caminho(QStringLiteral("saidas/consolidado.txt"))), segunda == QStringLiteral("saidas"));
}

// ---------------------------------------------------------------------------
// Headquarters

// The company shows however the path is given: chosen, typed and Enter, typed and the
// field left, pasted, or dropped from the file manager.
void TestFrmVantrel::choosingTheHeadquartersShowsTheCompany_data() {
  // For each way of giving the path the expected company is compared, so a way that skips the
  // reading fails.
  QTest::addColumn<QString>("forma");
  QTest::addColumn<QByteArray>("conteudo");
  QTest::addColumn<QString>("empresa");
  // The header followed by closing records, so the file reads like a whole file and not a lone
  // line.
  const QByteArray inteiro = CabecalhoMatriz + "|0001|0|\r\n|9999|3|\r\n";
  for (const char* forma : {"dialogo", "Enter", "saida do campo", "colado", "arrastado"}) {
    QTest::addRow("whole header, Windows-1252, %s", forma) << forma << inteiro << EmpresaMatriz;
  }
  // The company is the last field, and lines end in LF only.
  QTest::newRow("name is the last item, LF only")
      << "dialogo" << QByteArray("|0000|006|0|||01012025|31012025|ACME|\n|9999|2|\n") << QStringLiteral("ACME");
  // A header with an empty company field must clear the field, which starts as "anterior" in the
  // test.
  QTest::newRow("empty name") << "Enter" << QByteArray("|0000|006|0|||01012025|31012025||12345678000195|\r\n")
                              << QString();
}

// The company field is preset so that a reading that does not happen leaves "anterior" and fails
// the comparison.
void TestFrmVantrel::choosingTheHeadquartersShowsTheCompany() {
  QFETCH(QString, forma);
  QFETCH(QByteArray, conteudo);
  QFETCH(QString, empresa);
  MostraJanela();
  EdtEmpresa()->setText(QStringLiteral("anterior"));
  const QString matriz = CriaArquivo(QStringLiteral("matriz.txt"), conteudo);

  InformaMatriz(forma, matriz);

  // Only the dialog way logs a dialog. The typed, pasted and dropped ways show no box at all.
  QCOMPARE(dialogos_->Registro,
           forma == QStringLiteral("dialogo") ? QStringList{QStringLiteral("Abrir")} : QStringList());
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), empresa);
}

// A file whose company cannot be read is told once, however it was given, and the
// company shown before stays.
void TestFrmVantrel::anUnreadableHeadquartersIsShownAndKeepsTheCompany_data() {
  // How the path is given, as in InformaMatriz.
  QTest::addColumn<QString>("forma");
  // The file given: created with conteudo when "arquivo", or left missing, or a folder.
  QTest::addColumn<QString>("nome");
  // "arquivo" creates the file with conteudo, "ausente" leaves the name missing, "pasta" makes a
  // folder with that name.
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QByteArray>("conteudo");
  QTest::addColumn<QString>("mensagem");
  QTest::addColumn<int>("linha");
  QTest::addColumn<bool>("explicada");
  const QString invalido = QStringLiteral("Arquivo Inválido.");
  const QByteArray oito("|0000|006|0|||01012025|31012025|\r\n|9999|2|\r\n");
  QTest::newRow("eight items") << "dialogo" << "oito.txt" << "arquivo" << oito << invalido << 1 << false;
  QTest::newRow("eight items, typed, field left") << "saida do campo" << "oito.txt" << "arquivo" << oito << invalido
                                                  << 1 << false;
  QTest::newRow("first line of another record") << "dialogo" << "outro.txt" << "arquivo"
                                                << QByteArray("|0001|0|\r\n|9999|2|\r\n") << invalido << 1 << false;
  QTest::newRow("empty file") << "dialogo" << "vazio.txt" << "arquivo" << QByteArray("") << invalido << 1 << false;
  QTest::newRow("line without pipes") << "dialogo" << "texto.txt" << "arquivo" << QByteArray("PADARIA SAO JOAO\r\n")
                                      << invalido << 1 << false;
  QTest::newRow("missing file") << "dialogo" << "nao-existe.txt" << "ausente" << QByteArray() << "File not found" << 0
                                << true;
  QTest::newRow("missing file, typed, Enter") << "Enter" << "nao-existe.txt" << "ausente" << QByteArray()
                                              << "File not found" << 0 << true;
  QTest::newRow("missing file, pasted") << "colado" << "nao-existe.txt" << "ausente" << QByteArray()
                                        << "File not found" << 0 << true;
  // boa.txt exists as a regular file, so a path through it as a folder cannot be found.
  QTest::newRow("a file taken for a folder") << "dialogo" << "boa.txt/matriz.txt" << "ausente" << QByteArray()
                                             << "Path not found" << 0 << true;
  // A folder gives a message of its own, with no explanation and no line.
  QTest::newRow("a folder") << "dialogo" << "matriz.txt" << "pasta" << QByteArray()
                            << QStringLiteral("O arquivo de entrada não é um arquivo comum: é uma pasta.") << 0 << false;
  QTest::newRow("a folder, dropped") << "arrastado" << "matriz.txt" << "pasta" << QByteArray()
                                     << QStringLiteral("O arquivo de entrada não é um arquivo comum: é uma pasta.") << 0
                                     << false;
}

// A good headquarters is chosen first so the company field holds EmpresaMatriz. The bad path must
// leave that company in place.
void TestFrmVantrel::anUnreadableHeadquartersIsShownAndKeepsTheCompany() {
  QFETCH(QString, forma);
  QFETCH(QString, nome);
  QFETCH(QString, tipo);
  QFETCH(QByteArray, conteudo);
  QFETCH(QString, mensagem);
  QFETCH(int, linha);
  QFETCH(bool, explicada);
  MostraJanela();
  EscolheMatriz(CriaArquivo(QStringLiteral("boa.txt"), CabecalhoMatriz));
  if (tipo == QStringLiteral("arquivo")) CriaArquivo(nome, conteudo);
  if (tipo == QStringLiteral("pasta")) QVERIFY(QDir(pasta_->path()).mkpath(nome));
  const QString arquivo = Caminho(nome);
  // The log is cleared after the good choice, so only the bad path's entries are compared.
  dialogos_->Registro.clear();

  InformaMatriz(forma, arquivo);
  // Leaving the field again reads nothing again.
  EdtMatriz()->setFocus();
  QTest::keyClick(EdtMatriz(), Qt::Key_Tab);

  QStringList esperado{CaixaDeErro(mensagem, arquivo, linha, explicada)};
  // With the dialog way the open dialog comes before the error.
  if (forma == QStringLiteral("dialogo")) esperado.prepend(QStringLiteral("Abrir"));
  QCOMPARE(dialogos_->Registro, esperado);
  // The field keeps the bad path as given. Only the company stays from before.
  QCOMPARE(EdtMatriz()->text(), arquivo);
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
}

// A path typed over the one chosen, the field not left, and the run started with Alt+U:
// the window shows the typed file's company and the run reads that file.
void TestFrmVantrel::aTypedHeadquartersIsTheOneTheRunReads() {
  // nova.txt is the fixture headquarters with its company renamed, so the output shows which file
  // the run actually read.
  CopiaArquivosDeExecucao();
  QByteArray conteudo = LeArquivo(Caminho(QStringLiteral("matriz.txt")));
  const QByteArray nome = "PADARIA S\xC3O JO\xC3O LTDA";
  QVERIFY(conteudo.contains(nome));
  conteudo.replace(nome, "PADARIA NOVA LTDA");
  const QString digitada = CriaArquivo(QStringLiteral("nova.txt"), conteudo);
  MostraJanela();
  // A first headquarters whose company is ACME, chosen through the dialog.
  EscolheMatriz(CriaArquivo(QStringLiteral("anterior.txt"), "|0000|006|0|||01012025|31012025|ACME|\r\n"));
  QCOMPARE(EdtEmpresa()->text(), QStringLiteral("ACME"));
  EdtMatriz()->setFocus();
  EdtMatriz()->selectAll();
  QTest::keyClicks(EdtMatriz(), digitada);
  // Typing alone does not read the file: the company still shows ACME while the new path sits in
  // the field.
  QCOMPARE(EdtEmpresa()->text(), QStringLiteral("ACME"));
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  dialogos_->Registro.clear();

  // With no branch listed the run asks to continue, so a Yes is queued along with the output path.
  dialogos_->Respostas << true;
  dialogos_->Arquivos << saida;
  QTest::keyClick(EdtMatriz(), Qt::Key_U, Qt::AltModifier);

  // The confirmation, the save dialog and the success box, in this order, with nothing else in
  // between.
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Confirma: ") + MsgSemFiliais, QStringLiteral("Salvar"),
                                             QStringLiteral("Informa: ") + MsgConcluida}));
  // The run itself reads the typed path and updates the company before or during the run.
  QCOMPARE(EdtEmpresa()->text(), QStringLiteral("PADARIA NOVA LTDA"));
  const QString referencia = Caminho(QStringLiteral("referencia.txt"));
  ::UnificaArquivos(digitada.toStdString(), {digitada.toStdString()}, referencia.toStdString());
  // The reference is made by the core with the typed headquarters as its only input, which is what
  // the window passes when no branch is ticked.
  QVERIFY(LeArquivo(saida).contains("|PADARIA NOVA LTDA|"));
  QCOMPARE(LeArquivo(saida), LeArquivo(referencia));
}

// ---------------------------------------------------------------------------
// Branches

// A branch is checked when it is added: not the headquarters, not listed already, and
// a file that can be read (the run would refuse it anyway, after the output is asked).
void TestFrmVantrel::addingABranchChecksIt_data() {
  // Branches listed before the check, paths with "%1" for the scratch folder.
  QTest::addColumn<QStringList>("anteriores");
  QTest::addColumn<QString>("matriz");
  QTest::addColumn<QString>("escolhido");
  // The information box, or the error's message; both empty when the branch is taken.
  QTest::addColumn<QString>("aviso");
  QTest::addColumn<QString>("erro");
  QTest::addColumn<bool>("explicada");
  // The rows compare paths as text: blanks around the headquarters are trimmed, letter case is not
  // folded, and a branch path keeps its blanks.
  const QStringList f1{QStringLiteral("%1/f1.txt")};
  const QString m = QStringLiteral("%1/m.txt");
  QTest::newRow("new branch") << f1 << m << "%1/f2.txt" << QString() << QString() << false;
  QTest::newRow("first branch, no headquarters yet") << QStringList() << QString() << "%1/f1.txt" << QString()
                                                     << QString() << false;
  // Choosing the headquarters file as a branch is refused with an information box and no
  // explanation.
  QTest::newRow("headquarters again") << QStringList() << m << m << MsgNaMatriz << QString() << false;
  QTest::newRow("headquarters with blanks around") << QStringList() << m << "  %1/m.txt \t" << MsgNaMatriz
                                                   << QString() << false;
  QTest::newRow("headquarters field with blanks around") << QStringList() << " %1/m.txt  " << m << MsgNaMatriz
                                                         << QString() << false;
  // M.TXT exists as a file of its own, and the text comparison is case-sensitive, so it is taken.
  QTest::newRow("headquarters in other letter case") << QStringList() << m << "%1/M.TXT" << QString() << QString()
                                                     << false;
  QTest::newRow("same branch twice") << f1 << m << "%1/f1.txt" << MsgNasFiliais << QString() << false;
  // A path that is both the headquarters and a listed branch gets the headquarters message, which
  // shows the headquarters check runs first.
  QTest::newRow("headquarters checked before branches") << f1 << "%1/f1.txt" << "%1/f1.txt" << MsgNaMatriz
                                                        << QString() << false;
  QTest::newRow("a file that does not exist") << f1 << m << "%1/nao-existe.txt" << QString() << "File not found"
                                              << true;
  // The trailing blank is kept for the file check, so the name does not exist.
  QTest::newRow("a branch with a blank after it: another name") << f1 << m << "%1/f1.txt " << QString()
                                                                << "File not found" << true;
  QTest::newRow("a file taken for a folder") << f1 << m << "%1/f1.txt/f2.txt" << QString() << "Path not found"
                                             << true;
  QTest::newRow("a folder") << f1 << m << "%1/pasta" << QString()
                            << QStringLiteral("O arquivo de entrada não é um arquivo comum: é uma pasta.") << false;
}

// Files named in the rows, including M.TXT, are created before any branch is added.
void TestFrmVantrel::addingABranchChecksIt() {
  QFETCH(QStringList, anteriores);
  QFETCH(QString, matriz);
  QFETCH(QString, escolhido);
  QFETCH(QString, aviso);
  QFETCH(QString, erro);
  QFETCH(bool, explicada);
  for (const char* nome : {"f1.txt", "f2.txt", "m.txt", "M.TXT"}) CriaArquivo(QString::fromLatin1(nome), CabecalhoMatriz);
  QVERIFY(QDir(pasta_->path()).mkpath(QStringLiteral("pasta")));
  for (const QString& filial : anteriores) IncluiFilial(NaPasta(filial));
  QCOMPARE(Filiais().size(), anteriores.size());
  // The headquarters is set as text, not chosen, so no company reading or box enters the log.
  EdtMatriz()->setText(NaPasta(matriz));
  escolhido = NaPasta(escolhido);
  QStringList antes = Filiais();
  dialogos_->Registro.clear();

  IncluiFilial(escolhido);

  // A branch is taken exactly when the log holds the dialog alone. One box, information or error,
  // means it was refused.
  QStringList esperado{QStringLiteral("Abrir")};
  if (!aviso.isEmpty()) esperado << QStringLiteral("Informa: ") + aviso;
  if (!erro.isEmpty()) esperado << CaixaDeErro(erro, escolhido, 0, explicada);
  QCOMPARE(dialogos_->Registro, esperado);
  // A taken branch goes to the end of the list; a refused one leaves the list as it was. Note that
  // antes << escolhido modifies antes only when that branch is taken.
  QCOMPARE(Filiais(), esperado.size() == 1 ? antes << escolhido : antes);
  // Every branch here was added and left ticked, so a taken branch must arrive ticked.
  QCOMPARE(FiliaisMarcadas(), Filiais());
  QCOMPARE(EdtMatriz()->text(), NaPasta(matriz));
}

// Several files chosen at once, or dropped on the list from the file manager, are
// added in order, each checked as one alone; a refusal names its file, and the others
// are added all the same.
void TestFrmVantrel::severalBranchesAtOnceAreEachChecked_data() {
  // Each row is a way of giving several branches at once.
  QTest::addColumn<QString>("forma");
  QTest::newRow("chosen together") << "dialogo";
  QTest::newRow("dropped on the list") << "arrastado";
}

void TestFrmVantrel::severalBranchesAtOnceAreEachChecked() {
  QFETCH(QString, forma);
  const QString matriz = CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz);
  QStringList f;
  for (const char* nome : {"f1.txt", "f2.txt", "f3.txt"}) f << CriaArquivo(QString::fromLatin1(nome), CabecalhoMatriz);
  const QString ausente = Caminho(QStringLiteral("nao-existe.txt"));
  EscolheMatriz(matriz);
  // f0 is listed and unticked before the batch, so the test can see that a duplicate in the batch
  // leaves the existing row as it was.
  IncluiFilial(f[0]);
  CheckFiliais()->item(0)->setCheckState(Qt::Unchecked);
  dialogos_->Registro.clear();
  // The batch mixes new files, the headquarters, a listed branch and a missing file, in an order
  // that shows the files are taken in order.
  const QStringList juntos{f[1], matriz, f[0], ausente, f[2]};

  if (forma == QStringLiteral("dialogo")) {
    IncluiFilial(juntos.join(QLatin1Char('\n')));
  } else {
    // Drops on a list view are delivered to its viewport, so that is the drop target.
    QVERIFY(SoltaArquivos(CheckFiliais()->viewport(), juntos));
  }

  QStringList esperado;
  if (forma == QStringLiteral("dialogo")) esperado << QStringLiteral("Abrir");
  // In a batch each information box adds a blank line and the refused file's path, unlike a single
  // addition, where the box holds the message alone. The missing file gets the usual error box.
  esperado << QStringLiteral("Informa: ") + MsgNaMatriz + QStringLiteral("\n\n") + matriz
           << QStringLiteral("Informa: ") + MsgNasFiliais + QStringLiteral("\n\n") + f[0]
           << CaixaDeErro(QStringLiteral("File not found"), ausente, 0, true);
  QCOMPARE(dialogos_->Registro, esperado);
  // The new files are appended after f0 and ticked, while f0 keeps its unticked state.
  QCOMPARE(Filiais(), (QStringList{f[0], f[1], f[2]}));
  QCOMPARE(FiliaisMarcadas(), (QStringList{f[1], f[2]}));
  QCOMPARE(EdtMatriz()->text(), matriz);
}

// A drag is taken only when it carries local files: any number on the list, exactly one
// on the headquarters field. Anything else is refused and changes nothing.
void TestFrmVantrel::onlyLocalFilesAreTakenFromADrag_data() {
  // "lista" drops on the branch list's viewport, "matriz" on the headquarters field.
  QTest::addColumn<QString>("alvo");
  // Addresses dragged, "%1" the scratch folder; none means a text alone.
  QTest::addColumn<QStringList>("enderecos");
  QTest::addColumn<bool>("aceito");
  // file URLs with the scratch folder substituted. web is not a local file.
  const QString a = QStringLiteral("file://%1/a.txt");
  const QString b = QStringLiteral("file://%1/b.txt");
  const QString web = QStringLiteral("https://exemplo.com.br/sped.txt");
  QTest::newRow("list: one file") << "lista" << QStringList{a} << true;
  QTest::newRow("list: two files") << "lista" << QStringList{a, b} << true;
  // A local file next to a web address is enough for the list, which takes only the local one.
  QTest::newRow("list: a file and a web address") << "lista" << QStringList{web, a} << true;
  QTest::newRow("list: a web address") << "lista" << QStringList{web} << false;
  QTest::newRow("list: a text") << "lista" << QStringList() << false;
  QTest::newRow("headquarters: one file") << "matriz" << QStringList{a} << true;
  QTest::newRow("headquarters: two files") << "matriz" << QStringList{a, b} << false;
  QTest::newRow("headquarters: a web address") << "matriz" << QStringList{web} << false;
}

// Both files exist, so an accepted drop can be read and show its company.
void TestFrmVantrel::onlyLocalFilesAreTakenFromADrag() {
  QFETCH(QString, alvo);
  QFETCH(QStringList, enderecos);
  QFETCH(bool, aceito);
  const QString a = CriaArquivo(QStringLiteral("a.txt"), CabecalhoMatriz);
  const QString b = CriaArquivo(QStringLiteral("b.txt"), CabecalhoMatriz);
  QMimeData dados;
  QList<QUrl> urls;
  for (const QString& endereco : enderecos) urls << QUrl(NaPasta(endereco));
  // With no addresses the mime data carries only the path of a as text, and it must still be
  // refused.
  if (urls.isEmpty()) {
    dados.setText(a);
  } else {
    dados.setUrls(urls);
  }
  QWidget* destino = alvo == QStringLiteral("lista") ? CheckFiliais()->viewport() : static_cast<QWidget*>(EdtMatriz());

  QCOMPARE(Solta(destino, dados), aceito);

  // No row shows a box: a refused drag is silent, and an accepted one here holds only good files.
  QCOMPARE(dialogos_->Registro, QStringList());
  QStringList filiais;
  QString matriz;
  // The expected list is the local URLs in the order dragged. The headquarters field gets a only
  // when it accepted the drop.
  if (aceito && alvo == QStringLiteral("lista")) {
    for (const QUrl& url : urls) {
      if (url.isLocalFile()) filiais << url.toLocalFile();
    }
  }
  if (aceito && alvo == QStringLiteral("matriz")) matriz = a;
  QCOMPARE(Filiais(), filiais);
  QCOMPARE(EdtMatriz()->text(), matriz);
  QCOMPARE(EdtEmpresa()->text(), matriz.isEmpty() ? QString() : EmpresaMatriz);
  // b is created only so the two-file drag names an existing file.
  Q_UNUSED(b);
}

// The list shows each path as it is written (a tag is text) and cut in the middle when
// it is longer than the list, so that two files of one folder are told apart; the tip
// shows the whole path, also as written.
void TestFrmVantrel::aBranchShowsItsPathAsPlainTextElidedInTheMiddle() {
  // A deep folder makes the first two paths wider than the list. The third name has a tag and an
  // ampersand that must appear literally.
  const QString longa = QStringLiteral("2025/janeiro/contabilidade-das-lojas-do-interior-de-sao-paulo/escrituracao");
  QVERIFY(QDir(pasta_->path()).mkpath(longa));
  const QStringList filiais{CriaArquivo(longa + QStringLiteral("/sped-loja-centro.txt"), CabecalhoMatriz),
                            CriaArquivo(longa + QStringLiteral("/sped-loja-norte.txt"), CabecalhoMatriz),
                            CriaArquivo(QStringLiteral("<u>vazia & cia.txt"), CabecalhoMatriz)};
  MostraJanela();
  for (const QString& filial : filiais) IncluiFilial(filial);

  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Abrir"), QStringLiteral("Abrir"), QStringLiteral("Abrir")}));
  QCOMPARE(Filiais(), filiais);
  QCOMPARE(CheckFiliais()->textElideMode(), Qt::ElideMiddle);
  // The viewport width is read after showing, when the layout has given the list its real width.
  const int vista = CheckFiliais()->viewport()->width();
  const QFontMetrics metricas(CheckFiliais()->font());
  for (int i = 0; i < CheckFiliais()->count(); ++i) {
    const QListWidgetItem* item = CheckFiliais()->item(i);
    QTextDocument dica;
    // The tooltip must be rich text whose plain text equals the path, so the window escapes the
    // path before putting it in HTML.
    dica.setHtml(item->toolTip());
    QCOMPARE(dica.toPlainText(), filiais[i]);
    QVERIFY(Qt::mightBeRichText(item->toolTip()));
    // Each item's rectangle ends inside the viewport, meaning the text is elided instead of
    // widening the item.
    QVERIFY(CheckFiliais()->visualItemRect(item).right() < vista);
  }
  // Proves the elision is exercised: the first path is wider than the viewport, yet no horizontal
  // scroll bar shows.
  QVERIFY(metricas.horizontalAdvance(filiais[0]) > vista);
  QVERIFY(!CheckFiliais()->horizontalScrollBar()->isVisible());
}

// The Delete key on the list and the list's menu "Remover" take the selected branches
// away, ticked or not; with none selected, nothing.
void TestFrmVantrel::removingTakesTheSelectedBranchesAway_data() {
  // Each row lists selected rows and rows left. Row 1 starts unticked in every case.
  QTest::addColumn<QString>("forma");
  QTest::addColumn<QList<int>>("selecionadas");
  QTest::addColumn<QList<int>>("restantes");
  QTest::newRow("Delete, one") << "Delete" << QList<int>{1} << QList<int>{0, 2};
  QTest::newRow("Delete, two apart") << "Delete" << QList<int>{0, 2} << QList<int>{1};
  QTest::newRow("Delete, none selected") << "Delete" << QList<int>() << QList<int>{0, 1, 2};
  QTest::newRow("menu, all") << "menu" << QList<int>{0, 1, 2} << QList<int>();
  QTest::newRow("menu, one") << "menu" << QList<int>{2} << QList<int>{0, 1};
  QTest::newRow("menu, none selected") << "menu" << QList<int>() << QList<int>{0, 1, 2};
}

// Three branches are added through the dialog before the window shows; the middle one is then
// unticked.
void TestFrmVantrel::removingTakesTheSelectedBranchesAway() {
  QFETCH(QString, forma);
  QFETCH(QList<int>, selecionadas);
  QFETCH(QList<int>, restantes);
  QStringList filiais;
  for (const char* nome : {"f0.txt", "f1.txt", "f2.txt"}) {
    filiais << CriaArquivo(QString::fromLatin1(nome), CabecalhoMatriz);
    IncluiFilial(filiais.constLast());
  }
  CheckFiliais()->item(1)->setCheckState(Qt::Unchecked);
  MostraJanela();
  // Focus on the list, so Delete reaches it; the selection is reset and then set exactly as the
  // row asks.
  CheckFiliais()->setFocus();
  CheckFiliais()->clearSelection();
  for (int i : selecionadas) CheckFiliais()->item(i)->setSelected(true);
  QAction* remover = nullptr;
  // The removal action is looked up by its text among the list's own actions, which the list shows
  // as its context menu.
  for (QAction* acao : CheckFiliais()->actions()) {
    if (acao->text() == QStringLiteral("Remover")) remover = acao;
  }
  QVERIFY(remover != nullptr);
  QCOMPARE(CheckFiliais()->contextMenuPolicy(), Qt::ActionsContextMenu);
  // The action is enabled only while something is selected.
  QCOMPARE(remover->isEnabled(), !selecionadas.isEmpty());
  dialogos_->Registro.clear();

  if (forma == QStringLiteral("Delete")) {
    QTest::keyClick(CheckFiliais(), Qt::Key_Delete);
  } else {
    remover->trigger();
  }

  QStringList esperadas;
  QStringList marcadas;
  // Expected remaining branches keep their order and tick state: every remaining one except row 1
  // is ticked.
  for (int i : restantes) {
    esperadas << filiais[i];
    if (i != 1) marcadas << filiais[i];
  }
  QCOMPARE(Filiais(), esperadas);
  QCOMPARE(FiliaisMarcadas(), marcadas);
  // Removal asks nothing and shows no box.
  QCOMPARE(dialogos_->Registro, QStringList());
}

void TestFrmVantrel::clearEmptiesTheFields() {
  EscolheMatriz(CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz));
  IncluiFilial(CriaArquivo(QStringLiteral("f1.txt"), CabecalhoMatriz));
  IncluiFilial(CriaArquivo(QStringLiteral("f2.txt"), CabecalhoMatriz));
  // An unticked branch is included so the check covers both states.
  CheckFiliais()->item(0)->setCheckState(Qt::Unchecked);
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
  const QStringList antes = dialogos_->Registro;

  Clica(QStringLiteral("BtnLimpar"));

  // Clearing asks no confirmation.
  QCOMPARE(dialogos_->Registro, antes);
  QCOMPARE(EdtMatriz()->text(), QString());
  QCOMPARE(EdtEmpresa()->text(), QString());
  // Both fields and the whole list are emptied, ticked items and unticked alike.
  QCOMPARE(CheckFiliais()->count(), 0);
}

// ---------------------------------------------------------------------------
// Keyboard

// Enter and Space click the button that has the focus; Alt and a letter click a button
// from anywhere in the window, also while the headquarters field has the focus, and the
// button's tip tells the keys.
void TestFrmVantrel::theKeyboardClicksTheButtons_data() {
  // Every button is tried with Return, keypad Enter and Space while it has the focus, then with
  // its Alt letter.
  QTest::addColumn<QString>("botao");
  QTest::addColumn<int>("tecla");
  QTest::addColumn<bool>("alt");
  for (const char* botao : {"BtnMatriz", "BtnFilial", "BtnLimpar", "BitBtn1"}) {
    QTest::addRow("%s, Return", botao) << botao << static_cast<int>(Qt::Key_Return) << false;
    QTest::addRow("%s, Enter", botao) << botao << static_cast<int>(Qt::Key_Enter) << false;
    QTest::addRow("%s, Space", botao) << botao << static_cast<int>(Qt::Key_Space) << false;
  }
  // Alt rows send the key to the headquarters field, so the shortcut must work even while a text
  // field has the focus.
  QTest::newRow("BtnMatriz, Alt+M") << "BtnMatriz" << static_cast<int>(Qt::Key_M) << true;
  QTest::newRow("BtnFilial, Alt+F") << "BtnFilial" << static_cast<int>(Qt::Key_F) << true;
  QTest::newRow("BtnLimpar, Alt+L") << "BtnLimpar" << static_cast<int>(Qt::Key_L) << true;
  QTest::newRow("BitBtn1, Alt+U") << "BitBtn1" << static_cast<int>(Qt::Key_U) << true;
}

// A headquarters and a ticked branch are set up, so unify goes straight to the save dialog without
// a confirmation.
void TestFrmVantrel::theKeyboardClicksTheButtons() {
  QFETCH(QString, botao);
  QFETCH(int, tecla);
  QFETCH(bool, alt);
  MostraJanela();
  EscolheMatriz(CriaArquivo(QStringLiteral("matriz.txt"), CabecalhoMatriz));
  IncluiFilial(CriaArquivo(QStringLiteral("f1.txt"), CabecalhoMatriz));
  dialogos_->Registro.clear();
  QWidget* alvo = alt ? static_cast<QWidget*>(EdtMatriz()) : Botao(botao);
  alvo->setFocus();
  QVERIFY(alvo->hasFocus());

  // One Cancel is queued: the open or save dialog uses it, and Limpar leaves it unused.
  dialogos_->Arquivos << std::nullopt;
  QTest::keyClick(alvo, static_cast<Qt::Key>(tecla), alt ? Qt::AltModifier : Qt::NoModifier);

  const bool limpa = botao == QStringLiteral("BtnLimpar");
  QStringList esperado;
  // Limpar shows nothing, the unify button opens the save dialog, and the two pickers open the
  // open dialog.
  if (!limpa) esperado << (botao == QStringLiteral("BitBtn1") ? QStringLiteral("Salvar") : QStringLiteral("Abrir"));
  QCOMPARE(dialogos_->Registro, esperado);
  // Only Limpar empties the field and the list. A cancelled dialog leaves the one branch in place.
  QCOMPARE(EdtMatriz()->text().isEmpty(), limpa);
  QCOMPARE(CheckFiliais()->count(), limpa ? 0 : 1);
  if (alt) {
    // The tooltip must end with the shortcut in parentheses, spelled the way the platform spells
    // key sequences, such as "(Alt+M)".
    const QString teclas = QKeySequence(Qt::ALT | static_cast<Qt::Key>(tecla)).toString(QKeySequence::NativeText);
    QVERIFY2(Botao(botao)->toolTip().endsWith(QStringLiteral("(") + teclas + QStringLiteral(")")),
             qPrintable(Botao(botao)->toolTip()));
  }
}

// ---------------------------------------------------------------------------
// Unify: the checks before the run

// The window's checks come before the output is asked for: a headquarters given and
// readable, and a branch ticked or the user's yes to going on without one. A No puts
// the focus where a branch is given or ticked.
void TestFrmVantrel::unifyChecksTheWindowBeforeAskingForTheOutput_data() {
  // Each row gives the headquarters text ("%1" for the folder), the branches and whether they are
  // ticked, the confirmation answers, the boxes expected and the control focused afterwards.
  QTest::addColumn<QString>("matriz");
  QTest::addColumn<QStringList>("filiais");
  QTest::addColumn<bool>("marcadas");
  QTest::addColumn<QList<bool>>("respostas");
  // The dialogs and boxes shown, by kind; the save dialog is cancelled.
  QTest::addColumn<QStringList>("caixas");
  // The control with the focus afterwards; empty when it does not matter.
  QTest::addColumn<QString>("foco");
  const QString m = QStringLiteral("%1/matriz.txt");
  const QStringList f{QStringLiteral("filial1.txt"), QStringLiteral("filial2.txt")};
  const QStringList informe{QStringLiteral("Informa")};
  // An empty or blank-only field asks for the headquarters and puts the focus on the field,
  // whatever the branches.
  QTest::newRow("headquarters empty") << QString() << QStringList() << true << QList<bool>() << informe << "EdtMatriz";
  QTest::newRow("headquarters blanks only") << " \t " << QStringList() << true << QList<bool>() << informe
                                            << "EdtMatriz";
  QTest::newRow("headquarters empty, a branch ticked") << QString() << f << true << QList<bool>() << informe
                                                       << "EdtMatriz";
  // An unreadable headquarters shows an error and never reaches the save dialog.
  QTest::newRow("headquarters that cannot be read") << "%1/nao-existe.txt" << f << true << QList<bool>()
                                                    << QStringList{QStringLiteral("Erro")} << QString();
  // With no branch listed, No sends the focus to the branch picker; with branches listed but none
  // ticked, No sends it to the list.
  QTest::newRow("no branch listed, No") << m << QStringList() << true << QList<bool>{false}
                                        << QStringList{QStringLiteral("Confirma")} << "BtnFilial";
  QTest::newRow("branches listed, none ticked, No") << m << f << false << QList<bool>{false}
                                                    << QStringList{QStringLiteral("Confirma")} << "CheckFiliais";
  QTest::newRow("branches listed, none ticked, Yes") << m << f << false << QList<bool>{true}
                                                     << QStringList{QStringLiteral("Confirma"), QStringLiteral("Salvar")}
                                                     << QString();
  // A ticked branch skips the question and goes straight to the save dialog.
  QTest::newRow("a branch ticked: no question") << m << f << true << QList<bool>() << QStringList{QStringLiteral("Salvar")}
                                                << QString();
}

void TestFrmVantrel::unifyChecksTheWindowBeforeAskingForTheOutput() {
  QFETCH(QString, matriz);
  QFETCH(QStringList, filiais);
  QFETCH(bool, marcadas);
  QFETCH(QList<bool>, respostas);
  QFETCH(QStringList, caixas);
  QFETCH(QString, foco);
  CopiaArquivosDeExecucao();
  MostraJanela();
  // Branches are added before the headquarters text is set, so the headquarters check cannot
  // interfere with adding them.
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  for (int i = 0; i < CheckFiliais()->count(); ++i) {
    CheckFiliais()->item(i)->setCheckState(marcadas ? Qt::Checked : Qt::Unchecked);
  }
  // Set as text, so the headquarters is checked for the first time when unify is clicked.
  EdtMatriz()->setText(NaPasta(matriz));
  dialogos_->Registro.clear();

  dialogos_->Respostas = respostas;
  // A Cancel is queued in case the save dialog opens, so no row goes on to an actual run.
  dialogos_->Arquivos << std::nullopt;
  Clica(QStringLiteral("BitBtn1"));

  QStringList esperado;
  for (const QString& caixa : caixas) {
    if (caixa == QStringLiteral("Informa")) esperado << QStringLiteral("Informa: ") + MsgInformeMatriz;
    if (caixa == QStringLiteral("Confirma")) esperado << QStringLiteral("Confirma: ") + MsgSemFiliais;
    // A missing headquarters is reported with the explained "File not found" error and no line.
    if (caixa == QStringLiteral("Erro")) esperado << CaixaDeErro(QStringLiteral("File not found"), NaPasta(matriz), 0, true);
    if (caixa == QStringLiteral("Salvar")) esperado << caixa;
  }
  QCOMPARE(dialogos_->Registro, esperado);
  // Every box before the run is shown without the wait cursor. Salvar entries are dialogs, not
  // boxes, so they are subtracted. For example, Confirma and Salvar give one box and {false}.
  QCOMPARE(dialogos_->EsperaNasCaixas, QList<bool>(esperado.size() - esperado.count(QStringLiteral("Salvar")), false));
  if (!foco.isEmpty()) QCOMPARE(QApplication::focusWidget()->objectName(), foco);
  // Only the copied fixtures remain in the folder: no output or other file was written.
  QCOMPARE(QDir(pasta_->path()).entryList(QDir::Files).size(), ArquivosDeExecucao.size());
}

// Every file in the window's lists, ticked or not and however its path is spelled, is
// refused as output before the run, and left as it was.
void TestFrmVantrel::noListedFileIsTakenAsOutput_data() {
  // The output chosen, in the scratch folder.
  QTest::addColumn<QString>("saida");
  // Each row chooses a different output, and each is one of the listed files.
  QTest::newRow("headquarters") << "matriz.txt";
  QTest::newRow("ticked branch") << "filial1.txt";
  QTest::newRow("unticked branch") << "filial2.txt";
  // Goes through a subfolder and back up, so the text differs but the resolved file is filial2.
  QTest::newRow("branch by another spelling") << "sub/../filial2.txt";
  QTest::newRow("branch through a symbolic link") << "atalho.txt";
  QTest::newRow("branch through a hard link") << "outro-nome.txt";
  // Listed, unticked, then deleted from disk before the run: it must still be refused by name.
  QTest::newRow("unticked branch gone from the disk since") << "sumida.txt";
}

void TestFrmVantrel::noListedFileIsTakenAsOutput() {
  QFETCH(QString, saida);
  CopiaArquivosDeExecucao();
  // sub must exist so "sub/../filial2.txt" resolves.
  QVERIFY(QDir(pasta_->path()).mkpath(QStringLiteral("sub")));
  const std::filesystem::path filial2 = Caminho(QStringLiteral("filial2.txt")).toStdString();
  // A symbolic link and a hard link to filial2 name the same file under other paths.
  std::filesystem::create_symlink(filial2, Caminho(QStringLiteral("atalho.txt")).toStdString());
  std::filesystem::create_hard_link(filial2, Caminho(QStringLiteral("outro-nome.txt")).toStdString());
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  CriaArquivo(QStringLiteral("sumida.txt"), LeArquivo(Caminho(QStringLiteral("filial2.txt"))));
  for (const QString& filial : {QStringLiteral("filial1.txt"), QStringLiteral("filial2.txt"), QStringLiteral("sumida.txt")}) {
    IncluiFilial(Caminho(filial));
  }
  // Only filial1 stays ticked, so the refusal cannot depend on the ticks.
  CheckFiliais()->item(1)->setCheckState(Qt::Unchecked);
  CheckFiliais()->item(2)->setCheckState(Qt::Unchecked);
  // Removed after it was listed, so the refusal relies on the list and not on the disk.
  QVERIFY(QFile::remove(Caminho(QStringLiteral("sumida.txt"))));
  // A snapshot of every file's bytes, compared afterwards to show the run wrote nothing.
  QMap<QString, QByteArray> antes;
  for (const QString& nome : QDir(pasta_->path()).entryList(QDir::Files)) antes[nome] = LeArquivo(Caminho(nome));
  dialogos_->Registro.clear();

  dialogos_->Arquivos << Caminho(saida);
  Clica(QStringLiteral("BitBtn1"));

  // The save dialog, then the refusal box with the chosen path as given. No run and no other box
  // follow.
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"),
                                             QStringLiteral("Informa: ") + MsgSaidaListada + QStringLiteral("\n\n") +
                                                 Caminho(saida)}));
  QMap<QString, QByteArray> depois;
  for (const QString& nome : QDir(pasta_->path()).entryList(QDir::Files)) depois[nome] = LeArquivo(Caminho(nome));
  QCOMPARE(depois, antes);
  // The link itself must still be a link, not replaced by a written file.
  QVERIFY(QFileInfo(Caminho(QStringLiteral("atalho.txt"))).isSymLink());
  QCOMPARE(FiliaisMarcadas(), QStringList{Caminho(QStringLiteral("filial1.txt"))});
}

// ---------------------------------------------------------------------------
// Unify: the run

void TestFrmVantrel::unifyWritesWhatTheCoreWritesForTheTickedFiles_data() {
  // Each row gives branches in the order added, those to untick, whether the confirmation is
  // expected, the core's inputs in order and any earlier output content.
  QTest::addColumn<QStringList>("filiais");
  QTest::addColumn<QStringList>("desmarcadas");
  QTest::addColumn<bool>("pergunta");
  QTest::addColumn<QStringList>("entradas");
  QTest::addColumn<QByteArray>("saidaAnterior");
  const QString m = QStringLiteral("matriz.txt");
  const QString f1 = QStringLiteral("filial1.txt");
  const QString f2 = QStringLiteral("filial2.txt");
  QTest::newRow("headquarters alone, confirmed") << QStringList() << QStringList() << true << QStringList{m}
                                                 << QByteArray();
  // f2 is added before f1, and the core gets them in list order, not by name.
  QTest::newRow("ticked branches in list order") << QStringList{f2, f1} << QStringList() << false
                                                 << QStringList{m, f2, f1} << QByteArray();
  QTest::newRow("unticked branch left out") << QStringList{f1, f2} << QStringList{f1} << false
                                            << QStringList{m, f2} << QByteArray();
  // With every branch unticked the window asks the same question as with none listed, and on Yes
  // runs the headquarters alone.
  QTest::newRow("none ticked: the same question, headquarters alone")
      << QStringList{f1, f2} << QStringList{f1, f2} << true << QStringList{m} << QByteArray();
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
  // Branches are ticked when added. Only the rows named in desmarcadas are unticked afterwards.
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
  // A Yes is queued only when a question is expected, so an unexpected question would read an
  // empty script and log a marker.
  if (pergunta) dialogos_->Respostas << true;
  Clica(QStringLiteral("BitBtn1"));

  QStringList esperado;
  if (pergunta) esperado << QStringLiteral("Confirma: ") + MsgSemFiliais;
  esperado << QStringLiteral("Salvar") << QStringLiteral("Informa: ") + MsgConcluida;
  // The confirmation (when asked), the save dialog and the success box.
  QCOMPARE(dialogos_->Registro, esperado);
  // The wait cursor is on for the run and off again when the command ends.
  QCOMPARE(dialogos_->EsperaNasCaixas.constLast(), true);
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

  // The core's inputs in the row's order, headquarters first, exactly as listed.
  std::vector<std::string> lista;
  for (const QString& entrada : Caminhos(entradas)) lista.push_back(entrada.toStdString());
  const QString referencia = Caminho(QStringLiteral("referencia.txt"));
  ::UnificaArquivos(Caminho(QStringLiteral("matriz.txt")).toStdString(), lista, referencia.toStdString());
  const QByteArray gravado = LeArquivo(saida);
  // The output must be an actual file starting with the header record, not just equal to an empty
  // reference.
  QVERIFY(gravado.startsWith("|0000|006|"));
  QCOMPARE(gravado, LeArquivo(referencia));

  // The window stays as it was, ready for another run.
  QCOMPARE(EdtMatriz()->text(), Caminho(QStringLiteral("matriz.txt")));
  QCOMPARE(EdtEmpresa()->text(), EmpresaMatriz);
  QCOMPARE(FiliaisMarcadas(), marcadas);
}

void TestFrmVantrel::aFailedUnifyIsShownAndChangesNothing_data() {
  // Text typed at the start of the headquarters field after choosing it.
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
  // The field as the line holds it, where the message shows it otherwise.
  QTest::addColumn<QString>("comoEsta");
  const QStringList ruim{QStringLiteral("filial1.txt"), QStringLiteral("filial_sem_municipio.txt")};
  const QStringList f1{QStringLiteral("filial1.txt")};
  // Rows with a malformed field name the branch and line, with the shared table's explanation.
  QTest::newRow("integer in a branch") << QString() << ruim << QByteArray() << QByteArray()
                                       << "Registro 0140, campo 7 (Cod_Mun): '' is not a valid integer value"
                                       << "filial_sem_municipio.txt" << 3 << true << QString();
  QTest::newRow("existing output kept") << QString() << ruim << QByteArray() << QByteArray("anterior\r\n")
                                        << "Registro 0140, campo 7 (Cod_Mun): '' is not a valid integer value"
                                        << "filial_sem_municipio.txt" << 3 << true << QString();
  QTest::newRow("decimal") << QString() << f1 << QByteArray("|0200|ITEM01|PAO FRANCES|||KG|00|19059090||||18,0,0|")
                           << QByteArray()
                           << "Registro 0200, campo 12 (ALIQ_ICMS): '18,0,0' is not a valid floating point value"
                           << "filial_ruim.txt" << 4 << true << QString();
  // The date field's value is shown in the message as a date, so the box adds the field as the
  // line holds it.
  QTest::newRow("date") << QString() << f1 << QByteArray("|0500|31022025|01|A|1|1.01|CAIXA|||") << QByteArray()
                        << "Registro 0500, campo 2 (DT_ALT): '31/02/2025' is not a valid date"
                        << "filial_ruim.txt" << 4 << true << QStringLiteral("31022025");
  QTest::newRow("short line") << QString() << f1 << QByteArray("|0150|P1|NOME|1058|") << QByteArray()
                              << "Registro 0150, campo 5 (CNPJ): List index out of bounds (5)"
                              << "filial_ruim.txt" << 4 << true << QString();
  // A blank typed before the path becomes part of it, and the file is then not found, before the
  // output is asked for.
  QTest::newRow("headquarters path taken with its blanks")
      << " " << f1 << QByteArray() << QByteArray() << "File not found"
      << " %1/matriz.txt" << 0 << true << QString();
  // The core's own checks reach the window unchanged: names that the window's lists
  // tell apart may still be one file.
  QTest::newRow("headquarters again as a branch, spelt another way")
      << QString() << QStringList{QStringLiteral("./matriz.txt")} << QByteArray() << QByteArray()
      << QStringLiteral("O arquivo da filial é o mesmo arquivo da matriz (\"%1/matriz.txt\").") << "%1/./matriz.txt"
      << 0 << false << QString();
  // The same file listed twice under two spellings, with an earlier output that must survive.
  QTest::newRow("branch twice, spelt another way")
      << QString() << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("./filial1.txt")} << QByteArray()
      << QByteArray("anterior\r\n")
      << QStringLiteral("O arquivo da filial é o mesmo arquivo de outra filial (\"%1/filial1.txt\").")
      << "%1/./filial1.txt" << 0 << false << QString();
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
  QFETCH(QString, comoEsta);
  CopiaArquivosDeExecucao();
  // The copy keeps filial1 up to its |0990| line, then the bad line, then new closing lines.
  if (!linhaRuim.isEmpty()) {
    QByteArray conteudo = LeArquivo(Caminho(QStringLiteral("filial1.txt")));
    conteudo.truncate(conteudo.indexOf("|0990|"));
    CriaArquivo(QStringLiteral("filial_ruim.txt"), conteudo + linhaRuim + "\r\n|0990|4|\r\n|9999|6|\r\n");
    filiais << QStringLiteral("filial_ruim.txt");
  }
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  // The cursor goes to the start so typed text is put in front of the chosen path.
  EdtMatriz()->setCursorPosition(0);
  QTest::keyClicks(EdtMatriz(), antesDaMatriz);
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  if (!saidaAnterior.isEmpty()) CriaArquivo(QStringLiteral("saida.txt"), saidaAnterior);
  // Read after typing, so it holds the path the run will use, blanks included.
  const QString matriz = EdtMatriz()->text();
  const QStringList marcadas = FiliaisMarcadas();
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  // The named file, either given with "%1" when the core names it with the spelling it was given,
  // or a plain name in the folder.
  const QString nomeado = arquivo.contains(QStringLiteral("%1")) ? arquivo.arg(pasta_->path()) : Caminho(arquivo);
  if (mensagem.contains(QStringLiteral("%1"))) mensagem = mensagem.arg(pasta_->path());
  // A headquarters path that names no file is told before the output is asked for.
  QStringList esperado;
  // The save dialog appears only when the headquarters exists. A typed blank makes the path fail
  // before that.
  if (antesDaMatriz.isEmpty()) esperado << QStringLiteral("Salvar");
  esperado << CaixaDeErro(mensagem, nomeado, linha, explicada, comoEsta);
  QCOMPARE(dialogos_->Registro, esperado);
  // The cursor is back to normal before the error is shown.
  QCOMPARE(dialogos_->EsperaNasCaixas, QList<bool>{false});
  QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
  // A failed run leaves no output behind and keeps an earlier one byte for byte.
  QCOMPARE(QFile::exists(saida), !saidaAnterior.isEmpty());
  QCOMPARE(LeArquivo(saida), saidaAnterior);
  // Paths, company, list and ticks are all as they were before the click.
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
  // The branches after the headquarters; each row expects a different number of steps to begin.
  QTest::addColumn<QStringList>("filiais");
  // How many steps of the run begin.
  QTest::addColumn<int>("etapas");
  // A successful run begins every step in kEtapasUnificacao.
  QTest::newRow("a run that succeeds") << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("filial2.txt")}
                                       << static_cast<int>(kEtapasUnificacao.size());
  // The 0140 of this branch, on line 3, has no COD_MUN: block 0 is read last.
  QTest::newRow("an error at a line")
      << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("filial_sem_municipio.txt")} << 10;
  // A branch listed twice by spelling is refused before the first step, so only the opening moment
  // and the closing one appear.
  QTest::newRow("refused before any record is read")
      << QStringList{QStringLiteral("filial1.txt"), QStringLiteral("./filial1.txt")} << 0;
}

void TestFrmVantrel::theRunShowsEachStepWithTheControlsDisabled() {
  QFETCH(QStringList, filiais);
  QFETCH(int, etapas);
  // The window is shown, so enable state and focus behave as on screen.
  CopiaArquivosDeExecucao();
  MostraJanela();
  EscolheMatriz(Caminho(QStringLiteral("matriz.txt")));
  for (const QString& filial : filiais) IncluiFilial(Caminho(filial));
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  // The box of the core's own outcome on the same inputs.
  QString caixaFinal = QStringLiteral("Informa: ") + MsgConcluida;
  // The expected closing box comes from running the core on the same inputs: success gives the
  // success box, and an exception gives "Erro: " with the error's text as the window would show
  // it.
  try {
    std::vector<std::string> lista;
    for (const QString& entrada : Caminhos(QStringList{QStringLiteral("matriz.txt")} + filiais)) {
      lista.push_back(entrada.toStdString());
    }
    ::UnificaArquivos(lista.front(), lista, Caminho(QStringLiteral("referencia.txt")).toStdString());
  } catch (const std::exception& erro) {
    caixaFinal = QStringLiteral("Erro: ") + TextoDoErro(erro);
  }
  // A moment is recorded at every change of the bar's value and at every box. The box hook also
  // records the last moment.
  QStringList momentos;
  connect(janela_->findChild<QProgressBar*>(QStringLiteral("BarraProgresso")), &QProgressBar::valueChanged,
          janela_.get(), [&] { momentos << Momento(); });
  dialogos_->AoMostrarCaixa = [&] { momentos << Momento(); };
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  const QString total = QString::number(kEtapasUnificacao.size());
  const QString nenhum = QStringLiteral(" | habilitados: ");
  // The opening moment shows zero steps begun, with no control enabled.
  QStringList esperados{QStringLiteral("Unificando... 0 de ") + total + nenhum};
  for (int i = 0; i < etapas; ++i) {
    const std::string_view etapa = kEtapasUnificacao[static_cast<std::size_t>(i)];
    // Step i, counted from 0, shows its name and i+1 out of the total. For a run of N steps that
    // fails in the third step, the moments end at "3 de N".
    esperados << QStringLiteral("Unificando: ") + QString::fromUtf8(etapa.data(), static_cast<qsizetype>(etapa.size())) +
                     QStringLiteral("... ") + QString::number(i + 1) + QStringLiteral(" de ") + total + nenhum;
  }
  // The closing moment, recorded when the closing box shows: progress hidden and all six controls
  // enabled again.
  const QString depois = QStringLiteral("sem progresso | habilitados: ") + ControlesDaExecucao.join(QLatin1Char(' '));
  esperados << depois;
  QCOMPARE(momentos, esperados);
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), caixaFinal}));
  QCOMPARE(Momento(), depois);
  // The focus returns to the unify button, where the click put it.
  QCOMPARE(QApplication::focusWidget(), Botao(QStringLiteral("BitBtn1")));
  // Only a run that begins every step writes the output.
  QCOMPARE(QFile::exists(saida), etapas == static_cast<int>(kEtapasUnificacao.size()));
}

// A branch of some megabytes: filial1.txt with thousands of sales notes in block C.
const int NotasDaFilialGrande = 6000;
// filial1 is kept up to its |9999| line, and a block C of notes plus a new closing line are
// appended.
QByteArray FilialGrande() {
  QByteArray conteudo = LeArquivo(QStringLiteral(VANTREL_FIXTURES "/janela/filial1.txt"));
  conteudo.truncate(conteudo.indexOf("|9999|"));
  const QByteArray nota =
      "|C100|1|0||55|00|001|502|35250112345678000276550010000005021000035270|09012025|09012025|18635,00|1|0,00|0,00|"
      "18635,00|0|0,00|0,00|0,00|18635,00|2989,10|0,00|0,00|0,00|106,55|490,77|0,00|0,00|\r\n"
      "|C170|1|ARROZ5||300,00000|UN|7440,00|0,00|0|000|5102|5102|7440,00|18,00|1339,20|0,00|0,00|0,00||||0,00|0,00|"
      "0,00|06|0,00||||0,00|06|0,00||||0,00|3.1.01|\r\n";
  // Counts the lines kept. Each one ends with CRLF, and that count feeds the new |9999| total.
  const qsizetype linhasAntes = conteudo.count("\r\n");
  // The block C count adds C001, C010 and C990 to the note lines: with 6000 notes that is 2*6000+3
  // = 12003. The file total adds those three and the |9999| line itself to the lines kept.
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
  // Ticks and the close result are counted only while the unify button is disabled, which is what
  // marks the run as in progress.
  int batidasNaExecucao = 0;
  std::optional<bool> fechouNaExecucao;
  QTimer relogio;
  connect(&relogio, &QTimer::timeout, this, [&] {
    if (Botao(QStringLiteral("BitBtn1"))->isEnabled()) return;
    ++batidasNaExecucao;
    // Tries to close once. The result is kept, and must be false.
    if (!fechouNaExecucao) fechouNaExecucao = janela_->close();
  });
  relogio.start(5);
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  // The click returns when the run and its closing box are over, and then the timer is stopped.
  Clica(QStringLiteral("BitBtn1"));
  relogio.stop();

  // At least one tick during the run shows the window kept serving events.
  QVERIFY(batidasNaExecucao > 0);
  QCOMPARE(fechouNaExecucao, std::optional<bool>(false));
  QCOMPARE(dialogos_->Registro, (QStringList{QStringLiteral("Salvar"), QStringLiteral("Informa: ") + MsgConcluida}));
  // Every appended note reaches the output: each C170 line is counted once, after a line break.
  QCOMPARE(LeArquivo(saida).count("\n|C170|1|ARROZ5|"), NotasDaFilialGrande);
  QVERIFY(janela_->isVisible());
  // Once the run is over, closing is allowed again.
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
  // Two 1300 lines are inserted just before |9999|. The report must count both and name the file
  // and line of the first.
  conteudo.insert(conteudo.indexOf("|9999|"),
                  "|1300|01|012025|100,00|0,00|0,00|100,00|\r\n|1300|02|012025|1,00|0|0|1|\r\n");
  const QString filial = CriaArquivo(QStringLiteral("com_1300.txt"), conteudo);
  IncluiFilial(filial);
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  dialogos_->Registro.clear();

  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  // The report comes after the success box, and the output is still written.
  QCOMPARE(dialogos_->Registro,
           (QStringList{QStringLiteral("Salvar"), QStringLiteral("Informa: ") + MsgConcluida,
                        QStringLiteral("Relata: Linhas que não foram levadas ao arquivo consolidado:\n"
                                       "  1300: 2 linhas (a primeira em ") +
                            filial + QStringLiteral(":5)")}));
  QVERIFY(LeArquivo(saida).startsWith("|0000|006|"));
}

// After the success the run's summary is shown, a column per file and one for the
// consolidated file, the amounts that do not agree marked; its CSV, saved from the
// dialog, is the same run's summary as a Brazilian spreadsheet opens it.
void TestFrmVantrel::theSummaryFollowsTheSuccessAndSavesItsCsv() {
  CopiaArquivosDeExecucao();
  MostraJanela();
  const QString matriz = Caminho(QStringLiteral("matriz.txt"));
  // The headquarters is chosen first so the summary's first column is that file.
  EscolheMatriz(matriz);
  // A branch with a document of 1000,00 and an unused one of 50,00, written without it.
  QByteArray conteudo = LeArquivo(Caminho(QStringLiteral("filial1.txt")));
  conteudo.insert(
      conteudo.indexOf("|9999|"),
      "|C001|0|\r\n|C010|12345678000276|2|\r\n"
      "|C100|1|0|CLI01|55|00|1|1001|35250112345678000276550010000010011000010010|10012025|10012025|"
      "1000,00|0|0,00|0,00|1000,00|9|0,00|0,00|0,00|1000,00|180,00|0,00|0,00|0,00|16,50|76,00|0,00|0,00|\r\n"
      "|C100|1|0|CLI02|55|05|1|1003|35250112345678000276550010000010031000010031|12012025|12012025|"
      "50,00|0|0,00|0,00|50,00|9|0,00|0,00|0,00|50,00|9,00|0,00|0,00|0,00|0,83|3,80|0,00|0,00|\r\n"
      "|C990|4|\r\n");
  // The semicolon in the name forces the CSV to quote it.
  const QString filial = CriaArquivo(QStringLiteral("filial;c100.txt"), conteudo);
  IncluiFilial(filial);
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  dialogos_->Arquivos << saida;
  Clica(QStringLiteral("BitBtn1"));

  // The summary is taken after the success box, and MostraResumo kept it intact.
  QCOMPARE(dialogos_->Registro.last(), QStringLiteral("Informa: ") + MsgConcluida);
  QCOMPARE(dialogos_->Resumos.size(), std::size_t{1});
  const TResumo& resumo = dialogos_->Resumos.front();
  // One column per input, headquarters first, then the consolidated file.
  QCOMPARE(resumo.Arquivos.size(), std::size_t{2});
  QCOMPARE(QString::fromStdString(resumo.Arquivos[0].Arquivo), matriz);
  QCOMPARE(QString::fromStdString(resumo.Arquivos[1].Arquivo), filial);
  QCOMPARE(QString::fromStdString(resumo.Consolidado.Arquivo), saida);

  const QString csv = Caminho(QStringLiteral("resumo.csv"));
  QStringList erros;
  // The dialog is given a file chooser that always returns csv and an error sink that collects
  // messages, so saving needs no real dialog.
  TDlgResumo dialogo(
      janela_.get(), resumo, [&] { return csv; }, [&](const QString& e) { erros << e; });
  QTableWidget* tabela = dialogo.Tabela();
  QStringList titulos;
  // The columns are the row name, each input by its file name, the output, the sum, the agreement
  // and the reason.
  for (int k = 0; k < tabela->columnCount(); ++k) titulos << tabela->horizontalHeaderItem(k)->text();
  QCOMPARE(titulos, (QStringList{QString(), QStringLiteral("matriz.txt"), QStringLiteral("filial;c100.txt"),
                                 QStringLiteral("saida.txt"), QStringLiteral("Soma dos arquivos"),
                                 QStringLiteral("Confere"), QStringLiteral("Motivo")}));
  const QString motivo = QStringLiteral(
      "os C100 cancelados, denegados ou inutilizados (COD_SIT 02 a 05) são gravados sem valores: 50,00 a menos no "
      "consolidado.");
  // Returns every cell of the named row and a last entry that compares column 1's background with
  // row 0's; a different background counts as marked. An absent row gives an empty list.
  const auto linha = [&](const QString& nome) {
    QStringList celulas;
    for (int l = 0; l < tabela->rowCount(); ++l) {
      if (tabela->item(l, 0)->text() != nome) continue;
      for (int k = 0; k < tabela->columnCount(); ++k) celulas << tabela->item(l, k)->text();
      celulas << (tabela->item(l, 1)->background() == tabela->item(0, 1)->background() ? QStringLiteral("confere")
                                                                                       : QStringLiteral("marcada"));
    }
    return celulas;
  };
  // The branch counts 1.050,00, the output 1.000,00, the sum 1.050,00: the 50,00 of the cancelled
  // note is missing, so the row says "não", gives the reason and is marked.
  QCOMPARE(linha(QStringLiteral("C100.VL_DOC")),
           (QStringList{QStringLiteral("C100.VL_DOC"), QStringLiteral("0,00"), QStringLiteral("1.050,00"),
                        QStringLiteral("1.000,00"), QStringLiteral("1.050,00"), QStringLiteral("não"), motivo,
                        QStringLiteral("marcada")}));
  // Five block C lines in the branch and in the output agree, and this row has no sum, agreement
  // or reason.
  QCOMPARE(linha(QStringLiteral("Linhas do bloco C")),
           (QStringList{QStringLiteral("Linhas do bloco C"), QStringLiteral("0"), QStringLiteral("5"),
                        QStringLiteral("5"), QString(), QString(), QString(), QStringLiteral("confere")}));
  QCOMPARE(linha(QStringLiteral("M200.VL_TOT_CONT_REC")),
           (QStringList{QStringLiteral("M200.VL_TOT_CONT_REC"), QStringLiteral("0,00"), QStringLiteral("0,00"),
                        QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("sim"), QString(),
                        QStringLiteral("confere")}));

  // A real click on the CSV button must save without errors to the path the chooser gave.
  QTest::mouseClick(dialogo.BotaoCsv(), Qt::LeftButton);
  QCOMPARE(erros, QStringList());
  const QByteArray bytes = LeArquivo(csv);
  // The bytes must match CsvResumo for the same summary, so the dialog writes what the core
  // formats.
  QCOMPARE(bytes, QByteArray::fromStdString(CsvResumo(resumo)));
  // The header starts with an empty cell and the full paths. The branch is quoted because of its
  // semicolon.
  QVERIFY2(bytes.startsWith(
               (";" + matriz + ";\"" + filial + "\";" + saida + ";Soma dos arquivos;Confere;Motivo\r\n").toLatin1()),
           bytes.constData());
  // Numbers have no thousands separator, lines end in CRLF, and accented letters are Latin-1
  // bytes, as a Brazilian spreadsheet reads them.
  QVERIFY2(
      bytes.contains("\r\nC100.VL_DOC;0,00;1050,00;1000,00;1050,00;n\xE3o;os C100 cancelados, denegados ou "
                     "inutilizados (COD_SIT 02 a 05) s\xE3o gravados sem valores: 50,00 a menos no consolidado.\r\n"),
      bytes.constData());
}

// ---------------------------------------------------------------------------
// Qt's boxes and dialogs, as the user meets them

// What a box shows, read while it is open.
struct TCaixaVista {
  // The box's title and text as the box itself reports them.
  QString titulo;
  QString texto;
  // Starts true, so the test only passes when the box really turned rich text off.
  bool aceitaFormatacao = true;
  // Paragraphs of the document; linhas counts the laid-out lines of all of them together.
  int blocos = 0;
  int linhas = 0;
  // idealWidth is the document's widest laid-out line, compared with the viewport width to show
  // nothing runs past the edge.
  qreal larguraTexto = 0;
  int larguraVista = 0;
  bool dentroDaCaixa = false;
  bool selecionavel = false;
};

// Reads the box while it is open, from the step of a TUsuario.
TCaixaVista VeCaixa(TCaixa* caixa) {
  TCaixaVista vista;
  QTextEdit* controle = caixa->ControleTexto();
  // Calling size() forces the document to lay itself out, so line counts and the ideal width are
  // real values, not zeros.
  QTextDocument* documento = controle->document();
  (void)documento->size();
  vista.titulo = caixa->windowTitle();
  vista.texto = caixa->Texto();
  vista.aceitaFormatacao = controle->acceptRichText();
  vista.blocos = documento->blockCount();
  for (QTextBlock bloco = documento->begin(); bloco.isValid(); bloco = bloco.next()) {
    vista.linhas += bloco.layout()->lineCount();
  }
  vista.larguraTexto = documento->idealWidth();
  vista.larguraVista = controle->viewport()->width();
  // The text control's rectangle, mapped into the box, must lie within the box.
  vista.dentroDaCaixa = caixa->rect().contains(QRect(controle->mapTo(caixa, QPoint(0, 0)), controle->size()));
  const Qt::TextInteractionFlags selecao = Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
  // Counts as selectable only when read-only and selectable by both mouse and keyboard.
  vista.selecionavel = controle->isReadOnly() && (controle->textInteractionFlags() & selecao) == selecao;
  return vista;
}

// Every box shows its text as written: a tag in a value is text, the message, its
// explanation and its file:line are paragraphs of their own, and a value of 300
// characters without a blank is wrapped inside the box, not run past its edge.
void TestFrmVantrel::aBoxShowsItsTextAsPlainTextWrappedInside_data() {
  // The kind of box and its title in Portuguese.
  QTest::addColumn<QString>("tipo");
  QTest::addColumn<QString>("titulo");
  QTest::newRow("information") << "Informa" << QStringLiteral("Informação");
  QTest::newRow("confirmation") << "Confirma" << QStringLiteral("Confirmação");
  QTest::newRow("error") << "Erro" << QStringLiteral("Erro");
  QTest::newRow("report") << "Relata" << QStringLiteral("Linhas não levadas ao arquivo consolidado");
}

void TestFrmVantrel::aBoxShowsItsTextAsPlainTextWrappedInside() {
  QFETCH(QString, tipo);
  QFETCH(QString, titulo);
  // "<u>12700</u>,00" is 15 characters and 285 nines make 300, with no blank where the line could
  // break.
  const QString valor = QStringLiteral("<u>12700</u>,00") + QString(285, QLatin1Char('9'));
  QCOMPARE(valor.size(), 300);
  const QString mensagem = QLatin1Char('\'') + valor + QStringLiteral("' is not a valid floating point value");
  // Message, blank line, explanation, blank line, and a path with a tag and an ampersand: five
  // paragraphs, two of them empty.
  const QString texto = mensagem + QStringLiteral("\n\n") +
                        QString::fromStdString(Explicacao(mensagem.toStdString(), "")) +
                        QStringLiteral("\n\n/dados/<u>vazia & cia.txt:4");
  MostraJanela();
  std::optional<TCaixaVista> vista;
  TUsuario usuario;
  // The step reads the box, then presses Yes for the confirmation and OK for the others.
  usuario.Passo("TCaixa", [&](QWidget* w) {
    auto* caixa = qobject_cast<TCaixa*>(w);
    vista = VeCaixa(caixa);
    const auto botao = tipo == QStringLiteral("Confirma") ? QDialogButtonBox::Yes : QDialogButtonBox::Ok;
    caixa->Botoes()->button(botao)->click();
  });

  // The real Qt dialogs, not the script, so the box actually shows and blocks until the step
  // clicks.
  TDialogosQt dialogos;
  // Starts true, so the rows without a question pass the answer check, and the confirmation must
  // return true for Yes.
  bool resposta = true;
  if (tipo == QStringLiteral("Informa")) dialogos.Informa(janela_.get(), texto);
  if (tipo == QStringLiteral("Confirma")) resposta = dialogos.Confirma(janela_.get(), texto);
  if (tipo == QStringLiteral("Erro")) dialogos.MostraErro(janela_.get(), texto);
  if (tipo == QStringLiteral("Relata")) dialogos.Relata(janela_.get(), texto);

  QCOMPARE(usuario.Restantes(), 0);
  QVERIFY(vista.has_value());
  QVERIFY(resposta);
  QCOMPARE(vista->titulo, titulo);
  QCOMPARE(vista->texto, texto);
  // Rich text is off and the text equals the one given, so the tag shows as written.
  QVERIFY(!vista->aceitaFormatacao);
  QVERIFY(vista->selecionavel);
  QCOMPARE(vista->blocos, 5);
  // More than two lines beyond the five paragraphs means the long value was wrapped inside the
  // box.
  QVERIFY2(vista->linhas > vista->blocos + 2, qPrintable(QString::number(vista->linhas)));
  QVERIFY2(vista->larguraTexto <= vista->larguraVista,
           qPrintable(QStringLiteral("%1 > %2").arg(vista->larguraTexto).arg(vista->larguraVista)));
  QVERIFY(vista->dentroDaCaixa);
}

// The report of a month with many kinds of lines not taken scrolls inside its box,
// whole, and its button "Copiar" puts the whole text on the clipboard; Enter closes it.
void TestFrmVantrel::theReportScrollsAndIsCopied() {
  // 120 lines, each with a three-digit name and line i+3. For example, i=7 gives "X007" and ":10",
  // enough to overflow the box.
  QString relatorio = QStringLiteral("Linhas que não foram levadas ao arquivo consolidado:");
  for (int i = 0; i < 120; ++i) {
    relatorio += QStringLiteral("\n  \"X%1\" (não é registro do leiaute): 1 linha (/dados/filial.txt:%2)")
                     .arg(i, 3, 10, QLatin1Char('0'))
                     .arg(i + 3);
  }
  // The clipboard is cleared, so its text afterwards can only come from the Copiar button.
  QGuiApplication::clipboard()->clear();
  MostraJanela();
  int rolagem = 0;
  std::optional<TCaixaVista> vista;
  TUsuario usuario;
  usuario.Passo("TCaixa", [&](QWidget* w) {
    auto* caixa = qobject_cast<TCaixa*>(w);
    vista = VeCaixa(caixa);
    // A positive scroll maximum shows the text is longer than the box and scrolls, instead of
    // growing the box.
    rolagem = caixa->ControleTexto()->verticalScrollBar()->maximum();
    caixa->findChild<QPushButton*>(QStringLiteral("Copiar"))->click();
    // Return closes the box, so the report's default button answers Enter.
    QTest::keyClick(caixa, Qt::Key_Return);
  });

  TDialogosQt().Relata(janela_.get(), relatorio);

  QCOMPARE(usuario.Restantes(), 0);
  QVERIFY(vista.has_value());
  QCOMPARE(vista->texto, relatorio);
  QVERIFY(vista->selecionavel);
  QVERIFY(vista->dentroDaCaixa);
  QVERIFY(rolagem > 0);
  QCOMPARE(QGuiApplication::clipboard()->text(), relatorio);
}

// Qt's save dialog of the output, as the user meets it: it starts in the folder given
// with no file name filled in, says "Salvar", and asks before replacing a file.
void TestFrmVantrel::theSaveDialogAsksBeforeReplacing_data() {
  // Whether the output already exists before the dialog opens.
  QTest::addColumn<bool>("existe");
  // The answer to the replace question; empty when none is expected.
  QTest::addColumn<QString>("resposta");
  // "sim" answers Yes to Qt's question; "nao" answers No, then cancels the dialog.
  QTest::newRow("new file: no question") << false << QString();
  QTest::newRow("existing file, replace: yes") << true << "sim";
  QTest::newRow("existing file, replace: no, then cancel") << true << "nao";
}

void TestFrmVantrel::theSaveDialogAsksBeforeReplacing() {
  QFETCH(bool, existe);
  QFETCH(QString, resposta);
  const QString saida = Caminho(QStringLiteral("saida.txt"));
  // The earlier content must survive in every row, since the dialog only picks a name.
  if (existe) CriaArquivo(QStringLiteral("saida.txt"), "anterior\r\n");

  QFileDialog::AcceptMode modo = QFileDialog::AcceptOpen;
  bool confirmaSubstituicao = false;
  QString pastaInicial, nomeInicial, titulo, botao, tipoPasta, pergunta;
  TUsuario usuario;
  // The step records the dialog's settings, then selects the output.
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
    // Accepting is queued so the step returns first. When the file exists, the acceptance opens
    // Qt's question as a nested modal box, and a later tick answers it.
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
    // After No the save dialog stays open, and this step cancels it.
    usuario.Passo("QFileDialog", [](QWidget* w) { QMetaObject::invokeMethod(w, "reject", Qt::QueuedConnection); });
  }

  TDialogosQt dialogos;
  // A marker value, so a cancelled dialog can be shown to leave the path untouched.
  QString escolhido = QStringLiteral("(nada)");
  const bool aceito = dialogos.SalvaArquivo(janela_.get(), pasta_->path(), escolhido);

  QCOMPARE(usuario.Restantes(), 0);
  QCOMPARE(modo, QFileDialog::AcceptSave);
  QVERIFY(confirmaSubstituicao);
  QCOMPARE(pastaInicial, QDir(pasta_->path()).absolutePath());
  QCOMPARE(nomeInicial, QString());
  QVERIFY2(titulo.startsWith(QStringLiteral("Salvar")), qPrintable(titulo));
  QCOMPARE(botao, QStringLiteral("&Salvar"));
  // The icon provider names folders in Portuguese, so the translations installed for the run are
  // in effect.
  QCOMPARE(tipoPasta, QStringLiteral("Pasta"));
  QCOMPARE(pergunta.isEmpty(), !existe);
  // Qt's own question, in Portuguese: "saida.txt já existe. Deseja substituí-la?"
  if (existe) {
    QVERIFY2(pergunta.contains(QStringLiteral("saida.txt")) && pergunta.contains(QStringLiteral("já existe")),
             qPrintable(pergunta));
  }
  QCOMPARE(aceito, resposta != QStringLiteral("nao"));
  // The accepted path comes back with native separators.
  QCOMPARE(escolhido, aceito ? QDir::toNativeSeparators(saida) : QStringLiteral("(nada)"));
  if (existe) QCOMPARE(LeArquivo(saida), QByteArray("anterior\r\n"));
}

// Qt's open dialog of the branches takes several existing files at once, and starts
// at the path chosen last; the first of them is the path chosen now.
void TestFrmVantrel::theOpenDialogOfBranchesTakesSeveralFiles() {
  // Both files are in the scratch folder, where the dialog starts because caminho is a.
  const QString a = CriaArquivo(QStringLiteral("a.txt"), CabecalhoMatriz);
  const QString b = CriaArquivo(QStringLiteral("b.txt"), CabecalhoMatriz);
  QFileDialog::FileMode modo = QFileDialog::AnyFile;
  QString pastaInicial;
  TUsuario usuario;
  usuario.Passo("QFileDialog", [&](QWidget* w) {
    auto* dialogo = qobject_cast<QFileDialog*>(w);
    modo = dialogo->fileMode();
    pastaInicial = dialogo->directory().absolutePath();
    auto* nome = dialogo->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // A quoted list in the name field chooses both files, relative to the folder shown.
    nome->setText(QStringLiteral("\"b.txt\" \"a.txt\""));
    QMetaObject::invokeMethod(dialogo, "accept", Qt::QueuedConnection);
  });

  TDialogosQt dialogos;
  QString caminho = a;
  QStringList escolhidos;
  const bool aceito = dialogos.AbreArquivos(janela_.get(), caminho, escolhidos);

  QCOMPARE(usuario.Restantes(), 0);
  QVERIFY(aceito);
  QCOMPARE(modo, QFileDialog::ExistingFiles);
  QCOMPARE(pastaInicial, QDir(pasta_->path()).absolutePath());
  // The dialog does not fix an order, so the choices are sorted before comparing. caminho must
  // still be the first as returned.
  QStringList ordenados = escolhidos;
  ordenados.sort();
  QCOMPARE(ordenados, (QStringList{a, b}));
  QCOMPARE(caminho, escolhidos.constFirst());
}

// Provides main and the QApplication that the widgets and dialogs need.
QTEST_MAIN(TestFrmVantrel)
#include "test_uFrmVantrel.moc"

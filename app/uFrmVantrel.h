#pragma once
// The main window: three steps that lead the user from the headquarters file to the
// consolidated file. The window holds the controls and the handlers; the unify command
// runs the same core as the command line (engine/Unificacao.h), on a thread of its own,
// while the window shows its steps and keeps answering.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "app/Dialogos.h"
#include "engine/RelatorioLinhas.h"
#include "engine/Unificacao.h"

class QAction;
class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMimeData;
class QProgressBar;
class QPushButton;
class QShowEvent;

// A file dialog of the window. The open dialog, shared by the headquarters and branch
// buttons, starts at the path chosen last and keeps the path chosen now (the first one,
// when several are chosen at once). The save dialog of the consolidated file starts in
// InitialDir with no file chosen: nothing is picked for the user to confirm.
class TDialogoArquivo : public QObject {
  Q_OBJECT
public:
  enum class TTipo { Abrir, Salvar };
  TDialogoArquivo(IDialogos& dialogos, QWidget* janela, TTipo tipo);

  // Shows the dialog; false when the user cancels.
  bool Execute();
  // Shows the open dialog taking several files at once; Files() holds them.
  bool ExecuteVarios();
  const QString& FileName() const { return MFileName; }
  const QStringList& Files() const { return MFiles; }
  void SetInitialDir(const QString& pasta) { MInitialDir = pasta; }

private:
  IDialogos& MDialogos;
  QWidget* MJanela;
  TTipo MTipo;
  QString MFileName;
  QStringList MFiles;
  QString MInitialDir;
};

// The local files that a drag from the file manager carries, in order.
QStringList ArquivosArrastados(const QMimeData* dados);

// The text of the box of an error that ended a command: its message, the explanation
// of the message when it has one, and, when the error names its place, the file and
// line ("file:line", or the file alone when the failure concerns the whole file).
QString TextoDoErro(const std::exception& erro);

class TFrmVantrelSPED : public QWidget {
  Q_OBJECT
public:
  explicit TFrmVantrelSPED(IDialogos& dialogos, QWidget* parent = nullptr);
  // The controls outlive the window's own part: what they signal while they go reaches
  // no handler.
  ~TFrmVantrelSPED() override;
  TFrmVantrelSPED(const TFrmVantrelSPED&) = delete;
  TFrmVantrelSPED& operator=(const TFrmVantrelSPED&) = delete;

protected:
  void showEvent(QShowEvent* event) override;
  // Refused while a run is in progress: the run uses the window to the end.
  void closeEvent(QCloseEvent* event) override;
  // Files dropped from the file manager: on the branch list, each becomes a branch; on
  // the headquarters field, one file becomes the headquarters.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  class TExecucao;

  void MontaControles();

  // Runs an event handler; an error that reaches its top is shown in the error box
  // and leaves the window as the handler left it.
  void Executa(const std::function<void()>& tratador);
  void Executa(void (TFrmVantrelSPED::*tratador)());

  void FormCreate();
  void FormShow();
  void BtnMatrizClick();
  void BtnFilialClick();
  void BtnLimparClick();
  void BitBtn1Click();
  // The headquarters field left, or Enter pressed in it: the company of a path typed
  // or pasted there is read as that of a file chosen.
  void EdtMatrizExit();
  void RemoverClick();

  void UnificaArquivos();
  // Runs the core on a worker thread and waits for it with the window's events still
  // served; an error of the run is raised here, as if the core had run on this thread.
  // Answers the run's report of its lines.
  TResultadoUnificacao ExecutaUnificacao(const std::string& matriz, const std::vector<std::string>& arquivos,
                                         const std::string& saida);
  void MostraEtapa(const QString& etapa);
  // Takes a path as the headquarters file and shows its company.
  void DefineMatriz(const QString& caminho);
  // Reads the company of the path in the headquarters field; a failure leaves the
  // company shown before.
  void LeEmpresaDaMatriz();
  // Adds the branch files chosen or dropped together, each with the checks of one; a
  // file refused is told, naming it when there are several, and the others are added.
  void IncluiFiliais(const QStringList& caminhos);
  // Adds one branch file after its checks, or tells why it is refused.
  void IncluiFilial(const QString& caminho, bool nomeia);
  bool AlgumaFilialMarcada() const;
  std::vector<std::string> ListaArquivos() const;
  bool EstaNasListas(const QString& caminho) const;
  QString LeNomeEmpresa(const QString& caminho) const;

  IDialogos& MDialogos;
  bool MEmExecucao = false;
  // The headquarters path whose company was read last, as it stood in the field.
  QString MMatrizLida;
  // The folder of the last consolidated file written; empty before the first.
  QString MPastaSaida;

  QWidget* Panel1 = nullptr;
  QLabel* Image1 = nullptr;
  QLabel* LblTitulo = nullptr;
  QLabel* LblDescricao = nullptr;
  QWidget* Panel2 = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QLineEdit* EdtMatriz = nullptr;
  QPushButton* BtnMatriz = nullptr;
  QLabel* Label2 = nullptr;
  QLineEdit* EdtEmpresa = nullptr;
  QLabel* Label4 = nullptr;
  QGroupBox* GroupBox2 = nullptr;
  QLabel* Label3 = nullptr;
  QPushButton* BtnFilial = nullptr;
  QListWidget* CheckFiliais = nullptr;
  // Removes the selected branches: the Delete key on the list and its context menu.
  QAction* AcaoRemover = nullptr;
  QLabel* Label5 = nullptr;
  QPushButton* BtnLimpar = nullptr;
  QPushButton* BitBtn1 = nullptr;
  QLabel* Label6 = nullptr;
  // The step of a run in progress, hidden between runs.
  QLabel* LblEtapa = nullptr;
  QProgressBar* BarraProgresso = nullptr;
  TDialogoArquivo* Abrir = nullptr;
  TDialogoArquivo* Salvar = nullptr;
};

#pragma once
// The main window: three steps that lead the user from the headquarters file to the
// consolidated file. The window holds the controls and the handlers; the unify command
// runs the same core as the command line (engine/Unificacao.h), on a thread of its own,
// while the window shows its steps and keeps answering.

#include <QObject>
#include <QString>
#include <QWidget>
#include <exception>
#include <string>
#include <vector>

#include "app/Dialogos.h"
#include "engine/RelatorioLinhas.h"

class QCloseEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QShowEvent;

// A file dialog of the window. The open dialog, shared by the headquarters and branch
// buttons, starts at the path chosen last and keeps the path chosen now. The save
// dialog of the consolidated file starts in the folder of the output chosen last, or
// else in InitialDir, with no file chosen: nothing is picked for the user to confirm.
class TDialogoArquivo : public QObject {
  Q_OBJECT
public:
  enum class TTipo { Abrir, Salvar };
  TDialogoArquivo(IDialogos& dialogos, QWidget* janela, TTipo tipo);

  // Shows the dialog; false when the user cancels.
  bool Execute();
  const QString& FileName() const { return MFileName; }
  void SetInitialDir(const QString& pasta) { MInitialDir = pasta; }

private:
  IDialogos& MDialogos;
  QWidget* MJanela;
  TTipo MTipo;
  QString MFileName;
  QString MInitialDir;
};

// The text of the box of an error that ended a command: its message, the explanation
// of the message when it has one, and, when the error names its place, the file and
// line ("file:line", or the file alone when the failure concerns the whole file).
QString TextoDoErro(const std::exception& erro);

class TFrmVantrelSPED : public QWidget {
  Q_OBJECT
public:
  explicit TFrmVantrelSPED(IDialogos& dialogos, QWidget* parent = nullptr);

protected:
  void showEvent(QShowEvent* event) override;
  // Refused while a run is in progress: the run uses the window to the end.
  void closeEvent(QCloseEvent* event) override;

private:
  class TExecucao;

  void MontaControles();

  // Runs an event handler; an error that reaches its top is shown in the error box
  // and leaves the window as the handler left it.
  void Executa(void (TFrmVantrelSPED::*tratador)());

  void FormCreate();
  void FormShow();
  void BtnMatrizClick();
  void BtnFilialClick();
  void BtnLimparClick();
  void BitBtn1Click();

  void UnificaArquivos();
  // Runs the core on a worker thread and waits for it with the window's events still
  // served; an error of the run is raised here, as if the core had run on this thread.
  // Answers the run's report of its lines.
  TRelatorioLinhas ExecutaUnificacao(const std::string& matriz, const std::vector<std::string>& arquivos,
                                     const std::string& saida);
  void MostraEtapa(const QString& etapa);
  std::vector<std::string> ListaArquivos() const;
  bool EstaNasListas(const QString& caminho) const;
  QString LeNomeEmpresa(const QString& caminho) const;

  IDialogos& MDialogos;
  bool MEmExecucao = false;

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

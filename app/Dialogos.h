#pragma once
// The dialogs of the window: its open-file dialog, the save dialog of the output and
// its message boxes. The program shows Qt's (TDialogosQt); the window's tests answer
// them from a script, so that every path of a command runs without a modal loop.

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

#include "engine/Resumo.h"

class QDialogButtonBox;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QWidget;

class IDialogos {
public:
  virtual ~IDialogos() = default;

  // The open-file dialog: no filter, and a path that does not exist yet may be typed.
  // caminho comes in as the path chosen last, where the dialog starts, and leaves as
  // the path chosen now. False when the user cancels; caminho is then unchanged.
  virtual bool AbreArquivo(QWidget* pai, QString& caminho) = 0;
  // The same open dialog, taking several existing files at once. caminho as above: it
  // leaves as the first path chosen; escolhidos leaves with every path chosen, in order.
  virtual bool AbreArquivos(QWidget* pai, QString& caminho, QStringList& escolhidos) = 0;
  // The save dialog of the consolidated file. It starts in the folder pasta with no
  // file chosen, and asks before replacing a file that exists. caminho leaves as the
  // path chosen; false when the user cancels.
  virtual bool SalvaArquivo(QWidget* pai, const QString& pasta, QString& caminho) = 0;
  // An information box with an OK button.
  virtual void Informa(QWidget* pai, const QString& texto) = 0;
  // A confirmation box with Yes and No buttons; true on Yes.
  virtual bool Confirma(QWidget* pai, const QString& texto) = 0;
  // The box of an error that ended a command.
  virtual void MostraErro(QWidget* pai, const QString& texto) = 0;
  // The run's report of the lines that the consolidated file did not take, after its
  // success: plain text that the user can select and copy.
  virtual void Relata(QWidget* pai, const QString& texto) = 0;
  // The run's summary, after its success and its report: the table of TabelaResumo,
  // which can be saved as CSV.
  virtual void MostraResumo(QWidget* pai, const TResumo& resumo) = 0;

protected:
  IDialogos() = default;
  IDialogos(const IDialogos&) = default;
  IDialogos& operator=(const IDialogos&) = default;
};

// The window's message box: an icon, a text and its buttons. The text is plain text,
// whatever it holds ("<u>" is shown as typed), each line of it a paragraph of its own,
// wrapped inside the box, also in the middle of a word longer than a line (a value of
// 200 characters); it can be selected and copied. A text taller than the box scrolls.
class TCaixa final : public QDialog {
  Q_OBJECT
public:
  enum class TTipo { Informacao, Confirmacao, Erro, Relato };
  TCaixa(QWidget* pai, TTipo tipo, const QString& texto);

  QString Texto() const;
  // The control that shows the text, and the buttons.
  QTextEdit* ControleTexto() const { return MTexto; }
  QDialogButtonBox* Botoes() const { return MBotoes; }

private:
  QTextEdit* MTexto = nullptr;
  QDialogButtonBox* MBotoes = nullptr;
};

// The summary of a run: its table (TabelaResumo), a column per file and one for the
// consolidated file, the amounts that do not agree marked; "Salvar CSV" saves it as
// CsvResumo writes it, at the path `pedeCaminho` answers (empty: cancelled); a saving
// that fails is told to `mostraErro`.
class TDlgResumo final : public QDialog {
  Q_OBJECT
public:
  TDlgResumo(QWidget* pai, const TResumo& resumo, std::function<QString()> pedeCaminho,
             std::function<void(const QString&)> mostraErro);

  QTableWidget* Tabela() const { return MTabela; }
  QPushButton* BotaoCsv() const { return MCsv; }
  // Saves the CSV where the user says; true once saved.
  bool SalvaCsv();

private:
  const TResumo& MResumo;
  std::function<QString()> MPedeCaminho;
  std::function<void(const QString&)> MMostraErro;
  QTableWidget* MTabela = nullptr;
  QPushButton* MCsv = nullptr;
};

// Qt's modal dialogs, with Portuguese texts. A box always shows the arrow pointer,
// also while a command has the wait cursor on.
class TDialogosQt final : public IDialogos {
public:
  bool AbreArquivo(QWidget* pai, QString& caminho) override;
  bool AbreArquivos(QWidget* pai, QString& caminho, QStringList& escolhidos) override;
  bool SalvaArquivo(QWidget* pai, const QString& pasta, QString& caminho) override;
  void Informa(QWidget* pai, const QString& texto) override;
  bool Confirma(QWidget* pai, const QString& texto) override;
  void MostraErro(QWidget* pai, const QString& texto) override;
  void Relata(QWidget* pai, const QString& texto) override;
  void MostraResumo(QWidget* pai, const TResumo& resumo) override;
};

// Installs Qt's own texts in Brazilian Portuguese (file dialogs, standard buttons,
// their questions) and the Brazilian locale for what the dialogs format (sizes,
// dates), whatever the machine's language: the users are Brazilian and every text of
// the window is Portuguese. False when Qt's translation is not installed; the dialogs
// then speak English.
bool InstalaTraducaoQt();

// The window program: one window, TFrmVantrelSPED, until the user closes it. The number
// and date settings of the system are fixed (common/FormatSettings.h) and do not
// follow the locale that the toolkit sets up. Qt's own texts (file dialogs, standard
// buttons) are always in Brazilian Portuguese, like the window's.

#include <QApplication>
#include <QtGlobal>

#include "app/Dialogos.h"
#include "app/uFrmVantrel.h"
#include "common/VersaoSistema.h"
#include "engine/Salvamento.h"

int main(int argc, char* argv[]) {
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantrel SPED PIS/COFINS"));
  QApplication::setApplicationVersion(QString::fromStdString(VersaoSistema()));
  if (!InstalaTraducaoQt()) {
    qWarning("Tradução do Qt para o português (qtbase_pt_BR) não instalada: os diálogos aparecem em inglês.");
  }

  TrataInterrupcoes("Vantrel SPED interrompido: nada foi gravado.\n");
  TDialogosQt dialogos;
  TFrmVantrelSPED janela(dialogos);
  janela.show();
  return QApplication::exec();
}

// The window program: one window, TFrmVantrelSPED, until the user closes it. The number
// and date settings of the system are fixed (common/FormatSettings.h) and do not
// follow the locale that the toolkit sets up.

#include <QApplication>

#include "app/Dialogos.h"
#include "app/uFrmVantrel.h"
#include "common/VersaoSistema.h"

int main(int argc, char* argv[]) {
  QApplication aplicacao(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Vantrel SPED PIS/COFINS"));
  QApplication::setApplicationVersion(QString::fromStdString(VersaoSistema()));

  TDialogosQt dialogos;
  TFrmVantrelSPED janela(dialogos);
  janela.show();
  return QApplication::exec();
}

#include "platform/ui/Configuracao.h"

#include <QApplication>
#include <QThread>

#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace ui {

qint64 numeroConfigurado(const QString& chave, qint64 padrao, qint64 minimo, qint64 maximo) {
  return shell::Settings::wholeNumber(chave, padrao, minimo, maximo);
}

void avisaConfiguracao(const QString& aviso) {
  // a program without windows (a workstation's tool), or another thread,
  // has only the log
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) &&
      QThread::currentThread() == QCoreApplication::instance()->thread())
    Dialogs::messageBox(aviso, Icon::Warning);
}

}  // namespace ui

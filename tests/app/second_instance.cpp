// The program as another process would run it, with its messages written
// to standard output instead of shown. With REPPELM_PARA_NA_MENSAGEM set it
// stays at that message, never answered, for the test to end it there.
#include <QThread>
#include <cstdio>

#include "app/Program.h"
#include "platform/ui/Dialogs.h"

int main(int argc, char** argv) {
  const QString paraEm = qEnvironmentVariable("REPPELM_PARA_NA_MENSAGEM");
  ui::Dialogs::setHandler([paraEm](const ui::Dialogs::Event& e) -> QVariant {
    std::printf("%s\n", e.text.toUtf8().constData());
    std::fflush(stdout);
    if (!paraEm.isEmpty() && e.text == paraEm)
      for (;;) QThread::sleep(60);
    return {};
  });
  return app::runProgram(argc, argv);
}

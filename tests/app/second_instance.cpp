// The program as a second process would run it, with its messages written to
// standard output instead of shown.
#include <cstdio>

#include "app/Program.h"
#include "platform/ui/Dialogs.h"

int main(int argc, char** argv) {
  ui::Dialogs::setHandler([](const ui::Dialogs::Event& e) -> QVariant {
    std::printf("%s\n", e.text.toUtf8().constData());
    std::fflush(stdout);
    return {};
  });
  return app::runProgram(argc, argv);
}

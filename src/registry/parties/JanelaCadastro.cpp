/*
 * Deletes the record on screen and empties the window last, so a refusal or an error leaves the
 * fields untouched.
 */
#include "registry/parties/JanelaCadastro.h"

#include <QLineEdit>

#include "platform/ui/Dialogs.h"

namespace registry {

void CadastroComExclusao::eliminaDaTela(const QString& pergunta) {
  if (Cod == 0) return;
  try {
    // a record in use is refused before anything is asked
    if (!pergunta.isEmpty() && (emUso(Cod) || ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes))
      return;
    if (!eliminaRegistro(Cod)) return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // With Cod back at 0, a second click stops at the first check.
  Cod = 0;
  Codigo->clear();
  limpaCampos();
  Mensagem(QStringLiteral("Registro Excluído"));
  focaCodigo();
}

}  // namespace registry

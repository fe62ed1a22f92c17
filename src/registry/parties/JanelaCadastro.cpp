#include "registry/parties/JanelaCadastro.h"

#include <QLineEdit>

#include "platform/ui/Dialogs.h"

namespace registry {

void CadastroComExclusao::eliminaDaTela() {
  if (Cod == 0) return;
  try {
    if (!eliminaRegistro(Cod)) return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Cod = 0;
  Codigo->clear();
  limpaCampos();
  Mensagem(QStringLiteral("Registro Excluído"));
  focaCodigo();
}

}  // namespace registry

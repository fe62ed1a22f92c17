/*
 * Takes the list "Tela1" out of the window's body layout, puts it in a new row beside a panel and
 * returns the panel's layout, still empty.
 */
#include "registry/customers/JanelaListaClientes.h"

#include <QBoxLayout>

#include "app/LookupForm.h"
#include "platform/ui/Widgets.h"

namespace registry::cliente {

QVBoxLayout* painelLateral(app::LookupForm* w, const QString& name, int stretch) {
  auto* corpo = static_cast<QBoxLayout*>(w->body()->layout());
  QWidget* lista = w->body()->findChild<QWidget*>(QStringLiteral("Tela1"));
  auto* lado = new ui::Panel(w->body(), name);
  auto* linha = new QHBoxLayout;
  if (lista) {
    corpo->removeWidget(lista);
    linha->addWidget(lista, 2);
  }
  // Against the list's stretch of 2, the default 1 gives the panel about a third of the width.
  linha->addWidget(lado, stretch);
  corpo->addLayout(linha);
  return new QVBoxLayout(lado);
}

}  // namespace registry::cliente

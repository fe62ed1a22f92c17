/*
 * Adds the label Lp to the form's campos() with word wrap off, and lets the Lp property read and
 * replace the label's own text.
 */
#include "registry/catalogue/JanelaProduto.h"

#include <QLabel>

namespace registry::catalogo {

JanelaProduto::JanelaProduto(int number, const QString& title, Config config, QWidget* parent)
    : RegistroPorRepresentadaForm(number, title, std::move(config), parent) {
  Lp = campos().note("Lp", QString());
  Lp->setWordWrap(false);
}

QString JanelaProduto::textoLp() const { return Lp->text(); }
void JanelaProduto::setTextoLp(const QString& t) { Lp->setText(t); }

}  // namespace registry::catalogo

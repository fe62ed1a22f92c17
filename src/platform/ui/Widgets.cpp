#include "platform/ui/Widgets.h"

#include <QScrollBar>

namespace ui {

Panel::Panel(QWidget* parent, const QString& name) : QFrame(parent) {
  if (!name.isEmpty()) setObjectName(name);
  setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  setAutoFillBackground(true);
}

}  // namespace ui

namespace ui {

PaginaRolante::PaginaRolante(QWidget* conteudo, const QString& name) {
  setObjectName(name);
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // a click on the page around the fields, or on a button that takes no
  // focus, must leave the focus in the field: a scroll area would take it
  // and run the field's exit check at every such click
  setFocusPolicy(Qt::NoFocus);
  setWidget(conteudo);
}

QSize PaginaRolante::minimumSizeHint() const {
  QSize s = QScrollArea::minimumSizeHint();
  if (widget()) s.setWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
  return s;
}

}  // namespace ui

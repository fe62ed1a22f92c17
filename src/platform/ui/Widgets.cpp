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
  setWidget(conteudo);
}

QSize PaginaRolante::minimumSizeHint() const {
  QSize s = QScrollArea::minimumSizeHint();
  if (widget()) s.setWidth(widget()->minimumSizeHint().width() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth());
  return s;
}

}  // namespace ui

#include "platform/ui/Widgets.h"

namespace ui {

Panel::Panel(QWidget* parent, const QString& name) : QFrame(parent) {
  if (!name.isEmpty()) setObjectName(name);
  setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  setAutoFillBackground(true);
}

}  // namespace ui

#pragma once
#include <QFrame>
#include <QScrollArea>

namespace ui {

// A plain panel (rounded by FormataTela unless its "tag" is 11).
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr, const QString& name = QString());
};

// A page that scrolls down inside itself when the screen is shorter than
// it, so what lies around it (a page control's tabs, a window's footer)
// stays in sight: as wide as its contents need, never scrolling sideways.
class PaginaRolante : public QScrollArea {
  Q_OBJECT
 public:
  PaginaRolante(QWidget* conteudo, const QString& name);
  QSize minimumSizeHint() const override;
};

}  // namespace ui

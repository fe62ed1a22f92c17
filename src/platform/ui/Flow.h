#pragma once
#include <QHBoxLayout>
#include <functional>

class QObject;
class QWidget;

namespace ui {

// A row of controls (buttons, menu entries, radio buttons) that wraps onto
// more lines when the width it gets is less than it asks for. Built and
// filled as a QHBoxLayout: a stretch before the controls aligns every line
// to the right, one after them to the left, both centre them; a stretchy
// control or a stretch between controls takes what a line leaves.
class WrapRow : public QHBoxLayout {
 public:
  explicit WrapRow(QWidget* parent = nullptr);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  int minimumHeightForWidth(int width) const override { return heightForWidth(width); }
  // as narrow as its widest control
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

 private:
  // Lays the controls out in rect (when apply) and gives the height used.
  int arrange(const QRect& rect, bool apply) const;
  // the height at the last width asked, until the row or a control in it
  // changes (a window's layout asks it many times a pass)
  mutable int m_largura = -1;
  mutable int m_altura = 0;
};

// A step that makes what owner lays out narrower (fields into fewer
// columns); false once it cannot narrow any further. fitWindow takes the
// steps of a window that is wider than the screen.
void addNarrowing(QObject* owner, std::function<bool()> step);
// Takes one step of every narrowing inside window; false when none could.
bool narrowOnce(QWidget* window);

// The height the window's layout needs at that width (the lines its
// wrapping rows take there), at least its minimum height.
int heightAtWidth(QWidget* window, int width);

}  // namespace ui

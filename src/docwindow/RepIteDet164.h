#pragma once
#include "app/Form.h"

class QLineEdit;

// The copies prompt: how many copies of the order to make. Enter hands
// over the number typed (0 when it is not a whole number); Esc and the
// close image hand over 0, no copy, as a cancel does.
class TRepForDet164 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int NumCopia READ numCopia)
 public:
  explicit TRepForDet164(QWidget* parent = nullptr);
  int numCopia() const { return NumCopia; }

  QLineEdit* NumeroCopia;
  int NumCopia = 0;

 protected:
  void done(int r) override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // The number field takes the focus, its text selected: typed over at once.
  void FormActivate() override;

 private:
  // The window's region a rounded rectangle.
  void arredonda();
  bool m_cancelado = false;
};

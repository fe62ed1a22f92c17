#pragma once
#include "app/Form.h"

class QLineEdit;

// The copies prompt: how many copies of the order to make. Enter, Esc and
// the close image all hand over the number typed (0 when it is not a whole
// number); there is no cancel.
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
  // The number field takes the focus, its text selected: typed over at once.
  void FormActivate() override;
};

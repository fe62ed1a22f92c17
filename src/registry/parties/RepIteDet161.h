#pragma once
#include "app/LookupForm.h"


// Firm chooser: the user's own firms (USUARIO); the firm under the cursor
// when the window closes, however it is closed, becomes the one the program
// works for (the main window's CodUS).
class TRepForDet161 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int CodUS MEMBER CodUS)
 public:
  explicit TRepForDet161(QWidget* parent = nullptr);

  // The firm chosen; stays as it was when there is none to choose.
  int CodUS = 0;
  QToolButton* SelCodUS;  // "Seleciona a representação"

 protected:
  void done(int r) override;
};

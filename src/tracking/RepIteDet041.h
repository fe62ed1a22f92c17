#pragma once
#include "app/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Window 041: an order put back from one of its XML copies, or every copy
// of a folder, after the user saw what each copy holds and replaces.
class TRepForDet041 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet041(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QPushButton *SpeedButton1, *SpeedButton2;
  QLabel* Moslab;

  // The copy of that header file, after the user confirms; false when it
  // was refused or not confirmed.
  bool RecuperaPedido(const QString& arquivoCabecalho, bool pergunta = true);
  void SpeedButton1Click();
  void SpeedButton2Click();
  // The copies of the folder, oldest first; returns how many were restored.
  int RecuperaPasta(const QString& pasta);
};

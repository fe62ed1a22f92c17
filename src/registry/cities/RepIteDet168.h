#pragma once
#include "app/Form.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QToolButton;

// Cities from postal codes: fills CIDADE with the cities of a state found
// in the postal-code table, or deletes every city.
class TRepForDet168 : public app::Form {
  Q_OBJECT
 public:
  explicit TRepForDet168(QWidget* parent = nullptr);

  QComboBox* Uf;
  QToolButton* MontaCep;      // "Monta cidade pela UF"
  QToolButton* SpeedButton1;  // "Elimina todas a cidades"
  QLabel* Image1;             // a click closes the window
  QProgressBar* ActivityIndicator1;

  void MontaCepClick();
  void SpeedButton1Click();
  void UfEnter();

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

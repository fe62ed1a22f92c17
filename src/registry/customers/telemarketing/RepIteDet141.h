#pragma once
#include "app/Form.h"

class QPushButton;
class QToolButton;
namespace ui {
class DateEdit;
}

// Window 141: the telemarketing sheets to call back within a period, as a
// printed list, and the current customer's sheet (window 140).
class TRepForDet141 : public app::Form {
  Q_OBJECT
  // The customer of the main list, as text ("0": none).
  Q_PROPERTY(QString CODCLI MEMBER CODCLI)

 public:
  explicit TRepForDet141(QWidget* parent = nullptr);

  QString CODCLI;
  int JaFez = 0;
  int PorDat = 0;  // 1 while the final date has the focus

  ui::DateEdit* DatIni;
  ui::DateEdit* DatFin;
  QPushButton* SpeedButton9;  // "Visualiza/Imprime"
  QPushButton* SpeedButton2;  // "Telemarketing"
  QToolButton* Image1;        // close

  void SpeedButton9Click();
  void SpeedButton2Click();

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* e) override;
};

namespace registry::telemarketing {
// The sheets' windows are small rounded panels centred on the screen, of
// their design size unless their content asks for more.
void formaPainel(app::Form* w, const QSize& desenho);
void arredonda(QWidget* w);
// Leaving a date field that holds neither a date nor blanks: "Data inválida!!"
// and back into it.
void confereDataAoSair(app::Form* w, ui::DateEdit* campo);
}  // namespace registry::telemarketing

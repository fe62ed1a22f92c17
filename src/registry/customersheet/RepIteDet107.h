/*
 * Declares the window that holds one customer's sheet data between the first activation and the
 * report buttons, which share it.
 */
#pragma once
#include "app/Form.h"
#include "registry/customersheet/FichaTecnica.h"

class QPushButton;
class QToolButton;

// Window 107: the technical sheet of one customer, summary or complete.
class TRepForDet107 : public app::Form {
  Q_OBJECT
  Q_PROPERTY(int CodPos MEMBER CodPos)

 public:
  explicit TRepForDet107(QWidget* parent = nullptr);

  int CodPos = 0;
  // 1 from the first activation on; keeps the customer row from being read again.
  int JaFez = 0;
  int CodGru = 0;
  QString NomGru;
  QString Rua, RuaCob, RuaEnt;

  QPushButton* SpeedButton2 = nullptr;  // Resumida
  QPushButton* SpeedButton1 = nullptr;  // Completa
  QToolButton* Image1 = nullptr;        // close

  void SpeedButton2Click();
  void SpeedButton1Click();
  void Image1Click();

 protected:
  void FormActivate() override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void preview(report::Report& r);
  // Must stay filled while a report built from it is previewed.
  registry::customersheet::SheetData m_data;
};

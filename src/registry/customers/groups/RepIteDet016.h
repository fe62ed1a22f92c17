#pragma once
#include "app/RegistryForm.h"

class QPushButton;

namespace ui {
class Panel;
}

// Customer-group registry: groups (GRUCLI) with their minimum order value,
// and the list of a group's customers.
class TRepForDet016 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet016(QWidget* parent = nullptr);

  QLineEdit* Descricao;
  ui::MoneyEdit* ValMin;
  QToolButton* SpeedButton3;  // "Quais os clientes que pertencem a este grupo"
  ui::Panel* TelaGru;         // the group's customers
  QLabel* LabelGru;
  ui::DataGrid* DBGrid2;
  QToolButton* SGGruCli;      // "Retorna"

  void SpeedButton12Click();  // "ELIMINA REGISTRO", after the question
  void SpeedButton3Click();
  void SGGruCliClick();

 protected:
  bool completaCampos() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;
};

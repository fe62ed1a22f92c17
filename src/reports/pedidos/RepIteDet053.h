#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/Efetivados.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Window 053: the orders placed in a period, by order date or by forecast
// delivery date, in four report layouts (by manufacturer, plain, by date,
// with items), to the workbook or mailed as PDF.
class TRepForDet053 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet053(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  static reports::pedidos::OpcoesEfetivados opcoes(const reports::Filtros& f);

  QLineEdit* COD_DA_FABRICA = nullptr;
  QLabel* LP = nullptr;
  QPushButton* SpeedButton15 = nullptr;

 private:
  void confereProduto();
  void consultaProduto();
};

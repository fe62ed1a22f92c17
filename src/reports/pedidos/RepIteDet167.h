#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/Efetivados.h"

class QPushButton;

// Window 167: the quotes of a period, all of them, those turned into orders
// or those not turned, by manufacturer; printed, mailed as PDF or to the
// workbook. Its "." button writes the quotes' commission percentages to the
// orders they became.
class TRepForDet167 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet167(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  static reports::pedidos::OpcoesEfetivados opcoes(const QVariantMap& o);

  QPushButton* SpeedButton3 = nullptr;

 private:
  void gravaPercentuais();
};

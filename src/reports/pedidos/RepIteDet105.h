#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/PorRegiao.h"

// Window 105: the orders of a period by the customer's region and
// manufacturer, with their sums.
class TRepForDet105 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet105(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  static reports::pedidos::OpcoesPorRegiao opcoes(const QVariantMap& o);
};

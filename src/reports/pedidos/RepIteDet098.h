#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/Situacao.h"

// Window 098: where the orders of a period stand, with the commission on
// each, what was paid and what is still due, by order, forecast or billing
// date; printed or to the workbook.
class TRepForDet098 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet098(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  static reports::pedidos::OpcoesSituacao opcoes(const QVariantMap& o);
  static reports::Linha linha(const reports::pedidos::LinhaSituacao& l);
};

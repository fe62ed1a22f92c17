#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/Faturados.h"

// Window 099: the invoices posted against orders in a period of billing
// dates, by manufacturer or by region and manufacturer.
class TRepForDet099 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet099(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  static reports::pedidos::OpcoesFaturados opcoes(const QVariantMap& o);
  static reports::Linha linha(const reports::pedidos::Faturado& f);
};

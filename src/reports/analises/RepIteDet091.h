#pragma once
#include "reports/JanelaRelatorio.h"

// Window 091: a manufacturer's price list, printed in the layout that
// holds its reference prices, or as a sheet with each product's colours.
class TRepForDet091 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet091(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);
};

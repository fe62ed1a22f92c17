#pragma once
#include "reports/JanelaRelatorio.h"

// Window 127: the customers (or their groups) ranked by their share of a
// period's sales; printed or as a sheet.
class TRepForDet127 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet127(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);
};

#pragma once
#include "reports/JanelaRelatorio.h"

// Window 126: every item the customers ordered in a period, by customer
// and manufacturer; printed or as a sheet.
class TRepForDet126 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet126(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);
};

#pragma once
#include "reports/JanelaRelatorio.h"

// Window 123: the customers who did not buy in a period although they
// bought before or after it, with their last order; by the manufacturer of
// that order, or as a sheet by its date.
class TRepForDet123 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet123(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);
};

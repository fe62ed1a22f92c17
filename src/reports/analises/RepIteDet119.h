#pragma once
#include "reports/JanelaRelatorio.h"

// Window 119: the customers who bought in a period with the date of their
// last purchase: printed, as a simple sheet, or as the sheet of every
// company (each manufacturer's last date per customer, by their totals).
class TRepForDet119 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet119(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);
};

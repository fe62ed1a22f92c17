#pragma once
#include "reports/JanelaRelatorio.h"

// Window 055: the customer register by situation, region, salesperson,
// cities, segment and a manufacturer ordered from; printed in four layouts
// or exported with every address block and one column per segment.
class TRepForDet055 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet055(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  // The workbook: title rows, the 41 headings and one per segment, the
  // customers from row 7, every cell a text.
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c,
                       const QStringList& segmentos);
};

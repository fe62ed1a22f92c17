#pragma once
#include "reports/JanelaRelatorio.h"

// Window 074: the quantity and value sold of each product in a period and
// its share of the quantity, by manufacturer; printed or as a sheet.
class TRepForDet074 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet074(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);

 protected:
  // With a customer chosen: whether the others' purchases go in too.
  void completa(reports::Filtros& f) const override;
};

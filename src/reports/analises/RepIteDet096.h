#pragma once
#include "reports/JanelaRelatorio.h"

namespace ui {
class DateEdit;
}

// Window 096: the products' quantities in three periods side by side,
// printed by their share or as a purchase aid sheet.
class TRepForDet096 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet096(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);

  // The second and third periods (the first is the frame's).
  ui::DateEdit *DatPedIniB = nullptr, *DatPedFinB = nullptr, *DatPedIniC = nullptr, *DatPedFinC = nullptr;

 protected:
  void completa(reports::Filtros& f) const override;
};

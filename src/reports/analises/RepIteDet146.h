#pragma once
#include "reports/JanelaRelatorio.h"

class QLabel;
class QPushButton;

// Window 146: the pieces each customer ordered from a manufacturer in up
// to four collections, to a workbook.
class TRepForDet146 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet146(QWidget* parent = nullptr);
  static reports::Declaracao declara();
  static void planilha(excel::NovaPlanilha& p, const reports::Tabela& t, const reports::Cabecalho& c);

  // The four collection columns: their buttons, labels and "Desfazer".
  QPushButton* FilCol[4] = {};
  QLabel* FCol[4] = {};
  QPushButton* DesCol[4] = {};

 protected:
  void completa(reports::Filtros& f) const override;
};

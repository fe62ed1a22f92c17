#pragma once
#include "reports/JanelaRelatorio.h"
#include "reports/pedidos/Cancelados.h"

// Window 100: the cancelled orders of a period of cancellation dates or of
// order dates, by manufacturer, with the reason and who cancelled.
class TRepForDet100 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet100(QWidget* parent = nullptr);

  static reports::Declaracao declara();
  static const QVector<reports::Coluna>& colunas();
  static reports::Linha linha(const reports::pedidos::Cancelado& c);
};

#pragma once
#include <memory>

#include "reports/JanelaRelatorio.h"
#include "reports/vendas/Mapa.h"

// Window 147: the sales map of a manufacturer and a collection (or all
// of them, after "Desfazer"), per customer and class.
class TRepForDet147 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet147(QWidget* parent = nullptr);

 private:
  TRepForDet147(std::shared_ptr<reports::vendas::Mapa> mapa, QWidget* parent);
  std::shared_ptr<reports::vendas::Mapa> m_mapa;
};

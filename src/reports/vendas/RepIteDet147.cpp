#include "reports/vendas/RepIteDet147.h"

#include <QLabel>

#include "app/WindowRegistry.h"

TRepForDet147::TRepForDet147(QWidget* parent) : TRepForDet147(std::make_shared<reports::vendas::Mapa>(), parent) {}

TRepForDet147::TRepForDet147(std::shared_ptr<reports::vendas::Mapa> mapa, QWidget* parent)
    : JanelaRelatorio(reports::vendas::declara147(mapa), parent), m_mapa(std::move(mapa)) {
  // no collection until one is chosen, or all of them by "Desfazer"
  linha(reports::Filtro::Colecao)->label->clear();
}

REPPELM_REGISTER_WINDOW(147, TRepForDet147)

/*
 * Sets up the shared items window as number 86 with the bonus descriptor and caption.
 */
#include "bonus/RepIteDet086.h"

#include "app/WindowRegistry.h"
#include "bonus/Descritor.h"

TRepForDet086::TRepForDet086(QWidget* parent)
    : ItensDocumentoForm(bonus::descritorBonificacao(), 86, QStringLiteral("Itens da bonificação- 086"), parent) {}

REPPELM_REGISTER_WINDOW(86, TRepForDet086)

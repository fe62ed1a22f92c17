/*
 * Gives the shared items window the quote's descriptor and registers it as window 5.
 */
#include "quotes/RepIteDet005.h"

#include "app/WindowRegistry.h"
#include "quotes/Descritor.h"

TRepForDet005::TRepForDet005(QWidget* parent)
    : ItensDocumentoForm(quotes::descritorOrcamento(), 5, QStringLiteral("Itens do orçamento - 005"), parent) {}

REPPELM_REGISTER_WINDOW(5, TRepForDet005)

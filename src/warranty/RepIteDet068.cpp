/*
 * Runs the shared items window on the warranty descriptor, as window 68 under its own title.
 */
#include "warranty/RepIteDet068.h"

#include "app/WindowRegistry.h"
#include "warranty/Descritor.h"

TRepForDet068::TRepForDet068(QWidget* parent)
    : ItensDocumentoForm(warranty::descritorGarantia(), 68, QStringLiteral("Itens da garantia- 068"), parent) {}

REPPELM_REGISTER_WINDOW(68, TRepForDet068)

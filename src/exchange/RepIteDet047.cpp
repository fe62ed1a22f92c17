/*
 * Sets up the shared send window with number 47 and the cloud route, Via::Nuvem.
 */
#include "exchange/RepIteDet047.h"

#include "app/WindowRegistry.h"

TRepForDet047::TRepForDet047(QWidget* parent)
    : exchange::JanelaEnvio(47, QStringLiteral("Envia ped. para a central pelo aplicativo das nuvens - 047"), Via::Nuvem,
                            parent) {}

REPPELM_REGISTER_WINDOW(47, TRepForDet047)

/*
 * Sets up window 042 on the shared sending window, choosing the FTP route.
 */
#include "exchange/RepIteDet042.h"

#include "app/WindowRegistry.h"

TRepForDet042::TRepForDet042(QWidget* parent)
    : exchange::JanelaEnvio(42, QStringLiteral("Envia pedidos para a central por FTP - 042"), Via::Ftp, parent) {}

REPPELM_REGISTER_WINDOW(42, TRepForDet042)

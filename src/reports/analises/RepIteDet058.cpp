/*
 * Ties window 58 to the ready-made carrier declaration and adds nothing else to it.
 */
#include "reports/analises/RepIteDet058.h"

#include "app/WindowRegistry.h"
#include "reports/analises/Registros.h"

TRepForDet058::TRepForDet058(QWidget* parent) : JanelaRelatorio(reports::analises::registroTransportadoras(), parent) {}

REPPELM_REGISTER_WINDOW(58, TRepForDet058)

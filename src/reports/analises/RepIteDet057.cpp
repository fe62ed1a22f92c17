/*
 * Opens window 57 on the declaration from registroRepresentadas(), which supplies its whole
 * behaviour.
 */
#include "reports/analises/RepIteDet057.h"

#include "app/WindowRegistry.h"
#include "reports/analises/Registros.h"

TRepForDet057::TRepForDet057(QWidget* parent) : JanelaRelatorio(reports::analises::registroRepresentadas(), parent) {}

REPPELM_REGISTER_WINDOW(57, TRepForDet057)

/*
 * Opens window 56 on the declaration from registroVendedores(), which supplies its whole
 * behaviour.
 */
#include "reports/analises/RepIteDet056.h"

#include "app/WindowRegistry.h"
#include "reports/analises/Registros.h"

TRepForDet056::TRepForDet056(QWidget* parent) : JanelaRelatorio(reports::analises::registroVendedores(), parent) {}

REPPELM_REGISTER_WINDOW(56, TRepForDet056)

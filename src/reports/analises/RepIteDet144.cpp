/*
 * Opens a report window built wholly from the declaration that clientesComContatos() returns.
 */
#include "reports/analises/RepIteDet144.h"

#include "app/WindowRegistry.h"
#include "reports/analises/Registros.h"

TRepForDet144::TRepForDet144(QWidget* parent) : JanelaRelatorio(reports::analises::clientesComContatos(), parent) {}

REPPELM_REGISTER_WINDOW(144, TRepForDet144)

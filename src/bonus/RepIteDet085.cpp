#include "bonus/RepIteDet085.h"

#include "app/WindowRegistry.h"
#include "bonus/Descritor.h"

TRepForDet085::TRepForDet085(QWidget* parent) : DocumentoForm(bonus::descritorBonificacao(), parent) {}

REPPELM_REGISTER_WINDOW(85, TRepForDet085)

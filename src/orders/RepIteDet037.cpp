#include "orders/RepIteDet037.h"

#include "app/WindowRegistry.h"

TRepForDet037::TRepForDet037(QWidget* parent) : DocumentoForm(docwindow::descritorPedido(), parent) {}

REPPELM_REGISTER_WINDOW(37, TRepForDet037)

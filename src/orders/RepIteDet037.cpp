#include "orders/RepIteDet037.h"

#include "app/WindowRegistry.h"
#include "orders/Descritor.h"

TRepForDet037::TRepForDet037(QWidget* parent) : DocumentoForm(orders::descritorPedido(), parent) {}

REPPELM_REGISTER_WINDOW(37, TRepForDet037)

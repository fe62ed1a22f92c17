/*
 * Registers the order items window under 40, the number its constructor also passes on.
 */
#include "orders/RepIteDet040.h"

#include "app/WindowRegistry.h"
#include "orders/Descritor.h"

TRepForDet040::TRepForDet040(QWidget* parent)
    : ItensDocumentoForm(orders::descritorPedido(), 40, QStringLiteral("Itens do pedido - 040"), parent) {}

REPPELM_REGISTER_WINDOW(40, TRepForDet040)

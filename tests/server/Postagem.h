#pragma once
// The posting the office tests make of an order: an invoice of its whole
// value (100,00) with a commission of 5,00, as the billing window's
// spreadsheet road posts it.
#include <QString>

#include "billing/Baixa.h"

namespace testsupport {

inline billing::baixa::Baixa postagemInteira(int pedido) {
  billing::baixa::Baixa b;
  b.pedido = pedido;
  b.nf = QStringLiteral("NF%1").arg(pedido);
  b.faturamento = b.pagamentoComissao = QDate(2026, 4, 10);
  b.valorEntregue = core::Money::fromInt(100);
  b.valCom = b.valComOri = core::Money::fromInt(5);
  b.comPed = core::Money::fromInt(5);
  b.porExcel = true;
  return b;
}

}  // namespace testsupport

#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "data/DataModule.h"
#include "platform/core/Money.h"

// The orders a salesperson's installation can send to the central office:
// its own orders of a period (made here, never one that came from the
// office's copy nor one received from elsewhere, which carries the
// sender's number in PEDIDOVENDEDOR), marked "X" unless they were sent
// already.
namespace exchange::envio {

struct Filtro {
  QDate inicio, fim;
  int cliente = 0;  // 0: any
  int representada = 0;
  // The FTP window also lists orders whose PEDIDOVENDEDOR is empty, while
  // no filter is set; the cloud window never does.
  bool aceitaVazioSemFiltro = false;
};

struct Linha {
  QString sel;  // "X" to send; " " sent already
  int pedido = 0;
  int pedidoVendedor = 0;
  QString representada, cliente, condicaoPagamento;
  QDate dataPedido;
  QString dataEntrega, desMul;
  int codigoRep = 0;
  core::Money valorPedido;
  double qtd = 0;
  bool enviado = false;  // BORDERO 2 as stored, whatever the row's mark
};

// In ascending order number.
QVector<Linha> pedidosParaEnviar(data::DataModule& dm, const Filtro& f);

// The rows of these orders as they are stored now (those that still are),
// in ascending order number: a list brought up to date after a send.
QVector<Linha> relidos(data::DataModule& dm, const QList<int>& pedidos);

}  // namespace exchange::envio

#pragma once
#include <QDate>
#include <QString>
#include <QVector>
#include <optional>

#include "data/DataModule.h"
#include "platform/core/Money.h"
#include "tracking/Pesquisa.h"

// The list of window 082: orders of a period with what was delivered of
// them, their balance and whether their billing is closed, the way into the
// order cycle.
namespace dispatch {

struct LinhaCiclo {
  int pedido = 0;
  QDate dataPedido;
  core::Money valor, entregue, saldo;
  int lancado = 0;  // 2 closed
  int cliente = 0, representada = 0;
};

// Orders placed in the period (of one customer and one manufacturer when
// the filter says so), by number.
QVector<LinhaCiclo> listaCiclo(data::DataModule& dm, const tracking::Filtro& f);
// The order of that number alone; nullopt when there is none.
std::optional<LinhaCiclo> pedidoCiclo(data::DataModule& dm, int pedido);

// The names of the order's manufacturer and customer.
struct Nomes {
  QString representada, cliente;
};
Nomes nomes(data::DataModule& dm, int representada, int cliente);
inline Nomes nomesDoPedido(data::DataModule& dm, const LinhaCiclo& l) { return nomes(dm, l.representada, l.cliente); }

}  // namespace dispatch

#pragma once
#include <QHash>
#include <optional>

#include "data/Records.h"
#include "data/DataModule.h"
#include "documents/Calculation.h"

// RecalculaPedidoCelular: an order received from the mobile application is
// recalculated by the one document calculator under rules of its own: the
// item's discount, its cascade and the order's cascade applied to each
// item's price in that order (every step counted in the discount total at
// the size quantities), then IPI and ST (ST on the price with IPI; neither
// for a customer with SITIPI 1); PAREMP positions 15 and 37 choose the
// price columns; no split invoice, no outlet rule, no tax boxes.
namespace exchange::celular {

const documents::CalcRules& regrasCelular();
const documents::DocumentKind& tipoCelular();  // the order's tables under those rules

// Reads, computes and writes the order (items and header) in the caller's
// transaction when one is open; the settings of manufacturer (the order's
// own when 0).
documents::CalcResult recalculaPedidoCelular(data::DataModule& dm, int pedido, int representada = 0);

// The manufacturers a receive of many orders meets, each read once for the
// run (the row, and the settings the recalculation reads): read with each
// order, they took a transaction of the transfer database an order.
class Representadas {
 public:
  explicit Representadas(data::DataModule& dm) : m_dm(dm) {}
  // The manufacturer's row; nullopt when there is none.
  const std::optional<data::Row>& row(int codigo);
  // The recalculation's settings of the manufacturer; throws
  // documents::Error when it does not exist, as the calculation does.
  const documents::CalcOptions& opcoes(int codigo);

 private:
  data::DataModule& m_dm;
  QHash<int, std::optional<data::Row>> m_rows;
  QHash<int, documents::CalcOptions> m_opcoes;
};

// The order received, calculated before it is written, from the rows
// about to be written (the header, the items and the item and total
// discounts, as the import builds them): the items' and header's figures
// put in capa and itens, the same the recalculation of the stored order
// gives, without writing the rows twice nor reading them back. The
// customer's tax switch as its row holds it (CLIENTE.SITIPI 1). Throws
// documents::Error as the calculation does ("valor fora do limite").
void calculaAntesDeGravar(data::Values& capa, QVector<data::Values>& itens, const QVector<data::Values>& descontos,
                          const QVector<data::Values>& finais, bool clienteSemImposto,
                          const documents::CalcOptions& opcoes);

}  // namespace exchange::celular

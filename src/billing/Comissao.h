#pragma once
#include <optional>

#include "data/Records.h"
#include "platform/core/Money.h"

// How the commission of an order is decided: the representative's and the
// salesperson's percentages (from what was typed, the order, the
// manufacturer, the salesperson and the rule registries VENREPCOM and
// VENREPCLI), the commission of a value of the order with IPI and ST in or
// out of its base, the part the manufacturer pays at billing, and whether
// the salesperson's commission is released when an invoice is posted.
// Billing, the title settlement and the commission reports share these.
namespace billing::comissao {

using core::Money;

// The representative's percentage: the one typed when not 0, else the
// order's PERCOMREP when not 0, else the manufacturer's PERCENTUALCOMISSAO
// (0 without a manufacturer: no commission).
Money percentualRepresentante(const data::Row& pedido, const std::optional<data::Row>& representada,
                              Money digitado = {});

struct PercentualVendedor {
  Money percentual;
  // CONCOM of the most specific rule found (0 when none): the rule releases
  // the commission at the posting.
  int liberaRegra = 0;
  bool achouRegra = false;
};
// The salesperson's percentage for the order's salesperson, manufacturer
// and customer: the order's PERCOMVEN when not 0 (unless sempreRegras),
// else the rules VENREPCOM (manufacturer, salesperson), VENREPCLI
// (salesperson, all manufacturers, customer) and VENREPCLI (salesperson,
// manufacturer, customer), each found replacing the one before, else the
// salesperson's own COMISSAO. The rule flag is looked up in any case.
PercentualVendedor percentualVendedor(data::Records& main, data::Records& trans, const data::Row& pedido,
                                      bool sempreRegras = false);

// The commission of a value V of the order at the rate (per cent): with
// semImpostos (the manufacturer's COMIPI 1) the base leaves out V's share
// of the order's IPI and ST, V x (TOTIPI + TOTSUBTRI) / VALORPEDIDO; an
// order of value 0 has no share.
Money comissaoDe(Money valor, Money taxa, const data::Row& pedido, bool semImpostos);

// The manufacturer's columns the rules read.
struct Representada {
  Money percentual;                  // PERCENTUALCOMISSAO
  bool semImpostos = false;          // COMIPI 1
  bool pagaComCliente = false;       // PAGCOM 1
  std::optional<Money> perComFat;    // PERCOMFAT; nullopt when not set
  static Representada de(const std::optional<data::Row>& rep);
};

// A commission T split into what the manufacturer pays at billing and what
// it pays later with the customer's instalments: later = T - T x PERCOMFAT
// / 100, the whole T when PERCOMFAT is not set, when that gives 0, or when
// the salesperson takes 100 per cent.
struct Partes {
  Money faturamento;
  Money posterior;
};
Partes divide(Money total, const std::optional<Money>& perComFat, Money comissaoVendedorPadrao);

// Whether a single salesperson's commission is paid out at the posting: not
// when the manufacturer pays as the customer pays (PAGCOM 1) with nothing at
// billing (PERCOMFAT 0), unless the salesperson (CONCOM 1) or the rule
// found releases it.
bool liberaNaBaixa(const Representada& r, int conComVendedor, const PercentualVendedor& p);

}  // namespace billing::comissao

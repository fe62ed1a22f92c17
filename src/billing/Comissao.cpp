/*
 * Works out commission percentages and amounts from rows already read, and looks up the rule
 * registries only for the salesperson's percentage. A 0 percentage counts as "not set" and passes
 * the choice to the next source. Representada::de turns the manufacturer's row into the flags and
 * optional percentage that comissaoDe, divide and liberaNaBaixa take. Nothing is stored between
 * calls.
 */
#include "billing/Comissao.h"

namespace billing::comissao {

using data::Where;

namespace {
const Money kCem = Money::fromInt(100);
}

Money percentualRepresentante(const data::Row& pedido, const std::optional<data::Row>& representada,
                              Money digitado) {
  if (digitado != Money()) return digitado;
  const Money doPedido = pedido.toMoney("PERCOMREP");
  if (doPedido != Money()) return doPedido;
  return representada ? representada->toMoney("PERCENTUALCOMISSAO") : Money();
}

PercentualVendedor percentualVendedor(data::Records& main, data::Records& trans, const data::Row& pedido,
                                      bool sempreRegras) {
  PercentualVendedor r;
  const int ven = pedido.toInt("CODIGOVENDEDOR");
  const int rep = pedido.toInt("CODIGOFORNECEDOR");
  const int cli = pedido.toInt("CODIGOCLIENTE");
  Money regra;
  // the most specific rule found wins
  if (const auto c = main.read("VENREPCOM", Where::eq("CODREP", rep).andEq("CODVEN", ven))) {
    regra = c->toMoney("PERCOM");
    r.liberaRegra = c->toInt("CONCOM");
    r.achouRegra = true;
  }
  // Manufacturer 0 stands for all of them and is read first, so the order's own manufacturer
  // overrides it. With VENREPCOM at 5, the general row at 3 and the specific one at 4, the result
  // is 4; without the specific row it is 3. The release flag changes along with the percentage.
  for (const int codRep : {0, rep}) {
    if (const auto c = main.read("VENREPCLI", Where::eq("CODVEN", ven).andEq("CODREP", codRep).andEq("CODCLI", cli))) {
      regra = c->toMoney("PERCOM");
      r.liberaRegra = c->toInt("CONCOM");
      r.achouRegra = true;
    }
  }
  const Money doPedido = pedido.toMoney("PERCOMVEN");
  r.percentual = doPedido != Money() && !sempreRegras ? doPedido : regra;
  // A rule found with PERCOM 0 also ends here, taking the salesperson's COMISSAO, yet achouRegra
  // and liberaRegra keep what the rule gave.
  if (r.percentual == Money()) {
    if (const auto v = trans.read("VENDEDOR", Where::eq("CODIGO", ven))) r.percentual = v->toMoney("COMISSAO");
  }
  return r;
}

Money comissaoDe(Money valor, Money taxa, const data::Row& pedido, bool semImpostos) {
  Money base = valor;
  const Money valorPedido = pedido.toMoney("VALORPEDIDO");
  // For 110 of an order worth 1100 with 100 of taxes, the share is 110 x 100 / 1100 = 10, the base
  // 100, and a rate of 5 gives 5. The test for 0 keeps the division from failing.
  if (semImpostos && valorPedido != Money()) {
    const Money impostos = valor * (pedido.toMoney("TOTIPI") + pedido.toMoney("TOTSUBTRI"));
    base = valor - impostos / valorPedido;
  }
  return base * taxa / kCem;
}

Representada Representada::de(const std::optional<data::Row>& rep) {
  Representada r;
  if (!rep) return r;
  r.percentual = rep->toMoney("PERCENTUALCOMISSAO");
  r.semImpostos = rep->toInt("COMIPI") == 1;
  r.pagaComCliente = rep->toInt("PAGCOM") == 1;
  // A null PERCOMFAT stays nullopt, apart from a stored 0, though divide and liberaNaBaixa treat
  // both alike.
  if (!rep->isNull("PERCOMFAT")) r.perComFat = rep->toMoney("PERCOMFAT");
  return r;
}

Partes divide(Money total, const std::optional<Money>& perComFat, Money comissaoVendedorPadrao) {
  Money posterior = total;
  if (perComFat && comissaoVendedorPadrao != kCem) {
    posterior = total - total * *perComFat / kCem;
    // A PERCOMFAT of 100 leaves nothing for later, and then the whole commission moves to the
    // later part. With 200 and 30 per cent the parts are 60 and 140.
    if (posterior == Money()) posterior = total;
  }
  // The billing part is the remainder, so the two parts add up to the total.
  return {total - posterior, posterior};
}

bool liberaNaBaixa(const Representada& r, int conComVendedor, const PercentualVendedor& p) {
  const bool nadaNoFaturamento = !r.perComFat || *r.perComFat == Money();
  if (!r.pagaComCliente || !nadaNoFaturamento) return true;
  return conComVendedor == 1 || p.liberaRegra != 0;
}

}  // namespace billing::comissao

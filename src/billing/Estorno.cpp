/*
 * Narrows the NFPED rows of one order and billing date down to a single invoice, first by number
 * and then by value, and hands it to baixa::estorna, whose outcome becomes the result. Unless
 * exactly one row is left, it returns a message and estorna is not called.
 */
#include "billing/Estorno.h"

#include "billing/Baixa.h"
#include "data/Records.h"

namespace billing::estorno {

using data::Where;

Resultado estornaPorData(data::DataModule& dm, int pedido, const QDate& faturamento, const QString& nf,
                         std::optional<core::Money> valor) {
  Resultado r;
  data::Records trans(dm.trans());
  QVector<data::Row> notas =
      trans.list("NFPED", Where::eq("PEDIDO", pedido).andEq("DATAFATURAMENTO", faturamento));
  auto so = [&notas](const auto& fica) {
    QVector<data::Row> l;
    for (const data::Row& n : notas)
      if (fica(n)) l << n;
    notas = l;
  };
  const QString escolhida = nf.trimmed();
  const bool numerada = !escolhida.isEmpty() && escolhida != QLatin1String("0");
  if (numerada) {
    const bool temEla = std::any_of(notas.begin(), notas.end(),
                                    [&](const data::Row& n) { return n.toText("NF").trimmed() == escolhida; });
    if (temEla) so([&](const data::Row& n) { return n.toText("NF").trimmed() == escolhida; });
    else
      so([&](const data::Row& n) {
        // A value given must also match to the cent here, even when a single invoice would be
        // left.
        return baixa::numeroFeito(n.toText("NF"), pedido) &&
               (!valor || n.toMoney("VALOR").rounded(2) == valor->rounded(2));
      });
  }
  // Otherwise the value only breaks ties: of 100,00 and 250,00, a valor of 250,00 keeps the
  // second.
  if (notas.size() > 1 && valor)
    so([&](const data::Row& n) { return n.toMoney("VALOR").rounded(2) == valor->rounded(2); });
  if (notas.size() != 1) {
    r.mensagem = (notas.isEmpty() ? kSemNota : kDuasNotas) + QString::number(pedido);
    return r;
  }
  r.nf = notas.first().toText("NF");
  const auto e = baixa::estorna(dm, pedido, notas.first().toInt("REP"), r.nf, nullptr);
  r.estornado = e.estornado;
  r.mensagem = e.mensagem;
  return r;
}

}  // namespace billing::estorno

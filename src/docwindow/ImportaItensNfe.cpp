/*
 * Turns the product lines of an invoice into items of the open document. itensDaNota checks the
 * lines one by one and collects every complaint before throwing, so the user sees all the bad
 * lines at once. importaNota calls it before it touches the database and passes the result to
 * grava as one batch, so a refused invoice writes nothing.
 */
#include "docwindow/ImportaItensNfe.h"

#include <stdexcept>

#include "data/Tables.h"
#include "documents/ValoresItem.h"

namespace docwindow::importacao {

using core::Exact;
using core::Money;

namespace {

// The characters an item's product code can hold (the kinds share the
// item layout).
int tamanhoDoCodigo() {
  // The limit comes from the item table's own PRODUTO column; 20 stands in when the definition has
  // no such column.
  const data::ColumnDef* c = data::tableDef(documents::orderKind().itemTable).column(QStringLiteral("PRODUTO"));
  return c ? c->length : 20;
}

}  // namespace

std::vector<ItemNovo> itensDaNota(const nfe::Nota& nota) {
  std::vector<ItemNovo> itens;
  QStringList problemas;
  const int tamanho = tamanhoDoCodigo();
  for (const nfe::Item& i : nota.itens) {
    // a code cut to fit would name another product: refused, named whole
    if (i.cProd.size() > tamanho) {
      problemas << QStringLiteral("item %1 com código %2 maior que %3 caracteres")
                       .arg(QString::number(i.nItem), i.cProd, QString::number(tamanho));
      continue;
    }
    QStringList falta;
    if (i.cProd.isEmpty()) falta << QStringLiteral("código (cProd)");
    if (i.xProd.isEmpty()) falta << QStringLiteral("descrição (xProd)");
    // The comparison takes in negative figures as well as zero, so a line with a negative quantity
    // is refused as lacking one.
    if (i.qCom <= Money()) falta << QStringLiteral("quantidade (qCom)");
    if (i.vUnCom <= Money()) falta << QStringLiteral("valor unitário (vUnCom)");
    if (!falta.isEmpty()) {
      problemas << QStringLiteral("item %1 sem %2").arg(i.nItem).arg(falta.join(QStringLiteral(", ")));
      continue;
    }
    ItemNovo n;
    n.produto = i.cProd;
    n.descricao = i.xProd;
    n.qtdTotal = i.qCom;
    n.valorDigitado = i.vUnCom;
    n.ipiPer = i.pIPI;
    try {
      // the invoice gives the discount as an amount; the item keeps a rate
      const Money valor = i.vProd != Money() ? i.vProd : i.qCom * i.vUnCom;
      // A discount of 15 on a line worth 200 gives 15 * 100 / 200 = 7.5 percent. The test on valor
      // keeps a line worth zero out of the division.
      if (i.vDesc != Money() && valor != Money())
        n.percDes = (Exact(i.vDesc) * Exact::fromInt(100)).toMoney() / valor;
    } catch (const std::overflow_error&) {
      problemas << QStringLiteral("item %1: valor fora do limite").arg(i.nItem);
      continue;
    }
    if (const auto r = documents::validaValoresItem({n.valorDigitado, n.qtdTotal, n.percDes, {}, n.ipiPer, n.subTri})) {
      problemas << QStringLiteral("item %1: %2").arg(i.nItem).arg(r->mensagem);
      continue;
    }
    itens.push_back(std::move(n));
  }
  // One bad line is enough to refuse the invoice, even when the others were already turned into
  // items.
  if (!problemas.isEmpty())
    throw nfe::Erro(QStringLiteral("A NF-e não foi importada: ") + problemas.join(QStringLiteral("; ")) +
                    QLatin1Char('.'));
  return itens;
}

ResultadoNfe importaNota(data::DataModule& dm, const DocumentoAberto& doc, const nfe::Nota& nota) {
  Lote lote;
  lote.novos = itensDaNota(nota);
  ResultadoNfe r;
  // an invoice without items changes nothing
  if (lote.novos.empty()) return r;
  const Gravado g = grava(dm, doc, lote);
  r.itens = g.novos;
  r.calculo = g.calculo;
  return r;
}

}  // namespace docwindow::importacao

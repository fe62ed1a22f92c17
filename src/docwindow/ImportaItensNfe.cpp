#include "docwindow/ImportaItensNfe.h"

namespace docwindow::importacao {

using core::Exact;
using core::Money;

std::vector<ItemNovo> itensDaNota(const nfe::Nota& nota) {
  std::vector<ItemNovo> itens;
  QStringList problemas;
  for (const nfe::Item& i : nota.itens) {
    QStringList falta;
    if (i.cProd.isEmpty()) falta << QStringLiteral("código (cProd)");
    if (i.xProd.isEmpty()) falta << QStringLiteral("descrição (xProd)");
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
    // the invoice gives the discount as an amount; the item keeps a rate
    const Money valor = i.vProd != Money() ? i.vProd : i.qCom * i.vUnCom;
    if (i.vDesc != Money() && valor != Money())
      n.percDes = (Exact(i.vDesc) * Exact::fromInt(100)).toMoney() / valor;
    itens.push_back(std::move(n));
  }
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

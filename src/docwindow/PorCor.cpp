/*
 * Turns a product's colours into panel rows, and the quantities typed there into document items.
 * lancamentoPorCor folds the rows into one description and a total without touching the database,
 * while gravaItensPorReferencia saves an item per row through gravaItem. Those saves share no
 * transaction here, so a failure is undone by deleting the items already saved before the
 * exception goes on.
 */
#include "docwindow/PorCor.h"

#include <algorithm>

#include "documents/DocumentTables.h"
#include "documents/Numbering.h"

namespace docwindow::porcor {

QVector<LinhaCor> linhas(const QStringList& cores, bool alfabetica) {
  QStringList l = cores;
  if (alfabetica) std::sort(l.begin(), l.end());
  QVector<LinhaCor> out;
  // Numbered after the sort, and gravaItensPorReferencia stores this number as the item's COR, so
  // a change of listing order changes the colour code saved.
  for (const QString& c : l) out.push_back({int(out.size()) + 1, c, 0});
  return out;
}

PorCor lancamentoPorCor(const QString& descricao, const QVector<LinhaCor>& linhas) {
  PorCor p;
  QString cores = QStringLiteral(" ");
  for (const LinhaCor& l : linhas) {
    if (l.qtd == 0) continue;
    cores += l.referencia + QStringLiteral("->") + QString::number(l.qtd) + QLatin1Char(' ');
    p.total += l.qtd;
  }
  // AZUL 3 and PRETO 2 give a total of 5; with zeros throughout, the description stays empty too.
  if (p.total != 0) p.descricao = descricao + cores;
  return p;
}

int gravaItensPorReferencia(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                            const ItemDigitado& base, const QString& corDigitada, const QVector<LinhaCor>& linhas,
                            const Caixas& caixas) {
  QString cor = corDigitada.trimmed();
  if (cor.isEmpty() || cor == QLatin1String(".") || cor == QLatin1String("..")) cor = QStringLiteral(" ");
  if (cor == QString::number(base.chave.seq)) cor = QStringLiteral(" ");
  // the items already written are taken out again when a later one fails:
  // the panel's rows go in together or not at all
  QVector<int> gravados;
  try {
    for (const LinhaCor& l : linhas) {
      if (l.qtd == 0) continue;
      ItemDigitado it = base;
      it.cor = QString::number(l.item);
      it.descricao = base.descricao + QStringLiteral("  ") + l.referencia + QStringLiteral("  ") + QLatin1Char(' ') + cor;
      it.semGrade = true;
      it.tela = {{QString(), QString::number(l.qtd)}};
      const ItemGravado g = gravaItem(dm, kind, pedido, it, AcaoItem::Inclui, caixas);
      // gravaItem returns a limit refusal as text; thrown here, it reaches the catch below like
      // any other failure.
      if (!g.recusaLimite.isEmpty()) throw documents::Error(g.recusaLimite);
      gravados << g.item;
    }
  } catch (...) {
    for (int item : gravados) {
      // One try per item: a database error in one removal neither stops the others nor replaces
      // the exception rethrown below.
      try {
        data::Records r(documents::documentConnection(dm, kind));
        for (const auto& row : r.list(kind.itemTable, data::Where::eq("PEDIDO", pedido).andEq("ITEM", item))) {
          r.remove(kind.itemDiscountTable, data::Where::eq("PEDIDO", pedido).andEq("ITEM", item));
          r.remove(kind.itemTable, data::Where::eq("PEDIDO", pedido)
                                       .andEq("ITEM", item)
                                       .andEq("SEQ", row.toInt("SEQ"))
                                       .andEq("COR", row.toText("COR")));
        }
      } catch (const db::Error&) {
      }
    }
    throw;
  }
  return int(gravados.size());
}

}  // namespace docwindow::porcor

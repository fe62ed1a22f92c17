#include "documents/Eliminacao.h"

namespace documents {

namespace {

using data::Where;

// A statement takes a limited number of values: the numbers go a few
// hundred at a time.
constexpr qsizetype kLote = 500;

template <typename F>
void emLotes(const QVariantList& numeros, F&& lote) {
  for (qsizetype i = 0; i < numeros.size(); i += kLote) lote(numeros.mid(i, kLote));
}

}  // namespace

void eliminaPendentes(data::Work& w, const DocumentKind& kind, const QVariantList& numeros, Dinheiro dinheiro) {
  emLotes(numeros, [&](const QVariantList& lote) {
    const Where doNumero = Where().in("PEDIDO", lote);
    switch (kind.kind) {
      case Kind::Order: {
        for (const char* t : {"PERMULNF", "PEDCOM", "RATCOM", "HISCLI", "SITPED"}) w.remove(t, doNumero);
        if (dinheiro == Dinheiro::Fica) break;
        // a posting's record of what it changed goes with its invoice
        for (const char* t : {"COMVEN", "BAIXACAP"}) w.remove(t, doNumero);
        data::Records& t = w.of("NFBAICAB");
        QVariantList cabecalhos;
        for (const data::Row& cab : t.list("NFBAICAB", doNumero, data::Records::asStored(), {QStringLiteral("ID")}))
          cabecalhos << cab.value("ID");
        emLotes(cabecalhos, [&](const QVariantList& ids) { t.remove("NFBAICOR", Where().in("IDCAB", ids)); });
        t.remove("NFBAICAB", doNumero);
        w.remove("NFPED", doNumero);
        w.remove("DEBCLI", Where().in("NRPEDIDO", lote));
        break;
      }
      case Kind::Quote: w.remove("ORCCAN", doNumero); break;
      case Kind::Warranty: w.remove("SITGAR", doNumero); break;
      case Kind::Bonus: break;
    }
  });
}

QVector<Companheira> companheiras(const DocumentKind& kind) {
  switch (kind.kind) {
    case Kind::Order:
      return {{QStringLiteral("PERMULNF"), QStringLiteral("PEDIDO"), false, QStringLiteral("ID")},
              {QStringLiteral("PEDCOM"), QStringLiteral("PEDIDO")},
              {QStringLiteral("RATCOM"), QStringLiteral("PEDIDO")},
              {QStringLiteral("HISCLI"), QStringLiteral("PEDIDO"), false, QStringLiteral("ID")},
              {QStringLiteral("SITPED"), QStringLiteral("PEDIDO")},
              {QStringLiteral("COMVEN"), QStringLiteral("PEDIDO"), true},
              {QStringLiteral("BAIXACAP"), QStringLiteral("PEDIDO"), true},
              {QStringLiteral("NFBAICAB"), QStringLiteral("PEDIDO"), true},
              {QStringLiteral("NFPED"), QStringLiteral("PEDIDO"), true},
              {QStringLiteral("DEBCLI"), QStringLiteral("NRPEDIDO"), true}};
    case Kind::Quote: return {{QStringLiteral("ORCCAN"), QStringLiteral("PEDIDO")}};
    case Kind::Warranty: return {{QStringLiteral("SITGAR"), QStringLiteral("PEDIDO")}};
    case Kind::Bonus: break;
  }
  return {};
}

void renumeraDocumento(data::Work& w, const DocumentKind& kind, int de, int para) {
  data::Records& d = w.on(kind.database);
  const Where doNumero = Where::eq("PEDIDO", de);
  // the header first, as a deletion does: a save of it elsewhere holds it
  d.update(kind.headerTable, doNumero, {{"PEDIDO", para}});
  for (const QString& t : {kind.itemTable, kind.itemDiscountTable, kind.finalDiscountTable})
    d.update(t, doNumero, {{"PEDIDO", para}});
  for (const Companheira& c : companheiras(kind)) w.update(c.tabela, Where::eq(c.coluna, de), {{c.coluna, para}});
}

void eliminaDocumentos(data::Work& w, const DocumentKind& kind, const QVariantList& numeros, Dinheiro dinheiro) {
  data::Records& d = w.on(kind.database);
  emLotes(numeros, [&](const QVariantList& lote) {
    const Where doNumero = Where().in("PEDIDO", lote);
    d.remove(kind.headerTable, doNumero);
    for (const QString& t : {kind.itemDiscountTable, kind.itemTable, kind.finalDiscountTable}) d.remove(t, doNumero);
  });
  eliminaPendentes(w, kind, numeros, dinheiro);
}

}  // namespace documents

#include "quotes/Operacoes.h"

#include <QDate>
#include <QSet>
#include <cmath>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "documents/Numbering.h"

namespace quotes {

namespace {

using data::Records;
using data::Where;
using documents::Error;

const documents::DocumentKind& orcamento() { return documents::quoteKind(); }

Error erro(const QString& o, const db::Error& e) { return Error(o + QStringLiteral(": ") + e.text()); }

// The source row's columns by name, as a new row of the same layout takes them.
documents::Row comoLinha(const data::Row& r) {
  documents::Row out;
  for (const QString& n : r.names()) out.insert(n.toUpper(), r.value(n));
  return out;
}

// REPRES.PEDSEQ advanced; the new value.
int avancaSequencia(data::Work& w, int fornecedor) {
  Records& t = w.on(data::DbKind::Trans);
  const auto rep = t.read("REPRES", Where::eq("CODIGO", fornecedor));
  if (!rep) throw Error(QStringLiteral("Representada %1 não encontrada").arg(fornecedor));
  const int seq = rep->toInt("PEDSEQ") + 1;
  t.update("REPRES", Where::eq("CODIGO", fornecedor), {{"PEDSEQ", seq}});
  return seq;
}

// The source's discounts over the total, numbered from 1 in their order.
void copiaDescontosFinais(Records& m, const documents::DocumentKind& para, int origem, int destino) {
  int seq = 0;
  for (const data::Row& r : m.list(orcamento().finalDiscountTable, Where::eq("PEDIDO", origem), {QStringLiteral("SEQ")}))
    m.insert(para.finalDiscountTable, {{"PEDIDO", destino}, {"SEQ", ++seq}, {"PERCENTUAL", r.value("PERCENTUAL")}});
}

// The items, and the discount rows found by each item's product and colour.
// A row is copied once even when several items of its product and colour
// find it, and a pending row (of an item never saved) is left behind.
void copiaItens(Records& m, const documents::DocumentKind& para, int origem, int destino, bool quantidadeInteira) {
  QSet<QString> copiados;
  QHash<QString, int> ultimaSeq;
  for (const data::Row& item : m.list(orcamento().itemTable, Where::eq("PEDIDO", origem), {QStringLiteral("ITEM")})) {
    documents::Row novo = comoLinha(item);
    novo.insert(QStringLiteral("PEDIDO"), destino);
    // halves to the even neighbour
    if (quantidadeInteira) novo.insert(QStringLiteral("QTDTOTAL"), std::nearbyint(item.toDouble("QTDTOTAL")));
    documents::insertItem(m, para, novo);
    const QString produto = documents::discountProduct(item.toText("PRODUTO"));
    const QString cor = documents::discountColour(item.toText("COR"));
    const auto descontos =
        m.list(orcamento().itemDiscountTable,
               Where::eq("PEDIDO", origem).andEq("PRODUTO", produto).andEq("COR", cor), {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")});
    for (const data::Row& d : descontos) {
      if (d.toInt("ITEM") == documents::kPendingItem) continue;
      const QString chave = QStringLiteral("%1|%2|%3|%4")
                                .arg(d.toInt("ITEM"))
                                .arg(d.toText("PRODUTO"), d.toText("COR"))
                                .arg(d.toInt("SEQ"));
      if (copiados.contains(chave)) continue;
      copiados.insert(chave);
      const QString grupo = d.toText("PRODUTO") + QLatin1Char('|') + d.toText("COR");
      const int seq = ++ultimaSeq[grupo];
      m.insert(para.itemDiscountTable, {{"PEDIDO", destino},
                                        {"ITEM", d.toInt("ITEM")},
                                        {"PRODUTO", d.toText("PRODUTO")},
                                        {"COR", d.toText("COR")},
                                        {"SEQ", seq},
                                        {"PERCENTUAL", d.value("PERCENTUAL")}});
    }
  }
}

// The reservation given back when what it was for could not be written.
void devolve(data::DataModule& dm, const documents::DocumentKind& kind, int numero) {
  try {
    documents::releaseNumber(documents::reservationConnection(dm, kind), kind, numero);
  } catch (...) {
  }
}

}  // namespace

namespace {

data::Row leOrcamento(data::DataModule& dm, int numero) {
  std::optional<data::Row> orc;
  try {
    orc = Records(dm.main()).read(orcamento().headerTable, Where::eq("PEDIDO", numero));
  } catch (const db::Error& e) {
    throw erro(QStringLiteral("Erro ao ler o orçamento"), e);
  }
  if (!orc) throw Error(QStringLiteral("Orçamento %1 não existe").arg(numero));
  return *orc;
}

// A new header from the quote's: the columns named copied, dated today,
// for the customer, with the observation typed and the manufacturer's
// sequence; not in use.
documents::Row cabecalho(const data::Row& orc, std::initializer_list<const char*> copiadas, int numero, int cliente,
                         const QString& observacao, int sequencia) {
  documents::Row h;
  for (const char* c : copiadas) h.insert(QString::fromLatin1(c), orc.value(c));
  h.insert(QStringLiteral("PEDIDO"), numero);
  h.insert(QStringLiteral("PEDIDOVENDEDOR"), 0);
  h.insert(QStringLiteral("CODIGOCLIENTE"), cliente);
  h.insert(QStringLiteral("DATAPEDIDO"), QDate::currentDate());
  h.insert(QStringLiteral("OBSERVACAO"), observacao);
  h.insert(QStringLiteral("PEDSEQREP"), sequencia);
  h.insert(QStringLiteral("BORDERO"), 0);
  h.insert(QStringLiteral("SEL"), QStringLiteral("."));
  h.insert(QStringLiteral("DATAPROGRAMACAO"), QVariant());
  return h;
}

// escreve in one transaction over both databases; the number reserved for
// what it writes goes back when it fails.
template <class F>
void grava(data::DataModule& dm, const documents::DocumentKind& kind, int numero, const QString& falha, F escreve) {
  try {
    data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
    escreve(w);
    w.commit();
  } catch (const db::Error& e) {
    devolve(dm, kind, numero);
    throw erro(falha, e);
  } catch (const Error&) {
    devolve(dm, kind, numero);
    throw;
  }
}

}  // namespace

int transformaEmPedido(data::DataModule& dm, int numero, int cliente, const QString& observacao) {
  const documents::DocumentKind& pedido = documents::orderKind();
  const data::Row orc = leOrcamento(dm, numero);
  const int novo = documents::reserveNumber(dm, pedido);
  grava(dm, pedido, novo, QStringLiteral("O orçamento não foi transformado em pedido"), [&](data::Work& w) {
    const int seq = avancaSequencia(w, orc.toInt("CODIGOFORNECEDOR"));
    Records& m = w.on(data::DbKind::Main);
    const documents::Row h = cabecalho(
        orc,
        {"PEDIDOREP", "CODIGOVENDEDOR", "CODIGOFORNECEDOR", "CODIGOTRANSPORTADORA", "DATAENTREGA", "COMPRADOR",
         "FORMAPAGAMENTO", "OBSERVACAONOTA", "CONDICAOPAGAMENTO", "VALORPEDIDO", "COLECAO", "TOTIPI", "REAJUSTE",
         "TOTDES", "DESMUL", "QTDTOTAL", "ESTADO", "TABELA", "TABIND", "FRETE", "TOTSUBTRI", "REFERENCIA", "PERNFPF",
         "VALORPF", "VALORPD", "ORDCOM", "PERCOMVEN", "REDESPACHE"},
        novo, cliente, observacao, seq);
    documents::insertHeader(m, pedido, h);
    copiaDescontosFinais(m, pedido, numero, novo);
    copiaItens(m, pedido, numero, novo, false);
    m.update(orcamento().headerTable, Where::eq("PEDIDO", numero), {{"SEL", QStringLiteral(" ")}, {"BORDERO", novo}});
  });
  return novo;
}

Copia copiaOrcamento(data::DataModule& dm, int origem, int cliente, const QString& observacao) {
  const data::Row orc = leOrcamento(dm, origem);
  Copia out;
  out.orcamento = documents::reserveNumber(dm, orcamento());
  grava(dm, orcamento(), out.orcamento, QStringLiteral("O orçamento não foi copiado"), [&](data::Work& w) {
    out.pedSeqRep = avancaSequencia(w, orc.toInt("CODIGOFORNECEDOR"));
    Records& m = w.on(data::DbKind::Main);
    // a copy starts without the source's price table, manufacturer's order
    // and redispatch
    const documents::Row h = cabecalho(
        orc,
        {"CODIGOVENDEDOR", "CODIGOFORNECEDOR", "CODIGOTRANSPORTADORA", "DATAENTREGA", "COMPRADOR", "FORMAPAGAMENTO",
         "OBSERVACAONOTA", "CONDICAOPAGAMENTO", "VALORPEDIDO", "COLECAO", "TOTIPI", "REAJUSTE", "TOTDES", "DESMUL",
         "QTDTOTAL", "ESTADO", "FRETE", "TOTSUBTRI", "REFERENCIA", "PERNFPF", "VALORPF", "VALORPD", "ORDCOM",
         "PERCOMVEN"},
        out.orcamento, cliente, observacao, out.pedSeqRep);
    documents::insertHeader(m, orcamento(), h);
    copiaDescontosFinais(m, orcamento(), origem, out.orcamento);
    copiaItens(m, orcamento(), origem, out.orcamento, true);
  });
  return out;
}

void eliminaOrcamento(data::DataModule& dm, int numero) {
  const documents::DocumentKind& k = orcamento();
  try {
    data::Work w(dm, {data::DbKind::Main});
    Records& m = w.on(data::DbKind::Main);
    // every discount row of the quote: one left behind would come back
    // with a later quote under the same number
    m.remove(k.itemDiscountTable, Where::eq("PEDIDO", numero));
    m.remove(k.itemTable, Where::eq("PEDIDO", numero));
    m.remove(k.finalDiscountTable, Where::eq("PEDIDO", numero));
    m.remove(k.headerTable, Where::eq("PEDIDO", numero));
    m.remove("ORCCAN", Where::eq("PEDIDO", numero));
    w.commit();
  } catch (const db::Error& e) {
    throw erro(QStringLiteral("O orçamento não foi eliminado"), e);
  }
}

void trocaCliente(data::DataModule& dm, int numero, int cliente) {
  try {
    Records(dm.main()).update(orcamento().headerTable, Where::eq("PEDIDO", numero), {{"CODIGOCLIENTE", cliente}});
  } catch (const db::Error& e) {
    throw erro(QStringLiteral("O cliente não foi trocado"), e);
  }
}

}  // namespace quotes

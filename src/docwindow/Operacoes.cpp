/*
 * Carries out the actions on a whole document and its customer: deletion, copying, scheduling,
 * cancellation, change of customer, the commission split and the history list. The document's kind
 * supplies the table names and the database, and its descriptor says which outside rows (NFPED,
 * PEDCOM, ORCCAN) concern it. Deletion, copy, cancellation and split write through a data::Work
 * that must reach commit, while single-row changes go straight through Records. Database errors
 * from writes come out as documents::Error with a message for the user. Scheduling ties the
 * actions together: a scheduled copy keeps its origin's number in PROGRAMADO, which the list and
 * the undo read back.
 */
#include "docwindow/Operacoes.h"

#include <optional>

#include <QHash>
#include <QSet>
#include <cmath>

#include "docwindow/Descritor.h"
#include "documents/DocumentTables.h"
#include "documents/Eliminacao.h"
#include "data/Usos.h"
#include "documents/Numbering.h"
#include "platform/db/Db.h"

namespace docwindow::operacoes {

using data::Records;
using data::Row;
using data::Where;
using documents::Error;

namespace {

db::Connection& doc(data::DataModule& dm, const documents::DocumentKind& kind) {
  return documents::documentConnection(dm, kind);
}

// The text says that nothing was written, so a caller may use this only where the failed statement
// stands alone or its Work has not been committed.
Error falha(const QString& oque, const db::Error& e) {
  return Error(oque + QStringLiteral(" - nada foi gravado: ") + QString::fromStdString(e.what()));
}

// The rows the kind keeps about a document outside its own tables.
const OperacoesDoTipo& linhasDoTipo(const documents::DocumentKind& kind) { return descritorDe(kind).operacoes; }
bool temComplemento(const documents::DocumentKind& kind) { return linhasDoTipo(kind).complemento; }
bool dataCancelamentoPropria(const documents::DocumentKind& kind) { return linhasDoTipo(kind).dataCancelamentoPropria; }

QString discountKeyWhere(const QString& produto) { return documents::discountProduct(produto); }

// The discount rows of an item's product and colour.
Where chaveDescontos(int pedido, const Row& item) {
  // Discount rows are stored under the normalised product and colour, not under the texts of the
  // item, so both go through the same functions here as in copiaItens. With the raw COR, an item
  // whose colour is normalised to something else would not find its rows.
  return Where::eq("PEDIDO", pedido)
      .andEq("PRODUTO", discountKeyWhere(item.toText("PRODUTO")))
      .andEq("COR", documents::discountColour(item.toText("COR")));
}

// Firebird compares strings padded with blanks.
QString semBrancosFinais(QString s) {
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

// The discount rows of every item's product and colour, by the order: one
// read of the items, one of the discounts, and one delete when every row
// found belongs to an item (a key at a time only beside pending rows).
void eliminaDescontosDosItens(Records& r, const documents::DocumentKind& kind, int pedido) {
  const Where doPedido = Where::eq("PEDIDO", pedido);
  const auto descontos = r.list(kind.itemDiscountTable, doPedido);
  if (descontos.isEmpty()) return;
  // The comparison is made in memory, so trailing blanks are cut to match what the database would
  // call equal. The control character keeps the two parts apart: without it product "AB" with
  // colour "C" and product "A" with colour "BC" would give one key.
  const auto chave = [](const QString& produto, const QString& cor) -> QString {
    return semBrancosFinais(produto) + QChar(0x1F) + semBrancosFinais(cor);
  };
  QSet<QString> dosItens;
  for (const Row& item : r.list(kind.itemTable, doPedido))
    dosItens.insert(chave(discountKeyWhere(item.toText("PRODUTO")), documents::discountColour(item.toText("COR"))));
  // Pointers into descontos, which is const and outlives them; changing that list before the loop
  // below ends would leave them dangling.
  QVector<const Row*> achados;
  for (const Row& d : descontos)
    if (dosItens.contains(chave(d.toText("PRODUTO"), d.toText("COR")))) achados << &d;
  // Equal counts mean that no row lies outside the items' keys, so the delete by order number
  // alone removes the same rows. With 5 rows of which 4 match, the keys are deleted one by one and
  // the fifth row stays.
  if (achados.size() == descontos.size()) {
    r.remove(kind.itemDiscountTable, doPedido);
    return;
  }
  QSet<QString> feitos;
  for (const Row* d : achados) {
    const QString k = chave(d->toText("PRODUTO"), d->toText("COR"));
    // One delete takes every row of a key, so three rows of one product and colour need a single
    // statement.
    if (feitos.contains(k)) continue;
    feitos.insert(k);
    r.remove(kind.itemDiscountTable,
             Where::eq("PEDIDO", pedido).andEq("PRODUTO", d->toText("PRODUTO")).andEq("COR", d->toText("COR")));
  }
}

// Set-based, by the order: a handful of statements whatever its items.
void eliminaDocumento(Records& r, const documents::DocumentKind& kind, int pedido, bool todosOsDescontos) {
  const Where doPedido = Where::eq("PEDIDO", pedido);
  // the header first: an item save holds it, so a save still open refuses
  // this, and one committed before has its item among those deleted below
  r.remove(kind.headerTable, doPedido);
  // Deleting all also takes rows that match no item, such as pending ones. The other branch reads
  // the items to learn their keys, so it has to run before the items are deleted below; afterwards
  // it would find no keys and leave the discounts behind.
  if (todosOsDescontos)
    r.remove(kind.itemDiscountTable, doPedido);
  else
    eliminaDescontosDosItens(r, kind, pedido);
  r.remove(kind.itemTable, doPedido);
  r.remove(kind.finalDiscountTable, doPedido);
}

// Header texts that copiaPedido fills with ".." when the source has null. Names are compared in
// upper case, so entries here must be written in upper case.
const QStringList kTextosOrigem = {QStringLiteral("DATAENTREGA"),    QStringLiteral("COMPRADOR"),
                                   QStringLiteral("FORMAPAGAMENTO"), QStringLiteral("OBSERVACAONOTA"),
                                   QStringLiteral("COLECAO"),        QStringLiteral("REFERENCIA"),
                                   QStringLiteral("ORDCOM")};

}  // namespace

// ---------------------------------------------------------------- deletion

bool temFaturamento(data::DataModule& dm, const documents::DocumentKind& kind, int pedido) {
  // Kinds without invoicing are answered without a query, so a row of NFPED that happens to carry
  // the same number does not block them.
  if (!linhasDoTipo(kind).faturado) return false;
  return Records(dm.trans()).exists("NFPED", Where::eq("PEDIDO", pedido));
}

// Works inside the caller's transaction and does not commit. The discounts go by the normalised
// product and colour, the item by its full key with COR exactly as stored, since the item table
// holds the colour unnormalised.
void eliminaItem(Records& r, const documents::DocumentKind& kind, int pedido, const Row& item) {
  r.remove(kind.itemDiscountTable, chaveDescontos(pedido, item));
  r.remove(kind.itemTable, Where::eq("PEDIDO", pedido)
                               .andEq("FORNECEDOR", item.toInt("FORNECEDOR"))
                               .andEq("CLASSE", item.toInt("CLASSE"))
                               .andEq("SEQUSUARIO", item.toInt("SEQUSUARIO"))
                               .andEq("COR", item.toText("COR"))
                               .andEq("SEQ", item.toInt("SEQ")));
}

void eliminaItem(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int item) {
  try {
    data::Work w(dm, {kind.database});
    Records& r = w.on(kind.database);
    // The item number is resolved to full rows because the deletion needs the product, the colour
    // and the key columns. A number that matches nothing commits an empty change without an error.
    for (const Row& it : r.list(kind.itemTable, Where::eq("PEDIDO", pedido).andEq("ITEM", item)))
      eliminaItem(r, kind, pedido, it);
    w.commit();
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao eliminar o item"), e);
  }
}

// Refuses an invoiced document unless comFaturamento is set, then removes the document, its
// discounts and what is kept about it elsewhere under one Work. desfazProgramacao also deletes
// scheduled copies through here.
void eliminaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, bool todosOsDescontos,
                   bool comFaturamento) {
  try {
    if (!comFaturamento && temFaturamento(dm, kind, pedido))
      throw Error(QStringLiteral("Pedido com faturamento - Estorne o ciclo - depois elimine"));
    // what is kept of it by its number lives in both databases
    data::Work w(dm, {kind.database, data::DbKind::Main, data::DbKind::Trans});
    // The document goes before its dependants, so the header delete, which an open item save would
    // refuse, fails before the rest is attempted.
    eliminaDocumento(w.on(kind.database), kind, pedido, todosOsDescontos);
    documents::eliminaPendentes(w, kind, {pedido});
    w.commit();
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao eliminar o pedido"), e);
  }
}

QString perguntaEliminacao(data::DataModule& dm, const documents::DocumentKind& kind, int pedido) {
  QString p = QStringLiteral("Elimina %1?").arg(documents::comArtigo(kind));
  // Only an order has its dependants listed in the question: the uses found for its CAPPED row,
  // with the load orders that contain it added to the same list. Other kinds get the bare
  // question.
  if (kind.kind == documents::Kind::Order) {
    QVector<data::Uso> junto = data::Usos(dm).de("CAPPED", Where::eq("PEDIDO", pedido));
    Records main(dm.main());
    data::Usos::soma(junto, {documents::usoOrdensDeCarga(documents::ordensDeCarga(main, {pedido}))});
    p += data::Usos::vaoJunto(junto);
  }
  return p;
}

// ---------------------------------------------------------------- copies

std::optional<QString> recusaClienteCopia(db::Connection& main, int cliente) {
  // Returns the reason for refusing the customer, or nullopt when it may receive the copy.
  // Situations 1 and 3 are refused; the others pass.
  const auto c = Records(main).read("CLIENTE", Where::eq("CODIGO", cliente));
  if (!c) return QStringLiteral("Cliente não existe!!");
  const int s = c->toInt("SITUACAO");
  if (s == 1 || s == 3) return QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO!!!!");
  return std::nullopt;
}

// Reads the source, checks a newly chosen customer, reserves a number and then writes header,
// final discounts and, if asked, items in one transaction. The reservation is released on both
// error paths and after success, so a new way out after reserve() must release it too.
Copia copiaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int origem, const OpcoesCopia& o) {
  std::optional<Row> fonte;
  try {
    fonte = Records(doc(dm, kind)).read(kind.headerTable, Where::eq("PEDIDO", origem));
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao ler o pedido"), e);
  }
  if (!fonte) throw Error(QStringLiteral("Pedido %1 não encontrado").arg(origem));
  // Customer 0 in the options means the source's own customer, which is taken over without the
  // check for existence and situation below.
  const int cliente = o.cliente != 0 ? o.cliente : fonte->toInt("CODIGOCLIENTE");
  QString comprador;
  if (o.cliente != 0) {
    if (auto r = recusaClienteCopia(dm.main(), cliente)) throw Error(*r);
    const auto c = Records(dm.main()).read("CLIENTE", Where::eq("CODIGO", cliente));
    comprador = c ? c->toText("CONTATO") : QString();
    if (comprador.trimmed().isEmpty()) comprador = QStringLiteral("..");
  }

  Copia out;
  documents::NumberReservation reserva(dm, kind);
  // Reserved outside the retried block, so every attempt writes under the same number instead of
  // using up one per conflict.
  out.pedido = reserva.reserve();
  try {
    // a conflict is another desk's save of the manufacturer at this moment:
    // nothing of the copy is written, so it is written again after it
    data::againOnConflict([&] {
      // The Work and the header row are built inside the retried block, so each attempt starts
      // from a fresh transaction and reads the manufacturer's sequence again; out.pedSeqRep ends
      // with the value of the attempt that was committed.
      data::Work w(dm, {kind.database, data::DbKind::Trans});
      Records& d = w.on(kind.database);
      Records& t = w.on(data::DbKind::Trans);
      const int rep = fonte->toInt("CODIGOFORNECEDOR");
      // a document of a manufacturer no longer registered is not multiplied
      const auto seq = documents::advanceSequence(t, rep);
      // Leaves the block before commit; the handler for Error below releases the number and passes
      // the message on unchanged.
      if (!seq) throw Error(QStringLiteral("Representada %1 não encontrada").arg(rep));
      out.pedSeqRep = seq->sequence;

      documents::Row h;
      // Columns that are null in the source are left out of the row, except the texts of
      // kTextosOrigem. Everything set after this loop replaces the copied value, so the order of
      // the two parts matters.
      for (const auto& col : documents::headerColumns()) {
        const auto v = fonte->raw(col.name);
        if (v) h.insert(col.name, *v);
        else if (kTextosOrigem.contains(col.name.toUpper())) h.insert(col.name, QStringLiteral(".."));
      }
      // Writes the given value to each column, whether it is 0 or the "." used for texts.
      const auto zero = [&](std::initializer_list<const char*> cols, const QVariant& v) {
        for (const char* c : cols) h.insert(QString::fromLatin1(c), v);
      };
      // Amounts, commissions and state belong to the source and start again in the copy. BORDERO
      // and CANCELADO are among them, so the copy of a cancelled document is not itself cancelled:
      // leCancelamento looks for BORDERO 3.
      zero({"PEDIDOREP", "PEDIDOVENDEDOR", "VALORENTREGUE", "VALORCOMISSAO", "SALDOPEDIDO", "SALDOCOMISSAO", "LANCADO",
            "COMISSAOVENDEDOR", "COMISSAOPAGAVENDEDOR", "PERCAPL", "TABIND", "BORDERO", "CANCELADO", "COTA", "PERAJU",
            "DIF", "DIFIPI", "PERFAT", "PERCOMREP", "VALDESDIG", "ENTFAT", "VALPEDCOM", "REDESPACHE"},
           0);
      zero({"REAJUSTECONDICIONAL", "FORMAAPL", "TABELA", "MOTIVO", "SEL"}, QStringLiteral("."));
      h.insert(QStringLiteral("PEDIDO"), out.pedido);
      h.insert(QStringLiteral("CODIGOCLIENTE"), cliente);
      // The customer's contact replaces the buyer only for a newly chosen customer and on request;
      // otherwise the source's buyer stays.
      if (o.cliente != 0 && o.compradorDoCliente) h.insert(QStringLiteral("COMPRADOR"), comprador);
      h.insert(QStringLiteral("DATAPEDIDO"), o.hoje);
      h.insert(QStringLiteral("OBSERVACAO"), o.observacao.isEmpty() ? QStringLiteral("..") : o.observacao);
      h.insert(QStringLiteral("PEDSEQREP"), out.pedSeqRep);
      // The link that listaProgramados and desfazProgramacao follow: a copy 501 scheduled from 500
      // holds 500 here. A plain copy gets 0 and a null date, even when the source was itself
      // scheduled.
      h.insert(QStringLiteral("PROGRAMADO"), o.programada ? origem : 0);
      h.insert(QStringLiteral("DATAPROGRAMACAO"), o.programada ? QVariant(o.dataProgramacao) : QVariant());
      documents::insertHeader(d, kind, h);

      // Source and target are the same Records, so reading and writing share the transaction that
      // holds the new header.
      copiaDescontosFinais(d, kind, d, kind, origem, out.pedido);
      if (o.comItens) copiaItens(d, kind, d, kind, origem, out.pedido, o.quantidadeInteira);
      w.commit();
    });
  } catch (const db::Error& e) {
    reserva.release();
    throw falha(QStringLiteral("Erro ao copiar o pedido %1").arg(origem), e);
  } catch (const Error&) {
    reserva.release();
    throw;
  }
  // the copy's reservation ends as a saved document's of its kind does: a
  // reservation left behind would outlive a deletion of the copy and keep
  // the number from coming back
  reserva.saved();
  try {
    reserva.release();
  } catch (const db::Error&) {
    // the reservation only costs the number; the copy is saved
  }
  return out;
}

// Copies between any two kinds within the caller's transactions and numbers the rows from 1 in
// their old order: SEQ 2 and 5 become 1 and 2.
void copiaDescontosFinais(Records& de, const documents::DocumentKind& kindDe, Records& para,
                          const documents::DocumentKind& kindPara, int origem, int destino) {
  int seq = 0;
  for (const Row& f : de.list(kindDe.finalDiscountTable, Where::eq("PEDIDO", origem), {QStringLiteral("SEQ")}))
    para.insert(kindPara.finalDiscountTable,
                {{"PEDIDO", destino}, {"SEQ", ++seq}, {"PERCENTUAL", f.toDouble("PERCENTUAL")}});
}

// Copies the items in ITEM order and, with the first item of each product and colour, that pair's
// discounts. The caller owns both transactions and commits. With comoEstao nulls stay null;
// without it DES and COMPLEMENTO get placeholder texts.
void copiaItens(Records& de, const documents::DocumentKind& kindDe, Records& para,
                const documents::DocumentKind& kindPara, int origem, int destino, bool quantidadeInteira,
                bool comoEstao) {
  QSet<QString> chaves;  // product and colour whose discounts are copied
  for (const Row& it : de.list(kindDe.itemTable, Where::eq("PEDIDO", origem), {QStringLiteral("ITEM")})) {
    documents::Row n;
    for (const auto& col : documents::itemColumns()) {
      // An explicit null is handed over only with comoEstao; otherwise the column is missing from
      // the row given to insertItem.
      if (const auto v = it.raw(col.name)) n.insert(col.name, *v);
      else if (comoEstao) n.insert(col.name, QVariant());
    }
    n.insert(QStringLiteral("PEDIDO"), destino);
    if (!comoEstao && it.isNull("DES")) n.insert(QStringLiteral("DES"), QStringLiteral("."));
    if (!comoEstao && it.isNull("COMPLEMENTO")) n.insert(QStringLiteral("COMPLEMENTO"), QStringLiteral(".."));
    // halves to the even neighbour
    if (quantidadeInteira) n.insert(QStringLiteral("QTDTOTAL"), std::nearbyint(it.toDouble("QTDTOTAL")));
    documents::insertItem(para, kindPara, n);
    // The normalised key serves for finding the source rows, for the set of keys already copied
    // and for the rows written, so the copy's discounts are found again by the same key.
    const QString produto = documents::discountProduct(it.toText("PRODUTO"));
    const QString cor = documents::discountColour(it.toText("COR"));
    // two items of one product and colour share their discount rows:
    // copied once, or the copy would take them twice
    if (chaves.contains(produto + QChar(0) + cor)) continue;
    chaves.insert(produto + QChar(0) + cor);
    // Numbering restarts for each product and colour and counts only rows really copied: with SEQ
    // 1, 2 and 3 where 2 is pending, the copy gets 1 and 2.
    int s = 0;
    for (const Row& p : de.list(kindDe.itemDiscountTable,
                                Where::eq("PEDIDO", origem).andEq("PRODUTO", produto).andEq("COR", cor),
                                {QStringLiteral("SEQ"), QStringLiteral("ITEM")})) {
      // a pending row belongs to no item: in the copy it would fall to the
      // next item typed of its product and colour
      if (p.toInt("ITEM") == documents::kPendingItem) continue;
      para.insert(kindPara.itemDiscountTable, {{"PEDIDO", destino},
                                               {"ITEM", p.toInt("ITEM")},
                                               {"PRODUTO", produto},
                                               {"COR", cor},
                                               {"SEQ", ++s},
                                               {"PERCENTUAL", p.toDouble("PERCENTUAL")}});
    }
  }
}

// ---------------------------------------------------------------- scheduling

std::optional<QString> recusaDataProgramacao(const QDate& data, const QDate& hoje) {
  // Validity comes first, so an empty date gets its own message. Today is accepted; only earlier
  // days are refused.
  if (!data.isValid()) return QStringLiteral("DATA PROGRAMAÇÃO INVÁLIDA");
  if (data < hoje) return QStringLiteral("DATA PROGRAMAÇÃO INVÁLIDA - a data já passou");
  return std::nullopt;
}

// Schedules the document itself, without a copy: PROGRAMADO receives its own number, so
// listaProgramados shows it in the same list as the copies made from it.
void programaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, const QDate& data) {
  try {
    Records(doc(dm, kind)).update(kind.headerTable, Where::eq("PEDIDO", pedido),
                                  {{"DATAPROGRAMACAO", data}, {"PROGRAMADO", pedido}});
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao programar o pedido"), e);
  }
}

QVector<Programado> listaProgramados(data::DataModule& dm, const documents::DocumentKind& kind, int pedido) {
  QVector<Programado> out;
  // Unscheduled documents hold 0 in PROGRAMADO, so a search for 0 would list them all.
  if (pedido == 0) return out;
  for (const Row& r : Records(doc(dm, kind)).list(kind.headerTable, Where::eq("PROGRAMADO", pedido),
                                                  {QStringLiteral("PEDIDO")}))
    out.push_back({r.toInt("PEDIDO"), r.toDate("DATAPROGRAMACAO")});
  return out;
}

// True only when a scheduled copy was deleted. Clearing the document's own schedule returns false
// although it writes, because the document itself remains.
bool desfazProgramacao(data::DataModule& dm, const documents::DocumentKind& kind, int atual, int linha) {
  if (linha == 0) return false;
  if (linha == atual) {
    try {
      Records(doc(dm, kind)).update(kind.headerTable, Where::eq("PEDIDO", atual),
                                    {{"DATAPROGRAMACAO", QVariant()}, {"PROGRAMADO", 0}});
    } catch (const db::Error& e) {
      throw falha(QStringLiteral("Erro ao desfazer a programação"), e);
    }
    return false;
  }
  // only a copy scheduled from this document is removed here
  const auto r = Records(doc(dm, kind)).read(kind.headerTable, Where::eq("PEDIDO", linha));
  // The link is read again from the database, so a line that has since gone, or that belongs to
  // another origin, is left alone.
  if (!r || r->toInt("PROGRAMADO") != atual) return false;
  eliminaPedido(dm, kind, linha);
  return true;
}

// ---------------------------------------------------------------- cancellation

Cancelamento leCancelamento(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                            const QDate& hoje) {
  // BORDERO 3 marks a cancelled document. CANCELADO 4 to 6 becomes quem 0 to 2, and anything else,
  // such as the 3 that cancelaPedido writes for no choice, becomes -1. The date stays hoje unless
  // a valid one is stored for the kind.
  Cancelamento c;
  c.data = hoje;
  const auto h = Records(doc(dm, kind)).read(kind.headerTable, Where::eq("PEDIDO", pedido));
  if (!h || h->toInt("BORDERO") != 3) return c;
  c.cancelado = true;
  const int quem = h->toInt("CANCELADO");
  c.quem = quem >= 4 && quem <= 6 ? quem - 4 : -1;
  c.motivo = h->toText("MOTIVO").trimmed();
  if (temComplemento(kind))
    if (const auto p = Records(dm.main()).read("PEDCOM", Where::eq("PEDIDO", pedido)))
      if (p->toDate("DATCANPED").isValid()) c.data = p->toDate("DATCANPED");
  if (dataCancelamentoPropria(kind))
    if (const auto p = Records(dm.main()).read("ORCCAN", Where::eq("PEDIDO", pedido)))
      if (p->toDate("DATA").isValid()) c.data = p->toDate("DATA");
  return c;
}

void cancelaPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int quem,
                   const QString& motivo, const QDate& data) {
  if (!data.isValid()) throw Error(QStringLiteral("DATA DE CANCELAMENTO INVÁLIDA!!!!"));
  try {
    // The header and the date kept in the main database are written under one Work, so an error
    // before commit leaves the document as it was.
    data::Work w(dm, {kind.database, data::DbKind::Main});
    // quem 1 is stored as 5 and read back by leCancelamento as 5 - 4 = 1; a value outside 0 to 2
    // is stored as 3. The reason is cut to 80 characters.
    w.on(kind.database).update(kind.headerTable, Where::eq("PEDIDO", pedido),
                               {{"BORDERO", 3},
                                {"MOTIVO", motivo.left(80)},
                                {"CANCELADO", quem >= 0 && quem <= 2 ? quem + 4 : 3}});
    if (temComplemento(kind)) {
      Records& m = w.on(data::DbKind::Main);
      // An update count of 0 means the document has no PEDCOM row yet, so one is inserted with
      // neutral values in its other columns. An existing row has only its date changed.
      if (m.update("PEDCOM", Where::eq("PEDIDO", pedido), {{"DATCANPED", data}}) == 0)
        m.insert("PEDCOM", {{"PEDIDO", pedido},
                            {"ESCRITORIO", QStringLiteral(" ")},
                            {"VALTOTPED", 0},
                            {"COMVENLIB", 0},
                            {"PEDIDOCOMPLEMENTO", 0},
                            {"DATCANPED", data},
                            {"SOCAPA", 0}});
    }
    if (dataCancelamentoPropria(kind)) {
      Records& m = w.on(data::DbKind::Main);
      // Removing first leaves exactly one row when a document already cancelled is cancelled again
      // with another date.
      m.remove("ORCCAN", Where::eq("PEDIDO", pedido));
      m.insert("ORCCAN", {{"PEDIDO", pedido}, {"DATA", data}});
    }
    w.commit();
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao cancelar o pedido"), e);
  }
}

void desfazCancelamento(data::DataModule& dm, const documents::DocumentKind& kind, int pedido) {
  try {
    data::Work w(dm, {kind.database, data::DbKind::Main});
    // BORDERO becomes 1 whatever it was before the cancellation, since cancelaPedido does not keep
    // the earlier value.
    w.on(kind.database).update(kind.headerTable, Where::eq("PEDIDO", pedido),
                               {{"BORDERO", 1}, {"MOTIVO", QStringLiteral(" ")}, {"CANCELADO", 0}});
    // The PEDCOM row holds other data and is kept, with 1900-01-01 standing for no cancellation.
    // That is a valid date, but leCancelamento reads it only while BORDERO is 3. ORCCAN holds just
    // the cancellation, so its row is deleted.
    if (temComplemento(kind))
      w.on(data::DbKind::Main).update("PEDCOM", Where::eq("PEDIDO", pedido), {{"DATCANPED", QDate(1900, 1, 1)}});
    if (dataCancelamentoPropria(kind)) w.on(data::DbKind::Main).remove("ORCCAN", Where::eq("PEDIDO", pedido));
    w.commit();
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao desfazer o cancelamento"), e);
  }
}

// ---------------------------------------------------------------- customer

void trocaCliente(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                  bool comComprador) {
  try {
    // Only the customer's existence is checked here, not its situation as recusaClienteCopia does.
    const auto c = Records(dm.main()).read("CLIENTE", Where::eq("CODIGO", cliente));
    if (!c) throw Error(QStringLiteral("Cliente não existe!!"));
    data::Values v{{"CODIGOCLIENTE", cliente}};
    if (comComprador) {
      // Blanks alone count as no contact and give ".."; any other contact is stored untrimmed.
      QString contato = c->toText("CONTATO");
      v.set("COMPRADOR", contato.trimmed().isEmpty() ? QStringLiteral("..") : contato);
    }
    Records(doc(dm, kind)).update(kind.headerTable, Where::eq("PEDIDO", pedido), v);
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao trocar o cliente"), e);
  }
}

// ---------------------------------------------------------------- commission split

QVector<Rateio> leRateio(data::DataModule& dm, int pedido) {
  QVector<Rateio> out;
  Records ratcom(dm.main());
  // Salespeople whose ATIVADO is 0 or null count as active. Each gets a line even without a share
  // in the document, so the user can enter one; the names come from one database and the shares
  // from the other.
  for (const Row& v : Records(dm.trans()).list("VENDEDOR", Where().add("ATIVADO", Where::Op::EqOrNull, 0))) {
    Rateio r;
    r.vendedor = v.toInt("CODIGO");
    r.rotulo = QString::number(r.vendedor) + QStringLiteral(" - ") + v.toText("NOME");
    if (const auto c = ratcom.read("RATCOM", Where::eq("PEDIDO", pedido).andEq("VENDEDOR", r.vendedor)))
      r.percentual = c->toDouble("COMISSAO");
    out.push_back(r);
  }
  return out;
}

// Checks the whole split before opening the transaction, so a refused one changes nothing. Rows of
// salespeople not in linhas are counted in the total but not altered.
void gravaRateio(data::DataModule& dm, int pedido, const QVector<Rateio>& linhas) {
  double soma = 0;
  for (const Rateio& r : linhas) {
    if (r.percentual < 0)
      throw Error(QStringLiteral("PERCENTUAL NEGATIVO NO RATEIO (%1) - nada foi gravado").arg(r.rotulo));
    soma += r.percentual;
  }
  // the rows of inactive salespeople, not listed, count as well
  try {
    QSet<int> listados;
    for (const Rateio& r : linhas) listados.insert(r.vendedor);
    // With 60 and 30 on the listed lines and 15 stored for someone inactive, the total is 105 and
    // the split is refused.
    for (const Row& c : Records(dm.main()).list("RATCOM", Where::eq("PEDIDO", pedido)))
      if (!listados.contains(c.toInt("VENDEDOR"))) soma += c.toDouble("COMISSAO");
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao ler o rateio"), e);
  }
  // The small margin lets through shares that add up to 100 but whose binary sum lands a hair
  // above it. A total below 100 is accepted.
  if (soma > 100.0 + 1e-9)
    throw Error(QStringLiteral("O RATEIO PASSA DE 100% (%1%) - nada foi gravado")
                    .arg(QString::number(soma, 'f', 3).replace(QLatin1Char('.'), QLatin1Char(','))));
  try {
    data::Work w(dm, {data::DbKind::Main});
    Records& m = w.on(data::DbKind::Main);
    for (const Rateio& r : linhas) {
      const Where k = Where::eq("PEDIDO", pedido).andEq("VENDEDOR", r.vendedor);
      // A share of 0 is kept as no row at all. Otherwise the row is updated, and inserted only
      // when the update touched none.
      if (r.percentual == 0) m.remove("RATCOM", k);
      else if (m.update("RATCOM", k, {{"COMISSAO", r.percentual}}) == 0)
        m.insert("RATCOM", {{"PEDIDO", pedido}, {"VENDEDOR", r.vendedor}, {"COMISSAO", r.percentual}});
    }
    w.commit();
  } catch (const db::Error& e) {
    throw falha(QStringLiteral("Erro ao gravar o rateio"), e);
  }
}

// ---------------------------------------------------------------- history

QVector<Historico> historico(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                             int fornecedor, int anos, const QDate& hoje) {
  QVector<Historico> out;
  // The period is counted in whole months back from hoje, 24 for two years, and includes both end
  // days. The document itself is left out of its own history.
  const QDate inicio = hoje.addMonths(-12 * anos);
  Records t(dm.trans());
  const Where w = Where::eq("CODIGOCLIENTE", cliente)
                      .andEq("CODIGOFORNECEDOR", fornecedor)
                      .add("PEDIDO", Where::Op::Ne, pedido)
                      .add("DATAPEDIDO", Where::Op::Ge, inicio)
                      .add("DATAPEDIDO", Where::Op::Le, hoje);
  for (const Row& r : Records(doc(dm, kind)).list(kind.headerTable, w, {QStringLiteral("PEDIDO")})) {
    Historico h;
    h.pedido = r.toInt("PEDIDO");
    h.dataPedido = r.toDate("DATAPEDIDO");
    h.condicao = r.toText("CONDICAOPAGAMENTO");
    h.formaPagamento = r.toText("FORMAPAGAMENTO");
    h.dataEntrega = r.toText("DATAENTREGA");
    h.desMul = r.toText("DESMUL");
    h.observacao = r.toText("OBSERVACAO");
    const int tra = r.toInt("CODIGOTRANSPORTADORA");
    if (const auto tr = t.read("TRANSP", Where::eq("CODIGO", tra))) {
      h.transportadora = tr->toText("DESCRICAO");
      h.codTra = tra;
      h.frete = r.toText("FRETE");
      h.valor = r.toMoney("VALORPEDIDO");
    }
    out.push_back(h);
  }
  return out;
}

}  // namespace docwindow::operacoes

namespace docwindow::operacoes {

// Situations run from 0 to 3, and 1 and 3 make recusaClienteCopia refuse the customer. An update
// that touches no row is reported as an unknown customer instead of passing silently.
void gravaSituacaoCliente(db::Connection& main, int cliente, int situacao) {
  if (situacao < 0 || situacao > 3) throw Error(QStringLiteral("Situação do cliente inválida"));
  try {
    if (data::Records(main).update("CLIENTE", data::Where::eq("CODIGO", cliente), {{"SITUACAO", situacao}}) == 0)
      throw Error(QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: %1").arg(cliente));
  } catch (const db::Error& e) {
    throw Error(QStringLiteral("Erro ao gravar a situação do cliente - nada foi gravado: ") +
                QString::fromStdString(e.what()));
  }
}

}  // namespace docwindow::operacoes

/*
 * Reads orders, postings and names for the billing window and writes back a few order fields.
 * Orders (CAPPED) and customers come from the main database, while manufacturers, carriers,
 * salespeople and postings (NFPED) come from trans, so most functions read the order first and
 * then look up names by the codes it holds. Commission figures are left to the comissao functions,
 * which get the order row read here. CamposDoPainel has to be built before the panel's first
 * write, because its snapshot is what devolve() restores.
 */
#include "billing/Painel.h"

#include <QHash>
#include <QSqlRecord>

#include "billing/Comissao.h"
#include "platform/db/Db.h"

namespace billing::painel {

using data::Where;

namespace {

// Lets a lookup that found no row read as an empty name, so a dangling code does not stop the
// caller.
QString nome(const std::optional<data::Row>& r, const char* coluna) {
  return r ? r->toText(coluna) : QString();
}

}  // namespace

// A purchase order or block number that matches nothing falls through to the order number. With
// OrdemCompra, "4500" is first sought in ORDCOM and then as order 4500; text that is not a whole
// number can only match ORDCOM.
int achaPedido(data::DataModule& dm, const QString& texto, Busca busca) {
  data::Records main(dm.main());
  const QString t = texto.trimmed();
  bool numero = false;
  const int n = t.toInt(&numero);
  // Blank text is kept out of this search, so it cannot match orders whose purchase order is
  // empty.
  if (busca == Busca::OrdemCompra && !t.isEmpty()) {
    const auto r = main.list("CAPPED", Where::eq("ORDCOM", t), {QStringLiteral("PEDIDO")});
    if (!r.isEmpty()) return r.first().toInt("PEDIDO");
  } else if (busca == Busca::Bloco && numero) {
    const auto r = main.list("CAPPED", Where::eq("PEDSEQREP", n), {QStringLiteral("PEDIDO")});
    if (!r.isEmpty()) return r.first().toInt("PEDIDO");
  }
  if (!numero || !main.exists("CAPPED", Where::eq("PEDIDO", n))) return 0;
  return n;
}

std::optional<data::Row> linhaPedido(data::DataModule& dm, int pedido) {
  data::Records main(dm.main()), trans(dm.trans());
  const auto cap = main.read("CAPPED", Where::eq("PEDIDO", pedido));
  if (!cap) return std::nullopt;
  // The row is copied to a map so that the three names can be added beside the order's own
  // columns, then turned back into a Row.
  QVariantMap v = cap->toMap();
  v.insert(QStringLiteral("REPRESENTADA"),
           nome(trans.read("REPRES", Where::eq("CODIGO", cap->toInt("CODIGOFORNECEDOR"))), "NOME"));
  v.insert(QStringLiteral("CLIENTE"), nome(main.read("CLIENTE", Where::eq("CODIGO", cap->toInt("CODIGOCLIENTE"))), "NOME"));
  const auto ven = trans.read("VENDEDOR", Where::eq("CODIGO", cap->toInt("CODIGOVENDEDOR")));
  v.insert(QStringLiteral("NOMVEN"), ven ? QStringLiteral("%1 - %2").arg(ven->toInt("CODIGO")).arg(ven->toText("NOME")) : QString());
  return data::Row::fromMap(v);
}

QVector<data::Row> listaPedidos(data::DataModule& dm, int codCli, int codRep, const QDate& inicio,
                                const QDate& fim) {
  // The temporary list drops its statement on return; a caller that lists repeatedly should keep a
  // ListaCliente instead.
  return ListaCliente(dm).pedidos(codCli, codRep, inicio, fim);
}

// Only a reference to the data module is held, so it must outlive this object.
ListaCliente::ListaCliente(data::DataModule& dm) : m_dm(dm), m_trans(dm.trans()) {}
ListaCliente::~ListaCliente() = default;

QVector<data::Row> ListaCliente::pedidos(int codCli, int codRep, const QDate& inicio, const QDate& fim) {
  // one statement for the orders with their customers' names; the
  // manufacturers' names by code
  QString sql = QStringLiteral(
      "select c.*, cl.NOME as CLIENTE from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE "
      "where c.DATAPEDIDO between :I and :F and coalesce(c.BORDERO, 0) < 3 and coalesce(c.CANCELADO, 0) < 3");
  // Each filter is added only when its code is not 0, so there are at most four statement texts,
  // and the text itself is the key in m_consultas. The coalesce calls let orders with a null
  // BORDERO or CANCELADO through as 0: a 2 is still listed, a 3 is not.
  if (codCli != 0) sql += QStringLiteral(" and c.CODIGOCLIENTE = :C");
  if (codRep != 0) sql += QStringLiteral(" and c.CODIGOFORNECEDOR = :R");
  sql += QStringLiteral(" order by c.DATAPEDIDO, c.PEDIDO");
  db::Connection& c = m_dm.main();
  // A first use creates an empty entry here. The statement is reused only while the connection's
  // epoch is the one it was prepared in; otherwise it is prepared again and the new epoch stored
  // with it.
  auto& [q, epoca] = m_consultas[sql];
  if (!q || epoca != c.epoch()) {
    q = std::make_shared<db::Query>(c, sql);
    epoca = c.epoch();
  }
  q->bind(QStringLiteral("I"), inicio).bind(QStringLiteral("F"), fim);
  // These conditions must mirror the ones that built the text, since a parameter exists only when
  // its filter was added.
  if (codCli != 0) q->bind(QStringLiteral("C"), codCli);
  if (codRep != 0) q->bind(QStringLiteral("R"), codRep);
  q->exec();
  const QSqlRecord campos = q->record();
  QVector<QVariantMap> linhas;
  QVariantList reps;
  while (q->next()) {
    QVariantMap v;
    // Names are upper-cased because later lookups in the map use upper-case keys and QVariantMap
    // tells case apart.
    for (int i = 0; i < campos.count(); ++i) v.insert(campos.fieldName(i).toUpper(), q->valueAt(i));
    const QVariant rep = v.value(QStringLiteral("CODIGOFORNECEDOR"));
    // Each manufacturer is kept once, so the name query asks for distinct codes however many
    // orders share one.
    if (!reps.contains(rep)) reps << rep;
    linhas << v;
  }
  QHash<int, QString> nomes;
  // REPRES is read through the other database, so the names come from a second query instead of a
  // join. With no orders it is skipped, which avoids an empty IN list.
  if (!reps.isEmpty()) {
    const db::Rows r = m_trans.open("REPRES", Where().in("CODIGO", reps), {},
                                    {QStringLiteral("CODIGO"), QStringLiteral("NOMEFANTASIA"), QStringLiteral("NOME")});
    r->exec();
    // a manufacturer registered without a trade name is named by its name
    while (r->next()) {
      QString nome = r->toText(QStringLiteral("NOMEFANTASIA")).trimmed();
      // The ".." filler counts as no trade name.
      if (nome.isEmpty() || nome == QLatin1String("..")) nome = r->toText(QStringLiteral("NOME")).trimmed();
      nomes.insert(r->toInt(QStringLiteral("CODIGO")), nome);
    }
  }
  QVector<data::Row> out;
  out.reserve(linhas.size());
  for (QVariantMap& v : linhas) {
    // A code absent from the hash gives an empty name, and the order is still listed.
    v.insert(QStringLiteral("REPRESENTADA"), nomes.value(v.value(QStringLiteral("CODIGOFORNECEDOR")).toInt()));
    out << data::Row::fromMap(v);
  }
  return out;
}

QVector<data::Row> notasPorNumero(data::DataModule& dm, const QString& nf) {
  data::Records trans(dm.trans());
  return trans.list("NFPED", Where::eq("NF", nf.trimmed()), {QStringLiteral("REP")});
}

// An order without postings gives zero, so padroes() then proposes its whole quantity.
Money quantidadeFaturada(data::DataModule& dm, int pedido) {
  data::Records trans(dm.trans());
  Money q;
  for (const data::Row& n : trans.list("NFPED", Where::eq("PEDIDO", pedido))) q += n.toMoney("QTDFAT");
  return q;
}

std::optional<Padroes> padroes(data::DataModule& dm, int pedido) {
  data::Records main(dm.main()), trans(dm.trans());
  const auto cap = main.read("CAPPED", Where::eq("PEDIDO", pedido));
  if (!cap) return std::nullopt;
  Padroes p;
  // Despite the field's name this is the remainder: an order of 1000 with 400 delivered gives 600.
  // The quantity below works alike, from QTDTOTAL less the sum of the postings, and neither is
  // held at zero.
  p.valorEntregue = cap->toMoney("VALORPEDIDO") - cap->toMoney("VALORENTREGUE");
  p.qtdPedido = cap->toMoney("QTDTOTAL");
  p.quantidade = p.qtdPedido - quantidadeFaturada(dm, pedido);
  const auto rep = trans.read("REPRES", Where::eq("CODIGO", cap->toInt("CODIGOFORNECEDOR")));
  p.comPed = comissao::percentualRepresentante(*cap, rep);
  p.comVen = comissao::percentualVendedor(main, trans, *cap).percentual;
  p.codTra = cap->toInt("CODIGOTRANSPORTADORA");
  // A code with no TRANSP row is reset to 0, so the panel opens without a carrier rather than with
  // a code that has no name.
  if (const auto t = transportadora(dm, p.codTra)) p.nomeTransportadora = *t;
  else p.codTra = 0;
  p.conPag = cap->toText("CONDICAOPAGAMENTO");
  p.ordCom = cap->toText("ORDCOM");
  p.colecao = cap->toText("COLECAO");
  const auto ven = trans.read("VENDEDOR", Where::eq("CODIGO", cap->toInt("CODIGOVENDEDOR")));
  if (ven) p.nomeVendedor = QStringLiteral("%1 - %2").arg(ven->toInt("CODIGO")).arg(ven->toText("NOME"));
  p.nomeCliente = nome(main.read("CLIENTE", Where::eq("CODIGO", cap->toInt("CODIGOCLIENTE"))), "NOME");
  p.nomeRepresentada = nome(rep, "NOME");
  return p;
}

Money percentualVendedorRegras(data::DataModule& dm, int pedido) {
  data::Records main(dm.main()), trans(dm.trans());
  const auto cap = main.read("CAPPED", Where::eq("PEDIDO", pedido));
  // The final true is what sets this apart from the percentage padroes() proposes. An order that
  // does not exist gives zero.
  return cap ? comissao::percentualVendedor(main, trans, *cap, true).percentual : Money();
}

Money comissaoProposta(data::DataModule& dm, int pedido, Money valor, Money percentual) {
  data::Records main(dm.main()), trans(dm.trans());
  const auto cap = main.read("CAPPED", Where::eq("PEDIDO", pedido));
  if (!cap) return Money();
  const auto rep = trans.read("REPRES", Where::eq("CODIGO", cap->toInt("CODIGOFORNECEDOR")));
  // The typed percentage goes in with the order and the manufacturer, and the resulting rate feeds
  // the commission below together with the manufacturer's semImpostos setting.
  const Money taxa = comissao::percentualRepresentante(*cap, rep, percentual);
  return comissao::comissaoDe(valor, taxa, *cap, comissao::Representada::de(rep).semImpostos);
}

namespace {

// The one list behind both the snapshot and the columns gravaCampo() accepts. Names must be upper
// case here, as gravaCampo() upper-cases the column before looking it up.
const QStringList& camposDoPainel() {
  static const QStringList campos = {QStringLiteral("PERCOMREP"), QStringLiteral("PERCOMVEN"),
                                     QStringLiteral("CODIGOTRANSPORTADORA"), QStringLiteral("CONDICAOPAGAMENTO"),
                                     QStringLiteral("ORDCOM")};
  return campos;
}

}  // namespace

CamposDoPainel::CamposDoPainel(data::DataModule& dm, int pedido) : m_dm(&dm), m_pedido(pedido) {
  const auto capa = data::Records(dm.main()).read("CAPPED", Where::eq("PEDIDO", pedido));
  // An order that does not exist leaves a null for every column, the same as empty columns do.
  for (const QString& c : camposDoPainel()) m_abertura.insert(c, capa ? capa->raw(c).value_or(QVariant()) : QVariant());
}

// Only a write that succeeded is remembered, under the upper-case key m_abertura also uses.
// Writing a column twice keeps the last value, which is the one devolve() compares with.
bool CamposDoPainel::grava(const QString& coluna, const QVariant& valor) {
  if (!gravaCampo(*m_dm, m_pedido, coluna, valor)) return false;
  m_escritos.insert(coluna.toUpper(), valor);
  return true;
}

// If PERCOMREP opened as 5 and the panel wrote 7, the update sets 5 where the column is still 7.
// If another desk has since made it 8, no row matches and the 8 stays.
void CamposDoPainel::devolve() {
  if (m_escritos.isEmpty()) return;
  data::Work w(*m_dm, {data::DbKind::Main});
  data::Records& r = w.on(data::DbKind::Main);
  for (auto it = m_escritos.cbegin(); it != m_escritos.cend(); ++it) {
    data::Values v;
    const QVariant antes = m_abertura.value(it.key());
    if (antes.isNull()) v.setNull(it.key());
    else v.set(it.key(), antes);
    // only where the column still holds what the panel wrote
    Where onde = Where::eq("PEDIDO", m_pedido);
    // In SQL a null equals nothing, so a column the panel emptied has to be matched with IS NULL.
    if (it.value().isNull()) onde.add(it.key(), Where::Op::IsNull);
    else onde.andEq(it.key(), it.value());
    r.update("CAPPED", onde, v);
  }
  w.commit();
  // Cleared only after the commit: a failure before it keeps the list for another call, and after
  // success a second call does nothing.
  m_escritos.clear();
}

bool gravaCampo(data::DataModule& dm, int pedido, const QString& coluna, const QVariant& valor) {
  const QString c = coluna.toUpper();
  if (!camposDoPainel().contains(c)) return false;
  data::Records main(dm.main());
  data::Values v;
  v.set(c, valor);
  // True means exactly one order row was updated, so an unknown order number gives false just as a
  // refused column does.
  return main.update("CAPPED", Where::eq("PEDIDO", pedido), v) == 1;
}

std::optional<QString> transportadora(data::DataModule& dm, int codigo) {
  // Code 0 stands for no carrier and is answered without a query.
  if (codigo == 0) return std::nullopt;
  data::Records trans(dm.trans());
  const auto t = trans.read("TRANSP", Where::eq("CODIGO", codigo));
  if (!t) return std::nullopt;
  return t->toText("DESCRICAO");
}

std::optional<QString> representada(data::DataModule& dm, int codigo) {
  data::Records trans(dm.trans());
  const auto r = trans.read("REPRES", Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText("NOME");
}

}  // namespace billing::painel

/*
 * Searches orders for the tracking windows and turns CAPPED rows into LinhaPedido values. Orders
 * and customers come from the main database; invoices, manufacturers, salespeople and the sent
 * flags come from the second one, so the parts are joined in memory and not in SQL. The list
 * searches build one statement from kColunas plus a condition, read it by position, then fill in
 * names through a cache that lives for one search and, where wanted, invoices fetched in batches.
 * Each search then decides the order of its rows and what sel and nf show. The remaining functions
 * read details of one order or customer, or write balances and sent marks.
 */
#include "tracking/Pesquisa.h"

#include <QMap>
#include <QMutex>
#include <QSet>
#include <algorithm>
#include <memory>

#include "data/Records.h"
#include "data/StartupSchema.h"
#include "mail/Situacao.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "tracking/Leitura.h"

namespace tracking {

// Both dates are required here, although condicao accepts a filter without them. Fields not
// copied, such as status and inicioNomeCliente, keep Filtro's defaults.
std::optional<Filtro> filtroDe(const reports::Filtros& f) {
  if (!f.inicio.isValid() || !f.fim.isValid()) return std::nullopt;
  Filtro out;
  out.inicio = f.inicio;
  out.fim = f.fim;
  out.codRep = f.codRep;
  out.codCli = f.codCli;
  out.codVen = f.codVen;
  return out;
}
namespace {

// What every list reads of CAPPED, with the customer's name beside it.
const QString kColunas = QStringLiteral(
    "select c.CANCELADO, c.BORDERO, c.PEDIDO, c.PEDIDOVENDEDOR, c.DATAPEDIDO, c.VALORPEDIDO, c.QTDTOTAL, "
    "c.CODIGOFORNECEDOR, c.CODIGOCLIENTE, c.CODIGOVENDEDOR, c.CONDICAOPAGAMENTO, c.DATAENTREGA, "
    "c.DATAPROGRAMACAO, c.DESMUL, c.ORDCOM, c.PEDSEQREP, cl.NOME as NOMECLIENTE "
    "from CAPPED c left join CLIENTE cl on cl.CODIGO = c.CODIGOCLIENTE ");

// Typed reads by position: the columns of a list's statement are known
// when it is written, so no row looks a column up by its name.
int inteiroEm(const db::Query& q, int i) { return data::intOf(q.valueAt(i)); }
QString textoEm(const db::Query& q, int i) { return data::textOf(q.valueAt(i)); }
QDate dataEm(const db::Query& q, int i) { return data::dateOf(q.valueAt(i)); }

// kColunas' columns, in their order.
enum { kCancelado, kBordero, kPedido, kPedidoVendedor, kDataPedido, kValorPedido, kQtdTotal, kFornecedor,
       kCliente, kVendedor, kCondicao, kDataEntrega, kDataProg, kDesMul, kOrdCom, kPedSeqRep, kNomeCliente };

// A row of kColunas, its column i given by valor(i).
template <typename Valor>
LinhaPedido linhaPor(const Valor& valor) {
  // Takes the values through a callable, so a live query and a row already in memory share one
  // mapping. The enum must follow kColunas' select list: a column added to one alone gives the
  // fields after it their neighbour's value.
  LinhaPedido l;
  l.pedido = data::intOf(valor(kPedido));
  // CANCELADO above 3 marks a cancelled order: 5 gives "C", 3 gives a blank. Some searches
  // overwrite sel afterwards with a rule of their own.
  l.sel = data::intOf(valor(kCancelado)) > 3 ? QStringLiteral("C") : QStringLiteral(" ");
  l.status = data::intOf(valor(kBordero));
  l.pedidoVendedor = data::intOf(valor(kPedidoVendedor));
  l.dataPedido = data::dateOf(valor(kDataPedido));
  const QVariant total = valor(kValorPedido);
  if (!total.isNull()) l.valorPedido = core::Money::fromDouble(total.toDouble());
  l.qtdTot = valor(kQtdTotal).toDouble();
  l.codigoFornecedor = data::intOf(valor(kFornecedor));
  l.codigoCliente = data::intOf(valor(kCliente));
  l.codigoVendedor = data::intOf(valor(kVendedor));
  l.condicaoPagamento = data::textOf(valor(kCondicao));
  l.dataEntrega = data::textOf(valor(kDataEntrega));
  l.dataProg = data::dateOf(valor(kDataProg));
  l.desMul = data::textOf(valor(kDesMul));
  l.ordCom = data::textOf(valor(kOrdCom));
  l.pedRep = data::intOf(valor(kPedSeqRep));
  // With the left join an order whose customer row is missing still comes back, with a null name
  // here.
  l.cliente = data::textOf(valor(kNomeCliente));
  return l;
}

LinhaPedido linhaDe(const db::Query& q) {
  return linhaPor([&q](int i) { return q.valueAt(i); });
}

// The manufacturers' and salespeople's names, each read once.
class Nomes {
 public:
  // Keeps a reference to the connection, so it must not outlive it. The searches make a new object
  // each time, so a changed name shows at the next search.
  explicit Nomes(db::Connection& trans) : m_trans(trans) {}
  QString representada(int codigo) {
    return nome(QStringLiteral("select NOME from REPRES where CODIGO = :C"), m_qRep, m_reps, codigo);
  }
  std::optional<QString> vendedor(int codigo) {
    // nome has to run before the test below, because it is what records a missing salesperson. The
    // two results differ: nullopt means there is no row, an empty text means a row without a name.
    const QString n = nome(QStringLiteral("select NOME from VENDEDOR where CODIGO = :C"), m_qVen, m_vens, codigo);
    if (m_semVendedor.contains(codigo)) return std::nullopt;
    return n;
  }

 private:
  // inside a transaction of the connection, through q, prepared once
  QString nome(const QString& sql, std::unique_ptr<db::Query>& q, QHash<int, QString>& cache, int codigo) {
    // Missing codes are cached too, as an empty name, so a code with no row costs one read however
    // many orders carry it.
    auto it = cache.constFind(codigo);
    if (it != cache.constEnd()) return *it;
    std::optional<QVariant> achado;
    // Both branches leave achado empty only when no row was found. The second makes its query at
    // first need and then rebinds it for each new code.
    if (m_trans.canReadAlone(sql)) {
      const QVector<QVariantList> rows = m_trans.read(sql, {{QStringLiteral("C"), codigo}});
      if (!rows.isEmpty()) achado = rows.first().value(0);
    } else {
      if (!q) q = std::make_unique<db::Query>(m_trans, sql);
      q->bind(QStringLiteral("C"), codigo).exec();
      if (q->next()) achado = q->valueAt(0);
    }
    // The cache's address tells which table is being read. Only salespeople have their absence
    // recorded; a missing manufacturer just shows an empty name.
    if (!achado && &cache == &m_vens) m_semVendedor.insert(codigo);
    const QString n = achado ? data::textOf(*achado) : QString();
    cache.insert(codigo, n);
    return n;
  }
  db::Connection& m_trans;
  std::unique_ptr<db::Query> m_qRep, m_qVen;
  QHash<int, QString> m_reps, m_vens;
  QSet<int> m_semVendedor;
};

struct Nota {
  QString nf;
  QDate faturamento;
};

// The invoices of the orders, in batches of bound numbers.
constexpr int kLoteNotas = 256;
// The text has 256 placeholders, :P0 to :P255, whatever the number of orders, so one prepared
// statement serves every batch. Its order by matters: periodoNas takes the first invoice of each
// order as the one to show.
const QString& sqlNotas() {
  static const QString sql = [] {
    QString s = QStringLiteral("select PEDIDO, NF, DATAFATURAMENTO from NFPED where PEDIDO in (");
    for (int i = 0; i < kLoteNotas; ++i) s += (i ? QStringLiteral(",:P%1") : QStringLiteral(":P%1")).arg(i);
    s += QStringLiteral(") order by PEDIDO, DATAFATURAMENTO, NF");
    return s;
  }();
  return sql;
}
// the parameters' names, made once
const QStringList& nomesNotas() {
  static const QStringList nomes = [] {
    QStringList n;
    for (int i = 0; i < kLoteNotas; ++i) n << QStringLiteral("P%1").arg(i);
    return n;
  }();
  return nomes;
}

// Gives each order's invoices in billing date order; an order without any has no entry in the
// result. The numbers should be distinct: one repeated in two batches would get its invoices
// twice.
QHash<int, QVector<Nota>> notasDosPedidos(db::Connection& trans, const QVector<int>& pedidos) {
  QHash<int, QVector<Nota>> out;
  if (pedidos.isEmpty()) return out;
  const QString& sql = sqlNotas();
  const QStringList& nomes = nomesNotas();
  // through the statement the connection keeps prepared: its 256
  // parameters cost more to prepare than a search's invoices to read
  if (trans.canReadAlone(sql)) {
    db::Params p;
    p.reserve(kLoteNotas);
    for (qsizetype ini = 0; ini < pedidos.size(); ini += kLoteNotas) {
      for (int i = 0; i < kLoteNotas; ++i) {
        const qsizetype k = ini + i;
        // A short last batch is filled up with its own first number, since every placeholder needs
        // a value and a repeated number in an "in" list returns no extra rows. With 300 orders,
        // the second batch starts at index 256, binds 44 numbers and repeats the first of them 212
        // times.
        p.insert(nomes[i], k < pedidos.size() ? pedidos[k] : pedidos[ini]);
      }
      for (const QVariantList& r : trans.read(sql, p))
        out[data::intOf(r.value(0))].push_back({data::textOf(r.value(1)), data::dateOf(r.value(2))});
    }
    return out;
  }
  db::Query q(trans);
  q.prepare(sql);
  for (qsizetype ini = 0; ini < pedidos.size(); ini += kLoteNotas) {
    for (int i = 0; i < kLoteNotas; ++i) {
      const qsizetype k = ini + i;
      // The same filling as in the branch above; the two have to stay alike.
      q.bind(nomes[i], k < pedidos.size() ? pedidos[k] : pedidos[ini]);
    }
    q.exec();
    while (q.next()) out[inteiroEm(q, 0)].push_back({textoEm(q, 1), dataEm(q, 2)});
  }
  return out;
}

QVector<Nota> notasDoPedidoUnico(db::Connection& trans, int pedido) {
  // An order absent from the result gives an empty vector.
  return notasDosPedidos(trans, {pedido}).value(pedido);
}

// Accepts digits only, after trimming: "-5" and "12a" are refused by the loop, an empty text and a
// number too large for int by toInt.
std::optional<int> inteiro(const QString& texto) {
  bool ok = false;
  const QString t = texto.trimmed();
  for (QChar c : t)
    if (!c.isDigit()) return std::nullopt;
  const int n = t.toInt(&ok);
  if (!ok) return std::nullopt;
  return n;
}

// The condition of a period search, its values bound.
QString condicao(const Filtro& f, QMap<QString, QVariant>& valores) {
  // Zero in a code, a negative status or a missing date means no condition. valores receives
  // exactly the parameters named in the text, so the caller can bind all of it. Customer 12 with
  // status 2 gives "where c.CODIGOCLIENTE = :CLI and c.BORDERO = :BOR"; an empty filter gives an
  // empty text.
  QStringList partes;
  if (f.inicio.isValid() && f.fim.isValid()) {
    partes << QStringLiteral("c.DATAPEDIDO between :INI and :FIM");
    valores[QStringLiteral("INI")] = f.inicio;
    valores[QStringLiteral("FIM")] = f.fim;
  }
  if (f.codCli != 0) {
    partes << QStringLiteral("c.CODIGOCLIENTE = :CLI");
    valores[QStringLiteral("CLI")] = f.codCli;
  }
  if (f.codRep != 0) {
    partes << QStringLiteral("c.CODIGOFORNECEDOR = :REP");
    valores[QStringLiteral("REP")] = f.codRep;
  }
  if (f.codVen != 0) {
    partes << QStringLiteral("c.CODIGOVENDEDOR = :VEN");
    valores[QStringLiteral("VEN")] = f.codVen;
  }
  if (f.status >= 0) {
    partes << QStringLiteral("c.BORDERO = :BOR");
    valores[QStringLiteral("BOR")] = f.status;
  }
  if (!f.inicioNomeCliente.isEmpty()) {
    // in the same statement: one search, not one per customer found
    partes << QStringLiteral("cl.NOME starting with :NOM");
    valores[QStringLiteral("NOM")] = f.inicioNomeCliente;
  }
  return partes.isEmpty() ? QString() : QStringLiteral("where ") + partes.join(QStringLiteral(" and "));
}

// continua is asked after each row with that row's order number. When it says no, the rows read so
// far, the current one included, are returned as a normal result.
QVector<LinhaPedido> lePedidos(db::Connection& main, const Filtro& f, const Continua& continua) {
  QMap<QString, QVariant> valores;
  QString sql = kColunas;
  // a name to match needs the customer: the engine then starts from the
  // customers' name index instead of walking every order
  if (!f.inicioNomeCliente.isEmpty()) sql.replace(QStringLiteral("left join CLIENTE"), QStringLiteral("join CLIENTE"));
  // a customer's few orders sorted, not the whole key walked for them
  sql += condicao(f, valores) + QStringLiteral(" order by ") +
         (f.codCli != 0 ? data::sortedBy(QStringLiteral("c.PEDIDO")) : QStringLiteral("c.PEDIDO"));
  QVector<LinhaPedido> out;
  // through the statement the connection keeps prepared, not one prepared
  // at each search; read whole only where the rows are few (one
  // customer's), so that a long walk can still be stopped as it goes
  if ((!continua || f.codCli != 0) && main.canReadAlone(sql)) {
    db::Params p;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it) p.insert(it.key(), it.value());
    const QVector<QVariantList> rows = main.read(sql, p);
    out.reserve(rows.size());
    for (const QVariantList& r : rows) {
      out.push_back(linhaPor([&r](int i) { return r.value(i); }));
      if (continua && !continua(out.back().pedido)) break;
    }
    return out;
  }
  db::Query q(main);
  q.prepare(sql);
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
  q.exec();
  while (q.next()) {
    out.push_back(linhaDe(q));
    if (continua && !continua(out.back().pedido)) break;
  }
  return out;
}

QVector<LinhaPedido> lePedidos(data::DataModule& dm, const Filtro& f, const Continua& continua) {
  return lePedidos(dm.main(), f, continua);
}

std::optional<LinhaPedido> lePedido(data::DataModule& dm, int pedido) {
  db::Query q(dm.main());
  q.prepare(kColunas + QStringLiteral("where c.PEDIDO = :P"));
  q.bind(QStringLiteral("P"), pedido).exec();
  if (!q.next()) return std::nullopt;
  return linhaDe(q);
}

// The first order (by number) that the key finds.
std::optional<int> primeiroPedido(data::DataModule& dm, Chave chave, const QString& texto, bool ordemInteira) {
  db::Query q(dm.main());
  // Each case either prepares q and binds V or returns, so the exec after the switch never meets
  // an unprepared query.
  switch (chave) {
    case Chave::Pedido: {
      const auto n = inteiro(texto);
      if (!n) return std::nullopt;
      q.prepare(QStringLiteral("select PEDIDO from CAPPED where PEDIDO = :V"));
      q.bind(QStringLiteral("V"), *n);
      break;
    }
    case Chave::Bloco: {
      const auto n = inteiro(texto);
      if (!n) return std::nullopt;
      // Several orders may carry the same PEDSEQREP; the lowest order number is taken.
      q.prepare(QStringLiteral("select first 1 PEDIDO from CAPPED where PEDSEQREP = :V order by PEDIDO"));
      q.bind(QStringLiteral("V"), *n);
      break;
    }
    case Chave::OrdemCompra: {
      if (texto.isEmpty()) return std::nullopt;
      // the typed text gets a type of its own: bound as the column's, a
      // text longer than the column (wildcards and escapes included) made
      // the search fail, and the purchase order was not found
      if (ordemInteira) {
        q.prepare(QStringLiteral(
            "select first 1 PEDIDO from CAPPED where ORDCOM = cast(:V as varchar(400)) order by PEDIDO"));
        q.bind(QStringLiteral("V"), texto);
      } else {
        QString padrao = texto;
        // The backslash is doubled first; done later, it would also double the ones put before %
        // and _. A typed 10%_A becomes 10\%\_A, so both signs are matched literally between the
        // two outer wildcards.
        padrao.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('%'), QStringLiteral("\\%"))
            .replace(QLatin1Char('_'), QStringLiteral("\\_"));
        q.prepare(QStringLiteral(
            "select first 1 PEDIDO from CAPPED where ORDCOM like cast(:V as varchar(400)) escape '\\' order by "
            "PEDIDO"));
        q.bind(QStringLiteral("V"), QString(QStringLiteral("%") + padrao + QStringLiteral("%")));
      }
      break;
    }
    case Chave::Nf:
      // An invoice number can lead to several orders, while this function returns one, so porChave
      // deals with that key before calling it.
      return std::nullopt;
  }
  q.exec();
  if (!q.next()) return std::nullopt;
  return q.toInt(QStringLiteral("PEDIDO"));
}

void completaNomes(Nomes& nomes, LinhaPedido& l) { l.representada = nomes.representada(l.codigoFornecedor); }

// One row per invoice of the order (the billing date in dataEntrega), or
// one row with semNota in nf when it has none.
void linhasDasNotas(data::DataModule& dm, Nomes& nomes, int pedido, const QString& semNota,
                    QVector<LinhaPedido>& out) {
  auto l = lePedido(dm, pedido);
  if (!l) return;
  completaNomes(nomes, *l);
  // The rows of an invoice search show no DESMUL; porChave clears it in the same way for the
  // invoice key.
  l->desMul.clear();
  const QVector<Nota> notas = notasDoPedidoUnico(dm.trans(), pedido);
  if (notas.isEmpty()) {
    l->nf = semNota;
    // In these rows dataEntrega stands for the billing date, so the order's own delivery text must
    // not remain when there is no invoice.
    l->dataEntrega.clear();
    out.push_back(*l);
    return;
  }
  for (const Nota& n : notas) {
    // Each invoice gets its own copy of the order, so an order with three invoices appears three
    // times under the same number.
    LinhaPedido c = *l;
    c.nf = n.nf;
    c.dataEntrega = n.faturamento.isValid() ? n.faturamento.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    out.push_back(c);
  }
}

QVector<LinhaPedido> porChave(data::DataModule& dm, Chave chave, const QString& texto, bool ordemInteira,
                              const QString& semNota) {
  QVector<LinhaPedido> out;
  Nomes nomes(dm.trans());
  if (chave == Chave::Nf) {
    if (texto.isEmpty()) return out;
    db::Query q(dm.trans());
    // The same number may exist under more than one REP, and each match gives a row.
    q.prepare(QStringLiteral("select PEDIDO, NF, DATAFATURAMENTO from NFPED where NF = :NF order by REP"));
    q.bind(QStringLiteral("NF"), texto).exec();
    while (q.next()) {
      auto l = lePedido(dm, q.toInt(QStringLiteral("PEDIDO")));
      // An invoice whose order is no longer in CAPPED is left out.
      if (!l) continue;
      completaNomes(nomes, *l);
      l->desMul.clear();
      l->nf = q.toText(QStringLiteral("NF"));
      const QDate d = q.toDate(QStringLiteral("DATAFATURAMENTO"));
      l->dataEntrega = d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
      out.push_back(*l);
    }
    return out;
  }
  const auto pedido = primeiroPedido(dm, chave, texto, ordemInteira);
  if (pedido) linhasDasNotas(dm, nomes, *pedido, semNota, out);
  return out;
}

}  // namespace

// Fixed widths make text order equal to date order and then number order: order 1234 ends the key
// with 0001234. A number of more than seven digits would break this.
QString LinhaPedido::datPed() const {
  return dataPedido.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("%1").arg(pedido, 7, 10, QLatin1Char('0'));
}

bool antesPorDataPedido(const LinhaPedido& a, const LinhaPedido& b) {
  // datPed()'s order without making its text for every comparison
  if (a.dataPedido != b.dataPedido) return a.dataPedido < b.dataPedido;
  return a.pedido < b.pedido;
}

namespace {

// The period search over these attachments.
QVector<LinhaPedido> periodoNas(db::Connection& main, db::Connection& trans, const Filtro& f,
                                const Continua& continua) {
  QVector<LinhaPedido> out = lePedidos(main, f, continua);
  Nomes nomes(trans);
  QVector<int> numeros;
  numeros.reserve(out.size());
  // The numbers are collected first so that invoices are fetched 256 orders at a time and not with
  // one query per order.
  for (const auto& l : out) numeros << l.pedido;
  const auto notas = notasDosPedidos(trans, numeros);
  for (LinhaPedido& l : out) {
    completaNomes(nomes, l);
    const auto it = notas.constFind(l.pedido);
    // Only the first invoice by billing date is shown, even when the order has several; without
    // any, nf carries kNaoFaturado.
    l.nf = it == notas.constEnd() || it->isEmpty() ? kNaoFaturado : it->first().nf;
  }
  return out;
}

}  // namespace

QVector<LinhaPedido> pesquisaPeriodo(data::DataModule& dm, const Filtro& f, const Continua& continua) {
  return periodoNas(dm.main(), dm.trans(), f, continua);
}

QVector<LinhaPedido> pesquisaPeriodoAParte(data::DataModule& dm, const Filtro& f, const Continua& continua) {
  // Separate attachments to the same two databases, so the search uses neither of dm's
  // connections; dm only supplies the names, drivers, paths and password. They last as long as
  // this call, which is enough because the rows returned hold values and no query.
  db::Connection main(dm.main().name(), dm.main().driver());
  db::Connection trans(dm.trans().name(), dm.trans().driver());
  main.open(dm.main().database(), dm.password());
  trans.open(dm.trans().database(), dm.password());
  return periodoNas(main, trans, f, continua);
}

QVector<LinhaPedido> pesquisaDireta(data::DataModule& dm, Chave chave, const QString& texto) {
  // An order without invoices comes back as one row with an empty nf, where notasDoPedido writes
  // kNaoFaturado.
  return porChave(dm, chave, texto, false, QString());
}

QVector<LinhaPedido> notasDoPedido(data::DataModule& dm, Chave chave, const QString& texto) {
  return porChave(dm, chave, texto, true, kNaoFaturado);
}

QVector<LinhaPedido> consultaPedidos(data::DataModule& dm, const Filtro& f, const Continua& continua) {
  QVector<LinhaPedido> out = lePedidos(dm, f, continua);
  Nomes nomes(dm.trans());
  for (LinhaPedido& l : out) {
    completaNomes(nomes, l);
    // The text replaces only a salesperson with no row; one whose name is empty stays empty.
    l.nomVen = nomes.vendedor(l.codigoVendedor).value_or(QStringLiteral("SEM VENDEDOR"));
  }
  // lePedidos reads by order number, so after an early stop this sorts the lowest numbers found,
  // not the earliest dates.
  std::stable_sort(out.begin(), out.end(), antesPorDataPedido);
  return out;
}

QVector<LinhaPedido> pedidosParaEnvio(data::DataModule& dm, const Filtro& f, bool semEnviados, bool porDataPedido) {
  // Dates, salesperson and status are taken out of the copy so that condicao leaves them alone:
  // the period gets its own condition below, and the other two are ignored here.
  Filtro g = f;
  g.inicio = g.fim = QDate();
  g.codVen = 0;
  g.status = -1;
  QMap<QString, QVariant> valores;
  QString sql = condicao(g, valores);
  // condicao returns an empty text when no customer, manufacturer or name is set, so the first
  // added condition may have to open the "where".
  sql += sql.isEmpty() ? QStringLiteral("where ") : QStringLiteral(" and ");
  // coalesce counts a null as 0; a bare comparison with null would drop the order.
  sql += QStringLiteral("coalesce(c.CANCELADO, 0) <= 3");
  // 2 is the value marcaEnviados stores when an order went to the manufacturer.
  if (semEnviados) sql += QStringLiteral(" and coalesce(c.BORDERO, 0) <> 2");
  // Without porDataPedido the scheduled date decides, and the order date stands in only where it
  // is null. An order placed on the 5th and scheduled for the 20th is found by a period from the
  // 15th to the 25th, not by one from the 1st to the 10th.
  sql += porDataPedido ? QStringLiteral(" and c.DATAPEDIDO between :INI and :FIM")
                       : QStringLiteral(" and ((c.DATAPROGRAMACAO is null and c.DATAPEDIDO between :INI and :FIM) or "
                                        "c.DATAPROGRAMACAO between :INI and :FIM)");
  valores[QStringLiteral("INI")] = f.inicio;
  valores[QStringLiteral("FIM")] = f.fim;
  db::Query q(dm.main());
  q.prepare(kColunas + sql + QStringLiteral(" order by ") +
            (g.codCli != 0 ? data::sortedBy(QStringLiteral("c.PEDIDO")) : QStringLiteral("c.PEDIDO")));
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.bind(it.key(), it.value());
  q.exec();
  QVector<LinhaPedido> out;
  Nomes nomes(dm.trans());
  while (q.next()) {
    LinhaPedido l = linhaDe(q);
    completaNomes(nomes, l);
    // Orders start out marked, except those already sent or with a zero value, which the user can
    // still mark by hand. The "C" from linhaPor does not occur here, as the condition leaves
    // cancelled orders out.
    l.sel = l.status == 2 || l.valorPedido.raw() == 0 ? QStringLiteral(" ") : QStringLiteral("X");
    out.push_back(std::move(l));
  }
  return out;
}

std::optional<LinhaPedido> pedidoUnico(data::DataModule& dm, const QString& texto) {
  // A text that is not a plain number and a number that no order has both give nullopt.
  const auto n = inteiro(texto);
  if (!n) return std::nullopt;
  auto l = lePedido(dm, *n);
  if (!l) return std::nullopt;
  Nomes nomes(dm.trans());
  completaNomes(nomes, *l);
  l->nomVen = nomes.vendedor(l->codigoVendedor).value_or(QStringLiteral("SEM VENDEDOR"));
  return l;
}

QVector<LinhaPedido> pedidosDoCliente(data::DataModule& dm, const Filtro& f) {
  // Salesperson and status are ignored; the period still applies when both dates are valid.
  Filtro g = f;
  g.codVen = 0;
  g.status = -1;
  QVector<LinhaPedido> out = lePedidos(dm, g, {});
  Nomes nomes(dm.trans());
  for (LinhaPedido& l : out) {
    completaNomes(nomes, l);
    // This list decides the "C" by BORDERO above 2 and not by CANCELADO, replacing what linhaPor
    // set.
    l.sel = l.status > 2 ? QStringLiteral("C") : QStringLiteral(" ");
    const auto v = nomes.vendedor(l.codigoVendedor);
    // Shows the code with the name, as in "7 - NAME"; the other text appears only when the
    // salesperson has no row.
    l.nomVen = v ? QStringLiteral("%1 - %2").arg(l.codigoVendedor).arg(*v) : QStringLiteral("VENDEDOR INEXISTE");
  }
  // Compares the date alone: the stable sort keeps the order numbers ascending within a day, as
  // lePedidos read them.
  std::stable_sort(out.begin(), out.end(),
                   [](const LinhaPedido& a, const LinhaPedido& b) { return a.dataPedido < b.dataPedido; });
  return out;
}

QVector<int> clientesPorNome(data::DataModule& dm, const QString& inicioNome) {
  QVector<int> out;
  // An empty prefix would match every customer, so it is answered with none.
  if (inicioNome.isEmpty()) return out;
  db::Query q(dm.main());
  q.prepare(QStringLiteral("select CODIGO from CLIENTE where NOME starting with :N order by NOME"));
  q.bind(QStringLiteral("N"), inicioNome).exec();
  while (q.next()) out << q.toInt(QStringLiteral("CODIGO"));
  return out;
}

int refazSaldos(data::DataModule& dm, const QVector<int>& pedidos, const Continua& continua) {
  int mudados = 0;
  db::Query soma(dm.trans());
  // Prepared once and rebound for each order. The values are added here as Money and not by the
  // database.
  soma.prepare(QStringLiteral("select VALOR from NFPED where PEDIDO = :P"));
  data::Records main(dm.main());
  for (int pedido : pedidos) {
    const auto cap = main.read(QStringLiteral("CAPPED"), data::Where::eq("PEDIDO", pedido));
    if (cap) {
      soma.bind(QStringLiteral("P"), pedido).exec();
      core::Money entregue;
      while (soma.next()) entregue += soma.toMoney(QStringLiteral("VALOR"));
      // An order with no invoices, or whose invoices add up to zero, is left as it is: its stored
      // balance is not reset.
      if (entregue != core::Money()) {
        const core::Money valor = cap->toMoney("VALORPEDIDO");
        core::Money saldo = valor - entregue;
        // Invoicing more than was ordered leaves no negative balance: 1000.00 ordered and 1200.00
        // invoiced stores 1200.00 delivered and a balance of 0.
        if (saldo < core::Money()) saldo = core::Money();
        // One transaction per order, so stopping halfway or failing on a later order keeps the
        // balances already written.
        db::Transaction t(dm.main());
        main.update(QStringLiteral("CAPPED"), data::Where::eq("PEDIDO", pedido),
                    {{"VALORENTREGUE", entregue}, {"SALDOPEDIDO", saldo}});
        t.commit();
        ++mudados;
      }
    }
    // Asked for each order, including those not found or not changed, and after the commit. The
    // count returned covers only the orders written.
    if (continua && !continua(pedido)) break;
  }
  return mudados;
}

Cancelamento cancelamento(data::DataModule& dm, int pedido) {
  Cancelamento c;
  data::Records main(dm.main());
  const auto cap = main.read(QStringLiteral("CAPPED"), data::Where::eq("PEDIDO", pedido));
  // Only an order with BORDERO 3 has cancellation data to show; any other, or one that does not
  // exist, returns the structure as it was created.
  if (!cap || cap->toInt("BORDERO") != 3) return c;
  const int quem = cap->toInt("CANCELADO");
  // CANCELADO 4, 5 and 6 become 0, 1 and 2, the positions of customer, representative and
  // manufacturer in the panel's radio group. Another value leaves quem at its default.
  if (quem >= 4 && quem <= 6) c.quem = quem - 4;
  c.motivo = cap->toText("MOTIVO");
  // The date is kept in PEDCOM; without a row there it stays unset, and the panel leaves its field
  // empty.
  if (const auto com = main.read(QStringLiteral("PEDCOM"), data::Where::eq("PEDIDO", pedido)))
    c.data = com->toDate("DATCANPED");
  return c;
}

LinhaSituacao situacaoEnvio(data::DataModule& dm, int pedido) {
  data::Records trans(dm.trans());
  const auto row = trans.read(QStringLiteral("SITPED"), data::Where::eq("PEDIDO", pedido));
  // No SITPED row gives a default result, which differs from a row with both flags off: that one
  // says in red that nothing was sent.
  if (!row) return {};
  const bool cli = row->toInt("SITCLI") == 1;
  const bool rep = row->toInt("SITREP") == 1;
  if (cli && rep) return {QStringLiteral("SIT.PED..: ENVIADO  PARA O CLIENTE E REPRESENTADA"), Qt::blue};
  if (cli) return {QStringLiteral("SIT.PED..: ENVIADO  PARA O CLIENTE E NÃO ENVIADO PARA A REPRESENTADA"), Qt::darkGreen};
  if (rep)
    return {QStringLiteral("SIT.PED..: NÃO ENVIADO  PARA O CLIENTE E ENVIADO PARA A REPRESENTADA"), QColor(128, 0, 128)};
  return {QStringLiteral("SIT.PED..: NÃO ENVIADO  PARA O CLIENTE NEM PARA A REPRESENTADA"), Qt::red};
}

void marcaEnviados(data::DataModule& dm, const QVector<int>& pedidos, bool paraCliente) {
  if (pedidos.isEmpty()) return;
  // the status and the flag of every order together, or none of them
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  for (int pedido : pedidos) {
    // Only sending to the manufacturer changes the order's status to 2; sending to the customer
    // sets SITCLI and leaves BORDERO alone.
    if (!paraCliente) w.update(QStringLiteral("CAPPED"), data::Where::eq("PEDIDO", pedido), {{"BORDERO", 2}});
    data::Records& t = w.on(data::DbKind::Trans);
    // Has to come before the update, which would change nothing if the order had no SITPED row.
    mail::situacao::garante(t, pedido);
    t.update(QStringLiteral("SITPED"), data::Where::eq("PEDIDO", pedido),
             {{paraCliente ? "SITCLI" : "SITREP", 1}});
  }
  w.commit();
}

// Anything other than "X", blank or empty, becomes "X", and a marked row becomes empty. A
// cancelled row is refused so that the caller can tell the user.
bool alternaSelecao(LinhaPedido& l) {
  if (l.cancelado()) return false;
  l.sel = l.sel == QLatin1String("X") ? QString() : QStringLiteral("X");
  return true;
}

QString emailDoCliente(data::DataModule& dm, int codigo) {
  data::Records main(dm.main());
  const auto c = main.read(QStringLiteral("CLIENTE"), data::Where::eq("CODIGO", codigo));
  return c ? c->toText("EMAIL").trimmed() : QString();
}

QString linhaDoCliente(data::DataModule& dm, int codigo) {
  data::Records main(dm.main());
  const auto c = main.read(QStringLiteral("CLIENTE"), data::Where::eq("CODIGO", codigo));
  // An empty text lets abrePedidoNaCapa keep the label it made from the list.
  if (!c) return QString();
  return c->toText("NOME") + QStringLiteral(" / ") + c->toText("CIDADE") + QStringLiteral(" - ") + c->toText("UF");
}

std::optional<QString> nomeRepresentada(data::DataModule& dm, int codigo) {
  data::Records trans(dm.trans());
  const auto r = trans.read(QStringLiteral("REPRES"), data::Where::eq("CODIGO", codigo));
  // nullopt means the code has no row, which a caller can tell from a manufacturer with an empty
  // name.
  if (!r) return std::nullopt;
  return r->toText("NOME");
}

void garanteIndices(data::DataModule& dm) {
  // the start makes them; an installation the program has not started on
  // since they joined the list gets them here. Looked at once a run per
  // installation: every look is a transaction of its own on each database,
  // which the windows that call this on opening would pay every time
  static QMutex guarda;
  static QSet<QString> vistas;
  // Held during the whole check, so a second thread waits for the indexes and does not start
  // making them as well.
  const QMutexLocker trava(&guarda);
  if (vistas.contains(dm.main().database())) return;
  data::garanteIndicesRelatorios(dm);
  // Remembered only after the call returned, so a failure that throws is tried again the next
  // time.
  vistas.insert(dm.main().database());
}

}  // namespace tracking

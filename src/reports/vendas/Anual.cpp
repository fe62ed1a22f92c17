/*
 * Adds up a year of orders, invoices or order items into twelve monthly values and quantities per
 * group, then turns them into percentages and a ranked list. acompanhamento sets the period from
 * the typed year, loads the lookup names and picks one of three readers, by order, by invoice or
 * by item. The readers share the helpers that write SQL conditions and bind their values, so a
 * condition and its bind must hang on the same test. All of them feed one Grade, which has to be
 * closed before the shares are worked out, because closing it fills the row totals.
 */
#include "reports/vendas/Anual.h"

#include <QHash>
#include <cmath>
#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"
#include "reports/vendas/Percorre.h"

namespace reports::vendas {

namespace {

// A group's row found by its key, appended the first time.
class Grade {
 public:
  // The index holds positions rather than pointers because the vector may move its rows as it
  // grows. For the same reason the returned reference holds only until the next new key is
  // appended. The description of the first call for a key stays; later ones are ignored.
  LinhaAnual& linha(const QString& codigo, const QString& descricao) {
    const auto it = m_indice.constFind(codigo);
    if (it != m_indice.constEnd()) return m_linhas[*it];
    m_indice.insert(codigo, int(m_linhas.size()));
    LinhaAnual l;
    l.codigo = codigo;
    l.descricao = descricao;
    m_linhas.push_back(l);
    return m_linhas.back();
  }
  void soma(const QString& codigo, const QString& descricao, int mes, core::Money valor, double qtd) {
    // An invalid QDate has month 0, so a record without a usable date is dropped here before it
    // can create a row or index outside the arrays.
    if (mes < 1 || mes > 12) return;
    LinhaAnual& l = linha(codigo, descricao);
    l.v[mes - 1] += valor;
    l.q[mes - 1] += qtd;
  }
  // Totals are rebuilt from the months, so they agree with the columns. The rows are moved out
  // while the index keeps its old positions, so nothing may be added afterwards.
  QVector<LinhaAnual> fecha() {
    for (LinhaAnual& l : m_linhas) {
      l.valTot = {};
      l.qtdTot = 0;
      for (int k = 0; k < 12; ++k) {
        l.valTot += l.v[k];
        l.qtdTot += l.q[k];
      }
    }
    return std::move(m_linhas);
  }

 private:
  QHash<QString, int> m_indice;
  QVector<LinhaAnual> m_linhas;
};


// The order columns every grouping reads, with its customer's.
const QString kColunas = QStringLiteral(
    "P.PEDIDO, P.DATAPEDIDO, P.CODIGOFORNECEDOR, P.CODIGOCLIENTE, P.CODIGOVENDEDOR, P.COLECAO, P.VALORPEDIDO, "
    "P.TOTIPI, P.TOTSUBTRI, P.QTDTOTAL, C.CODIGO as TEMCLI, C.NOME, C.UF, C.CODIGOREGIAO, C.CODGRU");

// Only the tables needed by the chosen grouping or the collection filter are filled; the others
// stay empty.
struct Nomes {
  QHash<int, QString> reps, regioes, vendedores, grupos;
  QHash<int, int> ativado;           // salesperson -> ATIVADO
  QHash<QString, int> linhaPorNome;  // collection name -> its lowest code
  QString colecao;                   // the chosen collection's name
};

Nomes leNomes(Contexto& ctx, const Filtros& f, Grupo g) {
  Nomes n;
  if (g == Grupo::Representada) n.reps = pedidos::nomes(ctx, "REPRES", "NOME");
  if (g == Grupo::Regiao) n.regioes = pedidos::nomes(ctx, "REGIAO", "DESCRICAO");
  if (g == Grupo::Cliente) n.grupos = pedidos::nomes(ctx, "GRUCLI", "DESCRICAO");
  if (g == Grupo::Vendedor)
    for (const data::Row& r : data::Records(ctx.trans).list(QStringLiteral("VENDEDOR"))) {
      n.vendedores.insert(r.toInt("CODIGO"), r.toText("NOME"));
      n.ativado.insert(r.toInt("CODIGO"), r.toInt("ATIVADO"));
    }
  // Orders carry the collection's name, not its code, so the filter needs this table too, whatever
  // the grouping.
  if (g == Grupo::Colecao || f.codCol) {
    const QHash<int, QString> linhas = pedidos::nomes(ctx, "LINHA", "DESCRICAO");
    for (auto it = linhas.begin(); it != linhas.end(); ++it) {
      const auto v = n.linhaPorNome.constFind(it.value());
      // Hash iteration has no fixed order; keeping the smallest code makes the key stable. If
      // codes 7 and 3 share a name, the name maps to 3.
      if (v == n.linhaPorNome.constEnd() || it.key() < *v) n.linhaPorNome.insert(it.value(), it.key());
    }
    // a collection gone from the table matches no order
    n.colecao = linhas.value(f.codCol, QStringLiteral("\x01"));
  }
  return n;
}

// Two classes give ":CLA0, :CLA1", which ligaClasses binds by the same numbering. An empty list
// gives an empty text, so callers test for classes before writing "in (...)".
QString listaClasses(const Filtros& f) {
  QStringList m;
  for (int i = 0; i < f.classes.size(); ++i) m << QStringLiteral(":CLA%1").arg(i);
  return m.join(QStringLiteral(", "));
}

void ligaClasses(db::Query& q, const Filtros& f) {
  for (int i = 0; i < f.classes.size(); ++i) q.bind(QStringLiteral("CLA%1").arg(i), f.classes[i]);
}

// The order-level conditions: the frame's codes, the collection, and the
// status when cancelled orders are out.
QString condicoes(const Filtros& f, bool semCancelados) {
  QString s = pedidos::condicoes(f);
  if (f.codCol) s += QStringLiteral(" and P.COLECAO = :COL");
  // A null BORDERO is read as 0, so such an order stays in; without coalesce the comparison would
  // be null and drop it.
  if (semCancelados) s += QStringLiteral(" and coalesce(P.BORDERO, 0) <= 2");
  return s;
}

// Counterpart of condicoes: COL is bound under the same test that wrote its placeholder.
void liga(db::Query& q, const Filtros& f, const Nomes& n) {
  pedidos::liga(q, f);
  if (f.codCol) q.bind(QStringLiteral("COL"), n.colecao);
}

// The customer's region and state tests of the frame's filters.
bool doCliente(const data::Row& r, const Filtros& f) {
  // A region code of 0 or an empty state means that the filter is off.
  if (f.codReg && r.toInt("CODIGOREGIAO") != f.codReg) return false;
  if (!f.uf.isEmpty() && r.toText("UF") != f.uf) return false;
  return true;
}

core::Money valorDoPedido(const data::Row& r, bool semIpiSt) {
  return pedidos::valorLiquido(r.toMoney("VALORPEDIDO"), r.toMoney("TOTIPI"), r.toMoney("TOTSUBTRI"), semIpiSt, {});
}

// The group an order adds into: its key and name.
std::pair<QString, QString> grupoDoPedido(const data::Row& r, const Nomes& n, const OpcoesAnual& o) {
  switch (o.grupo) {
    case Grupo::Representada: {
      const int c = r.toInt("CODIGOFORNECEDOR");
      return {QString::number(c), n.reps.value(c)};
    }
    case Grupo::Cliente: {
      if (o.grupos) {
        const int g = r.toInt("CODGRU");
        const auto it = n.grupos.constFind(g);
        // A group code missing from the table falls through to the customer's own row. The offset
        // keeps group keys apart from customer codes below 1,000,000: group 5 becomes "1000004".
        if (g != 0 && it != n.grupos.constEnd()) return {QString::number(g + 999999), *it + QStringLiteral("-(GRUPO)")};
      }
      return {QString::number(r.toInt("CODIGOCLIENTE")), r.toText("NOME")};
    }
    case Grupo::Regiao: {
      const auto it = n.regioes.constFind(r.toInt("CODIGOREGIAO"));
      // TEMCLI is the customer's code from the left join, null when the order's customer has no
      // record. The empty pair is not refused by Grade: such orders gather in one row without a
      // name and still count in the grand total.
      if (r.isNull("TEMCLI") || it == n.regioes.constEnd()) return {};
      return {QString::number(it.key()), *it};
    }
    case Grupo::Colecao: {
      const QString nome = r.toText("COLECAO");
      const auto it = n.linhaPorNome.constFind(nome);
      if (it == n.linhaPorNome.constEnd()) return {};
      return {QString::number(*it), nome};
    }
    case Grupo::Vendedor: {
      const int c = r.toInt("CODIGOVENDEDOR");
      return {QString::number(c), n.vendedores.value(c)};
    }
    // Products never arrive here, since acompanhamento sends them to porItem.
    case Grupo::Produto:
      break;
  }
  return {};
}

void porPedido(Contexto& ctx, const Filtros& f, const OpcoesAnual& o, const Nomes& n, Grade& g, QStringList& docs) {
  const bool classes = o.grupo == Grupo::Cliente && !f.classes.isEmpty();
  QString sql = QStringLiteral("select ") + kColunas;
  // the class filter narrows the pieces only: the order's whole value counts
  if (classes)
    sql += QStringLiteral(", (select sum(I.QTDTOTAL) from IMPPED I where I.PEDIDO = P.PEDIDO and I.CLASSE in (") +
           listaClasses(f) + QStringLiteral(")) as QTDCLA");
  sql += QStringLiteral(" from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
                        "where P.DATAPEDIDO between :INI and :FIM") +
         condicoes(f, true);
  // the sums do not depend on the order: only the list of documents does
  if (o.documentos) sql += QStringLiteral(" order by P.DATAPEDIDO, P.PEDIDO");
  db::Query q(ctx.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f, n);
  if (classes) ligaClasses(q, f);
  percorre(ctx, q, [&](const data::Row& r) {
    const int mes = r.toDate("DATAPEDIDO").month();
    const core::Money valor = valorDoPedido(r, o.semIpiSt);
    // the manufacturers' list names the counted orders with their month and
    // value, the others every order their codes and status let through
    if (o.documentos && o.grupo != Grupo::Representada) docs << QString::number(r.toInt("PEDIDO"));
    if (!doCliente(r, f)) return;
    // ATIVADO 0 marks the active ones. A salesperson absent from the table also yields 0 and is
    // therefore kept.
    if (o.grupo == Grupo::Vendedor && o.vendedoresAtivos && n.ativado.value(r.toInt("CODIGOVENDEDOR")) != 0) return;
    if (o.documentos && o.grupo == Grupo::Representada)
      docs << QStringLiteral("%1;%2;%3").arg(r.toInt("PEDIDO")).arg(mes).arg(r.toMoney("VALORPEDIDO").toPlainText());
    double qtd = r.toDouble(classes ? "QTDCLA" : "QTDTOTAL");
    if (classes) qtd = std::round(qtd);
    // Comes last so that counting orders overrides either piece count.
    if (o.porPedidos) qtd = 1;
    const auto [codigo, descricao] = grupoDoPedido(r, n, o);
    g.soma(codigo, descricao, mes, valor, qtd);
  });
}

void porFaturamento(Contexto& ctx, const Filtros& f, const OpcoesAnual& o, const Nomes& n, Grade& g,
                    QStringList& docs) {
  const QVector<pedidos::Nota> notas = pedidos::notasDoPeriodo(ctx, f.inicio, f.fim);
  const QList<int> numeros = pedidos::pedidosDasNotas(notas);
  // the orders of those invoices that the filters let through
  QHash<int, data::Row> pedidos;
  // The local hash has the same name as the namespace; before "::" only namespaces and types are
  // looked up, so the qualified calls still reach the namespace.
  pedidos::pedidosPorNumeros(
      ctx,
      QStringLiteral("select ") + kColunas +
          QStringLiteral(" from CAPPED P left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE"),
      condicoes(f, true), numeros, [&](db::Query& q) { liga(q, f, n); },
      [&](const db::Query& q) {
        const data::Row r = data::Row::of(q);
        pedidos.insert(r.toInt("PEDIDO"), r);
      });
  int lidas = 0;
  for (const pedidos::Nota& t : notas) {
    // This loop walks a list in memory instead of going through percorre, so it calls ctx.passo()
    // itself, at every 256th invoice, skipped ones included.
    if (++lidas % 256 == 0) ctx.passo();
    const auto it = pedidos.constFind(t.pedido);
    // the state the header prints is applied here too
    if (it == pedidos.constEnd() || !doCliente(*it, f)) continue;
    // The month is that of the invoice: an order of January billed in March adds to March.
    const int mes = t.data.month();
    if (o.documentos)
      docs << QStringLiteral("%1;%2;%3;%4;%5")
                .arg(t.pedido)
                .arg(mes)
                .arg(t.nf, t.data.toString(QStringLiteral("dd/MM/yyyy")), t.valor.toPlainText());
    // Counting is per invoice, so an order with two invoices in March adds 2 there.
    const double qtd = o.porPedidos ? 1 : it->toDouble("QTDTOTAL");
    const auto [codigo, descricao] = grupoDoPedido(*it, n, o);
    g.soma(codigo, descricao, mes, t.valor, qtd);
  }
}

void porItem(Contexto& ctx, const Filtros& f, const Nomes& n, Grade& g) {
  // a chosen collection takes its orders of every date
  const bool todasDatas = f.codCol != 0;
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.DATAPEDIDO, C.UF, I.PRODUTO, I.DESCRICAO, I.PRECOTOTAL, I.QTDTOTAL "
      "from CAPPED P join IMPPED I on I.PEDIDO = P.PEDIDO left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
      "where P.PEDIDO > 0");
  // Without the period, the same month of different years falls into one column.
  if (!todasDatas) sql += QStringLiteral(" and P.DATAPEDIDO between :INI and :FIM");
  // Cancelled orders stay in, unlike in the other two readers.
  sql += condicoes(f, false);
  if (!f.classes.isEmpty()) sql += QStringLiteral(" and I.CLASSE in (") + listaClasses(f) + QStringLiteral(")");
  if (!f.uf.isEmpty()) sql += QStringLiteral(" and C.UF = :UF");
  // Grade keeps the first description it sees, so with this order a product is named as in its
  // earliest order.
  sql += QStringLiteral(" order by P.DATAPEDIDO, P.PEDIDO, I.ITEM");
  db::Query q(ctx.main);
  q.prepare(sql);
  // Bound only when the period was written into the text above.
  if (!todasDatas) q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f, n);
  ligaClasses(q, f);
  if (!f.uf.isEmpty()) q.bind(QStringLiteral("UF"), f.uf);
  percorre(ctx, q, [&](const data::Row& r) {
    const QString produto = r.toText("PRODUTO");
    g.soma(produto, r.toText("DESCRICAO") + QStringLiteral(" -") + produto, r.toDate("DATAPEDIDO").month(),
           r.toMoney("PRECOTOTAL"), r.toDouble("QTDTOTAL"));
  });
}

}  // namespace

QDate inicioDoAno(const QString& ano) {
  const QString a = ano.trimmed();
  bool ok = false;
  const int n = a.toInt(&ok);
  // " 2024 " passes after trimming and "24" does not. "0000" passes this test but still gives an
  // invalid date, as QDate has no year 0.
  if (!ok || a.size() != 4) return {};
  return QDate(n, 1, 1);
}

QDate fimDoAno(const QString& ano) {
  const QDate d = inicioDoAno(ano);
  // Built on inicioDoAno, so both ends of the period are valid or invalid together.
  return d.isValid() ? QDate(d.year(), 12, 31) : QDate();
}

void calculaParticipacao(QVector<LinhaAnual>& linhas) {
  core::Money geral;
  for (const LinhaAnual& l : linhas) geral += l.valTot;
  for (LinhaAnual& l : linhas) {
    // Needs valTot already filled. Rows of 300 and 100 get 75 and 25 per cent; a month of 60 in
    // the first row gets 20 per cent of that row.
    l.pecTot = percentual(l.valTot, geral);
    for (int k = 0; k < 12; ++k) l.p[k] = percentual(l.v[k], l.valTot);
  }
  // the share is the value over one total: comparing the exact values
  // orders the rows as the shares do, without doubles' ties
  std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaAnual& a, const LinhaAnual& b) {
    if (a.valTot != b.valTot) return a.valTot > b.valTot;
    if (a.descricao != b.descricao) return a.descricao < b.descricao;
    return a.codigo < b.codigo;
  });
  const int n = int(linhas.size());
  // With three rows the numbers are 99,999,997, 99,999,998 and 99,999,999, so ascending order
  // repeats the sorted order.
  for (int i = 0; i < n; ++i) linhas[i].ordena = 100000000 - n + i;
}

Anual acompanhamento(Contexto& ctx, const Filtros& filtros, const OpcoesAnual& o) {
  // Works on a copy: the typed year replaces whatever period the caller's filters hold.
  Filtros f = filtros;
  f.inicio = inicioDoAno(o.ano);
  f.fim = fimDoAno(o.ano);
  const Nomes n = leNomes(ctx, f, o.grupo);
  Grade g;
  Anual a;
  if (o.grupo == Grupo::Produto) porItem(ctx, f, n, g);
  else if (o.grupo == Grupo::Representada && o.faturamento) porFaturamento(ctx, f, o, n, g, a.documentos);
  else porPedido(ctx, f, o, n, g, a.documentos);
  a.linhas = g.fecha();
  calculaParticipacao(a.linhas);
  return a;
}

}  // namespace reports::vendas

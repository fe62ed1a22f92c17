/*
 * Supplies the order reports with SQL conditions, their bound values, name tables and reads of a
 * row by column position. The text builders and the binders work in pairs, condicoes() with liga()
 * and marcadores() with ligaLote(), and each pair must agree on parameter names. Reports that
 * start from invoices go from notasDoPeriodo() to pedidosDasNotas() and can hand those numbers to
 * linhasPorNumeros(), which chooses between one range statement and several lists. The money
 * helpers at the end take taxes and freight out of an order's value.
 */
#include "reports/pedidos/Comum.h"

#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "data/Tables.h"
#include "platform/db/Db.h"

namespace reports::pedidos {

// Each piece starts with " and", so the text must follow a condition already written after WHERE.
// A code of 0 means the filter is not set.
QString condicoes(const Filtros& f) {
  QString s;
  if (f.codRep) s += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  if (f.codCli) s += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  if (f.codVen) s += QStringLiteral(" and P.CODIGOVENDEDOR = :VEN");
  return s;
}

// Repeats the tests of condicoes() one for one; a parameter written there and not bound here, or
// the reverse, would put the two out of step.
void liga(db::Query& q, const Filtros& f) {
  if (f.codRep) q.bind(QStringLiteral("REP"), f.codRep);
  if (f.codCli) q.bind(QStringLiteral("CLI"), f.codCli);
  if (f.codVen) q.bind(QStringLiteral("VEN"), f.codVen);
}

FiltroDecl filtroNomeado(Filtro tipo, const QString& legenda, const char* botao, const char* rotulo,
                         const char* desfazer) {
  FiltroDecl f(tipo, legenda);
  f.nomeBotao = QLatin1String(botao);
  f.nomeRotulo = QLatin1String(rotulo);
  f.nomeDesfazer = QLatin1String(desfazer);
  return f;
}

QHash<int, QString> nomes(const Contexto& c, const char* tabela, const char* campo) {
  const data::DbKind banco = data::tableDef(QLatin1String(tabela)).db;
  // The table's own definition names its database; any kind other than Trans or Local falls to the
  // main connection.
  db::Connection& con = banco == data::DbKind::Trans ? c.trans : banco == data::DbKind::Local ? c.local : c.main;
  QHash<int, QString> out;
  for (const data::Row& r : data::Records(con).list(QLatin1String(tabela)))
    out.insert(r.toInt("CODIGO"), r.toText(campo));
  return out;
}

QHash<int, RepresentadaLida> representadas(const Contexto& c, bool fantasia) {
  const char* campo = fantasia ? "NOMEFANTASIA" : "NOME";
  QHash<int, RepresentadaLida> out;
  for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("REPRES")))
    out.insert(r.toInt("CODIGO"),
               {r.toText(campo), !r.isNull(campo), r.toMoney("PERCENTUALCOMISSAO"), r.toInt("COMIPI") != 0});
  return out;
}

// Keeps a pointer to the query, so the query must outlive this object; the column names are
// copied.
Campos::Campos(const db::Query& q) : m_q(&q), m_nomes(*q.columnNames()) {}

int Campos::operator[](const char* nome) const { return int(m_nomes.indexOf(QLatin1String(nome))); }

// A position of -1, from a name the statement does not have, gives an invalid value, which the
// typed reads treat like a null column.
QVariant Campos::valor(int i) const { return i < 0 ? QVariant() : m_q->valueAt(i); }

bool Campos::nulo(int i) const {
  const QVariant v = valor(i);
  return !v.isValid() || v.isNull();
}

int Campos::inteiro(int i, int def) const { return data::intOf(valor(i), def); }

// A value that does not convert to a number reads as 0, the same as null.
double Campos::numero(int i) const {
  const QVariant v = valor(i);
  if (!v.isValid() || v.isNull()) return 0;
  bool ok = false;
  const double r = v.toDouble(&ok);
  return ok ? r : 0;
}

core::Money Campos::dinheiro(int i) const {
  const QVariant v = valor(i);
  if (!v.isValid() || v.isNull()) return {};
  bool ok = false;
  const double r = v.toDouble(&ok);
  return ok ? core::Money::fromDouble(r) : core::Money();
}

QString Campos::texto(int i) const { return data::textOf(valor(i)); }

QDate Campos::data(int i) const { return data::dateOf(valor(i)); }

// For n = 3 this gives ":P0, :P1, :P2", the names ligaLote() binds by index.
QString marcadores(qsizetype n) {
  QStringList m;
  for (qsizetype i = 0; i < n; ++i) m << QStringLiteral(":P%1").arg(i);
  return m.join(QStringLiteral(", "));
}

void ligaLote(db::Query& q, const QList<int>& numeros) {
  for (qsizetype i = 0; i < numeros.size(); ++i) q.bind(QStringLiteral("P%1").arg(i), numeros[i]);
}

QVector<Nota> notasDoPeriodo(Contexto& ctx, const QDate& inicio, const QDate& fim) {
  QVector<Nota> notas;
  db::Query q(ctx.trans);
  q.prepare(QStringLiteral("select NF, PEDIDO, DATAFATURAMENTO, VALOR from NFPED "
                           "where DATAFATURAMENTO between :INI and :FIM order by DATAFATURAMENTO, PEDIDO, NF"));
  q.bind(QStringLiteral("INI"), inicio).bind(QStringLiteral("FIM"), fim).exec();
  while (q.next()) {
    if (notas.size() % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    notas.push_back({r.toText("NF"), r.toInt("PEDIDO"), r.toDate("DATAFATURAMENTO"), r.toMoney("VALOR")});
  }
  return notas;
}

// The set answers whether a number was seen, the list keeps first appearance: invoices of orders
// 8, 5, 8 give 8, 5.
QList<int> pedidosDasNotas(const QVector<Nota>& notas) {
  QList<int> numeros;
  QSet<int> vistos;
  for (const Nota& n : notas)
    if (!vistos.contains(n.pedido)) {
      vistos.insert(n.pedido);
      numeros << n.pedido;
    }
  return numeros;
}

void pedidosPorNumeros(const Contexto& ctx, const QString& consulta, const QString& resto, const QList<int>& numeros,
                       const std::function<void(db::Query&)>& liga, const std::function<void(const db::Query&)>& linha) {
  linhasPorNumeros(ctx, ctx.main, consulta, QStringLiteral("P.PEDIDO"), resto, numeros, liga, linha);
}

void linhasPorNumeros(const Contexto& ctx, db::Connection& con, const QString& consulta, const QString& coluna,
                      const QString& resto, const QList<int>& numeros, const std::function<void(db::Query&)>& liga,
                      const std::function<void(const db::Query&)>& linha) {
  // Without numbers there is no smallest or largest to dereference below, and no list to write.
  if (numeros.isEmpty()) return;
  const auto [menor, maior] = std::minmax_element(numeros.begin(), numeros.end());
  // a range over up to four orders a number asked is cheaper than its lists
  if (qint64(*maior) - *menor + 1 <= 4 * qint64(numeros.size())) {
    const QSet<int> pedidos(numeros.begin(), numeros.end());
    db::Query q(con);
    q.prepare(consulta + QStringLiteral(" where ") + coluna + QStringLiteral(" between :PMIN and :PMAX") + resto);
    q.bind(QStringLiteral("PMIN"), *menor).bind(QStringLiteral("PMAX"), *maior);
    liga(q);
    q.exec();
    int lidas = 0;
    while (q.next()) {
      if (++lidas % 1024 == 0) ctx.passo();
      // The range also brings orders nobody asked for. Column 0 must be the number, or this test
      // would pass the wrong rows.
      if (pedidos.contains(q.valueAt(0).toInt())) linha(q);
    }
    return;
  }
  // 2,500 numbers make parts of 1,000, 1,000 and 500. An "order by" in resto sorts within one part
  // only, so a caller must not count on an order across the whole list.
  for (qsizetype i = 0; i < numeros.size(); i += kLote) {
    ctx.passo();
    const QList<int> parte = numeros.mid(i, kLote);
    db::Query q(con);
    q.prepare(consulta + QStringLiteral(" where ") + coluna + QStringLiteral(" in (") + marcadores(parte.size()) +
              QLatin1Char(')') + resto);
    ligaLote(q, parte);
    liga(q);
    q.exec();
    while (q.next()) linha(q);
  }
}

// "10,00" gives 10 / 100 + 1 = 1.1.
core::Money fatorFrete(const QString& percentual) {
  const auto p = core::Money::parse(QStringView(percentual).trimmed());
  if (!p) return {};
  return *p / core::Money::fromInt(100) + core::Money::fromInt(1);
}

// The taxes go before the division: 1,200 with 60 of IPI and 40 of ST is 1,100, and a divisor of
// 1.1 leaves 1,000. A zero divisor means no freight and is never divided by.
core::Money valorLiquido(core::Money valor, core::Money ipi, core::Money st, bool semIpiSt, core::Money fator) {
  core::Money v = semIpiSt ? valor - ipi - st : valor;
  if (fator != core::Money()) v = v / fator;
  return v;
}

}  // namespace reports::pedidos

/*
 * Reads registry tables and customer lists into rows whose cells follow the declared columns one
 * by one. The data catalogue says which database holds a table and how each column is typed, and
 * both lists pass their cells through the same typed reader. The customer list first loads the
 * small name tables and the segments, then builds one statement from the filters that are set,
 * binds their values and fills table, contact and derived columns row by row. Segments are
 * filtered in memory, after the query.
 */
#include "reports/analises/Clientes.h"

#include <QHash>
#include <QSet>

#include "data/Tables.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

// Follows the catalogue's database kind; a kind other than Trans or Local goes to the main
// connection.
db::Connection& conexao(Contexto& c, const QString& tabela) {
  switch (data::tableDef(tabela).db) {
    case data::DbKind::Trans: return c.trans;
    case data::DbKind::Local: return c.local;
    default: return c.main;
  }
}

// A column of the current row as the catalogue types it; a null stays empty.
Valor le(const db::Query& q, const QString& nome, const data::ColumnDef& def) {
  // The null test comes before the typed reads so that a missing number or date stays an empty
  // value instead of turning into 0 or some default.
  const auto v = q.raw(nome);
  if (!v) return {};
  if (def.isWhole()) return qint64(v->toLongLong());
  if (def.type == data::ColumnType::Date || def.type == data::ColumnType::Timestamp) return q.toDate(nome);
  if (def.isBlob()) return q.toBlobText(nome);
  if (def.isDecimal()) return q.toDouble(nome);
  return v->toString();
}

QString situacao(int s) {
  switch (s) {
    case 0: return QStringLiteral("ATIVO");
    case 1: return QStringLiteral("DESATIVADO");
    case 2: return QStringLiteral("BLOQUEADO");
    case 3: return QStringLiteral("EM POTENCIAL");
  }
  return QString();
}

bool pede(const QVector<Coluna>& colunas, std::initializer_list<QString> nomes) {
  for (const Coluna& c : colunas)
    for (const QString& n : nomes)
      if (c.campo == n) return true;
  return false;
}

}  // namespace

// Gives an empty value when the catalogue does not know the column. The lookup uses the bare
// column name, so the query must return it under that name.
Valor valorDaColuna(const db::Query& q, const QString& tabela, const QString& coluna) {
  const data::ColumnDef* d = data::tableDef(tabela).column(coluna);
  return d ? le(q, coluna, *d) : Valor{};
}

// Each declared column must be a real column of this table: its name goes straight into the
// select, and its definition is dereferenced without a test. Derived columns belong to clientes()
// only.
QVector<Linha> registro(Contexto& c, const QString& tabela, const QVector<Coluna>& colunas) {
  const data::TableDef& def = data::tableDef(tabela);
  QStringList lista;
  for (const Coluna& col : colunas) lista << col.campo;
  db::Query q(conexao(c, tabela));
  q.prepare(QStringLiteral("select ") + lista.join(QStringLiteral(", ")) + QStringLiteral(" from ") + def.name);
  q.exec();
  QVector<Linha> out;
  while (q.next()) {
    if (out.size() % 1024 == 1023) c.passo();
    Linha l;
    for (const Coluna& col : colunas) l << le(q, col.campo, *def.column(col.campo));
    out << l;
  }
  return out;
}

QVector<Linha> clientes(Contexto& c, const PerguntaClientes& p, const QVector<Coluna>& colunas) {
  using namespace derivada;
  const data::TableDef& cli = data::tableDef(QStringLiteral("CLIENTE"));
  const data::TableDef& con = data::tableDef(QStringLiteral("CONTATOS"));

  // the small tables, once each, and only those the columns ask for
  QHash<int, QString> transp, regioes, grupos, vendedores;
  // The code column needs the name table as much as the name does, because a code is shown only
  // when the table contains it.
  if (pede(colunas, {kCodTransp, kTransp})) transp = pedidos::nomes(c, "TRANSP", "DESCRICAO");
  if (pede(colunas, {kCodRegiao, kRegiao})) regioes = pedidos::nomes(c, "REGIAO", "DESCRICAO");
  if (pede(colunas, {kCodGrupo, kGrupo})) grupos = pedidos::nomes(c, "GRUCLI", "DESCRICAO");
  if (pede(colunas, {kVendedor})) vendedores = pedidos::nomes(c, "VENDEDOR", "NOME");
  // the customers' segments live in the other database: read once, joined here
  QHash<int, QStringList> segmentosDe;
  QSet<int> doSegmento;
  const bool querSegmentos = pede(colunas, {kSegmentos});
  // The filter and the column need this table independently: the filter only collects customer
  // codes, the column only the descriptions, which arrive in segment code order.
  if (p.segmento || querSegmentos) {
    db::Query s(conexao(c, QStringLiteral("SEGCLI")));
    s.prepare(QStringLiteral("select CODCLI, CODSEG, DESCRICAO from SEGCLI order by CODCLI, CODSEG"));
    s.exec();
    while (s.next()) {
      const int cod = s.toInt(QStringLiteral("CODCLI"));
      if (s.toInt(QStringLiteral("CODSEG")) == p.segmento) doSegmento.insert(cod);
      if (querSegmentos) segmentosDe[cod] << s.toText(QStringLiteral("DESCRICAO"));
    }
  }

  // Helper columns carry a trailing underscore so they can be read even when a list does not
  // declare them, and do not clash when it does: a list with CODIGO selects both CODIGO and
  // CODIGO_.
  QStringList selecao{QStringLiteral("C.CODIGO as CODIGO_")};
  for (const Coluna& col : colunas) {
    // Contact columns lose their prefix for the database and get it back as alias: K_NOME is
    // selected as K.NOME as K_NOME, which keeps it apart from the customer's own NOME.
    if (cli.column(col.campo)) selecao << QStringLiteral("C.") + col.campo;
    else if (p.contatos && col.campo.startsWith(kContato) && con.column(col.campo.mid(kContato.size())))
      selecao << QStringLiteral("K.%1 as %2").arg(col.campo.mid(kContato.size()), col.campo);
  }
  for (const char* n : {"CODIGOTRANSPORTADORA", "CODIGOREGIAO", "CODGRU", "CODVEN", "SITUACAO"})
    selecao << QStringLiteral("C.%1 as %1_").arg(QLatin1String(n));
  const bool querObs = pede(colunas, {kObservacao});
  if (querObs)
    selecao << QStringLiteral("C.OBSERVACAO as OBS_") << QStringLiteral("C.REFERENCIACOMERCIAL as REFCOM_")
            << QStringLiteral("C.REFERENCIAREPRESENTANTE as REFREP_");

  QString sql = QStringLiteral("select ") + selecao.join(QStringLiteral(", ")) + QStringLiteral(" from CLIENTE C");
  if (p.contatos) sql += QStringLiteral(" left join CONTATOS K on K.ASSOCIA = 1 and K.CODASS = C.CODIGO");
  sql += QStringLiteral(" where C.CODIGO < 99999999");
  // An optional is used here because situation 0 is a real value to filter by, while 0 in the
  // region, salesperson, customer and manufacturer fields means no filter.
  if (p.situacao) sql += QStringLiteral(" and C.SITUACAO = :SIT");
  if (p.semDesativados) sql += QStringLiteral(" and C.SITUACAO <> 1");
  if (p.regiao) sql += QStringLiteral(" and C.CODIGOREGIAO = :REG");
  if (p.vendedor) sql += QStringLiteral(" and C.CODVEN = :VEN");
  if (p.cliente) sql += QStringLiteral(" and C.CODIGO = :CLI");
  if (!p.cidades.isEmpty()) {
    // One marker per city, numbered from 0: two cities give ":CID0, :CID1", and the bind loop
    // further down uses the same numbers.
    QStringList m;
    for (int i = 0; i < p.cidades.size(); ++i) m << QStringLiteral(":CID%1").arg(i);
    sql += QStringLiteral(" and C.CIDADE in (") + m.join(QStringLiteral(", ")) + QLatin1Char(')');
  }
  // A subquery with exists, not a join, keeps a customer with several orders on a single row.
  if (p.representada)
    sql += QStringLiteral(" and exists (select 1 from CAPPED P where P.CODIGOCLIENTE = C.CODIGO "
                          "and P.CODIGOFORNECEDOR = :REP)");
  sql += p.ordem == PerguntaClientes::Ordem::Nome ? QStringLiteral(" order by C.NOME, C.CODIGO")
                                                  : QStringLiteral(" order by C.CIDADE, C.BAIRRO, C.NOME, C.CODIGO");
  // Comes after the customer's code in either order, so the contacts of one customer stay
  // together.
  if (p.contatos) sql += QStringLiteral(", K.NOME, K.CODIGO");

  db::Query q(c.main);
  q.prepare(sql);
  // A marker is in the statement only when its filter is set, so these conditions must mirror the
  // ones that built the text above; change both together.
  if (p.situacao) q.bind(QStringLiteral("SIT"), *p.situacao);
  if (p.regiao) q.bind(QStringLiteral("REG"), p.regiao);
  if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
  if (p.cliente) q.bind(QStringLiteral("CLI"), p.cliente);
  for (int i = 0; i < p.cidades.size(); ++i) q.bind(QStringLiteral("CID%1").arg(i), p.cidades[i]);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  q.exec();

  // Returns the code only if the name table has it, else 0, so a reference to a deleted entry does
  // not show a dangling number.
  auto achado = [](const QHash<int, QString>& tabela, int codigo) -> qint64 {
    return tabela.contains(codigo) ? codigo : 0;
  };
  QVector<Linha> out;
  int lidas = 0;
  while (q.next()) {
    // Counts rows read, not rows kept, so c.passo() is still reached regularly when the segment
    // filter drops long runs of customers.
    if (++lidas % 1024 == 0) c.passo();
    const int codigo = q.toInt(QStringLiteral("CODIGO_"));
    if (p.segmento && !doSegmento.contains(codigo)) continue;
    const int tra = q.toInt(QStringLiteral("CODIGOTRANSPORTADORA_"));
    const int reg = q.toInt(QStringLiteral("CODIGOREGIAO_"));
    const int gru = q.toInt(QStringLiteral("CODGRU_"));
    const int ven = q.toInt(QStringLiteral("CODVEN_"));
    Linha l;
    // Every branch appends exactly one cell, the last one an empty value for an unknown name;
    // without it the later cells would slide under the wrong headings. Table columns are tested
    // first, so a derived name must not equal a column of CLIENTE.
    for (const Coluna& col : colunas) {
      const QString& n = col.campo;
      if (const data::ColumnDef* d = cli.column(n)) l << le(q, n, *d);
      else if (n.startsWith(kContato) && p.contatos) {
        const data::ColumnDef* d2 = con.column(n.mid(kContato.size()));
        l << (d2 ? le(q, n, *d2) : Valor{});
      } else if (n == kSituacao) {
        // A null situation gives an empty value, while a number outside the known ones gives an
        // empty text.
        l << (q.raw(QStringLiteral("SITUACAO_")) ? Valor{situacao(q.toInt(QStringLiteral("SITUACAO_")))} : Valor{});
      } else if (n == kCodTransp) l << achado(transp, tra);
      else if (n == kTransp) l << transp.value(tra, QStringLiteral("SEM TRANSPORTADORA"));
      else if (n == kCodRegiao) l << achado(regioes, reg);
      else if (n == kRegiao) l << regioes.value(reg, QStringLiteral("SEM REGIÃO"));
      else if (n == kCodGrupo) l << achado(grupos, gru);
      else if (n == kGrupo) l << grupos.value(gru, QStringLiteral("SEM GRUPO DE CLIENTE"));
      else if (n == kVendedor) l << vendedores.value(ven, QStringLiteral("VENDEDOR NÃO ENCONTRADO"));
      else if (n == kObservacao) {
        const QString obs = q.toBlobText(QStringLiteral("OBS_")) + QStringLiteral("   ") +
                            q.toBlobText(QStringLiteral("REFCOM_")) + QLatin1Char(' ') +
                            q.toBlobText(QStringLiteral("REFREP_"));
        // The separators alone make the joined text non-empty, so the test trims it first; when
        // there are notes, the text is kept with its separators.
        l << (obs.trimmed().isEmpty() ? Valor{} : Valor{obs});
      } else if (n == kSegmentos) l << segmentosDe.value(codigo).join(QLatin1Char('\n'));
      else l << Valor{};
    }
    out << l;
  }
  return out;
}

}  // namespace reports::analises

#include "data/StartupSchema.h"

#include <QDate>
#include <algorithm>
#include <QMap>
#include <QSet>

#include "data/Codigos.h"
#include "data/Origem.h"
#include "data/Records.h"
#include "data/Schema.h"
#include "platform/db/Limbo.h"
#include "platform/db/MultiTransaction.h"

namespace data {

namespace {

struct StartupTable {
  DbKind db;
  const char* name;
  const char* create;  // nullptr: opened but never created (shipped with the databases)
};

// In the order of the checks.
const StartupTable kTables[] = {
    {DbKind::Trans, "POLVEN",
     "create table POLVEN (ID INTEGER not null, CODREP INTEGER, CODPRO VARCHAR(20), VALINI DOUBLE "
     "PRECISION, VALFIN DOUBLE PRECISION, PER DOUBLE PRECISION, CODCLA INTEGER, primary key (ID))"},
    {DbKind::Trans, "POLVENCONPAG",
     "create table POLVENCONPAG (ID INTEGER not null, CODREP INTEGER, VALINI DOUBLE PRECISION, VALFIN "
     "DOUBLE PRECISION, CONPAG VARCHAR(50), primary key (ID))"},
    {DbKind::Trans, "CEPPELM",
     "create table CEPPELM (CEP VARCHAR(9) not null, TIPOLOGRADOURO VARCHAR(90), LOGRADOURO "
     "VARCHAR(120), BAIRRO VARCHAR(90), CIDADE VARCHAR(90), UF VARCHAR(2), primary key (CEP))"},
    {DbKind::Main, "NOMPASCEL",
     "create table NOMPASCEL (ID INTEGER not null, NomPasCel VARCHAR(100), primary key (ID))"},
    {DbKind::Trans, "POLVENCLA",
     "create table POLVENCLA (ID INTEGER not null, CODREP INTEGER, CODCLA INTEGER, QTDINI INTEGER, "
     "QTDFIN INTEGER, PER DOUBLE PRECISION, primary key (ID))"},
    {DbKind::Local, "IMPBAIEXC",
     "create table IMPBAIEXC (CAMPO INTEGER not null, DESCRICAO VARCHAR(30), COLUNANOEXCEL INTEGER, "
     "primary key (CAMPO))"},
    {DbKind::Trans, "NFBAICAB",
     "create table NFBAICAB (ID INTEGER not null, Nf VARCHAR(16) not null, Pedido INTEGER not null, "
     "DatEmi DATE not null, ValorPedido DOUBLE PRECISION not null, QTDTOTAL DOUBLE PRECISION not null, "
     "primary key (ID))"},
    {DbKind::Trans, "NFBAICOR",
     "create table NFBAICOR (ID INTEGER not null, IDCab INTEGER not null, CodPro VARCHAR(20), DesPro "
     "VARCHAR(200), ValorUnitario DOUBLE PRECISION not null, Quantidade DOUBLE PRECISION not null, "
     "PerIcms DOUBLE PRECISION not null, PerIpi DOUBLE PRECISION not null, PerSt DOUBLE PRECISION not "
     "null, ValorIcms DOUBLE PRECISION not null, ValorIpi DOUBLE PRECISION not null, ValorSt DOUBLE "
     "PRECISION not null, ValorDesconto DOUBLE PRECISION not null, primary key (ID))"},
    {DbKind::Main, "IMPCON",
     "create table IMPCON (CODIGO INTEGER not null, DESCRICAO VARCHAR(30), COLUNANOEXCEL INTEGER, "
     "primary key (CODIGO))"},
    {DbKind::Main, "TELMAR",
     "create table TELMAR (ID INTEGER not null, CODCLI INTEGER, NOMCLI VARCHAR(90), NEGOCIACAO BLOB(1), "
     "FAMILIA BLOB(1), PREFERENCIA BLOB(1), DATRET DATE, DATULTGRA DATE, primary key (ID))"},
    {DbKind::Main, "FORCPR",
     "create table FORCPR (CODIGO INTEGER not null, DESCRICAO VARCHAR(40) not null, FONE VARCHAR(80), "
     "ENDERECO VARCHAR(80), NUMERO VARCHAR(20), COMPLEMENTO VARCHAR(30), CIDADE VARCHAR(80), BAIRRO "
     "VARCHAR(80), UF VARCHAR(2), CEP VARCHAR(9), CONTATO VARCHAR(40), CNPJ VARCHAR(18), OBS BLOB "
     "sub_type 0 segment size 80, EMAIL VARCHAR(100), IE VARCHAR(9), primary key (CODIGO))"},
    {DbKind::Main, "PAGFIN",
     "create table PAGFIN (ID INTEGER not null, IDItem INTEGER, IDChe INTEGER, DATA_PAGAMENTO DATE, "
     "VALORPAGO DOUBLE PRECISION not null, HISTORICO VARCHAR(90), primary key (ID))"},
    {DbKind::Main, "LANFIN",
     "create table LANFIN (ID INTEGER not null, TITULO VARCHAR(20) not null, SITUACAO INTEGER not null, "
     "DATA_LANCAMENTO DATE not null, CODIGO_EXPANDIDO VARCHAR(30) not null, TIPOLANCAMENTO INTEGER not "
     "null, VALORTOTAL DOUBLE PRECISION not null, VALORPAGO DOUBLE PRECISION not null, VALORENTRADA "
     "DOUBLE PRECISION not null, CODIGOFORNECEDOR INTEGER not null, CODIGOVENDEDOR INTEGER not null, "
     "CODIGOCLIENTE INTEGER not null, CodigoForCP INTEGER not null, CONDICAOPAGAMENTO VARCHAR(40) not "
     "null, CODRED INTEGER not null, HISTORICO VARCHAR(90), NumeroDeVezes INTEGER not null, primary key "
     "(ID))"},
    {DbKind::Main, "ITEMLANFIN",
     "create table ITEMLANFIN (ID INTEGER not null, IDLANFIN INTEGER, DATA_VENCIMENTO DATE, VALOR DOUBLE "
     "PRECISION, VALORPAGO DOUBLE PRECISION, SITUACAO INTEGER, DATA_PAGAMENTO DATE, SEQDEBCLI INTEGER, "
     "primary key (ID))"},
    {DbKind::Main, "CHEITEMLANFIN",
     "create table CHEITEMLANFIN (ID INTEGER not null, IDITEM INTEGER not null, VALOR DOUBLE PRECISION "
     "not null, SITUACAO INTEGER, OBS VARCHAR(90) not null, DATA_VENCIMENTO DATE not null, BANCO INTEGER "
     "not null, AGENCIA VARCHAR(30) not null, CONTA VARCHAR(30) not null, CHEQUE VARCHAR(40) not null, "
     "primary key (ID))"},
    {DbKind::Main, "GRAUPLACON",
     "create table GRAUPLACON (ID INTEGER not null, GRAU1 INTEGER not null, GRAU2 INTEGER not null, "
     "GRAU3 INTEGER not null, GRAU4 INTEGER not null, GRAU5 INTEGER not null, GRAU6 INTEGER not null, "
     "primary key (ID))"},
    {DbKind::Main, "IMPREPVEN",
     "create table IMPREPVEN (ID INTEGER not null, CodRep INTEGER, CodVen INTEGER, PERCENTUAL DOUBLE "
     "PRECISION, Des VARCHAR(40), primary key (ID))"},
    {DbKind::Main, "COTREA",
     "create table COTREA (ID INTEGER not null, Repres INTEGER, Colecao VARCHAR(50), DataInicial DATE, "
     "DataFinal DATE, CotaQtd DOUBLE PRECISION, CotaValor DOUBLE PRECISION, CotaQtdRealizado DOUBLE "
     "PRECISION, CotaValorRealizado DOUBLE PRECISION, QtdFat DOUBLE PRECISION, ValFat DOUBLE PRECISION, "
     "PerQtd DOUBLE PRECISION, PerValor DOUBLE PRECISION, primary key (ID))"},
    {DbKind::Main, "COTREAVEN",
     "create table COTREAVEN (ID INTEGER not null, Repres INTEGER, Ven INTEGER, Colecao VARCHAR(50), "
     "DataInicial DATE, DataFinal DATE, CotaQtd DOUBLE PRECISION, CotaValor DOUBLE PRECISION, "
     "CotaQtdRealizado DOUBLE PRECISION, CotaValorRealizado DOUBLE PRECISION, QtdFat DOUBLE PRECISION, "
     "ValFat DOUBLE PRECISION, PerQtd DOUBLE PRECISION, PerValor DOUBLE PRECISION, primary key (ID))"},
    {DbKind::Main, "PEDCOM",
     "create table PEDCOM (PEDIDO INTEGER not null, ESCRITORIO VARCHAR(40), VALTOTPED DOUBLE PRECISION, "
     "COMVENLIB INTEGER, PEDIDOCOMPLEMENTO INTEGER, DATCANPED DATE, SOCAPA INTEGER, primary key "
     "(PEDIDO))"},
    {DbKind::Trans, "SITGAR",
     "create table SITGAR (PEDIDO INTEGER not null, Situacao INTEGER, DESCRICAO VARCHAR(80), "
     "DATAEFETIVACAO DATE, primary key (PEDIDO))"},
    {DbKind::Main, "EMAENV",
     "create table EMAENV (ID INTEGER not null, EMAIL VARCHAR(100), NOME VARCHAR(90), ASSUNTO "
     "VARCHAR(120), DATA DATE, HORA TIME, CORPO BLOB(80), USUARIO VARCHAR(80), primary key (ID))"},
    {DbKind::Main, "ANEXO",
     "create table ANEXO (ID INTEGER not null, IDEmaEnv INTEGER, ANEXADO VARCHAR(100), primary key (ID))"},
    {DbKind::Main, "ASSINATURA",
     "create table ASSINATURA (ID INTEGER not null, USUARIO VARCHAR(80), ASSINATURA BLOB, primary key "
     "(ID))"},
    {DbKind::Main, "PERMULNFORC",
     "create table PERMULNFORC (ID INTEGER not null, PEDIDO INTEGER, TIPO INTEGER, PERCENTUAL DOUBLE "
     "PRECISION, primary key (ID))"},
    {DbKind::Main, "PERMUL",
     "create table PERMUL (Pedido INTEGER not null, Item INTEGER not null, Produto VARCHAR(30) not null, "
     "COR VARCHAR(60) not null, Seq INTEGER not null, PERCENTUAL DOUBLE PRECISION not null, primary key "
     "(PEDIDO, ITEM, PRODUTO, COR, SEQ))"},
    {DbKind::Main, "DADOSAMAZON",
     "create table DADOSAMAZON (CODREP INTEGER not null, NOMREP VARCHAR(90), Pasta VARCHAR(100), primary "
     "key (CODREP))"},
    {DbKind::Main, "DEBCRE",
     "create table DEBCRE (ID INTEGER not null, DatLan DATE, DatVen DATE, ValorCredito DOUBLE PRECISION, "
     "ValorDebito DOUBLE PRECISION, SIT VARCHAR(1), CodVen INTEGER, Descricao VARCHAR(120), Pedido "
     "INTEGER, primary key (ID))"},
    {DbKind::Main, "HISCLI",
     "create table HISCLI (ID INTEGER not null, CODCLI INTEGER, CODPRO VARCHAR(20), PEDIDO INTEGER, ITEM "
     "INTEGER, DATAPEDIDO DATE, VALORDIGITADO DOUBLE PRECISION, QUANTIDADE DOUBLE PRECISION, primary key "
     "(ID))"},
    {DbKind::Main, "PLACONFIN",
     "create table PLACONFIN (CODRED INTEGER not null, CODIGOEXPANDIDO VARCHAR(20) not null, DESCRICAO "
     "VARCHAR(20) not null, Tipo INTEGER not null, CODEMP INTEGER not null, CONTRAPARTIDA INTEGER, "
     "primary key (CODRED))"},
    {DbKind::Main, "PERMULNF",
     "create table PERMULNF (ID INTEGER not null, PEDIDO INTEGER, TIPO INTEGER, PERCENTUAL DOUBLE "
     "PRECISION, primary key (ID))"},
    {DbKind::Trans, "SITPED",
     "create table SITPED (Pedido INTEGER not null, SitCli INTEGER not null, SitRep INTEGER not null, "
     "primary key (Pedido))"},
    {DbKind::Trans, "SEGMENTO",
     "create table SEGMENTO (CODIGO INTEGER not null, DESCRICAO VARCHAR(40), primary key (CODIGO))"},
    {DbKind::Trans, "COTACLASSE",
     "create table COTACLASSE (ID INTEGER not null, CODREP INTEGER not null, CODCLA INTEGER not null, "
     "CODCLI INTEGER not null, CODGRU INTEGER not null, DataInicial DATE, DataFinal DATE, QtdMet DOUBLE "
     "PRECISION, ValMet DOUBLE PRECISION, QtdMetReal DOUBLE PRECISION, ValMetReal DOUBLE PRECISION, "
     "PerQtdMet DOUBLE PRECISION, PerValMet DOUBLE PRECISION, SEL VARCHAR(1), OBS BLOB, primary key "
     "(ID))"},
    {DbKind::Trans, "CONPEDPRO", nullptr},
    {DbKind::Local, "CONREF",
     "create table CONREF (REFERENCIA VARCHAR(40) not null, primary key (REFERENCIA))"},
    {DbKind::Trans, "SEGCLI",
     "create table SEGCLI (CODCLI INTEGER not null, CODSEG INTEGER not null, DESCRICAO VARCHAR(40), "
     "primary key (CODCLI, CODSEG))"},
    {DbKind::Trans, "NFPED",
     "create table NFPED (Rep INTEGER not null, Nf VARCHAR(16) not null, Pedido INTEGER not null, Valor "
     "DOUBLE PRECISION not null, DataPedido DATE not null, ComissaoDigitada DOUBLE PRECISION not null, "
     "DataFaturamento DATE not null, CodCli INTEGER not null, QTDFAT DOUBLE PRECISION, CodTra INTEGER, "
     "primary key (Rep, Nf))"},
    // Billing's positional inserts end with the movement identifier, so the
    // table carries ID as its seventeenth column.
    {DbKind::Main, "COMVEN",
     "create table COMVEN (Pedido INTEGER not null, Seq INTEGER not null, DataMovimento DATE not null, "
     "CodigoCliente INTEGER not null, CodigoVendedor INTEGER not null, PERREP DOUBLE PRECISION not null, "
     "PERVEN DOUBLE PRECISION not null, CodigoRepresentada INTEGER not null, SaldoPedido DOUBLE "
     "PRECISION not null, ValorEntregue DOUBLE PRECISION not null, ComissaoAReceber DOUBLE PRECISION not "
     "null, ComissaoPedido DOUBLE PRECISION not null, ComissaoVendedor DOUBLE PRECISION not null, "
     "ComissaoDigitada DOUBLE PRECISION not null, NF VARCHAR(16) not null, PedRep VARCHAR(16) not null, "
     "ID INTEGER, primary key (Pedido, Seq))"},
    {DbKind::Trans, "DEBCLI",
     "create table DEBCLI (Representada INTEGER not null, Seq INTEGER not null, DataVencimento DATE not "
     "null, Valor DOUBLE PRECISION not null, NrPedido INTEGER not null, Situacao INTEGER not null, "
     "SaldoPedido DOUBLE PRECISION not null, Titulo VARCHAR(20), CodCli INTEGER not null, CodVen INTEGER "
     "not null, Nf VARCHAR(20), DataPagamento DATE, NrDiasAtraso INTEGER, Tipo INTEGER not null, "
     "Documento VARCHAR(20), primary key (Representada, Seq))"},
    {DbKind::Main, "VENREPCLI",
     "create table VENREPCLI (CodVen INTEGER not null, CodRep INTEGER not null, CodCli INTEGER not null, "
     "PerCom DOUBLE PRECISION not null, ConCom INTEGER not null, primary key (CodVen, CodRep, CodCli))"},
    {DbKind::Trans, "SUBTRIEMPCLI",
     "create table SUBTRIEMPCLI (CODREP INTEGER not null, CODCLI INTEGER not null, PER DOUBLE PRECISION "
     "not null, primary key (CODREP, CODCLI))"},
    {DbKind::Main, "VENREPCOM",
     "create table VENREPCOM (CODREP INTEGER not null, CODVEN INTEGER not null, PERCOM DOUBLE PRECISION "
     "not null, CONCOM INTEGER default 0 not null, primary key (CODREP, CODVEN))"},
    {DbKind::Main, "CONCOP",
     "create table CONCOP (CODIGO INTEGER not null, DataCopia DATE, primary key (CODIGO))"},
    {DbKind::Main, "CONTATOS",
     "create table CONTATOS (CODIGO INTEGER not null, ASSOCIA INTEGER not null, CODASS INTEGER not null, "
     "NOME VARCHAR(60) not null, CARGO VARCHAR(60) not null, Telefone VARCHAR(20) not null, Ramal "
     "VARCHAR(15) not null, Celular VARCHAR(20) not null, Email VARCHAR(100) not null, DiaMesAni "
     "VARCHAR(05) not null, Observacao VARCHAR(100) not null, primary key (CODIGO))"},
    // load-order numbers taken: a load order has many rows under one number,
    // so only a row of its own per number makes two workstations clash
    {DbKind::Main, "ORDCARNUM", "create table ORDCARNUM (ORDCAR INTEGER not null, primary key (ORDCAR))"},
};

struct AddedColumn {
  DbKind db;
  const char* table;
  const char* column;
  const char* statement;
};

class Catalogue {
 public:
  explicit Catalogue(DataModule& dm) : m_dm(dm) {}
  bool hasTable(DbKind k, const QString& t) { return tables(k).contains(t.toUpper()); }
  void added(DbKind k, const QString& t) { tables(k).insert(t.toUpper()); }
  bool hasColumn(DbKind k, const QString& t, const QString& c) {
    return m_dm.connection(k).hasColumn(t, c);
  }

 private:
  QSet<QString>& tables(DbKind k) {
    auto& s = m_cache[int(k)];
    if (!m_loaded[int(k)]) {
      const QStringList all = m_dm.connection(k).tables();
      s = QSet<QString>(all.begin(), all.end());
      m_loaded[int(k)] = true;
    }
    return s;
  }
  DataModule& m_dm;
  QSet<QString> m_cache[3];
  bool m_loaded[3] = {false, false, false};
};

const StartupTable* findStartup(const QString& name) {
  for (const auto& t : kTables)
    if (name.compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0) return &t;
  return nullptr;
}

void runDdl(db::Connection& c, const QString& sql) {
  db::Transaction tx(c);
  db::execute(c, sql);
  tx.commit();
}

}  // namespace

QString startupCreateStatement(const QString& table) {
  // the one table the start makes in every database
  if (table.compare(db::writeMarkTable(), Qt::CaseInsensitive) == 0) return db::writeMarkCreation().first();
  const StartupTable* t = findStartup(table);
  return t && t->create ? QString::fromLatin1(t->create) : QString();
}

QStringList startupTables() {
  QStringList out;
  for (const auto& t : kTables) out << QString::fromLatin1(t.name);
  return out;
}

QStringList tabelasExigidas(DbKind k) {
  // the customer list, the users of the login, the groups and sizes opened
  // without a fallback, the firm and its manufacturers, the settings string
  switch (k) {
    case DbKind::Main: return {QStringLiteral("CLIENTE"), QStringLiteral("USUSEN"), QStringLiteral("GRUCLI")};
    case DbKind::Trans:
      return {QStringLiteral("USUARIO"), QStringLiteral("REPRES"), QStringLiteral("PAREMP"), QStringLiteral("TAMPRO")};
    case DbKind::Local: return {QStringLiteral("PARRAMETRO")};
  }
  return {};
}

QVector<StartupTableSource> startupTableSources() {
  QVector<StartupTableSource> out;
  for (const auto& t : kTables)
    out.push_back({t.db, QString::fromLatin1(t.name), t.create ? QString::fromLatin1(t.create) : QString()});
  return out;
}

QStringList colunasFloat(db::Connection& c) {
  // field type 10 is FLOAT; system tables and views are not ours to change
  const QString sql = QStringLiteral(
      "select trim(rf.RDB$RELATION_NAME) as TABELA, trim(rf.RDB$FIELD_NAME) as COLUNA "
      "from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
      "join RDB$RELATIONS r on r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
      "where f.RDB$FIELD_TYPE = 10 and coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 "
      "and r.RDB$VIEW_BLR is null order by 1, 2");
  QStringList out;
  if (c.canReadAlone(sql)) {
    // a database with no single-precision domain at all (every one after
    // its widening) is told by the domains alone, without the columns' join
    const QString algum = QStringLiteral("select first 1 1 from RDB$FIELDS where RDB$FIELD_TYPE = 10");
    if (c.canReadAlone(algum) && c.read(algum, {}).isEmpty()) return out;
    // through the connection's kept read: no transaction of its own
    for (const QVariantList& r : c.read(sql, {})) out << r.value(0).toString() + QLatin1Char('.') + r.value(1).toString();
    return out;
  }
  db::Query q(c, sql);
  q.exec();
  while (q.next()) out << q.toText(QStringLiteral("TABELA")) + QLatin1Char('.') + q.toText(QStringLiteral("COLUNA"));
  return out;
}

QString quotedIdentifier(const QString& name) {
  return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

namespace {

// Names the columns whose values are still to be made decimal: created with
// the widening and dropped with the rewrite, each in the same transaction,
// so that a start stopped between the two finds it and finishes the work.
const QString kAlargamentoPendente = QStringLiteral("ALARGAMENTO_PENDENTE");

const DbKind kKinds[] = {DbKind::Main, DbKind::Trans, DbKind::Local};

// "TABLE.COLUMN" entries grouped by table.
QMap<QString, QStringList> byTable(const QStringList& columns) {
  QMap<QString, QStringList> out;
  for (const QString& tc : columns) {
    const qsizetype dot = tc.indexOf(QLatin1Char('.'));
    if (dot > 0) out[tc.left(dot)] << tc.mid(dot + 1);
  }
  return out;
}

QVector<db::Connection*> allConnections(DataModule& dm) {
  QVector<db::Connection*> out;
  for (const DbKind k : kKinds) out << &dm.connection(k);
  return out;
}

// The engine widens a value as the binary fraction it was (1234.56 held in
// single precision becomes 1234.56005859375); what the program read from
// the narrow column was its shortest decimal, 1234.56, and that is what the
// wide column keeps. The engine finds it itself, as db::singleAsDecimal
// does: the fewest significant digits whose decimal narrows back to the
// same single-precision number, a tie going to the even digit. Done by one
// statement per table: an older installation holds millions of items, and
// a statement per row through the driver kept the first start busy for
// many minutes. Not to be run twice: a value written wide since then would
// lose its digits.
const char* const kDecimalDoSimples =
    "declare function DECIMAL_DO_SIMPLES(V double precision) returns double precision as "
    "declare F double precision; declare A double precision; declare B integer; declare U double precision; "
    "declare E integer; declare K integer = 0; declare P double precision; declare N double precision; "
    "declare R double precision; declare D double precision; declare M double precision; "
    "begin "
    "  if (V is null or V = 0) then return V; "
    "  F = cast(V as float); "
    "  A = abs(F); "
    "  if (A < 16777216 and F = trunc(F)) then return F; "
    // the binade of F and its single-precision spacing U, taken from the
    // exact powers of two (the logarithm may land a hair off)
    "  B = floor(log(2, A)); "
    "  if (power(2, B) > A) then B = B - 1; "
    "  if (power(2, B + 1) <= A) then B = B + 1; "
    "  U = power(2, B - 23); "
    "  while (K < 10) do begin "
    "    E = K - floor(log10(A)); "
    // the digits kept as a whole number, then scaled back by a power of
    // ten the engine holds exactly: the nearest double to the decimal
    "    if (E >= 0) then P = F * power(10, E); else P = F / power(10, 0 - E); "
    "    N = trunc(P); "
    "    if (abs(P - N) <> 0.5 or mod(cast(N as bigint), 2) <> 0) then N = round(P); "
    "    if (E >= 0) then R = N / power(10, E); else R = N * power(10, 0 - E); "
    // does it read back as F: within half the spacing on its side, a tie
    // going to the even neighbour (the spacing below a power of two is half)
    "    D = abs(R - F); "
    "    M = U; "
    "    if (abs(R) < A and A = power(2, B)) then M = U / 2; "
    "    if (D < M / 2 or (D = M / 2 and mod(cast(A / M as bigint), 2) = 0)) then begin "
    // a whole number is read as it is written out in full whenever that is
    // no longer than its shortest digits with an exponent (2.69066e+08)
    "      if (F = trunc(F) and floor(log10(A)) + 1 <= K + 1 + iif(K > 0, 1, 0) + 4) then return F; "
    "      return R; "
    "    end "
    "    K = K + 1; "
    "  end "
    "  return F; "
    "end ";

void reescreveComoDecimais(db::MultiTransaction& tx, db::Connection& c, const QMap<QString, QStringList>& tables) {
  for (auto t = tables.constBegin(); t != tables.constEnd(); ++t) {
    QStringList cols, sets, inexatos;
    for (const QString& col : t.value()) {
      // a column dropped since would keep the start failing
      if (!c.hasColumn(t.key(), col)) continue;
      const QString q = quotedIdentifier(col);
      cols << q;
      // most money is in cents, found here without the function's search:
      // below 65536 a decimal of at most two places that reads back as the
      // value is its shortest (the value lies within 0.002 of it), and no
      // single-precision number lies midway there, so narrowing can tell
      sets << QStringLiteral("%1 = case when R.%1 is null or R.%1 = 0 then R.%1 when abs(R.%1) < 65536 and "
                             "cast(round(R.%1 * 100) / 100 as float) = R.%1 then round(R.%1 * 100) / 100 "
                             "else DECIMAL_DO_SIMPLES(R.%1) end")
                  .arg(q);
      // whole numbers within single precision's digits are their own decimal
      inexatos << QStringLiteral("(%1 <> 0 and (abs(%1) >= 16777216 or %1 <> trunc(%1)))").arg(q);
    }
    if (cols.isEmpty()) continue;
    const QString table = quotedIdentifier(t.key());
    tx.execute(c, QStringLiteral("execute block as %1 begin for select %2 from %3 where %4 as cursor R do "
                                 "update %3 set %5 where current of R; end")
                      .arg(QLatin1String(kDecimalDoSimples), cols.join(QStringLiteral(", ")), table,
                           inexatos.join(QStringLiteral(" or ")), sets.join(QStringLiteral(", "))));
  }
}

}  // namespace

QStringList alargaColunasFloat(DataModule& dm) {
  QStringList found[3];
  bool any = false;
  for (int i = 0; i < 3; ++i) {
    found[i] = colunasFloat(dm.connection(kKinds[i]));
    any = any || !found[i].isEmpty();
  }
  if (!any) return {};
  QStringList widened;
  db::MultiTransaction tx(allConnections(dm));
  for (int i = 0; i < 3; ++i) {
    if (found[i].isEmpty()) continue;
    db::Connection& c = dm.connection(kKinds[i]);
    const auto tables = byTable(found[i]);
    for (auto t = tables.constBegin(); t != tables.constEnd(); ++t)
      for (const QString& col : t.value())
        tx.execute(c, QStringLiteral("alter table %1 alter %2 type double precision").arg(quotedIdentifier(t.key()), quotedIdentifier(col)));
    // the engine runs the definitions at commit, the marker with them
    tx.execute(c, QStringLiteral("create sequence ") + kAlargamentoPendente);
    tx.execute(c, QStringLiteral("comment on sequence %1 is '%2'")
                      .arg(kAlargamentoPendente,
                           found[i].join(QLatin1Char(',')).replace(QLatin1Char('\''), QStringLiteral("''"))));
    for (const QString& tc : found[i]) widened << dbKindName(kKinds[i]) + QLatin1Char('.') + tc;
  }
  tx.commit();
  return widened;
}

QStringList concluiAlargamento(DataModule& dm) {
  QStringList rewritten;
  // the new type is only usable once the widening committed: a transaction
  // of its own, with the marker dropped in it
  db::MultiTransaction tx(allConnections(dm));
  for (const DbKind k : kKinds) {
    db::Connection& c = dm.connection(k);
    const auto marker = tx.select(c, QStringLiteral("select RDB$DESCRIPTION from RDB$GENERATORS "
                                                    "where RDB$GENERATOR_NAME = :N"),
                                  {{QStringLiteral("N"), kAlargamentoPendente}});
    if (marker.isEmpty()) continue;
    const QVariant text = marker.first().value(0);
    const QStringList columns =
        (text.typeId() == QMetaType::QByteArray ? QString::fromUtf8(text.toByteArray()) : text.toString())
            .split(QLatin1Char(','), Qt::SkipEmptyParts);
    reescreveComoDecimais(tx, c, byTable(columns));
    tx.execute(c, QStringLiteral("drop sequence ") + kAlargamentoPendente);
    for (const QString& tc : columns) rewritten << dbKindName(k) + QLatin1Char('.') + tc;
  }
  if (rewritten.isEmpty()) {
    tx.rollback();
    return {};
  }
  tx.commit();
  return rewritten;
}

namespace {

// The order reports' periods, an order's invoices and the orders of a
// period of order dates; the finance lists read instalments by due and
// payment date, a title's instalments and an instalment's cheques and
// payments.
const IndiceDoInicio kIndicesRelatorios[] = {
    {DbKind::Trans, "NFPED_DATAFATURAMENTO", "create index NFPED_DATAFATURAMENTO on NFPED (DATAFATURAMENTO)"},
    {DbKind::Trans, "NFPED_PEDIDO", "create index NFPED_PEDIDO on NFPED (PEDIDO)"},
    {DbKind::Main, "CAPPED_DATAPEDIDO", "create index CAPPED_DATAPEDIDO on CAPPED (DATAPEDIDO)"},
    // a customer's orders (the order lists by customer)
    {DbKind::Main, "CAPPED_CODIGOCLIENTE", "create index CAPPED_CODIGOCLIENTE on CAPPED (CODIGOCLIENTE)"},
    // an order's titles (the order cycle)
    {DbKind::Trans, "DEBCLI_NRPEDIDO", "create index DEBCLI_NRPEDIDO on DEBCLI (NRPEDIDO)"},
    {DbKind::Main, "CAPPED_DATAPROGRAMACAO", "create index CAPPED_DATAPROGRAMACAO on CAPPED (DATAPROGRAMACAO)"},
    {DbKind::Main, "PEDCOM_DATCANPED", "create index PEDCOM_DATCANPED on PEDCOM (DATCANPED)"},
    {DbKind::Main, "ITEMLANFIN_VENCIMENTO", "create index ITEMLANFIN_VENCIMENTO on ITEMLANFIN (DATA_VENCIMENTO)"},
    {DbKind::Main, "ITEMLANFIN_PAGAMENTO", "create index ITEMLANFIN_PAGAMENTO on ITEMLANFIN (DATA_PAGAMENTO)"},
    {DbKind::Main, "ITEMLANFIN_IDLANFIN", "create index ITEMLANFIN_IDLANFIN on ITEMLANFIN (IDLANFIN)"},
    {DbKind::Main, "CHEITEMLANFIN_IDITEM", "create index CHEITEMLANFIN_IDITEM on CHEITEMLANFIN (IDITEM)"},
    {DbKind::Main, "PAGFIN_IDITEM", "create index PAGFIN_IDITEM on PAGFIN (IDITEM)"},
    {DbKind::Main, "PAGFIN_IDCHE", "create index PAGFIN_IDCHE on PAGFIN (IDCHE)"},
    {DbKind::Main, "LANFIN_LANCAMENTO", "create index LANFIN_LANCAMENTO on LANFIN (DATA_LANCAMENTO)"},
};

// The lookups every receive and import makes a row at a time: a customer by
// its CNPJ, an order received before under the salesperson's own number,
// the highest customer code and order number reserved (a new one takes the
// next). Without them each row read the whole table.
const IndiceDoInicio kIndicesBusca[] = {
    {DbKind::Main, "CLIENTE_CGC", "create index CLIENTE_CGC on CLIENTE (CGC)"},
    {DbKind::Main, "CAPPED_PEDIDOVENDEDOR",
     "create index CAPPED_PEDIDOVENDEDOR on CAPPED (PEDIDOVENDEDOR, CODIGOVENDEDOR)"},
    {DbKind::Main, "CLIENTE_CODIGO_DESC", "create descending index CLIENTE_CODIGO_DESC on CLIENTE (CODIGO)"},
    {DbKind::Trans, "CONTPED_DESC", "create descending index CONTPED_DESC on CONTPED (PEDIDO)"},
};

// An item's discount rows by its product and colour, as the item save and
// the calculation read them: the key begins with the item's number, so each
// such read went through every discount row of the order.
const IndiceDoInicio kIndicesDescontos[] = {
    {DbKind::Main, "PERMUL_PRODUTO_COR", "create index PERMUL_PRODUTO_COR on PERMUL (PEDIDO, PRODUTO, COR)"},
    {DbKind::Main, "ORCPERMUL_PRODUTO_COR", "create index ORCPERMUL_PRODUTO_COR on ORCPERMUL (PEDIDO, PRODUTO, COR)"},
    {DbKind::Trans, "GARPERMUL_PRODUTO_COR", "create index GARPERMUL_PRODUTO_COR on GARPERMUL (PEDIDO, PRODUTO, COR)"},
    {DbKind::Main, "BONIFPERMUL_PRODUTO_COR",
     "create index BONIFPERMUL_PRODUTO_COR on BONIFPERMUL (PEDIDO, PRODUTO, COR)"},
};

// A new item takes the number and the sequence after its document's
// highest: by these the engine reads the highest of the document at once,
// where the key led it through every item of the document (500 in a large
// order, twice at every new item).
const IndiceDoInicio kIndicesItens[] = {
    {DbKind::Main, "IMPPED_ITEM_DESC", "create descending index IMPPED_ITEM_DESC on IMPPED (PEDIDO, ITEM)"},
    {DbKind::Main, "IMPPED_SEQ_DESC", "create descending index IMPPED_SEQ_DESC on IMPPED (PEDIDO, SEQ)"},
    {DbKind::Main, "ORCCOR_ITEM_DESC", "create descending index ORCCOR_ITEM_DESC on ORCCOR (PEDIDO, ITEM)"},
    {DbKind::Main, "ORCCOR_SEQ_DESC", "create descending index ORCCOR_SEQ_DESC on ORCCOR (PEDIDO, SEQ)"},
    {DbKind::Trans, "GARCOR_ITEM_DESC", "create descending index GARCOR_ITEM_DESC on GARCOR (PEDIDO, ITEM)"},
    {DbKind::Trans, "GARCOR_SEQ_DESC", "create descending index GARCOR_SEQ_DESC on GARCOR (PEDIDO, SEQ)"},
    {DbKind::Main, "BONIFCOR_ITEM_DESC", "create descending index BONIFCOR_ITEM_DESC on BONIFCOR (PEDIDO, ITEM)"},
    {DbKind::Main, "BONIFCOR_SEQ_DESC", "create descending index BONIFCOR_SEQ_DESC on BONIFCOR (PEDIDO, SEQ)"},
};

// Commission movements are numbered over the whole table: two workstations
// must not take the same number.
const IndiceDoInicio kIndiceComVen = {DbKind::Main, "COMVEN_ID", "create unique index COMVEN_ID on COMVEN (ID)"};

}  // namespace

namespace {

// Marks a purchase history still to be built: made with the table, in its
// transaction, and dropped in the build's own, so that a start stopped
// before the build finished (killed while its message showed) builds it at
// the next start.
const QString kHistoricoPendente = QStringLiteral("HISTORICO_PENDENTE");

bool historicoPendente(db::Connection& c) {
  db::Query q(c);
  q.prepare(QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"));
  q.bind(QStringLiteral("N"), kHistoricoPendente).exec();
  return q.next();
}

// Whether any order item would go into the history (its order is there).
bool haItensDePedidos(db::Connection& c) {
  db::Query q(c, QStringLiteral("select first 1 1 from IMPPED i join CAPPED c on c.PEDIDO = i.PEDIDO"));
  q.exec();
  return q.next();
}

// HISCLI made when missing, and the history built when it is still to be:
// the message and the build only when there are orders to build it from.
bool historicoDoInicio(DataModule& dm, Catalogue& cat, const StartupSchemaHooks& hooks, QStringList& criadas) {
  db::Connection& main = dm.main();
  if (!cat.hasTable(DbKind::Main, QStringLiteral("HISCLI"))) {
    const bool aMontar = haItensDePedidos(main);
    db::Transaction tx(main);
    db::execute(main, startupCreateStatement(QStringLiteral("HISCLI")));
    if (aMontar) db::execute(main, QStringLiteral("create sequence ") + kHistoricoPendente);
    tx.commit();
    cat.added(DbKind::Main, QStringLiteral("HISCLI"));
    criadas << dbKindName(DbKind::Main) + QStringLiteral(".HISCLI");
  }
  if (!historicoPendente(main)) return false;
  if (hooks.messageBox) hooks.messageBox(QStringLiteral("VOU CRIAR O HISTÓRICO"));
  const auto monta = [&](db::Connection& c) {
    montaHistoricoClientes(c, hooks.progresso, kPedidosPorBloco, kHistoricoPendente);
  };
  if (hooks.emEspera) {
    const QString banco = main.database(), senha = dm.password();
    const QString nome = main.name();
    const auto driver = main.driver();
    hooks.emEspera([&] {
      db::Connection propria(nome, driver);
      propria.open(banco, senha);
      monta(propria);
    });
  } else {
    monta(main);
  }
  return true;
}

}  // namespace

StartupSchemaReport verificaTabelas(DataModule& dm, const StartupSchemaHooks& hooks) {
  StartupSchemaReport report;
  Catalogue cat(dm);
  // The rows that tell, after a kill, whether each part of a write over
  // several databases committed: in every database before any such write
  // (the widening's below is one). One another workstation is making at
  // this moment is left to it; until there is one, writes are decided as
  // by earlier versions.
  for (const DbKind k : kKinds) {
    if (cat.hasTable(k, db::writeMarkTable())) continue;
    try {
      db::Connection& c = dm.connection(k);
      db::Transaction tx(c);
      for (const QString& sql : db::writeMarkCreation()) db::execute(c, sql);
      tx.commit();
      cat.added(k, db::writeMarkTable());
      report.createdTables << dbKindName(k) + QLatin1Char('.') + db::writeMarkTable();
    } catch (const db::Error&) {
    }
  }
  // Money kept exact, before anything reads or writes the tables (the
  // customers' history copies item values): a widening a stopped start left
  // halfway finished, then what older versions made single precision widened.
  concluiAlargamento(dm);
  report.widenedColumns = alargaColunasFloat(dm);
  if (!report.widenedColumns.isEmpty()) concluiAlargamento(dm);

  auto openOrCreate = [&](const char* name) {
    const StartupTable* t = findStartup(QString::fromLatin1(name));
    const QString n = QString::fromLatin1(name);
    if (cat.hasTable(t->db, n)) return false;
    if (!t->create) return false;  // shipped with the databases; nothing to create
    try {
      runDdl(dm.connection(t->db), QString::fromLatin1(t->create));
    } catch (const db::Error& e) {
      if (n == QLatin1String("NOMPASCEL")) return false;  // silent on failure
      throw;
    }
    cat.added(t->db, n);
    report.createdTables << dbKindName(t->db) + QLatin1Char('.') + n;
    return true;
  };
  auto requireTable = [&](DbKind k, const char* name) {
    if (!cat.hasTable(k, QString::fromLatin1(name)))
      throw db::Error(QStringLiteral("Tabela %1 não encontrada no banco %2")
                          .arg(QString::fromLatin1(name), dm.connection(k).database()));
  };
  auto probeColumn = [&](DbKind k, const char* table, const char* column, const char* stmt) {
    if (cat.hasColumn(k, QString::fromLatin1(table), QString::fromLatin1(column))) return;
    runDdl(dm.connection(k), QString::fromLatin1(stmt));
    report.addedColumns << QString::fromLatin1(table) + QLatin1Char('.') + QString::fromLatin1(column);
  };

  // 1. POLVEN, with CODCLA added to older tables
  if (!openOrCreate("POLVEN"))
    probeColumn(DbKind::Trans, "POLVEN", "CODCLA", "Alter table PolVen Add CODCLA Integer");
  // 2. GRUCLI is opened without a fallback
  requireTable(DbKind::Main, "GRUCLI");
  probeColumn(DbKind::Main, "GRUCLI", "VALMINPED", "Alter table GruCli Add VALMINPED DOUBLE PRECISION");
  // 3.
  for (const char* n : {"POLVENCONPAG", "CEPPELM", "NOMPASCEL", "POLVENCLA", "IMPBAIEXC", "NFBAICAB",
                        "NFBAICOR", "IMPCON", "TELMAR", "FORCPR", "PAGFIN", "LANFIN", "ITEMLANFIN",
                        "CHEITEMLANFIN", "GRAUPLACON", "IMPREPVEN", "COTREA", "COTREAVEN"})
    openOrCreate(n);
  // 4.
  if (!openOrCreate("PEDCOM"))
    probeColumn(DbKind::Main, "PEDCOM", "SOCAPA", "Alter table PedCom Add SoCapa Integer");
  // 5.
  for (const char* n : {"SITGAR", "EMAENV", "ANEXO", "ASSINATURA", "PERMULNFORC", "PERMUL",
                        "DADOSAMAZON", "DEBCRE", "HISCLI", "PLACONFIN", "PERMULNF", "SITPED",
                        "SEGMENTO", "COTACLASSE", "CONPEDPRO", "CONREF", "SEGCLI"}) {
    if (qstrcmp(n, "HISCLI") == 0) {
      report.historyBuilt = historicoDoInicio(dm, cat, hooks, report.createdTables);
      continue;
    }
    openOrCreate(n);
  }
  // 6. TAMPRO is opened without a fallback
  requireTable(DbKind::Trans, "TAMPRO");
  probeColumn(DbKind::Trans, "TAMPRO", "QTDVEN", "Alter table TAMPRO Add QTDVEN DOUBLE PRECISION");
  // 7.
  openOrCreate("NFPED");
  probeColumn(DbKind::Trans, "NFPED", "QTDFAT", "Alter table NFPED Add QTDFAT DOUBLE PRECISION");
  probeColumn(DbKind::Trans, "NFPED", "CODTRA", "Alter table NFPED Add CODTRA INTEGER");
  // 8.
  requireTable(DbKind::Main, "USUSEN");
  probeColumn(DbKind::Main, "USUSEN", "NAOMUDVEN", "Alter table UsuSen Add NAOMUDVEN INTEGER");
  // 9.
  for (const char* n : {"COMVEN", "DEBCLI", "VENREPCLI", "SUBTRIEMPCLI", "VENREPCOM"}) openOrCreate(n);
  // the rule's release flag, which billing reads, came after the first tables
  probeColumn(DbKind::Main, "VENREPCOM", "CONCOM", "Alter table VENREPCOM Add CONCOM INTEGER default 0 not null");
  garanteIndice(dm, kIndiceComVen.banco, kIndiceComVen.nome, kIndiceComVen.criacao);
  if (openOrCreate("CONCOP")) Records(dm.main()).insert("CONCOP", {{"CODIGO", 1}, {"DATACOPIA", QDate::currentDate()}});
  openOrCreate("CONTATOS");
  openOrCreate("ORDCARNUM");
  // 10. the order reports' periods, the receives' lookups
  garanteIndicesRelatorios(dm);
  for (const IndiceDoInicio& i : kIndicesBusca) garanteIndice(dm, i.banco, i.nome, i.criacao);
  for (const IndiceDoInicio& i : kIndicesDescontos) garanteIndice(dm, i.banco, i.nome, i.criacao);
  for (const IndiceDoInicio& i : kIndicesItens) garanteIndice(dm, i.banco, i.nome, i.criacao);
  // what each billing posting changed, for its reversal: made by billing
  // itself at its first posting on installations of before it, which a
  // deletion meets before any posting
  if (!cat.hasTable(DbKind::Main, QStringLiteral("BAIXACAP"))) {
    runDdl(dm.main(), findTable(QStringLiteral("BAIXACAP"))->sql);
    cat.added(DbKind::Main, QStringLiteral("BAIXACAP"));
    report.createdTables << dbKindName(DbKind::Main) + QStringLiteral(".BAIXACAP");
  }
  // the documents' and customers' origin, which the updates of a
  // salesperson's installation tell its own documents and customers by
  for (const DbKind k : kKinds) report.addedColumns << origem::garanteColunas(dm.connection(k), k);
  // registry codes given once, every registry's table there
  codigos::garante(dm);
  return report;
}

void garanteIndice(DataModule& dm, DbKind banco, const char* nome, const char* criacao) {
  db::Connection& c = dm.connection(banco);
  const QString sql = QStringLiteral("select 1 from RDB$INDICES where RDB$INDEX_NAME = :N");
  const QString indice = QString::fromLatin1(nome);
  bool existe;
  if (c.canReadAlone(sql)) {
    // through the connection's kept read: a start checks a dozen of them
    existe = !c.read(sql, {{QStringLiteral("N"), indice}}).isEmpty();
  } else {
    db::Query q(c, sql);
    q.bind(QStringLiteral("N"), indice).exec();
    existe = q.next();
  }
  if (existe) return;
  try {
    db::Transaction t(c);
    db::execute(c, QString::fromLatin1(criacao));
    t.commit();
  } catch (const db::Error&) {
    // another workstation made it meanwhile, or holds the table: what reads
    // by it runs without it, only slower, and the next call makes it
  }
}

void garanteIndicesRelatorios(DataModule& dm) {
  for (const IndiceDoInicio& i : kIndicesRelatorios) garanteIndice(dm, i.banco, i.nome, i.criacao);
}

QVector<IndiceDoInicio> indicesDoInicio() {
  QVector<IndiceDoInicio> out{kIndiceComVen};
  for (const IndiceDoInicio& i : kIndicesRelatorios) out << i;
  for (const IndiceDoInicio& i : kIndicesBusca) out << i;
  for (const IndiceDoInicio& i : kIndicesDescontos) out << i;
  for (const IndiceDoInicio& i : kIndicesItens) out << i;
  return out;
}

void montaHistoricoClientes(db::Connection& c, const std::function<void(int feitos, int total)>& progresso,
                            int porBloco, const QString& marcaPendente) {
  // Set-based: an installation holding a year's orders has millions of
  // items, and a statement per item kept the first start busy for minutes.
  // Blocks of orders only so the start can tell how far it got; one
  // transaction, so a start stopped midway leaves no half history.
  QVector<int> pedidos;
  {
    db::Query q(c, QStringLiteral("select PEDIDO from CAPPED order by PEDIDO"));
    q.exec();
    while (q.next()) pedidos << q.qt().value(0).toInt();
  }
  const int total = int(pedidos.size());
  // none done yet: the count and its bar start at nothing
  if (progresso && total > 0) progresso(0, total);
  db::Transaction tx(c);
  // what an earlier build left is built again, never numbered twice
  db::execute(c, QStringLiteral("delete from HISCLI"));
  // Each block holds the items of the orders after the previous block's
  // last order up to its own last; the first and the last block are open
  // at their ends, so every item is read, an orphan's too.
  qint64 base = 0;
  porBloco = std::max(1, porBloco);
  for (int ini = 0; ini == 0 || ini < total; ini += porBloco) {
    const bool primeiro = ini == 0;
    const int fim = std::min(ini + porBloco, total);
    const bool ultimo = fim >= total;
    QStringList faixa;
    if (!primeiro) faixa << QStringLiteral("i.PEDIDO > :A");
    if (!ultimo) faixa << QStringLiteral("i.PEDIDO <= :B");
    const QString onde = faixa.isEmpty() ? QString() : QStringLiteral(" where ") + faixa.join(QStringLiteral(" and "));
    auto limites = [&](db::Query& q) {
      if (!primeiro) q.bind(QStringLiteral("A"), pedidos.at(ini - 1));
      if (!ultimo) q.bind(QStringLiteral("B"), pedidos.at(fim - 1));
    };
    db::Query conta(c);
    conta.prepare(QStringLiteral("select count(*) from IMPPED i") + onde);
    limites(conta);
    conta.exec();
    const qint64 itens = conta.next() ? conta.qt().value(0).toLongLong() : 0;
    if (itens > 0) {
      db::Query insere(c);
      insere.prepare(QStringLiteral(
                         "insert into HISCLI (ID, CODCLI, CODPRO, PEDIDO, ITEM, DATAPEDIDO, VALORDIGITADO, QUANTIDADE) "
                         "select x.N + :BASE, x.CODIGOCLIENTE, x.PRODUTO, x.PEDIDO, x.ITEM, x.DATAPEDIDO, "
                         "x.VALORDIGITADO, x.QTDTOTAL from (select row_number() over () as N, i.PRODUTO, i.PEDIDO, "
                         "i.ITEM, i.VALORDIGITADO, i.QTDTOTAL, c.CODIGOCLIENTE, c.DATAPEDIDO, c.PEDIDO as CAPA "
                         "from IMPPED i left join CAPPED c on c.PEDIDO = i.PEDIDO") +
                     onde + QStringLiteral(") x where x.CAPA is not null"));
      limites(insere);
      insere.bind(QStringLiteral("BASE"), base).exec();
    }
    base += itens;
    if (progresso) progresso(fim, total);
  }
  // the engine runs the definition at commit, with the rows
  if (!marcaPendente.isEmpty()) db::execute(c, QStringLiteral("drop sequence ") + marcaPendente);
  tx.commit();
}

}  // namespace data

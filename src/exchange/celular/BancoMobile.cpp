/*
 * Rebuilds the tables of a SQLite package from the main and trans databases, in three separate
 * builds (common data, postal codes, a salesperson's customers and orders), and sends a file by
 * FTP. Each build opens the file through Pacote, which holds one transaction, then recreates its
 * own tables, copies rows through prepared Insere statements and ends with conclui. The tables
 * have to be recreated before an Insere for them is made, since preparing an insert needs its
 * table. A build leaves the tables of the other two as they were. Product prices and colours are
 * matched to products by cursors read in the same key order, and order details by groups held in
 * memory.
 */
#include "exchange/celular/BancoMobile.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <compare>
#include <memory>

#include "data/Records.h"
#include "exchange/celular/Tabelas.h"
#include "platform/core/Money.h"
#include "platform/paths/Paths.h"

namespace exchange::celular::pacote {

using data::Where;

namespace {

// ------------------------------------------------------------ the package

// The common tables in the order they are rebuilt.
const char* const kComuns[][2] = {
    {"RepTam",
     "create table RepTam(CodigoRep integer not null, SEQ INTEGER NOT NULL, T1 VARCHAR(4), T2 VARCHAR(4), "
     "T3 VARCHAR(4), T4 VARCHAR(4), T5 VARCHAR(4), T6 VARCHAR(4), T7 VARCHAR(4), T8 VARCHAR(4), T9 VARCHAR(4), "
     "T10 VARCHAR(4), T11 VARCHAR(4), T12 VARCHAR(4), T13 VARCHAR(4), T14 VARCHAR(4), T15 VARCHAR(4), "
     "PRIMARY KEY (CodigoRep, SEQ))"},
    {"TamPro",
     "create table TamPro (ID integer not null primary key, CODIGOFORNECEDOR INTEGER, CODIGOCLASSE INTEGER, "
     "SEQUENCIA INTEGER, SEQUENCIATAM INTEGER, TAMANHO VARCHAR(4), QTDVEN Float)"},
    {"PolVen",
     "create table PolVen (ID integer not null primary key, CODREP INTEGER, CODPRO VARCHAR(20), VALINI FLOAT, "
     "VALFIN FLOAT, PER FLOAT, CodCla Integer)"},
    {"Transp", "create table Transp (ID integer not null, Nome VarChar(90))"},
    {"NomPasCel", "create table NomPasCel (ID integer not null, NomPasCel VarChar(100))"},
    {"ConPag", "create table ConPag (ID integer not null, CODEMP INTEGER, DESCRICAO VarChar(90))"},
    {"CorPro",
     "create table CorPro (ID INTEGER  not null primary key, CodigoFornecedor integer not null, CodigoClasse "
     "INTEGER, Sequencia INTEGER, SequenciaCor INTEGER, Sel VARCHAR(1), Descricao VARCHAR(30))"},
    {"COLECAO", "create table COLECAO (CODIGO INTEGER not null primary key, CODEMP INTEGER, DESCRICAO TEXT(60))"},
    {"EMPRESAS", "create table EMPRESAS (CODIGO INTEGER not null primary key, NOME TEXT(90))"},
    {"CLASSE", "create table CLASSE (CODIGO INTEGER not null primary key, CODEMP INTEGER, DESCRICAO TEXT(60))"},
    {"Produtos",
     "create table Produtos (SEQ integer not null primary key, CODEMP INTEGER, CODCLA INTEGER, SEQPRO INTEGER, "
     "CODIGO TEXT(20), CODIGOBARRA TEXT(25), COLECAO TEXT(40), DESCRICAO TEXT(250), ST FLOAT, IPI FLOAT, "
     "ESTOQUE FLOAT, UNIDADE TEXT(6), PRECOMINIMO FLOAT, SEQTAM INTEGER, PRECO FLOAT)"},
    {"PREPRO",
     "create table PREPRO (SEQUENCIAL integer not null primary key, CODEMP Integer, CLASSE Integer, SEQ Integer, "
     "REFERENCIA TEXT (40), PRECO FLOAT)"},
};

// Kept out of kComuns because montaCeps rebuilds this table alone. CEP is not a primary key, so
// several rows may carry the same code.
const char* const kCep =
    "create table Cep (CEP VARCHAR(9) not null, Logradouro VarChar(120), Bairro VarChar(90), Cidade VarChar(90), "
    "Uf VarChar(2))";

// The salesperson's tables in the order they are rebuilt.
const char* const kDoVendedor[][2] = {
    {"VENSEN",
     "create table VENSEN (CODIGO integer not null primary key, NOME varchar(60), USUARIO  varchar(1), SENHA "
     "varchar(20))"},
    {"PERMULFIN", tabelas::kPerMulFin},
    {"PERMUL", tabelas::kPerMul},
    {"CORPED", tabelas::kCorPed},
    {"CapPed", tabelas::kCapPed},
    {"Cidades", "create table Cidades (ID INTEGER not null primary key, NOME TEXT(90))"},
    {"Clientes", tabelas::kClientesPacote},
};

// Both strings go into the SQL as they are, so they must come from the constant tables above. Old
// rows go with the dropped table, which is why the copies can number their rows from 1 again.
void recria(db::Connection& lite, const char* tabela, const char* criacao) {
  db::execute(lite, QStringLiteral("drop table if exists ") + QString::fromLatin1(tabela));
  db::execute(lite, QString::fromLatin1(criacao));
}

// The package open with one transaction for the build; the file made
// when missing.
struct Pacote {
  // The order matters: criaBancoMobile makes the folder and the file before open needs them, and
  // the transaction starts last.
  explicit Pacote(const QString& arquivo) : lite(QStringLiteral("FDConnectionDP"), db::Connection::Driver::Sqlite) {
    criaBancoMobile(arquivo);
    lite.open(arquivo);
    db::execute(lite, QStringLiteral("PRAGMA foreign_keys = OFF"));
    transacao = std::make_unique<db::Transaction>(lite);
  }
  // Has to be called at the end of a build, as nothing else here commits. The transaction object
  // is dropped before the close because it works on that connection.
  void conclui() {
    transacao->commit();
    transacao.reset();
    lite.close();
  }
  // Declared before transacao so that, when an exception leaves a build early, the transaction is
  // destroyed first, while its connection still exists.
  db::Connection lite;
  std::unique_ptr<db::Transaction> transacao;
};

// One table's insert, prepared once and run for every row: values in the
// order of the columns given, bound by position (hundreds of thousands of
// rows in the common build).
class Insere {
 public:
  // Builds one placeholder per column: Transp with ID and Nome gives "insert into Transp (ID,
  // Nome) values (?, ?)". SQLite checks the table and its columns here, so a wrong name throws now
  // and not at the first row.
  Insere(db::Connection& lite, const QString& tabela, const QStringList& colunas) : m_q(lite.qt()) {
    const QString sql = QStringLiteral("insert into ") + tabela + QStringLiteral(" (") + colunas.join(QStringLiteral(", ")) +
                        QStringLiteral(") values (") + QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QLatin1Char(')');
    if (!m_q.prepare(sql)) throw db::Error(m_q.lastError().text() + QLatin1Char('\n') + sql);
  }
  // Throws db::Error when the package refuses the row.
  void operator()(const QVariantList& valores) {
    // Values are matched to columns by position alone, so a call must pass as many values as the
    // constructor had columns, in the same order. A column added to one list needs its value at
    // the same place in the other.
    for (int i = 0; i < valores.size(); ++i) m_q.bindValue(i, valores[i]);
    if (!m_q.exec()) throw db::Error(m_q.lastError().text());
  }

 private:
  QSqlQuery m_q;
};

// Gives T1 to T15 for the prefix "T". The same list names the target columns and reads the source
// row, which keeps each size in its own column.
QStringList colunasT(const char* antes) {
  QStringList c;
  for (int t = 1; t <= 15; ++t) c << QString::fromLatin1(antes) + QString::number(t);
  return c;
}

// A missing or invalid date becomes null instead of an empty text; a valid one is written like
// 2024-03-05.
QVariant dataIso(const data::Row& r, data::Name coluna) {
  const QDate d = r.toDate(coluna);
  return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// A source row's column as it stands (null stays null).
QVariant bruto(const data::Row& r, data::Name coluna) { return r.raw(coluna).value_or(QVariant()); }

// A cursor over one of the catalogue's product tables in the order of its
// product key, walked beside the products so that every product's prices
// and colours come from one statement.
struct Chave {
  // The defaulted comparison goes member by member in this order, so {1, 9, 9} comes before {2, 0,
  // 1}. It has to agree with the order by of the cursors and of the product loop, so the members
  // can't be reordered on their own.
  int rep = 0, classe = 0, seq = 0;
  auto operator<=>(const Chave&) const = default;
};
// The cursor only moves forward, so doProduto must be called with products in ascending key order.
// Once the rows of a key have been handed out they are gone: a second product with the same key
// gets none.
class PorProduto {
 public:
  // Stops on the first row already, so m_tem says whether there is a row waiting. The first three
  // of colunas must be the key, in the order of Chave, and ordem must start with the same three.
  PorProduto(db::Connection& trans, const char* tabela, QStringList ordem, QStringList colunas)
      : m_q(data::Records(trans).open(tabela, {}, ordem, colunas)) {
    m_q->exec();
    m_tem = m_q->next();
  }
  // The values of every row of the product, in the columns' order (the key
  // first); the rows of products before it skipped.
  template <typename F>
  void doProduto(const Chave& produto, F&& f) {
    while (m_tem && chave() < produto) m_tem = m_q->next();
    // With rows (1,2,4), (1,2,5), (1,2,5), (1,2,7) and product (1,2,5), the loop above passes over
    // the first, this one hands out the next two, and the cursor waits on (1,2,7) for a later
    // product. A product without rows leaves the cursor where it is.
    while (m_tem && chave() == produto) {
      f(*m_q);
      m_tem = m_q->next();
    }
  }

 private:
  Chave chave() const { return {m_q->valueAt(0).toInt(), m_q->valueAt(1).toInt(), m_q->valueAt(2).toInt()}; }
  db::Rows m_q;
  bool m_tem = false;
};

// Every row of a table into the package, stopping quietly at the first
// that fails (the rows before it kept).
template <typename F>
void copiaAteFalhar(db::Connection& origem, const char* tabela, const QStringList& ordem, F&& linha) {
  // The try surrounds the whole loop, so a failed read of the source and a refused insert both end
  // this table's copy, and the build goes on with the next table.
  try {
    const db::Rows q = data::Records(origem).open(tabela, {}, ordem);
    q->exec();
    while (q->next()) linha(data::Row::of(*q));
  } catch (const db::Error&) {
  }
}

// Only refused prices are collected in recusados. A refusal in the three tables copied through
// copiaAteFalhar ends that table, and one in the remaining tables leaves as db::Error, so the
// build never reaches its commit.
void copiaComuns(data::DataModule& dm, db::Connection& lite, bool nomeFantasia, QStringList& recusados,
                 const Progresso& progresso) {
  db::Connection& trans = dm.trans();
  data::Records rt(trans);
  {
    // These names come from the main database; the other sources of the common build are read from
    // trans.
    Insere nomPasCel(lite, QStringLiteral("NomPasCel"), {QStringLiteral("ID"), QStringLiteral("NomPasCel")});
    for (const data::Row& r : data::Records(dm.main()).list("NOMPASCEL"))
      nomPasCel({bruto(r, "ID"), bruto(r, "NOMPASCEL")});
    Insere transp(lite, QStringLiteral("Transp"), {QStringLiteral("ID"), QStringLiteral("Nome")});
    for (const data::Row& r : rt.list("TRANSP")) transp({bruto(r, "CODIGO"), bruto(r, "DESCRICAO")});
  }

  if (progresso) progresso(QStringLiteral("PRODUTO:"), QString());
  Insere classe(lite, QStringLiteral("CLASSE"), {QStringLiteral("CODIGO"), QStringLiteral("CODEMP"), QStringLiteral("DESCRICAO")});
  Insere empresa(lite, QStringLiteral("EMPRESAS"), {QStringLiteral("CODIGO"), QStringLiteral("NOME")});
  Insere produto(lite, QStringLiteral("Produtos"),
                 {QStringLiteral("SEQ"), QStringLiteral("CODEMP"), QStringLiteral("CODCLA"), QStringLiteral("SEQPRO"),
                  QStringLiteral("CODIGO"), QStringLiteral("CODIGOBARRA"), QStringLiteral("COLECAO"),
                  QStringLiteral("DESCRICAO"), QStringLiteral("ST"), QStringLiteral("IPI"), QStringLiteral("ESTOQUE"),
                  QStringLiteral("UNIDADE"), QStringLiteral("PRECOMINIMO"), QStringLiteral("SEQTAM"),
                  QStringLiteral("PRECO")});
  Insere preco(lite, QStringLiteral("PREPRO"),
               {QStringLiteral("SEQUENCIAL"), QStringLiteral("CODEMP"), QStringLiteral("CLASSE"), QStringLiteral("SEQ"),
                QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")});
  Insere cor(lite, QStringLiteral("CorPro"),
             {QStringLiteral("ID"), QStringLiteral("CodigoFornecedor"), QStringLiteral("CodigoClasse"),
              QStringLiteral("Sequencia"), QStringLiteral("SequenciaCor"), QStringLiteral("Sel"),
              QStringLiteral("Descricao")});
  // The price and colour tables name the product key differently, but both lists run company,
  // class, sequence as Chave does. The columns added after them are therefore at positions 3 and 4
  // in the callbacks below.
  const QStringList chavePreco{QStringLiteral("LINHA"), QStringLiteral("CLASSE"), QStringLiteral("SEQ")};
  const QStringList chaveCor{QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("CODIGOCLASSE"), QStringLiteral("SEQUENCIA")};
  PorProduto precos(trans, "PREPRO", chavePreco + QStringList{QStringLiteral("REFERENCIA")},
                    chavePreco + QStringList{QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")});
  PorProduto cores(trans, "CORPRO", chaveCor + QStringList{QStringLiteral("SEQUENCIACOR")},
                   chaveCor + QStringList{QStringLiteral("SEQUENCIACOR"), QStringLiteral("DESCRICAO")});
  // These numbers are the primary keys of Produtos, PREPRO and CorPro, so they run on through all
  // companies and must not restart inside the loop.
  int nProduto = 0, nPreco = 0, nCor = 0;
  // The order by CODIGO is needed by the two cursors: company here, then class and sequence in the
  // product query, make up the ascending key they expect. Companies with ESTADO 1 are left out,
  // and their price and colour rows are passed over when a product of a later company comes.
  for (const data::Row& rep : rt.list("REPRES", Where().add("ESTADO", Where::Op::NeOrNull, 1), {QStringLiteral("CODIGO")})) {
    const int codigo = rep.toInt("CODIGO");
    for (const data::Row& c : rt.list("CLASSE", Where::eq("REPRESENTADA", codigo), {QStringLiteral("CODIGO")}))
      classe({c.toInt("CODIGO"), codigo, c.toText("DESCRICAO")});
    // Read row by row instead of as a list, so the products of a company are not all held in
    // memory.
    const db::Rows produtos = rt.open("PRODUTO", Where::eq("COD_LINHA", codigo),
                                      {QStringLiteral("COD_CLASSE"), QStringLiteral("SEQ_USUARIO")});
    produtos->exec();
    while (produtos->next()) {
      const data::Row p = data::Row::of(*produtos);
      const Chave chave{codigo, p.toInt("COD_CLASSE"), p.toInt("SEQ_USUARIO")};
      // The same price fills two columns: PRECOMINIMO after going through Money, PRECO as it was
      // read. ESTOQUE is written as zero for every product.
      const double valor = p.toDouble("PRECO_VENDA");
      // a product lacking a value is written with it empty or zero
      produto({++nProduto, chave.rep, chave.classe, chave.seq, p.toText("COD_DA_FABRICA"), p.toText("COD_BARRA"),
               p.toText("LINHA"), p.toText("DESCRICAO"), p.toDouble("SUBTRI"), p.toDouble("PERCIPI"), 0.0,
               p.toText("UNIDADE"), core::Money::fromDouble(valor).toDouble(), bruto(p, "SEQTAM"), valor});
      if (progresso) progresso(QStringLiteral("PRODUTO:"), p.toText("COD_DA_FABRICA"));
      precos.doProduto(chave, [&](const db::Query& r) {
        // Counted before the insert, so a refused price uses up its number: if the second of three
        // is refused, the package holds 1 and 3.
        ++nPreco;
        // The try is around the single row, so one refused price doesn't stop the others. In
        // SQLite a row refused by a constraint undoes only its own insert, and the transaction
        // stays open with the earlier rows.
        try {
          preco({nPreco, chave.rep, chave.classe, chave.seq, r.valueAt(3).toString(), r.valueAt(4)});
        } catch (const db::Error&) {
          recusados << QStringLiteral("ERRO EMP.: %1 SEQ.: %2").arg(chave.rep).arg(chave.seq);
        }
      });
      cores.doProduto(chave, [&](const db::Query& r) {
        cor({++nCor, chave.rep, chave.classe, chave.seq, r.valueAt(3), QStringLiteral(" "), r.valueAt(4).toString()});
      });
    }
    // Written after the company's products but outside their loop, so a company without products
    // still gets its row.
    empresa({codigo, rep.toText(nomeFantasia ? "NOMEFANTASIA" : "NOME")});
  }

  Insere colecao(lite, QStringLiteral("COLECAO"), {QStringLiteral("CODIGO"), QStringLiteral("CODEMP"), QStringLiteral("DESCRICAO")});
  for (const data::Row& r : rt.list("LINHA", Where().add("ATIVADO", Where::Op::NeOrNull, 1)))
    colecao({r.toInt("CODIGO"), bruto(r, "REPRESENTADA"), bruto(r, "DESCRICAO")});
  Insere conPag(lite, QStringLiteral("ConPag"), {QStringLiteral("ID"), QStringLiteral("CODEMP"), QStringLiteral("DESCRICAO")});
  int nConPag = 0;
  // The package numbers the payment terms itself, so the ID is the position in this reading and
  // not a code of the source.
  for (const data::Row& r : rt.list("CONPGT")) conPag({++nConPag, bruto(r, "REP"), bruto(r, "DESCRICAO")});

  Insere repTam(lite, QStringLiteral("RepTam"), QStringList{QStringLiteral("CodigoRep"), QStringLiteral("SEQ")} + colunasT("T"));
  copiaAteFalhar(trans, "REPTAM", {}, [&](const data::Row& r) {
    QVariantList v{bruto(r, "CODIGOREP"), bruto(r, "SEQ")};
    for (const QString& t : colunasT("T")) v << bruto(r, t);
    repTam(v);
  });
  Insere tamPro(lite, QStringLiteral("TamPro"),
                {QStringLiteral("ID"), QStringLiteral("CODIGOFORNECEDOR"), QStringLiteral("CODIGOCLASSE"),
                 QStringLiteral("SEQUENCIA"), QStringLiteral("SEQUENCIATAM"), QStringLiteral("TAMANHO"),
                 QStringLiteral("QTDVEN")});
  int nTam = 0;
  copiaAteFalhar(trans, "TAMPRO", {}, [&](const data::Row& r) {
    // The counter moves only after the insert has succeeded, so nTam is the number of rows written
    // so far.
    tamPro({nTam + 1, bruto(r, "CODIGOFORNECEDOR"), bruto(r, "CODIGOCLASSE"), bruto(r, "SEQUENCIA"),
            bruto(r, "SEQUENCIATAM"), bruto(r, "TAMANHO"), bruto(r, "QTDVEN")});
    ++nTam;
  });
  Insere polVen(lite, QStringLiteral("PolVen"),
                {QStringLiteral("ID"), QStringLiteral("CODREP"), QStringLiteral("CODPRO"), QStringLiteral("VALINI"),
                 QStringLiteral("VALFIN"), QStringLiteral("PER"), QStringLiteral("CodCla")});
  copiaAteFalhar(trans, "POLVEN", {}, [&](const data::Row& r) {
    polVen({bruto(r, "ID"), bruto(r, "CODREP"), bruto(r, "CODPRO"), bruto(r, "VALINI"), bruto(r, "VALFIN"),
            bruto(r, "PER"), bruto(r, "CODCLA")});
  });
}

// ------------------------------------------------------------ salesperson

bool semValor(const data::Row& r, const char* coluna) { return r.toText(coluna).trimmed().isEmpty(); }

// The street the package gives a customer: the postal-code table's
// (street type and name) when it knows the code, else the customer's own.
// nullopt when the lookup itself fails.
std::optional<QString> endereco(data::Records& trans, const data::Row& cliente) {
  // The lookup uses the code without hyphens, at most two of them removed: "12345-678" is searched
  // as "12345678". The customer's row keeps its own spelling.
  QString cep = cliente.toText("CEP");
  for (int i = 0; i < 2; ++i)
    if (const auto p = cep.indexOf(QLatin1Char('-')); p >= 0) cep.remove(p, 1);
  std::optional<data::Row> achado;
  try {
    achado = trans.read("CEPPELM", Where::eq("CEP", cep));
  } catch (const db::Error&) {
    // Different from finding no row, which falls back to the customer's street below: on nullopt
    // the caller leaves out the customer together with the orders.
    return std::nullopt;
  }
  // The table's street counts only when city, code, street type and street are all filled in.
  // "Rua" and "Azul" then give "Rua Azul"; a row with a blank among them is treated as if the code
  // were unknown.
  if (achado && !semValor(*achado, "CIDADE") && !semValor(*achado, "CEP") && !semValor(*achado, "TIPOLOGRADOURO") &&
      !semValor(*achado, "LOGRADOURO"))
    return achado->toText("TIPOLOGRADOURO") + QLatin1Char(' ') + achado->toText("LOGRADOURO");
  return cliente.toText("RUA");
}

// Rows of the period's orders by a key of their own (order, or order and item).
using Grupos = QHash<qint64, QVector<data::Row>>;
// The order goes into the upper 32 bits and the item into the lower: order 2, item 3 gives 2 *
// 4294967296 + 3 = 8589934595. The cast to quint32 keeps a negative item from spreading its sign
// over the order's bits.
qint64 chave(int pedido, int item = 0) { return (qint64(pedido) << 32) | quint32(item); }

// The rows of one of the order tables that belong to the period's
// non-cancelled orders, in one statement.
Grupos doPeriodo(db::Connection& main, const QString& tabela, const QString& ordem, const Vendedor& v, bool porItem) {
  // tabela and ordem are put into the SQL text, so they must be constants, and ordem needs the t.
  // prefix because PEDIDO exists in both joined tables. Both dates are included, and a null
  // BORDERO counts as 0 and stays. This filter has to match the CAPPED list in copiaVendedor, or
  // orders and details would no longer agree.
  db::Query q(main, QStringLiteral("select t.* from ") + tabela +
                        QStringLiteral(" t join CAPPED c on c.PEDIDO = t.PEDIDO where c.DATAPEDIDO between :INI and :FIM "
                                       "and coalesce(c.BORDERO, 0) <> 3 order by ") +
                        ordem);
  q.bind(QStringLiteral("INI"), v.inicio).bind(QStringLiteral("FIM"), v.fim).exec();
  Grupos g;
  while (q.next()) {
    const data::Row r = data::Row::of(q);
    // Without porItem all rows of an order share the key with item 0, so the reader must ask with
    // chave(pedido) alone. Appending keeps the order of the query within each group.
    g[chave(r.toInt("PEDIDO"), porItem ? r.toInt("ITEM") : 0)].push_back(r);
  }
  return g;
}

// The period's orders and their details are loaded first and grouped, then the customers are
// walked and pick up their own from the groups, which saves queries for each customer and order.
void copiaVendedor(data::DataModule& dm, db::Connection& lite, const Vendedor& v, const Progresso& progresso) {
  data::Records rt(dm.trans()), rm(dm.main());
  // Without a VENSEN row for the code the package's table stays empty. A missing VENDEDOR row only
  // leaves the name null.
  if (const auto senha = rt.read("VENSEN", Where::eq("CODVEN", v.codigo))) {
    const auto vendedor = rt.read("VENDEDOR", Where::eq("CODIGO", v.codigo));
    Insere(lite, QStringLiteral("VENSEN"), {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("SENHA")})(
        {v.codigo, vendedor ? bruto(*vendedor, "NOME") : QVariant(), bruto(*senha, "SENHA")});
  }

  const QVector<data::Row> clientes =
      rm.list("CLIENTE", v.todosClientes || v.codigo == 0 ? Where() : Where::eq("CODVEN", v.codigo), {QStringLiteral("CODIGO")});
  // Orders are chosen by period and customer, not by salesperson, so a customer's orders taken by
  // someone else go too, each with its own CODIGOVENDEDOR. Orders of customers outside the list
  // above are loaded but never looked up.
  QHash<int, QVector<data::Row>> pedidosDe;
  for (const data::Row& p : rm.list("CAPPED",
                                    Where().add("DATAPEDIDO", Where::Op::Ge, v.inicio)
                                        .add("DATAPEDIDO", Where::Op::Le, v.fim)
                                        .add("BORDERO", Where::Op::NeOrNull, 3),
                                    {QStringLiteral("PEDIDO")}))
    pedidosDe[p.toInt("CODIGOCLIENTE")].push_back(p);
  const Grupos itens = doPeriodo(dm.main(), QStringLiteral("IMPPED"), QStringLiteral("t.PEDIDO, t.ITEM, t.SEQ"), v, false);
  // The only group keyed by order and item, since these discounts belong to an item; those of
  // PERMULFIN belong to the order as a whole.
  const Grupos descontos = doPeriodo(dm.main(), QStringLiteral("PERMUL"), QStringLiteral("t.PEDIDO, t.ITEM, t.SEQ"), v, true);
  const Grupos finais = doPeriodo(dm.main(), QStringLiteral("PERMULFIN"), QStringLiteral("t.PEDIDO, t.SEQ"), v, false);

  Insere cidade(lite, QStringLiteral("Cidades"), {QStringLiteral("ID"), QStringLiteral("NOME")});
  Insere cliente(lite, QStringLiteral("Clientes"),
                 {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("NOMEFAN"), QStringLiteral("CONTATO"),
                  QStringLiteral("TELEFONE"), QStringLiteral("CELULAR"), QStringLiteral("EMAIL"), QStringLiteral("CNPJ"),
                  QStringLiteral("IE"), QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"), QStringLiteral("CIDADE"),
                  QStringLiteral("UF"), QStringLiteral("NUMERO"), QStringLiteral("COMPLEMENTO"), QStringLiteral("CEP"),
                  QStringLiteral("DATA"), QStringLiteral("CLIENTENOVO")});
  Insere capPed(lite, QStringLiteral("CapPed"),
                {QStringLiteral("PEDIDO"), QStringLiteral("CODEMP"), QStringLiteral("CODCLI"), QStringLiteral("CODVEN"),
                 QStringLiteral("DATPED"), QStringLiteral("CNPJCLI"), QStringLiteral("COLECAO"), QStringLiteral("OB1"),
                 QStringLiteral("OB2"), QStringLiteral("NOMCLI"), QStringLiteral("FORPAG"), QStringLiteral("TABELA"),
                 QStringLiteral("CONPAG"), QStringLiteral("DESVAL"), QStringLiteral("DESPER"), QStringLiteral("QTDTOT"),
                 QStringLiteral("VALTOT"), QStringLiteral("SEL"), QStringLiteral("DESMUL"), QStringLiteral("ENVIADO"),
                 QStringLiteral("CodTra")});
  Insere corPed(lite, QStringLiteral("CORPED"),
                QStringList{QStringLiteral("SEQ"), QStringLiteral("PEDIDO"), QStringLiteral("ITEM"), QStringLiteral("CODVEN"),
                            QStringLiteral("CODEMP"), QStringLiteral("CLASSE"), QStringLiteral("SEQUSUARIO"),
                            QStringLiteral("CODPRO"), QStringLiteral("DESPRO"), QStringLiteral("IPI"), QStringLiteral("ST"),
                            QStringLiteral("DESVAL"), QStringLiteral("DESPER"), QStringLiteral("QUANTIDADE"),
                            QStringLiteral("VALBRU"), QStringLiteral("VALUNI"), QStringLiteral("VALTOT"),
                            QStringLiteral("TIPO"), QStringLiteral("COR")} +
                    colunasT("T"));
  Insere perMul(lite, QStringLiteral("PERMUL"),
                {QStringLiteral("PEDIDO"), QStringLiteral("CODVEN"), QStringLiteral("ITEM"), QStringLiteral("PRODUTO"),
                 QStringLiteral("COR"), QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
  Insere perMulFin(lite, QStringLiteral("PERMULFIN"),
                   {QStringLiteral("PEDIDO"), QStringLiteral("CODVEN"), QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});

  // Maps each city name already written to its ID, so a city shared by many customers gets one
  // row.
  QHash<QString, int> cidades;
  int nItem = 0;
  for (const data::Row& c : clientes) {
    // This skip, like the two further down for an incomplete address and a failed lookup, also
    // leaves out the customer's orders, because they are written in the same pass.
    if (c.toInt("SITUACAO") == 1) continue;
    const int codigo = c.toInt("CODIGO");
    if (progresso) progresso(QStringLiteral("CLIENTE: ") + QString::number(codigo), QString());
    if (semValor(c, "CEP") || semValor(c, "RUA") || semValor(c, "BAIRRO") || semValor(c, "CIDADE") || semValor(c, "UF"))
      continue;
    const auto rua = endereco(rt, c);
    if (!rua) continue;
    const QString nomeCidade = c.toText("CIDADE").trimmed();
    if (!cidades.contains(nomeCidade)) {
      // The size is read before the insert, so the first city gets 1, and after the insert the
      // size itself is that ID, which the next line uses. Names are compared trimmed but with
      // case, so "Lages" and "LAGES" are two cities.
      cidades.insert(nomeCidade, int(cidades.size()) + 1);
      cidade({int(cidades.size()), nomeCidade});
    }
    try {
      // Some columns change name on the way: CELULAR is filled from FAX and CNPJ from CGC.
      // ENDERECO takes the street chosen by endereco, not RUA directly.
      cliente({codigo, bruto(c, "NOME"), bruto(c, "NOMEFAN"), bruto(c, "CONTATO"), bruto(c, "TELEFONE"),
               bruto(c, "FAX"), bruto(c, "EMAIL"), bruto(c, "CGC"), bruto(c, "IE"), *rua, c.toText("BAIRRO"),
               c.toText("CIDADE"), c.toText("UF"), bruto(c, "NUMERO"), bruto(c, "COMPLEMENTO"), c.toText("CEP"),
               dataIso(c, "DATACADASTRO"), QStringLiteral(" ")});
    } catch (const db::Error&) {
      // the customer's orders still go
    }
    for (const data::Row& p : pedidosDe.value(codigo)) {
      const int pedido = p.toInt("PEDIDO");
      const QVariant vendedor = bruto(p, "CODIGOVENDEDOR");
      if (progresso) progresso(QStringLiteral("CLIENTE: ") + QString::number(codigo), QStringLiteral("Ped.") + QString::number(pedido));
      // The header goes first, so when it is refused no item is tried. If the third item is
      // refused, the header and the first two items with their discounts stay in the package.
      try {
        capPed({pedido, bruto(p, "CODIGOFORNECEDOR"), bruto(p, "CODIGOCLIENTE"), vendedor, dataIso(p, "DATAPEDIDO"),
                bruto(c, "CGC"), bruto(p, "COLECAO"), p.toText("OBSERVACAO"), QStringLiteral(" "), bruto(c, "NOME"),
                bruto(p, "FORMAPAGAMENTO"), bruto(p, "TABELA"), bruto(p, "CONDICAOPAGAMENTO"), 0.0, 0.0,
                bruto(p, "QTDTOTAL"), bruto(p, "VALORPEDIDO"), QStringLiteral("0"), bruto(p, "DESMUL"),
                QStringLiteral(" "), bruto(p, "CODIGOTRANSPORTADORA")});
        for (const data::Row& it : itens.value(chave(pedido))) {
          // nItem is the primary key of CORPED and runs on over all orders. These 19 values
          // followed by the 15 sizes must keep the order of the columns given to corPed.
          QVariantList l{++nItem, pedido, bruto(it, "ITEM"), vendedor, bruto(p, "CODIGOFORNECEDOR"),
                         bruto(it, "CLASSE"), bruto(it, "SEQUSUARIO"), bruto(it, "PRODUTO"), bruto(it, "DESCRICAO"),
                         bruto(it, "IPIPER"), bruto(it, "SUBTRI"), 0.0, bruto(it, "PERCDES"), bruto(it, "QTDTOTAL"),
                         bruto(it, "VALORDIGITADO"), bruto(it, "PRECOUNITARIO"), bruto(it, "PRECOTOTAL"),
                         bruto(it, "TIPO"), bruto(it, "COR")};
          for (const QString& t : colunasT("T")) l << bruto(it, t);
          corPed(l);
          // An item without discounts has no group, and value then returns an empty list, so
          // nothing is written.
          for (const data::Row& d : descontos.value(chave(pedido, it.toInt("ITEM"))))
            perMul({pedido, vendedor, bruto(d, "ITEM"), bruto(d, "PRODUTO"), bruto(d, "COR"), bruto(d, "SEQ"),
                    bruto(d, "PERCENTUAL")});
        }
        for (const data::Row& d : finais.value(chave(pedido)))
          perMulFin({pedido, vendedor, bruto(d, "SEQ"), bruto(d, "PERCENTUAL")});
      } catch (const db::Error&) {
        // the rest of this order is left out; the next one goes on
      }
    }
  }
}

}  // namespace

QString arquivo() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\DadosSQLite\\BancoMobilePelm.db")); }

// An existing file is left untouched. SQLite makes a missing file but not its folder, hence the
// mkpath. The connection has a name of its own because Pacote has already set up FDConnectionDP
// when it calls this.
void criaBancoMobile(const QString& arquivo) {
  if (QFileInfo::exists(arquivo)) return;
  QDir().mkpath(QFileInfo(arquivo).absolutePath());
  db::Connection lite(QStringLiteral("CriaBancoMobile"), db::Connection::Driver::Sqlite);
  lite.open(arquivo);
  // Writing a table is what gives the new file its content. montaDadosVendedor later drops this
  // Clientes and creates the full one.
  db::execute(lite, QStringLiteral("CREATE TABLE IF NOT EXISTS Clientes (ID INTEGER PRIMARY KEY AUTOINCREMENT, Nome TEXT)"));
}

// Returns one text for each refused price, empty when there were none; the package is committed in
// either case.
QStringList montaDadosComuns(data::DataModule& dm, bool nomeFantasia, const QString& arquivo, const Progresso& progresso) {
  Pacote p(arquivo);
  for (const auto& t : kComuns) recria(p.lite, t[0], t[1]);
  QStringList recusados;
  copiaComuns(dm, p.lite, nomeFantasia, recusados, progresso);
  p.conclui();
  return recusados;
}

void montaCeps(data::DataModule& dm, const QString& arquivo, const Progresso& progresso) {
  Pacote p(arquivo);
  recria(p.lite, "Cep", kCep);
  Insere cep(p.lite, QStringLiteral("Cep"),
             {QStringLiteral("CEP"), QStringLiteral("Logradouro"), QStringLiteral("Bairro"), QStringLiteral("Cidade"),
              QStringLiteral("Uf")});
  const db::Rows q = data::Records(dm.trans()).open("CEPPELM", {}, {QStringLiteral("CEP")});
  q->exec();
  // One row is read, written and reported at a time, so the table is never held in memory as a
  // whole. A refused row throws out of the build before conclui.
  while (q->next()) {
    const data::Row r = data::Row::of(*q);
    cep({r.toText("CEP"), bruto(r, "LOGRADOURO"), bruto(r, "BAIRRO"), bruto(r, "CIDADE"), bruto(r, "UF")});
    if (progresso) progresso(QStringLiteral("CEP"), r.toText("CEP"));
  }
  p.conclui();
}

void montaDadosVendedor(data::DataModule& dm, const Vendedor& v, const QString& arquivo, const Progresso& progresso) {
  Pacote p(arquivo);
  for (const auto& t : kDoVendedor) recria(p.lite, t[0], t[1]);
  copiaVendedor(dm, p.lite, v, progresso);
  p.conclui();
}

QString pastaRemota(const QString& nomPasCel, int vendedor) {
  // Three is the least width, not the greatest: salesperson 7 gives "/VEN007" after the prefix,
  // 1234 gives "/VEN1234".
  return nomPasCel + QStringLiteral("/VEN") + QStringLiteral("%1").arg(vendedor, 3, 10, QLatin1Char('0'));
}

// The server is tried first so the caller can tell a missing connection (SemConexao) from a failed
// upload (Falhou), each with the text of its Falha. The remote name is kNomeArquivo, whatever the
// local file is called.
Envio enviaPacoteFtp(const ftp::Servidor& s, const QString& arquivo, const QString& nomPasCel, int vendedor) {
  try {
    ftp::testa(s);
  } catch (const Falha& f) {
    return {Envio::Resultado::SemConexao, f.text()};
  }
  try {
    ftp::envia(s, pastaRemota(nomPasCel, vendedor), arquivo, kNomeArquivo);
  } catch (const Falha& f) {
    return {Envio::Resultado::Falhou, f.text()};
  }
  return {};
}

void otimizaSQLite(const QString& staging) {
  // Opening a missing file would make SQLite create an empty one, so this has to come before the
  // open.
  if (!QFileInfo::exists(staging)) return;
  try {
    db::Connection lite(QStringLiteral("FDConnLite"), db::Connection::Driver::Sqlite);
    lite.open(staging);
    db::execute(lite, QStringLiteral("PRAGMA optimize;"));
  } catch (const db::Error&) {
  }
}

}  // namespace exchange::celular::pacote

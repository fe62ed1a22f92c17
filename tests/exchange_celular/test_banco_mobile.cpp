// The mobile application's data package: the common, postal-code and
// salesperson builds read back from the SQLite file, and its upload to an
// FTP server on 127.0.0.1.
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "data/Records.h"
#include "exchange/Fixture.h"
#include "exchange/ServidorFtp.h"
#include "exchange/celular/BancoMobile.h"
#include "exchange/celular/Celular.h"
#include "platform/db/Db.h"

namespace {

using namespace exchange::celular;

// The package's rows as text: "a|b|c", one per row, in the query's order.
QStringList linhas(const QString& arquivo, const QString& sql) {
  // Each call opens the package file through a connection of its own, so the rows come from what
  // is stored on disk and not from any state held by the build.
  db::Connection lite(QStringLiteral("leitura"), db::Connection::Driver::Sqlite);
  lite.open(arquivo);
  db::Query q(lite, sql);
  q.exec();
  QStringList r;
  while (q.next()) {
    QStringList campos;
    for (int i = 0; i < q.record().count(); ++i) {
      // A null becomes the word NULL, which keeps it apart from an empty text in the joined row.
      // The VENSEN row 3|CARLOS|NULL|Abc 1 depends on this.
      const QVariant v = q.qt().value(i);
      campos << (v.isNull() ? QStringLiteral("NULL") : v.toString());
    }
    r << campos.join(QLatin1Char('|'));
  }
  return r;
}

// Columns and declared types as the phone sees them: "NAME TYPE" joined by
// ", ", upper case (SQLite reports some type names in its own case).
QString declaracao(const QString& arquivo, const QString& tabela) {
  QStringList c;
  for (const QString& l : linhas(arquivo, QStringLiteral("select name, type from pragma_table_info('%1')").arg(tabela)))
    c << l.section(QLatin1Char('|'), 0, 0) + QLatin1Char(' ') + l.section(QLatin1Char('|'), 1);
  return c.join(QStringLiteral(", ")).toUpper();
}

// Gives each test a new installation with the basic records already in it. Tests that need
// products call catalogo themselves; the salesperson fixtures further down build on this SetUp.
// The expected rows in the tests are tied to the values inserted here, so a change to one needs a
// change to the other.
class BancoMobile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to come first, because dm() dereferences inst.
    inst = std::make_unique<testsupport::TestInstallation>();
    troca::cadastros(dm());
    arquivo = pacote::arquivo();
  }
  data::DataModule& dm() { return inst->dm(); }

  // Manufacturer 10 taken, 20 (estado 1) left out; products with and
  // without prices and colours.
  void catalogo() {
    data::Records t(dm().trans());
    // These are updates, so both manufacturers must already be there from SetUp. The trade name
    // SUL CALCADOS differs from the company name CALCADOS SUL, which lets a test tell which of the
    // two the build wrote.
    t.update("REPRES", data::Where::eq("CODIGO", 10), {{"NOMEFANTASIA", "SUL CALCADOS"}, {"ESTADO", 0}});
    t.update("REPRES", data::Where::eq("CODIGO", 20), {{"NOMEFANTASIA", "NORTE"}, {"ESTADO", 1}});
    t.insert("CLASSE", {{"CODIGO", 2}, {"REPRESENTADA", 10}, {"DESCRICAO", "SAPATOS"}});
    t.insert("CLASSE", {{"CODIGO", 3}, {"REPRESENTADA", 20}, {"DESCRICAO", "BOLSAS"}});
    // The product's barcode, tax rates and unit are the same throughout; only the key, the code
    // and the price vary.
    auto produto = [&](int rep, int classe, int seq, const char* codigo, double preco) {
      t.insert("PRODUTO", {{"COD_LINHA", rep}, {"COD_CLASSE", classe}, {"SEQ_USUARIO", seq}, {"COD_DA_FABRICA", codigo},
                           {"COD_BARRA", "789"}, {"LINHA", "VERAO"}, {"DESCRICAO", "SAPATO"}, {"PRECO_VENDA", preco},
                           {"SUBTRI", 3.5}, {"PERCIPI", 10.0}, {"UNIDADE", "PR"}, {"SEQTAM", 1}});
    };
    produto(10, 2, 2, "S200", 50.0);  // written after S100: the key's order
    // Five decimals make the two price columns differ: PRECOMINIMO is expected as 12.3457 and
    // PRECO as 12.34567.
    produto(10, 2, 1, "S100", 12.34567);
    produto(20, 3, 1, "B100", 80.0);
    // Naming std::tuple once fixes the type for the whole list. Product 1 has prices A and B and
    // product 2 only A, so the expected numbering 1, 2, 3 runs on from one product to the next.
    for (const auto& [seq, ref, preco] : {std::tuple{1, "A", 12.0}, {1, "B", 13.0}, {2, "A", 55.0}})
      t.insert("PREPRO", {{"LINHA", 10}, {"CLASSE", 2}, {"SEQ", seq}, {"REFERENCIA", ref}, {"PRECO", preco}});
    // This price, the colour AZUL and product B100 belong to manufacturer 20, so finding one of
    // them in the package would show that the filter failed.
    t.insert("PREPRO", {{"LINHA", 20}, {"CLASSE", 3}, {"SEQ", 1}, {"REFERENCIA", "A"}, {"PRECO", 81.0}});
    t.insert("CORPRO", {{"CODIGOFORNECEDOR", 10}, {"CODIGOCLASSE", 2}, {"SEQUENCIA", 1}, {"SEQUENCIACOR", 1}, {"DESCRICAO", "PRETO"}});
    t.insert("CORPRO", {{"CODIGOFORNECEDOR", 20}, {"CODIGOCLASSE", 3}, {"SEQUENCIA", 1}, {"SEQUENCIACOR", 1}, {"DESCRICAO", "AZUL"}});
    // Here ATIVADO 0 is the value that is kept and 1 the one that is left out. The kept row
    // belongs to manufacturer 20 on purpose: collections do not follow the manufacturer's state.
    t.insert("LINHA", {{"CODIGO", 1}, {"REPRESENTADA", 20}, {"DESCRICAO", "INVERNO"}, {"ATIVADO", 0}});
    t.insert("LINHA", {{"CODIGO", 2}, {"REPRESENTADA", 10}, {"DESCRICAO", "ANTIGA"}, {"ATIVADO", 1}});
    // Both manufacturers use CODIGO 1, so the package has to hold two rows for the same code. The
    // test counts 2.
    t.insert("CONPGT", {{"REP", 20}, {"CODIGO", 1}, {"DESCRICAO", "30 DIAS"}});
    t.insert("CONPGT", {{"REP", 10}, {"CODIGO", 1}, {"DESCRICAO", "A VISTA"}});
    // Only the first and last sizes are filled, which checks both ends of the fifteen columns.
    t.insert("REPTAM", {{"CODIGOREP", 20}, {"SEQ", 1}, {"T1", "P"}, {"T15", "GG"}});
    t.insert("TAMPRO", {{"CODIGOFORNECEDOR", 20}, {"CODIGOCLASSE", 3}, {"SEQUENCIA", 1}, {"SEQUENCIATAM", 1}, {"TAMANHO", "P"}, {"QTDVEN", 2.0}});
    t.insert("POLVEN", {{"ID", 7}, {"CODREP", 20}, {"CODPRO", "B100"}, {"VALINI", 0.0}, {"VALFIN", 999.0}, {"PER", 5.0}, {"CODCLA", 3}});
    // The folder name is given in lower case and is expected in the package as LOJA.
    gravaPasta(dm().main(), QStringLiteral("loja"));
  }

  std::unique_ptr<testsupport::TestInstallation> inst;
  testsupport::ScriptedDialogs dlg;
  QString arquivo;
};

// Checks the common build in three steps: the declared columns of every table it names, the rows
// left after filtering and numbering, and a second build over the same file.
TEST_F(BancoMobile, DadosComunsComTiposNumeracaoEFiltros) {
  catalogo();
  EXPECT_TRUE(pacote::montaDadosComuns(dm(), true).isEmpty());

  // The column text keeps mixed case for reading; both sides are put in upper case before they are
  // compared, while spacing and order must match exactly.
  struct Tabela {
    const char* nome;
    const char* colunas;
  };
  for (const Tabela& t : {
           Tabela{"RepTam", "CodigoRep integer, SEQ INTEGER, T1 VARCHAR(4), T2 VARCHAR(4), T3 VARCHAR(4), T4 VARCHAR(4), "
                            "T5 VARCHAR(4), T6 VARCHAR(4), T7 VARCHAR(4), T8 VARCHAR(4), T9 VARCHAR(4), T10 VARCHAR(4), "
                            "T11 VARCHAR(4), T12 VARCHAR(4), T13 VARCHAR(4), T14 VARCHAR(4), T15 VARCHAR(4)"},
           Tabela{"TamPro", "ID integer, CODIGOFORNECEDOR INTEGER, CODIGOCLASSE INTEGER, SEQUENCIA INTEGER, "
                            "SEQUENCIATAM INTEGER, TAMANHO VARCHAR(4), QTDVEN Float"},
           Tabela{"PolVen", "ID integer, CODREP INTEGER, CODPRO VARCHAR(20), VALINI FLOAT, VALFIN FLOAT, PER FLOAT, CodCla Integer"},
           Tabela{"Transp", "ID integer, Nome VarChar(90)"},
           Tabela{"NomPasCel", "ID integer, NomPasCel VarChar(100)"},
           Tabela{"ConPag", "ID integer, CODEMP INTEGER, DESCRICAO VarChar(90)"},
           Tabela{"CorPro", "ID INTEGER, CodigoFornecedor integer, CodigoClasse INTEGER, Sequencia INTEGER, "
                            "SequenciaCor INTEGER, Sel VARCHAR(1), Descricao VARCHAR(30)"},
           Tabela{"COLECAO", "CODIGO INTEGER, CODEMP INTEGER, DESCRICAO TEXT(60)"},
           Tabela{"EMPRESAS", "CODIGO INTEGER, NOME TEXT(90)"},
           Tabela{"CLASSE", "CODIGO INTEGER, CODEMP INTEGER, DESCRICAO TEXT(60)"},
           Tabela{"Produtos", "SEQ integer, CODEMP INTEGER, CODCLA INTEGER, SEQPRO INTEGER, CODIGO TEXT(20), "
                              "CODIGOBARRA TEXT(25), COLECAO TEXT(40), DESCRICAO TEXT(250), ST FLOAT, IPI FLOAT, "
                              "ESTOQUE FLOAT, UNIDADE TEXT(6), PRECOMINIMO FLOAT, SEQTAM INTEGER, PRECO FLOAT"},
           Tabela{"PREPRO", "SEQUENCIAL integer, CODEMP Integer, CLASSE Integer, SEQ Integer, REFERENCIA TEXT (40), PRECO FLOAT"},
       }) {
    // Names the table in a failure message, since all tables share the one expectation below.
    SCOPED_TRACE(t.nome);
    EXPECT_EQ(declaracao(arquivo, QString::fromLatin1(t.nome)).toStdString(), QByteArray(t.colunas).toUpper().toStdString());
  }

  // manufacturer 20 (estado 1) gives nothing of its catalogue
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from EMPRESAS")), QStringList{QStringLiteral("10|SUL CALCADOS")});
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from CLASSE")), QStringList{QStringLiteral("2|10|SAPATOS")});
  // S200 was inserted first but gets number 2, because the rows are numbered in the order of the
  // product key: SEQ_USUARIO 1 is S100 and 2 is S200. ESTOQUE is 0 for both.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select SEQ, CODIGO, ESTOQUE, PRECOMINIMO, PRECO from Produtos order by SEQ")),
            (QStringList{QStringLiteral("1|S100|0|12.3457|12.34567"), QStringLiteral("2|S200|0|50|50")}));
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from PREPRO order by SEQUENCIAL")),
            (QStringList{QStringLiteral("1|10|2|1|A|12"), QStringLiteral("2|10|2|1|B|13"), QStringLiteral("3|10|2|2|A|55")}));
  // The column between the keys and the description, Sel, is expected to hold one space and not a
  // null, which would read NULL here.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from CorPro")), QStringList{QStringLiteral("1|10|2|1|1| |PRETO")});
  // the rest regardless of the manufacturer's state; inactive collections left out
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from COLECAO")), QStringList{QStringLiteral("1|20|INVERNO")});
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select ID, DESCRICAO from ConPag order by ID")).size(), 2);
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select CodigoRep, T1, T15 from RepTam")), QStringList{QStringLiteral("20|P|GG")});
  // The quantity 2.0 is read back as 2, as the conversion to text drops the empty decimals.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from TamPro")), QStringList{QStringLiteral("1|20|3|1|1|P|2")});
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from PolVen")), QStringList{QStringLiteral("7|20|B100|0|999|5|3")});
  // This carrier is not inserted by catalogo; it comes with the records of the base SetUp.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from Transp")), QStringList{QStringLiteral("4|RAPIDAO")});
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from NomPasCel")), QStringList{QStringLiteral("1|LOJA")});

  // again, with the company name: the numbers start at 1 again
  const QStringList produtos = linhas(arquivo, QStringLiteral("select * from Produtos order by SEQ"));
  // With false the manufacturers are written under the company name instead of the trade name.
  EXPECT_TRUE(pacote::montaDadosComuns(dm(), false).isEmpty());
  // Compares whole rows, SEQ included. Rows added to the old ones, or numbering that went on from
  // 3, would both show up here.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from Produtos order by SEQ")), produtos);
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select NOME from EMPRESAS")), QStringList{QStringLiteral("CALCADOS SUL")});
}

// Covers a build that fails after it has begun writing. The state to be kept is that of an earlier
// successful build, so one is made first.
TEST_F(BancoMobile, FalhaNoMeioNaoMexeNoPacote) {
  catalogo();
  pacote::montaDadosComuns(dm(), true);
  // S300 exists only for the second build. Finding it in the package would mean that part of the
  // failed build had been kept.
  data::Records(dm().trans()).insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", 2}, {"SEQ_USUARIO", 3}, {"COD_DA_FABRICA", "S300"}});
  // a source that cannot be read once the products are written ends the
  // build: the package keeps the last whole build
  db::execute(dm().trans(), QStringLiteral("drop table CONPGT"));
  // The error has to reach the caller; the rows are then read back to show that the package did
  // not change.
  EXPECT_THROW(pacote::montaDadosComuns(dm(), true), db::Error);
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select CODIGO from Produtos order by SEQ")),
            (QStringList{QStringLiteral("S100"), QStringLiteral("S200")}));
}

// The postal code keeps its eight digits without a hyphen, and the street is stored as DA SE
// without its type PRACA. The customer addresses tested below do put the type in front.
TEST_F(BancoMobile, MontaCepsGuardaOTextoComoEsta) {
  data::Records t(dm().trans());
  t.insert("CEPPELM", {{"CEP", "01001000"}, {"TIPOLOGRADOURO", "PRACA"}, {"LOGRADOURO", "DA SE"}, {"BAIRRO", "SE"},
                       {"CIDADE", "SAO PAULO"}, {"UF", "SP"}});
  pacote::montaCeps(dm());
  EXPECT_EQ(declaracao(arquivo, QStringLiteral("Cep")),
            QStringLiteral("CEP VARCHAR(9), LOGRADOURO VARCHAR(120), BAIRRO VARCHAR(90), CIDADE VARCHAR(90), UF VARCHAR(2)"));
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from Cep")), QStringList{QStringLiteral("01001000|DA SE|SE|SAO PAULO|SP")});
}

// Adds what the salesperson's build selects from: a password, two postal codes, six customers and
// six orders. Each customer and order stands for one reason to be kept or left out, so the
// expected lists in the tests read as the outcome of those reasons.
class DadosVendedor : public BancoMobile {
 protected:
  void SetUp() override {
    BancoMobile::SetUp();
    // The fixture uses two databases: the password and the postal codes go through trans(), the
    // customers through main().
    data::Records t(dm().trans()), m(dm().main());
    t.insert("VENSEN", {{"CODVEN", 3}, {"SENHA", "Abc 1"}});
    t.insert("CEPPELM", {{"CEP", "13010000"}, {"TIPOLOGRADOURO", "RUA"}, {"LOGRADOURO", "BARAO DE JAGUARA"},
                         {"BAIRRO", "CENTRO"}, {"CIDADE", "CAMPINAS"}, {"UF", "SP"}});
    // two hyphens typed: both go before the lookup
    t.insert("CEPPELM", {{"CEP", "1302000"}, {"TIPOLOGRADOURO", "AV"}, {"LOGRADOURO", "BRASIL"},
                         {"BAIRRO", "X"}, {"CIDADE", "CAMPINAS"}, {"UF", "SP"}});
    // The default status 2 lets a customer through; only customer 4 is given another. BAIRRO is
    // JARDIM for all of them, unlike the CENTRO and X of the postal-code table, so the test also
    // shows that the district is the customer's own.
    auto cliente = [&](int codigo, const char* cep, const char* cidade, int vendedor, int situacao = 2) {
      // The last two digits of the CNPJ are the code padded with a zero: customer 1 gets
      // 11.111.111/0001-01, the value expected in CNPJCLI.
      data::Values v = troca::cliente(codigo, QStringLiteral("LOJA %1").arg(codigo), QStringLiteral("11.111.111/0001-%1").arg(codigo, 2, 10, QLatin1Char('0')));
      v.set("CEP", cep).set("CIDADE", cidade).set("BAIRRO", "JARDIM").set("CODVEN", vendedor).set("SITUACAO", situacao);
      m.insert("CLIENTE", v);
    };
    cliente(1, "13010-000", "CAMPINAS", 3);     // street from the postal-code table
    cliente(2, "88000-000", " CAMPINAS ", 3);   // not there: its own street; the same city
    cliente(3, "1302-00-0", "campinas", 3);     // another city by its case
    cliente(4, "13010-000", "SUMARE", 3, 1);    // status 1: out
    cliente(5, "", "SUMARE", 3);                // no postal code: out
    cliente(6, "13010-000", "VALINHOS", 8);     // another salesperson's
    // A day inside the period that vendedor() gives, 1 to 31 December 2026.
    const QDate dia(2026, 12, 10);
    troca::pedido(dm(), {.numero = 1, .cliente = 1, .vendedor = 3, .data = dia});
    troca::pedido(dm(), {.numero = 2, .cliente = 1, .vendedor = 8, .data = dia});  // taken: the customer is
    troca::pedido(dm(), {.numero = 3, .cliente = 1, .bordero = 3, .data = dia});  // cancelled
    // One day before the period starts, so it is left out by its date alone.
    troca::pedido(dm(), {.numero = 4, .cliente = 1, .data = QDate(2026, 11, 30)});
    // Customer 6 belongs to salesperson 8. The order enters the package only together with its
    // customer, when all customers are asked for.
    troca::pedido(dm(), {.numero = 5, .cliente = 6, .vendedor = 8, .data = dia});
    // The date is within the period, but customer 4 is never in the package, so neither is this
    // order.
    troca::pedido(dm(), {.numero = 6, .cliente = 4, .data = dia});
  }
  // The build for salesperson 3. The flag widens the choice to the customers of other
  // salespersons; the period stays the same.
  pacote::Vendedor vendedor(bool todos) const { return {3, QDate(2026, 12, 1), QDate(2026, 12, 31), todos}; }
};

// Builds the package for the salesperson's own customers and checks each of its tables, first the
// columns and then the rows.
TEST_F(DadosVendedor, ClientesCidadesEPedidosDoPeriodo) {
  pacote::montaDadosVendedor(dm(), vendedor(false));
  EXPECT_EQ(declaracao(arquivo, QStringLiteral("VENSEN")),
            QStringLiteral("CODIGO INTEGER, NOME VARCHAR(60), USUARIO VARCHAR(1), SENHA VARCHAR(20)"));
  EXPECT_EQ(declaracao(arquivo, QStringLiteral("Cidades")), QStringLiteral("ID INTEGER, NOME TEXT(90)"));
  EXPECT_EQ(declaracao(arquivo, QStringLiteral("Clientes")),
            QStringLiteral("CODIGO INTEGER, NOME TEXT(120), NOMEFAN TEXT(120), CONTATO TEXT(30), TELEFONE TEXT(30), "
                           "CELULAR TEXT(30), EMAIL TEXT(100), CNPJ TEXT(18), IE TEXT(18), ENDERECO TEXT(90), "
                           "BAIRRO TEXT(60), CIDADE TEXT(90), UF TEXT(90), NUMERO TEXT(20), COMPLEMENTO TEXT(60), "
                           "CEP TEXT(09), DATA DATE, CLIENTENOVO TEXT(01)"));
  // For the two order tables only the beginning or the end of the column list is compared, so
  // columns changed in the middle are not noticed here.
  EXPECT_TRUE(declaracao(arquivo, QStringLiteral("CapPed")).startsWith(QStringLiteral("PEDIDO INTEGER, CODEMP INTEGER")));
  EXPECT_TRUE(declaracao(arquivo, QStringLiteral("CORPED")).endsWith(QStringLiteral("T15 FLOAT, DESMUL VARCHAR(80), COR TEXT(30)")));

  // The password keeps its capital letter and its space, and the user column is null.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from VENSEN")), QStringList{QStringLiteral("3|CARLOS|NULL|Abc 1")});
  // Customer 1 has 13010-000, found as 13010000, and gets type and street joined: RUA BARAO DE
  // JAGUARA. Customer 2 has no match and keeps RUA DAS FLORES. Customer 3 has 1302-00-0, which
  // becomes 1302000 once the hyphens are gone and gives AV BRASIL. In each case the CEP and the
  // city are written as they were typed.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select CODIGO, ENDERECO, BAIRRO, CIDADE, CEP, DATA, CLIENTENOVO from Clientes order by CODIGO")),
            (QStringList{QStringLiteral("1|RUA BARAO DE JAGUARA|JARDIM|CAMPINAS|13010-000|2025-05-02| "),
                         QStringLiteral("2|RUA DAS FLORES|JARDIM| CAMPINAS |88000-000|2025-05-02| "),
                         QStringLiteral("3|AV BRASIL|JARDIM|campinas|1302-00-0|2025-05-02| ")}));
  // City names are trimmed before they are compared, so " CAMPINAS " adds no row, while the
  // difference in case makes campinas a second city. The numbers follow the order of first
  // appearance.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from Cidades order by ID")),
            (QStringList{QStringLiteral("1|CAMPINAS"), QStringLiteral("2|campinas")}));

  // the customer's orders of the period under any salesperson; not the cancelled one
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select PEDIDO, CODVEN, DATPED, CNPJCLI, OB1, OB2, NOMCLI, SEL, ENVIADO, "
                                           "DESVAL, VALTOT, CodTra from CapPed order by PEDIDO")),
            (QStringList{QStringLiteral("1|3|2026-12-10|11.111.111/0001-01|Entregar após às 14h; ç| |LOJA 1|0| |0|1234.56|4"),
                         QStringLiteral("2|8|2026-12-10|11.111.111/0001-01|Entregar após às 14h; ç| |LOJA 1|0| |0|1234.56|4")}));
  // items numbered across the build, each with its order's salesperson and manufacturer
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select SEQ, PEDIDO, ITEM, CODVEN, CODEMP, CODPRO, DESPER, QUANTIDADE, VALUNI, "
                                           "T2, DesMul, COR from CORPED order by SEQ")),
            (QStringList{QStringLiteral("1|1|1|3|10|S100|5|2.5|99.9|1.5|NULL|AZUL MARINHO COM LISTRAS"),
                         QStringLiteral("2|1|2|3|10|S200|5|5|40|4|NULL|."),
                         QStringLiteral("3|2|1|8|10|S100|5|2.5|99.9|1.5|NULL|AZUL MARINHO COM LISTRAS"),
                         QStringLiteral("4|2|2|8|10|S200|5|5|40|4|NULL|.")}));
  // Unlike SEQ in CORPED, the cascade's SEQ starts at 1 again for each item: 5 and then 3. The
  // colour is also the cascade's own text, * for S200 where the item row has a full stop.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from PERMUL where PEDIDO = 2 order by ITEM, SEQ")),
            (QStringList{QStringLiteral("2|8|1|S100|AZUL MARINHO COM LISTRAS|1|5"),
                         QStringLiteral("2|8|1|S100|AZUL MARINHO COM LISTRAS|2|3"), QStringLiteral("2|8|2|S200|*|1|5"),
                         QStringLiteral("2|8|2|S200|*|2|3")}));
  // The order's final discounts, 2 and 1.5, are numbered from 1 within each order and carry that
  // order's salesperson: 3 for order 1 and 8 for order 2.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from PERMULFIN order by PEDIDO, SEQ")),
            (QStringList{QStringLiteral("1|3|1|2"), QStringLiteral("1|3|2|1.5"), QStringLiteral("2|8|1|2"),
                         QStringLiteral("2|8|2|1.5")}));
}

// Asks for every salesperson's customers after the password rows are gone.
TEST_F(DadosVendedor, TodosOsClientesESemSenha) {
  // The empty condition removes all rows of the table.
  data::Records(dm().trans()).remove("VENSEN", {});
  pacote::montaDadosVendedor(dm(), vendedor(true));
  // A salesperson without a password gives an empty table, not a row with a blank password.
  EXPECT_TRUE(linhas(arquivo, QStringLiteral("select * from VENSEN")).isEmpty());
  // Customer 6 joins the list. Customers 4 and 5 are still out, because the flag lifts the
  // salesperson condition but not those on status and postal code.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select CODIGO from Clientes order by CODIGO")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6")}));
  // Order 5 comes in with customer 6. Orders 3, 4 and 6 stay out for cancellation, date and
  // customer.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select PEDIDO from CapPed order by PEDIDO")),
            (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select * from Cidades order by ID")),
            (QStringList{QStringLiteral("1|CAMPINAS"), QStringLiteral("2|campinas"), QStringLiteral("3|VALINHOS")}));
}

// The two builds write to the same file, and each must leave the other's tables alone.
TEST_F(DadosVendedor, PacoteSemConstrucaoComumSoTemAsTabelasDoVendedor) {
  pacote::montaDadosVendedor(dm(), vendedor(false));
  // An empty declaration means that the table is not in the file at all, which is different from a
  // table without rows.
  EXPECT_TRUE(declaracao(arquivo, QStringLiteral("Produtos")).isEmpty());
  catalogo();
  pacote::montaDadosComuns(dm(), true);
  pacote::montaDadosVendedor(dm(), vendedor(false));  // the common tables stay
  // The two products of manufacturer 10 are still there after the second salesperson build.
  EXPECT_EQ(linhas(arquivo, QStringLiteral("select count(*) from Produtos")), QStringList{QStringLiteral("2")});
}

// Adds a local FTP server for the length of a test. The package is built as in the parent fixture
// and then sent, and the copy is read straight from the server's folder.
class Envio : public DadosVendedor {
 protected:
  exchange::ftp::Servidor conta() const {
    // The port is asked from the running server each time, so no fixed number is assumed.
    return ftpDe({QStringLiteral("127.0.0.1"), servidor.porta(), troca::ServidorFtp::usuario(), troca::ServidorFtp::senha()});
  }
  // Where the upload must end up on disk: next to the server's order folder, under the company
  // folder and the salesperson number padded to three digits, VEN003 for 3.
  QString remoto() const {
    return QDir(QFileInfo(servidor.pedidos()).path()).filePath(QStringLiteral("LOJA/VEN003/BancoMobilePelm.db"));
  }
  troca::ServidorFtp servidor;
};

// Sends twice and then once more with the server stopped. The two builds hold different numbers of
// customers, 3 and 4, so the count shows which package is on the server.
TEST_F(Envio, SobeEmPastaNovaESubstituiOAntigo) {
  pacote::montaDadosVendedor(dm(), vendedor(false));
  // An assertion that ends the test, since the remote file cannot be read if the upload did not
  // succeed.
  ASSERT_EQ(pacote::enviaPacoteFtp(conta(), arquivo, QStringLiteral("LOJA"), 3).resultado, pacote::Envio::Resultado::Enviado);
  EXPECT_EQ(linhas(remoto(), QStringLiteral("select count(*) from Clientes")), QStringList{QStringLiteral("3")});

  pacote::montaDadosVendedor(dm(), vendedor(true));
  ASSERT_EQ(pacote::enviaPacoteFtp(conta(), arquivo, QStringLiteral("LOJA"), 3).resultado, pacote::Envio::Resultado::Enviado);
  EXPECT_EQ(linhas(remoto(), QStringLiteral("select count(*) from Clientes")), QStringList{QStringLiteral("4")});
  // The folder must hold the one file and nothing else, so a replacement may not leave a second
  // file beside it.
  EXPECT_EQ(QDir(QFileInfo(remoto()).path()).entryList(QDir::Files), QStringList{QStringLiteral("BancoMobilePelm.db")});

  servidor.para();
  // With nobody listening, the send reports a missing connection as its own result, together with
  // an error text, and does not throw.
  const pacote::Envio fora = pacote::enviaPacoteFtp(conta(), arquivo, QStringLiteral("LOJA"), 3);
  EXPECT_EQ(fora.resultado, pacote::Envio::Resultado::SemConexao);
  EXPECT_FALSE(fora.erro.isEmpty());
  // The local package survives a failed send and can be sent again.
  EXPECT_TRUE(QFileInfo::exists(arquivo));
}

}  // namespace

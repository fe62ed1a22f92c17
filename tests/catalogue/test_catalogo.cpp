// The catalogue's table routines over real databases.
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "Fixture.h"
#include "platform/paths/Paths.h"
#include "registry/catalogue/Janelas.h"

using namespace catalogo_teste;
using namespace registry::catalogo;

namespace {

// Runs the catalogue routines against the databases of a test installation and checks both what
// they return and what they leave in the tables. GoogleTest builds a new fixture for each test, so
// a test starts from manufacturers 5 and 6 and adds the rest through the helpers of the shared
// fixture header or plain SQL. Most routines take the connection and a product key or manufacturer
// number. Inside a test the steps build on each other: returned keys, sequence numbers and row
// counts depend on the calls before them, so reordering or inserting a step changes later
// expectations.
class Catalogo : public ::testing::Test {
 protected:
  // Two manufacturers are needed because most catalogue rows are numbered or filtered per
  // manufacturer; rows of 6 show whether a call for 5 reaches too far.
  void SetUp() override {
    representada(t(), 5, QStringLiteral("FÁBRICA CINCO"));
    representada(t(), 6, QStringLiteral("FÁBRICA SEIS"));
  }
  // Products, grids, colours, prices, conditions and dated controls are read and written here; the
  // order and quote headers CAPPED and ORCCAP are reached through m().
  db::Connection& t() { return inst.dm().trans(); }
  db::Connection& m() { return inst.dm().main(); }

  testsupport::TestInstallation inst;
  // Records the messages MudaColecao shows, so that mensagens(dlg) can compare them. Being
  // declared after inst, it is destroyed before it.
  testsupport::ScriptedDialogs dlg;
};

// Builds an unsaved product: sequence 0 is a placeholder that incluiProduto replaces. The grid
// number seqTam is left alone, since transfereGrade sets it later.
Produto novo(int rep, int cla, const QString& codigo) {
  Produto p;
  p.chave = {rep, cla, 0};
  p.codFabrica = codigo;
  p.codBarra = QStringLiteral("7891234567890");
  p.unidade = QStringLiteral("PC");
  // Raw money carries four decimal places, so 12345000 / 10000 gives 1234.50.
  p.preco = core::Money::fromRaw(12345000);  // 1234,50
  p.descricao = QStringLiteral("CAMISETA MANGA CURTA");
  p.linha = QStringLiteral("VERÃO");
  p.percIpi = 10;
  p.embalagem = QStringLiteral("12");
  p.ativado = 2;
  p.perCom = 3.5;
  p.lanPorRef = 3;
  p.subTri = 7.25;
  p.altura = 0.3;
  p.largura = 0.2;
  p.profundidade = 0.05;
  p.peso = 0.25;
  return p;
}

}  // namespace

TEST_F(Catalogo, AProductWithSizesColoursAndReferencePricesIsSavedAndReadBack) {
  // a grid with an unused first column: sizes are numbered without gaps
  grade(t(), 5, 1, {QStringLiteral("."), QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")});
  const Produto p = novo(5, 0, QStringLiteral("CAM-01"));
  // the colour list ends at its first empty row
  const ChaveProduto k = incluiProduto(t(), p, {QStringLiteral("AZUL"), QStringLiteral("BRANCO"), QString(),
                                               QStringLiteral("PERDIDA")});
  // The class was empty, so the product gets sequence 1. The number comes back only in the
  // returned key; p is const and still holds 0, which is why the calls below use k.
  EXPECT_EQ(k, (ChaveProduto{5, 0, 1}));
  // Copies the labels of grid 1 into the product's own size rows, skipping the "." columns: grid
  // columns 2, 3 and 4 become sizes 1, 2 and 3. It also records the grid number in the product,
  // read back below as seqTam.
  transfereGrade(t(), k, 1);
  gravaPreco(t(), k, QStringLiteral("TAB A"), core::Money::fromRaw(995000));
  gravaPreco(t(), k, QStringLiteral("TAB B"), core::Money::fromInt(120));
  // Raw 1005000 is 100.50 and replaces the 99.50 saved first. A second insert would make the count
  // of PREPRO below 3 instead of 2.
  gravaPreco(t(), k, QStringLiteral("TAB A"), core::Money::fromRaw(1005000));  // the same reference: updated

  const auto lido = leProduto(t(), k);
  ASSERT_TRUE(lido);
  EXPECT_EQ(lido->codFabrica, QStringLiteral("CAM-01"));
  EXPECT_EQ(lido->preco, core::Money::fromRaw(12345000));
  EXPECT_EQ(lido->linha, QStringLiteral("VERÃO"));
  EXPECT_EQ(lido->ativado, 2);
  EXPECT_EQ(lido->lanPorRef, 3);
  EXPECT_DOUBLE_EQ(lido->subTri, 7.25);
  EXPECT_DOUBLE_EQ(lido->peso, 0.25);
  EXPECT_EQ(lido->seqTam, 1);
  // One code from the caller fills two columns: the factory code is also stored as the supplier's
  // code.
  EXPECT_EQ(db::scalar(t(), QStringLiteral("select COD_DO_FORNECEDOR from PRODUTO"))->toString(),
            QStringLiteral("CAM-01"));
  // PERDIDA is dropped because it follows the empty entry; a gap in the colour list cuts off what
  // comes after it.
  EXPECT_EQ(coresProduto(t(), k), (QStringList{QStringLiteral("AZUL"), QStringLiteral("BRANCO")}));

  const auto tamanhos = tamanhosProduto(t(), k);
  ASSERT_EQ(tamanhos.size(), 3);
  EXPECT_EQ(tamanhos[0].seq, 1);
  EXPECT_EQ(tamanhos[0].tamanho, QStringLiteral("P"));
  EXPECT_EQ(tamanhos[2].seq, 3);
  EXPECT_EQ(tamanhos[2].tamanho, QStringLiteral("G"));
  // The quantity is optional and stays unset after a transfer, which is different from a stored
  // zero.
  EXPECT_FALSE(tamanhos[0].qtdVen);

  EXPECT_EQ(precoReferencia(t(), k, QStringLiteral("TAB A")), core::Money::fromRaw(1005000));
  EXPECT_EQ(precoReferencia(t(), k, QStringLiteral("TAB B")), core::Money::fromInt(120));
  EXPECT_FALSE(precoReferencia(t(), k, QStringLiteral("tab a")));  // references are compared as stored
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PREPRO")), 2);
  EXPECT_EQ(referenciasRepresentada(t(), 5), (QStringList{QStringLiteral("TAB A"), QStringLiteral("TAB B")}));

  // altering rewrites the data and renumbers the colours from the list
  Produto alterado = *lido;
  alterado.descricao = QStringLiteral("CAMISETA LONGA");
  // The altered product is a copy of the one just read, so it carries the saved key and grid
  // number; only the description and the colour list differ.
  ASSERT_TRUE(alteraProduto(t(), alterado, {QStringLiteral("PRETO")}));
  EXPECT_EQ(leProduto(t(), k)->descricao, QStringLiteral("CAMISETA LONGA"));
  EXPECT_EQ(leProduto(t(), k)->seqTam, 1);
  EXPECT_EQ(coresProduto(t(), k), QStringList{QStringLiteral("PRETO")});
  // AZUL and BRANCO held numbers 1 and 2. A maximum of 1 shows that the old rows were removed and
  // that PRETO did not continue at 3.
  EXPECT_EQ(conta(t(), QStringLiteral("select max(SEQUENCIACOR) from CORPRO")), 1);

  // a product deleted meanwhile is not written again, nor its colours
  alterado.chave.seq = 77;
  // No row has sequence 77, so the call returns false. Writing the colours regardless would leave
  // CORPRO rows that belong to no product, which the last count rules out.
  EXPECT_FALSE(alteraProduto(t(), alterado, {QStringLiteral("VERDE")}));
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 1);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CORPRO where SEQUENCIA = 77")), 0);
}

TEST_F(Catalogo, SequencesAreUniqueWithinManufacturerAndClass) {
  EXPECT_EQ(proximaSequencia(t(), 5, 0), 1);  // a manufacturer without products
  {
    // One prepared insert is rebound for each of the hundred rows, and the transaction is
    // committed before the sequence routines read the table.
    db::Transaction tr(t());
    db::Query q(t(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO) values (5, 1, :S)"));
    for (int s = 1; s <= 100; ++s) q.bind(QStringLiteral("S"), s).exec();
    tr.commit();
  }
  for (int s = 1; s <= 3; ++s) produto(t(), 5, 5, s, QStringLiteral("C5-%1").arg(s));
  // A high number under another manufacturer: if the count crossed manufacturers, the next
  // expectation would see 501 rather than 4.
  produto(t(), 6, 9, 500, QStringLiteral("OUTRA"));
  EXPECT_EQ(proximaSequencia(t(), 5, 5), 4);
  // the count starts after the last row in key order and climbs past class 1's
  EXPECT_EQ(proximaSequencia(t(), 5, 1), 101);
  EXPECT_EQ(incluiProduto(t(), novo(5, 1, QStringLiteral("X")), {}), (ChaveProduto{5, 1, 101}));
}

TEST_F(Catalogo, SizeGridLabelsPerSizeTypeAndTheirTransfer) {
  // The return value is the grid's number within its manufacturer: 5 gets 1 and then 2, while 6,
  // still without grids, would start at 1.
  EXPECT_EQ(incluiGrade(t(), 5, {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("G")}), 1);
  EXPECT_EQ(incluiGrade(t(), 5, {QStringLiteral("34"), QStringLiteral("36"), QString(), QStringLiteral("40")}), 2);
  EXPECT_EQ(proximaGrade(t(), 5), 3);
  EXPECT_EQ(proximaGrade(t(), 6), 1);

  const auto g2 = rotulosGrade(t(), 5, 2);
  ASSERT_TRUE(g2);
  ASSERT_EQ(g2->size(), kColunasGrade);
  // The list counts from 0, so index 2 is grid column 3, the one given as an empty string. Index
  // 14 lies past the four labels supplied and shows the padding.
  EXPECT_EQ((*g2)[2], QStringLiteral("."));  // an empty label is stored as "."
  EXPECT_EQ((*g2)[14], QStringLiteral("."));
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from REPTAM where T16 = '.' and T20 = '.'")), 2);
  // a size goes to the grid column whose label equals it, whatever its position
  EXPECT_EQ(colunaDoTamanho(*g2, QStringLiteral("40")), 4);
  EXPECT_EQ(colunaDoTamanho(*g2, QStringLiteral("38")), 0);
  EXPECT_EQ(colunaDoTamanho(*rotulosGrade(t(), 5, 1), QStringLiteral("m")), 0);  // compared as stored
  EXPECT_FALSE(rotulosGrade(t(), 5, 9));
  EXPECT_EQ(letraGrade(1), QStringLiteral("A"));
  EXPECT_EQ(letraGrade(7), QStringLiteral("G"));
  // Grid 0 means no grid and yields a blank instead of a letter.
  EXPECT_EQ(letraGrade(0), QStringLiteral(" "));

  const ChaveProduto k = produto(t(), 5, 0, 1, QStringLiteral("CALCA"));
  transfereGrade(t(), k, 2);
  alteraTamanho(t(), k, 1, QStringLiteral("34"), 2.0);  // a closed-grid quantity typed in the list
  EXPECT_EQ(tamanhosProduto(t(), k)[0].qtdVen, 2.0);
  // The transfer replaces the size rows rather than merging them, so the quantity 2.0 typed above
  // is lost and there are still three sizes, not six.
  transfereGrade(t(), k, 2);  // twice gives the same sizes; typed quantities are gone
  auto tamanhos = tamanhosProduto(t(), k);
  ASSERT_EQ(tamanhos.size(), 3);
  EXPECT_EQ(tamanhos[2].seq, 3);
  EXPECT_EQ(tamanhos[2].tamanho, QStringLiteral("40"));
  EXPECT_FALSE(tamanhos[0].qtdVen);

  // a grid that does not exist is refused before anything changes
  EXPECT_THROW(transfereGrade(t(), k, 9), GradeInexistente);
  EXPECT_EQ(tamanhosProduto(t(), k).size(), 3);
  EXPECT_EQ(leProduto(t(), k)->seqTam, 2);

  // deleting sizes keeps the grid the product points to
  eliminaTamanho(t(), k, 2);
  tamanhos = tamanhosProduto(t(), k);
  ASSERT_EQ(tamanhos.size(), 2);
  EXPECT_EQ(tamanhos[1].seq, 3);
  // Deleting size 2 leaves 1 and 3 with their numbers, and the new size follows the highest one.
  // Numbering by row count would give 3 again and collide with the size that has it.
  EXPECT_EQ(incluiTamanho(t(), k, QStringLiteral("42")), 4);
  eliminaTamanhos(t(), k);
  EXPECT_TRUE(tamanhosProduto(t(), k).isEmpty());
  // Removing the sizes one at a time or together touches only the size rows; SEQTAM is changed by
  // a transfer, not by emptying the list.
  EXPECT_EQ(leProduto(t(), k)->seqTam, 2);

  // order items name the grids by one letter each: an eighth is refused and nothing is written
  for (int s = 3; s <= kLimiteGrades; ++s) EXPECT_EQ(incluiGrade(t(), 5, {QStringLiteral("P")}), s);
  EXPECT_THROW(incluiGrade(t(), 5, {QStringLiteral("X")}), LimiteGrades);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from REPTAM where CODIGOREP = 5")), kLimiteGrades);
}

TEST_F(Catalogo, DeletingProductsTakesTheirSatellitesAllOrNothing) {
  grade(t(), 5, 1, {QStringLiteral("P"), QStringLiteral("M")});
  grade(t(), 6, 1, {QStringLiteral("P"), QStringLiteral("M")});
  QVector<ChaveProduto> ks;
  ks << produto(t(), 5, 0, 1, QStringLiteral("A"), QStringLiteral("VERAO"))
     << produto(t(), 5, 0, 2, QStringLiteral("TRAVA"), QStringLiteral("VERAO"))
     << produto(t(), 5, 1, 3, QStringLiteral("B"), QStringLiteral("VERAO"))
     << produto(t(), 6, 0, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
  // Each of the four products gets two sizes, one colour and one price; the counts further down
  // are multiples of these.
  for (const auto& k : ks) {
    transfereGrade(t(), k, 1);
    incluiCorProduto(t(), k, QStringLiteral("AZUL"));
    gravaPreco(t(), k, QStringLiteral("T"), core::Money::fromInt(1));
  }
  // The dated control is found by manufacturer and product code, not by the product's key, and so
  // it outlives the product with that code.
  gravaControleDatado(t(), 5, QStringLiteral("A"), QDate(2030, 1, 1), 5);

  eliminaProduto(t(), ks[0]);
  // TAMPRO and CORPRO share these key column names. PREPRO calls the same three values LINHA,
  // CLASSE and SEQ, hence its separate condition.
  const QString dele = QStringLiteral(" where CODIGOFORNECEDOR = 5 and CODIGOCLASSE = 0 and SEQUENCIA = 1");
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from TAMPRO") + dele), 0);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CORPRO") + dele), 0);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PREPRO where LINHA = 5 and CLASSE = 0 and SEQ = 1")), 0);
  EXPECT_TRUE(controleDatado(t(), 5, QStringLiteral("A")));  // the dated control stays

  // a deletion that fails half-way leaves every product of the list in place
  exec(t(), QStringLiteral("create exception NAO_APAGA 'produto travado'"));
  // Makes the database itself refuse one particular product, so the list deletion fails on a real
  // error inside its transaction.
  exec(t(), QStringLiteral("create trigger TRAVA_PRODUTO for PRODUTO before delete as begin "
                           "if (old.COD_DA_FABRICA = 'TRAVA') then exception NAO_APAGA; end"));
  // An empty class or collection means no filter on it. Products TRAVA and B are selected here,
  // and the error must reach the caller after the rollback.
  EXPECT_THROW(eliminaProdutos(t(), 5, std::nullopt, QStringLiteral("VERAO")), db::Error);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO where COD_LINHA = 5")), 2);
  // Two remaining products with two sizes each make 4: the sizes removed before the error came
  // back along with the products.
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from TAMPRO where CODIGOFORNECEDOR = 5")), 4);
  exec(t(), QStringLiteral("drop trigger TRAVA_PRODUTO"));

  // class 0 only, then the whole manufacturer; never another manufacturer
  EXPECT_EQ(eliminaProdutos(t(), 5, 0, std::nullopt), 1);
  EXPECT_EQ(eliminaProdutos(t(), 5, std::nullopt, std::nullopt), 1);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODUTO")), 1);
  // What is left belongs to manufacturer 6's single product: two sizes and one price.
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from TAMPRO")), 2);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PREPRO")), 1);
}

TEST_F(Catalogo, ACollectionRenameReachesProductsAndOrdersOfThatManufacturerOnly) {
  produto(t(), 5, 0, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
  produto(t(), 5, 0, 2, QStringLiteral("B"), QStringLiteral("INVERNO"));
  produto(t(), 6, 0, 1, QStringLiteral("C"), QStringLiteral("VERAO"));
  exec(t(), QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO, COLECAO) values (1, 5, 'X', 'VERAO')"));
  exec(m(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (1, 5, 'VERAO')"));
  exec(m(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (2, 6, 'VERAO')"));
  exec(m(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (1, 5, 'VERAO')"));

  // No connection is passed: the routine reaches both databases itself, changing PRODUTO in one
  // and CAPPED in the other.
  EXPECT_TRUE(MudaColecao(5, QStringLiteral("VERAO"), QStringLiteral("VERAO 2")));
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Coleções atualizadas com sucesso em ambas as tabelas!")});
  const auto linha = [&](const QString& sql) { return db::scalar(t(), sql)->toString(); };
  EXPECT_EQ(linha(QStringLiteral("select LINHA from PRODUTO where COD_LINHA = 5 and SEQ_USUARIO = 1")),
            QStringLiteral("VERAO 2"));
  EXPECT_EQ(linha(QStringLiteral("select LINHA from PRODUTO where COD_LINHA = 5 and SEQ_USUARIO = 2")),
            QStringLiteral("INVERNO"));
  EXPECT_EQ(linha(QStringLiteral("select LINHA from PRODUTO where COD_LINHA = 6")), QStringLiteral("VERAO"));
  // The rename covers PRODUTO.LINHA and CAPPED.COLECAO only. The class row and the quote below
  // keep the old name although they belong to manufacturer 5.
  EXPECT_EQ(linha(QStringLiteral("select COLECAO from CLASSE")), QStringLiteral("VERAO"));
  EXPECT_EQ(db::scalar(m(), QStringLiteral("select COLECAO from CAPPED where PEDIDO = 1"))->toString(),
            QStringLiteral("VERAO 2"));
  EXPECT_EQ(db::scalar(m(), QStringLiteral("select COLECAO from CAPPED where PEDIDO = 2"))->toString(),
            QStringLiteral("VERAO"));
  EXPECT_EQ(db::scalar(m(), QStringLiteral("select COLECAO from ORCCAP"))->toString(), QStringLiteral("VERAO"));
}

TEST_F(Catalogo, ARenameThatFailsSaysSoAndLeavesEachDatabaseWhole) {
  produto(t(), 5, 0, 1, QStringLiteral("A"), QStringLiteral("VERAO"));
  produto(t(), 5, 0, 2, QStringLiteral("TRAVA"), QStringLiteral("VERAO"));
  exec(m(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOFORNECEDOR, COLECAO) values (1, 5, 'VERAO')"));
  // Reads the collections in sequence order, so the first entry is the ordinary product and the
  // second the one the trigger blocks.
  const auto colecoes = [&] {
    QStringList out;
    db::Query q(t(), QStringLiteral("select LINHA from PRODUTO order by SEQ_USUARIO"));
    q.exec();
    while (q.next()) out << q.toText(QStringLiteral("LINHA"));
    return out;
  };

  // the products fail on their second row: none is renamed, the orders are untouched
  exec(t(), QStringLiteral("create exception NAO_MUDA 'travado'"));
  exec(t(), QStringLiteral("create trigger TRAVA_LINHA for PRODUTO before update as begin "
                           "if (old.COD_DA_FABRICA = 'TRAVA') then exception NAO_MUDA; end"));
  // The products go first and the orders are not attempted when they fail, which is why a single
  // message is expected.
  EXPECT_FALSE(MudaColecao(5, QStringLiteral("VERAO"), QStringLiteral("OUTONO")));
  ASSERT_EQ(mensagens(dlg).size(), 1);
  // Only the beginning is compared, because the database's own error text follows it.
  EXPECT_TRUE(mensagens(dlg)[0].startsWith(QStringLiteral("Erro ao atualizar PRODUTOS na conexão QuimbPelmTrans: ")));
  EXPECT_EQ(colecoes(), (QStringList{QStringLiteral("VERAO"), QStringLiteral("VERAO")}));
  EXPECT_EQ(db::scalar(m(), QStringLiteral("select COLECAO from CAPPED"))->toString(), QStringLiteral("VERAO"));
  exec(t(), QStringLiteral("drop trigger TRAVA_LINHA"));

  // the orders fail: the products keep the new name and the warning says so
  dlg.clear();
  // Exceptions and triggers belong to one database, so NAO_MUDA has to be created again on this
  // connection.
  exec(m(), QStringLiteral("create exception NAO_MUDA 'travado'"));
  exec(m(), QStringLiteral("create trigger TRAVA_CAPPED for CAPPED before update as begin exception NAO_MUDA; end"));
  EXPECT_FALSE(MudaColecao(5, QStringLiteral("VERAO"), QStringLiteral("OUTONO")));
  const QStringList msgs = mensagens(dlg);
  ASSERT_EQ(msgs.size(), 2);
  EXPECT_TRUE(msgs[0].startsWith(QStringLiteral("Erro ao atualizar CAPPED na conexão QuimbPelm: ")));
  EXPECT_EQ(msgs[1], QStringLiteral("Aviso: Os produtos foram atualizados, mas os pedidos (CapPed) não."));
  // The products were committed before the orders were tried, and the failure in the second
  // database does not undo them. A caller that gets false can't assume that nothing changed; the
  // messages tell the two cases apart.
  EXPECT_EQ(colecoes(), (QStringList{QStringLiteral("OUTONO"), QStringLiteral("OUTONO")}));
  EXPECT_EQ(db::scalar(m(), QStringLiteral("select COLECAO from CAPPED"))->toString(), QStringLiteral("VERAO"));
}

TEST_F(Catalogo, ADatedDiscountAlwaysAppliesAndItsDateIsAnnouncedOnlyBeforeIt) {
  // The reference day is passed in, so the results do not depend on the clock.
  const QDate hoje(2025, 6, 10);
  EXPECT_FALSE(descontoDatado(t(), 5, QStringLiteral("A"), hoje));
  EXPECT_EQ(gravaControleDatado(t(), 5, QStringLiteral("A"), QDate(2025, 6, 30), 12.5), 1);
  EXPECT_EQ(gravaControleDatado(t(), 6, QStringLiteral("A"), QDate(2025, 6, 1), 7), 2);  // the table's next ID
  // Manufacturer and product code identify the row: saving again returns ID 1 and replaces 12.5
  // with 15. IDs are counted over the whole table, so manufacturer 6 got 2 and the next new row
  // gets 3.
  EXPECT_EQ(gravaControleDatado(t(), 5, QStringLiteral("A"), QDate(2025, 6, 30), 15), 1);  // the same row again
  EXPECT_EQ(gravaControleDatado(t(), 5, QStringLiteral("SEM"), QDate(), std::nullopt), 3);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODESDAT")), 3);

  const auto antes = descontoDatado(t(), 5, QStringLiteral("A"), hoje);
  ASSERT_TRUE(antes);
  EXPECT_DOUBLE_EQ(antes->desconto, 15);
  // 10 June is before the limit of 30 June, so the date is announced. On 1 July the flag goes off
  // while the 15 stays, so callers must not read the flag as whether the discount applies.
  EXPECT_TRUE(antes->avisaData);
  const auto depois = descontoDatado(t(), 5, QStringLiteral("A"), QDate(2025, 7, 1));
  ASSERT_TRUE(depois);
  EXPECT_DOUBLE_EQ(depois->desconto, 15);  // past its date the discount still applies
  EXPECT_FALSE(depois->avisaData);
  EXPECT_FALSE(descontoDatado(t(), 6, QStringLiteral("A"), hoje)->avisaData);
  // A control saved with neither date nor discount still counts as found; it reads as 0 percent
  // with an invalid date and nothing to announce.
  const auto vazio = descontoDatado(t(), 5, QStringLiteral("SEM"), hoje);
  EXPECT_DOUBLE_EQ(vazio->desconto, 0);
  EXPECT_FALSE(vazio->datLim.isValid());
  EXPECT_FALSE(vazio->avisaData);
  EXPECT_FALSE(descontoDatado(t(), 5, QStringLiteral("a"), hoje));

  // The result tells whether a row was deleted, so repeating the call gives false and not an
  // error.
  EXPECT_TRUE(eliminaControleDatado(t(), 6, QStringLiteral("A")));
  EXPECT_FALSE(eliminaControleDatado(t(), 6, QStringLiteral("A")));
  recriaTabelaControle(t());
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from PRODESDAT")), 0);
  // Recreating the table also restarts the numbering: the next control gets ID 1, not 4.
  EXPECT_EQ(gravaControleDatado(t(), 5, QStringLiteral("B"), hoje, 1), 1);
}

TEST_F(Catalogo, PaymentConditionsAndThePriceTableAnOrderTakes) {
  Condicao c;
  c.rep = 5;
  c.descricao = QStringLiteral("30/60/90");
  c.prazoMedio = QStringLiteral("60");
  c.tipo = QStringLiteral("(+)");
  // ".." stands for no price table of its own; the first lookup below therefore returns the
  // order's current table.
  c.tabPre = QStringLiteral("..");
  EXPECT_EQ(incluiCondicao(t(), c), 1);
  c.descricao = QStringLiteral("A VISTA");
  c.tabPre = QStringLiteral("TAB VISTA");
  EXPECT_EQ(incluiCondicao(t(), c), 2);
  c.rep = 6;
  EXPECT_EQ(incluiCondicao(t(), c), 1);  // numbered within each manufacturer

  const QString atual = QStringLiteral("TAB GERAL");
  EXPECT_EQ(tabelaDaCondicao(t(), 5, QStringLiteral("30/60/90"), false, atual), atual);
  EXPECT_EQ(tabelaDaCondicao(t(), 5, QStringLiteral("A VISTA"), false, atual), QStringLiteral("TAB VISTA"));
  // With the flag set, the condition's average term is used as the table name, ahead of its own
  // TAB VISTA. The "60" is still in c from the first condition.
  EXPECT_EQ(tabelaDaCondicao(t(), 5, QStringLiteral("A VISTA"), true, atual), QStringLiteral("60"));
  // An unknown description keeps the current table even with the flag set.
  EXPECT_EQ(tabelaDaCondicao(t(), 5, QStringLiteral("NENHUMA"), true, atual), atual);

  eliminaCondicao(t(), 5, 2);
  EXPECT_EQ(conta(t(), QStringLiteral("select count(*) from CONPGT where CODIGO = 2")), 0);
  // Manufacturer 6 has a condition with the same description under number 1; deleting number 2 of
  // manufacturer 5 must leave it in place.
  EXPECT_TRUE(condicaoPorDescricao(t(), 6, QStringLiteral("A VISTA")));
}

TEST_F(Catalogo, ProductPicturesStayInsideTheManufacturersFolder) {
  QDir(inst.folder()).mkpath(QStringLiteral("Figuras/Rep5"));
  QDir(inst.folder()).mkpath(QStringLiteral("Figuras/Segredo"));
  // The content is irrelevant, since the test compares paths and never loads a picture.
  const auto cria = [&](const QString& rel) {
    QFile f(inst.file(rel));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xFF\xD8\xFF");
  };
  cria(QStringLiteral("Figuras/Rep5/cam-01.JPG"));
  cria(QStringLiteral("Figuras/Segredo/X.jpg"));
  cria(QStringLiteral("IMAIND.JPG"));
  // The folder is given as a Windows path, and the lookup has to map it into the test
  // installation's folder to find the file.
  const QString pasta = QStringLiteral("C:\\RepPelm\\Figuras\\Rep5");

  // The file is named cam-01.JPG and the code is CAM-01, so neither the name nor the extension is
  // matched by case.
  EXPECT_EQ(QFileInfo(figuraProduto(pasta, QStringLiteral("CAM-01"))).canonicalFilePath(),
            QFileInfo(inst.file(QStringLiteral("Figuras/Rep5/cam-01.JPG"))).canonicalFilePath());
  // Segredo/X.jpg does exist, so the empty results for the first two codes come from refusing a
  // path inside a code, not from a missing file. NADA is the plain case of no picture.
  for (const QString& codigo : {QStringLiteral("../Segredo/X"), QStringLiteral("..\\Segredo\\X"),
                                QStringLiteral(".."), QStringLiteral("A/B"), QString(), QStringLiteral("NADA")})
    EXPECT_TRUE(figuraProduto(pasta, codigo).isEmpty()) << codigo.toStdString();
  EXPECT_TRUE(figuraProduto(QString(), QStringLiteral("CAM-01")).isEmpty());
  EXPECT_EQ(QFileInfo(figuraProdutoOuPadrao(pasta, QStringLiteral("../Segredo/X"))).canonicalFilePath(),
            QFileInfo(inst.file(QStringLiteral("IMAIND.JPG"))).canonicalFilePath());
}

TEST_F(Catalogo, PickListsOfferTheManufacturersRowsAndEveryonesAndNameOnlyKnownCodes) {
  // Manufacturer 0 marks a row offered to everyone, and an ATIVADO of 0 means active. The four
  // rows cover shared, deactivated, another manufacturer's and never set.
  exec(t(), QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (1, 0, 'GERAL', 0)"));
  exec(t(), QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (2, 5, 'VERAO', 1)"));
  exec(t(), QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO, ATIVADO) values (3, 6, 'SEIS', 0)"));
  exec(t(), QStringLiteral("insert into LINHA (CODIGO, REPRESENTADA, DESCRICAO) values (4, 5, 'SEM SITUACAO')"));
  // Collection codes run over the whole table rather than per manufacturer: codes 1 to 4 are
  // taken, so this one is 5. Colours follow the same rule below.
  EXPECT_EQ(incluiColecao(t(), 5, QStringLiteral("INVERNO")), 5);
  EXPECT_EQ(incluiCor(t(), 0, QStringLiteral("PRETO")), 1);
  EXPECT_EQ(incluiCor(t(), 6, QStringLiteral("ROSA")), 2);

  QStringList nomes;
  for (const Opcao& o : colecoesOferecidas(t(), 5)) nomes << QString::number(o.codigo) + QLatin1Char(' ') + o.descricao;
  // The offered list ignores ATIVADO, so VERAO and SEM SITUACAO appear; only code 3, owned by
  // manufacturer 6, is left out.
  EXPECT_EQ(nomes, (QStringList{QStringLiteral("1 GERAL"), QStringLiteral("2 VERAO"), QStringLiteral("4 SEM SITUACAO"),
                                QStringLiteral("5 INVERNO")}));
  // a new collection is active; a deactivated one and one never set are not offered for a rename
  EXPECT_EQ(nomesColecoesAtivas(t(), 5), (QStringList{QStringLiteral("GERAL"), QStringLiteral("INVERNO")}));
  ASSERT_EQ(coresOferecidas(t(), 5).size(), 1);
  EXPECT_EQ(coresOferecidas(t(), 5)[0].descricao, QStringLiteral("PRETO"));

  // Looking up a name goes by code alone, with no manufacturer filter, so a collection of 6 is
  // found. An unknown code gives an empty result rather than an empty text.
  EXPECT_EQ(descricaoColecao(t(), 3), QStringLiteral("SEIS"));
  EXPECT_FALSE(descricaoColecao(t(), 9));
  EXPECT_EQ(descricaoCor(t(), 2), QStringLiteral("ROSA"));
  EXPECT_FALSE(descricaoCor(t(), 9));
}

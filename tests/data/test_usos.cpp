// What other records hold of a registry's record, and the refusal it gives.
#include <gtest/gtest.h>

#include "data/Usos.h"
#include "documents/DocumentKind.h"
#include "support/TestEnv.h"

using data::Records;
using data::Values;
using data::Where;

namespace {

// Gives each test its own installation and short helpers that insert rows. The helpers take only
// the fields a case cares about and fill in the keys, so a row's number follows from the order in
// which the test inserts it.
class UsosTest : public ::testing::Test {
 protected:
  // Tables live in different databases, so the table's definition chooses the connection. One
  // Records is made per database at first use and kept, and later calls for any table of that
  // database share it.
  Records& r(data::Name tabela) {
    auto& rec = m_records[int(data::tableDef(tabela).db)];
    // The database's enum value is the index into m_records, so it must stay between 0 and 2.
    if (!rec) rec = std::make_unique<Records>(inst.dm().connection(data::tableDef(tabela).db));
    return *rec;
  }
  void insere(data::Name tabela, const Values& v) { r(tabela).insert(tabela, v); }
  // Later rows refer to these numbers as literals: CORPRO's SEQUENCIA 1, 2 and 3 mean the first,
  // second and third produto() call. Reordering those calls changes what the colours belong to.
  int proximo(data::Name tabela, data::Name chave) { return r(tabela).nextKey(tabela, chave); }
  void cliente(const Values& v) { insere("CLIENTE", Values(v).set("CODIGO", proximo("CLIENTE", "CODIGO"))); }
  // COD_LINHA holds the manufacturer's code, not a collection. The collection is the text field
  // LINHA, passed in v when a case needs it.
  void produto(int rep, int cla, const Values& v = {}) {
    insere("PRODUTO", Values(v).set("COD_LINHA", rep).set("COD_CLASSE", cla).set("SEQ_USUARIO", proximo("PRODUTO", "SEQ_USUARIO")));
  }
  // A document's header (with its fields) of the kind.
  int documento(data::Name cabecalho, const Values& v) {
    // The number is taken before the insert and returned, so that the caller can hang items on the
    // document.
    const int n = proximo(cabecalho, "PEDIDO");
    insere(cabecalho, Values(v).set("PEDIDO", n));
    return n;
  }
  // SEQ takes the next key, so an order can hold two items alike in product and colour, as the
  // first order below does. SEQUSUARIO is fixed at 1.
  void item(data::Name itens, int pedido, int rep, int cla, const QString& cor) {
    insere(itens, {{"PEDIDO", pedido}, {"FORNECEDOR", rep}, {"CLASSE", cla}, {"SEQUSUARIO", 1}, {"COR", cor},
                   {"SEQ", proximo(itens, "SEQ")}});
  }
  testsupport::TestInstallation inst;
  // Declared after inst and so destroyed before it: the Records go while the connections they were
  // given still exist.
  std::unique_ptr<Records> m_records[3];
};

}  // namespace

// All the registries are filled once and each case then asks about one record. Rows that look
// alike but belong to another state, manufacturer or registry are there on purpose, so a count
// that is too wide shows up as a wrong number.
TEST_F(UsosTest, EachRegistryCountsItsHoldersAndNothingElse) {
  // It has 41 characters. The customer below gets left(30), which ends in the space after the
  // second DO, so the match has to work on a cut name with a trailing space.
  const QString longa = QStringLiteral("SÃO JOSÉ DOS CAMPOS DO SUL DO ALTO PARANÁ");  // longer than a customer's city
  // It has 53 characters, and the order keeps the first 50, ending in "JU".
  const QString prazo = QStringLiteral("30/60/90/120/150/180 DIAS COM ENTRADA E TAXA DE JUROS");  // longer than an order's
  insere("REGIAO", {{"CODIGO", 3}, {"DESCRICAO", "SUL"}});
  insere("REGIAO", {{"CODIGO", 4}, {"DESCRICAO", "NORTE"}});
  insere("CIDADE", {{"CODIGO", 1}, {"NOME", longa}, {"ESTADO", "PR"}, {"CODREG", 3}});
  // CODREG 0 is no region, so region 3 counts only city 1. City 5 has the same name in another
  // state, and must not take the customers of this one.
  insere("CIDADE", {{"CODIGO", 2}, {"NOME", "CURITIBA"}, {"ESTADO", "PR"}, {"CODREG", 0}});
  insere("CIDADE", {{"CODIGO", 5}, {"NOME", "CURITIBA"}, {"ESTADO", "SC"}, {"CODREG", 0}});
  insere("VENDEDOR", {{"CODIGO", 12}, {"NOME", "CARLOS"}});
  insere("VENDEDOR", {{"CODIGO", 13}, {"NOME", "ANA"}});
  insere("VENDEDOR", {{"CODIGO", 14}, {"NOME", "SEM USO"}});
  insere("TRANSP", {{"CODIGO", 1}, {"DESCRICAO", "RAPIDAO"}});
  insere("GRUCLI", {{"CODIGO", 1}, {"DESCRICAO", "REDE"}});
  insere("SEGMENTO", {{"CODIGO", 1}, {"DESCRICAO", "CALCADOS"}});
  insere("SEGMENTO", {{"CODIGO", 2}, {"DESCRICAO", "ROUPAS"}});
  // The three customers give region 3 its count of 3. Only this one holds salesperson 12, group 1
  // and the long city name; the other two share CURITIBA in PR.
  cliente({{"CODIGOREGIAO", 3}, {"CODVEN", 12}, {"CIDADE", longa.left(30)}, {"UF", "PR"}, {"CODGRU", 1}});
  cliente({{"CODIGOREGIAO", 3}, {"CIDADE", "CURITIBA"}, {"UF", "PR"}, {"CODIGOTRANSPORTADORA", 1}});
  cliente({{"CODIGOREGIAO", 3}, {"CIDADE", "CURITIBA"}, {"UF", "PR"}});
  insere("CLIREFCOM", {{"CODCLI", 1}, {"SEQ", 1}, {"CIDADE", "CURITIBA"}, {"UF", "PR"}});
  // Both links go to segment 2, leaving segment 1 unused although it exists.
  insere("SEGCLI", {{"CODCLI", 1}, {"CODSEG", 2}});
  insere("SEGCLI", {{"CODCLI", 2}, {"CODSEG", 2}});

  // a salesperson in a document of each kind
  for (auto k : {documents::Kind::Order, documents::Kind::Quote, documents::Kind::Warranty, documents::Kind::Bonus})
    documento(documents::kindOf(k).headerTable, {{"CODIGOVENDEDOR", 13}});
  // the carrier as carrier and redispatch of one order, and redispatch of another
  documento("CAPPED", {{"CODIGOTRANSPORTADORA", 1}, {"REDESPACHE", 1}});
  // Only the redispatch matches here, while the order before matches in both fields. The expected
  // "2 pedidos" therefore counts orders, not matching fields, which would give 3.
  documento("CAPPED", {{"CODIGOTRANSPORTADORA", 0}, {"REDESPACHE", 1}});
  // One invoice serves two cases: it holds manufacturer 5 in REP and carrier 1 in CODTRA.
  insere("NFPED", {{"REP", 5}, {"NF", "1"}, {"PEDIDO", 1}, {"VALOR", 1}, {"DATAPEDIDO", QDate(2024, 1, 1)},
                   {"COMISSAODIGITADA", 0}, {"DATAFATURAMENTO", QDate(2024, 1, 1)}, {"CODCLI", 1}, {"CODTRA", 1}});

  // the catalogue of manufacturers 5 and 6
  insere("REPRES", {{"CODIGO", 5}, {"NOME", "FABRICA CINCO"}});
  insere("REPRES", {{"CODIGO", 6}, {"NOME", "FABRICA SEIS"}});
  insere("REPRES", {{"CODIGO", 7}, {"NOME", "FABRICA SETE"}});
  // Naming VERAO makes this class a holder of collection 1 as well as a record of manufacturer 5.
  insere("CLASSE", {{"CODIGO", 1}, {"REPRESENTADA", 5}, {"DESCRICAO", "CAMISAS"}, {"COLECAO", "VERAO"}});
  insere("CLASSE", {{"CODIGO", 2}, {"REPRESENTADA", 5}, {"DESCRICAO", "MEIAS"}});
  insere("LINHA", {{"CODIGO", 1}, {"REPRESENTADA", 5}, {"DESCRICAO", "VERAO"}});
  insere("LINHA", {{"CODIGO", 2}, {"REPRESENTADA", 6}, {"DESCRICAO", "VERAO"}});
  // A product below has ".." as its collection, yet this record must come out unused.
  insere("LINHA", {{"CODIGO", 3}, {"REPRESENTADA", 0}, {"DESCRICAO", ".."}});
  insere("COR", {{"CODIGO", 1}, {"REP", 5}, {"DESCRICAO", "AZUL"}});
  // REP 0 stands for every manufacturer. VERDE is on product 1 (of 5) and product 3 (of 6):
  // product 1 depends on this record, while product 3 has the VERDE of 6, so the count is 1.
  insere("COR", {{"CODIGO", 2}, {"REP", 0}, {"DESCRICAO", "VERDE"}});
  insere("COR", {{"CODIGO", 3}, {"REP", 6}, {"DESCRICAO", "VERDE"}});
  insere("REPTAM", {{"CODIGOREP", 5}, {"SEQ", 1}});
  insere("REPTAM", {{"CODIGOREP", 6}, {"SEQ", 1}});
  insere("CONPGT", {{"REP", 5}, {"CODIGO", 1}, {"DESCRICAO", prazo}});
  insere("CONPGT", {{"REP", 6}, {"CODIGO", 1}, {"DESCRICAO", prazo}});
  // SEQTAM means a size grid only together with the manufacturer: this product uses grid 5/1 and
  // the third one grid 6/1, so each grid has one holder.
  produto(5, 1, {{"LINHA", "VERAO"}, {"SEQTAM", 1}});
  produto(5, 1, {{"LINHA", ".."}});
  produto(6, 0, {{"LINHA", "VERAO"}, {"SEQTAM", 1}});
  // colours of products 1 and 2 (5) and 3 (6); product 1 lists AZUL twice
  for (const auto& [seq, rep, cla, cor] : {std::tuple{1, 5, 1, "AZUL"}, {1, 5, 1, "AZUL"}, {2, 5, 1, "AZUL"},
                                            {1, 5, 1, "VERDE"}, {3, 6, 0, "AZUL"}, {3, 6, 0, "VERDE"}})
    insere("CORPRO", {{"CODIGOFORNECEDOR", rep}, {"CODIGOCLASSE", cla}, {"SEQUENCIA", seq}, {"DESCRICAO", cor},
                      {"SEQUENCIACOR", proximo("CORPRO", "SEQUENCIACOR")}});
  // an order of 5 with two AZUL items of class 1, in the collection and the
  // payment condition (cut to the column); one of 6 in its own
  const int p5 = documento("CAPPED", {{"CODIGOFORNECEDOR", 5}, {"COLECAO", "VERAO"}, {"CONDICAOPAGAMENTO", prazo.left(50)}});
  item("IMPPED", p5, 5, 1, QStringLiteral("AZUL"));
  item("IMPPED", p5, 5, 1, QStringLiteral("AZUL"));
  // The same collection name and, in its item, the same colour as the order of 5. It counts for
  // collection 2 but not for collection 1 or colour 1.
  const int p6 = documento("CAPPED", {{"CODIGOFORNECEDOR", 6}, {"COLECAO", "VERAO"}});
  item("IMPPED", p6, 6, 0, QStringLiteral("AZUL"));
  insere("POLVEN", {{"ID", 1}, {"CODREP", 5}, {"CODCLA", 1}});
  insere("NUMCLI", {{"CODIGOREPRES", 5}, {"CODIGOCLIENTE", 1}});

  using Opt = std::optional<QString>;
  // The key needs at least one condition, because the failure message below prints the value of
  // the first.
  struct Caso {
    const char* tabela;
    Where chave;
    Opt esperado;
  };
  const Where um = Where::eq("CODIGO", 1);
  // Each text lists its holders in a fixed order, leaves out those with a count of zero, uses the
  // singular for 1 and puts "e" before the last. Adding a row above can change several texts,
  // since one order may hold a manufacturer, a collection, a colour and a carrier.
  const Caso casos[] = {
      {"REGIAO", Where::eq("CODIGO", 3), QStringLiteral("Região usada por 3 clientes e 1 cidade")},
      {"REGIAO", Where::eq("CODIGO", 4), std::nullopt},
      {"REGIAO", Where::eq("CODIGO", 99), std::nullopt},  // no such record
      {"VENDEDOR", Where::eq("CODIGO", 12), QStringLiteral("Vendedor usado por 1 cliente")},
      {"VENDEDOR", Where::eq("CODIGO", 13),
       QStringLiteral("Vendedor usado por 1 pedido, 1 orçamento, 1 garantia e 1 bonificação")},
      {"VENDEDOR", Where::eq("CODIGO", 14), std::nullopt},
      // a city by name (as the customer keeps it) and state
      {"CIDADE", um, QStringLiteral("Cidade usada por 1 cliente")},
      {"CIDADE", Where::eq("CODIGO", 2), QStringLiteral("Cidade usada por 2 clientes e 1 referência comercial")},
      {"CIDADE", Where::eq("CODIGO", 5), std::nullopt},
      {"TRANSP", um, QStringLiteral("Transportadora usada por 1 cliente, 2 pedidos e 1 nota fiscal")},
      {"GRUCLI", um, QStringLiteral("Grupo de clientes usado por 1 cliente")},
      {"SEGMENTO", um, std::nullopt},
      {"SEGMENTO", Where::eq("CODIGO", 2), QStringLiteral("Segmento usado por 2 clientes")},
      // an order counts once however many of its items hold the class
      {"CLASSE", um, QStringLiteral("Classe usada por 2 produtos, 1 pedido e 1 política de venda")},
      {"CLASSE", Where::eq("CODIGO", 2), std::nullopt},
      // by name within the manufacturer: 6's products and orders are not 5's
      {"LINHA", um, QStringLiteral("Coleção usada por 1 produto, 1 classe e 1 pedido")},
      {"LINHA", Where::eq("CODIGO", 2), QStringLiteral("Coleção usada por 1 produto e 1 pedido")},
      {"LINHA", Where::eq("CODIGO", 3), std::nullopt},  // ".." names nothing
      {"COR", um, QStringLiteral("Cor usada por 2 produtos e 1 pedido")},
      // every manufacturer's colour, but 6 has its own: only 5's products
      {"COR", Where::eq("CODIGO", 2), QStringLiteral("Cor usada por 1 produto")},
      // the colour of every manufacturer still gives it
      {"COR", Where::eq("CODIGO", 3), std::nullopt},
      {"REPTAM", Where::eq("CODIGOREP", 5).andEq("SEQ", 1), QStringLiteral("Grade de tamanhos usada por 1 produto")},
      {"REPTAM", Where::eq("CODIGOREP", 6).andEq("SEQ", 1), QStringLiteral("Grade de tamanhos usada por 1 produto")},
      {"CONPGT", Where::eq("REP", 5).andEq("CODIGO", 1), QStringLiteral("Condição de pagamento usada por 1 pedido")},
      {"CONPGT", Where::eq("REP", 6).andEq("CODIGO", 1), std::nullopt},
      {"REPRES", Where::eq("CODIGO", 5),
       QStringLiteral("Representada usada por 2 produtos, 2 classes, 1 coleção, 1 cor, 1 grade de tamanhos, "
                      "1 condição de pagamento, 1 pedido, 1 número de cliente, 1 política de venda e 1 nota fiscal")},
      {"REPRES", Where::eq("CODIGO", 7), std::nullopt},
      // a table no other holds
      {"USUSEN", Where::eq("CODUSU", 1), std::nullopt},
  };
  data::Usos usos(inst.dm());
  for (const Caso& c : casos) {
    // unused: no refusal (an empty text here)
    EXPECT_EQ(usos.recusa(c.tabela, c.chave).value_or(QString()).toStdString(),
              c.esperado.value_or(QString()).toStdString())
        << c.tabela << " " << c.chave.conditions().first().value.toString().toStdString();
  }
}

// Calls only static functions, so it runs without an installation.
TEST(Usos, MessagesCountWithThousandDotsAndNameTheRegistryInItsGender) {
  using data::Usos;
  using data::Uso;
  // "Cor" is feminine and takes "usada", while "Vendedor" below takes "usado". The caller gives
  // both forms of the holder's name, and the count picks one.
  EXPECT_EQ(Usos::mensagem("COR", {{QStringLiteral("produto"), QStringLiteral("produtos"), 2},
                                   {QStringLiteral("pedido"), QStringLiteral("pedidos"), 1}}),
            QStringLiteral("Cor usada por 2 produtos e 1 pedido"));
  EXPECT_EQ(Usos::mensagem("VENDEDOR", {{QStringLiteral("cliente"), QStringLiteral("clientes"), 1234}}),
            QStringLiteral("Vendedor usado por 1.234 clientes"));
  // No holders means no refusal, so the text is empty.
  EXPECT_EQ(Usos::mensagem("REGIAO", {}), QString());
  // The table name is accepted in lower case too.
  EXPECT_TRUE(Usos::registrado("regiao"));
  EXPECT_FALSE(Usos::registrado("USUSEN"));
}

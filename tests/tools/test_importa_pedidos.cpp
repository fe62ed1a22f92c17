#include "Planilhas.h"
#include "tools/pedidos/ImportaPedidos.h"

namespace {

using namespace tools;
using importa_teste::Base;
using namespace Qt::StringLiterals;
using Estado = importacao::Resultado::Estado;

const QString kCnpj1 = u"11.222.333/0001-81"_s;  // group 1, minimum 500,00
const QString kCnpj2 = u"04.599.741/0001-91"_s;  // group 2, no minimum
const QString kCnpj3 = u"45.997.418/0001-53"_s;  // group 9, not registered

class ImportaPedidos : public Base {
 protected:
  void SetUp() override {
    data::Records t(dm.trans()), m(dm.main());
    t.insert("REPRES", {{"CODIGO", 10}, {"NOME", "FÁBRICA"}, {"IPIINCIDE", "N"}});
    for (const auto& [seq, codigo, preco] : {std::tuple{1, "P1", 100.0}, std::tuple{2, "P2", 50.0}})
      t.insert("PRODUTO", {{"COD_LINHA", 10}, {"COD_CLASSE", 0}, {"SEQ_USUARIO", seq}, {"COD_DA_FABRICA", codigo},
                           {"DESCRICAO", codigo}, {"UNIDADE", "PC"}, {"PRECO_VENDA", preco}, {"LINHA", "VERAO"},
                           {"ATIVADO", 0}});
    m.insert("GRUCLI", {{"CODIGO", 1}, {"DESCRICAO", "LOJAS"}, {"VALMINPED", 500.0}});
    m.insert("GRUCLI", {{"CODIGO", 2}, {"DESCRICAO", "SEM MÍNIMO"}});
    int codigo = 0;
    for (const auto& [cnpj, grupo] : {std::pair{kCnpj1, 1}, std::pair{kCnpj2, 2}, std::pair{kCnpj3, 9}})
      m.insert("CLIENTE", {{"CODIGO", ++codigo}, {"NOME", cnpj}, {"CGC", cnpj}, {"CODGRU", grupo}, {"CODVEN", 4},
                           {"CONTATO", "ZÉ"}, {"SITIPI", 0}});
  }
  importacao::Resultado importa(const QVector<QStringList>& linhas, const QString& colecao = {}) {
    pedidos::RegraPorGrupo regra(10, colecao, QDate(2026, 12, 18));
    return importacao::executa(dm, folha(linhas), diretas(4), 4, 1, regra);
  }
  QVector<data::Row> pedidosDo(int cliente) {
    return data::Records(dm.main()).list("CAPPED", data::Where::eq("CODIGOCLIENTE", cliente), {u"PEDIDO"_s});
  }
};

}  // namespace

TEST(RegrasDoPedido, ObservacaoComONumeroUmaVez) {
  EXPECT_EQ(pedidos::observacaoCom(u"."_s, u"4510"_s), u". / 4510"_s);
  EXPECT_EQ(pedidos::observacaoCom(u". / 4510"_s, u"4510"_s), u". / 4510"_s);
  EXPECT_EQ(pedidos::observacaoCom({}, u"4510"_s), u" Pedido(s): 4510"_s);
  EXPECT_EQ(pedidos::observacaoCom(u". / 4510"_s, {}), u". / 4510"_s) << "an empty number adds nothing";
}

// Lines gathered per customer block into the open order, priced by the
// calculator, released at the group's minimum; refused lines listed.
TEST_F(ImportaPedidos, BlocosMinimoDoGrupoEObservacao) {
  const QVector<QStringList> primeira = {{kCnpj1, u"P1"_s, u"2"_s, u"4510"_s},
                                         {kCnpj1, u"P1"_s, u"1"_s, u"4510"_s},
                                         {kCnpj1, u"XX"_s, u"1"_s, u"4511"_s},
                                         {u"99.999.999/9999-99"_s, u"P1"_s, u"1"_s, u"1"_s},
                                         {u"99.999.999/9999-99"_s, u"P2"_s, u"1"_s, u"1"_s},
                                         {kCnpj2, u"P2"_s, u"2,5"_s, u"4600"_s},
                                         {kCnpj1, u"P2"_s, u"1"_s, u"4511"_s},
                                         {kCnpj3, u"P1"_s, u"60"_s, u"7"_s},
                                         {kCnpj3, u"P2"_s, u"abc"_s, u"7"_s}};
  auto r = importa(primeira);
  ASSERT_EQ(r.estado, Estado::Pronto) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 5);
  ASSERT_EQ(r.recusas.size(), 4);
  EXPECT_EQ(r.recusas[0].motivo, u"PRODUTO NÃO CADASTRADO NA REPRESENTADA: XX"_s);
  EXPECT_EQ(r.recusas[1].chave, u"99.999.999/9999-99 ou Prod.: P1"_s);
  EXPECT_EQ(r.recusas[1].motivo, u"CLIENTE NÃO CADASTRADO: 99.999.999/9999-99"_s);
  EXPECT_EQ(r.recusas[2].linha, 5);
  EXPECT_EQ(r.recusas[3].motivo, u"QUANTIDADE INVÁLIDA: abc"_s);

  // customer 1: one order over both blocks, 3 x 100 + 1 x 50, below 500
  auto p1 = pedidosDo(1);
  ASSERT_EQ(p1.size(), 1);
  const int pedido = p1[0].toInt("PEDIDO");
  EXPECT_DOUBLE_EQ(p1[0].toDouble("VALORPEDIDO"), 350);
  EXPECT_EQ(p1[0].toInt("BORDERO"), 1);
  EXPECT_EQ(p1[0].toText("OBSERVACAO"), u". / 4510 / 4511"_s);
  EXPECT_EQ(p1[0].toInt("CODIGOVENDEDOR"), 4);
  EXPECT_EQ(p1[0].toText("ORDCOM"), u"4510"_s);
  const auto itens = data::Records(dm.main()).list("IMPPED", data::Where::eq("PEDIDO", pedido), {u"SEQ"_s});
  ASSERT_EQ(itens.size(), 2);
  EXPECT_DOUBLE_EQ(itens[0].toDouble("QTDTOTAL"), 3);
  EXPECT_DOUBLE_EQ(itens[0].toDouble("PRECOTOTAL"), 300);
  EXPECT_EQ(itens[1].toInt("ITEM"), 2);
  EXPECT_TRUE(data::Records(dm.trans()).exists("SITPED", data::Where::eq("PEDIDO", pedido)));
  EXPECT_TRUE(data::Records(dm.trans()).exists("CONTPED", data::Where::eq("PEDIDO", pedido)));
  // customer 2: a group without a minimum takes 6000,00; 2,5 x 50
  const auto p2 = pedidosDo(2);
  ASSERT_EQ(p2.size(), 1);
  EXPECT_DOUBLE_EQ(p2[0].toDouble("VALORPEDIDO"), 125);
  EXPECT_EQ(p2[0].toInt("BORDERO"), 1);
  // customer 3: a group not registered takes 6000,00 too, and 6000,00 reaches it
  const auto p3 = pedidosDo(3);
  ASSERT_EQ(p3.size(), 1);
  EXPECT_EQ(p3[0].toInt("BORDERO"), 0);

  // a later import crosses customer 1's minimum; the next one opens a new order
  r = importa({{kCnpj1, u"P1"_s, u"2"_s, u"4512"_s}});
  p1 = pedidosDo(1);
  ASSERT_EQ(p1.size(), 1);
  EXPECT_DOUBLE_EQ(p1[0].toDouble("VALORPEDIDO"), 550);
  EXPECT_EQ(p1[0].toInt("BORDERO"), 0);
  r = importa({{kCnpj1, u"P2"_s, u"1"_s, u"4513"_s}});
  p1 = pedidosDo(1);
  ASSERT_EQ(p1.size(), 2);
  EXPECT_EQ(p1[1].toInt("BORDERO"), 1);
  EXPECT_GT(p1[1].toInt("PEDIDO"), pedido);
  EXPECT_EQ(p1[1].toText("OBSERVACAO"), u". / 4513"_s);

  // the first sheet again: its lines are of manufacturer's orders already
  // imported for their customers, into an order still open or one released
  // since; nothing is added, and only the unknown customer is refused
  const auto estado = [&] {
    return db::scalar(dm.main(), u"select count(*) || '/' || sum(c.VALORPEDIDO) || '/' || (select sum(QTDTOTAL) from "
                                 u"IMPPED) from CAPPED c"_s)
        ->toString();
  };
  const QString antes = estado();
  r = importa(primeira);
  ASSERT_EQ(r.estado, Estado::Pronto) << r.erro.toStdString();
  EXPECT_EQ(r.gravadas, 0);
  EXPECT_EQ(r.existentes, 7);
  EXPECT_EQ(r.recusas.size(), 2);
  EXPECT_EQ(estado(), antes);
  EXPECT_EQ(importacao::mensagemFinal(r),
            u"NENHUMA LINHA FOI GRAVADA - 2 RECUSADA(S): VEJA A PLANILHA DAS RECUSAS - 7 LINHA(S) JÁ IMPORTADA(S)"_s);

  // an order typed in the order window keeps the customer's purchase order
  // there: the same number on the sheet is still imported
  db::execute(dm.main(), u"insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, PEDIDOVENDEDOR, ORDCOM, "
                         u"CONDICAOPAGAMENTO, BORDERO) values (9000, 2, 10, -1, '4700', '30/60', 0)"_s);
  EXPECT_EQ(importa({{kCnpj2, u"P1"_s, u"1"_s, u"4700"_s}}).gravadas, 1);
}

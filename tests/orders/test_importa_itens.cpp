#include <gtest/gtest.h>

#include "excel/Nfes.h"
#include "orders/Catalogo.h"
#include "docwindow/ImportaItensExcel.h"
#include "docwindow/ImportaItensNfe.h"
#include "support/TestEnv.h"

using core::Money;
using docfixture::M;
using namespace docwindow::importacao;
using namespace testpedido;

namespace {

// A sheet as the user keeps it: titles in row 1, then code, quantity,
// price, IPI, ST, discount and cascade in columns A to G.
excel::Folha folha(const std::vector<std::vector<const char*>>& linhas) {
  excel::Folha::Montagem m(QStringLiteral("Itens"), {});
  const QStringList titulos{QStringLiteral("COD"), QStringLiteral("QTD"), QStringLiteral("PRECO"), QStringLiteral("IPI"),
                            QStringLiteral("ST"),  QStringLiteral("DESC"), QStringLiteral("MULT")};
  for (int c = 0; c < titulos.size(); ++c) m.texto(0, c, titulos[c]);
  for (size_t l = 0; l < linhas.size(); ++l)
    for (size_t c = 0; c < linhas[l].size(); ++c) m.texto(int(l) + 1, int(c), QString::fromUtf8(linhas[l][c]));
  return m.termina();
}

QHash<int, int> mapaCompleto() {
  QHash<int, int> m;
  for (int k = Codigo; k <= DescMult; ++k) m.insert(k, k);
  return m;
}

QStringList motivos(const ResultadoExcel& r) {
  QStringList out;
  for (const Recusa& x : r.recusas) out << QStringLiteral("%1 %2").arg(x.linha).arg(x.motivo);
  return out;
}

class ImportaItens : public ::testing::Test {
 protected:
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  data::Records trans{dm.trans()};

  void SetUp() override {
    produto(dm, {1, 1, "P1", 15, 10});
    produto(dm, {1, 2, "P2", 30});
    produto(dm, {2, 3, "P3", 7});
    produto(dm, {2, 5, "P5", 3, 0, 0, "12"});
    produto(dm, {2, 6, "P6", 3, 0, 0, "12"});
    produto(dm, {3, 7, "P7", 50, 0, 0, "1", 2});
    produto(dm, {1, 8, "P8", 9});
    trans.insert("PREPRO", {{"LINHA", kRep}, {"CLASSE", 1}, {"SEQ", 2}, {"REFERENCIA", "TAB1"}, {"PRECO", 20.0}});
    trans.insert("PRODESDAT", {{"ID", 1}, {"CODREP", kRep}, {"DESCONTO", 4.0}, {"CODPRO", "P3"}});
    trans.insert("PRODESDAT", {{"ID", 2}, {"CODREP", kRep}, {"DESCONTO", 8.0}, {"CODPRO", "P3"}});
    trans.insert("SUBTRIEMPCLI", {{"CODREP", kRep}, {"CODCLI", kCliente}, {"PER", 3.5}});
    // P7's sizes: the grid's columns are not in the sizes' order
    const char* tamanhos[] = {"33", "34", "35"};
    for (int n = 0; n < 3; ++n) {
      data::Values v{{"CODIGOFORNECEDOR", kRep}, {"CODIGOCLASSE", 3}, {"SEQUENCIA", 7}, {"SEQUENCIATAM", n + 1},
                     {"TAMANHO", QString::fromLatin1(tamanhos[n])}};
      if (n > 0) v.set("QTDVEN", double(n + 1));  // no default for the first size
      trans.insert("TAMPRO", v);
    }
    trans.insert("REPTAM", {{"CODIGOREP", kRep}, {"SEQ", 2}, {"T2", "33"}, {"T3", "34"}, {"T5", "35"}});
  }
};

}  // namespace

// Good rows become items as if typed; bad ones are listed with their reason
// and leave nothing behind.
TEST_F(ImportaItens, LinhasBoasEntramAsRuinsSaoListadas) {
  pedido(dm, 500);
  const auto res = importaExcel(dm, aberto(500),
                                folha({{"P1", "10", "12,50", "", "", "5", "10;5"},
                                       {"P2", "3"},
                                       {"P3", "2", "", "", "", "2"},
                                       {"XX", "1"},
                                       {},
                                       {"P1", "2"},
                                       {"P5", "30"},
                                       {"P6", "24"},
                                       {"P7", "4"},
                                       {"P8", "1", "dez"},
                                       {"P6", "-2"},
                                       {"YY", "1,5"},  // no such product: refused before its quantity is read
                                       {"P6", "2,5"},  // no whole number: the run stops here
                                       {"XX", "1"}}),
                                mapaCompleto(), 2, false);
  EXPECT_EQ(res.importados, 5);
  EXPECT_EQ(motivos(res), (QStringList{QStringLiteral("5 NÃO EXISTE"), QStringLiteral("7 EM DUPLICIDADE"),
                                       QStringLiteral("8 NÃO É MMÚLTIPLO DA EMBALAGEM"),
                                       QStringLiteral("11 PREÇO INVÁLIDO"), QStringLiteral("12 QUANTIDADE INVÁLIDA"),
                                       QStringLiteral("13 NÃO EXISTE")}));
  EXPECT_EQ(res.paradaNaLinha, 14);
  EXPECT_EQ(res.motivoParada, QStringLiteral("QUANTIDADE INVÁLIDA - P6: 2,5"));
  EXPECT_EQ(res.recusas[0].mensagem, QStringLiteral("PRODUTO NÃO EXISTE - XX"));
  EXPECT_EQ(res.recusas[1].mensagem, QStringLiteral("PRODUTO JÁ LANÇADO  - P1"));
  EXPECT_EQ(res.recusas[2].mensagem, QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : 12"));

  const auto it = itens(dm, 500);
  ASSERT_EQ(it.size(), 5);
  struct Esperado {
    const char* produto;
    double valor, qtd, percDes, ipi;
  };
  const Esperado esperados[] = {{"P1", 12.5, 10, 5, 10},  // the sheet's price, the product's IPI for a 0
                                {"P2", 20, 3, 0, 0},      // the price table's price
                                {"P3", 7, 2, 8, 0},       // the sale price; the last dated discount wins
                                {"P6", 3, 24, 0, 0},
                                {"P7", 50, 9, 0, 0}};
  for (int i = 0; i < 5; ++i) {
    const data::Row& r = it[i];
    const Esperado& e = esperados[i];
    EXPECT_EQ(r.toInt("ITEM"), i + 1);
    EXPECT_EQ(r.toInt("SEQ"), i + 1);
    EXPECT_EQ(r.toInt("FORNECEDOR"), kRep);
    EXPECT_EQ(r.toText("PRODUTO"), QString::fromLatin1(e.produto));
    EXPECT_EQ(r.toText("COR"), QStringLiteral("."));
    EXPECT_EQ(r.toText("UNIDADE"), QStringLiteral("PR"));
    EXPECT_EQ(r.toMoney("VALORDIGITADO"), Money::fromDouble(e.valor)) << e.produto;
    EXPECT_EQ(r.toMoney("QTDTOTAL"), Money::fromDouble(e.qtd)) << e.produto;
    EXPECT_EQ(r.toMoney("PERCDES"), Money::fromDouble(e.percDes)) << e.produto;
    EXPECT_EQ(r.toMoney("IPIPER"), Money::fromDouble(e.ipi)) << e.produto;
    EXPECT_EQ(r.toMoney("SUBTRI"), M("3.5")) << "the customer's ST for the manufacturer";
  }
  // the item's cascade, in order, and its price through the calculation
  const auto permul = data::Records(dm.main()).list("PERMUL", data::Where::eq("PEDIDO", 500), {QStringLiteral("SEQ")});
  ASSERT_EQ(permul.size(), 2);
  EXPECT_EQ(permul[0].toInt("ITEM"), 1);
  EXPECT_EQ(permul[0].toText("PRODUTO"), QStringLiteral("P1"));
  EXPECT_EQ(permul[0].toText("COR"), QStringLiteral("*"));
  EXPECT_EQ(permul[0].toMoney("PERCENTUAL"), M("10"));
  EXPECT_EQ(permul[1].toMoney("PERCENTUAL"), M("5"));
  // 12.50 less 5 %, 10 % and 5 % is 10.1531; with 10 % IPI and 3.5 % ST on it
  EXPECT_EQ(it[0].toMoney("PRECOUNITARIO"), M("11.5593"));
  EXPECT_EQ(it[1].toMoney("PRECOUNITARIO"), M("20.7"));
  // the sizes' default quantities, each in the grid's column of its size;
  // the first size without one keeps the sheet's quantity
  EXPECT_EQ(it[4].toText("TIPO"), QStringLiteral("B"));
  EXPECT_EQ(it[4].toInt("T2"), 4);
  EXPECT_EQ(it[4].toInt("T3"), 2);
  EXPECT_EQ(it[4].toInt("T5"), 3);
  EXPECT_EQ(it[4].toInt("T1"), 0);
  // as after any item save, the order waits for "Cálculo"
  EXPECT_EQ(docfixture::money(dm.main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 500")), Money());
}

// With "add the duplicates" a product already there takes the quantities;
// the discount bands by value apply unless the window's box turns them off.
TEST_F(ImportaItens, DuplicadosSomamEPoliticaDeVendas) {
  politicaDeDesconto(dm, 1, 2);
  for (const int numero : {600, 601}) {
    pedido(dm, numero);
    docfixture::addItem(dm, documents::orderKind(), numero,
                        {.item = 1, .produto = QStringLiteral("P1"), .valor = 15, .qtd = 5, .percDes = 7, .fornecedor = kRep});
    docfixture::addItem(dm, documents::orderKind(), numero,
                        {.item = 2, .produto = QStringLiteral("Z"), .valor = 1, .qtd = 1, .percDes = 4, .fornecedor = kRep, .classe = 0});
    auto doc = aberto(numero);
    doc.naoIncidePolitica = numero == 601;
    const auto res = importaExcel(dm, doc, folha({{"P1", "3"}, {"P1", "2"}, {"P2", "1"}, {"P7", "1"}, {"P7", "1"}}),
                                  mapaCompleto(), 2, true);
    EXPECT_TRUE(res.recusas.isEmpty());
    EXPECT_EQ(res.importados, 2);
    EXPECT_EQ(res.somados, 3);
    const auto it = itens(dm, numero);
    ASSERT_EQ(it.size(), 4);
    EXPECT_EQ(it[0].toMoney("QTDTOTAL"), M("10"));
    EXPECT_EQ(it[0].toMoney("VALORDIGITADO"), M("15")) << "the item keeps its values";
    EXPECT_EQ(it[3].toText("PRODUTO"), QStringLiteral("P7"));
    EXPECT_EQ(it[3].toInt("T2"), 2);
    EXPECT_EQ(it[3].toInt("T3"), 4);
    EXPECT_EQ(it[3].toMoney("QTDTOTAL"), M("12"));
    if (numero == 600) {
      EXPECT_EQ(it[0].toMoney("PERCDES"), M("2")) << "class 1 takes its band";
      EXPECT_EQ(it[2].toMoney("PERCDES"), M("2"));
      EXPECT_EQ(it[3].toMoney("PERCDES"), M("0")) << "class 3 has no band";
    } else {
      EXPECT_EQ(it[0].toMoney("PERCDES"), M("7"));
      EXPECT_EQ(it[2].toMoney("PERCDES"), M("0"));
    }
    EXPECT_EQ(it[1].toMoney("PERCDES"), M("4")) << "class 0 keeps its discount";
  }
}

// A failure while writing leaves the order as it was: no item, no discount.
TEST_F(ImportaItens, FalhaNaGravacaoNaoDeixaNadaPelaMetade) {
  pedido(dm, 700);
  docfixture::addItem(dm, documents::orderKind(), 700, {.item = 1, .produto = QStringLiteral("Q"), .fornecedor = kRep});
  // an item the calculation refuses, typed by another program
  db::execute(dm.main(), QStringLiteral("update IMPPED set VALORDIGITADO = null where PEDIDO = 700"));
  db::execute(dm.main(), QStringLiteral("update CAPPED set VALORPEDIDO = 99 where PEDIDO = 700"));
  EXPECT_THROW(importaExcel(dm, aberto(700), folha({{"P1", "1", "", "", "", "", "10"}, {"P2", "2"}}), mapaCompleto(), 2,
                            false),
               documents::Error);
  EXPECT_EQ(itens(dm, 700).size(), 1);
  EXPECT_FALSE(data::Records(dm.main()).exists("PERMUL", data::Where::eq("PEDIDO", 700)));
  EXPECT_EQ(docfixture::money(dm.main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 700")), M("99"));
}

TEST_F(ImportaItens, ConferenciaDoInicio) {
  const excel::Folha f = folha({{"P1", "1"}, {"", "2"}});
  QHash<int, int> soCodigo{{Codigo, 1}};
  EXPECT_TRUE(confereInicio(f, soCodigo, 2).has_value()) << "the quantity column must be mapped";
  EXPECT_EQ(confereInicio(f, mapaCompleto(), 2), std::nullopt);
  EXPECT_EQ(confereInicio(f, mapaCompleto(), 3), app::planilha::mensagemTabela());
  EXPECT_EQ(confereInicio(f, mapaCompleto(), 40), app::planilha::mensagemTabela());
  EXPECT_EQ(confereInicio(excel::Folha(), mapaCompleto(), 1), app::planilha::mensagemTabela()) << "an empty sheet";
  EXPECT_EQ(app::planilha::linhaInicial(QStringLiteral(" 2 ")), 2);
  EXPECT_EQ(app::planilha::linhaInicial(QStringLiteral("a")), std::nullopt);
  EXPECT_EQ(app::planilha::linhaInicial(QStringLiteral("0")), std::nullopt);
}

// Every line of the invoice becomes a free item, in order; a second import
// adds them again.
TEST_F(ImportaItens, NotaComTresItens) {
  pedido(dm, 800);
  const nfe::Nota nota = nfe::leXml(testnfe::tresItens());
  EXPECT_EQ(importaNota(dm, aberto(800), nota).itens, 3);
  importaNota(dm, aberto(800), nota);
  const auto it = itens(dm, 800);
  ASSERT_EQ(it.size(), 6);
  struct Esperado {
    const char* produto;
    const char* qtd;
    const char* valor;
    const char* ipi;
    const char* percDes;
  };
  const Esperado esperados[] = {{"SAP-10", "12", "89.9", "10", "10"},  // 107.88 off 1078.80
                                {"BOT-7", "3", "10.1235", "5", "0"},
                                {"CIN-1", "2.5", "20", "0", "0"}};
  for (int i = 0; i < 6; ++i) {
    const data::Row& r = it[i];
    const Esperado& e = esperados[i % 3];
    EXPECT_EQ(r.toInt("ITEM"), i + 1);
    EXPECT_EQ(r.toInt("FORNECEDOR"), 999);
    EXPECT_EQ(r.toInt("CLASSE"), 1);
    EXPECT_EQ(r.toInt("SEQUSUARIO"), 1);
    EXPECT_EQ(r.toInt("SEQ"), i + 1);
    EXPECT_EQ(r.toText("COR"), QStringLiteral("."));
    EXPECT_EQ(r.toText("UNIDADE"), QStringLiteral(".."));
    EXPECT_EQ(r.toText("PRODUTO"), QString::fromLatin1(e.produto));
    EXPECT_EQ(r.toMoney("QTDTOTAL"), M(e.qtd));
    EXPECT_EQ(r.toMoney("VALORDIGITADO"), M(e.valor));
    EXPECT_EQ(r.toMoney("IPIPER"), M(e.ipi));
    EXPECT_EQ(r.toMoney("PERCDES"), M(e.percDes));
    EXPECT_EQ(r.toMoney("SUBTRI"), Money());
    EXPECT_EQ(r.toInt("T1"), 0);
  }
  EXPECT_EQ(it[1].toText("DESCRICAO"), QStringLiteral("Bota cano médio"));
  // the colour field's text goes to every item
  auto doc = aberto(800);
  doc.corP = QStringLiteral("AZUL");
  importaNota(dm, doc, nota);
  EXPECT_EQ(itens(dm, 800).last().toText("COR"), QStringLiteral("AZUL"));
}

TEST_F(ImportaItens, NotaComElementoFaltandoNaoEntra) {
  pedido(dm, 801);
  const nfe::Nota nota = nfe::leXml(testnfe::nota(testnfe::det(1, "A", "Um", "1.0000", "5.00", "5.00") +
                                                  testnfe::det(2, "B", "Dois", nullptr, "5.00", "5.00") +
                                                  testnfe::det(3, nullptr, "Três", "1.0000", "5.00", "5.00")));
  try {
    importaNota(dm, aberto(801), nota);
    FAIL() << "importou uma nota incompleta";
  } catch (const nfe::Erro& e) {
    EXPECT_TRUE(e.texto().contains(QStringLiteral("item 2 sem quantidade (qCom)"))) << e.texto().toStdString();
    EXPECT_TRUE(e.texto().contains(QStringLiteral("item 3 sem código (cProd)"))) << e.texto().toStdString();
  }
  EXPECT_TRUE(itens(dm, 801).isEmpty());
}

// The sheet's rows go through the one check of an item's values: what the
// items window refuses is refused here, row by row, and nothing of a
// refused row is written; a figure beyond money is refused, never wrapped.
TEST_F(ImportaItens, LinhasComValoresQueNenhumItemPodeTerSaoRecusadas) {
  pedido(dm, 710);
  const auto res = importaExcel(dm, aberto(710),
                                folha({{"P1", "1000000000", "1000000"},
                                       {"P2", "3", "", "", "", "150"},
                                       {"P8", "1", "9", "-5"},
                                       {"P5", "12", "3", "", "", "-2"},
                                       {"P7", "1", "", "", "", "", "10;2500"},
                                       {"P6", "24"}}),
                                mapaCompleto(), 2, false);
  EXPECT_EQ(res.importados, 1);
  EXPECT_EQ(motivos(res), (QStringList{QStringLiteral("2 VALOR DO ITEM 1.138.500.000.000.000,00 FORA DO LIMITE (0 A 999.999.999,99)"),
                                       QStringLiteral("3 DESCONTO ACIMA DE 100% NÃO É PERMITIDO"),
                                       QStringLiteral("4 IPI NEGATIVO NÃO É PERMITIDO"),
                                       QStringLiteral("5 DESCONTO NEGATIVO NÃO É PERMITIDO"),
                                       QStringLiteral("6 DESCONTO ACIMA DE 100% NÃO É PERMITIDO")}));
  EXPECT_EQ(res.recusas[0].mensagem.toStdString(),
            "valor do item 1.138.500.000.000.000,00 fora do limite (0 a 999.999.999,99) - P1");
  const auto it = itens(dm, 710);
  ASSERT_EQ(it.size(), 1);
  EXPECT_EQ(it[0].toText("PRODUTO"), QStringLiteral("P6"));
  EXPECT_FALSE(data::Records(dm.main()).exists("PERMUL", data::Where::eq("PEDIDO", 710)));
}

// Rows that each fit but whose order does not: the calculation's guard
// refuses the whole import and nothing is written.
TEST_F(ImportaItens, UmPedidoAlemDoLimiteNaoGravaNada) {
  pedido(dm, 711);
  try {
    importaExcel(dm, aberto(711), folha({{"P1", "1", "600000000"}, {"P2", "1", "600000000"}}), mapaCompleto(), 2, false);
    ADD_FAILURE() << "importou um pedido além do limite";
  } catch (const documents::Error& e) {
    EXPECT_EQ(e.text().toStdString(),
              "Erro no cálculo do pedido 711: total 1.304.100.000,00 fora do limite (0 a 999.999.999,99)");
  }
  EXPECT_TRUE(itens(dm, 711).isEmpty());
}

// "Add the duplicates": the sum of a product's rows stays within an item's
// quantity, whether the item is new or already in the order (three rows of
// 1,000,000,000 once summed in an int to -1,294,967,296).
TEST_F(ImportaItens, DuplicadosSomadosNaoPassamDoLimite) {
  pedido(dm, 712);
  docfixture::addItem(dm, documents::orderKind(), 712,
                      {.item = 1, .produto = QStringLiteral("P1"), .valor = 0.4, .qtd = 5, .fornecedor = kRep});
  // worth 0,40 each: the largest quantities stay within the limit of money, the order too
  const auto res = importaExcel(dm, aberto(712),
                                folha({{"P8", "1000000000", "0,4"},
                                       {"P8", "1000000000"},
                                       {"P8", "1000000000"},
                                       {"P1", "999999995"},
                                       {"P1", "1"}}),
                                mapaCompleto(), 2, true);
  EXPECT_EQ(motivos(res), (QStringList{QStringLiteral("3 QUANTIDADE FORA DO LIMITE (0 A 1.000.000.000)"),
                                       QStringLiteral("4 QUANTIDADE FORA DO LIMITE (0 A 1.000.000.000)"),
                                       QStringLiteral("6 QUANTIDADE FORA DO LIMITE (0 A 1.000.000.000)")}));
  const auto it = itens(dm, 712);
  ASSERT_EQ(it.size(), 2);
  EXPECT_EQ(it[0].toMoney("QTDTOTAL"), M("1000000000"));
  EXPECT_EQ(it[1].toMoney("QTDTOTAL"), M("1000000000"));
}

// An invoice's lines go through the same check, and a code longer than the
// item's product code is named, never cut: the invoice is refused whole.
TEST_F(ImportaItens, NotaComValoresOuCodigosQueNaoCabemNaoEntra) {
  pedido(dm, 802);
  struct Caso {
    const char* nome;
    QByteArray det;
    const char* mensagem;  // empty: imported
  };
  const Caso casos[] = {
      {"a code of 26 characters", testnfe::det(1, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Um", "1.0000", "5.00", "5.00"),
       "item 1 com código ABCDEFGHIJKLMNOPQRSTUVWXYZ maior que 20 caracteres"},
      {"a code of 21 characters", testnfe::det(1, "ABCDEFGHIJKLMNOPQRSTU", "Um", "1.0000", "5.00", "5.00"),
       "item 1 com código ABCDEFGHIJKLMNOPQRSTU maior que 20 caracteres"},
      {"the discount over a value beyond money",
       testnfe::det(1, "A", "Um", "1000000000.0000", "1000000.00", "0.00", "10.00"), "item 1: valor fora do limite"},
      {"a value beyond money", testnfe::det(1, "A", "Um", "1000000000.0000", "1000000.00", "0.00"),
       "item 1: valor fora do limite"},
      {"a discount above the line's value", testnfe::det(1, "A", "Um", "1.0000", "10.00", "10.00", "15.00"),
       "item 1: Desconto acima de 100% não é permitido"},
      {"a code of 20 characters", testnfe::det(1, "ABCDEFGHIJKLMNOPQRST", "Um", "1.0000", "5.00", "5.00"), ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    const nfe::Nota nota = nfe::leXml(testnfe::nota(c.det + testnfe::det(2, "B", "Dois", "1.0000", "5.00", "5.00")));
    if (!*c.mensagem) {
      EXPECT_EQ(importaNota(dm, aberto(802), nota).itens, 2);
      EXPECT_EQ(itens(dm, 802).first().toText("PRODUTO"), QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
      continue;
    }
    try {
      importaNota(dm, aberto(802), nota);
      ADD_FAILURE() << "importou";
    } catch (const nfe::Erro& e) {
      EXPECT_TRUE(e.texto().contains(QString::fromUtf8(c.mensagem))) << e.texto().toStdString();
    }
    EXPECT_TRUE(itens(dm, 802).isEmpty());
  }
}

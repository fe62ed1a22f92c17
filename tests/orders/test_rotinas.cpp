// The routines under the order entry window: the header check and insert,
// the item's price while typed, its quantities per size, its save with its
// discounts, the class discount bands and the calculation's checks.
#include <chrono>
#include <future>
#include <thread>

#include "Fixture.h"
#include "data/InstallFiles.h"
#include "documents/DocumentTables.h"
#include "docwindow/Ajuste.h"
#include "docwindow/Capa.h"
#include "docwindow/Descontos.h"
#include "docwindow/Finaliza.h"
#include "docwindow/Itens.h"
#include "orders/Descritor.h"
#include "registry/productlookup/Simulacao.h"

using namespace pedidos;
using namespace docwindow;
using orders::descritorPedido;

namespace {

class Rotinas : public Base {
 protected:
  const documents::DocumentKind& k() { return documents::orderKind(); }
  void cabecalho(int pedido) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), pedido);
    h.insert(QStringLiteral("CODIGOCLIENTE"), 1);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("DATAPEDIDO"), QDate(2026, 3, 5));
    documents::insertHeader(main(), k(), h);
  }
  // The sandal in a colour with its sizes typed at positions 34, 35, 36.
  ItemDigitado sandalia(const QString& cor, std::initializer_list<const char*> quantidades) {
    ItemDigitado it;
    it.chave = {10, 1, 1};
    it.seqTam = 1;
    it.produto = QStringLiteral("SAND1");
    it.descricao = QStringLiteral("SANDALIA");
    it.cor = cor;
    it.valor = M("100");
    it.tamanhos = {QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("36")};
    it.semGrade = false;
    int n = 0;
    for (const char* q : quantidades) it.tela.push_back({it.tamanhos.value(n++), QString::fromLatin1(q)});
    return it;
  }
  ItemGravado grava(int pedido, const ItemDigitado& it, AcaoItem acao = AcaoItem::Nova) {
    return gravaItem(dm(), k(), pedido, it, acao, {});
  }
};

}  // namespace

TEST_F(Rotinas, TheHeaderCheckNamesTheFirstMissingField) {
  struct Caso {
    std::initializer_list<int> ligadas;
    const char* fornecedor;
    const char* vendedor;
    QString colecao;
    const char* mensagem;
    CampoCapa campo;
  };
  const Caso casos[] = {
      {{4}, "10", "3", {}, "PREVISÃO DE ENTREGA NÃO FOI PREENCHIDA  ", CampoCapa::Previsao},
      {{23}, "10", "3", QStringLiteral("."), "Coleção  NÃO FOI PREENCHIDA ", CampoCapa::Colecao},
      {{20, 23}, "10", "3", QStringLiteral("VERAO"), "TABELA DE PREÇO NÃO FOI PREENCHIDA ", CampoCapa::Referencia},
      {{}, "0", "3", {}, "CÓDIGO REPRESENTADA INVÁLIDO!!!! ", CampoCapa::Fornecedor},
      {{}, ".", "3", {}, "CÓDIGO REPRESENTADA INVÁLIDO!!!! ", CampoCapa::Fornecedor},
      {{}, "10", "", {}, "CÓDIGO VENDEDOR INVÁLIDO!!!! ", CampoCapa::Vendedor},
  };
  for (const Caso& c : casos) {
    QString par(70, QLatin1Char('0'));
    for (int p : c.ligadas) par[p - 1] = QLatin1Char('1');
    Capa capa;
    capa.fornecedor = QString::fromLatin1(c.fornecedor);
    capa.vendedor = QString::fromLatin1(c.vendedor);
    capa.previsao = QStringLiteral(".");
    capa.previsaoData = QStringLiteral("  /  /    ");
    capa.colecao = c.colecao;
    const auto r = validaCapa(par, capa);
    ASSERT_TRUE(r.has_value()) << c.mensagem;
    EXPECT_EQ(r->mensagem, QString::fromUtf8(c.mensagem));
    EXPECT_EQ(r->campo, c.campo) << c.mensagem;
  }
  // a date forecast fills the forecast
  Capa capa;
  capa.fornecedor = QStringLiteral("10");
  capa.vendedor = QStringLiteral("0");
  capa.previsaoData = QStringLiteral("05/03/2026");
  EXPECT_FALSE(validaCapa(QString(70, QLatin1Char('0')).replace(3, 1, QLatin1Char('1')), capa).has_value());
}

TEST_F(Rotinas, ANewHeaderTakesTheNextSequenceOrNothingIsWritten) {
  Capa c;
  c.pedido = 7;
  c.cliente = 1;
  c.dataPedido = QDate(2026, 3, 5);
  c.fornecedor = QStringLiteral("10");
  c.vendedor = QStringLiteral("3");
  c.valorTotal = M("1500");
  const CapaInserida nova = insereCapa(dm(), descritorPedido(), c, QString(), false);
  EXPECT_EQ(nova.pedSeqRep, 58);
  EXPECT_EQ(nova.transportadora, 4);  // the customer's
  const QString h = QStringLiteral("select %1 from CAPPED where PEDIDO = 7");
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("PEDSEQREP"))), 58);
  EXPECT_EQ(valor(main(), h.arg(QStringLiteral("PEDIDOREP"))).toString(), QStringLiteral("0"));
  EXPECT_EQ(conta(main(), h.arg(QStringLiteral("PEDIDOVENDEDOR"))), -1);
  EXPECT_EQ(valor(main(), h.arg(QStringLiteral("SEL"))).toString(), QStringLiteral("."));
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 58);

  // the number taken: the manufacturer's sequence does not move
  EXPECT_THROW(insereCapa(dm(), descritorPedido(), c, QString(), false), documents::Error);
  c.pedido = 8;
  c.fornecedor = QStringLiteral("77");
  EXPECT_THROW(insereCapa(dm(), descritorPedido(), c, QString(), false), documents::Error);
  EXPECT_EQ(conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")), 58);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED")), 1);
}

// Another workstation saving a header of the same manufacturer at this
// moment holds its sequence: this header waits for it and takes the next
// one, whether that save commits or is given up.
TEST_F(Rotinas, ANewHeaderWhileAnotherDeskHoldsTheSequenceTakesTheOneAfterIt) {
  const auto arq = data::readArqDir(inst.folder());
  ASSERT_TRUE(arq);
  const QString banco = data::databaseLocation(arq->transDb);
  Capa c;
  c.cliente = 1;
  c.dataPedido = QDate(2026, 3, 5);
  c.fornecedor = QStringLiteral("10");
  c.vendedor = QStringLiteral("3");
  const auto seq = [&] { return conta(trans(), QStringLiteral("select PEDSEQ from REPRES where CODIGO = 10")); };
  const int antes = seq();
  for (const bool confirma : {true, false}) {
    SCOPED_TRACE(confirma ? "the other desk commits" : "the other desk gives up");
    c.pedido = confirma ? 7 : 8;
    std::promise<void> segurando;
    std::thread outraEstacao([&] {
      db::Connection outra(QStringLiteral("OutraEstacaoSequencia"));
      outra.open(banco, QStringLiteral("masterkey"));
      outra.begin();
      db::execute(outra, QStringLiteral("update REPRES set PEDSEQ = PEDSEQ + 1 where CODIGO = 10"));
      segurando.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      if (confirma) outra.commit();
      else outra.rollback();
    });
    segurando.get_future().wait();
    const int esperado = seq() + (confirma ? 2 : 1);
    std::optional<CapaInserida> nova;
    try {
      nova = insereCapa(dm(), descritorPedido(), c, QString(), false);
    } catch (const documents::Error& e) {
      ADD_FAILURE() << e.text().toStdString();
    }
    outraEstacao.join();
    ASSERT_TRUE(nova);
    EXPECT_EQ(nova->pedSeqRep, esperado);
    EXPECT_EQ(seq(), esperado);
    EXPECT_EQ(conta(main(), QStringLiteral("select PEDSEQREP from CAPPED where PEDIDO = %1").arg(c.pedido)), esperado);
  }
  EXPECT_EQ(seq(), antes + 3);
}

TEST_F(Rotinas, TheItemPriceWhileTyped) {
  EntradaPreco e;
  e.regra = descritorPedido().preco;
  e.valor = M("100");
  e.desconto = M("10");
  e.cascata = {M("5")};
  e.ipi = M("10");
  e.quantidade = M("2");
  PrecoItem p = precoItem(e);
  EXPECT_EQ(p.liquido, M("85.5"));
  EXPECT_EQ(p.total, M("188.1"));
  EXPECT_EQ(p.unitario, M("94.05"));
  EXPECT_EQ(p.des, QStringLiteral("5 "));
  // a final discount of 10 stays out of the net price but lowers the IPI
  e.finais = {M("10")};
  p = precoItem(e);
  EXPECT_EQ(p.liquido, M("85.5"));
  EXPECT_EQ(p.total, M("186.39"));
  e.caixas.incItens = true;
  EXPECT_EQ(precoItem(e).liquido, M("76.95"));
  // "sem ipi" with ST 5: ST on the discounted value only
  e.finais.clear();
  e.caixas = {false, true, false};
  e.st = M("5");
  EXPECT_EQ(precoItem(e).total, M("179.55"));
  // the list for all items prices the item but is not its text
  e.cascataPropria = false;
  EXPECT_EQ(precoItem(e).des, QString());
  e.quantidade = {};
  EXPECT_TRUE(precoItem(e).semQuantidade);
}

TEST_F(Rotinas, QuantitiesGoToTheGridColumnOfTheirSize) {
  const QStringList grade{QStringLiteral("33"), QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("36")};
  const QStringList tamanhos{QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("36")};
  Quantidades q = distribuiQuantidades(
      grade, 1, tamanhos,
      {{QStringLiteral("34"), QStringLiteral("2")}, {QStringLiteral("35"), QStringLiteral("2,5")},
       {QStringLiteral("36"), QStringLiteral("4")}},
      false);
  EXPECT_EQ(q.t[1], 2);
  EXPECT_EQ(q.t[2], 0);  // a size takes whole pieces only
  EXPECT_EQ(q.t[3], 4);
  EXPECT_EQ(q.total, M("6"));
  EXPECT_EQ(q.tipo, QStringLiteral("A"));
  // a field whose caption is not the size at its position stores nothing
  q = distribuiQuantidades(grade, 2, tamanhos, {{QStringLiteral("35"), QStringLiteral("9")}}, false);
  EXPECT_EQ(q.total, M("0"));
  EXPECT_EQ(q.tipo, QStringLiteral("B"));
  // without sizes: the quantity, decimals and all, in the total only
  q = distribuiQuantidades(grade, 0, {}, {{QStringLiteral("Qtd."), QStringLiteral("2,5")}}, true);
  EXPECT_EQ(q.total, M("2.5"));
  EXPECT_EQ(q.t[0], 0);
  EXPECT_TRUE(q.tipo.isEmpty());
}

TEST_F(Rotinas, AnItemTakesItsPendingDiscountsOrTheListForAllItems) {
  cabecalho(5);
  db::Connection& local = dm().local();
  registry::productlookup::gravaDescontoTemporario(local, M("10"));
  registry::productlookup::gravaDescontoTemporario(local, M("5"));
  // the blue sandal has pending rows of its own: they move onto it
  gravaDescontoPendente(main(), k(), 5, QStringLiteral("SAND1"), QStringLiteral("AZUL"), M("20"));
  ItemGravado a = grava(5, sandalia(QStringLiteral("AZUL"), {"1"}));
  EXPECT_EQ(a.item, 1);
  EXPECT_EQ(a.preco.liquido, M("80"));
  // the black one has none: the list for all items is stored as its own
  ItemGravado b = grava(5, sandalia(QStringLiteral("PRETO"), {"1"}));
  EXPECT_EQ(b.item, 2);
  EXPECT_EQ(b.preco.liquido, M("85.5"));
  const QString rows = QStringLiteral("select count(*) from PERMUL where PEDIDO = 5 and ITEM = %1 and COR = '%2'");
  EXPECT_EQ(conta(main(), rows.arg(1).arg(QStringLiteral("AZUL"))), 1);
  EXPECT_EQ(conta(main(), rows.arg(2).arg(QStringLiteral("PRETO"))), 2);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where ITEM = 999999")), 0);
  EXPECT_EQ(valor(main(), QStringLiteral("select DES from IMPPED where PEDIDO = 5 and ITEM = 2")).toString(),
            QStringLiteral("10% 5% "));
  // a pending row typed after the item was saved goes after its last one
  gravaDescontoPendente(main(), k(), 5, QStringLiteral("SAND1"), QStringLiteral("PRETO"), M("3"));
  grava(5, sandalia(QStringLiteral("PRETO"), {"2"}), AcaoItem::Altera);
  EXPECT_EQ(conta(main(), QStringLiteral("select max(SEQ) from PERMUL where PEDIDO = 5 and ITEM = 2")), 3);

  // the same product and colour again: refused, added to, or a second item
  EXPECT_TRUE(grava(5, sandalia(QStringLiteral("AZUL"), {"1"})).jaLancado);
  grava(5, sandalia(QStringLiteral("AZUL"), {"1", "2"}), AcaoItem::Soma);
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select QTDTOTAL from IMPPED where PEDIDO = 5 and ITEM = 1")), M("4"));
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select T2 from IMPPED where PEDIDO = 5 and ITEM = 1")), M("2"));
  EXPECT_EQ(grava(5, sandalia(QStringLiteral("AZUL"), {"1"}), AcaoItem::Inclui).item, 3);
  // numbers after the last, gaps and all
  db::execute(main(), QStringLiteral("delete from IMPPED where PEDIDO = 5 and ITEM = 2"));
  EXPECT_EQ(grava(5, sandalia(QStringLiteral("VERDE"), {"1"})).item, 4);
  // every save leaves the header without totals until the next calculation
  EXPECT_EQ(dinheiro(main(), QStringLiteral("select VALORPEDIDO from CAPPED where PEDIDO = 5")), M("0"));
}

// The order deleted at another workstation, before the save or while the
// save waits for its header: refused in words, and nothing of the item kept.
TEST_F(Rotinas, AnItemOfAnOrderDeletedAtAnotherWorkstationIsRefused) {
  const auto arq = data::readArqDir(inst.folder());
  ASSERT_TRUE(arq);
  const QString banco = data::databaseLocation(arq->mainDb);
  const auto nadaGravado = [&](int pedido) {
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED where PEDIDO = %1").arg(pedido)), 0);
    EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PERMUL where PEDIDO = %1").arg(pedido)), 0);
  };
  registry::productlookup::gravaDescontoTemporario(dm().local(), M("10"));

  cabecalho(7);
  {
    db::Connection outra(QStringLiteral("OutraEstacao"));
    outra.open(banco, QStringLiteral("masterkey"));
    db::execute(outra, QStringLiteral("delete from CAPPED where PEDIDO = 7"));
  }
  try {
    grava(7, sandalia(QStringLiteral("AZUL"), {"1"}));
    ADD_FAILURE() << "saved";
  } catch (const documents::Error& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("foi excluído em outra estação"))) << e.text().toStdString();
  }
  nadaGravado(7);

  // the other workstation deletes it while this one's save waits for it
  cabecalho(8);
  std::promise<void> segurando;
  std::thread outraEstacao([&] {
    db::Connection outra(QStringLiteral("OutraEstacaoEspera"));
    outra.open(banco, QStringLiteral("masterkey"));
    outra.begin();
    db::execute(outra, QStringLiteral("delete from CAPPED where PEDIDO = 8"));
    segurando.set_value();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    outra.commit();
  });
  segurando.get_future().wait();
  try {
    grava(8, sandalia(QStringLiteral("AZUL"), {"1"}));
    ADD_FAILURE() << "saved";
  } catch (const documents::Error& e) {
    EXPECT_TRUE(e.text().contains(QStringLiteral("OUTRA ESTAÇÃO"))) << e.text().toStdString();
  }
  outraEstacao.join();
  nadaGravado(8);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CAPPED where PEDIDO = 8")), 0);
}

TEST_F(Rotinas, TheClassBandsOfTheWholeOrdersGrossValue) {
  cabecalho(6);
  auto item = [&](int n, int classe, double valor, double qtd, double percDes) {
    documents::Row r;
    r.insert(QStringLiteral("PEDIDO"), 6);
    r.insert(QStringLiteral("FORNECEDOR"), 10);
    r.insert(QStringLiteral("CLASSE"), classe);
    r.insert(QStringLiteral("SEQUSUARIO"), n);
    r.insert(QStringLiteral("COR"), QStringLiteral("."));
    r.insert(QStringLiteral("SEQ"), n);
    r.insert(QStringLiteral("ITEM"), n);
    r.insert(QStringLiteral("VALORDIGITADO"), valor);
    r.insert(QStringLiteral("QTDTOTAL"), qtd);
    r.insert(QStringLiteral("PERCDES"), percDes);
    documents::insertItem(main(), k(), r);
  };
  item(1, 1, 100, 40, 3);  // 4.000 of the 5.000
  item(2, 2, 100, 10, 3);
  item(3, 0, 100, 0, 3);   // class 0: left as it is
  item(4, 3, 0, 1, 3);     // a class without a band loses its discount
  auto banda = [&](int id, int classe, double ini, double fim, double per) {
    exec(trans(), QStringLiteral("insert into POLVEN (ID, CODREP, CODPRO, VALINI, VALFIN, PER, CODCLA) values "
                                 "(%1, 10, '..', %2, %3, %4, %5)").arg(id).arg(ini).arg(fim).arg(per).arg(classe));
  };
  banda(1, 1, 5000, 9000, 7);   // the lower end holds the value
  banda(2, 1, 0, 5000, 8);      // so does this one, but the first by ID wins
  banda(3, 2, 0, 4999.99, 9);   // the gross value is the order's, not the class's
  banda(4, 3, 6000, 7000, 4);
  EXPECT_EQ(valorBruto(main(), k(), 6), M("5000"));
  EXPECT_EQ(aplicaPoliticaVendas(main(), trans(), k(), 6, 10), 1);
  const QString d = QStringLiteral("select PERCDES from IMPPED where PEDIDO = 6 and ITEM = %1");
  EXPECT_EQ(dinheiro(main(), d.arg(1)), M("7"));
  EXPECT_EQ(dinheiro(main(), d.arg(2)), M("0"));
  EXPECT_EQ(dinheiro(main(), d.arg(3)), M("3"));
  EXPECT_EQ(dinheiro(main(), d.arg(4)), M("0"));
}

TEST_F(Rotinas, TheCalculationIsRefusedBeforeItWritesAnything) {
  cabecalho(9);
  exec(main(), QStringLiteral("update CAPPED set VALORPEDIDO = 1000 where PEDIDO = 9"));
  exec(trans(), QStringLiteral("insert into POLVENCONPAG (ID, CODREP, VALINI, VALFIN, CONPAG) values "
                               "(1, 10, 1000, 5000, '30/60')"));
  PedidoCalculo p;
  p.pedido = 9;
  p.fornecedor = 10;
  p.condicaoFinal = QStringLiteral("30/60");
  // 1.000 is outside the band (1.000; 5.000]
  EXPECT_EQ(calculaDocumento(dm(), descritorPedido(), p).recusa, RecusaCalculo::CondicaoForaDaPolitica);
  exec(main(), QStringLiteral("update CAPPED set VALORPEDIDO = 1000.01 where PEDIDO = 9"));
  parEmp({3, 4});
  EXPECT_EQ(calculaDocumento(dm(), descritorPedido(), p).recusa, RecusaCalculo::CondicaoVazia);
  p.condicaoCapa = QStringLiteral("30/60");
  EXPECT_EQ(calculaDocumento(dm(), descritorPedido(), p).recusa, RecusaCalculo::TransportadoraVazia);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SITPED")), 0);
  p.transportadora = QStringLiteral("4");
  const Calculo c = calculaDocumento(dm(), descritorPedido(), p);
  EXPECT_EQ(c.recusa, RecusaCalculo::Nenhuma);
  EXPECT_FALSE(c.temItens);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from SITPED where PEDIDO = 9")), 1);
}

// The adjust boxes live apart from PAREMP: a manufacturer without a row of
// its own shows the ticks earlier versions left there ('S', never the
// manufacturer's '1'); storing the boxes never writes PAREMP.
TEST_F(Rotinas, TheAdjustBoxesKeepTheirStateOutsideTheManufacturersOptions) {
  QString p(70, QLatin1Char('0'));
  p[10] = QLatin1Char('S');  // "sem ipi" ticked by an earlier version
  p[14] = p[33] = p[34] = QLatin1Char('1');
  exec(trans(), QStringLiteral("update PAREMP set PARAMETRO = '%1' where CODIGO = 10").arg(p));
  auto caixas = [&] {
    const Caixas c = leCaixasAjuste(trans(), 10);
    return std::array<bool, 3>{c.incItens, c.semIpi, c.semSt};
  };
  EXPECT_EQ(caixas(), (std::array<bool, 3>{false, true, false}));

  for (const Caixas& c : {Caixas{true, false, true}, Caixas{false, false, false}, Caixas{true, true, true}}) {
    EXPECT_EQ(gravaCaixasAjuste(trans(), 10, leCaixasAjuste(trans(), 10), c), data::SaveOutcome::Saved);
    EXPECT_EQ(caixas(), (std::array<bool, 3>{c.incItens, c.semIpi, c.semSt}));
    EXPECT_EQ(valor(trans(), QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 10")).toString(), p);
  }
  // another manufacturer's boxes are its own
  EXPECT_EQ(leCaixasAjuste(trans(), 11).semIpi, false);

  // read at two desks: a box changed at each stays, the row made by the
  // first save of a manufacturer without one too
  testsupport::OutraEstacao outra(inst);
  db::Connection& la = outra.dm().trans();
  for (const int rep : {10, 11}) {
    const Caixas aqui = leCaixasAjuste(trans(), rep), ali = leCaixasAjuste(la, rep);
    Caixas c1 = aqui, c2 = ali;
    c1.incItens = !c1.incItens;
    c2.semSt = !c2.semSt;
    EXPECT_EQ(gravaCaixasAjuste(trans(), rep, aqui, c1), data::SaveOutcome::Saved) << rep;
    EXPECT_EQ(gravaCaixasAjuste(la, rep, ali, c2), data::SaveOutcome::Saved) << rep;
    const Caixas agora = leCaixasAjuste(trans(), rep);
    EXPECT_EQ((std::array<bool, 3>{agora.incItens, agora.semIpi, agora.semSt}),
              (std::array<bool, 3>{c1.incItens, aqui.semIpi, c2.semSt}))
        << rep;
  }
}

// The order cycle: its totals, the open/closed switch, new titles, the
// deletions and the invoice reversal, over both databases.
#include <QLocale>

#include "Fixture.h"
#include "tracking/Ciclo.h"

using namespace tracking::ciclo;
using rastreio::Pedido;

namespace {

// Runs the order-cycle functions over rows laid down by the fixture and by the helpers here, then
// reads the tables back with plain SQL. Orders (CAPPED) and commission movements (COMVEN) are in
// the main database; titles (DEBCLI), invoices (NFPED) and the NFBAICAB and NFBAICOR rows are in
// the other, so a reversal has to change both. The invoice number ties titles and movements to
// their invoice. A Ciclo holds what was read at that moment: after a change in the tables, le must
// be called again.
class Ciclos : public rastreio::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // The expected texts use a decimal comma ("16,00"), which comes from this locale. The default
    // is process-wide and is not put back after the test.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
  }
  // Inserts an unpaid title of 100. Manufacturer and sequence together are the key the tests look
  // it up by; the invoice number is what the reversal must match.
  void titulo(int rep, int seq, int pedido, const QString& nf, const QDate& vcto) {
    data::Records trans(dm().trans());
    trans.insert("DEBCLI", {{"REPRESENTADA", rep}, {"SEQ", seq}, {"DATAVENCIMENTO", vcto}, {"VALOR", 100.0},
                            {"NRPEDIDO", pedido}, {"SITUACAO", 0}, {"SALDOPEDIDO", 0.0}, {"TITULO", "T"},
                            {"CODCLI", 1}, {"CODVEN", 3}, {"NF", nf}, {"TIPO", 0}});
  }
  // Customer, salesperson and manufacturer are fixed at 1, 3 and 10, so movements differ only in
  // order, sequence and invoice number.
  void comissao(int pedido, int seq, const QString& nf) {
    data::Records main(dm().main());
    main.insert("COMVEN", {{"PEDIDO", pedido}, {"SEQ", seq}, {"DATAMOVIMENTO", QDate(2026, 4, 1)},
                           {"CODIGOCLIENTE", 1}, {"CODIGOVENDEDOR", 3}, {"PERREP", 5.0}, {"PERVEN", 2.0},
                           {"CODIGOREPRESENTADA", 10}, {"SALDOPEDIDO", 0.0}, {"VALORENTREGUE", 0.0},
                           {"COMISSAOARECEBER", 0.0}, {"COMISSAOPEDIDO", 0.0}, {"COMISSAOVENDEDOR", 6.0},
                           {"COMISSAODIGITADA", 0.0}, {"NF", nf}, {"PEDREP", "0"}});
  }
  // A null value converts to 0, so an expected 0 does not by itself prove that a row was found.
  int conta(db::Connection& c, const QString& sql) { return valor(c, sql).toInt(); }
  int conta(db::Connection& c, const char* sql) { return valor(c, sql).toInt(); }
  double real(db::Connection& c, const char* sql) { return valor(c, sql).toDouble(); }
};

}  // namespace

TEST_F(Ciclos, QuantityTotalsFollowTheManufacturersDecimals) {
  Pedido p;
  p.numero = 1;
  p.qtdTotal = 20;
  pedido(p);
  nota(10, QStringLiteral("1"), 1, 100, QDate(2026, 4, 1), 10);
  nota(10, QStringLiteral("2"), 1, 60, QDate(2026, 4, 2), 6);
  Ciclo c = le(dm(), 1);
  // 10 + 6 invoiced pieces make 16, and the order's 20 less 16 leave 4.
  EXPECT_DOUBLE_EQ(c.qtdFaturada, 16);
  EXPECT_DOUBLE_EQ(c.saldoQtd, 4);
  EXPECT_EQ(textoQtdFaturada(c), QStringLiteral("Tot.qtd.fat.: 16,00"));
  EXPECT_EQ(textoSaldoQtd(c), QStringLiteral("Saldo  qtd.: 4,00"));
  EXPECT_EQ(c.nomeRepresentada, QStringLiteral("CALCADOS SUL"));
  EXPECT_EQ(c.nomeCliente, QStringLiteral("LOJA AZUL"));
  EXPECT_EQ(c.nomeVendedor, QStringLiteral("CARLOS"));
  EXPECT_EQ(c.nomeTransportadora, QStringLiteral("RAPIDAO"));
  EXPECT_EQ(c.notas.size(), 2);

  // Only the order changes manufacturer; its invoices stay posted under 10 and still add up to 16.
  // Manufacturer 20 works in whole quantities, so the decimals go and the balance is padded to two
  // digits ("04").
  db::execute(dm().main(), QStringLiteral("update CAPPED set CODIGOFORNECEDOR = 20 where PEDIDO = 1"));
  c = le(dm(), 1);
  EXPECT_TRUE(c.casaDecimal);
  EXPECT_EQ(textoQtdFaturada(c), QStringLiteral("Tot.qtd.fat.: 16"));
  EXPECT_EQ(textoSaldoQtd(c), QStringLiteral("Saldo  qtd.: 04"));
}

TEST_F(Ciclos, StatusSwitchAndTitles) {
  struct Caso {
    int lancado;
    int primeiro, segundo;
  };
  // 2 is closed, and the switch alternates 2 and 1. An order at 0 also counts as not closed, but
  // its first switch goes to 1, and only the second closes it.
  for (const Caso& k : {Caso{2, 1, 2}, Caso{1, 2, 1}, Caso{0, 1, 2}}) {
    Pedido p;
    // Gives orders 12, 11 and 10; order 11 is used again below for the new title.
    p.numero = 10 + k.lancado;
    p.lancado = k.lancado;
    pedido(p);
    EXPECT_EQ(le(dm(), p.numero).fechado(), k.lancado == 2);
    EXPECT_EQ(alternaSituacao(dm(), p.numero), k.primeiro);
    EXPECT_EQ(alternaSituacao(dm(), p.numero), k.segundo);
    EXPECT_EQ(conta(dm().main(), QStringLiteral("select LANCADO from CAPPED where PEDIDO = %1").arg(p.numero)),
              k.segundo);
  }
  // a new title follows the manufacturer's last one, with its due date
  titulo(10, 41, 11, QStringLiteral("5"), QDate(2026, 6, 30));
  // The last sequence of manufacturer 10 is 41, so the new title gets 42. Numbering runs per
  // manufacturer, not per order.
  EXPECT_EQ(incluiTitulo(dm(), 11), 42);
  auto& t = dm().trans();
  EXPECT_EQ(valor(t, "select DATAVENCIMENTO from DEBCLI where REPRESENTADA = 10 and SEQ = 42").toDate(),
            QDate(2026, 6, 30));
  EXPECT_EQ(conta(t, "select NRPEDIDO from DEBCLI where REPRESENTADA = 10 and SEQ = 42"), 11);
  // and a manufacturer without titles starts at 1 on 01/01/1900
  Pedido outro;
  outro.numero = 20;
  outro.rep = 20;
  pedido(outro);
  EXPECT_EQ(incluiTitulo(dm(), 20), 1);
  EXPECT_EQ(valor(t, "select DATAVENCIMENTO from DEBCLI where REPRESENTADA = 20 and SEQ = 1").toDate(),
            QDate(1900, 1, 1));
  // the deletion asks, naming the title; No keeps it
  QStringList perguntas;
  // Builds a callback that gives a fixed answer and records each question, so the size of the list
  // tells whether the user was asked at all.
  auto responde = [&perguntas](ui::Answer a) {
    return [&perguntas, a](const QString& t) {
      perguntas << t;
      return a;
    };
  };
  EXPECT_FALSE(apagaTitulo(dm(), 20, 1, responde(ui::Answer::No)).feito);
  ASSERT_EQ(perguntas.size(), 1);
  EXPECT_TRUE(perguntas.first().contains(QStringLiteral("vencimento 01/01/1900"))) << perguntas.first().toStdString();
  EXPECT_EQ(conta(t, "select count(*) from DEBCLI where REPRESENTADA = 20"), 1);
  EXPECT_TRUE(apagaTitulo(dm(), 20, 1, responde(ui::Answer::Yes)).feito);
  // The title is already gone: the call fails before asking, which is why the list stays at two
  // questions, one from the No and one from the first Yes.
  EXPECT_FALSE(apagaTitulo(dm(), 20, 1, responde(ui::Answer::Yes)).feito);
  EXPECT_EQ(perguntas.size(), 2);
}

// Invoices posted by an earlier version, with no record of what their
// posting changed: the reversal goes by the invoice and its movements.
TEST_F(Ciclos, ReversalOfAnInvoicePostedWithoutItsRecord) {
  Pedido p;
  p.numero = 1;
  p.valor = 1000;
  pedido(p);
  // Sets the order as if both invoices had been posted: 300 + 400 = 700 delivered, 1000 - 700 =
  // 300 still open, status closed.
  db::execute(dm().main(),
              QStringLiteral("update CAPPED set VALORENTREGUE = 700, SALDOPEDIDO = 300, SALDOCOMISSAO = 40, "
                             "VALORCOMISSAO = 50, LANCADO = 2 where PEDIDO = 1"));
  // The last argument, 15, is this invoice's commission, the amount the reversal must give back.
  // The next invoice has none.
  nota(10, QStringLiteral("300"), 1, 300, QDate(2026, 4, 1), 0, 15);
  nota(10, QStringLiteral("400"), 1, 400, QDate(2026, 4, 2));
  // Two titles and two movements belong to invoice 300 and one of each to 400, so a deletion by
  // order alone, or of one row alone, would show in the counts.
  titulo(10, 1, 1, QStringLiteral("300"), QDate(2026, 5, 1));
  titulo(10, 2, 1, QStringLiteral("300"), QDate(2026, 6, 1));
  titulo(10, 3, 1, QStringLiteral("400"), QDate(2026, 6, 1));
  comissao(1, 1, QStringLiteral("300"));
  comissao(1, 2, QStringLiteral("300"));
  comissao(1, 3, QStringLiteral("400"));
  data::Records trans(dm().trans());
  // The header's ID 7 is what the two item rows below point to through IDCAB; the reversal has to
  // remove the items along with it.
  trans.insert("NFBAICAB", {{"ID", 7}, {"NF", "300"}, {"PEDIDO", 1}, {"DATEMI", QDate(2026, 4, 1)},
                            {"VALORPEDIDO", 1000.0}, {"QTDTOTAL", 5.0}});
  for (int i = 1; i <= 2; ++i)
    trans.insert("NFBAICOR", {{"ID", i}, {"IDCAB", 7}, {"CODPRO", "X"}, {"VALORUNITARIO", 10.0},
                              {"QUANTIDADE", 1.0}, {"PERICMS", 0.0}, {"PERIPI", 0.0}, {"PERST", 0.0},
                              {"VALORICMS", 0.0}, {"VALORIPI", 0.0}, {"VALORST", 0.0}, {"VALORDESCONTO", 0.0}});
  EXPECT_TRUE(temNotaXml(dm(), QStringLiteral("300")));
  EXPECT_FALSE(temNotaXml(dm(), QStringLiteral("400")));

  // nothing paid: no question
  const auto semPergunta = [](const QString& t) -> ui::Answer {
    // ADD_FAILURE records the failure but does not leave the lambda, so an answer must still be
    // returned; No keeps the rows.
    ADD_FAILURE() << t.toStdString();
    return ui::Answer::No;
  };
  // ASSERT stops here on failure, since every figure below assumes the reversal was done.
  ASSERT_TRUE(estornaNota(dm(), 1, 10, QStringLiteral("300"), semPergunta).feito);
  auto& m = dm().main();
  auto& t = dm().trans();
  // 700 - 300 = 400 delivered, which leaves 1000 - 400 = 600 open.
  EXPECT_DOUBLE_EQ(real(m, "select VALORENTREGUE from CAPPED where PEDIDO = 1"), 400);
  EXPECT_DOUBLE_EQ(real(m, "select SALDOPEDIDO from CAPPED where PEDIDO = 1"), 600);
  // the manufacturer pays on the order: the posting took the invoice's
  // commission off the balance, and it comes back; the other invoice keeps
  // the order's commission value
  EXPECT_DOUBLE_EQ(real(m, "select SALDOCOMISSAO from CAPPED where PEDIDO = 1"), 55);
  EXPECT_DOUBLE_EQ(real(m, "select VALORCOMISSAO from CAPPED where PEDIDO = 1"), 50);
  // The order was closed (2); with a balance open again it goes back to 1.
  EXPECT_EQ(conta(m, "select LANCADO from CAPPED where PEDIDO = 1"), 1);
  EXPECT_EQ(conta(t, "select count(*) from DEBCLI where NF = '300'"), 0);
  EXPECT_EQ(conta(t, "select count(*) from DEBCLI where NF = '400'"), 1);
  // every movement of the invoice goes (a split order has one per salesperson)
  EXPECT_EQ(conta(m, "select count(*) from COMVEN where NF = '300'"), 0);
  EXPECT_EQ(conta(m, "select count(*) from COMVEN where NF = '400'"), 1);
  EXPECT_EQ(conta(t, "select count(*) from NFPED where PEDIDO = 1"), 1);
  EXPECT_EQ(conta(t, "select count(*) from NFBAICAB"), 0);
  EXPECT_EQ(conta(t, "select count(*) from NFBAICOR"), 0);

  // the last invoice leaves no commission; an unknown one changes nothing
  ASSERT_TRUE(estornaNota(dm(), 1, 10, QStringLiteral("400"), semPergunta).feito);
  EXPECT_DOUBLE_EQ(real(m, "select VALORENTREGUE from CAPPED where PEDIDO = 1"), 0);
  EXPECT_DOUBLE_EQ(real(m, "select SALDOPEDIDO from CAPPED where PEDIDO = 1"), 1000);
  // The 55 left by the first reversal is cleared rather than adjusted, because no invoice remains
  // on the order.
  EXPECT_DOUBLE_EQ(real(m, "select SALDOCOMISSAO from CAPPED where PEDIDO = 1"), 0);
  EXPECT_DOUBLE_EQ(real(m, "select VALORCOMISSAO from CAPPED where PEDIDO = 1"), 0);
  const auto e = estornaNota(dm(), 1, 10, QStringLiteral("999"), semPergunta);
  EXPECT_FALSE(e.feito);
  EXPECT_TRUE(e.mensagem.contains(QStringLiteral("999"))) << e.mensagem.toStdString();
}

TEST_F(Ciclos, GridEditsOnlyTheirColumns) {
  Pedido p;
  p.numero = 1;
  pedido(p);
  titulo(10, 1, 1, QStringLiteral("1"), QDate(2026, 5, 1));
  const auto chave = data::Where::eq("REPRESENTADA", 10).andEq("SEQ", 1);
  // gravaCampo returns an empty optional when it refuses the write, and an outcome when it tried.
  // Comparing with Saved is false for both a refusal and any other outcome, while the EXPECT_FALSE
  // lines below accept only a refusal.
  const auto gravou = [](std::optional<data::SaveOutcome> o) { return o == data::SaveOutcome::Saved; };
  // The last argument is the value the cell held before, here the 100 that titulo inserted.
  EXPECT_TRUE(gravou(gravaCampo(dm(), QStringLiteral("DEBCLI"), chave, QStringLiteral("VALOR"), 250.5, 100.0)));
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where SEQ = 1"), 250.5);
  // the key and the columns the grid does not show stay as they are
  EXPECT_FALSE(gravaCampo(dm(), QStringLiteral("DEBCLI"), chave, QStringLiteral("REPRESENTADA"), 20, 10));
  // An empty condition is refused as well: without a key the write would not be limited to one
  // title.
  EXPECT_FALSE(gravaCampo(dm(), QStringLiteral("DEBCLI"), {}, QStringLiteral("VALOR"), 1.0, 0.0));
  EXPECT_FALSE(gravaCampo(dm(), QStringLiteral("CLIENTE"), data::Where::eq("CODIGO", 1), QStringLiteral("NOME"),
                          QStringLiteral("X"), QVariant()));
  // The order's old payment term is read from the table, because the fixture chose it and not this
  // test.
  EXPECT_TRUE(gravou(gravaCampo(dm(), QStringLiteral("CAPPED"), data::Where::eq("PEDIDO", 1),
                                QStringLiteral("CONDICAOPAGAMENTO"), QStringLiteral("28 DD"),
                                valor(dm().main(), "select CONDICAOPAGAMENTO from CAPPED where PEDIDO = 1"))));
  EXPECT_EQ(valor(dm().main(), "select CONDICAOPAGAMENTO from CAPPED where PEDIDO = 1").toString(),
            QStringLiteral("28 DD"));
}

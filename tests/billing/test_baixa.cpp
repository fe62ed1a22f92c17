// The posting of an invoice against an order and its reversal, on real
// databases: the order's values and status, the commission movements, the
// customer's titles, the refusals, and all-or-nothing when a write fails.
#include "Fixture.h"
#include "billing/Estorno.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_baixa {

using core::Money;
using namespace billing;
using faturamento::Pedido;

namespace {

// The optional is dereferenced unchecked, so the text has to be a valid amount in Brazilian
// notation, with a decimal comma as in "0,8".
Money m(const char* t) { return *core::parseBrMoney(QString::fromUtf8(t)); }

// Adds readers for the order row and the movements. They query the database again on each call, so
// the checks see what was stored and not what lanca returned.
class Baixas : public faturamento::Base {
 protected:
  // Converts to Money before comparing, so 0,8 is matched as an amount and not as a raw double. A
  // missing row or a null column reads as zero.
  Money dinheiro(db::Connection& c, const QString& sql) { return Money::fromDouble(valor(c, sql).toDouble()); }
  // coluna is pasted into the SQL text, so it has to be a literal name of a CAPPED column.
  Money capa(int pedido, const char* coluna) {
    return dinheiro(dm().main(), QStringLiteral("select %1 from CAPPED where PEDIDO = %2").arg(QLatin1String(coluna)).arg(pedido));
  }
  // The values these tests meet are 0 for an order with no invoice, 1 for one billed in part and
  // still open, and 2 for a closed one.
  int lancado(int pedido) {
    return valor(dm().main(), QStringLiteral("select LANCADO from CAPPED where PEDIDO = %1").arg(pedido)).toInt();
  }
  int conta(db::Connection& c, const QString& sql) { return valor(c, sql).toInt(); }
};

}  // namespace

TEST_F(Baixas, PartialThenFinalInvoice) {
  Pedido p;
  p.numero = 1;
  pedido(p);
  // 400 of 1000 at 10 %, the salesperson's own 2 %; kept open
  auto r = baixa::lanca(dm(), baixa(1, QStringLiteral("101"), 400, 40), respostas({ui::Answer::Yes}));
  ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
  // The 600 left raises the question, and the Yes keeps the order open, hence LANCADO 1 below.
  EXPECT_EQ(perguntas, QStringList{baixa::kHaSaldo});
  EXPECT_EQ(r.lancado, 1);
  EXPECT_EQ(lancado(1), 1);
  EXPECT_EQ(capa(1, "VALORENTREGUE"), m("400"));
  EXPECT_EQ(capa(1, "SALDOPEDIDO"), m("600"));
  // The whole order's commission, 10 % of 1000. Less the 40 of this invoice it leaves the 60 in
  // SALDOCOMISSAO.
  EXPECT_EQ(capa(1, "VALORCOMISSAO"), m("100"));
  EXPECT_EQ(capa(1, "SALDOCOMISSAO"), m("60"));
  // The salesperson's 2 % is taken on the manufacturer's commission and not on the invoice: 2 % of
  // 40 is 0,8. The paid-out column shows the same amount because a PAGCOM 0 manufacturer releases
  // it at billing.
  EXPECT_EQ(capa(1, "COMISSAOVENDEDOR"), m("0,8"));
  EXPECT_EQ(capa(1, "COMISSAOPAGAVENDEDOR"), m("0,8"));
  // pedido() stored 0 here; the posting fills in the percentage.
  EXPECT_EQ(capa(1, "PERCOMREP"), m("10"));
  auto& t = dm().trans();
  EXPECT_EQ(dinheiro(t, QStringLiteral("select VALOR from NFPED where NF = '101'")), m("400"));
  EXPECT_EQ(dinheiro(t, QStringLiteral("select COMISSAODIGITADA from NFPED where NF = '101'")), m("40"));
  EXPECT_EQ(dinheiro(t, QStringLiteral("select QTDFAT from NFPED where NF = '101'")), m("10"));
  auto& mn = dm().main();
  EXPECT_EQ(conta(mn, QStringLiteral("select count(*) from COMVEN")), 1);
  EXPECT_EQ(conta(mn, QStringLiteral("select ID from COMVEN where SEQ = 1")), 1);
  EXPECT_EQ(dinheiro(mn, QStringLiteral("select COMISSAOVENDEDOR from COMVEN")), m("0,8"));
  EXPECT_EQ(dinheiro(mn, QStringLiteral("select PERVEN from COMVEN")), m("2"));
  // The movement keeps the order's balance as it stood after this invoice.
  EXPECT_EQ(dinheiro(mn, QStringLiteral("select SALDOPEDIDO from COMVEN")), m("600"));
  // The movement carries the commission payment date, 30 April, and not the billing date of 10
  // April.
  EXPECT_EQ(valor(mn, QStringLiteral("select DATAMOVIMENTO from COMVEN")).toDate(), QDate(2026, 4, 30));

  // the rest closes the order without a question; the released part adds up
  perguntas.clear();
  // An empty queue would answer Yes to a question, so only the cleared perguntas can show that
  // none was asked.
  r = baixa::lanca(dm(), baixa(1, QStringLiteral("102"), 600, 60), respostas());
  ASSERT_TRUE(r.gravado);
  EXPECT_TRUE(perguntas.isEmpty());
  EXPECT_EQ(lancado(1), 2);
  EXPECT_EQ(capa(1, "VALORENTREGUE"), m("1000"));
  EXPECT_EQ(capa(1, "SALDOPEDIDO"), Money());
  EXPECT_EQ(capa(1, "SALDOCOMISSAO"), Money());
  // 0,8 from the first invoice plus 2 % of 60, which is 1,2.
  EXPECT_EQ(capa(1, "COMISSAOPAGAVENDEDOR"), m("2"));
  EXPECT_EQ(conta(mn, QStringLiteral("select max(SEQ) from COMVEN where PEDIDO = 1")), 2);
  EXPECT_EQ(conta(mn, QStringLiteral("select max(ID) from COMVEN")), 2);

  // a closed order is not billed again
  r = baixa::lanca(dm(), baixa(1, QStringLiteral("103"), 10, 1), respostas());
  // The second invoice left LANCADO at 2, and that alone is enough to refuse an otherwise valid
  // posting.
  EXPECT_FALSE(r.gravado);
  EXPECT_EQ(r.mensagem, baixa::kPedidoFechado);
}

TEST_F(Baixas, BalanceLeftDecidesTheStatus) {
  // Each row is an invoice against a fresh order of 1000, so the balance is 1000 less valor. Typed
  // by hand, a balance from 1,00 up raises the question. For a sheet the limit is 100,00 and
  // nothing is asked: 900,00 leaves exactly 100,00 and closes, 899,99 leaves 100,01 and stays
  // open.
  struct Caso {
    double valor;
    bool porExcel;
    std::optional<ui::Answer> resposta;  // nullopt: no question
    int lancado;                          // 0: nothing posted
  } casos[] = {
      {999.01, false, std::nullopt, 2},      // 0,99 left is no balance
      {999.00, false, ui::Answer::No, 2},    // 1,00 asks; No closes
      {999.00, false, ui::Answer::Yes, 1},   // Yes keeps it open
      {999.00, false, ui::Answer::Cancel, 0},  // Cancel (and Esc) posts nothing
      {900.00, true, std::nullopt, 2},       // a sheet closes up to 100,00
      {899.99, true, std::nullopt, 1},
  };
  int n = 0;
  for (const Caso& c : casos) {
    Pedido p;
    // A new order and invoice number per row keeps the cases apart, since they share one database.
    p.numero = ++n;
    pedido(p);
    perguntas.clear();
    auto b = baixa(p.numero, QStringLiteral("N%1").arg(n), c.valor, 10);
    b.porExcel = c.porExcel;
    const auto r = baixa::lanca(dm(), b, respostas(c.resposta ? std::initializer_list<ui::Answer>{*c.resposta}
                                                              : std::initializer_list<ui::Answer>{}));
    EXPECT_EQ(r.gravado, c.lancado != 0) << c.valor;
    // A question where none is expected would be answered Yes and could go unnoticed in the
    // status, so the number of questions is checked as well.
    EXPECT_EQ(perguntas.size(), c.resposta ? 1 : 0) << c.valor;
    EXPECT_EQ(lancado(p.numero), c.lancado) << c.valor;
    EXPECT_EQ(valor(dm().trans(), QStringLiteral("select count(*) from NFPED where NF = 'N%1'").arg(n)).toInt(),
              c.lancado != 0 ? 1 : 0)
        << c.valor;
    // closed with a balance left: no commission is left to come
    if (c.lancado == 2 && (c.resposta || c.porExcel)) {
      // 10 of the order's 100 was billed, so 90 would still be due; closing the order clears it.
      // The 999,01 row is left out of this check by the condition above.
      EXPECT_EQ(capa(p.numero, "SALDOCOMISSAO"), Money()) << c.valor;
    }
  }
}

TEST_F(Baixas, TitlesFromThePaymentTerms) {
  Pedido p;
  p.numero = 7;
  // PAGCOM 1 is what makes lanca create titles; the orders of kRep in the other tests get none.
  p.rep = faturamento::kRepTitulos;
  p.valor = 100;
  pedido(p);
  auto r = baixa::lanca(dm(), baixa(7, QStringLiteral("4512"), 100, 5), respostas());
  ASSERT_TRUE(r.gravado);
  EXPECT_TRUE(r.fazTitulos);
  // The terms 30/60/90 give one title for each number of days.
  ASSERT_EQ(r.titulos.size(), 3);
  auto& t = dm().trans();
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = 7 and NF = '4512'")), 3);
  EXPECT_EQ(dinheiro(t, QStringLiteral("select sum(VALOR) from DEBCLI")), m("100"));
  // 100 does not divide evenly by three. The last title takes the odd cent, 33,33 + 33,33 + 33,34,
  // so the sum stays exactly 100.
  EXPECT_EQ(dinheiro(t, QStringLiteral("select VALOR from DEBCLI where TITULO = '4512/3'")), m("33,34"));
  // 30 days after the billing date of 10 April.
  EXPECT_EQ(valor(t, QStringLiteral("select DATAVENCIMENTO from DEBCLI where TITULO = '4512/1'")).toDate(),
            QDate(2026, 5, 10));
  // paid as the customer pays, nothing at billing: the salesperson waits
  // for the titles
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN")), 0);
  EXPECT_EQ(capa(7, "COMISSAOPAGAVENDEDOR"), Money());
  // 2 % of the typed commission of 5. The amount is already known on the order although nothing
  // has been paid out yet.
  EXPECT_EQ(capa(7, "COMISSAOVENDEDOR"), m("0,1"));

  // released by the salesperson's own setting; cash sales make no titles
  db::execute(t, QStringLiteral("update VENDEDOR set CONCOM = 1 where CODIGO = 3"));
  // p still holds kRepTitulos and the value of 100, so this order differs from the first in its
  // number and terms.
  p.numero = 8;
  p.condicao = QStringLiteral("A VISTA");
  pedido(p);
  r = baixa::lanca(dm(), baixa(8, QStringLiteral("4513"), 100, 5), respostas());
  ASSERT_TRUE(r.gravado);
  // fazTitulos stays true although the list is empty: it follows the manufacturer, not the number
  // of titles made.
  EXPECT_TRUE(r.fazTitulos);
  EXPECT_TRUE(r.titulos.isEmpty());
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = 8")), 1);
  // With CONCOM 1 the same 0,1 that order 7 holds back is paid out at billing.
  EXPECT_EQ(capa(8, "COMISSAOPAGAVENDEDOR"), m("0,1"));

  // terms without any day are no rule to make titles by
  p.numero = 9;
  p.condicao = QStringLiteral("DDL");
  pedido(p);
  r = baixa::lanca(dm(), baixa(9, QStringLiteral("4514"), 100, 5), respostas());
  // Text without digits is refused, unlike A VISTA, which is accepted with no titles. The refusal
  // comes before the invoice row is written.
  EXPECT_FALSE(r.gravado);
  EXPECT_EQ(r.mensagem, baixa::kSemPrazo);
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = 9")), 0);
}

TEST_F(Baixas, SplitCommissionGoesToEachSalesperson) {
  Pedido p;
  p.numero = 5;
  pedido(p);
  data::Records main(dm().main());
  // COMISSAO in RATCOM is each salesperson's share of the commission here, 60 and 40 adding up to
  // 100.
  main.insert("RATCOM", {{"PEDIDO", 5}, {"VENDEDOR", 3}, {"COMISSAO", 60.0}});
  main.insert("RATCOM", {{"PEDIDO", 5}, {"VENDEDOR", 4}, {"COMISSAO", 40.0}});
  auto b = baixa(5, QStringLiteral("900"), 1000, 100);
  // 5 % of the commission of 100 is 5; the shares then give 3 to salesperson 3 and 2 to
  // salesperson 4.
  b.comVen = m("5");
  ASSERT_TRUE(baixa::lanca(dm(), b, respostas()).gravado);
  auto& mn = dm().main();
  EXPECT_EQ(dinheiro(mn, QStringLiteral("select COMISSAOVENDEDOR from COMVEN where CODIGOVENDEDOR = 3")), m("3"));
  EXPECT_EQ(dinheiro(mn, QStringLiteral("select COMISSAOVENDEDOR from COMVEN where CODIGOVENDEDOR = 4")), m("2"));
  // SEQ counts movements and not invoices: a single invoice split in two uses 1 and 2.
  EXPECT_EQ(conta(mn, QStringLiteral("select max(SEQ) from COMVEN where PEDIDO = 5")), 2);
  EXPECT_EQ(capa(5, "COMISSAOPAGAVENDEDOR"), m("5"));

  // the reversal takes every movement of the invoice and gives the balance back
  const auto e = estorno::estornaPorData(dm(), 5, QDate(2026, 4, 10), QStringLiteral("0"));
  ASSERT_TRUE(e.estornado) << e.mensagem.toStdString();
  // "0" stands for no invoice chosen. Order 5 has one invoice on that date, so the reversal finds
  // 900 by itself and reports it.
  EXPECT_EQ(e.nf, QStringLiteral("900"));
  EXPECT_EQ(conta(mn, QStringLiteral("select count(*) from COMVEN")), 0);
  EXPECT_EQ(capa(5, "VALORENTREGUE"), Money());
  EXPECT_EQ(capa(5, "SALDOPEDIDO"), m("1000"));
  EXPECT_EQ(capa(5, "COMISSAOPAGAVENDEDOR"), Money());
  // open as before its first invoice
  EXPECT_EQ(lancado(5), 0);
  EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from NFPED")), 0);

  // a split with a salesperson percentage of 0 typed writes no movement
  b.nf = QStringLiteral("901");
  // A typed zero counts as a value: it overrides the registered 2 % and is not the same as leaving
  // comVen unset.
  b.comVen = Money();
  ASSERT_TRUE(baixa::lanca(dm(), b, respostas()).gravado);
  EXPECT_EQ(conta(mn, QStringLiteral("select count(*) from COMVEN")), 0);
  // none given (a sheet row): the order's salesperson's 2 % by the rules
  p.numero = 6;
  pedido(p);
  main.insert("RATCOM", {{"PEDIDO", 6}, {"VENDEDOR", 3}, {"COMISSAO", 50.0}});
  main.insert("RATCOM", {{"PEDIDO", 6}, {"VENDEDOR", 4}, {"COMISSAO", 50.0}});
  ASSERT_TRUE(baixa::lanca(dm(), baixa(6, QStringLiteral("902"), 1000, 100), respostas()).gravado);
  // The 2 % of salesperson 3, who is on the order, applies to the whole 100 and is then halved.
  // Using each one's own rate would give 1 + 0,5 = 1,5 instead.
  EXPECT_EQ(dinheiro(mn, QStringLiteral("select sum(COMISSAOVENDEDOR) from COMVEN where PEDIDO = 6")), m("2"));
}

TEST_F(Baixas, RefusalsWriteNothing) {
  Pedido p;
  p.numero = 1;
  pedido(p);
  p.numero = 2;
  pedido(p);
  p.numero = 3;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  // The default answer, Yes, keeps order 1 open with 900 left. The first refusal below is
  // therefore due to the repeated number and not to a closed order.
  ASSERT_TRUE(baixa::lanca(dm(), baixa(1, QStringLiteral("55"), 100, 10), respostas()).gravado);

  auto semData = baixa(2, QStringLiteral("56"), 100);
  // A default QDate is invalid, which stands for a date left blank.
  semData.faturamento = QDate();
  auto semPagamento = baixa(2, QStringLiteral("56"), 100);
  semPagamento.pagamentoComissao = QDate();
  // mensagem is compared whole, including the number of the order that already holds the invoice.
  // foco is the field the refusal points at, or Nenhum when no field is to blame.
  struct Caso {
    baixa::Baixa b;
    QString mensagem;
    baixa::Campo foco;
  } casos[] = {
      {baixa(1, QStringLiteral("55"), 100), baixa::kNotaLancada + QStringLiteral("1"), baixa::Campo::NotFis},
      // the same number for another order of the manufacturer
      {baixa(2, QStringLiteral("55"), 100), baixa::kNotaLancada + QStringLiteral("1"), baixa::Campo::NotFis},
      {baixa(2, QStringLiteral("  "), 100), baixa::kNotaInvalida, baixa::Campo::NotFis},
      {baixa(2, QStringLiteral("12345678901234567"), 100), baixa::kNotaInvalida, baixa::Campo::NotFis},
      {semData, baixa::kDataFaturamento, baixa::Campo::DatFat},
      {semPagamento, baixa::kDataPagamento, baixa::Campo::DataPagCom},
      {baixa(99, QStringLiteral("57"), 100), baixa::kPedidoInexistente, baixa::Campo::Nenhum},
  };
  for (const Caso& c : casos) {
    // Any question would be answered Yes here, so a refusal cannot come from an answer.
    const auto r = baixa::lanca(dm(), c.b, respostas());
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(r.mensagem, c.mensagem);
    EXPECT_EQ(r.foco, c.foco);
  }
  // The one row is invoice 55 of order 1, posted before the loop.
  EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from NFPED")), 1);
  EXPECT_EQ(lancado(2), 0);
  // another manufacturer may have the same number
  EXPECT_TRUE(baixa::lanca(dm(), baixa(3, QStringLiteral("55"), 100, 5), respostas()).gravado);
  // 16 characters fit
  EXPECT_TRUE(baixa::lanca(dm(), baixa(2, QStringLiteral("1234567890123456"), 10, 1), respostas()).gravado);
}

TEST_F(Baixas, QuestionsComeBeforeAnyWrite) {
  Pedido p;
  p.numero = 1;
  p.vendedor = 4;
  pedido(p);
  // Sets up both questions for one order: a salesperson without commission, and a scheduled date.
  // Posting the full 1000 leaves no balance, so kHaSaldo does not join them.
  db::execute(dm().trans(), QStringLiteral("update VENDEDOR set COMISSAO = 0 where CODIGO = 4"));
  db::execute(dm().main(),
              QStringLiteral("update CAPPED set PROGRAMADO = 1, DATAPROGRAMACAO = '2026-06-01' where PEDIDO = 1"));
  // Yes to "abort" stops with nothing written, and so does Cancel, to
  // either question
  const std::pair<QList<ui::Answer>, QStringList> param[] = {
      {{ui::Answer::Yes}, {baixa::kSemComissao}},
      {{ui::Answer::Cancel}, {baixa::kSemComissao}},
      {{ui::Answer::No, ui::Answer::Cancel}, {baixa::kSemComissao, baixa::kProgramado}}};
  baixa::Resultado r;
  for (const auto& [respondidas, perguntadas] : param) {
    perguntas.clear();
    auto pergunta = respostas();
    // respostas() takes an initializer_list and param holds lists, so the queue is filled
    // afterwards. This works because the callback reads fila when it is called.
    fila = respondidas;
    r = baixa::lanca(dm(), baixa(1, QStringLiteral("1"), 1000, 100), pergunta);
    EXPECT_FALSE(r.gravado);
    // A stop chosen by the user has no message, which sets it apart from a refusal.
    EXPECT_TRUE(r.mensagem.isEmpty());
    // Also fixes the order: the missing commission is asked first, and the schedule is not asked
    // about once the user has stopped.
    EXPECT_EQ(perguntas, perguntadas);
    EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from NFPED")), 0);
    EXPECT_EQ(lancado(1), 0);
  }
  // No goes on without the salesperson; the scheduled date follows the billing
  perguntas.clear();
  // The answers have opposite senses: No declines to abort, while Yes agrees to move the scheduled
  // date from 1 June to the billing date.
  r = baixa::lanca(dm(), baixa(1, QStringLiteral("1"), 1000, 100), respostas({ui::Answer::No, ui::Answer::Yes}));
  ASSERT_TRUE(r.gravado);
  EXPECT_EQ(perguntas, (QStringList{baixa::kSemComissao, baixa::kProgramado}));
  EXPECT_EQ(valor(dm().main(), QStringLiteral("select DATAPROGRAMACAO from CAPPED where PEDIDO = 1")).toDate(),
            QDate(2026, 4, 10));
  // At 0 % there is nothing to record, so the invoice is posted without a movement.
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN")), 0);
}

TEST_F(Baixas, AFailureAtTheLastWriteLeavesNothing) {
  Pedido p;
  p.numero = 7;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  // The trigger refers to this exception by name, so it has to exist first. The trigger lets
  // titles /1 and /2 through and fails on /3, when earlier writes have already been made.
  db::execute(dm().trans(), QStringLiteral("create exception FALHA_TESTE 'falha no terceiro titulo'"));
  db::execute(dm().trans(), QStringLiteral("create trigger FALHA_DEBCLI for DEBCLI before insert as begin "
                                           "if (new.TITULO like '%/3') then exception FALHA_TESTE; end"));
  // Without this a PAGCOM 1 posting writes no movement at billing, and the COMVEN check below
  // would hold even if nothing were rolled back.
  db::execute(dm().trans(), QStringLiteral("update VENDEDOR set CONCOM = 1 where CODIGO = 3"));
  testsupport::ExpectCritical critico;
  EXPECT_THROW(baixa::lanca(dm(), baixa(7, QStringLiteral("4512"), 1000, 50), respostas()), db::Error);
  EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from NFPED")), 0);
  EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from DEBCLI")), 0);
  // The failure happens in trans, but the order and its movements live in main, so both databases
  // have to be undone together.
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN")), 0);
  EXPECT_EQ(capa(7, "VALORENTREGUE"), Money());
  EXPECT_EQ(lancado(7), 0);
}

TEST_F(Baixas, ReversalFindsTheInvoiceByDate) {
  Pedido p;
  p.numero = 1;
  pedido(p);
  // baixa() gives both invoices the same billing date, which creates the ambiguity tested below.
  // The default Yes keeps the order open after each.
  ASSERT_TRUE(baixa::lanca(dm(), baixa(1, QStringLiteral("A"), 300, 30), respostas()).gravado);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(1, QStringLiteral("B"), 200, 20), respostas()).gravado);
  // none that day, or two with none chosen: refused, nothing changes
  auto e = estorno::estornaPorData(dm(), 1, QDate(2026, 4, 11), QStringLiteral("0"));
  EXPECT_FALSE(e.estornado);
  // The message ends with the order's number, as does the one for two invoices.
  EXPECT_EQ(e.mensagem, estorno::kSemNota + QStringLiteral("1"));
  e = estorno::estornaPorData(dm(), 1, QDate(2026, 4, 10), QStringLiteral("0"));
  EXPECT_FALSE(e.estornado);
  EXPECT_EQ(e.mensagem, estorno::kDuasNotas + QStringLiteral("1"));
  EXPECT_EQ(capa(1, "VALORENTREGUE"), m("500"));
  // the sheet's invoice number chooses
  e = estorno::estornaPorData(dm(), 1, QDate(2026, 4, 10), QStringLiteral("B"));
  ASSERT_TRUE(e.estornado);
  // 500 less the 200 of B; the balance rises from 500 to 700.
  EXPECT_EQ(capa(1, "VALORENTREGUE"), m("300"));
  EXPECT_EQ(capa(1, "SALDOPEDIDO"), m("700"));
  // the commission still to come on the 700,00 left, as after A alone
  EXPECT_EQ(capa(1, "SALDOCOMISSAO"), m("70"));
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN where NF = 'B'")), 0);
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN where NF = 'A'")), 1);
  // one left that day: no number needed
  e = estorno::estornaPorData(dm(), 1, QDate(2026, 4, 10), QString());
  // An empty number means none chosen, just as "0" does.
  ASSERT_TRUE(e.estornado);
  EXPECT_EQ(e.nf, QStringLiteral("A"));
  EXPECT_EQ(capa(1, "SALDOPEDIDO"), m("1000"));
  // Not 100: with no invoice left the commission balance returns to zero, as on an order never
  // billed.
  EXPECT_EQ(capa(1, "SALDOCOMISSAO"), Money());
}

TEST_F(Baixas, InvoiceNumbersAfterTheOrder) {
  Pedido p;
  p.numero = 1234;
  pedido(p);
  // The number is the order's own followed by a counter that starts at 1.
  EXPECT_EQ(baixa::proximaNota(dm(), faturamento::kRep, 1234), QStringLiteral("1234-1"));
  // Asking for a number reserves nothing; the counter moves on once an invoice with that number is
  // posted.
  ASSERT_TRUE(baixa::lanca(dm(), baixa(1234, QStringLiteral("1234-1"), 10, 1), respostas()).gravado);
  EXPECT_EQ(baixa::proximaNota(dm(), faturamento::kRep, 1234), QStringLiteral("1234-2"));
  // Invoice numbers belong to a manufacturer, so another one starts again at 1 for the same order
  // number.
  EXPECT_EQ(baixa::proximaNota(dm(), faturamento::kRepTitulos, 1234), QStringLiteral("1234-1"));
  EXPECT_EQ(baixa::pedidoDaNota(dm(), faturamento::kRep, QStringLiteral("1234-1")), 1234);
  // 0 means that this manufacturer has no such invoice, even though the same number exists under
  // kRep.
  EXPECT_EQ(baixa::pedidoDaNota(dm(), faturamento::kRepTitulos, QStringLiteral("1234-1")), 0);
}

}  // namespace test_baixa

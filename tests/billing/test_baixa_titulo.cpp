// Settling a customer title: the commission the payment releases, the
// salespeople's movements, the order's paid-out commission and balance, and
// the title itself, as one unit.
#include "Fixture.h"
#include "billing/BaixaTitulo.h"

using core::Money;
using faturamento::Pedido;
namespace bt = billing::titulo;

namespace {

class BaixaTitulo : public faturamento::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    data::Records(dm().trans()).insert("VENDEDOR", {{"CODIGO", 5}, {"NOME", "SEM COMISSAO"}, {"COMISSAO", 0.0},
                                                    {"CONCOM", 0}});
    data::Records(dm().trans()).insert("VENDEDOR", {{"CODIGO", 6}, {"NOME", "LIBERADO"}, {"COMISSAO", 2.0},
                                                    {"CONCOM", 1}});
  }
  // An order of 1.000,00 with the commission balance given and its title
  // "<order>/1" of 1.000,00 due on 10/05/2026, of the salesperson given.
  void pedidoComTitulo(int numero, int vendedor, double ipi, double saldoComissao,
                       const QVector<std::pair<int, double>>& rateio = {}) {
    Pedido p;
    p.numero = numero;
    p.vendedor = vendedor;
    p.ipi = ipi;
    pedido(p);
    data::Records main(dm().main());
    main.update("CAPPED", data::Where::eq("PEDIDO", numero),
                {{"VALORCOMISSAO", 100.0}, {"SALDOCOMISSAO", saldoComissao}, {"COMISSAOPAGAVENDEDOR", 1.0}});
    for (const auto& [ven, per] : rateio)
      main.insert("RATCOM", {{"PEDIDO", numero}, {"VENDEDOR", ven}, {"COMISSAO", per}});
    data::Records(dm().trans()).insert("DEBCLI", {{"REPRESENTADA", faturamento::kRep}, {"SEQ", numero},
                                                  {"DATAVENCIMENTO", QDate(2026, 5, 10)}, {"VALOR", 1000.0},
                                                  {"NRPEDIDO", numero}, {"SITUACAO", 0}, {"SALDOPEDIDO", 0.0},
                                                  {"TITULO", QStringLiteral("%1/1").arg(numero)}, {"CODCLI", 1},
                                                  {"CODVEN", vendedor}, {"NF", QString::number(numero)},
                                                  {"TIPO", 0}});
  }
  void representada(int comIpi, std::optional<double> perComFat) {
    data::Values v{{"COMIPI", comIpi}};
    v.set("PERCOMFAT", perComFat ? QVariant(*perComFat) : QVariant());
    data::Records(dm().trans()).update("REPRES", data::Where::eq("CODIGO", faturamento::kRep), v);
  }
  bt::BaixaTitulo baixa(int numero, double recebido, double perRep, double perVen,
                        const QString& documento = QStringLiteral("DOC 1")) {
    bt::BaixaTitulo b;
    b.representada = faturamento::kRep;
    b.seq = numero;
    b.pagamento = QDate(2026, 5, 25);
    b.recebido = Money::fromDouble(recebido);
    b.documento = documento;
    b.perRep = Money::fromDouble(perRep);
    b.perVen = Money::fromDouble(perVen);
    return b;
  }
  QStringList movimentos(int numero) {
    QStringList out;
    for (const auto& r : data::Records(dm().main()).list("COMVEN", data::Where::eq("PEDIDO", numero), {QStringLiteral("SEQ")}))
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(r.toInt("CODIGOVENDEDOR"))
                 .arg(r.toDouble("COMISSAOVENDEDOR"))
                 .arg(r.toDouble("COMISSAOPEDIDO"))
                 .arg(r.toInt("SEQ"))
                 .arg(r.toText("NF"));
    return out;
  }
  QString capa(int numero) {
    const auto r = data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", numero));
    return QStringLiteral("%1 %2 %3")
        .arg(r->toDouble("COMISSAOPAGAVENDEDOR"))
        .arg(r->toDouble("SALDOCOMISSAO"))
        .arg(r->toDouble("VALORCOMISSAO"));
  }
  QString titulo(int numero) {
    const auto r = data::Records(dm().trans()).read("DEBCLI", data::Where::eq("SEQ", numero));
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(r->toInt("SITUACAO"))
        .arg(r->toDouble("VALOR"))
        .arg(r->isNull("DATAPAGAMENTO") ? QStringLiteral("-") : r->toDate("DATAPAGAMENTO").toString(QStringLiteral("dd/MM/yyyy")))
        .arg(r->toText("DOCUMENTO"))
        .arg(r->toInt("NRDIASATRASO"));
  }
};

}  // namespace

TEST_F(BaixaTitulo, SettlementCases) {
  struct Caso {
    const char* nome;
    int vendedor;
    int comIpi;
    std::optional<double> perComFat;
    double ipi, saldo, recebido, perRep, perVen;
    const char* documento;
    QVector<std::pair<int, double>> rateio;
    double comissao, parte;
    const char* capa;  // paid-out, balance, order commission
    std::vector<const char*> movimentos;
  };
  const Caso casos[] = {
      // 550,00 of an order of 1.000,00 with 100,00 IPI: 55,00 of taxes, 24,75 at 5 %
      {"IPI fora da base", 3, 1, std::nullopt, 100, 90, 550, 5, 2, "DOC 1", {}, 24.75, 24.75, "1.495 65.25 100",
       {"3 0.495 24.75 1 101/1"}},
      {"IPI na base", 3, 0, std::nullopt, 100, 90, 550, 5, 2, "DOC 1", {}, 27.5, 27.5, "1.55 62.5 100",
       {"3 0.55 27.5 1 102/1"}},
      // 30 % paid at billing: 70,00 of 100,00 now; 100 %: the whole
      {"PERCOMFAT 30", 3, 0, 30.0, 0, 200, 1000, 10, 2, "DOC 1", {}, 100, 70, "2.4 130 100", {"3 1.4 70 1 103/1"}},
      {"PERCOMFAT 100", 3, 0, 100.0, 0, 200, 1000, 10, 2, "DOC 1", {}, 100, 100, "3 100 100", {"3 2 100 1 104/1"}},
      // a balance of 50,40 less 50,00 is 0, not 0,40
      {"saldo abaixo de 1", 3, 0, std::nullopt, 0, 50.4, 500, 10, 2, "DOC 1", {}, 50, 50, "2 0 100",
       {"3 1 50 1 105/1"}},
      // released at the order's own settlement: no movement, paid-out grows all the same
      {"CONCOM 1", 6, 0, std::nullopt, 0, 200, 1000, 10, 2, "DOC 1", {}, 100, 100, "3 100 100", {}},
      {"S/I sem imposto", 3, 0, std::nullopt, 0, 200, 1000, 10, 2, "S/I", {}, 100, 100, "3 100 100",
       {"3 2 100 1 107/1**"}},
      // split 3 % and 2 % of 100,00
      {"rateio", 3, 0, std::nullopt, 0, 200, 1000, 10, 2, "DOC 1", {{3, 3}, {4, 2}}, 100, 100, "6 100 0",
       {"3 3 50 1 108/1", "4 2 50 2 108/1"}},
      // a third row at 0 % writes nothing but takes its number and its third
      {"rateio com 0", 3, 0, std::nullopt, 0, 200, 1000, 10, 2, "DOC 1", {{3, 3}, {4, 2}, {5, 0}}, 100, 100,
       "6 100 0", {"3 3 33.3333 1 109/1", "4 2 33.3333 2 109/1"}},
  };
  int numero = 101;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    representada(c.comIpi, c.perComFat);
    pedidoComTitulo(numero, c.vendedor, c.ipi, c.saldo, c.rateio);
    // paid in part: the rest dropped, as the user answers No
    perguntas.clear();
    const bool parcial = c.recebido < 1000;
    const auto r = bt::baixaTitulo(dm(), baixa(numero, c.recebido, c.perRep, c.perVen, QString::fromUtf8(c.documento)),
                                   respostas({ui::Answer::No}));
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
    EXPECT_EQ(perguntas.size(), parcial ? 1 : 0);
    EXPECT_EQ(r.seqResto, 0);
    EXPECT_DOUBLE_EQ(r.comissao.toDouble(), c.comissao);
    EXPECT_DOUBLE_EQ(r.parte.toDouble(), c.parte);
    EXPECT_EQ(capa(numero), QString::fromUtf8(c.capa));
    QStringList esperados;
    for (const char* m : c.movimentos) esperados << QString::fromUtf8(m);
    EXPECT_EQ(movimentos(numero), esperados);
    // the title closes at the amount received, 15 days late
    EXPECT_EQ(titulo(numero), QStringLiteral("1 %1 25/05/2026 %2 15").arg(c.recebido).arg(QString::fromUtf8(c.documento)));
    ++numero;
  }
}

TEST_F(BaixaTitulo, RefusalsAndTheMissingCommissionQuestion) {
  pedidoComTitulo(201, 5, 0, 200);
  const QString antes = capa(201);
  // Yes, or Cancel: nothing written
  bt::Resultado r;
  for (const ui::Answer a : {ui::Answer::Yes, ui::Answer::Cancel}) {
    perguntas.clear();
    r = bt::baixaTitulo(dm(), baixa(201, 1000, 10, 0), respostas({a}));
    EXPECT_FALSE(r.gravado);
    EXPECT_EQ(perguntas, QStringList{billing::baixa::kSemComissao});
    EXPECT_EQ(capa(201), antes);
    EXPECT_TRUE(movimentos(201).isEmpty());
    EXPECT_EQ(titulo(201), QStringLiteral("0 1000 -  0"));
  }

  // No: settled without a salesperson's movement; paid early: no days overdue
  auto b = baixa(201, 1000, 10, 0);
  b.pagamento = QDate(2026, 5, 1);
  r = bt::baixaTitulo(dm(), b, respostas({ui::Answer::No}));
  ASSERT_TRUE(r.gravado);
  EXPECT_TRUE(movimentos(201).isEmpty());
  EXPECT_EQ(titulo(201), QStringLiteral("1 1000 01/05/2026 DOC 1 0"));
  // a paid title is refused
  r = bt::baixaTitulo(dm(), baixa(201, 1000, 10, 0), respostas());
  EXPECT_EQ(r.mensagem, bt::kJaBaixado);

  // an invalid date and an order of value 0 are refused before anything is written
  pedidoComTitulo(202, 3, 0, 200);
  b = baixa(202, 1000, 10, 2);
  b.pagamento = QDate();
  EXPECT_EQ(bt::baixaTitulo(dm(), b, respostas()).mensagem, bt::kDataInvalida);
  data::Records(dm().main()).update("CAPPED", data::Where::eq("PEDIDO", 202), {{"VALORPEDIDO", 0.0}});
  EXPECT_EQ(bt::baixaTitulo(dm(), baixa(202, 1000, 10, 2), respostas()).mensagem, bt::kErroPedido + QStringLiteral("202"));
  EXPECT_EQ(capa(202), QStringLiteral("1 200 100"));
}

TEST_F(BaixaTitulo, AFailureAtTheLastWriteLeavesNothing) {
  pedidoComTitulo(301, 3, 0, 200, {{3, 3}, {4, 2}});
  // the title's document holds 20 characters: its update, the last write, fails
  EXPECT_THROW(bt::baixaTitulo(dm(), baixa(301, 1000, 10, 2, QString(25, QLatin1Char('X'))), respostas()), db::Error);
  EXPECT_EQ(capa(301), QStringLiteral("1 200 100"));
  EXPECT_TRUE(movimentos(301).isEmpty());
  EXPECT_EQ(titulo(301).left(1), QStringLiteral("0"));
}

// 20,00 received of a title of 33,34: asked first. Cancel writes nothing;
// No closes the title at 20,00 and the rest is owed no more; Yes closes it
// at 20,00 and opens a title of 13,34 of the same order, invoice, name and
// due date. The commission is on the amount received either way.
TEST_F(BaixaTitulo, APartPaymentAsksWhetherTheRestStaysOpen) {
  data::Records trans(dm().trans());
  for (int numero : {401, 402}) {
    pedidoComTitulo(numero, 3, 0, 200);
    trans.update("DEBCLI", data::Where::eq("SEQ", numero), {{"VALOR", 33.34}});
  }
  auto debitos = [&](int pedido) {
    QStringList out;
    for (const data::Row& t : trans.list("DEBCLI", data::Where::eq("NRPEDIDO", pedido), {QStringLiteral("SEQ")}))
      out << QStringLiteral("%1 %2 %3 %4 %5")
                 .arg(t.toText("TITULO"), t.toDate("DATAVENCIMENTO").toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(t.toMoney("VALOR").toFixedText(2))
                 .arg(t.toInt("SITUACAO"))
                 .arg(t.toText("NF"));
    return out;
  };
  perguntas.clear();
  bt::Resultado r = bt::baixaTitulo(dm(), baixa(401, 20, 10, 2), respostas({ui::Answer::Cancel}));
  EXPECT_FALSE(r.gravado);
  ASSERT_EQ(perguntas.size(), 1);
  EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("O valor pago (20,00) é menor que o do título (33,34): ")))
      << perguntas[0].toStdString();
  EXPECT_TRUE(perguntas[0].contains(QStringLiteral("13,34")));
  EXPECT_EQ(debitos(401), QStringList{QStringLiteral("401/1 10/05/2026 33,34 0 401")});
  EXPECT_TRUE(movimentos(401).isEmpty());
  EXPECT_EQ(capa(401), QStringLiteral("1 200 100"));

  r = bt::baixaTitulo(dm(), baixa(401, 20, 10, 2), respostas({ui::Answer::No}));
  ASSERT_TRUE(r.gravado);
  EXPECT_EQ(r.seqResto, 0);
  EXPECT_EQ(debitos(401), QStringList{QStringLiteral("401/1 10/05/2026 20,00 1 401")});

  r = bt::baixaTitulo(dm(), baixa(402, 20, 10, 2), respostas({ui::Answer::Yes}));
  ASSERT_TRUE(r.gravado);
  EXPECT_NE(r.seqResto, 0);
  EXPECT_EQ(debitos(402), (QStringList{QStringLiteral("402/1 10/05/2026 20,00 1 402"),
                                       QStringLiteral("402/1 10/05/2026 13,34 0 402")}));
  EXPECT_DOUBLE_EQ(r.comissao.toDouble(), 2.0);
  EXPECT_EQ(movimentos(402), QStringList{QStringLiteral("3 0.04 2 1 402/1")});
  // the rest is a title like any other: paid in full, it asks nothing
  perguntas.clear();
  auto resto = baixa(402, 13.34, 10, 2);
  resto.seq = r.seqResto;
  ASSERT_TRUE(bt::baixaTitulo(dm(), resto, respostas()).gravado);
  EXPECT_TRUE(perguntas.isEmpty());
  EXPECT_EQ(debitos(402).last(), QStringLiteral("402/1 10/05/2026 13,34 1 402"));
}

// Two desks settling one title at once: the second read it open, and while
// its user answered the part-payment question the first settled it. The
// second settles nothing (the title, the order and the movements stay as the
// first left them) and says the title is paid.
TEST_F(BaixaTitulo, ATitlePaidAtAnotherDeskMeanwhileIsNotPaidTwice) {
  pedidoComTitulo(501, 3, 0, 200);
  QString depoisDaOutra;
  QStringList movimentosDaOutra;
  const auto r = bt::baixaTitulo(dm(), baixa(501, 600, 10, 2), [&](const QString&) {
    const auto outra = bt::baixaTitulo(dm(), baixa(501, 1000, 10, 2), respostas());
    EXPECT_TRUE(outra.gravado) << outra.mensagem.toStdString();
    depoisDaOutra = capa(501) + QLatin1Char('|') + titulo(501);
    movimentosDaOutra = movimentos(501);
    return ui::Answer::Yes;
  });
  EXPECT_FALSE(r.gravado);
  EXPECT_EQ(r.mensagem, bt::kJaBaixado);
  EXPECT_EQ(capa(501) + QLatin1Char('|') + titulo(501), depoisDaOutra);
  EXPECT_EQ(movimentos(501), movimentosDaOutra);
  EXPECT_EQ(movimentosDaOutra.size(), 1);
  EXPECT_EQ(inteiro(dm().trans(), "select count(*) from DEBCLI where NRPEDIDO = 501"), 1);
}

// The way back of billing: an invoice posted, reversed and posted again, by
// hand (083) and by sheet, for both kinds of manufacturer, partial and
// whole, leaves the order, its commission movements and its titles as one
// posting (or none) does; paid titles are never taken away unseen; the
// sheet finds what it posted under a made-up number and posts a delivery
// once whichever sheet carries it.
#include <QCoreApplication>
#include <QPushButton>
#include <QTableView>

#include "Fixture.h"
#include "billing/BaixaTitulo.h"
#include "billing/PlanilhaBaixa.h"
#include "tracking/RepIteDet083.h"

namespace test_estorno {

using core::Money;
using faturamento::Pedido;
namespace baixa = billing::baixa;
namespace bt = billing::titulo;
namespace pl = billing::planilha;

namespace {

class Estornos : public faturamento::Base {
 protected:
  // What a posting and its reversal touch of an order: its figures, its
  // commission movements, its titles and its invoices, as text.
  QString retrato(int pedido) {
    data::Records main(dm().main()), trans(dm().trans());
    QStringList out;
    const auto c = main.read("CAPPED", data::Where::eq("PEDIDO", pedido));
    for (const char* col : {"VALORENTREGUE", "SALDOPEDIDO", "SALDOCOMISSAO", "VALORCOMISSAO", "COMISSAOVENDEDOR",
                            "COMISSAOPAGAVENDEDOR", "PERCOMREP", "PERCOMVEN", "LANCADO"})
      out << QStringLiteral("%1=%2").arg(QLatin1String(col), c->toMoney(col).toFixedText(4));
    for (const auto& m : main.list("COMVEN", data::Where::eq("PEDIDO", pedido), {QStringLiteral("SEQ")}))
      out << QStringLiteral("COMVEN %1 %2 %3 %4")
                 .arg(m.toText("NF"))
                 .arg(m.toInt("CODIGOVENDEDOR"))
                 .arg(m.toMoney("COMISSAOVENDEDOR").toFixedText(4), m.toMoney("COMISSAOPEDIDO").toFixedText(4));
    for (const auto& t : trans.list("DEBCLI", data::Where::eq("NRPEDIDO", pedido), {QStringLiteral("TITULO")}))
      out << QStringLiteral("DEBCLI %1 %2 %3 %4")
                 .arg(t.toText("TITULO"), t.toMoney("VALOR").toFixedText(2),
                      t.toDate("DATAVENCIMENTO").toString(QStringLiteral("dd/MM/yyyy")))
                 .arg(t.toInt("SITUACAO"));
    for (const auto& n : trans.list("NFPED", data::Where::eq("PEDIDO", pedido), {QStringLiteral("NF")}))
      out << QStringLiteral("NFPED %1 %2").arg(n.toText("NF"), n.toMoney("VALOR").toFixedText(2));
    return out.join(QLatin1Char('\n'));
  }
  Money capa(int pedido, const char* coluna) {
    return data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", pedido))->toMoney(coluna);
  }
  int conta(db::Connection& c, const QString& sql) { return valor(c, sql).toInt(); }

  // 083 opened on the order, as its openers show it.
  void abreCiclo(TRepForDet083& w, int pedido) {
    w.Pedido = pedido;
    w.show();
    QCoreApplication::processEvents();
    w.AtualizaCiclo();
  }
  // 083 on the order, the invoice under the cursor, "E S T O R N A  N O T A".
  void estornaNo083(int pedido, const QString& nf) {
    TRepForDet083 w;
    abreCiclo(w, pedido);
    // its figures whole, one at the limit too
    const std::pair<QTableView*, QVector<int>> dinheiro[] = {
        {w.DBGrid1, {0, 1, 2, 3}}, {w.DBGridDebCli, {2}}, {w.DBGrid3, {4}}, {w.DBGrid2, {3}}};
    for (const auto& [g, colunas] : dinheiro)
      for (int c : colunas)
        EXPECT_GE(g->columnWidth(c), g->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999,99")) + 4)
            << g->objectName().toStdString() << " " << c;
    auto* m = w.DBGrid3->model();
    int linha = -1;
    for (int r = 0; r < m->rowCount(); ++r)
      if (m->index(r, 0).data().toString() == nf) linha = r;
    ASSERT_GE(linha, 0) << nf.toStdString();
    w.DBGrid3->setCurrentIndex(m->index(linha, 0));
    w.Estorna->click();
  }
  // A billing sheet's row: manufacturer, order, value, invoice, billing date.
  pl::Linha linha(int rep, int pedido, const QString& valor, const QString& nf, const QString& faturamento) {
    pl::Linha l;
    l.valores = QStringList{QString::number(rep), QStringLiteral("LOJA"), QString(), QString::number(pedido),
                            QStringLiteral(".."), valor, QStringLiteral("10"), nf, faturamento,
                            QStringLiteral("30/04/2026"), QStringLiteral("0")};
    l.numero = 2;
    return l;
  }
  pl::Resultado planilha(const pl::Linha& l, bool estorna) {
    return pl::processa(dm(), l, estorna, erros, respostas());
  }
  // The title of the invoice settled in 079 at 10 % and 5 %, paid in full.
  void paga(const QString& titulo, const QDate& dia = QDate(2026, 5, 12)) {
    const auto t = data::Records(dm().trans()).read("DEBCLI", data::Where::eq("TITULO", titulo));
    ASSERT_TRUE(t);
    bt::BaixaTitulo b;
    b.representada = t->toInt("REPRESENTADA");
    b.seq = t->toInt("SEQ");
    b.pagamento = dia;
    b.recebido = t->toMoney("VALOR");
    b.documento = QStringLiteral("DEP");
    b.perRep = Money::fromInt(10);
    b.perVen = Money::fromInt(5);
    const auto r = bt::baixaTitulo(dm(), b, respostas());
    ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
  }
  pl::Erros erros;
};

}  // namespace

// Order 1.000,00 at 10 %: each kind of manufacturer, an invoice of part and
// of the whole, posted by hand and reversed in 083, or posted and reversed
// by sheet, three times round: every reversal leaves the order as before
// its posting, every posting as the first one.
TEST_F(Estornos, PostReverseAndPostAgainGiveTheFiguresOfOnePosting) {
  struct Caso {
    const char* nome;
    int rep;
    double valor;
    bool porPlanilha;
    const char* saldoComissao;  // after the posting
  };
  const Caso casos[] = {
      // the commission still to come on the 700,00 left
      {"paga no pedido, parte, 083", faturamento::kRep, 300, false, "70,0000"},
      {"paga no pedido, tudo, 083", faturamento::kRep, 1000, false, "0,0000"},
      {"paga no pedido, parte, planilha", faturamento::kRep, 300, true, "70,0000"},
      {"paga no pedido, tudo, planilha", faturamento::kRep, 1000, true, "0,0000"},
      // billed above its value: nothing more to come, as a whole posting leaves it
      {"paga no pedido, acima do valor, 083", faturamento::kRep, 1500, false, "0,0000"},
      // paid with the titles: the invoice's commission to collect
      {"paga com os títulos, parte, 083", faturamento::kRepTitulos, 300, false, "30,0000"},
      {"paga com os títulos, tudo, 083", faturamento::kRepTitulos, 1000, false, "100,0000"},
      {"paga com os títulos, parte, planilha", faturamento::kRepTitulos, 300, true, "30,0000"},
      {"paga com os títulos, tudo, planilha", faturamento::kRepTitulos, 1000, true, "100,0000"},
  };
  int numero = 920;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Pedido p;
    p.numero = ++numero;
    p.rep = c.rep;
    pedido(p);
    const QString nf = QString::number(4500 + numero);
    const QString dinheiro = QString::number(c.valor);
    auto posta = [&] {
      if (c.porPlanilha) {
        ASSERT_TRUE(planilha(linha(c.rep, numero, dinheiro, nf, QStringLiteral("10/04/2026")), false).feito);
      } else {
        // kept open when part is left
        const auto r = baixa::lanca(dm(), baixa(numero, nf, c.valor, c.valor / 10), respostas({ui::Answer::Yes}));
        ASSERT_TRUE(r.gravado) << r.mensagem.toStdString();
      }
    };
    auto estorna = [&] {
      if (c.porPlanilha)
        ASSERT_TRUE(planilha(linha(c.rep, numero, dinheiro, nf, QStringLiteral("10/04/2026")), true).feito);
      else
        estornaNo083(numero, nf);
    };
    const QString nenhuma = retrato(numero);
    posta();
    const QString uma = retrato(numero);
    EXPECT_EQ(capa(numero, "SALDOCOMISSAO").toFixedText(4), QString::fromUtf8(c.saldoComissao));
    EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = %1").arg(numero)),
              c.rep == faturamento::kRepTitulos ? 3 : 0);
    for (int volta = 0; volta < 3; ++volta) {
      SCOPED_TRACE(volta);
      estorna();
      EXPECT_EQ(retrato(numero), nenhuma);
      posta();
      EXPECT_EQ(retrato(numero), uma);
    }
  }
  EXPECT_FALSE(erros.temLinhas());
  // nothing paid: 083 reversed without a word
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('\n')).toStdString();
}

// Order 1.000,00 billed by two invoices, 300,00 and then the 700,00 left,
// for both kinds of manufacturer. 083 reverses the first one while the
// second stays: the order holds what a single posting of the 700,00 leaves
// (300,00 still to bill, not 0, and the order's commission kept); the
// second reversed too, the order is as before any invoice. Reversed the
// other way round, the same.
TEST_F(Estornos, TwoInvoicesReversedInEitherOrderLeaveWhatAPostingOfTheOtherLeaves) {
  struct Caso {
    const char* nome;
    int rep;
    bool primeiraAntes;  // the first invoice posted is reversed first
  };
  const Caso casos[] = {{"paga no pedido, a primeira antes", faturamento::kRep, true},
                        {"paga no pedido, a última antes", faturamento::kRep, false},
                        {"paga com os títulos, a primeira antes", faturamento::kRepTitulos, true},
                        {"paga com os títulos, a última antes", faturamento::kRepTitulos, false}};
  // the order's figures only: the invoices' numbers differ between orders
  auto figuras = [&](int pedido) {
    const QStringList linhas = retrato(pedido).split(QLatin1Char('\n'));
    return QStringList(linhas.mid(0, 9)).join(QLatin1Char(' '));
  };
  int numero = 940;
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Pedido p;
    p.rep = c.rep;
    p.numero = ++numero;
    pedido(p);
    const int sozinha = ++numero;  // the 700,00 as its only posting
    p.numero = sozinha;
    pedido(p);
    const int duas = numero - 1;
    // order entry leaves the balance at 0 until the first invoice
    for (int n : {duas, sozinha})
      data::Records(dm().main()).update("CAPPED", data::Where::eq("PEDIDO", n), {{"SALDOPEDIDO", 0.0}});
    const QString nenhuma = retrato(duas);
    const QString a = QString::number(4600 + duas), b = QString::number(4700 + duas);
    ASSERT_TRUE(baixa::lanca(dm(), baixa(sozinha, QString::number(4800 + duas), 700, 70), respostas()).gravado);
    ASSERT_TRUE(baixa::lanca(dm(), baixa(duas, a, 300, 30), respostas({ui::Answer::Yes})).gravado);
    const QString soA = figuras(duas);
    ASSERT_TRUE(baixa::lanca(dm(), baixa(duas, b, 700, 70), respostas()).gravado);

    estornaNo083(duas, c.primeiraAntes ? a : b);
    EXPECT_EQ(figuras(duas), c.primeiraAntes ? figuras(sozinha) : soA);
    EXPECT_EQ(capa(duas, "SALDOPEDIDO").toFixedText(2), c.primeiraAntes ? QStringLiteral("300,00")
                                                                         : QStringLiteral("700,00"));
    estornaNo083(duas, c.primeiraAntes ? b : a);
    EXPECT_EQ(retrato(duas), nenhuma);
    EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from BAIXACAP where PEDIDO = %1").arg(duas)), 0);
  }
}

// The order 900: a manufacturer paid with the titles, 30/60/90,
// invoice 4512, its first title paid in 079. The sheet refuses to reverse
// it naming the paid title; 083 asks naming it, and No changes nothing.
// Yes undoes the payment too (its movement and the commission it released),
// so the invoice posted again and its title paid again release the
// commission once.
TEST_F(Estornos, AnInvoiceWithAPaidTitleIsReversedOnlyAfterTheQuestionThatNamesIt) {
  Pedido p;
  p.numero = 900;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  const QString nenhuma = retrato(900);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(900, QStringLiteral("4512"), 1000, 100), respostas()).gravado);
  const QString lancada = retrato(900);
  paga(QStringLiteral("4512/1"));
  const QString paga1 = retrato(900);
  auto& m = dm().main();
  EXPECT_EQ(conta(m, QStringLiteral("select count(*) from COMVEN where NF = '4512/1'")), 1);
  EXPECT_EQ(capa(900, "COMISSAOPAGAVENDEDOR").toFixedText(4), QStringLiteral("1,6665"));

  const auto r = planilha(linha(faturamento::kRepTitulos, 900, QStringLiteral("1000"), QStringLiteral("4512"),
                                QStringLiteral("10/04/2026")),
                          true);
  EXPECT_FALSE(r.feito);
  EXPECT_TRUE(r.recusada);
  EXPECT_EQ(retrato(900), paga1);

  dlg.queue(QVariant::fromValue(ui::Answer::No));
  estornaNo083(900, QStringLiteral("4512"));
  ASSERT_FALSE(dlg.records().isEmpty());
  const QString pergunta = dlg.records().last().text;
  EXPECT_TRUE(pergunta.contains(QStringLiteral("4512/1 (333,33, PAGO EM 12/05/2026)"))) << pergunta.toStdString();
  EXPECT_TRUE(pergunta.contains(QStringLiteral("Comissão liberada ao vendedor por esses pagamentos: 1,67.")))
      << pergunta.toStdString();
  EXPECT_EQ(retrato(900), paga1);

  dlg.queue(QVariant::fromValue(ui::Answer::Yes));
  estornaNo083(900, QStringLiteral("4512"));
  EXPECT_EQ(retrato(900), nenhuma);
  EXPECT_EQ(conta(m, QStringLiteral("select count(*) from BAIXACAP where PEDIDO = 900")), 0);

  ASSERT_TRUE(baixa::lanca(dm(), baixa(900, QStringLiteral("4512"), 1000, 100), respostas()).gravado);
  EXPECT_EQ(retrato(900), lancada);
  paga(QStringLiteral("4512/1"));
  EXPECT_EQ(retrato(900), paga1);
}

// 083 on an order of two invoices, the first (4512) with a paid title:
// chosen, reversed, No. The cursor stays on 4512, so the next click asks
// about it again instead of reversing the other invoice unasked.
TEST_F(Estornos, NoToTheReversalKeepsTheChosenInvoiceUnderTheCursor) {
  Pedido p;
  p.numero = 903;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(903, QStringLiteral("4512"), 400, 40), respostas({ui::Answer::Yes})).gravado);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(903, QStringLiteral("4513"), 600, 60), respostas()).gravado);
  paga(QStringLiteral("4512/1"));
  const QString pago = retrato(903);
  TRepForDet083 w;
  abreCiclo(w, 903);
  auto* m = w.DBGrid3->model();
  ASSERT_EQ(m->rowCount(), 2);
  const int primeira = m->index(0, 0).data().toString() == QStringLiteral("4512") ? 0 : 1;
  w.DBGrid3->setCurrentIndex(m->index(primeira, 0));
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    dlg.queue(QVariant::fromValue(ui::Answer::No));
    w.Estorna->click();
    ASSERT_EQ(dlg.records().size(), vez + 1);
    EXPECT_TRUE(dlg.records().last().text.contains(QStringLiteral("A NOTA 4512 TEM"))) << dlg.records().last().text.toStdString();
    EXPECT_EQ(w.DBGrid3->currentIndex().row(), primeira);
    EXPECT_EQ(retrato(903), pago);
  }
}

// Desk 2's 083 shows the three titles open; desk 1 settles 4512/1 meanwhile.
// The reversal on the old screen asks about the payment it did not show
// (No: nothing goes). Asked about it and answering Yes while desk 1 settles
// 4512/2 too: the reversal sees that payment as it writes and undoes
// nothing.
TEST_F(Estornos, AReversalOnAStaleScreenDecidesFromTheTitlesAsTheyAre) {
  Pedido p;
  p.numero = 905;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(905, QStringLiteral("6005"), 1000, 100), respostas()).gravado);
  TRepForDet083 w;
  abreCiclo(w, 905);
  ASSERT_EQ(w.DBGrid3->model()->rowCount(), 1);
  w.DBGrid3->setCurrentIndex(w.DBGrid3->model()->index(0, 0));

  paga(QStringLiteral("6005/1"));
  const QString paga1 = retrato(905);
  dlg.queue(QVariant::fromValue(ui::Answer::No));
  w.Estorna->click();
  ASSERT_FALSE(dlg.records().isEmpty());
  EXPECT_TRUE(dlg.records().last().text.contains(QStringLiteral("6005/1"))) << dlg.records().last().text.toStdString();
  EXPECT_EQ(retrato(905), paga1);

  QString pagas2;
  const auto e = baixa::estorna(dm(), 905, faturamento::kRepTitulos, QStringLiteral("6005"), [&](const QString&) {
    paga(QStringLiteral("6005/2"), QDate(2026, 6, 10));
    pagas2 = retrato(905);
    return ui::Answer::Yes;
  });
  EXPECT_FALSE(e.estornado);
  EXPECT_EQ(e.mensagem, baixa::kPagoEnquanto.arg(QStringLiteral("6005"), QStringLiteral("6005/2")));
  EXPECT_EQ(retrato(905), pagas2);
  EXPECT_EQ(conta(dm().trans(), QStringLiteral("select count(*) from DEBCLI where NRPEDIDO = 905 and SITUACAO = 1")),
            2);
}

// A delivery in a numbered sheet and then in a "0" sheet, and the other way
// round: posted once (the second row refused naming the first posting). The
// sheet reversal finds what it posted under a made-up number: a row whose
// invoice number belonged to another order, and two "0" postings of one
// day told apart by their values.
TEST_F(Estornos, ASheetPostsADeliveryOnceAndFindsWhatItPostedToReverseIt) {
  for (int n : {2001, 2002, 924, 922, 950}) {
    Pedido p;
    p.numero = n;
    pedido(p);
  }
  const QString dia = QStringLiteral("15/07/2025");
  auto& t = dm().trans();
  EXPECT_TRUE(planilha(linha(10, 2001, QStringLiteral("100"), QStringLiteral("0"), dia), false).feito);
  EXPECT_TRUE(planilha(linha(10, 2001, QStringLiteral("100"), QStringLiteral("7001"), dia), false).recusada);
  EXPECT_TRUE(planilha(linha(10, 2002, QStringLiteral("100"), QStringLiteral("7002"), dia), false).feito);
  EXPECT_TRUE(planilha(linha(10, 2002, QStringLiteral("100"), QStringLiteral("0"), dia), false).recusada);
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = 2001")), 1);
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = 2002")), 1);
  EXPECT_EQ(capa(2001, "VALORENTREGUE"), Money::fromInt(100));
  EXPECT_EQ(capa(2002, "VALORENTREGUE"), Money::fromInt(100));
  ASSERT_EQ(erros.linhas(), 2);

  // invoice 8950 is order 950's: order 924's row with it is posted as 924-2
  EXPECT_TRUE(planilha(linha(10, 950, QStringLiteral("40"), QStringLiteral("8950"), dia), false).feito);
  const auto renomeada = linha(10, 924, QStringLiteral("250"), QStringLiteral("8950"), dia);
  EXPECT_TRUE(planilha(renomeada, false).feito);
  EXPECT_EQ(valor(t, QStringLiteral("select NF from NFPED where PEDIDO = 924")).toString(), QStringLiteral("924-2"));
  // two "0" rows of one day, 300,00 and 200,00
  EXPECT_TRUE(planilha(linha(10, 922, QStringLiteral("300"), QStringLiteral("0"), dia), false).feito);
  EXPECT_TRUE(planilha(linha(10, 922, QStringLiteral("200"), QStringLiteral("0"), dia), false).feito);

  EXPECT_TRUE(planilha(renomeada, true).feito);
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = 924")), 0);
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = 950")), 1);
  EXPECT_TRUE(planilha(linha(10, 922, QStringLiteral("200"), QStringLiteral("0"), dia), true).feito);
  EXPECT_EQ(valor(t, QStringLiteral("select NF from NFPED where PEDIDO = 922")).toString(), QStringLiteral("922-1"));
  EXPECT_EQ(capa(922, "VALORENTREGUE"), Money::fromInt(300));
  // a value that none of that day's postings has: nothing chosen
  EXPECT_TRUE(planilha(linha(10, 2001, QStringLiteral("120"), QStringLiteral("7001"), dia), true).recusada);
  EXPECT_EQ(conta(t, QStringLiteral("select count(*) from NFPED where PEDIDO = 2001")), 1);
  EXPECT_EQ(erros.linhas(), 3);
}

// 083's "Del. debito cliente" on a paid title and "Deleta comissão" on a
// released movement ask first, naming what goes; No and Esc keep it; Yes
// keeps the order's figures in step (the payment undone with its title, the
// movement's commission out of what the order paid the salesperson).
TEST_F(Estornos, TheCyclesDeletionsAskNamingWhatGoesAndKeepTheFiguresInStep) {
  Pedido p;
  p.numero = 910;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(910, QStringLiteral("4512"), 1000, 100), respostas()).gravado);
  const QString lancada = retrato(910);
  paga(QStringLiteral("4512/1"));
  const QString paga1 = retrato(910);

  TRepForDet083 w;
  abreCiclo(w, 910);
  auto* titulos = w.DBGridDebCli->model();
  ASSERT_EQ(titulos->rowCount(), 3);
  ASSERT_EQ(titulos->index(0, 0).data().toString(), QStringLiteral("4512/1"));
  for (const ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) {
    w.DBGridDebCli->setCurrentIndex(titulos->index(0, 0));
    dlg.clear();
    dlg.queue(QVariant::fromValue(a));
    w.DelDebito->click();
    ASSERT_EQ(dlg.texts().size(), 1);
    EXPECT_TRUE(dlg.texts().first().contains(
        QStringLiteral("O TÍTULO 4512/1 (333,33) JÁ FOI PAGO PELO CLIENTE EM 12/05/2026")))
        << dlg.texts().first().toStdString();
    EXPECT_EQ(retrato(910), paga1);
  }
  w.DBGridDebCli->setCurrentIndex(titulos->index(0, 0));
  dlg.clear();
  w.DelDebito->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("REGISTRO EXCLUÍDO")));
  // the order as posted, less the deleted title
  QStringList semEle = lancada.split(QLatin1Char('\n'));
  semEle.removeIf([](const QString& l) { return l.startsWith(QStringLiteral("DEBCLI 4512/1 ")); });
  EXPECT_EQ(retrato(910), semEle.join(QLatin1Char('\n')));
  EXPECT_EQ(titulos->rowCount(), 2);

  // a posting that released the salesperson's commission at once
  p.numero = 911;
  p.rep = faturamento::kRep;
  pedido(p);
  ASSERT_TRUE(baixa::lanca(dm(), baixa(911, QStringLiteral("4600"), 1000, 100), respostas()).gravado);
  ASSERT_EQ(capa(911, "COMISSAOPAGAVENDEDOR"), Money::fromInt(2));
  const QString comMovimento = retrato(911);
  w.Pedido = 911;
  w.AtualizaCiclo();
  auto* movimentos = w.DBGrid2->model();
  ASSERT_EQ(movimentos->rowCount(), 1);
  for (const ui::Answer a : {ui::Answer::No, ui::Answer::Cancel}) {
    w.DBGrid2->setCurrentIndex(movimentos->index(0, 0));
    dlg.clear();
    dlg.queue(QVariant::fromValue(a));
    w.DelComissao->click();
    ASSERT_EQ(dlg.texts().size(), 1);
    EXPECT_TRUE(dlg.texts().first().startsWith(
        QStringLiteral("A COMISSÃO DE 2,00 DO VENDEDOR 3 - CARLOS (4600, DE 30/04/2026) JÁ FOI LIBERADA AO VENDEDOR")))
        << dlg.texts().first().toStdString();
    EXPECT_EQ(retrato(911), comMovimento);
  }
  w.DBGrid2->setCurrentIndex(movimentos->index(0, 0));
  w.DelComissao->click();
  EXPECT_EQ(conta(dm().main(), QStringLiteral("select count(*) from COMVEN where PEDIDO = 911")), 0);
  EXPECT_EQ(capa(911, "COMISSAOPAGAVENDEDOR"), Money());
  EXPECT_EQ(movimentos->rowCount(), 0);
}

// Movements numbered by an earlier version as the highest plus one: the
// generator of the identifiers goes past them, and on from there.
TEST_F(Estornos, MovementIdentifiersGoPastTheOnesAlreadyStored) {
  Pedido p;
  p.numero = 930;
  pedido(p);
  p.numero = 931;
  pedido(p);
  data::Records(dm().main()).insert(
      "COMVEN", {{"PEDIDO", 1}, {"SEQ", 1}, {"DATAMOVIMENTO", QDate(2026, 4, 1)}, {"CODIGOCLIENTE", 1},
                 {"CODIGOVENDEDOR", 3}, {"PERREP", 5.0}, {"PERVEN", 2.0}, {"CODIGOREPRESENTADA", 10},
                 {"SALDOPEDIDO", 0.0}, {"VALORENTREGUE", 0.0}, {"COMISSAOARECEBER", 0.0}, {"COMISSAOPEDIDO", 0.0},
                 {"COMISSAOVENDEDOR", 1.0}, {"COMISSAODIGITADA", 0.0}, {"NF", "X"}, {"PEDREP", "0"}, {"ID", 50}});
  ASSERT_TRUE(baixa::lanca(dm(), baixa(930, QStringLiteral("1"), 1000, 100), respostas()).gravado);
  auto& m = dm().main();
  EXPECT_EQ(conta(m, QStringLiteral("select ID from COMVEN where PEDIDO = 930")), 51);
  // a desk of the earlier version takes 52 and 53 meanwhile
  db::execute(m, QStringLiteral("insert into COMVEN select 2, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, "
                                "PERREP, PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, "
                                "COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, 52 from COMVEN "
                                "where ID = 50"));
  db::execute(m, QStringLiteral("update COMVEN set ID = 53 where ID = 52"));
  db::execute(m, QStringLiteral("insert into COMVEN select 3, SEQ, DATAMOVIMENTO, CODIGOCLIENTE, CODIGOVENDEDOR, "
                                "PERREP, PERVEN, CODIGOREPRESENTADA, SALDOPEDIDO, VALORENTREGUE, COMISSAOARECEBER, "
                                "COMISSAOPEDIDO, COMISSAOVENDEDOR, COMISSAODIGITADA, NF, PEDREP, 52 from COMVEN "
                                "where ID = 50"));
  ASSERT_TRUE(baixa::lanca(dm(), baixa(931, QStringLiteral("2"), 1000, 100), respostas()).gravado);
  EXPECT_EQ(conta(m, QStringLiteral("select ID from COMVEN where PEDIDO = 931")), 54);
}

}  // namespace test_estorno

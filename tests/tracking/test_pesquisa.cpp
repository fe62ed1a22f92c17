// The order lists of the tracking windows over a few hundred orders: by
// period and filters, by key, the invoices of an order, the orders of a
// customer; the balance recompute, the cancellation data and the sent
// status.
#include <functional>

#include "Fixture.h"
#include "tracking/Pesquisa.h"

using namespace tracking;
using rastreio::Pedido;

namespace {

// Checks the order searches against a generated set of orders whose every field follows from the
// order number. modelo holds that rule: SetUp inserts its orders, and esperados applies a
// condition to the same rule to get the numbers a search must return, so a change in modelo moves
// data and expectations together. Rows come back as LinhaPedido and are compared by number and
// order. The Saldos tests at the end leave this set out and build their own few orders for the
// balance recompute, the cancellation data and the sent status.
constexpr int kPedidos = 300;

// The fixture's orders, the same rule the expected lists are made from.
Pedido modelo(int n) {
  // Order 30, for example, has customer 1, manufacturer 20, salesperson 4, date 31/01/2026,
  // BORDERO 2 and purchase order OC30. Dates repeat every 90 orders, from 01/01 to 31/03, so
  // number order and date order differ. Tests below rely on these remainders.
  Pedido p;
  p.numero = n;
  p.cliente = 1 + n % 3;
  p.rep = n % 2 ? 10 : 20;
  p.vendedor = n % 5 == 0 ? 4 : 3;
  p.data = QDate(2026, 1, 1).addDays(n % 90);
  // 5 is above 3, the limit past which the period search marks a row with "C".
  p.cancelado = n % 17 == 0 ? 5 : 0;
  p.bordero = n % 4;
  p.ordCom = QStringLiteral("OC%1").arg(n);
  p.bloco = 1000 + n;
  p.valor = 100 + n;
  return p;
}

class Pesquisas : public rastreio::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    db::Transaction tm(dm().main());
    db::Transaction tt(dm().trans());
    for (int n = 1; n <= kPedidos; ++n) {
      pedido(modelo(n));
      // Order 30 gets NF30 and NF30B, order 9 only NF9, order 10 only NF10B, and order 31 none.
      if (n % 3 == 0) nota(modelo(n).rep, QStringLiteral("NF%1").arg(n), n, 50, QDate(2026, 4, 1));
      if (n % 10 == 0) nota(modelo(n).rep, QStringLiteral("NF%1B").arg(n), n, 20, QDate(2026, 4, 2));
    }
    // one invoice number used by two manufacturers
    nota(10, QStringLiteral("777"), 5, 10, QDate(2026, 4, 3));
    // Orders 5 and 4 belong to manufacturers 10 and 20, as modelo gives them, and have no other
    // invoice. Both are dated before kIni, so the invoice expected in the period search is not
    // disturbed.
    nota(20, QStringLiteral("777"), 4, 10, QDate(2026, 4, 3));
    // Its number lies above kPedidos, so esperados leaves it out unless told otherwise. Its date,
    // 01/02/2026, is outside the test period, and its customer is 2, which matters for the
    // searches by customer.
    Pedido especial = modelo(301);
    especial.ordCom = QStringLiteral("A%B");
    pedido(especial);
    // Both commits are needed before a test starts: the search that opens attachments of its own
    // sees only committed rows.
    tm.commit();
    tt.commit();
  }

  // Keeps repeated numbers, since some searches return an order once per invoice.
  static QVector<int> numeros(const QVector<LinhaPedido>& l) {
    QVector<int> out;
    for (const auto& x : l) out << x.pedido;
    return out;
  }
  // Returns the numbers in ascending order; a search sorted otherwise needs one side sorted again.
  // Pass kPedidos + 1 where order 301 can match.
  static QVector<int> esperados(const std::function<bool(const Pedido&)>& f, int ate = kPedidos) {
    QVector<int> out;
    for (int n = 1; n <= ate; ++n)
      if (f(modelo(n))) out << n;
    return out;
  }
};

const QDate kIni(2026, 1, 10), kFim(2026, 1, 20);
// Both ends count. The eleven days take in orders 9 to 19, 99 to 109, 189 to 199 and 279 to 289,
// 44 in all.
bool noPeriodo(const Pedido& p) { return p.data >= kIni && p.data <= kFim; }

}  // namespace

TEST_F(Pesquisas, PeriodSearchFollowsEveryFilter) {
  struct Caso {
    const char* nome;
    Filtro f;
    std::function<bool(const Pedido&)> esperado;
  };
  // The filter's fields are filled by position: start, end, manufacturer, customer, salesperson. A
  // zero leaves that filter off.
  const Caso casos[] = {
      {"período", {kIni, kFim}, noPeriodo},
      {"cliente", {kIni, kFim, 0, 2}, [](const Pedido& p) { return noPeriodo(p) && p.cliente == 2; }},
      {"representada", {kIni, kFim, 20}, [](const Pedido& p) { return noPeriodo(p) && p.rep == 20; }},
      {"vendedor", {kIni, kFim, 0, 0, 4}, [](const Pedido& p) { return noPeriodo(p) && p.vendedor == 4; }},
      {"todos os filtros", {kIni, kFim, 10, 1, 3},
       [](const Pedido& p) { return noPeriodo(p) && p.rep == 10 && p.cliente == 1 && p.vendedor == 3; }},
      {"período vazio", {QDate(2027, 1, 1), QDate(2027, 2, 1)}, [](const Pedido&) { return false; }},
  };
  for (const Caso& c : casos) {
    const auto l = pesquisaPeriodo(dm(), c.f);
    // Compares the sequence too: this search goes by order number, so order 19 of 20/01 comes
    // before order 99 of 10/01.
    EXPECT_EQ(numeros(l), esperados(c.esperado)) << c.nome;
    // on attachments of its own, as the window's worker reads it: the same rows
    const auto aParte = pesquisaPeriodoAParte(dm(), c.f);
    // The loop below indexes both lists with the same position, so it must not run if they differ
    // in length.
    ASSERT_EQ(numeros(aParte), numeros(l)) << c.nome;
    for (qsizetype i = 0; i < l.size(); ++i)
      EXPECT_EQ(QStringList({aParte[i].nf, aParte[i].cliente, aParte[i].representada, aParte[i].sel}),
                QStringList({l[i].nf, l[i].cliente, l[i].representada, l[i].sel}))
          << l[i].pedido;
    for (const auto& x : l) {
      const Pedido p = modelo(x.pedido);
      // Within the period these are orders 17, 102 and 289.
      EXPECT_EQ(x.sel, p.cancelado > 3 ? QStringLiteral("C") : QStringLiteral(" ")) << x.pedido;
      // the first invoice, or none
      const QString nf = x.pedido % 3 == 0   ? QStringLiteral("NF%1").arg(x.pedido)
                         : x.pedido % 10 == 0 ? QStringLiteral("NF%1B").arg(x.pedido)
                                              : kNaoFaturado;
      EXPECT_EQ(x.nf, nf) << x.pedido;
      EXPECT_EQ(x.cliente, p.cliente == 1 ? QStringLiteral("LOJA AZUL")
                           : p.cliente == 2 ? QStringLiteral("LOJA VERDE")
                                            : QStringLiteral("BAZAR CENTRAL"));
      EXPECT_EQ(x.representada, p.rep == 10 ? QStringLiteral("CALCADOS SUL") : QStringLiteral("BOLSAS NORTE"));
    }
  }
  // the walk ends after the order on which it was asked to stop
  int vistos = 0;
  // The callback answers true, true, then false on the third order, which is still kept: three
  // rows, not two.
  const auto parcial = pesquisaPeriodo(dm(), {kIni, kFim}, [&](int) { return ++vistos < 3; });
  EXPECT_EQ(parcial.size(), 3);
}

TEST_F(Pesquisas, KeysFindTheOrderOncePerInvoice) {
  {
    // a purchase order as long as its column: with the search's wildcards
    // around it the text no longer fits the column's length
    db::Transaction tm(dm().main());
    // The text is 15 characters long, 17 with a wildcard at each end. Order 302 is committed in
    // this test only, so the other tests do not count it.
    Pedido longo = modelo(302);
    longo.ordCom = QStringLiteral("PC2026000000001");
    pedido(longo);
    tm.commit();
  }
  struct Caso {
    Chave chave;
    QString texto;
    QVector<int> pedidos059;
    QVector<int> pedidos103;
  };
  // Text that is not a number finds nothing for a numeric key instead of failing. For purchase
  // orders, "%" and quotes are plain characters: "%" finds only order 301, whose text contains
  // one, and not every order. A text longer than the column gives an empty list.
  const Caso casos[] = {
      {Chave::Pedido, QStringLiteral("30"), {30, 30}, {30, 30}},
      {Chave::Pedido, QStringLiteral("31"), {31}, {31}},
      {Chave::Pedido, QStringLiteral("12A"), {}, {}},
      {Chave::Pedido, QStringLiteral("9999"), {}, {}},
      // containing for 059 (the first by number of OC12, OC120...), whole for 103
      {Chave::OrdemCompra, QStringLiteral("OC12"), {12}, {12}},
      {Chave::OrdemCompra, QStringLiteral("C12"), {12}, {}},
      {Chave::OrdemCompra, QStringLiteral("%"), {301}, {}},
      {Chave::OrdemCompra, QStringLiteral("OC1' OR '1'='1"), {}, {}},
      {Chave::OrdemCompra, QStringLiteral("PC2026000000001"), {302}, {302}},
      {Chave::OrdemCompra, QStringLiteral("PC20260000000010000"), {}, {}},
      {Chave::Bloco, QStringLiteral("1050"), {50}, {50}},
      {Chave::Bloco, QStringLiteral("X"), {}, {}},
  };
  for (const Caso& c : casos) {
    // Order 30 appears twice because it has two invoices; order 31, with none, still gives one
    // row.
    EXPECT_EQ(numeros(pesquisaDireta(dm(), c.chave, c.texto)), c.pedidos059) << c.texto.toStdString();
    EXPECT_EQ(numeros(notasDoPedido(dm(), c.chave, c.texto)), c.pedidos103) << c.texto.toStdString();
  }
  const auto trinta = pesquisaDireta(dm(), Chave::Pedido, QStringLiteral("30"));
  // Guards the indexing below; the two rows come with the earlier invoice first.
  ASSERT_EQ(trinta.size(), 2);
  EXPECT_EQ(trinta[0].nf, QStringLiteral("NF30"));
  EXPECT_EQ(trinta[0].dataEntrega, QStringLiteral("01/04/2026"));
  EXPECT_EQ(trinta[1].nf, QStringLiteral("NF30B"));
  EXPECT_EQ(trinta[1].dataEntrega, QStringLiteral("02/04/2026"));
  // without invoice: an empty Nf here, "NÃO FAT." in 103
  EXPECT_EQ(pesquisaDireta(dm(), Chave::Pedido, QStringLiteral("31")).first().nf, QString());
  EXPECT_EQ(notasDoPedido(dm(), Chave::Pedido, QStringLiteral("31")).first().nf, kNaoFaturado);
  // an invoice number two manufacturers used
  EXPECT_EQ(numeros(pesquisaDireta(dm(), Chave::Nf, QStringLiteral("777"))), (QVector<int>{5, 4}));
}

TEST_F(Pesquisas, OrderQueryAndOrdersOfACustomer) {
  // 003: by status, sorted by date and number, with the salesperson
  Filtro f{kIni, kFim};
  f.status = 2;
  auto l = consultaPedidos(dm(), f);
  QVector<int> esperado = esperados([](const Pedido& p) { return noPeriodo(p) && p.bordero == 2; });
  // esperados goes by number, but this query goes by date first. Orders 10 and 190 both fall on
  // 11/01, so they come in that order and before order 14 of 15/01.
  std::sort(esperado.begin(), esperado.end(), [](int a, int b) {
    return std::pair(modelo(a).data, a) < std::pair(modelo(b).data, b);
  });
  EXPECT_EQ(numeros(l), esperado);
  for (const auto& x : l) EXPECT_EQ(x.nomVen, modelo(x.pedido).vendedor == 4 ? QStringLiteral("MARTA") : QStringLiteral("CARLOS"));

  EXPECT_FALSE(pedidoUnico(dm(), QStringLiteral("12A")));
  // Must hold before the optional is dereferenced on the next line.
  ASSERT_TRUE(pedidoUnico(dm(), QStringLiteral("45")));
  EXPECT_EQ(pedidoUnico(dm(), QStringLiteral("45"))->pedido, 45);

  // 108: every date, or the period; of one manufacturer; "C" for BORDERO 3
  Filtro c;
  c.codCli = 2;
  l = pedidosDoCliente(dm(), c);
  // No dates are set in the filter, so every date counts, and order 301 of customer 2 is included:
  // hence kPedidos + 1.
  EXPECT_EQ(l.size(), esperados([](const Pedido& p) { return p.cliente == 2; }, kPedidos + 1).size());
  for (int i = 1; i < l.size(); ++i) EXPECT_LE(l[i - 1].dataPedido, l[i].dataPedido);
  for (const auto& x : l) {
    // This list takes its mark from BORDERO, unlike the period search, which takes it from
    // CANCELADO; the same order can be marked in one and not in the other.
    EXPECT_EQ(x.sel, modelo(x.pedido).bordero > 2 ? QStringLiteral("C") : QStringLiteral(" "));
    EXPECT_TRUE(x.nomVen.endsWith(QStringLiteral(" - CARLOS")) || x.nomVen.endsWith(QStringLiteral(" - MARTA")));
  }
  c.codRep = 20;
  c.inicio = kIni;
  c.fim = kFim;
  l = pedidosDoCliente(dm(), c);
  auto num = numeros(l);
  // The list comes by date and the expected numbers ascending, so it is sorted before comparing.
  std::sort(num.begin(), num.end());
  EXPECT_EQ(num, esperados([](const Pedido& p) { return p.cliente == 2 && p.rep == 20 && noPeriodo(p); }));

  // Customer 3, BAZAR CENTRAL, does not start with the text. In the next call the quote is part of
  // the name sought and matches nobody.
  EXPECT_EQ(clientesPorNome(dm(), QStringLiteral("LOJA")), (QVector<int>{1, 2}));
  EXPECT_EQ(clientesPorNome(dm(), QStringLiteral("LOJA' --")), QVector<int>{});

  // by the name's start in the same statement: both customers' orders
  Filtro porNome;
  porNome.inicioNomeCliente = QStringLiteral("LOJA");
  num = numeros(pedidosDoCliente(dm(), porNome));
  std::sort(num.begin(), num.end());
  EXPECT_EQ(num, esperados([](const Pedido& p) { return p.cliente == 1 || p.cliente == 2; }, kPedidos + 1));
  porNome.inicioNomeCliente = QStringLiteral("LOJA' --");
  EXPECT_TRUE(pedidosDoCliente(dm(), porNome).isEmpty());
}

TEST_F(Pesquisas, SelectionSkipsCancelledOrders) {
  auto l = consultaPedidos(dm(), {QDate(2026, 1, 1), QDate(2026, 12, 31)});
  // 17 is the first multiple of 17, so modelo makes it cancelled.
  auto cancelado = std::find_if(l.begin(), l.end(), [](const LinhaPedido& x) { return x.pedido == 17; });
  ASSERT_NE(cancelado, l.end());
  EXPECT_FALSE(alternaSelecao(*cancelado));
  EXPECT_EQ(cancelado->sel, QStringLiteral("C"));
  // A copy, so toggling it leaves the list alone. The first row by date is order 90, which is not
  // cancelled.
  LinhaPedido normal = l.first();
  EXPECT_TRUE(alternaSelecao(normal));
  EXPECT_EQ(normal.sel, QStringLiteral("X"));
  EXPECT_TRUE(alternaSelecao(normal));
  // Deselecting leaves an empty string, while unselected rows of the period search carry a single
  // space; code that looks for unselected rows has to accept both.
  EXPECT_EQ(normal.sel, QString());
}

// Starts from the fixture's base data without the 300 orders, so each test may choose its own
// numbers.
class Saldos : public rastreio::Base {};

TEST_F(Saldos, RecomputeFromInvoicesLeavesOrdersWithoutInvoicesAlone) {
  Pedido a;
  a.numero = 1;
  a.valor = 1000;
  a.perComRep = 5;
  pedido(a);
  Pedido b = a;
  b.numero = 2;
  pedido(b);
  nota(10, QStringLiteral("1"), 1, 400, QDate(2026, 4, 1));
  nota(10, QStringLiteral("2"), 1, 700, QDate(2026, 4, 2));
  auto& m = dm().main();
  // billing's commission, 5 % of the value without its IPI and ST
  db::execute(m, QStringLiteral("update CAPPED set VALORCOMISSAO = 42.5 where PEDIDO = 1"));
  // The result counts the orders rewritten: order 2 has no invoices and is passed over.
  EXPECT_EQ(refazSaldos(dm(), {1, 2}), 1);
  EXPECT_DOUBLE_EQ(valor(m, "select VALORENTREGUE from CAPPED where PEDIDO = 1").toDouble(), 1100);
  // 400 + 700 = 1100 exceeds the order's 1000; the balance stops at 0 instead of going to -100.
  EXPECT_DOUBLE_EQ(valor(m, "select SALDOPEDIDO from CAPPED where PEDIDO = 1").toDouble(), 0);
  // The stored commission must survive: working it out again as 5 % of 1000 would give 50.
  EXPECT_DOUBLE_EQ(valor(m, "select VALORCOMISSAO from CAPPED where PEDIDO = 1").toDouble(), 42.5);
  EXPECT_DOUBLE_EQ(valor(m, "select VALORENTREGUE from CAPPED where PEDIDO = 2").toDouble(), 0);
  EXPECT_DOUBLE_EQ(valor(m, "select SALDOPEDIDO from CAPPED where PEDIDO = 2").toDouble(), 1000);
}

TEST_F(Saldos, CancellationDataOnlyForCancelledOrders) {
  Pedido p;
  p.numero = 7;
  p.bordero = 3;
  p.cancelado = 6;
  pedido(p);
  // The same Pedido is reused, so order 8 keeps CANCELADO 6 and differs only in number and
  // BORDERO. It must still give no cancellation data, so a reason code alone is not enough.
  p.numero = 8;
  p.bordero = 0;
  pedido(p);
  data::Records main(dm().main());
  // The cancellation date comes from this row, not from the order itself.
  main.insert("PEDCOM", {{"PEDIDO", 7}, {"DATCANPED", QDate(2026, 5, 2)}});
  const Cancelamento c = cancelamento(dm(), 7);
  EXPECT_EQ(c.quem, 2);  // "A Representada"
  EXPECT_EQ(c.motivo, QStringLiteral("SEM ESTOQUE"));
  EXPECT_EQ(c.data, QDate(2026, 5, 2));
  const Cancelamento n = cancelamento(dm(), 8);
  // -1 stands for nobody, with an empty reason and an invalid date beside it.
  EXPECT_EQ(n.quem, -1);
  EXPECT_TRUE(n.motivo.isEmpty());
  EXPECT_FALSE(n.data.isValid());
}

TEST_F(Saldos, MarkingSentSetsFlagsAndStatus) {
  Pedido p;
  p.numero = 5;
  pedido(p);
  EXPECT_TRUE(situacaoEnvio(dm(), 5).texto.isEmpty());
  // true marks the order as sent to the customer, false as sent to the manufacturer. The second
  // call keeps the first mark, as the later text names both.
  marcaEnviados(dm(), {5}, true);
  EXPECT_EQ(situacaoEnvio(dm(), 5).texto,
            QStringLiteral("SIT.PED..: ENVIADO  PARA O CLIENTE E NÃO ENVIADO PARA A REPRESENTADA"));
  EXPECT_EQ(valor(dm().main(), "select BORDERO from CAPPED where PEDIDO = 5").toInt(), 0);
  marcaEnviados(dm(), {5}, false);
  const auto s = situacaoEnvio(dm(), 5);
  EXPECT_EQ(s.texto, QStringLiteral("SIT.PED..: ENVIADO  PARA O CLIENTE E REPRESENTADA"));
  EXPECT_EQ(s.cor, QColor(Qt::blue));
  // BORDERO was still 0 after the customer's mark and reaches 2 only with the manufacturer's.
  EXPECT_EQ(valor(dm().main(), "select BORDERO from CAPPED where PEDIDO = 5").toInt(), 2);
}

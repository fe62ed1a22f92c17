// The order value against what was billed (104) and against what was sent
// to the manufacturer (165): the net values, the commissions per invoice,
// the orders with a problem said once and left out, the print read back.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "reports/Pedidos.h"
#include "reports/pedidos/RepIteDet104.h"
#include "reports/pedidos/RepIteDet165.h"
#include "reports/pedidos/ValorEnviado.h"
#include "reports/pedidos/ValorFaturado.h"

using namespace reports;

namespace {

class Valores : public testpedidos::Pedidos {
 protected:
  void SetUp() override {
    Pedidos::SetUp();
    representada(1, QStringLiteral("ACME LTDA"), QStringLiteral("ACME CALÇADOS E ACESSÓRIOS"));
    representada(12, QStringLiteral("DOZE LTDA"), QStringLiteral("DOZE"));
    exec(trans(), QStringLiteral("update REPRES set PERCENTUALCOMISSAO = case CODIGO when 1 then 5 else null end"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    const QDate m(2024, 3, 1);
    pedido({1, 10, 1, m.addDays(9), 0, 1200, 12, {}, {}, 0, 100, 100});
    pedido({2, 11, 1, m.addDays(1), 0, 1000, 10});
    pedido({3, 10, 12, m.addDays(2), 4, 100, 1});  // cancelled
    pedido({4, 99, 1, m.addDays(3), 0, 50, 5});     // customer gone
    pedido({5, 11, 12, m.addDays(4), 0, 1000, 10});
    exec(main(), QStringLiteral("update CAPPED set PERCOMREP = case PEDIDO when 3 then 2 else 0 end, "
                                "PERCOMVEN = case PEDIDO when 1 then 30 else 0 end"));
    nota(QStringLiteral("NFA001"), 1, QDate(2024, 3, 12), 2000);
    nota(QStringLiteral("NFA002"), 1, QDate(2024, 3, 20), 500);
    nota(QStringLiteral("NFC001"), 3, QDate(2024, 3, 15), 100);
    nota(QStringLiteral("NFD001"), 4, QDate(2024, 3, 15), 50);
  }
};

// 104: the order's value net of IPI, ST and freight, the invoices under it
// with the commission at the order's rate or the manufacturer's and the
// salespeople's share; cancelled orders with invoices listed, orders
// without invoices not, a gone customer said once.
TEST_F(Valores, ValueAgainstBilled) {
  struct Caso {
    QString frete;
    double valor;
  };
  for (const Caso& c : {Caso{QString(), 1000}, Caso{QStringLiteral("0,00"), 1000},
                        Caso{QStringLiteral("10,00"), 909.0909}, Caso{QStringLiteral("dez"), 1000}}) {
    Contexto ctx = contexto();
    pedidos::OpcoesValorFaturado o;
    o.percentualFrete = c.frete;
    const auto l = pedidos::valorFaturado(ctx, marco(), o);
    ASSERT_EQ(l.size(), 2) << c.frete.toStdString();
    EXPECT_EQ(l[0].valor, core::Money::fromDouble(c.valor)) << c.frete.toStdString();
    EXPECT_EQ(ctx.avisos, QStringList{QStringLiteral("Pedido com problema: 4")});
  }
  Contexto ctx = contexto();
  const auto l = pedidos::valorFaturado(ctx, marco(), {});
  EXPECT_EQ(l[0].pedido, 1);
  ASSERT_EQ(l[0].notas.size(), 2);
  EXPECT_EQ(l[0].notas[0].nf, QStringLiteral("NFA001"));
  EXPECT_EQ(l[0].notas[0].comRep, core::Money::fromInt(100));  // the manufacturer's 5 %
  EXPECT_EQ(l[0].notas[0].comVen, core::Money::fromInt(30));   // 30 % of it
  EXPECT_EQ(l[0].notas[1].comRep, core::Money::fromInt(25));
  EXPECT_EQ(l[1].pedido, 3);
  EXPECT_EQ(l[1].notas[0].comRep, core::Money::fromInt(2));  // the order's own 2 %
  EXPECT_EQ(l[1].representada, QStringLiteral("DOZE LTDA - 12"));

  Filtros f = marco();
  f.codRep = 12;
  Contexto so12 = contexto();
  const auto doze = pedidos::valorFaturado(so12, f, {});
  ASSERT_EQ(doze.size(), 1);
  EXPECT_EQ(doze[0].pedido, 3);
  EXPECT_TRUE(so12.avisos.isEmpty());
}

// The print: one order line with its two invoices under it, the order's
// value counted once in the totals; the commission columns leave when asked
// and come back.
TEST_F(Valores, BilledPrintWithInvoicesUnderTheOrder) {
  TRepForDet104 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"PorFanRep", "PorFanCli", "ComRep", "ComVen", "PercFrete", "Executa2"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  qobject_cast<QLineEdit*>(w.Opcoes.value(QStringLiteral("PercFrete")))->setText(QStringLiteral("10,00"));
  QString texto = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(texto.contains(QStringLiteral("PEDIDO X VALOR FATURADO"))) << texto.toStdString();
  EXPECT_EQ(texto.count(QStringLiteral("909,09")), 2) << texto.toStdString();  // the line and ACME's sum
  EXPECT_LT(texto.indexOf(QStringLiteral("909,09")), texto.indexOf(QStringLiteral("NFA001")));
  EXPECT_LT(texto.indexOf(QStringLiteral("NFA001")), texto.indexOf(QStringLiteral("NFA002")));
  EXPECT_LT(texto.indexOf(QStringLiteral("NFA002")), texto.indexOf(QStringLiteral("DOZE LTDA")));
  EXPECT_TRUE(texto.contains(QStringLiteral("1.000,00")));  // 909,09 + 90,91, each order once
  EXPECT_TRUE(texto.contains(QStringLiteral("2.500,00")));  // ACME's invoices
  EXPECT_TRUE(texto.contains(QStringLiteral("2.600,00")));  // all invoices
  EXPECT_TRUE(texto.contains(QStringLiteral("Com.Rep."))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("127,00")));    // 100 + 25 + 2
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('\n')).contains(QStringLiteral("Pedido com problema: 4")));

  qobject_cast<QCheckBox*>(w.Opcoes.value(QStringLiteral("ComRep")))->setChecked(true);
  texto = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Com.Rep."))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("127,00")));
  // nor does the window's footer of totals name it
  EXPECT_FALSE(w.Totais->text().contains(QStringLiteral("Com.Rep."))) << w.Totais->text().toStdString();
  EXPECT_TRUE(w.Totais->text().contains(QStringLiteral("Com.Ven.")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Com.Ven.")));
  qobject_cast<QCheckBox*>(w.Opcoes.value(QStringLiteral("ComRep")))->setChecked(false);
  qobject_cast<QCheckBox*>(w.Opcoes.value(QStringLiteral("ComVen")))->setChecked(true);
  texto = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(texto.contains(QStringLiteral("127,00")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Com.Ven.")));
}

// An invoice number of 16 digits under its order prints at the invoice
// line's type, whole, in the order's column as the print laid it out.
TEST_F(Valores, ASixteenDigitInvoiceNumberGetsItsColumnsWidth) {
  nota(QStringLiteral("1234567890123456"), 2, QDate(2024, 3, 12), 123.45);
  TRepForDet104 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const report::Document doc = documentoDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  const report::Item nf = itemDe(doc, QStringLiteral("1234567890123456"));
  ASSERT_FALSE(nf.lines.isEmpty()) << doc.pageText(0).toStdString();
  EXPECT_NEAR(nf.font.pointSizeF(), itemDe(doc, QStringLiteral("NFA001")).font.pointSizeF(), 0.01);
  EXPECT_NEAR(nf.rect.left(), itemDe(doc, QStringLiteral("2")).rect.left(), 0.01);
  // the invoice's value under the order's billed value
  QVector<double> direitas;
  for (const report::Item& it : doc.page(0).items)
    if (it.lines == QStringList{QStringLiteral("123,45")}) direitas << it.rect.right();
  ASSERT_EQ(direitas.size(), 2);
  EXPECT_NEAR(direitas[0], direitas[1], 0.01);
}

// 165: the complement's value when it has one, else the order value less
// the manufacturer's commission (5 %, 3,33333 %, none).
TEST_F(Valores, ValueAgainstSent) {
  struct Caso {
    QVariant valtot;  // null: no complement row
    QVariant percentual;
    double enviado, diferenca;
  };
  const Caso casos[] = {
      {900, 5, 900, 100},           {1100, 5, 1100, -100},   {QVariant(), 5, 950, 50},
      {0, 5, 950, 50},              {QVariant(), 3.33333, 966.70, 33.30},
      {QVariant(), QVariant(), 1000, 0},
  };
  for (const Caso& c : casos) {
    exec(main(), QStringLiteral("delete from PEDCOM"));
    if (!c.valtot.isNull()) {
      db::Query q(main(), QStringLiteral("insert into PEDCOM (PEDIDO, VALTOTPED) values (2, :V)"));
      q.bind(QStringLiteral("V"), c.valtot).exec();
    }
    db::Query r(trans(), QStringLiteral("update REPRES set PERCENTUALCOMISSAO = :P where CODIGO = 1"));
    r.bind(QStringLiteral("P"), c.percentual).exec();
    Contexto ctx = contexto();
    const auto l = pedidos::valorEnviado(ctx, marco(), false, false);
    const auto p = std::find_if(l.begin(), l.end(), [](const auto& x) { return x.pedido == 2; });
    ASSERT_NE(p, l.end());
    EXPECT_EQ(p->enviado, core::Money::fromDouble(c.enviado)) << c.valtot.toString().toStdString();
    EXPECT_EQ(p->diferenca, core::Money::fromDouble(c.diferenca)) << c.percentual.toString().toStdString();
  }
  Contexto ctx = contexto();
  const auto l = pedidos::valorEnviado(ctx, marco(), true, false);
  QList<int> numeros;
  for (const auto& p : l) numeros << p.pedido;
  EXPECT_EQ(numeros, (QList<int>{1, 2, 3, 5}));  // by number, the cancelled one too
  EXPECT_EQ(l[0].representada, QStringLiteral("ACME CALÇADOS E ACES"));
  EXPECT_EQ(ctx.avisos, QStringList{QStringLiteral("PED.: 4COM PROBLELA - VERIFIQUE")});
}

TEST_F(Valores, SentPrintSaysTheFiltersOff) {
  exec(main(), QStringLiteral("update CAPPED set QTDTOTAL = 99999 where PEDIDO = 1"));
  exec(main(), QStringLiteral("update CAPPED set QTDTOTAL = 100000 where PEDIDO = 2"));
  TRepForDet165 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const QString texto = previaDe(w, w.Botoes.value(QStringLiteral("Executa")));
  for (const char* s : {"Valor peddido x Valor enviado para a empresa", "Sem Filtro Representada", "Sem Filtro Cliente",
                        "Sem Filtro Vendedor", "Diferença"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(s))) << s << texto.toStdString();
  // 1200 - 5 %, 1000 - 5 %, 100 with no rate, 1000 with no rate
  EXPECT_TRUE(texto.contains(QStringLiteral("3.300,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("3.190,00")));
  EXPECT_TRUE(texto.contains(QStringLiteral("110,00")));
  EXPECT_TRUE(dlg.texts().join(QLatin1Char('\n')).contains(QStringLiteral("PED.: 4COM PROBLELA - VERIFIQUE")));
  // the quantities with their thousands, and their sum
  EXPECT_TRUE(texto.contains(QStringLiteral(" 99.999 "))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral(" 100.000 ")));
  EXPECT_TRUE(texto.contains(QStringLiteral(" 200.010 ")));  // with the other orders' 1 and 10
}

}  // namespace

// The quotes turned into orders (167): what each quote became, the value
// without taxes, the cities, the print and the workbook, and the "." pass
// that writes a quote's percentages to the order it became.
#include <QJsonObject>
#include <QTableView>

#include "excel/Abridor.h"
#include "excel/Python.h"
#include "platform/ui/RadioGroup.h"
#include "report/ReportTestUtil.h"
#include "reports/Pedidos.h"
#include "reports/pedidos/RepIteDet167.h"

using namespace reports;

namespace {

class Orcamentos : public testpedidos::Pedidos {
 protected:
  void SetUp() override {
    Pedidos::SetUp();
    representada(3, QStringLiteral("TRES LTDA"), QStringLiteral("TRES"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    exec(main(), QStringLiteral("update CLIENTE set CIDADE = case CODIGO when 10 then 'X' else 'Y' end, "
                                "UF = case CODIGO when 10 then 'SP' else 'PR' end"));
    orcamento(1234, 10, QDate(2024, 3, 15), QVariant(2), 1000, 100, 50);
    orcamento(9, 11, QDate(2024, 3, 1), QVariant(5), 200, QVariant(), 10);
    orcamento(20, 10, QDate(2024, 3, 2), QVariant(), 300, 0, 0);
    orcamento(21, 57, QDate(2024, 3, 3), QVariant(7), 400, 0, 0);  // customer gone, order 7 never made
    orcamento(22, 10, QDate(2024, 4, 3), QVariant(), 500, 0, 0);   // after the period
    pedido({5, 11, 3, QDate(2024, 3, 2), 0, 200, 2});
  }
  void orcamento(int n, int cli, const QDate& d, const QVariant& bordero, double valor, const QVariant& ipi, double st) {
    db::Query q(main(), QStringLiteral("insert into ORCCAP (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                       "DATAPEDIDO, BORDERO, VALORPEDIDO, TOTIPI, TOTSUBTRI, QTDTOTAL, ORDCOM, "
                                       "PERCOMREP, PERCOMVEN, DATAENTREGA, CONDICAOPAGAMENTO) values (:P, :C, 3, 1, :D, "
                                       ":B, :V, :I, :S, 2, 'OC', 4.5, 1.5, '30/04/2024', '30 DD')"));
    q.bind(QStringLiteral("P"), n).bind(QStringLiteral("C"), cli).bind(QStringLiteral("D"), d);
    q.bind(QStringLiteral("B"), bordero).bind(QStringLiteral("V"), valor).bind(QStringLiteral("I"), ipi);
    q.bind(QStringLiteral("S"), st).exec();
  }
  QStringList lista(const Filtros& f, pedidos::SituacaoOrcamento s, bool semIpiSt = false) {
    pedidos::OpcoesEfetivados o;
    o.orcamentos = true;
    o.situacaoOrcamento = s;
    o.semIpiSt = semIpiSt;
    Contexto c = contexto();
    QStringList out;
    for (const auto& p : pedidos::efetivados(c, f, o, QDate(2024, 4, 10)).pedidos)
      out << QStringLiteral("%1 %2 %3").arg(p.pedido).arg(p.cliente, dinheiro(p.valor));
    return out;
  }
};

// What each quote became, by typed keys (quote 9 before 1234), the gone
// customer named by its code; without taxes; the state and the cities.
TEST_F(Orcamentos, SituationsValuesAndFilters) {
  using S = pedidos::SituacaoOrcamento;
  const QString q1234 = QStringLiteral("1234 BRUNA MODAS 1.000,00"), q9 = QStringLiteral("9 ALFA CALÇADOS 200,00"),
                q20 = QStringLiteral("20 BRUNA MODAS 300,00"), q21 = QStringLiteral("21 CDO.: 57 Inexiste 400,00");
  EXPECT_EQ(lista(marco(), S::Todos), (QStringList{q9, q20, q21, q1234}));
  EXPECT_EQ(lista(marco(), S::Transformados), (QStringList{q9, q21}));
  EXPECT_EQ(lista(marco(), S::NaoTransformados), (QStringList{q20}));
  // without IPI and ST; an empty IPI is no tax, not a quote worth nothing
  EXPECT_EQ(lista(marco(), S::Transformados, true),
            (QStringList{QStringLiteral("9 ALFA CALÇADOS 190,00"), q21}));
  EXPECT_EQ(lista(marco(), S::Todos, true).last(), QStringLiteral("1234 BRUNA MODAS 850,00"));
  Filtros f = marco();
  f.uf = QStringLiteral("SP");
  EXPECT_EQ(lista(f, S::Todos), (QStringList{q20, q1234}));
  f = marco();
  f.cidades = {QStringLiteral("Y")};
  EXPECT_EQ(lista(f, S::Todos), (QStringList{q9}));
  db::Query m(main(), QStringLiteral("select CODIGO from CLIENTE where SELECIONADO = 1"));
  m.exec();
  ASSERT_TRUE(m.next());
  EXPECT_EQ(m.qt().value(0).toInt(), 11);
  EXPECT_FALSE(m.next());
}

// The "." pass: the quote's percentages go to the order it became, only
// when that order exists.
TEST_F(Orcamentos, PercentagesGoToTheOrderTheQuoteBecame) {
  EXPECT_EQ(pedidos::percentuaisDosOrcamentos(main()), 1);
  db::Query q(main(), QStringLiteral("select PEDIDO, PERCOMREP, PERCOMVEN from CAPPED order by PEDIDO"));
  q.exec();
  ASSERT_TRUE(q.next());
  EXPECT_EQ(q.qt().value(0).toInt(), 5);
  EXPECT_DOUBLE_EQ(q.qt().value(1).toDouble(), 4.5);
  EXPECT_DOUBLE_EQ(q.qt().value(2).toDouble(), 1.5);
  EXPECT_FALSE(q.next());
}

// The window: the print grouped by manufacturer with the situation and the
// count, and the workbook with its class columns and totals.
TEST_F(Orcamentos, WindowPrintsAndExports) {
  TRepForDet167 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  for (const char* nome : {"TipoSitOrc", "SemIpiSt", "PorFanCli", "PorFanRep", "PorEmail", "Uf", "SpeedButton9", "FCol",
                           "SpeedButton12", "Executa2", "SpeedButton2", "SpeedButton3"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  qobject_cast<ui::RadioGroup*>(w.Opcoes.value(QStringLiteral("TipoSitOrc")))->setItemIndex(1);
  const QString texto = previaDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  EXPECT_TRUE(texto.contains(QStringLiteral("ORÇAMENTOS EFETIVADOS NO PERÍODO"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("OS ORÇAMENTOS TRNSNFORMADOS EM PEDIDOS")));
  EXPECT_TRUE(texto.contains(QStringLiteral("TRES LTDA - 3")));
  EXPECT_TRUE(texto.contains(QStringLiteral("600,00")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Tot. orç.: 2")));
  // every grid column has its heading
  for (int c = 0; c < w.DBGrid1->model()->columnCount(); ++c)
    EXPECT_FALSE(w.DBGrid1->model()->headerData(c, Qt::Horizontal).toString().trimmed().isEmpty()) << c;

  testexcel::Abridor abridor;
  previaDe(w, w.Botoes.value(QStringLiteral("SpeedButton2")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({c: ws[c].value for c in ["A2", "A4", "A7", "D7", "G7", "H7", "I7", "K7", "A9", "G9", "H9", "K9",
                                          "A10", "E12", "F12"]}))
)"), {abridor.abertos.first()}).object();
  auto t = [&](const char* c) { return o[QString::fromLatin1(c)].toString(); };
  auto n = [&](const char* c) { return o[QString::fromLatin1(c)].toDouble(); };
  EXPECT_EQ(t("A2"), QStringLiteral("PEDIDOS EFETIVADOS NO PERÍODO"));
  EXPECT_EQ(t("A4"), QStringLiteral("REPRESENTADA: SEM FILTRO"));
  EXPECT_EQ(t("A7"), QStringLiteral("PEDIDO"));
  EXPECT_EQ(t("D7"), QStringLiteral("REPRESETNADA"));
  EXPECT_EQ(t("G7"), QStringLiteral("COD.CLA"));
  EXPECT_EQ(t("I7"), QStringLiteral("PREVISÃO DE FATURAMENTO"));
  EXPECT_TRUE(o[QStringLiteral("K7")].isNull()) << "the sheet's city column has no title";
  EXPECT_EQ(n("A9"), 9);
  EXPECT_EQ(n("G9"), 0);
  EXPECT_EQ(t("H9"), QStringLiteral(".."));
  EXPECT_EQ(t("K9"), QStringLiteral("Y"));
  EXPECT_EQ(n("A10"), 21);
  EXPECT_EQ(n("E12"), 4);
  EXPECT_DOUBLE_EQ(n("F12"), 600);
}


// A purchase order of 15 characters, the longest the order keeps, beside a
// long customer name: the print read back from its PDF holds it whole (the
// name is what gives way), and the quantity with its thousands.
TEST_F(Orcamentos, ThePrintKeepsTheLongestPurchaseOrderWhole) {
  const QString nome = QStringLiteral("CALCADOS E ACESSORIOS DE COURO DO NORTE E NORDESTE BRASILEIRO LTDA FILIAL");
  exec(main(), QStringLiteral("update CLIENTE set NOME = '%1' where CODIGO = 10").arg(nome));
  exec(main(), QStringLiteral("update ORCCAP set ORDCOM = 'OC-123456789012', QTDTOTAL = 100011 where PEDIDO = 1234"));
  TRepForDet167 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  const report::Document doc = documentoDe(w, w.Botoes.value(QStringLiteral("Executa2")));
  const QString arquivo = inst.file(QStringLiteral("orcamentos.pdf"));
  QString erro;
  ASSERT_TRUE(doc.writePdf(arquivo, &erro)) << erro.toStdString();
  const QString texto = reporttest::pdfText(arquivo);
  EXPECT_TRUE(texto.contains(QStringLiteral("OC-123456789012"))) << texto.toStdString();
  EXPECT_TRUE(reporttest::cortadas(texto, {QStringLiteral("OC-123456789012")}).isEmpty()) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("100.011"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(QStringLiteral("100011")));
}

}  // namespace

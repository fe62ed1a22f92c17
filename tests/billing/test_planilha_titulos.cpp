// Settling and reopening customer titles from a real workbook: rows
// settled, the four kinds of error line read back from the error workbook,
// and a reversal that gives the order back what the settlement took.
#include <QJsonArray>

#include "Fixture.h"
#include "billing/BaixaTitulo.h"
#include "billing/PlanilhaTitulos.h"
#include "excel/Python.h"

namespace pt = billing::planilhatitulos;

namespace {

class PlanilhaTitulos : public faturamento::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    faturamento::Pedido p;
    p.numero = 71;
    p.perComRep = 10;
    p.perComVen = 2;
    pedido(p);
    data::Records(dm().main()).update("CAPPED", data::Where::eq("PEDIDO", 71),
                                      {{"VALORCOMISSAO", 1000.0}, {"SALDOCOMISSAO", 1000.0}, {"COMISSAOPAGAVENDEDOR", 0.0}});
    data::Records t(dm().trans());
    t.insert("NFPED", {{"REP", faturamento::kRep}, {"NF", QStringLiteral("1234")}, {"PEDIDO", 71}, {"VALOR", 3000.0},
                       {"DATAPEDIDO", QDate(2026, 3, 10)}, {"COMISSAODIGITADA", 0.0},
                       {"DATAFATURAMENTO", QDate(2026, 4, 10)}, {"CODCLI", 1}});
    // three instalments whose labels do not follow their order
    const char* rotulos[] = {"1234/C", "1234/A", "1234/B"};
    for (int i = 0; i < 3; ++i)
      t.insert("DEBCLI", {{"REPRESENTADA", faturamento::kRep}, {"SEQ", 5 + i}, {"DATAVENCIMENTO", QDate(2026, 5, 20)},
                          {"VALOR", 1000.0}, {"NRPEDIDO", 71}, {"SITUACAO", 0}, {"SALDOPEDIDO", 0.0},
                          {"TITULO", QString::fromLatin1(rotulos[i])}, {"CODCLI", 1}, {"CODVEN", 3},
                          {"NF", QStringLiteral("1234")}, {"TIPO", 0}});
    pt::preparaMapa(dm());
    auto& c = app::planilha::conexao(dm(), pt::mapa());
    for (int k = 1; k <= 6; ++k) app::planilha::gravaColuna(c, pt::mapa(), k, k);
  }
  // Runs every row of the workbook from its second row; the error lines read back.
  QJsonArray roda(const QString& linhas, bool estorna) {
    const QString arq = inst.file(estorna ? QStringLiteral("estorno.xlsx") : QStringLiteral("baixa.xlsx"));
    testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['REP', 'NF', 'PARC', 'VALOR', 'DATA', 'PERC'])
for r in %1: ws.append(r)
wb.save(sys.argv[1])
)").arg(linhas),
                      {arq});
    const excel::Folha folha = excel::leFolha(arq);
    const auto colunas = app::planilha::colunas(app::planilha::conexao(dm(), pt::mapa()), pt::mapa());
    pt::Erros erros;
    feitos.clear();
    const auto pergunta = respostas();
    fila = respostasDaCorrida;  // answered in order along the run
    for (int l = 1; l < folha.linhas(); ++l)
      feitos << pt::processa(dm(), pt::leLinha(folha, colunas, l), estorna, erros, pergunta);
    const QString saida = inst.file(QStringLiteral("erros.xlsx"));
    erros.planilha().grava(saida);
    return testexcel::linhasLidas(saida);
  }
  QString capa() {
    const auto r = data::Records(dm().main()).read("CAPPED", data::Where::eq("PEDIDO", 71));
    return QStringLiteral("%1 %2 %3").arg(r->toDouble("PERCOMREP")).arg(r->toDouble("COMISSAOPAGAVENDEDOR"))
        .arg(r->toDouble("SALDOCOMISSAO"));
  }
  // Each title: its name, value and situation, by SEQ.
  QStringList titulos() {
    QStringList out;
    for (const auto& r : data::Records(dm().trans()).list("DEBCLI", {}, {QStringLiteral("SEQ")}))
      out << QStringLiteral("%1 %2 %3").arg(r.toText("TITULO")).arg(r.toDouble("VALOR")).arg(r.toInt("SITUACAO"));
    return out;
  }
  QString situacoes() {
    QString s;
    for (const auto& r : data::Records(dm().trans()).list("DEBCLI", {}, {QStringLiteral("SEQ")}))
      s += QString::number(r.toInt("SITUACAO"));
    return s;
  }
  QVector<pt::Feito> feitos;
  QList<ui::Answer> respostasDaCorrida;  // the run's questions answered in order
};

QStringList linha(const QJsonArray& a, int i) {
  QStringList out;
  for (const auto& v : a.at(i).toArray()) out << v.toString();
  return out;
}

}  // namespace

// A row whose amount is negative or whose percentage passes 100 % is refused
// with its row and field, before the title or the order change.
TEST_F(PlanilhaTitulos, ValuesOutOfTheirLimitsAreRefusedWithTheirRowAndField) {
  const QString antes = capa();
  const double valor = real(dm().trans(), "select VALOR from DEBCLI where SEQ = 5");
  const auto erros = roda(QStringLiteral(R"([
      [10, '1234', 1, '-1500', '25/05/2026', ''],
      [10, '1234', 1, '100', '25/05/2026', '150']])"),
                          false);
  using F = pt::Feito;
  EXPECT_EQ(feitos, (QVector<F>{F::Erro, F::Erro}));
  ASSERT_EQ(erros.size(), 4);
  EXPECT_EQ(linha(erros, 2), (QStringList{QStringLiteral("A  NOTA: 1234"),
                                          QStringLiteral(" ESTÁ COM ERRO: linha 2, BASE DA COMISSÃO: Valor recebido "
                                                         "negativo não é permitido")}));
  EXPECT_EQ(linha(erros, 3), (QStringList{QStringLiteral("A  NOTA: 1234"),
                                          QStringLiteral(" ESTÁ COM ERRO: linha 3, PERC.COMISSÃO DA REPRESENTADA: "
                                                         "Percentual de comissão acima de 100% não é permitido")}));
  EXPECT_EQ(situacoes(), QStringLiteral("000"));
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where SEQ = 5"), valor);
  EXPECT_EQ(capa(), antes);
}

TEST_F(PlanilhaTitulos, RowsSettledErrorsListedAndTheReversal) {
  const auto erros = roda(QStringLiteral(R"([
      [10, '0001234', 2, 1500, '25/05/2026', 6],
      [10, '1234', 2, '1.234,5', '25/05/2026', ''],
      [10, '1234', 9, '100', '25/05/2026', ''],
      [10, '9999', 1, '100', '25/05/2026', ''],
      [10, '1234', 1, 'abc', '25/05/2026', ''],
      [10, '1234', 3, '1.234,5', '26/05/2026', '']])"),
                          false);
  using F = pt::Feito;
  EXPECT_EQ(feitos, (QVector<F>{F::Baixado, F::Erro, F::Erro, F::Erro, F::Erro, F::Baixado}));
  // the second instalment in SEQ order, whatever its label; 6 % stored on the order
  EXPECT_EQ(situacoes(), QStringLiteral("011"));
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where SEQ = 6"), 1500);
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where SEQ = 7"), 1234.5);
  // 1.500,00 and 1.234,50 at 6 %: 90,00 and 74,07; the salesperson's 2 % of each
  EXPECT_EQ(capa(), QStringLiteral("6 3.2814 835.93"));
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN where PEDIDO = 71"), 2);

  ASSERT_EQ(erros.size(), 6);
  EXPECT_EQ(linha(erros, 0).first(), pt::kTitulo);
  EXPECT_EQ(linha(erros, 2), (QStringList{QStringLiteral("A PARCELA NR.: 2 DA NOTA: 1234"), QStringLiteral(" ESTÁ BAIXADA")}));
  EXPECT_EQ(linha(erros, 3),
            (QStringList{QStringLiteral("NÃO ENCONNTRE A PARCELA NR.: 9 DA NOTA: 1234"), QStringLiteral(" ")}));
  EXPECT_EQ(linha(erros, 4),
            (QStringList{QStringLiteral(" Não consigo achar este pedidos faturados  para esta NF.: 9999"),
                         QStringLiteral(" ")}));
  EXPECT_EQ(linha(erros, 5), (QStringList{QStringLiteral("A  NOTA: 1234"), QStringLiteral(" ESTÁ COM ERRO")}));

  // reversing both: titles open, movements gone, the order as before them; an
  // open title is left alone without a line
  const auto erros2 = roda(QStringLiteral(R"([
      [10, '1234', 2, 1500, '25/05/2026', ''],
      [10, '1234', 3, 0, '26/05/2026', ''],
      [10, '1234', 1, 0, '25/05/2026', '']])"),
                           true);
  EXPECT_EQ(feitos, (QVector<F>{F::Estornado, F::Estornado, F::Nada}));
  EXPECT_EQ(erros2.size(), 1);
  EXPECT_EQ(situacoes(), QStringLiteral("000"));
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN where PEDIDO = 71"), 0);
  EXPECT_EQ(capa(), QStringLiteral("6 0 1000"));
  // settled again, the commission counts once
  roda(QStringLiteral("[[10, '1234', 2, 1500, '25/05/2026', '']]"), false);
  EXPECT_EQ(capa(), QStringLiteral("6 1.8 910"));
}

// A row paying less than its title asks, as the panel does: Cancel leaves
// the row undone, No settles the title at what was paid, Yes also keeps the
// rest open as one more title of the invoice.
TEST_F(PlanilhaTitulos, APartPaymentOfTheSheetAsksToo) {
  respostasDaCorrida = {ui::Answer::Cancel, ui::Answer::No, ui::Answer::Yes};
  perguntas.clear();
  roda(QStringLiteral(R"([
      [10, '1234', 1, 400, '25/05/2026', ''],
      [10, '1234', 1, 400, '25/05/2026', ''],
      [10, '1234', 2, 300, '25/05/2026', '']])"),
       false);
  using F = pt::Feito;
  EXPECT_EQ(feitos, (QVector<F>{F::Nada, F::Baixado, F::Baixado}));
  ASSERT_EQ(perguntas.size(), 3);
  EXPECT_TRUE(perguntas[0].startsWith(QStringLiteral("O valor pago (400,00) é menor que o do título (1.000,00): ")));
  EXPECT_EQ(titulos(), (QStringList{QStringLiteral("1234/C 400 1"), QStringLiteral("1234/A 300 1"),
                                  QStringLiteral("1234/B 1000 0"), QStringLiteral("1234/A 700 0")}));
}

// The reversal from a sheet reopens a title whole: one settled at a
// salesperson's 0 % after "Não" (no commission movement to undo), one paid
// in part with its rest kept in a new title (the title its value again, the
// rest's title gone), one paid in part with the rest dropped. A row dated
// other than the payment is refused naming both dates.
TEST_F(PlanilhaTitulos, TitlesSettledWithoutAMovementOrInPartAreReopenedWhole) {
  db::execute(dm().main(), QStringLiteral("update CAPPED set PERCOMVEN = 0 where PEDIDO = 71"));
  db::execute(dm().trans(), QStringLiteral("update VENDEDOR set COMISSAO = 0 where CODIGO = 3"));
  const QString antes = capa();
  // the missing-commission question, No; then two part payments, Yes and No
  respostasDaCorrida = {ui::Answer::No, ui::Answer::Yes, ui::Answer::No, ui::Answer::No, ui::Answer::No};
  roda(QStringLiteral(R"([
      [10, '1234', 1, 1000, '25/05/2026', ''],
      [10, '1234', 2, 300, '25/05/2026', ''],
      [10, '1234', 3, 400, '25/05/2026', '']])"),
       false);
  using F = pt::Feito;
  ASSERT_EQ(feitos, (QVector<F>{F::Baixado, F::Baixado, F::Baixado}));
  EXPECT_EQ(situacoes(), QStringLiteral("1110"));
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN where PEDIDO = 71"), 0);
  EXPECT_NE(capa(), antes);

  const auto erros = roda(QStringLiteral(R"([
      [10, '1234', 1, 0, '26/05/2026', ''],
      [10, '1234', 1, 0, '25/05/2026', ''],
      [10, '1234', 2, 0, '25/05/2026', ''],
      [10, '1234', 3, 0, '25/05/2026', '']])"),
                          true);
  EXPECT_EQ(feitos, (QVector<F>{F::Erro, F::Estornado, F::Estornado, F::Estornado}));
  ASSERT_EQ(erros.size(), 3);
  EXPECT_EQ(linha(erros, 2), (QStringList{QStringLiteral("A PARCELA NR.: 1 DA NOTA: 1234"),
                                          QStringLiteral(" NÃO FOI REABERTA: ") +
                                              billing::titulo::kOutraData.arg(QStringLiteral("1234/C"),
                                                                              QStringLiteral("25/05/2026"),
                                                                              QStringLiteral("26/05/2026"))}));
  EXPECT_EQ(titulos(), (QStringList{QStringLiteral("1234/C 1000 0"), QStringLiteral("1234/A 1000 0"),
                                  QStringLiteral("1234/B 1000 0")}));
  EXPECT_EQ(capa(), antes);
}

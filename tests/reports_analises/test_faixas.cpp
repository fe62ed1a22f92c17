// Purchase quantity bands (121) and the ABC curve (096): the bands by hand,
// numeric order within a band, groups; the three periods side by side and
// the purchase aid sheet.
#include <QJsonObject>

#include "Fixture.h"
#include "reports/analises/Abc.h"
#include "reports/analises/Faixas.h"
#include "reports/analises/RepIteDet096.h"
#include "reports/analises/RepIteDet121.h"

using namespace analisestest;
using namespace reports::analises;

namespace {

class Faixas : public Analises {
 protected:
  void SetUp() override {
    Analises::SetUp();
    pedidos();
    itens();
  }
};

TEST(FaixasDeTeto, BandOfAQuantity) {
  struct Caso {
    double qtd;
    QVector<int> tetos;
    int faixa;
  } casos[] = {
      {10, {10, 50, 100, 0, 0, 0, 0}, 1},    {11, {10, 50, 100, 0, 0, 0, 0}, 2},  {50, {10, 50, 100, 0, 0, 0, 0}, 2},
      {51, {10, 50, 100, 0, 0, 0, 0}, 3},    {101, {10, 50, 100, 0, 0, 0, 0}, 8}, {5, {0, 0, 0, 0, 0, 0, 0}, 8},
      {11, {10, 0, 50, 0, 0, 0, 0}, 3},      {0, {10, 50, 0, 0, 0, 0, 0}, 1},     {-5, {0, 10, 0, 0, 0, 0, 0}, 2},
      {120000, {100000, 200000, 0, 0, 0, 0, 0}, 2}, {30, {50, 10, 0, 0, 0, 0, 0}, 1},
  };
  for (const Caso& c : casos) EXPECT_EQ(faixa(c.qtd, c.tetos), c.faixa) << c.qtd;
  const QStringList t = L({"10", "", "50"});
  EXPECT_EQ(descricaoFaixa(1, t), QStringLiteral("MENOR = A 10"));
  EXPECT_EQ(descricaoFaixa(3, t), QStringLiteral("MAIOR   MENOR OU IGUAL 50"));
  EXPECT_EQ(descricaoFaixa(8, t), QStringLiteral("MAIOR QUE TODOS OS TETOS "));
}

// Every status counts; within a band by quantity as a number (99,999
// before 120,020), then name; a group is one row under its code.
TEST_F(Faixas, CustomersInBands) {
  const Declaracao d = TRepForDet121::declara();
  Filtros f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  f.opcoes = {{QStringLiteral("T1"), QStringLiteral("15")}, {QStringLiteral("T2"), QStringLiteral("25")}};
  Contexto c = contexto();
  Tabela t{d.colunas, d.coleta(f, c)};
  EXPECT_EQ(coluna(t, QStringLiteral("CODCLIFOR")), L({"13", "14", "15", "11", "10"}));
  EXPECT_EQ(coluna(t, QStringLiteral("FAIXA")),
            L({"1 - MENOR = A 15", "1 - MENOR = A 15", "1 - MENOR = A 15", "2 - MAIOR  15 MENOR OU IGUAL 25",
               "8 - MAIOR QUE TODOS OS TETOS "}));
  EXPECT_EQ(c.avisos, L({"Cliente inexistente nos pedidos: 99"}));

  f.opcoes.insert(QStringLiteral("Agr"), true);
  t = roda(d, f);
  EXPECT_EQ(coluna(t, QStringLiteral("CODCLIFOR")), L({"13", "15", "1-Grupo"}));
  EXPECT_EQ(coluna(t, QStringLiteral("NOMCLI")).last(), QStringLiteral("REDE A"));
  EXPECT_EQ(coluna(t, QStringLiteral("QTD")).last(), QStringLiteral("60"));

  exec(main(), QStringLiteral("update CAPPED set QTDTOTAL = 120000 where PEDIDO = 2"));
  exec(main(), QStringLiteral("update CAPPED set QTDTOTAL = 99989 where PEDIDO = 6"));
  f.opcoes = {};
  t = roda(d, f);
  EXPECT_EQ(coluna(t, QStringLiteral("CODCLIFOR")), L({"13", "14", "15", "11", "10"}));
  const QString texto = pdf(d, t, cabecalho(d));
  EXPECT_LT(texto.indexOf(QStringLiteral("99.999")), texto.indexOf(QStringLiteral("120.020"))) << texto.toStdString();
}

PerguntaAbc trimestre() {
  PerguntaAbc p;
  p.inicio = {QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 3, 1)};
  p.fim = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)};
  return p;
}

// "code A B C share" per row, by product code
QStringList abc(Contexto c, const PerguntaAbc& p) {
  const Tabela t{colunasAbc(), curvaAbc(c, p)};
  QStringList out;
  for (int l = 0; l < t.linhas.size(); ++l)
    out << QStringList{t.texto(l, 0), t.texto(l, 2), t.texto(l, 3), t.texto(l, 4), t.texto(l, 5)}.join(QLatin1Char(' '));
  return out;
}

TEST_F(Faixas, AbcThreePeriods) {
  // January P1 7; February only a product the catalogue lacks; March the rest
  EXPECT_EQ(abc(contexto(), trimestre()),
            L({"B1 0,00 0,00 7,00 12,96", "P1 7,00 0,00 35,00 77,78", "P2 0,00 0,00 5,00 9,26"}));
  // three equal periods: three equal columns, the shares of one
  PerguntaAbc p = trimestre();
  p.inicio = {QDate(2024, 3, 1), QDate(2024, 3, 1), QDate(2024, 3, 1)};
  p.fim = {QDate(2024, 3, 31), QDate(2024, 3, 31), QDate(2024, 3, 31)};
  EXPECT_EQ(abc(contexto(), p), L({"B1 7,00 7,00 7,00 14,89", "P1 35,00 35,00 35,00 74,47", "P2 5,00 5,00 5,00 10,64"}));
  // a one-day period includes its day; a product filter, one line of 100
  p = trimestre();
  p.inicio[0] = p.fim[0] = QDate(2024, 3, 5);
  p.produto = QStringLiteral("P2");
  EXPECT_EQ(abc(contexto(), p), L({"P2 5,00 0,00 5,00 100,00"}));
}

// The print lists the smallest share first; the sheet, by code, carries a
// column per active manufacturer headed with its contacts.
TEST_F(Faixas, AbcPrintAndSheet) {
  contato(6, 0, 1, "CARLOS", "VENDAS", "01/01");
  const Declaracao d = TRepForDet096::declara();
  Filtros f;
  const PerguntaAbc p = trimestre();
  for (int i = 0; i < 3; ++i) {
    f.opcoes.insert(QStringLiteral("Ini%1").arg(i), p.inicio[i]);
    f.opcoes.insert(QStringLiteral("Fin%1").arg(i), p.fim[i]);
  }
  Cabecalho c = cabecalho(d, f.opcoes);
  const QString texto = pdf(d, roda(d, f), c);
  EXPECT_TRUE(texto.contains(QStringLiteral("01/01/2024 - 31/01/2024 ( A )"))) << texto.toStdString();
  EXPECT_LT(texto.indexOf(QStringLiteral("BOTA")), texto.indexOf(QStringLiteral("BOLSA")));
  EXPECT_LT(texto.indexOf(QStringLiteral("BOLSA")), texto.indexOf(QStringLiteral("TENIS")));

  f.opcoes.insert(QStringLiteral("Planilha"), true);
  Contexto ctx = contexto();
  const QVector<Linha> linhas = d.coleta(f, ctx);
  excel::NovaPlanilha s;
  TRepForDet096::planilha(s, Tabela{ctx.colunas, linhas}, c);
  const QJsonObject o = celulas(s);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A1"), QStringLiteral("CURVA ABC - AUXILIAR DE COMPRA"));
  EXPECT_EQ(cel("A4"), QStringLiteral("01/03/2024 - 31/03/2024 ( C )"));
  EXPECT_EQ(cel("I6"), QStringLiteral("CLASSE"));
  EXPECT_EQ(cel("J6"), QStringLiteral("ALFA CALÇADOS /  ==> CARLOS TEL 6 "));
  EXPECT_EQ(cel("K6"), QStringLiteral("BETA BOLSAS"));
  EXPECT_FALSE(o.contains(QStringLiteral("L6")));  // the inactive one
  EXPECT_EQ(cel("A8"), QStringLiteral("B1"));
  EXPECT_EQ(cel("E8"), QStringLiteral("n:7|###,##0.00"));
  EXPECT_EQ(cel("I8"), QStringLiteral("CLASSE C"));
  EXPECT_EQ(cel("A9"), QStringLiteral("P1"));
  EXPECT_EQ(cel("F9"), QStringLiteral("n:2100|\"R$ \"#,##0.00"));
  EXPECT_EQ(s.mostrado(9, 6), QStringLiteral("R$ 2.100,00"));
}

}  // namespace

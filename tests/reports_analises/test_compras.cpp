// Last purchase (119 and its sheet of every company) and customers without
// purchases in a period (123): which order is the last, what counts, the
// filters on orders and on customers; sheets read back cell by cell.
#include <QJsonObject>

#include "Fixture.h"
#include "excel/Abridor.h"
#include "platform/ui/Fields.h"
#include "reports/analises/RepIteDet119.h"
#include "reports/analises/RepIteDet123.h"
#include "reports/analises/SemCompras.h"
#include "reports/analises/UltimaCompra.h"

using namespace analisestest;
using namespace reports::analises;

namespace {

class Compras : public Analises {
 protected:
  void SetUp() override {
    Analises::SetUp();
    pedidos();
  }
  static PerguntaUltimaCompra marco() {
    PerguntaUltimaCompra p;
    p.inicio = QDate(2024, 3, 1);
    p.fim = QDate(2024, 3, 31);
    p.hoje = QDate(2024, 3, 31);
    return p;
  }
  // "code manufacturer date" per row
  QStringList ultimas(const PerguntaUltimaCompra& p) {
    Contexto c = contexto();
    const Tabela t{colunasUltimaCompra(), ultimaCompra(c, p)};
    QStringList out;
    for (int l = 0; l < t.linhas.size(); ++l) out << t.texto(l, 0) + QLatin1Char(' ') + t.texto(l, 2) + QLatin1Char(' ') + t.texto(l, 3);
    return out;
  }
};

TEST_F(Compras, LastPurchaseCases) {
  struct Caso {
    const char* nome;
    std::function<void(PerguntaUltimaCompra&)> ajusta;
    QStringList linhas;
  };
  const QList<Caso> casos{
      {"o último é a data mais nova, depois o maior número; cancelado e inativa fora",
       [](PerguntaUltimaCompra&) {},
       L({"10 ALFA CALÇADOS 05/03/2024", "11 BETA BOLSAS 20/03/2024", "13 ALFA CALÇADOS 01/03/2024",
          "14 BETA BOLSAS 02/03/2024", "15 BETA BOLSAS 28/03/2024"})},
      {"ativados", [](PerguntaUltimaCompra& p) { p.situacao = 0; },
       L({"10 ALFA CALÇADOS 05/03/2024", "11 BETA BOLSAS 20/03/2024", "15 BETA BOLSAS 28/03/2024"})},
      {"desativados", [](PerguntaUltimaCompra& p) { p.situacao = 1; }, L({"14 BETA BOLSAS 02/03/2024"})},
      {"vendedor no pedido e no cliente", [](PerguntaUltimaCompra& p) { p.vendedor = 2; }, L({})},
      {"limite de 10 dias", [](PerguntaUltimaCompra& p) { p.limiteDias = 10; }, L({"15 BETA BOLSAS 28/03/2024"})},
      {"período de um dia inclui os limites",
       [](PerguntaUltimaCompra& p) { p.inicio = p.fim = QDate(2024, 3, 5); }, L({"10 ALFA CALÇADOS 05/03/2024"})},
      {"cidade marcada: só os ativos dela", [](PerguntaUltimaCompra& p) { p.cidades = L({"SANTOS", "SOROCABA"}); },
       L({"15 BETA BOLSAS 28/03/2024"})},
      {"grupo e região", [](PerguntaUltimaCompra& p) { p.grupo = 1, p.regiao = 1; },
       L({"10 ALFA CALÇADOS 05/03/2024", "11 BETA BOLSAS 20/03/2024", "14 BETA BOLSAS 02/03/2024"})},
  };
  for (const Caso& c : casos) {
    PerguntaUltimaCompra p = marco();
    c.ajusta(p);
    EXPECT_EQ(ultimas(p), c.linhas) << c.nome;
  }
}

// The sheet of every company from the window's own button: manufacturers
// by their totals, customers by theirs, the dates of each manufacturer's
// last order (a cancelled one too), the totals without the cancelled.
TEST_F(Compras, SheetOfEveryCompany) {
  testexcel::Abridor abridor;
  TRepForDet119 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.show();
  w.DatPedIni->setDate(QDate(2024, 3, 1));
  w.DatPedFin->setDate(QDate(2024, 3, 31));
  QSignalSpy fim(&w, &JanelaRelatorio::terminou);
  w.Botoes.value(QStringLiteral("SpeedButton2"))->click();
  ASSERT_TRUE(fim.wait(60000));
  ASSERT_EQ(abridor.abertos.size(), 1) << dlg.texts().join(QLatin1Char('\n')).toStdString();
  const QJsonObject o = testexcel::celulasLidas(abridor.abertos.first());
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A1"), QStringLiteral("COM A DATA DA ÚLTIMA COMPRA - 119"));
  EXPECT_EQ(cel("A2"), QStringLiteral("SEM FILTRO"));
  EXPECT_EQ(cel("A3"), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(cel("A4"), QStringLiteral("REPRESENTADA: SEM FILTRO"));
  const QStringList cabecalho = L({"CODIGO", "NOME CLIENTE", "VALOR TOTAL", "GRUPO", "REGIÃO", "CIDADE", "UF",
                                   "ALFA CALÇADOS  -  R$ 390,00", "BETA BOLSAS  -  R$ 380,00"});
  for (int i = 0; i < cabecalho.size(); ++i)
    EXPECT_EQ(o.value(QString(QChar(u'A' + i)) + QStringLiteral("5")).toString(), cabecalho[i]);
  EXPECT_FALSE(o.contains(QStringLiteral("J5")));  // the inactive manufacturer has no column
  // 10 (420,00), 11 (300,00), 15 (60,00), 12 (0,00); prospects and deactivated out
  EXPECT_EQ((QStringList{cel("A6"), cel("A7"), cel("A8"), cel("A9")}), L({"10", "11", "15", "12"}));
  EXPECT_FALSE(o.contains(QStringLiteral("A10")));
  EXPECT_EQ(cel("C6"), QStringLiteral("n:420|\"R$ \"###,##0.00")) << "money a number shown as R$ 420,00";
  EXPECT_EQ(cel("D6"), QStringLiteral("1 - REDE A"));
  EXPECT_EQ(cel("E6"), QStringLiteral("1 - NORTE"));
  EXPECT_EQ(cel("H6"), QStringLiteral("d:2024-03-05|dd\" . \"mm\" . \"yyyy")) << "shown 05 . 03 . 2024";
  EXPECT_FALSE(o.contains(QStringLiteral("I6")));  // BETA's order of February
  EXPECT_EQ(cel("C7"), QStringLiteral("n:300|\"R$ \"###,##0.00"));
  EXPECT_EQ(cel("I7"), QStringLiteral("d:2024-03-25|dd\" . \"mm\" . \"yyyy"));  // the cancelled order's date
  EXPECT_EQ(cel("C9"), QStringLiteral("n:0|\"R$ \"###,##0.00"));
  EXPECT_FALSE(o.contains(QStringLiteral("D8")));  // no group
}

// The manufacturer filter empties the other companies' dates only.
TEST_F(Compras, SheetOfEveryCompanyWithAManufacturer) {
  PerguntaUltimaCompra p = marco();
  p.representada = 2;
  Contexto c = contexto();
  const Tabela t{{}, ultimaCompraPorRepresentada(c, p)};
  ASSERT_EQ(c.colunas.size(), 9);
  EXPECT_EQ(c.colunas[7].titulo, QStringLiteral("ALFA CALÇADOS  -  R$ 390,00"));
  Tabela u{c.colunas, t.linhas};
  EXPECT_EQ(coluna(u, QStringLiteral("REP1")), L({"", "", "", ""}));
  EXPECT_EQ(coluna(u, QStringLiteral("REP2")), L({"", "25/03/2024", "28/03/2024", ""}));
}

// 123: only customers who ordered outside the period and not in it; the
// last order by date then number; manufacturer and salesperson narrow the
// orders that count.
TEST_F(Compras, WithoutPurchasesInThePeriod) {
  const Declaracao d = TRepForDet123::declara();
  auto roda123 = [&](int rep, int ven) {
    Filtros f;
    f.inicio = QDate(2024, 3, 1);
    f.fim = QDate(2024, 3, 15);
    f.codRep = rep;
    f.codVen = ven;
    const Tabela t = roda(d, f);
    QStringList out;
    for (int l = 0; l < t.linhas.size(); ++l)
      out << t.texto(l, t.indice(QStringLiteral("CODIGO"))) + QLatin1Char(' ') + t.texto(l, t.indice(QStringLiteral("PEDIDO"))) +
                 QLatin1Char(' ') + t.texto(l, t.indice(QStringLiteral("NOMREP")));
    return out;
  };
  EXPECT_EQ(roda123(0, 0), L({"11 7 BETA BOLSAS", "15 10 BETA BOLSAS"}));
  EXPECT_EQ(roda123(1, 0), L({"11 13 ALFA CALÇADOS", "15 9 ALFA CALÇADOS"}));
  EXPECT_EQ(roda123(0, 1), L({"15 9 ALFA CALÇADOS"}));
  EXPECT_EQ(roda123(0, 2), L({}));  // 11's orders are all salesperson 1's

  // the sheet: by the last purchase's date, the texts of an absent
  // salesperson and region spelled out, an empty telephone an empty cell
  Filtros f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 15);
  exec(main(), QStringLiteral("update CLIENTE set CODVEN = 0, CODIGOREGIAO = 0 where CODIGO = 15"));
  const Tabela t = roda(d, f);
  Cabecalho c = cabecalho(d);
  c.periodo = f.periodoTexto();
  excel::NovaPlanilha p;
  TRepForDet123::planilha(p, t, c);
  const QJsonObject o = celulas(p);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A5"), QStringLiteral("PERÍODO : 01/03/2024 15/03/2024"));
  EXPECT_EQ(cel("A6"), QStringLiteral("Cod.Cliente"));
  EXPECT_EQ(cel("L6"), QStringLiteral("Email"));
  EXPECT_FALSE(o.contains(QStringLiteral("A7")));
  EXPECT_EQ(cel("A8"), QStringLiteral("11"));
  EXPECT_EQ(cel("F8"), QStringLiteral("2 - MARIA"));
  EXPECT_EQ(cel("G8"), QStringLiteral("1 - NORTE"));
  EXPECT_EQ(cel("H8"), QStringLiteral("d:2024-03-25|dd\" . \"mm\" . \"yyyy"));
  EXPECT_EQ(p.mostrado(8, 8), QStringLiteral("25 . 03 . 2024"));
  EXPECT_FALSE(o.contains(QStringLiteral("K8")));  // no mobile number: no telephone
  EXPECT_EQ(cel("L8"), QStringLiteral("c11@x.com"));
  EXPECT_EQ(cel("A9"), QStringLiteral("15"));
  EXPECT_EQ(cel("F9"), QStringLiteral("VENDEDOR NÃO ESTABELECIDO NO CLIENTE"));
  EXPECT_EQ(cel("G9"), QStringLiteral("RREGIÃO NÃO ESTABELECIDO PARA O CLIENTE"));

  // the print groups the customers under the last order's manufacturer
  const QString texto = pdf(d, t, c);
  EXPECT_LT(texto.indexOf(QStringLiteral("BETA BOLSAS")), texto.indexOf(QStringLiteral("BRUNO CALÇADOS")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Clientes que não compram há um determinado tempo")));
}

}  // namespace

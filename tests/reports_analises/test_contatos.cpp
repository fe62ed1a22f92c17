// Contact birthdays (150), customers of a manufacturer with their whole
// record (149) and the movement per collection (146).
#include <QJsonObject>
#include <QPushButton>
#include <QTableWidget>

#include "Fixture.h"
#include "reports/analises/Aniversarios.h"
#include "reports/analises/ClientesRepresentada.h"
#include "reports/analises/MovimentoColecao.h"
#include "reports/analises/RepIteDet146.h"
#include "reports/analises/RepIteDet149.h"
#include "reports/analises/RepIteDet150.h"

using namespace analisestest;
using namespace reports::analises;

namespace {

// Starts each test with the fixture's customers and contacts plus the fourteen orders, but without
// the catalogue or order items. Quantities in these tests therefore come from the order header,
// where pedidos() writes QTDTOTAL 10 on each order.
class Contatos : public Analises {
 protected:
  void SetUp() override {
    Analises::SetUp();
    pedidos();
  }
  // Calls the query directly and flattens each row to "date name / owner", so one comparison
  // covers the row order as well as the contents.
  QStringList aniversarios(const QDate& de, const QDate& ate) {
    Contexto c = contexto();
    const Tabela t{colunasAniversarios(), aniversariantes(c, de, ate)};
    QStringList out;
    for (int l = 0; l < t.linhas.size(); ++l) out << t.texto(l, 0) + QLatin1Char(' ') + t.texto(l, 1) + QStringLiteral(" / ") + t.texto(l, 2);
    return out;
  }
};

// Every contact of a day (two on 05/03), across the year's end, the
// owner's name by kind or "NÃO ENCONTRADO"; 29/02 only in a leap year.
TEST_F(Contatos, BirthdaysOfAPeriod) {
  contato(6, 0, 1, "CARLOS", "VENDAS", "31/12");
  // ANA has a higher code than ZECA, who shares the day, yet is expected first: within a day the
  // rows go by name.
  contato(7, 1, 11, "ANA", "CAIXA", "05/03");
  contato(8, 1, 15, "BISSEXTO", "CAIXA", "29/02");
  // DIAMESANI stores only day and month, so the year must come from the period: 31/12 becomes 2023
  // and 01/01 becomes 2024. DO FABRICANTE points to manufacturer 10, which does not exist, hence
  // the missing owner.
  EXPECT_EQ(aniversarios(QDate(2023, 12, 25), QDate(2024, 1, 5)),
            L({"31/12/2023 BETO / DANI SHOES - CLI", "31/12/2023 CARLOS / ALFA CALÇADOS - REP",
               "01/01/2024 DO FABRICANTE / NÃO ENCONTRADO"}));
  EXPECT_EQ(aniversarios(QDate(2024, 3, 5), QDate(2024, 3, 5)),
            L({"05/03/2024 ANA / BRUNO CALÇADOS - CLI", "05/03/2024 ZECA / ANA MODAS - CLI"}));
  // DO GRUPO is reported without an owner although group 1 exists, and manufacturer 1 with the
  // same code must not be taken for it.
  EXPECT_EQ(aniversarios(QDate(2024, 2, 1), QDate(2024, 3, 1)),
            L({"02/02/2024 DO GRUPO / NÃO ENCONTRADO", "29/02/2024 BISSEXTO / FABI LOJA - CLI"}));
  // The period holds both 28/02 and 01/03, so a leap-day birthday moved to either neighbour would
  // show up here as an extra row.
  EXPECT_EQ(aniversarios(QDate(2023, 2, 1), QDate(2023, 3, 1)), L({"02/02/2023 DO GRUPO / NÃO ENCONTRADO"}));
  const Declaracao d = TRepForDet150::declara();
  Filtros f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  Cabecalho c = cabecalho(d);
  // cabecalho() leaves the period empty; without this line the period text checked below would
  // have nothing to print.
  c.periodo = f.periodoTexto();
  const QString texto = pdf(d, roda(d, f), c);
  // ZECA (05/03) comes before ALICE (20/03), which tells date order from alphabetical order.
  EXPECT_LT(texto.indexOf(QStringLiteral("ZECA")), texto.indexOf(QStringLiteral("ALICE")));
  EXPECT_TRUE(texto.contains(QStringLiteral("01/03/2024 A 31/03/2024")));
}

// 149: the latest qualifying order by date then number and its trade name;
// cancelled and inactive manufacturers' orders never; picked customers;
// the whole record in the sheet, empty columns as empty cells.
TEST_F(Contatos, CustomersOfAManufacturer) {
  PerguntaClientesRepresentada p;
  p.inicio = QDate(2024, 3, 1);
  p.fim = QDate(2024, 3, 31);
  // Captures p by reference, so each change made to it below applies to the next call and stays in
  // force until it is reset.
  auto roda149 = [&] {
    Contexto c = contexto();
    const Tabela t{colunasClientesRepresentada(), clientesDaRepresentada(c, p)};
    QStringList out;
    for (int l = 0; l < t.linhas.size(); ++l)
      out << t.texto(l, 0) + QLatin1Char(' ') + t.texto(l, t.indice(QStringLiteral("DATULTCOM"))) + QLatin1Char(' ') +
                 t.texto(l, t.indice(QStringLiteral("NOMEMP")));
    return out;
  };
  // Customer 10 shows 05/03 because the order of 10/03 belongs to the inactive manufacturer; 11
  // shows 20/03 because the one of 25/03 is cancelled. Customer 12 last bought in February and is
  // out, while 99 stays although it has no customer record.
  EXPECT_EQ(roda149(), L({"99 03/03/2024 ALFA", "10 05/03/2024 ALFA", "11 20/03/2024 BETA", "13 01/03/2024 ALFA",
                          "14 02/03/2024 BETA", "15 28/03/2024 BETA"}));
  // Picked in reverse on purpose: the result keeps the report's own order, not the order of
  // picking.
  p.clientes = {15, 10};
  EXPECT_EQ(roda149(), L({"10 05/03/2024 ALFA", "15 28/03/2024 BETA"}));
  p.clientes = {};
  p.representada = 2;
  // Fixes the day the limit counts back from, so the result does not depend on the clock. With 20
  // days, orders 11 and 3 days old stay, and customer 14's of 02/03, 29 days old, drops out.
  p.hoje = QDate(2024, 3, 31);
  p.limiteDias = 20;
  EXPECT_EQ(roda149(), L({"11 20/03/2024 BETA", "15 28/03/2024 BETA"}));

  const Declaracao d = TRepForDet149::declara();
  Filtros f;
  f.inicio = QDate(2024, 3, 1);
  f.fim = QDate(2024, 3, 31);
  Cabecalho c = cabecalho(d);
  c.periodo = f.periodoTexto();
  excel::NovaPlanilha s;
  TRepForDet149::planilha(s, roda(d, f), c);
  const QJsonObject o = celulas(s);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A2"), QStringLiteral("Repr.: SEM FILTRO"));
  EXPECT_EQ(cel("A4"), QStringLiteral("CÓDIGO"));
  EXPECT_EQ(cel("AG4"), QStringLiteral("DAT.ULT.PEDIDO"));
  EXPECT_EQ(cel("AH4"), QStringLiteral("REPRESENTADA"));
  // Row 5 stays blank between titles and data, so the six customers fill rows 6 to 11 and customer
  // 15 is on row 11.
  EXPECT_FALSE(o.contains(QStringLiteral("A5")));
  EXPECT_EQ(cel("A6"), QStringLiteral("99"));
  EXPECT_FALSE(o.contains(QStringLiteral("B6")));  // the customer is gone
  EXPECT_EQ(cel("B7"), QStringLiteral("ANA MODAS"));
  EXPECT_EQ(cel("D7"), QStringLiteral("JOAO"));
  EXPECT_EQ(cel("E7"), QStringLiteral("d:2020-01-10|dd/mm/yyyy"));
  EXPECT_EQ(cel("AG7"), QStringLiteral("d:2024-03-05|dd\" . \"mm\" . \"yyyy"));
  EXPECT_EQ(cel("AH7"), QStringLiteral("ALFA"));
  EXPECT_EQ(cel("B11"), QStringLiteral("FABI LOJA"));
  EXPECT_FALSE(o.contains(QStringLiteral("E11")));  // no registration date
  EXPECT_FALSE(o.contains(QStringLiteral("Q11")));  // no billing address
  EXPECT_EQ(cel("AH11"), QStringLiteral("BETA"));
}

// The picked customers live in the window: a second pick is refused, the
// list goes into the question, an empty list says there is nothing to delete.
TEST_F(Contatos, PickedCustomersInTheWindow) {
  TRepForDet149 w;
  // The window lives on the stack, so Qt must not delete it when it closes.
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  w.DelPos->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("NÃO HÁ REGISTRO POSICIONADO PARA DELETAR")));
  EXPECT_TRUE(w.adiciona({{QStringLiteral("CODIGO"), 15}, {QStringLiteral("NOME"), QStringLiteral("FABI LOJA")}}));
  // Only the code is passed this time, so the duplicate has to be recognised by code alone.
  EXPECT_FALSE(w.adiciona({{QStringLiteral("CODIGO"), 15}}));
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("CLIENTE JÁ SELECIONADO")));
  EXPECT_EQ(w.pergunta().opcao(QStringLiteral("Clientes")).toList(), QVariantList{15});
  w.LimpaSel->click();
  EXPECT_TRUE(w.pergunta().opcao(QStringLiteral("Clientes")).toList().isEmpty());
  // The fixture creates customers with SELECIONADO 0, so a pick written to the table and left
  // there would be counted here.
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from CLIENTE where SELECIONADO <> 0")), 0);
}

// 146: the chosen columns only, blocked customers unless asked, groups as
// one row, every date and status; the sheet's titles are the collections.
TEST_F(Contatos, MovementPerCollection) {
  exec(main(), QStringLiteral("update CAPPED set COLECAO = 'VERAO' where PEDIDO in (1, 2, 3, 8, 11)"));
  exec(main(), QStringLiteral("update CAPPED set COLECAO = 'INVERNO' where PEDIDO in (9, 13)"));
  PerguntaMovimentoColecao p;
  p.representada = 1;
  // The position in the list decides the column: two empty slots put VERAO in the third quantity
  // column, index 4 after code and name, and INVERNO in index 5.
  p.colecoes = L({"", "", "VERAO", "INVERNO"});
  auto roda146 = [&] {
    Contexto c = contexto();
    // The query fills c.colunas, so it has to finish before the table is built; inside the braces
    // of Tabela the columns would be copied first, still empty.
    const QVector<Linha> linhas = movimentoPorColecao(c, p);
    const Tabela u{c.colunas, linhas};
    QStringList out;
    for (int l = 0; l < u.linhas.size(); ++l)
      out << QStringList{u.texto(l, 0), u.texto(l, 1), u.texto(l, 4), u.texto(l, 5)}.join(QLatin1Char(' '));
    return out;
  };
  // Customer 10 has orders 1, 2 and 3 in VERAO, 3 x 10 = 30. Customer 15's order dates from
  // December 2023 and still counts, but 13, a prospect, is left out despite order 11.
  EXPECT_EQ(roda146(), L({"10 ANA MODAS 30 0", "11 BRUNO CALÇADOS 0 10", "12 CARLA BOLSAS 10 0", "15 FABI LOJA 0 10"}));
  p.semBloqueados = true;
  p.porGrupo = true;
  // Customers 10 and 11 merge into REDE A with 30 and 10; blocked customer 12 goes, and REDE B
  // with it. Customer 15 has no group and keeps its own row.
  EXPECT_EQ(roda146(), L({"15 FABI LOJA 0 10", "10000000 ** GRUPO ** REDE A 30 10"}));

  const Declaracao d = TRepForDet146::declara();
  Filtros f;
  f.codRep = 1;
  f.opcoes.insert(QStringLiteral("Colecoes"), L({"", "", "VERAO", "INVERNO"}));
  Contexto c = contexto();
  const QVector<Linha> linhas = d.coleta(f, c);
  excel::NovaPlanilha s;
  TRepForDet146::planilha(s, Tabela{c.colunas, linhas}, cabecalho(d));
  const QJsonObject o = celulas(s);
  auto cel = [&](const char* a) { return o.value(QLatin1String(a)).toString(); };
  EXPECT_EQ(cel("A1"), QStringLiteral("MOV.CLIENTES POR COLEÇÃO"));
  EXPECT_EQ(cel("A6"), QStringLiteral("Regiâo: SEM FILTRO"));
  EXPECT_FALSE(o.contains(QStringLiteral("C7")));
  EXPECT_EQ(cel("E7"), QStringLiteral("VERAO"));
  EXPECT_EQ(cel("F7"), QStringLiteral("INVERNO"));
  EXPECT_EQ(cel("A9"), QStringLiteral("10"));
  // An unused slot has no title in row 7, yet its cells still carry a numeric zero.
  EXPECT_EQ(cel("C9"), QStringLiteral("n:0|#######0"));
  EXPECT_EQ(cel("E9"), QStringLiteral("n:30|#######0"));

  // Only the collections change here, so the error can only come from having none chosen.
  f.opcoes.insert(QStringLiteral("Colecoes"), L({"", "", "", ""}));
  Contexto c2 = contexto();
  EXPECT_THROW(d.coleta(f, c2), db::Error);
}

}  // namespace

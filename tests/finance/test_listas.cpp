// The lists of the finance windows: the launch-date search, the due list,
// the query and report rows and the balance, over a real database.
#include "finance/Fixture.h"
#include "finance/Listas.h"
#include "platform/db/Db.h"

using namespace finance;
using core::Money;
using financetest::Base;
using financetest::textos;

namespace {

// Fixture for the finance lists: it adds one name to each of the two databases the lists read, and
// its helpers store cheques, parties and payments around the titles a test creates.
class ListasFinanceiras : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    // REPRES is reached through trans() and FORCPR through main(), which is why the list functions
    // below take both connections.
    db::execute(inst.dm().trans(), QStringLiteral("insert into REPRES (CODIGO, NOME) values (5, 'FABRICA')"));
    db::execute(main(), QStringLiteral("insert into FORCPR (CODIGO, DESCRICAO) values (2, 'GRAFICA')"));
  }
  // Returns the stored cheque's ID, so that a test can pay that cheque later.
  int cheque(int idItem, const char* valor, QDate venc, const char* numero) {
    Cheque c;
    c.idItem = idItem;
    c.valor = dinheiro(valor);
    c.vencimento = venc;
    c.banco = 341;
    c.agencia = QStringLiteral("0001");
    c.conta = QStringLiteral("999");
    c.cheque = QString::fromLatin1(numero);
    return gravaCheque(dm(), c).id;
  }
  // Writes the code straight into the LANFIN column that belongs to the kind of party, leaving the
  // rest of the title as it was.
  void parte(int id, Parte p, int codigo) {
    data::Records(main()).update("LANFIN", data::Where::eq("ID", id), {{colunaDaParte(p), codigo}});
  }
  // One of the two IDs is given and the other is 0: an instalment or a cheque is paid. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void paga(int idParcela, int idCheque, const char* valor, QDate data) {
    Pagamento p;
    p.idParcela = idParcela;
    p.idCheque = idCheque;
    p.valor = dinheiro(valor);
    p.data = data;
    ASSERT_TRUE(efetivaPagamento(dm(), p).ok());
  }
};

// One line per row, in list order. The cheque is trimmed, so a row without one shows two spaces
// before the name, as in "01/04 80,00  GRAFICA".
QStringList resumo(const QVector<Vencimento>& v) {
  QStringList out;
  for (const Vencimento& x : v)
    out << QStringLiteral("%1 %2 %3 %4").arg(x.vencimento.toString(QStringLiteral("dd/MM")), x.valor.toFixedText(2),
                                             x.cheque.trimmed(), x.nome);
  return out;
}

}  // namespace

TEST_F(ListasFinanceiras, TheDueListGivesInstalmentsAndCheques) {
  // an open instalment with two unpaid cheques and one paid
  const int comCheques = novoTitulo("600", "30", 3, "0", QDate(2025, 3, 1));
  parte(comCheques, Parte::Representada, 5);
  const int p = parcelas(main(), comCheques)[0].id;
  // Stored out of date order (20, 5 and 12 April), so the expected lines also check the sorting.
  cheque(p, "100", QDate(2025, 4, 20), "C1");
  const int pago = cheque(p, "200", QDate(2025, 4, 5), "C2");
  cheque(p, "300", QDate(2025, 4, 12), "C3");
  paga(0, pago, "200", QDate(2025, 4, 5));
  // a title without a party, due between the cheques; a settled one
  novoTitulo("50", "40", 4, "0", QDate(2025, 3, 1));
  const int quitado = novoTitulo("80", "30", 4, "0", QDate(2025, 3, 2));
  parte(quitado, Parte::Fornecedor, 2);
  paga(parcelas(main(), quitado)[0].id, 0, "80", QDate(2025, 4, 1));
  novoTitulo("10", "30", 7, "0", QDate(2025, 3, 1));  // a payable: another list

  PesquisaLancamentos q;
  // The instalment of 600 falls due on 31/03, inside this range, yet no case expects it: its
  // cheques stand in its place.
  q.de = QDate(2025, 3, 30);
  q.ate = QDate(2025, 4, 30);
  struct Caso {
    int opcao;
    QStringList linhas;
  };
  const Caso casos[] = {
      {Todos, textos({"01/04 80,00  GRAFICA", "05/04 200,00 C2 FABRICA", "10/04 50,00  ", "12/04 300,00 C3 FABRICA",
                      "20/04 100,00 C1 FABRICA"})},
      {Abertos, textos({"10/04 50,00  ", "12/04 300,00 C3 FABRICA", "20/04 100,00 C1 FABRICA"})},
      {Quitados, textos({"01/04 80,00  GRAFICA"})},
  };
  for (const Caso& c : casos) {
    q.opcao = c.opcao;
    EXPECT_EQ(resumo(vencimentos(main(), inst.dm().trans(), q)), c.linhas) << c.opcao;
  }
  // a party chosen restricts the list; a deleted title leaves no row
  q.opcao = Todos;
  q.parte = Parte::Fornecedor;
  q.codigo = 2;
  EXPECT_EQ(vencimentos(main(), inst.dm().trans(), q).size(), 1);
  eliminaTitulo(dm(), quitado);
  EXPECT_TRUE(vencimentos(main(), inst.dm().trans(), q).isEmpty());
}

TEST_F(ListasFinanceiras, QueryRowsCarryTheFirstChequeAndFollowTheFilters) {
  // Two instalments of 150,00, due on 11/03 and 10/04; title b falls between them on 21/03.
  const int a = novoTitulo("300", "10/40", 3, "0", QDate(2025, 3, 1));
  parte(a, Parte::Representada, 5);
  const auto ps = parcelas(main(), a);
  cheque(ps[0].id, "150", QDate(2025, 3, 30), "PRIMEIRO");
  cheque(ps[0].id, "150", QDate(2025, 3, 31), "SEGUNDO");
  paga(ps[1].id, 0, "150", QDate(2025, 3, 20));
  const int b = novoTitulo("99,99", "20", 4, "0", QDate(2025, 3, 1));
  parte(b, Parte::Fornecedor, 2);

  FiltroContas f;
  f.de = QDate(2025, 3, 1);
  f.ate = QDate(2025, 4, 30);
  auto linhas = contas(main(), inst.dm().trans(), f);
  // Three instalments make three rows: the two cheques of the first do not double it.
  ASSERT_EQ(linhas.size(), 3);
  EXPECT_EQ(linhas[0].cheque, QStringLiteral("PRIMEIRO"));
  EXPECT_EQ(linhas[0].nome, QStringLiteral("FABRICA"));
  EXPECT_EQ(linhas[1].nome, QStringLiteral("GRAFICA"));
  // No cheque comes back as a single space, not as an empty string.
  EXPECT_EQ(linhas[1].cheque, QStringLiteral(" "));
  EXPECT_FALSE(linhas[1].valorPago);
  EXPECT_EQ(linhas[2].valorPago, Money::fromInt(150));

  struct Caso {
    const char* nome;
    FiltroContas f;
    int quantas;
  };
  // Each copy changes one field of f, so a wrong count points to that one filter.
  FiltroContas abertos = f, quitados = f, porPag = f, rep = f, conta = f, pagar = f;
  abertos.opcao = Abertos;
  quitados.opcao = Quitados;
  porPag.porPagamento = true;  // an instalment without a payment date never shows
  rep.codRep = 5;
  conta.codRed = 4;
  pagar.tipo = APagar;
  // "por pagamento" finds the instalment paid on 20/03; "a pagar" finds nothing, as both titles
  // are receivables.
  const Caso casos[] = {{"abertos", abertos, 2}, {"quitados", quitados, 1}, {"por pagamento", porPag, 1},
                        {"representada", rep, 2}, {"conta", conta, 1},     {"a pagar", pagar, 0}};
  for (const Caso& c : casos) EXPECT_EQ(contas(main(), inst.dm().trans(), c.f).size(), c.quantas) << c.nome;
}

TEST_F(ListasFinanceiras, TheBalanceSumsUpTheLevelsNetOfTheCounterpart) {
  const QDate lanc(2025, 3, 1);
  novoTitulo("500", "10", 3, "0", lanc);
  novoTitulo("500", "12", 3, "0", lanc);
  novoTitulo("100", "10", 4, "0", lanc);
  // It is taken off there: 500 + 500 - 200 leaves the 800,00 expected for 1.01.001, while 2.01.001
  // still shows its own 200,00.
  novoTitulo("200", "15", 7, "0", lanc);  // a payable on the account whose counterpart is 1.01.001
  // an instalment with two open cheques of 50 counts them, whatever its own value
  const int comCheques = novoTitulo("70", "20", 4, "0", lanc);
  const int p = parcelas(main(), comCheques)[0].id;
  Cheque c;
  c.idItem = p;
  c.valor = Money::fromInt(50);
  c.vencimento = lanc;
  // Saved twice for two cheques: 50 + 50 replaces the 70, and with the title of 100 makes the
  // 200,00 of 1.01.002.
  gravaCheque(dm(), c);
  gravaCheque(dm(), c);

  auto texto = [](const QVector<LinhaBalancete>& b) {
    QStringList out;
    // The number tipo needs its own arg() call, since the form with several arguments takes only
    // strings.
    for (const LinhaBalancete& l : b)
      out << QStringLiteral("%1 %2 %3 %4").arg(l.conta, l.valor.toFixedText(2, QLatin1Char(','), QLatin1Char('.')), l.perc.toFixedText(2)).arg(l.tipo);
    return out;
  };
  // Percentages are shares of the top level: 800 of 1.000 is 80,00. The last figure is 0 on
  // summing levels and 1 on the accounts themselves.
  EXPECT_EQ(texto(balancete(main(), lanc, lanc.addDays(30), MovTodos)),
            textos({"1.00.000 1.000,00 100,00 0", "1.01.000 1.000,00 100,00 0", "1.01.001 800,00 80,00 1",
                    "1.01.002 200,00 20,00 1", "2.00.000 200,00 100,00 0", "2.01.000 200,00 100,00 0",
                    "2.01.001 200,00 100,00 1"}));
  // realised: nothing paid yet, the cheques open
  EXPECT_TRUE(balancete(main(), lanc, lanc.addDays(30), Realizado).isEmpty());
}

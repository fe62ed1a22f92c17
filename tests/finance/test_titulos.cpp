// Titles with their instalment plans, cheques, payments and deletions,
// over a real database.
#include "finance/Fixture.h"
#include "platform/db/Db.h"
#include "registry/customers/Eliminacao.h"

// Its own namespace: the files of this program are compiled in batches.
namespace test_titulos {

using namespace finance;
using finance::Gravacao;
using core::Money;
using financetest::Base;
using financetest::textos;

namespace {

class TitulosFinanceiros : public Base {
 protected:
  QStringList plano(int id) {
    QStringList out;
    for (const Parcela& p : parcelas(main(), id))
      out << QStringLiteral("%1 %2 %3").arg(p.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                             p.valor.toFixedText(4), QString::number(p.situacao));
    return out;
  }
  int cheque(int idItem, const char* valor) {
    Cheque c;
    c.idItem = idItem;
    c.valor = dinheiro(valor);
    c.vencimento = QDate(2025, 4, 10);
    c.banco = 1;
    c.cheque = QStringLiteral("100");
    const auto g = gravaCheque(dm(), c);
    EXPECT_TRUE(g.ok()) << g.recusa.toStdString();
    return g.id;
  }
  Gravacao paga(int idParcela, int idCheque, const char* valor, QDate data = QDate(2025, 4, 1)) {
    Pagamento p;
    p.idParcela = idParcela;
    p.idCheque = idCheque;
    p.valor = dinheiro(valor);
    p.data = data;
    return efetivaPagamento(dm(), p);
  }
};

}  // namespace

TEST(PlanoDeParcelas, InstalmentPlans) {
  const QDate lanc(2025, 3, 10);
  struct Caso {
    const char* nome;
    const char* valor;
    const char* entrada;
    int numVez;
    const char* condicao;
    QStringList esperado;  // "days after launch, value, situation"
    bool recusa = false;
  };
  const Caso casos[] = {
      {"a vista with entry", "500", "100", 0, "A VISTA", textos({"0 100.0000 1", "0 400.0000 1"})},
      {"blank condition", "80", "0", 0, "", textos({"0 80.0000 1"})},
      // whole cents, the last taking the remainder: each can be paid to the cent
      {"30/60/90", "100", "0", 0, "30/60/90", textos({"30 33.3300 0", "60 33.3300 0", "90 33.3400 0"})},
      {"30D60D90d", "1000", "0", 0, "30D60D90d", textos({"30 333.3300 0", "60 333.3300 0", "90 333.3400 0"})},
      // a value with more decimals keeps them, on the last
      {"decimals", "100,0050", "0", 0, "30/60", textos({"30 50.0000 0", "60 50.0050 0"})},
      // an entry of the whole value leaves no instalment of 0,00
      {"entry of the whole value", "100", "100", 0, "30/60", textos({"0 100.0000 1"})},
      {"entry of the whole value, monthly", "100", "100", 2, "", textos({"0 100.0000 1"})},
      {"30 60 with entry", "1000", "200", 0, "30 60", textos({"0 200.0000 1", "30 400.0000 0", "60 400.0000 0"})},
      {"28/", "50", "0", 0, "28/", textos({"28 50.0000 0"})},
      {"0", "50", "0", 0, "0", textos({"0 50.0000 0"})},
      {"no term", "50", "0", 0, "VISTA", {}, true},
      {"entry above the value", "50", "60", 0, "30", {}, true},
  };
  for (const Caso& c : casos) {
    const Plano p = planoDeParcelas(lanc, *Money::parse(QString::fromLatin1(c.valor)),
                                    *Money::parse(QString::fromLatin1(c.entrada)), c.numVez, QString::fromLatin1(c.condicao));
    EXPECT_EQ(!p.ok(), c.recusa) << c.nome;
    QStringList got;
    for (const Parcela& x : p.parcelas)
      got << QStringLiteral("%1 %2 %3").arg(lanc.daysTo(x.vencimento)).arg(x.valor.toFixedText(4, QLatin1Char('.'))).arg(x.situacao);
    EXPECT_EQ(got, c.esperado) << c.nome;
  }
  // monthly from 31 January: the day cut in February stays cut
  const Plano m = planoDeParcelas(QDate(2024, 1, 31), Money::fromInt(100), Money(), 3, QString());
  ASSERT_EQ(m.parcelas.size(), 3);
  EXPECT_EQ(m.parcelas[0].vencimento, QDate(2024, 2, 29));
  EXPECT_EQ(m.parcelas[1].vencimento, QDate(2024, 3, 29));
  EXPECT_EQ(m.parcelas[2].vencimento, QDate(2024, 4, 29));
  EXPECT_EQ(m.parcelas[2].valor.toFixedText(4), QStringLiteral("33,3400"));
}

TEST_F(TitulosFinanceiros, ATitleIsSavedWithItsPlanAndKeepsEveryDecimal) {
  const int aVista = novoTitulo("300000,01", "A VISTA", 3, "1234,5678");
  const auto t = titulo(main(), aVista);
  ASSERT_TRUE(t);
  EXPECT_EQ(t->valorTotal.toFixedText(4), QStringLiteral("300000,0100"));
  EXPECT_EQ(t->valorEntrada.toFixedText(4), QStringLiteral("1234,5678"));
  EXPECT_EQ(t->titulo, QStringLiteral("T"));
  EXPECT_EQ(t->situacao, Quitado);
  EXPECT_EQ(t->valorPago, t->valorTotal);
  EXPECT_TRUE(baixado(*t));
  EXPECT_EQ(plano(aVista), (textos({"10/03/2025 1234,5678 1", "10/03/2025 298765,4422 1"})));

  // a blank name takes the title's number; an entry with open instalments stays open
  Titulo n;
  n.lancamento = QDate(2025, 3, 10);
  n.codRed = 3;
  n.valorTotal = Money::fromInt(1000);
  n.valorEntrada = Money::fromInt(200);
  n.condicao = QStringLiteral("30/60");
  const auto g = gravaTitulo(dm(), n);
  ASSERT_TRUE(g.ok());
  const auto aberto = titulo(main(), g.id);
  EXPECT_EQ(aberto->titulo, QStringLiteral("ST-%1").arg(g.id));
  EXPECT_EQ(aberto->situacao, Aberto);
  EXPECT_EQ(aberto->valorPago, Money::fromInt(200));

  // a change rewrites the title only: an emptied name becomes "ST"
  Titulo c = *aberto;
  c.titulo = QString();
  c.historico = QStringLiteral("renegociado");
  ASSERT_TRUE(gravaTitulo(dm(), c).ok());
  const auto mudado = titulo(main(), g.id);
  EXPECT_EQ(mudado->titulo, QStringLiteral("ST"));
  EXPECT_EQ(mudado->historico, QStringLiteral("RENEGOCIADO"));
  EXPECT_EQ(mudado->valorPago, Money::fromInt(200));
  EXPECT_EQ(parcelas(main(), g.id).size(), 3);
}

TEST_F(TitulosFinanceiros, ARefusedSaveWritesNothing) {
  Titulo t;
  t.lancamento = QDate(2025, 3, 10);
  t.valorTotal = Money::fromInt(100);
  struct Caso {
    int codRed;
    const char* condicao;
    const char* entrada;
    QString recusa;
    CampoRecusado campo;
    const char* valor = "100";
  };
  using C = CampoRecusado;
  const Caso casos[] = {
      {2, "30", "0", QStringLiteral("NÃO SE DEVE LANÇAR NESTE NÍVEL DE CONTA"), C::Conta},
      // an account the chart has not; the refusal says where the chart is kept
      {99, "30", "0",
       QStringLiteral("PLANO DE CONTA NÃO ENCONTRADO - CADASTRE O PLANO DE CONTAS EM 132 (Cadastros › Contas a "
                      "pagar/rec. › Plano de contas financeiro) E ESCOLHA UMA CONTA DO TIPO DO LANÇAMENTO (F2)"),
       C::Conta},
      // a payables account for a receivable: its first digit says why
      {7, "30", "0",
       QStringLiteral("A CONTA 2.01.001 É A PAGAR - O PRIMEIRO DÍGITO DA CONTA DIZ O SEU TIPO (1 A RECEBER, 2 A "
                      "PAGAR): ESCOLHA UMA CONTA A RECEBER (F2)"),
       C::Conta},
      {3, "SDT", "0", QStringLiteral("CONDIÇÃO DE PAGAMENTO SEM PRAZO - DIGITE OS DIAS (EX.: 30/60/90) OU A VISTA"),
       C::Condicao},
      {3, "30", "150", QStringLiteral("O VALOR DE ENTRADA É MAIOR QUE O VALOR DO TÍTULO"), C::Entrada},
      {3, "30", "-5", QStringLiteral("VALOR INVÁLIDO"), C::Entrada},
      // a title of nothing would leave an open instalment of 0,00 that no payment settles
      {3, "30", "0", QStringLiteral("VALOR DO TÍTULO INVÁLIDO - DIGITE UM VALOR MAIOR QUE ZERO"), C::Valor, "0"},
      {3, "A VISTA", "0", QStringLiteral("VALOR DO TÍTULO INVÁLIDO - DIGITE UM VALOR MAIOR QUE ZERO"), C::Valor, "0"},
  };
  for (const Caso& c : casos) {
    t.codRed = c.codRed;
    t.condicao = QString::fromLatin1(c.condicao);
    t.valorEntrada = *Money::parse(QString::fromLatin1(c.entrada));
    t.valorTotal = *Money::parse(QString::fromLatin1(c.valor));
    const Gravacao g = gravaTitulo(dm(), t);
    EXPECT_EQ(g.recusa, c.recusa);
    EXPECT_EQ(g.campo, c.campo) << c.recusa.toStdString();
  }
  // a name too long for its column: the database refuses the title, and no instalment stays
  t.codRed = 3;
  t.valorEntrada = Money();
  t.valorTotal = Money::fromInt(100);
  t.titulo = QString(25, QLatin1Char('X'));
  EXPECT_THROW(gravaTitulo(dm(), t), db::Error);
  EXPECT_EQ(linhas("LANFIN"), 0);
  EXPECT_EQ(linhas("ITEMLANFIN"), 0);
}

TEST_F(TitulosFinanceiros, ChequesAdjustTheInstalmentAndArePaidOneByOne) {
  const int id = novoTitulo("300", "30");
  const int parc = parcelas(main(), id).first().id;
  const int c1 = cheque(parc, "150");
  const int c2 = cheque(parc, "250");
  const int outro = novoTitulo("50", "30");  // an instalment without cheques keeps its value
  ajustaValoresTitulo(dm(), id);
  ajustaValoresTitulo(dm(), outro);
  EXPECT_EQ(parcela(main(), parc)->valor, Money::fromInt(400));
  EXPECT_EQ(titulo(main(), id)->valorTotal, Money::fromInt(400));
  EXPECT_EQ(titulo(main(), outro)->valorTotal, Money::fromInt(50));

  ASSERT_TRUE(paga(0, c1, "150").ok());
  auto p = parcela(main(), parc);
  EXPECT_EQ(p->situacao, Aberto);
  EXPECT_EQ(p->valorPago, Money::fromInt(150));
  EXPECT_FALSE(p->pagamento.isValid());
  EXPECT_EQ(titulo(main(), id)->situacao, Aberto);
  EXPECT_EQ(paga(0, c1, "150").recusa, QStringLiteral("ESTE CHEQUE JÁ ESTÁ PAGO"));

  ASSERT_TRUE(paga(0, c2, "250", QDate(2025, 5, 2)).ok());
  p = parcela(main(), parc);
  EXPECT_EQ(p->situacao, Quitado);
  EXPECT_EQ(p->valorPago, Money::fromInt(400));
  EXPECT_EQ(p->pagamento, QDate(2025, 5, 2));
  const auto t = titulo(main(), id);
  EXPECT_EQ(t->situacao, Quitado);
  EXPECT_TRUE(baixado(*t));
  EXPECT_EQ(linhas("PAGFIN"), 2);
  // settled: no further cheque, no further payment
  Cheque c;
  c.idItem = parc;
  c.vencimento = QDate(2025, 4, 1);
  EXPECT_EQ(gravaCheque(dm(), c).recusa, QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO"));
  EXPECT_EQ(paga(parc, 0, "1").recusa, QStringLiteral("ESTE ITEM JÁ ESTÁ QUITADO"));
}

// A direct payment settles the instalment once its value is paid: a smaller
// one leaves the rest open, and the title stays open until all is paid.
TEST_F(TitulosFinanceiros, ADirectPaymentSettlesTheInstalmentOnceItsValueIsPaid) {
  const int id = novoTitulo("100", "30/60");
  const auto ps = parcelas(main(), id);
  EXPECT_EQ(paga(0, 0, "10").recusa, QStringLiteral("ESCOLHA A PARCELA OU O CHEQUE A PAGAR"));
  EXPECT_EQ(linhas("PAGFIN"), 0);
  ASSERT_TRUE(paga(ps[0].id, 0, "40").ok());
  auto p = parcela(main(), ps[0].id);
  EXPECT_EQ(p->situacao, Aberto);
  EXPECT_EQ(p->valorPago, Money::fromInt(40));
  EXPECT_FALSE(p->pagamento.isValid());
  ASSERT_TRUE(paga(ps[0].id, 0, "10", QDate(2025, 4, 5)).ok());
  p = parcela(main(), ps[0].id);
  EXPECT_EQ(p->situacao, Quitado);
  EXPECT_EQ(p->pagamento, QDate(2025, 4, 5));
  EXPECT_EQ(titulo(main(), id)->situacao, Aberto);
  ASSERT_TRUE(paga(ps[1].id, 0, "50").ok());
  const auto t = titulo(main(), id);
  EXPECT_EQ(t->situacao, Quitado);
  EXPECT_EQ(t->valorPago, Money::fromInt(100));
  EXPECT_TRUE(baixado(*t));
  EXPECT_EQ(linhas("PAGFIN"), 3);
}

TEST_F(TitulosFinanceiros, DeletionsTakeEverythingBelowThemOrNothing) {
  const int id = novoTitulo("300", "30/60");
  const int fica = novoTitulo("70", "30");
  const auto ps = parcelas(main(), id);
  const int c1 = cheque(ps[0].id, "100");
  cheque(ps[0].id, "200");
  ASSERT_TRUE(paga(0, c1, "100").ok());
  ASSERT_TRUE(paga(ps[1].id, 0, "150").ok());
  ASSERT_TRUE(paga(parcelas(main(), fica)[0].id, 0, "70").ok());

  // deleting a paid cheque takes its payment only
  eliminaCheque(dm(), c1);
  EXPECT_EQ(linhas("CHEITEMLANFIN"), 1);
  EXPECT_EQ(linhas("PAGFIN"), 2);

  // a deletion that fails half-way leaves every row
  db::execute(main(), QStringLiteral("create exception NAO_APAGA 'proibido'"));
  db::execute(main(), QStringLiteral("create trigger LANFIN_NAO_APAGA for LANFIN before delete as "
                                     "begin exception NAO_APAGA; end"));
  EXPECT_THROW(eliminaTitulo(dm(), id), db::Error);
  EXPECT_EQ(linhas("ITEMLANFIN"), 3);
  EXPECT_EQ(linhas("CHEITEMLANFIN"), 1);
  EXPECT_EQ(linhas("PAGFIN"), 2);
  db::execute(main(), QStringLiteral("drop trigger LANFIN_NAO_APAGA"));

  eliminaTitulo(dm(), id);
  EXPECT_FALSE(titulo(main(), id));
  EXPECT_EQ(linhas("ITEMLANFIN"), 1);
  EXPECT_EQ(linhas("CHEITEMLANFIN"), 0);
  EXPECT_EQ(linhas("PAGFIN"), 1);  // the other title's
  eliminaParcela(dm(), parcelas(main(), fica)[0].id);
  EXPECT_EQ(linhas("ITEMLANFIN"), 0);
  EXPECT_EQ(linhas("PAGFIN"), 0);

  // a deleted customer's code goes to the next new customer: its titles go with it
  const int doCliente = novoTitulo("90", "30");
  const int outro = novoTitulo("10", "30");
  data::Records(main()).update("LANFIN", data::Where::eq("ID", doCliente), {{"CODIGOCLIENTE", 7}});
  ASSERT_TRUE(paga(parcelas(main(), doCliente)[0].id, 0, "90").ok());
  registry::cliente::eliminaCliente(dm(), 7);
  EXPECT_FALSE(titulo(main(), doCliente));
  EXPECT_TRUE(titulo(main(), outro));
  EXPECT_EQ(linhas("ITEMLANFIN"), 1);
  EXPECT_EQ(linhas("PAGFIN"), 0);
}

}  // namespace test_titulos

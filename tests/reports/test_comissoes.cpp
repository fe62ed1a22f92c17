// The commission, debt and forecast reports: their gathering over real
// databases against hand-worked figures, the printed reports read back from
// PDF, the workbooks read back cell by cell, the statement mailed to a
// local mail server.
#include <QCheckBox>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include "data/Parametro.h"
#include "data/Session.h"
#include "excel/Abridor.h"
#include "excel/Python.h"
#include "mail/ConfiguraEmail.h"
#include "mail/RepIteDet002.h"
#include "platform/ui/RadioGroup.h"
#include "reports/Pedidos.h"
#include "reports/comissoes/Comissoes.h"
#include "reports/comissoes/RepIteDet063.h"
#include "reports/comissoes/RepIteDet078.h"
#include "reports/comissoes/RepIteDet081.h"
#include "reports/comissoes/RepIteDet109.h"
#include "reports/comissoes/RepIteDet131.h"

using namespace reports;
using core::Money;

namespace {

// Expected amounts are written as doubles and become Money here, so the expectations compare Money
// with Money and need no tolerance.
Money m(double v) { return Money::fromDouble(v); }

// Row builders and run helpers shared by the fixtures below. Salespeople go to trans(), while
// orders, movements, tax rates and debits go to main(). Nothing is inserted unasked: each
// fixture's SetUp or the test itself calls the builders. A report is then reached in one of three
// ways: by calling its gathering, by printing its declaration through impresso, or by a window's
// button.
class Comissoes : public testpedidos::Pedidos {
 protected:
  void vendedor(int codigo, const QString& nome, const QString& email, double comissao = 0) {
    db::Query q(trans(), QStringLiteral("insert into VENDEDOR (CODIGO, NOME, EMAIL, COMISSAO) values (:C, :N, :E, :P)"));
    q.bind(QStringLiteral("C"), codigo).bind(QStringLiteral("N"), nome).bind(QStringLiteral("E"), email);
    q.bind(QStringLiteral("P"), comissao).exec();
  }
  // Filled by position in the tests, so the order of the fields matters. In {2, 10, 1, 1, 1000,
  // 100, 0, 0, 6} the last number is perVen, after st and perRep. A field put in the middle would
  // shift the values of the existing calls without a compile error.
  struct Ordem {
    int numero, cli, rep, ven;
    double valor = 1000, ipi = 0, st = 0, perRep = 0, perVen = 0, saldo = 0;
    // The forecast's cases use 0 for an order not yet billed, 1 for one billed in part and 2 for a
    // closed one.
    int lancado = 0;
    QDate data = QDate(2024, 3, 10);
  };
  // QTDTOTAL is fixed at 10 pieces. The debt report's sum of 30 for ALFA rests on it, being one
  // order counted for three titles.
  void ordem(const Ordem& o) {
    db::Query q(main(), QStringLiteral("insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, "
                                       "DATAPEDIDO, VALORPEDIDO, TOTIPI, TOTSUBTRI, PERCOMREP, PERCOMVEN, SALDOPEDIDO, "
                                       "LANCADO, ORDCOM, QTDTOTAL) values (:P, :C, :R, :V, :D, :VP, :I, :S, :PR, :PV, "
                                       ":SA, :L, :O, 10)"));
    q.bind(QStringLiteral("P"), o.numero).bind(QStringLiteral("C"), o.cli).bind(QStringLiteral("R"), o.rep);
    q.bind(QStringLiteral("V"), o.ven).bind(QStringLiteral("D"), o.data).bind(QStringLiteral("VP"), o.valor);
    q.bind(QStringLiteral("I"), o.ipi).bind(QStringLiteral("S"), o.st).bind(QStringLiteral("PR"), o.perRep);
    q.bind(QStringLiteral("PV"), o.perVen).bind(QStringLiteral("SA"), o.saldo).bind(QStringLiteral("L"), o.lancado);
    q.bind(QStringLiteral("O"), QStringLiteral("OC%1").arg(o.numero)).exec();
  }
  // comPed is the office's commission and comVen the salesperson's. Both are stored as given and
  // not worked out from the fixed 10 and 5 of PERREP and PERVEN. The movement has its own
  // customer, salesperson and manufacturer, which may differ from the order's; the comparison
  // tests use that.
  void movimento(int pedido, int seq, int cli, int ven, int rep, double comPed, double comVen, const QString& nf,
                 QDate data = QDate(2024, 3, 15), double entregue = 1000) {
    db::Query q(main(), QStringLiteral(
                            "insert into COMVEN (Pedido, Seq, DataMovimento, CodigoCliente, CodigoVendedor, PERREP, "
                            "PERVEN, CodigoRepresentada, SaldoPedido, ValorEntregue, ComissaoAReceber, ComissaoPedido, "
                            "ComissaoVendedor, ComissaoDigitada, NF, PedRep) values (:P, :S, :D, :C, :V, 10, 5, :R, 0, "
                            ":E, 0, :CP, :CV, 0, :NF, '')"));
    q.bind(QStringLiteral("P"), pedido).bind(QStringLiteral("S"), seq).bind(QStringLiteral("D"), data);
    q.bind(QStringLiteral("C"), cli).bind(QStringLiteral("V"), ven).bind(QStringLiteral("R"), rep);
    q.bind(QStringLiteral("E"), entregue).bind(QStringLiteral("CP"), comPed).bind(QStringLiteral("CV"), comVen);
    q.bind(QStringLiteral("NF"), nf).exec();
  }
  // A rate belongs to a pair of manufacturer and salesperson. A pair may have several rows, told
  // apart by id.
  void imposto(int id, int rep, int ven, double per) {
    db::Query q(main(), QStringLiteral("insert into IMPREPVEN (ID, CODREP, CODVEN, PERCENTUAL) values (:I, :R, :V, :P)"));
    q.bind(QStringLiteral("I"), id).bind(QStringLiteral("R"), rep).bind(QStringLiteral("V"), ven);
    q.bind(QStringLiteral("P"), per).exec();
  }
  // The entry date is 1 March in every row, so what puts an entry inside or outside the period is
  // its due date. sit is "N" for an open entry and "S" for a settled one.
  void debcre(int id, QDate vencimento, double credito, double debito, const char* sit, int ven,
              const QString& descricao = QStringLiteral("LANÇAMENTO")) {
    db::Query q(main(), QStringLiteral("insert into DEBCRE (ID, DATLAN, DATVEN, VALORCREDITO, VALORDEBITO, SIT, CODVEN, "
                                       "DESCRICAO, PEDIDO) values (:I, :L, :D, :C, :B, :S, :V, :X, 0)"));
    q.bind(QStringLiteral("I"), id).bind(QStringLiteral("L"), QDate(2024, 3, 1));
    // An invalid date becomes NULL, for the entry without a due date that the debit and credit
    // report has to leave out.
    if (vencimento.isValid()) q.bind(QStringLiteral("D"), vencimento);
    else q.bindNull(QStringLiteral("D"), QMetaType::QDate);
    q.bind(QStringLiteral("C"), credito).bind(QStringLiteral("B"), debito);
    q.bind(QStringLiteral("S"), QString::fromLatin1(sit)).bind(QStringLiteral("V"), ven);
    q.bind(QStringLiteral("X"), descricao).exec();
  }
  // A run of a declaration's gathering as the window's worker runs it.
  Execucao::Resultado roda(const Declaracao& d, const Filtros& f) {
    // EXPECT is used because an ASSERT can only stand in a function returning void. After a failed
    // run the result is still returned and the caller's checks go on with it.
    Execucao::Resultado r = Execucao::roda(inst.dm(), d.coleta, f);
    EXPECT_EQ(r.estado, Execucao::Estado::Pronto) << r.erro.toStdString();
    return r;
  }
  // The printed report of a run, as PDF text.
  QString impresso(const Declaracao& d, const Filtros& f, const QString& nome, const QStringList& filtros = {}) {
    // Joins what the window would otherwise supply: the rows and summary come from the run, the
    // title and columns from the declaration, the period and options from the filters. The options
    // go into both the gathering and the header, so one Filtros settles the figures as well as the
    // layout.
    Execucao::Resultado r = roda(d, f);
    Cabecalho c;
    c.titulo = d.tituloRelatorio;
    c.periodo = f.periodoTexto();
    c.opcoes = f.opcoes;
    c.resumo = r.resumo;
    for (int i = 0; i < d.filtros.size(); ++i) {
      // Texts pair with the declaration's filters by position, and those not given read as "no
      // filter". A test that sets only f.codVen therefore narrows the rows while the header still
      // says that nothing was filtered.
      c.filtros << filtros.value(i, app::kSemFiltro);
      c.tipos << d.filtros[i].tipo;
    }
    return pdf(d, Tabela{d.colunas, r.linhas}, c, nome);
  }
  // The unique_ptr owns the window, so deletion on close is switched off; otherwise close() would
  // delete it and the pointer would do so again. The short wait lets the events of showing it be
  // handled before the test touches the widgets.
  template <typename W>
  std::unique_ptr<W> janela() {
    auto w = std::make_unique<W>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    QTest::qWait(10);
    return w;
  }
  // A run of the window over March 2024 by a button, the dialogs as the
  // test scripted them.
  void corre(JanelaRelatorio& w, QPushButton* botao) {
    // Unlike previasDe, this leaves dlg.onModal alone, so a test that scripts a dialog, such as
    // the mailing window, has to run through here. The spy exists before the click, and its wait
    // runs the event loop in which the dialogs and the end of the run are handled, for at most a
    // minute.
    w.DatPedIni->setDate(QDate(2024, 3, 1));
    w.DatPedFin->setDate(QDate(2024, 3, 31));
    QSignalSpy fim(&w, &JanelaRelatorio::terminou);
    botao->click();
    EXPECT_TRUE(fim.wait(60000));
  }
  void marca(JanelaRelatorio& w, const QString& nome, bool sim = true) {
    // nome must be a key of Opcoes whose widget is a check box, since the pointer is used without
    // a test.
    qobject_cast<QCheckBox*>(w.Opcoes.value(nome))->setChecked(sim);
  }
};

// "Caption   value" on one line of the PDF text.
bool linhaCom(const QString& texto, const QString& rotulo, const QString& valor) {
  // Both texts are escaped so that the dot in "1.750,00" matches only a dot. The closing group
  // makes the value end there: "60,00" is not found in "60,005".
  return QRegularExpression(QRegularExpression::escape(rotulo) + QStringLiteral("\\s+") +
                            QRegularExpression::escape(valor) + QStringLiteral("(\\s|$)"))
      .match(texto)
      .hasMatch();
}

// The statement ---------------------------------------------------------------

class Extrato : public Comissoes {
 protected:
  void SetUp() override {
    Comissoes::SetUp();
    representada(1, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("ALFA"));
    representada(2, QStringLiteral("BETA MODAS"), QStringLiteral("BETA"));
    vendedor(1, QStringLiteral("JOAO VENDEDOR"), QStringLiteral("joao@pelm.com.br"));
    vendedor(2, QStringLiteral("MARIA ISENTA"), QStringLiteral("maria@pelm.com.br"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    ordem({100, 10, 1, 1});
    ordem({101, 10, 1, 1});
    // Order 102 of BETA has no movement yet. The tests that need a second manufacturer add one,
    // and until then BETA has no line.
    ordem({102, 10, 2, 1});
    ordem({103, 10, 1, 2});
    // The last amount is the salesperson's: 480 + 120 make JOAO's 600,00, and MARIA has 100,00.
    // The amounts before it, 960, 240 and 200, are the office's share and show only in the
    // workbook's totals.
    movimento(100, 1, 10, 1, 1, 960, 480, QStringLiteral("T100"));
    movimento(101, 1, 10, 1, 1, 240, 120, QStringLiteral("T101"));
    movimento(103, 1, 10, 2, 1, 200, 100, QStringLiteral("T103"));
    movimento(100, 2, 10, 1, 1, 50, 25, QStringLiteral("T100B"), QDate(2024, 4, 1));  // after the period
    imposto(1, 1, 1, 7);  // an earlier row of the pair: the last one counts
    imposto(2, 1, 1, 10);
    // BETA's own rate, half of ALFA's, so that a sum taxed at the wrong manufacturer's rate gives
    // another figure.
    imposto(3, 2, 1, 5);
    // Of the five entries only these first two count for JOAO: 50,00 of credit less 20,00 of debit
    // adds 30,00 to what he is paid.
    debcre(1, QDate(2024, 3, 20), 50, 0, "N", 1);
    debcre(2, QDate(2024, 3, 5), 0, 20, "N", 1);
    debcre(3, QDate(2024, 3, 5), 1000, 0, "S", 1);  // settled
    debcre(4, QDate(2024, 4, 5), 0, 300, "N", 1);   // due after
    debcre(5, QDate(2024, 3, 5), 0, 70, "N", 2);    // another salesperson's
  }
};

// The statement's figures from the printed report, against hand-worked
// ones: 600,00 of commission at 10 %, credits 50,00 and debits 20,00.
TEST_F(Extrato, FiguresOfThePrintedStatement) {
  struct Caso {
    const char* nome;
    int ven;
    bool ag, debCre;
    std::function<void()> prepara;
    std::vector<const char*> figuras;  // Comissão, A pagar 1/12 (or ""), Crédito, Débito, Total a pagar, Impostos, Líquido
  };
  // The cases share one database and run in order, so what prepara changes stays for those after
  // it. T101** set for the exempt title still holds in the 1/12 case that follows, and the case
  // with two manufacturers puts T101 back. Moving a case changes its figures.
  const std::vector<Caso> casos = {
      {"simples", 1, false, false, [] {}, {"600,00", "", "50,00", "20,00", "630,00", "60,00", "570,00"}},
      {"agregar 1/12", 1, true, false, [] {}, {"600,00", "50,00", "50,00", "20,00", "680,00", "65,00", "615,00"}},
      {"débito e crédito nos impostos", 1, false, true, [] {}, {"600,00", "", "50,00", "20,00", "630,00", "63,00", "567,00"}},
      {"título isento", 1, false, false,
       [this] { exec(main(), QStringLiteral("update COMVEN set NF = 'T101**' where PEDIDO = 101")); },
       {"600,00", "", "50,00", "20,00", "630,00", "48,00", "582,00"}},
      {"título isento, 1/12", 1, true, false, [] {}, {"600,00", "50,00", "50,00", "20,00", "680,00", "52,00", "628,00"}},
      {"duas representadas, duas alíquotas", 1, false, true,
       [this] {
         // Ends the exemption. With it still in place ALFA's 600,00 would not be taxed in full.
         exec(main(), QStringLiteral("update COMVEN set NF = 'T101' where PEDIDO = 101"));
         movimento(102, 1, 10, 1, 2, 400, 200, QStringLiteral("T102"));
       },
       // 600 x 10 % + 200 x 5 % + (50 - 20) x 10 % (the first line's rate)
       {"800,00", "", "50,00", "20,00", "830,00", "73,00", "757,00"}},
      {"vendedor sem imposto", 2, false, true, [] {}, {"100,00", "", "0,00", "70,00", "30,00", "0,00", "30,00"}},
  };
  // The declaration comes from a static function, so the report is gathered and printed without
  // opening its window.
  const Declaracao d = TRepForDet078::declara();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    c.prepara();
    // Worked for the first case: 600 + 50 - 20 = 630 to pay, 10 % of 600 = 60 of tax, 570 net.
    // With DebCre the base is 630 and the tax 63. With 1/12 the base is 600 + 50 and the tax 65.
    // The exempt title takes 120 out of the base, leaving 48, or (480 + 40) x 10 % = 52 with 1/12,
    // although the printed twelfth stays 50.
    Filtros f = marco();
    f.codVen = c.ven;
    // AG and DebCre vary by case. The other four are on in every case, and the end of the loop
    // expects the headings of the order's value and the office's commission to be missing.
    f.opcoes = {{QStringLiteral("AG"), c.ag}, {QStringLiteral("DebCre"), c.debCre}, {QStringLiteral("ValPed"), true},
                {QStringLiteral("ComRep"), true}, {QStringLiteral("ComVen"), true}, {QStringLiteral("ValComRep"), true}};
    const QString texto = impresso(d, f, QStringLiteral("extrato.pdf"));
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Comissão:"), QString::fromUtf8(c.figuras[0]))) << texto.toStdString();
    EXPECT_EQ(texto.contains(QStringLiteral("A pagar 1/12:")), c.ag);
    // The figure is looked at only when the twelfth is asked for, so the empty text in the other
    // cases is never compared.
    if (c.ag) {
      EXPECT_TRUE(linhaCom(texto, QStringLiteral("A pagar 1/12:"), QString::fromUtf8(c.figuras[1])));
    }
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Crédito:"), QString::fromUtf8(c.figuras[2])));
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Débito:"), QString::fromUtf8(c.figuras[3])));
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Total a pagar:"), QString::fromUtf8(c.figuras[4])));
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Impostos:"), QString::fromUtf8(c.figuras[5]))) << texto.toStdString();
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Líquido:"), QString::fromUtf8(c.figuras[6])));
    EXPECT_TRUE(texto.contains(QStringLiteral("Sem Filtro Representada")));
    // the hidden columns stay out
    EXPECT_FALSE(texto.contains(QStringLiteral("Vl.Pedido")));
    EXPECT_FALSE(texto.contains(QStringLiteral("Com.Rep.")));
  }
}

// Everyone's statement: no debits or credits, every salesperson's lines;
// a movement whose order is gone is left out and said.
TEST_F(Extrato, EveryonesStatementAndTheLinesLeftOut) {
  // No order 999 exists. The movement is otherwise complete and inside the period, so only the
  // missing order can keep it out.
  movimento(999, 1, 10, 1, 1, 10, 5, QStringLiteral("T999"));
  // The context is kept in a variable because the gathering leaves its warnings in c.avisos, which
  // are read at the end.
  Contexto c = contexto();
  const comissoes::Extrato e = comissoes::extrato(c, marco(), {});
  // Orders 100, 101 and 103. Order 102 has no movement, and the second movement of 100 is dated 1
  // April.
  ASSERT_EQ(e.linhas.size(), 3);
  EXPECT_EQ(e.totais.comissao, m(700));
  EXPECT_EQ(e.totais.credito, Money());
  EXPECT_EQ(e.totais.debito, Money());
  // each line at its own pair's rate: JOAO's 600 at 10 %, MARIA's 100 at none
  EXPECT_EQ(e.totais.impostos, m(60));
  EXPECT_EQ(e.linhas.first().representada, QStringLiteral("1 - ALFA CALÇADOS"));
  // The first text is a heading, followed by one line for each movement left out.
  EXPECT_EQ(c.avisos, (QStringList{QStringLiteral("Movimentos deixados de fora, o total não os inclui:"),
                                   QStringLiteral("Pedido 999, NF T999: pedido inexistente")}));
}

// The statement's workbook with two manufacturers: each manufacturer's sums
// under their columns on the row after its lines, the next manufacturer two
// rows below, the figures at the foot.
TEST_F(Extrato, WorkbookWithTwoManufacturers) {
  movimento(102, 1, 10, 1, 2, 400, 200, QStringLiteral("T102"));
  // Has to exist before the run: the workbook the run opens is collected in abertos, from where
  // the test takes its path.
  testexcel::Abridor abridor;
  auto w = janela<TRepForDet078>();
  // The returned text is of no use here. The call is made because it sets March 2024, presses the
  // button and waits for the end of the run.
  previaDe(*w, w->Botoes.value(QStringLiteral("ParaExcel")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  // The script reads the cells with openpyxl and prints them as JSON. Dates have no JSON form, so
  // they are cut to the ten characters of year, month and day. A cell has to be in the list to be
  // checked: one not listed would read as null below.
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
v = lambda c: ws[c].value if not hasattr(ws[c].value, "isoformat") else ws[c].value.isoformat()[:10]
print(json.dumps({c: v(c) for c in ["A1", "A2", "A4", "B5", "A6", "B6", "C6", "F6", "A8", "M8", "K9", "M9", "A10",
                                    "A11", "K11", "M12", "J14", "L14", "M14", "J16", "J17", "J19", "M19", "J21"]}))
)"), {abridor.abertos.first()}).object();
  EXPECT_EQ(o[QStringLiteral("A1")].toString(), QStringLiteral("COMISSÃO EFETIVADAS"));
  EXPECT_EQ(o[QStringLiteral("A2")].toString(), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(o[QStringLiteral("A4")].toString(), QStringLiteral("VEND.: SEM FILTRO"));
  EXPECT_EQ(o[QStringLiteral("B5")].toString(), QStringLiteral("PEDIDO"));
  EXPECT_EQ(o[QStringLiteral("A6")].toString(), QStringLiteral("1 - ALFA CALÇADOS"));
  EXPECT_EQ(o[QStringLiteral("B6")].toDouble(), 100);
  EXPECT_EQ(o[QStringLiteral("C6")].toString(), QStringLiteral("2024-03-15"));
  EXPECT_EQ(o[QStringLiteral("F6")].toString(), QStringLiteral("BRUNA MODAS"));
  // ALFA on rows 6 to 8 (orders 100, 101, 103), its sums on row 9, BETA
  // from row 11 with its sums on row 12, the figures from row 14
  EXPECT_TRUE(o[QStringLiteral("A8")].isNull());
  EXPECT_DOUBLE_EQ(o[QStringLiteral("M8")].toDouble(), 100);
  // Three lines of 1.000,00 each, and beside them the commissions 480 + 120 + 100.
  EXPECT_DOUBLE_EQ(o[QStringLiteral("K9")].toDouble(), 3000);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("M9")].toDouble(), 700);
  EXPECT_TRUE(o[QStringLiteral("A10")].isNull());
  EXPECT_EQ(o[QStringLiteral("A11")].toString(), QStringLiteral("2 - BETA MODAS"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("K11")].toDouble(), 1000);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("M12")].toDouble(), 200);
  EXPECT_EQ(o[QStringLiteral("J14")].toString(), QStringLiteral("COMISSÕES:"));
  // The office's 960 + 240 + 200 + 400 = 1800 stands beside the salespeople's 480 + 120 + 100 +
  // 200 = 900.
  EXPECT_DOUBLE_EQ(o[QStringLiteral("L14")].toDouble(), 1800);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("M14")].toDouble(), 900);
  EXPECT_EQ(o[QStringLiteral("J16")].toString(), QStringLiteral("Crédito:"));
  EXPECT_EQ(o[QStringLiteral("J17")].toString(), QStringLiteral("Débito:"));
  EXPECT_EQ(o[QStringLiteral("J19")].toString(), QStringLiteral("TOTAL A PAGAR:"));
  // Equal to the commissions, because a statement without a chosen salesperson takes no credits or
  // debits.
  EXPECT_DOUBLE_EQ(o[QStringLiteral("M19")].toDouble(), 900);
  EXPECT_EQ(o[QStringLiteral("J21")].toString(), QStringLiteral("LIQUIDO:"));
}

// The window: "Débito e credito incide nos impostos" kept at position 67 of
// the settings row 1 by a run and ticked again by the next window; mailed
// to the chosen salesperson through window 002 and the local server, and
// with no salesperson under "SEM_FILTRO" and no recipient.
TEST_F(Extrato, WindowKeepsTheSettingAndMailsTheStatement) {
  // The server and the mail settings come first, since the run below sends its message with what
  // is stored in main().
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@pelm.com.br"),
                                            QStringLiteral("s3nh@")));
  testmail::configuraEmail(main(), s);
  {
    auto w = janela<TRepForDet078>();
    EXPECT_FALSE(qobject_cast<QCheckBox*>(w->Opcoes.value(QStringLiteral("DebCre")))->isChecked());
    marca(*w, QStringLiteral("DebCre"));
    w->PorEmail->setChecked(true);
    // A chosen salesperson has two parts: the code picks the rows and the recipient, the text goes
    // into the file's name. Both are set by hand here, so they have to agree.
    w->CodVenFil = 1;
    w->FVen->setText(QStringLiteral("JOAO VENDEDOR"));
    Enviado e;
    // Installs the dialog handler, which fills e while the run is going on. It must come before
    // corre, and e must live until the handler is replaced below.
    enviaPela002(s, e);
    corre(*w, w->Executa);
    EXPECT_EQ(e.para, QStringLiteral("joao@pelm.com.br"));
    EXPECT_TRUE(e.assunto.startsWith(QStringLiteral("Relatório de comissão 01/03/2024 A 31/03/2024 - ")))
        << e.assunto.toStdString();
    EXPECT_TRUE(e.corpo.startsWith(QStringLiteral("RELAÇÃO DE COMISSÃO")));
    const QString arquivo = w->ultimoArquivo();
    // The spaces of the name become underscores, and the fourteen digits leave room for a date and
    // time.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/ComVen_JOAO_VENDEDOR_\\d{14}\\.pdf$")).match(arquivo).hasMatch())
        << arquivo.toStdString();
    anexoRecebido(s, arquivo);
    const QString texto = reporttest::pdfText(arquivo);
    // DebCre is ticked, so the tax is 10 % of 600 + 50 - 20.
    EXPECT_TRUE(linhaCom(texto, QStringLiteral("Impostos:"), QStringLiteral("63,00"))) << texto.toStdString();

    // everyone's statement: "SEM_FILTRO", nobody to send it to
    w->CodVenFil = 0;
    w->FVen->setText(app::kSemFiltro);
    QString para = QStringLiteral("x");
    // This handler only reads the recipient and returns, so nothing is sent. para starts as "x",
    // which makes an empty text proof that window 002 did open and had no address.
    dlg.onModal = [&](QDialog* d) {
      if (auto* m = qobject_cast<TRepForDet002*>(d)) para = m->edtTo->text();
      return 0;
    };
    corre(*w, w->Executa);
    EXPECT_TRUE(para.isEmpty()) << para.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/ComVen_SEM_FILTRO_\\d{14}\\.pdf$")).match(w->ultimoArquivo()).hasMatch())
        << w->ultimoArquivo().toStdString();
  }
  // Read from the local database after the first window is gone, so the mark must have been stored
  // and not just kept by the widget.
  const auto par = data::parametro::load(inst.dm().local(), 1);
  ASSERT_TRUE(par.has_value());
  EXPECT_EQ(data::parametro::at(*par, 67), QLatin1Char('S'));
  auto outra = janela<TRepForDet078>();
  EXPECT_TRUE(qobject_cast<QCheckBox*>(outra->Opcoes.value(QStringLiteral("DebCre")))->isChecked());
}

// The debt report ---------------------------------------------------------------

class Debitos : public Comissoes {
 protected:
  void SetUp() override {
    Comissoes::SetUp();
    representada(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    representada(2, QStringLiteral("BETA"), QStringLiteral("B"));
    // COMIPI decides whether the tax is taken out of the commission's base: yes for ALFA, no for
    // BETA. Each has an order of the same value and tax, so the difference shows.
    exec(trans(), QStringLiteral("update REPRES set COMIPI = case CODIGO when 1 then 1 else 0 end"));
    vendedor(1, QStringLiteral("JOAO"), QStringLiteral("j@x.com"));
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
    cliente(11, QStringLiteral("ALFA CALÇADOS"), QStringLiteral("a@x.com"));
    exec(main(), QStringLiteral("insert into GRUCLI (CODIGO, DESCRICAO) values (5, 'REDE SUL')"));
    // BRUNA is in group 5 and region 1, the other customer in no group and in region 2. A filter
    // by group or by region therefore leaves one customer.
    exec(main(), QStringLiteral("update CLIENTE set CODGRU = case CODIGO when 10 then 5 else 0 end, "
                                "CODIGOREGIAO = case CODIGO when 10 then 1 else 2 end"));
    // 10 % of each order's value is IPI; rep 1 takes them out of the base
    ordem({200, 10, 1, 1, 1000, 100, 0, 5});
    // The eighth value is the order's percentage for the office, 5.5. The decimal is needed by the
    // workbook test, which checks how a fraction is shown.
    ordem({201, 11, 2, 1, 1000, 100, 0, 5.5});
    // The sixth argument is the situation: 0 open, 1 paid, 2 lost. ALFA has one title of each kind
    // on order 200, for 1.000, 500 and 250.
    titulo(1, 1, 200, QDate(2024, 3, 5), 1000, 0);
    titulo(1, 2, 200, QDate(2024, 3, 6), 500, 1, QDate(2024, 3, 7));
    titulo(1, 3, 200, QDate(2024, 3, 7), 250, 2);
    titulo(1, 4, 777, QDate(2024, 3, 7), 9, 0);  // order gone
    titulo(2, 1, 201, QDate(2024, 3, 8), 1000, 0);
    titulo(2, 2, 201, QDate(2024, 4, 8), 1000, 0);  // due after
  }
  // CODCLI is stored as 0, so the customer, group and region of a title can be reached only
  // through its order. Title numbers are made from order and sequence, such as 200/2.
  void titulo(int rep, int seq, int pedido, QDate venc, double valor, int situacao, QDate pagamento = {}) {
    db::Query q(trans(), QStringLiteral("insert into DEBCLI (REPRESENTADA, SEQ, DATAVENCIMENTO, VALOR, NRPEDIDO, "
                                        "SITUACAO, SALDOPEDIDO, TITULO, CODCLI, CODVEN, NF, DATAPAGAMENTO, TIPO, "
                                        "DOCUMENTO) values (:R, :S, :V, :X, :P, :SI, 0, :T, 0, 1, :NF, :DP, 0, :DOC)"));
    q.bind(QStringLiteral("R"), rep).bind(QStringLiteral("S"), seq).bind(QStringLiteral("V"), venc);
    q.bind(QStringLiteral("X"), valor).bind(QStringLiteral("P"), pedido).bind(QStringLiteral("SI"), situacao);
    q.bind(QStringLiteral("T"), QStringLiteral("%1/%2").arg(pedido).arg(seq));
    q.bind(QStringLiteral("NF"), QStringLiteral("NF%1").arg(pedido));
    // Without a payment date the column is NULL and the document empty; with one the title is
    // given DOC1.
    if (pagamento.isValid()) q.bind(QStringLiteral("DP"), pagamento);
    else q.bindNull(QStringLiteral("DP"), QMetaType::QDate);
    q.bind(QStringLiteral("DOC"), pagamento.isValid() ? QStringLiteral("DOC1") : QString()).exec();
  }
  // Puts position, title and commission in one text, for example "2 200/2 22,50", so that a failed
  // comparison shows the whole list at once.
  QStringList lista(const Filtros& f, comissoes::TipoTitulo t) {
    Contexto c = contexto();
    QStringList out;
    for (const auto& x : comissoes::titulosClientes(c, f, t))
      out << QStringLiteral("%1 %2 %3").arg(x.seq).arg(x.titulo, dinheiro(x.comissao));
    return out;
  }
};

// The types, filters and each title's commission as a table: 1.000,00 at
// 5 % less its 10 % of IPI gives 45,00; without COMIPI 5,5 % of the whole.
TEST_F(Debitos, TypesFiltersAndCommission) {
  using comissoes::TipoTitulo;
  struct Caso {
    const char* nome;
    TipoTitulo tipo;
    std::function<void(Filtros&)> ajusta;
    std::vector<const char*> esperado;
  };
  // Positions tell when a filter acts. Type and manufacturer narrow the titles before they are
  // numbered: 201/1 is 1 under BETA alone and 3 among the open ones, after 200/1 and the title
  // whose order is gone. Group and region act afterwards, so 201/1 keeps its 5 there.
  const std::vector<Caso> casos = {
      {"todos", TipoTitulo::Todos, [](Filtros&) {},
       {"1 200/1 45,00", "2 200/2 22,50", "3 200/3 11,25", "5 201/1 55,00"}},
      {"abertos", TipoTitulo::Abertos, [](Filtros&) {}, {"1 200/1 45,00", "3 201/1 55,00"}},
      {"pagos", TipoTitulo::Pagos, [](Filtros&) {}, {"1 200/2 22,50"}},
      {"perdidos", TipoTitulo::Perdidos, [](Filtros&) {}, {"1 200/3 11,25"}},
      // the positions of the titles left out still count
      {"grupo", TipoTitulo::Todos, [](Filtros& f) { f.codGru = 5; }, {"1 200/1 45,00", "2 200/2 22,50", "3 200/3 11,25"}},
      {"região", TipoTitulo::Todos, [](Filtros& f) { f.codReg = 2; }, {"5 201/1 55,00"}},
      {"representada", TipoTitulo::Todos, [](Filtros& f) { f.codRep = 2; }, {"1 201/1 55,00"}},
  };
  for (const Caso& c : casos) {
    Filtros f = marco();
    c.ajusta(f);
    QStringList esperado;
    for (const char* e : c.esperado) esperado << QString::fromUtf8(e);
    EXPECT_EQ(lista(f, c.tipo), esperado) << c.nome;
  }
}

// Printed by manufacturer and customer with each group's sums (the order's
// quantity once per title), "PERDAS E PREJUÍZOS" for the lost ones.
TEST_F(Debitos, GroupsAndSumsOfThePrintedReport) {
  const Declaracao d = TRepForDet081::declara();
  Filtros f = marco();
  // SitCom is the index of the chosen kind: 0 for all, 2 for the paid titles and 3 for the lost
  // ones.
  f.opcoes.insert(QStringLiteral("SitCom"), 0);
  const QString texto = impresso(d, f, QStringLiteral("debitos.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("DÉBITOS DOS CLIENTES")));
  EXPECT_TRUE(texto.contains(QStringLiteral("TODOS")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Sem Filtro REGIÃO")));
  // Both captions are searched in the whole text, and a missing one gives -1. Once ALFA is known
  // to be there, a BETA after it is there too.
  const qsizetype alfa = texto.indexOf(QStringLiteral("1 - ALFA")), beta = texto.indexOf(QStringLiteral("2 - BETA"));
  ASSERT_GE(alfa, 0);
  EXPECT_LT(alfa, beta);
  // ALFA: 1.750,00 of titles, 78,75 of commission, 30 pieces (three titles)
  EXPECT_TRUE(texto.contains(QStringLiteral("1.750,00"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("78,75")));
  EXPECT_TRUE(linhaCom(texto, QStringLiteral("30"), QStringLiteral("1.750,00")));
  // everything: 2.750,00 and 133,75
  EXPECT_TRUE(texto.contains(QStringLiteral("2.750,00")));
  EXPECT_TRUE(texto.contains(QStringLiteral("133,75")));
  // Inserting under the same key replaces the 0, so the second print differs only in the kind of
  // title.
  f.opcoes.insert(QStringLiteral("SitCom"), 3);
  const QString perdas = impresso(d, f, QStringLiteral("perdas.pdf"));
  EXPECT_TRUE(perdas.contains(QStringLiteral("PERDAS E PREJUÍZOS")));
  EXPECT_TRUE(perdas.contains(QStringLiteral("TODOS")));
}

// The workbook in reading order: a paid title's payment date, an open
// one's empty cell, the percentage with two decimals.
TEST_F(Debitos, WorkbookRows) {
  testexcel::Abridor abridor;
  auto w = janela<TRepForDet081>();
  // The widgets are looked up by object name, so renaming one in the window fails here with the
  // name in the message.
  for (const char* nome : {"FilRep", "FilCli", "FilVen", "FGru", "FReg", "SpeedButton12", "SpeedButton13", "SitCom",
                           "Executa", "SpeedButton2"})
    EXPECT_NE(w->findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  previaDe(*w, w->Botoes.value(QStringLiteral("SpeedButton2")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  // Headings are on row 8 and titles from row 10: 200/1, 200/2, 200/3 and 201/1 on row 13. The
  // title without an order has no row, which is why row 14 must be empty. The number format is
  // read too, because the value 5.5 alone does not tell how the cell shows it.
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
v = lambda c: ws[c].value if not hasattr(ws[c].value, "isoformat") else ws[c].value.isoformat()[:10]
print(json.dumps({c: v(c) for c in ["A2", "A3", "A8", "Q8", "A10", "F10", "K10", "M10", "M11", "O10", "P10", "K13",
                                    "A14"]} | {"fmt": ws["K13"].number_format}))
)"), {abridor.abertos.first()}).object();
  EXPECT_EQ(o[QStringLiteral("A2")].toString(), QStringLiteral("DÉBITO DOS CLIENTES"));
  EXPECT_EQ(o[QStringLiteral("A3")].toString(), QStringLiteral("TODOS"));
  EXPECT_EQ(o[QStringLiteral("A8")].toString(), QStringLiteral("CLIENTE"));
  EXPECT_EQ(o[QStringLiteral("Q8")].toString(), QStringLiteral("Documento "));
  EXPECT_EQ(o[QStringLiteral("A10")].toString(), QStringLiteral("BRUNA MODAS"));
  EXPECT_EQ(o[QStringLiteral("F10")].toString(), QStringLiteral("REDE SUL"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("K10")].toDouble(), 5);
  EXPECT_TRUE(o[QStringLiteral("M10")].isNull());  // open: no payment date
  EXPECT_EQ(o[QStringLiteral("M11")].toString(), QStringLiteral("2024-03-07"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("O10")].toDouble(), 1000);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("P10")].toDouble(), 45);
  EXPECT_DOUBLE_EQ(o[QStringLiteral("K13")].toDouble(), 5.5);
  EXPECT_TRUE(o[QStringLiteral("fmt")].toString().contains(QStringLiteral("0.00")));
  EXPECT_TRUE(o[QStringLiteral("A14")].isNull());  // no total row
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("PROCESSO EFETIVADO..A PLANILHA FOI ABERTA")));
}

// The forecast ---------------------------------------------------------------------

class PrevisaoComissao : public Comissoes {
 protected:
  void SetUp() override {
    Comissoes::SetUp();
    representada(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    representada(2, QStringLiteral("SEM PERCENTUAL"), QStringLiteral("S"));
    // ALFA has a percentage of its own. The other manufacturer has 0, which sends its orders to
    // the percentages of their products.
    exec(trans(), QStringLiteral("update REPRES set PERCENTUALCOMISSAO = case CODIGO when 1 then 10 else 0 end, "
                                 "COMIPI = 1"));
    vendedor(1, QStringLiteral("JOAO"), QStringLiteral("j@x.com"), 5);
    vendedor(2, QStringLiteral("SEM COMISSAO"), QStringLiteral("s@x.com"), 0);
    cliente(10, QStringLiteral("BRUNA MODAS"), QStringLiteral("b@x.com"));
  }
  // Gathers again at each call, so a change made to the tables between two calls is seen. An order
  // that is not listed gives -1, a value the cases write as their expected amount.
  Money previsto(int pedido) {
    Contexto c = contexto();
    for (const auto& p : comissoes::previsao(c, marco()))
      if (p.pedido == pedido) return p.comissao;
    return Money::fromInt(-1);  // not listed
  }
  // digitada is the commission typed for the invoice, 0 when there is none. The invoice's value of
  // 600 and its date are the same in each call.
  void nfped(int pedido, const QString& nf, double digitada) {
    db::Query q(trans(), QStringLiteral("insert into NFPED (REP, NF, PEDIDO, VALOR, DATAPEDIDO, COMISSAODIGITADA, "
                                        "DATAFATURAMENTO, CODCLI) values (1, :N, :P, 600, '2024-03-10', :C, "
                                        "'2024-03-20', 10)"));
    q.bind(QStringLiteral("N"), nf).bind(QStringLiteral("P"), pedido).bind(QStringLiteral("C"), digitada).exec();
  }
};

// The order of 1.000,00 with 100,00 of IPI, the manufacturer at 10 % and
// the salesperson at 5 %, in each of its states.
TEST_F(PrevisaoComissao, HandWorkedForecasts) {
  // The orders are alike but for one trait each. The first is the yardstick: 1.000 - 100 = 900, 10
  // % of it is 90,00 for the office, and 5 % of that is 4,50 for the salesperson.
  ordem({1, 10, 1, 1, 1000, 100});                           // 900 x 10 % x 5 %
  ordem({2, 10, 1, 1, 1000, 100, 0, 0, 6});                  // the order's own 6 %
  // The expected 1,80 equals the open balance of 400,00 less its 10 % of IPI: 360 x 10 % x 5 %.
  ordem({3, 10, 1, 1, 1000, 100, 0, 0, 0, 400, 1});          // billed in part
  ordem({4, 10, 1, 1, 1000, 100, 0, 0, 0, 0, 2});            // closed
  // The typed 90,00 at 5 % gives 4,50, the same as the yardstick, since 90,00 is also 10 % of 900.
  ordem({5, 10, 1, 1, 1000, 100});                           // typed commission 90,00
  ordem({6, 10, 1, 2, 1000, 100});                           // salesperson at 0 %
  ordem({7, 10, 2, 1, 1000, 100});                           // by the products
  ordem({8, 10, 1, 1, 1000, 100, 0, 0, 0, 0, 0, QDate(2024, 4, 1)});  // placed after
  nfped(3, QStringLiteral("N3"), 60);
  movimento(3, 1, 10, 1, 1, 60, 3, QStringLiteral("N3"));
  nfped(4, QStringLiteral("N4"), 0);
  nfped(5, QStringLiteral("N5"), 90);
  exec(trans(), QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, PERCOM) "
                               "values (2, 1, 1, 'P1', 3)"));
  exec(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                              "QTDTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PRECOTOTAL) values "
                              "(7, 2, 1, 1, '', 1, 1, 'P1', 10, 100, 10, 0, 1000)"));
  // The second item's product has no row in PRODUTO, so there is no percentage for it and the
  // order's forecast rests on the first item.
  exec(main(), QStringLiteral("insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, "
                              "QTDTOTAL, VALORDIGITADO, IPIPER, SUBTRI, PRECOTOTAL) values "
                              "(7, 2, 1, 2, '', 2, 2, 'SEMPERC', 1, 50, 0, 0, 50)"));
  struct Caso {
    int pedido;
    double esperado;  // -1: not listed
  };
  for (const Caso& c : {Caso{1, 4.5}, Caso{2, 5.4}, Caso{3, 1.8}, Caso{4, -1}, Caso{5, 4.5}, Caso{6, -1},
                        // (1.000 - 10 x 10) x 5 % x 3 / 100; the product without a percentage adds nothing
                        Caso{7, 1.35}, Caso{8, -1}})
    EXPECT_EQ(previsto(c.pedido), m(c.esperado)) << c.pedido;
  // a rule of 8 % for the pair replaces the salesperson's 5 %
  exec(main(), QStringLiteral("insert into VENREPCOM (CODREP, CODVEN, PERCOM, CONCOM) values (1, 1, 8, 0)"));
  // 900 x 10 % x 8 % = 7,20. Order 2 keeps 900 x 10 % x 6 % = 5,40, so the order's own percentage
  // comes before the rule, and the rule before the salesperson's.
  EXPECT_EQ(previsto(1), m(7.2));
  EXPECT_EQ(previsto(2), m(5.4));  // the order's own still wins
  Contexto c = contexto();
  const auto linhas = comissoes::previsao(c, marco());
  ASSERT_FALSE(linhas.isEmpty());
  // The listed value is already net of the 100,00 of IPI.
  EXPECT_EQ(linhas.first().valorPedido, m(900));
}

// An empty period: the workbook's title, filters, period, headings and a
// total row of zeros.
TEST_F(PrevisaoComissao, EmptyWorkbook) {
  testexcel::Abridor abridor;
  // SetUp inserts no order, so the period has nothing to list.
  auto w = janela<TRepForDet063>();
  previaDe(*w, w->Executa2);
  ASSERT_EQ(abridor.abertos.size(), 1);
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({c: ws[c].value for c in ["A1", "A2", "A3", "A5", "A6", "A7", "D7", "F7", "A9", "E10", "F10"]}
                 | {"fmt": ws["F10"].number_format, "max": ws.max_row}))
)"), {abridor.abertos.first()}).object();
  EXPECT_TRUE(o[QStringLiteral("A1")].isNull());
  EXPECT_EQ(o[QStringLiteral("A2")].toString(), QStringLiteral("PREVISÃO DE COMISSÃO"));
  EXPECT_EQ(o[QStringLiteral("A3")].toString(), QStringLiteral("SEM FILTRO"));
  EXPECT_EQ(o[QStringLiteral("A6")].toString(), QStringLiteral("01/03/2024 A 31/03/2024"));
  EXPECT_EQ(o[QStringLiteral("A7")].toString(), QStringLiteral("PEDIDO"));
  EXPECT_EQ(o[QStringLiteral("D7")].toString(), QStringLiteral("REPRESETNADA"));
  EXPECT_TRUE(o[QStringLiteral("A9")].isNull());
  EXPECT_EQ(o[QStringLiteral("E10")].toDouble(), 0);
  EXPECT_EQ(o[QStringLiteral("F10")].toDouble(), 0);
  EXPECT_FALSE(o[QStringLiteral("F10")].isNull());
  EXPECT_TRUE(o[QStringLiteral("fmt")].toString().contains(QStringLiteral("0.00")));
  // The total on row 10 is the last row; nothing is written below it.
  EXPECT_EQ(o[QStringLiteral("max")].toInt(), 10);
}

// The comparison ----------------------------------------------------------------------

class Comparativo : public Comissoes {
 protected:
  void SetUp() override {
    Comissoes::SetUp();
    representada(1, QStringLiteral("ALFA"), QStringLiteral("A"));
    representada(2, QStringLiteral("BETA"), QStringLiteral("B"));
    vendedor(1, QStringLiteral("JOAO"), QStringLiteral("j@x.com"));
    vendedor(2, QStringLiteral("MARIA"), QStringLiteral("m@x.com"));
    cliente(9, QStringLiteral("NOVE"), QStringLiteral("9@x.com"));
    cliente(10, QStringLiteral("DEZ"), QStringLiteral("10@x.com"));
    ordem({120, 10, 1, 1});
    ordem({95, 10, 2, 1});
    ordem({50, 9, 1, 2});
    movimento(120, 1, 10, 1, 1, 100, 40, QStringLiteral("T120"));
    // The order belongs to manufacturer 2 and the movement to 9, which does not exist. The line
    // stays, under "Empresa não encontrada".
    movimento(95, 1, 10, 1, 9, 50, 20, QStringLiteral("T95"));  // a manufacturer gone
    movimento(50, 1, 9, 2, 1, 30, 10, QStringLiteral("T50"));
    // Here the salesperson is the one missing, and the whole movement is left out: the lists show
    // order 50 once.
    movimento(50, 2, 9, 7, 1, 30, 10, QStringLiteral("T50B"));  // a salesperson gone
  }
  // Shows each line as order and manufacturer name, in the order the gathering returns them, so
  // the sorting is checked together with the contents.
  QStringList lista(const Filtros& f, comissoes::Agrupamento a) {
    Contexto c = contexto();
    QStringList out;
    for (const auto& x : comissoes::comparacao(c, f, a)) out << QStringLiteral("%1 %2").arg(x.pedido).arg(x.representada);
    return out;
  }
};

TEST_F(Comparativo, OrderGroupingAndFilters) {
  using comissoes::Agrupamento;
  // by customer as text: "10 - DEZ" before "9 - NOVE"; 95 before 120 within one
  EXPECT_EQ(lista(marco(), Agrupamento::Cliente),
            (QStringList{QStringLiteral("95 Empresa não encontrada"), QStringLiteral("120 ALFA"),
                         QStringLiteral("50 ALFA")}));
  // Salesperson 2 comes after salesperson 1, so MARIA's only line closes the list.
  EXPECT_EQ(lista(marco(), Agrupamento::Vendedor).last(), QStringLiteral("50 ALFA"));
  Filtros f = marco();
  f.codRep = 2;  // the order's manufacturer, not the movement's
  EXPECT_EQ(lista(f, Agrupamento::Cliente), QStringList{QStringLiteral("95 Empresa não encontrada")});
  f = marco();
  f.codCli = 10;
  f.codVen = 1;
  // Orders 95 and 120 remain, as both movements carry customer 10 and salesperson 1.
  EXPECT_EQ(lista(f, Agrupamento::Cliente).size(), 2);
}

// "Diferença:" is what the office keeps: 180,00 received, 70,00 paid.
TEST_F(Comparativo, DifferenceInThePrintedReport) {
  const Declaracao d = TRepForDet131::declara();
  Filtros f = marco();
  // Op 0 groups by customer, which gives the heading "10 - DEZ". The header then names the
  // salesperson filter and not the customer one.
  f.opcoes.insert(QStringLiteral("Op"), 0);
  const QString texto = impresso(d, f, QStringLiteral("comparativo.pdf"));
  EXPECT_TRUE(texto.contains(QStringLiteral("10 - DEZ")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Sem Filtro Vendedor")));
  EXPECT_FALSE(texto.contains(QStringLiteral("Sem Filtro Cliente")));
  // Office 100 + 50 + 30 = 180, salespeople 40 + 20 + 10 = 70, difference 110. The movement
  // without a salesperson would raise them to 210 and 80.
  EXPECT_TRUE(linhaCom(texto, QStringLiteral("Totais:"), QStringLiteral("180,00"))) << texto.toStdString();
  EXPECT_TRUE(linhaCom(texto, QStringLiteral("Diferença:"), QStringLiteral("110,00"))) << texto.toStdString();
  // A period without movements still has to print its headings and a difference of zero.
  f.inicio = f.fim = QDate(2020, 1, 1);
  const QString vazio = impresso(d, f, QStringLiteral("vazio.pdf"));
  EXPECT_TRUE(vazio.contains(QStringLiteral("Nome da representada")));
  EXPECT_TRUE(linhaCom(vazio, QStringLiteral("Diferença:"), QStringLiteral("0,00")));
}

// The workbook in manufacturer order, no totals; an order without a value
// reads 0 with "*" beside it, a percentage two decimals.
TEST_F(Comparativo, WorkbookInManufacturerOrder) {
  // Order 50 loses its value so that its row can show the zero with the mark beside it. Order 120
  // gets a fractional percentage for the number format.
  exec(main(), QStringLiteral("update CAPPED set VALORPEDIDO = null where PEDIDO = 50"));
  exec(main(), QStringLiteral("update CAPPED set PERCOMREP = 5.5 where PEDIDO = 120"));
  testexcel::Abridor abridor;
  auto w = janela<TRepForDet131>();
  corre(*w, w->Botoes.value(QStringLiteral("SpeedButton3")));
  ASSERT_EQ(abridor.abertos.size(), 1);
  const QJsonObject o = testexcel::pythonJson(QStringLiteral(R"(
import json, sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({c: ws[c].value for c in ["A1", "A2", "A5", "J7", "A9", "D9", "H9", "A10", "G10", "L10", "L9", "A11",
                                           "D11"]} | {"fmt": ws["H9"].number_format, "max": ws.max_row}))
)"), {abridor.abertos.first()}).object();
  EXPECT_TRUE(o[QStringLiteral("A1")].isNull());
  EXPECT_EQ(o[QStringLiteral("A2")].toString(), QStringLiteral("COMISSÃO COMPARATIVA"));
  EXPECT_EQ(o[QStringLiteral("A5")].toString(), QStringLiteral("CLIENTE: SEM FILTRO"));
  EXPECT_EQ(o[QStringLiteral("J7")].toString(), QStringLiteral("COMISSÃO DO REPRESENTANTE "));
  // Rows 9 to 11 are 120 and 50 of ALFA, then 95, whose manufacturer is missing and comes last.
  EXPECT_EQ(o[QStringLiteral("A9")].toDouble(), 120);
  EXPECT_EQ(o[QStringLiteral("D9")].toString(), QStringLiteral("ALFA"));
  EXPECT_DOUBLE_EQ(o[QStringLiteral("H9")].toDouble(), 5.5);
  EXPECT_TRUE(o[QStringLiteral("fmt")].toString().contains(QStringLiteral("0.00")));
  EXPECT_TRUE(o[QStringLiteral("L9")].isNull());
  EXPECT_EQ(o[QStringLiteral("A10")].toDouble(), 50);
  EXPECT_EQ(o[QStringLiteral("G10")].toDouble(), 0);
  // The mark tells a missing value from a real zero. Row 9, whose order has a value, must have
  // none.
  EXPECT_EQ(o[QStringLiteral("L10")].toString(), QStringLiteral("*"));
  EXPECT_EQ(o[QStringLiteral("D11")].toString(), QStringLiteral("Empresa não encontrada"));
  // Three lines from row 9 end at row 11, so a total row would raise this number.
  EXPECT_EQ(o[QStringLiteral("max")].toInt(), 11);
  EXPECT_TRUE(dlg.texts().last().startsWith(QStringLiteral("PROCESSO EFETIVADO..A PLANILHA FOI ABERTA")));
}

// Debits and credits ----------------------------------------------------------------

TEST_F(Comissoes, DebitCreditReportBySituation) {
  vendedor(1, QStringLiteral("JOAO"), QStringLiteral("j@x.com"));
  debcre(1, QDate(2024, 3, 20), 50, 0, "N", 1, QStringLiteral("ADIANTAMENTO"));
  debcre(2, QDate(2024, 3, 5), 0, 20, "S", 1, QStringLiteral("ESTORNO"));
  debcre(3, QDate(), 999, 0, "N", 1, QStringLiteral("SEM VENCIMENTO"));
  // Salesperson 2 is not in VENDEDOR in this test, yet the entry has to print when no salesperson
  // is chosen. The comparison, in contrast, drops a movement whose salesperson is missing.
  debcre(4, QDate(2024, 3, 6), 7, 0, "S", 2, QStringLiteral("OUTRO"));
  const Declaracao d = TRepForDet109::declara();
  Filtros f = marco();
  // Sit 2 asks for the settled entries, ids 2 and 4; 0, used further down, asks for all.
  f.opcoes.insert(QStringLiteral("Sit"), 2);
  const QString quitados = impresso(d, f, QStringLiteral("quitados.pdf"));
  EXPECT_TRUE(quitados.contains(QStringLiteral("QUITADOS")));
  EXPECT_TRUE(quitados.contains(QStringLiteral("ESTORNO")));
  EXPECT_TRUE(quitados.contains(QStringLiteral("OUTRO")));  // every salesperson's
  EXPECT_FALSE(quitados.contains(QStringLiteral("ADIANTAMENTO")));
  f.opcoes.insert(QStringLiteral("Sit"), 0);
  f.codVen = 1;
  const QString todos = impresso(d, f, QStringLiteral("todos.pdf"));
  EXPECT_FALSE(todos.contains(QStringLiteral("SEM VENCIMENTO")));
  EXPECT_FALSE(todos.contains(QStringLiteral("OUTRO")));
  // The credit is entry 1's and the debit entry 2's, so the two side by side are the sums. Entry 4
  // would have made the credit 57,00.
  EXPECT_TRUE(linhaCom(todos, QStringLiteral("50,00"), QStringLiteral("20,00"))) << todos.toStdString();
  // a history of 97 characters prints whole, its row grown to hold it
  const QString historico =
      QStringLiteral("ADIANTAMENTO DE COMISSAO REFERENTE AO PEDIDO 1234 DA LOJA CENTRAL A DESCONTAR NA PROXIMA QUINZENA");
  debcre(5, QDate(2024, 3, 21), 12.34, 0, "N", 1, historico);
  // simplified() turns each line break into a single space, so a wrapped history reads as running
  // text. It is looked for in two pieces, which lets other text of the row stand between them.
  const QString longo = impresso(d, f, QStringLiteral("longo.pdf")).simplified();
  EXPECT_TRUE(longo.contains(QStringLiteral("ADIANTAMENTO DE COMISSAO REFERENTE AO PEDIDO 1234"))) << longo.toStdString();
  EXPECT_TRUE(longo.contains(QStringLiteral("A DESCONTAR NA PROXIMA QUINZENA"))) << longo.toStdString();
  f.inicio = f.fim = QDate(2020, 1, 1);
  const QString vazio = impresso(d, f, QStringLiteral("vazio.pdf"));
  EXPECT_TRUE(vazio.contains(QStringLiteral("Histórico")));
  // With nothing to list, the two sums still print as zero.
  EXPECT_TRUE(linhaCom(vazio, QStringLiteral("0,00"), QStringLiteral("0,00")));
}

}  // namespace

// The menu's entries open what is registered.
TEST(MenuComissoes, WindowsRegistered) {
  // No installation or window is made first, so the entries must not depend on either.
  for (const int n : {63, 78, 81, 109, 131}) EXPECT_TRUE(app::WindowRegistry::instance().has(n)) << n;
}
// The printout's columns: the dates with their four-digit year, a paid
// title's document clear of the order number before it and of the
// salesperson after it (word boxes read back from the PDF).
TEST_F(Debitos, TheDateColumnsHoldTheYearAndTheDocumentStandsApart) {
  // A document of two words gives two word boxes, one to measure the gap on its left and one for
  // the gap on its right.
  exec(trans(), QStringLiteral("update DEBCLI set DOCUMENTO = 'BOLETO 1234' where SEQ = 2 and REPRESENTADA = 1"));
  Filtros f = marco();
  f.opcoes.insert(QStringLiteral("SitCom"), 2);
  // The returned text is not needed. The call is made for the file it leaves, which is read again
  // below with the positions of its words.
  impresso(TRepForDet081::declara(), f, QStringLiteral("pagos.pdf"));
  // With -bbox pdftotext writes each word with its edges in points, and the last argument sends
  // this to standard output.
  const QString caixas = reporttest::run(QStringLiteral("pdftotext"),
                                         {QStringLiteral("-bbox"), inst.file(QStringLiteral("pagos.pdf")), QStringLiteral("-")});
  // each word of the paid title's line by its text: its left and right edges
  QHash<QString, QPair<double, double>> palavra;
  // The raw string has its own delimiter because the pattern itself contains a bracket followed by
  // a quote, which would end a plain one. It captures the left edge, the right edge and the word.
  const QRegularExpression re(QStringLiteral(R"re(xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]+)<)re"));
  for (auto it = re.globalMatch(caixas); it.hasNext();) {
    const auto m = it.next();
    // A word found again replaces its earlier box, so the measured words should occur once.
    // Printing only the paid title helps with that.
    palavra.insert(m.captured(3), {m.captured(1).toDouble(), m.captured(2).toDouble()});
  }
  for (const char* p : {"06/03/2024", "07/03/2024", "BOLETO", "1234", "200/2", "JOAO"})
    EXPECT_TRUE(palavra.contains(QString::fromLatin1(p))) << p << "\n" << caixas.toStdString();
  // the order number is the word before the document on its line
  double pedido = 0;
  // The key must be exactly 200; the title's number, 200/2, is a word of its own.
  for (auto it = palavra.constBegin(); it != palavra.constEnd(); ++it)
    if (it.key() == QStringLiteral("200")) pedido = it.value().second;
  // At least 2 points, about 0.7 mm, must lie between the end of one column's text and the start
  // of the next.
  EXPECT_GT(palavra.value(QStringLiteral("BOLETO")).first - pedido, 2.0);
  EXPECT_GT(palavra.value(QStringLiteral("JOAO")).first - palavra.value(QStringLiteral("1234")).second, 2.0);
}

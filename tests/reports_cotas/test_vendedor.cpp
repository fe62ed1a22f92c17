// A salesperson's quotas: window 156 recomputing his year and printing it
// per manufacturer, or mailing it to him as PDF; window 155's launch.
#include <QCheckBox>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>

#include "Fixture.h"
#include "mail/Arquivos.h"
#include "mail/RepIteDet002.h"
#include "report/ReportTestUtil.h"
#include "registry/maintenance/GradeEditavel.h"
#include "reports/cotas/JanelaLancamento.h"
#include "reports/cotas/RepIteDet156.h"

using namespace Qt::StringLiterals;
using V = std::vector<double>;

namespace {

// Salesperson 2's quotas of 2024: manufacturer 5 in March (value 200, no
// pieces) and April (0 value, 10 pcs), manufacturer 6 in March (100, 4
// pcs). His orders: 5/03/2024 of manufacturer 5, sent, 1100 with IPI 100,
// 9 pcs; 31/03/2024 of manufacturer 5, not sent, 50; 2/04/2024 of
// manufacturer 5, 3 pcs 30; 10/03/2024 of manufacturer 6 by salesperson 3.
class Vendedor : public testcotas::Base {
 protected:
  // All twelve months of 2024 are not seeded, only the three rows below, and order 103 shares
  // manufacturer and month with quota 3 but has another salesperson, so a match that ignores the
  // salesperson shows up as a nonzero figure.
  void SetUp() override {
    Base::SetUp();
    representada(5, u"FABRICA A"_s, u"A"_s);
    representada(6, u"FABRICA B"_s, u"B"_s);
    data::Records(trans()).insert("VENDEDOR", {{"CODIGO", 2}, {"NOME", "JOSE DA SILVA"}, {"EMAIL", "jose@x.com"}, {"ATIVADO", 1}});
    linha(1, 5, 2, QDate(2024, 3, 1), 0, 200);
    linha(2, 5, 2, QDate(2024, 4, 1), 10, 0);
    linha(3, 6, 2, QDate(2024, 3, 1), 4, 100);
    pedido({100, 5, 2, QDate(2024, 3, 5), 2, 9, 1100, 100, 0});
    pedido({101, 5, 2, QDate(2024, 3, 31), 0, 1, 50});
    pedido({102, 5, 2, QDate(2024, 4, 2), 1, 3, 30});
    pedido({103, 6, 3, QDate(2024, 3, 10), 2, 1, 999});
  }
  // Pass the first day of a month: the end date is one month later less a day, so 01/03/2024 gives
  // 31/03/2024, and order 101, dated on that last day, still falls inside. The realised columns
  // are left out here and filled by the run.
  void linha(int id, int rep, int ven, const QDate& de, double qtd, double valor) {
    rm().insert("COTREAVEN", {{"ID", id}, {"REPRES", rep}, {"VEN", ven}, {"DATAINICIAL", de},
                              {"DATAFINAL", de.addMonths(1).addDays(-1)}, {"COTAQTD", qtd}, {"COTAVALOR", valor}});
  }
  // ASSERT_NE needs a void function and leaves only this helper, so a wrong name fails the test
  // but the caller carries on. A widget that is neither a line edit nor a check box is left
  // untouched, without a failure.
  void opcao(reports::JanelaRelatorio& w, const QString& nome, const QVariant& v) {
    QWidget* c = w.Opcoes.value(nome);
    ASSERT_NE(c, nullptr) << nome.toStdString();
    if (auto* e = qobject_cast<QLineEdit*>(c)) e->setText(v.toString());
    else if (auto* b = qobject_cast<QCheckBox*>(c)) b->setChecked(v.toBool());
  }
  // The spy is connected before the click, and wait() answers only to a signal that arrives while
  // it is waiting. False therefore means that no run ended within 60 seconds of the click.
  bool roda(TRepForDet156& w) {
    QSignalSpy fim(&w, &reports::JanelaRelatorio::terminou);
    w.Botoes.value(u"Executa2"_s)->click();
    return fim.wait(60000);
  }
};

TEST_F(Vendedor, PrintsEachManufacturersMonthsHidingFiguresWithoutAQuota) {
  TRepForDet156 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  opcao(w, u"Ano"_s, u"2024"_s);
  // Clicked directly rather than through roda: a refusal is expected here, so the message is
  // looked for as soon as the click returns.
  w.Botoes.value(u"Executa2"_s)->click();
  EXPECT_TRUE(dlg.texts().contains(u"VENDEDOR DEVE SER SELECIONADO"_s));

  w.CodVenFil = 2;
  // With this option on, order 100 is expected to count as 1100 - 100 = 1000.
  opcao(w, u"Ipi"_s, true);
  opcao(w, u"M4"_s, false);
  QString previa;
  capturaPrevia(previa);
  // The run also writes to COTREAVEN, read back below as pieces, value and the percentage of each.
  // Pieces count only against a quantity quota, so row 1 leaves out its 9 + 1, while value is kept
  // without one: row 2 stores 30 and only its percentage is 0. Row 1 gives 1050 / 200 = 525%, row
  // 2 gives 3 / 10 = 30%.
  ASSERT_TRUE(roda(w));
  // March of 5: 1000 + 50 on 200; no pieces without a quantity quota
  EXPECT_EQ(realizado(1, "COTREAVEN"), (V{0, 1050, 0, 525}));
  // April still recomputed though it does not print
  EXPECT_EQ(realizado(2, "COTREAVEN"), (V{3, 30, 30, 0}));
  EXPECT_EQ(realizado(3, "COTREAVEN"), (V{0, 0, 0, 0}));  // the other salesperson's order
  // One row for March of each manufacturer; April is gone because M4 was unticked.
  ASSERT_EQ(w.tabela().linhas.size(), 2);
  // The cell must be empty, not a number 0, so that the print can tell no quota from nothing sold.
  EXPECT_TRUE(std::holds_alternative<std::monostate>(w.tabela().linhas[0][7]));  // no quantity quota
  EXPECT_TRUE(previa.contains(u"FABRICA A"_s)) << previa.toStdString();
  EXPECT_TRUE(previa.contains(u"FABRICA B"_s));
  EXPECT_TRUE(previa.contains(u"1.050,00"_s));
  EXPECT_TRUE(previa.contains(u"525,00"_s));
  EXPECT_FALSE(previa.contains(u"01/04/2024"_s));
}

TEST_F(Vendedor, MailsThePdfNamedAfterTheSalespersonAndDropsTheAttachmentList) {
  // Only the first six spaces become underscores; the seventh, between G and H, stays.
  EXPECT_EQ(TRepForDet156::prefixo(u"A B C D E F G H"_s), u"CotasVen_A_B_C_D_E_F_G H_"_s);
  TRepForDet156 w;
  w.setAttribute(Qt::WA_DeleteOnClose, false);
  clientes::abre(&w);
  w.CodVenFil = 2;
  w.FVen->setText(u"JOSE DA SILVA"_s);  // as the lookup leaves it
  w.CodRep = 5;
  opcao(w, u"Ano"_s, u"2024"_s);
  opcao(w, u"PorEmail"_s, true);
  QVariantMap campos;
  QString lista;
  // The fields and the attachment list are copied while the mail window is open, because the list
  // file no longer exists once the run has ended.
  dlg.onModal = [&](QDialog* d) {
    if (auto* m = qobject_cast<TRepForDet002*>(d)) {
      for (const char* p : {"edtTo", "edtSubject", "Memo1"}) campos.insert(QString::fromLatin1(p), m->property(p));
      QFile f(mail::arquivoListaAnexos(data::Session::current().CodUsu));
      if (f.open(QIODevice::ReadOnly)) lista = QString::fromUtf8(f.readAll()).trimmed();
    }
    return 0;
  };
  ASSERT_TRUE(roda(w));
  EXPECT_EQ(campos.value(u"edtTo"_s).toString(), u"jose@x.com"_s);
  EXPECT_EQ(campos.value(u"edtSubject"_s).toString(), u"Cota de Vendas "_s);
  EXPECT_EQ(campos.value(u"Memo1"_s).toString(), u"RELAÇÃO DE COMISSÃO"_s);
  const QString arquivo = w.ultimoArquivo();
  EXPECT_TRUE(QRegularExpression(u"/CotasVen_JOSE_DA_SILVA_\\d{14}\\.pdf$"_s).match(arquivo).hasMatch()) << arquivo.toStdString();
  // The whole trimmed list equals one path, so the PDF is the only attachment; cleanPath keeps
  // differences in separators from mattering.
  EXPECT_EQ(QDir::cleanPath(lista), QDir::cleanPath(arquivo));
  EXPECT_FALSE(QFile::exists(mail::arquivoListaAnexos(data::Session::current().CodUsu)));
  const QString texto = reporttest::pdfText(arquivo);
  EXPECT_TRUE(texto.contains(u"JOSE DA SILVA"_s)) << texto.toStdString();
  EXPECT_TRUE(texto.contains(u"FABRICA A"_s));
  EXPECT_FALSE(texto.contains(u"FABRICA B"_s));  // one manufacturer chosen
  EXPECT_TRUE(texto.contains(u"Data Inicial"_s));
}

// 155 launched twice for a salesperson without a collection: the second
// asks, and after Yes the salesperson has his twelve months once.
TEST_F(Vendedor, Window155AsksBeforeASecondLaunchOfTheYear) {
  // Ids 11 to 22, one quota per month of 2026, give the launch twelve months to copy.
  for (int m = 1; m <= 12; ++m) cota(10 + m, 5, QString(), QDate(2026, m, 1), m, 100 * m);
  TRepForDet155 w;
  clientes::abre(&w);
  w.CodigoRep->setText(u"5"_s);
  w.CodigoVendedor->setText(u"2"_s);
  w.Ano->setText(u"2026"_s);
  w.PercVen->setText(u"50"_s);
  // There is no upper date, but the lower one already keeps out the 2024 rows that SetUp gave this
  // salesperson.
  const auto doAno = [this] {
    return rm().count("COTREAVEN", data::Where::eq("VEN", 2).add("DATAINICIAL", data::Where::Op::Ge, QDate(2026, 1, 1)));
  };
  w.Lanca->click();
  ASSERT_EQ(doAno(), 12);
  // No leaves the twelve rows in place. After Yes, twelve rather than 24 shows that the old rows
  // went before the new ones were stored.
  for (const ui::Answer a : {ui::Answer::No, ui::Answer::Yes}) {
    dlg.clear();
    // Queued before the click, since the question is asked and answered inside it.
    dlg.queue(int(a));
    w.Lanca->click();
    EXPECT_EQ(dlg.texts(), QStringList{u"MOVIMENTO JA EXISTE - Elimina?"_s});
    EXPECT_EQ(doAno(), 12);
  }
}

TEST_F(Vendedor, Window155CopiesTheShareAndRefusesAMissingSalesperson) {
  // The launch takes 25% of this quota: 40 pieces become 10 and 1000 becomes 250.
  cota(1, 5, QString(), QDate(2025, 1, 1), 40, 1000);
  TRepForDet155 w;
  clientes::abre(&w);
  w.CodigoRep->setText(u"5"_s);
  w.Ano->setText(u"2025"_s);
  w.PercVen->setText(u"25"_s);
  w.LancaClick();
  EXPECT_TRUE(dlg.texts().contains(u"CODIGO VENDEDOR INVÁLIDO"_s));
  w.CodigoVendedor->setText(u"2"_s);
  w.CodigoVendedor->setFocus();
  w.LancaClick();  // the focus leaving the salesperson does not widen the grid
  ASSERT_EQ(w.grade()->rowCount(), 1);
  // Starting at 2025 matters: SetUp already stored two 2024 quotas for this manufacturer and
  // salesperson, which would make the size 3.
  const auto r = rm().list("COTREAVEN", data::Where::eq("REPRES", 5).andEq("VEN", 2).add("DATAINICIAL", data::Where::Op::Ge, QDate(2025, 1, 1)));
  ASSERT_EQ(r.size(), 1);
  EXPECT_DOUBLE_EQ(r[0].toDouble("COTAQTD"), 10);
  EXPECT_DOUBLE_EQ(r[0].toDouble("COTAVALOR"), 250);
}

}  // namespace

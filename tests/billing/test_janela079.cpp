// Window 079: an invoice's titles found and settled from the panel, the
// order's percentages changed from the panel, and the box of the payment
// date stored in the manufacturer's settings only on the user's click.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include "Fixture.h"
#include "billing/RepIteDet079.h"
#include "app/MapaPlanilha.h"
#include "billing/PlanilhaTitulos.h"
#include "catalogue/Fixture.h"
#include "excel/Python.h"
#include "platform/ui/Fields.h"
#include "platform/ui/RadioGroup.h"
#include "registry/parties/ParEmp.h"

using catalogo_teste::mensagens;
using catalogo_teste::preenche;
using faturamento::Pedido;

namespace {

class Janela079 : public faturamento::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    notaComDoisTitulos();
    data::Records t(dm().trans());
    // the manufacturer's Excel copy of sent orders, at the same position
    QString par = registry::paremp::kNovo;
    registry::paremp::define(par, 38, QLatin1Char('1'));
    t.insert("PAREMP", {{"CODIGO", faturamento::kRep}, {"PARAMETRO", par}});
    w = std::make_unique<TRepForDet079>();
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    catalogo_teste::abre(w.get());
  }
  void TearDown() override { w.reset(); }
  QChar posicao38() {
    return registry::paremp::em(registry::paremp::carrega(dm().trans(), faturamento::kRep), 38);
  }
  std::unique_ptr<TRepForDet079> w;
};

}  // namespace

TEST_F(Janela079, FindSettleAndRefresh) {
  preenche(w->Rep, QStringLiteral("10"));
  EXPECT_EQ(w->LR->text(), QStringLiteral("CALCADOS SUL"));
  w->NF->setText(QStringLiteral("7001"));
  w->PesquisaClick();
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 2);
  EXPECT_EQ(w->NomCli->text(), QStringLiteral("LOJA AZUL"));
  // titles by due date: the first opens on its due date and value
  ASSERT_TRUE(w->AbreBaixaTitulo());
  EXPECT_TRUE(w->Tela3->isVisible());
  EXPECT_EQ(w->DatPag->date(), QDate(2026, 5, 10));
  EXPECT_EQ(w->ValEnt->value(), core::Money::fromInt(500));
  EXPECT_EQ(w->NomVen->text(), QStringLiteral("CARLOS"));
  EXPECT_EQ(w->PerRepMud->text(), QStringLiteral("10,00"));
  // opening ticked nothing and stored nothing
  EXPECT_FALSE(w->DatDia->isChecked());
  EXPECT_EQ(posicao38(), QLatin1Char('1'));

  // a percentage changed in the panel is the order's at once
  preenche(w->PerRepMud, QStringLiteral("5,5"));
  EXPECT_EQ(w->PerRepMud->text(), QStringLiteral("5,50"));
  EXPECT_DOUBLE_EQ(real(dm().main(), "select PERCOMREP from CAPPED where PEDIDO = 61"), 5.5);
  w->Documento->setText(QStringLiteral("DOC 9"));
  w->EfetivaClick();
  EXPECT_FALSE(w->Tela3->isVisible());
  // 500,00 at 5,5 % is 27,50; the salesperson's 2 % of it
  EXPECT_DOUBLE_EQ(real(dm().main(), "select COMISSAOVENDEDOR from COMVEN where PEDIDO = 61"), 0.55);
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 1);
  // only the open title is left listed; the paid one is refused
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  w->Sit->setItemIndex(0);
  w->PesquisaClick();
  w->DBGrid1->first();
  dlg.clear();
  EXPECT_FALSE(w->AbreBaixaTitulo());
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("TÍTULO JÁ BAIXADO")});
  // the paid ones alone; an invoice without titles
  w->Sit->setItemIndex(2);
  w->PesquisaClick();
  EXPECT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  w->NF->setText(QStringLiteral("7002"));
  dlg.clear();
  w->PesquisaClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("NOTA NÃO ENCONTRADA")});
}

TEST_F(Janela079, TheDayBoxIsStoredOnlyWhenClicked) {
  preenche(w->Rep, QStringLiteral("10"));
  w->NF->setText(QStringLiteral("7001"));
  w->PesquisaClick();
  ASSERT_TRUE(w->AbreBaixaTitulo());
  w->DatDia->click();
  EXPECT_EQ(posicao38(), QLatin1Char('S'));
  // ticked: the panel proposes today's date
  w->CanT3Click();
  ASSERT_TRUE(w->AbreBaixaTitulo());
  EXPECT_TRUE(w->DatDia->isChecked());
  EXPECT_EQ(w->DatPag->date(), QDate::currentDate());
  w->DatDia->click();
  EXPECT_EQ(posicao38(), QLatin1Char('0'));
}

TEST_F(Janela079, EveryManufacturersInvoicesByPartOfTheNumber) {
  preenche(w->Rep, QStringLiteral("0"));
  w->NF->setText(QStringLiteral("00"));
  w->PesquisaClick();
  ASSERT_TRUE(w->TelNfPed->isVisible());
  ASSERT_EQ(w->DBGrid4->rows()->rowCount(), 1);
  w->DBGrid4CellClick();
  EXPECT_EQ(w->NF->text(), QStringLiteral("7001"));
  EXPECT_EQ(w->Rep->text(), QStringLiteral("10"));
  EXPECT_FALSE(w->TelNfPed->isVisible());
}

TEST_F(Janela079, SheetRunFromThePanel) {
  w->BaiExcClick();
  ASSERT_TRUE(w->TelaExcel->isVisible());
  EXPECT_EQ(w->DBGrid3->model()->rowCount(), 6);
  auto& c = app::planilha::conexao(dm(), billing::planilhatitulos::mapa());
  for (int k = 1; k <= 6; ++k) app::planilha::gravaColuna(c, billing::planilhatitulos::mapa(), k, k);
  const QString arq = inst.file(QStringLiteral("titulos.xlsx"));
  testexcel::python(QStringLiteral(R"(import sys, openpyxl
wb = openpyxl.Workbook()
ws = wb.active
ws.append(['REP', 'NF', 'PARC', 'VALOR', 'DATA', 'PERC'])
ws.append([10, '7001', 1, 500, '12/05/2026', ''])
wb.save(sys.argv[1])
)"),
                    {arq});
  ASSERT_TRUE(w->CarregaPlanilha(arq));
  // no start row: said, nothing done
  dlg.clear();
  w->ProcessaPlanilha(false);
  EXPECT_EQ(mensagens(dlg), QStringList{app::planilha::mensagemLinhaInicial()});
  w->Inicio->setText(QStringLiteral("2"));
  dlg.clear();
  w->ProcessaPlanilha(false);
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("Processao Efetivado")});
  EXPECT_EQ(inteiro(dm().trans(), "select SITUACAO from DEBCLI where SEQ = 1"), 1);
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select DOCUMENTO from DEBCLI where SEQ = 1")).toString(),
            QStringLiteral("Por Exc"));
  EXPECT_EQ(w->PorExc, 0);
  EXPECT_TRUE(w->ultimaPlanilhaErros().isEmpty());
  // the same row reversed
  w->ProcessaPlanilha(true);
  EXPECT_EQ(inteiro(dm().trans(), "select SITUACAO from DEBCLI where SEQ = 1"), 0);
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN"), 0);
}

// Leaving the invoice with manufacturer 0 lists the invoices of exactly that
// number of every manufacturer; choosing one takes its manufacturer and
// lists that manufacturer's commission movements of the invoice.
TEST_F(Janela079, InvoicesPostedUnderTheNumberOfEveryManufacturer) {
  data::Records t(dm().trans());
  for (const auto& [rep, nf] : {std::pair{faturamento::kRepTitulos, "7001"}, std::pair{faturamento::kRep, "70011"}})
    t.insert("NFPED", {{"REP", rep}, {"NF", QString::fromLatin1(nf)}, {"PEDIDO", 61}, {"VALOR", 10.0},
                       {"DATAPEDIDO", QDate(2026, 3, 10)}, {"COMISSAODIGITADA", 0.0},
                       {"DATAFATURAMENTO", QDate(2026, 4, 11)}, {"CODCLI", 1}});
  data::Records m(dm().main());
  for (const auto& [seq, rep] : {std::pair{1, faturamento::kRepTitulos}, std::pair{2, faturamento::kRep}})
    m.insert("COMVEN", {{"PEDIDO", 61}, {"SEQ", seq}, {"DATAMOVIMENTO", QDate(2026, 4, 11)}, {"CODIGOCLIENTE", 1},
                        {"CODIGOVENDEDOR", 3}, {"PERREP", 5.0}, {"PERVEN", 2.0}, {"CODIGOREPRESENTADA", rep},
                        {"SALDOPEDIDO", 0.0}, {"VALORENTREGUE", 10.0}, {"COMISSAOARECEBER", 0.5},
                        {"COMISSAOPEDIDO", 0.5}, {"COMISSAOVENDEDOR", 0.01}, {"COMISSAODIGITADA", 0.0},
                        {"NF", QStringLiteral("7001")}, {"PEDREP", QStringLiteral("..")}, {"ID", seq}});
  preenche(w->Rep, QStringLiteral("0"));
  preenche(w->NF, QStringLiteral("7001"));
  ASSERT_TRUE(w->TelNf->isVisible());
  EXPECT_FALSE(w->DBGrid2->isVisible());
  ASSERT_EQ(w->DBGNfPed->rows()->rowCount(), 2);
  EXPECT_EQ(w->DBGNfPed->rows()->index(1, 1).data().toInt(), faturamento::kRepTitulos);
  w->DBGNfPed->setCurrentRow(1);
  w->SelClick();
  EXPECT_FALSE(w->TelNf->isVisible());
  EXPECT_EQ(w->Rep->text(), QStringLiteral("20"));
  EXPECT_EQ(w->LR->text(), QStringLiteral("BOLSAS NORTE"));
  ASSERT_EQ(w->DBGrid2->rows()->rowCount(), 1);
  EXPECT_EQ(w->DBGrid2->currentValue(QStringLiteral("CODIGOREPRESENTADA")).toInt(), faturamento::kRepTitulos);

  // an invoice no manufacturer posted: the panel opens empty
  preenche(w->Rep, QStringLiteral("0"));
  preenche(w->NF, QStringLiteral("9999"));
  EXPECT_EQ(w->DBGNfPed->rows()->rowCount(), 0);
}

// "Ver pedidos" previews the order of the title under the cursor; without a
// title listed it says so.
TEST_F(Janela079, TheOrderOfTheCurrentTitleInThePreview) {
  dlg.clear();
  w->VerPedClick();
  EXPECT_EQ(mensagens(dlg), QStringList{QStringLiteral("PEDIDO NÃO SELECIONADO!!")});
  preenche(w->Rep, QStringLiteral("10"));
  w->NF->setText(QStringLiteral("7001"));
  w->PesquisaClick();
  QString aberta;
  dlg.onModal = [&](QDialog* d) {
    aberta = d->objectName();
    return 0;
  };
  dlg.clear();
  w->VerPedClick();
  EXPECT_FALSE(aberta.isEmpty()) << mensagens(dlg).join(QLatin1Char('|')).toStdString();
}

// 20,00 received of a title of 500,00, as the user settles it: the title
// clicked, the amount typed, "Efetiva" clicked. Asked first; Cancel leaves
// the panel and the title as they were; No closes the title at 20,00; Yes
// closes the other at 20,00 and lists the 480,00 open as a title of its
// own. The commission grid then shows the invoice's movements, its titles'
// included, and no other manufacturer's.
TEST_F(Janela079, APartPaymentAsksAndKeepsTheRestOpenWhenTold) {
  // another manufacturer's movement, which the grid must not list
  data::Records(dm().main()).insert("COMVEN", {{"PEDIDO", 99}, {"SEQ", 1}, {"DATAMOVIMENTO", QDate(2026, 5, 1)},
                                               {"CODIGOCLIENTE", 1}, {"CODIGOVENDEDOR", 3}, {"PERREP", 1.0},
                                               {"PERVEN", 1.0}, {"CODIGOREPRESENTADA", 77}, {"SALDOPEDIDO", 0.0},
                                               {"VALORENTREGUE", 1.0}, {"COMISSAOARECEBER", 0.0},
                                               {"COMISSAOPEDIDO", 1.0}, {"COMISSAOVENDEDOR", 0.0},
                                               {"COMISSAODIGITADA", 0.0}, {"NF", "7001/1"}, {"PEDREP", "0"},
                                               {"ID", 500}});
  preenche(w->Rep, QStringLiteral("10"));
  preenche(w->NF, QStringLiteral("7001"));
  QTest::mouseClick(w->Pesquisa, Qt::LeftButton);
  catalogo_teste::processa();
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 2);
  auto abreTitulo = [&](int linha) {
    const QRect r = w->DBGrid1->visualRect(w->DBGrid1->model()->index(linha, 0));
    QTest::mouseClick(w->DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
    catalogo_teste::processa();
    ASSERT_TRUE(w->Tela3->isVisible());
  };
  auto paga = [&](const char* valor) {
    preenche(w->ValEnt, QString::fromLatin1(valor));
    QTest::mouseClick(w->Efetiva, Qt::LeftButton);
    catalogo_teste::processa();
  };
  auto titulos = [&] {
    QStringList out;
    for (const data::Row& t : data::Records(dm().trans()).list("DEBCLI", data::Where::eq("NF", "7001"),
                                                             {QStringLiteral("SEQ")}))
      out << QStringLiteral("%1 %2 %3").arg(t.toText("TITULO")).arg(t.toMoney("VALOR").toFixedText(2)).arg(t.toInt("SITUACAO"));
    return out;
  };

  abreTitulo(0);
  dlg.clear();
  dlg.queue(int(ui::Answer::Cancel));
  paga("20");
  ASSERT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(dlg.records()[0].kind, ui::Dialogs::Kind::Question);
  EXPECT_TRUE(dlg.texts()[0].startsWith(QStringLiteral("O valor pago (20,00) é menor que o do título (500,00): ")))
      << dlg.texts()[0].toStdString();
  EXPECT_TRUE(w->Tela3->isVisible());
  EXPECT_EQ(titulos(), (QStringList{QStringLiteral("7001/1 500,00 0"), QStringLiteral("7001/2 500,00 0")}));
  EXPECT_EQ(inteiro(dm().main(), "select count(*) from COMVEN where PEDIDO = 61"), 0);

  dlg.queue(int(ui::Answer::No));
  paga("20");
  EXPECT_FALSE(w->Tela3->isVisible());
  EXPECT_EQ(titulos(), (QStringList{QStringLiteral("7001/1 20,00 1"), QStringLiteral("7001/2 500,00 0")}));
  // the settlement's movement listed with the invoice's, the other manufacturer's not
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 1);
  EXPECT_EQ(w->DBGrid2->currentValue(QStringLiteral("NF")).toString(), QStringLiteral("7001/1"));
  EXPECT_EQ(w->DBGrid2->currentValue(QStringLiteral("CODIGOREPRESENTADA")).toInt(), faturamento::kRep);

  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 1);  // the open ones
  abreTitulo(0);
  dlg.clear();
  dlg.queue(int(ui::Answer::Yes));
  paga("20");
  EXPECT_EQ(dlg.records().size(), 1);
  EXPECT_EQ(titulos(), (QStringList{QStringLiteral("7001/1 20,00 1"), QStringLiteral("7001/2 20,00 1"),
                                    QStringLiteral("7001/2 480,00 0")}));
  ASSERT_EQ(w->DBGrid1->rows()->rowCount(), 1);
  EXPECT_EQ(w->DBGrid1->currentValue(QStringLiteral("TITULO")).toString(), QStringLiteral("7001/2"));
  EXPECT_DOUBLE_EQ(w->DBGrid1->currentValue(QStringLiteral("VALOR")).toDouble(), 480);
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 2);
  // the rest is settled like any title, at its whole value without a
  // question; the invoice then has nothing open, which is said by the list
  // and not by a message
  abreTitulo(0);
  EXPECT_EQ(w->ValEnt->value(), core::Money::fromInt(480));
  dlg.clear();
  QTest::mouseClick(w->Efetiva, Qt::LeftButton);
  catalogo_teste::processa();
  EXPECT_EQ(dlg.texts(), QStringList());
  EXPECT_EQ(titulos().last(), QStringLiteral("7001/2 480,00 1"));
  EXPECT_FALSE(w->Tela3->isVisible());
  EXPECT_EQ(w->DBGrid1->rows()->rowCount(), 0);
  EXPECT_EQ(w->NF->text(), QStringLiteral("7001"));
  EXPECT_EQ(w->NomCli->text(), QStringLiteral("LOJA AZUL"));
  EXPECT_EQ(w->DBGrid2->rows()->rowCount(), 3);
}

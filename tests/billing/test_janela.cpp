// Window 045 on the fixture: an order found and billed in part, a posting
// with titles corrected in the titles panel, a duplicate invoice refused
// at the field, and the titles' PDF mailed to a local mail server.
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QCheckBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "Fixture.h"
#include "billing/Cobranca.h"
#include "data/Records.h"
#include "billing/RepIteDet045.h"
#include "mail/Configuracao.h"
#include "mail/RepIteDet002.h"
#include "mail/ServidorSmtp.h"
#include "mail/Arquivos.h"
#include "platform/shell/Shell.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Widgets.h"

using core::Money;
using faturamento::Pedido;

namespace {

void processa() {
  for (int i = 0; i < 4; ++i) QCoreApplication::processEvents();
}

class Janela045 : public faturamento::Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    w = std::make_unique<TRepForDet045>();
    w->show();
    processa();
  }
  void TearDown() override { w.reset(); }
  // The panel opened on an order, dated and numbered as typed.
  void abre(int pedido, const QString& nf) {
    w->NumPed->setText(QString::number(pedido));
    ASSERT_TRUE(w->BuscaPed(w->NumPed->text()));
    w->AbreBaixa();
    ASSERT_TRUE(w->TelaBai->isVisible());
    w->ValComEnter();
    w->NotFis->setText(nf);
    w->DatFat->setDate(QDate(2026, 4, 10));
    w->DataPagCom->setDate(QDate(2026, 4, 30));
  }
  int conta(db::Connection& c, const char* sql) { return valor(c, QString::fromUtf8(sql)).toInt(); }
  std::unique_ptr<TRepForDet045> w;
};

}  // namespace

TEST_F(Janela045, PartialPostingFromTheOrderNumber) {
  Pedido p;
  p.numero = 41;
  p.ipi = 100;
  p.st = 50;
  pedido(p);
  abre(41, QStringLiteral("7001"));
  // the panel proposes what is left and the commission at the manufacturer's 10 %
  EXPECT_EQ(w->ValEnt->text(), QStringLiteral("1.000,00"));
  EXPECT_EQ(w->ComPed->text(), QStringLiteral("10"));
  EXPECT_EQ(w->ComVen->text(), QStringLiteral("2"));
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("100,00"));
  EXPECT_EQ(w->QuantidadeFaturada->text(), QStringLiteral("100,00"));
  EXPECT_EQ(w->NomVen->text(), QStringLiteral("3 - CARLOS"));
  EXPECT_EQ(w->LTra->text(), QStringLiteral("RAPIDAO"));

  // 400,00 now, typed the Brazilian way; the balance question kept it open
  w->ValEnt->setText(QStringLiteral("400,00"));
  w->ValComEnter();
  EXPECT_EQ(w->ValCom->text(), QStringLiteral("40,00"));
  w->NotFis->setText(QStringLiteral("7001"));
  w->QuantidadeFaturada->setText(QStringLiteral("40"));
  w->BuscaComParClick();
  EXPECT_FALSE(w->TelaBai->isVisible());
  EXPECT_EQ(conta(dm().main(), "select LANCADO from CAPPED where PEDIDO = 41"), 1);
  EXPECT_DOUBLE_EQ(real(dm().main(), "select VALORENTREGUE from CAPPED where PEDIDO = 41"), 400);
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select QTDFAT from NFPED where NF = '7001'"), 40);
  EXPECT_EQ(w->NumPed->text(), QStringLiteral("41"));
  ASSERT_EQ(w->lista().size(), 1);
  EXPECT_DOUBLE_EQ(w->lista()[0].toDouble("SALDOPEDIDO"), 600);

  // the next invoice proposes the rest; the same number again is refused at the field
  abre(41, QStringLiteral("7001"));
  EXPECT_EQ(w->ValEnt->text(), QStringLiteral("600,00"));
  EXPECT_EQ(w->QuantidadeFaturada->text(), QStringLiteral("60,00"));
  dlg.clear();
  w->NotFis->setText(QStringLiteral("7001"));
  EXPECT_FALSE(w->NotFisExit());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Esta Nota já foi lançada para o pedido: 41")));
  // an empty number becomes the order's next
  w->NotFis->clear();
  EXPECT_TRUE(w->NotFisExit());
  EXPECT_EQ(w->NotFis->text(), QStringLiteral("41-1"));
  w->CancelaBaixa();
  EXPECT_FALSE(w->TelaBai->isVisible());
}

// An invoice left by an order deleted before the deletions took its rows
// along: nothing can reverse it, so its number is free for a posting,
// which takes its place.
TEST_F(Janela045, AnInvoiceWhoseOrderIsGoneHoldsNoNumber) {
  Pedido p;
  p.numero = 43;
  pedido(p);
  data::Records(dm().trans())
      .insert("NFPED", {{"REP", faturamento::kRep}, {"NF", "4512"}, {"PEDIDO", 900}, {"VALOR", 10.0},
                        {"DATAPEDIDO", QDate(2026, 1, 5)}, {"COMISSAODIGITADA", 0.0},
                        {"DATAFATURAMENTO", QDate(2026, 1, 6)}, {"CODCLI", 1}});
  abre(43, QStringLiteral("4512"));
  dlg.clear();
  EXPECT_TRUE(w->NotFisExit());
  EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  w->BuscaComParClick();
  EXPECT_FALSE(w->TelaBai->isVisible()) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(conta(dm().trans(), "select count(*) from NFPED where NF = '4512'"), 1);
  EXPECT_EQ(conta(dm().trans(), "select PEDIDO from NFPED where NF = '4512'"), 43);
  // now it is this order's
  EXPECT_EQ(billing::baixa::pedidoDaNota(dm(), faturamento::kRep, QStringLiteral("4512")), 43);
}

TEST_F(Janela045, ClosedOrdersAndUnknownNumbers) {
  Pedido p;
  p.numero = 42;
  p.lancado = 2;
  p.ordCom = QStringLiteral("OC-9");
  pedido(p);
  dlg.clear();
  EXPECT_FALSE(w->BuscaPed(QStringLiteral("999")));
  EXPECT_TRUE(dlg.texts().contains(billing::baixa::kPedidoInexistente));
  EXPECT_TRUE(w->lista().isEmpty());
  // by purchase order; closed: said, and the panel does not open
  w->TipFil->setItemIndex(1);
  dlg.clear();
  ASSERT_TRUE(w->BuscaPed(QStringLiteral("OC-9")));
  EXPECT_TRUE(dlg.texts().contains(billing::baixa::kPedidoFechado));
  w->AbreBaixa();
  EXPECT_FALSE(w->TelaBai->isVisible());
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("Pedido fechado - nao pode mais ser faturado - ")));
}

TEST_F(Janela045, TitlesPanelAfterAPostingWithTitles) {
  Pedido p;
  p.numero = 43;
  p.rep = faturamento::kRepTitulos;
  p.valor = 100;
  pedido(p);
  abre(43, QStringLiteral("4512"));
  w->BuscaComParClick();
  ASSERT_TRUE(w->TelDebCli->isVisible());
  auto* m = w->DBGridDebCli->model();
  ASSERT_EQ(m->rowCount(), 3);
  EXPECT_EQ(m->index(2, 1).data().toString(), QStringLiteral("4512/3"));
  EXPECT_EQ(m->index(2, 3).data().toString(), QStringLiteral("33,34"));
  // a value corrected in the grid is stored
  m->setData(m->index(0, 3), QStringLiteral("40,00"));
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where TITULO = '4512/1'"), 40);
  // one more title: the order's every title listed; a deletion lists the invoice's
  w->IncluiTitulo();
  EXPECT_EQ(w->DBGridDebCli->model()->rowCount(), 4);
  EXPECT_EQ(valor(dm().trans(), QStringLiteral("select NF from DEBCLI where SEQ = 4")).toString(),
            QStringLiteral("4512"));
  w->DBGridDebCli->setCurrentIndex(w->DBGridDebCli->model()->index(3, 1));
  w->DeletaTitulo();
  EXPECT_EQ(w->DBGridDebCli->model()->rowCount(), 3);
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("REGISTRO EXCLUÍDO")));
  w->SpeedButton35Click();
  EXPECT_FALSE(w->TelDebCli->isVisible());
  EXPECT_EQ(conta(dm().main(), "select LANCADO from CAPPED where PEDIDO = 43"), 2);
}

// A value refused in a title's cell while its editor was open, and the
// user clicking another title's cell while the refusal shows: the click
// reaches that cell, what is typed there is stored, the window stays.
TEST_F(Janela045, ATitleCellRefusedThenAnotherClickedAndTyped) {
  Pedido p;
  p.numero = 900;
  p.rep = faturamento::kRepTitulos;
  p.valor = 90;
  pedido(p);
  abre(900, QStringLiteral("900"));
  w->BuscaComParClick();
  ASSERT_TRUE(w->TelDebCli->isVisible());
  QApplication::setActiveWindow(w.get());
  processa();
  auto* g = w->DBGridDebCli;
  auto* m = g->model();
  ASSERT_EQ(m->rowCount(), 3);
  const int valor = 3;  // VALOR
  const auto celula = [&](int r) { return g->viewport()->mapTo(w.get(), g->visualRect(m->index(r, valor)).center()); };
  dlg.showMessages = true;
  testsupport::EnquantoMensagem clica(
      [&](QDialog&) { QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, celula(0)); });
  const auto digita = [](const QString& texto) {
    for (QChar c : texto) QTest::keyClicks(QApplication::focusWidget(), QString(c));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  };
  g->setFocus();
  g->setCurrentIndex(m->index(1, valor));
  digita(QStringLiteral("abc"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return clica.vezes() == 1; }, 3000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 3000));
  processa();
  EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Valor inválido")});
  EXPECT_EQ(g->currentIndex().row(), 0);
  digita(QStringLiteral("20"));
  processa();
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->TelDebCli->isVisible());
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where TITULO = '900/1'"), 20);
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select VALOR from DEBCLI where TITULO = '900/2'"), 30);
  EXPECT_EQ(m->index(0, valor).data().toString(), QStringLiteral("20,00"));
  EXPECT_EQ(dlg.texts().size(), 1);
}

TEST_F(Janela045, TitlesPdfMailedToTheCustomer) {
  testmail::ServidorSmtp s(testmail::Config(QStringLiteral("starttls"), QStringLiteral("vendas@avila.com.br"),
                                            QStringLiteral("s3nh@")));
  db::execute(dm().main(), QStringLiteral("delete from CONFEMAIL"));
  mail::ConfEmail c;
  c.usuario = QStringLiteral("SEM USUARIO");
  c.porta = s.porta();
  c.email = QStringLiteral("vendas@avila.com.br");
  c.smtp = QStringLiteral("127.0.0.1");
  c.servidor = mail::Hotmail;
  c.conexaoSegura = 1;
  c.senha = QStringLiteral("s3nh@");
  mail::gravaConfiguracao(dm().main(), c, std::nullopt);
  shell::Settings::setValue(QStringLiteral("Email/Certificados"), s.certificado());
  shell::Settings::setValue(QStringLiteral("Email/TempoLimite"), 3);

  Pedido p;
  p.numero = 44;
  p.rep = faturamento::kRepTitulos;
  p.valor = 100;
  pedido(p);
  db::execute(dm().main(), QStringLiteral("update CLIENTE set NOME = 'LOJA AZUL DO CENTRO' where CODIGO = 1"));
  abre(44, QStringLiteral("4512"));
  w->BuscaComParClick();
  ASSERT_TRUE(w->TelDebCli->isVisible());
  w->TitulosCobranca->click();
  w->ObsPed->setPlainText(QStringLiteral("Pagar no banco"));
  w->PorEmail->setChecked(true);
  QString pdf;
  dlg.onModal = [&](QDialog* d) {
    if (auto* e = qobject_cast<TRepForDet002*>(d)) {
      e->show();
      processa();
      EXPECT_EQ(e->para(), QStringLiteral("azul@loja.com.br"));
      EXPECT_EQ(e->assunto(), billing::cobranca::kAssunto);
      EXPECT_EQ(e->lvFiles->count(), 1);
      if (e->lvFiles->count() > 0) pdf = QDir(mail::pastaEmail()).filePath(e->lvFiles->item(0)->text());
      e->Envia->click();
      e->close();
    }
    return 0;
  };
  w->ImprimeEmail->click();
  const auto recebidas = s.recebidas();
  ASSERT_EQ(recebidas.size(), 1);
  const QJsonArray anexos = recebidas[0][QStringLiteral("anexos")].toArray();
  ASSERT_EQ(anexos.size(), 1);
  const QString nome = anexos[0][QStringLiteral("nome")].toString();
  EXPECT_TRUE(nome.startsWith(QStringLiteral("TitCob_LOJA_AZUL_DO_CENTRO_"))) << nome.toStdString();
  EXPECT_TRUE(nome.endsWith(QStringLiteral(".pdf")));
  EXPECT_EQ(recebidas[0][QStringLiteral("corpo")].toString().trimmed().left(20), billing::cobranca::kCorpo);

  // the PDF read back: every title, the total and the observation
  QProcess t;
  t.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(t.waitForFinished());
  const QString texto = QString::fromUtf8(t.readAllStandardOutput());
  for (const char* esperado : {"4512/1", "4512/3", "33,34", "Total geral:", "100,00", "Pagar no banco", "BOLSAS NORTE",
                               "LOJA AZUL DO CENTRO"})
    EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

TEST_F(Janela045, EscLeavesThePanelsNotTheWindow) {
  Pedido p;
  p.numero = 45;
  p.rep = faturamento::kRepTitulos;
  pedido(p);
  auto tecla = [](QWidget* w, int k) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
  };
  abre(45, QStringLiteral("9"));
  tecla(w->ValEnt, Qt::Key_Escape);
  EXPECT_FALSE(w->TelaBai->isVisible());
  EXPECT_TRUE(w->isVisible());
  abre(45, QStringLiteral("9"));
  w->BuscaComParClick();
  ASSERT_TRUE(w->TelDebCli->isVisible());
  tecla(w->DBGridDebCli, Qt::Key_Escape);
  EXPECT_FALSE(w->TelDebCli->isVisible());
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->NumPed->text(), QStringLiteral("45"));
}

TEST_F(Janela045, RestrictedUsersAndTheFullFieldPath) {
  // settings position 82 'S': every field of the panel in turn; a level-2
  // user never sees the salesperson's commission fields
  w.reset();
  inst.session().Par = QString(81, QLatin1Char('N')) + QLatin1Char('S');
  inst.session().NegaAcesso = 2;
  w = std::make_unique<TRepForDet045>();
  w->show();
  w->activateWindow();
  processa();
  EXPECT_EQ(w->CpoBai, 1);
  EXPECT_TRUE(w->ComVen->isHidden());
  EXPECT_TRUE(w->ValCom->isHidden());
  // the hidden values still reach the posting
  Pedido p;
  p.numero = 46;
  pedido(p);
  abre(46, QStringLiteral("46A"));
  w->BuscaComParClick();
  EXPECT_DOUBLE_EQ(real(dm().trans(), "select COMISSAODIGITADA from NFPED where NF = '46A'"), 100);
}

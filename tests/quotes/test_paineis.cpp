// The quote window's panels over a loaded quote: the customer's history of
// orders, the manufacturer's adjustments, the best sellers among the
// quotes, the status of a customer who is not active, and the swipes that
// scroll the grids, on the order tests' installation.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "documents/DocumentTables.h"
#include "docwindow/Acoes.h"
#include "orders/RepIteDet037.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Fields.h"
#include "platform/ui/MessageWindow.h"
#include "platform/ui/RadioGroup.h"
#include "quotes/RepIteDet004.h"

using namespace pedidos;

namespace {

class Paineis : public Base {
 protected:
  const documents::DocumentKind& orc() { return documents::quoteKind(); }
  const documents::DocumentKind& ped() { return documents::orderKind(); }

  // A document header of manufacturer 10.
  void capa(const documents::DocumentKind& k, int n, int cliente, const QDate& data, int transportadora = 4,
            const QString& condicao = QStringLiteral("30/60")) {
    documents::Row h;
    h.insert(QStringLiteral("PEDIDO"), n);
    h.insert(QStringLiteral("CODIGOCLIENTE"), cliente);
    h.insert(QStringLiteral("CODIGOFORNECEDOR"), 10);
    h.insert(QStringLiteral("CODIGOVENDEDOR"), 3);
    h.insert(QStringLiteral("CODIGOTRANSPORTADORA"), transportadora);
    h.insert(QStringLiteral("DATAPEDIDO"), data);
    h.insert(QStringLiteral("CONDICAOPAGAMENTO"), condicao);
    h.insert(QStringLiteral("FORMAPAGAMENTO"), QStringLiteral("CHEQUE"));
    h.insert(QStringLiteral("FRETE"), QStringLiteral("FOB"));
    h.insert(QStringLiteral("VALORPEDIDO"), 1234.5);
    h.insert(QStringLiteral("OBSERVACAO"), QStringLiteral("OBS %1").arg(n));
    h.insert(QStringLiteral("BORDERO"), 1);
    documents::insertHeader(main(), k, h);
  }
  void item(const documents::DocumentKind& k, int n, int numero, const QString& produto, int qtd) {
    documents::Row i;
    i.insert(QStringLiteral("PEDIDO"), n);
    i.insert(QStringLiteral("ITEM"), numero);
    i.insert(QStringLiteral("SEQ"), 1);
    i.insert(QStringLiteral("FORNECEDOR"), 10);
    i.insert(QStringLiteral("CLASSE"), 1);
    i.insert(QStringLiteral("SEQUSUARIO"), numero);
    i.insert(QStringLiteral("PRODUTO"), produto);
    i.insert(QStringLiteral("COR"), QStringLiteral("."));
    i.insert(QStringLiteral("DESCRICAO"), produto);
    i.insert(QStringLiteral("VALORDIGITADO"), 10);
    i.insert(QStringLiteral("QTDTOTAL"), qtd);
    i.insert(QStringLiteral("T1"), qtd);
    documents::insertItem(main(), k, i);
  }
  // The window loaded on quote n as the user does it: the number and Enter.
  std::unique_ptr<TRepForDet004> abre(int n, int cliente = 1) {
    auto j = std::make_unique<TRepForDet004>();
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->CodCli = cliente;
    j->PedTra = n;
    j->show();
    QApplication::setActiveWindow(j.get());
    processa();
    tecla(j->Pedido, Qt::Key_Return);
    return j;
  }
  static QString celula(QStandardItemModel* m, int r, int c) { return m->item(r, c)->text(); }
  QVariant coluna(int n, const char* c) {
    return valor(main(), QStringLiteral("select %1 from ORCCAP where PEDIDO = %2").arg(QLatin1String(c)).arg(n));
  }
  QString parEmp10() {
    return valor(trans(), QStringLiteral("select PARAMETRO from PAREMP where CODIGO = 10")).toString();
  }
  // One finger drawn over the grid from one row's height to another.
  void arrasta(QTableView* g, QPoint de, QPoint para) {
    static QPointingDevice* dedo = QTest::createTouchDevice();
    QTest::touchEvent(g->viewport(), dedo).press(0, de);
    QTest::touchEvent(g->viewport(), dedo).move(0, (de + para) / 2);
    QTest::touchEvent(g->viewport(), dedo).move(0, para);
    QTest::touchEvent(g->viewport(), dedo).release(0, para);
    processa();
  }
};

TEST_F(Paineis, TheHistoryListsTheCustomersOrdersOfThePeriodAndCopiesFromOne) {
  const QDate hoje = QDate::currentDate();
  capa(orc(), 7, 1, hoje);
  capa(ped(), 7, 1, hoje.addDays(-3), 4, QStringLiteral("28 DD"));  // an order with the quote's number
  capa(ped(), 500, 1, hoje.addMonths(-12), 4, QStringLiteral("30/60/90"));  // the first day of the year back
  capa(ped(), 501, 1, hoje.addMonths(-12).addDays(-1));                    // a day too old
  capa(ped(), 502, 3, hoje);                                                // another customer
  capa(ped(), 503, 1, hoje, 77);                                            // an unknown carrier
  capa(orc(), 8, 1, hoje);                                                  // another quote: not an order
  auto j = abre(7);
  ASSERT_EQ(j->Cond, 1);
  j->Tela1->setCurrentIndex(2);
  processa();
  j->HisCli->click();
  processa();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelHis->isVisible());
  EXPECT_EQ(o.TelHis->findChild<QLabel*>(QStringLiteral("LTelHis"))->text(),
            QStringLiteral("HISTÓRICO DO CLIENTE PELOS PEDIDOS"));
  EXPECT_EQ(j->SitPed, 999);
  EXPECT_FALSE(j->Pag1->isVisible());
  ASSERT_EQ(o.historico->rowCount(), 3);
  EXPECT_EQ(celula(o.historico, 0, 0), QStringLiteral("7"));
  EXPECT_EQ(celula(o.historico, 1, 0), QStringLiteral("500"));
  EXPECT_EQ(celula(o.historico, 2, 0), QStringLiteral("503"));
  EXPECT_EQ(celula(o.historico, 1, 4), QStringLiteral("RAPIDAO"));
  EXPECT_EQ(celula(o.historico, 2, 4), QString());  // no carrier: no carrier, freight nor value
  EXPECT_EQ(celula(o.historico, 2, 5), QString());
  EXPECT_EQ(celula(o.historico, 2, 3), QString());

  // "Faz" with an empty field searches one year; with 2, two
  o.APes->clear();
  o.SpeedButton89->click();
  EXPECT_EQ(o.historico->rowCount(), 3);
  o.APes->setText(QStringLiteral("2"));
  o.SpeedButton89->click();
  EXPECT_EQ(o.historico->rowCount(), 4);

  // the transfers from order 500 into the quote
  int r500 = -1;
  for (int r = 0; r < o.historico->rowCount(); ++r)
    if (celula(o.historico, r, 0) == QLatin1String("500")) r500 = r;
  ASSERT_GE(r500, 0);
  o.DBGrid4->setCurrentIndex(o.historico->index(r500, 0));
  EXPECT_EQ(o.DBMemo1->toPlainText(), QStringLiteral("OBS 500"));
  o.SpeedButton47->click();
  o.SpeedButton68->click();
  o.SpeedButton48->click();
  processa();
  EXPECT_EQ(coluna(7, "CONDICAOPAGAMENTO").toString(), QStringLiteral("30/60/90"));
  EXPECT_EQ(coluna(7, "FORMAPAGAMENTO").toString(), QStringLiteral("CHEQUE"));
  EXPECT_EQ(coluna(7, "CODIGOTRANSPORTADORA").toInt(), 4);
  EXPECT_EQ(coluna(7, "FRETE").toString(), QStringLiteral("FOB"));
  EXPECT_EQ(coluna(7, "OBSERVACAO").toString(), QStringLiteral("OBS 500"));
  EXPECT_EQ(j->LTra->text(), QStringLiteral("RAPIDAO"));
  EXPECT_EQ(j->ObsPed->toPlainText(), QStringLiteral("OBS 500"));
  EXPECT_EQ(j->CondicaoPagamentoFinal->currentText(), QStringLiteral("30/60/90"));

  // the preview prints the order, not a quote of that number
  const docwindow::AcoesDocumento antes = docwindow::acoes();
  const documents::DocumentKind* impresso = nullptr;
  int numero = 0;
  docwindow::acoes().imprime = [&](const documents::DocumentKind& k, int n, int) {
    impresso = &k;
    numero = n;
  };
  o.SpeedButton50->click();
  docwindow::acoes() = antes;
  EXPECT_EQ(impresso, &ped());
  EXPECT_EQ(numero, 500);

  o.SpeedButton49->click();
  processa();
  EXPECT_FALSE(o.TelHis->isVisible());
  EXPECT_TRUE(j->Pag1->isVisible());
  EXPECT_TRUE(j->ObsPed->hasFocus());
  j->SitPed = 0;
}

TEST_F(Paineis, TheAdjustmentsStoreTheSwitchesAndTheQuotesOwnPdfFolder) {
  capa(orc(), 7, 1, QDate::currentDate());
  // positions 11, 15, 34 and 35 carry the manufacturer's own '1'
  QString p(70, QLatin1Char('0'));
  p[10] = p[14] = p[33] = p[34] = QLatin1Char('1');
  exec(trans(), QStringLiteral("update PAREMP set PARAMETRO = '%1' where CODIGO = 10").arg(p));
  auto j = abre(7);
  ASSERT_EQ(j->Cond, 1);
  j->TipRel->setCurrentIndex(5);
  j->Tela1->setCurrentIndex(2);
  processa();
  j->SpeedButton20->click();
  processa();
  ASSERT_TRUE(j->Pajuste->isVisible());
  EXPECT_EQ(j->TipRel->currentIndex(), 2);  // the manufacturer's layout again
  EXPECT_FALSE(j->SB->isChecked());         // the manufacturer's '1' is no tick

  // ticking and unticking a box leaves the manufacturer's options as they were
  for (QCheckBox* c : {j->IncItens, j->SI, j->SB}) {
    c->click();
    EXPECT_EQ(parEmp10(), p) << c->objectName().toStdString();
    c->click();
    EXPECT_EQ(parEmp10(), p) << c->objectName().toStdString();
  }
  j->SI->click();  // left ticked: the panel shows it again below
  EXPECT_EQ(parEmp10(), p);

  // the folder goes into the quotes' file, created when missing
  const QString orcs = paths::toLocal(QStringLiteral("C:\\RepPelm\\ArqConPasOrc.TXT"));
  const QString peds = paths::toLocal(QStringLiteral("C:\\RepPelm\\ArqConPas.TXT"));
  const QString pasta = inst.home() + QStringLiteral("/copias/orcamentos");
  j->DirEmail->setText(pasta);
  j->SaiPajuste->click();
  processa();
  EXPECT_FALSE(j->Pajuste->isVisible());
  EXPECT_TRUE(j->ObsPed->hasFocus());
  EXPECT_TRUE(QDir(pasta).exists());
  EXPECT_EQ(docwindow::pastaArquivoCopiaPdf(QStringLiteral("C:\\RepPelm\\ArqConPasOrc.TXT")), pasta);
  EXPECT_FALSE(QFile::exists(peds));

  // from the header: the stored folder shown; a folder that cannot be made
  // leaves the file as it was; an empty one deletes it, and the quote stays
  j->Tela1->setCurrentIndex(0);  // the header page starts over at the number field
  processa();
  ASSERT_TRUE(j->Pedido->hasFocus());
  j->Pedido->setText(QStringLiteral("7"));
  tecla(j->Pedido, Qt::Key_Return);
  j->AjustarCapa->click();
  processa();
  ASSERT_TRUE(j->Pajuste->isVisible());
  EXPECT_EQ(j->DirEmail->text(), pasta);
  EXPECT_TRUE(j->SI->isChecked());
  EXPECT_FALSE(j->SB->isChecked() || j->IncItens->isChecked());
  QFile arquivo(inst.home() + QStringLiteral("/um_arquivo"));
  ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
  arquivo.close();
  j->DirEmail->setText(arquivo.fileName() + QStringLiteral("/dentro"));
  dlg.clear();
  j->SaiPajuste->click();
  EXPECT_TRUE(dlg.texts().contains(QStringLiteral("NÃO FOI POSSÍVEL CRIAR PASTA COPIA PDF")));
  EXPECT_EQ(docwindow::pastaArquivoCopiaPdf(QStringLiteral("C:\\RepPelm\\ArqConPasOrc.TXT")), pasta);
  j->AjustarCapa->click();
  j->DirEmail->clear();
  j->SaiPajuste->click();
  processa();
  EXPECT_FALSE(QFile::exists(orcs));
  EXPECT_EQ(j->Cond, 1);
  EXPECT_EQ(j->Pedido->text(), QStringLiteral("7"));

  // Esc in the layout goes back to the page shown
  j->Tela1->setCurrentIndex(2);
  processa();
  j->SpeedButton20->click();
  processa();
  tecla(j->TipRel, Qt::Key_Escape);
  EXPECT_FALSE(j->Pajuste->isVisible());
  EXPECT_TRUE(j->ObsPed->hasFocus());
}

// "Copia pdf" without a folder tells so for seconds; "AJUSTAR" clicked while
// that message shows closes it and opens the panel the first time.
TEST_F(Paineis, AdjustClickedWhileTheCopysMessageShowsOpensThePanel) {
  capa(orc(), 7, 1, QDate::currentDate());
  item(orc(), 7, 1, QStringLiteral("CINTO2"), 1);
  auto j = abre(7);
  ASSERT_EQ(j->Cond, 1);
  j->Tela1->setCurrentIndex(2);
  processa();
  j->SpeedButton20->click();
  processa();
  ASSERT_TRUE(j->Pajuste->isVisible());
  j->DirEmail->clear();
  j->SaiPajuste->click();
  processa();
  ASSERT_FALSE(j->Pajuste->isVisible());

  // clicks through the window, where a modal window would stop them
  const auto clica = [&j](QWidget* b) {
    QTest::mouseClick(j->windowHandle(), Qt::LeftButton, {}, b->mapTo(j.get(), b->rect().center()));
  };
  dlg.showMessages = true;
  QString naTela;
  QTimer::singleShot(300, [&] {
    if (auto* m = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget()))
      naTela = m->corpo()->toPlainText();
    clica(j->SpeedButton20);
  });
  QElapsedTimer t;
  t.start();
  clica(j->CopPdf);
  processa();
  EXPECT_EQ(naTela.toStdString(), "COPIA NÃO REALIZADA - VERIFIQUE CONFIGURAÇÃO EM AJUSTAR!!!");
  EXPECT_LT(t.elapsed(), 3000);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_TRUE(j->Pajuste->isVisible());
}

TEST_F(Paineis, AdjustingWithoutAQuoteSaysThereIsNone) {
  auto j = std::make_unique<TRepForDet004>();
  j->setAttribute(Qt::WA_DeleteOnClose, false);
  j->CodCli = 1;
  j->show();
  processa();
  dlg.clear();
  j->AjustarCapa->click();
  EXPECT_EQ(dlg.texts().value(0), QStringLiteral("NÃO HÁ PEDIDO PARA VISUALIZAR!!!!"));
  EXPECT_FALSE(j->Pajuste->isVisible());
}

TEST_F(Paineis, TheBestSellersCountTheOtherQuotesOfSixMonthsAndImport) {
  const QDate hoje = QDate::currentDate();
  produto(2, 5, QStringLiteral("MEIA5"), QStringLiteral("MEIA"), 12, 0, 0, 0);
  capa(orc(), 7, 1, hoje);
  item(orc(), 7, 1, QStringLiteral("CINTO2"), 1);
  capa(orc(), 20, 3, hoje.addDays(-10));
  item(orc(), 20, 1, QStringLiteral("SAND1"), 2);
  item(orc(), 20, 2, QStringLiteral("CINTO2"), 5);
  item(orc(), 20, 3, QStringLiteral("MEIA5"), 3);
  capa(orc(), 21, 1, hoje.addDays(-20));
  item(orc(), 21, 1, QStringLiteral("SAND1"), 4);
  item(orc(), 21, 2, QStringLiteral("OUT3"), 1);  // in the catalogue, not active
  item(orc(), 21, 3, QStringLiteral("SUMIU"), 1);  // no longer in the catalogue
  capa(orc(), 22, 1, hoje.addDays(-60));
  item(orc(), 22, 1, QStringLiteral("SAND1"), 6);
  capa(orc(), 23, 1, hoje.addMonths(-7));
  item(orc(), 23, 1, QStringLiteral("SAND1"), 100);
  capa(ped(), 600, 3, hoje);  // orders do not count
  item(ped(), 600, 1, QStringLiteral("SAND1"), 50);
  auto j = abre(7);
  ASSERT_EQ(j->Cond, 1);
  EXPECT_TRUE(j->SpeedButton88->isHidden());  // no launches list on a quote
  j->Tela1->setCurrentIndex(1);
  processa();
  j->SpeedButton69->click();
  processa();
  auto& o = j->operacoes();
  ASSERT_TRUE(o.TelRan->isVisible());
  QHash<QString, int> linha;
  for (int r = 0; r < o.ranking->rowCount(); ++r) linha.insert(celula(o.ranking, r, 0), r);
  ASSERT_EQ(linha.size(), 5);
  const int sand = linha.value(QStringLiteral("SAND1"));
  EXPECT_EQ(sand, o.ranking->rowCount() - 1);  // the most quoted last
  EXPECT_EQ(celula(o.ranking, sand, 1), QStringLiteral("12"));
  EXPECT_EQ(celula(o.ranking, sand, 4), hoje.addDays(-20).toString(QStringLiteral("dd/MM/yyyy")));
  EXPECT_EQ(celula(o.ranking, linha.value(QStringLiteral("CINTO2")), 4), QStringLiteral("*"));
  EXPECT_EQ(celula(o.ranking, linha.value(QStringLiteral("MEIA5")), 4), QStringLiteral("."));
  const auto sel = [&](const char* p) {
    return o.ranking->item(linha.value(QString::fromLatin1(p)), 0)->data(Qt::UserRole + 1).toString();
  };
  EXPECT_EQ(sel("OUT3"), QStringLiteral("0"));
  EXPECT_EQ(celula(o.ranking, linha.value(QStringLiteral("OUT3")), 5), QStringLiteral("80,00"));
  EXPECT_EQ(sel("SUMIU"), QStringLiteral("1"));
  EXPECT_EQ(celula(o.ranking, linha.value(QStringLiteral("SUMIU")), 5), QStringLiteral("0,00"));

  o.ranking->item(linha.value(QStringLiteral("MEIA5")), 2)->setText(QStringLiteral("4"));
  o.SpeedButton70->click();
  processa();
  const auto meia = data::Records(main()).list("ORCCOR", data::Where::eq("PEDIDO", 7).andEq("PRODUTO", "MEIA5"));
  ASSERT_EQ(meia.size(), 1);
  EXPECT_EQ(meia[0].toMoney("QTDTOTAL"), M("4"));
  EXPECT_EQ(meia[0].toMoney("VALORDIGITADO"), M("12"));
  EXPECT_EQ(j->SitPed, 999);

  // kept: the same rows and typed quantities, without reading again
  exec(main(), QStringLiteral("delete from ORCCOR where PEDIDO <> 7"));
  dlg.queue(int(ui::Answer::Yes));
  j->SpeedButton69->click();
  processa();
  EXPECT_EQ(o.ranking->rowCount(), 5);
  EXPECT_EQ(celula(o.ranking, linha.value(QStringLiteral("MEIA5")), 2), QStringLiteral("4"));
  EXPECT_EQ(o.DBGrid6->currentIndex().row(), o.ranking->rowCount() - 1);
  j->SitPed = 0;
}

TEST_F(Paineis, ACustomerNotActiveIsShownWithTheStatusPanelOnBothKinds) {
  // a quote for the blocked customer is numbered, and the panel asks
  auto q = std::make_unique<TRepForDet004>();
  q->setAttribute(Qt::WA_DeleteOnClose, false);
  q->CodCli = 2;
  q->show();
  QApplication::setActiveWindow(q.get());
  processa();
  tecla(q->Pedido, Qt::Key_Return);
  auto& o = q->operacoes();
  ASSERT_TRUE(o.TelCliBlo->isVisible());
  EXPECT_FALSE(q->Pedido->text().isEmpty());
  EXPECT_EQ(o.TelCliBlo->findChild<QLabel*>(QStringLiteral("LTelCliBlo"))->text(),
            QStringLiteral("ESTE CLIENTE ESTÁ BLOQUEADO"));
  EXPECT_EQ(o.SitCli->itemIndex(), 2);
  EXPECT_TRUE(o.BitBtn3->hasFocus());

  // "BLOQUEADO" again: stored, the panel stays
  o.SitCli->setItemIndex(2);
  o.BitBtn3->click();
  processa();
  EXPECT_TRUE(o.TelCliBlo->isVisible());
  EXPECT_TRUE(q->Pedido->hasFocus());
  // "ATIVADO": the customer is active and the panel goes
  o.SitCli->setItemIndex(0);
  o.BitBtn3->click();
  processa();
  EXPECT_EQ(conta(main(), QStringLiteral("select SITUACAO from CLIENTE where CODIGO = 2")), 0);
  EXPECT_FALSE(o.TelCliBlo->isVisible());
  EXPECT_TRUE(q->DataPedido->hasFocus());

  // a loaded quote of a customer made inactive shows it too
  exec(main(), QStringLiteral("update CLIENTE set SITUACAO = 1 where CODIGO = 2"));
  capa(orc(), 40, 2, QDate::currentDate());
  auto l = abre(40, 2);
  EXPECT_EQ(l->Cond, 1);
  EXPECT_TRUE(l->operacoes().TelCliBlo->isVisible());
  EXPECT_EQ(l->operacoes().SitCli->itemIndex(), 1);
  l->operacoes().SpeedButton81->click();  // "Cancela"
  EXPECT_FALSE(l->operacoes().TelCliBlo->isVisible());

  // an order for him gets no number, only the panel
  auto p = std::make_unique<TRepForDet037>();
  p->setAttribute(Qt::WA_DeleteOnClose, false);
  p->CodCli = 2;
  p->show();
  QApplication::setActiveWindow(p.get());
  processa();
  tecla(p->Pedido, Qt::Key_Return);
  ASSERT_TRUE(p->operacoes().TelCliBlo->isVisible());
  EXPECT_TRUE(p->Pedido->text().isEmpty());
  EXPECT_EQ(p->operacoes().TelCliBlo->findChild<QLabel*>(QStringLiteral("LTelCliBlo"))->text(),
            QStringLiteral("ESTE CLIENTE NÃO ESTÁ ATIVO"));
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from CONTPED")), 0);
}

TEST_F(Paineis, ASwipeMovesTheSwipedListAndStopsAtItsEnds) {
  const QDate hoje = QDate::currentDate();
  capa(orc(), 7, 1, hoje, 4, QStringLiteral("A VISTA"));
  for (int n = 1; n <= 25; ++n) capa(ped(), 100 + n, 1, hoje.addDays(-n));
  auto j = abre(7);
  j->Tela1->setCurrentIndex(2);
  processa();
  j->HisCli->click();
  processa();
  auto& o = j->operacoes();
  ASSERT_EQ(o.historico->rowCount(), 25);
  QTableView* g = o.DBGrid4;
  const QPoint meio = g->viewport()->rect().center();
  const QPoint acima = meio - QPoint(0, 60), abaixo = meio + QPoint(0, 60);
  struct Caso {
    const char* oque;
    int de;
    QPoint inicio, fim;
    int ate;
  } casos[] = {
      {"up: 13 rows forward", 0, abaixo, acima, 13},
      {"up at the end: stays on the last", 20, abaixo, acima, 24},
      {"down: 21 rows back", 23, acima, abaixo, 2},
      {"down near the start: stays on the first", 5, acima, abaixo, 0},
      {"sideways: not a swipe", 5, meio - QPoint(60, 0), meio + QPoint(60, 0), 5},
      {"too short: not a swipe", 5, meio, meio - QPoint(0, 20), 5},
  };
  for (const Caso& c : casos) {
    g->setCurrentIndex(o.historico->index(c.de, 0));
    arrasta(g, c.inicio, c.fim);
    EXPECT_EQ(g->currentIndex().row(), c.ate) << c.oque;
    EXPECT_EQ(j->TipCon, 11) << c.oque;
  }

  // a tap makes the row under the finger current
  g->setCurrentIndex(o.historico->index(0, 0));
  const QPoint linha2 = g->visualRect(o.historico->index(2, 1)).center();
  arrasta(g, linha2, linha2);
  EXPECT_EQ(g->currentIndex().row(), 2);

  // a double tap in the pick list chooses as a double click does
  o.SpeedButton49->click();
  j->SpeedButton38->click();
  processa();
  ASSERT_TRUE(j->TelaCon->isVisible());
  const QPoint primeira = j->GridCon->visualRect(j->GridCon->model()->index(0, 0)).center();
  arrasta(j->GridCon, primeira, primeira);
  arrasta(j->GridCon, primeira, primeira);
  EXPECT_FALSE(j->TelaCon->isVisible());
  EXPECT_EQ(j->CondicaoPagamentoFinal->currentText(), QStringLiteral("30/60"));
  j->SitPed = 0;
}

}  // namespace

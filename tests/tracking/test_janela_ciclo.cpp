// Window 083 over an order with invoices, titles and commission movements:
// each grid shows its list's columns (found once, read by position), a
// cell typed in writes that row's column and the grids show it again, and
// the buttons act on the current row.
#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableView>

#include "Fixture.h"
#include "app/WindowRegistry.h"
#include "tracking/RepIteDet083.h"

using namespace rastreio;
using namespace Qt::StringLiterals;

namespace {

class JanelaCiclo : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    Pedido p;
    p.numero = 7;
    p.valor = 1500;
    p.qtdTotal = 30;
    p.perComRep = 5;
    pedido(p);
    nota(10, QStringLiteral("501"), 7, 1000, QDate(2026, 4, 1), 20, 0, 4);
    nota(10, QStringLiteral("502"), 7, 250.5, QDate(2026, 4, 20), 5);
    data::Records trans(dm().trans()), main(dm().main());
    // two titles of the first invoice, one of them paid, out of order
    for (const auto& [seq, vcto, pago] : {std::tuple{2, QDate(2026, 6, 1), QDate()},
                                          std::tuple{1, QDate(2026, 5, 1), QDate(2026, 5, 2)}}) {
      data::Values v{{"REPRESENTADA", 10}, {"SEQ", seq}, {"DATAVENCIMENTO", vcto}, {"VALOR", 500.0},
                     {"NRPEDIDO", 7}, {"SITUACAO", pago.isValid() ? 1 : 0}, {"SALDOPEDIDO", 0.0},
                     {"TITULO", QStringLiteral("501/%1").arg(seq)}, {"CODCLI", 1}, {"CODVEN", 3}, {"NF", "501"},
                     {"TIPO", 0}, {"DOCUMENTO", "BOLETO"}};
      v.set("DATAPAGAMENTO", pago);
      trans.insert("DEBCLI", v);
    }
    main.insert("COMVEN", {{"PEDIDO", 7}, {"SEQ", 1}, {"DATAMOVIMENTO", QDate(2026, 4, 1)}, {"CODIGOCLIENTE", 1},
                           {"CODIGOVENDEDOR", 3}, {"PERREP", 5.0}, {"PERVEN", 2.0}, {"CODIGOREPRESENTADA", 10},
                           {"SALDOPEDIDO", 0.0}, {"VALORENTREGUE", 0.0}, {"COMISSAOARECEBER", 0.0},
                           {"COMISSAOPEDIDO", 0.0}, {"COMISSAOVENDEDOR", 1234.5}, {"COMISSAODIGITADA", 0.0},
                           {"NF", "501"}, {"PEDREP", "0"}});
    w.Pedido = 7;
    w.AtualizaCiclo();
  }
  // a row's cells as shown, joined by "|"
  static QString linha(const QTableView* g, int r) {
    QStringList out;
    for (int c = 0; c < g->model()->columnCount(); ++c) out << g->model()->index(r, c).data().toString();
    return out.join(QLatin1Char('|'));
  }
  TRepForDet083 w;
};

}  // namespace

TEST_F(JanelaCiclo, GridsShowTheirListsColumns) {
  for (const char* nome : {"PedNom", "NomRep", "NomCli", "NomVen", "NomTra", "Label5", "BitBtnStatus", "DBGrid1",
                           "DBGridDebCli", "DBGrid3", "DBGrid2", "TotQtd", "SaldoQtd", "AbreTitulo", "Ordena",
                           "DelDebito", "BitBtn2", "DelComissao", "BitBtn4"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(nome)), nullptr) << nome;
  EXPECT_EQ(w.PedNom->text(), QStringLiteral("Ped.: 7"));
  EXPECT_EQ(w.NomCli->text(), QStringLiteral("LOJA AZUL"));
  EXPECT_EQ(w.BitBtnStatus->text(), QStringLiteral("ABERTO"));
  EXPECT_EQ(linha(w.DBGrid1, 0), QStringLiteral("1.500,00|0,00||1.500,00|5||30/60|30"));
  // titles by invoice and due date; an unpaid title's date blank
  ASSERT_EQ(w.DBGridDebCli->model()->rowCount(), 2);
  EXPECT_EQ(linha(w.DBGridDebCli, 0),
            QStringLiteral("501/1|01/05/2026|500,00|501|02/05/2026|BOLETO|1"));
  EXPECT_EQ(linha(w.DBGridDebCli, 1), QStringLiteral("501/2|01/06/2026|500,00|501||BOLETO|0"));
  EXPECT_EQ(linha(w.DBGrid3, 1), QStringLiteral("502|7|10/03/2026|20/04/2026|250,50|5,00|0"));
  EXPECT_EQ(linha(w.DBGrid2, 0), QStringLiteral("7|501|01/04/2026|1.234,50|3"));
  EXPECT_EQ(w.TotQtd->text(), QStringLiteral("Tot.qtd.fat.: 25,00"));
  EXPECT_EQ(w.SaldoQtd->text(), QStringLiteral("Saldo  qtd.: 5,00"));
  // the cursor on the last invoice, whose carrier is named
  EXPECT_EQ(w.DBGrid3->currentIndex().row(), 1);
  EXPECT_EQ(w.NomTra->text(), QStringLiteral("RAPIDAO"));

  // a manufacturer of whole quantities: the invoiced quantity without decimals
  db::execute(dm().main(), QStringLiteral("update CAPPED set CODIGOFORNECEDOR = 20 where PEDIDO = 7"));
  w.AtualizaCiclo();
  EXPECT_EQ(w.DBGrid3->model()->index(0, 5).data().toString(), QStringLiteral("20"));
  EXPECT_EQ(w.NomRep->text(), QStringLiteral("BOLSAS NORTE"));
}

TEST_F(JanelaCiclo, ATypedCellWritesItsRow) {
  QAbstractItemModel* titulos = w.DBGridDebCli->model();
  // the cell's editor closes before the cycle is read again and anything said
  const auto digitado = [](QAbstractItemModel* m, const QModelIndex& i, const QString& texto) {
    const bool ok = m->setData(i, texto);
    QCoreApplication::processEvents();
    return ok;
  };
  // the second title's value and due date, found by its manufacturer and sequence
  ASSERT_TRUE(digitado(titulos, titulos->index(1, 2), QStringLiteral("1.250,75")));
  ASSERT_TRUE(digitado(titulos, titulos->index(1, 1), QStringLiteral("15/06/2026")));
  EXPECT_DOUBLE_EQ(valor(dm().trans(), "select VALOR from DEBCLI where SEQ = 2").toDouble(), 1250.75);
  EXPECT_DOUBLE_EQ(valor(dm().trans(), "select VALOR from DEBCLI where SEQ = 1").toDouble(), 500);
  EXPECT_EQ(titulos->index(1, 2).data().toString(), QStringLiteral("1.250,75"));
  EXPECT_EQ(titulos->index(1, 1).data().toString(), QStringLiteral("15/06/2026"));

  // an impossible date or number is said and nothing is written
  struct Caso {
    int coluna;
    const char* texto;
    const char* mensagem;
  };
  for (const Caso& k : {Caso{1, "31/02/2026", "Data Inválida"}, Caso{2, "abc", "Valor inválido: abc"}}) {
    dlg.clear();
    digitado(titulos, titulos->index(0, k.coluna), QString::fromUtf8(k.texto));
    EXPECT_TRUE(dlg.texts().contains(QString::fromUtf8(k.mensagem))) << k.texto << dlg.texts().join(QLatin1Char('|')).toStdString();
  }
  EXPECT_EQ(valor(dm().trans(), "select DATAVENCIMENTO from DEBCLI where SEQ = 1").toDate(), QDate(2026, 5, 1));

  // an invoice is found by manufacturer and number; its keys are not typed over
  QAbstractItemModel* notas = w.DBGrid3->model();
  EXPECT_FALSE(notas->flags(notas->index(0, 0)) & Qt::ItemIsEditable);
  EXPECT_FALSE(notas->setData(notas->index(0, 0), QStringLiteral("999")));
  ASSERT_TRUE(digitado(notas, notas->index(0, 6), QStringLiteral("4")));
  EXPECT_EQ(valor(dm().trans(), "select CODTRA from NFPED where NF = '501'").toInt(), 4);
  EXPECT_EQ(valor(dm().trans(), "select CODTRA from NFPED where NF = '502'").toInt(), 0);
  // the order's own row
  ASSERT_TRUE(digitado(w.DBGrid1->model(), w.DBGrid1->model()->index(0, 6), QStringLiteral("28 DD")));
  EXPECT_EQ(valor(dm().main(), "select CONDICAOPAGAMENTO from CAPPED where PEDIDO = 7").toString(),
            QStringLiteral("28 DD"));
}

TEST_F(JanelaCiclo, ButtonsActOnTheCurrentRow) {
  w.AbreTitulo->click();
  ASSERT_EQ(w.DBGridDebCli->model()->rowCount(), 3);
  // the new title (sequence 3) is current
  const int nova = w.DBGridDebCli->currentIndex().row();
  EXPECT_EQ(valor(dm().trans(), "select count(*) from DEBCLI where SEQ = 3 and NRPEDIDO = 7").toInt(), 1);
  w.DBGridDebCli->setCurrentIndex(w.DBGridDebCli->model()->index(nova, 0));
  w.DelDebito->click();
  EXPECT_EQ(valor(dm().trans(), "select count(*) from DEBCLI where SEQ = 3").toInt(), 0);
  EXPECT_EQ(w.DBGridDebCli->model()->rowCount(), 2);

  w.DBGrid2->setCurrentIndex(w.DBGrid2->model()->index(0, 0));
  w.DelComissao->click();
  EXPECT_EQ(valor(dm().main(), "select count(*) from COMVEN where PEDIDO = 7").toInt(), 0);
  EXPECT_EQ(w.DBGrid2->model()->rowCount(), 0);

  w.BitBtnStatus->click();
  EXPECT_EQ(w.BitBtnStatus->text(), QStringLiteral("FECHADO"));

  // the reversal of the invoice under the cursor (the last, 502)
  w.Estorna->click();
  EXPECT_EQ(valor(dm().trans(), "select count(*) from NFPED where PEDIDO = 7").toInt(), 1);
  EXPECT_EQ(valor(dm().trans(), "select NF from NFPED where PEDIDO = 7").toString(), QStringLiteral("501"));
  EXPECT_EQ(w.DBGrid3->model()->rowCount(), 1);
  EXPECT_EQ(w.BitBtnStatus->text(), QStringLiteral("ABERTO"));
}

// The lines of names over the grids (the builder's row side by side): the
// order's number and the status switch at their own widths, the names
// sharing the rest; the lines keep their height as the window grows, the
// grids take it.
TEST_F(JanelaCiclo, NamesStayAtTheirHeightOverTheGrids) {
  w.show();
  QCoreApplication::processEvents();
  w.resize(1300, 650);
  QCoreApplication::processEvents();
  const int altura = w.PedNom->height(), grade = w.DBGridDebCli->height(), largura = w.NomRep->width(),
            linha = w.NomRep->parentWidget()->width(), janela = w.width();
  EXPECT_EQ(w.PedNom->width(), w.PedNom->sizeHint().width());
  EXPECT_EQ(w.BitBtnStatus->width(), w.BitBtnStatus->sizeHint().width());
  EXPECT_GT(w.NomRep->width(), w.NomRep->sizeHint().width());
  w.resize(1600, 850);
  QCoreApplication::processEvents();
  EXPECT_EQ(w.PedNom->height(), altura);
  EXPECT_GT(w.DBGridDebCli->height(), grade);
  EXPECT_GT(w.DBGrid3->height(), 0);
  EXPECT_NEAR(w.NomRep->width() - largura, w.NomRep->parentWidget()->width() - linha, 2);
  EXPECT_GT(w.width(), janela);
  // the invoices beside the commission movements, three to two
  EXPECT_EQ(w.DBGrid3->y(), w.DBGrid2->y());
  EXPECT_NEAR(double(w.DBGrid3->width()) / w.DBGrid2->width(), 1.5, 0.2);
  w.close();
}

// The window is kept between openings: an order's cycle opened, closed,
// another opened on the same window shows nothing of the first, nor does
// an order that does not exist.
TEST_F(JanelaCiclo, AKeptWindowShowsNothingOfTheLastOrder) {
  Pedido outro;
  outro.numero = 8;
  outro.cliente = 2;
  outro.rep = 20;
  outro.vendedor = 4;
  outro.lancado = 2;
  pedido(outro);
  struct Vista {
    QDialog* janela;
    QStringList nomes;
    QList<int> linhas;
    QString status;
  };
  QVector<Vista> vistas;
  dlg.onModal = [&vistas](QDialog* d) {
    auto* j = qobject_cast<TRepForDet083*>(d);
    if (!j) return 0;
    j->show();
    QCoreApplication::processEvents();
    Vista v{j, {}, {}, j->BitBtnStatus->text()};
    for (QLabel* l : {j->PedNom, j->NomRep, j->NomCli, j->NomVen, j->TotQtd, j->SaldoQtd}) v.nomes << l->text();
    for (QTableView* g : {j->DBGrid1, j->DBGridDebCli, j->DBGrid3, j->DBGrid2}) v.linhas << g->model()->rowCount();
    vistas << v;
    // the user moves about the first order's grids before closing
    j->DBGridDebCli->setCurrentIndex(j->DBGridDebCli->model()->index(0, 2));
    j->close();
    return 0;
  };
  auto& registro = app::WindowRegistry::instance();
  for (int pedido : {7, 8, 999}) registro.showModal(83, {{QStringLiteral("Pedido"), pedido}});
  ASSERT_EQ(vistas.size(), 3);
  EXPECT_EQ(vistas[1].janela, vistas[0].janela);
  EXPECT_EQ(vistas[2].janela, vistas[0].janela);
  EXPECT_EQ(vistas[0].nomes.mid(0, 3), (QStringList{u"Ped.: 7"_s, u"CALCADOS SUL"_s, u"LOJA AZUL"_s}));
  EXPECT_EQ(vistas[0].linhas, (QList<int>{1, 2, 2, 1}));
  EXPECT_EQ(vistas[1].nomes, (QStringList{u"Ped.: 8"_s, u"BOLSAS NORTE"_s, u"LOJA VERDE"_s, u"MARTA"_s,
                                          u"Tot.qtd.fat.: 00"_s, u"Saldo  qtd.: 00"_s}));
  EXPECT_EQ(vistas[1].linhas, (QList<int>{1, 0, 0, 0}));
  EXPECT_EQ(vistas[1].status, u"FECHADO"_s);
  EXPECT_EQ(vistas[2].nomes.mid(0, 4), (QStringList{u"Ped.: 999"_s, QString(), QString(), QString()}));
  EXPECT_EQ(vistas[2].linhas, (QList<int>{0, 0, 0, 0}));
  EXPECT_EQ(vistas[2].status, u"ABERTO"_s);
}

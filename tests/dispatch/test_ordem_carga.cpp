// Load orders: the items of the marked orders written under one number in
// one transaction, the order text with the customer's number at the
// manufacturer, the product found by its factory code, the printed load
// order read back, the query of a period and the deletion.
#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <thread>
#include <gtest/gtest.h>

#include "customers/Fixture.h"
#include "data/InstallFiles.h"
#include "data/Records.h"
#include "dispatch/OrdemCarga.h"
#include "dispatch/RepIteDet162.h"
#include "dispatch/RepIteDet163.h"
#include "app/WindowRegistry.h"
#include "platform/ui/Fields.h"
#include "platform/ui/MessageWindow.h"
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include "report/ReportTestUtil.h"

namespace {

class OrdemCarga : public clientes::Base {
 protected:
  void SetUp() override {
    clientes::Base::SetUp();
    cliente(15, QStringLiteral("LOJA AZUL"));
    cliente(16, QStringLiteral("LOJA VERDE"));
    data::Records(main()).insert("NUMCLI", {{"CODIGOREPRES", 1}, {"CODIGOCLIENTE", 15}, {"CLIENTE", "4711"}});
    // product 1/1/1 "P1"; "P2" only under class 2; "P3" under 1/1/3 with
    // another factory code
    produto(1, 1, 1, "P1", 2.5, "CX 12");
    produto(1, 2, 7, "P2", 1, "");
    produto(1, 1, 3, "OUTRO", 1, "");
    capa(1234, 15, "OC-9");
    item(1234, 1, 1, 1, 1, "P1", 10, 3, 30);
    item(1234, 1, 1, 2, 2, "P2", 4, 5, 20);  // class and sequence of no product
    item(1234, 1, 1, 3, 3, "P3", 1, 1, 1);   // no product of that code: left out
    capa(1235, 16, "");
    item(1235, 1, 1, 1, 1, "P1", 2, 3, 6);
  }
  void produto(int linha, int classe, int seq, const char* fab, double peso, const char* emb) {
    data::Records(trans()).insert("PRODUTO", {{"COD_LINHA", linha}, {"COD_CLASSE", classe}, {"SEQ_USUARIO", seq},
                                              {"COD_DA_FABRICA", fab}, {"PESO", peso}, {"EMBALAGEM1", emb},
                                              {"DESCRICAO", fab}});
  }
  void capa(int n, int cli, const char* ordCom) {
    data::Records(main()).insert("CAPPED", {{"PEDIDO", n}, {"CODIGOCLIENTE", cli}, {"CODIGOFORNECEDOR", 1},
                                            {"DATAPEDIDO", QDate(2026, 12, 10)}, {"ORDCOM", ordCom}});
  }
  void item(int pedido, int forn, int classe, int seq, int it, const char* prod, double qtd, double uni, double tot) {
    data::Records(main()).insert("IMPPED", {{"PEDIDO", pedido}, {"FORNECEDOR", forn}, {"CLASSE", classe},
                                            {"SEQUSUARIO", seq}, {"COR", "AZUL"}, {"SEQ", it}, {"ITEM", it},
                                            {"PRODUTO", prod}, {"DESCRICAO", QStringLiteral("DESC %1").arg(QString::fromUtf8(prod))},
                                            {"QTDTOTAL", qtd}, {"PRECOUNITARIO", uni}, {"PRECOTOTAL", tot}});
  }
  QStringList linhas(int n) {
    QStringList r;
    for (const auto& l : data::Records(main()).list("ORDCAR", data::Where::eq("ORDCAR", n),
                                                     {QStringLiteral("PEDNOMCLI"), QStringLiteral("ITEM")}))
      r << QStringLiteral("%1|%2|%3|%4|%5|%6|%7").arg(l.toText("PEDNOMCLI"), l.toText("CODPRO"), l.toText("EMBALAGEM"),
                                                     l.toText("ORDCOM"), l.toText("OBS"))
               .arg(l.toDouble("PESUNI"))
               .arg(l.toDouble("PESTOT"));
    return r;
  }
  testsupport::ScriptedDialogs dlg;
  const dispatch::DadosCarga dados{QDate(2026, 12, 20), QDate(2026, 12, 19), QStringLiteral("FRÁGIL")};
};

}  // namespace

TEST_F(OrdemCarga, WritesTheItemsOfTheOrdersUnderTheNextNumber) {
  EXPECT_EQ(dispatch::proximaOrdemCarga(inst.dm()), 1);
  const int n = dispatch::geraOrdemCarga(inst.dm(), {1234, 1235}, dados, QDate(2026, 12, 18));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(linhas(1), (QStringList{QStringLiteral("1234 - 4711 / 15 - LOJA AZUL|P1|CX 12|OC-9|FRÁGIL|2.5|25"),
                                    QStringLiteral("1234 - 4711 / 15 - LOJA AZUL|P2||OC-9|FRÁGIL|1|4"),
                                    QStringLiteral("1235 - 16 - LOJA VERDE|P1|CX 12||FRÁGIL|2.5|5")}));
  EXPECT_EQ(dispatch::geraOrdemCarga(inst.dm(), {1235}, dados, QDate(2026, 12, 18)), 2);
  EXPECT_EQ(dispatch::proximaOrdemCarga(inst.dm()), 3);

  // no order, or a missing date: nothing written, the number not used up
  EXPECT_EQ(dispatch::geraOrdemCarga(inst.dm(), {}, dados), 3);
  for (const auto& d : {dispatch::DadosCarga{QDate(), QDate(2026, 12, 19), {}},
                        dispatch::DadosCarga{QDate(2026, 12, 19), QDate(), {}}}) {
    try {
      dispatch::geraOrdemCarga(inst.dm(), {1234}, d);
      ADD_FAILURE() << "no date refused";
    } catch (const dispatch::ErroCarga& e) {
      EXPECT_EQ(e.texto, reports::kDataInvalida);
    }
  }
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR")), 4);
}

TEST_F(OrdemCarga, TwoWorkstationsAtTheSameInstantNeverShareANumber) {
  // an older version's load order, written without a reservation
  exec(main(), QStringLiteral("insert into ORDCAR (ORDCAR, PEDNOMCLI, ITEM) values (4, 'ANTIGA', 1)"));
  const auto arqDir = *data::readArqDir(inst.folder());

  // this workstation has its number and first row written, not yet
  // committed, when the other one generates (its own connection, on a
  // thread of its own as it waits for this one): rows of other orders under
  // the same number would not clash by themselves
  data::Work w(inst.dm(), {data::DbKind::Main});
  auto& m = w.on(data::DbKind::Main);
  const int a = dispatch::reservaOrdemCarga(m);
  EXPECT_EQ(a, 5);
  m.insert("ORDCAR", {{"ORDCAR", a}, {"PEDNOMCLI", "1234 - A"}, {"ITEM", 1}});
  int b = 0;
  QString erro;
  std::thread outra([&] {
    try {
      data::DataModule dm;
      dm.connect(arqDir, QStringLiteral("masterkey"));
      b = dispatch::geraOrdemCarga(dm, {1235}, dados, QDate(2026, 12, 18));
    } catch (const std::exception& e) {
      erro = QString::fromUtf8(e.what());
    }
  });
  QThread::msleep(300);  // the other one reaches the number meanwhile, or not: the outcome is the same
  w.commit();
  outra.join();
  ASSERT_TRUE(erro.isEmpty()) << erro.toStdString();
  EXPECT_EQ(b, 6);
  EXPECT_EQ(linhas(a).size(), 1);
  EXPECT_EQ(linhas(b), QStringList{QStringLiteral("1235 - 16 - LOJA VERDE|P1|CX 12||FRÁGIL|2.5|5")});

  // a deleted highest number is free again
  EXPECT_EQ(dispatch::proximaOrdemCarga(inst.dm()), 7);
  dispatch::eliminaOrdemCarga(inst.dm(), 6);
  EXPECT_EQ(dispatch::geraOrdemCarga(inst.dm(), {1234}, dados), 6);
}

TEST_F(OrdemCarga, AFailingRowLeavesNoPartOfTheLoadOrder) {
  // the second row is refused by the database: the first goes too
  exec(main(), QStringLiteral("alter table ORDCAR add constraint CK_TESTE check (CODPRO <> 'P2')"));
  EXPECT_ANY_THROW(dispatch::geraOrdemCarga(inst.dm(), {1234}, dados));
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR")), 0);
}

TEST_F(OrdemCarga, ReportQueryAndDeletion) {
  EXPECT_EQ(dispatch::tituloOrdemCarga(1), QStringLiteral("ORDEM DE CARGA NR.:001"));
  EXPECT_EQ(dispatch::tituloOrdemCarga(1234), QStringLiteral("ORDEM DE CARGA NR.:1.234"));

  const int a = dispatch::geraOrdemCarga(inst.dm(), {1234}, dados, QDate(2026, 12, 18));
  const int b = dispatch::geraOrdemCarga(inst.dm(), {1235}, dados, QDate(2026, 12, 18));
  dispatch::geraOrdemCarga(inst.dm(), {1235}, dados, QDate(2026, 11, 1));  // before the period
  const auto lista = dispatch::ordensCarga(inst.dm(), QDate(2026, 12, 1), QDate(2026, 12, 31));
  ASSERT_EQ(lista.size(), 2);
  EXPECT_EQ(lista[0].ordemCarga, a);
  EXPECT_EQ(lista[0].pedidoCliente.left(4), QStringLiteral("1234"));
  EXPECT_EQ(lista[1].ordemCarga, b);
  EXPECT_EQ(lista[1].data, QDate(2026, 12, 18));

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("carga.pdf"));
  QString erro;
  ASSERT_TRUE(dispatch::relatorioOrdemCarga(inst.dm(), a, QStringLiteral("FIRMA"), true)->exportPdf(pdf, &erro))
      << erro.toStdString();
  const QString t = reporttest::pdfText(pdf).simplified();
  for (const char* s : {"FIRMA", "ORDEM DE CARGA NR.:001", "1234 - 4711 / 15 - LOJA AZUL", "ORD.COMP.: OC-9",
                        "DATA ENTREGA: 20/12/2026", "DATA CARREGAMENTO.:19/12/2026", "Peso Tot.", "Totais:",
                        "FRÁGIL", "25,00", "29,00"})
    EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
  ASSERT_TRUE(dispatch::relatorioOrdemCarga(inst.dm(), a, QStringLiteral("FIRMA"), false)->exportPdf(pdf, &erro));
  const QString semNumero = reporttest::pdfText(pdf).simplified();
  EXPECT_TRUE(semNumero.contains(QStringLiteral("ORDEM DE CARGA")));
  EXPECT_FALSE(semNumero.contains(QStringLiteral("NR.:")));

  // the highest number deleted is taken again; the orders stay
  dispatch::eliminaOrdemCarga(inst.dm(), 3);
  EXPECT_EQ(dispatch::proximaOrdemCarga(inst.dm()), 3);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from IMPPED")), 4);
}

TEST_F(OrdemCarga, Window162MarksGeneratesAndHandsAnOrderOver) {
  capa(1236, 16, "");
  exec(main(), QStringLiteral("update CAPPED set CANCELADO = 5 where PEDIDO = 1236"));
  int previas = 0;
  QStringList titulos;
  dlg.onModal = [&](QDialog* d) {
    titulos << d->windowTitle();
    return ++previas, 0;
  };
  TRepForDet162 w;
  EXPECT_TRUE(app::applyPreset(&w, {{QStringLiteral("Pelo001"), 1}}).isEmpty());
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.Executa->click();
  ASSERT_EQ(w.Lista->linhas().size(), 3);
  w.Lista->setAtual(2);
  Q_EMIT w.Lista->grade()->doubleClicked(w.Lista->grade()->currentIndex());
  EXPECT_EQ(dlg.texts().last(), tracking::kNaoSelecionavel);
  w.SpeedButton4->click();
  EXPECT_EQ(w.Lista->selecionados().size(), 2);

  // no dates: nothing written, nothing previewed
  w.CadGruCli->click();
  EXPECT_EQ(dlg.texts().last(), reports::kDataInvalida);
  EXPECT_EQ(previas, 0);
  w.DataEntrega->setDate(QDate(2026, 12, 20));
  w.DataCarregamento->setDate(QDate(2026, 12, 19));
  w.ObsPed->setPlainText(QStringLiteral("FRÁGIL"));
  w.CadGruCli->click();
  EXPECT_EQ(previas, 1);
  EXPECT_EQ(titulos, QStringList{QStringLiteral("ORDEM DE CARGA NR.:001")});  // the document's, not the layout's name
  EXPECT_EQ(linhas(1).size(), 3);
  EXPECT_EQ(w.Lista->linhas().size(), 2);  // only the load order's orders now
  w.SpeedButton9->click();
  EXPECT_EQ(w.Lista->linhas().size(), 3);
  EXPECT_TRUE(w.Lista->selecionados().isEmpty());

  // nothing marked: an empty load order previewed, no number used up
  w.CadGruCli->click();
  EXPECT_EQ(previas, 2);
  EXPECT_EQ(dispatch::proximaOrdemCarga(inst.dm()), 2);

  w.Executa->click();
  w.Lista->setAtual(0);
  w.SelCap->click();
  EXPECT_EQ(w.property("PedTra").toInt(), 1234);
}

// The double click on a cancelled order says it cannot be marked; a double
// click on another order while that message shows marks that order.
TEST_F(OrdemCarga, Window162MarksAnOrderDoubleClickedWhileAMessageShows) {
  capa(1236, 16, "");
  exec(main(), QStringLiteral("update CAPPED set CANCELADO = 5 where PEDIDO = 1236"));
  TRepForDet162 w;
  EXPECT_TRUE(app::applyPreset(&w, {{QStringLiteral("Pelo001"), 1}}).isEmpty());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.Executa->click();
  ASSERT_EQ(w.Lista->linhas().size(), 3);
  QTableView* g = w.Lista->grade();
  // through the window, as the user's double click comes
  const auto duplo = [&](int linha) {
    const QRect r = g->visualRect(g->model()->index(linha, 1));
    QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, g->viewport()->mapTo(&w, r.center()));
  };
  dlg.showMessages = true;
  bool mensagemNaTela = false;
  QTimer::singleShot(300, [&] {
    mensagemNaTela = qobject_cast<ui::MessageWindowBase*>(QApplication::activeModalWidget()) != nullptr;
    duplo(0);
  });
  duplo(2);
  clientes::processa();
  EXPECT_TRUE(mensagemNaTela);
  EXPECT_EQ(dlg.texts(), QStringList{tracking::kNaoSelecionavel});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  const auto marcados = w.Lista->selecionados();
  ASSERT_EQ(marcados.size(), 1);
  EXPECT_EQ(marcados[0].pedido, 1234);
}

// A double click on the message itself, over an order's row: the message
// closes at the first click and the double click marks that order.
TEST_F(OrdemCarga, Window162MarksTheOrderUnderTheMessageDoubleClickedThere) {
  capa(1236, 16, "");
  exec(main(), QStringLiteral("update CAPPED set CANCELADO = 5 where PEDIDO = 1236"));
  for (int n = 1300; n < 1330; ++n) capa(n, 15, "");
  TRepForDet162 w;
  EXPECT_TRUE(app::applyPreset(&w, {{QStringLiteral("Pelo001"), 1}}).isEmpty());
  w.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.Executa->click();
  QTableView* g = w.Lista->grade();
  int cancelado = -1;
  for (int r = 0; r < int(w.Lista->linhas().size()); ++r)
    if (w.Lista->linhas()[r].pedido == 1236) cancelado = r;
  ASSERT_GE(cancelado, 0);
  dlg.showMessages = true;
  int sobAMensagem = -1;
  bool fechouAoPrimeiro = false;
  testsupport::EnquantoMensagem duplo([&](QDialog& m) {
    // the grid's middle under the message's
    const QPoint meio = m.mapToGlobal(m.rect().center());
    w.move(w.pos() + meio - g->viewport()->mapToGlobal(g->viewport()->rect().center()));
    const QModelIndex i = g->indexAt(g->viewport()->mapFromGlobal(meio));
    sobAMensagem = i.row();
    QTest::mouseClick(m.windowHandle(), Qt::LeftButton, {}, m.mapFromGlobal(meio));
    fechouAoPrimeiro = !m.isVisible();
    QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
    QTest::mouseClick(w.windowHandle(), Qt::LeftButton, {}, w.mapFromGlobal(meio));
  });
  g->scrollTo(g->model()->index(cancelado, 1));
  const QRect r = g->visualRect(g->model()->index(cancelado, 1));
  QTest::mouseDClick(w.windowHandle(), Qt::LeftButton, {}, g->viewport()->mapTo(&w, r.center()));
  clientes::processa();
  ASSERT_EQ(duplo.vezes(), 1);
  EXPECT_TRUE(fechouAoPrimeiro);
  ASSERT_GE(sobAMensagem, 0);
  ASSERT_NE(sobAMensagem, cancelado);
  const auto marcados = w.Lista->selecionados();
  ASSERT_EQ(marcados.size(), 1);
  EXPECT_EQ(marcados[0].pedido, w.Lista->linhas()[sobAMensagem].pedido);
}

TEST_F(OrdemCarga, Window163ListsPreviewsAndDeletesOnYesOnly) {
  dispatch::geraOrdemCarga(inst.dm(), {1234}, dados, QDate(2026, 12, 18));
  dispatch::geraOrdemCarga(inst.dm(), {1235}, dados, QDate(2026, 12, 18));
  int previas = 0;
  dlg.onModal = [&](QDialog*) { return ++previas, 0; };
  TRepForDet163 w;
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.show();
  w.Executa->click();
  ASSERT_EQ(w.linhas().size(), 2);
  EXPECT_EQ(w.DBGrid1->currentIndex().row(), 1);  // the highest number
  // the orders and customers of each load order read whole
  for (int r = 0; r < 2; ++r) {
    const QModelIndex i = w.DBGrid1->model()->index(r, 2);
    EXPECT_GE(w.DBGrid1->columnWidth(2), w.DBGrid1->fontMetrics().horizontalAdvance(i.data().toString()))
        << i.data().toString().toStdString();
  }
  w.VerOrd->click();
  EXPECT_EQ(previas, 1);
  for (auto resposta : {ui::Answer::No, ui::Answer::Cancel}) {
    dlg.queue(int(resposta));
    w.DelOrd->click();
    EXPECT_EQ(dlg.texts().last(), QStringLiteral("Elimina Registro?"));
    EXPECT_EQ(w.linhas().size(), 2);
  }
  dlg.queue(int(ui::Answer::Yes));
  w.DelOrd->click();
  ASSERT_EQ(w.linhas().size(), 1);
  EXPECT_EQ(w.linhas()[0].ordemCarga, 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR where ORDCAR = 2")), 0);
}

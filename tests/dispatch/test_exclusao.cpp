// Window 166 deleting marked orders: a billed order goes whole with its
// postings, titles, invoice-file rows and load orders; a cancelled one cannot
// be marked; "Sim" to the question keeps everything, and Cancel, Esc or a
// No to the count change nothing, the marks included.
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

#include "customers/Fixture.h"
#include "data/Records.h"
#include "dispatch/Exclusao.h"
#include "dispatch/RepIteDet166.h"
#include "platform/ui/Fields.h"

namespace {

class Exclusao : public clientes::Base {
 protected:
  void SetUp() override {
    clientes::Base::SetUp();
    cliente(7, QStringLiteral("LOJA AZUL"));
    data::Records t(trans());
    t.insert("REPRES", {{"CODIGO", 1}, {"NOME", "FÁBRICA UM"}});
    for (int n : {1, 2, 3, 9}) {
      pedido(n, 7);
      data::Records(main()).update("CAPPED", data::Where::eq("PEDIDO", n),
                                   {{"DATAPEDIDO", n == 9 ? QDate(2026, 1, 5) : QDate(2026, 12, 10)},
                                    {"CANCELADO", n == 2 ? 4 : 0},
                                    {"VALORPEDIDO", 100.0}});
    }
    // order 1 billed, its invoice read from a file
    t.insert("NFPED", {{"REP", 1}, {"NF", "123"}, {"PEDIDO", 1}, {"VALOR", 100.0}, {"DATAPEDIDO", QDate(2026, 12, 10)},
                       {"DATAFATURAMENTO", QDate(2026, 12, 11)}, {"CODCLI", 7}, {"QTDFAT", 1.0}, {"CODTRA", 0}, {"COMISSAODIGITADA", 0.0}});
    t.insert("NFBAICAB", {{"ID", 1}, {"NF", "123"}, {"PEDIDO", 1}, {"DATEMI", QDate(2026, 12, 11)}, {"VALORPEDIDO", 100.0},
                          {"QTDTOTAL", 1.0}});
    data::Values cor{{"ID", 1}, {"IDCAB", 1}};
    for (const char* c : {"VALORUNITARIO", "QUANTIDADE", "PERICMS", "PERIPI", "PERST", "VALORICMS", "VALORIPI", "VALORST",
                          "VALORDESCONTO"})
      cor.set(c, 0.0);
    t.insert("NFBAICOR", cor);
  }
  int linhas(int n) {
    const QString p = QString::number(n);
    return linhasDoPedido(n) + conta(trans(), QStringLiteral("select count(*) from NFPED where PEDIDO = ") + p) +
           conta(trans(), QStringLiteral("select count(*) from NFBAICAB where PEDIDO = ") + p);
  }
  testsupport::ScriptedDialogs dlg;
};

}  // namespace

TEST_F(Exclusao, MarkedOrdersGoWholeAndOnlyAfterNo) {
  TRepForDet166 w;
  w.show();
  clientes::processa();
  w.DatPedIni->setDate(QDate(2026, 12, 1));
  w.DatPedFin->setDate(QDate(2026, 12, 31));
  w.Executa->click();
  QStringList r;
  for (const auto& l : w.Lista->linhas()) r << QString::number(l.pedido) + l.sel.trimmed();
  EXPECT_EQ(r.join(QLatin1Char(' ')), QStringLiteral("1 2C 3"));

  w.CicloPed->click();
  EXPECT_EQ(dlg.texts().last(), dispatch::kSemExclusao);
  w.Lista->setAtual(1);
  Q_EMIT w.Lista->grade()->doubleClicked(w.Lista->grade()->currentIndex());
  EXPECT_EQ(dlg.texts().last(), tracking::kNaoSelecionavel);
  w.SpeedButton4->click();
  EXPECT_EQ(w.Lista->selecionados().size(), 2);

  // "Sim" aborts: nothing deleted, the list emptied
  dlg.queue(int(ui::Answer::Yes));
  w.CicloPed->click();
  EXPECT_TRUE(w.Lista->linhas().isEmpty());
  EXPECT_GT(linhas(1), 0);

  // the count confirmed says what goes with the orders, their load orders
  // too (one of them also carries order 9, which stays): No keeps it all
  exec(main(), QStringLiteral("insert into RATCOM (PEDIDO, VENDEDOR, COMISSAO) values (1, 1, 50)"));
  exec(main(), QStringLiteral("insert into PEDCOM (PEDIDO, VALTOTPED) values (1, 100)"));
  for (const char* c : {"7, '1 - 7 - LOJA AZUL', 1", "7, '1 - 7 - LOJA AZUL', 2", "7, '9 - 7 - LOJA AZUL', 1",
                        "8, '3 - 7 - LOJA AZUL', 1"})
    exec(main(), QStringLiteral("insert into ORDCAR (ORDCAR, PEDNOMCLI, ITEM) values (%1)").arg(QLatin1String(c)));
  const QString confirma = QStringLiteral(
      "Confirma a eliminação de 2 pedidos?\n\nVão junto: 1 nota fiscal, 2 títulos em aberto, 2 movimentos de "
      "comissão liberados e 2 ordens de carga (nrs. 7 e 8).");
  w.Executa->click();
  w.SpeedButton4->click();
  // (Esc on the count is its No)
  dlg.clear();
  dlg.queue(int(ui::Answer::No));
  dlg.queue(int(ui::Answer::No));
  w.CicloPed->click();
  EXPECT_EQ(dlg.texts(), (QStringList{dispatch::kAbortaExclusao, confirma,
                                      QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!")}));
  EXPECT_EQ(linhas(1), 8);
  EXPECT_EQ(w.Lista->selecionados().size(), 2);
  // Cancel (and Esc) at the first question: nothing more is asked or changed
  dlg.clear();
  dlg.queue(int(ui::Answer::Cancel));
  w.CicloPed->click();
  EXPECT_EQ(dlg.texts(), QStringList{dispatch::kAbortaExclusao});
  EXPECT_EQ(w.Lista->selecionados().size(), 2);

  dlg.queue(int(ui::Answer::No));
  dlg.queue(int(ui::Answer::Yes));
  w.CicloPed->click();
  EXPECT_EQ(dlg.texts().last(), QStringLiteral("PROCESSO EFETIVADO")) << dlg.texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(linhas(1), 0);
  // nothing kept of it for a new order under its number
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from RATCOM where PEDIDO = 1")), 0);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from PEDCOM where PEDIDO = 1")), 0);
  EXPECT_EQ(conta(trans(), QStringLiteral("select count(*) from NFBAICOR")), 0);
  // the load orders keep only order 9's row
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR")), 1);
  EXPECT_EQ(conta(main(), QStringLiteral("select count(*) from ORDCAR where ORDCAR = 7 and PEDNOMCLI starting with '9 - '")), 1);
  EXPECT_EQ(linhas(3), 0);
  EXPECT_GT(linhas(2), 0);
  EXPECT_GT(linhas(9), 0);
  EXPECT_TRUE(w.Lista->linhas().isEmpty());
}

// Typing a number lists that order alone.
TEST_F(Exclusao, DirectAccessByNumber) {
  TRepForDet166 w;
  w.NumPed->setText(QStringLiteral("9"));
  ASSERT_EQ(w.Lista->linhas().size(), 1);
  EXPECT_EQ(w.Lista->linhas()[0].pedido, 9);
  w.NumPed->setText(QStringLiteral("9x"));
  EXPECT_TRUE(w.Lista->linhas().isEmpty());
}

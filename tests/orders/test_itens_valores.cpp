// The items windows of every kind (040, 005, 068, 086) take values only as
// the entry page does: a discount past 100 % typed on any of their roads is
// refused with the entry page's message and nothing is stored.
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <functional>

#include "Fixture.h"
#include "bonus/RepIteDet086.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "orders/RepIteDet040.h"
#include "quotes/RepIteDet005.h"
#include "registry/productlookup/Simulacao.h"
#include "warranty/RepIteDet068.h"

using namespace pedidos;

namespace test_itens_valores {

const QString kRecusa = QStringLiteral("Desconto acima de 100% não é permitido");

struct Tipo {
  const char* janela;
  documents::Kind kind;
  std::function<docwindow::ItensDocumentoForm*()> cria;
};

// Every kind's items window.
const Tipo kTipos[] = {
    {"040", documents::Kind::Order, [] { return new TRepForDet040; }},
    {"005", documents::Kind::Quote, [] { return new TRepForDet005; }},
    {"068", documents::Kind::Warranty, [] { return new TRepForDet068; }},
    {"086", documents::Kind::Bonus, [] { return new TRepForDet086; }},
};

class ItensValores : public Base {
 protected:
  const documents::DocumentKind* k = nullptr;
  db::Connection& doc() { return documents::documentConnection(dm(), *k); }
  // A document of the kind with one belt, 2 at 50,00.
  void documento(const Tipo& t) {
    k = &documents::kindOf(t.kind);
    documents::insertHeader(doc(), *k, {{QStringLiteral("PEDIDO"), 700}, {QStringLiteral("CODIGOCLIENTE"), 1},
                                        {QStringLiteral("CODIGOFORNECEDOR"), 10}});
    documents::insertItem(doc(), *k, {{QStringLiteral("PEDIDO"), 700}, {QStringLiteral("ITEM"), 1},
                                      {QStringLiteral("SEQ"), 1}, {QStringLiteral("FORNECEDOR"), 10},
                                      {QStringLiteral("CLASSE"), 2}, {QStringLiteral("SEQUSUARIO"), 1},
                                      {QStringLiteral("PRODUTO"), QStringLiteral("CINTO2")},
                                      {QStringLiteral("DESCRICAO"), QStringLiteral("CINTO")},
                                      {QStringLiteral("COMPLEMENTO"), QStringLiteral(".")},
                                      {QStringLiteral("VALORDIGITADO"), 50.0}, {QStringLiteral("QTDTOTAL"), 2},
                                      {QStringLiteral("T1"), 2}, {QStringLiteral("PRECOUNITARIO"), 50.0}});
  }
  QString item(const char* coluna) {
    return valor(doc(), QStringLiteral("select %1 from %2 where PEDIDO = 700 and ITEM = 1")
                            .arg(QString::fromLatin1(coluna), k->itemTable))
        .toString();
  }
  int descontos() { return conta(doc(), QStringLiteral("select count(*) from %1 where PEDIDO = 700").arg(k->itemDiscountTable)); }
};

}  // namespace test_itens_valores

using test_itens_valores::ItensValores;
using test_itens_valores::kRecusa;

TEST_F(ItensValores, ADiscountPast100IsRefusedInEveryItemsWindowOnEveryRoad) {
  for (const auto& t : test_itens_valores::kTipos) {
    SCOPED_TRACE(t.janela);
    documento(t);
    std::unique_ptr<docwindow::ItensDocumentoForm> j(t.cria());
    abreItens(*j, 700);
    ASSERT_EQ(j->m_itens->rowCount(), 1);
    const QString preco = item("PRECOUNITARIO");

    // the item's cascade: 150 typed and "Grava"
    dlg.clear();
    j->PerMul->setFocus();
    digita(j->PerMul, QStringLiteral("150"));
    tecla(j->PerMul, Qt::Key_Return);
    ASSERT_TRUE(j->Grava->hasFocus()) << nome(foco());
    tecla(j->Grava, Qt::Key_Return);
    EXPECT_EQ(dlg.texts(), QStringList{kRecusa});
    EXPECT_EQ(descontos(), 0);
    EXPECT_EQ(j->m_desItem->rowCount(), 0);
    EXPECT_EQ(item("PRECOUNITARIO"), preco);

    // the simple discount typed in its cell
    dlg.clear();
    const int des = 10;  // PERCDES, whatever the kind calls it
    j->m_itens->item(0, des)->setText(QStringLiteral("150"));
    processa();
    EXPECT_EQ(dlg.texts(), QStringList{kRecusa});
    EXPECT_EQ(item("PERCDES").toDouble(), 0.0);
    EXPECT_EQ(j->m_itens->item(0, des)->text().toDouble(), 0.0);

    // the list for every item
    dlg.clear();
    j->Cadastro->click();
    processa();
    digita(j->PerMulTem, QStringLiteral("150"));
    j->Grava2->click();
    processa();
    EXPECT_EQ(dlg.texts(), QStringList{kRecusa});
    EXPECT_EQ(j->m_lista->rowCount(), 0);
    EXPECT_TRUE(registry::productlookup::leDescontosTemporarios(dm().local()).empty());
    j->SpeedButton8->click();

    // the simple discount for every item
    dlg.clear();
    j->SpeedButton14->click();
    processa();
    digita(j->DesLan, QStringLiteral("150"));
    j->Apl3->click();
    processa();
    EXPECT_EQ(dlg.texts(), QStringList{kRecusa});
    EXPECT_EQ(item("PERCDES").toDouble(), 0.0);
    EXPECT_EQ(item("PRECOUNITARIO"), preco);
    j->SpeedButton13->click();
    j->close();
    processa();
  }
}

// 150 typed over an item's discount cell and Enter, the refusal shown as
// the user sees it and closed by its "✕": the window stays, the cell and
// the item keep 0, and the next discount typed there is stored.
TEST_F(ItensValores, ARefusedDiscountTypedInItsCellLeavesTheWindowWhole) {
  dlg.showMessages = true;
  for (const auto& t : test_itens_valores::kTipos) {
    SCOPED_TRACE(t.janela);
    documento(t);
    std::unique_ptr<docwindow::ItensDocumentoForm> j(t.cria());
    abreItens(*j, 700);
    testsupport::EnquantoMensagem fecha;
    const int des = 10;  // PERCDES
    const auto digitaDesconto = [&](const QString& texto) {
      j->DBGrid1->setFocus();
      j->DBGrid1->setCurrentIndex(j->m_itens->index(0, des));
      processa();
      // the first key opens the cell's editor, the rest go into it
      QTest::keyClicks(j->DBGrid1, texto.left(1));
      QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      EXPECT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 3000));
      processa();
    };
    dlg.clear();
    digitaDesconto(QStringLiteral("150"));
    EXPECT_EQ(dlg.texts(), QStringList{kRecusa});
    EXPECT_EQ(fecha.vezes(), 1);
    EXPECT_TRUE(j->isVisible());
    EXPECT_EQ(item("PERCDES").toDouble(), 0.0);
    EXPECT_EQ(j->m_itens->item(0, des)->text().toDouble(), 0.0);

    dlg.clear();
    digitaDesconto(QStringLiteral("10"));
    EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(item("PERCDES").toDouble(), 10.0);
    EXPECT_TRUE(j->isVisible());
    j->close();
    processa();
  }
}

// The sandal typed over the belt's code in its cell: the line takes the
// sandal's description, price and IPI (100 and 10 %, not the belt's 50
// with none) and is priced by them; a code the manufacturer has not is
// refused and nothing changes.
TEST_F(ItensValores, AProductTypedOverAnItemsBringsItsOwnValuesInEveryItemsWindow) {
  for (const auto& t : test_itens_valores::kTipos) {
    SCOPED_TRACE(t.janela);
    documento(t);
    std::unique_ptr<docwindow::ItensDocumentoForm> j(t.cria());
    abreItens(*j, 700);
    const int produto = colunaItens(*j, QStringLiteral("PRODUTO")) >= 0 ? colunaItens(*j, QStringLiteral("PRODUTO")) : 2;
    dlg.clear();
    digitaNaCelula(*j, 0, produto, QStringLiteral("NAOHA"));
    EXPECT_EQ(dlg.texts(), QStringList{QStringLiteral("Produto não encontrado nesta representada: NAOHA")});
    EXPECT_EQ(item("PRODUTO").trimmed(), QStringLiteral("CINTO2"));
    EXPECT_EQ(item("VALORDIGITADO").toDouble(), 50.0);

    dlg.clear();
    digitaNaCelula(*j, 0, produto, QStringLiteral("SAND1"));
    EXPECT_TRUE(dlg.texts().isEmpty()) << dlg.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(item("PRODUTO").trimmed(), QStringLiteral("SAND1"));
    EXPECT_EQ(item("DESCRICAO").trimmed(), QStringLiteral("SANDALIA"));
    EXPECT_EQ(item("CLASSE").toInt(), 1);
    EXPECT_EQ(item("VALORDIGITADO").toDouble(), 100.0);
    EXPECT_EQ(item("IPIPER").toDouble(), 10.0);
    EXPECT_EQ(item("PRECOUNITARIO").toDouble(), 110.0);
    EXPECT_EQ(j->m_itens->item(0, produto)->text(), QStringLiteral("SAND1"));
    j->close();
    processa();
  }
}

// A line's quantities never lose their sizes to a product typed over it:
// the sandal (three sizes) over a belt of 2 without sizes, and the belt
// over a sandal of sizes 34 and 35, are refused in words with the line as
// it was, in the order's and the quote's items windows.
TEST_F(ItensValores, AProductOfAnotherSizeGridTypedOverAnItemIsRefusedInWords) {
  const struct {
    const char* troca;
    const char* tamanhos;  // the item's sizes before
    const char* recusa;
  } casos[] = {
      {"SAND1", "T1 = 0", "O produto SAND1 tem grade de tamanhos (33/34/35) e o item 1 não tem quantidade por tamanho"},
      {"CINTO2", "T1 = 1, T2 = 1, CLASSE = 1, SEQUSUARIO = 1, PRODUTO = 'SAND1'",
       "O produto CINTO2 não tem grade de tamanhos e o item 1 tem quantidades por tamanho"},
      {"SAND1", "T1 = 0, T5 = 2", "O produto SAND1 tem outra grade de tamanhos (33/34/35) que a do item 1"},
  };
  for (const test_itens_valores::Tipo& t : {test_itens_valores::kTipos[0], test_itens_valores::kTipos[1]}) {
    for (const auto& c : casos) {
      SCOPED_TRACE(std::string(t.janela) + " " + c.troca + " " + c.tamanhos);
      documento(t);
      exec(doc(), QStringLiteral("update %1 set %2 where PEDIDO = 700").arg(k->itemTable, QString::fromLatin1(c.tamanhos)));
      const QString produto = item("PRODUTO");
      std::unique_ptr<docwindow::ItensDocumentoForm> j(t.cria());
      abreItens(*j, 700);
      dlg.clear();
      digitaNaCelula(*j, 0, colunaItens(*j, QStringLiteral("PRODUTO")) >= 0 ? colunaItens(*j, QStringLiteral("PRODUTO")) : 2,
                     QString::fromLatin1(c.troca));
      ASSERT_EQ(dlg.texts().size(), 1);
      EXPECT_TRUE(dlg.texts().first().startsWith(QString::fromUtf8(c.recusa))) << dlg.texts().first().toStdString();
      EXPECT_TRUE(dlg.texts().first().endsWith(QStringLiteral("(nada foi alterado)")));
      EXPECT_EQ(item("PRODUTO"), produto);
      EXPECT_EQ(item("QTDTOTAL").toDouble(), 2.0);
      j->close();
      processa();
      exec(doc(), QStringLiteral("delete from %1 where PEDIDO = 700").arg(k->itemTable));
      exec(doc(), QStringLiteral("delete from %1 where PEDIDO = 700").arg(k->headerTable));
    }
  }
}

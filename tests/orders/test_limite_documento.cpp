// A document's total against the limit of money, in the window of every
// kind: a line that would take it past 999.999.999,99 is refused at the
// line, naming the total; the stored totals stay as the last calculation
// left them; a calculation refused never stores in their place and never
// keeps the user in the window.
#include <QPushButton>
#include <QTabWidget>
#include <functional>

#include "../docwindow/Documento.h"
#include "bonus/RepIteDet085.h"
#include "documents/Calculation.h"
#include "docwindow/Descritor.h"
#include "docwindow/ItensJanela.h"
#include "orders/RepIteDet037.h"
#include "quotes/RepIteDet004.h"
#include "warranty/RepIteDet067.h"

using namespace pedidos;

namespace {

class LimiteDoDocumento : public docfixture::DocumentoNaJanela {
 protected:
  void SetUp() override {
    DocumentoNaJanela::SetUp();
    // a product whose hundred pieces come to 999.999.999,00
    produto(2, 5, QStringLiteral("C200"), QStringLiteral("CALCA"), 9999999.99, 0, 0, 0);
  }
  // Document 2: five belts at 110,00, calculated (550,00, 5 pieces).
  void documento(const documents::DocumentKind& k) {
    capa(k, 2, {{"DATAENTREGA", QStringLiteral("15 DIAS")}});
    linha(k, 1, QStringLiteral("CINTO2"), 110, 5);
    documents::calculaTotaisPedido(dm(), k, 2, {});
    ASSERT_EQ(totais(k), (std::pair{M("550"), M("5")}));
  }
  void linha(const documents::DocumentKind& k, int item, const QString& produto, double valor, int qtd) {
    documents::Row i;
    for (const auto& [col, v] : Campos{{"PEDIDO", 2}, {"ITEM", item}, {"SEQ", item}, {"FORNECEDOR", 10},
                                       {"CLASSE", 2}, {"SEQUSUARIO", produto == QLatin1String("C200") ? 5 : 1},
                                       {"PRODUTO", produto}, {"COR", QStringLiteral(".")},
                                       {"COMPLEMENTO", QStringLiteral(".")}, {"DESCRICAO", produto},
                                       {"VALORDIGITADO", valor}, {"QTDTOTAL", qtd}, {"T1", qtd},
                                       {"PRECOUNITARIO", valor}})
      i.insert(QString::fromLatin1(col), v);
    documents::insertItem(documents::documentConnection(dm(), k), k, i);
  }
  std::pair<core::Money, core::Money> totais(const documents::DocumentKind& k) {
    db::Connection& c = documents::documentConnection(dm(), k);
    const QString q = QStringLiteral("select %1 from ") + k.headerTable + QStringLiteral(" where PEDIDO = 2");
    return {dinheiro(c, q.arg(QStringLiteral("VALORPEDIDO"))), dinheiro(c, q.arg(QStringLiteral("QTDTOTAL")))};
  }
  int linhas(const documents::DocumentKind& k) {
    return conta(documents::documentConnection(dm(), k),
                 QStringLiteral("select count(*) from %1 where PEDIDO = 2").arg(k.itemTable));
  }
  bool recusado(const QString& limite) {
    for (const QString& t : dlg.texts())
      if (t.contains(limite) && t.contains(QStringLiteral("fora do limite (0 a 999.999.999,99)"))) return true;
    return false;
  }

  template <class Janela>
  void linhaAlemDoLimite(const QString& total) {
    Janela j;
    documento(j.kind());
    abreNoDocumento(j, 2);
    ASSERT_EQ(j.CodigoFornecedor->text(), QStringLiteral("10")) << falas();
    j.GraCapItem->click();
    processa();
    ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
    dlg.clear();
    item(j, QStringLiteral("C200"), QStringLiteral("."), {QStringLiteral("100")}, QStringLiteral("9999999,99"));
    grava(j);
    EXPECT_TRUE(recusado(total + QStringLiteral(" 1.000.000.549,00"))) << falas();
    EXPECT_EQ(linhas(j.kind()), 1);
    EXPECT_EQ(totais(j.kind()), (std::pair{M("550"), M("5")}));
    // the line stays typed, the value to be changed
    EXPECT_EQ(foco(), j.ValDig) << nome(foco());
    EXPECT_EQ(j.COD_DA_FABRICA->text(), QStringLiteral("C200"));
    EXPECT_NE(j.SitPed, 999);
    // a line within the limit is taken
    dlg.clear();
    j.T[0]->setFocus();
    j.T[0]->selectAll();
    digita(j.T[0], QStringLiteral("99"));
    j.ValDig->setFocus();
    processa();
    tecla(j.ValDig, Qt::Key_Return);
    tecla(j.PercIpi, Qt::Key_Return);
    tecla(j.SubTri, Qt::Key_Return);
    grava(j);
    EXPECT_FALSE(recusado(QString())) << falas();
    EXPECT_EQ(linhas(j.kind()), 2) << falas();
    j.close();
  }
};

}  // namespace

TEST_F(LimiteDoDocumento, ALineThatWouldTakeTheDocumentPastTheLimitIsRefusedAtTheLine) {
  linhaAlemDoLimite<TRepForDet037>(QStringLiteral("Total do pedido"));
}

TEST_F(LimiteDoDocumento, TheSameInAQuoteAClaimAndABonus) {
  linhaAlemDoLimite<TRepForDet004>(QStringLiteral("Total do orçamento"));
  linhaAlemDoLimite<TRepForDet067>(QStringLiteral("Total da garantia"));
  linhaAlemDoLimite<TRepForDet085>(QStringLiteral("Total da bonificação"));
}

// A document already past the limit (a line stored before lines were held
// to it): its calculation is refused, its stored totals stay, and the
// window still closes by Esc and by its close button.
TEST_F(LimiteDoDocumento, ARefusedCalculationKeepsTheStoredTotalsAndTheWindowCloses) {
  for (bool pelaTecla : {true, false}) {
    TRepForDet037 j;
    documento(j.kind());
    linha(j.kind(), 2, QStringLiteral("C200"), 9999999.99, 100);
    abreNoDocumento(j, 2);
    j.SitPed = 999;  // its items changed since its last calculation
    j.Tela1->setCurrentIndex(2);
    processa();
    dlg.clear();
    j.CalPedido->click();
    processa();
    EXPECT_TRUE(recusado(QStringLiteral("1.000.000.549,00"))) << falas();
    EXPECT_EQ(totais(j.kind()), (std::pair{M("550"), M("5")}));
    if (pelaTecla) {
      for (int i = 0; i < 12 && j.isVisible() && foco(); ++i) tecla(foco(), Qt::Key_Escape);
    } else {
      j.close();
      processa();
    }
    EXPECT_FALSE(j.isVisible()) << pelaTecla << " " << nome(foco()) << " " << falas();
    db::execute(main(), QStringLiteral("delete from IMPPED"));
    db::execute(main(), QStringLiteral("delete from CAPPED"));
  }
}

// A figure of a line changed in place in an items window (its typed value)
// is refused the same way when the document would pass the limit: the item
// stays as stored; within the limit it is taken.
TEST_F(LimiteDoDocumento, ALineChangedInPlaceIsRefusedTheSameWay) {
  for (const documents::DocumentKind* k : {&documents::orderKind(), &documents::quoteKind(),
                                           &documents::warrantyKind(), &documents::bonusKind()}) {
    SCOPED_TRACE(k->title.toStdString());
    documento(*k);
    linha(*k, 2, QStringLiteral("C200"), 9999999.99, 1);
    const docwindow::Descritor& d = docwindow::descritorDe(*k);
    const auto valor = [&] {
      return dinheiro(documents::documentConnection(dm(), *k),
                      QStringLiteral("select VALORDIGITADO from %1 where PEDIDO = 2 and ITEM = 1").arg(k->itemTable));
    };
    QString recusa;
    try {
      // five belts at 199.999.999,99 beside the line at 9.999.999,99
      docwindow::itensjanela::gravaCampoItem(dm(), d, 2, 1, QStringLiteral("VALORDIGITADO"),
                                             QStringLiteral("199.999.999,99"));
    } catch (const documents::Error& e) {
      recusa = e.text();
    }
    EXPECT_TRUE(recusa.contains(QStringLiteral("fora do limite (0 a 999.999.999,99): o item não foi alterado")))
        << recusa.toStdString();
    EXPECT_EQ(valor(), M("110"));
    docwindow::itensjanela::gravaCampoItem(dm(), d, 2, 1, QStringLiteral("VALORDIGITADO"), QStringLiteral("120"));
    EXPECT_EQ(valor(), M("120"));
  }
}

// The rows the window shows serve the bound only while they are the
// stored ones: a value raised by the items window beside it (the quantity
// and the value with taxes as they were) is weighed with the next line.
TEST_F(LimiteDoDocumento, AValueChangedBesideTheWindowIsWeighedWithTheNextLine) {
  TRepForDet037 j;
  documento(j.kind());
  abreNoDocumento(j, 2);
  j.GraCapItem->click();
  processa();
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  ASSERT_EQ(j.DBGridItem->model()->rowCount(), 1);
  // five belts at 199.999.999,99: 999.999.999,95, within the limit
  docwindow::itensjanela::gravaCampoItem(dm(), docwindow::descritorDe(j.kind()), 2, 1,
                                         QStringLiteral("VALORDIGITADO"), QStringLiteral("199.999.999,99"));
  dlg.clear();
  item(j, QStringLiteral("C200"), QStringLiteral("."), {QStringLiteral("1")}, QStringLiteral("1,00"));
  grava(j);
  EXPECT_TRUE(recusado(QStringLiteral("Total do pedido 1.000.000.000,95"))) << falas();
  EXPECT_EQ(linhas(j.kind()), 1);
  j.close();
}

// At the edge the refusal is exact: the line that makes the order
// 999.999.999,99 is taken, a cent more refused, the order left as it was.
TEST_F(LimiteDoDocumento, AtTheLimitALineIsTakenAndACentMoreRefused) {
  TRepForDet037 j;
  documento(j.kind());
  abreNoDocumento(j, 2);
  j.GraCapItem->click();
  processa();
  ASSERT_EQ(j.Tela1->currentIndex(), 1) << falas();
  dlg.clear();
  item(j, QStringLiteral("C200"), QStringLiteral("."), {QStringLiteral("1")}, QStringLiteral("999999450,00"));
  grava(j);
  EXPECT_TRUE(recusado(QStringLiteral("Total do pedido 1.000.000.000,00"))) << falas();
  EXPECT_EQ(linhas(j.kind()), 1);
  dlg.clear();
  j.ValDig->setFocus();
  j.ValDig->selectAll();
  digita(j.ValDig, QStringLiteral("999999449,99"));
  tecla(j.ValDig, Qt::Key_Return);
  tecla(j.PercIpi, Qt::Key_Return);
  tecla(j.SubTri, Qt::Key_Return);
  grava(j);
  EXPECT_FALSE(recusado(QString())) << falas();
  ASSERT_EQ(linhas(j.kind()), 2) << falas();
  documents::calculaTotaisPedido(dm(), j.kind(), 2, {});
  EXPECT_EQ(totais(j.kind()).first, M("999999999.99"));
  j.close();
}

// Whatever the calculation can raise a total by takes a line past the limit
// though its typed value times its quantity stays within it: each is
// refused, and the same document without it taken.
TEST_F(LimiteDoDocumento, EveryFactorThatRaisesTheTotalIsWeighed) {
  const documents::DocumentKind& k = documents::orderKind();
  struct Caso {
    const char* nome;
    const char* valor;
    std::function<void(documents::ItemInput&)> linha;
    const char* guardado;  // a statement run on the document first, or nullptr
  };
  const Caso casos[] = {
      {"IPI", "900000000", [](documents::ItemInput& l) { l.ipiPer = M("12"); }, nullptr},
      {"ST", "900000000", [](documents::ItemInput& l) { l.subTri = M("12"); }, nullptr},
      {"acréscimo no item", "900000000", [](documents::ItemInput& l) { l.percDes = M("-12"); }, nullptr},
      {"acréscimo na cascata", "950000000", [](documents::ItemInput& l) { l.discounts = {M("2"), M("-12")}; },
       nullptr},
      {"descontos acima de 200%", "200000000", [](documents::ItemInput& l) { l.discounts = {M("350"), M("350")}; },
       nullptr},
      {"tamanhos além da quantidade", "600000000", [](documents::ItemInput& l) { l.sizes[0] = M("2"); }, nullptr},
      {"acréscimo final", "900000000", [](documents::ItemInput&) {},
       "insert into PERMULFIN (PEDIDO, SEQ, PERCENTUAL) values (2, 1, -12)"},
      {"IPI de um item gravado", "1", [](documents::ItemInput& l) { l.qtdTotal = M("0"); },
       "insert into IMPPED (PEDIDO, FORNECEDOR, CLASSE, SEQUSUARIO, COR, SEQ, ITEM, PRODUTO, VALORDIGITADO, "
       "QTDTOTAL, IPIPER) values (2, 10, 2, 1, '.', 1, 1, 'CINTO2', 900000000, 1, 12)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    capa(k, 2);
    if (c.guardado) db::execute(main(), QString::fromUtf8(c.guardado));
    documents::ItemInput l;
    l.pedido = 2;
    l.fornecedor = 10;
    l.classe = 2;
    l.seqUsuario = 5;
    l.cor = QStringLiteral(".");
    l.seq = l.item = 2;
    l.produto = QStringLiteral("C200");
    l.valorDigitado = M(c.valor);
    l.qtdTotal = M("1");
    const documents::ItemInput sem = l;
    if (!c.guardado) {
      EXPECT_EQ(documents::recusaPeloLimite(dm(), k, 2, {}, sem), std::nullopt);
    }
    c.linha(l);
    const auto recusa = documents::recusaPeloLimite(dm(), k, 2, {}, l);
    EXPECT_TRUE(recusa && recusa->contains(QStringLiteral("fora do limite (0 a 999.999.999,99)")))
        << recusa.value_or(QStringLiteral("aceita")).toStdString();
    db::execute(main(), QStringLiteral("delete from PERMULFIN"));
    db::execute(main(), QStringLiteral("delete from IMPPED"));
    db::execute(main(), QStringLiteral("delete from CAPPED"));
  }
}

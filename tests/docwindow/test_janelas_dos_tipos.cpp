// Every kind's entry window and items window held against the kind's own
// tables: the captions of its fields and buttons, the controls it has not,
// the items grid's columns and footer. The claim's and the bonus's as their
// documents give them; the order's and the quote's as they stand.
#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>

#include "../orders/Fixture.h"
#include "app/WindowRegistry.h"
#include "docwindow/DocumentoForm.h"
#include "docwindow/ItensDocumentoForm.h"

using namespace pedidos;

namespace test_janelas_dos_tipos {

// A control by object name and the caption it shows: a field's is the
// label beside it.
struct Legenda {
  // Object name looked up with findChild on the window under test. It is read as Latin-1, so it
  // has to stay plain ASCII; accented text belongs in texto.
  const char* controle;
  QString texto;
};

// One document kind with what its two windows must show. The rows of kTipos fill the members by
// position, so a member added or moved here means changing every row in the same way.
struct Tipo {
  const char* nome;
  // Numbers under which WindowRegistry opens the entry window and the items window.
  int janela, janelaItens;
  QStringList paginas;
  // Entry window controls checked twice: for the exact caption and for being shown. Each must
  // exist under its name, or the test stops.
  std::vector<Legenda> legendas;
  // A name here must still exist as a widget in the window; being absent means hidden, not
  // missing.
  QStringList ausentes;          // controls the kind has not
  QStringList colunas;           // the items grid's titles shown, the sizes left out
  QStringList botoesItens;       // the items window's footer, in order
  std::vector<Legenda> legendasItens;
  // Checked by the control's own hidden flag only, without looking at its parents. An empty list,
  // as the order has, checks nothing.
  QStringList ausentesItens;
};

// The captions hold accents, so the literals are decoded as UTF-8. The tables can then be compared
// with the QString a widget returns.
QString S(const char* s) { return QString::fromUtf8(s); }

// Shared by the claim and the bonus, so a change here alters what both expect. It must stay
// defined above kTipos, whose initialiser copies it: within one source file such objects are
// initialised in the order of their definitions.
const QStringList kColunasGarantia{S("ITEM"),     S("PRODUTO"),   S("DESCRICAO"), S("COMPLEMENTO"),
                                   S("Vl.Digit."), S("Qtd.Tot."), S("Vl.Unit."),  S("Sub.Trib."),
                                   S("IPIPER"),   S("%Des."),     S("COR")};

// Captions are compared character by character, trailing and leading blanks included: "Observação
// " and "  Itens da bonificação" match only with their spaces. The order of legendas and ausentes
// is free, while paginas, colunas and botoesItens are compared in order.
const Tipo kTipos[] = {
    {"garantia",
     67,
     68,
     {S("Capa garantia"), S("Itens da garantia"), S("Finaliza garantia")},
     {{"Pedido", S("Num.Garantia")},
      {"DataPedido", S("Dt.do pedido")},
      {"CodigoFornecedor", S("Código da representada")},
      {"CodigoVendedor", S("Cõdigo do vendedor")},
      {"Colecao", S("Coleção")},
      {"Comprador", S("Comprador")},
      {"OrdCom", S("Num.Ordem Compra")},
      {"Referencia", S("Tabela referência")},
      {"GraCapItem", S("GRAVA >> ITENS")},
      {"GraCap", S("GRAVA")},
      {"AjustarCapa", S("AJUSTAR")},
      {"SpeedButton32", S("TROCAR CLIENTE")},
      {"SpeedButton29", S("ELIMINAR GARANTIA")},
      {"SpeedButton52", S("SITUAÇÃO DA GARANTIA")},
      {"CapaRapida", S("Capa rápida")},
      {"VerPed", S("Ver garantia")},
      {"EnviaEmail", S("Enviar por email")},
      {"UltPed", S("Últimas garantias")},
      {"ObsPed", S("Observação ")},
      {"CodTra", S("Transportadora ")},
      {"Frete", S("Frete")},
      {"CodTraRed", S("Transp.redespache")},
      {"ForPag", S("Forma de pagamento")},
      {"LTotPed", S("Tot.Gar.:")},
      {"LTodDes", S("Tot.Desc.")},
      {"LTotPcs", S("Tot.Pcs.: ")},
      {"CalPedido", S("Cálculo do pedido")},
      {"PerMulFinL", S("Des.mul.sob.total")},
      {"SaiTelaPerMulFin", S("Sair")},
      {"HisCli", S("Histórico do cliente")},
      {"SpeedButton51", S("Enviar para a fábrica")},
      {"SpeedButton73", S("RETORNA CAPA")},
      {"SpeedButton71", S("RETORNA ITENS")},
      {"SpeedButton20", S("AJUSTAR")},
      {"IncItens", S("incida sobre os itens (des.mult/tot)")},
      {"SI", S("sem ipi")},
      {"SB", S("sem sub.tributária")},
      {"SaiPajuste", S("Sair")},
      {"Button25", S("Grava")},
      {"SpeedButton15", S("DeletaA")},
      {"SpeedButton14", S("Sair")}},
     {S("DataEntrega"), S("PedidoRep"), S("CondicaoPagamento"), S("ValTotPed"), S("ParaExcel"), S("CopPdf"),
      S("SpeedButton35"), S("PrazoEntrega"), S("CondicaoPagamentoFinal"), S("DesPerMulNf"), S("SpeedButton34"),
      S("PolVen"), S("DirEmail"), S("SpeedButton38")},
     kColunasGarantia,
     {S("Desc.mult.para todos"), S("Desc.mult.para os sem desc."), S("Deleta item"), S("Deleta todos os itens"),
      S("Elim.todos desc.mult.")},
     {{"LDesMulItem", S("Desc. mul.item")}, {"Grava", S("Grava")}, {"SpeedButton9", S("Deleta")},
      {"Grava2", S("Grava")}, {"SpeedButton15", S("Deleta")}, {"SpeedButton7", S("Aplica")},
      {"SpeedButton8", S("Sai")}},
     {S("COD_DA_FABRICA"), S("MosTam"), S("SpeedButton1"), S("SpeedButton19"), S("SpeedButton14")}},
    {"bonificação",
     85,
     86,
     {S("Capa bonificação"), S("  Itens da bonificação"), S("Finaliza bonificação")},
     {{"Pedido", S("Num.pedido")},
      {"DataPedido", S("Dt.do pedido")},
      {"CodigoFornecedor", S("Código da representada")},
      {"CodigoVendedor", S("Código do vendedor")},
      {"Colecao", S("Coleção")},
      {"Comprador", S("Comprador")},
      {"ValTotPed", S("Valor total")},
      {"GraCapItem", S("GRAVA >> ITENS")},
      {"GraCap", S("GRAVA")},
      {"AjustarCapa", S("AJUSTAR")},
      {"SpeedButton32", S("TROCAR CLIENTE")},
      {"SpeedButton33", S("COPIAR A BONIFIC.")},
      {"SpeedButton29", S("ELIMINA BONIF.")},
      {"CapaRapida", S("Capa rápida - F2")},
      {"UltPed", S("Últimas bonif. - F3")},
      {"VerPed", S("Visualiza Bon.")},
      {"EnviaEmail", S("Enviar por email para o cliente")},
      {"SpeedButton35", S("Enviar por email para a representada")},
      {"ObsPed", S("Observação (ESC - Sai da observção)")},
      {"CodTra", S("Transportadora ")},
      {"Frete", S("Frete")},
      {"CodTraRed", S("Transp.redespacho")},
      {"CalPedido", S("Cálculo do pedido")},
      {"SpeedButton73", S("RETORNA CAPA")},
      {"SpeedButton71", S("RETORNA ITENS")},
      {"SpeedButton20", S("AJUSTAR")},
      {"IncItens", S("não incida sobre os itens (des.mult/tot)")},
      {"SI", S("sem ipi")},
      {"SB", S("sem sub.tributária")},
      {"SaiPajuste", S("Sair")},
      {"Button25", S("Grava")},
      {"SpeedButton15", S("Deleta")},
      {"SpeedButton14", S("Sair")}},
     {S("DataEntrega"), S("CondicaoPagamento"), S("OrdCom"), S("ParaExcel"), S("CopPdf"), S("ForPag"),
      S("PrazoEntrega"), S("PerComRep"), S("PerComVen"), S("PerMulFinL"), S("HisCli"), S("SpeedButton51"),
      S("DirEmail"), S("SpeedButton52")},
     kColunasGarantia,
     {S("Desc.mult.para todos"), S("Elim.todos desc.mult."), S("Deleta item"), S("Deleta todos os itens"),
      S("Desc.mult.para os sem desc.")},
     {{"LDesMulItem", S("Descontos múltipls")}, {"Grava", S("Grava")}, {"SpeedButton9", S("Deleta")},
      {"SpeedButton8", S("Sai")}},
     {S("COD_DA_FABRICA"), S("MosTam"), S("SpeedButton1"), S("SpeedButton19"), S("SpeedButton14")}},
    {"pedido",
     37,
     40,
     {S("Capa do pedido "), S("Itens do pedido"), S("Finaliza pedido")},
     {{"VerPed", S("Visualiza ped.")},
      {"EnviaEmail", S("Env. por email")},
      {"UltPed", S("Ult. pedidos - F3")},
      {"ParaExcel", S("Para Excel")},
      {"CopPdf", S("Copia pdf")},
      {"CalPedido", S("Cálculo")},
      {"SpeedButton51", S("Enviar para a fábrica")},
      {"SpeedButton34", S("Rateio de comissão")},
      {"IncItens", S("não incida sobre os itens (des.mult/tot)")},
      {"SpeedButton33", S("COPIA DO PEDIDO")},
      {"SpeedButton29", S("ELIMINAR O PEDIDO")},
      {"Button25", S("Grava.")},
      {"SpeedButton15", S("Deleta")},
      {"SpeedButton14", S("Retonra ( ESC )")}},
     {S("SpeedButton35"), S("LStatus")},
     // with size labels the quantity gives way to the size total
     {S("Exc.=1"), S("IT."), S("PRODUTO"), S("DESCRICAO"), S("Compl."), S("Vl.Digit."), S("Vl.Unit."), S("S.T."),
      S("IPI"), S("Des."), S("COR"), S("SEQ")},
     {S("Desc.mult.para todos"), S("Desc.mult.para os sem desc."), S("Deleta todos desc.mult."),
      S("Altera preço por referência"), S("Deleta item"), S("Deleta todos os itens"), S("Del.itens selecionados (1)"),
      S("+ Opções")},
     {{"LDesMulItem", S("Desc. mul.item")}, {"LPesquisa", S("Pesquisa produto")}, {"SpeedButton8", S("Sair")}},
     {}},
    {"orçamento",
     4,
     5,
     {S("Capa orçamento"), S("Itens do orçamento"), S("Finaliza orçamento")},
     {{"Pedido", S("Num. orçamento")},
      {"VerPed", S("Visualiza Orc.")},
      {"EnviaEmail", S("Enviar por email")},
      {"UltPed", S("Últimos orçam. - F3")},
      {"CalPedido", S("Cálcula")},
      {"IncItens", S("não incida sobre os itens (des.mult/tot)")},
      {"Button25", S("Grava")},
      {"SpeedButton15", S("Deleta")},
      {"SpeedButton14", S("Sair")}},
     {S("SpeedButton35"), S("CadTra"), S("ConPed"), S("CadCli"), S("SpeedButton51"), S("SpeedButton34")},
     {S("ITEM"), S("PRODUTO"), S("DESCRICAO"), S("COMPLEMENTO"), S("Vl.Digit."), S("Qtd.Tot."), S("Vl.Unit."),
      S("S.T."), S("IPIPER"), S("%Des."), S("COR")},
     {S("Desc.mult.para todos"), S("Altera preço por referência"), S("Desc.mult.para os sem desc."),
      S("Deleta item"), S("Deleta todos desc.mult."), S("Deleta todos os itens"), S("+ Opções")},
     {{"SpeedButton13", S("CANCELA")}, {"SpeedButton8", S("Sai")}},
     {S("SpeedButton19"), S("SpeedButton19b"), S("MosTam")}},
};

// What a control shows: a button's or label's text, a field's label.
QString legenda(QWidget* janela, QWidget* w) {
  // A button answers with its own text before any label is considered, so a label set beside it
  // cannot take its place.
  if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
  // The label is tied to its field by Qt's buddy link, not by position on the window. A field
  // whose label has no buddy set falls through to the last line.
  for (QLabel* l : janela->findChildren<QLabel*>())
    if (l->buddy() == w) return l->text();
  // Reached for a label that is itself the named control, such as LTotPed, once no other label has
  // it as buddy.
  if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
  // A visible marker instead of an empty string, so that a failed comparison tells a control
  // without a caption from one whose caption is blank.
  return QStringLiteral("(sem legenda)");
}

// Part of the window as built: the control and what holds it not hidden,
// whatever page is current and whichever floating panel is closed.
// Whether w lies in a hidden panel placed over the window, shown on demand.
bool emPainelFlutuante(QWidget* w, QWidget* janela) {
  // Starts at the parent, so w being a hidden frame itself does not count. A panel is recognised
  // by three things together: it is a direct child of the window, it is a QFrame, and it is hidden
  // at this moment. A hidden group deeper down is not taken for one.
  for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget())
    if (p->parentWidget() == janela && qobject_cast<QFrame*>(p) && p->isHidden()) return true;
  return false;
}

// Uses isHidden, the widget's own flag, and not isVisible, which would be false for everything on
// a page that is not current. The walk goes from w up to the window and stops at the first hidden
// widget that is not excused.
bool mostrado(QWidget* w, QWidget* janela) {
  for (QWidget* p = w; p && p != janela; p = p->parentWidget()) {
    // QStackedWidget hides the pages that are not current, and QTabWidget keeps its pages in one.
    // A page's flag therefore says nothing about the control and is skipped.
    const bool pagina = qobject_cast<QStackedWidget*>(p->parentWidget()) != nullptr;
    // The test p != w keeps the excuse for what holds the control. If the named control is itself
    // a hidden frame on the window, it counts as not shown.
    const bool flutuante = p != w && p->parentWidget() == janela && qobject_cast<QFrame*>(p) && p->isHidden();
    if (pagina || flutuante) continue;
    if (p->isHidden()) return false;
  }
  return true;
}

// Adds nothing to Base; it gives these tests a suite name of their own.
class JanelasDosTipos : public Base {};

}  // namespace test_janelas_dos_tipos

using namespace test_janelas_dos_tipos;

// Goes through the four kinds in one test. An ASSERT that fails ends the whole run, so the kinds
// after it are not checked, while a failed EXPECT lets the loop go on.
TEST_F(JanelasDosTipos, EachKindsWindowsShowItsOwnCaptionsControlsAndColumns) {
  // an item with sizes, whose manufacturer has size labels
  for (const Tipo& t : kTipos) {
    // Puts the kind's name into each failure message of this turn of the loop, since the same
    // lines run for all four.
    SCOPED_TRACE(t.nome);
    QDialog* d = app::WindowRegistry::instance().showModeless(t.janela, {{QStringLiteral("CodCli"), 1}});
    // The cast gives null both when no window was returned and when it is of another class, so the
    // ASSERT covers the two cases before j is used.
    auto* j = qobject_cast<docwindow::DocumentoForm*>(d);
    ASSERT_TRUE(j);
    QApplication::setActiveWindow(j);
    processa();
    // value(p) gives an empty string past the end of the list, so a kind listed with too few pages
    // fails the comparison instead of reading out of range.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(j->Tela1->tabText(p), t.paginas.value(p));
    for (const Legenda& l : t.legendas) {
      QWidget* w = j->findChild<QWidget*>(QString::fromLatin1(l.controle));
      ASSERT_TRUE(w) << l.controle;
      // Compared as std::string so that gtest prints both texts readably when they differ.
      EXPECT_EQ(legenda(j, w).toStdString(), l.texto.toStdString()) << l.controle;
      // A hidden control can still carry the right caption, hence the separate check.
      EXPECT_TRUE(mostrado(w, j)) << l.controle;
    }
    for (const QString& a : t.ausentes) {
      // a control of that name on the window itself, not one a panel shown
      // on demand gives the same name
      QList<QWidget*> ws = j->findChildren<QWidget*>(a);
      // Without this, a misspelt name would find no widgets and the loop below would pass without
      // checking anything.
      ASSERT_FALSE(ws.isEmpty()) << a.toStdString();
      QList<QWidget*> proprios = ws;
      proprios.removeIf([j](QWidget* w) { return emPainelFlutuante(w, j); });
      // With one control on the window and a namesake in a closed panel, only the first is
      // checked. If all of them lie in closed panels, the full list is used, so that at least one
      // is checked. There mostrado overlooks the closed panel, and the control passes only if it,
      // or something between it and the panel, is hidden.
      for (QWidget* w : proprios.isEmpty() ? ws : proprios) EXPECT_FALSE(mostrado(w, j)) << a.toStdString();
    }
    // The entry window is closed before the items window opens, so the two are not on screen
    // together.
    j->close();
    processa();

    QDialog* di = app::WindowRegistry::instance().showModeless(
        t.janelaItens, {{QStringLiteral("Pedido"), 1}, {QStringLiteral("CodRep"), 10}});
    auto* w = qobject_cast<docwindow::ItensDocumentoForm*>(di);
    ASSERT_TRUE(w);
    QApplication::setActiveWindow(w);
    processa();
    QStringList colunas;
    int tamanhos = 0;
    // Goes by the model's column numbers, so the titles come in model order even if the header
    // shows the sections in another.
    for (int c = 0; c < w->m_itens->columnCount(); ++c) {
      if (w->DBGrid1->isColumnHidden(c)) continue;
      // Columns 11 to 25 are the sizes, 26 - 11 = 15 of them, and are only counted. Column 10 and
      // column 26 still give their titles.
      if (c >= 11 && c < 26) ++tamanhos;
      else colunas << w->m_itens->headerData(c, Qt::Horizontal).toString();
    }
    EXPECT_EQ(colunas, t.colunas);
    // All fifteen size columns must be shown for every kind; a single hidden one gives 14 and
    // fails.
    EXPECT_EQ(tamanhos, 15);
    QStringList botoes;
    // The footer has no name of its own here: it is reached as the layout of the widget that holds
    // SpeedButton5. Moving that button to another parent would make the test read another layout.
    QLayout* rodape = w->SpeedButton5->parentWidget()->layout();
    // A std::function because the lambda calls itself by name for nested layouts, which one
    // declared with auto could not do.
    std::function<void(QLayout*)> coleta = [&](QLayout* l) {
      for (int i = 0; i < l->count(); ++i) {
        // An item is either a nested layout or a widget, and the other accessor gives null.
        // Descending at once keeps the captions in layout order, and the cast below accepts a null
        // widget.
        if (QLayout* f = l->itemAt(i)->layout()) coleta(f);
        auto* b = qobject_cast<QToolButton*>(l->itemAt(i)->widget());
        // Only tool buttons that are not hidden are listed, so one hidden for a kind must be left
        // out of its botoesItens.
        if (b && !b->isHidden()) botoes << b->text();
      }
    };
    coleta(rodape);
    EXPECT_EQ(botoes, t.botoesItens);
    for (const Legenda& l : t.legendasItens) {
      QWidget* x = w->findChild<QWidget*>(QString::fromLatin1(l.controle));
      ASSERT_TRUE(x) << l.controle;
      // Only the caption is compared here; unlike in the entry window, nothing checks that the
      // control is shown.
      EXPECT_EQ(legenda(w, x), l.texto) << l.controle;
    }
    for (const QString& a : t.ausentesItens) {
      QWidget* x = w->findChild<QWidget*>(a);
      ASSERT_TRUE(x) << a.toStdString();
      EXPECT_TRUE(x->isHidden()) << a.toStdString();
    }
    // Closed before the next kind opens its own windows.
    w->close();
    processa();
  }
}

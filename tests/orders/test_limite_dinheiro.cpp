// The limit of money and of quantities typed into every money field and
// money cell of the windows that took anything: the key that would pass
// 999.999.999,99 (1.000.000.000 for a quantity) is refused with the
// field's name and the limit, the field keeps what it held before the run
// of typing (no key pressed under the message reaches it), and what it
// holds is what is stored.
#include <QStandardItemModel>
#include <QTableView>
#include <functional>

#include "Fixture.h"
#include "bonus/RepIteDet085.h"
#include "bonus/RepIteDet086.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "finance/RepIteDet133.h"
#include "platform/ui/Fields.h"
#include "registry/maintenance/GradeEditavel.h"
#include "reports/cotas/JanelaLancamento.h"
#include "warranty/RepIteDet067.h"
#include "warranty/RepIteDet068.h"

using namespace pedidos;
using namespace Qt::StringLiterals;

namespace test_limite_dinheiro {

class LimiteDinheiro : public Base {
 protected:
  // A document of the kind with one belt, 2 at 50,00.
  void documento(const documents::DocumentKind& k) {
    db::Connection& doc = documents::documentConnection(dm(), k);
    documents::insertHeader(doc, k, {{u"PEDIDO"_s, 700}, {u"CODIGOCLIENTE"_s, 1}, {u"CODIGOFORNECEDOR"_s, 10}});
    documents::insertItem(doc, k, {{u"PEDIDO"_s, 700}, {u"ITEM"_s, 1}, {u"SEQ"_s, 1}, {u"FORNECEDOR"_s, 10},
                                   {u"CLASSE"_s, 2}, {u"SEQUSUARIO"_s, 1}, {u"PRODUTO"_s, u"CINTO2"_s},
                                   {u"DESCRICAO"_s, u"CINTO"_s}, {u"COMPLEMENTO"_s, u"."_s},
                                   {u"VALORDIGITADO"_s, 50.0}, {u"QTDTOTAL"_s, 2}, {u"T1"_s, 2},
                                   {u"PRECOUNITARIO"_s, 50.0}});
  }
};

// Where the limit is typed: a field, or a cell of a grid.
struct Alvo {
  QLineEdit* campo = nullptr;
  QTableView* grade = nullptr;
  QModelIndex celula;
  std::function<double()> gravado = {};  // what the cell's row stores
};

}  // namespace test_limite_dinheiro

using test_limite_dinheiro::Alvo;
using test_limite_dinheiro::LimiteDinheiro;

TEST_F(LimiteDinheiro, EveryMoneyFieldAndCellRefusesBeyondItsLimit) {
  std::vector<std::unique_ptr<QWidget>> janelas;
  auto mostra = [&](QWidget* w) {
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    janelas.emplace_back(w);
    w->show();
    QApplication::setActiveWindow(w);
    processa();
    return w;
  };
  auto* w133 = static_cast<TRepForDet133*>(mostra(new TRepForDet133));
  auto* w128 = static_cast<TRepForDet128*>(mostra(new TRepForDet128));
  w128->CodigoRep->setText(u"10"_s);
  w128->Ano->setText(u"2026"_s);
  w128->LancaClick();
  // the entry windows on a new document of the current customer, its header
  // typed (the total) and saved, the belt typed as an item
  auto entrada = [&](docwindow::DocumentoForm* j) {
    j->CodCli = 1;
    mostra(j);
    tecla(j->Pedido, Qt::Key_Return);
    return j;
  };
  auto itemDigitado = [&](docwindow::DocumentoForm* j) {
    QApplication::setActiveWindow(j);
    // a header typed with a total stays on its number: none here
    j->ValTotPed->clear();
    j->DataPedido->setFocus();
    processa();
    tecla(j->DataPedido, Qt::Key_Return);
    digitaEnter(j->CodigoFornecedor, u"10"_s);
    tecla(j->CodigoVendedor, Qt::Key_Return);
    j->GraCapItem->click();
    processa();
    item(*j, u"SAND1"_s, u"AZUL"_s, {u"2"_s, u"3"_s});
    return Alvo{j->ValDig};
  };
  docwindow::DocumentoForm* w085 = nullptr;
  docwindow::DocumentoForm* w067 = nullptr;
  // the items windows over a document of their kind
  auto itens = [&](docwindow::ItensDocumentoForm* j, const documents::DocumentKind& k) {
    documento(k);
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    janelas.emplace_back(j);
    abreItens(*j, 700);
    return j;
  };
  auto* w086 = itens(new TRepForDet086, documents::bonusKind());
  auto* w068 = itens(new TRepForDet068, documents::warrantyKind());
  auto celulaDoItem = [&](docwindow::ItensDocumentoForm* j, const documents::DocumentKind& k, const char* campo,
                          int coluna) {
    return Alvo{nullptr, j->DBGrid1, j->m_itens->index(0, coluna), [this, &k, campo] {
                  return valor(documents::documentConnection(dm(), k),
                               u"select %1 from %2 where PEDIDO = 700 and ITEM = 1"_s.arg(QLatin1String(campo), k.itemTable))
                      .toDouble();
                }};
  };
  auto celulaDaCota = [&](int coluna, const char* campo) {
    return Alvo{nullptr, w128->DBGrid1, w128->grade()->index(0, coluna), [this, campo] {
                  return valor(main(), u"select %1 from COTREA where ID = (select min(ID) from COTREA)"_s.arg(
                                           QLatin1String(campo)))
                      .toDouble();
                }};
  };
  const QString dinheiro = u"fora do limite (0 a 999.999.999,99)"_s;
  const QString quantidade = u"fora do limite (0 a 1.000.000.000)"_s;
  const int vlDigit = 5, qtdTot = 6;  // VALORDIGITADO, QTDTOTAL in the items grid
  struct Caso {
    const char* onde;
    Alvo alvo;
    QString recusa;
    QString demais;  // a key more than the limit
    std::function<Alvo()> caminho = {};  // the way to the field, walked when its turn comes
  };
  const Caso casos[] = {
      {"133 Valor", {w133->ValTit}, u"Valor "_s + dinheiro, u"1000000000"_s},
      {"133 Valor entrada", {w133->ValEnt}, u"Valor entrada "_s + dinheiro, u"1000000000"_s},
      {"133 Valor da parcela", {w133->ParValor}, u"Valor da parcela "_s + dinheiro, u"1000000000"_s},
      {"133 Valor do cheque", {w133->ValChe}, u"Valor do cheque "_s + dinheiro, u"1000000000"_s},
      {"133 Valor Pago", {w133->ValPag}, u"Valor Pago "_s + dinheiro, u"1000000000"_s},
      {"133 Valor, with its thousands", {w133->ValTit}, u"Valor "_s + dinheiro, u"999.999.999,999"_s},
      {"128 COTAQTD", celulaDaCota(2, "COTAQTD"), u"COTAQTD "_s + quantidade, u"10000000000"_s},
      {"128 COTAVALOR", celulaDaCota(3, "COTAVALOR"), u"COTAVALOR "_s + dinheiro, u"1000000000"_s},
      {"085 Valor total", {}, u"Valor total "_s + dinheiro, u"1000000000"_s,
       [&] { return Alvo{(w085 = entrada(new TRepForDet085))->ValTotPed}; }},
      {"085 Valor Unitário", {}, u"Valor Unitário "_s + dinheiro, u"1000000000"_s, [&] { return itemDigitado(w085); }},
      {"067 Valor Unitário", {}, u"Valor Unitário "_s + dinheiro, u"1000000000"_s,
       [&] { return itemDigitado(w067 = entrada(new TRepForDet067)); }},
      {"086 value cell", celulaDoItem(w086, documents::bonusKind(), "VALORDIGITADO", vlDigit),
       w086->m_itens->headerData(vlDigit, Qt::Horizontal).toString() + u" "_s + dinheiro, u"1000000000"_s},
      {"086 quantity cell", celulaDoItem(w086, documents::bonusKind(), "QTDTOTAL", qtdTot),
       w086->m_itens->headerData(qtdTot, Qt::Horizontal).toString() + u" "_s + quantidade, u"10000000000"_s},
      {"068 value cell", celulaDoItem(w068, documents::warrantyKind(), "VALORDIGITADO", vlDigit),
       w068->m_itens->headerData(vlDigit, Qt::Horizontal).toString() + u" "_s + dinheiro, u"1000000000"_s},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.onde);
    Caso c = caso;
    if (c.caminho) c.alvo = c.caminho();
    // the window of the field in front, as the user has it
    QWidget* janela = (c.alvo.campo ? static_cast<QWidget*>(c.alvo.campo) : c.alvo.grade)->window();
    QApplication::setActiveWindow(janela);
    processa();
    dlg.clear();
    // keys pressed while the refusal shows, on the field or the grid
    dlg.onRecord = [&c](const testsupport::ScriptedDialogs::Record& r) {
      if (r.kind != ui::Dialogs::Kind::Mensagem) return;
      QWidget* alvo = QApplication::focusWidget() ? QApplication::focusWidget()
                                                  : (c.alvo.campo ? static_cast<QWidget*>(c.alvo.campo) : c.alvo.grade);
      digita(alvo, u"055"_s);
    };
    if (QLineEdit* e = c.alvo.campo) {
      e->setFocus();
      processa();
      dlg.clear();
      // a value there, all of it selected and typed over
      e->setText(u"12,34"_s);
      e->selectAll();
      digita(e, c.demais);
      processa();
      EXPECT_EQ(falas(), c.recusa.toStdString());
      // neither the part of the run taken before the refused key nor the
      // keys pressed under the message: the field as it was, in focus
      EXPECT_EQ(e->text().toStdString(), "12,34");
      EXPECT_EQ(foco(), e) << nome(foco());
      dlg.onRecord = nullptr;
      // the limit itself is taken
      dlg.clear();
      e->clear();
      digita(e, c.recusa.contains(u"1.000.000.000"_s) ? u"1000000000"_s : u"999.999.999,99"_s);
      processa();
      EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
      continue;
    }
    // a cell: the first key opens its editor, which takes the others
    const double antes = c.alvo.gravado();
    c.alvo.grade->setFocus();
    c.alvo.grade->setCurrentIndex(c.alvo.celula);
    const QString textoAntes = c.alvo.celula.data().toString();
    processa();
    for (int i = 0; i < c.demais.size(); ++i)
      QTest::keyClicks(i == 0 ? static_cast<QWidget*>(c.alvo.grade) : QApplication::focusWidget(), c.demais.mid(i, 1));
    processa();
    EXPECT_EQ(falas(), c.recusa.toStdString());
    dlg.onRecord = nullptr;
    // the edit ended: the cell and its row keep what they had, and no key
    // pressed under the message opened it again
    EXPECT_EQ(c.alvo.celula.data().toString().toStdString(), textoAntes.toStdString());
    EXPECT_EQ(c.alvo.gravado(), antes);
    EXPECT_FALSE(qobject_cast<QLineEdit*>(QApplication::focusWidget())) << nome(foco());
  }

  // the largest unit value is taken, but five pairs of it would pass the
  // limit: GRAVA refuses the item and stores nothing
  const documents::DocumentKind& garantia = documents::warrantyKind();
  const auto itensGravados = [&] {
    return conta(documents::documentConnection(dm(), garantia), u"select count(*) from %1"_s.arg(garantia.itemTable));
  };
  const int antes = itensGravados();
  QApplication::setActiveWindow(w067);
  w067->ValDig->setFocus();
  processa();
  ASSERT_EQ(w067->ValDig->text(), u"999.999.999,99"_s);
  dlg.clear();
  tecla(w067->ValDig, Qt::Key_Return);
  tecla(w067->PercIpi, Qt::Key_Return);
  tecla(w067->SubTri, Qt::Key_Return);
  grava(*w067);
  // the refusal names the figure (five pairs with the product's IPI of 10 %) and the limit
  EXPECT_TRUE(dlg.texts().contains(u"valor do item 5.499.999.999,95 fora do limite (0 a 999.999.999,99)"_s)) << falas();
  EXPECT_EQ(itensGravados(), antes);
}

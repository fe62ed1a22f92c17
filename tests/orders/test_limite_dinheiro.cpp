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
#include "billing/RepIteDet045.h"
#include "platform/core/Format.h"
#include "bonus/RepIteDet085.h"
#include "bonus/RepIteDet086.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "finance/RepIteDet133.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "registry/catalogue/Janelas.h"
#include "registry/catalogue/RepIteDet032.h"
#include "registry/catalogue/RepIteDet034.h"
#include "registry/customers/groups/RepIteDet016.h"
#include "registry/maintenance/GradeEditavel.h"
#include "registry/policies/RepIteDet174.h"
#include "registry/policies/RepIteDet176.h"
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
  QModelIndex celula = {};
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
    // a cell: what it takes whole and stores (an item's value at the limit
    // would take its two pairs past it); nullptr: nothing more
    const char* aceito = nullptr;
  };
  const Caso casos[] = {
      {"133 Valor", {w133->ValTit}, u"Valor "_s + dinheiro, u"1000000000"_s},
      {"133 Valor entrada", {w133->ValEnt}, u"Valor entrada "_s + dinheiro, u"1000000000"_s},
      {"133 Valor da parcela", {w133->ParValor}, u"Valor da parcela "_s + dinheiro, u"1000000000"_s},
      {"133 Valor do cheque", {w133->ValChe}, u"Valor do cheque "_s + dinheiro, u"1000000000"_s},
      {"133 Valor Pago", {w133->ValPag}, u"Valor Pago "_s + dinheiro, u"1000000000"_s},
      {"133 Valor, with its thousands", {w133->ValTit}, u"Valor "_s + dinheiro, u"999.999.999,999"_s},
      {"128 COTAQTD", celulaDaCota(2, "COTAQTD"), u"COTAQTD "_s + quantidade, u"10000000000"_s, {}, "1000000000"},
      {"128 COTAVALOR", celulaDaCota(3, "COTAVALOR"), u"COTAVALOR "_s + dinheiro, u"1000000000"_s, {},
       "999.999.999,99"},
      {"085 Valor total", {}, u"Valor total "_s + dinheiro, u"1000000000"_s,
       [&] { return Alvo{(w085 = entrada(new TRepForDet085))->ValTotPed}; }},
      {"085 Valor Unitário", {}, u"Valor Unitário "_s + dinheiro, u"1000000000"_s, [&] { return itemDigitado(w085); }},
      {"067 Valor Unitário", {}, u"Valor Unitário "_s + dinheiro, u"1000000000"_s,
       [&] { return itemDigitado(w067 = entrada(new TRepForDet067)); }},
      {"086 value cell", celulaDoItem(w086, documents::bonusKind(), "VALORDIGITADO", vlDigit),
       w086->m_itens->headerData(vlDigit, Qt::Horizontal).toString() + u" "_s + dinheiro, u"1000000000"_s, {},
       "12.345.678,99"},
      {"086 quantity cell", celulaDoItem(w086, documents::bonusKind(), "QTDTOTAL", qtdTot),
       w086->m_itens->headerData(qtdTot, Qt::Horizontal).toString() + u" "_s + quantidade, u"10000000000"_s},
      {"068 value cell", celulaDoItem(w068, documents::warrantyKind(), "VALORDIGITADO", vlDigit),
       w068->m_itens->headerData(vlDigit, Qt::Horizontal).toString() + u" "_s + dinheiro, u"1000000000"_s, {},
       "12.345.678,99"},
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
    // a value up to the limit is taken, stored to the cent and shown whole
    if (!c.aceito) continue;
    const QString limite = QString::fromLatin1(c.aceito);
    dlg.clear();
    c.alvo.grade->setFocus();
    c.alvo.grade->setCurrentIndex(c.alvo.celula);
    processa();
    for (int i = 0; i < limite.size(); ++i)
      QTest::keyClicks(i == 0 ? static_cast<QWidget*>(c.alvo.grade) : QApplication::focusWidget(), limite.mid(i, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    processa();
    EXPECT_TRUE(dlg.texts().isEmpty()) << falas();
    EXPECT_NEAR(c.alvo.gravado(), core::parseBrMoney(limite)->toDouble(), 0.0001);
    const QString mostrado = c.alvo.celula.data().toString();
    EXPECT_GE(c.alvo.grade->columnWidth(c.alvo.celula.column()),
              c.alvo.grade->fontMetrics().horizontalAdvance(mostrado) + 4)
        << mostrado.toStdString();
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

// The money fields made apart from the form builder's own, or given a width
// of their own: 016's minimum order, the value bands of 174 and 176, the
// prices of 032 and 034, 045's delivered value and commission, the items'
// unit value. Typed without thousands dots and left, each shows the value
// whole and stores it to the cent (a field of 12 characters cut
// 999.999.999,99 to 999.999.999, and 12.345.678,99 to 12.345.678,9).
TEST_F(LimiteDinheiro, EveryMoneyFieldKeepsAValueUpToTheLimitWhole) {
  std::vector<std::unique_ptr<QWidget>> janelas;
  auto mostra = [&](QWidget* w) {
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    janelas.emplace_back(w);
    w->show();
    QApplication::setActiveWindow(w);
    processa();
  };
  const auto real = [this](db::Connection& c, const QString& sql) { return valor(c, sql).toDouble(); };
  auto* w016 = new TRepForDet016;
  auto* w174 = new TRepForDet174;
  auto* w176 = new TRepForDet176;
  auto* w032 = new TRepForDet032;
  auto* w034 = new TRepForDet034;
  w034->setProperty("CodLinPro", 10);
  w034->setProperty("CodClaPro", 1);
  w034->setProperty("SeqPro", 1);
  auto* w045 = new TRepForDet045;
  for (QWidget* w : std::initializer_list<QWidget*>{w016, w174, w176, w032, w034, w045}) mostra(w);
  exec(trans(), u"update VENDEDOR set COMISSAO = 2 where CODIGO = 3"_s);
  // 045: an order of the limit's value for each value typed, its panel open
  int pedido = 950;
  auto painel045 = [&] {
    ++pedido;
    exec(main(), u"insert into CAPPED (PEDIDO, CODIGOCLIENTE, CODIGOFORNECEDOR, CODIGOVENDEDOR, DATAPEDIDO, "
                  "CONDICAOPAGAMENTO, VALORPEDIDO, VALORENTREGUE, SALDOPEDIDO, QTDTOTAL, CANCELADO, BORDERO, LANCADO) "
                  "values (%1, 1, 10, 3, '2026-03-10', '30', 999999999.99, 0, 999999999.99, 10, 0, 2, 0)"_s.arg(pedido));
    QApplication::setActiveWindow(w045);
    w045->NumPed->setFocus();
    processa();
    w045->NumPed->setText(QString::number(pedido));
    tecla(w045->NumPed, Qt::Key_Return);
    tecla(w045->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(w045->TelaBai->isVisible()) << falas();
  };
  auto posta045 = [&] {
    w045->NotFis->setText(u"NF%1"_s.arg(pedido));
    w045->Efetiva->click();
    processa();
    EXPECT_FALSE(w045->TelaBai->isVisible()) << falas();
  };
  auto nota045 = [&](const char* coluna) {
    return real(trans(), u"select %1 from NFPED where PEDIDO = %2"_s.arg(QLatin1String(coluna)).arg(pedido));
  };
  auto politica = [&](QWidget* w, QLineEdit* rep) {
    QApplication::setActiveWindow(w);
    rep->setText(u"10"_s);
  };
  struct Caso {
    const char* onde;
    std::function<QLineEdit*()> abre;  // the way to the field
    std::function<void()> grava;
    std::function<double()> gravado;
    bool formata = true;  // shown in the display form once left (045's value stays as typed)
  };
  const Caso casos[] = {
      {"016 Valor mínimo do pedido",
       [&] {
         QApplication::setActiveWindow(w016);
         w016->Codigo->setFocus();
         processa();
         w016->Codigo->clear();
         tecla(w016->Codigo, Qt::Key_Return);  // a new group
         w016->Descricao->setText(u"REDE"_s);
         return w016->ValMin;
       },
       [&] { w016->GravaClick(); },
       [&] { return real(main(), u"select VALMINPED from GRUCLI where CODIGO = (select max(CODIGO) from GRUCLI)"_s); }},
      {"174 Valor mínimo (de)", [&] { politica(w174, w174->Rep); return w174->ValMin; }, [&] { w174->GravaClick(); },
       [&] { return real(trans(), u"select VALINI from POLVEN where ID = (select max(ID) from POLVEN)"_s); }},
      {"174 Valor máximo (até)", [&] { politica(w174, w174->Rep); return w174->ValMax; }, [&] { w174->GravaClick(); },
       [&] { return real(trans(), u"select VALFIN from POLVEN where ID = (select max(ID) from POLVEN)"_s); }},
      {"176 Valor mínimo (de)", [&] { politica(w176, w176->Rep); return w176->ValMin; }, [&] { w176->GravaClick(); },
       [&] { return real(trans(), u"select VALINI from POLVENCONPAG where ID = (select max(ID) from POLVENCONPAG)"_s); }},
      {"176 Valor máximo (até)", [&] { politica(w176, w176->Rep); return w176->ValMax; }, [&] { w176->GravaClick(); },
       [&] { return real(trans(), u"select VALFIN from POLVENCONPAG where ID = (select max(ID) from POLVENCONPAG)"_s); }},
      {"032 Preço",
       [&] {
         QApplication::setActiveWindow(w032);
         for (auto [campo, texto] : {std::pair{w032->CodigoRep, "10"}, std::pair{w032->CodCla, "1"},
                                     std::pair{w032->Colecao, ".."}}) {
           campo->setFocus();
           processa();
           campo->setText(QString::fromLatin1(texto));
           tecla(campo, Qt::Key_Return);
         }
         dlg.queue(int(ui::Answer::Yes));  // the sandal stored: changed
         w032->COD_DA_FABRICA->setFocus();
         processa();
         w032->COD_DA_FABRICA->setText(u"SAND1"_s);
         tecla(w032->COD_DA_FABRICA, Qt::Key_Return);
         EXPECT_EQ(w032->Cond, 1) << falas();
         return static_cast<QLineEdit*>(w032->PRECO_VENDA);
       },
       [&] { w032->GravaClick(); },
       [&] { return real(trans(), u"select PRECO_VENDA from PRODUTO where COD_DA_FABRICA = 'SAND1'"_s); }},
      {"034 Preço",
       [&] {
         QApplication::setActiveWindow(w034);
         w034->Referencia->setText(u"TAB A"_s);
         return static_cast<QLineEdit*>(w034->Preco);
       },
       [&] { w034->GravaClick(); },
       [&] { return real(trans(), u"select PRECO from PREPRO where REFERENCIA = 'TAB A'"_s); }},
      {"045 Valor entregue",
       [&] {
         painel045();
         return w045->ValEnt;
       },
       posta045, [&] { return nota045("VALOR"); }, false},
      {"045 Valor da comissão",
       [&] {
         painel045();
         return w045->ValCom;
       },
       posta045, [&] { return nota045("COMISSAODIGITADA"); }},
  };
  const struct {
    const char* digitado;
    const char* mostrado;
    double gravado;
  } valores[] = {{"999999999,99", "999.999.999,99", 999999999.99}, {"12345678,99", "12.345.678,99", 12345678.99}};
  for (const Caso& c : casos)
    for (const auto& v : valores) {
      SCOPED_TRACE(std::string(c.onde) + " " + v.digitado);
      QLineEdit* e = c.abre();
      e->setFocus();
      processa();
      e->selectAll();
      dlg.clear();
      digita(e, QString::fromLatin1(v.digitado));
      // left for the next field
      QTest::keyClick(e, Qt::Key_Tab);
      processa();
      EXPECT_EQ(e->text().toStdString(), c.formata ? v.mostrado : v.digitado) << falas();
      // the whole figure in sight
      EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->contentsRect().width() - 4) << e->width();
      c.grava();
      processa();
      EXPECT_NEAR(c.gravado(), v.gravado, 0.0001) << falas();
    }
  // the bands' list shows their ends whole
  for (ui::DataGrid* g : {w174->DBGrid1, w176->DBGrid1})
    for (int i = 0; i < g->rows()->columnCount(); ++i)
      if (g->rows()->columns().at(i).field.startsWith(u"VAL"_s)) {
        EXPECT_GE(g->columnWidth(i), g->fontMetrics().horizontalAdvance(u"999.999.999,99"_s) + 8)
            << g->rows()->columns().at(i).field.toStdString();
      }
  // a comma more is refused as a key beyond the limit is, never taken as
  // another value ("1,2,3" was 1,23): the field as it was before the run
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.onde);
    QLineEdit* e = c.abre();
    e->setFocus();
    processa();
    e->setText(u"5,00"_s);
    e->selectAll();
    dlg.clear();
    digita(e, u"1,2,"_s);
    processa();
    ASSERT_EQ(dlg.texts().size(), 1) << falas();
    EXPECT_TRUE(dlg.texts().first().endsWith(u" inválido - digite uma só vírgula, antes das casas decimais (como 1.234,56)"_s))
        << falas();
    EXPECT_EQ(e->text().toStdString(), "5,00");
    EXPECT_EQ(foco(), e) << nome(foco());
    if (c.onde == std::string_view("045 Valor da comissão") || c.onde == std::string_view("045 Valor entregue"))
      w045->Cancela->click();
  }
}

// 067's item grid shows the product code that tells the items apart and
// their values whole (it showed "ABCDEFGHI…" and "1.234.56…"), as do the
// items page's unit value and net value fields.
TEST_F(LimiteDinheiro, TheClaimsItemGridShowsCodesAndValuesWhole) {
  const documents::DocumentKind& k = documents::warrantyKind();
  documento(k);
  db::Connection& doc = documents::documentConnection(dm(), k);
  exec(doc, u"update %1 set PRODUTO = 'ABCDEFGHIJKLMNOPQR', VALORDIGITADO = 1234567.89, PRECOUNITARIO = 999999999.99 "
             "where PEDIDO = 700"_s.arg(k.itemTable));
  TRepForDet067 j;
  j.setAttribute(Qt::WA_DeleteOnClose, false);
  j.CodCli = 1;
  j.PedTra = 700;
  j.show();
  QApplication::setActiveWindow(&j);
  processa();
  tecla(j.Pedido, Qt::Key_Return);
  ASSERT_EQ(j.numero(), 700) << falas();
  j.Tela1->setCurrentIndex(1);
  processa();
  ASSERT_TRUE(j.DBGridItem->hasCurrent()) << falas();
  const QFontMetrics fm(j.DBGridItem->font());
  for (const char* campo : {"PRODUTO", "VALORDIGITADO", "PRECOUNITARIO"}) {
    int c = -1;
    for (int i = 0; i < j.DBGridItem->rows()->columnCount(); ++i)
      if (j.DBGridItem->rows()->columns().at(i).field == QLatin1String(campo)) c = i;
    ASSERT_GE(c, 0) << campo;
    const QString texto = j.DBGridItem->rows()->index(0, c).data().toString();
    EXPECT_FALSE(texto.isEmpty()) << campo;
    EXPECT_GE(j.DBGridItem->columnWidth(c), fm.horizontalAdvance(texto) + 8) << campo << " " << texto.toStdString();
  }
  for (QLineEdit* e : {j.ValDig, j.ValLiqDis}) {
    e->setText(u"999.999.999,99"_s);
    EXPECT_LE(e->fontMetrics().horizontalAdvance(e->text()), e->contentsRect().width() - 4) << e->objectName().toStdString();
  }
  j.SitPed = 0;
  j.close();
}

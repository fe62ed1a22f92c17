/*
 * Builds and runs the window in which the items of one document are corrected in place, with side
 * panels for discounts, for changes to all items and for price references. The descriptor given at
 * construction decides which columns, buttons and captions exist; Pedido and CodRep must hold the
 * document and the manufacturer before FormActivate loads the grid. An edited cell or a pressed
 * button is handed to the itensjanela functions with the number read from the row's ITEM cell, and
 * the rows are then read back where the change can touch more than that cell. m_carregando is
 * raised while the code itself fills the grid, so that its own changes are not taken for typing.
 * ItemSalva holds the item whose discounts are shown and must be set before CarregaDescontosItem
 * runs.
 */
#include "docwindow/ItensDocumentoForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "documents/DocumentTables.h"
#include "docwindow/Descontos.h"
#include "docwindow/ItensJanela.h"
#include "docwindow/Operacoes.h"
#include "platform/core/Format.h"
#include "platform/ui/Flow.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Catalogo.h"
#include "registry/productlookup/Simulacao.h"

namespace docwindow {

namespace {

// The instance is dereferenced without a test, so the data module must exist before the window is
// used.
data::DataModule& dm() { return *data::DataModule::instance(); }

// The display formats of the money and percentage columns.
const char* formatoDaColuna(const QString& campo) {
  // A null result means the column has no numeric format, and mostra then falls back to the plain
  // quantity or the field's text.
  if (campo == QLatin1String("VALORDIGITADO") || campo == QLatin1String("PRECOUNITARIO")) return "##,###,##0.00";
  if (campo == QLatin1String("SUBTRI") || campo == QLatin1String("IPIPER")) return "##0.00";
  if (campo == QLatin1String("PERCDES")) return "##0.000";
  return nullptr;
}

// Every column the grid can show, in the order every kind shows them; a
// kind's descriptor says which of them its grid has and their titles.
const QStringList& colunasJanelaItens() {
  // A position in this list is also the column's number in the model: CODESC is 0, ITEM 1, T1 to
  // T15 are 11 to 25, COR 26 and SEQ 27. Code that needs a column asks coluna() by name, so a new
  // field can go in without renumbering; only the first cell of a row is addressed directly, as
  // the holder of its keys.
  static const QStringList c = [] {
    QStringList l{QStringLiteral("CODESC"),        QStringLiteral("ITEM"),     QStringLiteral("PRODUTO"),
                  QStringLiteral("DESCRICAO"),     QStringLiteral("COMPLEMENTO"), QStringLiteral("VALORDIGITADO"),
                  QStringLiteral("QTDTOTAL"),      QStringLiteral("PRECOUNITARIO"), QStringLiteral("SUBTRI"),
                  QStringLiteral("IPIPER"),        QStringLiteral("PERCDES")};
    for (int n = 1; n <= 15; ++n) l << QStringLiteral("T%1").arg(n);
    l << QStringLiteral("COR") << QStringLiteral("SEQ");
    return l;
  }();
  return c;
}

// The text of one cell. Formatted columns go through money so that their decimals are uniform,
// while a quantity is written plain, without thousands separators or padding.
QString mostra(const data::Row& r, const QString& campo) {
  if (const char* f = formatoDaColuna(campo)) return core::formatFloat(QString::fromLatin1(f), r.toMoney(campo));
  if (campo == QLatin1String("QTDTOTAL")) return r.toMoney(campo).toPlainText();
  return r.toText(campo);
}

// Gives nullopt when the text is not a number, and the callers treat that differently: Grava2Click
// shows a message, GravaClick only returns to the field, AplicaColuna takes it as zero.
std::optional<core::Money> percentual(const QString& t) { return core::parseBrMoney(t.trimmed(), false); }

// The money and quantity cells are typed within their limits.
std::optional<ui::Limite> limiteDaColuna(const QString& campo, const QString& titulo, bool tamanho) {
  // The limit carries the column's title. Columns that are neither money nor quantity get nullopt,
  // and their cells are then left without limit data.
  if (campo == QLatin1String("VALORDIGITADO") || campo == QLatin1String("PRECOUNITARIO")) return ui::Limite{titulo};
  if (campo == QLatin1String("QTDTOTAL") || tamanho)
    return ui::limiteQuantidade(titulo);
  return std::nullopt;
}

QTableView* grade(QWidget* pai, const char* nome, QStandardItemModel* m) {
  auto* g = ui::tableView(pai, nome, m);
  g->setSelectionBehavior(QAbstractItemView::SelectRows);
  g->setSelectionMode(QAbstractItemView::SingleSelection);
  return g;
}

}  // namespace

// All controls are made for all kinds and only afterwards hidden, disabled or renamed from the
// descriptor, so the member pointers and the connections below are valid whatever the kind shows.
ItensDocumentoForm::ItensDocumentoForm(const Descritor& d, int numero, const QString& titulo, QWidget* parent)
    : Form(numero, titulo, parent), m_d(d) {
  // Size cells start editable; MontaColunasTamanho narrows this once the sizes of a row's product
  // are known.
  std::fill(std::begin(m_tamEditavel), std::end(m_tamEditavel), true);
  auto* v = new QVBoxLayout(body());
  auto* topo = new QHBoxLayout;
  topo->addWidget(ui::label(body(), "LPesquisa", QStringLiteral("Pesquisa produto")));
  COD_DA_FABRICA = ui::lineEdit(body(), "COD_DA_FABRICA", 30, ui::TextCase::Upper);
  ui::setWidthInChars(COD_DA_FABRICA, 20);
  topo->addWidget(COD_DA_FABRICA);
  topo->addWidget(ui::label(body(), "LTotalGrade", QStringLiteral("Total da grade")));
  MosTam = ui::label(body(), "MosTam", QString());
  topo->addWidget(MosTam);
  topo->addStretch();
  v->addLayout(topo);

  auto* meio = new QHBoxLayout;
  m_itens = new QStandardItemModel(0, int(colunasJanelaItens().size()), this);
  QStringList titulos;
  for (const QString& campo : colunasJanelaItens()) {
    // A column the descriptor does not list, or lists without a title, is headed by its field
    // name.
    const auto c = std::find_if(m_d.itens.colunas.begin(), m_d.itens.colunas.end(),
                                [&](const ColunaItens& x) { return x.campo == campo; });
    titulos << (c == m_d.itens.colunas.end() || c->titulo.isEmpty() ? campo : c->titulo);
  }
  m_itens->setHorizontalHeaderLabels(titulos);
  // These positions are looked up once because they are used again for each row or cell handled.
  m_colItem = coluna(QStringLiteral("ITEM"));
  m_colQtd = coluna(QStringLiteral("QTDTOTAL"));
  for (int k = 0; k < 15; ++k) m_colTam[k] = coluna(QStringLiteral("T%1").arg(k + 1));
  m_colFoco = coluna(QStringLiteral("PRODUTO"));
  DBGrid1 = grade(body(), "DBGrid1", m_itens);
  // Columns the kind lacks are hidden, not left out: the positions stay the same for all kinds,
  // and ITEM, COR and COMPLEMENTO can still be read from hidden cells.
  for (int c = 0; c < m_itens->columnCount(); ++c)
    if (!m_d.itens.temColuna(campoDaColuna(c))) DBGrid1->setColumnHidden(c, true);
  // Replaces the whole-row selection set by grade(), since here single cells are edited.
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  // the items are corrected in place: typing over a cell, or F2, edits it
  // (a double click is the deletion mark's)
  DBGrid1->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
  // a narrow screen scrolls its columns inside it
  DBGrid1->setMinimumSize(360, 300);
  meio->addWidget(DBGrid1, 1);

  // the current item's discounts, always at the right
  TelaPerMulItem = new ui::Panel(body(), QStringLiteral("TelaPerMulItem"));
  auto* pi = new QVBoxLayout(TelaPerMulItem);
  pi->addWidget(ui::label(TelaPerMulItem, "LDesMulItem", QStringLiteral("Desc. mul.item")));
  m_desItem = new QStandardItemModel(0, 2, this);
  m_desItem->setHorizontalHeaderLabels({QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
  DBGrid7 = grade(TelaPerMulItem, "DBGrid7", m_desItem);
  DBGrid7->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pi->addWidget(DBGrid7);
  pi->addWidget(ui::label(TelaPerMulItem, "LPerMul", QStringLiteral("Desconto(%)")));
  PerMul = ui::lineEdit(TelaPerMulItem, "PerMul", 10);
  pi->addWidget(PerMul);
  Grava = ui::pushButton(TelaPerMulItem, "Grava", QStringLiteral("Grava"));
  SpeedButton9 = ui::pushButton(TelaPerMulItem, "SpeedButton9", QStringLiteral("Deleta"));
  pi->addWidget(Grava);
  pi->addWidget(SpeedButton9);
  meio->addWidget(TelaPerMulItem);
  v->addLayout(meio, 1);

  // the footer: the kind's buttons, in its order and with its captions
  auto* rodape = new ui::WrapRow;
  const auto botao = [&](const char* nome) { return ui::toolButton(body(), nome, QString()); };
  Cadastro = botao("Cadastro");
  SpeedButton4 = botao("SpeedButton4");
  SpeedButton6 = botao("SpeedButton6");
  SpeedButton1 = botao("SpeedButton1");
  SpeedButton5 = botao("SpeedButton5");
  SpeedButton10 = botao("SpeedButton10");
  SpeedButton19 = botao("SpeedButton19");
  SpeedButton14 = botao("SpeedButton14");
  for (QToolButton* b : {Cadastro, SpeedButton4, SpeedButton6, SpeedButton1, SpeedButton5, SpeedButton10, SpeedButton19,
                         SpeedButton14}) {
    // Buttons are matched to the descriptor by object name, so the names given above must agree
    // with those in m_d.itens.botoes.
    const auto dado = std::find_if(m_d.itens.botoes.begin(), m_d.itens.botoes.end(),
                                   [&](const BotaoItens& x) { return x.nome == b->objectName(); });
    if (dado == m_d.itens.botoes.end()) {
      b->hide();
      b->setEnabled(false);
    } else {
      b->setText(dado->legenda);
    }
  }
  // The loop follows the descriptor, not the order of creation, which is what gives the footer its
  // order. A name without a matching button is skipped.
  for (const BotaoItens& x : m_d.itens.botoes)
    if (auto* b = findChild<QToolButton*>(x.nome)) rodape->addWidget(b);
  rodape->addStretch();
  v->addLayout(rodape);

  // the list for every item
  TelaPerMul = new ui::Panel(this, QStringLiteral("TelaPerMul"));
  // This panel and the two after it are children of the form and belong to no layout, so they
  // float over the grid; whoever shows one has to size, place and raise it first.
  TelaPerMul->setFrameShape(QFrame::Box);
  TelaPerMul->setAutoFillBackground(true);
  auto* pl = new QVBoxLayout(TelaPerMul);
  m_lista = new QStandardItemModel(0, 2, this);
  m_lista->setHorizontalHeaderLabels({QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
  DBGrid9 = grade(TelaPerMul, "DBGrid9", m_lista);
  DBGrid9->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pl->addWidget(DBGrid9);
  pl->addWidget(ui::label(TelaPerMul, "LPerMulTem", QStringLiteral("Desconto(%)")));
  PerMulTem = ui::lineEdit(TelaPerMul, "PerMulTem", 10);
  pl->addWidget(PerMulTem);
  Grava2 = ui::pushButton(TelaPerMul, "Grava2", QStringLiteral("Grava"));
  SpeedButton15 = ui::pushButton(TelaPerMul, "SpeedButton15", QStringLiteral("Deleta"));
  SpeedButton7 = ui::pushButton(TelaPerMul, "SpeedButton7", QStringLiteral("Aplica"));
  SpeedButton8 = ui::pushButton(TelaPerMul, "SpeedButton8", QStringLiteral("Sair"));
  for (QPushButton* b : {Grava2, SpeedButton15, SpeedButton7, SpeedButton8}) pl->addWidget(b);
  TelaPerMul->hide();

  // changes to every item
  TelFun = new ui::Panel(this, QStringLiteral("TelFun"));
  TelFun->setFrameShape(QFrame::Box);
  TelFun->setAutoFillBackground(true);
  auto* pf = new QVBoxLayout(TelFun);
  // Makes one row of field and button, returning both through the reference parameters so that the
  // members can be connected later. The labels of the three rows share the names L, LP and LZ.
  const auto linha = [&](const char* rotulo, QLineEdit*& e, const char* nome, QPushButton*& b, const char* nomeB) {
    auto* h = new QHBoxLayout;
    h->addWidget(ui::label(TelFun, "L", QString::fromUtf8(rotulo)));
    e = ui::lineEdit(TelFun, nome, 10);
    ui::setWidthInChars(e, 8);
    h->addWidget(e);
    h->addWidget(ui::label(TelFun, "LP", QStringLiteral("(%)")));
    h->addWidget(ui::label(TelFun, "LZ", QStringLiteral("Sómente os  zerados")));
    b = ui::pushButton(TelFun, nomeB, QStringLiteral("Apl. a todos"));
    h->addWidget(b);
    pf->addLayout(h);
  };
  linha("Sub.Trib.", STLan, "STLan", Apl1, "Apl1");
  linha("IPI", IpiLan, "IpiLan", Apl2, "Apl2");
  linha("Desc.Simples", DesLan, "DesLan", Apl3, "Apl3");
  auto* hc = new QHBoxLayout;
  hc->addWidget(ui::label(TelFun, "LCodCla", QStringLiteral("Para classe (zero = todas)")));
  CodCla = ui::digitsEdit(TelFun, "CodCla", 6);
  ui::setWidthInChars(CodCla, 6);
  hc->addWidget(CodCla);
  LC = ui::label(TelFun, "LC", QStringLiteral("Todas"));
  hc->addWidget(LC);
  pf->addLayout(hc);
  SpeedButton19b = ui::pushButton(TelFun, "SpeedButton19b", QStringLiteral("Exclue todos selecinados (1)"));
  SpeedButton20 = ui::pushButton(TelFun, "SpeedButton20", QStringLiteral("Arruma "));
  SpeedButton3 = ui::pushButton(TelFun, "SpeedButton3", QStringLiteral("Coloca comp. na descrição"));
  SpeedButton13 = ui::pushButton(TelFun, "SpeedButton13", QStringLiteral("Retorna"));
  for (QPushButton* b : {SpeedButton19b, SpeedButton20, SpeedButton3, SpeedButton13}) pf->addWidget(b);
  TelFun->hide();

  // the price-table references
  TelaCon = new ui::Panel(this, QStringLiteral("TelaCon"));
  TelaCon->setFrameShape(QFrame::Box);
  TelaCon->setAutoFillBackground(true);
  auto* pc = new QVBoxLayout(TelaCon);
  m_refs = new QStandardItemModel(0, 1, this);
  m_refs->setHorizontalHeaderLabels({QStringLiteral("REFERENCIA")});
  GridCon = grade(TelaCon, "GridCon", m_refs);
  GridCon->setEditTriggers(QAbstractItemView::NoEditTriggers);
  pc->addWidget(GridCon);
  SpeedButton16 = ui::pushButton(TelaCon, "SpeedButton16", QStringLiteral("SEL/FAZ"));
  SpeedButton17 = ui::pushButton(TelaCon, "SpeedButton17", QStringLiteral("CANCELA"));
  SpeedButton18 = ui::pushButton(TelaCon, "SpeedButton18", QStringLiteral("Arruma"));
  for (QPushButton* b : {SpeedButton16, SpeedButton17, SpeedButton18}) pc->addWidget(b);
  TelaCon->hide();
  Progresso = new QWidget(this);
  Progresso->setObjectName(QStringLiteral("Progresso"));
  m_barra = new ui::BusyBar(Progresso);
  Progresso->hide();

  // The model reports changes made by code (setText, setEditable) just like typed ones. Without
  // the flag, refreshing a total would be saved as if the user had edited the cell.
  connect(m_itens, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) {
    if (!m_carregando) celulaAlterada(i->row(), i->column());
  });
  // Moving sideways within a row changes neither the item nor its sizes, so only a change of row
  // reads the database again.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& a,
                                                                                         const QModelIndex& b) {
    if (!m_carregando && a.row() != b.row()) linhaAtual();
  });
  // Double click toggles the item's deletion mark, only for kinds that have the CODESC column. The
  // reload afterwards returns to the same item and repaints it in the colour of its new state.
  connect(DBGrid1, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
    if (!m_d.itens.temColuna(QStringLiteral("CODESC"))) return;
    const int item = m_itens->item(i.row(), m_colItem)->text().toInt();
    try {
      itensjanela::alternaMarca(dm(), m_d, Pedido, item);
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
    CarregaItensPedido(item);
  });
  // The grid is reloaded at each change of the search text, and the load by itself would leave the
  // last row current.
  connect(COD_DA_FABRICA, &QLineEdit::textChanged, this, [this](const QString& t) {
    CarregaItensPedido();
    // the items found are looked at from the first
    if (!t.trimmed().isEmpty() && m_itens->rowCount() > 0) {
      DBGrid1->setCurrentIndex(m_itens->index(0, m_colFoco));
      // Called directly because the signal may not come: with a single item found, row 0 is
      // already current after the load, so no change of row is reported.
      linhaAtual();
    }
  });
  connect(Grava, &QPushButton::clicked, this, &ItensDocumentoForm::GravaClick);
  connect(SpeedButton9, &QPushButton::clicked, this, &ItensDocumentoForm::DeletaDescontoItemClick);
  // Opens the discount list in mode 1 or 2, kept in TipDes for AplicaClick. The temporary list is
  // emptied first, so that percentages left from an earlier opening are not applied again.
  const auto abreLista = [this](int tipo) {
    TipDes = tipo;
    try {
      limpaDescontosTemporarios(dm().local());
    } catch (const db::Error& e) {
      Mensagem(e.text());
    }
    listaTemporaria();
    TelaPerMul->adjustSize();
    sobreItens(TelaPerMul, 444, 25);
    TelaPerMul->show();
    TelaPerMul->raise();
    PerMulTem->setFocus();
  };
  connect(Cadastro, &QToolButton::clicked, this, [abreLista] { abreLista(1); });
  connect(SpeedButton4, &QToolButton::clicked, this, [abreLista] { abreLista(2); });
  connect(Grava2, &QPushButton::clicked, this, &ItensDocumentoForm::Grava2Click);
  // The row is deleted by its SEQ, read from the first column, and the list is read again from the
  // local database even after an error.
  connect(SpeedButton15, &QPushButton::clicked, this, [this] {
    const QModelIndex i = DBGrid9->currentIndex();
    if (!i.isValid()) return;
    try {
      registry::productlookup::eliminaDescontoTemporario(dm().local(), m_lista->item(i.row(), 0)->text().toInt());
    } catch (const db::Error& e) {
      Mensagem(e.text());
    }
    listaTemporaria();
  });
  connect(SpeedButton7, &QPushButton::clicked, this, &ItensDocumentoForm::AplicaClick);
  connect(SpeedButton8, &QPushButton::clicked, this, [this] {
    TelaPerMul->hide();
    if (m_itens->rowCount() > 0) DBGrid1->setCurrentIndex(m_itens->index(0, m_colFoco));
    DBGrid1->setFocus();
  });
  connect(SpeedButton6, &QToolButton::clicked, this, [this] {
    try {
      itensjanela::eliminaDescontosPedido(dm(), m_d, Pedido);
      Mensagem(QStringLiteral("Descontos eliminados"));
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
    CarregaDescontosItem();
  });
  // After the deletion the grid looks for the next item number: deleting item 2 goes to the row
  // numbered 3 if there is one, otherwise to the last row. Without a current row there is nothing
  // to ask.
  connect(SpeedButton5, &QToolButton::clicked, this, [this] {
    const int item = itemAtual();
    if (item == 0) return;
    if (ui::Dialogs::question(QStringLiteral("Elimina O ITEM?"), ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
      try {
        operacoes::eliminaItem(dm(), *m_d.kind, Pedido, item);
        CarregaItensPedido(item + 1);
        Mensagem(QStringLiteral("Item eliminado!!!!!"));
      } catch (const documents::Error& e) {
        Mensagem(e.text());
      }
    }
    DBGrid1->setFocus();
  });
  // Only Yes deletes; No, Cancel and closing the question without a Yes leave the items alone.
  connect(SpeedButton10, &QToolButton::clicked, this, [this] {
    if (ui::Dialogs::question(QStringLiteral("Elimina TODOS OS ITENS?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes)
      return;
    try {
      itensjanela::eliminaTodosItens(dm(), m_d, Pedido);
      CarregaItensPedido();
      Mensagem(QStringLiteral("Item eliminado!!!!!"));
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
  });
  // Shared by the footer button and the one in the changes panel. A false result means no item was
  // marked, so the grid is not reloaded.
  const auto eliminaMarcados = [this] {
    try {
      if (!itensjanela::eliminaMarcados(dm(), m_d, Pedido)) {
        Mensagem(QStringLiteral("NÃO HÁ ITEM(NS) SELECIONADO(S) PARA EXCLUSÃO!!!!"));
        return;
      }
      CarregaItensPedido();
      Mensagem(QStringLiteral("Item eliminado!!!!!"));
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
  };
  connect(SpeedButton19, &QToolButton::clicked, this, eliminaMarcados);
  connect(SpeedButton19b, &QPushButton::clicked, this, eliminaMarcados);
  connect(SpeedButton14, &QToolButton::clicked, this, [this] {
    TelFun->adjustSize();
    sobreItens(TelFun, 1, 3);
    TelFun->show();
    TelFun->raise();
    STLan->setFocus();
  });
  connect(SpeedButton13, &QPushButton::clicked, this, [this] {
    TelFun->hide();
    DBGrid1->setFocus();
  });
  connect(Apl1, &QPushButton::clicked, this, [this] { AplicaColuna(0); });
  connect(Apl2, &QPushButton::clicked, this, [this] { AplicaColuna(1); });
  connect(Apl3, &QPushButton::clicked, this, [this] { AplicaColuna(2); });
  // The class filter drops to zero on entering the field, so that a class found earlier does not
  // stay in force while another is being typed.
  setFocusInAction(CodCla, [this] { CodClaAlt = 0; });
  // CodClaAlt, the class AplicaColuna uses, is set here only after the class was found. Returning
  // false rejects the text: that happens for a number not on file and for a failed read. Zero is
  // accepted without a lookup and means all classes.
  setExitCheck(CodCla, [this] {
    // left empty: the class is chosen in the manufacturer's class lookup
    if (CodCla->text().trimmed().isEmpty())
      CodCla->setText(QString::number(app::codigoEscolhido(app::abreConsulta(25, {{QStringLiteral("CodRep"), CodRep}}))));
    const int c = CodCla->text().trimmed().toInt();
    if (c == 0) {
      LC->setText(QStringLiteral("Todas"));
      CodClaAlt = 0;
      return true;
    }
    try {
      if (const auto d = itensjanela::descricaoClasse(dm(), c)) {
        LC->setText(*d);
        CodClaAlt = c;
        return true;
      }
    } catch (const db::Error& e) {
      Mensagem(e.text());
      return false;
    }
    Mensagem(QStringLiteral("Registro Inexiste!"));
    return false;
  });
  // The rows are read again after an error too, so the grid shows what is stored and not what was
  // expected. The Arruma button below works the same way.
  connect(SpeedButton3, &QPushButton::clicked, this, [this] {
    try {
      itensjanela::colocaComplementoNaDescricao(dm(), m_d, Pedido);
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
    CarregaItensPedido();
  });
  connect(SpeedButton20, &QPushButton::clicked, this, [this] {
    try {
      itensjanela::arrumaItens(dm(), m_d, Pedido);
    } catch (const documents::Error& e) {
      Mensagem(e.text());
    }
    CarregaItensPedido();
  });
  connect(SpeedButton1, &QToolButton::clicked, this, &ItensDocumentoForm::AlteraPrecoReferenciaClick);
  connect(SpeedButton16, &QPushButton::clicked, this, &ItensDocumentoForm::EscolheReferencia);
  connect(SpeedButton17, &QPushButton::clicked, this, [this] { TelaCon->hide(); });
  // The reference "." stands for no price table; this button applies it at once, without the
  // question EscolheReferencia asks.
  connect(SpeedButton18, &QPushButton::clicked, this, [this] { aplicaReferencia(QStringLiteral(".")); });
  // the panels shown over the grid cover what lies under them
  for (QWidget* p : {static_cast<QWidget*>(TelaPerMul), static_cast<QWidget*>(TelFun), static_cast<QWidget*>(TelaCon)})
    p->setStyleSheet(QStringLiteral(".ui--Panel { background-color: palette(window); }"));

  // percentages take digits and the comma; Enter goes to the field's button
  auto* soPercentual = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), this);
  // The validator only filters characters, so a text such as "1,2,3" or an empty one can still be
  // entered; percentual() decides whether it is a number.
  for (QLineEdit* e : {PerMul, PerMulTem, STLan, IpiLan, DesLan}) e->setValidator(soPercentual);
  const std::pair<QLineEdit*, QPushButton*> botaoDoCampo[] = {
      {PerMul, Grava}, {PerMulTem, Grava2}, {STLan, Apl1}, {IpiLan, Apl2}, {DesLan, Apl3}};
  // Enter only moves the focus to the button. Nothing is saved until the button itself is pressed.
  for (const auto& [campo, botao] : botaoDoCampo) setEnterAction(campo, [botao] { botao->setFocus(); });
  setEscTarget(PerMul, DBGrid1);
  // Enter in the grid: a complement changed there becomes the item's colour
  // and its discounts'; then on to the next column
  setEnterAction(DBGrid1, [this] {
    // The column is remembered before anything else because a reload makes PRODUTO the current
    // column, and the step to the right has to start from where the user was.
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid()) return;
    const int coluna = i.column();
    const int item = m_itens->item(i.row(), m_colItem)->text().toInt();
    // The complement was already saved when its cell was edited. A difference from COR shows that
    // the item's colour and its discounts still carry the earlier text.
    if (m_itens->item(i.row(), ItensDocumentoForm::coluna(QStringLiteral("COMPLEMENTO")))->text() !=
        m_itens->item(i.row(), ItensDocumentoForm::coluna(QStringLiteral("COR")))->text()) {
      try {
        itensjanela::atualizaCorDescontosItem(dm(), m_d, Pedido, item);
      } catch (const documents::Error& e) {
        Mensagem(e.text());
      }
      CarregaItensPedido(item);
    }
    // The index is taken again, since a reload replaces the rows and leaves the first one pointing
    // at a removed row.
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid()) return;
    linhaAtual();
    // Hidden columns are passed over: from DESCRICAO (3), with COMPLEMENTO (4) hidden, the cursor
    // goes to VALORDIGITADO (5). When no visible column follows, c reaches the column count and
    // the cursor stays where it was.
    int c = coluna + 1;
    const int colunas = m_itens->columnCount();
    while (c < colunas && DBGrid1->isColumnHidden(c)) ++c;
    DBGrid1->setCurrentIndex(m_itens->index(atual.row(), c < colunas ? c : coluna));
  });
  setEscTarget(PerMulTem, DBGrid1);

  // the kind's own captions and the controls it has not
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (m_d.itens.legendas.contains(b->objectName())) b->setText(m_d.itens.legendas.value(b->objectName()));
  for (QLabel* l : findChildren<QLabel*>())
    if (m_d.itens.legendas.contains(l->objectName())) l->setText(m_d.itens.legendas.value(l->objectName()));
  for (QWidget* w : {static_cast<QWidget*>(COD_DA_FABRICA), findChild<QWidget*>(QStringLiteral("LPesquisa"))})
    if (!m_d.itens.pesquisa) {
      w->hide();
      w->setEnabled(false);
    }
  for (QWidget* w : {static_cast<QWidget*>(MosTam), findChild<QWidget*>(QStringLiteral("LTotalGrade"))})
    if (!m_d.itens.totalDaGrade) {
      w->hide();
      w->setEnabled(false);
    }
  // Several widgets can bear one name, such as the repeated labels of the changes panel, so all
  // matches are taken and not just the first.
  for (const QString& nome : m_d.itens.semControles)
    for (QWidget* w : findChildren<QWidget*>(nome)) {
      w->hide();
      w->setEnabled(false);
    }
  if (m_d.itens.naoModal) PodeMinimizar = 0;
  resize(1200, 620);
  finishCreation();
}

// Gives -1 for a name that is not in the list, so callers must pass a field of
// colunasJanelaItens().
int ItensDocumentoForm::coluna(const QString& campo) { return int(colunasJanelaItens().indexOf(campo)); }

// An out-of-range position gives an empty name instead of failing.
QString ItensDocumentoForm::campoDaColuna(int c) { return colunasJanelaItens().value(c); }

// The size number of a field name, or 0 when it is not a size column: "T1" gives 1, "T15" gives
// 15, "T16" gives 0, and "TIPO" gives 0 because it is longer than three characters.
int ItensDocumentoForm::numeroTamanho(const QString& campo) {
  if (!campo.startsWith(QLatin1Char('T')) || campo.size() > 3) return 0;
  bool ok = false;
  const int n = campo.mid(1).toInt(&ok);
  return ok && n >= 1 && n <= 15 ? n : 0;
}

// Loads the window for the current Pedido and CodRep. It can run many times for one window, since
// changeEvent calls it on return to a window that is not modal.
void ItensDocumentoForm::FormActivate() {
  CodClaAlt = 0;
  try {
    const bool comRotulos = itensjanela::temRotulosTamanho(dm(), CodRep);
    if (m_d.itens.totalDaGrade) {
      // With size labels the quantity is the sum of the sizes, shown in MosTam, so its column
      // gives way; without them the column comes back and the total disappears.
      DBGrid1->setColumnHidden(m_colQtd, comRotulos);
      MosTam->setVisible(comRotulos);
      if (auto* l = findChild<QLabel*>(QStringLiteral("LTotalGrade"))) l->setVisible(comRotulos);
    }
    // without size labels the texts take the room
    if (!comRotulos && !m_larguraFeita) {
      // Done once per window, so that widths the user has dragged since are kept at later
      // activations.
      m_larguraFeita = true;
      for (const char* campo : {"DESCRICAO", "COMPLEMENTO"})
        DBGrid1->setColumnWidth(coluna(QString::fromLatin1(campo)),
                                2 * DBGrid1->horizontalHeader()->defaultSectionSize());
    }
  } catch (const db::Error&) {
  }
  CarregaItensPedido();
  // The load suppresses the row signal, so the size titles and the total of the current row have
  // to be asked for here.
  linhaAtual();
  DBGrid1->setFocus();
}

// A window that is not modal can be left open while work goes on elsewhere, so its items are read
// again when it becomes active.
void ItensDocumentoForm::changeEvent(QEvent* e) {
  Form::changeEvent(e);
  if (!m_d.itens.naoModal || e->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    // a message or question of its own is modal: coming back from it
    // reloads nothing
    m_reativa = QApplication::activeModalWidget() == nullptr;
  } else if (m_reativa) {
    // Cleared before the reload, so that one return to the window loads only once.
    m_reativa = false;
    FormActivate();
  }
}

// Closing is refused while the descriptor demands quantities and an item has none. If that check
// itself fails, the error is shown and the window closes all the same, so a database fault cannot
// trap the user in it.
void ItensDocumentoForm::done(int r) {
  try {
    if (m_d.itens.exigeQuantidade && itensjanela::temItemSemQuantidade(dm(), m_d, Pedido)) {
      Mensagem(QStringLiteral("ALGUM ITEM ESTÁ COM QUANTIDADE ZERADA - CORRIJA POR FAVOR!!"));
      return;
    }
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  // the list for every item is the entry window's: its opener keeps a copy
  try {
    limpaDescontosTemporarios(dm().local());
  } catch (const db::Error&) {
  }
  Form::done(r);
}

// ---------------------------------------------------------------- the grid

void ItensDocumentoForm::CarregaItensPedido(int item) {
  // Rebuilds all rows from the database under the current search text and makes the given item
  // current, or the last row when that number is not there (as with 0). The flag keeps the removal
  // of rows and the change of selection from calling linhaAtual for rows still being built.
  m_carregando = true;
  m_itens->removeRows(0, m_itens->rowCount());
  int linha = -1;
  try {
    for (const data::Row& r : itensjanela::listaItens(dm(), m_d, Pedido, COD_DA_FABRICA->text().trimmed())) {
      QList<QStandardItem*> cells;
      const bool marcado = r.toInt("CODESC") == 1;
      for (int c = 0; c < m_itens->columnCount(); ++c) {
        const QString campo = campoDaColuna(c);
        auto* i = new QStandardItem(mostra(r, campo));
        const int tamanho = numeroTamanho(campo);
        // The limit travels with the cell as data under kLimiteRole, size columns included.
        if (const auto l = limiteDaColuna(campo, m_itens->headerData(c, Qt::Horizontal).toString(), tamanho != 0))
          i->setData(QVariant::fromValue(*l), ui::kLimiteRole);
        // Three conditions must hold: the kind lets the column be edited, it is not the mark
        // column, and a size column is open in m_tamEditavel. Reading that array here keeps the
        // size restrictions across a reload.
        i->setEditable(itensjanela::colunaEditavel(m_d, campo) && campo != QLatin1String("CODESC") &&
                       (tamanho == 0 || m_tamEditavel[tamanho - 1]));
        i->setForeground(marcado ? QColor(Qt::red) : QColor(0, 0, 128));
        cells << i;
      }
      // The manufacturer, class and size sequence have no column of their own; they ride on the
      // row's first cell, where MontaColunasTamanho reads them to find the product's sizes.
      cells[0]->setData(QVariantMap{{QStringLiteral("FORNECEDOR"), r.toInt("FORNECEDOR")},
                                    {QStringLiteral("CLASSE"), r.toInt("CLASSE")},
                                    {QStringLiteral("SEQUSUARIO"), r.toInt("SEQUSUARIO")}},
                        Qt::UserRole);
      m_itens->appendRow(cells);
      if (r.toInt("ITEM") == item) linha = m_itens->rowCount() - 1;
    }
  } catch (const db::Error&) {
    // the grid keeps what it could read
  }
  // Also covers a position lost by deletion or search. With no rows at all, linha stays -1 and no
  // cell is made current.
  if (linha < 0) linha = m_itens->rowCount() - 1;
  if (linha >= 0) DBGrid1->setCurrentIndex(m_itens->index(linha, m_colFoco));
  m_carregando = false;
  // The row signal was ignored during the load, so the current item and its discounts are brought
  // up to date by hand. Size titles and the total are left to linhaAtual.
  ItemSalva = itemAtual();
  CarregaDescontosItem();
}

// The coordinates count from the grid's corner and are mapped to the form, because the panels are
// the form's children and not the grid's.
void ItensDocumentoForm::sobreItens(QWidget* painel, int x, int y) {
  painel->move(DBGrid1->mapTo(this, QPoint(x, y)));
}

// Zero stands for no current row, and callers test it before they write.
int ItensDocumentoForm::itemAtual() const {
  const QModelIndex i = DBGrid1->currentIndex();
  return i.isValid() ? m_itens->item(i.row(), m_colItem)->text().toInt() : 0;
}

// Follows the rows now in the grid, so a search text that narrows the grid narrows this list as
// well.
QVector<int> ItensDocumentoForm::itensListados() const {
  QVector<int> out;
  for (int r = 0; r < m_itens->rowCount(); ++r) out << m_itens->item(r, m_colItem)->text().toInt();
  return out;
}

// Brings all that depends on the current row into line with it: ItemSalva first, since the
// discount list is read by it, then the size titles, and last the total.
void ItensDocumentoForm::linhaAtual() {
  ItemSalva = itemAtual();
  CarregaDescontosItem();
  if (ItemSalva == 0) return;
  MontaColunasTamanho();
  try {
    // An empty result leaves both the label and the quantity cell as they are.
    if (const auto soma = itensjanela::somaTamanhosItem(dm(), m_d, Pedido, ItemSalva)) {
      MosTam->setText(QString::number(*soma));
      const QModelIndex i = DBGrid1->currentIndex();
      // The sum goes into the cell for display only; the flag keeps celulaAlterada from writing it
      // back as a typed quantity.
      m_carregando = true;
      if (i.isValid()) m_itens->item(i.row(), m_colQtd)->setText(QString::number(*soma));
      m_carregando = false;
    }
  } catch (const documents::Error&) {
  } catch (const db::Error&) {
    // the total stays as shown
  }
}

// Titles the size columns with the labels of the current row's product, so the same column can be
// headed differently from one row to the next.
void ItensDocumentoForm::MontaColunasTamanho() {
  const QModelIndex i = DBGrid1->currentIndex();
  const auto titula = [this](int k, const QString& t) { m_itens->setHeaderData(m_colTam[k], Qt::Horizontal, t); };
  // Cleared before any of the early returns below, so that labels of the row left behind are not
  // shown over a product that has none.
  for (int k = 0; k < 15; ++k) titula(k, QString());
  if (!i.isValid()) return;
  const auto valor = [&](const char* campo) {
    return m_itens->item(i.row(), 0)->data(Qt::UserRole).toMap().value(QString::fromLatin1(campo)).toInt();
  };
  std::optional<itensjanela::TamanhosItem> t;
  try {
    t = itensjanela::tamanhosItem(dm(), valor("FORNECEDOR"), valor("CLASSE"), valor("SEQUSUARIO"));
  } catch (const db::Error&) {
    return;
  }
  if (!t) {
    Mensagem(QStringLiteral("Produto não encontrado"));
    return;
  }
  if (!t->temGrade) return;
  if (m_d.itens.tamanhosDoProduto) {
    // size 1 always takes a quantity; the others only those the product has
    for (int k = 0; k < 15; ++k) m_tamEditavel[k] = k == 0 || t->existe[k];
    // Only existing sizes are titled. If a product has sizes 2 and 3 but not 1, then T1 to T3
    // accept typing, but only T2 and T3 get a heading.
    for (int k = 0; k < 15; ++k)
      if (t->existe[k]) titula(k, t->rotulos[k]);
    aplicaEditavelTamanhos();
  } else if (t->existe[0]) {
    // In this case all fifteen labels are shown as they come, provided the first size exists, and
    // the editable state of the cells is not touched.
    for (int k = 0; k < 15; ++k) titula(k, t->rotulos[k]);
  }
}

// The flags follow the current row's product but are set on all rows, as the grid has one set of
// size columns. Changing a cell's flags also raises itemChanged, hence m_carregando.
void ItensDocumentoForm::aplicaEditavelTamanhos() {
  m_carregando = true;
  for (int r = 0; r < m_itens->rowCount(); ++r)
    for (int k = 0; k < 15; ++k) m_itens->item(r, m_colTam[k])->setEditable(m_tamEditavel[k]);
  m_carregando = false;
}

// Saves one typed cell at once. A refused value is replaced by rereading the item, so that the
// grid does not go on showing what was not stored; a changed size needs only the current row's
// total, which linhaAtual refreshes.
void ItensDocumentoForm::celulaAlterada(int linha, int coluna) {
  const int item = m_itens->item(linha, m_colItem)->text().toInt();
  const QString campo = campoDaColuna(coluna);
  try {
    itensjanela::gravaCampoItem(dm(), m_d, Pedido, item, campo, m_itens->item(linha, coluna)->text());
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    releItem(item, coluna);
    return;
  }
  // another product brings its description, price and taxes
  if (campo == QLatin1String("PRODUTO")) releItem(item, coluna);
  else if (numeroTamanho(campo) != 0) linhaAtual();
}

// Item and column are captured by value because the work runs after this call has returned. With
// the form as the timer's context, nothing runs if the window is destroyed first.
void ItensDocumentoForm::releItem(int item, int coluna) {
  // once the cell's editor has closed: rows taken away while it commits
  // take the editor from under the grid, which then closes one it no
  // longer knows
  QTimer::singleShot(0, this, [this, item, coluna] {
    CarregaItensPedido(item);
    const QModelIndex i = DBGrid1->currentIndex();
    // The load leaves the cursor on PRODUTO; this puts it back in the column that was being
    // edited.
    if (i.isValid()) DBGrid1->setCurrentIndex(m_itens->index(i.row(), coluna));
  });
}

// Shows the discounts of ItemSalva, not of the grid's current index, so ItemSalva must be up to
// date. Zero leaves the list empty.
void ItensDocumentoForm::CarregaDescontosItem() {
  m_desItem->removeRows(0, m_desItem->rowCount());
  if (ItemSalva == 0) return;
  try {
    for (const data::Row& r : itensjanela::descontosItem(dm(), m_d, Pedido, ItemSalva))
      m_desItem->appendRow({new QStandardItem(QString::number(r.toInt("SEQ"))),
                            new QStandardItem(core::formatFloat(QStringLiteral("##0.000"), r.toMoney("PERCENTUAL")))});
  } catch (const db::Error&) {
  }
  // The last discount is made current, so the Deleta button takes the most recent row unless
  // another is chosen.
  if (m_desItem->rowCount() > 0) DBGrid7->setCurrentIndex(m_desItem->index(m_desItem->rowCount() - 1, 0));
}

void ItensDocumentoForm::mostraAvisos(const QStringList& avisos) {
  for (const QString& a : avisos) Mensagem(a);
}

// ---------------------------------------------------------------- discounts

void ItensDocumentoForm::listaTemporaria() {
  // Reads the list from the local database each time instead of patching the model, so the rows
  // and their SEQ are those stored.
  m_lista->removeRows(0, m_lista->rowCount());
  try {
    for (const auto& d : registry::productlookup::leDescontosTemporarios(dm().local()))
      m_lista->appendRow({new QStandardItem(QString::number(d.seq)),
                          new QStandardItem(core::formatFloat(QStringLiteral("##0.000"), d.percentual))});
  } catch (const db::Error&) {
  }
  if (m_lista->rowCount() > 0) DBGrid9->setCurrentIndex(m_lista->index(m_lista->rowCount() - 1, 0));
}

void ItensDocumentoForm::Grava2Click() {
  const auto p = percentual(PerMulTem->text());
  if (!p) {
    Mensagem(QStringLiteral("Percentual inocorreto"));
    PerMulTem->setFocus();
    return;
  }
  try {
    // The percentage is checked as a list of one before it is stored, so a refused value does not
    // enter the temporary list.
    itensjanela::confereDescontos({*p});
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    PerMulTem->setFocus();
    return;
  }
  try {
    registry::productlookup::gravaDescontoTemporario(dm().local(), *p);
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  listaTemporaria();
  PerMulTem->setFocus();
}

void ItensDocumentoForm::AplicaClick() {
  // Zero means that neither of the two buttons has opened the list yet, so there is no mode to
  // apply.
  if (TipDes == 0) return;
  QVector<core::Money> lista;
  try {
    // Percentages are taken from the database and not from the panel's grid, whose texts are
    // already formatted to three decimals.
    for (const auto& d : registry::productlookup::leDescontosTemporarios(dm().local())) lista << d.percentual;
    // The mode is passed as a flag, true for the list opened by Cadastro, together with the item
    // numbers now in the grid.
    mostraAvisos(itensjanela::aplicaLista(dm(), m_d, Pedido, lista, TipDes == 1, itensListados()));
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  CarregaItensPedido(ItemSalva);
}

void ItensDocumentoForm::GravaClick() {
  const int item = itemAtual();
  const auto p = percentual(PerMul->text());
  // Without an item or a readable percentage the focus just returns to the field; an empty field
  // therefore raises no message.
  if (item == 0 || !p) {
    PerMul->setFocus();
    return;
  }
  try {
    mostraAvisos(itensjanela::gravaDescontoItem(dm(), m_d, Pedido, item, *p));
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  }
  // The whole grid is reloaded, not only the discount list, so the item's row is shown as it is
  // stored after the new discount.
  CarregaItensPedido(item);
  PerMul->setFocus();
}

void ItensDocumentoForm::DeletaDescontoItemClick() {
  const QModelIndex i = DBGrid7->currentIndex();
  const int item = itemAtual();
  // Both are needed, since a discount is identified by its item and its SEQ within it.
  if (!i.isValid() || item == 0) return;
  try {
    itensjanela::eliminaDescontoItem(dm(), m_d, Pedido, item, m_desItem->item(i.row(), 0)->text().toInt());
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  }
  CarregaItensPedido(item);
}

// ---------------------------------------------------------------- changes to every item

void ItensDocumentoForm::AplicaColuna(int coluna) {
  // The number chooses the field and the column together: 0 is tax substitution, 1 is IPI and 2 is
  // the simple discount.
  QLineEdit* e = coluna == 0 ? STLan : coluna == 1 ? IpiLan : DesLan;
  // An empty or unreadable field counts as zero: pressing the button beside an empty IPI field
  // sends 0 as the IPI percentage.
  const core::Money v = percentual(e->text()).value_or(core::Money());
  try {
    // The class chosen in CodCla restricts only the discount; for the two taxes zero is passed,
    // whatever class is shown.
    itensjanela::aplicaColuna(dm(), m_d, Pedido,
                              coluna == 0   ? itensjanela::Coluna::St
                              : coluna == 1 ? itensjanela::Coluna::Ipi
                                            : itensjanela::Coluna::Desconto,
                              v, coluna == 2 ? CodClaAlt : 0);
  } catch (const documents::Error& x) {
    Mensagem(x.text());
    return;
  }
  CarregaItensPedido(ItemSalva);
  Mensagem(QStringLiteral("Processo efetivado!!!!!"));
}

// ---------------------------------------------------------------- price by reference

void ItensDocumentoForm::AlteraPrecoReferenciaClick() {
  // the busy bar runs over its panel for the pause and while the list is made
  Progresso->setGeometry(DBGrid1->mapTo(this, QPoint(1, 3)).x(), DBGrid1->mapTo(this, QPoint(1, 3)).y(),
                         qMin(DBGrid1->width(), 400), 24);
  // The bar's holder belongs to no layout, so it must be raised above the grid before it can be
  // seen.
  Progresso->raise();
  Progresso->show();
  m_barra->setGeometry(Progresso->rect());
  m_barra->start();
  {
    // A local event loop lets the bar be painted and animated during the pause. User input is held
    // back until it ends, so no other button can act meanwhile.
    QEventLoop espera;
    QTimer::singleShot(kEsperaReferencias, Qt::PreciseTimer, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
  }
  m_refs->removeRows(0, m_refs->rowCount());
  try {
    for (const QString& r : itensjanela::referencias(dm(), CodRep)) m_refs->appendRow(new QStandardItem(r));
  } catch (const db::Error&) {
    // The panel still opens after a failed read; with no row to choose, EscolheReferencia falls
    // back to ".".
    Mensagem(m_d.itens.erroPrecos);
  }
  m_barra->stop();
  Progresso->hide();
  TelaCon->adjustSize();
  sobreItens(TelaCon, 1, 3);
  TelaCon->show();
  TelaCon->raise();
  GridCon->setFocus();
  if (m_refs->rowCount() > 0) GridCon->setCurrentIndex(m_refs->index(0, 0));
}

// Settles which price source to offer: the chosen reference if it has prices, otherwise the
// product register, for which "." is passed on.
void ItensDocumentoForm::EscolheReferencia() {
  TelaCon->hide();
  const QModelIndex i = GridCon->currentIndex();
  const QString ref = i.isValid() ? m_refs->item(i.row(), 0)->text() : QStringLiteral(".");
  bool temPrecos = false;
  try {
    // A failed read leaves temPrecos false, so the question then offers the product register. The
    // test for "." comes first and spares the query.
    temPrecos = ref != QLatin1String(".") && itensjanela::referenciaTemPrecos(dm(), CodRep, ref);
  } catch (const db::Error&) {
  }
  const QString pergunta = temPrecos ? QStringLiteral("Processa Alteracao de preço?")
                                     : QStringLiteral("Deseja pegar o preço no cad.produto? ");
  if (ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  aplicaReferencia(temPrecos ? ref : QStringLiteral("."));
}

// Applies the reference to the document's items. Referencia and the signal follow only when the
// change went through, so listeners do not hear of a reference that was refused.
void ItensDocumentoForm::aplicaReferencia(const QString& referencia) {
  try {
    mostraAvisos(itensjanela::alteraPrecoPorReferencia(dm(), m_d, Pedido, referencia));
    Referencia = referencia;
    Q_EMIT referenciaAlterada(referencia);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
  }
  // No item is named, so the cursor ends on the last row; the reload is made after a failure as
  // well.
  CarregaItensPedido();
}

}  // namespace docwindow

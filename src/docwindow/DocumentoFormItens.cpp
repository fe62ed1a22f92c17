// The items page of the document entry window: the product of the item,
// its quantities per size, its values and price, the discount panels, the
// item grid and the item save.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "documents/ValoresItem.h"
#include "docwindow/Descontos.h"
#include "docwindow/DocumentoForm.h"

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include "docwindow/DocumentoFormPartes.h"
#include "docwindow/ItensDocumentoForm.h"
#include "docwindow/ItensJanela.h"
#include "platform/core/Format.h"
#include "platform/ui/Flow.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/Cliente.h"
#include "registry/parties/ParEmp.h"
#include "registry/productlookup/ConsultaProduto.h"
#include "registry/productlookup/Simulacao.h"

namespace docwindow {

using core::Money;

using namespace partes;

namespace {


// Text that cannot be read as a number becomes a default Money, so an empty field and a half-typed
// one such as "," pass through here without an error. Callers test raw() == 0 for "nothing typed".
// Where the difference matters, parseBrMoney is called directly, as GravaItemClick and
// Button25Click do.
Money valorDe(const QString& t) { return core::parseBrMoney(t).value_or(Money()); }

// Shown while ConPerMul is 1, that is, while the item on screen has pending multiple discounts.
// Those are stored under its code and colour, so changing either would leave them behind. Saving
// the item, or deleting the last pending discount, sets ConPerMul back to 0.
const QString kBloqueio = QStringLiteral("Vc deve gravar o item ou ELIMINAR OS DESCONTOS MULTIPLOS DO ITEM");
// Shown when gravaItem answers jaLancado. The focus then goes to CorP, because a different
// complement is what sets a second line of the same product apart.
const QString kJaLancado = QStringLiteral(
    "Já lançado - vamos retornar - Você pode colocar um complemento no campo COR/COMPLEMENTO para diferenciar do que "
    "ja foi lançdo...");

// A number field of the items page: digits and one decimal comma.
void numerico(QLineEdit* e, bool milhares) {
  // Both parts of the pattern are optional, so an empty field is accepted and "12,5" passes; with
  // milhares set, dots pass too, as in "1.234,5". The pattern checks the shape and not the range:
  // limits are left to validaValoresItem. The validator belongs to the field and is destroyed with
  // it.
  e->setValidator(new QRegularExpressionValidator(
      QRegularExpression(milhares ? QStringLiteral("[0-9.]*,?[0-9]*") : QStringLiteral("[0-9]*,?[0-9]*")), e));
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}



}  // namespace

// ---------------------------------------------------------------- building

void DocumentoForm::montaItens() {
  // Builds the page from top to bottom: product fields and picture, sizes, values, totals line,
  // grid, and a button row placed outside the page in m_quadroItens. It creates the widgets that
  // ligaTeclasItens later attaches its focus and exit handlers to, so it has to run before that
  // method.
  auto* pagina = new QVBoxLayout(TabSheet2);
  pagina->setContentsMargins(6, 4, 6, 4);
  pagina->setSpacing(3);
  // the item's fields, and the product's picture at their right (under
  // them on a screen too narrow for both)
  auto* topo = new ui::WrapRow;
  pagina->addLayout(topo);
  auto* v = new QVBoxLayout;
  v->setSpacing(3);
  topo->addLayout(v, 1);
  TelaImagem = new ui::Panel(TabSheet2, QStringLiteral("TelaImagem"));
  // The fixed size and the 2-pixel margins below go with MostraImagemProduto, which scales the
  // picture to the panel's contents less 4 pixels each way. Change one and the other must follow.
  TelaImagem->setFixedSize(242, 169);
  TelaImagem->setStyleSheet(QStringLiteral(".ui--Panel { background-color: white; }"));
  auto* fig = new QVBoxLayout(TelaImagem);
  fig->setContentsMargins(2, 2, 2, 2);
  Image2 = ui::label(TelaImagem, "Image2", QString());
  Image2->setAlignment(Qt::AlignCenter);
  fig->addWidget(Image2);
  topo->addWidget(TelaImagem, 0, Qt::AlignTop);
  TelaImagem->setVisible(m_d.figuraProduto);
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(1);
  v->addLayout(g);
  auto rotulo = [&](const QString& t, int col, int span = 1) {
    g->addWidget(ui::label(TabSheet2, nullptr, t), 0, col, 1, span);
  };
  // Puts a field and its optional F2 button into one cell of row 1, under the caption that rotulo
  // puts in row 0 of the same column. Fields passed here are created without a parent and get the
  // box as theirs, which then owns them.
  auto caixa = [&](QWidget* campo, QToolButton* botao, int col, int span = 1) {
    auto* box = new QWidget(TabSheet2);
    auto* h = new QHBoxLayout(box);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(2);
    campo->setParent(box);
    h->addWidget(campo, 1);
    if (botao) {
      botao->setParent(box);
      h->addWidget(botao);
    }
    g->addWidget(box, 1, col, 1, span);
  };
  rotulo(QStringLiteral("Código produto"), 0);
  rotulo(QStringLiteral("Descrição do produto (F4-complemento)"), 1);
  rotulo(QStringLiteral("Cor/Complemento"), 2);
  rotulo(QStringLiteral("Preço referencial"), 3);
  COD_DA_FABRICA = ui::lineEdit(nullptr, "COD_DA_FABRICA", 20, ui::TextCase::Upper);
  ui::setWidthInChars(COD_DA_FABRICA, 14);
  SpeedButton8 = ui::toolButton(nullptr, "SpeedButton8", QStringLiteral("F2"));
  caixa(COD_DA_FABRICA, SpeedButton8, 0);
  DesP = ui::lineEdit(nullptr, "DesP", 250, ui::TextCase::Upper);
  DesP->setMinimumWidth(DesP->fontMetrics().averageCharWidth() * 24);
  caixa(DesP, nullptr, 1);
  CorP = ui::lineEdit(nullptr, "CorP", 30, ui::TextCase::Upper);
  ui::setWidthInChars(CorP, 14);
  SpeedButton9 = ui::toolButton(nullptr, "SpeedButton9", QStringLiteral("F2"));
  caixa(CorP, SpeedButton9, 2);
  ReferenciaItem = ui::lineEdit(nullptr, "ReferenciaItem", 20, ui::TextCase::Upper);
  ui::setWidthInChars(ReferenciaItem, 10);
  SpeedButton12 = ui::toolButton(nullptr, "SpeedButton12", QStringLiteral("F2"));
  caixa(ReferenciaItem, SpeedButton12, 3);
  g->setColumnStretch(1, 1);
  // The long description is in no layout. It is a child of the window, floating over the page: F4
  // in DesP opens it below that field, and Esc or Tab closes it, both in teclaItens. Its text goes
  // into the saved item as comDes.
  ComDes = new QPlainTextEdit(this);
  ComDes->setObjectName(QStringLiteral("ComDes"));
  ComDes->setMinimumSize(360, 90);
  ComDes->hide();

  // the size fields, the captions above them
  auto* tam = new QGridLayout;
  tam->setHorizontalSpacing(3);
  tam->setVerticalSpacing(0);
  for (int n = 0; n < kColunas; ++n) {
    TC[n] = ui::toolButton(TabSheet2, QStringLiteral("T%1C").arg(n + 1).toLatin1().constData(), QString());
    T[n] = ui::lineEdit(TabSheet2, QStringLiteral("T%1").arg(n + 1).toLatin1().constData(), 5);
    // The first size field accepts a decimal comma because it doubles as the single "Qtd." field
    // of a product without sizes, where 2,5 is a possible quantity. The others take whole numbers.
    T[n]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(n == 0 ? QStringLiteral("[0-9]*,?[0-9]*") : QStringLiteral("[0-9]*")), T[n]));
    T[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::setWidthInChars(T[n], 5);
    TC[n]->setMinimumWidth(T[n]->fontMetrics().averageCharWidth() * 5);
    tam->addWidget(TC[n], 0, n);
    tam->addWidget(T[n], 1, n);
    // their row keeps its place while they are hidden (between two items,
    // for a product without sizes): the grid below stays where it is
    // instead of growing and shrinking, and being laid out and drawn whole
    // again, with every item typed and saved
    for (QWidget* c : {static_cast<QWidget*>(TC[n]), static_cast<QWidget*>(T[n])}) {
      QSizePolicy sp = c->sizePolicy();
      sp.setRetainSizeWhenHidden(true);
      c->setSizePolicy(sp);
    }
    TC[n]->hide();
    T[n]->hide();
    // n is captured by value, so each caption keeps its own column after the loop has ended.
    connect(TC[n], &QToolButton::clicked, this, [this, n] { TCClick(n); });
  }
  tam->setColumnStretch(kColunas, 1);
  v->addLayout(tam);

  auto* g2 = new QGridLayout;
  g2->setHorizontalSpacing(6);
  g2->setVerticalSpacing(1);
  v->addLayout(g2);
  int col = 0;
  // Adds a captioned field in the next free column and moves col on. The calls below therefore fix
  // the left-to-right order, and the labels after them continue from the same counter.
  auto valor = [&](const QString& t, const char* nome, int chars) {
    g2->addWidget(ui::label(TabSheet2, nullptr, t), 0, col);
    auto* e = ui::lineEdit(TabSheet2, nome);
    ui::setWidthInChars(e, chars);
    g2->addWidget(e, 1, col++);
    return e;
  };
  Unidade = valor(QStringLiteral("Unidade"), "Unidade", 5);
  Unidade->setMaxLength(4);
  ValDig = valor(QStringLiteral("Valor Unitário"), "ValDig", 14);
  ui::limitaNumero(ValDig, {QStringLiteral("Valor Unitário")});
  ValDig->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PercIpi = valor(QStringLiteral("Perc.Ipi"), "PercIpi", 6);
  numerico(PercIpi, false);
  SubTri = valor(QStringLiteral("Perc.St."), "SubTri", 6);
  numerico(SubTri, false);
  Desconto = valor(QStringLiteral("Desc.(%)  "), "Desconto", 6);
  numerico(Desconto, false);
  ValLiqDis = valor(QStringLiteral("Valor Líquido "), "ValLiqDis", 14);
  // Read-only because CalculaPrecoItem fills it with the computed total. What the user changes are
  // the value, the taxes, the discount and the quantities it comes from.
  ValLiqDis->setReadOnly(true);
  ValLiqDis->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  GravaItem = ui::pushButton(TabSheet2, "GravaItem", QStringLiteral("GRAVA"));
  g2->addWidget(GravaItem, 1, col++);
  // The price and packaging labels share one column, one above the other. They stay hidden until
  // MostraProduto has a product to take them from, and entering the code field for a new item
  // hides them again.
  LPreco = ui::label(TabSheet2, "LPreco", QString(), Qt::red);
  EmbL = ui::label(TabSheet2, "EmbL", QString(), Qt::red);
  g2->addWidget(LPreco, 0, col);
  g2->addWidget(EmbL, 1, col++);
  g2->addWidget(ui::label(TabSheet2, nullptr, QStringLiteral("Vl.Unit.Imp.")), 0, col);
  ValLiqUni = ui::label(TabSheet2, "ValLiqUni", QString());
  g2->addWidget(ValLiqUni, 1, col++);
  g2->addWidget(ui::label(TabSheet2, nullptr, QStringLiteral("Unit.sem Imp.")), 0, col);
  ValLiqUniSI = ui::label(TabSheet2, "ValLiqUniSI", QString());
  g2->addWidget(ValLiqUniSI, 1, col++);
  g2->setColumnStretch(col, 1);
  LPreco->hide();
  EmbL->hide();

  auto* linha = new ui::WrapRow;
  pagina->addLayout(linha);
  // MostraUltimasCompras writes to the first two of these labels, while LimpaCamposItem clears the
  // whole array.
  for (int i = 0; i < 4; ++i) {
    UltPedN[i] = ui::label(TabSheet2, QStringLiteral("UltPed%1").arg(i + 1).toLatin1().constData(), QString());
    linha->addWidget(UltPedN[i]);
  }
  linha->addStretch();
  Label29 = ui::label(TabSheet2, "Label29", QStringLiteral("Total"));
  TotPedItem2 = ui::label(TabSheet2, "TotPedItem2", QString());
  LMosQtd2 = ui::label(TabSheet2, "LMosQtd2", QString());
  for (QLabel* l : {Label29, TotPedItem2, LMosQtd2}) linha->addWidget(l);
  DesMulAll = ui::toolButton(TabSheet2, "DesMulAll", QStringLiteral("F3 - Desc.mult.para todos"));
  linha->addWidget(DesMulAll);

  DBGridItem = ui::dataGrid(TabSheet2, "DBGridItem",
                            {{QStringLiteral("ITEM"), QStringLiteral("It."), 40},
                             {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 90},
                             {QStringLiteral("DESCRICAO"), QStringLiteral("Descricao"), 200},
                             {QStringLiteral("COMPLEMENTO"), QStringLiteral("COMPL."), 90},
                             {QStringLiteral("VALORDIGITADO"), QStringLiteral("Vl.Digit."), 80, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("##,###,##0.00")},
                             {QStringLiteral("QTDTOTAL"), QStringLiteral("QtdTot."), 60, Qt::AlignRight | Qt::AlignVCenter},
                             {QStringLiteral("PRECOUNITARIO"), QStringLiteral("Vl.Unit."), 80, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("##,###,##0.00")},
                             {QStringLiteral("PERCDES"), QStringLiteral("%Des"), 50, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("##0.000")},
                             {QStringLiteral("IPIPER"), QStringLiteral("IpiPer"), 50, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("##0.00")},
                             {QStringLiteral("SUBTRI"), QStringLiteral("STri"), 50, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("##0.00")}});
  {
    // The size columns are appended after the ten fixed ones, so T1 is column 10, T2 column 11,
    // and so on. AjustaColunasGradeItens relies on this offset to set their titles, and the
    // fitColumnTo calls below also go by position: 1 is the product, 4 and 6 the values, 5 the
    // total quantity. Inserting a fixed column means changing all of these.
    QVector<ui::QueryModel::Column> cols = DBGridItem->rows()->columns();
    for (int n = 1; n <= kColunas; ++n)
      cols.push_back({QStringLiteral("T%1").arg(n), QStringLiteral("T%1").arg(n), 36, Qt::AlignRight | Qt::AlignVCenter});
    DBGridItem->setColumns(cols);
  }
  // the code that tells the items apart and the figures whole, whatever
  // the font: a value and a quantity at their limits, a code of the
  // column's twenty characters
  DBGridItem->fitColumnTo(1, QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
  for (int c : {4, 6}) DBGridItem->fitColumnTo(c, QStringLiteral("999.999.999,99"));
  DBGridItem->fitColumnTo(5, QString::number(core::kQuantidadeMaxima.roundToInt()));
  DBGridItem->setMinimumHeight(140);
  // Sizes differ from product to product, so the titles of the size columns follow the current
  // row.
  connect(DBGridItem, &ui::DataGrid::currentRowChanged, this, [this] { AjustaColunasGradeItens(); });
  pagina->addWidget(DBGridItem, 1);

  LinhaBotoes botoes(TabSheet2, QStringLiteral("Panel9"));
  auto botao = [&](const char* nome, const QString& texto) { return botoes.botao(nome, texto); };
  SpeedButton21 = botao("SpeedButton21", QStringLiteral("AJUSTAR"));
  SpeedButton69 = botao("SpeedButton69", QStringLiteral("MAIS VENDIDOS"));
  SpeedButton88 = botao("SpeedButton88", QStringLiteral("LANÇAMENTOS"));
  BotExcel = botao("BotExcel", QStringLiteral("DO EXCEL"));
  BotNfXml = botao("BotNfXml", QStringLiteral("IMP. NF XML"));
  VoltaCapa = botao("VoltaCapa", QStringLiteral("VOLTA CAPA"));
  SpeedButton83 = botao("SpeedButton83", QStringLiteral("PREÇO GRUPO"));
  SpeedButton22 = botao("SpeedButton22", QStringLiteral("ITENS PED."));
  // in sight whatever the page's fields and grid leave of the screen
  m_quadroItens->addWidget(botoes.painel());

  // The hidden size fields are in the list as well, since which ones are shown is decided later
  // for each product. The list follows the screen from the code to the save button, leaving out
  // the read-only net value.
  QList<QWidget*> ordem{COD_DA_FABRICA, DesP, CorP, ReferenciaItem};
  for (int n = 0; n < kColunas; ++n) ordem << T[n];
  ordem << Unidade << ValDig << PercIpi << SubTri << Desconto << GravaItem;
  encadeia(ordem);
  // Esc: back to the code field from the product's fields, from one size to the one before
  for (QWidget* w : {DesP, CorP, ReferenciaItem}) setEscTarget(w, COD_DA_FABRICA);
  // These are the targets that lie outside the size row. The step from one size back to the one
  // before it is set in ligaTeclasItens, for the second size onwards.
  setEscTarget(T[0], ReferenciaItem);
  setEscTarget(Unidade, T[0]);
  setEscTarget(GravaItem, Desconto);

  connect(GravaItem, &QPushButton::clicked, this, &DocumentoForm::GravaItemClick);
  connect(SpeedButton8, &QToolButton::clicked, this, &DocumentoForm::ConsultaProduto);
  // Makes the same check as F2 in CorP: with pending discounts the colour must not change, because
  // they are stored under the current code and colour.
  connect(SpeedButton9, &QToolButton::clicked, this, [this] {
    if (ConPerMul == 1) {
      Mensagem(kBloqueio);
      return;
    }
    ListaCoresProduto();
  });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] {
    // The list is read by the product's key, so without a chosen product there is nothing to look
    // up.
    if (!m_produto) return;
    try {
      mostraLista(tipcon::ReferenciaItem, referencias(dm(), CodRep, Colecao->currentText(), m_produto->chave));
    } catch (const db::Error&) {
      Mensagem(QStringLiteral("Índice PrePro.DB não encontrado"));
    }
  });
  connect(DesMulAll, &QToolButton::clicked, this, [this] {
    // DesMulItem has to be set before the panel opens. The panel's list, save and delete read it
    // to choose between the pending discounts of the item on screen and the temporary list meant
    // for all items.
    DesMulItem = desmul::Todos;
    AbrePainelDescontoMultiplo();
  });
  connect(SpeedButton21, &QToolButton::clicked, this, &DocumentoForm::SpeedButton21Click);
  connect(SpeedButton22, &QToolButton::clicked, this, &DocumentoForm::SpeedButton22Click);
  connect(VoltaCapa, &QToolButton::clicked, this, [this] {
    // Set before the focus moves, because COD_DA_FABRICAExit looks the code up only when Sai is
    // Livre. Otherwise going back to the cover could stop on a half-typed code. If
    // retidoPeloCalculo holds the document, the user stays on this page.
    Sai = sai::Dispensada;
    if (retidoPeloCalculo()) {
      Mensagem(m_d.textos.naoCalculado);
      return;
    }
    VaiParaCapa();
    Pedido->setFocus();
  });
  connect(BotExcel, &QToolButton::clicked, this, &DocumentoForm::BotExcelClick);
  connect(BotNfXml, &QToolButton::clicked, this, &DocumentoForm::BotNfXmlClick);
  connect(SpeedButton69, &QToolButton::clicked, this, [this] { MontaRanking(false); });
  connect(SpeedButton88, &QToolButton::clicked, this, [this] { MontaRanking(true); });
  connect(SpeedButton83, &QToolButton::clicked, this, &DocumentoForm::MostraPrecosGrupo);
}

// Builds the panels that float over the window. They are children of the window, sit in no layout
// and start hidden. The method that opens one sizes it, moves it beside the field it belongs to,
// raises it above the page and shows it.
void DocumentoForm::montaPaineisItens() {
  // the search while the code is typed
  TelAss = new ui::Panel(this, QStringLiteral("TelAss"));
  TelAss->setFrameShape(QFrame::Box);
  auto* a = new QVBoxLayout(TelAss);
  // The rows of this model run parallel to m_parecidos, and SelecionaProdutoProximo uses the row
  // number as an index into that list. Sorting or filtering the model alone would select the wrong
  // product.
  m_proximos = new QStandardItemModel(this);
  DbGridMosraProximo = ui::tableView(TelAss, "DbGridMosraProximo", m_proximos);
  DbGridMosraProximo->setMinimumSize(620, 220);
  a->addWidget(DbGridMosraProximo);
  TelAss->hide();
  connect(DbGridMosraProximo, &QTableView::doubleClicked, this, &DocumentoForm::SelecionaProdutoProximo);

  // an item already in the document
  TelaAcao = new ui::Panel(this, QStringLiteral("TelaAcao"));
  TelaAcao->setFrameShape(QFrame::Box);
  auto* b = new QVBoxLayout(TelaAcao);
  b->addWidget(ui::label(TelaAcao, "LabelAcao", QStringLiteral("ITEM JÁ LANÇADO")));
  // The order of the options is their meaning in ConfAcaoClick: 0 cancels, 1 alters, 2 adds to the
  // quantities, 3 includes the product again. Reordering the texts requires changing that switch
  // and the preset index in AbrePainelAcao.
  RadAcao = new ui::RadioGroup(QStringLiteral("Ação - (ESC muda ação)"),
                               {QStringLiteral("Cancela - não faz nada com este item"), QStringLiteral("Altera"),
                                QStringLiteral("Soma nas quantidades"), QStringLiteral("Inclui o produto existente")},
                               TelaAcao, QStringLiteral("RadAcao"));
  b->addWidget(RadAcao);
  ConfAcao = ui::pushButton(TelaAcao, "ConfAcao", QStringLiteral("Confirma"));
  b->addWidget(ConfAcao);
  TelaAcao->hide();
  connect(ConfAcao, &QPushButton::clicked, this, &DocumentoForm::ConfAcaoClick);
  // A click on an option hands the focus to the confirm button, since that is where teclaItens
  // listens for the Esc that changes the action.
  connect(RadAcao, &ui::RadioGroup::clicked, this, [this] { ConfAcao->setFocus(); });

  // the multiple discounts
  TelaPerMul = new ui::Panel(this, QStringLiteral("TelaPerMul"));
  TelaPerMul->setFrameShape(QFrame::Box);
  auto* p = new QVBoxLayout(TelaPerMul);
  // Column 0 holds the sequence number of a discount. For the discounts of an item it also carries
  // the item number under Qt::UserRole, which SpeedButton15Click needs for the deletion.
  m_perMul = new QStandardItemModel(this);
  GridPerMul = ui::tableView(TelaPerMul, "GridPerMul", m_perMul);
  GridPerMul->setMinimumSize(260, 160);
  p->addWidget(GridPerMul);
  auto* pl = new QHBoxLayout;
  pl->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("Desconto(%)")));
  PerMul = ui::lineEdit(TelaPerMul, "PerMul", 9);
  numerico(PerMul, false);
  pl->addWidget(PerMul);
  p->addLayout(pl);
  auto* pb = new QHBoxLayout;
  Button25 = ui::pushButton(TelaPerMul, "Button25", QStringLiteral("Grava."));
  SpeedButton15 = ui::pushButton(TelaPerMul, "SpeedButton15", QStringLiteral("Deleta"));
  SpeedButton14 = ui::pushButton(TelaPerMul, "SpeedButton14", QStringLiteral("Retonra ( ESC )"));
  for (QPushButton* x : {Button25, SpeedButton15, SpeedButton14}) pb->addWidget(x);
  p->addLayout(pb);
  TelaPerMul->hide();
  connect(Button25, &QPushButton::clicked, this, &DocumentoForm::Button25Click);
  connect(SpeedButton15, &QPushButton::clicked, this, &DocumentoForm::SpeedButton15Click);
  connect(SpeedButton14, &QPushButton::clicked, this, &DocumentoForm::SpeedButton14Click);
  // Enter does the same as the save button. Button25Click clears the field and returns the focus
  // to it, so several discounts can be typed one after another.
  setEnterAction(PerMul, [this] { Button25Click(); });

  // the dated discount
  TelDes = new ui::Panel(this, QStringLiteral("TelDes"));
  TelDes->setFrameShape(QFrame::Box);
  auto* d = new QVBoxLayout(TelDes);
  d->addWidget(ui::label(TelDes, nullptr, QStringLiteral("Este produto está com a Data limite do desativamento   Até")));
  DatLim = new ui::DateEdit(TelDes);
  DatLim->setObjectName(QStringLiteral("DatLim"));
  // Filled by VerificaDescontoDatado and shown for information, so it cannot be edited.
  DatLim->setReadOnly(true);
  d->addWidget(DatLim);
  auto* db = new QHBoxLayout;
  SpeedButton92 = ui::pushButton(TelDes, "SpeedButton92", QStringLiteral("Cancela"));
  SpeedButton93 = ui::pushButton(TelDes, "SpeedButton93", QStringLiteral("Manter no pedido"));
  db->addWidget(SpeedButton92);
  db->addWidget(SpeedButton93);
  d->addLayout(db);
  TelDes->hide();
  connect(SpeedButton92, &QPushButton::clicked, this, [this] {
    TelDes->hide();
    COD_DA_FABRICA->setFocus();
  });
  connect(SpeedButton93, &QPushButton::clicked, this, [this] {
    TelDes->hide();
    ReferenciaItem->setFocus();
  });

  // the user's entry options
  TelaAjuste = new ui::Panel(this, QStringLiteral("TelaAjuste"));
  TelaAjuste->setFrameShape(QFrame::Box);
  auto* j = new QVBoxLayout(TelaAjuste);
  j->addWidget(ui::label(TelaAjuste, nullptr, QStringLiteral("A J U S T E S")));
  // Most of these boxes are read directly while items are typed, so ticking Verificar, PreAnt,
  // CalDes, St, Limpar or PorLeitor takes effect at once, before anything is saved. MosTotPed
  // works through position 66 of Par instead and counts once GraAjuClick has written it there.
  Limpar = ui::checkBox(TelaAjuste, "Limpar", QStringLiteral("Desejo Limpar  a ref. do produto"));
  Verificar = ui::checkBox(TelaAjuste, "Verificar", QStringLiteral("Não verificar a existência do produto"));
  PreAnt = ui::checkBox(TelaAjuste, "PreAnt", QStringLiteral("Não quero verificar preço anterior"));
  CalDes = ui::checkBox(TelaAjuste, "CalDes", QStringLiteral("Desejo que o sistema calcule o desconto "));
  St = ui::checkBox(TelaAjuste, "St", QStringLiteral("Desejo que a última st lançada permaneça"));
  MosTotPed = ui::checkBox(TelaAjuste, "MosTotPed", QStringLiteral("Desejo que me mostre o total do pedido"));
  PorLeitor = ui::checkBox(TelaAjuste, "PorLeitor", QStringLiteral("Desejo lançar com leitor de código de barra"));
  for (QCheckBox* c : {Limpar, Verificar, PreAnt, CalDes, St, MosTotPed, PorLeitor}) j->addWidget(c);
  auto* jb = new QHBoxLayout;
  GraAju = ui::pushButton(TelaAjuste, "GraAju", QStringLiteral("Grava"));
  SaiAju = ui::pushButton(TelaAjuste, "SaiAju", QStringLiteral("Sair"));
  jb->addWidget(GraAju);
  jb->addWidget(SaiAju);
  j->addLayout(jb);
  TelaAjuste->hide();
  connect(GraAju, &QPushButton::clicked, this, &DocumentoForm::GraAjuClick);
  connect(SaiAju, &QPushButton::clicked, this, &DocumentoForm::SaiAjuClick);
}

// Attaches what happens on entering a field, on leaving it and on Enter. The handlers use widgets
// made by montaItens and montaPaineisItens, so both must have run. Exit checks answer false to
// refuse the move, as COD_DA_FABRICAExit does for an unknown code. Keys such as F2 and Esc are
// handled in teclaItens.
void DocumentoForm::ligaTeclasItens() {
  setFocusInAction(COD_DA_FABRICA, [this] { COD_DA_FABRICAEnter(); });
  setExitCheck(COD_DA_FABRICA, [this] { return COD_DA_FABRICAExit(); });
  // textEdited, unlike textChanged, is not emitted by setText. The search therefore opens for
  // typing but not when MostraProduto or DBGridItemKey writes a code into the field.
  connect(COD_DA_FABRICA, &QLineEdit::textEdited, this, [this] { COD_DA_FABRICAChange(); });
  setEnterAction(COD_DA_FABRICA, [this] {
    // Livre is what lets COD_DA_FABRICAExit look the code up, and the exit runs when the focus
    // moves to DesP at the end. Entering the field sets Sai to Dispensada, so leaving it by a
    // mouse click, for instance, does not start the lookup.
    Sai = sai::Livre;
    // the code of the item being typed, left as it was: its fields as typed
    if (itemEmCurso()) Sai = sai::Dispensada;
    if (ConPerMul == 1) {
      Mensagem(kBloqueio);
      Desconto->setFocus();
      return;
    }
    // An empty code opens the product lookup instead of moving on. Sai is no longer Livre by then,
    // so the focus change caused by the dialog does not trigger a code check.
    if (COD_DA_FABRICA->text().trimmed().isEmpty()) {
      Sai = sai::Dispensada;
      ConsultaProduto();
      return;
    }
    DesP->setFocus();
  });
  setFocusInAction(DesP, [this] { DesPEnter(); });
  // a product without colours has no colour to type: Enter goes on to its
  // quantity, the colour taken as "." (and checked as leaving it would)
  setEnterAction(DesP, [this] {
    // Stays false when the read fails, and Enter then takes the ordinary step to the next field.
    // The shortcut is also skipped when a colour is already typed, when no product is loaded or
    // when discounts are pending.
    bool semCores = false;
    if (m_produto && !Verificar->isChecked() && ConPerMul != 1 && CorP->text().trimmed().isEmpty()) {
      try {
        semCores = registry::catalogo::coresProduto(dm().trans(), m_produto->chave).isEmpty();
      } catch (const db::Error&) {
      }
    }
    if (!semCores) {
      focusNextChild();
      return;
    }
    // The focus jumps over CorP, so its exit check would not run by itself. Calling it here fills
    // in ".", looks for the same item already in the document and applies a dated discount.
    CorPExit();
    // Goes to the first size field that can take input. If there is none, the focus moves on
    // normally.
    for (int n = 0; n < kColunas; ++n)
      if (T[n]->isVisible() && T[n]->isEnabled()) {
        T[n]->setFocus();
        return;
      }
    focusNextChild();
  });
  setExitCheck(DesP, [this] {
    // Square brackets in a description become spaces: "CAMISA [P]" is kept as "CAMISA  P ".
    QString t = DesP->text();
    t.replace(QLatin1Char('['), QLatin1Char(' ')).replace(QLatin1Char(']'), QLatin1Char(' '));
    DesP->setText(t);
    return true;
  });
  setFocusInAction(CorP, [this] { CorPEnter(); });
  setExitCheck(CorP, [this] { return CorPExit(); });
  setFocusInAction(ReferenciaItem, [this] {
    // While the panel for an item already in the document is open, the focus is sent back to its
    // confirm button. This keeps quantities from being typed before the action is chosen, since
    // that choice may overwrite them.
    if (TelaAcao->isVisible()) ConfAcao->setFocus();
  });
  setExitCheck(ReferenciaItem, [this] { return ReferenciaItemExit(); });
  for (int n = 0; n < kColunas; ++n) {
    setFocusInAction(T[n], [this] {
      if (TelaAcao->isVisible()) ConfAcao->setFocus();
    });
    setExitCheck(T[n], [this, n] { return tamanhoExit(n); });
    if (n > 0) setEscTarget(T[n], T[n - 1]);
  }
  setFocusInAction(Unidade, [this] { quantidadeEnter(); });
  setFocusInAction(ValDig, [this] { quantidadeEnter(); });
  setExitCheck(ValDig, [this] { return ValDigExit(); });
  setFocusInAction(PercIpi, [this] { PercIpiEnter(); });
  setExitCheck(PercIpi, [this] { return PercIpiExit(); });
  // Tax on a zero price has no meaning, so the focus goes back to the unit value, as PercIpiEnter
  // also does.
  setFocusInAction(SubTri, [this] {
    if (valorDe(ValDig->text()).raw() == 0) {
      Mensagem(QStringLiteral("Valor Unitário zerado"));
      ValDig->setFocus();
    }
  });
  setExitCheck(SubTri, [this] { return SubTriExit(); });
  setExitCheck(Desconto, [this] { return DescontoExit(); });
  setFocusInAction(PerMul, [this] { listaPerMul(); });
}

// Takes the special keys of the page's fields and panels. True means the key was dealt with here;
// false leaves it to its normal handling. The same key differs by field: F2 opens products,
// colours, references or the item's discounts.
bool DocumentoForm::teclaItens(QObject* o, int key) {
  if (o == COD_DA_FABRICA) {
    if (key == Qt::Key_Escape) {
      Key2 = key;
      if (retidoPeloCalculo()) return true;
      AplicaEscolhaConsulta(QString());
      VaiParaCapa();
      return true;
    }
    if (key == Qt::Key_F2) {
      ConsultaProduto();
      return true;
    }
    if (key == Qt::Key_F3) {
      DesMulItem = desmul::Todos;
      AbrePainelDescontoMultiplo();
      return true;
    }
    // Moves from the code into the suggestions while they are shown. With the panel hidden, both
    // keys keep their usual effect in the field.
    if ((key == Qt::Key_Down || key == Qt::Key_Right) && TelAss->isVisible()) {
      DbGridMosraProximo->setFocus();
      return true;
    }
  }
  if (o == DbGridMosraProximo) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      SelecionaProdutoProximo();
      return true;
    }
    if (key == Qt::Key_Escape) {
      TelAss->hide();
      COD_DA_FABRICA->setFocus();
      return true;
    }
  }
  if (o == DesP && key == Qt::Key_F4) {
    ComDes->move(DesP->mapTo(this, QPoint(0, DesP->height())));
    ComDes->raise();
    ComDes->show();
    ComDes->setFocus();
    return true;
  }
  // Tab is taken here because a QPlainTextEdit by default inserts a tab character instead of
  // passing the focus on.
  if (o == ComDes && (key == Qt::Key_Escape || key == Qt::Key_Tab)) {
    ComDes->hide();
    CorP->setFocus();
    return true;
  }
  if (o == CorP && key == Qt::Key_F2) {
    Key2 = Qt::Key_Escape;
    if (ConPerMul == 1) {
      Mensagem(kBloqueio);
      return true;
    }
    ListaCoresProduto();
    return true;
  }
  if (o == ReferenciaItem && key == Qt::Key_F2) {
    SpeedButton12->click();
    return true;
  }
  if (o == Desconto && key == Qt::Key_F2) {
    DesMulItem = desmul::Item;
    AbrePainelDescontoMultiplo();
    return true;
  }
  if (o == PerMul && key == Qt::Key_Escape) {
    Key2 = key;
    SpeedButton14Click();
    return true;
  }
  if (o == ConfAcao && key == Qt::Key_Escape) {
    // Adding 3 modulo 4 steps one option back and wraps round. From the preset 1 the sequence is
    // 0, 3, 2 and 1 again, without a negative index on the way.
    RadAcao->setItemIndex((RadAcao->itemIndex() + 3) % 4);
    return true;
  }
  // A key other than the navigation ones loads the current row into the fields for editing. The
  // navigation keys are left alone so that the grid can still be walked through.
  if (o == DBGridItem && key != Qt::Key_Up && key != Qt::Key_Down && key != Qt::Key_Left && key != Qt::Key_Right &&
      key != Qt::Key_PageUp && key != Qt::Key_PageDown && key != Qt::Key_Tab) {
    DBGridItemKey();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------- the product

void DocumentoForm::COD_DA_FABRICAEnter() {
  // the colour warns that the code will be taken as typed; the field's
  // style sheet paints its focus colour, so the rule goes in there
  if (m_d.preco.codigoRosaSemVerificar) {
    const QString rosa =
        QStringLiteral("\n.QLineEdit[coresDeFoco=\"true\"][rosa=\"true\"]:focus { background-color: #ffb6c1; }");
    // The rule is appended once; the contains test keeps the style sheet from growing each time
    // the field is entered.
    if (!COD_DA_FABRICA->styleSheet().contains(rosa)) COD_DA_FABRICA->setStyleSheet(COD_DA_FABRICA->styleSheet() + rosa);
    COD_DA_FABRICA->setProperty("rosa", Verificar->isChecked());
    // Qt does not re-evaluate a style sheet selector when a dynamic property changes. Unpolishing
    // and polishing again makes the [rosa="true"] rule take effect or lapse.
    COD_DA_FABRICA->style()->unpolish(COD_DA_FABRICA);
    COD_DA_FABRICA->style()->polish(COD_DA_FABRICA);
  }
  // the code typed next replaces the last one
  COD_DA_FABRICA->selectAll();
  GravaItem->setEnabled(true);
  // Entering the code field starts from a new item. The other actions are set by the answers in
  // PerguntaItemLancado and ConfAcaoClick, after CorPExit has found the same product and colour in
  // the document.
  Alterou = 0;
  m_acao = AcaoItem::Nova;
  // after a save the calculation it made stands (and shows its totals)
  const bool calcula = documents::settingAt(Par, 66) == QLatin1Char('S') && Cond != cond::Nova;
  if (calcula && !m_itemGravado) CalculaTotaisPedido(true);
  else if (!calcula) mostraTotais(m_capaDoGravado ? &*m_capaDoGravado : nullptr);
  try {
    // The user's settings are read again on entry, so a change saved meanwhile is picked up. If
    // the read fails, the assignment does not happen and the previous Par stays in use.
    Par = registry::cliente::parametros(dm().local(), data::Session::current().CodUS, Par);
  } catch (const db::Error&) {
  }
  const bool totais = documents::settingAt(Par, 66) != QLatin1Char('N');
  for (QLabel* l : {Label29, TotPedItem2, LMosQtd2}) l->setVisible(totais);
  if (SenCapa == 0) return;
  // Items cannot be typed while the document is still new, so the user goes back to the cover. Sai
  // is set first, because the page change takes the focus out of the code field.
  if (Cond == cond::Nova) {
    Sai = sai::MudaPagina;
    VaiParaCapa();
    DataPedido->setFocus();
    return;
  }
  // Skipped during a save: GravaItemClick updates the grid itself right after this entry, often by
  // the one row alone.
  if (!m_itemGravado) MostraItensPedido();
  // marked here only where nobody has it marked: another's mark is never
  // taken for this window's, which would clear it when this one lets go
  if (m_marcado != numero() && documents::markInUse(documents::documentConnection(dm(), kind()), kind(), numero()))
    m_marcado = numero();
  Pag2->setChecked(true);
  if (CodigoFornecedor->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("VOCE DEVE TER DADOS NA CAPA DO PEDIDO (PRIMEIRA TELA)"));
    Pedido->setFocus();
    return;
  }
  // From here on, leaving the field does not look the code up until Enter sets Sai to Livre.
  Sai = sai::Dispensada;
  // During a save the state of the list for all items is already known from gravaItem and is
  // passed on. Otherwise nullopt makes the method read it.
  SinalizaDescontoTodos(m_itemGravado ? std::optional<bool>(m_listaDoGravado) : std::nullopt);
  if (ConPerMul == 1) {
    Mensagem(kBloqueio);
    Desconto->setFocus();
    return;
  }
  // the item being typed stays while the focus only passes through its
  // code (Esc back from its fields): it goes after a save, or when another
  // code is left in the field
  if (itemEmCurso()) return;
  ValLiqUni->clear();
  ValLiqUniSI->clear();
  LPreco->hide();
  EmbL->hide();
  DesP->clear();
  CorP->clear();
  ReferenciaItem->clear();
  for (int n = 0; n < kColunas; ++n) {
    T[n]->hide();
    TC[n]->hide();
  }
  LimpaCamposItem();
  Image2->clear();
  // A discount typed by the user stays in the field for the next item. One that
  // VerificaDescontoDatado put there belongs to the previous product and is removed, which is what
  // AplDes keeps track of.
  if (AplDes == apldes::Datado) Desconto->clear();
  AplDes = apldes::Nao;
  m_produto.reset();
  m_tamanhos.clear();
  // Until a product with sizes is loaded, quantities are taken as a single figure from the first
  // field.
  m_semGrade = true;
}

// Runs on each edit of the code. The old suggestions are hidden and cleared before anything else,
// so when the search is switched off, fails or finds nothing, no earlier product can be picked.
// The search is off for an empty code, with Verificar ticked, or with position 34 of ParEmp at
// '1'.
void DocumentoForm::COD_DA_FABRICAChange() {
  TelAss->hide();
  m_parecidos.clear();
  const QString texto = COD_DA_FABRICA->text().trimmed();
  if (texto.isEmpty() || Verificar->isChecked() || documents::settingAt(ParEmp, 34) == QLatin1Char('1')) return;
  try {
    m_parecidos = produtosParecidos(dm().trans(), CodRep, Colecao->currentText(), texto);
  } catch (const db::Error&) {
    return;
  }
  if (m_parecidos.isEmpty()) return;
  m_proximos->clear();
  m_proximos->setHorizontalHeaderLabels({QStringLiteral("COD_DA_FABRICA"), QStringLiteral("DESCRICAO")});
  // Rows are added in the order of m_parecidos, which keeps the row number usable as its index.
  for (const auto& p : m_parecidos) m_proximos->appendRow({celula(p.codFabrica), celula(p.descricao)});
  DbGridMosraProximo->setColumnWidth(0, 150);
  DbGridMosraProximo->horizontalHeader()->setStretchLastSection(true);
  DbGridMosraProximo->setCurrentIndex(m_proximos->index(0, 0));
  TelAss->adjustSize();
  TelAss->move(DesP->mapTo(this, QPoint(0, DesP->height())));
  TelAss->raise();
  TelAss->show();
}

// Turns the typed code into a product. An unknown code refuses the exit, one match is loaded into
// the fields, and several open the lookup. With Verificar ticked the code is taken as typed and no
// product is read. The lookup runs only when Enter has set Sai to Livre.
bool DocumentoForm::COD_DA_FABRICAExit() {
  const QString codigo = COD_DA_FABRICA->text().trimmed();
  if (SenCapa == 0 || codigo.isEmpty()) return true;
  if (Sai != sai::Livre) return true;
  // Consumes the permission given by Enter, so another exit caused by a message or a dialog does
  // not repeat the lookup.
  Sai = sai::Dispensada;
  if (Verificar->isChecked()) {
    // an item without a registered product: one quantity
    m_produto.reset();
    m_tamanhos.clear();
    m_semGrade = true;
    // Starts at 1 because the first field stays as the "Qtd." field of the item.
    for (int n = 1; n < kColunas; ++n) {
      T[n]->hide();
      TC[n]->hide();
    }
    TC[0]->setText(QStringLiteral("Qtd."));
    TC[0]->show();
    T[0]->show();
    TelAss->hide();
    return true;
  }
  QVector<registry::catalogo::Produto> achados;
  try {
    achados = produtosDoCodigo(dm().trans(), CodRep, Colecao->currentText(), codigo);
  } catch (const db::Error&) {
  }
  if (achados.isEmpty()) {
    // The typed text is not a full code, but similar products are on screen, so the user is led to
    // them instead of being told the code does not exist. The focus is moved by a zero timer, once
    // the focus change now under way has finished.
    if (TelAss->isVisible() && !m_parecidos.isEmpty()) {
      QTimer::singleShot(0, this, [this] { DbGridMosraProximo->setFocus(); });
      return true;
    }
    Mensagem(QStringLiteral("Código não existe"));
    TelAss->hide();
    return false;
  }
  TelAss->hide();
  if (achados.size() > 1) {
    // several products share the code: the lookup shows them
    QTimer::singleShot(0, this, [this] { ConsultaProduto(); });
    return true;
  }
  // The order matters: MostraProduto writes the product's own price, MontaGradeTamanhos prepares
  // the sizes, and BuscaPrecoReferencia then replaces the price if the document's reference has
  // one.
  MostraProduto(achados.first());
  MontaGradeTamanhos();
  BuscaPrecoReferencia(Referencia->text());
  return true;
}

void DocumentoForm::SelecionaProdutoProximo() {
  const QModelIndex i = DbGridMosraProximo->currentIndex();
  if (!i.isValid() || i.row() >= m_parecidos.size()) return;
  // Tells the exit check that the product is already chosen. Without it, the move to DesP could
  // look the code up again, and a code shared by several products would reopen the lookup.
  Sai = sai::ProdutoEscolhido;
  const auto p = m_parecidos[i.row()];
  MostraProduto(p);
  MontaGradeTamanhos();
  BuscaPrecoReferencia(Referencia->text());
  TelAss->hide();
  DesP->setFocus();
}

// Opens the product lookup filtered by company, collection and the code typed so far, starting
// from the current product if there is one. A collection of ".." counts as none and is not passed
// on. The dialog returns a key, and the product is read again by it.
void DocumentoForm::ConsultaProduto() {
  if (ConPerMul == 1) {
    Mensagem(kBloqueio);
    return;
  }
  registry::productlookup::AberturaConsulta a;
  a.FilRepTra = CodRep;
  if (preenchido(Colecao->currentText()) && Colecao->currentText() != QLatin1String("..")) a.FilColTra = Colecao->currentText();
  a.FilProTra = COD_DA_FABRICA->text().trimmed();
  if (m_produto) {
    a.CodLinhaS = m_produto->chave.rep;
    a.CodClasseS = m_produto->chave.cla;
    a.SeqUsuarioS = m_produto->chave.seq;
  }
  a.Ret = 1;
  const auto escolha = registry::productlookup::consultaProduto(a);
  std::optional<registry::catalogo::Produto> p;
  if (escolha) {
    try {
      p = registry::catalogo::leProduto(dm().trans(), {escolha->codLinha, escolha->codClasse, escolha->seqUsuario});
    } catch (const db::Error&) {
    }
  }
  // Reached when the dialog is cancelled, when the product is not found and when the read fails.
  // In these cases the fields keep what they had.
  if (!p) {
    Mensagem(QStringLiteral("Produto não selecionado"));
    COD_DA_FABRICA->setFocus();
    return;
  }
  Sai = sai::ProdutoEscolhido;
  TelAss->hide();
  MostraProduto(*p);
  MontaGradeTamanhos();
  BuscaPrecoReferencia(Referencia->text());
  DesP->setFocus();
}

// Makes p the current product and fills its description, code, price, packaging, unit and taxes.
// It does not touch the size fields or the colour. Callers that need the sizes follow it with
// MontaGradeTamanhos.
void DocumentoForm::MostraProduto(const registry::catalogo::Produto& p) {
  m_produto = p;
  DesP->setText(p.descricao);
  COD_DA_FABRICA->setText(p.codFabrica);
  m_precoPro = p.preco;
  ValDig->setText(m_precoPro.toPlainText(QLatin1Char(',')));
  LPreco->setText(fmt("R$ ###,##0.00", m_precoPro));
  LPreco->show();
  EmbL->setText(p.embalagem);
  EmbL->show();
  // With MulEmb at 1, the packaging text is read as a number, and quantities must be multiples of
  // it: "12" gives 12. Text that is not a number gives 0, which switches off the check in
  // tamanhoExit.
  ValMulEmb = 0;
  if (MulEmb == 1) ValMulEmb = core::parseBrDouble(p.embalagem).value_or(0);
  Unidade->setText(p.unidade);
  PercIpi->setText(fmt("##0.000", Money::fromDouble(p.percIpi)));
  SubTri->setText(fmt("##0.000", Money::fromDouble(p.subTri)));
  // A product with ativado 3 is an outlet product. DescontoExit refuses a discount on it where the
  // document kind has the outlet rule.
  OutLetP = p.ativado == 3 ? 1 : 0;
  try {
    // The steps go from general to specific: the product's rates come first, a customer with
    // sitIpi 1 then sets both to zero, and a substitution rate found for this customer finally
    // replaces SubTri, even after the zeroing.
    if (const auto cli = leCliente(dm().main(), CodCli); cli && cli->sitIpi == 1) {
      PercIpi->setText(QStringLiteral("0"));
      SubTri->setText(QStringLiteral("0"));
    }
    if (const auto st = stDoCliente(dm().trans(), CodRep, CodCli)) SubTri->setText(fmt("##0.000", *st));
  } catch (const db::Error&) {
  }
  for (QWidget* w : {static_cast<QWidget*>(DesP), static_cast<QWidget*>(CorP), static_cast<QWidget*>(Unidade),
                     static_cast<QWidget*>(ValDig)})
    w->show();
  MostraImagemProduto();
  if (!PreAnt->isChecked()) MostraUltimasCompras();
}

void DocumentoForm::MostraImagemProduto() {
  if (!m_d.figuraProduto || !m_produto) return;
  QImage imagem;
  try {
    const QString arquivo =
        registry::catalogo::figuraProduto(registry::catalogo::pastaFiguras(dm().trans(), CodRep), m_produto->codFabrica);
    if (!arquivo.isEmpty()) {
      QImageReader leitor(arquivo);
      // Applies the orientation stored in the picture's metadata, so that photographs taken with
      // the camera turned are shown upright.
      leitor.setAutoTransform(true);
      imagem = leitor.read();
    }
  } catch (const db::Error&) {
  }
  TelaImagem->raise();
  TelaImagem->show();
  // a picture that cannot be loaded leaves the white panel
  if (imagem.isNull()) {
    Image2->clear();
    Image2->hide();
    return;
  }
  // The 4 pixels are the panel's layout margins, 2 on each side. The proportions are kept, so a
  // picture of another shape leaves white at its sides.
  Image2->setPixmap(QPixmap::fromImage(imagem.scaled(TelaImagem->contentsRect().size() - QSize(4, 4),
                                                     Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  Image2->show();
}

void DocumentoForm::MostraUltimasCompras() {
  if (!m_d.ultimaCompra || !m_produto) return;
  QStringList textos;
  try {
    if (const auto u = ultimaCompra(dm(), *m_d.ultimaCompra, m_produto->codFabrica, CodCli, CodRep, numero()))
      textos = u->textos();
  } catch (const db::Error&) {
    // nothing read: nothing shown
  }
  // QStringList::value gives an empty string beyond the end, so a label without a text is cleared
  // and does not keep the one of the previous product.
  for (int i = 0; i < 2; ++i) UltPedN[i]->setText(textos.value(i));
}

// Shows one quantity field per size of the product. The sizes are read before anything on screen
// is changed, so a failed read leaves the present fields in place.
void DocumentoForm::MontaGradeTamanhos() {
  if (!m_produto) return;
  QVector<registry::catalogo::Tamanho> tamanhos;
  try {
    tamanhos = registry::catalogo::tamanhosProduto(dm().trans(), m_produto->chave);
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Erro ao montar a grade"));
    return;
  }
  m_tamanhos.clear();
  for (int n = 0; n < kColunas; ++n) {
    T[n]->hide();
    TC[n]->hide();
    T[n]->clear();
  }
  for (int n = 0; n < tamanhos.size(); ++n) {
    // m_tamanhos takes the sizes beyond the last column as well, while fields exist for the first
    // kColunas. Price calculation and save receive this list together with the screen's captions
    // and quantities.
    m_tamanhos << tamanhos[n].tamanho;
    if (n >= kColunas) continue;
    TC[n]->setText(tamanhos[n].tamanho);
    TC[n]->show();
    T[n]->show();
    // A size that comes with a qtdVen starts with that quantity filled in; the others start empty.
    if (tamanhos[n].qtdVen) T[n]->setText(Money::fromDouble(*tamanhos[n].qtdVen).toPlainText(QLatin1Char(',')));
  }
  m_semGrade = tamanhos.isEmpty();
  if (m_semGrade) {
    TC[0]->setText(QStringLiteral("Qtd."));
    TC[0]->show();
    T[0]->show();
  }
  // The counters behind the caption clicks start again with each product.
  for (int& w : m_wt) w = 0;
}

// Replaces the price by the one the product has under the given reference. When the reference has
// no price, m_precoPro becomes zero while the field and the label keep what they show. An empty
// reference or a failed read changes nothing.
void DocumentoForm::BuscaPrecoReferencia(const QString& referencia) {
  if (!m_produto || referencia.trimmed().isEmpty()) return;
  try {
    const auto preco = registry::catalogo::precoReferencia(dm().trans(), m_produto->chave, referencia);
    m_precoPro = preco.value_or(Money());
  } catch (const db::Error&) {
    return;
  }
  if (m_precoPro.raw() == 0) return;
  LPreco->setText(fmt("R$ ###,##0.00", m_precoPro));
  ValDig->setText(fmt("###,##0.00", m_precoPro));
  LPreco->show();
}

// True while the loaded product still matches the code in the field, which is how
// COD_DA_FABRICAEnter knows that the typed fields must be kept. m_itemGravado makes it false
// during a save, so the same code field entry clears them for the next item.
bool DocumentoForm::itemEmCurso() const {
  return !m_itemGravado && m_produto && COD_DA_FABRICA->text().trimmed() == m_produto->codFabrica.trimmed();
}

// Leaves Desconto alone, since COD_DA_FABRICAEnter decides about it by AplDes. SubTri survives
// when the user has asked for the last rate to stay.
void DocumentoForm::LimpaCamposItem() {
  for (int n = 0; n < kColunas; ++n) T[n]->clear();
  for (QLineEdit* e : {ValDig, PercIpi, ValLiqDis, Unidade}) e->clear();
  if (!St->isChecked()) SubTri->clear();
  for (QLabel* l : UltPedN) l->clear();
}

// ---------------------------------------------------------------- the item's fields

void DocumentoForm::DesPEnter() {
  if (COD_DA_FABRICA->text().trimmed().isEmpty()) {
    COD_DA_FABRICA->setFocus();
    return;
  }
  TelAss->hide();
  try {
    // Sets the taxes to zero for a customer with sitIpi 1 here as well, because an item typed with
    // Verificar ticked has not gone through MostraProduto.
    if (const auto cli = leCliente(dm().main(), CodCli); cli && cli->sitIpi == 1) {
      PercIpi->setText(QStringLiteral("0"));
      SubTri->setText(QStringLiteral("0"));
    }
  } catch (const db::Error&) {
  }
  // Worked out again on entry, so the outlet mark of an earlier product does not carry over to an
  // item typed without a registered one.
  OutLetP = !Verificar->isChecked() && m_produto && m_produto->ativado == 3 ? 1 : 0;
  if (!Verificar->isChecked() && m_produto && (m_produto->lanPorRef == 2 || m_produto->lanPorRef == 3))
    MontaLancamentoPorCor();
}

void DocumentoForm::CorPEnter() {
  if (ConPerMul == 1) {
    Mensagem(kBloqueio);
    Desconto->setFocus();
    return;
  }
  // The list opens by itself for an empty colour. Coming back to a colour already typed does not
  // reopen it.
  if (!m_produto || !CorP->text().trimmed().isEmpty() || Verificar->isChecked()) return;
  try {
    if (!registry::catalogo::coresProduto(dm().trans(), m_produto->chave).isEmpty()) ListaCoresProduto();
  } catch (const db::Error&) {
  }
}

void DocumentoForm::ListaCoresProduto() {
  if (!m_produto) {
    Mensagem(QStringLiteral("Não há côres associadas"));
    return;
  }
  try {
    mostraLista(tipcon::Cor, registry::catalogo::coresProduto(dm().trans(), m_produto->chave));
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Não há côres associadas"));
  }
}

// Settles which item is being typed, once both product and colour are known. An item already in
// the document leads to a question; otherwise a dated discount is looked for. The exit itself is
// not refused.
bool DocumentoForm::CorPExit() {
  if (TipCon == tipcon::Cor || Verificar->isChecked() || !m_produto) return true;
  // itemDaTela saves an empty colour as "." too, so the search below and the saved line use the
  // same value.
  if (CorP->text().trimmed().isEmpty()) CorP->setText(QStringLiteral("."));
  std::optional<data::Row> existente;
  try {
    existente = itemDoDocumento(documents::documentConnection(dm(), kind()), kind(), numero(), m_produto->chave,
                                CorP->text());
  } catch (const db::Error&) {
  }
  if (existente) {
    Alterou = 0;
    // Kept in a member because the question is asked later, from the timer, when this method has
    // already returned.
    m_existente = *existente;
    // asked once the move out of the colour is over
    QTimer::singleShot(0, this, [this] {
      if (m_d.painelItemLancado) AbrePainelAcao();
      else PerguntaItemLancado();
    });
    // Returns before the dated discount is checked: if the user chooses to alter or add,
    // CarregaItemLancado brings the discount stored with the line.
    return true;
  }
  VerificaDescontoDatado();
  return true;
}

bool DocumentoForm::ReferenciaItemExit() {
  if (TipCon == tipcon::ReferenciaItem) return true;
  if (!ReferenciaItem->text().trimmed().isEmpty()) BuscaPrecoReferencia(ReferenciaItem->text().trimmed());
  return true;
}

// Entered from the unit and from the unit value: at least one visible size must have a quantity
// before the price is typed. If none has, the focus goes back to the first usable size field, or
// to the code when there is none. With the panel for an existing item open, the check waits.
void DocumentoForm::quantidadeEnter() {
  SomaQuantidadesReferencias();
  if (TelaAcao->isVisible()) return;
  for (const ColunaTela& c : telaTamanhos())
    if (valorDe(c.quantidade).raw() != 0) return;
  Mensagem(QStringLiteral("Quantidade zerada"));
  for (int n = 0; n < kColunas; ++n)
    if (T[n]->isVisible() && T[n]->isEnabled()) {
      T[n]->setFocus();
      return;
    }
  COD_DA_FABRICA->setFocus();
}

bool DocumentoForm::tamanhoExit(int n) {
  Q_UNUSED(n);
  // the quantity in multiples of the packaging (always read from the first field)
  const Money q = valorDe(T[0]->text());
  if (ValMulEmb != 0 && q.raw() != 0) {
    const double v = q.toDouble();
    // The remainder after taking out whole packages. With 12 to a package, 30 gives 30 - 12 * 2 =
    // 6 and is reported, while 36 gives 0. The 1e-9 tolerance absorbs the rounding of doubles.
    const double resto = v - ValMulEmb * std::trunc(v / ValMulEmb);
    if (std::abs(resto) > 1e-9) {
      Mensagem(QStringLiteral("QUANTIDADE DEVE SER MÚLTIMPLOS DA EMBALAGEM : ") + EmbL->text());
      T[0]->setFocus();
      // Answers true because the focus has already been sent to the first field; a refusal would
      // compete with that move.
      return true;
    }
  }
  // With a single field on screen, an empty quantity cannot be left. With several sizes, an empty
  // one simply means none of that size, and quantidadeEnter checks that at least one is filled.
  bool outros = false;
  for (int k = 1; k < kColunas; ++k) outros = outros || T[k]->isVisible();
  if (!outros && T[0]->text().trimmed().isEmpty()) return false;
  return true;
}

// Counts clicks on a size caption into its quantity: three clicks from zero leave 3 in the field.
// The count comes from m_wt and not from the text of the field.
void DocumentoForm::TCClick(int n) {
  T[n]->setFocus();
  m_wt[n] = qMax(0, m_wt[n] + 1);
  T[n]->setText(QString::number(m_wt[n]));
}

bool DocumentoForm::ValDigExit() {
  if (ValDig->text().trimmed().isEmpty()) ValDig->setText(QStringLiteral("0"));
  Money v = valorDe(ValDig->text());
  const Money preco = m_produto ? m_produto->preco : Money();
  if (CalDes->isChecked() && preco.raw() != 0 && v < preco) {
    // Turns a price below the product's own into a discount. For a price of 200 and a typed 150,
    // the difference of 50 becomes 5000, and 5000 / 200 gives 25,000 percent. The field then
    // returns to 200, so the reduction is not counted twice. Rounding happens on the difference in
    // cents, before the division.
    Desconto->setText(fmt("##0.000", Money::fromInt(((preco - v) * Money::fromInt(100)).roundToInt()) / preco));
    v = preco;
  }
  ValDig->setText(fmt("###,###,##0.00", v));
  return true;
}

void DocumentoForm::PercIpiEnter() {
  if (valorDe(ValDig->text()).raw() == 0) {
    Mensagem(QStringLiteral("Valor Unitário zerado"));
    ValDig->setFocus();
    return;
  }
  // A rate already filled in is kept. Otherwise the company's default is offered, provided that
  // its IPI flag is 1 and its percentage is not zero.
  if (valorDe(PercIpi->text()).raw() != 0) return;
  try {
    if (const auto r = data::consulta::representada(dm().trans(), CodRep); r && r->toInt("IPI") == 1 &&
                                                                           r->toDouble("PERCIPI") != 0)
      PercIpi->setText(fmt("##0.00", r->toMoney("PERCIPI")));
  } catch (const db::Error&) {
  }
}

bool DocumentoForm::PercIpiExit() {
  // The result is ignored on purpose of flow: the figures are refreshed, but a missing quantity is
  // reported later, on leaving SubTri or Desconto.
  CalculaPrecoItem();
  return true;
}

bool DocumentoForm::SubTriExit() {
  if (!CalculaPrecoItem()) {
    Mensagem(QStringLiteral("ERRO - PROVÁVEL QTD ZERADA"));
    T[0]->setFocus();
  }
  return true;
}

bool DocumentoForm::DescontoExit() {
  const Money d = valorDe(Desconto->text());
  // Only the discount is filled in, so the same limits as in the save are applied to it while the
  // other values keep their defaults.
  documents::ValoresItem v;
  v.desconto = d;
  if (const auto recusa = documents::validaValoresItem(v)) {
    Mensagem(recusa->mensagem);
    return false;
  }
  // an outlet product takes no discount
  if (OutLetP == 1 && d.raw() != 0 && kind().calc.outletRule) {
    Mensagem(QStringLiteral(" Não pode ser aplicado desconto neste produto - está como outlet"));
    return false;
  }
  if (!CalculaPrecoItem()) {
    Mensagem(QStringLiteral("ERRO - PROVÁVEL QTD ZERADA"));
    T[0]->setFocus();
  }
  return true;
}

// Returns one entry per column, shown or not, so that positions stay aligned with the screen. A
// hidden field gives an empty quantity, which keeps leftover text from being counted.
QVector<ColunaTela> DocumentoForm::telaTamanhos() const {
  QVector<ColunaTela> out;
  for (int n = 0; n < kColunas; ++n) out.push_back({TC[n]->text(), T[n]->isVisible() ? T[n]->text() : QString()});
  return out;
}

// Recomputes the item's price from the fields and the stored discounts, and shows it in the net
// labels and the total. It writes nothing to the document. False means that there is no quantity
// or that the discounts could not be read; in the second case the earlier figures stay on screen.
bool DocumentoForm::CalculaPrecoItem() {
  const bool semGrade = Verificar->isChecked() || m_semGrade;
  DescontosItem d;
  try {
    d = descontosDoItem(dm(), kind(), numero(), COD_DA_FABRICA->text(), CorP->text());
  } catch (const db::Error&) {
    return false;
  }
  EntradaPreco e;
  e.valor = valorDe(ValDig->text());
  e.desconto = valorDe(Desconto->text());
  e.ipi = valorDe(PercIpi->text());
  e.st = valorDe(SubTri->text());
  e.quantidade = somaQuantidades(m_tamanhos, telaTamanhos(), semGrade);
  e.cascata = d.cascata;
  e.cascataPropria = d.proprios;
  e.finais = d.finais;
  // IncItens, SI and SB go in the same order as in the gravaItem call, so the price shown and the
  // price saved are worked out with the same boxes.
  e.caixas = {IncItens->isChecked(), SI->isChecked(), SB->isChecked()};
  e.regra = m_d.preco;
  m_preco = precoItem(e);
  ValLiqUniSI->setText(fmt("##,###,##0.00", m_preco.liquido));
  ValLiqUni->setText(fmt("##,###,##0.00", m_preco.unitario));
  ValLiqDis->setText(fmt("##,###,##0.00", m_preco.total));
  return !m_preco.semQuantidade;
}

// Collects the screen into one value for the save, without changing a field. An item counts as
// free when Verificar is ticked or no product is loaded, and a free item has a single quantity. An
// empty colour becomes ".", matching the search in CorPExit.
ItemDigitado DocumentoForm::itemDaTela() const {
  ItemDigitado it;
  it.livre = Verificar->isChecked() || !m_produto;
  if (m_produto) {
    it.chave = m_produto->chave;
    it.seqTam = m_produto->seqTam;
  }
  it.produto = COD_DA_FABRICA->text().trimmed();
  it.descricao = DesP->text();
  it.cor = CorP->text().trimmed().isEmpty() ? QStringLiteral(".") : CorP->text();
  it.unidade = Unidade->text();
  it.comDes = ComDes->toPlainText();
  it.valor = valorDe(ValDig->text());
  it.desconto = valorDe(Desconto->text());
  it.ipi = valorDe(PercIpi->text());
  it.st = valorDe(SubTri->text());
  it.tamanhos = m_tamanhos;
  it.semGrade = it.livre || m_semGrade;
  it.tela = telaTamanhos();
  return it;
}

// ---------------------------------------------------------------- the save

void DocumentoForm::GravaItemClick() {
  // Checks first, then saves, then prepares the next item. The checks go from the zero value to
  // missing fields, limits and the product, and each one sends the focus to the field at fault.
  // Until gravaItem has succeeded, the item's state stays as it was, so a refused item can be
  // corrected and saved again.
  if (valorDe(ValDig->text()).raw() == 0) {
    Mensagem(QStringLiteral("Valor Unitário zerado"));
    ValDig->setFocus();
    return;
  }
  if (const auto recusa = validaItem(COD_DA_FABRICA->text(), DesP->text(), ValDig->text(), telaTamanhos())) {
    Mensagem(recusa->mensagem);
    switch (recusa->campo) {
      case CampoItem::Codigo: COD_DA_FABRICA->setFocus(); break;
      case CampoItem::Valor: ValDig->setFocus(); break;
      case CampoItem::Descricao: DesP->setFocus(); break;
    }
    return;
  }
  // A field that cannot be read would count as zero anyway. Writing "0" into it makes the screen
  // show what is going to be saved.
  for (QLineEdit* e : {Desconto, PercIpi, SubTri})
    if (!core::parseBrMoney(e->text())) e->setText(QStringLiteral("0"));
  const ItemDigitado d = itemDaTela();
  if (const auto recusa = documents::validaValoresItem(
          {d.valor, somaQuantidades(d.tamanhos, d.tela, d.semGrade), d.desconto, {}, d.ipi, d.st})) {
    Mensagem(recusa->mensagem);
    using documents::CampoValor;
    const CampoValor c = recusa->campo;
    (c == CampoValor::Valor ? ValDig : c == CampoValor::Ipi ? PercIpi : c == CampoValor::St ? SubTri
     : c == CampoValor::Quantidade ? T[0] : Desconto)->setFocus();
    return;
  }
  if (!Verificar->isChecked() && !m_produto) {
    Mensagem(QStringLiteral("Produto Inválido"));
    COD_DA_FABRICA->setFocus();
    return;
  }
  // Products with lanPorRef 3 are saved by reference when the entry by colour is present, and
  // nothing below this point runs for them.
  if (m_produto && m_produto->lanPorRef == 3 && m_ops->LanPorCor) {
    GravaItensPorReferencia();
    return;
  }
  // one save at a time; a flag, not the button disabled and enabled again
  // (nothing is drawn in between, and a focused button disabled hands the
  // focus on)
  if (m_gravandoItem) return;
  ItemGravado g;
  try {
    m_gravandoItem = true;
    // The guard lives inside the try block, so the flag is cleared on success as well as on an
    // error, and before the error message is shown.
    const auto fim = qScopeGuard([this] { m_gravandoItem = false; });
    // the rows the grid shows, for the figures of the limit's bound
    const ItensDaGrade* linhas = m_itens && m_itensDe == numero() ? m_itens.get() : nullptr;
    g = gravaItem(dm(), m_d, numero(), itemDaTela(), m_acao, {IncItens->isChecked(), SI->isChecked(), SB->isChecked()},
                  linhas);
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return;
  }
  if (g.jaLancado) {
    Mensagem(kJaLancado);
    CorP->setFocus();
    return;
  }
  if (!g.recusaLimite.isEmpty()) {
    // the line stays on screen for the value or the quantity to be changed
    Mensagem(g.recusaLimite);
    ValDig->setFocus();
    return;
  }
  // From here the item is in the document. Clearing ConPerMul releases the hold on code and
  // colour, because the item with the pending discounts has been saved.
  SitPed = sitped::Alterado;
  m_calculoRecusado = false;
  ConPerMul = 0;
  m_acao = AcaoItem::Nova;
  // an empty box cleared again is laid out and drawn again
  if (!ComDes->document()->isEmpty()) ComDes->clear();
  if (documents::settingAt(Par, 66) == QLatin1Char('S')) CalculaTotaisPedido(true);
  // the grid's rows take the written item before the code field's entry,
  // whose totals are then theirs, not every item read again
  std::optional<ItensGravados> lidos;
  // Without the automatic calculation, the new rows and the total discount of the cover are
  // prepared now, since COD_DA_FABRICAEnter shows the totals from them during the setFocus below.
  if (documents::settingAt(Par, 66) != QLatin1Char('S')) {
    lidos = itensComGravado(g.item, &g);
    m_itensDoGravado = lidos->linhas;
    m_capaDoGravado = CapaLida{};
    m_capaDoGravado->totDes = g.totDesCapa;
  }
  m_listaDoGravado = g.listaParaTodos;
  // entering the code field starts the next item; the grid and the totals
  // were just brought up to date here, not again by the field's entry
  m_itemGravado = true;
  COD_DA_FABRICA->setFocus();
  m_itemGravado = false;
  m_itensDoGravado.reset();
  m_capaDoGravado.reset();
  // the grid takes the written item alone; a calculation rewrote them all
  if (documents::settingAt(Par, 66) == QLatin1Char('S') || !m_itens) MostraItensPedido();
  else mostraItemGravado(g.item, std::move(lidos));
  // Done after the focus has moved. Otherwise the code stays in the field, selected, ready to be
  // replaced or reused.
  if (Limpar->isChecked() || PorLeitor->isChecked()) COD_DA_FABRICA->clear();
  ContinuaImportacao();
}

// ---------------------------------------------------------------- an item already there

void DocumentoForm::AbrePainelAcao() {
  TelaAcao->adjustSize();
  TelaAcao->move(COD_DA_FABRICA->mapTo(this, QPoint(100, COD_DA_FABRICA->height())));
  TelaAcao->raise();
  TelaAcao->show();
  // Altering is the preset; Esc on the confirm button goes through the other options.
  RadAcao->setItemIndex(1);
  ConfAcao->setFocus();
}

// The simpler form of the question, for kinds of document without the action panel. No and Cancel
// have the same effect: the item counts as new again and the focus returns to the code.
void DocumentoForm::PerguntaItemLancado() {
  if (ui::Dialogs::question(QStringLiteral("Já lançado - Alterar?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
    m_acao = AcaoItem::Nova;
    COD_DA_FABRICA->setFocus();
    return;
  }
  m_acao = AcaoItem::Altera;
  Alterou = 1;
  CarregaItemLancado(m_existente);
}

void DocumentoForm::ConfAcaoClick() {
  const int escolha = RadAcao->itemIndex();
  // Hidden before the focus moves: while the panel is visible, ReferenciaItem sends the focus
  // straight back to the confirm button.
  TelaAcao->hide();
  switch (escolha) {
    case 3:
      // Including the product again keeps what is on screen; the stored line is not loaded.
      m_acao = AcaoItem::Inclui;
      ReferenciaItem->setFocus();
      break;
    case 1:
    case 2:
      m_acao = escolha == 1 ? AcaoItem::Altera : AcaoItem::Soma;
      Alterou = 1;
      CarregaItemLancado(m_existente);
      ReferenciaItem->setFocus();
      break;
    default:
      m_acao = AcaoItem::Nova;
      COD_DA_FABRICA->setFocus();
      break;
  }
}

// Brings the values and quantities of a stored line into the fields. Quantities are matched
// through the grid's labels, the product's sizes and the captions in sight. If the labels cannot
// be read, the match is made with an empty list of them.
void DocumentoForm::CarregaItemLancado(const data::Row& item) {
  Desconto->setText(fmt("##0.000", item.toMoney("PERCDES")));
  ValDig->setText(fmt("##,###,##0.00", item.toMoney("VALORDIGITADO")));
  SubTri->setText(fmt("##0.00", item.toMoney("SUBTRI")));
  PercIpi->setText(fmt("##0.00", item.toMoney("IPIPER")));
  QStringList rotulos;
  QStringList legendas;
  for (int n = 0; n < kColunas; ++n) legendas << (T[n]->isVisible() ? TC[n]->text() : QString());
  try {
    if (m_produto) rotulos = registry::catalogo::rotulosGrade(dm().trans(), CodRep, m_produto->seqTam).value_or(QStringList());
  } catch (const db::Error&) {
  }
  const QStringList q = quantidadesDoItem(item, rotulos, m_tamanhos, legendas);
  for (int n = 0; n < q.size() && n < kColunas; ++n)
    if (!q[n].isEmpty()) T[n]->setText(q[n]);
  // Clicks on the first caption then count on from the stored quantity: with 4 loaded, the next
  // click gives 5.
  if (!q.isEmpty()) m_wt[0] = q[0].toInt();
}

// ---------------------------------------------------------------- the item grid

void DocumentoForm::MostraItensPedido() {
  try {
    m_itens = ItensDaGrade::le(documents::documentConnection(dm(), kind()), kind(), numero());
    // Records which document the rows belong to. The save and the single-row update compare it
    // with numero() before they reuse them.
    m_itensDe = numero();
    DBGridItem->open(m_itens, true);
  } catch (const db::Error&) {
    // With no rows held, the next save reads the whole list again instead of trying to change one
    // row.
    m_itens.reset();
  }
}

// Prepares a copy of the grid's rows with one item brought up to date, leaving the grid itself
// untouched. The result has no rows if the grid shows something else or the read fails, and the
// caller then reads everything. Its de field records the starting rows, so a later change of the
// grid can be noticed.
DocumentoForm::ItensGravados DocumentoForm::itensComGravado(int item, const ItemGravado* gravado) {
  ItensGravados out;
  out.de = m_itens.get();
  if (!m_itens || m_itensDe != numero() || DBGridItem->rows()->source() != m_itens.get()) return out;
  try {
    out.linhas = m_itens->comItem(documents::documentConnection(dm(), kind()), kind(), numero(), item, &out.linha,
                                  gravado);
  } catch (const db::Error&) {
    out.linhas.reset();
  }
  return out;
}

void DocumentoForm::mostraItemGravado(int item, std::optional<ItensGravados> lidos) {
  // read again unless read from the rows the grid still shows
  if (!lidos || lidos->de != m_itens.get() || !m_itens || m_itensDe != numero() ||
      DBGridItem->rows()->source() != m_itens.get())
    lidos = itensComGravado(item);
  // rows the grid no longer shows (cleared, another document) are read whole
  if (!lidos->linhas) {
    MostraItensPedido();
    return;
  }
  try {
    // the one row changed in place: the grid draws that row (and the
    // last, where it goes), not all it shows
    m_itens = std::move(lidos->linhas);
    DBGridItem->rows()->replaceSource(m_itens, lidos->linha);
    DBGridItem->last();
  } catch (const db::Error&) {
    MostraItensPedido();
  }
}

void DocumentoForm::AjustaColunasGradeItens() {
  // The number of fixed columns set up in montaItens, from ITEM to SUBTRI. The title for n = 0
  // goes to column 10 and the one for n = 2 to column 12.
  constexpr int kPrimeiroTamanho = 10;
  // each title set once, to what it ends as: emptied and given again, the
  // same title had the header fitted and drawn twice
  QStringList titulos(kColunas);
  std::optional<itensjanela::TamanhosItem> t;
  try {
    if (DBGridItem->hasCurrent())
      t = itensjanela::tamanhosItem(dm(), DBGridItem->currentValue(QStringLiteral("FORNECEDOR")).toInt(),
                                    DBGridItem->currentValue(QStringLiteral("CLASSE")).toInt(),
                                    DBGridItem->currentValue(QStringLiteral("SEQUSUARIO")).toInt());
  } catch (const db::Error&) {
    t.reset();  // the titles stay empty
  }
  // a product gone or without its grid leaves them empty
  if (t && t->temGrade && t->existe.value(0))
    for (int n = 0; n < kColunas && n < t->rotulos.size(); ++n) titulos[n] = t->rotulos[n];
  for (int n = 0; n < kColunas; ++n) DBGridItem->setTitle(kPrimeiroTamanho + n, titulos[n]);
}

// Loads the current row into the entry fields. The product is read by the key stored in the row
// and not by its code, which several products may share. Leaving the colour field afterwards finds
// the line already in the document and asks what to do with it.
void DocumentoForm::DBGridItemKey() {
  if (!DBGridItem->hasCurrent()) return;
  const QString codigo = DBGridItem->currentValue(QStringLiteral("PRODUTO")).toString();
  COD_DA_FABRICA->setText(codigo);
  DesP->setText(DBGridItem->currentValue(QStringLiteral("DESCRICAO")).toString());
  CorP->setText(DBGridItem->currentValue(QStringLiteral("COMPLEMENTO")).toString());
  try {
    const registry::catalogo::ChaveProduto chave{DBGridItem->currentValue(QStringLiteral("FORNECEDOR")).toInt(),
                                                 DBGridItem->currentValue(QStringLiteral("CLASSE")).toInt(),
                                                 DBGridItem->currentValue(QStringLiteral("SEQUSUARIO")).toInt()};
    if (const auto p = registry::catalogo::leProduto(dm().trans(), chave)) {
      // MostraProduto writes the catalogue's description into the field. The line may have its
      // own, so that one is put back.
      const QString descricao = DesP->text();
      MostraProduto(*p);
      DesP->setText(descricao);
      MontaGradeTamanhos();
    }
  } catch (const db::Error&) {
  }
  Sai = sai::ProdutoEscolhido;
  if (TelaAcao->isVisible()) ConfAcao->setFocus();
  else DesP->setFocus();
}

// ---------------------------------------------------------------- discounts

void DocumentoForm::VerificaDescontoDatado() {
  if (!m_produto) return;
  // Cleared first, so that the mark reflects this product alone. When it becomes Datado, the
  // discount is removed again on entering the next code.
  AplDes = apldes::Nao;
  const auto datado = registry::catalogo::descontoDatado(dm().trans(), CodRep, m_produto->codFabrica, QDate::currentDate());
  if (!datado) return;
  if (datado->desconto != 0) {
    Desconto->setText(fmt("##0.00", Money::fromDouble(datado->desconto)));
    AplDes = apldes::Datado;
  }
  if (datado->avisaData) {
    DatLim->setDate(datado->datLim);
    TelDes->adjustSize();
    TelDes->move(COD_DA_FABRICA->mapTo(this, QPoint(0, 0)));
    TelDes->raise();
    TelDes->show();
    // Deferred because this runs while the focus is leaving the colour field; moved at once, the
    // focus would be taken away again by that change. The preselected answer keeps the product.
    QTimer::singleShot(0, this, [this] { SpeedButton93->setFocus(); });
  }
}

void DocumentoForm::AbrePainelDescontoMultiplo() {
  Sai = sai::Dispensada;
  TelaPerMul->adjustSize();
  TelaPerMul->move(Tela1->mapTo(this, QPoint(10, 6)));
  TelaPerMul->raise();
  TelaPerMul->show();
  // The item's prices are refreshed when its own discounts are opened. The list for all items does
  // not belong to the line on screen, so nothing is calculated for it.
  if (DesMulItem == desmul::Item) CalculaPrecoItem();
  PerMul->setFocus();
  listaPerMul();
}

// Fills the grid from one of two places: the discounts stored in the document for the typed code
// and colour, or the user's temporary list for all items. A failed read leaves what has been
// listed so far.
void DocumentoForm::listaPerMul() {
  m_perMul->clear();
  m_perMul->setHorizontalHeaderLabels({QStringLiteral("SEQ"), QStringLiteral("PERCENTUAL")});
  try {
    if (DesMulItem == desmul::Item) {
      for (const DescontoLinha& d : descontosProdutoCor(documents::documentConnection(dm(), kind()), kind(), numero(),
                                                  COD_DA_FABRICA->text(), CorP->text())) {
        auto* seq = celula(QString::number(d.seq));
        seq->setData(d.item, Qt::UserRole);
        m_perMul->appendRow({seq, celula(fmt("##0.000", d.percentual))});
      }
    } else {
      for (const auto& d : registry::productlookup::leDescontosTemporarios(dm().local()))
        m_perMul->appendRow({celula(QString::number(d.seq)), celula(fmt("##0.000", d.percentual))});
    }
  } catch (const db::Error&) {
  }
  // The last row becomes current, so the delete button acts on the discount at the end of the list
  // unless another one is chosen.
  if (m_perMul->rowCount() > 0) GridPerMul->setCurrentIndex(m_perMul->index(m_perMul->rowCount() - 1, 0));
}

void DocumentoForm::Button25Click() {
  const auto per = core::parseBrMoney(PerMul->text());
  if (!per) {
    PerMul->setFocus();
    return;
  }
  documents::ValoresItem v;
  // The percentage is checked as one of the multiple discounts and not as the plain one, so the
  // limits for that list apply.
  v.descontos = {*per};
  if (const auto recusa = documents::validaValoresItem(v)) {
    Mensagem(recusa->mensagem);
    PerMul->setFocus();
    return;
  }
  try {
    if (DesMulItem == desmul::Item) {
      gravaDescontoPendente(documents::documentConnection(dm(), kind()), kind(), numero(), COD_DA_FABRICA->text(),
                            CorP->text(), *per);
      // From now on the user is held on this item, since the stored discount depends on its code
      // and colour. A discount for all items sets no such hold.
      ConPerMul = 1;
    } else {
      registry::productlookup::gravaDescontoTemporario(dm().local(), *per);
    }
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  PerMul->clear();
  listaPerMul();
  if (DesMulItem == desmul::Item) CalculaPrecoItem();
  PerMul->setFocus();
}

void DocumentoForm::SpeedButton15Click() {
  const QModelIndex i = GridPerMul->currentIndex();
  if (!i.isValid()) return;
  const int seq = m_perMul->item(i.row(), 0)->text().toInt();
  try {
    if (DesMulItem == desmul::Item) {
      const int item = m_perMul->item(i.row(), 0)->data(Qt::UserRole).toInt();
      db::Connection& doc = documents::documentConnection(dm(), kind());
      eliminaDescontoItem(doc, kind(), numero(), item, COD_DA_FABRICA->text(), CorP->text(), seq);
      // The hold is released only when no pending discount is left for this code and colour;
      // deleting one of several keeps it.
      if (!temDescontoPendente(doc, kind(), numero(), COD_DA_FABRICA->text(), CorP->text())) ConPerMul = 0;
    } else {
      registry::productlookup::eliminaDescontoTemporario(dm().local(), seq);
    }
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return;
  }
  listaPerMul();
  if (DesMulItem == desmul::Item) CalculaPrecoItem();
}

// The focus goes back to where the panel belongs: the discount field for one item, the code field
// for all items.
void DocumentoForm::SpeedButton14Click() {
  TelaPerMul->hide();
  if (DesMulItem == desmul::Item) Desconto->setFocus();
  else COD_DA_FABRICA->setFocus();
}

// Colours the button red while a list for all items exists, so the user notices that it will
// affect the items typed. A value passed in saves reading the list; a failed read counts as no
// list.
void DocumentoForm::SinalizaDescontoTodos(std::optional<bool> lida) {
  bool temLista = lida.value_or(false);
  if (!lida) {
    try {
      temLista = !registry::productlookup::leDescontosTemporarios(dm().local()).empty();
    } catch (const db::Error&) {
    }
  }
  QPalette p = DesMulAll->palette();
  p.setColor(QPalette::ButtonText, temLista ? QColor(Qt::red) : ui::tcolor(0x800000));
  DesMulAll->setPalette(p);
  DesMulAll->setProperty("listaParaTodos", temLista);
}

// ---------------------------------------------------------------- the user's options

void DocumentoForm::SpeedButton21Click() {
  Sai = sai::Dispensada;
  TelAss->hide();
  try {
    Par = registry::cliente::parametros(dm().local(), data::Session::current().CodUS, Par);
  } catch (const db::Error&) {
  }
  // A setting is one character at a fixed position of Par, and 'S' means ticked. GraAjuClick
  // writes to the same positions, so the two lists must stay in step.
  auto marca = [this](QCheckBox* c, int posicao) { c->setChecked(documents::settingAt(Par, posicao) == QLatin1Char('S')); };
  marca(Limpar, 14);
  marca(Verificar, 5);
  marca(PreAnt, 19);
  marca(St, 45);
  marca(CalDes, 30);
  marca(MosTotPed, 66);
  // The barcode reader option is not stored in Par. It starts unticked whenever the panel is
  // opened.
  PorLeitor->setChecked(false);
  TelaAjuste->adjustSize();
  TelaAjuste->move(Tela1->mapTo(this, QPoint(10, 2)));
  TelaAjuste->raise();
  TelaAjuste->show();
}

// Writes the boxes into Par and stores it for the current user. The panel stays open; SaiAjuClick
// is what closes it.
void DocumentoForm::GraAjuClick() {
  registry::paremp::defineS(Par, 14, Limpar->isChecked());
  registry::paremp::defineS(Par, 5, Verificar->isChecked());
  registry::paremp::defineS(Par, 19, PreAnt->isChecked());
  registry::paremp::defineS(Par, 45, St->isChecked());
  registry::paremp::defineS(Par, 30, CalDes->isChecked());
  registry::paremp::defineS(Par, 66, MosTotPed->isChecked());
  try {
    registry::cliente::gravaParametros(dm().local(), data::Session::current().CodUS, Par);
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  COD_DA_FABRICA->setFocus();
}

void DocumentoForm::SaiAjuClick() {
  if (PorLeitor->isChecked()) COD_DA_FABRICA->clear();
  TelaAjuste->hide();
  COD_DA_FABRICA->setFocus();
  // Set last, because entering the code field in the line before sets Sai to another value.
  Sai = sai::Livre;
}

// Opens the items window, modeless or modal according to the kind of document. Both ways pass the
// document number and the company, mark the document as altered, take over a changed reference,
// and refresh the totals and the grid once the window is closed.
void DocumentoForm::SpeedButton22Click() {
  if (m_ops && m_ops->TelLanCor && m_ops->TelLanCor->isVisible()) {
    Mensagem(QStringLiteral("VC DEVE FECHAR A TELA DE LANÇAMENTO DE REFERÊNCIAS"));
    return;
  }
  if (!app::WindowRegistry::instance().has(m_d.janelaItens)) {
    // The number is padded to three digits: 7 is shown as "janela 007".
    app::avisaIndisponivel(QStringLiteral("janela %1").arg(m_d.janelaItens, 3, 10, QLatin1Char('0')));
    return;
  }
  if (m_d.itens.naoModal) {
    // beside this window: the user goes back and forth; one at a time
    auto& janelas = app::WindowRegistry::instance();
    // Closes an earlier instance first, so its finished handler refreshes this window before the
    // new one opens.
    if (QDialog* aberta = janelas.openInstance(m_d.janelaItens)) aberta->close();
    auto* itens = qobject_cast<ItensDocumentoForm*>(janelas.showModeless(
        m_d.janelaItens, {{QStringLiteral("Pedido"), numero()}, {QStringLiteral("CodRep"), CodRep}}));
    // Marked on opening, since the user can change items there while this window stays in use.
    SitPed = sitped::Alterado;
    if (itens) {
      connect(itens, &ItensDocumentoForm::referenciaAlterada, this, [this](const QString& r) { Referencia->setText(r); });
      // closed, its changes reach the totals this window shows, as when the
      // items window comes back modal
      connect(itens, &QDialog::finished, this, [this] {
        CalculaTotaisPedido(true);
        MostraItensPedido();
      });
    }
    return;
  }
  // the items window empties the list for all items: kept aside meanwhile
  std::vector<registry::productlookup::DescontoTemporario> guardados;
  try {
    guardados = registry::productlookup::leDescontosTemporarios(dm().local());
  } catch (const db::Error&) {
  }
  const auto lido = app::WindowRegistry::instance().showModal(
      m_d.janelaItens, {{QStringLiteral("Pedido"), numero()}, {QStringLiteral("CodRep"), CodRep}},
      {QStringLiteral("Referencia")});
  // the reference the items were repriced by
  if (lido && !lido->value(QStringLiteral("Referencia")).toString().isEmpty())
    Referencia->setText(lido->value(QStringLiteral("Referencia")).toString());
  try {
    // The table is emptied before the kept discounts are written back, so entries left by the
    // items window do not mix with them. Just the percentages are rewritten, in their earlier
    // order.
    limpaDescontosTemporarios(dm().local());
    for (const auto& d : guardados) registry::productlookup::gravaDescontoTemporario(dm().local(), d.percentual);
  } catch (const db::Error&) {
  }
  // The calculation comes before the grid is read, because it rewrites the items; the other way
  // round, the grid would show the old figures.
  CalculaTotaisPedido(true);
  SitPed = sitped::Alterado;
  MostraItensPedido();
  // The focus goes to a field of the page in sight: the code on the items page, the remarks
  // otherwise.
  if (Tela1->currentIndex() == 1) COD_DA_FABRICA->setFocus();
  else ObsPed->setFocus();
}

}  // namespace docwindow

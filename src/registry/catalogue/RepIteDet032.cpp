/*
 * Builds and runs the window that searches, creates, edits, lists and deletes the products of a
 * manufacturer. The user fills manufacturer, class and collection, and a factory code confirmed
 * with Enter looks for an existing product to load. Cond steers the save: 1 updates the loaded
 * product, 0 inserts a new one, while CodLinPro, CodClaPro and SeqPro hold the key last loaded or
 * saved. A load also keeps a snapshot in m_comoLido, which the save hands back so that a change
 * made elsewhere meanwhile is noticed. Prices, colours and sizes are associated in other windows
 * that receive the same three-part key.
 */
#include "registry/catalogue/RepIteDet032.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "app/Registros.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Usos.h"
#include "platform/core/Format.h"
#include "platform/ui/Flow.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/catalogue/Janelas.h"

using namespace registry::catalogo;

namespace {

// Masks for the numeric fields; kPercentual also formats the three percentage columns of the
// product list.
const QString kPreco = QStringLiteral("###,###,##0.00");
const QString kPercentual = QStringLiteral("##0.00");
const QString kMedida = QStringLiteral("###,##0.00");
const QString kInexiste = QStringLiteral("Registro Inexiste!");
const QString kIncluindo = QStringLiteral("INCLUINDO");
const QString kAlterando = QStringLiteral("ALTERANDO");

// Asks the data module for its connection at each use instead of keeping a reference to it.
db::Connection& trans() { return data::DMTab().trans(); }

}  // namespace

// Builds the widgets first, then the focus chain, then the signal connections, since the later
// steps need the pointers the earlier ones set. Members such as Tela1 and TelDes are parents of
// what follows them, so their order of creation matters as well.
TRepForDet032::TRepForDet032(QWidget* parent) : app::Form(32, QStringLiteral("Cadastro de produtos - 032"), parent) {
  // the list beside the fields, or under them on a narrow screen
  auto* outer = new ui::WrapRow(body());
  Tela1 = new ui::Panel(body(), QStringLiteral("Tela1"));
  outer->addWidget(Tela1, 3);
  QWidget* t = Tela1;
  // the product's key on top, its figures three a row beneath with the
  // colours beside the key: everything within a 1366x768 screen
  auto* g = new QGridLayout(t);
  g->setHorizontalSpacing(8);
  g->setVerticalSpacing(4);
  const auto rotulo = [t](const char* name, const QString& caption) {
    QLabel* l = ui::label(t, name, caption);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
  };
  // a key field with what goes beside it, across the figures' columns
  const auto chave = [&](int row, const char* labelName, const QString& caption,
                         std::initializer_list<QWidget*> campos) {
    // The label takes column 0 and the fields share columns 1 to 5, which leaves column 6 free for
    // the colour table beside the key rows.
    g->addWidget(rotulo(labelName, caption), row, 0);
    auto* h = new QHBoxLayout;
    h->setSpacing(6);
    // Only a label gets stretch, so a name fills the rest of the row while fields and buttons keep
    // their width. A row that ends in something else, such as the collection row with its F2
    // button, gets an empty stretch at the end instead.
    for (QWidget* w : campos) h->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
    if (!qobject_cast<QLabel*>(*(campos.end() - 1))) h->addStretch(1);
    g->addLayout(h, row, 1, 1, 5);
  };
  // a long name ends in "…" rather than widen the window
  const auto nome = [t](const char* name) {
    QLabel* l = ui::elidedLabel(t, name);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(p);
    return l;
  };
  CodigoRep = ui::digitsEdit(t, "CodigoRep", 6);
  CodigoRep->setToolTip(QStringLiteral("Digite a representada para a qual vc quer cdastrar os produtos"));
  ui::setWidthInChars(CodigoRep, 6);
  SpeedButton3 = ui::pushButton(t, "SpeedButton3", QStringLiteral("F2"));
  LR = nome("LR");
  chave(0, "LabelRep", QStringLiteral("Codigo representada"), {CodigoRep, SpeedButton3, LR});
  CodCla = ui::digitsEdit(t, "CodCla", 6);
  CodCla->setToolTip(QStringLiteral("Digite o código da classe"));
  ui::setWidthInChars(CodCla, 6);
  SpeedButton4 = ui::pushButton(t, "SpeedButton4", QStringLiteral("F2"));
  LC = nome("LC");
  chave(1, "LabelCla", QStringLiteral("Código classe"), {CodCla, SpeedButton4, LC});
  Colecao = ui::lineEdit(t, "Colecao", 60);
  ui::setWidthInChars(Colecao, 28);
  SpeedButton6 = ui::pushButton(t, "SpeedButton6", QStringLiteral("F2"));
  chave(2, "LabelColecao", QStringLiteral("Selecione a Coleção"), {Colecao, SpeedButton6});
  COD_DA_FABRICA = ui::lineEdit(t, "COD_DA_FABRICA", 20, ui::TextCase::Upper);
  ui::setWidthInChars(COD_DA_FABRICA, 20);
  Sit = ui::label(t, "Sit", QStringLiteral("SITUAÇÃO"), Qt::red);
  QFont f = Sit->font();
  f.setBold(true);
  Sit->setFont(f);
  Sit->setProperty("fonteFixa", true);
  // hidden while the code is typed, it keeps its place: the code field
  // would otherwise move along its row
  QSizePolicy fica = Sit->sizePolicy();
  // Without this the layout would give the label's room away each time COD_DA_FABRICAEnter hides
  // it.
  fica.setRetainSizeWhenHidden(true);
  Sit->setSizePolicy(fica);
  chave(3, "LabelCodigo", QStringLiteral("Codigo do produto"), {COD_DA_FABRICA, Sit});

  // the figures, in their Enter order
  int n = 0;
  // Puts the next figure into a grid of three label and field pairs per row, starting at row 4.
  // SUBTRI is the fifth, so n is 4: row 4 + 4/3 = 5, label in column 2, field in column 3. The
  // eleven figures end in row 7; a twelfth would still fit there, but a thirteenth would land on
  // row 8, where the description is.
  const auto figura = [&](const char* labelName, const QString& caption, QWidget* w, int chars) {
    ui::setWidthInChars(w, chars);
    const int row = 4 + n / 3;
    const int col = 2 * (n % 3);
    g->addWidget(rotulo(labelName, caption), row, col);
    g->addWidget(w, row, col + 1, Qt::AlignLeft | Qt::AlignVCenter);
    ++n;
  };
  const auto texto = [&](const char* name, int length, const char* labelName, const QString& caption, int chars) {
    QLineEdit* e = ui::lineEdit(t, name, length, ui::TextCase::Upper);
    figura(labelName, caption, e, chars);
    return e;
  };
  const auto numero = [&](const char* name, const QString& mask, const char* labelName, const QString& caption,
                          int chars) {
    auto* c = new CampoNumerico(t, name, mask);
    figura(labelName, caption, c, chars);
    return c;
  };
  // The order of these calls decides the place on screen, because each one takes the next slot of
  // figura. It matches the order of the same fields in the focus chain further down, so the two
  // have to be changed together.
  UNIDADE = texto("UNIDADE", 3, "LabelUnidade", QStringLiteral("Unidade"), 4);
  COD_BARRA = texto("COD_BARRA", 20, "LabelBarra", QStringLiteral("Código de Barra"), 13);
  PRECO_VENDA = numero("PRECO_VENDA", kPreco, "LabelPreco", QStringLiteral("Preço"), 14);
  PRECO_VENDA->setLimite({QStringLiteral("Preço")});
  PERCIPI = numero("PERCIPI", kPercentual, "LabelIpi", QStringLiteral("Ipi"), 8);
  SUBTRI = numero("SUBTRI", kPercentual, "LabelSt", QStringLiteral("S.T"), 8);
  PERCOM = numero("PERCOM", kPercentual, "LabelComissao", QStringLiteral("Per.Comissão"), 8);
  EMBALAGEM1 = texto("EMBALAGEM1", 20, "LabelEmbalagem", QStringLiteral("Embalagem"), 12);
  Altura = numero("Altura", kMedida, "LabelAltura", QStringLiteral("Altura (m)"), 10);
  Largura = numero("Largura", kMedida, "LabelLargura", QStringLiteral("Largura (m)"), 10);
  Profundidade = numero("Profundidade", kMedida, "LabelProfundidade", QStringLiteral("Profundidade (m)"), 10);
  Peso = numero("Peso", kMedida, "LabelPeso", QStringLiteral("Peso (kg)"), 10);

  // the colours beside the key
  MemoCor = new QTableWidget(1, 1, t);
  MemoCor->setObjectName(QStringLiteral("MemoCor"));
  MemoCor->horizontalHeader()->hide();
  MemoCor->verticalHeader()->hide();
  // With the headers hidden and the single column stretched, the table looks and works like a
  // plain list with one colour per row.
  MemoCor->horizontalHeader()->setStretchLastSection(true);
  MemoCor->setMinimumWidth(160);
  ui::fitGridToFont(MemoCor);
  auto* cores = new QVBoxLayout;
  QLabel* rotuloCores = ui::label(t, "LabelCores", QStringLiteral("Cores/mod. por linha ( ↓ Inclui )"));
  rotuloCores->setWordWrap(true);
  cores->addWidget(rotuloCores);
  cores->addWidget(MemoCor, 1);
  // Spans rows 0 to 7, that is the four key rows and the four rows of figures, and ends just above
  // the description.
  g->addLayout(cores, 0, 6, 8, 1);

  DESCRICAO = ui::lineEdit(t, "DESCRICAO", 250, ui::TextCase::Upper);
  g->addWidget(rotulo("LabelDescricao", QStringLiteral("Descrição")), 8, 0);
  g->addWidget(DESCRICAO, 8, 1, 1, 6);
  // The position of an item is the value stored: produtoNaTela saves itemIndex and CarregaProduto
  // selects by it. Desativado is 1 and Promoção is 4, so a new choice belongs at the end; putting
  // one in between would change the meaning of products already stored.
  Ativado = new ui::RadioGroup(QStringLiteral("Situação"),
                               {QStringLiteral("Ativado"), QStringLiteral("Desativado"), QStringLiteral("Lançamento"),
                                QStringLiteral("Outlet (não incide descontos) "), QStringLiteral("Promoção")},
                               t, QStringLiteral("Ativado"));
  // Stored by position too, from 0 for Normal to 3 for the last choice, so the order of the
  // captions has to stay.
  LanPorRef = new ui::RadioGroup(QStringLiteral("Lançamentos no pedido"),
                                 {QStringLiteral("Normal"), QStringLiteral("Por referência"),
                                  QStringLiteral("Por Côres"), QStringLiteral("Por Côres gera lanç. em linha")},
                                 t, QStringLiteral("LanPorRef"));
  g->addWidget(Ativado, 9, 0, 1, 2);
  g->addWidget(LanPorRef, 9, 2, 1, 2);
  // what the save does, and the save, beside the choices
  auto* gravacao = new QVBoxLayout;
  AutCor = ui::checkBox(t, "AutCor", QStringLiteral("Associa cor/mod. ao gravar"));
  AutPre = ui::checkBox(t, "AutPre", QStringLiteral("Associa preços ao gravar"));
  AutTam = ui::checkBox(t, "AutTam", QStringLiteral("Associa tamanhos ao gravar"));
  for (QCheckBox* c : {AutCor, AutPre, AutTam}) gravacao->addWidget(c);
  gravacao->addStretch(1);
  auto* botoes = new QHBoxLayout;
  botoes->setSpacing(6);
  Grava = ui::pushButton(t, "Grava", QStringLiteral("GRAVA"));
  BitBtn1 = ui::pushButton(t, "BitBtn1", QStringLiteral("+ controle"));
  botoes->addWidget(Grava);
  botoes->addWidget(BitBtn1);
  botoes->addStretch(1);
  gravacao->addLayout(botoes);
  g->addLayout(gravacao, 9, 4, 1, 3);
  auto* cad = new ui::WrapRow;
  cad->setSpacing(6);
  CadClasse = ui::pushButton(t, "CadClasse", QStringLiteral("Cadastra classe"));
  CadColecao = ui::pushButton(t, "CadColecao", QStringLiteral("Cadastra coleção"));
  CadCores = ui::pushButton(t, "CadCores", QStringLiteral("Cadastra cores"));
  AssCor = ui::pushButton(t, "AssCor", QStringLiteral("Associa côres"));
  CadReg = ui::pushButton(t, "CadReg", QStringLiteral("Associa preços"));
  CadTra = ui::pushButton(t, "CadTra", QStringLiteral("Associa tamanhos"));
  SpeedButton2 = ui::pushButton(t, "SpeedButton2", QStringLiteral("Consulta"));
  for (QPushButton* b : {CadClasse, CadColecao, CadCores, AssCor, CadReg, CadTra, SpeedButton2}) cad->addWidget(b);
  cad->addStretch(1);
  g->addLayout(cad, 10, 0, 1, 7);
  // Row 11 holds nothing and takes the spare height, which keeps the rows above it together at the
  // top; the spare width goes to column 6, the colours.
  g->setRowStretch(11, 1);
  g->setColumnStretch(6, 1);

  // the product list, its buttons one under the other: the list takes what
  // the fields leave
  auto* direita = new QVBoxLayout;
  // COD_LINHA, COD_CLASSE and SEQ_USUARIO have no column here, yet the select, delete and
  // reposition code reads them from the rows. The list query therefore has to return them although
  // they are not displayed.
  DBGrid1 = ui::dataGrid(body(), "DBGrid1",
                  {{QStringLiteral("COD_DA_FABRICA"), QStringLiteral("COD.PRODUTO"), 110},
                   {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRIÇÃO"), 240},
                   {QStringLiteral("PRECO_VENDA"), QStringLiteral("PREÇO"), 90, Qt::AlignRight | Qt::AlignVCenter},
                   {QStringLiteral("UNIDADE"), QStringLiteral("UNIDADE"), 60},
                   {QStringLiteral("EMBALAGEM1"), QStringLiteral("EMBALAGEM"), 80},
                   {QStringLiteral("LINHA"), QStringLiteral("COLEÇÃO"), 120},
                   {QStringLiteral("PERCIPI"), QStringLiteral("PERC.IPI"), 70, Qt::AlignRight | Qt::AlignVCenter},
                   {QStringLiteral("SUBTRI"), QStringLiteral("SUB.TRIBUTÃRIA"), 100, Qt::AlignRight | Qt::AlignVCenter},
                   {QStringLiteral("PERCOM"), QStringLiteral("PERCOM"), 70, Qt::AlignRight | Qt::AlignVCenter}});
  // Formats are set by column position, 2 for the price and 6 to 8 for the percentages, so a
  // column inserted above shifts these numbers.
  DBGrid1->setColumnFormat(2, QStringLiteral("##,##0.00"));
  for (int c : {6, 7, 8}) DBGrid1->setColumnFormat(c, kPercentual);
  direita->addWidget(DBGrid1, 1);
  LabelAguarde = ui::label(body(), "LabelAguarde", QStringLiteral("AGUARDE... ELIMINANDO OS REGISTROS"), Qt::red);
  LabelAguarde->setWordWrap(true);
  MosPro = ui::label(body(), "MosPro", QString());
  Indicador = new ui::BusyBar(body());
  Indicador->setObjectName(QStringLiteral("Indicador"));
  Indicador->setFixedHeight(12);
  for (QWidget* w : std::initializer_list<QWidget*>{LabelAguarde, MosPro, Indicador}) {
    // Hidden from the start; SpeedButton8Click shows the three in place of the list while it
    // deletes.
    w->hide();
    direita->addWidget(w);
  }
  SpeedButton1 = ui::pushButton(body(), "SpeedButton1", QStringLiteral("SELECIONA "));
  SpeedButton5 = ui::pushButton(body(), "SpeedButton5", QStringLiteral("ELIMINA REGISTRO POSICIONADO"));
  SpeedButton8 = ui::pushButton(body(), "SpeedButton8", QStringLiteral("ELIMINA TODOS"));
  for (QPushButton* b : {SpeedButton1, SpeedButton5, SpeedButton8}) direita->addWidget(b);
  outer->addLayout(direita, 2);

  // the collection pick panel
  {
    // The panel is created as a child of Tela1, which is why MostraListaColecoes places it in the
    // coordinates of Tela1.
    const PainelEscolha p = criaPainelEscolha(Tela1);
    TelaCon = p.painel;
    LBCON = p.lista;
    SpeedButton16 = p.seleciona;
    SpeedButton17 = p.cancela;
  }

  // the dated control panel
  TelDes = new ui::Panel(Tela1, QStringLiteral("TelDes"));
  auto* dl = new QGridLayout(TelDes);
  Memo1 = new QPlainTextEdit(TelDes);
  Memo1->setObjectName(QStringLiteral("Memo1"));
  Memo1->setReadOnly(true);
  Memo1->setPlainText(QStringLiteral("Aqui vc terá duas opções:\n"
                                     "1 - Se colocar uma, data o sistema avisará que este produto estará desponível\n"
                                     "     a partir desta.\n"
                                     "2 - Se for colocado um desconto, o sistema aplicará automaticamente no\n"
                                     "     pedidos/orçamento"));
  dl->addWidget(Memo1, 0, 0, 1, 4);
  dl->addWidget(ui::label(TelDes, "LabelDatLim", QStringLiteral("Data limite do desativamento")), 1, 0, 1, 2);
  dl->addWidget(ui::label(TelDes, "LabelDesApl", QStringLiteral("Desconto aplicado nos ped/orc")), 1, 2, 1, 2);
  DatLim = new ui::DateEdit(TelDes);
  DatLim->setObjectName(QStringLiteral("DatLim"));
  dl->addWidget(DatLim, 2, 0, 1, 2);
  DesApl = new CampoNumerico(TelDes, "DesApl", kPercentual);
  dl->addWidget(DesApl, 2, 2, 1, 2);
  SpeedButton23 = ui::pushButton(TelDes, "SpeedButton23", QStringLiteral("Gravar"));
  SpeedButton9 = ui::pushButton(TelDes, "SpeedButton9", QStringLiteral("Elimina"));
  SpeedButton10 = ui::pushButton(TelDes, "SpeedButton10", QStringLiteral("Zera e recria a tabelade controle"));
  SpeedButton22 = ui::pushButton(TelDes, "SpeedButton22", QStringLiteral("Cancela"));
  dl->addWidget(SpeedButton23, 3, 0);
  dl->addWidget(SpeedButton9, 3, 1);
  dl->addWidget(SpeedButton10, 3, 2);
  dl->addWidget(SpeedButton22, 3, 3);
  // The layout of Tela1 does not hold this panel, so it floats over the fields and needs its size
  // and place set by hand. BitBtn1Click enlarges it when required and shows it.
  TelDes->resize(620, 260);
  TelDes->hide();

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // Timer1Timer switches the duplicate warning on one tick and off the next, so a full blink takes
  // two seconds. The timer stays idle until COD_DA_FABRICAExit starts it.
  Timer1->setInterval(1000);
  resize(1400, 820);

  // Enter goes forward along this order, Esc back along it
  const QList<QWidget*> ordem{CodigoRep, CodCla,       Colecao, COD_DA_FABRICA, UNIDADE,  COD_BARRA,
                              PRECO_VENDA, PERCIPI,    SUBTRI,  PERCOM,         EMBALAGEM1, Altura,
                              Largura,   Profundidade, Peso,    MemoCor,        DESCRICAO, Grava};
  // Starts at 1 because each field is paired with the one before it: for i = 1, CodCla follows
  // CodigoRep in the Tab order and Esc in CodCla goes back to CodigoRep. The first field has
  // nothing before it and gets no Esc target.
  for (int i = 1; i < ordem.size(); ++i) {
    setTabOrder(ordem[i - 1], ordem[i]);
    setEscTarget(ordem[i], ordem[i - 1]);
  }
  // The button is not part of the chain above, so its way back is given separately.
  setEscTarget(BitBtn1, DESCRICAO);
  setEnterAction(MemoCor, [this] { DESCRICAO->setFocus(Qt::TabFocusReason); });
  setEnterAction(DesApl, [this] { DatLim->setFocus(Qt::OtherFocusReason); });
  setEscTarget(DesApl, DatLim);

  // An exit handler answers whether the field may be left. Of the four, CodigoRepExit is the one
  // that can refuse, for an empty or unknown manufacturer; the other three return true on each
  // path and only report what they find.
  app::entradaSaida(this, CodigoRep, [this] { CodigoRepEnter(); }, [this] { return CodigoRepExit(); });
  app::entradaSaida(this, CodCla, [this] { CodClaEnter(); }, [this] { return CodClaExit(); });
  app::entradaSaida(this, Colecao, [this] { ColecaoEnter(); }, [this] { return ColecaoExit(); });
  app::entradaSaida(this, COD_DA_FABRICA, [this] { COD_DA_FABRICAEnter(); }, [this] { return COD_DA_FABRICAExit(); });

  connect(SpeedButton3, &QPushButton::clicked, this, &TRepForDet032::SpeedButton3Click);
  connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet032::SpeedButton4Click);
  connect(SpeedButton6, &QPushButton::clicked, this, &TRepForDet032::SpeedButton6Click);
  connect(SpeedButton16, &QPushButton::clicked, this, &TRepForDet032::SpeedButton16Click);
  // A double click picks the collection as the button does; the slot takes no item and reads the
  // current row of the list.
  connect(LBCON, &QListWidget::itemDoubleClicked, this, &TRepForDet032::SpeedButton16Click);
  connect(SpeedButton17, &QPushButton::clicked, this, &TRepForDet032::SpeedButton17Click);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet032::GravaClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TRepForDet032::BitBtn1Click);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet032::SpeedButton1Click);
  connect(SpeedButton5, &QPushButton::clicked, this, &TRepForDet032::SpeedButton5Click);
  connect(SpeedButton8, &QPushButton::clicked, this, &TRepForDet032::SpeedButton8Click);
  connect(CadClasse, &QPushButton::clicked, this, &TRepForDet032::CadClasseClick);
  connect(CadColecao, &QPushButton::clicked, this, &TRepForDet032::CadColecaoClick);
  connect(CadCores, &QPushButton::clicked, this, &TRepForDet032::CadCoresClick);
  connect(AssCor, &QPushButton::clicked, this, &TRepForDet032::AssCorClick);
  connect(CadReg, &QPushButton::clicked, this, &TRepForDet032::CadRegClick);
  connect(CadTra, &QPushButton::clicked, this, &TRepForDet032::CadTraClick);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet032::SpeedButton2Click);
  connect(Timer1, &QTimer::timeout, this, &TRepForDet032::Timer1Timer);
  connect(SpeedButton23, &QPushButton::clicked, this, &TRepForDet032::SpeedButton23Click);
  connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet032::SpeedButton9Click);
  connect(SpeedButton10, &QPushButton::clicked, this, &TRepForDet032::SpeedButton10Click);
  connect(SpeedButton22, &QPushButton::clicked, this, &TRepForDet032::SpeedButton22Click);
  finishCreation();
  // eventFilter treats keys of both widgets: Down on the last colour row, and Enter or Esc in the
  // collection list.
  MemoCor->installEventFilter(this);
  LBCON->installEventFilter(this);
}

// ---------------------------------------------------------------- helpers

QVector<CampoNumerico*> TRepForDet032::numericos() const {
  // The shared list of numeric fields, used to clear them, to turn empty ones into 0 and to check
  // that they can be read. A new numeric field has to be added here and also in CarregaProduto and
  // produtoNaTela, which name each field themselves.
  return {PRECO_VENDA, PERCIPI, SUBTRI, PERCOM, Altura, Largura, Profundidade, Peso};
}

// Keeps an empty field apart from class 0: an empty text gives no value, "0" gives 0, and so does
// a text that cannot be read as a number. The search, the product list and the deletion of all
// products take the class from here, so they work on the same selection.
std::optional<int> TRepForDet032::classeDoCampo() const {
  if (CodCla->text().trimmed().isEmpty()) return std::nullopt;
  return inteiro(CodCla->text()).value_or(0);
}

// Only an entirely empty field counts as no collection. The ".." that a load or a save puts in
// place of an empty text is returned as it stands, like the name of a collection.
std::optional<QString> TRepForDet032::colecaoDoCampo() const {
  if (Colecao->text().isEmpty()) return std::nullopt;
  return Colecao->text();
}

// Stops at the first blank row, so the empty row that Down adds at the end is not saved. Rows
// reading AZUL, blank, VERDE give just AZUL. A cell never typed in has no item at all, hence the
// null check.
QStringList TRepForDet032::coresDaLista() const {
  QStringList out;
  for (int r = 0; r < MemoCor->rowCount(); ++r) {
    const QTableWidgetItem* it = MemoCor->item(r, 0);
    const QString t = it ? it->text().trimmed() : QString();
    if (t.isEmpty()) break;
    out << t;
  }
  return out;
}

// One row remains even for an empty list; without it there would be no cell to type in and no last
// row from which Down could add another. The table takes ownership of the items created here.
void TRepForDet032::mostraCores(const QStringList& cores) {
  MemoCor->clearContents();
  MemoCor->setRowCount(std::max<int>(1, int(cores.size())));
  for (int i = 0; i < cores.size(); ++i) MemoCor->setItem(i, 0, new QTableWidgetItem(cores[i]));
}

void TRepForDet032::mostraSit(const QString& texto) {
  Sit->setText(texto);
  Sit->show();
}

// radio: the item both radio groups select (-1 none)
void TRepForDet032::limpaProduto(int radio) {
  // Manufacturer, class and collection are left alone, so several products of the same collection
  // can be entered one after the other.
  for (QLineEdit* e : {COD_DA_FABRICA, UNIDADE, COD_BARRA, EMBALAGEM1, DESCRICAO}) e->clear();
  for (CampoNumerico* n : numericos()) n->clear();
  mostraCores({});
  Ativado->setItemIndex(radio);
  LanPorRef->setItemIndex(radio);
}

// Used after a save: both radio groups return to their first item and Cond to 0, so the next save
// inserts a product instead of changing the one just stored.
void TRepForDet032::LimpaCamposProduto() {
  limpaProduto(0);
  Cond = 0;
}

// ---------------------------------------------------------------- window

void TRepForDet032::FormActivate() {
  JaFez = 1;
  try {
    garanteTabelaControle(trans());
  } catch (const db::Error&) {
    // the panel reports it when it is used
  }
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

// Returning true consumes the key, so the widget never receives it; keys without a case here go on
// to app::Form. F2 opens the lookup that belongs to the field, the same as clicking the button
// beside it.
bool TRepForDet032::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F2) {
      if (o == CodigoRep) return SpeedButton3Click(), true;
      if (o == CodCla) return SpeedButton4Click(), true;
      if (o == Colecao) return SpeedButton6Click(), true;
    }
    // While the manufacturer holds no readable number, a key pressed in the class field is refused
    // and the focus goes back to CodigoRep. F2 does not get this far, but SpeedButton4Click makes
    // the same check.
    if (o == CodCla && !inteiro(CodigoRep->text())) {
      Key2 = k->key();
      Mensagem(QStringLiteral("Erro - sem a empresa"));
      CodigoRep->setFocus(Qt::OtherFocusReason);
      return true;
    }
    if (o == LBCON) {
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) return SpeedButton16Click(), true;
      if (k->key() == Qt::Key_Escape) return SpeedButton17Click(), true;
    }
    // Down adds a row only from the last one; on the rows above, the table moves its selection as
    // usual. With three rows, row index 2 matches and the new, empty row 3 becomes current.
    if (o == MemoCor && k->key() == Qt::Key_Down && MemoCor->currentRow() == MemoCor->rowCount() - 1) {
      MemoCor->insertRow(MemoCor->rowCount());
      MemoCor->setCurrentCell(MemoCor->rowCount() - 1, 0);
      return true;
    }
    // Esc leaves the panel in two steps: from the discount to the date, and from the date out of
    // the panel.
    if (o == DatLim && k->key() == Qt::Key_Escape) return SpeedButton22Click(), true;
  }
  return app::Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- manufacturer

void TRepForDet032::CodigoRepEnter() { Key2 = 0; }

void TRepForDet032::outraChave() {
  // a loaded product is left for a new one; what is typed for a new one
  // stays
  if (Cond != 1) return;
  Sit->clear();
  DBGrid1->clearRows();
  Cond = 0;
  // With -1 neither radio group has a choice selected; COD_DA_FABRICAExit puts both on the first
  // item once the code of a new product is confirmed.
  limpaProduto(-1);
}

bool TRepForDet032::CodigoRepExit() {
  if (CodigoRep->text().trimmed().isEmpty()) return false;  // the manufacturer is required
  // Compares with the value remembered from the last exit or load, so passing through the field
  // without changing it keeps the loaded product. A real change drops that product and clears the
  // names, which belong to the old manufacturer.
  if (CodigoRep->text().trimmed() != m_repNaEntrada) {
    m_repNaEntrada = CodigoRep->text().trimmed();
    outraChave();
    LR->clear();
    LC->clear();
  }
  return ValidaRepresentada();
}

bool TRepForDet032::ValidaRepresentada() {
  // When called from CodigoRepExit, a changed code has already been through outraChave, which sets
  // Cond to 0. Cond 1 then means the manufacturer is still that of the loaded product and needs no
  // lookup.
  if (Cond == 1) return true;
  const int rep = inteiro(CodigoRep->text()).value_or(0);
  // Zero stands for no manufacturer: a text that cannot be read becomes 0 here, and a cancelled F2
  // lookup writes 0 into the field. It is refused without a message.
  if (rep == 0) return false;
  if (const auto nome = app::nomeRepresentada(rep)) {
    LR->setText(*nome);
    return true;
  }
  Mensagem(kInexiste);
  return false;
}

void TRepForDet032::SpeedButton3Click() {
  const auto r = app::escolheRepresentada();
  CodigoRep->setText(QString::number(r ? r->codigo : 0));
  if (CodigoRep->hasFocus()) {
    // leaving the field validates it
    if (ValidaRepresentada()) CodCla->setFocus(Qt::OtherFocusReason);
  } else if (ValidaRepresentada()) {
    CodCla->setFocus(Qt::OtherFocusReason);
  } else {
    CodigoRep->setFocus(Qt::OtherFocusReason);
  }
}

// ---------------------------------------------------------------- class

void TRepForDet032::CodClaEnter() {
  DBGrid1->clearRows();
  Sit->clear();
  LC->clear();
  CodCla->setReadOnly(Cond == 1);  // the class of a loaded product stays
}

bool TRepForDet032::CodClaExit() {
  // A product may have no class: an empty field becomes 0, and 0 is not looked up, so no message
  // appears for it.
  if (CodCla->text().trimmed().isEmpty()) CodCla->setText(QStringLiteral("0"));
  if (CodCla->text().trimmed() != QLatin1String("0")) ValidaClasse();
  return true;  // an unregistered class stays in the field
}

// The class's description in LC; an unknown (or unreadable) class is announced.
std::optional<QString> TRepForDet032::descricaoClasse(int codigo) const {
  try {
    // An error is turned into an empty result rather than reported here. ValidaClasse then shows
    // its usual message, and CarregaProduto just leaves the description blank.
    return data::consulta::descricaoClasse(trans(), codigo);
  } catch (const db::Error&) {
    return std::nullopt;
  }
}

void TRepForDet032::ValidaClasse() {
  if (const auto d = descricaoClasse(inteiro(CodCla->text()).value_or(0))) {
    LC->setText(*d);
    return;
  }
  Mensagem(kInexiste);
}

void TRepForDet032::SpeedButton4Click() {
  if (!inteiro(CodigoRep->text())) {
    Mensagem(QStringLiteral("Erro - sem a empresa"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Cond == 1) return;  // the class of a loaded product stays
  const auto row = app::abreConsulta(25, {{QStringLiteral("CodRep"), inteiro(CodigoRep->text()).value_or(0)}});
  CodCla->setText(QString::number(app::codigoEscolhido(row)));
  LC->setText(row ? row->value(QStringLiteral("DESCRICAO")).toString() : QString());
}

// ---------------------------------------------------------------- collection

void TRepForDet032::ColecaoEnter() {}

// Leaving the field refills the list even when the collection is unchanged, because CodClaEnter
// has emptied it on the way and the class may be different now. outraChave has to run before the
// last step, since the status text depends on the Cond it may reset.
bool TRepForDet032::ColecaoExit() {
  // another collection starts a new product
  if (Colecao->text() != m_colecaoNaEntrada) {
    m_colecaoNaEntrada = Colecao->text();
    outraChave();
  }
  AtualizaListaProdutos();
  mostraSit(Cond == 1 ? kAlterando : kIncluindo);
  return true;
}

// Fills LBCON and VCon in step, so that row i of the list has its code in VCon[i].
// SpeedButton16Click depends on this; sorting or filtering the visible list alone would make it
// pick the wrong collection.
void TRepForDet032::MostraListaColecoes() {
  LBCON->clear();
  VCon.clear();
  const auto rep = inteiro(CodigoRep->text());
  try {
    // A manufacturer that cannot be read is thrown as an error, so it ends in the same message as
    // a failed query and the panel stays closed.
    if (!rep) throw db::Error(QString());
    for (const Opcao& o : colecoesOferecidas(trans(), *rep)) {
      LBCON->addItem(o.descricao);
      VCon.push_back(o.codigo);
    }
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Não há COLEÇÃO"));
    return;
  }
  // mapTo turns the left edge of the field into a position inside Tela1, the parent of the panel,
  // so both line up; the height is fixed at 10 pixels from the top. raise is needed because the
  // panel overlaps the fields.
  TelaCon->move(Colecao->mapTo(Tela1, QPoint(0, 0)).x(), 10);
  TelaCon->raise();
  TelaCon->show();
  TipCon = 3;
  if (LBCON->count() > 0) LBCON->setCurrentRow(0);
  LBCON->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::SpeedButton6Click() { MostraListaColecoes(); }

void TRepForDet032::SpeedButton16Click() {
  const int i = LBCON->currentRow();
  // With no row selected currentRow is -1, and the button merely closes the panel. A code without
  // a description, or a failed read, also leaves the collection as it was.
  if (i >= 0 && i < VCon.size()) {
    try {
      const auto d = descricaoColecao(trans(), VCon[i]);
      if (d && !d->isEmpty()) Colecao->setText(*d);
    } catch (const db::Error& e) {
      avisaErro(e.text());
    }
  }
  // the focus leaves the panel before it hides, or it would fall on another field
  Colecao->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
  TipCon = 0;
}

void TRepForDet032::SpeedButton17Click() {
  // the focus leaves the panel before it hides, or it would fall on another field
  Colecao->setFocus(Qt::OtherFocusReason);
  TelaCon->hide();
  TipCon = 0;
}

// ---------------------------------------------------------------- factory code

void TRepForDet032::COD_DA_FABRICAEnter() {
  // Forgets the last key, so COD_DA_FABRICAExit reacts only to an Enter pressed since this entry.
  // It also ends the blinking and returns the label from the 16 points of the warning to 12,
  // hiding it while the code is typed.
  Key2 = 0;
  Timer1->stop();
  QFont f = Sit->font();
  f.setPointSize(12);
  Sit->setFont(f);
  Sit->hide();
}

bool TRepForDet032::COD_DA_FABRICAExit() {
  // only a code confirmed with Enter is searched
  if (Key2 != Qt::Key_Return && Key2 != Qt::Key_Enter) return true;
  std::optional<ChaveProduto> achado;
  try {
    const auto rep = inteiro(CodigoRep->text());
    if (rep)
      achado = procuraProduto(trans(), *rep, COD_DA_FABRICA->text(), classeDoCampo(), colecaoDoCampo());
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  if (achado) {
    // Yes loads the product found for editing. No and Cancel have the same effect: what was typed
    // stays as a new product, and the blinking warns that a save will insert it beside the
    // existing one.
    const auto r = ui::Dialogs::question(QStringLiteral("Registro Jé existe - Deseja Alterar?"),
                                         ui::Buttons::YesNoCancel, QString(), ui::Icon::Warning);
    if (r == ui::Answer::Yes) {
      Cond = 1;
      mostraSit(kAlterando);
      if (CarregaProduto(*achado)) {
        CodLinPro = achado->rep;
        CodClaPro = achado->cla;
        SeqPro = achado->seq;
      }
    } else {
      Cond = 0;
      // Starting from 0 makes the first tick turn CorOri to 1 and show the warning; starting from
      // 1, that tick would hide the label first.
      CorOri = 0;
      Timer1->start();
    }
  } else {
    Cond = 0;
  }
  if (Cond == 0) {
    Sit->setText(kIncluindo);
    Ativado->setItemIndex(0);
    LanPorRef->setItemIndex(0);
  }
  Sit->show();
  return true;
}

// CorOri swaps between 0 and 1 at each tick: 1 shows the warning in large type, 0 hides it. This
// goes on until the code field is entered again and the timer is stopped there.
void TRepForDet032::Timer1Timer() {
  CorOri = CorOri == 0 ? 1 : 0;
  if (CorOri == 0) {
    Sit->hide();
    return;
  }
  QFont f = Sit->font();
  f.setPointSize(16);
  Sit->setFont(f);
  Sit->setText(QStringLiteral("INCLUINDO - SERÁ DUPLICADO!"));
  Sit->show();
}

// ---------------------------------------------------------------- load and list

bool TRepForDet032::CarregaProduto(const ChaveProduto& k) {
  // Returns false before the first field is touched, so a failed load leaves the screen as it was.
  // Cond and the status label are up to the callers. Besides the product, leProduto fills lida
  // with the row as read, which becomes part of the snapshot for the next save.
  std::optional<Produto> p;
  data::Row lida;
  try {
    p = leProduto(trans(), k, &lida);
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
  if (!p) {
    Mensagem(QStringLiteral("Erro ao ler depois que gravou!"));
    return false;
  }
  // A stored value outside the choices falls back to the first item. Valid are 0 to 4 here and 0
  // to 3 for LanPorRef, so a stored 7 is shown as Ativado.
  Ativado->setItemIndex(p->ativado >= 0 && p->ativado <= 4 ? p->ativado : 0);
  LanPorRef->setItemIndex(p->lanPorRef >= 0 && p->lanPorRef <= 3 ? p->lanPorRef : 0);
  CodigoRep->setText(QString::number(p->chave.rep));
  LR->setText(app::nomeRepresentada(p->chave.rep).value_or(QString()));
  CodCla->setText(QString::number(p->chave.cla));
  LC->clear();
  if (p->chave.cla != 0) LC->setText(descricaoClasse(p->chave.cla).value_or(QString()));
  // Empty texts are shown as "..", the same mark ValidaProduto puts into empty fields, so a loaded
  // product looks the same as one about to be saved.
  const auto texto = [](const QString& t) { return t.isEmpty() ? QStringLiteral("..") : t; };
  Colecao->setText(texto(p->linha));
  COD_DA_FABRICA->setText(texto(p->codFabrica));
  // Makes the loaded values the reference for the two exit handlers. Otherwise leaving the
  // manufacturer or the collection would look like a change of key, and outraChave would throw the
  // loaded product away.
  m_repNaEntrada = CodigoRep->text().trimmed();
  m_colecaoNaEntrada = Colecao->text();
  UNIDADE->setText(texto(p->unidade));
  DESCRICAO->setText(texto(p->descricao));
  COD_BARRA->setText(texto(p->codBarra));
  EMBALAGEM1->setText(texto(p->embalagem));
  PRECO_VENDA->setDinheiro(p->preco);
  Altura->setNumero(p->altura);
  Peso->setNumero(p->peso);
  Largura->setNumero(p->largura);
  Profundidade->setNumero(p->profundidade);
  PERCIPI->setNumero(p->percIpi);
  SUBTRI->setNumero(p->subTri);
  PERCOM->setNumero(p->perCom);
  // The key has to be set before the colours are read, because CarregaCoresProduto takes it from
  // these members. The snapshot comes last of all, since it is built from the filled fields and
  // the colour table.
  CodLinPro = k.rep;
  CodClaPro = k.cla;
  SeqPro = k.seq;
  CarregaCoresProduto();
  // what a save would write of the product untouched
  m_comoLido = {{lida, valoresProduto(produtoNaTela())}, coresDaLista()};
  return true;
}

void TRepForDet032::CarregaCoresProduto() {
  try {
    mostraCores(coresProduto(trans(), {CodLinPro, CodClaPro, SeqPro}));
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

void TRepForDet032::AtualizaListaProdutos() {
  const auto rep = inteiro(CodigoRep->text());
  // Without a readable manufacturer the list is emptied, so no rows of a previous selection remain
  // that could be selected or deleted.
  if (!rep) {
    DBGrid1->clearRows();
    return;
  }
  try {
    DBGrid1->open(listaProdutos(trans(), *rep, classeDoCampo(), colecaoDoCampo()));
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // The last row becomes current first; then the product last loaded or saved is looked for and
  // takes its place if it is listed. The three parts of the key are compared together, since the
  // loop looks for one exact product and stops there.
  DBGrid1->last();
  auto* rows = DBGrid1->rows();
  for (int i = 0; i < rows->rowCount(); ++i) {
    if (rows->value(i, QStringLiteral("COD_LINHA")).toInt() == CodLinPro &&
        rows->value(i, QStringLiteral("COD_CLASSE")).toInt() == CodClaPro &&
        rows->value(i, QStringLiteral("SEQ_USUARIO")).toInt() == SeqPro) {
      DBGrid1->setCurrentRow(i);
      break;
    }
  }
}

// ---------------------------------------------------------------- save

bool TRepForDet032::ValidaProduto() {
  // Only the manufacturer and the factory code are required. The rest is completed in the fields
  // themselves: class 0, numbers 0, texts "..". It therefore has to run before leProdutoDosCampos
  // reads the window.
  ErroGra = 0;
  if (CodigoRep->text().trimmed().isEmpty()) {
    ErroGra = 1;
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (COD_DA_FABRICA->text().isEmpty()) {
    ErroGra = 1;
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (CodCla->text().trimmed().isEmpty()) CodCla->setText(QStringLiteral("0"));
  for (CampoNumerico* n : numericos())
    if (n->text().isEmpty()) n->setText(QStringLiteral("0"));
  for (QLineEdit* e : {Colecao, UNIDADE, EMBALAGEM1, DESCRICAO, COD_BARRA})
    if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
  return true;
}

// The row from the fields; false (after the message) when a number cannot be
// read or the manufacturer is not registered.
bool TRepForDet032::leProdutoDosCampos(Produto& p) {
  const auto rep = inteiro(CodigoRep->text());
  if (!rep || !app::nomeRepresentada(*rep)) {
    Mensagem(kInexiste);
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // This check has to come before produtoNaTela, which turns a number it cannot read into 0
  // without a word; the product would otherwise be stored with a zero price or measure.
  for (CampoNumerico* n : numericos()) {
    if (!n->dinheiro()) {
      avisaNumeroInvalido(n->text());
      n->setFocus(Qt::OtherFocusReason);
      return false;
    }
  }
  p = produtoNaTela();
  return true;
}

// Takes the window as it stands, without checks or messages. CarregaProduto uses it for the
// snapshot and leProdutoDosCampos for the save, so the values as loaded and the values to be
// written go through the same conversion, and an untouched field gives no difference.
Produto TRepForDet032::produtoNaTela() const {
  Produto p;
  // The sequence is left at 0 because the window has no field for it. For an update GravaClick
  // replaces the whole key; for a new product the key actually stored comes back from
  // incluiProduto.
  p.chave = {inteiro(CodigoRep->text()).value_or(0), inteiro(CodCla->text()).value_or(0), 0};
  p.codFabrica = COD_DA_FABRICA->text();
  p.codBarra = COD_BARRA->text();
  p.unidade = UNIDADE->text();
  p.preco = PRECO_VENDA->dinheiro().value_or(core::Money());
  p.descricao = DESCRICAO->text();
  p.linha = Colecao->text();
  p.percIpi = PERCIPI->numero().value_or(0);
  p.embalagem = EMBALAGEM1->text();
  p.ativado = Ativado->itemIndex();
  p.perCom = PERCOM->numero().value_or(0);
  p.lanPorRef = LanPorRef->itemIndex();
  p.subTri = SUBTRI->numero().value_or(0);
  p.altura = Altura->numero().value_or(0);
  p.largura = Largura->numero().value_or(0);
  p.profundidade = Profundidade->numero().value_or(0);
  p.peso = Peso->numero().value_or(0);
  return p;
}

// Completes and checks the fields, writes the product, opens the ticked association windows,
// refreshes the list and clears the product fields for the next one. A database error returns
// before the clearing, so what was typed is still there to be saved again.
void TRepForDet032::GravaClick() {
  if (!ValidaProduto()) {
    Mensagem(QStringLiteral("Dados inconsistentes!"));
    COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
    return;
  }
  Produto p;
  if (!leProdutoDosCampos(p)) return;
  const QStringList cores = coresDaLista();
  ChaveProduto salvo;
  try {
    if (Cond == 1) {
      // An update keeps the key the product was loaded with. The manufacturer and class read from
      // the fields are replaced here, so editing never moves a product to another key.
      p.chave = {CodLinPro, CodClaPro, SeqPro};
      // m_comoLido carries the row and the colours as they were loaded, which is what a product
      // changed in the meantime is told from.
      const data::SaveOutcome o = alteraProduto(trans(), p, cores, m_comoLido);
      if (o == data::SaveOutcome::Gone) {
        // the product was deleted meanwhile: nothing is written for another one
        Mensagem(QStringLiteral("Erro ao ler depois que gravou!"));
        return;
      }
      // The reload also renews m_comoLido, so the next save is compared with the product now on
      // screen. Cond stays 1, and the user's own changes have been replaced and must be entered
      // again.
      if (o == data::SaveOutcome::ChangedMeanwhile) {
        // nothing stored: the product as the other workstation left it
        if (CarregaProduto(p.chave)) Mensagem(app::registros::alteradoPorOutro());
        return;
      }
      salvo = p.chave;
      Cond = 0;
    } else {
      salvo = incluiProduto(trans(), p, cores);
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // Set before the list is refreshed, because AtualizaListaProdutos uses these members to put the
  // cursor on the product just saved.
  CodLinPro = salvo.rep;
  CodClaPro = salvo.cla;
  SeqPro = salvo.seq;
  SeqUsu = salvo.seq;
  // The windows are the ones behind the buttons: 35 for colours, 34 for prices, 36 for sizes. They
  // receive salvo directly instead of going through associa, which would refuse here because Cond
  // is already 0 after a save.
  if (AutCor->isChecked()) abreAssociacao(35, salvo);
  if (AutPre->isChecked()) abreAssociacao(34, salvo);
  if (AutTam->isChecked()) abreAssociacao(36, salvo);
  AtualizaListaProdutos();
  // entering the code field ends the duplicate warning
  if (COD_DA_FABRICA->hasFocus()) COD_DA_FABRICAEnter();
  else COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
  mostraCores({});
  LimpaCamposProduto();
}

// ---------------------------------------------------------------- list buttons

void TRepForDet032::SpeedButton1Click() {
  if (!DBGrid1->hasCurrent()) return;
  const ChaveProduto k{DBGrid1->currentValue(QStringLiteral("COD_LINHA")).toInt(),
                       DBGrid1->currentValue(QStringLiteral("COD_CLASSE")).toInt(),
                       DBGrid1->currentValue(QStringLiteral("SEQ_USUARIO")).toInt()};
  if (!CarregaProduto(k)) return;
  // Set only after the load has succeeded; with a failed load, the next save must not be taken for
  // an update of a product that was never shown.
  Cond = 1;
  mostraSit(kAlterando);
  SeqUsu = k.seq;
  COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::SpeedButton2Click() {
  QVariantMap preset;
  const int rep = inteiro(CodigoRep->text()).value_or(0);
  const int cla = inteiro(CodCla->text()).value_or(0);
  const QString col = Colecao->text();
  // Only fields that say something become filters. A manufacturer or class of 0 and a collection
  // that is empty, "." or ".." are left out, so the search is not narrowed by a mark that means no
  // value.
  if (rep != 0) preset.insert(QStringLiteral("FilRepTra"), rep);
  if (cla != 0) preset.insert(QStringLiteral("FilClaTra"), cla);
  if (!col.isEmpty() && col != QLatin1String(".") && col != QLatin1String(".."))
    preset.insert(QStringLiteral("FilColTra"), col);
  const auto row = app::abreConsulta(33, preset);
  bool ok = row.has_value();
  ChaveProduto k;
  if (ok) {
    // toInt gives 0 for a missing or unreadable value, but 0 is also a valid class. The flags tell
    // the two apart, and the choice counts only if all three parts of the key were read.
    bool a = false, b = false, c = false;
    k = {row->value(QStringLiteral("COD_LINHA")).toInt(&a), row->value(QStringLiteral("COD_CLASSE")).toInt(&b),
         row->value(QStringLiteral("SEQ_USUARIO")).toInt(&c)};
    ok = a && b && c;
  }
  if (!ok) {
    Mensagem(QStringLiteral("Produto não selecionado!"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (!CarregaProduto(k)) return;
  // Comes after the load on purpose: the list is then filtered by the manufacturer, class and
  // collection of the loaded product, and the cursor can land on it.
  AtualizaListaProdutos();
  Cond = 1;
  mostraSit(kAlterando);
  COD_DA_FABRICA->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::SpeedButton5Click() {
  if (!DBGrid1->hasCurrent()) return;
  const ChaveProduto k{DBGrid1->currentValue(QStringLiteral("COD_LINHA")).toInt(),
                       DBGrid1->currentValue(QStringLiteral("COD_CLASSE")).toInt(),
                       DBGrid1->currentValue(QStringLiteral("SEQ_USUARIO")).toInt()};
  // a product documents hold stays, as a class of theirs does
  try {
    if (const auto recusa = produtoEmUso(data::DMTab(), k)) {
      Mensagem(*recusa);
      DBGrid1->setFocus(Qt::OtherFocusReason);
      return;
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // Asked after the check for documents, so the user is not made to confirm a deletion that would
  // be refused anyway. Only Yes goes on; No and Cancel leave the product alone.
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro Posicionado?"), ui::Buttons::YesNoCancel) !=
      ui::Answer::Yes)
    return;
  try {
    eliminaProduto(trans(), k);
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  AtualizaListaProdutos();
  DBGrid1->setFocus(Qt::OtherFocusReason);
  Mensagem(QStringLiteral("Registro Excluído"));
}

void TRepForDet032::SpeedButton8Click() {
  if (ui::Dialogs::question(QStringLiteral("Elimina TODOS?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  const auto rep = inteiro(CodigoRep->text());
  if (!rep) return;
  // Disabled for the whole run, so a second click cannot start another deletion while this one is
  // under way.
  SpeedButton8->setEnabled(false);
  DBGrid1->hide();
  LabelAguarde->show();
  MosPro->show();
  Indicador->show();
  Indicador->start();
  MosPro->setText(DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("COD_DA_FABRICA")).toString()
                                        : QString());
  QString erro;
  // eliminados is the number deleted, returned by eliminaProdutos; ficaram is filled through its
  // pointer with the number kept because documents use them.
  int eliminados = 0, ficaram = 0;
  try {
    // all the listed products but those documents hold or, when anything
    // fails, none of them
    eliminados = eliminaProdutos(trans(), *rep, classeDoCampo(), colecaoDoCampo(),
                                 produtosEmUso(data::DMTab(), *rep), &ficaram);
  } catch (const db::Error& e) {
    // The text is only kept here. Returning at once would leave the button disabled and the list
    // hidden; this way the window is put back in order first and the error is reported afterwards.
    erro = e.text();
  }
  Indicador->stop();
  Indicador->hide();
  LabelAguarde->hide();
  MosPro->hide();
  DBGrid1->show();
  AtualizaListaProdutos();
  // One of three endings is announced: an error, everything deleted, or some products kept, in
  // which case both counts are given.
  if (!erro.isEmpty()) avisaErro(erro);
  else if (ficaram == 0) Mensagem(QStringLiteral("TODOS ELIMINADOS!!"));
  else
    Mensagem(QStringLiteral("ELIMINADOS: %1; FICARAM: %2, QUE PEDIDOS, ORÇAMENTOS, GARANTIAS OU BONIFICAÇÕES USAM")
                 .arg(data::Usos::lista({{QStringLiteral("PRODUTO"), QStringLiteral("PRODUTOS"), eliminados}}),
                      data::Usos::lista({{QStringLiteral("PRODUTO"), QStringLiteral("PRODUTOS"), ficaram}})));
  SpeedButton8->setEnabled(true);
  SpeedButton8->setText(QStringLiteral("ELIMINA TODOS"));
}

// ---------------------------------------------------------------- other windows

void TRepForDet032::CadClasseClick() { app::WindowRegistry::instance().showModeless(24); }
// Opened modeless, so this window can still be used beside them; the association windows are
// opened with showModal instead.
void TRepForDet032::CadColecaoClick() { app::WindowRegistry::instance().showModeless(28); }
void TRepForDet032::CadCoresClick() { app::WindowRegistry::instance().showModeless(26); }

void TRepForDet032::abreAssociacao(int janela, const ChaveProduto& k) {
  std::optional<Produto> p;
  try {
    // Reads the product again by its key instead of using the fields, so the caption passed as Lp
    // shows what is stored, for instance "A10 - CAMISA". A product that is gone and a failed read
    // end in the same message, and no window opens.
    p = leProduto(trans(), k);
  } catch (const db::Error&) {
  }
  if (!p) {
    Mensagem(QStringLiteral("Selecione o produto!"));
    return;
  }
  const QVariantMap preset{{QStringLiteral("CodLinPro"), k.rep},
                           {QStringLiteral("CodClaPro"), k.cla},
                           {QStringLiteral("SeqPro"), k.seq},
                           {QStringLiteral("Lp"), QString(p->codFabrica + QStringLiteral(" - ") + p->descricao)}};
  app::WindowRegistry::instance().showModal(janela, preset);
}

// The windows work on the product loaded for editing.
void TRepForDet032::associa(int janela) {
  if (Cond != 1) {
    Mensagem(QStringLiteral("Você deve Cadastrar o pruduto e clicar em SELECIONAR PARA ALTERAR, para depois "
                            "associcar!"));
    return;
  }
  abreAssociacao(janela, {CodLinPro, CodClaPro, SeqPro});
}

void TRepForDet032::AssCorClick() {
  associa(35);
  // The colour window may have changed the colours of the product, so the table is filled again.
  // With Cond other than 1, associa has opened nothing and there is no product to read.
  if (Cond == 1) CarregaCoresProduto();
}

void TRepForDet032::CadRegClick() { associa(34); }
void TRepForDet032::CadTraClick() { associa(36); }

// ---------------------------------------------------------------- dated control

void TRepForDet032::BitBtn1Click() {
  // Everything is emptied before the read, so a product without a control, or a failed read,
  // cannot show or later save the date and discount of the previous one.
  DatLim->clear();
  DesApl->clear();
  m_controleLido.reset();
  m_controleDe.reset();
  try {
    if (const auto rep = inteiro(CodigoRep->text())) {
      const auto c = controleDatado(trans(), *rep, COD_DA_FABRICA->text());
      if (c) {
        if (c->datLim.isValid()) DatLim->setDate(c->datLim);
        if (c->desconto) DesApl->setNumero(*c->desconto);
      }
      // Also kept when no control was found. An empty m_controleLido together with a set
      // m_controleDe means the control was read and did not exist, which is different from never
      // having been read.
      m_controleLido = c;
      m_controleDe = qMakePair(*rep, COD_DA_FABRICA->text());
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  // the panel takes the room its buttons' captions need (the window's
  // scaling sets the type after the panel was sized)
  TelDes->resize(TelDes->sizeHint().expandedTo(QSize(620, 260)));
  TelDes->move(0, 0);
  TelDes->raise();
  TelDes->show();
  DatLim->setFocus(Qt::OtherFocusReason);
}

void TRepForDet032::SpeedButton23Click() {
  const auto rep = inteiro(CodigoRep->text());
  if (!rep) {
    avisaNumeroInvalido(CodigoRep->text());
    return;
  }
  QString d = DesApl->text();
  const int ponto = d.indexOf(QLatin1Char('.'));
  // Takes out the first point, so that 1.234,50 reaches the parser as 1234,50.
  if (ponto >= 0) d.remove(ponto, 1);
  const auto desconto = core::parseBrDouble(d, false);
  try {
    // The snapshot counts only if it was read for the manufacturer and code now in the fields. For
    // another product a null pointer is passed, because the values read earlier say nothing about
    // that one.
    const bool lido = m_controleDe == qMakePair(*rep, COD_DA_FABRICA->text());
    if (gravaControleDatado(trans(), *rep, COD_DA_FABRICA->text(), DatLim->date(), desconto,
                            lido ? &m_controleLido : nullptr) == 0) {
      // nothing stored: the control as the other workstation left it is shown
      BitBtn1Click();
      Mensagem(app::registros::alteradoPorOutro());
      return;
    }
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  SpeedButton22Click();
}

void TRepForDet032::SpeedButton9Click() {
  const auto rep = inteiro(CodigoRep->text());
  if (!rep) {
    avisaNumeroInvalido(CodigoRep->text());
    return;
  }
  try {
    // When nothing was deleted the method ends here, without the message and with the date still
    // in its field.
    if (!eliminaControleDatado(trans(), *rep, COD_DA_FABRICA->text())) return;
  } catch (const db::Error& e) {
    avisaErro(e.text());
    return;
  }
  Mensagem(QStringLiteral("Registro excluído"));
  DatLim->clear();
}

void TRepForDet032::SpeedButton10Click() {
  // No product key is passed on: the table is rebuilt as a whole, for the products of all
  // manufacturers and not just the one shown. Anything but Yes ends here.
  if (ui::Dialogs::question(QStringLiteral("Vc vai eliminar a tabela completa e recria-la - CONFIRMA?"),
                            ui::Buttons::YesNoCancel) != ui::Answer::Yes)
    return;
  try {
    recriaTabelaControle(trans());
  } catch (const db::Error& e) {
    avisaErro(e.text());
  }
}

void TRepForDet032::SpeedButton22Click() {
  // The focus moves first because Qt hands it to another widget when the focused one is hidden,
  // and a key field reached that way would run its entry handler. Besides the cancel button, a
  // successful save and Esc in the date end here.
  DESCRICAO->setFocus(Qt::OtherFocusReason);
  TelDes->hide();
}

// The number has to agree with the one the constructor gives to app::Form.
REPPELM_REGISTER_WINDOW(32, TRepForDet032)

/*
 * Runs the product lookup window: a grid over an in-memory list, a filter bar, a search text, the
 * product's details and a discount simulation. FormActivate takes the opener's fields and shows
 * the first list; later filters and searches go through mostraLista, which narrows m_cat, resets
 * the model and places the cursor. Cursor moves reach linhaMudou, which reloads the details when
 * the product differs from m_mostrado. JaFezSql at 0 makes the next search set the order again. On
 * closing, m_escolha keeps the row under the cursor for the caller.
 */
#include "registry/productlookup/RepIteDet033.h"

#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "registry/productlookup/JanelaProdutos.h"
#include "registry/productlookup/ModeloProdutos.h"
#include "registry/productlookup/Produtos.h"
#include "registry/productlookup/Simulacao.h"

using registry::productlookup::Campo;
using registry::productlookup::Catalogo;
using registry::productlookup::colunaGrade;
using registry::productlookup::Comparacao;
using registry::productlookup::ModeloProdutos;
using registry::productlookup::Pesquisa;
using registry::productlookup::Produto;

namespace {

const QString kSemRep = QStringLiteral("REP.Sem filtro");
const QString kSemRepDesfeito = QStringLiteral("REP.sem filtro");
const QString kSemCla = QStringLiteral("CLAS.sem filtro");
const QString kSemCol = QStringLiteral("COLEC.sem filtro");
const QString kEscolhaRep = QStringLiteral("VOCÊ DEVE ESCOLHER UMA REPRESENTADAS");

// A null value counts as zero, so a product without a price, IPI or ST can still go through the
// simulation.
core::Money money(const QVariant& v) { return v.isNull() ? core::Money() : core::Money::fromDouble(v.toDouble()); }

}  // namespace

TRepForDet033::TRepForDet033(QWidget* parent) : Form(33, QStringLiteral("Consulta produtos - 033"), parent) {
  PodeMinimizar = 0;
  auto* layout = new QVBoxLayout(body());

  // filter bar
  auto* TelaOpc = new QWidget(body());
  TelaOpc->setObjectName(QStringLiteral("TelaOpc"));
  auto* opc = new QGridLayout(TelaOpc);
  Representada = ui::pushButton(TelaOpc, "Representada", QStringLiteral("Representada"));
  DesfazRep = ui::pushButton(TelaOpc, "DesfazRep", QStringLiteral("Desfaz"));
  Classe = ui::pushButton(TelaOpc, "Classe", QStringLiteral("Classe"));
  DesfazCla = ui::pushButton(TelaOpc, "DesfazCla", QStringLiteral("Desfaz"));
  Colecao = ui::pushButton(TelaOpc, "Colecao", QStringLiteral("Coleção"));
  DesfazCol = ui::pushButton(TelaOpc, "DesfazCol", QStringLiteral("Desfaz"));
  FRep = ui::label(TelaOpc, "FRep", kSemRep);
  FCla = ui::label(TelaOpc, "FCla", kSemCla);
  FCol = ui::label(TelaOpc, "FCol", kSemCol);
  opc->addWidget(Representada, 0, 0);
  opc->addWidget(DesfazRep, 0, 1);
  opc->addWidget(Classe, 0, 2);
  opc->addWidget(DesfazCla, 0, 3);
  opc->addWidget(Colecao, 0, 4);
  opc->addWidget(DesfazCol, 0, 5);
  opc->addWidget(FRep, 1, 0, 1, 2);
  opc->addWidget(FCla, 1, 2, 1, 2);
  opc->addWidget(FCol, 1, 4, 1, 2);
  layout->addWidget(TelaOpc);

  CamPes = ui::lineEdit(body(), "CamPes", 0, ui::TextCase::Upper);
  layout->addWidget(CamPes);
  // The hidden Edit1 holds the search text, whether it was typed in CamPes or in a grid. The two
  // fields copy into each other, with m_mudandoEdit1 and PorDBG deciding which way a change may
  // travel.
  Edit1 = ui::lineEdit(body(), "Edit1");
  Edit1->hide();

  auto* meio = new QHBoxLayout;
  layout->addLayout(meio, 1);

  // the discount simulation, docked at the left when open
  TelaPerMul = new QWidget(body());
  TelaPerMul->setObjectName(QStringLiteral("TelaPerMul"));
  auto* sim = new QVBoxLayout(TelaPerMul);
  Label7 = ui::label(TelaPerMul, "Label7", QString());
  Label2 = ui::label(TelaPerMul, "Label2", QString());
  Label2->setWordWrap(true);
  sim->addWidget(Label7);
  sim->addWidget(Label2);
  auto* valores = new QGridLayout;
  PrecoBase = ui::label(TelaPerMul, "PrecoBase", QString());
  PercIpiSim = ui::label(TelaPerMul, "PercIpiSim", QString());
  PercStSim = ui::label(TelaPerMul, "PercStSim", QString());
  ComDesconto = ui::label(TelaPerMul, "ComDesconto", QString());
  ComImpostos = ui::label(TelaPerMul, "ComImpostos", QString());
  valores->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("Sem impostos:")), 0, 0);
  valores->addWidget(PrecoBase, 0, 1);
  valores->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("IPI.:")), 1, 0);
  valores->addWidget(PercIpiSim, 1, 1);
  valores->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("ST.:")), 2, 0);
  valores->addWidget(PercStSim, 2, 1);
  valores->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("Com desconto:")), 3, 0);
  valores->addWidget(ComDesconto, 3, 1);
  valores->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("Com imp.e desc.:")), 4, 0);
  valores->addWidget(ComImpostos, 4, 1);
  sim->addLayout(valores);
  GridPerMul = ui::dataGrid(TelaPerMul, "GridPerMul",
                            {colunaGrade("SEQ", "SEQ", 40), colunaGrade("PERCENTUAL", "PERCENTUAL", 90, "##0.000")});
  sim->addWidget(GridPerMul, 1);
  sim->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("Desconto(%)")));
  PerMul = ui::lineEdit(TelaPerMul, "PerMul");
  // The validator only limits the characters; a text such as "1,2,3" still gets through it, so
  // GravaClick parses the value before saving.
  PerMul->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), PerMul));
  sim->addWidget(PerMul);
  auto* acoes = new QHBoxLayout;
  Grava = ui::pushButton(TelaPerMul, "Grava", QStringLiteral("Grava."));
  // Enter in PerMul moves the focus to this button, and being an auto-default button it takes the
  // next Enter as a click.
  Grava->setAutoDefault(true);
  Deleta = ui::pushButton(TelaPerMul, "Deleta", QStringLiteral("Deleta"));
  acoes->addWidget(Grava);
  acoes->addWidget(Deleta);
  sim->addLayout(acoes);
  sim->addWidget(ui::label(TelaPerMul, nullptr, QStringLiteral("Duplo click pega por referêcian")));
  DBGrid1 = ui::dataGrid(TelaPerMul, "DBGrid1",
                         {colunaGrade("REFERENCIA", "REFERENCIA", 100), colunaGrade("PRECO", "PRECO", 80, "###,##0.00")});
  sim->addWidget(DBGrid1, 1);
  PeloPreco = ui::pushButton(TelaPerMul, "PeloPreco", QStringLiteral("Pelo preço unitario"));
  Retorna = ui::pushButton(TelaPerMul, "Retorna", QStringLiteral("Retonra ( ESC )"));
  sim->addWidget(PeloPreco);
  sim->addWidget(Retorna);
  TelaPerMul->setFixedWidth(300);
  // Whether this panel is hidden also tells MostraDetalhesProduto if the second price list,
  // DBGrid1, has to be filled.
  TelaPerMul->hide();
  meio->addWidget(TelaPerMul);

  // the product grid
  using Coluna = ModeloProdutos::Coluna;
  // The first eight columns must stay in this order: Tipo is a column number (0, 1, 2, 6 or 7 when
  // searchable), and the title functions address columns by the same numbers. The field names must
  // be ones that Produto::valor knows, as cells are read through it.
  m_modelo = new ModeloProdutos(
      m_cat,
      {
          Coluna{QStringLiteral("COD_LINHA"), QStringLiteral("Cod.Repres."), 70, {}},
          Coluna{QStringLiteral("COD_DA_FABRICA"), QStringLiteral("COD_DA_FABRICA"), 110, {}},
          Coluna{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 300, {}},
          Coluna{QStringLiteral("PRECO_VENDA"), QStringLiteral("PRECO_VENDA"), 85, QStringLiteral("##,##0.00")},
          Coluna{QStringLiteral("PERCIPI"), QStringLiteral("IPI(%)"), 55, QStringLiteral("##0.00")},
          Coluna{QStringLiteral("SUBTRI"), QStringLiteral("STRI(%)"), 55, QStringLiteral("##0.00")},
          Coluna{QStringLiteral("LINHA"), QStringLiteral("LINHA"), 120, {}},
          Coluna{QStringLiteral("COD_BARRA"), QStringLiteral("COD_BARRA"), 110, {}},
          Coluna{QStringLiteral("SEQ_USUARIO"), QStringLiteral("SEQ_PRO"), 60, {}},
          Coluna{QStringLiteral("SEQTAM"), QStringLiteral("SEQTAM"), 55, {}},
          Coluna{QStringLiteral("COD_CLASSE"), QStringLiteral("COD_CLASSE"), 70, {}},
      },
      this);
  m_modelo->setCorAtivado(4, QColor(0, 128, 0));  // promotions
  DBGridPro = registry::productlookup::gradeProdutos(body(), "DBGridPro", m_modelo);
  DBGridPro->setToolTip(QStringLiteral("F3 - Simula preços com desconto"));
  meio->addWidget(DBGridPro, 1);

  // the product's details
  auto* Tela2 = new QWidget(body());
  Tela2->setObjectName(QStringLiteral("Tela2"));
  auto* det = new QVBoxLayout(Tela2);
  DBGrTamPro = ui::dataGrid(Tela2, "DBGrTamPro", {colunaGrade("TAMANHO", "TAMANHO", 80)});
  DBGrPrePro = ui::dataGrid(Tela2, "DBGrPrePro",
                            {colunaGrade("REFERENCIA", "REFERENCIA", 110), colunaGrade("PRECO", "PRECO", 80, "###,##0.00")});
  DBGrCorPro = ui::dataGrid(Tela2, "DBGrCorPro", {colunaGrade("DESCRICAO", "DESCRICAO", 200)});
  Image1 = ui::label(Tela2, "Image1", QString());
  Image1->setFixedSize(240, 240);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->hide();
  det->addWidget(DBGrTamPro, 1);
  det->addWidget(DBGrPrePro, 1);
  det->addWidget(DBGrCorPro, 1);
  det->addWidget(Image1);
  Tela2->setFixedWidth(260);
  meio->addWidget(Tela2);

  auto* rodape = new QHBoxLayout;
  SpeedButton1 = ui::toolButton(body(), "SpeedButton1", QStringLiteral("SELECIONA"));
  rodape->addStretch();
  rodape->addWidget(SpeedButton1);
  layout->addLayout(rodape);
  resize(1100, 640);

  connect(Representada, &QPushButton::clicked, this, &TRepForDet033::RepresentadaClick);
  connect(DesfazRep, &QPushButton::clicked, this, &TRepForDet033::DesfazRepClick);
  connect(Classe, &QPushButton::clicked, this, &TRepForDet033::ClasseClick);
  connect(DesfazCla, &QPushButton::clicked, this, &TRepForDet033::DesfazClaClick);
  connect(Colecao, &QPushButton::clicked, this, &TRepForDet033::ColecaoClick);
  connect(DesfazCol, &QPushButton::clicked, this, &TRepForDet033::DesfazColClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &TRepForDet033::fecha);
  connect(Grava, &QPushButton::clicked, this, &TRepForDet033::GravaClick);
  connect(Deleta, &QPushButton::clicked, this, &TRepForDet033::DeletaClick);
  connect(PeloPreco, &QPushButton::clicked, this, &TRepForDet033::PeloPrecoClick);
  connect(Retorna, &QPushButton::clicked, this, &TRepForDet033::RetornaClick);
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet033::DBGrid1DblClick);
  // The selection model belongs to the model set on the view, so this connection has to come after
  // gradeProdutos. Moving sideways within a row keeps the product, and is left out here.
  connect(DBGridPro->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (now.row() != before.row()) linhaMudou();
          });
  // A click on the row that is already current does not fire currentChanged, so the click checks
  // the product itself. It also makes the next search order the list again.
  connect(DBGridPro, &QAbstractItemView::clicked, this, [this] {
    linhaMudou();
    JaFezSql = 0;
  });
  // PeloInicial at 9 keeps the window open on a double click, on Enter, and on the grid's Esc when
  // Ret is 1.
  connect(DBGridPro, &QAbstractItemView::doubleClicked, this, [this] {
    if (PeloInicial != 9) fecha();
  });
  connect(DBGridPro->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet033::tituloClicado);
  // The flag is up while the code itself changes CamPes; without it the change would come back to
  // Edit1 and start edit1Mudou again.
  connect(CamPes, &QLineEdit::textChanged, this, [this] {
    if (!m_mudandoEdit1) Edit1->setText(CamPes->text());
  });
  connect(Edit1, &QLineEdit::textChanged, this, &TRepForDet033::edit1Mudou);
  setFocusInAction(PerMul, [this] {
    abreDescontos();
  });

  finishCreation();
  // the panel's buttons and grids go back to the percentage or close the panel
  setEscTarget(Grava, PerMul);
  setEscTarget(PeloPreco, PerMul);
}

TRepForDet033::~TRepForDet033() = default;

// ------------------------------------------------------------ the list

const Produto* TRepForDet033::produtoAtual() const {
  // The pointer leads into the catalogue's own rows, so it must not be kept across a call that
  // reads the list again.
  const int r = linhaAtual();
  return r >= 0 ? &m_cat.at(r) : nullptr;
}

// The row is checked against the size as well, because between filtering and the model's reset the
// view can still hold a row beyond the end of the shorter list.
int TRepForDet033::linhaAtual() const {
  const QModelIndex i = DBGridPro->currentIndex();
  return i.isValid() && i.row() < m_cat.size() ? i.row() : -1;
}

QVariantMap TRepForDet033::Escolha() const {
  // Once closed, the answer is the copy taken at that moment, whatever the grid holds afterwards.
  // While open it follows the cursor, and an empty map means that no product is selected.
  if (m_fechado) return m_escolha;
  const Produto* p = produtoAtual();
  return p ? p->registro() : QVariantMap();
}

void TRepForDet033::garanteTabela(bool reler) {
  // Rows read for a manufacturer, or for every one, are used again while they cover FilRep. Class
  // and collection are left out of the scope read below, so changing them needs no database
  // access.
  if (!reler && m_cat.cobre(FilRep)) return;
  const Catalogo::Ordem ordem = m_cat.ordem();
  try {
    // the products of the manufacturer in force, or every product
    m_cat.carrega(data::DMTab().trans(), {FilRep, 0, QString()});
  } catch (const db::Error&) {
    return;  // the list stays as it was
  }
  // Reading leaves the rows in key order, so the order in force before is put back.
  m_cat.ordena(ordem);
}

void TRepForDet033::mostraLista() {
  // The catalogue is narrowed first and the model reset straight after, since the view must drop
  // its old indexes before the cursor is placed. The cursor returns to the first row because old
  // row numbers mean nothing in the new list.
  m_cat.filtra(filtros(), m_pesquisa);
  m_modelo->recarregou();
  irParaLinha(0);
}

void TRepForDet033::irParaLinha(int row) {
  // With an empty list there is no index to set, but the details of the previous product still
  // have to be cleared, which linhaMudou does.
  if (m_cat.size() == 0) {
    linhaMudou();
    return;
  }
  // A row beyond the list lands on the last one: 25 in a list of 10 becomes 9, and a negative row
  // becomes 0.
  row = std::clamp(row, 0, m_cat.size() - 1);
  // The column is kept while the view has a current cell; after a model reset there is none, and
  // the cursor starts at column 0.
  const int col = DBGridPro->currentIndex().isValid() ? DBGridPro->currentIndex().column() : 0;
  DBGridPro->setCurrentIndex(m_modelo->index(row, col));
  DBGridPro->scrollTo(DBGridPro->currentIndex());
  // Setting the index may already have called linhaMudou through the signal. The second call costs
  // no reading, because the key then equals m_mostrado, and it covers the case where the row
  // number stayed the same but the product changed.
  linhaMudou();
}

void TRepForDet033::linhaMudou() {
  // m_mostrado is empty before the first display and after an empty list, and then the details are
  // always refreshed. Otherwise comparing keys avoids reading them again for the same product.
  if (!m_mostrado || registry::productlookup::chaveDe(produtoAtual()) != m_mostrado) MostraDetalhesProduto();
}

// The order matters here: filters first, then the opener's product search or the plain list, then
// the title and search type, and the cursor last, because each mostraLista sends it back to row 0.
void TRepForDet033::FormActivate() {
  JaFez = 1;
  FilRep = 0;
  FilCla = 0;
  FilCol.clear();
  JaFezSql = 0;
  if (FilRepTra != 0) {
    FilRep = FilRepTra;
    AplicaFiltroRepresentada();
  }
  if (FilClaTra != 0) {
    // the code stands in for a class that cannot be read
    QString descricao = QString::number(FilClaTra);
    try {
      descricao = data::consulta::descricaoClasse(data::DMTab().trans(), FilClaTra).value_or(descricao);
    } catch (const db::Error&) {
    }
    AplicaFiltroClasse(FilClaTra, descricao);
  }
  if (!FilColTra.isEmpty()) {
    FilCol = FilColTra;
    AplicaFiltroColecao();
  }
  // Applying the filters above has set this to 1; back at 0, the product search below orders the
  // list by factory code.
  JaFezSql = 0;
  if (!FilProTra.isEmpty()) {
    PesquisaProduto(QStringLiteral("COD_DA_FABRICA"), FilProTra);
  } else {
    // An already loaded list is used again if it covers the filter; one not yet loaded is read in
    // any case.
    garanteTabela(!m_cat.carregado());
    m_cat.ordena(Catalogo::Ordem::Chave);
    m_pesquisa.reset();
    mostraLista();
  }
  // the description is the search column
  m_modelo->setTitulo(2, QStringLiteral("DESCRICAO"), QColor(Qt::red), QColor());
  Tipo = 2;
  CampoT = QStringLiteral("DESCRICAO");
  // NumLer is a row position and is tried first. A key in CodLinhaS, CodClasseS and SeqUsuarioS
  // then takes precedence if that product is in the list shown; if not, the NumLer row stays.
  irParaLinha(NumLer);
  if (CodLinhaS != 0) {
    const int r = m_cat.localiza(CodLinhaS, CodClasseS, SeqUsuarioS);
    if (r >= 0) irParaLinha(r);
  }
  // opened where one Esc closes it: the list for a choice, the search for a look
  if (Ret == 1) DBGridPro->setFocus();
  else CamPes->setFocus();
  ui::ArredondaComponente(body());
}

// ------------------------------------------------------------ filters

void TRepForDet033::listaComFiltros() {
  // Only the first filter after JaFezSql was set to 0 returns the list to key order; later ones
  // keep the order in force. A search still in force is dropped, so the result depends on the
  // filters alone.
  if (JaFezSql == 0) {
    m_cat.ordena(Catalogo::Ordem::Chave);
    JaFezSql = 1;
  }
  garanteTabela(false);
  m_pesquisa.reset();
  mostraLista();
}

void TRepForDet033::AplicaFiltroRepresentada() {
  if (FilRep != 0) {
    // The number stands in for the name when the manufacturer is not found or cannot be read, so
    // the label still shows which filter is set.
    QString nome = QString::number(FilRep);
    try {
      nome = data::consulta::nomeRepresentada(data::DMTab().trans(), FilRep).value_or(nome);
    } catch (const db::Error&) {
    }
    FRep->setText(nome);
    // The opener's field is kept in step with the choice, since PesquisaPorTipo takes the
    // manufacturer from it when the search text is empty.
    FilRepTra = FilRep;
  }
  listaComFiltros();
}

void TRepForDet033::AplicaFiltroClasse(int codigo, const QString& descricao) {
  FCla->setText(descricao);
  FilCla = codigo;
  FilClaTra = codigo;
  listaComFiltros();
}

void TRepForDet033::AplicaFiltroColecao() {
  FCol->setText(FilCol);
  // As with the manufacturer, the copy lets an empty search text bring this collection back.
  FilColTra = FilCol;
  listaComFiltros();
}

void TRepForDet033::RepresentadaClick() {
  const auto row = app::abreConsulta(23);
  FCla->setText(kSemCla);
  FCol->setText(kSemCol);
  FilCla = 0;
  FilCol.clear();
  // A code of 0 stands for nothing chosen.
  const int codigo = app::codigoEscolhido(row, 0);
  if (codigo == 0) {
    Mensagem(QStringLiteral("REPRESENTADA NÃO SELECIONADA"));
    return;
  }
  FilRep = codigo;
  AplicaFiltroRepresentada();
  MostraDetalhesProduto();
}

void TRepForDet033::DesfazRepClick() {
  FRep->setText(kSemRepDesfeito);
  FCla->setText(kSemCla);
  FCol->setText(kSemCol);
  // With FilRep at 0 the list must hold every manufacturer, so garanteTabela reads again if only
  // one manufacturer's products are loaded. The order in force is kept.
  FilRep = 0;
  FilCla = 0;
  FilCol.clear();
  garanteTabela(false);
  m_pesquisa.reset();
  mostraLista();
}

void TRepForDet033::ClasseClick() {
  if (FilRep == 0) {
    Mensagem(kEscolhaRep);
    return;
  }
  const auto row = app::abreConsulta(25);
  bool ok = false;
  // ok stays false without a row and for a code that is empty or not a number, so these cases
  // share the branch that removes the class filter.
  const int codigo = row ? row->value(QStringLiteral("CODIGO")).toString().trimmed().toInt(&ok) : 0;
  if (ok) {
    const QString descricao = row->value(QStringLiteral("DESCRICAO")).toString();
    AplicaFiltroClasse(codigo, descricao);
    MostraDetalhesProduto();
    FCla->setText(descricao);
  } else {
    FilCla = 0;
    FCla->setText(kSemCla);
    // the list follows the label: no class filter
    AplicaFiltroRepresentada();
  }
}

void TRepForDet033::DesfazClaClick() {
  FCla->setText(kSemCla);
  FilCla = 0;
  if (FilRep != 0) AplicaFiltroRepresentada();
  if (!FilCol.isEmpty()) AplicaFiltroColecao();
}

void TRepForDet033::ColecaoClick() {
  if (FilRep == 0) {
    Mensagem(kEscolhaRep);
    return;
  }
  // The manufacturer in force is passed on to the collection lookup, which is why one must be
  // chosen first.
  const auto row = app::abreConsulta(29, {{QStringLiteral("CodRep"), FilRep}});
  FilCol = row ? row->value(QStringLiteral("DESCRICAO")).toString() : QString();
  if (FilCol.isEmpty()) FCol->setText(kSemCol);
  AplicaFiltroRepresentada();
  if (FilCla != 0) AplicaFiltroClasse(FilCla, FCla->text());
  if (!FilCol.isEmpty()) AplicaFiltroColecao();
  MostraDetalhesProduto();
}

void TRepForDet033::DesfazColClick() {
  FCol->setText(kSemCol);
  // The filter is emptied before the remaining ones are applied again, because each of those calls
  // rebuilds the list from the fields as they stand.
  FilCol.clear();
  if (FilRep != 0) AplicaFiltroRepresentada();
  if (FilCla != 0) AplicaFiltroClasse(FilCla, FCla->text());
}

// ------------------------------------------------------------ search

void TRepForDet033::PesquisaProduto(const QString& coluna, const QString& texto) {
  // The first search after JaFezSql was set to 0 also makes sure the rows are loaded and orders
  // them by the searched column: description, factory code, or key order for the others. Later
  // keystrokes skip this and only narrow the list. In that first pass an empty text shows the
  // filtered list without a search, which reinicia relies on when FilProTra is empty.
  if (JaFezSql == 0) {
    JaFezSql = 1;
    garanteTabela(false);
    m_cat.ordena(coluna == QLatin1String("DESCRICAO")        ? Catalogo::Ordem::Descricao
                 : coluna == QLatin1String("COD_DA_FABRICA") ? Catalogo::Ordem::CodDaFabrica
                                                             : Catalogo::Ordem::Chave);
    if (texto.isEmpty()) {
      m_pesquisa.reset();
      mostraLista();
      return;
    }
  }
  // Text "12" in COD_DA_FABRICA finds "A123", while in COD_LINHA it finds 12 but not 120. A column
  // name outside these five returns before m_pesquisa is replaced.
  Pesquisa p;
  p.texto = texto;
  if (coluna == QLatin1String("COD_LINHA")) p.campo = Campo::CodLinha;
  else if (coluna == QLatin1String("COD_DA_FABRICA")) p.campo = Campo::CodDaFabrica;
  else if (coluna == QLatin1String("DESCRICAO")) p.campo = Campo::Descricao;
  else if (coluna == QLatin1String("LINHA")) p.campo = Campo::Linha;
  else if (coluna == QLatin1String("COD_BARRA")) p.campo = Campo::CodBarra;
  else return;
  // a part of a description or code; the other columns match whole
  p.comparacao = p.campo == Campo::Descricao || p.campo == Campo::CodDaFabrica ? Comparacao::Contem
                                                                                : Comparacao::Igual;
  m_pesquisa = p;
  mostraLista();
}

void TRepForDet033::PesquisaPorTipo(const QString& texto) {
  // An empty text does not search: it applies again the manufacturer and the collection last kept
  // in the opener fields, and either call drops the search in force.
  if (texto.isEmpty()) {
    if (FilRepTra != 0) {
      FilRep = FilRepTra;
      AplicaFiltroRepresentada();
    }
    if (!FilColTra.isEmpty()) {
      FilCol = FilColTra;
      AplicaFiltroColecao();
    }
    return;
  }
  // The catalogue compares case-sensitively, so descriptions, collections and barcodes are
  // searched in capitals; the factory code goes as it was typed.
  switch (Tipo) {
    case 0: PesquisaProduto(QStringLiteral("COD_LINHA"), texto); break;
    case 1: PesquisaProduto(QStringLiteral("COD_DA_FABRICA"), texto); break;
    case 2: PesquisaProduto(QStringLiteral("DESCRICAO"), ui::asciiUpper(texto)); break;
    case 6: PesquisaProduto(QStringLiteral("LINHA"), ui::asciiUpper(texto)); break;
    case 7: PesquisaProduto(QStringLiteral("COD_BARRA"), ui::asciiUpper(texto)); break;
    default: break;
  }
}

bool TRepForDet033::TrataTeclaPesquisa(int key, const QString& text) {
  // Backspace shortens the search text by one character; on an empty text chop changes nothing.
  if (key == Qt::Key_Backspace) {
    QString t = Edit1->text();
    t.chop(1);
    Edit1->setText(t);
    Edit1->end(false);
    PesquisaPorTipo(Edit1->text());
    return true;
  }
  const auto c = ui::searchChar(text, ui::SearchKeys::Padrao);
  // False tells the caller that the key is no search character and may be handled elsewhere.
  if (!c) return false;
  Edit1->setText(Edit1->text() + *c);
  Edit1->end(false);
  PesquisaPorTipo(Edit1->text());
  return true;
}

void TRepForDet033::edit1Mudou() {
  const QString t = Edit1->text();
  // Text typed in a grid is shown in CamPes too. The flag keeps that copy from coming back into
  // Edit1.
  if (PorDBG == 1 && CamPes->text() != t) {
    m_mudandoEdit1 = true;
    CamPes->setText(t);
    m_mudandoEdit1 = false;
  }
  // Emptying the text, by Backspace or by a click on a title, starts the search over.
  if (ui::isEmptySearch(t)) reinicia();
}

void TRepForDet033::reinicia() {
  // At 0, the search at the end orders by factory code again, and it shows the whole filtered list
  // when the opener gave no product.
  JaFezSql = 0;
  m_mudandoEdit1 = true;
  // CamPes is cleared under the flag, so its textChanged does not write to Edit1 while edit1Mudou
  // is still running.
  CamPes->clear();
  m_mudandoEdit1 = false;
  RestauraTitulosPesquisa();
  // the list is read again, with the filters in force
  garanteTabela(true);
  PesquisaProduto(QStringLiteral("COD_DA_FABRICA"), FilProTra);
}

void TRepForDet033::RestauraTitulosPesquisa() { registry::productlookup::restauraTitulosPesquisa(*m_modelo, Tipo); }

void TRepForDet033::MarcaColunaPesquisa(const QString& campo) {
  Tipo = registry::productlookup::marcaColunaPesquisa(*m_modelo, campo, Tipo);
}

void TRepForDet033::tituloClicado(int column) {
  if (column < 0 || column >= m_modelo->colunas().size()) return;
  // Clearing the text runs reinicia through edit1Mudou. This has to happen before the lines below,
  // because reinicia paints the titles for the old Tipo and leaves JaFezSql at 1.
  if (!Edit1->text().isEmpty()) Edit1->clear();
  CampoT = m_modelo->colunas()[column].campo;
  // The next search then orders the list by the column just chosen.
  JaFezSql = 0;
  MarcaColunaPesquisa(CampoT);
}

// ------------------------------------------------------------ details

void TRepForDet033::limpaDetalhes() {
  DBGrTamPro->clearRows();
  DBGrCorPro->clearRows();
  DBGrPrePro->clearRows();
  DBGrid1->clearRows();
}

void TRepForDet033::MostraDetalhesProduto() {
  MostraFiguraProduto();
  const Produto* p = produtoAtual();
  // The key is noted before the lists are read, so later linhaMudou calls for this product do not
  // start the same reading again.
  m_mostrado = registry::productlookup::chaveDe(p);
  if (!p) {
    limpaDetalhes();
    return;
  }
  using registry::productlookup::Detalhe;
  QVector<std::pair<Detalhe, ui::DataGrid*>> listas{
      {Detalhe::Tamanhos, DBGrTamPro}, {Detalhe::Cores, DBGrCorPro}, {Detalhe::Precos, DBGrPrePro}};
  // the simulation's copy of the prices, while it is open
  if (!TelaPerMul->isHidden()) listas.push_back({Detalhe::Precos, DBGrid1});
  else DBGrid1->clearRows();
  // quais and listas run in parallel: the index handed to the callback picks the grid that belongs
  // to the list.
  QVector<Detalhe> quais;
  for (const auto& l : listas) quais << l.first;
  registry::productlookup::abreDetalhes(data::DMTab().trans(), p->chave(), quais,
                                        [&listas](int i, db::Rows rows) {
                                          // The rows must be fetched whole inside the callback,
                                          // because the transaction they are read in ends once
                                          // abreDetalhes returns. A list that came as null, or
                                          // that the grid cannot open, leaves its grid empty.
                                          ui::DataGrid* g = listas[i].second;
                                          if (rows && g->open(std::move(rows))) g->rows()->fetchAll();
                                          else g->clearRows();
                                        });
}

void TRepForDet033::MostraFiguraProduto() {
  const Produto* p = produtoAtual();
  QString arquivo;
  if (p) {
    // The picture folder is read once per manufacturer and kept while the window lives. A
    // manufacturer that is missing or cannot be read is kept with an empty folder, for which no
    // picture is found.
    auto pasta = m_dirFig.constFind(p->codLinha);
    if (pasta == m_dirFig.constEnd()) {
      QString dirFig;
      try {
        if (const auto rep = data::consulta::representada(data::DMTab().trans(), p->codLinha))
          dirFig = rep->toText("DIRFIG");
      } catch (const db::Error&) {
      }
      pasta = m_dirFig.insert(p->codLinha, dirFig);
    }
    arquivo = m_figuras.arquivo(*pasta, p->codDaFabrica);
  }
  QImage imagem;
  if (!arquivo.isEmpty()) {
    QImageReader leitor(arquivo);
    // The orientation stored in the file is applied, so photos taken sideways are shown upright.
    leitor.setAutoTransform(true);
    imagem = leitor.read();
  }
  // A file that cannot be decoded ends here just like a missing one, and the label is hidden
  // instead of keeping the previous product's picture.
  if (imagem.isNull()) {
    Image1->clear();
    Image1->hide();
    return;
  }
  // The picture is fitted into the 240 by 240 label with its proportions kept: 480 by 320 becomes
  // 240 by 160.
  Image1->setPixmap(QPixmap::fromImage(
      imagem.scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
  Image1->show();
}

// ------------------------------------------------------------ simulation

core::Money TRepForDet033::precoVenda() const {
  const Produto* p = produtoAtual();
  return p ? money(p->precoVenda) : core::Money();
}

void TRepForDet033::AbreSimulacaoDesconto() {
  const Produto* p = produtoAtual();
  // Without a product under the cursor the panel stays as it is.
  if (!p) return;
  Label7->setText(p->codDaFabrica);
  Label2->setText(p->descricao);
  PercIpiSim->setText(core::formatFloat(QStringLiteral("##0.00"), money(p->percIpi)));
  PercStSim->setText(core::formatFloat(QStringLiteral("##0.00"), money(p->subTri)));
  // The panel must be shown before the details are loaded, because MostraDetalhesProduto fills the
  // panel's price list only while it is not hidden.
  TelaPerMul->show();
  MostraDetalhesProduto();
  CalculaSimulacaoDesconto(precoVenda());
  PerMul->setFocus(Qt::OtherFocusReason);
  abreDescontos();
}

void TRepForDet033::abreDescontos() {
  try {
    GridPerMul->open(registry::productlookup::abreDescontosTemporarios(data::DMTab().local()));
  } catch (const db::Error&) {
    // the list stays as it was
  }
}

void TRepForDet033::CalculaSimulacaoDesconto(core::Money preco) {
  PrecoBase->setText(core::formatFloat(QStringLiteral("###,###,##0.00"), preco));
  // The percentages are read from the local table and not from the grid, so the result does not
  // depend on what GridPerMul shows. If they cannot be read the list stays empty and the price is
  // simulated without discounts.
  std::vector<core::Money> percentuais;
  try {
    for (const auto& d : registry::productlookup::leDescontosTemporarios(data::DMTab().local()))
      percentuais.push_back(d.percentual);
  } catch (const db::Error&) {
  }
  // IPI and ST come from the product under the cursor even when the price is one of its reference
  // prices; without a product both are zero.
  const Produto* p = produtoAtual();
  const auto s = registry::productlookup::simulaDesconto(preco, percentuais, p ? money(p->percIpi) : core::Money(),
                                                         p ? money(p->subTri) : core::Money());
  ComDesconto->setText(core::formatFloat(QStringLiteral("##,###,##0.00"), s.comDesconto));
  ComImpostos->setText(core::formatFloat(QStringLiteral("##,###,##0.00"), s.comImpostos));
}

void TRepForDet033::GravaClick() {
  const auto valor = core::parseBrMoney(PerMul->text(), false);
  // A text that is not a number saves nothing and returns the focus to the field for correction.
  if (!valor) {
    PerMul->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    registry::productlookup::gravaDescontoTemporario(data::DMTab().local(), *valor);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    PerMul->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The list is read again before the cursor goes to its last row and the totals are recalculated,
  // so both take in the percentage just saved.
  abreDescontos();
  GridPerMul->last();
  CalculaSimulacaoDesconto(precoVenda());
  PerMul->setFocus(Qt::OtherFocusReason);
}

void TRepForDet033::DeletaClick() {
  if (GridPerMul->hasCurrent()) {
    try {
      registry::productlookup::eliminaDescontoTemporario(data::DMTab().local(),
                                                         GridPerMul->currentValue(QStringLiteral("SEQ")).toInt());
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    }
  }
  // The list and the totals are refreshed even when nothing was deleted, so they show what the
  // table holds after an error too.
  abreDescontos();
  CalculaSimulacaoDesconto(precoVenda());
}

// Goes back to the product's own price after a double click has simulated a reference price.
void TRepForDet033::PeloPrecoClick() { CalculaSimulacaoDesconto(precoVenda()); }

void TRepForDet033::RetornaClick() {
  TelaPerMul->hide();
  DBGridPro->setFocus(Qt::OtherFocusReason);
}

void TRepForDet033::DBGrid1DblClick() {
  if (!DBGrid1->hasCurrent()) return;
  // Uses the reference row's price in place of the product's until the next calculation.
  CalculaSimulacaoDesconto(money(DBGrid1->currentValue(QStringLiteral("PRECO"))));
}

// ------------------------------------------------------------ keys and closing

void TRepForDet033::fecha() { close(); }

void TRepForDet033::fechaSeSai() {
  // Either field at 9 keeps the window open.
  if (NaoSai != 9 && PeloInicial != 9) fecha();
}

bool TRepForDet033::teclaDaGrade(QObject* o, int key, const QString& text) {
  // Tells edit1Mudou that the text comes from a grid, so that it is copied to CamPes.
  PorDBG = 1;
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      fechaSeSai();
      return true;
    case Qt::Key_Escape:
      // Opened for a choice, Esc closes at once; otherwise the first Esc goes to the search field
      // and a second one there closes.
      if (Ret == 1) {
        if (PeloInicial != 9) fecha();
      } else {
        CamPes->setFocus(Qt::OtherFocusReason);
        CamPes->end(false);
      }
      return true;
    case Qt::Key_F3:
      // The detail grids share this handler, but F3 opens the simulation only from the product
      // grid; elsewhere false lets the form have the key.
      if (o == DBGridPro) {
        AbreSimulacaoDesconto();
        return true;
      }
      return false;
    default:
      return TrataTeclaPesquisa(key, text);
  }
}

bool TRepForDet033::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (o == CamPes) {
      Key2 = key;
      // At 0, edit1Mudou does not write to CamPes, because the field still receives the key
      // itself. With "AB" in it and C typed, Edit1 becomes "ABC" and then the field does too; a
      // copy in between would give "ABCC".
      PorDBG = 0;
      switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
          // With Ret at 1 only PeloInicial can hold the window open on Enter; otherwise NaoSai
          // counts as well.
          if (Ret == 1) {
            if (PeloInicial != 9) fecha();
          } else {
            fechaSeSai();
          }
          return true;
        case Qt::Key_Escape:
          fecha();
          return true;
        case Qt::Key_F3:
          AbreSimulacaoDesconto();
          return true;
        case Qt::Key_Down:
          DBGridPro->setFocus(Qt::OtherFocusReason);
          return true;
        default:
          // the field shows what is typed; the search text takes the search keys
          TrataTeclaPesquisa(key, k->text());
          return Form::eventFilter(o, e);
      }
    }
    if (o == DBGridPro || o == DBGrTamPro || o == DBGrPrePro || o == DBGrCorPro || o == DBGrid1) {
      Key2 = key;
      if (teclaDaGrade(o, key, k->text())) return true;
      return Form::eventFilter(o, e);
    }
    if (o == PerMul) {
      Key2 = key;
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Grava->setFocus(Qt::OtherFocusReason);
        return true;
      }
      if (key == Qt::Key_Escape) {
        RetornaClick();
        return true;
      }
    }
    // Grava and PeloPreco are not listed because their Esc target, set in the constructor, is
    // PerMul; from the controls here Esc closes the panel.
    if ((o == Deleta || o == Retorna || o == GridPerMul) && key == Qt::Key_Escape) {
      Key2 = key;
      RetornaClick();
      return true;
    }
  }
  return Form::eventFilter(o, e);
}

void TRepForDet033::done(int r) {
  if (!m_fechado) {
    // The choice is taken before the form closes and only once: done and hideEvent can both run
    // for one closing, and the first to come fixes the answer.
    m_escolha = Escolha();
    m_fechado = true;
  }
  Form::done(r);
}

void TRepForDet033::hideEvent(QHideEvent* e) {
  if (!m_fechado) {
    m_escolha = Escolha();
    m_fechado = true;
  }
  Form::hideEvent(e);
}

// Registers the window under number 33, the one consultaProduto asks for.
REPPELM_REGISTER_WINDOW(33, TRepForDet033)

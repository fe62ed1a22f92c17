/*
 * Runs a window that lists the products of a manufacturer, collection and class, and corrects or
 * deletes them and their size, price and colour rows. Leaving the class field loads m_cat; moving
 * the cursor in DBGridPro then calls MostraDetalhesManutencao, which fills the detail grids. Edits
 * wait in each GradeEditavel until gravaPendente sends them to gravaDetalhe, so they must be
 * written before a grid is read again or emptied. m_mostrado holds the key of the product whose
 * details are on screen. eventFilter turns keys into lookups, searches, reloads and deletions.
 */
#include "registry/maintenance/RepIteDet118.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/ui/Flow.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "registry/maintenance/GradeEditavel.h"
#include "registry/productlookup/JanelaProdutos.h"
#include "registry/productlookup/ModeloProdutos.h"

using registry::maintenance::ChaveProduto;
using registry::maintenance::Detalhe;
using registry::maintenance::GradeEditavel;
using registry::productlookup::Catalogo;
using registry::productlookup::ModeloProdutos;
using registry::productlookup::Produto;

namespace {

const QString kInexiste = QStringLiteral("Registro Inexiste!");
const QString kSemEmpresa = QStringLiteral("DEVE SER SELECIONADA A EMPRESA!!!");

// Describes an editable column for the detail grids. A tamanho of 0 leaves texts uncut, and
// without a mascara a number is displayed as its plain value. quantidade keeps its default, so a
// number gets the money limit unless the caller sets it afterwards.
GradeEditavel::Coluna coluna(const char* campo, const char* titulo, int largura, bool numero = false,
                             int tamanho = 0, const char* mascara = nullptr) {
  GradeEditavel::Coluna c;
  c.campo = QString::fromUtf8(campo);
  c.titulo = QString::fromUtf8(titulo);
  c.largura = largura;
  c.editavel = true;
  c.numero = numero;
  c.tamanho = tamanho;
  if (mascara) c.mascara = QString::fromUtf8(mascara);
  return c;
}

}  // namespace

TRepForDet118::TRepForDet118(QWidget* parent)
    : Form(118, QStringLiteral("Manutenção / exclusão de produtos - 118"), parent) {
  auto* layout = new QVBoxLayout(body());

  // header
  auto* cab = new QGridLayout;
  CodigoRep = ui::digitsEdit(nullptr, "CodigoRep", 6);
  LR = ui::label(nullptr, "LR", QString());
  SpeedButtonRep = ui::toolButton(nullptr, "SpeedButtonRep", QStringLiteral("F2"));
  Colecao = ui::lineEdit(nullptr, "Colecao", 60);
  SpeedButtonCol = ui::toolButton(nullptr, "SpeedButtonCol", QStringLiteral("F2"));
  CodCla = ui::digitsEdit(nullptr, "CodCla", 9);
  LC = ui::label(nullptr, "LC", QString());
  SpeedButtonCla = ui::toolButton(nullptr, "SpeedButtonCla", QStringLiteral("F2"));
  Todos = ui::checkBox(nullptr, "Todos", QStringLiteral("Selecioanr todos (ativados e desativados)"));
  cab->addWidget(ui::label(nullptr, nullptr, QStringLiteral("Codigo representada")), 0, 0);
  cab->addWidget(CodigoRep, 0, 1);
  cab->addWidget(SpeedButtonRep, 0, 2);
  cab->addWidget(LR, 0, 3);
  cab->addWidget(ui::label(nullptr, nullptr, QStringLiteral("Selecione a Coleção (sem coleção = todoas)")), 1, 0);
  cab->addWidget(Colecao, 1, 1);
  cab->addWidget(SpeedButtonCol, 1, 2);
  cab->addWidget(ui::label(nullptr, nullptr, QStringLiteral("Código classe (0 = todas as classes)")), 2, 0);
  cab->addWidget(CodCla, 2, 1);
  cab->addWidget(SpeedButtonCla, 2, 2);
  cab->addWidget(LC, 2, 3);
  cab->addWidget(Todos, 3, 1, 1, 3);
  cab->setColumnStretch(3, 1);
  layout->addLayout(cab);

  auto* meio = new QHBoxLayout;
  layout->addLayout(meio, 1);

  // products
  auto* lista = new QVBoxLayout;
  CamPes = ui::lineEdit(nullptr, "CamPes", 0, ui::TextCase::Upper);
  // Never shown: it holds the text the search runs on, apart from CamPes, so that a key can be
  // searched before the visible field has taken it.
  Edit1 = ui::lineEdit(body(), "Edit1");
  Edit1->hide();
  lista->addWidget(CamPes);
  using ColunaP = ModeloProdutos::Coluna;
  // The model gets m_cat once, here; whenever m_cat is loaded, filtered or replaced later,
  // recarregou must follow so that the grid shows the new rows. The column order matters too:
  // FormActivate marks DESCRICAO by its position, 2.
  m_modelo = new ModeloProdutos(
      m_cat,
      {
          ColunaP{QStringLiteral("COD_LINHA"), QStringLiteral("Cod_Repres."), 70, {}},
          ColunaP{QStringLiteral("COD_DA_FABRICA"), QStringLiteral("COD_DA_FABRICA"), 110, {}},
          ColunaP{QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO"), 280, {}},
          ColunaP{QStringLiteral("PRECO_VENDA"), QStringLiteral("PRECO_VENDA"), 85, QStringLiteral("##,##0.00")},
          ColunaP{QStringLiteral("PERCIPI"), QStringLiteral("PERCIPI"), 55, QStringLiteral("##0.00")},
          ColunaP{QStringLiteral("SUBTRI"), QStringLiteral("SUBTRI"), 55, QStringLiteral("##0.00")},
          ColunaP{QStringLiteral("LINHA"), QStringLiteral("COLEÇÃO"), 120, {}},
          ColunaP{QStringLiteral("COD_BARRA"), QStringLiteral("COD_BARRA"), 110, {}},
          ColunaP{QStringLiteral("SEQ_USUARIO"), QStringLiteral("SEQ_USUARIO"), 70, {}},
          ColunaP{QStringLiteral("COD_CLASSE"), QStringLiteral("COD_CLASSE"), 70, {}},
      },
      this);
  DBGridPro = registry::productlookup::gradeProdutos(nullptr, "DBGridPro", m_modelo);
  lista->addWidget(DBGridPro, 1);
  // behind the list while a mass deletion runs
  Aguarde = ui::label(nullptr, "Aguarde", QStringLiteral("AGUARDE... ELIMINANDO OS REGISTROS"));
  Aguarde->setAlignment(Qt::AlignCenter);
  MosPro = ui::label(nullptr, "MosPro", QString());
  MosPro->setAlignment(Qt::AlignCenter);
  ActivityIndicator1 = new ui::BusyBar;
  ActivityIndicator1->setObjectName(QStringLiteral("ActivityIndicator1"));
  ActivityIndicator1->setFixedHeight(16);
  lista->addWidget(Aguarde);
  lista->addWidget(MosPro);
  lista->addWidget(ActivityIndicator1);
  Aguarde->hide();
  MosPro->hide();
  ActivityIndicator1->hide();
  meio->addLayout(lista, 1);

  // details, edited in place: a row is written to the row it was read from
  auto grava = [](Detalhe d) {
    // The kind is captured by value because the writer outlives the call that makes it. The
    // connection is asked for at each write instead of being kept from the time the window was
    // built.
    return [d](const QVariantMap& antes, const QVariantMap& depois) {
      registry::maintenance::gravaDetalhe(data::DMTab().trans(), d, antes, depois);
    };
  };
  GradeEditavel::Coluna fechada = coluna("QTDVEN", "Grd.Fech.", 70, true);
  // A closed grid is a quantity, so its values are held to the quantity limit instead of the money
  // one.
  fechada.quantidade = true;
  m_tam = new GradeEditavel({coluna("TAMANHO", "TAMANHO(S)", 80, false, 4), fechada}, grava(Detalhe::Tamanhos), this);
  m_pre = new GradeEditavel(
      {coluna("REFERENCIA", "REFERENCIA", 100, false, 20), coluna("PRECO", "PRECO", 110, true, 0, "##,###,##0.00")},
      grava(Detalhe::Precos), this);
  m_cor = new GradeEditavel({coluna("DESCRICAO", "DESCRIÇÃO", 180, false, 60)}, grava(Detalhe::Cores), this);
  auto* detalhes = new QVBoxLayout;
  DBGrTamPro = ui::tableView(nullptr, "DBGrTamPro", m_tam);
  DBGrPrePro = ui::tableView(nullptr, "DBGrPrePro", m_pre);
  DBGrCorPro = ui::tableView(nullptr, "DBGrCorPro", m_cor);
  for (QTableView* g : {DBGrTamPro, DBGrPrePro, DBGrCorPro}) {
    // cells edited in place, the cursor a cell
    g->setSelectionBehavior(QAbstractItemView::SelectItems);
    g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    // Tab leaves the grid for the next field instead of walking through its cells.
    g->setTabKeyNavigation(false);
    const auto& colunas = static_cast<GradeEditavel*>(g->model())->colunas();
    for (int i = 0; i < colunas.size(); ++i) g->setColumnWidth(i, colunas[i].largura);
  }
  DeletaTam = ui::pushButton(nullptr, "DeletaTam", QStringLiteral("Deleta"));
  DeletaPre = ui::pushButton(nullptr, "DeletaPre", QStringLiteral("Deleta"));
  DeletaCor = ui::pushButton(nullptr, "DeletaCor", QStringLiteral("Deleta"));
  detalhes->addWidget(DBGrTamPro, 1);
  detalhes->addWidget(DeletaTam);
  detalhes->addWidget(DBGrPrePro, 1);
  detalhes->addWidget(DeletaPre);
  detalhes->addWidget(DBGrCorPro, 1);
  detalhes->addWidget(DeletaCor);
  auto* painelDetalhes = new QWidget;
  painelDetalhes->setObjectName(QStringLiteral("Tela2"));
  painelDetalhes->setLayout(detalhes);
  painelDetalhes->setFixedWidth(280);
  meio->addWidget(painelDetalhes);

  auto* rodape = new ui::WrapRow;
  EliminaPosicionado = ui::pushButton(nullptr, "EliminaPosicionado", QStringLiteral("Elimine registro posicionado"));
  EliminaTodos =
      ui::pushButton(nullptr, "EliminaTodos", QStringLiteral("Elimine todos os registros da empresa selecionada"));
  EliminaReferencias = ui::pushButton(nullptr, "EliminaReferencias",
                                      QStringLiteral("Elimine todos as referencias(preço) da empresa selecionada"));
  rodape->addWidget(EliminaPosicionado);
  rodape->addWidget(EliminaTodos);
  rodape->addWidget(EliminaReferencias);
  rodape->addStretch();
  layout->addLayout(rodape);
  resize(1100, 680);

  setTabOrder(CodigoRep, Colecao);
  setTabOrder(Colecao, CodCla);
  setTabOrder(CodCla, Todos);
  setTabOrder(Todos, CamPes);
  setTabOrder(CamPes, DBGridPro);

  connect(SpeedButtonRep, &QToolButton::clicked, this, &TRepForDet118::ConsultaRepresentada);
  connect(SpeedButtonCol, &QToolButton::clicked, this, &TRepForDet118::ConsultaColecao);
  connect(SpeedButtonCla, &QToolButton::clicked, this, &TRepForDet118::ConsultaClasse);
  connect(EliminaPosicionado, &QPushButton::clicked, this, &TRepForDet118::EliminaPosicionadoClick);
  connect(EliminaTodos, &QPushButton::clicked, this, &TRepForDet118::EliminaTodosClick);
  connect(EliminaReferencias, &QPushButton::clicked, this, &TRepForDet118::EliminaReferenciasClick);
  connect(DeletaTam, &QPushButton::clicked, this, &TRepForDet118::DeletaTamClick);
  connect(DeletaPre, &QPushButton::clicked, this, &TRepForDet118::DeletaPreClick);
  connect(DeletaCor, &QPushButton::clicked, this, &TRepForDet118::DeletaCorClick);
  // Connected after the grid has its model, since setting a model on a view gives it a new
  // selection model. Moving along the columns of one row keeps the same product, so only a change
  // of row shows other details.
  connect(DBGridPro->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            if (now.row() != before.row()) MostraDetalhesManutencao();
          });
  connect(DBGridPro->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet118::tituloClicado);
  for (auto [g, m] : {std::pair{DBGrTamPro, m_tam}, std::pair{DBGrPrePro, m_pre}, std::pair{DBGrCorPro, m_cor}}) {
    // A plain copy of the pointer, because a structured binding cannot be captured by a lambda
    // before C++20.
    GradeEditavel* modelo = m;
    // leaving an edited row writes it
    connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this, modelo](const QModelIndex& now, const QModelIndex& before) {
              // Going from row 2, column 0 to row 2, column 1 keeps the edit pending, so both
              // cells go in one write; going to row 3 writes it.
              if (now.row() != before.row()) gravaPendente(modelo);
            });
  }
  // Typed text has already reached Edit1 through trataTeclaPesquisa; this brings it into line with
  // what the field really holds, for instance after its change to capitals. It only copies the
  // text and starts no search.
  connect(CamPes, &QLineEdit::textChanged, this, [this] { Edit1->setText(CamPes->text()); });

  // Coming back to the manufacturer drops the list and both descriptions, so no products of the
  // former code stay on screen while another is typed.
  setFocusInAction(CodigoRep, [this] {
    fechaLista();
    LR->clear();
    LC->clear();
  });
  // The exit is refused for a blank or unknown code, which keeps the later fields working with a
  // manufacturer that was found.
  setExitCheck(CodigoRep, [this] {
    if (CodigoRep->text().trimmed().isEmpty()) return false;
    return ValidaRepresentadaManutencao();
  });
  setFocusInAction(Colecao, [this] { fechaLista(); });
  setEscTarget(Colecao, CodigoRep);
  setFocusInAction(CodCla, [this] {
    fechaLista();
    LC->clear();
  });
  setEscTarget(CodCla, Colecao);
  // This exit is what loads the list. A blank class becomes 0, which stands for all classes and is
  // not looked up; any other text is, but a class that is not found only brings a message and the
  // list is loaded all the same.
  setExitCheck(CodCla, [this] {
    if (CodCla->text().trimmed().isEmpty()) CodCla->setText(QStringLiteral("0"));
    if (CodCla->text().trimmed() != QLatin1String("0")) ValidaClasseManutencao();
    CarregaProdutosManutencao();
    MostraDetalhesManutencao(true);
    // Put off until the event loop runs again, so that the focus change now being handled does not
    // take the focus away from the grid afterwards.
    QTimer::singleShot(0, DBGridPro, [this] { DBGridPro->setFocus(Qt::OtherFocusReason); });
    return true;
  });

  finishCreation();
}

TRepForDet118::~TRepForDet118() = default;

void TRepForDet118::FormActivate() {
  // the description is the search column
  m_modelo->setTitulo(2, QStringLiteral("DESCRICAO"), QColor(Qt::red), QColor());
  Tipo = 2;
  CampoT = QStringLiteral("DESCRICAO");
  CodigoRep->setFocus(Qt::OtherFocusReason);
  // Called as well as the field's focus-in action, because setFocus brings no focus-in event when
  // the field already has the focus.
  fechaLista();
}

// ------------------------------------------------------------ header

bool TRepForDet118::repNumerico(int* codigo) const {
  // The result tells a typed 0 from text that is no number, while codigo is 0 in both cases. Blank
  // text gives false and 0, and " 12 " gives true and 12. Callers that need a real manufacturer
  // test for 0 as well.
  bool ok = false;
  const int v = CodigoRep->text().trimmed().toInt(&ok);
  if (codigo) *codigo = ok ? v : 0;
  return ok;
}

bool TRepForDet118::ValidaRepresentadaManutencao() {
  int codigo = 0;
  // Refused without a message and without asking the database; an unknown code is the case that
  // gets one.
  if (!repNumerico(&codigo) || codigo == 0) return false;
  try {
    if (const auto nome = data::consulta::nomeRepresentada(data::DMTab().trans(), codigo)) {
      LR->setText(*nome);
      return true;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  Mensagem(kInexiste);
  return false;
}

void TRepForDet118::ValidaClasseManutencao() {
  bool ok = false;
  const int codigo = CodCla->text().trimmed().toInt(&ok);
  try {
    // Text that is no number is looked up as -1. Nothing is returned, so the caller goes on
    // whether or not a description was found.
    if (const auto descricao = data::consulta::descricaoClasse(data::DMTab().trans(), ok ? codigo : -1)) {
      LC->setText(*descricao);
      return;
    }
  } catch (const db::Error&) {
  }
  Mensagem(kInexiste);
}

void TRepForDet118::ConsultaRepresentada() {
  const auto row = app::abreConsulta(23);
  CodigoRep->setText(QString::number(app::codigoEscolhido(row, 0)));
  // the field is checked at once, without its entry emptying it
  if (!CodigoRep->hasFocus()) CodigoRep->setFocus(Qt::ActiveWindowFocusReason);
  // A code of 0 fails this check, and the focus then stays in the manufacturer field.
  if (ValidaRepresentadaManutencao()) Colecao->setFocus(Qt::OtherFocusReason);
}

void TRepForDet118::ConsultaColecao() {
  int rep = 0;
  repNumerico(&rep);
  const auto row = app::abreConsulta(
      29, {{QStringLiteral("CodRep"), rep}, {QStringLiteral("SoAtivo"), Todos->isChecked() ? 9 : 1}});
  const QString descricao = row ? row->value(QStringLiteral("DESCRICAO")).toString() : QString();
  // A lookup closed without a row and a row with no description end the same way: the collection
  // already in the field is kept.
  if (descricao.isEmpty()) {
    Mensagem(QStringLiteral("COLEÇÃO NÃO SELECIONADO!!!"));
    Colecao->setFocus(Qt::OtherFocusReason);
    return;
  }
  Colecao->setText(descricao);
}

void TRepForDet118::ConsultaClasse() {
  int rep = 0;
  // Only text that is no number is stopped here; a 0 goes on to the lookup as the manufacturer.
  if (!repNumerico(&rep)) {
    Mensagem(QStringLiteral("Erro - sem a empresa"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  QVariantMap preset{{QStringLiteral("CodRep"), rep}};
  // The collection narrows the classes offered only when one is filled in.
  if (!Colecao->text().isEmpty()) preset.insert(QStringLiteral("ColSel"), Colecao->text());
  const auto row = app::abreConsulta(25, preset);
  CodCla->setText(QString::number(app::codigoEscolhido(row, 0)));
}

// Both the list and the mass deletion take their range from here, so they cover the same products.
// A manufacturer that is no number becomes 0 and a blank class becomes 0: rep 5, no class and
// collection X stand for every product of 5 in X. The search text is not part of it, so a mass
// deletion also takes the products a search is hiding.
registry::maintenance::Selecao TRepForDet118::selecao() const {
  registry::maintenance::Selecao s;
  repNumerico(&s.rep);
  s.cla = CodCla->text().trimmed().toInt();
  s.col = Colecao->text();
  return s;
}

// ------------------------------------------------------------ the list

const Produto* TRepForDet118::produtoAtual() const {
  // The pointer goes into m_cat and must not be kept past a reload; callers that need the product
  // afterwards copy its key. Null means no current row, or an index the list no longer reaches.
  const QModelIndex i = DBGridPro->currentIndex();
  return i.isValid() && i.row() < m_cat.size() ? &m_cat.at(i.row()) : nullptr;
}

void TRepForDet118::fechaLista() {
  // Edits are written first because limpa below throws them away.
  gravaPendente(m_tam);
  gravaPendente(m_pre);
  gravaPendente(m_cor);
  m_cat = Catalogo();
  m_modelo->recarregou();
  m_tam->limpa();
  m_pre->limpa();
  m_cor->limpa();
  // Forgotten so that the same product, when it is listed again, has its details read anew instead
  // of being taken as already shown.
  m_mostrado.reset();
  JaFezAss = 0;
}

void TRepForDet118::CarregaProdutosManutencao() {
  fechaLista();
  const auto s = selecao();
  // without a manufacturer there is nothing to list
  if (s.rep == 0) return;
  try {
    m_cat.carrega(data::DMTab().trans(), {s.rep, s.cla, s.col});
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // a new list starts unsearched
  Edit1->clear();
  // Edit1 was emptied just above, so the copy from CamPes is not needed here and its signal is
  // held back.
  CamPes->blockSignals(true);
  CamPes->clear();
  CamPes->blockSignals(false);
  m_modelo->recarregou();
  if (m_cat.size() > 0) {
    // The list opens on its last product: with 40 products the cursor goes to row 39. The change
    // of row also brings up that product's details, as fechaLista has cleared m_mostrado.
    DBGridPro->setCurrentIndex(m_modelo->index(m_cat.size() - 1, 0));
    DBGridPro->scrollTo(DBGridPro->currentIndex());
  }
}

// Fills one detail grid for the current product. Pending edits have to be written by the caller
// beforehand, as loading the model drops them. Without a product, or when the read fails, the grid
// is emptied, so it never keeps rows that belong to another product.
void TRepForDet118::leDetalhe(GradeEditavel* m, QTableView* g, Detalhe d) {
  const Produto* p = produtoAtual();
  if (!p) {
    m->limpa();
    return;
  }
  try {
    QVector<QVariantMap> linhas;
    for (const data::Row& r : registry::productlookup::leDetalhe(data::DMTab().trans(), d, p->chave()))
      linhas << r.toMap();
    m->carrega(std::move(linhas));
  } catch (const db::Error&) {
    m->limpa();
  }
  // The deletions act on the current row, so the first one is made current instead of leaving the
  // grid without a cursor.
  if (m->rowCount() > 0) g->setCurrentIndex(m->index(0, 0));
}

// The model has given up the edit even when the write failed, so the forced reading below finds
// nothing pending in it and does not raise the same error again. Reading at once would reset the
// model while its own cursor change is still being handled.
void TRepForDet118::gravaPendente(GradeEditavel* m) {
  const auto erro = m->gravaPendente();
  if (!erro) return;
  ui::Dialogs::messageBox(*erro, ui::Icon::Error);
  // the details as stored once the move that wrote them is over (another
  // workstation's change, or a row it deleted)
  QTimer::singleShot(0, this, [this] { MostraDetalhesManutencao(true); });
}

// Shows the details of the current product, doing nothing when its key is the one already on
// screen. forcar is for the cases where the product is the same but its stored rows may differ,
// such as after a deletion or a refused write.
void TRepForDet118::MostraDetalhesManutencao(bool forcar) {
  const Produto* p = produtoAtual();
  if (!forcar && m_mostrado && registry::productlookup::chaveDe(p) == m_mostrado) return;
  // All three are written before any is read, so the grids show what the database holds after the
  // edits.
  gravaPendente(m_tam);
  gravaPendente(m_pre);
  gravaPendente(m_cor);
  leDetalhe(m_tam, DBGrTamPro, Detalhe::Tamanhos);
  leDetalhe(m_pre, DBGrPrePro, Detalhe::Precos);
  leDetalhe(m_cor, DBGrCorPro, Detalhe::Cores);
  // The key is kept and not the pointer, since a reload replaces the products that pointers lead
  // to.
  m_mostrado = registry::productlookup::chaveDe(p);
  // Counted from 1, which leaves 0 for no product.
  JaFezAss = p ? DBGridPro->currentIndex().row() + 1 : 0;
}

// ------------------------------------------------------------ search

void TRepForDet118::pesquisa(const QString& texto) {
  // Empty text ends the search and brings back the whole list with its titles. Otherwise the list
  // is filtered on the column Tipo stands for; a Tipo without a field leaves the list as it was.
  if (texto.isEmpty()) {
    registry::productlookup::restauraTitulosPesquisa(*m_modelo, Tipo);
    m_cat.semFiltro();
  } else {
    const auto campo = registry::productlookup::campoDoTipo(Tipo);
    if (!campo) return;
    registry::productlookup::Pesquisa s;
    s.campo = *campo;
    // a description, collection or bar code in capitals; codes as typed
    s.texto = Tipo == 0 || Tipo == 1 ? texto : ui::asciiUpper(texto);
    s.comparacao = registry::productlookup::Comparacao::Contem;
    m_cat.filtra({}, s);
  }
  m_modelo->recarregou();
  if (m_cat.size() > 0) DBGridPro->setCurrentIndex(m_modelo->index(0, 0));
  // Needed when nothing matches, because no row becomes current and the detail grids must be
  // emptied. When the move to row 0 has already shown the product, the key comparison ends this
  // call at once.
  MostraDetalhesManutencao();
}

// Works out the new search text before CamPes has handled the key: with "12" in Edit1, typing 3
// searches "123" and Backspace searches "1". Backspace on empty text leaves it empty. False means
// the key is no search character and nothing was searched.
bool TRepForDet118::trataTeclaPesquisa(int key, const QString& text) {
  if (key == Qt::Key_Backspace) {
    QString t = Edit1->text();
    t.chop(1);
    Edit1->setText(t);
    pesquisa(t);
    return true;
  }
  const auto c = ui::searchChar(text, ui::SearchKeys::Padrao);
  if (!c) return false;
  Edit1->setText(Edit1->text() + *c);
  pesquisa(Edit1->text());
  return true;
}

void TRepForDet118::tituloClicado(int column) {
  if (column < 0 || column >= m_modelo->colunas().size()) return;
  // A running search is ended while Tipo still names the old column, because restoring the titles
  // depends on it. Only then is the clicked column made the search column.
  if (!Edit1->text().isEmpty()) {
    CamPes->clear();
    Edit1->clear();
    pesquisa(QString());
  }
  CampoT = m_modelo->colunas()[column].campo;
  JaFezSql = 0;
  Tipo = registry::productlookup::marcaColunaPesquisa(*m_modelo, CampoT, Tipo);
}

// ------------------------------------------------------------ deletions

void TRepForDet118::eliminaDetalhe(QTableView* g) {
  // The grid tells which model, and so which kind of detail, is meant; the buttons and Ctrl+Delete
  // both come through here.
  auto* m = static_cast<GradeEditavel*>(g->model());
  const Produto* p = produtoAtual();
  const int row = g->currentIndex().row();
  if (!p || row < 0 || row >= m->rowCount()) return;
  // Written before the row is taken, so that the row's key is the stored one. If reference A was
  // edited to B, the write makes it B and B is deleted; if the write is refused, the row is back
  // at A and A is deleted.
  gravaPendente(m);
  const QVariantMap linha = m->linha(row);
  const Detalhe d = m == m_tam ? Detalhe::Tamanhos : m == m_cor ? Detalhe::Cores : Detalhe::Precos;
  try {
    registry::maintenance::eliminaDetalhe(data::DMTab().trans(), d, p->chave(),
                                          linha.value(registry::productlookup::colunaDaLinha(d)));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (m == m_pre) Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  // Forced because the product has not changed, and the key comparison would otherwise leave the
  // deleted row on screen.
  MostraDetalhesManutencao(true);
}

void TRepForDet118::DeletaTamClick() { eliminaDetalhe(DBGrTamPro); }
void TRepForDet118::DeletaPreClick() { eliminaDetalhe(DBGrPrePro); }
void TRepForDet118::DeletaCorClick() { eliminaDetalhe(DBGrCorPro); }

void TRepForDet118::EliminaPosicionadoClick() {
  const Produto* p = produtoAtual();
  if (!p) return;  // an empty list has nothing to delete
  // Copied because p leads into m_cat, which the reload below replaces.
  const ChaveProduto k = p->chave();
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro Posicionado?"), ui::Buttons::YesNoCancel) !=
      ui::Answer::Yes)
    return;
  try {
    registry::maintenance::eliminaProduto(data::DMTab().trans(), k);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // The cursor ends on the last product of the new list and not beside the deleted one.
  CarregaProdutosManutencao();
  Mensagem(QStringLiteral("Registro Excluído"));
  JaFezAss = 0;
  MostraDetalhesManutencao(true);
  DBGridPro->setFocus(Qt::OtherFocusReason);
}

// Swaps the product list for the waiting texts and the busy bar, and disables the detail grids
// meanwhile. A call with true has to be followed by one with false on success and on failure
// alike, or the list stays hidden.
void TRepForDet118::mostraEliminando(bool sim) {
  EliminaTodos->setEnabled(!sim);
  DBGridPro->setVisible(!sim);
  CamPes->setVisible(!sim);
  Aguarde->setVisible(sim);
  MosPro->setVisible(sim);
  ActivityIndicator1->setVisible(sim);
  DBGrTamPro->setEnabled(!sim);
  DBGrPrePro->setEnabled(!sim);
  DBGrCorPro->setEnabled(!sim);
  if (sim) ActivityIndicator1->start();
  else ActivityIndicator1->stop();
}

void TRepForDet118::EliminaTodosClick() {
  int rep = 0;
  if (!repNumerico(&rep) || rep == 0) {
    Mensagem(kSemEmpresa);
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (ui::Dialogs::question(QStringLiteral("Elimina TODOS DA EMPRESA SELECIONADA?"), ui::Buttons::YesNoCancel) !=
      ui::Answer::Yes)
    return;
  const auto s = selecao();
  // Writes the pending edits before the deletion opens its transaction, and leaves nothing on
  // screen that refers to products about to go.
  fechaLista();
  mostraEliminando(true);
  // The deletion runs in this thread, so the window repaints only when the callback lets events
  // through. User input is left out, as a key or click handled here could start other work on the
  // same connection in the middle of the transaction. A database error comes back in r, so the
  // lines after it run in that case too.
  const auto r = registry::maintenance::eliminaTodosDaEmpresa(data::DMTab().trans(), s, [this](const QString& codigo) {
    MosPro->setText(codigo);
    // the code repaints; what the user does waits for the end
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  });
  mostraEliminando(false);
  if (r.ok) {
    Mensagem(QStringLiteral("TODOS ELIMINADOS!!"));
  } else {
    ui::Dialogs::messageBox(QStringLiteral("ERRO - NENHUM PRODUTO FOI ELIMINADO: ") + r.erro, ui::Icon::Error);
  }
  // Reloaded after a failure as well, because the list was closed before the deletion began.
  CarregaProdutosManutencao();
  MostraDetalhesManutencao(true);
}

void TRepForDet118::EliminaReferenciasClick() {
  int rep = 0;
  if (!repNumerico(&rep) || rep == 0) {
    Mensagem(kSemEmpresa);
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (ui::Dialogs::question(QStringLiteral("Elimina TODOS?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  try {
    registry::maintenance::eliminaReferenciasDaEmpresa(data::DMTab().trans(), rep);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Processo efetivado!!!"));
  // Entering this field closes the list, so the deleted prices do not stay in the grid.
  CodigoRep->setFocus(Qt::OtherFocusReason);
}

// ------------------------------------------------------------ keys

bool TRepForDet118::eventFilter(QObject* o, QEvent* e) {
  // Keys are tried in a fixed order: F2 in the header fields, then the search field, then the
  // grids. Returning true keeps the key from the widget; what is not handled goes on to Form.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    if (key == Qt::Key_F2 && (o == CodigoRep || o == Colecao || o == CodCla)) {
      Key2 = key;
      if (o == CodigoRep) ConsultaRepresentada();
      else if (o == Colecao) ConsultaColecao();
      else ConsultaClasse();
      return true;
    }
    if (o == CamPes) {
      Key2 = key;
      PorDBG = 0;
      switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
          CodigoRep->setFocus(Qt::OtherFocusReason);
          return true;
        case Qt::Key_Down:
          DBGridPro->setFocus(Qt::OtherFocusReason);
          return true;
        default:
          // the field shows what is typed; the search text takes the search keys
          trataTeclaPesquisa(key, k->text());
          // The key is passed on after the search has used it, because CamPes still has to enter
          // the character itself.
          return Form::eventFilter(o, e);
      }
    }
    if (o == DBGridPro || o == DBGrTamPro || o == DBGrPrePro || o == DBGrCorPro) {
      Key2 = key;
      PorDBG = 1;
      auto* g = static_cast<QTableView*>(o);
      // Enter inside an editor is held back and sent again from the event loop. Handled at once,
      // it would read the rows again before the typed value had reached the model. Naming g as the
      // context drops the call if the grid is destroyed first.
      if ((key == Qt::Key_Return || key == Qt::Key_Enter) && doEditorDaGrade(g)) {
        // from a cell's editor: once the grid has stored the cell
        QTimer::singleShot(0, g, [g] {
          QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
          QApplication::sendEvent(g, &enter);
        });
        return true;
      }
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (o == DBGridPro) {
          // the list read again, on the same product, one column on
          const Produto* p = produtoAtual();
          // Key and column are noted before the reload, which replaces the products and moves the
          // cursor.
          const ChaveProduto k0 = p ? p->chave() : ChaveProduto{};
          const int col = DBGridPro->currentIndex().column();
          CarregaProdutosManutencao();
          const int r = m_cat.localiza(k0.rep, k0.cla, k0.seq);
          // From column 3 the cursor goes to column 4, and on the last column it stays there. If
          // the product is no longer listed, the cursor remains on the last row, where the reload
          // put it.
          if (r >= 0)
            DBGridPro->setCurrentIndex(m_modelo->index(r, std::min(col + 1, m_modelo->columnCount() - 1)));
          MostraDetalhesManutencao(true);
        } else {
          // Enter in a detail grid writes the pending edits and reads all three grids again for
          // the same product.
          MostraDetalhesManutencao(true);
        }
        return true;
      }
      // Escape goes back one step: from the prices to the product list, from the other grids to
      // the search field.
      if (key == Qt::Key_Escape) {
        if (o == DBGrPrePro) DBGridPro->setFocus(Qt::OtherFocusReason);
        else CamPes->setFocus(Qt::OtherFocusReason);
        return true;
      }
      // Left out for the product list, where deletion goes through its own buttons.
      if (key == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier) && o != DBGridPro) {
        if (ui::Dialogs::question(QStringLiteral("Excluir registro?"), ui::Buttons::YesNo) == ui::Answer::Yes)
          eliminaDetalhe(g);
        return true;
      }
    }
  }
  return Form::eventFilter(o, e);
}

// Carries the same number the constructor passes to Form.
REPPELM_REGISTER_WINDOW(118, TRepForDet118)

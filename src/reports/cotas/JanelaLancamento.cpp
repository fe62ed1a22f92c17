/*
 * Builds and runs the yearly quota window, one class serving the manufacturer and the salesperson
 * variants through m_vendedor. selecao() turns the header into a filter, mostra() loads the
 * matching rows into the grid, and the grid hands each edited row to gravaLinha. Whatever reloads
 * or empties the grid calls gravaPendente() first, while the edited row is still there. Header
 * fields reload the list as the focus enters or leaves them, so code that moves the focus and then
 * lists rows must keep that order.
 */
#include "reports/cotas/JanelaLancamento.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/DataModule.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"
#include "registry/maintenance/GradeEditavel.h"

namespace reports::cotas {

using namespace ::quotas;

namespace {

using registry::maintenance::GradeEditavel;

const QString kInexiste = QStringLiteral("Registro Inexiste!");

// The field name doubles as the title, and the column starts editable; colecao() changes both
// afterwards. Without a mask the column keeps its default one.
GradeEditavel::Coluna coluna(const char* campo, int largura, bool numero, const char* mascara = nullptr) {
  GradeEditavel::Coluna c;
  c.campo = QString::fromLatin1(campo);
  c.titulo = c.campo;
  c.largura = largura;
  c.editavel = true;
  c.numero = numero;
  if (mascara) c.mascara = QString::fromUtf8(mascara);
  return c;
}

// Takes and returns the column by value, so it can wrap coluna() inside the column list.
GradeEditavel::Coluna quantidade(GradeEditavel::Coluna c) {
  c.quantidade = true;
  return c;
}

// Each row's collection, read only: without a collection typed the list
// holds every collection's months beside the manufacturer's own (blank).
GradeEditavel::Coluna colecao() {
  GradeEditavel::Coluna c = coluna("COLECAO", 160, false);
  c.titulo = QStringLiteral("COLEÇÃO");
  c.editavel = false;
  return c;
}

// the grid's quantity and value (the collection after them)
constexpr int kQuantidade = 2;
constexpr int kValor = 3;

}  // namespace

// Lays out header, grid, footer and the hidden collection list, then wires focus, keys and
// buttons. The salesperson's widgets are created only when vendedor is true and otherwise stay
// null, so code that touches them must test m_vendedor or the pointer.
JanelaLancamento::JanelaLancamento(int numero, const QString& titulo, bool vendedor, QWidget* parent)
    : Form(numero, titulo, parent), m_vendedor(vendedor) {
  app::FormBuilder b(this, body());
  // a code, its "F2" and the name found, side by side
  auto codigo = [&b](const char* nome, const QString& rotulo, const char* botao, const char* nomeRotulo,
                     const QString& inicial, QToolButton*& f2, QLabel*& rotuloNome) {
    QLineEdit* e = b.digits(nome, rotulo, 6);
    b.beside();
    f2 = ui::toolButton(nullptr, botao, QStringLiteral("F2"));
    b.field(QString(), f2, false);
    b.beside();
    rotuloNome = ui::elidedLabel(nullptr, nomeRotulo);
    rotuloNome->setText(inicial);
    // Keeps room for about thirty characters even while the label is blank.
    rotuloNome->setMinimumWidth(rotuloNome->fontMetrics().averageCharWidth() * 30);
    b.field(QString(), rotuloNome, false);
    return e;
  };
  CodigoRep = codigo("CodigoRep", QStringLiteral("Codigo representada (zero para todas as representadas)"),
                     "SpeedButton7", "LR", QString(), BotaoRep, LR);
  if (vendedor)
    CodigoVendedor = codigo("CodigoVendedor", QStringLiteral("Vendedor"), "SpeedButton2", "LV",
                            QStringLiteral("Vendedor não estabelecido"), BotaoVen, LV);
  Ano = b.digits("Ano", QStringLiteral("Informe o ano"), 6);
  Colecao = b.text("Colecao", QStringLiteral("Coleção"), nullptr, 50, ui::TextCase::AsTyped);
  b.beside();
  BotaoCol = ui::toolButton(nullptr, "SpeedButton6", QStringLiteral("F2"));
  b.field(QString(), BotaoCol, false);
  if (vendedor) {
    PercVen = b.text("PercVen", QStringLiteral("Perc. vend sob a cota da repres."), nullptr, 10, ui::TextCase::AsTyped);
    // Only digits and the comma can be typed: "12,5" passes, "12.5" does not. An empty field is
    // accepted.
    PercVen->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), PercVen));
  }
  QHBoxLayout* lancamento = b.buttonRow();
  Lanca = b.button(lancamento, vendedor ? "Lanca" : "BitBtn3", QStringLiteral("Lança cota"));

  // The order is tied to kQuantidade and kValor: the dates are columns 0 and 1, quantity 2, value
  // 3, collection 4. Moving a column means changing those constants, or Enter lands in the wrong
  // cell.
  m_grade = new GradeEditavel({coluna("DATAINICIAL", 90, false), coluna("DATAFINAL", 90, false),
                               quantidade(coluna("COTAQTD", 90, true)), coluna("COTAVALOR", 110, true, "##,###,##0.00"),
                               colecao()},
                              [this](const QVariantMap& antes, const QVariantMap& depois) {
                                // The connection is asked for at each write, not kept by the grid.
                                gravaLinha(data::DMTab().main(), m_vendedor, antes, depois);
                              },
                              this);
  DBGrid1 = ui::tableView(nullptr, "DBGrid1", m_grade);
  DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
  DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
  // Tab leaves the grid for the next widget; walking the cells is left to Enter.
  DBGrid1->setTabKeyNavigation(false);
  for (int i = 0; i < m_grade->colunas().size(); ++i) DBGrid1->setColumnWidth(i, m_grade->colunas()[i].largura);
  b.stretch(DBGrid1);
  // Enter, in the grid or from a cell's editor (then once the grid has
  // stored the cell and closed its editor): quantity, value, next month's
  // quantity, the year typed down
  setEnterAction(DBGrid1, [this] {
    // The edit is stored before the cursor moves on.
    gravaPendente();
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid()) return;
    // From the value of row 4 the cursor goes to the quantity of row 5, skipping the dates. On the
    // last row's value it stays where it is.
    if (i.column() < kValor) DBGrid1->setCurrentIndex(m_grade->index(i.row(), i.column() + 1));
    else if (i.row() + 1 < m_grade->rowCount()) DBGrid1->setCurrentIndex(m_grade->index(i.row() + 1, kQuantidade));
  });

  QHBoxLayout* rodape = b.buttonRow();
  Elimina = b.button(rodape, vendedor ? "SpeedButton5" : "SpeedButton1", QStringLiteral("Elimina"));
  EliminaTodos = b.button(rodape, vendedor ? "SpeedButton4" : "SpeedButton2", QStringLiteral("Elimina todos"));
  b.finish();

  // the collection list, over the header when asked for
  TelaCon = new QWidget(body());
  TelaCon->setObjectName(QStringLiteral("TelaCon"));
  // The panel lies over the header outside its layout; without a filled background the fields
  // beneath would show through.
  TelaCon->setAutoFillBackground(true);
  app::FormBuilder lista(this, TelaCon);
  LBCON = new QListWidget;
  LBCON->setObjectName(QStringLiteral("LBCON"));
  lista.stretch(LBCON);
  QHBoxLayout* escolha = lista.buttonRow();
  SelCol = lista.button(escolha, "SelCol", QStringLiteral("SELECIONA"));
  CancelaCol = lista.button(escolha, "SpeedButton17", QStringLiteral("CANCELA"));
  lista.finish();
  TelaCon->resize(360, 260);
  TelaCon->hide();
  resize(760, 560);

  // The tab chain is built pair by pair from this list, so the salesperson's fields fall into
  // place only where they exist.
  QList<QWidget*> ordem{CodigoRep};
  if (vendedor) ordem << CodigoVendedor;
  ordem << Ano << Colecao;
  if (vendedor) ordem << PercVen;
  ordem << Lanca;
  for (int i = 1; i < ordem.size(); ++i) setTabOrder(ordem[i - 1], ordem[i]);
  setTabOrder(Lanca, DBGrid1);
  // Esc steps back towards the manufacturer. The percentage goes straight to the salesperson,
  // passing over year and collection.
  setEscTarget(Ano, vendedor ? CodigoVendedor : CodigoRep);
  setEscTarget(Colecao, Ano);
  if (vendedor) {
    setEscTarget(CodigoVendedor, CodigoRep);
    setEscTarget(PercVen, CodigoVendedor);
  }
  setEscTarget(Lanca, vendedor ? static_cast<QWidget*>(PercVen) : CodigoRep);

  connect(BotaoRep, &QToolButton::clicked, this, &JanelaLancamento::consultaRepresentada);
  connect(BotaoCol, &QToolButton::clicked, this, &JanelaLancamento::ListaColecoes);
  connect(Lanca, &QPushButton::clicked, this, &JanelaLancamento::LancaClick);
  connect(Elimina, &QPushButton::clicked, this, &JanelaLancamento::EliminaClick);
  connect(EliminaTodos, &QPushButton::clicked, this, &JanelaLancamento::EliminaTodosClick);
  connect(SelCol, &QPushButton::clicked, this, &JanelaLancamento::escolheColecao);
  connect(LBCON, &QListWidget::itemDoubleClicked, this, &JanelaLancamento::escolheColecao);
  connect(CancelaCol, &QPushButton::clicked, this, [this] {
    TelaCon->hide();
    Colecao->setFocus(Qt::OtherFocusReason);
  });
  // leaving an edited row writes it
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& now, const QModelIndex& before) {
            // Moving between cells of the same row writes nothing, so quantity and value can be
            // typed before the row goes out.
            if (now.row() != before.row()) gravaPendente();
          });

  // Coming back to the manufacturer starts over: the pending edit is stored, the grid emptied and
  // the names cleared, so the old rows do not stay under a new code.
  setFocusInAction(CodigoRep, [this] {
    CodigoRep->selectAll();
    fecha();
    LR->clear();
    if (LV) LV->clear();
  });
  setExitCheck(CodigoRep, [this] {
    if (CodigoRep->text().trimmed().isEmpty()) {
      // The lookup waits for the event loop, so that its window does not open while the focus is
      // still moving.
      QTimer::singleShot(0, this, &JanelaLancamento::consultaRepresentada);
      return true;
    }
    // 0 stands for every manufacturer and has no name to look up, so it passes without a query.
    return CodigoRep->text().trimmed() == QLatin1String("0") || VerificaRepresentada();
  });
  if (vendedor) {
    connect(BotaoVen, &QToolButton::clicked, this, &JanelaLancamento::consultaVendedor);
    setFocusInAction(CodigoVendedor, [this] { LV->clear(); });
    setExitCheck(CodigoVendedor, [this] {
      // A blank code becomes 0, which VerificaVendedor accepts without a lookup.
      if (CodigoVendedor->text().trimmed().isEmpty()) CodigoVendedor->setText(QStringLiteral("0"));
      if (!VerificaVendedor()) return false;
      // Year and collection are dropped even if still typed, so the list first shows all the
      // salesperson's rows under the chosen manufacturer filter.
      Selecao s = selecao();
      s.ano = 0;
      s.colecao.clear();
      mostra(s);
      return true;
    });
  }
  setFocusInAction(Ano, [this] {
    // With a salesperson this view was already loaded on leaving his code; the manufacturer window
    // loads it here.
    if (m_vendedor) return;
    Selecao s = selecao();
    s.ano = 0;
    s.colecao.clear();
    mostra(s);
  });
  setExitCheck(Ano, [this] {
    // The list narrows field by field: the year applies from here, the collection only once its
    // own field is left.
    Selecao s = selecao();
    s.colecao.clear();
    mostra(s);
    return true;
  });
  setExitCheck(Colecao, [this] {
    mostra(selecao());
    return true;
  });

  // These filters bring the widgets' keys to eventFilter, where F2, Enter and Esc are handled.
  CodigoRep->installEventFilter(this);
  Colecao->installEventFilter(this);
  DBGrid1->installEventFilter(this);
  LBCON->installEventFilter(this);
  if (CodigoVendedor) CodigoVendedor->installEventFilter(this);
  finishCreation();
}

JanelaLancamento::~JanelaLancamento() = default;

void JanelaLancamento::FormActivate() { CodigoRep->setFocus(Qt::OtherFocusReason); }

// Reads the fields afresh at each call, and callers blank the parts they do not want in their own
// copy. A blank or non-numeric code becomes 0, and ven is set only in the salesperson window.
Selecao JanelaLancamento::selecao() const {
  Selecao s;
  s.rep = CodigoRep->text().trimmed().toInt();
  if (m_vendedor) s.ven = CodigoVendedor->text().trimmed().toInt();
  s.colecao = Colecao->text().trimmed();
  s.ano = anoValido(Ano->text());
  return s;
}

// The grid gives back an error text or nothing; a text is shown and turned into false.
bool JanelaLancamento::gravaPendente() {
  if (const auto erro = m_grade->gravaPendente()) {
    Mensagem(*erro);
    return false;
  }
  return true;
}

// The pending edit goes out first, because loading replaces the rows. The new list is complete
// before the grid receives it, so a reading that fails halfway leaves an empty grid and a message,
// not part of a list.
void JanelaLancamento::mostra(const Selecao& s) {
  gravaPendente();
  try {
    QVector<QVariantMap> lista;
    for (const data::Row& r : linhas(data::DMTab().main(), s)) {
      QVariantMap m = r.toMap();
      // Dates become text such as "31/01/2024", the form in which the grid shows them and the
      // delete question quotes them.
      for (const char* c : {"DATAINICIAL", "DATAFINAL"})
        m.insert(QString::fromLatin1(c), r.toDate(c).toString(QStringLiteral("dd/MM/yyyy")));
      lista << m;
    }
    m_grade->carrega(std::move(lista));
  } catch (const db::Error& e) {
    m_grade->limpa();
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Clearing first would throw the pending edit away.
void JanelaLancamento::fecha() {
  gravaPendente();
  m_grade->limpa();
}

bool JanelaLancamento::VerificaRepresentada() {
  // Zeroed before the lookup, so a code that fails leaves 0 and not the manufacturer found
  // earlier.
  CodRepF = 0;
  const int codigo = CodigoRep->text().trimmed().toInt();
  if (!mostraNome([codigo] { return data::consulta::nomeRepresentada(data::DMTab().trans(), codigo); }, LR,
                  kInexiste))
    return false;
  CodRepF = codigo;
  return true;
}

// Takes the lookup as a function so that its db::Error is caught here. A database failure shows
// its own text and not the "inexiste" message; in both failures the label keeps what it had.
bool JanelaLancamento::mostraNome(const std::function<std::optional<QString>()>& busca, QLabel* rotulo,
                                  const QString& inexiste) {
  try {
    if (const auto nome = busca()) {
      rotulo->setText(*nome);
      return true;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  Mensagem(inexiste);
  return false;
}

bool JanelaLancamento::VerificaVendedor() {
  const QString t = CodigoVendedor->text().trimmed();
  // 0 means no particular salesperson: accepted without a query, the label left as it is.
  if (t == QLatin1String("0")) return true;
  const int codigo = t.toInt();
  return mostraNome([codigo] { return nomeVendedor(data::DMTab(), codigo); }, LV, QStringLiteral("Registro Inexiste"));
}

// Setting the text does not look anything up, so the check is run by hand to fill in the name and
// CodRepF.
void JanelaLancamento::consultaRepresentada() {
  const auto row = app::abreConsulta(23);
  CodigoRep->setText(QString::number(app::codigoEscolhido(row, 0)));
  VerificaRepresentada();
}

void JanelaLancamento::consultaVendedor() {
  const auto row = app::abreConsulta(9);
  CodigoVendedor->setText(QString::number(app::codigoEscolhido(row, 0)));
  VerificaVendedor();
}

// Checks the header, asks before touching a year that already has rows, launches, and leaves the
// cursor on the first quantity. Each failed check puts the focus on the field to correct.
void JanelaLancamento::LancaClick() {
  gravaPendente();
  if (m_vendedor && CodigoVendedor->text().trimmed().isEmpty()) {
    Mensagem(QStringLiteral("CODIGO VENDEDOR INVÁLIDO"));
    CodigoVendedor->setFocus(Qt::OtherFocusReason);
    return;
  }
  const Selecao s = selecao();
  // a launch needs one manufacturer and a whole year
  if (s.rep <= 0 || !VerificaRepresentada()) {
    // With a positive code VerificaRepresentada has already told the user what went wrong, so only
    // the missing code needs a message here.
    if (s.rep <= 0) Mensagem(QStringLiteral("REPRESENTADA INVÁLIDA!!"));
    CodigoRep->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (s.ano == 0) {
    Mensagem(m_vendedor ? QStringLiteral("DEVE SER COLOCADO O ANO") : QStringLiteral("ANO INVÁLIDO!!!"));
    Ano->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    if (existentes(data::DMTab().main(), s) > 0) {
      // The rows at stake are listed behind the question. Any answer but Yes, Cancel included,
      // leaves them as they are.
      mostra(s);
      if (ui::Dialogs::question(QStringLiteral("MOVIMENTO JA EXISTE - Elimina?"), ui::Buttons::YesNoCancel) !=
          ui::Answer::Yes) {
        // The focus moves before the list is loaded, for the same reason as after a launch.
        DBGrid1->setFocus(Qt::OtherFocusReason);
        mostra(s);
        return;
      }
    }
    // The percentage is read only at this moment; changing it later does not alter the rows
    // already listed.
    if (m_vendedor) lancaVendedor(data::DMTab().main(), s, participacao(PercVen->text()));
    else lancaAno(data::DMTab().main(), s);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // the focus first: leaving a header field shows its own view
  DBGrid1->setFocus(Qt::OtherFocusReason);
  mostra(s);
  // An empty list has no first cell to go to.
  if (m_grade->rowCount() > 0) DBGrid1->setCurrentIndex(m_grade->index(0, kQuantidade));
}

void JanelaLancamento::EliminaClick() {
  const int row = DBGrid1->currentIndex().row();
  // With no current cell the row is -1, so this also covers an empty grid.
  if (row < 0 || row >= m_grade->rowCount()) {
    Mensagem(QStringLiteral("REGISTRO NÃO SELECIONADO!!!"));
    return;
  }
  // Stored before the row is copied, so an edit in progress is not lost in the reload that follows
  // the deletion.
  gravaPendente();
  // the only way back is the launch again, which makes the whole year anew
  const QVariantMap linha = m_grade->linha(row);
  // A collection is named in the question as " (NAME)"; a blank one or ".." adds nothing.
  const QString colecao = linha.value(QStringLiteral("COLECAO")).toString().trimmed();
  const QString pergunta = QStringLiteral("Elimina a cota de %1 a %2%3?")
                               .arg(linha.value(QStringLiteral("DATAINICIAL")).toString(),
                                    linha.value(QStringLiteral("DATAFINAL")).toString(),
                                    colecao.isEmpty() || colecao == QLatin1String("..")
                                        ? QString()
                                        : QStringLiteral(" (") + colecao + QLatin1Char(')'));
  if (ui::Dialogs::question(pergunta, ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
    DBGrid1->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    elimina(data::DMTab().main(), m_vendedor, linha.value(QStringLiteral("ID")).toInt());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(m_vendedor ? QStringLiteral("REGISTRO EXCLUÍDO") : QStringLiteral("Registro Excluído"));
  // Lists the year again without the collection filter, the same view as on leaving the year
  // field.
  Selecao s = selecao();
  s.colecao.clear();
  mostra(s);
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

void JanelaLancamento::EliminaTodosClick() {
  gravaPendente();
  Selecao s = selecao();
  // Only the salesperson's deletion is tied to a year; the manufacturer's takes every year and
  // therefore asks for none.
  if (m_vendedor && s.ano == 0) {
    Mensagem(QStringLiteral("DEVE SER COLOCADO O ANO"));
    Ano->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    if (!m_vendedor) {
      // every year and collection goes: the user sees how much first
      const Contagem c = contaTodas(data::DMTab().main(), s);
      // With no rows to delete it ends without a question.
      if (c.linhas == 0) return;
      const QString pergunta = QStringLiteral("Elimina %1 cota(s) de %2 ano(s) desta representada?").arg(c.linhas).arg(c.anos);
      if (ui::Dialogs::question(pergunta, ui::Buttons::YesNo, QString(), ui::Icon::Question, ui::Answer::No) != ui::Answer::Yes) return;
    }
    eliminaTodas(data::DMTab().main(), s);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Nothing is lost by clearing directly: the pending edit was stored on entry.
  m_grade->limpa();
  if (m_vendedor) {
    Mensagem(QStringLiteral("PROCESSO EFETIVAOD!!"));
    Ano->setFocus(Qt::OtherFocusReason);
  }
}

void JanelaLancamento::ListaColecoes() {
  if (CodigoRep->text().trimmed().isEmpty()) CodigoRep->setText(QStringLiteral("0"));
  const int rep = CodigoRep->text().trimmed().toInt();
  // Collections are listed for one manufacturer, so 0 cannot open the list.
  if (rep == 0) {
    Mensagem(QStringLiteral("Deve ser selecionado uma representada "));
    Colecao->setFocus(Qt::OtherFocusReason);
    return;
  }
  try {
    m_colecoes = colecoes(data::DMTab(), rep);
  } catch (const db::Error&) {
    // A failed reading is reported as having no collections, and the panel stays hidden.
    Mensagem(QStringLiteral("Não há COLEÇÃO"));
    return;
  }
  LBCON->clear();
  // Line i of the list is m_colecoes[i]; escolheColecao relies on this, so the two must be filled
  // together and never sorted apart.
  for (const OpcaoColecao& c : m_colecoes) LBCON->addItem(c.descricao);
  TelaCon->move(0, 0);
  TelaCon->raise();
  TelaCon->show();
  // With the first line current, Enter can choose at once.
  if (LBCON->count() > 0) LBCON->setCurrentRow(0);
  LBCON->setFocus(Qt::OtherFocusReason);
}

// Reached by the button, a double click or Enter. With no current line the index is -1: the typed
// collection is kept and the panel still closes.
void JanelaLancamento::escolheColecao() {
  const int i = LBCON->currentRow();
  if (i >= 0 && i < m_colecoes.size()) Colecao->setText(m_colecoes[i].descricao);
  TelaCon->hide();
  Colecao->setFocus(Qt::OtherFocusReason);
}

// Returning true consumes the key; whatever is not handled here goes on to the base form.
bool JanelaLancamento::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (key == Qt::Key_F2 && o == CodigoRep) {
      consultaRepresentada();
      return true;
    }
    if (key == Qt::Key_F2 && o == Colecao) {
      ListaColecoes();
      return true;
    }
    // In the manufacturer window CodigoVendedor is null and matches no object.
    if (key == Qt::Key_F2 && o == CodigoVendedor) {
      consultaVendedor();
      return true;
    }
    // Taken here so that Enter and Esc act on the open list and not on the form behind it.
    if (o == LBCON && (enter || key == Qt::Key_Escape)) {
      if (enter) escolheColecao();
      else CancelaCol->click();
      return true;
    }
    if (o == DBGrid1) {  // the cell editor takes its own keys
      if (key == Qt::Key_Escape) {
        // The row must be stored before the focus moves, since entering CodigoRep empties the
        // grid.
        gravaPendente();
        CodigoRep->setFocus(Qt::OtherFocusReason);
        return true;
      }
    }
  }
  return Form::eventFilter(o, e);
}

}  // namespace reports::cotas

// The two windows add only number, title and variant to the shared class.
TRepForDet128::TRepForDet128(QWidget* parent)
    : JanelaLancamento(128, QStringLiteral("Lançamentos de cotas anual - 128"), false, parent) {}

TRepForDet155::TRepForDet155(QWidget* parent)
    : JanelaLancamento(155, QStringLiteral("Lançamentos de cotas anual por vendedor - 155"), true, parent) {}

REPPELM_REGISTER_WINDOW(128, TRepForDet128)
REPPELM_REGISTER_WINDOW(155, TRepForDet155)

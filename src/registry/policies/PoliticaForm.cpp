/*
 * Runs the entry cycle common to the sales-policy windows: choose a manufacturer, list its rows,
 * type or load a policy, save it, and start again. A derived window adds its fields and then calls
 * terminaCriacao, which builds the grid and connects the events; the virtual hooks supply the
 * rest. ID and m_lida carry the loaded row from CarregaPolitica to the next save, and ID 0 means a
 * new row. m_repNaEntrada remembers the manufacturer last confirmed or loaded, so that leaving the
 * field can tell a real change from a mere visit.
 */
#include "registry/policies/PoliticaForm.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/CodeField.h"
#include "app/LookupForm.h"
#include "app/Registros.h"
#include "data/DataModule.h"
#include "platform/core/Format.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "registry/productlookup/ModeloProdutos.h"

namespace registry::policies {

namespace {

QString moeda(core::Money v) { return core::formatFloat(QStringLiteral("##,###,##0.00"), v); }

db::Connection& trans() { return data::DMTab().trans(); }

}  // namespace

// montaLados runs while m_campos is being initialised and sets m_colunaGrade. That works because
// m_colunaGrade is declared before m_campos; declared after it, its nullptr initialiser would wipe
// the pointer again.
PoliticaForm::PoliticaForm(int number, const QString& title, TipoPolitica tipo, QWidget* parent)
    : Form(number, title, parent), m_tipo(tipo), m_campos(this, montaLados()) {
  Rep = ui::lineEdit(nullptr, "Rep");
  ui::setWidthInChars(Rep, 6);
  LR = ui::label(nullptr, "LR", QString());
  SpeedButton3 = ui::toolButton(nullptr, "SpeedButton3", QStringLiteral("F2"));
  adicionaCampo(QStringLiteral("Codigo da representada"), Rep, SpeedButton3, LR);
  app::CodeField::Config rep;
  // The same lookup number is used by the button in consultaRepPeloBotao; change both together.
  rep.lookup = 23;
  rep.table = QStringLiteral("REPRES");
  rep.name = QStringLiteral("NOME");
  rep.notFound = QStringLiteral("Registro Inexiste");
  m_rep = new app::CodeField(this, Rep, rep, LR);
  connect(SpeedButton3, &QToolButton::clicked, this, &PoliticaForm::consultaRepPeloBotao);
  resize(1000, 600);
}

QWidget* PoliticaForm::montaLados() {
  auto* outer = new QVBoxLayout(body());
  Tela1 = new QWidget(body());
  Tela1->setObjectName(QStringLiteral("Tela1"));
  outer->addWidget(Tela1, 1);
  auto* lados = new QHBoxLayout(Tela1);
  auto* esquerda = new QWidget(Tela1);
  esquerda->setObjectName(QStringLiteral("PainelCampos"));
  lados->addWidget(esquerda, 3);
  m_colunaGrade = new QWidget(Tela1);
  m_colunaGrade->setObjectName(QStringLiteral("PainelGrade"));
  // terminaCriacao fetches this layout back with a static_cast to QVBoxLayout, so its type must
  // stay the same.
  new QVBoxLayout(m_colunaGrade);
  lados->addWidget(m_colunaGrade, 4);
  return esquerda;
}

int PoliticaForm::codigoRep() const {
  bool ok = false;
  const int v = Rep->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

// Tells a typed "0" from an empty or unreadable field, which codigoRep gives as 0 alike.
bool PoliticaForm::repNumerico() const {
  bool ok = false;
  Rep->text().trimmed().toInt(&ok);
  return ok;
}

core::Money PoliticaForm::valorDe(const QLineEdit* e) {
  return core::parseBrMoney(e->text()).value_or(core::Money());
}

core::Money PoliticaForm::valorAtual(const char* campo) const {
  const QVariant x = DBGrid1->currentValue(QString::fromLatin1(campo));
  return x.isNull() ? core::Money() : core::Money::fromDouble(x.toDouble());
}

// extra2 counts only when extra1 is given. The field itself, not the wrapping row, joins m_ordem,
// so the order of the calls is the order in which Enter moves.
void PoliticaForm::adicionaCampo(const QString& rotulo, QWidget* campo, QWidget* extra1, QWidget* extra2) {
  QWidget* linha = campo;
  if (extra1) {
    linha = new QWidget;
    auto* h = new QHBoxLayout(linha);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(campo);
    h->addWidget(extra1);
    if (extra2) h->addWidget(extra2, 1);
    else h->addStretch(1);
  }
  m_campos.field(rotulo, linha, false);
  m_ordem.push_back(campo);
}

void PoliticaForm::adicionaFaixa() {
  // money fields as every other: the band's ends are taken whole up to the
  // limit, never cut to a width (999.999.999,99 is fourteen characters)
  ValMin = m_campos.money("ValMin", QStringLiteral("Valor mínimo (de)"));
  m_ordem.push_back(ValMin);
  ValMax = m_campos.money("ValMax", QStringLiteral("Valor máximo (até)"));
  m_ordem.push_back(ValMax);
}

// Fields added after this call would miss the Enter and Esc chain, which is built here from
// m_ordem. The slots call virtual hooks, but through lambdas that run on a later click, when the
// derived window is complete.
void PoliticaForm::terminaCriacao(const QVector<ColunaLista>& colunas, QWidget* abaixoDaGrade) {
  Grava = m_campos.button(m_campos.buttonRow(), "Grava", QStringLiteral("GRAVA"));
  Grava->setAutoDefault(true);
  m_campos.finish();
  connect(Grava, &QPushButton::clicked, this, [this] { GravaClick(); });

  auto* gl = static_cast<QVBoxLayout*>(m_colunaGrade->layout());
  QVector<ui::QueryModel::Column> cols;
  for (const ColunaLista& c : colunas) cols.push_back(productlookup::colunaGrade(c.campo, c.campo, c.largura, c.mascara));
  DBGrid1 = ui::dataGrid(m_colunaGrade, "DBGrid1", cols);
  // the bands' ends whole, a value at the limit too
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].mascara && QByteArray(colunas[i].mascara).contains(','))
      DBGrid1->fitColumnTo(i, moeda(core::kValorMaximo));
  gl->addWidget(DBGrid1, 1);
  auto* botoes = new QHBoxLayout;
  SpeedButton1 = ui::toolButton(m_colunaGrade, "SpeedButton1", QStringLiteral("SELECIONA"));
  SpeedButton12 = ui::toolButton(m_colunaGrade, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO"));
  botoes->addWidget(SpeedButton1);
  botoes->addWidget(SpeedButton12);
  gl->addLayout(botoes);
  if (abaixoDaGrade) {
    abaixoDaGrade->setParent(m_colunaGrade);
    gl->addWidget(abaixoDaGrade);
  }
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { SelecionaBotaoClick(); });
  connect(SpeedButton12, &QToolButton::clicked, this, [this] { EliminaClick(); });
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { SelecionaClick(); });

  // Grava goes last, so Enter on the final field reaches the save button.
  encadeia(m_ordem + QList<QWidget*>{Grava});
  setFocusInAction(Rep, [this] { RepEnter(); });
  setExitCheck(Rep, [this] { return RepExit(); });
  finishCreation();
}

void PoliticaForm::FormActivate() {
  JaFez = 1;
  Rep->clear();
  LR->clear();
  novaPolitica();
  Rep->setFocus(Qt::OtherFocusReason);
  // Called directly as well, so the list is filled even if setting the focus brings no focus-in
  // event, as when Rep already has it.
  RepEnter();
}

void PoliticaForm::listaTudo() {
  try {
    DBGrid1->open(abrePoliticas(trans(), m_tipo, std::nullopt));
  } catch (const db::Error&) {
    // the list stays as it was
  }
}

void PoliticaForm::RepEnter() {
  // typing replaces the manufacturer; the policy on screen stays until
  // another manufacturer is left in the field
  Rep->selectAll();
  listaTudo();
}

void PoliticaForm::novaPolitica() {
  // With ID back at 0 the next save inserts instead of changing the row loaded before.
  ID = 0;
  ValMin->clear();
  ValMax->clear();
  limpaCampos();
}

bool PoliticaForm::RepExit() {
  // a policy loaded is left for a new one of the other manufacturer; what
  // is typed for a new one stays
  if (ID != 0 && Rep->text().trimmed() != m_repNaEntrada) novaPolitica();
  m_repNaEntrada = Rep->text().trimmed();
  const bool ok = m_rep->check();
  if (ok && codigoRep() == 0) {
    // no manufacturer: the list keeps every row
    listaTudo();
    // Deferred to the event loop because the field is still being left at this point; moving the
    // focus now would interfere with that change.
    QTimer::singleShot(0, DBGrid1, [this] { DBGrid1->setFocus(Qt::OtherFocusReason); });
    return true;
  }
  ListaPoliticas();
  return ok;
}

void PoliticaForm::consultaRepPeloBotao() {
  const auto row = app::abreConsulta(23);
  if (!Rep->hasFocus()) Rep->setFocus(Qt::OtherFocusReason);
  const int codigo = app::codigoEscolhido(row, 0);
  // A code of 0 means no manufacturer was chosen, and the field is left empty.
  if (codigo == 0) {
    Rep->clear();
    return;
  }
  Rep->setText(QString::number(codigo));
  // Only the name is refreshed; whether the loaded policy must give way is decided by RepExit when
  // the field is left.
  m_rep->refreshName();
}

void PoliticaForm::abreLista(const std::function<db::Rows()>& abre, bool ultimo) {
  try {
    if (!DBGrid1->open(abre())) DBGrid1->clearRows();
  } catch (const db::Error&) {
    DBGrid1->clearRows();
  }
  if (ultimo) {
    // All rows are fetched first so that last() lands on the true end of the list, not on the last
    // row read so far.
    DBGrid1->rows()->fetchAll();
    DBGrid1->last();
  }
}

int PoliticaForm::idAtual() const {
  return DBGrid1->hasCurrent() ? DBGrid1->currentValue(QStringLiteral("ID")).toInt() : 0;
}

bool PoliticaForm::ValidaPolitica() {
  ErroGra = 0;
  // "0" is no manufacturer either
  if (codigoRep() == 0) {
    ErroGra = 1;
    Rep->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // The defaults are written into the fields themselves, so gravaPolitica reads them from the
  // screen like typed values.
  for (QLineEdit* e : QList<QLineEdit*>{ValMin, ValMax} + camposZerados())
    if (e->text().trimmed().isEmpty()) e->setText(QStringLiteral("0"));
  if (campoTexto()->text().trimmed().isEmpty()) campoTexto()->setText(QStringLiteral(".."));
  return true;
}

void PoliticaForm::GravaClick() {
  if (!ValidaPolitica()) return;
  data::SaveOutcome o = data::SaveOutcome::Saved;
  try {
    o = gravaPolitica();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    // ID and the fields stay untouched after an error, so the user can correct them and press the
    // button again.
    return;
  }
  ListaPoliticas();
  // The list was just reopened, so locate searches current data. If the row is no longer in it,
  // the flow falls through to the clearing below and the message that it was deleted.
  if (o == data::SaveOutcome::ChangedMeanwhile && DBGrid1->locate(QStringLiteral("ID"), ID)) {
    // nothing stored: the row as the other workstation left it is on
    // screen while the message says so
    CarregaPolitica();
    focoAposSelecionar()->setFocus(Qt::OtherFocusReason);
    Mensagem(app::registros::alteradoPorOutro());
    return;
  }
  for (QLineEdit* e : limpaAposGravar()) e->clear();
  ID = 0;
  m_lida = {};
  focoAposGravar()->setFocus(Qt::OtherFocusReason);
  if (o != data::SaveOutcome::Saved) Mensagem(app::registros::excluidoPorOutro());
}

void PoliticaForm::CarregaPolitica() {
  ID = idAtual();
  if (ID == 0) return;
  Rep->setText(QString::number(DBGrid1->currentValue(QStringLiteral("CODREP")).toInt()));
  // Recorded here so that RepExit does not take the loaded manufacturer for a change and empty the
  // policy.
  m_repNaEntrada = Rep->text().trimmed();
  m_rep->refreshName();
  carregaCampos();
  ValMin->setText(moeda(valorAtual("VALINI")));
  ValMax->setText(moeda(valorAtual("VALFIN")));
  // Must come last: valoresDaTela reads the fields, and the next save finds the user's changes by
  // comparing with this snapshot. Taken before the band was filled, it would make untouched values
  // look changed.
  m_lida = {data::Row::fromMap(DBGrid1->currentRecord()), valoresDaTela()};
}

void PoliticaForm::SelecionaClick() { CarregaPolitica(); }

void PoliticaForm::SelecionaBotaoClick() {
  CarregaPolitica();
  focoAposSelecionar()->setFocus(Qt::OtherFocusReason);
}

void PoliticaForm::EliminaClick() {
  DBGrid1->setFocus(Qt::OtherFocusReason);
  // The row under the cursor is deleted, which need not be the one loaded in ID.
  const int id = idAtual();
  if (id == 0) return;
  try {
    eliminaPolitica(trans(), m_tipo, id);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("Registro Excluído"));
  ListaPoliticas();
  focoAposEliminar()->setFocus(Qt::OtherFocusReason);
}

bool PoliticaForm::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1) {
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      Key2 = k->key();
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        SelecionaClick();
        // Returning true consumes the key, so neither the grid nor the form's own handling acts on
        // it as well.
        return true;
      }
      if (k->key() == Qt::Key_Escape) {
        Rep->setFocus(Qt::OtherFocusReason);
        return true;
      }
    } else if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      // The tinted background shows that the grid has the keyboard. The focus event is not
      // consumed and goes on to the base class.
      QPalette p = DBGrid1->palette();
      p.setColor(QPalette::Base, e->type() == QEvent::FocusIn ? ui::tcolor(0xE1FFFF) : QColor(Qt::white));
      DBGrid1->setPalette(p);
    }
  }
  return Form::eventFilter(o, e);
}

}  // namespace registry::policies

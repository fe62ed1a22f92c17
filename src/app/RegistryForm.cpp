/*
 * Runs a registry window over one table: a code typed loads its record, an emptied one starts a
 * new record, and GRAVA writes the fields back. The list filled by the add methods drives loading,
 * clearing, checking and collecting, so fields are added before finishCreation chains them. Cod is
 * the code being edited, 0 for a new record; m_naTela is the code box's text for what is on
 * screen; m_carregado is the row and values as loaded, against which a save tells changes. A save
 * or deletion that succeeds ends in an emptied form with the focus on the code.
 */
#include "app/RegistryForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/LookupForm.h"
#include "app/Registros.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"

namespace app {

namespace {

// Shown in the code box while a new record is being typed; CodigoExit puts it there and recognises
// it on the next exit.
const QString kInc = QStringLiteral("INC");


}  // namespace

// Shows a database error itself instead of passing it on, so a list that fails after a save does
// not make GravaClick take the save for refused. Without a grid it does nothing.
void abreGrade(ui::DataGrid* grid, const QString& table, const data::Where& filtro, const QStringList& order,
               const QStringList& read) {
  if (!grid) return;
  try {
    grid->open(registros::lista(table, filtro, order, read));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// The grid with its two buttons is made only when m_table.grid is set, and the lookup button only
// when m_table.lookup is not 0, which is why the other methods test DBGrid1 before using it. The
// parameter table is moved from in the first initialisers, so m_table is what the rest reads.
RegistryForm::RegistryForm(int number, const QString& title, Table table, QWidget* parent)
    : Form(number, title, parent),
      m_table(std::move(table)),
      m_fieldsArea(FormBuilder::area(body())),
      m_builder(this, m_fieldsArea, m_table.columns) {
  m_builder.setTable(m_table.name);
  auto* outer = new QVBoxLayout(body());
  auto* panels = new QHBoxLayout;
  outer->addLayout(panels, 1);
  // Stretch 3 against the grid panel's 2 shares the width at about 60 to 40; without a grid the
  // fields take it all.
  panels->addWidget(m_fieldsArea, 3);

  auto* codeRow = new QWidget;
  auto* cl = new QHBoxLayout(codeRow);
  cl->setContentsMargins(0, 0, 0, 0);
  auto* codeLabel = new QLabel(QStringLiteral("Codigo (para incluir limpe o campo e tecle <ENTER>"), codeRow);
  codeLabel->setWordWrap(true);
  Codigo = new QLineEdit(codeRow);
  Codigo->setObjectName(QStringLiteral("Codigo"));
  Codigo->setToolTip(
      QStringLiteral("Para incluir um registro limpe o campo e tecle <ENTER>: aparece \"INC\" e o código é "
                     "criado ao gravar"));
  ui::setDigitsOnly(Codigo, 6);
  ui::setWidthInChars(Codigo, 7);
  codeLabel->setBuddy(Codigo);
  cl->addWidget(codeLabel);
  cl->addWidget(Codigo);
  cl->addStretch(1);
  m_builder.wide(codeRow);

  if (m_table.grid) {
    auto* gridPanel = new QWidget(body());
    gridPanel->setObjectName(QStringLiteral("PainelGrade"));
    auto* gl = new QVBoxLayout(gridPanel);
    DBGrid1 = new ui::DataGrid(gridPanel, QStringLiteral("DBGrid1"));
    gl->addWidget(DBGrid1, 1);
    auto* gb = new QHBoxLayout;
    SpeedButton5 = ui::toolButton(gridPanel, "SpeedButton5", QStringLiteral("SELECIONA"));
    SpeedButton1 = ui::toolButton(gridPanel, "SpeedButton1", QStringLiteral("ELIMINA REGISTRO"));
    gb->addWidget(SpeedButton5);
    gb->addWidget(SpeedButton1);
    gl->addLayout(gb);
    panels->addWidget(gridPanel, 2);
    connect(SpeedButton5, &QToolButton::clicked, this, &RegistryForm::SelecionaClick);
    connect(SpeedButton1, &QToolButton::clicked, this, &RegistryForm::EliminaClick);
  }

  auto* footer = new QWidget(body());
  footer->setObjectName(QStringLiteral("Rodape"));
  m_footer = new QHBoxLayout(footer);
  if (m_table.lookup != 0) {
    SpeedButton2 = ui::toolButton(footer, "SpeedButton2", QStringLiteral("Consulta"));
    m_footer->addWidget(SpeedButton2);
    connect(SpeedButton2, &QToolButton::clicked, this, &RegistryForm::ConsultaClick);
  }
  // This stretch must stay the footer's last item: addFooterButton counts on it.
  m_footer->addStretch();
  outer->addWidget(footer);
  resize(1000, 640);

  // typing replaces the code; the fields stay until another record is asked for
  setFocusInAction(Codigo, [this] { Codigo->selectAll(); });
  setExitCheck(Codigo, [this] { return CodigoExit(); });
}

db::Connection& RegistryForm::connection() const {
  return data::DMTab().connection(data::tableDef(m_table.name).db);
}

// Registers a widget for the loops over m_fields, in the order of the calls, which is also the
// order of focus and of the required checks. The column goes to upper case, and the code pointer
// stays null until addCodeField fills it.
void RegistryForm::addField(const char* column, QWidget* w, Kind kind, bool inChain, const char* label) {
  m_fields.push_back({QString::fromUtf8(column).toUpper(), kind, w, nullptr, inChain,
                      label ? QString::fromUtf8(label) : QString()});
}

// Finds the field by its widget, so it has an effect only after the field was added. For a code
// field the widget registered is its edit, not the CodeField.
void RegistryForm::exige(QWidget* campo) {
  for (Field& f : m_fields)
    if (f.widget == campo) f.required = true;
}

// A blank number is accepted; a field that must be filled in needs exige as well.
bool RegistryForm::cnpjAceito(ui::MaskedEdit* campo) {
  if (campo->isBlank() || core::ValidaCnpj(campo->storedText())) return true;
  // a box the user closes: the timed message went before the number could
  // be read again
  ui::Dialogs::messageBox(QStringLiteral("Cnpj inválido"), ui::Icon::Warning);
  campo->setFocus(Qt::OtherFocusReason);
  return false;
}

// Stops at the first required field left empty, so the user is told of one at a time, and sets
// ErroGra to mark the save as failed.
bool RegistryForm::exigidosPreenchidos() {
  for (const Field& f : m_fields) {
    if (!f.required || exigePreenchido(f.widget, f.label)) continue;
    ErroGra = 1;
    return false;
  }
  return true;
}

// Adds a widget with no column of its own: carrega and valores pass over it, leaving its content
// to aposCarregar and valoresExtra. It can still be required, take part in the focus chain and be
// emptied by limpaCampos.
QWidget* RegistryForm::addExtra(const char* label, QWidget* w, bool inChain) {
  m_builder.field(label ? QString::fromUtf8(label) : QString(), w, false);
  addField("", w, Kind::Extra, inChain, label);
  return w;
}

QLineEdit* RegistryForm::addText(const char* column, const char* label, const char* objectName, int maxLength,
                                 bool upperCase) {
  auto* e = m_builder.text(objectName, QString::fromUtf8(label), column, maxLength,
                           upperCase ? ui::TextCase::Upper : ui::TextCase::AsTyped);
  addField(column, e, Kind::Text, true, label);
  return e;
}

QPlainTextEdit* RegistryForm::addMemo(const char* column, const char* label, const char* objectName) {
  auto* m = m_builder.memo(objectName, QString::fromUtf8(label));
  setFocusColours(m);
  addField(column, m, Kind::Memo, true, label);
  return m;
}

CodeField* RegistryForm::addCodeField(const char* column, const char* label, const char* objectName,
                                      CodeField::Config config, const char* buttonName, const char* nameLabel) {
  CodeField* cf = m_builder.code(objectName, QString::fromUtf8(label), std::move(config), buttonName, nameLabel);
  addField(column, cf->edit(), Kind::Code, true, label);
  // Relies on addField having just appended this field; nothing may be added between the two
  // lines.
  m_fields.last().code = cf;
  return cf;
}

ui::DateEdit* RegistryForm::addDate(const char* column, const char* label, const char* objectName,
                                    const QString& invalidMessage) {
  auto* d = m_builder.date(objectName, QString::fromUtf8(label));
  addField(column, d, Kind::Date, true, label);
  // The message is captured by value because the check runs long after this method has returned. A
  // blank date passes.
  setExitCheck(d, [d, invalidMessage] {
    if (d->isValidOrBlank()) return true;
    Mensagem(invalidMessage);
    return false;
  });
  return d;
}

ui::MoneyEdit* RegistryForm::addMoney(const char* column, const char* label, const char* objectName) {
  auto* m = m_builder.money(objectName, QString::fromUtf8(label));
  addField(column, m, Kind::Money, true, label);
  return m;
}

ui::MaskedEdit* RegistryForm::addMasked(const char* column, const char* label, const char* objectName,
                                        const QString& mask) {
  auto* m = m_builder.masked(objectName, QString::fromUtf8(label), mask);
  addField(column, m, Kind::Masked, true, label);
  return m;
}

QWidget* RegistryForm::addPage(const QString& caption) { return m_builder.page(caption); }

void RegistryForm::setGridColumns(const QVector<ui::QueryModel::Column>& columns) {
  if (DBGrid1) DBGrid1->setColumns(columns);
}

void RegistryForm::setGridFields(std::initializer_list<std::tuple<const char*, const char*, int>> columns) {
  QVector<ui::QueryModel::Column> cols;
  for (const auto& [field, title, width] : columns)
    cols.push_back({QString::fromUtf8(field), QString::fromUtf8(title), width});
  setGridColumns(cols);
}

QToolButton* RegistryForm::addFooterButton(const char* objectName, const QString& caption) {
  auto* b = ui::toolButton(m_footer->parentWidget(), objectName, caption);
  // Inserts before the closing stretch, keeping the buttons together at the left: with one button
  // and the stretch the count is 2, so the new button goes in at index 1.
  m_footer->insertWidget(m_footer->count() - 1, b);
  return b;
}

void RegistryForm::addExtraWidget(QWidget* w) { m_builder.wide(w); }

// Comes after the window has added its fields, since the chain is built once from the list as it
// stands here. Fields added with inChain false are left out of it, and GRAVA closes it.
void RegistryForm::finishCreation() {
  auto* row = m_builder.buttonRow();
  Grava = m_builder.button(row, "Grava", QStringLiteral("GRAVA"));
  Grava->setAutoDefault(true);
  m_builder.finish();
  connect(Grava, &QPushButton::clicked, this, &RegistryForm::GravaClick);

  // Enter follows this order; Esc goes back along it to the code field
  QList<QWidget*> chain{Codigo};
  for (const Field& f : m_fields)
    if (f.inChain) chain << f.widget;
  chain << Grava;
  encadeia(chain);
  Form::finishCreation();
}

// Falls back to the code box when no field is in the chain, so callers can set the focus without
// testing for null.
QWidget* RegistryForm::primeiroCampo() const {
  for (const Field& f : m_fields)
    if (f.inChain) return f.widget;
  return Codigo;
}

// Empties line edits and plain text editors, derived classes included; other widgets keep their
// content. The name beside a code is a separate label and is cleared on its own.
void RegistryForm::limpaCampos() {
  for (const Field& f : m_fields) {
    if (auto* e = qobject_cast<QLineEdit*>(f.widget)) e->clear();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(f.widget)) m->clear();
    if (f.code && f.code->nameLabel()) f.code->nameLabel()->clear();
  }
}

// Forgets the loaded record along with the fields, so that a later save cannot compare with it.
// Cod is left alone: CodigoExit sets it when the code box is left.
void RegistryForm::novoRegistro() {
  limpaCampos();
  Codigo->clear();
  m_naTela.clear();
  m_carregado = {};
}

void RegistryForm::focaCodigo() {
  novoRegistro();
  Codigo->setFocus(Qt::OtherFocusReason);
}

// Decides what the code box asks for. With record 12 on screen and "12" still in the box nothing
// is read again, so edits under way survive; "15" empties the form and loads record 15; an empty
// box or "0" starts a new record and shows INC.
bool RegistryForm::CodigoExit() {
  const QString texto = Codigo->text().trimmed();
  // a new record being typed goes on, and so does the record on screen
  if (texto == kInc) {
    Cod = 0;
    m_naTela = kInc;
    return true;
  }
  if (!m_naTela.isEmpty() && texto == m_naTela) return true;
  const int codigo = texto.toInt();
  novoRegistro();
  Cod = codigo;
  if (codigo == 0) {
    Codigo->setText(kInc);
    m_naTela = kInc;
    return true;
  }
  // novoRegistro has just emptied the box, so the typed code is put back.
  Codigo->setText(texto);
  if (carrega(codigo)) return true;
  // True here means the window accepts a code with no record. Remembering it in m_naTela keeps the
  // next exit from the box from emptying the fields typed since.
  if (!codigoInexistente(codigo)) return false;
  // kept for a record of its own under that code
  m_naTela = Codigo->text().trimmed();
  return true;
}

// The plain answer to an unknown code: say so and refuse it. Cod returns to 0 so that no later
// save updates a record that was not found.
bool RegistryForm::codigoInexistente(int) {
  Cod = 0;
  Mensagem(QStringLiteral("Código Inexiste"));
  return false;
}

// Reads the record and fills the fields by kind. Returns false when there is no record, and also
// after a read error, which has by then been shown.
bool RegistryForm::carrega(int codigo) {
  try {
    const auto row = registros::le(m_table.name, m_table.key, codigo);
    if (!row) return false;
    // The box is rewritten from the stored key and m_naTela follows it: "007" typed becomes Cod 7
    // and "7" in both, so the next exit sees the same record and does not load it again.
    Cod = row->toInt(m_table.key);
    Codigo->setText(QString::number(Cod));
    m_naTela = Codigo->text();
    for (const Field& f : m_fields) {
      switch (f.kind) {
        case Kind::Text:
          static_cast<QLineEdit*>(f.widget)->setText(row->toText(f.column, QStringLiteral("..")));
          break;
        case Kind::Memo:
          static_cast<QPlainTextEdit*>(f.widget)->setPlainText(core::fromCrLf(row->toText(f.column)));
          break;
        case Kind::Code:
          static_cast<QLineEdit*>(f.widget)->setText(QString::number(row->toInt(f.column)));
          f.code->refreshName();
          break;
        case Kind::Date:
          static_cast<ui::DateEdit*>(f.widget)->setDate(row->toDate(f.column));
          break;
        case Kind::Money:
          static_cast<ui::MoneyEdit*>(f.widget)->setValue(row->toMoney(f.column));
          break;
        case Kind::Masked:
          static_cast<ui::MaskedEdit*>(f.widget)->setStoredText(row->toText(f.column));
          break;
        case Kind::Extra:
          break;
      }
    }
    // Must run before m_carregado is taken, so that what the window fills in here counts as loaded
    // and not as a change by the user.
    aposCarregar(*row);
    // what a save would write of the record untouched: the fields the
    // user then changes are told from it
    m_carregado = {*row, valores(false)};
    return true;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
}

// Makes the fields ready to be stored, and refuses with ErroGra set when the code box is empty or
// a required field is.
bool RegistryForm::completaCampos() {
  if (Codigo->text().trimmed().isEmpty()) {
    ErroGra = 1;
    Codigo->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Must come before the filling below, which would put ".." into an empty required text and hide
  // that it was missing.
  if (!exigidosPreenchidos()) return false;
  for (const Field& f : m_fields) {
    if (f.kind == Kind::Text) {
      auto* e = static_cast<QLineEdit*>(f.widget);
      if (e->text().isEmpty()) e->setText(QStringLiteral(".."));
    } else if (f.kind == Kind::Memo) {
      auto* m = static_cast<QPlainTextEdit*>(f.widget);
      if (m->toPlainText().isEmpty()) m->setPlainText(QStringLiteral(".."));
    } else if (f.kind == Kind::Code) {
      bool ok = false;
      static_cast<QLineEdit*>(f.widget)->text().trimmed().toInt(&ok);
      // An empty or non-numeric code is stored as 0.
      if (!ok) static_cast<QLineEdit*>(f.widget)->setText(QStringLiteral("0"));
    }
  }
  return true;
}

// Collects the fields into column values, both for a save and, in carrega, for the state it is
// compared with. A memo loaded empty is noted as ".."; completaCampos later puts ".." on screen,
// the two agree, and the memo does not count as changed.
data::Values RegistryForm::valores(bool novo) {
  // an empty text as completaCampos stores it, so that a record read with
  // one is not taken for changed
  const auto texto = [](const QString& t) { return t.isEmpty() ? QStringLiteral("..") : t; };
  data::Values v;
  for (const Field& f : m_fields) {
    switch (f.kind) {
      case Kind::Text:
        v.set(f.column, texto(static_cast<QLineEdit*>(f.widget)->text()));
        break;
      case Kind::Memo:
        // Reverses the fromCrLf done on loading, so that line ends alone do not make the memo
        // differ.
        v.set(f.column, core::toCrLf(texto(static_cast<QPlainTextEdit*>(f.widget)->toPlainText())));
        break;
      case Kind::Code:
        v.set(f.column, f.code->code());
        break;
      case Kind::Date:
        v.set(f.column, static_cast<ui::DateEdit*>(f.widget)->date());
        break;
      case Kind::Money:
        v.set(f.column, static_cast<ui::MoneyEdit*>(f.widget)->value());
        break;
      case Kind::Masked:
        v.set(f.column, static_cast<ui::MaskedEdit*>(f.widget)->storedText());
        break;
      case Kind::Extra:
        break;
    }
  }
  // Runs last, when the columns of the listed fields are already in v.
  valoresExtra(v, novo);
  return v;
}

// Answers true when the check itself fails, so a record whose uses could not be read is not
// deleted.
bool RegistryForm::emUso(int codigo) {
  try {
    const auto recusa = registros::emUso(m_table.name, data::Where::eq(m_table.key, codigo));
    if (!recusa) return false;
    Mensagem(*recusa);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  return true;
}

// False means the deletion was refused and the user already told why. An error from the deletion
// itself goes up to EliminaClick.
bool RegistryForm::eliminaRegistro(int codigo) {
  if (emUso(codigo)) return false;
  registros::elimina(m_table.name, m_table.key, codigo);
  return true;
}

void RegistryForm::listaGrade(const data::Where& filtro) {
  abreGrade(DBGrid1, m_table.name, filtro, m_table.order, m_table.read);
}

// Checks and completes the fields, then updates when Cod holds a code or inserts when it is 0.
// Every early return leaves the form filled in, except where alteradoEmOutraEstacao reloads or
// empties it.
void RegistryForm::GravaClick() {
  ErroGra = 0;
  // the name before the window's own checks (a password, a number)
  if (!Codigo->text().trimmed().isEmpty() && !exigidosPreenchidos()) return;
  if (!completaCampos()) return;
  // Fixed before the try because a successful insert changes Cod, and the catch must still know
  // that the record was new.
  const bool novo = Cod == 0;
  try {
    if (!novo) {
      // m_carregado goes along so that only what changed since loading is written, and a clash
      // with another workstation comes back as an outcome other than Saved.
      const data::SaveOutcome o = registros::altera(m_table.name, m_table.key, Cod, m_carregado, valores(false));
      if (o != data::SaveOutcome::Saved) {
        alteradoEmOutraEstacao(o);
        return;
      }
      listaGrade();
      if (DBGrid1) DBGrid1->locate(m_table.key, Cod);
    } else {
      const data::Values v = valores(true);
      // A window that chooses its own code has it used as it is; otherwise the next code is taken
      // and returned.
      if (const auto proprio = codigoProprio()) {
        registros::incluiComCodigo(m_table.name, m_table.key, *proprio, v);
        Cod = *proprio;
      } else {
        // two workstations can take the same highest code at once: the key
        // refuses the second insert, which then takes the next free code
        Cod = registros::inclui(m_table.name, m_table.key, v);
      }
      Codigo->setText(QString::number(Cod));
      m_naTela = Codigo->text();
      listaGrade();
      if (DBGrid1) DBGrid1->last();
    }
  } catch (const db::Error& e) {
    // a refused insert leaves the record new: the next save must not update
    // the record of the code it tried
    if (novo) Cod = 0;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Comes before focaCodigo, while Cod and the fields still show the record just saved.
  aposGravar();
  focaCodigo();
}

// Handles a save that wrote nothing. Unless the record is gone it is loaded again, which also
// renews m_carregado: if the user loaded "A" and another workstation stored "B", the next save
// compares with "B".
void RegistryForm::alteradoEmOutraEstacao(data::SaveOutcome o) {
  ErroGra = 1;
  listaGrade();
  if (o == data::SaveOutcome::Gone) {
    focaCodigo();
    Mensagem(registros::excluidoPorOutro());
    return;
  }
  // the record as stored is on screen while the message says so
  if (DBGrid1) DBGrid1->locate(m_table.key, Cod);
  // A copy, because carrega and codigoInexistente both write to Cod.
  const int codigo = Cod;
  if (!carrega(codigo)) {
    codigoInexistente(codigo);
    return;
  }
  primeiroCampo()->setFocus(Qt::OtherFocusReason);
  Mensagem(registros::alteradoPorOutro());
}

// Loads the grid's current row even when its code is already on screen, unlike CodigoExit, so
// unsaved edits are replaced. carrega sets m_naTela, so leaving the code box afterwards does not
// read the record a second time.
void RegistryForm::SelecionaClick() {
  if (!DBGrid1 || !DBGrid1->hasCurrent()) return;
  const int codigo = DBGrid1->currentValue(m_table.key).toInt();
  Codigo->setText(QString::number(codigo));
  Cod = codigo;
  if (carrega(Cod)) primeiroCampo()->setFocus(Qt::OtherFocusReason);
  else codigoInexistente(codigo);
}

void RegistryForm::ConsultaClick() {
  const auto row = abreConsulta(m_table.lookup, m_table.lookupPreset);
  // The lookup's row is a map that tells upper from lower case and is asked by upper-case names,
  // hence toUpper on the key.
  if (!row || !row->contains(m_table.key.toUpper())) return;  // no choice: nothing happens
  const int codigo = row->value(m_table.key.toUpper()).toInt();
  Codigo->setText(QString::number(codigo));
  Cod = codigo;
  if (carrega(Cod)) primeiroCampo()->setFocus(Qt::OtherFocusReason);
  else codigoInexistente(codigo);
}

// Deletes the record current in the grid, which need not be the one in the fields. The window's
// own podeEliminar is asked first, then eliminaRegistro checks for use; a refusal by either leaves
// the form as it was.
void RegistryForm::EliminaClick() {
  if (!DBGrid1 || !DBGrid1->hasCurrent()) return;
  const int codigo = DBGrid1->currentValue(m_table.key).toInt();
  if (!podeEliminar(codigo)) return;
  try {
    if (!eliminaRegistro(codigo)) return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  listaGrade();
  Mensagem(m_table.deletedMessage);
  if (DBGrid1) DBGrid1->last();
  // The window's follow-up runs before focaCodigo empties the form.
  aposEliminar();
  focaCodigo();
}

// Lists the grid anew and empties the form, ready for a code; fields filled in before the
// activation are not kept.
void RegistryForm::FormActivate() {
  listaGrade();
  if (DBGrid1) DBGrid1->last();
  focaCodigo();
}

}  // namespace app

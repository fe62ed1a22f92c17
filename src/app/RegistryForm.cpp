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
#include "data/DataModule.h"
#include "platform/core/Text.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Style.h"

namespace app {

namespace {

const QString kInc = QStringLiteral("INC");

// Memos keep Windows line ends in their blobs.
QString toBlobLines(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t;
}

QString fromBlobLines(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

}  // namespace

RegistryForm::RegistryForm(int number, const QString& title, Table table, QWidget* parent)
    : Form(number, title, parent), m_table(std::move(table)) {
  auto* outer = new QVBoxLayout(body());
  auto* panels = new QHBoxLayout;
  outer->addLayout(panels, 1);

  m_fieldsArea = new QWidget(body());
  m_fieldsArea->setObjectName(QStringLiteral("PainelCampos"));
  m_fieldsLayout = new QVBoxLayout(m_fieldsArea);
  panels->addWidget(m_fieldsArea, 3);

  auto* codeLabel = new QLabel(QStringLiteral("Codigo (para incluir limpe o campo e tecle <ENTER>"), m_fieldsArea);
  Codigo = new QLineEdit(m_fieldsArea);
  Codigo->setObjectName(QStringLiteral("Codigo"));
  Codigo->setToolTip(
      QStringLiteral("Para incluir um registro limpe o campo e tecle <ENTER>: aparece \"INC\" e o código é "
                     "criado ao gravar"));
  ui::setDigitsOnly(Codigo, 6);
  codeLabel->setBuddy(Codigo);
  m_fieldsLayout->addWidget(codeLabel);
  m_fieldsLayout->addWidget(Codigo);

  if (m_table.grid) {
    auto* gridPanel = new QWidget(body());
    gridPanel->setObjectName(QStringLiteral("PainelGrade"));
    auto* gl = new QVBoxLayout(gridPanel);
    DBGrid1 = new ui::DataGrid(gridPanel, QStringLiteral("DBGrid1"));
    gl->addWidget(DBGrid1, 1);
    auto* gb = new QHBoxLayout;
    SpeedButton5 = new QToolButton(gridPanel);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("SELECIONA"));
    SpeedButton1 = new QToolButton(gridPanel);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("ELIMINA REGISTRO"));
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
    SpeedButton2 = new QToolButton(footer);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setText(QStringLiteral("Consulta"));
    m_footer->addWidget(SpeedButton2);
    connect(SpeedButton2, &QToolButton::clicked, this, &RegistryForm::ConsultaClick);
  }
  m_footer->addStretch();
  outer->addWidget(footer);
  resize(1000, 640);

  setFocusInAction(Codigo, [this] { CodigoEnter(); });
  setExitCheck(Codigo, [this] { return CodigoExit(); });
}

db::Connection& RegistryForm::connection() const { return data::DMTab().connection(m_table.db); }

QWidget* RegistryForm::addField(const char* column, const char* label, QWidget* w, Kind kind) {
  QWidget* parent = m_pages ? m_pages->widget(m_pages->count() - 1) : m_fieldsArea;
  if (label) {
    auto* l = new QLabel(QString::fromUtf8(label), parent);
    l->setBuddy(w);
    m_fieldsLayout->addWidget(l);
  }
  w->setParent(parent);
  m_fieldsLayout->addWidget(w);
  m_fields.push_back({QString::fromUtf8(column).toUpper(), kind, w});
  return w;
}

QWidget* RegistryForm::addExtra(const char* label, QWidget* w, bool inChain) {
  addField("", label, w, Kind::Extra);
  m_fields.last().inChain = inChain;
  return w;
}

QLineEdit* RegistryForm::addText(const char* column, const char* label, const char* objectName, int maxLength,
                                 bool upperCase) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromUtf8(objectName));
  e->setMaxLength(maxLength);
  if (upperCase) ui::setUpperCase(e);
  addField(column, label, e, Kind::Text);
  return e;
}

QPlainTextEdit* RegistryForm::addMemo(const char* column, const char* label, const char* objectName) {
  auto* m = new QPlainTextEdit;
  m->setObjectName(QString::fromUtf8(objectName));
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  m->setTabChangesFocus(true);
  setFocusColours(m);
  addField(column, label, m, Kind::Memo);
  return m;
}

CodeField* RegistryForm::addCodeField(const char* column, const char* label, const char* objectName,
                                      CodeField::Config config, const char* buttonName, const char* nameLabel) {
  auto* e = new QLineEdit;
  e->setObjectName(QString::fromUtf8(objectName));
  addField(column, label, e, Kind::Code);
  QWidget* parent = e->parentWidget();
  QToolButton* button = nullptr;
  QLabel* name = nullptr;
  if (buttonName || nameLabel) {
    auto* row = new QHBoxLayout;
    if (buttonName) {
      button = new QToolButton(parent);
      button->setObjectName(QString::fromUtf8(buttonName));
      button->setText(QStringLiteral("F2"));
      row->addWidget(button);
    }
    if (nameLabel) {
      name = new QLabel(parent);
      name->setObjectName(QString::fromUtf8(nameLabel));
      row->addWidget(name, 1);
    }
    m_fieldsLayout->addLayout(row);
  }
  auto* cf = new CodeField(this, e, std::move(config), name, button);
  m_fields.last().code = cf;
  return cf;
}

ui::DateEdit* RegistryForm::addDate(const char* column, const char* label, const char* objectName,
                                    const QString& invalidMessage) {
  auto* d = new ui::DateEdit;
  d->setObjectName(QString::fromUtf8(objectName));
  addField(column, label, d, Kind::Date);
  setExitCheck(d, [d, invalidMessage] {
    if (d->isValidOrBlank()) return true;
    Mensagem(invalidMessage);
    return false;
  });
  return d;
}

ui::MoneyEdit* RegistryForm::addMoney(const char* column, const char* label, const char* objectName) {
  auto* m = new ui::MoneyEdit;
  m->setObjectName(QString::fromUtf8(objectName));
  addField(column, label, m, Kind::Money);
  return m;
}

ui::MaskedEdit* RegistryForm::addMasked(const char* column, const char* label, const char* objectName,
                                        const QString& mask) {
  auto* m = new ui::MaskedEdit(mask);
  m->setObjectName(QString::fromUtf8(objectName));
  addField(column, label, m, Kind::Masked);
  return m;
}

QWidget* RegistryForm::addPage(const QString& caption) {
  if (!m_pages) {
    m_pages = new QTabWidget(m_fieldsArea);
    m_pages->setObjectName(QStringLiteral("PageControl1"));
    m_fieldsArea->layout()->addWidget(m_pages);
  }
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("TabSheet%1").arg(m_pages->count() + 1));
  m_fieldsLayout = new QVBoxLayout(page);
  m_pages->addTab(page, caption);
  return page;
}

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
  auto* b = new QToolButton(m_footer->parentWidget());
  b->setObjectName(QString::fromUtf8(objectName));
  b->setText(caption);
  m_footer->insertWidget(m_footer->count() - 1, b);
  return b;
}

void RegistryForm::addExtraWidget(QWidget* w) {
  w->setParent(m_pages ? m_pages->widget(m_pages->count() - 1) : m_fieldsArea);
  m_fieldsLayout->addWidget(w);
}

void RegistryForm::finishCreation() {
  Grava = new QPushButton(QStringLiteral("GRAVA"), m_fieldsArea);
  Grava->setObjectName(QStringLiteral("Grava"));
  Grava->setAutoDefault(true);
  m_fieldsArea->layout()->addWidget(Grava);
  static_cast<QVBoxLayout*>(m_fieldsArea->layout())->addStretch();
  connect(Grava, &QPushButton::clicked, this, &RegistryForm::GravaClick);

  // Enter follows this order; Esc goes back along it to the code field
  QWidget* previous = Codigo;
  for (const Field& f : m_fields) {
    if (!f.inChain) continue;
    setTabOrder(previous, f.widget);
    setEscTarget(f.widget, previous);
    previous = f.widget;
  }
  setTabOrder(previous, Grava);
  setEscTarget(Grava, previous);
  Form::finishCreation();
}

QWidget* RegistryForm::primeiroCampo() const {
  for (const Field& f : m_fields)
    if (f.inChain) return f.widget;
  return Codigo;
}

void RegistryForm::limpaCampos() {
  for (const Field& f : m_fields) {
    if (auto* e = qobject_cast<QLineEdit*>(f.widget)) e->clear();
    else if (auto* m = qobject_cast<QPlainTextEdit*>(f.widget)) m->clear();
    if (f.code && f.code->nameLabel()) f.code->nameLabel()->clear();
  }
}

void RegistryForm::CodigoEnter() {
  limpaCampos();
  Codigo->clear();
}

void RegistryForm::focaCodigo() {
  if (Codigo->hasFocus()) CodigoEnter();
  else Codigo->setFocus(Qt::OtherFocusReason);
}

bool RegistryForm::CodigoExit() {
  if (Codigo->text() == kInc) Codigo->clear();
  Cod = Codigo->text().trimmed().toInt();
  if (Cod == 0) {
    Codigo->setText(kInc);
    return true;
  }
  return carrega(Cod) || codigoInexistente(Cod);
}

bool RegistryForm::codigoInexistente(int) {
  Cod = 0;
  Mensagem(QStringLiteral("Código Inexiste"));
  return false;
}

bool RegistryForm::carrega(int codigo) {
  try {
    db::Query q(connection(), QStringLiteral("select * from ") + m_table.name + QStringLiteral(" where ") +
                                  m_table.key + QStringLiteral(" = :K"));
    q.bind(QStringLiteral("K"), codigo).exec();
    if (!q.next()) return false;
    Cod = q.toInt(m_table.key);
    for (const Field& f : m_fields) {
      switch (f.kind) {
        case Kind::Text:
          static_cast<QLineEdit*>(f.widget)->setText(q.toText(f.column, QStringLiteral("..")));
          break;
        case Kind::Memo:
          static_cast<QPlainTextEdit*>(f.widget)->setPlainText(fromBlobLines(q.toBlobText(f.column)));
          break;
        case Kind::Code:
          static_cast<QLineEdit*>(f.widget)->setText(QString::number(q.toInt(f.column)));
          f.code->refreshName();
          break;
        case Kind::Date:
          static_cast<ui::DateEdit*>(f.widget)->setDate(q.toDate(f.column));
          break;
        case Kind::Money:
          static_cast<ui::MoneyEdit*>(f.widget)->setValue(q.toMoney(f.column));
          break;
        case Kind::Masked:
          static_cast<ui::MaskedEdit*>(f.widget)->setStoredText(q.toText(f.column));
          break;
        case Kind::Extra:
          break;
      }
    }
    aposCarregar(q);
    return true;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
}

bool RegistryForm::completaCampos() {
  if (Codigo->text().trimmed().isEmpty()) {
    ErroGra = 1;
    Codigo->setFocus(Qt::OtherFocusReason);
    return false;
  }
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
      if (!ok) static_cast<QLineEdit*>(f.widget)->setText(QStringLiteral("0"));
    }
  }
  return true;
}

void RegistryForm::bindFields(db::Query& q, bool novo) {
  q.bind(m_table.key, Cod);
  for (const Field& f : m_fields) {
    switch (f.kind) {
      case Kind::Text:
        q.bind(f.column, static_cast<QLineEdit*>(f.widget)->text());
        break;
      case Kind::Memo:
        q.bindBlobText(f.column, toBlobLines(static_cast<QPlainTextEdit*>(f.widget)->toPlainText()));
        break;
      case Kind::Code:
        q.bind(f.column, f.code->code());
        break;
      case Kind::Date: {
        const QDate d = static_cast<ui::DateEdit*>(f.widget)->date();
        if (d.isValid()) q.bind(f.column, d);
        else q.bindNull(f.column, QMetaType::QDate);
        break;
      }
      case Kind::Money:
        q.bindMoney(f.column, static_cast<ui::MoneyEdit*>(f.widget)->value());
        break;
      case Kind::Masked:
        q.bind(f.column, static_cast<ui::MaskedEdit*>(f.widget)->storedText());
        break;
      case Kind::Extra:
        break;
    }
  }
  bindExtra(q, novo);
}

int RegistryForm::codigoNovo() { return db::nextId(connection(), m_table.name, m_table.key); }

void RegistryForm::reopen(const QString& sql) {
  if (DBGrid1) DBGrid1->open(connection(), sql);
}

void RegistryForm::GravaClick() {
  ErroGra = 0;
  if (!completaCampos()) return;
  const bool novo = Cod == 0;
  try {
    if (Cod != 0) {
      db::Query q(connection(), m_table.update);
      bindFields(q, false);
      q.exec();
      reopen(m_table.plainList);
      if (DBGrid1) DBGrid1->locate(m_table.key, Cod);
    } else {
      Cod = codigoNovo();
      // two workstations can take the same highest code at once: the key
      // refuses the second insert, which then takes the next free code
      for (int attempt = 0;; ++attempt) {
        Codigo->setText(QString::number(Cod));
        try {
          db::Query q(connection(), m_table.insert);
          bindFields(q, true);
          q.exec();
          break;
        } catch (const db::Error&) {
          const int again = codigoNovo();
          if (attempt >= 5 || again <= Cod) throw;
          Cod = again;
        }
      }
      reopen(m_table.listByCode);
      if (DBGrid1) DBGrid1->last();
    }
  } catch (const db::Error& e) {
    // a refused insert leaves the record new: the next save must not update
    // the record of the code it tried
    if (novo) Cod = 0;
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  aposGravar();
  focaCodigo();
}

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
  if (!row || !row->contains(m_table.key.toUpper())) return;  // no choice: nothing happens
  const int codigo = row->value(m_table.key.toUpper()).toInt();
  Codigo->setText(QString::number(codigo));
  Cod = codigo;
  if (carrega(Cod)) primeiroCampo()->setFocus(Qt::OtherFocusReason);
  else codigoInexistente(codigo);
}

void RegistryForm::EliminaClick() {
  if (!DBGrid1 || !DBGrid1->hasCurrent()) return;
  const int codigo = DBGrid1->currentValue(m_table.key).toInt();
  if (!podeEliminar(codigo)) return;
  try {
    db::Query q(connection(), m_table.remove);
    q.bind(m_table.key, codigo).exec();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  reopen(m_table.plainList);
  Mensagem(m_table.deletedMessage);
  if (DBGrid1) DBGrid1->last();
  aposEliminar();
  focaCodigo();
}

void RegistryForm::FormActivate() {
  reopen(m_table.listByCode);
  if (DBGrid1) DBGrid1->last();
  focaCodigo();
}

}  // namespace app

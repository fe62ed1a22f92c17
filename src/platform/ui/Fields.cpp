#include "platform/ui/Fields.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"

namespace ui {

namespace {

// Turns what is typed or pasted into capitals before the field takes it.
class UpperCase : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

void setUpperCase(QLineEdit* edit) { edit->setValidator(new UpperCase(edit)); }

namespace {

class LowerCase : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    input = input.toLower();
    return Acceptable;
  }
};

}  // namespace

void setLowerCase(QLineEdit* edit) { edit->setValidator(new LowerCase(edit)); }

void setDigitsOnly(QLineEdit* edit, int maxLength) {
  cliqueEscolheOQueNaoFoiDigitado();
  edit->setMaxLength(maxLength);
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

namespace {

// Qt's own mask characters: '9' is a required digit; the literals of our
// masks are escaped where Qt gives them a meaning.
QString qtInputMask(const QString& mask) {
  QString out;
  for (QChar c : mask) {
    if (c == QLatin1Char('9')) out += QLatin1Char('9');
    else if (QStringLiteral("AaNnXx09Dd#HhBb><!\\[]{}").contains(c)) out += QLatin1Char('\\') + c;
    else out += c;
  }
  return out + QStringLiteral(";_");
}

}  // namespace

MaskedEdit::MaskedEdit(const QString& mask, QWidget* parent) : QLineEdit(parent), m_mask(mask) {
  cliqueEscolheOQueNaoFoiDigitado();
  setInputMask(qtInputMask(mask));
}

void MaskedEdit::setEditMask(const QString& mask) {
  m_mask = mask;
  setInputMask(qtInputMask(mask));
  setText(QString());
}

QString MaskedEdit::storedText() const {
  QString shown = displayText();
  if (shown.size() != m_mask.size()) shown = shown.leftJustified(m_mask.size(), QLatin1Char('_'), true);
  QString out;
  for (int i = 0; i < m_mask.size(); ++i) {
    if (m_mask.at(i) != QLatin1Char('9')) out += m_mask.at(i);
    else out += shown.at(i) == QLatin1Char('_') ? QLatin1Char(' ') : shown.at(i);
  }
  return out;
}

void MaskedEdit::setStoredText(const QString& text) {
  // place by place, so that blanks stay blanks wherever they are
  QString shown;
  for (int i = 0; i < m_mask.size(); ++i) {
    const QChar c = i < text.size() ? text.at(i) : QLatin1Char(' ');
    if (m_mask.at(i) != QLatin1Char('9')) shown += m_mask.at(i);
    else shown += c.isDigit() ? c : QLatin1Char('_');
  }
  setText(shown);
}

bool MaskedEdit::isBlank() const {
  for (int i = 0; i < m_mask.size(); ++i)
    if (m_mask.at(i) == QLatin1Char('9') && storedText().at(i) != QLatin1Char(' ')) return false;
  return true;
}

DateEdit::DateEdit(QWidget* parent) : MaskedEdit(QStringLiteral("99/99/9999"), parent) {}

QDate DateEdit::date() const {
  if (isBlank()) return {};
  const QString t = storedText();
  if (t.contains(QLatin1Char(' '))) return {};
  return core::parseDate(t);
}

void DateEdit::setDate(const QDate& d) { setStoredText(d.isValid() ? core::formatDate(d) : QString()); }

void DateEdit::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F2) {
    Q_EMIT calendarRequested();
    return;
  }
  MaskedEdit::keyPressEvent(e);
}

namespace {

class CellDateEdit : public DateEdit {
 public:
  using DateEdit::DateEdit;

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (isBlank() && !e->text().isEmpty() && e->text().at(0).isDigit()) setCursorPosition(0);
    DateEdit::keyPressEvent(e);
  }
};

}  // namespace

DateEdit* cellDateEdit(QWidget* parent) { return new CellDateEdit(parent); }

QWidget* DateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  return cellDateEdit(parent);
}

void DateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* e = static_cast<DateEdit*>(editor);
  e->setDate(core::parseDate(index.data(Qt::EditRole).toString()));
  e->setCursorPosition(0);
}

void DateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  const auto* e = static_cast<DateEdit*>(editor);
  if (e->isBlank()) {
    model->setData(index, QString(), Qt::EditRole);
    return;
  }
  if (const QDate d = e->date(); d.isValid()) {
    model->setData(index, core::formatDate(d), Qt::EditRole);
    return;
  }
  // a message shown now would run inside the editor's commit
  QTimer::singleShot(0, this, [] { Dialogs::mensagem(kInvalidCellDate); });
}

namespace {

// Digits, a comma and dots as the limit allows; a number beyond the limit
// (or beyond what money keeps) is Invalid, and remembered so that the
// refusal can say why.
class NumeroLimitado : public QValidator {
 public:
  // soNumeros off: any text but a number beyond the limit (what is not a
  // number is for the field's owner to refuse, and say so)
  NumeroLimitado(const Limite& l, bool soNumeros, QObject* parent) : QValidator(parent), m_limite(l) {
    if (soNumeros)
      m_forma = QRegularExpression(QStringLiteral("^%1%2$")
                                       .arg(l.milhares ? QStringLiteral("[0-9.]*") : QStringLiteral("[0-9]*"),
                                            l.decimais ? QStringLiteral("(,[0-9]*)?") : QString()));
  }
  State validate(QString& input, int&) const override {
    m_alemDoLimite = m_separadorFora = false;
    if (!m_forma.pattern().isEmpty() && !m_forma.match(input).hasMatch()) {
      // only digits and the separators the field takes, yet no number: a
      // second comma, a dot among the decimals. Dropped silently, the keys
      // after it made another value ("1,2,3" became 1,23): refused as a key
      // beyond the limit is
      m_separadorFora = std::all_of(input.cbegin(), input.cend(), [this](QChar c) {
        return c.isDigit() || (c == QLatin1Char('.') && m_limite.milhares) || (c == QLatin1Char(',') && m_limite.decimais);
      });
      return Invalid;
    }
    if (!dentroDoLimite(input, m_limite)) {
      m_alemDoLimite = true;
      return Invalid;
    }
    return Acceptable;
  }
  const Limite& limite() const { return m_limite; }
  bool alemDoLimite() const { return m_alemDoLimite; }
  bool separadorFora() const { return m_separadorFora; }

 private:
  Limite m_limite;
  QRegularExpression m_forma;
  mutable bool m_alemDoLimite = false;
  mutable bool m_separadorFora = false;
};

}  // namespace

bool dentroDoLimite(const QString& texto, const Limite& limite) {
  QString inteira = texto.trimmed().section(QLatin1Char(','), 0, 0);
  if (limite.milhares) inteira.remove(QLatin1Char('.'));
  while (inteira.startsWith(QLatin1Char('0'))) inteira.remove(0, 1);
  // more digits than money keeps is beyond any limit
  if (inteira.size() > 14) return false;
  const auto v = core::parseBrMoney(texto, limite.milhares);
  // the limit runs from 0: a value below it is beyond it too
  return !v || (*v >= core::Money() && *v <= limite.maximo);
}

namespace {

bool tecla(QEvent::Type t) {
  return t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride || t == QEvent::InputMethod;
}

// The keys aimed at a field (or a grid) whose limit refusal is on its way
// or on the screen: none reaches it, neither those typed in the same breath
// as the refused one nor those pressed under the message.
class TeclasRetidas : public QObject {
 public:
  static TeclasRetidas& instancia() {
    static TeclasRetidas* t = [] {
      auto* n = new TeclasRetidas;
      qApp->installEventFilter(n);
      return n;
    }();
    return *t;
  }
  void retem(QWidget* w) { m_retidos << w; }
  void solta(QWidget* w) {
    m_retidos.removeOne(w);
    m_retidos.removeAll(nullptr);
  }
  bool retido(const QWidget* w) const {
    for (const QPointer<QWidget>& r : m_retidos)
      if (r && (r == w || r->isAncestorOf(w))) return true;
    return false;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (m_retidos.isEmpty() || !tecla(e->type()) || !o->isWidgetType()) return false;
    return retido(static_cast<QWidget*>(o));
  }

 private:
  QList<QPointer<QWidget>> m_retidos;
};

// What a field held when the run of typing it is taking began (its first
// key since it took the focus): a refused key gives it back, never the part
// of the run the field took before it (a tenth of the value typed).
class InicioDaDigitacao : public QObject {
 public:
  explicit InicioDaDigitacao(QLineEdit* edit) : QObject(edit), m_edit(edit) { edit->installEventFilter(this); }
  QString texto() const { return m_correndo ? m_antes : m_edit->text(); }
  void recomeca() { m_correndo = false; }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) {
      m_correndo = false;
    } else if ((e->type() == QEvent::KeyPress || e->type() == QEvent::InputMethod) && !m_correndo) {
      m_antes = m_edit->text();
      m_correndo = true;
    }
    return false;
  }

 private:
  QLineEdit* m_edit;
  QString m_antes;
  bool m_correndo = false;
};

QString textoDaRecusa(const Limite& l) { return core::foraDoLimite(l.nome, l.maximo, l.casas); }
QString textoDoSeparador(const Limite& l) {
  return QStringLiteral("%1 inválido - digite uma só vírgula, antes das casas decimais (como 1.234,56)").arg(l.nome);
}

// The limit on a field, and what is done when a key would pass it or put a
// separator where no number has one (after the key is over: a message shown
// from inside the field's key handling would run while the field can still
// be touched). retem: the widget the keys that come until the refusal is
// over are kept from; recusa is given what to say.
void limita(QLineEdit* edit, const Limite& limite, bool soNumeros, QWidget* retem,
            std::function<void(const QString&)> recusa) {
  // a field limited again keeps one validator, and one refusal with it
  if (const auto* antes = dynamic_cast<const NumeroLimitado*>(edit->validator()))
    const_cast<NumeroLimitado*>(antes)->deleteLater();
  auto* v = new NumeroLimitado(limite, soNumeros, edit);
  edit->setValidator(v);
  const QPointer<QWidget> alvo = retem;
  QObject::connect(edit, &QLineEdit::inputRejected, v, [edit, v, alvo, recusa = std::move(recusa)] {
    if ((!v->alemDoLimite() && !v->separadorFora()) || edit->validator() != v || !alvo ||
        TeclasRetidas::instancia().retido(alvo))
      return;
    TeclasRetidas::instancia().retem(alvo);
    const QString texto = v->alemDoLimite() ? textoDaRecusa(v->limite()) : textoDoSeparador(v->limite());
    QTimer::singleShot(0, v, [alvo, recusa, texto] {
      recusa(texto);
      if (alvo) TeclasRetidas::instancia().solta(alvo);
    });
  });
}

}  // namespace

void limitaNumero(QLineEdit* edit, const Limite& limite) {
  cliqueEscolheOQueNaoFoiDigitado();
  InicioDaDigitacao* inicio = nullptr;
  for (QObject* c : edit->children())
    if ((inicio = dynamic_cast<InicioDaDigitacao*>(c))) break;
  if (!inicio) inicio = new InicioDaDigitacao(edit);
  const QPointer<QLineEdit> campo = edit;
  limita(edit, limite, true, edit, [campo, inicio](const QString& texto) {
    // the field as it was before the run that broke the limit, the focus in it
    if (campo) {
      campo->setText(inicio->texto());
      inicio->recomeca();
    }
    Dialogs::mensagem(texto);
    if (campo && campo->isVisible() && campo->window()->isActiveWindow()) campo->setFocus(Qt::OtherFocusReason);
  });
}

QWidget* CelulasLimitadas::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
  QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
  const QVariant l = index.data(kLimiteRole);
  auto* e = qobject_cast<QLineEdit*>(w);
  if (!e || !l.canConvert<Limite>()) return w;
  const Limite limite = l.value<Limite>();
  e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // the edit ends first, the cell keeping its value, then the refusal is
  // said; no key reaches the grid meanwhile (one would open the cell again)
  const QPointer<const CelulasLimitadas> celulas = this;
  const QPointer<QLineEdit> editor = e;
  QWidget* grade = qobject_cast<QAbstractItemView*>(parent->parentWidget());
  limita(e, limite, false, grade ? grade : parent, [celulas, editor](const QString& texto) {
    if (celulas && editor)
      Q_EMIT const_cast<CelulasLimitadas*>(celulas.data())->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    Dialogs::mensagem(texto);
  });
  return e;
}

void limitaCelulas(QAbstractItemView* view) { view->setItemDelegate(new CelulasLimitadas(view)); }

MoneyEdit::MoneyEdit(QWidget* parent) : QLineEdit(parent) {
  limitaNumero(this, Limite{});
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void MoneyEdit::setLimite(const Limite& limite) { limitaNumero(this, limite); }

core::Money MoneyEdit::value() const { return core::parseBrMoney(text()).value_or(core::Money{}); }

void MoneyEdit::setValue(core::Money v) { setText(core::formatFloat(QStringLiteral("##,###,##0.00"), v)); }

void MoneyEdit::normalise() {
  // shown in its form, still what the user typed
  const bool digitado = isModified();
  setValue(value());
  setModified(digitado);
}

void MoneyEdit::focusOutEvent(QFocusEvent* e) {
  // a message over the window has not taken the user out of the field
  if (!Dialogs::mensagemNaTela()) normalise();
  QLineEdit::focusOutEvent(e);
}

}  // namespace ui

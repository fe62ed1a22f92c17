// The first click into a field since it took the focus (the click that
// brings it, or one into a field entered by a key): what the user did not
// type there is chosen, so that what is typed replaces it, as entering the
// field by Enter or Tab does. One rule for every line edit of the program (the
// shared fields, the form builder's, a window's own, an editable list's).
#include <QApplication>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QValidator>

#include "platform/ui/Fields.h"

namespace ui {

namespace {

// The places of an input mask that take a character, and the character
// that shows an untyped one.
struct Mascara {
  QList<bool> lugares;
  QChar branco = QLatin1Char(' ');
};

Mascara mascaraDe(const QLineEdit* e) {
  Mascara m;
  if (const auto* me = qobject_cast<const MaskedEdit*>(e)) {
    for (QChar c : me->mask()) m.lugares << (c == QLatin1Char('9'));
    m.branco = QLatin1Char('_');
    return m;
  }
  // Qt's own form: the characters that take a value, escaped literals
  // and the case marks aside
  QString mask = e->inputMask();
  if (const int sep = mask.lastIndexOf(QLatin1Char(';')); sep >= 0 && sep == mask.size() - 2) {
    m.branco = mask.at(sep + 1);
    mask.truncate(sep);
  }
  static const QString kLugares = QStringLiteral("AaNnXx90Dd#HhBb");
  for (int i = 0; i < mask.size(); ++i) {
    const QChar c = mask.at(i);
    if (c == QLatin1Char('\\')) {
      ++i;
      m.lugares << false;
    } else if (!QStringLiteral("><!").contains(c)) {
      m.lugares << kLugares.contains(c);
    }
  }
  return m;
}

// The first place of the mask not typed; -1 when every place is.
int primeiroBranco(const QLineEdit* e) {
  const Mascara m = mascaraDe(e);
  const QString shown = e->displayText();
  for (int i = 0; i < m.lugares.size() && i < shown.size(); ++i)
    if (m.lugares[i] && shown.at(i) == m.branco) return i;
  return -1;
}

bool soZeros(const QLineEdit* e) {
  const Mascara m = mascaraDe(e);
  const QString shown = e->displayText();
  bool algum = false;
  for (int i = 0; i < m.lugares.size() && i < shown.size(); ++i) {
    if (!m.lugares[i]) continue;
    if (shown.at(i) != QLatin1Char('0')) return false;
    algum = true;
  }
  return algum;
}

// A placeholder of an empty text ("..", "." as registries store one) or a
// zero ("0", "0,00", "0.000").
bool vazioOuZero(const QString& texto) {
  static const QRegularExpression placeholder(QStringLiteral("^\\s*\\.{1,3}\\s*$"));
  static const QRegularExpression zero(QStringLiteral("^\\s*0*[.,]?0*\\s*$"));
  return placeholder.match(texto).hasMatch() || (texto.contains(QLatin1Char('0')) && zero.match(texto).hasMatch());
}

// A field digits go into and letters do not (a value, a quantity, a code):
// a number is typed whole.
bool numerico(const QLineEdit* e) {
  const QValidator* v = e->validator();
  if (!v) return false;
  QString letra = QStringLiteral("A"), digito = QStringLiteral("1");
  int pos = 1;
  return v->validate(letra, pos) == QValidator::Invalid && v->validate(digito, pos) != QValidator::Invalid;
}

// What a field was given while a click brought the focus into it.
constexpr char kProposta[] = "propostaDoClique";

class CliqueNoCampo : public QObject {
 public:
  static void instala() {
    static CliqueNoCampo* c = [] {
      auto* n = new CliqueNoCampo(qApp);
      qApp->installEventFilter(n);
      return n;
    }();
    (void)c;
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    switch (e->type()) {
      case QEvent::FocusOut:
        // a click is taking the focus from a field: the window's line edits
        // as the user saw them when they clicked, before what the one left
        // does on its way out (a record loaded, a value proposed)
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason && o->isWidgetType()) {
          m_vistos.clear();
          m_janela = static_cast<QWidget*>(o)->window();
          for (QLineEdit* c : m_janela->findChildren<QLineEdit*>()) m_vistos.insert(c, c->text());
        }
        break;
      case QEvent::FocusIn:
        // the field takes the rule again at the first click since it took
        // the focus, by a key or by that click
        if (m_clicado && o->isWidgetType() && (m_clicado == o || m_clicado->focusProxy() == o)) m_clicado = nullptr;
        if (static_cast<QFocusEvent*>(e)->reason() == Qt::MouseFocusReason && o->isWidgetType()) {
          auto* w = static_cast<QWidget*>(o);
          m_focado = w;
          if (w->window() != m_janela) {
            m_vistos.clear();
            m_janela = w->window();
          }
          // before the field's own handlers propose anything
          for (QLineEdit* c : {qobject_cast<QLineEdit*>(w), editDoCombo(w)})
            if (c && !m_vistos.contains(c)) m_vistos.insert(c, c->text());
        }
        break;
      case QEvent::MouseButtonPress: {
        const QPointer<QWidget> focado = m_focado;
        m_focado = nullptr;
        auto* campo = qobject_cast<QLineEdit*>(o);
        const auto* m = static_cast<QMouseEvent*>(e);
        const bool deuOFoco = campo && focado && (focado == campo || focado == campo->focusProxy());
        const QString visto = deuOFoco ? m_vistos.value(campo, campo->text()) : campo ? campo->text() : QString();
        m_vistos.clear();
        if (!campo || m->button() != Qt::LeftButton || m->modifiers() != Qt::NoModifier || !campo->hasFocus() ||
            campo->isReadOnly())
          break;
        // a second click puts the cursor where it falls, as any click
        if (m_clicado == campo) break;
        m_clicado = campo;
        if (!escolhe(campo, deuOFoco, visto)) break;
        // the press would put the cursor where it fell: it stays where it
        // was put, until the button is up again
        m_segurado = campo;
        return true;
      }
      case QEvent::MouseMove:
        if (m_segurado && o == m_segurado && (static_cast<QMouseEvent*>(e)->buttons() & Qt::LeftButton)) return true;
        break;
      case QEvent::MouseButtonRelease:
        if (m_segurado && o == m_segurado) {
          m_segurado = nullptr;
          return true;
        }
        m_focado = nullptr;
        break;
      case QEvent::KeyPress:
        m_focado = nullptr;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  using QObject::QObject;

  static QLineEdit* editDoCombo(QWidget* w) {
    for (QLineEdit* c : w->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
      if (c->focusProxy() == w) return c;
    return nullptr;
  }

  // What the click into campo chooses; false: the cursor goes where the
  // click fell (a text of the user's own, a record's name, address ...).
  static bool escolhe(QLineEdit* campo, bool deuOFoco, const QString& visto) {
    // chosen on the way in by a handler (its selectAll): it stays chosen
    if (deuOFoco && campo->hasSelectedText()) return true;
    // put there on the way in, now or at an earlier click, and not typed
    // over since: a proposal until the user types
    bool posto = campo->text() != visto;
    if (posto) campo->setProperty(kProposta, campo->text());
    else posto = !campo->isModified() && !campo->text().isEmpty() && campo->property(kProposta).toString() == campo->text();
    if (!campo->inputMask().isEmpty()) {
      // a mask is typed from its first blank; one full of what the user
      // did not type (a proposed or a record's date, a zeroed number) is
      // typed over whole
      if (!posto) {
        if (const int b = primeiroBranco(campo); b >= 0) {
          campo->setCursorPosition(b);
          return true;
        }
      }
      if (posto || soZeros(campo) || !campo->isModified()) {
        campo->selectAll();
        return true;
      }
      return false;
    }
    if (campo->text().isEmpty()) return false;
    if (posto || vazioOuZero(campo->text()) || (numerico(campo) && !campo->isModified())) {
      campo->selectAll();
      return true;
    }
    return false;
  }

  QPointer<QWidget> m_focado;
  QPointer<QLineEdit> m_segurado;
  QPointer<QLineEdit> m_clicado;  // clicked since it took the focus
  QPointer<QWidget> m_janela;
  QHash<QLineEdit*, QString> m_vistos;
};

}  // namespace

void cliqueEscolheOQueNaoFoiDigitado() { CliqueNoCampo::instala(); }

}  // namespace ui

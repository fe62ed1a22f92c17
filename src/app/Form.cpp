#include "app/Form.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScopeGuard>
#include <QSet>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "data/Session.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"

namespace app {

Form::Form(int number, const QString& title, QWidget* parent) : QDialog(parent), m_number(number) {
  setObjectName(QStringLiteral("RepForDet%1").arg(number, 3, 10, QLatin1Char('0')));
  tituloDaJanela(title);
  setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose, true);
  ui::cliqueEscolheOQueNaoFoiDigitado();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_title = new QLabel(title, this);
  m_title->setObjectName(QStringLiteral("LabelTitulo"));
  m_title->setAlignment(Qt::AlignCenter);
  m_title->setMinimumHeight(40);
  QPalette p = m_title->palette();
  p.setColor(QPalette::Window, ui::tcolor(0x804000));
  p.setColor(QPalette::WindowText, Qt::white);
  m_title->setPalette(p);
  m_title->setAutoFillBackground(true);
  m_title->setProperty("fonteFixa", true);
  QFont f = m_title->font();
  f.setPointSize(14);
  f.setBold(true);
  m_title->setFont(f);
  layout->addWidget(m_title);
  m_body = new QWidget(this);
  m_body->setObjectName(QStringLiteral("Corpo"));
  layout->addWidget(m_body, 1);
  // the field that takes the focus, by a key, a click or the program, is
  // brought into sight in whatever scrolls it (the body, a page)
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) {
    if (agora && agora->window() == this) mostraFocado(agora);
  });
}

void Form::mostraFocado(QWidget* campo) {
  const auto mostra = [this](QWidget* w) {
    for (QWidget* p = w->parentWidget(); p && p != this; p = p->parentWidget()) {
      auto* area = qobject_cast<QScrollArea*>(p);
      // the whole field (Qt brings a text box's cursor alone into sight:
      // a memo's top half stayed below the screen)
      if (area && area->widget() && area->widget()->isAncestorOf(w)) {
        const QRect r(w->mapTo(area->widget(), QPoint(0, 0)), w->size());
        area->ensureVisible(r.center().x(), r.center().y(), r.width() / 2 + 8, r.height() / 2 + 8);
      }
    }
  };
  mostra(campo);
  // a field on a page or panel just shown has its place once laid out
  QTimer::singleShot(0, this, [mostra, c = QPointer<QWidget>(campo)] {
    if (c && c->hasFocus()) mostra(c);
  });
}

void Form::finishCreation() {
  for (QWidget* w : findChildren<QWidget*>()) watch(w);
  ajustaATela();
}

void Form::ajustaATela() {
  // a shown window fitted again keeps the field the user is in: moved into
  // the scroll area its body lost the focus, and the field left so ran its
  // exit (a manufacturer field left empty on opening said "Código
  // inválido", or took "0", the focus falling on the next field)
  const QPointer<QWidget> foco = isVisible() ? focusWidget() : nullptr;
  m_reajustando = true;
  const auto fim = qScopeGuard([this, foco] {
    if (foco && foco->isVisible() && foco->window() == this && QApplication::focusWidget() != foco &&
        (isActiveWindow() || !QApplication::focusWidget()))
      foco->setFocus(Qt::OtherFocusReason);
    m_reajustando = false;
  });
  auto* rolagem = findChild<QScrollArea*>(QStringLiteral("Rolagem"), Qt::FindDirectChildrenOnly);
  if (rolagem) {
    ui::fitWindow(this, m_body);
  } else if (!ui::fitWindow(this)) {
    // more than the screen holds even with smaller type: the body scrolls,
    // the title band stays
    rolagem = new QScrollArea(this);
    rolagem->setObjectName(QStringLiteral("Rolagem"));
    rolagem->setWidgetResizable(true);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setFocusPolicy(Qt::NoFocus);  // as ui::PaginaRolante
    layout()->replaceWidget(m_body, rolagem);
    rolagem->setWidget(m_body);
    rolagem->show();
    ui::fitWindow(this, m_body);
  }
  m_larguraAjustada = minimumSizeHint().width();
}

bool Form::event(QEvent* e) {
  // the window's layout has taken its controls' new sizes by now
  if (e->type() == QEvent::LayoutRequest && isVisible() && !m_reajustePedido) {
    m_reajustePedido = true;
    QTimer::singleShot(0, this, [this] {
      m_reajustePedido = false;
      reajustaSeCresceu();
    });
  }
  return QDialog::event(e);
}

void Form::reajustaSeCresceu() {
  if (!isVisible() || (windowState() & Qt::WindowMinimized)) return;
  const int largura = minimumSizeHint().width();
  if (largura <= ui::roomOnScreen().width() || largura <= m_larguraAjustada) return;
  ajustaATela();
}

void Form::watch(QWidget* w) {
  // tools that read the screen (and testers) find every control by its name
  if (w->accessibleName().isEmpty() && !w->objectName().isEmpty() &&
      !w->objectName().startsWith(QLatin1String("qt_")))
    w->setAccessibleName(w->objectName());
  // a list box shows its focus as an edit does
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) setFocusColours(w);
  w->installEventFilter(this);
}

void Form::setEscTarget(QWidget* field, QWidget* previous) { m_esc[field] = previous; }

void Form::encadeia(const QList<QWidget*>& fields) {
  for (int i = 1; i < fields.size(); ++i) {
    setTabOrder(fields.at(i - 1), fields.at(i));
    setEscTarget(fields.at(i), fields.at(i - 1));
  }
}

void Form::setEnterAction(QWidget* field, std::function<void()> action) { m_enter[field] = std::move(action); }

void Form::setExitCheck(QWidget* field, std::function<bool()> check) { m_exit[field] = std::move(check); }

void Form::setFocusColours(QWidget* field, bool on) {
  if (field->property("coresDeFoco").toBool() == on) return;
  field->setProperty("coresDeFoco", on);
  // a style sheet's rules read the property when the field is polished:
  // one polished already reads it again
  if (field->testAttribute(Qt::WA_WState_Polished) && !field->styleSheet().isEmpty()) {
    field->style()->unpolish(field);
    field->style()->polish(field);
  }
}

void Form::setFocusInAction(QWidget* field, std::function<void()> action) {
  m_focusIn[field] = std::move(action);
}

void Form::Mensagem(const QString& text) { ui::Dialogs::mensagem(text); }

bool Form::doEditorDaGrade(const QWidget* grade) {
  const QWidget* f = QApplication::focusWidget();
  return grade && f && f != grade && grade->isAncestorOf(f);
}

bool Form::exigePreenchido(QWidget* campo, const QString& rotulo) {
  QString texto;
  if (auto* e = qobject_cast<QLineEdit*>(campo)) texto = e->text();
  else if (auto* m = qobject_cast<QPlainTextEdit*>(campo)) texto = m->toPlainText();
  texto = texto.trimmed();
  if (!texto.isEmpty() && texto != QLatin1String("..")) return true;
  Mensagem(QStringLiteral("Preencha o campo \"%1\" antes de gravar").arg(rotulo.trimmed()));
  // the pages it lies on come forward
  for (QWidget* w = campo; w && w->parentWidget(); w = w->parentWidget())
    for (QWidget* p = w->parentWidget(); p; p = p->parentWidget())
      if (auto* abas = qobject_cast<QTabWidget*>(p)) {
        if (const int i = abas->indexOf(w); i >= 0) abas->setCurrentIndex(i);
        break;
      }
  campo->setFocus(Qt::OtherFocusReason);
  return false;
}

void Form::Mensagem(int tipo, const QString& text) { ui::Dialogs::mensagem(tipo, text); }

void Form::tituloDaJanela(const QString& band) {
  // the taskbar tells the windows apart by their own caption; the slogan follows
  const QString caption = band.simplified();
  setWindowTitle(caption.isEmpty() ? QStringLiteral("S. Pelm Q.B.") : caption + QStringLiteral(" - S. Pelm Q.B."));
}

void Form::closeEvent(QCloseEvent* e) {
  QDialog::closeEvent(e);
  // closed and hidden (the dialog's reject hid it): the close is taken as
  // done without Qt's, which would destroy the platform window
  if (e->isAccepted() && !isVisible() && property(kKeptWindow).toBool()) e->ignore();
}

void Form::showEvent(QShowEvent* e) {
  // a window that retitles its band before showing is named by it
  tituloDaJanela(m_title->text());
  QDialog::showEvent(e);
  if (!m_activated) {
    m_activated = true;
    Par = data::Session::current().Par;
    FormActivate();
    Q_EMIT firstActivated();
  }
}

void Form::keyPressEvent(QKeyEvent* e) {
  // the keys QDialog would press its default button for
  const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
                     (!e->modifiers() || (e->modifiers() & Qt::KeypadModifier && e->key() == Qt::Key_Enter));
  if (enter) {
    QWidget* f = focusWidget();
    // a cell's editor ignores Enter, which its grid's delegate has taken to
    // commit the cell once the key is done: moving the focus out of it here
    // closed it first, and the commit then reached a grid that no longer
    // held it
    bool naGrade = false;
    for (QWidget* w = f; w && w != this && !naGrade; w = w->parentWidget())
      naGrade = qobject_cast<QAbstractItemView*>(w) != nullptr;
    const bool keepsEnter = qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f) || naGrade;
    if (f && !keepsEnter) focusNextChild();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

void Form::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && !isActiveWindow()) {
    m_focoAoSair = focusWidget();
    m_saiu = true;
  }
  if (e->type() == QEvent::WindowStateChange && PodeMinimizar == 0 && (windowState() & Qt::WindowMinimized)) {
    setWindowState(windowState() & ~Qt::WindowMinimized);
    // the platform may report the state more than once: one message
    if (!m_minimizeRefused) {
      m_minimizeRefused = true;
      QTimer::singleShot(0, this, [this] {
        m_minimizeRefused = false;
        Mensagem(QStringLiteral("Vc não tem permissão para minimizar"));
      });
    }
  }
}

namespace {

// A styled field takes its focus colour from its style sheet: an edit's
// rule follows the focus by itself (polishing it again at every focus
// change parsed its sheet again), any other goes by the "foco" rule.
void marcaFoco(QWidget* w, bool foco) {
  if (qobject_cast<QLineEdit*>(w) || w->styleSheet().isEmpty() || w->property("foco").toBool() == foco) return;
  w->setProperty("foco", foco);
  w->style()->unpolish(w);
  w->style()->polish(w);
  w->update();
}

}  // namespace

bool Form::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return QDialog::eventFilter(o, e);
  switch (e->type()) {
    case QEvent::KeyPress: {
      auto* k = static_cast<QKeyEvent*>(e);
      // a key still held from the window that opened this one (Enter on a
      // menu entry) repeats here: it is not this window's (an Enter that
      // reached the first field left it and went on to the next)
      if (k->isAutoRepeat() && !m_teclaPropria) return true;
      if (!k->isAutoRepeat()) m_teclaPropria = true;
      Key2 = k->key();
      if (k->key() == Qt::Key_Escape) {
        if (m_esc.contains(w)) {
          // back to the field before, or the one before that while a field
          // is left out now (hidden, disabled): past the first, closed
          const auto foraAgora = [](const QWidget* c) { return c->isHidden() || !c->isEnabled(); };
          QWidget* antes = m_esc.value(w);
          QSet<QWidget*> vistos;
          while (antes && foraAgora(antes) && !vistos.contains(antes)) {
            vistos << antes;
            antes = m_esc.value(antes);
          }
          if (antes && !foraAgora(antes)) antes->setFocus(Qt::OtherFocusReason);
          else close();
          return true;
        }
        // a list takes Esc as a letter of its search: an Esc that reaches
        // the list itself (a cell being changed has its own editor), like
        // one in a field without a field before it, closes the window
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w)) {
          close();
          return true;
        }
      }
      if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        const auto it = m_enter.constFind(w);
        if (it != m_enter.constEnd()) {
          // Enter a cell's editor passed on to its grid: the grid's delegate
          // stores the cell once the key is done, so the grid's action runs
          // after that (run now, moving the cursor closed the editor first
          // and the store reached a grid that no longer held it)
          if (qobject_cast<QAbstractItemView*>(w) && doEditorDaGrade(w)) {
            QTimer::singleShot(0, w, [action = it.value()] { action(); });
            return true;
          }
          it.value()();
          return true;
        }
        // Enter on the button that has the focus presses it, whatever its
        // autoDefault
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->hasFocus()) {
          if (b->isEnabled()) b->click();
          return true;
        }
        const bool keepsEnter = qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                                qobject_cast<QAbstractItemView*>(w);
        // a list box moves on too: Enter there never reaches the window's
        // default button (which would save and leave the page)
        if (!keepsEnter && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))) {
          focusNextChild();
          return true;
        }
      }
      break;
    }
    case QEvent::FocusIn: {
      if (w->property("coresDeFoco").toBool()) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, ui::focusColor());
        w->setPalette(p);
        marcaFoco(w, true);
      }
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      const auto it = m_focusIn.constFind(w);
      // coming back to the window is no entry into the field it left, but
      // is into one the focus was put in meanwhile (after a refusal)
      const bool volta = reason == Qt::ActiveWindowFocusReason && (!m_saiu || w == m_focoAoSair);
      if (it != m_focusIn.constEnd() && !volta && reason != Qt::PopupFocusReason && !m_reajustando) {
        // a value it proposes is chosen by a click as by the keys (the
        // shared fields' rule)
        const auto action = it.value();  // the action may replace the table's entries
        action();
      }
      break;
    }
    case QEvent::FocusOut: {
      if (w->property("coresDeFoco").toBool()) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, ui::blurColor());
        w->setPalette(p);
        marcaFoco(w, false);
      }
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      const auto it = m_exit.constFind(w);
      // no check when leaving by Esc, for a modal window or a popup
      if (it != m_exit.constEnd() && Key2 != Qt::Key_Escape && reason != Qt::PopupFocusReason &&
          reason != Qt::ActiveWindowFocusReason && !m_refocusPending && !m_reajustando) {
        m_saidaPeloMouse = reason == Qt::MouseFocusReason;
        const bool ok = it.value()();
        m_saidaPeloMouse = false;
        if (!ok) {
          m_refocusPending = true;
          QPointer<QWidget> field = w;
          QTimer::singleShot(0, this, [this, field] {
            // the field the focus went to meanwhile is left without its check
            if (field) field->setFocus(Qt::OtherFocusReason);
            m_refocusPending = false;
          });
        }
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(o, e);
}

}  // namespace app

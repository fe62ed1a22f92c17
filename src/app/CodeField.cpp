/*
 * Ties a code edit to the registry it points to. The constructor hooks in twice: an event filter
 * catches F2 and focus, and the form's exit check runs check when the field is left. Consulta
 * fills in a code from the lookup, check vets a typed one, and both take the label's name from the
 * same registry read.
 */
#include "app/CodeField.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/Form.h"
#include "app/LookupForm.h"
#include "app/Registros.h"
#include "platform/ui/Fields.h"

namespace app {

// The edit is the parent, so this object is deleted with it and the caller need not keep the
// pointer.
CodeField::CodeField(Form* form, QLineEdit* edit, Config config, QLabel* nameLabel, QAbstractButton* f2)
    : QObject(edit), m_form(form), m_edit(edit), m_config(std::move(config)), m_label(nameLabel) {
  ui::setDigitsOnly(edit, m_config.maxLength);
  edit->installEventFilter(this);
  form->setExitCheck(edit, [this] { return check(); });
  if (f2) connect(f2, &QAbstractButton::clicked, this, &CodeField::Consulta);
}

int CodeField::code() const {
  bool ok = false;
  const int v = m_edit->text().trimmed().toInt(&ok);
  return ok ? v : 0;
}

void CodeField::Consulta() {
  if (m_config.lookup == 0) {
    if (!m_config.semConsulta.isEmpty()) Form::Mensagem(m_config.semConsulta);
    return;
  }
  const auto row = abreConsulta(m_config.lookup, m_config.lookupPreset);
  m_edit->setText(QString::number(codigoEscolhido(row, 0, m_config.key)));
  refreshName();
  // Comes last, so that a slot already finds the new code and name in place; it is also emitted
  // when nothing was chosen.
  Q_EMIT chosen();
}

std::optional<QString> CodeField::lookupName(int code) const {
  return registros::nome(m_config.table, m_config.key, m_config.name, code);
}

bool CodeField::check() {
  if (m_edit->text().trimmed().isEmpty()) {
    if (m_config.emptyOpensLookup) {
      // the lookup opens once the focus has settled on the next field; its
      // choice (or "0") is a code that needs no further check
      QTimer::singleShot(0, this, [this] {
        // Tested again because the field may have been filled before the timer fires.
        if (m_edit->text().trimmed().isEmpty()) Consulta();
      });
      return true;
    }
    m_edit->setText(QStringLiteral("0"));
  }
  bool ok = false;
  const int n = m_edit->text().trimmed().toInt(&ok);
  if (ok && n == 0) {
    if (m_label) m_label->clear();
    return true;
  }
  // Text that toInt cannot convert, such as a number too large for an int, is refused like an
  // unknown code.
  const auto name = ok ? lookupName(n) : std::nullopt;
  if (!name) {
    Form::Mensagem(m_config.notFound);
    return false;
  }
  if (m_label) m_label->setText(*name);
  return true;
}

void CodeField::refreshName() {
  if (!m_label) return;
  const int n = code();
  const auto name = n != 0 ? lookupName(n) : std::nullopt;
  m_label->setText(name.value_or(QString()));
}

bool CodeField::eventFilter(QObject* o, QEvent* e) {
  if (o == m_edit) {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
      Consulta();
      return true;
    }
    if (e->type() == QEvent::FocusIn && m_label) {
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      // Entering the field clears the name, which may stop matching while the code is edited;
      // check puts it back on leaving. Returning from another window or a popup is not a new
      // entry, so the name stays.
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) m_label->clear();
    }
  }
  return QObject::eventFilter(o, e);
}

}  // namespace app

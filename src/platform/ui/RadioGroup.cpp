/*
 * Lays out radio buttons in a titled box and gives each one its position in the item list as its
 * id, so the choice is read and set by that id.
 */
#include "platform/ui/RadioGroup.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>

namespace ui {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, const QString& name,
                       bool horizontal)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
  setObjectName(name);
  QBoxLayout* l = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                             : static_cast<QBoxLayout*>(new QVBoxLayout(this));
  for (int i = 0; i < items.size(); ++i) {
    auto* b = new QRadioButton(items.at(i), this);
    // Without an id of its own a button would get a negative one from Qt, and checkedId could not
    // serve as the index.
    m_group->addButton(b, i);
    l->addWidget(b);
  }
  connect(m_group, &QButtonGroup::idClicked, this, &RadioGroup::clicked);
}

int RadioGroup::itemIndex() const { return m_group->checkedId(); }

void RadioGroup::setItemIndex(int index) {
  if (index < 0 || index >= count()) {
    // no choice: exclusive groups keep one checked unless told not to
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons()) b->setChecked(false);
    m_group->setExclusive(true);
    return;
  }
  // setChecked does not raise idClicked, so a choice made by code emits no clicked.
  m_group->button(index)->setChecked(true);
}

int RadioGroup::count() const { return m_group->buttons().size(); }

}  // namespace ui

#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace ui {

// A captioned group of radio buttons whose choice is an item index, as the
// windows store it: 0, 1, 2 ... in the order of the items, -1 for none.
class RadioGroup : public QGroupBox {
  Q_OBJECT
 public:
  RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr,
             const QString& name = QString(), bool horizontal = false);

  int itemIndex() const;
  // -1 leaves no item chosen.
  void setItemIndex(int index);
  int count() const;

 Q_SIGNALS:
  // The user chose an item.
  void clicked(int index);

 private:
  QButtonGroup* m_group;
};

}  // namespace ui

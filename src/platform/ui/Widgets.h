#pragma once
#include <QFrame>

namespace ui {

// A plain panel (rounded by FormataTela unless its "tag" is 11).
class Panel : public QFrame {
  Q_OBJECT
 public:
  explicit Panel(QWidget* parent = nullptr, const QString& name = QString());
};

}  // namespace ui

#pragma once
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QString>
#include <QVector>

#include "platform/ui/QueryModel.h"

class QAbstractItemModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QWidget;

// The controls every window makes, each named by its documented name (its
// Qt object name) so that tests and tools find it.
namespace ui {

class DataGrid;

enum class TextCase { AsTyped, Upper, Lower };

// A label that keeps the height its text takes at a width until the text,
// its font or its margins change: a window's layouts ask a label that wraps
// many times a pass, and each asking laid its text out again.
class Rotulo : public QLabel {
 public:
  using QLabel::QLabel;
  int heightForWidth(int width) const override;

 private:
  // a few widths: a layout asks at its minimum and at the width it gives
  struct Altura {
    int largura = -1, altura = 0;
  };
  mutable Altura m_alturas[4];
  mutable int m_proxima = 0;
  mutable QString m_texto;
  mutable QFont m_fonte;
  mutable QMargins m_margens;
  mutable int m_forma = -1;  // word wrap, text format, margin and indent asked
};

QPushButton* pushButton(QWidget* parent, const char* name, const QString& text);
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text);
// color: an invalid colour keeps the window's. A Rotulo.
QLabel* label(QWidget* parent, const char* name, const QString& text, QColor color = QColor());
// A one-line label that never asks for more width than it is given: a text
// longer than its room ends in "…" (a record's name beside its code).
QLabel* elidedLabel(QWidget* parent, const char* name);
// maxLength 0: no limit.
QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 0, TextCase textCase = TextCase::AsTyped);
// Digits only, at most maxLength of them.
QLineEdit* digitsEdit(QWidget* parent, const char* name, int maxLength);
// A password as the system's users type it: hidden, in capitals, at most
// maxLength characters.
QLineEdit* passwordEdit(QWidget* parent, const char* name, int maxLength);
// The same in the case given: a password another installation compares as
// typed keeps its case.
QLineEdit* passwordEdit(QWidget* parent, const char* name, int maxLength, TextCase textCase);
QCheckBox* checkBox(QWidget* parent, const char* name, const QString& caption);
QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& items, bool editable = false);
DataGrid* dataGrid(QWidget* parent, const char* name, const QVector<QueryModel::Column>& columns);
// A read-only row-selecting table over a model of the window's own.
QTableView* tableView(QWidget* parent, const char* name, QAbstractItemModel* model);

// The width a field takes for that many characters of its font, set when
// the window's font is final (after scaling): see applyCharWidths.
void setWidthInChars(QWidget* field, int chars);
// Gives every field below root the width its characters ask for.
void applyCharWidths(QWidget* root);

}  // namespace ui

#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

#include "app/CodeField.h"
#include "platform/ui/Make.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace ui {
class CalendarPanel;
class Panel;
class DateEdit;
class MaskedEdit;
class MoneyEdit;
class RadioGroup;
}  // namespace ui

namespace app {

class Form;

// The caption of a filter label while no filter is chosen.
extern const QString kSemFiltro;

// A filter row of the list and report windows: a button that opens a lookup,
// a red label with the name chosen ("SEM FILTRO" while none) and, where the
// window has one, a red "Desfazer" that drops the filter.
struct FilterRow {
  QPushButton* button = nullptr;
  QPushButton* undo = nullptr;
  QLabel* label = nullptr;
  // Opens the lookup; the code of the row it closes on (0 when none can be
  // read) and its name in the label, "SEM FILTRO" with 0.
  int choose(int lookup, const QVariantMap& preset = {}, const QString& nameField = QStringLiteral("NOME")) const;
  void clear() const;
};

// The two dates of a period: each refuses an impossible date on leaving,
// and with its "F2" button opens the calendar panel Cal; Esc in the end
// goes back to the start.
struct PeriodRow {
  ui::DateEdit* start = nullptr;
  ui::DateEdit* end = nullptr;
  QToolButton* startButton = nullptr;
  QToolButton* endButton = nullptr;
  ui::CalendarPanel* calendar = nullptr;
};

// Lays out the fields of a code-built window: rows of a label beside its
// field, `columns` such pairs side by side, each field as wide as the
// characters it takes (from the table column it edits, when the window
// names one); memos, panels and button rows take a whole row; page() puts
// what follows on a page of the page control PageControl1. The fields are
// kept in the order they were made: chain() is the window's Enter/Esc
// order.
//
//   app::FormBuilder b(this, body(), 2);
//   b.setTable("TRANSP");
//   Descricao = b.text("Descricao", "Nome da Transportadora", "DESCRICAO");
//   Cnpj = b.masked("Cnpj", "Cnpj", core::kMascaraCnpj);
//   Obs = b.memo("Obs", "Observações");
//   auto* row = b.buttonRow();
//   Grava = b.button(row, "Grava", "GRAVA");
//   b.finish();
//   encadeia(Codigo, b.chain(), Grava);
class FormBuilder {
 public:
  FormBuilder(Form* form, QWidget* area, int columns = 1);
  // A widget to lay fields out in (the fields panel PainelCampos).
  static QWidget* area(QWidget* parent, const char* name = "PainelCampos");

  // Fields that name a column of this table (given, or by their own name)
  // take at most its length.
  void setTable(const QString& table) { m_table = table; }
  Form* form() const { return m_form; }
  // The widget the next field goes into (the area, or the current page).
  QWidget* container() const;

  // --- fields (label may be empty: no label)
  // maxLength 0: the column's length (or no limit without a column); a
  // column never takes fewer characters than the field lets be typed.
  QLineEdit* text(const char* name, const QString& label, const char* column = nullptr, int maxLength = 0,
                  ui::TextCase textCase = ui::TextCase::Upper);
  QLineEdit* digits(const char* name, const QString& label, int maxLength);
  QLineEdit* password(const char* name, const QString& label, int maxLength);
  QPlainTextEdit* memo(const char* name, const QString& label, int lines = 4);
  ui::DateEdit* date(const char* name, const QString& label);
  ui::MoneyEdit* money(const char* name, const QString& label);
  ui::MaskedEdit* masked(const char* name, const QString& label, const QString& mask);
  // A code pointing to another registry, with its "F2" button and the label
  // that shows the name of the record pointed to (either may be omitted).
  CodeField* code(const char* name, const QString& label, CodeField::Config config, const char* buttonName = nullptr,
                  const char* nameLabelName = nullptr);
  // An editable one takes at most what its column holds (column, or its name).
  QComboBox* combo(const char* name, const QString& label, const QStringList& items, bool editable = false,
                   const char* column = nullptr);
  QCheckBox* check(const char* name, const QString& caption);
  ui::RadioGroup* radio(const char* name, const QString& caption, const QStringList& items, bool horizontal = true);
  // Any control of the window's own, beside a label (or alone).
  // fill: the control takes its whole cell (a code with the name beside it)
  QWidget* field(const QString& label, QWidget* w, bool inChain = true, bool fill = false);
  // A control across the whole row (a panel, a grid, a group).
  QWidget* wide(QWidget* w, bool inChain = false);
  // A label across the whole row.
  QLabel* note(const char* name, const QString& text);
  // A control across the whole row that takes the height left (the grid of
  // a list window); the rows after it stay at their heights.
  QWidget* stretch(QWidget* w);

  // --- the filters of list and report windows
  // A filter row in one cell (undoName null: no "Desfazer").
  FilterRow filter(const char* buttonName, const QString& caption, const char* labelName,
                   const char* undoName = nullptr);
  // The start and end of a period, side by side; the buttons' names null:
  // no "F2" buttons and no calendar. An impossible date is refused on
  // leaving its field with invalidMessage. Esc in the end date goes back to
  // the start (the window may name another field before either).
  PeriodRow period(const char* startName, const QString& startLabel, const char* endName, const QString& endLabel,
                   const char* startButton = nullptr, const char* endButton = nullptr,
                   const QString& invalidMessage = QStringLiteral("Data Inválida"));

  // --- structure
  // The next field starts a new row.
  void newRow();
  // The next control goes beside the last one, in its cell: a button
  // beside its field, a short field (with its label) beside another.
  void beside() { m_beside = true; }
  // What follows goes on a new page of PageControl1.
  QWidget* page(const QString& caption);
  QTabWidget* pages() const { return m_pages; }
  // What follows goes on that page again (or, given the area, below the
  // pages).
  void resume(QWidget* container);
  // A row of buttons, right-aligned; button() puts one in it.
  QHBoxLayout* buttonRow();
  QPushButton* button(QHBoxLayout* row, const char* name, const QString& text);
  QToolButton* toolButton(QHBoxLayout* row, const char* name, const QString& text);
  // Ends the layout: rows stay at the top, fields at their widths.
  void finish();

  // --- extensions
  // A builder may lay out an area outside a numbered window (a page of the
  // main window): given no form, it makes every control but code() and
  // period(), whose checks belong to a window.

  // The fields in the order they were made, for the Enter/Esc chain.
  const QList<QWidget*>& chain() const { return m_chain; }
  void removeFromChain(QWidget* w) { m_chain.removeAll(w); }

  // --- panels that take turns over a part of the window, controls side by
  // side, a field's label
  //
  // layered(host) makes the host (a panel of the window) hold, in the area
  // returned, what lies under its panels, filling it; overlay() adds a
  // panel over it, hidden until showOverlay() brings it in front, covering
  // the host or at its natural size in the host's top-right corner. The
  // host is never smaller than the largest of its panels needs, so a panel
  // shown is never cut off; a panel may in turn be the host of others.
  //
  //   QWidget* lista = app::FormBuilder::layered(Tela2, "Tela2Campos");
  //   app::FormBuilder b(this, lista);               // the list under the panels
  //   TelaBai = app::FormBuilder::overlay(Tela2, "TelaBai");
  //   app::FormBuilder bai(this, TelaBai, 2);        // the panel's own fields
  //   ...
  //   app::FormBuilder::showOverlay(TelaBai);
  enum class Over { Cover, TopRight };
  static QWidget* layered(QWidget* host, const char* baseName);
  static ui::Panel* overlay(QWidget* host, const char* name, Over place = Over::Cover);
  // A panel made elsewhere (a piece with its own class) laid over the host.
  static void addOverlay(QWidget* host, QWidget* panel, Over place = Over::Cover);
  static void showOverlay(QWidget* panel);
  // Controls side by side across a whole row that takes the height left,
  // each as wide as its share (a map grid beside the sheet it maps).
  QWidget* stretchSideBySide(const QList<QWidget*>& controls, const QList<int>& shares);
  // The same across a row at its own height (a line of names over a
  // window's grids); a control of share 0 keeps its own width and the
  // others share the rest.
  QWidget* sideBySide(const QList<QWidget*>& controls, const QList<int>& shares);
  // The label the builder put beside a field; nullptr when it has none.
  QLabel* labelOf(const QWidget* field) const;
  // --- shapes of the tools', finance and chart windows
  // The look of code() for a code field whose rules are its window's own:
  // the edit (made by the caller, with its validator) beside its label,
  // its "F2" button and the label of the name it points to; the button or
  // the name left out when their names are null.
  struct CodeParts {
    QLineEdit* edit = nullptr;
    QToolButton* button = nullptr;
    QLabel* name = nullptr;
  };
  CodeParts codeParts(QLineEdit* edit, const QString& label, const char* buttonName, const char* nameLabelName);
  // A control alone on its row, centred at its own size (a progress strip).
  QWidget* centred(QWidget* w);
  // A pane shown over the left side of area, as tall as area at any size
  // and as wide as what it holds, on top of the fields that lie there (the
  // panels a window calls over its fields); hidden until shown. An overlay
  // (ui::makeOverlay) docked to the left.
  static void overLeft(QWidget* area, QWidget* pane);
  // The label made for the control placed last (nullptr without one): a
  // window names it, or hides it with its field.
  QLabel* lastLabel() const { return m_lastLabel; }

 private:
  struct Grid {
    QWidget* container;
    QVBoxLayout* outer;
    QGridLayout* grid;
    int row = 0;
    int col = 0;
  };
  // fill: the control takes its cell's width (a code field with its name)
  void place(const QString& label, QWidget* w, bool wide, bool inChain, bool fill = false);
  // The box in the last control's cell that holds it and what goes beside it.
  QWidget* boxOfLast();
  int charsFor(const char* column, int maxLength) const;
  Grid& current() { return m_grids[m_current]; }
  const Grid& current() const { return m_grids[m_current]; }
  Grid& addGrid(QWidget* container, QVBoxLayout* outer);
  struct Colunas;

  Form* m_form;
  QWidget* m_area;
  int m_columns;
  QString m_table;
  // The length of the text column of the table a field is bound to (its
  // column, else the one of its own name); 0 without one.
  int columnLength(const char* column, const char* name) const;
  QTabWidget* m_pages = nullptr;
  QList<Grid> m_grids;
  // the grids as the window's narrowing reflows them, beyond the builder
  std::shared_ptr<Colunas> m_colunas;
  int m_current = 0;
  QList<QWidget*> m_chain;
  QWidget* m_last = nullptr;  // the control placed last, in its own cell
  QWidget* m_lastBox = nullptr;
  bool m_beside = false;
  bool m_stretched = false;
  QLabel* m_lastLabel = nullptr;
};

}  // namespace app

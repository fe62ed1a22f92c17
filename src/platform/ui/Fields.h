#pragma once
#include <QDate>
#include <QLineEdit>
#include <QStyledItemDelegate>

class QAbstractItemView;

#include "platform/core/Money.h"

// Entry fields as every window uses them. Windows wire the messages and
// focus rules (see app::Form); these only keep the typed text in shape.
namespace ui {

// The first click into a line edit since it took the focus (the click that
// brings the focus, or one into a field entered by a key) chooses what the
// user did not type there, so that what is typed replaces it, as entering
// the field by Enter or Tab does: a placeholder ("..") or a zero ("0",
// "0,00", a mask of zeros), and a number, date or mask the program showed
// (proposed, or a record's); a click that brings the focus also what was
// put in the field while the focus came (a handler's proposal, a record
// loaded by the field left) and what a handler selected on the way in. A
// mask with blanks is typed from its first blank. A text of the record's
// own (a name, an address) takes the cursor where the click fell, and so
// do what the user typed and a second click. Every line edit of the
// program, once this is installed (by the shared fields and the windows).
void cliqueEscolheOQueNaoFoiDigitado();

// Letters typed become capitals (accented letters too), as fields with
// upper-case character case.
void setUpperCase(QLineEdit* edit);
// Letters typed become small letters, as fields with lower-case character
// case (e-mail and web addresses).
void setLowerCase(QLineEdit* edit);

// Only digits can be typed or pasted, at most maxLength of them.
void setDigitsOnly(QLineEdit* edit, int maxLength);

// A field typed through an edit mask of '9' places (digits) and literal
// characters: "99999-999", "99.999.999/9999-99", "999.999.999-99",
// "99/99/9999". Its stored text keeps the literals and has a blank in each
// place not typed, so an untouched postal code is "     -   ".
class MaskedEdit : public QLineEdit {
  Q_OBJECT
 public:
  MaskedEdit(const QString& mask, QWidget* parent = nullptr);
  const QString& mask() const { return m_mask; }
  // Changes the mask (a field switching between the CPF and CNPJ forms);
  // the text is emptied.
  void setEditMask(const QString& mask);
  // The text as stored: literals kept, blanks for untyped places.
  QString storedText() const;
  // Shows a stored text; digits go to the mask's places in order.
  void setStoredText(const QString& text);
  // No place typed.
  bool isBlank() const;

 private:
  QString m_mask;
};

// A date field "99/99/9999". F2 asks for the calendar panel
// (calendarRequested); the window checks it on exit ("Data Inválida").
class DateEdit : public MaskedEdit {
  Q_OBJECT
 public:
  explicit DateEdit(QWidget* parent = nullptr);
  // The date typed; invalid when blank or not a real date.
  QDate date() const;
  void setDate(const QDate& d);
  // Blank, or a real date.
  bool isValidOrBlank() const { return isBlank() || date().isValid(); }

 Q_SIGNALS:
  void calendarRequested();

 protected:
  void keyPressEvent(QKeyEvent* e) override;
};

// The date field of a grid's date cell: a blank one takes the date typed
// from its first place, wherever the click that opened it left the cursor.
// DateDelegate's editor, and the one a grid with an editor of its own
// opens on its date cells.
DateEdit* cellDateEdit(QWidget* parent);

// The editor of a grid's date cells (texts dd/mm/yyyy): a date field, so a
// date is typed as in every date field (15012027 gives 15/01/2027); a blank
// one empties the cell. A text that is no date is not taken: the cell keeps
// its date and, once the editor is gone, kInvalidCellDate is said.
inline const QString kInvalidCellDate = QStringLiteral("Data inválida - digite a data como dd/mm/aaaa");
class DateDelegate : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
};

// The limit of a number field or cell: its name in the refusal, the largest
// value it takes (money's, or the quantity's with casas 0) and what can be
// typed besides digits.
struct Limite {
  QString nome = QStringLiteral("Valor");
  core::Money maximo = core::kValorMaximo;
  int casas = 2;          // decimals of the limit as the refusal writes it
  bool milhares = true;   // thousands dots may be typed
  bool decimais = true;   // a decimal comma may be typed
};
inline Limite limiteQuantidade(const QString& nome, bool decimais = true) {
  return {nome, core::kQuantidadeMaxima, 0, false, decimais};
}

// Makes a field a number within its limit: digits (and one decimal comma,
// thousands dots as the limit says) can be typed or pasted; a key or a paste
// that would take the value beyond the limit is not taken, and the field
// says why once the key is over ("Valor fora do limite (0 a
// 999.999.999,99)"), and so is a separator no number has there (a second
// comma, a dot among the decimals: "1,2,3" would otherwise be taken as
// 1,23). The one check every money field and money cell of the program goes
// through: what a field holds is always within its limit.
void limitaNumero(QLineEdit* edit, const Limite& limite);
// Whether a text is within a limit (an empty or unfinished number is).
bool dentroDoLimite(const QString& texto, const Limite& limite);

// The cells of a grid whose model gives a Limite (kLimiteRole) take no key
// that would pass the limit: such a key ends the edit, the cell keeping
// what it had, and then the refusal is said. Any other text is the model's
// to judge, as in the other cells. ui::tableView's grids have it;
// limitaCelulas gives it to another.
inline constexpr int kLimiteRole = Qt::UserRole + 0x4C4D;
class CelulasLimitadas : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
void limitaCelulas(QAbstractItemView* view);

// A money field: digits, the comma and thousands dots can be typed, within
// the limit of money (limitaNumero; named "Valor" until setLimite names it);
// on leaving, the thousands dots are dropped, the comma is the decimal
// separator and the value shows as "##,###,##0.00".
class MoneyEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit MoneyEdit(QWidget* parent = nullptr);
  void setLimite(const Limite& limite);
  // The value typed (0 when the text is not a number).
  core::Money value() const;
  void setValue(core::Money v);
  // Rewrites the text in the display form.
  void normalise();

 protected:
  void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace ui

Q_DECLARE_METATYPE(ui::Limite)

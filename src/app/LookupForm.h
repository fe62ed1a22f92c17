#pragma once
#include <QVariantMap>
#include <optional>

#include "app/Form.h"
#include "data/Records.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/IncrementalSearch.h"

class QLabel;
class QLineEdit;
class QToolButton;

namespace app {

// Opens lookup window `number` modally (through the window registry, with
// the preset fields set) and gives the row under its cursor when it
// closed: field names in capitals, e.g. (*row)["CODIGO"]. nullopt when the
// list was left empty or no such window exists: the opener then applies
// its own no-choice value ("0", an empty field, "SEM FILTRO", ...).
std::optional<QVariantMap> abreConsulta(int number, const QVariantMap& preset = {});

// The code of a lookup's choice, or def when there was none.
int codigoEscolhido(const std::optional<QVariantMap>& row, int def = 0, const QString& field = QStringLiteral("CODIGO"));

// The lookup window pattern: a modal pick list of one table with
// incremental search. There is no cancel: "SELECIONA", Enter, a double
// click, Esc in the search field (or in the grid with nothing searched, as
// the lookup opens) and the title bar's close button all close it, and the row under
// the cursor at that moment is the choice (property Escolha, read by
// abreConsulta). Minimising is refused with "Vc não tem permissão para
// minimizar".
//
// Keys (TrataTecla): letters, digits and the search signs go to the hidden
// search text Edit1 (see ui::SearchKeys); Backspace removes its last
// character; each change searches again: an empty text reopens the whole
// list, any other the rows whose search column is like '%<text>%' (a bound
// value; % and _ are wildcards). With a search field CamPes, Esc in the
// grid goes to it while a search is typed, and Down goes back.
//
// A lookup is a short class:
//
//   class TRepForDet011 : public app::LookupForm {
//    public:
//     TRepForDet011() : LookupForm(11, QStringLiteral("Consulta região por descrição - 011"), [] {
//       Config s;
//       s.table = QStringLiteral("REGIAO");
//       s.order = {QStringLiteral("DESCRICAO")};
//       s.gridName = QStringLiteral("DBGridReg");
//       s.columns = {Column::of("CODIGO", 60), Column::of("DESCRICAO", 300).searches("DESCRICAO")};
//       s.searchColumn = 1;
//       return s;
//     }()) { finishCreation(); }
//   };
//   REPPELM_REGISTER_WINDOW(11, TRepForDet011)
//
// and an opener does
//
//   const auto row = app::abreConsulta(11, {{"QuemChamou", 14}});
//   if (row) CodReg->setText(row->value("CODIGO").toString());
//
// Hooks for lookups with filters of their own: filtroFixo() (a condition
// of the list and of every search, e.g. leaving out inactive rows),
// ordem() (the list's order when it changes with the window's state),
// aposAbrir() (position on a row the opener named), linhaAtualMudou() (a
// status line), aposEscolherColuna() (re-sort after a title click). The
// opener's fields are Q_PROPERTYs of the subclass (set by abreConsulta's
// preset).
class LookupForm : public Form {
  Q_OBJECT
  Q_PROPERTY(QVariantMap Escolha READ Escolha)
 public:
  struct Column {
    QString field;           // field shown
    QString title;           // title (unmarked)
    QString markedTitle;     // title when it is the search column (title clicks)
    int width = 90;
    QString searchColumn;    // column searched when this is the search column
    ui::SearchMatch match = ui::SearchMatch::Contains;
    enum class Case { Upper, Lower, AsTyped } textCase = Case::Upper;

    // Column::of("CODIGO", 60) shows field CODIGO titled "CODIGO";
    // .searches("DESCRICAO") makes it searchable on that column.
    static Column of(const char* field, int width = 90, const char* title = nullptr,
                     const char* markedTitle = nullptr);
    Column searches(const char* column, ui::SearchMatch m = ui::SearchMatch::Contains,
                    Case c = Case::Upper) const;
  };
  enum class Style {
    SearchField,  // visible search field CamPes over the grid
    SearchLabel,  // the search text shown in the label Label3; Esc in the grid closes
  };
  struct Config {
    QString table;          // its database is the catalogue's
    QStringList order;      // the list's order (the key when empty)
    QStringList read;       // the columns read (all when empty)
    QString gridName = QStringLiteral("DBGrid1");
    QVector<Column> columns;
    int searchColumn = 1;   // Tipo at start
    Style style = Style::SearchField;
    ui::SearchKeys keys = ui::SearchKeys::Padrao;
    bool titleClickChoosesColumn = false;  // a title click makes its column the searched one
    bool markSearchColumnAtStart = false;  // the search column's marked title in red at start
    bool singleClickChooses = false;
    // Esc closes with the row under the cursor as the choice (a chooser
    // whose Part says so); otherwise Esc chooses nothing
    bool escChooses = false;
  };

  LookupForm(int number, const QString& title, Config config, QWidget* parent = nullptr);

  // The row under the cursor (when closed: at the moment it closed).
  QVariantMap Escolha() const;

  // The search state, as the windows name it.
  int Tipo = 1;
  QString CampoT;
  int PorDBG = 0;

  ui::DataGrid* grid() const { return m_grid; }
  QLineEdit* CamPes = nullptr;  // nullptr with Style::SearchLabel
  QLineEdit* Edit1 = nullptr;   // the search text (hidden)
  QLabel* Label3 = nullptr;     // the search text shown (Style::SearchLabel)
  QToolButton* SpeedButton1 = nullptr;  // "SELECIONA"

  // The key routine: runs a typed key (its Qt key and text) as typed in
  // the grid (PorDBG 1) or in the search field (0). True when the key was
  // consumed.
  bool TrataTecla(int key, const QString& text);
  // Searches the text on the search column (PesquisaRegiao, ...).
  virtual void Pesquisa(const QString& text);
  // Makes a column the search column and marks its title.
  void escolheColuna(int column);

 protected:
  const Config& config() const { return m_config; }
  // The connection of the table's database, for the window's routines.
  db::Connection& connection() const;
  virtual data::Where filtroFixo() const { return {}; }
  // The condition of the whole list (an emptied search): the fixed one
  // unless the window narrows its first list otherwise.
  virtual data::Where filtroLista() const { return filtroFixo(); }
  virtual QStringList ordem() const { return m_config.order; }
  // The order of a search's rows (the key when empty).
  virtual QStringList ordemPesquisa() const { return {}; }
  // Reopens the whole list (the fixed condition, the order); false when it
  // could not be read (the list is then empty).
  bool listaTudo();
  virtual void aposAbrir() {}
  virtual void linhaAtualMudou() {}
  virtual void aposEscolherColuna() {}
  // A title click the window handles itself (a column that is not
  // searched); true: the base does nothing more for it.
  virtual bool tituloProprio(int column) { Q_UNUSED(column); return false; }

  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void fechaComEscolha();
  void tituloClicado(int column);
  void edit1Mudou();

  Config m_config;
  ui::DataGrid* m_grid;
  QVariantMap m_escolha;
  bool m_fechado = false;
};

}  // namespace app

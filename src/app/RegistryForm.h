#pragma once
#include <QVariantMap>
#include <QVector>

#include "app/CodeField.h"
#include "app/Form.h"
#include "app/FormBuilder.h"
#include "data/Records.h"
#include "platform/ui/DataGrid.h"

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace ui {
class DateEdit;
class MaskedEdit;
class MoneyEdit;
}  // namespace ui

namespace app {

// The registry window pattern: a numeric code field `Codigo` that loads a
// record or starts a new one, data fields, "GRAVA" (insert or update), a
// grid `DBGrid1` of all records with "SELECIONA" and "ELIMINA REGISTRO",
// and "Consulta" (the registry's lookup).
//
// Code field: only digits (at most 6); leaving it empty (or with 0) starts
// a new record, the fields emptied, and shows "INC"; a known code loads its
// record, an unknown one says "Código Inexiste" and keeps the focus; left
// with the code of the record on screen (or "INC") it changes nothing, so
// what was typed stays when the focus only passes through it (a page
// changed, Esc back along the fields); Esc there closes the window.
// "GRAVA": an empty code field refuses (ErroGra := 1), so does an empty
// required field (exige: the record's name), naming it; empty texts and
// memos are stored as ".."; a new record gets the highest code plus one
// (taken at the save, retried when another workstation took it first); a
// record loaded writes only what the user changed since it was loaded, and
// when another workstation saved another value in one of those fields
// meanwhile nothing is written: "OUTRO USUÁRIO ALTEROU ESTE CADASTRO - ELE
// FOI RECARREGADO", the record shown as stored; then the focus goes back
// to the code field for the next record.
// "ELIMINA REGISTRO" deletes the grid's current row at once, without a
// question, and says "Registro Excluído"; a record other records hold
// (data::Usos) stays, and the window says what holds it and how many
// ("Região usada por 3 clientes e 1 cidade"). Enter moves to the next field
// (a memo keeps it for its lines), Esc back to the previous one; fields
// take the focus colour. Memos are Windows-1252 blobs with CR LF lines.
// A failing statement shows the database's error; the window stays.
//
// A registry window is a short class:
//
//   class TRepForDet014 : public app::RegistryForm {
//    public:
//     TRepForDet014() : RegistryForm(14, QStringLiteral("Cadastro de região - 014"), [] {
//       Table t;
//       t.name = QStringLiteral("REGIAO");
//       t.lookup = 11;
//       return t;
//     }()) {
//       Descricao = addText("DESCRICAO", "Nome da Região", "Descricao");
//       Observacao = addMemo("OBSERVACAO", "Observações referente a região", "Observacao");
//       setGridFields({{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 260}});
//       finishCreation();
//     }
//     QLineEdit* Descricao;
//     QPlainTextEdit* Observacao;
//   };
//   REPPELM_REGISTER_WINDOW(14, TRepForDet014)
//
// Fields are named after the table's columns: the record is read, saved
// and deleted by column name through app::registros, and a text field takes
// its length from the column when the window gives none. Values the fields
// do not give are added in valoresExtra. Further kinds of field:
// addCodeField (a code pointing to another registry, with F2 lookup and
// "Registro Inexiste!"), addDate ("Data Inválida" on exit; F2 emits the
// field's calendarRequested, for the window's calendar panel),
// addMoney ("##,###,##0.00"), addMasked (stored with its literals), and
// addPage to put the next fields on a page of their own. Hooks:
// novoRegistro, aposCarregar, completaCampos, valoresExtra, aposGravar,
// podeEliminar, aposEliminar, codigoInexistente, codigoProprio.
// Opens a registry's grid on the table's rows that meet the condition;
// a failing read is shown with the database's text.
void abreGrade(ui::DataGrid* grid, const QString& table, const data::Where& filtro, const QStringList& order,
               const QStringList& read = {});

class RegistryForm : public Form {
  Q_OBJECT
 public:
  struct Table {
    QString name;            // table (its database is the catalogue's)
    QString key = QStringLiteral("CODIGO");
    QStringList order;       // the grid's order (the key when empty)
    QStringList read;        // the columns the grid reads (all when empty)
    int columns = 1;         // label and field pairs side by side
    int lookup = 0;          // window opened by "Consulta" (0: no button)
    QVariantMap lookupPreset;
    bool grid = true;        // the grid with "SELECIONA" and "ELIMINA REGISTRO"
    QString deletedMessage = QStringLiteral("Registro Excluído");  // after "ELIMINA REGISTRO"
  };

  RegistryForm(int number, const QString& title, Table table, QWidget* parent = nullptr);

  // Controls, by their names.
  QLineEdit* Codigo = nullptr;
  QPushButton* Grava = nullptr;              // "GRAVA"
  ui::DataGrid* DBGrid1 = nullptr;
  QToolButton* SpeedButton5 = nullptr;       // "SELECIONA"
  QToolButton* SpeedButton1 = nullptr;       // "ELIMINA REGISTRO"
  QToolButton* SpeedButton2 = nullptr;       // "Consulta"

  // Code of the record on screen (0: a new one) and the refused save.
  int Cod = 0;
  int ErroGra = 0;

  // The buttons.
  void GravaClick();
  void SelecionaClick();
  void ConsultaClick();
  void EliminaClick();

  // Loads the record of a code into the fields; false when there is none
  // (the caller then runs codigoInexistente).
  bool carrega(int codigo);
  // Empties the window for the next record and focuses the code field.
  void focaCodigo();

 protected:
  // --- building, in field order, in the subclass constructor
  // maxLength 0: the column's length.
  QLineEdit* addText(const char* column, const char* label, const char* objectName, int maxLength = 0,
                     bool upperCase = true);
  QPlainTextEdit* addMemo(const char* column, const char* label, const char* objectName);
  CodeField* addCodeField(const char* column, const char* label, const char* objectName, CodeField::Config config,
                          const char* buttonName = nullptr, const char* nameLabel = nullptr);
  ui::DateEdit* addDate(const char* column, const char* label, const char* objectName,
                        const QString& invalidMessage = QStringLiteral("Data Inválida"));
  ui::MoneyEdit* addMoney(const char* column, const char* label, const char* objectName);
  ui::MaskedEdit* addMasked(const char* column, const char* label, const char* objectName, const QString& mask);
  // Further fields go on a new page of the page control PageControl1.
  QWidget* addPage(const QString& caption);
  void setGridColumns(const QVector<ui::QueryModel::Column>& columns);
  // ("CODIGO", "CODIGO", 60): field, title, width.
  void setGridFields(std::initializer_list<std::tuple<const char*, const char*, int>> columns);
  // A control that is not a column of the table (a password field, a check
  // box, a panel), placed after the fields added so far; inChain puts it in
  // the Enter/Esc order. Loading, saving and completing leave it alone;
  // emptying the fields empties it when it is an edit. label may be null.
  QWidget* addExtra(const char* label, QWidget* w, bool inChain = true);
  // A record is not saved without this field (its name): "GRAVA" with it
  // empty (or "..", the blank stored) says which field and focuses it.
  void exige(QWidget* campo);
  // For completaCampos: a company number typed wrong is never stored (a
  // blank one is): "Cnpj inválido" in a box the user closes, the focus on
  // it, false.
  bool cnpjAceito(ui::MaskedEdit* campo);
  // A button in the footer, beside "Consulta".
  QToolButton* addFooterButton(const char* objectName, const QString& caption);
  // A control of the window's own (an "F2" button, a radio group) placed
  // after the fields added so far; it is not one of the stored fields.
  void addExtraWidget(QWidget* w);
  // Call at the end of the subclass constructor.
  void finishCreation();

  const Table& table() const { return m_table; }
  // The connection of the table's database, for the window's routines.
  db::Connection& connection() const;
  FormBuilder& campos() { return m_builder; }
  // While other records hold the record of a code: says what holds it and
  // how many and gives true (a failing read is shown and refuses too).
  bool emUso(int codigo);
  // Deletes the record of a code, without a question, unless it is in use
  // (emUso): then false and nothing is deleted. Throws db::Error.
  bool eliminaRegistro(int codigo);
  // Reopens the grid on the records that meet the condition (all when
  // empty), in the table's order.
  void listaGrade(const data::Where& filtro = {});
  // The first data field (SELECIONA and Consulta focus it).
  QWidget* primeiroCampo() const;
  // Empties every data field.
  void limpaCampos();

  // --- hooks
  // Empties the window for another record: the fields and the code (a
  // window adds its own state). Runs when a new record is asked for (the
  // code left empty, focaCodigo) and before another record is loaded;
  // never on a mere focus move.
  virtual void novoRegistro();
  // After the fields were loaded from row.
  virtual void aposCarregar(const data::Row& row) {}
  // Checks and completes the fields before a save; false refuses it.
  virtual bool completaCampos();
  // Values of columns the fields do not give.
  virtual void valoresExtra(data::Values& v, bool novo) {}
  virtual void aposGravar() {}
  // "ELIMINA REGISTRO" on a code: false keeps the record (the window has
  // told the user why).
  virtual bool podeEliminar(int codigo) { return true; }
  virtual void aposEliminar() {}
  // A code with no record: says "Código Inexiste", Cod := 0, and false
  // keeps the focus in the code field. A window that offers to register
  // the record under that code overrides this (keeping Cod 0 and the code)
  // together with codigoProprio.
  virtual bool codigoInexistente(int codigo);
  // The code a new record must take; nullopt (the rule): the highest plus
  // one, retried when another workstation took it first.
  virtual std::optional<int> codigoProprio() { return std::nullopt; }

  void FormActivate() override;

 protected:
  // The fields a record is not saved without, each filled (Form::exigePreenchido).
  bool exigidosPreenchidos();

 private:
  enum class Kind { Text, Memo, Code, Date, Money, Masked, Extra };
  struct Field {
    QString column;
    Kind kind;
    QWidget* widget;
    CodeField* code = nullptr;
    bool inChain = true;
    QString label;
    bool required = false;
  };
  void addField(const char* column, QWidget* w, Kind kind, bool inChain = true, const char* label = nullptr);
  bool CodigoExit();
  data::Values valores(bool novo);
  // After a save that stored nothing because another workstation changed or
  // deleted the record: says so, and shows the record as stored.
  void alteradoEmOutraEstacao(data::SaveOutcome o);

  // The code field's text for the record on screen ("INC" for a new one);
  // empty when none is.
  QString m_naTela;
  // The record on screen as loaded, for its save to write what the user
  // changed.
  data::AsLoaded m_carregado;

  Table m_table;
  QVector<Field> m_fields;
  QWidget* m_fieldsArea = nullptr;
  FormBuilder m_builder;
  QBoxLayout* m_footer = nullptr;
};

}  // namespace app

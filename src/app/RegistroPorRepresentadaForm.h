#pragma once
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "data/Records.h"
#include "platform/ui/DataGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace app {

// A manufacturer chosen in the lookup 023.
struct Representada {
  int codigo = 0;
  QString nome;
};
// The manufacturer lookup 023: the chosen code and name; nullopt without a
// readable choice.
std::optional<Representada> escolheRepresentada();
// The manufacturer's name; nullopt when no manufacturer has the code (or it
// cannot be read).
std::optional<QString> nomeRepresentada(int codigo);
// A field's entry work and exit check. When the check refuses the exit the
// focus comes back to the field as it was: the entry work does not run then.
void entradaSaida(Form* form, QWidget* campo, std::function<void()> entra, std::function<bool()> sai);

// The window pattern of the registries kept per manufacturer (colours,
// collections, size grids, payment conditions) and per product of a
// manufacturer (its prices, colours and sizes): a manufacturer code field
// with its "F2" button SpeedButton3 (the lookup 023) and the manufacturer's
// name in LR, the fields of the row on screen, the list of the
// manufacturer's rows in a grid with "SELECIONA" and "ELIMINA REGISTRO"
// beside it, and "Consulta" (SpeedButton2) below.
//
// Manufacturer field: entering it runs representadaEntra (LR emptied);
// leaving it (not by Esc) runs representadaSai: an empty field becomes "0"
// (every manufacturer), a code no manufacturer has says "Registro Inexiste"
// and keeps the focus, a known one shows its name; then representadaLida
// lists its rows. F2 there, or the button, opens the lookup: without a
// choice the field becomes "0" and keeps the focus, a choice is read as
// when the field is left and the focus goes to the first data field.
// "SELECIONA" loads the grid's current row (carregaRegistro, an empty map
// when there is none); "ELIMINA REGISTRO" deletes it at once through
// eliminaRegistro and says "Registro Excluído", unless other records hold
// it (data::Usos): then it stays and the window says what holds it and how
// many; a failing statement shows the database's error and the window
// stays.
//
//   class TRepForDet026 : public app::RegistroPorRepresentadaForm {
//     TRepForDet026() : RegistroPorRepresentadaForm(26, QStringLiteral("Cadastro de cores - 026"), [] {
//       Config c;
//       c.table = QStringLiteral("COR");
//       c.campo = "Rep";
//       c.grade = "DBGrid1";
//       ...
//       return c;
//     }()) {
//       Descricao = campos().text("Descricao", QStringLiteral("Descrição da cor"), "DESCRICAO");
//       ...
//     }
//     void representadaLida(int rep) override { listaGrade(porRepresentada("REP", rep)); }
//     void eliminaRegistro(const QVariantMap& r) override { eliminaCor(..., r.value("CODIGO").toInt()); }
//   };
class RegistroPorRepresentadaForm : public Form {
  Q_OBJECT
 public:
  struct Config {
    QString table;                             // the registry's table (its database is the catalogue's)
    QStringList order;                         // the grid's order (the key when empty)
    int columns = 1;                           // label and field pairs side by side
    const char* campo = nullptr;               // the manufacturer field's name; none: the opener names it
    QString rotulo = QStringLiteral("Codigo da representada");
    const char* grade = nullptr;               // the grid's name; none: no grid
    QVector<ui::QueryModel::Column> colunas;
    const char* seleciona = nullptr;           // "SELECIONA" beside the grid; none: no button
    const char* elimina = nullptr;             // "ELIMINA REGISTRO" beside the grid; none: no button
    int consulta = 0;                          // window opened by "Consulta" (SpeedButton2); 0: no button
    QString eliminado = QStringLiteral("Registro Excluído");
  };

  RegistroPorRepresentadaForm(int number, const QString& title, Config config, QWidget* parent = nullptr);

  QPushButton* SpeedButton3 = nullptr;  // F2 of the manufacturer
  QLabel* LR = nullptr;                 // the manufacturer's name

  int Cod = 0;  // the row on screen; 0 a new one

  // The manufacturer lookup from the button.
  virtual void SpeedButton3Click();
  // "SELECIONA": the grid's current row.
  void SelecionaClick();
  // "ELIMINA REGISTRO": the grid's current row, without a question, when
  // nothing holds it.
  void EliminaClick();
  // "Consulta": the row chosen in the lookup (nothing without a choice).
  virtual void ConsultaClick();

 protected:
  // --- building
  FormBuilder& campos() { return m_builder; }
  // The field the manufacturer's choice moves to.
  void setPrimeiroCampo(QWidget* w) { m_primeiro = w; }
  // Names the label the builder put beside a field.
  void nomeiaRotulo(QWidget* campo, const char* name);
  // Places a field with its "F2" button (and a label for a name, when
  // given) beside it, under the label rotulo (named nomeRotulo); returns the
  // button.
  QPushButton* campoComF2(QLineEdit* campo, const QString& rotulo, const char* nomeRotulo, const char* nomeF2,
                          QLabel* nome = nullptr);
  // What goes below the grid (a second list, its buttons).
  QVBoxLayout* abaixo() const { return m_abaixo; }
  // Ends the fields' layout; call at the end of the subclass constructor.
  void finishCreation();

  // --- the manufacturer field
  QLineEdit* campoRepresentada() const { return m_rep; }
  // The code typed; 0 when empty or not a whole number.
  int representadaDoCampo() const;
  // Shows the manufacturer's name in LR; an unknown code says "Registro
  // Inexiste" and gives false. Code 0 (every manufacturer) passes, LR as it
  // is, unless zeroConta.
  bool mostraRepresentada(int codigo, bool zeroConta = false);
  // The check of a save: a code other than 0 that no manufacturer has says
  // "Registro Inexiste", puts the focus in the field and gives false.
  bool representadaValida(int codigo);
  // The manufacturer of a save: an empty field becomes "0" (vazioEhZero) or
  // takes the focus; nullopt when the save must not go on.
  std::optional<int> representadaParaGravar(bool vazioEhZero);
  // Shows a row's manufacturer in the field and its name in LR.
  int poeRepresentada(const QVariant& codigo);
  // Focuses the manufacturer field, which empties the window for the next
  // row; the fields left on the way skip their checks (voltando()).
  void focaRepresentada();
  bool voltando() const { return m_voltando; }
  // The lookup as the field's F2 reads it.
  void escolheDaConsulta();
  // A condition on the manufacturer column: none for 0 (every manufacturer).
  static data::Where porRepresentada(const char* coluna, int codigo);

  // --- the grid
  ui::DataGrid* grade() const { return m_grade; }
  QPushButton* botaoSeleciona() const { return m_seleciona; }
  QPushButton* botaoElimina() const { return m_elimina; }
  QPushButton* botaoConsulta() const { return m_consulta; }
  // Reopens the grid on the rows that meet the condition, in the table's order.
  void listaGrade(const data::Where& filtro = {});

  // --- the row on screen
  // What carregaRegistro put on screen, as read (empty: none), with what
  // the fields gave then (none: as read): a save writes what the user
  // changed since (data::Records::saveChanges).
  void lembraLida(const QVariantMap& registro, const data::Values& naTela = {});
  data::AsLoaded& lida() { return m_lida; }
  // After a save of it that wrote nothing, said in words: another
  // workstation changed a field the user changed too (the row as stored
  // put on screen again through carregaRegistro) or deleted it (the
  // window emptied for the next row, then aposEliminar). False for a save
  // that was done.
  bool naoGravou(data::SaveOutcome o);

  // --- hooks
  virtual void representadaEntra();
  virtual bool representadaSai();
  // After the manufacturer was read on leaving its field.
  virtual void representadaLida(int codigo) {}
  // F2 in the manufacturer field.
  virtual void teclaF2() { escolheDaConsulta(); }
  // Puts a row (of the grid or the lookup) on screen; empty: none.
  virtual void carregaRegistro(const QVariantMap& registro) {}
  // "ELIMINA REGISTRO" on a row: false keeps it (the window asked and the
  // user said no).
  virtual bool confirmaEliminacao(const QVariantMap& registro) { return true; }
  // Deletes a row of the grid; throws db::Error.
  virtual void eliminaRegistro(const QVariantMap& registro) {}
  virtual void aposEliminar() {}

  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  Config m_config;
  QWidget* m_area = nullptr;
  FormBuilder m_builder;
  QLineEdit* m_rep = nullptr;
  QWidget* m_primeiro = nullptr;
  ui::DataGrid* m_grade = nullptr;
  QPushButton* m_seleciona = nullptr;
  QPushButton* m_elimina = nullptr;
  QPushButton* m_consulta = nullptr;
  QVBoxLayout* m_abaixo = nullptr;
  bool m_voltando = false;
  data::AsLoaded m_lida;
};

}  // namespace app

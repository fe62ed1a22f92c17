#pragma once
#include <QList>
#include <QVector>
#include <functional>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "platform/core/Money.h"
#include "registry/policies/Politicas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace app {
class CodeField;
}
namespace ui {
class DataGrid;
class MoneyEdit;
}  // namespace ui

namespace registry::policies {

// What the two sales-policy windows (discount and payment condition by
// value band) share: the manufacturer field that starts every entry over,
// the value band, "GRAVA" with its check, the grid of the manufacturer's
// rows with "SELECIONA" and "ELIMINA REGISTRO". Each window adds its own
// fields and says what differs through the hooks below.
//
// ID is the row "SELECIONA" loaded (0: the next "GRAVA" inserts); an update
// changes that row whatever row the grid stands on afterwards.
class PoliticaForm : public app::Form {
  Q_OBJECT
 public:
  QWidget* Tela1;
  QLineEdit* Rep;
  QLabel* LR;
  QToolButton* SpeedButton3;  // "F2" of Rep
  ui::MoneyEdit* ValMin;
  ui::MoneyEdit* ValMax;
  QPushButton* Grava;
  ui::DataGrid* DBGrid1;
  QToolButton* SpeedButton1;   // "SELECIONA"
  QToolButton* SpeedButton12;  // "ELIMINA REGISTRO"

  int ID = 0;
  int ErroGra = 0;
  int JaFez = 0;

  // The manufacturer typed (0 when none or not a number).
  int codigoRep() const;
  bool repNumerico() const;
  // A value field as the windows store it: thousands dots dropped, an
  // empty or unreadable text as 0.
  static core::Money valorDe(const QLineEdit* e);
  // A money column of the grid's current row (0 when empty).
  core::Money valorAtual(const char* campo) const;

  // "GRAVA": checked, inserted (ID 0) or updated, the list again and the
  // fields ready for the next entry.
  void GravaClick();
  // The check of a save: a manufacturer is required ("0" is none); without
  // one ErroGra := 1, the focus goes to Rep and false. The band and the
  // window's number fields left empty become "0", its text field "..".
  bool ValidaPolitica();
  // "SELECIONA" by a double click or Enter in the grid: the grid's row into
  // the fields (CarregaPolitica).
  void SelecionaClick();
  // The button: the same, and the focus to the window's first field.
  void SelecionaBotaoClick();
  void CarregaPolitica();
  // "ELIMINA REGISTRO": the grid's row, at once.
  void EliminaClick();
  // The manufacturer's rows, positioned on the last one.
  virtual void ListaPoliticas() = 0;

 protected:
  PoliticaForm(int number, const QString& title, TipoPolitica tipo, QWidget* parent);

  // A field row: caption, field, and what goes beside it (an "F2" button,
  // a name label).
  void adicionaCampo(const QString& rotulo, QWidget* campo, QWidget* extra1 = nullptr, QWidget* extra2 = nullptr);
  // ValMin and ValMax.
  void adicionaFaixa();
  // The grid with its columns (field, width, mask), "GRAVA" and the Enter
  // and Esc order of the fields as added; call last.
  struct ColunaLista {
    const char* campo;
    int largura;
    const char* mascara;
  };
  // abaixoDaGrade: a control under the grid (the "Apresentar" choice).
  void terminaCriacao(const QVector<ColunaLista>& colunas, QWidget* abaixoDaGrade = nullptr);

  // Entering the manufacturer: everything starts over.
  virtual // A new policy: its values emptied (the manufacturer left as it is).
  void novaPolitica();
  // the manufacturer of the policy on screen, as last confirmed or loaded
  QString m_repNaEntrada;
  void RepEnter();
  // Reopens the grid on the rows abre gives (an empty grid when they
  // cannot be read).
  void abreLista(const std::function<db::Rows()>& abre, bool ultimo);
  // The id under the grid's cursor (0: none).
  int idAtual() const;

  // --- what each window says
  // The fields that the entry of Rep empties besides Rep, LR and the band.
  virtual void limpaCampos() = 0;
  // Its number fields stored as "0" when left empty.
  virtual QList<QLineEdit*> camposZerados() const { return {}; }
  // Its text field stored as ".." when left empty.
  virtual QLineEdit* campoTexto() const = 0;
  // Saves the fields (ID 0: a new row; else, with m_lida, what the user
  // changed since it was loaded). Throws db::Error.
  virtual data::SaveOutcome gravaPolitica() = 0;
  // What a save of the fields as they stand writes.
  virtual data::Values valoresDaTela() const = 0;
  // The row SELECIONA loaded, with what the fields gave then.
  data::AsLoaded m_lida;
  // The fields a save empties for the next entry, and the field that then
  // takes the focus.
  virtual QList<QLineEdit*> limpaAposGravar() const = 0;
  virtual QWidget* focoAposGravar() const = 0;
  // Its fields from the grid's current row.
  virtual void carregaCampos() = 0;
  virtual QWidget* focoAposSelecionar() const = 0;
  virtual QWidget* focoAposEliminar() const = 0;

  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

  app::CodeField* m_rep = nullptr;
  TipoPolitica m_tipo;

 private:
  bool RepExit();
  void consultaRepPeloBotao();
  // Every row of the table, in ID order.
  void listaTudo();
  // The fields' side and the grid's side; returns the fields' side.
  QWidget* montaLados();

  QWidget* m_colunaGrade = nullptr;
  app::FormBuilder m_campos;
  QList<QWidget*> m_ordem;  // the Enter and Esc order
};

}  // namespace registry::policies

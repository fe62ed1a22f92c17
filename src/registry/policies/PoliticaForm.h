#pragma once
#include "platform/core/Money.h"
#include <QVector>

#include "app/Form.h"
#include "platform/ui/QueryModel.h"

class QGridLayout;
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
// the value band, "GRAVA", and the grid of the manufacturer's rows with
// "SELECIONA" and "ELIMINA REGISTRO".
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

  virtual void GravaClick() = 0;
  // "SELECIONA" by a double click or Enter in the grid.
  virtual void SelecionaClick() = 0;
  // The button: the same, and the focus to the first field it filled.
  virtual void SelecionaBotaoClick() { SelecionaClick(); }
  virtual void EliminaClick() = 0;
  // The manufacturer's rows, positioned on the last one.
  virtual void ListaPoliticas() = 0;

 protected:
  PoliticaForm(int number, const QString& title, const QString& table, QWidget* parent);

  // A field row: caption, field, and what goes beside it (an "F2" button,
  // a name label).
  void adicionaCampo(const QString& rotulo, QWidget* campo, QWidget* extra1 = nullptr, QWidget* extra2 = nullptr);
  // ValMin and ValMax.
  void adicionaFaixa();
  // The start of a save's check: a manufacturer is required ("0" is none);
  // without one ErroGra := 1, the focus goes to Rep and false. Then the
  // given fields left empty become "0".
  bool validaFaixa(std::initializer_list<QLineEdit*> zeraVazios);
  // The grid with its columns (field, title, width, mask), "GRAVA" and
  // the Enter and Esc order of the fields as added; call last.
  struct ColunaLista {
    const char* campo;
    int largura;
    const char* mascara;
  };
  // abaixoDaGrade: a control under the grid (the "Apresentar" choice).
  void terminaCriacao(const QVector<ColunaLista>& colunas, QWidget* abaixoDaGrade = nullptr);

  // Entering the manufacturer: everything starts over.
  virtual void RepEnter();
  // The fields that the entry of Rep empties besides Rep, LR and the band.
  virtual void limpaCampos() = 0;
  // Reopens the grid on sql with the manufacturer bound as :CODREP.
  void abreLista(const QString& sql, bool ultimo);
  // The id under the grid's cursor (0: none).
  int idAtual() const;

  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;

  app::CodeField* m_rep = nullptr;
  QString m_tabela;

 private:
  bool RepExit();
  void consultaRepPeloBotao();

  QGridLayout* m_campos;
  QWidget* m_colunaGrade;
  QVector<QWidget*> m_ordem;
};

}  // namespace registry::policies

#pragma once
#include <QLineEdit>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/core/Money.h"
#include "platform/ui/DataGrid.h"

class QLabel;
class QPushButton;

namespace app {
class Form;
}

// Controls shared by the catalogue's windows.
class QListWidget;
namespace ui {
class Panel;
}

namespace registry::catalogo {

QLineEdit* campo(QWidget* parent, const char* name, int maxLength = 0, bool maiusculas = false);
// Digits only (codes pointing to another registry).
QLineEdit* campoDigitos(QWidget* parent, const char* name, int maxLength);
QPushButton* botao(QWidget* parent, const char* name, const QString& text);

// The hidden pick panel TelaCon of the colour lists (032, 035): the list
// LBCON with "SELECIONA" (SpeedButton16) and "CANCELA" (SpeedButton17).
struct PainelEscolha {
  ui::Panel* painel;
  QListWidget* lista;
  QPushButton* seleciona;
  QPushButton* cancela;
};
PainelEscolha criaPainelEscolha(QWidget* parent);
QLabel* rotulo(QWidget* parent, const char* name, const QString& text, bool vermelho = false);
ui::DataGrid* grade(QWidget* parent, const char* name, const QVector<ui::QueryModel::Column>& colunas);

// A number field: digits and the comma can be typed; on leaving, the text
// (grouping dots removed, decimal comma) is shown again in the field's mask,
// or becomes "0" when it is not a number.
class CampoNumerico : public QLineEdit {
  Q_OBJECT
 public:
  CampoNumerico(QWidget* parent, const char* name, const QString& mascara);
  // The text read as a number; nullopt when it is not one (an empty text
  // is not one either).
  std::optional<double> numero() const;
  std::optional<core::Money> dinheiro() const;
  void setNumero(double v);
  void setDinheiro(core::Money v);
  // Shows the value in the mask ("0" for a text that is not a number).
  void normaliza();
  // false: a text that is not a number stays as typed when the field is left
  // (the window reports it).
  void setZeraInvalido(bool on) { m_zera = on; }

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QString m_mascara;
  bool m_zera = true;
};

// A field's entry work and exit check. When the check refuses the exit the
// focus comes back to the field as it was: the entry work does not run then.
void entradaSaida(app::Form* form, QWidget* campo, std::function<void()> entra, std::function<bool()> sai);

// A typed text read as a whole number.
std::optional<int> inteiro(const QString& text);
// The manufacturer's name, nullopt when no manufacturer has the code.
std::optional<QString> nomeRepresentada(int codigo);
// Shows the manufacturer's name in label; a code no manufacturer has says
// "Registro Inexiste" and gives false. Code 0 (none) passes unless
// zeroConta.
bool mostraRepresentada(int codigo, QLabel* label, bool zeroConta = false);
// The check of a save: a code other than 0 that no manufacturer has says
// "Registro Inexiste", puts the focus on campo and gives false.
bool representadaValida(int codigo, QWidget* campo);
// The manufacturer lookup 023: the chosen code and name; nullopt without a
// readable choice.
struct Representada {
  int codigo = 0;
  QString nome;
};
std::optional<Representada> escolheRepresentada();
// The general message of a number that cannot be read.
void avisaNumeroInvalido(const QString& text);
// Shows a failing statement's error.
void avisaErro(const QString& text);

}  // namespace registry::catalogo

#pragma once
#include <QLineEdit>
#include <optional>

#include "platform/core/Money.h"
#include "platform/ui/Fields.h"

class QListWidget;
class QPushButton;

namespace ui {
class Panel;
}

// Controls and messages shared by the catalogue's windows.
namespace registry::catalogo {

// The hidden pick panel TelaCon of the colour lists (032, 035): the list
// LBCON with "SELECIONA" (SpeedButton16) and "CANCELA" (SpeedButton17).
struct PainelEscolha {
  ui::Panel* painel;
  QListWidget* lista;
  QPushButton* seleciona;
  QPushButton* cancela;
};
PainelEscolha criaPainelEscolha(QWidget* parent);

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
  // A money field: typed within money's limit as every money field is
  // (ui::limitaNumero), a key beyond it refused naming the field.
  void setLimite(const ui::Limite& limite);

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  QString m_mascara;
  bool m_zera = true;
};

// A typed text read as a whole number.
std::optional<int> inteiro(const QString& text);
// The general message of a number that cannot be read.
void avisaNumeroInvalido(const QString& text);
// Shows a failing statement's error.
void avisaErro(const QString& text);

// MudaColecao: the move of a collection's name (mudaColecao) on the data
// module's connections, reported to the user with the system's messages;
// true when both databases were updated. colecao: the collection being
// renamed (0: none), whose rows that keep the old name are named in the
// message.
bool MudaColecao(int rep, const QString& de, const QString& para, int colecao = 0);

}  // namespace registry::catalogo

#pragma once
#include "platform/ui/Widgets.h"
#include "registry/cities/Ceps.h"

class QComboBox;
class QLineEdit;
class QToolButton;

namespace ui {
class DataGrid;
class MaskedEdit;
}  // namespace ui

namespace registry::ceps {

// The address fields of a registry that the panel fills.
struct CamposEndereco {
  QLineEdit* endereco;
  QLineEdit* bairro;
  QLineEdit* cidade;
  QLineEdit* uf;
  ui::MaskedEdit* cep;
  QLineEdit* numero;  // where Enter in the list goes on
};
// The transferred address into the fields (each cut to its length), the
// focus on the street, or on the number after Enter in the list.
void preenche(const CamposEndereco& c, const Endereco& e, bool pelaLista);

// The postal-code panel TelaCep of the address fields: the state UFPelm,
// the code EditCep and the street EditLogradouro search the directory as
// they are typed (and again when left); "TRANSFERE" (or Enter in the grid)
// gives the address under the cursor, "FECHA" (or Esc in the state) gives
// up. The window places the panel and fills its fields from transferido.
class PainelCep : public ui::Panel {
  Q_OBJECT
 public:
  explicit PainelCep(QWidget* parent);

  QComboBox* UFPelm;
  ui::MaskedEdit* EditCep;
  QLineEdit* EditLogradouro;
  ui::DataGrid* DBGridCep;
  QToolButton* SpeedButton19;  // "TRANSFERE"
  QToolButton* SpeedButton23;  // "FECHA"

  // Shows the panel on the state (the firm's when uf is empty), its last
  // results cleared; the focus goes to the code, or to the state.
  void abre(const QString& uf, bool focoNoCep = true);
  // Shown over the whole of the body it was made on, on the firm's state.
  void abreSobreCorpo();
  void PesquisaCep();
  void PesquisaLogradouro();
  // The address under the cursor to the window (nothing found: the panel
  // just closes).
  void TransfereCep();
  void FechaCep();
  // The last transfer came from Enter in the list (the window then goes on
  // to the next field of the address).
  bool pelaLista() const { return m_pelaLista; }

 Q_SIGNALS:
  void transferido(const registry::ceps::Endereco& endereco);
  void fechado();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostra(db::Rows q);
  bool m_pelaLista = false;
};

// The panel of a registry's address: made over the body, F10 in the street
// opens it, a transferred address fills the fields, closing it goes back to
// the street.
PainelCep* ligaAoEndereco(QWidget* corpo, const CamposEndereco& campos);

}  // namespace registry::ceps

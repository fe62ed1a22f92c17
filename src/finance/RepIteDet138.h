#pragma once
#include "app/RegistryForm.h"
#include "registry/cities/JanelaCep.h"

namespace ui {
class MaskedEdit;
}  // namespace ui

// The suppliers of payables and receivables (FORCPR): the parties of
// titles that are neither customers, manufacturers nor salespeople, with a
// company-number check and the postal-code search (F10 in the address).
class TRepForDet138 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet138(QWidget* parent = nullptr);

  QLineEdit* Descricao;
  ui::MaskedEdit* Cnpj;
  QLineEdit* IE;
  QLineEdit* Contato;
  QLineEdit* Fone;
  QLineEdit* Email;
  QLineEdit* Endereco;
  QLineEdit* Numero;
  QLineEdit* Complemento;
  QLineEdit* Bairro;
  QLineEdit* Cidade;
  QLineEdit* Uf;
  ui::MaskedEdit* Cep;
  QPlainTextEdit* Obs;
  registry::ceps::PainelCep* TelaCep;

  // F10 in Endereco: the panel, on the current firm's state.
  void AbreTelaCep();

 protected:
  bool completaCampos() override;
};

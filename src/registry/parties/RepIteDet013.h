#pragma once
#include "registry/parties/JanelaCadastro.h"
#include "registry/cities/JanelaCep.h"

namespace ui {
class MaskedEdit;
}  // namespace ui

// Carrier registry: the carriers (TRANSP) that documents name as carrier and
// redispatch carrier, with a company-number check, a postal-code search
// that fills the address, and registering under a code of the user's
// choosing.
class TRepForDet013 : public registry::CadastroComExclusao {
  Q_OBJECT
 public:
  explicit TRepForDet013(QWidget* parent = nullptr);

  QLineEdit* Descricao;
  ui::MaskedEdit* Cnpj;
  QLineEdit* IE;
  QLineEdit* Contato;
  QLineEdit* Fone;
  QLineEdit* Fax;
  QLineEdit* Email;
  QLineEdit* Endereco;
  QLineEdit* Numero;
  QLineEdit* Complemento;
  QLineEdit* Bairro;
  QLineEdit* Cidade;
  QLineEdit* Uf;
  ui::MaskedEdit* Cep;
  QPlainTextEdit* Obs;
  QToolButton* SpeedButton12;  // "ELIMINA REGISTRO POSICIONADO"
  QToolButton* EliminaTodas;   // SpeedButton1 "Elimina todas as transportadoras"

  // The postal-code panel.
  registry::ceps::PainelCep* TelaCep;

  // A code the user confirmed for a new carrier (0: none).
  int CodIne = 0;

  void SpeedButton12Click();
  void SpeedButton1Click();
  // F10 in Endereco: the panel, on the current firm's state.
  void AbreTelaCep();
  // Postal codes listed in the panel.
  int linhasCep() const;

 protected:
  void novoRegistro() override;
  bool codigoInexistente(int codigo) override;
  std::optional<int> codigoProprio() override;
  bool completaCampos() override;
  void aposGravar() override;
};

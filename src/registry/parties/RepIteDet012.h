#pragma once
#include "registry/parties/JanelaCadastro.h"

class QCheckBox;
class QLabel;

namespace ui {
class MaskedEdit;
}

// Salesperson registry: the salespeople (VENDEDOR) with commission, bank
// data, taxpayer number, activity flag, and the password a salesperson's
// installation asks before it imports the office's data (VENSEN).
class TRepForDet012 : public registry::CadastroComExclusao {
  Q_OBJECT
 public:
  explicit TRepForDet012(QWidget* parent = nullptr);

  QLineEdit* Nome;
  QLineEdit* Telefone;
  QLineEdit* Celular;
  QLineEdit* Banco;
  QLineEdit* Agencia;
  QLineEdit* ContaCorrente;
  ui::MaskedEdit* Cnpj;
  QLabel* LabelCnpj;
  QLineEdit* Rg;
  QLineEdit* Comissao;
  QLineEdit* Email;
  QLineEdit* Rua;
  QLineEdit* Bairro;
  QLineEdit* Cidade;
  QLineEdit* Uf;
  ui::MaskedEdit* Cep;
  QLineEdit* Senha;
  QLineEdit* SenhaConfirma;
  QPlainTextEdit* Complemento;
  QCheckBox* ConCom;
  QCheckBox* AtivadoC;
  QToolButton* SpeedButton3;  // "Exclue registro"

  // The number check's result (0 valid) and whether the next exit of the
  // number field is left unchecked.
  int ErrCgc = 0;

  // "Exclue registro": the salesperson on screen, without a question.
  void SpeedButton12Click();

  // A taxpayer number valid as a CNPJ, or as a CPF other than all equal
  // digits (the zero CPF and the blank mask included).
  static bool numeroValido(const QString& texto);

 protected:
  void novoRegistro() override;
  void aposCarregar(const data::Row& row) override;
  bool completaCampos() override;
  void valoresExtra(data::Values& v, bool novo) override;
  void aposGravar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mascaraCnpj(bool cnpj);
  bool CnpjExit();
  bool SenhaConfirmaExit();
  void ComissaoExit();
  bool m_temSenha = false;
};

#pragma once
#include <QByteArray>

#include "app/RegistryForm.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace ui {
class MaskedEdit;
class Panel;
class RadioGroup;
}  // namespace ui

// Own firm registry: the representative's own firms (USUARIO) with the data
// printed in document headers, the logo and the header choice, the firm's
// option boxes (its settings string) and the password of the general
// update of salespeople's installations.
class TRepForDet021 : public app::RegistryForm {
  Q_OBJECT
 public:
  explicit TRepForDet021(QWidget* parent = nullptr);

  // page "Dados"
  QLineEdit* Nome;
  QLineEdit* NomeFantasia;
  QLineEdit* Obs;
  QLineEdit* Ie;
  ui::MaskedEdit* CGC;
  QLineEdit* Web;
  QLineEdit* Email;
  QLineEdit* Contato;
  QLineEdit* Telefone;
  QLineEdit* Celular;
  QLineEdit* Fax;
  QLineEdit* Endereco;
  QLineEdit* Bairro;
  QLineEdit* Cidade;
  QLineEdit* Uf;
  ui::MaskedEdit* Cep;
  QLineEdit* Senha;          // "Senha para acesso de dados remotos"
  QLineEdit* SenhaConfirma;  // the old password, asked when one is stored
  QLineEdit* EmailVen;
  QToolButton* Exclue;
  // page "Configurações"
  QCheckBox* Preposto;
  QCheckBox* Cnpj;
  QCheckBox* AviPed;
  QCheckBox* Aviso;
  QCheckBox* Ani;
  QCheckBox* VenCli;
  QCheckBox* LanQtd;
  QCheckBox* AprPed;
  QCheckBox* CopAut;
  QCheckBox* CpoBai;
  QCheckBox* FecPed;
  QCheckBox* OrcPorPro;
  QCheckBox* EnvPed;
  QCheckBox* OpHint;
  ui::RadioGroup* Prior;
  ui::RadioGroup* Usuario;
  ui::RadioGroup* Agenda;
  QLineEdit* NumDiaDes;
  QLineEdit* NumPor;
  QLineEdit* PastaDadosAmazon;
  ui::Panel* TelaLogo;
  QLabel* Logo;
  QPushButton* Man;  // "CLIQUE PARA SELECIONAR (logotipo EM JPG)"
  QPushButton* Grava2;
  QTabWidget* Tela1;

  // Code of the firm on screen (0: a new firm) and whether a logo file was
  // chosen for it.
  int AltInc = 0;
  int Carregou = 0;

  void ManClick();
  void ExclueClick();
  // LimpaFirma: the window's starting values.
  void LimpaFirma();
  // The logo the next save writes when no file was chosen.
  const QByteArray& figuraMostrada() const { return m_figura; }

 protected:
  void novoRegistro() override;
  bool codigoInexistente(int codigo) override;
  void aposCarregar(const data::Row& row) override;
  bool completaCampos() override;
  void valoresExtra(data::Values& v, bool novo) override;
  void aposGravar() override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void mostraConfirmacao(bool mostra);
  void caixasDe(const QString& par);
  void carregaLogo(int codigo);
  QList<QCheckBox*> caixas() const;
  QByteArray m_figura;    // FIGURA of the firm last loaded or saved
  QByteArray m_escolhida; // the file chosen with "CLIQUE PARA SELECIONAR"
  bool m_temSenha = false;
  bool m_novo = false;
};

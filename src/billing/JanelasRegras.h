#pragma once
#include "app/CodeField.h"
#include "app/RegistroPorRepresentadaForm.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

// The commission rule registries 064 (VENREPCOM), 080 (VENREPCLI) and 125
// (IMPREPVEN): keyed by the codes picked from the lookups; a rule found for
// the typed keys is loaded into the fields and "GRAVA" changes it.
namespace billing {

// The pieces the three windows share: the key block (manufacturer, grid,
// its buttons, salesperson code), the customer code field, the percentage
// field and its check, the release box, the keys and the save's key check.
class JanelaRegra : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  using RegistroPorRepresentadaForm::RegistroPorRepresentadaForm;

  int Key2 = 0;
  int ErroGra = 0;
  QLabel* LV = nullptr;  // the salesperson's name
  ui::DataGrid* DBGrid1 = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // SELECIONA (064, 080)
  QPushButton* SpeedButton12 = nullptr;  // ELIMINA REGISTRO

 protected:
  // The manufacturer's field, the grid with its percentage column as
  // "##0.00", its buttons and the salesperson's code field named
  // nomeVendedor (m_ven) with its name label; gives the manufacturer's field.
  QLineEdit* montaChave(int colunaPercentual, const char* nomeVendedor);
  // "Libera a comissão na baixa do pedido", named ConCom.
  QCheckBox* campoLibera();
  // The fields in order, the save button last: Esc from it back to the
  // field before it, from the grid to the manufacturer; the salesperson's
  // field comes first after the manufacturer.
  void encadeiaRegra(const QList<QWidget*>& campos);
  // The manufacturer's and salesperson's codes of a save; nullopt after
  // saying which one is wrong, with the focus on it.
  std::optional<std::pair<int, int>> chaveParaGravar(QLineEdit* rep, QLineEdit* ven);
  app::CodeField* m_ven = nullptr;
  QLineEdit* m_per = nullptr;  // the percentage field
  app::CodeField* codigoVendedor(const char* nome, const char* botao);
  app::CodeField* codigoCliente(const char* nome, const char* botao);
  QLineEdit* campoPercentual(const char* nome, const QString& rotulo);
  // Leaving the percentage: "##0.00", or "Percentual inválido" and "0".
  bool percentualSai(QLineEdit* campo);
  // A code field's number; nullopt when it is not one.
  static std::optional<int> numero(QLineEdit* campo);
  // A rule's percentage and release box on screen, and the rule taken as
  // the one a save changes (lembraLida).
  void mostraRegra(const QVariantMap& row);
  // The rule on screen when its keys are these (column, value); else none:
  // the save is of a new rule.
  data::AsLoaded lidaDe(const data::Values& chave);
  // After a save of the rule of these keys: false when it was done; else
  // said (naoGravou), a rule another workstation added meanwhile read as
  // the one on screen.
  bool naoGravouRegra(data::SaveOutcome o, const data::Values& chave);
  QCheckBox* m_conCom = nullptr;
};

}  // namespace billing

class TRepForDet064 : public billing::JanelaRegra {
  Q_OBJECT
 public:
  explicit TRepForDet064(QWidget* parent = nullptr);

  QLineEdit* Rep = nullptr;
  QLineEdit* CodVen = nullptr;
  QLineEdit* Per = nullptr;
  QCheckBox* ConCom = nullptr;
  QPushButton* Grava = nullptr;
  int CodRep = 0, Cod = 0;

  void GravaClick();

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  void representadaLida(int rep) override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;
};

class TRepForDet080 : public billing::JanelaRegra {
  Q_OBJECT
 public:
  explicit TRepForDet080(QWidget* parent = nullptr);

  QLineEdit* Rep = nullptr;
  QLineEdit* Ven = nullptr;
  QLineEdit* Cli = nullptr;
  QLabel* LC = nullptr;
  QLineEdit* Per = nullptr;
  QCheckBox* ConCom = nullptr;
  QPushButton* BitBtn2 = nullptr;  // GRAVA
  int CodRep = 0, CodVen = 0, CodCli = 0;

  void BitBtn2Click();

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  void representadaLida(int rep) override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;

 private:
  void listaChaves(bool comVendedor);
  app::CodeField* m_cli = nullptr;
};

class TRepForDet125 : public billing::JanelaRegra {
  Q_OBJECT
 public:
  explicit TRepForDet125(QWidget* parent = nullptr);

  QLineEdit* CodRep = nullptr;
  QLineEdit* CodVen = nullptr;
  QLineEdit* PerImp = nullptr;
  QLineEdit* Des = nullptr;
  QPushButton* GRAVA = nullptr;

  void GRAVAClick();

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  void representadaLida(int rep) override;
  void carregaRegistro(const QVariantMap& row) override;
  void eliminaRegistro(const QVariantMap& row) override;
  void aposEliminar() override;
};

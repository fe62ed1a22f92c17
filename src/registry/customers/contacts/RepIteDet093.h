#pragma once
#include "app/RegistryForm.h"

class QComboBox;

// Contact registry: people at manufacturers, customers and customer groups
// (CONTATOS), each tied to its owner by kind (ASSOCIA: 0 manufacturer,
// 1 customer, 2 group) and code (CODASS).
class TRepForDet093 : public app::RegistryForm {
  Q_OBJECT
  Q_PROPERTY(int CodTra MEMBER CodTra)
  Q_PROPERTY(int CodTraAlt MEMBER CodTraAlt)
  Q_PROPERTY(int AQuemItem READ aQuemItem WRITE setAQuemItem)
 public:
  explicit TRepForDet093(QWidget* parent = nullptr);

  // Opener fields: the owner to add a contact to, a contact to edit.
  int CodTra = 0;
  int CodTraAlt = 0;
  int aQuemItem() const;
  void setAQuemItem(int item);

  QLineEdit* Nome;
  QLineEdit* Cargo;
  QLineEdit* Telefone;
  QLineEdit* Ramal;
  QLineEdit* Celular;
  QLineEdit* Email;
  QLineEdit* Observacao;
  ui::MaskedEdit* DiaMesAni;
  QComboBox* AQuem;
  app::CodeField* CodAss;
  QLabel* NomCon;
  QToolButton* SpeedButton3;  // "F2" of the owner
  QToolButton* Elimina;       // "ELIMINA REGISTRO": the contact shown

  void EliminaContato();

  // "dd/mm" from the day and month typed ("00/00" when either is missing).
  static QString normalizaAniversario(const QString& texto);

 protected:
  void novoRegistro() override;
  void aposCarregar(const data::Row& row) override;
  bool completaCampos() override;
  void valoresExtra(data::Values& v, bool novo) override;
  void FormActivate() override;

 private:
  void donoMudou();
};

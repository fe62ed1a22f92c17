#pragma once
#include "tools/ImportaPlanilhaForm.h"

class QCheckBox;
class QPlainTextEdit;

// 050: customers from a sheet, with the import's rules in the memo and the
// choice of looking for existing customers by their number alone.
class TRepForDet050 : public tools::ImportaPlanilhaForm {
  Q_OBJECT
 public:
  explicit TRepForDet050(QWidget* parent = nullptr);

  QPlainTextEdit* Memo1;
  QCheckBox* Ver;  // "Verificar a existência do cliente somente pelo cnpj"
  QCheckBox* CompletaEnderecos;  // billing and delivery fields without a column take the main ones

 protected:
  std::unique_ptr<tools::importacao::Regra> criaRegra() override;
  QHash<int, int> completaMapa(const QHash<int, int>& colunas) const override;
};

#pragma once
#include "tools/ImportaPlanilhaForm.h"

// 151: contact persons from a sheet, every row a new contact.
class TRepForDet151 : public tools::ImportaPlanilhaForm {
  Q_OBJECT
 public:
  explicit TRepForDet151(QWidget* parent = nullptr);

 protected:
  std::unique_ptr<tools::importacao::Regra> criaRegra() override;
  QString chaveDaLinha(const tools::importacao::LinhaPlanilha& l) const override { return l.campo(3); }
};

#pragma once
#include "app/LookupForm.h"

// Class lookup: the classes of a manufacturer (CodRep, with those of
// manufacturer 0; 0 = every manufacturer), of one collection when ColSel is
// given. Typing searches every class.
class TRepForDet025 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(QString ColSel MEMBER ColSel)
 public:
  explicit TRepForDet025(QWidget* parent = nullptr);
  int CodRep = 0;
  QString ColSel;

 protected:
  data::Where filtroLista() const override;
  void aposAbrir() override;
  bool tituloProprio(int column) override;

 private:
  bool m_aberta = false;
};

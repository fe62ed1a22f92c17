#pragma once
#include "app/LookupForm.h"

// Collection lookup: the collections of a manufacturer (CodRep, with those
// of manufacturer 0; 0 = every manufacturer), only the active ones unless
// SoAtivo is 9. Typing searches every collection.
class TRepForDet029 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int CodRep MEMBER CodRep)
  Q_PROPERTY(int SoAtivo MEMBER SoAtivo)
 public:
  explicit TRepForDet029(QWidget* parent = nullptr);
  int CodRep = 0;
  int SoAtivo = 0;

 protected:
  data::Where filtroLista() const override;
  void aposAbrir() override;

 private:
  bool m_aberta = false;
};

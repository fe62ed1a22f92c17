#pragma once
#include "app/LookupForm.h"

class QToolButton;

namespace ui {
class DataGrid;
}

// Attaches segments to customers: the daily customer list, all segments,
// and the segments of the current customer.
class TRepForDet076 : public app::LookupForm {
  Q_OBJECT
 public:
  explicit TRepForDet076(QWidget* parent = nullptr);

  ui::DataGrid* DBGrid1;  // segments
  ui::DataGrid* DBGrid2;  // the customer's segments
  QToolButton* SpeedButton8;   // "ASSOCCIA"
  QToolButton* SpeedButton12;  // "DESFAZ ASSOCIAÇÃO"

  void MostraSegmentos();
  void SpeedButton8Click();
  void SpeedButton12Click();

 protected:
  data::Where filtroFixo() const override;
  QStringList ordem() const override;
  void aposAbrir() override;
  void linhaAtualMudou() override;
  void aposEscolherColuna() override;

 private:
  // The customer's segments in DBGrid2, on the last.
  void segmentosDoCliente(int codCli);
  int m_ordem = -1;
};

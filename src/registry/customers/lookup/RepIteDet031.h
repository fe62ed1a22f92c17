#pragma once
#include "app/LookupForm.h"

class QLabel;

// Customer lookup, the program's pick list of customers: seven searchable
// and sortable columns, a single click chooses, and a line under the grid
// shows the current customer's situation. Openers may name the customer to
// start on (CliPos) and leave out inactive and potential customers
// (FazPes = 1).
class TRepForDet031 : public app::LookupForm {
  Q_OBJECT
  Q_PROPERTY(int CliPos MEMBER CliPos)
  Q_PROPERTY(int FazPes MEMBER FazPes)
  Q_PROPERTY(int ConAti MEMBER ConAti)
 public:
  explicit TRepForDet031(QWidget* parent = nullptr);

  int CliPos = 0;
  int FazPes = 0;
  int ConAti = 0;  // set by many openers, not used here

  QLabel* Sit = nullptr;
  // Refreshes the situation line from the current row.
  void MostraSituacao();

 protected:
  data::Where filtroFixo() const override;
  QStringList ordem() const override;
  QStringList ordemPesquisa() const override { return ordem(); }
  void aposAbrir() override;
  void linhaAtualMudou() override;
  void aposEscolherColuna() override;

 private:
  int m_ordem = -1;  // column of the last title click; -1: natural order
};

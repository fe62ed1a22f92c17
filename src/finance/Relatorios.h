#pragma once
#include "reports/JanelaRelatorio.h"

class QComboBox;
class QLabel;
class QPushButton;

// The query (134), the report (136) and the balance (137) on the report
// frame, and the printed chart of accounts of the finance menu.
namespace finance::relatorios {

// 134 and 136 share their period (D3, D4: 20 days back to today), their
// filters and options; 136 prints and adds the supplier and account
// filters of its own panel (Filtros::opcoes "CodRepCR", "CodPla").
reports::Declaracao consulta();
reports::Declaracao relatorio();
reports::Declaracao balancete();

// The chart of accounts as printed, by expanded code.
reports::Tabela tabelaPlano(db::Connection& main);

}  // namespace finance::relatorios

// Query of payables and receivables: the instalments of a period in a grid.
class TRepForDet134 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet134(QWidget* parent = nullptr);
};

// Report of payables and receivables.
class TRepForDet136 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet136(QWidget* parent = nullptr);
  int CodRepCRFil = 0;
  int CodPlaFil = 0;
  QPushButton* SpeedButton2 = nullptr;  // "FILTRAR POR FORNECEDOR CTAS PAGAR/RECEB."
  QPushButton* SpeedButton3 = nullptr;
  QLabel* FRepCR = nullptr;
  QComboBox* FPla = nullptr;  // the entry-level accounts, "SEM FILTRO" first

 protected:
  void completa(reports::Filtros& f) const override;
};

// Financial balance.
class TRepForDet137 : public reports::JanelaRelatorio {
  Q_OBJECT
 public:
  explicit TRepForDet137(QWidget* parent = nullptr);
};

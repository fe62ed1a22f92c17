#pragma once
#include "app/CodeField.h"
#include "app/RegistroPorRepresentadaForm.h"

class QCheckBox;
class QTableView;
namespace app::planilha {
class ModeloMapa;
}
namespace excel {
class ModeloFolha;
}
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DateEdit;
class MoneyEdit;
class RadioGroup;
}  // namespace ui

// Window 079: the customer titles of one invoice of a manufacturer, the
// commission movements of the invoice, and the settlement panel Tela3 that
// settles the title clicked (billing::titulo::baixaTitulo).
class TRepForDet079 : public app::RegistroPorRepresentadaForm {
  Q_OBJECT
 public:
  explicit TRepForDet079(QWidget* parent = nullptr);

  QLineEdit* Rep = nullptr;
  QLineEdit* NF = nullptr;
  QPushButton* Pesquisa = nullptr;
  ui::RadioGroup* Sit = nullptr;
  QLabel* NomCli = nullptr;
  ui::DataGrid* DBGrid1 = nullptr;  // titles
  ui::DataGrid* DBGrid2 = nullptr;  // commission movements
  QFrame* TelNfPed = nullptr;
  ui::DataGrid* DBGrid4 = nullptr;  // invoices of every manufacturer
  QPushButton* SpeedButton4 = nullptr;
  QPushButton* SpeedButton11 = nullptr;  // Ciclo do pedido

  // the settlement panel
  QFrame* Tela3 = nullptr;
  ui::DateEdit* DatPag = nullptr;
  ui::MoneyEdit* ValEnt = nullptr;
  QLineEdit* Documento = nullptr;
  QLineEdit* CodVen = nullptr;
  QLabel* NomVen = nullptr;
  QLineEdit* PerRepMud = nullptr;
  QLineEdit* PerVenMud = nullptr;
  QCheckBox* DatDia = nullptr;
  QPushButton* Efetiva = nullptr;
  QPushButton* CanT3 = nullptr;

  // the settlement from a sheet
  QPushButton* BaiExc = nullptr;  // "Baixa pelo excel"
  QFrame* TelaExcel = nullptr;
  QTableView* DBGrid3 = nullptr;  // the column map
  QLineEdit* Inicio = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // PROCESSA
  QPushButton* SpeedButton39 = nullptr;  // MOSTRA PLANILHA
  QPushButton* SpeedButton44 = nullptr;  // CANCELA
  QPushButton* LimpaDados = nullptr;
  QPushButton* SpeedButton2 = nullptr;   // Extorna a parcela da planilha
  QFrame* MostraPlanilha = nullptr;
  QTableView* StringGrid1 = nullptr;
  QPushButton* SpeedButton40 = nullptr;  // FECHA
  int AbrExe = 0;

  void BaiExcClick();
  void LimpaDadosClick();
  // Loads a workbook into the sheet grid (the file dialog when none is given).
  bool CarregaPlanilha(const QString& arquivo = QString());
  // "PROCESSA" and "Extorna a parcela da planilha".
  void ProcessaPlanilha(bool estorna);
  void SpeedButton44Click();
  // The error workbook of the last run that had error lines.
  const QString& ultimaPlanilhaErros() const { return m_arquivoErros; }

  int RepT = 0;
  int PorExc = 0;
  int JaFez = 0;

  void PesquisaClick();
  // Opens the panel on the grid's current title; false when it cannot.
  bool AbreBaixaTitulo();
  void EfetivaClick();
  void CanT3Click();
  void DatDiaClick();
  void SpeedButton11Click();
  void DBGrid4CellClick();
  // The panel's percentages stored on the order as they are left.
  bool PercentualExit(QLineEdit* campo);

 protected:
  void FormActivate() override;
  void representadaEntra() override;
  void representadaLida(int rep) override;

 private:
  void listaComissoes(const QString& nf);
  int m_pedido = 0;
  int m_representadaPedido = 0;
  app::CodeField* m_ven = nullptr;
  app::planilha::ModeloMapa* m_mapa = nullptr;
  excel::ModeloFolha* m_folha = nullptr;
  QString m_arquivoErros;
};

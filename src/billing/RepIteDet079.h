#pragma once
#include "app/CodeField.h"
#include "app/MapaPlanilha.h"
#include "app/RegistroPorRepresentadaForm.h"
#include "billing/Painel.h"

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
class BusyBar;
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
  // the working panel under the titles: the commission movements, and the
  // panels that take turns over them
  QFrame* TelaCad = nullptr;
  QFrame* TelNfPed = nullptr;
  ui::DataGrid* DBGrid4 = nullptr;  // invoices whose number holds the text typed
  QPushButton* SpeedButton4 = nullptr;
  QFrame* TelNf = nullptr;          // "Notas lançadas"
  ui::DataGrid* DBGNfPed = nullptr;  // the invoices of that number of every manufacturer
  QPushButton* Sel = nullptr;
  QPushButton* SpeedButtonCancela = nullptr;
  QPushButton* SpeedButton11 = nullptr;  // Ciclo do pedido
  QPushButton* VerPed = nullptr;         // Ver pedidos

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
  app::planilha::PainelPlanilha* TelaExcel = nullptr;
  QTableView* DBGrid3 = nullptr;  // the column map
  QLineEdit* Inicio = nullptr;
  QPushButton* SpeedButton1 = nullptr;   // PROCESSA
  QPushButton* SpeedButton39 = nullptr;  // MOSTRA PLANILHA
  QPushButton* SpeedButton44 = nullptr;  // CANCELA
  QPushButton* LimpaDados = nullptr;
  QPushButton* SpeedButton2 = nullptr;   // Extorna a parcela da planilha
  ui::BusyBar* ActivityIndicator1 = nullptr;
  QWidget* MostraPlanilha = nullptr;
  QTableView* StringGrid1 = nullptr;
  QPushButton* SpeedButton40 = nullptr;  // FECHA
  int AbrExe = 0;

  void BaiExcClick();
  void LimpaDadosClick();
  // "MOSTRA PLANILHA": loads a workbook into the sheet grid (the file dialog
  // when none is given); the runs after it work on the sheet shown.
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
  // Leaving the invoice with manufacturer 0: the invoices of that number of
  // every manufacturer, over the commission movements.
  void NotasLancadas(const QString& nf);
  // "Seleciiona": the invoice's manufacturer taken, its commission movements listed.
  void SelClick();
  // "Ver pedidos": the current title's order in the preview.
  void VerPedClick();
  // The panel's percentages stored on the order as they are left.
  bool PercentualExit(QLineEdit* campo);

 protected:
  void FormActivate() override;
  bool eventFilter(QObject* o, QEvent* e) override;
  void representadaEntra() override;
  void representadaLida(int rep) override;

 private:
  void listaComissoes(const QString& nf);
  // The titles of RepT and the invoice typed, of the situation chosen.
  void listaTitulos();
  bool m_titulosListados = false;  // listaTitulos' rows are on the screen
  // The panel's order as it read it, for the fields it writes as they are
  // left; a refusal said, the fields shown as stored.
  void gravaCapa(const data::Values& v);
  void mostraCapa(const data::Row& capa);
  int m_pedido = 0;
  std::unique_ptr<billing::painel::CapaLida> m_capa;
  int m_representadaPedido = 0;
  app::CodeField* m_ven = nullptr;
  QString m_arquivoErros;
};

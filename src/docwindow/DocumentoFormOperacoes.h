#pragma once
// The controls of the entry window's operations on a whole document: the
// header footer's buttons and the finalisation page's panels of
// cancellation, scheduling, commission split and the customer's history
// and status.
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QToolButton;

namespace ui {
class DateEdit;
class RadioGroup;
}  // namespace ui

namespace docwindow {

struct PaineisOperacoes {
  // the header page's footer
  QToolButton *SpeedButton32 = nullptr;  // "TROCAR CLIENTE"
  QToolButton *SpeedButton94 = nullptr;  // "ACESSA CAD.CLIENTE"
  QToolButton *SpeedButton33 = nullptr;  // "COPIA DO PEDIDO"
  QToolButton *SpeedButton29 = nullptr;  // "ELIMINAR O PEDIDO"
  QToolButton *SpeedButton52 = nullptr;  // "CANCELAR PEDIDO"
  QToolButton *CicloPed = nullptr;       // "CICLO DO PEDIDO"

  // cancellation
  QFrame* TelCan = nullptr;
  ui::RadioGroup* QUEM = nullptr;
  QLineEdit* CanObs = nullptr;
  ui::DateEdit* DataCanPed = nullptr;
  QPushButton *SpeedButton53 = nullptr, *SpeedButton54 = nullptr, *SpeedButton56 = nullptr;

  // scheduling
  QFrame* TelaPro = nullptr;
  ui::DateEdit* DatPro = nullptr;
  QPlainTextEdit* ObsPedPro = nullptr;
  QTableView* DBGrid5 = nullptr;
  QStandardItemModel* programados = nullptr;
  QPushButton *SpeedButton57 = nullptr, *SpeedButton58 = nullptr, *SpeedButton66 = nullptr,
              *SpeedButton67 = nullptr, *SpeedButton61 = nullptr;

  // commission split
  QFrame* TelRatCom = nullptr;
  QTableView* GridRatCom = nullptr;
  QStandardItemModel* rateio = nullptr;
  QPushButton* SpeedButton35 = nullptr;

  // the customer's history
  QFrame* TelHis = nullptr;
  QTableView* DBGrid4 = nullptr;
  QStandardItemModel* historico = nullptr;
  QPlainTextEdit* DBMemo1 = nullptr;
  QLineEdit* APes = nullptr;
  QPushButton *SpeedButton89 = nullptr, *SpeedButton47 = nullptr, *SpeedButton48 = nullptr,
              *SpeedButton68 = nullptr, *SpeedButton50 = nullptr, *SpeedButton49 = nullptr;

  // best sellers
  QFrame* TelRan = nullptr;
  QTableView* DBGrid6 = nullptr;
  QStandardItemModel* ranking = nullptr;
  QCheckBox* Mostra = nullptr;
  QPushButton *SpeedButton70 = nullptr, *SpeedButton72 = nullptr, *ParaCima = nullptr, *ParaBaixo = nullptr;
  int rankingPedido = 0;  // the document the list was built for
  // launches: a list of their own, with their own panel and controls
  QFrame* TelLan = nullptr;
  QTableView* DBGrid10 = nullptr;
  QStandardItemModel* lancamentos = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  QPushButton *SpeedButton85 = nullptr, *SpeedButton84 = nullptr, *SpeedButton86 = nullptr, *SpeedButton87 = nullptr;
  int lancamentosPedido = 0;
  // an import that stopped at a product whose quantities the user types:
  // each item saved brings the next row of its list; the rows still to come
  QFrame* TelaLanTam = nullptr;
  QTableView* DBGrid7 = nullptr;
  QStandardItemModel* aImportar = nullptr;
  int FazImp = 0;
  bool importaLancamentos = false;

  // group prices
  QFrame* TelPreGru = nullptr;
  QLabel* Label75 = nullptr;
  QTableView* GridPreGru = nullptr;
  QStandardItemModel* precosGrupo = nullptr;
  QPushButton *UsaPreGru = nullptr, *SaiPreGru = nullptr;

  // entry by colour (LANPORREF 2) and by reference (3)
  QFrame* TelLanCor = nullptr;
  QTableView* DBGrid2 = nullptr;
  QStandardItemModel* lanCor = nullptr;
  QPushButton* SpeedButton36 = nullptr;
  bool LanPorCor = false;  // the panel was filled for the item being typed

  // the status of a customer who is not active
  QFrame* TelCliBlo = nullptr;
  ui::RadioGroup* SitCli = nullptr;
  QPushButton *BitBtn3 = nullptr, *SpeedButton81 = nullptr;

  int AnosAtras = 1;
  int NC = 0;  // copies still to make
};

}  // namespace docwindow

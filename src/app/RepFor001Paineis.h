#pragma once
#include <QHash>
#include <QObject>
#include <QPoint>
#include <functional>
#include <optional>

#include "data/Consultas.h"

class QCheckBox;
class QEvent;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class QWidget;
class TRepFor001;

namespace ui {
class BusyBar;
class DataGrid;
class Panel;
class RadioGroup;
}  // namespace ui

namespace app {

// The panels of the main window that lie over its customer list: the
// current customer's notes (F3), titles (F4), contacts (F7), group (F8) and
// numbers at the manufacturers, today's birthdays, and the two panels of
// the salesperson-installation update. Each opens on the current customer
// of the list and, while it is open, follows the list once its moves are
// over; its return button or Esc closes it and gives the focus back to the
// customer grid.
class PaineisCliente : public QObject {
  Q_OBJECT
 public:
  explicit PaineisCliente(TRepFor001* janela);

  // The window's events for its widgets (called by its event filter); true
  // when a panel consumed the event.
  bool evento(QObject* o, QEvent* e);
  // Whether a widget lies in one of the panels.
  bool contem(const QWidget* w) const;
  // The panels, in the order they lie over the list (the last in front).
  QList<QWidget*> paineis() const;
  // The list's current row changed: the open panels follow it once the
  // moves are over (a run of keys or clicks reads the panels once).
  void clienteMudou();
  // The open panels read again for the current customer now.
  void segueLista();
  bool seguePendente() const;

  // --- notes (TelaCliObs)
  ui::Panel* TelaCliObs = nullptr;
  QLabel* Label21 = nullptr;
  QLineEdit* Rep = nullptr;
  QToolButton* SpeedButton10 = nullptr;
  QLabel* LR = nullptr;
  QPlainTextEdit* CliObs = nullptr;
  QCheckBox* Apresenta = nullptr;
  QCheckBox* Trans = nullptr;
  QPushButton* GravaObs = nullptr;
  QPushButton* ImprimeObs = nullptr;
  QToolButton* GravaObsGru = nullptr;
  QToolButton* DelCliObs = nullptr;
  QToolButton* CanCliObs = nullptr;
  int CodCli = 0;  // the panel's customer
  int CodRep = 0;  // the panel's manufacturer
  void SBObsCliClick();
  void GravaObsClick();
  void DelCliObsClick();
  void GravaObsGruClick();
  void ImprimeObsClick();
  void CanCliObsClick();

  // --- titles (TelaDebCli2)
  ui::Panel* TelaDebCli2 = nullptr;
  QLabel* Label32 = nullptr;
  QLabel* Lv = nullptr;
  QLineEdit* RepDebCli = nullptr;
  QToolButton* SpeedButton13 = nullptr;
  QLabel* LRDebCli = nullptr;
  QToolButton* SpeedButton14 = nullptr;  // "SAIR"
  QToolButton* CicloPed = nullptr;
  QToolButton* Executa = nullptr;  // "IMPRIMIR"
  ui::RadioGroup* TipoDebCli = nullptr;
  QLineEdit* Pesquisa = nullptr;
  ui::RadioGroup* TipPes = nullptr;
  ui::BusyBar* ActivityIndicator2 = nullptr;
  ui::DataGrid* DBGridDebCli = nullptr;
  int CodCliDeb = 0;  // the panel's customer
  int CicloOk = 0;    // 1 once the titles grid was entered
  // Changes the cell under the cursor (Enter, F2 or a double click): an
  // editor over the cell; Enter writes the title, Esc or leaving it drops
  // the change. Not for the manufacturer, part of the title's key.
  void editaTitulo();
  QLineEdit* EditaTitulo = nullptr;  // while a cell is being changed
  void SBDebCliClick();
  // Entering the manufacturer field: the customer's titles by the situation chosen.
  void RepDebCliEnter();
  // Leaving it: that manufacturer's titles; false for an unknown code.
  bool RepDebCliExit();
  void PesquisaChange();
  void CicloPedClick();
  void ExecutaClick();
  void SpeedButton14Click();
  // The manufacturer lookup of the F2 key and button.
  void consultaRepresentadaDebitos();

  // --- group (TelaGru)
  ui::Panel* TelaGru = nullptr;
  QLabel* Label29 = nullptr;
  QTableView* DBGrid1 = nullptr;
  QStandardItemModel* TCliGru = nullptr;
  QToolButton* SGGruCli = nullptr;      // "Retorna"
  QToolButton* SpeedButton34 = nullptr;  // "Num. cliente nas representadas"
  void SBGruClick();
  // Fills and shows the group panel; false when the customer has no group.
  bool MostraGrupoCliente(int codCli);
  void SGGruCliClick();

  // --- contacts (TelaContatos)
  ui::Panel* TelaContatos = nullptr;
  QLabel* LabelContatos = nullptr;
  ui::DataGrid* DBGridItem = nullptr;
  QToolButton* SPRet = nullptr;
  void CarConClick();
  void MostraContatosCliente();
  void SPRetClick();

  // --- numbers at the manufacturers (TelaNumCli)
  ui::Panel* TelaNumCli = nullptr;
  QLabel* LabelNumCli = nullptr;
  QTableView* DBGridNumCli = nullptr;
  QStandardItemModel* TNumCli = nullptr;
  QToolButton* SpeedButton18 = nullptr;  // "Retorna"
  void SBNumCliClick();
  void MostraNumerosCliente(int cliente);
  void SpeedButton18Click();

  // --- today's birthdays (TelAni)
  ui::Panel* TelAni = nullptr;
  ui::DataGrid* DBGrid3 = nullptr;
  QToolButton* EnviaEmailAni = nullptr;
  QToolButton* CopiaContatosAni = nullptr;
  QToolButton* RetornaAni = nullptr;
  QPlainTextEdit* MemoContato = nullptr;
  // Shown when the settings ask for it (RecAni) and someone has a birthday today.
  void MostraAniversariantes();
  void EnviaEmailAniClick();
  void CopiaContatosAniClick();
  void RetornaAniClick();

  // --- the update panels of a salesperson's installation
  ui::Panel* TelaCon = nullptr;
  ui::DataGrid* GridCon = nullptr;
  QLineEdit* PassTxt = nullptr;
  QToolButton* SpeedButton16 = nullptr;  // "ATUALIZAR VENDEDOR"
  QToolButton* SpeedButton17 = nullptr;  // "CANCELAR"
  QToolButton* RecarregaVendedores = nullptr;
  QCheckBox* ApreAviVen = nullptr;
  ui::Panel* TelaConGer = nullptr;
  QLineEdit* Edit2 = nullptr;
  QToolButton* SpeedButton2 = nullptr;  // "DESEJO ATUALIZAR COMO PREPOSTO"
  QToolButton* SpeedButton3 = nullptr;  // "ATUALIZAR GERAL"
  QToolButton* SpeedButton4 = nullptr;  // "CANCELAR"
  QCheckBox* ApreAvi = nullptr;
  // The active salespeople in TelaCon; "Não há vendedores" when they cannot be read.
  void MostraListaVendedores();
  void RecarregaVendedoresClick();
  void MostraPainelAtualizacaoGeral();
  // Both update panels hidden, the focus back on the customer grid.
  void fechaAtualizacao();
  // Whether an update panel (salesperson or general) is on the screen.
  bool atualizacaoNaTela() const;

 private:
  void montaObservacoes();
  void montaDebitos();
  void montaGrupo();
  void montaContatos();
  void montaNumeros();
  void montaAniversariantes();
  void montaVendedores();

  // Places a panel at an offset from the page control's top left corner,
  // inside the window, and shows it over the list.
  void mostra(QWidget* painel, QPoint deslocamento);
  // Hides a panel and gives the focus to the customer grid.
  void fecha(QWidget* painel);
  // The open panel in front closed as its own return button does; false
  // when none is open.
  bool fechaDoTopo();
  // The focus into a widget; a refused change is ignored.
  static void foca(QWidget* w);

  void preencheNumeros(int cliente);
  void leObservacao();
  // the note as leObservacao showed it, and for which manufacturer
  std::optional<data::consulta::ObservacaoCliente> m_notaLida;
  int m_notaDe = -1;
  void tituloObservacao();
  void listaDebitos(int codRep);
  void cabecalhoDebitos();
  void eliminaTituloAtual();
  bool gravaTitulo();
  void fechaEdicaoTitulo();
  // The titles listed again as the panel's filters stand, on the row given.
  void relistaTitulos(int row);

  // What a field does (the panels keep the main window's field conventions).
  void aoEntrar(QWidget* w, std::function<void()> f);
  void aoSair(QWidget* w, std::function<bool()> check);
  void teclas(QWidget* w, std::function<bool(QKeyEvent*)> f);
  // Esc in the widget does f and goes no further.
  void naTeclaEsc(QWidget* w, std::function<void()> f);
  void cores(QWidget* w, unsigned entra, unsigned sai);

  TRepFor001* m_janela;
  QTimer* m_segue = nullptr;
  QHash<QWidget*, std::function<void()>> m_entra;
  QHash<QWidget*, std::function<bool()>> m_sai;
  QHash<QWidget*, std::function<bool(QKeyEvent*)>> m_teclas;
  QHash<QWidget*, std::pair<unsigned, unsigned>> m_cores;
  int m_key2 = 0;
  bool m_refoco = false;
  bool m_listou = false;
  bool m_mantemNota = false;
  int m_cliGru = 0;
  int m_cliCon = 0;
  int m_cliNum = 0;
  bool m_numerosDaLista = false;
};

}  // namespace app

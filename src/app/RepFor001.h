#pragma once
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "platform/ui/QueryModel.h"

class QTabWidget;
class QTableView;
class QLineEdit;
class QLabel;
class QToolButton;

namespace ui {
class Panel;
}

// The main window: lives for the whole run; other windows read and write
// its public fields.
class TRepFor001 : public QWidget {
  Q_OBJECT
 public:
  explicit TRepFor001(QWidget* parent = nullptr);
  ~TRepFor001() override;

  // Steps that later parts of the program plug in (each may stay empty).
  struct Hooks {
    std::function<void(TRepFor001&)> salespersonUpdateCheck;  // at start, before login
    std::function<void(TRepFor001&)> mostraAniversariantes;   // today's birthdays
    std::function<void(TRepFor001&)> timerTick;               // order polling
  };
  static Hooks& hooks();

  // --- fields other windows use
  int JaFez = 0;
  int UsuCan = 0;
  int NaoSair = 0;
  int HaPed = 0;
  int QtdVer = 0;
  int CodUS = 1;
  int CodUsu = 0;
  QString NomUsu;
  int ConUsu = 0;
  int SouPreposto = 0;
  QString Par;
  int PedTra = 0, OrcTra = 0, GarTra = 0, BonTra = 0;
  int CodCliGuarda = 0;
  QString NomCliGuarda;
  int NrDias = 0;
  int Volta004 = 0, Volta085 = 0, Ret004 = 0, RepCli = 0;
  int NegaAcesso = 0;
  int NMV = 0;
  int RecAni = 0;
  int Tipo = 1;
  QString CampoT = QStringLiteral("Nome");
  int TL = 0;
  QString CancelaAtualizacaoVendedor;
  // folders (ArqDir.txt and ArqVideo.txt)
  QString NomeUsuarioWindows, PastaDasNuvens, NAR, GuardaCaminho, GuardaCaminhoTrans,
      GuardaCaminhoLocal, NomArqG, NomePasta;
  ui::Scaling scaling;

  // --- controls, by their names
  QTabWidget* Tela1 = nullptr;
  ui::Panel* PnlMenu = nullptr;
  ui::Panel* RodaPeTela1 = nullptr;
  ui::Panel* TelUsuSen = nullptr;
  QTableView* DBGrid2 = nullptr;
  QLineEdit* PassTxtUsu = nullptr;
  QToolButton* SpeedButtonCancela = nullptr;
  QTableView* DBGridCli = nullptr;
  QLineEdit* CamPes = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* LBNomUsu = nullptr;
  QLabel* LBCam = nullptr;
  QLabel* BemVindo = nullptr;
  QLabel* GruCli = nullptr;
  QLabel* SituacaoCliente = nullptr;
  QToolButton* SBVarzeli = nullptr;
  QToolButton* Cli = nullptr;
  QToolButton* EnvEma = nullptr;
  QTimer* Timer1 = nullptr;

  // The customer list (QCliLoc) and the users of the login panel (QUsuSen).
  ui::QueryModel* QCliLoc() { return m_cliLoc; }
  ui::QueryModel* QUsuSen() { return m_usuSen; }
  // Code and name of the current customer of the list (0 and empty if none).
  int currentCustomerCode() const;
  QString currentCustomerName() const;
  // The row of the firm the program works for (QUsu).
  const QSqlRecord& firmRow() const { return m_firm; }

  // FormActivate: the start at the first activation, the reopen requests at
  // every later one.
  void FormActivate();
  // Reloads the customer list in name order and moves to a customer.
  void RelocalizaCliente(int codigo);
  // Reloads the whole list ordered by the sort column.
  void OrdenaListaClientes();
  void AjustaTituloGradeCli();
  // Loads the settings string of firm CodUS.
  void carregaPar();

  // True once the start-up has failed and the program is ending.
  bool startFailed() const { return m_startFailed; }
  const std::optional<data::ArqDir>& arqDir() const { return m_arqDir; }

 Q_SIGNALS:
  // Emitted when an activation has run (first or later).
  void activated();

 protected:
  void showEvent(QShowEvent* e) override;
  void changeEvent(QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void buildUi();
  void requestActivate();
  void firstActivation();
  void reactivation();
  bool databaseStart();
  void prepareLogin();
  void reopenQUsu();
  void loadCustomers(const QString& orderBy);
  void moveToCustomer(int codigo);
  void markSortColumn();
  void fail(const QString& message);

  std::unique_ptr<data::DataModule> m_dm;
  std::optional<data::ArqDir> m_arqDir;
  ui::QueryModel* m_cliLoc = nullptr;
  ui::QueryModel* m_usuSen = nullptr;
  QSqlRecord m_firm;
  bool m_inActivate = false;
  bool m_activatePending = false;
  bool m_startFailed = false;
  bool m_closing = false;
  int m_hookId = 0;
};

// RepFor001: the main window of the run.
TRepFor001* RepFor001();

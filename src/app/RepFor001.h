#pragma once
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QHash>
#include <functional>
#include <map>
#include <optional>

#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Session.h"
#include "platform/core/Scaling.h"
#include "platform/ui/QueryModel.h"

class QTabWidget;
class QTableView;
class QLineEdit;
class QLabel;
class QKeyEvent;
class QToolButton;
class QAbstractButton;

namespace app::menu {
struct Entrada;
}
namespace app {
class PaineisCliente;
class PaginaCotas;
namespace lista {
class Indice;
class LinhasLidas;
}
}  // namespace app
class QThread;

namespace ui {
class DataGrid;
class Panel;
}  // namespace ui

// The main window: lives for the whole run; other windows read some of its
// public fields; what they leave for it (documents to open, NaoSair) is the
// session's.
class TRepFor001 : public QWidget {
  Q_OBJECT
  // first: the fields windows share live in it and are named below
  data::Session m_sessao;

 public:
  explicit TRepFor001(QWidget* parent = nullptr);
  ~TRepFor001() override;

  // Steps that later parts of the program plug in (each may stay empty).
  struct Hooks {
    std::function<void(TRepFor001&)> salespersonUpdateCheck;  // at start, before login
    std::function<void(TRepFor001&)> timerTick;               // order polling
    std::function<void(TRepFor001&)> verificaPedidos;         // the tile "Se há pedidos(s)"
    std::function<void(TRepFor001&)> importaCelular;          // "Importa  pedidos do celula"
    // The customer list's function keys that other parts provide (F2, the
    // customer registry), by Qt key; the footer buttons of the same
    // functions run them too.
    std::map<int, std::function<void(TRepFor001&)>> teclasListaClientes;
    // The update panels' buttons (TelaCon, TelaConGer) by object name; one
    // without a step says it is not available (a CANCELAR closes the panels).
    std::map<QString, std::function<void(TRepFor001&)>> botoesAtualizacao;
  };
  static Hooks& hooks();

  // The session of the run (firm, user, settings string, current
  // customer); installed as data::Session::current() while the window lives.
  data::Session& sessao() { return m_sessao; }

  // The panels over the customer list (notes, titles, group, contacts,
  // numbers, birthdays, the update panels) and the quota page.
  // Made at their first use (a key, a menu entry, the birthdays asked for).
  app::PaineisCliente& paineis();
  app::PaginaCotas& cotas();

  // --- fields other windows use
  int JaFez = 0;
  int UsuCan = 0;
  int& NaoSair = m_sessao.NaoSair;
  int HaPed = 0;
  int QtdVer = 0;
  int &PedTra = m_sessao.PedTra, &OrcTra = m_sessao.OrcTra, &GarTra = m_sessao.GarTra, &BonTra = m_sessao.BonTra;
  int NrDias = 0;
  // 9 when the backup window restored the databases: the program ends.
  int FechaBck = 0;
  int Volta004 = 0, Volta085 = 0, Ret004 = 0, RepCli = 0;
  int NMV = 0;
  // 1 once the start offered a salesperson update of the same day as the
  // last one taken (another time of it)
  int AtuVen = 0;
  int RecAni = 0;
  // The customer list's search: Tipo the searched and sorted column
  // (0 code ... 9 e-mail), CampoT its field, PorDBG 1 when the key came
  // from the grid, Key2 the key, SitCli the current customer's situation.
  int Tipo = 1;
  QString CampoT = QStringLiteral("Nome");
  int PorDBG = 0;
  int Key2 = 0;
  int SitCli = 0;
  int TL = 0;
  QString CancelaAtualizacaoVendedor;
  // folders (ArqDir.txt and ArqVideo.txt)
  QString NomeUsuarioWindows, PastaDasNuvens, NAR, GuardaCaminho, GuardaCaminhoTrans,
      NomArqG, NomePasta;
  core::Scaling scaling;

  // --- controls, by their names
  QTabWidget* Tela1 = nullptr;
  ui::Panel* PnlMenu = nullptr;
  ui::Panel* RodaPeTela1 = nullptr;
  ui::Panel* TelUsuSen = nullptr;
  QTableView* DBGrid2 = nullptr;
  QLineEdit* PassTxtUsu = nullptr;
  QToolButton* SpeedButtonCancela = nullptr;
  ui::DataGrid* DBGridCli = nullptr;
  QLineEdit* CamPes = nullptr;
  QLineEdit* Edit1 = nullptr;
  ui::Panel* TelIma = nullptr;  // cell viewer
  QLineEdit* MostraCampo = nullptr;
  QLineEdit* EditVolta = nullptr;
  QToolButton* Retorna = nullptr;
  QToolButton* Copia = nullptr;
  QLabel* LBNomUsu = nullptr;
  QLabel* LBCam = nullptr;
  QLabel* BemVindo = nullptr;
  QLabel* GruCli = nullptr;
  QLabel* SituacaoCliente = nullptr;
  QToolButton* SBVarzeli = nullptr;  // menu Funções, Importação (once the menus are made)
  QToolButton* Cli = nullptr;        // footer "Cliente(F2)"
  QToolButton* EnvEma = nullptr;     // tile "Email"
  ui::Panel* TelaRodaPe2 = nullptr;  // footer bar under the customer list
  QTimer* Timer1 = nullptr;

  // The customer list (QCliLoc) and the users of the login panel (QUsuSen).
  ui::QueryModel* QCliLoc();
  ui::QueryModel* QUsuSen() { return m_usuSen; }
  // Code and name of the current customer of the list (0 and empty if none).
  int currentCustomerCode() const;
  QString currentCustomerName() const;

  // FormActivate: the start at the first activation, the reopen requests at
  // every later one.
  void FormActivate();
  // Today's birthdays, when the settings ask for them (after the start and
  // every login).
  void MostraAniversariantes();
  // --- the customer list (tab 0)
  // Brings the list back after another window was used, on a customer:
  // the typed search again, or else the whole list in name order.
  void RelocalizaCliente(int codigo);
  // Reloads the whole list ordered by the sort column.
  void OrdenaListaClientes();
  // Normal titles, and the column of CampoT marked as the sort column.
  void AjustaTituloGradeCli();
  // The list reloaded with a search condition; false when it failed (the
  // list then stays as it was).
  bool ExecutaPesquisaCliente(const QString& coluna, const QString& texto);
  // Searches the text on the column of Tipo (nothing for an empty text).
  void PesquisaCliente(const QString& texto);
  // A key typed in the grid (PorDBG 1) or the search box (0); true when it
  // was consumed.
  bool ProcessaTeclaPesquisa(int key, const QString& text);
  // The footer: group and situation of the current customer.
  void AtualizaRodapeCliente();
  // A title click: its column becomes the searched and sorted one.
  void DBGridCliTitleClick(int column);
  // The cell viewer with the selected field's text.
  void MostraCampoSelecionado();
  void RetornaClick();
  void CopiaClick();
  // True while the list searches and sorts in memory (its index read and
  // up to date); else it reads from the table.
  bool listaEmMemoria() const { return m_indice != nullptr; }
  const app::lista::Indice* indiceEmUso() const { return m_indice.get(); }
  // The watch over customers' changes (every 2 s): changes applied to the
  // index are shown at once.
  void vigiaClientes();
  // CodCliGuarda := the current customer (0 without one).
  void GuardaCliente();
  // The firm check, then the current customer remembered and loaded in QCli.
  void PreparaClienteAtual();
  // Loads the settings string of firm CodUS; false when the local database
  // could not be read (Par is then empty).
  bool carregaPar();

  // --- the menu, tiles and footer (RepFor001Menu.cpp)
  // A control of the menu bar, a side panel, the tiles or the footer, by name.
  // (The menu panels are made at the first such look or when a menu is shown.)
  QAbstractButton* controle(const QString& nome);
  // Runs a control's opener, as its click does.
  void abre(const app::menu::Entrada& entrada);
  // The first step of every opener: a window already open is not opened
  // again; when not maximised it is restored with "Está minimizado - vou
  // restaruar". True when the window was open (the opener stops).
  bool restauraSeAberta(int numero);
  // Enables the controls whose windows this version has; the others show
  // "Ainda não disponível".
  void atualizaMenu();
  // The menu panel of tag 1 to 5 shown, every other menu and side panel hidden.
  void mostraMenu(int tag);
  void mostraPainelLateral(const QString& painel);
  void escondePaineisLaterais();
  void escondeMenus();
  // The six tiles of "Opções" back to their colour.
  void RestauraCorOpcoes();
  // --- documents for the current customer (RepFor001Documentos.cpp)
  void IniciaOrcamento();
  void IniciaPedido();
  void IniciaGarantia();
  void IniciaBonificacao();
  // The current customer's orders (window 108).
  void PedidosDoCliente();
  // --- the login panel
  // Every change of the password field: the login, when the text is the
  // password of the user under the cursor of DBGrid2.
  void PassTxtUsuChange();

  // Ends the program from outside (SIGTERM: a logout, kill): the other
  // windows close and the main one closes without asking anything.
  void termina();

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
  // The customer grid takes the focus, unless an update panel is over it.
  void focaGradeClientes();
  bool databaseStart();
  void prepareLogin();
  void efetuaLogin(int codUsu, const QString& nome, const QString& pasta, int naoMudVen);
  void pintaSenha(bool foco);
  void reopenQUsu();
  void fail(const QString& message);
  // customer list (RepFor001Clientes.cpp)
  void montaListaClientes(QWidget* page);
  void abreListaInicial();
  void listaCompleta(const QString& orderBy);
  void edit1Change();
  void marcaColunaOrdem();
  bool teclaGradeCli(QKeyEvent* k);
  bool teclaCamPes(QKeyEvent* k);
  void abreEmailCliente();
  // The index in memory brought up to date from the change log; nullptr
  // when it cannot be (a new one is then read) or not at once.
  const app::lista::Indice* indiceAtual();
  // false (and the index dropped, read again) when the main database was
  // opened again since the index was read
  bool mesmaAbertura();
  void preparaContador();
  // Reads a new index in the background, unless one is being read.
  void leIndice();
  void indiceLido(std::shared_ptr<app::lista::Indice> indice);
  // The customer list's state, to show it again from a new index.
  void reapresentaLista();
  // menu (RepFor001Menu.cpp)
  void montaMenu();
  // The menu panels and their side panels, made once.
  void garanteMenus();
  void montaOpcoes(QWidget* page);
  // The options page's tiles and the quota page, made when their tab is
  // first shown (or a tile is looked up): a start shows the list only.
  void garanteOpcoes();
  bool m_opcoesFeitas = false;
  void montaRodaPe(QWidget* page);
  QToolButton* criaControle(QWidget* parent, const app::menu::Entrada& e);
  bool disponivel(const app::menu::Entrada& e) const;
  bool menuEvento(QObject* o, QEvent* e);
  void abreJanela(const app::menu::Entrada& e);
  void abrePainel(int tecla);
  void ordemDeCarga();
  void fichaTecnica();
  void telemarketing();
  void mudaRepresentante();
  void consultaCnpj();
  void CopiaDadosClick();
  // documents (RepFor001Documentos.cpp)
  struct ClienteAtual {
    int codigo = 0;
    QString nome;
    int situacao = 0;
  };
  // The current customer, read again (remembered in CodCliGuarda); said
  // and nullopt when there is none or he was deleted meanwhile.
  std::optional<ClienteAtual> clienteParaDocumento();
  // The entry window of a new document for the customer.
  void abreDocumento(int numero, const QString& rotulo, const ClienteAtual& c);
  // "Cliente não existe!! - Voce deve cadastrar pelo menos um cliente"
  static void avisaSemCliente();
  // The settings string of firm CodUS alone (the salesperson mark and the
  // polling keep theirs); false when it could not be read.
  bool leParametro();
  bool firmaTemCnpj();
  bool cancelaPorBloqueio(const ClienteAtual& c, const QString& pergunta);
  QHash<QString, QAbstractButton*> m_controles;
  // The menu panels and their side panels, as built: the pointer's events
  // walk this list, never the window's children, which a widget being
  // freed leaves half torn down while Qt tells the widget under the pointer
  QList<ui::Panel*> m_paineisMenu;
  // where the pointer stood when a menu last opened or moved under it
  std::optional<QPoint> m_pontoDoMenu;
  // The pointer's way over the menu bar and the menus: what it crosses
  // while it heads for the menu or the list shown (another group, another
  // button of the bar) does not take their place, which would change under
  // the pointer on its way to an entry; what it rests on, or moves on in
  // another direction, does.
  QList<QPoint> m_rastro;  // its last positions, the newest last
  struct Adiado {
    QPointer<QWidget> sob;   // crossed on the way
    QPointer<QWidget> alvo;  // the menu or list the pointer heads for
    std::function<void()> acao;
  };
  std::optional<Adiado> m_adiado;
  QTimer* m_mira = nullptr;
  // Whether the pointer at p comes from its last positions towards alvo.
  bool rumoA(const QWidget* alvo, const QPoint& p) const;
  void adia(QWidget* sob, QWidget* alvo, std::function<void()> acao);
  void cancelaAdiado();
  // The menu panel shown, and the side panel shown in the menu of a group.
  QWidget* menuAberto() const;
  QWidget* lateralAberto(const QWidget* rotulo) const;
  app::PaineisCliente* m_paineis = nullptr;
  app::PaginaCotas* m_cotas = nullptr;
  bool m_resetSuspenso = false;
  std::shared_ptr<app::lista::Indice> m_indice;
  // the rows of the index's lists read so far, kept until their customer changes
  std::shared_ptr<app::lista::LinhasLidas> m_lidas;
  QThread* m_leitor = nullptr;
  QTimer* m_vigiaClientes = nullptr;
  int m_ouveClientes = 0;  // customers saved here: shown without waiting for the watch
  bool m_contadorPronto = false;
  // the main connection's opening the index was read through: another
  // (databases replaced by an update or a restore, a server reached again)
  // may be another file, whatever its count of changes says
  quint64 m_aberturaDoIndice = 0;
  quint64 m_aberturaDaLeitura = 0;  // of the index being read
  bool m_retentaIndice = false;
  // what the list shows: the whole list by a column, or a search
  struct EstadoLista {
    bool busca = false;
    int coluna = 1;
    QString texto;
    bool inteiro = false;
  } m_estadoLista;
  bool m_rodapePendente = false;

  std::unique_ptr<data::DataModule> m_dm;
  std::optional<data::ArqDir> m_arqDir;
  ui::QueryModel* m_usuSen = nullptr;
  data::Session* m_sessaoAnterior = nullptr;  // a test's, put back at the end
  bool m_inActivate = false;
  bool m_activatePending = false;
  bool m_startFailed = false;
  bool m_closing = false;
  // the close cannot be refused (the databases were restored under us)
  bool m_fechaObrigatorio = false;
  bool m_terminando = false;
  int m_hookId = 0;
  // the window has been active once; another window (a modal one, or one
  // that took the activation) came over it since the start
  bool m_jaAtiva = false;
  bool m_outraJanela = false;
  // Its last loss of the focus was to a message, and nothing else since.
  bool m_soMensagem = false;
  bool m_menusFeitos = false;
  // the caption of SBVarzeli, for its firm, kept for when the menus are made
  QString m_legendaVarzeli;
};

// RepFor001: the main window of the run.
TRepFor001* RepFor001();

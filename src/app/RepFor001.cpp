#include "app/RepFor001.h"

#include <QThread>

#include "app/Principal.h"
#include "app/Registros.h"
#include "data/Consultas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>
#include <QScreen>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "app/Login.h"
#include "app/RepFor001Cotas.h"
#include "app/RepFor001Paineis.h"
#include "app/WindowRegistry.h"
#include "data/Avisos.h"
#include "data/Estatisticas.h"
#include "data/Parametro.h"
#include "data/StartupSchema.h"
#include "platform/core/Text.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

namespace {

TRepFor001* g_main = nullptr;

}  // namespace

TRepFor001* RepFor001() { return g_main; }

TRepFor001::Hooks& TRepFor001::hooks() {
  static Hooks h;
  return h;
}

TRepFor001::TRepFor001(QWidget* parent) : QWidget(parent) {
  g_main = this;
  m_sessaoAnterior = data::Session::installed() ? &data::Session::current() : nullptr;
  data::Session::install(&m_sessao);
  setObjectName(QStringLiteral("RepFor001"));
  setWindowTitle(QStringLiteral("  S. Pelm Q.B."));
  setAttribute(Qt::WA_DeleteOnClose, false);

  // creation, in the order of the start: user name, screen file, scaling
  NomeUsuarioWindows = paths::loginName();
  NomArqG = data::locateArqVideo(QDir::currentPath(), &scaling);
  ui::Scaling::current() = scaling;

  // the engine starts while the window is built: the start's first
  // attachment waits for it otherwise
  m_dm = std::make_unique<data::DataModule>();
  if (const auto arq = data::readArqDir(QDir::currentPath()))
    m_dm->preparaMotor(*arq, shell::Settings::databasePassword());
  buildUi();
  ui::fitWindow(this);
  GruCli->setContentsMargins(10, 0, 0, 0);

  data::DataModule::setInstance(m_dm.get());

  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* janela) {
    if (janela && janela != windowHandle()) {
      m_outraJanela = true;
      // a window other than a message took the focus: this one was left
      if (!ui::Dialogs::mensagemNaTela()) m_soMensagem = false;
    }
  });
  m_hookId = ui::Dialogs::addAfterModalHook([this] {
    m_outraJanela = true;
    // the window that asked has it back; else the list takes it
    if (ui::Dialogs::focusReturned()) return;
    QWidget* active = QApplication::activeWindow();
    if (!active || active == this) requestActivate();
  });
}

TRepFor001::~TRepFor001() {
  // the list's index reading and pending rows end before the connections do
  if (m_leitor) {
    m_leitor->wait();
    delete m_leitor;
    m_leitor = nullptr;
  }
  if (m_ouveClientes) data::avisos::deixa(m_ouveClientes);
  DBGridCli->clearRows();
  ui::Dialogs::removeAfterModalHook(m_hookId);
  qApp->removeEventFilter(this);
  if (data::DataModule::instance() == m_dm.get()) data::DataModule::setInstance(nullptr);
  if (g_main == this) g_main = nullptr;
  if (data::Session::installed() && &data::Session::current() == &m_sessao) data::Session::install(m_sessaoAnterior);
}

void TRepFor001::buildUi() {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ui::tcolor(0xF0CAA6));  // sky blue
  setPalette(pal);
  setAutoFillBackground(true);

  auto* root = new QVBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);

  PnlMenu = new ui::Panel(this, QStringLiteral("PnlMenu"));
  root->addWidget(PnlMenu);

  Tela1 = new QTabWidget(this);
  Tela1->setObjectName(QStringLiteral("Tela1"));
  auto* page0 = new QWidget;
  page0->setObjectName(QStringLiteral("TabClientes"));
  montaListaClientes(page0);
  montaRodaPe(page0);
  Tela1->addTab(page0, QStringLiteral("Clientes  (F2 - cadastro)"));

  auto* page1 = new QWidget;
  page1->setObjectName(QStringLiteral("TabOpcoes"));
  Tela1->addTab(page1, QStringLiteral("Opções"));

  auto* page2 = new QWidget;
  page2->setObjectName(QStringLiteral("TabCotas"));
  Tela1->addTab(page2, QStringLiteral("Desemp.  cotas"));
  root->addWidget(Tela1, 1);
  connect(Tela1, &QTabWidget::currentChanged, this, [this](int page) {
    if (page == 1) garanteOpcoes();
    if (page == 2) cotas();
    if (page == 0 && DBGridCli->isVisible()) DBGridCli->setFocus();
  });

  RodaPeTela1 = new ui::Panel(this, QStringLiteral("RodaPeTela1"));
  QPalette white = RodaPeTela1->palette();
  white.setColor(QPalette::Window, Qt::white);
  RodaPeTela1->setPalette(white);
  auto* foot = new QHBoxLayout(RodaPeTela1);
  SituacaoCliente = new QLabel(RodaPeTela1);
  SituacaoCliente->setObjectName(QStringLiteral("SituacaoCliente"));
  GruCli = new QLabel(RodaPeTela1);
  GruCli->setObjectName(QStringLiteral("GruCli"));
  LBNomUsu = new QLabel(RodaPeTela1);
  LBNomUsu->setObjectName(QStringLiteral("LBNomUsu"));
  // the folders end in "…" rather than widen the window (whole in the tip)
  LBCam = ui::elidedLabel(RodaPeTela1, "LBCam");
  foot->addWidget(SituacaoCliente);
  foot->addWidget(GruCli);
  foot->addStretch();
  foot->addWidget(LBNomUsu);
  foot->addWidget(LBCam);
  root->addWidget(RodaPeTela1);

  BemVindo = new QLabel(QStringLiteral("Bem-vindo"), this);
  BemVindo->setObjectName(QStringLiteral("BemVindo"));
  BemVindo->hide();

  // login panel, centred over the window
  TelUsuSen = new ui::Panel(this, QStringLiteral("TelUsuSen"));
  TelUsuSen->resize(520, 420);
  auto* login = new QVBoxLayout(TelUsuSen);
  auto* title = new QLabel(QStringLiteral("Usuário do sistema "), TelUsuSen);
  auto* hint = new QLabel(QStringLiteral("Forneça a senha"), TelUsuSen);
  DBGrid2 = new QTableView(TelUsuSen);
  DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
  DBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
  DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGrid2->setSelectionMode(QAbstractItemView::SingleSelection);
  DBGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  DBGrid2->verticalHeader()->hide();
  m_usuSen = new ui::QueryModel(this);
  m_usuSen->setObjectName(QStringLiteral("QUsuSen"));
  m_usuSen->setColumns({{QStringLiteral("NOME"), QStringLiteral("NOME"), 250},
                        {QStringLiteral("PASTA"), QStringLiteral("PASTA"), 200}});
  DBGrid2->setModel(m_usuSen);
  ui::fitGridToFont(DBGrid2);
  PassTxtUsu = new QLineEdit(TelUsuSen);
  PassTxtUsu->setObjectName(QStringLiteral("PassTxtUsu"));
  PassTxtUsu->setMaxLength(6);
  PassTxtUsu->setEchoMode(QLineEdit::Password);
  // letters in capitals, here and in the user registry, so that a password
  // registered there can always be typed here
  ui::setUpperCase(PassTxtUsu);
  pintaSenha(false);
  SpeedButtonCancela = new QToolButton(TelUsuSen);
  SpeedButtonCancela->setObjectName(QStringLiteral("SpeedButtonCancela"));
  SpeedButtonCancela->setText(QStringLiteral("Cancela"));
  login->addWidget(title);
  login->addWidget(hint);
  login->addWidget(DBGrid2, 1);
  login->addWidget(PassTxtUsu);
  login->addWidget(SpeedButtonCancela);
  TelUsuSen->hide();
  ui::makeOverlay(TelUsuSen, ui::OverlayPlace::Centre);
  connect(SpeedButtonCancela, &QToolButton::clicked, this, [this] {
    UsuCan = 1;
    close();
  });
  connect(DBGrid2, &QAbstractItemView::clicked, this, [this] { PassTxtUsu->setFocus(); });
  connect(PassTxtUsu, &QLineEdit::textChanged, this, &TRepFor001::PassTxtUsuChange);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(15000);
  connect(Timer1, &QTimer::timeout, this, [this] {
    // a server found gone is reached again by the user's next action: the
    // poll does not wait the whole bound for it at every tick
    if (m_dm && m_dm->main().lost()) return;
    if (hooks().timerTick) hooks().timerTick(*this);
  });

  montaMenu();
}

app::PaineisCliente& TRepFor001::paineis() {
  if (m_paineis) return *m_paineis;
  m_paineis = new app::PaineisCliente(this);
  connect(DBGridCli, &ui::DataGrid::currentRowChanged, m_paineis, &app::PaineisCliente::clienteMudou);
  // styled as the window was, and lying over the list, under the menu panels
  for (QWidget* p : m_paineis->paineis()) {
    ui::FormataPainel(p);
    ui::applyCharWidths(p);
    if (!m_paineisMenu.isEmpty()) p->stackUnder(m_paineisMenu.first());
  }
  return *m_paineis;
}

app::PaginaCotas& TRepFor001::cotas() {
  if (!m_cotas) {
    QWidget* pagina = Tela1->widget(2);
    m_cotas = new app::PaginaCotas(this, pagina);
    // styled as the window was
    ui::FormataPainel(pagina);
    ui::applyCharWidths(pagina);
  }
  return *m_cotas;
}

void TRepFor001::MostraAniversariantes() {
  // not asked for: no panel made for it
  if (RecAni != 1 && !m_paineis) return;
  paineis().MostraAniversariantes();
}

void TRepFor001::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (JaFez == 0) requestActivate();
}

void TRepFor001::changeEvent(QEvent* e) {
  QWidget::changeEvent(e);
  if (e->type() != QEvent::ActivationChange) return;
  if (!isActiveWindow()) {
    m_outraJanela = true;
    m_soMensagem = ui::Dialogs::mensagemNaTela();
    return;
  }
  // back from a message of its own (one of its panels', or the list's): the
  // user never left it, and the list stays on the customer it shows (the
  // customer remembered for the windows it opens may be another)
  if (std::exchange(m_soMensagem, false)) return;
  // the window system's first activation of the window the start has just
  // filled: nothing was used in between, nothing to read again
  const bool primeira = !m_jaAtiva;
  m_jaAtiva = true;
  if (primeira && JaFez == 1 && !m_inActivate && !m_activatePending && !m_outraJanela) return;
  requestActivate();
}

void TRepFor001::requestActivate() {
  if (m_inActivate || m_activatePending || m_closing || m_startFailed) return;
  m_activatePending = true;
  QTimer::singleShot(0, this, [this] {
    m_activatePending = false;
    if (!m_inActivate && !m_closing && !m_startFailed) FormActivate();
  });
}

void TRepFor001::FormActivate() {
  m_inActivate = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{m_inActivate};

  if (m_dm->main().isOpen())
    if (const auto pasta = app::principal::pastaCelular(m_dm->main())) NomePasta = *pasta + QStringLiteral("/PEDIDOS");
  QtdVer = 0;
  HaPed = 0;
  reopenQUsu();

  if (JaFez == 1)
    reactivation();
  else
    firstActivation();
  Q_EMIT activated();
}

void TRepFor001::reopenQUsu() {
  if (!m_dm->trans().isOpen()) return;
  try {
    m_sessao.firma = data::consulta::firma(m_dm->trans(), m_sessao.CodUS).value_or(data::Row());
  } catch (const db::Error&) {
    m_sessao.firma = data::Row();
  }
}

int TRepFor001::currentCustomerCode() const { return DBGridCli->currentValue(QStringLiteral("CODIGO")).toInt(); }

QString TRepFor001::currentCustomerName() const {
  return DBGridCli->currentValue(QStringLiteral("NOME")).toString();
}

void TRepFor001::reactivation() {
  auto& reg = app::WindowRegistry::instance();
  Tela1->setFocus();
  if (Tela1->currentIndex() == 0) focaGradeClientes();
  RelocalizaCliente(m_sessao.CodCliGuarda);

  const int qcliCode = m_dm->qcli.value(QStringLiteral("CODIGO")).toInt();
  const QString qcliName = m_dm->qcli.value(QStringLiteral("NOME")).toString();
  auto openModeless = [&](int& field, int number, const QString& label) {
    if (field == 0) return;
    const int doc = field;
    field = 0;
    m_sessao.CodCliGuarda = number == 85 ? currentCustomerCode() : qcliCode;
    reg.showModeless(number, {{QStringLiteral("PedTra"), doc},
                              {QStringLiteral("Cond"), 1},
                              {QStringLiteral("Label12"), QString(label + qcliName)},
                              {QStringLiteral("CodCli"), qcliCode}});
  };
  openModeless(BonTra, 85, QStringLiteral("Bonificacão: "));
  openModeless(GarTra, 67, QStringLiteral("GARANTIA: "));
  openModeless(OrcTra, 4, QStringLiteral("ORÇAMENTO: "));

  if (PedTra != 0) {
    const int doc = PedTra;
    const int code = currentCustomerCode();
    if (!DBGridCli->hasCurrent()) {
      avisaSemCliente();
    } else {
      reg.showModal(37, {{QStringLiteral("PedTra"), doc},
                         {QStringLiteral("Label12"), QString(QStringLiteral("Pedido: ") + currentCustomerName())},
                         {QStringLiteral("CodCli"), code}});
      RelocalizaCliente(m_sessao.CodCliGuarda);
    }
  }
  PedTra = 0;
  GarTra = 0;
}

void TRepFor001::fail(const QString& message) {
  m_startFailed = true;
  // the program ends after it: the user closes it, having read it
  ui::Dialogs::messageBox(message, ui::Icon::Error);
  QTimer::singleShot(0, this, [this] { close(); });
}

void TRepFor001::firstActivation() {
  UsuCan = 0;
  PedTra = GarTra = Volta004 = Volta085 = Ret004 = RepCli = 0;
  LBNomUsu->setText(QStringLiteral(" "));

  // the exchange's work folder and its kept packets, named as the exchange names them
  QDir().mkpath(paths::toLocal(QStringLiteral("C:\\RepPelm\\Ftp\\CopiaRecebidos")));

  Tela1->setCurrentIndex(0);
  CancelaAtualizacaoVendedor.clear();
  m_sessao.NomUsu.clear();
  m_sessao.CodUsu = 0;
  m_sessao.SouPreposto = 0;
  if (m_sessao.CodUS == 0) m_sessao.CodUS = 1;

  QString error;
  m_arqDir = data::readArqDir(QDir::currentPath(), &error);
  if (!m_arqDir) {
    fail(error + QStringLiteral(" (procurado em ") + QDir::toNativeSeparators(QDir::currentPath()) +
         QStringLiteral(")"));
    return;
  }
  GuardaCaminho = m_arqDir->guardaCaminho;
  GuardaCaminhoTrans = m_arqDir->guardaCaminhoTrans;
  m_sessao.GuardaCaminhoLocal = m_arqDir->guardaCaminhoLocal;
  NomeUsuarioWindows = m_arqDir->nomeUsuarioWindows;
  PastaDasNuvens = m_arqDir->pastaDasNuvens;
  NAR = m_arqDir->nar;
  // the folder as it is on this machine, not as the installation file writes it
  LBCam->setText(QStringLiteral("Dados: ") + data::databaseLocation(GuardaCaminho) + QStringLiteral("  - Vídeo: ") +
                 NomArqG);
  LBCam->setToolTip(LBCam->text());

  m_sessao.NegaAcesso = 0;  // no user yet: the access check only clears the level
  JaFez = 1;
  QFont small = LBNomUsu->font();
  small.setPointSize(10);
  LBNomUsu->setFont(small);
  LBCam->setFont(small);

  if (!databaseStart()) return;

  carregaPar();
  abreListaInicial();

  if (m_sessao.CodUsu == 0 && hooks().salespersonUpdateCheck) hooks().salespersonUpdateCheck(*this);

  prepareLogin();

  if (m_sessao.ConUsu == 0) {
    RodaPeTela1->show();
    MostraAniversariantes();
    if (!m_paineis || !m_paineis->DBGrid3->hasFocus()) focaGradeClientes();
  }

  m_legendaVarzeli = app::registros::firmaImportaCapa(m_sessao.firma) ? QStringLiteral("Varzeli")
                                                                       : QStringLiteral("Importa capa dos pedidos");
  if (SBVarzeli) SBVarzeli->setText(m_legendaVarzeli);

  if (TelUsuSen->isVisible()) {
    DBGrid2->setFocus();
  } else {
    focaGradeClientes();
    Timer1->start();
  }
}

void TRepFor001::focaGradeClientes() {
  // an update panel over the list keeps the keys: an Enter meant for it
  // would open an order of the customer beneath, a number reserved
  if (m_paineis && m_paineis->atualizacaoNaTela()) return;
  DBGridCli->setFocus();
}

bool TRepFor001::databaseStart() {
  try {
    m_dm->connect(*m_arqDir, shell::Settings::databasePassword());
  } catch (const db::Error& e) {
    fail(e.text());
    return false;
  }
  if (!m_dm->restauracaoRetomada().isEmpty()) ui::Dialogs::messageBox(m_dm->restauracaoRetomada());
  if (const QString aviso = data::avisoDeRecuperacao(m_dm->recuperacao()); !aviso.isEmpty())
    ui::Dialogs::messageBox(aviso, m_dm->recuperacao().left > 0 ? ui::Icon::Warning : ui::Icon::Information);
  if (const QString naoGravado = data::registroNaoGravado(); !naoGravado.isEmpty())
    ui::Dialogs::messageBox(naoGravado, ui::Icon::Warning);
  try {
    data::StartupSchemaHooks h;
    h.messageBox = [](const QString& text) { ui::Dialogs::messageBox(text); };
    // The history's build reads every order item: it runs off this thread
    // under the busy bar, the orders done told above the bar and by how far
    // the bar is filled, so the window keeps painting while it works.
    QPointer<QLabel> andamento;
    QPointer<QWidget> faixaAndamento;
    h.emEspera = [this, &andamento, &faixaAndamento](const std::function<void()>& monta) {
      auto* painel = new QWidget(this);
      painel->setObjectName(QStringLiteral("PainelHistorico"));
      painel->resize(420, 64);
      andamento = new QLabel(QStringLiteral("CRIANDO O HISTÓRICO..."), painel);
      andamento->setObjectName(QStringLiteral("AndamentoHistorico"));
      andamento->setGeometry(8, 4, 404, 28);
      auto* faixa = new QWidget(painel);
      faixa->setObjectName(QStringLiteral("FaixaHistorico"));
      faixa->setGeometry(8, 36, 404, 20);
      faixaAndamento = faixa;
      ui::makeOverlay(painel, ui::OverlayPlace::Centre);
      painel->show();
      // hidden, then freed from the event loop (a build that fails too): a
      // widget freed while shown under the pointer has Qt send the pointer's
      // enter to the widgets beneath from inside its own destruction
      const struct Fim {
        QWidget* p;
        ~Fim() {
          p->hide();
          p->deleteLater();
        }
      } fim{painel};
      ui::runBusy(faixa, monta);
    };
    h.progresso = [&andamento, &faixaAndamento](int feitos, int total) {
      if (!andamento) return;
      // from the build's thread: the label and the bar are written on theirs
      QMetaObject::invokeMethod(
          andamento.data(),
          [l = andamento, f = faixaAndamento, feitos, total] {
            if (l) l->setText(QStringLiteral("CRIANDO O HISTÓRICO: %L1 DE %L2 PEDIDOS").arg(feitos).arg(total));
            if (auto* barra = f ? f->findChild<ui::BusyBar*>() : nullptr) barra->setProgress(feitos, total);
          },
          Qt::QueuedConnection);
    };
    data::verificaTabelas(*m_dm, h);
    // after the first start's build too: what was made on empty tables
    data::estatisticas::aoIniciar(*m_dm);
  } catch (const db::Error& e) {
    fail(QStringLiteral("Erro ao atualizar as tabelas do banco de dados: ") + e.text());
    return false;
  }
  reopenQUsu();
  JaFez = 1;
  Tipo = 1;
  CampoT = QStringLiteral("Nome");
  AjustaTituloGradeCli();
  atualizaMenu();
  if (!app::principal::leParametrosRepresentadas(m_dm->trans())) return true;  // the database start ends here
  TL = Tela1->x();
  Timer1->start();
  const auto par = data::parametro::load(m_dm->local(), 1);
  m_sessao.Par = par.value_or(QString());
  RecAni = data::parametro::isS(m_sessao.Par, 52) ? 1 : 0;
  return true;
}

bool TRepFor001::leParametro() {
  try {
    m_sessao.Par = data::parametro::load(m_dm->local(), m_sessao.CodUS).value_or(QString());
    return true;
  } catch (const db::Error&) {
    m_sessao.Par.clear();
    return false;
  }
}

bool TRepFor001::carregaPar() {
  const bool ok = leParametro();
  m_sessao.SouPreposto = data::parametro::isS(m_sessao.Par, 38) ? 1 : 0;
  if (!data::parametro::isS(m_sessao.Par, 42)) Timer1->stop();
  return ok;
}

void TRepFor001::prepareLogin() {
  m_sessao.ConUsu = 0;
  try {
    // the grid never holds the password verifiers
    m_usuSen->load(*app::principal::usuariosLogin(m_dm->main()));
    m_sessao.ConUsu = m_usuSen->rowCount() > 0 ? 1 : 0;
  } catch (const db::Error&) {
  }
  m_sessao.CodUsu = 0;
  m_sessao.NomUsu.clear();
  if (m_sessao.ConUsu == 1) {
    // nothing of the program is reached before the login
    Tela1->hide();
    PnlMenu->hide();
    RodaPeTela1->hide();
    TelUsuSen->show();
    DBGrid2->setFocus();
    if (m_usuSen->rowCount() > 0) DBGrid2->setCurrentIndex(m_usuSen->index(0, 0));
  } else {
    Tela1->show();
    PnlMenu->show();
  }
  BemVindo->hide();
}

void TRepFor001::PassTxtUsuChange() {
  if (!TelUsuSen->isVisible() || m_sessao.CodUsu != 0) return;
  const QModelIndex current = DBGrid2->currentIndex();
  if (!current.isValid()) return;
  const int codUsu = m_usuSen->value(current.row(), QStringLiteral("CODUSU")).toInt();
  const auto u = app::login::confere(m_dm->main(), codUsu, PassTxtUsu->text());
  if (!u) return;
  efetuaLogin(u->codUsu, u->nome, u->pasta, u->naoMudVen);
}

void TRepFor001::efetuaLogin(int codUsu, const QString& nome, const QString& pasta, int naoMudVen) {
  Tela1->show();
  PnlMenu->show();
  RodaPeTela1->show();
  TelUsuSen->hide();
  {
    // the typed password does not stay in the field
    const QSignalBlocker quiet(PassTxtUsu);
    PassTxtUsu->clear();
  }
  PedTra = 0;
  m_sessao.ConUsu = 0;
  DBGridCli->setFocus();
  MostraAniversariantes();
  m_sessao.CodUsu = codUsu;
  m_sessao.NomUsu = nome;
  LBNomUsu->setText(nome);
  NMV = naoMudVen;

  if (!pasta.isEmpty() && !app::login::mesmaPasta(pasta, m_sessao.GuardaCaminhoLocal)) {
    QString folder = pasta;
    if (!folder.endsWith(QLatin1Char('\\')) && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('\\');
    bool ok = true;
    try {
      // a user's folder without its own copy gets one of the installation's
      // local database, taken while that file is closed
      m_dm->local().close();
      const auto preparo = app::login::preparaPasta(folder, m_sessao.GuardaCaminhoLocal);
      ok = preparo == app::login::Preparo::JaExistia || preparo == app::login::Preparo::Copiado;
      if (ok) m_dm->switchLocal(folder + app::login::kArquivoLocal);
      if (ok) ok = carregaPar();
    } catch (const db::Error&) {
      ok = false;
    }
    if (!ok) {
      fail(QStringLiteral("ERRO!!! - USUÁRIO OU PASTA INCORRETA - ") + folder + app::login::kArquivoLocal +
           QStringLiteral(" - VERIFIQUE"));
      return;
    }
    if (hooks().salespersonUpdateCheck) hooks().salespersonUpdateCheck(*this);
    focaGradeClientes();
  }
  Timer1->start();
}

void TRepFor001::pintaSenha(bool foco) {
  QPalette p = PassTxtUsu->palette();
  p.setColor(QPalette::Base, ui::tcolor(foco ? 0x8CFFFF : 0xF4ECE3));
  PassTxtUsu->setPalette(p);
}

bool TRepFor001::eventFilter(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w || w->window() != this) return QWidget::eventFilter(o, e);
  if (menuEvento(o, e)) return true;
  if ((m_paineis && m_paineis->evento(o, e)) || (m_cotas && m_cotas->evento(o, e))) return true;
  if (o == PassTxtUsu && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut))
    pintaSenha(e->type() == QEvent::FocusIn);
  if (e->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr && TelUsuSen->isVisible()) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (o == DBGrid2 && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
      PassTxtUsu->setFocus();
      return true;
    }
    if (o == DBGrid2 && k->key() == Qt::Key_Escape) {
      SpeedButtonCancela->click();
      return true;
    }
    if (o == PassTxtUsu && k->key() == Qt::Key_Escape) {
      DBGrid2->setFocus();
      return true;
    }
  }
  if (e->type() == QEvent::KeyPress && QApplication::activeModalWidget() == nullptr) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Escape) {
      escondeMenus();
      if (Tela1->currentIndex() == 1) Tela1->setCurrentIndex(0);
      else if (Tela1->currentIndex() == 2) Tela1->setCurrentIndex(1);
    }
    // a key typed outside the list and the panels goes to the search box;
    // judged where the focus is: a key its widget left unused (a Shift
    // before a capital) reaches the panel and the window after it
    QWidget* foco = QApplication::focusWidget();
    if ((!foco || foco == w) && !TelUsuSen->isVisible() && Tela1->currentIndex() == 0 && !CamPes->hasFocus() &&
        !DBGridCli->hasFocus() && Tela1->isVisible() && !(m_paineis && m_paineis->contem(w)))
      CamPes->setFocus();
    // the controls' own keys, after the window's
    if (o == DBGridCli && Tela1->currentIndex() == 0) return teclaGradeCli(k);
    if (o == CamPes) return teclaCamPes(k);
    if ((o == EditVolta || o == MostraCampo) && k->key() == Qt::Key_Escape) {
      RetornaClick();
      return true;
    }
  }
  if (o == DBGridCli && e->type() == QEvent::FocusIn) {
    AtualizaRodapeCliente();
    // while today's birthdays are shown, their list keeps the focus
    if (m_paineis && m_paineis->TelAni->isVisible()) QTimer::singleShot(0, m_paineis->DBGrid3, [this] {
      if (m_paineis->TelAni->isVisible()) m_paineis->DBGrid3->setFocus();
    });
  }
  if (o == CamPes) {
    if (e->type() == QEvent::FocusIn) {
      QPalette p = CamPes->palette();
      p.setColor(QPalette::Base, ui::tcolor(0x8CFFFF));
      CamPes->setPalette(p);
      QTimer::singleShot(0, CamPes, [this] { CamPes->selectAll(); });
    } else if (e->type() == QEvent::FocusOut) {
      QPalette p = CamPes->palette();
      p.setColor(QPalette::Base, ui::tcolor(15919583));
      CamPes->setPalette(p);
    }
  }
  return QWidget::eventFilter(o, e);
}

void TRepFor001::termina() {
  m_terminando = true;
  // the windows over the main one go first, the modal ones ending their loops
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w == this || !w->isVisible()) continue;
    if (auto* d = qobject_cast<QDialog*>(w)) d->reject();
    w->close();
  }
  close();
}

void TRepFor001::closeEvent(QCloseEvent* e) {
  if (m_startFailed) {
    m_closing = true;
    e->accept();
    qApp->quit();
    return;
  }
  // ended from outside (a logout, kill): nobody is there to answer
  if (m_terminando) {
    m_closing = true;
    e->accept();
    Timer1->stop();
    qApp->quit();
    return;
  }
  if (HaPed == 1)
    ui::Dialogs::messageBox(
        QStringLiteral("ANTES DE SAIR - QUERO LEMBRAR QUE VC TEM PEDIDO(S) PARA RECEBER DAS NUVENS"));
  // after a restore the program closes as the user was told: no copy of
  // the databases just replaced is offered, nor staying on them
  if (UsuCan != 1 && !m_fechaObrigatorio) {
    const QChar p43 = data::parametro::at(m_sessao.Par, 43);
    if (p43 == QLatin1Char('S') || p43 == QLatin1Char('0')) {
      QString label = QStringLiteral("SEM CÓPIA DE SEGRURANÇA");
      NrDias = 10;
      try {
        {
          const QDate d = app::principal::dataUltimaCopia(m_dm->main());
          if (d.isValid()) {
            NrDias = int(d.daysTo(QDate::currentDate()));
            label = d.toString(QStringLiteral("dd/MM/yyyy"));
          }
        }
      } catch (const db::Error&) {
      }
      m_closing = true;  // no activation work while the reminder is over us
      app::WindowRegistry::instance().showModal(
          171, {{QStringLiteral("LblSobreCopia"), label}, {QStringLiteral("NrDias"), NrDias}});
      m_closing = false;
    }
  }
  if (NaoSair == 1 && !m_fechaObrigatorio) {
    NaoSair = 0;
    CamPes->setFocus();
    e->ignore();
    return;
  }
  m_closing = true;
  e->accept();
  Timer1->stop();
  qApp->quit();
}

// The document entry window: frame, life cycle, the number field, page
// changes, the pick panel and the footer. The pages are built and handled
// in DocumentoFormCapa.cpp, DocumentoFormItens.cpp and DocumentoFormFinal.cpp.
#include "docwindow/DocumentoForm.h"
#include "platform/ui/Flow.h"
#include "docwindow/DocumentoFormPartes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Abertura.h"
#include "app/WindowRegistry.h"
#include "data/Consultas.h"
#include "data/Session.h"
#include "documents/DocumentTables.h"
#include "docwindow/Acoes.h"
#include "docwindow/ComoConstruida.h"
#include "docwindow/Descontos.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/Cliente.h"
#include "docwindow/ImportaItensForm.h"

namespace docwindow {

using namespace partes;

namespace {

// A floating panel's own background, given as it shows: a style sheet set
// on a panel whose controls are already styled has Qt style all of them
// again, a sixth of the window's building when it was given to every panel
// at once. Given again after a kept window's controls were put back as
// built.
class FundoAoMostrar : public QObject {
 public:
  explicit FundoAoMostrar(QWidget* painel) : QObject(painel) { painel->installEventFilter(this); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* p = static_cast<QWidget*>(o);
    static const QString kFundo = QStringLiteral("\n.ui--Panel { background-color: palette(window); }");
    if (!p->styleSheet().contains(kFundo)) p->setStyleSheet(p->styleSheet() + kFundo);
    return false;
  }
};

}  // namespace

DocumentoForm::DocumentoForm(const Descritor& d, QWidget* parent) : Form(d.janela, d.titulo, parent), m_d(d) {
  auto* outer = new QVBoxLayout(body());
  outer->setContentsMargins(4, 2, 4, 2);
  outer->setSpacing(2);
  // the page selectors and labels of the top band: hidden, the pages
  // change through them
  Pag1 = new QRadioButton(QStringLiteral("Capa"), body());
  Pag2 = new QRadioButton(QStringLiteral("Itens"), body());
  Pag3 = new QRadioButton(QStringLiteral("Finaliza"), body());
  L1 = ui::label(body(), "L1", QStringLiteral("Capa"));
  L2 = ui::label(body(), "L2", QStringLiteral("Itens"));
  L3 = ui::label(body(), "L3", QStringLiteral("Finaliza"));
  int n = 1;
  for (QRadioButton* p : {Pag1, Pag2, Pag3}) {
    p->setObjectName(QStringLiteral("Pag%1").arg(n++));
    p->hide();
  }
  for (QLabel* l : {L1, L2, L3}) l->hide();
  connect(Pag1, &QRadioButton::clicked, this, [this] {
    if (retidoPeloCalculo()) {
      if (Key2 == Qt::Key_Escape) VaiParaFinaliza();
      return;
    }
    AplicaEscolhaConsulta(QString());
    VaiParaCapa();
  });
  connect(Pag2, &QRadioButton::clicked, this, [this] {
    if (Pedido->text().trimmed().isEmpty()) {
      Sai = sai::MudaPagina;
      Pedido->setFocus();
      return;
    }
    AplicaEscolhaConsulta(QString());
    VaiParaItens();
  });
  connect(Pag3, &QRadioButton::clicked, this, [this] {
    if (Pedido->text().trimmed().isEmpty()) return;
    AplicaEscolhaConsulta(QString());
    VaiParaFinaliza();
  });

  Tela1 = new QTabWidget(body());
  Tela1->setObjectName(QStringLiteral("Tela1"));
  TabSheet1 = new QWidget;
  TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
  TabSheet2 = new QWidget;
  TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
  TabSheet3 = new QWidget;
  TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
  // each page scrolls down inside itself on a short screen: the tabs and
  // the footer stay in sight
  Tela1->addTab(new ui::PaginaRolante(TabSheet1, QStringLiteral("RolagemCapa")), d.paginaCapa);
  {
    // the items page's own row of buttons stays beneath what scrolls
    auto* quadro = new QWidget;
    quadro->setObjectName(QStringLiteral("QuadroItens"));
    m_quadroItens = new QVBoxLayout(quadro);
    m_quadroItens->setContentsMargins(0, 0, 0, 0);
    m_quadroItens->setSpacing(0);
    m_quadroItens->addWidget(new ui::PaginaRolante(TabSheet2, QStringLiteral("RolagemItens")), 1);
    Tela1->addTab(quadro, d.paginaItens);
  }
  Tela1->addTab(new ui::PaginaRolante(TabSheet3, QStringLiteral("RolagemFinal")), d.paginaFinal);
  outer->addWidget(Tela1, 1);
  connect(Tela1, &QTabWidget::currentChanged, this, [this](int index) {
    if (m_trocandoPagina) return;
    // the user chose a tab
    if (index == 0 && retidoPeloCalculo()) {
      Mensagem(m_d.textos.naoCalculado);
      VaiParaFinaliza();
      return;
    }
    if (SenCapa == 0 && index != 0) {
      Mensagem(m_d.textos.capaNaoGravada);
      // a header being typed keeps its number (and so itself)
      if (m_naTela == 0) Pedido->clear();
      VaiParaCapa();
      return;
    }
    if (index == 0) VaiParaCapa();
    else if (index == 1) VaiParaItens();
    else VaiParaFinaliza();
  });

  montaCapa();
  montaItens();
  montaFinal();
  montaRodape();
  outer->addWidget(TelaRodaPe);
  montaConsulta();
  montaPaineisItens();
  montaPaineisFinal();
  montaOperacoes();
  Cal = new ui::CalendarPanel(this, QStringLiteral("Cal"), QStringLiteral("Calendar1"), QStringLiteral("DatLabel"));
  Cal->liga(DataPedido, BotDataPedido);
  // the speed buttons leave the focus in the fields. Enter on a focused
  // button presses it (the window does so for any button), so none is the
  // dialog's auto-default: such a button had the dialog walk every object
  // of the window at each of its focus changes (a save's focus handing
  // twice), and its style sheet draws it alike either way
  for (QToolButton* b : findChildren<QToolButton*>()) b->setFocusPolicy(Qt::NoFocus);
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  aplicaLegendas();
  resize(1300, 740);
  finishCreation();
  // the floating panels cover the page under them (a styled frame paints
  // no background of its own)
  for (ui::Panel* p : findChildren<ui::Panel*>(QString(), Qt::FindDirectChildrenOnly)) new FundoAoMostrar(p);
  ligaTeclas();
  m_construida = std::make_unique<ComoConstruida>(this);
}

DocumentoForm::~DocumentoForm() {
  // after an error too: the mark and an unsaved number go
  try {
    liberaDocumento();
  } catch (...) {
  }
}

int DocumentoForm::numero() const {
  bool ok = false;
  const int n = Pedido->text().trimmed().toInt(&ok);
  return ok ? n : 0;
}

QString DocumentoForm::textoLabel12() const { return Label12->text(); }
void DocumentoForm::setTextoLabel12(const QString& t) { Label12->setText(t); }

// ---------------------------------------------------------------- building

void DocumentoForm::aplicaLegendas() {
  if (m_d.legendas.isEmpty() && m_d.semControles.isEmpty()) return;
  auto legenda = [this](QWidget* w) { return m_d.legendas.constFind(w->objectName()); };
  for (QLabel* l : findChildren<QLabel*>()) {
    if (l->buddy() && legenda(l->buddy()) != m_d.legendas.cend()) l->setText(*legenda(l->buddy()));
    else if (legenda(l) != m_d.legendas.cend()) l->setText(*legenda(l));
  }
  for (QAbstractButton* b : findChildren<QAbstractButton*>())
    if (legenda(b) != m_d.legendas.cend()) b->setText(*legenda(b));
  for (const QString& nome : m_d.semControles) {
    for (QWidget* w : findChildren<QWidget*>(nome)) {
      w->hide();
      w->setEnabled(false);
      for (QLabel* l : findChildren<QLabel*>())
        if (l->buddy() == w) l->hide();
    }
  }
}

QToolButton* DocumentoForm::botaoCapa(const char* nome, const QString& texto) {
  QToolButton* b = ui::toolButton(m_rodapeCapa->parentWidget(), nome, texto);
  b->setFocusPolicy(Qt::NoFocus);
  // added after the window was styled: the type of the row's own buttons
  b->setFont(AjustarCapa->font());
  m_rodapeCapa->insertWidget(m_rodapeCapa->count() - 1, b);
  return b;
}

LinhaBotoes::LinhaBotoes(QWidget* pai, const QString& nome)
    : m_painel(new ui::Panel(pai, nome)), m_h(new ui::WrapRow(m_painel)) {
  m_h->setContentsMargins(4, 2, 4, 2);
}

QToolButton* LinhaBotoes::botao(const char* nome, const QString& texto) {
  QToolButton* b = ui::toolButton(m_painel, nome, texto);
  m_h->addWidget(b);
  return b;
}

ui::Panel* LinhaBotoes::painel() {
  m_h->addStretch();
  return m_painel;
}

void DocumentoForm::montaRodape() {
  LinhaBotoes linha(body(), QStringLiteral("TelaRodaPe"));
  auto botao = [&](const char* nome, const QString& texto) { return linha.botao(nome, texto); };
  CapaRapida = botao("CapaRapida", QStringLiteral("Capa rápida - F2"));
  VerPed = botao("VerPed", QStringLiteral("Visualiza ped."));
  EnviaEmail = botao("EnviaEmail", QStringLiteral("Env. por email"));
  SpeedButton35 = botao("SpeedButton35", m_d.correio.emailRepresentada);
  if (m_d.correio.emailRepresentada.isEmpty()) {
    SpeedButton35->hide();
    SpeedButton35->setEnabled(false);
  }
  UltPed = botao("UltPed", QStringLiteral("Ult. pedidos - F3"));
  ParaExcel = botao("ParaExcel", QStringLiteral("Para Excel"));
  CadTra = botao("CadTra", QStringLiteral("Transport."));
  CopPdf = botao("CopPdf", QStringLiteral("Copia pdf"));
  ConPed = botao("ConPed", QStringLiteral("Cons.Pedidos"));
  CadCli = botao("CadCli", QStringLiteral("Acessa cliente"));
  ComProd = botao("ComProd", QStringLiteral("Comparativo"));
  TelaRodaPe = linha.painel();
  connect(CapaRapida, &QToolButton::clicked, this, &DocumentoForm::CriaCapaRapida);
  connect(VerPed, &QToolButton::clicked, this, &DocumentoForm::VerPedClick);
  connect(CopPdf, &QToolButton::clicked, this, &DocumentoForm::CopPdfClick);
  connect(EnviaEmail, &QToolButton::clicked, this, &DocumentoForm::EnviaEmailClick);
  connect(ParaExcel, &QToolButton::clicked, this, &DocumentoForm::ParaExcelClick);
  connect(UltPed, &QToolButton::clicked, this, [this] {
    const auto lido = app::WindowRegistry::instance().showModal(
        m_d.janelaUltimos,
        {{QStringLiteral("CodCli"), 0}, {QStringLiteral("CodRep"), 0}, {QStringLiteral("RetornaCapa"), 1}},
        {QStringLiteral("PedTra")});
    if (lido && lido->value(QStringLiteral("PedTra")).toInt() != 0) {
      Pedido->setText(QString::number(lido->value(QStringLiteral("PedTra")).toInt()));
      Cond = cond::Lida;
      m_numeroDigitado = true;  // asked for: read even when it is the one shown
      Pedido->setFocus();
    }
  });
  connect(CadTra, &QToolButton::clicked, this, [] { app::WindowRegistry::instance().showModal(13); });
  connect(ConPed, &QToolButton::clicked, this, [this] {
    app::WindowRegistry::instance().showModal(m_d.janelaConsulta, {{QStringLiteral("Pelo001"), m_d.janela},
                                                                    {QStringLiteral("CodCliFil"), CodCli},
                                                                    {QStringLiteral("CodigoRep"), QString::number(CodRep)}});
    MostraItensPedido();
  });
  connect(CadCli, &QToolButton::clicked, this, [this] {
    app::WindowRegistry::instance().showModeless(8, {{QStringLiteral("Cod"), CodCli}});
  });
  connect(ComProd, &QToolButton::clicked, this, [this] {
    app::WindowRegistry::instance().showModal(m_d.janelaComparativo, {{QStringLiteral("CodCli"), CodCli},
                                                                       {QStringLiteral("CodRep"), CodRep},
                                                                       {QStringLiteral("Pedido"), numero()},
                                                                       {QStringLiteral("PorOrc"), m_d.comparativoPorOrc}});
  });
}

void DocumentoForm::montaConsulta() {
  TelaCon = new ui::Panel(this, QStringLiteral("TelaCon"));
  TelaCon->setFrameShape(QFrame::Box);
  auto* v = new QVBoxLayout(TelaCon);
  m_lista = new QStandardItemModel(this);
  GridCon = ui::tableView(TelaCon, "GridCon", m_lista);
  GridCon->setMinimumSize(360, 260);
  v->addWidget(GridCon);
  auto* h = new QHBoxLayout;
  Seleciona = ui::pushButton(TelaCon, "SELECIONAR", QStringLiteral("SELECIONAR"));
  Cancela = ui::pushButton(TelaCon, "CANCELAR", QStringLiteral("CANCELAR"));
  h->addWidget(Seleciona);
  h->addWidget(Cancela);
  v->addLayout(h);
  TelaCon->hide();
  auto escolhe = [this] {
    const QModelIndex i = GridCon->currentIndex();
    AplicaEscolhaConsulta(i.isValid() ? m_lista->item(i.row(), m_lista->columnCount() - 1)->text() : QString());
  };
  connect(Seleciona, &QPushButton::clicked, this, escolhe);
  connect(GridCon, &QTableView::doubleClicked, this, escolhe);
  connect(Cancela, &QPushButton::clicked, this, [this] { AplicaEscolhaConsulta(QString()); });
  setEnterAction(GridCon, escolhe);
}

// ---------------------------------------------------------------- the pick panel

void DocumentoForm::mostraLista(int tipo, const QStringList& linhas, const QList<int>& codigos) {
  m_lista->clear();
  m_codigosLista = codigos;
  const bool comCodigo = !codigos.isEmpty();
  m_lista->setHorizontalHeaderLabels(comCodigo ? QStringList{QStringLiteral("CODIGO"), QStringLiteral("NOME")}
                                               : QStringList{QStringLiteral("DESCRICAO")});
  for (int i = 0; i < linhas.size(); ++i) {
    QList<QStandardItem*> row;
    if (comCodigo) row << new QStandardItem(QString::number(codigos.value(i)));
    row << new QStandardItem(linhas[i]);
    m_lista->appendRow(row);
  }
  GridCon->horizontalHeader()->setStretchLastSection(true);
  TipCon = tipo;
  TelaCon->adjustSize();
  const QPoint topo = Tela1->mapTo(this, QPoint(150, 90));
  TelaCon->move(qBound(0, topo.x(), qMax(0, width() - TelaCon->width())),
                qBound(0, topo.y(), qMax(0, height() - TelaCon->height())));
  TelaCon->raise();
  TelaCon->show();
  if (m_lista->rowCount() > 0) GridCon->setCurrentIndex(m_lista->index(0, 0));
  GridCon->setFocus();
}

void DocumentoForm::AplicaEscolhaConsulta(const QString& texto) {
  const int tipo = TipCon;
  TipCon = tipcon::Nenhuma;
  TelaCon->hide();
  if (tipo == tipcon::Nenhuma) return;
  auto poe = [&](QWidget* campo, auto escreve) {
    if (!texto.isEmpty()) escreve();
    campo->setFocus();
  };
  switch (tipo) {
    case tipcon::TabelaPreco:
      poe(Referencia, [&] {
        Referencia->setText(texto);
        m_digitados.insert(Referencia);
      });
      break;
    case tipcon::Condicao:
      if (ConPgt != 0) poe(CondicaoPagamentoFinal, [&] { CondicaoPagamentoFinal->setEditText(texto); });
      else poe(CondicaoPagamento, [&] { CondicaoPagamento->setEditText(texto); });
      break;
    case tipcon::Colecao: poe(Colecao, [&] { Colecao->setEditText(texto); }); break;
    case tipcon::Representada: {
      // the code of the row under the cursor, whatever the choice
      const QModelIndex i = GridCon->currentIndex();
      if (i.isValid() && i.row() < m_codigosLista.size())
        CodigoFornecedor->setText(QString::number(m_codigosLista[i.row()]));
      CodigoFornecedor->setFocus();
      break;
    }
    case tipcon::Cor:
      if (!texto.isEmpty()) {
        CorP->setText(texto);
        CorP->setFocus();
      } else {
        ReferenciaItem->setFocus();
      }
      break;
    case tipcon::ReferenciaItem: poe(ReferenciaItem, [&] { ReferenciaItem->setText(texto); }); break;
    case tipcon::Frete:
      Frete->setEditText(texto);
      Frete->setFocus();
      break;
    case tipcon::FormaPagamento:
      ForPag->setEditText(texto);
      ForPag->setFocus();
      break;
    default: break;
  }
}

// ---------------------------------------------------------------- life cycle

void DocumentoForm::reinicia() {
  try {
    liberaDocumento();  // given back at the close already, unless that failed
  } catch (const db::Error&) {
  }
  m_reserva.reset();
  m_excel.reset();
  static_cast<EstadoDocumento&>(*this) = EstadoDocumento();
  static_cast<EstadoEdicao&>(*this) = EstadoEdicao();
  const PaineisOperacoes novo;
  m_ops->rankingPedido = novo.rankingPedido;
  m_ops->lancamentosPedido = novo.lancamentosPedido;
  m_ops->FazImp = novo.FazImp;
  if (m_ops->TelaLanTam) m_ops->TelaLanTam->hide();
  m_ops->LanPorCor = novo.LanPorCor;
  m_ops->AnosAtras = novo.AnosAtras;
  m_ops->NC = novo.NC;
  Key2 = 0;
  PodeMinimizar = 1;
  m_construida->restaura();
  m_reaberta = true;
}

void DocumentoForm::showEvent(QShowEvent* e) {
  const bool reaberta = std::exchange(m_reaberta, false);
  Form::showEvent(e);
  if (!reaberta) return;
  Par = data::Session::current().Par;
  FormActivate();
}

void DocumentoForm::FormActivate() {
  QDir().mkpath(paths::toLocal(QStringLiteral("C:\\RepPelm\\Ftp")));
  auto& s = data::Session::current();
  try {
    Par = registry::cliente::parametros(dm().local(), s.CodUS, Par);
    m_naoMudaVendedor = naoMudaVendedor(dm().main(), s.CodUsu);
  } catch (const db::Error&) {
  }
  auto marca = [this](QCheckBox* c, int posicao) { c->setChecked(documents::settingAt(Par, posicao) == QLatin1Char('S')); };
  marca(Limpar, 14);
  marca(Verificar, 5);
  marca(PreAnt, 19);
  marca(CalDes, 30);
  marca(St, 45);
  marca(MosTotPed, 66);
  m_trocandoPagina = true;
  Tela1->setCurrentIndex(0);
  m_trocandoPagina = false;
  PedidoEnter();
  novoDocumento();
  Pedido->setFocus(Qt::OtherFocusReason);
  if (PedTra == 0) return;
  Pedido->setText(QString::number(PedTra));
  // a document handed in is shown loaded, as leaving its number would
  // load it, once the window is up (the load may ask questions); the
  // window manager may make it the active one only later
  QTimer::singleShot(0, this, [this, n = PedTra] {
    if (Pedido->text().trimmed() == QString::number(n) && focusWidget() == Pedido && m_naTela == 0) PedidoExit();
  });
}

void DocumentoForm::liberaDocumento() {
  if (m_reserva) m_reserva->release();
  if (m_marcado != 0) {
    documents::releaseInUse(documents::documentConnection(dm(), kind()), kind(), m_marcado);
    m_marcado = 0;
  }
}

QString DocumentoForm::naoCalculadoFecha() const {
  return m_d.textos.naoCalculadoFecha.isEmpty() ? m_d.textos.naoCalculado : m_d.textos.naoCalculadoFecha;
}

void DocumentoForm::reject() {
  // Esc and the title bar's close button ask the same as close()
  if (retidoPeloCalculo() && m_d.finalizacao.fechaSoCalculado) {
    Mensagem(naoCalculadoFecha());
    VaiParaFinaliza();
    return;
  }
  try {
    liberaDocumento();
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  Form::reject();
}

void DocumentoForm::closeEvent(QCloseEvent* e) {
  if (retidoPeloCalculo() && m_d.finalizacao.fechaSoCalculado) {
    Mensagem(naoCalculadoFecha());
    VaiParaFinaliza();
    e->ignore();
    return;
  }
  Form::closeEvent(e);
}

// ---------------------------------------------------------------- the number field

void DocumentoForm::PedidoEnter() {
  // only what the field's own entry shows: the document on the pages stays
  // until another one is asked for (leaving the field with another number)
  Pedido->selectAll();
  QT = pagina::Capa;
  DestacaPagina();
  VerPed->setEnabled(false);
  CopPdf->setEnabled(false);
  ParaExcel->setEnabled(false);
  EnviaEmail->setEnabled(false);
  SpeedButton35->setEnabled(false);
  UltPed->setEnabled(true);
  CapaRapida->setEnabled(true);
  if (Pajuste->isVisible()) FechaPainelAjustes();
  TelAss->hide();
  TelaAjuste->hide();
  Sai = sai::Livre;
}

void DocumentoForm::novoDocumento() {
  m_calculoRecusado = false;
  m_naTela = 0;
  m_numeroDigitado = false;
  m_digitados.clear();
  try {
    liberaDocumento();
  } catch (const db::Error& e) {
    Mensagem(e.text());
  }
  QtdTotPed->clear();
  StatusPed->setItemIndex(-1);
  LStatus->hide();
  // a firm that represents one manufacturer types no manufacturer
  bool umaRepresentada = false;
  try {
    const auto firma = data::consulta::firma(dm().trans(), data::Session::current().CodUS);
    umaRepresentada = firma && firma->toInt("TIPO") == 1;
    limpaDescontosTemporarios(dm().local());
  } catch (const db::Error&) {
  }
  LimpaCamposPedido();
  Desconto->clear();
  CondicaoPagamentoFinal->setEditText(QString());
  ConPerMul = 0;
  m_produto.reset();
  m_capaLida.reset();
  CodRep = 0;
  ParEmp = QString(70, QLatin1Char('0'));
  DataEntrega->setVisible(m_d.capa.previsao);
  DataEntregaD->hide();
  CodigoFornecedor->setEnabled(!umaRepresentada);
  if (umaRepresentada) {
    CodigoFornecedor->setText(QStringLiteral("1"));
    carregaParEmp(1);
  }
}

void DocumentoForm::botoesDoDocumento() {
  VerPed->setEnabled(true);
  CopPdf->setEnabled(true);
  ParaExcel->setEnabled(true);
  EnviaEmail->setEnabled(true);
  SpeedButton35->setEnabled(!m_d.correio.emailRepresentada.isEmpty());
  UltPed->setEnabled(false);
  CapaRapida->setEnabled(false);
}

bool DocumentoForm::PedidoExit() {
  botoesDoDocumento();
  if (Sai == sai::MudaPagina) {
    Sai = sai::Livre;
    return true;
  }
  if (Cond == cond::Recusada) {
    Cond = cond::Nova;
    return true;
  }
  // the document on the pages goes on when its number is left as it was
  // (a stored one typed again is read again, as after a copy)
  const bool digitado = std::exchange(m_numeroDigitado, false);
  if (m_naTela != 0 && numero() == m_naTela && (!digitado || Cond == cond::Nova)) return true;
  novoDocumento();
  if (!Pedido->text().trimmed().isEmpty()) {
    const bool ok = carregaNumero();
    if (ok) m_naTela = numero();
    if (ok && Cond == cond::Lida && m_d.numeracao.situacaoDepoisDeNumerar) situacaoAposNumero();
    if (ok && Cond == cond::Nova) propoeData();
    return ok;
  }
  // a new document: the next number, for an active customer
  std::optional<ClienteDoc> cliente;
  try {
    cliente = leCliente(dm().main(), CodCli);
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return false;
  }
  if (!cliente) {
    Mensagem(QStringLiteral("CLIENTE NÃO ENCONTRADO - Código: %1").arg(CodCli));
    return false;
  }
  if (cliente->situacao != 0 && !m_d.numeracao.situacaoDepoisDeNumerar) {
    // no number: the user may change the customer's status first
    MostraSituacaoCliente();
    return true;
  }
  try {
    if (!m_reserva) m_reserva = std::make_unique<documents::NumberReservation>(dm(), kind());
    const int n = m_reserva->reserve();
    Cond = cond::Nova;
    SenCapa = 0;
    Pedido->setText(QString::number(n));
    m_naTela = n;
    propoeData();
  } catch (const documents::Error& e) {
    Mensagem(e.text());
    return false;
  } catch (const db::Error& e) {
    Mensagem(e.text());
    return false;
  }
  if (cliente->situacao != 0) MostraSituacaoCliente();
  return true;
}

void DocumentoForm::propoeData() {
  // a new document is dated today whatever field the user goes to first:
  // its date is proposed, never left to its own field's entry
  if (DataPedido->isBlank()) DataPedido->setDate(QDate::currentDate());
}

void DocumentoForm::situacaoAposNumero() {
  try {
    const auto c = leCliente(dm().main(), CodCli);
    if (c && c->situacao != 0) MostraSituacaoCliente();
  } catch (const db::Error&) {
    // an unreadable customer leaves the document as loaded
  }
}

bool DocumentoForm::carregaNumero() {
  SenCapa = 1;
  Cond = cond::Lida;
  if (!CarregaPedido()) {
    if (Cond == cond::Recusada) {
      Cond = cond::Nova;
      return false;
    }
    // a new document under the number typed, or a load that failed
    return Cond == cond::Nova;
  }
  const std::optional<CapaLida>& capa = m_capaLida;  // as CarregaPedido read it
  if (!capa) return false;
  if (capa->cancelado > 3 && !m_d.textos.cancelado.isEmpty() &&
      ui::Dialogs::question(m_d.textos.cancelado, ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
    Cond = cond::Nova;
    LimpaCamposPedido();
    return false;
  }
  // the mark this window set on another document goes: one document open
  // here at a time (a copy or a change of customer loads without the
  // number field being entered again)
  if (m_marcado != 0 && m_marcado != capa->pedido) {
    documents::releaseInUse(documents::documentConnection(dm(), kind()), kind(), m_marcado);
    m_marcado = 0;
  }
  if (m_assumido != capa->pedido) m_assumido = 0;
  if (m_marcado == capa->pedido) {
    // marked by this window already: nobody else has it (marked again when
    // a calculation cleared it)
    documents::markInUse(documents::documentConnection(dm(), kind()), kind(), capa->pedido);
  } else if (m_assumido == capa->pedido) {
    // in use elsewhere, and the user chose to work on it here: not asked again
  } else if (capa->sel.trimmed() == QLatin1String("U")) {
    Mensagem(1, m_d.textos.emUso);
    if (ui::Dialogs::question(m_d.textos.abandona, ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
      Pedido->clear();
      LimpaCamposPedido();
      Cond = cond::Nova;
      SenCapa = 0;
      return false;
    }
    // worked on here as well: the mark stays the other window's, which
    // clears it when it lets the document go (this one never marked it)
    m_assumido = capa->pedido;
  } else {
    documents::markInUse(documents::documentConnection(dm(), kind()), kind(), capa->pedido);
    m_marcado = capa->pedido;
  }
  MulEmb = documents::settingAt(ParEmp, 35) == QLatin1Char('1') ? 1 : 0;
  return true;
}

// ---------------------------------------------------------------- pages

void DocumentoForm::DestacaPagina() {
  const QColor navy = ui::tcolor(0x800000);
  const QColor amarelo = ui::tcolor(0x00FFFF);
  int n = 1;
  for (QLabel* l : {L1, L2, L3}) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, n++ == QT ? amarelo : navy);
    l->setPalette(p);
  }
}

void DocumentoForm::VaiParaCapa() {
  m_trocandoPagina = true;
  Tela1->setCurrentIndex(0);
  m_trocandoPagina = false;
  QT = pagina::Capa;
  DestacaPagina();
  if (Sai == sai::MudaPagina) {
    Sai = sai::Dispensada;
    return;
  }
  Pag1->setChecked(true);
  Pedido->setFocus();
}

void DocumentoForm::VaiParaItens() {
  if (Cond != cond::Nova) {
    if (CodigoFornecedor->text().trimmed().isEmpty()) {
      CarregaPedido();
      if (CodigoFornecedor->text().trimmed().isEmpty()) return;
    }
    QT = pagina::Itens;
    DestacaPagina();
    Sai = sai::MudaPagina;
    m_trocandoPagina = true;
    Tela1->setCurrentIndex(1);
    m_trocandoPagina = false;
    COD_DA_FABRICA->setFocus();
    Pag2->setChecked(true);
    return;
  }
  VaiParaCapa();
  if (Sai != sai::MudaPagina && Sai != sai::Dispensada) Mensagem(m_d.textos.gravarCapa);
  Sai = sai::MudaPagina;
  if (!Pedido->text().trimmed().isEmpty()) DataPedido->setFocus();
  else Pedido->setFocus();
}

void DocumentoForm::VaiParaFinaliza() {
  if (Cond != cond::Nova) {
    QT = pagina::Final;
    DestacaPagina();
    m_trocandoPagina = true;
    Tela1->setCurrentIndex(2);
    m_trocandoPagina = false;
    mostraTotais();
    ObsPed->setFocus();
    Pag3->setChecked(true);
    return;
  }
  Mensagem(m_d.textos.gravarCapa);
  VaiParaCapa();
  Sai = sai::MudaPagina;
  if (!Pedido->text().trimmed().isEmpty()) DataPedido->setFocus();
  else Pedido->setFocus();
}

// ---------------------------------------------------------------- keys

bool DocumentoForm::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // while the existing-item panel is open every key goes to its "Confirma"
    if (TelaAcao->isVisible() && o != ConfAcao && o != RadAcao && !RadAcao->isAncestorOf(qobject_cast<QWidget*>(o))) {
      ConfAcao->setFocus();
      return true;
    }
    if (o == GridCon && key == Qt::Key_Escape) {
      Key2 = key;
      AplicaEscolhaConsulta(QString());
      return true;
    }
    if (m_ops && o == m_ops->DBGrid4 && key == Qt::Key_Escape) {
      m_ops->SpeedButton49->click();
      return true;
    }
    // Esc in a sales list is its "CANCELA", never the window's close
    if (m_ops && key == Qt::Key_Escape && (o == m_ops->DBGrid6 || o == m_ops->DBGrid10)) {
      (o == m_ops->DBGrid6 ? m_ops->SpeedButton72 : m_ops->SpeedButton84)->click();
      return true;
    }
    if (o == Pedido && key == Qt::Key_F2) {
      CriaCapaRapida();
      return true;
    }
    if (o == Pedido && key == Qt::Key_F3) {
      UltPed->click();
      return true;
    }
    if (teclaItens(o, key) || teclaFinal(o, key)) return true;
  }
  return Form::eventFilter(o, e);
}

void DocumentoForm::ligaTeclas() {
  setFocusInAction(Pedido, [this] { PedidoEnter(); });
  connect(Pedido, &QLineEdit::textEdited, this, [this] { m_numeroDigitado = true; });
  setExitCheck(Pedido, [this] { return PedidoExit(); });
  ligaTeclasCapa();
  ligaTeclasItens();
  ligaTeclasFinal();
}

// ---------------------------------------------------------------- document actions

bool DocumentoForm::podeImprimir() {
  if (Cond == cond::Nova || Pedido->text().trimmed().isEmpty() || CodigoFornecedor->text().trimmed().isEmpty()) {
    Mensagem(m_d.textos.nadaParaVisualizar);
    return false;
  }
  if (SitPed == sitped::Alterado) {
    Mensagem(m_d.textos.naoCalculado);
    return false;
  }
  return true;
}

void DocumentoForm::VerPedClick() {
  if (!podeImprimir()) return;
  visualiza(kind(), numero(), TipRel->currentIndex(), m_d.nomeAcoes);
}

void DocumentoForm::CopPdfClick() {
  if (!podeImprimir()) return;
  copiaPdf(kind(), numero(), TipRel->currentIndex(), m_d.nomeAcoes);
}

void DocumentoForm::EnviaEmailClick() {
  if (SitPed == sitped::Alterado) {
    Mensagem(m_d.textos.naoCalculado);
    return;
  }
  if (Cond == cond::Nova || Pedido->text().trimmed().isEmpty() || CodigoFornecedor->text().trimmed().isEmpty()) {
    Mensagem(m_d.textos.naoPreparado);
    return;
  }
  enviaPorEmail(kind(), numero(), TipRel->currentIndex(), m_d.nomeAcoes);
  Cond = cond::Lida;
  CarregaPedido();
}

void DocumentoForm::ParaExcelClick() { exportaPedidoExcel(m_d, numero()); }

importacao::DocumentoAberto DocumentoForm::documentoAberto() const {
  importacao::DocumentoAberto d;
  d.kind = &kind();
  d.descritor = &m_d;
  d.pedido = numero();
  d.corP = CorP->text().trimmed();
  d.colecao = Colecao->currentText().trimmed();
  d.referencia = Referencia->text().trimmed();
  d.incItens = IncItens->isChecked();
  d.semIpi = SI->isChecked();
  d.semSt = SB->isChecked();
  d.naoIncidePolitica = PolVen->isChecked();
  d.naoVerificar = Verificar->isChecked();
  d.parEmp = ParEmp;
  return d;
}

void DocumentoForm::BotExcelClick() {
  if (!m_excel) m_excel = std::make_unique<ImportacaoExcel>();
  if (m_excel->abre(this, documentoAberto()) > 0) {
    SitPed = sitped::Alterado;
    MostraItensPedido();
  }
  COD_DA_FABRICA->setFocus();
}

void DocumentoForm::BotNfXmlClick() {
  if (!importaNotaXml(this, documentoAberto())) return;
  SitPed = sitped::Alterado;
  MostraItensPedido();
  // the items the invoice brought are looked over in the items window
  SpeedButton22Click();
}

}  // namespace docwindow

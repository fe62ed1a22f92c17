#include "tracking/RepIteDet003.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"

using tracking::kSemFiltro;

namespace {
// The sortable columns and their titles (starred when they can sort).
const QVector<tracking::GradePedidos::Coluna> kColunas = {
    {"SEL", QStringLiteral("SEL")},
    {"PEDIDO", QStringLiteral("PEDIDO *")},
    {"PEDIDOVENDEDOR", QStringLiteral("Ped.Vend. *")},
    {"DataPedido", QStringLiteral("DATA PEDIDO")},
    {"CLIENTE", QStringLiteral("CLIENTE *")},
    {"REPRESENTADA", QStringLiteral("REPRESENTADA *")},
    {"NomVen", QStringLiteral("NOME VEN.")},
    {"DataEntrega", QStringLiteral("DATA ENTREGA")},
    {"ValorPedido", QStringLiteral("VALOR PEDIDO")},
    {"DesMul", QStringLiteral("DESMUL")},
    {"CondicaoPagamento", QStringLiteral("COND.PGTO")},
    {"Status", QStringLiteral("STATUS")}};
}  // namespace

TRepForDet003::TRepForDet003(QWidget* parent)
    : app::Form(3, QStringLiteral("Consulta pedido / Envia por email - 003"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* filtros = new QGridLayout;
  layout->addLayout(filtros);
  montaFiltros(this, body(), filtros, 2, QStringLiteral(" (data do pedido)"));
  StatusPed = new ui::RadioGroup(QStringLiteral("Selec.o STATUS"),
                                 {QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                                  QStringLiteral("Cancelado"), QStringLiteral("Todos")},
                                 body(), QStringLiteral("StatusPed"), true);
  StatusPed->setItemIndex(4);
  filtros->addWidget(StatusPed, 0, 4, 3, 1);
  Executa = ui::pushButton(body(), "Executa", QStringLiteral("Executa pesquisa"));
  filtros->addWidget(Executa, 3, 4);
  NumPed = ui::lineEdit(body(), "NumPed", 10, ui::TextCase::Upper);
  filtros->addWidget(ui::label(body(), nullptr, QStringLiteral("Acessa pedido")), 4, 3);
  filtros->addWidget(NumPed, 4, 4);
  filtros->setColumnStretch(3, 1);

  Lista = new tracking::GradePedidos(body(), "DBGrid1", kColunas);
  Lista->grade()->setToolTip(QStringLiteral("Seleciona com 2 cliques pedidos para enviar por email "));
  Lista->grade()->installEventFilter(this);
  layout->addWidget(Lista->grade(), 1);
  SitPedCap = ui::label(body(), "SitPedCap", QString());
  SitPedCap->setAlignment(Qt::AlignCenter);
  layout->addWidget(SitPedCap);
  auto* botoes = new QGridLayout;
  layout->addLayout(botoes);
  SelTodos = ui::pushButton(body(), "SelTodos", QStringLiteral("Seleciona todos"));
  TiraSel = ui::pushButton(body(), "TiraSel", QStringLiteral("Tira Seleção"));
  VerPed = ui::pushButton(body(), "VerPed", QStringLiteral("Ver pedidos"));
  CadGruCli = ui::pushButton(body(), "CadGruCli", QStringLiteral("Enviar por email"));
  SitCancelado = ui::pushButton(body(), "SitCancelado", QStringLiteral("Sit.Cancelado"));
  SElParPed = ui::pushButton(body(), "SElParPed", QStringLiteral("Seleciona Capa pedido - TAB"));
  RetCap = ui::pushButton(body(), "RetCap", QStringLiteral("Retorna Capa Pedido"));
  CicloPed = ui::pushButton(body(), "CicloPed", QStringLiteral("Ciclo Pedido"));
  EnvParaCli = ui::pushButton(body(), "EnvParaCli", QStringLiteral("Coloca como env. para cli."));
  EnvParaCli->setToolTip(QStringLiteral("Coloca os pedidos, selecionados, como enviados para os clientes"));
  EnvParaRep = ui::pushButton(body(), "EnvParaRep", QStringLiteral("Coloca como env. para repr."));
  EnvParaRep->setToolTip(QStringLiteral("Coloca os pedidos, selecionados, como enviados para as representadas"));
  int c = 0;
  for (QPushButton* b : {SelTodos, TiraSel, VerPed, CadGruCli, SitCancelado}) botoes->addWidget(b, 0, c++);
  c = 0;
  for (QPushButton* b : {SElParPed, RetCap, CicloPed, EnvParaCli, EnvParaRep}) botoes->addWidget(b, 1, c++);
  RetCap->hide();
  for (QPushButton* b : findChildren<QPushButton*>()) b->setAutoDefault(false);
  Cancelamento = new tracking::PainelCancelamento(body());
  layout->addWidget(Cancelamento->painel());

  connect(Executa, &QPushButton::clicked, this, [this] {
    PesquisaPedidos();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  connect(NumPed, &QLineEdit::textEdited, this, &TRepForDet003::AcessaPedido);
  setEnterAction(NumPed, [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  setEscTarget(NumPed, DatPedFin);
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Lista->grade(), NumPed);
  connect(Lista->grade(), &QTableView::doubleClicked, this, &TRepForDet003::AlternaSelecao);
  connect(Lista, &tracking::GradePedidos::linhaMudou, this, &TRepForDet003::MostraSituacaoEnvio);
  connect(Lista->grade()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet003::Ordena);
  connect(SelTodos, &QPushButton::clicked, this, [this] { MarcaTodos(true); });
  connect(TiraSel, &QPushButton::clicked, this, [this] { MarcaTodos(false); });
  Lista->ligaBotoes(this, VerPed, SitCancelado, Cancelamento, CicloPed);
  connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet003::EnviaEmail);
  connect(Cancelamento, &tracking::PainelCancelamento::fechado, this,
          [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  Lista->ligaCapa(SElParPed, [this] { PesquisaPedidos(); });
  connect(RetCap, &QPushButton::clicked, this, [this] {
    if (const auto* l = Lista->linhaAtual()) {
      PedTra = l->pedido;
      CodCliFil = l->codigoCliente;
    }
    close();
  });
  connect(EnvParaCli, &QPushButton::clicked, this, [this] { MarcaEnviados(true); });
  connect(EnvParaRep, &QPushButton::clicked, this, [this] { MarcaEnviados(false); });
  finishCreation();
}

void TRepForDet003::FormActivate() {
  try {
    tracking::garanteIndices(data::DMTab());
  } catch (const db::Error&) {
  }
  if (RetornaCapa == 1) {
    SElParPed->hide();
    RetCap->show();
  }
  const QDate hoje = QDate::currentDate();
  DatPedIni->setDate(hoje.addDays(-30));
  DatPedFin->setDate(hoje);
  PesquisaPedidos();
  Lista->grade()->setFocus(Qt::OtherFocusReason);
}

void TRepForDet003::PesquisaPedidos() {
  auto filtro = this->filtro();
  if (!filtro) {
    Lista->limpa();
    Mensagem(QStringLiteral("Data Inválida"));
    return;
  }
  tracking::Filtro& f = *filtro;
  f.status = StatusPed->itemIndex() >= 0 && StatusPed->itemIndex() < 4 ? StatusPed->itemIndex() : -1;
  Executa->setEnabled(false);
  QVector<tracking::LinhaPedido> linhas;
  try {
    linhas = tracking::consultaPedidos(data::DMTab(), f);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  Lista->setColunas(kColunas);
  Lista->setTitulo(3, QStringLiteral("DATA PEDIDO"), true);
  Lista->mostra(linhas);
}

void TRepForDet003::AcessaPedido() {
  try {
    const auto l = tracking::pedidoUnico(data::DMTab(), NumPed->text());
    Lista->mostra(l ? QVector<tracking::LinhaPedido>{*l} : QVector<tracking::LinhaPedido>{});
  } catch (const db::Error&) {
    Lista->limpa();
  }
}

void TRepForDet003::AlternaSelecao() {
  const int r = Lista->atual();
  if (r < 0) return;
  if (!tracking::alternaSelecao(Lista->linhas()[r])) {
    Mensagem(tracking::kNaoSelecionavel);
    return;
  }
  Lista->atualiza();
}

void TRepForDet003::MarcaTodos(bool marca) {
  for (auto& l : Lista->linhas())
    if (!l.cancelado()) l.sel = marca ? QStringLiteral("X") : QString();
  Lista->atualiza();
  Lista->setAtual(int(Lista->linhas().size()) - 1);
}

void TRepForDet003::EnviaEmail() {
  const auto selecionados = Lista->selecionados();
  if (selecionados.isEmpty()) {
    Mensagem(tracking::kSemSelecao);
    Lista->setAtual(0);
    return;
  }
  tracking::enviaPedidosPorEmail(selecionados, false, this);
  Lista->setAtual(int(Lista->linhas().size()) - 1);
}

void TRepForDet003::MarcaEnviados(bool paraCliente) {
  const auto selecionados = Lista->selecionados();
  if (selecionados.isEmpty()) {
    Mensagem(tracking::kSemSelecao);
    Lista->setAtual(0);
    return;
  }
  QVector<int> pedidos;
  for (const auto& l : selecionados) pedidos << l.pedido;
  try {
    tracking::marcaEnviados(data::DMTab(), pedidos, paraCliente);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("PROCESSO EFETIVADO!!!"));
  PesquisaPedidos();
  Lista->grade()->setFocus(Qt::OtherFocusReason);
}

void TRepForDet003::MostraSituacaoEnvio() {
  SitPedCap->clear();
  const auto* l = Lista->linhaAtual();
  if (!l) return;
  try {
    const auto s = tracking::situacaoEnvio(data::DMTab(), l->pedido);
    SitPedCap->setText(s.texto);
    QPalette cor = SitPedCap->palette();
    cor.setColor(QPalette::WindowText, s.cor.isValid() ? s.cor : palette().color(QPalette::WindowText));
    SitPedCap->setPalette(cor);
  } catch (const db::Error&) {
  }
}

void TRepForDet003::Ordena(int coluna) {
  using L = tracking::LinhaPedido;
  std::function<bool(const L&, const L&)> menor;
  QString titulo;
  switch (coluna) {
    case 1:
      menor = [](const L& a, const L& b) { return a.pedido < b.pedido; };
      titulo = QStringLiteral("PEDIDO");
      break;
    case 2:
      menor = [](const L& a, const L& b) { return a.pedidoVendedor < b.pedidoVendedor; };
      titulo = QStringLiteral("PED. VEND.");
      break;
    case 3:
      menor = [](const L& a, const L& b) { return a.datPed() < b.datPed(); };
      titulo = QStringLiteral("DATA PEDIDO");
      break;
    case 4:
      menor = [](const L& a, const L& b) { return a.cliente < b.cliente; };
      titulo = QStringLiteral("CLIENTE");
      break;
    case 5:
      menor = [](const L& a, const L& b) { return a.representada < b.representada; };
      titulo = QStringLiteral("REPRESENTADA");
      break;
    default:
      return;
  }
  auto linhas = Lista->linhas();
  std::stable_sort(linhas.begin(), linhas.end(), menor);
  Lista->setColunas(kColunas);
  Lista->setTitulo(coluna, titulo, true);
  Lista->mostra(linhas, false);
}

bool TRepForDet003::eventFilter(QObject* o, QEvent* e) {
  if (o == Lista->grade() && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (const auto* l = Lista->linhaAtual()) tracking::visualizaPedido(l->pedido, this);
      return true;
    }
    if (k->key() == Qt::Key_Tab && RetCap->isHidden()) {
      SElParPed->click();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(3, TRepForDet003)

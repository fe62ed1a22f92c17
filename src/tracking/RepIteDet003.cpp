/*
 * Builds a window whose searches and actions meet in one grid, Lista. PesquisaPedidos fills it
 * from the filter panel, AcessaPedido from a typed order number, and Ordena puts the rows already
 * there in another order without going back to the database. Mailing and marking work on the
 * selected rows, while viewing, the sent status and the return to order entry use the row under
 * the cursor. The database calls sit in tracking functions that throw db::Error; each method here
 * decides whether that becomes a message or is passed over.
 */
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

#include "app/FormBuilder.h"
#include "app/LookupForm.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Calendar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "tracking/ColunasPedidos.h"


namespace {
// The sortable columns and their titles (starred when they can sort).
const QVector<tracking::GradePedidos::Coluna> kColunas =
    tracking::colunasPedidos() +
    QVector<tracking::GradePedidos::Coluna>{{"Status", QStringLiteral("STATUS")}};
}  // namespace

TRepForDet003::TRepForDet003(QWidget* parent)
    : app::Form(3, QStringLiteral("Consulta pedido / Envia por email - 003"), parent) {
  app::FormBuilder b(this, body(), 2);
  montaFiltros(this, b, reports::Periodo::pedidos(QStringLiteral(" (data do pedido)")));
  StatusPed = b.radio("StatusPed", QStringLiteral("Selec.o STATUS"),
                      {QStringLiteral("Enviar"), QStringLiteral("Não enviar"), QStringLiteral("Enviado"),
                       QStringLiteral("Cancelado"), QStringLiteral("Todos")});
  StatusPed->setItemIndex(4);
  NumPed = b.text("NumPed", QStringLiteral("Acessa pedido"), nullptr, 10);
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa pesquisa"));

  Lista = new tracking::GradePedidos(body(), "DBGrid1", kColunas);
  Lista->grade()->setToolTip(QStringLiteral("Seleciona com 2 cliques pedidos para enviar por email "));
  Lista->grade()->installEventFilter(this);
  b.stretch(Lista->grade());
  SitPedCap = b.note("SitPedCap", QString());
  SitPedCap->setAlignment(Qt::AlignCenter);
  auto* linha1 = b.buttonRow();
  SelTodos = b.button(linha1, "SelTodos", QStringLiteral("Seleciona todos"));
  TiraSel = b.button(linha1, "TiraSel", QStringLiteral("Tira Seleção"));
  VerPed = b.button(linha1, "VerPed", QStringLiteral("Ver pedidos"));
  CadGruCli = b.button(linha1, "CadGruCli", QStringLiteral("Enviar por email"));
  SitCancelado = b.button(linha1, "SitCancelado", QStringLiteral("Sit.Cancelado"));
  auto* linha2 = b.buttonRow();
  SElParPed = b.button(linha2, "SElParPed", QStringLiteral("Seleciona Capa pedido - TAB"));
  RetCap = b.button(linha2, "RetCap", QStringLiteral("Retorna Capa Pedido"));
  CicloPed = b.button(linha2, "CicloPed", QStringLiteral("Ciclo Pedido"));
  EnvParaCli = b.button(linha2, "EnvParaCli", QStringLiteral("Coloca como env. para cli."));
  EnvParaCli->setToolTip(QStringLiteral("Coloca os pedidos, selecionados, como enviados para os clientes"));
  EnvParaRep = b.button(linha2, "EnvParaRep", QStringLiteral("Coloca como env. para repr."));
  EnvParaRep->setToolTip(QStringLiteral("Coloca os pedidos, selecionados, como enviados para as representadas"));
  RetCap->hide();
  // In a dialog an auto-default button answers Enter pressed in another field, and here Enter has
  // its own meaning in NumPed and in the grid. The loop reaches only buttons that exist by now:
  // the cancellation panel is made after it.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  Cancelamento = new tracking::PainelCancelamento(body());
  b.wide(Cancelamento->painel());
  b.finish();

  connect(Executa, &QPushButton::clicked, this, [this] {
    PesquisaPedidos();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  // textEdited comes from the user's typing and not from setText, so each keystroke looks the
  // number up again, while text set by code starts no search.
  connect(NumPed, &QLineEdit::textEdited, this, &TRepForDet003::AcessaPedido);
  setEnterAction(NumPed, [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  setEscTarget(NumPed, DatPedFin);
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Lista->grade(), NumPed);
  connect(Lista, &tracking::GradePedidos::linhaMudou, this, &TRepForDet003::MostraSituacaoEnvio);
  connect(Lista->grade()->horizontalHeader(), &QHeaderView::sectionClicked, this, &TRepForDet003::Ordena);
  Lista->ligaMarcas(SelTodos, TiraSel);
  Lista->ligaBotoes(this, VerPed, SitCancelado, Cancelamento, CicloPed);
  connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet003::EnviaEmail);
  connect(Cancelamento, &tracking::PainelCancelamento::fechado, this,
          [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  Lista->ligaCapa(SElParPed, [this] { PesquisaPedidos(); });
  // Hands the order under the cursor back through PedTra and CodCliFil, which the opener can read
  // as the properties PedTra and CodCli. With no current row both keep their values and the window
  // still closes.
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

// Runs a fresh search over the last 30 days: activated on 31 March, the period goes from 1 March
// to 31 March. RetornaCapa must be set before this point, because it decides here which of the two
// order-header buttons is offered.
void TRepForDet003::FormActivate() {
  try {
    // A failure to make the indices is passed over, as the search below runs either way.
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
  // opened where one Esc closes it
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

// Replaces the grid's rows with what the filters select. An invalid filter empties the grid, so
// rows of an earlier search do not stay beside dates they do not match.
void TRepForDet003::PesquisaPedidos() {
  auto filtro = tracking::filtroDe(filtros());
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
    // When this throws, linhas stays empty; after the message the code below still runs, so the
    // button is enabled again and the grid is shown without rows.
    linhas = tracking::consultaPedidos(data::DMTab(), f);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
  // The whole column set goes in again before one title is changed, so that a title Ordena gave to
  // another column does not outlast the new search.
  Lista->setColunas(kColunas);
  Lista->setTitulo(3, QStringLiteral("DATA PEDIDO"), true);
  Lista->mostra(linhas);
}

// Shows the one order with the typed number, or no rows when none is found; the period and the
// other filters play no part. An error only clears the grid, since a message box here could come
// up at each keystroke.
void TRepForDet003::AcessaPedido() {
  try {
    const auto l = tracking::pedidoUnico(data::DMTab(), NumPed->text());
    Lista->mostra(l ? QVector<tracking::LinhaPedido>{*l} : QVector<tracking::LinhaPedido>{});
  } catch (const db::Error&) {
    Lista->limpa();
  }
}

void TRepForDet003::AlternaSelecao() { Lista->alternaAtual(); }

void TRepForDet003::MarcaTodos(bool marca) { Lista->marcaTodos(marca); }

void TRepForDet003::EnviaEmail() {
  const auto selecionados = Lista->selecionados();
  if (selecionados.isEmpty()) {
    Mensagem(tracking::kSemSelecao);
    // Puts the cursor on the first row, ready for a selection to be made.
    Lista->setAtual(0);
    return;
  }
  tracking::enviaPedidosPorEmail(selecionados, false, this);
  Lista->setAtual(int(Lista->linhas().size()) - 1);
}

// Marks the selected orders as sent to the customer when paraCliente is true, otherwise to the
// manufacturer. The numbers are collected first and go in a single call. On an error the method
// stops before the success message and the new search, so the selection on screen is left as it
// was.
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
  // Reads the orders again, as the marking can change their status and with it whether they still
  // pass the status filter.
  PesquisaPedidos();
  Lista->grade()->setFocus(Qt::OtherFocusReason);
}

// Runs on each change of the current row. The label is cleared first, so with no row, or when the
// query fails, the status of the order left behind does not stay on view.
void TRepForDet003::MostraSituacaoEnvio() {
  SitPedCap->clear();
  const auto* l = Lista->linhaAtual();
  if (!l) return;
  try {
    const auto s = tracking::situacaoEnvio(data::DMTab(), l->pedido);
    SitPedCap->setText(s.texto);
    QPalette cor = SitPedCap->palette();
    // The palette is a copy of the label's own and may still hold the colour of the previous
    // order. A status without a valid colour therefore takes the form's text colour explicitly.
    cor.setColor(QPalette::WindowText, s.cor.isValid() ? s.cor : palette().color(QPalette::WindowText));
    SitPedCap->setPalette(cor);
  } catch (const db::Error&) {
  }
}

// Sorts the rows on screen by the clicked column. The case numbers are positions in kColunas, so a
// change in the order of those columns must be followed here. A click on a column without a case
// leaves rows and titles alone.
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
      menor = tracking::antesPorDataPedido;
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
  // A stable sort keeps the former order among equal rows: sorted by order number and then by
  // customer, each customer's orders stay in number order.
  std::stable_sort(linhas.begin(), linhas.end(), menor);
  Lista->setColunas(kColunas);
  Lista->setTitulo(coluna, titulo, true);
  Lista->mostra(linhas, false);
}

// Takes two keys before the grid sees them. Enter opens the order under the cursor and is consumed
// even with no row. Tab stands for the SElParPed button, but only while RetCap is hidden;
// otherwise it goes on to the base class.
bool TRepForDet003::eventFilter(QObject* o, QEvent* e) {
  if (o == Lista->grade() && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (const auto* l = Lista->linhaAtual()) tracking::visualizaPedido(l->pedido, this);
      return true;
    }
    // isHidden tells whether the button itself was hidden, whereas isVisible would also depend on
    // its parents being shown.
    if (k->key() == Qt::Key_Tab && RetCap->isHidden()) {
      SElParPed->click();
      return true;
    }
  }
  return app::Form::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(3, TRepForDet003)

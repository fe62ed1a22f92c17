/*
 * Lists orders with their delivered value and balance, and opens the cycle of the one the user
 * stands on. The rows live twice, in m_linhas and in the grid's model; mostra refills both
 * together, so a grid row number is also an index into m_linhas. The list comes from the period
 * and its filters or from one typed order number, looked up on leaving that field. Actions on a
 * row go through atual(), which turns the grid's current row into a checked index.
 */
#include "dispatch/RepIteDet082.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "dispatch/ListaConsulta.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "tracking/GradePedidos.h"

TRepForDet082::TRepForDet082(QWidget* parent)
    : app::Form(82, QStringLiteral("Manutenção do ciclo do pedido - 082"), parent) {
  app::FormBuilder b(this, body(), 2);
  reports::Periodo periodo = reports::Periodo::pedidos();
  // periodo is a local copy of the preset, so the 20 days apply to this window alone.
  periodo.padraoDias = 20;
  montaFiltros(this, b, periodo,
               {reports::FiltroDecl(reports::Filtro::Representada, QStringLiteral("FILTRAR POR REPRESENTADA")),
                reports::FiltroDecl(reports::Filtro::Cliente, QStringLiteral("FILTRAR POR CLIENTE"))});
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executar Pesquisa"));
  NumPed = b.text("NumPed", QStringLiteral("ACESSE O PEDIDO DIRETO:"), nullptr, 6);
  b.wide(new QLabel(QStringLiteral("<ENTER> ou Clque no registro posicionado para <ACESSAR DETALHES>"), body()));
  NomRep = b.text("NomRep", QStringLiteral("Representada"), nullptr, 60);
  NomCli = b.text("NomCli", QStringLiteral("Cliente"), nullptr, 60);
  NomRep->setReadOnly(true);
  NomCli->setReadOnly(true);
  // The titles must keep the order in which mostra builds its cells, and the buttons come back in
  // the order given here: CicloPed is botoes[0], VerPed is botoes[1].
  const auto g = dispatch::montaGradeLista(
      this, b, body(),
      {QStringLiteral("PEDIDO"), QStringLiteral("DataPedido"), QStringLiteral("Vl.Pedido"),
       QStringLiteral("Vl.Entregue"), QStringLiteral("Saldo Ped."), QStringLiteral("LAN")},
      {{"CicloPed", QStringLiteral("Ciclo de pedido")}, {"VerPed", QStringLiteral("Ver pedidos")}});
  DBGrid1 = g.grade;
  m_modelo = g.modelo;
  CicloPed = g.botoes[0];
  VerPed = g.botoes[1];

  connect(Executa, &QPushButton::clicked, this, [this] {
    MontaListaCiclo();
    MostraNomesPedido();
    DBGrid1->setFocus(Qt::OtherFocusReason);
  });
  // The check answers true whether or not the order was found.
  setExitCheck(NumPed, [this] {
    AcessaPedidoDireto();
    return true;
  });
  // Only emptying the field acts at once, by bringing the period's list back; a number being typed
  // waits until the field is left.
  connect(NumPed, &QLineEdit::textChanged, this, [this](const QString& t) {
    if (t.isEmpty()) MontaListaCiclo();
  });
  // the window opens on its list: Esc there closes it, as in the first
  // field; from the fields it walks back
  setEscTarget(NumPed, DatPedFin);
  setEscTarget(DatPedFin, DatPedIni);
  // Qt creates a new selection model whenever a view is given another model, so this connection
  // holds only while DBGrid1 keeps the model it already has here.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this] { MostraNomesPedido(); });
  connect(DBGrid1, &QTableView::doubleClicked, this, &TRepForDet082::AbreCicloPedido);
  setEnterAction(DBGrid1, [this] { AbreCicloPedido(); });
  connect(CicloPed, &QPushButton::clicked, this, &TRepForDet082::AbreCicloPedido);
  connect(VerPed, &QPushButton::clicked, this, [this] {
    const int r = atual();
    if (r >= 0) tracking::visualizaPedido(m_linhas[r].pedido, this);
  });
  finishCreation();
}

// With no current row Qt reports row -1; that, or a row beyond m_linhas, gives -1. With 3 orders
// the valid answers are 0 to 2, and callers must test for a negative value before indexing.
int TRepForDet082::atual() const {
  const int r = DBGrid1->currentIndex().row();
  return r >= 0 && r < m_linhas.size() ? r : -1;
}

// Activation can come more than once; m_ativado lets only the first one fill the list, so a later
// one keeps the rows and the position.
void TRepForDet082::FormActivate() {
  if (m_ativado) return;
  m_ativado = true;
  dispatch::iniciaLista(*this, DBGrid1, [this] {
    MontaListaCiclo();
    MostraNomesPedido();
  });
}

void TRepForDet082::mostra(const QVector<dispatch::LinhaCiclo>& linhas) {
  // The rows are replaced before the model is touched: shrinking the model can move the current
  // row, which calls MostraNomesPedido, and that reads m_linhas through atual().
  m_linhas = linhas;
  m_modelo->setRowCount(int(linhas.size()));
  auto moeda = [](core::Money m) { return core::formatFloat(QStringLiteral("###,###,##0.00"), m); };
  for (int r = 0; r < linhas.size(); ++r) {
    const auto& l = linhas[r];
    const QStringList v{QString::number(l.pedido), l.dataPedido.toString(QStringLiteral("dd/MM/yyyy")), moeda(l.valor),
                        moeda(l.entregue), moeda(l.saldo), QString::number(l.lancado)};
    for (int c = 0; c < v.size(); ++c) {
      // The model takes ownership of each item and deletes the one it replaces, so nothing is
      // freed here.
      auto* item = new QStandardItem(v[c]);
      if (c == 0 || c == 5) item->setTextAlignment(Qt::AlignCenter);
      m_modelo->setItem(r, c, item);
    }
  }
  dispatch::posicionaUltima(DBGrid1);
}

// Invalid filters leave the rows on screen as they were, while a database error empties the list
// so that it can't pass for the result of the new filters.
void TRepForDet082::MontaListaCiclo() {
  const auto f = tracking::filtroDe(filtros());
  if (!f) {
    Mensagem(QStringLiteral("Data Inválida"));
    return;
  }
  try {
    mostra(dispatch::listaCiclo(data::DMTab(), *f));
  } catch (const db::Error& e) {
    mostra({});
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Text that is not a whole number, empty text included, leaves the list alone: " 123 " is looked
// up as 123, "12a" is ignored. A number with no order behind it empties the list.
void TRepForDet082::AcessaPedidoDireto() {
  bool ok = false;
  const int n = NumPed->text().trimmed().toInt(&ok);
  if (!ok) return;
  try {
    const auto l = dispatch::pedidoCiclo(data::DMTab(), n);
    mostra(l ? QVector<dispatch::LinhaCiclo>{*l} : QVector<dispatch::LinhaCiclo>{});
    if (l) {
      // Both ends of the period move to the order's own date, so a period search made afterwards
      // looks at that day.
      DatPedIni->setDate(l->dataPedido);
      DatPedFin->setDate(l->dataPedido);
      MostraNomesPedido();
    }
  } catch (const db::Error&) {
  }
}

void TRepForDet082::MostraNomesPedido() {
  const int r = atual();
  // Without a current row the two name fields keep what they show.
  if (r < 0) return;
  try {
    const auto n = dispatch::nomesDoPedido(data::DMTab(), m_linhas[r]);
    NomRep->setText(n.representada);
    NomCli->setText(n.cliente);
  } catch (const db::Error&) {
  }
}

// The list is read again once the cycle call returns, as its values may have changed there. The
// reload goes by the period and filters even when the row came from a typed number, and it
// replaces m_linhas, so r must not be used after it.
void TRepForDet082::AbreCicloPedido() {
  const int r = atual();
  if (r < 0) return;
  MostraNomesPedido();
  tracking::abreCicloPedido(m_linhas[r].pedido);
  MontaListaCiclo();
  MostraNomesPedido();
  DBGrid1->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(82, TRepForDet082)

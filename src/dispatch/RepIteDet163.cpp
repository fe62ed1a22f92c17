/*
 * Lists the load orders of a period and previews or deletes the one on the current row.
 * MontaListaOrdensCarga fills m_linhas and the grid from the same rows in the same order, so
 * atual() can use the grid's row as an index and hand out a pointer into m_linhas. That pointer
 * holds only until the next search refills the vector, so callers must be done with it before they
 * reload.
 */
#include "dispatch/RepIteDet163.h"

#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "dispatch/Bordero.h"
#include "dispatch/ListaConsulta.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/ReportPreview.h"

TRepForDet163::TRepForDet163(QWidget* parent)
    : app::Form(163, QStringLiteral("Consulta ordem de carga - 163"), parent) {
  app::FormBuilder b(this, body(), 2);
  reports::Periodo periodo = reports::Periodo::pedidos();
  periodo.padraoDias = 20;
  periodo.rotuloInicio = periodo.rotuloFim = QStringLiteral("Data inicial (data do pedido)");
  // The empty list declares no filter: the search goes by the two dates alone.
  montaFiltros(this, b, periodo, {});
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa pesquisa"));
  const auto g = dispatch::montaGradeLista(
      this, b, body(), {QStringLiteral("Ordem Carga"), QStringLiteral("Data"), QStringLiteral("Pedido Cliente..")},
      {{"VerOrd", QStringLiteral("Ver Ordem de Carga")}, {"DelOrd", QStringLiteral("Deleta Ordem de Carga")}});
  DBGrid1 = g.grade;
  m_modelo = g.modelo;
  // The indexes follow the order in which the buttons were passed to montaGradeLista.
  VerOrd = g.botoes[0];
  DelOrd = g.botoes[1];

  connect(Executa, &QPushButton::clicked, this, [this] {
    MontaListaOrdensCarga();
    DBGrid1->setFocus(Qt::OtherFocusReason);
  });
  setEnterAction(DBGrid1, [this] { VerOrdClick(); });
  setEscTarget(DBGrid1, DatPedIni);
  setEscTarget(DatPedFin, DatPedIni);
  connect(VerOrd, &QPushButton::clicked, this, &TRepForDet163::VerOrdClick);
  connect(DelOrd, &QPushButton::clicked, this, &TRepForDet163::DelOrdClick);
  finishCreation();
}

void TRepForDet163::FormActivate() {
  // Only the first activation loads the list; later ones leave the rows and the position alone.
  if (m_ativado) return;
  m_ativado = true;
  dispatch::iniciaLista(*this, DBGrid1, [this] { MontaListaOrdensCarga(); });
}

// Rows and grid are emptied before anything is checked, so an invalid date or a failed query ends
// with an empty list and not with rows of an earlier period.
void TRepForDet163::MontaListaOrdensCarga() {
  m_linhas.clear();
  m_modelo->setRowCount(0);
  const QDate ini = DatPedIni->date(), fim = DatPedFin->date();
  if (!ini.isValid() || !fim.isValid()) {
    Mensagem(reports::kDataInvalida);
    return;
  }
  Executa->setEnabled(false);
  try {
    m_linhas = dispatch::ordensCarga(data::DMTab(), ini, fim);
  } catch (const db::Error& e) {
    // After an error m_linhas is still empty, so the loop below adds nothing and the method runs
    // on to its end, where Executa is enabled again.
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  for (const auto& l : m_linhas)
    m_modelo->appendRow({new QStandardItem(QString::number(l.ordemCarga)),
                         new QStandardItem(l.data.toString(QStringLiteral("dd/MM/yyyy"))),
                         new QStandardItem(l.pedidoCliente)});
  // the orders and customers of a load order read whole (the grid scrolls within itself)
  DBGrid1->resizeColumnsToContents();
  dispatch::posicionaUltima(DBGrid1);
  Executa->setEnabled(true);
}

// Returns null when the grid has no current row (Qt gives -1) or when the row lies outside
// m_linhas; both callers then do nothing.
const dispatch::LinhaOrdemCarga* TRepForDet163::atual() const {
  const int r = DBGrid1->currentIndex().row();
  return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TRepForDet163::VerOrdClick() {
  const auto* l = atual();
  if (!l) return;
  auto& dm = data::DMTab();
  // The closing false marks a load order that already exists; window 162 passes true for one it
  // has just generated.
  auto r = dispatch::relatorioOrdemCarga(dm, l->ordemCarga, dispatch::nomeDaFirma(dm, data::Session::current()), false);
  QString erro;
  if (!ui::showPreview(*r, this, &erro) && !erro.isEmpty()) ui::Dialogs::messageBox(erro, ui::Icon::Error);
}

void TRepForDet163::DelOrdClick() {
  const auto* l = atual();
  if (!l) return;
  // No and Cancel both skip the deletion; only Yes reaches the database.
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro?"), ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
    try {
      dispatch::eliminaOrdemCarga(data::DMTab(), l->ordemCarga);
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    }
  }
  // The list is read again after any answer and also after a failed deletion, so the grid shows
  // what the database holds. l points into the old rows and is invalid from here on.
  MontaListaOrdensCarga();
}

REPPELM_REGISTER_WINDOW(163, TRepForDet163)

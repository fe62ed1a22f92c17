/*
 * Gathers marked orders into one load order, giving them a delivery date, a loading date and a
 * note, then writes it and previews it. Orders are found by period and filters or by a typed
 * number. Generating cuts the list to the marked rows while m_semFiltro holds the whole one; the
 * mark buttons put it back and a new period search drops it. Instead of generating, the user can
 * pick the current row, whose number is left in PedTra as the window closes.
 */
#include "dispatch/RepIteDet162.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "dispatch/Bordero.h"
#include "dispatch/ListaConsulta.h"
#include "dispatch/OrdemCarga.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"

TRepForDet162::TRepForDet162(QWidget* parent)
    : app::Form(162, QStringLiteral("Montar ordem de carga - 162"), parent) {
  app::FormBuilder b(this, body(), 2);
  reports::Periodo periodo = reports::Periodo::pedidos();
  periodo.padraoDias = 20;
  montaFiltros(this, b, periodo,
               {reports::FiltroDecl(reports::Filtro::Representada, QStringLiteral("Filtrar por representada")),
                reports::FiltroDecl(reports::Filtro::Cliente, QStringLiteral("Filtrar por cliente"))});
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa pesquisa"));
  NumPed = b.text("NumPed", QStringLiteral("Acessao o pedido direto"), nullptr, 10);
  b.wide(new QLabel(QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"), body()));
  Lista = dispatch::novaListaConsulta(body());
  b.stretch(Lista->grade());
  Cancelamento = new tracking::PainelCancelamento(body());
  b.wide(Cancelamento->painel());
  auto* botoes = b.buttonRow();
  SpeedButton4 = b.button(botoes, "SpeedButton4", QStringLiteral("Seleciona todos"));
  SpeedButton9 = b.button(botoes, "SpeedButton9", QStringLiteral("Tira Seleção"));
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  SitCancelado = b.button(botoes, "SitCancelado", QStringLiteral("Sit.Cancelado"));
  ConOrdCar = b.button(botoes, "ConOrdCar", QStringLiteral("Consulta ordem de carga"));
  SelCap = b.button(botoes, "SelCap", QStringLiteral("Seleciona Capa pedido - TAB"));
  b.wide(new QLabel(QStringLiteral("Faz ordem carga"), body()));
  DataEntrega = b.date("DataEntrega", QStringLiteral("Data de entrega"));
  DataCarregamento = b.date("DataCarregamento", QStringLiteral("Data do carrgamento"));
  ObsPed = b.memo("ObsPed", QStringLiteral("Observação  (ESC - Retorna Itens / TAB - Sai da observação)"), 2);
  auto* gera = b.buttonRow();
  CadGruCli = b.button(gera, "CadGruCli", QStringLiteral("Gera Ordem de carga"));
  // Inside a dialog an auto-default button can take the Enter pressed in a field. The loop reaches
  // only buttons that exist by now, so it has to stay after the last b.button call.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  b.finish();

  connect(Executa, &QPushButton::clicked, this, [this] {
    MontaListaCarga();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  // The lookup runs on each change of the text, so by the time Enter moves to the grid it has
  // already been made.
  connect(NumPed, &QLineEdit::textChanged, this, &TRepForDet162::NumPedChange);
  setEnterAction(NumPed, [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  setEscTarget(NumPed, DatPedFin);
  setEscTarget(Executa, DatPedFin);
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Lista->grade(), NumPed);
  setEscTarget(DataEntrega, Lista->grade());
  setEscTarget(DataCarregamento, DataEntrega);
  setEscTarget(ObsPed, DataEntrega);
  // the marks' buttons work on the whole list again
  connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet162::tiraFiltro);
  connect(SpeedButton9, &QPushButton::clicked, this, &TRepForDet162::tiraFiltro);
  // Wired after tiraFiltro because Qt runs slots in the order they were connected: the whole list
  // is back before the marks are set or removed. The other way round, the marks would go to the
  // cut list, which tiraFiltro would then replace.
  Lista->ligaMarcas(SpeedButton4, SpeedButton9);
  Lista->ligaBotoes(this, VerPed, SitCancelado, Cancelamento, nullptr);
  connect(ConOrdCar, &QPushButton::clicked, this, [] { app::WindowRegistry::instance().showModal(163); });
  connect(SelCap, &QPushButton::clicked, this, &TRepForDet162::SelecionaCapaPedido);
  connect(CadGruCli, &QPushButton::clicked, this, &TRepForDet162::CadGruCliClick);
  finishCreation();
}

// Runs once per window. periodoInicial comes before the search because the search reads the
// period's dates.
void TRepForDet162::FormActivate() {
  if (m_ativado) return;
  m_ativado = true;
  periodoInicial();
  MontaListaCarga();
  // opened where one Esc closes it
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet162::tiraFiltro() {
  // An empty m_semFiltro means the list isn't cut; showing it then would wipe the rows on screen.
  if (m_semFiltro.isEmpty()) return;
  Lista->mostra(m_semFiltro);
  m_semFiltro.clear();
}

void TRepForDet162::MontaListaCarga() {
  // The held list belongs to the previous search; kept, it would come back over the new rows at
  // the next press of a mark button.
  m_semFiltro.clear();
  Executa->setEnabled(false);
  if (!dispatch::mostraConsulta(*Lista, filtros())) Mensagem(reports::kDataInvalida);
  Executa->setEnabled(true);
}

void TRepForDet162::NumPedChange() {
  dispatch::mostraPedidoDigitado(*Lista, NumPed->text());
}

// Goes in a fixed order: take the marks, check both dates, cut the list, write the load order,
// preview it. marcados is a copy, so it stays usable after the list has been replaced.
void TRepForDet162::CadGruCliClick() {
  const auto marcados = Lista->selecionados();
  // the dates are checked before anything is written: a load order without
  // them would leave the truck's dates blank on paper
  for (ui::DateEdit* d : {DataEntrega, DataCarregamento})
    if (!d->date().isValid()) {
      Mensagem(reports::kDataInvalida);
      // The focus goes to the first date that fails, delivery before loading.
      d->setFocus(Qt::OtherFocusReason);
      return;
    }
  // The whole list is saved only when none is held yet. With 40 rows and 3 marked, the first press
  // saves 40; a second press, without this test, would save the 3 left on screen and lose the
  // other 37.
  if (m_semFiltro.isEmpty()) m_semFiltro = Lista->linhas();
  Lista->mostra(marcados);
  QVector<int> pedidos;
  for (const auto& l : marcados) pedidos << l.pedido;
  auto& dm = data::DMTab();
  try {
    // The report is built from the number returned here, so the writing has to come first.
    const int numero = dispatch::geraOrdemCarga(
        dm, pedidos, {DataEntrega->date(), DataCarregamento->date(), ObsPed->toPlainText()});
    auto r = dispatch::relatorioOrdemCarga(dm, numero, dispatch::nomeDaFirma(dm, data::Session::current()), true);
    QString erro;
    // A preview that returns false with an empty erro is passed over without a message; only a
    // text is shown as an error.
    if (!ui::showPreview(*r, this, &erro) && !erro.isEmpty()) ui::Dialogs::messageBox(erro, ui::Icon::Error);
  } catch (const dispatch::ErroCarga& e) {
    Mensagem(e.texto);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

void TRepForDet162::SelecionaCapaPedido() {
  const auto* l = Lista->linhaAtual();
  if (!l) {
    Mensagem(QStringLiteral("PEDIDO NÃO SELECIONADO!!"));
    Lista->grade()->setFocus(Qt::OtherFocusReason);
    return;
  }
  // PedTra is set before close() so that the number is in place when the window ends.
  PedTra = l->pedido;
  close();
}

REPPELM_REGISTER_WINDOW(162, TRepForDet162)

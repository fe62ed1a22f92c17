/*
 * Window 7: searches the orders of a period, lets the user mark them in a grid, and mails the
 * marked ones to their manufacturers or shows and mails their borderô. The search fills the list,
 * the grid keeps the marks, and the actions take the marked rows through marcados, which speaks up
 * when there are none. Touching a date or a filter button empties the list, so an action works on
 * rows of the filters last searched, or on those kept after a sending. The choice about customer
 * copies is read from the settings on first activation and saved at each search.
 */
#include "dispatch/RepIteDet007.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Parametro.h"
#include "data/Session.h"
#include "dispatch/Bordero.h"
#include "dispatch/Envio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/ReportPreview.h"
#include "printing/Impressao.h"

TRepForDet007::TRepForDet007(QWidget* parent)
    : app::Form(7, QStringLiteral("Envia pedidos para a representada-007"), parent) {
  app::FormBuilder b(this, body(), 2);
  // Comes first because it makes the date and filter fields that the connections and Esc targets
  // further down use.
  montaFiltros(this, b, reports::Periodo::pedidos(),
               {reports::FiltroDecl(reports::Filtro::Representada), reports::FiltroDecl(reports::Filtro::Cliente)});
  NaoCopCli = b.check("NaoCopCli", QStringLiteral("Não enviar cópia para os clientes"));
  Enviados = b.check("Enviados", QStringLiteral("Não deve aparecer os já enviados"));
  Enviados->setChecked(true);
  EnvExc = b.check("EnvExc", QStringLiteral("Enviar copia em excel"));
  EnvExc->setVisible(false);
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa pesquisa"));

  Lista = new tracking::GradePedidos(body(), "DBGrid1",
                                     {{"SEL", QStringLiteral("SEL")},
                                      {"PEDIDO", QStringLiteral("PEDIDO")},
                                      {"DataPedido", QStringLiteral("DATA PEDIDO")},
                                      {"REPRESENTADA", QStringLiteral("REPRESENTADA")},
                                      {"DataProg", QStringLiteral("DT. PROGRAM.")},
                                      {"CLIENTE", QStringLiteral("CLIENTE")},
                                      {"CondicaoPagamento", QStringLiteral("COND.PGTO.")},
                                      {"DataEntrega", QStringLiteral("DT.ENTR.")},
                                      {"QtdTot", QStringLiteral("Qtd")},
                                      {"ValorPedido", QStringLiteral("ValorPedido")}});
  // An order with a valid programmed date is shown in red.
  Lista->setVermelha([](const tracking::LinhaPedido& l) { return l.dataProg.isValid(); });
  Lista->grade()->setToolTip(QStringLiteral("PARA ENVIAR O EMAIL VOCÊ DEVE SELECIONAR  O(S) PEDIDO(S)   (DOIS CLIQUES)"));
  b.stretch(Lista->grade());
  auto* botoes = b.buttonRow();
  SpeedButton4 = b.button(botoes, "SpeedButton4", QStringLiteral("Seleciona todos"));
  SpeedButton9 = b.button(botoes, "SpeedButton9", QStringLiteral("Tira Seleção"));
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  EniaPorPed = b.button(botoes, "EniaPorPed", QStringLiteral("Enviar por email"));
  SpeedButton1 = b.button(botoes, "SpeedButton1", QStringLiteral("Visualisar borderô"));
  SpeedButton2 = b.button(botoes, "SpeedButton2", QStringLiteral("Enviar borderô"));
  // Placed after the last button is made, since it only reaches buttons that exist; Enter in the
  // grid then presses none of them.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  b.finish();

  // a date or a filter touched empties the list until the next search
  for (QWidget* w : QList<QWidget*>{DatPedIni, DatPedFin})
    setFocusInAction(w, [this] { Lista->limpa(); });
  // A filter may come without one of its buttons, so a null pointer is passed over.
  for (QPushButton* p : {FilRep, DesRep, FilCli, DesCli})
    if (p) connect(p, &QPushButton::clicked, this, [this] { Lista->limpa(); });
  connect(Executa, &QPushButton::clicked, this, [this] {
    PesquisaPedidos();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  // Esc steps back: from the grid or the search button to the end of the period, and from there to
  // its start.
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Lista->grade(), DatPedFin);
  setEscTarget(Executa, DatPedFin);
  Lista->ligaMarcas(SpeedButton4, SpeedButton9);
  Lista->ligaBotoes(this, VerPed, nullptr, nullptr, nullptr);
  connect(EniaPorPed, &QPushButton::clicked, this, &TRepForDet007::EniaPorPedClick);
  connect(SpeedButton1, &QPushButton::clicked, this, &TRepForDet007::VisualizaBordero);
  connect(SpeedButton2, &QPushButton::clicked, this, &TRepForDet007::EnviaBordero);
  finishCreation();
}

// The text properties tolerate a filter that has no field: reading gives an empty text and setting
// does nothing.
QString TRepForDet007::fRep() const { return FRep ? FRep->text() : QString(); }
void TRepForDet007::setFRep(const QString& t) {
  if (FRep) FRep->setText(t);
}
QString TRepForDet007::fCli() const { return FCli ? FCli->text() : QString(); }
void TRepForDet007::setFCli(const QString& t) {
  if (FCli) FCli->setText(t);
}
QString TRepForDet007::datPedIni() const { return DatPedIni->date().toString(QStringLiteral("dd/MM/yyyy")); }
void TRepForDet007::setDatPedIni(const QString& t) {
  DatPedIni->setDate(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")));
  // Keeps FormActivate from putting the default period over the dates given. Setting one of the
  // two dates is enough, and the other then stays as it is.
  m_presetDatas = true;
}
QString TRepForDet007::datPedFin() const { return DatPedFin->date().toString(QStringLiteral("dd/MM/yyyy")); }
void TRepForDet007::setDatPedFin(const QString& t) {
  DatPedFin->setDate(QDate::fromString(t, QStringLiteral("dd/MM/yyyy")));
  m_presetDatas = true;
}

void TRepForDet007::FormActivate() {
  // A window can be activated many times. Without this guard, coming back to it would reset the
  // check box and the period the user had chosen.
  if (m_ativado) return;
  m_ativado = true;
  NaoCopCli->setChecked(data::parametro::isS(data::Session::current().Par, 83));
  if (!m_presetDatas) periodoInicial();
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet007::PesquisaPedidos() {
  // Emptied before the dates are checked, so a refused period does not leave the earlier orders
  // there to be marked and sent.
  Lista->limpa();
  const auto f = tracking::filtroDe(filtros());
  if (!f) {
    Mensagem(QStringLiteral("Data Inválida"));
    return;
  }
  data::Session& s = data::Session::current();
  try {
    // Saved before the search and inside the same try: if saving fails, the error is shown and the
    // list stays empty.
    dispatch::guardaNaoCopiaClientes(data::DMTab(), s, NaoCopCli->isChecked());
    Lista->mostra(tracking::pedidosParaEnvio(data::DMTab(), *f, Enviados->isChecked(),
                                             data::parametro::isS(s.Par, 65)));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}



// Callers need only test for an empty result; the message has been given by then, and the grid is
// put back on its first row.
QVector<tracking::LinhaPedido> TRepForDet007::marcados() {
  QVector<tracking::LinhaPedido> m = Lista->selecionados();
  if (m.isEmpty()) {
    Mensagem(tracking::kSemSelecao);
    Lista->setAtual(0);
  }
  return m;
}

void TRepForDet007::EniaPorPedClick() {
  const auto m = marcados();
  if (m.isEmpty()) return;
  dispatch::OpcoesEnvio o;
  // Read from the box, not from the settings, so a change made after the last search counts for
  // this sending although it has not been saved.
  o.copiaClientes = !NaoCopCli->isChecked();
  o.codUsu = data::Session::current().CodUsu;
  o.avisa = [](const QString& t) { app::Form::Mensagem(t); };
  // The search button's caption serves as the progress display. processEvents lets it repaint
  // during the run, but also lets clicks through.
  o.progresso = [this](int pedido) {
    Executa->setText(QString::number(pedido));
    QCoreApplication::processEvents();
  };
  // Disabled for the whole run, so that a click handled by processEvents cannot start a second
  // sending inside the first.
  EniaPorPed->setEnabled(false);
  try {
    dispatch::enviaPedidos(data::DMTab(), m, o, [](const dispatch::Mensagem& msg) {
      return tracking::enviaAnexosPorEmail(msg.para, msg.assunto, msg.corpo, msg.anexos);
    });
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // Reached after a db::Error too, since the catch above does not leave the method; button and
  // caption come back either way.
  EniaPorPed->setEnabled(true);
  Executa->setText(QStringLiteral("Executa pesquisa"));
  // the list keeps the marked orders until the next search
  Lista->mostra(m, false);
}

// The borderô needs one manufacturer chosen in the filter; CodRep 0 means none is. The marks are
// checked first, so the user gets one message at a time, and both refusals come back as an empty
// list.
QVector<tracking::LinhaPedido> TRepForDet007::marcadosDoBordero() {
  auto m = marcados();
  if (!m.isEmpty() && CodRep == 0) {
    Mensagem(dispatch::kBorderoSemEmpresa);
    m.clear();
  }
  return m;
}

void TRepForDet007::VisualizaBordero() {
  const auto m = marcadosDoBordero();
  if (m.isEmpty()) return;
  auto r = dispatch::bordero(m, fRep());
  QString erro;
  // A preview that fails without giving a reason is passed over in silence.
  if (!ui::showPreview(*r, this, &erro) && !erro.isEmpty()) ui::Dialogs::messageBox(erro, ui::Icon::Error);
}

void TRepForDet007::EnviaBordero() {
  const auto m = marcadosDoBordero();
  if (m.isEmpty()) return;
  try {
    const auto e = dispatch::borderoParaEmail(data::DMTab(), data::Session::current(), m, CodRep);
    tracking::enviaAnexosPorEmail(e.para, e.assunto, e.corpo, e.anexos);
  } catch (const dispatch::ErroBordero& e) {
    ui::Dialogs::messageBox(e.texto, ui::Icon::Error);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

// Registers the window under 7, the number the constructor gives to app::Form; change the two
// together.
REPPELM_REGISTER_WINDOW(7, TRepForDet007)

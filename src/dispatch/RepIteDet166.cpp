/*
 * Deletes the marked orders for good, after two questions. The rows come from a period search or a
 * typed number; CicloPedClick takes the marks, offers to abort, reads what else would go with the
 * orders, asks for confirmation and then deletes, while SitPedCap names each order reported as
 * done. eliminaPedidos is called only after the second question is answered with Yes.
 */
#include "dispatch/RepIteDet166.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Usos.h"
#include "dispatch/Exclusao.h"
#include "dispatch/ListaConsulta.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"

TRepForDet166::TRepForDet166(QWidget* parent)
    : app::Form(166, QStringLiteral("Exclue pedidos selecionados - 166"), parent) {
  app::FormBuilder b(this, body(), 2);
  reports::Periodo periodo = reports::Periodo::pedidos();
  periodo.padraoDias = 20;
  montaFiltros(this, b, periodo);
  auto* pesquisa = b.buttonRow();
  Executa = b.button(pesquisa, "Executa", QStringLiteral("Executa Pesquisa"));
  NumPed = b.text("NumPed", QStringLiteral("Acessao o pedido direto"), nullptr, 10);
  b.wide(new QLabel(QStringLiteral("CLIQUE DUAS VEZES NO(S) PEDIDO(S) PARA SELECIONAR"), body()));
  Lista = dispatch::novaListaConsulta(body());
  b.stretch(Lista->grade());
  SitPedCap = new QLabel(body());
  SitPedCap->setObjectName(QStringLiteral("SitPedCap"));
  b.wide(SitPedCap);
  auto* botoes = b.buttonRow();
  SpeedButton4 = b.button(botoes, "SpeedButton4", QStringLiteral("Seleciona todos"));
  SpeedButton9 = b.button(botoes, "SpeedButton9", QStringLiteral("Tira Seleção"));
  VerPed = b.button(botoes, "VerPed", QStringLiteral("Ver pedidos"));
  // CicloPed is the delete button here; in windows 082 and 172 a button of the same name opens the
  // order cycle.
  CicloPed = b.button(botoes, "CicloPed", QStringLiteral("Elimina pedidos selecionados"));
  // Keeps Enter in a field from pressing a button, the delete button among them. It has to follow
  // the creation of the last button, as findChildren sees only those that exist.
  for (QPushButton* p : findChildren<QPushButton*>()) p->setAutoDefault(false);
  b.finish();

  connect(Executa, &QPushButton::clicked, this, [this] {
    MontaListaExclusao();
    Lista->grade()->setFocus(Qt::OtherFocusReason);
  });
  connect(NumPed, &QLineEdit::textChanged, this, &TRepForDet166::NumPedChange);
  setEnterAction(NumPed, [this] { Lista->grade()->setFocus(Qt::OtherFocusReason); });
  setEscTarget(NumPed, DatPedFin);
  setEscTarget(DatPedFin, DatPedIni);
  setEscTarget(Lista->grade(), NumPed);
  Lista->ligaMarcas(SpeedButton4, SpeedButton9);
  Lista->ligaBotoes(this, VerPed, nullptr, nullptr, nullptr);
  connect(CicloPed, &QPushButton::clicked, this, &TRepForDet166::CicloPedClick);
  finishCreation();
}

// The first activation sets the period and the focus but runs no search: the list waits for
// Executa or for a typed number.
void TRepForDet166::FormActivate() {
  if (m_ativado) return;
  m_ativado = true;
  periodoInicial();
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

void TRepForDet166::MontaListaExclusao() {
  Executa->setEnabled(false);
  if (!dispatch::mostraConsulta(*Lista, filtros())) Mensagem(reports::kDataInvalida);
  Executa->setText(QStringLiteral("Executa Pesquisa"));
  Executa->setEnabled(true);
}

// Called on each change of the number field, not only once the number is complete.
void TRepForDet166::NumPedChange() {
  dispatch::mostraPedidoDigitado(*Lista, NumPed->text());
}



// The marks are copied at the start, and the same pedidos list feeds the lookup, the count in the
// question and the deletion, so what is confirmed is what gets deleted.
void TRepForDet166::CicloPedClick() {
  const auto marcados = Lista->selecionados();
  if (marcados.isEmpty()) {
    Mensagem(dispatch::kSemExclusao);
    return;
  }
  const QString abortado = QStringLiteral("PROCESSO ABORTADO - TOME CUIDADO!!!!");
  // Cancel and Esc change nothing: the list stays with its marks
  const ui::Answer aborta = ui::Dialogs::question(dispatch::kAbortaExclusao, ui::Buttons::YesNoCancel);
  if (aborta == ui::Answer::Cancel) return;
  // The question is whether to abort, so the answers run the other way round: Yes stops and
  // empties the list, No goes on to the confirmation.
  if (aborta == ui::Answer::Yes) {
    Mensagem(abortado);
    SitPedCap->clear();
    Lista->limpa();
    DatPedIni->setFocus(Qt::OtherFocusReason);
    return;
  }
  QVector<int> pedidos;
  for (const auto& l : marcados) pedidos << l.pedido;
  // a "Não" to a question whose safe answer is "Sim" is easily given by
  // mistake: the count is confirmed once more, Enter meaning No, with the
  // invoices, titles, commission and load orders that go too
  QString junto;
  // What goes along is read before the user is asked, because the text becomes part of the
  // question. If it can't be read, the method ends here with nothing deleted.
  try {
    junto = data::Usos::vaoJunto(dispatch::vaoJunto(data::DMTab(), pedidos));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  // Any answer but Yes leaves elimina false. The singular and the plural are both passed with the
  // count, so the question can fit one order or several.
  const bool elimina =
      ui::Dialogs::question(
          QStringLiteral("Confirma a eliminação de %1?")
                  .arg(data::Usos::lista({{QStringLiteral("pedido"), QStringLiteral("pedidos"), int(pedidos.size())}})) +
              junto,
          ui::Buttons::YesNo, QString(), ui::Icon::Question, ui::Answer::No) == ui::Answer::Yes;
  if (!elimina) {
    // No (and Esc) deletes nothing and keeps the marks for another try
    Mensagem(abortado);
    Lista->grade()->setFocus(Qt::OtherFocusReason);
    return;
  }
  const auto r = dispatch::eliminaPedidos(data::DMTab(), pedidos, [this](int p) {
    SitPedCap->setText(QStringLiteral("Pedido Eliminado: %1").arg(p));
    // No event loop runs between two callbacks, so setText alone would only schedule a paint;
    // repaint draws the number at once.
    SitPedCap->repaint();
  });
  if (r.erro.isEmpty()) Mensagem(QStringLiteral("PROCESSO EFETIVADO"));
  else ui::Dialogs::messageBox(r.erro, ui::Icon::Error);
  SitPedCap->clear();
  // The list is emptied after an error too, since its rows may name orders that are already gone.
  Lista->limpa();
  DatPedIni->setFocus(Qt::OtherFocusReason);
}

REPPELM_REGISTER_WINDOW(166, TRepForDet166)

/*
 * Imports order lines from a spreadsheet into one manufacturer's orders, optionally limited to one
 * collection. The constructor adds the manufacturer and collection fields to the shared import
 * frame. Before a run antesDoProcesso validates the manufacturer into CodRep, and criaRegra hands
 * it with the collection to RegraPorGrupo, which does the work on the rows.
 */
#include "tools/pedidos/RepIteDet178.h"

#include <QBoxLayout>  // the import frame's slot for the window's own fields
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FormBuilder.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/ui/Make.h"
#include "registry/catalogue/Catalogo.h"
#include "tools/pedidos/ImportaPedidos.h"

namespace {

tools::ImportaPlanilhaForm::Importacao declaracao178() {
  return {tools::pedidos::mapaPorGrupo(), tools::pedidos::camposPorGrupo(), QStringLiteral("Campos do pedido"),
          QStringLiteral("CONTATOS")};
}

}  // namespace

TRepForDet178::TRepForDet178(QWidget* parent)
    : ImportaPlanilhaForm(178,
                          QStringLiteral("Importa  pedidos  usando o excel, de acrodo com a regra do grupo do cliente  -  178"),
                          declaracao178(), parent) {
  SpeedButtonCancela->setText(QStringLiteral("P R O C E S S A"));
  QWidget* area = app::FormBuilder::area(body());
  areaPropria()->addWidget(area);
  app::FormBuilder b(this, area);
  m_rep = tools::campoRepresentada(this, b);
  CodigoFornecedor = m_rep.campo;
  LR = m_rep.nome;
  Colecao = b.combo("Colecao", QStringLiteral("Coleção- tabela"), {}, true);
  ui::setWidthInChars(Colecao, 30);  // filled on entry: room for a collection's name
  LimpaDados = b.button(b.buttonRow(), "LimpaDados", QStringLiteral("Limpa dados"));
  b.finish();

  setEscTarget(Colecao, CodigoFornecedor);
  setEscTarget(Inicio, Colecao);
  // The list depends on the manufacturer typed, so it is read again whenever the field is entered.
  setFocusInAction(Colecao, [this] { listaColecoes(); });
  connect(LimpaDados, &QPushButton::clicked, this, &TRepForDet178::LimpaDadosClick);
  setPrimeiroCampo(CodigoFornecedor);
  finishCreation();
}

void TRepForDet178::listaColecoes() {
  // clear() would lose the user's choice, so the text is saved and put back after the refill.
  const QString atual = Colecao->currentText();
  Colecao->clear();
  // A failed read is tolerated: the list stays empty and the saved text is still restored below.
  try {
    Colecao->addItems(registry::catalogo::nomesColecoesAtivas(data::DMTab().trans(), CodigoFornecedor->text().toInt()));
  } catch (const db::Error&) {
  }
  Colecao->setCurrentText(atual);
}

void TRepForDet178::LimpaDadosClick() { limpaMapa(true); }

bool TRepForDet178::antesDoProcesso(const tools::importacao::LinhaPlanilha&) {
  // the orders belong to a manufacturer that exists
  const auto codigo = m_rep.exige();
  // 0 when the code is refused, so no earlier manufacturer stays behind for criaRegra.
  CodRep = codigo.value_or(0);
  return codigo.has_value();
}

std::unique_ptr<tools::importacao::Regra> TRepForDet178::criaRegra() {
  // An empty collection makes the rule look products up by manufacturer and code alone. The rule's
  // date is left to its default, the current day.
  return std::make_unique<tools::pedidos::RegraPorGrupo>(CodRep, Colecao->currentText().trimmed());
}

REPPELM_REGISTER_WINDOW(178, TRepForDet178)

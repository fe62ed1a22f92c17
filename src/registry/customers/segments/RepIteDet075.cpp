/*
 * Keeps the records of SEGMENTO, refuses a new one whose description exists already, and passes a
 * changed description on to the customers. completaCampos() checks the input and sets m_alterando,
 * which aposGravar() reads, so the two have to run in that order.
 */
#include "registry/customers/segments/RepIteDet075.h"

#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "platform/ui/Dialogs.h"
#include "registry/customers/segments/Segmentos.h"

namespace {

app::RegistryForm::Table segmentos() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("SEGMENTO");
  return t;
}

}  // namespace

TRepForDet075::TRepForDet075(QWidget* parent)
    : RegistryForm(75, QStringLiteral("Cadastro de segmento de produtos - 075"), segmentos(), parent) {
  Descricao = addText("DESCRICAO", "Descrição", "Descricao", 40);
  exige(Descricao);
  setGridFields({{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 280}});
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet075::SelecionaClick);
  finishCreation();
  setEscTarget(DBGrid1, Codigo);
}

bool TRepForDet075::completaCampos() {
  if (!RegistryForm::completaCampos()) return false;
  // A Cod of 0 means a new record. The answer is kept now because Cod may have received a value by
  // the time aposGravar() runs.
  m_alterando = Cod != 0;
  // An existing record skips the duplicate test, which could otherwise find its own unchanged
  // description.
  if (m_alterando) return true;
  try {
    if (registry::segmentos::descricaoExiste(connection(), Descricao->text())) {
      Mensagem(QStringLiteral("ESTA DESCRICAO JÁ EXISTE"));
      Descricao->setFocus(Qt::OtherFocusReason);  // to be told apart, not typed again
      return false;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  return true;
}

void TRepForDet075::aposGravar() {
  if (!m_alterando) return;
  // the customers' associations carry the segment's description
  try {
    registry::segmentos::renomeiaNosClientes(connection(), Cod, Descricao->text());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

REPPELM_REGISTER_WINDOW(75, TRepForDet075)

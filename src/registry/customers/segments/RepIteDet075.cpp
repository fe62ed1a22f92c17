#include "registry/customers/segments/RepIteDet075.h"

#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "platform/ui/Dialogs.h"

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
  setGridFields({{"CODIGO", "CODIGO", 60}, {"DESCRICAO", "DESCRICAO", 280}});
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet075::SelecionaClick);
  finishCreation();
  setEscTarget(DBGrid1, Codigo);
}

bool TRepForDet075::completaCampos() {
  if (!RegistryForm::completaCampos()) return false;
  m_alterando = Cod != 0;
  if (m_alterando) return true;
  try {
    db::Query q(connection(), QStringLiteral("SELECT CODIGO FROM SEGMENTO WHERE DESCRICAO = :D"));
    q.bind(QStringLiteral("D"), Descricao->text()).exec();
    if (q.next()) {
      Mensagem(QStringLiteral("ESTA DESCRICAO JÁ EXISTE"));
      focaCodigo();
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
    db::Query q(connection(), QStringLiteral("update  SegCli set  DESCRICAO=:DESCRICAO Where CODSEG=:CODSEG"));
    q.bind(QStringLiteral("DESCRICAO"), Descricao->text()).bind(QStringLiteral("CODSEG"), Cod).exec();
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
}

REPPELM_REGISTER_WINDOW(75, TRepForDet075)

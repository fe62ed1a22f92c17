#include "finance/RepIteDet138.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

namespace {

app::RegistryForm::Table fornecedor() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("FORCPR");
  t.lookup = 139;
  t.order = {QStringLiteral("DESCRICAO")};
  t.columns = 2;
  return t;
}

}  // namespace

TRepForDet138::TRepForDet138(QWidget* parent)
    : RegistryForm(138, QStringLiteral("Cadastra Fornecedor contas a pagar/receber - 138"), fornecedor(), parent) {
  Descricao = addText("DESCRICAO", "Nome ", "Descricao", 40);
  exige(Descricao);
  Cnpj = addMasked("CNPJ", "Cnpj", "Cnpj", core::kMascaraCnpj);
  IE = addText("IE", "i.E.", "IE", 9);
  Contato = addText("CONTATO", "Contato", "Contato", 30);
  Fone = addText("FONE", "Telefone", "Fone", 80);
  Email = addText("EMAIL", "Email", "Email", 100, false);
  ui::setLowerCase(Email);
  Endereco = addText("ENDERECO", "Endereço (F10 - pesquisa cep)", "Endereco", 80);
  Numero = addText("NUMERO", "Número", "Numero", 20);
  Complemento = addText("COMPLEMENTO", "Complemento", "Complemento", 30);
  Bairro = addText("BAIRRO", "Bairro", "Bairro", 30);
  Cidade = addText("CIDADE", "Cidade ", "Cidade", 80);
  Uf = addText("UF", "U.f.", "Uf", 2);
  Cep = addMasked("CEP", "C.e.p.", "Cep", core::kMascaraCep);
  Obs = addMemo("OBS", "Observações", "Obs");
  setGridFields({{"CODIGO", "Cod.", 60}, {"DESCRICAO", "Descr.", 280}, {"FONE", "Tel.", 200}, {"CONTATO", "Contato", 200}});

  setExitCheck(Cnpj, [this] {
    if (Cnpj->isBlank() || core::ValidaCnpj(Cnpj->storedText())) return true;
    Mensagem(QStringLiteral("Cnpj inválido"));
    return false;
  });

  TelaCep = new registry::ceps::PainelCep(body());
  connect(TelaCep, &registry::ceps::PainelCep::transferido, this, &TRepForDet138::recebeEndereco);
  connect(TelaCep, &registry::ceps::PainelCep::fechado, this, [this] { Endereco->setFocus(Qt::OtherFocusReason); });
  finishCreation();
}

bool TRepForDet138::completaCampos() {
  // a number typed wrong is never stored; a blank one is
  if (!Cnpj->isBlank() && !core::ValidaCnpj(Cnpj->storedText())) {
    Mensagem(QStringLiteral("Cnpj inválido"));
    Cnpj->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return RegistryForm::completaCampos();
}

void TRepForDet138::AbreTelaCep() {
  TelaCep->setGeometry(body()->rect());
  TelaCep->abre(QString());
}

void TRepForDet138::recebeEndereco(const registry::ceps::Endereco& e) {
  registry::ceps::preenche({Endereco, Bairro, Cidade, Uf, Cep, Numero}, e, TelaCep->pelaLista());
}

bool TRepForDet138::eventFilter(QObject* o, QEvent* e) {
  if (o == Endereco && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10) {
    AbreTelaCep();
    return true;
  }
  return RegistryForm::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(138, TRepForDet138)

/*
 * Describes the FORCPR table and its edits to RegistryForm, which supplies the general registry
 * behaviour. This window adds a check of the company number, made on leaving the field and again
 * when the record is completed, and a postal-code panel tied to the address edits.
 */
#include "finance/RepIteDet138.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "app/WindowRegistry.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

namespace {

// A free function because the base constructor needs the description before this window's own
// members exist.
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

  setExitCheck(Cnpj, [this] { return cnpjAceito(Cnpj); });

  // Comes after the edits are created, since it takes their pointers. The list has its own order,
  // with Numero last, not the order on screen.
  TelaCep = registry::ceps::ligaAoEndereco(body(), {Endereco, Bairro, Cidade, Uf, Cep, Numero});
  finishCreation();
}

// A record can be completed without the cursor having left Cnpj, so the exit check alone is not
// enough. A refused number returns false before the base class does its part.
bool TRepForDet138::completaCampos() {
  if (!cnpjAceito(Cnpj)) return false;
  return RegistryForm::completaCampos();
}

void TRepForDet138::AbreTelaCep() { TelaCep->abreSobreCorpo(); }

REPPELM_REGISTER_WINDOW(138, TRepForDet138)

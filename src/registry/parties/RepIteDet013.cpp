/*
 * Edits one carrier of TRANSP at a time and can delete the one on screen or the whole table. The
 * constructor binds the fields to their columns and attaches the postal-code panel to the address
 * fields. Cod holds the loaded carrier, while CodIne holds a code confirmed for a carrier not yet
 * stored; the overrides pass CodIne from the question through the save and then drop it.
 */
#include "registry/parties/RepIteDet013.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "registry/carriers/Transportadoras.h"
#include "registry/cities/JanelaCep.h"

namespace {

app::RegistryForm::Table transportadora() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("TRANSP");
  t.lookup = 10;
  t.grid = false;
  t.columns = 2;  // many fields: two pairs a row keep the window short
  return t;
}

}  // namespace

TRepForDet013::TRepForDet013(QWidget* parent)
    : CadastroComExclusao(13, QStringLiteral("Cadastra transportadoras - 013"), transportadora(), parent) {
  // entry order, along which Esc goes back
  Descricao = addText("DESCRICAO", "Nome da Transportadora", "Descricao", 40);
  exige(Descricao);
  Cnpj = addMasked("CNPJ", "Cnpj", "Cnpj", core::kMascaraCnpj);
  IE = addText("IE", "i.E.", "IE", 18);
  Contato = addText("CONTATO", "Contato", "Contato", 30);
  Fone = addText("FONE", "Telefone", "Fone", 40);
  Fax = addText("FAX", "Fax", "Fax", 40);
  Email = addText("EMAIL", "Email", "Email", 100, false);
  ui::setLowerCase(Email);
  Endereco = addText("ENDERECO", "Endereço (F10 - pesquisa cep)", "Endereco", 80);
  Numero = addText("NUMERO", "Número", "Numero", 30);
  Complemento = addText("COMPLEMENTO", "Complemento", "Complemento", 30);
  Bairro = addText("BAIRRO", "Bairro", "Bairro", 30);
  Cidade = addText("CIDADE", "Cidade ", "Cidade", 90);
  Uf = addText("UF", "U.f.", "Uf", 2);
  Cep = addMasked("CEP", "C.e.p.", "Cep", core::kMascaraCep);
  Obs = addMemo("OBS", "Observações", "Obs");

  SpeedButton12 = ui::toolButton(nullptr, "SpeedButton12", QStringLiteral("ELIMINA REGISTRO POSICIONADO"));
  addExtra(nullptr, SpeedButton12, false);
  connect(SpeedButton12, &QToolButton::clicked, this, &TRepForDet013::SpeedButton12Click);
  EliminaTodas = addFooterButton("SpeedButton1", QStringLiteral("Elimina todas as transportadoras"));
  connect(EliminaTodas, &QToolButton::clicked, this, &TRepForDet013::SpeedButton1Click);

  // a blank or invalid company number is pointed out, not refused here
  setExitCheck(Cnpj, [this] {
    if (!core::ValidaCnpj(Cnpj->storedText())) Mensagem(QStringLiteral("Cnpj inválido"));
    return true;
  });

  // the postal-code panel, over the body when shown
  TelaCep = registry::ceps::ligaAoEndereco(body(), {Endereco, Bairro, Cidade, Uf, Cep, Numero});

  finishCreation();
}

void TRepForDet013::novoRegistro() {
  CadastroComExclusao::novoRegistro();
  // what was on screen is gone: nothing to delete, no confirmed code
  Cod = 0;
  CodIne = 0;
}

// Offers to register a new carrier under the typed code. Typing 57 and answering Yes leaves Cod at
// 0, since no row exists yet, and CodIne at 57; codigoProprio() then supplies 57 for the save. No
// and Cancel alike leave both at 0 and return false.
bool TRepForDet013::codigoInexistente(int codigo) {
  CodIne = 0;
  const auto r = ui::Dialogs::question(QStringLiteral("Código inexiste - Desjea cadastrar com este código?"),
                                       ui::Buttons::YesNoCancel);
  if (r != ui::Answer::Yes) {
    Cod = 0;
    return false;
  }
  Cod = 0;
  CodIne = codigo;
  return true;
}

// An empty result means that the user has confirmed no code of his own, so none is imposed on the
// new row.
std::optional<int> TRepForDet013::codigoProprio() {
  return CodIne != 0 ? std::optional<int>(CodIne) : std::nullopt;
}

// The company number, merely pointed out on leaving the field, can stop the save here, before the
// base class checks run.
bool TRepForDet013::completaCampos() {
  if (!cnpjAceito(Cnpj)) return false;
  return CadastroComExclusao::completaCampos();
}

// The confirmed code is used up; left in place, codigoProprio() would offer it again for the next
// new carrier.
void TRepForDet013::aposGravar() { CodIne = 0; }

// only the carrier on screen: with nothing loaded nothing is deleted
void TRepForDet013::SpeedButton12Click() { eliminaDaTela(); }

// Deletes all carriers or none. The call returns the carriers still in use, and a list with
// entries means that nothing was deleted, so they are shown and the method ends. Success is
// announced only after both the database error and the in-use case have been ruled out.
void TRepForDet013::SpeedButton1Click() {
  if (ui::Dialogs::question(QStringLiteral("Elimina TODOS?"), ui::Buttons::YesNoCancel) != ui::Answer::Yes) return;
  QStringList emUso;
  try {
    emUso = registry::transportadoras::eliminaTodas(data::DMTab());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  if (!emUso.isEmpty()) {
    ui::Dialogs::messageBox(
        QStringLiteral("Nenhuma transportadora foi eliminada. Em uso:\n") + emUso.join(QLatin1Char('\n')),
        ui::Icon::Warning);
    return;
  }
  Mensagem(QStringLiteral("Processo efetivado!!! "));
  focaCodigo();
}

void TRepForDet013::AbreTelaCep() { TelaCep->abreSobreCorpo(); }

int TRepForDet013::linhasCep() const { return TelaCep->DBGridCep->rows()->rowCount(); }

REPPELM_REGISTER_WINDOW(13, TRepForDet013)

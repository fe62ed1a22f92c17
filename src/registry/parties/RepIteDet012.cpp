/*
 * Edits one salesperson of VENDEDOR at a time. The constructor builds the fields and their exit
 * checks; the overrides then serve the base class: novoRegistro() resets the state, aposCarregar()
 * fills the fields that have no column of their own, completaCampos() can refuse a save and
 * valoresExtra() adds the remaining columns. The password travels apart from the row, through
 * registry::senharemota, filed under Cod; Cod is 0 while no salesperson is loaded.
 */
#include "registry/parties/RepIteDet012.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include "app/WindowRegistry.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "registry/parties/SenhaRemota.h"

namespace {

app::RegistryForm::Table vendedor() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("VENDEDOR");
  t.order = {QStringLiteral("NOME")};
  t.lookup = 9;
  // Lifts the filter of lookup window 9, so that a deactivated salesperson can still be found here
  // and activated again.
  t.lookupPreset = {{QStringLiteral("Ativado"), 1}};
  t.grid = false;
  t.columns = 2;  // many fields: two pairs a row keep the window short
  return t;
}

const QString kRotuloCnpj = QStringLiteral("CNPJ F2 muda formato");
const QString kRotuloCpf = QStringLiteral("CNPF F2 muda formato");
const QString kCpfVazio = QStringLiteral("   .   .   -  ");

}  // namespace

// Tries the text as a CNPJ, then as a CPF. Eleven equal digits need their own test because they
// satisfy the CPF check-digit arithmetic: 111.111.111-11 becomes 11111111111, its first digit is
// counted 11 times, equal to the size, and it is refused. Testing the size first keeps d.at(0) off
// an empty string.
bool TRepForDet012::numeroValido(const QString& texto) {
  if (core::ValidaCnpj(texto)) return true;
  const QString d = core::soDigitos(texto);
  if (d.size() == 11 && d.count(d.at(0)) == d.size()) return false;  // all digits equal, zero included
  return core::ValidaCpf(texto);
}

TRepForDet012::TRepForDet012(QWidget* parent)
    : CadastroComExclusao(12, QStringLiteral("Cadastro de vendedores - 012"), vendedor(), parent) {
  Nome = addText("NOME", "Nome do Vendedor/Empresa", "Nome", 90);
  exige(Nome);
  Telefone = addText("TELEFONE", "Telefone", "Telefone", 40);
  Celular = addText("CELULAR", "Celular", "Celular", 21);
  Banco = addText("BANCO", "Banco", "Banco", 21);
  Agencia = addText("AGENCIA", "Agência", "Agencia", 21);
  ContaCorrente = addText("CONTACORRENTE", "Conta corrente", "ContaCorrente", 21);
  Cnpj = addMasked("CNPJ", "CNPJ F2 muda form.", "Cnpj", core::kMascaraCnpj);
  LabelCnpj = nullptr;
  for (QLabel* l : Cnpj->parentWidget()->findChildren<QLabel*>())
    if (l->buddy() == Cnpj) LabelCnpj = l;
  if (LabelCnpj) LabelCnpj->setObjectName(QStringLiteral("LabelCnpj"));
  Rg = addText("RG", "Rg", "Rg", 21);
  // Added without a column name, so aposCarregar() and valoresExtra() carry the value. The
  // validator accepts digits and commas in any arrangement, which is why the code that parses the
  // text falls back to 0.
  Comissao = ui::lineEdit(nullptr, "Comissao");
  Comissao->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,]*")), Comissao));
  addExtra("Comissão de Vendas", Comissao);
  Email = addText("EMAIL", "Email", "Email", 50, false);
  ui::setLowerCase(Email);
  Rua = addText("RUA", "Rua,nr,apto,bloco", "Rua", 40, false);
  Bairro = addText("BAIRRO", "Bairro", "Bairro", 40, false);
  Cidade = addText("CIDADE", "Cidade", "Cidade", 40, false);
  Uf = addText("UF", "U.f.", "Uf", 2, false);
  Cep = addMasked("CEP", "C.e.p.", "Cep", core::kMascaraCep);
  // the salesperson's installation compares the password as typed
  Senha = ui::passwordEdit(nullptr, "Senha", 6, ui::TextCase::AsTyped);
  addExtra("Senha para acesso de dados remotos", Senha);
  SenhaConfirma = ui::passwordEdit(nullptr, "SenhaConfirma", 6, ui::TextCase::AsTyped);
  addExtra("Digite a senha antiga (enter permance a mesma)", SenhaConfirma);
  Complemento = addMemo("COMPLEMENTO", "Complento", "Complemento");
  ConCom = campos().check("ConCom", QStringLiteral("Liberar a comissão sempre que efetivar a baixa do  pedido"));
  AtivadoC = campos().check("AtivadoC", QStringLiteral("Desativado"));
  SpeedButton3 = addFooterButton("SpeedButton3", QStringLiteral("Exclue registro"));
  connect(SpeedButton3, &QToolButton::clicked, this, &TRepForDet012::SpeedButton12Click);

  setExitCheck(Cnpj, [this] { return CnpjExit(); });
  setExitCheck(SenhaConfirma, [this] { return SenhaConfirmaExit(); });
  setExitCheck(Comissao, [this] {
    ComissaoExit();
    return true;
  });
  finishCreation();
}

void TRepForDet012::mascaraCnpj(bool cnpj) {
  Cnpj->setEditMask(cnpj ? core::kMascaraCnpj : core::kMascaraCpf);
  if (LabelCnpj) LabelCnpj->setText(cnpj ? kRotuloCnpj : kRotuloCpf);
}

void TRepForDet012::novoRegistro() {
  CadastroComExclusao::novoRegistro();
  Cod = 0;
  m_temSenha = false;
  ErrCgc = 0;
  AtivadoC->setChecked(false);
  ConCom->setChecked(false);
}

void TRepForDet012::aposCarregar(const data::Row& row) {
  // ATIVADO runs against its name: 1 means deactivated and ticks the box captioned "Desativado",
  // while lookup 9 takes 0 or null as active.
  AtivadoC->setChecked(row.toInt(QStringLiteral("ATIVADO")) == 1);
  ConCom->setChecked(row.toInt(QStringLiteral("CONCOM")) == 1);
  Comissao->setText(row.raw(QStringLiteral("COMISSAO"))
                        ? core::formatFloat(QStringLiteral("##0.00"), row.toDouble(QStringLiteral("COMISSAO")))
                        : QStringLiteral("0"));
  // The mask is chosen before the text goes in. A number valid as neither kind leaves the mask as
  // it was.
  const QString numero = row.toText(QStringLiteral("CNPJ"));
  if (core::ValidaCnpj(numero)) mascaraCnpj(true);
  else if (numeroValido(numero)) mascaraCnpj(false);
  Cnpj->setStoredText(numero);
  ErrCgc = 0;
  try {
    m_temSenha = registry::senharemota::temSenha(connection(), Cod);
  } catch (const db::Error&) {
    m_temSenha = false;
  }
}

// Refuses the first exit with an invalid number and lets the second pass, so the user is not held
// in the field: ErrCgc goes from 0 to 1 with the message, then back to 0 unchecked, and a third
// exit is checked again. completaCampos() still refuses such a number on saving.
bool TRepForDet012::CnpjExit() {
  if (ErrCgc == 1) {  // told once: the next exit goes unchecked
    ErrCgc = 0;
    return true;
  }
  if (numeroValido(Cnpj->storedText())) return true;
  ErrCgc = 1;
  Mensagem(QStringLiteral("Cnpj/Cpf inválido"));
  return false;
}

// Warns but never holds the focus. With no stored password or no row loaded there is nothing to
// compare; a failed query leaves confere false and gives the same warning as a mismatch.
bool TRepForDet012::SenhaConfirmaExit() {
  if (!m_temSenha || Cod == 0) return true;
  bool confere = false;
  try {
    confere = registry::senharemota::confere(connection(), Cod, SenhaConfirma->text());
  } catch (const db::Error&) {
  }
  if (!confere) Mensagem(QStringLiteral("A senha anterior nao bate - a senha nao será alterada"));
  return true;
}

// Brings the typed rate to two decimals: "7,5" is read as 7.5 and rewritten with a second decimal,
// and text that does not parse becomes "0".
void TRepForDet012::ComissaoExit() {
  const auto v = core::parseBrDouble(Comissao->text());
  Comissao->setText(v ? core::formatFloat(QStringLiteral("##0.00"), *v) : QStringLiteral("0"));
}

bool TRepForDet012::completaCampos() {
  if (!CadastroComExclusao::completaCampos()) return false;
  if (Comissao->text().trimmed().isEmpty()) Comissao->setText(QStringLiteral("0"));
  // a number typed wrong is not stored; a blank one is
  const bool branco = Cnpj->isBlank();
  if (!branco && !numeroValido(Cnpj->storedText())) {
    Mensagem(QStringLiteral("Cnpj/Cpf inválido"));
    ErrCgc = 1;  // told: leaving the field again does not repeat it
    Cnpj->setFocus(Qt::OtherFocusReason);
    return false;
  }
  return true;
}

// The boxes go out as 1 or 0, the form aposCarregar() compares with. The typed password is not
// among these values; aposGravar() hands it over.
void TRepForDet012::valoresExtra(data::Values& v, bool) {
  v.set(QStringLiteral("Comissao"), core::parseBrDouble(Comissao->text()).value_or(0.0));
  v.set(QStringLiteral("ConCom"), ConCom->isChecked() ? 1 : 0);
  v.set(QStringLiteral("Ativado"), AtivadoC->isChecked() ? 1 : 0);
  v.set(QStringLiteral("Senha"), QString());
  v.set(QStringLiteral("PermiteEnvio"), 0);
}

// Follows the save of the row because the password is filed under Cod. Clearing both entries keeps
// the next save from submitting them again.
void TRepForDet012::aposGravar() {
  try {
    registry::senharemota::gravaVendedor(connection(), Cod, Nome->text(),
                                         {Senha->text(), SenhaConfirma->text()});
  } catch (const db::Error&) {
    // the salesperson is saved; the password row keeps what it had
  }
  Senha->clear();
  SenhaConfirma->clear();
}

void TRepForDet012::SpeedButton12Click() {
  // asked first: the salesperson goes from every list that offers him
  eliminaDaTela(QStringLiteral("Elimina o vendedor %1 - %2?").arg(Cod).arg(Nome->text().trimmed()));
}

bool TRepForDet012::eventFilter(QObject* o, QEvent* e) {
  if (o == Cnpj && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    // the format changes only while nothing is typed
    const QString t = Cnpj->storedText();
    if (t == core::kCnpjVazio) mascaraCnpj(false);
    else if (t == kCpfVazio) mascaraCnpj(true);
    return true;
  }
  return CadastroComExclusao::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(12, TRepForDet012)

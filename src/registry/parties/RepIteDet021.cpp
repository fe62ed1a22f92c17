/*
 * Edits the represented firm's row in USUARIO on two pages, its data and its settings. The state
 * comes from several places: the base class loads the fields bound to columns, while
 * aposCarregar() adds the option boxes from parameters in the local database, the logo bytes from
 * FIGURA and whether a password is stored. Saving runs the other way: completaCampos() checks,
 * valoresExtra() supplies the unbound columns, and aposGravar() writes password and parameters
 * once the row is stored. Cod is 0 for a new firm, and Carregou is 1 while a chosen logo file
 * awaits saving.
 */
#include "registry/parties/RepIteDet021.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/Widgets.h"
#include "registry/parties/Firma.h"
#include "registry/parties/JanelaLogo.h"
#include "registry/parties/SenhaRemota.h"

namespace {

app::RegistryForm::Table usuario() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("USUARIO");
  t.grid = false;
  t.columns = 2;  // many fields: two pairs a row keep the window short
  return t;
}

}  // namespace

TRepForDet021::TRepForDet021(QWidget* parent)
    : RegistryForm(21, QStringLiteral("Cadastra o representante - 021"), usuario(), parent) {
  QWidget* dados = addPage(QStringLiteral("Dados"));
  Nome = addText("NOME", "Nome", "Nome", 80);
  exige(Nome);
  NomeFantasia = addText("NOMEFANTASIA", "Nome Fantasia", "NomeFantasia", 80);
  Obs = addText("OBS", "Obs.", "Obs", 80);
  Ie = addText("IE", "Inscrição Estadual", "Ie", 18);
  CGC = addMasked("CGC", "C.N.P.J.", "CGC", core::kMascaraCnpj);
  Web = addText("WEB", "Site", "Web", 50, false);
  ui::setLowerCase(Web);
  Email = addText("EMAIL", "Email", "Email", 50, false);
  ui::setLowerCase(Email);
  Contato = addText("CONTATO", "Contato ", "Contato", 18);
  Telefone = addText("TELEFONE", "Telefone ", "Telefone", 40);
  Celular = addText("CELULAR", "Celular", "Celular", 40);
  Fax = addText("FAX", "Fax", "Fax", 18);
  Endereco = addText("ENDERECO", "Rua,nr,apto,bloco", "Endereco", 80);
  Bairro = addText("BAIRRO", "Bairro", "Bairro", 50);
  Cidade = addText("CIDADE", "Cidade", "Cidade", 50);
  Uf = addText("UF", "U.f.", "Uf", 2);
  Cep = addMasked("CEP", "C.e.p.", "Cep", core::kMascaraCep);
  // the salespeople's installations compare the password as typed
  Senha = ui::passwordEdit(nullptr, "Senha", 6, ui::TextCase::AsTyped);
  addExtra("Senha para acesso de dados remotos", Senha);
  SenhaConfirma = ui::passwordEdit(nullptr, "SenhaConfirma", 6, ui::TextCase::AsTyped);
  addExtra("Digite a senha antiga (enter permance a mesma)", SenhaConfirma);
  EmailVen = ui::lineEdit(nullptr, "EmailVen", 50, ui::TextCase::Lower);
  addExtra("Email de recebimentos dos preposto", EmailVen);
  Exclue = ui::toolButton(nullptr, "Exclue", QStringLiteral("Exclue"));
  addExtra(nullptr, Exclue, false);

  addPage(QStringLiteral("Configurações"));
  app::FormBuilder& b = campos();
  // the boxes shown two a row; after them the ones that only hold values
  Preposto = b.check("Preposto", QStringLiteral("Sou uma unidade que requer atualização de dados"));
  Cnpj = b.check("Cnpj", QStringLiteral("Gravar clientes sómente com cnpj válido"));
  AviPed = b.check("AviPed", QStringLiteral("Recebe aviso da entrada dos pedidos"));
  Aviso = b.check("Aviso", QStringLiteral("Não quero aviso sobre cópia de segurança"));
  Ani = b.check("Ani", QStringLiteral("Recebe aviso de aniversário"));
  VenCli = b.check("VenCli", QStringLiteral("Sómente vend. associado ao cliente"));
  AprPed = b.check("AprPed", QStringLiteral("Quero que o sistema apresente o pedido ao calcular"));
  CopAut = b.check("CopAut", QStringLiteral("Faça uma cópia do pedido em PDF automaticamente"));
  CpoBai = b.check("CpoBai", QStringLiteral("Todos os campos da baixa"));
  LanQtd = b.check("LanQtd", QStringLiteral("Lança quantidades na baixa do pedido"));
  FecPed = b.check("FecPed", QStringLiteral("Fecha pedido"));
  OrcPorPro = b.check("OrcPorPro", QStringLiteral("Orçamento por produto"));
  EnvPed = b.check("EnvPed", QStringLiteral("No envio dos pedidos, não considerar a data de program."));
  OpHint = b.check("OpHint", QStringLiteral("Nao quero trabalhar com dicas"));
  b.newRow();
  Prior = b.radio("Prior", QStringLiteral("Situação do cabeçlho do pedido"),
                  {QStringLiteral("Deve aparecer a razão social"), QStringLiteral("Deve aparecer o Nome Fantasia"),
                   QStringLiteral("Deve aparecer o Logottipo do Usuário"),
                   QStringLiteral("Deve apresentar cabeçalho em branco")},
                  false);
  // the logo beside the header choice that shows it
  TelaLogo = new ui::Panel(nullptr, QStringLiteral("TelaLogo"));
  auto* tl = new QVBoxLayout(TelaLogo);
  tl->addWidget(ui::label(TelaLogo, nullptr, QStringLiteral("Logotipo")));
  Logo = ui::label(TelaLogo, "Logo", QString());
  Logo->setMinimumSize(240, 120);
  Logo->setAlignment(Qt::AlignCenter);
  tl->addWidget(Logo, 1);
  Man = ui::pushButton(TelaLogo, "Man", QStringLiteral("CLIQUE PARA SELECIONAR (logotipo EM JPG)"));
  Man->setFlat(true);
  tl->addWidget(Man);
  b.field(QString(), TelaLogo, false);
  Usuario = b.radio("Usuario", QStringLiteral("Tipo de Usuário"),
                    {QStringLiteral("Representante"), QStringLiteral("Distribuidora")});
  NumDiaDes = ui::digitsEdit(nullptr, "NumDiaDes", 6);
  addExtra("Nr.dias prévia cons.cliente:", NumDiaDes, false);
  Agenda = b.radio("Agenda", QStringLiteral("Situação da agenda"),
                   {QStringLiteral("Apresentar"), QStringLiteral("Não Apresentar")});
  NumPor = ui::lineEdit(nullptr, "NumPor", 10);
  addExtra(nullptr, NumPor, false);
  PastaDadosAmazon = ui::lineEdit(nullptr, "PastaDadosAmazon", 100);
  addExtra(nullptr, PastaDadosAmazon, false);
  // hidden: they hold values the window loads but does not show
  for (QWidget* w : std::initializer_list<QWidget*>{LanQtd, FecPed, OrcPorPro, EnvPed, OpHint, Agenda, NumPor,
                                                    PastaDadosAmazon})
    w->hide();
  Grava2 = ui::pushButton(nullptr, "Grava2", QStringLiteral("GRAVA"));
  addExtra(nullptr, Grava2, false);
  // GRAVA of the data on their page, where Enter from the last field reaches it
  b.resume(dados);
  // Enter on a focused button presses it, as on GRAVA
  Man->setAutoDefault(true);
  Grava2->setAutoDefault(true);

  // The tab widget belongs to the base class and is found by its object name, so the search has to
  // come before the renaming.
  Tela1 = findChild<QTabWidget*>(QStringLiteral("PageControl1"));
  Tela1->setObjectName(QStringLiteral("Tela1"));
  // Returning to the first page puts the cursor in Nome. Code that changes the page and wants the
  // focus elsewhere must set it afterwards or block this signal.
  connect(Tela1, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 0) Nome->setFocus(Qt::OtherFocusReason);
  });
  connect(Man, &QPushButton::clicked, this, &TRepForDet021::ManClick);
  connect(Exclue, &QToolButton::clicked, this, &TRepForDet021::ExclueClick);
  connect(Grava2, &QPushButton::clicked, this, &TRepForDet021::GravaClick);

  // leaving the new password while one is stored asks for the old one
  setExitCheck(Senha, [this] {
    if (m_temSenha) {
      mostraConfirmacao(true);
      // Deferred to the next turn of the event loop, because the focus change that triggered this
      // check is still under way and would otherwise take the focus away again.
      QTimer::singleShot(0, SenhaConfirma, [this] { SenhaConfirma->setFocus(Qt::OtherFocusReason); });
    }
    return true;
  });
  finishCreation();
  Grava->setObjectName(QStringLiteral("Grava1"));
  setEscTarget(Exclue, EmailVen);
  for (QWidget* w : {static_cast<QWidget*>(NumDiaDes), static_cast<QWidget*>(NumPor),
                     static_cast<QWidget*>(PastaDadosAmazon)})
    setEscTarget(w, Codigo);
  mostraConfirmacao(false);
}

// The boxes whose values come from the parameters, the same ones caixasDe() sets. OpHint is left
// out because it is loaded from the HINT column, so callers treat it separately.
QList<QCheckBox*> TRepForDet021::caixas() const {
  return {Preposto, Cnpj, AviPed, Aviso, Ani, VenCli, LanQtd, AprPed, CopAut, CpoBai, FecPed, OrcPorPro, EnvPed};
}

// Shows or hides the old-password entry and keeps the Esc order in step: from EmailVen, Esc goes
// back to SenhaConfirma while it is visible and to Senha otherwise, so it does not lead to a
// hidden field.
void TRepForDet021::mostraConfirmacao(bool mostra) {
  SenhaConfirma->setVisible(mostra);
  // its label with it
  for (QLabel* l : findChildren<QLabel*>())
    if (l->buddy() == SenhaConfirma) l->setVisible(mostra);
  setEscTarget(EmailVen, mostra ? SenhaConfirma : Senha);
}

// Sets the starting values of a new firm. The general clearing comes first because the defaults
// after it would be wiped otherwise. With m_temSenha false, leaving Senha does not ask for an old
// password.
void TRepForDet021::LimpaFirma() {
  limpaCampos();
  mostraConfirmacao(false);
  for (QCheckBox* c : caixas()) c->setChecked(false);
  OpHint->setChecked(false);
  Prior->setItemIndex(0);
  Usuario->setItemIndex(0);
  Agenda->setItemIndex(0);
  for (QLineEdit* e : {Nome, NomeFantasia, Obs, Ie, Web, Email, Contato, Telefone, Celular, Fax, Endereco, Bairro,
                       Cidade, Uf})
    e->setText(QStringLiteral(".."));
  EmailVen->clear();
  CGC->setStoredText(registry::firma::kCgcZerado);
  Cep->setStoredText(registry::firma::kCepZerado);
  NumDiaDes->setText(QStringLiteral("0"));
  NumPor->setText(QStringLiteral("0"));
  PastaDadosAmazon->setText(QStringLiteral("..."));
  m_temSenha = false;
}

void TRepForDet021::novoRegistro() {
  RegistryForm::novoRegistro();
  LimpaFirma();
  Cod = 0;
  AltInc = 0;
  // a file chosen and not saved is forgotten, and no longer shown
  if (Carregou == 1) registry::logo::mostra(Logo, m_figura);
  Carregou = 0;
  m_escolhida.clear();
}

// A code that is not found never starts a new firm here: the result is false for every code, and
// the message tells the user to leave the code blank and press Enter instead.
bool TRepForDet021::codigoInexistente(int) {
  Cod = 0;
  AltInc = 0;
  Mensagem(QStringLiteral(
      "CÓDIGO INEXISTE - SE DESEJA INCLUIR LIMPE O CAMPO DE \"CODIGO\" E TECLE <ENTER>"));
  return false;
}

void TRepForDet021::caixasDe(const QString& par) {
  const auto o = registry::firma::opcoesDe(par);
  Preposto->setChecked(o.preposto);
  Cnpj->setChecked(o.cnpj);
  AviPed->setChecked(o.aviPed);
  Aviso->setChecked(o.aviso);
  Ani->setChecked(o.ani);
  VenCli->setChecked(o.venCli);
  LanQtd->setChecked(o.lanQtd);
  AprPed->setChecked(o.aprPed);
  CopAut->setChecked(o.copAut);
  CpoBai->setChecked(o.cpoBai);
  FecPed->setChecked(o.fecPed);
  OrcPorPro->setChecked(o.orcPorPro);
  EnvPed->setChecked(o.envPed);
}

void TRepForDet021::aposCarregar(const data::Row& row) {
  AltInc = Cod;
  Senha->clear();
  SenhaConfirma->clear();
  mostraConfirmacao(false);
  // Cleared before the parameters are read, so that a failed read shows empty boxes instead of
  // those of the firm loaded before.
  for (QCheckBox* c : caixas()) c->setChecked(false);
  try {
    // The parameters live in the local database, apart from the USUARIO row, and are looked up by
    // the firm's code.
    Par = registry::firma::carregaParametros(data::DMTab().local(), Cod);
    caixasDe(Par);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  m_figura = row.toBlob(QStringLiteral("FIGURA"));
  registry::logo::mostra(Logo, m_figura);
  Prior->setItemIndex(row.toInt(QStringLiteral("PRIORIDADE")));
  OpHint->setChecked(row.toInt(QStringLiteral("HINT")) == 1);
  // A null number or postal code is shown as its zeroed form, the same one LimpaFirma() gives a
  // new firm.
  if (!row.raw(QStringLiteral("CGC"))) CGC->setStoredText(registry::firma::kCgcZerado);
  if (!row.raw(QStringLiteral("CEP"))) Cep->setStoredText(registry::firma::kCepZerado);
  NumDiaDes->setText(QString::number(row.toInt(QStringLiteral("NUMDIADES"))));
  NumPor->setText(QString::number(row.toInt(QStringLiteral("NUMPOR"))));
  EmailVen->setText(row.toText(QStringLiteral("EMAILVEN")));
  PastaDadosAmazon->setText(row.toText(QStringLiteral("PASTAAMAZON"), QStringLiteral("...")));
  Agenda->setItemIndex(row.toInt(QStringLiteral("AGENDA")));
  Usuario->setItemIndex(row.toInt(QStringLiteral("TIPO")));
  try {
    // The firm's password is filed under the fixed code kCodigoFirma, not under Cod. If the query
    // fails, the window goes on as if none were stored.
    m_temSenha = registry::senharemota::temSenha(connection(), registry::senharemota::kCodigoFirma);
  } catch (const db::Error&) {
    m_temSenha = false;
  }
}

bool TRepForDet021::completaCampos() {
  bool ok = false;
  // toInt() serves only as a test here: text that is no whole number, blank included, is replaced
  // by "0" so that valoresExtra() has something to convert.
  NumPor->text().trimmed().toInt(&ok);
  if (!ok) NumPor->setText(QStringLiteral("0"));
  if (NumDiaDes->text().trimmed().isEmpty()) NumDiaDes->setText(QStringLiteral("0"));
  if (PastaDadosAmazon->text().isEmpty()) PastaDadosAmazon->setText(QStringLiteral(".."));
  // the number printed on every document is not stored wrong
  if (!registry::firma::cnpjAceito(CGC->storedText())) {
    Mensagem(QStringLiteral("Cnpj inválido"));
    // The page changes first because CGC lies on it. Changing it can also send the focus to Nome
    // through the tab signal, so the focus on CGC has to be set after that.
    Tela1->setCurrentIndex(0);
    CGC->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (!RegistryForm::completaCampos()) return false;
  // Remembered now, while Cod still tells a new firm from a loaded one; by the time aposGravar()
  // runs, Cod holds the code of the stored row.
  m_novo = Cod == 0;
  return true;
}

// Supplies the columns that no bound field covers. qMax() turns the negative index of a radio
// group without a choice into 0, the first option, so an index of -1 is stored as 0 and an index
// of 2 stays 2.
void TRepForDet021::valoresExtra(data::Values& v, bool) {
  v.set(QStringLiteral("PRIORIDADE"), qMax(0, Prior->itemIndex()));
  v.set(QStringLiteral("PRIORIDADE2"), 0);
  v.set(QStringLiteral("AGENDA"), qMax(0, Agenda->itemIndex()));
  v.set(QStringLiteral("NUMDIADES"), NumDiaDes->text().trimmed().toInt());
  v.set(QStringLiteral("TIPO"), qMax(0, Usuario->itemIndex()));
  v.set(QStringLiteral("EMAILVEN"), EmailVen->text());
  v.set(QStringLiteral("HINT"), 0);
  v.set(QStringLiteral("NUMPOR"), NumPor->text().trimmed().toInt());
  v.set(QStringLiteral("PASTARECENVPED"), QStringLiteral(".."));
  v.set(QStringLiteral("PASTAREPLICA"), QStringLiteral(".."));
  v.set(QStringLiteral("PASTAAMAZON"), PastaDadosAmazon->text());
  v.set(QStringLiteral("MENBOR"), QString(QLatin1String("")));
  // a chosen file, or else the logo shown, byte for byte
  const QByteArray figura = Carregou == 1 ? m_escolhida : m_figura;
  // No picture is stored as null, not as an empty value.
  if (figura.isEmpty()) v.setNull(QStringLiteral("FIGURA"));
  else v.set(QStringLiteral("FIGURA"), figura);
}

// Reads the stored picture back into m_figura, which is what the next save sends when no new file
// has been chosen.
void TRepForDet021::carregaLogo(int codigo) {
  try {
    m_figura = registry::firma::figura(connection(), codigo);
  } catch (const db::Error&) {
  }
  registry::logo::mostra(Logo, m_figura);
}

// Finishes the save outside the USUARIO row. The logo is read back before the chosen bytes are
// dropped. A new firm gets its parameters created before gravaParametros() writes the options into
// them. The steps share one try block, so an error in one skips those after it, while the row
// itself is already stored.
void TRepForDet021::aposGravar() {
  carregaLogo(Cod);
  Carregou = 0;
  m_escolhida.clear();
  try {
    auto& local = data::DMTab().local();
    if (m_novo) registry::firma::criaParametrosNovaFirma(local, Cod);
    const auto r = registry::senharemota::gravaFirma(connection(), Nome->text(),
                                                     {Senha->text(), SenhaConfirma->text()});
    // An old password that does not match is reported but does not end the save; the options below
    // are still written.
    if (r == registry::senharemota::Resultado::AntigaNaoConfere)
      Mensagem(QStringLiteral("A senha anterior nao bate - a senha nao será alterada"));
    registry::firma::Opcoes o;
    o.preposto = Preposto->isChecked();
    o.cnpj = Cnpj->isChecked();
    o.aviPed = AviPed->isChecked();
    o.aviso = Aviso->isChecked();
    o.ani = Ani->isChecked();
    o.venCli = VenCli->isChecked();
    o.lanQtd = LanQtd->isChecked();
    o.aprPed = AprPed->isChecked();
    o.copAut = CopAut->isChecked();
    o.cpoBai = CpoBai->isChecked();
    Par = registry::firma::gravaParametros(local, Cod, o);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  Senha->clear();
  SenhaConfirma->clear();
  mostraConfirmacao(false);
  // Holds back currentChanged until the method ends, so that going to the first page does not pull
  // the focus to Nome.
  const QSignalBlocker quiet(Tela1);
  Tela1->setCurrentIndex(0);
}

// Selects header choice 2, the third one, which prints the user's logo. This happens before the
// file is picked, so it stays selected after a cancelled choice, while the picture stays as it
// was. A chosen file is only held in memory with Carregou at 1 until the firm is saved.
void TRepForDet021::ManClick() {
  Prior->setItemIndex(2);
  const auto bytes = registry::logo::escolhe();
  if (!bytes) return;
  m_escolhida = *bytes;
  Carregou = 1;
  registry::logo::mostra(Logo, m_escolhida);
}

void TRepForDet021::ExclueClick() {
  // Blank text or text that is no number converts to 0, which ends the method before the question
  // is asked.
  const int codigo = Codigo->text().trimmed().toInt();
  if (codigo == 0) return;  // no firm on screen
  if (ui::Dialogs::question(QStringLiteral("Elimina a registro? )"), ui::Buttons::YesNoCancel) != ui::Answer::Yes)
    return;
  try {
    // A false result ends the method without the success message; a database error is shown to the
    // user first.
    if (!eliminaRegistro(codigo)) return;
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  Mensagem(QStringLiteral("REGISTRO EXCLUÍDO"));
  focaCodigo();
}

// F12 switches between the two pages from any field: index 0 goes to 1, and anything else goes to
// 0. The qobject_cast comes before the static_cast because a filter may also receive objects that
// are not widgets, and comparing window() keeps keys pressed in other windows out.
bool TRepForDet021::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F12 &&
      qobject_cast<QWidget*>(o) && static_cast<QWidget*>(o)->window() == this) {
    Tela1->setCurrentIndex(Tela1->currentIndex() == 0 ? 1 : 0);
    return true;
  }
  return RegistryForm::eventFilter(o, e);
}

REPPELM_REGISTER_WINDOW(21, TRepForDet021)

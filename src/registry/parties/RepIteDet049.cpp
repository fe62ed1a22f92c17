/*
 * Edits the users of USUSEN on top of the shared registry form and adds a password kept as a
 * verifier, a local database folder and an access level. On a save completaCampos() checks the
 * fields, asks whether the logged user may do it, puts the verifier in m_verificador and prepares
 * the folder. valoresExtra() then hands that verifier and the level to the record, and
 * aposGravar() drops it. GuardaCaminhoLocal, read on activation, is the folder used where none is
 * typed.
 */
#include "registry/parties/RepIteDet049.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "app/Access.h"
#include "app/Login.h"
#include "app/Registros.h"
#include "data/Session.h"
#include "app/Senha.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/IncrementalSearch.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "registry/parties/Usuarios.h"

namespace {

app::RegistryForm::Table usuarios049() {
  app::RegistryForm::Table t;
  t.name = QStringLiteral("USUSEN");
  t.key = QStringLiteral("CODUSU");
  // the grid never holds the password verifiers
  t.read = {QStringLiteral("CODUSU"), QStringLiteral("NOME"), QStringLiteral("PASTA")};
  return t;
}

}  // namespace

TRepForDet049::TRepForDet049(QWidget* parent)
    : RegistryForm(49, QStringLiteral("Cadastro de usuário - 049"), usuarios049(), parent) {
  Nome = addText("NOME", "Nome usuário", "Nome", 30);
  exige(Nome);
  // capitals, as the login field types them
  Senha = ui::passwordEdit(nullptr, "Senha", 6);
  addExtra("Senha", Senha);
  Confirma = ui::passwordEdit(nullptr, "Confirma", 6);
  addExtra("Confirma senha", Confirma);
  Pasta = addText("PASTA", "Banco de dados local (pasta)", "Pasta", 60, false);
  app::CodeField::Config config;
  config.lookup = 9;
  config.table = QStringLiteral("VENDEDOR");
  config.name = QStringLiteral("NOME");
  auto* vendedor = addCodeField("CODVEN", "Codigo do Vendedor", "CodVen", config, "SpeedButton3", "LV");
  CodVen = vendedor->edit();
  LV = vendedor->nameLabel();
  SpeedButton3 = findChild<QToolButton*>(QStringLiteral("SpeedButton3"));
  QPalette red = LV->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  LV->setPalette(red);
  ResAce = campos().check("ResAce", QStringLiteral("Restringir acesso"));
  ResAcePa = campos().check("ResAcePa", QStringLiteral("Restringir acesso parcial"));
  NaoMudVen = campos().check("NaoMudVen", QStringLiteral("Nao pode mudar ven.e comisão nos pedidos"));
  setGridFields({{"CODUSU", "Cod.", 60}, {"NOME", "NOME", 220}, {"PASTA", "PASTA", 260}});
  // The order matters: the first rename frees the name SpeedButton1 before the second takes it.
  // From here a search by object name finds "SELECIONA", while the member SpeedButton1 still
  // points to the delete button.
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton12"));  // "ELIMINA REGISTRO"
  SpeedButton5->setObjectName(QStringLiteral("SpeedButton1"));   // "SELECIONA"
  connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TRepForDet049::SelecionaClick);
  // textChanged also fires on setText(), so a name put in the field by code filters the grid just
  // as typing does.
  connect(Nome, &QLineEdit::textChanged, this, &TRepForDet049::filtraNome);

  // Runs on leaving Confirma; a password changed after that is caught by the same comparison in
  // completaCampos().
  setExitCheck(Confirma, [this] {
    if (Confirma->text() == Senha->text()) return true;
    ui::Dialogs::messageBox(QStringLiteral("Confirmação   não bate com a SENHA "));
    return false;
  });
  setExitCheck(Pasta, [this] {
    if (Pasta->text().trimmed().isEmpty()) Pasta->setText(GuardaCaminhoLocal);
    return true;
  });
  finishCreation();
}

// The table is prepared before the base class activates the window. An error there is shown and
// activation goes on.
void TRepForDet049::FormActivate() {
  try {
    registry::usuarios::preparaTabela(connection());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
  }
  // The folder in the installation's file comes first; the session's value serves when that file
  // gives none.
  if (const auto arq = data::readArqDir(paths::toLocal(QStringLiteral("C:\\RepPelm"))))
    GuardaCaminhoLocal = arq->guardaCaminhoLocal;
  else
    GuardaCaminhoLocal = data::Session::current().GuardaCaminhoLocal;
  RegistryForm::FormActivate();
}

// An emptied field brings the full list back. A text that yields no condition leaves the grid as
// it is.
void TRepForDet049::filtraNome(const QString& texto) {
  if (texto.isEmpty()) {
    listaGrade();
    return;
  }
  if (const auto cond = app::registros::pesquisa(QStringLiteral("NOME"), texto, ui::SearchMatch::Contains))
    listaGrade(*cond);
}

void TRepForDet049::novoRegistro() {
  RegistryForm::novoRegistro();
  // Cod 0 marks a user not saved yet; completaCampos() relies on it to demand a password.
  Cod = 0;
  ResAce->setChecked(false);
  ResAcePa->setChecked(false);
  NaoMudVen->setChecked(false);
  DBGrid1->last();
}

int TRepForDet049::nivelEscolhido() const {
  // Tested first, so with both boxes ticked AcessoParcial is saved, and aposCarregar() later ticks
  // only ResAcePa.
  if (ResAcePa->isChecked()) return app::AcessoParcial;
  return ResAce->isChecked() ? app::AcessoRestrito : app::AcessoTotal;
}

void TRepForDet049::aposCarregar(const data::Row& row) {
  // the stored verifier is never shown
  Senha->clear();
  Confirma->clear();
  const int nivel = row.toInt(QStringLiteral("RESACE"));
  ResAce->setChecked(nivel == app::AcessoRestrito);
  ResAcePa->setChecked(nivel == app::AcessoParcial);
  NaoMudVen->setChecked(row.toInt(QStringLiteral("NAOMUDVEN")) == 1);
  // a salesperson that no longer exists shows as none
  if (CodVen->text() != QStringLiteral("0") && LV->text().isEmpty()) CodVen->setText(QStringLiteral("0"));
}

// False, which stops the save, comes only from a folder that could not be created. A failed copy
// gives a warning and the save goes on.
bool TRepForDet049::preparaPasta() {
  QString pasta = Pasta->text().trimmed();
  // The installation's own folder needs no preparation, so the local database stays open.
  if (app::login::mesmaPasta(pasta, GuardaCaminhoLocal)) return true;
  // the local database is closed while its file is copied
  auto& dm = data::DMTab();
  // Left empty when the database was already closed, so that only one that was open is opened
  // again.
  const QString aberto = dm.local().isOpen() ? dm.local().database() : QString();
  dm.local().close();
  const auto preparo = app::login::preparaPasta(pasta, GuardaCaminhoLocal);
  // Reopened before the outcome is looked at, so each of the returns below leaves with the
  // database back. A failure to reopen is shown but does not stop the save.
  if (!aberto.isEmpty()) {
    try {
      dm.local().open(aberto, dm.password());
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    }
  }
  switch (preparo) {
    case app::login::Preparo::PastaNaoCriada:
      Mensagem(QStringLiteral("Não Pude Criar a pasta:  ") + pasta);
      Pasta->setFocus(Qt::OtherFocusReason);
      return false;
    case app::login::Preparo::Copiado:
      ui::Dialogs::messageBox(QStringLiteral("Arquivo copiado com sucesso"));
      return true;
    case app::login::Preparo::FalhaNaCopia:
      ui::Dialogs::messageBox(QStringLiteral("#Atenção# - Problema ao copiar o arquivo."));
      return true;
    case app::login::Preparo::JaExistia:
      return true;
  }
  return true;
}

// The checks run from cheap to costly: fields first, then the database, and the folder last
// because it touches the disk. A save refused earlier thus creates no folder and copies no file.
bool TRepForDet049::completaCampos() {
  if (Codigo->text().trimmed().isEmpty()) {
    ErroGra = 1;
    Codigo->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (Pasta->text().trimmed().isEmpty()) Pasta->setText(GuardaCaminhoLocal);
  QString pasta = Pasta->text().trimmed();
  // The folder is stored with a closing backslash: C:\Dados becomes C:\Dados\, and one that
  // already ends so is unchanged.
  if (!pasta.endsWith(QLatin1Char('\\'))) pasta += QLatin1Char('\\');
  Pasta->setText(pasta);
  if (Confirma->text() != Senha->text()) {
    ui::Dialogs::messageBox(QStringLiteral("Confirmação   não bate com a SENHA "));
    Confirma->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // a user without a password would log in with a text anybody can guess
  if (Cod == 0 && Senha->text().isEmpty()) {
    Mensagem(QStringLiteral("INFORME A SENHA DO USUÁRIO"));
    Senha->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Carries the level and restriction as ticked now, so the rules judge the user as he would be
  // saved.
  registry::usuarios::Usuario u;
  u.codUsu = Cod;
  u.resAce = nivelEscolhido();
  u.naoMudVen = NaoMudVen->isChecked() ? 1 : 0;
  try {
    if (const auto recusa = registry::usuarios::recusaGravacao(connection(), app::usuarioLogado(), u)) {
      Mensagem(*recusa);
      return false;
    }
    // valoresExtra() writes the password column on every save, so an empty field on an existing
    // user must carry the stored verifier over, or the password would be wiped.
    m_verificador = Senha->text().isEmpty() ? registry::usuarios::verificadorGravado(connection(), Cod)
                                            : app::senha::verificador(Senha->text());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  // A typed password that gave no verifier must not be saved, since it would blank the stored one.
  // An empty field is let through here because it only carries over what was stored.
  if (m_verificador.isEmpty() && !Senha->text().isEmpty()) {
    Mensagem(QStringLiteral("Não foi possível gravar a senha - tente de novo"));
    return false;
  }
  if (!preparaPasta()) return false;
  return RegistryForm::completaCampos();
}

// Needs the m_verificador set by completaCampos(). The flag is ignored, so new and existing users
// get the same columns, and the ones fixed at 0 return to 0 with each save.
void TRepForDet049::valoresExtra(data::Values& v, bool) {
  v.set(QStringLiteral("Senha"), m_verificador);
  v.set(QStringLiteral("NIVEL"), 0);
  v.set(QStringLiteral("RecebeAvisoPedidos"), 0);
  v.set(QStringLiteral("NAOALTERAPEDIDO"), 0);
  v.set(QStringLiteral("NAOVISIVELPRECOCUSTO"), 0);
  v.set(QStringLiteral("RESACE"), nivelEscolhido());
  v.set(QStringLiteral("NAOALTERAPERCOM"), 0);
  v.set(QStringLiteral("NAOALTERAVALORPEDIDO"), 0);
  v.set(QStringLiteral("NAOMUDVEN"), NaoMudVen->isChecked() ? 1 : 0);
}

void TRepForDet049::aposGravar() { m_verificador.clear(); }

// A refusal and a failed query both keep the user.
bool TRepForDet049::podeEliminar(int codigo) {
  try {
    if (const auto recusa = registry::usuarios::recusaExclusao(connection(), app::usuarioLogado(), codigo)) {
      Mensagem(*recusa);
      return false;
    }
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  return true;
}

// Cleared by hand, as in novoRegistro(), so the deleted user's level is not carried into the next
// save.
void TRepForDet049::aposEliminar() {
  ResAce->setChecked(false);
  ResAcePa->setChecked(false);
  NaoMudVen->setChecked(false);
}

REPPELM_REGISTER_WINDOW(49, TRepForDet049)

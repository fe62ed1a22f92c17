/*
 * Handles the server settings fields that the exchange windows share: it builds them, fills them
 * from the stored row, turns them into a checked configuration and saves them. carrega remembers
 * the row as loaded, and grava hands that copy to the save so a change made elsewhere in the
 * meantime is noticed. A stored password that could not be read is remembered as lost until
 * another is typed. The rest is support for those windows: a strip for the busy bar, the record of
 * an open window, and the choice of a kept archive.
 */
#include "exchange/JanelaFtp.h"

#include <QLineEdit>

#include "app/Form.h"
#include "app/FormBuilder.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "exchange/Pacote.h"
#include "mail/SenhaEmail.h"
#include "platform/paths/Paths.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Make.h"

namespace exchange {

// Must run before any other method, since they use the field pointers without checking them.
QHBoxLayout* CamposFtp::cria(app::FormBuilder& b) {
  HostTxt = b.text("HostTxt", QStringLiteral("Página do servidor"), nullptr, 100, ui::TextCase::Lower);
  PortTxt = b.digits("PortTxt", QStringLiteral("PORTA"), 5);
  UserTxt = b.text("UserTxt", QStringLiteral("USUÁRIO"), nullptr, 50, ui::TextCase::Lower);
  // the password as typed: the server tells the cases apart
  PassTxt = ui::passwordEdit(nullptr, "PassTxt", 100, ui::TextCase::AsTyped);
  b.field(QStringLiteral("SENHA"), PassTxt);
  QHBoxLayout* botoes = b.buttonRow();
  BitBtn2 = b.button(botoes, "BitBtn2", QStringLiteral("GRAVA"));
  ConnectButton = b.button(botoes, "ConnectButton", QStringLiteral("Conectar"));
  // Esc goes back along them: what is typed stays, the window stays
  b.form()->encadeia({HostTxt, PortTxt, UserTxt, PassTxt, BitBtn2, ConnectButton});
  return botoes;
}

namespace {

const QString kPortaNaoNumero = QStringLiteral("A PORTA DEVE SER UM NÚMERO");

// installed() is tested first, so current() is not asked for when there is no session.
bool souPreposto() { return data::Session::installed() && data::Session::current().SouPreposto == 1; }

// The hint to press GRAVA is added only when SouPreposto is 1; others are just asked to type the
// password.
QString senhaPerdida() {
  return QStringLiteral("A SENHA DO FTP GRAVADA NÃO PÔDE SER LIDA ") + mail::senha::ondeNaoFoiLida() +
         QStringLiteral(": DIGITE A SENHA DE NOVO NO CAMPO SENHA") +
         (souPreposto() ? QStringLiteral(" E CLIQUE EM GRAVA") : QString());
}

}  // namespace

// A lost password arrives as a flag, which is kept because an empty field alone would look the
// same as no password at all.
void CamposFtp::mostra(const servidor::Config& c) {
  HostTxt->setText(c.servidor);
  PortTxt->setText(QString::number(c.porta));
  UserTxt->setText(c.usuario);
  PassTxt->setText(c.senha);
  m_senhaPerdida = c.senhaPerdida;
  PassTxt->setPlaceholderText(c.senhaPerdida ? QStringLiteral("digite de novo") : QString());
}

// Typing anything in the password field is enough to pass here, even though m_senhaPerdida stays
// set until the next load.
bool CamposFtp::pedeSenhaPerdida() const {
  if (!m_senhaPerdida || !PassTxt->text().isEmpty()) return false;
  app::Form::Mensagem(senhaPerdida());
  PassTxt->setFocus(Qt::OtherFocusReason);
  return true;
}

// " 21 " is read as 21, while "21a" or an empty field gives nullopt. Server and user are trimmed
// too, but the password is taken exactly as typed, since spaces may belong to it.
std::optional<servidor::Config> CamposFtp::config() const {
  bool ok = false;
  const int porta = PortTxt->text().trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  servidor::Config c{HostTxt->text().trimmed(), porta, UserTxt->text().trimmed(), PassTxt->text()};
  // The password counts as lost only while its field is empty; a typed one replaces it.
  c.senhaPerdida = m_senhaPerdida && c.senha.isEmpty();
  return c;
}

std::optional<ftp::Servidor> CamposFtp::servidorFtp() const {
  const auto c = config();
  if (!c) {
    app::Form::Mensagem(kPortaNaoNumero);
    return std::nullopt;
  }
  // an empty password would only be refused by the server as a wrong one
  if (pedeSenhaPerdida()) return std::nullopt;
  return servidor::ftpDe(*c);
}

// The row is read again after leOuCria because the save needs the raw row in linha as well as the
// settings.
void CamposFtp::carrega(bool cria) {
  data::Row linha;
  std::optional<servidor::Config> c = servidor::le(data::DMTab(), &linha);
  if (!c && cria) {
    servidor::leOuCria(data::DMTab());
    c = servidor::le(data::DMTab(), &linha);
  }
  m_lida.reset();
  // without a row the defaults are shown, and a save makes it
  mostra(c.value_or(servidor::padrao()));
  if (c) {
    // The baseline is what the fields give back, not what was stored. A server stored as " host "
    // reads back as "host", and an untouched field must not look like an edit.
    const auto naTela = config();
    if (naTela) m_lida = servidor::Carregada{linha, *naTela};
  }
}

// What is typed survives a refused port, an error and a deleted row; after ChangedMeanwhile the
// stored values replace it.
void CamposFtp::grava() {
  const auto c = config();
  if (!c) {
    app::Form::Mensagem(kPortaNaoNumero);
    return;
  }
  try {
    switch (servidor::grava(data::DMTab(), *c, m_lida)) {
      case data::SaveOutcome::Saved:
        // row 1 as stored now is what the next save compares with
        carrega(false);
        break;
      case data::SaveOutcome::ChangedMeanwhile:
        // the row as stored is in the fields while the message says so
        carrega(false);
        app::Form::Mensagem(servidor::kServidorAlterado);
        break;
      case data::SaveOutcome::Gone:
        // With the baseline gone, the next GRAVA no longer compares with the deleted row.
        m_lida.reset();
        app::Form::Mensagem(servidor::kServidorExcluido);
        break;
    }
  } catch (const db::Error& e) {
    app::Form::Mensagem(e.text());
  } catch (const mail::senha::SemChave& e) {
    app::Form::Mensagem(e.texto());
  }
}

QWidget* faixaDeEspera(app::FormBuilder& b, QWidget* pai) {
  auto* faixa = new QWidget(pai);
  faixa->setObjectName(QStringLiteral("PainelEspera"));
  faixa->setFixedHeight(18);
  b.wide(faixa);
  faixa->hide();
  return faixa;
}

// The error is caught because an exception leaving a destructor would end the program.
RegistroAberta::~RegistroAberta() {
  try {
    servidor::removeAberta(data::DMTab(), m_codigo);
  } catch (const db::Error&) {
    // a row left behind is passed over by Minimiza
  }
}

// Can be called on every activation: a window already registered keeps its code, and a failed
// attempt leaves 0, so the next call tries again.
void RegistroAberta::registra(const QString& nomePrograma) {
  try {
    if (m_codigo == 0) m_codigo = servidor::registraAberta(data::DMTab(), nomePrograma);
  } catch (const db::Error&) {
    m_codigo = 0;
  }
}

// The working folder is emptied before the dialog opens, so its files are gone even if the user
// then cancels.
QString escolheCopia(const QString& titulo) {
  pacote::esvaziaPasta(pacote::criaPasta(pacote::kPastaTrabalho));
  return ui::Dialogs::openFileName(titulo, paths::toLocal(pacote::kPastaCopias), QStringLiteral("*.rar"));
}

}  // namespace exchange

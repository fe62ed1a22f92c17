/*
 * Builds the mail window and carries a mail from its fields to the SMTP server or to the desktop's
 * mail client. Activation prepares the state in a fixed order: the order's fields, the settings,
 * the signature, the attachments, then the focus that triggers the signature step. Both ways of
 * sending take a snapshot through composicao, hand it over, log it with registraEntregues, add to
 * Enviado and end in aposEnvio, which may close the window. The two contact pickers share TipCam,
 * which remembers the field the chosen address goes to.
 */
#include "mail/RepIteDet002.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Session.h"
#include "mail/Arquivos.h"
#include "mail/Assinaturas.h"
#include "mail/ClienteEmail.h"
#include "mail/ContatosEmail.h"
#include "mail/PedidoEmail.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Widgets.h"
#include "registry/customers/contacts/Contatos.h"

namespace {

// Shared by the constructor and EnviaClick, which puts this caption back after the waiting text.
const QString kEnviar = QStringLiteral("ENVIAR");

// A picker panel: its title, a grid and "SELECIONA" / "Cancela".
ui::DataGrid* painelDeContatos(ui::Panel* painel, const QString& titulo, const char* grade,
                               const QVector<ui::QueryModel::Column>& colunas, QPushButton** seleciona,
                               QPushButton** cancela) {
  auto* l = new QVBoxLayout(painel);
  l->addWidget(ui::label(painel, nullptr, titulo));
  auto* g = ui::dataGrid(painel, grade, colunas);
  l->addWidget(g, 1);
  auto* botoes = new QHBoxLayout;
  l->addLayout(botoes);
  // The stretch pushes both buttons to the right. They are handed back through the pointers
  // because the caller connects them; the panel starts hidden and is shown by the code that fills
  // its grid.
  botoes->addStretch(1);
  *seleciona = ui::pushButton(painel, "Seleciona", QStringLiteral("SELECIONA"));
  *cancela = ui::pushButton(painel, "Cancela", QStringLiteral("Cancela"));
  botoes->addWidget(*seleciona);
  botoes->addWidget(*cancela);
  painel->hide();
  return g;
}

}  // namespace

// Creates the widgets in layout order, then connects them, and calls finishCreation last, when the
// fields and handlers it may rely on exist. The object names given here are the Delphi-like
// identifiers of the members, so a rename has to touch both.
TRepForDet002::TRepForDet002(QWidget* parent) : app::Form(2, QStringLiteral("Enviar email - 002"), parent) {
  auto* layout = new QVBoxLayout(body());
  auto* campos = new QGridLayout;
  layout->addLayout(campos);
  // Makes one labelled field in the given grid row. The buddy ties the label to its field, and
  // column 1 takes the spare width, leaving columns 2 and 3 for the F2 and F3 buttons.
  auto linha = [&](int row, const QString& rotulo, const char* nome) {
    auto* e = ui::lineEdit(body(), nome);
    auto* l = ui::label(body(), nullptr, rotulo);
    l->setBuddy(e);
    campos->addWidget(l, row, 0);
    campos->addWidget(e, row, 1);
    return e;
  };
  edtTo = linha(0, QStringLiteral("Para"), "edtTo");
  edtSubject = linha(1, QStringLiteral("Assunto"), "edtSubject");
  ComCopia = linha(2, QStringLiteral("Cópia (CC)"), "ComCopia");
  edtBCC = linha(3, QStringLiteral("Cópia oculta (BCC)"), "edtBCC");
  for (QLineEdit* e : {edtTo, ComCopia, edtBCC}) ui::setLowerCase(e);
  SpeedButton1 = ui::toolButton(body(), "SpeedButton1", QStringLiteral("F2"));
  SpeedButton2 = ui::toolButton(body(), "SpeedButton2", QStringLiteral("F2"));
  SpeedButton3 = ui::toolButton(body(), "SpeedButton3", QStringLiteral("F2"));
  SpeedButton7 = ui::toolButton(body(), "SpeedButton7", QStringLiteral("F3"));
  SpeedButton8 = ui::toolButton(body(), "SpeedButton8", QStringLiteral("F3"));
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3}) b->setToolTip(QStringLiteral("Contatos de email"));
  for (QToolButton* b : {SpeedButton7, SpeedButton8}) b->setToolTip(QStringLiteral("Pegar contatos do cliente"));
  campos->addWidget(SpeedButton1, 0, 2);
  campos->addWidget(SpeedButton2, 2, 2);
  campos->addWidget(SpeedButton7, 2, 3);
  campos->addWidget(SpeedButton3, 3, 2);
  campos->addWidget(SpeedButton8, 3, 3);
  campos->setColumnStretch(1, 1);

  TelEmaCon = new ui::Panel(body(), QStringLiteral("TelEmaCon"));
  // Only the connections below need these four buttons, so they stay local; the panels own them.
  QPushButton *selEma, *canEma, *selCli, *canCli;
  DBGridEmaCon = painelDeContatos(TelEmaCon, QStringLiteral("Contatos de email"), "DBGridEmaCon",
                                  {{QStringLiteral("NOME"), QStringLiteral("Nome"), 260},
                                   {QStringLiteral("EMAIL"), QStringLiteral("Email"), 260}},
                                  &selEma, &canEma);
  TelConCli = new ui::Panel(body(), QStringLiteral("TelConCli"));
  QVector<ui::QueryModel::Column> colunas;
  for (const auto& [campo, largura] :
       {std::pair{"NOME", 180}, {"CARGO", 100}, {"CELULAR", 100}, {"TELEFONE", 100}, {"EMAIL", 180}})
    colunas.append({QLatin1String(campo), QLatin1String(campo), largura});
  DBGridConCli = painelDeContatos(TelConCli, QStringLiteral("CONTATOS DO CLIENTE"), "DBGridConCli", colunas, &selCli,
                                  &canCli);
  layout->addWidget(TelEmaCon, 2);
  layout->addWidget(TelConCli, 2);

  auto* meio = new QHBoxLayout;
  layout->addLayout(meio, 3);
  Memo1 = new QPlainTextEdit(body());
  Memo1->setObjectName(QStringLiteral("Memo1"));
  meio->addWidget(Memo1, 3);
  auto* lado = new QVBoxLayout;
  meio->addLayout(lado, 1);
  lado->addWidget(ui::label(body(), nullptr, QStringLiteral("Arquivos anexados")));
  lvFiles = new QListWidget(body());
  lvFiles->setObjectName(QStringLiteral("lvFiles"));
  lado->addWidget(lvFiles, 1);
  btnAttachment = ui::pushButton(body(), "btnAttachment", QStringLiteral("Anexar arquivos"));
  btnAttachment->setToolTip(QStringLiteral("Anexa arquvios"));
  BitBtn3 = ui::pushButton(body(), "BitBtn3", QStringLiteral("Ver anexo"));
  BitBtn2 = ui::pushButton(body(), "BitBtn2", QStringLiteral("Del.anexo"));
  for (QPushButton* b : {btnAttachment, BitBtn3, BitBtn2}) lado->addWidget(b);

  auto* botoes = new QGridLayout;
  layout->addLayout(botoes);
  Envia = ui::pushButton(body(), "Envia", kEnviar);
  SpeedButton4 = ui::pushButton(body(), "SpeedButton4", QStringLiteral("Enviar p/email padrão"));
  SpeedButton13 = ui::pushButton(body(), "SpeedButton13", QStringLiteral("Outlook"));
  SpeedButton13->setToolTip(QStringLiteral("Abre no programa de email padrão, com as cópias"));
  MudCon = ui::pushButton(body(), "MudCon", QStringLiteral("Configuração"));
  SpeedButton10 = ui::pushButton(body(), "SpeedButton10", QStringLiteral("Contatos"));
  SpeedButton11 = ui::pushButton(body(), "SpeedButton11", QStringLiteral("Assinatura"));
  int coluna = 0;
  for (QPushButton* b : {Envia, SpeedButton4, SpeedButton13, MudCon, SpeedButton10, SpeedButton11}) {
    // In a dialog Qt lets Enter press an auto-default button; switching that off keeps Enter in a
    // field from sending the mail or opening a window.
    b->setAutoDefault(false);
    // Three buttons to a row: MudCon is number 3, counted from 0, and lands in row 1, column 0.
    botoes->addWidget(b, coluna / 3, coluna % 3);
    ++coluna;
  }
  PainelEspera = new QWidget(body());
  PainelEspera->setObjectName(QStringLiteral("PainelEspera"));
  PainelEspera->setFixedHeight(18);
  PainelEspera->hide();
  layout->addWidget(PainelEspera);

  connect(Envia, &QPushButton::clicked, this, &TRepForDet002::EnviaClick);
  connect(SpeedButton4, &QPushButton::clicked, this, &TRepForDet002::SpeedButton4Click);
  connect(SpeedButton13, &QPushButton::clicked, this, &TRepForDet002::SpeedButton13Click);
  // The number passed is the value TipCam takes: 1 for To, 2 for CC, 3 for BCC. The customer's
  // contacts are offered for 2 and 3 only.
  connect(SpeedButton1, &QToolButton::clicked, this, [this] { abreContatosEmail(1); });
  connect(SpeedButton2, &QToolButton::clicked, this, [this] { abreContatosEmail(2); });
  connect(SpeedButton3, &QToolButton::clicked, this, [this] { abreContatosEmail(3); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { abreContatosCliente(2); });
  connect(SpeedButton8, &QToolButton::clicked, this, [this] { abreContatosCliente(3); });
  connect(selEma, &QPushButton::clicked, this, [this] { selecionaContato(DBGridEmaCon); });
  connect(selCli, &QPushButton::clicked, this, [this] { selecionaContato(DBGridConCli); });
  connect(DBGridEmaCon, &QAbstractItemView::doubleClicked, this, [this] { selecionaContato(DBGridEmaCon); });
  connect(DBGridConCli, &QAbstractItemView::doubleClicked, this, [this] { selecionaContato(DBGridConCli); });
  connect(canEma, &QPushButton::clicked, this, [this] {
    TelEmaCon->hide();
    edtTo->setFocus(Qt::OtherFocusReason);
  });
  connect(canCli, &QPushButton::clicked, TelConCli, &QWidget::hide);
  connect(btnAttachment, &QPushButton::clicked, this, &TRepForDet002::btnAttachmentClick);
  connect(BitBtn3, &QPushButton::clicked, this, &TRepForDet002::BitBtn3Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TRepForDet002::BitBtn2Click);
  connect(MudCon, &QPushButton::clicked, this, &TRepForDet002::MudConClick);
  connect(SpeedButton10, &QPushButton::clicked, this, &TRepForDet002::SpeedButton10Click);
  connect(SpeedButton11, &QPushButton::clicked, this, &TRepForDet002::SpeedButton11Click);

  encadeia({edtTo, edtSubject, ComCopia, edtBCC, Memo1});
  setFocusColours(Memo1);
  // Runs on every entry into the To field; JaFez inside AnexaAssinatura lets only the first one
  // act.
  setFocusInAction(edtTo, [this] { AnexaAssinatura(); });
  finishCreation();
}

// ---------------------------------------------------------------- fields

QString TRepForDet002::para() const { return edtTo->text(); }
// Addresses set by code are trimmed and lowered here, as are CC and BCC below; the subject is kept
// as given.
void TRepForDet002::setPara(const QString& s) { edtTo->setText(s.trimmed().toLower()); }
QString TRepForDet002::assunto() const { return edtSubject->text(); }
void TRepForDet002::setAssunto(const QString& s) { edtSubject->setText(s); }
QString TRepForDet002::copia() const { return ComCopia->text(); }
void TRepForDet002::setCopia(const QString& s) { ComCopia->setText(s.trimmed().toLower()); }
QString TRepForDet002::copiaOculta() const { return edtBCC->text(); }
void TRepForDet002::setCopiaOculta(const QString& s) { edtBCC->setText(s.trimmed().toLower()); }
QString TRepForDet002::corpo() const { return Memo1->toPlainText(); }
void TRepForDet002::setCorpo(const QString& s) {
  // Works on a copy because replace changes the string in place. Openers may pass CR LF line ends,
  // while the editor's text uses plain line feeds.
  QString t = s;
  Memo1->setPlainText(t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

// ---------------------------------------------------------------- activation

void TRepForDet002::FormActivate() {
  // The user is taken from the session at activation and not at construction. m_codUsu serves the
  // attachment list and the log; CodUsu002 and NomUsu002 serve the signature and its window.
  const data::Session& s = data::Session::current();
  m_codUsu = s.CodUsu;
  CodUsu002 = s.CodUsu;
  NomUsu002 = s.NomUsu;
  // Comes before everything else because it sets NaoVerAnexo, which decides further down where the
  // attachments come from.
  if (EmailDoPedido != 0 && !preparaEmailDoPedido()) {
    // The close is queued for the event loop, so the window is not closed from inside its own
    // activation.
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  leConfiguracao();
  // m_conf is also empty when reading the settings failed, so window 66 opens in that case too. It
  // is offered once; if there are still no settings, the window stays open and EnviaClick deals
  // with their absence through preparaEnvio.
  if (!m_conf) {
    Mensagem(QStringLiteral("VAMOS CONFIGURAR O EMAIL"));
    app::WindowRegistry::instance().showModal(66);
    leConfiguracao();
  }
  // Must come before the focus is set below, because the first entry into To uses m_assinatura at
  // once.
  if (NaoFazAss != 1) carregaAssinatura();
  if (NaoVerAnexo != 9) {
    QString erro;
    // Without the folder the activation ends here: no attachments are listed, the focus is not
    // moved and the signature step waits for the first entry into To.
    if (!mail::garantePastaEmail(&erro)) {
      ui::Dialogs::messageBox(erro, ui::Icon::Error);
      return;
    }
    for (const QString& f : mail::leListaAnexos(m_codUsu)) adicionaAnexo(f);
  } else if (!Anexo.trimmed().isEmpty() && QFileInfo(paths::toLocal(Anexo.trimmed())).isFile()) {
    adicionaAnexo(paths::toLocal(Anexo.trimmed()));
  }
  mostraAnexos();
  if (m_conf) {
    // Setting the focus may already run the signature step through the focus action. The direct
    // call covers a field that gets no such event, and JaFez turns the second run into nothing.
    edtTo->setFocus(Qt::OtherFocusReason);
    AnexaAssinatura();
  }
}

bool TRepForDet002::preparaEmailDoPedido() {
  // The PDF is checked before the order is read, so a missing file is reported without touching
  // the database.
  const QString pdf = paths::toLocal(Anexo.trimmed());
  if (!QFileInfo(pdf).isFile()) {
    Mensagem(mail::pedido::semPdf(Anexo));
    return false;
  }
  mail::pedido::Email e;
  try {
    e = mail::pedido::emailDoPedido(data::DMTab(), EmailDoPedido);
  } catch (const db::Error& erro) {
    ui::Dialogs::messageBox(erro.text(), ui::Icon::Error);
    return false;
  }
  // Each field is tested by itself: an opener that set only the subject keeps it and still gets
  // the address and the body from the order.
  if (para().isEmpty()) setPara(e.para);
  if (assunto().isEmpty()) setAssunto(e.assunto);
  if (corpo().isEmpty()) setCorpo(e.corpo);
  PedEnv = EmailDoPedido;
  // These values steer later steps: CliRep makes a hand-over to the mail client count as the
  // customer's, RetornaImediato lets aposEnvio close the window, and NaoVerAnexo makes
  // FormActivate attach Anexo instead of the list.
  CliRep = 1;
  RetornaImediato = 9;
  NaoVerAnexo = 9;
  return true;
}

void TRepForDet002::leConfiguracao() {
  try {
    m_conf = mail::leConfiguracao(data::DMTab().main(), mail::usuarioDoEmail(data::Session::current().NomUsu));
  } catch (const db::Error& e) {
    // Drops settings from an earlier read, so that a failed reload does not leave old ones in use.
    m_conf.reset();
    ui::Dialogs::messageBox(QStringLiteral("Não foi possível ler a configuração do email: ") + e.text(),
                            ui::Icon::Error);
  }
}

void TRepForDet002::carregaAssinatura() {
  // Cleared on each load, so a successful reload after a failure makes the signature usable again.
  // The flag is needed because an empty m_assinatura alone also means that the user has none, a
  // case aplicaAssinatura still handles with the firm's name and telephone.
  m_assinaturaIlegivel = false;
  try {
    m_assinatura = mail::leAssinatura(data::DMTab().main(), CodUsu002);
  } catch (const db::Error& e) {
    // no signature rather than the firm's lines in its place
    m_assinatura.reset();
    m_assinaturaIlegivel = true;
    ui::Dialogs::messageBox(QStringLiteral("Não foi possível ler a assinatura; o email segue sem ela: ") + e.text(),
                            ui::Icon::Warning);
  }
}

void TRepForDet002::AnexaAssinatura() {
  if (JaFez == 9) return;
  // Set before the test below, so the step counts as done even when it adds nothing. Later entries
  // into To therefore leave the text the user has typed alone. Openers can set JaFez to 9
  // beforehand to skip the step.
  JaFez = 9;
  if (NaoFazAss == 1 || m_assinaturaIlegivel) return;
  const data::Row& firma = data::Session::current().firma;
  setCorpo(mail::aplicaAssinatura(corpo(), m_assinatura, firma.toText("NOME"), firma.toText("TELEFONE")));
}

// ---------------------------------------------------------------- attachments

void TRepForDet002::adicionaAnexo(const QString& caminho) {
  // Keeps the order of arrival and ignores a path already present. Paths are compared as exact
  // text, so two spellings of one file count as two.
  if (!m_anexos.contains(caminho)) m_anexos << caminho;
}

void TRepForDet002::mostraAnexos() {
  lvFiles->clear();
  for (const QString& a : m_anexos) {
    auto* item = new QListWidgetItem(QFileInfo(a).fileName(), lvFiles);
    // The list shows the bare file name; the full path travels with the item, and the open and
    // delete buttons read it from there. Two files of the same name in different folders thus stay
    // distinct.
    item->setData(Qt::UserRole, a);
  }
}

void TRepForDet002::btnAttachmentClick() {
  QString erro;
  if (!mail::garantePastaEmail(&erro)) {
    ui::Dialogs::messageBox(erro, ui::Icon::Error);
    return;
  }
  const QString escolhido = ui::Dialogs::openFileName(QStringLiteral("Anexar arquivo"));
  if (escolhido.isEmpty()) return;
  // The mail attaches the copy, not the file chosen. An empty result means the copy failed, with
  // the reason in erro.
  const QString copia = mail::copiaParaPasta(escolhido, &erro);
  if (copia.isEmpty()) {
    ui::Dialogs::messageBox(erro, ui::Icon::Error);
    return;
  }
  adicionaAnexo(copia);
  mostraAnexos();
}

void TRepForDet002::BitBtn3Click() {
  QListWidgetItem* item = lvFiles->currentItem();
  if (!item) {
    ui::Dialogs::messageBox(QStringLiteral("Posicione o anexo (clicando) e depois abra"));
    return;
  }
  mail::abreAnexo(item->data(Qt::UserRole).toString());
}

void TRepForDet002::BitBtn2Click() {
  QListWidgetItem* item = lvFiles->currentItem();
  if (!item) {
    ui::Dialogs::messageBox(QStringLiteral("Posicione o anexo (clicando) e depois delete"));
    return;
  }
  // Takes the path out of this mail only; the file on disk is left as it is. The list is then
  // rebuilt from m_anexos, which is what composicao sends.
  m_anexos.removeAll(item->data(Qt::UserRole).toString());
  mostraAnexos();
}

// ---------------------------------------------------------------- pickers

void TRepForDet002::abreContatosEmail(int campo) {
  // Remembered for selecionaContato, which has no other way to know the target field. The other
  // picker is hidden first so that the two do not show together.
  TipCam = campo;
  TelConCli->hide();
  try {
    DBGridEmaCon->open(mail::contatosEmail(data::DMTab().main()));
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  TelEmaCon->show();
  DBGridEmaCon->first();
  DBGridEmaCon->setFocus(Qt::OtherFocusReason);
}

void TRepForDet002::abreContatosCliente(int campo) {
  TipCam = campo;
  TelEmaCon->hide();
  data::DataModule& dm = data::DMTab();
  int codCli = dm.qcli.value(QStringLiteral("CODIGO")).toInt();
  // The customer on the current record comes first; the one kept in the session is used when that
  // record gives 0.
  if (codCli == 0) codCli = data::Session::current().CodCliGuarda;
  try {
    // An empty error takes the path of a failed read, so both cases end in the same message and
    // the panel stays hidden.
    if (codCli == 0) throw db::Error(QString());
    DBGridConCli->open(registry::contatos::doCliente(dm.main(), codCli));
  } catch (const db::Error&) {
    Mensagem(QStringLiteral("Não há contatos para este cliente"));
    return;
  }
  TelConCli->show();
  DBGridConCli->setFocus(Qt::OtherFocusReason);
}

void TRepForDet002::selecionaContato(ui::DataGrid* grade) {
  const QString email = grade->currentValue(QStringLiteral("EMAIL")).toString().trimmed().toLower();
  // Any value other than 2 or 3 goes to the To field.
  QLineEdit* campo = TipCam == 2 ? ComCopia : TipCam == 3 ? edtBCC : edtTo;
  // A contact without an address, or with the filler "..", adds nothing, yet the picker still
  // closes. Otherwise the address is appended: a field holding A becomes A;B, with no check for
  // repeats.
  if (!email.isEmpty() && email != QStringLiteral("..")) {
    const QString atual = campo->text().trimmed();
    campo->setText(atual.isEmpty() ? email : atual + QLatin1Char(';') + email);
  }
  // The grid's parent is its picker panel, so this line serves both pickers.
  grade->parentWidget()->hide();
  campo->setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------- other windows

void TRepForDet002::MudConClick() {
  app::WindowRegistry::instance().showModal(66);
  // The settings may have changed in window 66, and the next send uses m_conf, so they are read
  // again.
  leConfiguracao();
}

void TRepForDet002::SpeedButton10Click() { app::WindowRegistry::instance().showModal(72); }

void TRepForDet002::SpeedButton11Click() {
  app::WindowRegistry::instance().showModal(
      71, {{QStringLiteral("CodUsu071"), CodUsu002}, {QStringLiteral("NomUsu071"), NomUsu002}});
  // Reloads what window 71 may have changed. The body is not rewritten: the new signature enters
  // it only if the signature step has not run yet.
  carregaAssinatura();
}

// ---------------------------------------------------------------- sending

mail::Composicao TRepForDet002::composicao() const {
  // A snapshot of the fields, taken once per send, so that what is delivered and what is logged
  // come from the same values.
  mail::Composicao c;
  c.para = para();
  c.copia = copia();
  c.copiaOculta = copiaOculta();
  c.assunto = assunto();
  c.corpo = corpo();
  c.anexos = m_anexos;
  c.umPorDestinatario = UmPorDestinatario == 1;
  return c;
}

void TRepForDet002::aposEnvio(bool fechar) {
  // Closing needs both a complete success and an opener that asked for it with 9; otherwise the
  // window stays ready for another mail.
  if (fechar && RetornaImediato == 9) {
    close();
    return;
  }
  edtTo->setFocus(Qt::OtherFocusReason);
}

void TRepForDet002::EnviaClick() {
  const mail::Composicao c = composicao();
  const mail::Preparo p = mail::preparaEnvio(m_conf, c);
  // A problem found here stops the send before any delivery; p.configuracao only chooses which
  // heading the user sees.
  if (!p.erro.isEmpty()) {
    Mensagem(p.configuracao ? QStringLiteral("PROVÁVEL ERRO DE CONFIGURAÇÃO - NÃO ENVIADO!!!\n") + p.erro
                            : QStringLiteral("EMAIL NÃO ENVIADO: ") + p.erro);
    return;
  }
  // Disabled during the wait so that a second click cannot start the same mail again. The caption
  // and the button are restored before the results are shown.
  Envia->setEnabled(false);
  Envia->setText(QStringLiteral("Aguarde ...."));
  QVector<mail::Entrega> entregas;
  // The work fills entregas by reference, and the lines below read it straight away, so this
  // relies on runBusy returning after the delivery has ended.
  ui::runBusy(PainelEspera, [&] { entregas = mail::entrega(p); });
  Envia->setText(kEnviar);
  Envia->setEnabled(true);

  // Logged before any message box appears. A failure to log does not undo the send, so its text is
  // kept and shown after the result.
  const QString falhaRegistro = mail::registraEntregues(data::DMTab(), c, entregas, m_codUsu);
  QStringList falhas;
  int enviados = 0;
  for (const mail::Entrega& e : entregas) {
    if (e.resultado.ok()) ++enviados;
    else falhas << e.para + QStringLiteral(": ") + mail::descreve(e.resultado);
  }
  // Added to, not replaced: two sends from the same open window, of 1 and 3 messages, leave 4 for
  // the opener to read.
  Enviado += enviados;
  if (entregas.size() == 1) {
    const mail::Resultado& r = entregas.front().resultado;
    if (r.ok()) {
      Mensagem(QStringLiteral("EMAIL ENVIADO COM  S U C E S S O .."));
    } else if (mail::falhaDeConexao(r)) {
      Mensagem(QStringLiteral("PROVÁVEL ERRO DE CONFIGURAÇÃO - NÃO ENVIADO!!!\n") + mail::descreve(r));
    } else {
      // the server's answer is said, never written into the mail being sent
      Mensagem(QStringLiteral("EMAIL COM ERRO - (VERIFIQUE CONFIGURAÇÃO) NÃO ENVIADO!!!\n") + mail::descreve(r));
    }
  } else {
    // With 3 deliveries and 1 failure this reads "2 DE 3 EMAILS ENVIADOS COM SUCESSO", followed by
    // the failed address and its reason.
    QString texto = QStringLiteral("%1 DE %2 EMAILS ENVIADOS COM SUCESSO").arg(enviados).arg(entregas.size());
    if (!falhas.isEmpty()) texto += QStringLiteral("\nNÃO ENVIADOS:\n") + falhas.join(QLatin1Char('\n'));
    Mensagem(texto);
  }
  if (!falhaRegistro.isEmpty())
    ui::Dialogs::messageBox(QStringLiteral("O email foi enviado, mas não foi possível registrá-lo:\n") + falhaRegistro,
                            ui::Icon::Warning);
  // One failure among many keeps the window open, and so does an empty result, where there are no
  // failures but nothing went either.
  aposEnvio(falhas.isEmpty() && enviados > 0);
}

void TRepForDet002::entregaAoCliente(bool completo) {
  const mail::Composicao c = composicao();
  // Checks each address of all three fields and stops at the first bad one, before the mail client
  // is involved.
  for (const QString* campo : {&c.para, &c.copia, &c.copiaOculta})
    for (const QString& e : mail::separaEnderecos(*campo))
      if (!mail::enderecoValido(e)) {
        Mensagem(QStringLiteral("EMAIL NÃO ENVIADO: endereço inválido: \"%1\"").arg(e));
        return;
      }
  // A mailing takes precedence over the button pressed: with UmPorDestinatario at 1 both buttons
  // use Oculto.
  const auto modo = UmPorDestinatario == 1 ? mail::cliente::Modo::Oculto
                    : completo             ? mail::cliente::Modo::Completo
                                           : mail::cliente::Modo::Padrao;
  QString erro;
  if (!mail::cliente::entrega(c, modo, &erro)) {
    Mensagem((completo ? QStringLiteral("EMAIL NÃO FOI ENVIADO - VEREFIQUE AS CONFIGURAÇÕES\n")
                       : QStringLiteral("Ocorreu um erro inesperado!\n")) +
             erro);
    return;
  }
  // the client says nothing of the recipient: the opener's word stands
  const QString falhaRegistro =
      mail::registraEntregues(data::DMTab(), c, {{c.para, mail::Resultado{}}}, m_codUsu, CliRep != 0);
  // Counts one message even when To holds several addresses, matching the single entry logged
  // above with the whole To text.
  ++Enviado;
  Mensagem(completo ? QStringLiteral("EMAIL ENVIADO PELO OUTLOOCK")
                    : QStringLiteral("EMAIL ENVIADO PELO GENRENCIADOR DE EMAIL PADRÃO..SE NÃO ESTIVER VISUALIZANDO, "
                                     "ELE ESTÁ NA JANELA DO PROGRAMA DE E-MAIL, NA BARRA DE TAREFAS"));
  if (!falhaRegistro.isEmpty())
    ui::Dialogs::messageBox(QStringLiteral("O email foi entregue, mas não foi possível registrá-lo:\n") + falhaRegistro,
                            ui::Icon::Warning);
  // Only the default-client button can close the window; after the Outlook button it stays open
  // even when RetornaImediato is 9.
  aposEnvio(!completo);
}

void TRepForDet002::SpeedButton4Click() { entregaAoCliente(false); }

void TRepForDet002::SpeedButton13Click() { entregaAoCliente(true); }

// The number is the same 2 the constructor passes to app::Form; the two must stay equal.
REPPELM_REGISTER_WINDOW(2, TRepForDet002)

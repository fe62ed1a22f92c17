/*
 * Runs the dialog that looks up a company number, fills its fields with the answer and copies the
 * ticked ones into a customer window. ConsultaCnpjReceita and ConsultaCnpjApi both go through
 * pergunta, which checks the number and asks the service, and then mostra, which fills the fields.
 * One may hand over to the other, and comoApoio keeps that from going round in a loop.
 * m_consultando counts the lookups in progress, so that event() does not take their message boxes
 * for the user leaving. abreConsulta opens or reuses the window, and sets the customer window and
 * the number before it starts the lookup.
 */
#include "registry/customers/cnpj/JanelaCnpj.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Style.h"
#include "registry/cities/Ceps.h"
#include "registry/customers/window/RepIteDet008.h"

using namespace registry::cnpj;

namespace {

const QColor kVermelho = Qt::red;
// tcolor takes the blue byte highest, so 0x800000 is blue 128 with no red or green; this colour
// stands for the second service, red for the first.
const QColor kMarinho = ui::tcolor(0x800000);  // clNavy

QPushButton* botao(QWidget* parent, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, parent);
  b->setObjectName(QString::fromUtf8(nome));
  // A push button in a QDialog is an Enter target by default; here Enter in a field must only move
  // the focus on.
  b->setAutoDefault(false);
  return b;
}

// While it lives, the window's lookup and its messages are running.
struct Consultando {
  // A reference to the window's counter, so that nested lookups add up: Button3Click,
  // ConsultaCnpjReceita and a fallback to ConsultaCnpjApi bring it to 3, and it is 0 again only
  // when the outermost ends. A plain flag would be cleared by the innermost.
  int& n;
  explicit Consultando(int& n) : n(n) { ++n; }
  ~Consultando() { --n; }
};

}  // namespace

TF_001::TF_001(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("F_001"));
  setWindowTitle(QStringLiteral("Consulta  CNPJ"));
  // The window is deleted once closed, so a pointer kept across a lookup must be a QPointer, as in
  // abreConsulta.
  setAttribute(Qt::WA_DeleteOnClose, true);

  auto* layout = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  layout->addLayout(topo);
  auto* rotuloCnpj = new QLabel(QStringLiteral("Cnpj"), this);
  EditCnpj = new ui::MaskedEdit(core::kMascaraCnpj, this);
  EditCnpj->setObjectName(QStringLiteral("EditCnpj"));
  rotuloCnpj->setBuddy(EditCnpj);
  LabCnpj = new QLabel(QStringLiteral("Cnpj - vermelho foi feita pesquisa pela REC.FEDERAL"), this);
  LabCnpj->setObjectName(QStringLiteral("LabCnpj"));
  LabCnpj->setWordWrap(true);
  topo->addWidget(rotuloCnpj, 0, 0);
  topo->addWidget(EditCnpj, 0, 1);
  topo->addWidget(LabCnpj, 1, 0, 1, 2);
  Button3 = botao(this, "Button3", QStringLiteral("Consulta REC. FEDERAL (3 cons. por minuto)"));
  QPalette p = Button3->palette();
  p.setColor(QPalette::ButtonText, kVermelho);
  Button3->setPalette(p);
  Button1 = botao(this, "Button1", QStringLiteral("Consulta BRASILl API"));
  topo->addWidget(Button3, 2, 0, 1, 2);
  topo->addWidget(Button1, 3, 0, 1, 2);

  auto* campos = new QGridLayout;
  layout->addLayout(campos);
  struct Linha {
    const char* rotulo;
    // A reference to the member pointer, so that the loop below stores the new field in the member
    // itself.
    QLineEdit*& campo;
    const char* nome;
    // Null for a row that cannot be transferred, which is the situation alone.
    QCheckBox** caixa;
    const char* nomeCaixa;
  };
  const Linha linhas[] = {
      {"Situação", SitEdit, "SitEdit", nullptr, nullptr}, {"Razão social", RazSoc, "RazSoc", &A1, "A1"},
      {"Nome fantasia", NomFan, "NomFan", &A2, "A2"},    {"Município", Mun, "Mun", &A3, "A3"},
      {"Uf", Uf, "Uf", &A4, "A4"},                       {"Bairro", BAi, "BAi", &A5, "A5"},
      {"Logradouro", Log, "Log", &A6, "A6"},             {"Numero", Num, "Num", &A7, "A7"},
      {"Cep", CEP, "CEP", &A8, "A8"},
  };
  int row = 0;
  for (const Linha& l : linhas) {
    auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), this);
    l.campo = new QLineEdit(this);
    l.campo->setObjectName(QLatin1String(l.nome));
    rotulo->setBuddy(l.campo);
    campos->addWidget(rotulo, row, 0);
    campos->addWidget(l.campo, row, 1);
    if (l.caixa) {
      *l.caixa = new QCheckBox(QStringLiteral("Transferir"), this);
      (*l.caixa)->setObjectName(QLatin1String(l.nomeCaixa));
      (*l.caixa)->hide();
      campos->addWidget(*l.caixa, row, 2);
    }
    ++row;
  }
  campos->setColumnStretch(1, 1);

  auto* botoes = new QHBoxLayout;
  layout->addLayout(botoes);
  PeloCep = botao(this, "PeloCep", QStringLiteral("End.pelo cep"));
  SPBTra = botao(this, "SPBTra", QStringLiteral("TRANSFERE"));
  SelTud = botao(this, "SelTud", QStringLiteral("Seleciona tudo"));
  TiraSelecao = botao(this, "TiraSeleção", QStringLiteral("Tira seleção"));
  // Hidden until ligaCadastro gets a customer window; without one there is nothing to transfer to.
  for (QPushButton* b : {PeloCep, SPBTra, SelTud, TiraSelecao}) {
    b->hide();
    botoes->addWidget(b);
  }
  mmAtividadePrincipal = new QPlainTextEdit(this);
  mmAtividadePrincipal->setObjectName(QStringLiteral("mmAtividadePrincipal"));
  mmAtividadePrincipal->hide();
  layout->addStretch(1);
  PainelEspera = new QWidget(this);
  PainelEspera->setObjectName(QStringLiteral("PainelEspera"));
  PainelEspera->setFixedHeight(18);
  PainelEspera->hide();
  layout->addWidget(PainelEspera);

  connect(Button3, &QPushButton::clicked, this, &TF_001::Button3Click);
  connect(Button1, &QPushButton::clicked, this, &TF_001::Button1Click);
  connect(PeloCep, &QPushButton::clicked, this, &TF_001::PeloCepClick);
  connect(SPBTra, &QPushButton::clicked, this, &TF_001::SPBTraClick);
  connect(SelTud, &QPushButton::clicked, this, &TF_001::SelTudClick);
  connect(TiraSelecao, &QPushButton::clicked, this, &TF_001::TiraSelecaoClick);
  // Must come after the fields are built, since findChildren finds only what exists at this
  // moment.
  for (QLineEdit* e : findChildren<QLineEdit*>()) e->installEventFilter(this);

  // its own design size, centred on the window it was opened from
  resize(623, 612);
  // Read before this window is shown, so the active window is still the opener. With no active
  // window the screen is used: an area of 1920 by 1080 at 0,0 has its centre at 959,539, this
  // window's own is 311,305, and it moves to 648,234.
  const QWidget* sobre = QApplication::activeWindow();
  const QRect area = sobre ? sobre->frameGeometry() : ui::availableScreen();
  move(area.center() - rect().center());
}

QString TF_001::numero() const { return EditCnpj->storedText(); }

void TF_001::mostraNumero(const QString& numero) {
  // 14 bare digits are shown masked; anything else place by place
  EditCnpj->setStoredText(core::mascaraCnpj(numero.trimmed()));
}

// The number goes to two places: EditCnpj, which Button3Click reads, and m_aoAbrir, which tells
// event() to start the lookup when the window shows. An empty number starts none.
void TF_001::consultaAoAbrir(const QString& numero) {
  mostraNumero(numero);
  m_aoAbrir = numero;
}

// m_cadastro becomes null by itself when the customer window is destroyed. A null argument hides
// the transfer controls again, which matters when a lookup opened from the customer registry is
// reused from elsewhere.
void TF_001::ligaCadastro(TRepForDet008* cadastro) {
  m_cadastro = cadastro;
  for (QWidget* w : std::initializer_list<QWidget*>{SPBTra, PeloCep, A1, A2, A3, A4, A5, A6, A7, A8, SelTud, TiraSelecao})
    w->setVisible(cadastro != nullptr);
}

// Leaving and returning are two steps: a deactivation outside a lookup sets m_saiu, and the next
// activation resets it and empties the fields. During a lookup the count is above 0, so a message
// box that takes the activation does not cost the user the answer.
bool TF_001::event(QEvent* e) {
  if (e->type() == QEvent::Show && !m_aoAbrir.isEmpty()) {
    // the opener's lookup, once the window is on the screen
    m_aoAbrir.clear();
    // m_aoAbrir is emptied first, so a later Show does not repeat the lookup. The zero timer lets
    // the show event finish before the lookup blocks.
    QTimer::singleShot(0, this, &TF_001::Button3Click);
  } else if (e->type() == QEvent::WindowDeactivate && m_consultando == 0) {
    m_saiu = true;
  } else if (e->type() == QEvent::WindowActivate && m_saiu) {
    m_saiu = false;
    limpa();
  }
  return QDialog::event(e);
}

// Returning true swallows the key, so the dialog does not act on Escape or Enter a second time.
bool TF_001::eventFilter(QObject* o, QEvent* e) {
  auto* campo = qobject_cast<QLineEdit*>(o);
  if (campo && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent*>(e)->key();
    if (tecla == Qt::Key_Escape) {
      close();
      return true;
    }
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  } else if (o == EditCnpj && e->type() == QEvent::FocusIn) {
    // Put off to the next turn of the event loop, because the filter runs before the field handles
    // the focus itself and may move the cursor.
    QTimer::singleShot(0, EditCnpj, [this] { EditCnpj->setCursorPosition(EditCnpj->text().size()); });
  }
  return QDialog::eventFilter(o, e);
}

void TF_001::limpa() {
  for (QLineEdit* e : {SitEdit, RazSoc, NomFan, Mun, Uf, BAi, Log, Num, CEP}) e->clear();
  mmAtividadePrincipal->clear();
}

void TF_001::corDoNumero(const QColor& c) {
  QPalette p = EditCnpj->palette();
  p.setColor(QPalette::Text, c);
  EditCnpj->setPalette(p);
}

void TF_001::rotulo(const QString& texto, const QColor& c) {
  LabCnpj->setText(texto);
  QPalette p = LabCnpj->palette();
  p.setColor(QPalette::WindowText, c);
  LabCnpj->setPalette(p);
}

void TF_001::focaNumero() {
  // After a refused number the window is already closed and must not be given the focus.
  if (isVisible()) EditCnpj->setFocus(Qt::OtherFocusReason);
}

void TF_001::Button3Click() {
  Consultando c(m_consultando);
  corDoNumero(kVermelho);
  // a failed lookup must not leave an earlier company to transfer
  limpa();
  ConsultaCnpjReceita(EditCnpj->storedText());
  focaNumero();
}

void TF_001::Button1Click() {
  Consultando c(m_consultando);
  limpa();
  ConsultaCnpjApi(EditCnpj->storedText());
  focaNumero();
}

// A refused number ends the whole dialog, not just the lookup. The deletion that follows close()
// waits for the event loop, so the callers can still return through this object.
bool TF_001::confereNumero(const QString& numero) {
  if (numeroValido(numero)) return true;
  ui::Dialogs::messageBox(QStringLiteral("VERIFIQUE ESTE CNPJ - É INVÁLIDO!!!"));
  close();
  return false;
}

// An empty result means that the number was refused and no service was asked; a service that
// failed still gives a Resultado, with ok() false. Callers must test the two separately.
std::optional<Resultado> TF_001::pergunta(Servico s, const QString& numero) {
  if (!confereNumero(numero)) return std::nullopt;
  const QString d = digitos(numero);
  Resultado r;
  // The lambda holds r and d by reference, and r is returned right after, so this relies on
  // runBusy coming back only when the lambda has finished.
  ui::runBusy(PainelEspera, [&] { r = consulta(s, d); });
  return r;
}

// Overwrites the fields with empty values too, so nothing of an earlier answer stays among the new
// ones.
void TF_001::mostra(const Empresa& e) {
  SitEdit->setText(e.situacao);
  RazSoc->setText(e.razaoSocial);
  NomFan->setText(e.nomeFantasia);
  Mun->setText(e.municipio);
  Uf->setText(e.uf);
  BAi->setText(e.bairro);
  Log->setText(e.logradouro);
  Num->setText(e.numero);
  CEP->setText(e.cep);
  mmAtividadePrincipal->setPlainText(e.atividades.join(QLatin1Char('\n')));
}

// A good answer is shown and ends the lookup. On a failure the outcome depends on comoApoio: as
// support it only reports, since the second service's data is already in the fields; otherwise it
// reports and goes on to the second service.
void TF_001::ConsultaCnpjReceita(const QString& numero, bool comoApoio) {
  Consultando c(m_consultando);
  const auto resposta = pergunta(Servico::Receita, numero);
  if (!resposta) return;
  const Resultado& r = *resposta;
  if (r.ok()) {
    mostra(r.empresa);
    corDoNumero(kVermelho);
    focaNumero();
    rotulo(QStringLiteral("CNPJ cons. pela receita federal"), kVermelho);
    return;
  }
  if (comoApoio) {
    // the second service's answer stands; only its street is missing
    ui::Dialogs::messageBox(QStringLiteral("Receita Federal: ") + motivo(r) +
                            QStringLiteral(". Ficam os dados da Brasil API."));
    return;
  }
  // HTTP status 429 means too many requests and has its own text about waiting; any other failure
  // is worded by motivo.
  ui::Dialogs::messageBox(
      r.resposta.falha == net::Falha::Status && r.resposta.status == 429
          ? QStringLiteral("FOI FEITA MAIS DE 3 CONSULTAS EM UM MINIUTO - AGUARDE PARA FAZER A PRÓXIMA CONSULTA  -  "
                           "VOU CONSULTAR POR BRASIL API")
          : QStringLiteral("Receita Federal: ") + motivo(r) + QStringLiteral(". Vou consultar pela Brasil API."));
  // With false here, an answer without a street would send the lookup back to the first service,
  // which has just failed.
  ConsultaCnpjApi(digitos(numero), true);
}

// Statuses 400 and 404 are reported as a wrong number, other failures as a fault of the service
// with the advice to try later.
void TF_001::ConsultaCnpjApi(const QString& numero, bool comoApoio) {
  Consultando c(m_consultando);
  const auto resposta = pergunta(Servico::BrasilApi, numero);
  if (!resposta) return;
  const Resultado& r = *resposta;
  if (r.ok()) {
    mostra(r.empresa);
    corDoNumero(kMarinho);
    // Tests the street that mostra has just put in the field. If the first service then answers,
    // its data replaces all the fields, not the street alone; if it fails, the second service's
    // data stays.
    if (Log->text().isEmpty() && !comoApoio) ConsultaCnpjReceita(digitos(numero), true);
  } else if (r.resposta.falha == net::Falha::Status && (r.resposta.status == 400 || r.resposta.status == 404)) {
    // the service does not know the number
    ui::Dialogs::messageBox(QStringLiteral("VEREFIQUE O CNPJ (PROVAVELMENTE ESTÁ COM ERRO)"));
  } else {
    ui::Dialogs::messageBox(QStringLiteral("Brasil API: ") + motivo(r) +
                            QStringLiteral(". Nada foi trazido; tente de novo mais tarde."));
  }
  corDoNumero(kMarinho);
  focaNumero();
  rotulo(QStringLiteral("CNPJ cons. pelo brasil api"), kMarinho);
}

// Only district, city, state and street are replaced, and only when the directory has the postal
// code; the house number and the code itself stay.
void TF_001::PeloCepClick() {
  try {
    if (const auto e = enderecoDoCep(data::DMTab().trans(), CEP->text())) {
      BAi->setText(e->bairro);
      Mun->setText(e->cidade);
      Uf->setText(e->uf);
      Log->setText(e->rua);
    }
  } catch (const std::exception&) {
    // the fields stay as they were
  }
}

// Writes only into the customer window's fields and saves nothing. An empty field is skipped even
// when ticked, so a gap in the answer does not wipe what the customer already has; the rest is
// copied in capitals.
void TF_001::SPBTraClick() {
  if (!m_cadastro) return;
  TRepForDet008& c = *m_cadastro;
  const std::pair<QCheckBox*, std::pair<QLineEdit*, QLineEdit*>> pares[] = {
      {A1, {RazSoc, c.Nome}}, {A2, {NomFan, c.NomeFan}}, {A3, {Mun, c.Cidade}}, {A4, {Uf, c.Uf}},
      {A5, {BAi, c.Bairro}},  {A6, {Log, c.Rua}},        {A7, {Num, c.Numero}},
  };
  for (const auto& [caixa, campos] : pares)
    if (caixa->isChecked() && !campos.first->text().isEmpty()) campos.second->setText(campos.first->text().toUpper());
  // The postal code is apart from the pairs because it must first take the customer's form:
  // "01.310-100" goes in as "01310-100". A text that gives no usable code leaves the customer's as
  // it was.
  if (A8->isChecked())
    if (const QString cep = cepDoCliente(CEP->text()); !cep.isEmpty()) c.Cep->setStoredText(cep);
}

void TF_001::SelTudClick() {
  for (QCheckBox* b : {A1, A2, A3, A4, A5, A6, A7, A8}) b->setChecked(true);
}

void TF_001::TiraSelecaoClick() {
  for (QCheckBox* b : {A1, A2, A3, A4, A5, A6, A7, A8}) b->setChecked(false);
}

// Registers the class under the number by which abreConsulta finds and opens it.
REPPELM_REGISTER_WINDOW(TF_001::kNumero, TF_001)

namespace registry::cnpj {

// Uses mostraNumero and not consultaAoAbrir, since the latter would make event() start a second
// lookup when the window shows.
TF_001* abreConsulta(const QString& cnpj, TRepForDet008* cadastro) {
  auto& reg = app::WindowRegistry::instance();
  // The lookup runs message boxes, during which the window can be closed and deleted; the QPointer
  // then turns null instead of dangling.
  QPointer<TF_001> w = qobject_cast<TF_001*>(reg.openInstance(TF_001::kNumero));
  if (w && w->isVisible()) {
    w->showNormal();
    w->raise();
    w->activateWindow();
  } else {
    w = qobject_cast<TF_001*>(reg.showModeless(TF_001::kNumero));
  }
  if (!w) return nullptr;
  w->ligaCadastro(cadastro);
  w->mostraNumero(cnpj);
  w->Button3Click();
  // A refused number has closed the window by now, so the caller gets nullptr even if the object
  // still awaits its deletion.
  return w && w->isVisible() ? w.data() : nullptr;
}

}  // namespace registry::cnpj

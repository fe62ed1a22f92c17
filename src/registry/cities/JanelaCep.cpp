/*
 * Searches the postal-code directory while the user types and hands the chosen address to whoever
 * owns the panel. A change of code or street runs its query, and mostra puts the result in the
 * grid. TransfereCep and FechaCep both empty and hide the panel, then report by signal:
 * transferido with an address, or fechado without one. abre shows the panel and installs the key
 * filter, so the keyboard path through the fields works from the first opening on. ligaAoEndereco
 * joins a panel to a registry's address fields, with F10 to open it and preenche to receive the
 * result.
 */
#include "registry/cities/JanelaCep.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "data/DataModule.h"
#include "data/Session.h"
#include "data/Consultas.h"
#include "platform/core/CpfCnpj.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"

namespace registry::ceps {

PainelCep::PainelCep(QWidget* parent) : ui::Panel(parent, QStringLiteral("TelaCep")) {
  auto* l = new QVBoxLayout(this);
  auto* linha = new QHBoxLayout;
  UFPelm = ui::comboBox(this, "UFPelm", ufs());
  EditCep = new ui::MaskedEdit(core::kMascaraCep, this);
  EditCep->setObjectName(QStringLiteral("EditCep"));
  EditLogradouro = ui::lineEdit(this, "EditLogradouro", 80, ui::TextCase::Upper);
  // The first pair fixes the element type for the braces after it; its cast to QWidget* lets three
  // different field classes share one list.
  for (auto [texto, campo] : {std::pair{"Escolha a U.F.", static_cast<QWidget*>(UFPelm)},
                              {"C.e.p.", EditCep},
                              {"Logradouro", EditLogradouro}}) {
    auto* rotulo = new QLabel(QString::fromUtf8(texto), this);
    rotulo->setBuddy(campo);
    linha->addWidget(rotulo);
    linha->addWidget(campo, campo == EditLogradouro ? 1 : 0);
  }
  l->addLayout(linha);
  DBGridCep = ui::dataGrid(this, "DBGridCep",
                           {{QStringLiteral("CEP"), QStringLiteral("CEP"), 80},
                            {QStringLiteral("TIPOLOGRADOURO"), QStringLiteral("TIPO LOG."), 90},
                            {QStringLiteral("LOGRADOURO"), QStringLiteral("LOGRADOURO"), 300},
                            {QStringLiteral("BAIRRO"), QStringLiteral("BAIRRO"), 160},
                            {QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), 160},
                            {QStringLiteral("UF"), QStringLiteral("UF"), 40}});
  l->addWidget(DBGridCep, 1);
  auto* botoes = new QHBoxLayout;
  SpeedButton19 = ui::toolButton(this, "SpeedButton19", QStringLiteral("TRANSFERE"));
  SpeedButton23 = ui::toolButton(this, "SpeedButton23", QStringLiteral("FECHA"));
  botoes->addWidget(SpeedButton19);
  botoes->addWidget(SpeedButton23);
  botoes->addStretch();
  l->addLayout(botoes);
  // Hidden explicitly, the panel stays out of sight when its parent is shown, until abre shows it.
  hide();

  // The state box has no connection here: a newly chosen state counts from the next search, which
  // reads it afresh.
  connect(EditCep, &QLineEdit::textChanged, this, &PainelCep::PesquisaCep);
  connect(EditLogradouro, &QLineEdit::textChanged, this, &PainelCep::PesquisaLogradouro);
  connect(SpeedButton19, &QToolButton::clicked, this, &PainelCep::TransfereCep);
  connect(SpeedButton23, &QToolButton::clicked, this, &PainelCep::FechaCep);
  connect(DBGridCep, &QAbstractItemView::doubleClicked, this, &PainelCep::TransfereCep);
}

// Opens on the given state after trimming and upper-casing it, so " sp" is looked up as "SP". An
// empty text or "..", the stored form of an empty one, falls back to the firm's state. If that
// cannot be read the panel still opens.
void PainelCep::abre(const QString& uf, bool focoNoCep) {
  QString estado = uf.trimmed().toUpper();
  if (estado.isEmpty() || estado == QLatin1String("..")) {
    try {
      estado = data::consulta::ufFirma(data::DMTab().trans(), data::Session::current().CodUS).trimmed().toUpper();
    } catch (const db::Error&) {
    }
  }
  // A state that is not in the list gives -1 and leaves the box on its earlier choice.
  const int i = UFPelm->findText(estado);
  if (i >= 0) UFPelm->setCurrentIndex(i);
  DBGridCep->clearRows();
  // the panel's keys come before the window's field rules: installed last,
  // its filter runs first
  for (QWidget* w : {static_cast<QWidget*>(UFPelm), static_cast<QWidget*>(EditCep),
                     static_cast<QWidget*>(EditLogradouro), static_cast<QWidget*>(DBGridCep)}) {
    // Repeated at each opening, this brings the filter back to the front even when other filters
    // were installed since the last one.
    w->removeEventFilter(this);
    w->installEventFilter(this);
  }
  show();
  raise();
  if (focoNoCep) EditCep->setFocus(Qt::OtherFocusReason);
  else UFPelm->setFocus(Qt::OtherFocusReason);
}

// Takes over the query and shows it. A null query, a false result from open or a db::Error while
// opening all end in an empty grid, so old rows do not stay beside newer search text. No message
// appears, since this runs at each keystroke.
void PainelCep::mostra(db::Rows q) {
  if (!q) return;
  try {
    if (DBGridCep->open(std::move(q))) return;
  } catch (const db::Error&) {
  }
  DBGridCep->clearRows();
}

void PainelCep::PesquisaCep() {
  mostra(porCep(data::DMTab().trans(), UFPelm->currentText(), EditCep->storedText()));
}

void PainelCep::PesquisaLogradouro() {
  mostra(porLogradouro(data::DMTab().trans(), UFPelm->currentText(), EditLogradouro->text()));
}

// The address is copied before the rows are cleared, because it is read from the grid's current
// record. The panel is hidden before the signal, so the receiver can move the focus to its own
// fields. Each call emits one of the two signals, fechado when there is no current row.
void PainelCep::TransfereCep() {
  const bool achou = DBGridCep->hasCurrent();
  const Endereco e = achou ? endereco(data::Row::fromMap(DBGridCep->currentRecord())) : Endereco();
  DBGridCep->clearRows();
  hide();
  if (achou) Q_EMIT transferido(e);
  else Q_EMIT fechado();
}

void PainelCep::FechaCep() {
  DBGridCep->clearRows();
  hide();
  Q_EMIT fechado();
}

// Enter leads from state to code, street, grid and then the transfer; Esc leads from grid or
// street to the code, then to the state, then closes. Returning true keeps a handled key from the
// field and from filters installed earlier.
bool PainelCep::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    // leaving a search field searches it once more, as typed to the end
    if (o == EditCep && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) PesquisaCep();
    if (o == EditLogradouro && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) PesquisaLogradouro();
  }
  if (e->type() != QEvent::KeyPress) return ui::Panel::eventFilter(o, e);
  const int k = static_cast<QKeyEvent*>(e)->key();
  const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
  if (o == UFPelm && k == Qt::Key_Escape) {
    FechaCep();
    return true;
  }
  if (o == UFPelm && enter) {
    EditCep->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if ((o == EditCep || o == EditLogradouro) && k == Qt::Key_Down) {
    DBGridCep->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (o == EditCep && enter) {
    EditLogradouro->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (o == EditLogradouro && enter) {
    DBGridCep->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if ((o == EditCep || o == EditLogradouro || o == DBGridCep) && k == Qt::Key_Escape) {
    (o == EditCep ? static_cast<QWidget*>(UFPelm) : static_cast<QWidget*>(EditCep))->setFocus(Qt::OtherFocusReason);
    return true;
  }
  if (o == DBGridCep && enter) {
    // The flag is true only during this call. Slots connected directly run inside the emit, so the
    // handler in ligaAoEndereco reads true here and false after a double click or the button.
    m_pelaLista = true;
    TransfereCep();
    m_pelaLista = false;
    return true;
  }
  return ui::Panel::eventFilter(o, e);
}

// Street, district and city lose their right end: with a maxLength of 40, a street of 52
// characters keeps its first 40. State and code are passed on uncut.
void preenche(const CamposEndereco& c, const Endereco& e, bool pelaLista) {
  c.endereco->setText(e.rua.left(c.endereco->maxLength()));
  c.bairro->setText(e.bairro.left(c.bairro->maxLength()));
  c.cidade->setText(e.cidade.left(c.cidade->maxLength()));
  c.uf->setText(e.uf);
  c.cep->setStoredText(e.cep);
  (pelaLista ? c.numero : c.endereco)->setFocus(Qt::OtherFocusReason);
}

// Needs a parent widget. The size is taken at each opening, so a body resized since the last one
// is covered again.
void PainelCep::abreSobreCorpo() {
  setGeometry(parentWidget()->rect());
  abre(QString());
}

namespace {

// F10 in the street field opens the panel.
class TeclaCep : public QObject {
 public:
  // The street field owns this filter and deletes it with itself; the panel is only borrowed.
  TeclaCep(QObject* campo, PainelCep* painel) : QObject(campo), m_painel(painel) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F10) {
      m_painel->abreSobreCorpo();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  PainelCep* m_painel;
};

}  // namespace

// The body owns the panel, so the caller must not delete it. The handlers copy the struct, which
// may be a temporary, but not the widgets it points to: these must exist whenever the panel
// signals. The panel is also the context object, so the connections end with it.
PainelCep* ligaAoEndereco(QWidget* corpo, const CamposEndereco& campos) {
  auto* painel = new PainelCep(corpo);
  campos.endereco->installEventFilter(new TeclaCep(campos.endereco, painel));
  QObject::connect(painel, &PainelCep::transferido, painel,
                   [painel, campos](const Endereco& e) { preenche(campos, e, painel->pelaLista()); });
  QObject::connect(painel, &PainelCep::fechado, painel,
                   [campos] { campos.endereco->setFocus(Qt::OtherFocusReason); });
  return painel;
}

}  // namespace registry::ceps

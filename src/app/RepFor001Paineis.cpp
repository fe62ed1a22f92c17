// The main window's panels over the customer list: notes, titles, group,
// contacts, numbers at the manufacturers, birthdays and the update panels.
#include "app/RepFor001Paineis.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "app/LookupForm.h"
#include "app/Paineis.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "app/Registros.h"
#include "data/Consultas.h"
#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/report/Report.h"
#include "platform/ui/BusyBar.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Fields.h"
#include "platform/ui/Make.h"
#include "platform/ui/Overlay.h"
#include "platform/ui/RadioGroup.h"
#include "platform/ui/ReportPreview.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

namespace app {

namespace {

constexpr unsigned kCorPainel = 14803425;
constexpr unsigned kCorCodigo = 15987699;
constexpr unsigned kCorFoco = 0x8CFFFF;
constexpr unsigned kCorSaida = 16051427;
const QColor kNavy = ui::tcolor(0x800000);
// the panels follow the list once its moves have paused this long
constexpr int kPausaDaLista = 200;

const QString kSemCliente = QStringLiteral("Cliente não existe!! - Voce deve cadastrar pelo menos um cliente");

db::Connection& principal() { return data::DataModule::instance()->main(); }
db::Connection& transf() { return data::DataModule::instance()->trans(); }

// Copies the widget's current palette and changes one role in it, so the other roles keep their
// colours. The evento method calls it on focus changes to switch a field between its two colours.
void pinta(QWidget* w, QPalette::ColorRole papel, unsigned cor) {
  QPalette p = w->palette();
  p.setColor(papel, ui::tcolor(cor));
  w->setPalette(p);
}

// The panel starts hidden and becomes visible only through mostra. The caller lays out its
// content; the overlay is set up before any of that content exists.
ui::Panel* painel(QWidget* pai, const char* nome) {
  auto* p = new ui::Panel(pai, QString::fromLatin1(nome));
  p->hide();
  ui::makeOverlay(p, ui::OverlayPlace::Kept, ui::tcolor(kCorPainel));
  return p;
}

QToolButton* botao(QWidget* pai, const char* nome, const QString& texto) {
  QToolButton* b = ui::toolButton(pai, nome, texto);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  return b;
}

QLabel* titulo(QWidget* pai, const char* nome) {
  QLabel* l = ui::label(pai, nome, QString(), kNavy);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setWordWrap(true);
  return l;
}

// A code field of a manufacturer: digits, the colour of code fields.
QLineEdit* campoCodigo(QWidget* pai, const char* nome) {
  QLineEdit* e = ui::digitsEdit(pai, nome, 6);
  pinta(e, QPalette::Base, kCorCodigo);
  ui::setWidthInChars(e, 8);
  return e;
}

// A row of buttons under a panel's content, to the left.
void linhaDeBotoes(QBoxLayout* v, std::initializer_list<QAbstractButton*> botoes) {
  auto* h = new QHBoxLayout;
  for (QAbstractButton* b : botoes) h->addWidget(b);
  h->addStretch();
  v->addLayout(h);
}

// "Forneça a senha" and its hidden field of six characters.
QLineEdit* linhaSenha(QWidget* pai, QBoxLayout* v, const char* rotulo, const char* campo) {
  auto* h = new QHBoxLayout;
  QLabel* l = ui::label(pai, rotulo, QStringLiteral("Forneça a senha"));
  h->addWidget(l);
  QLineEdit* e = ui::passwordEdit(pai, campo, 6, ui::TextCase::AsTyped);
  // what it hides says nothing to a screen reader: its name and label do
  e->setAccessibleName(QString::fromLatin1(campo));
  e->setAccessibleDescription(l->text());
  l->setBuddy(e);
  ui::setWidthInChars(e, 8);
  h->addWidget(e);
  h->addStretch();
  v->addLayout(h);
  return e;
}

bool eEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// A read-only table of the panel's own rows.
QTableView* tabela(QWidget* pai, const char* nome, QStandardItemModel* modelo) {
  QTableView* t = ui::tableView(pai, nome, modelo);
  t->verticalHeader()->hide();
  return t;
}

// A manufacturer's name, or nullopt when no manufacturer has the code.
std::optional<QString> representada(int codigo) {
  try {
    return data::consulta::nomeRepresentada(transf(), codigo);
  } catch (const db::Error&) {
    // A failed read gives the same empty result as an unknown code. Both callers then show
    // "Registro Inexiste" and keep the cursor in the code field.
    return std::nullopt;
  }
}

}  // namespace

// Builds the panels in the hidden state. The rounding loop at the end uses pointers that the monta
// methods fill in, so it has to come after all of them. The timer is single shot: each start
// pushes segueLista back by another 200 ms.
PaineisCliente::PaineisCliente(TRepFor001* janela) : QObject(janela), m_janela(janela) {
  m_segue = new QTimer(this);
  m_segue->setSingleShot(true);
  m_segue->setInterval(kPausaDaLista);
  connect(m_segue, &QTimer::timeout, this, &PaineisCliente::segueLista);
  montaObservacoes();
  montaDebitos();
  montaGrupo();
  montaContatos();
  montaNumeros();
  montaAniversariantes();
  montaVendedores();
  for (QWidget* p : {static_cast<QWidget*>(TelaCliObs), static_cast<QWidget*>(TelaDebCli2), static_cast<QWidget*>(TelaGru),
                     static_cast<QWidget*>(TelaContatos), static_cast<QWidget*>(TelaNumCli), static_cast<QWidget*>(TelAni),
                     static_cast<QWidget*>(TelaCon), static_cast<QWidget*>(TelaConGer), static_cast<QWidget*>(GravaObs),
                     static_cast<QWidget*>(ImprimeObs)})
    ui::ArredondaComponente(p);
}

// ---------------------------------------------------------------- field conventions

void PaineisCliente::aoEntrar(QWidget* w, std::function<void()> f) { m_entra.insert(w, std::move(f)); }
// The check returns true to let the user leave the field and false to hold him there. On false,
// evento brings the focus back, so the check itself should not move it.
void PaineisCliente::aoSair(QWidget* w, std::function<bool()> check) { m_sai.insert(w, std::move(check)); }
// There is one key handler per widget, as a second insert for the same widget replaces the first.
// The handler returns true for a key it has dealt with; false lets evento go on to its own
// handling of Enter and Esc.
void PaineisCliente::teclas(QWidget* w, std::function<bool(QKeyEvent*)> f) { m_teclas.insert(w, std::move(f)); }
// Stored in the same map as teclas, so a widget takes one or the other. A field that needs Esc and
// further keys, such as Rep, handles Esc inside its own teclas function.
void PaineisCliente::naTeclaEsc(QWidget* w, std::function<void()> f) {
  teclas(w, [f = std::move(f)](QKeyEvent* k) {
    if (k->key() != Qt::Key_Escape) return false;
    f();
    return true;
  });
}
void PaineisCliente::cores(QWidget* w, unsigned entra, unsigned sai) { m_cores.insert(w, {entra, sai}); }

// These are the panels whose fields contem counts as inside, which decides where Enter moves on
// and which keys m_key2 remembers. A new panel has to be added here as well as to its monta
// method.
QList<QWidget*> PaineisCliente::paineis() const {
  return {TelaCliObs, TelaDebCli2, TelaGru, TelaContatos, TelaNumCli, TelAni, TelaCon, TelaConGer};
}

bool PaineisCliente::contem(const QWidget* w) const {
  for (const QWidget* p : paineis())
    if (w == p || p->isAncestorOf(w)) return true;
  return false;
}

// Handles a key press or focus change of any widget passed in. True is returned only for a key
// that was dealt with here. The focus branches do their work on the side and return false, so the
// widget still receives its own event.
bool PaineisCliente::evento(QObject* o, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(o);
  if (!w) return false;
  switch (e->type()) {
    case QEvent::KeyPress: {
      // While a dialog is open the keys belong to it. Without this test an Esc meant for a message
      // box would also close the panel behind it.
      if (QApplication::activeModalWidget()) return false;
      auto* k = static_cast<QKeyEvent*>(e);
      if (m_teclas.contains(w) || contem(w)) {
        // Remembered before the handler runs, because the handler may move the focus and so cause
        // a FocusOut at once. That branch reads m_key2 and skips the exit check after Esc, which
        // lets the user leave a field holding an unknown code.
        m_key2 = k->key();
        const auto it = m_teclas.constFind(w);
        // The function runs straight from the map, so its entry must survive the call. Enter in
        // the title editor closes that editor from inside its own handler; this works because the
        // deletion, and with it the removal of the entry, is put off with deleteLater.
        if (it != m_teclas.constEnd() && it.value()(k)) return true;
        // Enter goes on to the next field of the panel
        if (eEnter(k) && qobject_cast<QLineEdit*>(w)) {
          // Moving the focus makes the field lose it, so a check registered with aoSair takes part
          // here too: Enter on a code field validates the code just as Tab does.
          w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
          return true;
        }
      }
      // an Esc no field took closes the panel on top, wherever the cursor is
      return k->key() == Qt::Key_Escape && fechaDoTopo();
    }
    case QEvent::FocusIn: {
      // The colour is set before the reason is looked at. A field that gets the focus back from a
      // closing dialog is painted again, though its entry action is not repeated.
      if (const auto c = m_cores.constFind(w); c != m_cores.constEnd())
        pinta(w, QPalette::Base, c->first);
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      // a window closing over the panel gives the focus back: no new entry
      if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
      if (const auto it = m_entra.constFind(w); it != m_entra.constEnd()) {
        // A copy is called rather than the stored function, so it stays valid even if the map
        // changes while the entry action runs.
        const auto f = it.value();
        f();
      }
      return false;
    }
    case QEvent::FocusOut: {
      if (const auto c = m_cores.constFind(w); c != m_cores.constEnd())
        pinta(w, QPalette::Base, c->second);
      const auto reason = static_cast<QFocusEvent*>(e)->reason();
      const auto it = m_sai.constFind(w);
      // The exit check is left out after Esc, when a window or popup takes the focus, while a
      // refocus is pending, and when the field has been hidden. Otherwise closing a panel or
      // opening a dialog would validate a field the user never meant to leave.
      if (it == m_sai.constEnd() || m_key2 == Qt::Key_Escape || reason == Qt::ActiveWindowFocusReason ||
          reason == Qt::PopupFocusReason || m_refoco || !w->isVisible())
        return false;
      const auto check = it.value();
      if (!check()) {
        m_refoco = true;
        QPointer<QWidget> campo = w;
        // The focus is still on its way to another widget, so it is brought back on the next pass
        // of the event loop. Until then m_refoco stays true and keeps other exit checks from
        // running. The QPointer covers a field deleted in between.
        QTimer::singleShot(0, this, [this, campo] {
          if (campo && campo->isVisible()) campo->setFocus(Qt::OtherFocusReason);
          m_refoco = false;
        });
      }
      return false;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------- showing, hiding, following

void PaineisCliente::mostra(QWidget* p, QPoint deslocamento) {
  // sized to what it holds (its lists' columns too) within the window, kept
  // inside it, in front
  p->move(m_janela->Tela1->mapTo(m_janela, QPoint(0, 0)) + deslocamento);
  // Calling show on a panel that is already visible changes nothing, so a panel opened again for
  // other content gets its new size here.
  if (p->isVisible()) ui::fitOverlay(p);
  p->show();
}

// Pairs each customer panel and the birthday panel with its own exit method, so Esc does the same
// as the panel's button, including where the focus goes. The two update panels are not in the
// table and are not closed this way.
bool PaineisCliente::fechaDoTopo() {
  const std::pair<QWidget*, std::function<void()>> fechos[] = {
      {TelaCliObs, [this] { CanCliObsClick(); }},    {TelaDebCli2, [this] { SpeedButton14Click(); }},
      {TelaGru, [this] { SGGruCliClick(); }},        {TelaContatos, [this] { SPRetClick(); }},
      {TelaNumCli, [this] { SpeedButton18Click(); }}, {TelAni, [this] { RetornaAniClick(); }}};
  // the window's children in their stacking order: the last is in front
  const QObjectList& filhos = m_janela->children();
  // Walks the window's children from the front and stops at the first visible panel, so one Esc
  // closes one panel. With the numbers in front of the group, SpeedButton18Click runs first and
  // the group stays open.
  for (auto c = filhos.crbegin(); c != filhos.crend(); ++c)
    for (const auto& [painel, fecho] : fechos)
      if (*c == painel && painel->isVisible()) {
        fecho();
        return true;
      }
  return false;
}

// Does nothing for a null, hidden or disabled widget, so callers need no test of their own. A
// field in a closed panel counts as hidden, which means mostra has to come before foca when a
// panel opens.
void PaineisCliente::foca(QWidget* w) {
  if (w && w->isVisible() && w->isEnabled()) w->setFocus(Qt::OtherFocusReason);
}

// The Esc mark is set before hide, since hiding takes the focus from the field inside and would
// start its exit check. The mark stays until another key or an opening method resets it, which is
// why those methods set m_key2 to 0.
void PaineisCliente::fecha(QWidget* p) {
  m_key2 = Qt::Key_Escape;  // closing is no exit of the panel's fields
  p->hide();
  foca(m_janela->DBGridCli);
}

// Called when the list moves. It reads nothing itself: if a panel that depends on the customer is
// open, it restarts the timer. Five moves 50 ms apart lead to one segueLista, 200 ms after the
// last of them.
void PaineisCliente::clienteMudou() {
  for (QWidget* p : {static_cast<QWidget*>(TelaCliObs), static_cast<QWidget*>(TelaDebCli2), static_cast<QWidget*>(TelaGru),
                     static_cast<QWidget*>(TelaContatos), static_cast<QWidget*>(TelaNumCli)})
    if (p->isVisible()) {
      m_segue->start();
      return;
    }
}

// True between a move of the list and the refresh that follows it. During that time the open
// panels may still show the customer from before.
bool PaineisCliente::seguePendente() const { return m_segue->isActive(); }

// Brings each open panel to the list's current customer. Each panel remembers the customer it
// shows, so one that is already right is not read again. The timer is stopped first so that a
// direct call is not followed by a second, delayed one.
void PaineisCliente::segueLista() {
  m_segue->stop();
  if (!m_janela->DBGridCli->hasCurrent()) return;  // nothing to follow: the panels stay
  const int codigo = m_janela->currentCustomerCode();
  // a note being typed is not thrown away: the panel stays on its customer
  if (TelaCliObs->isVisible() && codigo != CodCli && !CliObs->document()->isModified()) {
    // Only the customer changes; CodRep stays. The panel goes on to the new customer's note for
    // the same manufacturer. CodCli must be set before leObservacao, which reads by both codes.
    CodCli = codigo;
    tituloObservacao();
    leObservacao();
  }
  if (TelaDebCli2->isVisible() && codigo != CodCliDeb) {
    fechaEdicaoTitulo();  // a change half typed was for the other customer's title
    CodCliDeb = codigo;
    cabecalhoDebitos();
    // The rows are about to be replaced, so no title counts as chosen until the grid is entered
    // again. CicloPedClick refuses to go on while this is 0.
    CicloOk = 0;
    bool numero = false;
    const int rep = RepDebCli->text().toInt(&numero);
    listaDebitos(numero ? rep : 0);
  }
  // MostraGrupoCliente fills the panel itself when there is a group. The body is reached only when
  // there is none: the panel stays open but emptied, and m_cliGru is still set so that the same
  // customer is not looked up again.
  if (TelaGru->isVisible() && codigo != m_cliGru && !MostraGrupoCliente(codigo)) {
    m_cliGru = codigo;
    Label29->setText(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE"));
    TCliGru->removeRows(0, TCliGru->rowCount());
  }
  if (TelaContatos->isVisible() && codigo != m_cliCon) MostraContatosCliente();
  // When the panel was opened from a member in the group grid, m_numerosDaLista is false and it
  // stays on that member. Only preencheNumeros is used here, so the focus is left with the list
  // the user is moving through.
  if (TelaNumCli->isVisible() && m_numerosDaLista && codigo != m_cliNum) preencheNumeros(codigo);
}

// ---------------------------------------------------------------- notes

void PaineisCliente::montaObservacoes() {
  TelaCliObs = painel(m_janela, "TelaCliObs");
  auto* v = new QVBoxLayout(TelaCliObs);
  Label21 = titulo(TelaCliObs, "Label21");
  Label21->setMinimumWidth(680);
  v->addWidget(Label21);
  auto* linha = new QHBoxLayout;
  linha->addWidget(ui::label(TelaCliObs, "LabelRep", QStringLiteral("Codigo da representada")));
  Rep = campoCodigo(TelaCliObs, "Rep");
  linha->addWidget(Rep);
  SpeedButton10 = botao(TelaCliObs, "SpeedButton10", QStringLiteral("F2"));
  linha->addWidget(SpeedButton10);
  LR = ui::elidedLabel(TelaCliObs, "LR");
  linha->addWidget(LR, 1);
  v->addLayout(linha);
  CliObs = new QPlainTextEdit(TelaCliObs);
  CliObs->setObjectName(QStringLiteral("CliObs"));
  CliObs->setMinimumHeight(160);
  v->addWidget(CliObs, 1);
  Apresenta = ui::checkBox(TelaCliObs, "Apresenta",
                           QStringLiteral("Apresenta esta observação toda vez que se faz um pedido para este cliente"));
  Trans = ui::checkBox(TelaCliObs, "Trans", QStringLiteral("Deseja que esta observação seja transferida para a observação do pedido"));
  v->addWidget(Apresenta);
  v->addWidget(Trans);
  GravaObs = ui::pushButton(TelaCliObs, "GravaObs", QStringLiteral("Grava"));
  ImprimeObs = ui::pushButton(TelaCliObs, "ImprimeObs", QStringLiteral("Imprimir"));
  GravaObsGru = botao(TelaCliObs, "GravaObsGru", QStringLiteral("Grava pra todos no grupo"));
  DelCliObs = botao(TelaCliObs, "DelCliObs", QStringLiteral("Deletar"));
  CanCliObs = botao(TelaCliObs, "CanCliObs", QStringLiteral("Sair"));
  linhaDeBotoes(v, {GravaObs, ImprimeObs, GravaObsGru, DelCliObs, CanCliObs});

  connect(GravaObs, &QPushButton::clicked, this, &PaineisCliente::GravaObsClick);
  connect(ImprimeObs, &QPushButton::clicked, this, &PaineisCliente::ImprimeObsClick);
  connect(GravaObsGru, &QToolButton::clicked, this, &PaineisCliente::GravaObsGruClick);
  connect(DelCliObs, &QToolButton::clicked, this, &PaineisCliente::DelCliObsClick);
  connect(CanCliObs, &QToolButton::clicked, this, &PaineisCliente::CanCliObsClick);

  // the code field: the note of the manufacturer typed
  auto consulta = [this] {
    const auto row = app::abreConsulta(23);
    // The chosen code is only written into the field. The focus goes to Rep because the note is
    // read by the check that runs on leaving it, not by the choice itself.
    Rep->setText(QString::number(app::codigoEscolhido(row)));
    foca(Rep);
  };
  connect(SpeedButton10, &QToolButton::clicked, this, consulta);
  cores(Rep, kCorFoco, kCorCodigo);
  // What is on screen belongs to the code typed before, so entering the field empties it and the
  // exit check loads the note for the new code. GravaObsClick sets m_mantemNota to get past this.
  aoEntrar(Rep, [this] {
    if (m_mantemNota) return;
    LR->clear();
    CliObs->clear();
    Apresenta->setChecked(false);
    Trans->setChecked(false);
  });
  teclas(Rep, [this, consulta](QKeyEvent* k) {
    if (k->key() == Qt::Key_Escape) {
      CanCliObsClick();
      return true;
    }
    if (k->key() == Qt::Key_F2) {
      consulta();
      return true;
    }
    return false;
  });
  // An empty field counts as 0, which needs no manufacturer and is not looked up. For 12, the name
  // is fetched first: if there is none, false holds the cursor here; otherwise the name goes to LR
  // and the note of customer CodCli for manufacturer 12 is read.
  aoSair(Rep, [this] {
    if (Rep->text().isEmpty()) Rep->setText(QStringLiteral("0"));
    const int codigo = Rep->text().toInt();
    if (codigo != 0) {
      const auto nome = representada(codigo);
      if (!nome) {
        ui::Dialogs::mensagem(QStringLiteral("Registro Inexiste"));
        return false;
      }
      LR->setText(*nome);
    }
    // Set only after the code has been accepted, so an unknown one leaves CodRep as it was. It
    // must come before leObservacao, which takes the manufacturer from it.
    CodRep = codigo;
    leObservacao();
    // Judged by what the read left on screen. A note without text but with one of the boxes ticked
    // still counts as a note and brings no message.
    if (CliObs->toPlainText().isEmpty() && !Apresenta->isChecked() && !Trans->isChecked())
      ui::Dialogs::mensagem(QStringLiteral("NÃO HÁ OBSERVAÇÃO PARA ESTE CLIENTE COM ESTA REPRESENTADA..."));
    // on to the memo, unless the user went elsewhere (the list)
    QTimer::singleShot(0, CliObs, [this] {
      // Looked at on the next pass of the event loop, when the focus has settled. Inside the exit
      // check it is still moving, and a click on the list could not be told from a step to the
      // next field.
      QWidget* f = QApplication::focusWidget();
      if (!f || contem(f)) foca(CliObs);
    });
    return true;
  });
  cores(CliObs, kCorFoco, kCorSaida);
  // Esc goes back one step at a time: from the memo to the code field, whose entry action empties
  // the memo, and from there out of the panel.
  naTeclaEsc(CliObs, [this] { foca(Rep); });
}

// The text comes from the list's current row, not from CodCli. It is right only while both mean
// the same customer, so callers set CodCli from that row in the same step.
void PaineisCliente::tituloObservacao() {
  auto campo = [this](const char* nome) {
    return core::fromStored(m_janela->DBGridCli->currentValue(QString::fromLatin1(nome)).toString());
  };
  Label21->setText(QStringLiteral("OBSERVAÇÃO - ") + campo("NOME") + QStringLiteral(" / ") + campo("CGC") +
                   QStringLiteral(" / ") + campo("CIDADE") + QStringLiteral(" - ") + campo("UF"));
}

// Reads the note for CodCli and CodRep and keeps what was read as the basis for the next save.
// With m_notaDe at -1 nothing could be read; with m_notaDe equal to CodRep and m_notaLida empty,
// the read worked and there was no note.
void PaineisCliente::leObservacao() {
  CliObs->clear();
  Apresenta->setChecked(false);
  Trans->setChecked(false);
  m_notaDe = -1;
  m_notaLida.reset();
  try {
    const auto o = data::consulta::observacaoCliente(principal(), CodCli, CodRep);
    m_notaDe = CodRep;
    m_notaLida = o;
    if (o) {
      CliObs->setPlainText(o->texto);
      Apresenta->setChecked(o->apresenta);
      Trans->setChecked(o->transfere);
    }
  } catch (const db::Error&) {
    // an unreadable note leaves the memo empty
  }
  // Filling the memo is not typing. The mark is cleared so that segueLista, which holds the panel
  // on its customer while the document is modified, reacts only to what the user enters
  // afterwards.
  CliObs->document()->setModified(false);
}

void PaineisCliente::SBObsCliClick() {
  if (!m_janela->DBGridCli->hasCurrent()) {
    ui::Dialogs::mensagem(kSemCliente);
    return;
  }
  CodCli = m_janela->currentCustomerCode();
  LR->setText(QStringLiteral("  "));
  Rep->setText(QStringLiteral("0"));
  // The panel opens on the note that belongs to no particular manufacturer, code 0. Both codes
  // have to be set before leObservacao reads with them.
  CodRep = 0;
  leObservacao();
  tituloObservacao();
  // A panel closed earlier leaves Esc in m_key2. Without this reset the first exit from the code
  // field would skip its check and the note would not be read.
  m_key2 = 0;
  mostra(TelaCliObs, {0, 0});
  foca(CliObs);
}

void PaineisCliente::GravaObsClick() {
  if (CodCli == 0) return;
  bool alterado = false;
  const data::consulta::ObservacaoCliente nota{CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked()};
  try {
    // If the last read was not for this manufacturer, or failed, there is no earlier state to
    // compare with and the note is stored directly. Otherwise m_notaLida goes along, and a result
    // other than Saved means the stored note no longer matches what was shown here.
    if (m_notaDe != CodRep) {
      alterado = data::consulta::gravaObservacaoCliente(principal(), CodCli, CodRep, nota);
    } else if (data::consulta::gravaObservacaoCliente(principal(), CodCli, CodRep, nota, m_notaLida, &alterado) !=
               data::SaveOutcome::Saved) {
      // nothing stored: the note as the other workstation left it is shown
      leObservacao();
      foca(CliObs);
      ui::Dialogs::mensagem(registros::alteradoPorOutro());
      return;
    }
    m_notaDe = CodRep;
    // The note is read back so that the next save is compared with what is stored now. With the
    // old state kept, a second save in a row would look like a change made by somebody else.
    m_notaLida = data::consulta::observacaoCliente(principal(), CodCli, CodRep);
  } catch (const db::Error& e) {
    // the note was not stored: said, or the user would take it as kept
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  CliObs->document()->setModified(false);
  ui::Dialogs::mensagem(alterado ? QStringLiteral("Registro ALTERADO") : QStringLiteral("Registro Incluido"));
  // the note saved stays in sight: saving again must not store an emptied memo
  m_mantemNota = true;
  foca(Rep);
  // The entry action of Rep runs inside the foca call above, so the flag is needed just that long.
  // The next time the user enters the field, it empties the memo as usual.
  m_mantemNota = false;
}

void PaineisCliente::DelCliObsClick() {
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro?"), ui::Buttons::YesNoCancel) == ui::Answer::Yes) {
    bool numero = false;
    // Unlike the exit check, this does not take an empty field as 0. The conversion fails on empty
    // text and the user is asked for a code, so the general note is deleted only if a zero stands
    // in the field.
    const int codigo = Rep->text().trimmed().toInt(&numero);
    if (!numero) {
      ui::Dialogs::mensagem(QStringLiteral("COLOQUE UM CÓDIGO VÁLIDO PARA A REPRESENTADA OU ZERO"));
      foca(Rep);
      return;
    }
    // The code now in the field decides which note is deleted, even if the memo was loaded for
    // another one. CodRep follows it so that later steps work on the same manufacturer.
    CodRep = codigo;
    try {
      data::consulta::eliminaObservacaoCliente(principal(), CodCli, CodRep);
      ui::Dialogs::mensagem(QStringLiteral("Registro Excluído"));
    } catch (const db::Error& e) {
      ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    }
  }
  CliObs->clear();
  CliObs->document()->setModified(false);
  foca(Rep);
}

void PaineisCliente::GravaObsGruClick() {
  // the group of the panel's customer, who may be other than the list's
  // while a note is being typed
  int grupo = 0;
  try {
    // The group stays 0 when the customer is not found or cannot be read, and that 0 is passed on
    // to the save below.
    if (const auto c = paineis::cliente(principal(), CodCli)) grupo = c->toInt("CODGRU");
  } catch (const db::Error&) {
  }
  std::optional<int> feitos;
  try {
    feitos = paineis::gravaObservacaoGrupo(principal(), grupo, CodRep,
                                           {CliObs->toPlainText(), Apresenta->isChecked(), Trans->isChecked()});
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);  // nothing was written
    return;
  }
  // There are three outcomes: an exception is reported above, an empty result means there was no
  // group to write to, and a value means the note was stored. The modified mark is cleared only in
  // the last case.
  if (!feitos) {
    ui::Dialogs::mensagem(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLEIENTE"));
    foca(CliObs);
    return;
  }
  CliObs->document()->setModified(false);
  ui::Dialogs::mensagem(QStringLiteral("PROCESSO EFETIVADO!!!"));
}

void PaineisCliente::ImprimeObsClick() {
  std::optional<data::consulta::ObservacaoCliente> nota;
  std::optional<data::Row> cli;
  try {
    // The stored note is printed, not the memo, so text typed since the last save does not appear
    // in the report. A note that is missing or cannot be read ends in the message below.
    nota = data::consulta::observacaoCliente(principal(), CodCli, CodRep);
    if (nota) cli = paineis::cliente(principal(), CodCli);
  } catch (const db::Error&) {
    nota.reset();
  }
  if (!nota || !cli) {
    ui::Dialogs::mensagem(QStringLiteral("NÃO CONSIGO LER A OBSEFVAÇÃO"));
    foca(ImprimeObs);
    return;
  }
  m_janela->PreparaClienteAtual();
  auto r = paineis::relatorioObservacao(*cli, nota->texto);
  QString erro;
  if (!ui::showPreview(*r, m_janela, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
}

// Does not use fecha, because the notes may be open together with the group panel. In that case
// the focus returns to the group's grid and not to the customer list. The Esc mark is again set
// before hiding.
void PaineisCliente::CanCliObsClick() {
  m_key2 = Qt::Key_Escape;
  TelaCliObs->hide();
  foca(TelaGru->isVisible() ? static_cast<QWidget*>(DBGrid1) : m_janela->DBGridCli);
}

// ---------------------------------------------------------------- titles

void PaineisCliente::montaDebitos() {
  TelaDebCli2 = painel(m_janela, "TelaDebCli2");
  auto* v = new QVBoxLayout(TelaDebCli2);
  Label32 = titulo(TelaDebCli2, "Label32");
  v->addWidget(Label32);
  Lv = ui::label(TelaDebCli2, "Lv", QString(), kNavy);
  v->addWidget(Lv);
  auto* linha = new QHBoxLayout;
  linha->addWidget(ui::label(TelaDebCli2, "LabelRepDebCli", QStringLiteral("Codigo da representada")));
  RepDebCli = campoCodigo(TelaDebCli2, "RepDebCli");
  linha->addWidget(RepDebCli);
  SpeedButton13 = botao(TelaDebCli2, "SpeedButton13", QStringLiteral("F2"));
  linha->addWidget(SpeedButton13);
  LRDebCli = ui::elidedLabel(TelaDebCli2, "LRDebCli");
  linha->addWidget(LRDebCli, 1);
  SpeedButton14 = botao(TelaDebCli2, "SpeedButton14", QStringLiteral("SAIR"));
  CicloPed = botao(TelaDebCli2, "CicloPed", QStringLiteral("Ciclo Pedido"));
  Executa = botao(TelaDebCli2, "Executa", QStringLiteral("IMPRIMIR"));
  for (QToolButton* b : {SpeedButton14, CicloPed, Executa}) linha->addWidget(b);
  v->addLayout(linha);
  auto* filtros = new QHBoxLayout;
  TipoDebCli = new ui::RadioGroup(QStringLiteral("Tipo de consulta débito do cliente"),
                                  {QStringLiteral("Todos"), QStringLiteral("Os quitados"), QStringLiteral("Os abertos")},
                                  TelaDebCli2, QStringLiteral("TipoDebCli"), true);
  // The order of the choices matters: listaDebitos and ExecutaClick turn the index directly into a
  // TipoDebito. Adding or moving an item means changing that enumeration to match.
  TipoDebCli->setItemIndex(0);
  filtros->addWidget(TipoDebCli);
  filtros->addWidget(ui::label(TelaDebCli2, "LabelPesquisa", QStringLiteral("Pesquisa")));
  Pesquisa = ui::lineEdit(TelaDebCli2, "Pesquisa", 20, ui::TextCase::Upper);
  ui::setWidthInChars(Pesquisa, 14);
  filtros->addWidget(Pesquisa);
  TipPes = new ui::RadioGroup(QStringLiteral("Tipo de pesquisa"), {QStringLiteral("Por NF"), QStringLiteral("Por Pedido")},
                              TelaDebCli2, QStringLiteral("TipPes"), true);
  TipPes->setItemIndex(0);
  filtros->addWidget(TipPes);
  ActivityIndicator2 = new ui::BusyBar(TelaDebCli2);
  ActivityIndicator2->setObjectName(QStringLiteral("ActivityIndicator2"));
  ActivityIndicator2->setFixedSize(60, 16);
  ActivityIndicator2->hide();
  filtros->addWidget(ActivityIndicator2);
  filtros->addStretch();
  v->addLayout(filtros);
  DBGridDebCli = ui::dataGrid(TelaDebCli2, "DBGridDebCli",
                              {{QStringLiteral("TITULO"), QStringLiteral("TITULO"), 90},
                               {QStringLiteral("NRPEDIDO"), QStringLiteral("NrPed."), 60, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("DATAVENCIMENTO"), QStringLiteral("Dt.Vct."), 85},
                               {QStringLiteral("DATAPAGAMENTO"), QStringLiteral("Dt.Pgto."), 85},
                               {QStringLiteral("NRDIASATRASO"), QStringLiteral("Nr.Atraso"), 70, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("VALOR"), QStringLiteral("VALOR"), 95, Qt::AlignRight | Qt::AlignVCenter,
                                QStringLiteral("##,###,##0.00")},
                               {QStringLiteral("NF"), QStringLiteral("NF"), 80},
                               {QStringLiteral("DOCUMENTO"), QStringLiteral("DOCUMENTO"), 100},
                               {QStringLiteral("SITUACAO"), QStringLiteral("1=quitado"), 70, Qt::AlignRight | Qt::AlignVCenter},
                               {QStringLiteral("REPRESENTADA"), QStringLiteral("Cod.Rep"), 65, Qt::AlignRight | Qt::AlignVCenter}});
  DBGridDebCli->setSelectionBehavior(QAbstractItemView::SelectRows);
  DBGridDebCli->setMinimumHeight(200);
  v->addWidget(DBGridDebCli, 1);

  connect(SpeedButton14, &QToolButton::clicked, this, &PaineisCliente::SpeedButton14Click);
  connect(CicloPed, &QToolButton::clicked, this, &PaineisCliente::CicloPedClick);
  connect(Executa, &QToolButton::clicked, this, &PaineisCliente::ExecutaClick);
  connect(SpeedButton13, &QToolButton::clicked, this, [this] {
    if (m_key2 != Qt::Key_Escape) consultaRepresentadaDebitos();
  });
  connect(Pesquisa, &QLineEdit::textChanged, this, &PaineisCliente::PesquisaChange);
  // a new situation lists again from the manufacturer field
  for (ui::RadioGroup* g : {TipoDebCli, TipPes})
    connect(g, &ui::RadioGroup::clicked, this, [this] {
      m_key2 = 0;
      // The titles are listed by the entry action of RepDebCli. If the field already has the
      // focus, foca would bring no FocusIn, so the action is called directly.
      if (RepDebCli->hasFocus()) RepDebCliEnter();
      else foca(RepDebCli);
    });

  cores(RepDebCli, kCorFoco, kCorCodigo);
  aoEntrar(RepDebCli, [this] { RepDebCliEnter(); });
  aoSair(RepDebCli, [this] { return RepDebCliExit(); });
  teclas(RepDebCli, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Escape) {
      SpeedButton14Click();
      return true;
    }
    if (k->key() == Qt::Key_F2) {
      consultaRepresentadaDebitos();
      return true;
    }
    return false;
  });
  naTeclaEsc(Pesquisa, [this] { foca(RepDebCli); });
  cores(DBGridDebCli, kCorFoco, kCorSaida);
  // Entering the grid counts as choosing a title and allows CicloPedClick to go on. Going back to
  // the code field sets it to 0 again.
  aoEntrar(DBGridDebCli, [this] { CicloOk = 1; });
  teclas(DBGridDebCli, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Escape) {
      foca(RepDebCli);
      return true;
    }
    if (k->key() == Qt::Key_Delete && (k->modifiers() & Qt::ControlModifier)) {
      eliminaTituloAtual();
      return true;
    }
    if (eEnter(k) || k->key() == Qt::Key_F2) {
      editaTitulo();
      return true;
    }
    return false;
  });
  connect(DBGridDebCli, &QAbstractItemView::doubleClicked, this, [this] { editaTitulo(); });
}

// Takes the customer from the list's current row. If the seller cannot be read the name stays
// blank and the rest of the heading is still shown.
void PaineisCliente::cabecalhoDebitos() {
  auto campo = [this](const char* nome) { return m_janela->DBGridCli->currentValue(QString::fromLatin1(nome)); };
  std::optional<QString> vendedor;
  try {
    vendedor = paineis::nomeVendedor(transf(), campo("CODVEN").toInt());
  } catch (const db::Error&) {
  }
  Lv->setText(QStringLiteral("Vendedor: ") + vendedor.value_or(QString()));
  Label32->setText(QStringLiteral("DEBITO DO CLIENTE - ") + core::fromStored(campo("NOME").toString()) +
                   QStringLiteral(" / ") + core::fromStored(campo("CGC").toString()));
}

void PaineisCliente::listaDebitos(int codRep) {
  try {
    DBGridDebCli->open(paineis::titulos(transf(), CodCliDeb, paineis::TipoDebito(std::max(0, TipoDebCli->itemIndex())), codRep));
  } catch (const db::Error&) {
    DBGridDebCli->clearRows();
  }
}

void PaineisCliente::SBDebCliClick() {
  CodCliDeb = m_janela->DBGridCli->hasCurrent() ? m_janela->currentCustomerCode() : 0;
  cabecalhoDebitos();
  m_key2 = 0;
  mostra(TelaDebCli2, {0, 0});
  // entering the field lists the titles; it may have had the focus already
  m_listou = false;
  foca(RepDebCli);
  // Setting the focus normally runs RepDebCliEnter, which sets m_listou. If the field had the
  // focus already there is no such event and the flag is still false, so the list is filled here.
  // Either way the titles are read once.
  if (!m_listou) RepDebCliEnter();
}

// Starts the panel's cycle again: the customer is taken from the list and the titles are shown
// with code 0, whatever code is still in the field. That code takes effect only when the field is
// left.
void PaineisCliente::RepDebCliEnter() {
  m_key2 = 0;
  CicloOk = 0;
  LRDebCli->clear();
  CodCliDeb = m_janela->DBGridCli->hasCurrent() ? m_janela->currentCustomerCode() : 0;
  m_listou = true;
  listaDebitos(0);
}

bool PaineisCliente::RepDebCliExit() {
  CodCliDeb = m_janela->DBGridCli->hasCurrent() ? m_janela->currentCustomerCode() : 0;
  if (RepDebCli->text().isEmpty()) RepDebCli->setText(QStringLiteral("0"));
  const int codigo = RepDebCli->text().toInt();
  // With 0 there is nothing to look up and nothing to list again, since entering the field has
  // already shown the titles with that code.
  if (codigo == 0) return true;
  const auto nome = representada(codigo);
  if (!nome) {
    ui::Dialogs::mensagem(QStringLiteral("Registro Inexiste"));
    return false;
  }
  LRDebCli->setText(*nome);
  listaDebitos(codigo);
  return true;
}

void PaineisCliente::consultaRepresentadaDebitos() {
  // RepDebCliEnter and RepDebCliExit both take the customer from the list's current row. The list
  // is therefore put back on its customer after the choice window closes and before the focus
  // returns to the field.
  m_janela->GuardaCliente();
  const auto row = app::abreConsulta(23);
  m_janela->RelocalizaCliente(m_janela->sessao().CodCliGuarda);
  RepDebCli->setText(QString::number(app::codigoEscolhido(row)));
  foca(RepDebCli);
}

// Runs on each change of the text. Emptying it goes back to the list with code 0, and otherwise
// item 1 of TipPes searches by order and item 0 by NF. If a search fails, the rows already shown
// stay.
void PaineisCliente::PesquisaChange() {
  if (!TelaDebCli2->isVisible()) return;
  if (Pesquisa->text().isEmpty()) {
    listaDebitos(0);
    return;
  }
  try {
    DBGridDebCli->open(paineis::pesquisaTitulos(transf(), CodCliDeb, TipPes->itemIndex() == 1, Pesquisa->text()));
  } catch (const db::Error&) {
  }
}

void PaineisCliente::eliminaTituloAtual() {
  if (!DBGridDebCli->hasCurrent()) return;
  if (ui::Dialogs::question(QStringLiteral("Elimina Registro?"), ui::Buttons::YesNo) != ui::Answer::Yes) return;
  // Taken before the deletion so that relistaTitulos can put the cursor back near the same place.
  // The title is identified by its REPRESENTADA and SEQ together; SEQ comes from the query row and
  // has no column in the grid.
  const int row = DBGridDebCli->currentRow();
  try {
    paineis::eliminaTitulo(transf(), DBGridDebCli->currentValue(QStringLiteral("REPRESENTADA")).toInt(),
                           DBGridDebCli->currentValue(QStringLiteral("SEQ")).toInt());
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return;
  }
  relistaTitulos(row);
}

void PaineisCliente::relistaTitulos(int row) {
  bool numero = false;
  const int rep = RepDebCli->text().toInt(&numero);
  if (!Pesquisa->text().isEmpty()) PesquisaChange();
  else listaDebitos(numero ? rep : 0);
  // The old position may no longer exist. If row 4, the last of five counted from 0, was deleted,
  // four rows are left and the cursor goes to min(4, 3) = 3. With an empty list the result is -1.
  DBGridDebCli->setCurrentRow(std::min(row, DBGridDebCli->rows()->rowCount() - 1));
}

void PaineisCliente::editaTitulo() {
  // Only one cell is edited at a time, so a second Enter or double click is ignored while
  // EditaTitulo is set. The field name comes from the model by column, and tituloAlteravel decides
  // which fields may be changed.
  if (EditaTitulo || !DBGridDebCli->hasCurrent()) return;
  const QModelIndex i = DBGridDebCli->currentIndex();
  const QString coluna = DBGridDebCli->rows()->columns().value(i.column()).field;
  if (!paineis::tituloAlteravel(coluna)) return;
  const QVariant atual = DBGridDebCli->currentValue(coluna);
  // a date typed as in every date field and cell, a value within money's limit
  if (paineis::tituloEmData(coluna)) {
    ui::DateEdit* data = ui::cellDateEdit(DBGridDebCli->viewport());
    data->setDate(atual.toDate());
    EditaTitulo = data;
  } else {
    EditaTitulo = new QLineEdit(DBGridDebCli->viewport());
    QString texto = atual.isNull() ? QString() : atual.toString();
    if (coluna == QLatin1String("VALOR")) {
      ui::limitaNumero(EditaTitulo, ui::Limite{});
      if (!atual.isNull()) texto = core::Money::fromDouble(atual.toDouble()).toFixedText(2);
    }
    EditaTitulo->setText(texto);
  }
  EditaTitulo->setObjectName(QStringLiteral("EditaTitulo"));
  // The editor carries its own field name. The gravaTitulo method reads it from here and so does
  // not depend on which column is current when Enter is pressed.
  EditaTitulo->setProperty("coluna", coluna);
  EditaTitulo->setGeometry(DBGridDebCli->visualRect(i));
  EditaTitulo->show();
  EditaTitulo->selectAll();
  EditaTitulo->setFocus(Qt::OtherFocusReason);
  teclas(EditaTitulo, [this](QKeyEvent* k) {
    if (k->key() == Qt::Key_Escape) {
      fechaEdicaoTitulo();
      return true;
    }
    if (!eEnter(k)) return false;
    // A successful save has already closed the editor in order to list again, and this second call
    // then finds EditaTitulo null and returns. On a failed save it is skipped.
    if (gravaTitulo()) fechaEdicaoTitulo();
    return true;
  });
  // its keys go with it (not while they run: Enter closes it from there)
  connect(EditaTitulo, &QObject::destroyed, this, [this](QObject* o) { m_teclas.remove(static_cast<QWidget*>(o)); });
  // This signal also comes with Enter, while the editor still has the focus, and that case is left
  // to the key handler. The m_refoco test keeps the editor open while the invalid value message
  // has the focus. Closing is delayed because the signal is still being sent by the editor.
  connect(EditaTitulo, &QLineEdit::editingFinished, this, [this] {
    // leaving the editor without Enter drops the change
    if (EditaTitulo && !EditaTitulo->hasFocus() && !m_refoco)
      QTimer::singleShot(0, this, [this] { fechaEdicaoTitulo(); });
  });
}

// Turns the editor's text into a value for the field, stores it and lists the titles again. False
// means nothing was stored, and the key handler then leaves the editor open.
bool PaineisCliente::gravaTitulo() {
  const QString coluna = EditaTitulo->property("coluna").toString();
  QString texto = EditaTitulo->text();
  bool dataInvalida = false;
  if (const auto* data = qobject_cast<const ui::DateEdit*>(EditaTitulo)) {
    // A blank date is allowed and goes on as empty text. One that was typed but is not a valid
    // date is refused here, before valorTitulo sees it, so it cannot pass for a blank one.
    texto = data->isBlank() ? QString() : core::formatDate(data->date());
    dataInvalida = !data->isBlank() && !data->date().isValid();
  }
  const std::optional<QVariant> valor = dataInvalida ? std::nullopt : paineis::valorTitulo(coluna, texto);
  if (!valor) {
    m_refoco = true;  // the message takes the focus for a moment
    ui::Dialogs::mensagem(paineis::tituloEmData(coluna) ? ui::kInvalidCellDate
                                                        : QStringLiteral("Valor inválido para %1").arg(coluna));
    m_refoco = false;
    // The message runs its own event loop, during which the editor may have been closed, so the
    // pointer is tested again.
    if (EditaTitulo) EditaTitulo->setFocus(Qt::OtherFocusReason);
    return false;
  }
  const int row = DBGridDebCli->currentRow();
  try {
    paineis::alteraTitulo(transf(), DBGridDebCli->currentValue(QStringLiteral("REPRESENTADA")).toInt(),
                          DBGridDebCli->currentValue(QStringLiteral("SEQ")).toInt(), coluna, *valor);
  } catch (const db::Error& e) {
    ui::Dialogs::messageBox(e.text(), ui::Icon::Error);
    return false;
  }
  // The column is noted and the editor closed before the titles are read again, because opening
  // the query replaces the rows the editor lies over. Afterwards the same column becomes current
  // in the row that relistaTitulos chose.
  const int col = DBGridDebCli->currentIndex().column();
  fechaEdicaoTitulo();
  relistaTitulos(row);
  DBGridDebCli->setCurrentIndex(DBGridDebCli->model()->index(DBGridDebCli->currentRow(), col));
  return true;
}

void PaineisCliente::fechaEdicaoTitulo() {
  if (!EditaTitulo) return;
  QLineEdit* e = EditaTitulo;
  // Cleared before hide, since hiding can make the editor report that editing has finished, and
  // that handler tests this pointer. The focus is asked for before hiding as well, because a
  // hidden editor no longer has it. Deletion waits, as the call may come from the editor's own key
  // handler.
  EditaTitulo = nullptr;
  const bool tinhaFoco = e->hasFocus();
  e->hide();
  e->deleteLater();
  if (tinhaFoco) DBGridDebCli->setFocus(Qt::OtherFocusReason);
}

void PaineisCliente::CicloPedClick() {
  // A current row is not enough, as the grid may have one right after listing. The user must also
  // have entered the grid since then, which sets CicloOk to 1.
  if (CicloOk == 0 || !DBGridDebCli->hasCurrent()) {
    ui::Dialogs::mensagem(QStringLiteral("DEVE SELECIONAR O TITULO"));
    foca(RepDebCli);
    return;
  }
  if (!m_janela->DBGridCli->hasCurrent()) {
    ui::Dialogs::mensagem(kSemCliente);
    return;
  }
  // Kept across the modal window so that the list can be set back to the same customer when it
  // closes.
  const int codigo = m_janela->currentCustomerCode();
  app::WindowRegistry::instance().showModal(
      83, {{QStringLiteral("Pedido"), DBGridDebCli->currentValue(QStringLiteral("NRPEDIDO")).toInt()}});
  m_janela->RelocalizaCliente(codigo);
}

void PaineisCliente::ExecutaClick() {
  ActivityIndicator2->show();
  ActivityIndicator2->start();
  Executa->setEnabled(false);
  bool numero = false;
  const int codRep = RepDebCli->text().toInt(&numero);
  // Text that is not a number, such as an empty field, is treated as 0 and shown that way, so the
  // field agrees with what the report covers.
  if (!numero) RepDebCli->setText(QStringLiteral("0"));
  QVector<QVariantMap> lista;
  try {
    // The report reads its own data and does not take the grid's rows, so a search typed in
    // Pesquisa does not narrow it. The situation chosen in TipoDebCli does apply. If the read
    // fails, the list stays empty and the report is still prepared.
    lista = paineis::listaDebitos(principal(), transf(), CodCliDeb, numero ? codRep : 0,
                                  paineis::TipoDebito(std::max(0, TipoDebCli->itemIndex())));
  } catch (const db::Error&) {
  }
  paineis::TextosDebitos textos;
  textos.firma = m_janela->sessao().firma.toText("NOME");
  textos.cliente = m_janela->DBGridCli->currentValue(QStringLiteral("NOME")).toString();
  if (numero && codRep != 0) textos.representada = LRDebCli->text();
  ActivityIndicator2->stop();
  ActivityIndicator2->hide();
  Executa->setEnabled(true);
  Executa->setText(QStringLiteral("IMPRIMIR"));
  auto r = paineis::relatorioDebitos(lista, textos);
  QString erro;
  if (!ui::showPreview(*r, m_janela, &erro)) ui::Dialogs::messageBox(erro, ui::Icon::Error);
}

void PaineisCliente::SpeedButton14Click() { fecha(TelaDebCli2); }

// ---------------------------------------------------------------- group

void PaineisCliente::montaGrupo() {
  TelaGru = painel(m_janela, "TelaGru");
  auto* v = new QVBoxLayout(TelaGru);
  Label29 = titulo(TelaGru, "Label29");
  v->addWidget(Label29);
  // Eight columns in a fixed order: MostraGrupoCliente appends its items by position, so headings,
  // widths and items must change together. The FAX field, for example, appears under TELEFONE2.
  TCliGru = new QStandardItemModel(0, 8, this);
  TCliGru->setObjectName(QStringLiteral("TCliGru"));
  const char* const titulos[8] = {"Codigo", "Nome", "CNPJ", "TELEFONE", "TELEFONE2", "CIDADE", "EMAIL", "Situacao"};
  for (int c = 0; c < 8; ++c) TCliGru->setHeaderData(c, Qt::Horizontal, QString::fromLatin1(titulos[c]));
  DBGrid1 = tabela(TelaGru, "DBGrid1", TCliGru);
  const int larguras[8] = {39, 205, 99, 98, 127, 156, 210, 52};
  for (int c = 0; c < 8; ++c) DBGrid1->setColumnWidth(c, larguras[c]);
  ui::fitGridToFont(DBGrid1);
  DBGrid1->setMinimumHeight(220);
  v->addWidget(DBGrid1, 1);
  SGGruCli = botao(TelaGru, "SGGruCli", QStringLiteral("Retorna"));
  SpeedButton34 = botao(TelaGru, "SpeedButton34", QStringLiteral("Num. cliente nas representadas"));
  linhaDeBotoes(v, {SGGruCli, SpeedButton34});
  connect(SGGruCli, &QToolButton::clicked, this, &PaineisCliente::SGGruCliClick);
  connect(SpeedButton34, &QToolButton::clicked, this, [this] {
    const QModelIndex i = DBGrid1->currentIndex();
    if (!i.isValid()) return;
    // Marks the numbers as those of a group member. Without this, the next move of the customer
    // list would make segueLista replace them with another customer's numbers.
    m_numerosDaLista = false;
    MostraNumerosCliente(TCliGru->item(i.row(), 0)->data(Qt::DisplayRole).toInt());
  });
  naTeclaEsc(DBGrid1, [this] { SGGruCliClick(); });
}

// Reads the group and its members before it touches the panel. With no group, or after a failed
// read, it returns false and the panel still shows what it had; the caller decides whether to give
// a message or empty it.
bool PaineisCliente::MostraGrupoCliente(int codCli) {
  std::optional<paineis::Grupo> grupo;
  QVector<data::Row> membros;
  try {
    grupo = paineis::grupoDoCliente(principal(), codCli);
    if (grupo) membros = paineis::membrosGrupo(principal(), grupo->codigo);
  } catch (const db::Error&) {
    grupo.reset();
  }
  if (!grupo) return false;
  m_cliGru = codCli;
  Label29->setText(QStringLiteral("GRUPO: ") + grupo->descricao);
  TCliGru->removeRows(0, TCliGru->rowCount());
  for (const data::Row& m : membros) {
    const int situacao = m.toInt("SITUACAO");
    // the members not active in red
    const QColor cor = situacao != 0 ? QColor(Qt::red) : kNavy;
    QList<QStandardItem*> linha;
    // Adds one cell to the row in the member's colour and returns it, so the caller can still
    // align it. The value is stored as it comes, and a code remains a number that the numbers
    // button can read back.
    auto item = [&](const QVariant& valor) {
      auto* it = new QStandardItem;
      it->setData(valor, Qt::DisplayRole);
      it->setForeground(cor);
      it->setEditable(false);
      linha << it;
      return it;
    };
    item(m.toInt("CODIGO"))->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (const char* c : {"NOME", "CGC", "TELEFONE", "FAX", "CIDADE", "EMAIL"}) item(m.toText(c));
    item(situacao);
    TCliGru->appendRow(linha);
  }
  // The first member is made current so that the button for the manufacturers' numbers has a row
  // to work on as soon as the panel opens.
  if (TCliGru->rowCount() > 0) DBGrid1->setCurrentIndex(TCliGru->index(0, 0));
  return true;
}

void PaineisCliente::SBGruClick() {
  const int codigo = m_janela->DBGridCli->hasCurrent() ? m_janela->currentCustomerCode() : 0;
  // The panel is filled before it is shown, so it never opens for a customer without a group. With
  // no current customer the lookup runs with code 0.
  if (!MostraGrupoCliente(codigo)) {
    ui::Dialogs::mensagem(QStringLiteral("NÃO HÁ GRUPO PARA ESTE CLIENTE"));
    return;
  }
  m_key2 = 0;
  mostra(TelaGru, {50, 10});
  foca(DBGrid1);
}

void PaineisCliente::SGGruCliClick() { fecha(TelaGru); }

// ---------------------------------------------------------------- contacts

void PaineisCliente::montaContatos() {
  TelaContatos = painel(m_janela, "TelaContatos");
  auto* v = new QVBoxLayout(TelaContatos);
  LabelContatos = titulo(TelaContatos, "LabelContatos");
  v->addWidget(LabelContatos);
  DBGridItem = ui::dataGrid(TelaContatos, "DBGridItem",
                            {{QStringLiteral("NOME"), QStringLiteral("NOME"), 200},
                             {QStringLiteral("CARGO"), QStringLiteral("CARGO"), 130},
                             {QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 120},
                             {QStringLiteral("TELEFONE"), QStringLiteral("TELEFONE"), 120},
                             {QStringLiteral("EMAIL"), QStringLiteral("EMAIL"), 220}});
  DBGridItem->setMinimumHeight(200);
  v->addWidget(DBGridItem, 1);
  SPRet = botao(TelaContatos, "SPRet", QStringLiteral("Retorna"));
  linhaDeBotoes(v, {SPRet});
  connect(SPRet, &QToolButton::clicked, this, &PaineisCliente::SPRetClick);
  naTeclaEsc(DBGridItem, [this] { SPRetClick(); });
}

void PaineisCliente::MostraContatosCliente() {
  // Noted before the read, whatever its result. When segueLista runs again for the same customer
  // it finds the codes equal, and neither the query nor the message below is repeated.
  m_cliCon = m_janela->DBGridCli->hasCurrent() ? m_janela->currentCustomerCode() : 0;
  LabelContatos->setText(QStringLiteral("CONTATOS - ") +
                         core::fromStored(m_janela->DBGridCli->currentValue(QStringLiteral("NOME")).toString()));
  bool ok = false;
  try {
    ok = DBGridItem->open(paineis::contatosCliente(principal(), m_cliCon));
  } catch (const db::Error&) {
  }
  // A read that fails and a customer without contacts lead to the same message. The panel is still
  // opened by CarConClick, or stays open while following the list.
  if (!ok) ui::Dialogs::mensagem(QStringLiteral("Não há contatos para este cliente"));
}

void PaineisCliente::CarConClick() {
  MostraContatosCliente();
  m_key2 = 0;
  mostra(TelaContatos, {0, 10});
  foca(DBGridItem);
}

void PaineisCliente::SPRetClick() { fecha(TelaContatos); }

// ---------------------------------------------------------------- numbers

void PaineisCliente::montaNumeros() {
  TelaNumCli = painel(m_janela, "TelaNumCli");
  auto* v = new QVBoxLayout(TelaNumCli);
  LabelNumCli = titulo(TelaNumCli, "LabelNumCli");
  LabelNumCli->setText(QStringLiteral("Número do cliente nas representadas"));
  v->addWidget(LabelNumCli);
  TNumCli = new QStandardItemModel(0, 2, this);
  TNumCli->setObjectName(QStringLiteral("TNumCli"));
  TNumCli->setHeaderData(0, Qt::Horizontal, QStringLiteral("NomeRepres"));
  TNumCli->setHeaderData(1, Qt::Horizontal, QStringLiteral("NumeroNaRepres"));
  DBGridNumCli = tabela(TelaNumCli, "DBGridNumCli", TNumCli);
  DBGridNumCli->setColumnWidth(0, 466);
  DBGridNumCli->setColumnWidth(1, 160);
  ui::fitGridToFont(DBGridNumCli);
  DBGridNumCli->setMinimumHeight(200);
  v->addWidget(DBGridNumCli, 1);
  SpeedButton18 = botao(TelaNumCli, "SpeedButton18", QStringLiteral("Retorna"));
  linhaDeBotoes(v, {SpeedButton18});
  connect(SpeedButton18, &QToolButton::clicked, this, &PaineisCliente::SpeedButton18Click);
  naTeclaEsc(DBGridNumCli, [this] { SpeedButton18Click(); });
}

void PaineisCliente::MostraNumerosCliente(int cliente) {
  // Filling is kept apart from showing: segueLista calls preencheNumeros alone to refresh an open
  // panel without taking the focus from the list. Callers set m_numerosDaLista first, as it
  // decides whether the panel follows the list.
  preencheNumeros(cliente);
  m_key2 = 0;
  mostra(TelaNumCli, {0, 10});
  foca(DBGridNumCli);
}

void PaineisCliente::preencheNumeros(int cliente) {
  m_cliNum = cliente;
  TNumCli->removeRows(0, TNumCli->rowCount());
  try {
    for (const paineis::NumeroCliente& n : paineis::numerosCliente(principal(), transf(), cliente)) {
      auto* nome = new QStandardItem(n.representada);
      auto* numero = new QStandardItem(n.numero);
      numero->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The id travels with the name as user data and does not appear in the table, which has only
      // the name and number columns.
      nome->setData(n.id, Qt::UserRole);
      nome->setEditable(false);
      numero->setEditable(false);
      TNumCli->appendRow({nome, numero});
    }
  } catch (const db::Error&) {
    // the panel shows what could be read
  }
  if (TNumCli->rowCount() > 0) DBGridNumCli->setCurrentIndex(TNumCli->index(0, 0));
}

void PaineisCliente::SBNumCliClick() {
  m_numerosDaLista = true;
  MostraNumerosCliente(m_janela->DBGridCli->hasCurrent() ? m_janela->currentCustomerCode() : 0);
}

// The panel can be opened from the group as well as from the list. If the group is still visible
// the focus goes back to its grid, where Esc then closes the group too.
void PaineisCliente::SpeedButton18Click() {
  m_key2 = Qt::Key_Escape;
  TelaNumCli->hide();
  foca(TelaGru->isVisible() ? static_cast<QWidget*>(DBGrid1) : m_janela->DBGridCli);
}

// ---------------------------------------------------------------- birthdays

void PaineisCliente::montaAniversariantes() {
  TelAni = painel(m_janela, "TelAni");
  auto* h = new QHBoxLayout(TelAni);
  auto* v = new QVBoxLayout;
  QLabel* cabeca = titulo(TelAni, "LabelAni");
  cabeca->setText(QStringLiteral("Aniversariantes de hoje"));
  v->addWidget(cabeca);
  DBGrid3 = ui::dataGrid(TelAni, "DBGrid3",
                         {{QStringLiteral("NOME"), QStringLiteral("NOME"), 220},
                          {QStringLiteral("CELULAR"), QStringLiteral("CELULAR"), 120},
                          {QStringLiteral("CARGO"), QStringLiteral("CARGO"), 140}});
  DBGrid3->setMinimumHeight(180);
  v->addWidget(DBGrid3, 1);
  EnviaEmailAni = botao(TelAni, "EnviaEmailAni", QStringLiteral("Enviar email"));
  CopiaContatosAni = botao(TelAni, "CopiaContatosAni", QStringLiteral("Para copiar contatos e email de todos"));
  RetornaAni = botao(TelAni, "RetornaAni", QStringLiteral("Retorna"));
  linhaDeBotoes(v, {EnviaEmailAni, CopiaContatosAni, RetornaAni});
  h->addLayout(v, 1);
  MemoContato = new QPlainTextEdit(TelAni);
  MemoContato->setObjectName(QStringLiteral("MemoContato"));
  MemoContato->setMinimumWidth(260);
  MemoContato->hide();
  h->addWidget(MemoContato);
  connect(EnviaEmailAni, &QToolButton::clicked, this, &PaineisCliente::EnviaEmailAniClick);
  connect(CopiaContatosAni, &QToolButton::clicked, this, &PaineisCliente::CopiaContatosAniClick);
  connect(RetornaAni, &QToolButton::clicked, this, &PaineisCliente::RetornaAniClick);
  naTeclaEsc(DBGrid3, [this] { RetornaAniClick(); });
}

void PaineisCliente::MostraAniversariantes() {
  try {
    if (!DBGrid3->open(paineis::aniversariantes(principal(), QDate::currentDate()))) return;
  } catch (const db::Error&) {
    return;
  }
  // The panel appears only if RecAni is 1 and the first row has a customer code other than 0. In
  // the other cases, and when the query fails, the method ends without a message. CODIGO is read
  // from the query, as the grid has no such column.
  if (m_janela->RecAni != 1 || !DBGrid3->hasCurrent() || DBGrid3->rows()->value(0, QStringLiteral("CODIGO")).toInt() == 0)
    return;
  MemoContato->hide();
  mostra(TelAni, {0, 0});
  foca(DBGrid3);
}

void PaineisCliente::EnviaEmailAniClick() {
  app::WindowRegistry::instance().showModal(
      2, {{QStringLiteral("edtTo"), core::fromStored(DBGrid3->currentValue(QStringLiteral("EMAIL")).toString())},
          {QStringLiteral("edtSubject"), QStringLiteral("FELIZ ANIVERSÁRIO")}});
  foca(DBGrid3);
}

void PaineisCliente::CopiaContatosAniClick() {
  MemoContato->clear();
  ui::QueryModel* rows = DBGrid3->rows();
  // The rows are all fetched before they are counted, so the copied text covers the whole list and
  // not just the part the grid had loaded.
  rows->fetchAll();
  QStringList linhas;
  for (int r = 0; r < rows->rowCount(); ++r)
    linhas << paineis::linhaAniversariante(rows->value(r, QStringLiteral("NOME")).toString(),
                                           rows->value(r, QStringLiteral("EMAIL")).toString());
  MemoContato->setPlainText(linhas.join(QLatin1Char('\n')));
  MemoContato->show();
  // The memo was hidden until now and took no space. With it visible the panel has to grow, or the
  // grid and memo would share the old width.
  TelAni->adjustSize();
  foca(MemoContato);
}

void PaineisCliente::RetornaAniClick() {
  m_janela->GuardaCliente();
  fecha(TelAni);
}

// ---------------------------------------------------------------- update panels

void PaineisCliente::montaVendedores() {
  TelaCon = painel(m_janela, "TelaCon");
  auto* v = new QVBoxLayout(TelaCon);
  v->addWidget(ui::label(TelaCon, "LabelCon", QStringLiteral("Escolha o vendedor e clique em  ATUALIZAR VENDEDOR"), kNavy));
  GridCon = ui::dataGrid(TelaCon, "GridCon",
                         {{QStringLiteral("NOME"), QStringLiteral("NOME"), 260},
                          {QStringLiteral("CODIGO"), QStringLiteral("CODIGO"), 70, Qt::AlignRight | Qt::AlignVCenter},
                          {QStringLiteral("ATIVADO"), QStringLiteral("ATIVADO"), 70, Qt::AlignRight | Qt::AlignVCenter}});
  GridCon->horizontalHeader()->hide();
  GridCon->setSelectionBehavior(QAbstractItemView::SelectRows);
  GridCon->setMinimumHeight(200);
  v->addWidget(GridCon, 1);
  PassTxt = linhaSenha(TelaCon, v, "LabelSenhaCon", "PassTxt");
  SpeedButton16 = botao(TelaCon, "SpeedButton16", QStringLiteral("ATUALIZAR VENDEDOR"));
  SpeedButton17 = botao(TelaCon, "SpeedButton17", QStringLiteral("CANCELAR"));
  RecarregaVendedores = botao(TelaCon, "RecarregaVendedores", QStringLiteral("Recarrega vendedores"));
  linhaDeBotoes(v, {SpeedButton16, SpeedButton17, RecarregaVendedores});
  ApreAviVen = ui::checkBox(TelaCon, "ApreAviVen", QStringLiteral("Cancelar e não quero mais aviso para esta atualização"));
  v->addWidget(ApreAviVen);

  TelaConGer = painel(m_janela, "TelaConGer");
  auto* g = new QVBoxLayout(TelaConGer);
  QLabel* cabecaGer = titulo(TelaConGer, "LabelConGer");
  cabecaGer->setText(QStringLiteral("ATUALIZAR GERAL (todos os dados)"));
  g->addWidget(cabecaGer);
  g->addWidget(ui::label(TelaConGer, "LabelAvisoConGer", QStringLiteral("SE VOCÊ NÃO TEM PERMISSÃO CLIQUE EM CANCELAR"),
                         QColor(Qt::red)));
  Edit2 = linhaSenha(TelaConGer, g, "LabelSenhaConGer", "Edit2");
  SpeedButton2 = botao(TelaConGer, "SpeedButton2", QStringLiteral("DESEJO ATUALIZAR COMO PREPOSTO"));
  SpeedButton3 = botao(TelaConGer, "SpeedButton3", QStringLiteral("ATUALIZAR GERAL"));
  SpeedButton4 = botao(TelaConGer, "SpeedButton4", QStringLiteral("CANCELAR"));
  linhaDeBotoes(g, {SpeedButton2, SpeedButton3, SpeedButton4});
  ApreAvi = ui::checkBox(TelaConGer, "ApreAvi", QStringLiteral("Cancelar - não quero mais aviso para esta atualização"));
  g->addWidget(ApreAvi);
  cores(Edit2, kCorFoco, kCorSaida);

  connect(RecarregaVendedores, &QToolButton::clicked, this, &PaineisCliente::RecarregaVendedoresClick);
  // the updates are steps other parts plug in; cancelling closes the panels
  for (QToolButton* b : {SpeedButton16, SpeedButton17, SpeedButton2, SpeedButton3, SpeedButton4})
    connect(b, &QToolButton::clicked, this, [this, b] {
      // Actions are found by the button's object name, so renaming a button cuts it off from its
      // action. A registered function comes first, even for the cancel buttons, and then has to
      // close the panels itself. An entry holding an empty function counts as not registered.
      const auto& botoes = TRepFor001::hooks().botoesAtualizacao;
      if (const auto it = botoes.find(b->objectName()); it != botoes.end() && it->second) {
        it->second(*m_janela);
      } else if (b == SpeedButton4 || b == SpeedButton17) {
        fechaAtualizacao();
      } else {
        app::avisaIndisponivel(b->text());
      }
    });
}

void PaineisCliente::MostraListaVendedores() {
  bool ok = false;
  try {
    ok = GridCon->open(paineis::vendedores(transf(), false));
  } catch (const db::Error&) {
  }
  // An empty result and a failed read both end here and the panel is not opened.
  // RecarregaVendedoresClick makes the same query with true instead of false and gives no message.
  if (!ok) {
    ui::Dialogs::mensagem(QStringLiteral("Não há vendedores"));
    return;
  }
  mostra(TelaCon, {150, -5});
  foca(GridCon);
}

void PaineisCliente::RecarregaVendedoresClick() {
  try {
    GridCon->open(paineis::vendedores(transf(), true));
  } catch (const db::Error&) {
  }
}

bool PaineisCliente::atualizacaoNaTela() const {
  return (TelaCon && TelaCon->isVisible()) || (TelaConGer && TelaConGer->isVisible());
}

void PaineisCliente::fechaAtualizacao() {
  // Either panel may be the open one, and hiding the other has no effect. The call to fecha comes
  // last because it also sets the Esc mark and returns the focus to the customer list.
  TelaConGer->hide();
  fecha(TelaCon);
}

void PaineisCliente::MostraPainelAtualizacaoGeral() {
  mostra(TelaConGer, {120, 80});
  // The cursor goes straight to the password field, which works only because mostra has already
  // made the panel visible; foca ignores hidden fields.
  foca(Edit2);
}

}  // namespace app

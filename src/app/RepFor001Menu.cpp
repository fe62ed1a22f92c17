// The main window's menu bar with its five menu panels and side panels, the
// option tiles of "Opções", the footer bar under the customer list, and the
// one opener every control runs (the controls and what they open are the
// table of Menu.cpp; how a window opens, the table of Janelas.cpp).
#include <QEvent>
#include <QEnterEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <utility>

#include "app/Abertura.h"
#include "app/Access.h"
#include "app/Janelas.h"
#include "app/Menu.h"
#include "app/RepFor001Paineis.h"
#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Flow.h"
#include "platform/ui/Make.h"
#include "platform/ui/Style.h"
#include "platform/ui/Widgets.h"

namespace {

using app::menu::Acao;
using app::menu::Entrada;

const QColor kCorMenu = ui::tcolor(15461355);       // $EBEBEB
const QColor kCorLateral = ui::tcolor(14079702);    // $D6D6D6
const QColor kCorOpcao = ui::tcolor(15314296);      // $E9AD78
const QColor kCorOpcaoSobre = ui::tcolor(16756230);  // $FFAE06
constexpr int kTagLateral = 100;
const char* const kOpcoes = "Opcoes";

void pinta(QWidget* w, const QColor& cor) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, cor);
  p.setColor(QPalette::Button, cor);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// A menu panel lies over the list: its colour goes into its style sheet,
// since a panel's style sheet (its rounded corners) paints over the palette
// and would leave it see-through.
void pintaPainel(QWidget* w, const QColor& cor) {
  pinta(w, cor);
  w->setAttribute(Qt::WA_StyledBackground, true);
  w->setStyleSheet(QStringLiteral(".ui--Panel { background-color: %1; border: 1px solid #a0a0a0; border-radius: 8px; }")
                       .arg(cor.name()));
}

bool eMenu(QWidget* w) { return w->inherits("ui::Panel") && w->property("tag").toInt() != 0; }

// Whether a widget lies on a menu panel or a side panel.
bool noMenu(QObject* o) {
  for (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow(); w = w->parentWidget())
    if (eMenu(w)) return true;
  return false;
}

// Whether a widget is the menu bar or one of its buttons.
bool naBarra(QObject* o) {
  auto* w = qobject_cast<QWidget*>(o);
  return w && (w->objectName() == QLatin1String("PnlMenu") ||
               (w->parentWidget() && w->parentWidget()->objectName() == QLatin1String("PnlMenu")));
}

// Where on the screen a pointer event happened.
QPoint pontoDoEvento(QObject* o, QEvent* e) {
  switch (e->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
    case QEvent::HoverMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      break;
    default:
      return {};
  }
  const auto* p = static_cast<QSinglePointEvent*>(e);
  auto* w = qobject_cast<QWidget*>(o);
  // a hover event carries only the widget's own position
  return e->type() == QEvent::HoverMove && w ? w->mapToGlobal(p->position()).toPoint() : p->globalPosition().toPoint();
}

// The bars across the window keep a smaller type, so that all their
// buttons fit one line of a 1366 pixels wide screen.
void letraDaBarra(QWidget* b) {
  QFont f = b->font();
  f.setPointSize(10);
  b->setFont(f);
  b->setProperty("fonteFixa", true);
}

}  // namespace

// ---------------------------------------------------------------- building

QToolButton* TRepFor001::criaControle(QWidget* parent, const Entrada& e) {
  auto* b = new QToolButton(parent);
  b->setObjectName(QString::fromLatin1(e.controle));
  b->setText(QString::fromUtf8(e.legenda));
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  connect(b, &QToolButton::clicked, this, [this, &e] { abre(e); });
  m_controles.insert(b->objectName(), b);
  return b;
}

void TRepFor001::montaMenu() {
  // on a screen narrower than its entries the bar takes more lines
  auto* barra = new ui::WrapRow(PnlMenu);
  barra->setContentsMargins(4, 2, 4, 2);
  barra->setSpacing(2);
  for (const QString& nome : app::menu::barra()) {
    if (const Entrada* e = app::menu::entrada(nome)) {
      QToolButton* b = criaControle(PnlMenu, *e);
      b->setAutoRaise(true);
      b->setProperty("escondeMenus", true);
      letraDaBarra(b);
      barra->addWidget(b);
      continue;
    }
    for (const auto& m : app::menu::menus()) {
      if (nome != QLatin1String(m.botao)) continue;
      auto* b = new QToolButton(PnlMenu);
      b->setObjectName(nome);
      b->setText(QString::fromUtf8(m.legenda));
      b->setAutoRaise(true);
      b->setProperty("menu", m.tag);
      letraDaBarra(b);
      barra->addWidget(b);
      // a click opens it too: after Esc closed it the pointer is still on
      // its button, and no new entry would come to open it
      connect(b, &QToolButton::clicked, this, [this, tag = m.tag] { mostraMenu(tag); });
    }
  }
  barra->addStretch();
  // the pointer's way over the bar is followed, not only where it enters
  PnlMenu->setMouseTracking(true);
  for (QWidget* c : PnlMenu->findChildren<QWidget*>()) c->setMouseTracking(true);

  for (QWidget* w : {static_cast<QWidget*>(Tela1), Tela1->widget(2), static_cast<QWidget*>(DBGridCli),
                     static_cast<QWidget*>(TelUsuSen), static_cast<QWidget*>(DBGrid2)})
    w->setProperty("escondeMenus", true);
  atualizaMenu();
}

void TRepFor001::garanteOpcoes() {
  if (m_opcoesFeitas) return;
  m_opcoesFeitas = true;
  QWidget* pagina = Tela1->widget(1);
  montaOpcoes(pagina);
  // styled as the window was
  ui::FormataPainel(pagina);
  ui::applyCharWidths(pagina);
  atualizaMenu();
}

void TRepFor001::garanteMenus() {
  garanteOpcoes();
  if (m_menusFeitos) return;
  m_menusFeitos = true;
  for (const auto& m : app::menu::menus()) {
    auto* painel = new ui::Panel(this, QString::fromLatin1(m.painel));
    m_paineisMenu << painel;
    painel->setProperty("tag", m.tag);
    painel->setProperty("botao", QString::fromLatin1(m.botao));
    pintaPainel(painel, kCorMenu);
    auto* h = new QHBoxLayout(painel);
    h->setSizeConstraint(QLayout::SetFixedSize);  // follows the side panel shown
    if (m.grupos.isEmpty()) {
      // "Sobre"
      auto* v = new QVBoxLayout;
      v->addWidget(new QLabel(QStringLiteral("S. Pelm Q.B. - escritório de representação comercial"), painel));
      auto* versao = new QLabel(QStringLiteral("Versão : 5.01"), painel);
      versao->setObjectName(QStringLiteral("LbVersao"));
      v->addWidget(versao);
      v->addWidget(new QLabel(QStringLiteral("Pedidos, orçamentos, comissões e relatórios num só lugar"), painel));
      auto* conf = new ui::Panel(painel, QStringLiteral("ConfPra"));
      auto* cv = new QVBoxLayout(conf);
      cv->addWidget(new QLabel(QStringLiteral("S. Pelm Q.B."), conf));
      QFont f = conf->font();
      f.setPointSize(11);
      conf->setFont(f);
      v->addWidget(conf);
      h->addLayout(v);
    } else {
      auto* grupos = new QVBoxLayout;
      for (const auto& g : m.grupos) {
        auto* rotulo = new QLabel(QString::fromUtf8(g.legenda), painel);
        rotulo->setObjectName(QString::fromLatin1(g.rotulo));
        rotulo->setProperty("painelLateral", QString::fromLatin1(g.painel));
        grupos->addWidget(rotulo);

        auto* lateral = new ui::Panel(painel, QString::fromLatin1(g.painel));
        m_paineisMenu << lateral;
        lateral->setProperty("tag", kTagLateral);
        pintaPainel(lateral, kCorLateral);
        auto* v = new QVBoxLayout(lateral);
        auto* titulo = new QLabel(QString::fromUtf8(g.titulo), lateral);
        QFont f = titulo->font();
        f.setBold(true);
        titulo->setFont(f);
        v->addWidget(titulo);
        for (const Entrada* e : app::menu::entradasDe(lateral->objectName())) {
          QToolButton* b = criaControle(lateral, *e);
          b->setAutoRaise(true);
          b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
          v->addWidget(b);
        }
        lateral->hide();
        h->addWidget(lateral);
      }
      grupos->addStretch();
      h->insertLayout(0, grupos);
    }
    painel->hide();
    // styled as the window's own controls were
    ui::FormataPainel(painel);
    ui::applyCharWidths(painel);
    // the pointer's way over the menu is followed, not only where it enters
    painel->setMouseTracking(true);
    for (QWidget* c : painel->findChildren<QWidget*>()) c->setMouseTracking(true);
  }
  SBVarzeli = qobject_cast<QToolButton*>(m_controles.value(QStringLiteral("SBVarzeli")));
  if (SBVarzeli && !m_legendaVarzeli.isEmpty()) SBVarzeli->setText(m_legendaVarzeli);
  atualizaMenu();
}

void TRepFor001::montaOpcoes(QWidget* page) {
  auto* grade = new QGridLayout(page);
  int i = 0;
  for (const Entrada* e : app::menu::entradasDe(QString::fromLatin1(kOpcoes))) {
    QToolButton* b = criaControle(page, *e);
    b->setFixedSize(300, 45);
    b->setProperty("opcao", true);
    pinta(b, kCorOpcao);
    grade->addWidget(b, i / 2, i % 2);
    ++i;
  }
  grade->setRowStretch(grade->rowCount(), 1);
  page->setMouseTracking(true);
  grade->setColumnStretch(2, 1);
  EnvEma = qobject_cast<QToolButton*>(m_controles.value(QStringLiteral("EnvEma")));
}

void TRepFor001::montaRodaPe(QWidget* page) {
  TelaRodaPe2 = new ui::Panel(page, QStringLiteral("TelaRodaPe2"));
  auto* h = new ui::WrapRow(TelaRodaPe2);
  h->setContentsMargins(2, 2, 2, 2);
  h->setSpacing(2);
  for (const Entrada* e : app::menu::entradasDe(TelaRodaPe2->objectName())) {
    QToolButton* b = criaControle(TelaRodaPe2, *e);
    letraDaBarra(b);
    h->addWidget(b);
  }
  h->addStretch();
  page->layout()->addWidget(TelaRodaPe2);
  Cli = qobject_cast<QToolButton*>(m_controles.value(QStringLiteral("Cli")));
}

QAbstractButton* TRepFor001::controle(const QString& nome) {
  garanteMenus();
  return m_controles.value(nome);
}

bool TRepFor001::disponivel(const Entrada& e) const {
  const auto& reg = app::WindowRegistry::instance();
  switch (e.acao) {
    case Acao::Janela:
    case Acao::FichaTecnica:
    case Acao::Telemarketing:
    case Acao::MudaRepresentante:
    case Acao::OrdemCarga:
    case Acao::ConsultaCnpj:
    case Acao::CopiaDados:
      return reg.has(e.janela);
    case Acao::NovoOrcamento:
    case Acao::NovoPedido:
    case Acao::NovaGarantia:
    case Acao::NovaBonificacao:
    case Acao::PedidosDoCliente:
      return true;  // their checks run; the opener says when the window is not there
    case Acao::CadastroCliente:
      return hooks().teclasListaClientes.count(Qt::Key_F2) != 0;
    case Acao::Painel:
    case Acao::NumerosCliente:
      return true;
    case Acao::VerificaPedidos:
      return static_cast<bool>(hooks().verificaPedidos);
    case Acao::ImportaCelular:
      return static_cast<bool>(hooks().importaCelular);
    case Acao::Indisponivel:
      return false;
  }
  return false;
}

void TRepFor001::atualizaMenu() {
  for (auto it = m_controles.cbegin(); it != m_controles.cend(); ++it) {
    const Entrada* e = app::menu::entrada(it.key());
    const bool ok = e && disponivel(*e);
    it.value()->setEnabled(ok);
    it.value()->setToolTip(ok ? QString() : QStringLiteral("Ainda não disponível"));
  }
}

// ---------------------------------------------------------------- showing and hiding

void TRepFor001::mostraMenu(int tag) {
  garanteMenus();
  cancelaAdiado();
  atualizaMenu();
  ui::Panel* mostrado = nullptr;
  for (auto* p : m_paineisMenu) {
    if (!eMenu(p)) continue;
    const bool este = p->property("tag").toInt() == tag;
    p->setVisible(este);
    if (este) mostrado = p;
  }
  if (!mostrado) return;
  // under its button, at the bottom of the menu bar, inside the window
  const auto* botao = PnlMenu->findChild<QWidget*>(mostrado->property("botao").toString());
  mostrado->adjustSize();
  int x = botao ? botao->mapTo(this, QPoint(0, 0)).x() : 0;
  x = std::max(0, std::min(x, width() - mostrado->width()));
  mostrado->move(x, PnlMenu->geometry().bottom() + 1);
  mostrado->raise();
}

void TRepFor001::mostraPainelLateral(const QString& nome) {
  garanteMenus();
  ui::Panel* lateral = nullptr;
  for (auto* p : m_paineisMenu)
    if (p->objectName() == nome) lateral = p;
  auto* menu = lateral ? qobject_cast<QWidget*>(lateral->parent()) : nullptr;
  auto* h = menu ? qobject_cast<QBoxLayout*>(menu->layout()) : nullptr;
  QLabel* rotulo = nullptr;
  if (menu)
    for (auto* l : menu->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
      if (l->property("painelLateral").toString() == nome) rotulo = l;
  if (!h || !rotulo) return;
  // the groups stay where they are: a list that would cross the window's
  // right edge opens to their left, so that nothing else comes under the
  // pointer that chose the group
  const int xGrupos = rotulo->mapTo(this, QPoint(0, 0)).x();
  escondePaineisLaterais();
  lateral->show();
  const auto poe = [&](bool aDireita) {
    h->removeWidget(lateral);
    if (aDireita) h->addWidget(lateral, 0, Qt::AlignTop);
    else h->insertWidget(0, lateral, 0, Qt::AlignTop);
    h->activate();
    menu->adjustSize();
    return xGrupos - rotulo->mapTo(menu, QPoint(0, 0)).x();
  };
  int x = poe(true);
  if (x + menu->width() > width()) {
    const int aEsquerda = poe(false);
    // neither side has room: the side with more of it, within the window
    if (aEsquerda < 0 && -aEsquerda > x + menu->width() - width()) x = poe(true);
    else x = aEsquerda;
  }
  menu->move(std::max(0, std::min(x, width() - menu->width())), menu->y());
}

void TRepFor001::escondePaineisLaterais() {
  for (auto* p : m_paineisMenu)
    if (p->property("tag").toInt() == kTagLateral) p->hide();
}

void TRepFor001::escondeMenus() {
  cancelaAdiado();
  for (auto* p : m_paineisMenu)
    if (eMenu(p)) p->hide();
}

void TRepFor001::RestauraCorOpcoes() {
  for (const Entrada* e : app::menu::entradasDe(QString::fromLatin1(kOpcoes)))
    if (QAbstractButton* b = m_controles.value(QString::fromLatin1(e->controle))) pinta(b, kCorOpcao);
}

QWidget* TRepFor001::menuAberto() const {
  for (auto* p : m_paineisMenu)
    if (eMenu(p) && p->property("tag").toInt() != kTagLateral && p->isVisible()) return p;
  return nullptr;
}

QWidget* TRepFor001::lateralAberto(const QWidget* rotulo) const {
  for (auto* p : m_paineisMenu)
    if (p->property("tag").toInt() == kTagLateral && p->isVisible() && p->parentWidget() == rotulo->parentWidget())
      return p;
  return nullptr;
}

namespace {

QRect naTela(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

bool TRepFor001::rumoA(const QWidget* alvo, const QPoint& p) const {
  // where it came from: the oldest of its last positions a hand's move
  // away (a jump heads nowhere); where it rested before moving counts
  constexpr int kPasso = 160;  // px
  QPoint de = p;
  for (const QPoint& q : m_rastro)
    if (q != p && (q - p).manhattanLength() <= kPasso) {
      de = q;
      break;
    }
  if (de == p) return false;
  // nearer to it than it was, on a way that meets it or comes within a
  // little of it: a hand's way is not a ruler's
  const QRect alvoNaTela = naTela(alvo);
  const auto distancia = [&alvoNaTela](const QPoint& q) {
    const int x = q.x() < alvoNaTela.left() ? alvoNaTela.left() - q.x() : std::max(0, q.x() - alvoNaTela.right());
    const int y = q.y() < alvoNaTela.top() ? alvoNaTela.top() - q.y() : std::max(0, q.y() - alvoNaTela.bottom());
    return std::hypot(double(x), double(y));
  };
  if (distancia(p) >= distancia(de)) return false;
  // and turned to it: within 65 degrees of the way to its nearest point (a
  // move along the bar is no move towards the menu under it)
  const QPoint perto(std::clamp(de.x(), alvoNaTela.left(), alvoNaTela.right()),
                     std::clamp(de.y(), alvoNaTela.top(), alvoNaTela.bottom()));
  const QPointF v = perto - de, d = p - de;
  const double nv = std::hypot(v.x(), v.y()), nd = std::hypot(d.x(), d.y());
  if (nv > 0 && nd > 0 && (v.x() * d.x() + v.y() * d.y()) / (nv * nd) < 0.42) return false;
  constexpr int kFolga = 24;
  const QRectF r = QRectF(alvoNaTela).adjusted(-kFolga, -kFolga, kFolga, kFolga);
  const double dx = p.x() - de.x(), dy = p.y() - de.y();
  double t0 = 0, t1 = 1e9;
  const auto faixa = [&](double origem, double passo, double min, double max) {
    if (passo == 0) return origem >= min && origem <= max;
    double a = (min - origem) / passo, b = (max - origem) / passo;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    return t0 <= t1;
  };
  return faixa(de.x(), dx, r.left(), r.right()) && faixa(de.y(), dy, r.top(), r.bottom());
}

void TRepFor001::adia(QWidget* sob, QWidget* alvo, std::function<void()> acao) {
  m_adiado = Adiado{sob, alvo, std::move(acao)};
  if (!m_mira) {
    m_mira = new QTimer(this);
    m_mira->setSingleShot(true);
    // the pointer rested on what it crossed: that takes the place
    connect(m_mira, &QTimer::timeout, this, [this] {
      if (!m_adiado) return;
      const Adiado a = *std::exchange(m_adiado, std::nullopt);
      if (!a.sob || !a.sob->isVisible() || m_rastro.isEmpty() || !naTela(a.sob).contains(m_rastro.last()))
        return;
      a.acao();
    });
  }
  m_mira->start(250);
}

void TRepFor001::cancelaAdiado() {
  m_adiado.reset();
  if (m_mira) m_mira->stop();
}

bool TRepFor001::menuEvento(QObject* o, QEvent* e) {
  const bool movimento =
      e->type() == QEvent::Enter || e->type() == QEvent::MouseMove || e->type() == QEvent::HoverMove;
  if (movimento && (noMenu(o) || naBarra(o))) {
    const QPoint p = pontoDoEvento(o, e);
    if (m_rastro.isEmpty() || m_rastro.last() != p) m_rastro << p;
    while (m_rastro.size() > 4) m_rastro.removeFirst();
    // what was crossed on the way: it takes the place once the pointer
    // turns from the target while over it, never once it reaches the target
    if (m_adiado && e->type() != QEvent::Enter) {
      if (!m_adiado->alvo || !m_adiado->alvo->isVisible() || naTela(m_adiado->alvo).contains(p)) {
        cancelaAdiado();
      } else if (m_adiado->sob && naTela(m_adiado->sob).contains(p)) {
        if (rumoA(m_adiado->alvo, p)) {
          m_mira->start(250);
        } else {
          const Adiado a = *std::exchange(m_adiado, std::nullopt);
          m_mira->stop();
          a.acao();
        }
      }
    }
  }
  // a press on a group opens its list at once, wherever the pointer was
  // heading
  if (e->type() == QEvent::MouseButtonPress) {
    if (const QString lateral = o->property("painelLateral").toString(); !lateral.isEmpty()) {
      QWidget* aberto = lateralAberto(static_cast<QWidget*>(o));
      if (!aberto || aberto->objectName() != lateral) {
        cancelaAdiado();
        mostraPainelLateral(lateral);
        m_pontoDoMenu = pontoDoEvento(o, e);
        return true;
      }
    }
  }
  // a menu that opened or moved under a still pointer put there something
  // the user did not point at: a press there is not a click on it, until
  // the pointer moves
  if (m_pontoDoMenu) {
    switch (e->type()) {
      case QEvent::Enter:
      case QEvent::MouseMove:
      case QEvent::HoverMove:
        if (pontoDoEvento(o, e) != *m_pontoDoMenu) m_pontoDoMenu.reset();
        break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (pontoDoEvento(o, e) == *m_pontoDoMenu && noMenu(o)) return true;
        break;
      default:
        break;
    }
  }
  // over the page itself, between the tiles (Qt sends no enter to a parent
  // when the mouse comes back from a child)
  if (e->type() == QEvent::MouseMove && o == Tela1->widget(1)) {
    escondeMenus();
    RestauraCorOpcoes();
  }
  if (e->type() != QEvent::Enter) return false;
  const QPoint p = pontoDoEvento(o, e);
  if (const int tag = o->property("menu").toInt()) {
    QWidget* aberto = menuAberto();
    const auto mostra = [this, tag, p] {
      mostraMenu(tag);
      m_pontoDoMenu = m_rastro.isEmpty() ? p : m_rastro.last();
    };
    if (aberto && aberto->property("tag").toInt() == tag) cancelaAdiado();
    else if (aberto && rumoA(aberto, p)) adia(static_cast<QWidget*>(o), aberto, mostra);
    else {
      cancelaAdiado();
      mostra();
    }
  } else if (const QString lateral = o->property("painelLateral").toString(); !lateral.isEmpty()) {
    auto* rotulo = static_cast<QWidget*>(o);
    QWidget* aberto = lateralAberto(rotulo);
    const auto mostra = [this, lateral, p] {
      mostraPainelLateral(lateral);
      m_pontoDoMenu = m_rastro.isEmpty() ? p : m_rastro.last();
    };
    if (aberto && aberto->objectName() == lateral) cancelaAdiado();  // back on the group of the list shown
    else if (aberto && rumoA(aberto, p)) adia(rotulo, aberto, mostra);
    else {
      cancelaAdiado();
      mostra();
    }
  } else if (o->property("escondeMenus").toBool()) {
    // a button of the bar, or the list, crossed on the way to the menu shown
    QWidget* aberto = menuAberto();
    if (aberto && rumoA(aberto, p)) adia(static_cast<QWidget*>(o), aberto, [this] { escondeMenus(); });
    else escondeMenus();
  } else if (o == Tela1->widget(1)) {
    escondeMenus();
    RestauraCorOpcoes();
  } else if (o->property("opcao").toBool()) {
    pinta(static_cast<QWidget*>(o), kCorOpcaoSobre);
  } else if (o->objectName() == QLatin1String("ConfPra") || o->objectName() == QLatin1String("PnlMenuSobre")) {
    auto* conf = o->objectName() == QLatin1String("ConfPra") ? static_cast<QWidget*>(o)
                                                              : static_cast<QWidget*>(o)->findChild<QWidget*>(QStringLiteral("ConfPra"));
    if (conf) {
      QFont f = conf->font();
      f.setPointSize(o == conf ? 13 : 11);
      conf->setFont(f);
    }
  }
  return false;
}

// ---------------------------------------------------------------- openers

bool TRepFor001::restauraSeAberta(int numero) {
  QDialog* aberta = app::WindowRegistry::instance().openInstance(numero);
  if (!aberta) return false;
  // a minimised window keeps its maximised mark underneath
  if (aberta->isMinimized() || !aberta->isMaximized()) {
    ui::Dialogs::mensagem(QStringLiteral("Está minimizado - vou restaruar"));
    aberta->showMaximized();
  }
  aberta->raise();
  aberta->activateWindow();
  return true;
}

void TRepFor001::abre(const Entrada& e) {
  // the entry chosen, its menu goes: it would stay over the list after the
  // window it opened closes
  escondeMenus();
  if (QLatin1String(e.painel) == QLatin1String(kOpcoes)) RestauraCorOpcoes();
  switch (e.acao) {
    case Acao::Janela:
      abreJanela(e);
      break;
    case Acao::NovoOrcamento:
      IniciaOrcamento();
      break;
    case Acao::NovoPedido:
      IniciaPedido();
      break;
    case Acao::NovaGarantia:
      IniciaGarantia();
      break;
    case Acao::NovaBonificacao:
      IniciaBonificacao();
      break;
    case Acao::PedidosDoCliente:
      PedidosDoCliente();
      break;
    case Acao::CadastroCliente:
      RestauraCorOpcoes();
      abrePainel(Qt::Key_F2);
      break;
    case Acao::Painel:
      abrePainel(e.tecla);
      break;
    case Acao::NumerosCliente:
      paineis().SBNumCliClick();
      break;
    case Acao::FichaTecnica:
      fichaTecnica();
      break;
    case Acao::Telemarketing:
      telemarketing();
      break;
    case Acao::MudaRepresentante:
      mudaRepresentante();
      break;
    case Acao::OrdemCarga:
      ordemDeCarga();
      break;
    case Acao::ConsultaCnpj:
      consultaCnpj();
      break;
    case Acao::CopiaDados:
      CopiaDadosClick();
      break;
    case Acao::VerificaPedidos:
      if (hooks().verificaPedidos) hooks().verificaPedidos(*this);
      break;
    case Acao::ImportaCelular:
      if (hooks().importaCelular) {
        GuardaCliente();
        hooks().importaCelular(*this);
        RelocalizaCliente(m_sessao.CodCliGuarda);
      }
      break;
    case Acao::Indisponivel:
      app::avisaIndisponivel(QString::fromUtf8(e.legenda));
      break;
  }
}

void TRepFor001::abreJanela(const Entrada& e) {
  using app::menu::Condicao;
  auto& reg = app::WindowRegistry::instance();
  const int n = e.janela;
  if (e.tem(Condicao::ZeraPolling)) {
    Timer1->setInterval(15000);
    HaPed = 0;
  }
  if (restauraSeAberta(n)) return;
  if (!e.tem(Condicao::NaoGuarda)) GuardaCliente();
  if (!app::podeAbrir(n)) return;
  if (e.tem(Condicao::RecusaPreposto) && m_sessao.SouPreposto == 1) {
    ui::Dialogs::mensagem(QStringLiteral(
        "Preposto não pode enviar pedidos para a empresa - Proposto enivará os pedidos para central..."));
    return;
  }
  if (e.tem(Condicao::Cliente) && !DBGridCli->hasCurrent()) {
    avisaSemCliente();
    return;
  }
  if (e.tem(Condicao::Firma)) PreparaClienteAtual();
  QVariantMap preset;
  if (e.campo) preset.insert(QString::fromLatin1(e.campo), e.valor);
  const app::Janela* j = app::janela(n);
  if (e.tem(Condicao::Modal) || (j && j->abertura == app::Abertura::Modal)) {
    reg.showModal(n, preset);
    if (e.tem(Condicao::Relocaliza)) RelocalizaCliente(m_sessao.CodCliGuarda);
  } else {
    reg.showModeless(n, preset);
  }
}

void TRepFor001::abrePainel(int tecla) {
  switch (tecla) {
    case Qt::Key_F3:
      paineis().SBObsCliClick();
      return;
    case Qt::Key_F4:
      paineis().SBDebCliClick();
      return;
    case Qt::Key_F7:
      paineis().CarConClick();
      return;
    case Qt::Key_F8:
      paineis().SBGruClick();
      return;
    default:
      break;
  }
  const auto it = hooks().teclasListaClientes.find(tecla);
  if (it != hooks().teclasListaClientes.end() && it->second) it->second(*this);
  else app::avisaIndisponivel(QKeySequence(tecla).toString());
}

void TRepFor001::fichaTecnica() {
  if (restauraSeAberta(107)) return;
  GuardaCliente();
  if (!DBGridCli->hasCurrent()) {
    avisaSemCliente();
    return;
  }
  const int codigo = currentCustomerCode();
  app::WindowRegistry::instance().showModal(107, {{QStringLiteral("CodPos"), codigo}});
  RelocalizaCliente(codigo);
}

void TRepFor001::telemarketing() {
  if (restauraSeAberta(141)) return;
  GuardaCliente();
  PreparaClienteAtual();
  const int codigo = DBGridCli->hasCurrent() ? currentCustomerCode() : 0;
  app::WindowRegistry::instance().showModal(141, {{QStringLiteral("CODCLI"), QString::number(codigo)}});
  RelocalizaCliente(codigo);
  reopenQUsu();
}

void TRepFor001::mudaRepresentante() {
  if (restauraSeAberta(161)) return;
  GuardaCliente();
  // the chooser leaves the session on the firm chosen, or on the one it had
  app::WindowRegistry::instance().showModal(161);
  reopenQUsu();
  leParametro();
  DBGridCli->setFocus();
}

void TRepFor001::consultaCnpj() {
  if (restauraSeAberta(app::kConsultaCnpj)) return;
  GuardaCliente();
  // a number to look up is wanted: no lookup of nothing
  if (!DBGridCli->hasCurrent()) {
    avisaSemCliente();
    return;
  }
  PreparaClienteAtual();
  // the lookup runs as soon as the window shows
  app::WindowRegistry::instance().showModeless(
      app::kConsultaCnpj, {{QStringLiteral("EditCnpj"), DBGridCli->currentValue(QStringLiteral("CGC")).toString()}});
}

void TRepFor001::CopiaDadosClick() {
  const auto lido =
      app::WindowRegistry::instance().showModal(app::kCopiaDados, {}, {QStringLiteral("FechaBck")});
  FechaBck = lido ? lido->value(QStringLiteral("FechaBck")).toInt() : 0;
  if (FechaBck != 9) return;
  // the window and the session still hold what was there before the
  // restore, and the user was told the program closes: no staying on
  m_fechaObrigatorio = true;
  close();
}

void TRepFor001::ordemDeCarga() {
  auto& reg = app::WindowRegistry::instance();
  if (restauraSeAberta(162)) return;
  GuardaCliente();
  PreparaClienteAtual();
  const auto lido = reg.showModal(162, {{QStringLiteral("Pelo001"), 1}}, {QStringLiteral("PedTra")});
  if (!lido) return;
  // the window hands the order over in its field or in ours
  int pedido = lido->value(QStringLiteral("PedTra")).toInt();
  if (pedido == 0) pedido = PedTra;
  // opened here, not again by the next activation
  PedTra = 0;
  if (pedido != 0) {
    const std::optional<int> cliente = [&]() -> std::optional<int> {
      try {
        return app::abertura::clienteDoPedido(m_dm->main(), pedido);
      } catch (const db::Error&) {
        return std::nullopt;
      }
    }();
    if (cliente) RelocalizaCliente(*cliente);
    if (!cliente || !DBGridCli->hasCurrent() || currentCustomerCode() != *cliente) {
      ui::Dialogs::mensagem(QStringLiteral("O cliente do pedido %1 não está na lista de clientes").arg(pedido));
    } else {
      auto campo = [this](const char* nome) { return DBGridCli->currentValue(QString::fromLatin1(nome)).toString(); };
      m_sessao.CodCliGuarda = *cliente;
      reg.showModal(37, {{QStringLiteral("PedTra"), pedido},
                         {QStringLiteral("Cond"), 1},
                         {QStringLiteral("Label12"), QString(QStringLiteral("Pedido: ") + campo("NOME") +
                                                             QStringLiteral(" - ") + QStringLiteral(" / ") +
                                                             campo("CIDADE") + QStringLiteral(" - ") + campo("UF") +
                                                             QStringLiteral(" - ") + campo("CGC"))},
                         {QStringLiteral("CodCli"), *cliente}});
    }
  }
  RelocalizaCliente(m_sessao.CodCliGuarda);
}

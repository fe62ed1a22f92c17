#include "platform/ui/Widgets.h"

#include <QEvent>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

Panel::Panel(QWidget* parent, const QString& name) : QFrame(parent) {
  if (!name.isEmpty()) setObjectName(name);
  setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
  setAutoFillBackground(true);
}

namespace {

// What a tab widget's placing of its bar and pages depends on, besides
// its style (a style change places them at once, not through a request).
struct AbasPostas {
  QSize tamanho, barra, barraMinima;
  bool barraVisivel = false;
  QSize cantos[2];
  bool cantosVisiveis[2] = {false, false};
  int posicao = 0;
  bool documento = false;
  bool operator==(const AbasPostas& o) const {
    return tamanho == o.tamanho && barra == o.barra && barraMinima == o.barraMinima &&
           barraVisivel == o.barraVisivel && cantos[0] == o.cantos[0] && cantos[1] == o.cantos[1] &&
           cantosVisiveis[0] == o.cantosVisiveis[0] && cantosVisiveis[1] == o.cantosVisiveis[1] &&
           posicao == o.posicao && documento == o.documento;
  }
};

AbasPostas abasPostas(const QTabWidget* t) {
  AbasPostas a;
  a.tamanho = t->size();
  a.barra = t->tabBar()->sizeHint();
  a.barraMinima = t->tabBar()->minimumSizeHint();
  a.barraVisivel = t->tabBar()->isVisibleTo(t);
  const Qt::Corner cantos[2] = {Qt::TopLeftCorner, Qt::TopRightCorner};
  for (int i = 0; i < 2; ++i)
    if (const QWidget* c = t->cornerWidget(cantos[i])) {
      a.cantos[i] = c->sizeHint();
      a.cantosVisiveis[i] = c->isVisibleTo(t);
    }
  a.posicao = int(t->tabPosition());
  a.documento = t->documentMode();
  return a;
}

const QString kAbasQuietas = QStringLiteral("abasQuietas");

class AbasQuietas : public QObject {
 public:
  explicit AbasQuietas(QTabWidget* t) : QObject(t) {
    setObjectName(kAbasQuietas);
    t->installEventFilter(this);
  }

  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::LayoutRequest) return false;
    auto* t = static_cast<QTabWidget*>(o);
    const AbasPostas agora = abasPostas(t);
    if (m_postas && agora == m_ultimas) {
      t->updateGeometry();
      return true;
    }
    m_ultimas = agora;
    m_postas = true;
    return false;
  }

 private:
  AbasPostas m_ultimas;
  bool m_postas = false;
};

}  // namespace

void keepTabsStill(QTabWidget* tabs) {
  if (tabs && !tabs->findChild<QObject*>(kAbasQuietas, Qt::FindDirectChildrenOnly)) new AbasQuietas(tabs);
}

}  // namespace ui

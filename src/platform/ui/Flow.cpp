#include "platform/ui/Flow.h"

#include <QLayout>
#include <QObject>
#include <QWidget>

#include <algorithm>

namespace ui {

WrapRow::WrapRow(QWidget* parent) : QHBoxLayout(parent) {}

namespace {

// What a control of the row asks for, and whether it takes what a line
// leaves.
struct Peca {
  QLayoutItem* item;
  int largura = 0;     // at its size hint, never narrower than its minimum
  int minimo = 0;
  int estica = 0;      // its share of what is left on its line
  bool mola = false;   // a stretch, not a control
};

struct Linha {
  QList<Peca> pecas;
  int largura = 0;  // of its controls and the spacing between them
  int altura = 0;
};

}  // namespace

int WrapRow::arrange(const QRect& rect, bool apply) const {
  const QMargins m = contentsMargins();
  const QRect area = rect.marginsRemoved(m);
  const int room = std::max(0, area.width());
  const int sp = std::max(0, spacing());
  QList<Peca> pecas;
  bool antes = false, depois = false, controle = false;
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = itemAt(i);
    if (QSpacerItem* s = item->spacerItem()) {
      const bool mola = stretch(i) > 0 || (s->expandingDirections() & Qt::Horizontal);
      if (mola) {
        (controle ? depois : antes) = true;
        pecas << Peca{item, 0, 0, std::max(1, stretch(i)), true};
      } else {
        pecas << Peca{item, s->sizeHint().width(), s->sizeHint().width(), 0, false};
      }
      continue;
    }
    if (item->isEmpty()) continue;
    controle = true;
    depois = false;
    const int minimo = std::min(item->minimumSize().width(), room);
    const int largura = std::clamp(item->sizeHint().width(), minimo, std::max(minimo, room));
    const int estica = stretch(i) > 0 ? stretch(i) : (item->expandingDirections() & Qt::Horizontal) ? 1 : 0;
    pecas << Peca{item, largura, minimo, estica, false};
  }
  // lines: a control that would pass the edge starts the next one
  QList<Linha> linhas(1);
  for (const Peca& p : pecas) {
    Linha* l = &linhas.last();
    const bool temControle = std::any_of(l->pecas.cbegin(), l->pecas.cend(), [](const Peca& q) { return !q.mola && q.largura > 0; });
    if (!p.mola && temControle && l->largura + sp + p.largura > room) {
      linhas << Linha{};
      l = &linhas.last();
    }
    if (!l->pecas.isEmpty() && !p.mola) l->largura += sp;
    l->largura += p.largura;
    l->pecas << p;
  }
  int y = area.top();
  int usada = 0;
  for (Linha& l : linhas) {
    int altura = 0;
    for (const Peca& p : l.pecas) {
      if (p.mola) continue;
      const int h = p.item->hasHeightForWidth() ? p.item->heightForWidth(p.largura) : p.item->sizeHint().height();
      altura = std::max(altura, std::max(h, p.item->minimumSize().height()));
    }
    l.altura = altura;
    if (altura == 0 && l.largura == 0) continue;
    if (apply) {
      int livre = std::max(0, room - l.largura);
      int partes = 0;
      for (const Peca& p : l.pecas) partes += p.estica;
      int x = area.left();
      if (partes == 0) x += antes && depois ? livre / 2 : antes ? livre : 0;
      bool primeiro = true;
      for (const Peca& p : l.pecas) {
        int w = p.largura;
        if (partes > 0 && p.estica > 0) {
          const int parte = livre * p.estica / partes;
          livre -= parte;
          partes -= p.estica;
          w += parte;
        }
        if (p.mola) {
          x += w;
          continue;
        }
        if (!primeiro) x += sp;
        primeiro = false;
        const QSize max = p.item->maximumSize();
        const int h = std::clamp(altura, p.item->minimumSize().height(), std::max(p.item->minimumSize().height(), max.height()));
        p.item->setGeometry(QRect(x, y + (altura - h) / 2, std::min(w, max.width()), h));
        x += w;
      }
    }
    y += altura + sp;
    usada += altura;
  }
  const int linhasUsadas = int(std::count_if(linhas.cbegin(), linhas.cend(), [](const Linha& l) { return l.altura > 0; }));
  return usada + sp * std::max(0, linhasUsadas - 1) + m.top() + m.bottom();
}

int WrapRow::heightForWidth(int width) const { return arrange(QRect(0, 0, width, 0), false); }

QSize WrapRow::minimumSize() const {
  QSize s;
  for (int i = 0; i < count(); ++i) {
    QLayoutItem* item = itemAt(i);
    if (item->spacerItem() || item->isEmpty()) continue;
    s = s.expandedTo(item->minimumSize());
  }
  const QMargins m = contentsMargins();
  return s.grownBy(m);
}

void WrapRow::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

namespace {

class Estreitamento : public QObject {
 public:
  Estreitamento(QObject* owner, std::function<bool()> passo) : QObject(owner), m_passo(std::move(passo)) {
    setObjectName(QStringLiteral("Estreitamento"));
  }
  bool estreita() { return m_passo(); }

 private:
  std::function<bool()> m_passo;
};

}  // namespace

void addNarrowing(QObject* owner, std::function<bool()> step) { new Estreitamento(owner, std::move(step)); }

bool narrowOnce(QWidget* window) {
  bool algum = false;
  for (QObject* o : window->findChildren<QObject*>(QStringLiteral("Estreitamento")))
    if (auto* e = dynamic_cast<Estreitamento*>(o); e && e->estreita()) algum = true;
  return algum;
}

int heightAtWidth(QWidget* window, int width) {
  const int minimo = window->minimumSizeHint().height();
  QLayout* l = window->layout();
  if (!l || !l->hasHeightForWidth()) return minimo;
  return std::max(minimo, l->totalMinimumHeightForWidth(width));
}

}  // namespace ui

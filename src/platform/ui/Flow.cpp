/*
 * Breaks a row of controls into lines, and lets a window that is too wide be narrowed step by
 * step. One routine, arrange, both measures and places: heightForWidth runs it without moving
 * anything and keeps the result until invalidate, setGeometry runs it again to move the controls,
 * so at a given width both break the lines alike. Narrowing steps hang as child objects on what
 * they narrow, where narrowOnce finds them.
 */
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
  int minimo = 0;      // never more than the row's width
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
      // A stretch before the first control sets antes, a later one depois. The next control clears
      // depois again, so it ends true only for a stretch after the last control.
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
    // Cut to the row's width, so that a control wider than the row is squeezed instead of passing
    // the edge: a minimum of 300 in a room of 200 counts as 200.
    const int minimo = std::min(item->minimumSize().width(), room);
    const int largura = std::max(item->sizeHint().width(), minimo);
    const int estica = stretch(i) > 0 ? stretch(i) : (item->expandingDirections() & Qt::Horizontal) ? 1 : 0;
    pecas << Peca{item, largura, minimo, estica, false};
  }
  // lines: a control that would pass the edge even at its minimum width
  // starts the next one
  QList<Linha> linhas(1);
  int minimoDaLinha = 0;
  for (const Peca& p : pecas) {
    Linha* l = &linhas.last();
    const bool temControle =
        std::any_of(l->pecas.cbegin(), l->pecas.cend(), [](const Peca& q) { return !q.mola && q.largura > 0; });
    // With room 100, spacing 6 and three minimums of 40, the second control reaches 86 and stays;
    // the third would reach 132 and opens a new line.
    if (!p.mola && temControle && minimoDaLinha + sp + p.minimo > room) {
      linhas << Linha{};
      l = &linhas.last();
      minimoDaLinha = 0;
    }
    if (!l->pecas.isEmpty() && !p.mola) minimoDaLinha += sp;
    minimoDaLinha += p.minimo;
    l->pecas << p;
  }
  int y = area.top();
  int usada = 0, usadas = 0;
  for (Linha& l : linhas) {
    // each control at the width it asks for when the line holds them all,
    // else between its minimum and that, as a box layout shares it
    int espacos = 0, minimos = 0, pedidas = 0;
    for (const Peca& p : l.pecas) {
      minimos += p.minimo;
      pedidas += p.largura;
      if (!p.mola) ++espacos;
    }
    const int semEspaco = room - sp * std::max(0, espacos - 1);
    if (pedidas > semEspaco) {
      // Shares what the minimums leave by what each control still wants, taking each share off the
      // remainder so that rounding loses no pixel. With 150 to fill, wishes of 100 and 80 and
      // minimums of 50 and 40, sobra is 60 and falta 90: the shares are 33 and 27, the widths 83
      // and 67.
      int sobra = std::max(0, semEspaco - minimos);
      int falta = pedidas - minimos;
      for (Peca& p : l.pecas) {
        const int quer = p.largura - p.minimo;
        const int parte = falta > 0 ? int(qint64(sobra) * quer / falta) : 0;
        sobra -= parte;
        falta -= quer;
        p.largura = p.minimo + parte;
      }
    }
    l.largura = sp * std::max(0, espacos - 1);
    for (const Peca& p : l.pecas) l.largura += p.largura;
    int altura = 0;
    for (const Peca& p : l.pecas) {
      if (p.mola) continue;
      const int h = p.item->hasHeightForWidth() ? p.item->heightForWidth(p.largura) : p.item->sizeHint().height();
      altura = std::max(altura, std::max(h, p.item->minimumSize().height()));
    }
    l.altura = altura;
    // A line of stretches alone, or of nothing, takes neither height nor spacing.
    if (altura == 0) continue;
    if (apply) {
      int livre = std::max(0, room - l.largura);
      int partes = 0;
      for (const Peca& p : l.pecas) partes += p.estica;
      int x = area.left();
      // A line with nothing stretchy on it still follows the row's outer stretches: with 40 left
      // over it starts 20 in when both are there, 40 in with only the leading one.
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
        const int minH = p.item->minimumSize().height();
        // The upper bound is raised to minH because std::clamp needs its bounds in order.
        const int h = std::clamp(altura, minH, std::max(minH, max.height()));
        p.item->setGeometry(QRect(x, y + (altura - h) / 2, std::min(w, max.width()), h));
        x += w;
      }
    }
    y += altura + sp;
    usada += altura;
    ++usadas;
  }
  return usada + sp * std::max(0, usadas - 1) + m.top() + m.bottom();
}

int WrapRow::heightForWidth(int width) const {
  if (width != m_largura) {
    m_altura = arrange(QRect(0, 0, width, 0), false);
    m_largura = width;
  }
  return m_altura;
}

void WrapRow::invalidate() {
  m_largura = -1;
  QHBoxLayout::invalidate();
}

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
  // QLayout's version only records the rectangle; QHBoxLayout's would put everything on one line.
  QLayout::setGeometry(rect);
  arrange(rect, true);
}

namespace {

// Without Q_OBJECT it cannot be searched for by type, hence the object name and the dynamic_cast.
// As its owner's child it is deleted with it, and its step with it.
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
  // A step that succeeds does not stop the others: each narrowing found gets one step per call.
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

/*
 * Opens dialogs by number through registered factories, either modeless or modal, filling their
 * properties from a preset first. A number registered with a reuse function keeps one hidden
 * dialog between openings; other numbers get a new dialog each time. Both ways of opening go
 * through obtain, which also reports whether the dialog is the kept one, and that decides who
 * frees it. A kept dialog is reset by its reuse function soon after a modeless close, or else at
 * the next opening, with m_keptClean recording that the reset is already done.
 */
#include "app/WindowRegistry.h"

#include <QCoreApplication>
#include <QTimer>
#include <memory>
#include <utility>
#include <vector>

#include "app/Form.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/DrawingCache.h"

namespace app {

WindowRegistry& WindowRegistry::instance() {
  static WindowRegistry r;
  return r;
}

void WindowRegistry::add(int number, Factory factory) {
  // A window kept under this number came from the factory being replaced, so it goes first; the
  // empty reuse then makes obtain build a new window per opening.
  dropKept(number);
  m_factories[number] = {std::move(factory), {}};
}

void WindowRegistry::addKept(int number, Factory factory, Reuse reuse) {
  dropKept(number);
  m_factories[number] = {std::move(factory), std::move(reuse)};
}

void WindowRegistry::remove(int number) {
  dropKept(number);
  m_factories.erase(number);
}

// Deletes the kept window even when it is on the screen; callers that must spare an open one check
// beforehand, as freeHiddenKept does.
void WindowRegistry::dropKept(int number) {
  m_keptClean.erase(number);
  m_keptModeless.erase(number);
  const auto it = m_kept.find(number);
  if (it == m_kept.end()) return;
  delete it->second.data();
  m_kept.erase(it);
}

namespace {

// Tells when a window's close went through, at the next pass of the event
// loop (after the close's own work, its window hidden).
class AoFechar : public QObject {
 public:
  static constexpr const char* kNome = "aoFecharAJanelaMantida";
  AoFechar(QDialog* w, std::function<void()> fechada) : QObject(w), m_fechada(std::move(fechada)) {
    setObjectName(QLatin1String(kNome));
    w->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    // The filter sees the event before the dialog handles it, so the work waits for a zero timer.
    // With this object as the timer's context, a window destroyed meanwhile cancels the call.
    if (e->type() == QEvent::Close) QTimer::singleShot(0, this, m_fechada);
    return false;
  }

 private:
  std::function<void()> m_fechada;
};

}  // namespace

void WindowRegistry::resetAtClose(int number, QDialog* window) {
  // The watcher outlives each opening of a kept window, so a second one would only repeat the work
  // at every close.
  if (window->findChild<QObject*>(QLatin1String(AoFechar::kNome), Qt::FindDirectChildrenOnly)) return;
  QPointer<QDialog> w(window);
  new AoFechar(window, [this, number, w] {
    const auto kept = m_kept.find(number);
    const auto entry = m_factories.find(number);
    // a modal opening's fields are read back after its close: left to the next opening
    if (!w || w->isVisible() || kept == m_kept.end() || kept->second != w || entry == m_factories.end() ||
        !entry->second.reuse || m_keptClean[number] || !m_keptModeless[number])
      return;
    entry->second.reuse(w);
    m_keptClean[number] = true;
  });
}

QDialog* WindowRegistry::obtain(int number, const Entry& entry, bool& kept) {
  kept = false;
  if (!entry.reuse) return entry.make();
  QPointer<QDialog>& slot = m_kept[number];
  if (slot && !slot->isVisible()) {
    // Reading the flag also clears it, since the window is about to be filled again. If the preset
    // is then refused, the values already applied are wiped at the next opening.
    if (!std::exchange(m_keptClean[number], false)) entry.reuse(slot);
    kept = true;
    return slot;
  }
  if (slot) return entry.make();  // the kept one is open: another, freed on close
  // The slot is empty at the first opening, and again after the window was destroyed along with
  // its owner.
  slot = entry.make();
  kept = slot != nullptr;
  if (slot) {
    slot->setProperty(kKeptWindow, true);
    // shown again soon: drawn from its images, whatever came between
    slot->setProperty(ui::kImagensGuardadas, true);
  }
  if (!m_freedAtEnd) {
    // before the application object takes the windows' platform down
    m_freedAtEnd = true;
    // Widgets must be gone before the application object is, while the registry is a static that
    // lives longer. Clearing the flag lets a later application object register the routine again.
    qAddPostRoutine([] {
      WindowRegistry& r = WindowRegistry::instance();
      for (auto& [n, w] : r.m_kept) delete w.data();
      r.m_kept.clear();
      r.m_freedAtEnd = false;
    });
  }
  return slot;
}

void WindowRegistry::freeHiddenKept() {
  // Numbers are gathered first because dropKept erases from the map being walked.
  std::vector<int> livres;
  for (const auto& [number, w] : m_kept) {
    if (!w || w->isVisible()) continue;
    // one that a window shown now belongs to stays
    bool dono = false;
    for (const QWidget* filha : w->findChildren<QWidget*>())
      if (filha->isWindow() && filha->isVisible()) dono = true;
    if (!dono) livres.push_back(number);
  }
  for (const int number : livres) dropKept(number);
}

bool WindowRegistry::has(int number) const { return m_factories.count(number) != 0; }

QList<int> WindowRegistry::numbers() const {
  QList<int> out;
  for (const auto& [n, f] : m_factories) out << n;
  return out;
}

QStringList applyPreset(QObject* window, const QVariantMap& preset) {
  QStringList unknown;
  for (auto it = preset.cbegin(); it != preset.cend(); ++it) {
    const QByteArray name = it.key().toLatin1();
    // setProperty with an undeclared name would silently create a dynamic property, so names are
    // checked first. Known fields are still set when others are unknown.
    if (window->metaObject()->indexOfProperty(name.constData()) < 0 && !window->dynamicPropertyNames().contains(name)) {
      unknown << it.key();
      continue;
    }
    window->setProperty(name.constData(), it.value());
  }
  return unknown;
}

namespace {

// A preset naming a field the window lacks is a fault of the opener.
bool refuseUnknown(int number, const QStringList& unknown) {
  if (unknown.isEmpty()) return false;
  const QString text = QStringLiteral("Janela %1: campo(s) desconhecido(s) %2").arg(number).arg(unknown.join(QStringLiteral(", ")));
  qCritical("%s", qPrintable(text));
  ui::Dialogs::messageBox(QStringLiteral("Erro interno ao abrir a janela. ") + text, ui::Icon::Error);
  return true;
}

}  // namespace

void avisaIndisponivel(const QString& funcao) {
  ui::Dialogs::mensagem(QStringLiteral("Função ainda não disponível nesta versão: ") + funcao);
}

namespace {
// Pads to three digits: 7 gives "janela 007", while 1234 stays whole.
QString nomeJanela(int number) { return QStringLiteral("janela %1").arg(number, 3, 10, QLatin1Char('0')); }
}  // namespace

QDialog* WindowRegistry::showModeless(int number, const QVariantMap& preset, QWidget* owner) {
  const auto it = m_factories.find(number);
  if (it == m_factories.end()) {
    avisaIndisponivel(nomeJanela(number));
    return nullptr;
  }
  bool kept = false;
  QDialog* w = obtain(number, it->second, kept);
  if (!w) return nullptr;
  // A window that isn't kept frees itself on close; a kept one must survive it to be shown again.
  w->setAttribute(Qt::WA_DeleteOnClose, !kept);
  if (refuseUnknown(number, applyPreset(w, preset))) {
    if (!kept) delete w;
    return nullptr;
  }
  m_open[number] = w;
  if (kept) {
    m_keptModeless[number] = true;
    resetAtClose(number, w);
  }
  // Passing the current flags keeps the dialog a top-level window, as setParent alone would turn
  // it into a child widget. It also hides the widget, so it comes before show.
  if (owner) w->setParent(owner, w->windowFlags());
  w->setModal(false);
  w->show();
  return w;
}

// An empty optional means the window was never shown. The result of exec isn't looked at, so a
// cancelled dialog returns its fields too.
std::optional<QVariantMap> WindowRegistry::showModal(int number, const QVariantMap& preset,
                                                     const QStringList& readBack) {
  const auto it = m_factories.find(number);
  if (it == m_factories.end()) {
    avisaIndisponivel(nomeJanela(number));
    return std::nullopt;
  }
  bool kept = false;
  QDialog* w = obtain(number, it->second, kept);
  if (!w) return std::nullopt;
  // Owns the dialog only when it isn't kept, freeing it on every return path, after the fields are
  // read.
  std::unique_ptr<QDialog> owned(kept ? nullptr : w);
  // Stops a watcher left by an earlier modeless opening from resetting the fields before they are
  // read.
  if (kept) m_keptModeless[number] = false;
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  if (refuseUnknown(number, applyPreset(w, preset))) return std::nullopt;
  m_open[number] = w;
  ui::Dialogs::exec(*w);
  QVariantMap out;
  for (const QString& name : readBack) out.insert(name, w->property(name.toLatin1().constData()));
  m_open.erase(number);
  return out;
}

QDialog* WindowRegistry::openInstance(int number) const {
  const auto it = m_open.find(number);
  if (it == m_open.end() || !it->second) return nullptr;
  // a kept window closed is not open
  const auto kept = m_kept.find(number);
  if (kept != m_kept.end() && kept->second == it->second && !it->second->isVisible()) return nullptr;
  return it->second.data();
}

}  // namespace app

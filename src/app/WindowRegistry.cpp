#include "app/WindowRegistry.h"

#include <memory>

#include "platform/ui/Dialogs.h"

namespace app {

WindowRegistry& WindowRegistry::instance() {
  static WindowRegistry r;
  return r;
}

void WindowRegistry::add(int number, Factory factory) { m_factories[number] = std::move(factory); }

void WindowRegistry::remove(int number) { m_factories.erase(number); }

bool WindowRegistry::has(int number) const { return m_factories.count(number) != 0; }

void applyPreset(QObject* window, const QVariantMap& preset) {
  for (auto it = preset.cbegin(); it != preset.cend(); ++it)
    window->setProperty(it.key().toLatin1().constData(), it.value());
}

QDialog* WindowRegistry::showModeless(int number, const QVariantMap& preset) {
  const auto it = m_factories.find(number);
  if (it == m_factories.end()) return nullptr;
  QDialog* w = it->second();
  if (!w) return nullptr;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  applyPreset(w, preset);
  m_open[number] = w;
  w->setModal(false);
  w->show();
  return w;
}

std::optional<QVariantMap> WindowRegistry::showModal(int number, const QVariantMap& preset,
                                                     const QStringList& readBack) {
  const auto it = m_factories.find(number);
  if (it == m_factories.end()) return std::nullopt;
  std::unique_ptr<QDialog> w(it->second());
  if (!w) return std::nullopt;
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  applyPreset(w.get(), preset);
  m_open[number] = w.get();
  ui::Dialogs::exec(*w);
  QVariantMap out;
  for (const QString& name : readBack) out.insert(name, w->property(name.toLatin1().constData()));
  m_open.erase(number);
  return out;
}

QDialog* WindowRegistry::openInstance(int number) const {
  const auto it = m_open.find(number);
  return it == m_open.end() ? nullptr : it->second.data();
}

}  // namespace app

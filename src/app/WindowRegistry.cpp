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

QList<int> WindowRegistry::numbers() const {
  QList<int> out;
  for (const auto& [n, f] : m_factories) out << n;
  return out;
}

QStringList applyPreset(QObject* window, const QVariantMap& preset) {
  QStringList unknown;
  for (auto it = preset.cbegin(); it != preset.cend(); ++it) {
    const QByteArray name = it.key().toLatin1();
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
QString janela(int number) { return QStringLiteral("janela %1").arg(number, 3, 10, QLatin1Char('0')); }
}  // namespace

QDialog* WindowRegistry::showModeless(int number, const QVariantMap& preset) {
  const auto it = m_factories.find(number);
  if (it == m_factories.end()) {
    avisaIndisponivel(janela(number));
    return nullptr;
  }
  QDialog* w = it->second();
  if (!w) return nullptr;
  w->setAttribute(Qt::WA_DeleteOnClose, true);
  if (refuseUnknown(number, applyPreset(w, preset))) {
    delete w;
    return nullptr;
  }
  m_open[number] = w;
  w->setModal(false);
  w->show();
  return w;
}

std::optional<QVariantMap> WindowRegistry::showModal(int number, const QVariantMap& preset,
                                                     const QStringList& readBack) {
  const auto it = m_factories.find(number);
  if (it == m_factories.end()) {
    avisaIndisponivel(janela(number));
    return std::nullopt;
  }
  std::unique_ptr<QDialog> w(it->second());
  if (!w) return std::nullopt;
  w->setAttribute(Qt::WA_DeleteOnClose, false);
  if (refuseUnknown(number, applyPreset(w.get(), preset))) return std::nullopt;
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

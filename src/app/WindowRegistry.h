#pragma once
#include <QDialog>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <map>
#include <optional>

namespace app {

// Every numbered window is opened through here: a window's folder registers
// a factory under the window's number, and openers ask by number, setting
// the window's fields (Qt properties) before it is shown. A number with no
// window registered opens nothing.
class WindowRegistry {
 public:
  using Factory = std::function<QDialog*()>;

  static WindowRegistry& instance();

  void add(int number, Factory factory);
  void remove(int number);
  bool has(int number) const;
  // The numbers of every registered window, in order.
  QList<int> numbers() const;

  // Creates the window, sets the preset fields and shows it modeless. The
  // window frees itself when it closes. nullptr when none is registered,
  // or when the preset names a field the window does not have (said to
  // the user and logged as critical: the tests fail on it).
  QDialog* showModeless(int number, const QVariantMap& preset = {});

  // Creates the window, sets the preset fields and shows it modally; reads
  // back the named fields before the window is freed. nullopt when no window
  // is registered.
  std::optional<QVariantMap> showModal(int number, const QVariantMap& preset = {},
                                       const QStringList& readBack = {});

  // The open instance of a window, or nullptr.
  QDialog* openInstance(int number) const;

 private:
  std::map<int, Factory> m_factories;
  std::map<int, QPointer<QDialog>> m_open;
};

// Tells the user that a function of the program is not there yet (a
// window no part of this version registers), instead of doing nothing.
void avisaIndisponivel(const QString& funcao);

// Sets the fields of a window from a preset (property name -> value). A
// name the window does not declare (as a property, or a dynamic one it set
// itself beforehand) is not set: it is
// returned, so that the opener refuses the window instead of leaving a
// misspelled field silently unset.
QStringList applyPreset(QObject* window, const QVariantMap& preset);

}  // namespace app

// Registers a window class under its number when the program starts (the
// program links the subsystem libraries whole, so this always runs).
#define REPPELM_REGISTER_WINDOW(number, Class)                                      \
  namespace {                                                                        \
  const bool reppelm_registered_##Class = [] {                                       \
    app::WindowRegistry::instance().add(number, [] { return new Class; });           \
    return true;                                                                     \
  }();                                                                               \
  }

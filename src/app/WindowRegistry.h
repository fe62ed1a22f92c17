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
  using Reuse = std::function<void(QDialog*)>;

  static WindowRegistry& instance();

  void add(int number, Factory factory);
  // A window slow to build, kept after it closes and shown again at the
  // next opening of its number instead of being built anew: factory makes
  // it the first time; reuse(window) brings the kept one back to the state
  // it was built in, before the preset is applied (done already when a
  // modeless opening's close went through: right after it, while the user
  // is back where they came from, so that the next opening does not wait
  // for it). An opening while the
  // kept one is open builds another, freed when it closes. The kept window
  // is freed when the program ends, or by remove() and add().
  void addKept(int number, Factory factory, Reuse reuse);
  // Frees the kept windows not shown now (their next opening builds them
  // anew): what a large report needs is given back before it is laid out.
  void freeHiddenKept();
  void remove(int number);
  bool has(int number) const;
  // The numbers of every registered window, in order.
  QList<int> numbers() const;

  // Creates the window, sets the preset fields and shows it modeless. The
  // window frees itself when it closes. nullptr when none is registered,
  // or when the preset names a field the window does not have (said to
  // the user and logged as critical: the tests fail on it). With an owner
  // the window is its child (a window of its own, kept in front of it and
  // reachable while the owner is modal).
  QDialog* showModeless(int number, const QVariantMap& preset = {}, QWidget* owner = nullptr);

  // Creates the window, sets the preset fields and shows it modally; reads
  // back the named fields before the window is freed. nullopt when no window
  // is registered.
  std::optional<QVariantMap> showModal(int number, const QVariantMap& preset = {},
                                       const QStringList& readBack = {});

  // The open instance of a window, or nullptr.
  QDialog* openInstance(int number) const;

 private:
  struct Entry {
    Factory make;
    Reuse reuse;  // empty: built for every opening
  };
  // The window for an opening of number: the kept one brought back, or a
  // new one (kept says which; a kept one is not to be freed).
  QDialog* obtain(int number, const Entry& entry, bool& kept);
  void dropKept(int number);
  // Has the kept window of number put back as built once its close went
  // through (a close refused leaves it as it is).
  void resetAtClose(int number, QDialog* window);
  std::map<int, Entry> m_factories;
  std::map<int, QPointer<QDialog>> m_open;
  std::map<int, QPointer<QDialog>> m_kept;
  std::map<int, bool> m_keptClean;     // put back at its close already
  std::map<int, bool> m_keptModeless;  // its last opening was modeless
  bool m_freedAtEnd = false;  // their freeing at the program's end is arranged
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

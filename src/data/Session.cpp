/*
 * Keeps one process-wide pointer to a session it never deletes; current throws while none is
 * installed.
 */
#include "data/Session.h"

#include <stdexcept>

namespace data {

namespace {
Session* g_session = nullptr;
}

Session& Session::current() {
  if (!g_session) throw std::logic_error("sessão não iniciada");
  return *g_session;
}

bool Session::installed() { return g_session != nullptr; }

void Session::install(Session* session) { g_session = session; }

}  // namespace data

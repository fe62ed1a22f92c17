/*
 * Keeps one process-wide list of listeners and calls them with a table's name when a write is
 * announced. A single mutex covers joining, leaving and notifying.
 */
#include "data/Avisos.h"

#include <map>
#include <mutex>

namespace data::avisos {

namespace {

struct Ouvintes {
  std::mutex trava;
  std::map<int, std::function<void(const QString&)>> lista;
  int proximo = 1;
};

Ouvintes& ouvintes() {
  static Ouvintes o;
  return o;
}

}  // namespace

void gravou(const QString& tabela) {
  Ouvintes& o = ouvintes();
  // under the lock: a listener that leaves waits for a notice running
  const std::lock_guard<std::mutex> trava(o.trava);
  // The mutex is not recursive, so a listener must not call gravou, ouve or deixa from inside its
  // notice.
  for (const auto& [numero, ouvinte] : o.lista) ouvinte(tabela);
}

int ouve(std::function<void(const QString&)> ouvinte) {
  Ouvintes& o = ouvintes();
  const std::lock_guard<std::mutex> trava(o.trava);
  const int n = o.proximo++;
  o.lista.emplace(n, std::move(ouvinte));
  return n;
}

void deixa(int numero) {
  Ouvintes& o = ouvintes();
  const std::lock_guard<std::mutex> trava(o.trava);
  o.lista.erase(numero);
}

}  // namespace data::avisos

#include "platform/core/Memoria.h"

#include <atomic>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace core {

void devolveMemoria() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void devolveMemoriaAParte() {
  static std::atomic<bool> esperando{false};
  if (esperando.exchange(true)) return;
  QThreadPool::globalInstance()->start([] {
    esperando = false;
    devolveMemoria();
  });
}

void fixaLimitesDoAlocador() {
#if defined(__GLIBC__)
  // glibc's own starting values; setting them turns its raising off
  constexpr int kLimite = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLimite);
  mallopt(M_TRIM_THRESHOLD, kLimite);
#endif
}

}  // namespace core

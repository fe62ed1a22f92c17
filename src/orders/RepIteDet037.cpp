#include "orders/RepIteDet037.h"

#include "app/WindowRegistry.h"
#include "orders/Descritor.h"

TRepForDet037::TRepForDet037(QWidget* parent) : DocumentoForm(orders::descritorPedido(), parent) {}

namespace {
// Orders are opened one after another all day: the window, long to build,
// is kept and made clean again for the next one.
const bool registrada = [] {
  app::WindowRegistry::instance().addKept(
      37, [] { return new TRepForDet037; }, [](QDialog* w) { static_cast<TRepForDet037*>(w)->reinicia(); });
  return true;
}();
}  // namespace

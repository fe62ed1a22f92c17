/*
 * Minimises the main window together with the numbered windows: the table of open programs in the
 * local database supplies the numbers, and the window registry supplies the instance for each.
 */
#include "app/Minimiza.h"

#include <QDialog>
#include <QRegularExpression>

#include "app/RepFor001.h"
#include "app/WindowRegistry.h"
#include "data/DataModule.h"
#include "data/Records.h"

namespace app {

QList<int> janelasParaMinimizar(db::Connection& local) {
  static const QRegularExpression nome(QStringLiteral("^RepForDet(\\d{3})$"));
  QList<int> out;
  for (const data::Row& row : data::Records(local).list("PROGRAMASABERTOS", {}, {QStringLiteral("CODIGO DESC")})) {
    const auto m = nome.match(row.toText("NOMEPROGRAMA"));
    if (!m.hasMatch()) continue;
    const int numero = m.captured(1).toInt();
    // The pattern accepts any three digits, so the range is checked separately: RepForDet001 and
    // RepForDet113 both match and are dropped here.
    if (numero >= 2 && numero <= 112) out << numero;
  }
  return out;
}

void Minimiza() {
  QList<int> numeros;
  if (data::DataModule* dm = data::DataModule::instance()) {
    try {
      numeros = janelasParaMinimizar(dm->local());
    } catch (const db::Error&) {
    }
  }
  if (TRepFor001* main = RepFor001()) main->showMinimized();
  for (const int n : numeros)
    if (QDialog* w = WindowRegistry::instance().openInstance(n)) w->showMinimized();
}

}  // namespace app

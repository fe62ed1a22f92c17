#pragma once
#include <memory>

#include "platform/core/Text.h"
#include "platform/report/Report.h"
#include "printing/DadosDocumento.h"
#include "printing/Modelo.h"
#include "printing/Perfil.h"

namespace printing {

// The report of a layout, built from its model and the kind's captions: the
// bands and named objects, bound to the data sets of DadosDocumento; no data
// and no preparation yet.
std::unique_ptr<report::Report> montaModelo(const Modelo& modelo, const Perfil& perfil);

// Expression of a field of a data set: [Set."FIELD"].
QString campo(const QString& conjunto, const QString& field);

// The short forms the layouts are written with.
namespace curto {
inline QString T(const char* s) { return QString::fromUtf8(s); }
inline QString C(const char* f) { return campo(conjunto::capa, QLatin1String(f)); }
inline QString I(const char* f) { return campo(conjunto::itens, QLatin1String(f)); }
inline const QString kMoeda = QStringLiteral("#,###,###,##0.00");
// The formats the steps give the quantity and the values, by the
// manufacturer's decimals.
inline const QString kQtdInteira = QStringLiteral("##,##0");
inline const QString kQtdDecimal = QStringLiteral("##,##0.00");
inline const QString kValores2 = QStringLiteral("##,###,##0.00");
inline const QString kValores4 = QStringLiteral("##,###,##0.0000");
// A column's value as text (text blobs come as Windows-1252 bytes).
inline QString texto(const QVariant& v) {
  if (v.typeId() == QMetaType::QByteArray) return core::fromWin1252(v.toByteArray());
  return v.toString();
}
}  // namespace curto

}  // namespace printing

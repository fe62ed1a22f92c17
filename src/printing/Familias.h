#pragma once
#include <memory>

#include "platform/report/Report.h"
#include "printing/Modelo.h"
#include "printing/Perfil.h"

namespace printing {

// The report of a layout, built from its model and the kind's captions: the
// bands and named objects, bound to the data sets of DadosDocumento; no data
// and no preparation yet.
std::unique_ptr<report::Report> montaModelo(const Modelo& modelo, const Perfil& perfil);

// Expression of a field of a data set: [Set."FIELD"].
QString campo(const QString& conjunto, const QString& field);

}  // namespace printing

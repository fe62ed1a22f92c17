#pragma once
#include "reports/consulta/ConsultaDocumentos.h"

// The quote query (window 006): the kind-neutral document query on quotes.
namespace quotes::consulta {

using reports::consulta::Email;
using reports::consulta::Filtro;
using reports::consulta::Linha;
using reports::consulta::semMarcados;

// What the quote query says and does in its own way.
const reports::consulta::Descritor& descritor();

// The quotes of the filter, by number. Throws db::Error.
QVector<Linha> pesquisa(data::DataModule& dm, const Filtro& f);
// The quote typed in the number field.
QVector<Linha> porNumero(data::DataModule& dm, const QString& texto);
// The one message that carries the marked quotes, addressed to the
// customer of the last one.
Email preparaEmail(data::DataModule& dm, const QVector<Linha>& lista, int firma);

}  // namespace quotes::consulta

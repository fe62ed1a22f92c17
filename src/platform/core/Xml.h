#pragma once
#include <QString>

class QXmlStreamReader;

namespace core {

// Why an XML reader stopped, in Portuguese and without a closing full stop
// (Qt's own texts are English, or Portuguese only where its catalogue has
// them): for the refusals of files that come in. Empty when it did not.
QString erroXml(const QXmlStreamReader& leitor);

}  // namespace core

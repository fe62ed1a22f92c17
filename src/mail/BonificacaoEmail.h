#pragma once
#include <QString>

namespace data {
class DataModule;
}

// The bonus shipment's e-mail from its entry window: the bonus printed to a
// PDF in the layout chosen and mailed, to its customer or to its
// manufacturer, through the e-mail window.
namespace mail::bonificacao {

enum class Destino { Cliente, Representada };

struct Email {
  QString para, assunto, corpo;
};
// The customer's or the manufacturer's address (an empty one is left
// empty: the user fills it in), the subject "Bonificação" and the body
// " Bonificação nr: " + the number + " de:  " + the manufacturer's name
// after a line break. Throws db::Error when the bonus cannot be read.
Email compoe(data::DataModule& dm, int bonificacao, Destino destino);

// The PDF written into the e-mail folder, listed alone in the user's
// attachment list and the e-mail window opened modally on the message; it
// stays open after sending until the user closes it. Afterwards the list
// and the print's hand-off file are removed, the PDF stays. A failure (the
// folder, the list, the print) is said and opens nothing; false then.
bool envia(data::DataModule& dm, int bonificacao, int layout, Destino destino, int codUsu);

}  // namespace mail::bonificacao

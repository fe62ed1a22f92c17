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

// The PDF written into the e-mail folder and mailed through the e-mail
// window (mail::emailComPdf: the PDF the only attachment of the user's
// list, removed afterwards); the window stays open after sending until the
// user closes it. Afterwards the print's hand-off file is removed, the PDF
// stays. A failure (the folder, the list, the print, a list or hand-off
// file that cannot be removed) is said; true when the mail went.
bool envia(data::DataModule& dm, int bonificacao, int layout, Destino destino, int codUsu);

}  // namespace mail::bonificacao

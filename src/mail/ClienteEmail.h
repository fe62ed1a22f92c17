#pragma once
#include <QString>
#include <QStringList>

#include "mail/Envio.h"

// Handing a composed mail to the desktop's default mail client
// (xdg-email), which opens its own compose window with everything filled
// in; the user sends it from there. Stands for the Windows mail client and
// Outlook alike.
namespace mail::cliente {

enum class Modo {
  Padrao,    // the recipients of "para" only, as the default client always got them
  Completo,  // with the copies, as Outlook got them
  Oculto,    // a mailing: every recipient as a hidden copy
};

// The recipients as one mailto: URI, every address percent-encoded whole
// ("mailto:a@b.com?cc=c@d.com").
QString uri(const Composicao& c, Modo m);
// xdg-email's arguments: the subject, the body, the attachments that exist
// and, last, the recipients' URI.
QStringList argumentos(const Composicao& c, Modo m);

// Runs xdg-email and waits a little for it (the window repainting); true
// once the client took the mail (or still holds it open), false with the
// reason when it could not. On the user-interface thread.
bool entrega(const Composicao& c, Modo m, QString* erro = nullptr);

}  // namespace mail::cliente

#pragma once
#include <QString>

namespace data {
class DataModule;
}

// The order e-mail: the order's document, already printed as PDF, mailed to
// the order's customer through the e-mail window.
namespace mail::pedido {

// The recipient, subject and body of an order's e-mail: the customer's
// address; "EMPR.: " + the manufacturer's trade name + " Pedido nr: " + the
// number + " de:  " + the customer's name; a blank line, then " Pedido nr: "
// + the number + " de:  " + the manufacturer's name. Throws db::Error when
// the order cannot be read.
struct Email {
  QString para, assunto, corpo;
};
Email emailDoPedido(data::DataModule& dm, int pedido);

// Mails an order's PDF: writes the user's attachment list with it, opens
// the e-mail window modally on the customer's address (closing by itself
// once sent), and removes the list afterwards. True when the mail was sent
// (the order is then marked sent to the customer); false when it was not,
// or when the PDF is missing or the list cannot be written (the user is
// told why). The print procedure's hand-off file is the caller's.
bool enviaPedidoEmail(int pedido, const QString& caminhoPdf);

}  // namespace mail::pedido

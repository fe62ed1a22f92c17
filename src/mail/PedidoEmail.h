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

// Mails an order's PDF: opens the e-mail window modally with its fields
// EmailDoPedido (the order) and Anexo (the PDF), which fills in the
// customer's address, the subject and the body, attaches the PDF alone and
// closes by itself once the mail went. True when it went (the order is then
// marked sent to the customer); false when it did not, or when the PDF is
// missing (the user is told). The print procedure's hand-off file is the
// caller's. A window of a folder built before this one opens window 002
// the same way through app::WindowRegistry, reading back "Enviado".
bool enviaPedidoEmail(int pedido, const QString& caminhoPdf);

// The message when the order's PDF is not there.
QString semPdf(const QString& caminhoPdf);

}  // namespace mail::pedido

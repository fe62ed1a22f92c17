#pragma once
#include <QString>

namespace data {
class DataModule;
}
namespace documents {
struct DocumentKind;
}

// The quote e-mails of the quote window: the quote's PDF to its customer
// and, when the firm's settings ask for it (position 40 of the settings
// string 'S'), a second time to its manufacturer.
namespace mail::orcamento {

struct Email {
  QString para, assunto, corpo;
};
// To the customer: its address; " Orçamento nr: " + n + " de:  " + the
// customer's name as the subject, the same with the manufacturer's name as
// the body (after a line break). Throws db::Error when the quote is not there.
Email paraCliente(data::DataModule& dm, int orcamento);
// The same for a document of any kind, rotulo before its number (" Pedido
// nr: " for a warranty claim).
Email paraCliente(data::DataModule& dm, const documents::DocumentKind& kind, int numero, const QString& rotulo);
// To the manufacturer: its address, the subject "Orçamento", the body
// naming the customer.
Email paraRepresentada(data::DataModule& dm, int orcamento);

// The e-mail window opened modally on the message with the PDF as its only
// attachment (through the user's attachment list, removed afterwards); it
// closes by itself once the mail went. False when the PDF is missing (the
// user is told) or the list cannot be written.
bool envia(const Email& e, const QString& caminhoPdf, int codUsu);

}  // namespace mail::orcamento

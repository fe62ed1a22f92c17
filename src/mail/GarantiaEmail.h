#pragma once

// The warranty claim's e-mail of the claim window (067): the claim's PDF
// to its customer.
namespace mail::garantia {

// The claim printed to PDF in the layout, listed as the only attachment,
// and the e-mail window opened modally on the message to the customer:
// its address, " Pedido nr: " + n + " de:  " + the customer's name, the
// body naming the manufacturer the same way; the window closes once the
// mail went. The list and the print's hand-off file are removed afterwards.
// False when nothing went (the user was told why).
bool enviaGarantia(int garantia, int layout);

}  // namespace mail::garantia

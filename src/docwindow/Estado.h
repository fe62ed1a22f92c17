#pragma once

// The states the document window's routines share in Cond, SitPed and TipCon
// (plain ints, as other windows and tests read them).
namespace docwindow {

namespace cond {
enum : int {
  Nova = 0,         // a new document whose header is not saved
  Lida = 1,         // a document loaded
  CapaGravada = 9,  // a header saved here
  // a number just refused or a quick header: the next exit of the number
  // field only resets it
  Recusada = 999,
};
}  // namespace cond

namespace sitped {
enum : int {
  EmDia = 0,       // nothing changed since the last calculation
  Alterado = 999,  // changed: the window refuses to close, print and leave the finalisation page
};
}  // namespace sitped

// TipCon: the field the pick panel (TelaCon) fills with the row chosen.
namespace tipcon {
enum : int {
  Nenhuma = 0,
  TabelaPreco = 1,     // Referencia
  Condicao = 2,        // the payment condition of the header or of the finalisation page
  Colecao = 3,
  Representada = 4,    // CodigoFornecedor, by the code of the row
  Cor = 6,             // CorP
  ReferenciaItem = 7,
  Frete = 10,
  FormaPagamento = 11,  // ForPag
};
}  // namespace tipcon

}  // namespace docwindow

#pragma once

// The states the document window's routines share in Cond, SitPed, TipCon,
// Sai, QT, TipAju, DesMulItem, CapRap and AplDes (plain ints, as other
// windows and tests read them).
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

// Sai: what the next exit of the number and code fields does.
namespace sai {
enum : int {
  Livre = 0,         // the code field's exit looks the typed code up
  MudaPagina = 111,  // a page change under way: the number field's next exit only resets it
  ProdutoEscolhido = 888,  // the product came from a list: the code field's exit keeps it
  Dispensada = 999,  // the code field's exit has nothing to look up
};
}  // namespace sai

// QT: the page shown, highlighted in the footer.
namespace pagina {
enum : int { Capa = 1, Itens = 2, Final = 3 };
}

// TipAju: the page the adjust panel was opened from, where it returns.
namespace tipaju {
enum : int { DaCapa = 0, DaFinal = 1 };
}

// DesMulItem: whom the multiple-discount panel serves.
namespace desmul {
enum : int {
  Todos = 0,  // the list every item takes
  Item = 1,   // the item being typed, repriced as rows change
};
}

// CapRap: the quick header, which sends the focus to the fields the
// manufacturer requires.
namespace caprap {
enum : int { Nao = 0, Sim = 9 };
}

// AplDes: the dated discount of the product was put in the discount field,
// which the next product clears.
namespace apldes {
enum : int { Nao = 0, Datado = 9 };
}

}  // namespace docwindow

#pragma once

// The states the document window's routines share in Cond and SitPed (plain
// ints, as other windows read them through the window's properties).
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

}  // namespace docwindow

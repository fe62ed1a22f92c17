#pragma once
#include <QList>

namespace db {
class Connection;
}

// Access rights of the program users (USUSEN.RESACE). One check for every
// window that some users may not open: its opener calls podeAbrir(number)
// before it creates the window.
namespace app {

// The values of NegaAcesso and of a user's level.
enum NivelAcesso {
  AcessoTotal = 0,    // everything opens
  AcessoRestrito = 1,  // the checked windows are refused with "ACESSO RESTRITO!!"
  AcessoParcial = 2,  // they open, and hide what the level hides (billing's commission)
};

// The windows checked before they open (the access rule of the window
// table, Janelas.cpp): cloud receiving (048), users (049), the customer
// lists 055 and 144, the manufacturers report 057, the commission windows
// 063, 078, 131, customer debts 081 and 079, salesperson debits and credits
// 109, billing 045, export 044 and the imports 178 and 179.
const QList<int>& janelasComAcessoVerificado();
bool janelaComAcessoVerificado(int numero);

// The access level of a user for a check. User 0 (nobody logged in, an
// installation without users) has full access. A level that cannot be
// read (the row is gone, the query fails, a value other than 0, 1, 2) counts
// as restricted: an unreadable level denies, never grants. Empty counts as 0.
int nivelAcesso(db::Connection& main, int codUsu);

// VerificaAcesso: the logged-in user's level into the main window's
// NegaAcesso; level 1 shows "ACESSO RESTRITO!!". Returns NegaAcesso.
int VerificaAcesso();

// The logged-in user (the main window's CodUsu; 0 without one).
int usuarioLogado();

// Before window numero opens: VerificaAcesso for the checked windows; false
// when the window must not open (the user has been told).
bool podeAbrir(int numero);

}  // namespace app

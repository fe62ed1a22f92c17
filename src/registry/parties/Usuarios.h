#pragma once
#include <QString>
#include <optional>

#include "platform/db/Db.h"

// The program users (USUSEN, main database) as the user registry writes
// them, and who may change them.
namespace registry::usuarios {

// A user as the registry saves him.
struct Usuario {
  int codUsu = 0;  // 0: a new user
  int resAce = 0;  // 0 full access, 1 restricted, 2 partially restricted
  int naoMudVen = 0;
};

// Makes the table ready for the registry: adds NAOMUDVEN when an older
// installation lacks it and widens SENHA when the verifier would not fit.
void preparaTabela(db::Connection& main);

// Why the logged-in user quem (0: nobody logged in) may not save u, or
// nullopt when he may:
// - a restricted user (level 1, or a level that cannot be read) changes
//   nobody;
// - a partially restricted user (level 2) neither changes nor creates a
//   user with full access, nor lifts his own restriction on orders;
// - a save never takes away the last full access (nor makes the first
//   user a restricted one), which would lock everybody out of this registry.
std::optional<QString> recusaGravacao(db::Connection& main, int quem, const Usuario& u);
// The same for deleting the user codUsu (the last user of full access is
// not deleted while others remain).
std::optional<QString> recusaExclusao(db::Connection& main, int quem, int codUsu);

// The stored verifier of a user (empty when none).
QString verificadorGravado(db::Connection& main, int codUsu);

}  // namespace registry::usuarios

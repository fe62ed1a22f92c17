/*
 * Reads and writes the VENSEN passwords through two helpers: le fetches the stored text and
 * escreve updates or appends the row. The two save functions follow one path: read the row, demand
 * the old password if one is stored, then write. They share no state, so each call reads the table
 * afresh. The row's presence, not its password, decides between update and insert.
 */
#include "registry/parties/SenhaRemota.h"

#include <optional>

#include "app/Senha.h"
#include "data/Records.h"

namespace registry::senharemota {

namespace {

const char kTabela[] = "VENSEN";

// The stored password (empty when none), or nullopt when there is no row.
std::optional<QString> le(db::Connection& trans, int codVen) {
  // Two kinds of absence stay apart here: nullopt means no row, so a save must insert; an empty
  // text means a row without a password, so a save must update.
  const auto row = data::Records(trans).read(kTabela, data::Where::eq("CODVEN", codVen));
  if (!row) return std::nullopt;
  return row->toText("SENHA");
}

// The name, and the password when one is given; a missing row is appended
// (with an empty password when none is given).
void escreve(db::Connection& trans, int codVen, const QString& nome, const std::optional<QString>& senha,
             bool existe) {
  data::Values v{{"NOME", nome}};
  // On an existing row without a new password SENHA stays out of the update, so the stored one
  // survives a change of name.
  if (senha || !existe) v.set("SENHA", senha.value_or(QString()));
  data::Records r(trans);
  if (existe) {
    r.update(kTabela, data::Where::eq("CODVEN", codVen), v);
  } else {
    v.set("CODVEN", codVen);
    r.insert(kTabela, v);
  }
}

}  // namespace

bool temSenha(db::Connection& trans, int codVen) { return !le(trans, codVen).value_or(QString()).isEmpty(); }

bool confere(db::Connection& trans, int codVen, const QString& typed) {
  const QString stored = le(trans, codVen).value_or(QString());
  // Without this test an empty typed text could match a missing password.
  if (stored.isEmpty() || typed.isEmpty()) return false;
  return app::senha::iguais(typed, stored);
}

Resultado gravaVendedor(db::Connection& trans, int codVen, const QString& nome, const Troca& t) {
  const auto stored = le(trans, codVen);
  // A row with an empty SENHA is unprotected: the first password can be set without typing an old
  // one.
  const bool protegida = stored && !stored->isEmpty();
  if (protegida && !(!t.antiga.isEmpty() && app::senha::iguais(t.antiga, *stored))) return Resultado::AntigaNaoConfere;
  const std::optional<QString> nova = t.nova.isEmpty() ? std::nullopt : std::optional<QString>(t.nova);
  escreve(trans, codVen, nome, nova, stored.has_value());
  return nova ? Resultado::Gravada : Resultado::NomeAtualizado;
}

Resultado gravaFirma(db::Connection& trans, const QString& nomeFirma, const Troca& t) {
  // Tested before any read, so an empty new password never reaches the old-password check and the
  // firm's name is not refreshed either.
  if (t.nova.isEmpty()) return Resultado::SemMudanca;
  const auto stored = le(trans, kCodigoFirma);
  const bool protegida = stored && !stored->isEmpty();
  if (protegida && !(!t.antiga.isEmpty() && app::senha::iguais(t.antiga, *stored))) return Resultado::AntigaNaoConfere;
  escreve(trans, kCodigoFirma, nomeFirma, t.nova, stored.has_value());
  return Resultado::Gravada;
}

}  // namespace registry::senharemota

/*
 * Decides who may save or delete a program user and prepares the USUSEN table for it. Both refusal
 * functions work alike: they load the stored user, check the level of the one acting, then count
 * the other users to protect the last full access. They write nothing and answer with the message
 * to show, or nullopt when the change may go ahead. The counts leave out the user being changed,
 * so his state before and after can be added separately.
 */
#include "registry/parties/Usuarios.h"

#include "app/Access.h"
#include "data/Records.h"

namespace registry::usuarios {

namespace {

const char kTabela[] = "USUSEN";
const QString kRestrito = QStringLiteral("ACESSO RESTRITO!!");
const QString kSemTotal = QStringLiteral("É PRECISO MANTER PELO MENOS UM USUÁRIO COM ACESSO TOTAL");

// existe is needed because the default resAce, 0, is itself the level of full access; without it a
// missing user would pass for one with full access.
struct Gravado {
  bool existe = false;
  int resAce = 0;
  int naoMudVen = 0;
  explicit operator bool() const { return existe; }
};

Gravado gravado(db::Connection& main, int codUsu) {
  Gravado g;
  // Code 0 is a user not stored yet, so there is no row to look for.
  if (codUsu == 0) return g;
  const auto row = data::Records(main).read(kTabela, data::Where::eq("CODUSU", codUsu));
  if (!row) return g;
  g.existe = true;
  g.resAce = row->toInt("RESACE");
  g.naoMudVen = row->toInt("NAOMUDVEN");
  return g;
}

// Users other than codUsu, and how many of them have full access (a level
// never set is full access).
std::pair<int, int> outros(db::Connection& main, int codUsu) {
  const data::Records r(main);
  const auto outro = data::Where().add("CODUSU", data::Where::Op::Ne, codUsu);
  const int total = r.count(kTabela, outro);
  const int livres =
      r.count(kTabela, data::Where(outro).add("RESACE", data::Where::Op::EqOrNull, int(app::AcessoTotal)));
  return {total, livres};
}

}  // namespace

void preparaTabela(db::Connection& main) {
  // Both steps look at the catalogue first, so the preparation can run again without altering a
  // table that is already ready.
  if (!main.hasColumn(QStringLiteral("USUSEN"), QStringLiteral("NAOMUDVEN")))
    db::execute(main, QStringLiteral("Alter table USUSEN Add NAOMUDVEN INTEGER"));
  // an older installation may keep SENHA too narrow for a verifier
  const auto largura = db::scalar(
      main, QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r join RDB$FIELDS f "
                           "on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE where r.RDB$RELATION_NAME = 'USUSEN' "
                           "and r.RDB$FIELD_NAME = 'SENHA' and f.RDB$FIELD_TYPE = 37"));
  // Only a width from 1 to 199 is changed: 60 becomes 200, while 200 or more is left alone and
  // never narrowed. No result from the query also leaves the column as it is.
  if (largura && largura->toInt() > 0 && largura->toInt() < 200)
    db::execute(main, QStringLiteral("alter table USUSEN alter column SENHA type varchar(200)"));
}

std::optional<QString> recusaGravacao(db::Connection& main, int quem, const Usuario& u) {
  const Gravado antes = gravado(main, u.codUsu);
  // With nobody logged in only the level checks are skipped; the rule on the last full access
  // below still applies.
  if (quem != 0) {
    const int nivel = app::nivelAcesso(main, quem);
    if (nivel != app::AcessoTotal && nivel != app::AcessoParcial) return kRestrito;
    if (nivel == app::AcessoParcial) {
      if (antes && antes.resAce == app::AcessoTotal)
        return kRestrito + QStringLiteral(" - SÓ UM USUÁRIO COM ACESSO TOTAL PODE ALTERAR ESTE USUÁRIO");
      if (u.resAce == app::AcessoTotal)
        return kRestrito + QStringLiteral(" - SÓ UM USUÁRIO COM ACESSO TOTAL PODE LIBERAR O ACESSO TOTAL");
      // Concerns only the user's own record, and compares with the stored value: a restriction
      // that was not there before may stay off.
      if (u.codUsu == quem && antes && antes.naoMudVen == 1 && u.naoMudVen != 1)
        return kRestrito + QStringLiteral(" - VOCÊ NÃO PODE RETIRAR AS SUAS PRÓPRIAS RESTRIÇÕES");
    }
  }
  // the last user of full access keeps it (an installation that has none
  // already is not made worse)
  const auto [total, livres] = outros(main, u.codUsu);
  const int antesLivres = livres + (antes && antes.resAce == app::AcessoTotal ? 1 : 0);
  const int depoisLivres = livres + (u.resAce == app::AcessoTotal ? 1 : 0);
  // Lowering the only full user gives 1 before and 0 after: refused. A restricted first user gives
  // 0 and 0 with total 0: refused too. With two others, none of them full, and a restricted user
  // staying so, it is 0 and 0 with total 2: allowed.
  if (depoisLivres == 0 && !(antesLivres == 0 && total > 0)) return kSemTotal;
  return std::nullopt;
}

std::optional<QString> recusaExclusao(db::Connection& main, int quem, int codUsu) {
  const Gravado antes = gravado(main, codUsu);
  if (quem != 0) {
    const int nivel = app::nivelAcesso(main, quem);
    if (nivel != app::AcessoTotal && nivel != app::AcessoParcial) return kRestrito;
    if (nivel == app::AcessoParcial && antes && antes.resAce == app::AcessoTotal)
      return kRestrito + QStringLiteral(" - SÓ UM USUÁRIO COM ACESSO TOTAL PODE ELIMINAR ESTE USUÁRIO");
  }
  const auto [total, livres] = outros(main, codUsu);
  // A full user whose one colleague is restricted gives total 1 and livres 0, so he stays; when he
  // is the only user, total is 0 and he may be deleted.
  if (total > 0 && livres == 0 && antes && antes.resAce == app::AcessoTotal) return kSemTotal;
  return std::nullopt;
}

QString verificadorGravado(db::Connection& main, int codUsu) {
  const auto row = data::Records(main).read(kTabela, data::Where::eq("CODUSU", codUsu));
  // A missing user and an empty SENHA give the same answer, so callers cannot tell them apart.
  return row ? row->toText("SENHA") : QString();
}

}  // namespace registry::usuarios

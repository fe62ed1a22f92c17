/*
 * Decides whether a numbered window may open, from the window table and the user's stored level.
 * podeAbrir looks at the table's list first, so an unchecked window opens without a query and
 * leaves NegaAcesso as it was. For a checked one, VerificaAcesso reads the level afresh, so a
 * changed right counts at the next opening, and stores it in the session.
 */
#include "app/Access.h"

#include "app/Janelas.h"

#include "data/Session.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/ui/Dialogs.h"

namespace app {

const QList<int>& janelasComAcessoVerificado() {
  // Built from the window table on the first call and kept for the whole run.
  static const QList<int> numeros = [] {
    QList<int> out;
    for (const Janela& j : janelas())
      if (j.numero != 0 && j.acesso == Acesso::Verificado) out << j.numero;
    return out;
  }();
  return numeros;
}

bool janelaComAcessoVerificado(int numero) { return janelasComAcessoVerificado().contains(numero); }

int nivelAcesso(db::Connection& main, int codUsu) {
  if (codUsu == 0) return AcessoTotal;
  try {
    const auto row = data::Records(main).read("USUSEN", data::Where::eq("CODUSU", codUsu));
    if (!row) return AcessoRestrito;
    const auto v = row->raw("RESACE");
    if (!v) return AcessoTotal;  // empty: full access, as 0
    bool ok = false;
    const int nivel = v->toInt(&ok);
    if (!ok || (nivel != AcessoTotal && nivel != AcessoRestrito && nivel != AcessoParcial)) return AcessoRestrito;
    return nivel;
  } catch (const db::Error&) {
    return AcessoRestrito;
  }
}

int usuarioLogado() { return data::Session::installed() ? data::Session::current().CodUsu : 0; }

int VerificaAcesso() {
  const int codUsu = usuarioLogado();
  int nega = AcessoTotal;
  // User 0 needs no database; for any other user, a missing DataModule denies.
  if (codUsu != 0) {
    data::DataModule* dm = data::DataModule::instance();
    nega = dm ? nivelAcesso(dm->main(), codUsu) : AcessoRestrito;
  }
  if (data::Session::installed()) data::Session::current().NegaAcesso = nega;
  if (nega == AcessoRestrito) ui::Dialogs::mensagem(QStringLiteral("ACESSO RESTRITO!!"));
  return nega;
}

bool podeAbrir(int numero) {
  if (!janelaComAcessoVerificado(numero)) return true;
  return VerificaAcesso() != AcessoRestrito;
}

}  // namespace app

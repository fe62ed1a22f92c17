/*
 * Reads, saves and deletes the commission rules and the salesperson's tax, each located by a key
 * built in one place. Rule saves go through app::registros::salvaOuInclui, which compares with the
 * row the window had loaded. The tax has no such single row: its functions take the pair's highest
 * ID as the current entry, and gravaImposto adds an entry only when the pair has none.
 */
#include "billing/RegrasComissao.h"

#include "app/Registros.h"
#include "platform/core/Format.h"

namespace billing::regras {

using data::Where;

std::optional<Money> percentual(const QString& texto) {
  if (texto.trimmed().isEmpty()) return Money();
  return core::parseBrMoney(texto);
}

// Gives the text form that percentual reads back, so a value shown and left alone stays the same
// to two decimals.
QString mostraPercentual(Money p) { return core::formatFloat(QStringLiteral("##0.00"), p); }

namespace {

// Serves both VENREPCOM and IMPREPVEN, which name the pair's columns alike.
Where chaveRep(int rep, int ven) { return Where::eq("CODREP", rep).andEq("CODVEN", ven); }
Where chaveCli(int rep, int ven, int cli) {
  return Where::eq("CODVEN", ven).andEq("CODREP", rep).andEq("CODCLI", cli);
}

}  // namespace

std::optional<data::Row> regraRepresentada(db::Connection& c, int rep, int ven) {
  return data::Records(c).read("VENREPCOM", chaveRep(rep, ven));
}

data::SaveOutcome gravaRegraRepresentada(db::Connection& c, const Regra& r, const data::AsLoaded& lida) {
  return app::registros::salvaOuInclui(c, QStringLiteral("VENREPCOM"), chaveRep(r.rep, r.ven), lida,
                                       {{"PERCOM", r.percentual.toDouble()}, {"CONCOM", r.libera ? 1 : 0}});
}

void eliminaRegraRepresentada(db::Connection& c, int rep, int ven) {
  data::Records(c).remove("VENREPCOM", chaveRep(rep, ven));
}

std::optional<data::Row> regraCliente(db::Connection& c, int rep, int ven, int cli) {
  return data::Records(c).read("VENREPCLI", chaveCli(rep, ven, cli));
}

data::SaveOutcome gravaRegraCliente(db::Connection& c, const Regra& r, const data::AsLoaded& lida) {
  return app::registros::salvaOuInclui(c, QStringLiteral("VENREPCLI"), chaveCli(r.rep, r.ven, r.cli), lida,
                                       {{"PERCOM", r.percentual.toDouble()}, {"CONCOM", r.libera ? 1 : 0}});
}

void eliminaRegraCliente(db::Connection& c, int rep, int ven, int cli) {
  data::Records main(c);
  main.remove("VENREPCLI", chaveCli(rep, ven, cli));
}

std::optional<data::Row> ultimoImposto(db::Connection& c, int rep, int ven) {
  data::Records main(c);
  const auto ultimo = main.max("IMPREPVEN", "ID", chaveRep(rep, ven));
  // A pair without rows may come back as no value or as a null one, so all three tests are needed
  // before toInt, which would turn a null into ID 0.
  if (!ultimo || !ultimo->isValid() || ultimo->isNull()) return std::nullopt;
  return main.read("IMPREPVEN", Where::eq("ID", ultimo->toInt()));
}

data::SaveOutcome gravaImposto(db::Connection& c, int rep, int ven, Money percentual, const QString& descricao,
                               const data::AsLoaded& lida, int* id) {
  // A blank description is stored as "..", so DES is not left empty.
  const QString des = descricao.trimmed().isEmpty() ? QStringLiteral("..") : descricao;
  const data::Values v{{"PERCENTUAL", percentual.toDouble()}, {"DES", des}};
  if (!lida.isEmpty()) {
    // the row shown, whichever the pair's last is now
    if (id) *id = lida.row.toInt("ID");
    return app::registros::salvaOuInclui(c, QStringLiteral("IMPREPVEN"), Where::eq("ID", lida.row.toInt("ID")), lida,
                                         v);
  }
  // The highest ID is read inside the repeated block, so a second try after a key conflict sees
  // the entry that caused it and goes to the update branch instead of inserting again.
  return data::againOnConflict([&] {
    db::Transaction t(c);
    data::Records main(c);
    data::SaveOutcome o = data::SaveOutcome::Saved;
    int n = 0;
    if (const auto ultimo = main.max("IMPREPVEN", "ID", chaveRep(rep, ven)); ultimo && ultimo->isValid() && !ultimo->isNull()) {
      // an entry for the pair came from another workstation since
      n = ultimo->toInt();
      // The empty {} says that no row was on screen, so a differing entry from the other
      // workstation is reported and not overwritten.
      o = app::registros::salvaOuInclui(c, QStringLiteral("IMPREPVEN"), Where::eq("ID", n), {}, v);
    } else {
      data::Values novo = v;
      novo.set("CODREP", rep).set("CODVEN", ven);
      n = main.insertNextKey("IMPREPVEN", "ID", novo);
    }
    // An outcome other than Saved leaves without a commit, so the transaction keeps nothing; id
    // still receives the row that was found.
    if (o == data::SaveOutcome::Saved) t.commit();
    if (id) *id = n;
    return o;
  });
}

void eliminaImposto(db::Connection& c, int id) {
  data::Records(c).remove("IMPREPVEN", Where::eq("ID", id));
}

Money impostoDe(db::Connection& c, int rep, int ven) {
  data::Records main(c);
  const auto ultimo = main.max("IMPREPVEN", "ID", chaveRep(rep, ven));
  // No entry means no tax, so the caller can use the result without a test of its own.
  if (!ultimo || !ultimo->isValid() || ultimo->isNull()) return {};
  const auto row = main.read("IMPREPVEN", Where::eq("ID", ultimo->toInt()));
  return row ? row->toMoney("PERCENTUAL") : Money();
}

}  // namespace billing::regras

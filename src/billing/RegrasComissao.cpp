#include "billing/RegrasComissao.h"

#include "platform/core/Format.h"

namespace billing::regras {

using data::Where;

std::optional<Money> percentual(const QString& texto) {
  if (texto.trimmed().isEmpty()) return Money();
  return core::parseBrMoney(texto);
}

QString mostraPercentual(Money p) { return core::formatFloat(QStringLiteral("##0.00"), p); }

namespace {

Where chaveRep(int rep, int ven) { return Where::eq("CODREP", rep).andEq("CODVEN", ven); }
Where chaveCli(int rep, int ven, int cli) {
  return Where::eq("CODVEN", ven).andEq("CODREP", rep).andEq("CODCLI", cli);
}

Regra regraDe(const data::Row& row, int cli) {
  Regra r;
  r.rep = row.toInt("CODREP");
  r.ven = row.toInt("CODVEN");
  r.cli = cli;
  r.percentual = row.toMoney("PERCOM");
  r.libera = row.toInt("CONCOM") == 1;
  return r;
}

}  // namespace

std::optional<Regra> regraRepresentada(db::Connection& c, int rep, int ven) {
  data::Records main(c);
  const auto row = main.read("VENREPCOM", chaveRep(rep, ven));
  if (!row) return std::nullopt;
  return regraDe(*row, 0);
}

bool gravaRegraRepresentada(db::Connection& c, const Regra& r) {
  data::Records main(c);
  const data::Values v{{"PERCOM", r.percentual.toDouble()}, {"CONCOM", r.libera ? 1 : 0}};
  if (main.update("VENREPCOM", chaveRep(r.rep, r.ven), v) > 0) return true;
  data::Values novo = v;
  novo.set("CODREP", r.rep).set("CODVEN", r.ven);
  main.insert("VENREPCOM", novo);
  return false;
}

void eliminaRegraRepresentada(db::Connection& c, int rep, int ven) {
  data::Records(c).remove("VENREPCOM", chaveRep(rep, ven));
}

std::optional<Regra> regraCliente(db::Connection& c, int rep, int ven, int cli) {
  data::Records main(c);
  const auto row = main.read("VENREPCLI", chaveCli(rep, ven, cli));
  if (!row) return std::nullopt;
  return regraDe(*row, row->toInt("CODCLI"));
}

bool gravaRegraCliente(db::Connection& c, const Regra& r) {
  data::Records main(c);
  const data::Values v{{"PERCOM", r.percentual.toDouble()}, {"CONCOM", r.libera ? 1 : 0}};
  if (main.update("VENREPCLI", chaveCli(r.rep, r.ven, r.cli), v) > 0) return true;
  data::Values novo = v;
  novo.set("CODREP", r.rep).set("CODVEN", r.ven).set("CODCLI", r.cli);
  main.insert("VENREPCLI", novo);
  return false;
}

void eliminaRegraCliente(db::Connection& c, int rep, int ven, int cli) {
  data::Records main(c);
  main.remove("VENREPCLI", chaveCli(rep, ven, cli));
}

int gravaImposto(db::Connection& c, int rep, int ven, Money percentual, const QString& descricao) {
  data::Records main(c);
  const QString des = descricao.trimmed().isEmpty() ? QStringLiteral("..") : descricao;
  const data::Values v{{"PERCENTUAL", percentual.toDouble()}, {"DES", des}};
  if (const auto ultimo = main.max("IMPREPVEN", "ID", chaveRep(rep, ven)); ultimo && ultimo->isValid() && !ultimo->isNull()) {
    const int id = ultimo->toInt();
    main.update("IMPREPVEN", Where::eq("ID", id), v);
    return id;
  }
  data::Values novo = v;
  novo.set("CODREP", rep).set("CODVEN", ven);
  return main.insertNextKey("IMPREPVEN", "ID", novo);
}

void eliminaImposto(db::Connection& c, int id) {
  data::Records(c).remove("IMPREPVEN", Where::eq("ID", id));
}

Money impostoDe(db::Connection& c, int rep, int ven) {
  data::Records main(c);
  const auto ultimo = main.max("IMPREPVEN", "ID", chaveRep(rep, ven));
  if (!ultimo || !ultimo->isValid() || ultimo->isNull()) return {};
  const auto row = main.read("IMPREPVEN", Where::eq("ID", ultimo->toInt()));
  return row ? row->toMoney("PERCENTUAL") : Money();
}

}  // namespace billing::regras

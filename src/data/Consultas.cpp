/*
 * Reads registry rows and customer notes, saves the notes, and deletes financial titles from the
 * bottom up. Notes are found by customer and manufacturer through one shared condition, and their
 * text is LF in memory but CR LF in the table. The functions work on the connection or records the
 * caller passes in.
 */
#include "data/Consultas.h"

#include "platform/core/Text.h"

namespace data::consulta {

std::optional<Row> representada(db::Connection& trans, int codigo) {
  return Records(trans).read("REPRES", Where::eq("CODIGO", codigo));
}

std::optional<QString> nomeRepresentada(db::Connection& trans, int codigo) {
  const auto r = representada(trans, codigo);
  if (!r) return std::nullopt;
  // A manufacturer without a name still gives a value here; nullopt means only that the row was
  // not found.
  return r->toText("NOME");
}

std::optional<QString> descricaoClasse(db::Connection& trans, int codigo) {
  const auto r = Records(trans).read("CLASSE", Where::eq("CODIGO", codigo));
  if (!r) return std::nullopt;
  return r->toText("DESCRICAO");
}

std::optional<Row> firma(db::Connection& trans, int codigo) {
  return Records(trans).read("USUARIO", Where::eq("CODIGO", codigo));
}

QString ufFirma(db::Connection& trans, int codigo) {
  const auto r = firma(trans, codigo);
  return r ? r->toText("UF") : QString();
}

namespace {
Where daObservacao(int codCli, int codRep) { return Where::eq("CODIGO", codCli).andEq("CODREP", codRep); }
}  // namespace

std::optional<ObservacaoCliente> observacaoCliente(db::Connection& main, int codCli, int codRep) {
  const auto row = Records(main).read("CLIOBS", daObservacao(codCli, codRep));
  if (!row) return std::nullopt;
  // Anything but "S" in the two flag columns reads as false.
  return ObservacaoCliente{core::fromCrLf(row->toText("OBSERVACAO")), row->toText("APRESENTA") == QLatin1String("S"),
                           row->toText("TRANS") == QLatin1String("S")};
}

bool gravaObservacaoCliente(db::Connection& main, int codCli, int codRep, const ObservacaoCliente& o) {
  std::optional<db::Transaction> t;
  // A transaction is opened, and later committed, only when the caller has none; otherwise the
  // commit stays with the caller.
  if (!main.inTransaction()) t.emplace(main);
  Records r(main);
  Values v{{"OBSERVACAO", core::toCrLf(o.texto)}, {"APRESENTA", o.apresenta ? "S" : "N"}, {"TRANS", o.transfere ? "S" : "N"}};
  const bool existe = r.exists("CLIOBS", daObservacao(codCli, codRep));
  // The update leaves the key columns alone; only the insert adds them to the values.
  if (existe) r.update("CLIOBS", daObservacao(codCli, codRep), v);
  else r.insert("CLIOBS", v.set("CODIGO", codCli).set("CODREP", codRep));
  if (t) t->commit();
  return existe;
}

namespace {
Values valoresObservacao(const ObservacaoCliente& o) {
  return {{"OBSERVACAO", core::toCrLf(o.texto)}, {"APRESENTA", o.apresenta ? "S" : "N"}, {"TRANS", o.transfere ? "S" : "N"}};
}
}  // namespace

SaveOutcome gravaObservacaoCliente(db::Connection& main, int codCli, int codRep, const ObservacaoCliente& o,
                                   const std::optional<ObservacaoCliente>& lida, bool* existia) {
  // The transaction, records and values are made inside the lambda, so a repeated run starts
  // afresh and looks again whether the note exists.
  return againOnConflict([&] {
    db::Transaction t(main);
    Records r(main);
    Values v = valoresObservacao(o);
    const bool existe = r.exists("CLIOBS", daObservacao(codCli, codRep));
    if (existia) *existia = existe;
    if (existe) {
      // the note as shown: none shown is one of nothing
      AsLoaded l;
      l.shown = valoresObservacao(lida.value_or(ObservacaoCliente{}));
      QVariantMap como;
      // If the window showed no note, the loaded row gets null in each column, while the shown
      // values are empty text, "N" and "N".
      for (const auto& [coluna, valor] : l.shown.items()) como.insert(coluna, lida ? valor : QVariant());
      l.row = Row::fromMap(como);
      const SaveOutcome s = r.saveChanges("CLIOBS", daObservacao(codCli, codRep), l, v);
      if (s != SaveOutcome::Saved) return s;
    } else {
      // Also reached when the note shown was deleted since: it is then inserted whole, with no
      // comparison against lida.
      r.insert("CLIOBS", v.set("CODIGO", codCli).set("CODREP", codRep));
    }
    t.commit();
    return SaveOutcome::Saved;
  });
}

void eliminaObservacaoCliente(db::Connection& main, int codCli, int codRep) {
  Records(main).remove("CLIOBS", daObservacao(codCli, codRep));
}

namespace {

QVariantList idsDe(const QVector<Row>& rows) {
  QVariantList out;
  for (const Row& r : rows) out << r.toInt("ID");
  return out;
}

}  // namespace

void eliminaParcelasFinanceiras(Records& main, const QVariantList& parcelas) {
  if (parcelas.isEmpty()) return;
  // Payments hang from a cheque (IDCHE) or from an instalment (IDITEM), so cheque ids are read
  // before anything goes. For instalment 7 with cheque 3, the payments of cheque 3 go first, then
  // the cheque, the payments of instalment 7 and the instalment.
  const QVariantList cheques = idsDe(main.list("CHEITEMLANFIN", Where().in("IDITEM", parcelas)));
  if (!cheques.isEmpty()) {
    main.remove("PAGFIN", Where().in("IDCHE", cheques));
    main.remove("CHEITEMLANFIN", Where().in("ID", cheques));
  }
  main.remove("PAGFIN", Where().in("IDITEM", parcelas));
  main.remove("ITEMLANFIN", Where().in("ID", parcelas));
}

void eliminaTitulosFinanceiros(Records& main, const Where& titulos) {
  // The condition is resolved to ids once, so the instalments and the titles removed belong to the
  // same set.
  const QVariantList ids = idsDe(main.list("LANFIN", titulos));
  if (ids.isEmpty()) return;
  eliminaParcelasFinanceiras(main, idsDe(main.list("ITEMLANFIN", Where().in("IDLANFIN", ids))));
  main.remove("LANFIN", Where().in("ID", ids));
}

}  // namespace data::consulta

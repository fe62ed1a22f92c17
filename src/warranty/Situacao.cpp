/*
 * Reads, saves and removes the SITGAR row of a claim, found by PEDIDO in the database of the
 * warranty kind. Saving compares the row as loaded with the new values through salvaOuInclui, and
 * valores builds both the shown and the new side so that they match in form.
 */
#include "warranty/Situacao.h"

#include "app/Registros.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"

namespace warranty {

namespace {
const QString kTabela = QStringLiteral("SITGAR");
data::Records sitgar(data::DataModule& dm) { return data::Records(dm.connection(documents::warrantyKind().database)); }
data::Where doPedido(int pedido) { return data::Where::eq("PEDIDO", pedido); }
}  // namespace

std::optional<Situacao> leSituacao(data::DataModule& dm, int pedido, data::Row* linha) {
  const auto r = sitgar(dm).read(kTabela, doPedido(pedido));
  if (!r) return std::nullopt;
  // Left untouched when the claim has no row.
  if (linha) *linha = *r;
  Situacao s;
  s.situacao = r->toInt("SITUACAO");
  s.descricao = r->toText("DESCRICAO");
  s.data = r->toDate("DATAEFETIVACAO");
  return s;
}

namespace {

data::Values valores(const Situacao& s) {
  data::Values v{{"SITUACAO", s.situacao}, {"DESCRICAO", s.descricao.left(80)}};
  // An undated row gives no DATAEFETIVACAO among the shown values, while the new ones carry it, so
  // the date counts as changed.
  if (s.data.isValid()) v.set("DATAEFETIVACAO", s.data);
  return v;
}

}  // namespace

data::SaveOutcome gravaSituacao(data::DataModule& dm, int pedido, const Situacao& s,
                                const std::optional<SituacaoLida>& lida) {
  // Checked before the database is touched.
  if (!s.data.isValid()) throw documents::Error(QStringLiteral("Data Inválida"));
  db::Connection& c = dm.connection(documents::warrantyKind().database);
  try {
    // the situation of a claim not yet stored has nowhere to go
    if (!data::Records(c).exists(documents::warrantyKind().headerTable, doPedido(pedido)))
      throw documents::Error(QStringLiteral("Garantia não existe"));
    // a date the row lacks was shown as today's: saved, it is written
    data::AsLoaded carregada;
    // Without a loaded row this stays empty, and the save adds one.
    if (lida) carregada = {lida->linha, valores(lida->naTela)};
    return app::registros::salvaOuInclui(c, kTabela, doPedido(pedido), carregada, valores(s));
  } catch (const db::Error& e) {
    throw documents::Error(e.text());
  }
}

bool desfazSituacao(data::DataModule& dm, int pedido) { return sitgar(dm).remove(kTabela, doPedido(pedido)) > 0; }

}  // namespace warranty

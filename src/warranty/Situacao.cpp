#include "warranty/Situacao.h"

#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"

namespace warranty {

namespace {
const QString kTabela = QStringLiteral("SITGAR");
data::Records sitgar(data::DataModule& dm) { return data::Records(dm.connection(documents::warrantyKind().database)); }
data::Where doPedido(int pedido) { return data::Where::eq("PEDIDO", pedido); }
}  // namespace

std::optional<Situacao> leSituacao(data::DataModule& dm, int pedido) {
  const auto r = sitgar(dm).read(kTabela, doPedido(pedido));
  if (!r) return std::nullopt;
  Situacao s;
  s.situacao = r->toInt("SITUACAO");
  s.descricao = r->toText("DESCRICAO");
  s.data = r->toDate("DATAEFETIVACAO");
  return s;
}

void gravaSituacao(data::DataModule& dm, int pedido, const Situacao& s) {
  if (!s.data.isValid()) throw documents::Error(QStringLiteral("Data Inválida"));
  data::Values v{{"SITUACAO", s.situacao}, {"DESCRICAO", s.descricao.left(80)}, {"DATAEFETIVACAO", s.data}};
  data::Records r = sitgar(dm);
  try {
    // the situation of a claim not yet stored has nowhere to go
    if (!r.exists(documents::warrantyKind().headerTable, doPedido(pedido)))
      throw documents::Error(QStringLiteral("Garantia não existe"));
    if (r.update(kTabela, doPedido(pedido), v) == 0) r.insert(kTabela, v.set("PEDIDO", pedido));
  } catch (const db::Error& e) {
    throw documents::Error(e.text());
  }
}

bool desfazSituacao(data::DataModule& dm, int pedido) { return sitgar(dm).remove(kTabela, doPedido(pedido)) > 0; }

}  // namespace warranty

/*
 * Deletes and corrects a manufacturer's catalogue rows through data::Records on the connection the
 * caller passes. The mass deletion catches db::Error and reports it in its result, while the other
 * database functions let it through to the caller. productlookup supplies the table, the product's
 * key and the row's own column for each kind of detail, so one function serves sizes, colours and
 * prices.
 */
#include "registry/maintenance/Manutencao.h"

#include <vector>

#include "app/Registros.h"
#include "data/Records.h"

namespace registry::maintenance {

using registry::productlookup::colunaDaLinha;
using registry::productlookup::doProduto;
using registry::productlookup::tabelaDetalhe;

ResultadoEliminacao eliminaTodosDaEmpresa(db::Connection& trans, const Selecao& s,
                                          const std::function<void(const QString&)>& progresso) {
  ResultadoEliminacao r;
  try {
    db::Transaction t(trans);
    data::Records rec(trans);
    data::Where onde = data::Where::eq("COD_LINHA", s.rep);
    if (s.cla != 0) onde.andEq("COD_CLASSE", s.cla);
    if (!s.col.isEmpty()) onde.andEq("LINHA", s.col);
    // With rep 5, class 3 and no collection the filter is COD_LINHA = 5 and COD_CLASSE = 3. The
    // keys are gathered first, so no product is deleted while the list is still being walked.
    std::vector<std::pair<ChaveProduto, QString>> produtos;
    for (const data::Row& p : rec.list("PRODUTO", onde))
      produtos.push_back({{p.toInt("COD_LINHA"), p.toInt("COD_CLASSE"), p.toInt("SEQ_USUARIO")},
                          p.toText("COD_DA_FABRICA")});
    for (const auto& [chave, codigo] : produtos) {
      if (progresso) progresso(codigo);
      registry::catalogo::eliminaComGrade(rec, chave);
    }
    // a dated discount goes with the last product of its code
    db::Query d(trans, QStringLiteral("delete from PRODESDAT D where D.CODREP = :REP and not exists (select 1 from "
                                      "PRODUTO P where P.COD_LINHA = D.CODREP and P.COD_DA_FABRICA = D.CODPRO)"));
    // Runs after the loop and in the same transaction, because the query looks at the products
    // still left.
    d.bind(QStringLiteral("REP"), s.rep).exec();
    t.commit();
    // Counted only once the commit has gone through.
    r.eliminados = int(produtos.size());
  } catch (const db::Error& e) {
    r.ok = false;
    r.eliminados = 0;
    r.erro = e.text();
  }
  return r;
}

int eliminaReferenciasDaEmpresa(db::Connection& trans, int rep) {
  return data::Records(trans).remove("PREPRO", data::Where::eq("LINHA", rep));
}

void eliminaDetalhe(db::Connection& trans, Detalhe d, const ChaveProduto& p, const QVariant& linha) {
  data::Records(trans).remove(tabelaDetalhe(d), doProduto(d, p).andEq(colunaDaLinha(d), linha));
}

QStringList colunasEditaveis(Detalhe d) {
  switch (d) {
    case Detalhe::Tamanhos: return {QStringLiteral("TAMANHO"), QStringLiteral("QTDVEN")};
    case Detalhe::Cores: return {QStringLiteral("DESCRICAO")};
    case Detalhe::Precos: break;
  }
  return {QStringLiteral("REFERENCIA"), QStringLiteral("PRECO")};
}

void gravaDetalhe(db::Connection& trans, Detalhe d, const QVariantMap& antes, const QVariantMap& depois) {
  data::Values v;
  for (const QString& c : colunasEditaveis(d)) v.set(c, depois.value(c));
  const data::AsLoaded lida{data::Row::fromMap(antes), {}};
  // The row is looked up by its values as read: a reference edited from A to B is searched as A
  // and stored as B.
  switch (data::Records(trans).saveChanges(
      tabelaDetalhe(d),
      doProduto(d, registry::productlookup::chaveDaLinha(d, antes)).andEq(colunaDaLinha(d), antes.value(colunaDaLinha(d))),
      lida, v)) {
    case data::SaveOutcome::Saved: return;
    case data::SaveOutcome::ChangedMeanwhile: throw db::Error(app::registros::alteradoPorOutro());
    case data::SaveOutcome::Gone: throw db::Error(app::registros::excluidoPorOutro());
  }
}

}  // namespace registry::maintenance

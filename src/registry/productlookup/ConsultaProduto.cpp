/*
 * Opens window 33 with the caller's filters and start position and turns the row it gives back
 * into a ProdutoEscolhido. The fields travel by name in both directions, so the names here must
 * match those the window and Produto::registro() use.
 */
#include "registry/productlookup/ConsultaProduto.h"

#include "app/LookupForm.h"

namespace registry::productlookup {

std::optional<ProdutoEscolhido> consultaProduto(const AberturaConsulta& a) {
  const auto row = app::abreConsulta(33, {
                                             {QStringLiteral("FilRepTra"), a.FilRepTra},
                                             {QStringLiteral("FilClaTra"), a.FilClaTra},
                                             {QStringLiteral("FilColTra"), a.FilColTra},
                                             {QStringLiteral("FilProTra"), a.FilProTra},
                                             {QStringLiteral("CodLinhaS"), a.CodLinhaS},
                                             {QStringLiteral("CodClasseS"), a.CodClasseS},
                                             {QStringLiteral("SeqUsuarioS"), a.SeqUsuarioS},
                                             {QStringLiteral("NumLer"), a.NumLer},
                                             {QStringLiteral("Ret"), a.Ret},
                                         });
  // The window gives an empty map when no product was under the cursor, so having a row is not
  // enough: COD_LINHA must be in it. Without this test an empty choice would come back as product
  // 0/0/0 instead of nullopt.
  if (!row || !row->contains(QStringLiteral("COD_LINHA"))) return std::nullopt;
  ProdutoEscolhido p;
  p.codLinha = row->value(QStringLiteral("COD_LINHA")).toInt();
  p.codClasse = row->value(QStringLiteral("COD_CLASSE")).toInt();
  p.seqUsuario = row->value(QStringLiteral("SEQ_USUARIO")).toInt();
  p.codDaFabrica = row->value(QStringLiteral("COD_DA_FABRICA")).toString();
  p.descricao = row->value(QStringLiteral("DESCRICAO")).toString();
  p.ativado = row->value(QStringLiteral("ATIVADO")).toInt();
  return p;
}

}  // namespace registry::productlookup

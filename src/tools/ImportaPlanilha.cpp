#include "tools/ImportaPlanilha.h"

#include "app/MapaPlanilha.h"

namespace tools::importacao {

LinhaPlanilha leLinha(const excel::Folha& folha, const QHash<int, int>& mapa, int n, int linha) {
  LinhaPlanilha l;
  l.linha = linha;
  l.campos.reserve(n);
  for (int k = 1; k <= n; ++k) l.campos << folha.campo(linha, app::planilha::coluna(mapa, k));
  return l;
}

std::optional<QString> confereInicio(const excel::Folha& folha, const QHash<int, int>& mapa, int primeiraLinha,
                                     const QString& item) {
  if (folha.campo(primeiraLinha - 1, app::planilha::coluna(mapa, 1)).isEmpty())
    return app::planilha::mensagemTabela(item);
  return std::nullopt;
}

}  // namespace tools::importacao

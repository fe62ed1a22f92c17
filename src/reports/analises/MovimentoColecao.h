#pragma once
#include <QStringList>

#include "reports/Relatorio.h"

// The pieces each customer (or group) ordered from a manufacturer in up to
// four collections, one column each.
namespace reports::analises {

struct PerguntaMovimentoColecao {
  int representada = 0, cliente = 0, vendedor = 0, regiao = 0;
  QStringList colecoes;  // four names; an empty one is a column left out
  bool porGrupo = false;
  bool semBloqueados = false;  // leaves blocked customers out too
};

// Every order of the customer in the collection counts, of any date and
// status; customers deactivated or prospective never. Columns COL1 to COL4
// headed with the collections' names (in c.colunas). Rows by code (a
// group's code + 9,999,999). One statement per database.
QVector<Linha> movimentoPorColecao(Contexto& c, const PerguntaMovimentoColecao& p);

}  // namespace reports::analises

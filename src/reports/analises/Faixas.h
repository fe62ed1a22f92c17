#pragma once
#include <QDate>
#include <QStringList>
#include <QVector>

#include "reports/Relatorio.h"

// The customers (or their groups) by the pieces they ordered in a period,
// sorted into bands by up to seven ceilings.
namespace reports::analises {

// The band of a quantity: the first non-zero ceiling it does not exceed
// (1 to 7), 8 above them all.
int faixa(double quantidade, const QVector<int>& tetos);
// "MENOR = A 10", "MAIOR  10 MENOR OU IGUAL 50", "MAIOR QUE TODOS OS TETOS ",
// from the ceilings as typed.
QString descricaoFaixa(int faixa, const QStringList& tetosDigitados);

struct PerguntaFaixas {
  QDate inicio, fim;
  int representada = 0;
  QString colecao;       // the orders' collection, by name
  bool porGrupo = false;
  QStringList tetos;     // T1 to T7 as typed; not a whole number counts as 0
};

// Orders of every status; rows by band, then quantity as a number
// (smallest first), then name.
QVector<Coluna> colunasFaixas();
QVector<Linha> faixasDeCompra(Contexto& c, const PerguntaFaixas& p);

}  // namespace reports::analises

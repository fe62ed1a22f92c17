#pragma once
#include <QVector>

#include "reports/Relatorio.h"

// The class-goal follow-up (window 154): the question's goals as rows, the
// selection it keeps in the goals, and the report of goal against realised.
namespace reports::cotas {

// What a grid run of the window does, in Filtros::opcoes under "Acao" (Lista
// when absent); a run for a printed output is always Imprime.
inline const QString kAcao = QStringLiteral("Acao");
enum class AcaoMetas { Lista = 0, Seleciona, Limpa, Imprime };

// The grid's columns: SEL, ID, CODCLA, CODCLI, CODGRU, periods, goals and
// realised figures. Printing's: manufacturer and class (its groups), the
// customer or group, the period, goals, realised and percentages.
QVector<Coluna> colunasMetas();
QVector<Coluna> colunasProgramacao();

// Lista: every goal of the manufacturer; Seleciona: marks the question's
// goals and lists them; Limpa: unmarks all and lists them; Imprime:
// recomputes the marked goals of the question and gives them all (a goal
// nothing reached with its zeros), by manufacturer, class and customer or
// group name.
QVector<Linha> programacao(const Filtros& f, Contexto& c);
// The marked goals a print of the question would recompute.
int metasMarcadas(db::Connection& trans, const Filtros& f);

}  // namespace reports::cotas

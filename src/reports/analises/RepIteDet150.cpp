/*
 * Declares window 150, whose coleta passes just the period to aniversariantes and whose print
 * function hands the resulting table to relatorioPadrao.
 */
#include "reports/analises/RepIteDet150.h"

#include "app/WindowRegistry.h"
#include "platform/report/Report.h"
#include "reports/Saidas.h"
#include "reports/analises/Aniversarios.h"

using namespace reports;
using namespace reports::analises;

Declaracao TRepForDet150::declara() {
  Declaracao d;
  d.numero = 150;
  d.titulo = QStringLiteral("Relação de aniversriantes no perído - 150");
  d.tituloRelatorio = QStringLiteral("ANIVERSARIANTES NO PERÍODO");
  d.filtros = {};
  d.colunas = colunasAniversarios();
  d.coleta = [](const Filtros& f, Contexto& c) { return aniversariantes(c, f.inicio, f.fim); };
  d.impresso = [](const Tabela& t, const Cabecalho& c) {
    // The page is built from six fields chosen by name, the birthday date first. The compiler does
    // not check these names, so a column renamed in colunasAniversarios must be renamed here too.
    return relatorioPadrao(t.so({QStringLiteral("DATAANI"), QStringLiteral("NOMANI"), QStringLiteral("NOMORI"),
                                 QStringLiteral("CARGO"), QStringLiteral("TELEFONE"), QStringLiteral("EMAIL")}),
                           c);
  };
  d.saidas = Grade;
  d.botoes = {{QStringLiteral("Executa2"), QStringLiteral("PROCESSA / IMPRIME"), Imprimir}};
  return d;
}

TRepForDet150::TRepForDet150(QWidget* parent) : JanelaRelatorio(declara(), parent) {}

REPPELM_REGISTER_WINDOW(150, TRepForDet150)

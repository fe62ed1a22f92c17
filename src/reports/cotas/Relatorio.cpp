/*
 * Gives the quota windows one set of options, columns and line building, and reads the chosen
 * options back into a Calculo. "Status" and "Ipi" are the keys calculoDe looks up, so a renamed
 * option must be renamed there too.
 */
#include "reports/cotas/Relatorio.h"

#include "reports/Filtros.h"

namespace reports::cotas {

QVector<Opcao> opcoesDesempenho() {
  Opcao ano(QStringLiteral("Ano"), QStringLiteral("Informe o ano (formato AAAA)"));
  ano.largura = 6;
  return {ano,
          Opcao(QStringLiteral("Status"), QStringLiteral("Opção de enviados"),
                {QStringLiteral("Todos"), QStringLiteral("Sómente os enviados")}, 0),
          Opcao(QStringLiteral("Ipi"), QStringLiteral("Sem Ipi e ST"), {}, false)};
}

QVector<Coluna> colunasDesempenho() {
  return {
      {QStringLiteral("DATAINICIAL"), QStringLiteral("Data Inicial"), Tipo::Data, 22},
      {QStringLiteral("DATAFINAL"), QStringLiteral("Data Final"), Tipo::Data, 22},
      {QStringLiteral("COTAVALOR"), QStringLiteral("Cota Valor"), Tipo::Dinheiro, 28},
      {QStringLiteral("COTAVALORREALIZADO"), QStringLiteral("Realizado"), Tipo::Dinheiro, 28},
      {QStringLiteral("PERVALOR"), QStringLiteral("Perc."), Tipo::Numero, 16, false, 2},
      {QStringLiteral("COTAQTD"), QStringLiteral("Cota Quantidade"), Tipo::Numero, 26, false, 0},
      {QStringLiteral("COTAQTDREALIZADO"), QStringLiteral("Realizado"), Tipo::Numero, 24, false, 0},
      {QStringLiteral("PERQTD"), QStringLiteral("Perc."), Tipo::Numero, 16, false, 2},
  };
}

// The eight cells follow the order of colunasDesempenho. A window that puts its own column in
// front must also put a cell in front, as 129 does with the collection.
Linha linhaDesempenho(const data::Row& r) {
  return {r.toDate("DATAINICIAL"),           r.toDate("DATAFINAL"),         r.toMoney("COTAVALOR"),
          r.toMoney("COTAVALORREALIZADO"),    r.toDouble("PERVALOR"),        r.toDouble("COTAQTD"),
          r.toDouble("COTAQTDREALIZADO"),     r.toDouble("PERQTD")};
}

Calculo calculoDe(const Filtros& f) {
  Calculo k;
  k.rep = f.codRep;
  k.soEnviados = f.opcoes.value(QStringLiteral("Status")).toInt() == 1;
  // One tick governs both taxes, so they cannot be left out separately here.
  k.semIpi = k.semSt = f.opcoes.value(QStringLiteral("Ipi")).toBool();
  return k;
}

}  // namespace reports::cotas

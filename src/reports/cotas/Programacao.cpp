/*
 * Turns the window's question into goal rows, either for the grid or for the printed follow-up.
 * Filters become the FiltroMetas that the goal functions take, and the rows they return become
 * lines. The marks in SEL carry the choice from one run to the next: Seleciona writes them, and a
 * print takes the question's goals that still bear them. Cells meet their columns by position
 * alone, so a column list and the code filling its lines must change together.
 */
#include "reports/cotas/Programacao.h"

#include <algorithm>

#include "data/Consultas.h"
#include "platform/core/Money.h"
#include "platform/core/Text.h"
#include "reports/cotas/Metas.h"

namespace reports::cotas {

namespace {

using data::Where;

// A code left at 0 does not narrow the goals. porInicio keeps its default false, so with both
// dates given the whole period must fit: for 1 to 31 March, a goal from 10 March to 5 April stays
// out.
FiltroMetas filtroDe(const Filtros& f, bool soSelecionadas) {
  FiltroMetas m;
  m.rep = f.codRep;
  m.cla = f.codigo(Filtro::Classe);
  m.gru = f.codGru;
  m.cli = f.codCli;
  m.de = f.inicio;
  m.ate = f.fim;
  m.soSelecionadas = soSelecionadas;
  return m;
}

// The thirteen cells follow the order of colunasMetas. The realised figures and percentages are
// those stored by the last recalculation; nothing is computed here.
Linha linhaMeta(const data::Row& r) {
  return {r.toText("SEL"),           qint64(r.toInt("ID")),        qint64(r.toInt("CODCLA")),
          qint64(r.toInt("CODCLI")), qint64(r.toInt("CODGRU")),    r.toDate("DATAINICIAL"),
          r.toDate("DATAFINAL"),     r.toDouble("QTDMET"),         r.toDouble("QTDMETREAL"),
          r.toDouble("PERQTDMET"),   r.toMoney("VALMET"),          r.toMoney("VALMETREAL"),
          r.toDouble("PERVALMET")};
}

// The customer is tried first, so a goal with both codes shows the customer and its group is not
// read. A code without a record gives a fixed text, and the goal still gets its line.
QString nomeClienteOuGrupo(data::Records& rm, const data::Row& meta) {
  if (const int cli = meta.toInt("CODCLI"); cli != 0) {
    const auto c = rm.read("CLIENTE", Where::eq("CODIGO", cli));
    return c ? core::fromStored(c->toText("NOME")) : QStringLiteral("NÃO ECONTREI O NOME DO CLIENTE");
  }
  // a goal of neither is every customer's, not a group that went missing
  if (meta.toInt("CODGRU") == 0) return QStringLiteral("TODOS OS CLIENTES");
  const auto g = rm.read("GRUCLI", Where::eq("CODIGO", meta.toInt("CODGRU")));
  return g ? core::fromStored(g->toText("DESCRICAO"))
           : QStringLiteral("NÃO ECONTREI A DESCRIÇÃO DO GRUPO - E NEM O CLIENTE");
}

}  // namespace

QVector<Coluna> colunasMetas() {
  return {
      {QStringLiteral("SEL"), QStringLiteral("Sel"), Tipo::Texto, 8},
      {QStringLiteral("ID"), QStringLiteral("Id"), Tipo::Inteiro, 12},
      {QStringLiteral("CODCLA"), QStringLiteral("Classe"), Tipo::Inteiro, 14},
      {QStringLiteral("CODCLI"), QStringLiteral("Cliente"), Tipo::Inteiro, 14},
      {QStringLiteral("CODGRU"), QStringLiteral("Grupo"), Tipo::Inteiro, 14},
      {QStringLiteral("DATAINICIAL"), QStringLiteral("Data inicial"), Tipo::Data, 22},
      {QStringLiteral("DATAFINAL"), QStringLiteral("Data final"), Tipo::Data, 22},
      {QStringLiteral("QTDMET"), QStringLiteral("Meta Qtd."), Tipo::Numero, 20, false, 0},
      {QStringLiteral("QTDMETREAL"), QStringLiteral("Qtd. realizada"), Tipo::Numero, 20, false, 0},
      {QStringLiteral("PERQTDMET"), QStringLiteral("Perc. qtd."), Tipo::Numero, 16},
      {QStringLiteral("VALMET"), QStringLiteral("Meta valor"), Tipo::Dinheiro, 26},
      {QStringLiteral("VALMETREAL"), QStringLiteral("Valor realizado"), Tipo::Dinheiro, 26},
      {QStringLiteral("PERVALMET"), QStringLiteral("Perc. val."), Tipo::Numero, 16},
  };
}

// Positions 1 and 2, the class and the customer or group, are also the sort keys in programacao; a
// column placed before them shifts the indexes used there.
QVector<Coluna> colunasProgramacao() {
  return {
      {QStringLiteral("NOMEREP"), QStringLiteral("Representada"), Tipo::Texto, 40},
      {QStringLiteral("DESCRICAOCLA"), QStringLiteral("Classe"), Tipo::Texto, 40},
      {QStringLiteral("NOMCLIGRU"), QStringLiteral("Cliente/Grupo"), Tipo::Texto, 50},
      {QStringLiteral("DATINI"), QStringLiteral("Dt.Inicial"), Tipo::Data, 20},
      {QStringLiteral("DATFIN"), QStringLiteral("Dt.Final"), Tipo::Data, 20},
      {QStringLiteral("QTDMET"), QStringLiteral("Meta Qtd."), Tipo::Numero, 18, false, 0},
      {QStringLiteral("QTDMETREA"), QStringLiteral("Quantidade realizada"), Tipo::Numero, 22, false, 0},
      {QStringLiteral("PERQTD"), QStringLiteral("Percentual qtd."), Tipo::Numero, 18},
      {QStringLiteral("VALMET"), QStringLiteral("Meta valor"), Tipo::Dinheiro, 24},
      {QStringLiteral("VALMETREA"), QStringLiteral("Valor realizado"), Tipo::Dinheiro, 24},
      {QStringLiteral("PERVAL"), QStringLiteral("Percentual val."), Tipo::Numero, 18},
      {QStringLiteral("OBS"), QStringLiteral("Observação"), Tipo::Texto, 40},
  };
}

// Same filter as the print branch of programacao, so the count holds for a print as long as no
// mark changes in between.
int metasMarcadas(db::Connection& trans, const Filtros& f) { return int(metas(trans, filtroDe(f, true)).size()); }

QVector<Linha> programacao(const Filtros& f, Contexto& c) {
  // every printed output recomputes, whichever button asked for it
  const auto acao = f.saidas & (Imprimir | Pdf | Email) ? AcaoMetas::Imprime : AcaoMetas(f.opcoes.value(kAcao).toInt());
  QVector<Linha> out;
  if (acao != AcaoMetas::Imprime) {
    if (acao == AcaoMetas::Seleciona) selecionaMetas(c.trans, filtroDe(f, false));
    if (acao == AcaoMetas::Limpa) limpaSelecao(c.trans, f.codRep);
    // Read after the marks are written, so SEL comes back current. The question's other codes and
    // dates are not needed after Seleciona, because selecionaMetas has just unmarked the
    // manufacturer's other goals.
    FiltroMetas lista;
    lista.rep = f.codRep;
    lista.soSelecionadas = acao == AcaoMetas::Seleciona;
    for (const data::Row& r : metas(c.trans, lista)) out << linhaMeta(r);
    return out;
  }

  c.colunas = colunasProgramacao();
  // These rows are read before the recalculation, so the loop takes only targets, dates, codes and
  // notes from them and the realised figures from feitos.
  const QVector<data::Row> escolhidas = metas(c.trans, filtroDe(f, true));
  QList<int> ids;
  for (const data::Row& r : escolhidas) ids << r.toInt("ID");
  // The figures come back in the order of ids, which is what lets the loop pair escolhidas[i] with
  // feitos[i].
  const QList<RealizadoMeta> feitos = recalculaMetas(c.main, c.trans, ids, [&c] { c.passo(); });
  data::Records rm(c.main);
  const QString nomeRep = data::consulta::nomeRepresentada(c.trans, f.codRep).value_or(QString());
  for (int i = 0; i < escolhidas.size(); ++i) {
    const data::Row& m = escolhidas[i];
    const RealizadoMeta& r = feitos[i];
    // a goal nothing reached prints its zeros: left out, it read as never set
    // (the goal's class is one 152 takes: the manufacturer's or a common one)
    const int codCla = m.toInt("CODCLA");
    const auto cla = codCla == 0 ? std::nullopt : classeDaRepresentada(c.trans, f.codRep, codCla);
    out << Linha{nomeRep,
                 codCla == 0 ? QStringLiteral("TODAS AS CLASSES")
                 : cla       ? core::fromStored(*cla)
                             : QStringLiteral("NÃO ENCONTREI A CLASSE"),
                 nomeClienteOuGrupo(rm, m),
                 m.toDate("DATAINICIAL"),
                 m.toDate("DATAFINAL"),
                 m.toDouble("QTDMET"),
                 r.qtd,
                 r.perQtd,
                 m.toMoney("VALMET"),
                 core::Money::fromDouble(r.valor),
                 r.perValor,
                 core::fromStored(m.toText("OBS"))};
  }
  // one heading per class: its goals together, by name within it
  std::stable_sort(out.begin(), out.end(), [](const Linha& a, const Linha& b) {
    // Both cells must hold a QString, as std::get throws on another kind. Goals equal in both keep
    // the order metas gave them, by starting date and then ID.
    return std::tie(std::get<QString>(a[1]), std::get<QString>(a[2])) <
           std::tie(std::get<QString>(b[1]), std::get<QString>(b[2]));
  });
  return out;
}

}  // namespace reports::cotas

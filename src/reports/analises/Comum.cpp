/*
 * Small helpers shared by the analysis reports: reading query cells by position, keeping one row
 * per customer, preparing filter declarations, and working on finished figures and tables. Leitor
 * wraps a running query, and primeiroDeCada() uses it to find the customer column once and then
 * read it by index on each row. The remaining functions are independent of each other and keep no
 * state.
 */
#include "reports/analises/Comum.h"

#include <algorithm>
#include <numeric>

#include "app/FormBuilder.h"
#include "data/Records.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"

namespace reports::analises {

int Leitor::coluna(const QString& nome) const { return m_q.record().indexOf(nome); }
int Leitor::inteiro(int i) const { return m_q.valueAt(i).toInt(); }
double Leitor::numero(int i) const { return m_q.valueAt(i).toDouble(); }
core::Money Leitor::dinheiro(int i) const { return core::Money::fromDouble(m_q.valueAt(i).toDouble()); }
// A timestamp column arrives as date and time; only its day is kept.
QDate Leitor::data(int i) const {
  const QVariant v = m_q.valueAt(i);
  return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
// Raw bytes are decoded as Windows-1252; other values use Qt's own text conversion.
QString Leitor::texto(int i) const {
  const QVariant v = m_q.valueAt(i);
  return v.typeId() == QMetaType::QByteArray ? core::fromWin1252(v.toByteArray()) : v.toString();
}

// Rows must come grouped by customer, since only the last settled code is remembered. toma() is
// called until it returns true, then the customer's remaining rows are skipped: for rows 5, 5, 5,
// 8 with the first refused, it sees the first two of customer 5 and then customer 8.
void primeiroDeCada(db::Query& q, Contexto& c, const QString& campoCliente, const std::function<bool(int)>& toma) {
  const Leitor l(q);
  int feito = -1, n = 0, col = -1;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    if (col < 0) col = l.coluna(campoCliente);
    const int cli = l.inteiro(col);
    if (cli != feito && toma(cli)) feito = cli;
  }
}

Periodo periodoSemPadrao(const QString& nomeInicio, const QString& nomeFim) {
  Periodo p;
  p.padraoDias = -1;
  p.aoEntrar = Periodo::AoEntrar::Nada;
  p.fimHojeAoEntrar = false;
  p.calendario = false;
  p.mensagemInvalida = QStringLiteral("Data inválida!!");
  p.nomeInicio = nomeInicio;
  p.nomeFim = nomeFim;
  p.rotuloInicio = QStringLiteral("Dt.inicial da pesquisa");
  p.rotuloFim = QStringLiteral("Dt. final da pesquisa");
  return p;
}

FiltroDecl filtroRegiao() {
  FiltroDecl r{Filtro::Regiao};
  r.mensagemFalha = QStringLiteral("REGIÃO NÃO SELECIONADA...");
  return r;
}

FiltroDecl daRepresentada(Filtro tipo, const QString& legenda, const QString& semRepresentada) {
  FiltroDecl f{tipo, legenda};
  f.exigeRepresentada = semRepresentada;
  return f;
}

// Gives an empty text when no salesperson has the code.
QString emailVendedor(db::Connection& trans, int codigo) {
  const auto r = data::Records(trans).read("VENDEDOR", data::Where::eq("CODIGO", codigo));
  return r ? r->toText("EMAIL").trimmed() : QString();
}

// Parts 1 and 3 give 25 and 75. A sum of 0 returns as many zeros as there are parts, which avoids
// the division.
QVector<double> percentuais(const QVector<double>& partes) {
  double soma = 0;
  for (const double p : partes) soma += p;
  QVector<double> out(partes.size(), 0.0);
  if (soma == 0) return out;
  for (int i = 0; i < partes.size(); ++i) out[i] = partes[i] * 100.0 / soma;
  return out;
}

// Doubles the quotes inside the code before wrapping it: A'1 becomes 'A''1'.
QString entreAspas(const QString& codigo) {
  return QLatin1Char('\'') + QString(codigo).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// Sorts row numbers and then copies the rows, leaving the given table untouched. Earlier fields
// decide first, and rows equal in all of them keep their order. Cells compare as text, so "10"
// comes before "9".
Tabela ordenada(const Tabela& t, const QStringList& campos) {
  QVector<int> idx;
  for (const QString& c : campos) idx << t.indice(c);
  QVector<int> ordem(t.linhas.size());
  std::iota(ordem.begin(), ordem.end(), 0);
  std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    for (const int i : idx) {
      const int r = QString::compare(t.texto(a, i), t.texto(b, i));
      if (r != 0) return r < 0;
    }
    return false;
  });
  Tabela out{t.colunas, {}};
  for (const int i : ordem) out.linhas << t.linhas[i];
  return out;
}

}  // namespace reports::analises

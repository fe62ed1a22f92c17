#include "data/Estatisticas.h"

#include <QDate>
#include <QMap>
#include <QSet>
#include <cmath>

#include "data/StartupSchema.h"
#include "data/Tables.h"

namespace data::estatisticas {

namespace {

// The day of the last whole refresh, kept in the database itself: every
// workstation that shares it sees it.
const QString kDiaDaMedida = QStringLiteral("ESTATISTICAS_DIA");

struct IndiceMedido {
  QString nome, tabela;
  double seletividade = 0;
};

QString semEspacos(const QVariant& v) { return v.toString().trimmed(); }


// The active indexes of the database's own tables.
QVector<IndiceMedido> indicesDoBanco(db::Connection& c) {
  db::Query q(c, QStringLiteral("select i.RDB$INDEX_NAME, i.RDB$RELATION_NAME, i.RDB$STATISTICS from RDB$INDICES i "
                                "join RDB$RELATIONS r on r.RDB$RELATION_NAME = i.RDB$RELATION_NAME "
                                "where coalesce(r.RDB$SYSTEM_FLAG, 0) = 0 and r.RDB$VIEW_BLR is null "
                                "and coalesce(i.RDB$INDEX_INACTIVE, 0) = 0"));
  q.exec();
  QVector<IndiceMedido> out;
  while (q.next())
    out.push_back({semEspacos(q.valueAt(0)), semEspacos(q.valueAt(1)), q.valueAt(2).toDouble()});
  return out;
}

bool temLinhas(db::Connection& c, const QString& tabela) {
  return db::scalar(c, QStringLiteral("select first 1 1 from ") + quotedIdentifier(tabela)).has_value();
}

// The rows a table held when its indexes were last measured, as far as they
// tell: a unique index's selectivity is one over its rows, any other's one
// over its distinct keys (no more than the rows). 0: never measured.
double linhasMedidas(const QVector<IndiceMedido>& indices, const QString& tabela) {
  double linhas = 0;
  for (const IndiceMedido& i : indices)
    // the catalogue keeps it as a float: 1 / 0.01 reads back as 100.0000015
    if (i.tabela == tabela && i.seletividade > 0) linhas = std::max(linhas, std::round(1.0 / i.seletividade));
  return linhas;
}

std::optional<qint64> diaDaUltima(db::Connection& c) {
  if (!db::scalar(c, QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'").arg(kDiaDaMedida)))
    return std::nullopt;
  return db::scalar(c, QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(kDiaDaMedida))->toLongLong();
}

void registraDia(db::Connection& c) {
  const qint64 hoje = QDate::currentDate().toJulianDay();
  db::Transaction t(c);
  if (!db::scalar(c, QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = '%1'").arg(kDiaDaMedida)))
    db::execute(c, QStringLiteral("create sequence ") + kDiaDaMedida);
  t.commit();
  db::Transaction u(c);
  db::execute(c, QStringLiteral("alter sequence %1 restart with %2").arg(kDiaDaMedida).arg(hoje));
  u.commit();
}

// Runs the measuring on a connection of its own to that database.
void medeAoFundo(DataModule& dm, DbKind banco, const std::function<QStringList(db::Connection&, bool&)>& quais) {
  const QString local = dm.connection(banco).database(), senha = dm.password();
  if (local.isEmpty()) return;
  // a run's own data module ends with the run, and its worker with it:
  // the measuring goes to the program's, which outlives it (the work opens
  // its own connection to the run's database)
  DataModule& dono = DataModule::instance() ? *DataModule::instance() : dm;
  const std::atomic<bool>* parar = &dono.parando();
  dono.emSegundoPlano([local, senha, banco, quais, parar] {
    try {
      db::Connection c(QStringLiteral("Estatisticas") + dbKindName(banco));
      c.open(local, senha);
      bool todas = false;
      const QStringList tabelas = quais(c, todas);
      if (todas) mede(c, {}, parar);
      else if (!tabelas.isEmpty()) mede(c, tabelas, parar);
      c.close();
    } catch (const db::Error&) {
      // the plans stay as they were; the next start looks again
    }
  });
}

}  // namespace

int mede(db::Connection& c, const QStringList& tabelas, const std::atomic<bool>* parar) {
  const QSet<QString> quais(tabelas.cbegin(), tabelas.cend());
  int medidos = 0;
  for (const IndiceMedido& i : indicesDoBanco(c)) {
    if (parar && *parar) return medidos;
    if (!quais.isEmpty() && !quais.contains(i.tabela)) continue;
    try {
      db::Transaction t(c);
      db::execute(c, QStringLiteral("set statistics index ") + quotedIdentifier(i.nome));
      t.commit();
      ++medidos;
    } catch (const db::Error& e) {
      if (e.kind() == db::Error::Kind::ConnectionLost) throw;
    }
  }
  if (quais.isEmpty()) registraDia(c);
  return medidos;
}

QStringList vencidas(db::Connection& c, bool& todas) {
  const auto dia = diaDaUltima(c);
  todas = !dia || QDate::currentDate().toJulianDay() - *dia > kDiasValidade;
  if (todas) return {};
  QStringList out;
  QSet<QString> vistas;
  for (const IndiceMedido& i : indicesDoBanco(c)) {
    if (i.seletividade > 0 || vistas.contains(i.tabela)) continue;
    vistas.insert(i.tabela);
    if (temLinhas(c, i.tabela)) out << i.tabela;
  }
  return out;
}

QStringList cresceram(db::Connection& c, const QVector<Gravadas>& gravadas) {
  const QVector<IndiceMedido> indices = indicesDoBanco(c);
  QStringList out;
  for (const Gravadas& g : gravadas) {
    const QString t = g.tabela.toUpper();
    if (g.linhas <= 0 || out.contains(t)) continue;
    if (double(g.linhas) * 10 >= linhasMedidas(indices, t)) out << t;
  }
  return out;
}

void aoIniciar(DataModule& dm) {
  for (const DbKind banco : {DbKind::Main, DbKind::Trans})
    medeAoFundo(dm, banco, [](db::Connection& c, bool& todas) { return vencidas(c, todas); });
}

void depoisDeGravar(DataModule& dm, const QVector<Gravadas>& gravadas) {
  QMap<DbKind, QVector<Gravadas>> porBanco;
  for (const Gravadas& g : gravadas)
    if (g.linhas > 0)
      if (const TableDef* t = findTableDef(g.tabela)) porBanco[t->db] << g;
  for (auto it = porBanco.cbegin(); it != porBanco.cend(); ++it)
    medeAoFundo(dm, it.key(), [g = it.value()](db::Connection& c, bool& todas) {
      todas = false;
      return cresceram(c, g);
    });
}

}  // namespace data::estatisticas

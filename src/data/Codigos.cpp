#include "data/Codigos.h"

#include "data/DataModule.h"
#include "data/Tables.h"

namespace data::codigos {

namespace {

QString nome(const QString& tabela) { return QStringLiteral("CODIGO_") + tabela.toUpper(); }

bool existe(db::Connection& c, const char* catalogo, const char* coluna, const QString& objeto) {
  db::Query q(c, QStringLiteral("select 1 from %1 where %2 = :N").arg(QLatin1String(catalogo), QLatin1String(coluna)));
  q.bind(QStringLiteral("N"), objeto).exec();
  return q.next();
}

// Every code that reaches the table, typed by hand, received or written by
// any statement, moves the sequence up to it: a draw never meets it.
QString gatilho(const QString& tabela, const QString& coluna, const QString& sequencia) {
  return QStringLiteral(
             "CREATE TRIGGER %1_AI FOR %2 ACTIVE AFTER INSERT OR UPDATE POSITION 0 AS\n"
             "DECLARE V BIGINT;\n"
             "BEGIN\n"
             "  V = GEN_ID(%1, 0);\n"
             "  IF (NEW.%3 > V) THEN V = GEN_ID(%1, NEW.%3 - V);\n"
             "END")
      .arg(sequencia, tabela, coluna);
}

}  // namespace

const QVector<std::pair<QString, QString>>& tabelas() {
  static const QVector<std::pair<QString, QString>> lista = [] {
    QVector<std::pair<QString, QString>> out;
    const auto codigo = QStringLiteral("CODIGO");
    for (const char* t : {"CLIENTE", "GRUCLI", "CONTATOS", "FORCPR", "REPRES", "VENDEDOR", "USUARIO", "REGIAO",
                          "CIDADE", "TRANSP", "SEGMENTO", "CLASSE", "LINHA", "COR"})
      out.push_back({QString::fromLatin1(t), codigo});
    out.push_back({QStringLiteral("PLACONFIN"), QStringLiteral("CODRED")});
    return out;
  }();
  return lista;
}

QString sequencia(const QString& tabela, const QString& coluna) {
  for (const auto& [t, c] : tabelas())
    if (tabela.compare(t, Qt::CaseInsensitive) == 0 && coluna.compare(c, Qt::CaseInsensitive) == 0) return nome(t);
  return {};
}

QStringList garante(DataModule& dm) {
  QStringList feitas;
  for (const auto& [tabela, coluna] : tabelas()) {
    const DbKind k = tableDef(tabela).db;
    db::Connection& c = dm.connection(k);
    if (c.driver() != db::Connection::Driver::Firebird) continue;
    const QString s = nome(tabela);
    try {
      const bool temSequencia = existe(c, "RDB$GENERATORS", "RDB$GENERATOR_NAME", s);
      const bool temGatilho = existe(c, "RDB$TRIGGERS", "RDB$TRIGGER_NAME", s + QStringLiteral("_AI"));
      if (temSequencia && temGatilho) continue;
      db::Transaction t(c);
      if (!temSequencia) db::execute(c, QStringLiteral("create sequence ") + s);
      if (!temGatilho) db::execute(c, gatilho(tabela, coluna, s));
      t.commit();
      feitas << dbKindName(k) + QLatin1Char('.') + s;
    } catch (const db::Error&) {
      // another workstation made them meanwhile, or the database refused:
      // without the sequence the codes are the highest plus one until a
      // start makes it
    }
  }
  return feitas;
}

}  // namespace data::codigos

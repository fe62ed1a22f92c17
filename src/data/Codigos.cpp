#include "data/Codigos.h"

#include "data/DataModule.h"
#include "data/Tables.h"

namespace data::codigos {

namespace {

QString nome(const QString& tabela) { return QStringLiteral("CODIGO_") + tabela.toUpper(); }

bool existe(db::Connection& c, const QString& sequencia) {
  db::Query q(c, QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"));
  q.bind(QStringLiteral("N"), sequencia).exec();
  return q.next();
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
    if (existe(c, s)) continue;
    try {
      db::Transaction t(c);
      db::execute(c, QStringLiteral("create sequence ") + s);
      t.commit();
      feitas << dbKindName(k) + QLatin1Char('.') + s;
    } catch (const db::Error&) {
      // another workstation made it meanwhile, or the database refused:
      // without it the codes are the highest plus one until a start makes it
    }
  }
  return feitas;
}

}  // namespace data::codigos

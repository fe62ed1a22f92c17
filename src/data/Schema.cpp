/*
 * Turns embedded schema.sql texts into a list of statements that can be looked up by table name.
 * parseSchema cuts one text into statements and tags them with their database; columnsOfCreate
 * reads the column names out of a table's body. installedSchema runs this once over the embedded
 * sources, joins the results and only then calls resolveLike, so a LIKE may name a table from a
 * later folder. findTable searches that cached list, and its pointers stay valid because the list
 * is not changed afterwards.
 */
#include "data/Schema.h"

#include <QRegularExpression>
#include <stdexcept>

namespace data {

// Generated at build time from src/*/schema.sql.
struct EmbeddedSchema {
  const char* folder;
  const char* text;
};
extern const EmbeddedSchema kEmbeddedSchemas[];
extern const int kEmbeddedSchemaCount;

QString dbKindName(DbKind k) {
  switch (k) {
    case DbKind::Main: return QStringLiteral("main");
    case DbKind::Trans: return QStringLiteral("trans");
    case DbKind::Local: return QStringLiteral("local");
  }
  return {};
}

QStringList columnsOfCreate(const QString& createSql) {
  // First '(' to last ')' so that parentheses inside the body, as in VARCHAR(20), stay part of it.
  // A statement without such a pair gives an empty list.
  const qsizetype open = createSql.indexOf(QLatin1Char('('));
  const qsizetype close = createSql.lastIndexOf(QLatin1Char(')'));
  if (open < 0 || close <= open) return {};
  const QString body = createSql.mid(open + 1, close - open - 1);
  QStringList parts;
  int depth = 0;
  QString cur;
  for (QChar c : body) {
    if (c == QLatin1Char('(')) ++depth;
    if (c == QLatin1Char(')')) --depth;
    // Only commas outside inner parentheses separate entries: "A NUMERIC(10,2), B INTEGER" gives
    // two parts, since the comma in (10,2) is met at depth 1.
    if (c == QLatin1Char(',') && depth == 0) {
      parts << cur.trimmed();
      cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.trimmed().isEmpty()) parts << cur.trimmed();
  QStringList cols;
  static const QRegularExpression first(QStringLiteral("^\"?([A-Za-z_][A-Za-z0-9_$]*)\"?"));
  for (const QString& p : parts) {
    const QString upper = p.toUpper();
    // Table-level constraints sit in the same comma list as the columns but are not columns.
    if (upper.startsWith(QLatin1String("PRIMARY KEY")) || upper.startsWith(QLatin1String("CONSTRAINT")) ||
        upper.startsWith(QLatin1String("UNIQUE")) || upper.startsWith(QLatin1String("FOREIGN KEY")) ||
        upper.startsWith(QLatin1String("CHECK")))
      continue;
    const auto m = first.match(p);
    if (m.hasMatch()) cols << m.captured(1).toUpper();
  }
  return cols;
}

std::vector<SchemaStatement> parseSchema(const QString& text, const QString& source) {
  std::vector<SchemaStatement> out;
  DbKind current = DbKind::Main;
  bool haveDb = false;
  QString pending;
  DbKind pendingDb = DbKind::Main;
  static const QRegularExpression dbLine(QStringLiteral("^--\\s*database:\\s*(\\w+)\\s*$"),
                                         QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression create(
      QStringLiteral("^CREATE\\s+TABLE\\s+\"?([A-Za-z_][A-Za-z0-9_$]*)\"?"),
      QRegularExpression::CaseInsensitiveOption);
  const QStringList lines = text.split(QLatin1Char('\n'));
  int lineNo = 0;
  for (QString line : lines) {
    ++lineNo;
    const QString t = line.trimmed();
    if (t.startsWith(QLatin1String("--"))) {
      const auto m = dbLine.match(t);
      if (m.hasMatch()) {
        const QString k = m.captured(1).toLower();
        if (k == QLatin1String("main")) current = DbKind::Main;
        else if (k == QLatin1String("trans")) current = DbKind::Trans;
        else if (k == QLatin1String("local")) current = DbKind::Local;
        else
          throw std::runtime_error(QStringLiteral("%1:%2: unknown database %3")
                                       .arg(source).arg(lineNo).arg(k).toStdString());
        haveDb = true;
      }
      continue;
    }
    // Blank lines are dropped only between statements; inside one they are kept.
    if (t.isEmpty() && pending.isEmpty()) continue;
    // a trailing comment after SQL text
    const qsizetype dash = line.indexOf(QLatin1String("--"));
    // An odd number of quotes before the dashes means they lie inside a string literal: in VALUES
    // ('a--b') one quote precedes them, so the line is kept whole.
    if (dash >= 0 && line.left(dash).count(QLatin1Char('\'')) % 2 == 0) line = line.left(dash);
    // The database is fixed at the statement's first line; a database line in the middle of it
    // affects only the next one.
    if (pending.isEmpty()) pendingDb = current;
    pending += line + QLatin1Char('\n');
    // A statement ends only where ';' closes a line, so a ';' within a line does not split it.
    if (line.trimmed().endsWith(QLatin1Char(';'))) {
      if (!haveDb)
        throw std::runtime_error(
            QStringLiteral("%1: statement before any '-- database:' line").arg(source).toStdString());
      QString sql = pending.trimmed();
      sql.chop(1);
      SchemaStatement s;
      s.db = pendingDb;
      s.sql = sql.trimmed();
      s.source = source;
      static const QRegularExpression like(
          QStringLiteral("^CREATE\\s+TABLE\\s+([A-Za-z_][A-Za-z0-9_$]*)\\s+LIKE\\s+([A-Za-z_][A-Za-z0-9_$]*)$"),
          QRegularExpression::CaseInsensitiveOption);
      const auto l = like.match(s.sql);
      const auto m = create.match(s.sql);
      // Tested before the general pattern, which a LIKE statement matches too. An INSERT matches
      // neither and keeps table and columns empty.
      if (l.hasMatch()) {
        s.table = l.captured(1).toUpper();
        s.likeOf = l.captured(2).toUpper();
      } else if (m.hasMatch()) {
        s.table = m.captured(1).toUpper();
        s.columns = columnsOfCreate(s.sql);
      }
      out.push_back(std::move(s));
      pending.clear();
    }
  }
  if (!pending.trimmed().isEmpty())
    throw std::runtime_error(
        QStringLiteral("%1: statement without ';' at the end").arg(source).toStdString());
  return out;
}

void resolveLike(std::vector<SchemaStatement>& statements) {
  static const QRegularExpression head(QStringLiteral("^CREATE\\s+TABLE\\s+\"?[A-Za-z_][A-Za-z0-9_$]*\"?"),
                                       QRegularExpression::CaseInsensitiveOption);
  for (SchemaStatement& s : statements) {
    if (s.likeOf.isEmpty()) continue;
    const SchemaStatement* model = nullptr;
    for (const SchemaStatement& m : statements)
      if (m.table == s.likeOf && m.likeOf.isEmpty()) {
        model = &m;
        break;
      }
    if (!model)
      throw std::runtime_error(QStringLiteral("%1: %2 LIKE %3: no such table")
                                   .arg(s.source, s.table, s.likeOf).toStdString());
    QString sql = model->sql;
    // Only the head is rewritten; the copy keeps its own database and source.
    sql.replace(head, QStringLiteral("CREATE TABLE ") + s.table);
    s.sql = sql;
    s.columns = model->columns;
  }
}

const std::vector<SchemaStatement>& installedSchema() {
  // Built on the first call. If parsing throws, the static stays uninitialised and the next call
  // tries again.
  static const std::vector<SchemaStatement> all = [] {
    std::vector<SchemaStatement> v;
    for (int i = 0; i < kEmbeddedSchemaCount; ++i) {
      auto part = parseSchema(QString::fromUtf8(kEmbeddedSchemas[i].text),
                              QString::fromUtf8(kEmbeddedSchemas[i].folder));
      v.insert(v.end(), part.begin(), part.end());
    }
    resolveLike(v);
    return v;
  }();
  return all;
}

const SchemaStatement* findTable(const QString& table) {
  const QString t = table.toUpper();
  for (const auto& s : installedSchema())
    if (s.table == t) return &s;
  return nullptr;
}

}  // namespace data

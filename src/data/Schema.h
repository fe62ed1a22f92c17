#pragma once
#include <QString>
#include <QStringList>
#include <vector>

// The installed schema: one schema.sql per subsystem folder of src/, embedded
// into the program when it is built, read as data here.
//
// Format of a schema.sql: SQL statements ended by ';'. A line
// "-- database: main|trans|local" chooses the database of the statements that
// follow it. Other "--" lines are comments. Statements are CREATE TABLE, and
// INSERT for the rows an installation ships with. "CREATE TABLE ORCCAP LIKE
// CAPPED;" gives a table the layout of another (the first one of that name,
// from any folder): the document kinds share their layouts.
namespace data {

enum class DbKind { Main, Trans, Local };

QString dbKindName(DbKind k);

struct SchemaStatement {
  DbKind db = DbKind::Main;
  QString sql;
  QString table;       // for CREATE TABLE: the table's name, upper case
  QStringList columns; // for CREATE TABLE: its columns in order, upper case
  QString source;      // the folder the statement came from
  QString likeOf;      // for CREATE TABLE ... LIKE: the table copied
};

// Parses one schema source; throws std::runtime_error on a malformed one.
std::vector<SchemaStatement> parseSchema(const QString& text, const QString& source);

// Gives each CREATE TABLE ... LIKE the statement and columns of its model;
// throws std::runtime_error when a model does not exist.
void resolveLike(std::vector<SchemaStatement>& statements);

// Every statement of every schema source, in folder order.
const std::vector<SchemaStatement>& installedSchema();

// The CREATE TABLE statement of a table, or nullptr.
const SchemaStatement* findTable(const QString& table);

// Column names of a CREATE TABLE body, in order.
QStringList columnsOfCreate(const QString& createSql);

}  // namespace data

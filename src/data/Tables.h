#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include "data/Schema.h"

// The table catalogue: every table of the three databases as the schema
// sources and the start-up create them (its database, its columns in order
// with their types and lengths, its key). Built once from the embedded
// schema; the record layer, the forms and the document routines read column
// lists and widths from here instead of repeating them.
namespace data {

enum class ColumnType {
  SmallInt, Integer, BigInt, Float, Double, Numeric, Varchar, Char, Date, Time, Timestamp, Boolean,
  Blob,      // binary blob (memos are stored here as Windows-1252 bytes, pictures too)
  BlobText,  // BLOB SUB_TYPE TEXT
};

struct ColumnDef {
  QString name;  // upper case
  ColumnType type = ColumnType::Integer;
  int length = 0;  // characters of VARCHAR and CHAR
  int scale = 0;   // NUMERIC/DECIMAL
  bool notNull = false;

  bool isText() const { return type == ColumnType::Varchar || type == ColumnType::Char; }
  bool isBlob() const { return type == ColumnType::Blob || type == ColumnType::BlobText; }
  bool isWhole() const {
    return type == ColumnType::SmallInt || type == ColumnType::Integer || type == ColumnType::BigInt;
  }
  bool isDecimal() const {
    return type == ColumnType::Float || type == ColumnType::Double || type == ColumnType::Numeric;
  }
};

struct TableDef {
  QString name;  // upper case
  DbKind db = DbKind::Main;
  QVector<ColumnDef> columns;  // in table order
  QStringList key;             // primary key columns, upper case
  QString source;              // the folder whose schema made it ("data" for the start-up)
  // upper-case column name -> its index, made with the columns (a row
  // written names each of its columns: dozens of lookups a row)
  QHash<QString, int> byName;

  // nullptr when the table has no such column (any case).
  const ColumnDef* column(const QString& name) const;
  int indexOf(const QString& name) const;
  QStringList columnNames() const;
};

// The table of that name (any case); nullptr when no schema creates it.
const TableDef* findTableDef(const QString& name);
// The table of that name; throws std::logic_error for an unknown table: a
// misspelled table name is a fault of the program, not of the data.
const TableDef& tableDef(const QString& name);
// Every table, in schema order (installed ones first, then the start-up's).
const QVector<TableDef>& allTables();

// Reads one CREATE TABLE statement (column types, lengths, key).
TableDef parseCreateTable(const QString& createSql, DbKind db, const QString& source);

}  // namespace data

/*
 * Turns loosely filled rows into complete inserts for the tables a DocumentKind names. Headers and
 * items both pass through newRow, which walks the catalogue's columns and so decides what reaches
 * the database; a header first goes through feitoAqui, which restamps its origin. Discount rows
 * skip that path and carry just the columns listed in their insert. The remaining functions hold
 * small rules shared by callers: the "*" discount key, and the settings string that loadParEmp
 * fetches and settingAt reads.
 */
#include "documents/DocumentTables.h"

#include "data/Origem.h"
#include "data/Records.h"

namespace documents {

namespace {

// Every column of the table, in its order: the values given (a null stays
// null) or the defaults of a new row.
data::Values newRow(const data::TableDef& t, const Row& row) {
  // Column names are looked up in upper case, so the keys are brought to it first. The loop below
  // runs over the catalogue, so a key that names no column of the table is dropped without an
  // error.
  QHash<QString, QVariant> upper;
  for (auto it = row.constBegin(); it != row.constEnd(); ++it) upper.insert(it.key().toUpper(), it.value());
  data::Values v;
  for (const data::ColumnDef& c : t.columns) {
    const auto it = upper.constFind(c.name);
    const bool given = it != upper.constEnd();
    const QVariant value = given ? it.value() : QVariant();
    // Tested before the types: toInt() or toString() would turn a null given on purpose into 0 or
    // an empty text.
    if (given && value.isNull()) {
      v.setNull(c.name);
    } else if (c.isWhole()) {
      v.set(c.name, QVariant(given ? value.toInt() : 0));
    } else if (c.isDecimal()) {
      v.set(c.name, QVariant(given ? value.toDouble() : 0.0));
    } else if (c.isText()) {
      v.set(c.name, given ? value.toString().left(c.length) : QStringLiteral("."));
    } else if (c.isBlob()) {
      v.set(c.name, given ? value : QVariant(QString()));
    } else {
      v.set(c.name, value);  // dates: null unless given
    }
  }
  return v;
}

void insertNew(db::Connection& c, const QString& table, const Row& row) {
  data::Records(c).insert(table, newRow(data::tableDef(table), row));
}

void insertNew(data::Records& r, const QString& table, const Row& row) {
  r.insert(table, newRow(data::tableDef(table), row));
}

}  // namespace

const QVector<data::ColumnDef>& headerColumns() { return data::tableDef(orderKind().headerTable).columns; }

const QVector<data::ColumnDef>& itemColumns() { return data::tableDef(orderKind().itemTable).columns; }

db::Connection& documentConnection(data::DataModule& dm, const DocumentKind& kind) {
  return dm.connection(kind.database);
}

db::Connection& reservationConnection(data::DataModule& dm, const DocumentKind& kind) {
  return dm.connection(kind.reservationDatabase);
}

namespace {

// A document is made where its header is first inserted: it carries this
// installation and its number here, whatever the row it was made from
// carried (a copy of another installation's document is a new one).
Row feitoAqui(Row row) {
  // Stays null when the row has no PEDIDO; newRow then stores the origin number as null, not as 0.
  QVariant numero;
  for (auto it = row.begin(); it != row.end();) {
    const QString c = it.key().toUpper();
    if (c == QLatin1String("PEDIDO")) numero = it.value();
    // Erased under whatever case the key has. A lower-case leftover would sit beside the key
    // inserted below, and newRow's upper-casing could let the old value win.
    if (c == data::origem::kColuna || c == data::origem::kNumero) it = row.erase(it);
    else ++it;
  }
  row.insert(data::origem::kColuna, data::origem::identidade());
  row.insert(data::origem::kNumero, numero);
  return row;
}

}  // namespace

void insertHeader(db::Connection& c, const DocumentKind& kind, const Row& row) {
  insertNew(c, kind.headerTable, feitoAqui(row));
}

void insertItem(db::Connection& c, const DocumentKind& kind, const Row& row) { insertNew(c, kind.itemTable, row); }

void insertHeader(data::Records& r, const DocumentKind& kind, const Row& row) {
  insertNew(r, kind.headerTable, feitoAqui(row));
}

void insertItem(data::Records& r, const DocumentKind& kind, const Row& row) { insertNew(r, kind.itemTable, row); }

// In an update, a column missing from the row is overwritten with its default, so the caller
// passes every value it wants kept.
data::Values itemValues(const DocumentKind& kind, const Row& row) {
  return newRow(data::tableDef(kind.itemTable), row);
}

// Product and colour are written as passed; the "*" key comes from discountProduct and
// discountColour, applied before the call.
void insertItemDiscount(db::Connection& c, const DocumentKind& kind, int pedido, int item, const QString& produto,
                        const QString& cor, int seq, double percentual) {
  data::Records(c).insert(kind.itemDiscountTable, {{"PEDIDO", pedido},
                                                   {"ITEM", item},
                                                   {"PRODUTO", produto},
                                                   {"COR", cor},
                                                   {"SEQ", seq},
                                                   {"PERCENTUAL", percentual}});
}

void insertFinalDiscount(db::Connection& c, const DocumentKind& kind, int pedido, int seq, double percentual) {
  data::Records(c).insert(kind.finalDiscountTable, {{"PEDIDO", pedido}, {"SEQ", seq}, {"PERCENTUAL", percentual}});
}

// Trimming serves the test alone: "  " gives "*", while " AB" comes back with its space.
QString discountProduct(const QString& produto) {
  return produto.trimmed().isEmpty() ? QStringLiteral("*") : produto;
}

QString discountColour(const QString& cor) {
  const QString t = cor.trimmed();
  return (t.isEmpty() || t == QLatin1String(".")) ? QStringLiteral("*") : cor;
}

// A stored string is returned at whatever length it has, without padding to 70; settingAt covers a
// short one. Without createWhenMissing a missing row is answered with zeros and nothing is
// written.
QString loadParEmp(db::Connection& trans, int manufacturer, bool createWhenMissing) {
  data::Records r(trans);
  if (const auto row = r.read("PAREMP", data::Where::eq("CODIGO", manufacturer))) return row->toText("PARAMETRO");
  const QString zeros(70, QLatin1Char('0'));
  if (createWhenMissing) r.insert("PAREMP", {{"CODIGO", manufacturer}, {"PARAMETRO", zeros}});
  return zeros;
}

// With "0120", position 2 gives '1' and position 3 gives '2'; positions 0 and 5 both give '0'.
QChar settingAt(const QString& setting, int position) {
  if (position < 1 || position > setting.size()) return QLatin1Char('0');
  return setting.at(position - 1);
}

}  // namespace documents

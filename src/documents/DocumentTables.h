#pragma once
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <stdexcept>

#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Tables.h"
#include "documents/DocumentKind.h"
#include "platform/db/Db.h"

// The table routines every document kind shares: the column layouts (the
// catalogue's, CAPPED and IMPPED with their copies under other names),
// new rows by column name with the defaults of a column left out, the
// discount key rule and the manufacturer's settings string.
namespace documents {

// An error of the document routines, with the text the windows show.
class Error : public std::runtime_error {
 public:
  explicit Error(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
  const QString& text() const { return m_text; }

 private:
  QString m_text;
};

// Header (CAPPED and its likes), 59 columns in table order.
const QVector<data::ColumnDef>& headerColumns();
// Items (IMPPED and its likes), 39 columns in table order.
const QVector<data::ColumnDef>& itemColumns();

// Values by column name (any case). A column left out takes the value a
// new row gets: "." for texts, 0 for numbers, an empty text for blobs and
// null for dates.
using Row = QHash<QString, QVariant>;

db::Connection& documentConnection(data::DataModule& dm, const DocumentKind& kind);
db::Connection& reservationConnection(data::DataModule& dm, const DocumentKind& kind);

// A new row of the kind's table with every column given: a column left out
// takes the default above, a text is cut to its column's length. A header
// is a document made here: it takes this installation's origin and its
// number (data::origem), over any the row carries.
void insertHeader(db::Connection& c, const DocumentKind& kind, const Row& row);
void insertItem(db::Connection& c, const DocumentKind& kind, const Row& row);
// The same through the records of a transaction (a data::Work).
void insertHeader(data::Records& r, const DocumentKind& kind, const Row& row);
void insertItem(data::Records& r, const DocumentKind& kind, const Row& row);
// Every column of the kind's item table as a new row would have it, with
// the values given: for a full update of an item.
data::Values itemValues(const DocumentKind& kind, const Row& row);
void insertItemDiscount(db::Connection& c, const DocumentKind& kind, int pedido, int item,
                        const QString& produto, const QString& cor, int seq, double percentual);
void insertFinalDiscount(db::Connection& c, const DocumentKind& kind, int pedido, int seq, double percentual);

// The key under which an item's discounts are kept: an empty product is
// "*", an empty or "." colour is "*".
QString discountProduct(const QString& produto);
QString discountColour(const QString& cor);

// Pending item discounts: typed before the item has a number.
constexpr int kPendingItem = 999999;

// The manufacturer's 70-character settings string (PAREMP.PARAMETRO); 70
// '0' when the manufacturer has none. createWhenMissing appends that row.
QString loadParEmp(db::Connection& trans, int manufacturer, bool createWhenMissing = false);
// Character at a 1-based position; '0' beyond the string's end.
QChar settingAt(const QString& setting, int position);

}  // namespace documents

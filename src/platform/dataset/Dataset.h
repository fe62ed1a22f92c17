#pragma once
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/Money.h"

// The in-memory client dataset: typed fields, rows, a cursor, an index and
// a filter, with persistence in the client-dataset XML data packet
// (DataPacket.h). Values are held in their field's type: strings cut to
// their width and kept in what Windows-1252 can hold, single floats with
// single precision, currency as four-decimal fixed point. A null value is
// distinct from an empty one.
namespace dataset {

enum class FieldType {
  Integer,      // 32-bit
  SmallInt,     // 16-bit
  LargeInt,     // 64-bit
  Boolean,
  String,       // up to size characters (20 when no size is given)
  FixedString,  // the same, declared fixed-width
  Date,
  Time,
  DateTime,
  Single,       // 4-byte float: about seven significant digits
  Double,
  Currency,     // four-decimal fixed point
  Memo,         // text blob
  Blob,         // binary blob
};

struct FieldDef {
  QString name;
  FieldType type = FieldType::String;
  int size = 0;
  bool required = false;
  bool key = false;
  bool readOnly = false;
  bool calculated = false;  // held in memory only, never written to a packet
  QString displayFormat;

  int width() const { return size > 0 ? size : 20; }
  bool isText() const { return type == FieldType::String || type == FieldType::FixedString; }
};

class DatasetError : public std::runtime_error {
 public:
  explicit DatasetError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
  const QString& text() const { return m_text; }

 private:
  QString m_text;
};

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // text values match when they start with the key
};

class Filter;

class Dataset {
 public:
  enum class State { Inactive, Browse, Edit, Insert };

  Dataset();
  explicit Dataset(const QString& name);
  ~Dataset();
  Dataset(const Dataset&);
  Dataset& operator=(const Dataset&);
  Dataset(Dataset&&) noexcept;
  Dataset& operator=(Dataset&&) noexcept;

  const QString& name() const { return m_name; }

  // Field definitions; changed only while the dataset is closed.
  Dataset& addField(const FieldDef& def);
  Dataset& addField(const QString& name, FieldType type, int size = 0, bool required = false);
  void clearFields();
  int fieldCount() const { return int(m_fields.size()); }
  const FieldDef& fieldDef(int index) const { return m_fields.at(index); }
  const std::vector<FieldDef>& fields() const { return m_fields; }
  // Case-insensitive; -1 when absent.
  int fieldIndex(QStringView name) const;
  bool hasField(QStringView name) const { return fieldIndex(name) >= 0; }
  void setReadOnly(QStringView field, bool readOnly);
  void setDisplayFormat(QStringView field, const QString& format);

  // Opens an empty dataset on the field definitions.
  void createDataSet();
  bool isActive() const { return m_state != State::Inactive; }
  State state() const { return m_state; }
  // Saves to fileName() when one is set, then closes (rows are dropped).
  void close();
  void emptyDataSet();
  // The file that close() writes; empty for none.
  void setFileName(const QString& path) { m_fileName = path; }
  const QString& fileName() const { return m_fileName; }

  // Records in the visible order (index and filter applied).
  int recordCount() const;
  bool isEmpty() const { return recordCount() == 0; }
  void first();
  void last();
  void next();
  void prior();
  void moveBy(int distance);
  bool bof() const { return m_bof; }
  bool eof() const { return m_eof; }
  int recNo() const;  // 1-based in the visible order; 0 when there is no record

  void append();
  void edit();
  void post();
  void cancel();
  void remove();  // deletes the current record

  // Values of the current record (its edit buffer while editing).
  QVariant value(QStringView field) const;   // currency as double
  bool isNull(QStringView field) const;
  void setValue(QStringView field, const QVariant& value);
  void clear(QStringView field);
  int asInt(QStringView field, int def = 0) const;
  qint64 asLargeInt(QStringView field, qint64 def = 0) const;
  double asDouble(QStringView field, double def = 0) const;
  core::Money asMoney(QStringView field, core::Money def = {}) const;
  QString asString(QStringView field, const QString& def = QString()) const;
  QDate asDate(QStringView field) const;
  QDateTime asDateTime(QStringView field) const;
  bool asBool(QStringView field, bool def = false) const;
  QByteArray asBytes(QStringView field) const;  // blobs; memo text in Windows-1252
  void setMoney(QStringView field, core::Money value);

  // Moves to the first visible record whose fields ("A;B") equal the values.
  bool locate(const QString& fields, const QVariantList& values, LocateOptions options = {});
  // Index: the visible order by one or several fields ("A;B"); empty for
  // the order of insertion. Text compares byte-wise in Windows-1252.
  void setIndexFieldNames(const QString& fields);
  const QString& indexFieldNames() const { return m_indexFields; }
  // Exact match on the index fields (in their order).
  bool findKey(const QVariantList& values);

  // Filter text (see Filter.h); applies while filtered is on.
  void setFilter(const QString& text);
  const QString& filter() const { return m_filterText; }
  void setFiltered(bool on);
  bool filtered() const { return m_filtered; }
  void setFilterCaseInsensitive(bool on);

  // Every stored record in insertion order, filter and index ignored (for
  // persistence). Values as held: currency as qint64 ten-thousandths.
  int storedCount() const { return int(m_rows.size()); }
  const QVariant& storedValue(int row, int field) const { return m_rows.at(row).at(field); }
  // Appends a stored record with values converted to the fields' types
  // (missing values null). Required fields are checked.
  void appendStored(const std::vector<QVariant>& values);

  // Converts a value to what a field holds (throws DatasetError when it
  // cannot be converted). A null QVariant stays null.
  static QVariant normalize(const FieldDef& def, const QVariant& value);
  // The held value presented as a plain QVariant (currency as double).
  static QVariant present(const FieldDef& def, const QVariant& held);
  // Orders two held values of a field: nulls first, text byte-wise.
  static int compareHeld(const FieldDef& def, const QVariant& a, const QVariant& b);

 private:
  int requireField(QStringView name) const;
  const std::vector<QVariant>* currentValues() const;
  void checkActive() const;
  void checkBrowse() const;
  void rebuildView() const;
  void setCursorToRow(int row);
  bool rowVisible(int row) const;

  QString m_name;
  std::vector<FieldDef> m_fields;
  std::vector<std::vector<QVariant>> m_rows;
  std::vector<QVariant> m_buffer;  // edit or insert buffer
  State m_state = State::Inactive;
  int m_editRow = -1;
  QString m_fileName;

  QString m_indexFields;
  std::vector<int> m_indexColumns;
  QString m_filterText;
  std::shared_ptr<Filter> m_filter;
  bool m_filtered = false;
  bool m_filterCaseInsensitive = false;

  mutable std::vector<int> m_view;  // visible row numbers in order
  mutable bool m_viewDirty = true;
  int m_pos = -1;  // position in m_view
  bool m_bof = true;
  bool m_eof = true;
};

}  // namespace dataset

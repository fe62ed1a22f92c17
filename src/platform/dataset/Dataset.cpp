/*
 * Keeps a table in memory with a cursor, an edit buffer, a filter and a sort order. Records live
 * in m_rows in the order they were added; m_view lists the numbers of the visible ones in sorted
 * order, and m_pos is a place in m_view, not in m_rows. Changes that affect the view mark it
 * dirty, and it is rebuilt when next needed. An edit or insert works on m_buffer, and post moves
 * that into the rows. Values are held in the form normalize gives them, which comparing and
 * searching rely on.
 */
#include "platform/dataset/Dataset.h"

#include <QTime>
#include <algorithm>
#include <cmath>

#include "platform/core/Text.h"
#include "platform/dataset/DataPacket.h"
#include "platform/dataset/Filter.h"

namespace dataset {

namespace {

// Blank entries are dropped and names trimmed: "A; B;;" gives A and B.
QStringList splitFieldList(const QString& fields) {
  QStringList out;
  for (const QString& f : fields.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const QString t = f.trimmed();
    if (!t.isEmpty()) out << t;
  }
  return out;
}

QString typeError(const FieldDef& def, const QVariant& v) {
  return QStringLiteral("'%1' não é um valor válido para o campo %2").arg(v.toString(), def.name);
}

// The day comes first, so 03/04/2024 is 3 April. The ISO and the undivided forms are tried only
// after both slash forms have failed.
bool textToDate(const QString& s, QDate& d) {
  const QString t = s.trimmed();
  d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
  if (!d.isValid()) d = QDate::fromString(t, Qt::ISODate);
  if (!d.isValid()) d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
  return d.isValid();
}

}  // namespace

Dataset::Dataset() = default;
Dataset::Dataset(const QString& name) : m_name(name) {}
Dataset::~Dataset() = default;
Dataset::Dataset(const Dataset&) = default;
Dataset& Dataset::operator=(const Dataset&) = default;
Dataset::Dataset(Dataset&&) noexcept = default;
Dataset& Dataset::operator=(Dataset&&) noexcept = default;

// ---------------------------------------------------------------- fields

Dataset& Dataset::addField(const FieldDef& def) {
  // Rows and the edit buffer hold one value per field in field order, so the list may change only
  // while the set is closed.
  if (isActive()) throw DatasetError(QStringLiteral("Não é possível definir campos com o conjunto aberto: ") + m_name);
  if (def.name.isEmpty()) throw DatasetError(QStringLiteral("Campo sem nome"));
  // Lookup ignores case, so "Nome" and "NOME" count as the same field.
  if (fieldIndex(def.name) >= 0) throw DatasetError(QStringLiteral("Campo repetido: ") + def.name);
  m_fields.push_back(def);
  return *this;
}

Dataset& Dataset::addField(const QString& name, FieldType type, int size, bool required) {
  FieldDef d;
  d.name = name;
  d.type = type;
  d.size = size;
  d.required = required;
  return addField(d);
}

void Dataset::clearFields() {
  if (isActive()) throw DatasetError(QStringLiteral("Não é possível definir campos com o conjunto aberto: ") + m_name);
  m_fields.clear();
}

int Dataset::fieldIndex(QStringView name) const {
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (QStringView(m_fields[i].name).compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// Throws for an unknown name, so callers can use the result as an index into the fields and a
// row's values without a further test.
int Dataset::requireField(QStringView name) const {
  const int i = fieldIndex(name);
  if (i < 0) throw DatasetError(QStringLiteral("Campo não encontrado: ") + name.toString());
  return i;
}

// Can be changed while the set is open. The mark is enforced by setValue and setMoney;
// appendStored doesn't look at it, so loading still fills such fields.
void Dataset::setReadOnly(QStringView field, bool readOnly) { m_fields[requireField(field)].readOnly = readOnly; }

void Dataset::setDisplayFormat(QStringView field, const QString& format) {
  m_fields[requireField(field)].displayFormat = format;
}

// ---------------------------------------------------------------- values

QVariant Dataset::normalize(const FieldDef& def, const QVariant& value) {
  // Gives a value the one form in which its field type is held, or throws when it doesn't fit.
  // Null passes for each type, since required fields are checked by post and appendStored.
  if (!value.isValid() || value.isNull()) return {};
  bool ok = true;
  switch (def.type) {
    case FieldType::Integer:
    case FieldType::SmallInt: {
      qint64 v = value.toLongLong(&ok);
      if (!ok) {
        // Text with a fraction fails the integer conversion and is rounded, halves away from zero:
        // "12.5" is held as 13.
        const double d = value.toDouble(&ok);
        v = ok ? qint64(std::llround(d)) : 0;
      }
      if (!ok) throw DatasetError(typeError(def, value));
      // The check is made on 64 bits before narrowing, so 40000 in a SmallInt field is refused,
      // not wrapped to a negative number.
      if (def.type == FieldType::SmallInt && (v < -32768 || v > 32767)) throw DatasetError(typeError(def, value));
      if (def.type == FieldType::Integer && (v < INT32_MIN || v > INT32_MAX)) throw DatasetError(typeError(def, value));
      return QVariant(int(v));
    }
    case FieldType::LargeInt: {
      qint64 v = value.toLongLong(&ok);
      if (!ok) {
        const double d = value.toDouble(&ok);
        v = ok ? qint64(std::llround(d)) : 0;
      }
      if (!ok) throw DatasetError(typeError(def, value));
      return QVariant(v);
    }
    case FieldType::Boolean: {
      if (value.typeId() == QMetaType::QString) {
        const QString s = value.toString().trimmed().toLower();
        if (s == QLatin1String("true") || s == QLatin1String("1") || s == QLatin1String("s")) return QVariant(true);
        if (s == QLatin1String("false") || s == QLatin1String("0") || s == QLatin1String("n")) return QVariant(false);
        throw DatasetError(typeError(def, value));
      }
      return QVariant(value.toBool());
    }
    case FieldType::String:
    case FieldType::FixedString: {
      QString s = value.typeId() == QMetaType::QByteArray ? core::fromWin1252(value.toByteArray())
                                                          : value.toString();
      // Characters are replaced before the cut, so the width is measured on the text that will be
      // held. Longer text is cut without an error: at a width of 5, "ABCDEFG" becomes "ABCDE".
      s = core::win1252Safe(s);
      if (s.size() > def.width()) s.truncate(def.width());
      return QVariant(s);
    }
    case FieldType::Memo: {
      const QString s = value.typeId() == QMetaType::QByteArray ? core::fromWin1252(value.toByteArray())
                                                                : value.toString();
      return QVariant(core::win1252Safe(s));
    }
    case FieldType::Blob:
      if (value.typeId() == QMetaType::QString) return QVariant(core::toWin1252(value.toString()));
      return QVariant(value.toByteArray());
    case FieldType::Date: {
      // A date value that isn't a valid date becomes null, while unreadable text throws.
      if (value.typeId() == QMetaType::QDate) return value.toDate().isValid() ? value : QVariant();
      if (value.typeId() == QMetaType::QDateTime) return QVariant(value.toDateTime().date());
      QDate d;
      if (!textToDate(value.toString(), d)) throw DatasetError(typeError(def, value));
      return QVariant(d);
    }
    case FieldType::Time: {
      if (value.typeId() == QMetaType::QTime) return value;
      if (value.typeId() == QMetaType::QDateTime) return QVariant(value.toDateTime().time());
      const QTime t = QTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
      if (!t.isValid()) throw DatasetError(typeError(def, value));
      return QVariant(t);
    }
    case FieldType::DateTime: {
      if (value.typeId() == QMetaType::QDateTime) return value;
      if (value.typeId() == QMetaType::QDate) return QVariant(QDateTime(value.toDate(), QTime(0, 0)));
      // Tries ISO, then day first with a time, and last a date alone, which is taken as midnight.
      QDateTime dt = QDateTime::fromString(value.toString().trimmed(), Qt::ISODateWithMs);
      if (!dt.isValid()) dt = QDateTime::fromString(value.toString().trimmed(), QStringLiteral("dd/MM/yyyy hh:mm:ss"));
      if (!dt.isValid()) {
        QDate d;
        if (textToDate(value.toString(), d)) dt = QDateTime(d, QTime(0, 0));
      }
      if (!dt.isValid()) throw DatasetError(typeError(def, value));
      return QVariant(dt);
    }
    case FieldType::Single: {
      const double d = value.toDouble(&ok);
      if (!ok || !std::isfinite(d)) throw DatasetError(typeError(def, value));
      // Rounded to float precision and widened again. locate passes its key through here too, so
      // 0.1 finds a stored 0.1 although both are now 0.10000000149011612.
      return QVariant(double(float(d)));
    }
    case FieldType::Double: {
      const double d = value.toDouble(&ok);
      if (!ok || !std::isfinite(d)) throw DatasetError(typeError(def, value));
      return QVariant(d);
    }
    case FieldType::Currency: {
      // Text goes straight to the integer count of ten-thousandths: "12.34" is held as 123400.
      // Numbers come through a double and are amounts too, never raw counts.
      if (value.typeId() == QMetaType::QString) {
        const auto m = core::Money::parse(value.toString(), QLatin1Char('.'));
        if (!m) throw DatasetError(typeError(def, value));
        return QVariant(qlonglong(m->raw()));
      }
      const double d = value.toDouble(&ok);
      if (!ok || !std::isfinite(d)) throw DatasetError(typeError(def, value));
      return QVariant(qlonglong(core::Money::fromDouble(d).raw()));
    }
  }
  return {};
}

// The way back from the held form, which differs from the value only for Currency: 123400 becomes
// 12.34. Code that needs exact money reads the held integer through asMoney instead.
QVariant Dataset::present(const FieldDef& def, const QVariant& held) {
  if (held.isNull()) return {};
  if (def.type == FieldType::Currency) return QVariant(double(held.toLongLong()) / 10000.0);
  return held;
}

// Returns -1, 0 or 1 and puts nulls before all values, two nulls being equal. Both sides must
// already be in the held form; a Currency amount of 12.34 against a held 123400 would compare
// wrongly.
int Dataset::compareHeld(const FieldDef& def, const QVariant& a, const QVariant& b) {
  const bool an = a.isNull(), bn = b.isNull();
  if (an || bn) return an == bn ? 0 : (an ? -1 : 1);
  switch (def.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt:
    case FieldType::Currency:
    case FieldType::Boolean: {
      const qint64 x = a.toLongLong(), y = b.toLongLong();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Single:
    case FieldType::Double: {
      const double x = a.toDouble(), y = b.toDouble();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Date: {
      const QDate x = a.toDate(), y = b.toDate();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Time: {
      const QTime x = a.toTime(), y = b.toTime();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::DateTime: {
      const QDateTime x = a.toDateTime(), y = b.toDateTime();
      return x < y ? -1 : (x > y ? 1 : 0);
    }
    case FieldType::Blob: {
      const int c = a.toByteArray().compare(b.toByteArray());
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    // So "Z" (5A) comes before "a" (61), and "É" (C9) after both.
    default: {
      // byte-wise in Windows-1252, as the system sorts text
      const int c = core::toWin1252(a.toString()).compare(core::toWin1252(b.toString()));
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
  }
}

// The one place that decides what the current record is: the buffer during an edit or insert,
// otherwise the row under the cursor. Null means closed or without a record. The pointer is good
// only until the rows or the buffer change.
const std::vector<QVariant>* Dataset::currentValues() const {
  if (m_state == State::Edit || m_state == State::Insert) return &m_buffer;
  if (m_state == State::Inactive) return nullptr;
  rebuildView();
  if (m_pos < 0 || m_pos >= int(m_view.size())) return nullptr;
  return &m_rows[m_view[m_pos]];
}

QVariant Dataset::value(QStringView field) const {
  const int i = requireField(field);
  const auto* v = currentValues();
  return v ? present(m_fields[i], (*v)[i]) : QVariant();
}

bool Dataset::isNull(QStringView field) const {
  const int i = requireField(field);
  const auto* v = currentValues();
  return !v || (*v)[i].isNull();
}

void Dataset::setValue(QStringView field, const QVariant& value) {
  const int i = requireField(field);
  if (m_state != State::Edit && m_state != State::Insert)
    throw DatasetError(QStringLiteral("O conjunto não está em edição: ") + m_name);
  // Only the buffer changes from here; the stored row keeps its old values until post.
  if (m_fields[i].readOnly) throw DatasetError(QStringLiteral("O campo é somente leitura: ") + m_fields[i].name);
  m_buffer[i] = normalize(m_fields[i], value);
}

void Dataset::clear(QStringView field) { setValue(field, QVariant()); }

void Dataset::setMoney(QStringView field, core::Money value) {
  const int i = requireField(field);
  if (m_fields[i].type == FieldType::Currency) {
    if (m_state != State::Edit && m_state != State::Insert)
      throw DatasetError(QStringLiteral("O conjunto não está em edição: ") + m_name);
    if (m_fields[i].readOnly) throw DatasetError(QStringLiteral("O campo é somente leitura: ") + m_fields[i].name);
    // The raw count goes in directly, so the amount isn't passed through a double. This path
    // repeats setValue's checks because it doesn't call it.
    m_buffer[i] = QVariant(qlonglong(value.raw()));
    return;
  }
  if (m_fields[i].isText() || m_fields[i].type == FieldType::Memo)
    setValue(field, value.toPlainText(QLatin1Char('.')));
  else
    setValue(field, value.toDouble());
}

int Dataset::asInt(QStringView field, int def) const {
  const QVariant v = value(field);
  if (v.isNull()) return def;
  bool ok = false;
  const int r = v.toInt(&ok);
  if (ok) return r;
  // Text such as "7.6" isn't an integer and is rounded, here to 8; text that is no number gives
  // the default.
  const double d = v.toDouble(&ok);
  return ok ? int(std::llround(d)) : def;
}

qint64 Dataset::asLargeInt(QStringView field, qint64 def) const {
  const QVariant v = value(field);
  if (v.isNull()) return def;
  bool ok = false;
  const qint64 r = v.toLongLong(&ok);
  return ok ? r : def;
}

double Dataset::asDouble(QStringView field, double def) const {
  const QVariant v = value(field);
  if (v.isNull()) return def;
  bool ok = false;
  const double r = v.toDouble(&ok);
  return ok ? r : def;
}

// Reads the held value and not what value() returns, so a Currency field gives its exact amount.
// Text that can't be parsed gives the default, as null does.
core::Money Dataset::asMoney(QStringView field, core::Money def) const {
  const int i = requireField(field);
  const auto* vals = currentValues();
  if (!vals || (*vals)[i].isNull()) return def;
  const QVariant& held = (*vals)[i];
  if (m_fields[i].type == FieldType::Currency) return core::Money::fromRaw(held.toLongLong());
  if (m_fields[i].isText() || m_fields[i].type == FieldType::Memo) {
    const auto m = core::Money::parse(held.toString(), QLatin1Char('.'));
    return m ? *m : def;
  }
  bool ok = false;
  const double d = held.toDouble(&ok);
  // values travel with their type's precision: money rounds on the way back
  return ok ? core::Money::fromDouble(d) : def;
}

QString Dataset::asString(QStringView field, const QString& def) const {
  const int i = requireField(field);
  const auto* vals = currentValues();
  if (!vals || (*vals)[i].isNull()) return def;
  const QVariant& held = (*vals)[i];
  // Dates come out day first and money with a point whatever the locale, forms that normalize
  // reads back.
  switch (m_fields[i].type) {
    case FieldType::Currency: return core::Money::fromRaw(held.toLongLong()).toPlainText(QLatin1Char('.'));
    case FieldType::Blob: return core::fromWin1252(held.toByteArray());
    case FieldType::Date: return held.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case FieldType::DateTime: return held.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    default: return held.toString();
  }
}

QDate Dataset::asDate(QStringView field) const {
  const QVariant v = value(field);
  if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
  return v.toDate();
}

QDateTime Dataset::asDateTime(QStringView field) const {
  const QVariant v = value(field);
  if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
  return v.toDateTime();
}

bool Dataset::asBool(QStringView field, bool def) const {
  const QVariant v = value(field);
  return v.isNull() ? def : v.toBool();
}

QByteArray Dataset::asBytes(QStringView field) const {
  const int i = requireField(field);
  const auto* vals = currentValues();
  if (!vals || (*vals)[i].isNull()) return {};
  const QVariant& held = (*vals)[i];
  // Blob bytes come back untouched; other types give the Windows-1252 bytes of what asString
  // returns.
  if (m_fields[i].type == FieldType::Blob) return held.toByteArray();
  return core::toWin1252(asString(field));
}

// ---------------------------------------------------------------- state

void Dataset::checkActive() const {
  if (!isActive()) throw DatasetError(QStringLiteral("O conjunto está fechado: ") + m_name);
}

// Guards moves, searches and the start of an edit, so a buffer being filled can't be left behind
// or overwritten by them.
void Dataset::checkBrowse() const {
  checkActive();
  if (m_state != State::Browse) throw DatasetError(QStringLiteral("O conjunto está em edição: ") + m_name);
}

void Dataset::createDataSet() {
  if (m_fields.empty()) throw DatasetError(QStringLiteral("Conjunto sem campos: ") + m_name);
  // Rows already held are dropped without being written to the file; only close saves.
  m_rows.clear();
  m_buffer.clear();
  m_state = State::Browse;
  m_editRow = -1;
  m_viewDirty = true;
  m_pos = -1;
  m_bof = m_eof = true;
}

void Dataset::close() {
  if (!isActive()) return;
  // An edit not posted is discarded, so it doesn't reach the file.
  if (m_state != State::Browse) cancel();
  // Saved before anything is cleared: if writing throws, the set stays open with its rows.
  if (!m_fileName.isEmpty()) saveToFile(*this, m_fileName);
  m_rows.clear();
  m_buffer.clear();
  m_view.clear();
  m_viewDirty = true;
  m_state = State::Inactive;
  m_pos = -1;
  m_bof = m_eof = true;
}

void Dataset::emptyDataSet() {
  checkActive();
  if (m_state != State::Browse) cancel();
  m_rows.clear();
  m_viewDirty = true;
  m_pos = -1;
  m_bof = m_eof = true;
}

// ---------------------------------------------------------------- view

bool Dataset::rowVisible(int row) const {
  // Without a filter, or with one that is switched off, each row is visible.
  if (!m_filtered || !m_filter) return true;
  const auto& values = m_rows[row];
  return m_filter->matches(
      [&](QStringView name, QVariant& v, FieldType& t) {
        const int i = fieldIndex(name);
        if (i < 0) return false;
        // The filter sees the amount and not the held count, so a Currency field is compared as
        // 12.34 and not as 123400.
        v = present(m_fields[i], values[i]);
        t = m_fields[i].type;
        return true;
      },
      m_filterCaseInsensitive);
}

// Costs nothing while the view is up to date, which is why methods call it freely before they use
// m_view. It leaves m_pos alone, so a caller that changed the rows or the filter must set the
// cursor itself.
void Dataset::rebuildView() const {
  if (!m_viewDirty) return;
  m_view.clear();
  m_view.reserve(m_rows.size());
  for (int r = 0; r < int(m_rows.size()); ++r)
    if (rowVisible(r)) m_view.push_back(r);
  if (!m_indexColumns.empty()) {
    // Equal keys keep the order of their rows. post relies on this when it puts a single row back
    // without sorting.
    std::stable_sort(m_view.begin(), m_view.end(), [this](int a, int b) {
      for (int c : m_indexColumns) {
        const int cmp = compareHeld(m_fields[c], m_rows[a][c], m_rows[b][c]);
        if (cmp != 0) return cmp < 0;
      }
      return false;
    });
  }
  m_viewDirty = false;
}

int Dataset::recordCount() const {
  if (!isActive()) return 0;
  rebuildView();
  return int(m_view.size());
}

void Dataset::setCursorToRow(int row) {
  m_viewDirty = true;
  rebuildView();
  const auto it = std::find(m_view.begin(), m_view.end(), row);
  if (it != m_view.end()) {
    m_pos = int(it - m_view.begin());
  } else {
    // The row is hidden by the filter, so the cursor stays near its old place: from position 4 in
    // a view now three long it goes to 2.
    m_pos = m_view.empty() ? -1 : std::min<int>(std::max(m_pos, 0), int(m_view.size()) - 1);
  }
  m_bof = m_eof = m_view.empty();
}

void Dataset::first() {
  checkBrowse();
  rebuildView();
  m_pos = m_view.empty() ? -1 : 0;
  // Both end marks are set together only on an empty view; otherwise first sets the one and last
  // the other.
  m_bof = true;
  m_eof = m_view.empty();
}

void Dataset::last() {
  checkBrowse();
  rebuildView();
  m_pos = int(m_view.size()) - 1;
  m_eof = true;
  m_bof = m_view.empty();
}

void Dataset::next() { moveBy(1); }
void Dataset::prior() { moveBy(-1); }

void Dataset::moveBy(int distance) {
  checkBrowse();
  rebuildView();
  if (m_view.empty()) {
    m_bof = m_eof = true;
    m_pos = -1;
    return;
  }
  // A step past an end stays on the end record and sets its mark. With three records at position
  // 2, next() aims at 3, stays at 2 and sets m_eof, so a loop until the end handles the last
  // record before it stops.
  const int target = m_pos + distance;
  m_bof = m_eof = false;
  if (target >= int(m_view.size())) {
    m_pos = int(m_view.size()) - 1;
    m_eof = true;
  } else if (target < 0) {
    m_pos = 0;
    m_bof = true;
  } else {
    m_pos = target;
  }
}

// Counts from 1 within the view, and gives 0 when there is no current record.
int Dataset::recNo() const {
  if (!isActive()) return 0;
  rebuildView();
  return (m_pos >= 0 && m_pos < int(m_view.size())) ? m_pos + 1 : 0;
}

// ---------------------------------------------------------------- editing

void Dataset::append() {
  checkBrowse();
  // The new record exists only in the buffer, with all fields null. m_pos doesn't move, so cancel
  // returns to the record that was current before.
  m_buffer.assign(m_fields.size(), QVariant());
  m_state = State::Insert;
  m_editRow = -1;
}

void Dataset::edit() {
  checkBrowse();
  rebuildView();
  if (m_pos < 0 || m_pos >= int(m_view.size())) throw DatasetError(QStringLiteral("Conjunto vazio: ") + m_name);
  // The row number is kept and not the view position, because a new filter or index may rebuild
  // the view before post.
  m_editRow = m_view[m_pos];
  m_buffer = m_rows[m_editRow];
  m_state = State::Edit;
}

void Dataset::post() {
  if (m_state != State::Edit && m_state != State::Insert) return;
  // Checked before anything changes: when a value is missing, the buffer and the edit state
  // remain, so it can be filled in and posted again.
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].required && !m_fields[i].calculated && m_buffer[i].isNull())
      throw DatasetError(QStringLiteral("O campo %1 precisa de um valor").arg(m_fields[i].name));
  int row;
  if (m_state == State::Insert) {
    m_rows.push_back(std::move(m_buffer));
    row = int(m_rows.size()) - 1;
  } else {
    m_rows[m_editRow] = std::move(m_buffer);
    row = m_editRow;
  }
  m_buffer.clear();
  // Taken before the state is reset, since only an edited row has an old entry in the view to take
  // out.
  const bool edited = m_state == State::Edit;
  m_state = State::Browse;
  m_editRow = -1;
  if (m_viewDirty) {
    setCursorToRow(row);
    return;
  }
  // the view stays as it was but for this row: take it out and put it
  // back where the order puts it (rows of equal keys in row order, as the
  // stable sort leaves them), so that appending n rows costs no n full
  // rebuilds
  if (edited) {
    // The cursor is normally on the edited row, which saves the search. The old entry must go
    // before the binary search below, as its new key may no longer fit its place.
    if (m_pos >= 0 && m_pos < int(m_view.size()) && m_view[size_t(m_pos)] == row) {
      m_view.erase(m_view.begin() + m_pos);
    } else {
      const auto it = std::find(m_view.begin(), m_view.end(), row);
      if (it != m_view.end()) m_view.erase(it);
    }
  }
  if (rowVisible(row)) {
    auto before = [this](int a, int b) {
      for (int c : m_indexColumns) {
        const int cmp = compareHeld(m_fields[c], m_rows[a][c], m_rows[b][c]);
        if (cmp != 0) return cmp < 0;
      }
      // The row number breaks ties and, without an index, gives the whole order. That makes this
      // the same order as the full rebuild's.
      return a < b;
    };
    // If rows 0, 2, 1 have keys 10, 20, 30 and row 0 is changed to 25, the view without it is 2,
    // 1; the search gives position 1 and the view becomes 2, 0, 1. The position is taken before
    // the insert, which invalidates the iterator.
    const auto at = std::lower_bound(m_view.begin(), m_view.end(), row, before);
    m_pos = int(at - m_view.begin());
    m_view.insert(at, row);
  } else {
    // The posted row doesn't pass the filter, so the cursor takes a neighbour, or none in an empty
    // view.
    m_pos = m_view.empty() ? -1 : std::min<int>(std::max(m_pos, 0), int(m_view.size()) - 1);
  }
  m_bof = m_eof = m_view.empty();
}

// Dropping the buffer is enough, because the stored rows were not touched.
void Dataset::cancel() {
  if (m_state != State::Edit && m_state != State::Insert) return;
  m_buffer.clear();
  m_state = State::Browse;
  m_editRow = -1;
}

void Dataset::remove() {
  checkBrowse();
  rebuildView();
  if (m_pos < 0 || m_pos >= int(m_view.size())) throw DatasetError(QStringLiteral("Conjunto vazio: ") + m_name);
  // Later rows move down by one, so the row numbers in the view are wrong until it is rebuilt.
  m_rows.erase(m_rows.begin() + m_view[m_pos]);
  const int keep = m_pos;
  m_viewDirty = true;
  rebuildView();
  // The record after the removed one moves into its place; when the last was removed, the new last
  // one becomes current.
  m_pos = m_view.empty() ? -1 : std::min(keep, int(m_view.size()) - 1);
  m_bof = m_eof = m_view.empty();
}

void Dataset::appendStored(const std::vector<QVariant>& values) {
  checkBrowse();
  std::vector<QVariant> row(m_fields.size());
  // Values go by field position. Missing ones at the end stay null, and extra ones are ignored.
  for (size_t i = 0; i < m_fields.size() && i < values.size(); ++i) row[i] = normalize(m_fields[i], values[i]);
  for (size_t i = 0; i < m_fields.size(); ++i)
    if (m_fields[i].required && !m_fields[i].calculated && row[i].isNull())
      throw DatasetError(QStringLiteral("O campo %1 precisa de um valor").arg(m_fields[i].name));
  m_rows.push_back(std::move(row));
  m_viewDirty = true;
  // The view is rebuilt only until the cursor has a record to stand on. After that a load just
  // marks it dirty, and one rebuild serves all the rows added.
  if (m_pos < 0) {
    rebuildView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = m_eof = m_view.empty();
  }
}

// ---------------------------------------------------------------- search

bool Dataset::locate(const QString& fields, const QVariantList& values, LocateOptions options) {
  checkBrowse();
  // Searches the view from its start, so hidden rows aren't found and the first match in sorted
  // order wins. The cursor moves only on a match.
  const QStringList names = splitFieldList(fields);
  if (names.isEmpty() || names.size() != values.size())
    throw DatasetError(QStringLiteral("Localização com campos e valores diferentes"));
  std::vector<int> cols;
  std::vector<QVariant> keys;
  for (int k = 0; k < names.size(); ++k) {
    const int c = requireField(names[k]);
    cols.push_back(c);
    QVariant key;
    try {
      // Keys take the same held form as the rows, so "12.34" for a Currency field is compared as
      // 123400.
      key = normalize(m_fields[c], values[k]);
    } catch (const DatasetError&) {
      return false;  // a value the field cannot hold matches nothing
    }
    keys.push_back(key);
  }
  rebuildView();
  for (int p = 0; p < int(m_view.size()); ++p) {
    const auto& row = m_rows[m_view[p]];
    bool match = true;
    for (size_t k = 0; k < cols.size() && match; ++k) {
      const FieldDef& def = m_fields[cols[k]];
      const QVariant& have = row[cols[k]];
      // A null key finds only null values, unlike an equals test in SQL, where null matches
      // nothing.
      if (have.isNull() || keys[k].isNull()) {
        match = have.isNull() && keys[k].isNull();
      } else if (def.isText() || def.type == FieldType::Memo) {
        const QString a = have.toString(), b = keys[k].toString();
        const Qt::CaseSensitivity cs = options.caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive;
        // With partialKey the value need only begin with the key: "Mar" finds "Maria". Both
        // options apply to text and memo fields only.
        match = options.partialKey ? a.startsWith(b, cs) : a.compare(b, cs) == 0;
      } else {
        match = compareHeld(def, have, keys[k]) == 0;
      }
    }
    if (match) {
      m_pos = p;
      m_bof = m_eof = false;
      return true;
    }
  }
  return false;
}

void Dataset::setIndexFieldNames(const QString& fields) {
  std::vector<int> cols;
  // Resolved before any member changes, so an unknown name throws and leaves the old index in
  // force.
  for (const QString& n : splitFieldList(fields)) cols.push_back(requireField(n));
  m_indexFields = fields;
  m_indexColumns = std::move(cols);
  const std::vector<QVariant>* cur = (m_state == State::Browse) ? currentValues() : nullptr;
  // While browsing, the pointer points into m_rows, so the difference is the row number. It is
  // taken before the view is marked dirty, and lets the cursor stay on the same record in the new
  // order.
  const int row = cur ? int(cur - m_rows.data()) : -1;
  m_viewDirty = true;
  if (isActive()) {
    if (row >= 0) setCursorToRow(row);
    else {
      rebuildView();
      m_pos = m_view.empty() ? -1 : 0;
    }
  }
}

bool Dataset::findKey(const QVariantList& values) {
  if (m_indexColumns.empty()) throw DatasetError(QStringLiteral("Conjunto sem índice: ") + m_name);
  if (values.size() > int(m_indexColumns.size()))
    throw DatasetError(QStringLiteral("Chave com mais valores que o índice"));
  QStringList names;
  // Pairs the values with the leading index fields: two values on an index of A;B;C search A;B. An
  // empty list is refused by locate.
  for (int k = 0; k < values.size(); ++k) names << m_fields[m_indexColumns[k]].name;
  return locate(names.join(QLatin1Char(';')), values);
}

void Dataset::setFilter(const QString& text) {
  // Parsed before the text is stored, so if parsing throws, the former filter and its text stay.
  // Blank text removes the filter.
  m_filter = text.trimmed().isEmpty() ? nullptr : Filter::parse(text);
  m_filterText = text;
  m_viewDirty = true;
  // During an edit the view is only marked dirty, and post then places the cursor by a full
  // rebuild.
  if (isActive() && m_state == State::Browse && m_filtered) {
    rebuildView();
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = m_eof = m_view.empty();
  }
}

void Dataset::setFiltered(bool on) {
  m_filtered = on;
  m_viewDirty = true;
  if (isActive() && m_state == State::Browse) {
    rebuildView();
    // The old position means nothing in the new view, so the cursor goes to its first record.
    m_pos = m_view.empty() ? -1 : 0;
    m_bof = m_eof = m_view.empty();
  }
}

void Dataset::setFilterCaseInsensitive(bool on) {
  m_filterCaseInsensitive = on;
  // The cursor isn't moved here; the new setting takes effect at the next rebuild.
  m_viewDirty = true;
}

}  // namespace dataset

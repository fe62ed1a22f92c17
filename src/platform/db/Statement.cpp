/*
 * Prepares, binds, runs and reads statements through Firebird's DSQL calls. prepare() turns named
 * parameters into markers, sizes the input and output descriptors and ties the output one to
 * buffers owned by the Statement. Each run then binds its values into the input descriptor,
 * executes, and, where rows are wanted, has column() turn the output buffers into QVariants.
 * Descriptors and buffers are reused from run to run, so a Statement serves one run at a time and
 * its cursor has to be closed before the next.
 */
#include "platform/db/Statement.h"

#include <QDateTime>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/core/Text.h"
#include "platform/db/Firebird.h"

namespace db::fb {

namespace {

constexpr short kCharsetUtf8 = 4;  // Qt's driver attaches as UTF8
constexpr short kCharsetOctets = 1;
// the longest text a parameter carries (a longer blob is written by itself)
constexpr qsizetype kBlobInline = 32765;
#ifndef SQL_BOOLEAN
constexpr short SQL_BOOLEAN = 32764;
#endif
#ifndef SQL_NULL
constexpr short SQL_NULL = 32766;
#endif

// Allocates room for at least one entry, even for a statement with no columns or parameters. The
// memory is zeroed, so the data pointers start null, and it comes from calloc: it must be released
// with std::free, as ~Statement and prepare() do.
XSQLDA* newSqlda(int n) {
  const int count = n < 1 ? 1 : n;
  auto* da = static_cast<XSQLDA*>(std::calloc(1, XSQLDA_LENGTH(count)));
  da->version = SQLDA_VERSION1;
  da->sqln = short(count);
  return da;
}

// std::tm counts years from 1900 and months from 0, so 2024-03-05 goes in as 124, 2, 5; decodeDate
// undoes the same offsets.
ISC_DATE encodeDate(const QDate& d) {
  std::tm t{};
  t.tm_year = d.year() - 1900;
  t.tm_mon = d.month() - 1;
  t.tm_mday = d.day();
  ISC_DATE out;
  isc_encode_sql_date(&t, &out);
  return out;
}

ISC_TIME encodeTime(const QTime& tm) {
  // ten-thousandths of a second since midnight
  return ISC_TIME(tm.msecsSinceStartOfDay()) * 10;
}

QDate decodeDate(ISC_DATE v) {
  std::tm t{};
  isc_decode_sql_date(&v, &t);
  return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

// The engine's unit is a tenth of a millisecond, finer than QTime holds, so the last digit is
// dropped: 12345678 becomes 1234567 ms, which is 00:20:34.567.
QTime decodeTime(ISC_TIME v) { return QTime::fromMSecsSinceStartOfDay(int(v / 10)); }

// Stores the bytes as a new blob within tr and returns its id, which is what the parameter then
// carries. A segment's length is an unsigned short, hence the pieces: 70000 bytes go as 32000,
// 32000 and 6000. Empty input skips the loop and still yields an empty blob.
ISC_QUAD writeBlob(isc_db_handle db, isc_tr_handle& tr, const QByteArray& bytes) {
  ISC_STATUS_ARRAY status{};
  isc_blob_handle blob = 0;
  ISC_QUAD id{};
  if (isc_create_blob2(status, &db, &tr, &blob, &id, 0, nullptr)) throw statusError(status);
  constexpr int kSegment = 32000;
  for (qsizetype pos = 0; pos < bytes.size(); pos += kSegment) {
    const int len = int(qMin<qsizetype>(kSegment, bytes.size() - pos));
    if (isc_put_segment(status, &blob, static_cast<unsigned short>(len), bytes.constData() + pos)) {
      // A status array of its own, so that cancelling the blob does not overwrite the error about
      // to be thrown.
      ISC_STATUS_ARRAY ignore{};
      isc_cancel_blob(ignore, &blob);
      throw statusError(status);
    }
  }
  if (isc_close_blob(status, &blob)) throw statusError(status);
  return id;
}

QByteArray readBlob(isc_db_handle db, isc_tr_handle& tr, ISC_QUAD id) {
  ISC_STATUS_ARRAY status{};
  isc_blob_handle blob = 0;
  if (isc_open_blob2(status, &db, &tr, &blob, &id, 0, nullptr)) throw statusError(status);
  QByteArray out;
  char buf[8192];
  for (;;) {
    unsigned short got = 0;
    const ISC_STATUS r = isc_get_segment(status, &blob, &got, sizeof buf, buf);
    // isc_segment means the segment is longer than the buffer: what came is valid and the next
    // call brings the rest, so it is appended just as a whole segment is.
    if (r == 0 || r == isc_segment) {
      out.append(buf, got);
      continue;
    }
    if (r == isc_segstr_eof) break;
    ISC_STATUS_ARRAY ignore{};
    isc_close_blob(ignore, &blob);
    throw statusError(status);
  }
  isc_close_blob(status, &blob);
  return out;
}

// What Qt's driver stores as NULL where the parameter may be null: besides
// a null variant, a null text or byte array and an invalid date or time
// (Qt 6's QVariant::isNull no longer looks inside). Where it may not (a
// column NOT NULL), a null text goes as an empty one.
bool storesNull(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  switch (v.typeId()) {
    case QMetaType::QString: return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QByteArray: return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QTime: return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    default: return false;
  }
}

// valueOf(i): the value of the i-th parameter of the text.
template <class ValueOf>
void bindValues(isc_db_handle db, isc_tr_handle& tr, Statement& st, Nulls nulls, const ValueOf& valueOf) {
  const int n = st.in->sqld;
  // the buffers of the last run are written over: a statement run for many
  // rows allocates nothing for its fixed-size values
  st.inBuf.resize(size_t(n));
  st.inNull.assign(n, 0);
  for (int i = 0; i < n; ++i) {
    const QVariant& value = valueOf(i);
    XSQLVAR& v = st.in->sqlvar[i];
    // Binding overwrites the type in the descriptor, so what the engine asked for is taken from
    // the copy prepare() made; the descriptor itself only tells how the previous run bound this
    // parameter.
    const short described = st.inType[size_t(i)];
    const short last = short(v.sqltype & ~1);  // as the last run bound it
    QByteArray& buf = st.inBuf[i];
    v.sqlind = &st.inNull[i];
    // Values go unscaled and the engine converts them to the column's type. Were the described
    // scale left in place, a NUMERIC column with scale -2 would take the integer 5 as 0.05.
    v.sqlscale = 0;
    // In AsQtDriver mode a null text for a parameter that may not be null is not caught here: it
    // goes on to the switch and is bound as an empty text.
    const bool nulo = !value.isValid() || value.isNull() ||
                      (nulls == Nulls::AsQtDriver && st.inNullable[size_t(i)] && storesNull(value));
    if (nulo) {
      // The value is ignored under a negative indicator, but the descriptor still points to a
      // buffer large enough for its type: at least 8 bytes, plus 2 for the length a VARYING starts
      // with. A sqllen of 4 gives 10 zero bytes.
      buf.fill('\0', qMax<int>(v.sqllen, 8) + 2);
      // The low bit tells the engine that the indicator is to be read. It is set even where the
      // parameter was described as not nullable, otherwise the -1 below would go unnoticed.
      v.sqltype = short(last | 1);
      v.sqldata = buf.data();
      st.inNull[i] = -1;
      continue;
    }
    // a value of fixed size, in the type the engine converts from
    const auto fixed = [&](const auto& x, short type) {
      buf.resize(sizeof x);
      std::memcpy(buf.data(), &x, sizeof x);
      v.sqltype = short(type | 1);
      v.sqllen = short(sizeof x);
    };
    switch (value.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::LongLong:
      case QMetaType::ULongLong:
      case QMetaType::Short:
      // All whole numbers and booleans share one 64-bit binding, whatever the column's width; the
      // engine narrows the value and reports it if it does not fit.
      case QMetaType::Long: fixed(qint64(value.toLongLong()), SQL_INT64); break;
      case QMetaType::Double:
      case QMetaType::Float: fixed(value.toDouble(), SQL_DOUBLE); break;
      case QMetaType::QDate: fixed(encodeDate(value.toDate()), SQL_TYPE_DATE); break;
      case QMetaType::QTime: fixed(encodeTime(value.toTime()), SQL_TYPE_TIME); break;
      case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        fixed(ISC_TIMESTAMP{encodeDate(dt.date()), encodeTime(dt.time())}, SQL_TIMESTAMP);
        break;
      }
      default: {
        // text and bytes, and anything else in its text form
        const bool bytes = value.typeId() == QMetaType::QByteArray;
        // texts the database's character set cannot hold are mapped, as
        // Query::bind maps them, not refused by the engine
        const QByteArray data = bytes                                    ? value.toByteArray()
                                : value.typeId() == QMetaType::QString ? core::win1252Safe(value.toString()).toUtf8()
                                                                         : value.toString().toUtf8();
        // a short value of a blob of bytes goes as text, which the engine
        // stores as the blob itself: three calls fewer for each
        const bool comoTexto = described != SQL_BLOB || (st.inBytesBlob[size_t(i)] && data.size() <= kBlobInline);
        // A blob that is not of bytes (subtype other than 0) is written by itself whatever its
        // size, and so is a blob of bytes above kBlobInline. Only the blob's id is then bound.
        if (!comoTexto) {
          fixed(writeBlob(db, tr, data), SQL_BLOB);
          break;
        }
        const short len = short(qMin<qsizetype>(data.size(), kBlobInline));
        // A VARYING is a two-byte length followed by the data, while sqllen counts the data alone:
        // "abc" takes 5 bytes in the buffer with a sqllen of 3.
        buf.resize(qsizetype(sizeof len) + len);
        std::memcpy(buf.data(), &len, sizeof len);
        std::memcpy(buf.data() + sizeof len, data.constData(), size_t(len));
        v.sqltype = SQL_VARYING | 1;
        v.sqllen = len;
        // For text types the subtype names the character set. OCTETS keeps the engine from
        // converting what goes into a blob of bytes; bytes for any other column go with set 0
        // (NONE), and text is declared as the UTF-8 it was encoded to.
        v.sqlsubtype = described == SQL_BLOB ? kCharsetOctets : bytes ? 0 : kCharsetUtf8;
        break;
      }
    }
    // Set only now, because the resize in the branches above may have moved the buffer.
    v.sqldata = buf.data();
  }
}

// Looks up each marker's value by its name, in the order the markers stand in the text. A name
// missing from params throws, while entries the statement does not use are ignored. The values are
// handed over by reference, so nothing is copied for the look-up.
void bind(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params, Nulls nulls) {
  bindValues(db, tr, st, nulls, [&](int i) -> const QVariant& {
    const QString& name = st.parsed.order.at(i);
    const auto it = params.constFind(name);
    if (it == params.constEnd()) throw Error(QStringLiteral("Parâmetro sem valor: ") + name);
    return *it;
  });
}

void bind(isc_db_handle db, isc_tr_handle& tr, Statement& st, const std::vector<QVariant>& values, Nulls nulls) {
  // Values by position are accepted only where the names are exactly P0, P1 and so on in order;
  // with other names or another count, a value could silently land in the wrong parameter.
  if (!st.numbered || values.size() != size_t(st.in->sqld))
    throw Error(QStringLiteral("Parâmetros não conferem com o comando: ") + st.sql);
  bindValues(db, tr, st, nulls, [&](int i) -> const QVariant& { return values[size_t(i)]; });
}

// A null of the column's type, as Qt's driver gives it.
QVariant nullOf(const XSQLVAR& v) {
  switch (v.sqltype & ~1) {
    case SQL_VARYING:
    // The low byte of a text's subtype is its character set (the high byte is the collation), and
    // 1 is OCTETS, which comes back as bytes. column() makes the same choice, so a null has the
    // type a value would have.
    case SQL_TEXT: return QVariant(QMetaType((v.sqlsubtype & 0xFF) == 1 ? QMetaType::QByteArray : QMetaType::QString));
    case SQL_SHORT:
    case SQL_LONG: return QVariant(QMetaType(v.sqlscale ? QMetaType::Double : QMetaType::Int));
    case SQL_INT64: return QVariant(QMetaType(v.sqlscale ? QMetaType::Double : QMetaType::LongLong));
    case SQL_FLOAT:
    case SQL_DOUBLE: return QVariant(QMetaType(QMetaType::Double));
    case SQL_TYPE_DATE: return QVariant(QMetaType(QMetaType::QDate));
    case SQL_TYPE_TIME: return QVariant(QMetaType(QMetaType::QTime));
    case SQL_TIMESTAMP: return QVariant(QMetaType(QMetaType::QDateTime));
    case SQL_BLOB: return QVariant(QMetaType(QMetaType::QByteArray));
    case SQL_BOOLEAN: return QVariant(QMetaType(QMetaType::Bool));
    default: return QVariant();
  }
}

// Reads one value from the buffers prepare() attached to the descriptor. The low bit of sqltype
// says that the column may be null, and only then is the indicator looked at. Numbers are copied
// out with memcpy because the byte buffer promises no alignment for their types.
QVariant column(isc_db_handle db, isc_tr_handle& tr, const XSQLVAR& v) {
  if ((v.sqltype & 1) && *v.sqlind < 0) return nullOf(v);
  const char* p = v.sqldata;
  const auto scaled = [&](qint64 x) -> QVariant {
    if (v.sqlscale == 0) return v.sqllen <= 4 ? QVariant(int(x)) : QVariant(qlonglong(x));
    // The scale is negative for decimals: 12345 with scale -2 is divided by 100 and gives 123.45.
    return QVariant(double(x) / std::pow(10.0, -v.sqlscale));
  };
  switch (v.sqltype & ~1) {
    case SQL_VARYING: {
      short len;
      std::memcpy(&len, p, sizeof len);
      const QByteArray b(p + 2, len);
      return (v.sqlsubtype & 0xFF) == 1 ? QVariant(b) : QVariant(QString::fromUtf8(b));
    }
    case SQL_TEXT: {
      // CHAR has no length of its own: the whole sqllen is taken, and its padding blanks are kept.
      const QByteArray b(p, v.sqllen);
      return (v.sqlsubtype & 0xFF) == 1 ? QVariant(b) : QVariant(QString::fromUtf8(b));
    }
    case SQL_SHORT: { short x; std::memcpy(&x, p, sizeof x); return scaled(x); }
    case SQL_LONG: { ISC_LONG x; std::memcpy(&x, p, sizeof x); return scaled(x); }
    case SQL_INT64: { ISC_INT64 x; std::memcpy(&x, p, sizeof x); return v.sqlscale ? scaled(x) : QVariant(qlonglong(x)); }
    case SQL_FLOAT: { float x; std::memcpy(&x, p, sizeof x); return singleAsDecimal(double(x)); }
    case SQL_DOUBLE: { double x; std::memcpy(&x, p, sizeof x); return x; }
    case SQL_TYPE_DATE: { ISC_DATE x; std::memcpy(&x, p, sizeof x); return decodeDate(x); }
    case SQL_TYPE_TIME: { ISC_TIME x; std::memcpy(&x, p, sizeof x); return decodeTime(x); }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP x;
      std::memcpy(&x, p, sizeof x);
      return QDateTime(decodeDate(x.timestamp_date), decodeTime(x.timestamp_time));
    }
    // The row holds only the blob's id; the content is fetched here with further calls in the same
    // transaction, which can throw in the middle of a select.
    case SQL_BLOB: { ISC_QUAD id; std::memcpy(&id, p, sizeof id); return readBlob(db, tr, id); }
    case SQL_BOOLEAN: return QVariant(*p != 0);
    case SQL_NULL: return QVariant();
    default: return QVariant();
  }
}

// Asks the engine for the row counts of the last run and adds up inserted, updated and deleted
// rows; rows merely selected are reported too but skipped. A MERGE that inserts 2 and updates 3
// gives 5. If the counts cannot be had the result is 0, not an error, since the statement itself
// has already run.
int affected(Statement& st) {
  const char items[] = {isc_info_sql_records};
  char buf[64] = {};
  ISC_STATUS_ARRAY status{};
  if (isc_dsql_sql_info(status, &st.handle, sizeof items, items, sizeof buf, buf)) return 0;
  if (buf[0] != isc_info_sql_records) return 0;
  int total = 0;
  // Past the outer tag and its two-byte length come the counters, each a tag, a two-byte length
  // and the number, up to isc_info_end.
  const char* p = buf + 3;
  while (*p != isc_info_end && p < buf + sizeof buf - 3) {
    const char item = *p++;
    const short len = short(isc_vax_integer(p, 2));
    p += 2;
    const int count = int(isc_vax_integer(p, len));
    p += len;
    if (item == isc_info_req_insert_count || item == isc_info_req_update_count || item == isc_info_req_delete_count)
      total += count;
  }
  return total;
}

}  // namespace

Statement::~Statement() {
  ISC_STATUS_ARRAY status{};
  // The handle is still 0 if allocation failed, and free accepts null, so a Statement that
  // prepare() abandons halfway is released here as well.
  if (handle) isc_dsql_free_statement(status, &handle, DSQL_drop);
  std::free(in);
  std::free(out);
}

Error statusError(const ISC_STATUS* status, const QString& suffix) {
  return engineError(QString::number(isc_sqlcode(status)), firebirdErrorText(status), suffix);
}

std::unique_ptr<Statement> prepare(isc_db_handle db, isc_tr_handle& tr, const QString& sql) {
  auto st = std::make_unique<Statement>();
  st->sql = sql;
  st->parsed = parseNamedParameters(sql);
  ISC_STATUS_ARRAY status{};
  if (isc_dsql_allocate_statement(status, &db, &st->handle)) throw statusError(status);
  st->out = newSqlda(1);
  const QByteArray text = st->parsed.text.toUtf8();
  if (isc_dsql_prepare(status, &tr, &st->handle, 0, text.constData(), SQL_DIALECT_V6, st->out))
    throw statusError(status, QStringLiteral("\n") + sql);
  // The first description had room for one column. With 5 columns sqld says 5 while sqln is 1, so
  // the descriptor is allocated again at the right size and described once more. The parameters
  // below get the same treatment.
  if (st->out->sqld > st->out->sqln) {
    const int n = st->out->sqld;
    std::free(st->out);
    st->out = newSqlda(n);
    if (isc_dsql_describe(status, &st->handle, SQL_DIALECT_V6, st->out)) throw statusError(status);
  }
  st->in = newSqlda(1);
  if (isc_dsql_describe_bind(status, &st->handle, SQL_DIALECT_V6, st->in)) throw statusError(status);
  if (st->in->sqld > st->in->sqln) {
    const int n = st->in->sqld;
    std::free(st->in);
    st->in = newSqlda(n);
    if (isc_dsql_describe_bind(status, &st->handle, SQL_DIALECT_V6, st->in)) throw statusError(status);
  }
  // Kept apart from the descriptor because the first bind replaces its types with those of the
  // values sent, and later runs still need what the engine described.
  st->inNullable.resize(size_t(st->in->sqld));
  st->inType.resize(size_t(st->in->sqld));
  st->inBytesBlob.resize(size_t(st->in->sqld));
  for (int i = 0; i < st->in->sqld; ++i) {
    const XSQLVAR& v = st->in->sqlvar[i];
    st->inNullable[size_t(i)] = (v.sqltype & 1) != 0;
    st->inType[size_t(i)] = short(v.sqltype & ~1);
    st->inBytesBlob[size_t(i)] = (v.sqltype & ~1) == SQL_BLOB && v.sqlsubtype == 0;
  }
  if (st->in->sqld != st->parsed.order.size())
    throw Error(QStringLiteral("Parâmetros não conferem com o comando: ") + sql);
  // Tells whether values may be bound by position. A statement without parameters stays true, so
  // an empty vector of values is accepted for it.
  st->numbered = true;
  for (int i = 0; i < st->parsed.order.size() && st->numbered; ++i)
    st->numbered = st->parsed.order.at(i) == QLatin1Char('P') + QString::number(i);
  // column buffers, each value read in the type the engine describes
  const int cols = st->out->sqld;
  st->outBuf.resize(cols);
  st->outNull.assign(cols, 0);
  QStringList names;
  for (int i = 0; i < cols; ++i) {
    XSQLVAR& v = st->out->sqlvar[i];
    int size = v.sqllen;
    // For VARYING, sqllen leaves out the two-byte length stored before the text.
    if ((v.sqltype & ~1) == SQL_VARYING) size += 2;
    st->outBuf[i] = QByteArray(size + 1, '\0');
    // The engine writes every row to these addresses, so outBuf and outNull must not be resized
    // once the descriptor points into them.
    v.sqldata = st->outBuf[i].data();
    v.sqlind = &st->outNull[i];
    names << QString::fromUtf8(v.aliasname, v.aliasname_length).trimmed().toUpper();
  }
  st->columns = QSharedPointer<const QStringList>::create(std::move(names));
  return st;
}

namespace {

int runBound(Statement& st, isc_tr_handle& tr) {
  ISC_STATUS_ARRAY status{};
  if (isc_dsql_execute(status, &tr, &st.handle, SQL_DIALECT_V6, st.in))
    throw statusError(status, QStringLiteral("\n") + st.sql);
  // The counts are read right after the run, before the close below. A statement with output
  // columns may have opened a cursor, which would keep the handle from being executed again.
  const int n = affected(st);
  if (st.out->sqld > 0) isc_dsql_free_statement(status, &st.handle, DSQL_close);
  return n;
}

}  // namespace

int execute(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params, Nulls nulls) {
  bind(db, tr, st, params, nulls);
  return runBound(st, tr);
}

int execute(isc_db_handle db, isc_tr_handle& tr, Statement& st, const std::vector<QVariant>& values, Nulls nulls) {
  bind(db, tr, st, values, nulls);
  return runBound(st, tr);
}

// For a statement that returns a single row: execute2 puts it straight into the output buffers, so
// there is no cursor to fetch from or to close. Nulls are decided by the variant alone here,
// whatever the transaction's own setting.
QVariantList executeReturning(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params) {
  bind(db, tr, st, params, Nulls::Variant);
  ISC_STATUS_ARRAY status{};
  if (isc_dsql_execute2(status, &tr, &st.handle, SQL_DIALECT_V6, st.in, st.out))
    throw statusError(status, QStringLiteral("\n") + st.sql);
  QVariantList row;
  for (int i = 0; i < st.out->sqld; ++i) row << column(db, tr, st.out->sqlvar[i]);
  return row;
}

QVector<QVariantList> select(isc_db_handle db, isc_tr_handle& tr, Statement& st, const Params& params, Nulls nulls) {
  bind(db, tr, st, params, nulls);
  ISC_STATUS_ARRAY status{};
  if (isc_dsql_execute(status, &tr, &st.handle, SQL_DIALECT_V6, st.in))
    throw statusError(status, QStringLiteral("\n") + st.sql);
  QVector<QVariantList> rows;
  try {
    for (;;) {
      const ISC_STATUS r = isc_dsql_fetch(status, &st.handle, SQL_DIALECT_V6, st.out);
      // 100 is the fetch's code for no more rows; any other non-zero result is an error.
      if (r == 100) break;
      if (r) throw statusError(status);
      QVariantList row;
      row.reserve(st.out->sqld);
      for (int i = 0; i < st.out->sqld; ++i) row << column(db, tr, st.out->sqlvar[i]);
      rows.push_back(std::move(row));
    }
  } catch (...) {
    // the cursor closed, so the statement can run again
    ISC_STATUS_ARRAY ignore{};
    isc_dsql_free_statement(ignore, &st.handle, DSQL_close);
    throw;
  }
  // All the rows are already copied out by now, so the status of this close is not checked.
  isc_dsql_free_statement(status, &st.handle, DSQL_close);
  return rows;
}

}  // namespace db::fb

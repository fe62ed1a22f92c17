/*
 * Converts a dataset to and from the XML data packet, in memory or through a file. Writing goes
 * once over the field definitions and once over the stored rows, and the finished bytes then
 * replace the file as a whole. Reading decodes the bytes to text, collects the field definitions,
 * turns row attributes into typed values held aside, and opens and fills the dataset only after
 * the document has ended without error. Field elements must come before the first row, because
 * that row fixes the match between packet fields and dataset fields.
 */
#include "platform/dataset/DataPacket.h"

#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QTime>
#include <QUtf8StringView>
#include <QXmlStreamReader>
#include <charconv>

#include "platform/core/Text.h"
#include "platform/core/Xml.h"

namespace dataset {

namespace {

// ---------------------------------------------------------------- writing

void appendEscapedUtf8(QByteArray& out, const QByteArray& utf8);

// Scans first and writes second: one character that needs escaping or lies outside ASCII sends the
// whole text through UTF-8 and appendEscapedUtf8, so nothing is half written when the scan gives
// up.
void appendEscaped(QByteArray& out, const QString& text) {
  // plain ASCII (most values) goes straight in, without a UTF-8 copy
  bool plain = true;
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (u >= 0x80 || u < 0x20 || u == '&' || u == '<' || u == '>' || u == '"' || u == '\'') {
      plain = false;
      break;
    }
  }
  if (plain) {
    // Plain text has one byte per character, so the output grows once by the text's length and is
    // filled in place.
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char* p = out.data() + at;
    for (QChar c : text) *p++ = char(c.unicode());
    return;
  }
  appendEscapedUtf8(out, text.toUtf8());
}

// Works byte by byte, which is sound in UTF-8: the bytes of a multi-byte character are all 0x80 or
// above and can't be mistaken for markup.
void appendEscapedUtf8(QByteArray& out, const QByteArray& utf8) {
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // The cast matters where char is signed: the bytes of "é" (C3 A9) would be negative there
        // and pass for control characters.
        if (static_cast<unsigned char>(c) < 0x20) {
          // control characters travel as numeric references (&#013;&#010;)
          char buf[8];
          // A raw line end inside an attribute would be read back as a space, while a reference
          // survives. CR becomes &#013;, six characters and the terminator, which fits the buffer.
          std::snprintf(buf, sizeof buf, "&#%03d;", int(static_cast<unsigned char>(c)));
          out += buf;
        } else {
          out += c;
        }
    }
  }
}

template <typename T>
QByteArray floatText(T v) {
  // Fixed notation gets long at the extremes: the largest double has 309 digits before the point.
  // Without a precision, to_chars gives the shortest digits that read back to the same value, so
  // 0.1 is written as 0.1.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc()) return QByteArray::number(double(v), 'g', 17);
  return QByteArray(buf, int(r.ptr - buf));
}

// Two pairs share a name here: Double with Currency (r8) and Memo with Blob (bin.hex). subtypeName
// tells them apart, and readFieldElement needs both to restore the type.
const char* typeName(FieldType t) {
  switch (t) {
    case FieldType::Integer: return "i4";
    case FieldType::SmallInt: return "i2";
    case FieldType::LargeInt: return "i8";
    case FieldType::Boolean: return "boolean";
    case FieldType::String:
    case FieldType::FixedString: return "string";
    case FieldType::Date: return "date";
    case FieldType::Time: return "time";
    case FieldType::DateTime: return "dateTime";
    case FieldType::Single: return "r4";
    case FieldType::Double:
    case FieldType::Currency: return "r8";
    case FieldType::Memo:
    case FieldType::Blob: return "bin.hex";
  }
  return "string";
}

// A null pointer means that the field gets no SUBTYPE attribute. readFieldElement compares these
// words in lower case, so a change here needs the same change there.
const char* subtypeName(FieldType t) {
  switch (t) {
    case FieldType::FixedString: return "FixedChar";
    case FieldType::Currency: return "Money";
    case FieldType::Memo: return "Text";
    case FieldType::Blob: return "Binary";
    default: return nullptr;
  }
}

// Gives the text of a value that needs no escaping. String and memo types fall to the empty
// default, because toDataPacket escapes those itself; nulls are skipped before the call.
QByteArray valueText(const FieldDef& def, const QVariant& v) {
  switch (def.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt: return QByteArray::number(v.toLongLong());
    case FieldType::Boolean: return v.toBool() ? "TRUE" : "FALSE";
    case FieldType::Date: return v.toDate().toString(QStringLiteral("yyyyMMdd")).toLatin1();
    // The milliseconds follow the seconds with no separator: 09:05:07 and 250 ms gives
    // 09:05:07250, which readTime splits again by position.
    case FieldType::Time: return v.toTime().toString(QStringLiteral("hh:mm:sszzz")).toLatin1();
    case FieldType::DateTime:
      return v.toDateTime().toString(QStringLiteral("yyyyMMdd'T'hh:mm:sszzz")).toLatin1();
    // Narrowed first so that the shortest digits are those of a float: 0.1 is written as 0.1, not
    // as 0.10000000149011612.
    case FieldType::Single: return floatText(float(v.toDouble()));
    case FieldType::Double: return floatText(v.toDouble());
    // The held value is an integer count of ten-thousandths, so 12.34 is held as 123400 and
    // reaches the packet without passing through a double.
    case FieldType::Currency: return core::Money::fromRaw(v.toLongLong()).toPlainText(QLatin1Char('.')).toLatin1();
    // The content is Base64 although the field is declared bin.hex; parseValue decodes it the same
    // way.
    case FieldType::Blob: return v.toByteArray().toBase64();
    default: return {};
  }
}

// ---------------------------------------------------------------- reading

QString decodePacket(const QByteArray& raw) {
  QByteArray data = raw;
  // A byte order mark outranks whatever encoding the declaration names, so it is tested before the
  // declaration is looked at.
  if (data.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(data.mid(3));
  if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
    QStringDecoder dec(QStringDecoder::Utf16);
    return dec(data);
  }
  QByteArray encoding;
  if (data.startsWith("<?xml")) {
    const qsizetype end = data.indexOf("?>");
    const QByteArray decl = end > 0 ? data.left(end) : QByteArray();
    const qsizetype e = decl.indexOf("encoding");
    if (e >= 0) {
      const qsizetype q1 = decl.indexOf('"', e) >= 0 ? decl.indexOf('"', e) : decl.indexOf('\'', e);
      if (q1 >= 0) {
        const char quote = decl.at(q1);
        const qsizetype q2 = decl.indexOf(quote, q1 + 1);
        if (q2 > q1) encoding = decl.mid(q1 + 1, q2 - q1 - 1).trimmed().toLower();
      }
    }
  }
  // Judged over the whole packet, so a single bad sequence turns all of it to Windows-1252. "ção"
  // in that code page is E7 E3 6F: E7 opens a three-byte sequence, E3 can't continue it, and the
  // test fails.
  const bool validUtf8 = QUtf8StringView(data).isValidUtf8();
  if (encoding.isEmpty() || encoding == "utf-8" || encoding == "utf8") {
    // older writers put undeclared Windows-1252 bytes into the packet
    return validUtf8 ? QString::fromUtf8(data) : core::fromWin1252(data);
  }
  // Latin-1 is read as Windows-1252 too: the two differ only in 0x80 to 0x9F, where Latin-1 has
  // control codes and Windows-1252 mostly printable characters.
  if (encoding == "windows-1252" || encoding == "cp1252" || encoding == "iso-8859-1" ||
      encoding == "iso8859-1" || encoding == "latin1" || encoding == "latin-1" || encoding == "ansi")
    return core::fromWin1252(data);
  // Other names are left to Qt. One it has no decoder for gives an invalid decoder, and the choice
  // falls back to the UTF-8 test.
  QStringDecoder dec(encoding.constData());
  if (dec.isValid()) return dec(data);
  return validUtf8 ? QString::fromUtf8(data) : core::fromWin1252(data);
}

// Tries the packet's own form first, then ISO, then day first. The cuts drop a time that follows:
// "20240131T083000" leaves "20240131", while "2024-01-31" cut to eight characters fails the first
// form and passes the second.
bool readDate(const QString& s, QDate& d) {
  const QString t = s.trimmed();
  d = QDate::fromString(t.left(8), QStringLiteral("yyyyMMdd"));
  if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
  if (!d.isValid()) d = QDate::fromString(t.left(10), QStringLiteral("dd/MM/yyyy"));
  return d.isValid();
}

bool readTime(QString t, QTime& out) {
  t = t.trimmed();
  // hh:mm:ss followed by milliseconds without a separator, or .zzz
  if (t.size() >= 8) {
    // The parts are taken by position, two digits each at 0, 3 and 6, so what follows the eighth
    // character can only be milliseconds.
    const int h = t.mid(0, 2).toInt(), m = t.mid(3, 2).toInt(), s = t.mid(6, 2).toInt();
    QString rest = t.mid(8);
    if (rest.startsWith(QLatin1Char('.')) || rest.startsWith(QLatin1Char(','))) rest.remove(0, 1);
    int ms = 0;
    // Padded on the right because the digits are a decimal fraction: "10:20:30.5" is 500 ms, and
    // "10:20:30250" is 250 ms. Digits past the third are dropped.
    if (!rest.isEmpty()) ms = rest.left(3).leftJustified(3, QLatin1Char('0')).toInt();
    out = QTime(h, m, s, ms);
    return out.isValid();
  }
  out = QTime::fromString(t, QStringLiteral("hh:mm"));
  return out.isValid();
}

// Turns an attribute's text into a value of the field's type, or throws a DatasetError that names
// the field. appendStored normalizes the result once more, so each branch must return something
// that Dataset::normalize accepts and leaves with the same meaning.
QVariant parseValue(const FieldDef& def, const QString& text) {
  switch (def.type) {
    case FieldType::Integer:
    case FieldType::SmallInt:
    case FieldType::LargeInt: {
      bool ok = false;
      const qlonglong v = text.trimmed().toLongLong(&ok);
      if (ok) return Dataset::normalize(def, QVariant(v));
      // Whole-number fields may arrive with a decimal point, such as "3.0", which the integer
      // parse refuses.
      const double d = text.trimmed().toDouble(&ok);
      if (!ok) throw DatasetError(QStringLiteral("Valor inválido no campo %1: %2").arg(def.name, text));
      return Dataset::normalize(def, QVariant(d));
    }
    case FieldType::Boolean: {
      const QString t = text.trimmed().toLower();
      return QVariant(t == QLatin1String("true") || t == QLatin1String("1"));
    }
    case FieldType::Date: {
      QDate d;
      if (!readDate(text, d)) throw DatasetError(QStringLiteral("Data inválida no campo %1: %2").arg(def.name, text));
      return QVariant(d);
    }
    case FieldType::Time: {
      QTime t;
      if (!readTime(text, t)) throw DatasetError(QStringLiteral("Hora inválida no campo %1: %2").arg(def.name, text));
      return QVariant(t);
    }
    case FieldType::DateTime: {
      QDate d;
      if (!readDate(text, d))
        throw DatasetError(QStringLiteral("Data inválida no campo %1: %2").arg(def.name, text));
      // A date without a T part is taken as midnight. When the T is there, the time after it must
      // be readable or the value is refused.
      QTime t(0, 0);
      const qsizetype tPos = text.indexOf(QLatin1Char('T'));
      if (tPos >= 0 && !readTime(text.mid(tPos + 1), t))
        throw DatasetError(QStringLiteral("Hora inválida no campo %1: %2").arg(def.name, text));
      return QVariant(QDateTime(d, t));
    }
    case FieldType::Single:
    case FieldType::Double: {
      bool ok = false;
      const double d = text.trimmed().toDouble(&ok);
      if (!ok) throw DatasetError(QStringLiteral("Número inválido no campo %1: %2").arg(def.name, text));
      return Dataset::normalize(def, QVariant(d));
    }
    case FieldType::Currency: {
      // handed on as exact text: the dataset reads currency text exactly
      const auto m = core::Money::parse(text, QLatin1Char('.'));
      // The raw integer must not be returned here: normalize takes a number as an amount, so
      // 123400 would become 123400.00 instead of 12.34.
      if (m) return QVariant(m->toPlainText(QLatin1Char('.')));
      bool ok = false;
      const double d = text.trimmed().toDouble(&ok);  // an exponent form
      if (!ok) throw DatasetError(QStringLiteral("Número inválido no campo %1: %2").arg(def.name, text));
      return QVariant(core::Money::fromDouble(d).toPlainText(QLatin1Char('.')));
    }
    case FieldType::Blob: {
      // Decoding stops at the first character that is not Base64, and the text is then kept as its
      // own Windows-1252 bytes.
      auto r = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
      if (r) return QVariant(*r);
      return QVariant(core::toWin1252(text));
    }
    default: return Dataset::normalize(def, QVariant(text));
  }
}

// A nested field holds a dataset of its own and is not read, but it stays in the list so that the
// numbers in PRIMARY_KEY still point at the right entries.
struct PacketField {
  FieldDef def;
  bool nested = false;
};

PacketField readFieldElement(const QXmlStreamAttributes& a) {
  PacketField pf;
  // Attribute names are matched regardless of case. A missing one gives an empty text, which later
  // reads as false, as width 0 or as no subtype.
  auto attr = [&a](const char* name) {
    for (const auto& x : a)
      if (x.name().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return x.value().toString();
    return QString();
  };
  pf.def.name = attr("attrname");
  if (pf.def.name.isEmpty()) pf.def.name = attr("fieldname");
  const QString type = attr("fieldtype").toLower();
  const QString subtype = attr("SUBTYPE").toLower();
  const int width = attr("WIDTH").toInt();
  pf.def.required = attr("required").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  pf.def.readOnly = attr("readonly").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
  // A field type not listed below stays String, so its values are kept as text.
  FieldType t = FieldType::String;
  // ui4 goes to LargeInt because its largest value, 4294967295, doesn't fit a signed 32-bit
  // integer. Fixed-point types become Currency up to four decimals, as many as Currency holds, and
  // Double beyond that.
  if (type == QLatin1String("i4")) t = FieldType::Integer;
  else if (type == QLatin1String("i2") || type == QLatin1String("i1") || type == QLatin1String("ui1") ||
           type == QLatin1String("ui2"))
    t = FieldType::SmallInt;
  else if (type == QLatin1String("i8") || type == QLatin1String("ui8") || type == QLatin1String("ui4"))
    t = FieldType::LargeInt;
  else if (type == QLatin1String("boolean")) t = FieldType::Boolean;
  else if (type == QLatin1String("date")) t = FieldType::Date;
  else if (type == QLatin1String("time")) t = FieldType::Time;
  else if (type == QLatin1String("datetime") || type == QLatin1String("sqldatetime")) t = FieldType::DateTime;
  else if (type == QLatin1String("r4")) t = FieldType::Single;
  else if (type == QLatin1String("r8") || type == QLatin1String("r10"))
    t = subtype == QLatin1String("money") ? FieldType::Currency : FieldType::Double;
  else if (type == QLatin1String("fixed") || type == QLatin1String("fixedfmt"))
    t = attr("DECIMALS").toInt() <= 4 ? FieldType::Currency : FieldType::Double;
  else if (type == QLatin1String("bin.hex") || type == QLatin1String("bytearray"))
    t = (subtype == QLatin1String("text") || subtype == QLatin1String("widetext") ||
         subtype == QLatin1String("formatted"))
            ? FieldType::Memo
            : FieldType::Blob;
  else if (type == QLatin1String("nested")) pf.nested = true;
  else if (type == QLatin1String("string") || type == QLatin1String("string.uni"))
    t = subtype == QLatin1String("fixedchar") ? FieldType::FixedString : FieldType::String;
  pf.def.type = t;
  // string.uni gives its width in bytes, two to a character: WIDTH 40 makes a size of 20. The size
  // is kept at 1 or more.
  if (pf.def.isText()) pf.def.size = type == QLatin1String("string.uni") ? std::max(1, width / 2) : width;
  return pf;
}

}  // namespace

QByteArray toDataPacket(const Dataset& ds) {
  QByteArray out;
  // A guess of twelve bytes per value to spare regrowth, not a limit: 1000 rows of 10 fields
  // reserve 120256 bytes.
  out.reserve(256 + ds.storedCount() * ds.fieldCount() * 12);
  out += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
  out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
  QByteArray keys;
  // Counts from 1 and only over written fields, because PRIMARY_KEY refers to positions in the
  // packet. With a calculated field first and the key second, the key's position is 1.
  int position = 0;
  std::vector<int> written;
  for (int i = 0; i < ds.fieldCount(); ++i) {
    const FieldDef& d = ds.fieldDef(i);
    if (d.calculated) continue;
    ++position;
    written.push_back(i);
    out += "<FIELD attrname=\"";
    appendEscaped(out, d.name);
    out += "\" fieldtype=\"";
    out += typeName(d.type);
    out += '"';
    if (d.required) out += " required=\"true\"";
    if (d.readOnly) out += " readonly=\"true\"";
    if (const char* st = subtypeName(d.type)) {
      out += " SUBTYPE=\"";
      out += st;
      out += '"';
    }
    if (d.isText()) {
      out += " WIDTH=\"";
      out += QByteArray::number(d.width());
      out += '"';
    }
    out += "/>";
    if (d.key) {
      if (!keys.isEmpty()) keys += ' ';
      keys += QByteArray::number(position);
    }
  }
  out += "</FIELDS><PARAMS";
  if (!keys.isEmpty()) out += " PRIMARY_KEY=\"" + keys + '"';
  out += "/></METADATA><ROWDATA>";
  // each field's ' NAME="' escaped once, not once per row
  std::vector<QByteArray> lead;
  lead.reserve(written.size());
  for (int i : written) {
    QByteArray a(" ");
    appendEscaped(a, ds.fieldDef(i).name);
    a += "=\"";
    lead.push_back(std::move(a));
  }
  for (int r = 0; r < ds.storedCount(); ++r) {
    out += "<ROW";
    for (size_t w = 0; w < written.size(); ++w) {
      const int i = written[w];
      const QVariant& v = ds.storedValue(r, i);
      // Leaving the attribute out is how the packet says null. An empty but non-null text is still
      // written, as an empty attribute.
      if (v.isNull()) continue;
      const FieldDef& d = ds.fieldDef(i);
      out += lead[w];
      if (d.isText() || d.type == FieldType::Memo) {
        // Reads the QString inside the variant without copying it; the type test just before is
        // what makes the cast valid.
        if (v.typeId() == QMetaType::QString) appendEscaped(out, *static_cast<const QString*>(v.constData()));
        else appendEscaped(out, v.toString());
      } else if (d.type == FieldType::Integer || d.type == FieldType::SmallInt || d.type == FieldType::LargeInt) {
        // The longest 64-bit integer, -9223372036854775808, takes 20 characters, so the conversion
        // can't run out of room.
        char buf[24];
        const auto r = std::to_chars(buf, buf + sizeof buf, v.toLongLong());
        out.append(buf, r.ptr - buf);
      } else if (d.type == FieldType::Single) {
        char buf[64];
        const auto r = std::to_chars(buf, buf + sizeof buf, float(v.toDouble()), std::chars_format::fixed);
        if (r.ec == std::errc()) out.append(buf, r.ptr - buf);
        else out += valueText(d, v);
      } else {
        out += valueText(d, v);
      }
      out += '"';
    }
    out += "/>";
  }
  out += "</ROWDATA></DATAPACKET>\r\n";
  return out;
}

void saveToFile(const Dataset& ds, const QString& path) { writePacketFile(path, toDataPacket(ds)); }

void writePacketFile(const QString& path, const QByteArray& packet) {
  // QSaveFile writes to a temporary file, and the old file stays in place until commit replaces
  // it.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    throw DatasetError(QStringLiteral("Não foi possível gravar o arquivo ") + path + QStringLiteral(": ") +
                       f.errorString());
  // The result needs no test here: after a failed write, commit fails too and reports it.
  f.write(packet);
  if (!f.commit())
    throw DatasetError(QStringLiteral("Não foi possível gravar o arquivo ") + path + QStringLiteral(": ") +
                       f.errorString());
}

namespace {

// Rounds up to whole megabytes: 67108864 bytes give 64, and 1500000 give 2.
QString megabytes(qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); }

PacketTooLarge tooManyBytes(const ReadLimits& limits) {
  return PacketTooLarge(QStringLiteral("O pacote é grande demais (mais de %1 MB) e não foi lido.").arg(megabytes(limits.maxBytes)));
}

}  // namespace

void fromDataPacket(Dataset& ds, const QByteArray& packet, const ReadLimits& limits) {
  // Tested before decoding, which makes a second and larger copy of the packet.
  if (packet.size() > limits.maxBytes) throw tooManyBytes(limits);
  QString text = decodePacket(packet);
  // The text is already decoded, so the encoding named in the declaration no longer describes it
  // and the declaration is taken off.
  if (text.startsWith(QLatin1String("<?xml"))) {
    const qsizetype end = text.indexOf(QLatin1String("?>"));
    if (end > 0) text.remove(0, end + 2);
  }
  QXmlStreamReader xml(text);
  std::vector<PacketField> fields;
  QList<int> primaryKey;
  bool sawPacket = false, sawMetadata = false;
  struct PendingRow {
    std::vector<QVariant> values;
    int state = 0;
  };
  std::vector<PendingRow> rows;
  std::vector<int> target;  // packet field -> dataset field (-1 ignored)
  bool targetReady = false;
  const bool haveDefs = ds.fieldCount() > 0;

  // Runs once, at the first row or after the loop when there are no rows. Without definitions of
  // its own the dataset takes the packet's, so the packet's fields must all be known by then.
  auto prepareTarget = [&]() {
    if (targetReady) return;
    if (!haveDefs) {
      if (ds.isActive()) {  // closing must not write the file being read
        const QString keep = ds.fileName();
        ds.setFileName(QString());
        ds.close();
        ds.setFileName(keep);
      }
      ds.clearFields();
      for (size_t i = 0; i < fields.size(); ++i) {
        FieldDef d = fields[i].def;
        if (fields[i].nested) continue;
        // The key numbers count from 1 over the packet's fields, nested ones included, so entry 0
        // is key number 1.
        d.key = primaryKey.contains(int(i) + 1);
        ds.addField(d);
      }
    }
    // An entry of -1 marks a nested field or a name the dataset lacks; its attributes are passed
    // over in each row.
    target.assign(fields.size(), -1);
    for (size_t i = 0; i < fields.size(); ++i)
      if (!fields[i].nested) target[i] = ds.fieldIndex(fields[i].def.name);
    targetReady = true;
  };

  // Zero outside rows and 1 inside a ROW. A ROWDATA in it makes 2 and a ROW in that 3; the end
  // tags bring it back to zero, and only then is an element looked at again.
  int depthInRow = 0;
  qint64 rowsRead = 0;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      const QStringView name = xml.name();
      if (depthInRow > 0) {  // nested rows of a nested dataset are skipped
        ++depthInRow;
        continue;
      }
      if (name.compare(QLatin1String("DATAPACKET"), Qt::CaseInsensitive) == 0) {
        sawPacket = true;
      } else if (name.compare(QLatin1String("METADATA"), Qt::CaseInsensitive) == 0) {
        sawMetadata = true;
      } else if (name.compare(QLatin1String("FIELD"), Qt::CaseInsensitive) == 0) {
        fields.push_back(readFieldElement(xml.attributes()));
        // A nested field carries FIELD elements of its own. Skipping to its end tag keeps them out
        // of this dataset's list, where they would shift the key numbers.
        if (fields.back().nested) xml.skipCurrentElement();
      } else if (name.compare(QLatin1String("PARAMS"), Qt::CaseInsensitive) == 0) {
        for (const auto& a : xml.attributes()) {
          if (a.name().compare(QLatin1String("PRIMARY_KEY"), Qt::CaseInsensitive) == 0) {
            for (const QString& n : a.value().toString().split(QLatin1Char(' '), Qt::SkipEmptyParts))
              primaryKey << n.toInt();
          }
        }
      } else if (name.compare(QLatin1String("ROW"), Qt::CaseInsensitive) == 0) {
        // Counts rows as they are met, those marked deleted included, and stops before the row
        // past the limit is parsed or stored.
        if (++rowsRead > limits.maxRows)
          throw PacketTooLarge(QStringLiteral("O pacote tem linhas demais (mais de %1) e não foi lido.")
                                   .arg(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(limits.maxRows)));
        prepareTarget();
        PendingRow row;
        row.values.assign(ds.fieldCount(), QVariant());
        for (const auto& a : xml.attributes()) {
          const QStringView an = a.name();
          if (an.compare(QLatin1String("RowState"), Qt::CaseInsensitive) == 0) {
            row.state = a.value().toInt();
            continue;
          }
          for (size_t i = 0; i < fields.size(); ++i) {
            if (target[i] < 0) continue;
            if (QStringView(fields[i].def.name).compare(an, Qt::CaseInsensitive) != 0) continue;
            const FieldDef& def = ds.fieldDef(target[i]);
            row.values[target[i]] = parseValue(def, a.value().toString());
            break;
          }
        }
        // a change log: deleted rows drop out, a modified row stands for the one before it
        if (!(row.state & 2)) {
          // With row states 1, 8 and 4 the first row is added, the second takes its place and the
          // third is added, so two rows remain.
          if ((row.state & 8) && !rows.empty())
            rows.back() = std::move(row);
          else
            rows.push_back(std::move(row));
        }
        depthInRow = 1;
      }
    } else if (xml.isEndElement()) {
      if (depthInRow > 0) --depthInRow;
    }
  }
  if (xml.hasError())
    throw DatasetError(QStringLiteral("Pacote XML inválido na linha %1: %2").arg(xml.lineNumber()).arg(core::erroXml(xml)));
  // Well-formed XML of another kind ends here, before the dataset is closed and opened again.
  if (!sawPacket || !sawMetadata) throw DatasetError(QStringLiteral("O arquivo não é um pacote de dados"));
  prepareTarget();
  const QString keepFile = ds.fileName();
  if (ds.isActive()) {
    ds.setFileName(QString());
    ds.close();
  }
  ds.setFileName(keepFile);
  ds.createDataSet();
  // appendStored checks required fields, so a packet that lacks a value for one throws here, when
  // the dataset is already open on the rows before it.
  for (const auto& r : rows) ds.appendStored(r.values);
  if (ds.storedCount() > 0) ds.first();
}

void loadFromFile(Dataset& ds, const QString& path, const ReadLimits& limits) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw DatasetError(QStringLiteral("Não foi possível abrir o arquivo ") + path + QStringLiteral(": ") +
                       f.errorString());
  // Tested on the file's size, so that a file past the limit isn't read into memory first.
  if (f.size() > limits.maxBytes) throw tooManyBytes(limits);
  fromDataPacket(ds, f.readAll(), limits);
}

}  // namespace dataset

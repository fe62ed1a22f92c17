/*
 * Converts between QString and Windows-1252 bytes, and builds on that the reading and writing of
 * line-based files. The table kHigh serves both directions: win1252Byte searches it, fromWin1252
 * indexes it. The other functions are independent text helpers for SQL literals and LIKE patterns,
 * for the ".." that stands for an empty text, and for line endings.
 */
#include "platform/core/Text.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>

namespace core {

namespace {

// Characters of 0x80..0x9F in Windows-1252 (the only range that differs from Latin-1).
constexpr char16_t kHigh[32] = {
    0x20AC, 0xFFFF, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0xFFFF, 0x017D, 0xFFFF,
    0xFFFF, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFF, 0x017E, 0x0178};

// Gives -1 when the character has no byte, which sends toWin1252 to fallback() and makes
// win1252Safe convert.
int win1252Byte(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c) return 0x80 + i;
  return -1;
}

QChar fallback(QChar c) {
  // Decomposition puts the base letter first, so an accented letter missing from the code page
  // keeps its plain form: U+0101 becomes 'a'. What has no ASCII base becomes '?'.
  const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
  if (!decomposed.isEmpty() && decomposed.at(0).unicode() < 0x80 && decomposed.at(0) != c)
    return decomposed.at(0);
  return QLatin1Char('?');
}

}  // namespace

QByteArray toWin1252(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    QChar ch = text.at(i);
    if (ch.isHighSurrogate() && i + 1 < text.size()) {
      ++i;  // a character outside the basic plane has no Windows-1252 form
      out.append('?');
      continue;
    }
    const int b = win1252Byte(ch.unicode());
    out.append(b >= 0 ? char(b) : fallback(ch).toLatin1());
  }
  return out;
}

QString fromWin1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes marked 0xFFFF in the table have no character assigned and pass through as the code
    // point of the same number.
    if (u >= 0x80 && u <= 0x9F && kHigh[u - 0x80] != 0xFFFF)
      out.append(QChar(kHigh[u - 0x80]));
    else
      out.append(QChar(char16_t(u)));
  }
  return out;
}

// The round trip shows the text as it will read after being stored, replacements included; a text
// that fits is returned unchanged.
QString win1252Safe(const QString& text) {
  for (QChar c : text)
    if (win1252Byte(c.unicode()) < 0) return fromWin1252(toWin1252(text));
  return text;
}

QString sqlLiteral(const QString& text) {
  QString doubled = text;
  doubled.replace(QLatin1Char('\''), QLatin1String("''"));
  return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

// The whole text must match, with % for any run and _ for one character. star remembers the last
// %, mark where its run ends; on a mismatch the run grows by one and matching resumes after the %.
// For "abcb" against "%b", the first b leaves "cb" over, so mark moves on until the final b
// matches.
bool likeMatch(QStringView text, QStringView pattern, Qt::CaseSensitivity cs) {
  const auto same = [cs](QChar a, QChar b) {
    return a == b || (cs == Qt::CaseInsensitive && QChar::toCaseFolded(a.unicode()) == QChar::toCaseFolded(b.unicode()));
  };
  // one pass, going back only to the last % when the rest fails to match
  qsizetype t = 0, p = 0, star = -1, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == QLatin1Char('%')) {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && (pattern[p] == QLatin1Char('_') || same(pattern[p], text[t]))) {
      ++t;
      ++p;
    } else if (star >= 0) {
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('%')) ++p;
  return p == pattern.size();
}

QString toStored(const QString& text) { return text.isEmpty() ? QStringLiteral("..") : text; }

QString fromStored(const QString& text) { return text == QLatin1String("..") ? QString() : text; }

QStringList readWin1252Lines(const QString& path, bool* ok) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    if (ok) *ok = false;
    return {};
  }
  const QString text = fromWin1252(f.readAll());
  if (ok) *ok = true;
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  // A final line break leaves an empty last piece that is not a line; an empty file thus gives an
  // empty list.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

bool writeWin1252Lines(const QString& path, const QStringList& lines, QString* error) {
  // QSaveFile writes to a temporary file and replaces the target in commit(), which also reports
  // earlier write errors, so a failure leaves the old file as it was.
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly)) {
    if (error) *error = f.errorString();
    return false;
  }
  for (const QString& l : lines) {
    f.write(toWin1252(l));
    f.write("\r\n");
  }
  if (!f.commit()) {
    if (error) *error = f.errorString();
    return false;
  }
  return true;
}

QString toCrLf(const QString& text) {
  QString t = text;
  // Existing CR LF pairs are folded first; otherwise their LF would be expanded again, giving CR
  // CR LF.
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
  return t;
}

QString fromCrLf(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return t;
}

}  // namespace core

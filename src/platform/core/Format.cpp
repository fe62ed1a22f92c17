/*
 * Converts numbers and dates to Brazilian text and back. For output, a double or a Money becomes a
 * Decimal, a digit string with a point position, so both share one rounding and one mask routine;
 * the mask is split into sections, one is chosen by the value's sign, and its tokens are walked to
 * place the digits. Masks use '.' for the decimals and ',' for thousands, while the text produced
 * has them the other way round. For input, split checks the text and separates its parts, from
 * which the parsers build a value or return nullopt. Masked doubles are cached per thread.
 */
#include "platform/core/Format.h"

#include <QHash>
#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace core {

namespace {

// A decimal number as digits and the place of its point: value =
// 0.<digits> x 10^point. No leading or trailing zeros; zero has no digits.
struct Decimal {
  // 12.5 is held as "125" with point 2, and 0.05 as "5" with point -1. The other methods rely on
  // this form without outer zeros, so code that fills the fields calls normalise afterwards.
  bool negative = false;
  std::string digits;
  int point = 0;

  bool isZero() const { return digits.empty(); }

  void normalise() {
    std::size_t lead = 0;
    while (lead < digits.size() && digits[lead] == '0') ++lead;
    digits.erase(0, lead);
    // Dropping a leading zero moves the digits up one place, so the point goes down by one: "0125"
    // with point 3 and "125" with point 2 are both 12.5. Trailing zeros carry no value and need no
    // such step.
    point -= int(lead);
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    if (digits.empty()) point = 0;
  }

  // Half away from zero at the given number of decimals.
  void round(int decimals) {
    // The number of digits that survive. 1.005 at two decimals is "1005" with point 1, so three
    // stay, the next is '5', and the result is 1.01. Working on decimal digits avoids the binary
    // error of a double.
    const int keep = point + decimals;
    if (keep >= int(digits.size())) return;
    // The value is less than a tenth of the last place kept, so it rounds to zero, as 0.001 does
    // at one decimal.
    if (keep < 0) {
      digits.clear();
      point = 0;
      return;
    }
    const bool up = digits[std::size_t(keep)] >= '5';
    digits.resize(std::size_t(keep));
    if (up) {
      int i = keep - 1;
      while (i >= 0 && digits[std::size_t(i)] == '9') digits[std::size_t(i--)] = '0';
      if (i >= 0) {
        ++digits[std::size_t(i)];
      } else {
        // The carry ran past the first digit: 9.99 at one decimal goes from "99" to "00" to "100"
        // with point 2, which is 10.0. It also serves when no digit is kept, as for 0.06, which
        // becomes 0.1.
        digits.insert(digits.begin(), '1');
        ++point;
      }
    }
    normalise();
  }

  // Empty for values below 1; applySection adds the zeros a mask demands. "5" with point 3 is
  // filled up to "500".
  std::string integerDigits() const {
    if (point <= 0) return {};
    std::string s = digits.substr(0, std::size_t(std::min<int>(point, int(digits.size()))));
    if (int(s.size()) < point) s.append(std::size_t(point - int(s.size())), '0');
    return s;
  }

  // k counts from 0 after the point. Places outside the stored digits read as zero: 0.05 gives '0'
  // for k = 0 and '5' for k = 1.
  char decimalDigit(int k) const {
    const int i = point + k;
    return (i < 0 || i >= int(digits.size())) ? '0' : digits[std::size_t(i)];
  }

  int significantDecimals() const { return std::max(0, int(digits.size()) - point); }
};

Decimal fromDouble(double v) {
  Decimal d;
  // NaN and the infinities come out as zero too, and a negative zero loses its sign.
  if (!std::isfinite(v) || v == 0) return d;
  d.negative = v < 0;
  char buf[64];
  // fifteen significant digits, as the original showed doubles
  std::snprintf(buf, sizeof buf, "%.14e", std::fabs(v));
  const std::string s(buf);
  const auto e = s.find('e');
  // Joins the digit before the point to those after it. 12.5 prints as "1.25000000000000e+01"; the
  // exponent is raised by one because Decimal has its point before the first digit.
  d.digits = s.substr(0, 1) + s.substr(2, e - 2);
  d.point = std::stoi(s.substr(e + 1)) + 1;
  d.normalise();
  return d;
}

Decimal fromMoney(Money m) {
  Decimal d;
  std::int64_t raw = m.raw();
  if (raw == 0) return d;
  d.negative = raw < 0;
  // Negated as an unsigned number, since the smallest 64-bit value has no positive counterpart.
  const std::string s = std::to_string(raw < 0 ? -static_cast<unsigned long long>(raw) : raw);
  d.digits = s;
  // The raw value counts ten-thousandths: 12.5 is 125000, six digits, so the point is 2.
  d.point = int(s.size()) - 4;
  d.normalise();
  return d;
}

struct Token {
  enum Kind { Digit, Point, Comma, Literal } kind;
  QChar ch;       // '0' or '#' for Digit
  QString text;   // for Literal
};

std::vector<Token> tokenize(const QString& section) {
  std::vector<Token> out;
  // The first '.' is the decimal point; a later one is printed as a literal.
  bool seenPoint = false;
  for (int i = 0; i < section.size(); ++i) {
    const QChar c = section.at(i);
    if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      const int end = section.indexOf(c, i + 1);
      // A quote that is never closed runs to the end of the section.
      const int stop = end < 0 ? section.size() : end;
      out.push_back({Token::Literal, {}, section.mid(i + 1, stop - i - 1)});
      i = stop;
    } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
      out.push_back({Token::Digit, c, {}});
    } else if (c == QLatin1Char('.') && !seenPoint) {
      seenPoint = true;
      out.push_back({Token::Point, c, {}});
    } else if (c == QLatin1Char(',')) {
      out.push_back({Token::Comma, c, {}});
    } else {
      out.push_back({Token::Literal, {}, QString(c)});
    }
  }
  return out;
}

// A ';' inside quotes does not divide. The quotes stay in the sections because tokenize still
// needs them. There is always at least one section, so format may take the first unchecked.
QStringList splitSections(const QString& mask) {
  QStringList out;
  QString cur;
  QChar quote;
  for (const QChar c : mask) {
    if (!quote.isNull()) {
      if (c == quote) quote = QChar();
      cur += c;
    } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
      quote = c;
      cur += c;
    } else if (c == QLatin1Char(';')) {
      out << cur;
      cur.clear();
    } else {
      cur += c;
    }
  }
  out << cur;
  return out;
}

// Works in two passes: the first counts the places the mask offers and demands, the second writes
// the text. "#,##0.00" has four integer places, one of them required, and two required decimals,
// so 1234.5 becomes "1.234,50".
QString applySection(const QString& section, Decimal d, bool withSign) {
  const std::vector<Token> tokens = tokenize(section);
  int intPlaces = 0, minInt = 0, decPlaces = 0, minDec = 0;
  bool thousands = false, afterPoint = false, seenZero = false;
  for (const Token& t : tokens) {
    if (t.kind == Token::Point) {
      afterPoint = true;
    } else if (t.kind == Token::Comma) {
      if (!afterPoint) thousands = true;
    } else if (t.kind == Token::Digit) {
      if (afterPoint) {
        ++decPlaces;
        // The last '0' after the point sets the minimum, including any '#' before it.
        if (t.ch == QLatin1Char('0')) minDec = decPlaces;
      } else {
        ++intPlaces;
        if (t.ch == QLatin1Char('0')) seenZero = true;
        // From the first '0' on, a '#' counts as required as well, so "0##" pads to three digits.
        if (seenZero) ++minInt;
      }
    }
  }
  // Rounding comes before the sign is written, so -0.001 with two decimals shows as zero without a
  // minus.
  d.round(decPlaces);
  std::string intDigits = d.integerDigits();
  if (int(intDigits.size()) < minInt) intDigits.insert(0, std::size_t(minInt - int(intDigits.size())), '0');
  // Optional places print only as far as the value has digits: "0.##" shows 1.5 as "1,5".
  const int printedDec = std::max(minDec, std::min(decPlaces, d.significantDecimals()));
  const int n = int(intDigits.size());

  QString out;
  if (withSign && d.negative && !d.isZero()) out += QLatin1Char('-');
  auto emitInt = [&](int from, int to) {
    for (int j = from; j < to; ++j) {
      out += QLatin1Char(intDigits[std::size_t(j)]);
      const int left = n - 1 - j;
      // A dot follows a digit when the number of integer digits still to come is a multiple of
      // three. Grouping thus depends on the value, not on where the mask has its comma.
      if (thousands && left > 0 && left % 3 == 0) out += QLatin1Char('.');
    }
  };
  int intIndex = 0, decIndex = 0;
  afterPoint = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case Token::Literal:
        out += t.text;
        break;
      case Token::Comma:
        break;
      case Token::Point:
        // A mask such as ".00" has no place for the integer part, which is written here so that it
        // is not lost: 12.5 gives "12,50".
        if (intPlaces == 0) emitInt(0, n);
        afterPoint = true;
        if (printedDec > 0) out += QLatin1Char(',');
        break;
      case Token::Digit:
        if (afterPoint) {
          if (decIndex < printedDec) out += QLatin1Char(d.decimalDigit(decIndex));
          ++decIndex;
        } else {
          const int fromRight = intPlaces - 1 - intIndex;
          // When the number is longer than the mask, the first place also takes the surplus: 123
          // in "0" prints "12" here and "3" below. Places beyond the number's length print
          // nothing.
          if (intIndex == 0 && n > intPlaces) emitInt(0, n - intPlaces);
          if (fromRight < n) emitInt(n - 1 - fromRight, n - fromRight);
          ++intIndex;
        }
        break;
    }
  }
  return out;
}

// Sections stand for positive, negative and zero values; an absent or empty one falls back to the
// first. The negative section gets the value without its sign and supplies its own marks:
// "0.00;(0.00)" shows -2.5 as "(2,50)". general is called for an empty mask alone.
QString format(const QString& mask, const Decimal& value, const std::function<QString()>& general) {
  if (mask.isEmpty()) return general();
  const QStringList sections = splitSections(mask);
  if (value.negative && !value.isZero() && sections.size() >= 2 && !sections.at(1).isEmpty()) {
    Decimal a = value;
    a.negative = false;
    return applySection(sections.at(1), a, false);
  }
  if (value.isZero() && sections.size() >= 3 && !sections.at(2).isEmpty())
    return applySection(sections.at(2), value, false);
  return applySection(sections.at(0), value, true);
}

}  // namespace

QString floatToStr(double value) {
  Decimal d = fromDouble(value);
  if (d.isZero()) return QStringLiteral("0");
  QString s;
  if (d.negative) s += QLatin1Char('-');
  const QString digits = QString::fromLatin1(d.digits.data(), int(d.digits.size()));
  // Very large and very small values take the exponent form: 1e15 gives "1E+15" and 0.000001 gives
  // "1E-06", while 0.00001 is still written out.
  if (d.point > 15 || d.point < -4) {
    s += digits.left(1);
    if (digits.size() > 1) s += QLatin1Char(',') + digits.mid(1);
    const int e = d.point - 1;
    s += QStringLiteral("E") + (e < 0 ? QStringLiteral("-") : QStringLiteral("+")) +
         QString::number(std::abs(e)).rightJustified(2, QLatin1Char('0'));
    return s;
  }
  if (d.point <= 0) {
    s += QStringLiteral("0,") + QString(-d.point, QLatin1Char('0')) + digits;
  } else if (d.point >= digits.size()) {
    s += digits + QString(d.point - digits.size(), QLatin1Char('0'));
  } else {
    s += digits.left(d.point) + QLatin1Char(',') + digits.mid(d.point);
  }
  return s;
}

namespace {

// A number shown through a mask: the grids show the same ones at every
// painting, each made from a printed exponent form and the mask parsed.
struct NumeroNaMascara {
  QString mask;
  double value;
  bool operator==(const NumeroNaMascara& o) const {
    // Compares the bits, in step with qHash below. That keeps 0 and -0 apart and lets a NaN match
    // itself; with == a NaN entry would never be found again.
    return std::memcmp(&value, &o.value, sizeof value) == 0 && mask == o.mask;
  }
};
size_t qHash(const NumeroNaMascara& k, size_t seed = 0) {
  quint64 bits;
  std::memcpy(&bits, &k.value, sizeof bits);
  return qHashMulti(seed, k.mask, bits);
}

}  // namespace

QString formatFloat(const QString& mask, double value) {
  constexpr qsizetype kGuardados = 4096;
  // One cache for each thread, so no lock is needed.
  thread_local QHash<NumeroNaMascara, QString> feitos;
  NumeroNaMascara chave{mask, value};
  if (const auto it = feitos.constFind(chave); it != feitos.cend()) return *it;
  QString out = format(mask, fromDouble(value), [value] { return floatToStr(value); });
  // A full cache is emptied as a whole, which bounds its size without tracking which entries are
  // in use.
  if (feitos.size() >= kGuardados) feitos.clear();
  feitos.insert(std::move(chave), out);
  return out;
}

// Takes the digits from the stored integer, so a masked amount does not pass through a double; an
// empty mask does.
QString formatFloat(const QString& mask, Money value) {
  return format(mask, fromMoney(value), [value] { return floatToStr(value.toDouble()); });
}

namespace {

// Sign, integer digits and decimal digits of a Brazilian number text.
struct Parts {
  bool negative = false;
  QString integer;
  QString decimals;
};

// With dots dropped, "-1.234,5" gives a negative sign, "1234" and "5"; otherwise the dot fails the
// digit check and the text is refused.
std::optional<Parts> split(const QString& text, bool dropThousandDots) {
  QString s = text.trimmed();
  Parts p;
  if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
    p.negative = s.at(0) == QLatin1Char('-');
    s = s.mid(1).trimmed();
  }
  if (dropThousandDots) s.remove(QLatin1Char('.'));
  const int comma = s.indexOf(QLatin1Char(','));
  p.integer = comma < 0 ? s : s.left(comma);
  p.decimals = comma < 0 ? QString() : s.mid(comma + 1);
  // ",5" and "5," are accepted, but an empty text, a lone sign or a lone comma is not.
  if (p.integer.isEmpty() && p.decimals.isEmpty()) return std::nullopt;
  // A second comma ends up in the decimals and is refused here.
  for (const QString* part : {&p.integer, &p.decimals})
    for (const QChar c : *part)
      if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  return p;
}

}  // namespace

std::optional<double> parseBrDouble(const QString& text, bool dropThousandDots) {
  const auto p = split(text, dropThousandDots);
  if (!p) return std::nullopt;
  bool ok = false;
  const QString c = (p->integer.isEmpty() ? QStringLiteral("0") : p->integer) + QLatin1Char('.') +
                    (p->decimals.isEmpty() ? QStringLiteral("0") : p->decimals);
  const double v = c.toDouble(&ok);
  if (!ok) return std::nullopt;
  return p->negative ? -v : v;
}

std::optional<Money> parseBrMoney(const QString& text, bool dropThousandDots) {
  const auto p = split(text, dropThousandDots);
  if (!p) return std::nullopt;
  // Leading zeros go first so that the length limit counts real digits. Fourteen of them, scaled
  // by 10000, still fit in 64 bits.
  QString intPart = p->integer;
  while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0'))) intPart.remove(0, 1);
  if (intPart.size() > 14) return std::nullopt;
  __int128 scaled = 0;
  for (const QChar c : intPart) scaled = scaled * 10 + (c.unicode() - '0');
  __int128 frac = 0, unit = 1;
  int taken = 0;
  for (const QChar c : p->decimals) {
    if (++taken > 18) break;  // digits that far out cannot change four decimals
    frac = frac * 10 + (c.unicode() - '0');
    unit *= 10;
  }
  // Integer arithmetic keeps the decimals exact until this single rounding: "12,5" gives 12, 5 and
  // unit 10, so 1250000 / 10 = 125000, the raw form of 12.5. With at most 14 integer and 18
  // decimal digits the product stays within 128 bits.
  const std::int64_t raw = divRoundEven(scaled * unit * 10000 + frac * 10000, unit);
  // The sign is applied after rounding, so a negative amount mirrors the positive one.
  return Money::fromRaw(p->negative ? -raw : raw);
}

QString formatDate(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate parseDate(const QString& text) {
  static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{2}|\\d{4})\\s*$"));
  const auto m = re.match(text);
  if (!m.hasMatch()) return {};
  int year = m.captured(3).toInt();
  // Two-digit years below 50 belong to the 2000s: 49 is 2049 and 50 is 1950.
  if (m.captured(3).size() == 2) year += year < 50 ? 2000 : 1900;
  // The pattern checks the shape alone. A day such as 31/02 gives an invalid QDate, just as
  // malformed text does, so callers test isValid.
  return QDate(year, m.captured(2).toInt(), m.captured(1).toInt());
}

// Day and month come first, so these stamps do not sort by time as text.
QString stamp(const QDateTime& when) { return when.toString(QStringLiteral("ddMMyyyyHHmmss")); }

}  // namespace core

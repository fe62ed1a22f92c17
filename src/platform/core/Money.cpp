/*
 * Does fixed-point arithmetic on 64-bit counts of ten-thousandths, going through 128-bit
 * intermediates so that a product or scaled dividend does not overflow before it is rounded.
 * Products, quotients and roundings of Money pass through divRoundEven, which settles ties to even
 * and throws when the result no longer fits 64 bits. Exact instead carries a 128-bit value with
 * its own decimal scale and rounds once, in toMoney. Text output differs from the arithmetic:
 * toFixedText rounds halves away from zero. comissao combines both types, taking the tax share out
 * in Money and applying the rate in Exact.
 */
#include "platform/core/Money.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace core {

namespace {

std::int64_t narrow(__int128 v) {
  if (v > INT64_MAX || v < INT64_MIN) throw std::overflow_error("Money: overflow");
  return static_cast<std::int64_t>(v);
}

}  // namespace

// A zero divisor gives 0, which callers that must tell it apart test beforehand. The sign is moved
// to a and the remainder made non-negative, so one comparison serves both signs: -25 by 10 gives q
// = -2, r = -5, adjusted to q = -3, r = 5; a tie on an odd q, so the result is -2.
std::int64_t divRoundEven(__int128 a, __int128 b) {
  if (b == 0) return 0;
  if (b < 0) { a = -a; b = -b; }
  __int128 q = a / b;
  __int128 r = a % b;
  if (r < 0) { r += b; q -= 1; }
  // now a = q*b + r with 0 <= r < b
  const __int128 twice = 2 * r;
  if (twice > b || (twice == b && (q & 1) != 0)) q += 1;
  return narrow(q);
}

std::optional<Money> Money::checked(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  // the scaled value rounded to nearest, ties to even (the default mode);
  // 2^63 is the first double beyond the range
  const double scaled = std::nearbyint(value * 10000.0);
  // The product can become infinite for a finite value, and this comparison refuses that too. It
  // must come before the cast, which is undefined outside the 64-bit range.
  if (!(std::fabs(scaled) < 9223372036854775808.0)) return std::nullopt;
  return fromRaw(static_cast<std::int64_t>(scaled));
}

// NaN is tested first because checked() returns nullopt for it as well as for values out of range;
// after that the sign alone picks the end to saturate at, infinities included.
Money Money::fromDouble(double value) {
  if (std::isnan(value)) return Money();
  if (const auto m = checked(value)) return *m;
  return value < 0 ? -max() : max();
}

Money Money::fromInt(std::int64_t units) { return fromRaw(narrow(__int128(units) * 10000)); }

Money Money::operator+(Money o) const {
  Money r;
  if (__builtin_add_overflow(m_raw, o.m_raw, &r.m_raw)) throw std::overflow_error("Money: overflow");
  return r;
}

Money Money::operator-(Money o) const {
  Money r;
  if (__builtin_sub_overflow(m_raw, o.m_raw, &r.m_raw)) throw std::overflow_error("Money: overflow");
  return r;
}

Money Money::operator*(Money other) const {
  return fromRaw(divRoundEven(static_cast<__int128>(m_raw) * other.m_raw, 10000));
}

Money Money::operator/(Money other) const {
  if (other.m_raw == 0) return Money();
  // Scaling the dividend before dividing keeps the four decimals: 1 / 3 is 10000 x 10000 / 30000 =
  // 3333.
  return fromRaw(divRoundEven(static_cast<__int128>(m_raw) * 10000, other.m_raw));
}

std::int64_t Money::roundToInt() const { return divRoundEven(m_raw, 10000); }

Money Money::rounded(int decimals) const {
  if (decimals >= 4) return *this;
  if (decimals < 0) decimals = 0;
  std::int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  // With two decimals unit is 100: 1.2350 is 12350, 123.5 units, which goes to the even 124 and
  // back to 12400, or 1.24.
  return fromRaw(divRoundEven(m_raw, unit) * unit);
}

}  // namespace core

namespace core {

namespace {

constexpr std::int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Negates as unsigned, because the lowest 64-bit value has no positive counterpart and negating it
// signed would overflow.
std::uint64_t magnitude(std::int64_t v) { return v < 0 ? 0 - static_cast<std::uint64_t>(v) : std::uint64_t(v); }

void appendGrouped(QString& out, std::uint64_t integer, QChar thousands) {
  const QString digits = QString::number(integer);
  if (thousands.isNull()) {
    out += digits;
    return;
  }
  const qsizetype n = digits.size();
  for (qsizetype i = 0; i < n; ++i) {
    // A separator precedes a digit when the digits left are a multiple of three: 1234567 gets one
    // at i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += thousands;
    out += digits.at(i);
  }
}

}  // namespace

QString Money::toPlainText(QChar decimalSeparator) const {
  const std::uint64_t a = magnitude(m_raw);
  QString out;
  if (m_raw < 0) out += QLatin1Char('-');
  out += QString::number(a / 10000);
  std::int64_t frac = a % 10000;
  if (frac != 0) {
    // The padding restores leading zeros lost by the number: 0.05 leaves 500, written "0500" and
    // trimmed to "05".
    QString f = QString::number(frac).rightJustified(4, QLatin1Char('0'));
    while (f.endsWith(QLatin1Char('0'))) f.chop(1);
    out += decimalSeparator;
    out += f;
  }
  return out;
}

QString Money::toFixedText(int decimals, QChar decimalSeparator, QChar thousandsSeparator) const {
  decimals = std::clamp(decimals, 0, 4);
  const std::int64_t unit = kPow10[4 - decimals];
  std::uint64_t a = magnitude(m_raw);
  a = a / unit + (2 * (a % unit) >= std::uint64_t(unit) ? 1 : 0);  // halves away from zero
  const std::int64_t scale = kPow10[decimals];
  QString out;
  // The sign is decided after rounding, so -0.004 at two decimals prints "0,00" and not "-0,00".
  if (m_raw < 0 && a != 0) out += QLatin1Char('-');
  appendGrouped(out, a / scale, thousandsSeparator);
  if (decimals > 0) {
    out += decimalSeparator;
    out += QString::number(a % scale).rightJustified(decimals, QLatin1Char('0'));
  }
  return out;
}

std::optional<Money> Money::parse(QStringView text, QChar decimalSeparator, QChar thousandsSeparator) {
  text = text.trimmed();
  if (text.isEmpty()) return std::nullopt;
  bool negative = false;
  qsizetype i = 0;
  if (text.at(0) == QLatin1Char('-') || text.at(0) == QLatin1Char('+')) {
    negative = text.at(0) == QLatin1Char('-');
    ++i;
  }
  __int128 integer = 0;
  __int128 fraction = 0;
  int fractionDigits = 0;
  bool anyDigit = false;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    const QChar c = text.at(i);
    if (c.isDigit()) {
      anyDigit = true;
      const int d = c.digitValue();
      if (inFraction) {
        if (fractionDigits < 30) {
          fraction = fraction * 10 + d;
          ++fractionDigits;
        }
      } else {
        integer = integer * 10 + d;
        // Checked at each digit so a long run of digits cannot overflow; below this bound the
        // later multiplication by 10000 still fits 128 bits.
        if (integer > (__int128(1) << 100)) return std::nullopt;
      }
    } else if (!inFraction && c == decimalSeparator) {
      inFraction = true;
    } else if (!inFraction && !thousandsSeparator.isNull() && c == thousandsSeparator) {
      // Dropped wherever it stands in the integer part; after the decimal separator it makes the
      // text invalid.
      continue;
    } else {
      return std::nullopt;
    }
  }
  if (!anyDigit) return std::nullopt;
  __int128 scaled = integer * 10000;
  if (fractionDigits <= 4) {
    for (int k = fractionDigits; k < 4; ++k) fraction *= 10;
    scaled += fraction;
  } else {
    // Only the digits past the fourth are rounded: ",56785" has fraction 56785 and div 10, a tie
    // that goes to 5678.
    __int128 div = 1;
    for (int k = 4; k < fractionDigits; ++k) div *= 10;
    scaled += divRoundEven(fraction, div);
  }
  // Tested on the magnitude, before the sign is applied, so the accepted range is the same on both
  // sides of zero.
  if (scaled > INT64_MAX) return std::nullopt;
  const auto raw = static_cast<std::int64_t>(scaled);
  return fromRaw(negative ? -raw : raw);
}

// ---------------------------------------------------------------- Exact

__int128 Exact::scaleUp(__int128 v, int by) {
  for (int i = 0; i < by; ++i) {
    if (__builtin_mul_overflow(v, __int128(10), &v)) throw std::overflow_error("Exact: overflow");
  }
  return v;
}

Exact Exact::operator+(const Exact& o) const {
  Exact r;
  // Both operands are brought to the larger scale, which loses no digits; scaleUp throws if the
  // widened value does not fit.
  r.m_scale = std::max(m_scale, o.m_scale);
  const __int128 a = scaleUp(m_value, r.m_scale - m_scale);
  const __int128 b = scaleUp(o.m_value, r.m_scale - o.m_scale);
  if (__builtin_add_overflow(a, b, &r.m_value)) throw std::overflow_error("Exact: overflow");
  return r;
}

Exact Exact::operator-(const Exact& o) const {
  Exact neg = o;
  neg.m_value = -o.m_value;
  return *this + neg;
}

Exact Exact::operator*(const Exact& o) const {
  Exact r;
  if (__builtin_mul_overflow(m_value, o.m_value, &r.m_value)) throw std::overflow_error("Exact: overflow");
  // Scales add up: 5% (50000 at scale 6) of 200 (2000000 at scale 4) is 10^11 at scale 10,
  // stripped below to 100000 at scale 4, or 10.
  r.m_scale = m_scale + o.m_scale;
  // keep the scale bounded: trailing zeros carry nothing
  while (r.m_scale > 4 && r.m_value % 10 == 0) {
    r.m_value /= 10;
    --r.m_scale;
  }
  return r;
}

int Exact::compare(const Exact& o) const {
  // Subtracting aligns the scales, so equal amounts held at different scales compare equal; it can
  // throw like any subtraction.
  const Exact d = *this - o;
  return d.m_value < 0 ? -1 : (d.m_value > 0 ? 1 : 0);
}

Money Exact::toMoney() const {
  if (m_scale <= 4) return Money::fromRaw(narrow(scaleUp(m_value, 4 - m_scale)));
  __int128 div = 1;
  for (int i = 4; i < m_scale; ++i) div *= 10;
  return Money::fromRaw(divRoundEven(m_value, div));
}

double Exact::toDouble() const {
  long double v = static_cast<long double>(m_value);
  for (int i = 0; i < m_scale; ++i) v /= 10.0L;
  return static_cast<double>(v);
}

Money comissao(Money base, Money taxa, Money impostos, Money valorPedido, bool semImpostos) {
  Money desconto;
  if (semImpostos && valorPedido != Money()) {
    // The tax share as a percentage, multiplied before dividing to keep its decimals. With base
    // 1000, taxes 150 and order 1150, parte is 13.0435 and desconto 130.435; at 5% the remaining
    // 869.565 gives 43.47825, a tie rounded to 43.4782.
    const Money parte = Money::fromInt(100) * impostos / valorPedido;
    desconto = base * parte / Money::fromInt(100);
  }
  return (Exact::percent(taxa) * Exact(base - desconto)).toMoney();
}

QString foraDoLimite(const QString& nome, Money maximo, int casas) {
  return nome + QStringLiteral(" fora do limite (0 a %1)").arg(maximo.toFixedText(casas, QLatin1Char(','), QLatin1Char('.')));
}

QString foraDoLimite(const QString& nome, const QString& valor, Money maximo, int casas) {
  return foraDoLimite(nome + QLatin1Char(' ') + valor, maximo, casas);
}

// what() stays a fixed text; the name, value and limit are kept so that texto() can compose the
// message when asked.
ForaDoLimite::ForaDoLimite(QString nome, QString valor, Money maximo, int casas)
    : std::overflow_error("value beyond the limit"), nome(std::move(nome)), valor(std::move(valor)), m_maximo(maximo),
      m_casas(casas) {}

}  // namespace core

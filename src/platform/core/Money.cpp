#include "platform/core/Money.h"

#include <cmath>

namespace core {

std::int64_t divRoundEven(__int128 a, __int128 b) {
  if (b == 0) return 0;
  if (b < 0) { a = -a; b = -b; }
  __int128 q = a / b;
  __int128 r = a % b;
  if (r < 0) { r += b; q -= 1; }
  // now a = q*b + r with 0 <= r < b
  const __int128 twice = 2 * r;
  if (twice > b || (twice == b && (q & 1) != 0)) q += 1;
  return static_cast<std::int64_t>(q);
}

Money Money::fromDouble(double value) {
  if (!std::isfinite(value)) return Money();
  // Round via the decimal text so that 0.1 stored as a float becomes 1000 raw.
  const double scaled = value * 10000.0;
  double r = std::nearbyint(scaled);  // default rounding mode: ties to even
  // Values such as 2.00005 arrive as 20000.499999...; keep them where the
  // decimal reading puts them.
  if (std::fabs(scaled - r) > 0.4999 && std::fabs(scaled - r) < 0.5001) {
    const QString text = QString::number(value, 'f', 8);
    const double again = text.toDouble() * 10000.0;
    r = std::nearbyint(again);
  }
  return fromRaw(static_cast<std::int64_t>(r));
}

Money Money::operator*(Money other) const {
  return fromRaw(divRoundEven(static_cast<__int128>(m_raw) * other.m_raw, 10000));
}

Money Money::operator/(Money other) const {
  if (other.m_raw == 0) return Money();
  return fromRaw(divRoundEven(static_cast<__int128>(m_raw) * 10000, other.m_raw));
}

std::int64_t Money::roundToInt() const { return divRoundEven(m_raw, 10000); }

Money Money::rounded(int decimals) const {
  if (decimals >= 4) return *this;
  if (decimals < 0) decimals = 0;
  std::int64_t unit = 1;
  for (int i = decimals; i < 4; ++i) unit *= 10;
  return fromRaw(divRoundEven(m_raw, unit) * unit);
}

}  // namespace core

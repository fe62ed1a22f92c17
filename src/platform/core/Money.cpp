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
  // the scaled value rounded to nearest, ties to even (the default mode)
  return fromRaw(static_cast<std::int64_t>(std::nearbyint(value * 10000.0)));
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

#pragma once
#include <QString>
#include <cstdint>

namespace core {

// Fixed-point currency: a 64-bit count of ten-thousandths. Values read from
// the FLOAT columns pass through fromDouble, which rounds to four decimals.
class Money {
 public:
  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t raw) { Money m; m.m_raw = raw; return m; }
  static constexpr Money fromInt(std::int64_t units) { return fromRaw(units * 10000); }
  // Nearest ten-thousandth, ties to even.
  static Money fromDouble(double value);

  constexpr std::int64_t raw() const { return m_raw; }
  double toDouble() const { return double(m_raw) / 10000.0; }

  // Product of two currency values, rounded to four decimals, ties to even.
  Money operator*(Money other) const;
  // Quotient rounded to four decimals, ties to even; dividing by zero gives 0.
  Money operator/(Money other) const;
  constexpr Money operator+(Money o) const { return fromRaw(m_raw + o.m_raw); }
  constexpr Money operator-(Money o) const { return fromRaw(m_raw - o.m_raw); }
  constexpr Money operator-() const { return fromRaw(-m_raw); }
  Money& operator+=(Money o) { m_raw += o.m_raw; return *this; }
  Money& operator-=(Money o) { m_raw -= o.m_raw; return *this; }
  constexpr auto operator<=>(const Money&) const = default;

  // Nearest integer, ties to even (the rounding of the original arithmetic).
  std::int64_t roundToInt() const;
  // Rounded to the given number of decimals (0..4), ties to even.
  Money rounded(int decimals) const;

 private:
  std::int64_t m_raw = 0;
};

// Divides a by b rounding to nearest with ties to even.
std::int64_t divRoundEven(__int128 a, __int128 b);

}  // namespace core

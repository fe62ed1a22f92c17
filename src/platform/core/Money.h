#pragma once
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

namespace core {

// Fixed-point currency: a 64-bit count of ten-thousandths. Values read from
// the database pass through fromDouble, which rounds to four decimals.
//
// Arithmetic that leaves the 64-bit range throws std::overflow_error rather
// than wrap: a wrapped figure is a wrong figure that looks right.
class Money {
 public:
  constexpr Money() = default;
  static constexpr Money fromRaw(std::int64_t raw) { Money m; m.m_raw = raw; return m; }
  static Money fromInt(std::int64_t units);
  // Nearest ten-thousandth, ties to even. Not a number gives 0; a value
  // beyond the range saturates (use checked to tell).
  static Money fromDouble(double value);
  // The same, nullopt for a value that is not a number or out of range.
  static std::optional<Money> checked(double value);
  // The largest magnitude a figure may have.
  static constexpr Money max() { return fromRaw(INT64_MAX); }

  constexpr std::int64_t raw() const { return m_raw; }
  double toDouble() const { return double(m_raw) / 10000.0; }

  // Product of two currency values, rounded to four decimals, ties to even.
  Money operator*(Money other) const;
  // Quotient rounded to four decimals, ties to even; dividing by zero gives 0.
  Money operator/(Money other) const;
  Money operator+(Money o) const;
  Money operator-(Money o) const;
  Money operator-() const { return Money() - *this; }
  Money& operator+=(Money o) { return *this = *this + o; }
  Money& operator-=(Money o) { return *this = *this - o; }
  constexpr auto operator<=>(const Money&) const = default;

  // Nearest integer, ties to even (the rounding of the original arithmetic).
  std::int64_t roundToInt() const;
  // Rounded to the given number of decimals (0..4), ties to even.
  Money rounded(int decimals) const;

  // The general form of a number: only the decimals it needs, no thousands
  // separator (10 -> "10", 2.5 -> "2,5" with a comma).
  QString toPlainText(QChar decimalSeparator = QLatin1Char(',')) const;
  // A fixed number of decimals (0..4), halves away from zero as displayed
  // numbers round; an optional thousands separator ("1.234,50").
  QString toFixedText(int decimals, QChar decimalSeparator = QLatin1Char(','),
                      QChar thousandsSeparator = QChar()) const;
  // Reads a typed or stored number ("1234,5", "-0,25", "1.234,56" with '.'
  // as thousands separator). More than four decimals round ties to even.
  // nullopt for anything else, including an empty text.
  static std::optional<Money> parse(QStringView text, QChar decimalSeparator = QLatin1Char(','),
                                    QChar thousandsSeparator = QChar());

 private:
  std::int64_t m_raw = 0;
};

// What every money field and every quantity takes, whatever road the value
// comes by (typed, a grid's cell, a sheet, a file, a packet): a document's
// figures made of them, its totals too, stay within what money keeps and
// what the reports sum and print.
inline constexpr Money kValorMaximo = Money::fromRaw(9'999'999'999'900);         // 999.999.999,99
inline constexpr Money kQuantidadeMaxima = Money::fromRaw(10'000'000'000'000);  // 1.000.000.000
// The refusal of a value beyond maximo, naming it and the limit written with
// casas decimals: "Valor fora do limite (0 a 999.999.999,99)".
QString foraDoLimite(const QString& nome, Money maximo = kValorMaximo, int casas = 2);
// The same naming the value too: "Total 1.234.567.890,00 fora do limite
// (0 a 999.999.999,99)".
QString foraDoLimite(const QString& nome, const QString& valor, Money maximo = kValorMaximo, int casas = 2);
// A figure beyond the limit met on the way (a document's total, a value
// stored before the fields had a limit), thrown where it is known what it is
// and how much, so the refusal can say so; an overflow_error like any other
// to those who only need to know that one happened.
class ForaDoLimite : public std::overflow_error {
 public:
  ForaDoLimite(QString nome, QString valor, Money maximo = kValorMaximo, int casas = 2);
  QString nome, valor;  // "total", "1.234.567.890,00"
  QString texto() const { return foraDoLimite(nome, valor, m_maximo, m_casas); }

 private:
  Money m_maximo;
  int m_casas;
};

// The commission at rate per cent on base, less the share of IPI and ST
// (impostos) that the order's value carries when the manufacturer pays no
// commission on taxes (semImpostos). The share and the tax taken out are
// rounded to four decimals, ties to even, the commission once at the end.
// An order worth nothing carries no tax share.
Money comissao(Money base, Money taxa, Money impostos, Money valorPedido, bool semImpostos);

// Divides a by b rounding to nearest with ties to even; a quotient beyond
// 64 bits throws std::overflow_error.
std::int64_t divRoundEven(__int128 a, __int128 b);

// An exact decimal (an integer count of 10^-scale) for evaluating a formula
// on currency operands without intermediate rounding: the value is rounded
// once, when it becomes Money. Products of a few currency values and
// percentages stay exact, so a half in the result really is a half and goes
// to the even neighbour. Overflow throws std::overflow_error.
class Exact {
 public:
  constexpr Exact() = default;
  Exact(Money m) : m_value(m.raw()), m_scale(4) {}  // NOLINT: implicit on purpose
  static Exact fromInt(std::int64_t v) { Exact e; e.m_value = v; return e; }
  // d per cent as a factor: d / 100.
  static Exact percent(Money d) { Exact e; e.m_value = d.raw(); e.m_scale = 6; return e; }

  Exact operator+(const Exact& o) const;
  Exact operator-(const Exact& o) const;
  Exact operator*(const Exact& o) const;
  Exact& operator+=(const Exact& o) { return *this = *this + o; }
  Exact& operator-=(const Exact& o) { return *this = *this - o; }
  bool isZero() const { return m_value == 0; }
  int compare(const Exact& o) const;
  bool operator==(const Exact& o) const { return compare(o) == 0; }

  // Nearest ten-thousandth, ties to even; std::overflow_error beyond
  // Money's range.
  Money toMoney() const;
  double toDouble() const;
  int scale() const { return m_scale; }

 private:
  static __int128 scaleUp(__int128 v, int by);
  __int128 m_value = 0;
  int m_scale = 0;
};

}  // namespace core

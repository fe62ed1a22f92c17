/*
 * Validates CPF and CNPJ numbers and puts digits into masks. Both validators reduce the text to
 * digits, then recompute the two check digits with one shared modulo 11 rule and their own
 * weights.
 */
#include "platform/core/CpfCnpj.h"

namespace core {

namespace {

// Restricted to ASCII, because QChar::isDigit accepts digits of other scripts and the subtraction
// of '0' would then give wrong values.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Check digit rule shared by both numbers: 0 when the remainder is 0 or 1.
int checkDigit(const int* digits, const int* weights, int count) {
  int s = 0;
  for (int i = 0; i < count; ++i) s += digits[i] * weights[i];
  const int r = s % 11;
  // For the CPF digits 111444777 the weighted sum is 162, the remainder 8 and the check digit 3.
  return r < 2 ? 0 : 11 - r;
}

}  // namespace

bool ValidaCpf(const QString& texto) {
  // Has to come before the test for equal digits, which would reject it.
  if (texto == kCpfZerado) return true;
  QString s = texto;
  // separators are dropped one by one, each only where it first occurs
  for (QChar sep : {QLatin1Char('.'), QLatin1Char('.'), QLatin1Char('-')}) {
    const qsizetype at = s.indexOf(sep);
    if (at >= 0) s.remove(at, 1);
  }
  if (s.size() < 11) return false;
  bool allEqual = true;
  for (QChar c : s)
    if (c != s.at(0)) allEqual = false;
  if (allEqual) return false;
  int d[11];
  for (int i = 0; i < 11; ++i) {
    if (!isDigit(s.at(i))) return false;
    d[i] = s.at(i).unicode() - '0';
  }
  static const int w1[9] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[10] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
  // The second check digit covers the first one as well, hence ten digits and ten weights.
  return checkDigit(d, w1, 9) == d[9] && checkDigit(d, w2, 10) == d[10];
}

bool ValidaCnpj(const QString& texto) {
  QString digits;
  if (texto.size() == 18 && texto.at(2) == QLatin1Char('.') && texto.at(6) == QLatin1Char('.') &&
      texto.at(10) == QLatin1Char('/') && texto.at(15) == QLatin1Char('-')) {
    // Takes the digit groups around the four separators, whose places were just checked.
    digits = texto.mid(0, 2) + texto.mid(3, 3) + texto.mid(7, 3) + texto.mid(11, 4) + texto.mid(16, 2);
  } else if (texto.size() == 14) {
    digits = texto;
  } else {
    return false;
  }
  int d[14];
  for (int i = 0; i < 14; ++i) {
    if (!isDigit(digits.at(i))) return false;
    d[i] = digits.at(i).unicode() - '0';
  }
  static const int w1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int w2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  return checkDigit(d, w1, 12) == d[12] && checkDigit(d, w2, 13) == d[13];
}

QString soDigitos(const QString& texto) {
  QString out;
  for (QChar c : texto)
    if (isDigit(c)) out += c;
  return out;
}

QString aplicaMascara(const QString& mascara, const QString& texto) {
  const QString digits = soDigitos(texto);
  // Besides refusing partial numbers, this keeps digits.at(next++) within range. With "99999-999",
  // "12345678" becomes "12345-678".
  if (digits.size() != mascara.count(QLatin1Char('9'))) return texto;
  QString out;
  qsizetype next = 0;
  for (QChar m : mascara) out += m == QLatin1Char('9') ? digits.at(next++) : m;
  return out;
}

}  // namespace core

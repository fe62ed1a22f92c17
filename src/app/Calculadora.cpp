/*
 * Runs the calculator as a small state machine over the display text, the register and two flags.
 * operador stores the display as left operand with its operator, and calcula applies them to the
 * next number, so chains go strictly left to right: 2 + 3 * 4 gives 20. Functions of one number go
 * through funcao and touch neither register nor tape. Errors come back as text for the caller to
 * show.
 */
#include "app/Calculadora.h"

#include <QLocale>
#include <cmath>

namespace app {

namespace {

const QString kNaoNumero = QStringLiteral("O visor não tem um número válido");
const QString kDivisaoZero = QStringLiteral("Não é possível dividir por zero");
const QString kRaizNegativa = QStringLiteral("Não existe raiz quadrada de número negativo");
const QString kForaDoAlcance = QStringLiteral("Resultado grande demais para a calculadora");

}  // namespace

Calculadora::Registrador& Calculadora::registradorDoPrograma() {
  static Registrador r;
  return r;
}

Calculadora::Calculadora(Registrador& r) : reg(r) {}

// Reads in the C locale after turning the comma into a point, so the machine's settings do not
// matter. Thousands separators are not understood: "1.234,5" becomes "1.234.5" and gives nullopt.
std::optional<double> Calculadora::valor(const QString& texto) {
  QString t = texto;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

QString Calculadora::formata(double v) {
  // True for -0 as well, so changing the sign of 0 still shows "0".
  if (v == 0) return QStringLiteral("0");
  const double a = std::fabs(v);
  QString t;
  // The 'g' format would switch to an exponent below 1e-4. In this range four zeros follow the
  // point, so 19 decimals leave 15 significant digits; 0.00005 ends as "0,00005" once its trailing
  // zeros are cut.
  if (a >= 1e-5 && a < 1e-4) {
    // still fixed-point: 15 significant digits after the leading zeros
    t = QString::number(v, 'f', 19);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
  } else {
    t = QString::number(v, 'g', 15);
  }
  const int e = t.indexOf(QLatin1Char('e'));
  // Passing the exponent through toInt drops its plus sign and leading zeros: "1e+20" becomes
  // "1E20" and "1e-07" becomes "1E-7".
  if (e >= 0) t = t.left(e) + QLatin1Char('E') + QString::number(t.mid(e + 1).toInt());
  t.replace(QLatin1Char('.'), QLatin1Char(','));
  return t;
}

void Calculadora::digito(int d) {
  if (LimpaVisor) {
    visor.clear();
    LimpaVisor = false;
  }
  // A lone zero is replaced by the digit, while "0," is kept so that decimals can follow.
  if (visor == QLatin1String("0")) visor.clear();
  if (visor.size() >= 30) return;
  visor += QChar(u'0' + d);
}

void Calculadora::virgula() {
  if (!visor.contains(QLatin1Char(','))) visor += QLatin1Char(',');
}

Calculadora::Erro Calculadora::calcula() {
  if (!reg.Operador.isEmpty()) fita << reg.Operador;
  fita << visor;
  const auto x = valor(visor);
  if (!x) return kNaoNumero;
  // With no pending operator the display itself is the result.
  double r = *x;
  if (reg.Operador == QLatin1String("+")) {
    r = *x + reg.Numero;
  } else if (reg.Operador == QLatin1String("-")) {
    // The register holds the left operand: 10 - 4 has 10 in Numero and 4 on the display.
    r = reg.Numero - *x;
  } else if (reg.Operador == QLatin1String("*")) {
    r = *x * reg.Numero;
  } else if (reg.Operador == QLatin1String("/")) {
    if (*x == 0) return kDivisaoZero;
    r = reg.Numero / *x;
  }
  if (!std::isfinite(r)) return kForaDoAlcance;
  visor = formata(r);
  fita << QStringLiteral("________________") << visor << QStringLiteral("  ") << QStringLiteral("  ");
  reg.Numero = r;
  LimpaVisor = false;
  PrimeiroOperando = true;
  return std::nullopt;
}

Calculadora::Erro Calculadora::operador(QChar o) {
  // A pending operation is finished first; its result, now on the display, becomes the left
  // operand of the new operator.
  if (!PrimeiroOperando)
    if (auto erro = calcula()) return erro;
  const auto v = valor(visor);
  if (!v) return kNaoNumero;
  reg.Operador = QString(o);
  reg.Numero = *v;
  fita << visor;
  LimpaVisor = true;
  PrimeiroOperando = false;
  return std::nullopt;
}

Calculadora::Erro Calculadora::igual() {
  if (PrimeiroOperando) {
    fita << visor;
    LimpaVisor = true;
    PrimeiroOperando = false;
    return std::nullopt;
  }
  return calcula();
}

Calculadora::Erro Calculadora::enter() {
  auto erro = igual();
  if (!erro) {
    LimpaVisor = false;
    PrimeiroOperando = true;
  }
  return erro;
}

template <typename F>
Calculadora::Erro Calculadora::funcao(F f) {
  const auto v = valor(visor);
  if (!v) return kNaoNumero;
  QString erro;
  const double r = f(*v, erro);
  // Tested before the result is used, so the filler values that raiz and inverso return with an
  // error never reach the display.
  if (!erro.isEmpty()) return erro;
  if (!std::isfinite(r)) return kForaDoAlcance;
  visor = formata(r);
  return std::nullopt;
}

Calculadora::Erro Calculadora::sinal() {
  return funcao([](double v, QString&) { return v * -1; });
}

Calculadora::Erro Calculadora::raiz() {
  return funcao([](double v, QString& erro) {
    if (v < 0) erro = kRaizNegativa;
    return std::sqrt(std::fabs(v));
  });
}

Calculadora::Erro Calculadora::inverso() {
  return funcao([](double v, QString& erro) {
    if (v == 0) erro = kDivisaoZero;
    return v == 0 ? 0.0 : 1 / v;
  });
}

Calculadora::Erro Calculadora::porcento() {
  return funcao([](double v, QString& erro) {
    // a hundredth, kept to four decimals as money is, ties to the even digit
    const double decimilesimos = std::round(v * 100.0 * 1e6) / 1e6;  // without the noise of the product
    // Counts ten-thousandths of the result, since v / 100 * 10000 is v * 100: 12,345 gives 1234.5,
    // which goes to the even 1234 and shows 0,1234.
    const double r = std::nearbyint(decimilesimos) / 10000.0;
    if (std::fabs(r) >= 922337203685477.0) erro = kForaDoAlcance;
    return r;
  });
}

void Calculadora::backspace() {
  visor.chop(1);
  if (visor.isEmpty()) visor = QStringLiteral("0");
}

void Calculadora::limpa() {
  visor = QStringLiteral("0");
  reg.Operador.clear();
  reg.Numero = 0;
  PrimeiroOperando = true;
}

}  // namespace app

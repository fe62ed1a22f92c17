#pragma once
#include <QString>
#include <QStringList>
#include <optional>

// The calculator's logic, without a window (the window is TfrmCalc,
// JanelaCalc.h): a display, a paper tape, two memories and the four
// operations, as a desk calculator with a tape works. Numbers are read and
// written with the decimal comma.
namespace app {

class Calculadora {
 public:
  // The first operand (then the last result) and the pending operator;
  // one for the whole run, so that it outlives the window.
  struct Registrador {
    double Numero = 0;
    QString Operador;
  };
  static Registrador& registradorDoPrograma();

  explicit Calculadora(Registrador& r = registradorDoPrograma());

  // A failed computation (division by zero, 1/x of 0, the root of a
  // negative number, a display that is not a number) changes nothing and
  // returns the message to show; nullopt when all went well.
  using Erro = std::optional<QString>;

  void digito(int d);
  void virgula();
  Erro operador(QChar o);  // '+', '-', '*', '/'
  Erro igual();
  // Enter: "=" and then ready for a new calculation.
  Erro enter();
  Erro sinal();
  Erro raiz();
  Erro inverso();
  Erro porcento();
  void backspace();
  void limpa();  // "C"
  void m1() { Mem1 = visor; }
  void m2() { Mem2 = visor; }
  void recuperaM1() { visor = Mem1; }
  void recuperaM2() { visor = Mem2; }
  void limpaFita() { fita.clear(); }

  // The number as the display shows it: general format, up to 15
  // significant digits, decimal comma.
  static QString formata(double v);
  // The display's number; nullopt when it is not one.
  static std::optional<double> valor(const QString& texto);

  QString visor = QStringLiteral("0");
  QStringList fita;
  QString Mem1 = QStringLiteral("0");
  QString Mem2 = QStringLiteral("0");
  bool LimpaVisor = false;       // the next digit starts a new number
  bool PrimeiroOperando = true;  // the next operator takes the display as the first operand
  Registrador& reg;

 private:
  Erro calcula();
  // A function of the display alone: the display takes its result; the
  // tape, the operand and the flags stay.
  template <typename F>
  Erro funcao(F f);
};

}  // namespace app

#pragma once
// Valid, distinct CNPJs for sheets of many customers: the n-th one.
#include <QString>

namespace importa_teste {

inline QString cnpjValido(int n) {
  QString d = QString::number(10000000 + n) + QStringLiteral("0001");
  // the two check digits of the registry rule
  for (int k = 0; k < 2; ++k) {
    static const int pesos[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    int s = 0;
    for (int j = 0; j < d.size(); ++j) s += (d.at(j).unicode() - '0') * pesos[13 - d.size() + j];
    d += QString::number(s % 11 < 2 ? 0 : 11 - s % 11);
  }
  return d;
}

}  // namespace importa_teste

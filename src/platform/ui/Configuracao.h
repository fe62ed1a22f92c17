#pragma once
#include <QString>

namespace ui {

// A whole-number setting of reppelm.ini from minimo to maximo. A value
// that is not one (text, out of range, too large to be a number) keeps
// padrao, and the user is told once per value the program meets (a
// message box on the user-interface thread of a program with windows;
// the log always).
qint64 numeroConfigurado(const QString& chave, qint64 padrao, qint64 minimo, qint64 maximo);

}  // namespace ui

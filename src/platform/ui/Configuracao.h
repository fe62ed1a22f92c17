#pragma once
#include <QString>

namespace ui {

// A whole-number setting of reppelm.ini from minimo to maximo
// (shell::Settings::wholeNumber): a value that is not one keeps padrao,
// and the user is told once per value the program meets (a message box on
// the user-interface thread of a program with windows; the log always).
qint64 numeroConfigurado(const QString& chave, qint64 padrao, qint64 minimo, qint64 maximo);

// What the settings say they could not take, told to the user (the
// application object listens with it).
void avisaConfiguracao(const QString& aviso);

}  // namespace ui

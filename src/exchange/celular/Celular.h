#pragma once
#include <QString>

#include "data/DataModule.h"
#include "exchange/Ftp.h"

// The mobile application's side of the exchange: the installation's folder
// on the mobile-order FTP server (NOMPASCEL row 1) and that server's account.
namespace exchange::celular {

// The folder name as stored (row 1), empty when none is.
QString pasta(db::Connection& main);
// Stores the name (upper case) as row 1, made when missing.
void gravaPasta(db::Connection& main, const QString& nome);
// The folder the application leaves its orders in: "<name>/PEDIDOS".
QString pastaPedidos(const QString& nome);

// The account of the mobile-order server in reppelm.ini: Celular/Servidor,
// Celular/Usuario (default "r551903"), Celular/Senha (default "Kx7q@Zulmar",
// kept protected with the installation's key); port 21, passive mode,
// connect and read time-outs of 5 s.
struct Conta {
  QString servidor;
  int porta = 21;
  QString usuario;
  QString senha;
  // the stored password could not be read here (no key this workstation
  // reaches opens it)
  bool senhaPerdida = false;
};
Conta conta();
// What the user is told when the password could not be read.
QString avisoSenhaPerdida();
// Why the account cannot serve (no server named in reppelm.ini, or its
// password unreadable here), for the user; empty when it can.
QString contaIncompleta(const Conta& c);
void gravaConta(const Conta& c);
ftp::Servidor ftpDe(const Conta& c);

}  // namespace exchange::celular

#pragma once
// A Firebird server of its own for a test: tests/support/servidor_firebird.py
// runs Debian's server program with its root, security database and data
// folder in a temporary folder, on a free port of 127.0.0.1, as a child of
// the test, stopped when this object goes. Without the server program the
// test fails saying so.
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// A template for QTemporaryDir in memory where the machine has one
// (/dev/shm): the server's databases sync every commit, which on a busy
// disk makes an installation take many times longer.
QString pastaTemporariaRapida();

class ServidorFirebird {
 public:
  ServidorFirebird();
  ~ServidorFirebird();
  ServidorFirebird(const ServidorFirebird&) = delete;
  ServidorFirebird& operator=(const ServidorFirebird&) = delete;

  // False when the server did not start; erro() says why.
  bool ok() const { return m_porta > 0; }
  const QString& erro() const { return m_erro; }
  int porta() const { return m_porta; }
  // The SYSDBA password the server was made with (one per server).
  const QString& senha() const { return m_senha; }
  // The server's data folder as clients name it: 127.0.0.1/<port>:<folder>/
  QString pastaNoServidor() const;
  // The server's data folder on this machine.
  QString pastaDados() const;

  // The server killed at once, as a power cut would; and started again on
  // the same port. False (with erro()) when the script refused.
  bool para();
  bool inicia();
  // The server frozen where it stands, as a hung server or a network that
  // holds the packets; and let go on.
  // ms > 0: let go again by itself once that long has passed.
  bool congela(int ms = 0);
  bool descongela();
  // A relay to the server, as a network between a workstation and it: its
  // port on 127.0.0.1 (0 with erro() when refused); its network stopped
  // (what goes through it held, nothing refused) and going on again.
  // The connections already made through the relay held, new ones let
  // through (ms > 0: let go again by itself, as corta's); and the relay's
  // port made a route gone (each connection taken and closed at once).
  int rele();
  bool corta(int ms = 0);
  bool prende(int ms = 0);
  bool religa();
  bool desliga();
  // Whether the server program still runs (false, with what it wrote, when
  // it ended by itself).
  bool vivo();

 private:
  bool comando(const QString& c, QString* resto = nullptr);
  QString linha(int ms);

  QTemporaryDir m_dir{pastaTemporariaRapida()};
  QProcess m_processo;
  QString m_senha;
  QString m_erro;
  int m_porta = 0;
};

}  // namespace testsupport

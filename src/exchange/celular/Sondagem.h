#pragma once
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QString>

#include "exchange/Ftp.h"

class QTimer;

// The main window's order poll: every tick of its timer it looks for
// packets (".rar") in the cloud folder and for order files on the
// mobile-order server, warns when some wait and, when packets keep
// waiting, offers to poll less often. The looking runs off the
// user-interface thread, one look at a time; the warnings and the
// question come back to it.
namespace exchange::celular {

class Sondagem : public QObject {
  Q_OBJECT
 public:
  // What the main window gives the poll each time.
  struct Contexto {
    QTimer* timer = nullptr;
    int* qtdVer = nullptr;  // checks in a row that found packets at 15 s
    int* haPed = nullptr;   // orders were found (the exit reminds)
    QString pastaNuvem;     // local folder of the cloud packets; empty: none
    QString nomePasta;      // "<name>/PEDIDOS" on the mobile server; empty: none
    ftp::Servidor servidor;
    bool ativo = true;      // settings position 42 'S' and not a salesperson's installation
  };

  explicit Sondagem(QObject* parent = nullptr);

  // The timer's tick. Skipped while a look is still running.
  void tick(const Contexto& c);
  // The tile "Se há pedidos(s)": both checks, saying also when no packet waits.
  void verifica(const Contexto& c);

  bool ocupada() const { return m_watcher.isRunning(); }
  int aumTem() const { return m_aumTem; }
  bool pedCel() const { return m_pedCel; }

  // Only the ".rar" names (exact case) count.
  static bool temPacote(const QString& pasta);

 Q_SIGNALS:
  // A look ended and its warnings were given.
  void concluida();

 private:
  struct Achados {
    bool pacote = false;
    bool celular = false;
  };
  void inicia(const Contexto& c, bool pelaOpcao);
  void aplica(const Achados& a);

  QFutureWatcher<Achados> m_watcher;
  Contexto m_ctx;
  bool m_pelaOpcao = false;
  int m_aumTem = 0;
  bool m_pedCel = false;
};

}  // namespace exchange::celular

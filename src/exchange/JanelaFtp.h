#pragma once
#include <optional>

#include "exchange/Ftp.h"
#include "exchange/Servidor.h"

class QHBoxLayout;
class QLineEdit;
class QPushButton;
namespace app {
class FormBuilder;
}

namespace exchange {

// The exchange server's four fields of windows 042 and 043, laid out by
// the form builder, and what both do with them.
struct CamposFtp {
  QLineEdit *HostTxt = nullptr, *PortTxt = nullptr, *UserTxt = nullptr, *PassTxt = nullptr;
  QPushButton *BitBtn2 = nullptr, *ConnectButton = nullptr;

  // The fields, then a button row with "GRAVA" and "Conectar", returned for
  // the window's own buttons; Esc goes back from each to the one before.
  QHBoxLayout* cria(app::FormBuilder& b);
  // Row 1 in the fields: as stored, or (nullopt) the defaults, made into
  // the row first when cria, else only shown. Throws db::Error,
  // mail::senha::SemChave.
  void carrega(bool cria);
  void mostra(const servidor::Config& c);
  // A stored password this workstation could not read is said, and asked
  // for in SENHA (once the fields are in sight); false when there is none.
  bool pedeSenhaPerdida() const;
  // nullopt when the port is not a number.
  std::optional<servidor::Config> config() const;
  // The server to connect to; nullopt, said to the user, when the port is
  // not a number or the password could not be read and was not typed.
  std::optional<ftp::Servidor> servidorFtp() const;
  // GRAVA: into CONREM row 1 what the fields changed since it was loaded
  // (another workstation's save of the same field refused, the row shown
  // as stored); says what went wrong. A password that could not be read
  // and was not typed again stays as stored.
  void grava();

 private:
  bool m_senhaPerdida = false;
  std::optional<servidor::Carregada> m_lida;  // row 1 as loaded, for the save
};

// The strip the busy bar sweeps in while the FTP works, a row of its own
// above the status text (a bar along the panel's bottom would cover it);
// hidden until then.
QWidget* faixaDeEspera(app::FormBuilder& b, QWidget* pai);

// The window's row in PROGRAMASABERTOS while it is open, so that Minimiza
// finds it. A failure leaves the window unregistered: Minimiza only misses it.
class RegistroAberta {
 public:
  RegistroAberta() = default;
  RegistroAberta(const RegistroAberta&) = delete;
  RegistroAberta& operator=(const RegistroAberta&) = delete;
  ~RegistroAberta();
  void registra(const QString& nomePrograma);

 private:
  int m_codigo = 0;
};

// The reprocessing's first steps in 043 and 048: the working folder emptied and a
// kept archive chosen; empty when the user gave none. Throws Falha.
QString escolheCopia(const QString& titulo);

}  // namespace exchange

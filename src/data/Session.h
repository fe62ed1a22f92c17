#pragma once
#include <QString>

#include "data/Records.h"

namespace data {

// What the windows and routines of a run share: the firm the program works
// for, the logged-in user and his access level, the firm's settings string
// the customer last chosen in the main list and what a window leaves for
// the main window. The main window keeps the
// one session of the run and installs it; windows read it from here, and
// routines are handed the values they need.
struct Session {
  int CodUS = 1;           // the firm (EMPRESA.CODIGO)
  Row firma;               // its row
  int CodUsu = 0;          // the logged-in user; 0 without one
  QString NomUsu;
  int ConUsu = 0;          // 1 while the login is still owed
  int NegaAcesso = 0;      // the user's access level (app::NivelAcesso)
  int SouPreposto = 0;
  QString Par;             // the firm's settings string (PARRAMETRO)
  QString GuardaCaminhoLocal;  // folder of the user's local database
  int CodCliGuarda = 0;    // the current customer of the main list
  QString NomCliGuarda;
  // What a window leaves for the main window: a document to open when it
  // is active again (PedTra an order, OrcTra a quote, GarTra a warranty
  // claim, BonTra a bonus shipment), and NaoSair 1: stay, the user chose,
  // when the program was closing.
  int PedTra = 0, OrcTra = 0, GarTra = 0, BonTra = 0;
  int NaoSair = 0;

  // The session of the run. A window or routine that asks before one is
  // installed is a fault of the program: std::logic_error, never a made-up
  // firm.
  static Session& current();
  static bool installed();
  // The main window (or a test) installs its session; nullptr removes it.
  static void install(Session* session);
};

}  // namespace data

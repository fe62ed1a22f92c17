#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "data/DataModule.h"
#include "exchange/Falha.h"

// The import of an unpacked order packet into this installation: each
// order under a number of its own, its customer found by number or created
// from the packet, orders received before recognised. One routine for both
// receiving windows; where they differ, the variant decides.
namespace exchange::importa {

enum class Variante {
  Ftp,    // window 043
  Nuvem,  // window 048
};

struct Resultado {
  // An order of the packet had been received before (the FTP receive then
  // keeps the archive on the server).
  bool repetido = false;
  // An order was refused for a fault of its own: the archive must stay to
  // be taken up again.
  bool incompleto = false;
  QList<int> importados;   // the new numbers, in file order
  QStringList relatorio;   // the receipt report's lines (cloud variant)
};

// ImportaPacote: the packet of the suffix "_<stamp>" in the folder (local
// path). Questions and messages go through ui::Dialogs. Each order is
// written in one transaction: an order that fails leaves nothing, its
// reserved number is given back and the others go on. Throws Recusa when a
// packet file cannot be read or is past the reader's limits (nothing
// imported), Falha in the FTP variant,
// for a manufacturer this installation does not have (the orders before it
// stay); db::Error when the database fails.
Resultado importaPacote(data::DataModule& dm, const QString& pasta, const QString& sufixo, Variante variante);

}  // namespace exchange::importa

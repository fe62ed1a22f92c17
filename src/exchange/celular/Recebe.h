#pragma once
#include <QString>

#include "data/DataModule.h"
#include "exchange/Ftp.h"
#include "exchange/celular/Carga.h"
#include "exchange/celular/Importacao.h"

// The receive of the mobile application's orders (window 048's "Recebe
// pedidos celular") and the check the main window's poll makes.
namespace exchange::celular {

// ExisteXmlFtp: whether a name in the folder contains ".xml" in any case
// (a folder too: the check is loose on purpose, the download is not).
// Throws Falha when the server cannot be reached or the folder listed.
bool existeXmlFtp(const ftp::Servidor& s, const QString& pasta);

// BaixaXmlFtp: the folder's ".xml" files (not its folders) into destino, each deleted on the
// server once it is here. Throws Falha when the server cannot be reached;
// a folder that cannot be listed or a file that fails (past
// Intercambio/TamanhoMaximo, cut short) is said through ui::Dialogs and the
// rest goes on. Returns how many of those there were (a listing that
// failed counts one).
int baixaXmlFtp(const ftp::Servidor& s, const QString& pasta, const QString& destino = carga::pastaArquivos());

// RecebePedidosCelular: download from the installation's folder (skipped,
// with a message, when no folder name is stored), load into the staging
// database, import every staged order. The last message says success
// only when no file and no order was refused. Throws Falha or db::Error for what
// ends the run.
Importados recebePedidosCelular(data::DataModule& dm, const ftp::Servidor& s,
                                const QString& staging = carga::arquivoStaging());

}  // namespace exchange::celular

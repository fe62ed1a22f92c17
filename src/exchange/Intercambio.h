#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "data/DataModule.h"
#include "exchange/Ftp.h"
#include "exchange/Importa.h"
#include "exchange/Pacote.h"

// The roads of a packet: sent by FTP or through the cloud folder, received
// from either, or taken up again from the kept copies. Orders are marked
// sent only once their packet has left. Messages and questions go through
// ui::Dialogs; the transfers run through emFundo, which a window gives as
// its busy bar (ui::runBusy) and a test as a plain call.
namespace exchange::intercambio {

using EmFundo = std::function<void(const std::function<void()>&)>;
inline void direto(const std::function<void()>& f) { f(); }

// The cloud path's PEDIDOS folder (local path), from ArqDir.txt of the
// working folder; empty when there is none.
QString pastaNuvem();

// Sends the orders by FTP into /PEDIDOS. Returns the packet (its refusals
// for the window to show); nothing is uploaded or marked when no order
// went in. Throws Falha (the orders stay unmarked).
pacote::Pacote enviaPorFtp(data::DataModule& dm, const ftp::Servidor& s, const QList<int>& pedidos,
                           const EmFundo& emFundo = direto);

// Copies the packet into the cloud folder (made when missing, written under
// a temporary name and renamed). Throws Falha("Não existe o caminhoa para
// o Aplicativo das nuvens!!! - PASTA PEDIDOS") before building anything
// when the cloud path (the folder above PEDIDOS) does not exist.
pacote::Pacote enviaPelaNuvem(data::DataModule& dm, const QString& pastaPedidos, const QList<int>& pedidos);

struct Recebimento {
  bool achou = false;          // an archive was there
  QList<int> importados;
  QStringList relatorio;       // the cloud import's report lines
  QStringList naoProcessados;  // "name: why" of archives left where they were
  // "name: why" of archives refused for what they hold, set aside in
  // arquivo::pastaRecusados() (and gone from the server or the cloud), each
  // told to the user as it is met
  QStringList recusados;
};

// The end of a receive that did not take everything, in the words of every
// receive window: "RECEBIMENTO INCOMPLETO: 2 PEDIDO(S) IMPORTADO(S),
// 1 ARQUIVO(S) RECUSADO(S) - VEJA AS MENSAGENS ANTERIORES", partes being
// what was left out, counted.
QString recebimentoIncompleto(int importados, const QStringList& partes);

// Takes in every archive of the server's /PEDIDOS: downloaded, unpacked,
// kept in CopiaRecebidos, imported, and deleted on the server unless it held
// an order received before or an order was refused; one refused for what
// it holds is set aside and deleted there. A name that is no packet is left
// alone. Throws Falha when the folder cannot be listed.
Recebimento recebeDoFtp(data::DataModule& dm, const ftp::Servidor& s, const EmFundo& emFundo = direto);

// Takes in every ".rar" of the cloud folder the same way; an archive that
// cannot be copied or unpacked (still syncing) stays in the cloud, one
// refused for what it holds is set aside.
Recebimento recebeDaNuvem(data::DataModule& dm, const QString& pastaPedidos);

// Imports a kept archive again (from CopiaRecebidos or anywhere): copied
// into the working folder, emptied first, unpacked and imported.
importa::Resultado reprocessa(data::DataModule& dm, const QString& arquivo, importa::Variante variante);

}  // namespace exchange::intercambio

#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "data/DataModule.h"
#include "exchange/Arquivo.h"
#include "exchange/Falha.h"

// The order-exchange packet: five client-dataset XML files (headers, items,
// item discounts, order discounts, customers) named with one stamp and
// packed into ArqEnv_<stamp>.rar, made and unpacked in C:\RepPelm\Ftp.
namespace exchange::pacote {

inline const QString kPastaTrabalho = QStringLiteral("C:\\RepPelm\\Ftp");
inline const QString kPastaCopias = QStringLiteral("C:\\RepPelm\\Ftp\\CopiaRecebidos");
inline const QString kPastaServidor = QStringLiteral("/PEDIDOS");

// ddMMyyyyHHmmss, never the locale's form.
QString carimbo(const QDateTime& quando);
// The stamp of now; a packet in the same second as the previous one of
// this program takes the next second, so two packets never share names.
QString novoCarimbo();

// The five files of a packet in a folder, from its suffix "_<stamp>".
struct Arquivos {
  QString capa, cor, perMul, perMulFin, cliente;
  QStringList todos() const { return {capa, cor, perMul, perMulFin, cliente}; }
};
Arquivos arquivos(const QString& pasta, const QString& sufixo);
// "ArqEnv_<stamp>.rar" -> "_<stamp>"; empty for any other name.
QString sufixoDe(const QString& nomeArquivo);

// A folder of the program (Windows form) made when missing, as a local
// path. Throws Falha("Não Pude Criar o diretório <folder>").
QString criaPasta(const QString& pastaWindows);
// Deletes every file of a folder; subfolders stay. Throws Falha when one
// cannot be deleted.
void esvaziaPasta(const QString& pasta);

// How a send differs between FTP and the cloud folder.
struct OpcoesEnvio {
  bool aceitaCpf = false;  // a customer with a valid CPF goes too (cloud)
  bool valDesZero = false; // items carry ValDes 0 instead of nothing (cloud)
};

struct Pacote {
  QString arquivo;           // local path of ArqEnv_<stamp>.rar
  QList<int> pedidos;        // the orders packed, ascending
  QStringList recusas;       // one message per order left out
  QStringList relatorio;     // " Pedido nr: ... de:  ... Rep.: ..." per order packed
  QString vendedor;          // salesperson of the last order looked at
};

// GeraPacotePedidos: the packet of the orders (any order; packed in
// ascending number) in the working folder, emptied first. An order whose
// customer number fails the check is left out with its message. Nothing is
// marked sent here: marcaEnviados runs once the packet has left. Throws
// Falha, or db::Error for a database failure.
Pacote geraPacotePedidos(data::DataModule& dm, QList<int> pedidos, const OpcoesEnvio& opcoes = {});

// CAPPED.BORDERO = 2 for every order, in one transaction.
void marcaEnviados(data::DataModule& dm, const QList<int>& pedidos);

// ExtraiPacotePedidos: unpacks an archive of the working folder and checks
// that it is a packet (the five files of its stamp are there). Returns the
// suffix "_<stamp>". Throws Falha naming the file that is no packet.
QString extraiPacotePedidos(const QString& arquivo, const arquivo::Limites& limites = {});

}  // namespace exchange::pacote

#pragma once
#include <QString>
#include <QStringList>

#include "exchange/Falha.h"

// The FTP client of the order exchange (libcurl). Blocking and widget-free:
// windows run it off the user-interface thread under the busy bar. Every
// call makes its own connection; a file is uploaded under a temporary name
// and renamed once whole, and downloaded into a temporary file renamed
// once whole, so neither side ever takes a file cut short. A folder
// ("/PEDIDOS", "LOJA/PEDIDOS") is the one of that name under the account's
// login folder, whether or not the server locks the account into it.
namespace exchange::ftp {

struct Servidor {
  QString host;
  int porta = 21;
  QString usuario;
  QString senha;
  bool passivo = false;      // the exchange servers speak active mode
  bool tls = false;          // explicit TLS, required when asked: never dropped
  QString arquivoCa;         // the certificates to trust in place of the system's (PEM); empty: the system's
  int tempoConexaoMs = 15000;
  int tempoParadoS = 60;     // a transfer that moves nothing for this long fails
  qint64 tamanhoMaximo = 50ll * 1024 * 1024;  // bytes a download may bring; 0 for no bound
};

// Connects and logs in; throws Falha with the reason.
void testa(const Servidor& s);
// The names in a folder ("/PEDIDOS"), as the server lists them. Throws Falha.
QStringList lista(const Servidor& s, const QString& pasta);
// The files of a folder, its folders left out, where the server says which
// is which (MLSD); the plain names where it does not. Throws Falha.
QStringList listaArquivos(const Servidor& s, const QString& pasta);
// Uploads a local file into the folder (made when missing) as nome,
// replacing a file of that name. Throws Falha; what a failed upload left on
// the server is deleted, or the message names it.
void envia(const Servidor& s, const QString& pasta, const QString& local, const QString& nome);
// Downloads nome of the folder to the local path. Throws Falha; the local
// file is then left as it was. A file past tamanhoMaximo stops the download
// there, what came removed, and says so.
void baixa(const Servidor& s, const QString& pasta, const QString& nome, const QString& local);
// Deletes nome in the folder. Throws Falha.
void apaga(const Servidor& s, const QString& pasta, const QString& nome);

}  // namespace exchange::ftp

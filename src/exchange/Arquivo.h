#pragma once
#include <QString>
#include <QStringList>

#include "exchange/Falha.h"

// Archives of the order exchange. Packets travel as ZIP containers under the
// ".rar" names the peers expect (archive programs recognise the format by
// content); what arrives may be ZIP or RAR (4 or 5). An archive is outside
// input: unpacking is flat, a name with a folder part is refused, and sizes
// are bounded.
namespace exchange::arquivo {

struct Limites {
  qint64 porArquivo = 256ll * 1024 * 1024;  // bytes of one unpacked file
  qint64 total = 1024ll * 1024 * 1024;      // bytes of the whole archive unpacked
  int arquivos = 200;                        // files in one archive
};

// Packs the files (full paths) into a ZIP at destino, each under its bare
// name. The archive is written beside its final name and renamed when
// whole, so nobody takes a half-written archive. Throws Falha.
void empacota(const QStringList& arquivos, const QString& destino);

// Unpacks every file of the archive into pasta, replacing files of the same
// name. Throws Falha, with nothing of this archive left in pasta, when the
// archive cannot be read, holds a name with a folder part or "..", or
// exceeds the limits. Returns the names unpacked.
QStringList desempacota(const QString& origem, const QString& pasta, const Limites& limites = {});

// C:\RepPelm\Ftp\Recusados (local path): where a file that came in and was
// refused for what it holds is set aside, so that no later receive takes it
// up again; the user may look at it there.
QString pastaRecusados();
// Moves the file into that folder (made when missing), under its name, or
// with "_2", "_3"... when one of that name is there already. Returns the
// new path; empty when it could not be moved (it then stays where it was).
QString poeDeLado(const QString& arquivo, const QString& pasta = pastaRecusados());
// The sentence telling the user where a refused file went (or that it could
// not be moved), for the end of a refusal's message.
QString avisoDeLado(const QString& destino, const QString& pasta = pastaRecusados());

}  // namespace exchange::arquivo

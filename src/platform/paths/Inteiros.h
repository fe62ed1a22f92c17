#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// The files that hold an installation together (a restore's journal, a
// backup set's mark, the office's key): written whole under another name,
// synced and renamed into place, so that a reader finds the old file or the
// new one and never half of one; read only from a regular file under their
// own name, never through a link, and never waited on (a FIFO or a device
// put there is refused before anything is read).
namespace paths {

// Why a call on a file failed, from its errno, in Portuguese.
QString motivoDoErro(int erro);

struct Lido {
  enum class Estado { Lido, Ausente, Recusado };
  Estado estado = Estado::Ausente;
  QByteArray conteudo;
  QString motivo;  // Recusado: why, in Portuguese
};

// The file's bytes when it is a regular file of at most limite bytes;
// Ausente when nothing has that name; Recusado (with the reason) for a link,
// a folder, a FIFO, a device, a larger file or one that cannot be read.
Lido leInteiro(const QString& arquivo, qint64 limite);

// Writes conteudo as arquivo: into a file made new for this write beside
// it (whatever lay under that name, a link included, is removed first and
// never written through), synced, renamed over arquivo and the folder
// synced. soDono: readable by its owner only from its first byte. False,
// with the reason in Portuguese, when it could not: arquivo is then as it
// was.
bool gravaInteiro(const QString& arquivo, const QByteArray& conteudo, QString* motivo, bool soDono = true);

// The name gravaInteiro writes under before its rename; what a write cut
// short leaves there was never the file.
QString nomeProvisorio(const QString& arquivo);

// Puts a folder's entries on the disk: a rename in it survives a cut.
bool sincronizaPasta(const QString& pasta);

// A text closed by a line that vouches for every byte before it.
QByteArray sela(const QByteArray& texto);
// The text of a sealed one, without its seal; nullopt when the seal is
// missing or does not match (the text was cut or changed).
std::optional<QByteArray> abreSelado(const QByteArray& selado);

}  // namespace paths

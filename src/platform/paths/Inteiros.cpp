/*
 * Reads and writes small files whole, and seals text with a digest that shows whether it is
 * complete and unchanged. Reading accepts regular files up to a limit and refuses links, folders,
 * pipes and devices with a reason. Writing goes to a provisional name beside the target, is forced
 * to disk and then renamed over it, so a reader finds the old contents or the new, not a part.
 * Failures of the system calls are worded by one shared table of errno values. The seal is
 * separate from both: a caller adds it before writing and opens it after reading.
 */
#include "platform/paths/Inteiros.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace paths {

namespace {

const QByteArray kSelo = QByteArrayLiteral("FIM ");

QByteArray resumo(const QByteArray& texto) {
  return QCryptographicHash::hash(texto, QCryptographicHash::Sha256).toHex();
}

// Expects a mode already known not to be a regular file; what passes all the tests is therefore a
// device.
QString tipoRecusado(mode_t modo) {
  if (S_ISLNK(modo)) return QStringLiteral("o nome é um atalho (link) para outro lugar, que não é seguido");
  if (S_ISDIR(modo)) return QStringLiteral("o nome é de uma pasta, não de um arquivo");
  if (S_ISFIFO(modo)) return QStringLiteral("não é um arquivo comum (é um canal, FIFO)");
  if (S_ISSOCK(modo)) return QStringLiteral("não é um arquivo comum (é um soquete)");
  return QStringLiteral("não é um arquivo comum (é um dispositivo)");
}

}  // namespace

QString motivoDoErro(int erro) {
  switch (erro) {
    case EACCES:
    case EPERM: return QStringLiteral("sem permissão");
    case ENOENT: return QStringLiteral("o arquivo ou a pasta não existe");
    case ENOTDIR: return QStringLiteral("parte do caminho não é uma pasta");
    case EISDIR: return QStringLiteral("o nome é de uma pasta, não de um arquivo");
    // open with O_NOFOLLOW gives this error for a link, hence the same words as tipoRecusado.
    case ELOOP: return QStringLiteral("o nome é um atalho (link) para outro lugar, que não é seguido");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("o disco está cheio");
    case EROFS: return QStringLiteral("o disco só permite leitura");
    case EIO: return QStringLiteral("erro de leitura ou gravação no disco");
    case EEXIST: return QStringLiteral("já existe um arquivo com esse nome");
    case ENAMETOOLONG: return QStringLiteral("o nome é longo demais");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("o arquivo está em uso");
    case EMFILE:
    case ENFILE: return QStringLiteral("há arquivos abertos demais");
    case EXDEV: return QStringLiteral("os arquivos estão em discos diferentes");
    case ENXIO:
    case ENODEV: return QStringLiteral("não é um arquivo comum (é um dispositivo, um canal ou um soquete)");
    default: return QStringLiteral("erro número %1 do sistema").arg(erro);
  }
}

// The name is examined, opened and examined again through the descriptor, then read up to the
// limit.
Lido leInteiro(const QString& arquivo, qint64 limite) {
  Lido r;
  auto recusa = [&r](const QString& motivo) {
    r.estado = Lido::Estado::Recusado;
    r.motivo = motivo;
    return r;
  };
  const QByteArray nome = QFile::encodeName(arquivo);
  struct stat st {};
  // lstat looks at a link itself, not at its target. A file that does not exist is no refusal: r
  // goes back as it was built, without a reason.
  if (::lstat(nome.constData(), &st) != 0) return errno == ENOENT ? r : recusa(motivoDoErro(errno));
  if (!S_ISREG(st.st_mode)) return recusa(tipoRecusado(st.st_mode));
  // what is opened is checked again: the name may have changed meanwhile
  const int fd = ::open(nome.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  // If the name became a link meanwhile, the open fails; if it became a pipe, O_NONBLOCK keeps the
  // open from waiting for a writer.
  if (fd < 0) return recusa(motivoDoErro(errno));
  // Closes the descriptor on every return from here on.
  struct Fecha {
    int fd;
    ~Fecha() { ::close(fd); }
  } fecha{fd};
  if (::fstat(fd, &st) != 0) return recusa(motivoDoErro(errno));
  if (!S_ISREG(st.st_mode)) return recusa(tipoRecusado(st.st_mode));
  const QString grande = QStringLiteral("o arquivo é grande demais (tem mais de %1 bytes)").arg(limite);
  if (st.st_size > limite) return recusa(grande);
  // One byte beyond the limit shows a file that grew after its size was taken: with a limit of 10,
  // reading 11 bytes means refusal, while 10 bytes and then the end are accepted. The buffer has
  // this size however small the file is.
  QByteArray dados(qsizetype(limite) + 1, '\0');
  qsizetype lidos = 0;
  while (lidos < dados.size()) {
    const ssize_t n = ::read(fd, dados.data() + lidos, size_t(dados.size() - lidos));
    // A signal interrupted the read before any byte came, so it is simply repeated.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return recusa(motivoDoErro(errno));
    if (n == 0) break;
    lidos += n;
  }
  if (lidos > limite) return recusa(grande);
  dados.truncate(lidos);
  r.estado = Lido::Estado::Lido;
  r.conteudo = dados;
  return r;
}

QString nomeProvisorio(const QString& arquivo) { return arquivo + QStringLiteral(".novo"); }

// Syncing a file covers its contents; the folder must be synced too for a rename in it to survive
// a power cut.
bool sincronizaPasta(const QString& pasta) {
  const int fd = ::open(QFile::encodeName(pasta).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

// Until the rename the target is untouched, so a failure leaves the old file as it was and removes
// the provisional one. motivo may be null and is set only on failure.
bool gravaInteiro(const QString& arquivo, const QByteArray& conteudo, QString* motivo, bool soDono) {
  const QByteArray provisorio = QFile::encodeName(nomeProvisorio(arquivo));
  auto falha = [&](int erro) {
    if (motivo) *motivo = motivoDoErro(erro);
    return false;
  };
  // a name left by a write cut short, or planted there: removed, never
  // opened (unlinking a link removes the link, not what it names)
  if (::unlink(provisorio.constData()) != 0 && errno != ENOENT) return falha(errno);
  const int fd = ::open(provisorio.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        soDono ? 0600 : 0644);
  if (fd < 0) return falha(errno);
  int erro = 0;
  // write may take fewer bytes than asked: of 100 bytes with 60 taken, the next turn sends the 40
  // from position 60.
  for (qsizetype feito = 0; feito < conteudo.size() && erro == 0;) {
    const ssize_t n = ::write(fd, conteudo.constData() + feito, size_t(conteudo.size() - feito));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) erro = errno;
    else feito += n;
  }
  // Must come before the rename, or after a crash the final name could stand for contents that
  // never reached the disk.
  if (erro == 0 && ::fsync(fd) != 0) erro = errno;
  // The descriptor is closed even after an error, but the first error is the one kept for the
  // message.
  if (::close(fd) != 0 && erro == 0) erro = errno;
  if (erro == 0 && std::rename(provisorio.constData(), QFile::encodeName(arquivo).constData()) != 0) erro = errno;
  if (erro != 0) {
    ::unlink(provisorio.constData());
    return falha(erro);
  }
  sincronizaPasta(QFileInfo(arquivo).absolutePath());
  return true;
}

// The text must be empty or end in a line break, so that the seal stands on a line of its own;
// otherwise abreSelado does not find it.
QByteArray sela(const QByteArray& texto) { return texto + kSelo + resumo(texto) + '\n'; }

std::optional<QByteArray> abreSelado(const QByteArray& selado) {
  if (!selado.endsWith('\n')) return std::nullopt;
  // Finds the start of the last line, skipping its final line break. For "abc" and a line break,
  // sealed to 73 bytes, the search from position 71 finds the break at 3, so the seal starts at 4
  // and has 68 characters: 4 of mark and 64 of digest. With an empty text nothing is found and the
  // start is 0.
  const qsizetype inicio = selado.lastIndexOf('\n', selado.size() - 2) + 1;
  const QByteArray ultima = selado.mid(inicio, selado.size() - 1 - inicio);
  const QByteArray texto = selado.left(inicio);
  // A text cut short, changed or never sealed gives no value, which stays distinct from a sealed
  // empty text.
  if (!ultima.startsWith(kSelo) || ultima.mid(kSelo.size()) != resumo(texto)) return std::nullopt;
  return texto;
}

}  // namespace paths

/*
 * Packs files into a ZIP and unpacks ZIP or RAR archives with libarchive, and moves files aside
 * into a folder. Packing and unpacking both write under ".parcial" names and rename at the end, so
 * an archive that fails halfway leaves no half-written file under a final name. Trouble with
 * reading or writing is thrown as Falha, and content that breaks the rules or the limits as
 * Recusa. poeDeLado returns where the file went, and avisoDeLado turns that result into the
 * sentence for the user.
 */
#include "exchange/Arquivo.h"

#include <archive.h>
#include <archive_entry.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <clocale>
#include <memory>
#include <mutex>

#include "platform/paths/Paths.h"

namespace exchange::arquivo {
namespace {

// libarchive converts names through the C locale; without a UTF-8 one a
// name with an accent fails.
void localeUtf8() {
  // setlocale changes the whole process and may not run in two threads at once, so it is done a
  // single time; concurrent callers wait for it to finish.
  static std::once_flag once;
  std::call_once(once, [] { std::setlocale(LC_CTYPE, "C.UTF-8"); });
}

// These deleters release the libarchive handle on each way out, including the many throws below.
struct Leitura {
  void operator()(archive* a) const { archive_read_free(a); }
};
struct Escrita {
  void operator()(archive* a) const { archive_write_free(a); }
};

// libarchive's failure told in Portuguese, what happened and what to do;
// the library's own text goes to the log.
QString erroDe(archive* a) {
  const char* e = archive_error_string(a);
  const int numero = archive_errno(a);
  qWarning("libarchive %d: %s", numero, e ? e : "");
  const QString texto = e ? QString::fromUtf8(e) : QString();
  if (numero == EILSEQ || texto.contains(QLatin1String("Unrecognized archive format")))
    return QStringLiteral("não é um arquivo compactado ZIP ou RAR, ou chegou incompleto: se veio pela nuvem, espere "
                          "a sincronização terminar e tente de novo");
  // The first letter is left out so that both "Encrypted" and "encrypted", "Passphrase" and
  // "passphrase" match.
  if (texto.contains(QLatin1String("ncrypt")) || texto.contains(QLatin1String("assphrase")))
    return QStringLiteral("o arquivo compactado tem senha: peça ao remetente que o envie sem senha");
  if (numero == ENOSPC) return QStringLiteral("não há espaço livre no disco: libere espaço e tente de novo");
  if (numero == EACCES || numero == EPERM)
    return QStringLiteral("sem permissão para ler ou gravar o arquivo: confira as permissões da pasta");
  if (numero == ENOENT) return QStringLiteral("o arquivo não foi encontrado");
  return QStringLiteral("o arquivo compactado está danificado ou incompleto: peça que seja enviado de novo");
}

}  // namespace

void empacota(const QStringList& arquivos, const QString& destino) {
  localeUtf8();
  const QString parcial = destino + QStringLiteral(".parcial");
  QFile::remove(parcial);
  // Cleans up and returns the exception instead of throwing it, so the throw stays visible at each
  // call. Its argument is built first, while the handle is still valid.
  auto falha = [&](const QString& porque) {
    QFile::remove(parcial);
    return Falha(QStringLiteral("Não foi possível criar o arquivo ") + QFileInfo(destino).fileName() +
                 QStringLiteral(": ") + porque);
  };
  {
    std::unique_ptr<archive, Escrita> a(archive_write_new());
    archive_write_set_format_zip(a.get());
    if (archive_write_open_filename(a.get(), QFile::encodeName(parcial).constData()) != ARCHIVE_OK)
      throw falha(erroDe(a.get()));
    for (const QString& caminho : arquivos) {
      QFile f(caminho);
      if (!f.open(QIODevice::ReadOnly)) throw falha(f.errorString());
      // Read whole, so that the size in the entry's header is the number of bytes written after
      // it.
      const QByteArray dados = f.readAll();
      std::unique_ptr<archive_entry, void (*)(archive_entry*)> e(archive_entry_new(), archive_entry_free);
      // The folder is dropped and just the file name stored. Names in the list should therefore
      // differ: desempacota refuses an archive holding the same name twice.
      archive_entry_set_pathname_utf8(e.get(), QFileInfo(caminho).fileName().toUtf8().constData());
      archive_entry_set_filetype(e.get(), AE_IFREG);
      archive_entry_set_perm(e.get(), 0644);
      archive_entry_set_size(e.get(), dados.size());
      archive_entry_set_mtime(e.get(), QFileInfo(caminho).lastModified().toSecsSinceEpoch(), 0);
      if (archive_write_header(a.get(), e.get()) != ARCHIVE_OK) throw falha(erroDe(a.get()));
      if (archive_write_data(a.get(), dados.constData(), size_t(dados.size())) != dados.size())
        throw falha(erroDe(a.get()));
    }
    // Closing writes the ZIP's central directory and can fail on a full disk, so it is checked
    // before the file gets its final name.
    if (archive_write_close(a.get()) != ARCHIVE_OK) throw falha(erroDe(a.get()));
  }
  // QFile::rename does not overwrite, so an earlier file of that name has to go first.
  QFile::remove(destino);
  if (!QFile::rename(parcial, destino)) throw falha(QStringLiteral("não foi possível dar-lhe o nome final"));
}

QStringList desempacota(const QString& origem, const QString& pasta, const Limites& limites) {
  localeUtf8();
  const QString nomeArquivo = QFileInfo(origem).fileName();
  QStringList feitos;     // final names written
  QStringList parciais;   // temporary files in the folder
  auto desfaz = [&] {
    for (const QString& p : parciais) QFile::remove(p);
  };
  auto falha = [&](const QString& porque) {
    desfaz();
    return Falha(QStringLiteral("O arquivo ") + nomeArquivo + QStringLiteral(" não pôde ser aberto: ") + porque);
  };
  // what the archive holds is refused: it would be at every try
  auto recusa = [&](const QString& porque) {
    desfaz();
    return Recusa(QStringLiteral("O arquivo ") + nomeArquivo + QStringLiteral(" foi recusado: ") + porque);
  };

  std::unique_ptr<archive, Leitura> a(archive_read_new());
  archive_read_support_format_zip(a.get());
  archive_read_support_format_rar(a.get());
  archive_read_support_format_rar5(a.get());
  if (archive_read_open_filename(a.get(), QFile::encodeName(origem).constData(), 64 * 1024) != ARCHIVE_OK)
    throw falha(erroDe(a.get()));
  const QDir dir(pasta);
  qint64 total = 0;
  QStringList nomes;
  for (;;) {
    archive_entry* e = nullptr;
    const int r = archive_read_next_header(a.get(), &e);
    if (r == ARCHIVE_EOF) break;
    // ARCHIVE_WARN means the entry is still usable, so reading goes on; any other result ends the
    // whole unpacking.
    if (r != ARCHIVE_OK && r != ARCHIVE_WARN) throw falha(erroDe(a.get()));
    if (archive_entry_filetype(e) == AE_IFDIR) continue;
    const char* u = archive_entry_pathname_utf8(e);
    // The UTF-8 name is null when libarchive cannot convert it; the raw bytes are then read in the
    // local encoding.
    const QString nome = u ? QString::fromUtf8(u) : QString::fromLocal8Bit(archive_entry_pathname(e));
    // Backslash and colon are ordinary characters in a Linux file name but mean folders and drives
    // on Windows, so they are refused here by name.
    if (!paths::isSafeFileName(nome) || nome.contains(QLatin1Char('\\')) || nome.contains(QLatin1Char(':')))
      throw recusa(QStringLiteral("contém o nome não permitido \"") + nome + QStringLiteral("\""));
    // archives made on Windows carry no Unix file type: only links and
    // devices are refused
    const auto tipo = archive_entry_filetype(e);
    if (tipo != AE_IFREG && tipo != 0)
      throw recusa(QStringLiteral("contém \"") + nome + QStringLiteral("\", que não é um arquivo comum"));
    // Tested before the name is added: with a limit of 3, three files pass and the fourth is
    // refused.
    if (nomes.size() >= limites.arquivos) throw recusa(QStringLiteral("contém arquivos demais"));
    if (nomes.contains(nome)) throw recusa(QStringLiteral("contém \"") + nome + QStringLiteral("\" duas vezes"));
    nomes << nome;
    const QString parcial = dir.filePath(nome + QStringLiteral(".parcial"));
    QFile f(parcial);
    // Listed before the open, so that desfaz also covers a file that fails at once. It keeps
    // parciais in step with nomes, which the renaming loop relies on.
    parciais << parcial;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw falha(f.errorString());
    qint64 tamanho = 0;
    char buf[64 * 1024];
    for (;;) {
      const la_ssize_t n = archive_read_data(a.get(), buf, sizeof buf);
      if (n == 0) break;
      if (n < 0) throw falha(erroDe(a.get()));
      tamanho += n;
      // Counts the bytes really unpacked, not the size the archive declares, and does so before
      // writing. With a limit of 100000, the first block of 65536 is written and the second,
      // reaching 131072, is refused.
      if (tamanho > limites.porArquivo) throw recusa(QStringLiteral("\"") + nome + QStringLiteral("\" é grande demais"));
      if ((total += n) > limites.total) throw recusa(QStringLiteral("o conteúdo é grande demais"));
      if (f.write(buf, n) != n) throw falha(f.errorString());
    }
    f.close();
  }
  // the whole archive was read: only now do the files take their names
  for (int i = 0; i < nomes.size(); ++i) {
    const QString final = dir.filePath(nomes[i]);
    QFile::remove(final);
    if (!QFile::rename(parciais[i], final)) throw falha(QStringLiteral("não foi possível gravar ") + nomes[i]);
    feitos << nomes[i];
  }
  return feitos;
}

QString pastaRecusados() { return paths::toLocal(QStringLiteral("C:\\RepPelm\\Ftp\\Recusados")); }

// Returns the file's new path, or an empty string when it could not be moved and stays where it
// was.
QString poeDeLado(const QString& arquivo, const QString& pasta) {
  if (!QDir().mkpath(pasta)) return QString();
  const QFileInfo origem(arquivo);
  QString destino = QDir(pasta).filePath(origem.fileName());
  // Never replaces a file set aside earlier: with "pedido.zip" taken it tries "pedido_2.zip", then
  // "pedido_3.zip". completeBaseName keeps inner dots, so "a.b.zip" becomes "a.b_2.zip".
  for (int n = 2; QFileInfo::exists(destino); ++n)
    destino = QDir(pasta).filePath(origem.completeBaseName() + QStringLiteral("_%1").arg(n) +
                                   (origem.suffix().isEmpty() ? QString() : QLatin1Char('.') + origem.suffix()));
  if (QFile::rename(arquivo, destino)) return destino;
  if (QFile::copy(arquivo, destino)) {
    // A copy counts as a move once the source is gone. If the source cannot be removed the copy is
    // deleted, so the file does not end up in both places.
    if (QFile::remove(arquivo)) return destino;
    QFile::remove(destino);
  }
  return QString();
}

QString avisoDeLado(const QString& destino, const QString& pasta) {
  // An empty destino is poeDeLado's sign of failure, and the user is then asked to move the file
  // by hand.
  if (destino.isEmpty())
    return QStringLiteral(" O arquivo não pôde ser movido para a pasta de recusados ") + pasta +
           QStringLiteral(": apague-o ou mova-o à mão.");
  return QStringLiteral(" O arquivo foi posto de lado na pasta ") + pasta +
         QStringLiteral(" e não será lido de novo.");
}

}  // namespace exchange::arquivo

/*
 * Turns the installation's two text files into values the program can use. readArqDir loads
 * ArqDir.txt and hands its lines to parseArqDir, which insists on the three database lines and
 * fills in defaults for the next ones; defaultArqDirLines gives the lines of a new installation in
 * that same order. locateArqVideo picks the screen file, creates it when there is none and decodes
 * its last line with parseArqVideoLine. The functions share no state.
 */
#include "data/InstallFiles.h"

#include <QDir>
#include <QFile>

#include "platform/core/Text.h"
#include "platform/paths/Paths.h"

namespace data {

// The parts are joined with no separator added, so pastaDasNuvens must bring its own backslashes
// at both ends.
QString ArqDir::cloudUpdateFolder() const {
  return QStringLiteral("C:\\Users\\") + nomeUsuarioWindows + pastaDasNuvens + nar;
}

std::optional<ArqDir> parseArqDir(const QStringList& lines, QString* error) {
  // A missing line reads as empty, the same as a blank one, so a short list never reads past its
  // end.
  auto line = [&](int i) { return i < lines.size() ? lines.at(i).trimmed() : QString(); };
  ArqDir a;
  a.mainDb = line(0);
  a.transDb = line(1);
  a.localDb = line(2);
  if (a.mainDb.isEmpty() || a.transDb.isEmpty() || a.localDb.isEmpty()) {
    if (error)
      *error = QStringLiteral(
          "O ARQDIR.TXT ESTÁ INCOMPLETO: AS TRÊS PRIMEIRAS LINHAS DEVEM INDICAR OS BANCOS DE "
          "DADOS PRINCIPAL, DE TRANSFERÊNCIA E LOCAL");
    return std::nullopt;
  }
  a.guardaCaminho = paths::folderOf(a.mainDb);
  a.guardaCaminhoTrans = paths::folderOf(a.transDb);
  a.guardaCaminhoLocal = paths::folderOf(a.localDb);
  a.nomeUsuarioWindows = line(3).isEmpty() ? paths::loginName() : line(3);
  a.pastaDasNuvens = line(4).isEmpty() ? QStringLiteral("\\Dropbox\\") : line(4);
  const QString six = line(5);
  // A text of 22 characters or fewer leaves nothing and takes the default below. The sixth line of
  // defaultArqDirLines has 21, so it comes back whole by that route.
  a.nar = six.size() > 22 ? six.left(six.size() - 22) : QString();
  if (a.nar.isEmpty()) a.nar = QStringLiteral("AtualizacaoRemotaPelm");
  a.extra = line(6);
  return a;
}

std::optional<ArqDir> readArqDir(const QString& folder, QString* error) {
  bool ok = false;
  const QStringList lines = core::readWin1252Lines(QDir(folder).filePath(QStringLiteral("ArqDir.txt")), &ok);
  if (!ok) {
    if (error)
      *error = QStringLiteral(
          "ESTOU SEM O ARQDIR (DEVE ESTAR NO MESMO LOCAL DO EXECUTÁVEL) - ESTE ARQUIVO MOSTRA ONDE "
          "ESTÃO OS BANCOS DE DADOS DO SISTEMA ");
    return std::nullopt;
  }
  return parseArqDir(lines, error);
}

QString installedMainDb() { return QStringLiteral("C:\\RepPelm\\DadosFB\\QUIMBPELM_FB.FDB"); }
QString installedTransDb() { return QStringLiteral("C:\\RepPelm\\DadosFB\\QUIMBPELMTRANS_FB.FDB"); }
QString installedLocalDb() { return QStringLiteral("C:\\RepPelm\\DadosFB\\QUIMBPELMLOCAL_FB.FDB"); }

QStringList defaultArqDirLines() {
  return {installedMainDb(), installedTransDb(), installedLocalDb(), QString(),
          QStringLiteral("\\Dropbox\\"), QStringLiteral("AtualizacaoRemotaPelm"),
          QStringLiteral("C:\\RepPelm")};
}

// Reads fixed columns, not fields split at the slashes: 30/S/000 gives perVid 0.30, telExp 1 and
// panRed 0, while 05/N/015 gives 0.05, 0 and 15. A blank line gives 0, 1 and 0.
core::Scaling parseArqVideoLine(const QString& line) {
  core::Scaling s;
  bool ok = false;
  const int per = line.left(2).trimmed().toInt(&ok);
  // Letters where the percentage goes mean no reduction.
  s.perVid = ok && per >= 0 ? per / 100.0 : 0.0;
  s.telExp = line.mid(3, 1) == QLatin1String("N") ? 0 : 1;
  const int red = line.mid(5, 3).trimmed().toInt(&ok);
  s.panRed = ok ? red : 0;
  return s;
}

QString locateArqVideo(const QString& workingFolder, core::Scaling* scaling) {
  const QString user = paths::loginName();
  const QStringList candidates = {
      QStringLiteral("C:\\Users\\") + user + QStringLiteral("\\OneDrive\\Área de Trabalho\\ConfPelm\\ArqVideo.txt"),
      QStringLiteral("C:\\Users\\") + user + QStringLiteral("\\OneDrive\\Desktop\\ConfPelm\\ArqVideo.txt"),
      QStringLiteral("C:\\Users\\") + user + QStringLiteral("\\Área de Trabalho\\ConfPelm\\ArqVideo.txt"),
      QStringLiteral("C:\\Users\\") + user + QStringLiteral("\\Desktop\\ConfPelm\\ArqVideo.txt"),
  };
  QString chosen;
  // There is no break on a hit: a later candidate replaces an earlier one, so the list runs from
  // lowest to highest priority.
  for (const QString& c : candidates) {
    const QString local = paths::toLocal(c);
    if (QFile::exists(local)) chosen = local;
  }
  if (chosen.isEmpty()) {
    chosen = QDir(workingFolder).filePath(QStringLiteral("ArqVideo.txt"));
    if (!QFile::exists(chosen)) core::writeWin1252Lines(chosen, {QStringLiteral("30/S/000")});
  }
  const QStringList lines = core::readWin1252Lines(chosen);
  if (scaling) *scaling = parseArqVideoLine(lines.isEmpty() ? QStringLiteral("30/S/000") : lines.last());
  return chosen;
}

}  // namespace data

/*
 * Checks how two text files of an installation are decoded: ArqDir.txt, whose lines have meaning
 * by position, and ArqVideo.txt, whose last line gives the screen scaling. The parsing functions
 * get literal lines, so their rules stand as tables of input and expected values. The functions
 * that look for the files run against a TestInstallation, whose working folder and home directory
 * the tests fill.
 */
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "data/InstallFiles.h"
#include "platform/core/Text.h"
#include "support/TestEnv.h"

namespace {
QStringList lines(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}
}  // namespace

TEST(ArqDir, DecodesFoldersAndDefaults) {
  // An absent or empty fourth line falls back to this variable, fixed here so that the later rows
  // can expect "maria".
  qputenv("USER", "maria");
  struct Case {
    QStringList in;
    const char *folder1, *folder3, *user, *cloud, *nar;
  } cases[] = {
      // the installed file
      {lines({"C:\\RepPelm\\DadosFB\\QUIMBPELM_FB.FDB", "C:\\RepPelm\\DadosFB\\QUIMBPELMTRANS_FB.FDB",
              "C:\\RepPelm\\DadosFB\\QUIMBPELMLOCAL_FB.FDB", "joao", "\\OneDrive\\", "",
              "C:\\RepPelm"}),
       "C:\\RepPelm\\DadosFB\\", "C:\\RepPelm\\DadosFB\\", "joao", "\\OneDrive\\", "AtualizacaoRemotaPelm"},
      // only three lines: the logged-in user and the default cloud folder
      {lines({"D:\\Banco\\PRINCIPAL.FDB", "D:\\Banco\\TRANS.FDB", "E:\\Local\\LOCAL.FDB"}), "D:\\Banco\\",
       "E:\\Local\\", "maria", "\\Dropbox\\", "AtualizacaoRemotaPelm"},
      // line 6 loses its last 22 characters
      {lines({"a\\b.fdb", "a\\c.fdb", "a\\d.fdb", "", "", "MinhaPasta1234567890123456789012"}), "a\\", "a\\",
       "maria", "\\Dropbox\\", "MinhaPasta"},
      // a server database's folder ends at its last slash; no separator, no folder
      {lines({"127.0.0.1:/srv/pelm/M.FDB", "127.0.0.1:/srv/pelm/T.FDB", "L.FDB"}), "127.0.0.1:/srv/pelm/", "", "maria",
       "\\Dropbox\\", "AtualizacaoRemotaPelm"},
  };
  for (const auto& c : cases) {
    const auto a = data::parseArqDir(c.in);
    ASSERT_TRUE(a.has_value()) << c.in.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(a->guardaCaminho, QString::fromUtf8(c.folder1));
    EXPECT_EQ(a->guardaCaminhoLocal, QString::fromUtf8(c.folder3));
    EXPECT_EQ(a->nomeUsuarioWindows, QString::fromUtf8(c.user));
    EXPECT_EQ(a->pastaDasNuvens, QString::fromUtf8(c.cloud));
    EXPECT_EQ(a->nar, QString::fromUtf8(c.nar));
  }
  // With four lines the cloud folder and nar take their defaults, so only "ana" comes from the
  // input.
  EXPECT_EQ(data::parseArqDir(lines({"C:\\a.fdb", "C:\\b.fdb", "C:\\c.fdb", "ana"}))->cloudUpdateFolder(),
            QStringLiteral("C:\\Users\\ana\\Dropbox\\AtualizacaoRemotaPelm"));
}

TEST(ArqDir, MissingOrShortFileIsRefusedWithAMessage) {
  testsupport::TestInstallation inst(false);
  QString error;
  EXPECT_FALSE(data::readArqDir(inst.folder(), &error).has_value());
  EXPECT_TRUE(error.startsWith(QStringLiteral("ESTOU SEM O ARQDIR")));
  // The file now exists but holds a single path, so the message changes from missing to
  // incomplete.
  core::writeWin1252Lines(inst.file(QStringLiteral("ArqDir.txt")), {QStringLiteral("C:\\x.fdb"), QString()});
  EXPECT_FALSE(data::readArqDir(inst.folder(), &error).has_value());
  EXPECT_TRUE(error.contains(QStringLiteral("INCOMPLETO")));
}

TEST(ArqVideo, DecodesTheLastLine) {
  struct Case {
    // perVid is the first part over 100, telExp is 0 for N and 1 for S, X or nothing, and panRed
    // is the third part. A number that is unreadable counts as 0: "25/X/abc" gives 0.25, 1, 0.
    const char* line;
    double perVid;
    int telExp, panRed;
  } cases[] = {
      {"30/S/000", 0.30, 1, 0},   {"00/N/000", 0.0, 0, 0},  {"30/S/120", 0.30, 1, 120},
      {"25/X/abc", 0.25, 1, 0},   {"ab/N/010", 0.0, 0, 10}, {"30", 0.30, 1, 0},
  };
  for (const auto& c : cases) {
    const core::Scaling s = data::parseArqVideoLine(QString::fromUtf8(c.line));
    EXPECT_DOUBLE_EQ(s.perVid, c.perVid) << c.line;
    EXPECT_EQ(s.telExp, c.telExp) << c.line;
    EXPECT_EQ(s.panRed, c.panRed) << c.line;
  }
}

TEST(ArqVideo, TheLastExistingDesktopFileWinsElseOneIsCreated) {
  testsupport::TestInstallation inst(false);
  core::Scaling s;
  // none anywhere: created in the working folder with the default line
  QString path = data::locateArqVideo(inst.folder(), &s);
  EXPECT_EQ(path, inst.file(QStringLiteral("ArqVideo.txt")));
  EXPECT_EQ(core::readWin1252Lines(path), QStringList{QStringLiteral("30/S/000")});
  // The default line takes 30% off the width: 1920 * 0.70 = 1344.
  EXPECT_EQ(s.designWidth(1920), 1344);

  const QString oneDrive = inst.home() + QStringLiteral("/OneDrive/Desktop/ConfPelm");
  const QString desktop = inst.home() + QStringLiteral("/Desktop/ConfPelm");
  QDir().mkpath(oneDrive);
  QDir().mkpath(desktop);
  core::writeWin1252Lines(oneDrive + QStringLiteral("/ArqVideo.txt"), {QStringLiteral("10/S/000")});
  // Two lines, to show that the last one counts: the first would give 0.99 and 1.
  core::writeWin1252Lines(desktop + QStringLiteral("/ArqVideo.txt"),
                          {QStringLiteral("99/S/999"), QStringLiteral("00/N/000")});
  // The file the first call made in the working folder is still there, yet a desktop one goes
  // before it.
  path = data::locateArqVideo(inst.folder(), &s);
  EXPECT_EQ(path, desktop + QStringLiteral("/ArqVideo.txt"));
  EXPECT_EQ(s.telExp, 0);
  EXPECT_DOUBLE_EQ(s.perVid, 0.0);
}

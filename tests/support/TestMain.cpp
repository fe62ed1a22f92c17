// Test entry: a QApplication on the offscreen platform and a lock folder for
// the embedded Firebird engine that lives as long as the process.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

#include "app_init.h"

namespace {

// A critical message is a fault of the program (an opener naming a field a
// window lacks, ...): the test that caused it fails.
void failOnCritical(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) ADD_FAILURE() << "critical: " << text.toStdString();
  std::fprintf(stderr, "%s\n", qPrintable(text));
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir locks;
  qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
  qputenv("REPPELM_LOCKDIR", locks.path().toLocal8Bit());
  QApplication app(argc, argv);
  testsupport::initialiseTestApplication();
  qInstallMessageHandler(failOnCritical);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

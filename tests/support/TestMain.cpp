// Test entry: a QApplication on the offscreen platform and a lock folder for
// the embedded Firebird engine that lives as long as the process.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>

#include "app_init.h"
#include "platform/ui/Aplicacao.h"
#include "support/TestEnv.h"

int main(int argc, char** argv) {
  // REPPELM_TEST_SCREEN (e.g. 1366x768) gives the offscreen platform a
  // screen of that size
  QTemporaryDir screens;
  testsupport::plataformaOffscreen(qgetenv("REPPELM_TEST_SCREEN"), screens);
  qputenv("LC_ALL", "C.UTF-8");
  // password verifiers made with the library's minimum limits: the tests
  // make hundreds of them
  qputenv("REPPELM_TEST_PWHASH_MIN", "1");
  QTemporaryDir locks;
  qputenv("FIREBIRD_LOCK", locks.path().toLocal8Bit());
  qputenv("REPPELM_LOCKDIR", locks.path().toLocal8Bit());
  // the program's application object: its guard at the event loop's edge
  ui::Aplicacao app(argc, argv);
  testsupport::initialiseTestApplication();
  // a critical message is a fault of the program: the test that caused it fails
  qInstallMessageHandler(testsupport::handleMessage);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

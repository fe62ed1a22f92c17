#pragma once
// Python scripts the tests run to write workbooks with other programs'
// libraries (openpyxl, xlwt) and to read ours back with them.
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace testexcel {

// Runs the script with the arguments; returns its standard output. A
// failing script fails the test with its error output.
inline QByteArray python(const QString& script, const QStringList& args = {}) {
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral("-c"), script} + args);
  if (!p.waitForFinished(60000)) {
    ADD_FAILURE() << "python não terminou";
    return {};
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    ADD_FAILURE() << "python falhou: " << p.readAllStandardError().toStdString();
  return p.readAllStandardOutput();
}

inline QJsonDocument pythonJson(const QString& script, const QStringList& args = {}) {
  return QJsonDocument::fromJson(python(script, args));
}

}  // namespace testexcel

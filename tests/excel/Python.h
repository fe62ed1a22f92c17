#pragma once
// Python scripts the tests run to write workbooks with other programs'
// libraries (openpyxl, xlwt) and to read ours back with them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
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

// A workbook's first sheet as openpyxl reads it: its rows from the first,
// each a list of its values (an empty cell as "").
inline QJsonArray linhasLidas(const QString& arquivo) {
  return pythonJson(QStringLiteral(R"(import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[c if c is not None else '' for c in r] for r in ws.iter_rows(values_only=True)]))
)"),
                    {arquivo})
      .array();
}

// How the tests compare a cell openpyxl read: a text as it stands, a number
// "n:<value>|<number format>", a date "d:<yyyy-mm-dd>|<number format>" (the
// format as the file keeps it, "General" for none), so a test sees a
// figure's type and how it is shown. Python, defining lida(cell).
inline const QString kCelulaLida = QStringLiteral(R"(
def lida(c):
    v = c.value
    if v is None:
        return ''
    if isinstance(v, str):
        return v
    if hasattr(v, 'isoformat'):
        return 'd:' + v.isoformat()[:10] + '|' + c.number_format
    if isinstance(v, float) and v.is_integer():
        v = int(v)
    return 'n:' + str(v) + '|' + c.number_format
)");

// A workbook's cells, "A1" -> the cell as kCelulaLida gives it.
inline QJsonObject celulasLidas(const QString& arquivo) {
  return pythonJson(QStringLiteral("import json, sys, openpyxl\n") + kCelulaLida + QStringLiteral(R"(
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps({c.coordinate: lida(c) for row in ws.iter_rows() for c in row if c.value is not None}))
)"),
                    {arquivo})
      .object();
}

}  // namespace testexcel

#pragma once
// What the import tests share: an installation on a copy of the fixture,
// sheets written as real .xlsx files and read back by the program's reader,
// and the refusals workbook read with openpyxl.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "excel/Python.h"
#include "platform/excel/NovaPlanilha.h"
#include "support/TestEnv.h"
#include "tools/ImportaPlanilha.h"

namespace importa_teste {

class Base : public ::testing::Test {
 protected:
  testsupport::TestInstallation inst;
  data::DataModule& dm = inst.dm();
  testsupport::ScriptedDialogs dlg;

  // Sheet rows from row 1; an empty text leaves the cell empty.
  QString grava(const QVector<QStringList>& linhas, const QString& nome = QStringLiteral("entrada.xlsx")) {
    excel::NovaPlanilha p;
    for (int r = 0; r < linhas.size(); ++r)
      for (int c = 0; c < linhas[r].size(); ++c)
        if (!linhas[r][c].isEmpty()) p.texto(r + 1, c + 1, linhas[r][c]);
    const QString arq = inst.file(nome);
    p.grava(arq);
    return arq;
  }
  excel::Folha folha(const QVector<QStringList>& linhas) { return excel::leFolha(grava(linhas)); }
  // Field k in column k, for the first n fields.
  static QHash<int, int> diretas(int n) {
    QHash<int, int> m;
    for (int k = 1; k <= n; ++k) m.insert(k, k);
    return m;
  }
  // The rows of the newest workbook the program showed from C:\RepPelm\Planilhas,
  // read by openpyxl (every cell as text, empty as "").
  QVector<QStringList> ultimaPlanilhaMostrada() {
    QDir d(inst.file(QStringLiteral("Planilhas")));
    const QStringList arqs = d.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    if (arqs.isEmpty()) {
      ADD_FAILURE() << "nenhuma planilha mostrada";
      return {};
    }
    return lePlanilha(d.filePath(arqs.first()));
  }
  static QVector<QStringList> lePlanilha(const QString& arq) {
    const QJsonDocument j = testexcel::pythonJson(QStringLiteral(R"(
import sys, json, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
out = []
for row in ws.iter_rows(values_only=True):
    out.append(['' if v is None else (str(int(v)) if isinstance(v, float) and v == int(v) else str(v)) for v in row])
print(json.dumps(out))
)"),
                                                          {arq});
    QVector<QStringList> out;
    for (const auto& r : j.array()) {
      QStringList l;
      for (const auto& c : r.toArray()) l << c.toString();
      out << l;
    }
    return out;
  }
};

}  // namespace importa_teste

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
  // read by openpyxl (lePlanilha).
  QVector<QStringList> ultimaPlanilhaMostrada() {
    QDir d(inst.file(QStringLiteral("Planilhas")));
    const QStringList arqs = d.entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Time);
    if (arqs.isEmpty()) {
      ADD_FAILURE() << "nenhuma planilha mostrada";
      return {};
    }
    return lePlanilha(d.filePath(arqs.first()));
  }
  // Rows from row 1, each cell as testexcel::kCelulaLida gives it (a text as
  // it stands, "n:12|#,##0.00", "d:2026-03-04|dd/mm/yyyy"; empty as "").
  static QVector<QStringList> lePlanilha(const QString& arq) {
    const QJsonDocument j = testexcel::pythonJson(QStringLiteral("import sys, json, openpyxl\n") + testexcel::kCelulaLida +
                                                      QStringLiteral(R"(
ws = openpyxl.load_workbook(sys.argv[1]).active
print(json.dumps([[lida(c) for c in row] for row in ws.iter_rows()]))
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

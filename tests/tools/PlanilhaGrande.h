/*
 * Generates an .xlsx customer sheet of any requested length for import tests. Cell values derive
 * from the row index, so the same count gives the same cells. Addresses, contact data and CNPJs
 * from cnpjValido together fill columns 0 to 36. Success means the workbook could be created and
 * closed.
 */
#pragma once
// A whole office's customer file, written the way a spreadsheet program
// streams a sheet out (row after row, texts in their cells, numbers as
// numbers): a heading row, then one customer of 37 columns per row.
#include <xlsxwriter.h>

#include <QFile>
#include <QString>

#include "Cnpjs.h"

namespace importa_teste {

inline bool planilhaDeClientes(const QString& arquivo, int clientes) {
  lxw_workbook_options opcoes{};
  // Each row is flushed to disk once a later one starts, so rows must be written in ascending
  // order; columns within the current row may come in any order.
  opcoes.constant_memory = LXW_TRUE;
  lxw_workbook* wb = workbook_new_opt(QFile::encodeName(arquivo).constData(), &opcoes);
  if (!wb) return false;
  lxw_worksheet* ws = workbook_add_worksheet(wb, "Clientes");
  static const char* const ufs[] = {"SP", "MG", "RJ", "PR", "SC", "RS", "GO", "BA"};
  const auto texto = [&](lxw_row_t l, lxw_col_t c, const QString& t) {
    worksheet_write_string(ws, l, c, t.toUtf8().constData(), nullptr);
  };
  for (int c = 0; c < 37; ++c) texto(0, lxw_col_t(c), QStringLiteral("CAMPO %1").arg(c + 1));
  for (int i = 0; i < clientes; ++i) {
    const auto l = lxw_row_t(i + 1);
    const QString n = QString::number(i);
    const QString uf = QString::fromLatin1(ufs[i % 8]);
    // The prefix stays within 10000 to 99998, always five digits: i = 1234 gives 11234-234, and i
    // = 89999 wraps to 10000-999.
    const QString cep = QStringLiteral("%1-%2").arg(10000 + i % 89999, 5, 10, QLatin1Char('0')).arg(i % 1000, 3, 10, QLatin1Char('0'));
    // main, billing and delivery address: street, number, complement,
    // district, city, state, postal code
    for (const int base : {5, 17, 26}) {
      // The blocks cover columns 5-11, 17-23 and 26-32; the writes below fill the gaps.
      texto(l, lxw_col_t(base), QStringLiteral("RUA DAS PALMEIRAS ") + n);
      worksheet_write_number(ws, l, lxw_col_t(base + 1), 100 + i % 900, nullptr);
      texto(l, lxw_col_t(base + 2), QStringLiteral("SALA %1").arg(i % 50));
      texto(l, lxw_col_t(base + 3), QStringLiteral("BAIRRO %1").arg(i % 300));
      texto(l, lxw_col_t(base + 4), QStringLiteral("CIDADE %1").arg(i % 500));
      texto(l, lxw_col_t(base + 5), uf);
      texto(l, lxw_col_t(base + 6), cep);
    }
    texto(l, 0, QStringLiteral("CLIENTE ") + n + QStringLiteral(" COMERCIO DE CALCADOS LTDA"));
    texto(l, 1, QStringLiteral("LOJA ") + n);
    texto(l, 2, QString::number(100000000 + i));
    // For i = 0 this is 10000000000145; columns 15 and 24 repeat the row's number.
    texto(l, 3, cnpjValido(i));
    texto(l, 4, QStringLiteral("CONTATO ") + n);
    texto(l, 12, QStringLiteral("(16) 3333-%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    texto(l, 13, QStringLiteral("(16) 99999-%1").arg(i % 10000, 4, 10, QLatin1Char('0')));
    texto(l, 14, QStringLiteral("cliente%1@loja.com.br").arg(i));
    texto(l, 15, cnpjValido(i));
    texto(l, 16, QString::number(100000000 + i));
    texto(l, 24, cnpjValido(i));
    texto(l, 25, QString::number(100000000 + i));
    worksheet_write_number(ws, l, 33, i % 20, nullptr);
    worksheet_write_number(ws, l, 34, i % 7, nullptr);
    texto(l, 35, QStringLiteral("SUF") + n);
    worksheet_write_number(ws, l, 36, i % 3, nullptr);
  }
  // Closing assembles the file and frees wb, which must not be used afterwards.
  return workbook_close(wb) == LXW_NO_ERROR;
}

}  // namespace importa_teste

#pragma once
#include <QDate>
#include <QString>
#include <atomic>
#include <map>
#include <optional>
#include <utility>

#include "platform/excel/Planilha.h"

// A new one-sheet workbook, held in memory while a window fills it (it may
// grow across several runs) and written as .xlsx when it is shown. Cells are
// addressed (row, column) from 1, as the spreadsheet numbers them; a text is
// always a text, also one that starts with "=".
//
// Figures are number cells and dates date cells, each shown through the
// system's own display mask, so the sheet shows what the windows and printed
// reports show ("R$ 1.650,00", "05 . 03 . 2024") and its columns can still be
// summed, sorted and charted. Codes (CNPJ, CEP, product and order codes) are
// texts.
//
//   excel::NovaPlanilha p;
//   p.texto(7, 1, QStringLiteral("CÓDIGO"), true);
//   p.numero(8, 6, 12.5, excel::Formato::Dinheiro);
//   p.numeroMascarado(8, 7, 1650, QStringLiteral("R$ #,##0.00"));
//   p.dataMascarada(8, 8, QDate(2024, 3, 5), QStringLiteral("dd . MM . yyyy"));
//   const auto m = excel::mostra(p, QStringLiteral("Pedido_12"));
namespace excel {

enum class Formato {
  Geral,
  Inteiro,     // #,##0
  Dinheiro,    // #,##0.00
  Percentual,  // a plain per cent (10 is ten per cent), shown as 10,00%
  Data,        // dd/mm/yyyy
};

class NovaPlanilha {
 public:
  explicit NovaPlanilha(const QString& nomeFolha = QStringLiteral("Planilha1"));

  void texto(int linha, int coluna, const QString& valor, bool negrito = false);
  void numero(int linha, int coluna, double valor, Formato formato = Formato::Geral, bool negrito = false);
  void data(int linha, int coluna, const QDate& valor, bool negrito = false);
  // A figure shown through a mask of the system's (core::formatFloat's:
  // "#,##0.00", "R$ #,##0.00", "##,###,##0.00", "0").
  void numeroMascarado(int linha, int coluna, double valor, const QString& mascara, bool negrito = false);
  // A date shown through a date mask of the system's ("dd/MM/yyyy",
  // "dd . MM . yyyy"); an invalid date leaves the cell empty.
  void dataMascarada(int linha, int coluna, const QDate& valor, const QString& mascara, bool negrito = false);
  // A column's width in characters; columns without one fit their contents.
  void largura(int coluna, double caracteres);

  // What a cell holds (numbers as given: a per cent as the plain number).
  Celula celula(int linha, int coluna) const;
  Formato formato(int linha, int coluna) const;
  // The text the cell shows: a figure or a date through its mask.
  QString mostrado(int linha, int coluna) const;
  // The cell's number format as the workbook keeps it (empty: General).
  QString codigoDoFormato(int linha, int coluna) const;
  bool negrito(int linha, int coluna) const;
  int ultimaLinha() const;
  bool vazia() const { return m_celulas.empty(); }
  const QString& nomeFolha() const { return m_nome; }

  // Writes the workbook. Throws Erro; a failed write leaves no file behind
  // and never half of one. cancelada, set from another thread, stops the
  // write soon with Cancelada, leaving no file either.
  void grava(const QString& arquivo, const std::atomic<bool>* cancelada = nullptr) const;

 private:
  struct Valor {
    Celula celula;
    Formato formato = Formato::Geral;
    QString mascara;  // the system's mask of a figure or a date; empty: the format's
    bool negrito = false;
  };
  void poe(int linha, int coluna, Valor v);
  static QString mostrado(const Valor& v);

  QString m_nome;
  std::map<std::pair<int, int>, Valor> m_celulas;
  std::map<int, double> m_larguras;
};

// The spreadsheet's number format that shows what a mask of the system
// shows: a figure's (formatFloat's "R$ #,##0.00" -> "\"R$ \"#,##0.00") or a
// date's ("dd . MM . yyyy" -> "dd\" . \"mm\" . \"yyyy").
QString codigoExcelDeNumero(const QString& mascara);
QString codigoExcelDeData(const QString& mascara);

// Shows a workbook to the user, as the system shows what it exports: written
// into the folder C:\RepPelm\Planilhas under the name given plus a stamp,
// then opened with the desktop's spreadsheet program. Throws Erro when it
// cannot be written.
struct Mostrada {
  QString arquivo;
  bool aberta = false;  // a program took it
};
Mostrada mostra(const NovaPlanilha& planilha, const QString& nome);
// mostra in two steps, for a workbook written off the window's thread: the
// file it would write (not there yet), and a workbook written there opened
// (said as mostraNaJanela says it when no program opened it).
QString destinoMostrado(const QString& nome);
Mostrada abreNaJanela(const QString& arquivo);
// The same on the desktop's answer asked before (shell::desktopHasProgramFor,
// off the window's thread).
Mostrada abreNaJanela(const QString& arquivo, bool haPrograma);

// mostra for a window: when no program of the desktop opened the workbook,
// says where it was written; nullopt, after a box with the reason, when it
// could not be written.
std::optional<Mostrada> mostraNaJanela(const NovaPlanilha& planilha, const QString& nome);

// What a window says of a workbook the desktop's program opened: feito and
// the folder the file lies in.
QString avisoAberta(const Mostrada& m, const QString& feito = QStringLiteral("PROCESSO EFETIVADO.."));

}  // namespace excel

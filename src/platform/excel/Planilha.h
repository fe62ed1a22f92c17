#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

// Workbooks read without a spreadsheet program: .xlsx (the zip container and
// its XML parts) and the old binary .xls. A sheet is read into memory as
// its XML streams by, row by row, into compact cells (their texts in one
// block), so the imports can walk it as a grid of texts; its used range
// runs from A1 to the last cell that holds a value.
//
//   excel::Folha f = excel::leFolha(path);             // the first worksheet
//   for (int r = 0; r < f.linhas(); ++r) codigo = f.texto(r, 0);
namespace excel {

// A workbook that cannot be read, with the text the user is shown.
class Erro : public std::runtime_error {
 public:
  explicit Erro(const QString& texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
  const QString& texto() const { return m_texto; }

 private:
  QString m_texto;
};

// A read stopped by the user (Limites::cancelada), or a write
// (NovaPlanilha::grava).
class Cancelada : public Erro {
 public:
  explicit Cancelada(const QString& texto = QStringLiteral("Leitura da planilha cancelada.")) : Erro(texto) {}
};

// What a read may take. Past any of them the read stops with an Erro, soon
// and without holding more than the bound, so a huge or hostile file (a zip
// bomb, one endless text, millions of empty texts) never holds the program.
// Memory is what bounds a sheet, not its count of cells: a whole office's
// customer file (100 000 rows of 37 columns) takes a few hundred megabytes.
struct Limites {
  qint64 memoria = 1'000'000'000;   // bytes the sheet's cells and texts hold, counted as they are read
  qint64 caracteresTexto = 32'767;  // characters of one text (what a spreadsheet program lets a cell hold)
  qint64 linhas = 1'048'576;        // rows written in one sheet of a .xlsx, empty ones too (a sheet's height)
  qint64 bytesXml = 1'000'000'000;  // uncompressed bytes of all the parts of a .xlsx read together
  qint64 partes = 10'000;           // entries of a .xlsx's container
  qint64 bytesArquivo = 200'000'000;  // size of the file itself
  // Set from another thread to stop the read soon, with Cancelada.
  const std::atomic<bool>* cancelada = nullptr;
};

enum class Tipo : quint8 { Vazia, Texto, Numero, Data, Logico, Erro };

struct Celula {
  Tipo tipo = Tipo::Vazia;
  QString texto;     // Texto and Erro
  double numero = 0; // Numero; Data as a serial of the 1900 system; Logico 0 or 1

  // The text an import reads from the grid: texts as they stand; numbers in
  // plain decimal form with the decimal comma, no thousands separator and no
  // exponent (leading zeros a number showed are lost); dates dd/mm/yyyy
  // (with hh:mm:ss when they carry a time); empty cells "".
  QString comoTexto() const;
  // A number cell, or a text that holds a number in Brazilian ("1.234,56")
  // or plain ("1234.56") form; nullopt otherwise.
  std::optional<double> comoNumero() const;
  // A date cell, or a text dd/mm/yyyy; invalid otherwise.
  QDate comoData() const;
};

class Folha {
 public:
  Folha();
  const QString& nome() const;
  // The used range: rows and columns up to the last cell with a value.
  int linhas() const;
  int colunas() const;
  bool vazia() const { return linhas() == 0; }
  // Counted from 0; outside the used range a cell is empty.
  Celula celula(int linha, int coluna) const;
  QString texto(int linha, int coluna) const { return celula(linha, coluna).comoTexto(); }
  // A field of a column map: colunaExcel counts from 1 (column A); a field
  // without a column reads ".", a column beyond the sheet "".
  QString campo(int linha, std::optional<int> colunaExcel) const;
  // No cell of the row holds a value.
  bool linhaVazia(int linha) const;

  // Builds a sheet (the readers, and tests).
  class Montagem;

 private:
  struct Dados;
  std::shared_ptr<const Dados> m_d;
  friend class Montagem;
};

class Folha::Montagem {
 public:
  // arquivo: the file the messages name.
  Montagem(const QString& nome, const Limites& limites, const QString& arquivo = QString());
  ~Montagem();
  // Counted from 0. Empty texts add nothing.
  void texto(int linha, int coluna, QStringView valor, Tipo tipo = Tipo::Texto);
  void numero(int linha, int coluna, double valor, Tipo tipo = Tipo::Numero);
  // The workbook's table of shared texts, given one by one before any
  // cell; returns the text's number, which a cell then names.
  int compartilhado(QStringView texto);
  int compartilhados() const;
  void compartilhado(int linha, int coluna, int indice);
  Folha termina();
  // What the sheet holds so far, in bytes.
  qint64 bytes() const;

 private:
  void conta(int linha, int coluna);
  void reserva(qint64 bytes);
  std::unique_ptr<Dados> m_d;
  Limites m_lim;
  QString m_arquivo;
};

// The worksheets of a workbook, in tab order.
QStringList folhas(const QString& arquivo, const Limites& limites = {});
// One worksheet (the first by default). Throws Erro: a file that is not a
// workbook, is protected by a password, damaged or cut short, or larger
// than the limits.
Folha leFolha(const QString& arquivo, int indice = 0, const Limites& limites = {});

// ---- conversions shared with the writers and the imports

// A number as the grid shows it: up to 15 significant digits, decimal
// comma, no exponent (1234.5 -> "1234,5", 1e-5 -> "0,00001").
QString textoDeNumero(double valor);
// A number typed in a cell as text: Brazilian ("1.234,56", "10,5") or plain
// ("1234.56") form, with an optional sign and surrounding blanks. Without a
// comma, a single dot is a decimal point unless exactly three digits follow
// it ("1.000" is a thousand). nullopt for anything else.
std::optional<double> numeroDeTexto(const QString& texto);
// Serial of the 1900 date system (1 = 01/01/1900, with its fictitious
// 29/02/1900) and back; fractions are the time of day.
QDateTime dataDeSerial(double serial);
double serialDeData(const QDateTime& quando);

}  // namespace excel

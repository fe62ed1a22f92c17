// .xls, the binary workbook of the older spreadsheet programs, through
// FreeXL. Its container is also where an encrypted .xlsx lives, so a file
// that FreeXL refuses is looked at once more to say which it was.
#include <freexl.h>

#include <QFile>

#include "platform/excel/Leitores.h"

namespace excel::detalhe {

namespace {

// Owns the FreeXL handle of one open workbook. What h() returns is borrowed and must not be used
// once this object is gone.
class Xls {
 public:
  explicit Xls(const QString& arquivo) : m_arquivo(arquivo) {
    const int r = freexl_open(QFile::encodeName(arquivo).constData(), &m_h);
    if (r != FREEXL_OK) {
      // Encryption is looked for before the FreeXL code is read: an encrypted .xlsx sits in a
      // compound file without a Workbook stream, and would otherwise be reported as no workbook at
      // all.
      if (documentoCriptografado(arquivo)) throw protegida(arquivo);
      if (r == FREEXL_BIFF_WORKBOOK_NOT_FOUND) throw naoEPlanilha(arquivo);
      throw detalhe::danificada(arquivo);
    }
    unsigned int senha = 0;
    if (freexl_get_info(m_h, FREEXL_BIFF_PASSWORD, &senha) == FREEXL_OK && senha == FREEXL_BIFF_OBFUSCATED)
      throw protegida(arquivo);
  }
  ~Xls() {
    if (m_h) freexl_close(m_h);
  }
  // A copy would hold the same handle, and both destructors would close it.
  Xls(const Xls&) = delete;
  Xls& operator=(const Xls&) = delete;

  const void* h() const { return m_h; }
  QStringList folhas() const {
    unsigned int n = 0;
    freexl_get_info(m_h, FREEXL_BIFF_SHEET_COUNT, &n);
    QStringList nomes;
    for (unsigned short i = 0; i < n; ++i) {
      const char* nome = nullptr;
      // A sheet whose name can't be had still takes its place in the list, the third as
      // "Planilha3", so a position here stays the index FreeXL knows the sheet by.
      nomes << (freexl_get_worksheet_name(m_h, i, &nome) == FREEXL_OK && nome ? QString::fromUtf8(nome)
                                                                            : QStringLiteral("Planilha%1").arg(i + 1));
    }
    return nomes;
  }
  Erro danificada() const { return detalhe::danificada(m_arquivo); }

 private:
  QString m_arquivo;
  const void* m_h = nullptr;
};

}  // namespace

// A plain byte search, without parsing the directory. A file that can't be opened gives false,
// which leaves the constructor to report its FreeXL error.
bool documentoCriptografado(const QString& arquivo) {
  // the compound file's directory names its streams in UTF-16; an encrypted
  // Office document has EncryptionInfo and EncryptedPackage instead of a
  // Workbook
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray marca = QByteArray("E\0n\0c\0r\0y\0p\0t\0e\0d\0P\0a\0c\0k\0a\0g\0e\0", 32);
  QByteArray anterior;
  while (!f.atEnd()) {
    const QByteArray bloco = anterior + f.read(1 << 20);
    if (bloco.contains(marca)) return true;
    // The tail goes in front of the next block, so a name split between two reads of 1 MiB is
    // still found.
    anterior = bloco.right(marca.size());
  }
  return false;
}

QStringList folhasXls(const QString& arquivo) { return Xls(arquivo).folhas(); }

Folha leXls(const QString& arquivo, int indice, const Limites& limites) {
  Xls x(arquivo);
  const QStringList nomes = x.folhas();
  // Must come before the index is narrowed to unsigned short and used in nomes.at().
  confereFolha(arquivo, int(nomes.size()), indice);
  // FreeXL gives dimensions and cells of the active sheet only, so the selection precedes both.
  if (freexl_select_active_worksheet(x.h(), (unsigned short)indice) != FREEXL_OK) throw x.danificada();
  unsigned int linhas = 0;
  unsigned short colunas = 0;
  if (freexl_worksheet_dimensions(x.h(), &linhas, &colunas) != FREEXL_OK) throw x.danificada();
  Folha::Montagem m(nomes.at(indice), limites, arquivo);
  for (unsigned int l = 0; l < linhas; ++l) {
    for (unsigned short c = 0; c < colunas; ++c) {
      FreeXL_CellValue v;
      const int r = freexl_get_cell_value(x.h(), l, c, &v);
      // Ends this row alone; the next one is still read.
      if (r == FREEXL_ILLEGAL_CELL_ROW_COL) break;
      if (r != FREEXL_OK) throw x.danificada();
      switch (v.type) {
        case FREEXL_CELL_INT:
          m.numero(int(l), c, v.value.int_value);
          break;
        case FREEXL_CELL_DOUBLE:
          m.numero(int(l), c, v.value.double_value);
          break;
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT:
          m.texto(int(l), c, QString::fromUtf8(v.value.text_value));
          break;
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: {
          const QString t = QString::fromUtf8(v.value.text_value);
          QDateTime d = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
          // FreeXL hands dates over as text. "2024-03-01" fails the pattern with a time, is taken
          // here as midnight and becomes serial 45352.
          if (!d.isValid()) d = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
          if (d.isValid())
            m.numero(int(l), c, serialDeData(d), Tipo::Data);
          else
            m.texto(int(l), c, t);
          break;
        }
        case FREEXL_CELL_TIME: {
          const QTime t = QTime::fromString(QString::fromUtf8(v.value.text_value), QStringLiteral("HH:mm:ss"));
          // A time alone is a fraction of a day: 18:00:00 is 64800000 / 86400000 = 0.75.
          if (t.isValid()) m.numero(int(l), c, QTime(0, 0).msecsTo(t) / 86400000.0, Tipo::Data);
          break;
        }
        default:
          break;
      }
    }
  }
  return m.termina();
}

}  // namespace excel::detalhe

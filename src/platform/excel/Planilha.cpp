/*
 * Gives the cells of a worksheet as Brazilian text, numbers and dates, and holds the sheet they
 * lie in. folhas and leFolha choose the .xlsx or the .xls reader by the first bytes of the file,
 * not by its extension. Folha::Montagem takes cells in whatever order they come and counts what
 * they hold against the memory limit; termina then sorts them into a Folha whose data no longer
 * changes. The look-ups in Folha are binary searches, so they depend on that order and on there
 * being one cell at a position. Texts lie in one block, and a cell keeps only a start and a length
 * in it.
 */
#include "platform/excel/Planilha.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <new>

#include "platform/core/Format.h"
#include "platform/excel/Leitores.h"

namespace excel {

// ---------------------------------------------------------------- cells

namespace {

// Day 0 for serials from 61 on. Earlier serials need one day more, which dataDeSerial and
// serialDeData each allow for.
const QDate kBase1900(1899, 12, 30);

// A serial dataDeSerial refuses is shown as a plain number rather than lost. From 0 up to 1 there
// is only a time of day to show; a whole serial gives the date alone, and 45356.5 gives 05/03/2024
// followed by 12:00:00.
QString textoDeData(double serial) {
  const QDateTime d = dataDeSerial(serial);
  if (!d.isValid()) return textoDeNumero(serial);
  const QTime t = d.time();
  if (serial >= 0 && serial < 1) return t.toString(QStringLiteral("HH:mm:ss"));
  const QString dia = core::formatDate(d.date());
  if (t == QTime(0, 0)) return dia;
  return dia + QLatin1Char(' ') + t.toString(QStringLiteral("HH:mm:ss"));
}

}  // namespace

QString Celula::comoTexto() const {
  switch (tipo) {
    case Tipo::Vazia:
      return {};
    case Tipo::Texto:
    case Tipo::Erro:
      return texto;
    case Tipo::Numero:
      return textoDeNumero(numero);
    case Tipo::Data:
      return textoDeData(numero);
    case Tipo::Logico:
      return numero != 0 ? QStringLiteral("VERDADEIRO") : QStringLiteral("FALSO");
  }
  return {};
}

// A text is tried as a number too. Logical, error and empty cells give nullopt, not 0, so a caller
// can tell "no number" from zero.
std::optional<double> Celula::comoNumero() const {
  switch (tipo) {
    case Tipo::Numero:
    case Tipo::Data:
      return numero;
    case Tipo::Texto:
      return numeroDeTexto(texto);
    default:
      return std::nullopt;
  }
}

// A plain number is not taken for a date, even where it would be a valid serial: only date cells
// and texts are. What cannot be a date comes back as an invalid QDate.
QDate Celula::comoData() const {
  if (tipo == Tipo::Data) return dataDeSerial(numero).date();
  if (tipo == Tipo::Texto) return core::parseDate(texto.trimmed());
  return {};
}

QString textoDeNumero(double valor) {
  if (!std::isfinite(valor)) return {};
  if (valor == 0) return QStringLiteral("0");
  // whole numbers, the most common in a sheet, without the digit work
  if (std::abs(valor) < 1e15 && valor == std::floor(valor)) return QString::number(qint64(valor));
  // 15 significant digits, as the spreadsheet keeps them, then written out
  // without an exponent
  QString e = QString::number(valor, 'e', 14);  // d.dddddddddddddde±x
  // The sign is set aside so that the digit positions below count digits only; it goes back on at
  // the return.
  const bool negativo = e.startsWith(QLatin1Char('-'));
  if (negativo) e.remove(0, 1);
  const int posE = e.indexOf(QLatin1Char('e'));
  const int expoente = e.mid(posE + 1).toInt();
  QString digitos = e.left(posE).remove(QLatin1Char('.'));
  while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0'))) digitos.chop(1);
  QString s;
  // 1234.5 arrives as 1.23450000000000e+03: digits 12345, exponent 3, so the comma goes after 4
  // digits, "1234,5".
  const int ponto = expoente + 1;  // digits before the decimal comma
  if (ponto <= 0) {
    // 0.00125 has digits 125 and exponent -3, so ponto is -2 and two zeros go after the comma:
    // "0,00125".
    s = QStringLiteral("0,") + QString(-ponto, QLatin1Char('0')) + digitos;
  } else if (ponto >= digitos.size()) {
    // The stripped trailing zeros are put back here: 1e20 keeps the single digit 1 and gets 20
    // zeros.
    s = digitos + QString(ponto - digitos.size(), QLatin1Char('0'));
  } else {
    s = digitos.left(ponto) + QLatin1Char(',') + digitos.mid(ponto);
  }
  return negativo ? QLatin1Char('-') + s : s;
}

std::optional<double> numeroDeTexto(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return std::nullopt;
  if (t.contains(QLatin1Char(','))) return core::parseBrDouble(t, true);
  const int pontos = int(t.count(QLatin1Char('.')));
  // one dot before exactly three digits groups thousands, as Brazilians
  // write them ("1.000"); any other single dot is a decimal point
  const int ponto = int(t.indexOf(QLatin1Char('.')));
  // Counts the characters after the dot: "12.50" has two, so it is read as "12,50", while "1.000"
  // has three and goes on unchanged to the last return, as do texts with several dots or none.
  if (pontos == 1 && t.size() - ponto - 1 != 3) {
    QString br = t;
    br.replace(QLatin1Char('.'), QLatin1Char(','));
    return core::parseBrDouble(br, false);
  }
  return core::parseBrDouble(t, true);
}

QDateTime dataDeSerial(double serial) {
  if (!std::isfinite(serial) || serial < 0 || serial > 2958466) return {};
  double dias = std::floor(serial);
  qint64 ms = std::llround((serial - dias) * 86400000.0);
  // Rounding to the millisecond can reach a full day, as with 1.9999999999. Without this carry
  // QTime would wrap to midnight of the same day, almost 24 hours early.
  if (ms >= 86400000) {
    dias += 1;
    ms -= 86400000;
  }
  // the 1900 system counts a 29/02/1900 that never was: before it the days
  // are one short
  QDate d;
  // Serial 1 is 01/01/1900 and 59 is 28/02/1900, both one day past what the base gives; 61 is
  // 01/03/1900 straight from the base. Serial 60, the day that never was, falls on 28/02 as well.
  if (dias < 60)
    d = kBase1900.addDays(qint64(dias) + 1);
  else if (dias == 60)
    d = QDate(1900, 2, 28);
  else
    d = kBase1900.addDays(qint64(dias));
  return QDateTime(d, QTime(0, 0).addMSecs(int(ms)));
}

double serialDeData(const QDateTime& quando) {
  qint64 dias = kBase1900.daysTo(quando.date());
  // The reverse of the shift in dataDeSerial: 28/02/1900 lies 60 days after the base and becomes
  // 59, 01/03/1900 lies 61 days after it and stays 61. No date gives 60.
  if (dias < 61) dias -= 1;
  const double frac = QTime(0, 0).msecsTo(quando.time()) / 86400000.0;
  return double(dias) + frac;
}

// ---------------------------------------------------------------- sheets

struct Folha::Dados {
  // 16 bytes a cell: a sheet of millions of cells is held as they are
  struct Item {
    qint32 linha;
    quint16 coluna;
    // Tells which member of the union is in use: texto for Texto and Erro, numero for the others.
    // Writing one and tagging the other would make celula read a number as offsets, or the
    // reverse.
    Tipo tipo;
    union {
      double numero;
      struct {
        // Offsets in characters, not pointers, because the block moves in memory as it grows.
        quint32 inicio, tamanho;  // in textos
      } texto;
    } v;
  };
  static_assert(sizeof(Item) == 16);
  struct Trecho {
    quint32 inicio, tamanho;
  };
  QString nome;
  std::vector<Item> itens;  // by row, then column
  QString textos;           // every text, one after the other
  std::vector<Trecho> compartilhados;  // the workbook's shared texts, while it is read
  int linhas = 0;
  int colunas = 0;
  qint64 bytes = 0;  // what the cells and texts hold

  bool antes(const Item& a, int linha, int coluna) const {
    return a.linha < linha || (a.linha == linha && a.coluna < coluna);
  }
  // Valid only once termina has sorted itens and removed repeated positions. Returns nullptr for a
  // position without a cell.
  const Item* acha(int linha, int coluna) const {
    const auto it = std::lower_bound(itens.begin(), itens.end(), std::pair(linha, coluna),
                                     [this](const Item& a, const std::pair<int, int>& k) { return antes(a, k.first, k.second); });
    if (it == itens.end() || it->linha != linha || it->coluna != coluna) return nullptr;
    return &*it;
  }
};

// A default sheet points at empty data, so the accessors need no null check.
Folha::Folha() : m_d(std::make_shared<const Dados>()) {}

const QString& Folha::nome() const { return m_d->nome; }
int Folha::linhas() const { return m_d->linhas; }
int Folha::colunas() const { return m_d->colunas; }

// Positions count from 0. One outside the sheet, or with nothing written in it, gives a default
// Celula. The text is copied out of the block, so the result does not depend on the sheet staying
// alive.
Celula Folha::celula(int linha, int coluna) const {
  Celula c;
  if (linha < 0 || coluna < 0 || coluna > 0xFFFF) return c;
  const Dados::Item* i = m_d->acha(linha, coluna);
  if (!i) return c;
  c.tipo = i->tipo;
  if (i->tipo == Tipo::Texto || i->tipo == Tipo::Erro)
    c.texto = QStringView(m_d->textos).mid(i->v.texto.inicio, i->v.texto.tamanho).toString();
  else
    c.numero = i->v.numero;
  return c;
}

// The column counts from 1 here, as the spreadsheet numbers it, and is turned into the 0-based
// one. No column chosen gives ".", which differs from the empty text of a column below 1.
QString Folha::campo(int linha, std::optional<int> colunaExcel) const {
  if (!colunaExcel) return QStringLiteral(".");
  if (*colunaExcel < 1) return {};
  return texto(linha, *colunaExcel - 1);
}

bool Folha::linhaVazia(int linha) const {
  // Comparing by row alone lands on the first cell of the row, if it has one. Empty texts are
  // never stored, so a row holding only those counts as empty.
  const auto it = std::lower_bound(m_d->itens.begin(), m_d->itens.end(), linha,
                                   [](const Dados::Item& a, int l) { return a.linha < l; });
  return it == m_d->itens.end() || it->linha != linha;
}

Folha::Montagem::Montagem(const QString& nome, const Limites& limites, const QString& arquivo)
    : m_d(std::make_unique<Dados>()), m_lim(limites), m_arquivo(arquivo) {
  m_d->nome = nome;
}

// Defined here, where Dados is a complete type, as unique_ptr needs to delete it.
Folha::Montagem::~Montagem() = default;

qint64 Folha::Montagem::bytes() const { return m_d->bytes; }

// Called before the memory is taken, so a sheet that is too large stops before it grows further.
// It is also where a build notices a cancelled read. The total only grows: a cell later replaced
// by another at the same position stays counted.
void Folha::Montagem::reserva(qint64 bytes) {
  detalhe::confereCancelada(m_lim);
  m_d->bytes += bytes;
  if (m_d->bytes <= m_lim.memoria) return;
  const QString qual = m_arquivo.isEmpty() ? QString() : QLatin1Char(' ') + detalhe::nomeArquivo(m_arquivo);
  throw Erro(QStringLiteral("A planilha%1 precisa de mais de %2 MB de memória para ser lida: divida-a em planilhas "
                            "menores.")
                 .arg(qual)
                 .arg(m_lim.memoria / 1'000'000));
}

void Folha::Montagem::conta(int linha, int coluna) {
  // Must come before the casts to quint16 in the callers: column 65536 would wrap to column 0.
  if (linha < 0 || coluna < 0 || coluna > 0xFFFF) throw Erro(QStringLiteral("Célula fora da planilha."));
  reserva(qint64(sizeof(Dados::Item)));
  m_d->linhas = std::max(m_d->linhas, linha + 1);
  m_d->colunas = std::max(m_d->colunas, coluna + 1);
}

namespace {

// Where a text starts in the block, once it is appended.
quint32 guarda(QString& bloco, QStringView texto) {
  // Starts and lengths are kept in 32 bits, so the block may not outgrow them.
  if (bloco.size() + texto.size() > qsizetype(0xFFFFFFFF))
    throw Erro(QStringLiteral("A planilha tem textos demais para ser lida: divida-a em planilhas menores."));
  const auto inicio = quint32(bloco.size());
  bloco.append(texto);
  return inicio;
}

}  // namespace

// An empty text leaves no cell and does not stretch linhas or colunas. Another costs 16 bytes for
// the cell and 2 a character: "abc" counts 22.
void Folha::Montagem::texto(int linha, int coluna, QStringView valor, Tipo tipo) {
  if (valor.isEmpty()) return;
  conta(linha, coluna);
  reserva(valor.size() * qint64(sizeof(QChar)));
  Dados::Item i{linha, quint16(coluna), tipo, {}};
  i.v.texto = {guarda(m_d->textos, valor), quint32(valor.size())};
  m_d->itens.push_back(i);
}

int Folha::Montagem::compartilhado(QStringView texto) {
  // empty texts cost their place in the table: millions of them fit in a
  // small file
  reserva(qint64(sizeof(Dados::Trecho)) + texto.size() * qint64(sizeof(QChar)));
  // An empty text gets an entry too, so that the index returned is the order in which the texts
  // were added.
  m_d->compartilhados.push_back({guarda(m_d->textos, texto), quint32(texto.size())});
  return int(m_d->compartilhados.size() - 1);
}

int Folha::Montagem::compartilhados() const { return int(m_d->compartilhados.size()); }

// The cell points at the text already in the block, so a text used by a thousand cells is stored
// once and each use counts only the cell's 16 bytes.
void Folha::Montagem::compartilhado(int linha, int coluna, int indice) {
  // at() throws std::out_of_range for an index outside the table; a negative one becomes a huge
  // size_t and is caught the same way.
  const Dados::Trecho t = m_d->compartilhados.at(size_t(indice));
  if (t.tamanho == 0) return;
  conta(linha, coluna);
  Dados::Item i{linha, quint16(coluna), Tipo::Texto, {}};
  i.v.texto = {t.inicio, t.tamanho};
  m_d->itens.push_back(i);
}

void Folha::Montagem::numero(int linha, int coluna, double valor, Tipo tipo) {
  conta(linha, coluna);
  Dados::Item i{linha, quint16(coluna), tipo, {}};
  i.v.numero = valor;
  m_d->itens.push_back(i);
}

Folha Folha::Montagem::termina() {
  auto& v = m_d->itens;
  const auto ordem = [](const Dados::Item& a, const Dados::Item& b) {
    return a.linha < b.linha || (a.linha == b.linha && a.coluna < b.coluna);
  };
  // rows come in order from every writer seen, but nothing obliges them to;
  // a cell written twice keeps its last value
  if (!std::is_sorted(v.begin(), v.end(), ordem)) std::stable_sort(v.begin(), v.end(), ordem);
  auto fim = v.end();
  if (v.size() > 1) {
    // escrita is the last cell kept. With A1=1, A1=2, B1=3, the 2 overwrites the 1 and the 3 moves
    // to second place, so fim lies after two cells.
    auto escrita = v.begin();
    for (auto it = v.begin() + 1; it != v.end(); ++it) {
      if (it->linha == escrita->linha && it->coluna == escrita->coluna)
        *escrita = *it;
      else
        *++escrita = *it;
    }
    fim = escrita + 1;
  }
  v.erase(fim, v.end());
  v.shrink_to_fit();
  m_d->textos.squeeze();
  // The cells hold their own offsets into textos, so the table is no longer needed.
  m_d->compartilhados = {};
  Folha f;
  f.m_d = std::shared_ptr<const Dados>(std::move(m_d));
  // Leaves the Montagem with empty data instead of a null pointer. The sheet's name, the shared
  // texts and the byte count do not carry over.
  m_d = std::make_unique<Dados>();
  return f;
}

// ---------------------------------------------------------------- workbooks

namespace {

enum class TipoArquivo { Xlsx, Xls };

TipoArquivo formatoDe(const QString& arquivo, const Limites& lim) {
  QFile f(arquivo);
  if (!f.exists()) throw Erro(QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
  if (!f.open(QIODevice::ReadOnly))
    throw Erro(QStringLiteral("Não foi possível abrir o arquivo %1: %2").arg(arquivo, f.errorString()));
  // Checked before anything is read; a file of exactly the limit still passes.
  if (f.size() > lim.bytesArquivo)
    throw Erro(QStringLiteral("O arquivo %1 é grande demais (mais de %2 MB) para ser importado.")
                   .arg(QFileInfo(arquivo).fileName())
                   .arg(lim.bytesArquivo / 1'000'000));
  const QByteArray inicio = f.read(8);
  if (inicio.startsWith("PK\x03\x04")) return TipoArquivo::Xlsx;
  // These eight bytes open a compound file, the container of .xls. That alone does not prove there
  // is a workbook inside.
  if (inicio == QByteArray::fromHex("D0CF11E0A1B11AE1")) return TipoArquivo::Xls;
  if (inicio.isEmpty()) throw Erro(QStringLiteral("O arquivo %1 está vazio.").arg(QFileInfo(arquivo).fileName()));
  throw detalhe::naoEPlanilha(arquivo);
}

}  // namespace

namespace detalhe {

QString nomeArquivo(const QString& arquivo) { return QFileInfo(arquivo).fileName(); }

Erro danificada(const QString& arquivo) {
  return Erro(QStringLiteral("A planilha %1 está danificada ou incompleta e não pode ser lida.").arg(nomeArquivo(arquivo)));
}

Erro protegida(const QString& arquivo) {
  return Erro(QStringLiteral("A planilha %1 está protegida por senha: abra-a no Excel, tire a senha e salve-a de novo.")
                  .arg(nomeArquivo(arquivo)));
}

Erro naoEPlanilha(const QString& arquivo) {
  return Erro(QStringLiteral("O arquivo %1 não é uma planilha do Excel (.xlsx ou .xls).").arg(nomeArquivo(arquivo)));
}

void confereFolha(const QString& arquivo, int n, int indice) {
  if (n == 0) throw Erro(QStringLiteral("A planilha %1 não tem nenhuma folha de dados.").arg(nomeArquivo(arquivo)));
  // indice counts from 0 and the message from 1: asking for index 2 of a workbook with two sheets
  // names sheet 3.
  if (indice < 0 || indice >= n)
    throw Erro(QStringLiteral("A planilha %1 não tem a folha %2.").arg(nomeArquivo(arquivo)).arg(indice + 1));
}

}  // namespace detalhe

QStringList folhas(const QString& arquivo, const Limites& limites) {
  return formatoDe(arquivo, limites) == TipoArquivo::Xlsx ? detalhe::folhasXlsx(arquivo, limites)
                                                      : detalhe::folhasXls(arquivo);
}

// Only running out of memory is reworded here; an Erro or Cancelada thrown by the reader passes
// through as it is.
Folha leFolha(const QString& arquivo, int indice, const Limites& limites) {
  try {
    return formatoDe(arquivo, limites) == TipoArquivo::Xlsx ? detalhe::leXlsx(arquivo, indice, limites)
                                                        : detalhe::leXls(arquivo, indice, limites);
  } catch (const std::bad_alloc&) {
    // what the read held is given back as this unwinds
    throw Erro(QStringLiteral("Falta memória para ler a planilha %1: feche outros programas ou divida-a em planilhas "
                              "menores.")
                   .arg(detalhe::nomeArquivo(arquivo)));
  }
}

}  // namespace excel

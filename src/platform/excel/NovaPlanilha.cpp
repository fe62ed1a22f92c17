/*
 * Collects cells in memory and writes them as an .xlsx through libxlsxwriter. The typed setters
 * turn their input into a Valor and pass it to poe, which keeps it in a map ordered by row, then
 * column; grava walks that map once. A value keeps the system's mask: mostrado renders it as text,
 * which also sizes the columns, while codigoDe translates the same mask into a number format, so
 * the two must agree. The functions at the end choose a stamped file name, call grava and hand the
 * finished file to the desktop.
 */
#include "platform/excel/NovaPlanilha.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "platform/core/Format.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Dialogs.h"

namespace excel {

namespace {

constexpr int kMaxLinhas = 1048576;
constexpr int kMaxColunas = 16384;
constexpr int kMaxTexto = 32767;  // what one cell holds

// A name the spreadsheet accepts for a sheet: at most 31 characters, none
// of []:*?/\ .
QString nomeDeFolha(QString nome) {
  for (const QChar c : {QLatin1Char('['), QLatin1Char(']'), QLatin1Char(':'), QLatin1Char('*'), QLatin1Char('?'),
                        QLatin1Char('/'), QLatin1Char('\\')})
    nome.replace(c, QLatin1Char('_'));
  // The replacements are one for one, so only the trim and the cut shorten the name; one made of
  // blanks alone falls back to Planilha1.
  nome = nome.trimmed().left(31);
  return nome.isEmpty() ? QStringLiteral("Planilha1") : nome;
}

// Control characters have no place in the file's XML; line breaks and tabs
// stay.
QString textoGravavel(const QString& t) {
  QString s;
  s.reserve(t.size());
  for (const QChar c : t)
    if (c.unicode() >= 0x20 || c == QLatin1Char('\n') || c == QLatin1Char('\t')) s += c;
  if (s.size() > kMaxTexto) s.truncate(kMaxTexto);
  return s;
}

// The system's mask of each format (the per cent is written apart).
QString mascaraDe(Formato f) {
  switch (f) {
    case Formato::Inteiro:
      return QStringLiteral("#,##0");
    case Formato::Dinheiro:
      return QStringLiteral("#,##0.00");
    case Formato::Data:
      return QStringLiteral("dd/MM/yyyy");
    case Formato::Percentual:
    case Formato::Geral:
      break;
  }
  return {};
}

// A run of literal text in a number format: quoted, a quote itself escaped.
void literalExcel(QString& codigo, QString& texto) {
  // Takes the text gathered so far and leaves it empty, so the caller can go on gathering. A quote
  // cannot stand inside a quoted run: a"b closes the run, writes the escaped quote and opens
  // another, giving "a"\""b".
  QString dentro;
  const auto fecha = [&] {
    if (!dentro.isEmpty()) codigo += QLatin1Char('"') + dentro + QLatin1Char('"');
    dentro.clear();
  };
  for (const QChar c : std::as_const(texto)) {
    if (c == QLatin1Char('"')) {
      fecha();
      codigo += QStringLiteral("\\\"");
    } else {
      dentro += c;
    }
  }
  fecha();
  texto.clear();
}

// Walks a mask: quoted texts and the characters the spreadsheet does not
// read as codes become literals; the others go through traduz.
QString codigoExcel(const QString& mascara, const QString& aspas, const std::function<bool(QChar, QString&)>& traduz) {
  QString codigo, literal;
  for (int i = 0; i < mascara.size(); ++i) {
    const QChar c = mascara.at(i);
    if (aspas.contains(c)) {
      // A quoted text ends at the same character that opened it; with no closing one, the rest of
      // the mask is literal. Setting i to the closing quote lets the loop's ++i step over it.
      int fim = int(mascara.indexOf(c, i + 1));
      if (fim < 0) fim = int(mascara.size());
      literal += mascara.mid(i + 1, fim - i - 1);
      i = fim;
      continue;
    }
    QString codigoDoCaractere;
    // Literal characters pile up until the next code, so neighbours share one pair of quotes: in 0
    // 'kg' the blank and the quoted kg join, and the result is 0" kg". The pile must be flushed
    // before the code is added, or the text would land after it.
    if (!traduz(c, codigoDoCaractere)) {
      literal += c;
      continue;
    }
    literalExcel(codigo, literal);
    codigo += codigoDoCaractere;
  }
  // A mask may end in literal text, which no later code would flush.
  literalExcel(codigo, literal);
  return codigo;
}

}  // namespace

QString codigoExcelDeNumero(const QString& mascara) {
  // the placeholders mean the same in both; anything else the system's masks
  // print as it stands, which the spreadsheet does only inside quotes (its %
  // would multiply by a hundred, its letters are codes)
  return codigoExcel(mascara, QStringLiteral("\"'"), [](QChar c, QString& codigo) {
    if (!QStringView(u"0#.,;").contains(c)) return false;
    codigo = c;
    return true;
  });
}

QString codigoExcelDeData(const QString& mascara) {
  // Qt's date letters as the spreadsheet writes them (its month is m, as its
  // minute is after an hour)
  return codigoExcel(mascara, QStringLiteral("'"), [](QChar c, QString& codigo) {
    // Only the month and the 24-hour letter change: dd/MM/yyyy becomes dd/mm/yyyy. The apostrophe
    // alone quotes in a date mask, so a double quote falls through as a literal character.
    if (c == QLatin1Char('M')) codigo = QStringLiteral("m");
    else if (c == QLatin1Char('H')) codigo = QStringLiteral("h");
    else if (QStringView(u"dyhms/-:").contains(c)) codigo = c;
    else return false;
    return true;
  });
}

namespace {

// The number format a cell is written with; empty for General.
QString codigoDe(Formato f, const QString& mascara, Tipo tipo) {
  // A per cent ignores any mask. This format multiplies by a hundred when shown, which is why
  // grava divides the value first.
  if (f == Formato::Percentual) return QStringLiteral("0.00%");
  const QString m = mascara.isEmpty() ? mascaraDe(f) : mascara;
  if (m.isEmpty()) return {};
  // The cell's type picks the translator, since the same letter can be a code in a date mask and
  // plain text in a figure's.
  return tipo == Tipo::Data ? codigoExcelDeData(m) : codigoExcelDeNumero(m);
}

}  // namespace

NovaPlanilha::NovaPlanilha(const QString& nomeFolha) : m_nome(nomeDeFolha(nomeFolha)) {}

void NovaPlanilha::poe(int linha, int coluna, Valor v) {
  if (linha < 1 || linha > kMaxLinhas || coluna < 1 || coluna > kMaxColunas)
    throw std::out_of_range("célula fora da planilha");
  // Writing to a position again replaces the whole earlier value, with its format, mask and
  // weight.
  m_celulas[{linha, coluna}] = std::move(v);
}

void NovaPlanilha::texto(int linha, int coluna, const QString& valor, bool negrito) {
  Valor v;
  v.celula.tipo = Tipo::Texto;
  // Cleaned on entry, so celula and mostrado already give the text the file will hold.
  v.celula.texto = textoGravavel(valor);
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

void NovaPlanilha::numero(int linha, int coluna, double valor, Formato formato, bool negrito) {
  Valor v;
  // NaN and infinity have no form in a cell: the position is kept, with its weight and format, but
  // empty.
  v.celula.tipo = std::isfinite(valor) ? Tipo::Numero : Tipo::Vazia;
  v.celula.numero = std::isfinite(valor) ? valor : 0;
  // A plain number is not a date cell, so the date format is dropped to General.
  v.formato = formato == Formato::Data ? Formato::Geral : formato;
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

void NovaPlanilha::numeroMascarado(int linha, int coluna, double valor, const QString& mascara, bool negrito) {
  Valor v;
  v.celula.tipo = std::isfinite(valor) ? Tipo::Numero : Tipo::Vazia;
  v.celula.numero = std::isfinite(valor) ? valor : 0;
  // formato stays Geral; a mask that is not empty takes its place both in mostrado and in
  // codigoDe.
  v.mascara = mascara;
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

void NovaPlanilha::data(int linha, int coluna, const QDate& valor, bool negrito) {
  dataMascarada(linha, coluna, valor, mascaraDe(Formato::Data), negrito);
}

void NovaPlanilha::dataMascarada(int linha, int coluna, const QDate& valor, const QString& mascara, bool negrito) {
  Valor v;
  // The spreadsheet's date serials start in 1900 and end in 9999; a date outside those years
  // leaves the cell empty, as an invalid one does.
  if (valor.isValid() && valor.year() >= 1900 && valor.year() <= 9999) {
    v.celula.tipo = Tipo::Data;
    v.celula.numero = serialDeData(QDateTime(valor, QTime(0, 0)));
  }
  v.formato = Formato::Data;
  v.mascara = mascara;
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

// A width set here wins over the one grava would work out from the contents.
void NovaPlanilha::largura(int coluna, double caracteres) { m_larguras[coluna] = caracteres; }

Celula NovaPlanilha::celula(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it == m_celulas.end() ? Celula() : it->second.celula;
}

Formato NovaPlanilha::formato(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it == m_celulas.end() ? Formato::Geral : it->second.formato;
}

QString NovaPlanilha::mostrado(const Valor& v) {
  switch (v.celula.tipo) {
    case Tipo::Texto:
      return v.celula.texto;
    case Tipo::Numero: {
      // The number is already the per cent, so it is not scaled here: 10 is shown with two
      // decimals and a % sign.
      if (v.formato == Formato::Percentual) return core::formatFloat(QStringLiteral("0.00"), v.celula.numero) + u'%';
      const QString m = v.mascara.isEmpty() ? mascaraDe(v.formato) : v.mascara;
      return m.isEmpty() ? textoDeNumero(v.celula.numero) : core::formatFloat(m, v.celula.numero);
    }
    case Tipo::Data:
      return dataDeSerial(v.celula.numero).date().toString(v.mascara.isEmpty() ? mascaraDe(Formato::Data) : v.mascara);
    default:
      return {};
  }
}

QString NovaPlanilha::mostrado(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it == m_celulas.end() ? QString() : mostrado(it->second);
}

QString NovaPlanilha::codigoDoFormato(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  // Texts carry no number format, the same choice grava makes in formatoDe.
  if (it == m_celulas.end() || it->second.celula.tipo == Tipo::Texto) return {};
  return codigoDe(it->second.formato, it->second.mascara, it->second.celula.tipo);
}

bool NovaPlanilha::negrito(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it != m_celulas.end() && it->second.negrito;
}

// The map is ordered by row first, so its last key holds the highest row.
int NovaPlanilha::ultimaLinha() const { return m_celulas.empty() ? 0 : m_celulas.rbegin()->first.first; }

void NovaPlanilha::grava(const QString& arquivo, const std::atomic<bool>* cancelada) const {
  // A null flag means the write cannot be cancelled. Relaxed order is enough, as the flag guards
  // no other data.
  const auto parar = [cancelada] { return cancelada && cancelada->load(std::memory_order_relaxed); };
  const QFileInfo destino(arquivo);
  if (!QDir().mkpath(destino.absolutePath()))
    throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(destino.absolutePath()));
  // The temporary lies in the destination's own folder, so the final rename stays on one volume
  // and the destination is not touched until the workbook is complete.
  const QString temporario = destino.absolutePath() + QStringLiteral("/.") + destino.fileName() +
                             QStringLiteral(".%1.tmp").arg(QDateTime::currentMSecsSinceEpoch());
  const QByteArray caminho = QFile::encodeName(temporario);

  lxw_workbook_options opcoes{};
  opcoes.constant_memory = LXW_FALSE;
  opcoes.use_zip64 = LXW_FALSE;
  lxw_workbook* wb = workbook_new_opt(caminho.constData(), &opcoes);
  if (!wb) throw Erro(QStringLiteral("Não foi possível gravar a planilha %1.").arg(arquivo));

  // props holds bare pointers into these byte arrays, so they are named variables that live past
  // the call, not temporaries.
  QByteArray titulo = destino.completeBaseName().toUtf8();
  QByteArray autor = QByteArrayLiteral("RepPelm");
  lxw_doc_properties props{};
  props.title = titulo.data();
  props.author = autor.data();
  workbook_set_properties(wb, &props);

  const QByteArray nome = m_nome.toUtf8();
  lxw_worksheet* ws = workbook_add_worksheet(wb, nome.constData());

  // one format per number format and weight
  std::map<std::pair<QString, bool>, lxw_format*> formatos;
  auto formatoDe = [&](const Valor& v) -> lxw_format* {
    const QString codigo = v.celula.tipo == Tipo::Texto ? QString() : codigoDe(v.formato, v.mascara, v.celula.tipo);
    if (codigo.isEmpty() && !v.negrito) return nullptr;
    // The first lookup inserts a null pointer and the reference then fills it in, so later cells
    // with the same code and weight reuse that format.
    lxw_format*& x = formatos[{codigo, v.negrito}];
    if (!x) {
      x = workbook_add_format(wb);
      if (v.negrito) format_set_bold(x);
      if (!codigo.isEmpty()) format_set_num_format(x, codigo.toUtf8().constData());
    }
    return x;
  };

  lxw_error erro = LXW_NO_ERROR;
  QByteArray utf8;
  // the widest value of each column, found in the one pass over the cells
  std::map<int, double> maiores;
  bool parou = false;
  std::size_t feitas = 0;
  for (const auto& [pos, v] : m_celulas) {
    // The flag is read once every 4096 cells to keep the loop cheap; a request missed here is
    // caught after the workbook is closed.
    if (++feitas % 4096 == 0 && parar()) {
      parou = true;
      break;
    }
    // Positions count from 1 here and from 0 in the library.
    const lxw_row_t l = lxw_row_t(pos.first - 1);
    const lxw_col_t c = lxw_col_t(pos.second - 1);
    double& maior = maiores[pos.second];
    int largura = 0;
    // A cell is as wide as its longest line: "AB", a line break and "ABCD" count 4. Bold text then
    // counts a tenth more.
    for (const QString& parte : mostrado(v).split(QLatin1Char('\n'))) largura = std::max(largura, int(parte.size()));
    maior = std::max(maior, largura * (v.negrito ? 1.1 : 1.0));
    lxw_format* f = formatoDe(v);
    switch (v.celula.tipo) {
      case Tipo::Texto:
        // Written as a string whatever it holds, so "=1+1" stays a text and does not become a
        // formula.
        utf8 = v.celula.texto.toUtf8();
        erro = worksheet_write_string(ws, l, c, utf8.constData(), f);
        break;
      case Tipo::Numero:
        // 10 is stored as 0.1, which the 0.00% format shows as ten per cent.
        erro = worksheet_write_number(
            ws, l, c, v.formato == Formato::Percentual ? v.celula.numero / 100.0 : v.celula.numero, f);
        break;
      case Tipo::Data: {
        // The library takes a calendar date and works out the serial itself, so the stored one is
        // turned back first.
        const QDate d = dataDeSerial(v.celula.numero).date();
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        erro = worksheet_write_datetime(ws, l, c, &dt, f);
        break;
      }
      default:
        // An empty cell reaches the file only if it has a format; the library ignores a blank
        // without one.
        erro = worksheet_write_blank(ws, l, c, f);
        break;
    }
    if (erro != LXW_NO_ERROR) break;
  }
  // Widths follow the pass because they need each column's widest value. Ten bold characters count
  // 11, and 11 * 1.1 + 1.5 gives 13.6; a single plain character gives 2.6 and is raised to 4.
  // Widths set by largura are used as given, also in columns without cells.
  if (erro == LXW_NO_ERROR) {
    // columns with neither a width nor a value keep the default width
    for (const auto& [c, maior] : maiores)
      if (!m_larguras.count(c) && maior > 0)
        worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), std::clamp(maior * 1.1 + 1.5, 4.0, 100.0),
                             nullptr);
    for (const auto& [c, largura] : m_larguras)
      worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), largura, nullptr);
  }
  // Closing is what writes the file and frees the workbook with its sheet and formats, so it runs
  // after a stop or a failed cell too. An earlier error is kept over the one from closing.
  const lxw_error fechou = workbook_close(wb);
  if (erro == LXW_NO_ERROR) erro = fechou;
  // Tested before the error, so a write that was asked to stop ends in Cancelada even if it also
  // failed.
  if (parou || parar()) {
    QFile::remove(temporario);
    throw Cancelada(QStringLiteral("Gravação da planilha cancelada."));
  }
  if (erro != LXW_NO_ERROR) {
    QFile::remove(temporario);
    throw Erro(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                   .arg(arquivo, QString::fromUtf8(lxw_strerror(erro))));
  }
  // QFile::rename does not overwrite, so the old file has to go first. If it cannot be removed,
  // the rename fails too, and the temporary is deleted before the Erro.
  QFile::remove(arquivo);
  if (!QFile::rename(temporario, arquivo)) {
    QFile::remove(temporario);
    throw Erro(QStringLiteral("Não foi possível gravar a planilha %1.").arg(arquivo));
  }
}

QString destinoMostrado(const QString& nome) {
  const QString pasta = paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas\\"));
  QString base = nome;
  // A name that cannot be a file name is replaced whole, not repaired.
  if (!paths::isSafeFileName(base)) base = QStringLiteral("Planilha");
  // Taken once, so the loop below varies only the number: the second file with the same name and
  // stamp ends in _2, the next in _3.
  const QString carimbo = core::stamp(QDateTime::currentDateTime());
  QString arquivo = pasta + base + QLatin1Char('_') + carimbo + QStringLiteral(".xlsx");
  // two showings in the same second keep both files
  for (int n = 2; QFile::exists(arquivo); ++n)
    arquivo = pasta + base + QLatin1Char('_') + carimbo + QLatin1Char('_') + QString::number(n) +
              QStringLiteral(".xlsx");
  return arquivo;
}

Mostrada mostra(const NovaPlanilha& planilha, const QString& nome) {
  const QString arquivo = destinoMostrado(nome);
  // An Erro from here goes to the caller and nothing is opened; mostraNaJanela is the one that
  // shows it in a box.
  planilha.grava(arquivo);
  return {arquivo, shell::openWithDesktop(arquivo)};
}

// Asks the desktop on the calling thread; the other overload takes an answer obtained beforehand.
Mostrada abreNaJanela(const QString& arquivo) { return abreNaJanela(arquivo, shell::desktopHasProgramFor(arquivo)); }

Mostrada abreNaJanela(const QString& arquivo, bool haPrograma) {
  const Mostrada m{arquivo, shell::openWithDesktop(arquivo, haPrograma)};
  // The workbook is already written at this point, so having no program to open it is told as a
  // message and m is still returned.
  if (!m.aberta)
    ui::Dialogs::mensagem(QStringLiteral("A planilha foi gravada em %1, mas não há programa de planilhas para abri-la.")
                              .arg(QDir::toNativeSeparators(m.arquivo)));
  return m;
}

std::optional<Mostrada> mostraNaJanela(const NovaPlanilha& planilha, const QString& nome) {
  try {
    // The name is chosen just before the write, as destinoMostrado only looks for a free one and
    // reserves nothing.
    const QString arquivo = destinoMostrado(nome);
    planilha.grava(arquivo);
    return abreNaJanela(arquivo);
  } catch (const Erro& e) {
    ui::Dialogs::messageBox(e.texto(), ui::Icon::Warning, QStringLiteral("Erro"));
    return std::nullopt;
  }
}

QString avisoAberta(const Mostrada& m, const QString& feito) {
  // feito is joined as it stands, with no separator added, so it must bring its own ending. arg
  // applies only to the second text, so a %1 inside feito is left alone.
  return feito + QStringLiteral("A PLANILHA FOI ABERTA NO PROGRAMA DE PLANILHAS E ESTÁ GRAVADA NA PASTA %1")
                     .arg(QDir::toNativeSeparators(QFileInfo(m.arquivo).absolutePath()));
}

}  // namespace excel

#include "platform/excel/NovaPlanilha.h"

#include <xlsxwriter.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cmath>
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

const char* mascara(Formato f) {
  switch (f) {
    case Formato::Inteiro:
      return "#,##0";
    case Formato::Dinheiro:
      return "#,##0.00";
    case Formato::Percentual:
      return "0.00%";
    case Formato::Data:
      return "dd/mm/yyyy";
    case Formato::Geral:
      break;
  }
  return nullptr;
}

// The characters a cell shows, for fitting its column.
double larguraDoValor(const Celula& c, Formato f) {
  switch (c.tipo) {
    case Tipo::Texto: {
      int maior = 0;
      for (const QString& l : c.texto.split(QLatin1Char('\n'))) maior = std::max(maior, int(l.size()));
      return maior;
    }
    case Tipo::Numero:
      switch (f) {
        case Formato::Dinheiro:
          return int(core::formatFloat(QStringLiteral("#,##0.00"), c.numero).size());
        case Formato::Inteiro:
          return int(core::formatFloat(QStringLiteral("#,##0"), c.numero).size());
        case Formato::Percentual:
          return int(core::formatFloat(QStringLiteral("0.00"), c.numero).size()) + 1;
        default:
          return int(textoDeNumero(c.numero).size());
      }
    case Tipo::Data:
      return 10;
    default:
      return 0;
  }
}

}  // namespace

NovaPlanilha::NovaPlanilha(const QString& nomeFolha) : m_nome(nomeDeFolha(nomeFolha)) {}

void NovaPlanilha::poe(int linha, int coluna, Valor v) {
  if (linha < 1 || linha > kMaxLinhas || coluna < 1 || coluna > kMaxColunas)
    throw std::out_of_range("célula fora da planilha");
  m_celulas[{linha, coluna}] = std::move(v);
}

void NovaPlanilha::texto(int linha, int coluna, const QString& valor, bool negrito) {
  Valor v;
  v.celula.tipo = Tipo::Texto;
  v.celula.texto = textoGravavel(valor);
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

void NovaPlanilha::numero(int linha, int coluna, double valor, Formato formato, bool negrito) {
  Valor v;
  v.celula.tipo = std::isfinite(valor) ? Tipo::Numero : Tipo::Vazia;
  v.celula.numero = std::isfinite(valor) ? valor : 0;
  v.formato = formato == Formato::Data ? Formato::Geral : formato;
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

void NovaPlanilha::data(int linha, int coluna, const QDate& valor, bool negrito) {
  Valor v;
  if (valor.isValid() && valor.year() >= 1900 && valor.year() <= 9999) {
    v.celula.tipo = Tipo::Data;
    v.celula.numero = serialDeData(QDateTime(valor, QTime(0, 0)));
  }
  v.formato = Formato::Data;
  v.negrito = negrito;
  poe(linha, coluna, std::move(v));
}

void NovaPlanilha::largura(int coluna, double caracteres) { m_larguras[coluna] = caracteres; }

Celula NovaPlanilha::celula(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it == m_celulas.end() ? Celula() : it->second.celula;
}

Formato NovaPlanilha::formato(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it == m_celulas.end() ? Formato::Geral : it->second.formato;
}

bool NovaPlanilha::negrito(int linha, int coluna) const {
  const auto it = m_celulas.find({linha, coluna});
  return it != m_celulas.end() && it->second.negrito;
}

int NovaPlanilha::ultimaLinha() const { return m_celulas.empty() ? 0 : m_celulas.rbegin()->first.first; }

void NovaPlanilha::grava(const QString& arquivo) const {
  const QFileInfo destino(arquivo);
  if (!QDir().mkpath(destino.absolutePath()))
    throw Erro(QStringLiteral("Não foi possível criar a pasta %1.").arg(destino.absolutePath()));
  const QString temporario = destino.absolutePath() + QStringLiteral("/.") + destino.fileName() +
                             QStringLiteral(".%1.tmp").arg(QDateTime::currentMSecsSinceEpoch());
  const QByteArray caminho = QFile::encodeName(temporario);

  lxw_workbook_options opcoes{};
  opcoes.constant_memory = LXW_FALSE;
  opcoes.use_zip64 = LXW_FALSE;
  lxw_workbook* wb = workbook_new_opt(caminho.constData(), &opcoes);
  if (!wb) throw Erro(QStringLiteral("Não foi possível gravar a planilha %1.").arg(arquivo));

  QByteArray titulo = destino.completeBaseName().toUtf8();
  QByteArray autor = QByteArrayLiteral("RepPelm");
  lxw_doc_properties props{};
  props.title = titulo.data();
  props.author = autor.data();
  workbook_set_properties(wb, &props);

  const QByteArray nome = m_nome.toUtf8();
  lxw_worksheet* ws = workbook_add_worksheet(wb, nome.constData());

  // one format per (format, bold) pair
  lxw_format* formatos[5][2] = {};
  auto formatoDe = [&](Formato f, bool negrito) -> lxw_format* {
    lxw_format*& x = formatos[int(f)][negrito ? 1 : 0];
    if (!x && (negrito || mascara(f))) {
      x = workbook_add_format(wb);
      if (negrito) format_set_bold(x);
      if (const char* m = mascara(f)) format_set_num_format(x, m);
    }
    return x;
  };

  lxw_error erro = LXW_NO_ERROR;
  QByteArray utf8;
  // the widest value of each column, found in the one pass over the cells
  std::map<int, double> maiores;
  for (const auto& [pos, v] : m_celulas) {
    const lxw_row_t l = lxw_row_t(pos.first - 1);
    const lxw_col_t c = lxw_col_t(pos.second - 1);
    double& maior = maiores[pos.second];
    maior = std::max(maior, larguraDoValor(v.celula, v.formato) * (v.negrito ? 1.1 : 1.0));
    lxw_format* f = formatoDe(v.formato, v.negrito);
    switch (v.celula.tipo) {
      case Tipo::Texto:
        utf8 = v.celula.texto.toUtf8();
        erro = worksheet_write_string(ws, l, c, utf8.constData(), f);
        break;
      case Tipo::Numero:
        erro = worksheet_write_number(
            ws, l, c, v.formato == Formato::Percentual ? v.celula.numero / 100.0 : v.celula.numero, f);
        break;
      case Tipo::Data: {
        const QDate d = dataDeSerial(v.celula.numero).date();
        lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
        erro = worksheet_write_datetime(ws, l, c, &dt, f);
        break;
      }
      default:
        erro = worksheet_write_blank(ws, l, c, f);
        break;
    }
    if (erro != LXW_NO_ERROR) break;
  }
  if (erro == LXW_NO_ERROR) {
    // columns with neither a width nor a value keep the default width
    for (const auto& [c, maior] : maiores)
      if (!m_larguras.count(c) && maior > 0)
        worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), std::clamp(maior * 1.1 + 1.5, 4.0, 100.0),
                             nullptr);
    for (const auto& [c, largura] : m_larguras)
      worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), largura, nullptr);
  }
  const lxw_error fechou = workbook_close(wb);
  if (erro == LXW_NO_ERROR) erro = fechou;
  if (erro != LXW_NO_ERROR) {
    QFile::remove(temporario);
    throw Erro(QStringLiteral("Não foi possível gravar a planilha %1: %2")
                   .arg(arquivo, QString::fromUtf8(lxw_strerror(erro))));
  }
  QFile::remove(arquivo);
  if (!QFile::rename(temporario, arquivo)) {
    QFile::remove(temporario);
    throw Erro(QStringLiteral("Não foi possível gravar a planilha %1.").arg(arquivo));
  }
}

Mostrada mostra(const NovaPlanilha& planilha, const QString& nome) {
  const QString pasta = paths::toLocal(QStringLiteral("C:\\RepPelm\\Planilhas\\"));
  QString base = nome;
  if (!paths::isSafeFileName(base)) base = QStringLiteral("Planilha");
  const QString carimbo = core::stamp(QDateTime::currentDateTime());
  QString arquivo = pasta + base + QLatin1Char('_') + carimbo + QStringLiteral(".xlsx");
  // two showings in the same second keep both files
  for (int n = 2; QFile::exists(arquivo); ++n)
    arquivo = pasta + base + QLatin1Char('_') + carimbo + QLatin1Char('_') + QString::number(n) +
              QStringLiteral(".xlsx");
  planilha.grava(arquivo);
  return {arquivo, shell::openWithDesktop(arquivo)};
}

std::optional<Mostrada> mostraNaJanela(const NovaPlanilha& planilha, const QString& nome) {
  try {
    const Mostrada m = mostra(planilha, nome);
    if (!m.aberta)
      ui::Dialogs::mensagem(QStringLiteral("A planilha foi gravada em %1, mas não há programa de planilhas para abri-la.")
                                .arg(QDir::toNativeSeparators(m.arquivo)));
    return m;
  } catch (const Erro& e) {
    ui::Dialogs::messageBox(e.texto(), ui::Icon::Warning, QStringLiteral("Erro"));
    return std::nullopt;
  }
}

QString avisoAberta(const Mostrada& m, const QString& feito) {
  return feito + QStringLiteral("A PLANILHA FOI ABERTA NO PROGRAMA DE PLANILHAS E ESTÁ GRAVADA NA PASTA %1")
                     .arg(QDir::toNativeSeparators(QFileInfo(m.arquivo).absolutePath()));
}

}  // namespace excel

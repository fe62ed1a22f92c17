/*
 * Selects, sums, formats and displays typed report rows. A table can share another's rows while
 * showing only some of their columns, so a column number goes through posicao() before it indexes
 * a row. Sums come from a single pass of Somador, or from sums prepared earlier when they still
 * match the rows. ModeloGrade stores only the announced row count and the settings of its columns,
 * and asks its owner's functions for the current count and each text. ModeloTabela supplies those
 * functions from a table pointer it keeps. Titles come first: setTitulos() clears alignments and
 * highlights, and the other column setters work within the titles' count.
 */
#include "reports/Tabela.h"

#include "reports/Relatorio.h"

#include <algorithm>
#include <vector>

#include <QBrush>
#include <QColor>

#include <QLocale>

namespace reports {

// Ignores case and returns the first match, so when two columns carry the same campo only the
// first is reached by name.
int Tabela::indice(const QString& campo) const {
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].campo.compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// Unknown names are skipped, so the result may have fewer columns than campos. The prepared sums
// are not carried over, so totais() on the result sums the rows.
Tabela Tabela::so(const QStringList& campos) const {
  Tabela t;
  t.linhas = linhas;  // shared
  for (const QString& c : campos) {
    const int i = indice(c);
    if (i < 0) continue;
    t.colunas << colunas[i];
    // Stores the place in the shared rows, not the index in this table, so a selection of a
    // selection still reads the right cells. From columns A, B, C, so({C, A}) keeps {2, 0};
    // so({A}) on that finds index 1 and keeps 0.
    t.posicoes << posicao(i);
    // Copied only when there is one entry per column; otherwise the list stays empty, which leaves
    // the search to the reader of the rows.
    if (maisLargos.size() == colunas.size()) t.maisLargos << maisLargos[i];
  }
  return t;
}

QVector<Linha> Tabela::linhasProprias() const {
  // Without posicoes the rows already follow the columns, so they are returned as they are.
  if (posicoes.isEmpty()) return linhas;
  QVector<Linha> out;
  out.reserve(linhas.size());
  for (const Linha& l : linhas) {
    Linha n;
    n.reserve(posicoes.size());
    // With posicoes {2, 0}, a row {a, b, c} becomes {c, a}.
    for (const int i : posicoes) n << l[i];
    out << n;
  }
  return out;
}

bool Tabela::temTotais() const {
  for (const Coluna& c : colunas)
    if (c.total) return true;
  return false;
}

// Resolves the marked columns once, so soma() looks nothing up per row. The table is kept by
// pointer and must outlive the Somador, since linha() reads its column count.
Tabela::Somador::Somador(const Tabela& t) : m_t(&t) {
  for (int c = 0; c < t.colunas.size(); ++c)
    if (t.colunas[c].total) m_somas.push_back({c, t.posicao(c), t.colunas[c].tipo == Tipo::Inteiro, 0, {}});
}

void Tabela::Somador::soma(const Linha& l) {
  for (Soma& s : m_somas) {
    const Valor& v = l[s.posicao];
    // A whole-number column adds only qint64 values. In either kind of column an empty value, a
    // text or a date adds nothing.
    if (s.inteira) {
      if (const auto* n = std::get_if<qint64>(&v)) s.inteiro += *n;
      continue;
    }
    // numbers that are not money are summed as money too: four decimals
    // kept exactly, which is all any of them shows
    if (const auto* m = std::get_if<core::Money>(&v)) s.dinheiro += *m;
    else if (const auto* d = std::get_if<double>(&v)) s.dinheiro += core::Money::fromDouble(*d);
    else if (const auto* n = std::get_if<qint64>(&v)) s.dinheiro += core::Money::fromInt(*n);
  }
}

Linha Tabela::Somador::linha() const {
  // As wide as the table's columns and filled by column index, not by place in the rows; columns
  // not summed keep an empty value.
  Linha t(m_t->colunas.size());
  for (const Soma& s : m_somas) t[s.coluna] = s.inteira ? Valor(s.inteiro) : Valor(s.dinheiro);
  return t;
}

// Clears the sums but keeps the resolved columns, so the same object can go on to another range.
void Tabela::Somador::zera() {
  for (Soma& s : m_somas) {
    s.inteiro = 0;
    s.dinheiro = core::Money();
  }
}

Linha Tabela::totais() const {
  // the worker's sums while the rows are those it summed
  if (somadas && somadas == linhas.constData() && !linhas.isEmpty()) {
    Linha t(colunas.size());
    bool todas = true;
    for (int c = 0; c < colunas.size() && todas; ++c) {
      if (!colunas[c].total) continue;
      // The prepared sums are filed by place in the rows, while the result is filed by column,
      // hence the two indices p and c.
      const int p = posicao(c);
      const Valor* v = p < somasProntas.size() ? &somasProntas[p] : nullptr;
      // A sum must exist and hold the type Somador would produce: qint64 for Inteiro, Money for
      // the others. One that fails ends the loop, and the half-filled row is dropped in favour of
      // a fresh sum over all rows.
      todas = v && (colunas[c].tipo == Tipo::Inteiro ? std::holds_alternative<qint64>(*v)
                                                     : std::holds_alternative<core::Money>(*v));
      if (todas) t[c] = *v;
    }
    if (todas) return t;
  }
  return totais(0, int(linhas.size()));
}

Linha Tabela::totais(int de, int ate) const {
  // every row read once for all the summed columns (a column at a time
  // went through 196,000 rows six times)
  Somador s(*this);
  // The row at ate is not included. When de equals ate nothing is added, and the marked columns
  // show their initial sums instead of empty values.
  for (int i = de; i < ate; ++i) s.soma(linhas[i]);
  return s.linha();
}

// Takes the list by value, so sorting leaves the caller's order alone. Duplicates are kept. If the
// limit were 3, {9, 2, 7, 4} would give "2, 4, 7 ... e mais 1" between prefix and suffix.
QString avisoDeNumeros(const QString& prefixo, QList<int> numeros, const QString& sufixo) {
  std::sort(numeros.begin(), numeros.end());
  QStringList n;
  for (qsizetype i = 0; i < numeros.size() && i < kNumerosNoAviso; ++i) n << QString::number(numeros[i]);
  QString t = prefixo + n.join(QStringLiteral(", "));
  if (numeros.size() > kNumerosNoAviso) t += QStringLiteral(" ... e mais %1").arg(numeros.size() - kNumerosNoAviso);
  return t + sufixo;
}

QString dinheiro(core::Money m, int casas) {
  return m.toFixedText(casas, QLatin1Char(','), QLatin1Char('.'));
}

namespace {

// "100.011" ("100.011,00" with two decimals)
QString milhares(qint64 n, int casas) {
  // Static, so the locale is built once and not for each cell.
  static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
  QString s = br.toString(n);
  if (casas > 0) s += QLatin1Char(',') + QString(casas, QLatin1Char('0'));
  return s;
}

}  // namespace

QString mascara(const Coluna& c) {
  switch (c.tipo) {
    case Tipo::Dinheiro:
    case Tipo::Numero:
      // Three decimals give "#,##0.000"; with none the decimal point is left out too.
      return c.casas > 0 ? QStringLiteral("#,##0.") + QString(c.casas, QLatin1Char('0')) : QStringLiteral("#,##0");
    case Tipo::Inteiro:
      return QStringLiteral("0");
    case Tipo::Data:
      return QStringLiteral("dd/MM/yyyy");
    case Tipo::Texto:
      break;
  }
  return {};
}

// The type held by the value picks the format, not the column's type. The column supplies the
// decimals and decides only how a qint64 is read.
QString Tabela::formata(const Valor& v, const Coluna& c) {
  if (const auto* s = std::get_if<QString>(&v)) return *s;
  // a whole number in a column of figures (a quantity) is a figure, with its
  // thousands; in a column of whole numbers it is a code ("Pedido 100011")
  if (const auto* i = std::get_if<qint64>(&v))
    return c.tipo == Tipo::Numero || c.tipo == Tipo::Dinheiro ? milhares(*i, c.casas) : QString::number(*i);
  if (const auto* d = std::get_if<QDate>(&v)) return d->toString(QStringLiteral("dd/MM/yyyy"));
  if (const auto* m = std::get_if<core::Money>(&v)) return dinheiro(*m, c.casas);
  // Doubles pass through Money to share its format: 12.5 with two decimals shows as "12,50".
  if (const auto* x = std::get_if<double>(&v)) return dinheiro(core::Money::fromDouble(*x), c.casas);
  return QString();
}

// The count function is not called here; the model has no rows until setTitulos() or recarrega()
// asks for them.
ModeloGrade::ModeloGrade(QObject* parent, std::function<int()> linhas, Texto texto)
    : QAbstractTableModel(parent), m_contagem(std::move(linhas)), m_texto(std::move(texto)) {}

void ModeloGrade::setTitulos(const QStringList& titulos) {
  beginResetModel();
  m_titulos = titulos;
  m_destaque = QVector<bool>(titulos.size(), false);
  m_alinhamento = QVector<Qt::Alignment>(titulos.size());
  // Unlike alignments and highlights, the editable flags survive new titles: they are only cut or
  // extended with false.
  m_editavel.resize(titulos.size());
  m_linhas = m_contagem();
  endResetModel();
}

void ModeloGrade::setTitulo(int coluna, const QString& titulo, bool destaque) {
  if (coluna < 0 || coluna >= m_titulos.size()) return;
  m_titulos[coluna] = titulo;
  m_destaque[coluna] = destaque;
  Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}

// No signal is sent, so a view sees the change when it next draws the cells.
void ModeloGrade::setAlinhamento(int coluna, Qt::Alignment a) {
  if (coluna >= 0 && coluna < m_alinhamento.size()) m_alinhamento[coluna] = a;
}

// Writes the same m_cor as setCor(), so the later call of the two wins; an empty function removes
// the colouring.
void ModeloGrade::setVermelha(std::function<bool(int linha)> vermelha) {
  if (!vermelha) {
    m_cor = {};
    return;
  }
  m_cor = [v = std::move(vermelha)](int linha) { return v(linha) ? QColor(Qt::red) : QColor(); };
}

void ModeloGrade::mudouLinha(int linha) {
  if (linha < 0 || linha >= m_linhas || m_titulos.isEmpty()) return;
  Q_EMIT dataChanged(index(linha, 0), index(linha, int(m_titulos.size()) - 1));
}

void ModeloGrade::setEditaveis(const QVector<bool>& colunas,
                               std::function<void(int linha, int coluna, const QString&)> grava) {
  m_editavel = colunas;
  // Fitted to the titles' count, so flags given before setTitulos() would be lost.
  m_editavel.resize(m_titulos.size());
  m_grava = std::move(grava);
}

void ModeloGrade::recarrega() {
  // Going from 10 rows to 12 resets the model; 10 again only redraws the cells, and 0 again sends
  // nothing.
  const int n = m_contagem();
  if (n != m_linhas) {
    beginResetModel();
    m_linhas = n;
    endResetModel();
  } else if (n > 0 && !m_titulos.isEmpty()) {
    Q_EMIT dataChanged(index(0, 0), index(n - 1, int(m_titulos.size()) - 1));
  }
}

int ModeloGrade::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_linhas; }

int ModeloGrade::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_titulos.size());
}

QVariant ModeloGrade::data(const QModelIndex& index, int role) const {
  // the owner's rows may already be fewer than the view was told of
  if (!index.isValid() || index.row() >= m_linhas || index.row() >= m_contagem() ||
      index.column() >= m_titulos.size())
    return {};
  switch (role) {
    case Qt::DisplayRole:
    // The editor opens with the same formatted text the cell shows.
    case Qt::EditRole:
      return m_texto(index.row(), index.column());
    case Qt::TextAlignmentRole: {
      const Qt::Alignment a = m_alinhamento.at(index.column());
      return a ? QVariant(int(a)) : QVariant();
    }
    case Qt::ForegroundRole: {
      const QColor c = m_cor ? m_cor(index.row()) : QColor();
      return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
      return {};
  }
}

QVariant ModeloGrade::headerData(int section, Qt::Orientation o, int role) const {
  // Row headers and sections out of range get the base class's answer, which for display is the
  // section number counted from 1.
  if (o != Qt::Horizontal || section < 0 || section >= m_titulos.size())
    return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole) return m_titulos.at(section);
  if (role == Qt::ForegroundRole && m_destaque.at(section)) return QBrush(Qt::red);
  return {};
}

Qt::ItemFlags ModeloGrade::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && m_grava && m_editavel.value(index.column())) f |= Qt::ItemIsEditable;
  return f;
}

bool ModeloGrade::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !m_grava || !m_editavel.value(index.column()) ||
      index.row() >= m_contagem())
    return false;
  // True means the text was handed to grava, not that it was stored. No dataChanged is sent from
  // here, so the owner has to announce the result.
  m_grava(index.row(), index.column(), value.toString());
  return true;
}

// The base is built before m_tabela is initialised; this works because the base constructor only
// stores these functions and does not call them.
ModeloTabela::ModeloTabela(QObject* parent)
    : ModeloGrade(
          parent, [this] { return m_tabela ? int(m_tabela->linhas.size()) : 0; },
          [this](int linha, int coluna) { return m_tabela->texto(linha, coluna); }) {}

void ModeloTabela::setTabela(const Tabela* t) {
  // Set before setTitulos(), which counts the rows through this pointer. The table is not copied,
  // so it must live as long as it is shown; null gives an empty grid.
  m_tabela = t;
  QStringList titulos;
  if (t)
    for (const Coluna& c : t->colunas) titulos << c.titulo;
  setTitulos(titulos);
  alinha();
}

void ModeloTabela::setRealce(std::function<bool(const Linha&)> vermelha, int centrada) {
  m_centrada = centrada;
  // An empty function is passed on empty, not wrapped, so that setVermelha() can recognise it and
  // clear the colour. The predicate gets the stored row, whose cells stand at posicao().
  setVermelha(vermelha ? std::function<bool(int)>([this, v = std::move(vermelha)](int linha) {
    return v(m_tabela->linhas[linha]);
  })
                       : std::function<bool(int)>());
  alinha();
}

// Rewrites every column, so a column that is no longer the centred one returns to its type's
// alignment. Both setters call it, so they may come in either order.
void ModeloTabela::alinha() {
  if (!m_tabela) return;
  for (int c = 0; c < m_tabela->colunas.size(); ++c) {
    const Tipo t = m_tabela->colunas[c].tipo;
    setAlinhamento(c, c == m_centrada                          ? Qt::Alignment(Qt::AlignCenter)
                      : t != Tipo::Texto && t != Tipo::Data ? Qt::AlignRight | Qt::AlignVCenter
                                                            : Qt::Alignment());
  }
}

// Indices are not checked here; ModeloGrade::data() checks them before it asks for a text.
QString Tabela::texto(int linha, int coluna) const { return formata(valor(linha, coluna), colunas[coluna]); }

}  // namespace reports

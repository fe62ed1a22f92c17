#include "reports/Tabela.h"

#include <QColor>

#include <QLocale>

namespace reports {

int Tabela::indice(const QString& campo) const {
  for (int i = 0; i < colunas.size(); ++i)
    if (colunas[i].campo.compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

Tabela Tabela::so(const QStringList& campos) const {
  QVector<int> idx;
  Tabela t;
  for (const QString& c : campos) {
    const int i = indice(c);
    if (i < 0) continue;
    idx << i;
    t.colunas << colunas[i];
  }
  t.linhas.reserve(linhas.size());
  for (const Linha& l : linhas) {
    Linha n;
    n.reserve(idx.size());
    for (const int i : idx) n << l[i];
    t.linhas << n;
  }
  return t;
}

bool Tabela::temTotais() const {
  for (const Coluna& c : colunas)
    if (c.total) return true;
  return false;
}

Linha Tabela::totais(int de, int ate) const {
  Linha t(colunas.size());
  for (int c = 0; c < colunas.size(); ++c) {
    if (!colunas[c].total) continue;
    if (colunas[c].tipo == Tipo::Inteiro) {
      qint64 s = 0;
      for (int i = de; i < ate; ++i)
        if (const auto* v = std::get_if<qint64>(&linhas[i][c])) s += *v;
      t[c] = s;
    } else {
      // numbers that are not money are summed as money too: four decimals
      // kept exactly, which is all any of them shows
      core::Money s;
      for (int i = de; i < ate; ++i) {
        const Linha& l = linhas[i];
        if (const auto* m = std::get_if<core::Money>(&l[c])) s += *m;
        else if (const auto* d = std::get_if<double>(&l[c])) s += core::Money::fromDouble(*d);
        else if (const auto* i = std::get_if<qint64>(&l[c])) s += core::Money::fromInt(*i);
      }
      t[c] = s;
    }
  }
  return t;
}

QString dinheiro(core::Money m, int casas) {
  return m.toFixedText(casas, QLatin1Char(','), QLatin1Char('.'));
}

QString Tabela::formata(const Valor& v, const Coluna& c) {
  if (const auto* s = std::get_if<QString>(&v)) return *s;
  if (const auto* i = std::get_if<qint64>(&v)) return QString::number(*i);
  if (const auto* d = std::get_if<QDate>(&v)) return d->toString(QStringLiteral("dd/MM/yyyy"));
  if (const auto* m = std::get_if<core::Money>(&v)) return dinheiro(*m, c.casas);
  if (const auto* x = std::get_if<double>(&v)) return dinheiro(core::Money::fromDouble(*x), c.casas);
  return QString();
}

void ModeloTabela::setTabela(const Tabela* t) {
  beginResetModel();
  m_tabela = t;
  endResetModel();
}

int ModeloTabela::rowCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_tabela ? 0 : int(m_tabela->linhas.size());
}

int ModeloTabela::columnCount(const QModelIndex& parent) const {
  return parent.isValid() || !m_tabela ? 0 : int(m_tabela->colunas.size());
}

QVariant ModeloTabela::data(const QModelIndex& index, int role) const {
  if (!m_tabela || !index.isValid()) return {};
  const Coluna& c = m_tabela->colunas[index.column()];
  if (role == Qt::DisplayRole) return m_tabela->texto(index.row(), index.column());
  if (role == Qt::ForegroundRole && m_vermelha && m_vermelha(m_tabela->linhas[index.row()])) return QColor(Qt::red);
  if (role == Qt::TextAlignmentRole && index.column() == m_centrada) return int(Qt::AlignCenter);
  if (role == Qt::TextAlignmentRole && c.tipo != Tipo::Texto && c.tipo != Tipo::Data)
    return int(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

void ModeloTabela::mudou() {
  if (m_tabela && !m_tabela->linhas.isEmpty())
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

QVariant ModeloTabela::headerData(int section, Qt::Orientation orientation, int role) const {
  if (!m_tabela || orientation != Qt::Horizontal || role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  return m_tabela->colunas.value(section).titulo;
}

QString Tabela::texto(int linha, int coluna) const { return formata(linhas[linha][coluna], colunas[coluna]); }

}  // namespace reports

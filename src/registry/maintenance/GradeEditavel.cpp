/*
 * Holds a detail table's rows in memory, lets cells be edited, and sends each edited row to a
 * writer function as a whole. The first change setData accepts in a row copies that row into
 * m_antes and its index into m_pendente; later changes there only touch m_linhas. gravaPendente
 * passes both versions to the writer and puts the old one back if it throws db::Error. At most one
 * row is pending, and carrega and limpa drop it unwritten, so the owner calls gravaPendente before
 * them.
 */
#include "registry/maintenance/GradeEditavel.h"

#include "platform/core/Format.h"
#include "platform/core/Text.h"

namespace registry::maintenance {

GradeEditavel::GradeEditavel(QVector<Coluna> colunas, Gravacao grava, QObject* parent)
    : QAbstractTableModel(parent), m_colunas(std::move(colunas)), m_grava(std::move(grava)) {}

void GradeEditavel::carrega(QVector<QVariantMap> linhas) {
  beginResetModel();
  m_linhas = std::move(linhas);
  // The index belongs to the old rows; left set, the next write would take whatever row now stands
  // there.
  m_pendente = -1;
  m_antes.clear();
  endResetModel();
}

void GradeEditavel::limpa() {
  beginResetModel();
  m_linhas.clear();
  m_pendente = -1;
  m_antes.clear();
  endResetModel();
}

QVariantMap GradeEditavel::linha(int row) const {
  return row >= 0 && row < m_linhas.size() ? m_linhas[row] : QVariantMap();
}

std::optional<QString> GradeEditavel::gravaPendente() {
  if (m_pendente < 0) return std::nullopt;
  const int row = m_pendente;
  const QVariantMap antes = m_antes;
  // Cleared before the writer runs, so the edit is no longer pending whether the write succeeds or
  // throws; the local copies carry it from here.
  m_pendente = -1;
  m_antes.clear();
  try {
    m_grava(antes, m_linhas[row]);
  } catch (const db::Error& e) {
    m_linhas[row] = antes;
    Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
    return e.text();
  }
  return std::nullopt;
}

ui::Limite GradeEditavel::limite(const Coluna& c) {
  return c.quantidade ? ui::limiteQuantidade(c.titulo) : ui::Limite{c.titulo};
}

int GradeEditavel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(m_linhas.size()); }

int GradeEditavel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant GradeEditavel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= m_linhas.size()) return {};
  const Coluna& c = m_colunas[index.column()];
  const QVariant v = m_linhas[index.row()].value(c.campo);
  if (role == Qt::DisplayRole) {
    if (c.numero && !v.isNull() && !c.mascara.isEmpty()) return core::formatFloat(c.mascara, v.toDouble());
    return v;
  }
  if (role == Qt::EditRole) {
    // The editor starts from the plain number without the display mask, and from empty text for a
    // null.
    if (c.numero) return v.isNull() ? QString() : core::floatToStr(v.toDouble());
    return v.toString();
  }
  if (role == ui::kLimiteRole) return c.numero ? QVariant::fromValue(limite(c)) : QVariant();
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(c.numero ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
  return {};
}

bool GradeEditavel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= m_linhas.size()) return false;
  const Coluna& c = m_colunas[index.column()];
  if (!c.editavel) return false;
  QVariant novo;
  if (c.numero) {
    // an unreadable number is not taken, nor one beyond the limit
    const auto d = core::parseBrDouble(value.toString());
    if (!d || !ui::dentroDoLimite(value.toString(), limite(c))) return false;
    novo = *d;
  } else {
    QString t = core::win1252Safe(value.toString());
    // With a width of 4, ABCDE is kept as ABCD; 0 leaves the text uncut.
    if (c.tamanho > 0) t = t.left(c.tamanho);
    novo = t;
  }
  QVariantMap& linha = m_linhas[index.row()];
  if (linha.value(c.campo) == novo) return true;
  // one row is edited at a time: another row's pending edit is written first
  if (m_pendente >= 0 && m_pendente != index.row()) gravaPendente();
  // The copy is made once for a pending row: a price of 10 edited to 12 and then to 15 reaches the
  // writer as 10 before and 15 after.
  if (m_pendente < 0) {
    m_pendente = index.row();
    m_antes = linha;
  }
  linha.insert(c.campo, novo);
  Q_EMIT dataChanged(index, index);
  return true;
}

Qt::ItemFlags GradeEditavel::flags(const QModelIndex& index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && m_colunas[index.column()].editavel) f |= Qt::ItemIsEditable;
  return f;
}

QVariant GradeEditavel::headerData(int section, Qt::Orientation o, int role) const {
  if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_colunas.size())
    return m_colunas[section].titulo;
  return QAbstractTableModel::headerData(section, o, role);
}

}  // namespace registry::maintenance

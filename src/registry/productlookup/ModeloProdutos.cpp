/*
 * Shows a Catalogo as a table and keeps the titles that tell the user which column is searched.
 * Cells are read from the catalogue at paint time, so whoever filters or orders it must call
 * recarregou afterwards. The free functions below tie the search type, the grid column and the
 * catalogue field together.
 */
#include "registry/productlookup/ModeloProdutos.h"

#include "platform/core/Format.h"

namespace registry::productlookup {

namespace {

// An invalid QVariant falls to the default case, so a cell without a value is not formatted as a
// zero.
bool numerico(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The colour lists are sized from m_colunas because the parameter has been moved from by then.
// This relies on m_colunas being declared before them in the class.
ModeloProdutos::ModeloProdutos(Catalogo& catalogo, QVector<Coluna> colunas, QObject* parent)
    : QAbstractTableModel(parent),
      m_catalogo(catalogo),
      m_colunas(std::move(colunas)),
      m_corTitulo(m_colunas.size()),
      m_fundoTitulo(m_colunas.size()) {}

void ModeloProdutos::setTitulo(int coluna, const QString& titulo, QColor cor, QColor fundo) {
  if (coluna < 0 || coluna >= m_colunas.size()) return;
  m_colunas[coluna].titulo = titulo;
  m_corTitulo[coluna] = cor;
  m_fundoTitulo[coluna] = fundo;
  Q_EMIT headerDataChanged(Qt::Horizontal, coluna, coluna);
}

void ModeloProdutos::recarregou() {
  beginResetModel();
  endResetModel();
}

int ModeloProdutos::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_catalogo.size(); }

int ModeloProdutos::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_colunas.size());
}

QVariant ModeloProdutos::data(const QModelIndex& index, int role) const {
  // The catalogue may already have shrunk while the view still holds older indexes, hence the
  // check of the row against its present size.
  if (!index.isValid() || index.row() >= m_catalogo.size()) return {};
  const Produto& p = m_catalogo.at(index.row());
  if (role == Qt::DisplayRole) {
    const Coluna& c = m_colunas[index.column()];
    const QVariant v = p.valor(c.campo);
    if (!c.mascara.isEmpty() && numerico(v)) return core::formatFloat(c.mascara, v.toDouble());
    return v;
  }
  // The alignment follows the column's mask and not the value, so a masked column stays
  // right-aligned even where a cell is empty.
  if (role == Qt::TextAlignmentRole) {
    const Coluna& c = m_colunas[index.column()];
    return QVariant::fromValue(c.mascara.isEmpty() ? Qt::AlignLeft | Qt::AlignVCenter
                                                   : Qt::AlignRight | Qt::AlignVCenter);
  }
  // m_corAtivado is -1 until setCorAtivado is called, which leaves the rows in the view's own
  // colour.
  if (role == Qt::ForegroundRole && m_corAtivado >= 0 && p.ativado == m_corAtivado) return m_cor;
  return {};
}

QVariant ModeloProdutos::headerData(int section, Qt::Orientation o, int role) const {
  if (o != Qt::Horizontal || section < 0 || section >= m_colunas.size())
    return QAbstractTableModel::headerData(section, o, role);
  if (role == Qt::DisplayRole) return m_colunas[section].titulo;
  // An invalid colour means none was set, and the view then uses its default.
  if (role == Qt::ForegroundRole && m_corTitulo[section].isValid()) return m_corTitulo[section];
  if (role == Qt::BackgroundRole && m_fundoTitulo[section].isValid()) return m_fundoTitulo[section];
  return {};
}

namespace {

constexpr int kColunasPesquisa = 8;
struct Marcavel {
  int tipo;
  Campo campo;
  const char* titulo;
};
// The first number is both the search type and the grid column, so a grid using these functions
// must keep its columns in this order. Columns 3 to 5 have no entry and cannot be searched.
const Marcavel kMarcaveis[] = {
    {0, Campo::CodLinha, "CÓD.REP."}, {1, Campo::CodDaFabrica, "CÓDIGO"}, {2, Campo::Descricao, "DESCRIÇÃO"},
    {6, Campo::Linha, "COLEÇÃO"},     {7, Campo::CodBarra, "COD.BARRA"},
};
const char* const kTitulosBase[kColunasPesquisa] = {"Cód.Rep *", "Código *", "Descrição *", "Preço ",
                                                    "Ipi",       "Sub.Trib.", "Coleção *",  "Cod.barra *"};
QColor fundoTitulo() { return QColor(0xF0, 0xF0, 0xF0); }

void titulosBase(ModeloProdutos& m) {
  for (int i = 0; i < kColunasPesquisa; ++i)
    m.setTitulo(i, QString::fromUtf8(kTitulosBase[i]), QColor(Qt::darkBlue), fundoTitulo());
}

}  // namespace

std::optional<Campo> campoDoTipo(int tipo) {
  for (const Marcavel& m : kMarcaveis)
    if (m.tipo == tipo) return m.campo;
  return std::nullopt;
}

void restauraTitulosPesquisa(ModeloProdutos& modelo, int tipo) {
  titulosBase(modelo);
  for (const Marcavel& m : kMarcaveis)
    if (m.tipo == tipo) modelo.setTitulo(m.tipo, QString::fromUtf8(m.titulo), QColor(Qt::red), fundoTitulo());
}

// With campo "linha" the title of column 6 turns red and 6 is returned; with "PRECO_VENDA" and
// tipo 2 no entry matches and 2 comes back.
int marcaColunaPesquisa(ModeloProdutos& modelo, const QString& campo, int tipo) {
  titulosBase(modelo);
  for (const Marcavel& m : kMarcaveis) {
    if (campo.compare(nomeCampo(m.campo), Qt::CaseInsensitive) != 0) continue;
    modelo.setTitulo(m.tipo, QString::fromUtf8(m.titulo), QColor(Qt::red), fundoTitulo());
    return m.tipo;
  }
  return tipo;
}

ui::QueryModel::Column colunaGrade(const char* campo, const char* titulo, int largura, const char* mascara) {
  ui::QueryModel::Column c;
  c.field = QString::fromUtf8(campo);
  c.title = QString::fromUtf8(titulo);
  c.width = largura;
  if (mascara) c.format = QString::fromUtf8(mascara);
  return c;
}

}  // namespace registry::productlookup

#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QVector>
#include <optional>

#include "platform/ui/QueryModel.h"
#include "registry/productlookup/Catalogo.h"

// The model of the product grids of the product windows over the
// in-memory list (the view: JanelaProdutos.h).
namespace registry::productlookup {

class ModeloProdutos : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Coluna {
    QString campo;  // field of Produto::registro()
    QString titulo;
    int largura = 80;
    QString mascara;  // numbers: display mask ("##,##0.00"); empty as read
  };

  ModeloProdutos(Catalogo& catalogo, QVector<Coluna> colunas, QObject* parent = nullptr);

  const QVector<Coluna>& colunas() const { return m_colunas; }
  void setTitulo(int coluna, const QString& titulo, QColor cor, QColor fundo);
  // Rows drawn in this colour by the product's ATIVADO (promotions).
  void setCorAtivado(int ativado, QColor cor) { m_corAtivado = ativado; m_cor = cor; }
  // The list changed: the view shows it again.
  void recarregou();

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation o, int role) const override;

 private:
  Catalogo& m_catalogo;
  QVector<Coluna> m_colunas;
  QVector<QColor> m_corTitulo, m_fundoTitulo;
  int m_corAtivado = -1;
  QColor m_cor;
};

// The search columns of the product grids. Tipo is the grid column:
// 0 COD_LINHA, 1 COD_DA_FABRICA, 2 DESCRICAO, 6 LINHA, 7 COD_BARRA.
std::optional<Campo> campoDoTipo(int tipo);
// RestauraTitulosPesquisa: the titles of the first eight columns ("Cód.Rep
// *" ..., a star on the searchable ones) in navy, and the search column's
// marked title in red.
void restauraTitulosPesquisa(ModeloProdutos& modelo, int tipo);
// MarcaColunaPesquisa: the same with the column of a field marked; returns
// the new Tipo (unchanged for a column that cannot be searched).
int marcaColunaPesquisa(ModeloProdutos& modelo, const QString& campo, int tipo);

// A column of a query grid: field, title, width, and the display mask of
// its numbers (core::formatFloat, "###,##0.00"; none: as read).
ui::QueryModel::Column colunaGrade(const char* campo, const char* titulo, int largura, const char* mascara = nullptr);

}  // namespace registry::productlookup

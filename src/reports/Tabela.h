#pragma once
#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <variant>
#include <vector>

#include "platform/core/Money.h"

// The typed rows a gathering routine returns, and what every output reads
// from them: the texts of the grid, the totals (money summed exactly as
// money, never as doubles).
namespace reports {

enum class Tipo { Texto, Inteiro, Data, Dinheiro, Numero };

using Valor = std::variant<std::monostate, qint64, QString, QDate, core::Money, double>;
using Linha = QVector<Valor>;

struct Coluna {
  QString campo;    // the name the printed layout and the CSV use
  QString titulo;   // the heading
  Tipo tipo = Tipo::Texto;
  double largura = 25;  // millimetres on the printed page
  bool total = false;   // summed in the totals row (money and whole numbers)
  int casas = 2;        // decimals shown for money and numbers
  // A text that tells the rows apart (a title, an order number): printed
  // whole, as wide as its widest, where other texts are cut to their width.
  bool chave = false;
  // A free text printed whole: it wraps, and its row grows with it.
  bool cresce = false;
  // A line whose figures are at its end (an order's line): where the grid
  // has no room for it whole, its middle gives way, never its figures.
  bool cortaNoMeio = false;
};

// The display mask of a column's figures and dates, as the grid and the
// printed report show them ("#,##0.00" for money, "0" for whole numbers,
// "dd/MM/yyyy" for dates); empty for texts.
QString mascara(const Coluna& c);

struct Tabela {
  QVector<Coluna> colunas;
  QVector<Linha> linhas;
  // Per column, the values whose texts may be the widest, when the run
  // found them on its worker (Execucao::Resultado::maisLargos); empty, the
  // printed report finds them in the rows.
  QVector<QVector<Valor>> maisLargos = {};
  // Where each column's value stands in the rows (a table of some of
  // another's columns over the same rows); empty, at the column's own
  // index. Read the cells through valor().
  QVector<int> posicoes = {};
  // The sums of the columns marked total, by their place in the rows, when
  // the run's worker made them over these very rows (somadas: the rows'
  // storage then); rows changed or put in another order since are summed
  // again.
  Linha somasProntas = {};
  const Linha* somadas = nullptr;

  bool vazia() const { return linhas.isEmpty(); }
  // The value of a row at a column.
  const Valor& valor(int linha, int coluna) const { return linhas[linha][posicao(coluna)]; }
  const Valor& valor(const Linha& l, int coluna) const { return l[posicao(coluna)]; }
  int posicao(int coluna) const { return posicoes.isEmpty() ? coluna : posicoes[coluna]; }
  // Only these columns, in this order (a printed layout that leaves some
  // out), over the same rows: nothing of the rows is copied.
  Tabela so(const QStringList& campos) const;
  // The rows holding only this table's columns, in its order (made anew
  // where the table shares another's rows): for a worker that hands them
  // on as a run's rows.
  QVector<Linha> linhasProprias() const;
  int indice(const QString& campo) const;  // -1 when absent
  // The sum of each column marked total (an empty value elsewhere).
  Linha totais() const;
  // The run's worker's sums kept with these rows (somasProntas).
  void guardaSomas(Linha somas) {
    somasProntas = std::move(somas);
    somadas = linhas.constData();
  }
  // The same over the rows de .. ate - 1 (a group's).
  Linha totais(int de, int ate) const;
  // The sums of the columns marked total over the rows given it one by one
  // (a walk of the rows that sums several ranges at once).
  class Somador {
   public:
    explicit Somador(const Tabela& t);
    void soma(const Linha& l);
    Linha linha() const;  // as totais() gives it
    void zera();

   private:
    struct Soma {
      int coluna, posicao;
      bool inteira;
      qint64 inteiro = 0;
      core::Money dinheiro = {};
    };
    const Tabela* m_t;
    std::vector<Soma> m_somas;
  };
  bool temTotais() const;
  // A cell as the grid and the printed report show it.
  QString texto(int linha, int coluna) const;
  static QString formata(const Valor& v, const Coluna& c);
};

// A grid's cells read from rows their owner keeps, as the grid draws them:
// the owner resolves each column once (to a field or a position of its
// rows) and gives a row's text at that column, so no item is made per cell,
// no column is looked up by name per cell, and a list of many rows costs
// only the rows on screen. The report frame's grid, the order lists, the
// order cycle's grids, the document kinds' query list and the class goals'
// grid are this model.
class ModeloGrade : public QAbstractTableModel {
  Q_OBJECT
 public:
  using Texto = std::function<QString(int linha, int coluna)>;
  // linhas: how many rows the owner keeps now; texto: a row's cell.
  ModeloGrade(QObject* parent, std::function<int()> linhas, Texto texto);

  // The columns' titles; the rows announced anew.
  void setTitulos(const QStringList& titulos);
  // One title changed, in red when highlighted.
  void setTitulo(int coluna, const QString& titulo, bool destaque = false);
  // A column's alignment (none: the view's own).
  void setAlinhamento(int coluna, Qt::Alignment a);
  // Rows drawn in red.
  void setVermelha(std::function<bool(int linha)> vermelha);
  // Rows drawn in a colour of their own (an invalid colour: the view's),
  // e.g. a quote that became an order in green, a claim not met in red.
  void setCor(std::function<QColor(int linha)> cor) { m_cor = std::move(cor); }
  // Cells of these columns edited in place: what the user typed goes to
  // grava (the owner writes it and shows its rows again).
  void setEditaveis(const QVector<bool>& colunas, std::function<void(int linha, int coluna, const QString&)> grava);
  // The owner's rows replaced or changed in place: a list of another size
  // is announced anew (the view forgets its cursor), one of the same size
  // is drawn again.
  void recarrega();
  // One of the owner's rows changed in place (a mark): only it is drawn
  // again.
  void mudouLinha(int linha);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

 private:
  std::function<int()> m_contagem;
  Texto m_texto;
  int m_linhas = 0;  // the rows the view was told of
  QStringList m_titulos;
  QVector<bool> m_destaque;
  QVector<Qt::Alignment> m_alinhamento;
  QVector<bool> m_editavel;
  std::function<QColor(int)> m_cor;
  std::function<void(int, int, const QString&)> m_grava;
};

// The rows of a report as its grid shows them (a Tabela the window keeps).
class ModeloTabela : public ModeloGrade {
  Q_OBJECT
 public:
  explicit ModeloTabela(QObject* parent = nullptr);
  // Shows these rows (the titles and alignments of their columns).
  void setTabela(const Tabela* t);
  // Rows drawn in red (a cancelled order's), and a column centred (marks).
  void setRealce(std::function<bool(const Linha&)> vermelha, int centrada = -1);
  // The rows' texts changed in place (a mark): redrawn.
  void mudou() { recarrega(); }

 private:
  void alinha();
  const Tabela* m_tabela = nullptr;
  int m_centrada = -1;
};

// Money as the reports show it: "1.234,50".
QString dinheiro(core::Money m, int casas = 2);

}  // namespace reports

#pragma once
#include <QAbstractTableModel>
#include <QDate>
#include <QString>
#include <QVector>
#include <functional>
#include <variant>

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
};

struct Tabela {
  QVector<Coluna> colunas;
  QVector<Linha> linhas;

  bool vazia() const { return linhas.isEmpty(); }
  // The same rows with only these columns, in this order (a printed layout
  // that leaves some out).
  Tabela so(const QStringList& campos) const;
  int indice(const QString& campo) const;  // -1 when absent
  // The sum of each column marked total (an empty value elsewhere).
  Linha totais() const { return totais(0, int(linhas.size())); }
  // The same over the rows de .. ate - 1 (a group's).
  Linha totais(int de, int ate) const;
  bool temTotais() const;
  // A cell as the grid and the printed report show it.
  QString texto(int linha, int coluna) const;
  static QString formata(const Valor& v, const Coluna& c);
};

// The rows as a grid shows them, read as they are drawn: a list of many
// rows costs nothing to show.
class ModeloTabela : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit ModeloTabela(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void setTabela(const Tabela* t);
  // Rows drawn in red (a cancelled order's), and a column centred (marks).
  void setRealce(std::function<bool(const Linha&)> vermelha, int centrada = -1) {
    m_vermelha = std::move(vermelha);
    m_centrada = centrada;
  }
  // The rows' texts changed in place (a mark): redrawn.
  void mudou();
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

 private:
  const Tabela* m_tabela = nullptr;
  std::function<bool(const Linha&)> m_vermelha;
  int m_centrada = -1;
};

// Money as the reports show it: "1.234,50".
QString dinheiro(core::Money m, int casas = 2);

}  // namespace reports

#pragma once
#include <QStringList>
#include <optional>

#include "app/MapaPlanilha.h"
#include "tools/ImportaPlanilha.h"

// The product import: each sheet row becomes or updates one product of a
// manufacturer, with its reference prices (a block of columns titled on a
// row of their own), sizes and colours (blocks of columns) and its dated
// discount. The map is kept per manufacturer; fields 12 to 14, 16, 17, 20
// and 21 are not read from the row: the number typed in the map is the
// value (a title row, first and last columns of a block). A row whose code
// is "FIM" ends a block of rows.
namespace tools::produtos {

const QStringList& campos();  // labels of fields 1 to 29
app::planilha::Mapa mapa(int codRep);  // IMPPROEXC of the manufacturer

// What the window gives a run.
struct Parametros {
  int codRep = 0;
  int codCla = 0;          // the class field, for new products without field 26
  QString colecao;         // the collection chosen; empty: none
  bool iguais = false;     // "DESEJO IMPORTAR PRODUTOS COM CÓDIGO IGUAIS"
  excel::Folha folha;      // for the blocks of columns
  QHash<int, int> mapa;    // the whole map, the blocks' numbers too
};

// A price block mapped while the title row is not: the message, before
// anything is written.
std::optional<QString> confereMapa(const QHash<int, int>& mapa);

// The description of fields 3 to 6: joined by blanks, cut to 120, brackets
// made blanks, upper case.
QString descricao(const QString& f3, const QString& f4, const QString& f5, const QString& f6);

// A size cell: "P;2" is the label P with 2 sold; blanks inside the
// quantity are dropped; a quantity that is not a whole number is none.
struct Tamanho {
  QString rotulo;
  std::optional<int> quantidade;
};
Tamanho tamanho(const QString& celula);

class Regra : public importacao::Regra {
 public:
  explicit Regra(Parametros p);
  QVector<data::DbKind> bancos() const override;
  QString tabela() const override { return QStringLiteral("PRODUTO"); }
  void inicia(data::DataModule& dm, data::Work& w) override;
  importacao::Desfecho linha(data::Work& w, const importacao::LinhaPlanilha& l) override;

 private:
  Parametros m_p;
  std::unique_ptr<importacao::ProximaChave> m_idDesconto;
};

}  // namespace tools::produtos

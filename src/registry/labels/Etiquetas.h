#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Money.h"
#include "platform/db/Db.h"
namespace report {
class Report;
}

// The barcode label sheet: the label rows of a print and the sheet's layout.
namespace registry::labels {

// One label (a row of TLisPre).
struct LabelRow {
  int Seq = 0;
  QString Produto;
  QString CodigoBarra;
  QString Descricao;
  core::Money Preco;
  QString Und;
  QString Embalagem;
  int SeqPro = 0;
  QString TamGer;
};

// What the window hands to MontaEtiquetas.
struct LabelChoice {
  int CodRepFil = 0;       // manufacturer (required)
  int CodClaFil = 0;       // class, 0 = any (only for the whole catalogue)
  QString ColFil;          // collection, empty = any
  QString Referencia;      // price-table reference, empty = none
  QString NumVaz;          // blank labels first, as typed
  QString codes;           // the list of factory codes, one per line
};

// MontaGradeEtiqueta: the size summary of a product ("P:2/M:4/G:4", at
// most 15 sizes, cut to 30 characters). mensagem gets "Produto não
// encontrado" for a product without factory code.
QString MontaGradeEtiqueta(db::Connection& trans, const db::Query& product,
                           const std::function<void(const QString&)>& mensagem);

// PrecoReferencia: the product's price in the reference's price table, 0
// when there is none.
core::Money PrecoReferencia(db::Connection& trans, const db::Query& product, const QString& referencia);

// MontaEtiquetas: the rows of a print, ordered by factory code with the
// blank labels first. Listed codes print once per line whatever the class;
// without codes, every product of the manufacturer (and class, and
// collection) prints. keepAlive runs between products. Throws db::Error.
std::vector<LabelRow> MontaEtiquetas(db::Connection& trans, const LabelChoice& choice,
                                     const std::function<void(const QString&)>& mensagem,
                                     const std::function<void()>& keepAlive = {});

// The products whose factory code is like padrao ('%' and '_' wildcards),
// of one manufacturer when given and of one collection when not empty, by
// code, for a grid.
db::Rows produtosPeloCodigo(db::Connection& trans, const QString& padrao, std::optional<int> representada,
                            const QString& colecao);

// The sheet: A4, 5 x 13 labels with a GS1-128 barcode without text, the
// description, the sizes, the code and the price. No barcode on a label
// without description.
std::unique_ptr<report::Report> labelSheet(const std::vector<LabelRow>& rows);

}  // namespace registry::labels

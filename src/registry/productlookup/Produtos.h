#pragma once
#include "registry/catalogue/Catalogo.h"
#include <QString>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <optional>

#include "data/Records.h"

// A product's rows in the catalogue tables (transfer database) as the
// product windows read them: the product itself, and its sizes (TAMPRO),
// colours (CORPRO) and reference prices (PREPRO), which name the product
// by three columns of their own.
namespace registry::productlookup {

using ChaveProduto = registry::catalogo::ChaveProduto;

enum class Detalhe { Tamanhos, Cores, Precos };

// The detail's table ("TAMPRO").
QString tabelaDetalhe(Detalhe d);
// The column that tells a product's rows of the detail apart
// (SEQUENCIATAM, SEQUENCIACOR, REFERENCIA); the lists come in its order.
QString colunaDaLinha(Detalhe d);
// The product's rows of the detail.
data::Where doProduto(Detalhe d, const ChaveProduto& p);
// The product a detail row (field names in capitals) belongs to.
ChaveProduto chaveDaLinha(Detalhe d, const QVariantMap& linha);

// The product's rows of the detail, in their order. Throws db::Error.
QVector<data::Row> leDetalhe(db::Connection& trans, Detalhe d, const ChaveProduto& p);

// Opens the product's lists in one read transaction (the cursor walks a
// product list, and each transaction costs the engine a write) and hands
// each, in the order asked, to mostra with its index, which must read it
// whole before it returns. A list that cannot be read is handed as null.
void abreDetalhes(db::Connection& trans, const ChaveProduto& p, const QVector<Detalhe>& quais,
                  const std::function<void(int indice, db::Rows rows)>& mostra);

// The product of a key, or nullopt. Throws db::Error.
std::optional<data::Row> leProduto(db::Connection& trans, const ChaveProduto& p);
// A manufacturer's product by its factory code (the first in key order
// when several have it), or nullopt. Throws db::Error.
std::optional<data::Row> produtoPeloCodigo(db::Connection& trans, int rep, const QString& codDaFabrica);

}  // namespace registry::productlookup

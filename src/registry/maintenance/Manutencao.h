#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <functional>

#include "platform/db/Db.h"
#include "registry/productlookup/Produtos.h"

// Bulk maintenance of a manufacturer's catalogue (transfer database):
// deleting products with all that belongs to them, and price tables; and
// the product's detail rows corrected or deleted one at a time. Each
// operation runs in one transaction: it is done whole or not at all.
namespace registry::maintenance {

using ChaveProduto = registry::productlookup::ChaveProduto;
using Detalhe = registry::productlookup::Detalhe;

// EliminaGradeProduto (the product's sizes, colours and reference prices,
// inside the caller's transaction) and one product's deletion with them
// (its dated discounts stay) are the catalogue's.
using registry::catalogo::eliminaGradeProduto;
using registry::catalogo::eliminaProduto;

// The products a mass deletion takes: the manufacturer's, within one class
// (0: every class) and one collection (empty: every collection).
struct Selecao {
  int rep = 0;
  int cla = 0;
  QString col;
};

struct ResultadoEliminacao {
  bool ok = true;
  int eliminados = 0;  // products deleted (0 when it failed: nothing was)
  QString erro;        // the database's text when it failed
};

// Every selected product with its sizes, colours and reference prices, and
// then the manufacturer's dated discounts whose factory code no product of
// the manufacturer has any more (all of them when every product went).
// progresso gets each product's factory code before it is deleted. A
// failure undoes everything.
ResultadoEliminacao eliminaTodosDaEmpresa(db::Connection& trans, const Selecao& selecao,
                                          const std::function<void(const QString&)>& progresso = {});

// Every reference price (PREPRO) of the manufacturer, whatever the class
// or collection; the products stay. Returns how many went. Throws
// db::Error, leaving everything in place.
int eliminaReferenciasDaEmpresa(db::Connection& trans, int rep);

// One detail row of the product by its own column (productlookup::
// colunaDaLinha: the size's or colour's sequence, the price's reference).
// Throws db::Error.
void eliminaDetalhe(db::Connection& trans, Detalhe d, const ChaveProduto& produto, const QVariant& linha);

// The columns of a detail row the maintenance corrects.
QStringList colunasEditaveis(Detalhe d);
// Writes the corrected columns of a detail row to the row it was read
// from (antes: as read, with its key; depois: as edited; field names in
// capitals): a price's reference is part of its key. Only what the user
// changed since the row was read is written (data::Records::saveChanges):
// another workstation's change to one of those columns meanwhile, or its
// deletion of the row, is refused in words (db::Error, nothing written).
// Throws db::Error.
void gravaDetalhe(db::Connection& trans, Detalhe d, const QVariantMap& antes, const QVariantMap& depois);

}  // namespace registry::maintenance

#pragma once
#include <QDate>
#include <QString>
#include <QVector>

#include "data/DataModule.h"
#include "documents/DocumentKind.h"
#include "platform/core/Money.h"

// The lists the items page offers to fill a document from what sells: the
// manufacturer's best sellers of the last six months and its launches
// (products with ATIVADO 2), each with what this customer bought of it.
namespace docwindow::ranking {

struct Linha {
  QString produto;
  int qtd = 0;      // pieces sold in the period by the other documents
  int qtdImp = 0;   // typed by the user
  QString descricao;
  QString data;     // "*" already in this document; the customer's latest date; "."
  QString sel;      // "0" importable, "1" not an active (launch) product, "9" imported
  core::Money preco;
};

// MontaRankingMaisVendidos / MontaListaLancamentos: the products the
// manufacturer's other documents of the period (six months before hoje to
// hoje, both included) hold, summed, least sold first; the launches list
// counts only launch products and adds every launch not sold yet. A best
// seller is importable when the catalogue has it: still sold (any state
// but deactivated, ATIVADO 1) with soAtivos, in any state without.
QVector<Linha> monta(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                     int fornecedor, bool lancamentos, const QDate& hoje = QDate::currentDate(),
                     bool soAtivos = true);

// ---- group prices

struct PrecoGrupo {
  int cliente = 0;
  QString nome;
  core::Money preUni, valDig;  // of the customer's last purchase (0 without one)
  int pedido = 0;
  QDate data;
};
struct Grupo {
  bool temGrupo = false;  // "CLIENTE NÃO POSSUI GRUPO" otherwise
  QString descricao;
  QVector<PrecoGrupo> linhas;  // every customer of the group, by code
};
// MostraPrecosGrupo: the price at which each customer of the customer's
// group last bought the product from the manufacturer, in documents other
// than this one.
Grupo precosGrupo(data::DataModule& dm, const documents::DocumentKind& kind, int pedido, int cliente,
                  int fornecedor, const QString& produto);

}  // namespace docwindow::ranking

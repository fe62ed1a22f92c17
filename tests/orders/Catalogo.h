/*
 * Builds the data that import and export tests start from, and reads back what they produce.
 * produto, pedido and politicaDeDesconto write rows for the fixed manufacturer kRep. aberto and
 * importaDaSegundaLinha then describe an open document and run the workbook import on it, and
 * itens fetches the resulting order rows. The order must exist before anything is imported into
 * it, so pedido comes first.
 */
#pragma once
// A small catalogue and an open order for the import and export tests.
#include <QDate>
#include <gtest/gtest.h>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocFixture.h"
#include "documents/DocumentKind.h"
#include "docwindow/Descritor.h"
#include "docwindow/ImportaItens.h"
#include "docwindow/ImportaItensExcel.h"
#include "platform/excel/Planilha.h"
#include "registry/policies/Politicas.h"

namespace testpedido {

constexpr int kRep = 10;
constexpr int kCliente = 1;

// The text members are bare pointers that own nothing, so pass string literals or text that
// outlives the object. The constructor lets a test give only the leading values and leave the rest
// at their defaults.
struct Produto {
  Produto(int classe_, int seq_, const char* codigo_, double preco_, double ipi_ = 0, double st_ = 0,
          const char* embalagem_ = "1", std::optional<int> seqTam_ = std::nullopt, const char* barra_ = nullptr)
      : classe(classe_), seq(seq_), codigo(codigo_), preco(preco_), ipi(ipi_), st(st_), embalagem(embalagem_),
        seqTam(seqTam_), barra(barra_) {}
  int classe, seq;
  const char* codigo;
  double preco, ipi, st;
  const char* embalagem;
  std::optional<int> seqTam;
  const char* barra;
};

inline void produto(data::DataModule& dm, const Produto& p) {
  data::Values v{{"COD_LINHA", kRep},
                 {"COD_CLASSE", p.classe},
                 {"SEQ_USUARIO", p.seq},
                 {"COD_DA_FABRICA", QString::fromUtf8(p.codigo)},
                 {"DESCRICAO", QStringLiteral("Produto ") + QString::fromUtf8(p.codigo)},
                 {"UNIDADE", "PR"},
                 {"PRECO_VENDA", p.preco},
                 {"PERCIPI", p.ipi},
                 {"SUBTRI", p.st},
                 {"EMBALAGEM1", QString::fromUtf8(p.embalagem)},
                 {"LINHA", "VERAO"},
                 {"ATIVADO", 0}};
  // Without a value the column is left out of the insert altogether, which differs from storing 0
  // or an empty text.
  if (p.seqTam) v.set("SEQTAM", *p.seqTam);
  if (p.barra) v.set("COD_BARRA", QString::fromUtf8(p.barra));
  data::Records(dm.trans()).insert("PRODUTO", v);
}

// Manufacturer 10 (packaging multiples checked), customer 1, and the order.
inline void pedido(data::DataModule& dm, int numero, const QString& observacao = QStringLiteral("Obs")) {
  data::Records t(dm.trans());
  // The two existence checks let a test call pedido several times: the manufacturer and customer
  // are added once, and each call adds only its header.
  if (!t.exists("REPRES", data::Where::eq("CODIGO", kRep))) {
    docfixture::addManufacturer(dm, kRep);
    QString par(70, QLatin1Char('0'));
    // Index 34 counts from zero, so this switches on the 35th of the 70 settings; the others stay
    // '0'.
    par[34] = QLatin1Char('1');
    docfixture::setParEmp(dm, kRep, par);
  }
  if (!data::Records(dm.main()).exists("CLIENTE", data::Where::eq("CODIGO", kCliente)))
    docfixture::addCustomer(dm, kCliente);
  docfixture::addHeader(dm, documents::orderKind(), numero, kCliente, kRep, 0, observacao);
}

inline docwindow::importacao::DocumentoAberto aberto(int numero) {
  docwindow::importacao::DocumentoAberto d;
  d.pedido = numero;
  d.referencia = QStringLiteral("TAB1");
  return d;
}

// "DO EXCEL" of document numero of the descriptor's kind from the
// workbook's second row, its first `campos` fields in columns A, B ...;
// the start-row check is expected to pass.
inline docwindow::importacao::ResultadoExcel importaDaSegundaLinha(data::DataModule& dm, const docwindow::Descritor& d,
                                                                   int numero, const QString& arquivo, int campos) {
  const excel::Folha folha = excel::leFolha(arquivo);
  QHash<int, int> mapa;
  // Maps field to column, both counted from 1: campos = 3 gives 1 to A, 2 to B and 3 to C.
  for (int k = 1; k <= campos; ++k) mapa.insert(k, k);
  docwindow::importacao::DocumentoAberto doc = aberto(numero);
  doc.kind = d.kind;
  // Only the address of d is kept, which is enough because doc does not outlive this call.
  doc.descritor = &d;
  // ADD_FAILURE marks the test as failed but does not return, so the import still runs and its
  // result can be examined too.
  if (const auto m = docwindow::importacao::confereInicio(folha, mapa, 2)) ADD_FAILURE() << m->toStdString();
  return docwindow::importacao::importaExcel(dm, doc, folha, mapa, 2, false);
}

// A discount band of the manufacturer for a class, for any value.
inline void politicaDeDesconto(data::DataModule& dm, int classe, double percentual) {
  registry::policies::PoliticaDesconto p;
  p.codRep = kRep;
  p.codCla = classe;
  // "Any value" means 0 to 100000 here; an order above that lies outside the band.
  p.valIni = core::Money::fromDouble(0);
  p.valFin = core::Money::fromDouble(100000);
  p.per = core::Money::fromDouble(percentual);
  registry::policies::inserePoliticaDesconto(dm.trans(), p);
}

// The order's item rows by item number.
inline QVector<data::Row> itens(data::DataModule& dm, int numero) {
  return data::Records(dm.main()).list("IMPPED", data::Where::eq("PEDIDO", numero), {QStringLiteral("ITEM")});
}

}  // namespace testpedido

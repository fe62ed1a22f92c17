/*
 * Builds an in-memory sheet for one document from its header row, its customer and its items, with
 * a layout deciding which columns and totals appear and where. planilhaDoPedido reads the header
 * first, fills the fixed customer rows and the titles, then hands each item cell to celulaDoItem,
 * which picks the column and format for the field. The row counter left by the item loop is the
 * base for both the totals and the note, so those parts must be written after the items. Amounts
 * pass through core::Money on their way to a cell.
 */
#include "docwindow/ExportaPedidoExcel.h"

#include <QRegularExpression>
#include <optional>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "platform/core/Format.h"

namespace docwindow::exportacao {

namespace {

using excel::Formato;

// A value as the fixed-point amounts keep it (four decimals).
double fixo(const data::Row& r, const char* coluna) {
  // The round trip through Money drops digits beyond the fourth decimal: 2.00004 goes out as 2.
  return core::Money::fromDouble(r.toDouble(coluna)).toDouble();
}

// seNulo replaces a null column only; an empty text that is not null stays empty.
QString texto(const data::Row& r, const char* coluna, const QString& seNulo) {
  return r.isNull(coluna) ? seNulo : r.toText(coluna);
}

// Gives text, not a number, because the totals join it to a label in the same cell.
QString total(const data::Row& r, const char* coluna) {
  return core::formatFloat(QStringLiteral("##,###,##0.00"), core::Money::fromDouble(r.toDouble(coluna)));
}

// pro is empty when the item has no product code or the product was not found; the bar code then
// shows "0" and the packaging "..", while the other fields come from the item itself.
void celulaDoItem(excel::NovaPlanilha& p, int linha, int col, Campo campo, const data::Row& i,
                  const std::optional<data::Row>& pro) {
  switch (campo) {
    case Campo::Codigo: p.texto(linha, col, texto(i, "PRODUTO", QStringLiteral("0"))); break;
    case Campo::CodigoBarra:
      p.texto(linha, col, pro ? texto(*pro, "COD_BARRA", QStringLiteral("0")) : QStringLiteral("0"));
      break;
    case Campo::Descricao: p.texto(linha, col, texto(i, "DESCRICAO", QStringLiteral("0"))); break;
    case Campo::Embalagem:
      p.texto(linha, col, pro ? texto(*pro, "EMBALAGEM1", QStringLiteral("..")) : QStringLiteral(".."));
      break;
    case Campo::Quantidade: p.numero(linha, col, fixo(i, "QTDTOTAL")); break;
    case Campo::ValorBruto: p.numero(linha, col, fixo(i, "VALORDIGITADO"), Formato::Dinheiro); break;
    case Campo::Desconto: p.numero(linha, col, fixo(i, "PERCDES"), Formato::Percentual); break;
    case Campo::DescontoMul: p.texto(linha, col, texto(i, "DES", QStringLiteral(".."))); break;
    case Campo::ValorLiquido: p.numero(linha, col, fixo(i, "PRECOUNITARIO"), Formato::Dinheiro); break;
    case Campo::PerIpi: p.numero(linha, col, fixo(i, "IPIPER"), Formato::Percentual); break;
    case Campo::PerSt: p.numero(linha, col, fixo(i, "SUBTRI"), Formato::Percentual); break;
    case Campo::PrecoTotal: p.numero(linha, col, fixo(i, "PRECOTOTAL"), Formato::Dinheiro); break;
    // The document's own fields have no value per item, so a layout that lists one as a column
    // gets blank cells under its title.
    default: break;
  }
}

}  // namespace

const Leiaute& leiautePedido() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid. The totals take offsets 0 to 3 and the note starts at 4; another total at offset 4
  // would share the note's first row.
  static const Leiaute l{{{Campo::Codigo, QStringLiteral("CÓDIGO")},
                          {Campo::CodigoBarra, QStringLiteral("Código de barra")},
                          {Campo::Descricao, QStringLiteral("DESCRIÇÃO")},
                          {Campo::Embalagem, QStringLiteral("Embalagem")},
                          {Campo::Quantidade, QStringLiteral("Qtd.")},
                          {Campo::ValorBruto, QStringLiteral("Val. bruto")},
                          {Campo::Desconto, QStringLiteral("Desconto")},
                          {Campo::DescontoMul, QStringLiteral("Desconto Mul.")},
                          {Campo::ValorLiquido, QStringLiteral("Val.Líquido")},
                          {Campo::PerIpi, QStringLiteral("Per. Ipi")},
                          {Campo::PerSt, QStringLiteral("Per. ST")},
                          {Campo::PrecoTotal, QStringLiteral("Preço Total")}},
                         {{0, Campo::PrecoTotal, Campo::DescontoTotal},
                          {1, Campo::PrecoTotal, Campo::TotalIpi},
                          {2, Campo::PrecoTotal, Campo::TotalSt},
                          {3, Campo::PrecoTotal, Campo::ValorDocumento}},
                         4};
  return l;
}

excel::NovaPlanilha planilhaDoPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                     const Leiaute& leiaute, QStringList* avisos) {
  db::Connection& c = documents::documentConnection(dm, kind);
  // The header and items come from the connection of the document's kind, the customer from main
  // and the products from trans.
  data::Records docs(c);
  const auto cab = docs.read(kind.headerTable, data::Where::eq("PEDIDO", pedido));
  if (!cab) throw documents::Error(QStringLiteral("%1 %2 não existe.").arg(documents::comArtigoNoInicio(kind)).arg(pedido));
  // A customer not found becomes an empty row, so the export goes on instead of failing.
  const data::Row cli = data::Records(dm.main())
                            .read("CLIENTE", data::Where::eq("CODIGO", cab->toInt("CODIGOCLIENTE")))
                            .value_or(data::Row());

  excel::NovaPlanilha p(QStringLiteral("%1 %2").arg(kind.title).arg(pedido));
  p.texto(1, 1, QStringLiteral("%1: %2 - %3").arg(kind.title).arg(pedido).arg(cli.toText("NOME")));
  p.texto(2, 1, QStringLiteral("Cnpj: ") + cli.toText("CGC"));
  p.texto(3, 1, QStringLiteral("Ie: ") + cli.toText("IE"));
  p.texto(4, 1, cli.toText("RUA") + QStringLiteral(" - ") + cli.toText("CIDADE") + QStringLiteral(" - ") + cli.toText("UF"));
  p.texto(5, 1, cli.toText("BAIRRO") + QStringLiteral(" - ") + cli.toText("CEP"));
  // Sheet columns count from 1. A field the layout lacks falls to the last column, so its total is
  // still written.
  auto colunaDe = [&](Campo campo) {
    for (size_t k = 0; k < leiaute.colunas.size(); ++k)
      if (leiaute.colunas[k].campo == campo) return int(k) + 1;
    return int(leiaute.colunas.size());
  };
  for (size_t k = 0; k < leiaute.colunas.size(); ++k) p.texto(7, int(k) + 1, leiaute.colunas[k].titulo, true);

  data::Records produtos(dm.trans());
  int linha = 8;
  core::Money soma;
  for (const data::Row& i : docs.list(kind.itemTable, data::Where::eq("PEDIDO", pedido), {QStringLiteral("ITEM")})) {
    // The try is per item, so a db::Error costs one row and not the sheet. The product is read
    // before any cell is written: if that read fails, the row stays blank. An error from listing
    // the items is outside it and reaches the caller.
    try {
      std::optional<data::Row> pro;
      if (!i.isNull("PRODUTO"))
        pro = produtos.read("PRODUTO", data::Where::eq("COD_LINHA", i.toInt("FORNECEDOR"))
                                           .andEq("COD_DA_FABRICA", i.toText("PRODUTO")));
      for (size_t k = 0; k < leiaute.colunas.size(); ++k)
        celulaDoItem(p, linha, int(k) + 1, leiaute.colunas[k].campo, i, pro);
      // Added last, so an item that failed earlier is not in the sum.
      soma += core::Money::fromDouble(i.toDouble("PRECOTOTAL"));
    } catch (const db::Error&) {
      if (avisos) *avisos << QStringLiteral(" Erro no item : %1").arg(i.toInt("ITEM"));
    }
    // Advances after a failed item too, keeping its row reserved. After three items linha is 11,
    // the first row below them.
    ++linha;
  }
  // With three items the order's totals fill rows 11 to 14 and the note starts at row 15. Except
  // for SomaItens, the values are those stored in the header, not recalculated from the items.
  for (const Total& t : leiaute.totais) {
    const int l = linha + t.linha, col = colunaDe(t.coluna);
    switch (t.campo) {
      case Campo::SomaItens: p.numero(l, col, soma.toDouble(), Formato::Dinheiro); break;
      case Campo::DescontoTotal:
        p.texto(l, col, QStringLiteral("DesMul. sob Tot.: ") + texto(*cab, "DESMUL", QStringLiteral("..")));
        break;
      case Campo::TotalIpi: p.texto(l, col, QStringLiteral("Total IPI: ") + total(*cab, "TOTIPI")); break;
      case Campo::TotalSt: p.texto(l, col, QStringLiteral("Total Sub.Tri.: ") + total(*cab, "TOTSUBTRI")); break;
      case Campo::ValorDocumento:
        p.texto(l, col, QStringLiteral("Valor Pedido: ") + total(*cab, "VALORPEDIDO"));
        break;
      default: break;
    }
  }
  // the note's first 51 lines, its empty ones left out
  int l = linha + leiaute.linhaNota;
  // "\r\n" comes first in the pattern so that a Windows line end counts as one break, not two.
  static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
  const QStringList notas = cab->toText("OBSERVACAO").split(quebra);
  // Blank lines count towards the 51 but take no row: if the second of three lines is blank, the
  // first and third land on consecutive rows.
  for (qsizetype n = 0; n < std::min<qsizetype>(51, notas.size()); ++n)
    if (!notas[n].trimmed().isEmpty()) p.texto(l++, 1, notas[n]);
  return p;
}

}  // namespace docwindow::exportacao

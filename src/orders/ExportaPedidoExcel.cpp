/*
 * Turns one stored document into a sheet and returns it to the caller. The header is read first,
 * because it proves that the document exists and holds the customer's code; the items follow, one
 * row apiece, and the closing totals and note are placed by the row counter the items leave
 * behind. Three sources are involved: header and items come through the connection of the
 * document's kind, the customer through the main one, and product data through dm.trans().
 */
#include "orders/ExportaPedidoExcel.h"

#include <QRegularExpression>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "platform/core/Format.h"

namespace orders::exportacao {

namespace {

using excel::Formato;

// A value as the fixed-point amounts keep it (four decimals).
double fixo(const data::Row& r, const char* coluna) {
  // The trip through Money drops whatever the double carries beyond the fourth decimal.
  return core::Money::fromDouble(r.toDouble(coluna)).toDouble();
}

// The replacement is for null columns alone; a text that is stored but empty stays empty.
QString texto(const data::Row& r, const char* coluna, const QString& seNulo) {
  return r.isNull(coluna) ? seNulo : r.toText(coluna);
}

// Formatted as text in the Brazilian way: 1234.5 becomes "1.234,50".
QString total(const data::Row& r, const char* coluna) {
  return core::formatFloat(QStringLiteral("##,###,##0.00"), core::Money::fromDouble(r.toDouble(coluna)));
}

}  // namespace

excel::NovaPlanilha planilhaDoPedido(data::DataModule& dm, const documents::DocumentKind& kind, int pedido,
                                     QStringList* avisos) {
  db::Connection& c = documents::documentConnection(dm, kind);
  data::Records docs(c);
  const auto cab = docs.read(kind.headerTable, data::Where::eq("PEDIDO", pedido));
  if (!cab) throw documents::Error(QStringLiteral("O %1 %2 não existe.").arg(kind.name).arg(pedido));
  // When the customer has no record, an empty Row takes its place and the lines at the top are
  // written from that, instead of the export ending here.
  const data::Row cli = data::Records(dm.main())
                            .read("CLIENTE", data::Where::eq("CODIGO", cab->toInt("CODIGOCLIENTE")))
                            .value_or(data::Row());

  excel::NovaPlanilha p(QStringLiteral("%1 %2").arg(kind.title).arg(pedido));
  p.texto(1, 1, QStringLiteral("%1: %2 - %3").arg(kind.title).arg(pedido).arg(cli.toText("NOME")));
  p.texto(2, 1, QStringLiteral("Cnpj: ") + cli.toText("CGC"));
  p.texto(3, 1, QStringLiteral("Ie: ") + cli.toText("IE"));
  p.texto(4, 1, cli.toText("RUA") + QStringLiteral(" - ") + cli.toText("CIDADE") + QStringLiteral(" - ") + cli.toText("UF"));
  p.texto(5, 1, cli.toText("BAIRRO") + QStringLiteral(" - ") + cli.toText("CEP"));
  // The order of the titles is the order of columns 1 to 12 in the item loop; moving one means
  // moving the other.
  const QStringList titulos{QStringLiteral("CÓDIGO"),       QStringLiteral("Código de barra"), QStringLiteral("DESCRIÇÃO"),
                            QStringLiteral("Embalagem"),    QStringLiteral("Qtd."),           QStringLiteral("Val. bruto"),
                            QStringLiteral("Desconto"),     QStringLiteral("Desconto Mul."),  QStringLiteral("Val.Líquido"),
                            QStringLiteral("Per. Ipi"),     QStringLiteral("Per. ST"),        QStringLiteral("Preço Total")};
  // Sheet columns count from 1, the list from 0. Row 6 stays empty between customer and titles.
  for (int k = 0; k < titulos.size(); ++k) p.texto(7, k + 1, titulos[k], true);

  data::Records produtos(dm.trans());
  int linha = 8;
  for (const data::Row& i : docs.list(kind.itemTable, data::Where::eq("PEDIDO", pedido), {QStringLiteral("ITEM")})) {
    // The try block sits inside the loop, so a database error costs one item and not the whole
    // sheet. The product is read before the first cell is written, so an error there leaves the
    // row blank.
    try {
      std::optional<data::Row> pro;
      // An item without a product code skips the lookup and gets "0" as barcode and ".." as
      // packaging, the same as one whose product is not found. The manufacturer is part of the key
      // because a factory code identifies a product only within its manufacturer.
      if (!i.isNull("PRODUTO"))
        pro = produtos.read("PRODUTO", data::Where::eq("COD_LINHA", i.toInt("FORNECEDOR"))
                                           .andEq("COD_DA_FABRICA", i.toText("PRODUTO")));
      p.texto(linha, 1, texto(i, "PRODUTO", QStringLiteral("0")));
      p.texto(linha, 2, pro ? texto(*pro, "COD_BARRA", QStringLiteral("0")) : QStringLiteral("0"));
      p.texto(linha, 3, texto(i, "DESCRICAO", QStringLiteral("0")));
      p.texto(linha, 4, pro ? texto(*pro, "EMBALAGEM1", QStringLiteral("..")) : QStringLiteral(".."));
      p.numero(linha, 5, fixo(i, "QTDTOTAL"));
      p.numero(linha, 6, fixo(i, "VALORDIGITADO"), Formato::Dinheiro);
      p.numero(linha, 7, fixo(i, "PERCDES"), Formato::Percentual);
      p.texto(linha, 8, texto(i, "DES", QStringLiteral("..")));
      p.numero(linha, 9, fixo(i, "PRECOUNITARIO"), Formato::Dinheiro);
      p.numero(linha, 10, fixo(i, "IPIPER"), Formato::Percentual);
      p.numero(linha, 11, fixo(i, "SUBTRI"), Formato::Percentual);
      p.numero(linha, 12, fixo(i, "PRECOTOTAL"), Formato::Dinheiro);
    } catch (const db::Error&) {
      if (avisos) *avisos << QStringLiteral(" Erro no item : %1").arg(i.toInt("ITEM"));
    }
    // Advances after a failed item too, so its row is not reused. With three items in rows 8 to
    // 10, the cascade goes to row 11, the totals to rows 12 to 14, and the note starts in row 15.
    ++linha;
  }
  p.texto(linha, 12, QStringLiteral("DesMul. sob Tot.: ") + texto(*cab, "DESMUL", QStringLiteral("..")));
  p.texto(linha + 1, 12, QStringLiteral("Total IPI: ") + total(*cab, "TOTIPI"));
  p.texto(linha + 2, 12, QStringLiteral("Total Sub.Tri.: ") + total(*cab, "TOTSUBTRI"));
  p.texto(linha + 3, 12, QStringLiteral("Valor Pedido: ") + total(*cab, "VALORPEDIDO"));
  // the note's lines, its empty ones left out
  int l = linha + 4;
  // The two-character break is listed first, so it is taken as one break instead of two.
  static const QRegularExpression quebra(QStringLiteral("\r\n|\n|\r"));
  // The row moves on only for a line that is written, so skipped lines leave no gaps.
  for (const QString& nota : cab->toText("OBSERVACAO").split(quebra))
    if (!nota.trimmed().isEmpty()) p.texto(l++, 1, nota);
  return p;
}

}  // namespace orders::exportacao

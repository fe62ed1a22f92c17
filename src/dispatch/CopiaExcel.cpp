/*
 * Fills a new worksheet from an order and can save it beside the order's PDF. planilhaDoPedido
 * reads the order, its customer and its items, fetches the matching products in one query, then
 * writes downwards: customer, header, items, observation. linhasObservacao breaks the observation
 * into lines for the last block. Order, customer and items come from dm.main() and products from
 * dm.trans(), so uncommitted changes on the main connection show in the sheet.
 */
#include "dispatch/CopiaExcel.h"

#include <QHash>

#include "data/Records.h"
#include "documents/DocumentTables.h"

namespace dispatch {

QStringList linhasObservacao(const QString& observacao, int largura) {
  QString texto = observacao;
  // The pair goes first: replacing a lone \r before it would turn each \r\n into two breaks and
  // add empty lines that count towards the limit below.
  texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList memo;
  for (const QString& linha : texto.split(QLatin1Char('\n'))) {
    if (linha.size() <= largura) {
      memo << linha;
      continue;
    }
    // wrapped at the last blank that fits, or cut where no blank does
    QString resto = linha;
    while (resto.size() > largura) {
      // A blank at index largura itself still fits, as the piece before it is exactly largura
      // long. At width 10, "abcde fghij klm" breaks at index 5 into "abcde" and "fghij klm". No
      // blank, or one at index 0, gives no usable piece, so the cut falls at the width. largura
      // must be above zero or the rest would never get shorter.
      int corte = resto.lastIndexOf(QLatin1Char(' '), largura);
      if (corte <= 0) corte = largura;
      memo << resto.left(corte);
      resto = resto.mid(corte).trimmed();
    }
    memo << resto;
  }
  QStringList r;
  for (int i = 0; i < memo.size() && i < 51; ++i)
    if (!memo[i].trimmed().isEmpty()) r << memo[i];
  return r;
}

namespace {

// Texts joined as the system joined them: a null part blanks the whole cell.
QString junta(const data::Row& r, const QStringList& colunas, const QString& sep) {
  QStringList partes;
  for (const QString& c : colunas) {
    if (r.isNull(c)) return QString();
    partes << r.toText(c);
  }
  return partes.join(sep);
}

QString moeda(const data::Row& r, const char* coluna) {
  return r.toMoney(coluna).toFixedText(2, QLatin1Char(','), QLatin1Char('.'));
}

}  // namespace

excel::NovaPlanilha planilhaDoPedido(data::DataModule& dm, int pedido) {
  data::Records main(dm.main());
  const auto capa = main.read("CAPPED", data::Where::eq("PEDIDO", pedido));
  if (!capa) throw documents::Error(QStringLiteral("Pedido %1 não existe").arg(pedido));
  // a customer that is not there reads as every field null
  const data::Row cli = main.read("CLIENTE", data::Where::eq("CODIGO", capa->toInt("CODIGOCLIENTE")))
                            .value_or(data::Row::fromMap({}));

  excel::NovaPlanilha p;
  // A null name blanks the whole cell, the order number included.
  p.texto(1, 1, cli.isNull("NOME") ? QString() : QStringLiteral("Pedido: %1 - ").arg(pedido) + cli.toText("NOME"));
  p.texto(2, 1, cli.isNull("CGC") ? QString() : QStringLiteral("Cnpj: ") + cli.toText("CGC"));
  p.texto(3, 1, cli.isNull("IE") ? QString() : QStringLiteral("Ie: ") + cli.toText("IE"));
  p.texto(4, 1, junta(cli, {QStringLiteral("RUA"), QStringLiteral("CIDADE"), QStringLiteral("UF")}, QStringLiteral(" - ")));
  p.texto(5, 1, junta(cli, {QStringLiteral("BAIRRO"), QStringLiteral("CEP")}, QStringLiteral(" - ")));
  const QStringList titulos{QStringLiteral("CÓDIGO"),     QStringLiteral("Código de barra"), QStringLiteral("DESCRIÇÃO"),
                            QStringLiteral("Preço Unit."), QStringLiteral("Preço Total"),    QStringLiteral("Qtd."),
                            QStringLiteral("Embalagem")};
  for (int c = 0; c < titulos.size(); ++c) p.texto(7, c + 1, titulos[c]);

  const QVector<data::Row> itens = main.list("IMPPED", data::Where::eq("PEDIDO", pedido), {QStringLiteral("ITEM")});
  // the items' products, one statement
  QVariantList linhas, codigos;
  for (const data::Row& it : itens) {
    if (!linhas.contains(it.toInt("FORNECEDOR"))) linhas << it.toInt("FORNECEDOR");
    if (!codigos.contains(it.toText("PRODUTO"))) codigos << it.toText("PRODUTO");
  }
  QHash<QString, data::Row> produtos;
  auto chave = [](int linha, const QString& codigo) -> QString { return QString::number(linha) + QChar(0x1F) + codigo; };
  if (!itens.isEmpty()) {
    data::Where w;
    // The two lists are matched independently, so the query can also return pairs no item has:
    // items 1/A and 2/B would bring in 1/B as well. The lookup by chave picks the exact pair.
    // Should a pair come back twice, the last row read stays.
    w.in("COD_LINHA", linhas).in("COD_DA_FABRICA", codigos);
    for (const data::Row& pr : data::Records(dm.trans()).list("PRODUTO", w))
      produtos.insert(chave(pr.toInt("COD_LINHA"), pr.toText("COD_DA_FABRICA")), pr);
  }
  // The default replaces null only; an empty text is written as it is.
  auto ou = [](const data::Row& r, const char* c, const QString& def) { return r.isNull(c) ? def : r.toText(c); };
  int linha = 8;
  for (const data::Row& it : itens) {
    // An item without a product row gets an empty row, so its barcode shows "0" and its packing
    // "..", and the item is still listed.
    const data::Row pr = produtos.value(chave(it.toInt("FORNECEDOR"), it.toText("PRODUTO")), data::Row::fromMap({}));
    p.texto(linha, 1, ou(it, "PRODUTO", QStringLiteral("0")));
    p.texto(linha, 2, ou(pr, "COD_BARRA", QStringLiteral("0")));
    p.texto(linha, 3, ou(it, "DESCRICAO", QStringLiteral("0")));
    p.texto(linha, 4, moeda(it, "PRECOUNITARIO"));
    p.texto(linha, 5, moeda(it, "PRECOTOTAL"));
    p.texto(linha, 6, it.isNull("QTDTOTAL") ? QStringLiteral("0") : it.toMoney("QTDTOTAL").toPlainText());
    p.texto(linha, 7, ou(pr, "EMBALAGEM1", QStringLiteral("..")));
    ++linha;
  }
  // linha already stands on the first free row: three items fill rows 8 to 10, leave it at 11, and
  // the observation starts at row 13.
  linha += 2;
  for (const QString& l : linhasObservacao(capa->toText("OBSERVACAO"))) p.texto(linha++, 1, l);
  return p;
}

QString gravaCopiaExcel(data::DataModule& dm, int pedido, const QString& pastaEBaseDoPdf) {
  const QString arquivo = pastaEBaseDoPdf + QStringLiteral(".xlsx");
  planilhaDoPedido(dm, pedido).grava(arquivo);
  return arquivo;
}

}  // namespace dispatch

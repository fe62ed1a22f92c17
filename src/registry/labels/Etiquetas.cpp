/*
 * Turns a print request into label rows and lays those rows out on a sheet. MontaEtiquetas puts
 * the blank labels in first, then passes each product found, by listed code or by reading the
 * catalogue, to Builder, which works out the size summary and the price through the same helpers
 * that MontaGradeEtiqueta and PrecoReferencia expose. The rows are then sorted by factory code,
 * and labelSheet copies them into the report's data set without touching the database.
 */
#include "registry/labels/Etiquetas.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "data/Records.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"

namespace registry::labels {

namespace {

using data::Where;

// The product's key in the tables numbered per manufacturer, class and product.
Where ofProduct(const char* linha, const char* classe, const char* seq, const data::Row& product) {
  // The column names are parameters because the tables name the same three keys differently:
  // TAMPRO has CODIGOFORNECEDOR where PREPRO has LINHA.
  return Where::eq(linha, product.toInt("COD_LINHA"))
      .andEq(classe, product.toInt("COD_CLASSE"))
      .andEq(seq, product.toInt("SEQ_USUARIO"));
}

// Joins the product's sizes in SEQUENCIATAM order: P with 2, "." and G with 4 give "P:2/G:4". A
// product without factory code gives an empty summary, and the message is optional.
QString grade(const data::Records& r, const data::Row& product, const std::function<void(const QString&)>& mensagem) {
  if (product.toText("COD_DA_FABRICA").isEmpty()) {
    if (mensagem) mensagem(QStringLiteral("Produto não encontrado"));
    return {};
  }
  const QVector<data::Row> sizes =
      r.list("TAMPRO", ofProduct("CODIGOFORNECEDOR", "CODIGOCLASSE", "SEQUENCIA", product), {QStringLiteral("SEQUENCIATAM")});
  QStringList parts;
  // The limit counts the rows read, so a skipped "." still uses one of the 15.
  for (int n = 0; n < 15 && n < sizes.size(); ++n) {
    const QString tamanho = sizes[n].toText("TAMANHO");
    // An empty first size means no summary at all, whatever the later rows hold.
    if (n == 0 && tamanho.isEmpty()) return {};
    if (tamanho == QLatin1String(".")) continue;
    const auto qtd = sizes[n].raw("QTDVEN");
    // Without a quantity the size still appears, with nothing after the colon ("P:").
    parts << tamanho + QLatin1Char(':') + (qtd ? core::formatFloat(QStringLiteral("##0"), qtd->toDouble()) : QString());
  }
  // The cut goes by characters, so the last size may be left incomplete.
  return parts.join(QLatin1Char('/')).left(30);
}

// A missing row and a database error both give zero, which Builder reads as "no table price"; a
// failed price read therefore does not stop the print.
core::Money price(const data::Records& r, const data::Row& product, const QString& referencia) {
  try {
    const auto row = r.read("PREPRO", ofProduct("LINHA", "CLASSE", "SEQ", product).andEq("REFERENCIA", referencia));
    return row ? row->toMoney("PRECO") : core::Money();
  } catch (const db::Error&) {
    return {};
  }
}

// Holds references only, so it must not outlive the records, the choice or the rows it was built
// with.
struct Builder {
  const data::Records& r;
  const LabelChoice& choice;
  const std::function<void(const QString&)>& mensagem;
  std::vector<LabelRow>& rows;
  int seq = 0;

  void add(const data::Row& p) {
    LabelRow l;
    l.TamGer = grade(r, p, mensagem);
    l.Produto = p.toText("COD_DA_FABRICA");
    l.SeqPro = p.toInt("SEQ_USUARIO");
    l.Descricao = p.toText("DESCRICAO").left(90);
    l.CodigoBarra = p.toText("COD_BARRA");
    l.Und = p.toText("UNIDADE");
    l.Embalagem = p.toText("EMBALAGEM1");
    l.Preco = p.toMoney("PRECO_VENDA");
    const core::Money ref = price(r, p, choice.Referencia);
    // The table price wins only when it is not zero: with a sale price of 10.00, a reference price
    // of 8.50 prints 8.50 and a zero one leaves 10.00.
    if (ref != core::Money()) l.Preco = ref;
    // Products count from 1 on their own, apart from the blank labels, and the later sort does not
    // renumber them.
    l.Seq = ++seq;
    rows.push_back(std::move(l));
  }
};

}  // namespace

QString MontaGradeEtiqueta(db::Connection& trans, const db::Query& product,
                           const std::function<void(const QString&)>& mensagem) {
  return grade(data::Records(trans), data::Row::of(product), mensagem);
}

core::Money PrecoReferencia(db::Connection& trans, const db::Query& product, const QString& referencia) {
  return price(data::Records(trans), data::Row::of(product), referencia);
}

std::vector<LabelRow> MontaEtiquetas(db::Connection& trans, const LabelChoice& choice,
                                     const std::function<void(const QString&)>& mensagem,
                                     const std::function<void()>& keepAlive) {
  std::vector<LabelRow> rows;
  bool ok = false;
  // Only a whole number makes blanks: "3" gives three, while an empty text or "2,5" fails the
  // conversion and gives none.
  const int blanks = choice.NumVaz.trimmed().toInt(&ok);
  for (int i = 1; ok && i <= blanks; ++i) {
    LabelRow r;
    r.Seq = i;
    rows.push_back(r);
  }
  const data::Records r(trans);
  Builder b{r, choice, mensagem, rows, 0};

  Where products = Where::eq("COD_LINHA", choice.CodRepFil);
  if (!choice.ColFil.isEmpty()) products.andEq("LINHA", choice.ColFil);
  QStringList codes;
  for (QString line : choice.codes.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (!line.isEmpty()) codes << line;
  }
  if (!codes.isEmpty()) {
    for (const QString& code : codes) {
      // andEq changes the condition it is called on, so each code works on a copy; otherwise the
      // codes would pile up in one condition.
      const auto p = r.read("PRODUTO", Where(products).andEq("COD_DA_FABRICA", code));
      // The code must equal the typed one exactly, even if the database matches more loosely, for
      // example on letter case. Codes not found are passed over without a message.
      if (!p || p->toText("COD_DA_FABRICA") != code) continue;
      b.add(*p);
    }
  } else {
    // read as it goes: a manufacturer can have thousands of products
    const db::Rows p = r.open("PRODUTO", products, {QStringLiteral("COD_DA_FABRICA")});
    p->exec();
    while (p->next()) {
      // Called before the filters, so the caller also gets its turn during a long run of skipped
      // products.
      if (keepAlive) keepAlive();
      const data::Row product = data::Row::of(*p);
      if (choice.CodClaFil != 0 && product.toInt("COD_CLASSE") != choice.CodClaFil) continue;
      if (product.toText("DESCRICAO") == QLatin1String(" . . .")) continue;
      b.add(product);
    }
  }
  // TLisPre is indexed on Produto: the blank labels first, then by code
  std::stable_sort(rows.begin(), rows.end(), [](const LabelRow& a, const LabelRow& c) {
    return core::toWin1252(a.Produto) < core::toWin1252(c.Produto);
  });
  return rows;
}

db::Rows produtosPeloCodigo(db::Connection& trans, const QString& padrao, std::optional<int> representada,
                            const QString& colecao) {
  Where w = Where().add("COD_DA_FABRICA", Where::Op::Like, padrao);
  if (representada) w.andEq("COD_LINHA", *representada);
  if (!colecao.isEmpty()) w.andEq("LINHA", colecao);
  // Returned without exec() having been called here, unlike the catalogue read in MontaEtiquetas.
  return data::Records(trans).open("PRODUTO", w, {QStringLiteral("COD_DA_FABRICA")});
}

std::unique_ptr<report::Report> labelSheet(const std::vector<LabelRow>& rows) {
  using namespace report;
  auto r = std::make_unique<Report>(QStringLiteral("Etiquetas"));
  r->page().size = Page::a4();
  r->page().margins = {5, 12, 2, 5};
  const QString ds = QStringLiteral("frxDBDatasetCapPed");
  DataSet& d = r->addDataSet(ds);
  // addRow below gives its values by position, so both lists must keep the same order.
  d.setFields({QStringLiteral("Seq"), QStringLiteral("Produto"), QStringLiteral("CodigoBarra"),
               QStringLiteral("Descricao"), QStringLiteral("Preco"), QStringLiteral("Und"), QStringLiteral("Embalagem"),
               QStringLiteral("SeqPro"), QStringLiteral("TamGer")});
  for (const LabelRow& l : rows) {
    // A blank label gets a null price instead of a number, so that it does not carry a zero.
    const bool blank = l.Produto.isEmpty() && l.Descricao.isEmpty();
    d.addRow(QVariantList{l.Seq, l.Produto, l.CodigoBarra, l.Descricao, blank ? QVariant() : QVariant(l.Preco.toDouble()),
                          l.Und, l.Embalagem, l.SeqPro, l.TamGer});
  }
  DataBand& label = r->addData(QStringLiteral("MasterData1"), ds, 21.5);
  // Five columns across: the last ends at 162.5 + 39.6 = 202.1 of A4's 210 mm, and 13 bands of
  // 21.5 take 279.5 of its 297 mm.
  label.setColumnPositions({0, 40, 80, 120, 162.5}, 39.6);
  const QString font = QStringLiteral("Segoe UI Light");
  Barcode& bar = label.addBarcode(QStringLiteral("BarCode1"), {1.88, 3.65, 35.45, 4.0},
                                  QStringLiteral("[frxDBDatasetCapPed.\"Produto\"]"));
  bar.type = Barcode::Type::Gs1_128;
  bar.showText = false;
  bar.zoom = 1;
  bar.color = Qt::black;
  Memo& descr = label.addMemo(QStringLiteral("Memo21"), {3.13, 7.96, 34.0, 3.5},
                              QStringLiteral("[frxDBDatasetCapPed.\"Descricao\"]"));
  descr.font = Font::px(font, 9);
  Memo& sizes = label.addMemo(QStringLiteral("Memo1"), {3.13, 11.91, 34.0, 3.5},
                              QStringLiteral("[frxDBDatasetCapPed.\"TamGer\"]"));
  sizes.font = Font::px(font, 8);
  Memo& code = label.addMemo(QStringLiteral("Memo20"), {3.17, 15.48, 16.0, 4.0},
                             QStringLiteral("[frxDBDatasetCapPed.\"Produto\"]"));
  code.font = Font::px(font, 9, true);
  Memo& preco = label.addMemo(QStringLiteral("QtdTot"), {22.29, 15.48, 15.0, 4.0},
                              QStringLiteral("[frxDBDatasetCapPed.\"Preco\"]"));
  preco.font = Font::px(font, 9, true);
  preco.align = HAlign::Right;
  preco.displayFormat = QStringLiteral("##,##0.00");

  // frxReportBeforePrint: blank labels, and products without description,
  // print no barcode
  r->onBeforePrint([](Object&, const PrintContext& ctx) {
    Ref barcode = ctx.report().object(QStringLiteral("BarCode1"));
    // Shown again first, because the object is shared by the labels and one hidden for a blank
    // label would stay hidden for the next.
    barcode.setVisible(true);
    if (ctx.textOf(QStringLiteral("Memo21")).isEmpty()) barcode.setVisible(false);
  });
  return r;
}

}  // namespace registry::labels

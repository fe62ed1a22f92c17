#include "registry/labels/Etiquetas.h"

#include <algorithm>

#include "platform/core/Format.h"
#include "platform/core/Text.h"
#include "platform/db/Db.h"
#include "platform/report/Report.h"

namespace registry::labels {

namespace {

const QString kSizes = QStringLiteral(
    "Select * from TAMPRO where CODIGOFORNECEDOR = :REP AND CODIGOCLASSE = :CLA AND SEQUENCIA = :SEQ "
    "ORDER BY CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIATAM");
const QString kPrice = QStringLiteral(
    "select * from PrePro where LINHA = :REP AND CLASSE = :CLA AND SEQ = :SEQ AND REFERENCIA = :REF");

QString grade(db::Query& sizes, const db::Query& product, const std::function<void(const QString&)>& mensagem) {
  if (product.toText(QStringLiteral("COD_DA_FABRICA")).isEmpty()) {
    if (mensagem) mensagem(QStringLiteral("Produto não encontrado"));
    return {};
  }
  sizes.bind(QStringLiteral("REP"), product.toInt(QStringLiteral("COD_LINHA")))
      .bind(QStringLiteral("CLA"), product.toInt(QStringLiteral("COD_CLASSE")))
      .bind(QStringLiteral("SEQ"), product.toInt(QStringLiteral("SEQ_USUARIO")))
      .exec();
  QStringList parts;
  for (int n = 0; n < 15 && sizes.next(); ++n) {
    const QString tamanho = sizes.toText(QStringLiteral("TAMANHO"));
    if (n == 0 && tamanho.isEmpty()) return {};
    if (tamanho == QLatin1String(".")) continue;
    const auto qtd = sizes.raw(QStringLiteral("QTDVEN"));
    parts << tamanho + QLatin1Char(':') + (qtd ? core::formatFloat(QStringLiteral("##0"), qtd->toDouble()) : QString());
  }
  return parts.join(QLatin1Char('/')).left(30);
}

core::Money price(db::Query& prices, const db::Query& product, const QString& referencia) {
  try {
    prices.bind(QStringLiteral("REP"), product.toInt(QStringLiteral("COD_LINHA")))
        .bind(QStringLiteral("CLA"), product.toInt(QStringLiteral("COD_CLASSE")))
        .bind(QStringLiteral("SEQ"), product.toInt(QStringLiteral("SEQ_USUARIO")))
        .bind(QStringLiteral("REF"), referencia)
        .exec();
    return prices.next() ? prices.toMoney(QStringLiteral("PRECO")) : core::Money();
  } catch (const db::Error&) {
    return {};
  }
}

struct Builder {
  db::Query sizes, prices;
  const LabelChoice& choice;
  const std::function<void(const QString&)>& mensagem;
  std::vector<LabelRow>& rows;
  int seq = 0;

  void add(const db::Query& p) {
    LabelRow r;
    r.TamGer = grade(sizes, p, mensagem);
    r.Produto = p.toText(QStringLiteral("COD_DA_FABRICA"));
    r.SeqPro = p.toInt(QStringLiteral("SEQ_USUARIO"));
    r.Descricao = p.toText(QStringLiteral("DESCRICAO")).left(90);
    r.CodigoBarra = p.toText(QStringLiteral("COD_BARRA"));
    r.Und = p.toText(QStringLiteral("UNIDADE"));
    r.Embalagem = p.toText(QStringLiteral("EMBALAGEM1"));
    r.Preco = p.toMoney(QStringLiteral("PRECO_VENDA"));
    const core::Money ref = price(prices, p, choice.Referencia);
    if (ref != core::Money()) r.Preco = ref;
    r.Seq = ++seq;
    rows.push_back(std::move(r));
  }
};

}  // namespace

QString MontaGradeEtiqueta(db::Connection& trans, const db::Query& product,
                           const std::function<void(const QString&)>& mensagem) {
  db::Query sizes(trans, kSizes);
  return grade(sizes, product, mensagem);
}

core::Money PrecoReferencia(db::Connection& trans, const db::Query& product, const QString& referencia) {
  try {
    db::Query prices(trans, kPrice);
    return price(prices, product, referencia);
  } catch (const db::Error&) {
    return {};
  }
}

std::vector<LabelRow> MontaEtiquetas(db::Connection& trans, const LabelChoice& choice,
                                     const std::function<void(const QString&)>& mensagem,
                                     const std::function<void()>& keepAlive) {
  std::vector<LabelRow> rows;
  bool ok = false;
  const int blanks = choice.NumVaz.trimmed().toInt(&ok);
  for (int i = 1; ok && i <= blanks; ++i) {
    LabelRow r;
    r.Seq = i;
    rows.push_back(r);
  }
  Builder b{db::Query(trans, kSizes), db::Query(trans, kPrice), choice, mensagem, rows, 0};

  const QString collection = choice.ColFil.isEmpty() ? QString() : QStringLiteral(" and Linha = :LINHA");
  QStringList codes;
  for (QString line : choice.codes.split(QLatin1Char('\n'))) {
    line = line.trimmed();
    if (!line.isEmpty()) codes << line;
  }
  if (!codes.isEmpty()) {
    db::Query p(trans, QStringLiteral("select * from PRODUTO where COD_LINHA = :REP and Cod_da_fabrica = :COD") +
                           collection);
    for (const QString& code : codes) {
      p.bind(QStringLiteral("REP"), choice.CodRepFil).bind(QStringLiteral("COD"), code);
      if (!collection.isEmpty()) p.bind(QStringLiteral("LINHA"), choice.ColFil);
      p.exec();
      if (!p.next() || p.toText(QStringLiteral("COD_DA_FABRICA")) != code) continue;
      b.add(p);
    }
  } else {
    db::Query p(trans, QStringLiteral("select * from PRODUTO where COD_LINHA = :REP") + collection +
                           QStringLiteral(" ORDER BY COD_DA_FABRICA"));
    p.bind(QStringLiteral("REP"), choice.CodRepFil);
    if (!collection.isEmpty()) p.bind(QStringLiteral("LINHA"), choice.ColFil);
    p.exec();
    while (p.next()) {
      if (keepAlive) keepAlive();
      if (choice.CodClaFil != 0 && p.toInt(QStringLiteral("COD_CLASSE")) != choice.CodClaFil) continue;
      if (p.toText(QStringLiteral("DESCRICAO")) == QLatin1String(" . . .")) continue;
      b.add(p);
    }
  }
  // TLisPre is indexed on Produto: the blank labels first, then by code
  std::stable_sort(rows.begin(), rows.end(), [](const LabelRow& a, const LabelRow& c) {
    return core::toWin1252(a.Produto) < core::toWin1252(c.Produto);
  });
  return rows;
}

std::unique_ptr<report::Report> labelSheet(const std::vector<LabelRow>& rows) {
  using namespace report;
  auto r = std::make_unique<Report>(QStringLiteral("Etiquetas"));
  r->page().size = Page::a4();
  r->page().margins = {5, 12, 2, 5};
  const QString ds = QStringLiteral("frxDBDatasetCapPed");
  DataSet& d = r->addDataSet(ds);
  d.setFields({QStringLiteral("Seq"), QStringLiteral("Produto"), QStringLiteral("CodigoBarra"),
               QStringLiteral("Descricao"), QStringLiteral("Preco"), QStringLiteral("Und"), QStringLiteral("Embalagem"),
               QStringLiteral("SeqPro"), QStringLiteral("TamGer")});
  for (const LabelRow& l : rows) {
    const bool blank = l.Produto.isEmpty() && l.Descricao.isEmpty();
    d.addRow(QVariantList{l.Seq, l.Produto, l.CodigoBarra, l.Descricao, blank ? QVariant() : QVariant(l.Preco.toDouble()),
                          l.Und, l.Embalagem, l.SeqPro, l.TamGer});
  }
  DataBand& label = r->addData(QStringLiteral("MasterData1"), ds, 21.5);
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
    barcode.setVisible(true);
    if (ctx.textOf(QStringLiteral("Memo21")).isEmpty()) barcode.setVisible(false);
  });
  return r;
}

}  // namespace registry::labels

/*
 * Puts an order back into the database from its XML copy, in two steps. prepara reads the copy's
 * files, checks them against each other and against the stored order, and gives a Plano without
 * writing anything; the plan's resumo is the text that tells the user what would change. recupera
 * then takes that plan, repeats the check on the stored order and replaces the order's rows in one
 * unit of work. The column tables in the unnamed namespace decide what is carried over and what a
 * gap in the copy means. A refusal is thrown as Recusa with its message for the user.
 */
#include "tracking/Recuperacao.h"

#include <QDir>
#include <QFileInfo>
#include <cmath>

#include "documents/DocumentKind.h"
#include "documents/DocumentTables.h"
#include "documents/XmlCopy.h"
#include "platform/core/Format.h"
#include "platform/dataset/Dataset.h"
#include "platform/db/Db.h"
#include "platform/paths/Paths.h"

namespace tracking::recuperacao {
namespace {

using data::Where;

// Decides how valor reads a field. Dinheiro passes through core::Money and so takes its precision,
// while Real keeps the double as read; Texto and Memo are read alike.
enum class Tipo { Inteiro, Data, Texto, Dinheiro, Real, Memo };

// One column to carry over. linha tries the copy's value first, then exigida, then falta, so a
// falta given to a required column would not be used.
struct Coluna {
  const char* nome;
  Tipo tipo;
  // A value the column takes when the copy has none; without one the
  // copy's null is kept (exigida: the copy cannot do without it).
  QVariant falta = {};
  bool exigida = false;
};

// The header's columns and what a copy without a value gets. The order's
// identity (number, customer, manufacturer, date, value) must be there;
// other columns come back as the copy holds them.
const QVector<Coluna>& colunasCapa() {
  // Example of the three cases: a copy without COTA gets 0, one without FRETE keeps null, and one
  // without DATAPEDIDO is refused by prepara. The {} before true only fills the place of falta.
  static const QVector<Coluna> c = {
      {"PEDIDO", Tipo::Inteiro, {}, true},
      {"PEDIDOREP", Tipo::Texto},
      {"PEDIDOVENDEDOR", Tipo::Inteiro},
      {"CODIGOVENDEDOR", Tipo::Inteiro},
      {"CODIGOCLIENTE", Tipo::Inteiro, {}, true},
      {"CODIGOFORNECEDOR", Tipo::Inteiro, {}, true},
      {"CODIGOTRANSPORTADORA", Tipo::Inteiro},
      {"DATAPEDIDO", Tipo::Data, {}, true},
      {"DATAENTREGA", Tipo::Texto},
      {"COMPRADOR", Tipo::Texto},
      {"FORMAPAGAMENTO", Tipo::Texto},
      {"OBSERVACAO", Tipo::Memo, QString()},
      {"OBSERVACAONOTA", Tipo::Texto},
      {"CONDICAOPAGAMENTO", Tipo::Texto},
      {"VALORPEDIDO", Tipo::Dinheiro, {}, true},
      {"VALORENTREGUE", Tipo::Dinheiro},
      {"VALORCOMISSAO", Tipo::Dinheiro},
      {"SALDOPEDIDO", Tipo::Dinheiro},
      {"SALDOCOMISSAO", Tipo::Dinheiro},
      {"LANCADO", Tipo::Inteiro},
      {"COLECAO", Tipo::Texto},
      {"TOTIPI", Tipo::Dinheiro},
      {"REAJUSTE", Tipo::Inteiro, 0},
      {"REAJUSTECONDICIONAL", Tipo::Texto, QStringLiteral("..")},
      {"TOTDES", Tipo::Dinheiro},
      {"DESMUL", Tipo::Texto},
      {"COMISSAOVENDEDOR", Tipo::Dinheiro, 0.0},
      {"COMISSAOPAGAVENDEDOR", Tipo::Dinheiro, 0.0},
      {"PERCAPL", Tipo::Dinheiro, 0.0},
      {"FORMAAPL", Tipo::Texto, QStringLiteral(".")},
      {"QTDTOTAL", Tipo::Dinheiro},
      {"ESTADO", Tipo::Inteiro, 0},
      {"TABELA", Tipo::Texto},
      {"PEDSEQREP", Tipo::Inteiro},
      {"BORDERO", Tipo::Inteiro},
      {"FRETE", Tipo::Texto},
      {"CANCELADO", Tipo::Inteiro},
      {"MOTIVO", Tipo::Texto, QStringLiteral(" ")},
      {"COTA", Tipo::Inteiro, 0},
      {"PERAJU", Tipo::Dinheiro, 0.0},
      {"DIF", Tipo::Dinheiro, 0.0},
      {"TOTSUBTRI", Tipo::Dinheiro, 0.0},
      {"DIFIPI", Tipo::Dinheiro, 0.0},
      {"PERFAT", Tipo::Dinheiro, 0.0},
      {"PERCOMREP", Tipo::Dinheiro, 0.0},
      {"REFERENCIA", Tipo::Texto, QStringLiteral(" ")},
      {"PERNFPF", Tipo::Dinheiro, 0.0},
      {"VALORPF", Tipo::Dinheiro, 0.0},
      {"VALORPD", Tipo::Dinheiro, 0.0},
      {"SEL", Tipo::Texto, QStringLiteral(" ")},
      {"VALDESDIG", Tipo::Dinheiro, 0.0},
      {"ORDCOM", Tipo::Texto, QStringLiteral("..")},
      {"PERCOMVEN", Tipo::Dinheiro, 0.0},
      {"PROGRAMADO", Tipo::Inteiro, 0},
      {"ENTFAT", Tipo::Inteiro, 0},
      {"VALPEDCOM", Tipo::Dinheiro, 0.0},
      {"REDESPACHE", Tipo::Inteiro, 0},
      // where the document was made; a copy of before the origin was kept has none
      {"ORIGEM", Tipo::Texto},
      {"ORIGEMNUMERO", Tipo::Inteiro},
  };
  return c;
}

// The item's columns; its key and number must be there, or the row is left
// out (and the user told before anything changes).
const QVector<Coluna>& colunasItem() {
  // Built once, on the first call, because the size columns are added by a loop.
  static const QVector<Coluna> c = [] {
    QVector<Coluna> v = {
        {"PEDIDO", Tipo::Inteiro, {}, true},      {"FORNECEDOR", Tipo::Inteiro, {}, true},
        {"CLASSE", Tipo::Inteiro, {}, true},      {"SEQUSUARIO", Tipo::Inteiro, {}, true},
        {"COR", Tipo::Texto, {}, true},           {"SEQ", Tipo::Inteiro, {}, true},
        {"ITEM", Tipo::Inteiro, {}, true},        {"PRODUTO", Tipo::Texto},
        {"QTDTOTAL", Tipo::Inteiro},              {"PRECOUNITARIO", Tipo::Real},
        {"PRECOTOTAL", Tipo::Real},               {"DESCRICAO", Tipo::Texto},
        {"TIPO", Tipo::Texto},                    {"PERCDES", Tipo::Dinheiro},
        {"IPI", Tipo::Dinheiro},                  {"IPIPER", Tipo::Dinheiro},
        {"VALORDIGITADO", Tipo::Dinheiro},        {"DES", Tipo::Texto},
        {"COMPLEMENTO", Tipo::Texto},             {"UNIDADE", Tipo::Texto},
        {"SUBTRI", Tipo::Dinheiro},               {"VALLIQCOMIMP", Tipo::Dinheiro, 0.0},
        {"CODESC", Tipo::Inteiro, 0},             {"COMDES", Tipo::Memo, QStringLiteral(".")},
    };
    // T1 to T15 have neither a substitute nor exigida, so a size the copy lacks stays null and
    // does not become 0.
    static const char* const tamanhos[] = {"T1", "T2", "T3", "T4",  "T5",  "T6",  "T7", "T8",
                                           "T9", "T10", "T11", "T12", "T13", "T14", "T15"};
    for (const char* t : tamanhos) v.push_back({t, Tipo::Inteiro});
    return v;
  }();
  return c;
}

// All but PERCENTUAL are required: prepara refuses the whole copy when one of them is missing,
// where an item row in the same state is only left out.
const QVector<Coluna>& colunasDescontoItem() {
  static const QVector<Coluna> c = {{"PEDIDO", Tipo::Inteiro, {}, true}, {"ITEM", Tipo::Inteiro, {}, true},
                                    {"PRODUTO", Tipo::Texto, {}, true},  {"COR", Tipo::Texto, {}, true},
                                    {"SEQ", Tipo::Inteiro, {}, true},    {"PERCENTUAL", Tipo::Real}};
  return c;
}

// Same rule as the item discounts: without PEDIDO or SEQ the copy is refused, without PERCENTUAL
// the null is kept.
const QVector<Coluna>& colunasDescontoFinal() {
  static const QVector<Coluna> c = {
      {"PEDIDO", Tipo::Inteiro, {}, true}, {"SEQ", Tipo::Inteiro, {}, true}, {"PERCENTUAL", Tipo::Real}};
  return c;
}

// The value of a field as the column stores it; nullopt when the copy has
// none (or the field is missing).
std::optional<QVariant> valor(const dataset::Dataset& ds, const Coluna& c) {
  const QString nome = QString::fromLatin1(c.nome);
  // A field absent from the file and a null one count the same, so copies with fewer columns can
  // still be read.
  if (!ds.hasField(nome) || ds.isNull(nome)) return std::nullopt;
  switch (c.tipo) {
    case Tipo::Inteiro:
      // a decimal value goes to the nearest whole number, halves to the even one
      return QVariant(qint64(std::nearbyint(ds.asDouble(nome))));
    case Tipo::Data: {
      const QDate d = ds.asDate(nome);
      // An unusable date counts as no value; for the required DATAPEDIDO this leads to a refusal.
      if (!d.isValid()) return std::nullopt;
      return QVariant(d);
    }
    case Tipo::Texto:
    case Tipo::Memo:
      return QVariant(ds.asString(nome));
    case Tipo::Dinheiro:
      return QVariant(core::Money::fromDouble(ds.asDouble(nome)).toDouble());
    case Tipo::Real:
      return QVariant(ds.asDouble(nome));
  }
  // No value of Tipo gets here, since each case above returns; a new one without its case would be
  // treated as missing.
  return std::nullopt;
}

// The row's values; the first required column without a value in falta.
data::Values linha(const dataset::Dataset& ds, const QVector<Coluna>& colunas, QString* falta) {
  data::Values v;
  for (const Coluna& c : colunas) {
    const auto x = valor(ds, c);
    if (x) {
      v.set(QString::fromLatin1(c.nome), *x);
    } else if (c.exigida) {
      // Only the first gap is named, and only if the text is still empty, so callers pass a fresh
      // string for each row. With PEDIDO and ITEM both missing, falta says PEDIDO.
      if (falta && falta->isEmpty()) *falta = QString::fromLatin1(c.nome);
      v.setNull(QString::fromLatin1(c.nome));
    } else {
      // Without a substitute c.falta is an invalid QVariant, which stands for null.
      v.set(QString::fromLatin1(c.nome), c.falta);
    }
  }
  return v;
}

// The "?" keeps the messages readable when the stored order has no valid date.
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStringLiteral("?"); }

// The order stored under the number must be the copy's: same customer,
// manufacturer and date.
void conflito(const std::optional<data::Row>& atual, const data::Values& capa, int pedido,
              const QString& nomeArquivo) {
  // No order under the number means nothing can be overwritten, so the copy may create it.
  if (!atual) return;
  const int cli = capa.value("CODIGOCLIENTE").toInt();
  const int rep = capa.value("CODIGOFORNECEDOR").toInt();
  const QDate data = capa.value("DATAPEDIDO").toDate();
  // All three must agree. Stored customer 10 and manufacturer 5 against a copy with customer 10
  // and manufacturer 7 is refused; a different value or item count is not, as that is what a
  // recovery may change.
  if (atual->toInt("CODIGOCLIENTE") == cli && atual->toInt("CODIGOFORNECEDOR") == rep &&
      atual->toDate("DATAPEDIDO") == data)
    return;
  throw Recusa(QStringLiteral("O número %1 é hoje de outro pedido (cliente %2, representada %3, de %4); a cópia %5 é "
                              "do cliente %6, representada %7, de %8. Nada foi alterado: o pedido gravado não será "
                              "substituído por esta cópia.")
                   .arg(pedido)
                   .arg(atual->toInt("CODIGOCLIENTE"))
                   .arg(atual->toInt("CODIGOFORNECEDOR"))
                   .arg(dataTexto(atual->toDate("DATAPEDIDO")), nomeArquivo)
                   .arg(cli)
                   .arg(rep)
                   .arg(dataTexto(data)));
}

}  // namespace

// Works from the plan alone, without reading the database, so it shows the state found when
// prepara ran. A customer or manufacturer that was not found leaves the name after the dash empty.
QString Plano::resumo() const {
  QStringList l;
  l << QStringLiteral("Pedido %1 de %2").arg(pedido).arg(dataTexto(capa.value("DATAPEDIDO").toDate()));
  l << QStringLiteral("Cliente: %1 - %2").arg(capa.value("CODIGOCLIENTE").toInt()).arg(nomeCliente);
  l << QStringLiteral("Representada: %1 - %2").arg(capa.value("CODIGOFORNECEDOR").toInt()).arg(nomeRepresentada);
  l << QStringLiteral("Valor: %1").arg(core::formatFloat(QStringLiteral("##,###,##0.00"), capa.value("VALORPEDIDO").toDouble()));
  l << QStringLiteral("%1 item(ns), %2 desconto(s) de itens, %3 desconto(s) finais")
           .arg(itens.size())
           .arg(descontosItens.size())
           .arg(descontosFinais.size());
  if (substitui)
    l << QStringLiteral("O pedido gravado com este número (%1 item(ns)) será substituído pela cópia.").arg(itensAtuais);
  else
    l << QStringLiteral("Não há pedido gravado com este número: ele será criado.");
  // The items that will be lost are listed last, so the user sees them before agreeing.
  for (const QString& i : itensIgnorados) l << i;
  return l.join(QLatin1Char('\n'));
}

// Goes from the cheap checks to the costly ones: file name, companion files, contents, then the
// database. Any Recusa leaves the data as it was, because only reads happen here.
Plano prepara(data::DataModule& dm, const QString& arquivoCabecalho) {
  const documents::DocumentKind& kind = documents::orderKind();
  const QFileInfo info(arquivoCabecalho);
  const QString nomeArquivo = info.fileName();
  const auto nome = documents::parseCopyHeaderName(kind, nomeArquivo);
  if (!nome)
    throw Recusa(QStringLiteral("%1 não é a cópia de um pedido: o arquivo do pedido se chama P, o número, \"_\", o "
                                "valor e \".xml\".")
                     .arg(nomeArquivo));
  Plano p;
  p.arquivo = arquivoCabecalho;
  p.pedido = nome->pedido;
  // The companions share the header's number and tail: for number 123 and tail t they are
  // ITEM123t, IPM123t and CPMF123t. Checking first lets the message name the missing file.
  for (const QString& prefixo : {QStringLiteral("ITEM"), QStringLiteral("IPM"), QStringLiteral("CPMF")}) {
    const QString f = prefixo + QString::number(nome->pedido) + nome->tail;
    if (!info.dir().exists(f))
      throw Recusa(QStringLiteral("Falta o arquivo %1 da cópia %2: nada foi alterado.").arg(f, nomeArquivo));
  }
  documents::CopySet copia;
  // Reading failures become Recusa, so the caller has one kind of refusal to handle; the text of
  // documents::Error is passed on as it is.
  try {
    copia = documents::lerCopiaXml(kind, arquivoCabecalho);
  } catch (const dataset::DatasetError& e) {
    throw Recusa(QStringLiteral("A cópia %1 está danificada ou incompleta (%2): nada foi alterado.")
                     .arg(nomeArquivo, e.text()));
  } catch (const documents::Error& e) {
    throw Recusa(e.text());
  }
  dataset::Dataset& h = copia.header;
  if (h.recordCount() < 1)
    throw Recusa(QStringLiteral("A cópia %1 não tem o cabeçalho do pedido: nada foi alterado.").arg(nomeArquivo));
  // Only the first header row is used.
  h.first();
  QString falta;
  p.capa = linha(h, colunasCapa(), &falta);
  if (!falta.isEmpty())
    throw Recusa(QStringLiteral("A cópia %1 não tem o campo %2 do pedido: nada foi alterado.").arg(nomeArquivo, falta));
  // Guards against a renamed file: one named for order 500 that holds order 501 would otherwise
  // replace the wrong order.
  if (p.capa.value("PEDIDO").toInt() != p.pedido)
    throw Recusa(QStringLiteral("A cópia %1 guarda o pedido %2, não o %3 do nome do arquivo: nada foi alterado.")
                     .arg(nomeArquivo)
                     .arg(p.capa.value("PEDIDO").toInt())
                     .arg(p.pedido));
  // the programme is not carried over
  p.capa.setNull("TABIND");
  p.capa.setNull("DATAPROGRAMACAO");

  // Rows of another order would be inserted under that order's number, which recupera does not
  // clear first. Call it only after the missing-column check, as a null PEDIDO would read as order
  // 0.
  auto outroPedido = [&](const data::Values& v, const QString& arquivo) {
    if (v.value("PEDIDO").toInt() != p.pedido)
      throw Recusa(QStringLiteral("O arquivo %1 da cópia tem linhas do pedido %2: nada foi alterado.")
                       .arg(arquivo)
                       .arg(v.value("PEDIDO").toInt()));
  };
  dataset::Dataset& itens = copia.items;
  for (itens.first(); !itens.eof(); itens.next()) {
    QString f;
    data::Values v = linha(itens, colunasItem(), &f);
    // An incomplete item does not stop the recovery; it goes into itensIgnorados, which resumo
    // shows.
    if (!f.isEmpty()) {
      p.itensIgnorados << QStringLiteral("O item %1 da cópia não tem %2 e não será recuperado.")
                              .arg(itens.hasField(QStringLiteral("ITEM")) ? itens.asString(QStringLiteral("ITEM"))
                                                                          : QStringLiteral("?"),
                                   f);
      continue;
    }
    outroPedido(v, QStringLiteral("ITEM"));
    p.itens.push_back(v);
  }
  // Shared by both discount files. Here a gap stops everything, unlike in the items loop.
  auto descontos = [&](dataset::Dataset& ds, const QVector<Coluna>& colunas, const QString& arquivo,
                       QVector<data::Values>& out) {
    for (ds.first(); !ds.eof(); ds.next()) {
      QString f;
      data::Values v = linha(ds, colunas, &f);
      if (!f.isEmpty())
        throw Recusa(QStringLiteral("O arquivo %1 da cópia %2 tem um desconto sem %3: nada foi alterado.")
                         .arg(arquivo, nomeArquivo, f));
      outroPedido(v, arquivo);
      out.push_back(v);
    }
  };
  descontos(copia.itemDiscounts, colunasDescontoItem(), QStringLiteral("IPM"), p.descontosItens);
  descontos(copia.finalDiscounts, colunasDescontoFinal(), QStringLiteral("CPMF"), p.descontosFinais);

  data::Records main(dm.main()), trans(dm.trans());
  const auto atual = main.read(kind.headerTable, Where::eq("PEDIDO", p.pedido));
  // Checked already here so that the user is refused before being asked; recupera checks again.
  conflito(atual, p.capa, p.pedido, nomeArquivo);
  p.substitui = atual.has_value();
  // Counted even without a stored header, though resumo shows the number only when substitui is
  // true.
  p.itensAtuais = main.count(kind.itemTable, Where::eq("PEDIDO", p.pedido));
  // Customers are read from the main database, manufacturers from the transfer one. The names
  // serve resumo only, and a missing row is no reason to refuse.
  if (const auto c = main.read(QStringLiteral("CLIENTE"), Where::eq("CODIGO", p.capa.value("CODIGOCLIENTE"))))
    p.nomeCliente = c->toText("NOME");
  if (const auto r = trans.read(QStringLiteral("REPRES"), Where::eq("CODIGO", p.capa.value("CODIGOFORNECEDOR"))))
    p.nomeRepresentada = r->toText("NOME");
  return p;
}

// Expects a plan made by prepara: apart from the conflict check, its rows are written without
// further tests. Only the four tables of the order kind are touched.
void recupera(data::DataModule& dm, const Plano& plano) {
  const documents::DocumentKind& kind = documents::orderKind();
  data::Work w(dm, {kind.database});
  const Where doPedido = Where::eq("PEDIDO", plano.pedido);
  // The number may have been given to another order since prepara ran, so the stored row is read
  // again within this unit of work, before the first removal.
  conflito(w.read(kind.headerTable, doPedido), plano.capa, plano.pedido, QFileInfo(plano.arquivo).fileName());
  // Details go before the header and come back after it, so no detail row stands without its
  // order. With no stored order the removals simply find nothing.
  w.remove(kind.itemTable, doPedido);
  w.remove(kind.itemDiscountTable, doPedido);
  w.remove(kind.finalDiscountTable, doPedido);
  w.remove(kind.headerTable, doPedido);
  // The header is a new row, not an update: a column that colunasCapa does not list loses the
  // value the replaced order had.
  w.insert(kind.headerTable, plano.capa);
  for (const data::Values& v : plano.itens) w.insert(kind.itemTable, v);
  for (const data::Values& v : plano.descontosItens) w.insert(kind.itemDiscountTable, v);
  for (const data::Values& v : plano.descontosFinais) w.insert(kind.finalDiscountTable, v);
  // Must stay last, so that the removals and inserts take effect together.
  w.commit();
}

// Gives full paths, oldest file first, that can be handed to prepara. A folder that is empty or
// does not exist gives an empty list.
QStringList copiasDaPasta(const QString& pasta) {
  const QDir dir(paths::toLocal(pasta));
  QStringList out;
  const QFileInfoList arquivos =
      dir.entryInfoList({QStringLiteral("P*")}, QDir::Files, QDir::Time | QDir::Reversed);
  // The P* pattern lets in other files that start with P; the name parser, the same one prepara
  // uses, decides which are order copies. The contents are not opened here, so a listed copy can
  // still be refused.
  for (const QFileInfo& f : arquivos)
    if (documents::parseCopyHeaderName(documents::orderKind(), f.fileName())) out << f.absoluteFilePath();
  return out;
}

}  // namespace tracking::recuperacao

/*
 * Imports order headers from a sheet, one order per row, and counts or deletes a manufacturer's
 * orders in a period. inicia loads the customers and the keys of the orders already stored, and
 * linha then checks each row against both without further lookups in the database. Each order
 * stored adds its key and a report entry, so inicia has to run before the first row. planilhaCapas
 * turns the report entries into a workbook.
 */
#include "tools/pedidos/ImportaCapas.h"

#include <cmath>

#include "documents/DocumentTables.h"
#include "documents/Numbering.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Format.h"

namespace tools::pedidos {

using importacao::Desfecho;

// The position in this list, counted from 1, is the field number linha passes to campo and vazio,
// so the order must not change.
const QStringList& camposCapa() {
  static const QStringList c = {QStringLiteral("Cnpj Cliente"),     QStringLiteral("CONDIÇÃO DE PAGAMENTO"),
                                QStringLiteral("DATA PEDIDO/NF"),   QStringLiteral("VALOR PEDDO"),
                                QStringLiteral("NOTA FISCAL"),      QStringLiteral("PEDIDO FORNECEDOR")};
  return c;
}

app::planilha::Mapa mapaCapa() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPLAQ");
  return m;
}

// Gives the masked number that serves as key into the customers, or nullopt when the text is
// neither a CPF nor a CNPJ.
std::optional<QString> registroDaCapa(const QString& celula) {
  QString t = importacao::semSeparadores(celula);
  // a CPF is tested on its own 11 digits, before any padding
  if (t.size() == 11 && core::ValidaCpf(t)) return core::mascaraCpf(t);
  // Brings back zeros lost at the front, as happens when a sheet keeps the number as a figure: 13
  // digits get one zero. A text of 11 digits that failed as a CPF also comes here and is tried as
  // a CNPJ with three zeros in front.
  if (t.size() < 14) t = t.rightJustified(14, QLatin1Char('0'));
  if (core::ValidaCnpj(t)) return core::mascaraCnpj(t);
  return std::nullopt;
}

// Builds the text by which two orders count as the same. A supplier order number or an invoice is
// enough to identify an order; with neither, customer, date and value stand in. An invoice of "."
// counts as none.
QString chaveDaCapa(int pedidoFornecedor, const QString& notaFiscal, int cliente, const QDate& data, double valor) {
  const QString nota = notaFiscal.trimmed();
  if (pedidoFornecedor != 0 || (!nota.isEmpty() && nota != QStringLiteral(".")))
    return QStringLiteral("%1|%2").arg(pedidoFornecedor).arg(nota);
  // Customer 15 with 1234.50 on 2 January 2024 gives "|15|2024-01-02|123450". The leading bar
  // keeps these keys apart from the first kind, which begins with a number. Whole cents avoid
  // differences in the last digits of a double.
  return QStringLiteral("|%1|%2|%3").arg(cliente).arg(data.toString(Qt::ISODate)).arg(qRound64(valor * 100.0));
}

RegraCapa::RegraCapa(int codRep) : m_codRep(codRep) {}

void RegraCapa::inicia(data::DataModule& dm, data::Work& w) {
  m_dm = &dm;
  for (const data::Row& r : w.of("CLIENTE").list("CLIENTE")) {
    const QString cgc = r.toText("CGC").trimmed();
    // When several customers share a number, the first one listed is kept and receives the orders.
    if (!m_clientes.contains(cgc)) m_clientes.insert(cgc, r);
  }
  // Just the five columns the key is made of are read, and only for this manufacturer: the same
  // order number at another one is no duplicate.
  for (const data::Row& c : w.of("CAPPED").list(
           "CAPPED", data::Where::eq("CODIGOFORNECEDOR", m_codRep), data::Records::asStored(),
           {QStringLiteral("PEDIDOVENDEDOR"), QStringLiteral("ORDCOM"), QStringLiteral("CODIGOCLIENTE"),
            QStringLiteral("DATAPEDIDO"), QStringLiteral("VALORPEDIDO")}))
    m_existentes.insert(chaveDaCapa(c.toInt("PEDIDOVENDEDOR"), c.toText("ORDCOM"), c.toInt("CODIGOCLIENTE"),
                                    c.toDate("DATAPEDIDO"), c.toDouble("VALORPEDIDO")));
}

// Checks the row from the cheapest test to the insert. A refused row has changed nothing, because
// no number is drawn and nothing is stored before the last check has passed.
Desfecho RegraCapa::linha(data::Work& w, const importacao::LinhaPlanilha& l) {
  bool vazia = true;
  // Stops at the first field with content; a row with none is ignored, not refused.
  for (int k = 1; k <= camposCapa().size() && vazia; ++k) vazia = l.vazio(k);
  if (vazia) return Desfecho::ignorada();

  const QString cnpj = l.campo(1);
  const auto registro = registroDaCapa(cnpj);
  if (!registro) return Desfecho::recusada(QStringLiteral("CNPJ/CPF INVÁLIDO: ") + cnpj);
  const auto cliente = m_clientes.constFind(*registro);
  if (cliente == m_clientes.constEnd()) return Desfecho::recusada(QStringLiteral("CLIENTE NÃO CADASTRADO: ") + *registro);
  // The first ten characters hold the date, so a time after it is dropped: "02/01/2024 00:00:00"
  // is read as "02/01/2024".
  const QDate data = core::parseDate(l.campo(3).left(10).trimmed());
  if (!data.isValid()) return Desfecho::recusada(QStringLiteral("DATA INVÁLIDA: ") + l.campo(3));
  const auto valor = excel::numeroDeTexto(l.campo(4));
  if (!valor) return Desfecho::recusada(QStringLiteral("VALOR DO PEDIDO INVÁLIDO: ") + l.campo(4));
  // An empty cell means no supplier number and becomes 0, while a text that is not a whole number
  // refuses the row.
  const auto pedidoFornecedor = l.vazio(6) ? std::optional<int>(0) : importacao::inteiro(l.campo(6));
  if (!pedidoFornecedor)
    return Desfecho::recusada(QStringLiteral("PEDIDO FORNECEDOR NÃO É UM NÚMERO: ") + l.campo(6));

  // the same order, stored by a run before (or by an earlier row of this
  // sheet): an order counted twice would count twice in every analysis
  const double valorPedido = std::round(*valor * 10000.0) / 10000.0;
  // Uses the rounded value, the same one that is stored, so a later run builds its key from the
  // same figure. 10.00004 becomes 10.0 and 10.00006 becomes 10.0001.
  const QString chave = chaveDaCapa(*pedidoFornecedor, l.campo(5), cliente->toInt("CODIGO"), data, valorPedido);
  if (m_existentes.contains(chave)) return Desfecho::existente();

  const documents::DocumentKind& kind = documents::orderKind();
  // Drawn after the duplicate test, so rows refused or already there use up no number.
  const int pedido = documents::reserveNumber(m_dm->trans(), w.of("CAPPED").connection(), kind);
  documents::insertHeader(w.of("CAPPED"), kind,
                          {{QStringLiteral("PEDIDO"), pedido},
                           {QStringLiteral("PEDIDOVENDEDOR"), *pedidoFornecedor},
                           {QStringLiteral("CODIGOVENDEDOR"), cliente->toInt("CODVEN")},
                           {QStringLiteral("CODIGOCLIENTE"), cliente->toInt("CODIGO")},
                           {QStringLiteral("CODIGOFORNECEDOR"), m_codRep},
                           {QStringLiteral("DATAPEDIDO"), data},
                           {QStringLiteral("DATAENTREGA"), QStringLiteral(" ")},
                           {QStringLiteral("COMPRADOR"), cliente->toText("CONTATO")},
                           {QStringLiteral("OBSERVACAO"), QStringLiteral(".")},
                           {QStringLiteral("CONDICAOPAGAMENTO"), l.campo(2)},
                           {QStringLiteral("VALORPEDIDO"), valorPedido},
                           {QStringLiteral("COLECAO"), QStringLiteral("..")},
                           {QStringLiteral("PEDSEQREP"), pedido},
                           {QStringLiteral("BORDERO"), 0},
                           {QStringLiteral("ORDCOM"), l.campo(5)},
                           {QStringLiteral("DATAPROGRAMACAO"), QVariant()}});
  // Added once the header is in, so a repeat further down the same sheet is found as existing.
  m_existentes.insert(chave);
  // The report keeps the value as read from the sheet, whereas the order holds it rounded to four
  // places.
  m_importadas.push_back({l.linha + 1, *registro, pedido, *valor});
  return Desfecho::gravada();
}

// Rows start at 3, under the title; with no orders the sheet holds the title alone.
excel::NovaPlanilha planilhaCapas(const QVector<CapaImportada>& capas) {
  excel::NovaPlanilha p;
  p.texto(1, 1, QStringLiteral("PEDIDOS IMPORTADOS"), true);
  int l = 3;
  for (const CapaImportada& c : capas) {
    p.texto(l, 1, c.registro);
    p.numero(l, 2, c.valor, excel::Formato::Dinheiro);
    p.numero(l, 3, c.pedido, excel::Formato::Inteiro);
    ++l;
  }
  return p;
}

namespace {

// Shared by the count and the delete, so both speak of the same orders. BETWEEN takes in both end
// dates.
const QString kDoPeriodo = QStringLiteral(
    " from CAPPED c where c.CODIGOFORNECEDOR = :REP and c.DATAPEDIDO between :INI and :FIM");
// Refers to the alias c, so it fits only statements that include kDoPeriodo.
const QString kComItens = QStringLiteral(" exists (select 1 from IMPPED i where i.PEDIDO = c.PEDIDO)");

}  // namespace

// Counts both groups in one pass: of five orders, two with rows in IMPPED, SEM is 3 and COM is 2.
// With no order in the period SQL still returns one row, its sums null.
Periodo contaPeriodo(db::Connection& main, int codRep, const QDate& inicio, const QDate& fim) {
  db::Query q(main, QStringLiteral("select sum(case when") + kComItens + QStringLiteral(" then 0 else 1 end) as SEM, "
                                                                        "sum(case when") +
                        kComItens + QStringLiteral(" then 1 else 0 end) as COM") + kDoPeriodo);
  q.bind(QStringLiteral("REP"), codRep).bind(QStringLiteral("INI"), inicio).bind(QStringLiteral("FIM"), fim).exec();
  Periodo p;
  if (q.next()) {
    p.semItens = q.toInt(QStringLiteral("SEM"));
    p.comItens = q.toInt(QStringLiteral("COM"));
  }
  return p;
}

// Deletes the period's orders that have no rows in IMPPED, the ones contaPeriodo counts as
// semItens, and returns how many went. Orders with items stay.
int eliminaPeriodo(data::DataModule& dm, int codRep, const QDate& inicio, const QDate& fim) {
  db::Connection& main = dm.main();
  db::Transaction t(main);
  db::Query q(main, QStringLiteral("delete") + kDoPeriodo + QStringLiteral(" and not") + kComItens);
  q.bind(QStringLiteral("REP"), codRep).bind(QStringLiteral("INI"), inicio).bind(QStringLiteral("FIM"), fim).exec();
  const int n = q.rowsAffected();
  // Reached only when the delete ran without an exception.
  t.commit();
  return n;
}

}  // namespace tools::pedidos

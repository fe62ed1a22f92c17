/*
 * Turns the orders staged in the SQLite database into orders of the main database, by two separate
 * routes. importaPedidosCelular calculates each order in memory and writes it, with its customer
 * when new, in one transaction; a failed order is reported and the run goes on.
 * importaPendentesCelular stores the staged customers first, then the orders, lets the total be
 * calculated from the written rows, and stops at the first error. Both reserve an order number
 * before writing and give it back on failure, and mark the staged order imported after the commit.
 * The helpers above them map staged rows to column values.
 */
#include "exchange/celular/Importacao.h"

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <cmath>
#include <stdexcept>

#include "billing/Baixa.h"
#include "data/Estatisticas.h"
#include "data/Origem.h"
#include "data/Records.h"
#include "documents/DocumentKind.h"
#include "documents/Numbering.h"
#include "exchange/Arquivo.h"
#include "exchange/celular/Carga.h"
#include "exchange/celular/Recalculo.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Money.h"
#include "platform/ui/Dialogs.h"
#include "registry/customers/Cliente.h"

namespace exchange::celular {
namespace {

using data::Where;

// Reads the whole result into memory, one map per row keyed by column name, so callers can change
// the staging tables while walking the rows. The order number is bound when the statement names
// :PEDIDO; for other statements the argument has no effect.
QVector<QVariantMap> linhas(db::Connection& lite, const QString& sql, int pedido = 0) {
  db::Query q(lite, sql);
  if (sql.contains(QLatin1String(":PEDIDO"))) q.bind(QStringLiteral("PEDIDO"), pedido);
  q.exec();
  QVector<QVariantMap> r;
  const QSharedPointer<const QStringList> nomes = q.columnNames();
  while (q.next()) {
    QVariantMap m;
    for (int i = 0; i < nomes->size(); ++i) m.insert(nomes->at(i), q.valueAt(i));
    r << m;
  }
  return r;
}

// The staged orders' rows by order, read once for the run: read order by
// order, each read walked the staged items (which have no index by order).
struct LinhasDoPedido {
  explicit LinhasDoPedido(db::Connection& lite)
      : itens(porPedido(lite, QStringLiteral("select * from CORPED order by PEDIDO, SEQ"))),
        descontos(porPedido(lite, QStringLiteral("select * from PERMUL order by PEDIDO, PRODUTO, COR, SEQ"))),
        finais(porPedido(lite, QStringLiteral("select * from PERMULFIN order by PEDIDO, SEQ"))) {}
  // The rows of each order keep the sequence of their select, so the last entry of itens is the
  // one with the highest SEQ; the import relies on this when it picks the manufacturer for the
  // calculation.
  QHash<int, QVector<QVariantMap>> itens, descontos, finais;

  static QHash<int, QVector<QVariantMap>> porPedido(db::Connection& lite, const QString& sql) {
    QHash<int, QVector<QVariantMap>> r;
    for (QVariantMap& m : linhas(lite, sql)) {
      // The number is read before the map is moved into the hash, since the moved map can no
      // longer be relied on.
      const int pedido = m.value(QStringLiteral("PEDIDO")).toInt();
      r[pedido] << std::move(m);
    }
    return r;
  }
};

// These readers share one rule: a column that is absent or null gives empty text or zero, not an
// error, so a caller cannot tell a missing value from an empty one.
QString texto(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toString(); }
int inteiro(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toInt(); }
double decimalDe(const QVariantMap& m, const char* c) { return m.value(QString::fromLatin1(c)).toDouble(); }
// Takes the value through core::Money and back, so that what is stored is a value Money can hold
// rather than the raw floating-point number.
double quatro(const QVariantMap& m, const char* c) {
  return core::Money::fromDouble(decimalDe(m, c)).toDouble();
}
// a staged size or quantity to a whole number, halves to the even one
int inteiroPar(const QVariantMap& m, const char* c) { return static_cast<int>(std::nearbyint(decimalDe(m, c))); }

// Tells whether a taxpayer number is of no use as a key. Punctuation does not count:
// "000.000.000-00" and an empty text are both zeroed, "100" is not. Without this test, orders
// lacking a number could be matched to an unrelated customer whose number is just as blank.
bool zerado(const QString& numero) {
  const QString d = core::soDigitos(numero);
  return d.isEmpty() || d.count(QLatin1Char('0')) == d.size();
}

// The phone sends one address, which fills the main, billing (COB) and delivery (ENT) columns
// alike. Carrier and salesperson come from the order's header, not from the staged customer.
// SITIPI is set to 0, so a customer made here never counts as exempt when the import derives
// semImposto from it.
data::Values novoCliente(const QVariantMap& c, const QVariantMap& cap) {
  const QString ponto2 = QStringLiteral("..");
  const QVariant numeroEnd = c.value(QStringLiteral("NUMERO")), compl_ = c.value(QStringLiteral("COMPLEMENTO"));
  data::Values v{{"NOME", texto(c, "NOME")},
                 {"NOMEFAN", texto(c, "NOMEFAN")},
                 {"DATACADASTRO", QDate::currentDate()},
                 {"IE", texto(c, "IE")},
                 {"CGC", texto(c, "CNPJ")},
                 {"CONTATO", texto(c, "CONTATO")},
                 {"RUA", texto(c, "ENDERECO")},
                 {"BAIRRO", texto(c, "BAIRRO")},
                 {"CIDADE", texto(c, "CIDADE")},
                 {"UF", texto(c, "UF")},
                 {"CEP", texto(c, "CEP")},
                 {"TELEFONE", texto(c, "TELEFONE")},
                 {"FAX", texto(c, "CELULAR")},
                 {"EMAIL", texto(c, "EMAIL")},
                 {"RUACOB", texto(c, "ENDERECO")},
                 {"BAIRROCOB", texto(c, "BAIRRO")},
                 {"CIDADECOB", texto(c, "CIDADE")},
                 {"UFCOB", texto(c, "UF")},
                 {"CEPCOB", texto(c, "CEP")},
                 {"TELEFONECOB", texto(c, "TELEFONE")},
                 {"FAXCOB", texto(c, "CELULAR")},
                 {"CGCCOB", texto(c, "CNPJ")},
                 {"IECOB", texto(c, "IE")},
                 {"RUAENT", texto(c, "ENDERECO")},
                 {"CIDADEENT", texto(c, "CIDADE")},
                 {"BAIRROENT", texto(c, "BAIRRO")},
                 {"UFENT", texto(c, "UF")},
                 {"CEPENT", texto(c, "CEP")},
                 {"CGCENT", texto(c, "CNPJ")},
                 {"IEENT", texto(c, "IE")},
                 {"OBSERVACAO", ponto2},
                 {"CODIGOTRANSPORTADORA", inteiro(cap, "CODTRA")},
                 {"CODIGOREGIAO", 0},
                 {"SITUACAO", 0},
                 {"SELECIONADO", 0},
                 {"CODVEN", inteiro(cap, "CODVEN")},
                 {"CODGRU", 0},
                 {"EMAILCONFINANCEIRO", ponto2},
                 {"EMAILCONCOMPRA", texto(c, "EMAIL")},
                 {"SITIPI", 0},
                 {"SITEMAIL", 0},
                 {"TIPPED", 0}};
  for (const char* col : {"CONTATOCOMPRA", "TELEFONECONCOMPRA", "FAXCONCOMPRA", "CONTATOFINANCEIRO",
                          "TELEFONECONFINANCEIRO", "FAXCONFINANCEIRO", "REFERENCIACOMERCIAL",
                          "REFERENCIAREPRESENTANTE", "SUFRAMA", "SITE"})
    v.set(col, ponto2);
  // Number and complement are passed on as the staged variants, not through texto, so a null stays
  // a null instead of becoming empty text.
  for (const char* col : {"NUMERO", "NUMEROCOB", "NUMEROENT"}) v.set(col, numeroEnd);
  for (const char* col : {"COMPLEMENTO", "COMPLEMENTOCOB", "COMPLEMENTOENT"}) v.set(col, compl_);
  return v;
}

// Builds the header from three different numbers: numero is the order's number at this office,
// pedSeq the manufacturer's sequence, and the phone's own number goes to PEDIDOVENDEDOR. Together
// with CODIGOVENDEDOR, that last one is how a later receive finds an order it has already taken
// in.
data::Values capa(const QVariantMap& cap, int numero, int pedSeq, int cliente, const QString& contato) {
  data::Values v{{"PEDIDO", numero},
                 {"PEDIDOREP", QString::number(pedSeq)},
                 {"PEDIDOVENDEDOR", inteiro(cap, "PEDIDO")},
                 {"CODIGOVENDEDOR", inteiro(cap, "CODVEN")},
                 {"CODIGOCLIENTE", cliente},
                 {"CODIGOFORNECEDOR", inteiro(cap, "CODEMP")},
                 {"CODIGOTRANSPORTADORA", inteiro(cap, "CODTRA")},
                 {"DATAPEDIDO", QDate::fromString(texto(cap, "DATPED").left(10), Qt::ISODate)},
                 {"DATAENTREGA", QStringLiteral(" ")},
                 {"COMPRADOR", contato},
                 {"FORMAPAGAMENTO", texto(cap, "FORPAG").isEmpty() ? QStringLiteral(" ") : texto(cap, "FORPAG")},
                 {"OBSERVACAO", texto(cap, "OB1") + QLatin1Char(' ') + texto(cap, "OB2")},
                 {"OBSERVACAONOTA", QStringLiteral("..")},
                 {"CONDICAOPAGAMENTO", texto(cap, "CONPAG")},
                 {"VALORPEDIDO", quatro(cap, "VALTOT")},
                 {"COLECAO", texto(cap, "COLECAO")},
                 {"REAJUSTECONDICIONAL", QStringLiteral(".")},
                 {"DESMUL", texto(cap, "DESMUL")},
                 {"FORMAAPL", QStringLiteral(".")},
                 {"QTDTOTAL", quatro(cap, "QTDTOT")},
                 {"TABELA", texto(cap, "TABELA")},
                 {"PEDSEQREP", pedSeq},
                 {"FRETE", QStringLiteral(" ")},
                 {"MOTIVO", QStringLiteral(".")},
                 {"REFERENCIA", QStringLiteral(".")},
                 {"SEL", QStringLiteral(" ")},
                 {"ORDCOM", QStringLiteral("0")}};
  for (const char* col : {"VALORENTREGUE", "VALORCOMISSAO", "SALDOPEDIDO", "SALDOCOMISSAO", "TOTIPI", "TOTDES",
                          "COMISSAOVENDEDOR", "COMISSAOPAGAVENDEDOR", "PERCAPL", "PERAJU", "DIF", "TOTSUBTRI",
                          "DIFIPI", "PERFAT", "PERCOMREP", "PERNFPF", "VALORPF", "VALORPD", "VALDESDIG",
                          "PERCOMVEN", "VALPEDCOM"})
    v.set(col, 0.0);
  for (const char* col : {"LANCADO", "REAJUSTE", "ESTADO", "BORDERO", "CANCELADO", "COTA", "PROGRAMADO", "ENTFAT",
                          "REDESPACHE"})
    v.set(col, 0);
  v.setNull("TABIND");
  v.setNull("DATAPROGRAMACAO");
  return v;
}

// SEQ and ITEM both take the staged ITEM, not the staged SEQ. The quantity is rounded to a whole
// number with halves to even, so 2.5 becomes 2 and 3.5 becomes 4.
data::Values item(const QVariantMap& it, int numero) {
  data::Values v{{"PEDIDO", numero},
                 {"FORNECEDOR", inteiro(it, "CODEMP")},
                 {"CLASSE", inteiro(it, "CLASSE")},
                 {"SEQUSUARIO", inteiro(it, "SEQUSUARIO")},
                 {"COR", texto(it, "COR")},
                 {"SEQ", inteiro(it, "ITEM")},
                 {"ITEM", inteiro(it, "ITEM")},
                 {"PRODUTO", texto(it, "CODPRO")},
                 {"QTDTOTAL", inteiroPar(it, "QUANTIDADE")},
                 {"PRECOUNITARIO", decimalDe(it, "VALUNI")},
                 {"PRECOTOTAL", decimalDe(it, "VALTOT")},
                 {"DESCRICAO", texto(it, "DESPRO")},
                 {"TIPO", texto(it, "TIPO")},
                 {"PERCDES", quatro(it, "DESPER")},
                 {"IPI", 0.0},
                 {"IPIPER", quatro(it, "IPI")},
                 {"VALORDIGITADO", quatro(it, "VALBRU")},
                 {"DES", texto(it, "DESMUL").isEmpty() ? QStringLiteral(" ") : texto(it, "DESMUL")},
                 {"COMPLEMENTO", QStringLiteral(".")},
                 {"UNIDADE", QStringLiteral(".")},
                 {"SUBTRI", quatro(it, "ST")},
                 {"VALLIQCOMIMP", 0.0},
                 {"CODESC", 0},
                 {"COMDES", QStringLiteral(".")}};
  // The fifteen size columns T1 to T15 have the same names on both sides and are rounded like the
  // quantity.
  for (int t = 1; t <= 15; ++t) {
    const QByteArray n = "T" + QByteArray::number(t);
    v.set(n.constData(), inteiroPar(it, n.constData()));
  }
  return v;
}

// A staged customer as the main window's import makes it.
data::Values clienteDoCelular(const QVariantMap& c, int codVen) {
  const QString ponto2 = QStringLiteral("..");
  data::Values v{{"NOME", texto(c, "NOME")},         {"NOMEFAN", texto(c, "NOMEFAN")},
                 {"IE", texto(c, "IE")},             {"CONTATO", texto(c, "CONTATO")},
                 {"EMAIL", texto(c, "EMAIL")},       {"CGC", texto(c, "CNPJ")},
                 {"TELEFONE", texto(c, "TELEFONE")}, {"FAX", texto(c, "TELEFONE")},
                 {"DATACADASTRO", QDate::currentDate()},
                 {"CONTATOCOMPRA", texto(c, "CONTATO")},
                 {"TELEFONECONCOMPRA", texto(c, "TELEFONE")},
                 {"FAXCONCOMPRA", texto(c, "TELEFONE")},
                 {"CODVEN", codVen}};
  // The suffix picks the address block: with "COB", the staged ENDERECO goes to RUACOB and the
  // staged CEP to CEPCOB. The street is set apart because it is the one column whose staged name
  // differs.
  for (const char* sufixo : {"", "COB", "ENT"}) {
    const QByteArray s(sufixo);
    v.set(QByteArray("RUA" + s).constData(), texto(c, "ENDERECO"));
    for (const char* col : {"NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "UF", "CEP"})
      v.set(QByteArray(col + s).constData(), texto(c, col));
  }
  for (const char* col : {"OBSERVACAO", "REFERENCIACOMERCIAL", "REFERENCIAREPRESENTANTE", "CONTATOFINANCEIRO",
                          "TELEFONECONFINANCEIRO", "FAXCONFINANCEIRO", "EMAILCONFINANCEIRO", "EMAILCONCOMPRA",
                          "SUFRAMA", "SITE"})
    v.set(col, ponto2);
  for (const char* col : {"SITUACAO", "SELECIONADO", "CODGRU", "SITIPI", "SITEMAIL", "TIPPED", "CODIGOTRANSPORTADORA",
                          "CODIGOREGIAO"})
    v.set(col, 0);
  return v;
}

// Starts from capa and overrides what this route stores differently, so a column added to capa
// reaches both imports unless it is also set here. The office number is passed as the
// manufacturer's sequence too, and the staged TABELA ends up in REFERENCIA while TABELA itself
// gets a dot.
data::Values capaDoCelular(const QVariantMap& cap, int numero, int cliente, const QString& contato) {
  data::Values v = capa(cap, numero, numero, cliente, contato);
  const QString ponto = QStringLiteral("."), ponto2 = QStringLiteral("..");
  v.set("PEDIDOREP", QStringLiteral("0"));
  v.set("PEDIDOVENDEDOR", 0);
  v.set("CODIGOTRANSPORTADORA", 0);
  v.set("OBSERVACAO", texto(cap, "OB1") + QStringLiteral("\r\n") + texto(cap, "OB2"));
  v.set("VALORPEDIDO", decimalDe(cap, "VALTOT"));
  v.set("QTDTOTAL", 0.0);
  v.set("REFERENCIA", texto(cap, "TABELA"));
  for (const char* col : {"DATAENTREGA", "FORMAPAGAMENTO", "OBSERVACAONOTA", "DESMUL", "ORDCOM"}) v.set(col, ponto2);
  for (const char* col : {"REAJUSTECONDICIONAL", "FORMAAPL", "TABELA", "FRETE", "MOTIVO", "SEL"}) v.set(col, ponto);
  v.set("TABIND", 0);
  return v;
}

// Where a refused staged order went, for the end of its message.
QString avisoPedidoDeLado(const QString& destino) {
  // An empty path means that the order could not be written out and is still staged, so the
  // message must not say that it is gone.
  if (destino.isEmpty())
    return QStringLiteral(" O pedido não pôde ser posto de lado na pasta ") + arquivo::pastaRecusados() +
           QStringLiteral(" e continua à espera na base do celular.");
  return QStringLiteral(" O pedido foi posto de lado na pasta ") + arquivo::pastaRecusados() +
         QStringLiteral(", no arquivo ") + QFileInfo(destino).fileName() +
         QStringLiteral(", e não será importado de novo.");
}

// A receive of many orders changes the shape of the tables the order
// lists plan by.
void depoisDeReceber(data::DataModule& dm, const Importados& res, qint64 clientes, qint64 itens, qint64 descontos) {
  // The order count comes from res.numeros and the other counts from the caller;
  // importaPedidosCelular adds the final discounts to the PERMUL figure.
  data::estatisticas::depoisDeGravar(dm, {{QStringLiteral("CAPPED"), res.numeros.size()},
                                          {QStringLiteral("IMPPED"), itens},
                                          {QStringLiteral("PERMUL"), descontos},
                                          {QStringLiteral("CLIENTE"), clientes}});
}

}  // namespace

Importados importaPedidosCelular(data::DataModule& dm, db::Connection& lite) {
  Importados res;
  const documents::DocumentKind& kind = documents::orderKind();
  data::Records main(dm.main());
  // A null ENVIADO is read as a blank, since comparing null with 'R' would drop the row. The list
  // is complete before the loop begins, so marking orders on the way does not alter it.
  const auto capas =
      linhas(lite, QStringLiteral("select * from CapPed where coalesce(ENVIADO, ' ') <> 'R' order by PEDIDO"));
  qint64 clientesGravados = 0, itensGravados = 0, descontosGravados = 0;
  // the manufacturers once for the run, also the settings the
  // recalculation reads
  Representadas representadas(dm);
  LinhasDoPedido staged(lite);
  carga::Marcacao marcacao(lite);
  for (const QVariantMap& cap : capas) {
    const int pedidoCel = inteiro(cap, "PEDIDO");
    const QString cnpj = texto(cap, "CNPJCLI");
    const QString qualPedido = QStringLiteral(" - PEDIDO DO CELULAR ") + QString::number(pedidoCel);

    // the customer: by its number, or made from the staged one; these
    // reads go through the connection's kept statements and shared read,
    // no transaction of their own
    int codCli = 0;
    // codCli has two special values below: 0 while the customer is not in the main database, and
    // -1 once the user has declined a repeated order.
    QString contato;
    bool semImposto = false;
    std::optional<data::Values> criar;
    if (!zerado(cnpj))
      if (const auto c = main.read("CLIENTE", Where::eq("CGC", cnpj))) {
        codCli = c->toInt("CODIGO");
        contato = c->toText("CONTATO");
        semImposto = c->toInt("SITIPI") == 1;
      }
    // A customer not yet in the main database cannot have an earlier order there, so the search
    // for one is spared.
    const auto antes = codCli == 0 ? QVector<data::Row>()
                                   : main.list("CAPPED",
                                               Where::eq("PEDIDOVENDEDOR", pedidoCel).andEq("CODIGOVENDEDOR", inteiro(cap, "CODVEN")),
                                               {QStringLiteral("PEDIDO")});
    if (codCli == 0) {
      db::Query q(lite, QStringLiteral("select * from Clientes where CNPJ = :CNPJ"));
      q.bind(QStringLiteral("CNPJ"), cnpj).exec();
      // A staged customer does not help when the number is zeroed: the order is refused. It is not
      // marked, so it is still staged for the next run.
      if (zerado(cnpj) || !q.next()) {
        ui::Dialogs::mensagem(QStringLiteral("CLIENTE NÃO ENCONTRADO: ") + cnpj + qualPedido);
        ++res.ignorados;
        ++res.recusados;
        continue;
      }
      QVariantMap c;
      const QSqlRecord rec = q.record();
      // The keys are put in upper case because texto and inteiro look columns up by upper-case
      // names, and QVariantMap keys are case-sensitive.
      for (int i = 0; i < rec.count(); ++i) c.insert(rec.fieldName(i).toUpper(), q.valueAt(i));
      contato = texto(c, "CONTATO");
      // The new customer exists only as values for now. It is inserted inside the order's
      // transaction, so an order refused further down leaves no customer behind.
      criar = novoCliente(c, cap);
      semImposto = criar->value("SITIPI").toInt() == 1;
    }

    const int codEmp = inteiro(cap, "CODEMP");
    const std::optional<data::Row>& rep = representadas.row(codEmp);
    // With no row for the manufacturer there is no sequence to take, so the order is passed over
    // and left unmarked.
    if (!rep) {
      ui::Dialogs::mensagem(QStringLiteral("Registro Inexiste"));
      ++res.ignorados;
      ++res.recusados;
      continue;
    }

    // received before: the same mobile order, salesperson, value and customer
    if (codCli != 0) {
      for (const data::Row& a : antes) {
        // Values are compared after rounding to two places, so 150.001 and 150.004 count as the
        // same amount. Going on to the next row here means that the user is asked about the first
        // real match and, because of the break below, just once per order.
        if (a.toInt("CODIGOCLIENTE") != codCli ||
            core::Money::fromDouble(a.toDouble("VALORPEDIDO")).rounded(2) !=
                core::Money::fromDouble(decimalDe(cap, "VALTOT")).rounded(2))
          continue;
        const QString q = QStringLiteral("PEDIDO: ") + QString::number(pedidoCel) +
                          QStringLiteral(" JÁ FOI IMPORTADO COMO PEDIDO:  ") + QString::number(a.toInt("PEDIDO")) +
                          QStringLiteral(" Se importar o pedido poderá estar duplicado - Importa ?");
        if (ui::Dialogs::question(q, ui::Buttons::YesNoCancel) != ui::Answer::Yes) {
          // Any answer but yes, cancel included, marks the order imported, so it is not offered
          // again. It counts as ignored but not as refused.
          marcacao.marca(pedidoCel);
          criar.reset();
          codCli = -1;
        }
        break;
      }
      if (codCli == -1) {
        ++res.ignorados;
        continue;
      }
    }

    // value() gives an empty list for an order without rows, so an order may go on with no items
    // or no discounts.
    const QVector<QVariantMap> itens = staged.itens.value(pedidoCel), descontos = staged.descontos.value(pedidoCel),
                               finais = staged.finais.value(pedidoCel);
    const int pedSeq = rep->toInt("PEDSEQ") + 1;
    // every transaction an order takes is a wait for the disk: the number
    // is reserved (its look past the stored orders a read by itself), then
    // the order is calculated before it is written, with the
    // manufacturer's settings read for the run, and written in one
    // transaction whose statements stay prepared from one order to the
    // next (the driver's would be prepared again in each)
    int numero = 0;
    std::optional<QString> recusa;  // the calculation's refusal of what the order holds
    try {
      // The reservation is made outside the transaction below, so undoing that transaction does
      // not give the number back; the catch has to release it. While numero is still 0, nothing
      // was reserved and there is nothing to release.
      numero = documents::reserveNumber(dm, kind);
      db::MultiTransaction t({&dm.main()}, {.wait = true, .nullsAsQtDriver = true});
      data::Records w(t, dm.main());
      // The customer is inserted before the header is built because the header needs the new key
      // in CODIGOCLIENTE.
      if (criar) codCli = w.insertNextKey("CLIENTE", "CODIGO", registry::cliente::feitoAqui(*criar));
      data::Values cabeca = capa(cap, numero, pedSeq, codCli, contato);
      QVector<data::Values> linhasItens, linhasDescontos, linhasFinais;
      for (const QVariantMap& it : itens) linhasItens << item(it, numero);
      for (const QVariantMap& d : descontos)
        linhasDescontos << data::Values{{"PEDIDO", numero}, {"ITEM", inteiro(d, "ITEM")}, {"PRODUTO", texto(d, "PRODUTO")},
                                        {"COR", texto(d, "COR")}, {"SEQ", inteiro(d, "SEQ")},
                                        {"PERCENTUAL", decimalDe(d, "PERCENTUAL")}};
      for (const QVariantMap& d : finais)
        linhasFinais << data::Values{{"PEDIDO", numero}, {"SEQ", inteiro(d, "SEQ")}, {"PERCENTUAL", decimalDe(d, "PERCENTUAL")}};
      // The manufacturer's settings are taken by the last item's CODEMP, not the header's. With no
      // items, or a zero there, the calculation is skipped and the header keeps the staged totals.
      if (!itens.isEmpty() && inteiro(itens.last(), "CODEMP") != 0) {
        try {
          calculaAntesDeGravar(cabeca, linhasItens, linhasDescontos, linhasFinais, semImposto,
                               representadas.opcoes(inteiro(itens.last(), "CODEMP")));
        } catch (const documents::Error&) {
          // Setting recusa is what separates an order that can never pass from a passing failure:
          // the outer catch sets aside the first kind and leaves the second staged. Another
          // exception type from the calculation therefore counts as a passing failure.
          recusa = QStringLiteral("um valor do pedido passa do limite do cálculo (confira as quantidades, os preços "
                                  "e os descontos)");
          throw;
        }
      }
      // each value of the file within its limits, the total they make may
      // not be: an order no invoice could post is not taken in
      if (auto alem = billing::baixa::validaValor(core::Money::fromDouble(cabeca.value("VALORPEDIDO").toDouble()),
                                                  QStringLiteral("Valor do pedido"))) {
        recusa = *alem;
        throw std::range_error(alem->toStdString());
      }
      // made at this office, from the phone's order
      cabeca.set(data::origem::kColuna, data::origem::identidade()).set(data::origem::kNumero, numero);
      // Header, items and discounts go in before the single commit, along with the customer when
      // one was made, so the order is stored whole or not at all.
      w.insert("CAPPED", cabeca);
      for (const data::Values& v : linhasItens) w.insert("IMPPED", v);
      for (const data::Values& v : linhasDescontos) w.insert("PERMUL", v);
      for (const data::Values& v : linhasFinais) w.insert("PERMULFIN", v);
      t.commit();
    } catch (const std::exception& e) {
      try {
        if (numero) documents::releaseNumber(dm.trans(), kind, numero);
      } catch (const db::Error&) {
        // the number stays reserved and is never used
      }
      const auto* dbe = dynamic_cast<const db::Error*>(&e);
      // A lost connection would fail every order left, so it ends the run by reaching the caller.
      // Orders already committed keep their marks.
      if (dbe && dbe->kind() == db::Error::Kind::ConnectionLost) throw;
      // The refusal text wins over the exception's own. From here to the end of the block this
      // variable hides the helper function texto.
      QString texto = recusa.value_or(dbe ? dbe->text() : QString::fromStdString(e.what()));
      // refused for what it holds, it would be refused at every receive
      if (recusa) texto += QLatin1Char('.') + avisoPedidoDeLado(carga::poeDeLadoPedido(lite, pedidoCel));
      ui::Dialogs::mensagem(QStringLiteral("O PEDIDO DO CELULAR ") + QString::number(pedidoCel) +
                            QStringLiteral(" NÃO FOI IMPORTADO: ") + texto);
      ++res.ignorados;
      ++res.recusados;
      continue;
    }
    // The staging file is a separate database and shares no transaction with the main one, so the
    // mark is set after the commit: marked earlier, an order whose write failed would be lost. If
    // the run stops between the two, the order is met again, and the question about repeated
    // orders applies when customer and value match.
    marcacao.marca(pedidoCel);
    res.numeros << numero;
    itensGravados += itens.size();
    descontosGravados += descontos.size() + finais.size();
    if (criar) ++clientesGravados;
  }
  depoisDeReceber(dm, res, clientesGravados, itensGravados, descontosGravados);
  return res;
}

// Exceptions derived from std::exception are turned into a message here, so the caller gets the
// orders imported up to that point instead of an error.
Importados importaPendentesCelular(data::DataModule& dm, db::Connection& lite) {
  Importados res;
  qint64 clientesGravados = 0, itensGravados = 0;
  const documents::DocumentKind& kind = documents::orderKind();
  data::Records main(dm.main()), trans(dm.trans());
  try {
    // the staged customers first, each with the salesperson of its orders
    for (const QVariantMap& c : linhas(lite, QStringLiteral("select * from Clientes order by CODIGO"))) {
      const QString cnpj = texto(c, "CNPJ");
      // Each customer is committed before the next is looked up, so two staged rows with the same
      // number make one customer: the second finds the first already there.
      if (zerado(cnpj) || main.exists("CLIENTE", Where::eq("CGC", cnpj))) continue;
      db::Query q(lite, QStringLiteral("select CODVEN from CapPed where CNPJCLI = :CNPJ order by PEDIDO"));
      q.bind(QStringLiteral("CNPJ"), cnpj).exec();
      // The salesperson is that of the lowest-numbered staged order with this customer's number,
      // whether or not it was imported before, and 0 when there is none.
      const int codVen = q.next() ? q.toInt(QStringLiteral("CODVEN")) : 0;
      data::Work w(dm, {data::DbKind::Main});
      w.insertNextKey("CLIENTE", "CODIGO", registry::cliente::feitoAqui(clienteDoCelular(c, codVen)));
      // Customers have transactions of their own and stay stored even if an order fails
      // afterwards. The order loop depends on them, as it finds customers in the main database
      // alone.
      w.commit();
      ++clientesGravados;
    }

    const auto capas =
        linhas(lite, QStringLiteral("select * from CapPed where coalesce(ENVIADO, ' ') <> 'R' order by PEDIDO"));
    for (const QVariantMap& cap : capas) {
      const int pedidoCel = inteiro(cap, "PEDIDO");
      const QString cnpj = texto(cap, "CNPJCLI");
      const auto cli = zerado(cnpj) ? std::nullopt : main.read("CLIENTE", Where::eq("CGC", cnpj));
      // The order is counted as refused and left unmarked, so the next run tries it again.
      if (!cli) {
        ui::Dialogs::mensagem(QStringLiteral("CLIENTE NÃO ENCONTRADO: ") + cnpj + QStringLiteral(" - PEDIDO DO CELULAR ") +
                              QString::number(pedidoCel));
        ++res.ignorados;
        ++res.recusados;
        continue;
      }
      const int codRep = inteiro(cap, "CODEMP");
      const QString colecao = texto(cap, "COLECAO");
      const auto itens =
          linhas(lite, QStringLiteral("select * from CORPED where PEDIDO = :PEDIDO order by SEQ"), pedidoCel);
      const int numero = documents::reserveNumber(dm, kind);
      try {
        data::Work w(dm, {data::DbKind::Main});
        w.insert("CAPPED", capaDoCelular(cap, numero, cli->toInt("CODIGO"), cli->toText("CONTATO"))
                               .set(data::origem::kColuna, data::origem::identidade())
                               .set(data::origem::kNumero, numero));
        int seq = 0;
        for (const QVariantMap& it : itens) {
          // The sequence advances before the product is looked up, so a product not found leaves a
          // gap: with the second of three items missing, the stored SEQ values are 1 and 3.
          ++seq;
          Where produto = Where::eq("COD_LINHA", inteiro(it, "CODEMP")).andEq("COD_DA_FABRICA", texto(it, "CODPRO"));
          // The collection narrows the product search when it is longer than four characters:
          // "VERAO" does, "2024" does not.
          if (colecao.size() > 4) produto.andEq("LINHA", colecao);
          const auto p = trans.read("PRODUTO", produto);
          // An unknown product drops its item after a message; the rest of the order is still
          // written.
          if (!p) {
            ui::Dialogs::mensagem(QStringLiteral("PRODUTO: ") + texto(it, "CODPRO") + QStringLiteral(" NÃO ENCONTRADO"));
            continue;
          }
          data::Values v = item(it, numero);
          v.set("SEQ", seq);
          // This replaces the rounded quantity set by item with one cut to its whole part: 2.7
          // gives 2 here, where item gives 3.
          v.set("QTDTOTAL", static_cast<int>(decimalDe(it, "QUANTIDADE")));
          v.set("PRECOUNITARIO", decimalDe(it, "VALUNI"));
          v.set("VALORDIGITADO", decimalDe(it, "VALUNI"));
          v.set("UNIDADE", p->toText("UNIDADE"));
          // The line total and the sizes are cleared, so the staged figures for them are not
          // carried over.
          v.set("PRECOTOTAL", 0.0);
          for (int t = 1; t <= 15; ++t) v.set(QByteArray("T" + QByteArray::number(t)).constData(), 0);
          for (const char* col : {"DES", "COMPLEMENTO", "COMDES"}) v.set(col, QStringLiteral(".."));
          w.insert("IMPPED", v);
        }
        // The calculation is handed the order's number and not its values, so the header and items
        // must be inserted before it, and it must run before the commit to be part of the same
        // work.
        documents::calculaTotal(dm, numero, 0, codRep);
        w.commit();
      } catch (...) {
        try {
          documents::releaseNumber(dm.trans(), kind, numero);
        } catch (const db::Error&) {
          // the number stays reserved and is never used
        }
        // Once the number is given back, the error goes on to the outer catch and ends the run;
        // orders after this one stay staged, unlike in importaPedidosCelular, which moves to the
        // next.
        throw;
      }
      // Marked after the commit for the same reason as in the other import: a failed order must
      // remain pending.
      carga::marcaImportado(lite, pedidoCel);
      res.numeros << numero;
      itensGravados += itens.size();
    }
  } catch (const std::exception&) {
    // Orders committed before the failure are still in the database, so the statistics step runs
    // with their counts here as well.
    depoisDeReceber(dm, res, clientesGravados, itensGravados, 0);
    ui::Dialogs::mensagem(QStringLiteral("Entre em contato com o suporte para configurar este processo"));
    return res;
  }
  depoisDeReceber(dm, res, clientesGravados, itensGravados, 0);
  // The closing message depends on the orders alone: a run that stored new customers but no order
  // still says that there was nothing to receive.
  ui::Dialogs::mensagem(res.numeros.isEmpty() ? QStringLiteral("Não há pedido(s) para receber do(s) celular(es)")
                                              : QStringLiteral("Importação efetivada!!!"));
  return res;
}

}  // namespace exchange::celular

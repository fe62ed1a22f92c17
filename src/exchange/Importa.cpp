/*
 * Reads an unpacked order packet and writes its orders into the main database: each accepted order
 * becomes a CAPPED head with its IMPPED items and PERMUL and PERMULFIN discounts, plus a CLIENTE
 * row when its customer is not registered yet. The packet's files are loaded whole first, then the
 * orders are taken one by one: recognised, questioned, checked, and only then numbered and written
 * in a transaction of their own. A refusal usually costs that order alone, and orders committed
 * earlier stay when something later ends the run. The orders received before and the customers
 * found are kept in memory and brought up to date after each commit, so a later order of the
 * packet sees what an earlier one wrote.
 */
#include "exchange/Importa.h"

#include <QFileInfo>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <charconv>

#include "data/Estatisticas.h"
#include "data/Origem.h"
#include "data/Records.h"
#include "data/Tables.h"
#include "documents/ClientDatasets.h"
#include "documents/DocumentKind.h"
#include "documents/Numbering.h"
#include "documents/ValoresItem.h"
#include "exchange/Pacote.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Money.h"
#include "platform/dataset/DataPacket.h"
#include "platform/db/Db.h"
#include "platform/ui/Dialogs.h"
#include "registry/customers/Cliente.h"

namespace exchange::importa {
namespace {

using data::Where;
using dataset::Dataset;

// A packet's single float as the decimal it was typed as (the shortest text
// that gives the same float): 1234.56 comes back 1234.56, not 1234.560059.
double decimal(float f) {
  // The argument has to stay a float: as a double, the shortest text would be that of the widened
  // value, stray digits included. The shortest text of a float fits well within 32 characters, so
  // the result of the conversion is not tested.
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, f);
  double d = 0;
  std::from_chars(buf, r.ptr, d);
  return d;
}

using documents::Grandeza;

// One packet file read whole: its rows reached by number, grouped by the
// order they belong to, and turned into a table's columns by name.
class Arquivo {
 public:
  Arquivo(dataset::Dataset ds, const QString& caminho) : m_ds(std::move(ds)), m_nome(QFileInfo(caminho).fileName()) {
    try {
      dataset::loadFromFile(m_ds, caminho);
    } catch (const dataset::DatasetError& e) {
      // the archive unpacked whole: what it holds will never read
      throw Recusa(QStringLiteral("O arquivo ") + QFileInfo(caminho).fileName() +
                   QStringLiteral(" do pacote não pôde ser lido: ") + e.text());
    }
    // Files with a PEDIDO field are grouped by order; one without it, the customer file, by its
    // own CODIGO. PEDIDO is looked for first because a file holding both belongs to the order.
    const int pedido = m_ds.fieldIndex(u"PEDIDO");
    const int codigo = m_ds.fieldIndex(u"CODIGO");
    const int chave = pedido >= 0 ? pedido : codigo;
    // Rows are added in file order, so de() gives them back in file order, which is what "the
    // first record" means to the callers. A row with a null key falls into group 0.
    for (int r = 0; r < m_ds.storedCount(); ++r) m_grupos[m_ds.storedValue(r, chave).toInt()] << r;
  }
  int linhas() const { return m_ds.storedCount(); }
  // The rows of an order (or, in the customer file, of a customer code).
  QVector<int> de(int chave) const { return m_grupos.value(chave); }

  // A field the file does not have reads as null, just like an empty one. So nulo() is true for
  // both, inteiro() gives 0 and texto() an empty string, and older or shorter layouts need no test
  // of their own.
  QVariant valor(int r, QStringView campo) const {
    const int f = m_ds.fieldIndex(campo);
    return f < 0 ? QVariant() : dataset::Dataset::present(m_ds.fieldDef(f), m_ds.storedValue(r, f));
  }
  bool nulo(int r, QStringView campo) const { return valor(r, campo).isNull(); }
  int inteiro(int r, QStringView campo) const { return valor(r, campo).toInt(); }
  QString texto(int r, QStringView campo) const { return valor(r, campo).toString(); }
  // Reads a single float as its typed decimal, and a missing or null field as 0. A caller that
  // must tell null from zero asks nulo() first.
  double numero(int r, QStringView campo) const {
    const int f = m_ds.fieldIndex(campo);
    return f < 0 ? 0 : converte(f, m_ds.storedValue(r, f), true).toDouble();
  }

  // The field checked as typed entry checks it: empty when it may stand (or
  // is null: the import's own rules say what null means), else why not,
  // naming the file, its row and the field.
  QString confere(int r, const char* campo, documents::Grandeza g) const {
    // Null has to be tested before numero(), which would turn it into a 0 and have it judged as a
    // typed zero.
    if (valor(r, QString::fromLatin1(campo)).isNull()) return {};
    const auto porque = documents::validaNumero(numero(r, QString::fromLatin1(campo)), g);
    if (!porque) return {};
    // Rows are counted from zero here and from one in the message.
    return QStringLiteral("arquivo %1, linha %2, campo %3: %4").arg(m_nome).arg(r + 1).arg(QString::fromLatin1(campo), *porque);
  }

  // Every column of the table that the file has, by name; null stays null.
  data::Values linha(int r, const QString& tabela) const {
    // The match between the table's columns and the file's fields is worked out once per table and
    // kept, since the file's fields do not change after loading. A column the file lacks is left
    // out of the result altogether, while a null field is set as null. Calculated fields are
    // skipped.
    auto it = m_colunas.find(tabela);
    if (it == m_colunas.end()) {
      std::vector<std::pair<data::ColumnDef, int>> c;
      for (const data::ColumnDef& col : data::tableDef(tabela).columns) {
        const int f = m_ds.fieldIndex(col.name);
        if (f >= 0 && !m_ds.fieldDef(f).calculated) c.emplace_back(col, f);
      }
      it = m_colunas.insert(tabela, c);
    }
    data::Values v;
    for (const auto& [col, f] : *it) v.set(col.name, paraColuna(col, f, m_ds.storedValue(r, f)));
    return v;
  }

 private:
  // A packet's single float as the decimal it was typed as.
  QVariant converte(int f, const QVariant& held, bool decimalEsperado) const {
    // Only a Single field takes the trip through text; other numeric types are just widened to
    // double. Without decimalEsperado the value passes unchanged, so whole and text columns keep
    // their own form.
    const QVariant v = dataset::Dataset::present(m_ds.fieldDef(f), held);
    if (v.isNull() || !decimalEsperado) return v;
    return m_ds.fieldDef(f).type == dataset::FieldType::Single ? decimal(float(v.toDouble())) : v.toDouble();
  }
  QVariant paraColuna(const data::ColumnDef& col, int f, const QVariant& held) const {
    const QVariant v = converte(f, held, col.isDecimal());
    if (v.isNull()) return {};
    if (col.isWhole()) return v.toInt();
    if (col.isDecimal()) return v.toDouble();
    if (col.type == data::ColumnType::Date) return v.toDate();
    return v.toString();
  }
  dataset::Dataset m_ds;
  QString m_nome;
  QHash<int, QVector<int>> m_grupos;
  // Mutable because linha() is const and fills it on first use; the key is the table's name.
  mutable QHash<QString, std::vector<std::pair<data::ColumnDef, int>>> m_colunas;
};

// Tests both for no value and for a null one, so a column the packet never had gets the default
// just as an empty one does.
QVariant ouPadrao(const data::Values& v, const char* coluna, const QVariant& padrao) {
  const QVariant x = v.value(coluna);
  return (x.isValid() && !x.isNull()) ? x : padrao;
}

// Amounts are compared in cents, so that 1234.561 and 1234.56 count as the same order value.
core::Money centavos(double v) { return core::Money::fromDouble(v).rounded(2); }

// A company or personal number made of zeros would pick any customer
// registered without one.
bool zerado(const QString& numero) {
  // Only digits count: "000.000.000-00" is eleven zeros out of eleven digits and gives true, and
  // so does a text without digits.
  const QString d = core::soDigitos(numero);
  return d.isEmpty() || d.count(QLatin1Char('0')) == d.size();
}

// The customer of the packet to be created: the first record with the code.
data::Values clienteDoPacote(const Arquivo& cli, int codigo, int pedido) {
  // Throws Falha when the customer is missing or incomplete. The caller catches it and drops only
  // the order concerned, nothing having been written yet.
  const QVector<int> linhas = cli.de(codigo);
  if (linhas.isEmpty())
    throw Falha(QStringLiteral("O cliente %1 do pedido %2 não está no pacote").arg(codigo).arg(pedido));
  data::Values v = cli.linha(linhas.first(), QStringLiteral("CLIENTE"));
  // These columns get no default: a customer without one of them is refused here, with the column
  // named, before the database is touched.
  for (const char* exigido : {"DATACADASTRO", "CODIGOTRANSPORTADORA", "CODIGOREGIAO", "CODVEN"}) {
    const QVariant x = v.value(exigido);
    if (!x.isValid() || x.isNull())
      throw Falha(QStringLiteral("O cliente %1 do pedido %2 veio sem %3").arg(codigo).arg(pedido).arg(QString::fromLatin1(exigido)));
  }
  const QString ponto2 = QStringLiteral("..");
  for (const char* c : {"REFERENCIACOMERCIAL", "REFERENCIAREPRESENTANTE", "EMAILCONFINANCEIRO", "EMAILCONCOMPRA",
                        "SUFRAMA", "SITE", "NUMERO", "NUMEROCOB", "NUMEROENT", "COMPLEMENTO", "COMPLEMENTOCOB",
                        "COMPLEMENTOENT"})
    v.set(c, ouPadrao(v, c, ponto2));
  for (const char* c : {"CODGRU", "SITIPI", "SITEMAIL"}) v.set(c, ouPadrao(v, c, 0));
  // Unlike the defaults above, these are set to 0 whatever the packet says.
  for (const char* c : {"SITUACAO", "SELECIONADO", "TIPPED"}) v.set(c, 0);
  // CODIGO is the sender's numbering. It is removed so that the insert gives the customer the next
  // code of this database.
  v.remove("CODIGO");
  return v;
}

// The commission percentage of the rules: the last rule that finds a row wins.
double comissao(const data::Records& main, double doPacote, int rep, int ven, int cli) {
  // Goes from the general to the particular, each row found replacing the value before it:
  // manufacturer with salesperson, then salesperson with customer under CODREP 0, then all three.
  // With 5 in the packet, 4 in the first rule and 3 in the last, the result is 3; with no rule
  // found it stays 5. The order of the reads is therefore the precedence.
  double p = doPacote;
  if (auto r = main.read("VENREPCOM", Where::eq("CODREP", rep).andEq("CODVEN", ven))) p = r->toDouble("PERCOM");
  if (auto r = main.read("VENREPCLI", Where::eq("CODVEN", ven).andEq("CODREP", 0).andEq("CODCLI", cli)))
    p = r->toDouble("PERCOM");
  if (auto r = main.read("VENREPCLI", Where::eq("CODVEN", ven).andEq("CODREP", rep).andEq("CODCLI", cli)))
    p = r->toDouble("PERCOM");
  return p;
}

// An item without a product is matched with the discount rows under "*"; for colours, a lone "."
// counts as empty too.
QString chaveProduto(const QString& p) { return p.isEmpty() ? QStringLiteral("*") : p; }
QString chaveCor(const QString& c) { return (c.isEmpty() || c == QLatin1String(".")) ? QStringLiteral("*") : c; }

}  // namespace

// Returns the new numbers in importados, with incompleto set when an order was dropped for its
// customer record, its values or a database error. Asks the user through dialogs as it goes. It
// can also leave by an exception, and the orders committed until then remain.
Resultado importaPacote(data::DataModule& dm, const QString& pasta, const QString& sufixo, Variante variante) {
  const bool nuvem = variante == Variante::Nuvem;
  const pacote::Arquivos nomes = pacote::arquivos(pasta, sufixo);
  // All five files are loaded before any order is handled, so a file that cannot be read throws
  // Recusa with the database unchanged.
  const Arquivo capas(documents::cdsPedido(), nomes.capa), itens(documents::cdsItem(), nomes.cor),
      descontosItem(documents::cdsPerMul(), nomes.perMul), descontosPedido(documents::cdsPerMulFin(), nomes.perMulFin),
      clientes(documents::cdsCli(), nomes.cliente);

  const documents::DocumentKind& pedidoKind = documents::orderKind();
  data::Records main(dm.main()), trans(dm.trans());
  // what every order asks, read once: manufacturers, the orders received
  // before under the packet's numbers, customers as they are found
  QHash<int, data::Row> reps;
  for (const data::Row& r : trans.list("REPRES")) reps.insert(r.toInt("CODIGO"), r);
  // An entry holding no row records that the number was looked up and not found, which saves
  // asking the database again for the next order of the same customer.
  QHash<QString, std::optional<data::Row>> porNumero;
  QMultiHash<int, data::Row> recebidos;
  {
    QList<int> numeros;
    for (int h = 0; h < capas.linhas(); ++h) numeros << capas.inteiro(h, u"PEDIDO");
    // Asks in batches of 250 to keep each IN list short: 600 orders make three queries, of 250,
    // 250 and 100 numbers.
    for (qsizetype i = 0; i < numeros.size(); i += 250) {
      QVariantList lote;
      for (const int n : numeros.mid(i, 250)) lote << n;
      const auto rows = main.list("CAPPED", Where().in("PEDIDOVENDEDOR", lote), {QStringLiteral("PEDIDO")});
      for (auto it = rows.crbegin(); it != rows.crend(); ++it) recebidos.insert(it->toInt("PEDIDOVENDEDOR"), *it);
    }
  }
  // the first order (in number order) received before under that number
  auto recebidoAntes = [&](int numero, std::optional<int> vendedor) -> std::optional<data::Row> {
    // Without a salesperson, any order with that number matches. Entries with the same key lie
    // next to each other in the hash, so the walk stops at the first different key; the lowest
    // PEDIDO is chosen by comparison, not by the order of insertion.
    std::optional<data::Row> primeiro;
    for (auto it = recebidos.constFind(numero); it != recebidos.cend() && it.key() == numero; ++it)
      if ((!vendedor || it->toInt("CODIGOVENDEDOR") == *vendedor) &&
          (!primeiro || it->toInt("PEDIDO") < primeiro->toInt("PEDIDO")))
        primeiro = *it;
    return primeiro;
  };
  const QString aqui = data::origem::identidade();
  Resultado res;
  qint64 clientesGravados = 0, itensGravados = 0, descontosGravados = 0;
  // a packet of many orders changes the shape of the tables the order
  // lists plan by (also when a later order stops the receive)
  struct MedeNoFim {
    data::DataModule& dm;
    const Resultado& res;
    const qint64 &clientes, &itens, &descontos;
    // A destructor, so that it runs on a normal return and on an exception alike. The counters are
    // held by reference because they are still zero when this object is made.
    ~MedeNoFim() {
      data::estatisticas::depoisDeGravar(dm, {{QStringLiteral("CAPPED"), res.importados.size()},
                                              {QStringLiteral("IMPPED"), itens},
                                              {QStringLiteral("PERMUL"), descontos},
                                              {QStringLiteral("CLIENTE"), clientes}});
    }
  } medeNoFim{dm, res, clientesGravados, itensGravados, descontosGravados};
  for (int h = 0; h < capas.linhas(); ++h) {
    const int pedidoOrigem = capas.inteiro(h, u"PEDIDO");
    const int vendedor = capas.inteiro(h, u"CODIGOVENDEDOR");
    const int clienteOrigem = capas.inteiro(h, u"CODIGOCLIENTE");
    const int codRep = capas.inteiro(h, u"CODIGOFORNECEDOR");
    const double valor = capas.numero(h, u"VALORPEDIDO");
    // The report is empty only at the first order, so the heading carries that order's
    // salesperson.
    if (nuvem && res.relatorio.isEmpty())
      res.relatorio << QStringLiteral("---- RECEBIMENTOS DE PEDIDOS ---- Ven.: ") + QString::number(vendedor);

    // an order this installation made, sent back by a salesperson who had
    // it in the office's copy, is never taken for a new one
    if (const QString feito = capas.texto(h, u"ORIGEM").trimmed(); !feito.isEmpty() && feito == aqui) {
      ui::Dialogs::mensagem(QStringLiteral("O PEDIDO %1 DO PACOTE FOI FEITO NESTA CENTRAL (É O PEDIDO %2 DAQUI) E "
                                           "VOLTOU DE UM VENDEDOR: NÃO FOI IMPORTADO DE NOVO")
                                .arg(pedidoOrigem)
                                .arg(capas.inteiro(h, u"ORIGEMNUMERO")));
      continue;
    }
    // In the cloud, numbers of different salespeople may coincide, so only an order of the same
    // salesperson counts as received before. Otherwise the number alone decides.
    const auto guardado = recebidoAntes(pedidoOrigem, nuvem ? std::optional<int>(vendedor) : std::nullopt);

    const QString cnpjCli = capas.texto(h, u"CNPJCli");
    // A personal number (CPF) is accepted only from the cloud; the other variant takes companies
    // alone.
    const bool numeroValido = core::ValidaCnpj(cnpjCli) || (nuvem && core::ValidaCpf(cnpjCli));
    bool importa = numeroValido;
    int codCli = 0;
    std::optional<data::Values> novoCliente;
    QString nomeCliente, cgcCliente;
    if (!numeroValido) {
      ui::Dialogs::mensagem(QStringLiteral("CNPJ DE CLIENTE INVÁLIDO - ESTE PEDIDO - ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" NÃO SERÁ PROCESSADO"));
    } else {
      if (!zerado(cnpjCli) && !porNumero.contains(cnpjCli))
        porNumero.insert(cnpjCli, main.read("CLIENTE", Where::eq("CGC", cnpjCli)));
      // A number of zeros is not looked up, which leaves codCli at 0 and takes the customer from
      // the packet.
      if (!zerado(cnpjCli))
        if (const auto& c = porNumero.value(cnpjCli)) {
          codCli = c->toInt("CODIGO");
          nomeCliente = c->toText("NOME");
          cgcCliente = c->toText("CGC");
        }
      // The new customer is only prepared here. It is inserted in the order's own transaction
      // further down, so an order refused in between leaves no customer behind.
      if (codCli == 0) {
        try {
          novoCliente = clienteDoPacote(clientes, clienteOrigem, pedidoOrigem);
          nomeCliente = novoCliente->value("NOME").toString();
          cgcCliente = novoCliente->value("CGC").toString();
        } catch (const Falha& f) {
          ui::Dialogs::mensagem(f.text() + QStringLiteral(": O PEDIDO ") + QString::number(pedidoOrigem) +
                                QStringLiteral(" NÃO FOI IMPORTADO"));
          res.incompleto = true;
          importa = false;
        }
      }
    }

    // The number 0 identifies no order, so it is never treated as a repeat.
    if (importa && guardado && guardado->toInt("PEDIDOVENDEDOR") != 0) {
      const QString jaFoi = QStringLiteral("PEDIDO: ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" JÁ FOI IMPORTADO COMO PEDIDO:  ") + QString::number(guardado->toInt("PEDIDO"));
      const bool mesmoValor = centavos(guardado->toDouble("VALORPEDIDO")) == centavos(valor);
      const bool mesmoCliente = cnpjCli == cgcCliente;
      const QString duplicado = QStringLiteral("Se importar o pedido poderá estar duplicado - Importa ?");
      if (!nuvem) {
        res.repetido = true;
        ui::Dialogs::mensagem(jaFoi);
        const QString q = (mesmoValor || mesmoCliente)
                              ? duplicado
                              : QStringLiteral("Pedido na sua base: ") + QString::number(guardado->toInt("PEDIDO")) +
                                    QStringLiteral("  -  O vendedor pode ter alterado o valor ou o cliente e reenviado "
                                                   "este pedido - Importa ?");
        // Anything but Yes, Cancel included, skips this order and goes on with the next one.
        importa = ui::Dialogs::question(q, ui::Buttons::YesNoCancel) == ui::Answer::Yes;
      } else if (mesmoValor && mesmoCliente && guardado->toInt("CODIGOVENDEDOR") == vendedor) {
        importa = ui::Dialogs::question(jaFoi + QLatin1Char(' ') + duplicado, ui::Buttons::YesNoCancel) == ui::Answer::Yes;
      }
    }

    const std::optional<data::Row> rep =
        reps.contains(codRep) ? std::optional<data::Row>(reps.value(codRep)) : std::nullopt;
    // Written before the remaining checks: an order listed in the report may still be refused or
    // skipped. The manufacturer's name is left blank when it is not found.
    if (nuvem)
      res.relatorio << QStringLiteral(" Pedido nr: ") + QString::number(pedidoOrigem) + QStringLiteral(" de:  ") +
                           nomeCliente + QStringLiteral(" Rep.: ") + (rep ? rep->toText("NOME") : QString());
    if (!rep) {
      const QString texto = QStringLiteral("RERPESENTADA: ") + QString::number(codRep) +
                            QStringLiteral("  NÃO ENCONTRADA - CADASTRADA NO PREPOSTO? - NÃO PODE ISTO");
      // Ends the whole receive outside the cloud; in the cloud only this order is passed over.
      if (!nuvem) throw Falha(texto);
      ui::Dialogs::mensagem(texto);
      continue;
    }
    if (!importa) continue;

    // The order's rows, checked before anything is written.
    data::Values capa = capas.linha(h, QStringLiteral("CAPPED"));
    const int pedSeq = rep->toInt("PEDSEQ") + 1;
    capa.set("PEDIDOREP", QString::number(pedSeq));
    // The sender's number is kept here, and it is what recebidos is loaded by: without it the next
    // receive would not recognise this order as a repeat.
    capa.set("PEDIDOVENDEDOR", pedidoOrigem);
    capa.set("CODIGOFORNECEDOR", rep->toInt("CODIGO"));
    capa.set("PEDSEQREP", pedSeq);
    capa.setNull("TABIND");
    capa.setNull("DATAPROGRAMACAO");
    if (nuvem) {
      // A stored BORDERO of 2 means sent already, so the sender's mark must not come along with
      // the order.
      capa.set("BORDERO", 0);
      capa.set("PERCOMVEN", comissao(main, ouPadrao(capa, "PERCOMVEN", 0.0).toDouble(), codRep, vendedor, clienteOrigem));
    }
    QVector<data::Values> linhasItens, linhasDescontos, linhasFinais;
    // Holds the first reason for refusal. Each check below runs only while it is empty, so the
    // user is told of the first problem and a later one does not overwrite it.
    QString recusa;
    for (const char* c : {"PERCOMREP", "PERCOMVEN"})
      if (recusa.isEmpty()) recusa = capas.confere(h, c, Grandeza::Comissao);
    // the order's value as its own field takes it: billing reads it back
    if (recusa.isEmpty()) recusa = capas.confere(h, "VALORPEDIDO", Grandeza::Valor);
    for (const int d : descontosPedido.de(pedidoOrigem))
      if (recusa.isEmpty()) recusa = descontosPedido.confere(d, "PERCENTUAL", Grandeza::Desconto);
    // Shared by all the items of the order, because two items of the same product and colour match
    // the same discount rows. The second item finds the key taken and adds nothing. The key has
    // the whole colour, so two colours equal only in their first 20 characters each get their own
    // rows.
    QSet<QString> chaves;
    const QVector<int> descontosDoPedido = descontosItem.de(pedidoOrigem);
    for (const int i : itens.de(pedidoOrigem)) {
      auto falta = [&](const char* c) {
        return QStringLiteral("o item %1 (%2) veio sem %3")
            .arg(itens.inteiro(i, u"ITEM"))
            .arg(itens.texto(i, u"PRODUTO"), QString::fromLatin1(c));
      };
      data::Values item = itens.linha(i, QStringLiteral("IMPPED"));
      item.set("FORNECEDOR", rep->toInt("CODIGO"));
      // The defaults go into the row to be written, while nulo() and confere() keep reading the
      // packet, where the field is still null.
      if (itens.nulo(i, u"CODESC")) item.set("CODESC", 0);
      if (itens.nulo(i, u"COMDES")) item.set("COMDES", QStringLiteral("."));
      // the sender writes a zero discount or tax as an empty value
      for (const char* c : {"PERCDES", "IPI", "IPIPER", "SUBTRI"})
        if (itens.nulo(i, QString::fromLatin1(c))) item.set(c, 0.0);
      // An item without one of these is refused rather than given a default.
      for (const char* c : {"ITEM", "CLASSE", "SEQUSUARIO", "SEQ"})
        if (recusa.isEmpty() && itens.nulo(i, QString::fromLatin1(c))) recusa = falta(c);
      // the item's values as its typed fields take them
      const std::pair<const char*, Grandeza> valores[] = {
          {"VALORDIGITADO", Grandeza::Valor}, {"QTDTOTAL", Grandeza::Quantidade}, {"PERCDES", Grandeza::Desconto},
          {"IPIPER", Grandeza::Ipi},      {"SUBTRI", Grandeza::St}};
      for (const auto& [c, limite] : valores)
        if (recusa.isEmpty()) recusa = itens.confere(i, c, limite);
      // Checks the quantities T1 to T15. The temporary name lives until confere() returns, which
      // is long enough because the message copies it.
      for (int t = 1; t <= 15 && recusa.isEmpty(); ++t)
        recusa = itens.confere(i, QByteArray("T" + QByteArray::number(t)).constData(), Grandeza::Quantidade);
      if (recusa.isEmpty()) {
        // Once each value has passed alone, they are checked together. numero() gives 0 for a
        // null, which agrees with the zeros set above for the empty discount and taxes.
        auto m = [&](const char* c) { return core::Money::fromDouble(itens.numero(i, QString::fromLatin1(c))); };
        if (const auto r = documents::validaValoresItem({m("VALORDIGITADO"), m("QTDTOTAL"), m("PERCDES"), {}, m("IPIPER"), m("SUBTRI")}))
          recusa = QStringLiteral("o item %1 (%2): %3").arg(itens.inteiro(i, u"ITEM")).arg(itens.texto(i, u"PRODUTO"), r->mensagem);
      }
      // One bad item refuses the whole order: an order is never stored with some of its items
      // missing.
      if (!recusa.isEmpty()) break;
      linhasItens << item;
      // The packet cuts discount colours to 20 characters: matched on those,
      // stored with the item's whole colour, each discount row once.
      const QString produto = chaveProduto(itens.texto(i, u"PRODUTO"));
      const QString cor = chaveCor(itens.texto(i, u"COR"));
      for (const int d : descontosDoPedido) {
        // Both sides are trimmed because the cut at 20 can fall just after a space: "AZUL MARINHO
        // ESCURO 12" is cut to "AZUL MARINHO ESCURO " and has to match the same text without the
        // final space.
        if (descontosItem.texto(d, u"PRODUTO") != produto ||
            descontosItem.texto(d, u"COR").trimmed() != cor.left(20).trimmed())
          continue;
        const QString chave = QStringLiteral("%1|%2|%3|%4")
                                  .arg(descontosItem.inteiro(d, u"ITEM"))
                                  .arg(produto, cor)
                                  .arg(descontosItem.inteiro(d, u"SEQ"));
        if (chaves.contains(chave)) continue;
        chaves.insert(chave);
        // This break leaves only the discount loop. The next item then stops at the test of
        // recusa, or the test after the items does when this was the last one.
        if (const QString r = descontosItem.confere(d, "PERCENTUAL", Grandeza::Desconto); !r.isEmpty()) {
          recusa = r;
          break;
        }
        data::Values v = descontosItem.linha(d, QStringLiteral("PERMUL"));
        v.set("COR", cor);
        linhasDescontos << v;
      }
    }
    // Nothing has been reserved or written at this point, so a refused order has nothing to undo.
    if (!recusa.isEmpty()) {
      ui::Dialogs::mensagem(QStringLiteral("O PEDIDO ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" NÃO FOI IMPORTADO: ") + recusa);
      res.incompleto = true;
      continue;
    }
    // Each SEQ is stored once per order; of repeated rows the first in the file is kept.
    QSet<int> seqs;
    for (const int d : descontosPedido.de(pedidoOrigem))
      if (!seqs.contains(descontosPedido.inteiro(d, u"SEQ"))) {
        seqs.insert(descontosPedido.inteiro(d, u"SEQ"));
        linhasFinais << descontosPedido.linha(d, QStringLiteral("PERMULFIN"));
      }

    // Reserved only after every check and question, so a refused order uses up no number. The
    // reservation stands outside the transaction below, which is why a failed write has to release
    // it by hand. An error in the reservation itself is not caught here and ends the receive.
    const int numero = documents::reserveNumber(dm, pedidoKind);
    try {
      data::Work w(dm, {data::DbKind::Main});
      // The customer comes first because the head needs its code, and shares the order's
      // transaction so that neither is stored without the other.
      if (novoCliente) codCli = w.insertNextKey("CLIENTE", "CODIGO", registry::cliente::feitoAqui(*novoCliente));
      capa.set("PEDIDO", numero);
      capa.set("CODIGOCLIENTE", codCli);
      // the salesperson's document keeps where it was made; one from a
      // program that kept no origin is this office's from now on
      if (capa.value(data::origem::kColuna).toString().trimmed().isEmpty())
        capa.set(data::origem::kColuna, aqui).set(data::origem::kNumero, numero);
      w.insert("CAPPED", capa);
      // The rows still carry the sender's PEDIDO. All three lists must get the new number before
      // the inserts, or they would belong to another order.
      for (QVector<data::Values>* linhas : {&linhasItens, &linhasDescontos, &linhasFinais})
        for (data::Values& v : *linhas) v.set("PEDIDO", numero);
      for (const data::Values& v : linhasItens) w.insert("IMPPED", v);
      for (const data::Values& v : linhasDescontos) w.insert("PERMUL", v);
      for (const data::Values& v : linhasFinais) w.insert("PERMULFIN", v);
      w.commit();
    } catch (const db::Error& e) {
      try {
        documents::releaseNumber(dm.trans(), pedidoKind, numero);
      } catch (const db::Error&) {
        // the number stays reserved and is never used: no harm
      }
      // Any other database error costs this order alone. Without a connection the orders that
      // follow would fail as well, so the error is passed on, after the attempt to release the
      // number.
      if (e.kind() == db::Error::Kind::ConnectionLost) throw;
      ui::Dialogs::mensagem(QStringLiteral("O PEDIDO ") + QString::number(pedidoOrigem) +
                            QStringLiteral(" NÃO FOI IMPORTADO: ") + e.text());
      res.incompleto = true;
      continue;
    }
    // Reached only after the commit, so the numbers returned and the row counts cover stored
    // orders alone.
    res.importados << numero;
    itensGravados += linhasItens.size();
    descontosGravados += linhasDescontos.size() + linhasFinais.size();
    // The customer's cached entry still says "not found". It is removed so that the next order
    // with that number reads the new row, instead of creating the customer a second time.
    if (novoCliente) ++clientesGravados;
    // later orders of the packet find what this one wrote
    if (novoCliente && !zerado(cnpjCli)) porNumero.remove(cnpjCli);
    // This row is made by hand and has only the columns that recebidoAntes and the repeat check
    // read. A check that needs another column of a received order must have it added here too.
    recebidos.insert(pedidoOrigem, data::Row::fromMap({{QStringLiteral("PEDIDO"), numero},
                                                       {QStringLiteral("PEDIDOVENDEDOR"), pedidoOrigem},
                                                       {QStringLiteral("CODIGOVENDEDOR"), vendedor},
                                                       {QStringLiteral("VALORPEDIDO"), valor}}));
  }
  return res;
}

}  // namespace exchange::importa

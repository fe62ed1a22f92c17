/*
 * Reads all that is kept about one order and makes the corrections a user may ask of it. The work
 * spans two databases: main holds the order and the commissions, trans the titles, the invoices
 * and the names of salespeople, manufacturers and carriers. le gathers them into a Ciclo, and the
 * other functions change one thing at a time by key. Deletions ask through the Pergunta they are
 * given and answer with a Correcao, whose feito is set only when the deletion went through.
 * Undoing a paid title or an invoice is left to the functions held in desfazimentos().
 */
#include "tracking/Ciclo.h"

#include <QSet>

#include "app/Paineis.h"
#include "platform/core/Format.h"
#include "platform/db/Db.h"

namespace tracking::ciclo {
namespace {

using data::Where;

// One column of the row with that CODIGO, or an empty text when there is no such row.
QString nome(data::Records& r, const char* tabela, const char* coluna, int codigo) {
  if (const auto row = r.read(QString::fromLatin1(tabela), Where::eq("CODIGO", codigo)))
    return row->toText(QString::fromLatin1(coluna));
  return QString();
}

// What window 083's grids show of each list, and the keys it changes a row by.
const QStringList kColunasTitulos = QStringLiteral(
    "TITULO DATAVENCIMENTO VALOR NF DATAPAGAMENTO DOCUMENTO SITUACAO REPRESENTADA SEQ").split(QLatin1Char(' '));
// le looks up QTDFAT and CODTRA in this list by name, for the billed quantity and the carriers, so
// they have to stay in it.
const QStringList kColunasNotas =
    QStringLiteral("NF PEDIDO DATAPEDIDO DATAFATURAMENTO VALOR QTDFAT CODTRA REP").split(QLatin1Char(' '));
const QStringList kColunasComissoes =
    QStringLiteral("PEDIDO NF DATAMOVIMENTO COMISSAOVENDEDOR CODIGOVENDEDOR SEQ").split(QLatin1Char(' '));

}  // namespace

// Fills the Ciclo from the order outwards: the codes in its CAPPED row lead to the names, its
// number to the titles, invoices and commissions.
Ciclo le(data::DataModule& dm, int pedido) {
  Ciclo c;
  c.pedido = pedido;
  // one transaction a database for every read: each statement committed
  // by itself would start (and write down) a transaction of its own
  db::Transaction tm(dm.main()), tt(dm.trans());
  data::Records main(dm.main()), trans(dm.trans());
  const Where doPedido = Where::eq("PEDIDO", pedido);
  c.capa = Lista::le(*main.open(QStringLiteral("CAPPED"), doPedido));
  // An order that is not there comes back with its number and an empty capa; existe is not set and
  // nothing else is read.
  if (c.capa.isEmpty()) return c;
  c.existe = true;
  // Reads a column of the order's only row by name, so it may be used only after the test for an
  // empty capa.
  auto daCapa = [&c](const char* coluna) { return c.capa.valor(0, c.capa.coluna(QString::fromLatin1(coluna))); };
  c.lancado = data::intOf(daCapa("LANCADO"));
  c.nomeVendedor = nome(trans, "VENDEDOR", "NOME", data::intOf(daCapa("CODIGOVENDEDOR")));
  // A salesperson not found, or without a name, shows as one blank instead of an empty text.
  if (c.nomeVendedor.isEmpty()) c.nomeVendedor = QStringLiteral(" ");
  // A manufacturer not found leaves both its name and casaDecimal at their initial values.
  if (const auto rep = trans.read(QStringLiteral("REPRES"), Where::eq("CODIGO", data::intOf(daCapa("CODIGOFORNECEDOR"))))) {
    c.nomeRepresentada = rep->toText("NOME");
    c.casaDecimal = rep->toInt("CASADECIMAL") == 1;
  }
  c.nomeCliente = nome(main, "CLIENTE", "NOME", data::intOf(daCapa("CODIGOCLIENTE")));
  c.nomeTransportadora = nomeTransportadora(dm, data::intOf(daCapa("CODIGOTRANSPORTADORA")));
  c.titulos = Lista::le(*trans.open(QStringLiteral("DEBCLI"), Where::eq("NRPEDIDO", pedido),
                                    {QStringLiteral("NF"), QStringLiteral("DATAVENCIMENTO"), QStringLiteral("TITULO")},
                                    kColunasTitulos));
  c.notas = Lista::le(*trans.open(QStringLiteral("NFPED"), doPedido,
                                  {QStringLiteral("DATAFATURAMENTO"), QStringLiteral("NF")}, kColunasNotas));
  c.comissoes = Lista::le(*main.open(QStringLiteral("COMVEN"), doPedido, {QStringLiteral("SEQ")}, kColunasComissoes));
  // Looked up once, as the column positions are the same for every row of the loop.
  const int qtdFat = c.notas.coluna(QStringLiteral("QTDFAT")), codTra = c.notas.coluna(QStringLiteral("CODTRA"));
  for (int i = 0; i < c.notas.size(); ++i) {
    c.qtdFaturada += c.notas.valor(i, qtdFat).toDouble();
    const int codigo = data::intOf(c.notas.valor(i, codTra));
    // Each carrier is read once however many invoices name it, and code 0 means none. A code
    // without a row is kept too, with an empty name, so it is not looked for again.
    if (codigo != 0 && !c.transportadoras.contains(codigo))
      c.transportadoras.insert(codigo, nomeTransportadora(dm, codigo));
  }
  // Ordered less billed: 100 ordered with invoices of 60 and 25 leaves 15. With 110 billed it goes
  // to -10, as nothing holds it at 0.
  c.saldoQtd = daCapa("QTDTOTAL").toDouble() - c.qtdFaturada;
  tt.commit();
  tm.commit();
  return c;
}

QString textoQtdFaturada(const Ciclo& c) {
  // casaDecimal set means quantities without decimals, in spite of its name; otherwise two are
  // shown. textoSaldoQtd follows the same rule, so that both figures read alike.
  return QStringLiteral("Tot.qtd.fat.: ") +
         core::formatFloat(c.casaDecimal ? QStringLiteral("##,###,#00") : QStringLiteral("##,###,#0.00"),
                           c.qtdFaturada);
}

QString textoSaldoQtd(const Ciclo& c) {
  return QStringLiteral("Saldo  qtd.: ") +
         core::formatFloat(c.casaDecimal ? QStringLiteral("##,###,#00") : QStringLiteral("##,###,#0.00"),
                           c.saldoQtd);
}

QString nomeTransportadora(data::DataModule& dm, int codigo) {
  // Code 0 is answered without a read.
  if (codigo == 0) return QString();
  data::Records trans(dm.trans());
  if (const auto row = trans.read(QStringLiteral("TRANSP"), Where::eq("CODIGO", codigo)))
    return row->toText("DESCRICAO");
  return QString();
}

// Switches LANCADO between 1 and 2 and returns the new value, so the caller need not read the
// order again. Read and update share one Work, and an order that does not exist throws before
// anything is written.
int alternaSituacao(data::DataModule& dm, int pedido) {
  data::Work w(dm, {data::DbKind::Main});
  const auto cap = w.read(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido));
  if (!cap) throw db::Error(QStringLiteral("O pedido %1 não existe").arg(pedido));
  // Only 1 turns into 2; whatever else is stored, 0 included, turns into 1.
  const int novo = cap->toInt("LANCADO") == 1 ? 2 : 1;
  w.update(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido), {{"LANCADO", novo}});
  w.commit();
  return novo;
}

// Adds a blank title to the order, to be filled in afterwards, and returns its SEQ. Manufacturer,
// customer and salesperson are copied from the order, which must exist.
int incluiTitulo(data::DataModule& dm, int pedido, const QString& nf) {
  data::Records main(dm.main());
  const auto cap = main.read(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido));
  if (!cap) throw db::Error(QStringLiteral("O pedido %1 não existe").arg(pedido));
  const int rep = cap->toInt("CODIGOFORNECEDOR");
  data::Work w(dm, {data::DbKind::Trans});
  data::Records& t = w.on(data::DbKind::Trans);
  QDate vencimento(1900, 1, 1);
  // By SEQ descending, so the first row is the manufacturer's latest title, whichever order it
  // belongs to. Its due date is the starting value for the new one; the first title of a
  // manufacturer gets 01/01/1900.
  const QVector<data::Row> ultimos = t.list(QStringLiteral("DEBCLI"), Where::eq("REPRESENTADA", rep), {QStringLiteral("SEQ DESC")});
  if (!ultimos.isEmpty()) vencimento = ultimos.first().toDate("DATAVENCIMENTO");
  data::Values v{{"REPRESENTADA", rep},
                 {"DATAVENCIMENTO", vencimento},
                 {"VALOR", 0.0},
                 {"NRPEDIDO", pedido},
                 {"SITUACAO", 0},
                 {"SALDOPEDIDO", 0.0},
                 {"TITULO", " "},
                 {"CODCLI", cap->toInt("CODIGOCLIENTE")},
                 {"CODVEN", cap->toInt("CODIGOVENDEDOR")},
                 {"NF", nf.isEmpty() ? QStringLiteral(" ") : nf},
                 {"NRDIASATRASO", 0},
                 {"TIPO", 0},
                 {"DOCUMENTO", " "}};
  // A new title is unpaid: SITUACAO 0 goes with a null payment date.
  v.setNull("DATAPAGAMENTO");
  // SEQ is numbered within the manufacturer, so a title is identified by REPRESENTADA and SEQ
  // together, as apagaTitulo does.
  const int seq = t.insertNextKey(QStringLiteral("DEBCLI"), QStringLiteral("SEQ"), v, Where::eq("REPRESENTADA", rep));
  w.commit();
  return seq;
}

// The one set of undo functions for the whole program, created at the first call and returned by
// reference so that it can be filled in. A member may be empty: callers test it and answer
// kSemFaturamento.
Desfazimentos& desfazimentos() {
  static Desfazimentos d;
  return d;
}

namespace {
QString reais(const data::Row& r, const char* coluna) {
  return r.toMoney(coluna).rounded(2).toFixedText(2, QLatin1Char(','), QLatin1Char('.'));
}
// An invalid date gives an empty text, so a title without a payment date leaves a gap in the
// question and no error.
QString dia(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }
QString nomeVendedor(data::DataModule& dm, int codigo) {
  data::Records trans(dm.trans());
  return nome(trans, "VENDEDOR", "NOME", codigo).trimmed();
}
QString nomeDoTitulo(const data::Row& t) {
  const QString n = t.toText("TITULO").trimmed();
  return n.isEmpty() ? QStringLiteral("SEM NÚMERO") : n;
}
}  // namespace

// Deletes a title after a Yes. One already gone, or a No, returns the Correcao with neither feito
// nor a message, so the caller has nothing to tell; a message comes only when something stood in
// the way.
Correcao apagaTitulo(data::DataModule& dm, int representada, int seq, const Pergunta& pergunta) {
  Correcao c;
  data::Records trans(dm.trans());
  const Where chave = Where::eq("REPRESENTADA", representada).andEq("SEQ", seq);
  const auto t = trans.read(QStringLiteral("DEBCLI"), chave);
  if (!t) return c;
  const QString nome = nomeDoTitulo(*t);
  if (t->toInt("SITUACAO") == 1) {
    if (pergunta(QStringLiteral("O TÍTULO %1 (%2) JÁ FOI PAGO PELO CLIENTE EM %3.\nExcluí-lo desfaz esse pagamento e "
                                "tira do pedido a comissão que ele liberou ao vendedor.\nExclui o título pago?")
                     .arg(nome, reais(*t, "VALOR"), dia(t->toDate("DATAPAGAMENTO")))) != ui::Answer::Yes)
      return c;
    if (!desfazimentos().apagaTituloPago) {
      c.mensagem = kSemFaturamento;
      return c;
    }
    // A paid title is never removed by this function itself, as its payment and the commission it
    // released have to be undone along with it.
    return desfazimentos().apagaTituloPago(dm, representada, seq);
  }
  if (pergunta(QStringLiteral("Exclui o título %1 (%2, vencimento %3)?")
                   .arg(nome, reais(*t, "VALOR"), dia(t->toDate("DATAVENCIMENTO")))) != ui::Answer::Yes)
    return c;
  // deleted as it was read: paid at another desk meanwhile, it stays
  if (trans.remove(QStringLiteral("DEBCLI"), Where(chave).andEq("SITUACAO", t->toInt("SITUACAO"))) == 0) {
    c.mensagem = QStringLiteral("O TÍTULO %1 FOI PAGO OU EXCLUÍDO EM OUTRA ESTAÇÃO: NADA FOI EXCLUÍDO.").arg(nome);
    return c;
  }
  c.feito = true;
  return c;
}

// Deletes a released commission and takes its value off what the order has paid the salesperson.
// Both changes are in one Work, so the order's total and its commissions stay in step.
Correcao apagaComissao(data::DataModule& dm, int pedido, int seq, const Pergunta& pergunta) {
  Correcao c;
  const Where chave = Where::eq("PEDIDO", pedido).andEq("SEQ", seq);
  const auto m = data::Records(dm.main()).read(QStringLiteral("COMVEN"), chave);
  if (!m) return c;
  QString vendedor = QString::number(m->toInt("CODIGOVENDEDOR"));
  const QString nome = nomeVendedor(dm, m->toInt("CODIGOVENDEDOR"));
  if (!nome.isEmpty()) vendedor += QStringLiteral(" - ") + nome;
  if (pergunta(QStringLiteral("A COMISSÃO DE %1 DO VENDEDOR %2 (%3, DE %4) JÁ FOI LIBERADA AO VENDEDOR.\nExcluí-la tira "
                              "esse valor do que o pedido pagou ao vendedor.\nExclui a comissão?")
                   .arg(reais(*m, "COMISSAOVENDEDOR"), vendedor, m->toText("NF").trimmed(),
                        dia(m->toDate("DATAMOVIMENTO")))) != ui::Answer::Yes)
    return c;
  // Opened only after the answer, so no transaction is held while the user thinks.
  data::Work w(dm, {data::DbKind::Main});
  data::Records& wm = w.on(data::DbKind::Main);
  const Where doPedido = Where::eq("PEDIDO", pedido);
  // the order's row first, as billing takes it: its figures are read as no
  // other desk can change them
  wm.update(QStringLiteral("CAPPED"), doPedido, {{"PEDIDO", pedido}});
  // Read again, since the first reading is as old as the question. The amount subtracted below
  // comes from this one.
  const auto agora = wm.read(QStringLiteral("COMVEN"), chave);
  if (!agora) {
    c.mensagem = QStringLiteral("ESTA COMISSÃO FOI EXCLUÍDA EM OUTRA ESTAÇÃO.");
    return c;
  }
  wm.remove(QStringLiteral("COMVEN"), chave);
  // The paid total stops at zero: 500 less 120 gives 380, but 100 less 120 gives 0. If the order's
  // row is gone, only the commission is removed.
  if (const auto cap = wm.read(QStringLiteral("CAPPED"), doPedido))
    wm.update(QStringLiteral("CAPPED"), doPedido,
              {{"COMISSAOPAGAVENDEDOR",
                std::max(core::Money(), cap->toMoney("COMISSAOPAGAVENDEDOR") - agora->toMoney("COMISSAOVENDEDOR"))}});
  w.commit();
  c.feito = true;
  return c;
}

Correcao estornaNota(data::DataModule& dm, int pedido, int rep, const QString& nf, const Pergunta& pergunta) {
  // Without the undo function set, nothing is asked and kSemFaturamento goes back as the message.
  if (!desfazimentos().estornaNota) return {false, kSemFaturamento};
  return desfazimentos().estornaNota(dm, pedido, rep, nf, pergunta);
}

// Writes one field of one row, given the value the user had before him. An empty result means the
// edit was refused before reaching the database; otherwise the outcome is that of saveChanges.
std::optional<data::SaveOutcome> gravaCampo(data::DataModule& dm, const QString& tabela, const data::Where& chave,
                                            const QString& coluna, const QVariant& valor, const QVariant& lido) {
  // What may be edited in each table. The key columns PEDIDO, SEQ and REPRESENTADA are absent, so
  // an edit cannot move a row to another key.
  static const QHash<QString, QStringList> editaveis = {
      {QStringLiteral("CAPPED"),
       QStringLiteral("VALORPEDIDO VALORENTREGUE VALORCOMISSAO SALDOPEDIDO PERCOMREP PERCOMVEN CONDICAOPAGAMENTO "
                      "QTDTOTAL").split(QLatin1Char(' '))},
      {QStringLiteral("DEBCLI"),
       QStringLiteral("TITULO DATAVENCIMENTO VALOR NF DATAPAGAMENTO DOCUMENTO SITUACAO").split(QLatin1Char(' '))},
      {QStringLiteral("NFPED"), QStringLiteral("DATAPEDIDO DATAFATURAMENTO VALOR QTDFAT CODTRA").split(QLatin1Char(' '))},
      {QStringLiteral("COMVEN"),
       QStringLiteral("NF DATAMOVIMENTO COMISSAOVENDEDOR CODIGOVENDEDOR").split(QLatin1Char(' '))},
  };
  const QString t = tabela.toUpper();
  // An unknown table gives an empty list and is refused like an unlisted column. An empty key is
  // refused too, as it would not single out a row.
  if (!editaveis.value(t).contains(coluna.toUpper()) || chave.isEmpty()) return std::nullopt;
  data::Records r(dm.connection(data::tableDef(t).db));
  data::Values v;
  v.set(coluna, valor);
  // lido goes along as the loaded row, under the column's upper-case name, beside the new value.
  return r.saveChanges(t, chave, data::AsLoaded{data::Row::fromMap({{coluna.toUpper(), lido}}), {}}, v);
}

namespace {
// Each table's row as the user knows it, and its gender.
std::pair<QString, bool> nomeDaLinha(const QString& tabela) {
  const QString t = tabela.toUpper();
  if (t == QLatin1String("DEBCLI")) return {QStringLiteral("ESTE TÍTULO"), true};
  if (t == QLatin1String("NFPED")) return {QStringLiteral("ESTA NOTA"), false};
  if (t == QLatin1String("COMVEN")) return {QStringLiteral("ESTA COMISSÃO"), false};
  return {QStringLiteral("ESTE PEDIDO"), true};
}
}  // namespace

// The gender decides both the pronoun and the last letter: NFPED gives "OUTRO USUÁRIO ALTEROU ESTA
// NOTA - ELA FOI RECARREGADA". Titles use the text shared with app::paineis.
QString alteradoPorOutro(const QString& tabela) {
  if (tabela.toUpper() == QLatin1String("DEBCLI")) return app::paineis::kTituloAlterado;
  const auto [nome, masculino] = nomeDaLinha(tabela);
  return QStringLiteral("OUTRO USUÁRIO ALTEROU %1 - %2 FOI RECARREGAD%3")
      .arg(nome, masculino ? QStringLiteral("ELE") : QStringLiteral("ELA"),
           masculino ? QStringLiteral("O") : QStringLiteral("A"));
}

QString excluidoPorOutro(const QString& tabela) {
  if (tabela.toUpper() == QLatin1String("DEBCLI")) return app::paineis::kTituloExcluido;
  return QStringLiteral("OUTRO USUÁRIO EXCLUIU %1 - NADA FOI GRAVADO").arg(nomeDaLinha(tabela).first);
}

// Looks for the number in NFBAICAB by NF alone; neither the order nor the manufacturer takes part
// in the match.
bool temNotaXml(data::DataModule& dm, const QString& nf) {
  data::Records trans(dm.trans());
  return trans.exists(QStringLiteral("NFBAICAB"), Where::eq("NF", nf));
}

}  // namespace tracking::ciclo

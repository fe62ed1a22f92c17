/*
 * Settles one customer title (DEBCLI), releases the salespeople's commission for it, and undoes
 * that settlement later. baixaTitulo does its reads, checks and questions first, then claims the
 * order and the title in one transaction over both databases and writes the commission movements,
 * the order's figures and a BAIXACAP record. That record ties the two directions together:
 * desfazBaixa takes back what it tells, and works the amounts out from the movements and the order
 * where a title has none. estornaBaixa puts the checks and the transaction around desfazBaixa. The
 * rest fills the settlement panel, keeps its date preference and lists what belongs to an invoice.
 */
#include "billing/BaixaTitulo.h"

#include "billing/Comissao.h"
#include "data/Records.h"
#include "documents/ValoresItem.h"
#include "data/Tables.h"
#include "registry/parties/ParEmp.h"

namespace billing::titulo {

using data::Where;

namespace {

const Money kCem = Money::fromInt(100);

// A refusal carries its reason in mensagem; an empty text stands for the user having backed out of
// a question, so there is nothing to report.
Resultado recusa(const QString& mensagem) {
  Resultado r;
  r.mensagem = mensagem;
  return r;
}

QString reais(Money v) { return v.toFixedText(2, QLatin1Char(','), QLatin1Char('.')); }

// The part of a payment's commission the manufacturer pays with the
// customer's instalments (the rest it paid at billing, PERCOMFAT); the base
// without taxes reduced by the same proportion.
Money parteDaBaixa(Money comissao, const std::optional<data::Row>& repres, Money* semImpostos) {
  // Without a manufacturer row or a PERCOMFAT, nothing was paid at billing and the whole
  // commission belongs to the payment.
  if (!repres || repres->isNull("PERCOMFAT")) return comissao;
  const Money resto = kCem - repres->toMoney("PERCOMFAT");
  // With a commission of 50,00 and PERCOMFAT 40, resto is 60 and the part is 30,00; a base of
  // 1.000,00 becomes 600,00. A part that rounds to 0,00 returns the whole commission and leaves
  // the base as it was.
  const Money p = (comissao * resto / kCem).rounded(2);
  if (p == Money()) return comissao;
  if (semImpostos) *semImpostos = *semImpostos * resto / kCem;
  return p;
}

std::optional<data::Row> diarioDaBaixa(data::Records& main, int representada, int seq) {
  return main.read("BAIXACAP", Where::eq("REP", representada).andEq("SEQ", seq));
}

// The commission movements of a title's settlement: those its record names,
// else (an earlier version's) those of the title's name on its payment date.
std::optional<Where> movimentosDaBaixa(const data::Row& titulo, const std::optional<data::Row>& diario) {
  // Both names are looked for because a settlement whose document is "S/I" writes its movement
  // under the title's name followed by two asterisks.
  const QString rotulo = titulo.toText("TITULO");
  Where w = Where::eq("PEDIDO", titulo.toInt("NRPEDIDO"))
                .in("NF", QVariantList{QVariant(rotulo), QVariant(rotulo + QStringLiteral("**"))});
  if (!diario) return w.andEq("DATAMOVIMENTO", titulo.toDate("DATAPAGAMENTO"));
  // SEQMOVFIM 0 records a settlement that wrote no movement. Callers must then leave COMVEN alone,
  // which is why this is nullopt and not a condition that could match another settlement's rows.
  if (diario->toInt("SEQMOVFIM") == 0) return std::nullopt;
  // The range is inclusive and may have gaps, since a share without commission uses up a number
  // without writing a row.
  return w.add("SEQ", Where::Op::Ge, diario->toInt("SEQMOVINI")).add("SEQ", Where::Op::Le, diario->toInt("SEQMOVFIM"));
}

}  // namespace

// For a title of 1.000,00 paid with 600,00, %3 is 400,00. The texts go in through a single arg
// call, so a percent sign inside a title's name is not taken for a placeholder.
QString perguntaPagamentoParcial(Money pago, Money valor, const QString& titulo, const QDate& vencimento) {
  const QString resto = reais(valor - pago);
  return QStringLiteral("O valor pago (%1) é menor que o do título (%2): deseja manter os %3 que faltam em aberto "
                        "num título novo?\n\nTítulo %4, vencimento %5.\n"
                        "Sim: o título é baixado com %1 e um título novo de %3 fica em aberto, com o mesmo vencimento.\n"
                        "Não: o título é baixado com %1 e os %3 deixam de ser devidos.\n"
                        "Cancelar: nada é baixado.")
      .arg(reais(pago), reais(valor), resto, titulo.trimmed(), vencimento.toString(QStringLiteral("dd/MM/yyyy")));
}

// Takes the order's taxes out of the payment in proportion, then applies the percentage. An order
// of 1.000,00 with TOTIPI 80,00 and TOTSUBTRI 20,00 carries 10% of tax: a payment of 500,00 has a
// base of 450,00, and at 5% gives 22,50. Nothing is rounded here.
Calculo calculaComissao(Money valor, Money taxa, const data::Row& pedido, int comIpi) {
  Money impostos;
  const Money valorPedido = pedido.toMoney("VALORPEDIDO");
  // With COMIPI 0 the commission is on the full payment. The test on the order's value also keeps
  // the division below from dividing by zero.
  if (comIpi != 0 && valorPedido != Money()) {
    const Money percentual = kCem * (pedido.toMoney("TOTIPI") + pedido.toMoney("TOTSUBTRI")) / valorPedido;
    impostos = valor * percentual / kCem;
  }
  Calculo c;
  c.semImpostos = valor - impostos;
  c.comissao = taxa / kCem * c.semImpostos;
  return c;
}

// Gives the first value out of its limits, or nullopt when all three pass. A received amount of
// 0,00 is within the limits, and one above the title's value is not compared with it here.
std::optional<QString> confereValores(const BaixaTitulo& b) {
  if (auto m = baixa::validaValor(b.recebido, QStringLiteral("Valor recebido"))) return m;
  if (auto m = documents::validaPercentual(b.perRep, QStringLiteral("Percentual de comissão da representada")))
    return m;
  if (auto m = documents::validaPercentual(b.perVen, QStringLiteral("Percentual de comissão do vendedor"))) return m;
  return std::nullopt;
}

// Questions are asked before the transaction opens, so no row stays claimed while a dialog waits
// for its answer. What is read up to there serves the checks and the computation; the order's
// running figures are read again once the order is claimed.
Resultado baixaTitulo(data::DataModule& dm, const BaixaTitulo& b, const baixa::Pergunta& pergunta) {
  data::Records main(dm.main()), trans(dm.trans());
  const auto titulo = trans.read("DEBCLI", Where::eq("REPRESENTADA", b.representada).andEq("SEQ", b.seq));
  if (!titulo) return recusa(kTituloInexistente);
  if (titulo->toInt("SITUACAO") == 1) return recusa(kJaBaixado);
  // checked before anything is written: a settlement stops whole or not at all
  if (!b.pagamento.isValid()) return recusa(kDataInvalida);
  if (const auto m = confereValores(b)) return recusa(*m);
  const int numero = titulo->toInt("NRPEDIDO");
  const auto pedido = main.read("CAPPED", Where::eq("PEDIDO", numero));
  // An order worth 0,00 is refused in the same way as one that does not exist.
  if (!pedido || pedido->toMoney("VALORPEDIDO") == Money()) return recusa(kErroPedido + QString::number(numero));

  // a part payment: the rest kept as a title of its own or dropped, as the
  // user says, never unseen (compared as the screen shows them)
  const Money valorTitulo = titulo->toMoney("VALOR");
  bool abreResto = false;
  if (b.recebido.rounded(2) < valorTitulo.rounded(2)) {
    const ui::Answer r = pergunta(perguntaPagamentoParcial(b.recebido, valorTitulo, titulo->toText("TITULO"),
                                                          titulo->toDate("DATAVENCIMENTO")));
    // Cancel ends here with nothing written. No goes on with abreResto false, so the difference is
    // simply no longer owed.
    if (r != ui::Answer::Yes && r != ui::Answer::No) return recusa(QString());
    abreResto = r == ui::Answer::Yes;
  }

  // The commission terms and the movements use the manufacturer of the order, while the title
  // itself is found by b.representada.
  const int rep = pedido->toInt("CODIGOFORNECEDOR");
  const auto repres = trans.read("REPRES", Where::eq("CODIGO", rep));
  const Calculo calculo = calculaComissao(b.recebido, b.perRep, *pedido, repres ? repres->toInt("COMIPI") : 0);
  Money semImpostos = calculo.semImpostos;
  const Money comissao = calculo.comissao;
  const Money fracao = b.perVen / kCem;

  // The salesperson given by the caller wins over the title's. A code missing from VENDEDOR
  // becomes 0, so further down a ven other than 0 guarantees that vendedor holds a row.
  int ven = b.vendedor.value_or(titulo->toInt("CODVEN"));
  const auto vendedor = trans.read("VENDEDOR", Where::eq("CODIGO", ven));
  if (!vendedor) ven = 0;
  const QVector<data::Row> rateio = main.list("RATCOM", Where::eq("PEDIDO", numero));
  const bool dividido = !rateio.isEmpty();

  // A split order is left out of this question because its salespeople and percentages come from
  // the RATCOM rows, not from ven and b.perVen.
  if (!dividido && ven != 0) {
    // the order's own percentage (the panel's) comes first in the rules
    QVariantMap m = pedido->toMap();
    // The percentage and salesperson of this settlement are put into a copy of the order, so the
    // rules judge what is about to be paid; the order row itself is not changed.
    m.insert(QStringLiteral("PERCOMVEN"), b.perVen.toDouble());
    m.insert(QStringLiteral("CODIGOVENDEDOR"), ven);
    bool semComissao = false;
    try {
      semComissao = comissao::percentualVendedor(main, trans, data::Row::fromMap(m)).percentual == Money();
    } catch (const db::Error&) {
      // Rules that fail with a database error count as having found no commission: the user is
      // asked instead of the settlement failing.
      semComissao = true;
    }
    if (semComissao) {
      // Yes aborts, and so does Cancel: only No goes on without one
      if (pergunta(baixa::kSemComissao) != ui::Answer::No) return recusa(QString());
      ven = 0;
    }
  }

  // From here two amounts run side by side: comissao, the whole commission of the payment, lowers
  // VALORCOMISSAO on split orders, while parte lowers SALDOCOMISSAO and is what the salespeople's
  // shares are taken from.
  const Money parte = parteDaBaixa(comissao, repres, &semImpostos);
  const QString nfTitulo = titulo->toText("TITULO");

  // Has to come before the transaction, which writes to BAIXACAP and takes movement identifiers
  // from the generator.
  baixa::preparaGravacao(dm);
  // another desk's commit between this transaction's start and its claims:
  // once more, deciding from what that desk left
  return data::againOnConflict([&]() -> Resultado {
    // This block can run more than once, so every figure it changes is declared inside it and
    // starts afresh. The questions stay outside, and the user's answers hold for each run.
    data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
    data::Records& wm = w.on(data::DbKind::Main);
    data::Records& wt = w.on(data::DbKind::Trans);
    // the order's row first: two desks settling titles of one order take
    // their turns here, and its figures are read as nobody else can change
    // them any more
    const Where doPedido = Where::eq("PEDIDO", numero);
    // Writing PEDIDO over itself alters no data; its purpose is to hold the row, and its count
    // shows whether the order still exists.
    if (wm.update("CAPPED", doPedido, {{"PEDIDO", numero}}) != 1) return recusa(kErroPedido + QString::number(numero));
    // then the title, still open as it was read: paid at another desk at
    // this instant, it is not paid twice
    const Where chave = Where::eq("REPRESENTADA", b.representada).andEq("SEQ", b.seq);
    // The condition on SITUACAO makes the claim fail when the title was settled or deleted since
    // it was read.
    if (wt.update("DEBCLI", Where(chave).andEq("SITUACAO", titulo->toInt("SITUACAO")), {{"SEQ", b.seq}}) != 1) {
      // The transaction is given up before the title is read again through the outer records,
      // which tells a title paid meanwhile from one that is gone.
      w.rollback();
      const auto agora = trans.read("DEBCLI", chave);
      return recusa(agora ? kJaBaixado : kTituloInexistente);
    }
    // Balances must come from this row and not from pedido, which was read before the claim and
    // may lack another settlement of the same order.
    const auto capa = wm.read("CAPPED", doPedido);
    const Money restante = std::max(Money(), capa->toMoney("VALORCOMISSAO") - comissao);
    const Money saldoAntes = capa->toMoney("SALDOCOMISSAO");
    Money pagaVendedor = capa->toMoney("COMISSAOPAGAVENDEDOR");
    Money semMovimento;

    // The next SEQ within the order can be worked out by reading because the order's row is
    // already held. ultimoSeq stays 0 until a movement is really written.
    const int primeiroSeq = wm.nextKey("COMVEN", "SEQ", doPedido);
    int seq = primeiroSeq;
    int ultimoSeq = 0;
    // Writes one movement under the current seq and notes it in ultimoSeq; advancing seq is left
    // to the caller. NF has to be the title's name, with or without the asterisks, or
    // movimentosDaBaixa will not find the row again.
    auto movimento = [&](int codVen, Money comissaoVendedor, Money comissaoPedido, Money entregue, const QString& nf) {
      baixa::insereMovimento(wm, {{"PEDIDO", numero},
                                  {"SEQ", seq},
                                  {"DATAMOVIMENTO", b.pagamento},
                                  {"CODIGOCLIENTE", pedido->toInt("CODIGOCLIENTE")},
                                  {"CODIGOVENDEDOR", codVen},
                                  {"PERREP", b.perRep},
                                  {"PERVEN", fracao * kCem},
                                  {"CODIGOREPRESENTADA", rep},
                                  {"SALDOPEDIDO", saldoAntes + parte},
                                  {"VALORENTREGUE", entregue},
                                  {"COMISSAOARECEBER", Money()},
                                  {"COMISSAOPEDIDO", comissaoPedido},
                                  {"COMISSAOVENDEDOR", comissaoVendedor},
                                  {"COMISSAODIGITADA", comissao},
                                  {"NF", nf},
                                  {"PEDREP", "0"}});
      ultimoSeq = seq;
    };

    data::Values capaNova;
    if (!dividido) {
      // With parte 30,00 and 10% for the salesperson, s is 3,00. It is added to the order's paid
      // commission whether or not a movement follows.
      const Money s = parte * fracao;
      pagaVendedor += s;
      // a salesperson with CONCOM 1 was paid when the order itself was settled
      if (ven != 0 && s != Money() && vendedor->toInt("CONCOM") != 1) {
        const QString nf = b.documento.trimmed() == QStringLiteral("S/I") ? nfTitulo + QStringLiteral("**") : nfTitulo;
        movimento(ven, s, parte, semImpostos, nf);
      } else {
        // The amount went into COMISSAOPAGAVENDEDOR without a movement to show for it, so it is
        // recorded apart; otherwise a reversal could not know to take it back.
        semMovimento = s;
      }
    } else if (comissao != Money()) {
      // Each row carries an equal slice of the part: 30,00 over three shares is 10,00. desfazBaixa
      // multiplies that slice by the number of shares when it has no record to go by, so the two
      // must change together.
      const Money porLinha = parte / Money::fromInt(rateio.size());
      for (const data::Row& r : rateio) {
        // A share of 40 on a part of 30,00 gives 12,00. The percentage applies straight to the
        // part; b.perVen plays no role in the amount.
        const Money x = r.toMoney("COMISSAO") / kCem * parte;
        pagaVendedor += x;
        if (x != Money()) movimento(r.toInt("VENDEDOR"), x, porLinha, b.recebido, nfTitulo);
        ++seq;  // a row without commission still takes its number
      }
      capaNova.set("VALORCOMISSAO", restante);
    }
    Money saldo = (saldoAntes - parte).rounded(2);
    // A remainder under 1,00, or below zero, closes the balance: 30,60 less 30,00 leaves 0,60,
    // which is stored as 0.
    if (saldo < Money::fromInt(1)) saldo = Money();
    capaNova.set("COMISSAOPAGAVENDEDOR", pagaVendedor).set("SALDOCOMISSAO", saldo);
    wm.update("CAPPED", doPedido, capaNova);

    // Due on the 10th and paid on the 15th gives 5; a payment before the due date gives 0, not a
    // negative count.
    const int atraso = std::max<qint64>(0, titulo->toDate("DATAVENCIMENTO").daysTo(b.pagamento));
    // VALOR becomes the amount received, so the original value survives only as VALORTITULO in the
    // record written below.
    wt.update("DEBCLI", chave,
              {{"SITUACAO", 1},
               {"DATAPAGAMENTO", b.pagamento},
               {"DOCUMENTO", b.documento},
               {"VALOR", b.recebido},
               {"NRDIASATRASO", atraso}});
    int seqResto = 0;
    if (abreResto) {
      // The new title keeps the name, invoice and due date of the settled one, and only its SEQ
      // tells them apart. A title of 1.000,00 paid with 600,00 leaves 400,00 here.
      data::Values resto{{"REPRESENTADA", b.representada},
                         {"DATAVENCIMENTO", titulo->toDate("DATAVENCIMENTO")},
                         {"VALOR", valorTitulo - b.recebido},
                         {"NRPEDIDO", numero},
                         {"SITUACAO", 0},
                         {"SALDOPEDIDO", 0.0},
                         {"TITULO", titulo->toText("TITULO")},
                         {"CODCLI", titulo->toInt("CODCLI")},
                         {"CODVEN", titulo->toInt("CODVEN")},
                         {"NF", titulo->toText("NF")},
                         {"NRDIASATRASO", 0},
                         {"TIPO", titulo->toInt("TIPO")},
                         {"DOCUMENTO", " "}};
      resto.setNull("DATAPAGAMENTO");
      seqResto = baixa::insereTitulo(wt, b.representada, resto);
    }
    // what the settlement changed, for its reversal
    wm.remove("BAIXACAP", Where::eq("REP", b.representada).andEq("SEQ", b.seq));
    // The order's figures are recorded as signed changes, not as old values, so that a reversal
    // keeps what other settlements of the order did in between. A balance going from 30,60 to 0 is
    // recorded as -30,60, including the 0,60 dropped by the rounding down.
    data::Values diario{{"REP", b.representada},
                        {"NF", titulo->toText("NF").left(20)},
                        {"SEQ", b.seq},
                        {"PEDIDO", numero},
                        {"SALDOCOMISSAO", saldo - saldoAntes},
                        {"VALORCOMISSAO",
                         capaNova.has("VALORCOMISSAO") ? restante - capa->toMoney("VALORCOMISSAO") : Money()},
                        {"PAGOSEMMOVIMENTO", semMovimento},
                        {"VALORTITULO", valorTitulo},
                        {"SEQRESTO", seqResto},
                        {"SEQMOVINI", ultimoSeq != 0 ? primeiroSeq : 0},
                        {"SEQMOVFIM", ultimoSeq}};
    // Written in the same transaction as the settlement, so the title is not left settled without
    // the record its reversal relies on.
    wm.insert("BAIXACAP", diario);
    w.commit();

    Resultado r;
    r.gravado = true;
    r.seqResto = seqResto;
    r.comissao = comissao;
    r.parte = parte;
    return r;
  });
}

// Adds the commission of the settlement's movements to what was paid without one. It only reads;
// without a record, just the movements can be counted.
Money comissaoLiberada(data::Records& main, const data::Row& titulo) {
  const auto diario = diarioDaBaixa(main, titulo.toInt("REPRESENTADA"), titulo.toInt("SEQ"));
  Money pago = diario ? diario->toMoney("PAGOSEMMOVIMENTO") : Money();
  if (const auto w = movimentosDaBaixa(titulo, diario))
    for (const data::Row& m : main.list("COMVEN", *w)) pago += m.toMoney("COMISSAOVENDEDOR");
  return pago;
}

// Works inside the caller's transaction and leaves the commit to it. False means the title is
// missing or not settled, and nothing was written.
bool desfazBaixa(data::Records& wm, data::Records& wt, int representada, int seq) {
  const Where chave = Where::eq("REPRESENTADA", representada).andEq("SEQ", seq);
  const auto titulo = wt.read("DEBCLI", chave);
  if (!titulo || titulo->toInt("SITUACAO") != 1) return false;
  const int pedido = titulo->toInt("NRPEDIDO");
  const Where doPedido = Where::eq("PEDIDO", pedido);
  const auto diario = diarioDaBaixa(wm, representada, seq);
  const auto movimentos = movimentosDaBaixa(*titulo, diario);
  // The movements are read before anything is changed: their sum is needed for the order, and
  // without a record they are found by the payment date that is cleared further down.
  const QVector<data::Row> rows = movimentos ? wm.list("COMVEN", *movimentos) : QVector<data::Row>{};
  Money pago;
  for (const data::Row& r : rows) pago += r.toMoney("COMISSAOVENDEDOR");

  // If the order no longer exists its figures are skipped, but the movements still go and the
  // title is still opened again.
  if (const auto capa = wm.read("CAPPED", doPedido)) {
    data::Values volta;
    if (diario) {
      pago += diario->toMoney("PAGOSEMMOVIMENTO");
      // Subtracting the recorded change undoes it: a balance of 0 less -30,60 is 30,60 again. The
      // result is held at 0 or above.
      for (const char* c : {"SALDOCOMISSAO", "VALORCOMISSAO"})
        volta.set(c, std::max(Money(), capa->toMoney(c) - diario->toMoney(c)));
    } else {
      Money parte;
      if (!rows.isEmpty()) {
        // a split order's rows each carry the part divided by the number of shares
        const int partes = std::max(1, wm.count("RATCOM", doPedido));
        // Three shares with 10,00 each give back a part of 30,00. An order without shares counts
        // as one, so its single movement is taken as it stands.
        parte = (rows.first().toMoney("COMISSAOPEDIDO") * Money::fromInt(partes)).rounded(2);
      } else {
        // no movement tells it: the commission of the amount paid, as the
        // settlement computes it at the order's percentage
        const auto repres = wt.read("REPRES", Where::eq("CODIGO", capa->toInt("CODIGOFORNECEDOR")));
        const Money comissao = calculaComissao(titulo->toMoney("VALOR"), capa->toMoney("PERCOMREP"), *capa,
                                               repres ? repres->toInt("COMIPI") : 0)
                                   .comissao;
        // No base is passed because only the commission part is needed here.
        parte = parteDaBaixa(comissao, repres, nullptr);
      }
      volta.set("SALDOCOMISSAO", capa->toMoney("SALDOCOMISSAO") + parte);
    }
    volta.set("COMISSAOPAGAVENDEDOR", std::max(Money(), capa->toMoney("COMISSAOPAGAVENDEDOR") - pago));
    wm.update("CAPPED", doPedido, volta);
  }
  if (movimentos) wm.remove("COMVEN", *movimentos);
  // open again as billing made it: no payment date, document or days late
  data::Values aberto{{"SITUACAO", 0}, {"DOCUMENTO", " "}, {"NRDIASATRASO", 0}};
  aberto.setNull("DATAPAGAMENTO");
  if (diario) {
    // A title of 1.000,00 settled with 600,00 is worth 1.000,00 again. The title holding the rest
    // is removed only while still open, which is why estornaBaixa refuses beforehand when that
    // rest was paid.
    aberto.set("VALOR", diario->toMoney("VALORTITULO"));
    // the rest of a part payment is owed by the title again
    if (const int resto = diario->toInt("SEQRESTO"))
      wt.remove("DEBCLI", Where::eq("REPRESENTADA", representada).andEq("SEQ", resto).andEq("SITUACAO", 0));
    wm.remove("BAIXACAP", Where::eq("REP", representada).andEq("SEQ", seq));
  }
  wt.update("DEBCLI", chave, aberto);
  return true;
}

// An invalid pagamento skips the check of the payment date; apaga also deletes the title once its
// settlement is undone. On a refusal feito is not set and mensagem says why.
Desfeito estornaBaixa(data::DataModule& dm, int representada, int seq, const QDate& pagamento, bool apaga) {
  Desfeito d;
  baixa::preparaGravacao(dm);
  const Where chave = Where::eq("REPRESENTADA", representada).andEq("SEQ", seq);
  // This first reading serves to know the order to claim and the name for the messages. The
  // title's state is judged from the second reading, after the claim.
  const auto lido = data::Records(dm.trans()).read("DEBCLI", chave);
  if (!lido) {
    d.mensagem = kTituloInexistente;
    return d;
  }
  const QString nome = lido->toText("TITULO").trimmed();
  return data::againOnConflict([&]() -> Desfeito {
    data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
    data::Records& wm = w.on(data::DbKind::Main);
    data::Records& wt = w.on(data::DbKind::Trans);
    // the order's row first, as the settlement takes it
    wm.update("CAPPED", Where::eq("PEDIDO", lido->toInt("NRPEDIDO")), {{"PEDIDO", lido->toInt("NRPEDIDO")}});
    const auto titulo = wt.read("DEBCLI", chave);
    if (!titulo || titulo->toInt("SITUACAO") != 1) {
      d.mensagem = titulo ? kNaoPago.arg(nome) : kTituloInexistente;
      return d;
    }
    const QDate pagoEm = titulo->toDate("DATAPAGAMENTO");
    // Protects a caller acting on an outdated view: a title reversed and paid again on another day
    // is not the settlement that was meant.
    if (pagamento.isValid() && pagoEm != pagamento) {
      d.mensagem = kOutraData.arg(nome, pagoEm.toString(QStringLiteral("dd/MM/yyyy")),
                                  pagamento.toString(QStringLiteral("dd/MM/yyyy")));
      return d;
    }
    // Undoing the settlement would restore the full value while the rest stays paid. With 1.000,00
    // split into 600,00 and 400,00, the 400,00 already received would be owed once more, so the
    // rest has to be reversed first.
    if (const auto diario = diarioDaBaixa(wm, representada, seq))
      if (const int resto = diario->toInt("SEQRESTO"))
        if (const auto r = wt.read("DEBCLI", Where::eq("REPRESENTADA", representada).andEq("SEQ", resto));
            r && r->toInt("SITUACAO") == 1) {
          d.mensagem = kRestoPago.arg(nome, r->toDate("DATAPAGAMENTO").toString(QStringLiteral("dd/MM/yyyy")));
          return d;
        }
    desfazBaixa(wm, wt, representada, seq);
    // Deleting comes last because desfazBaixa needs the title's row to find its movements and its
    // order.
    if (apaga) wt.remove("DEBCLI", chave);
    w.commit();
    // Set after the commit, so a commit that throws does not leave the result marked as done.
    d.feito = true;
    return d;
  });
}

// Only reads, and gives either a filled painel or a message. The title can still be settled
// elsewhere while the panel is open, so baixaTitulo checks its state again.
Abertura abrePainel(data::DataModule& dm, int representada, int seq, const QDate& hoje) {
  data::Records main(dm.main()), trans(dm.trans());
  Abertura a;
  const auto titulo = trans.read("DEBCLI", Where::eq("REPRESENTADA", representada).andEq("SEQ", seq));
  if (!titulo) {
    a.mensagem = kTituloInexistente;
    return a;
  }
  if (titulo->toInt("SITUACAO") == 1) {
    a.mensagem = kJaBaixado;
    return a;
  }
  const int numero = titulo->toInt("NRPEDIDO");
  const auto pedido = main.read("CAPPED", Where::eq("PEDIDO", numero));
  if (!pedido) {
    a.mensagem = kErroPedido + QString::number(numero);
    return a;
  }
  Painel p;
  p.pedido = numero;
  p.representada = pedido->toInt("CODIGOFORNECEDOR");
  p.dataDoDia = registry::paremp::ligadoS(registry::paremp::carrega(dm.trans(), p.representada),
                                          registry::paremp::EnviaCopiaExcel);
  // The manufacturer's preference decides the date proposed: the current day when it is on,
  // otherwise the title's due date, as if paid on time.
  p.pagamento = p.dataDoDia ? hoje : titulo->toDate("DATAVENCIMENTO");
  p.valor = titulo->toMoney("VALOR");
  // The salesperson proposed is the order's, whereas baixaTitulo falls back on the title's own
  // when none is given.
  p.vendedor = pedido->toInt("CODIGOVENDEDOR");
  const auto ven = trans.read("VENDEDOR", Where::eq("CODIGO", p.vendedor));
  p.nomeVendedor = ven ? ven->toText("NOME") : QStringLiteral("SEM VENDEDOR");
  p.perRep = pedido->toMoney("PERCOMREP");
  p.perVen = pedido->toMoney("PERCOMVEN");
  a.painel = p;
  return a;
}

// Stores the choice abrePainel reads as dataDoDia. The manufacturer's whole parameter text is
// loaded, changed in one position and saved, so the other settings in it are kept.
void gravaDataDoDia(data::DataModule& dm, int representada, bool marcado) {
  QString par = registry::paremp::carrega(dm.trans(), representada);
  registry::paremp::defineS(par, registry::paremp::EnviaCopiaExcel, marcado);
  registry::paremp::grava(dm.trans(), representada, par);
}

}  // namespace billing::titulo

namespace billing::titulo {
// Gives an empty text when no customer has that code.
QString nomeCliente(data::DataModule& dm, int codigo) {
  const auto r = data::Records(dm.main()).read("CLIENTE", data::Where::eq("CODIGO", codigo));
  return r ? r->toText("NOME") : QString();
}
}  // namespace billing::titulo

namespace billing::titulo {

// The manufacturer is not part of the condition, so the same number used by several manufacturers
// brings all their postings.
db::Rows notasLancadas(data::DataModule& dm, const QString& nf) {
  return data::Records(dm.connection(data::tableDef(QStringLiteral("NFPED")).db))
      .open(QStringLiteral("NFPED"), data::Where::eq("NF", nf.trimmed()), {QStringLiteral("REP"), QStringLiteral("PEDIDO")});
}

db::Rows comissoesDaNota(data::DataModule& dm, int representada, const QString& nf) {
  // the invoice's own movements and those of its titles' settlements, which
  // carry the title ("4512/1", "4512/1**" free of tax)
  QVariantList nomes{nf};
  for (const data::Row& t : data::Records(dm.trans()).list(QStringLiteral("DEBCLI"),
                                                         Where::eq("REPRESENTADA", representada).andEq("NF", nf)))
    nomes << t.toText("TITULO") << QString(t.toText("TITULO") + QStringLiteral("**"));
  return data::Records(dm.connection(data::tableDef(QStringLiteral("COMVEN")).db))
      .open(QStringLiteral("COMVEN"), Where::eq("CODIGOREPRESENTADA", representada).in("NF", nomes),
            {QStringLiteral("DATAMOVIMENTO"), QStringLiteral("ID")});
}

}  // namespace billing::titulo

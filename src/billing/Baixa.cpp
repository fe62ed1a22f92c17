#include "billing/Baixa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>

#include "billing/BaixaTitulo.h"
#include "billing/Comissao.h"
#include "data/Records.h"
#include "data/Schema.h"
#include "documents/ValoresItem.h"
#include "platform/core/Format.h"
#include "tracking/Ciclo.h"

namespace billing::baixa {

using data::Where;
namespace cm = billing::comissao;

namespace {

const Money kCem = Money::fromInt(100);

Resultado recusa(const QString& mensagem, Campo foco = Campo::Nenhum) {
  Resultado r;
  r.mensagem = mensagem;
  r.foco = foco;
  return r;
}

// The conditions that hold while the row still has the values it was read
// with: the claim of a write decided from them.
Where comoLido(const data::Row& r, Where w, std::initializer_list<const char*> colunas) {
  for (const char* c : colunas) {
    const auto v = r.raw(c);
    if (v) w.andEq(c, *v);
    else w.add(c, Where::Op::IsNull);
  }
  return w;
}

Money semNegativo(Money v) { return std::max(Money(), v); }

void insereNotaLida(data::Records& trans, const nfe::Nota& n, const QString& nf, const data::Row& pedido) {
  const int cab = trans.insertNextKey("NFBAICAB", "ID",
                                      {{"NF", nf},
                                       {"PEDIDO", pedido.toInt("PEDIDO")},
                                       {"DATEMI", n.dEmi},
                                       {"VALORPEDIDO", pedido.toMoney("VALORPEDIDO")},
                                       {"QTDTOTAL", pedido.toMoney("QTDTOTAL")}});
  for (const nfe::Item& i : n.itens)
    trans.insertNextKey("NFBAICOR", "ID",
                        {{"IDCAB", cab},
                         {"CODPRO", i.cProd.left(20)},
                         {"DESPRO", i.xProd.left(200)},
                         {"VALORUNITARIO", i.vUnCom},
                         {"QUANTIDADE", i.qCom},
                         {"PERICMS", i.pICMS},
                         {"PERIPI", i.pIPI},
                         {"PERST", i.pPIS},
                         {"VALORICMS", i.vICMS},
                         {"VALORIPI", i.vIPI},
                         {"VALORST", i.vAliqProd},
                         {"VALORDESCONTO", i.vDesc}});
}

}  // namespace

int pedidoDaNota(data::DataModule& dm, int rep, const QString& nf) {
  data::Records main(dm.main()), trans(dm.trans());
  return pedidoDaNota(main, trans, rep, nf);
}

int pedidoDaNota(data::Records& main, data::Records& trans, int rep, const QString& nf) {
  const auto n = trans.read("NFPED", Where::eq("REP", rep).andEq("NF", nf));
  if (!n) return 0;
  // an invoice left by an order deleted before its deletions took them
  // along: no cycle can reverse it, and it holds no number
  const int pedido = n->toInt("PEDIDO");
  return main.exists("CAPPED", Where::eq("PEDIDO", pedido)) ? pedido : 0;
}

QString proximaNota(data::DataModule& dm, int rep, int pedido, int primeiro) {
  data::Records trans(dm.trans());
  return proximaNota(trans, rep, pedido, primeiro);
}

QString proximaNota(data::Records& trans, int rep, int pedido, int primeiro) {
  for (int k = primeiro;; ++k) {
    const QString nf = QStringLiteral("%1-%2").arg(pedido).arg(k);
    if (!trans.exists("NFPED", Where::eq("REP", rep).andEq("NF", nf))) return nf;
  }
}

bool numeroFeito(const QString& nf, int pedido) {
  const QString prefixo = QString::number(pedido) + QLatin1Char('-');
  const QString n = nf.trimmed();
  bool numero = false;
  if (n.startsWith(prefixo)) n.mid(prefixo.size()).toInt(&numero);
  return numero;
}

std::optional<QString> notaDoPedido(data::Records& trans, int rep, int pedido, const QDate& faturamento, Money valor,
                                    bool soFeitas) {
  const Where doDia = Where::eq("PEDIDO", pedido).andEq("REP", rep).andEq("DATAFATURAMENTO", faturamento);
  for (const data::Row& n : trans.list("NFPED", doDia)) {
    const QString nf = n.toText("NF").trimmed();
    if ((!soFeitas || numeroFeito(nf, pedido)) && n.toMoney("VALOR").rounded(2) == valor.rounded(2)) return nf;
  }
  return std::nullopt;
}

QString arquivaNota(const QString& caminho) {
  const QFileInfo f(caminho);
  if (!f.isFile()) return QString();
  QDir pasta = f.absoluteDir();
  if (!pasta.mkpath(QStringLiteral("FATUFEITO"))) return QString();
  const QString destino = pasta.filePath(QStringLiteral("FATUFEITO/") + f.fileName());
  QFile::remove(destino);
  return QFile::rename(f.absoluteFilePath(), destino) || (QFile::copy(caminho, destino) && QFile::remove(caminho))
             ? destino
             : QString();
}

std::optional<QString> validaValor(Money v, const QString& nome) { return documents::validaValor(v, nome); }

std::optional<Money> leNumero(const QString& texto) {
  if (const auto v = core::parseBrMoney(texto)) return v;
  const auto d = core::parseBrDouble(texto);
  if (!d) return std::nullopt;
  return *d < 0 ? -Money::max() : Money::max();
}

std::optional<Recusa> confereValores(const Baixa& b) {
  namespace d = documents;
  auto recusa = [](Campo c, const std::optional<QString>& m) {
    return m ? std::optional<Recusa>(Recusa{c, *m}) : std::nullopt;
  };
  if (auto r = recusa(Campo::ValEnt, validaValor(b.valorEntregue, QStringLiteral("Valor entregue")))) return r;
  if (b.valorEntregue == Money()) return Recusa{Campo::ValEnt, kValorZerado};
  if (auto r = recusa(Campo::Quantidade, d::validaQuantidade(b.quantidade, QStringLiteral("Quantidade faturada"))))
    return r;
  if (auto r = recusa(Campo::ComPed, d::validaPercentual(b.comPed, QStringLiteral("Percentual de comissão do pedido"))))
    return r;
  if (b.comVen)
    if (auto r = recusa(Campo::ComVen,
                        d::validaPercentual(*b.comVen, QStringLiteral("Percentual de comissão do vendedor"))))
      return r;
  return recusa(Campo::ValCom, validaValor(b.valCom, QStringLiteral("Valor da comissão")));
}

Resultado lanca(data::DataModule& dm, const Baixa& b, const Pergunta& pergunta) {
  data::Records main(dm.main()), trans(dm.trans());
  return lanca(dm, main, trans, b, pergunta);
}

Resultado lanca(data::DataModule& dm, data::Records& main, data::Records& trans, const Baixa& b,
                const Pergunta& pergunta) {
  // ---- checks and questions: nothing is written before all are passed
  if (!b.faturamento.isValid()) return recusa(kDataFaturamento, Campo::DatFat);
  if (!b.pagamentoComissao.isValid()) return recusa(kDataPagamento, Campo::DataPagCom);
  const QString nf = b.nf.trimmed();
  if (nf.isEmpty() || nf.size() > kTamanhoNota) return recusa(kNotaInvalida, Campo::NotFis);
  if (const auto m = confereValores(b)) return recusa(m->mensagem, m->campo);

  const auto capa = main.read("CAPPED", Where::eq("PEDIDO", b.pedido));
  if (!capa) return recusa(kPedidoInexistente);
  data::Row pedido = *capa;
  if (pedido.toInt("LANCADO") == 2) return recusa(kPedidoFechado);
  const int rep = pedido.toInt("CODIGOFORNECEDOR");
  if (const int outro = pedidoDaNota(main, trans, rep, nf)) {
    Resultado r = recusa(kNotaLancada + QString::number(outro), Campo::NotFis);
    r.pedidoDaNota = outro;
    return r;
  }
  const auto semPedido = trans.read("NFPED", Where::eq("REP", rep).andEq("NF", nf));

  const auto repRow = trans.read("REPRES", Where::eq("CODIGO", rep));
  const cm::Representada representada = cm::Representada::de(repRow);
  const QString condicao = b.conPag ? *b.conPag : pedido.toText("CONDICAOPAGAMENTO");
  const titulos::Prazos prazos = titulos::prazos(condicao);
  if (representada.pagaComCliente &&
      (prazos.situacao == titulos::Situacao::SemPrazo || condicao.trimmed().startsWith(QLatin1Char('.'))))
    return recusa(kSemPrazo, Campo::ConPag);

  // the salesperson: none, one, or a split among several (RATCOM)
  int ven = pedido.toInt("CODIGOVENDEDOR");
  const auto vendedor = trans.read("VENDEDOR", Where::eq("CODIGO", ven));
  if (!vendedor) ven = 0;
  const QVector<data::Row> rateio = main.list("RATCOM", Where::eq("PEDIDO", b.pedido));
  const bool dividido = !rateio.isEmpty();
  Money fracao = b.comVen.value_or(Money()) / kCem;
  cm::PercentualVendedor regra;
  if (ven != 0 && !dividido) {
    regra = cm::percentualVendedor(main, trans, pedido);
    if (fracao == Money()) fracao = regra.percentual / kCem;
    if (fracao == Money()) {
      // Yes aborts, and so does Cancel: only No goes on without one
      if (pergunta(kSemComissao) != ui::Answer::No) return recusa(QString());
      ven = 0;
    }
  } else if (dividido && !b.comVen && ven != 0) {
    // a sheet row gives no percentage: the order's salesperson's, as the
    // panel would show it
    fracao = cm::percentualVendedor(main, trans, pedido).percentual / kCem;
  }

  bool mudaProgramacao = false;
  if (pedido.toInt("PROGRAMADO") == 1 && pedido.toDate("DATAPROGRAMACAO").isValid() &&
      pedido.toDate("DATAPROGRAMACAO") > b.faturamento) {
    const ui::Answer a = pergunta(kProgramado);
    if (a == ui::Answer::Cancel) return recusa(QString());
    mudaProgramacao = a == ui::Answer::Yes;
  }

  // ---- the figures
  const Money valorPedido = pedido.toMoney("VALORPEDIDO");
  const Money entregueAntes = pedido.toMoney("VALORENTREGUE");
  const Money d = b.valorEntregue;
  const Money percRep = cm::percentualRepresentante(pedido, repRow, b.comPed);
  const Money t = b.calculaComissao ? cm::comissaoDe(d, percRep, pedido, representada.semImpostos) : b.valCom;
  const Money valComOri = b.calculaComissao ? t : b.valComOri;
  Money comTot = cm::comissaoDe(valorPedido, percRep, pedido, representada.semImpostos);
  const Money valorComissao = comTot;
  const cm::Partes partes =
      cm::divide(t, representada.perComFat, vendedor ? vendedor->toMoney("COMISSAO") : Money());
  const Money restante = valorPedido - entregueAntes;
  // an extra invoice of an order with nothing left to deliver takes it all
  const Money u = restante == Money() ? Money::fromInt(1) : d * kCem / restante / kCem;

  const Money saldoComissaoPedido = pedido.toMoney("SALDOCOMISSAO");
  Money saldoComissao;
  if (!representada.pagaComCliente) {
    // what is still to come, never below nothing: an order billed above its
    // value owes no more commission, as one billed whole
    if (saldoComissaoPedido != Money()) saldoComissao = semNegativo(saldoComissaoPedido - t);
    else saldoComissao = u != Money() ? semNegativo(comTot * (Money::fromInt(1) - u)) : Money();
  } else {
    if (u != Money()) comTot = comTot * u;
    saldoComissao = saldoComissaoPedido != Money() ? saldoComissaoPedido : comTot;
  }

  Money saldoPedido = valorPedido.rounded(2) - (entregueAntes + d);
  if (saldoPedido < Money()) saldoPedido = Money();
  int lancado = 2;
  if (saldoPedido.raw() / 10000 != 0) {
    if (b.porExcel) {
      lancado = saldoPedido > kCem ? 1 : 2;
    } else {
      const ui::Answer a = pergunta(kHaSaldo);
      if (a == ui::Answer::Cancel) return recusa(QString());
      lancado = a == ui::Answer::No ? 2 : 1;
    }
    if (lancado == 2) saldoComissao = Money();
  }

  // ---- the writes, all or nothing
  preparaGravacao(dm);
  // a commit of another desk between this transaction's start and its
  // claim of the order: once more, deciding from what that desk left
  return data::againOnConflict([&]() -> Resultado {
    data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
    data::Records& wm = w.on(data::DbKind::Main);
    data::Records& wt = w.on(data::DbKind::Trans);
    // the order claimed as it was read, before anything else is written: a
    // desk posting it at this instant holds the row (and this one is refused
    // by the database), or has changed it (and this one writes nothing)
    const Where comoFoiLido = comoLido(pedido, Where::eq("PEDIDO", b.pedido),
                                       {"LANCADO", "VALORENTREGUE", "SALDOCOMISSAO", "COMISSAOPAGAVENDEDOR"});
    if (wm.update("CAPPED", comoFoiLido, {{"PEDIDO", b.pedido}}) != 1) {
      w.rollback();
      const auto agora = main.read("CAPPED", Where::eq("PEDIDO", b.pedido));
      return recusa(agora && agora->toInt("LANCADO") == 2 ? kPedidoFechado : kPedidoMudou);
    }
    // an invoice of an order deleted meanwhile holds the number no more
    if (semPedido)
      wt.remove("NFPED", Where::eq("REP", rep).andEq("NF", nf).andEq("PEDIDO", semPedido->value("PEDIDO")));
    wt.insert("NFPED", {{"REP", rep},
                        {"NF", nf},
                        {"PEDIDO", b.pedido},
                        {"VALOR", d},
                        {"DATAPEDIDO", pedido.toDate("DATAPEDIDO")},
                        {"COMISSAODIGITADA", t},
                        {"DATAFATURAMENTO", b.faturamento},
                        {"CODCLI", pedido.toInt("CODIGOCLIENTE")},
                        {"QTDFAT", b.quantidade},
                        {"CODTRA", b.codTra}});
    if (b.nota) insereNotaLida(wt, *b.nota, nf, pedido);

    // the order's row, claimed above, keeps two workstations from posting on
    // one order at once: its next SEQ is free
    int seq = wm.nextKey("COMVEN", "SEQ", Where::eq("PEDIDO", b.pedido));
    auto movimento = [&](int codVen, Money comissaoVendedor, Money aReceber) {
      insereMovimento(wm, {{"PEDIDO", b.pedido},
                           {"SEQ", seq++},
                           {"DATAMOVIMENTO", b.pagamentoComissao},
                           {"CODIGOCLIENTE", pedido.toInt("CODIGOCLIENTE")},
                           {"CODIGOVENDEDOR", codVen},
                           {"PERREP", percRep},
                           {"PERVEN", fracao * kCem},
                           {"CODIGOREPRESENTADA", rep},
                           {"SALDOPEDIDO", saldoPedido},
                           {"VALORENTREGUE", d},
                           {"COMISSAOARECEBER", aReceber},
                           {"COMISSAOPEDIDO", valComOri},
                           {"COMISSAOVENDEDOR", comissaoVendedor},
                           {"COMISSAODIGITADA", t},
                           {"NF", nf},
                           {"PEDREP", "0"}});
    };

    Money pagaVendedor = pedido.toMoney("COMISSAOPAGAVENDEDOR");
    Money comissaoVendedor;
    if (!dividido) {
      Money s = fracao * partes.posterior;
      const Money aReceber = partes.faturamento * fracao;
      if (ven == 0 || !cm::liberaNaBaixa(representada, vendedor ? vendedor->toInt("CONCOM") : 0, regra)) s = Money();
      // only what this posting releases is paid to the salesperson now
      pagaVendedor += s;
      comissaoVendedor = fracao * t;
      if (ven != 0 && s != Money()) movimento(ven, s, aReceber);
    } else {
      const Money taxaPedido = pedido.toMoney("PERCOMREP") != Money() ? pedido.toMoney("PERCOMREP") : b.comPed;
      const Money entregue = cm::comissaoDe(entregueAntes + d, taxaPedido, pedido, representada.semImpostos);
      comissaoVendedor = entregue * fracao;
      const Money posterior = partes.posterior * fracao;
      for (const data::Row& r : rateio) {
        const Money p = representada.pagaComCliente ? Money() : r.toMoney("COMISSAO");
        const Money x = p / kCem * posterior;
        pagaVendedor += x;
        if (x != Money()) movimento(r.toInt("VENDEDOR"), x, partes.faturamento);
      }
    }

    // the percentages this invoice was posted at
    data::Values capaNova{{"PERCOMREP", percRep},
                          {"PERCOMVEN", fracao * kCem},
                          {"COMISSAOPAGAVENDEDOR", pagaVendedor},
                          {"COMISSAOVENDEDOR", comissaoVendedor},
                          {"SALDOCOMISSAO", saldoComissao},
                          {"VALORCOMISSAO", valorComissao},
                          {"VALORENTREGUE", entregueAntes + d},
                          {"SALDOPEDIDO", saldoPedido},
                          {"LANCADO", lancado}};
    if (mudaProgramacao) capaNova.set("DATAPROGRAMACAO", b.faturamento);
    if (b.conPag) capaNova.set("CONDICAOPAGAMENTO", *b.conPag);
    // the panel's carrier and purchase order, as the screen shows them
    if (b.abertura) capaNova.set("CODIGOTRANSPORTADORA", b.codTra).set("ORDCOM", b.ordCom);
    wm.update("CAPPED", Where::eq("PEDIDO", b.pedido), capaNova);

    // what the posting changed, for its reversal: the money figures by their
    // change, the ones it set by their value before and after (a record an
    // earlier version's reversal left behind is no posting any more). Before
    // it is what the order held when the panel opened: the panel writes
    // its fields as they are left, before any posting
    const auto antes = [&](const char* c) {
      const QString coluna = QString::fromLatin1(c);
      return b.abertura && b.abertura->contains(coluna) ? b.abertura->value(coluna) : pedido.value(c);
    };
    const Where doDiario = Where::eq("REP", rep).andEq("NF", nf);
    wm.remove("BAIXACAP", doDiario);
    data::Values diario{{"REP", rep},
                        {"NF", nf},
                        {"SEQ", 0},
                        {"PEDIDO", b.pedido},
                        {"LANCADO", pedido.toInt("LANCADO")},
                        {"VALORENTREGUE", d},
                        {"SALDOPEDIDO", saldoPedido - pedido.toMoney("SALDOPEDIDO")},
                        {"SALDOCOMISSAO", saldoComissao - saldoComissaoPedido},
                        {"VALORCOMISSAO", valorComissao - pedido.toMoney("VALORCOMISSAO")},
                        {"COMISSAOVENDEDOR", comissaoVendedor - pedido.toMoney("COMISSAOVENDEDOR")},
                        {"PAGOSEMMOVIMENTO", Money()},
                        {"PERCOMREPANT", antes("PERCOMREP")},
                        {"PERCOMREP", percRep},
                        {"PERCOMVENANT", antes("PERCOMVEN")},
                        {"PERCOMVEN", fracao * kCem}};
    if (mudaProgramacao)
      diario.set("DATAPROGRAMACAOANT", pedido.value("DATAPROGRAMACAO")).set("DATAPROGRAMACAO", b.faturamento);
    if (b.conPag) diario.set("CONDICAOPAGAMENTOANT", antes("CONDICAOPAGAMENTO")).set("CONDICAOPAGAMENTO", *b.conPag);
    if (b.abertura)
      diario.set("CODIGOTRANSPORTADORAANT", antes("CODIGOTRANSPORTADORA"))
          .set("CODIGOTRANSPORTADORA", b.codTra)
          .set("ORDCOMANT", antes("ORDCOM"))
          .set("ORDCOM", b.ordCom);
    wm.insert("BAIXACAP", diario);

    Resultado r;
    r.fazTitulos = representada.pagaComCliente;
    if (representada.pagaComCliente)
      r.titulos = titulos::geraTitulos(wt, pedido, nf, b.faturamento,
                                       titulos::valorTitulos(d, pedido, representada.perComFat), prazos);
    w.commit();
    r.gravado = true;
    r.lancado = lancado;
    return r;
  });
}

// ---------------------------------------------------------------- numbers

namespace {

const QString kGeradorMovimentos = QStringLiteral("GEN_COMVEN_ID");

bool temGerador(db::Connection& c) {
  return !c.read(QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"),
                 {{QStringLiteral("N"), kGeradorMovimentos}})
              .isEmpty();
}

qint64 geraId(db::Connection& c, qint64 passo) {
  // outside every transaction: the number is taken once, whatever becomes
  // of the write that asked for it
  const auto v =
      db::scalar(c, QStringLiteral("select gen_id(%1, %2) from RDB$DATABASE").arg(kGeradorMovimentos).arg(passo));
  if (!v) throw db::Error(QStringLiteral("O gerador %1 não respondeu").arg(kGeradorMovimentos));
  return v->toLongLong();
}

bool numeroOcupado(const db::Error& e) {
  // an insert meets another desk's row only at a key: a row it has
  // committed, or one it is writing now (a conflict)
  return e.isKeyViolation() || e.kind() == db::Error::Kind::Conflict;
}

}  // namespace

void preparaGravacao(data::DataModule& dm) {
  db::Connection& c = dm.main();
  if (!c.hasTable(QStringLiteral("BAIXACAP"))) {
    try {
      db::Transaction t(c);
      db::execute(c, data::findTable(QStringLiteral("BAIXACAP"))->sql);
      t.commit();
    } catch (const db::Error&) {
      // another desk made it at this moment
      if (!c.hasTable(QStringLiteral("BAIXACAP"))) throw;
    }
  }
  // the columns of the panel's carrier and purchase order came after the
  // table: added where an installation's table lacks them
  static const std::pair<const char*, const char*> kColunas[] = {{"CODIGOTRANSPORTADORAANT", "INTEGER"},
                                                                 {"CODIGOTRANSPORTADORA", "INTEGER"},
                                                                 {"ORDCOMANT", "VARCHAR(30)"},
                                                                 {"ORDCOM", "VARCHAR(30)"}};
  const QStringList tem = c.columns(QStringLiteral("BAIXACAP"));
  for (const auto& [coluna, tipo] : kColunas) {
    const QString nome = QString::fromLatin1(coluna);
    if (tem.contains(nome)) continue;
    try {
      db::Transaction t(c);
      db::execute(c, QStringLiteral("alter table BAIXACAP add %1 %2").arg(nome, QString::fromLatin1(tipo)));
      t.commit();
    } catch (const db::Error&) {
      if (!c.hasColumn(QStringLiteral("BAIXACAP"), nome)) throw;
    }
  }
  if (!temGerador(c)) {
    try {
      db::Transaction t(c);
      db::execute(c, QStringLiteral("create sequence ") + kGeradorMovimentos);
      t.commit();
    } catch (const db::Error&) {
      if (!temGerador(c)) throw;
      return;
    }
    // on from the movements already stored: the newest stays the highest
    const auto maior = data::Records(c).max("COMVEN", "ID");
    if (maior && maior->toLongLong() > 0) geraId(c, maior->toLongLong());
  }
}

int insereMovimento(data::Records& main, data::Values v) {
  for (int tentativa = 1;; ++tentativa) {
    const qint64 id = geraId(main.connection(), 1);
    v.set("ID", int(id));
    try {
      main.insert("COMVEN", v);
      return int(id);
    } catch (const db::Error& e) {
      if (!e.isKeyViolation() || tentativa >= 20) throw;
      // a row numbered as the highest plus one (an earlier version, or the
      // movements stored before the generator was made): past all of them
      const qint64 maior = main.max("COMVEN", "ID").value_or(QVariant(0)).toLongLong();
      if (maior >= id) geraId(main.connection(), maior - id);
    }
  }
}

int insereTitulo(data::Records& trans, int representada, data::Values v) {
  const Where doFabricante = Where::eq("REPRESENTADA", representada);
  int seq = trans.nextKey("DEBCLI", "SEQ", doFabricante);
  const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  for (;;) {
    v.set("SEQ", seq);
    try {
      trans.insert("DEBCLI", v);
      return seq;
    } catch (const db::Error& e) {
      if (!numeroOcupado(e)) throw;
      if (std::chrono::steady_clock::now() > limite) throw db::Error(kNumerosOcupados, db::Error::Kind::Conflict);
      // the numbers another desk is writing stay unseen until it commits:
      // never the same one twice
      seq = std::max(seq + 1, trans.nextKey("DEBCLI", "SEQ", doFabricante));
    }
  }
}

// ---------------------------------------------------------------- reversal

QVector<TituloPago> titulosPagos(data::DataModule& dm, int pedido, int rep, const QString& nf) {
  data::Records trans(dm.trans()), main(dm.main());
  QVector<TituloPago> out;
  for (const data::Row& t : trans.list("DEBCLI", Where::eq("NRPEDIDO", pedido).andEq("NF", nf).andEq("SITUACAO", 1),
                                       {QStringLiteral("SEQ")})) {
    if (t.toInt("REPRESENTADA") != rep) continue;
    TituloPago p;
    p.seq = t.toInt("SEQ");
    p.titulo = t.toText("TITULO").trimmed();
    p.valor = t.toMoney("VALOR");
    p.pagamento = t.toDate("DATAPAGAMENTO");
    p.comissao = titulo::comissaoLiberada(main, t);
    out << p;
  }
  return out;
}

namespace {

QString listaPagos(const QVector<TituloPago>& pagos) {
  QStringList l;
  for (const TituloPago& p : pagos)
    l << QStringLiteral("%1 (%2, PAGO EM %3)")
             .arg(p.titulo, p.valor.toFixedText(2, QLatin1Char(','), QLatin1Char('.')),
                  p.pagamento.toString(QStringLiteral("dd/MM/yyyy")));
  return l.join(QStringLiteral(", "));
}

Money comissaoDe(const QVector<TituloPago>& pagos) {
  Money m;
  for (const TituloPago& p : pagos) m += p.comissao;
  return m;
}


// The order given back what a posting recorded it changed. Undone last
// posted first, every record is exact. A posting undone while others of the
// order stay needs two more things: the balance is the order's value less
// what stays delivered (the posting's own rule: a change taken off a
// balance held at 0 would leave the rest unbilled), and a first posting's
// start of the figures (the order's commission, its state before any
// invoice, the percentages it set) passes to the postings that stay. What
// is set otherwise than by the record's change moves onto a record that
// stays, so the last reversal still leaves the order as before any invoice.
data::Values devolucao(data::Records& wm, data::Records& wt, const data::Row& capa, const data::Row& diario,
                       const data::Row& nota, Money pagoNaNota, bool outrasNotas) {
  static const char* const kMudancas[] = {"VALORENTREGUE", "SALDOPEDIDO", "SALDOCOMISSAO", "VALORCOMISSAO",
                                          "COMISSAOVENDEDOR"};
  static const std::pair<const char*, const char*> kDefinidas[] = {
      {"PERCOMREP", "PERCOMREPANT"},
      {"PERCOMVEN", "PERCOMVENANT"},
      {"DATAPROGRAMACAO", "DATAPROGRAMACAOANT"},
      {"CONDICAOPAGAMENTO", "CONDICAOPAGAMENTOANT"},
      {"CODIGOTRANSPORTADORA", "CODIGOTRANSPORTADORAANT"},
      {"ORDCOM", "ORDCOMANT"}};
  const auto pelaMudanca = [&](const char* c) { return capa.toMoney(c) - diario.toMoney(c); };
  QHash<QString, Money> novo;
  for (const char* c : kMudancas) novo[QLatin1String(c)] = semNegativo(pelaMudanca(c));
  data::Values volta;
  volta.set("COMISSAOPAGAVENDEDOR", semNegativo(capa.toMoney("COMISSAOPAGAVENDEDOR") - pagoNaNota -
                                                diario.toMoney("PAGOSEMMOVIMENTO")));
  const auto registro = [](const data::Row& r) {
    return Where::eq("REP", r.toInt("REP")).andEq("NF", r.value("NF")).andEq("SEQ", 0);
  };
  QVector<data::Row> ficam;
  if (outrasNotas)
    for (const data::Row& r : wm.list("BAIXACAP", Where::eq("PEDIDO", diario.toInt("PEDIDO")).andEq("SEQ", 0)))
      if (r.toInt("REP") != diario.toInt("REP") || r.toText("NF") != diario.toText("NF")) ficam << r;

  // what it set, where nothing has changed it since: a posting that stays
  // and was made over this one's value takes this one's value before
  for (const auto& [coluna, anterior] : kDefinidas) {
    if (diario.isNull(coluna)) continue;
    bool herdou = false;
    for (const data::Row& r : ficam)
      if (!r.isNull(anterior) && r.value(anterior) == diario.value(coluna)) {
        wm.update("BAIXACAP", registro(r), data::Values().set(anterior, diario.value(anterior)));
        herdou = true;
      }
    if (!herdou && capa.value(coluna) == diario.value(coluna)) volta.set(coluna, diario.value(anterior));
  }

  const bool primeira = diario.toInt("LANCADO") == 0;  // posted on an order with no invoice
  if (!outrasNotas) {
    volta.set("LANCADO", diario.toInt("LANCADO") == 2 ? 1 : diario.toInt("LANCADO"));
  } else {
    volta.set("LANCADO", 1);
    novo[QStringLiteral("SALDOPEDIDO")] =
        semNegativo(capa.toMoney("VALORPEDIDO").rounded(2) - semNegativo(pelaMudanca("VALORENTREGUE")));
    if (primeira && !ficam.isEmpty()) {
      // the figures it started stay with the postings that stay
      novo[QStringLiteral("VALORCOMISSAO")] = capa.toMoney("VALORCOMISSAO");
      novo[QStringLiteral("COMISSAOVENDEDOR")] = capa.toMoney("COMISSAOVENDEDOR");
      const Money entregue = semNegativo(pelaMudanca("VALORENTREGUE"));
      const Money valorPedido = capa.toMoney("VALORPEDIDO");
      if (!cm::Representada::de(wt.read("REPRES", Where::eq("CODIGO", diario.toInt("REP")))).pagaComCliente) {
        // paid on the order: this invoice's commission is to come again
        novo[QStringLiteral("SALDOCOMISSAO")] = capa.toMoney("SALDOCOMISSAO") + nota.toMoney("COMISSAODIGITADA");
      } else if (valorPedido != Money()) {
        // paid with the titles: the commission of what stays billed, as a
        // first posting of it starts the balance
        const Money u = entregue * kCem / valorPedido / kCem;
        novo[QStringLiteral("SALDOCOMISSAO")] =
            semNegativo(pelaMudanca("SALDOCOMISSAO") + capa.toMoney("VALORCOMISSAO") * u);
      }
    }
    if (!ficam.isEmpty()) {
      const data::Row& leva = ficam.first();
      data::Values acerto;
      for (const char* c : kMudancas)
        acerto.set(c, leva.toMoney(c) + novo.value(QLatin1String(c)) - pelaMudanca(c));
      if (primeira) acerto.set("LANCADO", 0);
      wm.update("BAIXACAP", registro(leva), acerto);
      if (primeira)
        for (const data::Row& r : ficam) wm.update("BAIXACAP", registro(r), {{"LANCADO", 0}});
    }
  }
  for (const char* c : kMudancas) volta.set(c, novo.value(QLatin1String(c)));
  return volta;
}

}  // namespace

QString perguntaEstorno(const QString& nf, const QVector<TituloPago>& pagos) {
  QString t =
      QStringLiteral("A NOTA %1 TEM TÍTULO(S) JÁ PAGO(S) PELO CLIENTE: %2.\n").arg(nf.trimmed(), listaPagos(pagos));
  const Money c = comissaoDe(pagos);
  if (c != Money())
    t += QStringLiteral("Comissão liberada ao vendedor por esses pagamentos: %1.\n")
             .arg(c.rounded(2).toFixedText(2, QLatin1Char(','), QLatin1Char('.')));
  return t + QStringLiteral("Estornar a nota desfaz também essas baixas (os pagamentos e a comissão liberada) e "
                            "apaga todos os títulos da nota. Confirma o estorno?");
}

QString recusaEstorno(const QString& nf, const QVector<TituloPago>& pagos) {
  return QStringLiteral("A NOTA %1 NÃO FOI ESTORNADA: TEM TÍTULO(S) JÁ PAGO(S) PELO CLIENTE: %2. ESTORNE O "
                        "PAGAMENTO (079) OU ESTORNE A NOTA NO CICLO DO PEDIDO (083).")
      .arg(nf.trimmed(), listaPagos(pagos));
}

Estorno estorna(data::DataModule& dm, int pedido, int rep, const QString& nf, const Pergunta& pergunta) {
  Estorno e;
  preparaGravacao(dm);
  const QVector<TituloPago> pagos = titulosPagos(dm, pedido, rep, nf);
  if (!pagos.isEmpty()) {
    if (!pergunta) {
      e.mensagem = recusaEstorno(nf, pagos);
      return e;
    }
    if (pergunta(perguntaEstorno(nf, pagos)) != ui::Answer::Yes) return e;
  }
  // another desk's commit between this transaction's start and its claim
  // of the order: once more, deciding from what that desk left
  return data::againOnConflict([&]() -> Estorno {
    data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
    data::Records& wm = w.on(data::DbKind::Main);
    data::Records& wt = w.on(data::DbKind::Trans);
    const Where doPedido = Where::eq("PEDIDO", pedido);
    // the order's row first, as the posting and the settlement take it: what
    // follows is read as no other desk can change it any more
    if (wm.update("CAPPED", doPedido, {{"PEDIDO", pedido}}) != 1) {
      e.mensagem = kPedidoInexistente;
      return e;
    }
    const Where daNota = Where::eq("REP", rep).andEq("NF", nf);
    const auto nota = wt.read("NFPED", daNota);
    if (!nota || nota->toInt("PEDIDO") != pedido) {
      e.mensagem = kNotaNaoLancada.arg(nf.trimmed()).arg(pedido);
      return e;
    }
    const Where dosTitulos = Where::eq("NRPEDIDO", pedido).andEq("NF", nf);
    const QVector<data::Row> titulos = wt.list("DEBCLI", dosTitulos, {QStringLiteral("SEQ DESC")});
    QStringList pagosAgora;
    for (const data::Row& t : titulos) {
      if (t.toInt("SITUACAO") != 1) continue;
      const bool visto = std::any_of(pagos.begin(), pagos.end(), [&](const TituloPago& p) {
        return p.seq == t.toInt("SEQ") && t.toInt("REPRESENTADA") == rep;
      });
      if (!visto) pagosAgora << t.toText("TITULO").trimmed();
    }
    if (!pagosAgora.isEmpty()) {
      e.mensagem = kPagoEnquanto.arg(nf.trimmed(), pagosAgora.join(QStringLiteral(", ")));
      return e;
    }
    // the payments first (the title that kept a part payment's rest, made
    // after it, before the one it came from), then the posting
    for (const data::Row& t : titulos)
      if (t.toInt("SITUACAO") == 1) titulo::desfazBaixa(wm, wt, t.toInt("REPRESENTADA"), t.toInt("SEQ"));

    const auto capa = wm.read("CAPPED", doPedido);
    const Where movimentos = Where::eq("PEDIDO", pedido).andEq("NF", nf);
    Money pagoNaNota;
    for (const data::Row& m : wm.list("COMVEN", movimentos)) pagoNaNota += m.toMoney("COMISSAOVENDEDOR");
    const bool outrasNotas = wt.count("NFPED", doPedido) > 1;
    const Money cem = Money::fromInt(100);

    data::Values volta;
    const auto diario = wm.read("BAIXACAP", Where(daNota).andEq("SEQ", 0));
    if (diario && diario->toInt("PEDIDO") == pedido) {
      // exactly what the posting changed
      volta = devolucao(wm, wt, *capa, *diario, *nota, pagoNaNota, outrasNotas);
    } else {
      // an earlier version's posting: what the invoice and its movements say
      const Money valorNota = nota->toMoney("VALOR");
      const Money comissaoNota = nota->toMoney("COMISSAODIGITADA");
      const Money entregue = semNegativo(capa->toMoney("VALORENTREGUE") - valorNota);
      volta.set("VALORENTREGUE", entregue);
      volta.set("SALDOPEDIDO", semNegativo(capa->toMoney("VALORPEDIDO") - entregue));
      volta.set("COMISSAOPAGAVENDEDOR", semNegativo(capa->toMoney("COMISSAOPAGAVENDEDOR") - pagoNaNota));
      volta.set("COMISSAOVENDEDOR",
                semNegativo(capa->toMoney("COMISSAOVENDEDOR") - capa->toMoney("PERCOMVEN") / cem * comissaoNota));
      if (!outrasNotas) {
        volta.set("SALDOCOMISSAO", Money());
        volta.set("VALORCOMISSAO", Money());
      } else {
        // a manufacturer that pays on the order took the invoice's
        // commission off the balance; one that pays with the titles kept it
        const auto repres = wt.read("REPRES", Where::eq("CODIGO", rep));
        if (!cm::Representada::de(repres).pagaComCliente)
          volta.set("SALDOCOMISSAO", capa->toMoney("SALDOCOMISSAO") + comissaoNota);
      }
      volta.set("LANCADO", 1);
    }

    wt.remove("DEBCLI", dosTitulos);
    wm.remove("COMVEN", movimentos);
    wm.remove("BAIXACAP", daNota);
    wt.remove("NFPED", daNota);
    for (const data::Row& cab : wt.list("NFBAICAB", Where::eq("PEDIDO", pedido).andEq("NF", nf))) {
      wt.remove("NFBAICOR", Where::eq("IDCAB", cab.toInt("ID")));
      wt.remove("NFBAICAB", Where::eq("ID", cab.toInt("ID")));
    }
    wm.update("CAPPED", doPedido, volta);
    w.commit();
    e.estornado = true;
    return e;
  });
}

namespace {
// the order cycle (083) undoes billing's writes through billing's own routines
const bool desfazimentosInstalados = [] {
  auto& d = tracking::ciclo::desfazimentos();
  d.estornaNota = [](data::DataModule& dm, int pedido, int rep, const QString& nf,
                     const tracking::ciclo::Pergunta& pergunta) {
    const Estorno e = estorna(dm, pedido, rep, nf, pergunta);
    return tracking::ciclo::Correcao{e.estornado, e.mensagem};
  };
  d.apagaTituloPago = [](data::DataModule& dm, int representada, int seq) {
    const titulo::Desfeito r = titulo::estornaBaixa(dm, representada, seq, {}, true);
    return tracking::ciclo::Correcao{r.feito, r.mensagem};
  };
  return true;
}();
}  // namespace

}  // namespace billing::baixa

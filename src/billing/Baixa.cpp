#include "billing/Baixa.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "billing/Comissao.h"
#include "data/Records.h"
#include "documents/ValoresItem.h"
#include "platform/core/Format.h"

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

std::optional<QString> notaFeitaDoPedido(data::Records& trans, int rep, int pedido, const QDate& faturamento,
                                         Money valor) {
  const QString prefixo = QString::number(pedido) + QLatin1Char('-');
  const Where doDia = Where::eq("PEDIDO", pedido).andEq("REP", rep).andEq("DATAFATURAMENTO", faturamento);
  for (const data::Row& n : trans.list("NFPED", doDia)) {
    const QString nf = n.toText("NF").trimmed();
    bool numero = false;
    if (nf.startsWith(prefixo)) nf.mid(prefixo.size()).toInt(&numero);
    if (numero && n.toMoney("VALOR").rounded(2) == valor.rounded(2)) return nf;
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
    if (saldoComissaoPedido != Money()) saldoComissao = saldoComissaoPedido - t;
    else saldoComissao = u != Money() ? comTot * (Money::fromInt(1) - u) : Money();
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
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  data::Records& wm = w.on(data::DbKind::Main);
  data::Records& wt = w.on(data::DbKind::Trans);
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

  auto movimento = [&](int codVen, Money comissaoVendedor, Money aReceber) {
    // the order's CAPPED row, written in this same transaction, keeps two
    // workstations from posting on one order at once: its next SEQ is
    // free; the identifier runs over the whole table, kept unique by its
    // index and taken again when another workstation took it first
    const int seq = wm.nextKey("COMVEN", "SEQ", Where::eq("PEDIDO", b.pedido));
    wm.insertNextKey("COMVEN", "ID",
                     {{"PEDIDO", b.pedido},
                      {"SEQ", seq},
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
  wm.update("CAPPED", Where::eq("PEDIDO", b.pedido), capaNova);

  Resultado r;
  r.fazTitulos = representada.pagaComCliente;
  if (representada.pagaComCliente)
    r.titulos = titulos::geraTitulos(wt, pedido, nf, b.faturamento,
                                     titulos::valorTitulos(d, pedido, representada.perComFat), prazos);
  w.commit();
  r.gravado = true;
  r.lancado = lancado;
  return r;
}

}  // namespace billing::baixa

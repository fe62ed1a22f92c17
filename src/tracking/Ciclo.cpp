#include "tracking/Ciclo.h"

#include <QSet>

#include "platform/core/Format.h"
#include "platform/db/Db.h"

namespace tracking::ciclo {
namespace {

using data::Where;

QString nome(data::Records& r, const char* tabela, const char* coluna, int codigo) {
  if (const auto row = r.read(QString::fromLatin1(tabela), Where::eq("CODIGO", codigo)))
    return row->toText(QString::fromLatin1(coluna));
  return QString();
}

// What window 083's grids show of each list, and the keys it changes a row by.
const QStringList kColunasTitulos = QStringLiteral(
    "TITULO DATAVENCIMENTO VALOR NF DATAPAGAMENTO DOCUMENTO SITUACAO REPRESENTADA SEQ").split(QLatin1Char(' '));
const QStringList kColunasNotas =
    QStringLiteral("NF PEDIDO DATAPEDIDO DATAFATURAMENTO VALOR QTDFAT CODTRA REP").split(QLatin1Char(' '));
const QStringList kColunasComissoes =
    QStringLiteral("PEDIDO NF DATAMOVIMENTO COMISSAOVENDEDOR CODIGOVENDEDOR SEQ").split(QLatin1Char(' '));

}  // namespace

Ciclo le(data::DataModule& dm, int pedido) {
  Ciclo c;
  c.pedido = pedido;
  // one transaction a database for every read: each statement committed
  // by itself would start (and write down) a transaction of its own
  db::Transaction tm(dm.main()), tt(dm.trans());
  data::Records main(dm.main()), trans(dm.trans());
  const Where doPedido = Where::eq("PEDIDO", pedido);
  c.capa = Lista::le(*main.open(QStringLiteral("CAPPED"), doPedido));
  if (c.capa.isEmpty()) return c;
  c.existe = true;
  auto daCapa = [&c](const char* coluna) { return c.capa.valor(0, c.capa.coluna(QString::fromLatin1(coluna))); };
  c.lancado = data::intOf(daCapa("LANCADO"));
  c.nomeVendedor = nome(trans, "VENDEDOR", "NOME", data::intOf(daCapa("CODIGOVENDEDOR")));
  if (c.nomeVendedor.isEmpty()) c.nomeVendedor = QStringLiteral(" ");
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
  const int qtdFat = c.notas.coluna(QStringLiteral("QTDFAT")), codTra = c.notas.coluna(QStringLiteral("CODTRA"));
  for (int i = 0; i < c.notas.size(); ++i) {
    c.qtdFaturada += c.notas.valor(i, qtdFat).toDouble();
    const int codigo = data::intOf(c.notas.valor(i, codTra));
    if (codigo != 0 && !c.transportadoras.contains(codigo))
      c.transportadoras.insert(codigo, nomeTransportadora(dm, codigo));
  }
  c.saldoQtd = daCapa("QTDTOTAL").toDouble() - c.qtdFaturada;
  tt.commit();
  tm.commit();
  return c;
}

QString textoQtdFaturada(const Ciclo& c) {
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
  if (codigo == 0) return QString();
  data::Records trans(dm.trans());
  if (const auto row = trans.read(QStringLiteral("TRANSP"), Where::eq("CODIGO", codigo)))
    return row->toText("DESCRICAO");
  return QString();
}

int alternaSituacao(data::DataModule& dm, int pedido) {
  data::Work w(dm, {data::DbKind::Main});
  const auto cap = w.read(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido));
  if (!cap) throw db::Error(QStringLiteral("O pedido %1 não existe").arg(pedido));
  const int novo = cap->toInt("LANCADO") == 1 ? 2 : 1;
  w.update(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido), {{"LANCADO", novo}});
  w.commit();
  return novo;
}

int incluiTitulo(data::DataModule& dm, int pedido, const QString& nf) {
  data::Records main(dm.main());
  const auto cap = main.read(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido));
  if (!cap) throw db::Error(QStringLiteral("O pedido %1 não existe").arg(pedido));
  const int rep = cap->toInt("CODIGOFORNECEDOR");
  data::Work w(dm, {data::DbKind::Trans});
  data::Records& t = w.on(data::DbKind::Trans);
  QDate vencimento(1900, 1, 1);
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
  v.setNull("DATAPAGAMENTO");
  const int seq = t.insertNextKey(QStringLiteral("DEBCLI"), QStringLiteral("SEQ"), v, Where::eq("REPRESENTADA", rep));
  w.commit();
  return seq;
}

bool apagaTitulo(data::DataModule& dm, int representada, int seq) {
  data::Records trans(dm.trans());
  return trans.remove(QStringLiteral("DEBCLI"), Where::eq("REPRESENTADA", representada).andEq("SEQ", seq)) > 0;
}

bool apagaComissao(data::DataModule& dm, int pedido, int seq) {
  data::Records main(dm.main());
  return main.remove(QStringLiteral("COMVEN"), Where::eq("PEDIDO", pedido).andEq("SEQ", seq)) > 0;
}

bool estornaNota(data::DataModule& dm, int pedido, int rep, const QString& nf) {
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  const auto nota = w.read(QStringLiteral("NFPED"), Where::eq("REP", rep).andEq("NF", nf));
  if (!nota) return false;
  const auto cap = w.read(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido));
  if (!cap) throw db::Error(QStringLiteral("O pedido %1 não existe").arg(pedido));
  const core::Money valorNota = nota->toMoney("VALOR");
  const core::Money comissaoNota = nota->toMoney("COMISSAODIGITADA");

  const core::Money zero;
  // what the posting gave the salesperson goes with it: the movements'
  // commission out of what the order paid, the invoice's share out of the
  // salesperson's commission, so a posting made again counts once
  const Where movimentos = Where::eq("PEDIDO", pedido).andEq("NF", nf);
  core::Money pagoNaNota;
  for (const data::Row& m : w.on(data::DbKind::Main).list(QStringLiteral("COMVEN"), movimentos))
    pagoNaNota += m.toMoney("COMISSAOVENDEDOR");
  const core::Money cem = core::Money::fromInt(100);
  const core::Money vendedorNaNota = cap->toMoney("PERCOMVEN") / cem * comissaoNota;
  const core::Money pagaVendedor = std::max(zero, cap->toMoney("COMISSAOPAGAVENDEDOR") - pagoNaNota);
  const core::Money comissaoVendedor = std::max(zero, cap->toMoney("COMISSAOVENDEDOR") - vendedorNaNota);

  w.remove(QStringLiteral("DEBCLI"), Where::eq("NRPEDIDO", pedido).andEq("NF", nf));
  w.remove(QStringLiteral("COMVEN"), movimentos);

  core::Money entregue = cap->toMoney("VALORENTREGUE") - valorNota;
  if (entregue < zero) entregue = zero;
  core::Money saldoComissao = cap->toMoney("SALDOCOMISSAO") - comissaoNota;
  if (saldoComissao < zero) saldoComissao = zero;
  core::Money saldo = cap->toMoney("VALORPEDIDO") - entregue;
  if (saldo < zero) saldo = zero;
  w.update(QStringLiteral("CAPPED"), Where::eq("PEDIDO", pedido),
           {{"SALDOCOMISSAO", saldoComissao},
            {"COMISSAOPAGAVENDEDOR", pagaVendedor},
            {"COMISSAOVENDEDOR", comissaoVendedor},
            {"VALORCOMISSAO", 0.0},
            {"VALORENTREGUE", entregue},
            {"SALDOPEDIDO", saldo},
            {"LANCADO", 1}});
  w.remove(QStringLiteral("NFPED"), Where::eq("REP", rep).andEq("NF", nf));

  data::Records& t = w.on(data::DbKind::Trans);
  const QVector<data::Row> cabecalhos =
      t.list(QStringLiteral("NFBAICAB"), Where::eq("PEDIDO", pedido).andEq("NF", nf), {QStringLiteral("ID")});
  if (!cabecalhos.isEmpty()) {
    const int id = cabecalhos.first().toInt("ID");
    t.remove(QStringLiteral("NFBAICOR"), Where::eq("IDCAB", id));
    t.remove(QStringLiteral("NFBAICAB"), Where::eq("ID", id));
  }
  w.commit();
  return true;
}

bool gravaCampo(data::DataModule& dm, const QString& tabela, const data::Where& chave, const QString& coluna,
                const QVariant& valor) {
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
  if (!editaveis.value(t).contains(coluna.toUpper()) || chave.isEmpty()) return false;
  data::Records r(dm.connection(data::tableDef(t).db));
  data::Values v;
  v.set(coluna, valor);
  return r.update(t, chave, v) == 1;
}

bool temNotaXml(data::DataModule& dm, const QString& nf) {
  data::Records trans(dm.trans());
  return trans.exists(QStringLiteral("NFBAICAB"), Where::eq("NF", nf));
}

}  // namespace tracking::ciclo

/*
 * Adds to the customer list a text cell with the last order from each active manufacturer. The
 * customers come from clientes, already in their final order, and the orders are read once and
 * reduced to one line per customer and manufacturer. The last loop joins the two by customer code,
 * names the group and, when asked, appends the group's members. The caller's columns decide which
 * of these cells get filled.
 */
#include "reports/analises/UltimoPedido.h"

#include <QHash>
#include <QMap>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/Tabela.h"

namespace reports::analises {

QVector<Linha> clientesComUltimoPedido(Contexto& c, const PerguntaUltimoPedido& p, const QVector<Coluna>& colunas) {
  PerguntaClientes pc = p.clientes;
  // These four settings override whatever the caller put in p.clientes; the situation has to agree
  // with the C.SITUACAO = 0 of the orders query below.
  pc.situacao = 0;
  pc.semDesativados = false;
  pc.ordem = PerguntaClientes::Ordem::CidadeBairro;
  pc.contatos = false;
  QVector<Coluna> lidas = colunas;
  // A column that is not there gives an index equal to the number of columns, which the later size
  // checks treat as absent. CODIGO has no such check, so the caller must include it.
  const int iObs = int(std::find_if(colunas.begin(), colunas.end(), [](const Coluna& k) { return k.campo == kLinhasPedidos; }) - colunas.begin());
  const int iGrupo = int(std::find_if(colunas.begin(), colunas.end(), [](const Coluna& k) { return k.campo == kGrupoCliente; }) - colunas.begin());
  const int iCodigo = int(std::find_if(colunas.begin(), colunas.end(), [](const Coluna& k) { return k.campo == QStringLiteral("CODIGO"); }) - colunas.begin());
  // the group's code rides in the group's column until it is named
  if (iGrupo < lidas.size()) lidas[iGrupo].campo = QStringLiteral("CODGRU");
  QVector<Linha> clientesLidos = clientes(c, pc, lidas);

  // the active manufacturers in code order, their names once
  QMap<int, QString> representadas;
  for (const data::Row& r : data::Records(c.trans).list(QStringLiteral("REPRES"))) {
    if (r.toInt("ESTADO") == 1) continue;
    const QString nome = r.toText(p.fantasiaRepresentada ? "NOMEFANTASIA" : "NOME");
    representadas.insert(r.toInt("CODIGO"), nome);
  }
  const QHash<int, QString> grupos = [&] {
    QHash<int, QString> g;
    for (const data::Row& r : data::Records(c.main).list(QStringLiteral("GRUCLI"))) g.insert(r.toInt("CODIGO"), r.toText("DESCRICAO"));
    return g;
  }();

  // every customer's orders newest first: the first of a manufacturer is its last
  QString sql = QStringLiteral(
      "select P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.PEDIDO, P.DATAPEDIDO, P.CONDICAOPAGAMENTO, P.DESMUL, "
      "P.VALORPEDIDO from CAPPED P join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
      "where C.SITUACAO = 0 and P.DATAPEDIDO >= :DESDE");
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  if (pc.cliente) sql += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  sql += QStringLiteral(" order by P.CODIGOCLIENTE, P.CODIGOFORNECEDOR, P.DATAPEDIDO desc, P.PEDIDO desc");
  db::Query q(c.main);
  q.prepare(sql);
  // The condition is part of the fixed statement, so it needs a value even without a start date.
  // Cutting old orders in the query does not change which one is newest.
  q.bind(QStringLiteral("DESDE"), p.desde.isValid() ? p.desde : QDate(1900, 1, 1));
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  if (pc.cliente) q.bind(QStringLiteral("CLI"), pc.cliente);
  q.exec();
  // customer -> manufacturer -> its line
  QHash<int, QMap<int, QString>> linhas;
  // No real row has been seen yet; the pair remembers the last customer and manufacturer met.
  int anterior = -1, repAnterior = -1, n = 0;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    const int cli = q.toInt(QStringLiteral("CODIGOCLIENTE"));
    const int rep = q.toInt(QStringLiteral("CODIGOFORNECEDOR"));
    if (cli == anterior && rep == repAnterior) continue;
    // Remembered before the check for an active manufacturer, so the remaining orders of an
    // inactive one are skipped by the test above without another lookup.
    anterior = cli;
    repAnterior = rep;
    const auto nome = representadas.constFind(rep);
    if (nome == representadas.constEnd()) continue;
    linhas[cli].insert(rep, *nome + QStringLiteral(" - Ped.: ") + QString::number(q.toInt(QStringLiteral("PEDIDO"))) +
                                QStringLiteral(" - ") + q.toDate(QStringLiteral("DATAPEDIDO")).toString(QStringLiteral("dd/MM/yyyy")) +
                                QStringLiteral(" - ") + q.toText(QStringLiteral("CONDICAOPAGAMENTO")) + QStringLiteral(" - ") +
                                q.toText(QStringLiteral("DESMUL")) + QLatin1Char(' ') +
                                dinheiro(q.toMoney(QStringLiteral("VALORPEDIDO"))));
  }

  // Group code to its members' lines. The query does not test the situation, so inactive members
  // are listed, and the customer itself appears among its own group's members.
  QHash<int, QStringList> membros;
  if (p.comGrupos) {
    db::Query g(c.main);
    g.prepare(QStringLiteral("select CODIGO, NOME, CGC, CIDADE, CODGRU from CLIENTE where CODGRU > 0 order by CODGRU, CODIGO"));
    g.exec();
    while (g.next())
      membros[g.toInt(QStringLiteral("CODGRU"))]
          << QString::number(g.toInt(QStringLiteral("CODIGO"))) + QStringLiteral(" - ") + g.toText(QStringLiteral("NOME")) +
                 QStringLiteral(" - ") + g.toText(QStringLiteral("CGC")) + QStringLiteral(" - ") + g.toText(QStringLiteral("CIDADE"));
  }

  QVector<Linha> out;
  for (Linha& l : clientesLidos) {
    const int cli = int(std::get<qint64>(l[iCodigo]));
    // A customer without a listed order gets an empty map, and stays with no order lines unless
    // soComHistorico is set.
    const QMap<int, QString> pedidos = linhas.value(cli);
    if (p.soComHistorico && pedidos.isEmpty()) continue;
    QStringList texto = pedidos.values();
    int grupo = 0;
    if (iGrupo < l.size()) {
      // The cell still holds the group's code here and is then overwritten by its name. Without a
      // group column grupo stays 0, so comGrupos adds nothing.
      if (const auto* g = std::get_if<qint64>(&l[iGrupo])) grupo = int(*g);
      l[iGrupo] = grupos.value(grupo);
    }
    // The empty entry becomes the blank line between orders and members once the texts are joined.
    if (p.comGrupos && grupo && membros.contains(grupo)) texto << QString() << membros.value(grupo);
    if (iObs < l.size()) l[iObs] = texto.join(QLatin1Char('\n'));
    out << l;
  }
  return out;
}

}  // namespace reports::analises

/*
 * Reads the period's orders with their customers in one statement, resolves manufacturer and
 * region names from tables loaded beforehand, and computes each order's net value as it is read.
 * Orders with a missing customer, manufacturer or region row go to a list of numbers that ends as
 * one warning. The sort is done here and not in the SQL, since the names it goes by are joined in
 * memory.
 */
#include "reports/pedidos/PorRegiao.h"

#include <algorithm>

#include "data/Records.h"
#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::pedidos {

QVector<PedidoRegiao> porRegiao(Contexto& ctx, const Filtros& f, const OpcoesPorRegiao& o) {
  const QHash<int, QString> reps = nomes(ctx, "REPRES", o.fantasiaRepresentada ? "NOMEFANTASIA" : "NOME");
  const QHash<int, QString> regioes = nomes(ctx, "REGIAO", "DESCRICAO");
  // The coalesce lets an order with a null BORDERO count as 0 and so be kept; a bare comparison
  // with null would drop it.
  QString sql = QStringLiteral(
      "select P.PEDIDO, P.DATAPEDIDO, P.VALORPEDIDO, P.QTDTOTAL, P.TOTIPI, P.TOTSUBTRI, P.CODIGOFORNECEDOR, "
      "P.ORDCOM, C.CODIGO as TEMCLI, C.NOME, C.NOMEFAN, C.CODIGOREGIAO from CAPPED P "
      "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE "
      "where P.DATAPEDIDO between :INI and :FIM and coalesce(P.BORDERO, 0) <= 2");
  sql += condicoes(f);
  QString colecao;
  if (f.codCol) {
    // orders keep the collection's name, the filter its code
    colecao = nomes(ctx, "LINHA", "DESCRICAO").value(f.codCol);
    sql += QStringLiteral(" and P.COLECAO = :COL");
  }
  // This condition on the joined customer also removes orders whose customer row is gone, as their
  // region is null; with a region chosen they are not in the warning either.
  if (f.codReg) sql += QStringLiteral(" and C.CODIGOREGIAO = :REG");
  db::Query q(ctx.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), f.inicio).bind(QStringLiteral("FIM"), f.fim);
  liga(q, f);
  // Bound under the same test that added the placeholder to the text; the two must change
  // together.
  if (f.codCol) q.bind(QStringLiteral("COL"), colecao);
  if (f.codReg) q.bind(QStringLiteral("REG"), f.codReg);
  q.exec();
  const core::Money fator = fatorFrete(o.percentualFrete);
  QVector<PedidoRegiao> out;
  QList<int> problemas;
  int lidas = 0;
  while (q.next()) {
    // Counts rows read, not rows kept, so a long run of skipped orders still reaches passo().
    if (++lidas % 1024 == 0) ctx.passo();
    const data::Row r = data::Row::of(q);
    const int pedido = r.toInt("PEDIDO");
    const int regiao = r.toInt("CODIGOREGIAO");
    const bool temCliente = !r.isNull("TEMCLI");
    if (temCliente && regiao == 0) continue;  // a customer without a region is not this report's
    const auto rep = reps.constFind(r.toInt("CODIGOFORNECEDOR"));
    const auto reg = regioes.constFind(regiao);
    if (!temCliente || rep == reps.constEnd() || reg == regioes.constEnd()) {
      problemas << pedido;
      continue;
    }
    PedidoRegiao p;
    p.pedido = pedido;
    p.dataPedido = r.toDate("DATAPEDIDO");
    p.ordCom = r.toText("ORDCOM");
    p.cliente = r.toText(o.fantasiaCliente ? "NOMEFAN" : "NOME");
    p.representada = *rep + QStringLiteral(" - ") + QString::number(rep.key());
    p.codRep = rep.key();
    p.regiao = *reg;
    p.qtd = r.toDouble("QTDTOTAL");
    p.valor = valorLiquido(r.toMoney("VALORPEDIDO"), r.toMoney("TOTIPI"), r.toMoney("TOTSUBTRI"), o.semIpiSt, fator);
    out.push_back(p);
  }
  std::sort(out.begin(), out.end(), [](const PedidoRegiao& a, const PedidoRegiao& b) {
    if (a.regiao != b.regiao) return a.regiao < b.regiao;
    // the name, then the code as a number: the shown text would put 12 before 2
    const QStringView na = QStringView(a.representada).chopped(3 + QString::number(a.codRep).size());
    // The 3 is the length of " - ": for "ABC - 12" it chops 3 + 2 characters and leaves "ABC". It
    // depends on the format given to representada above.
    const QStringView nb = QStringView(b.representada).chopped(3 + QString::number(b.codRep).size());
    if (na != nb) return na < nb;
    if (a.codRep != b.codRep) return a.codRep < b.codRep;
    return a.pedido < b.pedido;
  });
  if (!problemas.isEmpty()) ctx.avisos << avisoDeNumeros(QStringLiteral("Pedido com problema: "), problemas);
  return out;
}

}  // namespace reports::pedidos

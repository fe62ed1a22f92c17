/*
 * Sums the pieces ordered from one manufacturer per customer or group, with one total for each of
 * four chosen collections. The run checks the choices, sets the headings in c.colunas, reads the
 * matching orders and adds each to its key's totals. The position of a name in p.colecoes ties
 * everything together: it decides the heading, the placeholder and the slot in Soma::col.
 */
#include "reports/analises/MovimentoColecao.h"

#include <QMap>

#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

// Group 5 gets the key 10000004, apart from customer codes below 10,000,000.
constexpr qint64 kBaseGrupoColecao = 9999999;

}  // namespace

QVector<Linha> movimentoPorColecao(Contexto& c, const PerguntaMovimentoColecao& p) {
  // Without this check the statement could end up with an empty "in ()" list, which is not valid
  // SQL.
  if (p.colecoes.join(QString()).trimmed().isEmpty()) throw db::Error(QStringLiteral("NÃO FOI SEELECIONADA NENHUMA COLEÇÃO"));
  if (!p.representada) throw db::Error(QStringLiteral("DEVE SER SELECIONADA UMA REPRESENTADA E COLEÇÃO!!!!"));
  const QHash<int, QString> grupos = pedidos::nomes(c, "GRUCLI", "DESCRICAO");
  c.colunas = {{QStringLiteral("CODCLI"), QStringLiteral("CLIENTE"), Tipo::Inteiro, 18},
               {QStringLiteral("NOMCLI"), QStringLiteral("NOME CLIENTE"), Tipo::Texto, 70}};
  QStringList escolhidas;
  for (int i = 0; i < 4; ++i) {
    // The column is added even when no collection was chosen for it, because each row below
    // carries six cells. Column fields count from COL1, while the statement's placeholders count
    // from :COL0.
    c.colunas << Coluna{QStringLiteral("COL%1").arg(i + 1), p.colecoes.value(i), Tipo::Numero, 25, true, 0};
    if (!p.colecoes.value(i).isEmpty()) escolhidas << QStringLiteral(":COL%1").arg(i);
  }
  // The inner join drops orders without a customer row, and a null SITUACAO fails the <> tests, so
  // those customers drop out too.
  QString sql = QStringLiteral(
      "select P.CODIGOCLIENTE, P.COLECAO, P.QTDTOTAL, C.NOME, C.CODGRU from CAPPED P "
      "join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE where P.CODIGOFORNECEDOR = :REP and P.COLECAO in (") +
                escolhidas.join(QStringLiteral(", ")) +
                QStringLiteral(") and C.SITUACAO <> 1 and C.SITUACAO <> 3");
  if (p.semBloqueados) sql += QStringLiteral(" and C.SITUACAO <> 2");
  if (p.regiao) sql += QStringLiteral(" and C.CODIGOREGIAO = :REG");
  if (p.cliente) sql += QStringLiteral(" and P.CODIGOCLIENTE = :CLI");
  if (p.vendedor) sql += QStringLiteral(" and P.CODIGOVENDEDOR = :VEN");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("REP"), p.representada);
  for (int i = 0; i < 4; ++i)
    if (!p.colecoes.value(i).isEmpty()) q.bind(QStringLiteral("COL%1").arg(i), p.colecoes[i]);
  if (p.regiao) q.bind(QStringLiteral("REG"), p.regiao);
  if (p.cliente) q.bind(QStringLiteral("CLI"), p.cliente);
  if (p.vendedor) q.bind(QStringLiteral("VEN"), p.vendedor);
  q.exec();
  struct Soma {
    QString nome;
    double col[4] = {0, 0, 0, 0};
  };
  QMap<qint64, Soma> somas;
  int n = 0;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    qint64 chave = q.toInt(QStringLiteral("CODIGOCLIENTE"));
    QString nome = q.toText(QStringLiteral("NOME"));
    const int gru = q.toInt(QStringLiteral("CODGRU"));
    // The filters have already been applied, so a group's row sums only the orders that passed
    // them; with a customer chosen, that is this customer's orders alone.
    if (p.porGrupo && gru && grupos.contains(gru)) {
      chave = gru + kBaseGrupoColecao;
      nome = QStringLiteral("** GRUPO ** ") + grupos.value(gru);
    }
    Soma& s = somas[chave];
    s.nome = nome;
    const QString colecao = q.toText(QStringLiteral("COLECAO"));
    // a collection chosen for two columns fills both
    for (int i = 0; i < 4; ++i)
      if (p.colecoes.value(i) == colecao) s.col[i] += q.toDouble(QStringLiteral("QTDTOTAL"));
  }
  QVector<Linha> out;
  // QMap iterates by ascending key, which gives the order by code without a sort.
  for (auto it = somas.cbegin(); it != somas.cend(); ++it)
    out << Linha{it.key(), it->nome, it->col[0], it->col[1], it->col[2], it->col[3]};
  return out;
}

}  // namespace reports::analises

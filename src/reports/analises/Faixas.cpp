/*
 * Adds up the pieces ordered per customer, or per customer group, and lists the totals by band.
 * The typed ceilings take two paths: tetosDe turns them into numbers for the comparison, while
 * descricaoFaixa prints them as they were typed. faixasDeCompra runs one statement, gathers its
 * rows in a hash and calls faixa only afterwards, because a band depends on the finished total.
 * The cells of each row must keep the order of colunasFaixas.
 */
#include "reports/analises/Faixas.h"

#include <QHash>
#include <algorithm>

#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

namespace {

// a group's key stays apart from the customers' codes
constexpr qint64 kBaseGrupo = 999999;

// Gives seven numbers whatever was typed: an absent entry or one that is no whole number becomes
// 0, which faixa skips. "10", "x", "50" turns into 10, 0, 50, 0, 0, 0, 0.
QVector<int> tetosDe(const QStringList& digitados) {
  QVector<int> out;
  for (int i = 0; i < 7; ++i) {
    bool ok = false;
    const int v = digitados.value(i).trimmed().toInt(&ok);
    out << (ok ? v : 0);
  }
  return out;
}

}  // namespace

// Ceilings are tried in the order typed, without sorting. With 10, 0, 50 a quantity of 10 gives 1,
// 30 gives 3 and 51 gives 8.
int faixa(double quantidade, const QVector<int>& tetos) {
  for (int i = 0; i < tetos.size() && i < 7; ++i)
    if (tetos[i] != 0 && quantidade <= tetos[i]) return i + 1;
  return 8;
}

QString descricaoFaixa(int f, const QStringList& t) {
  if (f == 1) return QStringLiteral("MENOR = A ") + t.value(0);
  if (f >= 2 && f <= 7) return QStringLiteral("MAIOR  ") + t.value(f - 2) + QStringLiteral(" MENOR OU IGUAL ") + t.value(f - 1);
  return QStringLiteral("MAIOR QUE TODOS OS TETOS ");
}

QVector<Coluna> colunasFaixas() {
  return {{QStringLiteral("FAIXA"), QStringLiteral("Faixa"), Tipo::Texto, 60},
          {QStringLiteral("CODCLIFOR"), QStringLiteral("Cod.Cli."), Tipo::Texto, 20},
          {QStringLiteral("NOMCLI"), QStringLiteral("Nome "), Tipo::Texto, 90},
          {QStringLiteral("QTD"), QStringLiteral("Qtd."), Tipo::Numero, 25, false, 0},
          {QStringLiteral("TETO"), QStringLiteral("Teto"), Tipo::Inteiro, 12}};
}

QVector<Linha> faixasDeCompra(Contexto& c, const PerguntaFaixas& p) {
  const QHash<int, QString> grupos = pedidos::nomes(c, "GRUCLI", "DESCRICAO");
  QString sql = QStringLiteral(
      "select P.CODIGOCLIENTE, P.QTDTOTAL, C.CODIGO as TEMCLI, C.NOME, C.CODGRU from CAPPED P "
      "left join CLIENTE C on C.CODIGO = P.CODIGOCLIENTE where P.DATAPEDIDO between :INI and :FIM");
  // Each optional condition has its bind below under the same test; the two must change together.
  if (!p.colecao.isEmpty()) sql += QStringLiteral(" and P.COLECAO = :COL");
  if (p.representada) sql += QStringLiteral(" and P.CODIGOFORNECEDOR = :REP");
  db::Query q(c.main);
  q.prepare(sql);
  q.bind(QStringLiteral("INI"), p.inicio).bind(QStringLiteral("FIM"), p.fim);
  if (!p.colecao.isEmpty()) q.bind(QStringLiteral("COL"), p.colecao);
  if (p.representada) q.bind(QStringLiteral("REP"), p.representada);
  q.exec();
  struct Soma {
    qint64 chave = 0;
    QString nome;
    int grupo = 0, cliente = 0;
    double qtd = 0;
  };
  QHash<qint64, Soma> somas;
  QList<int> semCliente;
  int n = 0;
  while (q.next()) {
    if (++n % 1024 == 0) c.passo();
    const int cli = q.toInt(QStringLiteral("CODIGOCLIENTE"));
    // TEMCLI is the column the left join matches on, so null here can only mean that no customer
    // row was found.
    if (q.raw(QStringLiteral("TEMCLI")) == std::nullopt) {
      // an order whose customer is gone is said, not counted
      if (!semCliente.contains(cli)) semCliente << cli;
      continue;
    }
    qint64 chave = cli;
    QString nome = q.toText(QStringLiteral("NOME"));
    int grupo = 0;
    const int gru = q.toInt(QStringLiteral("CODGRU"));
    // A customer without a group, or whose group is not in GRUCLI, stays under its own code even
    // when grouping. Group 12 gets the key 1000011.
    if (p.porGrupo && gru && grupos.contains(gru)) {
      chave = gru + kBaseGrupo;
      nome = grupos.value(gru);
      grupo = gru;
    }
    auto s = somas.find(chave);
    // The key's first row sets the name and codes; later rows only add their quantity.
    if (s == somas.end()) s = somas.insert(chave, {chave, nome, grupo, cli, 0});
    s->qtd += q.toDouble(QStringLiteral("QTDTOTAL"));
  }
  if (!semCliente.isEmpty()) c.avisos << avisoDeNumeros(QStringLiteral("Cliente inexistente nos pedidos: "), semCliente);

  const QVector<int> tetos = tetosDe(p.tetos);
  struct Item {
    int faixa;
    Soma s;
  };
  QVector<Item> itens;
  for (const Soma& s : std::as_const(somas)) itens.push_back({faixa(s.qtd, tetos), s});
  // the quantity as a number: a text key puts 100,000 among the five-digit ones
  std::sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
    if (a.faixa != b.faixa) return a.faixa < b.faixa;
    if (a.s.qtd != b.s.qtd) return a.s.qtd < b.s.qtd;
    // The key settles equal names, so the result does not depend on the hash's iteration order.
    return a.s.nome != b.s.nome ? a.s.nome < b.s.nome : a.s.chave < b.s.chave;
  });
  QVector<Linha> out;
  for (const Item& i : itens)
    out << Linha{QString::number(i.faixa) + QStringLiteral(" - ") + descricaoFaixa(i.faixa, p.tetos),
                 i.s.grupo ? QString::number(i.s.grupo) + QStringLiteral("-Grupo") : QString::number(i.s.cliente), i.s.nome,
                 i.s.qtd, qint64(i.faixa)};
  return out;
}

}  // namespace reports::analises

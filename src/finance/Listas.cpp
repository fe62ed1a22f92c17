/*
 * Builds the finance lists and the trial balance from titles, instalments and cheques. The simple
 * grids return open row sets straight from data::Records. The two due-date lists run one joined
 * query, collect party codes while reading, then fill the names in a second pass, because those
 * may live in the other database. The trial balance sums instalments by account in one ordered
 * pass, then posts each sum up the levels of the chart.
 */
#include "finance/Listas.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>

#include "data/Records.h"
#include "data/Tables.h"
#include "finance/Plano.h"
#include "platform/core/Format.h"

namespace finance {

namespace {

using core::Money;

// Shown in the bank and cheque columns when there is no cheque value.
const QString kBranco = QStringLiteral(" ");

// The names of the parties the rows name, read once per table.
class Nomes {
 public:
  Nomes(db::Connection& main, db::Connection& trans) : m_main(main), m_trans(trans) {}
  // Only collects the code. The order of use is pede for each row, le once, then nome; a name
  // asked before le comes back empty.
  void pede(const db::Query& q) {
    const auto [p, c] = parte(q);
    if (p != Parte::Nenhuma) m_pedidos[int(p)].insert(c);
  }
  // One query per batch instead of one per row: 1200 different customers take three statements, of
  // 500, 500 and 200 codes.
  void le() {
    for (Parte p : {Parte::Representada, Parte::Cliente, Parte::Vendedor, Parte::Fornecedor}) {
      const QString tabela = p == Parte::Representada ? QStringLiteral("REPRES")
                             : p == Parte::Cliente    ? QStringLiteral("CLIENTE")
                             : p == Parte::Vendedor   ? QStringLiteral("VENDEDOR")
                                                      : QStringLiteral("FORCPR");
      const QString campo = p == Parte::Fornecedor ? QStringLiteral("DESCRICAO") : QStringLiteral("NOME");
      const QList<int> codigos = m_pedidos[int(p)].values();
      if (codigos.isEmpty()) continue;
      // The table definition says which database holds the table, so a table moved there is
      // followed here without a change.
      db::Connection& c = data::tableDef(tabela).db == data::DbKind::Main ? m_main : m_trans;
      data::Records r(c);
      // a statement takes a limited number of values
      for (qsizetype i = 0; i < codigos.size(); i += 500) {
        QVariantList lote;
        for (qsizetype j = i; j < qMin(codigos.size(), i + 500); ++j) lote << codigos[j];
        auto q = r.open(tabela, data::Where().in("CODIGO", lote), {}, {QStringLiteral("CODIGO"), campo});
        q->exec();
        while (q->next()) m_nomes[int(p)].insert(q->toInt(QStringLiteral("CODIGO")), q->toText(campo).trimmed());
      }
    }
  }
  // Empty when the row names no party or the code has no record, as the hash returns its default.
  QString nome(const std::pair<Parte, int>& p) const { return m_nomes[int(p.first)].value(p.second); }
  // The first non-zero of manufacturer, customer, salesperson, supplier.
  static std::pair<Parte, int> parte(const db::Query& q) {
    // The order of this list is the priority: with manufacturer 0, customer 12 and salesperson 3,
    // the result is customer 12.
    for (Parte p : {Parte::Representada, Parte::Cliente, Parte::Vendedor, Parte::Fornecedor})
      if (const int c = q.toInt(colunaDaParte(p))) return {p, c};
    return {Parte::Nenhuma, 0};
  }

 private:
  db::Connection& m_main;
  db::Connection& m_trans;
  // Indexed by the number of the Parte value, so each value, Nenhuma included, must stay below 5.
  QSet<int> m_pedidos[5];
  QHash<int, QString> m_nomes[5];
};

// Keeps "nothing paid" (no stored value) apart from a payment of zero.
std::optional<Money> pagoDe(const db::Query& q, const QString& campo) {
  if (!q.raw(campo)) return std::nullopt;
  return q.toMoney(campo);
}

QString textoOuBranco(const db::Query& q, const QString& campo) {
  return !q.raw(campo) ? kBranco : q.toText(campo);
}

// The columns every row kind takes from the instalment and its title.
void preenche(LinhaParcela& l, const db::Query& q, int numero) {
  l.id = numero;
  l.idLanFin = q.toInt(QStringLiteral("IDLANFIN"));
  l.titulo = q.toText(QStringLiteral("TITULO"));
  l.codExp = q.toText(QStringLiteral("CODIGO_EXPANDIDO"));
  l.valorPago = pagoDe(q, QStringLiteral("IPAGO"));
  l.pagamento = q.toDate(QStringLiteral("DATA_PAGAMENTO"));
}

// These lists expect the aliases l for LANFIN and i for ITEMLANFIN. Both tables have SITUACAO, so
// it is renamed to LSIT and ISIT and can be read by name without a clash.
const QString kColunasTitulo = QStringLiteral(
    "l.TITULO, l.CODIGO_EXPANDIDO, l.HISTORICO, l.SITUACAO as LSIT, l.CODIGOFORNECEDOR, l.CODIGOCLIENTE, "
    "l.CODIGOVENDEDOR, l.CODIGOFORCP");
const QString kColunasParcela = QStringLiteral(
    "i.ID as IID, i.IDLANFIN, i.DATA_VENCIMENTO, i.VALOR, i.VALORPAGO as IPAGO, i.SITUACAO as ISIT, i.DATA_PAGAMENTO");

// " and <col> = :<param>" when the value is not 0.
void condicao(QString& sql, db::Params& p, const QString& coluna, const QString& param, int valor) {
  // Zero means "no filter". The column name goes into the SQL text and the value is bound: column
  // l.CODRED, parameter RED and value 7 add " and l.CODRED = :RED" and bind 7.
  if (valor == 0) return;
  sql += QStringLiteral(" and %1 = :%2").arg(coluna, param);
  p.insert(param, valor);
}

void roda(db::Query& q, const db::Params& p) {
  for (auto it = p.constBegin(); it != p.constEnd(); ++it) q.bind(it.key(), it.value());
  q.exec();
}

}  // namespace

// Both dates are included. A code without a party kind, or a kind with code 0, does not filter,
// and an option other than open or settled lists both situations.
db::Rows pesquisaLancamentos(db::Connection& main, const PesquisaLancamentos& p) {
  data::Where w;
  w.add("DATA_LANCAMENTO", data::Where::Op::Ge, p.de).add("DATA_LANCAMENTO", data::Where::Op::Le, p.ate);
  if (p.codigo != 0 && p.parte != Parte::Nenhuma) w.andEq(colunaDaParte(p.parte), p.codigo);
  if (p.opcao == Abertos) w.andEq("SITUACAO", Aberto);
  if (p.opcao == Quitados) w.andEq("SITUACAO", Quitado);
  w.andEq("TIPOLANCAMENTO", p.tipo);
  return data::Records(main).open("LANFIN", w, {QStringLiteral("ID")});
}

db::Rows gradeTitulos(db::Connection& main, const QString& contendo) {
  data::Where w;
  // Trimmed and put in upper case before the search; a blank text lists all titles.
  if (!contendo.trimmed().isEmpty()) w.add("TITULO", data::Where::Op::Containing, contendo.trimmed().toUpper());
  return data::Records(main).open("LANFIN", w, {QStringLiteral("ID")});
}

db::Rows gradeTitulo(db::Connection& main, int id) {
  return data::Records(main).open("LANFIN", data::Where::eq("ID", id));
}

db::Rows gradeParcelas(db::Connection& main, int idLanFin, bool abertas) {
  data::Where w = data::Where::eq("IDLANFIN", idLanFin);
  // An instalment whose situation was never stored counts as open.
  if (abertas) w.add("SITUACAO", data::Where::Op::EqOrNull, Aberto);
  return data::Records(main).open("ITEMLANFIN", w, {QStringLiteral("ID")});
}

db::Rows gradeCheques(db::Connection& main, int idItem, bool abertos) {
  data::Where w = data::Where::eq("IDITEM", idItem);
  if (abertos) w.add("SITUACAO", data::Where::Op::EqOrNull, Aberto);
  return data::Records(main).open("CHEITEMLANFIN", w, {QStringLiteral("ID")});
}

db::Rows gradeContas(db::Connection& main, int tipo, bool porExpandido) {
  data::Where w;
  if (tipo != 0) w.andEq("TIPO", tipo);
  return data::Records(main).open("PLACONFIN", w,
                                  {porExpandido ? QStringLiteral("CODIGOEXPANDIDO") : QStringLiteral("CODRED")});
}

// Gives one row per cheque, or one row for an instalment without cheques: an instalment of 300
// covered by cheques of 100 and 200 appears as two rows, each with its cheque's own due date.
QVector<Vencimento> vencimentos(db::Connection& main, db::Connection& trans, const PesquisaLancamentos& p) {
  QString sql = QStringLiteral("select ") + kColunasParcela + QStringLiteral(", ") + kColunasTitulo +
                QStringLiteral(", c.ID as CID, c.VALOR as CVALOR, c.SITUACAO as CSIT, c.DATA_VENCIMENTO as CVENC, "
                               "c.BANCO, c.AGENCIA, c.CONTA, c.CHEQUE "
                               "from ITEMLANFIN i join LANFIN l on l.ID = i.IDLANFIN "
                               "left join CHEITEMLANFIN c on c.IDITEM = i.ID "
                               "where i.DATA_VENCIMENTO between :DE and :ATE and l.TIPOLANCAMENTO = :T");
  db::Params prm{{QStringLiteral("DE"), p.de}, {QStringLiteral("ATE"), p.ate}, {QStringLiteral("T"), p.tipo}};
  if (p.opcao != Todos) {
    // the title and the instalment of the chosen situation
    sql += QStringLiteral(" and l.SITUACAO = :S and coalesce(i.SITUACAO, 0) = :S");
    prm.insert(QStringLiteral("S"), p.opcao == Abertos ? Aberto : Quitado);
  }
  // The party column is chosen from the enum, and a code of 0 adds no condition.
  if (p.parte != Parte::Nenhuma) condicao(sql, prm, QStringLiteral("l.") + colunaDaParte(p.parte), QStringLiteral("P"), p.codigo);
  sql += QStringLiteral(" order by i.ID, c.ID");
  db::Query q(main, sql);
  roda(q, prm);

  QVector<Vencimento> out;
  QVector<std::pair<Parte, int>> partes;
  Nomes nomes(main, trans);
  while (q.next()) {
    const bool temCheque = !!q.raw(QStringLiteral("CID"));
    if (temCheque && p.opcao != Todos) {
      const int sit = q.toInt(QStringLiteral("CSIT"));
      // The open list keeps cheques that are Aberto; the settled list keeps every other situation.
      // The SQL tests only title and instalment, so this is where cheques are chosen, and an
      // instalment whose cheques all fail gives no row.
      if ((p.opcao == Abertos) != (sit == Aberto)) continue;
    }
    Vencimento v;
    // Numbered in reading order, by instalment and cheque, before the final sort by due date; the
    // numbers therefore need not rise down the list.
    preenche(v, q, int(out.size()) + 1);
    v.idParcela = q.toInt(QStringLiteral("IID"));
    if (temCheque) {
      v.idCheque = q.toInt(QStringLiteral("CID"));
      v.valor = q.toMoney(QStringLiteral("CVALOR"));
      v.vencimento = q.toDate(QStringLiteral("CVENC"));
      v.banco = q.toText(QStringLiteral("BANCO"));
      v.agencia = q.toText(QStringLiteral("AGENCIA"));
      v.conta = q.toText(QStringLiteral("CONTA"));
      v.cheque = q.toText(QStringLiteral("CHEQUE"));
    } else {
      v.valor = q.toMoney(QStringLiteral("VALOR"));
      v.vencimento = q.toDate(QStringLiteral("DATA_VENCIMENTO"));
      v.banco = v.agencia = v.conta = v.cheque = kBranco;
    }
    nomes.pede(q);
    // Kept parallel to out, one entry per row, so any row skipped must be skipped before both are
    // appended.
    partes << Nomes::parte(q);
    out << v;
  }
  nomes.le();
  for (qsizetype i = 0; i < out.size(); ++i) out[i].nome = nomes.nome(partes[i]);
  // Must come after the names are filled, since partes still follows the reading order. Being
  // stable, it keeps rows of the same date in instalment and cheque order.
  std::stable_sort(out.begin(), out.end(),
                   [](const Vencimento& a, const Vencimento& b) { return a.vencimento < b.vencimento; });
  return out;
}

// Gives one row per instalment with the instalment's own value, and bank details from its first
// cheque. Unlike vencimentos, the situation filter looks at the instalment alone.
QVector<LinhaConta> contas(db::Connection& main, db::Connection& trans, const FiltroContas& f, bool ordemPagamento,
                           const std::atomic<bool>* cancelado) {
  const QString data = f.porPagamento ? QStringLiteral("i.DATA_PAGAMENTO") : QStringLiteral("i.DATA_VENCIMENTO");
  QString sql = QStringLiteral("select ") + kColunasParcela + QStringLiteral(", ") + kColunasTitulo +
                QStringLiteral(", c.BANCO, c.AGENCIA, c.CONTA, c.CHEQUE, c.ID as CID "
                               "from ITEMLANFIN i join LANFIN l on l.ID = i.IDLANFIN "
                               "left join CHEITEMLANFIN c on c.IDITEM = i.ID "
                               "where ") +
                data + QStringLiteral(" between :DE and :ATE and l.TIPOLANCAMENTO = :T");
  db::Params prm{{QStringLiteral("DE"), f.de}, {QStringLiteral("ATE"), f.ate}, {QStringLiteral("T"), f.tipo}};
  if (f.opcao != Todos) {
    sql += QStringLiteral(" and coalesce(i.SITUACAO, 0) = :S");
    prm.insert(QStringLiteral("S"), f.opcao == Abertos ? Aberto : Quitado);
  }
  condicao(sql, prm, QStringLiteral("l.CODIGOFORNECEDOR"), QStringLiteral("REP"), f.codRep);
  condicao(sql, prm, QStringLiteral("l.CODIGOCLIENTE"), QStringLiteral("CLI"), f.codCli);
  condicao(sql, prm, QStringLiteral("l.CODIGOVENDEDOR"), QStringLiteral("VEN"), f.codVen);
  condicao(sql, prm, QStringLiteral("l.CODIGOFORCP"), QStringLiteral("FCP"), f.codForCP);
  condicao(sql, prm, QStringLiteral("l.CODRED"), QStringLiteral("RED"), f.codRed);
  // Payment order applies only when the period is also by payment date. The instalment ID after
  // the date keeps the rows of one instalment together, which the duplicate test in the loop
  // relies on.
  sql += QStringLiteral(" order by ") +
         (f.porPagamento && ordemPagamento ? QStringLiteral("i.DATA_PAGAMENTO") : QStringLiteral("i.DATA_VENCIMENTO")) +
         QStringLiteral(", i.ID, c.ID");
  db::Query q(main, sql);
  roda(q, prm);

  QVector<LinhaConta> out;
  int anterior = 0;
  QVector<std::pair<Parte, int>> partes;
  Nomes nomes(main, trans);
  while (q.next()) {
    // Looked at before the first row and again at each thousand rows produced. A cancelled run
    // returns the rows read so far, still with their names. Relaxed order is enough because the
    // flag guards no other data.
    if (cancelado && (out.size() % 1000) == 0 && cancelado->load(std::memory_order_relaxed)) break;
    // an instalment's first cheque only
    const int parcela = q.toInt(QStringLiteral("IID"));
    if (parcela == anterior) continue;
    anterior = parcela;
    LinhaConta l;
    preenche(l, q, int(out.size()) + 1);
    l.valor = q.toMoney(QStringLiteral("VALOR"));
    l.vencimento = q.toDate(QStringLiteral("DATA_VENCIMENTO"));
    l.banco = textoOuBranco(q, QStringLiteral("BANCO"));
    l.agencia = textoOuBranco(q, QStringLiteral("AGENCIA"));
    l.conta = textoOuBranco(q, QStringLiteral("CONTA"));
    l.cheque = textoOuBranco(q, QStringLiteral("CHEQUE"));
    l.historico = q.toText(QStringLiteral("HISTORICO"));
    nomes.pede(q);
    partes << Nomes::parte(q);
    out << l;
  }
  nomes.le();
  for (qsizetype i = 0; i < out.size(); ++i) out[i].nome = nomes.nome(partes[i]);
  return out;
}

// Chooses instalments by their due date; cheque due dates play no part. Receivables and payables
// are summed apart by account, counterpart payables are taken off the receivables, and the sums
// are then posted up the chart.
QVector<LinhaBalancete> balancete(db::Connection& main, const QDate& de, const QDate& ate, int movimento) {
  // the chart, by code and by reduced code
  QHash<QString, plano::Conta> porCodigo;
  QHash<int, QString> codigoDe;
  for (const plano::Conta& c : plano::contas(main)) {
    porCodigo.insert(c.codigoExpandido, c);
    codigoDe.insert(c.codRed, c.codigoExpandido);
  }
  // A situation that is neither open nor settled counts in both the forecast and the realized
  // movement.
  auto escolhe = [movimento](int situacao) {
    return movimento == MovTodos || (movimento == Previsto && situacao != Quitado) ||
           (movimento == Realizado && situacao != Aberto);
  };

  db::Query q(main, QStringLiteral("select i.ID, i.VALOR, i.SITUACAO, l.TITULO, l.TIPOLANCAMENTO, l.CODIGO_EXPANDIDO, "
                                   "c.ID as CID, c.VALOR as CVALOR, c.SITUACAO as CSIT "
                                   "from ITEMLANFIN i join LANFIN l on l.ID = i.IDLANFIN "
                                   "left join CHEITEMLANFIN c on c.IDITEM = i.ID "
                                   "where i.DATA_VENCIMENTO between :DE and :ATE order by i.ID, c.ID"));
  q.bind(QStringLiteral("DE"), de).bind(QStringLiteral("ATE"), ate).exec();

  QMap<QString, Money> receber, pagar, contrapartida;
  struct Atual {
    int id = 0;
    bool receber = false;
    QString conta;
    Money valor;
    bool temCheque = false;
    Money cheques;
  } a;
  // Books the instalment just finished. When it has cheques, the sum of the chosen ones replaces
  // its own value, even if that sum is zero: 300 with cheques of 100 settled and 200 open gives
  // 100 for the realized movement. An id of 0 means no instalment has been read yet.
  auto fecha = [&] {
    if (a.id == 0) return;
    const Money v = a.temCheque ? a.cheques : a.valor;
    if (v != Money()) (a.receber ? receber : pagar)[a.conta] += v;
  };
  // a value stored beyond the limit (before the fields had one) cannot be
  // summed: the run stops naming the title that holds it
  auto dentro = [&q](const char* campo) {
    const Money v = q.toMoney(QLatin1String(campo));
    if (v > core::kValorMaximo || v < -core::kValorMaximo)
      throw core::ForaDoLimite(QStringLiteral("título ") + q.toText(QStringLiteral("TITULO")).trimmed(),
                               core::formatFloat(QStringLiteral("#,##0.00"), q.toDouble(QLatin1String(campo))));
    return v;
  };
  while (q.next()) {
    // Checked on every row before the movement is considered, so a value beyond the limit stops
    // the run even when it would not be summed.
    dentro("VALOR");
    if (!!q.raw(QStringLiteral("CID"))) dentro("CVALOR");
    const int id = q.toInt(QStringLiteral("ID"));
    // The query orders by instalment ID, so a new ID means the previous instalment's cheques are
    // complete.
    if (id != a.id) {
      fecha();
      a = Atual{};
      a.id = id;
      a.receber = q.toInt(QStringLiteral("TIPOLANCAMENTO")) == AReceber;
      a.conta = q.toText(QStringLiteral("CODIGO_EXPANDIDO")).trimmed();
      const bool escolhida = escolhe(q.toInt(QStringLiteral("SITUACAO")));
      // An instalment not chosen keeps zero, but stays current so its cheques can still be
      // counted.
      if (escolhida) a.valor = q.toMoney(QStringLiteral("VALOR"));
      // the payables booked on an account whose counterpart is a
      // receivable account, deducted from that account below
      if (!a.receber && escolhida) {
        // The counterpart is stored as a reduced code and translated through codigoDe. A payable
        // of 50 whose account points to reduced code 12 adds 50 under the expanded code of account
        // 12. Inside the new-instalment branch it is added once, however many cheques follow.
        const auto c = porCodigo.constFind(a.conta);
        if (c != porCodigo.constEnd() && c->contrapartida != 0 && codigoDe.contains(c->contrapartida))
          contrapartida[codigoDe.value(c->contrapartida)] += q.toMoney(QStringLiteral("VALOR"));
      }
    }
    if (!!q.raw(QStringLiteral("CID"))) {
      a.temCheque = true;
      if (escolhe(q.toInt(QStringLiteral("CSIT")))) a.cheques += q.toMoney(QStringLiteral("CVALOR"));
    }
  }
  // The loop closes an instalment only when the next one starts, so the last one needs this call.
  fecha();
  // Only accounts that already have receivables are reduced; a counterpart amount on another
  // account creates no line.
  for (auto it = receber.begin(); it != receber.end(); ++it) it.value() -= contrapartida.value(it.key());

  // posted up the levels: the account, then each segment from the last back
  // to the second made zeros; a code missing from the chart ends the chain
  QMap<QString, LinhaBalancete> linhas;
  // Each level receives the full value. With 1.02.03, 1.02.00 and 1.00.00 in the chart, 100 on
  // 1.02.03 and 50 on a sister account 1.02.04 leave 150 on both upper levels.
  auto lanca = [&](const QString& conta, Money valor) {
    if (valor == Money()) return;
    QString codigo = conta;
    for (;;) {
      const auto c = porCodigo.constFind(codigo);
      if (c == porCodigo.constEnd()) return;
      const plano::Lancavel l = plano::lancavel(codigo);
      // A code with dots that plano calls invalid ends the chain; one without dots is still
      // posted.
      if (l == plano::Lancavel::Invalido && codigo.contains(QLatin1Char('.'))) return;
      auto it = linhas.find(codigo);
      if (it == linhas.end()) {
        LinhaBalancete b;
        b.conta = codigo;
        b.nome = c->descricao;
        b.tipo = l == plano::Lancavel::Sim ? 1 : 0;
        it = linhas.insert(codigo, b);
      }
      it->valor += valor;
      const QString sup = plano::superior(codigo);
      // An empty parent marks the top level and is the normal end of the loop.
      if (sup.isEmpty()) return;
      codigo = sup;
    }
  };
  for (auto it = receber.constBegin(); it != receber.constEnd(); ++it) lanca(it.key(), it.value());
  for (auto it = pagar.constBegin(); it != pagar.constEnd(); ++it) lanca(it.key(), it.value());

  QVector<LinhaBalancete> out;
  Money referencia;
  // The map goes by code in ascending order, so a top account such as 1.00.00 comes before 1.02.00
  // and sets the reference its children are measured against. The copy lets the percentage be
  // filled without touching linhas.
  for (LinhaBalancete b : linhas) {
    const bool topo = std::all_of(b.conta.cbegin() + 1, b.conta.cend(),
                                  [](QChar ch) { return ch == QLatin1Char('0') || ch == QLatin1Char('.'); });
    if (topo) {
      referencia = b.valor;
      b.perc = Money::fromInt(100);
    } else {
      // A line of 25 under a top account of 200 gives 100 * 25 / 200 = 12.5. A top account that
      // sums to zero gives its children 0 instead of a division by zero.
      b.perc = referencia == Money() ? Money() : Money::fromInt(100) * b.valor / referencia;
    }
    out << b;
  }
  return out;
}

}  // namespace finance

#include "exchange/Remoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "data/Estatisticas.h"
#include "data/Records.h"
#include "data/Usos.h"
#include "documents/DocumentKind.h"
#include "documents/Eliminacao.h"
#include "exchange/Falha.h"
#include "exchange/Registro.h"
#include "platform/core/CpfCnpj.h"
#include "platform/core/Money.h"
#include "platform/core/Text.h"

namespace exchange::remoto {

namespace reg = exchange::registro;

namespace {

const QString kPadraoCarimbo = QStringLiteral("dd/MM/yyyyHH:mm:ss");

void escreve(QIODevice& saida, const QByteArray& linha) {
  if (saida.write(linha) != linha.size() || saida.write("\r\n", 2) != 2)
    throw Falha(QStringLiteral("Erro de gravação do arquivo de atualização: ") + saida.errorString());
}

void informa(const Progresso& p, const QString& l1, const QString& l2) {
  if (p) p(l1, l2);
}

void escreveMemo(QIODevice& saida, const QString& codigo, const QString& texto) {
  for (const QByteArray& l : reg::linhasMemo(codigo, texto)) escreve(saida, l);
}

// The discount rows of an item without a colour or product are kept under "*".
QString chaveDesconto(const QString& v, bool cor) {
  if (v.isEmpty() || (cor && v == QLatin1String("."))) return QStringLiteral("*");
  return v;
}

}  // namespace

QString carimbo(const QDateTime& quando) { return quando.toString(kPadraoCarimbo); }

std::optional<QDateTime> leCarimbo(const QString& linha) {
  const QDateTime d = QDateTime::fromString(linha.left(18), kPadraoCarimbo);
  if (!d.isValid()) return std::nullopt;
  return d;
}

void gravaCarimbo(const QString& arquivo, const QDateTime& quando) {
  QString erro;
  if (!core::writeWin1252Lines(arquivo, {carimbo(quando)}, &erro))
    throw Falha(QStringLiteral("Não foi possível gravar ") + arquivo + QStringLiteral(": ") + erro);
}

QString pastaDoVendedor(int vendedor) {
  if (vendedor <= 0) return QStringLiteral("GERAL");
  return QStringLiteral("VEN") + QStringLiteral("%1").arg(vendedor, 3, 10, QLatin1Char('0'));
}

QString arquivoDeDados(const QString& nuvem, int vendedor) {
  const QString p = pastaDoVendedor(vendedor);
  return QDir(nuvem).filePath(p + QLatin1Char('/') + p + QStringLiteral(".Txt"));
}

// ---------------------------------------------------------------- the writer

void escreveDadosVendedor(db::Connection& principal, const Envio& e, QIODevice& saida, const Progresso& progresso) {
  data::Records r(principal);
  if (!e.soPedidos) {
    informa(progresso, QStringLiteral("Clientes"), {});
    const data::Where quais = e.todosClientes ? data::Where() : data::Where::eq("CODVEN", e.vendedor);
    const reg::Leiaute& cli = reg::leiaute(QStringLiteral("001"));
    for (const data::Row& c : r.list("CLIENTE", quais, {QStringLiteral("CODIGO")})) {
      informa(progresso, QStringLiteral("Clientes"), c.toText("CGC"));
      const auto l = reg::linha(cli, c);
      if (!l) continue;
      escreve(saida, *l);
      escreveMemo(saida, QStringLiteral("LCO"), c.toText("REFERENCIACOMERCIAL"));
      escreveMemo(saida, QStringLiteral("LRE"), c.toText("REFERENCIAREPRESENTANTE"));
      escreveMemo(saida, QStringLiteral("LOB"), c.toText("OBSERVACAO"));
    }
  }

  informa(progresso, QStringLiteral("Pedidos"), {});
  escreve(saida, reg::linhaPeriodo(e.inicio, e.fim));
  data::Where periodo;
  periodo.add("DATAPEDIDO", data::Where::Op::Ge, e.inicio).add("DATAPEDIDO", data::Where::Op::Le, e.fim);
  if (e.vendedor != 0) periodo.andEq("CODIGOVENDEDOR", e.vendedor);
  const reg::Leiaute& cap = reg::leiaute(QStringLiteral("006"));
  const reg::Leiaute& fin = reg::leiaute(QStringLiteral("008"));
  const reg::Leiaute& ite = reg::leiaute(QStringLiteral("007"));
  const reg::Leiaute& des = reg::leiaute(QStringLiteral("088"));
  QVector<data::Row> capas;
  for (const data::Row& p : r.list("CAPPED", periodo, {QStringLiteral("PEDIDO")}))
    if (!p.isNull("VALORPEDIDO")) capas << p;  // never calculated: left out
  // the orders' lines read a block of orders at a time, not a statement an order
  constexpr int kBloco = 500;
  for (qsizetype inicio = 0; inicio < capas.size(); inicio += kBloco) {
    const qsizetype fim = std::min<qsizetype>(capas.size(), inicio + kBloco);
    QVariantList numeros;
    for (qsizetype k = inicio; k < fim; ++k) numeros << capas[k].toInt("PEDIDO");
    QHash<int, QVector<data::Row>> finais, itens;
    QHash<QString, QVector<data::Row>> descontos;  // by order, product and colour
    const data::Where dosPedidos = data::Where().in("PEDIDO", numeros);
    for (const data::Row& d : r.list("PERMULFIN", dosPedidos, {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")}))
      finais[d.toInt("PEDIDO")] << d;
    for (const data::Row& i : r.list("IMPPED", dosPedidos, {QStringLiteral("PEDIDO"), QStringLiteral("ITEM")}))
      itens[i.toInt("PEDIDO")] << i;
    auto chave = [](int pedido, const QString& produto, const QString& cor) -> QString {
      return QString::number(pedido) + QChar(0) + produto + QChar(0) + cor;
    };
    for (const data::Row& d : r.list("PERMUL", dosPedidos, {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")}))
      descontos[chave(d.toInt("PEDIDO"), d.toText("PRODUTO"), d.toText("COR"))] << d;

    for (qsizetype k = inicio; k < fim; ++k) {
      const data::Row& p = capas[k];
      const auto cabeca = reg::linha(cap, p);
      if (!cabeca) continue;
      const int pedido = p.toInt("PEDIDO");
      escreve(saida, *cabeca);
      informa(progresso, QStringLiteral("Pedidos"), QString::number(pedido));
      escreveMemo(saida, QStringLiteral("OBS"), p.toText("OBSERVACAO"));
      for (const data::Row& d : finais.value(pedido))
        if (const auto l = reg::linha(fin, d)) escreve(saida, *l);
      for (const data::Row& i : itens.value(pedido)) {
        const auto l = reg::linha(ite, i);
        if (!l) continue;
        escreve(saida, *l);
        // found by product and colour, as the order window keeps them
        const QString k2 = chave(pedido, chaveDesconto(i.toText("PRODUTO"), false), chaveDesconto(i.toText("COR"), true));
        for (const data::Row& d : descontos.value(k2))
          if (const auto dl = reg::linha(des, d)) escreve(saida, *dl);
      }
    }
  }
}

void escreveGeral(db::Connection& transferencia, const QDateTime& quando, QIODevice& saida) {
  escreve(saida, core::toWin1252(carimbo(quando)));
  const auto senha = data::Records(transferencia).read("VENSEN", data::Where::eq("CODVEN", 999));
  if (!senha) return;
  escreve(saida, core::toWin1252(senha->isNull("SENHA") ? QStringLiteral("SEM SENHA") : senha->toText("SENHA")));
}

// ---------------------------------------------------------------- the reader

namespace {

QList<QByteArray> linhasDo(const QByteArray& conteudo) {
  QList<QByteArray> linhas = conteudo.split('\n');
  for (QByteArray& l : linhas)
    if (l.endsWith('\r')) l.chop(1);
  if (!linhas.isEmpty() && linhas.last().isEmpty()) linhas.removeLast();
  return linhas;
}

bool ePeriodo(const QByteArray& l) { return l.startsWith("006DATA"); }
bool eCorpo(const QByteArray& codigo) { return codigo == "007" || codigo == "008" || codigo == "088"; }

struct Periodo {
  QDate inicio, fim;
};
std::optional<Periodo> periodoDe(const QByteArray& l) {
  const QString s = QString::fromLatin1(l);
  Periodo p{QDate::fromString(s.mid(7, 10), QStringLiteral("dd/MM/yyyy")),
            QDate::fromString(s.mid(17, 10), QStringLiteral("dd/MM/yyyy"))};
  if (!p.inicio.isValid() || !p.fim.isValid()) return std::nullopt;
  return p;
}

data::Where pedidosDoPeriodo(const Periodo& p, int vendedor) {
  data::Where w;
  w.add("DATAPEDIDO", data::Where::Op::Ge, p.inicio).add("DATAPEDIDO", data::Where::Op::Le, p.fim);
  w.add("CODIGOVENDEDOR", vendedor == 0 ? data::Where::Op::EqOrNull : data::Where::Op::Eq, vendedor);
  return w;
}

// Whether anything of an order of that number is stored: its header, items
// or discounts.
bool pedidoGuardado(data::Records& r, int pedido) {
  const documents::DocumentKind& k = documents::orderKind();
  const data::Where w = data::Where::eq("PEDIDO", pedido);
  for (const QString& t : {k.headerTable, k.itemTable, k.itemDiscountTable, k.finalDiscountTable})
    if (r.exists(t, w)) return true;
  return false;
}

// Deletes stored orders whole, inside a work over the main and the
// transfer databases, but for their money records: the office's invoices,
// titles and commission movements reach this desk with its copies of the
// databases, never in the file, so they stay for the order's copy that
// comes back (or for the office's next copy). What the file does not bring
// back either (the split, the complement, the sent status, the history)
// goes, or the file's copy of the number would inherit it.
void eliminaPedidos(data::Work& w, const QVariantList& pedidos) {
  documents::eliminaDocumentos(w, documents::orderKind(), pedidos, documents::Dinheiro::Fica);
}

// The text of a memo group: every line's text followed by CR LF.
QString textoDoGrupo(const QList<QByteArray>& linhas) {
  QString t;
  for (const QByteArray& l : linhas) t += core::fromWin1252(reg::campos(l, 1).first()) + QStringLiteral("\r\n");
  return t;
}

// A company or personal number that identifies a customer: valid, not the
// zero numbers, not a blank mask.
bool identifica(const QString& cgc) {
  if (cgc.startsWith(QLatin1String("  "))) return false;
  if (cgc == QLatin1String("00.000.000/0000-00") || cgc == core::kCpfZerado) return false;
  return core::ValidaCpf(cgc) || core::ValidaCnpj(cgc);
}

class Leitor {
 public:
  Leitor(data::DataModule& dm, int vendedor, const Progresso& p) : m_dm(dm), m_vendedor(vendedor), m_p(p) {}

  void cliente(const QByteArray& linha, const QHash<QString, QList<QByteArray>>& memos, Importacao& res) {
    informa(m_p, QStringLiteral("Cliente"), {});
    auto v = reg::le(reg::leiaute(QStringLiteral("001")), linha, QDate::currentDate());
    if (!v) {
      ++res.descartados;
      return;
    }
    const int codigo = v->value("CODIGO").toInt();
    QString cgc = v->value("CGC").toString();
    if (cgc == core::kCnpjVazio) cgc = QStringLiteral("00.000.000/0000-00");
    else if (cgc == QLatin1String("   .   .   -  ")) cgc = core::kCpfZerado;
    v->set("CGC", cgc);
    informa(m_p, QStringLiteral("Cliente"), cgc);
    v->set("OBSERVACAO", QStringLiteral("A"));
    v->set("REFERENCIACOMERCIAL", QStringLiteral("B"));
    v->set("REFERENCIAREPRESENTANTE", QStringLiteral("C"));
    for (auto it = memos.constBegin(); it != memos.constEnd(); ++it) {
      const QString coluna = reg::colunaDoMemo(it.key());
      if (!coluna.isEmpty()) v->set(coluna, textoDoGrupo(it.value()));
    }
    try {
      // a customer that carries the incoming one's number under another code
      std::optional<int> antigo;
      if (identifica(cgc))
        if (const auto outro = lote().read("CLIENTE", data::Where::eq("CGC", cgc)))
          if (outro->toInt("CODIGO") != codigo) antigo = outro->toInt("CODIGO");
      if (!antigo) {
        const bool ok = registro([&](data::Records& r) {
          r.remove("CLIENTE", data::Where::eq("CODIGO", codigo));
          r.insert("CLIENTE", *v);
        });
        ++(ok ? res.clientes : res.descartados);
        return;
      }
      // everything that carries the old code goes to the new one, or it
      // would point at nobody (or at whoever takes the code next); titles,
      // invoices and claims live in the transfer database: a transaction
      // over both, alone
      confirma();
      data::Work w(m_dm, {data::DbKind::Main, data::DbKind::Trans});
      w.remove("CLIENTE", data::Where::eq("CODIGO", codigo));
      w.remove("CLIENTE", data::Where::eq("CODIGO", *antigo));
      data::Usos::passaCodigo(w, QStringLiteral("CLIENTE"), *antigo, codigo);
      w.insert("CLIENTE", *v);
      w.commit();
      ++res.clientes;
    } catch (const db::Error&) {
      ++res.descartados;
    }
  }

  // An order header with its note, and the items and discounts after it:
  // the stored order is deleted only together with the insert of the new
  // header, and the order's lines go with it, each dropped alone when the
  // database refuses it.
  void capa(const QByteArray& linha, const QList<QByteArray>& obs, const QList<QByteArray>& corpo, Importacao& res) {
    auto v = reg::le(reg::leiaute(QStringLiteral("006")), linha, QDate::currentDate());
    if (v) {
      const int pedido = v->value("PEDIDO").toInt();
      informa(m_p, QStringLiteral("Capa do pedido"), QString::number(pedido));
      v->set("OBSERVACAO", textoDoGrupo(obs));
      Importacao parcial;
      auto insere = [&](data::Records& r) {
        parcial = Importacao();
        r.insert("CAPPED", *v);
        for (const QByteArray& l : corpo) linhaSimples(r, l, parcial);
      };
      bool ok = false;
      if (!pedidoGuardado(lote(), pedido)) {
        ok = registro(insere);
      } else {
        // what is kept of the stored order lies in both databases: a
        // transaction over both, alone (a refused line is undone by itself)
        try {
          confirma();
          data::Work w(m_dm, {data::DbKind::Main, data::DbKind::Trans});
          eliminaPedidos(w, {pedido});
          insere(w.on(data::DbKind::Main));
          w.commit();
          ok = true;
        } catch (const db::Error&) {
        }
      }
      if (ok) {
        ++res.pedidos;
        res.itens += parcial.itens;
        res.descontos += parcial.descontos;
        res.descartados += parcial.descartados;
        return;
      }
    }
    ++res.descartados;
    // the lines carry their own order number: they go in without the header
    for (const QByteArray& l : corpo) registro([&](data::Records& r) { linhaSimples(r, l, res); });
  }

  // Records go a batch at a time in one transaction, each inside a
  // savepoint: a refused record is undone alone, and the disk is flushed
  // once a batch instead of once a record.
  template <typename F>
  bool registro(F&& f) {
    data::Records& r = lote();
    db::execute(m_dm.main(), QStringLiteral("SAVEPOINT REGISTRO"));
    try {
      f(r);
    } catch (const db::Error&) {
      db::execute(m_dm.main(), QStringLiteral("ROLLBACK TO SAVEPOINT REGISTRO"));
      return false;
    }
    db::execute(m_dm.main(), QStringLiteral("RELEASE SAVEPOINT REGISTRO ONLY"));
    if (++m_noLote >= kLote) confirma();
    return true;
  }
  data::Records& lote() {
    if (!m_lote) m_lote = std::make_unique<data::Work>(m_dm, std::initializer_list<data::DbKind>{data::DbKind::Main});
    return m_lote->on(data::DbKind::Main);
  }
  void confirma() {
    if (!m_lote) return;
    m_lote->commit();
    m_lote.reset();
    m_noLote = 0;
  }

  // Items and discounts: plain inserts; one already stored is dropped.
  void linhaSimples(data::Records& r, const QByteArray& linha, Importacao& res) {
    const QByteArray codigo = reg::codigo(linha);
    const reg::Leiaute& l = reg::leiaute(QString::fromLatin1(codigo));
    informa(m_p, codigo == "007" ? QStringLiteral("Corpo do pedido")
                 : codigo == "008" ? QStringLiteral("Descontos Múltiplos")
                                   : QStringLiteral("Descontos Múlt.Corpo"),
            {});
    const auto v = reg::le(l, linha, QDate::currentDate());
    if (!v) {
      ++res.descartados;
      return;
    }
    try {
      r.insert(l.tabela, *v);
      ++(codigo == "007" ? res.itens : res.descontos);
    } catch (const db::Error&) {
      ++res.descartados;
    }
  }

  // The period's orders of this salesperson go before the file's arrive.
  void periodo(const QByteArray& linha, Importacao& res) {
    confirma();
    const auto p = periodoDe(linha);
    if (!p) throw Falha(QStringLiteral("PERÍODO INVÁLIDO NO ARQUIVO DE ATUALIZAÇÃO: ") + QString::fromLatin1(linha));
    informa(m_p, QStringLiteral("Eliminando pedido :"), {});
    data::Work w(m_dm, {data::DbKind::Main, data::DbKind::Trans});
    QVariantList pedidos;
    for (const data::Row& c : w.on(data::DbKind::Main)
                                  .list("CAPPED", pedidosDoPeriodo(*p, m_vendedor), {QStringLiteral("PEDIDO")},
                                        {QStringLiteral("PEDIDO")})) {
      pedidos << c.value("PEDIDO");
      informa(m_p, QStringLiteral("Eliminando pedido :"),
              QString::number(c.toInt("PEDIDO")) + QStringLiteral(" VEN.: ") + QString::number(m_vendedor));
    }
    eliminaPedidos(w, pedidos);
    w.commit();
    res.eliminados += int(pedidos.size());
    informa(m_p, {}, {});
  }

 private:
  static constexpr int kLote = 200;
  data::DataModule& m_dm;
  int m_vendedor;
  Progresso m_p;
  std::unique_ptr<data::Work> m_lote;
  int m_noLote = 0;
};

}  // namespace

namespace {

// An order as the office would send it again: its date and value.
using Assinatura = std::pair<QDate, core::Money>;
using Assinaturas = QHash<int, Assinatura>;

Assinatura assinatura(const QDate& data, double valor) {
  return {data, core::Money::fromDouble(valor).rounded(2)};
}

// The orders of this computer never sent to the central office.
data::Where naoEnviados() {
  data::Where w;
  w.add("BORDERO", data::Where::Op::NeOrNull, 2).add("PEDIDOVENDEDOR", data::Where::Op::EqOrNull, 0);
  return w;
}

// The orders of the numbers among those of onde (all when no condition is
// added), looked up by key a batch at a time: an office's orders are most
// of its table.
void porNumeros(data::Records& r, const QList<int>& numeros, const data::Where& onde,
                const std::function<void(const data::Row&)>& cada) {
  for (qsizetype i = 0; i < numeros.size(); i += 250) {
    QVariantList lote;
    for (const int n : numeros.mid(i, 250)) lote << n;
    data::Where w = data::Where().in("PEDIDO", lote);
    w.andAlso(onde);
    for (const data::Row& c : r.list("CAPPED", w, {QStringLiteral("PEDIDO")})) cada(c);
  }
}

// Of this computer's unsent orders, the numbers of those that what replaces
// them does not bring back as they are: an order the office sent before
// and sends again is the office's, and nothing of it is lost.
void perdidos(const QVector<data::Row>& candidatos, const Assinaturas& chegam, QSet<int>& vao) {
  for (const data::Row& c : candidatos) {
    const auto it = chegam.constFind(c.toInt("PEDIDO"));
    if (it == chegam.cend() || *it != assinatura(c.toDate("DATAPEDIDO"), c.toDouble("VALORPEDIDO")))
      vao.insert(c.toInt("PEDIDO"));
  }
}

}  // namespace

int pedidosNaoEnviadosEliminados(db::Connection& principal, const QString& arquivo, int vendedor) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  std::optional<Periodo> periodo;
  // the orders the file carries, by number
  Assinaturas chegam;
  for (const QByteArray& l : linhasDo(f.readAll())) {
    if (ePeriodo(l)) {
      if (!periodo) periodo = periodoDe(l);
    } else if (reg::codigo(l) == "006") {
      if (const auto v = reg::le(reg::leiaute(QStringLiteral("006")), l, QDate::currentDate()))
        chegam.insert(v->value("PEDIDO").toInt(),
                      assinatura(v->value("DATAPEDIDO").toDate(), v->value("VALORPEDIDO").toDouble()));
    }
  }
  data::Records r(principal);
  QVector<data::Row> candidatos;
  if (periodo) {
    data::Where w = pedidosDoPeriodo(*periodo, vendedor);
    w.andAlso(naoEnviados());
    candidatos = r.list("CAPPED", w);
  }
  porNumeros(r, chegam.keys(), naoEnviados(), [&](const data::Row& c) { candidatos << c; });
  QSet<int> vao;
  perdidos(candidatos, chegam, vao);
  return int(vao.size());
}

int pedidosNaoEnviadosPerdidos(db::Connection& principal, db::Connection& substituto) {
  const QVector<data::Row> candidatos = data::Records(principal).list("CAPPED", naoEnviados());
  if (candidatos.isEmpty()) return 0;
  QList<int> numeros;
  for (const data::Row& c : candidatos) numeros << c.toInt("PEDIDO");
  Assinaturas chegam;
  data::Records outro(substituto);
  porNumeros(outro, numeros, data::Where(), [&](const data::Row& c) {
    chegam.insert(c.toInt("PEDIDO"), assinatura(c.toDate("DATAPEDIDO"), c.toDouble("VALORPEDIDO")));
  });
  QSet<int> vao;
  perdidos(candidatos, chegam, vao);
  return int(vao.size());
}

Importacao importaArquivo(data::DataModule& dm, const QString& arquivo, int vendedor, const Progresso& progresso) {
  Importacao res;
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return res;
  res.achou = true;
  const QList<QByteArray> linhas = linhasDo(f.readAll());
  if (f.error() != QFileDevice::NoError) {
    res.erro = QStringLiteral("Erro de leitura do arquivo de atualização: ") + f.errorString();
    return res;
  }
  f.close();
  Leitor leitor(dm, vendedor, progresso);
  // a salesperson's file of many records changes the shape of the tables
  // the lists plan by
  struct MedeNoFim {
    data::DataModule& dm;
    const Importacao& res;
    ~MedeNoFim() {
      data::estatisticas::depoisDeGravar(dm, {{QStringLiteral("CLIENTE"), res.clientes},
                                              {QStringLiteral("CAPPED"), res.pedidos},
                                              {QStringLiteral("IMPPED"), res.itens},
                                              {QStringLiteral("PERMUL"), res.descontos}});
    }
  } medeNoFim{dm, res};
  // the lines of one group, from i on; i ends past them
  auto grupo = [&linhas](qsizetype& i, const char* codigo) {
    QList<QByteArray> g;
    while (i < linhas.size() && reg::codigo(linhas[i]) == codigo) g << linhas[i++];
    return g;
  };
  try {
    qsizetype i = 0;
    while (i < linhas.size()) {
      const QByteArray& l = linhas[i++];
      const QByteArray cod = reg::codigo(l);
      if (cod == "001") {
        QHash<QString, QList<QByteArray>> memos;
        for (const char* m : {"LRS", "LRB", "LCO", "LRE", "LOB"}) {
          auto g = grupo(i, m);
          if (!g.isEmpty()) memos.insert(QString::fromLatin1(m), g);
        }
        leitor.cliente(l, memos, res);
      } else if (ePeriodo(l)) {
        leitor.periodo(l, res);
        // a period without orders ends the file
        if (i >= linhas.size() || reg::codigo(linhas[i]) != "006") {
          leitor.confirma();
          res.concluida = true;
          return res;
        }
      } else if (cod == "006") {
        const QList<QByteArray> obs = grupo(i, "OBS");
        QList<QByteArray> corpo;
        while (i < linhas.size() && eCorpo(reg::codigo(linhas[i]))) corpo << linhas[i++];
        leitor.capa(l, obs, corpo, res);
      } else if (eCorpo(cod)) {
        leitor.registro([&](data::Records& r) { leitor.linhaSimples(r, l, res); });
      }
    }
    leitor.confirma();
  } catch (const Falha& e) {
    res.erro = e.text();
    return res;
  } catch (const db::Error& e) {
    res.erro = QString::fromStdString(e.what());
    return res;
  }
  res.concluida = true;
  QFile::remove(arquivo);
  return res;
}

QString fimDaImportacao(const Importacao& res) {
  const QString feita = QStringLiteral("ATUALIZAÇÃO EFETIVADA!!!");
  if (res.descartados == 0) return feita;
  return feita + QStringLiteral("\n\n%1 REGISTRO(S) DO ARQUIVO NÃO PUDERAM SER GRAVADOS NESTE COMPUTADOR E FICARAM "
                                "COMO ESTAVAM - PEÇA À CENTRAL QUE CONFIRA ESTES DADOS")
                    .arg(res.descartados);
}

}  // namespace exchange::remoto

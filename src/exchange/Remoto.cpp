#include "exchange/Remoto.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "data/Estatisticas.h"
#include "data/Origem.h"
#include "data/Records.h"
#include "data/Usos.h"
#include "documents/DocumentKind.h"
#include "documents/Eliminacao.h"
#include "documents/Numbering.h"
#include "exchange/Falha.h"
#include "exchange/Proprios.h"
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

namespace {

// An order's lines in the file: its header, its note, its discounts over
// the total, each item followed by its discounts (found by product and
// colour, as the order window keeps them). None when the header cannot be
// written.
QList<QByteArray> linhasDoPedido(const data::Row& p, const QVector<data::Row>& finais, const QVector<data::Row>& itens,
                                 const std::function<QVector<data::Row>(const data::Row&)>& descontosDoItem) {
  const auto cabeca = reg::linha(reg::leiaute(QStringLiteral("006")), p);
  if (!cabeca) return {};
  QList<QByteArray> out{*cabeca};
  out += reg::linhasMemo(QStringLiteral("OBS"), p.toText("OBSERVACAO"));
  for (const data::Row& d : finais)
    if (const auto l = reg::linha(reg::leiaute(QStringLiteral("008")), d)) out << *l;
  for (const data::Row& i : itens) {
    const auto l = reg::linha(reg::leiaute(QStringLiteral("007")), i);
    if (!l) continue;
    out << *l;
    for (const data::Row& d : descontosDoItem(i))
      if (const auto dl = reg::linha(reg::leiaute(QStringLiteral("088")), d)) out << *dl;
  }
  return out;
}

}  // namespace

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
      const int pedido = p.toInt("PEDIDO");
      const QList<QByteArray> linhas = linhasDoPedido(p, finais.value(pedido), itens.value(pedido), [&](const data::Row& i) {
        return descontos.value(chave(pedido, chaveDesconto(i.toText("PRODUTO"), false), chaveDesconto(i.toText("COR"), true)));
      });
      if (linhas.isEmpty()) continue;
      informa(progresso, QStringLiteral("Pedidos"), QString::number(pedido));
      for (const QByteArray& l : linhas) escreve(saida, l);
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

bool identifica(const QString& cgc) { return proprios::identificaCliente(cgc); }

const QVector<const documents::DocumentKind*>& tiposDeDocumento() {
  static const QVector<const documents::DocumentKind*> t{&documents::orderKind(), &documents::quoteKind(),
                                                         &documents::warrantyKind(), &documents::bonusKind()};
  return t;
}

// A customer of a file as it is told from another: its company or
// personal number as the import stores it, and its name.
struct Identidade {
  QString cgc, nome;
};
Identidade identidadeDe(const data::Values& v) {
  QString cgc = v.value("CGC").toString();
  if (cgc == core::kCnpjVazio) cgc = QStringLiteral("00.000.000/0000-00");
  else if (cgc == QLatin1String("   .   .   -  ")) cgc = core::kCpfZerado;
  return {cgc, v.value("NOME").toString()};
}
// Whether a stored customer is the file's: the same number (and the same
// name where the number identifies nobody).
bool mesmoCliente(const data::Row& aqui, const Identidade& la) {
  const QString cgc = aqui.toText("CGC").trimmed();
  return la.cgc.trimmed() == cgc && (identifica(cgc) || la.nome == aqui.toText("NOME"));
}

// What a file carries that the import must know before its first record.
struct DoArquivo {
  QSet<int> numeros;  // the orders it carries
  int maiorNumero = 0;
  // this installation's documents the office received and sends back as
  // its own orders: by their numbers here when they were made
  QSet<int> trazidos;
  QHash<int, Identidade> clientes;  // the customers by code
  QHash<QString, int> porNumero;    // their codes by a number that identifies them
  int maiorCliente = 0;
};

DoArquivo examina(const QList<QByteArray>& linhas, const QString& id) {
  DoArquivo a;
  for (const QByteArray& l : linhas) {
    const QByteArray cod = reg::codigo(l);
    if (cod == "006" && !ePeriodo(l)) {
      const auto v = reg::le(reg::leiaute(QStringLiteral("006")), l, QDate::currentDate());
      if (!v) continue;
      const int n = v->value("PEDIDO").toInt();
      a.numeros.insert(n);
      a.maiorNumero = std::max(a.maiorNumero, n);
      if (v->value(data::origem::kColuna).toString().trimmed() == id) a.trazidos.insert(v->value(data::origem::kNumero).toInt());
    } else if (cod == "001") {
      const auto v = reg::le(reg::leiaute(QStringLiteral("001")), l, QDate::currentDate());
      if (!v) continue;
      const int c = v->value("CODIGO").toInt();
      const Identidade i = identidadeDe(*v);
      a.clientes.insert(c, i);
      if (identifica(i.cgc.trimmed())) a.porNumero.insert(i.cgc.trimmed(), c);
      a.maiorCliente = std::max(a.maiorCliente, c);
    }
  }
  return a;
}

class Leitor {
 public:
  Leitor(data::DataModule& dm, int vendedor, const Progresso& p)
      : m_dm(dm), m_vendedor(vendedor), m_p(p), m_id(data::origem::identidade()) {}

  const QString& identidade() const { return m_id; }

  // This installation's own documents before the file's records: one the
  // file brings back as the office received it goes, replaced by that
  // copy; one whose number the file gives to an order of the office's
  // moves to a new number; a customer they name that the file's customer of
  // that code would replace by another moves to a new code. Nothing of them
  // is lost. In one transaction over both databases.
  void protegeProprios(const DoArquivo& a, Importacao& res) {
    confirma();
    data::Work w(m_dm, {data::DbKind::Main, data::DbKind::Trans});
    data::Records& m = w.on(data::DbKind::Main);
    QVariantList vao;
    QList<int> semLugar;
    for (const data::Row& c : m.list("CAPPED", data::Where::eq(data::origem::kColuna, m_id), {QStringLiteral("PEDIDO")})) {
      if (!data::origem::proprio(c, m_id)) continue;
      if (a.trazidos.contains(c.toInt(data::origem::kNumero))) vao << c.value("PEDIDO");
      else if (a.numeros.contains(c.toInt("PEDIDO"))) semLugar << c.toInt("PEDIDO");
    }
    eliminaPedidos(w, vao);
    if (!semLugar.isEmpty()) {
      const documents::DocumentKind& k = documents::orderKind();
      int proximo = std::max(a.maiorNumero, m.max("CAPPED", "PEDIDO").value_or(0).toInt());
      proximo = std::max(proximo, w.on(k.reservationDatabase).max(k.reservationTable, "PEDIDO").value_or(0).toInt());
      for (const int n : semLugar) {
        do ++proximo;
        while (pedidoGuardado(m, proximo) || a.numeros.contains(proximo));
        documents::renumeraDocumento(w, k, n, proximo);
        res.levados.renumerados.push_back({documents::Kind::Order, n, proximo});
      }
    }
    clientesProprios(w, a, res);
    w.commit();
  }

  // This installation's customers, and those its documents name, that the
  // file's customer of the same code would replace by another: each moves
  // to a new code with what is its own (contacts, notes, banks...) and with
  // the documents made here that name it. One the file carries under
  // another code (the same number) is the office's there, and the file's
  // record takes it with all of that when it comes.
  void clientesProprios(data::Work& w, const DoArquivo& a, Importacao& res) {
    data::Records& m = w.on(data::DbKind::Main);
    QSet<int> deles;  // registered here: what is theirs in the transfer database is theirs too
    for (const data::Row& c : m.list("CLIENTE", data::Where::eq(data::origem::kColuna, m_id), {}, {QStringLiteral("CODIGO")}))
      if (a.clientes.contains(c.toInt("CODIGO"))) deles.insert(c.toInt("CODIGO"));
    QSet<int> quais = deles;
    for (const documents::DocumentKind* k : tiposDeDocumento())
      for (const data::Row& c : w.on(k->database).list(k->headerTable, data::Where::eq(data::origem::kColuna, m_id)))
        if (data::origem::proprio(c, m_id) && a.clientes.contains(c.toInt("CODIGOCLIENTE")))
          quais.insert(c.toInt("CODIGOCLIENTE"));
    QList<int> codigos = quais.values();
    std::sort(codigos.begin(), codigos.end());
    int acima = std::max(a.maiorCliente, m.max("CLIENTE", "CODIGO").value_or(0).toInt());
    for (const int codigo : codigos) {
      const auto aqui = m.read("CLIENTE", data::Where::eq("CODIGO", codigo));
      if (!aqui || mesmoCliente(*aqui, a.clientes.value(codigo))) continue;  // the same customer: the file's
      int novo = 0;
      do {
        novo = m.drawKey("CLIENTE", "CODIGO", acima).value_or(acima + 1);
        acima = novo;
      } while (a.clientes.contains(novo));
      data::Values v;
      for (const QString& coluna : aqui->names()) v.set(coluna, aqui->value(coluna));
      v.set("CODIGO", novo);
      m.insert("CLIENTE", v);
      for (const data::Usos::Satelite& s : proprios::satelitesDoCliente()) {
        const data::DbKind banco = data::tableDef(s.tabela).db;
        // the transfer database is the office's copy: what is there of a
        // customer not registered here is the office's customer's
        if (banco == data::DbKind::Local || (banco == data::DbKind::Trans && !deles.contains(codigo))) continue;
        if (!m_dm.connection(banco).hasTable(s.tabela)) continue;
        w.update(s.tabela, data::Where(s.dono).andEq(s.coluna, codigo), {{s.coluna, novo}});
      }
      for (const documents::DocumentKind* k : tiposDeDocumento())
        for (const data::Row& c : w.on(k->database).list(k->headerTable,
                                                          data::Where::eq(data::origem::kColuna, m_id).andEq("CODIGOCLIENTE", codigo)))
          if (data::origem::proprio(c, m_id))
            w.on(k->database).update(k->headerTable, data::Where::eq("PEDIDO", c.toInt("PEDIDO")), {{"CODIGOCLIENTE", novo}});
      // the file's record of its number takes it under its code there
      const int fica = a.porNumero.value(aqui->toText("CGC").trimmed(), novo);
      res.levados.clientes.push_back({codigo, identifica(aqui->toText("CGC").trimmed()) ? fica : novo, aqui->toText("NOME")});
    }
  }

  void cliente(const QByteArray& linha, const QHash<QString, QList<QByteArray>>& memos, Importacao& res) {
    informa(m_p, QStringLiteral("Cliente"), {});
    auto v = reg::le(reg::leiaute(QStringLiteral("001")), linha, QDate::currentDate());
    if (!v) {
      ++res.descartados;
      return;
    }
    const int codigo = v->value("CODIGO").toInt();
    const QString cgc = identidadeDe(*v).cgc;
    v->set("CGC", cgc);
    // the office's customer; one sent by a program that kept no origin too
    if (v->value(data::origem::kColuna).toString().trimmed().isEmpty()) v->set(data::origem::kColuna, data::origem::kCentral);
    informa(m_p, QStringLiteral("Cliente"), cgc);
    v->set("OBSERVACAO", QStringLiteral("A"));
    v->set("REFERENCIACOMERCIAL", QStringLiteral("B"));
    v->set("REFERENCIAREPRESENTANTE", QStringLiteral("C"));
    for (auto it = memos.constBegin(); it != memos.constEnd(); ++it) {
      const QString coluna = reg::colunaDoMemo(it.key());
      if (!coluna.isEmpty()) v->set(coluna, textoDoGrupo(it.value()));
    }
    try {
      // a customer that carries the incoming one's number under another
      // code: the same customer, registered here (or before the origin was
      // kept); one of the office's under another code is another of its
      // customers that happens to share the number, and stays as it is
      std::optional<int> antigo;
      if (identifica(cgc))
        for (const data::Row& o : lote().list("CLIENTE", data::Where::eq("CGC", cgc), {},
                                              {QStringLiteral("CODIGO"), data::origem::kColuna}))
          if (o.toInt("CODIGO") != codigo && (data::origem::semOrigem(o) || data::origem::clienteProprio(o, m_id))) {
            antigo = o.toInt("CODIGO");
            break;
          }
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
      // the office's order (or its copy of one made elsewhere): one sent
      // by a program that kept no origin is the office's
      if (v->value(data::origem::kColuna).toString().trimmed().isEmpty())
        v->set(data::origem::kColuna, data::origem::kCentral).set(data::origem::kNumero, pedido);
      else if (v->value(data::origem::kNumero).toInt() <= 0)
        v->set(data::origem::kNumero, pedido);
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
                                        {QStringLiteral("PEDIDO"), QStringLiteral("PEDIDOVENDEDOR"), data::origem::kColuna})) {
      // made here: kept (protegeProprios moved it out of the file's way)
      if (data::origem::proprio(c, m_id)) continue;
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
  QString m_id;
};

}  // namespace

namespace {

// A header line without the origin's fields, which a file written before
// the origin was kept lacks and the office's copy of an order fills.
QByteArray semOrigem(const QByteArray& linha) {
  if (reg::codigo(linha) != "006") return linha;
  const reg::Leiaute& l = reg::leiaute(QStringLiteral("006"));
  QList<QByteArray> f = reg::campos(linha, int(l.campos.size()));
  for (qsizetype i = qsizetype(l.campos.size()) - 1; i >= 0; --i)
    if (l.campos[size_t(i)].coluna == data::origem::kColuna || l.campos[size_t(i)].coluna == data::origem::kNumero)
      f.removeAt(i);
  return linha.left(3) + QByteArray(1, reg::kSeparador) + f.join(reg::kSeparador);
}

// The lines of a stored order as the office writes them, to be compared
// with the file's.
QList<QByteArray> linhasGuardadas(data::Records& r, const data::Row& capa) {
  const data::Where w = data::Where::eq("PEDIDO", capa.toInt("PEDIDO"));
  const QVector<data::Row> descontos = r.list("PERMUL", w, {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")});
  QList<QByteArray> l = linhasDoPedido(capa, r.list("PERMULFIN", w, {QStringLiteral("PEDIDO"), QStringLiteral("SEQ")}),
                                       r.list("IMPPED", w, {QStringLiteral("PEDIDO"), QStringLiteral("ITEM")}),
                                       [&](const data::Row& i) {
                                         QVector<data::Row> d;
                                         for (const data::Row& x : descontos)
                                           if (x.toText("PRODUTO") == chaveDesconto(i.toText("PRODUTO"), false) &&
                                               x.toText("COR") == chaveDesconto(i.toText("COR"), true))
                                             d << x;
                                         return d;
                                       });
  for (QByteArray& x : l) x = semOrigem(x);
  return l;
}

}  // namespace

int pedidosSemOrigemEliminados(db::Connection& principal, const QString& arquivo, int vendedor) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  std::optional<Periodo> periodo;
  // the orders the file carries, by number: their lines
  QHash<int, QList<QByteArray>> chegam;
  QList<QByteArray>* atual = nullptr;
  for (const QByteArray& l : linhasDo(f.readAll())) {
    if (ePeriodo(l)) {
      if (!periodo) periodo = periodoDe(l);
      atual = nullptr;
    } else if (reg::codigo(l) == "006") {
      const auto v = reg::le(reg::leiaute(QStringLiteral("006")), l, QDate::currentDate());
      atual = v ? &chegam[v->value("PEDIDO").toInt()] : nullptr;
      if (atual) *atual = {semOrigem(l)};
    } else if (atual && (reg::codigo(l) == "OBS" || eCorpo(reg::codigo(l)))) {
      *atual << l;
    } else {
      atual = nullptr;
    }
  }
  data::Records r(principal);
  // stored before the origin was kept, never sent nor received
  auto candidato = [](const data::Row& c) {
    return data::origem::semOrigem(c) && c.toInt("BORDERO") != 2 && c.toInt("PEDIDOVENDEDOR") <= 0;
  };
  QHash<int, data::Row> candidatos;
  if (periodo)
    for (const data::Row& c : r.list("CAPPED", pedidosDoPeriodo(*periodo, vendedor)))
      if (candidato(c)) candidatos.insert(c.toInt("PEDIDO"), c);
  const QList<int> numeros = chegam.keys();
  for (qsizetype i = 0; i < numeros.size(); i += 250) {
    QVariantList lote;
    for (const int n : numeros.mid(i, 250)) lote << n;
    for (const data::Row& c : r.list("CAPPED", data::Where().in("PEDIDO", lote)))
      if (candidato(c)) candidatos.insert(c.toInt("PEDIDO"), c);
  }
  int vao = 0;
  for (const data::Row& c : candidatos) {
    const auto it = chegam.constFind(c.toInt("PEDIDO"));
    if (it == chegam.cend() || *it != linhasGuardadas(r, c)) ++vao;
  }
  return vao;
}

int clientesSemOrigemSubstituidos(data::DataModule& dm, const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const QString id = data::origem::identidade();
  const DoArquivo a = examina(linhasDo(f.readAll()), id);
  if (a.clientes.isEmpty()) return 0;
  QSet<int> deDocumentos;  // moved out of the file's way, never replaced
  for (const documents::DocumentKind* k : tiposDeDocumento())
    for (const data::Row& c : data::Records(dm.connection(k->database)).list(k->headerTable, data::Where::eq(data::origem::kColuna, id)))
      if (data::origem::proprio(c, id)) deDocumentos.insert(c.toInt("CODIGOCLIENTE"));
  int vao = 0;
  const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("CGC"), QStringLiteral("NOME"), data::origem::kColuna};
  for (const data::Row& c : data::Records(dm.main()).list("CLIENTE", {}, data::Records::asStored(), colunas)) {
    const int codigo = c.toInt("CODIGO");
    const auto la = a.clientes.constFind(codigo);
    if (la == a.clientes.cend() || !data::origem::semOrigem(c) || deDocumentos.contains(codigo)) continue;
    const QString cgc = c.toText("CGC").trimmed();
    if (!mesmoCliente(c, *la) && !(identifica(cgc) && a.porNumero.contains(cgc))) ++vao;
  }
  return vao;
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
    Leitor leitor(dm, vendedor, progresso);
    leitor.protegeProprios(examina(linhas, leitor.identidade()), res);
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
    res.erro = e.text();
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

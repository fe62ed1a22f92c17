#include "exchange/Proprios.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <memory>

#include "data/Origem.h"
#include "documents/Eliminacao.h"
#include "platform/core/CpfCnpj.h"

namespace exchange::proprios {

using data::DbKind;
using data::Row;
using data::Values;
using data::Where;
using documents::DocumentKind;
using documents::Kind;

namespace {

const QVector<const DocumentKind*>& tipos() {
  static const QVector<const DocumentKind*> t{&documents::orderKind(), &documents::quoteKind(),
                                              &documents::warrantyKind(), &documents::bonusKind()};
  return t;
}

QString nomeDe(Kind k) { return documents::kindOf(k).name.toUpper(); }
QString plural(Kind k) {
  return k == Kind::Bonus ? QStringLiteral("BONIFICAÇÃO(ÕES)") : nomeDe(k) + QStringLiteral("(S)");
}

// Columns a row's copy leaves as they are or the mark itself.
bool foraDaComparacao(const QString& coluna) {
  return coluna == QLatin1String("SEL") || coluna == data::origem::kColuna || coluna == data::origem::kNumero;
}

// The rows of a table that meet w, in the order of its key.
QVector<Row> linhas(db::Connection& c, const QString& tabela, const Where& w) {
  return data::Records(c).list(tabela, w);
}

// Whether two databases' rows of a table are the same, column by column
// (the in-use mark and the origin aside).
bool mesmasLinhas(const QString& tabela, const QVector<Row>& x, const QVector<Row>& y) {
  if (x.size() != y.size()) return false;
  const data::TableDef& t = data::tableDef(tabela);
  for (qsizetype i = 0; i < x.size(); ++i)
    for (const data::ColumnDef& c : t.columns) {
      if (foraDaComparacao(c.name)) continue;
      if (x[i].has(c.name) != y[i].has(c.name)) return false;
      if (x[i].has(c.name) && !data::sameStored(c, x[i].value(c.name), y[i].value(c.name))) return false;
    }
  return true;
}

bool identifica(const QString& cgc) { return identificaCliente(cgc); }

// The customer of the other database that is this one: the same code with
// the same company or personal number (and the same name where that number
// identifies nobody), or the same number under another code.
std::optional<int> mesmoCliente(const data::Records& outro, const Row& aqui) {
  const int codigo = aqui.toInt("CODIGO");
  const QString cgc = aqui.toText("CGC").trimmed();
  const auto la = outro.read("CLIENTE", Where::eq("CODIGO", codigo), {QStringLiteral("CGC"), QStringLiteral("NOME")});
  if (la && la->toText("CGC").trimmed() == cgc && (identifica(cgc) || la->toText("NOME") == aqui.toText("NOME")))
    return codigo;
  if (identifica(cgc))
    if (const auto o = outro.read("CLIENTE", Where::eq("CGC", aqui.toText("CGC")), {QStringLiteral("CODIGO")}))
      return o->toInt("CODIGO");
  return std::nullopt;
}

// The key a copied row of a customer's table takes anew: its one key
// column, when that is not the customer's code (a contact's own code).
QString chaveNova(const data::Usos::Satelite& s) {
  const QStringList& k = data::tableDef(s.tabela).key;
  return k.size() == 1 && k.first().compare(s.coluna, Qt::CaseInsensitive) != 0 ? k.first() : QString();
}

class Levador {
 public:
  Levador(const Bancos& b, const QString& id) : m_b(b), m_id(id) {}

  Resultado leva() {
    for (int k = 0; k < 3; ++k)
      if (m_b.novo[k]) m_transacoes[k] = std::make_unique<db::Transaction>(*m_b.novo[k]);
    for (int k = 0; k < 3; ++k)
      if (m_b.novo[k]) marcaDaCentral(DbKind(k));
    clientesProprios();
    for (const DocumentKind* k : tipos()) doTipo(*k);
    clientesSemOrigem();
    for (auto& t : m_transacoes)
      if (t) t->commit();
    return m_r;
  }

 private:
  db::Connection& vivo(DbKind k) const { return *m_b.vivo[int(k)]; }
  db::Connection* novo(DbKind k) const { return m_b.novo[int(k)]; }

  // Stored at an office that kept no origin yet: the office's, never
  // taken for this installation's own.
  void marcaDaCentral(DbKind k) { data::origem::marcaSemOrigem(*novo(k), k, data::origem::kCentral); }

  void doTipo(const DocumentKind& k) {
    const bool substituido = novo(k.database) != nullptr;
    bool companheirasSubstituidas = false;
    for (const documents::Companheira& c : documents::companheiras(k))
      if (!c.dinheiro && novo(data::tableDef(c.tabela).db)) companheirasSubstituidas = true;
    if (!substituido && !companheirasSubstituidas) return;
    db::Connection& v = vivo(k.database);
    if (!v.hasTable(k.headerTable)) return;

    QVector<Row> proprios, semOrigem;
    for (const Row& capa : data::Records(v).list(k.headerTable, Where::eq(data::origem::kColuna, m_id)))
      if (data::origem::proprio(capa, m_id)) proprios << capa;
    if (substituido) {
      Where antigos;
      antigos.add(data::origem::kColuna, Where::Op::IsNull);
      semOrigem = data::Records(v).list(k.headerTable, antigos);
      semOrigem += data::Records(v).list(k.headerTable, Where::eq(data::origem::kColuna, QStringLiteral(".")));
    }
    if (!substituido) {
      // the documents stay where they are: what of them lives in a
      // database that is replaced goes along, over the office's rows of
      // their numbers there
      for (const Row& capa : proprios) companheirasDe(k, capa.toInt("PEDIDO"), capa.toInt("PEDIDO"));
      return;
    }

    db::Connection& n = *novo(k.database);
    data::Records rn(n);
    // the office holds a document of this installation once it received it
    QSet<int> recebidos;
    for (const Row& r : rn.list(k.headerTable, Where::eq(data::origem::kColuna, m_id), {}, {data::origem::kNumero}))
      recebidos.insert(r.toInt(data::origem::kNumero));

    QVector<Row> aLevar;
    for (const Row& capa : proprios)
      if (!recebidos.contains(capa.toInt(data::origem::kNumero))) aLevar << capa;
    // numbers free in the new databases keep; the others get new ones,
    // past every number there and every number kept
    QSet<int> mantidos;
    QVector<const Row*> semLugar;
    for (const Row& capa : aLevar) {
      const int numero = capa.toInt("PEDIDO");
      if (livre(k, numero)) mantidos.insert(numero);
      else semLugar << &capa;
    }
    int proximo = 0;
    if (!semLugar.isEmpty()) {
      proximo = rn.max(k.headerTable, QStringLiteral("PEDIDO")).value_or(0).toInt();
      if (db::Connection* reservas = novo(k.reservationDatabase) ? novo(k.reservationDatabase) : &vivo(k.reservationDatabase))
        if (reservas->hasTable(k.reservationTable))
          proximo = std::max(proximo, data::Records(*reservas).max(k.reservationTable, QStringLiteral("PEDIDO")).value_or(0).toInt());
      for (const int m : mantidos) proximo = std::max(proximo, m);
    }
    for (const Row& capa : aLevar) {
      const int de = capa.toInt("PEDIDO");
      int para = de;
      if (!mantidos.contains(de)) {
        do ++proximo;
        while (!livre(k, proximo));
        para = proximo;
        m_r.levados.renumerados.push_back({k.kind, de, para});
      }
      documento(k, capa, para);
      ++m_r.levados.mantidos[k.kind];
    }

    // stored before the origin was kept: an order sent or received went
    // through the office; any other the new databases do not hold as it
    // is here would be lost
    QList<int> candidatos;
    for (const Row& capa : semOrigem)
      if (k.kind != Kind::Order || (capa.toInt("BORDERO") != 2 && capa.toInt("PEDIDOVENDEDOR") <= 0))
        candidatos << capa.toInt("PEDIDO");
    m_r.semOrigem[k.kind] += naoGuardadosComoEstao(k, candidatos);
    if (m_r.semOrigem.value(k.kind) == 0) m_r.semOrigem.documentos.remove(k.kind);
  }

  // Of the documents of these numbers, how many the new database does not
  // hold as they are here, line by line; a few hundred at a time (a desk
  // that took the office's orders before may hold most of them).
  int naoGuardadosComoEstao(const DocumentKind& k, const QList<int>& numeros) {
    int n = 0;
    const QStringList tabelas{k.headerTable, k.itemTable, k.itemDiscountTable, k.finalDiscountTable};
    for (qsizetype i = 0; i < numeros.size(); i += 250) {
      const QList<int> lote = numeros.mid(i, 250);
      QVariantList valores;
      for (const int x : lote) valores << x;
      const Where w = Where().in("PEDIDO", valores);
      QSet<int> diferentes;
      try {
        for (const QString& t : tabelas) {
          QHash<int, QVector<Row>> aqui, la;
          for (const Row& r : linhas(vivo(k.database), t, w)) aqui[r.toInt("PEDIDO")] << r;
          for (const Row& r : linhas(*novo(k.database), t, w)) la[r.toInt("PEDIDO")] << r;
          for (const int x : lote)
            if (!mesmasLinhas(t, aqui.value(x), la.value(x))) diferentes.insert(x);
        }
      } catch (const db::Error&) {
        // a table the new database cannot give as this one: not held as they are
        for (const int x : lote) diferentes.insert(x);
      }
      n += int(diferentes.size());
    }
    return n;
  }

  // No header, item or discount of the number in the new database.
  bool livre(const DocumentKind& k, int numero) {
    data::Records r(*novo(k.database));
    const Where w = Where::eq("PEDIDO", numero);
    for (const QString& t : {k.headerTable, k.itemTable, k.itemDiscountTable, k.finalDiscountTable})
      if (r.exists(t, w)) return false;
    return true;
  }

  // The columns of a table in the new database that the catalogue knows.
  const QStringList& colunas(db::Connection& c, const QString& tabela) {
    const QString chave = c.name() + QLatin1Char('|') + tabela;
    auto it = m_colunas.find(chave);
    if (it == m_colunas.end()) {
      QStringList cs;
      const data::TableDef& t = data::tableDef(tabela);
      for (const QString& nome : c.columns(tabela))
        if (t.column(nome)) cs << nome;
      it = m_colunas.insert(chave, cs);
    }
    return *it;
  }
  Values valores(db::Connection& destino, const QString& tabela, const Row& r) {
    Values v;
    for (const QString& c : colunas(destino, tabela))
      if (r.has(c)) v.set(c, r.value(c));
    return v;
  }

  // Rows of a table from the live database into the new one, under the
  // number para; a row with a key of its own takes a new one there.
  void copiaLinhas(db::Connection& de, db::Connection& para, const QString& tabela, const QString& coluna, int numero,
                   int novoNumero, const QString& chavePropria = QString(), Where quais = {}) {
    if (!de.hasTable(tabela) || !para.hasTable(tabela)) return;
    data::Records rp(para);
    for (const Row& r : data::Records(de).list(tabela, quais.andEq(coluna, numero))) {
      Values v = valores(para, tabela, r);
      v.set(coluna, novoNumero);
      if (chavePropria.isEmpty()) rp.insert(tabela, v);
      else {
        v.remove(chavePropria);
        rp.insertNextKey(tabela, chavePropria, v);
      }
    }
  }

  // What lives outside the header, items and discounts, into the replaced
  // databases (money records stay with the office's: they come from it).
  void companheirasDe(const DocumentKind& k, int de, int para) {
    for (const documents::Companheira& c : documents::companheiras(k)) {
      if (c.dinheiro) continue;
      const DbKind banco = data::tableDef(c.tabela).db;
      db::Connection* n = novo(banco);
      if (!n || !n->hasTable(c.tabela)) continue;
      data::Records(*n).remove(c.tabela, Where::eq(c.coluna, para));
      copiaLinhas(vivo(banco), *n, c.tabela, c.coluna, de, para, c.chavePropria);
    }
  }

  void documento(const DocumentKind& k, const Row& capa, int para) {
    const int de = capa.toInt("PEDIDO");
    db::Connection& n = *novo(k.database);
    Values h = valores(n, k.headerTable, capa);
    h.set("PEDIDO", para);
    if (novo(DbKind::Main)) h.set("CODIGOCLIENTE", cliente(capa.toInt("CODIGOCLIENTE")));
    data::Records(n).insert(k.headerTable, h);
    for (const QString& t : {k.itemTable, k.itemDiscountTable, k.finalDiscountTable})
      copiaLinhas(vivo(k.database), n, t, QStringLiteral("PEDIDO"), de, para);
    companheirasDe(k, de, para);
  }

  // This installation's customers, before its documents: each one the
  // office has is that one from now on; the others go into the new main
  // database with what is theirs, under their codes where free and under
  // new ones (said) past every code there where the office gave theirs to
  // another customer. With the main database staying, what is theirs in a
  // database replaced goes along.
  void clientesProprios() {
    if (!vivo(DbKind::Main).hasTable(data::origem::kClientes)) return;
    const QVector<Row> proprios =
        data::Records(vivo(DbKind::Main)).list(data::origem::kClientes, Where::eq(data::origem::kColuna, m_id));
    if (!novo(DbKind::Main)) {
      for (const Row& c : proprios) satelites(c.toInt("CODIGO"), c.toInt("CODIGO"), true);
      return;
    }
    const data::Records n(*novo(DbKind::Main));
    QVector<const Row*> semLugar;
    for (const Row& c : proprios) {
      const int codigo = c.toInt("CODIGO");
      if (const auto la = mesmoCliente(n, c)) m_clientes.insert(codigo, *la);
      else if (codigoLivre(codigo)) leva(c, codigo);
      else semLugar << &c;
    }
    for (const Row* c : semLugar) leva(*c, codigoNovo());
  }

  // Customers stored here before the origin was kept that the new main
  // database does not have, the ones this installation's documents name
  // aside (carried with them): lost unless the user says no.
  void clientesSemOrigem() {
    if (!novo(DbKind::Main) || !vivo(DbKind::Main).hasTable(data::origem::kClientes)) return;
    // the new database's customers read once: by code, by number
    QHash<int, std::pair<QString, QString>> porCodigo;
    QSet<QString> numeros;
    const QStringList colunas{QStringLiteral("CODIGO"), QStringLiteral("CGC"), QStringLiteral("NOME"), data::origem::kColuna};
    for (const Row& r : data::Records(*novo(DbKind::Main)).list(data::origem::kClientes, {}, data::Records::asStored(), colunas)) {
      const QString cgc = r.toText("CGC").trimmed();
      porCodigo.insert(r.toInt("CODIGO"), {cgc, r.toText("NOME")});
      if (identifica(cgc)) numeros.insert(cgc);
    }
    for (const Row& c : data::Records(vivo(DbKind::Main)).list(data::origem::kClientes, {}, data::Records::asStored(), colunas)) {
      if (!data::origem::semOrigem(c) || m_clientes.contains(c.toInt("CODIGO"))) continue;
      const QString cgc = c.toText("CGC").trimmed();
      const auto la = porCodigo.constFind(c.toInt("CODIGO"));
      const bool mesmoCodigo =
          la != porCodigo.cend() && la->first == cgc && (identifica(cgc) || la->second == c.toText("NOME"));
      if (!mesmoCodigo && !(identifica(cgc) && numeros.contains(cgc))) ++m_r.semOrigem.clientes;
    }
  }

  // No customer of the code in the new main database, nor anything of one.
  bool codigoLivre(int codigo) {
    if (data::Records(*novo(DbKind::Main)).exists(data::origem::kClientes, Where::eq("CODIGO", codigo))) return false;
    for (const data::Usos::Satelite& s : satelitesDoCliente()) {
      db::Connection* n = novo(data::tableDef(s.tabela).db);
      if (!n || !n->hasTable(s.tabela)) continue;
      if (data::Records(*n).exists(s.tabela, Where(s.dono).andEq(s.coluna, codigo))) return false;
    }
    return true;
  }
  // A code past every customer's in the new main database (and every code
  // its sequence gave), free of anything of a customer.
  int codigoNovo() {
    const data::Records n(*novo(DbKind::Main));
    int acima = n.max(data::origem::kClientes, QStringLiteral("CODIGO")).value_or(0).toInt();
    int c = 0;
    do {
      c = n.drawKey(data::origem::kClientes, QStringLiteral("CODIGO"), acima).value_or(acima + 1);
      acima = c;
    } while (!codigoLivre(c));
    return c;
  }

  // A customer of this installation's main database into the new one,
  // under the code para, with what is its own; said when the code changed.
  void leva(const Row& aqui, int para) {
    const int de = aqui.toInt("CODIGO");
    Values c = valores(*novo(DbKind::Main), data::origem::kClientes, aqui);
    c.set("CODIGO", para);
    data::Records(*novo(DbKind::Main)).insert(data::origem::kClientes, c);
    satelites(de, para, false);
    m_clientes.insert(de, para);
    if (data::origem::clienteProprio(aqui, m_id)) ++m_r.levados.mantidos.clientes;
    if (para != de) m_r.levados.clientes.push_back({de, para, aqui.toText("NOME")});
  }

  // The rows that are a customer's own, from this installation's
  // databases into those replaced, under the code para; over the office's
  // rows of that code there when sobre (the customer stays here under it).
  void satelites(int de, int para, bool sobre) {
    for (const data::Usos::Satelite& s : satelitesDoCliente()) {
      const DbKind banco = data::tableDef(s.tabela).db;
      db::Connection* n = novo(banco);
      if (!n || !n->hasTable(s.tabela)) continue;
      if (sobre) data::Records(*n).remove(s.tabela, Where(s.dono).andEq(s.coluna, para));
      copiaLinhas(vivo(banco), *n, s.tabela, s.coluna, de, para, chaveNova(s), s.dono);
    }
  }

  // The customer a carried document names, in the new main database: this
  // installation's as its customers went, else the same customer there,
  // else the one here, under its code when free there.
  int cliente(int codigo) {
    if (const auto it = m_clientes.constFind(codigo); it != m_clientes.cend()) return *it;
    const auto aqui = data::Records(vivo(DbKind::Main)).read(data::origem::kClientes, Where::eq("CODIGO", codigo));
    if (!aqui) return codigo;
    if (const auto la = mesmoCliente(data::Records(*novo(DbKind::Main)), *aqui)) {
      m_clientes.insert(codigo, *la);
      return *la;
    }
    leva(*aqui, codigoLivre(codigo) ? codigo : codigoNovo());
    return m_clientes.value(codigo);
  }

  const Bancos& m_b;
  QString m_id;
  Resultado m_r;
  std::unique_ptr<db::Transaction> m_transacoes[3];
  QHash<QString, QStringList> m_colunas;
  QHash<int, int> m_clientes;
};

}  // namespace

QVector<data::Usos::Satelite> satelitesDoCliente() {
  QSet<QString> documentos;  // a customer's consignments and billed headers are documents
  for (const auto& [banco, tabela] : data::origem::tabelas()) documentos.insert(tabela);
  QVector<data::Usos::Satelite> out;
  for (const data::Usos::Satelite& s : data::Usos::satelites(data::origem::kClientes))
    if (!documentos.contains(s.tabela.toUpper())) out << s;
  return out;
}

bool identificaCliente(const QString& cgc) {
  if (cgc.startsWith(QLatin1String("  "))) return false;
  if (cgc == QLatin1String("00.000.000/0000-00") || cgc == core::kCpfZerado) return false;
  return core::ValidaCpf(cgc) || core::ValidaCnpj(cgc);
}

void Contagem::junta(const Contagem& o) {
  for (auto it = o.documentos.cbegin(); it != o.documentos.cend(); ++it) documentos[it.key()] += it.value();
  clientes += o.clientes;
}

QString descreve(const Contagem& c) {
  QStringList partes;
  for (const DocumentKind* k : tipos())
    if (c.value(k->kind) > 0) partes << QStringLiteral("%1 %2").arg(c.value(k->kind)).arg(plural(k->kind));
  if (c.clientes > 0) partes << QStringLiteral("%1 CLIENTE(S)").arg(c.clientes);
  if (partes.size() <= 1) return partes.join(QString());
  const QString ultima = partes.takeLast();
  return partes.join(QStringLiteral(", ")) + QStringLiteral(" E ") + ultima;
}

void Levados::junta(const Levados& o) {
  mantidos.junta(o.mantidos);
  renumerados += o.renumerados;
  clientes += o.clientes;
}

QString Levados::texto() const {
  QStringList l;
  if (!mantidos.documentos.isEmpty()) {
    Contagem documentos;
    documentos.documentos = mantidos.documentos;
    l << QStringLiteral("OS DOCUMENTOS FEITOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: ") + descreve(documentos);
  }
  if (mantidos.clientes > 0)
    l << QStringLiteral("OS CLIENTES CADASTRADOS NESTE COMPUTADOR FORAM MANTIDOS NOS DADOS ATUALIZADOS: %1 CLIENTE(S)")
             .arg(mantidos.clientes);
  for (const Renumerado& r : renumerados) {
    const DocumentKind& k = documents::kindOf(r.kind);
    const bool a = documents::feminino(k);
    l << QStringLiteral("%1 %2 %3 DESTE COMPUTADOR AGORA É %4 %2 %5 (A CENTRAL TEM %6 %2 COM O NÚMERO %3)")
             .arg(a ? QStringLiteral("A") : QStringLiteral("O"), nomeDe(r.kind))
             .arg(r.de)
             .arg(a ? QStringLiteral("A") : QStringLiteral("O"))
             .arg(r.para)
             .arg(a ? QStringLiteral("OUTRA") : QStringLiteral("OUTRO"));
  }
  for (const Cliente& c : clientes)
    l << QStringLiteral("O CLIENTE %1 (%2) DESTE COMPUTADOR AGORA É O CLIENTE %3 (A CENTRAL TEM OUTRO CLIENTE COM O "
                        "CÓDIGO %1)")
             .arg(c.de)
             .arg(c.nome)
             .arg(c.para);
  return l.join(QLatin1Char('\n'));
}

QString perguntaSemOrigem(const Contagem& c) {
  return QStringLiteral("HÁ %1 GRAVADO(S) NESTE COMPUTADOR ANTES DE O SISTEMA GUARDAR ONDE CADA %2 É FEITO, QUE "
                        "OS DADOS DA CENTRAL NÃO TRAZEM COMO ESTÃO AQUI (PODEM TER SIDO FEITOS NESTE COMPUTADOR E NÃO "
                        "ENVIADOS) - A ATUALIZAÇÃO VAI ELIMINÁ-LOS - ATUALIZA ASSIM MESMO?")
      .arg(descreve(c), c.clientes > 0 ? QStringLiteral("DOCUMENTO OU CLIENTE") : QStringLiteral("DOCUMENTO"));
}

Resultado levaParaOsNovos(const Bancos& b, const QString& identidade) { return Levador(b, identidade).leva(); }

}  // namespace exchange::proprios

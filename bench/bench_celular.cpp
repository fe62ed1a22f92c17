// The mobile application's side of the exchange at full size.
//
// Receive: 200 order files of 20 items (each item with a discount, each
// order with one over the total, a customer per ten files) loaded into the
// staging file, imported and recalculated, against the bare SQLite insert
// of the staged rows plus the bare insert of the imported orders' rows in
// one transaction. Target: within 3x.
//
// Common package: 50,000 products with 200,000 prices and 200,000 colours
// into the SQLite package, against the bare read of those three tables and
// the bare SQLite insert of their rows. Target: within 2x.
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

#include "Mede.h"
#include "data/Records.h"
#include "exchange/celular/BancoMobile.h"
#include "exchange/celular/Carga.h"
#include "exchange/celular/Importacao.h"
#include "exchange_celular/Xml.h"
#include "platform/db/Db.h"
#include "support/TestEnv.h"

// Its own namespace: the files of this program are compiled in batches.
namespace bench_celular {

namespace {

namespace celular = exchange::celular;

// Rows of one table as they were written, for the bare inserts.
struct Linhas {
  QString tabela;
  QStringList colunas;
  QVector<QVariantList> valores;
};

QVector<Linhas> le(db::Connection& c, const QStringList& tabelas, const QString& onde = QString()) {
  QVector<Linhas> r;
  for (const QString& t : tabelas) {
    Linhas l{t, {}, {}};
    db::Query q(c, QStringLiteral("select * from ") + t + onde);
    q.exec();
    while (q.next()) {
      if (l.colunas.isEmpty()) l.colunas = *q.columnNames();
      QVariantList v;
      for (int i = 0; i < l.colunas.size(); ++i) v << q.valueAt(i);
      l.valores << v;
    }
    r << l;
  }
  return r;
}

// The bare insert: one prepared statement a table, values bound by
// position, inside the connection's open transaction.
void insere(db::Connection& c, const QVector<Linhas>& linhas) {
  for (const Linhas& l : linhas) {
    if (l.valores.isEmpty()) continue;
    QSqlQuery q(c.qt());
    q.prepare(QStringLiteral("insert into ") + l.tabela + QStringLiteral(" (") + l.colunas.join(QStringLiteral(", ")) +
              QStringLiteral(") values (") + QStringList(l.colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
              QLatin1Char(')'));
    for (const QVariantList& v : l.valores) {
      for (int i = 0; i < v.size(); ++i) q.bindValue(i, v[i]);
      if (!q.exec()) throw db::Error(q.lastError().text());
    }
  }
}

// ------------------------------------------------------------ receive

constexpr int kArquivos = 200;
constexpr int kItens = 20;
const QStringList kPedido = {QStringLiteral("CAPPED"), QStringLiteral("IMPPED"), QStringLiteral("PERMUL"),
                             QStringLiteral("PERMULFIN")};
const QStringList kStaging = {QStringLiteral("CapPed"), QStringLiteral("CORPED"), QStringLiteral("PERMUL"),
                              QStringLiteral("PERMULFIN"), QStringLiteral("Clientes")};

struct Recebe {
  testsupport::TestInstallation inst;
  testsupport::ScriptedDialogs dlg;
  QVector<QString> arquivos;
  QVector<Linhas> staged, importados;

  Recebe() {
    data::Records t(inst.dm().trans());
    t.insert("REPRES", {{"CODIGO", 10}, {"NOME", "CALCADOS SUL"}, {"CNPJ", "22.333.444/0001-05"}, {"PEDSEQ", 41}});
    t.insert("VENDEDOR", {{"CODIGO", 3}, {"NOME", "CARLOS"}});
    t.insert("TRANSP", {{"CODIGO", 4}, {"DESCRICAO", "RAPIDAO"}});
    for (int f = 0; f < kArquivos; ++f) {
      celular_teste::Pedido p;
      p.pedido = 1000 + f;
      p.cnpj = QStringLiteral("11.222.%1/0001-81").arg(f % (kArquivos / 10), 3, 10, QLatin1Char('0'));
      p.final = {QStringLiteral("2")};
      p.itens.clear();
      for (int i = 1; i <= kItens; ++i) {
        celular_teste::Item it;
        it.seq = f * kItens + i;
        it.item = i;
        it.produto = QStringLiteral("S%1").arg(i);
        it.valor = QStringLiteral("%1,90").arg(40 + i);
        it.percDes = QStringLiteral("5");
        it.ipi = QStringLiteral("10");
        it.cascata = {QStringLiteral("3")};
        p.itens.push_back(it);
      }
      arquivos << celular_teste::xml({p});
    }
    // one run gives the rows the bare inserts write
    prepara();
    if (recebe() != kArquivos) throw std::runtime_error("o recebimento não importou todos os pedidos");
    db::Connection lite(QStringLiteral("bench-staging"), db::Connection::Driver::Sqlite);
    lite.open(staging());
    staged = le(lite, kStaging);
    importados = le(inst.dm().main(), kPedido + QStringList{QStringLiteral("CLIENTE")});
  }
  QString staging() const { return inst.file(QStringLiteral("staging.db")); }

  // The files waiting, nothing staged nor imported.
  void prepara() {
    QFile::remove(staging());
    QDir(celular::carga::pastaCopias()).removeRecursively();
    for (int f = 0; f < kArquivos; ++f)
      celular_teste::grava(celular::carga::pastaArquivos(), QStringLiteral("pedido%1.xml").arg(f), arquivos[f]);
    data::Work w(inst.dm(), {data::DbKind::Main});
    for (const QString& t : kPedido + QStringList{QStringLiteral("CLIENTE")}) w.remove(t, {});
    w.commit();
  }
  int recebe() {
    db::Connection lite(QStringLiteral("FDConnLite"), db::Connection::Driver::Sqlite);
    celular::carga::abre(lite, staging());
    celular::carga::carregaPedidoGeral(lite);
    return int(celular::importaPedidosCelular(inst.dm(), lite).numeros.size());
  }
};

void BM_RecebeCelular200x20(benchmark::State& state) {
  Recebe& r = bench::unico<Recebe>();
  bench::mede(
      state, [&] { r.prepara(); },
      [&](int) {
        {
          db::Connection lite(QStringLiteral("bench-nua"), db::Connection::Driver::Sqlite);
          celular::carga::abre(lite, r.staging());
          db::Transaction t(lite);
          insere(lite, r.staged);
          t.commit();
        }
        db::Transaction t(r.inst.dm().main());
        insere(r.inst.dm().main(), r.importados);
        t.commit();
      },
      [&](int) { return r.recebe(); });
}
BENCHMARK(BM_RecebeCelular200x20)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// ------------------------------------------------------------ common package

constexpr int kRepresentadas = 5;
constexpr int kProdutosPorRep = 10000;  // 10 classes of 1,000
constexpr int kPorProduto = 4;          // prices and colours of each product

void geraCatalogo(const QString&, const QString& transf) {
  db::Connection c(QStringLiteral("bench-catalogo"));
  c.open(transf, QStringLiteral("masterkey"));
  db::Transaction t(c);
  db::Query rep(c, QStringLiteral("insert into REPRES (CODIGO, NOME, NOMEFANTASIA, ESTADO) values (:R, :N, :F, 0)"));
  db::Query cla(c, QStringLiteral("insert into CLASSE (CODIGO, REPRESENTADA, DESCRICAO) values (:C, :R, :D)"));
  db::Query pro(c, QStringLiteral("insert into PRODUTO (COD_LINHA, COD_CLASSE, SEQ_USUARIO, COD_DA_FABRICA, COD_BARRA, "
                                  "LINHA, DESCRICAO, SUBTRI, PERCIPI, UNIDADE, PRECO_VENDA, SEQTAM, ATIVADO) values "
                                  "(:R, :C, :S, :F, :B, 'VERAO 2027', :D, 3.5, 10, 'PR', :P, 1, 1)"));
  db::Query pre(c, QStringLiteral("insert into PREPRO (LINHA, CLASSE, SEQ, REFERENCIA, PRECO) values (:R, :C, :S, :T, :P)"));
  db::Query cor(c, QStringLiteral("insert into CORPRO (CODIGOFORNECEDOR, CODIGOCLASSE, SEQUENCIA, SEQUENCIACOR, DESCRICAO) "
                                  "values (:R, :C, :S, :K, :D)"));
  const QString cores[] = {QStringLiteral("PRETO"), QStringLiteral("AZUL MARINHO"), QStringLiteral("CARAMELO"),
                           QStringLiteral("BRANCO GELO")};
  for (int r = 1; r <= kRepresentadas; ++r) {
    rep.bind(QStringLiteral("R"), r).bind(QStringLiteral("N"), QStringLiteral("FABRICA %1 LTDA").arg(r))
        .bind(QStringLiteral("F"), QStringLiteral("FABRICA %1").arg(r)).exec();
    for (int k = 1; k <= 10; ++k) {
      const int classe = r * 100 + k;
      cla.bind(QStringLiteral("C"), classe).bind(QStringLiteral("R"), r).bind(QStringLiteral("D"), QStringLiteral("LINHA %1").arg(k)).exec();
      for (int s = 1; s <= kProdutosPorRep / 10; ++s) {
        const double preco = 20 + (s % 97) + k * 0.37;
        pro.bind(QStringLiteral("R"), r).bind(QStringLiteral("C"), classe).bind(QStringLiteral("S"), s)
            .bind(QStringLiteral("F"), QStringLiteral("%1.%2.%3").arg(r).arg(k).arg(s, 4, 10, QLatin1Char('0')))
            .bind(QStringLiteral("B"), QStringLiteral("789%1").arg(r * 10000000 + classe * 1000 + s))
            .bind(QStringLiteral("D"), QStringLiteral("SANDALIA DE COURO MODELO %1 SOLADO %2").arg(s).arg(k))
            .bind(QStringLiteral("P"), preco).exec();
        for (int i = 1; i <= kPorProduto; ++i) {
          pre.bind(QStringLiteral("R"), r).bind(QStringLiteral("C"), classe).bind(QStringLiteral("S"), s)
              .bind(QStringLiteral("T"), QStringLiteral("TABELA %1").arg(i)).bind(QStringLiteral("P"), preco * (1 + i / 20.0)).exec();
          cor.bind(QStringLiteral("R"), r).bind(QStringLiteral("C"), classe).bind(QStringLiteral("S"), s)
              .bind(QStringLiteral("K"), i).bind(QStringLiteral("D"), cores[i - 1]).exec();
        }
      }
    }
  }
  t.commit();
  c.close();
}

struct Catalogo {
  testsupport::TestInstallation inst;
  Catalogo() {
    bench::usaCache(inst, QStringLiteral("celular_pacote_%1").arg(kRepresentadas * kProdutosPorRep), geraCatalogo);
    inst.dm();
  }
};

void BM_PacoteComum50000(benchmark::State& state) {
  Catalogo& c = bench::unico<Catalogo>();
  const QString nua = c.inst.file(QStringLiteral("nua.db")), pacote = c.inst.file(QStringLiteral("pacote.db"));
  bench::mede(
      state,
      [&](int) {
        QFile::remove(nua);
        db::Connection lite(QStringLiteral("bench-nua"), db::Connection::Driver::Sqlite);
        lite.open(nua);
        db::execute(lite, QStringLiteral("create table PRODUTO (A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U)"));
        db::execute(lite, QStringLiteral("create table PREPRO (A, B, C, D, E)"));
        db::execute(lite, QStringLiteral("create table CORPRO (A, B, C, D, E)"));
        const QVector<Linhas> linhas =
            le(c.inst.dm().trans(), {QStringLiteral("PRODUTO"), QStringLiteral("PREPRO"), QStringLiteral("CORPRO")});
        QVector<Linhas> nuas = linhas;
        const char* letras = "ABCDEFGHIJKLMNOPQRSTU";
        for (Linhas& l : nuas) {
          l.colunas.clear();
          for (int i = 0; i < l.valores.value(0).size(); ++i) l.colunas << QString(QLatin1Char(letras[i]));
        }
        db::Transaction t(lite);
        insere(lite, nuas);
        t.commit();
      },
      [&](int) {
        QFile::remove(pacote);
        celular::pacote::montaDadosComuns(c.inst.dm(), true, pacote);
        db::Connection lite(QStringLiteral("bench-conta"), db::Connection::Driver::Sqlite);
        lite.open(pacote);
        return db::scalar(lite, QStringLiteral("select (select count(*) from Produtos) + (select count(*) from PREPRO) + "
                                               "(select count(*) from CorPro)"))
            ->toLongLong();
      });
}
BENCHMARK(BM_PacoteComum50000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

}  // namespace bench_celular

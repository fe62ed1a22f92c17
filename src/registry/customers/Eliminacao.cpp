#include "registry/customers/Eliminacao.h"

#include <QSqlDriver>

#include <ibase.h>

#include "data/DataModule.h"

namespace registry::cliente {

namespace {

QString textoErro(const ISC_STATUS* status) {
  char buf[512];
  const ISC_STATUS* pvector = status;
  QString text;
  while (fb_interpret(buf, sizeof buf, &pvector)) {
    if (!text.isEmpty()) text += QLatin1Char(' ');
    text += QString::fromLocal8Bit(buf);
  }
  return text;
}

// The attachment behind a connection of the Qt driver (the same client
// library serves both).
isc_db_handle anexo(db::Connection& c) {
  if (c.driver() != db::Connection::Driver::Firebird || !c.isOpen())
    throw db::Error(QStringLiteral("Conexão fechada: ") + c.name());
  const QVariant h = c.qt().driver()->handle();
  if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle)))
    throw db::Error(QStringLiteral("Conexão sem acesso à transação: ") + c.name());
  return *static_cast<const isc_db_handle*>(h.constData());
}

// Layout of the transaction-existence blocks of isc_start_multiple.
struct Teb {
  isc_db_handle* banco;
  int tamanho;
  const char* parametros;
};

// Read committed, and no waiting on a row another workstation holds: a
// conflict fails at once and the whole deletion is given up.
const char kParametros[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                            isc_tpb_nowait};

QString listaNumeros(const QVector<int>& numeros, qsizetype de, qsizetype ate) {
  QStringList l;
  for (qsizetype i = de; i < ate; ++i) l << QString::number(numeros.at(i));
  return l.join(QLatin1Char(','));
}

// The deletes of a customer's orders, in one transaction.
void apagaPedidos(TransacaoBancos& t, data::DataModule& dm, int codCli, const QVector<int>& pedidos) {
  const QString n = QString::number(codCli);
  const QString dosPedidos = QStringLiteral(" where PEDIDO in (select PEDIDO from CAPPED where CODIGOCLIENTE = ") + n +
                             QLatin1Char(')');
  t.executa(dm.main(), QStringLiteral("delete from IMPPED") + dosPedidos);
  t.executa(dm.main(), QStringLiteral("delete from PERMUL") + dosPedidos);
  t.executa(dm.main(), QStringLiteral("delete from PERMULFIN") + dosPedidos);
  t.executa(dm.main(), QStringLiteral("delete from COMVEN") + dosPedidos);
  // the titles are in the other database: by the order numbers, a few
  // hundred at a time (a statement has a size limit)
  constexpr qsizetype kLote = 500;
  for (qsizetype i = 0; i < pedidos.size(); i += kLote)
    t.executa(dm.trans(), QStringLiteral("delete from DEBCLI where NRPEDIDO in (") +
                              listaNumeros(pedidos, i, qMin(pedidos.size(), i + kLote)) + QLatin1Char(')'));
  t.executa(dm.main(), QStringLiteral("delete from CAPPED where CODIGOCLIENTE = ") + n);
}

}  // namespace

struct TransacaoBancos::Impl {
  isc_tr_handle tr = 0;
  QVector<db::Connection*> conexoes;
  QVector<isc_db_handle> anexos;
};

TransacaoBancos::TransacaoBancos(std::initializer_list<db::Connection*> conexoes) : d(std::make_unique<Impl>()) {
  for (db::Connection* c : conexoes) {
    d->conexoes << c;
    d->anexos << anexo(*c);
  }
  QVector<Teb> tebs;
  for (isc_db_handle& h : d->anexos) tebs.push_back({&h, int(sizeof kParametros), kParametros});
  ISC_STATUS_ARRAY status{};
  if (isc_start_multiple(status, &d->tr, short(tebs.size()), tebs.data())) {
    d->tr = 0;
    throw db::Error(textoErro(status));
  }
}

TransacaoBancos::~TransacaoBancos() {
  if (d->tr) {
    ISC_STATUS_ARRAY status{};
    isc_rollback_transaction(status, &d->tr);
  }
}

void TransacaoBancos::executa(db::Connection& c, const QString& sql) {
  const qsizetype i = d->conexoes.indexOf(&c);
  if (i < 0 || !d->tr) throw db::Error(QStringLiteral("Transação sem a conexão ") + c.name());
  const QByteArray texto = sql.toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle h = d->anexos.at(i);
  if (isc_dsql_execute_immediate(status, &h, &d->tr, 0, texto.constData(), SQL_DIALECT_V6, nullptr))
    throw db::Error(textoErro(status) + QStringLiteral("\n") + sql);
}

void TransacaoBancos::commit() {
  ISC_STATUS_ARRAY status{};
  // with more than one database this is the two-phase commit
  if (isc_commit_transaction(status, &d->tr)) throw db::Error(textoErro(status));
  d->tr = 0;
}

void TransacaoBancos::rollback() {
  if (!d->tr) return;
  ISC_STATUS_ARRAY status{};
  if (isc_rollback_transaction(status, &d->tr)) throw db::Error(textoErro(status));
  d->tr = 0;
}

QVector<int> pedidosDoCliente(db::Connection& main, int codCli) {
  QVector<int> out;
  db::Query q(main, QStringLiteral("SELECT PEDIDO FROM CAPPED where CODIGOCLIENTE = :C order by PEDIDO"));
  q.bind(QStringLiteral("C"), codCli).exec();
  while (q.next()) out << q.toInt(QStringLiteral("PEDIDO"));
  return out;
}

int eliminaPedidosCliente(data::DataModule& dm, int codCli) {
  const QVector<int> pedidos = pedidosDoCliente(dm.main(), codCli);
  if (pedidos.isEmpty()) return 0;
  TransacaoBancos t({&dm.main(), &dm.trans()});
  apagaPedidos(t, dm, codCli, pedidos);
  t.commit();
  return int(pedidos.size());
}

void eliminaCliente(data::DataModule& dm, int codCli) {
  const QVector<int> pedidos = pedidosDoCliente(dm.main(), codCli);
  const QString n = QString::number(codCli);
  TransacaoBancos t({&dm.main(), &dm.trans()});
  apagaPedidos(t, dm, codCli, pedidos);
  for (const char* tabela : {"CLIBAN", "CLIREFCOM", "CLISOC", "CLICOMFIC", "CLINOTFISELE", "TELMAR"})
    t.executa(dm.main(), QStringLiteral("delete from ") + QString::fromLatin1(tabela) +
                             QStringLiteral(" where CODCLI = ") + n);
  t.executa(dm.main(), QStringLiteral("delete from CLIOBS where CODIGO = ") + n);
  t.executa(dm.main(), QStringLiteral("delete from CONTATOS where ASSOCIA = 1 and CODASS = ") + n);
  t.executa(dm.main(), QStringLiteral("delete from NUMCLI where CODIGOCLIENTE = ") + n);
  t.executa(dm.trans(), QStringLiteral("delete from SEGCLI where CODCLI = ") + n);
  t.executa(dm.main(), QStringLiteral("delete from CLIENTE where CODIGO = ") + n);
  t.commit();
}

}  // namespace registry::cliente

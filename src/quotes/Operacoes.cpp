#include "quotes/Operacoes.h"

#include <QDate>

#include "data/Records.h"
#include "documents/DocumentTables.h"
#include "documents/Numbering.h"
#include "registry/customers/Cliente.h"
#include "registry/parties/ParEmp.h"

namespace quotes {

namespace {

using data::Records;
using data::Where;
using documents::Error;

const documents::DocumentKind& orcamento() { return documents::quoteKind(); }

Error erro(const QString& o, const db::Error& e) { return Error(o + QStringLiteral(": ") + e.text()); }

// REPRES.PEDSEQ advanced; the new value.
int avancaSequencia(data::Work& w, int fornecedor) {
  const auto seq = documents::advanceSequence(w.on(data::DbKind::Trans), fornecedor);
  if (!seq) throw Error(QStringLiteral("Representada %1 não encontrada").arg(fornecedor));
  return seq->sequence;
}

// The reservation given back when what it was for could not be written.
void devolve(data::DataModule& dm, const documents::DocumentKind& kind, int numero) {
  try {
    documents::releaseNumber(documents::reservationConnection(dm, kind), kind, numero);
  } catch (...) {
  }
}

}  // namespace

namespace {

data::Row leOrcamento(data::DataModule& dm, int numero) {
  std::optional<data::Row> orc;
  try {
    orc = Records(dm.main()).read(orcamento().headerTable, Where::eq("PEDIDO", numero));
  } catch (const db::Error& e) {
    throw erro(QStringLiteral("Erro ao ler o orçamento"), e);
  }
  if (!orc) throw Error(QStringLiteral("Orçamento %1 não existe").arg(numero));
  return *orc;
}

// A new header from the quote's: the columns named copied, dated today,
// for the customer, with the observation typed and the manufacturer's
// sequence; not in use.
documents::Row cabecalho(const data::Row& orc, std::initializer_list<const char*> copiadas, int numero, int cliente,
                         const QString& observacao, int sequencia) {
  documents::Row h;
  for (const char* c : copiadas) h.insert(QString::fromLatin1(c), orc.value(c));
  h.insert(QStringLiteral("PEDIDO"), numero);
  h.insert(QStringLiteral("PEDIDOVENDEDOR"), 0);
  h.insert(QStringLiteral("CODIGOCLIENTE"), cliente);
  h.insert(QStringLiteral("DATAPEDIDO"), QDate::currentDate());
  h.insert(QStringLiteral("OBSERVACAO"), observacao);
  h.insert(QStringLiteral("PEDSEQREP"), sequencia);
  h.insert(QStringLiteral("BORDERO"), 0);
  h.insert(QStringLiteral("SEL"), QStringLiteral("."));
  h.insert(QStringLiteral("DATAPROGRAMACAO"), QVariant());
  return h;
}

// escreve in one transaction over both databases; the number reserved for
// what it writes goes back when it fails.
template <class F>
void grava(data::DataModule& dm, const documents::DocumentKind& kind, int numero, const QString& falha, F escreve) {
  try {
    // a conflict is another desk's save at this moment: nothing of this one
    // is written, so it is written again over what that one stored
    data::againOnConflict([&] {
      data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
      escreve(w);
      w.commit();
    });
  } catch (const db::Error& e) {
    devolve(dm, kind, numero);
    throw erro(falha, e);
  } catch (const Error&) {
    devolve(dm, kind, numero);
    throw;
  }
}

}  // namespace

int transformaEmPedido(data::DataModule& dm, int numero, int cliente, const QString& observacao) {
  const documents::DocumentKind& pedido = documents::orderKind();
  const data::Row orc = leOrcamento(dm, numero);
  const int novo = documents::reserveNumber(dm, pedido);
  grava(dm, pedido, novo, QStringLiteral("O orçamento não foi transformado em pedido"), [&](data::Work& w) {
    const int seq = avancaSequencia(w, orc.toInt("CODIGOFORNECEDOR"));
    Records& m = w.on(data::DbKind::Main);
    const documents::Row h = cabecalho(
        orc,
        {"PEDIDOREP", "CODIGOVENDEDOR", "CODIGOFORNECEDOR", "CODIGOTRANSPORTADORA", "DATAENTREGA", "COMPRADOR",
         "FORMAPAGAMENTO", "OBSERVACAONOTA", "CONDICAOPAGAMENTO", "VALORPEDIDO", "COLECAO", "TOTIPI", "REAJUSTE",
         "TOTDES", "DESMUL", "QTDTOTAL", "ESTADO", "TABELA", "TABIND", "FRETE", "TOTSUBTRI", "REFERENCIA", "PERNFPF",
         "VALORPF", "VALORPD", "ORDCOM", "PERCOMVEN", "REDESPACHE"},
        novo, cliente, observacao, seq);
    documents::insertHeader(m, pedido, h);
    docwindow::operacoes::copiaDescontosFinais(m, orcamento(), m, pedido, numero, novo);
    docwindow::operacoes::copiaItens(m, orcamento(), m, pedido, numero, novo, false, true);
    m.update(orcamento().headerTable, Where::eq("PEDIDO", numero), {{"SEL", QStringLiteral(" ")}, {"BORDERO", novo}});
  });
  return novo;
}

QString gravaEnvioRepresentada(db::Connection& local, int firma, const QString& atual, bool enviar) {
  QString par = registry::cliente::parametros(local, firma, atual);
  registry::paremp::define(par, 40, enviar ? QLatin1Char('S') : QLatin1Char('N'));
  registry::cliente::gravaParametros(local, firma, par);
  return par;
}

docwindow::operacoes::OpcoesCopia opcoesCopia(int cliente, const QString& observacao) {
  docwindow::operacoes::OpcoesCopia o;
  o.cliente = cliente;
  o.observacao = observacao;
  o.compradorDoCliente = false;
  o.quantidadeInteira = true;
  return o;
}

}  // namespace quotes

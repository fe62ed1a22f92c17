#include "registry/customers/Eliminacao.h"

#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/Eliminacao.h"
#include "registry/customers/contacts/Contatos.h"

namespace registry::cliente {

namespace {

using data::Where;

QVariantList documentos(data::Records& r, const documents::DocumentKind& kind, int codCli) {
  QVariantList out;
  for (const data::Row& d : r.list(kind.headerTable, Where::eq("CODIGOCLIENTE", codCli), data::Records::asStored(),
                                   {QStringLiteral("PEDIDO")}))
    out << d.value("PEDIDO");
  return out;
}

// The deletes of a customer's documents of a kind, inside the work. The
// documents are read inside it too, so that the rows deleted are those of
// the documents seen.
int apagaDocumentos(data::Work& w, const documents::DocumentKind& kind, int codCli) {
  const QVariantList numeros = documentos(w.on(kind.database), kind, codCli);
  documents::eliminaDocumentos(w, kind, numeros);
  return int(numeros.size());
}

}  // namespace

int quantosClientes(db::Connection& main) { return data::Records(main).count("CLIENTE"); }

QVector<int> pedidosDoCliente(db::Connection& main, int codCli) {
  data::Records r(main);
  QVector<int> out;
  for (const QVariant& p : documentos(r, documents::orderKind(), codCli)) out << p.toInt();
  return out;
}

namespace {

// The registry's holders of the customer and the load orders of its orders,
// which name an order by their text: counted alike for the question and,
// inside the deletion, for its check.
QVector<data::Uso> usosDoCliente(data::Usos& usos, const data::Row& cliente, data::Records& main) {
  QVector<data::Uso> u = usos.de("CLIENTE", cliente);
  data::Usos::soma(u, {documents::usoOrdensDeCarga(
                          documents::ordensDeCarga(main, documentos(main, documents::orderKind(), cliente.toInt("CODIGO"))))});
  return u;
}

}  // namespace

QVector<data::Uso> vaoJunto(data::DataModule& dm, int codCli) {
  data::Records main(dm.main());
  const auto cliente = main.read("CLIENTE", Where::eq("CODIGO", codCli));
  if (!cliente) return {};
  data::Usos usos(dm);
  return usosDoCliente(usos, *cliente, main);
}

QVector<data::Uso> vaoJuntoDeTodos(data::DataModule& dm) {
  QVector<data::Uso> u = data::Usos(dm).deTodos("CLIENTE");
  data::Records main(dm.main());
  QVariantList pedidos;
  for (const data::Row& p : main.list("CAPPED", Where(), data::Records::asStored(), {QStringLiteral("PEDIDO")}))
    pedidos << p.value("PEDIDO");
  data::Usos::soma(u, {documents::usoOrdensDeCarga(documents::ordensDeCarga(main, pedidos))});
  return u;
}

int eliminaPedidosCliente(data::DataModule& dm, int codCli) {
  if (pedidosDoCliente(dm.main(), codCli).isEmpty()) return 0;
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  const int n = apagaDocumentos(w, documents::orderKind(), codCli);
  w.commit();
  return n;
}

ClienteMudou::ClienteMudou(const QVector<data::Uso>& agora)
    : db::Error(QStringLiteral("O cliente mudou depois da pergunta: agora vão junto ") +
                (agora.isEmpty() ? QStringLiteral("nenhum registro") : data::Usos::lista(agora)) +
                QStringLiteral(". Nada foi excluído; peça a exclusão de novo.")) {}

void eliminaCliente(data::DataModule& dm, int codCli, const std::optional<QVector<data::Uso>>& avisado) {
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  data::Records& main = w.on(data::DbKind::Main);
  // the customer's row first: a document being written for the customer at
  // another workstation holds it, and then this deletion is refused; once
  // it is gone here, no new document can be written for the customer
  main.remove("CLIENTE", Where::eq("CODIGO", codCli));
  if (avisado) {
    // counted by its code: its row is gone already
    data::Usos usos(w);
    const QVector<data::Uso> agora =
        usosDoCliente(usos, data::Row::fromMap({{QStringLiteral("CODIGO"), codCli}}), main);
    if (agora != *avisado) throw ClienteMudou(agora);
  }
  for (const documents::DocumentKind* k : {&documents::orderKind(), &documents::quoteKind(), &documents::warrantyKind(),
                                           &documents::bonusKind(), &documents::consignacaoKind()})
    apagaDocumentos(w, *k, codCli);
  // billing's rows of orders that are no longer the customer's, and
  // whatever else carries its code
  const Where doCliente = Where::eq("CODCLI", codCli);
  for (const char* t : {"NFPED", "DEBCLI"}) w.remove(t, doCliente);
  w.remove("COMVEN", Where::eq("CODIGOCLIENTE", codCli));
  data::consulta::eliminaTitulosFinanceiros(main, Where::eq("CODIGOCLIENTE", codCli));
  // its own rows (contacts, banks, notes, numbers at the manufacturers…),
  // from the one list a move of its code also follows
  data::Usos::eliminaProprios(w, "CLIENTE", codCli);
  w.commit();
}

}  // namespace registry::cliente

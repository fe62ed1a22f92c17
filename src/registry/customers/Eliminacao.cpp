#include "registry/customers/Eliminacao.h"

#include "data/Consultas.h"
#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/Eliminacao.h"
#include "registry/customers/contacts/Contatos.h"

namespace registry::cliente {

namespace {

using data::Where;

const documents::DocumentKind& consignacao() {
  // consignments share the order's layouts under their own names; nothing
  // writes them today, but a customer's would outlive it
  static const documents::DocumentKind k = [] {
    documents::DocumentKind c = documents::bonusKind();
    c.database = data::DbKind::Main;
    c.headerTable = QStringLiteral("CONSIGCAP");
    c.itemTable = QStringLiteral("CONSIGCOR");
    c.itemDiscountTable = QStringLiteral("CONSIGPERMUL");
    c.finalDiscountTable = QStringLiteral("CONSIGPERMULFIN");
    return c;
  }();
  return k;
}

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

QVector<data::Uso> vaoJunto(data::DataModule& dm, int codCli) {
  return data::Usos(dm).de("CLIENTE", Where::eq("CODIGO", codCli));
}

QVector<data::Uso> vaoJuntoDeTodos(data::DataModule& dm) { return data::Usos(dm).deTodos("CLIENTE"); }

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
    const QVector<data::Uso> agora = data::Usos(w).de("CLIENTE", data::Row::fromMap({{QStringLiteral("CODIGO"), codCli}}));
    if (agora != *avisado) throw ClienteMudou(agora);
  }
  for (const documents::DocumentKind* k : {&documents::orderKind(), &documents::quoteKind(), &documents::warrantyKind(),
                                           &documents::bonusKind(), &consignacao()})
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

#include "registry/parties/EliminacaoRepresentada.h"

#include <vector>

#include "data/DataModule.h"
#include "data/Records.h"
#include "documents/Eliminacao.h"

namespace registry::representada {

namespace {

struct Quem {
  const char* singular = nullptr;  // nullptr: not named in the question
  const char* plural = nullptr;
};

// A kind of document: its headers carry the manufacturer; each goes whole
// by the one deletion every road takes (documents::eliminaDocumentos: its
// items, discounts, complement, split, movements, history, invoices,
// titles and load orders).
struct Documento {
  const documents::DocumentKind& (*tipo)();
  const char* etapa;
  Quem quem;
};

const Documento kDocumentos[] = {
    {documents::orderKind, "PEDIDOS", {"pedido", "pedidos"}},
    {documents::bonusKind, "BONIFICAÇÃO", {"bonificação", "bonificações"}},
    {documents::warrantyKind, "GARANTIA", {"garantia", "garantias"}},
    {documents::quoteKind, "ORÇAMENTO", {"orçamento", "orçamentos"}},
    {documents::consignacaoKind, "CONSIGNAÇÃO", {"consignação", "consignações"}},
};

// The other rows that carry the manufacturer's code, in the order they go;
// etapa: the caption from that step on (nullptr keeps the one before).
struct Tabela {
  const char* tabela;
  const char* coluna;
  const char* etapa;
  Quem quem;
};

const Tabela kTabelas[] = {
    // counted apart, by whether they were paid
    {"DEBCLI", "REPRESENTADA", nullptr, {}},
    {"NFPED", "REP", nullptr, {"nota fiscal", "notas fiscais"}},
    {"BAIXACAP", "REP", nullptr, {}},
    {"IMPPROEXC", "REPRESENTADA", nullptr, {}},
    {"NUMCLI", "CODIGOREPRES", nullptr, {"número de cliente", "números de cliente"}},
    {"VENREPCLI", "CODREP", nullptr, {"percentual de comissão", "percentuais de comissão"}},
    {"VENREPCOM", "CODREP", nullptr, {"percentual de comissão", "percentuais de comissão"}},
    {"CONPGT", "REP", nullptr, {"condição de pagamento", "condições de pagamento"}},
    {"REPTAM", "CODIGOREP", nullptr, {"grade de tamanhos", "grades de tamanhos"}},
    {"SUBTRIEMPCLI", "CODREP", nullptr, {}},
    {"CLASSE", "REPRESENTADA", nullptr, {"classe", "classes"}},
    {"LINHA", "REPRESENTADA", "COLEÇÃO", {"coleção", "coleções"}},
    {"PRODUTO", "COD_LINHA", "PRODUTO", {"produto", "produtos"}},
    {"PREPRO", "LINHA", "PREPRO", {}},
    {"CORPRO", "CODIGOFORNECEDOR", "CORPRO", {}},
    {"TAMPRO", "CODIGOFORNECEDOR", "TAMANHOS", {}},
    {"COR", "REP", "CORES", {"cor", "cores"}},
    // what only this manufacturer had: the code is given again to the next
    // new manufacturer, who must not inherit its settings, notes, quotas,
    // policies or discounts
    {"PAREMP", "CODIGO", nullptr, {}},
    {"CLIOBS", "CODREP", nullptr, {}},
    {"COTREA", "REPRES", nullptr, {}},
    {"COTREAVEN", "REPRES", nullptr, {}},
    {"COTACLASSE", "CODREP", nullptr, {}},
    {"POLVEN", "CODREP", nullptr, {}},
    {"POLVENCONPAG", "CODREP", nullptr, {}},
    {"POLVENCLA", "CODREP", nullptr, {}},
    {"PRODESDAT", "CODREP", nullptr, {}},
    {"IMPREPVEN", "CODREP", nullptr, {}},
    {"DADOSAMAZON", "CODREP", nullptr, {}},
    {"REPRES", "CODIGO", nullptr, {}},
};

void conta(QVector<data::Uso>& usos, const Quem& quem, int quantos) {
  if (!quem.singular || quantos == 0) return;
  const QString singular = QString::fromUtf8(quem.singular);
  for (data::Uso& u : usos)
    if (u.singular == singular) {
      u.quantos += quantos;
      return;
    }
  usos.push_back({singular, QString::fromUtf8(quem.plural), quantos});
}

}  // namespace

QVector<data::Uso> associados(data::DataModule& dm, int codigo) {
  data::Records main(dm.main());
  data::Records trans(dm.trans());
  auto de = [&](const char* tabela) -> data::Records& {
    return data::tableDef(QString::fromLatin1(tabela)).db == data::DbKind::Main ? main : trans;
  };
  QVector<data::Uso> usos;
  const data::Where doFabricante = data::Where::eq("CODIGOFORNECEDOR", codigo);
  for (const Documento& d : kDocumentos)
    conta(usos, d.quem, de(d.tipo().headerTable.toLatin1().constData()).count(d.tipo().headerTable, doFabricante));
  // its titles as every deletion's question names them: open, paid, lost
  const data::Where titulos = data::Where::eq("REPRESENTADA", codigo);
  conta(usos, {"título em aberto", "títulos em aberto"},
        trans.count("DEBCLI", data::Where(titulos).add("SITUACAO", data::Where::Op::NeOrNull, 1)
                                  .add("SITUACAO", data::Where::Op::NeOrNull, 2)));
  conta(usos, {"título pago", "títulos pagos"}, trans.count("DEBCLI", data::Where(titulos).andEq("SITUACAO", 1)));
  conta(usos, {"título perdido", "títulos perdidos"}, trans.count("DEBCLI", data::Where(titulos).andEq("SITUACAO", 2)));
  for (const Tabela& t : kTabelas)
    if (t.quem.singular) conta(usos, t.quem, de(t.tabela).count(t.tabela, data::Where::eq(t.coluna, codigo)));
  // the load orders of its orders
  QVariantList pedidos;
  for (const data::Row& r : main.list("CAPPED", doFabricante, data::Records::asStored(), {QStringLiteral("PEDIDO")}))
    pedidos << r.value("PEDIDO");
  data::Usos::soma(usos, {documents::usoOrdensDeCarga(documents::ordensDeCarga(main, pedidos))});
  return usos;
}

void elimina(data::DataModule& dm, int codigo, const std::function<void(const QString&)>& etapa) {
  auto passo = [&etapa](const char* caption) {
    if (etapa && caption) etapa(QString::fromUtf8(caption));
  };
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  for (const Documento& d : kDocumentos) {
    passo(d.etapa);
    const documents::DocumentKind& k = d.tipo();
    // read inside the work: the rows deleted are those of the documents seen
    QVariantList numeros;
    for (const data::Row& r : w.on(k.database).list(k.headerTable, data::Where::eq("CODIGOFORNECEDOR", codigo),
                                                    data::Records::asStored(), {QStringLiteral("PEDIDO")}))
      numeros << r.value("PEDIDO");
    documents::eliminaDocumentos(w, k, numeros);
  }
  for (const Tabela& t : kTabelas) {
    passo(t.etapa);
    w.remove(t.tabela, data::Where::eq(t.coluna, codigo));
  }
  // its contact persons (contacts of customers and groups carry other owners)
  w.remove("CONTATOS", data::Where::eq("ASSOCIA", 0).andEq("CODASS", codigo));
  w.commit();
}

}  // namespace registry::representada

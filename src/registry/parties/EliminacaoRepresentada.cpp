#include "registry/parties/EliminacaoRepresentada.h"

#include <vector>

#include "data/DataModule.h"
#include "data/Records.h"

namespace registry::representada {

namespace {

struct Quem {
  const char* singular = nullptr;  // nullptr: not named in the question
  const char* plural = nullptr;
};

// A kind of document: its headers carry the manufacturer, the rest of it
// goes by the header's number.
struct Documento {
  const char* cabecalho;
  std::vector<const char*> doNumero;
  const char* etapa;
  Quem quem;
};

const Documento kDocumentos[] = {
    {"CAPPED", {"PERMUL", "PERMULFIN", "IMPPED", "COMVEN", "RATCOM"}, "PEDIDOS", {"pedido", "pedidos"}},
    {"BONIFCAP", {"BONIFPERMUL", "BONIFPERMULFIN", "BONIFCOR"}, "BONIFICAÇÃO", {"bonificação", "bonificações"}},
    {"GARCAP", {"GARPERMUL", "GARPERMULFIN", "GARCOR"}, "GARANTIA", {"garantia", "garantias"}},
    {"ORCCAP", {"ORCPERMUL", "ORCPERMULFIN", "ORCCOR"}, "ORÇAMENTO", {"orçamento", "orçamentos"}},
    {"CONSIGCAP", {"CONSIGPERMUL", "CONSIGPERMULFIN", "CONSIGCOR"}, "CONSIGNAÇÃO", {"consignação", "consignações"}},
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
    {"DEBCLI", "REPRESENTADA", nullptr, {"título", "títulos"}},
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

// A statement takes a limited number of values: the numbers go a few
// hundred at a time.
constexpr qsizetype kLote = 500;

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
  for (const Documento& d : kDocumentos)
    conta(usos, d.quem, de(d.cabecalho).count(d.cabecalho, data::Where::eq("CODIGOFORNECEDOR", codigo)));
  for (const Tabela& t : kTabelas)
    if (t.quem.singular) conta(usos, t.quem, de(t.tabela).count(t.tabela, data::Where::eq(t.coluna, codigo)));
  return usos;
}

void elimina(data::DataModule& dm, int codigo, const std::function<void(const QString&)>& etapa) {
  auto passo = [&etapa](const char* caption) {
    if (etapa && caption) etapa(QString::fromUtf8(caption));
  };
  data::Work w(dm, {data::DbKind::Main, data::DbKind::Trans});
  for (const Documento& d : kDocumentos) {
    passo(d.etapa);
    const data::Where doFabricante = data::Where::eq("CODIGOFORNECEDOR", codigo);
    // read inside the work: the rows deleted are those of the documents seen
    QVariantList numeros;
    for (const data::Row& r : w.of(d.cabecalho).list(d.cabecalho, doFabricante, {QStringLiteral("PEDIDO")}))
      numeros << r.value("PEDIDO");
    for (qsizetype i = 0; i < numeros.size(); i += kLote) {
      const data::Where lote = data::Where().in("PEDIDO", numeros.mid(i, kLote));
      for (const char* tabela : d.doNumero) w.remove(tabela, lote);
    }
    w.remove(d.cabecalho, doFabricante);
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

#include "data/Usos.h"

#include <QSet>
#include <functional>
#include <algorithm>
#include <stdexcept>
#include <vector>

#include "data/DataModule.h"
#include "platform/core/Format.h"

namespace data {

namespace {

struct Quem {
  const char* singular;
  const char* plural;
};

const Quem kClientes{"cliente", "clientes"};
const Quem kProdutos{"produto", "produtos"};
const Quem kClasses{"classe", "classes"};
const Quem kPoliticas{"política de venda", "políticas de venda"};
const Quem kPercentuais{"percentual de comissão", "percentuais de comissão"};
const Quem kCotas{"cota", "cotas"};
const Quem kMetas{"meta por classe", "metas por classe"};
const Quem kTitulos{"título", "títulos"};
const Quem kMovimentos{"movimento de comissão", "movimentos de comissão"};
const Quem kNotas{"nota fiscal", "notas fiscais"};
const Quem kLancamentos{"lançamento financeiro", "lançamentos financeiros"};
const Quem kLiberados{"movimento de comissão liberado", "movimentos de comissão liberados"};

// A holder column and the registry column whose value it keeps.
struct Par {
  const char* dele;
  const char* doRegistro;
};

// A condition on the holder's own columns (a title paid, an entry with a
// payment): only its rows that meet it are of this kind.
struct Filtro {
  const char* coluna;
  Where::Op op;
  int valor;
};

struct Referencia {
  const char* tabela;
  Quem quem;
  std::vector<Par> colunas;
  // The holder's manufacturer, for a registry kept per manufacturer and
  // held by name: only that manufacturer's rows hold the name.
  const char* representada = nullptr;
  // A second column of the same code (the redispatch carrier): a row that
  // holds the code in both counts once.
  const char* redespacho = nullptr;
  // Holders counted once per value of these (a document's items).
  std::vector<const char*> distintos = {};
  std::vector<Filtro> filtro = {};
  // The holder's column with an order's number: the rows of the record's
  // orders (Cadastro::pedidos) count too, each once, whatever the record
  // column says (an order moved to another customer keeps its titles).
  const char* doPedido = nullptr;
};

// A row that is the record's own and goes with it (a customer's contacts,
// banks, notes): no use, but it holds the record's code all the same.
struct Proprio {
  const char* tabela;
  const char* coluna;
  // The rows of the record's kind in a table that holds several (a
  // customer's contacts among the manufacturers' and the groups').
  std::vector<Filtro> dono = {};
};

struct Cadastro {
  const char* tabela;
  const char* nome;  // as the messages name one of its records
  bool feminino;
  const char* representada;  // its manufacturer column (0: every manufacturer); nullptr without one
  std::vector<Referencia> referencias;
  // The order header's column that holds the record's key (a customer's
  // orders), for the references held through them.
  const char* pedidos = nullptr;
  std::vector<Proprio> proprios = {};
};

// The four kinds of document (documents/DocumentKind.cpp): header and item
// tables.
struct Documento {
  const char* cabecalho;
  const char* itens;
  Quem quem;
};
const Documento kDocumentos[] = {
    {"CAPPED", "IMPPED", {"pedido", "pedidos"}},
    {"ORCCAP", "ORCCOR", {"orçamento", "orçamentos"}},
    {"GARCAP", "GARCOR", {"garantia", "garantias"}},
    {"BONIFCAP", "BONIFCOR", {"bonificação", "bonificações"}},
};

void cabecalhos(std::vector<Referencia>& refs, std::vector<Par> colunas, const char* representada = nullptr,
                const char* redespacho = nullptr) {
  for (const Documento& d : kDocumentos) refs.push_back({d.cabecalho, d.quem, colunas, representada, redespacho});
}

void itens(std::vector<Referencia>& refs, std::vector<Par> colunas, const char* representada = nullptr) {
  for (const Documento& d : kDocumentos) refs.push_back({d.itens, d.quem, colunas, representada, nullptr, {"PEDIDO"}});
}

// Who holds what, from the schema sources, the start-up's tables and the
// routines that write them. Owned rows that go with their record (a
// salesperson's remote password, a manufacturer's settings) are no uses.
std::vector<Cadastro> monta() {
  auto por = [](const char* dele) { return std::vector<Par>{{dele, "CODIGO"}}; };
  auto descricao = [](const char* dele) { return std::vector<Par>{{dele, "DESCRICAO"}}; };
  std::vector<Cadastro> out;

  out.push_back({"REGIAO", "Região", true, nullptr,
                 {{"CLIENTE", kClientes, por("CODIGOREGIAO")}, {"CIDADE", {"cidade", "cidades"}, por("CODREG")}}});

  out.push_back({"CIDADE", "Cidade", true, nullptr,
                 {{"CLIENTE", kClientes, {{"CIDADE", "NOME"}, {"UF", "ESTADO"}}},
                  {"CLIREFCOM", {"referência comercial", "referências comerciais"}, {{"CIDADE", "NOME"}, {"UF", "ESTADO"}}}}});

  {
    Cadastro c{"VENDEDOR", "Vendedor", false, nullptr,
               {{"CLIENTE", kClientes, por("CODVEN")},
                {"USUSEN", {"usuário", "usuários"}, por("CODVEN")},
                {"REPRES", {"representada", "representadas"}, por("CODVEN")}}};
    cabecalhos(c.referencias, por("CODIGOVENDEDOR"));
    c.referencias.insert(c.referencias.end(),
                         {{"RATCOM", {"rateio de comissão", "rateios de comissão"}, por("VENDEDOR")},
                          {"VENREPCOM", kPercentuais, por("CODVEN")},
                          {"VENREPCLI", kPercentuais, por("CODVEN")},
                          {"COMVEN", kMovimentos, por("CODIGOVENDEDOR")},
                          {"DEBCLI", kTitulos, por("CODVEN")},
                          {"DEBCRE", {"lançamento de conta corrente", "lançamentos de conta corrente"}, por("CODVEN")},
                          {"LANFIN", kLancamentos, por("CODIGOVENDEDOR")},
                          {"COTREAVEN", kCotas, por("VEN")}});
    out.push_back(c);
  }

  {
    Cadastro c{"TRANSP", "Transportadora", true, nullptr, {{"CLIENTE", kClientes, por("CODIGOTRANSPORTADORA")}}};
    cabecalhos(c.referencias, por("CODIGOTRANSPORTADORA"), nullptr, "REDESPACHE");
    c.referencias.push_back({"NFPED", kNotas, por("CODTRA")});
    out.push_back(c);
  }

  out.push_back({"GRUCLI", "Grupo de clientes", false, nullptr,
                 {{"CLIENTE", kClientes, por("CODGRU")}, {"COTACLASSE", kMetas, por("CODGRU")}}});

  out.push_back({"SEGMENTO", "Segmento", false, nullptr, {{"SEGCLI", kClientes, por("CODSEG")}}});

  {
    Cadastro c{"CLASSE", "Classe", true, nullptr, {{"PRODUTO", kProdutos, por("COD_CLASSE")}}};
    itens(c.referencias, por("CLASSE"));
    c.referencias.insert(c.referencias.end(), {{"POLVEN", kPoliticas, por("CODCLA")},
                                               {"POLVENCLA", kPoliticas, por("CODCLA")},
                                               {"COTACLASSE", kMetas, por("CODCLA")}});
    out.push_back(c);
  }

  {
    Cadastro c{"LINHA", "Coleção", true, "REPRESENTADA",
               {{"PRODUTO", kProdutos, descricao("LINHA"), "COD_LINHA"},
                {"CLASSE", kClasses, descricao("COLECAO"), "REPRESENTADA"}}};
    cabecalhos(c.referencias, descricao("COLECAO"), "CODIGOFORNECEDOR");
    c.referencias.insert(c.referencias.end(), {{"COTREA", kCotas, descricao("COLECAO"), "REPRES"},
                                               {"COTREAVEN", kCotas, descricao("COLECAO"), "REPRES"}});
    out.push_back(c);
  }

  {
    Cadastro c{"COR", "Cor", true, "REP",
               {{"CORPRO", kProdutos, descricao("DESCRICAO"), "CODIGOFORNECEDOR", nullptr,
                 {"CODIGOFORNECEDOR", "CODIGOCLASSE", "SEQUENCIA"}}}};
    itens(c.referencias, descricao("COR"), "FORNECEDOR");
    out.push_back(c);
  }

  out.push_back({"REPTAM", "Grade de tamanhos", true, nullptr,
                 {{"PRODUTO", kProdutos, {{"COD_LINHA", "CODIGOREP"}, {"SEQTAM", "SEQ"}}}}});

  {
    Cadastro c{"CONPGT", "Condição de pagamento", true, "REP", {}};
    cabecalhos(c.referencias, descricao("CONDICAOPAGAMENTO"), "CODIGOFORNECEDOR");
    c.referencias.push_back({"POLVENCONPAG", kPoliticas, descricao("CONPAG"), "CODREP"});
    out.push_back(c);
  }

  {
    Cadastro c{"REPRES", "Representada", true, nullptr,
               {{"PRODUTO", kProdutos, por("COD_LINHA")},
                {"CLASSE", kClasses, por("REPRESENTADA")},
                {"LINHA", {"coleção", "coleções"}, por("REPRESENTADA")},
                {"COR", {"cor", "cores"}, por("REP")},
                {"REPTAM", {"grade de tamanhos", "grades de tamanhos"}, por("CODIGOREP")},
                {"CONPGT", {"condição de pagamento", "condições de pagamento"}, por("REP")}}};
    cabecalhos(c.referencias, por("CODIGOFORNECEDOR"));
    c.referencias.insert(
        c.referencias.end(),
        {{"NUMCLI", {"número de cliente", "números de cliente"}, por("CODIGOREPRES")},
         {"CLIOBS", {"observação de cliente", "observações de cliente"}, por("CODREP")},
         {"SUBTRIEMPCLI", {"substituição tributária de cliente", "substituições tributárias de cliente"},
          por("CODREP")},
         {"POLVEN", kPoliticas, por("CODREP")},
         {"POLVENCLA", kPoliticas, por("CODREP")},
         {"POLVENCONPAG", kPoliticas, por("CODREP")},
         {"PRODESDAT", {"controle datado", "controles datados"}, por("CODREP")},
         {"VENREPCOM", kPercentuais, por("CODREP")},
         {"VENREPCLI", kPercentuais, por("CODREP")},
         {"COMVEN", kMovimentos, por("CODIGOREPRESENTADA")},
         {"DEBCLI", kTitulos, por("REPRESENTADA")},
         {"NFPED", kNotas, por("REP")},
         {"LANFIN", kLancamentos, por("CODIGOFORNECEDOR")},
         {"COTREA", kCotas, por("REPRES")},
         {"COTREAVEN", kCotas, por("REPRES")},
         {"COTACLASSE", kMetas, por("CODREP")}});
    out.push_back(c);
  }

  // What goes with a customer: its documents, invoices, titles, released
  // commission and financial entries; what goes with an order: its
  // invoices, titles and released commission. A title or an entry counted
  // by what was paid of it.
  // nota, titulo, movimento: how an invoice, a title and a movement hold
  // the record; pedidoNota, pedidoTitulo: their order's column, for a
  // record whose orders they hold too
  auto dinheiro = [](std::vector<Referencia>& refs, std::vector<Par> nota, std::vector<Par> titulo,
                     std::vector<Par> movimento, const char* pedidoNota, const char* pedidoTitulo) {
    refs.push_back({"NFPED", kNotas, nota, nullptr, nullptr, {}, {}, pedidoNota});
    refs.push_back({"DEBCLI", {"título em aberto", "títulos em aberto"}, titulo, nullptr, nullptr, {},
                    {{"SITUACAO", Where::Op::NeOrNull, 1}, {"SITUACAO", Where::Op::NeOrNull, 2}}, pedidoTitulo});
    refs.push_back({"DEBCLI", {"título pago", "títulos pagos"}, titulo, nullptr, nullptr, {},
                    {{"SITUACAO", Where::Op::Eq, 1}}, pedidoTitulo});
    refs.push_back({"DEBCLI", {"título perdido", "títulos perdidos"}, titulo, nullptr, nullptr, {},
                    {{"SITUACAO", Where::Op::Eq, 2}}, pedidoTitulo});
    refs.push_back({"COMVEN", kLiberados, movimento, nullptr, nullptr, {}, {}, pedidoNota});
  };
  {
    Cadastro c{"CLIENTE", "Cliente", false, nullptr, {}, "CODIGOCLIENTE"};
    cabecalhos(c.referencias, por("CODIGOCLIENTE"));
    dinheiro(c.referencias, por("CODCLI"), por("CODCLI"), por("CODIGOCLIENTE"), "PEDIDO", "NRPEDIDO");
    c.referencias.push_back({"LANFIN", {"lançamento financeiro em aberto", "lançamentos financeiros em aberto"},
                             por("CODIGOCLIENTE"), nullptr, nullptr, {}, {{"VALORPAGO", Where::Op::EqOrNull, 0}}});
    c.referencias.push_back({"LANFIN", {"lançamento financeiro com pagamento", "lançamentos financeiros com pagamento"},
                             por("CODIGOCLIENTE"), nullptr, nullptr, {}, {{"VALORPAGO", Where::Op::Gt, 0}}});
    // consignments and billed headers share the order's layout; nothing
    // writes them today
    c.proprios = {{"CONSIGCAP", "CODIGOCLIENTE"}, {"CAPPEDFAT", "CODIGOCLIENTE"}, {"SEGCLI", "CODCLI"},
                  {"SUBTRIEMPCLI", "CODCLI"},     {"COTACLASSE", "CODCLI"},      {"COTACLASSECLIGRU", "CODCLI"},
                  {"CLIBAN", "CODCLI"},           {"CLIREFCOM", "CODCLI"},       {"CLISOC", "CODCLI"},
                  {"CLICOMFIC", "CODCLI"},        {"CLINOTFISELE", "CODCLI"},    {"TELMAR", "CODCLI"},
                  {"HISCLI", "CODCLI"},           {"VENREPCLI", "CODCLI"},       {"CLIOBS", "CODIGO"},
                  {"NUMCLI", "CODIGOCLIENTE"},
                  // ASSOCIA 1: a customer's (registry::contatos::Cliente)
                  {"CONTATOS", "CODASS", {{"ASSOCIA", Where::Op::Eq, 1}}}};
    out.push_back(c);
  }
  {
    Cadastro c{"CAPPED", "Pedido", false, nullptr, {}};
    const std::vector<Par> pedido{{"PEDIDO", "PEDIDO"}};
    dinheiro(c.referencias, pedido, {{"NRPEDIDO", "PEDIDO"}}, pedido, nullptr, nullptr);
    out.push_back(c);
  }
  {
    Cadastro c{"PRODUTO", "Produto", false, nullptr, {}};
    itens(c.referencias, {{"FORNECEDOR", "COD_LINHA"}, {"CLASSE", "COD_CLASSE"}, {"SEQUSUARIO", "SEQ_USUARIO"}});
    out.push_back(c);
  }

  // the financial chart and its suppliers
  out.push_back({"PLACONFIN", "Conta", true, nullptr,
                 {{"LANFIN", kLancamentos, {{"CODRED", "CODRED"}}},
                  {"PLACONFIN", {"conta de contrapartida", "contas de contrapartida"}, {{"CONTRAPARTIDA", "CODRED"}}}}});
  out.push_back({"FORCPR", "Fornecedor", false, nullptr,
                 {{"LANFIN", kLancamentos, por("CODIGOFORCP")},
                  {"PLACONFIN", {"conta do plano financeiro", "contas do plano financeiro"}, por("CODEMP")}}});
  return out;
}

const Cadastro* cadastro(const QString& tabela) {
  static const std::vector<Cadastro> catalogo = monta();
  for (const Cadastro& c : catalogo)
    if (tabela.compare(QLatin1String(c.tabela), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

QString texto(const char* s) { return QString::fromUtf8(s); }

// Held by name: some column it keeps is not one of the registry's key.
bool porNome(const TableDef& registro, const Referencia& ref) {
  for (const Par& p : ref.colunas)
    if (!registro.key.contains(texto(p.doRegistro), Qt::CaseInsensitive)) return true;
  return false;
}

bool mesmaChave(const TableDef& registro, const Row& a, const Row& b) {
  for (const QString& k : registro.key)
    if (a.value(k) != b.value(k)) return false;
  return true;
}

bool nomeEmBranco(const QString& nome) {
  const QString t = nome.trimmed();
  return t.isEmpty() || t == QLatin1String("..");
}

}  // namespace

Usos::Usos(DataModule& dm) : m_dm(&dm) {}
Usos::Usos(Work& w) : m_work(&w) {}
Usos::~Usos() = default;

Records& Usos::records(DbKind db) {
  if (m_work) return m_work->on(db);
  auto& r = m_records[int(db)];
  if (!r) r = std::make_unique<Records>(m_dm->connection(db));
  return *r;
}

bool Usos::registrado(Name tabela) { return cadastro(tabela) != nullptr; }

QString Usos::nome(Name tabela) {
  const Cadastro* c = cadastro(tabela);
  return c ? texto(c->nome) : QString();
}

QVector<Uso> Usos::de(Name tabela, const Where& chave) {
  if (!registrado(tabela)) return {};
  const auto registro = records(tableDef(tabela).db).read(tabela, chave);
  if (!registro) return {};
  return de(tabela, *registro);
}

QVector<Uso> Usos::de(Name tabela, const Row& registro) {
  const Cadastro* c = cadastro(tabela);
  if (!c) return {};
  const TableDef& reg = tableDef(tabela);

  // the other records that give the same name, read once (a registry's
  // references by name all keep the same columns of it)
  std::optional<QVector<Row>> mesmoNome;
  auto outros = [&](const Referencia& ref) -> const QVector<Row>& {
    if (!mesmoNome) {
      Where w;
      for (const Par& p : ref.colunas) w.andEq(p.doRegistro, registro.value(p.doRegistro));
      mesmoNome.emplace();
      for (const Row& r : records(reg.db).list(tabela, w))
        if (!mesmaChave(reg, r, registro)) mesmoNome->push_back(r);
    }
    return *mesmoNome;
  };

  auto contaOnde = [&](const Referencia& ref, const Where& w) -> int {
    Records& r = records(tableDef(texto(ref.tabela)).db);
    if (!ref.distintos.empty()) {
      QStringList colunas;
      for (const char* d : ref.distintos) colunas << texto(d);
      QSet<QString> vistos;
      percorre(r, ref.tabela, w, colunas, [&](const QString& k) { vistos.insert(k); });
      return int(vistos.size());
    }
    int n = r.count(ref.tabela, w);
    if (ref.redespacho) {
      const Par& p = ref.colunas.front();
      const QVariant v = registro.value(p.doRegistro);
      n += r.count(ref.tabela, Where::eq(ref.redespacho, v).add(p.dele, Where::Op::NeOrNull, v));
    }
    return n;
  };

  // the record's orders, read once, for the references held through them
  std::optional<QVariantList> pedidos;
  auto pedidosDoRegistro = [&]() -> const QVariantList& {
    if (!pedidos) {
      pedidos.emplace();
      const TableDef& capa = tableDef(QStringLiteral("CAPPED"));
      for (const Row& p : records(capa.db).list(capa.name, Where::eq(c->pedidos, registro.value(reg.key.first())),
                                                Records::asStored(), {QStringLiteral("PEDIDO")}))
        pedidos->push_back(p.value("PEDIDO"));
    }
    return *pedidos;
  };
  // rows of the record's orders that do not carry the record themselves
  auto pelosPedidos = [&](const Referencia& ref) -> int {
    if (!ref.doPedido || !c->pedidos) return 0;
    const QVariantList& numeros = pedidosDoRegistro();
    constexpr qsizetype kLote = 500;  // a statement takes a limited number of values
    int n = 0;
    for (qsizetype i = 0; i < numeros.size(); i += kLote) {
      Where w;
      for (const Filtro& f : ref.filtro) w.add(f.coluna, f.op, f.valor);
      w.in(ref.doPedido, numeros.mid(i, kLote));
      for (const Par& p : ref.colunas) w.add(p.dele, Where::Op::NeOrNull, registro.value(p.doRegistro));
      n += records(tableDef(texto(ref.tabela)).db).count(ref.tabela, w);
    }
    return n;
  };

  auto conta = [&](const Referencia& ref) -> int {
    const TableDef& dono = tableDef(texto(ref.tabela));
    const bool nome = porNome(reg, ref);
    if (nome && nomeEmBranco(registro.toText(ref.colunas.front().doRegistro))) return 0;
    Where w;
    for (const Filtro& f : ref.filtro) w.add(f.coluna, f.op, f.valor);
    for (const Par& p : ref.colunas) {
      QVariant v = registro.value(p.doRegistro);
      const ColumnDef* col = dono.column(texto(p.dele));
      if (nome && col && col->isText()) v = registro.toText(p.doRegistro).left(col->length);
      w.andEq(p.dele, v);
    }
    const bool porRepresentada = nome && c->representada && ref.representada;
    const int rep = porRepresentada ? registro.toInt(c->representada) : 0;
    if (rep != 0) w.andEq(ref.representada, rep);
    const int n = contaOnde(ref, w);
    // the other records of the same name are read only for a name held
    if (!nome) return n + pelosPedidos(ref);
    if (n == 0) return n;
    if (!porRepresentada) return outros(ref).isEmpty() ? n : 0;
    bool excluiu = false;
    for (const Row& o : outros(ref)) {
      const int dela = o.toInt(c->representada);
      if (dela == rep || dela == 0) return 0;
      if (rep != 0) continue;  // another manufacturer's: not among these holders
      w.add(ref.representada, Where::Op::NeOrNull, dela);  // that manufacturer has its own
      excluiu = true;
    }
    return excluiu ? contaOnde(ref, w) : n;
  };

  QVector<Uso> usos;
  for (const Referencia& ref : c->referencias) soma(usos, {{texto(ref.quem.singular), texto(ref.quem.plural), conta(ref)}});
  return usos;
}

QVector<Uso> Usos::deTodos(Name tabela) {
  const Cadastro* c = cadastro(tabela);
  if (!c) return {};
  const TableDef& reg = tableDef(tabela);
  QVector<Uso> usos;
  for (const Referencia& ref : c->referencias) {
    if (porNome(reg, ref)) continue;
    Where w;
    for (const Filtro& f : ref.filtro) w.add(f.coluna, f.op, f.valor);
    for (const Par& p : ref.colunas) w.add(p.dele, Where::Op::NeOrNull, 0);
    soma(usos, {{texto(ref.quem.singular), texto(ref.quem.plural),
                 records(tableDef(texto(ref.tabela)).db).count(ref.tabela, w)}});
  }
  return usos;
}

int Usos::passaCodigo(Work& w, Name tabela, const QVariant& de, const QVariant& para) {
  const Cadastro* c = cadastro(tabela);
  const TableDef& reg = tableDef(tabela);
  if (!c || reg.key.size() != 1) throw std::logic_error("passaCodigo: registro sem código único");
  // each holder column once: a reference's conditions only split its rows
  // for the counts (open and paid titles), a move takes them all
  QVector<std::pair<QString, QString>> vistos;
  int n = 0;
  auto passa = [&](const char* t, const char* coluna, const std::vector<Filtro>& dono) {
    const std::pair<QString, QString> par{texto(t), texto(coluna)};
    if (vistos.contains(par)) return;
    vistos << par;
    Where onde;
    for (const Filtro& f : dono) onde.add(f.coluna, f.op, f.valor);
    onde.andEq(coluna, de);
    n += w.update(par.first, onde, {{coluna, para}});
  };
  for (const Referencia& ref : c->referencias) {
    if (porNome(reg, ref)) continue;
    passa(ref.tabela, ref.colunas.front().dele, {});
    if (ref.redespacho) passa(ref.tabela, ref.redespacho, {});
  }
  for (const Proprio& p : c->proprios) passa(p.tabela, p.coluna, p.dono);
  return n;
}

void Usos::eliminaProprios(Work& w, Name tabela, const QVariant& codigo) {
  const Cadastro* c = cadastro(tabela);
  if (!c) throw std::logic_error("eliminaProprios: registro fora do catálogo");
  for (const Proprio& p : c->proprios) {
    Where onde;
    for (const Filtro& f : p.dono) onde.add(f.coluna, f.op, f.valor);
    onde.andEq(p.coluna, codigo);
    w.remove(texto(p.tabela), onde);
  }
}

QVector<Usos::Satelite> Usos::satelites(Name tabela) {
  QVector<Satelite> out;
  if (const Cadastro* c = cadastro(tabela))
    for (const Proprio& p : c->proprios) {
      Where onde;
      for (const Filtro& f : p.dono) onde.add(f.coluna, f.op, f.valor);
      out.push_back({texto(p.tabela), texto(p.coluna), onde});
    }
  return out;
}

QString Usos::chave(Name tabela, const Row& registro) {
  QStringList k;
  for (const QString& c : tableDef(tabela).key) k << registro.value(c).toString();
  return k.join(QChar(0x1f));
}

QSet<QString> Usos::chavesEmUso(Name tabela, const Values& fixos) {
  QSet<QString> out;
  const Cadastro* c = cadastro(tabela);
  if (!c) return out;
  const TableDef& reg = tableDef(tabela);
  for (const Referencia& ref : c->referencias) {
    if (porNome(reg, ref)) continue;
    // the holder's columns of the registry's key, in the key's order
    QStringList colunas;
    for (const QString& k : reg.key)
      for (const Par& p : ref.colunas)
        if (k.compare(texto(p.doRegistro), Qt::CaseInsensitive) == 0) colunas << texto(p.dele);
    if (colunas.size() != reg.key.size()) continue;
    Where w;
    for (const Filtro& f : ref.filtro) w.add(f.coluna, f.op, f.valor);
    for (const Par& p : ref.colunas)
      if (fixos.has(p.doRegistro)) w.andEq(p.dele, fixos.value(p.doRegistro));
    percorre(records(tableDef(texto(ref.tabela)).db), ref.tabela, w, colunas,
             [&](const QString& k) { out.insert(k); });
  }
  return out;
}

void Usos::percorre(Records& r, Name tabela, const Where& w, const QStringList& colunas,
                    const std::function<void(const QString&)>& chave) {
  auto linha = [&](const std::function<QVariant(const QString&)>& valor) {
    QStringList k;
    for (const QString& col : colunas) k << valor(col).toString();
    chave(k.join(QChar(0x1f)));
  };
  if (m_work) {
    // inside a transaction: no reader of its own
    for (const Row& row : r.list(tabela, w, Records::asStored(), colunas))
      linha([&](const QString& col) { return row.value(col); });
    return;
  }
  const db::Rows q = r.open(tabela, w, {}, colunas);
  q->exec();
  while (q->next()) linha([&](const QString& col) { return q->raw(col).value_or(QVariant()); });
}

void Usos::soma(QVector<Uso>& a, const QVector<Uso>& b) {
  for (const Uso& u : b) {
    if (u.quantos == 0) continue;
    auto it = std::find_if(a.begin(), a.end(), [&](const Uso& x) { return x.singular == u.singular; });
    if (it != a.end()) it->quantos += u.quantos;
    else a.push_back(u);
  }
}

std::optional<QString> Usos::recusa(Name tabela, const Where& chave) {
  const QVector<Uso> usos = de(tabela, chave);
  if (usos.isEmpty()) return std::nullopt;
  return mensagem(tabela, usos);
}

QString Usos::lista(const QVector<Uso>& usos) {
  QStringList partes;
  for (const Uso& u : usos)
    partes << core::formatFloat(QStringLiteral("#,##0"), double(u.quantos)) + QLatin1Char(' ') +
                  (u.quantos == 1 ? u.singular : u.plural);
  if (partes.size() <= 1) return partes.value(0);
  const QString ultimo = partes.takeLast();
  return partes.join(QStringLiteral(", ")) + QStringLiteral(" e ") + ultimo;
}

QString Usos::vaoJunto(const QVector<Uso>& usos) {
  if (usos.isEmpty()) return QString();
  return QStringLiteral("\n\nVão junto: ") + lista(usos) + QLatin1Char('.');
}

QString Usos::mensagem(Name tabela, const QVector<Uso>& usos) {
  if (usos.isEmpty()) return QString();
  const Cadastro* c = cadastro(tabela);
  const QString nome = c ? texto(c->nome) : QStringLiteral("Registro");
  const bool feminino = c && c->feminino;
  return nome + (feminino ? QStringLiteral(" usada por ") : QStringLiteral(" usado por ")) + lista(usos);
}

}  // namespace data

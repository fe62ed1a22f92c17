#include "tools/pedidos/ImportaPedidos.h"

#include "documents/Calculation.h"
#include "documents/Numbering.h"

namespace tools::pedidos {

using importacao::Desfecho;

const QStringList& camposPorGrupo() {
  static const QStringList c = {QStringLiteral("CNPJ CLIENTE"), QStringLiteral("CÓDIGO DO PRODUTO"),
                                QStringLiteral("QUANTIDADE"), QStringLiteral("PEDIDO FORNECEDOR")};
  return c;
}

app::planilha::Mapa mapaPorGrupo() {
  app::planilha::Mapa m;
  m.tabela = QStringLiteral("IMPPEDREG");
  return m;
}

QString observacaoCom(const QString& observacao, const QString& ordem) {
  // an empty number would be "found" nowhere and append a bare " / "
  if (ordem.trimmed().isEmpty() || observacao.contains(ordem)) return observacao;
  if (observacao.isEmpty()) return QStringLiteral(" Pedido(s): ") + ordem;
  return observacao + QStringLiteral(" / ") + ordem;
}

QSet<QString> ordensDoPedido(const QString& ordCom, const QString& observacao) {
  QSet<QString> ordens;
  // "." is an empty field's mark, no number
  const auto poe = [&](const QString& o) {
    if (!o.trimmed().isEmpty() && o.trimmed() != QStringLiteral(".")) ordens.insert(o.trimmed());
  };
  poe(ordCom);
  QString texto = observacao.trimmed();
  if (texto.startsWith(QStringLiteral("Pedido(s):"))) texto = texto.mid(10);
  for (const QString& o : texto.split(QStringLiteral(" / "))) poe(o);
  return ordens;
}

RegraPorGrupo::RegraPorGrupo(int codRep, QString colecao, QDate hoje)
    : m_codRep(codRep), m_colecao(std::move(colecao)), m_hoje(hoje) {}

void RegraPorGrupo::inicia(data::DataModule& dm, data::Work& w) {
  m_dm = &dm;
  // the catalogue is only read, outside the run's transaction of the orders
  m_catalogo = std::make_unique<data::Records>(dm.connection(data::tableDef(QStringLiteral("PRODUTO")).db));
  for (const data::Row& r : w.of("CLIENTE").list("CLIENTE")) {
    Cliente c;
    c.codigo = r.toInt("CODIGO");
    c.codVen = r.toInt("CODVEN");
    if (!r.isNull("CODGRU")) c.codGru = r.toInt("CODGRU");
    c.contato = r.toText("CONTATO");
    const QString cgc = r.toText("CGC").trimmed();
    // the first customer of a number, as a lookup by it would find
    if (!m_clientes.contains(cgc)) m_clientes.insert(cgc, c);
  }
  // the orders this import made keep the numbers (no salesperson's number
  // and no payment condition, which an order typed in the order window has;
  // its ORDCOM is the customer's purchase order)
  for (const data::Row& p : w.of("CAPPED").list(
           "CAPPED",
           data::Where::eq("CODIGOFORNECEDOR", m_codRep).andEq("PEDIDOVENDEDOR", -1).andEq("CONDICAOPAGAMENTO", "."),
           data::Records::asStored(),
           {QStringLiteral("CODIGOCLIENTE"), QStringLiteral("ORDCOM"), QStringLiteral("OBSERVACAO")}))
    m_ordensAnteriores[p.toInt("CODIGOCLIENTE")] += ordensDoPedido(p.toText("ORDCOM"), p.toText("OBSERVACAO"));
  for (const data::Row& r : w.of("GRUCLI").list("GRUCLI"))
    m_minimos.insert(r.toInt("CODIGO"), r.isNull("VALMINPED") ? std::nullopt : std::optional<double>(r.toDouble("VALMINPED")));
}

void RegraPorGrupo::fechaBloco(data::Work& w) {
  // an open order none of whose lines this run added stays as it was
  const bool escrito = m_escrito;
  m_escrito = false;
  if (m_pedido == 0 || !escrito) {
    m_pedido = 0;
    return;
  }
  // priced once per block: the calculation over all its lines is what
  // pricing after each line would leave
  documents::CalcOptions o = documents::CalcOptions::fromWindow(documents::orderKind(), false, false, false, 0, 1);
  o.writeCopy = false;
  const documents::CalcResult r = documents::calculaTotaisPedido(*m_dm, documents::orderKind(), m_pedido, o);
  w.update("CAPPED", data::Where::eq("PEDIDO", m_pedido), {{"BORDERO", m_minimo > r.valor.toDouble() ? 1 : 0}});
  m_pedido = 0;
}

Desfecho RegraPorGrupo::linha(data::Work& w, const importacao::LinhaPlanilha& l) {
  const QString cnpj = l.campo(1), codigo = l.campo(2), ordem = l.campo(4);
  if (l.vazio(1) && l.vazio(2) && l.vazio(3)) return Desfecho::ignorada();

  if (!m_cnpj || *m_cnpj != cnpj) {
    fechaBloco(w);
    m_cnpj = cnpj;
    const auto c = m_clientes.constFind(cnpj.trimmed());
    m_cliente = c == m_clientes.constEnd() ? std::nullopt : std::optional<Cliente>(*c);
    if (m_cliente) {
      // a group not found, or without a minimum, takes the standard one
      const auto g = m_cliente->codGru ? m_minimos.constFind(*m_cliente->codGru) : m_minimos.constEnd();
      m_minimo = g != m_minimos.constEnd() && g->has_value() ? **g : kMinimoPadrao;
      // the customer's open order of the manufacturer, if any
      const auto aberto = w.of("CAPPED").list(
          "CAPPED", data::Where::eq("BORDERO", 1).andEq("CODIGOFORNECEDOR", m_codRep).andEq("CODIGOCLIENTE", m_cliente->codigo),
          {QStringLiteral("PEDIDO")});
      if (!aberto.isEmpty()) m_pedido = aberto.first().toInt("PEDIDO");
    }
  }
  if (!m_cliente) return Desfecho::recusada(QStringLiteral("CLIENTE NÃO CADASTRADO: ") + cnpj);
  if (!m_cliente->codGru) return Desfecho::recusada(QStringLiteral("CLIENTE SEM GRUPO: ") + cnpj);
  // the sheet's lines of a manufacturer's order a run before imported (its
  // later lines in this run go on filling the order)
  if (!l.vazio(4) && m_ordensAnteriores.value(m_cliente->codigo).contains(ordem.trimmed())) return Desfecho::existente();

  data::Where doProduto = data::Where::eq("COD_LINHA", m_codRep).andEq("COD_DA_FABRICA", codigo);
  if (!m_colecao.isEmpty()) doProduto.andEq("LINHA", m_colecao);
  const auto produto = m_catalogo->read("PRODUTO", doProduto);
  if (!produto) {
    QString m = QStringLiteral("PRODUTO NÃO CADASTRADO NA REPRESENTADA: ") + codigo;
    if (!m_colecao.isEmpty()) m += QStringLiteral(" - COLEÇÃO ") + m_colecao;
    return Desfecho::recusada(m);
  }
  const auto qtd = excel::numeroDeTexto(l.campo(3));
  if (!qtd || *qtd <= 0) return Desfecho::recusada(QStringLiteral("QUANTIDADE INVÁLIDA: ") + l.campo(3));

  const documents::DocumentKind& kind = documents::orderKind();
  if (m_pedido == 0) {
    // a new order, numbered by the engine (the reservation is kept at once,
    // on a connection of its own, as every order number is)
    m_pedido = documents::reserveNumber(m_dm->trans(), w.of("CAPPED").connection(), kind);
    documents::insertHeader(w.of("CAPPED"), kind,
                            {{QStringLiteral("PEDIDO"), m_pedido},
                             {QStringLiteral("PEDIDOVENDEDOR"), -1},
                             {QStringLiteral("CODIGOVENDEDOR"), m_cliente->codVen},
                             {QStringLiteral("CODIGOCLIENTE"), m_cliente->codigo},
                             {QStringLiteral("CODIGOFORNECEDOR"), m_codRep},
                             {QStringLiteral("DATAPEDIDO"), m_hoje},
                             {QStringLiteral("DATAENTREGA"), QStringLiteral(" ")},
                             {QStringLiteral("COMPRADOR"), m_cliente->contato},
                             {QStringLiteral("OBSERVACAO"), QStringLiteral(".")},
                             {QStringLiteral("COLECAO"), m_colecao},
                             {QStringLiteral("PEDSEQREP"), m_pedido},
                             {QStringLiteral("BORDERO"), 1},
                             {QStringLiteral("ORDCOM"), ordem},
                             {QStringLiteral("DATAPROGRAMACAO"), QVariant()}});
    m_novos << m_pedido;
  }
  if (!m_pedidos.contains(m_pedido)) m_pedidos << m_pedido;

  const int fornecedor = produto->toInt("COD_LINHA"), classe = produto->toInt("COD_CLASSE"),
            seqUsuario = produto->toInt("SEQ_USUARIO");
  const double preco = produto->toDouble("PRECO_VENDA");
  const data::Where doItem = data::Where::eq("PEDIDO", m_pedido)
                                 .andEq("FORNECEDOR", fornecedor)
                                 .andEq("CLASSE", classe)
                                 .andEq("SEQUSUARIO", seqUsuario)
                                 .andEq("COR", QStringLiteral("."));
  if (const auto item = w.read("IMPPED", doItem)) {
    // the same product again: its quantity grows, at today's price
    w.update("IMPPED", data::Where(doItem).andEq("SEQ", item->toInt("SEQ")),
             {{"QTDTOTAL", item->toDouble("QTDTOTAL") + *qtd}, {"VALORDIGITADO", preco}, {"PRODUTO", codigo}});
  } else {
    const int seq = w.of("IMPPED").nextKey("IMPPED", "SEQ", data::Where::eq("PEDIDO", m_pedido));
    documents::insertItem(w.of("IMPPED"), kind,
                          {{QStringLiteral("PEDIDO"), m_pedido},
                           {QStringLiteral("FORNECEDOR"), fornecedor},
                           {QStringLiteral("CLASSE"), classe},
                           {QStringLiteral("SEQUSUARIO"), seqUsuario},
                           {QStringLiteral("COR"), QStringLiteral(".")},
                           {QStringLiteral("SEQ"), seq},
                           {QStringLiteral("ITEM"), seq},
                           {QStringLiteral("PRODUTO"), codigo},
                           {QStringLiteral("QTDTOTAL"), *qtd},
                           {QStringLiteral("DESCRICAO"), produto->toText("DESCRICAO")},
                           {QStringLiteral("VALORDIGITADO"), preco},
                           {QStringLiteral("UNIDADE"), produto->toText("UNIDADE")}});
  }
  const auto capa = w.read("CAPPED", data::Where::eq("PEDIDO", m_pedido));
  const QString obs = capa ? capa->toText("OBSERVACAO") : QString();
  const QString nova = observacaoCom(obs, ordem);
  if (nova != obs) w.update("CAPPED", data::Where::eq("PEDIDO", m_pedido), {{"OBSERVACAO", nova}});
  m_escrito = true;
  return Desfecho::gravada();
}

void RegraPorGrupo::termina(data::Work& w) { fechaBloco(w); }

void RegraPorGrupo::depoisDeGravar(data::DataModule& dm) {
  // the situation rows live in the other database: written once the orders are kept
  data::Records r(dm.connection(data::tableDef(QStringLiteral("SITPED")).db));
  for (int pedido : m_novos)
    if (!r.exists("SITPED", data::Where::eq("PEDIDO", pedido)))
      r.insert("SITPED", {{"PEDIDO", pedido}, {"SITCLI", 0}, {"SITREP", 0}});
}

}  // namespace tools::pedidos

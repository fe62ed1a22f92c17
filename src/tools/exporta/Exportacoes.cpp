/*
 * Fills two workbooks in memory, a price list and a customer list, from database tables. Each
 * export first reads its side tables into hashes, then walks its main rows once and finds the
 * related texts, prices or colours by key. Cell positions are plain row and column numbers, so a
 * title and the code that writes the values under it have to be changed together. Nothing is saved
 * here: the caller gets the workbook to write or show.
 */
#include "tools/exporta/Exportacoes.h"

#include <QHash>

#include "data/DataModule.h"
#include "data/Records.h"
#include "platform/core/Format.h"
#include "reports/analises/ListaPrecos.h"

namespace tools::exporta {

namespace {

// The table's definition says which database holds it, so the callers name just the table and need
// not know the connection.
QVector<data::Row> lista(data::DataModule& dm, const QString& tabela, const data::Where& onde = {},
                         const QStringList& ordem = {}) {
  return data::Records(dm.connection(data::tableDef(tabela).db)).list(tabela, onde, ordem);
}

// Products, prices and colours of one product, by its key.
QString chave(int linha, int classe, int seq) {
  // The slashes keep the parts apart: 1, 23, 4 gives "1/23/4" and 12, 3, 4 gives "12/3/4", which
  // would be the same text without them. Prices, colours and products must pass their parts in
  // this same order to meet.
  return QStringLiteral("%1/%2/%3").arg(linha).arg(classe).arg(seq);
}

const QString kPreco = QStringLiteral("R$ ###,##0.00");

}  // namespace

// Joins products, prices, colours and classes in memory. The price rows are gone through twice:
// once to learn which price tables need a column, once to put each price in its column.
excel::NovaPlanilha listaPrecos(data::DataModule& dm, int codRep, const QString& nomeRep) {
  QHash<int, QString> classes;
  for (const data::Row& c : lista(dm, QStringLiteral("CLASSE"))) classes.insert(c.toInt("CODIGO"), c.toText("DESCRICAO"));
  QHash<QString, QVector<data::Row>> precos;
  // A product may have several prices, so each key holds a list of rows.
  for (const data::Row& p : lista(dm, QStringLiteral("PREPRO"), data::Where::eq("LINHA", codRep)))
    precos[chave(p.toInt("LINHA"), p.toInt("CLASSE"), p.toInt("SEQ"))] << p;
  QHash<QString, QStringList> cores;
  // The rows come ordered by SEQUENCIACOR over the whole manufacturer, and appending keeps that
  // order inside each product's list.
  for (const data::Row& c :
       lista(dm, QStringLiteral("CORPRO"), data::Where::eq("CODIGOFORNECEDOR", codRep), {QStringLiteral("SEQUENCIACOR")}))
    cores[chave(c.toInt("CODIGOFORNECEDOR"), c.toInt("CODIGOCLASSE"), c.toInt("SEQUENCIA"))] << c.toText("DESCRICAO");
  const QVector<data::Row> produtos = lista(dm, QStringLiteral("PRODUTO"), data::Where::eq("COD_LINHA", codRep),
                                            {QStringLiteral("COD_DA_FABRICA")});

  excel::NovaPlanilha p;
  p.texto(1, 1, QStringLiteral("LISTA DE PREÇO"));
  p.texto(2, 1, QStringLiteral("REPRESENTADA: ") + nomeRep);
  // These ten titles take columns 1 to 10 of row 4; the price table titles follow on the same row
  // from column 11.
  const QStringList titulos = {QStringLiteral("PRODUTO"), QStringLiteral("CODIGO BARRA"), QStringLiteral("DESCRIÇÃO"),
                               QStringLiteral("UNIDADE"), QStringLiteral("EMBALAGEM"),    QStringLiteral("PRECO"),
                               QStringLiteral("IPI"),     QStringLiteral("ST"),           QStringLiteral("CODIGO CLASSE"),
                               QStringLiteral("DESC. CLASSE")};
  for (int c = 0; c < titulos.size(); ++c) p.texto(4, c + 1, titulos[c]);
  // each price under its own table's name, whatever place it has among
  // the product's prices
  QStringList referencias;
  // References are gathered from the listed products, not from the price rows as read, so a price
  // whose product is not listed opens no column.
  for (const data::Row& pr : produtos)
    for (const data::Row& preco : precos.value(chave(pr.toInt("COD_LINHA"), pr.toInt("COD_CLASSE"), pr.toInt("SEQ_USUARIO"))))
      referencias << preco.toText("REFERENCIA");
  const reports::analises::ColunasDePreco tabelas(referencias);
  // Title i and the prices of that table both stand in column 11 + i. Colours begin at column 19,
  // so i has to stay within 0 to 7 for the two blocks not to overlap.
  for (int i = 0; i < tabelas.titulos().size(); ++i) p.texto(4, 11 + i, tabelas.titulos()[i]);
  // Row 5 stays empty between the titles and the first product.
  int linha = 6;
  for (const data::Row& pr : produtos) {
    const int classe = pr.toInt("COD_CLASSE");
    const QString k = chave(pr.toInt("COD_LINHA"), classe, pr.toInt("SEQ_USUARIO"));
    const QString codigo = pr.toText("COD_DA_FABRICA").left(20);
    // The code is cut to 20 characters, and a product without one shows "0" instead of an empty
    // cell.
    p.texto(linha, 1, codigo.isEmpty() ? QStringLiteral("0") : codigo);
    // The ending is added after the cut, so the cell can hold 22 characters, and a product without
    // a bar code shows just the ending.
    p.texto(linha, 2, pr.toText("COD_BARRA").left(20) + QStringLiteral(" -"));
    p.texto(linha, 3, pr.toText("DESCRICAO").left(90));
    p.texto(linha, 4, pr.toText("UNIDADE").left(5));
    p.texto(linha, 5, pr.toText("EMBALAGEM1").left(30));
    // the figures numbers in the list's masks; the class is a code
    p.numeroMascarado(linha, 6, pr.toDouble("PRECO_VENDA"), kPreco);
    p.numeroMascarado(linha, 7, pr.toDouble("PERCIPI"), QStringLiteral("##0.00"));
    p.numeroMascarado(linha, 8, pr.toDouble("SUBTRI"), QStringLiteral("##0.00"));
    p.texto(linha, 9, core::formatFloat(QStringLiteral("####0"), double(classe)));
    // A class code not found in CLASSE gives an empty text, while column 9 still shows the code.
    p.texto(linha, 10, classes.value(classe).left(20));
    // a table the product has no price in leaves its cell empty
    for (const data::Row& preco : precos.value(k))
      if (const int i = tabelas.coluna(preco.toText("REFERENCIA")); i >= 0)
        p.numeroMascarado(linha, 11 + i, preco.toDouble("PRECO"), kPreco);
    // Colours spread to the right, one per cell: three colours fill columns 19, 20 and 21. Their
    // number is not limited here.
    int col = 19;
    for (const QString& c : cores.value(k)) p.texto(linha, col++, c);
    ++linha;
  }
  return p;
}

// Status 0 and any value outside 1 to 3 read as "ATIVADO".
QString textoSituacao(int situacao) {
  switch (situacao) {
    case 1: return QStringLiteral("DESATIVADO");
    case 2: return QStringLiteral("BLOQUEADO");
    case 3: return QStringLiteral("EM POTENCIAL");
    default: return QStringLiteral("ATIVADO");
  }
}

// Reads the lookups, then the customers that pass the filters, and writes one row for each. A
// cancel leaves by exception, so a half filled workbook is never returned.
excel::NovaPlanilha clientes(data::DataModule& dm, int situacao, int codRegiao, const std::atomic<bool>* cancelada) {
  QHash<int, QString> vendedores, regioes;
  for (const data::Row& v : lista(dm, QStringLiteral("VENDEDOR"))) vendedores.insert(v.toInt("CODIGO"), v.toText("NOME"));
  for (const data::Row& r : lista(dm, QStringLiteral("REGIAO"))) regioes.insert(r.toInt("CODIGO"), r.toText("DESCRICAO"));
  QHash<int, data::Row> grupos;
  for (const data::Row& g : lista(dm, QStringLiteral("GRUCLI"))) grupos.insert(g.toInt("CODIGO"), g);
  QHash<int, QString> emailsNota;  // the last row of each customer
  for (const data::Row& e : lista(dm, QStringLiteral("CLINOTFISELE"))) emailsNota.insert(e.toInt("CODCLI"), e.toText("EMAIL"));
  data::Where onde;
  // 0 is a real status, so "all" has to be a negative number here, whereas for the region 0 itself
  // means no filter.
  if (situacao >= 0) onde.andEq("SITUACAO", situacao);
  if (codRegiao != 0) onde.andEq("CODIGOREGIAO", codRegiao);

  excel::NovaPlanilha p;
  p.texto(1, 1, QStringLiteral("RELATORIO DE CLIENTES   "));
  static const QStringList titulos = {
      QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Nome Fantasia"),
      QStringLiteral("Inscrição Estadual"), QStringLiteral("Cnpj"), QStringLiteral("Contato"),
      QStringLiteral("Endereco"), QStringLiteral("Número"), QStringLiteral("Complemento"), QStringLiteral("Bairro"),
      QStringLiteral("Cidade"), QStringLiteral("Uf"), QStringLiteral("Cep"), QStringLiteral("Telefone"),
      QStringLiteral("Celular"), QStringLiteral("E-mail"), QStringLiteral("Endereco Cobrança"),
      QStringLiteral("Numero Cobrança"), QStringLiteral("Complmento Cobr."), QStringLiteral("Bairro Cobr."),
      QStringLiteral("Cidade Cobr."), QStringLiteral("Uf Cobr."), QStringLiteral("Cep Cobr."),
      QStringLiteral("Telefone Cobr."), QStringLiteral("Fax Cobr."), QStringLiteral("Cnpj Cobr."),
      QStringLiteral("Inscrição Estadual Cobr."), QStringLiteral("Endereco Entrega"), QStringLiteral("Numero Entrega"),
      QStringLiteral("Complmento Entrega."), QStringLiteral("Bairro Entrega"), QStringLiteral("Cidade Entrega"),
      QStringLiteral("Uf Entrega"), QStringLiteral("Cep Entrega"), QStringLiteral("Telefone Entrega"),
      QStringLiteral("Cnpj Entrega"), QStringLiteral("Inscrição Estadual Entrega"), QStringLiteral("Contato de Compra"),
      QStringLiteral("Telefone do Contato de Compra"), QStringLiteral("Fax do Contato de Compra"),
      QStringLiteral("Contato Financeiro"), QStringLiteral("Telefone do Contato Financeiro"),
      QStringLiteral("Fax do Contato Financeiro"), QStringLiteral("Cod.Grupo"), QStringLiteral("Des.Grupo"),
      QStringLiteral("Data de Cadastro"), QStringLiteral("Cod.Reg"), QStringLiteral("Descrição da Região"),
      QStringLiteral("Cod.Ven"), QStringLiteral("Nome Vendedor"), QStringLiteral("Email Nota Fiscal"),
      QStringLiteral("Suframa"), QStringLiteral("Categoria"), QStringLiteral("Ativado/Desat.")};
  // The titles stand on row 2 and the customers start on row 3. The 54 titles must keep the order
  // of the columns written below.
  for (int c = 0; c < titulos.size(); ++c) p.texto(2, c + 1, titulos[c]);
  // the customer's columns of 2 to 43, in sheet order (35 has none)
  static const char* const colunas[] = {
      "NOME",     "NOMEFAN",    "IE",          "CGC",        "CONTATO",        "RUA",       "NUMERO",
      "COMPLEMENTO", "BAIRRO",  "CIDADE",      "UF",         "CEP",            "TELEFONE",  "FAX",
      "EMAIL",    "RUACOB",     "NUMEROCOB",   "COMPLEMENTOCOB", "BAIRROCOB", "CIDADECOB", "UFCOB",
      "CEPCOB",   "TELEFONECOB", "FAXCOB",     "CGCCOB",     "IECOB",          "RUAENT",    "NUMEROENT",
      "COMPLEMENTOENT", "BAIRROENT", "CIDADEENT", "UFENT",  "CEPENT",         nullptr,     "CGCENT",
      "IEENT",    "CONTATOCOMPRA", "TELEFONECONCOMPRA", "FAXCONCOMPRA", "CONTATOFINANCEIRO",
      "TELEFONECONFINANCEIRO", "FAXCONFINANCEIRO"};
  // Stands in the cells from column 44 on that have no group, region, salesperson or SUFRAMA to
  // show.
  const QString branco = QStringLiteral(" ");
  int l = 3;
  const QVector<data::Row> selecionados = lista(dm, QStringLiteral("CLIENTE"), onde);
  // The read of the customers is not interrupted, so a cancel made meanwhile takes effect here,
  // before any row is written.
  if (cancelada && *cancelada) throw excel::Cancelada();
  for (const data::Row& c : selecionados) {
    if (cancelada && *cancelada) throw excel::Cancelada();
    p.texto(l, 1, QString::number(c.toInt("CODIGO")));
    int col = 2;
    for (const char* nome : colunas) {
      // The null entry writes nothing, but the column still moves on. It is the 34th entry and the
      // first one goes to column 2, so it keeps column 35 empty and CGCENT lands in column 36.
      // Taking it out would shift the fields after it by one.
      if (nome) p.texto(l, col, c.toText(QString::fromLatin1(nome)));
      ++col;
    }
    // A null group is told apart from group code 0: null goes straight to the end iterator, while
    // 0 is looked up like any other code.
    const auto g = c.isNull("CODGRU") ? grupos.constEnd() : grupos.constFind(c.toInt("CODGRU"));
    p.texto(l, 44, g != grupos.constEnd() ? QString::number(g->toInt("CODIGO")) : branco);
    p.texto(l, 45, g != grupos.constEnd() ? g->toText("DESCRICAO") : branco);
    const QDate cadastro = c.toDate("DATACADASTRO");
    // Without a valid date the cell is left unwritten.
    if (cadastro.isValid()) p.dataMascarada(l, 46, cadastro, QStringLiteral("dd/MM/yyyy"));
    const int reg = c.toInt("CODIGOREGIAO"), ven = c.toInt("CODVEN");
    p.texto(l, 47, QString::number(reg));
    // The code itself is written even when it is 0 or unknown; just the description falls back to
    // a blank. The salesperson below follows the same rule.
    p.texto(l, 48, reg != 0 && regioes.contains(reg) ? regioes.value(reg) : branco);
    p.texto(l, 49, QString::number(ven));
    p.texto(l, 50, ven != 0 && vendedores.contains(ven) ? vendedores.value(ven) : branco);
    // Empty when the customer has no row in CLINOTFISELE.
    p.texto(l, 51, emailsNota.value(c.toInt("CODIGO")));
    p.texto(l, 52, c.isNull("SUFRAMA") ? branco : c.toText("SUFRAMA"));
    // "Categoria" is not read from any table: the column keeps its title and a blank.
    p.texto(l, 53, branco);
    p.texto(l, 54, textoSituacao(c.toInt("SITUACAO")));
    ++l;
  }
  return p;
}

}  // namespace tools::exporta

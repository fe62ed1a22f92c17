/*
 * Builds the empty field layouts under which documents, their items and discounts, and customers
 * travel to files. Each public function hands a literal table of field lines to one shared
 * builder, which turns them into a named dataset in the order written. Two layouts need more than
 * the table can say: the items insert fifteen numbered size columns in the middle, and the
 * customer gets two calculated fields at the end. Nothing is shared or kept between calls, so a
 * caller owns the dataset it receives and fills it itself.
 */
#include "documents/ClientDatasets.h"

namespace documents {

using dataset::Dataset;
using dataset::FieldDef;
using dataset::FieldType;

namespace {

// One row of a layout table, filled by position. The last two flags are both bool, so swapping
// them compiles without complaint: {"CODIGO", I, 0, true, false} is required but not part of the
// key. Size is the width of String and FixedString fields; the other types are given 0 here.
struct FieldLine {
  const char* name;
  FieldType type;
  int size;
  bool required;
  bool key;
};

// Adds the fields strictly in the order of the list, so moving a line moves the column. Names are
// copied out of the literals, which must stay within Latin-1, and their mixed case (CnpjRep,
// ValDes) is kept as spelled.
Dataset build(const char* name, std::initializer_list<FieldLine> specs) {
  Dataset ds(QString::fromLatin1(name));
  for (const FieldLine& s : specs) {
    FieldDef d;
    d.name = QString::fromLatin1(s.name);
    d.type = s.type;
    d.size = s.size;
    d.required = s.required;
    d.key = s.key;
    ds.addField(d);
  }
  return ds;
}

// Single letters keep a table line short. X differs from S in being FixedString, and Double has no
// letter, so the one field that uses it spells the type out.
constexpr FieldType I = FieldType::Integer;
constexpr FieldType S = FieldType::String;
constexpr FieldType X = FieldType::FixedString;
constexpr FieldType D = FieldType::Date;
constexpr FieldType F = FieldType::Single;
constexpr FieldType M = FieldType::Memo;

}  // namespace

// PEDIDO alone is required and key; the other columns may be left empty. DATAENTREGA is text of 20
// characters, not a date like DATAPEDIDO, so it can hold wording as well as a day. New columns
// belong at the end, where the positions of the existing ones do not shift.
Dataset cdsPedido() {
  return build("CDSPedido", {
      {"PEDIDO", I, 0, true, true},   {"PEDIDOREP", S, 20, false, false},
      {"PEDIDOVENDEDOR", I, 0, false, false}, {"CODIGOVENDEDOR", I, 0, false, false},
      {"CODIGOCLIENTE", I, 0, false, false},  {"CODIGOFORNECEDOR", I, 0, false, false},
      {"CODIGOTRANSPORTADORA", I, 0, false, false}, {"DATAPEDIDO", D, 0, false, false},
      {"DATAENTREGA", S, 20, false, false},   {"COMPRADOR", S, 40, false, false},
      {"FORMAPAGAMENTO", S, 50, false, false}, {"OBSERVACAO", M, 0, false, false},
      {"OBSERVACAONOTA", S, 90, false, false}, {"CONDICAOPAGAMENTO", S, 50, false, false},
      {"VALORPEDIDO", F, 0, false, false},    {"VALORENTREGUE", F, 0, false, false},
      {"VALORCOMISSAO", F, 0, false, false},  {"SALDOPEDIDO", F, 0, false, false},
      {"SALDOCOMISSAO", F, 0, false, false},  {"LANCADO", I, 0, false, false},
      {"COLECAO", S, 25, false, false},       {"TOTIPI", F, 0, false, false},
      {"REAJUSTE", I, 0, false, false},       {"REAJUSTECONDICIONAL", S, 3, false, false},
      {"TOTDES", F, 0, false, false},         {"DESMUL", S, 80, false, false},
      {"COMISSAOVENDEDOR", F, 0, false, false}, {"COMISSAOPAGAVENDEDOR", F, 0, false, false},
      {"PERCAPL", F, 0, false, false},        {"FORMAAPL", S, 3, false, false},
      {"QTDTOTAL", F, 0, false, false},       {"ESTADO", I, 0, false, false},
      {"TABELA", S, 20, false, false},        {"PEDSEQREP", I, 0, false, false},
      {"TABIND", I, 0, false, false},         {"BORDERO", I, 0, false, false},
      {"FRETE", S, 15, false, false},         {"CANCELADO", I, 0, false, false},
      {"MOTIVO", S, 90, false, false},        {"COTA", I, 0, false, false},
      {"PERAJU", F, 0, false, false},         {"DIF", F, 0, false, false},
      {"TOTSUBTRI", F, 0, false, false},      {"DIFIPI", F, 0, false, false},
      {"PERFAT", F, 0, false, false},         {"PERCOMREP", F, 0, false, false},
      {"REFERENCIA", S, 30, false, false},    {"PERNFPF", F, 0, false, false},
      {"VALORPF", F, 0, false, false},        {"VALORPD", F, 0, false, false},
      {"SEL", S, 1, false, false},            {"VALDESDIG", F, 0, false, false},
      {"ORDCOM", S, 15, false, false},        {"PERCOMVEN", F, 0, false, false},
      {"PROGRAMADO", I, 0, false, false},     {"DATAPROGRAMACAO", D, 0, false, false},
      {"ENTFAT", I, 0, false, false},         {"VALPEDCOM", F, 0, false, false},
      {"REDESPACHE", I, 0, false, false},     {"CnpjRep", S, 18, false, false},
      {"CNPJCli", S, 18, false, false},
      // after every field an earlier reader knows, which it leaves aside
      {"ORIGEM", S, 40, false, false},        {"ORIGEMNUMERO", I, 0, false, false},
  });
}

// Put together in three runs to keep the table's column order: 13 leading columns, T1 to T15, then
// 11 more, which makes 39, with ValDes as the fortieth. The key is the first six columns together;
// ITEM is neither key nor required, so it does not identify a row here.
Dataset cdsItem() {
  Dataset ds = build("CDSItem", {
      {"PEDIDO", I, 0, true, true},     {"FORNECEDOR", I, 0, true, true}, {"CLASSE", I, 0, true, true},
      {"SEQUSUARIO", I, 0, true, true}, {"COR", S, 30, true, true},       {"SEQ", I, 0, true, true},
      {"ITEM", I, 0, false, false},     {"PRODUTO", S, 20, false, false}, {"QTDTOTAL", F, 0, false, false},
      {"PRECOUNITARIO", F, 0, false, false}, {"PRECOTOTAL", F, 0, false, false},
      {"DESCRICAO", S, 250, false, false},   {"TIPO", S, 1, false, false},
  });
  // A throwaway dataset, built only to turn these lines into field definitions. Its name never
  // reaches the result, because only its field list is read below.
  Dataset tail = build("", {
      {"PERCDES", F, 0, false, false}, {"IPI", F, 0, false, false},   {"IPIPER", F, 0, false, false},
      {"VALORDIGITADO", F, 0, false, false}, {"DES", S, 90, false, false},
      {"COMPLEMENTO", S, 30, false, false},  {"UNIDADE", S, 4, false, false},
      {"SUBTRI", F, 0, false, false},   {"VALLIQCOMIMP", F, 0, false, false},
      {"CODESC", I, 0, false, false},   {"COMDES", M, 0, false, false},
      {"ValDes", FieldType::Double, 0, false, false},
  });
  // Sizes count from 1, so the names run T1 to T15, while an array of fifteen sizes in memory runs
  // from 0 to 14.
  for (int i = 1; i <= 15; ++i) ds.addField(QStringLiteral("T%1").arg(i), F);
  // Copies each definition whole, with type, size and flags. This has to come after the size loop,
  // or the closing columns would land before T1.
  for (const FieldDef& d : tail.fields()) ds.addField(d);
  return ds;
}

// All six fields are required but none is marked as key, unlike the discounts over the total. The
// layout therefore does not declare what makes a row unique. PRODUTO and COR are FixedString here
// and plain String in the items' layout, so comparing the two may have to allow for padding.
Dataset cdsPerMul() {
  return build("CDSPerMul", {
      {"PEDIDO", I, 0, true, false}, {"ITEM", I, 0, true, false}, {"PRODUTO", X, 20, true, false},
      {"COR", X, 20, true, false},   {"SEQ", I, 0, true, false},  {"PERCENTUAL", F, 0, true, false},
  });
}

// PEDIDO and SEQ form the key together: document 12 can carry SEQ 1 and SEQ 2, each with its own
// percentage.
Dataset cdsPerMulFin() {
  return build("CDSPerMulFin", {
      {"PEDIDO", I, 0, true, true}, {"SEQ", I, 0, true, true}, {"PERCENTUAL", F, 0, true, false},
  });
}

// CODIGO is required but not marked as key, so this layout has no key field at all.
Dataset cdsCli() {
  Dataset ds = build("CDSCLI", {
      {"CODIGO", I, 0, true, false},        {"NOME", S, 80, false, false},
      {"NOMEFAN", S, 50, false, false},     {"DATACADASTRO", D, 0, false, false},
      {"IE", S, 18, false, false},          {"CGC", S, 18, false, false},
      {"CONTATO", S, 30, false, false},     {"RUA", S, 80, false, false},
      {"BAIRRO", S, 30, false, false},      {"CIDADE", S, 30, false, false},
      {"UF", S, 2, false, false},           {"CEP", S, 9, false, false},
      {"TELEFONE", S, 50, false, false},    {"FAX", S, 21, false, false},
      {"EMAIL", S, 50, false, false},       {"RUACOB", S, 50, false, false},
      {"BAIRROCOB", S, 30, false, false},   {"CIDADECOB", S, 30, false, false},
      {"UFCOB", S, 2, false, false},        {"CEPCOB", S, 9, false, false},
      {"TELEFONECOB", S, 50, false, false}, {"FAXCOB", S, 21, false, false},
      {"CGCCOB", S, 18, false, false},      {"IECOB", S, 18, false, false},
      {"RUAENT", S, 50, false, false},      {"CIDADEENT", S, 30, false, false},
      {"BAIRROENT", S, 30, false, false},   {"UFENT", S, 2, false, false},
      {"CEPENT", S, 9, false, false},       {"CGCENT", S, 18, false, false},
      {"IEENT", S, 18, false, false},       {"OBSERVACAO", M, 0, false, false},
      {"CODIGOTRANSPORTADORA", I, 0, false, false}, {"CODIGOREGIAO", I, 0, false, false},
      {"CONTATOCOMPRA", S, 35, false, false},        {"TELEFONECONCOMPRA", S, 18, false, false},
      {"FAXCONCOMPRA", S, 18, false, false},         {"CONTATOFINANCEIRO", S, 35, false, false},
      {"TELEFONECONFINANCEIRO", S, 18, false, false}, {"FAXCONFINANCEIRO", S, 18, false, false},
      {"REFERENCIACOMERCIAL", M, 0, false, false},   {"REFERENCIAREPRESENTANTE", M, 0, false, false},
      {"SITUACAO", I, 0, false, false},     {"SELECIONADO", I, 0, false, false},
      {"CODVEN", I, 0, false, false},       {"CODGRU", I, 0, false, false},
      {"EMAILCONFINANCEIRO", S, 50, false, false}, {"EMAILCONCOMPRA", S, 50, false, false},
      {"SUFRAMA", S, 20, false, false},     {"SITE", S, 50, false, false},
      {"SITIPI", I, 0, false, false},       {"SITEMAIL", I, 0, false, false},
      {"TIPPED", I, 0, false, false},       {"Numero", S, 20, false, false},
      {"NumeroCob", S, 20, false, false},   {"NumeroEnt", S, 20, false, false},
      {"Complemento", S, 30, false, false},
  });
  // These two are added by hand because a table line has no place for the calculated flag. Moved
  // into the table above, they would become ordinary stored fields.
  for (const char* name : {"ComplementoCob", "ComplementoEnt"}) {
    FieldDef d;
    d.name = QString::fromLatin1(name);
    d.type = S;
    d.size = 30;
    d.calculated = true;
    ds.addField(d);
  }
  return ds;
}

}  // namespace documents

#include "documents/DocumentTables.h"

#include "platform/core/Text.h"

namespace documents {

namespace {

std::vector<Column> buildHeader() {
  using T = ColumnType;
  return {
      {QStringLiteral("PEDIDO"), T::Integer},
      {QStringLiteral("PEDIDOREP"), T::Text, 20},
      {QStringLiteral("PEDIDOVENDEDOR"), T::Integer},
      {QStringLiteral("CODIGOVENDEDOR"), T::Integer},
      {QStringLiteral("CODIGOCLIENTE"), T::Integer},
      {QStringLiteral("CODIGOFORNECEDOR"), T::Integer},
      {QStringLiteral("CODIGOTRANSPORTADORA"), T::Integer},
      {QStringLiteral("DATAPEDIDO"), T::Date},
      {QStringLiteral("DATAENTREGA"), T::Text, 20},
      {QStringLiteral("COMPRADOR"), T::Text, 40},
      {QStringLiteral("FORMAPAGAMENTO"), T::Text, 50},
      {QStringLiteral("OBSERVACAO"), T::Blob},
      {QStringLiteral("OBSERVACAONOTA"), T::Text, 90},
      {QStringLiteral("CONDICAOPAGAMENTO"), T::Text, 50},
      {QStringLiteral("VALORPEDIDO"), T::Float},
      {QStringLiteral("VALORENTREGUE"), T::Float},
      {QStringLiteral("VALORCOMISSAO"), T::Float},
      {QStringLiteral("SALDOPEDIDO"), T::Float},
      {QStringLiteral("SALDOCOMISSAO"), T::Float},
      {QStringLiteral("LANCADO"), T::Integer},
      {QStringLiteral("COLECAO"), T::Text, 60},
      {QStringLiteral("TOTIPI"), T::Float},
      {QStringLiteral("REAJUSTE"), T::Integer},
      {QStringLiteral("REAJUSTECONDICIONAL"), T::Text, 3},
      {QStringLiteral("TOTDES"), T::Float},
      {QStringLiteral("DESMUL"), T::Text, 80},
      {QStringLiteral("COMISSAOVENDEDOR"), T::Float},
      {QStringLiteral("COMISSAOPAGAVENDEDOR"), T::Float},
      {QStringLiteral("PERCAPL"), T::Float},
      {QStringLiteral("FORMAAPL"), T::Text, 3},
      {QStringLiteral("QTDTOTAL"), T::Float},
      {QStringLiteral("ESTADO"), T::Integer},
      {QStringLiteral("TABELA"), T::Text, 60},
      {QStringLiteral("PEDSEQREP"), T::Integer},
      {QStringLiteral("TABIND"), T::Integer},
      {QStringLiteral("BORDERO"), T::Integer},
      {QStringLiteral("FRETE"), T::Text, 15},
      {QStringLiteral("CANCELADO"), T::Integer},
      {QStringLiteral("MOTIVO"), T::Text, 90},
      {QStringLiteral("COTA"), T::Integer},
      {QStringLiteral("PERAJU"), T::Float},
      {QStringLiteral("DIF"), T::Float},
      {QStringLiteral("TOTSUBTRI"), T::Float},
      {QStringLiteral("DIFIPI"), T::Float},
      {QStringLiteral("PERFAT"), T::Float},
      {QStringLiteral("PERCOMREP"), T::Float},
      {QStringLiteral("REFERENCIA"), T::Text, 60},
      {QStringLiteral("PERNFPF"), T::Float},
      {QStringLiteral("VALORPF"), T::Float},
      {QStringLiteral("VALORPD"), T::Float},
      {QStringLiteral("SEL"), T::Text, 1},
      {QStringLiteral("VALDESDIG"), T::Float},
      {QStringLiteral("ORDCOM"), T::Text, 15},
      {QStringLiteral("PERCOMVEN"), T::Float},
      {QStringLiteral("PROGRAMADO"), T::Integer},
      {QStringLiteral("DATAPROGRAMACAO"), T::Date},
      {QStringLiteral("ENTFAT"), T::Integer},
      {QStringLiteral("VALPEDCOM"), T::Float},
      {QStringLiteral("REDESPACHE"), T::Integer},
  };
}

std::vector<Column> buildItems() {
  using T = ColumnType;
  std::vector<Column> c = {
      {QStringLiteral("PEDIDO"), T::Integer},
      {QStringLiteral("FORNECEDOR"), T::Integer},
      {QStringLiteral("CLASSE"), T::Integer},
      {QStringLiteral("SEQUSUARIO"), T::Integer},
      {QStringLiteral("COR"), T::Text, 30},
      {QStringLiteral("SEQ"), T::Integer},
      {QStringLiteral("ITEM"), T::Integer},
      {QStringLiteral("PRODUTO"), T::Text, 20},
      {QStringLiteral("QTDTOTAL"), T::Float},
      {QStringLiteral("PRECOUNITARIO"), T::Float},
      {QStringLiteral("PRECOTOTAL"), T::Float},
      {QStringLiteral("DESCRICAO"), T::Text, 250},
      {QStringLiteral("TIPO"), T::Text, 1},
  };
  for (int i = 1; i <= 15; ++i) c.push_back({QStringLiteral("T%1").arg(i), T::Float});
  const std::vector<Column> tail = {
      {QStringLiteral("PERCDES"), T::Float},
      {QStringLiteral("IPI"), T::Float},
      {QStringLiteral("IPIPER"), T::Float},
      {QStringLiteral("VALORDIGITADO"), T::Float},
      {QStringLiteral("DES"), T::Text, 90},
      {QStringLiteral("COMPLEMENTO"), T::Text, 30},
      {QStringLiteral("UNIDADE"), T::Text, 4},
      {QStringLiteral("SUBTRI"), T::Float},
      {QStringLiteral("VALLIQCOMIMP"), T::Float},
      {QStringLiteral("CODESC"), T::Integer},
      {QStringLiteral("COMDES"), T::Blob},
  };
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

QString insertSql(const QString& table, const std::vector<Column>& cols) {
  QString sql = QStringLiteral("insert into ") + table + QStringLiteral(" values (");
  for (size_t i = 0; i < cols.size(); ++i) {
    if (i) sql += QStringLiteral(", ");
    sql += QLatin1Char(':') + cols[i].name;
  }
  return sql + QLatin1Char(')');
}

void bindRow(db::Query& q, const std::vector<Column>& cols, const Row& row) {
  QHash<QString, QVariant> upper;
  for (auto it = row.constBegin(); it != row.constEnd(); ++it) upper.insert(it.key().toUpper(), it.value());
  for (const Column& c : cols) {
    const auto it = upper.constFind(c.name);
    const bool given = it != upper.constEnd();
    const QVariant v = given ? it.value() : QVariant();
    switch (c.type) {
      case ColumnType::Integer:
        if (given && v.isNull()) q.bindNull(c.name, QMetaType::Int);
        else q.bind(c.name, given ? v.toInt() : 0);
        break;
      case ColumnType::Float:
        if (given && v.isNull()) q.bindNull(c.name, QMetaType::Double);
        else q.bind(c.name, given ? v.toDouble() : 0.0);
        break;
      case ColumnType::Text:
        if (given && v.isNull()) q.bindNull(c.name, QMetaType::QString);
        else q.bind(c.name, given ? v.toString().left(c.width) : QStringLiteral("."));
        break;
      case ColumnType::Date:
        if (!given || v.isNull() || !v.toDate().isValid()) q.bindNull(c.name, QMetaType::QDate);
        else q.bind(c.name, v.toDate());
        break;
      case ColumnType::Blob:
        if (given && v.isNull()) q.bindNull(c.name, QMetaType::QByteArray);
        else if (v.typeId() == QMetaType::QByteArray) q.bind(c.name, v.toByteArray());
        else q.bindBlobText(c.name, given ? v.toString() : QString());
        break;
    }
  }
}

}  // namespace

const std::vector<Column>& headerColumns() {
  static const std::vector<Column> c = buildHeader();
  return c;
}

const std::vector<Column>& itemColumns() {
  static const std::vector<Column> c = buildItems();
  return c;
}

const std::vector<Column>& itemDiscountColumns() {
  static const std::vector<Column> c = {
      {QStringLiteral("PEDIDO"), ColumnType::Integer},  {QStringLiteral("ITEM"), ColumnType::Integer},
      {QStringLiteral("PRODUTO"), ColumnType::Text, 30}, {QStringLiteral("COR"), ColumnType::Text, 60},
      {QStringLiteral("SEQ"), ColumnType::Integer},     {QStringLiteral("PERCENTUAL"), ColumnType::Float},
  };
  return c;
}

const std::vector<Column>& finalDiscountColumns() {
  static const std::vector<Column> c = {
      {QStringLiteral("PEDIDO"), ColumnType::Integer},
      {QStringLiteral("SEQ"), ColumnType::Integer},
      {QStringLiteral("PERCENTUAL"), ColumnType::Float},
  };
  return c;
}

db::Connection& documentConnection(data::DataModule& dm, const DocumentKind& kind) {
  return dm.connection(kind.database);
}

db::Connection& reservationConnection(data::DataModule& dm, const DocumentKind& kind) {
  return dm.connection(kind.reservationDatabase);
}

void insertHeader(db::Connection& c, const DocumentKind& kind, const Row& row) {
  db::Query q(c, insertSql(kind.headerTable, headerColumns()));
  bindRow(q, headerColumns(), row);
  q.exec();
}

void insertItem(db::Connection& c, const DocumentKind& kind, const Row& row) {
  db::Query q(c, insertSql(kind.itemTable, itemColumns()));
  bindRow(q, itemColumns(), row);
  q.exec();
}

void insertItemDiscount(db::Connection& c, const DocumentKind& kind, int pedido, int item, const QString& produto,
                        const QString& cor, int seq, double percentual) {
  db::Query q(c, insertSql(kind.itemDiscountTable, itemDiscountColumns()));
  q.bind(QStringLiteral("PEDIDO"), pedido)
      .bind(QStringLiteral("ITEM"), item)
      .bind(QStringLiteral("PRODUTO"), produto)
      .bind(QStringLiteral("COR"), cor)
      .bind(QStringLiteral("SEQ"), seq)
      .bind(QStringLiteral("PERCENTUAL"), percentual)
      .exec();
}

void insertFinalDiscount(db::Connection& c, const DocumentKind& kind, int pedido, int seq, double percentual) {
  db::Query q(c, insertSql(kind.finalDiscountTable, finalDiscountColumns()));
  q.bind(QStringLiteral("PEDIDO"), pedido)
      .bind(QStringLiteral("SEQ"), seq)
      .bind(QStringLiteral("PERCENTUAL"), percentual)
      .exec();
}

QString discountProduct(const QString& produto) {
  return produto.trimmed().isEmpty() ? QStringLiteral("*") : produto;
}

QString discountColour(const QString& cor) {
  const QString t = cor.trimmed();
  return (t.isEmpty() || t == QLatin1String(".")) ? QStringLiteral("*") : cor;
}

QString loadParEmp(db::Connection& trans, int manufacturer, bool createWhenMissing) {
  db::Query q(trans, QStringLiteral("select PARAMETRO from PAREMP where CODIGO = :CODIGO"));
  q.bind(QStringLiteral("CODIGO"), manufacturer).exec();
  if (q.next()) return q.toText(QStringLiteral("PARAMETRO"));
  const QString zeros(70, QLatin1Char('0'));
  if (createWhenMissing) {
    db::Query ins(trans, QStringLiteral("insert into PAREMP (CODIGO, PARAMETRO) values (:CODIGO, :PARAMETRO)"));
    ins.bind(QStringLiteral("CODIGO"), manufacturer).bind(QStringLiteral("PARAMETRO"), zeros).exec();
  }
  return zeros;
}

QChar settingAt(const QString& setting, int position) {
  if (position < 1 || position > setting.size()) return QLatin1Char('0');
  return setting.at(position - 1);
}

}  // namespace documents

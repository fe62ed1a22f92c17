/*
 * Converts database rows into the salesperson file's lines and back, with both directions driven
 * by the same layouts. On the way out, linha walks a layout's fields, has rende turn each column
 * into text and puts in the field's fallback where rende gives none. On the way in, le cuts the
 * line with campos, parses each piece by its type and applies the field's Leitura where parsing
 * fails. A field is known by its position alone, so the order inside a layout is the file format
 * itself. Memos and the period record have no layout and are built by functions of their own.
 */
#include "exchange/Registro.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

#include "data/Tables.h"
#include "platform/core/Money.h"
#include "platform/core/Text.h"

namespace exchange::registro {

namespace {

using L = Leitura;

// With no fallback text, a null key makes linha leave the row out; Descarta makes le drop a line
// whose key is unreadable.
Campo chave(const char* c) { return {QString::fromLatin1(c), Tipo::Inteiro, std::nullopt, L::Descarta}; }
Campo inteiro(const char* c, L l = L::Zero) { return {QString::fromLatin1(c), Tipo::Inteiro, QStringLiteral("0"), l}; }
Campo decimal(const char* c, const char* falta = "0", L l = L::Zero) {
  return {QString::fromLatin1(c), Tipo::Decimal, QString::fromLatin1(falta), l};
}
// The fallback is written as it stands and need not be a date: DATAPROGRAMACAO writes ".", which
// le cannot read as a date and so stores as 1 January 2000.
Campo data(const char* c, const char* falta, L l) { return {QString::fromLatin1(c), Tipo::Data, QString::fromLatin1(falta), l}; }
// Reading a text cannot fail, so the Zero here never applies; a null written as ".." comes back as
// those two dots, not as null.
Campo texto(const char* c, const char* falta = "..") {
  return {QString::fromLatin1(c), Tipo::Texto, QString::fromLatin1(falta), L::Zero};
}
Campo textoChave(const char* c) { return {QString::fromLatin1(c), Tipo::Texto, std::nullopt, L::Descarta}; }

std::vector<Campo> textos(std::initializer_list<const char*> colunas, const char* falta = "..") {
  std::vector<Campo> v;
  for (const char* c : colunas) v.push_back(texto(c, falta));
  return v;
}

// Joins single fields and lists of fields into one list. The fold runs from left to right, so the
// order of the arguments is the order of the fields in the line.
template <typename... P>
std::vector<Campo> junta(P&&... partes) {
  std::vector<Campo> v;
  auto poe = [&v](auto&& p) {
    // The choice must be made at compile time: a Campo has no begin() and a list cannot be pushed
    // as one field, so the branch not taken would not compile.
    if constexpr (std::is_same_v<std::decay_t<decltype(p)>, Campo>) v.push_back(p);
    else v.insert(v.end(), p.begin(), p.end());
  };
  (poe(partes), ...);
  return v;
}

// Writer and reader must agree on every position: a field inserted in the middle would shift all
// those after it for a reader with the older layout. One added at the end reads as empty from an
// older line, because campos pads it.
QHash<QString, Leiaute> montaLeiautes() {
  QHash<QString, Leiaute> t;
  // A customer with no DATACADASTRO goes out with the fallback date and is accepted, while a line
  // whose date is unreadable is dropped whole.
  t.insert(QStringLiteral("001"),
           {QStringLiteral("001"), QStringLiteral("CLIENTE"),
            junta(chave("CODIGO"), textos({"NOME", "NOMEFAN"}), data("DATACADASTRO", "01/01/1900", L::Descarta),
                  textos({"IE", "CGC", "CONTATO", "RUA", "BAIRRO", "CIDADE", "UF", "CEP", "TELEFONE", "FAX", "EMAIL",
                          "RUACOB", "BAIRROCOB", "CIDADECOB", "UFCOB", "CEPCOB", "TELEFONECOB", "FAXCOB", "CGCCOB",
                          "IECOB", "RUAENT", "CIDADEENT", "BAIRROENT", "UFENT", "CEPENT", "CGCENT", "IEENT"}),
                  inteiro("CODIGOTRANSPORTADORA"), inteiro("CODIGOREGIAO"),
                  textos({"CONTATOCOMPRA", "TELEFONECONCOMPRA", "FAXCONCOMPRA", "CONTATOFINANCEIRO",
                          "TELEFONECONFINANCEIRO", "FAXCONFINANCEIRO"}),
                  inteiro("SITUACAO"), inteiro("SELECIONADO", L::Sempre0), inteiro("CODVEN"), inteiro("CODGRU"),
                  textos({"EMAILCONFINANCEIRO", "EMAILCONCOMPRA", "SUFRAMA", "SITE"}), inteiro("SITIPI"),
                  inteiro("SITEMAIL"), inteiro("TIPPED"),
                  textos({"NUMERO", "NUMEROCOB", "NUMEROENT", "COMPLEMENTO", "COMPLEMENTOCOB", "COMPLEMENTOENT"}),
                  // after every field an earlier reader knows, which it leaves aside
                  texto("ORIGEM", ""))});
  t.insert(QStringLiteral("006"),
           {QStringLiteral("006"), QStringLiteral("CAPPED"),
            junta(chave("PEDIDO"), inteiro("PEDIDOREP"), inteiro("PEDIDOVENDEDOR"), inteiro("CODIGOVENDEDOR"),
                  inteiro("CODIGOCLIENTE"), inteiro("CODIGOFORNECEDOR"), inteiro("CODIGOTRANSPORTADORA"),
                  data("DATAPEDIDO", "01/01/1900", L::Hoje), textos({"DATAENTREGA", "COMPRADOR", "FORMAPAGAMENTO"}),
                  texto("CONDICAOPAGAMENTO", "."), decimal("VALORPEDIDO"), decimal("VALORENTREGUE"),
                  decimal("VALORCOMISSAO"), decimal("SALDOPEDIDO"), decimal("SALDOCOMISSAO"), inteiro("LANCADO"),
                  texto("COLECAO", "."), decimal("TOTIPI"), inteiro("REAJUSTE"), texto("REAJUSTECONDICIONAL", "."),
                  decimal("TOTDES"), texto("DESMUL", "."), decimal("COMISSAOVENDEDOR"),
                  decimal("COMISSAOPAGAVENDEDOR"), decimal("PERCAPL"), texto("FORMAAPL", "."), decimal("QTDTOTAL"),
                  inteiro("ESTADO"), texto("TABELA", "."), inteiro("PEDSEQREP"), inteiro("TABIND"),
                  inteiro("BORDERO"), texto("FRETE"), inteiro("CANCELADO"), texto("MOTIVO", "."), inteiro("COTA"),
                  decimal("PERAJU"), decimal("DIF"), decimal("TOTSUBTRI"), decimal("DIFIPI"), decimal("PERFAT"),
                  decimal("PERCOMREP"), texto("REFERENCIA", "."), decimal("PERNFPF"), decimal("VALORPF"),
                  decimal("VALORPD"), decimal("VALDESDIG"), texto("ORDCOM", "."), decimal("PERCOMVEN"),
                  inteiro("PROGRAMADO"), data("DATAPROGRAMACAO", ".", L::Ano2000), inteiro("ENTFAT"),
                  decimal("VALPEDCOM"), inteiro("REDESPACHE"),
                  // after every field an earlier reader knows, which it leaves aside
                  texto("ORIGEM", ""), inteiro("ORIGEMNUMERO", L::Nulo))});
  std::vector<Campo> tamanhos;
  // T2 to T15 show a null as "." where T1 shows "0". The text behind qPrintable lives only to the
  // end of this statement, which is enough because decimal copies it into a QString.
  for (int i = 2; i <= 15; ++i) tamanhos.push_back(decimal(qPrintable(QStringLiteral("T%1").arg(i)), ".", L::Nulo));
  t.insert(QStringLiteral("007"),
           {QStringLiteral("007"), QStringLiteral("IMPPED"),
            junta(chave("PEDIDO"), chave("FORNECEDOR"), chave("CLASSE"), chave("SEQUSUARIO"), texto("COR", "."),
                  inteiro("SEQ", L::Descarta), inteiro("ITEM"), texto("PRODUTO"), decimal("QTDTOTAL"),
                  decimal("PRECOUNITARIO"), decimal("PRECOTOTAL"), texto("DESCRICAO"), texto("COMPLEMENTO", "."),
                  texto("UNIDADE"), texto("TIPO", "."), decimal("T1", "0", L::Nulo), tamanhos,
                  decimal("PERCDES", "0", L::Nulo), decimal("IPI", "0", L::Nulo), decimal("IPIPER", "0", L::Nulo),
                  texto("DES", "."), decimal("SUBTRI", "0", L::Nulo), decimal("VALORDIGITADO", "0", L::Nulo))});
  // Built by hand because decimal() always gives a fallback text: a discount without its
  // percentage must be left out, not sent as zero.
  Campo percentual{QStringLiteral("PERCENTUAL"), Tipo::Decimal, std::nullopt, L::Descarta};
  t.insert(QStringLiteral("008"),
           {QStringLiteral("008"), QStringLiteral("PERMULFIN"), junta(chave("PEDIDO"), chave("SEQ"), percentual)});
  t.insert(QStringLiteral("088"), {QStringLiteral("088"), QStringLiteral("PERMUL"),
                                   junta(chave("PEDIDO"), chave("ITEM"), textoChave("PRODUTO"), textoChave("COR"),
                                         chave("SEQ"), percentual)});
  return t;
}

// Built on the first call and never changed afterwards, so the references leiaute hands out stay
// valid while the program runs.
const QHash<QString, Leiaute>& leiautes() {
  static const QHash<QString, Leiaute> t = montaLeiautes();
  return t;
}

// The sender's values never carry the separator or a line break.
QString limpa(QString s) {
  s.replace(QChar(0xA6), QLatin1Char('|'));
  // The pair goes before the single characters, so that a CR LF becomes one blank and not two.
  s.replace(QLatin1String("\r\n"), QLatin1String(" "));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

// The whole field must be a number: "-007" gives -7, while an empty field, "12,5" or "12A" gives
// nothing and leaves the choice to the caller's fallback.
std::optional<qint64> inteiroDe(const QByteArray& t) {
  static const QRegularExpression re(QStringLiteral("^[+-]?[0-9]+$"));
  const QString s = QString::fromLatin1(t);
  if (!re.match(s).hasMatch()) return std::nullopt;
  bool ok = false;
  const qint64 v = s.toLongLong(&ok);
  // Digits alone can still exceed 64 bits; such a number counts as unreadable.
  if (!ok) return std::nullopt;
  return v;
}

// Memos wrap where the sender's text box did: about this many characters.
constexpr int kLarguraMemo = 100;
constexpr int kLinhasMemo = 34;

}  // namespace

// An unknown code is a programming error, not bad input, so callers match a line's code before
// asking for its layout.
const Leiaute& leiaute(const QString& codigo) {
  const auto it = leiautes().constFind(codigo);
  if (it == leiautes().constEnd()) throw std::logic_error("unknown record code " + codigo.toStdString());
  return *it;
}

// LOB follows a customer and OBS an order header; the column has the same name in both tables.
QString colunaDoMemo(const QString& codigo) {
  if (codigo == QLatin1String("LCO")) return QStringLiteral("REFERENCIACOMERCIAL");
  if (codigo == QLatin1String("LRE")) return QStringLiteral("REFERENCIAREPRESENTANTE");
  if (codigo == QLatin1String("LOB") || codigo == QLatin1String("OBS")) return QStringLiteral("OBSERVACAO");
  return {};
}

// A value that does not convert to the field's type is treated like a null: linha then writes the
// fallback, or leaves out the row if there is none.
std::optional<QString> rende(Tipo tipo, const QVariant& valor) {
  if (!valor.isValid() || valor.isNull()) return std::nullopt;
  switch (tipo) {
    case Tipo::Inteiro: {
      // A whole number may be kept in a text column; it is trimmed and normalised, so " 0012" is
      // written "12". The reader turns it back into text for such a column.
      if (valor.typeId() == QMetaType::QString || valor.typeId() == QMetaType::QByteArray) {
        const auto v = inteiroDe(valor.toString().trimmed().toLatin1());
        if (!v) return std::nullopt;
        return QString::number(*v);
      }
      bool ok = false;
      const qint64 v = valor.toLongLong(&ok);
      if (!ok) return std::nullopt;
      return QString::number(v);
    }
    case Tipo::Decimal: {
      bool ok = false;
      const double d = valor.toDouble(&ok);
      const auto m = ok ? core::Money::checked(d) : std::nullopt;
      if (!m) return std::nullopt;
      return m->toPlainText(QLatin1Char(','));
    }
    case Tipo::Data: {
      const QDate d = valor.toDate();
      if (!d.isValid()) return std::nullopt;
      return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    case Tipo::Texto:
      // Raw bytes are decoded as Windows-1252 here because QVariant would take them for UTF-8 and
      // spoil accented letters. Cleaning comes after decoding, so it catches a separator in either
      // kind of value.
      return limpa(valor.typeId() == QMetaType::QByteArray ? core::fromWin1252(valor.toByteArray())
                                                           : valor.toString());
  }
  return std::nullopt;
}

// A row of layout "008" with PEDIDO 12, SEQ 1 and PERCENTUAL 5.5 becomes 008¦12¦1¦5,5.
std::optional<QByteArray> linha(const Leiaute& l, const data::Row& row) {
  QString s = l.codigo;
  for (const Campo& c : l.campos) {
    // A column the row does not have counts as null.
    auto v = rende(c.tipo, row.raw(c.coluna).value_or(QVariant()));
    if (!v) {
      if (!c.falta) return std::nullopt;
      v = *c.falta;
    }
    s += QChar(0xA6);
    s += *v;
  }
  return core::toWin1252(s);
}

QList<QByteArray> linhasMemo(const QString& codigo, const QString& texto) {
  QStringList partidas;
  // CR LF is tried first; otherwise each such break would also yield an empty line, which counts
  // towards the limit below.
  static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
  for (const QString& l : texto.split(quebra)) {
    QString resto = l;
    while (resto.size() > kLarguraMemo) {
      // The search starts at index 100, so a blank right after 100 characters still gives a full
      // line of 100.
      int corte = resto.lastIndexOf(QLatin1Char(' '), kLarguraMemo);
      // No blank gives -1 and a leading one gives 0; cutting there would take no text off, so the
      // word is split instead: 250 characters without a blank become 100, 100 and 50.
      if (corte <= 0) corte = kLarguraMemo;
      partidas << resto.left(corte);
      resto = resto.mid(corte).trimmed();
    }
    partidas << resto;
  }
  QList<QByteArray> r;
  // The limit counts pieces before the empty ones are skipped: if 4 of the first 34 are empty, 30
  // lines are written.
  for (int i = 0; i < partidas.size() && i < kLinhasMemo; ++i) {
    if (partidas[i].isEmpty()) continue;
    r << core::toWin1252(codigo + QChar(0xA6) + limpa(partidas[i]));
  }
  return r;
}

// No separators here: the dates sit at offsets 7 and 17, where periodoDe reads them. The code is
// also that of an order header, so a reader must test for the period first.
QByteArray linhaPeriodo(const QDate& inicio, const QDate& fim) {
  return QByteArrayLiteral("006DATA") + inicio.toString(QStringLiteral("dd/MM/yyyy")).toLatin1() +
         fim.toString(QStringLiteral("dd/MM/yyyy")).toLatin1();
}

QList<QByteArray> campos(const QByteArray& linha, int quantos) {
  // Every separator ends a field, the line's last byte too: a record whose
  // last text is empty ends with one, and that field reads empty.
  QList<QByteArray> r = linha.size() > 4 ? linha.mid(4).split(kSeparador) : QList<QByteArray>{};
  while (r.size() < quantos) r << QByteArray();
  // Fields beyond the layout are cut off, which lets a line with more fields at its end be read by
  // position.
  r.resize(quantos);
  return r;
}

QByteArray codigo(const QByteArray& linha) { return linha.left(3); }

// One unreadable field marked Descarta drops the whole record; the other fallbacks repair just
// their own field.
std::optional<data::Values> le(const Leiaute& l, const QByteArray& linha, const QDate& hoje) {
  const QList<QByteArray> f = campos(linha, int(l.campos.size()));
  const data::TableDef& t = data::tableDef(l.tabela);
  data::Values v;
  for (size_t i = 0; i < l.campos.size(); ++i) {
    const Campo& c = l.campos[i];
    const QByteArray& bruto = f[int(i)];
    QVariant lido;
    switch (c.tipo) {
      case Tipo::Texto:
        lido = core::fromWin1252(bruto);
        break;
      case Tipo::Inteiro:
        if (const auto n = inteiroDe(bruto)) {
          // The value takes the column's own type, so a number kept as text is stored as text,
          // without leading zeros.
          const data::ColumnDef* col = t.column(c.coluna);
          lido = col && col->isText() ? QVariant(QString::number(*n)) : QVariant(*n);
        }
        break;
      case Tipo::Decimal:
        if (const auto m = core::Money::parse(QString::fromLatin1(bruto))) lido = m->toDouble();
        break;
      case Tipo::Data: {
        const QDate d = QDate::fromString(QString::fromLatin1(bruto), QStringLiteral("dd/MM/yyyy"));
        if (d.isValid()) lido = d;
        break;
      }
    }
    // Set before the fallback test, so that a readable value is replaced too: a SELECIONADO of 1
    // in the file is stored as 0.
    if (c.leitura == L::Sempre0) lido = 0;
    if (!lido.isValid()) {
      switch (c.leitura) {
        case L::Descarta: return std::nullopt;
        case L::Zero: lido = 0; break;
        // The value stays invalid and is still set below, so the column is present in the result
        // with a null.
        case L::Nulo: break;
        case L::Hoje: lido = hoje; break;
        case L::Ano2000: lido = QDate(2000, 1, 1); break;
        case L::Sempre0: break;
      }
    }
    v.set(c.coluna, lido);
  }
  return v;
}

}  // namespace exchange::registro

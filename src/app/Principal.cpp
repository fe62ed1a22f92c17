/*
 * Stateless queries over the connection the caller passes: each call builds its own data::Records
 * and nothing is kept between calls. The list and the search of customers share one filter and one
 * set of columns, so both give rows of the same shape. A db::Error reaches the caller, except from
 * pastaCelular and leParametrosRepresentadas, which turn it into their result.
 */
#include "app/Principal.h"

#include "data/StartupSchema.h"

namespace app::principal {

namespace {

QStringList colunasLista() {
  QStringList out;
  for (const char* c : {"CODIGO", "NOME", "CIDADE", "BAIRRO", "RUA", "NUMERO", "CEP", "UF", "TELEFONE", "FAX", "CGC",
                        "EMAIL", "NOMEFAN", "SITUACAO", "CODVEN", "CONTATO", "CODIGOTRANSPORTADORA", "CODGRU",
                        "SITEMAIL"})
    out << QString::fromLatin1(c);
  return out;
}

data::Where ativos() { return data::Where().add("SITUACAO", data::Where::Op::Ne, 1); }

}  // namespace

db::Rows listaClientes(db::Connection& main, const QString& ordem) {
  return data::Records(main).open("CLIENTE", ativos(), {ordem}, colunasLista());
}

db::Rows pesquisaClientes(db::Connection& main, const QString& coluna, const QString& texto, bool inteiro) {
  data::Where w = ativos();
  // For the text 12, inteiro passes 12 with no wildcard added, while a partial search passes %12%
  // and so also finds 3125.
  if (!texto.isEmpty())
    w.add(coluna, data::Where::Op::Like, QVariant(inteiro ? texto : QLatin1Char('%') + texto + QLatin1Char('%')));
  // a search keeps the table's own order
  return data::Records(main).open("CLIENTE", w, {}, colunasLista());
}

db::Rows usuariosLogin(db::Connection& main) {
  return data::Records(main).open("USUSEN", {}, {QStringLiteral("CODUSU")},
                                  {QStringLiteral("CODUSU"), QStringLiteral("NOME"), QStringLiteral("PASTA")});
}

std::optional<QString> pastaCelular(db::Connection& main) {
  try {
    const auto rows = data::Records(main).list("NOMPASCEL", {}, {QStringLiteral("ID")});
    if (rows.isEmpty()) return std::nullopt;
    // The rows come ordered by ID, so the last one is the row with the highest ID.
    return rows.last().toText("NOMPASCEL");
  } catch (const db::Error&) {
    try {
      // A failed creation is swallowed too: the result is nullopt either way.
      db::execute(main, data::startupCreateStatement(QStringLiteral("NOMPASCEL")));
    } catch (const db::Error&) {
    }
    return std::nullopt;
  }
}

bool leParametrosRepresentadas(db::Connection& trans) {
  try {
    // The answer of exists is dropped on purpose: an empty PAREMP still gives true, and only a
    // db::Error gives false.
    data::Records(trans).exists("PAREMP", {});
    return true;
  } catch (const db::Error&) {
    return false;
  }
}

QDate dataUltimaCopia(db::Connection& main) {
  const auto row = data::Records(main).read("CONCOP", data::Where::eq("CODIGO", 1));
  return row ? row->toDate("DATACOPIA") : QDate();
}

std::optional<QString> descricaoGrupo(db::Connection& main, int codigo) {
  const auto row = data::Records(main).read("GRUCLI", data::Where::eq("CODIGO", codigo));
  if (!row) return std::nullopt;
  return row->toText("DESCRICAO");
}

}  // namespace app::principal

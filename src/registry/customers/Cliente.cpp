/*
 * Turns loose column values into customer rows and reads or writes them through data::Records. The
 * writers insere, insereNovo and altera pass through registro, which applies the storage
 * conventions column by column from the table definition. New customers also pass through
 * feitoAqui, which marks their origin. The remaining functions look up customers, their titles and
 * the firm's settings; each takes the connection it works on.
 */
#include "registry/customers/Cliente.h"

#include "data/Origem.h"
#include "data/Parametro.h"
#include "platform/core/Text.h"

namespace registry::cliente {

const QStringList& colunasSempreVazias() {
  static const QStringList c = {
      QStringLiteral("CONTATOCOMPRA"),      QStringLiteral("TELEFONECONCOMPRA"),
      QStringLiteral("FAXCONCOMPRA"),       QStringLiteral("CONTATOFINANCEIRO"),
      QStringLiteral("TELEFONECONFINANCEIRO"), QStringLiteral("FAXCONFINANCEIRO"),
      QStringLiteral("EMAILCONFINANCEIRO"), QStringLiteral("EMAILCONCOMPRA")};
  return c;
}

QString textoSituacao(int situacao) {
  switch (situacao) {
    case Ativado: return QStringLiteral("ATIVADO");
    case Desativado: return QStringLiteral("DESATIVADO");
    case Bloqueado: return QStringLiteral("BLOQUEADO");
    case EmPotencial: return QStringLiteral("EM POTENCIAL");
    default: return {};
  }
}


// The table definition drives the loop, so keys that are no column are ignored. A column missing
// from valores is still written, with its empty value; on an update this overwrites what was
// stored, so callers must pass the complete record.
data::Values registro(const QVariantMap& valores, bool novo) {
  QVariantMap upper;
  // When two keys differ only in case, the later one in map order wins: "Nome" sorts after "NOME"
  // and replaces it.
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) upper.insert(it.key().toUpper(), it.value());
  data::Values out;
  for (const data::ColumnDef& c : data::tableDef(QStringLiteral("CLIENTE")).columns) {
    if (c.name == QLatin1String("CODIGO") || c.name == data::origem::kColuna) continue;
    if (c.name == QLatin1String("TIPPED") && !novo) continue;
    // A missing key gives an invalid QVariant, which converts to an empty text, 0 or an invalid
    // date below.
    const QVariant v = upper.value(c.name);
    if (c.isText())
      out.set(c.name, colunasSempreVazias().contains(c.name) ? QStringLiteral("..") : core::toStored(v.toString()));
    else if (c.isWhole())
      out.set(c.name,
              QVariant((c.name == QLatin1String("SELECIONADO") || c.name == QLatin1String("TIPPED")) ? 0 : v.toInt()));
    else if (c.type == data::ColumnType::Date)
      out.set(c.name, v.toDate().isValid() ? QVariant(v.toDate()) : QVariant());
    else if (c.isBlob())
      out.set(c.name, v.toString());
    else
      out.set(c.name, v);
  }
  return novo ? feitoAqui(std::move(out)) : out;
}

data::Values feitoAqui(data::Values valores) {
  valores.set(data::origem::kColuna, data::origem::identidade());
  return valores;
}

void insere(db::Connection& main, const QVariantMap& valores) {
  data::Values v = registro(valores, true);
  // registro leaves the code out, so it is put back here from valores, whatever the case of its
  // key. Without such a key the row is inserted with no code set.
  for (auto it = valores.cbegin(); it != valores.cend(); ++it)
    if (it.key().compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0) v.set("CODIGO", it.value().toInt());
  data::Records(main).insert("CLIENTE", v);
}

int insereNovo(db::Connection& main, const QVariantMap& valores) {
  return data::Records(main).insertNextKey("CLIENTE", "CODIGO", registro(valores, true));
}

// Works through the count of rows changed, so an unknown code gives false and adds no customer.
bool altera(db::Connection& main, int codigo, const QVariantMap& valores) {
  return data::Records(main).update("CLIENTE", data::Where::eq("CODIGO", codigo), registro(valores, false)) > 0;
}

int proximoCodigo(db::Connection& main) { return data::Records(main).nextKey("CLIENTE", "CODIGO"); }

std::optional<data::Row> le(db::Connection& main, int codigo) {
  return data::Records(main).read("CLIENTE", data::Where::eq("CODIGO", codigo));
}

// The number is compared exactly as given, so it must have the stored form, punctuation included.
// Callers must test for 0 before using the result as a code.
int clienteComDocumento(db::Connection& main, const QString& cgc) {
  const auto row = data::Records(main).read("CLIENTE", data::Where::eq("CGC", cgc));
  return row ? row->toInt("CODIGO") : 0;
}

std::optional<int> primeiroCliente(db::Connection& main) {
  const auto row = data::Records(main).read("CLIENTE", {});
  if (!row) return std::nullopt;
  return row->toInt("CODIGO");
}

// The key is counted among this customer's rows only, so two customers can both have a SEQ of 1.
int proximaSequencia(db::Connection& main, const QString& tabela, int codCli) {
  return data::Records(main).nextKey(tabela, "SEQ", data::Where::eq("CODCLI", codCli));
}

// Conditions add up: codCli 7, codRep 0 and tipo 2 select CODCLI 7 with SITUACAO 0, for any
// manufacturer. A tipo other than 1 or 2 sets no condition on SITUACAO.
db::Rows titulos(db::Connection& trans, int codCli, int codRep, int tipo) {
  data::Where w = data::Where::eq("CODCLI", codCli);
  if (codRep != 0) w.andEq("REPRESENTADA", codRep);
  if (tipo == 1) w.andEq("SITUACAO", 1);
  else if (tipo == 2) w.andEq("SITUACAO", 0);
  return data::Records(trans).open("DEBCLI", w, {QStringLiteral("DATAVENCIMENTO")});
}

QString parametros(db::Connection& local, int firma, const QString& atual) {
  try {
    return data::parametro::load(local, firma).value_or(atual);
  } catch (const db::Error&) {
    return atual;
  }
}

void gravaParametros(db::Connection& local, int firma, const QString& par) {
  db::Transaction t(local);
  data::parametro::store(local, firma, par);
  // An error in store leaves the function before this line, so nothing is committed.
  t.commit();
}

}  // namespace registry::cliente

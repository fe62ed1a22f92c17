/*
 * Reads, stores and deletes a customer's row and the rows hung on its code: the invoice settings,
 * the tables numbered per customer and the financial sheet. A save hands data::againOnConflict a
 * whole transaction as a lambda, so that a repeated run begins again with its own reads. Only the
 * success path reaches the commit; an early return leaves the transaction uncommitted and its
 * writes are dropped. The valores functions build the column values apart from the saves, so that
 * a window can keep the same values as its baseline for saveChanges. Satellite rows and the sheet
 * claim the customer's row before they write.
 */
#include "registry/customers/Gravacao.h"

#include "data/Avisos.h"
#include "data/DataModule.h"
#include "data/Usos.h"
#include "platform/core/Text.h"
#include "registry/customers/Cliente.h"

namespace registry::cliente {

namespace {

// Only the three tables numbered per customer.
void confereSatelite(const QString& tabela) {
  // Upper-cased for the comparison alone: "cliban" passes too, and the error quotes the name as it
  // was given.
  const QString t = tabela.toUpper();
  if (t != QLatin1String("CLIBAN") && t != QLatin1String("CLIREFCOM") && t != QLatin1String("CLISOC"))
    throw db::Error(QStringLiteral("Tabela sem sequência por cliente: ") + tabela);
}

data::Where daNota(int codCli) { return data::Where::eq("CODCLI", codCli); }

// Works inside the caller's transaction and leaves the commit to it; on ChangedMeanwhile the
// caller must return without committing. With a baseline, a row deleted meanwhile (Gone) falls
// through to the insert and is written anew, whole.
data::SaveOutcome escreveNotaFiscal(data::Records& r, int codCli, const NotaFiscal& nfe,
                                    const data::AsLoaded* carregada) {
  const data::Values v = valoresNotaFiscal(nfe);
  if (carregada) {
    const data::SaveOutcome o = r.saveChanges("CLINOTFISELE", daNota(codCli), *carregada, v);
    if (o != data::SaveOutcome::Gone) return o;
  } else if (r.exists("CLINOTFISELE", daNota(codCli))) {
    r.update("CLINOTFISELE", daNota(codCli), v);
    return data::SaveOutcome::Saved;
  }
  // The key column joins the values for the insert only; the updates above find the row by it and
  // leave it alone.
  data::Values novo = v;
  novo.set("CODCLI", codCli);
  r.insert("CLINOTFISELE", novo);
  return data::SaveOutcome::Saved;
}

}  // namespace

QString CodigoInexistente::mensagem(const QString& rotulo) const {
  const QString m = QStringLiteral("%1 %2 não existe").arg(registro).arg(codigo);
  return rotulo.isEmpty() ? m : m + QStringLiteral(" (%1)").arg(rotulo);
}

std::optional<CodigoInexistente> codigoInexistente(data::DataModule& dm, const QVariantMap& valores) {
  // The order here decides which code is reported when several do not exist.
  static const std::pair<const char*, const char*> kCodigos[] = {
      {"CODVEN", "VENDEDOR"}, {"CODIGOTRANSPORTADORA", "TRANSP"}, {"CODGRU", "GRUCLI"}, {"CODIGOREGIAO", "REGIAO"}};
  for (const auto& [coluna, tabela] : kCodigos) {
    // The map's own lookup heeds case, so the keys are compared one by one. A column that is
    // absent, or whose value is no number, stays 0 and is passed over as "none".
    int codigo = 0;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
      if (it.key().compare(QLatin1String(coluna), Qt::CaseInsensitive) == 0) codigo = it.value().toInt();
    if (codigo == 0) continue;
    // These tables need not share a database, so each one's definition tells which connection to
    // ask.
    const data::DbKind db = data::tableDef(QLatin1String(tabela)).db;
    if (!data::Records(dm.connection(db)).exists(tabela, data::Where::eq("CODIGO", codigo)))
      return CodigoInexistente{QLatin1String(coluna), data::Usos::nome(tabela), codigo};
  }
  return std::nullopt;
}

std::optional<NotaFiscal> leNotaFiscal(db::Connection& main, int codCli, data::Row* lida) {
  const auto row = data::Records(main).read("CLINOTFISELE", daNota(codCli));
  if (lida) {
    // none stored reads as its columns NULL: one another workstation then
    // inserts is a change there
    *lida = row ? *row
                : data::Row(QSharedPointer<const QStringList>::create(data::tableDef(QStringLiteral("CLINOTFISELE")).columnNames()),
                            QVariantList(data::tableDef(QStringLiteral("CLINOTFISELE")).columns.size()));
  }
  if (!row) return std::nullopt;
  return NotaFiscal{row->toInt("SITNOT", 0), row->toText("EMAIL", QStringLiteral(".."))};
}

// The same function serves the save and the window's baseline; values built in another way would
// look like changes of the user's.
data::Values valoresNotaFiscal(const NotaFiscal& nfe) {
  return {{"SITNOT", nfe.sitNot}, {"EMAIL", core::toStored(nfe.email)}};
}

int gravaCliente(db::Connection& main, int codigo, bool novo, const QVariantMap& valores,
                 const std::optional<NotaFiscal>& nfe, const Carregado* carregado) {
  // The code comes from the parameter alone, so that a CODIGO among the values cannot renumber the
  // customer. keys() gives a list of its own, so removing from v does not disturb the loop.
  QVariantMap v = valores;
  for (const QString& k : v.keys())
    if (k.compare(QLatin1String("CODIGO"), Qt::CaseInsensitive) == 0) v.remove(k);
  const int gravado = data::againOnConflict([&] {
    db::Transaction t(main);
    data::Records r(main);
    int cod = codigo;
    if (!novo) {
      const data::Where doCliente = data::Where::eq("CODIGO", cod);
      if (!carregado) {
        if (r.update("CLIENTE", doCliente, registro(v, false)) == 0) return 0;
      } else {
        const data::SaveOutcome o = r.saveChanges("CLIENTE", doCliente, carregado->cliente, registro(v, false));
        if (o == data::SaveOutcome::Gone) return 0;
        if (o == data::SaveOutcome::ChangedMeanwhile) return kAlteradoEmOutraEstacao;
      }
    } else if (cod == 0) {
      // two workstations can take the same highest code at once: the key
      // refuses the second insert, which then takes the next free code
      cod = r.insertNextKey("CLIENTE", "CODIGO", registro(v, true));
    } else {
      data::Values comCodigo = registro(v, true);
      comCodigo.set("CODIGO", cod);
      r.insert("CLIENTE", comCodigo);
    }
    // The baseline counts only for an update of a loaded customer; a new one has its invoice row
    // written whole. A conflict here returns before the commit, so the customer's row written
    // above is given up with it.
    if (nfe && escreveNotaFiscal(r, cod, *nfe, !novo && carregado ? &carregado->notaFiscal : nullptr) ==
                   data::SaveOutcome::ChangedMeanwhile)
      return kAlteradoEmOutraEstacao;
    t.commit();
    return cod;
  });
  // Told after the commit and outside the lambda, so that a repeated run does not announce twice.
  // 0 (gone) and kAlteradoEmOutraEstacao (-1) stored nothing and stay silent.
  if (gravado > 0) data::avisos::gravou(QStringLiteral("CLIENTE"));
  return gravado;
}

data::SaveOutcome gravaNotaFiscal(db::Connection& main, int codCli, const NotaFiscal& nfe,
                                  const data::AsLoaded* carregada) {
  return data::againOnConflict([&] {
    db::Transaction t(main);
    data::Records r(main);
    const data::SaveOutcome o = escreveNotaFiscal(r, codCli, nfe, carregada);
    if (o == data::SaveOutcome::Saved) t.commit();
    return o;
  });
}

void eliminaNotaFiscal(db::Connection& main, int codCli) {
  data::Records(main).remove("CLINOTFISELE", daNota(codCli));
}

void tiraConfiguracaoNotaFiscal(db::Connection& main) {
  // The empty filter makes the update reach all the rows.
  data::Records(main).update("CLINOTFISELE", {}, {{"SITNOT", int(SemConfiguracao)}});
}

data::Values valoresSatelite(const QString& tabela, const QVariantMap& valores) {
  confereSatelite(tabela);
  data::Values v;
  for (const data::ColumnDef& c : data::tableDef(tabela).columns) {
    // The two key columns are set by gravaSatelite from its parameters.
    if (c.name == QLatin1String("CODCLI") || c.name == QLatin1String("SEQ")) continue;
    QVariant valor;
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
      if (it.key().compare(c.name, Qt::CaseInsensitive) == 0) valor = it.value();
    if (c.isText()) v.set(c.name, core::toStored(valor.toString()));
    else v.set(c.name, QVariant(valor.toDouble()));
  }
  return v;
}

namespace {

// The customer held for this transaction (a deletion of it waits or is
// refused); false when it is gone.
bool reivindicaCliente(data::Records& r, int codCli) {
  // The code is written over itself: the row keeps its values, yet the update takes hold of it,
  // and the count of rows tells whether it is there.
  return r.update("CLIENTE", data::Where::eq("CODIGO", codCli), {{"CODIGO", codCli}}) > 0;
}

}  // namespace

int gravaSatelite(db::Connection& main, const QString& tabela, int codCli, int seq, const QVariantMap& valores,
                  const data::AsLoaded* lida) {
  // Built before the transaction opens, so that a table outside the three is refused before the
  // database is touched.
  const data::Values v = valoresSatelite(tabela, valores);
  if (codCli <= 0) throw db::Error(QStringLiteral("Cliente sem código"));
  return data::againOnConflict([&] {
    db::Transaction t(main);
    data::Records r(main);
    if (!reivindicaCliente(r, codCli)) return 0;
    int out = seq;
    if (seq != 0) {
      const data::Where daLinha = data::Where::eq("CODCLI", codCli).andEq("SEQ", seq);
      // An empty baseline counts as none, and the row is then rewritten whole.
      if (lida && !lida->isEmpty()) {
        switch (r.saveChanges(tabela, daLinha, *lida, v)) {
          case data::SaveOutcome::Saved: break;
          case data::SaveOutcome::ChangedMeanwhile: return kAlteradoEmOutraEstacao;
          case data::SaveOutcome::Gone: return 0;
        }
      } else if (r.update(tabela, daLinha, v) == 0) {
        return 0;
      }
    } else {
      data::Values novo = v;
      // The filter confines the numbering to this customer's rows, so that each customer has its
      // own series.
      out = r.insertNextKey(tabela, "SEQ", novo.set("CODCLI", codCli), data::Where::eq("CODCLI", codCli));
    }
    t.commit();
    return out;
  });
}

void eliminaSatelite(db::Connection& main, const QString& tabela, int codCli, int seq) {
  confereSatelite(tabela);
  // SEQ repeats from customer to customer, so both keys are needed to hit one row.
  data::Records(main).remove(tabela, data::Where::eq("CODCLI", codCli).andEq("SEQ", seq));
}

db::Rows satelites(db::Connection& main, const QString& tabela, int codCli) {
  confereSatelite(tabela);
  return data::Records(main).open(tabela, data::Where::eq("CODCLI", codCli),
                                  {QStringLiteral("CODCLI"), QStringLiteral("SEQ")});
}

std::optional<Complemento> leComplemento(db::Connection& main, int codCli, data::Row* linha) {
  const auto row = data::Records(main).read("CLICOMFIC", data::Where::eq("CODCLI", codCli));
  if (!row) return std::nullopt;
  // Without a sheet linha is left as it was, unlike leNotaFiscal, which fills its row with NULLs.
  if (linha) *linha = *row;
  Complemento c;
  c.capitalInicial = row->toMoney("CAPITALINICIAL");
  c.capitalGiro = row->toMoney("CAPITALGIRO");
  c.estoqueAtual = row->toMoney("ESTOQUEATUAL");
  c.credito = row->toMoney("CREDITO");
  c.junCom = row->toText("JUNCOM", QStringLiteral(".."));
  c.ramAti = row->toText("RAMATI", QStringLiteral(".."));
  c.observacao = row->toText("OBSERVACAO", QStringLiteral(".."));
  c.datFun = row->toDate("DATFUN");
  return c;
}

// An invalid foundation date becomes NULL; the texts pass through toStored, which puts ".." for an
// empty one.
data::Values valoresComplemento(const Complemento& c) {
  return {{"CAPITALINICIAL", c.capitalInicial},
          {"CAPITALGIRO", c.capitalGiro},
          {"ESTOQUEATUAL", c.estoqueAtual},
          {"CREDITO", c.credito},
          {"JUNCOM", core::toStored(c.junCom)},
          {"RAMATI", core::toStored(c.ramAti)},
          {"OBSERVACAO", core::toStored(c.observacao)},
          {"DATFUN", c.datFun.isValid() ? QVariant(c.datFun) : QVariant()}};
}

// What happens hangs on three things. A sheet found but not loaded gives JaIncluso; one found and
// loaded is saved by its changes when lida is filled, otherwise rewritten whole. With no sheet
// found, a filled lida of a loaded sheet means it was deleted meanwhile; in the other cases it is
// inserted.
ResultadoComplemento gravaComplemento(db::Connection& main, int codCli, bool carregado, const Complemento& c,
                                      const data::AsLoaded* lida) {
  if (codCli <= 0) throw db::Error(QStringLiteral("Cliente sem código"));
  return data::againOnConflict([&] {
    db::Transaction t(main);
    data::Records r(main);
    if (!reivindicaCliente(r, codCli)) return ResultadoComplemento::Eliminado;
    const data::Where doCliente = data::Where::eq("CODCLI", codCli);
    // Looked up after the claim, so that two first saves of one customer's sheet meet at the
    // customer's row before either decides to insert.
    const bool existe = r.exists("CLICOMFIC", doCliente);
    if (existe && !carregado) return ResultadoComplemento::JaIncluso;
    data::Values v = valoresComplemento(c);
    if (existe && lida && !lida->isEmpty()) {
      switch (r.saveChanges("CLICOMFIC", doCliente, *lida, v)) {
        case data::SaveOutcome::Saved: break;
        case data::SaveOutcome::ChangedMeanwhile: return ResultadoComplemento::AlteradoEmOutraEstacao;
        case data::SaveOutcome::Gone: return ResultadoComplemento::Eliminado;
      }
    } else if (existe) {
      r.update("CLICOMFIC", doCliente, v);
    } else if (carregado && lida && !lida->isEmpty()) {
      return ResultadoComplemento::Eliminado;  // the sheet being changed is gone
    } else {
      r.insert("CLICOMFIC", v.set("CODCLI", codCli));
    }
    t.commit();
    return ResultadoComplemento::Gravado;
  });
}

void eliminaComplemento(db::Connection& main, int codCli) {
  data::Records(main).remove("CLICOMFIC", data::Where::eq("CODCLI", codCli));
}

}  // namespace registry::cliente

/*
 * Creates, replaces, edits and deletes quota rows, and looks up the salespeople and collections
 * they refer to. A Selecao chooses the table, through its salesperson, and the conditions, which
 * doDono, doAno and substituidas build on one another. Launches delete the old rows and insert the
 * new ones in one transaction, so a failure does not leave a year half replaced. Edits from the
 * grid take another path: they compare the row as read with the row as typed and report a conflict
 * as an error.
 */
#include "quotas/Lancamento.h"

#include <QSet>
#include <cmath>

#include "data/DataModule.h"
#include "data/Tables.h"

namespace quotas {

namespace {

using data::Where;

const char* tabela(const Selecao& s) { return s.ven >= 0 ? "COTREAVEN" : "COTREA"; }

// A salesperson's rows of every manufacturer when none is named.
Where doDono(const Selecao& s) {
  Where w;
  // Without a salesperson the manufacturer is tested even when it is 0, so a selection that names
  // nobody does not reach every manufacturer's rows.
  if (s.rep > 0 || s.ven < 0) w.andEq("REPRES", s.rep);
  if (s.ven >= 0) w.andEq("VEN", s.ven);
  return w;
}

// The start date decides a row's year. Year 0 adds no limit, so the condition then covers all
// years.
Where doAno(Where w, int ano) {
  if (ano > 0)
    w.add("DATAINICIAL", Where::Op::Ge, QDate(ano, 1, 1)).add("DATAINICIAL", Where::Op::Le, QDate(ano, 12, 31));
  return w;
}

// What a launch replaces: a whole-manufacturer launch leaves the
// collections' quotas of the year alone.
Where substituidas(const Selecao& s) {
  Where w = doAno(doDono(s), s.ano);
  // the empty text, not a null one: a null parameter matches no stored ''
  if (s.colecao.isEmpty()) w.add("COLECAO", Where::Op::EqOrNull, QStringLiteral(""));
  else w.andEq("COLECAO", s.colecao);
  return w;
}

// Another workstation's launch in progress holds a run of keys our
// snapshot does not see: each is refused once before ours follow it.
constexpr int kTentativas = 64;

// A new quota row: what the orders reached and was billed starts at 0.
data::Values semRealizado(data::Values v) {
  for (const char* c : {"COTAQTDREALIZADO", "COTAVALORREALIZADO", "QTDFAT", "VALFAT", "PERQTD", "PERVALOR"})
    v.set(c, 0.0);
  return v;
}

// Halves round away from zero: 12.34567 becomes 123456.7, then 123457, then 12.3457.
double quatroCasas(double v) { return std::round(v * 10000.0) / 10000.0; }

}  // namespace

// Goes to the first of the next month and back one day, which settles leap years and December:
// February 2024 gives 1 March, then 29 February.
QDate ultimoDia(int ano, int mes) { return QDate(ano, mes, 1).addMonths(1).addDays(-1); }

// Returns 0 for anything but a four-digit year from 1000 on; "0999" has the length but is refused.
// Callers must test for 0 before putting it in a selection, where it means every year.
int anoValido(const QString& texto) {
  const QString t = texto.trimmed();
  bool ok = false;
  const int ano = t.toInt(&ok);
  return ok && t.size() == 4 && ano >= 1000 ? ano : 0;
}

// Reads the number in Brazilian form, where dots group thousands and the comma marks decimals:
// "12,5" gives 0.125 and "1.250,5" gives 12.505. Text that is no number gives 0.
double participacao(const QString& percentual) {
  QString t = percentual.trimmed();
  t.remove(QLatin1Char('.'));
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double v = t.toDouble(&ok);
  return ok ? quatroCasas(v / 100.0) : 0.0;
}

// An empty collection lists the rows of all collections here, unlike substituidas, which then
// takes only the rows without one.
QVector<data::Row> linhas(db::Connection& main, const Selecao& s) {
  Where w = doAno(doDono(s), s.ano);
  if (!s.colecao.isEmpty()) w.andEq("COLECAO", s.colecao);
  return data::Records(main).list(tabela(s), w, {QStringLiteral("ID")});
}

// Uses the same condition as the launches' removal, so the count is what a launch of this
// selection would replace.
int existentes(db::Connection& main, const Selecao& s) {
  return data::Records(main).count(tabela(s), substituidas(s));
}

// Expects a selection without a salesperson and with a real year: the removal is built from the
// same selection, and year 0 would lift its limit to one year.
int lancaAno(db::Connection& main, const Selecao& s) {
  db::Transaction t(main);
  data::Records w(main);
  w.remove("COTREA", substituidas(s));
  for (int m = 1; m <= 12; ++m) {
    w.insertNextKey("COTREA", "ID",
                    semRealizado({{"REPRES", s.rep},
                     {"COLECAO", s.colecao.isEmpty() ? QStringLiteral("") : s.colecao},
                     {"DATAINICIAL", QDate(s.ano, m, 1)},
                     {"DATAFINAL", ultimoDia(s.ano, m)},
                     {"COTAQTD", 0.0},
                     {"COTAVALOR", 0.0}}),
                    {}, kTentativas);
  }
  t.commit();
  return 12;
}

int lancaVendedor(db::Connection& main, const Selecao& s, double share) {
  Selecao fonte = s;
  // The same selection without its salesperson points linhas at the manufacturer's own quotas, the
  // source of the shares.
  fonte.ven = -1;
  const QVector<data::Row> origem = linhas(main, fonte);
  db::Transaction t(main);
  data::Records w(main);
  // The old rows go even when the source is empty; the function then returns 0 and the salesperson
  // has no rows for that selection.
  w.remove("COTREAVEN", substituidas(s));
  for (const data::Row& c : origem) {
    // Each source row gives one row with the same period and its targets multiplied by the share:
    // 1000 at 0.125 becomes 125. An empty collection is stored as null, which the EqOrNull test in
    // substituidas finds at the next launch.
    w.insertNextKey("COTREAVEN", "ID",
                    semRealizado({{"REPRES", s.rep},
                     {"VEN", s.ven},
                     {"COLECAO", s.colecao.isEmpty() ? QVariant() : QVariant(s.colecao)},
                     {"DATAINICIAL", c.toDate("DATAINICIAL")},
                     {"DATAFINAL", c.toDate("DATAFINAL")},
                     {"COTAQTD", quatroCasas(c.toDouble("COTAQTD") * share)},
                     {"COTAVALOR", quatroCasas(c.toDouble("COTAVALOR") * share)}}),
                    {}, kTentativas);
  }
  t.commit();
  return origem.size();
}

void elimina(db::Connection& main, bool vendedor, int id) {
  data::Records(main).remove(vendedor ? "COTREAVEN" : "COTREA", Where::eq("ID", id));
}

Contagem contaTodas(db::Connection& main, const Selecao& s) {
  Contagem c;
  QSet<int> anos;
  // A salesperson's rows keep to the selected year, while a manufacturer's are taken for all
  // years; the collection is not considered. eliminaTodas repeats this condition, and the two must
  // change together for the count to match what is deleted.
  for (const data::Row& r : data::Records(main).list(tabela(s), doAno(doDono(s), s.ven >= 0 ? s.ano : 0))) {
    ++c.linhas;
    anos.insert(r.toDate("DATAINICIAL").year());
  }
  c.anos = anos.size();
  return c;
}

int eliminaTodas(db::Connection& main, const Selecao& s) {
  db::Transaction t(main);
  const int n = data::Records(main).remove(tabela(s), doAno(doDono(s), s.ven >= 0 ? s.ano : 0));
  t.commit();
  return n;
}

namespace {

// A period as the grid holds it (dd/mm/yyyy), or as read.
QVariant periodo(const QVariant& v) {
  if (v.metaType().id() == QMetaType::QDate) return v;
  // Text that is not a full dd/MM/yyyy date becomes a null value, which gravaLinha refuses before
  // writing.
  const QDate d = QDate::fromString(v.toString().trimmed(), QStringLiteral("dd/MM/yyyy"));
  return d.isValid() ? QVariant(d) : QVariant();
}

data::Values valoresDaLinha(const QVariantMap& l) {
  return {{"DATAINICIAL", periodo(l.value(QStringLiteral("DATAINICIAL")))},
          {"DATAFINAL", periodo(l.value(QStringLiteral("DATAFINAL")))},
          {"COTAQTD", l.value(QStringLiteral("COTAQTD")).toDouble()},
          {"COTAVALOR", l.value(QStringLiteral("COTAVALOR")).toDouble()}};
}

}  // namespace

void gravaLinha(db::Connection& main, bool vendedor, const QVariantMap& antes, const QVariantMap& depois) {
  // Only the edited row is checked for dates. The row as first read is not, since it serves just
  // for comparison.
  const data::Values v = valoresDaLinha(depois);
  for (const char* c : {"DATAINICIAL", "DATAFINAL"})
    if (!v.value(c).isValid()) throw db::Error(QStringLiteral("Data inválida!!"));
  // the row as the grid read it: what its user changed since is written,
  // a colleague's save of another column stays
  QVariantMap lida = antes;
  // The grid may hold its dates as text, so they are converted as the new values are; otherwise an
  // untouched date could look like a change.
  for (const char* c : {"DATAINICIAL", "DATAFINAL"})
    lida.insert(QString::fromLatin1(c), periodo(antes.value(QString::fromLatin1(c))));
  // Every outcome but Saved becomes a db::Error, so a normal return means the row was accepted.
  switch (data::Records(main).saveChanges(vendedor ? "COTREAVEN" : "COTREA",
                                          Where::eq("ID", antes.value(QStringLiteral("ID"))),
                                          data::AsLoaded{data::Row::fromMap(lida), valoresDaLinha(antes)}, v)) {
    case data::SaveOutcome::Saved: return;
    case data::SaveOutcome::ChangedMeanwhile: throw db::Error(kCotaAlterada);
    case data::SaveOutcome::Gone: throw db::Error(kCotaExcluida);
  }
}

std::optional<data::Row> vendedor(db::Connection& main, db::Connection& trans, int codigo) {
  // The table's definition says which of the two databases holds it, so both connections must be
  // passed in.
  db::Connection& c = data::tableDef(QStringLiteral("VENDEDOR")).db == data::DbKind::Main ? main : trans;
  return data::Records(c).read("VENDEDOR", Where::eq("CODIGO", codigo));
}

std::optional<QString> nomeVendedor(data::DataModule& dm, int codigo) {
  const auto r = vendedor(dm.main(), dm.trans(), codigo);
  // No value means that the code has no salesperson, which the caller can tell from one whose name
  // is empty.
  if (!r) return std::nullopt;
  return r->toText("NOME");
}

QVector<OpcaoColecao> colecoes(data::DataModule& dm, int rep) {
  QVector<OpcaoColecao> out;
  // Collections filed under manufacturer 0 are offered along with those of rep, whichever
  // manufacturer is asked for.
  const auto lista = data::Records(dm.connection(data::tableDef(QStringLiteral("LINHA")).db))
                         .list("LINHA", Where().in("REPRESENTADA", {rep, 0}));
  for (const data::Row& r : lista) out.push_back({r.toInt("CODIGO"), r.toText("DESCRICAO")});
  return out;
}

// An unknown code gives an empty text, the same as a collection without a description.
QString descricaoColecao(db::Connection& main, db::Connection& trans, int codigo) {
  db::Connection& c = data::tableDef(QStringLiteral("LINHA")).db == data::DbKind::Main ? main : trans;
  const auto r = data::Records(c).read("LINHA", Where::eq("CODIGO", codigo));
  return r ? r->toText("DESCRICAO") : QString();
}

}  // namespace quotas

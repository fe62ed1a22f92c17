/*
 * Reads and writes DEBCRE rows through data::Records on the main connection, with nothing kept
 * between calls. Rows leave lista as maps whose dates are already text, and an edited map comes
 * back to grava, which finds the stored row again by its ID alone. New rows start open and empty,
 * so they are first inserted and then filled by later updates. The deletion question reads the row
 * afresh, because the one on screen may differ from what is stored.
 */
#include "billing/DebitoCredito.h"

#include "data/Records.h"
#include "platform/core/Format.h"

namespace billing::debcre {

using data::Where;

QVector<QVariantMap> lista(data::DataModule& dm, const Filtro& f) {
  Where w;
  if (f.vendedor != 0) w.andEq("CODVEN", f.vendedor);
  if (f.situacao == 1) w.andEq("SIT", "N");
  if (f.situacao == 2) w.andEq("SIT", "S");
  // The period counts only while no order is chosen: with ordem set, de and ate are not applied.
  if (f.ordem.isEmpty() && f.de.isValid() && f.ate.isValid()) {
    const char* coluna = f.porLancamento ? "DATLAN" : "DATVEN";
    // Both ends are included, so 01/03 to 31/03 takes in entries of both days.
    w.add(coluna, Where::Op::Ge, f.de).add(coluna, Where::Op::Le, f.ate);
  }
  QVector<QVariantMap> out;
  for (const data::Row& r : data::Records(dm.main()).list("DEBCRE", w, {f.ordem.isEmpty() ? QStringLiteral("ID") : f.ordem})) {
    QVariantMap m = r.toMap();
    // Puts the texts over the date values of the same keys; grava parses DATVEN back from that
    // text.
    for (const char* d : {"DATLAN", "DATVEN"})
      m.insert(QString::fromLatin1(d), core::formatDate(r.toDate(d)));
    out << m;
  }
  return out;
}

int inclui(data::DataModule& dm, const QDate& hoje) {
  return data::Records(dm.main()).insertNextKey("DEBCRE", "ID",
                                                {{"DATLAN", hoje},
                                                 {"DATVEN", QVariant()},
                                                 {"VALORCREDITO", 0.0},
                                                 {"VALORDEBITO", 0.0},
                                                 {"SIT", "N"},
                                                 {"CODVEN", 0},
                                                 {"DESCRICAO", " "},
                                                 {"PEDIDO", 0}});
}

// Only the ID is taken from antes, and its other values are not compared with the stored row. A
// number missing from depois is written as 0 and a missing description as empty, so pass the whole
// row. DATLAN is left as stored.
void grava(data::DataModule& dm, const QVariantMap& antes, const QVariantMap& depois) {
  const QDate vencimento = core::parseDate(depois.value(QStringLiteral("DATVEN")).toString());
  data::Values v{{"VALORCREDITO", depois.value(QStringLiteral("VALORCREDITO")).toDouble()},
                 {"VALORDEBITO", depois.value(QStringLiteral("VALORDEBITO")).toDouble()},
                 {"DESCRICAO", depois.value(QStringLiteral("DESCRICAO")).toString().toUpper()},
                 {"CODVEN", depois.value(QStringLiteral("CODVEN")).toInt()}};
  v.set("DATVEN", vencimento.isValid() ? QVariant(vencimento) : QVariant());
  const QString sit = depois.value(QStringLiteral("SIT")).toString().trimmed().toUpper();
  // " s " is written as "S"; "X" or an empty text leaves SIT out of the update.
  if (sit == QStringLiteral("N") || sit == QStringLiteral("S")) v.set("SIT", sit);
  data::Records(dm.main()).update("DEBCRE", Where::eq("ID", antes.value(QStringLiteral("ID")).toInt()), v);
}

void mudaVendedor(data::DataModule& dm, int id, int vendedor) {
  data::Records(dm.main()).update("DEBCRE", Where::eq("ID", id), {{"CODVEN", vendedor}});
}

void elimina(data::DataModule& dm, int id) { data::Records(dm.main()).remove("DEBCRE", Where::eq("ID", id)); }

QString perguntaEliminacao(data::DataModule& dm, int id) {
  const QString pergunta = QStringLiteral("Elimina O ITEM?");
  const auto r = data::Records(dm.main()).read("DEBCRE", Where::eq("ID", id));
  // An entry that is not found gets the plain question, the same as an open one.
  if (!r || r->toText("SIT").trimmed().toUpper() != QLatin1String("S")) return pergunta;
  const auto reais = [](core::Money v) { return core::formatFloat(QStringLiteral("##,###,##0.00"), v); };
  QStringList partes;
  if (const QString d = r->toText("DESCRICAO").trimmed(); !d.isEmpty()) partes << d;
  if (r->toMoney("VALORCREDITO") != core::Money()) partes << QStringLiteral("CRÉDITO ") + reais(r->toMoney("VALORCREDITO"));
  if (r->toMoney("VALORDEBITO") != core::Money()) partes << QStringLiteral("DÉBITO ") + reais(r->toMoney("VALORDEBITO"));
  if (r->toDate("DATVEN").isValid()) partes << QStringLiteral("VENCIMENTO ") + core::formatDate(r->toDate("DATVEN"));
  // Both texts go in with one arg call, so a "%2" typed in a description is not taken for a
  // placeholder.
  return QStringLiteral("ESTE LANÇAMENTO JÁ ESTÁ QUITADO%1.\n%2")
      .arg(partes.isEmpty() ? QString() : QStringLiteral(" (") + partes.join(QStringLiteral(", ")) + QLatin1Char(')'),
           pergunta);
}

}  // namespace billing::debcre

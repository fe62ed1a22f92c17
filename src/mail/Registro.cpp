/*
 * Writes, searches, reads back and deletes the log of mails that went out. grava stores the mail
 * first, because the key it gets back is what ties the ANEXO rows to it through IDEMAENV. lista,
 * le and caminhosDosAnexos read those rows, and corpoReenvio turns a row from le or lista into the
 * text of a new mail. Writing and deleting touch both tables, so each runs in its own transaction.
 */
#include "mail/Registro.h"

#include <QFile>
#include <QTime>

#include "mail/Arquivos.h"
#include "platform/core/Text.h"

namespace mail::registro {

namespace {

// A text cut to what its column holds.
QString cabe(const char* tabela, const char* coluna, const QString& texto) {
  // A column that is not found, or that has no positive length, leaves the text uncut.
  const data::ColumnDef* c = data::tableDef(QLatin1String(tabela)).column(QLatin1String(coluna));
  return c && c->length > 0 ? texto.left(c->length) : texto;
}

}  // namespace

int grava(db::Connection& main, const Enviado& e, int codUsu) {
  // the dispatch window's list has served its purpose once a mail went out
  QFile::remove(arquivoPedEnv(codUsu));

  data::Records r(main);
  // The address stands in as the name until a contact with a non-blank NOME replaces it.
  QString nome = e.para;
  if (const auto contato = r.read("EMACON", data::Where::eq("EMAIL", e.para.trimmed())))
    if (!contato->toText("NOME").trimmed().isEmpty()) nome = contato->toText("NOME");
  QString usuario;
  if (codUsu != 0)
    if (const auto u = r.read("USUSEN", data::Where::eq("CODUSU", codUsu))) usuario = u->toText("NOME").trimmed();
  // With codUsu 0 no user is looked up, so a contact named "Compras" fills both NOME and USUARIO.
  // If the recipient is empty too, USUARIO becomes "..".
  if (usuario.isEmpty()) usuario = nome;
  if (usuario.isEmpty()) usuario = QStringLiteral("..");

  db::Transaction t(main);
  const int id = r.insertNextKey("EMAENV", "ID",
                                 {{"EMAIL", cabe("EMAENV", "EMAIL", e.para)},
                                  {"NOME", cabe("EMAENV", "NOME", nome)},
                                  {"ASSUNTO", cabe("EMAENV", "ASSUNTO", e.assunto)},
                                  {"DATA", QDate::currentDate()},
                                  {"HORA", QTime::currentTime()},
                                  {"CORPO", core::toCrLf(e.corpo)},
                                  {"USUARIO", cabe("EMAENV", "USUARIO", usuario)}});
  for (const QString& a : e.anexos)
    r.insertNextKey("ANEXO", "ID", {{"IDEMAENV", id}, {"ANEXADO", cabe("ANEXO", "ANEXADO", caminhoRegistrado(a))}});
  t.commit();
  return id;
}

db::Rows lista(db::Connection& main, const Filtro& f) {
  // With only one of the two dates valid, the period is ignored and mails of any date are listed.
  const bool periodo = f.inicio.isValid() && f.fim.isValid();
  if (f.busca == Busca::Corpo && !f.texto.isEmpty()) {
    // the body is a binary blob of Windows-1252 bytes: read as text to be
    // sought in any case
    auto q = std::make_unique<db::Query>(
        main, QStringLiteral("select * from EMAENV where cast(CORPO as blob sub_type text character set WIN1252) "
                             "containing :T") +
                  (periodo ? QStringLiteral(" and DATA between :I and :F") : QString()) +
                  QStringLiteral(" order by DATA, HORA, ID"));
    q->bind(QStringLiteral("T"), f.texto);
    if (periodo) q->bind(QStringLiteral("I"), f.inicio).bind(QStringLiteral("F"), f.fim);
    return q;
  }
  data::Where w;
  // Both ends count: a mail logged on the last day is included.
  if (periodo) w.add("DATA", data::Where::Op::Ge, f.inicio).add("DATA", data::Where::Op::Le, f.fim);
  if (f.busca == Busca::Assunto && !f.texto.isEmpty()) w.add("ASSUNTO", data::Where::Op::Containing, f.texto);
  return data::Records(main).open("EMAENV", w, {QStringLiteral("DATA"), QStringLiteral("HORA"), QStringLiteral("ID")});
}

QStringList caminhosDosAnexos(db::Connection& main, int id) {
  QStringList out;
  for (const data::Row& r : data::Records(main).list("ANEXO", data::Where::eq("IDEMAENV", id), {QStringLiteral("ID")}))
    out << r.toText("ANEXADO");
  return out;
}

std::optional<data::Row> le(db::Connection& main, int id) {
  return data::Records(main).read("EMAENV", data::Where::eq("ID", id));
}

void elimina(db::Connection& main, int id) {
  db::Transaction t(main);
  data::Records r(main);
  // The attachment rows go first, while the mail they point to still exists; the transaction makes
  // both removals take effect together.
  r.remove("ANEXO", data::Where::eq("IDEMAENV", id));
  r.remove("EMAENV", data::Where::eq("ID", id));
  t.commit();
}

QString corpoReenvio(const data::Row& e) {
  // Hours are padded, so 7:05:09 reads "07:05:09". The body was stored with CR LF line ends by
  // grava and is turned back here.
  const QTime hora = e.value("HORA").toTime();
  return QStringLiteral("Enviado em: ") + e.toDate("DATA").toString(QStringLiteral("dd/MM/yyyy")) +
         QStringLiteral("  ") + hora.toString(QStringLiteral("HH:mm:ss")) + QLatin1Char('\n') +
         QStringLiteral("Por: ") + e.toText("EMAIL") + QLatin1Char('\n') + QStringLiteral("Assunto: ") +
         e.toText("ASSUNTO") + QStringLiteral("\n \n \n") + core::fromCrLf(e.toText("CORPO"));
}

}  // namespace mail::registro

/*
 * Builds a birthday list by walking the calendar instead of searching by date. The contacts are
 * read once and grouped under their day and month text, then the names of their owners are loaded
 * from the customer and manufacturer tables. The final loop goes from the first day to the last
 * and looks each day up in the groups, so rows come out in date order without a sort.
 */
#include "reports/analises/Aniversarios.h"

#include <QHash>
#include <QSet>

#include "platform/db/Db.h"
#include "reports/pedidos/Comum.h"

namespace reports::analises {

QVector<Coluna> colunasAniversarios() {
  return {{QStringLiteral("DATAANI"), QStringLiteral("Data"), Tipo::Data, 20},
          {QStringLiteral("NOMANI"), QStringLiteral("Aniversariante"), Tipo::Texto, 50},
          {QStringLiteral("NOMORI"), QStringLiteral("Origem"), Tipo::Texto, 55},
          {QStringLiteral("CARGO"), QStringLiteral("Cargo"), Tipo::Texto, 30},
          {QStringLiteral("TELEFONE"), QStringLiteral("Telefone"), Tipo::Texto, 28},
          {QStringLiteral("EMAIL"), QStringLiteral("Email"), Tipo::Texto, 45},
          {QStringLiteral("DIAMES"), QStringLiteral("Dia/mes"), Tipo::Texto, 12},
          {QStringLiteral("ID"), QStringLiteral("Código"), Tipo::Inteiro, 12}};
}

QVector<Linha> aniversariantes(Contexto& c, const QDate& inicio, const QDate& fim) {
  struct Contato {
    int codigo, associa, dono;
    QString nome, cargo, telefone, email, diaMes;
  };
  QHash<QString, QVector<Contato>> porDia;
  {
    db::Query q(c.main);
    q.prepare(QStringLiteral("select CODIGO, ASSOCIA, CODASS, NOME, CARGO, TELEFONE, EMAIL, DIAMESANI from CONTATOS "
                             "order by NOME, CODIGO"));
    q.exec();
    while (q.next()) {
      Contato k{q.toInt(QStringLiteral("CODIGO")), q.toInt(QStringLiteral("ASSOCIA")), q.toInt(QStringLiteral("CODASS")),
                q.toText(QStringLiteral("NOME")), q.toText(QStringLiteral("CARGO")), q.toText(QStringLiteral("TELEFONE")),
                q.toText(QStringLiteral("EMAIL")), q.toText(QStringLiteral("DIAMESANI")).trimmed()};
      // The trimmed text is the key and must equal the "dd/MM" form built below, such as "07/03";
      // a contact whose text is empty or written otherwise never matches a day. Appending keeps
      // the query's order by name within each day.
      porDia[k.diaMes] << k;
    }
  }
  // the owners' names: only the customers that have contacts
  QHash<int, QString> clientes;
  {
    db::Query q(c.main);
    q.prepare(QStringLiteral("select CODIGO, NOME from CLIENTE where CODIGO in (select CODASS from CONTATOS where ASSOCIA = 1)"));
    q.exec();
    while (q.next()) clientes.insert(q.toInt(QStringLiteral("CODIGO")), q.toText(QStringLiteral("NOME")));
  }
  const QHash<int, QString> reps = pedidos::nomes(c, "REPRES", "NOME");
  QVector<Linha> out;
  const QDate ultimo = fim < inicio ? inicio : fim;
  for (QDate d = inicio; d <= ultimo; d = d.addDays(1)) {
    c.passo();
    // The key has no year, so a period longer than a year lists the same contact again under each
    // year's date, and "29/02" comes up only in leap years.
    for (const Contato& k : porDia.value(d.toString(QStringLiteral("dd/MM")))) {
      QString dono = QStringLiteral("NÃO ENCONTRADO");
      // ASSOCIA decides which table CODASS points to; the same number may exist in both, so each
      // lookup is tied to its own kind.
      if (k.associa == 1 && clientes.contains(k.dono)) dono = clientes.value(k.dono) + QStringLiteral(" - CLI");
      if (k.associa == 0 && reps.contains(k.dono)) dono = reps.value(k.dono) + QStringLiteral(" - REP");
      out << Linha{d, k.nome, dono, k.cargo, k.telefone, k.email, k.diaMes, qint64(k.codigo)};
    }
  }
  return out;
}

}  // namespace reports::analises

#include "registry/cities/Cidades.h"

#include <QSet>
#include <QStringList>

namespace registry::cidades {

namespace {

// Names compare as the database compares them: trailing blanks do not count.
QString chave(const QString& nome) {
  qsizetype n = nome.size();
  while (n > 0 && nome.at(n - 1) == QLatin1Char(' ')) --n;
  return nome.left(n);
}

}  // namespace

const QStringList& ufs() {
  static const QStringList list = QStringLiteral(
                                      "AC AL AP AM BA CE DF ES GO MA MT MS MG PA PB PR PE PI RJ RN RS RO RR SC "
                                      "SP SE TO")
                                      .split(QLatin1Char(' '));
  return list;
}

int montaPelaUf(db::Connection& trans, const QString& uf, const std::function<void()>& tick) {
  QSet<QString> existentes;
  {
    db::Query q(trans, QStringLiteral("select NOME from CIDADE"));
    q.exec();
    while (q.next()) existentes.insert(chave(q.toText(QStringLiteral("NOME"))));
  }
  int n = db::nextId(trans, QStringLiteral("CIDADE"), QStringLiteral("CODIGO")) - 1;
  db::Query cep(trans, QStringLiteral("select CIDADE, UF from CEPPELM  WHERE (UF = :UF)"));
  cep.bind(QStringLiteral("UF"), uf).exec();
  db::Query insere(trans, QStringLiteral("insert into CIDADE values (:Codigo, :Nome,  :Estado,  :CodReg)"));
  int added = 0;
  while (cep.next()) {
    const QString nome = cep.toText(QStringLiteral("CIDADE"));
    const QString k = chave(nome);
    // a postal code without a city names no city
    if (!k.isEmpty() && !existentes.contains(k)) {
      ++n;
      insere.bind(QStringLiteral("Codigo"), n)
          .bind(QStringLiteral("Nome"), nome)
          .bind(QStringLiteral("Estado"), cep.toText(QStringLiteral("UF")))
          .bind(QStringLiteral("CodReg"), 0)
          .exec();
      existentes.insert(k);
      ++added;
    }
    if (tick) tick();
  }
  return added;
}

int eliminaTodas(db::Connection& trans, const std::function<void()>& tick) {
  QList<int> codigos;
  {
    db::Query q(trans, QStringLiteral("select CODIGO from CIDADE"));
    q.exec();
    while (q.next()) codigos << q.toInt(QStringLiteral("CODIGO"));
  }
  int restantes = 0;
  db::Query del(trans, QStringLiteral("delete from CIDADE where CODIGO =:Codigo"));
  for (int c : codigos) {
    try {
      del.bind(QStringLiteral("Codigo"), c).exec();
    } catch (const db::Error&) {
      ++restantes;
    }
    if (tick) tick();
  }
  return restantes;
}

}  // namespace registry::cidades

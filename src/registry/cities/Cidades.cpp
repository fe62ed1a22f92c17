#include "registry/cities/Cidades.h"

#include <QSet>
#include <QStringList>

#include "data/DataModule.h"
#include "data/Records.h"
#include "data/Usos.h"

namespace registry::cidades {

namespace {

// Names compare as the database compares them: trailing blanks do not count.
QString semBrancosNoFim(const QString& texto) {
  qsizetype n = texto.size();
  while (n > 0 && texto.at(n - 1) == QLatin1Char(' ')) --n;
  return texto.left(n);
}

// A city is its name in its state: Santa Rita of Paraíba is not the one of
// São Paulo.
QString chave(const QString& nome, const QString& uf) {
  return semBrancosNoFim(nome) + QLatin1Char('/') + uf.trimmed().toUpper();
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
  db::Transaction tx(trans);
  data::Records r(trans);
  QSet<QString> existentes;
  for (const data::Row& c : r.list("CIDADE")) existentes.insert(chave(c.toText("NOME"), c.toText("ESTADO")));
  const db::Rows cep = r.open("CEPPELM", data::Where::eq("UF", uf), {}, {QStringLiteral("CIDADE"), QStringLiteral("UF")});
  cep->exec();
  int added = 0;
  while (cep->next()) {
    const QString nome = cep->toText(QStringLiteral("CIDADE"));
    const QString k = chave(nome, cep->toText(QStringLiteral("UF")));
    // a postal code without a city names no city
    if (!semBrancosNoFim(nome).isEmpty() && !existentes.contains(k)) {
      r.insertNextKey("CIDADE", "CODIGO",
                      {{"NOME", nome}, {"ESTADO", cep->toText(QStringLiteral("UF"))}, {"CODREG", 0}});
      existentes.insert(k);
      ++added;
    }
    if (tick) tick();
  }
  cep->qt().finish();
  tx.commit();
  return added;
}

int eliminaTodas(data::DataModule& dm, const std::function<void()>& tick) {
  db::Connection& trans = dm.trans();
  db::Transaction tx(trans);
  data::Records r(trans);
  // one at a time: of two cities of the same name the second is held once
  // the first is gone
  data::Usos usos(dm);
  int restantes = 0;
  for (const data::Row& c : r.list("CIDADE")) {
    if (!usos.de("CIDADE", c).isEmpty()) {
      ++restantes;
      if (tick) tick();
      continue;
    }
    try {
      r.remove("CIDADE", data::Where::eq("CODIGO", c.toInt("CODIGO")));
    } catch (const db::Error&) {
      ++restantes;
    }
    if (tick) tick();
  }
  tx.commit();
  return restantes;
}

}  // namespace registry::cidades

#include "registry/policies/Politicas.h"

#include "platform/core/Text.h"

namespace registry::policies {

namespace {

core::Money extremo(const db::Query& q, const QString& campo) { return q.toMoney(campo); }

template <typename Insert>
int comNovoId(db::Connection& trans, const QString& tabela, Insert insert) {
  int id = db::nextId(trans, tabela, QStringLiteral("ID"));
  // two workstations can take the same highest ID at once: the key refuses
  // the second insert, which then takes the next one
  for (int tentativa = 0;; ++tentativa) {
    try {
      insert(id);
      return id;
    } catch (const db::Error&) {
      const int outro = db::nextId(trans, tabela, QStringLiteral("ID"));
      if (tentativa >= 5 || outro <= id) throw;
      id = outro;
    }
  }
}

}  // namespace

bool faixaContem(const PoliticaDesconto& p, core::Money valor) { return p.valIni <= valor && valor <= p.valFin; }

bool faixaContem(const PoliticaCondicao& p, core::Money valor) { return p.valIni < valor && valor <= p.valFin; }

std::vector<PoliticaDesconto> lePoliticasDesconto(db::Connection& trans, int codRep) {
  std::vector<PoliticaDesconto> out;
  db::Query q(trans, QStringLiteral("SELECT *  FROM PolVen Where CodRep = :CODREP ORDER BY ID"));
  q.bind(QStringLiteral("CODREP"), codRep).exec();
  while (q.next()) {
    PoliticaDesconto p;
    p.id = q.toInt(QStringLiteral("ID"));
    p.codRep = q.toInt(QStringLiteral("CODREP"));
    p.codPro = q.toText(QStringLiteral("CODPRO"), QStringLiteral(".."));
    p.valIni = extremo(q, QStringLiteral("VALINI"));
    p.valFin = extremo(q, QStringLiteral("VALFIN"));
    p.per = q.toMoney(QStringLiteral("PER"));
    p.codCla = q.toInt(QStringLiteral("CODCLA"));
    out.push_back(p);
  }
  return out;
}

std::vector<PoliticaCondicao> lePoliticasCondicao(db::Connection& trans, int codRep) {
  std::vector<PoliticaCondicao> out;
  db::Query q(trans, QStringLiteral("SELECT *  FROM PolVenConPag Where CodRep = :CODREP ORDER BY ID"));
  q.bind(QStringLiteral("CODREP"), codRep).exec();
  while (q.next()) {
    PoliticaCondicao p;
    p.id = q.toInt(QStringLiteral("ID"));
    p.codRep = q.toInt(QStringLiteral("CODREP"));
    p.valIni = extremo(q, QStringLiteral("VALINI"));
    p.valFin = extremo(q, QStringLiteral("VALFIN"));
    p.conPag = q.toText(QStringLiteral("CONPAG"), QStringLiteral(".."));
    out.push_back(p);
  }
  return out;
}

std::optional<core::Money> descontoPorValor(const std::vector<PoliticaDesconto>& politicas, int codCla,
                                            core::Money valor) {
  for (const PoliticaDesconto& p : politicas)
    if (p.codCla == codCla && faixaContem(p, valor)) return p.per;
  return std::nullopt;
}

std::optional<core::Money> descontoPorValor(db::Connection& trans, int codRep, int codCla, core::Money valor) {
  return descontoPorValor(lePoliticasDesconto(trans, codRep), codCla, valor);
}

bool CondicoesPorValor::aceita(const QString& condicao) const {
  return !temPolitica || condicoes.contains(condicao);
}

CondicoesPorValor condicoesPorValor(const std::vector<PoliticaCondicao>& politicas, core::Money valor) {
  CondicoesPorValor c;
  c.temPolitica = !politicas.empty();
  for (const PoliticaCondicao& p : politicas)
    if (faixaContem(p, valor)) c.condicoes << p.conPag;
  return c;
}

CondicoesPorValor condicoesPorValor(db::Connection& trans, int codRep, core::Money valor) {
  return condicoesPorValor(lePoliticasCondicao(trans, codRep), valor);
}

int inserePoliticaDesconto(db::Connection& trans, const PoliticaDesconto& p) {
  return comNovoId(trans, QStringLiteral("POLVEN"), [&](int id) {
    db::Query q(trans, QStringLiteral(
                           "insert into PolVen values (:ID, :CODREP,  :CODPRO,  :ValIni,  :ValFin,  :Per,  :CodCla)"));
    q.bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("CODREP"), p.codRep)
        .bind(QStringLiteral("CODPRO"), core::win1252Safe(p.codPro))
        .bindMoney(QStringLiteral("VALINI"), p.valIni)
        .bindMoney(QStringLiteral("VALFIN"), p.valFin)
        .bindMoney(QStringLiteral("PER"), p.per)
        .bind(QStringLiteral("CODCLA"), p.codCla)
        .exec();
  });
}

void atualizaPoliticaDesconto(db::Connection& trans, const PoliticaDesconto& p) {
  db::Query q(trans, QStringLiteral("update  PolVen set CODPRO=:CODPRO, VALINI=:VALINI, VALFIN=:VALFIN, PER=:PER, "
                                    "CodCla=:CodCla Where ID =:ID"));
  q.bind(QStringLiteral("CODPRO"), core::win1252Safe(p.codPro))
      .bindMoney(QStringLiteral("VALINI"), p.valIni)
      .bindMoney(QStringLiteral("VALFIN"), p.valFin)
      .bindMoney(QStringLiteral("PER"), p.per)
      .bind(QStringLiteral("CODCLA"), p.codCla)
      .bind(QStringLiteral("ID"), p.id)
      .exec();
}

void eliminaPoliticaDesconto(db::Connection& trans, int id) {
  db::Query q(trans, QStringLiteral("delete from PolVen where ID =:ID"));
  q.bind(QStringLiteral("ID"), id).exec();
}

int inserePoliticaCondicao(db::Connection& trans, const PoliticaCondicao& p) {
  return comNovoId(trans, QStringLiteral("POLVENCONPAG"), [&](int id) {
    db::Query q(trans, QStringLiteral("insert into PolVenConPag values (:ID, :CODREP,   :ValIni,  :ValFin,  :ConPag)"));
    q.bind(QStringLiteral("ID"), id)
        .bind(QStringLiteral("CODREP"), p.codRep)
        .bindMoney(QStringLiteral("VALINI"), p.valIni)
        .bindMoney(QStringLiteral("VALFIN"), p.valFin)
        .bind(QStringLiteral("CONPAG"), core::win1252Safe(p.conPag))
        .exec();
  });
}

void atualizaPoliticaCondicao(db::Connection& trans, const PoliticaCondicao& p) {
  db::Query q(trans, QStringLiteral(
                         "update  PolVenConPag set  VALINI=:VALINI, VALFIN=:VALFIN, CONPAG=:CONPAG Where ID =:ID"));
  q.bindMoney(QStringLiteral("VALINI"), p.valIni)
      .bindMoney(QStringLiteral("VALFIN"), p.valFin)
      .bind(QStringLiteral("CONPAG"), core::win1252Safe(p.conPag))
      .bind(QStringLiteral("ID"), p.id)
      .exec();
}

void eliminaPoliticaCondicao(db::Connection& trans, int id) {
  db::Query q(trans, QStringLiteral("delete from PolVenConPag where ID =:ID"));
  q.bind(QStringLiteral("ID"), id).exec();
}

}  // namespace registry::policies

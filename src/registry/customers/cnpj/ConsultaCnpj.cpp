/*
 * Asks one of two web services about a CNPJ and brings their differing JSON answers into one
 * Resultado. consulta builds the address, fetches it within the configured time limit and hands a
 * good answer to le, which copies the fields by the service's table of keys. The first key absent
 * ends the reading and is kept in campoFaltando, from which motivo makes the explanation for the
 * user. The CEP functions at the end stand apart and look an address up in the database.
 */
#include "registry/customers/cnpj/ConsultaCnpj.h"

#include <QJsonArray>

#include "platform/core/CpfCnpj.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Configuracao.h"
#include "registry/cities/Ceps.h"

namespace registry::cnpj {

namespace {

// Pairs a JSON key with the member of Empresa that receives it, so that one loop in le serves both
// services.
struct Chave {
  const char* nome;
  QString Empresa::*campo;
};

// The keys each service gives, in the order they are read.
const std::initializer_list<Chave> kReceita = {
    {"situacao", &Empresa::situacao},     {"nome", &Empresa::razaoSocial}, {"fantasia", &Empresa::nomeFantasia},
    {"municipio", &Empresa::municipio},   {"logradouro", &Empresa::logradouro}, {"numero", &Empresa::numero},
    {"bairro", &Empresa::bairro},         {"uf", &Empresa::uf},            {"cep", &Empresa::cep},
};
const std::initializer_list<Chave> kBrasilApi = {
    {"descricao_situacao_cadastral", &Empresa::situacao}, {"razao_social", &Empresa::razaoSocial},
    {"nome_fantasia", &Empresa::nomeFantasia},           {"municipio", &Empresa::municipio},
    {"bairro", &Empresa::bairro},                         {"uf", &Empresa::uf},
    {"logradouro", &Empresa::logradouro},                 {"numero", &Empresa::numero},
    {"cep", &Empresa::cep},
};

// A value as text: numbers as written, null as nothing.
QString texto(const QJsonValue& v) {
  if (v.isString()) return v.toString();
  if (v.isNull() || v.isUndefined()) return {};
  return v.toVariant().toString();
}

// A setting left empty counts as not set.
QString setting(const char* chave, const char* padrao) {
  // Trimmed first, so that a setting of blanks alone also falls back to the default.
  const QString v = shell::Settings::value(QLatin1String("ConsultaCnpj/") + QLatin1String(chave)).toString().trimmed();
  return v.isEmpty() ? QString::fromLatin1(padrao) : v;
}

}  // namespace

QString enderecoBase(Servico s) {
  return s == Servico::Receita ? setting("Receita", "https://receitaws.com.br")
                               : setting("BrasilApi", "https://brasilapi.com.br");
}

QString endereco(Servico s, const QString& digitos) {
  // Slashes at the end of a configured base are cut, since the path added below begins with its
  // own.
  QString base = enderecoBase(s);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return base + (s == Servico::Receita ? QStringLiteral("/v1/cnpj/") : QStringLiteral("/api/cnpj/v1/")) + digitos;
}

net::Opcoes opcoes() {
  net::Opcoes o;
  // Configured in seconds, handed on in milliseconds: 20 becomes 20000.
  o.tempoLimiteMs = int(ui::numeroConfigurado(QStringLiteral("ConsultaCnpj/TempoLimite"), 20, 1, 600) * 1000);
  return o;
}

// Takes out only the mask's signs: "12.345.678/0001-95" gives "12345678000195", while a letter or
// an inner space stays.
QString digitos(const QString& numero) {
  QString d = numero.trimmed();
  for (const char c : {'.', '/', '-'}) d.remove(QLatin1Char(c));
  return d;
}

bool numeroValido(const QString& numero) {
  // Fourteen zeros satisfy the check-digit sum (0 gives the digits 0 and 0), so they are refused
  // by name.
  return core::ValidaCnpj(numero) && core::soDigitos(numero) != QStringLiteral("00000000000000");
}

// A key that is present but null passes and gives an empty text; only an absent one stops the
// reading. The fields read up to there stay in the result.
Resultado le(Servico s, const QJsonObject& objeto) {
  Resultado r;
  const auto falta = [&](const char* chave) {
    if (objeto.contains(QLatin1String(chave))) return false;
    r.campoFaltando = QString::fromLatin1(chave);
    return true;
  };
  for (const Chave& c : s == Servico::Receita ? kReceita : kBrasilApi) {
    if (falta(c.nome)) return r;
    r.empresa.*c.campo = texto(objeto.value(QLatin1String(c.nome)));
  }
  if (s == Servico::Receita) {
    if (falta("atividade_principal")) return r;
    for (const QJsonValue& a : objeto.value(QStringLiteral("atividade_principal")).toArray())
      r.empresa.atividades << QStringLiteral("codigo = %1 | Descricao = %2")
                                  .arg(texto(a.toObject().value(QStringLiteral("code"))),
                                       texto(a.toObject().value(QStringLiteral("text"))));
  } else {
    // With both keys absent, "porte" is the one reported, as the second test is then not reached.
    if (falta("porte") || falta("cnae_fiscal")) return r;
    r.empresa.atividades << texto(objeto.value(QStringLiteral("porte")))
                         << QStringLiteral("Classificação Nacional de Atividades Econômicas: ") +
                                texto(objeto.value(QStringLiteral("cnae_fiscal")));
  }
  return r;
}

Resultado consulta(Servico s, const QString& digitos) {
  const net::Resposta resposta = net::getJson(endereco(s, digitos), opcoes());
  Resultado r = resposta.ok() ? le(s, resposta.objeto) : Resultado();
  // Kept on failure too: motivo needs it to tell a failed request from an answer that lacks a key.
  r.resposta = resposta;
  return r;
}

QString motivo(const Resultado& r) {
  // Tested first, because after a failed request le has not run and campoFaltando is empty, which
  // below means success.
  if (!r.resposta.ok()) return net::descreve(r.resposta);
  if (r.campoFaltando.isEmpty()) return {};
  // an answer without the company usually says why
  const QString mensagem = r.resposta.objeto.value(QStringLiteral("message")).toString().simplified();
  return mensagem.isEmpty() ? QStringLiteral("a resposta do serviço não trouxe \"%1\"").arg(r.campoFaltando)
                            : QStringLiteral("o serviço respondeu: ") + mensagem.left(200);
}

QString cepDoCliente(const QString& cep) {
  const QString d = core::soDigitos(cep);
  // A CEP that lost its leading zeros gets them back: "1001000" becomes "01001000" before the
  // mask. No digits, or more than eight, give an empty text.
  if (d.isEmpty() || d.size() > 8) return {};
  return core::mascaraCep(d.rightJustified(8, QLatin1Char('0')));
}

std::optional<ceps::Endereco> enderecoDoCep(db::Connection& trans, const QString& cep) {
  const QString c = cepDoCliente(cep);
  if (c.isEmpty()) return std::nullopt;
  const db::Rows rows = ceps::porCep(trans, QString(), c);
  // No query or no row gives nullopt; of several rows the first one counts.
  if (!rows || !rows->exec().next()) return std::nullopt;
  return ceps::endereco(data::Row::of(*rows));
}

}  // namespace registry::cnpj

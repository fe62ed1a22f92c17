#pragma once
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/net/Https.h"
#include "registry/cities/Ceps.h"

// A company number (CNPJ) looked up in the two public company-registry
// services: the registration situation, the names and the establishment
// address, each value as text.
namespace registry::cnpj {

enum class Servico { Receita, BrasilApi };

struct Empresa {
  QString situacao, razaoSocial, nomeFantasia, municipio, uf, bairro, logradouro, numero, cep;
  QStringList atividades;  // the activities, one line each
};

// The services' base addresses: settings ConsultaCnpj/Receita and
// ConsultaCnpj/BrasilApi of the installation, the public services by default.
QString enderecoBase(Servico s);
// The address asked for a number's 14 digits.
QString endereco(Servico s, const QString& digitos);
// The time-out (setting ConsultaCnpj/TempoLimite, in seconds: 20 by default,
// 1 to 600).
net::Opcoes opcoes();

// A number worth asking for: a valid CNPJ, masked or as 14 digits, not
// the zero one.
bool numeroValido(const QString& numero);
// The number without blanks, ".", "/" and "-".
QString digitos(const QString& numero);

struct Resultado {
  net::Resposta resposta;
  Empresa empresa;        // complete only when ok()
  QString campoFaltando;  // the first key the answer lacked
  bool ok() const { return resposta.ok() && campoFaltando.isEmpty(); }
};

// Reads a service's answer: every key the service gives must be there.
Resultado le(Servico s, const QJsonObject& objeto);
// Asks the service (blocking; safe off the user-interface thread).
Resultado consulta(Servico s, const QString& digitos);
// Why a lookup failed, in a few words of Portuguese.
QString motivo(const Resultado& r);

// A postal code as the customer keeps it ("99999-999"), from the text a
// service gives ("01.310-100", "1310100"); empty when it has no digits or
// more than eight.
QString cepDoCliente(const QString& cep);
// The address of a postal code in the directory; nullopt when not there.
std::optional<ceps::Endereco> enderecoDoCep(db::Connection& trans, const QString& cep);

}  // namespace registry::cnpj

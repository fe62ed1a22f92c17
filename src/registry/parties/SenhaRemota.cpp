#include "registry/parties/SenhaRemota.h"

#include <optional>

#include "app/Senha.h"

namespace registry::senharemota {

namespace {

// The stored password (empty when none), or nullopt when there is no row.
std::optional<QString> le(db::Connection& trans, int codVen) {
  db::Query q(trans, QStringLiteral("select SENHA from VENSEN where CODVEN = :C"));
  q.bind(QStringLiteral("C"), codVen).exec();
  if (!q.next()) return std::nullopt;
  return q.toText(QStringLiteral("SENHA"));
}

void escreve(db::Connection& trans, int codVen, const QString& nome, const std::optional<QString>& senha,
             bool existe) {
  if (existe) {
    if (senha) {
      db::Query q(trans, QStringLiteral("update VENSEN set NOME = :N, SENHA = :S where CODVEN = :C"));
      q.bind(QStringLiteral("N"), nome).bind(QStringLiteral("S"), *senha).bind(QStringLiteral("C"), codVen).exec();
    } else {
      db::Query q(trans, QStringLiteral("update VENSEN set NOME = :N where CODVEN = :C"));
      q.bind(QStringLiteral("N"), nome).bind(QStringLiteral("C"), codVen).exec();
    }
  } else {
    db::Query q(trans, QStringLiteral("insert into VENSEN values (:CODVEN, :NOME, :SENHA)"));
    q.bind(QStringLiteral("CODVEN"), codVen)
        .bind(QStringLiteral("NOME"), nome)
        .bind(QStringLiteral("SENHA"), senha.value_or(QString()))
        .exec();
  }
}

}  // namespace

bool temSenha(db::Connection& trans, int codVen) { return !le(trans, codVen).value_or(QString()).isEmpty(); }

bool confere(db::Connection& trans, int codVen, const QString& typed) {
  const QString stored = le(trans, codVen).value_or(QString());
  if (stored.isEmpty() || typed.isEmpty()) return false;
  return app::senha::iguais(typed, stored);
}

Resultado gravaVendedor(db::Connection& trans, int codVen, const QString& nome, const Troca& t) {
  const auto stored = le(trans, codVen);
  const bool protegida = stored && !stored->isEmpty();
  if (protegida && !(!t.antiga.isEmpty() && app::senha::iguais(t.antiga, *stored))) return Resultado::AntigaNaoConfere;
  const std::optional<QString> nova = t.nova.isEmpty() ? std::nullopt : std::optional<QString>(t.nova);
  escreve(trans, codVen, nome, nova, stored.has_value());
  return nova ? Resultado::Gravada : Resultado::NomeAtualizado;
}

Resultado gravaFirma(db::Connection& trans, const QString& nomeFirma, const Troca& t) {
  if (t.nova.isEmpty()) return Resultado::SemMudanca;
  const auto stored = le(trans, kCodigoFirma);
  const bool protegida = stored && !stored->isEmpty();
  if (protegida && !(!t.antiga.isEmpty() && app::senha::iguais(t.antiga, *stored))) return Resultado::AntigaNaoConfere;
  escreve(trans, kCodigoFirma, nomeFirma, t.nova, stored.has_value());
  return Resultado::Gravada;
}

}  // namespace registry::senharemota

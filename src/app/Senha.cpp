#include "app/Senha.h"

#include <sodium.h>

namespace app::senha {

namespace {

bool inicia() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

const char kPrefixo[] = "$argon2";

// The test run sets REPPELM_TEST_PWHASH_MIN so that its hundreds of
// verifiers cost little; a verifier made that way still checks as any other.
bool limitesMinimos() {
  static const bool on = qEnvironmentVariableIntValue("REPPELM_TEST_PWHASH_MIN") == 1;
  return on;
}

}  // namespace

QString verificador(const QString& senha) {
  if (!inicia()) return {};
  const QByteArray bytes = senha.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  const bool minimos = limitesMinimos();
  if (crypto_pwhash_str(out, bytes.constData(), quint64(bytes.size()),
                        minimos ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        minimos ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  const QString v = QString::fromLatin1(out);
  sodium_memzero(out, sizeof out);
  return v;
}

bool ehVerificador(const QString& stored) { return stored.startsWith(QLatin1String(kPrefixo)); }

bool iguais(const QString& a, const QString& b) {
  if (!inicia()) return false;
  // digests of equal length, so neither the content nor the lengths show in
  // the time the comparison takes
  unsigned char ha[crypto_generichash_BYTES];
  unsigned char hb[crypto_generichash_BYTES];
  const QByteArray ba = a.toUtf8();
  const QByteArray bb = b.toUtf8();
  crypto_generichash(ha, sizeof ha, reinterpret_cast<const unsigned char*>(ba.constData()), size_t(ba.size()),
                     nullptr, 0);
  crypto_generichash(hb, sizeof hb, reinterpret_cast<const unsigned char*>(bb.constData()), size_t(bb.size()),
                     nullptr, 0);
  return sodium_memcmp(ha, hb, sizeof ha) == 0;
}

bool confere(const QString& typed, const QString& stored) {
  if (typed.isEmpty() || stored.isEmpty() || !inicia()) return false;
  if (ehVerificador(stored)) {
    const QByteArray v = stored.toLatin1();
    const QByteArray t = typed.toUtf8();
    return crypto_pwhash_str_verify(v.constData(), t.constData(), quint64(t.size())) == 0;
  }
  return iguais(typed, stored);
}

}  // namespace app::senha

#include "mail/SenhaEmail.h"

#include <sodium.h>

#include "platform/shell/Shell.h"

namespace mail::senha {

namespace {

const QString kPrefixo = QStringLiteral("RPS1:");
const QString kChave = QStringLiteral("Email/Chave");

bool inicia() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// The installation's key; made and kept when cria and there is none.
QByteArray chave(bool cria) {
  QByteArray k = QByteArray::fromBase64(shell::Settings::value(kChave).toString().toLatin1());
  if (k.size() == crypto_secretbox_KEYBYTES || !cria) return k;
  k.resize(crypto_secretbox_KEYBYTES);
  randombytes_buf(k.data(), size_t(k.size()));
  shell::Settings::setValue(kChave, QString::fromLatin1(k.toBase64()));
  return k;
}

}  // namespace

bool protegida(const QString& guardada) { return guardada.startsWith(kPrefixo); }

QString protege(const QString& senha) {
  if (senha.isEmpty() || !inicia()) return {};
  QByteArray k = chave(true);
  QByteArray texto = senha.toUtf8();
  QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(texto.constData()),
                        quint64(texto.size()), nonce, reinterpret_cast<const unsigned char*>(k.constData()));
  sodium_memzero(texto.data(), size_t(texto.size()));
  sodium_memzero(k.data(), size_t(k.size()));
  return kPrefixo + QString::fromLatin1(saida.toBase64());
}

std::optional<QString> revela(const QString& guardada) {
  if (!protegida(guardada)) return guardada;
  if (!inicia()) return std::nullopt;
  const QByteArray dados = QByteArray::fromBase64(guardada.mid(kPrefixo.size()).toLatin1());
  QByteArray k = chave(false);
  if (k.size() != crypto_secretbox_KEYBYTES || dados.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)
    return std::nullopt;
  const auto* nonce = reinterpret_cast<const unsigned char*>(dados.constData());
  const qsizetype n = dados.size() - crypto_secretbox_NONCEBYTES;
  QByteArray texto(n - crypto_secretbox_MACBYTES, '\0');
  const bool ok = crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(texto.data()),
                                             nonce + crypto_secretbox_NONCEBYTES, quint64(n), nonce,
                                             reinterpret_cast<const unsigned char*>(k.constData())) == 0;
  sodium_memzero(k.data(), size_t(k.size()));
  if (!ok) return std::nullopt;
  const QString s = QString::fromUtf8(texto);
  sodium_memzero(texto.data(), size_t(texto.size()));
  return s;
}

}  // namespace mail::senha

#include "mail/SenhaEmail.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include "data/Copia.h"
#include "data/DataModule.h"
#include "data/InstallFiles.h"
#include "data/Session.h"
#include "platform/paths/Inteiros.h"
#include "platform/paths/Paths.h"
#include "platform/shell/Shell.h"

namespace mail::senha {

namespace {

const QString kPrefixo = QStringLiteral("RPS1:");
const QString kChaveAntiga = QStringLiteral("Email/Chave");
const QString kPastaChave = QStringLiteral("Email/PastaChave");
const QString kNomeDoArquivo = QStringLiteral("reppelm.chave");

bool inicia() {
  static const bool ok = sodium_init() >= 0;
  return ok;
}

// The keys, the one new passwords are protected with first; wiped when
// they go.
struct Chaves {
  QList<QByteArray> lista;
  Chaves() = default;
  Chaves(const Chaves&) = delete;
  Chaves& operator=(const Chaves&) = delete;
  ~Chaves() {
    for (QByteArray& k : lista) sodium_memzero(k.data(), size_t(k.size()));
  }
  void poe(const QByteArray& k) {
    if (k.size() == crypto_secretbox_KEYBYTES && !lista.contains(k)) lista << k;
  }
};

QByteArray deBase64(const QByteArray& texto) {
  QByteArray k = QByteArray::fromBase64(texto.trimmed());
  if (k.size() == crypto_secretbox_KEYBYTES) return k;
  sodium_memzero(k.data(), size_t(k.size()));
  return {};
}

// The key an earlier version kept in this workstation's reppelm.ini.
QByteArray chaveAntiga() { return deBase64(shell::Settings::value(kChaveAntiga).toString().toLatin1()); }

// Email/PastaChave as its line in reppelm.ini has it: a Windows path typed
// there (C:\RepPelm\Compartilhada) is read as written, where the settings'
// own reading takes each backslash for an escape; one the settings wrote
// has them doubled.
QString pastaNomeada() {
  const QString lida = shell::Settings::value(kPastaChave).toString().trimmed();
  QFile f(shell::Settings::filePath());
  if (!f.open(QIODevice::ReadOnly)) return lida;
  QString secao;
  for (const QByteArray& bruta : f.readAll().split('\n')) {
    const QString linha = QString::fromUtf8(bruta).trimmed();
    if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
      secao = linha.mid(1, linha.size() - 2).trimmed();
      continue;
    }
    const qsizetype igual = linha.indexOf(QLatin1Char('='));
    if (secao != QLatin1String("Email") || igual < 0 || linha.left(igual).trimmed() != QLatin1String("PastaChave"))
      continue;
    QString valor = linha.mid(igual + 1).trimmed();
    if (valor.size() >= 2 && valor.startsWith(QLatin1Char('"')) && valor.endsWith(QLatin1Char('"')))
      valor = valor.mid(1, valor.size() - 2);
    if (!valor.contains(QLatin1Char('\\'))) return lida;
    return valor.contains(QLatin1String("\\\\")) ? valor.replace(QLatin1String("\\\\"), QLatin1String("\\")) : valor;
  }
  return lida;
}

QString pastaDaChave() {
  const QString nomeada = pastaNomeada();
  if (!nomeada.isEmpty()) return QDir::cleanPath(paths::toLocal(nomeada));
  const auto arq = data::readArqDir(paths::programFolder());
  if (!arq) return {};
  // a server's data folder is the server's: the office names a shared folder instead
  const QString principal = data::databaseLocation(arq->mainDb);
  if (data::copia::noServidor(principal)) return {};
  return QFileInfo(principal).absolutePath();
}

enum class Leitura { Ausente, Lida, Ilegivel };

// The office's key and the former keys of its workstations, with room to
// spare: a file larger is no key file.
constexpr qint64 kTamanhoMaximo = 16 * 1024;

// The key file's keys, one to a line in base64.
Leitura leArquivo(const QString& arquivo, Chaves& c, QString* erro) {
  paths::Lido l = paths::leInteiro(arquivo, kTamanhoMaximo);
  if (l.estado == paths::Lido::Estado::Ausente) return Leitura::Ausente;
  if (l.estado == paths::Lido::Estado::Recusado) {
    *erro = l.motivo;
    return Leitura::Ilegivel;
  }
  QByteArray& conteudo = l.conteudo;
  const qsizetype antes = c.lista.size();
  for (const QByteArray& linha : conteudo.split('\n')) {
    QByteArray k = deBase64(linha);
    c.poe(k);
    sodium_memzero(k.data(), size_t(k.size()));
  }
  sodium_memzero(conteudo.data(), size_t(conteudo.size()));
  if (c.lista.size() > antes) {
    // found open to others (copied in by hand, a backup put back): owner-only
    // from now on, as it is written
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                            QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if ((QFile::permissions(arquivo) & outros) &&
        !QFile::setPermissions(arquivo, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
      qWarning("A chave das senhas do escritório (%s) pode ser lida por outros usuários e não pôde ser fechada a eles",
               qPrintable(arquivo));
    return Leitura::Lida;
  }
  *erro = QStringLiteral("o arquivo não contém uma chave");
  return Leitura::Ilegivel;
}

// Written whole beside its name into a file of its own, owner-only before
// the first byte, and put in place at once: a workstation reading meanwhile
// sees the old file or the new one, never half of it.
bool gravaArquivo(const QString& arquivo, const Chaves& c, QString* erro) {
  QByteArray conteudo;
  conteudo.reserve(c.lista.size() * 48);  // no copy of a key left behind by a growth
  for (const QByteArray& k : c.lista) {
    QByteArray linha = k.toBase64();
    conteudo += linha;
    conteudo += '\n';
    sodium_memzero(linha.data(), size_t(linha.size()));
  }
  const bool ok = paths::gravaInteiro(arquivo, conteudo, erro);
  sodium_memzero(conteudo.data(), size_t(conteudo.size()));
  return ok;
}

[[noreturn]] void semChave(const QString& arquivo, const QString& porque) {
  throw SemChave(QStringLiteral("A senha não foi gravada: a chave das senhas do escritório (%1) não pôde ser %2. "
                                "Confira se a pasta está acessível e as permissões do arquivo, ou indique outra "
                                "pasta compartilhada em Email/PastaChave (reppelm.ini).")
                     .arg(QDir::toNativeSeparators(arquivo), porque));
}

// Every key this workstation reaches, the one to protect with first. With
// cria, a key is made when there is none, and SemChave thrown when none
// can be had. The workstation's old key goes to the shared file: as its
// key when the file has none, among the former ones otherwise.
void chaves(bool cria, Chaves& c) {
  const QString arquivo = arquivoDaChave();
  QByteArray antiga = chaveAntiga();
  if (arquivo.isEmpty()) {
    if (antiga.isEmpty() && cria) {
      antiga.resize(crypto_secretbox_KEYBYTES);
      randombytes_buf(antiga.data(), size_t(antiga.size()));
      shell::Settings::setValue(kChaveAntiga, QString::fromLatin1(antiga.toBase64()));
    }
    c.poe(antiga);
    sodium_memzero(antiga.data(), size_t(antiga.size()));
    return;
  }
  QString erro;
  // reading needs no lock: the file is replaced whole
  if (antiga.isEmpty()) {
    const Leitura l = leArquivo(arquivo, c, &erro);
    if (l == Leitura::Lida || !cria) return;
    if (l == Leitura::Ilegivel) semChave(arquivo, QStringLiteral("lida (%1)").arg(erro));
  }
  if (!QFileInfo(QFileInfo(arquivo).absolutePath()).isDir()) {
    c.poe(antiga);
    sodium_memzero(antiga.data(), size_t(antiga.size()));
    if (cria) semChave(arquivo, QStringLiteral("gravada (a pasta não existe ou não está acessível)"));
    return;
  }
  // two workstations starting at once make or extend one file, not two
  QLockFile trava(arquivo + QStringLiteral(".trava"));
  trava.setStaleLockTime(30000);
  const bool travada = trava.tryLock(10000);
  c.lista.clear();
  const Leitura l = leArquivo(arquivo, c, &erro);
  const bool tinhaAntiga = !antiga.isEmpty();
  bool muda = false;
  if (l != Leitura::Ilegivel && tinhaAntiga && !c.lista.contains(antiga)) {
    c.poe(antiga);
    muda = true;
  }
  if (l != Leitura::Ilegivel && c.lista.isEmpty() && cria) {
    QByteArray k(crypto_secretbox_KEYBYTES, '\0');
    randombytes_buf(k.data(), size_t(k.size()));
    c.poe(k);
    sodium_memzero(k.data(), size_t(k.size()));
    muda = true;
  }
  bool guardada = l == Leitura::Lida && !muda;
  if (muda && travada) guardada = gravaArquivo(arquivo, c, &erro);
  else if (muda) erro = QStringLiteral("outra estação está gravando o arquivo");
  // what the workstation had stays in use until the shared file holds it
  if (tinhaAntiga) {
    if (guardada) shell::Settings::remove(kChaveAntiga);
    else c.poe(antiga);
  }
  sodium_memzero(antiga.data(), size_t(antiga.size()));
  // a password protected with a key the other workstations lack would be
  // lost to them
  if (!cria || guardada) return;
  semChave(arquivo, (l == Leitura::Ilegivel ? QStringLiteral("lida (%1)") : QStringLiteral("gravada (%1)")).arg(erro));
}

}  // namespace

QString arquivoDaChave() {
  const QString pasta = pastaDaChave();
  return pasta.isEmpty() ? QString() : QDir(pasta).filePath(kNomeDoArquivo);
}

bool protegida(const QString& guardada) { return guardada.startsWith(kPrefixo); }

QString ondeNaoFoiLida(bool minusculas) {
  const auto caixa = [minusculas](const QString& t) { return minusculas ? t.toLower() : t; };
  // a key file that is no file (a link, a FIFO, a folder) is never read:
  // said as what it is, which no workstation reaching it would guess
  if (const QString arquivo = arquivoDaChave(); !arquivo.isEmpty()) {
    paths::Lido l = paths::leInteiro(arquivo, kTamanhoMaximo);
    sodium_memzero(l.conteudo.data(), size_t(l.conteudo.size()));
    if (l.estado == paths::Lido::Estado::Recusado)
      return caixa(QStringLiteral("NESTA ESTAÇÃO: O ARQUIVO DA CHAVE DAS SENHAS ")) +
             QDir::toNativeSeparators(arquivo) + caixa(QStringLiteral(" NÃO É USADO (")) + l.motivo +
             caixa(QStringLiteral(") - PONHA NO LUGAR DELE O ARQUIVO DA CHAVE DO ESCRITÓRIO"));
  }
  if (data::Session::installed() && data::Session::current().SouPreposto == 1)
    return caixa(QStringLiteral("NESTE COMPUTADOR (ELA FOI PROTEGIDA EM OUTRO COMPUTADOR, COMO O DO ESCRITÓRIO)"));
  return caixa(QStringLiteral("NESTA ESTAÇÃO (ELA NÃO ALCANÇA A CHAVE DAS SENHAS DO ESCRITÓRIO)"));
}

QString protege(const QString& senha) {
  if (senha.isEmpty()) return {};
  if (!inicia()) throw SemChave(QStringLiteral("A senha não foi gravada: a biblioteca de criptografia não iniciou."));
  Chaves c;
  chaves(true, c);
  const QByteArray& k = c.lista.constFirst();
  QByteArray texto = senha.toUtf8();
  QByteArray saida(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + texto.size(), '\0');
  auto* nonce = reinterpret_cast<unsigned char*>(saida.data());
  randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
  crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES, reinterpret_cast<const unsigned char*>(texto.constData()),
                        quint64(texto.size()), nonce, reinterpret_cast<const unsigned char*>(k.constData()));
  sodium_memzero(texto.data(), size_t(texto.size()));
  return kPrefixo + QString::fromLatin1(saida.toBase64());
}

std::optional<QString> revela(const QString& guardada) {
  if (!protegida(guardada)) return guardada;
  if (!inicia()) return std::nullopt;
  const QByteArray dados = QByteArray::fromBase64(guardada.mid(kPrefixo.size()).toLatin1());
  if (dados.size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
  Chaves c;
  chaves(false, c);
  const auto* nonce = reinterpret_cast<const unsigned char*>(dados.constData());
  const qsizetype n = dados.size() - crypto_secretbox_NONCEBYTES;
  QByteArray texto(n - crypto_secretbox_MACBYTES, '\0');
  // the office's key, or a former one of a workstation
  for (const QByteArray& k : std::as_const(c.lista)) {
    if (crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(texto.data()), nonce + crypto_secretbox_NONCEBYTES,
                                   quint64(n), nonce, reinterpret_cast<const unsigned char*>(k.constData())) != 0)
      continue;
    const QString s = QString::fromUtf8(texto);
    sodium_memzero(texto.data(), size_t(texto.size()));
    return s;
  }
  return std::nullopt;
}

}  // namespace mail::senha

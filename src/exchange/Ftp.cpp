#include "exchange/Ftp.h"

#include <curl/curl.h>

#include <QFile>
#include <QUrl>
#include <memory>

#include "platform/net/Curl.h"
#include "platform/paths/Paths.h"

namespace exchange::ftp {
namespace {

struct Libera {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaLista {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

QByteArray url(const Servidor& s, const QString& pasta, const QString& nome = QString()) {
  QByteArray caminho;
  for (const QString& parte : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    caminho += '/' + QUrl::toPercentEncoding(parte);
  caminho += '/';
  if (!nome.isEmpty()) caminho += QUrl::toPercentEncoding(nome);
  return QByteArrayLiteral("ftp://") + s.host.trimmed().toUtf8() + ':' +
         QByteArray::number(s.porta) + caminho;
}

// A libcurl handle with the server's settings.
std::unique_ptr<CURL, Libera> prepara(const Servidor& s, const QByteArray& endereco) {
  net::curl::inicia();
  std::unique_ptr<CURL, Libera> c(curl_easy_init());
  if (!c) throw Falha(QStringLiteral("Não foi possível iniciar a conexão FTP"));
  CURL* h = c.get();
  curl_easy_setopt(h, CURLOPT_URL, endereco.constData());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "ftp");
  const QByteArray usuario = s.usuario.toUtf8(), senha = s.senha.toUtf8();
  curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData());  // copied by libcurl
  curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData());
  if (!s.passivo) curl_easy_setopt(h, CURLOPT_FTPPORT, "-");
  if (s.tls) curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(s.tempoConexaoMs));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(std::max(1, s.tempoParadoS)));
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(std::max(1, s.tempoParadoS)));
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);
  return c;
}

// Runs the request; throws Falha saying why it failed, in Portuguese, with
// the server's last answer when there was one.
void executa(CURL* h, char* erro) {
  const CURLcode r = curl_easy_perform(h);
  if (r == CURLE_OK) return;
  long codigo = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
  QString porque;
  switch (r) {
    case CURLE_COULDNT_RESOLVE_HOST: porque = QStringLiteral("servidor não encontrado"); break;
    case CURLE_COULDNT_CONNECT: porque = QStringLiteral("o servidor recusou a conexão"); break;
    case CURLE_OPERATION_TIMEDOUT: porque = QStringLiteral("o servidor não respondeu a tempo"); break;
    case CURLE_LOGIN_DENIED: porque = QStringLiteral("usuário ou senha recusados"); break;
    case CURLE_USE_SSL_FAILED: porque = QStringLiteral("o servidor não aceita conexão criptografada (TLS)"); break;
    case CURLE_REMOTE_FILE_NOT_FOUND: porque = QStringLiteral("arquivo ou pasta não encontrado no servidor"); break;
    default: porque = QString::fromUtf8(*erro ? erro : curl_easy_strerror(r));
  }
  if (net::curl::falhaDeSeguranca(int(r)) && r != CURLE_USE_SSL_FAILED)
    porque = QStringLiteral("a conexão segura foi recusada: ") + QString::fromUtf8(*erro ? erro : curl_easy_strerror(r));
  if (codigo > 0) porque += QStringLiteral(" (resposta do servidor: %1)").arg(codigo);
  throw Falha(QStringLiteral("FALHA NO FTP: ") + porque);
}

size_t guarda(char* dados, size_t tamanho, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
  return tamanho * n;
}
size_t escreve(char* dados, size_t tamanho, size_t n, void* destino) {
  return size_t(static_cast<QFile*>(destino)->write(dados, qint64(tamanho * n)));
}
size_t le(char* dados, size_t tamanho, size_t n, void* origem) {
  const qint64 lidos = static_cast<QFile*>(origem)->read(dados, qint64(tamanho * n));
  return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// The file's full path on the server, for the commands sent as they stand.
QString caminho(const QString& pasta, const QString& nome) {
  QString c;
  for (const QString& parte : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts)) c += QLatin1Char('/') + parte;
  return c + QLatin1Char('/') + nome;
}

void exigeNome(const QString& nome) {
  if (!paths::isSafeFileName(nome) || nome.contains(QLatin1Char('\r')) || nome.contains(QLatin1Char('\n')))
    throw Falha(QStringLiteral("Nome de arquivo não permitido: ") + nome);
}

// A folder's listing as the server sends it: the names (NLST), or the
// command given in its place.
QByteArray listagem(const Servidor& s, const QString& pasta, const char* comando = nullptr) {
  auto c = prepara(s, url(s, pasta));
  char erro[CURL_ERROR_SIZE] = {};
  QByteArray dados;
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  if (comando)
    curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, comando);
  else
    curl_easy_setopt(c.get(), CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, guarda);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &dados);
  executa(c.get(), erro);
  return dados;
}

}  // namespace

void testa(const Servidor& s) { lista(s, QStringLiteral("/")); }

QStringList lista(const Servidor& s, const QString& pasta) {
  QStringList nomes;
  for (const QByteArray& linha : listagem(s, pasta).split('\n')) {
    const QString nome = QString::fromUtf8(linha.trimmed());
    if (!nome.isEmpty()) nomes << nome;
  }
  return nomes;
}

QStringList listaArquivos(const Servidor& s, const QString& pasta) {
  QByteArray dados;
  try {
    dados = listagem(s, pasta, "MLSD");
  } catch (const Falha&) {
    return lista(s, pasta);  // a server without MLSD: the names as they come
  }
  QStringList nomes;
  for (const QByteArray& bruta : dados.split('\n')) {
    // "type=file;size=12;modify=20261218103000; NOME.XML"
    const QByteArray linha = bruta.endsWith('\r') ? bruta.chopped(1) : bruta;
    const qsizetype espaco = linha.indexOf(' ');
    if (espaco < 0) continue;
    bool arquivo = false;
    for (const QByteArray& fato : linha.left(espaco).split(';'))
      if (fato.toLower() == "type=file") arquivo = true;
    const QString nome = QString::fromUtf8(linha.mid(espaco + 1));
    if (arquivo && !nome.isEmpty()) nomes << nome;
  }
  return nomes;
}

void envia(const Servidor& s, const QString& pasta, const QString& local, const QString& nome) {
  exigeNome(nome);
  QFile f(local);
  if (!f.open(QIODevice::ReadOnly)) throw Falha(QStringLiteral("Não foi possível ler ") + local + QStringLiteral(": ") + f.errorString());
  const QString temporario = nome + QStringLiteral(".parcial");
  auto c = prepara(s, url(s, pasta, temporario));
  char erro[CURL_ERROR_SIZE] = {};
  // the older file goes first (its failure ignored: "*"), for servers whose
  // rename will not replace one
  curl_slist* comandos = curl_slist_append(nullptr, (QStringLiteral("*DELE ") + caminho(pasta, nome)).toUtf8().constData());
  comandos = curl_slist_append(comandos, (QStringLiteral("RNFR ") + caminho(pasta, temporario)).toUtf8().constData());
  comandos = curl_slist_append(comandos, (QStringLiteral("RNTO ") + caminho(pasta, nome)).toUtf8().constData());
  std::unique_ptr<curl_slist, LiberaLista> depois(comandos);
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
  curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, le);
  curl_easy_setopt(c.get(), CURLOPT_READDATA, &f);
  curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
  curl_easy_setopt(c.get(), CURLOPT_POSTQUOTE, depois.get());
  executa(c.get(), erro);
}

void baixa(const Servidor& s, const QString& pasta, const QString& nome, const QString& local) {
  exigeNome(nome);
  const QString temporario = local + QStringLiteral(".parcial");
  QFile f(temporario);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw Falha(QStringLiteral("Não foi possível gravar ") + temporario + QStringLiteral(": ") + f.errorString());
  auto c = prepara(s, url(s, pasta, nome));
  char erro[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, escreve);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &f);
  try {
    executa(c.get(), erro);
  } catch (...) {
    f.close();
    QFile::remove(temporario);
    throw;
  }
  f.close();
  QFile::remove(local);
  if (!QFile::rename(temporario, local)) throw Falha(QStringLiteral("Não foi possível gravar ") + local);
}

void apaga(const Servidor& s, const QString& pasta, const QString& nome) {
  exigeNome(nome);
  auto c = prepara(s, url(s, pasta));
  char erro[CURL_ERROR_SIZE] = {};
  std::unique_ptr<curl_slist, LiberaLista> comando(curl_slist_append(nullptr, (QStringLiteral("DELE ") + caminho(pasta, nome)).toUtf8().constData()));
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(c.get(), CURLOPT_QUOTE, comando.get());
  executa(c.get(), erro);
}

}  // namespace exchange::ftp

/*
 * Fetches a JSON object with one blocking GET and turns whatever goes wrong into a Falha with a
 * text. The address is checked first, then a fresh libcurl handle is set up and run while a
 * callback gathers the body in a local buffer. The outcome is judged in a fixed order: error
 * status, oversized body, transfer failure, then JSON that does not parse or is no object. Calls
 * share no state beyond libcurl's one-time set-up, and descreve later words the result for the
 * user.
 */
#include "platform/net/Https.h"

#include <curl/curl.h>

#include <QJsonDocument>
#include <QUrl>

#include "platform/net/Curl.h"

namespace net {

namespace {

// An answer larger than this is not a company record: the transfer stops.
constexpr qsizetype kMaxCorpo = 4 * 1024 * 1024;

// Filled by recebe during the transfer; the flag lets getJson tell a stop for size from other
// write errors.
struct Recebido {
  QByteArray corpo;
  bool grandeDemais = false;
};

// Runs for each piece of the body that arrives. With 4,194,000 bytes held, a piece of 500 would
// pass the limit of 4,194,304, so it is dropped whole and the flag is set.
size_t recebe(char* data, size_t size, size_t n, void* user) {
  auto* r = static_cast<Recebido*>(user);
  const size_t bytes = size * n;
  if (r->corpo.size() + qsizetype(bytes) > kMaxCorpo) {
    r->grandeDemais = true;
    return 0;  // curl ends the transfer with a write error
  }
  r->corpo.append(data, qsizetype(bytes));
  return bytes;
}

bool loopback(const QUrl& u) { return u.host() == QStringLiteral("127.0.0.1"); }

// Judges by the code alone, so the default also takes in transfers that broke after connecting;
// getJson sorts those out afterwards.
Falha falhaDe(CURLcode c) {
  if (curl::falhaDeSeguranca(c)) return Falha::Seguranca;
  switch (c) {
    case CURLE_OPERATION_TIMEDOUT:
      return Falha::TempoEsgotado;
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return Falha::EnderecoInvalido;
    default:
      return Falha::SemConexao;
  }
}

// What the server said with an error status: the "message" of a JSON
// error object when there is one, else the text itself, on one line.
QString textoDoServidor(const QByteArray& corpo) {
  const QJsonDocument doc = QJsonDocument::fromJson(corpo);
  QString t = doc.isObject() && doc.object().value(QStringLiteral("message")).isString()
                  ? doc.object().value(QStringLiteral("message")).toString()
                  : QString::fromUtf8(corpo);
  t = t.simplified();
  // The cut keeps 200 characters, so with the dots the text has at most 203.
  if (t.size() > 200) t = t.left(200) + QStringLiteral("...");
  return t;
}

}  // namespace

// Strict parsing refuses a malformed address instead of repairing it. The host is compared as
// text, not looked up, so "localhost" over plain http is refused although it names the same
// machine.
bool enderecoPermitido(const QString& url) {
  const QUrl u(url, QUrl::StrictMode);
  if (!u.isValid() || u.host().isEmpty()) return false;
  const QString scheme = u.scheme().toLower();
  return scheme == QStringLiteral("https") || (scheme == QStringLiteral("http") && loopback(u));
}

Resposta getJson(const QString& url, const Opcoes& opcoes) {
  Resposta r;
  if (!enderecoPermitido(url)) {
    r.falha = Falha::EnderecoInvalido;
    r.texto = url;
    return r;
  }
  curl::inicia();
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.falha = Falha::SemConexao;
    return r;
  }
  const QByteArray endereco = QUrl(url).toEncoded();
  const QByteArray ca = opcoes.arquivoCa.toLocal8Bit();
  // Starts empty so that explica can tell when libcurl wrote no message and use its general text
  // instead.
  char erro[CURL_ERROR_SIZE] = {0};
  Recebido recebido;
  // libcurl keeps pointers to this list, to the error buffer and to recebido, so all three must
  // outlive the transfer.
  curl_slist* cabecalhos = curl_slist_append(nullptr, "Accept: application/json");

  curl_easy_setopt(curl, CURLOPT_URL, endereco.constData());
  curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, cabecalhos);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "RepPelm/1.0");
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // time-outs on worker threads
  // This limit covers the whole request, redirects included; the next one covers connecting.
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(opcoes.tempoLimiteMs));
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(opcoes.tempoLimiteMs));
  // plain http only to the loopback test servers, and never through a proxy
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, loopback(QUrl(url)) ? "http,https" : "https");
  curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  // Holds even when the first address was plain http on the loopback: a redirect may lead to https
  // and nowhere else.
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, recebe);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &recebido);

  const CURLcode c = curl_easy_perform(curl);
  long status = 0;
  // The figures belong to the handle, so they are read before the cleanup frees it.
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t conexao = 0;  // microseconds until connected; 0 when it never was
  curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &conexao);
  curl_slist_free_all(cabecalhos);
  curl_easy_cleanup(curl);
  r.status = int(status);

  // an error status is what the server said, however its text ended (cut
  // short, too long or not JSON)
  if (status != 0 && (status < 200 || status > 299) && c != CURLE_OPERATION_TIMEDOUT) {
    r.falha = Falha::Status;
    r.texto = textoDoServidor(recebido.corpo);
    return r;
  }
  // Comes before the test of the result code, which is a write error in this case and would be
  // explained as a lack of disk space.
  if (recebido.grandeDemais) {
    r.falha = Falha::NaoJson;
    r.texto = QStringLiteral("resposta grande demais");
    return r;
  }
  if (c != CURLE_OK) {
    // For example, CURLE_RECV_ERROR first gives SemConexao; a connection time of 35000
    // microseconds then makes it RespostaIncompleta. With no connection time and no status it
    // stays SemConexao.
    r.falha = falhaDe(c);
    // connected, and then the answer broke off: not a failure to connect
    if (r.falha == Falha::SemConexao && (conexao > 0 || status != 0)) r.falha = Falha::RespostaIncompleta;
    r.texto = curl::explica(int(c), erro, "HTTPS");
    return r;
  }
  QJsonParseError erroJson;
  const QJsonDocument doc = QJsonDocument::fromJson(recebido.corpo, &erroJson);
  // A JSON array parses without error, so the object test is needed as well. An empty body fails
  // as a parse error.
  if (erroJson.error != QJsonParseError::NoError || !doc.isObject()) {
    r.falha = Falha::NaoJson;
    r.texto = erroJson.error != QJsonParseError::NoError ? erroJson.errorString() : QStringLiteral("não é um objeto");
    return r;
  }
  r.objeto = doc.object();
  return r;
}

QString descreve(const Resposta& r) {
  switch (r.falha) {
    case Falha::Nenhuma:
      return {};
    case Falha::EnderecoInvalido:
      return QStringLiteral("o endereço do serviço não é válido (deve começar por https://)");
    case Falha::SemConexao:
      return QStringLiteral("não foi possível conectar ao serviço (verifique a internet)");
    case Falha::TempoEsgotado:
      return QStringLiteral("o serviço não respondeu a tempo");
    case Falha::Seguranca:
      return QStringLiteral("a conexão segura com o serviço foi recusada (certificado não aceito)");
    case Falha::Status:
      // The server's text is put in last, so a "%1" inside it is not taken for a place to fill.
      return r.texto.isEmpty() ? QStringLiteral("o serviço respondeu com erro %1").arg(r.status)
                               : QStringLiteral("o serviço respondeu com erro %1: %2").arg(r.status).arg(r.texto);
    case Falha::NaoJson:
      return QStringLiteral("a resposta do serviço veio num formato inesperado");
    case Falha::RespostaIncompleta:
      return QStringLiteral("o serviço foi alcançado, mas a resposta dele não chegou inteira (tente de novo)");
  }
  return {};
}

}  // namespace net

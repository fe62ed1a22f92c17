/*
 * Sends a message through libcurl and reports the outcome as a Resultado. envia() builds the
 * message and checks the settings before it touches the network, then runs one blocking transfer.
 * During it le() feeds the message bytes to libcurl, while observa() collects the server's replies
 * in a Conversa. Afterwards falhaDe() combines libcurl's code with the last refusal held there to
 * choose the Falha, and descreve() turns the result into Portuguese text for the user.
 */
#include "platform/mail/Smtp.h"

#include <curl/curl.h>

#include <QElapsedTimer>
#include <QStringList>
#include <sys/socket.h>

#include "platform/net/Curl.h"

namespace mail {

namespace {

// The message and how much of it has been handed over; pos never passes dados.size().
struct Leitura {
  QByteArray dados;
  qsizetype pos = 0;
};

// libcurl calls this until it returns 0, which marks the end of the message. With 100000 bytes and
// a buffer of 65536 it returns 65536, then 34464, then 0.
size_t le(char* buffer, size_t size, size_t n, void* user) {
  auto* l = static_cast<Leitura*>(user);
  const qsizetype resta = l->dados.size() - l->pos;
  const qsizetype k = std::min<qsizetype>(resta, qsizetype(size * n));
  memcpy(buffer, l->dados.constData() + l->pos, size_t(k));
  l->pos += k;
  return size_t(k);
}

// What the server said: only its replies are kept (what the client sends
// carries the password in AUTH and is never looked at).
struct Conversa {
  QStringList linhas;     // the reply being read
  QString ultima;         // the last refusal (4xx, 5xx): the QUIT that follows it is no news
  // Set by the first line received; it later tells a connection that dropped from one that never
  // opened.
  bool saudou = false;
};

int observa(CURL*, curl_infotype tipo, char* dados, size_t n, void* user) {
  if (tipo != CURLINFO_HEADER_IN) return 0;
  auto* c = static_cast<Conversa*>(user);
  c->saudou = true;
  // The data has no terminating NUL, so the length must be passed.
  const QString linha = QString::fromUtf8(dados, qsizetype(n)).trimmed();
  c->linhas << linha;
  // "250-..." goes on, "250 ..." ends the reply
  if (linha.size() < 4 || linha.at(3) != QLatin1Char('-')) {
    QString resposta = c->linhas.join(QLatin1Char(' '));
    c->linhas.clear();
    // Replies below 400 leave ultima as it is, so a 550 survives the 221 that answers QUIT. Text
    // without a leading number counts as 0 and is ignored too.
    if (resposta.left(3).toInt() < 400) return 0;
    c->ultima = resposta.size() > 300 ? resposta.left(300) + QStringLiteral("...") : resposta;
  }
  return 0;
}

// Gives 0 for an empty text, so "no refusal seen" fails the >= 400 tests.
int codigoDaResposta(const QString& r) { return r.left(3).toInt(); }

Falha falhaDe(CURLcode c, const Conversa& conversa) {
  // Asked first, so a security failure keeps that name even when the server also sent a refusal.
  if (net::curl::falhaDeSeguranca(c)) return Falha::Seguranca;
  switch (c) {
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
      return Falha::Configuracao;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
      return Falha::Conexao;
    case CURLE_OPERATION_TIMEDOUT:
      return Falha::TempoEsgotado;
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      return Falha::Autenticacao;
    default:
      // libcurl may report a refused sender or recipient with a general code. With "550 ..." held
      // it counts as Recusada; with no refusal held, as Conexao.
      if (codigoDaResposta(conversa.ultima) >= 400) return Falha::Recusada;
      return Falha::Conexao;
  }
}

}  // namespace

Resultado envia(const Servidor& s, const Mensagem& m) {
  Resultado r;
  QString erroMensagem;
  Leitura leitura;
  leitura.dados = monta(m, &erroMensagem);
  if (leitura.dados.isEmpty()) {
    r.falha = Falha::Mensagem;
    r.texto = erroMensagem;
    return r;
  }
  // The host is pasted into a URL, where "/" would begin a path and "@" would end a user name.
  if (s.host.trimmed().isEmpty() || s.porta <= 0 || s.porta > 65535 || s.host.contains(QLatin1Char('/')) ||
      s.host.contains(QLatin1Char('@'))) {
    r.falha = Falha::Configuracao;
    r.texto = s.host.trimmed().isEmpty() ? QStringLiteral("servidor SMTP não informado")
                                         : QStringLiteral("servidor ou porta inválidos");
    return r;
  }
  // Decided before any connection is opened, so a password is not sent over a link set up without
  // encryption.
  if (!s.usuario.isEmpty() && s.seguranca == Seguranca::Nenhuma) {
    r.falha = Falha::SenhaSemCriptografia;
    return r;
  }
  net::curl::inicia();
  CURL* curl = curl_easy_init();
  if (!curl) {
    r.falha = Falha::Conexao;
    return r;
  }
  const QString esquema = s.seguranca == Seguranca::TlsImplicito ? QStringLiteral("smtps") : QStringLiteral("smtp");
  const QByteArray url = QStringLiteral("%1://%2:%3").arg(esquema, s.host.trimmed()).arg(s.porta).toUtf8();
  const QByteArray de = '<' + m.remetente.email.toLatin1() + '>';
  curl_slist* rcpt = nullptr;
  for (const QString& e : destinatarios(m)) {
    const QByteArray a = '<' + e.toLatin1() + '>';
    // libcurl copies the string, so the temporary may go. The list itself is not copied and must
    // last through the transfer.
    rcpt = curl_slist_append(rcpt, a.constData());
  }
  const QByteArray usuario = s.usuario.toUtf8();
  QByteArray senha = s.senha.toUtf8();
  const QByteArray ca = s.arquivoCa.toLocal8Bit();
  // Rounded up to whole seconds, at least 1: 1500 ms gives 2. Rounding down would turn 999 ms into
  // 0, which sets no such limit.
  const long segundos = std::max(1L, long((s.tempoLimiteMs + 999) / 1000));
  char erro[CURL_ERROR_SIZE] = {0};
  // libcurl keeps plain pointers to this, leitura and erro, so they must stay in place while the
  // handle uses them. observa() may run again during the cleanup.
  Conversa conversa;

  curl_easy_setopt(curl, CURLOPT_URL, url.constData());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  curl_easy_setopt(curl, CURLOPT_PROXY, "");
  // Keeps libcurl from using signals for its time-outs; they would affect the whole process, not
  // just this thread.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(s.tempoLimiteMs));
  // the whole exchange, not each reply: waits for replies must not add up
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(s.tempoLimiteMs));
  curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, segundos);
  // a transfer that stalls counts as a reply that never came
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, segundos);
  // ALL makes the transfer fail when the server does not offer STARTTLS, instead of going on in
  // the clear.
  if (s.seguranca == Seguranca::StartTls) curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  curl_easy_setopt(curl, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // 2 requires the certificate to match the host name; VERIFYPEER checks only who issued it.
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!ca.isEmpty()) curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
  // Without a user name no credentials are set.
  if (!usuario.isEmpty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
  // With a sender and recipients set, upload mode is what makes libcurl send a mail.
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, le);
  curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
  curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, observa);
  curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &conversa);
  // libcurl calls the debug function only in verbose mode. Without this, conversa stays empty and
  // refusals lose the server's words.
  curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);

  QElapsedTimer relogio;
  relogio.start();
  const CURLcode c = curl_easy_perform(curl);
  // the QUIT that closes the connection is sent at the cleanup, outside the
  // transfer's time-out: it waits only for what is left of it, or not at
  // all (the message has gone or failed by now either way)
  const qint64 resta = s.tempoLimiteMs - relogio.elapsed();
  // Shutting the socket down makes the QUIT fail at once. It is not closed here, because the
  // descriptor belongs to libcurl, which closes it at the cleanup.
  curl_socket_t soquete = CURL_SOCKET_BAD;
  if (resta < 1000 || c != CURLE_OK) {
    if (curl_easy_getinfo(curl, CURLINFO_ACTIVESOCKET, &soquete) == CURLE_OK && soquete != CURL_SOCKET_BAD)
      ::shutdown(soquete, SHUT_RDWR);
  } else {
    // With a limit of 30000 ms and 12000 used, QUIT may wait 18 s. Under 1000 ms the division
    // would give 0, which does not mean "do not wait"; that case takes the branch above.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(resta / 1000));
  }
  curl_slist_free_all(rcpt);
  curl_easy_cleanup(curl);
  // Overwrites the local copy once the handle is gone; the caller's s.senha is unchanged.
  senha.fill('\0');

  r.conectou = conversa.saudou;
  if (c == CURLE_OK) return r;
  r.falha = falhaDe(c, conversa);
  // the server's own words when it refused; else what the library saw
  const bool doServidor = codigoDaResposta(conversa.ultima) >= 400 &&
                          (r.falha == Falha::Recusada || r.falha == Falha::Autenticacao || r.falha == Falha::Seguranca);
  r.texto = doServidor ? conversa.ultima : net::curl::explica(int(c), erro, "SMTP");
  return r;
}

// Empty on success. The detail in r.texto follows a colon when there is one, except for
// SenhaSemCriptografia, whose text already says what to do.
QString descreve(const Resultado& r) {
  const QString t = r.texto.isEmpty() ? QString() : QStringLiteral(": ") + r.texto;
  switch (r.falha) {
    case Falha::Nenhuma:
      return {};
    case Falha::Mensagem:
      return QStringLiteral("a mensagem não pode ser enviada") + t;
    case Falha::Configuracao:
      return QStringLiteral("configuração do servidor incompleta") + t;
    case Falha::SenhaSemCriptografia:
      return QStringLiteral(
          "a senha não é enviada por conexão sem criptografia; marque \"Requer conexão segura\" ou escolha o servidor "
          "(ou, se o servidor não pede senha, marque \"Sem senha\")");
    case Falha::Conexao:
      // conectou picks the wording: a link lost after the server's first line, or a server that
      // was never reached.
      return r.conectou ? QStringLiteral("a ligação com o servidor de email caiu no meio do envio") + t
                        : QStringLiteral("não foi possível conectar ao servidor de email") + t;
    case Falha::TempoEsgotado:
      return r.conectou ? QStringLiteral("o servidor de email parou de responder") + t
                        : QStringLiteral("o servidor de email não respondeu a tempo") + t;
    case Falha::Seguranca:
      return QStringLiteral("a conexão segura com o servidor de email falhou") + t;
    case Falha::Autenticacao:
      return QStringLiteral("o servidor recusou o usuário ou a senha") + t;
    case Falha::Recusada:
      return QStringLiteral("o servidor recusou a mensagem") + t;
  }
  // Reached only by a value outside the cases. The switch has no default, so compilers can warn
  // about a Falha left out.
  return {};
}

}  // namespace mail

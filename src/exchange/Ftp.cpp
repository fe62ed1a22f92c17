#include "exchange/Ftp.h"

#include <curl/curl.h>
#include <sys/socket.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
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

// libcurl changes into each part of the address's path by its name, from
// the login folder (a leading slash of the folder given is not the root's).
QByteArray url(const Servidor& s, const QString& pasta, const QString& nome = QString()) {
  QByteArray caminho;
  for (const QString& parte : pasta.split(QLatin1Char('/'), Qt::SkipEmptyParts))
    caminho += '/' + QUrl::toPercentEncoding(parte);
  caminho += '/';
  if (!nome.isEmpty()) caminho += QUrl::toPercentEncoding(nome);
  return QByteArrayLiteral("ftp://") + s.host.trimmed().toUtf8() + ':' +
         QByteArray::number(s.porta) + caminho;
}

// The watch over a transfer that stands still. libcurl's low-speed limit
// averages over its last seconds, so a transfer that stops after a burst
// would run on for those seconds past the setting: once bytes have moved,
// this ends it tempoParadoS after the last one. (Before the first byte the
// low-speed limit is exact, and every wait for an answer has the response
// time-out.)
struct Vigia {
  qint64 limiteMs = 0;
  curl_off_t movidos = -1;
  QElapsedTimer desde;
  bool parou = false;
  // what the request met, for telling its failure: the server's last
  // answer, whether a file was begun on the server, the settings in force
  QByteArray resposta;
  bool gravou = false;
  bool tls = false;
  bool comCertificados = false;
};

// The server's answers and the commands that make a file there, seen as
// they pass; nothing of what is sent is kept (the password goes that way).
int observa(CURL*, curl_infotype tipo, char* dados, size_t n, void* p) {
  auto* v = static_cast<Vigia*>(p);
  if (tipo == CURLINFO_HEADER_IN) v->resposta = QByteArray(dados, qsizetype(n)).trimmed();
  else if (tipo == CURLINFO_HEADER_OUT && n >= 5 && qstrnicmp(dados, "STOR ", 5) == 0) v->gravou = true;
  return 0;
}

int vigia(void* p, curl_off_t, curl_off_t baixados, curl_off_t, curl_off_t enviados) {
  auto* v = static_cast<Vigia*>(p);
  const curl_off_t agora = baixados + enviados;
  if (agora != v->movidos) {
    v->movidos = agora;
    v->desde.start();
    return 0;
  }
  if (agora > 0 && v->desde.elapsed() > v->limiteMs) {
    v->parou = true;
    return 1;
  }
  return 0;
}

// libcurl 7.87 and 7.88 (Debian 12's) lost TLS on an active-mode data
// connection: every transfer would wait out its time-out.
bool tlsAtivoQuebrado() {
  const unsigned v = curl_version_info(CURLVERSION_NOW)->version_num;
  return v >= 0x075700 && v < 0x080000;
}

// A libcurl handle with the server's settings, watched by vigiaDe.
std::unique_ptr<CURL, Libera> prepara(const Servidor& s, const QByteArray& endereco, Vigia& vigiaDe) {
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
  if (s.tls && !s.passivo && tlsAtivoQuebrado())
    throw Falha(QStringLiteral("FALHA NO FTP: a conexão criptografada (Intercambio/Tls) em modo ativo não funciona com a "
                               "libcurl %1 deste computador: use o modo passivo (Intercambio/Passivo=true no "
                               "reppelm.ini)")
                    .arg(QString::fromLatin1(curl_version_info(CURLVERSION_NOW)->version)));
  if (s.tls) curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
  if (s.tls && !s.arquivoCa.isEmpty()) {
    // a file that cannot serve would be told as an untrusted server
    if (const QString porque = net::curl::problemaDoArquivoCa(s.arquivoCa); !porque.isEmpty())
      throw Falha(QStringLiteral("FALHA NO FTP: o arquivo de certificados %1 (Intercambio/Certificados no reppelm.ini) "
                                 "%2: confira o caminho e o arquivo que o escritório recebeu do servidor")
                      .arg(s.arquivoCa, porque));
    const QByteArray ca = s.arquivoCa.toLocal8Bit();
    curl_easy_setopt(h, CURLOPT_CAINFO, ca.constData());  // copied by libcurl
  }
  vigiaDe.tls = s.tls;
  vigiaDe.comCertificados = !s.arquivoCa.isEmpty();
  curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, observa);
  curl_easy_setopt(h, CURLOPT_DEBUGDATA, &vigiaDe);
  curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
  const long parado = long(std::max(1, s.tempoParadoS));
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(s.tempoConexaoMs));
  curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, parado);
  // an active-mode server that never connects back waits no longer than one that stops
  curl_easy_setopt(h, CURLOPT_ACCEPTTIMEOUT_MS, parado * 1000);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, parado);
  vigiaDe.limiteMs = parado * 1000;
  curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, vigia);
  curl_easy_setopt(h, CURLOPT_XFERINFODATA, &vigiaDe);
  curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_FTP_USE_EPSV, 0L);
  return c;
}

// A request that failed: libcurl's code and the server's last answer.
struct Erro {
  CURLcode codigo;
  long resposta;
};

// A refused login that is no wrong password: the server wants TLS before
// the user (its words say so, or it answers 550/534, not 530, to the user).
bool pedeTls(const QByteArray& resposta, long codigo) {
  const QByteArray r = resposta.toLower();
  for (const char* palavra : {"tls", "ssl", "encrypt", "cript", "secure"})
    if (r.contains(palavra)) return true;
  return codigo == 550 || codigo == 534;
}

// Runs the request; throws Falha saying why it failed, in Portuguese, with
// the server's last answer when there was one. porqueProprio, when given,
// is told in place of the library's reason.
void executa(CURL* h, char* erro, const Vigia& v, Erro* falhou = nullptr, const QString& porqueProprio = QString()) {
  const CURLcode r = curl_easy_perform(h);
  if (r == CURLE_OK) return;
  // the connection is done with: closed here, so that the handle's end does
  // not say goodbye (QUIT) to a server that stopped answering and wait for
  // its answer a second time
  curl_socket_t conexao = CURL_SOCKET_BAD;
  if (curl_easy_getinfo(h, CURLINFO_ACTIVESOCKET, &conexao) == CURLE_OK && conexao != CURL_SOCKET_BAD)
    ::shutdown(conexao, SHUT_RDWR);
  long codigo = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &codigo);
  if (falhou) *falhou = {r, codigo};
  QString porque;
  if (!porqueProprio.isEmpty()) {
    porque = porqueProprio;
  } else if (codigo == 421) {
    // libcurl takes the server's 421 for a time-out: the server answered
    porque = QStringLiteral("o servidor recusou ou encerrou a conexão (serviço indisponível, talvez com conexões "
                            "demais): tente de novo mais tarde");
  } else if (codigo == 451) {
    porque = QStringLiteral("o servidor interrompeu a operação por um erro dele: tente de novo mais tarde; se "
                            "continuar, avise quem cuida do servidor");
  } else if (codigo == 452) {
    porque = QStringLiteral("o servidor está sem espaço para o arquivo: avise quem cuida do servidor");
  } else if (r == CURLE_LOGIN_DENIED && !v.tls && pedeTls(v.resposta, codigo)) {
    porque = QStringLiteral("o servidor só aceita conexão criptografada (TLS): ligue Intercambio/Tls=true no "
                            "reppelm.ini");
  } else if (v.parou || (r == CURLE_OPERATION_TIMEDOUT && v.movidos > 0)) {
    // a transfer that moved bytes and then waited out the server's answer
    // stood still too: the library's own wait may end before the watch does
    porque = QStringLiteral("a transferência ficou parada por mais de %1 segundos: o servidor parou de responder, "
                            "tente de novo")
                 .arg(v.limiteMs / 1000);
  } else {
    porque = net::curl::explica(int(r), erro, "FTP");
    // a server whose certificate the office made itself is trusted by name
    if (net::curl::falhaDeSeguranca(int(r)) && r != CURLE_USE_SSL_FAILED && r != CURLE_SSL_CACERT_BADFILE &&
        !v.comCertificados)
      porque += QStringLiteral(" - um servidor com certificado próprio do escritório precisa dele em "
                               "Intercambio/Certificados (reppelm.ini)");
  }
  if (codigo > 0) porque += QStringLiteral(" (resposta do servidor: %1)").arg(codigo);
  throw Falha(QStringLiteral("FALHA NO FTP: ") + porque);
}

size_t guarda(char* dados, size_t tamanho, size_t n, void* destino) {
  static_cast<QByteArray*>(destino)->append(dados, qsizetype(tamanho * n));
  return tamanho * n;
}
// A download's file and its bound: past maximo bytes it stops, with
// nothing kept.
struct Destino {
  QFile arquivo;
  qint64 maximo = 0;  // 0: none
  qint64 escritos = 0;
  bool excedeu = false;
};

size_t escreve(char* dados, size_t tamanho, size_t n, void* destino) {
  auto* d = static_cast<Destino*>(destino);
  const qint64 bytes = qint64(tamanho * n);
  if (d->maximo > 0 && d->escritos + bytes > d->maximo) {
    d->excedeu = true;
    return 0;  // libcurl ends the transfer with a write error
  }
  d->escritos += bytes;
  return size_t(d->arquivo.write(dados, bytes));
}

[[noreturn]] void executaFalhou(const QString& porque) { throw Falha(QStringLiteral("FALHA NO FTP: ") + porque); }
size_t le(char* dados, size_t tamanho, size_t n, void* origem) {
  const qint64 lidos = static_cast<QFile*>(origem)->read(dados, qint64(tamanho * n));
  return lidos < 0 ? CURL_READFUNC_ABORT : size_t(lidos);
}

// A command on a file of the folder the request changed into. The folder is
// named once, in the request's address, relative to the login folder as
// the change into it takes it: an absolute name would be the server's own
// root on an account not locked into its folder.
QByteArray comando(const char* verbo, const QString& nome) { return QByteArray(verbo) + ' ' + nome.toUtf8(); }

void exigeNome(const QString& nome) {
  if (!paths::isSafeFileName(nome) || nome.contains(QLatin1Char('\r')) || nome.contains(QLatin1Char('\n')))
    throw Falha(QStringLiteral("Nome de arquivo não permitido: ") + nome);
}

// A folder's listing as the server sends it: the names (NLST), or the
// command given in its place.
QByteArray listagem(const Servidor& s, const QString& pasta, const char* comando = nullptr, Erro* falhou = nullptr) {
  Vigia v;
  auto c = prepara(s, url(s, pasta), v);
  char erro[CURL_ERROR_SIZE] = {};
  QByteArray dados;
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  if (comando)
    curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, comando);
  else
    curl_easy_setopt(c.get(), CURLOPT_DIRLISTONLY, 1L);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, guarda);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &dados);
  executa(c.get(), erro, v, falhou);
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
  Erro falhou{};
  try {
    dados = listagem(s, pasta, "MLSD", &falhou);
  } catch (const Falha&) {
    // a server that does not know MLSD: the names as they come; one that
    // did not answer is not asked twice
    if (falhou.resposta < 500 || falhou.resposta > 504) throw;
    return lista(s, pasta);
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
  Vigia v;
  auto c = prepara(s, url(s, pasta, temporario), v);
  char erro[CURL_ERROR_SIZE] = {};
  // after the upload, in its folder: the older file goes first (its failure
  // ignored: "*"), for servers whose rename will not replace one
  curl_slist* comandos = curl_slist_append(nullptr, comando("*DELE", nome).constData());
  comandos = curl_slist_append(comandos, comando("RNFR", temporario).constData());
  comandos = curl_slist_append(comandos, comando("RNTO", nome).constData());
  std::unique_ptr<curl_slist, LiberaLista> depois(comandos);
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(c.get(), CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR));
  curl_easy_setopt(c.get(), CURLOPT_READFUNCTION, le);
  curl_easy_setopt(c.get(), CURLOPT_READDATA, &f);
  curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, curl_off_t(f.size()));
  curl_easy_setopt(c.get(), CURLOPT_POSTQUOTE, depois.get());
  try {
    executa(c.get(), erro, v);
  } catch (const Falha& f) {
    // nothing begun on the server: nothing to take away (and no second
    // wait for a server that did not answer)
    if (!v.gravou) throw;
    // what a cut upload left is taken away: nobody must take it for a packet
    curl_off_t enviados = 0;
    curl_easy_getinfo(c.get(), CURLINFO_SIZE_UPLOAD_T, &enviados);
    try {
      apaga(s, pasta, temporario);
    } catch (const Falha&) {
      if (enviados > 0)
        throw Falha(f.text() + QStringLiteral("\nO arquivo incompleto ") + temporario +
                    QStringLiteral(" ficou no servidor, na pasta ") + pasta + QStringLiteral(": apague-o."));
    }
    throw;
  }
}

void baixa(const Servidor& s, const QString& pasta, const QString& nome, const QString& local) {
  exigeNome(nome);
  const QString temporario = local + QStringLiteral(".parcial");
  Destino d;
  d.arquivo.setFileName(temporario);
  d.maximo = s.tamanhoMaximo;
  if (!d.arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw Falha(QStringLiteral("Não foi possível gravar o arquivo ") + nome + QStringLiteral(" na pasta ") +
                QFileInfo(local).absolutePath() + QStringLiteral(": confira o espaço livre e as permissões da pasta"));
  Vigia v;
  auto c = prepara(s, url(s, pasta, nome), v);
  char erro[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, escreve);
  curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &d);
  // a server that gives the size up front is refused before any byte
  if (d.maximo > 0) curl_easy_setopt(c.get(), CURLOPT_MAXFILESIZE_LARGE, curl_off_t(d.maximo));
  const qint64 mb = (d.maximo + 1024 * 1024 - 1) / (1024 * 1024);
  const QString grande =
      QStringLiteral("o arquivo %1 passa do tamanho máximo de %2 MB (Intercambio/TamanhoMaximo em reppelm.ini): o "
                     "download foi interrompido e nada dele foi guardado; apague-o do servidor ou aumente o limite")
          .arg(nome)
          .arg(mb);
  try {
    Erro falhou{};
    try {
      executa(c.get(), erro, v, &falhou);
    } catch (const Falha&) {
      if (!d.excedeu && falhou.codigo != CURLE_FILESIZE_EXCEEDED) throw;
      executaFalhou(grande);
    }
  } catch (...) {
    d.arquivo.close();
    QFile::remove(temporario);
    throw;
  }
  d.arquivo.close();
  QFile::remove(local);
  if (!QFile::rename(temporario, local))
    throw Falha(QStringLiteral("Não foi possível gravar o arquivo ") + nome + QStringLiteral(" na pasta ") +
                QFileInfo(local).absolutePath());
}

void apaga(const Servidor& s, const QString& pasta, const QString& nome) {
  exigeNome(nome);
  Vigia v;
  auto c = prepara(s, url(s, pasta), v);
  char erro[CURL_ERROR_SIZE] = {};
  // sent once the request has changed into the folder, as an upload's are
  std::unique_ptr<curl_slist, LiberaLista> apagar(curl_slist_append(nullptr, comando("DELE", nome).constData()));
  curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, erro);
  curl_easy_setopt(c.get(), CURLOPT_NOBODY, 1L);
  curl_easy_setopt(c.get(), CURLOPT_POSTQUOTE, apagar.get());
  Erro falhou{};
  try {
    executa(c.get(), erro, v, &falhou);
  } catch (const Falha&) {
    // the one command after the change of folder is the deletion
    if (falhou.codigo != CURLE_QUOTE_ERROR) throw;
    executaFalhou(QStringLiteral("o servidor recusou apagar o arquivo %1: confira as permissões da conta (o arquivo "
                                 "pode já ter sido apagado)%2")
                      .arg(nome, falhou.resposta > 0 ? QStringLiteral(" (resposta do servidor: %1)").arg(falhou.resposta)
                                                     : QString()));
  }
}

}  // namespace exchange::ftp

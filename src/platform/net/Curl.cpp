/*
 * Holds what the libcurl clients share: the library's one-time set-up, the list of result codes
 * that mean a refused secure connection, and the Portuguese text for a failed transfer. A client
 * runs the set-up before making a handle, then passes a failed transfer's code and error buffer on
 * to be explained. Codes travel as int, so the header needs nothing of curl, and are cast back to
 * CURLcode here. Apart from these, one check reads a PEM file by itself, without libcurl, to say
 * why it cannot serve.
 */
#include "platform/net/Curl.h"

#include <curl/curl.h>

#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace net::curl {

// Threads that arrive together wait until the first has finished the set-up, so none goes on with
// the library half ready.
void inicia() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Codes not listed, CURLE_OK among them, are no security failure. Both explica and the HTTPS
// client's falhaDe ask here, so a code added to the list changes the text and the class of the
// failure.
bool falhaDeSeguranca(int codigo) {
  switch (CURLcode(codigo)) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_USE_SSL_FAILED:
      return true;
    default:
      return false;
  }
}

// The tests go from the kind of file to its contents, and the first that fails gives the reason.
QString problemaDoArquivoCa(const QString& arquivo) {
  QFile f(arquivo);
  const QFileInfo info(arquivo);
  if (info.isDir()) return QStringLiteral("é uma pasta, não um arquivo");
  // a pipe, a device or a socket (never opened: a pipe would hold the read)
  if (info.exists() && !info.isFile()) return QStringLiteral("não é um arquivo comum (é um canal, um dispositivo ou um soquete)");
  // A link whose target is gone also ends here, since exists() is false for it.
  if (!info.isFile()) return QStringLiteral("não existe");
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("não pôde ser lido (%1)").arg(f.errorString());
  // a certificate file is small; a large one is no list of certificates
  const QByteArray texto = f.read(16 * 1024 * 1024);
  if (texto.trimmed().isEmpty()) return QStringLiteral("está vazio");
  const QByteArray inicio = "-----BEGIN CERTIFICATE-----", fim = "-----END CERTIFICATE-----";
  // Each BEGIN mark is tried in turn, so a damaged block does not hide a good one after it. With
  // BEGIN at 0 and END at 1000, the body is the 973 bytes from position 27, the length of the
  // mark. Without an END ahead, later BEGIN marks have none either, so the search stops.
  for (qsizetype de = texto.indexOf(inicio); de >= 0; de = texto.indexOf(inicio, de + 1)) {
    const qsizetype ate = texto.indexOf(fim, de);
    if (ate < 0) break;
    // The line breaks must go first, because the strict decoding refuses characters outside the
    // base64 alphabet.
    const QByteArray corpo = texto.mid(de + inicio.size(), ate - de - inicio.size()).simplified().replace(' ', "");
    const auto der = QByteArray::fromBase64Encoding(corpo, QByteArray::AbortOnBase64DecodingErrors);
    // a certificate is one DER sequence
    if (der && der.decoded.size() > 64 && uchar(der.decoded.at(0)) == 0x30) return {};
  }
  return QStringLiteral("não contém um certificado (o texto entre -----BEGIN CERTIFICATE----- e -----END "
                        "CERTIFICATE-----)");
}

QString explica(int codigo, const char* erro, const char* servico) {
  const CURLcode c = CURLcode(codigo);
  // A null or empty error buffer falls back to libcurl's general text for the code.
  qWarning("%s: libcurl %d: %s", servico, codigo, erro && *erro ? erro : curl_easy_strerror(c));
  // Must come before the general security test, which is also true for this code and would blame
  // the server's certificate instead of the local file.
  if (c == CURLE_SSL_CACERT_BADFILE)
    return QStringLiteral("o arquivo de certificados indicado não pôde ser usado (não existe, está vazio ou não "
                          "contém um certificado)");
  // CURLE_USE_SSL_FAILED is let through to the switch, which has a text of its own for a server
  // without TLS.
  if (falhaDeSeguranca(codigo) && c != CURLE_USE_SSL_FAILED)
    return QStringLiteral("a conexão segura foi recusada (o certificado ou a criptografia do servidor não foram aceitos): "
                          "confira o endereço do servidor");
  switch (c) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return QStringLiteral("o servidor não foi encontrado: confira o endereço e a ligação com a internet");
    case CURLE_COULDNT_CONNECT:
      return QStringLiteral("o servidor recusou a conexão ou não está no ar: confira o endereço, a porta e a internet");
    case CURLE_OPERATION_TIMEDOUT:
      return QStringLiteral("o servidor não respondeu a tempo: tente de novo; se continuar, confira a internet");
    case CURLE_LOGIN_DENIED:
    case CURLE_AUTH_ERROR:
      return QStringLiteral("usuário ou senha recusados: confira-os");
    case CURLE_USE_SSL_FAILED:
      return QStringLiteral("o servidor não aceita conexão criptografada (TLS)");
    case CURLE_FTP_COULDNT_RETR_FILE:
      return QStringLiteral("o servidor recusou a leitura do arquivo ou da lista da pasta: confira as permissões da "
                            "conta e tente de novo");
    case CURLE_REMOTE_FILE_NOT_FOUND:
      return QStringLiteral("arquivo ou pasta não encontrado no servidor");
    case CURLE_REMOTE_ACCESS_DENIED:
      return QStringLiteral("o servidor negou o acesso ao arquivo ou à pasta: confira as permissões da conta");
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:
    case CURLE_SEND_ERROR:
    case CURLE_GOT_NOTHING:
      return QStringLiteral("a ligação com o servidor caiu no meio da transferência: nada dela foi aproveitado, tente de novo");
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
      return QStringLiteral("o servidor respondeu de um jeito inesperado: confira se o endereço e a porta são os do serviço");
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_PORT_FAILED:
      return QStringLiteral("o servidor não abriu a conexão de dados: experimente o modo passivo (Intercambio/Passivo)");
    case CURLE_UPLOAD_FAILED:
    case CURLE_QUOTE_ERROR:
      return QStringLiteral("o servidor recusou a gravação do arquivo: confira as permissões da conta e o espaço no servidor");
    case CURLE_WRITE_ERROR:
      return QStringLiteral("não foi possível gravar no disco o que chegava: confira o espaço livre");
    case CURLE_READ_ERROR:
      return QStringLiteral("não foi possível ler o arquivo a enviar");
    case CURLE_FILESIZE_EXCEEDED:
      return QStringLiteral("o arquivo passa do tamanho máximo permitido");
    default:
      return QStringLiteral("falha na comunicação com o servidor (código %1): tente de novo; se continuar, chame o suporte")
          .arg(codigo);
  }
}

}  // namespace net::curl

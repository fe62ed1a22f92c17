#pragma once
#include <QString>

// What the HTTPS and SMTP clients share of libcurl.
namespace net::curl {

// The library's global set-up, once per process.
void inicia();

// Whether a libcurl result code (CURLcode) is a refused secure connection:
// the certificate, the host name or the TLS set-up.
bool falhaDeSeguranca(int codigo);

// A libcurl failure (CURLcode) told to the user in Portuguese: what happened
// and what to do. The library's own text (erro, its error buffer, or its
// text of the code) goes to the log under the service's name ("FTP", "SMTP").
QString explica(int codigo, const char* erro, const char* servico);

// Why a file named as the certificates to trust (PEM) cannot serve: "não
// existe", "está vazio", "não contém um certificado"...; empty when it holds
// at least one certificate.
QString problemaDoArquivoCa(const QString& arquivo);

}  // namespace net::curl

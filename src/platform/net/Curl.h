#pragma once

// What the HTTPS and SMTP clients share of libcurl.
namespace net::curl {

// The library's global set-up, once per process.
void inicia();

// Whether a libcurl result code (CURLcode) is a refused secure connection:
// the certificate, the host name or the TLS set-up.
bool falhaDeSeguranca(int codigo);

}  // namespace net::curl

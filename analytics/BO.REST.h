#pragma once
// Performs one REST request over libcurl, and the SHA-256 digest of a text.

#include <string>

#include "analytics/Model.REST.h"

class TRESTBO {
public:
  // Performs one request with a client of its own. A transport failure comes back as
  // a response with status 400 and the cleaned client message; an HTTP error status
  // comes back as it is. An empty base address or route, RequestNone and a JSON body
  // that does not parse raise ERestValidacao before anything is sent.
  static TRESTResponseDTO Request(const TRESTRequestDTO& pDados);

  // SHA-256 of the bytes of pTexto, as 64 lower-case hexadecimal digits.
  static std::string GeraSHA256(const std::string& pTexto);
};

namespace detail {
// The body of the 400 response made from a client error message: "Erro ao realizar
// requisição: " and the message, without the client's "REST request failed: " prefix
// and then without everything up to the first ": ".
std::string MensagemFalhaRequisicao(const std::string& pMensagem);
}  // namespace detail

/*
 * Turns a request record into one libcurl transfer and the transfer's outcome into a response
 * record, and hashes text with OpenSSL. Request validates the record, then builds the body
 * (compact JSON or one escaped "Body" parameter), the query and the URL. It sets the handle's
 * options and headers and performs the transfer, collecting the response in a string. The handle
 * and header list are freed by their unique_ptr on every exit, exceptions included. A transport
 * failure does not raise: MensagemFalhaRequisicao reduces its client message into the body of a
 * status-400 response.
 */
#include "analytics/BO.REST.h"

#include <curl/curl.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <memory>
#include <new>
#include <nlohmann/json.hpp>
#include <string>

#include "common/errors.h"

namespace {

// MensagemFalhaRequisicao searches for this same constant, so the message built in Request and the
// one stripped there stay in step.
constexpr const char* PrefixoErroCliente = "REST request failed: ";

struct LiberaCurl {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct LiberaCabecalhos {
  void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};
using TCurl = std::unique_ptr<CURL, LiberaCurl>;
using TCabecalhos = std::unique_ptr<curl_slist, LiberaCabecalhos>;

// libcurl's process-wide state, made once before the first client (thread-safe as a
// function-local static) and kept until the process ends.
void IniciaCurl() {
  static const CURLcode vInicio = curl_global_init(CURL_GLOBAL_DEFAULT);
  (void)vInicio;
}

// Write callback that appends each chunk to the std::string given as CURLOPT_WRITEDATA. Returning
// the full byte count tells curl that everything was taken; any other count would abort the
// transfer.
size_t RecebeConteudo(char* pDados, size_t pTamanho, size_t pQuantidade, void* pDestino) {
  static_cast<std::string*>(pDestino)->append(pDados, pTamanho * pQuantidade);
  return pTamanho * pQuantidade;
}

// The base address followed by the resource, with exactly one "/" where they meet.
std::string MontaUrl(const std::string& pBase, const std::string& pRecurso) {
  const bool vBarraBase = !pBase.empty() && pBase.back() == '/';
  const bool vBarraRecurso = !pRecurso.empty() && pRecurso.front() == '/';
  if (vBarraBase && vBarraRecurso) {
    return pBase + pRecurso.substr(1);
  }
  if (!vBarraBase && !vBarraRecurso) {
    return pBase + "/" + pRecurso;
  }
  return pBase + pRecurso;
}

// Percent-encodes pTexto, for example "a b" as "a%20b". A null result is treated as out of memory,
// and the text is copied into the returned string before curl_free releases it.
std::string Codifica(CURL* pCurl, const std::string& pTexto) {
  std::unique_ptr<char, decltype(&curl_free)> vCodificado(
      curl_easy_escape(pCurl, pTexto.c_str(), static_cast<int>(pTexto.size())), &curl_free);
  if (!vCodificado) {
    throw std::bad_alloc();
  }
  return vCodificado.get();
}

// Loopback requests never go through a proxy, whatever the environment says; the
// hosts listed in the environment's no_proxy keep working as before.
std::string ListaSemProxy() {
  std::string vLista = "127.0.0.1,localhost,::1";
  const char* vAmbiente = std::getenv("no_proxy");
  if (vAmbiente == nullptr || *vAmbiente == '\0') {
    vAmbiente = std::getenv("NO_PROXY");
  }
  if (vAmbiente != nullptr && *vAmbiente != '\0') {
    vLista += ",";
    vLista += vAmbiente;
  }
  return vLista;
}

// RequestNone, or any value outside the enumeration, leaves the switch and reaches the validation
// error below.
const char* NomeMetodo(TRESTRequestType pTipo) {
  switch (pTipo) {
    case TRESTRequestType::RequestGET:
      return "GET";
    case TRESTRequestType::RequestPOST:
      return "POST";
    case TRESTRequestType::RequestPUT:
      return "PUT";
    case TRESTRequestType::RequestDELETE:
      return "DELETE";
    case TRESTRequestType::RequestNone:
      break;
  }
  RaiseRestValidacao("Tipo da requisição não foi informado.");
}

// Only an exact match counts, so a null pointer, an unknown type or one with parameters such as ";
// charset=utf-8" maps to BodyTextPlain.
TRESTBodyType ClassificaConteudo(const char* pTipoConteudo) {
  const std::string vTipo = pTipoConteudo != nullptr ? pTipoConteudo : "";
  if (vTipo == "application/json") {
    return TRESTBodyType::BodyJSON;
  }
  if (vTipo == "application/x-www-form-urlencoded") {
    return TRESTBodyType::BodyFormURLEncoded;
  }
  if (vTipo == "text/html") {
    return TRESTBodyType::BodyTextHTML;
  }
  return TRESTBodyType::BodyTextPlain;
}

}  // namespace

// Example: "REST request failed: Timeout: after 5 s" loses its prefix, then everything through the
// next ": ", and becomes "Erro ao realizar requisição: after 5 s". A message with no further ": "
// is kept whole.
std::string detail::MensagemFalhaRequisicao(const std::string& pMensagem) {
  std::string vMensagem = pMensagem;
  const auto vPrefixo = vMensagem.find(PrefixoErroCliente);
  if (vPrefixo != std::string::npos) {
    vMensagem.erase(0, vPrefixo + std::char_traits<char>::length(PrefixoErroCliente));
  }
  const auto vSeparador = vMensagem.find(": ");
  if (vSeparador != std::string::npos) {
    vMensagem.erase(0, vSeparador + 2);
  }
  return "Erro ao realizar requisição: " + vMensagem;
}

TRESTResponseDTO TRESTBO::Request(const TRESTRequestDTO& pDados) {
  if (pDados.BaseURL.empty()) {
    RaiseRestValidacao("URL base da requisição não foi informada.");
  }
  if (pDados.Endpoint.empty()) {
    RaiseRestValidacao("Rota da requisição não foi informado.");
  }
  const char* vMetodo = NomeMetodo(pDados.RequestType);

  IniciaCurl();
  const TCurl vCurl(curl_easy_init());
  if (!vCurl) {
    throw std::bad_alloc();
  }
  CURL* c = vCurl.get();
  TCabecalhos vCabecalhos;
  // Once the list is non-empty, curl_slist_append returns the existing head, so the old pointer is
  // released rather than reset, which would free the list still in use. On failure the list built
  // so far stays owned and is freed.
  const auto AdicionaCabecalho = [&vCabecalhos](const std::string& pLinha) {
    curl_slist* vNova = curl_slist_append(vCabecalhos.get(), pLinha.c_str());
    if (vNova == nullptr) {
      throw std::bad_alloc();
    }
    (void)vCabecalhos.release();
    vCabecalhos.reset(vNova);
  };

  const bool vMetodoComConteudo = pDados.RequestType == TRESTRequestType::RequestPOST ||
                                  pDados.RequestType == TRESTRequestType::RequestPUT;
  std::string vRecurso = pDados.Endpoint;
  std::string vConsulta = pDados.Parameters;
  std::string vConteudo;
  std::string vTipoConteudo;
  if (!pDados.Body.empty()) {
    if (pDados.BodyType == TRESTBodyType::BodyJSON) {
      try {
        // Parsing and dumping again both checks the JSON and sends it compact; ordered_json keeps
        // the keys in their original order.
        vConteudo = nlohmann::ordered_json::parse(pDados.Body).dump();
      } catch (const nlohmann::ordered_json::parse_error&) {
        RaiseRestValidacao("Corpo JSON da requisição não é válido.");
      }
      vTipoConteudo = "application/json";
    } else {
      // Any other kind travels as an ordinary parameter named "Body": form content
      // for the methods that carry content, query text for the others.
      const std::string vParametro = "Body=" + Codifica(c, pDados.Body);
      if (vMetodoComConteudo) {
        vConteudo = vParametro;
        vTipoConteudo = "application/x-www-form-urlencoded";
      } else {
        vConsulta += vConsulta.empty() ? vParametro : "&" + vParametro;
      }
    }
  }
  // The query is joined to the route before MontaUrl, which therefore only looks at the route's
  // first character.
  if (!vConsulta.empty()) {
    vRecurso += "?" + vConsulta;
  }
  const std::string vUrl = MontaUrl(pDados.BaseURL, vRecurso);
  const std::string vSemProxy = ListaSemProxy();

  curl_easy_setopt(c, CURLOPT_URL, vUrl.c_str());
  // Only HTTP and HTTPS are allowed and signals are not used, so the transfer can run on any
  // thread. Redirects are not followed, so a 3xx reaches the caller as it is.
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOPROXY, vSemProxy.c_str());
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
  if (!pDados.UserAgent.empty()) {
    curl_easy_setopt(c, CURLOPT_USERAGENT, pDados.UserAgent.c_str());
  }
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, vMetodo);
  // curl keeps only a pointer to vConteudo, which lives until the function returns. A POST or PUT
  // with no body still sends an explicit size of zero.
  if (vMetodoComConteudo || !vConteudo.empty()) {
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(vConteudo.size()));
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, vConteudo.c_str());
    // An empty content goes without a content type, which curl would otherwise add.
    AdicionaCabecalho(vTipoConteudo.empty() ? "Content-Type:" : "Content-Type: " + vTipoConteudo);
    // The whole content goes at once, without waiting for "100 Continue".
    AdicionaCabecalho("Expect:");
  }
  if (!pDados.Authorization.empty()) {
    AdicionaCabecalho("Authorization: " + pDados.Authorization);
  }
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, vCabecalhos.get());

  std::string vRecebido;
  // Zeroed so that an empty buffer after a failure means curl left no detail.
  char vErro[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &RecebeConteudo);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &vRecebido);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, vErro);

  TRESTResponseDTO vResposta;
  const CURLcode vResultado = curl_easy_perform(c);
  if (vResultado != CURLE_OK) {
    // The client's message in the usual shape: prefix, kind of failure, ": ", detail.
    std::string vMensagem = std::string(PrefixoErroCliente) + curl_easy_strerror(vResultado);
    if (vErro[0] != '\0') {
      vMensagem += std::string(": ") + vErro;
    }
    // This 400 is set here, not received from the server.
    vResposta.StatusCode = 400;
    vResposta.BodyType = TRESTBodyType::BodyTextPlain;
    vResposta.Body = detail::MensagemFalhaRequisicao(vMensagem);
    return vResposta;
  }
  long vStatus = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &vStatus);
  char* vTipoResposta = nullptr;
  // The content-type string belongs to the handle and is read by ClassificaConteudo while the
  // handle is still alive.
  curl_easy_getinfo(c, CURLINFO_CONTENT_TYPE, &vTipoResposta);
  vResposta.StatusCode = static_cast<std::int32_t>(vStatus);
  vResposta.BodyType = ClassificaConteudo(vTipoResposta);
  vResposta.Body = std::move(vRecebido);
  return vResposta;
}

// EVP_Digest sets vTamanho to 32 for SHA-256. Each byte becomes two digits, high nibble first, so
// 0xA5 gives "a5".
std::string TRESTBO::GeraSHA256(const std::string& pTexto) {
  unsigned char vDigest[EVP_MAX_MD_SIZE];
  unsigned int vTamanho = 0;
  if (EVP_Digest(pTexto.data(), pTexto.size(), vDigest, &vTamanho, EVP_sha256(), nullptr) != 1) {
    throw EVantrel("Falha ao calcular o SHA-256.");
  }
  static constexpr char Hex[] = "0123456789abcdef";
  std::string vResultado;
  vResultado.reserve(2 * vTamanho);
  for (unsigned int i = 0; i < vTamanho; ++i) {
    vResultado += Hex[vDigest[i] >> 4];
    vResultado += Hex[vDigest[i] & 0x0F];
  }
  return vResultado;
}

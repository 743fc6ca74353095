/*
 * Collects trimmed request fields in a builder, validates a copy of them in an executor and runs
 * it through TRESTBO::Request. The builder stays reusable: GeraExecutor copies its record, so
 * later setter calls leave executors already made unchanged. The executor's response accessors
 * raise until Executa has completed once.
 */
#include "analytics/Util.REST.h"

#include "analytics/BO.REST.h"
#include "common/errors.h"

namespace {

// Drops leading and trailing spaces and control characters (every byte up to 0x20).
std::string Apara(const std::string& pTexto) {
  // Example: "  /x\r\n" gives "/x". A text made only of such bytes gives "", which makes an empty
  // base address or route fail validation in the executor.
  const auto EhBranco = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
  std::size_t vInicio = 0;
  std::size_t vFim = pTexto.size();
  while (vInicio < vFim && EhBranco(pTexto[vInicio])) {
    ++vInicio;
  }
  while (vFim > vInicio && EhBranco(pTexto[vFim - 1])) {
    --vFim;
  }
  return pTexto.substr(vInicio, vFim - vInicio);
}

void ExigeExecucao(bool pExecutou, const char* pMensagem) {
  if (!pExecutou) {
    RaiseRestValidacao(pMensagem);
  }
}

}  // namespace

// Route "/" lets a request to the bare base address pass validation without calling Rota.
TRESTBuilder::TRESTBuilder() {
  vData.RequestType = TRESTRequestType::RequestNone;
  vData.BodyType = TRESTBodyType::BodyTextPlain;
  vData.Endpoint = "/";
  vData.UserAgent = "curl";
}

TRESTBuilder& TRESTBuilder::Tipo(TRESTRequestType pTipo) {
  vData.RequestType = pTipo;
  return *this;
}

TRESTBuilder& TRESTBuilder::UrlBase(const std::string& pUrl) {
  vData.BaseURL = Apara(pUrl);
  return *this;
}

TRESTBuilder& TRESTBuilder::Rota(const std::string& pRota) {
  vData.Endpoint = Apara(pRota);
  return *this;
}

TRESTBuilder& TRESTBuilder::Parametros(const std::string& pParametros) {
  vData.Parameters = Apara(pParametros);
  return *this;
}

TRESTBuilder& TRESTBuilder::Autenticacao(const std::string& pAuth) {
  vData.Authorization = Apara(pAuth);
  return *this;
}

TRESTBuilder& TRESTBuilder::CorpoTextoPlano(const std::string& pCorpo) {
  vData.BodyType = TRESTBodyType::BodyTextPlain;
  vData.Body = Apara(pCorpo);
  return *this;
}

TRESTBuilder& TRESTBuilder::CorpoJSON(const std::string& pJSON) {
  vData.BodyType = TRESTBodyType::BodyJSON;
  vData.Body = Apara(pJSON);
  return *this;
}

TRESTBuilder& TRESTBuilder::CorpoFormURLEncoded(const std::string& pForm) {
  vData.BodyType = TRESTBodyType::BodyFormURLEncoded;
  vData.Body = Apara(pForm);
  return *this;
}

TRESTBuilder& TRESTBuilder::LimpaCorpo() {
  vData.BodyType = TRESTBodyType::BodyTextPlain;
  vData.Body.clear();
  return *this;
}

std::unique_ptr<TRESTExecutor> TRESTBuilder::GeraExecutor() const {
  return TRESTExecutor::From(vData);
}

std::unique_ptr<TRESTExecutor> TRESTExecutor::From(const TRESTRequestDTO& pDados) {
  // Plain new because the constructor is private and std::make_unique could not reach it.
  return std::unique_ptr<TRESTExecutor>(new TRESTExecutor(pDados));
}

// Raising here means an invalid record never yields an executor; TRESTBO::Request runs the same
// checks again.
TRESTExecutor::TRESTExecutor(const TRESTRequestDTO& pDados) {
  if (pDados.BaseURL.empty()) {
    RaiseRestValidacao("URL base da requisição não foi informada.");
  }
  if (pDados.Endpoint.empty()) {
    RaiseRestValidacao("Rota da requisição não foi informado.");
  }
  if (pDados.RequestType == TRESTRequestType::RequestNone) {
    RaiseRestValidacao("Tipo da requisição não foi informado.");
  }
  vRequisicao = pDados;
  vExecutou = false;
}

// If Request raises, the assignment does not happen, so vExecutou and any earlier response stay as
// they were.
void TRESTExecutor::Executa() {
  vResposta = TRESTBO::Request(vRequisicao);
  vExecutou = true;
}

// Raises through CodigoResposta before Executa. A transport failure, reported as 400, counts as an
// error; a 302 does not.
bool TRESTExecutor::RetornouErro() const {
  const std::int32_t vCodigo = CodigoResposta();
  return vCodigo < 200 || vCodigo >= 400;
}

std::int32_t TRESTExecutor::CodigoResposta() const {
  ExigeExecucao(vExecutou,
                "Erro ao requisitar código da resposta REST: a requisição não foi executada.");
  return vResposta.StatusCode;
}

TRESTBodyType TRESTExecutor::TipoCorpoResposta() const {
  ExigeExecucao(vExecutou,
                "Erro ao requisitar tipo do corpo da resposta REST: a requisição não foi executada.");
  return vResposta.BodyType;
}

const std::string& TRESTExecutor::CorpoResposta() const {
  ExigeExecucao(vExecutou,
                "Erro ao requisitar corpo da resposta REST: a requisição não foi executada.");
  return vResposta.Body;
}

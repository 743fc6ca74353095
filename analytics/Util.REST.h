#pragma once
// The fluent builder of a REST request and the executor that validates, runs it once
// and keeps its response.

#include <memory>
#include <string>

#include "analytics/Model.REST.h"

class TRESTExecutor;

class TRESTBuilder {
public:
  // No method yet, an empty plain body, route "/" and user agent "curl".
  TRESTBuilder();

  // Every text is trimmed of leading and trailing spaces and control characters.
  TRESTBuilder& Tipo(TRESTRequestType pTipo);
  TRESTBuilder& UrlBase(const std::string& pUrl);
  TRESTBuilder& Rota(const std::string& pRota);
  TRESTBuilder& Parametros(const std::string& pParametros);
  TRESTBuilder& Autenticacao(const std::string& pAuth);
  TRESTBuilder& CorpoTextoPlano(const std::string& pCorpo);
  TRESTBuilder& CorpoJSON(const std::string& pJSON);
  TRESTBuilder& CorpoFormURLEncoded(const std::string& pForm);
  TRESTBuilder& LimpaCorpo();

  // A new executor made from a copy of the request; raises what TRESTExecutor::From raises.
  std::unique_ptr<TRESTExecutor> GeraExecutor() const;

private:
  TRESTRequestDTO vData;
};

class TRESTExecutor {
public:
  // Validates pDados (base address, then route, then method, each failure an
  // ERestValidacao) and keeps a copy of it, not yet executed.
  static std::unique_ptr<TRESTExecutor> From(const TRESTRequestDTO& pDados);

  // Runs the request through TRESTBO::Request and keeps its response; running it
  // again replaces the response.
  void Executa();
  // True for a status below 200 or of 400 and above; a 3xx counts as success.
  bool RetornouErro() const;

  const std::string& Url() const { return vRequisicao.BaseURL; }
  const std::string& Rota() const { return vRequisicao.Endpoint; }
  TRESTRequestType TipoRequisicao() const { return vRequisicao.RequestType; }
  TRESTBodyType TipoCorpoRequisicao() const { return vRequisicao.BodyType; }
  const std::string& CorpoRequisicao() const { return vRequisicao.Body; }
  bool RespostaPronta() const { return vExecutou; }

  // The response properties raise ERestValidacao before Executa has run.
  std::int32_t CodigoResposta() const;
  TRESTBodyType TipoCorpoResposta() const;
  const std::string& CorpoResposta() const;

private:
  explicit TRESTExecutor(const TRESTRequestDTO& pDados);

  TRESTRequestDTO vRequisicao;
  TRESTResponseDTO vResposta;
  bool vExecutou = false;
};

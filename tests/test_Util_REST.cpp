// The REST layer: the builder's defaults and validation, and requests run against a
// loopback HTTP server.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "ServidorLoopback.h"
#include "analytics/BO.REST.h"
#include "analytics/Util.REST.h"
#include "test_helpers.h"

namespace {

using Tipo = TRESTRequestType;
using Corpo = TRESTBodyType;

// A loopback port with nobody listening: bound by the system, then released.
int PortaFechada() {
  // Binding to port 0 makes the system choose a free loopback port, and getsockname reads back
  // which port it chose.
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in endereco{};
  endereco.sin_family = AF_INET;
  endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  endereco.sin_port = 0;
  EXPECT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
  socklen_t tamanho = sizeof endereco;
  EXPECT_EQ(::getsockname(s, reinterpret_cast<sockaddr*>(&endereco), &tamanho), 0);
  ::close(s);
  // The socket is already closed here, so nothing listens on the returned port and a connection to
  // it is refused; ntohs converts the port back to host byte order.
  return ntohs(endereco.sin_port);
}

}  // namespace

// ---- Builder and executor without the network ----

TEST(TRESTBuilder, DefaultsGiveRouteSlashAndEmptyPlainBody) {
  // Port 1 is never contacted because Executa is not called; these checks only read back what the
  // builder stored.
  const auto e = TRESTBuilder().Tipo(Tipo::RequestGET).UrlBase("http://127.0.0.1:1").GeraExecutor();
  EXPECT_EQ(e->Url(), "http://127.0.0.1:1");
  EXPECT_EQ(e->Rota(), "/");
  EXPECT_EQ(e->TipoRequisicao(), Tipo::RequestGET);
  EXPECT_EQ(e->TipoCorpoRequisicao(), Corpo::BodyTextPlain);
  EXPECT_EQ(e->CorpoRequisicao(), "");
  EXPECT_FALSE(e->RespostaPronta());

  // CorpoJSON changes only the body kind; the route still defaults to "/".
  const auto json =
      TRESTBuilder().Tipo(Tipo::RequestPOST).UrlBase("http://127.0.0.1:1").CorpoJSON("{}").GeraExecutor();
  EXPECT_EQ(json->Rota(), "/");
  EXPECT_EQ(json->TipoCorpoRequisicao(), Corpo::BodyJSON);
}

// When several fields are missing, GeraExecutor reports only one of them. An empty or
// whitespace-only base is reported before the route, and the route before the type. Whitespace
// counts as unset, and RequestNone counts the same as never calling Tipo.
TEST(TRESTBuilder, GeraExecutorChecksBaseThenRouteThenType) {
  struct Caso {
    const char* nome;
    std::function<void(TRESTBuilder&)> monta;
    const char* mensagem;
  };
  const std::vector<Caso> casos = {
      {"nothing set", [](TRESTBuilder&) {}, "URL base da requisição não foi informada."},
      {"empty base before empty route and no type",
       [](TRESTBuilder& b) { b.UrlBase("").Rota("  "); }, "URL base da requisição não foi informada."},
      {"base of spaces", [](TRESTBuilder& b) { b.Tipo(Tipo::RequestGET).UrlBase(" \t\r\n "); },
       "URL base da requisição não foi informada."},
      {"route of spaces before no type", [](TRESTBuilder& b) { b.UrlBase("http://h").Rota("   "); },
       "Rota da requisição não foi informado."},
      {"Tipo never called", [](TRESTBuilder& b) { b.UrlBase("http://h").Rota("/x"); },
       "Tipo da requisição não foi informado."},
      {"RequestNone given", [](TRESTBuilder& b) { b.Tipo(Tipo::RequestNone).UrlBase("http://h"); },
       "Tipo da requisição não foi informado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // A fresh builder for each case keeps setters from one case out of the next.
    TRESTBuilder b;
    c.monta(b);
    EXPECT_THROW_MSG(b.GeraExecutor(), ERestValidacao, c.mensagem);
  }
}

// Each setter trims surrounding spaces, tabs, CR and LF but keeps inner runs, as "texto  com
// espaços" shows. Each body setter also picks the body kind. LimpaCorpo returns to an empty
// plain-text body, and the last body call replaces any earlier one.
TEST(TRESTBuilder, OperationsTrimAndSetTheBodyKind) {
  struct Caso {
    const char* nome;
    std::function<void(TRESTBuilder&)> monta;
    Corpo tipo;
    const char* corpo;
  };
  const std::vector<Caso> casos = {
      {"plain", [](TRESTBuilder& b) { b.CorpoTextoPlano("\t texto  com  espaços \r\n"); },
       Corpo::BodyTextPlain, "texto  com  espaços"},
      {"json", [](TRESTBuilder& b) { b.CorpoJSON("\n{ \"a\": 1 }  "); }, Corpo::BodyJSON, "{ \"a\": 1 }"},
      {"form", [](TRESTBuilder& b) { b.CorpoFormURLEncoded(" a=1&b=2 "); }, Corpo::BodyFormURLEncoded,
       "a=1&b=2"},
      {"cleared after json", [](TRESTBuilder& b) { b.CorpoJSON("{}").LimpaCorpo(); }, Corpo::BodyTextPlain,
       ""},
      {"last body wins", [](TRESTBuilder& b) { b.CorpoFormURLEncoded("a=1").CorpoTextoPlano("x"); },
       Corpo::BodyTextPlain, "x"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    TRESTBuilder b;
    // Base and route are padded so that every case also checks that they are trimmed.
    b.Tipo(Tipo::RequestPUT).UrlBase("  http://127.0.0.1:1/api \t").Rota("\r\n /recurso  ");
    c.monta(b);
    const auto e = b.GeraExecutor();
    EXPECT_EQ(e->Url(), "http://127.0.0.1:1/api");
    EXPECT_EQ(e->Rota(), "/recurso");
    EXPECT_EQ(e->TipoCorpoRequisicao(), c.tipo);
    EXPECT_EQ(e->CorpoRequisicao(), c.corpo);
  }
}

// Every response getter throws until Executa has run. RetornouErro fails with the same message as
// CodigoResposta, the one that names the response code.
TEST(TRESTExecutor, ResponsePropertiesRefuseBeforeExecuta) {
  const auto e = TRESTBuilder().Tipo(Tipo::RequestGET).UrlBase("http://127.0.0.1:1").GeraExecutor();
  EXPECT_THROW_MSG(e->CodigoResposta(), ERestValidacao,
                   "Erro ao requisitar código da resposta REST: a requisição não foi executada.");
  EXPECT_THROW_MSG(e->RetornouErro(), ERestValidacao,
                   "Erro ao requisitar código da resposta REST: a requisição não foi executada.");
  EXPECT_THROW_MSG(e->CorpoResposta(), ERestValidacao,
                   "Erro ao requisitar corpo da resposta REST: a requisição não foi executada.");
  EXPECT_THROW_MSG(e->TipoCorpoResposta(), ERestValidacao,
                   "Erro ao requisitar tipo do corpo da resposta REST: a requisição não foi executada.");
  EXPECT_FALSE(e->RespostaPronta());
}

// The leading part up to and including "REST request failed: " is cut, then the text up to the
// first remaining ": " is dropped, and the local prefix is put in front. Trace: "REST request
// failed: primeira: segunda: terceira" loses the client prefix, then "primeira: ", leaving
// "segunda: terceira". With no ": " left, the text is kept whole.
TEST(TRESTBO, FailureMessageDropsClientPrefixAndFirstPart) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"REST request failed: Couldn't connect to server: Connection refused",
       "Erro ao realizar requisição: Connection refused"},
      {"REST request failed: primeira: segunda: terceira", "Erro ao realizar requisição: segunda: terceira"},
      {"antes REST request failed: parte: detalhe", "Erro ao realizar requisição: detalhe"},
      {"REST request failed: sem separador", "Erro ao realizar requisição: sem separador"},
      {"sem prefixo: detalhe", "Erro ao realizar requisição: detalhe"},
      {"mensagem inteira", "Erro ao realizar requisição: mensagem inteira"},
  };
  for (const auto& [mensagem, esperado] : casos) {
    EXPECT_EQ(detail::MensagemFalhaRequisicao(mensagem), esperado) << mensagem;
  }
}

// The accented case checks that the digest is taken over the text's UTF-8 bytes. The empty string
// still gives a full 64-character digest.
TEST(TRESTBO, GeraSHA256GivesLowerCaseHexDigestOfTheUtf8Bytes) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"ação", "0664077f33cc3ebbaa4bbdacac0eb70e740983080f01dce29929e73b7785a7ad"},
  };
  for (const auto& [texto, esperado] : casos) {
    EXPECT_EQ(TRESTBO::GeraSHA256(texto), esperado) << texto;
  }
}

// ---- Requests against the loopback server ----

class RESTLoopback : public ::testing::Test {
protected:
  // gtest builds a new fixture for each test, so each test gets its own server and Recebidas holds
  // only that test's requests.
  ServidorLoopback servidor;

  // GET is the default method; tests add the route, parameters and body to the returned builder.
  TRESTBuilder Builder(Tipo tipo = Tipo::RequestGET) {
    TRESTBuilder b;
    b.Tipo(tipo).UrlBase(servidor.Url());
    return b;
  }
};

// TRESTBO::Request checks the DTO before any I/O, in the same order as the builder: base, then
// route, then method. The last case shows that the route is reported before the method.
TEST_F(RESTLoopback, RequestRefusesAnIncompleteRecordBeforeSending) {
  struct Caso {
    const char* nome;
    std::function<void(TRESTRequestDTO&)> altera;
    const char* mensagem;
  };
  const std::vector<Caso> casos = {
      {"empty base", [](TRESTRequestDTO& d) { d.BaseURL.clear(); }, "URL base da requisição não foi informada."},
      {"empty route", [](TRESTRequestDTO& d) { d.Endpoint.clear(); }, "Rota da requisição não foi informado."},
      {"no method", [](TRESTRequestDTO& d) { d.RequestType = Tipo::RequestNone; },
       "Tipo da requisição não foi informado."},
      {"empty route and no method", [](TRESTRequestDTO& d) {
         d.Endpoint.clear();
         d.RequestType = Tipo::RequestNone;
       },
       "Rota da requisição não foi informado."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    // The record starts as a complete GET to the live server, so each case breaks exactly one
    // field, or two in the last case.
    TRESTRequestDTO d;
    d.RequestType = Tipo::RequestGET;
    d.BaseURL = servidor.Url();
    d.Endpoint = "/";
    c.altera(d);
    EXPECT_THROW_MSG(TRESTBO::Request(d), ERestValidacao, c.mensagem);
  }
  EXPECT_TRUE(servidor.Recebidas().empty());
}

// Parametros is trimmed and joined to the route after "?" exactly as given, with no further
// percent-encoding, so "%20" arrives as written. An empty string adds no "?".
TEST_F(RESTLoopback, ParametersAreAppendedToTheRouteUnencoded) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"a=1&b=2", "/x?a=1&b=2"},
      {"  q=a%20b&r=%C3%A7  ", "/x?q=a%20b&r=%C3%A7"},
      {"", "/x"},
  };
  for (const auto& [parametros, alvo] : casos) {
    const auto e = Builder().Rota("/x").Parametros(parametros).GeraExecutor();
    e->Executa();
    EXPECT_EQ(servidor.Recebidas().back().alvo, alvo) << parametros;
  }
  EXPECT_EQ(servidor.Recebidas().size(), casos.size());
}

// A value that trims to empty sends no Authorization header at all, which the expected "<ausente>"
// marks. Inner spaces of a real value survive, and every request carries User-Agent "curl".
TEST_F(RESTLoopback, AuthorizationOnlyWhenSetAndUserAgentAlwaysCurl) {
  const std::vector<std::pair<std::string, std::string>> casos = {
      {"Bearer abc.def", "Bearer abc.def"},
      {" \tBasic  dXNlcjpwYXNz \r\n", "Basic  dXNlcjpwYXNz"},
      {"", "<ausente>"},
      {"   ", "<ausente>"},
  };
  for (const auto& [autenticacao, esperado] : casos) {
    const auto e = Builder(Tipo::RequestPOST).Rota("/auth").Autenticacao(autenticacao).GeraExecutor();
    e->Executa();
    const auto r = servidor.Recebidas().back();
    EXPECT_EQ(Cabecalho(r, "Authorization"), esperado) << "[" << autenticacao << "]";
    EXPECT_EQ(Cabecalho(r, "User-Agent"), "curl");
  }
}

TEST_F(RESTLoopback, JsonBodyIsSentCompactInItsOwnOrderAsApplicationJson) {
  const std::string corpo = " {\n  \"zeta\" : \"x\\\"y\",\n  \"alfa\" : [ 1, 2.5, null ],\n  \"meio\": {} }\n";
  // DELETE carries the JSON body just as POST and PUT do.
  for (const Tipo tipo : {Tipo::RequestPOST, Tipo::RequestPUT, Tipo::RequestDELETE}) {
    const auto e = Builder(tipo).Rota("/json").CorpoJSON(corpo).GeraExecutor();
    e->Executa();
    const auto r = servidor.Recebidas().back();
    SCOPED_TRACE(r.metodo);
    EXPECT_EQ(r.alvo, "/json");
    // The padded, multi-line body arrives with no whitespace, keys in the order written (zeta
    // before alfa), and the escaped quote inside the string kept.
    EXPECT_EQ(r.corpo, R"({"zeta":"x\"y","alfa":[1,2.5,null],"meio":{}})");
    EXPECT_EQ(Cabecalho(r, "Content-Type"), "application/json");
  }
  const auto r = servidor.Recebidas();
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0].metodo, "POST");
  EXPECT_EQ(r[1].metodo, "PUT");
  EXPECT_EQ(r[2].metodo, "DELETE");
}

// The JSON body is parsed in Executa, not in GeraExecutor, so building succeeds. Executa throws
// and leaves no response, and the server receives nothing.
TEST_F(RESTLoopback, InvalidJsonBodyFailsBeforeAnythingIsSent) {
  for (const std::string corpo : {"{\"a\": }", "{\"a\": 1", "nome=valor", "{\"a\": \"sem fim}"}) {
    const auto e = Builder(Tipo::RequestPOST).Rota("/json").CorpoJSON(corpo).GeraExecutor();
    EXPECT_THROW_MSG(e->Executa(), ERestValidacao, "Corpo JSON da requisição não é válido.");
    EXPECT_FALSE(e->RespostaPronta());
  }
  EXPECT_TRUE(servidor.Recebidas().empty());
}

// Non-JSON bodies are not sent raw: they become a percent-encoded parameter named Body. For GET
// and DELETE it follows the given parameters in the query string, with no Content-Type. For POST
// and PUT it is the form-encoded request body. Plain and form kinds behave the same.
TEST_F(RESTLoopback, OtherBodiesTravelAsAParameterNamedBody) {
  struct Caso {
    Tipo tipo;
    bool formulario;
    const char* metodo;
    const char* alvo;
    const char* corpo;
    const char* tipoConteudo;
  };
  const std::vector<Caso> casos = {
      {Tipo::RequestGET, false, "GET", "/b?p=1&Body=a%20b%26c%3Dd%22%C3%A7", "", "<ausente>"},
      {Tipo::RequestDELETE, true, "DELETE", "/b?p=1&Body=a%20b%26c%3Dd%22%C3%A7", "", "<ausente>"},
      {Tipo::RequestPOST, false, "POST", "/b?p=1", "Body=a%20b%26c%3Dd%22%C3%A7",
       "application/x-www-form-urlencoded"},
      {Tipo::RequestPUT, true, "PUT", "/b?p=1", "Body=a%20b%26c%3Dd%22%C3%A7",
       "application/x-www-form-urlencoded"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.metodo);
    auto b = Builder(c.tipo).Rota("/b").Parametros("p=1");
    if (c.formulario) {
      // The text holds a space, '&', '=', a quote and a non-ASCII letter, each of which must be
      // percent-encoded to stay one value.
      b.CorpoFormURLEncoded("a b&c=d\"ç");
    } else {
      b.CorpoTextoPlano("a b&c=d\"ç");
    }
    b.GeraExecutor()->Executa();
    const auto r = servidor.Recebidas().back();
    EXPECT_EQ(r.metodo, c.metodo);
    EXPECT_EQ(r.alvo, c.alvo);
    EXPECT_EQ(r.corpo, c.corpo);
    EXPECT_EQ(Cabecalho(r, "Content-Type"), c.tipoConteudo);
    // The server decodes Body back to the original text wherever it was carried.
    const auto p = r.parametros.find("Body");
    ASSERT_NE(p, r.parametros.end());
    EXPECT_EQ(p->second, "a b&c=d\"ç");
  }
}

// RetornouErro is true for any status outside 200 to 399, so 3xx counts as success. A 204 response
// has no body under HTTP, so its expected body is empty even though the server was given one.
TEST_F(RESTLoopback, StatusBelow200Or400AndAboveIsAnError) {
  const std::vector<std::pair<int, bool>> casos = {
      {200, false}, {201, false}, {204, false}, {302, false}, {399, false},
      {400, true},  {404, true},  {500, true},  {503, true},
  };
  for (const auto& [status, erro] : casos) {
    servidor.Responde(status, "text/plain", "corpo " + std::to_string(status), {{"Location", "/outro"}});
    const auto e = Builder().Rota("/status").GeraExecutor();
    e->Executa();
    EXPECT_TRUE(e->RespostaPronta());
    EXPECT_EQ(e->CodigoResposta(), status);
    EXPECT_EQ(e->RetornouErro(), erro) << status;
    // Redirects are not followed and error statuses keep the server's body.
    EXPECT_EQ(e->CorpoResposta(), status == 204 ? "" : "corpo " + std::to_string(status));
  }
  // Together with the count check below, this rules out any request to the Location target
  // "/outro".
  for (const auto& r : servidor.Recebidas()) {
    EXPECT_EQ(r.alvo, "/status");
  }
  EXPECT_EQ(servidor.Recebidas().size(), casos.size());
}

// Only the four exact strings map to their kinds. A charset parameter, different letter case or an
// unknown type falls back to BodyTextPlain, while the body comes back unchanged, UTF-8 included.
TEST_F(RESTLoopback, ContentTypeIsClassifiedByExactComparison) {
  const std::vector<std::pair<std::string, Corpo>> casos = {
      {"application/json", Corpo::BodyJSON},
      {"application/x-www-form-urlencoded", Corpo::BodyFormURLEncoded},
      {"text/html", Corpo::BodyTextHTML},
      {"text/plain", Corpo::BodyTextPlain},
      {"application/json; charset=utf-8", Corpo::BodyTextPlain},
      {"text/html; charset=utf-8", Corpo::BodyTextPlain},
      {"Application/JSON", Corpo::BodyTextPlain},
      {"application/xml", Corpo::BodyTextPlain},
  };
  for (const auto& [tipoConteudo, esperado] : casos) {
    servidor.Responde(200, tipoConteudo, R"({"resposta": "ç"})");
    const auto e = Builder().GeraExecutor();
    e->Executa();
    EXPECT_EQ(e->TipoCorpoResposta(), esperado) << tipoConteudo;
    EXPECT_EQ(e->CorpoResposta(), R"({"resposta": "ç"})") << tipoConteudo;
  }
}

// The second Executa sends the request again and replaces status, kind, body and error flag;
// nothing of the 201 JSON response remains.
TEST_F(RESTLoopback, ExecutaAgainRunsTheRequestAgainAndReplacesTheResponse) {
  const auto e = Builder(Tipo::RequestPOST).Rota("/de-novo").CorpoJSON(R"({"n": 1})").GeraExecutor();
  servidor.Responde(201, "application/json", R"({"vez":1})");
  e->Executa();
  servidor.Responde(404, "text/html", "<p>não</p>");
  e->Executa();
  EXPECT_EQ(e->CodigoResposta(), 404);
  EXPECT_EQ(e->TipoCorpoResposta(), Corpo::BodyTextHTML);
  EXPECT_EQ(e->CorpoResposta(), "<p>não</p>");
  EXPECT_TRUE(e->RetornouErro());
  EXPECT_EQ(servidor.Recebidas().size(), 2u);
}

// A connection failure does not throw: Executa yields status 400, a plain-text kind, and the
// cleaned client message as the body.
TEST(RESTSemServidor, RefusedConnectionGivesStatus400WithTheCleanedMessage) {
  const std::string porta = std::to_string(PortaFechada());
  const auto e =
      TRESTBuilder().Tipo(Tipo::RequestPOST).UrlBase("http://127.0.0.1:" + porta).CorpoJSON("{}").GeraExecutor();
  e->Executa();
  EXPECT_TRUE(e->RespostaPronta());
  EXPECT_EQ(e->CodigoResposta(), 400);
  EXPECT_TRUE(e->RetornouErro());
  EXPECT_EQ(e->TipoCorpoResposta(), Corpo::BodyTextPlain);
  // What is left is curl's own detail, which names the address; the client prefix
  // and the kind of failure before the first ": " are gone.
  const std::string corpo = e->CorpoResposta();
  const std::string prefixo = "Erro ao realizar requisição: ";
  EXPECT_EQ(corpo.substr(0, prefixo.size()), prefixo) << corpo;
  // The closed port number inside the message ties the detail to this very attempt.
  EXPECT_NE(corpo.find("127.0.0.1 port " + porta), std::string::npos) << corpo;
  EXPECT_EQ(corpo.find("REST request failed"), std::string::npos) << corpo;
}

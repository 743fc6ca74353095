// The usage report: when it starts a thread, what it sends and when it sends nothing.
// Every request goes to a loopback HTTP server; each test waits for its reporter
// threads to end and resets the settings and the session.

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ServidorLoopback.h"
#include "analytics/uSessao.h"
#include "analytics/uThreadDataAnalyticsRest.h"
#include "common/VersaoSistema.h"
#include "test_helpers.h"

namespace {

// Collects member names in the order items() yields them; with ordered_json that is insertion
// order, so comparing with ChavesDoCorpo checks both which members exist and their sequence.
std::vector<std::string> Chaves(const nlohmann::ordered_json& objeto) {
  std::vector<std::string> chaves;
  for (const auto& [chave, valor] : objeto.items()) {
    chaves.push_back(chave);
  }
  return chaves;
}

// Expected member order of a usage report body; both body tests compare the parsed keys against
// it.
const std::vector<std::string> ChavesDoCorpo = {"nomeUsuario", "unit", "rotina", "cnpj", "nomeCnpj", "versao"};

class UsageReport : public ::testing::Test {
protected:
  // Saves the caller's USERNAME before overwriting it so TearDown can restore it; the fixed name
  // lets the body tests predict nomeUsuario.
  void SetUp() override {
    if (const char* nome = std::getenv("USERNAME")) {
      usuarioOriginal_ = nome;
    }
    ::setenv("USERNAME", "joao.silva", 1);
    servidor.Responde(201, "text/plain", "");  // a stored report: 201, no body
  }

  void TearDown() override {
    // Waits for the reporter threads first, so none is still reading the settings or the session
    // while the lines below clear them.
    detail::AguardaReportesEmAndamento();
    UrlBaseDataAnalytics.clear();
    AutenticacaoDataAnalytics.clear();
    TSessao::DeslogaFilial();
    if (usuarioOriginal_) {
      ::setenv("USERNAME", usuarioOriginal_->c_str(), 1);
    } else {
      ::unsetenv("USERNAME");
    }
  }

  ServidorLoopback servidor;

private:
  // Empty when USERNAME was unset at SetUp; TearDown then unsets it again instead of setting an
  // empty value.
  std::optional<std::string> usuarioOriginal_;
};

}  // namespace

TEST_F(UsageReport, NoLoggedBranchMeansNoThreadAndNoRequest) {
  UrlBaseDataAnalytics = servidor.Url();
  // The counter is read before the call and compared as a difference, because earlier tests in the
  // same process may already have raised it.
  const int antes = detail::ReportesIniciados();

  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", "Vantrel SPED");
  detail::AguardaReportesEmAndamento();

  // Without a logged branch, EnviaRotina must start no thread at all, so the counter stays
  // unchanged and the server records nothing.
  EXPECT_EQ(detail::ReportesIniciados(), antes);
  EXPECT_TRUE(servidor.Recebidas().empty());

  // Calling body generation directly must throw EVantrel and leave an earlier body untouched,
  // which the "anterior" marker surviving shows.
  TThreadDataAnalyticsRest relator;
  relator.vCorpoRequisicao = "anterior";
  EXPECT_THROW_MSG(relator.GeraCorpoRotina("uFrmVantrel", "Vantrel SPED"), EVantrel,
                   "Filial Logada não definida.");
  EXPECT_EQ(relator.vCorpoRequisicao, "anterior");
}

TEST_F(UsageReport, LoggedBranchWithoutBaseAddressRunsAThreadThatSendsNothing) {
  // The base URL stays empty here, so the counter rising by one while no request arrives shows
  // that a thread starts but sends nothing.
  TSessao::LogaFilial({"12345678000195", "Empresa Teste Ltda"});
  AutenticacaoDataAnalytics = "Bearer segredo";
  const int antes = detail::ReportesIniciados();

  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", "Vantrel SPED");
  detail::AguardaReportesEmAndamento();

  EXPECT_EQ(detail::ReportesIniciados(), antes + 1);
  EXPECT_TRUE(servidor.Recebidas().empty());
}

TEST_F(UsageReport, EnviaEventoFailsWithoutAddressOrRouteBeforeSending) {
  struct Caso {
    TTipoEvento tipo;
    bool comUrl;
    const char* mensagem;
  };
  // The Rotina case has no URL and expects the base-address message. The other three event types
  // have a URL yet expect the route message. No case may reach the server.
  const std::vector<Caso> casos = {
      {TTipoEvento::Rotina, false, "URL base da requisição não foi informada."},
      {TTipoEvento::teInformacao, true, "Rota da requisição não foi informado."},
      {TTipoEvento::teAlerta, true, "Rota da requisição não foi informado."},
      {TTipoEvento::teErro, true, "Rota da requisição não foi informado."},
  };
  for (const auto& c : casos) {
    UrlBaseDataAnalytics = c.comUrl ? servidor.Url() : "";
    TThreadDataAnalyticsRest relator;
    relator.vTipoEvento = c.tipo;
    relator.vCorpoRequisicao = R"({"a":"b"})";
    EXPECT_THROW_MSG(relator.EnviaEvento(), ERestValidacao, c.mensagem);
  }
  EXPECT_TRUE(servidor.Recebidas().empty());
}

TEST_F(UsageReport, ConfiguredReportPostsSixEscapedMembersInOrderToRotina) {
  // The branch name holds quotes, a backslash and a tab, and the document is bare digits, so the
  // exact body below checks both JSON escaping and document formatting.
  TSessao::LogaFilial({"12345678000195", "Padaria \"Pão Quente\" \\ Filial\t1"});
  UrlBaseDataAnalytics = servidor.Url();
  AutenticacaoDataAnalytics = "Bearer segredo";

  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", "Vantrel SPED PIS/COFINS");
  detail::AguardaReportesEmAndamento();

  const auto recebidas = servidor.Recebidas();
  ASSERT_EQ(recebidas.size(), 1u);
  const auto& r = recebidas.front();
  EXPECT_EQ(r.metodo, "POST");
  EXPECT_EQ(r.alvo, "/rotina");
  EXPECT_EQ(Cabecalho(r, "Content-Type"), "application/json");
  EXPECT_EQ(Cabecalho(r, "User-Agent"), "curl");
  EXPECT_EQ(Cabecalho(r, "Authorization"), "Bearer segredo");
  // Raw text comparison pins member order and escaping byte by byte: for example, the tab in the
  // name must appear as backslash-t and each quote as backslash-quote.
  EXPECT_EQ(r.corpo, "{\"nomeUsuario\":\"joao.silva\",\"unit\":\"uFrmVantrel\","
                     "\"rotina\":\"Vantrel SPED PIS/COFINS\",\"cnpj\":\"12.345.678/0001-95\","
                     "\"nomeCnpj\":\"Padaria \\\"Pão Quente\\\" \\\\ Filial\\t1\","
                     "\"versao\":\"" + VersaoSistema() + "\"}");
  // Parsing the same body back confirms that the escaped name decodes to the original string.
  const auto corpo = nlohmann::ordered_json::parse(r.corpo);
  EXPECT_EQ(Chaves(corpo), ChavesDoCorpo);
  EXPECT_EQ(corpo["nomeCnpj"], "Padaria \"Pão Quente\" \\ Filial\t1");
}

TEST_F(UsageReport, BodyFormatsTheBranchDocumentAndTakesTheUserFromTheEnvironment) {
  struct Caso {
    const char* cgc;
    const char* usuario;  // nullptr: USERNAME not set
    const char* cnpj;
    const char* nomeUsuario;
  };
  // Fourteen digits get the 12.345.678/0001-95 pattern and eleven get 123.456.789-09. With
  // USERNAME unset, nomeUsuario must be an empty string, not a missing member.
  const std::vector<Caso> casos = {
      {"12345678000195", "maria", "12.345.678/0001-95", "maria"},
      {"12345678909", "maria", "123.456.789-09", "maria"},
      {"12345678000195", nullptr, "12.345.678/0001-95", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.cgc);
    if (c.usuario != nullptr) {
      ::setenv("USERNAME", c.usuario, 1);
    } else {
      ::unsetenv("USERNAME");
    }
    // Logs in again on each pass without logging out; each case expects the body to use the branch
    // it just logged.
    TSessao::LogaFilial({c.cgc, "Empresa"});
    TThreadDataAnalyticsRest relator;
    relator.GeraCorpoRotina("uFrmVantrel", "Tela");
    const auto corpo = nlohmann::ordered_json::parse(relator.vCorpoRequisicao);
    EXPECT_EQ(Chaves(corpo), ChavesDoCorpo);
    EXPECT_EQ(corpo["nomeUsuario"], c.nomeUsuario);
    EXPECT_EQ(corpo["unit"], "uFrmVantrel");
    EXPECT_EQ(corpo["rotina"], "Tela");
    EXPECT_EQ(corpo["cnpj"], c.cnpj);
    EXPECT_EQ(corpo["nomeCnpj"], "Empresa");
    EXPECT_EQ(corpo["versao"], VANTREL_VERSAO_SISTEMA);
  }
}

TEST_F(UsageReport, EachCallSendsItsOwnReport) {
  TSessao::LogaFilial({"12345678000195", "Empresa"});
  UrlBaseDataAnalytics = servidor.Url();
  const int antes = detail::ReportesIniciados();

  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", "Primeira");
  TThreadDataAnalyticsRest::EnviaRotina("uFrmVantrel", "Segunda");
  detail::AguardaReportesEmAndamento();

  EXPECT_EQ(detail::ReportesIniciados(), antes + 2);
  // The two threads may finish in either order, so the routine names are compared as a multiset
  // rather than a sequence.
  std::multiset<std::string> rotinas;
  for (const auto& r : servidor.Recebidas()) {
    EXPECT_EQ(r.alvo, "/rotina");
    // AutenticacaoDataAnalytics is left empty in this test, so the check expects the request to
    // carry no Authorization value.
    EXPECT_EQ(Cabecalho(r, "Authorization"), "<ausente>");
    rotinas.insert(nlohmann::ordered_json::parse(r.corpo)["rotina"].get<std::string>());
  }
  EXPECT_EQ(rotinas, (std::multiset<std::string>{"Primeira", "Segunda"}));
}

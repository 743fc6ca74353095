#include "analytics/uThreadDataAnalyticsRest.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "analytics/Util.REST.h"
#include "analytics/uSessao.h"
#include "common/TFuncoes.h"
#include "common/VersaoSistema.h"

std::string UrlBaseDataAnalytics;
std::string AutenticacaoDataAnalytics;

namespace {

// Atomics have no destructor to run, so a reporter still ending while the process
// exits finds them intact.
std::atomic<int> gIniciados{0};
std::atomic<int> gEmAndamento{0};

void ReporteConcluido() {
  gEmAndamento.fetch_sub(1);
  gEmAndamento.notify_all();
}

std::string NomeUsuario() {
  const char* vNome = std::getenv("USERNAME");
  return vNome != nullptr ? vNome : "";
}

}  // namespace

int detail::ReportesIniciados() { return gIniciados.load(); }

void detail::AguardaReportesEmAndamento() {
  for (int n = gEmAndamento.load(); n != 0; n = gEmAndamento.load()) {
    gEmAndamento.wait(n);
  }
}

void TThreadDataAnalyticsRest::EnviaRotina(const std::string& pUnit, const std::string& pRotina) noexcept {
  try {
    auto vThread = std::make_unique<TThreadDataAnalyticsRest>();
    vThread->vTipoEvento = TTipoEvento::Rotina;
    vThread->GeraCorpoRotina(pUnit, pRotina);
    vThread->Start();
    // From here the thread owns the reporter and frees it.
    (void)vThread.release();
  } catch (...) {
    // Reporting never disturbs the user: a reporter that could not start is dropped.
  }
}

void TThreadDataAnalyticsRest::GeraCorpoRotina(const std::string& pUnit, const std::string& pRotina) {
  nlohmann::ordered_json vCorpo;
  vCorpo["nomeUsuario"] = NomeUsuario();
  vCorpo["unit"] = pUnit;
  vCorpo["rotina"] = pRotina;
  vCorpo["cnpj"] = TFuncoes::FormataCNPJCPF(TSessao::FilialLogada().Cgc);
  vCorpo["nomeCnpj"] = TSessao::FilialLogada().Nomeempresa;
  vCorpo["versao"] = VersaoSistema();
  // A byte that is not UTF-8 (a user name in another encoding) is sent as U+FFFD
  // rather than dropping the report.
  vCorpoRequisicao = vCorpo.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void TThreadDataAnalyticsRest::EnviaEvento() {
  const std::string vRota = vTipoEvento == TTipoEvento::Rotina ? "/rotina" : "";
  TRESTBuilder vBuilder;
  const auto vExecutor = vBuilder.Tipo(TRESTRequestType::RequestPOST)
                             .UrlBase(UrlBaseDataAnalytics)
                             .Rota(vRota)
                             .CorpoJSON(vCorpoRequisicao)
                             .Autenticacao(AutenticacaoDataAnalytics)
                             .GeraExecutor();
  vExecutor->Executa();
}

void TThreadDataAnalyticsRest::Execute() {
  // The reporter thread needs no initialisation of its own on this platform (there
  // is no COM to set up), so the send runs directly. An error that leaves it ends
  // the thread.
  EnviaEvento();
}

void TThreadDataAnalyticsRest::Start() {
  gEmAndamento.fetch_add(1);
  try {
    std::thread([this] {
      try {
        Execute();
      } catch (...) {
        // The thread ends quietly; nobody is told.
      }
      delete this;
      ReporteConcluido();
    }).detach();
  } catch (...) {
    ReporteConcluido();
    throw;
  }
  gIniciados.fetch_add(1);
}

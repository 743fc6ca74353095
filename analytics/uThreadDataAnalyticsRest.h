#pragma once
// The usage report: when the main window is shown, one JSON event is posted to the
// route "/rotina" of the usage service from a thread that frees itself. Every failure
// on the way is swallowed; nothing is shown and nobody waits.

#include <cstdint>
#include <string>

enum class TTipoEvento : std::uint8_t {
  Rotina = 0,
  teInformacao = 1,
  teAlerta = 2,
  teErro = 3,
};

// Base address of the usage service and value of its "Authorization" header. Both
// start empty and nothing in the system assigns them, so no report leaves the machine.
extern std::string UrlBaseDataAnalytics;
extern std::string AutenticacaoDataAnalytics;

class TThreadDataAnalyticsRest {
public:
  // Starts one report of the routine pRotina of unit pUnit and returns at once. The
  // body is built here, on the caller's thread; when that fails (no branch logged),
  // no thread runs. Never raises.
  static void EnviaRotina(const std::string& pUnit, const std::string& pRotina) noexcept;

  // Builds vCorpoRequisicao: "nomeUsuario", "unit", "rotina", "cnpj", "nomeCnpj" and
  // "versao", in this order, every value escaped. Stored only when all six were obtained.
  void GeraCorpoRotina(const std::string& pUnit, const std::string& pRotina);
  // Posts vCorpoRequisicao to the route of vTipoEvento; the response is not read.
  void EnviaEvento();
  // The body of the reporter thread.
  void Execute();

  TTipoEvento vTipoEvento = TTipoEvento::Rotina;
  std::string vCorpoRequisicao;

private:
  // Runs Execute on a thread of its own, which deletes this object when it ends.
  void Start();
};

namespace detail {
// How many reporter threads have been started since the process began.
int ReportesIniciados();
// Returns once every started reporter thread has ended and freed itself.
void AguardaReportesEmAndamento();
}  // namespace detail

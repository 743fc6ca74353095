#include "analytics/uSessao.h"

#include <optional>

#include "common/errors.h"

namespace {
// Read and written on the user-interface thread only.
std::optional<TFiliais> gFilialLogada;
}  // namespace

TFiliais TSessao::FilialLogada() {
  if (!gFilialLogada) {
    throw EVantrel("Filial Logada não definida.");
  }
  return *gFilialLogada;
}

void TSessao::LogaFilial(const TFiliais& pFilial) { gFilialLogada = pFilial; }

void TSessao::DeslogaFilial() { gFilialLogada.reset(); }

// Fuzz target of a whole run: the input is a headquarters file followed by its branch
// files, each file after a line "--filial--" (at most three branches), consolidated as
// the command line does into a file of a folder on the memory file system. An error of
// the system is the expected answer to bad files.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "engine/Unificacao.h"
#include "fuzz/PastaTemporaria.h"

namespace {

constexpr std::string_view kSeparador = "\n--filial--\n";
constexpr std::size_t kMaximoFiliais = 3;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  std::string_view resto(reinterpret_cast<const char*>(dados), tamanho);
  std::vector<std::string_view> partes;
  for (auto pos = resto.find(kSeparador); pos != std::string_view::npos && partes.size() < kMaximoFiliais;
       pos = resto.find(kSeparador)) {
    partes.push_back(resto.substr(0, pos));
    resto.remove_prefix(pos + kSeparador.size());
  }
  partes.push_back(resto);

  const std::string matriz = TPastaTemporaria::Grava("matriz.txt", partes[0]);
  std::vector<std::string> filiais;
  for (std::size_t i = 1; i < partes.size(); ++i) {
    filiais.push_back(TPastaTemporaria::Grava("filial" + std::to_string(i) + ".txt", partes[i]));
  }
  try {
    (void)UnificaArquivos(matriz, filiais, TPastaTemporaria::Caminho() + "/consolidado.txt");
  } catch (const EVantrel&) {
  }
  return 0;
}

// Fuzz target of the reading of one block: the first input byte chooses the block (0, A,
// C, D, F, I, M, P or 1, by its value), and the rest is that block's lines of a
// headquarters file that the run reads alone. The file begins with the lines that put
// the reading at the block: a header, the lines of block 0 that the other blocks need,
// the block's opener and its establishment record where the block has one; what follows
// is read by the block's operation, and by the later ones. An error of the system is the
// expected answer to a bad file.

#include <cstdint>
#include <string>
#include <string_view>

#include "common/errors.h"
#include "engine/uClassUnificaArquivo.h"
#include "fuzz/PastaTemporaria.h"

namespace {

struct TInicioBloco {
  char Bloco;
  std::string_view Linhas;
};

constexpr std::string_view kCabecalho =
    "|0000|006|0|||01012025|31012025|EMPRESA VANTREL LTDA|12345678000195|SP|3550308||00|2|\r\n";
constexpr std::string_view kBloco0 =
    "|0001|0|\r\n|0110|1|1|1||\r\n|0140|MATRIZ|EMPRESA VANTREL LTDA|12345678000195|SP||3550308|||\r\n|0990|5|\r\n";

constexpr TInicioBloco kBlocos[] = {
    {'0', ""},
    {'A', "|A001|0|\r\n|A010|12345678000195|\r\n"},
    {'C', "|C001|0|\r\n|C010|12345678000195|2|\r\n"},
    {'D', "|D001|0|\r\n|D010|12345678000195|\r\n"},
    {'F', "|F001|0|\r\n|F010|12345678000195|\r\n"},
    {'I', "|I001|0|\r\n|I010|12345678000195|01||\r\n"},
    {'M', "|M001|0|\r\n"},
    {'P', "|P001|0|\r\n|P010|12345678000195|\r\n"},
    {'1', "|1001|0|\r\n"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho == 0) return 0;
  const TInicioBloco& inicio = kBlocos[dados[0] % std::size(kBlocos)];
  std::string arquivo(kCabecalho);
  if (inicio.Bloco != '0') arquivo += kBloco0;
  arquivo += inicio.Linhas;
  arquivo.append(reinterpret_cast<const char*>(dados) + 1, tamanho - 1);
  const std::string caminho = TPastaTemporaria::Grava("matriz.txt", arquivo);

  TClassUnificaArquivo unificacao;
  // One reading thread: each run is small, and the fuzzer measures one thread.
  unificacao.SetLinhasDeExecucao(1);
  try {
    (void)unificacao.GeraRegistros(caminho, {caminho});
  } catch (const EVantrel&) {
  }
  return 0;
}

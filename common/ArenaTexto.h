#pragma once
// Texts copied into blocks that never move: a view of a kept text stays valid for as
// long as the arena, however many texts follow it.

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

class TArenaTexto {
public:
  std::string_view Guarda(std::string_view texto) {
    if (MBlocos.empty() || MLivre + texto.size() > MTamanhoAtual) {
      // Each block twice the last, up to kTamanhoBloco: a few short texts take little.
      const std::size_t proximo = MBlocos.empty() ? kPrimeiroBloco : std::min(2 * MTamanhoAtual, kTamanhoBloco);
      MTamanhoAtual = std::max(proximo, texto.size());
      MBlocos.push_back(std::make_unique_for_overwrite<char[]>(MTamanhoAtual));
      MLivre = 0;
    }
    char* destino = MBlocos.back().get() + MLivre;
    std::memcpy(destino, texto.data(), texto.size());
    MLivre += texto.size();
    return {destino, texto.size()};
  }

private:
  static constexpr std::size_t kPrimeiroBloco = std::size_t{1} << 10;
  static constexpr std::size_t kTamanhoBloco = std::size_t{1} << 16;
  std::vector<std::unique_ptr<char[]>> MBlocos;
  std::size_t MTamanhoAtual = 0;
  std::size_t MLivre = 0;
};

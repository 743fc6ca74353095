#include "efd/efd_carregados.h"

#include <cstring>
#include <limits>

#include "efd/efd_base.h"

namespace {
constexpr std::size_t kTamanhoBloco = std::size_t{1} << 20;
}  // namespace

TEFD_Carregados::TEFD_Carregados() {
  NovoNo();  // index 0 stands for no node
}

TEFD_NoCarregado TEFD_Carregados::NovoNo() {
  const std::uint32_t no = MQuantidade;
  if (no == std::numeric_limits<std::uint32_t>::max()) RaiseUnificacao("Registros demais para um só arquivo.");
  if ((no >> kBitsPagina) == MPaginas.size()) MPaginas.push_back(std::make_unique<TNo[]>(std::size_t{1} << kBitsPagina));
  ++MQuantidade;
  return no;
}

TEFD_NoCarregado TEFD_Carregados::NovaRaiz() { return NovoNo(); }

const char* TEFD_Carregados::Guarda(std::string_view linha) {
  if (MBlocos.empty() || MLivre + linha.size() > kTamanhoBloco) {
    MBlocos.push_back(std::make_unique<char[]>(std::max(kTamanhoBloco, linha.size())));
    MLivre = 0;
  }
  char* destino = MBlocos.back().get() + MLivre;
  std::memcpy(destino, linha.data(), linha.size());
  MLivre += linha.size();
  return destino;
}

std::uint16_t TEFD_Carregados::IndiceArquivo(const std::string* arquivo) {
  for (std::size_t i = 0; i < MArquivos.size(); ++i) {
    if (MArquivos[i] == arquivo) return static_cast<std::uint16_t>(i);
  }
  MArquivos.push_back(arquivo);
  return static_cast<std::uint16_t>(MArquivos.size() - 1);
}

TEFD_NoCarregado TEFD_Carregados::Adiciona(const TEFD_RegistroBase& VFRegistro, std::string_view linhaEntrada,
                                            TEFD_NoCarregado pai, const std::string* arquivo) {
  const TEFD_NoCarregado no = NovoNo();
  TNo& novo = No(no);
  novo.Tipo = VFRegistro.Reg();
  novo.Arquivo = IndiceArquivo(arquivo);
  try {
    const std::string linha = VFRegistro.TextoLinha();
    novo.Texto = linha == linhaEntrada ? linhaEntrada.data() : Guarda(linha);
    novo.Tamanho = static_cast<std::uint32_t>(linha.size());
  } catch (const ERenderizacao& e) {
    novo.Texto = nullptr;
    novo.Tamanho = static_cast<std::uint32_t>(MErros.size());
    MErros.push_back(e);
  }
  TNo& mae = No(pai);
  if (mae.UltimoFilho == 0) {
    mae.PrimeiroFilho = no;
  } else {
    No(mae.UltimoFilho).Proximo = no;
  }
  mae.UltimoFilho = no;
  return no;
}

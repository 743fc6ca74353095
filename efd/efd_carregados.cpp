#include "efd/efd_carregados.h"

#include <limits>

#include "efd/efd_base.h"

TEFD_Carregados::TEFD_Carregados() {
  NovoNo();  // index 0 stands for no node
}

TEFD_NoCarregado TEFD_Carregados::NovoNo() {
  const std::uint32_t no = MQuantidade;
  if (no == std::numeric_limits<std::uint32_t>::max()) RaiseUnificacao("Registros demais para um só arquivo.");
  if ((no >> kBitsPagina) == MPaginas.size()) {
    MPaginas.push_back(std::make_unique<TNo[]>(std::size_t{1} << kBitsPagina));
  }
  ++MQuantidade;
  return no;
}

TEFD_NoCarregado TEFD_Carregados::NovaRaiz() { return NovoNo(); }

TEFD_NoCarregado TEFD_Carregados::Adiciona(const TEFD_RegistroBase& VFRegistro, const TLinhaReferencia& linhaEntrada,
                                            TEFD_NoCarregado pai) {
  const TEFD_NoCarregado no = NovoNo();
  TNo& novo = No(no);
  novo.Tipo = VFRegistro.Reg();
  try {
    std::string diferente;
    const bool igual = VFRegistro.TextoLinhaIgual(linhaEntrada, diferente);
    const std::string_view linha = igual ? linhaEntrada.Texto : MDiferentes.Guarda(diferente);
    novo.Texto = linha.data();
    novo.Ascii = igual && linhaEntrada.Imprimivel;
    novo.Tamanho = static_cast<std::uint32_t>(linha.size());
  } catch (const ERenderizacao& e) {
    novo.Texto = nullptr;
    novo.Tamanho = static_cast<std::uint32_t>(MErros.size());
    MErros.push_back(e);
  }
  Liga(no, pai);
  return no;
}

TEFD_NoCarregado TEFD_Carregados::AdicionaIgual(TEFD_TipoRegistro tipo, const TLinhaReferencia& linhaEntrada,
                                                TEFD_NoCarregado pai) {
  const TEFD_NoCarregado no = NovoNo();
  TNo& novo = No(no);
  novo.Tipo = tipo;
  novo.Texto = linhaEntrada.Texto.data();
  novo.Tamanho = static_cast<std::uint32_t>(linhaEntrada.Texto.size());
  novo.Ascii = linhaEntrada.Imprimivel;
  Liga(no, pai);
  return no;
}

void TEFD_Carregados::Liga(TEFD_NoCarregado no, TEFD_NoCarregado pai) {
  // Appended after its siblings: the parent points at its last child, and that one
  // back at the first.
  TNo& novo = No(no);
  TNo& mae = No(pai);
  if (mae.PrimeiroFilho == 0) {
    novo.Proximo = no;
  } else {
    TNo& ultimo = No(mae.PrimeiroFilho);
    novo.Proximo = ultimo.Proximo;
    ultimo.Proximo = no;
  }
  mae.PrimeiroFilho = no;
}

void TEFD_Carregados::Conclui() {
  for (TEFD_NoCarregado no = 0; no < MQuantidade; ++no) {
    const TEFD_NoCarregado ultimo = No(no).PrimeiroFilho;
    if (ultimo == 0) continue;
    No(no).PrimeiroFilho = No(ultimo).Proximo;
    No(ultimo).Proximo = 0;
  }
}

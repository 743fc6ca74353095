#pragma once
// Carried records. The records of blocks A, C, D and F are carried one for one from the
// input files to the consolidated file: never merged, never changed once their line is
// read. A large company's month holds millions of them, so none is kept as a record
// object. The engine reads each line into a record of its class (a short-lived object),
// renders it at once with that class's own rendering, and keeps a node of a few bytes:
// its kind, its line, where it came from and its children. When the rendered line equals
// the input line the node points into the loaded input; otherwise the rendered line is
// copied into the store. A rendering error waits on its node and is raised by the writer
// when it reaches that node, so that every reading error of the run comes first and the
// first rendering error in the file's order after them, as with full records.
//
// A block opener (A001, C001 ...) is a full record of the tree. Each input file's lines
// of its block are read on their own (two files at a time), into a store of that file
// under a root node; the opener keeps the roots in the order of the files
// (TEFD_RegistroBase::FilhosCarregados), and the writer lists them after it, depth
// first.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/ArenaTexto.h"
#include "common/Numeros.h"
#include "common/errors.h"
#include "efd/efd_consts.h"

class TEFD_RegistroBase;

// An input line that a record's line is compared with as it is written: its text, its
// fields split at every "|" (element 0 is the text before the first "|", element n
// field n) and, where known, what the decimal reading gave each field (a NaN value for
// the fields it did not read).
struct TLinhaReferencia {
  std::string_view Texto;
  std::span<const std::string_view> Campos;
  std::span<const TDecimalLido> Decimais;
  // The text is known to be printable ASCII alone (false: not known).
  bool Imprimivel = false;

  // What the decimal reading gave field n, where the reference tells.
  const TDecimalLido* Lido(std::size_t n) const { return n < Decimais.size() ? &Decimais[n] : nullptr; }
};

// A node of the store, by its index; 0 is no node.
using TEFD_NoCarregado = std::uint32_t;

class TEFD_Carregados {
public:
  TEFD_Carregados();
  TEFD_Carregados(const TEFD_Carregados&) = delete;
  TEFD_Carregados& operator=(const TEFD_Carregados&) = delete;

  // A root for the carried children of one opener.
  TEFD_NoCarregado NovaRaiz();
  // Renders the record and keeps it as a child of `pai`. `linhaEntrada` is the input
  // line it was read from: when the rendered line equals it, the node keeps a view of
  // its text, which must outlive the store's use.
  TEFD_NoCarregado Adiciona(const TEFD_RegistroBase& VFRegistro, const TLinhaReferencia& linhaEntrada,
                            TEFD_NoCarregado pai);
  // Keeps, as a child of `pai`, a record of kind `tipo` whose rendered line is known to
  // be its input line `linhaEntrada`, without rendering it.
  TEFD_NoCarregado AdicionaIgual(TEFD_TipoRegistro tipo, const TLinhaReferencia& linhaEntrada, TEFD_NoCarregado pai);
  // Puts every node's children in the order they were added: called once, after the
  // last Adiciona and before the nodes are walked.
  void Conclui();

  TEFD_TipoRegistro Tipo(TEFD_NoCarregado no) const { return No(no).Tipo; }
  bool TemFilhos(TEFD_NoCarregado no) const { return No(no).PrimeiroFilho != 0; }

  // The rendered line of a node, or the rendering error it raised.
  bool Falhou(TEFD_NoCarregado no) const { return No(no).Texto == nullptr; }
  std::string_view Linha(TEFD_NoCarregado no) const { return {No(no).Texto, No(no).Tamanho}; }
  // Whether the line is known to be ASCII alone: the input's own printable text.
  bool Ascii(TEFD_NoCarregado no) const { return No(no).Ascii; }
  const ERenderizacao& Erro(TEFD_NoCarregado no) const { return MErros[No(no).Tamanho]; }

  // Calls f(no) for every descendant of `raiz`, each before its own children.
  template <class F>
  void ParaCadaDescendente(TEFD_NoCarregado raiz, F&& f) const {
    std::vector<TEFD_NoCarregado> pilha;
    for (TEFD_NoCarregado no = No(raiz).PrimeiroFilho; no != 0 || !pilha.empty();) {
      if (no == 0) {
        no = No(pilha.back()).Proximo;
        pilha.pop_back();
        continue;
      }
      f(no);
      if (No(no).PrimeiroFilho != 0) {
        pilha.push_back(no);
        no = No(no).PrimeiroFilho;
      } else {
        no = No(no).Proximo;
      }
    }
  }

  // Nodes kept, roots included.
  std::size_t Quantidade() const { return MQuantidade; }

private:
  // 24 bytes: millions of them are kept. Until Conclui, each node's children form a
  // ring, so that a child is appended without a walk: PrimeiroFilho points at the last
  // child, and the last child's Proximo at the first. Conclui opens every ring.
  struct TNo {
    const char* Texto = nullptr;       // the line; none when rendering failed
    std::uint32_t Tamanho = 0;         // the line's length, or the index of its error
    std::uint32_t PrimeiroFilho = 0;
    std::uint32_t Proximo = 0;         // the next sibling
    TEFD_TipoRegistro Tipo{};
    bool Ascii = false;
  };

  // Nodes live in fixed pages, so that growing never copies them.
  static constexpr int kBitsPagina = 12;
  TNo& No(TEFD_NoCarregado no) { return MPaginas[no >> kBitsPagina][no & ((1u << kBitsPagina) - 1)]; }
  const TNo& No(TEFD_NoCarregado no) const {
    return MPaginas[no >> kBitsPagina][no & ((1u << kBitsPagina) - 1)];
  }
  TEFD_NoCarregado NovoNo();
  // Appends the node after the children of `pai`.
  void Liga(TEFD_NoCarregado no, TEFD_NoCarregado pai);

  std::vector<std::unique_ptr<TNo[]>> MPaginas;
  std::uint32_t MQuantidade = 0;
  std::vector<ERenderizacao> MErros;
  // Rendered lines that differ from their input.
  TArenaTexto MDiferentes;
};

// The carried children of a block opener: each file's records are read on their own,
// into a store of that file, under a root there; the opener lists them file by file.
class TEFD_FilhosCarregados {
public:
  struct TSegmento {
    const TEFD_Carregados* Loja = nullptr;
    TEFD_NoCarregado Raiz = 0;
  };

  void Acrescenta(const TEFD_Carregados& loja, TEFD_NoCarregado raiz) { MSegmentos.push_back({&loja, raiz}); }
  const std::vector<TSegmento>& Segmentos() const { return MSegmentos; }
  bool Vazio() const {
    for (const TSegmento& s : MSegmentos) {
      if (s.Loja->TemFilhos(s.Raiz)) return false;
    }
    return true;
  }
  // Calls f(loja, no) for every carried record, in the order of the file.
  template <class F>
  void ParaCada(F&& f) const {
    for (const TSegmento& s : MSegmentos) {
      s.Loja->ParaCadaDescendente(s.Raiz, [&](TEFD_NoCarregado no) { f(*s.Loja, no); });
    }
  }

private:
  std::vector<TSegmento> MSegmentos;
};

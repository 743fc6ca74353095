#pragma once
// The file writer: turns a record tree rooted at a 0000 into the ordered lines of a
// complete EFD file (blocks closed with their counts, block 9 appended). Saving the
// lines is engine/Salvamento's.

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "efd/efd_base.h"

class TEFD_Registro_0000;
class TEFD_Registro_9900;

// The lines of a file, in order: the lines the writer rendered and, where they stand,
// the lines of carried records, which stay where the run keeps them.
class TEFD_Linhas {
public:
  TEFD_Linhas() = default;
  // Lines given as text.
  TEFD_Linhas(std::initializer_list<std::string> linhas) : TEFD_Linhas(std::vector<std::string>(linhas)) {}
  explicit TEFD_Linhas(const std::vector<std::string>& linhas) {
    for (const std::string& linha : linhas) MSegmentos.push_back({linha});
  }

  // Calls f(std::string_view linha, bool ascii) with each line; `ascii` tells that the
  // line is known to be ASCII alone (false: not known).
  template <class F>
  void ParaCada(F&& f) const {
    for (const TSegmento& s : MSegmentos) {
      if (s.Loja == nullptr) {
        f(std::string_view(s.Linha), false);
        continue;
      }
      s.Loja->ParaCadaDescendente(s.Raiz, [&](TEFD_NoCarregado no) {
        if (!s.Loja->Falhou(no)) f(s.Loja->Linha(no), s.Loja->Ascii(no));
      });
    }
  }
  std::vector<std::string> Copia() const;
  // How many lines it holds as text of its own (not those of carried records).
  std::size_t QuantidadeRenderizadas() const {
    return static_cast<std::size_t>(
        std::count_if(MSegmentos.begin(), MSegmentos.end(), [](const TSegmento& s) { return s.Loja == nullptr; }));
  }
  // Appends the lines of `outras` after these.
  void Acrescenta(TEFD_Linhas&& outras) {
    for (TSegmento& s : outras.MSegmentos) MSegmentos.push_back(std::move(s));
  }

private:
  friend class TEFD_Arquivo;
  // A rendered line, or the carried descendants of one root.
  struct TSegmento {
    std::string Linha;
    const TEFD_Carregados* Loja = nullptr;
    TEFD_NoCarregado Raiz = 0;
  };
  std::vector<TSegmento> MSegmentos;
};

class TEFD_Arquivo {
public:
  // Receives the message of each record that cannot be rendered; the writer then goes
  // on without that line. Unset, such an error ends the call that met it.
  std::function<void(const std::string&)> OnAlerta;

  // The lines of the file, in order. The tree is left as it was; the closers and the
  // block 9 records that the writer creates belong to the writer, which must outlive
  // the lines, as must the tree's carried records.
  TEFD_Linhas MontaArquivo(TEFD_RegistroBase& VFBase);

  // The same file a part at a time, as the parts become ready: Inicia with the 0000,
  // Continua with each of its children in order (the record and its descendants), and
  // Conclui, which closes the last block and adds block 9. Each call answers the lines
  // that follow those answered before; together they are MontaArquivo's.
  TEFD_Linhas Inicia(const TEFD_RegistroBase& VFBase);
  TEFD_Linhas Continua(const TEFD_RegistroBase& VFRegistro);
  TEFD_Linhas Conclui();
  // The carried descendants of `raiz`, for a block opener given to Continua before its
  // carried records were read: they follow the lines answered so far, as they would
  // have followed the opener's own.
  TEFD_Linhas ContinuaCarregados(const TEFD_Carregados& loja, TEFD_NoCarregado raiz);

private:
  // Counts `quantos` records of the kind in block 9 (a 9900 for its code, if it has
  // none yet) and among the file's lines.
  void Conta(TEFD_TipoRegistro tipo, int quantos = 1);
  void Renderiza(const TEFD_RegistroBase& r, TEFD_Linhas& linhas, bool conta = true);
  void RenderizaCarregados(const TEFD_Carregados& loja, TEFD_NoCarregado raiz, TEFD_Linhas& linhas, bool conta);

  TEFD_Registros MCriados;
  // The block being written and its records so far.
  char MBloco = '0';
  int MNoBloco = 0;
  // Block 9: the lines counted, and a 9900 per code in order of first appearance.
  int MLinhas = 0;
  std::array<TEFD_Registro_9900*, QuantidadeTiposRegistro> MPorCodigo{};
  std::vector<TEFD_Registro_9900*> MContagens;
};

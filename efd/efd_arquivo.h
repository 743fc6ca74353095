#pragma once
// The file writer: turns a record tree rooted at a 0000 into the ordered lines of a
// complete EFD file (blocks closed with their counts, block 9 appended). Saving the
// lines is engine/Salvamento's.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "efd/efd_base.h"
#include "efd/efd_carregados.h"

class TEFD_Registro_0000;
class TEFD_Registro_9900;

// The lines of a file, in order: the lines the writer rendered and, where they stand,
// the carried lines, ready to be written.
class TEFD_Linhas {
public:
  TEFD_Linhas() = default;
  // Lines given as text.
  TEFD_Linhas(std::initializer_list<std::string> linhas) : TEFD_Linhas(std::vector<std::string>(linhas)) {}
  explicit TEFD_Linhas(const std::vector<std::string>& linhas) {
    for (const std::string& linha : linhas) MSegmentos.push_back({linha});
  }

  // In order, calls renderizada(std::string_view linha) with each line the writer
  // rendered (UTF-8) and pronta(const TLinhasProntas&) with each piece of carried lines.
  template <class F, class G>
  void ParaCada(F&& renderizada, G&& pronta) const {
    for (const TSegmento& s : MSegmentos) {
      if (s.Pronta == kNenhuma) {
        renderizada(std::string_view(s.Linha));
      } else {
        pronta(*MProntas[s.Pronta]);
      }
    }
  }
  // Every line, as text (UTF-8).
  std::vector<std::string> Copia() const;
  // About how many bytes its lines hold.
  std::size_t Tamanho() const {
    std::size_t bytes = 0;
    for (const TSegmento& s : MSegmentos) bytes += s.Pronta == kNenhuma ? s.Linha.size() + 2 : 0;
    for (const auto& p : MProntas) bytes += p->Bytes.size();
    return bytes;
  }
  // How many lines it holds as text of its own (not those of carried records).
  std::size_t QuantidadeRenderizadas() const {
    return static_cast<std::size_t>(std::count_if(MSegmentos.begin(), MSegmentos.end(),
                                                  [](const TSegmento& s) { return s.Pronta == kNenhuma; }));
  }
  // Appends the lines of `outras` after these.
  void Acrescenta(TEFD_Linhas&& outras) {
    for (TSegmento& s : outras.MSegmentos) {
      if (s.Pronta != kNenhuma) {
        MProntas.push_back(std::move(outras.MProntas[s.Pronta]));
        s.Pronta = MProntas.size() - 1;
      }
      MSegmentos.push_back(std::move(s));
    }
  }

private:
  friend class TEFD_Arquivo;
  static constexpr std::size_t kNenhuma = static_cast<std::size_t>(-1);
  // A rendered line, or a piece of carried lines by its place in MProntas.
  struct TSegmento {
    std::string Linha;
    std::size_t Pronta = kNenhuma;
  };
  std::vector<TSegmento> MSegmentos;
  std::vector<std::shared_ptr<const TLinhasProntas>> MProntas;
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
  // Carried lines of the block opener given to Continua last, read after it was given:
  // they follow the lines answered so far, as they would have followed the opener's own.
  TEFD_Linhas ContinuaCarregados(TLinhasProntas&& linhas);

  // What the file holds, as far as it was answered: the summary's sums of its lines, and
  // (after Conclui, as its block 9 says) the lines of each record code, block 9's own
  // included, in the order each code came first.
  const TSomasDoResumo& Somas() const { return MSomas; }
  std::vector<std::pair<std::string, std::int64_t>> Quantidades() const;

private:
  // Counts `quantos` records of the kind in block 9 (a 9900 for its code, if it has
  // none yet) and among the file's lines.
  void Conta(TEFD_TipoRegistro tipo, std::int64_t quantos = 1);
  void Renderiza(const TEFD_RegistroBase& r, TEFD_Linhas& linhas, bool conta = true);
  // Counts carried lines, in block 9 and in their block, and keeps them in `linhas`; a
  // rendering error after them is raised here, or told to OnAlerta.
  void AcrescentaCarregados(std::shared_ptr<const TLinhasProntas> prontas, TEFD_Linhas& linhas);

  TEFD_Registros MCriados;
  // The block being written and its records so far.
  char MBloco = '0';
  std::int64_t MNoBloco = 0;
  // Block 9: the lines counted, and a 9900 per code in order of first appearance.
  std::int64_t MLinhas = 0;
  std::array<TEFD_Registro_9900*, QuantidadeTiposRegistro> MPorCodigo{};
  std::vector<TEFD_Registro_9900*> MContagens;
  TSomasDoResumo MSomas;
};

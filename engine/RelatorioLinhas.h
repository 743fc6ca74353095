#pragma once
// What became of the input lines of a run. Every line of every input is carried (a
// line of its own in the consolidated file), merged (into a record of the company),
// rebuilt (an opener, a closer, block 9, a branch's header: the system writes its own)
// or neither; the lines of the last kind form the report, by record code, so that no
// line is lost without a word.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "efd/efd_resumo.h"

// The reported lines of one record code.
struct TLinhasRelatadas {
  std::string Codigo;  // field 1 of the lines, as the file holds it
  bool DoLeiaute = false;  // whether the code is a record of the layout
  std::size_t Quantidade = 0;
  // The first of them, in the order of the files and of their lines.
  std::string Arquivo;
  long long Linha = 0;
};

// The blocks of a file in the layout's order; a line whose code begins with no block's
// letter is counted in a place of its own after them.
inline constexpr std::string_view kBlocosDoArquivo = "0ACDFIMP19";

// What became of the lines of one input file, and the summary's figures of them.
struct TLinhasDoArquivo {
  std::string Arquivo;
  bool Matriz = false;
  // Every line read (blank lines and what follows 9999 are not lines of the file), and
  // by block (kBlocosDoArquivo, then those of no block).
  std::size_t Lidas = 0;
  std::array<std::size_t, kBlocosDoArquivo.size() + 1> PorBloco{};
  TSomasDoResumo Somas;
  // What the consolidated file leaves out of each amount by the rules: the VL_DOC of a
  // C100 of COD_SIT 02 to 05 and of an A100 of COD_SIT 02 (written without values), and
  // of 0900.REC_TOTAL_PERIODO what is not the sum of the blocks' revenues (the
  // consolidated 0900 writes that sum).
  std::array<std::int64_t, kQuantidadeValores> Fora{};
  std::size_t Carregadas = 0;
  std::size_t Unidas = 0;
  std::size_t Refeitas = 0;
  std::size_t Relatadas = 0;
  // Read as UTF-8 (and written in Windows-1252, as every line is).
  bool Utf8 = false;
};

class TRelatorioLinhas {
public:
  // `quantas` reported lines of the code, the first at the file and line; the files come
  // in list order, each file's codes in the order of their first lines.
  void Relata(std::string_view codigo, bool doLeiaute, const std::string& arquivo, long long linha,
              std::size_t quantas = 1);

  // By record code, in the order their first lines were met.
  const std::vector<TLinhasRelatadas>& Relatadas() const { return MRelatadas; }
  bool TemRelatadas() const { return !MRelatadas.empty(); }
  // Each input, in list order.
  std::vector<TLinhasDoArquivo> Arquivos;

  // A line for each record code, with how many lines and where the first one is,
  // each begun by two blanks, without a line break at the end.
  std::string Linhas() const;
  // The report of a run that succeeded, as the faces show it: the files read as UTF-8,
  // then a title and Linhas(). Empty when there is nothing to say.
  std::string Texto() const;

private:
  std::vector<TLinhasRelatadas> MRelatadas;
  // Each code's place in MRelatadas.
  std::unordered_map<std::string, std::size_t> MPorCodigo;
};

#pragma once
// What became of the input lines of a run. Every line of every input is carried (a
// line of its own in the consolidated file), merged (into a record of the company),
// rebuilt (an opener, a closer, block 9, a branch's header: the system writes its own)
// or neither; the lines of the last kind form the report, by record code, so that no
// line is lost without a word.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The reported lines of one record code.
struct TLinhasRelatadas {
  std::string Codigo;  // field 1 of the lines, as the file holds it
  bool DoLeiaute = false;  // whether the code is a record of the layout
  std::size_t Quantidade = 0;
  // The first of them, in the order of the files and of their lines.
  std::string Arquivo;
  long long Linha = 0;
};

// What became of the lines of one input file.
struct TLinhasDoArquivo {
  std::string Arquivo;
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

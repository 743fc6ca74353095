#pragma once
// The unify command without its dialogs, shared by the window and the command line:
// consolidates the input files (the headquarters file first, then the branches) and
// saves the consolidated file. Nothing is written when any step fails.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/RelatorioLinhas.h"
#include "engine/Resumo.h"

// The steps of a run, in the order they start: the blocks as they are read, then the
// file put together and saved.
inline constexpr std::array<std::string_view, 12> kEtapasUnificacao{
    "Cabeçalho", "Bloco 0", "Bloco A", "Bloco C", "Bloco D", "Bloco F",
    "Bloco I",   "Bloco M", "Bloco P", "Bloco 1", "Montando o arquivo", "Gravando"};

// VfFiliais: the headquarters file first, then the branch files. Fails with the first
// error of checking, reading, consolidating, rendering or saving. Before any record is
// read it checks, in this order: the output path (an existing target that is not a
// regular file, a missing folder, one of the inputs); the same file given twice, by
// identity (a link, "./" or another spelling is the same file); inputs that cannot be
// read or are not regular files; a 0000 first line in every input; the headquarters'
// company (CNPJ base) and period in every branch. The messages name the file.
// VfSaida "-" (kSaidaPadrao) writes the consolidated file on standard output once the
// whole run has succeeded.
// `VfEtapa`, when given, is told each step of kEtapasUnificacao as it starts; a run
// refused by the checks above tells none, and a failing run stops at its step.
// Answers what became of the input lines: the lines that the consolidated file neither
// carries nor merges are its report (TRelatorioLinhas::Texto). `VfEstrito` makes such
// lines an error: the run fails with the report in its message and writes nothing.
// Writing over an input would lose it: fails with EArquivo at `VfSaida` ("O arquivo de
// saída não pode ser um dos arquivos de entrada.") when it is one of `entradas`, by
// identity (a link or another spelling is the same file); "-" is standard output.
void VerificaSaidaNaoEhEntrada(const std::vector<std::string>& entradas, const std::string& VfSaida);

// With it, the run's summary (TResumo), of the files read and of the file written.
struct TResultadoUnificacao {
  TRelatorioLinhas Relatorio;
  TResumo Resumo;
};
TResultadoUnificacao UnificaArquivos(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais,
                                     const std::string& VfSaida,
                                     const std::function<void(std::string_view)>& VfEtapa = {}, bool VfEstrito = false);

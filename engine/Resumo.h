#pragma once
// The summary of a run that an accountant reconciles before handing the consolidated
// file over: for each input file (the headquarters first, then each branch in list
// order) and for the consolidated file, its establishments, its lines (what became of
// them, and by block) and the amounts a reconciliation starts from
// (kValoresDoResumo); and, for each amount, the consolidated value beside the sum of
// the files', whether they agree to the cent, and where the rules make them differ,
// why. Everything comes from what the run read and wrote: the input files' figures as
// their lines were read, the consolidated file's as its lines were written.
//
// Its faces are functions of it: the text table of the command line (TextoResumo), the
// JSON (JsonResumo), the table the window shows (TabelaResumo) and its CSV (CsvResumo).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "efd/efd_resumo.h"
#include "engine/RelatorioLinhas.h"

class TEFD_Arquivo;

// The figures of one file. Amounts in cents, each line's rounded half away from zero as
// its record writes it.
struct TFigurasDoArquivo {
  std::string Arquivo;
  // "matriz" or "filial"; empty for the consolidated file.
  std::string Papel;
  // The CNPJ of each 0140, in the file's order.
  std::vector<std::string> Estabelecimentos;
  std::size_t Linhas = 0;
  // By block, in kBlocosDoArquivo's order, then the lines of a code of no block.
  std::array<std::size_t, kBlocosDoArquivo.size() + 1> PorBloco{};
  // What became of the lines. Of the consolidated file's: carried, a line of an input
  // each; merged, a record of the company; rebuilt, an opener, a closer or block 9.
  std::size_t Carregadas = 0;
  std::size_t Unidas = 0;
  std::size_t Refeitas = 0;
  std::size_t Relatadas = 0;
  std::array<std::int64_t, kQuantidadeValores> Valores{};
};

// One amount of kValoresDoResumo checked: the consolidated value and the sum of the
// files' values, in cents; Motivo says why they differ, when they do.
struct TConferencia {
  std::string Valor;  // "C100.VL_DOC"
  std::int64_t Consolidado = 0;
  std::int64_t SomaDosArquivos = 0;
  bool Confere = false;
  std::string Motivo;
};

struct TResumo {
  std::vector<TFigurasDoArquivo> Arquivos;
  TFigurasDoArquivo Consolidado;
  std::vector<TConferencia> Conferencia;
};

// The summary of a run that wrote `consolidado` (Conclui done) to `saida` from the
// files whose lines `arquivos` counted.
TResumo MontaResumo(const std::vector<TLinhasDoArquivo>& arquivos, const TEFD_Arquivo& consolidado,
                    const std::string& saida);

// An amount in cents as Brazilians write it: "1.234,56" with `milhares`, "1234,56"
// without.
std::string ValorNoResumo(std::int64_t centavos, bool milhares = true);

// The summary as a table: a header row (the figure, each input file, the consolidated
// file, the sum of the files, whether they agree, why not), then a row per figure.
// Diverge marks the amounts whose consolidated value and sum differ.
struct TLinhaDoResumo {
  std::vector<std::string> Celulas;
  bool Diverge = false;
};
std::vector<TLinhaDoResumo> TabelaResumo(const TResumo& resumo, bool milhares = true);

// The table aligned in columns for a terminal (UTF-8), the reasons of the differences
// under it; ends with a line break.
std::string TextoResumo(const TResumo& resumo);
// {"arquivos": [...], "consolidado": {...}, "conferencia": [...]}, UTF-8, amounts as
// numbers with at most two decimals.
std::string JsonResumo(const TResumo& resumo);
// The table as a Brazilian spreadsheet opens it: Windows-1252, ";" between fields, a
// decimal comma, CR LF; a field holding ";", a quote or a line break is quoted, its
// quotes doubled.
std::string CsvResumo(const TResumo& resumo);

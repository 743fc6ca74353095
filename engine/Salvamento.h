#pragma once
// Saving the consolidated file: its lines encoded in Windows-1252, each followed by
// CR LF, either in a file that replaces its target only once complete, or on standard
// output.

#include <string>

#include "efd/efd_arquivo.h"

// The output path that stands for standard output.
inline constexpr const char* kSaidaPadrao = "-";

// Checks an output path before any work is done, so that a run that could not save
// fails before it reads anything. kSaidaPadrao passes. A symbolic link is followed to
// the file it names, which is the one saving replaces or creates. Fails with EArquivo
// when that file exists and is not a regular file ("O arquivo de saída não é um
// arquivo comum: é um FIFO.", at the path given) or when its folder does not exist
// ("A pasta do arquivo de saída não existe.", at the folder). Answers the file that
// saving writes: the path itself, or the file its link names.
std::string VerificaSaida(const std::string& caminho);

// Saves the lines at `caminho`, checked as VerificaSaida does. The lines go to a
// temporary file beside the target (a link's target, not the link), flushed to disk
// and renamed into place only once complete: an existing file is replaced only by a
// complete one, and a link stays a link. A replaced file keeps its permissions; a new
// one gets those of the user's umask. kSaidaPadrao writes the lines on standard
// output. Fails with EArquivo naming `caminho`.
void SalvaLinhas(const TEFD_Linhas& linhas, const std::string& caminho);

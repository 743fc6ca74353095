#pragma once
// Saving the consolidated file: its lines encoded in Windows-1252, each followed by
// CR LF, either in a file that replaces its target only once complete, or on standard
// output.

#include <memory>
#include <string>

#include "efd/efd_arquivo.h"

// The output path that stands for standard output, and its name in messages.
inline constexpr const char* kSaidaPadrao = "-";
inline constexpr const char* kNomeDaSaidaPadrao = "saída padrão";

// Checks an output path before any work is done, so that a run that could not save
// fails before it reads anything. kSaidaPadrao passes. A symbolic link is followed to
// the file it names, which is the one saving replaces or creates. Fails with EArquivo
// when that file exists and is not a regular file ("O arquivo de saída não é um
// arquivo comum: é um FIFO.", at the path given) or when its folder does not exist
// ("A pasta do arquivo de saída não existe.", at the folder). Answers the file that
// saving writes: the path itself, or the file its link names.
std::string VerificaSaida(const std::string& caminho);

// Saves the lines at `caminho`, checked as VerificaSaida does. The lines go to a
// temporary file beside the target (a link's target, not the link), without a name
// until it is complete (a file system without unnamed files gets a short hidden one),
// flushed to disk and renamed into place only then: an existing file is replaced only
// by a complete one, a link stays a link, and any name the file system takes is a valid
// target. A replaced file gives the new one its permissions (never set-user-ID or
// set-group-ID) and, where the user may, its owner and group; a new one gets those of
// the user's umask. kSaidaPadrao writes the lines on standard output. Fails with
// EArquivo naming `caminho` (kNomeDaSaidaPadrao for standard output).
void SalvaLinhas(const TEFD_Linhas& linhas, const std::string& caminho);
// The same saving of bytes written as they stand (a text already in its encoding).
void SalvaBytes(std::string bytes, const std::string& caminho);

// The same saving, given the lines a part at a time as they become ready: the parts are
// encoded and written on threads of their own while the caller goes on (who waits while
// the parts not yet encoded pass 16 MiB), and Conclui puts the file in
// place once the last part is given (for standard output, the file is an unnamed one of
// the temporary folder, which Conclui copies there: what reaches it cannot be taken
// back).
// Destroyed before Conclui, the saving is abandoned: its temporary file is removed and
// the target left as it was. The checks of the path come first, in the constructor.
class TGravacao {
public:
  // `comNome`: the temporary file has its hidden name from the start, as on a file
  // system without unnamed files.
  explicit TGravacao(const std::string& caminho, bool comNome = false);
  ~TGravacao();
  TGravacao(const TGravacao&) = delete;
  TGravacao& operator=(const TGravacao&) = delete;

  void Acrescenta(TEFD_Linhas linhas);
  // The bytes given that wait to be encoded.
  std::size_t Retidos() const;
  // Fails with EArquivo naming the path given.
  void Conclui();

private:
  struct TEstado;
  std::unique_ptr<TEstado> M;
};

// Makes SIGINT, SIGTERM and SIGHUP remove the named temporary file of a saving in
// progress and write `aviso` (which must live to the end) on standard error before they
// end the process as they would; and makes a file-size limit fail the write that passes
// it, reported as any write error, instead of killing the process (SIGXFSZ ignored).
void TrataInterrupcoes(const char* aviso);

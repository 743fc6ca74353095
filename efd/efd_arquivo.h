#pragma once
// The file writer: turns a record tree rooted at a 0000 into the ordered lines of a
// complete EFD file (blocks closed with their counts, block 9 appended), and saves
// lines as the output file.

#include <functional>
#include <string>
#include <vector>

#include "efd/efd_base.h"

class TEFD_Registro_0000;

class TEFD_Arquivo {
public:
  // Receives the message of each record that cannot be rendered; the writer then goes
  // on without that line. Unset, such an error ends MontaArquivo.
  std::function<void(const std::string&)> OnAlerta;

  // The lines of the file, in order. The tree is left as it was; the closers and the
  // block 9 records that the writer creates belong to the writer.
  std::vector<std::string> MontaArquivo(TEFD_RegistroBase& VFBase);

private:
  TEFD_Registros MCriados;
};

// Saves the lines in Windows-1252, each followed by CR LF, through a temporary file
// beside the target that is renamed into place only once complete: an existing file
// is replaced only by a complete one. Fails with EArquivo naming the path.
void SalvaLinhas(const std::vector<std::string>& linhas, const std::string& caminho);

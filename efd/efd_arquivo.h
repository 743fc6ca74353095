#pragma once
// The file writer: turns a record tree rooted at a 0000 into the ordered lines of a
// complete EFD file (blocks closed with their counts, block 9 appended). Saving the
// lines is engine/Salvamento's.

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

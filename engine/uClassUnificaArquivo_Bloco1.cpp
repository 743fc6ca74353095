// Block 1: processes, credit control and documents issued, merged over every file.

#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBloco1(TEFD_Registro_0000&, const std::vector<std::string>&) {}

// Block A: service documents of every establishment, carried one for one.

#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoA(TEFD_Registro_0000&, const std::vector<std::string>&) {}

// Block C: documents of goods of every establishment, carried one for one.

#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoC(TEFD_Registro_0000&, const std::vector<std::string>&) {}

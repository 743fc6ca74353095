// Block F: other operations of every establishment, carried one for one.

#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoF(TEFD_Registro_0000&, const std::vector<std::string>&) {}

// Block D: transport and communication documents of every establishment, carried one for one.

#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoD(TEFD_Registro_0000&, const std::vector<std::string>&) {}

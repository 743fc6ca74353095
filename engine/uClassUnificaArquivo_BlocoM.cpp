// Block M: one PIS/COFINS apportionment for the whole company.

#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoM(TEFD_Registro_0000&, const std::vector<std::string>&) {}

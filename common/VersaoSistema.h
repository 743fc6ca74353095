#pragma once
// The version text of this build, shown in the window's caption and sent by the usage
// report. It comes from the build (VANTREL_VERSAO_SISTEMA).

#include <string>

const std::string& VersaoSistema();

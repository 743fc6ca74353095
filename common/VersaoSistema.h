#pragma once
// The version text of this build, shown in the window's caption and sent by the usage
// report. It comes from the build (VANTREL_VERSAO_SISTEMA).

#include <string>

inline const std::string& VersaoSistema() {
  static const std::string vVersao = VANTREL_VERSAO_SISTEMA;
  return vVersao;
}

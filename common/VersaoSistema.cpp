/*
 * Returns the build's version text, made into a string once.
 */
#include "common/VersaoSistema.h"

const std::string& VersaoSistema() {
  static const std::string vVersao = VANTREL_VERSAO_SISTEMA;
  return vVersao;
}

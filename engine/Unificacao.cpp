#include "engine/Unificacao.h"

#include <filesystem>
#include <system_error>

#include "common/errors.h"
#include "efd/efd_arquivo.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Whether two paths name the same existing file, also through links or another spelling.
bool MesmoArquivo(const std::string& a, const std::string& b) {
  std::error_code erro;
  return std::filesystem::equivalent(a, b, erro);
}

}  // namespace

void UnificaArquivos(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais,
                     const std::string& VfSaida) {
  // Writing over an input would lose it; refuse before anything is read.
  std::vector<std::string> entradas = VfFiliais;
  entradas.push_back(VfMatriz);
  for (const std::string& entrada : entradas) {
    if (MesmoArquivo(entrada, VfSaida)) {
      RaiseEm<EArquivo>("O arquivo de saída não pode ser um dos arquivos de entrada.", VfSaida, 0);
    }
  }
  TClassUnificaArquivo unificacao;
  const TArvoreUnificada arvore = unificacao.GeraRegistros(VfMatriz, VfFiliais);
  TEFD_Arquivo arquivo;
  SalvaLinhas(arquivo.MontaArquivo(*arvore.Raiz), VfSaida);
}

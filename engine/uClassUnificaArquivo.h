#pragma once
// The unification engine: from the headquarters file and the list of all input files
// it builds one record tree rooted at a 0000, which the file writer turns into the
// consolidated file.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "efd/efd_bloco_0.h"
#include "engine/FuncoesVantrel.h"

// The tree of one run and the owner of every record in it.
struct TArvoreUnificada {
  std::unique_ptr<TEFD_Registros> Registros;
  TEFD_Registro_0000* Raiz = nullptr;
};

class TClassUnificaArquivo {
public:
  // VfFiliais: the headquarters file first, then the branch files. Each file is read
  // from disk once; every operation walks that same copy. Catches nothing: the first
  // error ends the run, named with its file and line when it comes from a line.
  TArvoreUnificada GeraRegistros(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais);

private:
  void GeraMatriz(TEFD_Registro_0000& VfRaiz, const std::string& VfMatriz);
  void GeraBloco0(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  TEFD_Registro_0001* LocalizaRegistro0001() const;

  // The file as loaded the first time the run asked for it.
  const TArquivoEntrada& Arquivo(const std::string& caminho);
  // The current record of a kind, or a failure naming the line's record when the
  // file has not opened one yet.
  template <class T>
  T& Pai(T* registro, std::string_view codigoFilho, std::string_view codigoPai) const;

  TEFD_Registros* MRegistros = nullptr;
  std::map<std::string, TArquivoEntrada> MArquivos;

  // Each member holds the record of its kind created last: the current one, under
  // which the records of later lines are appended. None is reset between files.
  TEFD_Registro_0000* MReg0000 = nullptr;
  TEFD_Registro_0001* MReg0001 = nullptr;
  TEFD_Registro_0140* MReg0140 = nullptr;
  TEFD_Registro_0150* MReg0150 = nullptr;
  TEFD_Registro_0190* MReg0190 = nullptr;
  TEFD_Registro_0200* MREG0200 = nullptr;
  TEFD_Registro_0400* MReg0400 = nullptr;
  TEFD_Registro_0450* MReg0450 = nullptr;
  TEFD_Registro_0500* MReg0500 = nullptr;
  TEFD_Registro_0900* MReg0900 = nullptr;
  // COD_VER of the headquarters' 0000; 0 until GeraMatriz has read it.
  int MVersaoLeiaute = 0;
};

#pragma once
// The unification engine: from the headquarters file and the list of all input files
// it builds one record tree rooted at a 0000, which the file writer turns into the
// consolidated file.

#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_1.h"
#include "engine/FuncoesVantrel.h"
#include "engine/LeituraRegistro.h"

// The first child of `pai` of the record's class, other than the record itself, whose
// members `chaves` equal the record's.
template <class T, class... M>
T* PrimeiroFilhoIgual(const TEFD_RegistroBase& pai, const T& modelo, M T::*... chaves) {
  for (TEFD_RegistroBase* filho : pai.Itens()) {
    if (filho == &modelo || filho->Reg() != modelo.Reg()) continue;
    auto* candidato = dynamic_cast<T*>(filho);
    if (candidato != nullptr && ((candidato->*chaves == modelo.*chaves) && ...)) return candidato;
  }
  return nullptr;
}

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
  // The block operations, each in a source file of its own (uClassUnificaArquivo_BlocoX.cpp).
  void GeraBlocoA(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoC(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoD(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoF(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoM(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBloco1(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);

  // The file as loaded the first time the run asked for it.
  const TArquivoEntrada& Arquivo(const std::string& caminho);
  // Runs the table of an operation over each file in list order.
  void PercorreArquivos(const std::vector<std::string>& VfFiliais, std::span<const TTratadorLinha> tabela);

  // A new record of the run, known to come from the line being read.
  template <class T, class... Args>
  T* Novo(const TListaCampos& c, Args&&... args) {
    T* r = MRegistros->Novo<T>(std::forward<Args>(args)...);
    r->SetOrigem(MArquivoAtual, c.Linha());
    return r;
  }
  // A new record with the fields `de` to `ate` of the line read into it, appended to `pai`.
  template <class T, class... Args>
  T* NovoFilho(TEFD_RegistroBase& pai, const TListaCampos& c, int de, int ate, Args&&... args) {
    T* r = Novo<T>(c, std::forward<Args>(args)...);
    LeCampos(*r, c, de, ate);
    pai.Itens().Add(r);
    return r;
  }
  // The current record of a parent kind, which must have been read from the same file
  // as the line: otherwise the line's record would hang under another file's parent.
  template <class T>
  T& Pai(T* registro, const TListaCampos& c, std::string_view codigoPai) const {
    if (registro == nullptr || registro->ArquivoOrigem() != MArquivoAtual) FaltaPai(c, codigoPai);
    return *registro;
  }
  [[noreturn]] static void FaltaPai(const TListaCampos& c, std::string_view codigoPai);

  TEFD_Registros* MRegistros = nullptr;
  std::map<std::string, TArquivoEntrada> MArquivos;
  // The file being read, as the run's records keep it.
  const std::string* MArquivoAtual = nullptr;

  // Each member holds the record of its kind created last: the current one, under
  // which the records of later lines of the same file are appended.
  TEFD_Registro_0000* MReg0000 = nullptr;
  TEFD_Registro_0001* MReg0001 = nullptr;
  // Block A

  // Block C

  // Block D

  // Block F

  // Block M

  // Block 1
  TEFD_Registro_1001* MReg1001 = nullptr;
  TEFD_Registro_1010_PisCofins* MReg1010 = nullptr;
  TEFD_Registro_1020_PisCofins* MReg1020 = nullptr;
  TEFD_Registro_1050* MReg1050 = nullptr;
  TEFD_Registro_1100PisCofins* MReg1100 = nullptr;
  TEFD_Registro_1500PisCofins* MReg1500 = nullptr;
  TEFD_Registro_1900PisCofins* MReg1900 = nullptr;

  // Block 0 tables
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

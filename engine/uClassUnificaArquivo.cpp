#include "engine/uClassUnificaArquivo.h"

#include "common/Texto.h"
#include "common/errors.h"

namespace {

// An integer field that may be empty: empty gives `vazio`.
int InteiroOuVazio(std::string_view campo, int vazio) { return campo.empty() ? vazio : StrToInt(campo); }

}  // namespace

const TArquivoEntrada& TClassUnificaArquivo::Arquivo(const std::string& caminho) {
  auto it = MArquivos.find(caminho);
  if (it == MArquivos.end()) it = MArquivos.emplace(caminho, TArquivoEntrada::Carrega(caminho)).first;
  return it->second;
}

template <class T>
T& TClassUnificaArquivo::Pai(T* registro, std::string_view codigoFilho, std::string_view codigoPai) const {
  if (registro == nullptr) {
    RaiseUnificacao("Registro " + std::string(codigoFilho) + " encontrado antes de qualquer registro " +
                    std::string(codigoPai) + ".");
  }
  return *registro;
}

TArvoreUnificada TClassUnificaArquivo::GeraRegistros(const std::string& VfMatriz,
                                                     const std::vector<std::string>& VfFiliais) {
  TArvoreUnificada arvore;
  arvore.Registros = std::make_unique<TEFD_Registros>();
  MRegistros = arvore.Registros.get();
  arvore.Raiz = MRegistros->Novo<TEFD_Registro_0000>(TTipoArquivo::PisCofins);

  GeraMatriz(*arvore.Raiz, VfMatriz);
  // Block 0 is filled last, but its records hang under the 0001, so it comes first
  // in the file.
  GeraBloco0(*arvore.Raiz, VfFiliais);
  return arvore;
}

// ---------------------------------------------------------------------------
// Header of the headquarters: 0000 from its first line; 0001, 0100 and 0110 from the
// next four.

void TClassUnificaArquivo::GeraMatriz(TEFD_Registro_0000& VfRaiz, const std::string& VfMatriz) {
  MReg0000 = &VfRaiz;
  const TArquivoEntrada& arquivo = Arquivo(VfMatriz);

  bool temCabecalho = false;
  const TTratadorLinha primeiraLinha[] = {
      {"0000", [&](const TListaCampos& c) {
         temCabecalho = true;
         TEFD_Registro_0000& r = VfRaiz;
         r.MCodVer = StrToInt(c[2]);
         MVersaoLeiaute = r.MCodVer;
         r.MTipo_Escrit = StrToInt(c[3]);
         r.MInd_Sit_Esp = InteiroOuVazio(c[4], -1);
         r.MNum_Rec_Anterior = Texto(c[5]);
         r.MDtIni = ConverteData(c[6]);
         r.MDtFin = ConverteData(c[7]);
         r.MNome = Texto(c[8]);
         r.MCnpj = Texto(c[9]);
         r.MUf = Texto(c[10]);
         r.MCodMun = StrToInt(c[11]);
         r.MSuframa = Texto(c[12]);
         r.MInd_Nat_Pj = StrToInt(c[13]);
         r.MIndAtiv = StrToInt(c[14]);
       }},
  };
  PercorreLinhas(arquivo, primeiraLinha, 0, 1);
  // A file that does not open with a 0000 is not a headquarters file: without its
  // header the consolidated file would be rejected.
  if (!temCabecalho) {
    RaiseEm<EUnificacao>("O arquivo da matriz não começa com o registro 0000.", VfMatriz,
                         arquivo.Linhas().empty() ? 0 : arquivo.Linhas().front().Numero);
  }

  const TTratadorLinha proximasLinhas[] = {
      {"0001", [&](const TListaCampos& c) {
         auto* r = MRegistros->Novo<TEFD_Registro_0001>();
         r->MIndMov = StrToInt(c[2]);
         VfRaiz.Itens().Add(r);
         MReg0001 = r;
       }},
      {"0100", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0001, "0100", "0001");
         auto* r = MRegistros->Novo<TEFD_Registro_0100>();
         r->MNome = Texto(c[2]);
         r->MCpf = Texto(c[3]);
         r->MCrc = Texto(c[4]);
         r->MCnpj = Texto(c[5]);
         r->MCep = StrToInt(c[6]);
         r->MEndereco = Texto(c[7]);
         r->MNum = Texto(c[8]);
         r->MCompl = Texto(c[9]);
         r->MBairro = Texto(c[10]);
         r->MFone = Texto(c[11]);
         r->MFax = Texto(c[12]);
         r->MEmail = Texto(c[13]);
         r->MCodMun = StrToInt(c[14]);
         pai.Itens().Add(r);
       }},
      {"0110", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0001, "0110", "0001");
         auto* r = MRegistros->Novo<TEFD_Registro_0110>(MVersaoLeiaute);
         r->MCod_Inc_Trib = StrToInt(c[2]);
         r->MInd_Apro_Cred = InteiroOuVazio(c[3], 0);
         r->MCod_Tipo_Cont = StrToInt(c[4]);
         if (!Trim(c[5]).empty()) r->MInd_Reg_Cum = StrToInt(c[5]);
         pai.Itens().Add(r);
       }},
  };
  PercorreLinhas(arquivo, proximasLinhas, 1, 4);
}

TEFD_Registro_0001* TClassUnificaArquivo::LocalizaRegistro0001() const {
  for (TEFD_RegistroBase* r : MReg0000->Itens()) {
    if (auto* r0001 = dynamic_cast<TEFD_Registro_0001*>(r)) return r0001;
  }
  RaiseUnificacao("Registro 0001 não encontrado.");
}

// ---------------------------------------------------------------------------
// Block 0 tables of every file: each 0140 keeps its own lines; the charts of
// accounts are merged without repeats; the revenue compositions are summed.

void TClassUnificaArquivo::GeraBloco0(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  MReg0000 = &VfRaiz;
  MReg0001 = LocalizaRegistro0001();
  TColecaoRegistro0500 contas;
  TColecaoRegistro0900 receitas;

  const TTratadorLinha tabela[] = {
      {"0140", [&](const TListaCampos& c) {
         auto* r = MRegistros->Novo<TEFD_Registro_0140>();
         r->MCod_Est = Texto(c[2]);
         r->MNome = Texto(c[3]);
         r->MCnpj = Texto(c[4]);
         r->MUf = Texto(c[5]);
         r->MIe = Texto(c[6]);
         r->MCod_Mun = StrToInt(c[7]);
         r->MIm = Texto(c[8]);
         r->MSuframa = Texto(c[9]);
         MReg0001->Itens().Add(r);
         MReg0140 = r;
       }},
      {"0150", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0140, "0150", "0140");
         auto* r = MRegistros->Novo<TEFD_Registro_0150>();
         r->MCodPart = Texto(c[2]);
         r->MNome = Texto(c[3]);
         r->MCodPais = StrToInt(c[4]);
         r->MCnpj = Texto(c[5]);
         r->MCpf = Texto(c[6]);
         r->MIe = Texto(c[7]);
         r->MCodMun = StrToInt(c[8]);
         r->MSuframa = Texto(c[9]);
         r->MEndereco = Texto(c[10]);
         r->MNum = Texto(c[11]);
         r->MCompl = Texto(c[12]);
         r->MBairro = Texto(c[13]);
         pai.Itens().Add(r);
         MReg0150 = r;
       }},
      {"0190", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0140, "0190", "0140");
         auto* r = MRegistros->Novo<TEFD_Registro_0190>();
         r->MUnid = Texto(c[2]);
         r->MDescr = Texto(c[3]);
         pai.Itens().Add(r);
         MReg0190 = r;
       }},
      {"0200", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0140, "0200", "0140");
         auto* r = MRegistros->Novo<TEFD_Registro_0200>(TTipoArquivo::PisCofins, MReg0000->MCodVer);
         r->MCodItem = Texto(c[2]);
         r->MDescrItem = Texto(c[3]);
         r->MCodBarra = Texto(c[4]);
         r->MCodAntItem = Texto(c[5]);
         r->MUnidInv = Texto(c[6]);
         r->MTipoItem = StrToInt(c[7]);
         r->MCodNcm = Texto(c[8]);
         r->MExIpi = Texto(c[9]);
         r->MCodGen = InteiroOuVazio(c[10], 0);
         r->MAliqIcms = ConverteDecimal(c[12]);
         pai.Itens().Add(r);
         MREG0200 = r;
       }},
      {"0400", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0140, "0400", "0140");
         auto* r = MRegistros->Novo<TEFD_Registro_0400>();
         r->MCodNat = Texto(c[2]);
         r->MDescrNat = Texto(c[3]);
         pai.Itens().Add(r);
         MReg0400 = r;
       }},
      {"0450", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0140, "0450", "0140");
         auto* r = MRegistros->Novo<TEFD_Registro_0450>();
         r->MCodInf = Texto(c[2]);
         r->MTxt = Texto(c[3]);
         pai.Itens().Add(r);
         MReg0450 = r;
       }},
      {"0500", [&](const TListaCampos& c) {
         auto* r = MRegistros->Novo<TEFD_Registro_0500>();
         r->MTipoArquivo = TTipoArquivo::PisCofins;
         r->MDtAlt = ConverteData(c[2]);
         r->MCodNatCc = Texto(c[3]);
         r->MIndCta = Texto(c[4]);
         r->MNivel = StrToInt(c[5]);
         r->MCodCta = Texto(c[6]);
         r->MNomeCta = Texto(c[7]);
         r->MCodCtaRef = Texto(c[8]);
         r->MCnpjEst = Texto(c[9]);
         contas.Adicionar(r);
         MReg0500 = r;
       }},
      {"0900", [&](const TListaCampos& c) {
         auto* r = MRegistros->Novo<TEFD_Registro_0900>();
         r->MRec_Total_Bloco_A = StrToFloatDef(c[2]);
         r->MRec_NRB_Bloco_A = StrToFloatDef(c[3]);
         r->MRec_Total_Bloco_C = StrToFloatDef(c[4]);
         r->MRec_NRB_Bloco_C = StrToFloatDef(c[5]);
         r->MRec_Total_Bloco_D = StrToFloatDef(c[6]);
         r->MRec_NRB_Bloco_D = StrToFloatDef(c[7]);
         r->MRec_Total_Bloco_F = StrToFloatDef(c[8]);
         r->MRec_NRB_Bloco_F = StrToFloatDef(c[9]);
         r->MRec_Total_Bloco_I = StrToFloatDef(c[10]);
         r->MRec_NRB_Bloco_I = StrToFloatDef(c[11]);
         r->MRec_Total_Bloco_1 = StrToFloatDef(c[12]);
         r->MRec_NRB_Bloco_1 = StrToFloatDef(c[13]);
         receitas.Adicionar(r);
         MReg0900 = r;
       }},
  };
  for (const std::string& caminho : VfFiliais) PercorreLinhas(Arquivo(caminho), tabela);

  for (int i = 0; i < contas.Count(); ++i) MReg0001->Itens().Add(contas.get(i));
  if (receitas.Count() > 0) MReg0001->Itens().Add(receitas.retornaUnico(*MRegistros));
}

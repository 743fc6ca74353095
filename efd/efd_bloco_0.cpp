#include "efd/efd_bloco_0.h"

#include <array>

#include "common/Texto.h"
#include "common/Windows1252.h"
#include "common/errors.h"

namespace {

// An IE that says the establishment is exempt is written empty.
bool IeIsenta(std::string_view ie) {
  const std::string valor = UpperCase(Trim(ie));
  return valor == "ISENTO" || valor == "ISENTA";
}

}  // namespace

// ---------------------------------------------------------------------------
// 0000

namespace {
constexpr std::array<TEFD_TipoRegistro, 25> kFilhos0000 = {
    rgEFD0001, rgEFD0990, rgEFDA001, rgEFDA990, rgEFDC001, rgEFDC990, rgEFDF001, rgEFDD001, rgEFDD990,
    rgEFDE001, rgEFDE990, rgEFDG001, rgEFDG990, rgEFDH001, rgEFDH990, rgEFD1001, rgEFD1990, rgEFD9001,
    rgEFD9990, rgEFDM001, rgEFDM990, rgEFDK001, rgEFDK990, rgEFDB001, rgEFDB990};
constexpr std::array<std::string_view, 18> kNomes0000 = {
    "COD_VER", "COD_FIN", "DT_INI",     "DT_FIN",        "NOME",        "CNPJ",
    "CPF",     "UF",      "IE",         "COD_MUN",       "IM",          "SUFRAMA",
    "IND_PERFIL", "IND_ATIV", "Tipo_Escrit", "Ind_Sit_Esp", "Num_Rec_Anterior", "Ind_Nat_Pj"};
using R0000 = TEFD_Registro_0000;
constexpr TCampoResposta<R0000> kRespostas0000[] = {
    {"COD_VER", &R0000::MCodVer},       {"COD_FIN", &R0000::MCodFin},
    {"COD_MUN", &R0000::MCodMun},       {"IND_ATIV", &R0000::MIndAtiv},
    {"TIPO_ESCRIT", &R0000::MTipo_Escrit}, {"IND_SIT_ESP", &R0000::MInd_Sit_Esp},
    {"IND_NAT_PJ", &R0000::MInd_Nat_Pj}, {"DT_INI", &R0000::MDtIni},
    {"DT_FIN", &R0000::MDtFin},         {"NOME", &R0000::MNome},
    {"CNPJ", &R0000::MCnpj},            {"CPF", &R0000::MCpf},
    {"UF", &R0000::MUf},                {"IE", &R0000::MIe},
    {"IM", &R0000::MIm},                {"SUFRAMA", &R0000::MSuframa},
    {"IND_PERFIL", &R0000::MIndPerfil}, {"NUM_REC_ANTERIOR", &R0000::MNum_Rec_Anterior},
    {"COD_PART", +[](const R0000&) -> Variant { return std::string(); }},
};
}  // namespace

TEFD_Registro_0000::TEFD_Registro_0000(TTipoArquivo TipoArquivo)
    : TEFD_RegistroBase(rgEFD0000, kFilhos0000, kNomes0000), MTipoArquivo(TipoArquivo) {}

void TEFD_Registro_0000::MontaCampos(TEFD_LineBuilder& b) const {
  switch (MTipoArquivo) {
    case TTipoArquivo::PisCofins:
      b.AddInteiroFixo(MCodVer, 3);       // COD_VER
      b.AddInteiro(MTipo_Escrit, 1);      // TIPO_ESCRIT
      if (MInd_Sit_Esp < 0) {             // IND_SIT_ESP
        b.AddVazio();
      } else {
        b.AddInteiro(MInd_Sit_Esp, 1);
      }
      b.AddString(MNum_Rec_Anterior, 41);  // NUM_REC_ANTERIOR
      b.AddDate(MDtIni);                   // DT_INI
      b.AddDate(MDtFin);                   // DT_FIN
      b.AddString(MNome, 100);             // NOME
      b.AddStringFixo(MCnpj, 14);          // CNPJ
      b.AddStringFixo(MUf, 2);             // UF
      b.AddInteiroFixo(MCodMun, 7);        // COD_MUN
      b.AddStringFixo(MSuframa, 9);        // SUFRAMA
      b.AddInteiroFixo(MInd_Nat_Pj, 2);    // IND_NAT_PJ
      b.AddInteiroFixo(MIndAtiv, 1);       // IND_ATIV
      break;
    case TTipoArquivo::Fiscal:
      b.AddInteiroFixo(MCodVer, 3);   // COD_VER
      b.AddInteiro(MCodFin, 1);       // COD_FIN
      b.AddDate(MDtIni);              // DT_INI
      b.AddDate(MDtFin);              // DT_FIN
      b.AddString(MNome, 100);        // NOME
      b.AddStringFixo(MCnpj, 14);     // CNPJ
      b.AddStringFixo(MCpf, 11);      // CPF
      b.AddStringFixo(MUf, 2);        // UF
      b.AddString(MIe, 14);           // IE
      b.AddInteiroFixo(MCodMun, 7);   // COD_MUN
      b.AddString(MIm, 0);            // IM
      b.AddStringFixo(MSuframa, 9);   // SUFRAMA
      b.AddString(MIndPerfil, 1);     // IND_PERFIL
      b.AddInteiro(MIndAtiv, 1);      // IND_ATIV
      break;
    case TTipoArquivo::Contabil:
      break;
  }
}

Variant TEFD_Registro_0000::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0000>(*this, kRespostas0000, UpperCase(VFNomeCampo));
}

// ---------------------------------------------------------------------------
// 0001

namespace {
constexpr std::array<TEFD_TipoRegistro, 16> kFilhos0001 = {
    rgEFD0002, rgEFD0005, rgEFD0015, rgEFD0100, rgEFD0110, rgEFD0140, rgEFD0150, rgEFD0190,
    rgEFD0200, rgEFD0300, rgEFD0400, rgEFD0450, rgEFD0460, rgEFD0500, rgEFD0600, rgEFD0900};
constexpr std::array<std::string_view, 1> kNomes0001 = {"IND_MOV"};
constexpr TCampoResposta<TEFD_Registro_0001> kRespostas0001[] = {{"IND_MOV", &TEFD_Registro_0001::MIndMov}};
}  // namespace

TEFD_Registro_0001::TEFD_Registro_0001() : TEFD_RegistroBase(rgEFD0001, kFilhos0001, kNomes0001) {}

void TEFD_Registro_0001::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddInteiro(MIndMov, 1);  // IND_MOV
}

Variant TEFD_Registro_0001::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<TEFD_Registro_0001>(*this, kRespostas0001, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0100

namespace {
constexpr std::array<std::string_view, 13> kNomes0100 = {"NOME", "CPF", "CRC",  "CNPJ", "CEP",   "END",    "NUM",
                                                        "COMPL", "BAIRRO", "FONE", "FAX", "EMAIL", "COD_MUN"};
using R0100 = TEFD_Registro_0100;
constexpr TCampoResposta<R0100> kRespostas0100[] = {
    {"NOME", &R0100::MNome},   {"CPF", &R0100::MCpf},       {"CRC", &R0100::MCrc},       {"CNPJ", &R0100::MCnpj},
    {"CEP", &R0100::MCep},     {"END", &R0100::MEndereco},  {"NUM", &R0100::MNum},       {"COMPL", &R0100::MCompl},
    {"BAIRRO", &R0100::MBairro}, {"FONE", &R0100::MFone},   {"FAX", &R0100::MFax},       {"EMAIL", &R0100::MEmail},
    {"COD_MUN", &R0100::MCodMun},
};
}  // namespace

TEFD_Registro_0100::TEFD_Registro_0100() : TEFD_RegistroBase(rgEFD0100, NenhumTipoRegistro, kNomes0100) {}

void TEFD_Registro_0100::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MNome, 100);       // NOME
  b.AddStringFixo(MCpf, 11);     // CPF
  b.AddString(MCrc, 15);         // CRC
  b.AddStringFixo(MCnpj, 14);    // CNPJ
  b.AddInteiroFixo(MCep, 8);     // CEP
  b.AddString(MEndereco, 60);    // END
  b.AddString(MNum, 0);          // NUM
  b.AddString(MCompl, 60);       // COMPL
  b.AddString(MBairro, 60);      // BAIRRO
  b.AddString(MFone, 11);        // FONE
  b.AddString(MFax, 11);         // FAX
  b.AddString(MEmail, 0);        // EMAIL
  b.AddInteiroFixo(MCodMun, 7);  // COD_MUN
}

Variant TEFD_Registro_0100::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0100>(*this, kRespostas0100, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0110

namespace {
constexpr std::array<std::string_view, 4> kNomes0110 = {"Cod_Inc_Trib", "Ind_Apro_Cred", "Cod_Tipo_Cont",
                                                        "Ind_Reg_Cum"};
using R0110 = TEFD_Registro_0110;
constexpr TCampoResposta<R0110> kRespostas0110[] = {
    {"Cod_Inc_Trib", &R0110::MCod_Inc_Trib},
    {"Ind_Apro_Cred", &R0110::MInd_Apro_Cred},
    {"Cod_Tipo_Cont", &R0110::MCod_Tipo_Cont},
    {"Ind_Reg_Cum", &R0110::MInd_Reg_Cum},
};
}  // namespace

TEFD_Registro_0110::TEFD_Registro_0110(int VfVersaoLeiaute)
    : TEFD_RegistroBase(rgEFD0110, NenhumTipoRegistro, kNomes0110) {
  MVersaoLeiaute = VfVersaoLeiaute;
}

void TEFD_Registro_0110::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddInteiroFixo(MCod_Inc_Trib, 1);  // COD_INC_TRIB
  if (MInd_Apro_Cred > 0) {            // IND_APRO_CRED
    b.AddInteiroFixo(MInd_Apro_Cred, 1);
  } else {
    b.AddString("", 1);
  }
  b.AddInteiroFixo(MCod_Tipo_Cont, 1);  // COD_TIPO_CONT
  if (MVersaoLeiaute >= 3) {            // IND_REG_CUM
    if (MInd_Reg_Cum > 0) {
      b.AddInteiroFixo(MInd_Reg_Cum, 1);
    } else {
      b.AddString("", 1);
    }
  }
}

Variant TEFD_Registro_0110::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0110>(*this, kRespostas0110, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0140

namespace {
constexpr std::array<TEFD_TipoRegistro, 5> kFilhos0140 = {rgEFD0150, rgEFD0190, rgEFD0200, rgEFD0400, rgEFD0450};
constexpr std::array<std::string_view, 8> kNomes0140 = {"Cod_Est", "Nome",    "Cnpj", "Uf",
                                                        "Ie",      "Cod_Mun", "Im",   "Suframa"};
using R0140 = TEFD_Registro_0140;
constexpr TCampoResposta<R0140> kRespostas0140[] = {
    {"Cod_Est", &R0140::MCod_Est}, {"Nome", &R0140::MNome},       {"Cnpj", &R0140::MCnpj}, {"Uf", &R0140::MUf},
    {"Ie", &R0140::MIe},           {"Cod_Mun", &R0140::MCod_Mun}, {"Im", &R0140::MIm},     {"Suframa", &R0140::MSuframa},
};
}  // namespace

TEFD_Registro_0140::TEFD_Registro_0140() : TEFD_RegistroBase(rgEFD0140, kFilhos0140, kNomes0140) {}

void TEFD_Registro_0140::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MCod_Est, 60);                   // COD_EST
  b.AddString(MNome, 100);                     // NOME
  b.AddStringFixo(MCnpj, 14);                  // CNPJ
  b.AddString(MUf, 2);                         // UF
  b.AddString(IeIsenta(MIe) ? "" : MIe, 14);   // IE
  b.AddInteiroFixo(MCod_Mun, 7);               // COD_MUN
  b.AddString(MIm, 0);                         // IM
  b.AddString(MSuframa, 9);                    // SUFRAMA
}

Variant TEFD_Registro_0140::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0140>(*this, kRespostas0140, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0150

namespace {
constexpr std::array<TEFD_TipoRegistro, 1> kFilhos0150 = {rgEFD0175};
constexpr std::array<std::string_view, 12> kNomes0150 = {"COD_PART", "NOME",    "COD_PAIS", "CNPJ",
                                                         "CPF",      "IE",      "COD_MUN",  "SUFRAMA",
                                                         "END",      "NUM",     "COMPL",    "BAIRRO"};
using R0150 = TEFD_Registro_0150;
constexpr TCampoResposta<R0150> kRespostas0150[] = {
    {"COD_PART", &R0150::MCodPart},
    {"NOME", &R0150::MNome},
    {"COD_PAIS", &R0150::MCodPais},
    {"CNPJ", &R0150::MCnpj},
    {"CPF", &R0150::MCpf},
    {"IE", &R0150::MIe},
    {"COD_MUN", &R0150::MCodMun},
    {"SUFRAMA", +[](const R0150& r) -> Variant { return r.Suframa(); }},
    {"END", &R0150::MEndereco},
    {"NUM", &R0150::MNum},
    {"COMPL", &R0150::MCompl},
    {"BAIRRO", &R0150::MBairro},
};
}  // namespace

TEFD_Registro_0150::TEFD_Registro_0150() : TEFD_RegistroBase(rgEFD0150, kFilhos0150, kNomes0150) {}

std::string TEFD_Registro_0150::Suframa() const {
  return QuantidadeCaracteres(Trim(MSuframa)) == 8 ? " " + MSuframa : MSuframa;
}

void TEFD_Registro_0150::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MCodPart, 60);                  // COD_PART
  b.AddString(MNome, 100);                    // NOME
  b.AddInteiro(MCodPais, 5);                  // COD_PAIS
  b.AddStringFixo(MCnpj, 14);                 // CNPJ
  b.AddStringFixo(MCpf, 11);                  // CPF
  b.AddString(IeIsenta(MIe) ? "" : MIe, 14);  // IE
  b.AddInteiroFixo(MCodMun, 7);               // COD_MUN
  b.AddStringFixo(Suframa(), 9);              // SUFRAMA
  b.AddString(MEndereco, 60);                 // END
  b.AddString(MNum, 0);                       // NUM
  b.AddString(MCompl, 60);                    // COMPL
  b.AddString(MBairro, 60);                   // BAIRRO
}

Variant TEFD_Registro_0150::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0150>(*this, kRespostas0150, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0190

namespace {
constexpr std::array<std::string_view, 2> kNomes0190 = {"UNID", "DESCR"};
constexpr TCampoResposta<TEFD_Registro_0190> kRespostas0190[] = {
    {"UNID", &TEFD_Registro_0190::MUnid},
    {"DESCR", &TEFD_Registro_0190::MDescr},
};
}  // namespace

TEFD_Registro_0190::TEFD_Registro_0190() : TEFD_RegistroBase(rgEFD0190, NenhumTipoRegistro, kNomes0190) {}

void TEFD_Registro_0190::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MUnid, 6);   // UNID
  b.AddString(MDescr, 0);  // DESCR
}

Variant TEFD_Registro_0190::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<TEFD_Registro_0190>(*this, kRespostas0190, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0200

namespace {
constexpr std::array<TEFD_TipoRegistro, 5> kFilhos0200 = {rgEFD0205, rgEFD0206, rgEFD0210, rgEFD0220, rgEFD0221};
constexpr std::array<std::string_view, 12> kNomes0200 = {"COD_ITEM", "DESCR_ITEM", "COD_BARRA", "COD_ANT_ITEM",
                                                         "UNID_INV", "TIPO_ITEM",  "COD_NCM",   "EX_IPI",
                                                         "COD_GEN",  "COD_LST",    "ALIQ_ICMS", "CEST"};
using R0200 = TEFD_Registro_0200;
constexpr TCampoResposta<R0200> kRespostas0200[] = {
    {"COD_ITEM", &R0200::MCodItem},   {"DESCR_ITEM", &R0200::MDescrItem}, {"COD_BARRA", &R0200::MCodBarra},
    {"COD_ANT_ITEM", &R0200::MCodAntItem}, {"UNID_INV", &R0200::MUnidInv}, {"COD_NCM", &R0200::MCodNcm},
    {"EX_IPI", &R0200::MExIpi},       {"TIPO_ITEM", &R0200::MTipoItem},   {"COD_GEN", &R0200::MCodGen},
    {"COD_LST", &R0200::MCodLst},     {"ALIQ_ICMS", &R0200::MAliqIcms},
};
}  // namespace

TEFD_Registro_0200::TEFD_Registro_0200(TTipoArquivo TipoArquivo, int VfVersaoLeiaute)
    : TEFD_RegistroBase(rgEFD0200, kFilhos0200, kNomes0200), MTipoArquivo(TipoArquivo) {
  MVersaoLeiaute = VfVersaoLeiaute;
}

void TEFD_Registro_0200::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MCodItem, 60);        // COD_ITEM
  b.AddString(MDescrItem, 0);       // DESCR_ITEM
  b.AddString(MCodBarra, 0);        // COD_BARRA
  b.AddString(MCodAntItem, 60);     // COD_ANT_ITEM
  b.AddString(MUnidInv, 6);         // UNID_INV
  b.AddInteiroFixo(MTipoItem, 2);   // TIPO_ITEM
  b.AddString(MCodNcm, 8);          // COD_NCM
  b.AddString(MExIpi, 3);           // EX_IPI
  b.AddInteiroFixo(MCodGen, 2);     // COD_GEN
  b.AddString("", 4);               // COD_LST, always empty
  b.AddFloat(MAliqIcms, 6, 2);      // ALIQ_ICMS
  if (MTipoArquivo == TTipoArquivo::Fiscal && MVersaoLeiaute > 10) {
    b.AddString(MCodCest, 7);       // CEST
  }
}

Variant TEFD_Registro_0200::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0200>(*this, kRespostas0200, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0400

namespace {
constexpr std::array<std::string_view, 2> kNomes0400 = {"COD_NAT", "DESCR_NAT"};
constexpr TCampoResposta<TEFD_Registro_0400> kRespostas0400[] = {
    {"COD_NAT", &TEFD_Registro_0400::MCodNat},
    {"DESCR_NAT", &TEFD_Registro_0400::MDescrNat},
};
}  // namespace

TEFD_Registro_0400::TEFD_Registro_0400() : TEFD_RegistroBase(rgEFD0400, NenhumTipoRegistro, kNomes0400) {}

void TEFD_Registro_0400::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MCodNat, 10);   // COD_NAT
  b.AddString(MDescrNat, 0);  // DESCR_NAT
}

Variant TEFD_Registro_0400::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<TEFD_Registro_0400>(*this, kRespostas0400, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0450

namespace {
constexpr std::array<std::string_view, 2> kNomes0450 = {"COD_INF", "TXT"};
constexpr TCampoResposta<TEFD_Registro_0450> kRespostas0450[] = {
    {"COD_INF", &TEFD_Registro_0450::MCodInf},
    {"TXT", &TEFD_Registro_0450::MTxt},
};
}  // namespace

TEFD_Registro_0450::TEFD_Registro_0450() : TEFD_RegistroBase(rgEFD0450, NenhumTipoRegistro, kNomes0450) {}

void TEFD_Registro_0450::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MCodInf, 6);  // COD_INF
  b.AddString(MTxt, 0);     // TXT
}

Variant TEFD_Registro_0450::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<TEFD_Registro_0450>(*this, kRespostas0450, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0500

namespace {
constexpr std::array<std::string_view, 6> kNomes0500 = {"DT_ALT", "COD_ NAT_CC", "IND_CTA", "NIVEL", "COD_CTA",
                                                        "NOME_CTA"};
using R0500 = TEFD_Registro_0500;
constexpr TCampoResposta<R0500> kRespostas0500[] = {
    {"DT_ALT", &R0500::MDtAlt},         {"COD_ NAT_CC", &R0500::MCodNatCc}, {"IND_CTA", &R0500::MIndCta},
    {"COD_CTA", &R0500::MCodCta},       {"NOME_CTA", &R0500::MNomeCta},     {"COD_CTA_REF", &R0500::MCodCtaRef},
    {"CNPJ_EST", &R0500::MCnpjEst},     {"NIVEL", &R0500::MNivel},
};
}  // namespace

TEFD_Registro_0500::TEFD_Registro_0500() : TEFD_RegistroBase(rgEFD0500, NenhumTipoRegistro, kNomes0500) {}

void TEFD_Registro_0500::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddDate(MDtAlt);              // DT_ALT
  b.AddStringFixo(MCodNatCc, 2);  // COD_NAT_CC
  b.AddStringFixo(MIndCta, 1);    // IND_CTA
  b.AddInteiro(MNivel, 5);        // NIVEL
  b.AddString(MCodCta, 60);       // COD_CTA
  b.AddString(MNomeCta, 60);      // NOME_CTA
  if (MTipoArquivo == TTipoArquivo::PisCofins) {
    b.AddString(MCodCtaRef, 60);  // COD_CTA_REF
    b.AddString(MCnpjEst, 14);    // CNPJ_EST
  }
}

Variant TEFD_Registro_0500::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0500>(*this, kRespostas0500, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0900

namespace {
constexpr std::array<std::string_view, 14> kNomes0900 = {
    "REC_TOTAL_BLOCO_A", "REC_NRB_BLOCO_A", "REC_TOTAL_BLOCO_C", "REC_NRB_BLOCO_C", "REC_TOTAL_BLOCO_D",
    "REC_NRB_BLOCO_D",   "REC_TOTAL_BLOCO_F", "REC_NRB_BLOCO_F", "REC_TOTAL_BLOCO_I", "REC_NRB_BLOCO_I",
    "REC_TOTAL_BLOCO_1", "REC_NRB_BLOCO_1",   "REC_TOTAL_PERIODO", "REC_TOTAL_NRB_PERIODO"};
using R0900 = TEFD_Registro_0900;
// The twelve stored block values in layout order; the totals follow them.
constexpr std::array<double R0900::*, 12> kValores0900 = {
    &R0900::MRec_Total_Bloco_A, &R0900::MRec_NRB_Bloco_A, &R0900::MRec_Total_Bloco_C, &R0900::MRec_NRB_Bloco_C,
    &R0900::MRec_Total_Bloco_D, &R0900::MRec_NRB_Bloco_D, &R0900::MRec_Total_Bloco_F, &R0900::MRec_NRB_Bloco_F,
    &R0900::MRec_Total_Bloco_I, &R0900::MRec_NRB_Bloco_I, &R0900::MRec_Total_Bloco_1, &R0900::MRec_NRB_Bloco_1};
constexpr TCampoResposta<R0900> kRespostas0900[] = {
    {"REC_TOTAL_BLOCO_A", &R0900::MRec_Total_Bloco_A},
    {"REC_NRB_BLOCO_A", &R0900::MRec_NRB_Bloco_A},
    {"REC_TOTAL_BLOCO_C", &R0900::MRec_Total_Bloco_C},
    {"REC_NRB_BLOCO_C", &R0900::MRec_NRB_Bloco_C},
    {"REC_TOTAL_BLOCO_D", &R0900::MRec_Total_Bloco_D},
    {"REC_NRB_BLOCO_D", &R0900::MRec_NRB_Bloco_D},
    {"REC_TOTAL_BLOCO_F", &R0900::MRec_Total_Bloco_F},
    {"REC_NRB_BLOCO_F", &R0900::MRec_NRB_Bloco_F},
    {"REC_TOTAL_BLOCO_I", &R0900::MRec_Total_Bloco_I},
    {"REC_NRB_BLOCO_I", &R0900::MRec_NRB_Bloco_I},
    {"REC_TOTAL_BLOCO_1", &R0900::MRec_Total_Bloco_1},
    {"REC_NRB_BLOCO_1", &R0900::MRec_NRB_Bloco_1},
    {"REC_TOTAL_PERIODO", +[](const R0900& r) -> Variant { return r.Rec_Total_Periodo(); }},
    {"REC_TOTAL_NRB_PERIODO", +[](const R0900& r) -> Variant { return r.Rec_Total_NRB_Periodo(); }},
};
}  // namespace

TEFD_Registro_0900::TEFD_Registro_0900() : TEFD_RegistroBase(rgEFD0900, NenhumTipoRegistro, kNomes0900) {}

double TEFD_Registro_0900::Rec_Total_Periodo() const {
  return MRec_Total_Bloco_A + MRec_Total_Bloco_C + MRec_Total_Bloco_D + MRec_Total_Bloco_F + MRec_Total_Bloco_I +
         MRec_Total_Bloco_1;
}

double TEFD_Registro_0900::Rec_Total_NRB_Periodo() const {
  return MRec_NRB_Bloco_A + MRec_NRB_Bloco_C + MRec_NRB_Bloco_D + MRec_NRB_Bloco_F + MRec_NRB_Bloco_I +
         MRec_NRB_Bloco_1;
}

void TEFD_Registro_0900::MontaCampos(TEFD_LineBuilder& b) const {
  for (const auto valor : kValores0900) b.AddFloat(this->*valor, 20, 2);  // REC_TOTAL_BLOCO_A .. REC_NRB_BLOCO_1
  b.AddFloat(Rec_Total_Periodo(), 20, 2);                                 // REC_TOTAL_PERIODO
  b.AddFloat(Rec_Total_NRB_Periodo(), 20, 2);                             // REC_TOTAL_NRB_PERIODO
}

Variant TEFD_Registro_0900::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<R0900>(*this, kRespostas0900, VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0990

namespace {
constexpr std::array<std::string_view, 1> kNomes0990 = {"QTD_LIN_0"};
}  // namespace

TEFD_Registro_0990::TEFD_Registro_0990() : TEFD_RegistroContagem(rgEFD0990, kNomes0990, false) {}

// ---------------------------------------------------------------------------
// Lists

bool TColecaoRegistro0500::Adicionar(TEFD_Registro_0500* pItem) {
  if (pItem == nullptr) return false;
  if (MChaves.emplace(pItem->MCodCta, pItem->MDtAlt.Valor, pItem->MCodCtaRef).second) MItens.push_back(pItem);
  return true;
}

TEFD_Registro_0500* TColecaoRegistro0500::get(int pIndice) const {
  if (pIndice < 0 || pIndice >= Count()) RaiseListaIndice(pIndice);
  return MItens[static_cast<std::size_t>(pIndice)];
}

bool TColecaoRegistro0900::Adicionar(TEFD_Registro_0900* pItem) {
  MItens.push_back(pItem);
  return true;
}

TEFD_Registro_0900* TColecaoRegistro0900::get(int pIndice) const {
  if (pIndice < 0 || pIndice >= Count()) RaiseListaIndice(pIndice);
  return MItens[static_cast<std::size_t>(pIndice)];
}

TEFD_Registro_0900* TColecaoRegistro0900::retornaUnico(TEFD_Registros& dono) const {
  auto* unico = dono.Novo<TEFD_Registro_0900>();
  for (const auto* item : MItens) {
    for (const auto valor : kValores0900) unico->*valor += item->*valor;
  }
  return unico;
}

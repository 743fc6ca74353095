#pragma once
// Complementary records (block 1): judicial and administrative processes, adjustments
// of contribution bases, the control of PIS and COFINS credits carried between
// periods and the consolidation of documents issued.

#include <span>
#include <string>

#include "efd/efd_base.h"

// 1001 — opening of block 1. IND_MOV is a number here, where M001 holds a text.
class TEFD_Registro_1001 : public TEFD_RegistroLeiaute<TEFD_Registro_1001> {
public:
  TEFD_Registro_1001();
  std::span<const TCampo<TEFD_Registro_1001>> Campos() const;

  int MIndMov = 0;
};

// 1010 — judicial process.
class TEFD_Registro_1010_PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_1010_PisCofins> {
public:
  TEFD_Registro_1010_PisCofins();
  std::span<const TCampo<TEFD_Registro_1010_PisCofins>> Campos() const;

  std::string vNUM_PROC;
  std::string vID_SEC_JUD;
  std::string vID_VARA;
  std::string vIND_NAT_ACAO;
  std::string vDESC_DEC_JUD;
  TDateTime vDT_SENT_JUD;
};

// 1020 — administrative process.
class TEFD_Registro_1020_PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_1020_PisCofins> {
public:
  TEFD_Registro_1020_PisCofins();
  std::span<const TCampo<TEFD_Registro_1020_PisCofins>> Campos() const;

  std::string vNUM_PROC;
  std::string vIND_NAT_ACAO;
  TDateTime vDT_DEC_ADM;
};

// 1050 — detail of the adjustments of contribution bases.
class TEFD_Registro_1050 : public TEFD_RegistroLeiaute<TEFD_Registro_1050> {
public:
  TEFD_Registro_1050();
  std::span<const TCampo<TEFD_Registro_1050>> Campos() const;

  TDateTime vDtRef;
  std::string vIndAjBc;
  std::string vCnpj;
  double vVlAjTot = 0;
  double vVlAjCST01 = 0;
  double vVlAjCST02 = 0;
  double vVlAjCST03 = 0;
  double vVlAjCST04 = 0;
  double vVlAjCST05 = 0;
  double vVlAjCST06 = 0;
  double vVlAjCST07 = 0;
  double vVlAjCST08 = 0;
  double vVlAjCST09 = 0;
  double vVlAjCST49 = 0;
  double vVlAjCST99 = 0;
  std::string vIndAprop;
  std::string vNumRec;
  std::string vInfoCompl;
};

// 1100 — control of PIS credits. Names declared in mixed case.
class TEFD_Registro_1100PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_1100PisCofins> {
public:
  TEFD_Registro_1100PisCofins();
  std::span<const TCampo<TEFD_Registro_1100PisCofins>> Campos() const;

  int MPer_Apu_Cred = 0;  // mmyyyy as a number
  int MOrig_Cred = 0;
  std::string MCnpj_Suc;  // at most 14 characters, where 1500 demands exactly 14
  int MCod_Cred = 0;      // without leading zeros, where 1500 writes three digits
  double MVl_Cred_Apu = 0;
  double MVl_Cred_Ext_Apu = 0;
  double MVl_Tot_Cred_Apu = 0;
  double MVl_Cred_Desc_Pa_Ant = 0;
  double MVl_Cred_Per_Pa_Ant = 0;
  double MVl_Cred_Dcomp_Pa_Ant = 0;
  double MSd_Cred_Disp_Efd = 0;
  double MVl_Cred_Desc_Efd = 0;
  double MVl_Cred_Per_Efd = 0;
  double MVl_Cred_Dcomp_Efd = 0;
  double MVl_Cred_Trans = 0;
  double MVl_Cred_Out = 0;
  double MSld_Cred_Fim = 0;
};

// 1500 — control of COFINS credits.
class TEFD_Registro_1500PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_1500PisCofins> {
public:
  TEFD_Registro_1500PisCofins();
  std::span<const TCampo<TEFD_Registro_1500PisCofins>> Campos() const;

  int MPerApuCred = 0;  // mmyyyy as a number
  int MOrigCred = 0;
  std::string MCnpjSuc;
  int MCodCred = 0;
  double MVlCredApu = 0;
  double MVlCredExtApu = 0;
  double MVlTotCredApu = 0;
  double MVlCredDescPaAnt = 0;
  double MVlCredPerPaAnt = 0;
  double MVlCredDcompPaAnt = 0;
  double MSdCredDispEfd = 0;
  double MVlCredDescEfd = 0;
  double MVlCredPerEfd = 0;
  double MVlCredDcompEfd = 0;
  double MVlCredTrans = 0;
  double MVlCredOut = 0;
  double MSldCredFim = 0;
};

// 1900 — consolidation of the documents issued in the period. Names declared in
// mixed case, SER in capitals.
class TEFD_Registro_1900PisCofins : public TEFD_RegistroLeiaute<TEFD_Registro_1900PisCofins> {
public:
  TEFD_Registro_1900PisCofins();
  std::span<const TCampo<TEFD_Registro_1900PisCofins>> Campos() const;

  std::string MCnpj;
  std::string MCod_Mod;
  std::string MSER;
  int MSub_Ser = 0;  // 0 is written as the digit 0
  int MCod_Sit = 0;
  double MVl_Tot_Rec = 0;
  int MQuant_Doc = 0;
  int MCst_Pis = 0;
  int MCst_Cofins = 0;
  int MCfop = 0;  // 0: no CFOP, an empty field
  std::string MInf_Compl;
  std::string MCod_Cta;
};

// 1990 — closer of the block: its line count, QTD_LIN_1.
class TEFD_Registro_1990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_1990();
};

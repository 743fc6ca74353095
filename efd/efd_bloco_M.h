#pragma once
// Apportionment of PIS and COFINS (block M): the credits of the period with their
// bases, the contribution of the period with the amounts to be paid and its detail by
// contribution code, and the revenues not subject to the contributions. Each COFINS
// record (M500 to M810) mirrors a PIS one (M100 to M410). Every record answers its
// fields by name in any letter case.

#include <span>
#include <string>

#include "efd/efd_base.h"

// M001 — opening of the block.
class TEFD_Registro_M001 : public TEFD_RegistroLeiaute<TEFD_Registro_M001> {
public:
  TEFD_Registro_M001();
  std::span<const TCampo<TEFD_Registro_M001>> Campos() const;

  std::string MIndMov;
};

// M100 — PIS credit of the period.
class TEFD_Registro_M100 : public TEFD_RegistroLeiaute<TEFD_Registro_M100> {
public:
  TEFD_Registro_M100();
  std::span<const TCampo<TEFD_Registro_M100>> Campos() const;

  std::string MCodCred;
  int MIndCredOri = 0;
  double MVlBcPis = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;
  double MAliqPisQuant = 0;
  double MVlCred = 0;
  double MVlAjusAcres = 0;
  double MVlAjusReduc = 0;
  double MVlCredDif = 0;
  double MVlCredDisp = 0;
  std::string MIndDescCred;
  double MVlCredDesc = 0;
  double MSldCred = 0;
};

// M105 — base of a PIS credit by nature and CST.
class TEFD_Registro_M105 : public TEFD_RegistroLeiaute<TEFD_Registro_M105> {
public:
  TEFD_Registro_M105();
  std::span<const TCampo<TEFD_Registro_M105>> Campos() const;

  std::string MNatBcCred;
  std::string MCstPis;
  double MVlBcPisTot = 0;
  double MVlBcPisCum = 0;
  double MVlBcPisNc = 0;
  double MVlBcPis = 0;
  double MQuantBcPisTot = 0;
  double MQuantBcPis = 0;
  std::string MDescCred;
};

// M200 — PIS contribution of the period, one for the company.
class TEFD_Registro_M200 : public TEFD_RegistroLeiaute<TEFD_Registro_M200> {
public:
  TEFD_Registro_M200();
  std::span<const TCampo<TEFD_Registro_M200>> Campos() const;

  double MVlTotContNcPer = 0;
  double MVlTotCredDesc = 0;
  double MVlTotCredDescAnt = 0;
  double MVlTotContNcDev = 0;
  double MVlRetNc = 0;
  double MVlOutDedNc = 0;
  double MVlContNcRec = 0;
  double MVlTotContCumPer = 0;
  double MVlRetCum = 0;
  double MVlOutDedCum = 0;
  double MVlContCumRec = 0;
  double MVlTotContRec = 0;
};

// M205 — PIS to be paid, by revenue code.
class TEFD_Registro_M205 : public TEFD_RegistroLeiaute<TEFD_Registro_M205> {
public:
  TEFD_Registro_M205();
  std::span<const TCampo<TEFD_Registro_M205>> Campos() const;

  std::string MNumCampo;
  std::string MDctfPis;  // COD_REC
  double MVlPisTot = 0;  // VL_DEBITO
};

// M210 — PIS contribution by contribution code. The three adjustments of the base
// (VL_AJUS_ACRES_BC_PIS to VL_BC_CONT_AJUS) are written from layout version 5 on;
// the declared names always hold all fifteen fields.
class TEFD_Registro_M210 : public TEFD_RegistroLeiaute<TEFD_Registro_M210> {
public:
  explicit TEFD_Registro_M210(int pVersaoLayout);
  // The layout of the record's version.
  std::span<const TCampo<TEFD_Registro_M210>> Campos() const;
  // Every field, whatever the version.
  static std::span<const TCampo<TEFD_Registro_M210>> CamposRespondidos();

  std::string MCodCont;
  double MVlRecBrt = 0;
  double MVlBcCont = 0;
  double MAliqPis = 0;
  double MQuantBcPis = 0;
  double MAliqPisQuant = 0;
  double MVlContApur = 0;
  double MVlAjusAcres = 0;
  double MVlAjusReduc = 0;
  double MVlContDifer = 0;
  double MVlContDiferAnt = 0;
  double MVlContPer = 0;
  double MVlAjusAcresBcPis = 0;
  double MVlAjusReducBcPis = 0;
  double MVlBcContAjus = 0;
};

// M215 — adjustment of the PIS contribution base.
class TEFD_Registro_M215 : public TEFD_RegistroLeiaute<TEFD_Registro_M215> {
public:
  TEFD_Registro_M215();
  std::span<const TCampo<TEFD_Registro_M215>> Campos() const;

  std::string vIndAjBc;
  double vVlAjBc = 0;
  std::string vCodAjBc;
  std::string vNumDoc;
  std::string vDescrAjBc;
  TDateTime vDtRef;
  std::string vCodCta;
  std::string vCnpj;
  std::string vInfoCompl;
};

// M220 — adjustment of the PIS contribution.
class TEFD_Registro_M220 : public TEFD_RegistroLeiaute<TEFD_Registro_M220> {
public:
  TEFD_Registro_M220();
  std::span<const TCampo<TEFD_Registro_M220>> Campos() const;

  std::string MIndAj;
  double MVlAj = 0;
  std::string MCodAj;
  std::string MNumDoc;
  std::string MDescrAj;
  TDateTime MDtRef;
};

// M400 — PIS revenues not subject to the contribution.
class TEFD_Registro_M400 : public TEFD_RegistroLeiaute<TEFD_Registro_M400> {
public:
  TEFD_Registro_M400();
  std::span<const TCampo<TEFD_Registro_M400>> Campos() const;

  std::string MCstPis;
  double MVlTotRec = 0;
  std::string MCodCta;
  std::string MDescCompl;
};

// M410 — detail of the PIS revenues not subject to the contribution.
class TEFD_Registro_M410 : public TEFD_RegistroLeiaute<TEFD_Registro_M410> {
public:
  TEFD_Registro_M410();
  std::span<const TCampo<TEFD_Registro_M410>> Campos() const;

  std::string MNatRec;
  double MVlRec = 0;
  std::string MCodCta;
  std::string MDescCompl;
};

// M500 — COFINS credit of the period.
class TEFD_Registro_M500 : public TEFD_RegistroLeiaute<TEFD_Registro_M500> {
public:
  TEFD_Registro_M500();
  std::span<const TCampo<TEFD_Registro_M500>> Campos() const;

  std::string MCodCred;
  int MIndCredOri = 0;
  double MVlBcCofins = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;
  double MAliqCofinsQuant = 0;
  double MVlCred = 0;
  double MVlAjusAcres = 0;
  double MVlAjusReduc = 0;
  double MVlCredDifer = 0;
  double MVlCredDisp = 0;
  std::string MIndDescCred;
  double MVlCredDesc = 0;
  double MSldCred = 0;
};

// M505 — base of a COFINS credit by nature and CST.
class TEFD_Registro_M505 : public TEFD_RegistroLeiaute<TEFD_Registro_M505> {
public:
  TEFD_Registro_M505();
  std::span<const TCampo<TEFD_Registro_M505>> Campos() const;

  std::string MNatBcCred;
  std::string MCstCofins;
  double MVlBcCofinsTot = 0;
  double MVlBcCofinsCum = 0;
  double MVlBcCofinsNc = 0;
  double MVlBcCofins = 0;
  double MQuantBcCofinsTot = 0;
  double MQuantBcCofins = 0;
  std::string MDescCred;
};

// M600 — COFINS contribution of the period, one for the company.
class TEFD_Registro_M600 : public TEFD_RegistroLeiaute<TEFD_Registro_M600> {
public:
  TEFD_Registro_M600();
  std::span<const TCampo<TEFD_Registro_M600>> Campos() const;

  double MVlTotContNcPer = 0;
  double MVlTotCredDesc = 0;
  double MVlTotCredDescAnt = 0;
  double MVlTotContNcDev = 0;
  double MVlRetNc = 0;
  double MVlOutDedNc = 0;
  double MVlContNcRec = 0;
  double MVlTotContCumPer = 0;
  double MVlRetCum = 0;
  double MVlOutDedCum = 0;
  double MVlContCumRec = 0;
  double MVlTotContRec = 0;
};

// M605 — COFINS to be paid, by revenue code.
class TEFD_Registro_M605 : public TEFD_RegistroLeiaute<TEFD_Registro_M605> {
public:
  TEFD_Registro_M605();
  std::span<const TCampo<TEFD_Registro_M605>> Campos() const;

  std::string MNumCampo;
  std::string MDctfCofins;  // COD_REC
  double MVlCofinsTot = 0;  // VL_DEBITO
};

// M610 — COFINS contribution by contribution code; the layout versions as in M210.
class TEFD_Registro_M610 : public TEFD_RegistroLeiaute<TEFD_Registro_M610> {
public:
  explicit TEFD_Registro_M610(int pVersaoLayout);
  // The layout of the record's version.
  std::span<const TCampo<TEFD_Registro_M610>> Campos() const;
  // Every field, whatever the version.
  static std::span<const TCampo<TEFD_Registro_M610>> CamposRespondidos();

  std::string MCodCont;
  double MVlRecBrt = 0;
  double MVlBcCont = 0;
  double MAliqCofins = 0;
  double MQuantBcCofins = 0;
  double MAliqCofinsQuant = 0;
  double MVlContApur = 0;
  double MVlAjusAcres = 0;
  double MVlAjusReduc = 0;
  double MVlContDifer = 0;
  double MVlContDiferAnt = 0;
  double MVlContPer = 0;
  double MVlAjusAcresBcCofins = 0;
  double MVlAjusReducBcCofins = 0;
  double MVlBcContAjus = 0;
};

// M615 — adjustment of the COFINS contribution base.
class TEFD_Registro_M615 : public TEFD_RegistroLeiaute<TEFD_Registro_M615> {
public:
  TEFD_Registro_M615();
  std::span<const TCampo<TEFD_Registro_M615>> Campos() const;

  std::string vIndAjBc;
  double vVlAjBc = 0;
  std::string vCodAjBc;
  std::string vNumDoc;
  std::string vDescrAjBc;
  TDateTime vDtRef;
  std::string vCodCta;
  std::string vCnpj;
  std::string vInfoCompl;
};

// M620 — adjustment of the COFINS contribution.
class TEFD_Registro_M620 : public TEFD_RegistroLeiaute<TEFD_Registro_M620> {
public:
  TEFD_Registro_M620();
  std::span<const TCampo<TEFD_Registro_M620>> Campos() const;

  std::string MIndAj;
  double MVlAj = 0;
  std::string MCodAj;
  std::string MNumDoc;
  std::string MDescrAj;
  TDateTime MDtRef;
};

// M800 — COFINS revenues not subject to the contribution. Its names are declared in
// mixed case, so a field number is never found by name; the fields are still
// answered by name in any letter case.
class TEFD_Registro_M800 : public TEFD_RegistroLeiaute<TEFD_Registro_M800> {
public:
  TEFD_Registro_M800();
  std::span<const TCampo<TEFD_Registro_M800>> Campos() const;

  std::string MCst_Cofins;
  double MVl_Tot_Rec = 0;
  std::string MCod_Cta;
  std::string MDesc_Compl;
};

// M810 — detail of the COFINS revenues not subject to the contribution.
class TEFD_Registro_M810 : public TEFD_RegistroLeiaute<TEFD_Registro_M810> {
public:
  TEFD_Registro_M810();
  std::span<const TCampo<TEFD_Registro_M810>> Campos() const;

  std::string MNatRec;
  double MVlRec = 0;
  std::string MCodCta;
  std::string MDescCompl;
};

// M990 — closer of the block: its line count, QTD_LIN_M.
class TEFD_Registro_M990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_M990();
};

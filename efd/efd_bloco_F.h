#pragma once
// Other operations (block F).

#include <span>
#include <string>

#include "efd/efd_base.h"

// F001 — opening of block F.
class TEFD_Registro_F001 : public TEFD_RegistroLeiaute<TEFD_Registro_F001> {
public:
  TEFD_Registro_F001();
  std::span<const TCampo<TEFD_Registro_F001>> Campos() const;

  std::string MIndMov;
};

// F010 — identification of the establishment.
class TEFD_Registro_F010 : public TEFD_RegistroLeiaute<TEFD_Registro_F010> {
public:
  TEFD_Registro_F010();
  std::span<const TCampo<TEFD_Registro_F010>> Campos() const;

  std::string MCnpj;
};

// F100 — other operations generating contribution or credit.
class TEFD_Registro_F100 : public TEFD_RegistroLeiaute<TEFD_Registro_F100> {
public:
  TEFD_Registro_F100();
  std::span<const TCampo<TEFD_Registro_F100>> Campos() const;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view vIndOper;
  std::string_view vCodPart;
  std::string_view vCodItem;
  TDateTime vDtOper;
  double vVlOper = 0;
  std::string_view vCstPis;
  double vVlBcPis = 0;
  double vAliqPis = 0;
  double vVlPis = 0;
  std::string_view vCstCofins;
  double vVlBcCofins = 0;
  double vAliqCofins = 0;
  double vVlCofins = 0;
  std::string_view vNatBcCred;
  std::string_view vIndOrigCred;
  std::string_view vCodCta;
  std::string_view vCodCCus;
  std::string_view vDescDocOper;
};

// F550 — consolidated revenue by CST and rate.
class TEFD_Registro_F550 : public TEFD_RegistroLeiaute<TEFD_Registro_F550> {
public:
  TEFD_Registro_F550();
  std::span<const TCampo<TEFD_Registro_F550>> Campos() const;

  double MVl_Rec_Comp = 0;
  int MCst_Pis = 0;
  double MVl_Desc_Pis = 0;
  double MVl_Bc_Pis = 0;
  double MAliq_Pis = 0;
  double MVl_Pis = 0;
  int MCst_Cofins = 0;
  double MVl_Desc_Cofins = 0;
  double MVl_Bc_Cofins = 0;
  double MAliq_Cofins = 0;
  double MVl_Cofins = 0;
  std::string MCod_Mod;
  std::string MCFOP;
  std::string MCod_Cta;
  std::string MInfo_Compl;
};

// F990 — closer of the block: its line count, QTD_LIN_F.
class TEFD_Registro_F990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_F990();
};

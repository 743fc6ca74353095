#pragma once
// Services documents (block A).

#include <span>
#include <string>

#include "efd/efd_base.h"

// A001 — opening of block A.
class TEFD_Registro_A001 : public TEFD_RegistroLeiaute<TEFD_Registro_A001> {
public:
  TEFD_Registro_A001();
  std::span<const TCampo<TEFD_Registro_A001>> Campos() const;

  std::string MIndMov;
};

// A010 — identification of the establishment. Its A100 records are its siblings under
// A001: it admits no children.
class TEFD_Registro_A010 : public TEFD_RegistroLeiaute<TEFD_Registro_A010> {
public:
  TEFD_Registro_A010();
  std::span<const TCampo<TEFD_Registro_A010>> Campos() const;

  std::string MCnpj;
};

// A100 — service document. A cancelled one (COD_SIT 2) is written with positions 9 to
// 21 ignored, which whoever reads it sets.
class TEFD_Registro_A100 : public TEFD_RegistroLeiaute<TEFD_Registro_A100> {
public:
  TEFD_Registro_A100();
  std::span<const TCampo<TEFD_Registro_A100>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela): the texts view the line.
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MInd_Oper;
  std::string_view MInd_Emit;
  std::string_view MCod_Part;
  int MCod_Sit = 0;
  std::string_view MSer;
  std::string_view MSub;
  std::string_view MNum_Doc;
  std::string_view MChv_Nfse;
  TDateTime MDt_Doc;
  TDateTime MDt_Exe_Serv;
  double MVl_Doc = 0;
  std::string_view MInd_Pgto;
  double MVl_Desc = 0;
  double MVl_Bc_Pis = 0;
  double MVl_Pis = 0;
  double MVl_Bc_Cofins = 0;
  double MVl_Cofins = 0;
  double MVl_Pis_Ret = 0;
  double MVl_Cofins_Ret = 0;
  double MVl_Iss = 0;
};

// A170 — item of the service document. Under a CST of 3 a tax's base and rate are
// written empty and its value as 0.
class TEFD_Registro_A170 : public TEFD_RegistroLeiaute<TEFD_Registro_A170> {
public:
  TEFD_Registro_A170();
  std::span<const TCampo<TEFD_Registro_A170>> Campos() const;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  int MNum_Item = 0;
  std::string_view MCod_Item;
  std::string_view MDescr_Compl;
  double MVl_Item = 0;
  double MVl_Desc = 0;
  std::string_view MNat_Bc_Cred;
  std::string_view MInd_Orig_Cred;
  int MCst_Pis = 0;
  double MVl_Bc_Pis = 0;
  double MAliq_Pis = 0;
  double MVl_Pis = 0;
  int MCst_Cofins = 0;
  double MVl_Bc_Cofins = 0;
  double MAliq_Cofins = 0;
  double MVl_Cofins = 0;
  std::string_view MCod_Cta;
  std::string_view MCod_Ccus;
  std::string MCfop;  // answered as CFOP, never written
};

// A990 — closer of the block: its line count, Qtd_Lin_A.
class TEFD_Registro_A990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_A990();
};

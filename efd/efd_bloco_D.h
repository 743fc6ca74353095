#pragma once
// Transport and communication documents (block D).

#include <cstdint>
#include <span>
#include <string>

#include "efd/efd_base.h"

// D001 — opening of block D.
class TEFD_Registro_D001 : public TEFD_RegistroLeiaute<TEFD_Registro_D001> {
public:
  TEFD_Registro_D001();
  std::span<const TCampo<TEFD_Registro_D001>> Campos() const;

  std::string MIndMov;
};

// D010 — identification of the establishment.
class TEFD_Registro_D010 : public TEFD_RegistroLeiaute<TEFD_Registro_D010> {
public:
  TEFD_Registro_D010();
  std::span<const TCampo<TEFD_Registro_D010>> Campos() const;

  std::string MCnpj;
};

// D100 — transport document. The ICMS/IPI layout adds the two municipality codes when
// the period starts on or after 01/01/2018.
class TEFD_Registro_D100 : public TEFD_RegistroLeiaute<TEFD_Registro_D100> {
public:
  TEFD_Registro_D100(TTipoArquivo TipoArquivo, TDateTime DataIni);
  std::span<const TCampo<TEFD_Registro_D100>> Campos() const;
  bool LinhaConferida(const TLinhaReferencia& referencia) const override;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela): the texts view the line.
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  TTipoArquivo MTipoArquivo;
  TDateTime MDataIni;  // the first day of the period
  std::string_view MIndOper;
  std::string_view MIndEmit;
  std::string_view MCodPart;
  std::string_view MCodMod;
  int MCodSit = 0;
  std::string_view MSer;
  std::string_view MSub;
  std::int64_t MNumDoc = 0;
  std::string_view MChvCte;
  TDateTime MDtDoc;
  TDateTime MDtAP;
  std::string_view MTpCtE;
  std::string_view MChvCteRef;
  double MVlDoc = 0;
  double MVlDesc = 0;
  std::string_view MIndFrt;
  double MVlServ = 0;
  double MVlBcIcms = 0;
  double MVlIcms = 0;
  double MVlNt = 0;
  std::string_view MCodInf;
  std::string_view MCodCta;
  int MCod_Mun_Orig = 0;
  int MCod_Mun_Dest = 0;
  std::string MCfop;  // answered as CFOP, never written
  std::string MCst;  // neither written nor answered
  double MAliqIcms = 0;  // neither written nor answered
};

// D101 — PIS of the transport document.
class TEFD_Registro_D101 : public TEFD_RegistroLeiaute<TEFD_Registro_D101> {
public:
  TEFD_Registro_D101();
  std::span<const TCampo<TEFD_Registro_D101>> Campos() const;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MInd_Nat_Frt;
  double MVl_Item = 0;
  std::string_view MCst_Pis;
  std::string_view MNat_Bc_Cred;
  double MVl_Bc_Pis = 0;
  double MAliq_Pis = 0;
  double MVl_Pis = 0;
  std::string_view MCod_Cta;
};

// D105 — COFINS of the transport document.
class TEFD_Registro_D105 : public TEFD_RegistroLeiaute<TEFD_Registro_D105> {
public:
  TEFD_Registro_D105();
  std::span<const TCampo<TEFD_Registro_D105>> Campos() const;
  // Reads the line's fields 2 to `ate` the short way where its table allows
  // (TEFD_RegistroLeiaute::LeLinhaPelaTabela).
  bool LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr);

  std::string_view MInd_Nat_Frt;
  double MVl_Item = 0;
  std::string_view MCst_Cofins;
  std::string_view MNat_Bc_Cred;
  double MVl_Bc_Cofins = 0;
  double MAliq_Cofins = 0;
  double MVl_Cofins = 0;
  std::string_view MCod_Cta;
};

// D500 — communication and telecommunication service document. The ICMS/IPI layout
// adds COD_CTA and TP_ASSINANTE.
class TEFD_Registro_D500 : public TEFD_RegistroLeiaute<TEFD_Registro_D500> {
public:
  explicit TEFD_Registro_D500(TTipoArquivo TipoArquivo);
  std::span<const TCampo<TEFD_Registro_D500>> Campos() const;

  TTipoArquivo MTipoArquivo;
  std::string MIndOper;
  std::string MIndEmit;
  std::string MCodPart;
  std::string MCodMod;
  int MCodSit = 0;
  std::string MSer;
  int MSub = 0;  // a number: 0 is written 0
  std::int64_t MNumDoc = 0;
  TDateTime MDtDoc;
  TDateTime MDtAP;
  double MVlDoc = 0;
  double MVlDesc = 0;
  double MVlServ = 0;
  double MVlServNt = 0;
  double MVlTerc = 0;
  double MVlDa = 0;
  double MVlBcIcms = 0;
  double MVlIcms = 0;
  std::string MCodInf;
  double MVlPis = 0;
  double MVlCofins = 0;
  std::string MCodCta;
  int MTpAssinante = 0;
};

// D990 — closer of the block: its line count, QTD_LIN_D.
class TEFD_Registro_D990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_D990();
};

#pragma once
// The contribution on gross revenue, in place of the payroll's (block P). Each
// establishment's P010 group is carried as its file wrote it; the company's P200 of a
// period and revenue code holds the sums of every file's, after every P010 group.

#include <span>
#include <string>

#include "efd/efd_base.h"

// P001 — opening of block P.
class TEFD_Registro_P001 : public TEFD_RegistroLeiaute<TEFD_Registro_P001> {
public:
  TEFD_Registro_P001();
  std::span<const TCampo<TEFD_Registro_P001>> Campos() const;

  std::string MIndMov;
};

// P200 — the company's contribution on gross revenue for a period (PER_REF, MMAAAA) and
// revenue code. Its P210 adjustments are its children, kept as their files wrote them.
class TEFD_Registro_P200 : public TEFD_RegistroLeiaute<TEFD_Registro_P200> {
public:
  TEFD_Registro_P200();
  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Exatos;
  std::span<const TCampo<TEFD_Registro_P200>> Campos() const;

  std::string MPerRef;
  double MVlTotContApu = 0;
  double MVlTotAjReduc = 0;
  double MVlTotAjAcres = 0;
  double MVlTotContDev = 0;
  std::string MCodRec;
};

// P990 — closer of the block: its line count, QTD_LIN_P.
class TEFD_Registro_P990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_P990();
};

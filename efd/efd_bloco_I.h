#pragma once
// Operations of banks, insurers and other financial companies (block I). Every record of
// an establishment's block I is carried as its file wrote it; the system writes the
// opener and the closer.

#include <span>
#include <string>

#include "efd/efd_base.h"

// I001 — opening of block I.
class TEFD_Registro_I001 : public TEFD_RegistroLeiaute<TEFD_Registro_I001> {
public:
  TEFD_Registro_I001();
  std::span<const TCampo<TEFD_Registro_I001>> Campos() const;

  std::string MIndMov;
};

// I990 — closer of the block: its line count, QTD_LIN_I.
class TEFD_Registro_I990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_I990();
};

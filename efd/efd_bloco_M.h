#pragma once
// Apportionment of PIS and COFINS (block M).

#include "efd/efd_base.h"

// M990 — closer of the block: its line count, QTD_LIN_M.
class TEFD_Registro_M990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_M990();
};

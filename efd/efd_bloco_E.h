#pragma once
// ICMS and IPI assessment (block E, ICMS/IPI layout).

#include "efd/efd_base.h"

// E990 — closer of the block: its line count, QTD_LIN_E.
class TEFD_Registro_E990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_E990();
};

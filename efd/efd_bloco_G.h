#pragma once
// ICMS credit on fixed assets (block G, ICMS/IPI layout).

#include "efd/efd_base.h"

// G990 — closer of the block: its line count, QTD_LIN_G.
class TEFD_Registro_G990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_G990();
};

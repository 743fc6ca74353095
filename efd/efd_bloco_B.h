#pragma once
// ISS of the Federal District (block B, ICMS/IPI layout).

#include "efd/efd_base.h"

// B990 — closer of the block: its line count, QTD_LIN_B.
class TEFD_Registro_B990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_B990();
};

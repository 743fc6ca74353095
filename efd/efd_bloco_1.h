#pragma once
// Complementary records (block 1).

#include "efd/efd_base.h"

// 1990 — closer of the block: its line count, QTD_LIN_1.
class TEFD_Registro_1990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_1990();
};

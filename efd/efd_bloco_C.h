#pragma once
// Goods documents (block C).

#include "efd/efd_base.h"

// C990 — closer of the block: its line count, QTD_LIN_C.
class TEFD_Registro_C990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_C990();
};

#pragma once
// Production and stock control (block K, ICMS/IPI layout).

#include "efd/efd_base.h"

// K990 — closer of the block: its line count, QTD_LIN_K.
class TEFD_Registro_K990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_K990();
};

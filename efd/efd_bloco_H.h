#pragma once
// Inventory (block H, ICMS/IPI layout).

#include "efd/efd_base.h"

// H990 — closer of the block: its line count, QTD_LIN_H.
class TEFD_Registro_H990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_H990();
};

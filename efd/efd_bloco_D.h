#pragma once
// Transport and communication documents (block D).

#include "efd/efd_base.h"

// D990 — closer of the block: its line count, QTD_LIN_D.
class TEFD_Registro_D990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_D990();
};

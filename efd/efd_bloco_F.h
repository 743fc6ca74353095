#pragma once
// Other operations (block F).

#include "efd/efd_base.h"

// F990 — closer of the block: its line count, QTD_LIN_F.
class TEFD_Registro_F990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_F990();
};

#pragma once
// Services documents (block A).

#include "efd/efd_base.h"

// A990 — closer of the block: its line count, Qtd_Lin_A.
class TEFD_Registro_A990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_A990();
};

#pragma once
// Block 9: the count of lines of each record code, of the block and of the file.
// The file writer creates every record here and sets its counts.

#include <span>
#include <string>

#include "efd/efd_base.h"

// 9001 — opening of block 9.
class TEFD_Registro_9001 : public TEFD_RegistroLeiaute<TEFD_Registro_9001> {
public:
  TEFD_Registro_9001();
  std::span<const TCampo<TEFD_Registro_9001>> Campos() const;

  int MIndMov = 0;
};

// 9900 — lines of one record code.
class TEFD_Registro_9900 : public TEFD_RegistroLeiaute<TEFD_Registro_9900> {
public:
  TEFD_Registro_9900();
  std::span<const TCampo<TEFD_Registro_9900>> Campos() const;

  std::string MRegBlc;
  int MQtdRegBlc = 0;
};

// 9990 — closer of block 9: its line count, QTD_LIN_9.
class TEFD_Registro_9990 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_9990();
};

// 9999 — closer of the file: the line count of the whole file, QTD_LIN.
class TEFD_Registro_9999 : public TEFD_RegistroContagem {
public:
  TEFD_Registro_9999();
};

#pragma once
// The record codes of the EFD-Contribuições layout, by block, and whose each record is:
// an establishment's, carried with that establishment's lines, or the company's, one for
// the whole company. The openers and closers of the blocks and block 9 belong to the
// file's structure, which the writer builds. A code not listed here is no record of the
// layout at all ("C999", an empty code).

#include <cstdint>
#include <optional>
#include <string_view>

#include "efd/efd_consts.h"

enum class TPapelRegistro : std::uint8_t {
  Estabelecimento,  // under its 0140 (block 0) or its block's x010
  Empresa,          // one for the company: merged, summed, or reported where no rule says how
  Estrutura,        // x001, x990 and block 9, which the writer builds
};

struct TRegistroCatalogo {
  TEFD_TipoRegistro Tipo;  // the first kind of the code
  TPapelRegistro Papel;
};

// The layout's record of that code, or none.
std::optional<TRegistroCatalogo> RegistroDoCatalogo(std::string_view codigo);

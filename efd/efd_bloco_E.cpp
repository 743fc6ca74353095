/*
 * Builds E990, block E's closing count record, with its one name QTD_LIN_E.
 */
#include "efd/efd_bloco_E.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesE990 = {"QTD_LIN_E"};
}  // namespace

TEFD_Registro_E990::TEFD_Registro_E990() : TEFD_RegistroContagem(rgEFDE990, kNomesE990, true) {}

/*
 * Builds B990, the closer of block B, as a counting record with the single name QTD_LIN_B.
 */
#include "efd/efd_bloco_B.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesB990 = {"QTD_LIN_B"};
}  // namespace

TEFD_Registro_B990::TEFD_Registro_B990() : TEFD_RegistroContagem(rgEFDB990, kNomesB990, true) {}

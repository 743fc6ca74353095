/*
 * Builds the G990 closer, whose one name, QTD_LIN_G, is its line count.
 */
#include "efd/efd_bloco_G.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesG990 = {"QTD_LIN_G"};
}  // namespace

TEFD_Registro_G990::TEFD_Registro_G990() : TEFD_RegistroContagem(rgEFDG990, kNomesG990, true) {}

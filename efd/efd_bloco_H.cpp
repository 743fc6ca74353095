/*
 * Builds the H990 closer, whose one name, QTD_LIN_H, is its line count.
 */
#include "efd/efd_bloco_H.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesH990 = {"QTD_LIN_H"};
}  // namespace

TEFD_Registro_H990::TEFD_Registro_H990() : TEFD_RegistroContagem(rgEFDH990, kNomesH990, true) {}

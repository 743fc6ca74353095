/*
 * Builds the K990 closer, whose one name, QTD_LIN_K, is its line count.
 */
#include "efd/efd_bloco_K.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesK990 = {"QTD_LIN_K"};
}  // namespace

TEFD_Registro_K990::TEFD_Registro_K990() : TEFD_RegistroContagem(rgEFDK990, kNomesK990, true) {}

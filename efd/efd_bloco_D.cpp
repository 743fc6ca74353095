#include "efd/efd_bloco_D.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesD990 = {"QTD_LIN_D"};
}  // namespace

TEFD_Registro_D990::TEFD_Registro_D990() : TEFD_RegistroContagem(rgEFDD990, kNomesD990, true) {}

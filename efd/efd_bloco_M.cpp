#include "efd/efd_bloco_M.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesM990 = {"QTD_LIN_M"};
}  // namespace

TEFD_Registro_M990::TEFD_Registro_M990() : TEFD_RegistroContagem(rgEFDM990, kNomesM990, true) {}

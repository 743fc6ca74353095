#include "efd/efd_bloco_1.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomes1990 = {"QTD_LIN_1"};
}  // namespace

TEFD_Registro_1990::TEFD_Registro_1990() : TEFD_RegistroContagem(rgEFD1990, kNomes1990, true) {}

#include "efd/efd_bloco_F.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesF990 = {"QTD_LIN_F"};
}  // namespace

TEFD_Registro_F990::TEFD_Registro_F990() : TEFD_RegistroContagem(rgEFDF990, kNomesF990, true) {}

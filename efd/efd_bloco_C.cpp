#include "efd/efd_bloco_C.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesC990 = {"QTD_LIN_C"};
}  // namespace

TEFD_Registro_C990::TEFD_Registro_C990() : TEFD_RegistroContagem(rgEFDC990, kNomesC990, true) {}

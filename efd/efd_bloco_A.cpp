#include "efd/efd_bloco_A.h"

#include <array>

namespace {
constexpr std::array<std::string_view, 1> kNomesA990 = {"Qtd_Lin_A"};
}  // namespace

TEFD_Registro_A990::TEFD_Registro_A990() : TEFD_RegistroContagem(rgEFDA990, kNomesA990, true) {}

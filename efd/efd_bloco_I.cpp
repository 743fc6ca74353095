/*
 * Describes block I's two system-written records: the opener I001, whose only field is the
 * one-character IND_MOV, and the closer I990, which counts lines through the counting base.
 */
#include "efd/efd_bloco_I.h"

#include <array>

using namespace leiaute;

// ---------------------------------------------------------------------------
// I001

namespace {
using RI001 = TEFD_Registro_I001;
constexpr auto kCamposI001 = Tabela<RI001>({
    Campo("IND_MOV", &RI001::MIndMov, AddStringFixo(1)),
});
}  // namespace

// NenhumTipoRegistro fills the slot where M001 passes its child list, so no child type is listed
// for I001.
TEFD_Registro_I001::TEFD_Registro_I001() : TEFD_RegistroLeiaute(rgEFDI001, NenhumTipoRegistro, NomesDe<kCamposI001>) {}

std::span<const TCampo<RI001>> TEFD_Registro_I001::Campos() const { return kCamposI001; }

// ---------------------------------------------------------------------------
// I990

namespace {
constexpr std::array<std::string_view, 1> kNomesI990 = {"QTD_LIN_I"};
}  // namespace

TEFD_Registro_I990::TEFD_Registro_I990() : TEFD_RegistroContagem(rgEFDI990, kNomesI990, true) {}

/*
 * Describes block P's records to the layout engine. For P001 and P200, a constexpr table binds
 * each field name to a member and its formatting, and a list gives the kinds of record each may
 * take as children. Each constructor hands its kind, children and the table's names to the layout
 * base, and Campos returns the same table. P990 is a counting record instead.
 */
#include "efd/efd_bloco_P.h"

#include <array>

using namespace leiaute;

// ---------------------------------------------------------------------------
// P001

namespace {
// P001 takes only P200 as children; P210 hangs in turn under P200 (kFilhosP200).
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosP001 = {rgEFDP200};
using RP001 = TEFD_Registro_P001;
constexpr auto kCamposP001 = Tabela<RP001>({
    Campo("IND_MOV", &RP001::MIndMov, AddStringFixo(1)),
});
}  // namespace

// The names given to the base come from the same table that Campos returns, so adding a field
// keeps both in step.
TEFD_Registro_P001::TEFD_Registro_P001() : TEFD_RegistroLeiaute(rgEFDP001, kFilhosP001, NomesDe<kCamposP001>) {}

std::span<const TCampo<RP001>> TEFD_Registro_P001::Campos() const { return kCamposP001; }

// ---------------------------------------------------------------------------
// P200

namespace {
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosP200 = {rgEFDP210};
using RP200 = TEFD_Registro_P200;
// PER_REF and COD_REC are fixed-width strings of six; the four totals are doubles written through
// AddFloat(0, 2).
constexpr auto kCamposP200 = Tabela<RP200>({
    Campo("PER_REF",         &RP200::MPerRef,       AddStringFixo(6)),
    Campo("VL_TOT_CONT_APU", &RP200::MVlTotContApu, AddFloat(0, 2)),
    Campo("VL_TOT_AJ_REDUC", &RP200::MVlTotAjReduc, AddFloat(0, 2)),
    Campo("VL_TOT_AJ_ACRES", &RP200::MVlTotAjAcres, AddFloat(0, 2)),
    Campo("VL_TOT_CONT_DEV", &RP200::MVlTotContDev, AddFloat(0, 2)),
    Campo("COD_REC",         &RP200::MCodRec,       AddStringFixo(6)),
});
}  // namespace

TEFD_Registro_P200::TEFD_Registro_P200() : TEFD_RegistroLeiaute(rgEFDP200, kFilhosP200, NomesDe<kCamposP200>) {}

std::span<const TCampo<RP200>> TEFD_Registro_P200::Campos() const { return kCamposP200; }

// ---------------------------------------------------------------------------
// P990

namespace {
// P990 has no field table: its one named field is the line count QTD_LIN_P.
constexpr std::array<std::string_view, 1> kNomesP990 = {"QTD_LIN_P"};
}  // namespace

TEFD_Registro_P990::TEFD_Registro_P990() : TEFD_RegistroContagem(rgEFDP990, kNomesP990, true) {}

/*
 * Builds the field tables and constructors of block 9's records: 9001 opens the block and admits
 * only 9900 beneath it, 9900 carries a record code and its count, and 9990 and 9999 are counting
 * records with a single named field. Each layout record hands its code, its children and the names
 * drawn from its own table to TEFD_RegistroLeiaute, and its Campos returns that same table, so the
 * names known to the base and the fields written stay in step.
 */
#include "efd/efd_bloco_9.h"

#include <array>

#include "common/Texto.h"

using namespace leiaute;

// ---------------------------------------------------------------------------
// 9001

namespace {
// 9900 is the only code a 9001 admits beneath it.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhos9001 = {rgEFD9900};
using R9001 = TEFD_Registro_9001;
constexpr auto kCampos9001 = Tabela<R9001>({
    Campo("IND_MOV", &R9001::MIndMov, AddInteiroFixo(1)),
});
}  // namespace

TEFD_Registro_9001::TEFD_Registro_9001() : TEFD_RegistroLeiaute(rgEFD9001, kFilhos9001, NomesDe<kCampos9001>) {}

std::span<const TCampo<R9001>> TEFD_Registro_9001::Campos() const { return kCampos9001; }

// ---------------------------------------------------------------------------
// 9900

namespace {
using R9900 = TEFD_Registro_9900;
constexpr auto kCampos9900 = Tabela<R9900>({
    Campo("REG_BLC",     &R9900::MRegBlc,    AddString(4)),
    Campo("QTD_REG_BLC", &R9900::MQtdRegBlc, AddInteiro(0)),
});
}  // namespace

TEFD_Registro_9900::TEFD_Registro_9900()
    : TEFD_RegistroLeiaute(rgEFD9900, NenhumTipoRegistro, NomesDe<kCampos9900>) {}

std::span<const TCampo<R9900>> TEFD_Registro_9900::Campos() const { return kCampos9900; }

// ---------------------------------------------------------------------------
// 9990 and 9999

namespace {
// Each counting record gets exactly one name, for its one count field.
constexpr std::array<std::string_view, 1> kNomes9990 = {"QTD_LIN_9"};
constexpr std::array<std::string_view, 1> kNomes9999 = {"QTD_LIN"};
}  // namespace

TEFD_Registro_9990::TEFD_Registro_9990() : TEFD_RegistroContagem(rgEFD9990, kNomes9990, true) {}

TEFD_Registro_9999::TEFD_Registro_9999() : TEFD_RegistroContagem(rgEFD9999, kNomes9999, true) {}

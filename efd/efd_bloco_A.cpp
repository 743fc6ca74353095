/*
 * Defines the layouts of block A's records. Each record keeps a constexpr table of its fields in
 * line order; the names in that table go to the TEFD_RegistroLeiaute constructor, and Campos
 * returns the table for writing. A001 opens the block and lists the codes it admits, with A010 and
 * A100 as siblings beneath it and A170 items under each A100. A100 and A170 also read reference
 * lines through the same tables, and A100 checks them too, so reading, checking and writing follow
 * one list of fields.
 */
#include "efd/efd_bloco_A.h"

#include <array>

using namespace leiaute;

// ---------------------------------------------------------------------------
// A001

namespace {
// A100 stands twice, as the block's table of children has it.
constexpr std::array<TEFD_TipoRegistro, 6> kFilhosA001 = {rgEFDA100, rgEFDA010, rgEFDA100,
                                                          rgEFDA111, rgEFDA120, rgEFDA170};
using RA001 = TEFD_Registro_A001;
// A001's only field: IND_MOV kept as a one-character text, while 9001 keeps it as an int.
constexpr auto kCamposA001 = Tabela<RA001>({
    Campo("IND_MOV", &RA001::MIndMov, AddString(1)),
});
}  // namespace

TEFD_Registro_A001::TEFD_Registro_A001() : TEFD_RegistroLeiaute(rgEFDA001, kFilhosA001, NomesDe<kCamposA001>) {}

std::span<const TCampo<RA001>> TEFD_Registro_A001::Campos() const { return kCamposA001; }

// ---------------------------------------------------------------------------
// A010

namespace {
using RA010 = TEFD_Registro_A010;
// The name is given in mixed case, as Cnpj, and the field uses AddStringFixo(14) rather than the
// AddString used for most texts.
constexpr auto kCamposA010 = Tabela<RA010>({
    Campo("Cnpj", &RA010::MCnpj, AddStringFixo(14)),
});
}  // namespace

TEFD_Registro_A010::TEFD_Registro_A010()
    : TEFD_RegistroLeiaute(rgEFDA010, NenhumTipoRegistro, NomesDe<kCamposA010>) {}

std::span<const TCampo<RA010>> TEFD_Registro_A010::Campos() const { return kCamposA010; }

// ---------------------------------------------------------------------------
// A100

namespace {
// A170, the items, is the only code an A100 admits beneath it.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosA100 = {rgEFDA170};
using RA100 = TEFD_Registro_A100;
constexpr auto kCamposA100 = Tabela<RA100>({
    Campo("IND_OPER",      &RA100::MInd_Oper,      AddString(1)),
    Campo("IND_EMIT",      &RA100::MInd_Emit,      AddString(1)),
    Campo("COD_PART",      &RA100::MCod_Part,      AddString(60)),
    Campo("COD_SIT",       &RA100::MCod_Sit,       AddInteiroFixo(2)),
    Campo("SER",           &RA100::MSer,           AddString(1)),
    Campo("SUB",           &RA100::MSub,           AddString(1)),
    Campo("NUM_DOC",       &RA100::MNum_Doc,       AddString(60)),
    Campo("CHV_NFSE",      &RA100::MChv_Nfse,      AddString(60)),
    Campo("DT_DOC",        &RA100::MDt_Doc,        AddDate()),
    Campo("DT_EXE_SERV",   &RA100::MDt_Exe_Serv,   AddDate()),
    Campo("VL_DOC",        &RA100::MVl_Doc,        AddFloat(0, 2)),
    Campo("IND_PGTO",      &RA100::MInd_Pgto,      AddString(1)),
    Campo("VL_DESC",       &RA100::MVl_Desc,       AddFloat(0, 2)),
    Campo("VL_BC_PIS",     &RA100::MVl_Bc_Pis,     AddFloat(0, 2)),
    Campo("VL_PIS",        &RA100::MVl_Pis,        AddFloat(0, 2)),
    Campo("VL_BC_COFINS",  &RA100::MVl_Bc_Cofins,  AddFloat(0, 2)),
    Campo("VL_COFINS",     &RA100::MVl_Cofins,     AddFloat(0, 2)),
    Campo("VL_PIS_RET",    &RA100::MVl_Pis_Ret,    AddFloat(0, 2)),
    Campo("VL_COFINS_RET", &RA100::MVl_Cofins_Ret, AddFloat(0, 2)),
    Campo("VL_ISS",        &RA100::MVl_Iss,        AddFloat(0, 2)),
});
}  // namespace

TEFD_Registro_A100::TEFD_Registro_A100() : TEFD_RegistroLeiaute(rgEFDA100, kFilhosA100, NomesDe<kCamposA100>) {}

// Checks a reference line against kCamposA100, the same table that writes the record, so one
// change to the table changes both.
bool TEFD_Registro_A100::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposA100>(referencia);
}

// The texts read land in string_view members, so they point into the reference line and are valid
// only while that line's text lives.
bool TEFD_Registro_A100::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposA100>(referencia, ate, ajustes);
}

std::span<const TCampo<RA100>> TEFD_Registro_A100::Campos() const { return kCamposA100; }

// ---------------------------------------------------------------------------
// A170

namespace {
using RA170 = TEFD_Registro_A170;
// PIS and COFINS are tested apart: a CST of 3 on PIS leaves the COFINS fields as they are.
// Example: CST_PIS 3 with MVl_Pis 12.50 and CST_COFINS 1 with MVl_Cofins 57.60 writes VL_PIS as 0
// and VL_COFINS as 57.60.
bool PisCst3(const RA170& r) { return r.MCst_Pis == 3; }
bool CofinsCst3(const RA170& r) { return r.MCst_Cofins == 3; }
// Only the written value is replaced: the record is taken const, so MVl_Pis still holds its amount
// after writing.
double VlPis(const RA170& r) { return PisCst3(r) ? 0.0 : r.MVl_Pis; }
double VlCofins(const RA170& r) { return CofinsCst3(r) ? 0.0 : r.MVl_Cofins; }
// CFOP is the last entry and goes in through SoResposta, not Campo, so it has no render and stands
// outside the fields written.
constexpr auto kCamposA170 = Tabela<RA170>({
    Campo("NUM_ITEM",      &RA170::MNum_Item,      AddInteiroFixo(4)),
    Campo("COD_ITEM",      &RA170::MCod_Item,      AddString(60)),
    Campo("DESCR_COMPL",   &RA170::MDescr_Compl,   AddString(60)),
    Campo("VL_ITEM",       &RA170::MVl_Item,       AddFloat(0, 2)),
    Campo("VL_DESC",       &RA170::MVl_Desc,       AddFloat(0, 2)),
    Campo("NAT_BC_CRED",   &RA170::MNat_Bc_Cred,   AddString(2)),
    Campo("IND_ORIG_CRED", &RA170::MInd_Orig_Cred, AddString(2)),
    Campo("CST_PIS",       &RA170::MCst_Pis,       AddInteiroFixo(2)),
    Campo("VL_BC_PIS",     &RA170::MVl_Bc_Pis,     AddFloat(0, 2)).VazioSe(PisCst3),
    Campo("ALIQ_PIS",      &RA170::MAliq_Pis,      AddFloat(0, 2)).VazioSe(PisCst3),
    Campo("VL_PIS",        &RA170::MVl_Pis,        AddFloat(0, 2)).Escreve(VlPis),
    Campo("CST_COFINS",    &RA170::MCst_Cofins,    AddInteiroFixo(2)),
    Campo("VL_BC_COFINS",  &RA170::MVl_Bc_Cofins,  AddFloat(0, 2)).VazioSe(CofinsCst3),
    Campo("ALIQ_COFINS",   &RA170::MAliq_Cofins,   AddFloat(6, 2)).VazioSe(CofinsCst3),
    Campo("VL_COFINS",     &RA170::MVl_Cofins,     AddFloat(0, 2)).Escreve(VlCofins),
    Campo("COD_CTA",       &RA170::MCod_Cta,       AddString(255)),
    Campo("COD_CCUS",      &RA170::MCod_Ccus,      AddString(60)),
    SoResposta("CFOP", &RA170::MCfop),
});
}  // namespace

// No children: an A170 is a leaf under its A100.
TEFD_Registro_A170::TEFD_Registro_A170()
    : TEFD_RegistroLeiaute(rgEFDA170, NenhumTipoRegistro, NomesDe<kCamposA170>) {}

std::span<const TCampo<RA170>> TEFD_Registro_A170::Campos() const { return kCamposA170; }

// Reads fields 2 to `ate` through kCamposA170; as in A100, the string_view members then view the
// reference line.
bool TEFD_Registro_A170::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposA170>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// A990

namespace {
// The closer's count is named Qtd_Lin_A in mixed case, while B990, C990 and 9990 use capitals.
constexpr std::array<std::string_view, 1> kNomesA990 = {"Qtd_Lin_A"};
}  // namespace

TEFD_Registro_A990::TEFD_Registro_A990() : TEFD_RegistroContagem(rgEFDA990, kNomesA990, true) {}

/*
 * Declares block F's field tables and binds each record class to one. F001 and F010 carry child
 * lists, F100 and F550 are leaves, and F990 is a count record built on TEFD_RegistroContagem. Each
 * Campos() returns its static table. Within this file, only F100 also reads lines through its
 * table with LeLinhaPelaTabela, filling string_view members that do not own their text.
 */
#include "efd/efd_bloco_F.h"

#include <array>

using namespace leiaute;

// ---------------------------------------------------------------------------
// F001

namespace {
// These are the children of F001. The array's size must match its entries, or the missing slots
// become the enumerator value 0.
constexpr std::array<TEFD_TipoRegistro, 2> kFilhosF001 = {rgEFDF010, rgEFDF600};
using RF001 = TEFD_Registro_F001;
constexpr auto kCamposF001 = Tabela<RF001>({
    Campo("IND_MOV", &RF001::MIndMov, AddString(1)),
});
}  // namespace

TEFD_Registro_F001::TEFD_Registro_F001() : TEFD_RegistroLeiaute(rgEFDF001, kFilhosF001, NomesDe<kCamposF001>) {}

std::span<const TCampo<RF001>> TEFD_Registro_F001::Campos() const { return kCamposF001; }

// ---------------------------------------------------------------------------
// F010

namespace {
// These are the six children under F010, and the same size rule applies.
constexpr std::array<TEFD_TipoRegistro, 6> kFilhosF010 = {rgEFDF100, rgEFDF500, rgEFDF510,
                                                          rgEFDF525, rgEFDF550, rgEFDF560};
using RF010 = TEFD_Registro_F010;
constexpr auto kCamposF010 = Tabela<RF010>({
    Campo("Cnpj", &RF010::MCnpj, AddString(14)),
});
}  // namespace

TEFD_Registro_F010::TEFD_Registro_F010() : TEFD_RegistroLeiaute(rgEFDF010, kFilhosF010, NomesDe<kCamposF010>) {}

std::span<const TCampo<RF010>> TEFD_Registro_F010::Campos() const { return kCamposF010; }

// ---------------------------------------------------------------------------
// F100

namespace {
using RF100 = TEFD_Registro_F100;
// VL_BC_PIS and VL_BC_COFINS take AddFloat(0, 4), while the other amounts take AddFloat(0, 2). The
// arguments differ field by field, so copy each one exactly when editing.
constexpr auto kCamposF100 = Tabela<RF100>({
    Campo("IND_OPER",      &RF100::vIndOper,     AddStringFixo(1)),
    Campo("COD_PART",      &RF100::vCodPart,     AddString(60)),
    Campo("COD_ITEM",      &RF100::vCodItem,     AddString(60)),
    Campo("DT_OPER",       &RF100::vDtOper,      AddDate()),
    Campo("VL_OPER",       &RF100::vVlOper,      AddFloat(0, 2)),
    Campo("CST_PIS",       &RF100::vCstPis,      AddString(2)),
    Campo("VL_BC_PIS",     &RF100::vVlBcPis,     AddFloat(0, 4)),
    Campo("ALIQ_PIS",      &RF100::vAliqPis,     AddFloat(8, 4)),
    Campo("VL_PIS",        &RF100::vVlPis,       AddFloat(0, 2)),
    Campo("CST_COFINS",    &RF100::vCstCofins,   AddString(2)),
    Campo("VL_BC_COFINS",  &RF100::vVlBcCofins,  AddFloat(0, 4)),
    Campo("ALIQ_COFINS",   &RF100::vAliqCofins,  AddFloat(8, 4)),
    Campo("VL_COFINS",     &RF100::vVlCofins,    AddFloat(0, 2)),
    Campo("NAT_BC_CRED",   &RF100::vNatBcCred,   AddStringFixo(2)),
    Campo("IND_ORIG_CRED", &RF100::vIndOrigCred, AddStringFixo(1)),
    Campo("COD_CTA",       &RF100::vCodCta,      AddString(255)),
    Campo("COD_CCUS",      &RF100::vCodCCus,     AddString(255)),
    Campo("DESC_DOC_OPER", &RF100::vDescDocOper, AddString(255)),
});
}  // namespace

// F100 has no children and is a leaf listed under F010.
TEFD_Registro_F100::TEFD_Registro_F100()
    : TEFD_RegistroLeiaute(rgEFDF100, NenhumTipoRegistro, NomesDe<kCamposF100>) {}

std::span<const TCampo<RF100>> TEFD_Registro_F100::Campos() const { return kCamposF100; }

// Fills the string_view members, which do not own their text, so that text must outlive their use.
// `ajustes` defaults to nullptr in the declaration.
bool TEFD_Registro_F100::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposF100>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// F550

namespace {
using RF550 = TEFD_Registro_F550;
// Named in the case they are declared with.
constexpr auto kCamposF550 = Tabela<RF550>({
    Campo("Vl_Rec_Comp",     &RF550::MVl_Rec_Comp,     AddFloat(0, 2)),
    Campo("Cst_Pis",         &RF550::MCst_Pis,         AddInteiroFixo(2)),
    Campo("Vl_Desc_Pis",     &RF550::MVl_Desc_Pis,     AddFloat(0, 2)),
    Campo("Vl_Bc_Pis",       &RF550::MVl_Bc_Pis,       AddFloat(0, 2)),
    Campo("Aliq_Pis",        &RF550::MAliq_Pis,        AddFloat(8, 4)),
    Campo("Vl_Pis",          &RF550::MVl_Pis,          AddFloat(0, 2)),
    Campo("Cst_Cofins",      &RF550::MCst_Cofins,      AddInteiroFixo(2)),
    Campo("Vl_Desc_Cofins",  &RF550::MVl_Desc_Cofins,  AddFloat(0, 2)),
    Campo("Vl_Bc_Cofins",    &RF550::MVl_Bc_Cofins,    AddFloat(0, 2)),
    Campo("Aliq_Cofins",     &RF550::MAliq_Cofins,     AddFloat(8, 4)),
    Campo("Vl_Cofins",       &RF550::MVl_Cofins,       AddFloat(0, 2)),
    Campo("Cod_Mod",         &RF550::MCod_Mod,         AddString(2)),
    Campo("CFOP",            &RF550::MCFOP,            AddStringFixo(4)),
    Campo("Cod_Cta",         &RF550::MCod_Cta,         AddString(255)),
    Campo("Info_Compl",      &RF550::MInfo_Compl,      AddString(0)),
});
}  // namespace

// F550 is a leaf with no LeLinhaConferida. Its text members are std::string and own their content,
// and both CST fields are held as int through AddInteiroFixo(2).
TEFD_Registro_F550::TEFD_Registro_F550()
    : TEFD_RegistroLeiaute(rgEFDF550, NenhumTipoRegistro, NomesDe<kCamposF550>) {}

std::span<const TCampo<RF550>> TEFD_Registro_F550::Campos() const { return kCamposF550; }

// ---------------------------------------------------------------------------
// F990

namespace {
constexpr std::array<std::string_view, 1> kNomesF990 = {"QTD_LIN_F"};
}  // namespace

// F990 closes block F with the name QTD_LIN_F, using the same constructor shape as D990 and E990.
TEFD_Registro_F990::TEFD_Registro_F990() : TEFD_RegistroContagem(rgEFDF990, kNomesF990, true) {}

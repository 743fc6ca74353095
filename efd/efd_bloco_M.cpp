/*
 * Gives each record of block M a constexpr field table and, for parent records, a list of the
 * child record types that may follow it. Each table entry pairs a layout name, a member pointer
 * and a format, in the order of the fields in the line. Each constructor passes its record type,
 * its child list and NomesDe applied to its table to TEFD_RegistroLeiaute, and Campos returns that
 * same table. M210 and M610 are the only records with state that changes their answer: they keep
 * the layout version given at construction, and on each Campos call they choose either the full
 * table or the copy SemAjustesDaBase trims for versions up to 4. The closer M990 goes through
 * TEFD_RegistroContagem with its one name.
 */
#include "efd/efd_bloco_M.h"

#include <array>

using namespace leiaute;

namespace {

// M210 and M610 below layout version 5: the same line without fields 5 to 7, the
// three adjustments of the contribution base.
template <class T, std::size_t N>
consteval std::array<TCampo<T>, N - 3> SemAjustesDaBase(const std::array<TCampo<T>, N>& campos) {
  // Value-initialized, so TCampo<T> must be default constructible, and every slot holds a value
  // before the loop overwrites it.
  std::array<TCampo<T>, N - 3> antigo{};
  // j counts the entries kept so far. It ends at exactly N - 3 only when N is at least 6, which
  // both callers meet with their fifteen-field tables.
  std::size_t j = 0;
  for (std::size_t i = 0; i < N; ++i) {
    // Indices 3, 4 and 5 are dropped. For M210's 15 entries, indices 0 to 2 and 6 to 14 survive: 3
    // + 9 = 12 entries, so VL_BC_CONT is followed directly by ALIQ_PIS. Because the indices are
    // fixed, the three adjustments must stay at positions 3 to 5 of any table passed in.
    if (i < 3 || i > 5) antigo[j++] = campos[i];
  }
  // The function is consteval, so the copy is made once at compile time. A table shorter than six
  // entries fails to compile instead of producing a runtime result.
  return antigo;
}

}  // namespace

// ---------------------------------------------------------------------------
// M001

namespace {
// The six top-level record types of the block, each of which heads its own children. The size in
// the template argument must match the list, because a shorter list would leave value-initialized
// entries in the array.
constexpr std::array<TEFD_TipoRegistro, 6> kFilhosM001 = {rgEFDM100, rgEFDM200, rgEFDM400,
                                                          rgEFDM500, rgEFDM600, rgEFDM800};
using RM001 = TEFD_Registro_M001;
// As with I001, the opener carries only IND_MOV. Table order is field order, which is what
// SemAjustesDaBase's fixed indices rely on elsewhere.
constexpr auto kCamposM001 = Tabela<RM001>({
    Campo("IND_MOV", &RM001::MIndMov, AddStringFixo(1)),
});
}  // namespace

// The child list goes where leaf records pass NenhumTipoRegistro. The names are taken from the
// same table that Campos returns, so names and fields cannot drift apart.
TEFD_Registro_M001::TEFD_Registro_M001() : TEFD_RegistroLeiaute(rgEFDM001, kFilhosM001, NomesDe<kCamposM001>) {}

// The span views a namespace-scope constexpr table with static storage duration, so it stays valid
// for as long as the program runs.
std::span<const TCampo<RM001>> TEFD_Registro_M001::Campos() const { return kCamposM001; }

// ---------------------------------------------------------------------------
// M100

namespace {
// M105 is the only record type listed under M100.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosM100 = {rgEFDM105};
using RM100 = TEFD_Registro_M100;
// Fourteen fields. In this table and those below, the second AddFloat argument follows the field
// kind: 2 for money values, 3 for QUANT_ fields and 4 for ALIQ_ rates. Only ALIQ_PIS and
// ALIQ_COFINS take 8 as their first argument. IND_CRED_ORI, here and in M500, is the block's only
// AddInteiroFixo field and is held in an int.
constexpr auto kCamposM100 = Tabela<RM100>({
    Campo("COD_CRED",       &RM100::MCodCred,      AddStringFixo(3)),
    Campo("IND_CRED_ORI",   &RM100::MIndCredOri,   AddInteiroFixo(1)),
    Campo("VL_BC_PIS",      &RM100::MVlBcPis,      AddFloat(0, 2)),
    Campo("ALIQ_PIS",       &RM100::MAliqPis,      AddFloat(8, 4)),
    Campo("QUANT_BC_PIS",   &RM100::MQuantBcPis,   AddFloat(0, 3)),
    Campo("ALIQ_PIS_QUANT", &RM100::MAliqPisQuant, AddFloat(0, 4)),
    Campo("VL_CRED",        &RM100::MVlCred,       AddFloat(0, 2)),
    Campo("VL_AJUS_ACRES",  &RM100::MVlAjusAcres,  AddFloat(0, 2)),
    Campo("VL_AJUS_REDUC",  &RM100::MVlAjusReduc,  AddFloat(0, 2)),
    Campo("VL_CRED_DIF",    &RM100::MVlCredDif,    AddFloat(0, 2)),
    Campo("VL_CRED_DISP",   &RM100::MVlCredDisp,   AddFloat(0, 2)),
    Campo("IND_DESC_CRED",  &RM100::MIndDescCred,  AddStringFixo(1)),
    Campo("VL_CRED_DESC",   &RM100::MVlCredDesc,   AddFloat(0, 2)),
    Campo("SLD_CRED",       &RM100::MSldCred,      AddFloat(0, 2)),
});
}  // namespace

// Same construction as M001: the child list is passed in, and the names come from the table.
TEFD_Registro_M100::TEFD_Registro_M100() : TEFD_RegistroLeiaute(rgEFDM100, kFilhosM100, NomesDe<kCamposM100>) {}

// Returns the fourteen-entry table whatever the record's contents.
std::span<const TCampo<RM100>> TEFD_Registro_M100::Campos() const { return kCamposM100; }

// ---------------------------------------------------------------------------
// M105

namespace {
using RM105 = TEFD_Registro_M105;
// Kept field for field in step with M505, its COFINS mirror, so a change to one table normally has
// a counterpart in the other.
constexpr auto kCamposM105 = Tabela<RM105>({
    Campo("NAT_BC_CRED",      &RM105::MNatBcCred,     AddStringFixo(2)),
    Campo("CST_PIS",          &RM105::MCstPis,        AddStringFixo(2)),
    Campo("VL_BC_PIS_TOT",    &RM105::MVlBcPisTot,    AddFloat(0, 2)),
    Campo("VL_BC_PIS_CUM",    &RM105::MVlBcPisCum,    AddFloat(0, 2)),
    Campo("VL_BC_PIS_NC",     &RM105::MVlBcPisNc,     AddFloat(0, 2)),
    Campo("VL_BC_PIS",        &RM105::MVlBcPis,       AddFloat(0, 2)),
    Campo("QUANT_BC_PIS_TOT", &RM105::MQuantBcPisTot, AddFloat(0, 3)),
    Campo("QUANT_BC_PIS",     &RM105::MQuantBcPis,    AddFloat(0, 3)),
    Campo("DESC_CRED",        &RM105::MDescCred,      AddString(60)),
});
}  // namespace

// Leaf record: NenhumTipoRegistro stands where a parent would pass its child list.
TEFD_Registro_M105::TEFD_Registro_M105()
    : TEFD_RegistroLeiaute(rgEFDM105, NenhumTipoRegistro, NomesDe<kCamposM105>) {}

// Static table, as for every record without a version.
std::span<const TCampo<RM105>> TEFD_Registro_M105::Campos() const { return kCamposM105; }

// ---------------------------------------------------------------------------
// M200

namespace {
// Four child types: the per-code contribution M210, which depends on the version, sits between the
// payment detail M205 and the adjustment records M215 and M220.
constexpr std::array<TEFD_TipoRegistro, 4> kFilhosM200 = {rgEFDM205, rgEFDM210, rgEFDM215, rgEFDM220};
using RM200 = TEFD_Registro_M200;
// Twelve value fields, all with two decimals. M600 repeats the same twelve names for COFINS.
constexpr auto kCamposM200 = Tabela<RM200>({
    Campo("VL_TOT_CONT_NC_PER",   &RM200::MVlTotContNcPer,   AddFloat(0, 2)),
    Campo("VL_TOT_CRED_DESC",     &RM200::MVlTotCredDesc,    AddFloat(0, 2)),
    Campo("VL_TOT_CRED_DESC_ANT", &RM200::MVlTotCredDescAnt, AddFloat(0, 2)),
    Campo("VL_TOT_CONT_NC_DEV",   &RM200::MVlTotContNcDev,   AddFloat(0, 2)),
    Campo("VL_RET_NC",            &RM200::MVlRetNc,          AddFloat(0, 2)),
    Campo("VL_OUT_DED_NC",        &RM200::MVlOutDedNc,       AddFloat(0, 2)),
    Campo("VL_CONT_NC_REC",       &RM200::MVlContNcRec,      AddFloat(0, 2)),
    Campo("VL_TOT_CONT_CUM_PER",  &RM200::MVlTotContCumPer,  AddFloat(0, 2)),
    Campo("VL_RET_CUM",           &RM200::MVlRetCum,         AddFloat(0, 2)),
    Campo("VL_OUT_DED_CUM",       &RM200::MVlOutDedCum,      AddFloat(0, 2)),
    Campo("VL_CONT_CUM_REC",      &RM200::MVlContCumRec,     AddFloat(0, 2)),
    Campo("VL_TOT_CONT_REC",      &RM200::MVlTotContRec,     AddFloat(0, 2)),
});
}  // namespace

// Parent record: it passes kFilhosM200 to the base.
TEFD_Registro_M200::TEFD_Registro_M200() : TEFD_RegistroLeiaute(rgEFDM200, kFilhosM200, NomesDe<kCamposM200>) {}

// Returns all twelve fields whatever the version, since only M210 and M610 vary.
std::span<const TCampo<RM200>> TEFD_Registro_M200::Campos() const { return kCamposM200; }

// ---------------------------------------------------------------------------
// M205

namespace {
using RM205 = TEFD_Registro_M205;
// The layout names COD_REC and VL_DEBITO are bound to MDctfPis and MVlPisTot. The table, not the
// member names, decides what is read and written under each name.
constexpr auto kCamposM205 = Tabela<RM205>({
    Campo("NUM_CAMPO", &RM205::MNumCampo, AddStringFixo(2)),
    Campo("COD_REC",   &RM205::MDctfPis,  AddStringFixo(6)),
    Campo("VL_DEBITO", &RM205::MVlPisTot, AddFloat(0, 2)),
});
}  // namespace

// Leaf record under M200, with no child types.
TEFD_Registro_M205::TEFD_Registro_M205()
    : TEFD_RegistroLeiaute(rgEFDM205, NenhumTipoRegistro, NomesDe<kCamposM205>) {}

// Returns the three-field table.
std::span<const TCampo<RM205>> TEFD_Registro_M205::Campos() const { return kCamposM205; }

// ---------------------------------------------------------------------------
// M210

namespace {
using RM210 = TEFD_Registro_M210;
// Fifteen fields in layout order. The three base adjustments sit at indices 3 to 5 even though the
// class declares their members last. SemAjustesDaBase depends on that position, so inserting a
// field before them would make it drop the wrong three.
constexpr auto kCamposM210 = Tabela<RM210>({
    Campo("COD_CONT",             &RM210::MCodCont,          AddStringFixo(2)),
    Campo("VL_REC_BRT",           &RM210::MVlRecBrt,         AddFloat(0, 2)),
    Campo("VL_BC_CONT",           &RM210::MVlBcCont,         AddFloat(0, 2)),
    Campo("VL_AJUS_ACRES_BC_PIS", &RM210::MVlAjusAcresBcPis, AddFloat(0, 2)),
    Campo("VL_AJUS_REDUC_BC_PIS", &RM210::MVlAjusReducBcPis, AddFloat(0, 2)),
    Campo("VL_BC_CONT_AJUS",      &RM210::MVlBcContAjus,     AddFloat(0, 2)),
    Campo("ALIQ_PIS",             &RM210::MAliqPis,          AddFloat(8, 4)),
    Campo("QUANT_BC_PIS",         &RM210::MQuantBcPis,       AddFloat(0, 3)),
    Campo("ALIQ_PIS_QUANT",       &RM210::MAliqPisQuant,     AddFloat(0, 4)),
    Campo("VL_CONT_APUR",         &RM210::MVlContApur,       AddFloat(0, 2)),
    Campo("VL_AJUS_ACRES",        &RM210::MVlAjusAcres,      AddFloat(0, 2)),
    Campo("VL_AJUS_REDUC",        &RM210::MVlAjusReduc,      AddFloat(0, 2)),
    Campo("VL_CONT_DIFER",        &RM210::MVlContDifer,      AddFloat(0, 2)),
    Campo("VL_CONT_DIFER_ANT",    &RM210::MVlContDiferAnt,   AddFloat(0, 2)),
    Campo("VL_CONT_PER",          &RM210::MVlContPer,        AddFloat(0, 2)),
});
// Computed at compile time from the full table: twelve fields, without VL_AJUS_ACRES_BC_PIS,
// VL_AJUS_REDUC_BC_PIS and VL_BC_CONT_AJUS.
constexpr auto kCamposM210Antigo = SemAjustesDaBase(kCamposM210);
}  // namespace

// The declared names are those of the full layout, whatever the version.
TEFD_Registro_M210::TEFD_Registro_M210(int pVersaoLayout)
    : TEFD_RegistroLeiaute(rgEFDM210, NenhumTipoRegistro, NomesDe<kCamposM210>) {
  // MVersaoLeiaute is inherited, so it can only be set in the body, after the base has been built.
  // The base constructor therefore never sees the version, and Campos reads it afresh on each
  // call.
  MVersaoLeiaute = pVersaoLayout;
}

// Chooses between the two static tables on each call, so changing MVersaoLeiaute later changes the
// layout the record reports.
std::span<const TCampo<RM210>> TEFD_Registro_M210::Campos() const {
  // The test is strictly greater than 4: version 5 or later gets all fifteen fields, while 4 and
  // any lower value, 0 included, get twelve.
  if (MVersaoLeiaute > 4) return kCamposM210;
  // The short table reuses the full table's member pointers, so the three adjustment members keep
  // their values but are left out of anything that walks Campos().
  return kCamposM210Antigo;
}

// Static, so it has no version to consult. It returns all fifteen fields even for a record built
// with version 4, matching the names given to the base.
std::span<const TCampo<RM210>> TEFD_Registro_M210::CamposRespondidos() { return kCamposM210; }

// ---------------------------------------------------------------------------
// M215

namespace {
using RM215 = TEFD_Registro_M215;
// Nine fields held in v-prefixed members. The table has the same shape as M615's, with NUM_DOC
// given 30, the free texts 255 and CNPJ 14 in AddString.
constexpr auto kCamposM215 = Tabela<RM215>({
    Campo("IND_AJ_BC",   &RM215::vIndAjBc,   AddStringFixo(1)),
    Campo("VL_AJ_BC",    &RM215::vVlAjBc,    AddFloat(0, 2)),
    Campo("COD_AJ_BC",   &RM215::vCodAjBc,   AddStringFixo(2)),
    Campo("NUM_DOC",     &RM215::vNumDoc,    AddString(30)),
    Campo("DESCR_AJ_BC", &RM215::vDescrAjBc, AddString(255)),
    Campo("DT_REF",      &RM215::vDtRef,     AddDate()),
    Campo("COD_CTA",     &RM215::vCodCta,    AddString(255)),
    Campo("CNPJ",        &RM215::vCnpj,      AddString(14)),
    Campo("INFO_COMPL",  &RM215::vInfoCompl, AddString(255)),
});
}  // namespace

// Leaf record with no child types.
TEFD_Registro_M215::TEFD_Registro_M215()
    : TEFD_RegistroLeiaute(rgEFDM215, NenhumTipoRegistro, NomesDe<kCamposM215>) {}

// Returns the nine-field table.
std::span<const TCampo<RM215>> TEFD_Registro_M215::Campos() const { return kCamposM215; }

// ---------------------------------------------------------------------------
// M220

namespace {
using RM220 = TEFD_Registro_M220;
// Six fields. NUM_DOC and DESCR_AJ take AddString(0), whereas M215's text fields give explicit
// widths.
constexpr auto kCamposM220 = Tabela<RM220>({
    Campo("IND_AJ",   &RM220::MIndAj,   AddStringFixo(1)),
    Campo("VL_AJ",    &RM220::MVlAj,    AddFloat(0, 2)),
    Campo("COD_AJ",   &RM220::MCodAj,   AddStringFixo(2)),
    Campo("NUM_DOC",  &RM220::MNumDoc,  AddString(0)),
    Campo("DESCR_AJ", &RM220::MDescrAj, AddString(0)),
    Campo("DT_REF",   &RM220::MDtRef,   AddDate()),
});
}  // namespace

// Leaf record with no child types.
TEFD_Registro_M220::TEFD_Registro_M220()
    : TEFD_RegistroLeiaute(rgEFDM220, NenhumTipoRegistro, NomesDe<kCamposM220>) {}

// Returns the six-field table, mirrored by M620 for COFINS.
std::span<const TCampo<RM220>> TEFD_Registro_M220::Campos() const { return kCamposM220; }

// ---------------------------------------------------------------------------
// M400

namespace {
// M410 is the only child type listed for M400.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosM400 = {rgEFDM410};
using RM400 = TEFD_Registro_M400;
// Same four-field shape as M800, but M800 declares its names in mixed case and gives its CST
// AddString(2) instead of AddStringFixo(2).
constexpr auto kCamposM400 = Tabela<RM400>({
    Campo("CST_PIS",    &RM400::MCstPis,    AddStringFixo(2)),
    Campo("VL_TOT_REC", &RM400::MVlTotRec,  AddFloat(0, 2)),
    Campo("COD_CTA",    &RM400::MCodCta,    AddString(255)),
    Campo("DESC_COMPL", &RM400::MDescCompl, AddString(0)),
});
}  // namespace

// Parent record with one child type.
TEFD_Registro_M400::TEFD_Registro_M400() : TEFD_RegistroLeiaute(rgEFDM400, kFilhosM400, NomesDe<kCamposM400>) {}

// Returns the four-field table.
std::span<const TCampo<RM400>> TEFD_Registro_M400::Campos() const { return kCamposM400; }

// ---------------------------------------------------------------------------
// M410

namespace {
using RM410 = TEFD_Registro_M410;
// NAT_REC is a fixed three-character code. The table matches M810's entry for entry.
constexpr auto kCamposM410 = Tabela<RM410>({
    Campo("NAT_REC",    &RM410::MNatRec,    AddStringFixo(3)),
    Campo("VL_REC",     &RM410::MVlRec,     AddFloat(0, 2)),
    Campo("COD_CTA",    &RM410::MCodCta,    AddString(255)),
    Campo("DESC_COMPL", &RM410::MDescCompl, AddString(0)),
});
}  // namespace

// Leaf record under M400.
TEFD_Registro_M410::TEFD_Registro_M410()
    : TEFD_RegistroLeiaute(rgEFDM410, NenhumTipoRegistro, NomesDe<kCamposM410>) {}

// Returns the four-field table.
std::span<const TCampo<RM410>> TEFD_Registro_M410::Campos() const { return kCamposM410; }

// ---------------------------------------------------------------------------
// M500

namespace {
// M505 is the only child type listed for M500.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosM500 = {rgEFDM505};
using RM500 = TEFD_Registro_M500;
// Mirrors M100 with COFINS names. The deferred credit is VL_CRED_DIFER here, bound to
// MVlCredDifer, where M100 has VL_CRED_DIF and MVlCredDif.
constexpr auto kCamposM500 = Tabela<RM500>({
    Campo("COD_CRED",          &RM500::MCodCred,         AddStringFixo(3)),
    Campo("IND_CRED_ORI",      &RM500::MIndCredOri,      AddInteiroFixo(1)),
    Campo("VL_BC_COFINS",      &RM500::MVlBcCofins,      AddFloat(0, 2)),
    Campo("ALIQ_COFINS",       &RM500::MAliqCofins,      AddFloat(8, 4)),
    Campo("QUANT_BC_COFINS",   &RM500::MQuantBcCofins,   AddFloat(0, 3)),
    Campo("ALIQ_COFINS_QUANT", &RM500::MAliqCofinsQuant, AddFloat(0, 4)),
    Campo("VL_CRED",           &RM500::MVlCred,          AddFloat(0, 2)),
    Campo("VL_AJUS_ACRES",     &RM500::MVlAjusAcres,     AddFloat(0, 2)),
    Campo("VL_AJUS_REDUC",     &RM500::MVlAjusReduc,     AddFloat(0, 2)),
    Campo("VL_CRED_DIFER",     &RM500::MVlCredDifer,     AddFloat(0, 2)),
    Campo("VL_CRED_DISP",      &RM500::MVlCredDisp,      AddFloat(0, 2)),
    Campo("IND_DESC_CRED",     &RM500::MIndDescCred,     AddStringFixo(1)),
    Campo("VL_CRED_DESC",      &RM500::MVlCredDesc,      AddFloat(0, 2)),
    Campo("SLD_CRED",          &RM500::MSldCred,         AddFloat(0, 2)),
});
}  // namespace

// Parent record with one child type.
TEFD_Registro_M500::TEFD_Registro_M500() : TEFD_RegistroLeiaute(rgEFDM500, kFilhosM500, NomesDe<kCamposM500>) {}

// Returns the fourteen-field table.
std::span<const TCampo<RM500>> TEFD_Registro_M500::Campos() const { return kCamposM500; }

// ---------------------------------------------------------------------------
// M505

namespace {
using RM505 = TEFD_Registro_M505;
// COFINS mirror of M105, in the same nine-field order.
constexpr auto kCamposM505 = Tabela<RM505>({
    Campo("NAT_BC_CRED",         &RM505::MNatBcCred,        AddStringFixo(2)),
    Campo("CST_COFINS",          &RM505::MCstCofins,        AddStringFixo(2)),
    Campo("VL_BC_COFINS_TOT",    &RM505::MVlBcCofinsTot,    AddFloat(0, 2)),
    Campo("VL_BC_COFINS_CUM",    &RM505::MVlBcCofinsCum,    AddFloat(0, 2)),
    Campo("VL_BC_COFINS_NC",     &RM505::MVlBcCofinsNc,     AddFloat(0, 2)),
    Campo("VL_BC_COFINS",        &RM505::MVlBcCofins,       AddFloat(0, 2)),
    Campo("QUANT_BC_COFINS_TOT", &RM505::MQuantBcCofinsTot, AddFloat(0, 3)),
    Campo("QUANT_BC_COFINS",     &RM505::MQuantBcCofins,    AddFloat(0, 3)),
    Campo("DESC_CRED",           &RM505::MDescCred,         AddString(60)),
});
}  // namespace

// Leaf record under M500.
TEFD_Registro_M505::TEFD_Registro_M505()
    : TEFD_RegistroLeiaute(rgEFDM505, NenhumTipoRegistro, NomesDe<kCamposM505>) {}

// Returns the nine-field table.
std::span<const TCampo<RM505>> TEFD_Registro_M505::Campos() const { return kCamposM505; }

// ---------------------------------------------------------------------------
// M600

namespace {
// Same four-slot shape as M200's list: M605, M610, M615 and M620.
constexpr std::array<TEFD_TipoRegistro, 4> kFilhosM600 = {rgEFDM605, rgEFDM610, rgEFDM615, rgEFDM620};
using RM600 = TEFD_Registro_M600;
// Same twelve names and formats as M200.
constexpr auto kCamposM600 = Tabela<RM600>({
    Campo("VL_TOT_CONT_NC_PER",   &RM600::MVlTotContNcPer,   AddFloat(0, 2)),
    Campo("VL_TOT_CRED_DESC",     &RM600::MVlTotCredDesc,    AddFloat(0, 2)),
    Campo("VL_TOT_CRED_DESC_ANT", &RM600::MVlTotCredDescAnt, AddFloat(0, 2)),
    Campo("VL_TOT_CONT_NC_DEV",   &RM600::MVlTotContNcDev,   AddFloat(0, 2)),
    Campo("VL_RET_NC",            &RM600::MVlRetNc,          AddFloat(0, 2)),
    Campo("VL_OUT_DED_NC",        &RM600::MVlOutDedNc,       AddFloat(0, 2)),
    Campo("VL_CONT_NC_REC",       &RM600::MVlContNcRec,      AddFloat(0, 2)),
    Campo("VL_TOT_CONT_CUM_PER",  &RM600::MVlTotContCumPer,  AddFloat(0, 2)),
    Campo("VL_RET_CUM",           &RM600::MVlRetCum,         AddFloat(0, 2)),
    Campo("VL_OUT_DED_CUM",       &RM600::MVlOutDedCum,      AddFloat(0, 2)),
    Campo("VL_CONT_CUM_REC",      &RM600::MVlContCumRec,     AddFloat(0, 2)),
    Campo("VL_TOT_CONT_REC",      &RM600::MVlTotContRec,     AddFloat(0, 2)),
});
}  // namespace

// Parent record with four child types.
TEFD_Registro_M600::TEFD_Registro_M600() : TEFD_RegistroLeiaute(rgEFDM600, kFilhosM600, NomesDe<kCamposM600>) {}

// Returns the twelve-field table.
std::span<const TCampo<RM600>> TEFD_Registro_M600::Campos() const { return kCamposM600; }

// ---------------------------------------------------------------------------
// M605

namespace {
using RM605 = TEFD_Registro_M605;
// As in M205, COD_REC and VL_DEBITO are bound to members named MDctfCofins and MVlCofinsTot.
constexpr auto kCamposM605 = Tabela<RM605>({
    Campo("NUM_CAMPO", &RM605::MNumCampo,    AddStringFixo(2)),
    Campo("COD_REC",   &RM605::MDctfCofins,  AddStringFixo(6)),
    Campo("VL_DEBITO", &RM605::MVlCofinsTot, AddFloat(0, 2)),
});
}  // namespace

// Leaf record under M600.
TEFD_Registro_M605::TEFD_Registro_M605()
    : TEFD_RegistroLeiaute(rgEFDM605, NenhumTipoRegistro, NomesDe<kCamposM605>) {}

// Returns the three-field table.
std::span<const TCampo<RM605>> TEFD_Registro_M605::Campos() const { return kCamposM605; }

// ---------------------------------------------------------------------------
// M610

namespace {
using RM610 = TEFD_Registro_M610;
// Fifteen fields. As in M210, the three base adjustments must stay at indices 3 to 5 for
// SemAjustesDaBase to drop them.
constexpr auto kCamposM610 = Tabela<RM610>({
    Campo("COD_CONT",                &RM610::MCodCont,             AddString(2)),
    Campo("VL_REC_BRT",              &RM610::MVlRecBrt,            AddFloat(0, 2)),
    Campo("VL_BC_CONT",              &RM610::MVlBcCont,            AddFloat(0, 2)),
    Campo("VL_AJUS_ACRES_BC_COFINS", &RM610::MVlAjusAcresBcCofins, AddFloat(0, 2)),
    Campo("VL_AJUS_REDUC_BC_COFINS", &RM610::MVlAjusReducBcCofins, AddFloat(0, 2)),
    Campo("VL_BC_CONT_AJUS",         &RM610::MVlBcContAjus,        AddFloat(0, 2)),
    Campo("ALIQ_COFINS",             &RM610::MAliqCofins,          AddFloat(8, 4)),
    Campo("QUANT_BC_COFINS",         &RM610::MQuantBcCofins,       AddFloat(0, 3)),
    Campo("ALIQ_COFINS_QUANT",       &RM610::MAliqCofinsQuant,     AddFloat(0, 4)),
    Campo("VL_CONT_APUR",            &RM610::MVlContApur,          AddFloat(0, 2)),
    Campo("VL_AJUS_ACRES",           &RM610::MVlAjusAcres,         AddFloat(0, 2)),
    Campo("VL_AJUS_REDUC",           &RM610::MVlAjusReduc,         AddFloat(0, 2)),
    Campo("VL_CONT_DIFER",           &RM610::MVlContDifer,         AddFloat(0, 2)),
    Campo("VL_CONT_DIFER_ANT",       &RM610::MVlContDiferAnt,      AddFloat(0, 2)),
    Campo("VL_CONT_PER",             &RM610::MVlContPer,           AddFloat(0, 2)),
});
// Twelve fields at compile time, without VL_AJUS_ACRES_BC_COFINS, VL_AJUS_REDUC_BC_COFINS and
// VL_BC_CONT_AJUS.
constexpr auto kCamposM610Antigo = SemAjustesDaBase(kCamposM610);
}  // namespace

// The declared names are those of the full layout, whatever the version.
TEFD_Registro_M610::TEFD_Registro_M610(int pVersaoLayout)
    : TEFD_RegistroLeiaute(rgEFDM610, NenhumTipoRegistro, NomesDe<kCamposM610>) {
  // Set after the base is built, as in M210. Campos reads it on every call.
  MVersaoLeiaute = pVersaoLayout;
}

std::span<const TCampo<RM610>> TEFD_Registro_M610::Campos() const {
  // Version 5 or later gives fifteen fields. Any value up to 4 gives the twelve-field table.
  if (MVersaoLeiaute > 4) return kCamposM610;
  return kCamposM610Antigo;
}

// Static, like M210's: the full table whatever the version.
std::span<const TCampo<RM610>> TEFD_Registro_M610::CamposRespondidos() { return kCamposM610; }

// ---------------------------------------------------------------------------
// M615

namespace {
using RM615 = TEFD_Registro_M615;
// Same shape and formats as M215, with the same v-prefixed members.
constexpr auto kCamposM615 = Tabela<RM615>({
    Campo("IND_AJ_BC",   &RM615::vIndAjBc,   AddStringFixo(1)),
    Campo("VL_AJ_BC",    &RM615::vVlAjBc,    AddFloat(0, 2)),
    Campo("COD_AJ_BC",   &RM615::vCodAjBc,   AddStringFixo(2)),
    Campo("NUM_DOC",     &RM615::vNumDoc,    AddString(30)),
    Campo("DESCR_AJ_BC", &RM615::vDescrAjBc, AddString(255)),
    Campo("DT_REF",      &RM615::vDtRef,     AddDate()),
    Campo("COD_CTA",     &RM615::vCodCta,    AddString(255)),
    Campo("CNPJ",        &RM615::vCnpj,      AddString(14)),
    Campo("INFO_COMPL",  &RM615::vInfoCompl, AddString(255)),
});
}  // namespace

// Leaf record with no child types.
TEFD_Registro_M615::TEFD_Registro_M615()
    : TEFD_RegistroLeiaute(rgEFDM615, NenhumTipoRegistro, NomesDe<kCamposM615>) {}

// Returns the nine-field table.
std::span<const TCampo<RM615>> TEFD_Registro_M615::Campos() const { return kCamposM615; }

// ---------------------------------------------------------------------------
// M620

namespace {
using RM620 = TEFD_Registro_M620;
// Same table as M220, including AddString(0) for NUM_DOC and DESCR_AJ.
constexpr auto kCamposM620 = Tabela<RM620>({
    Campo("IND_AJ",   &RM620::MIndAj,   AddStringFixo(1)),
    Campo("VL_AJ",    &RM620::MVlAj,    AddFloat(0, 2)),
    Campo("COD_AJ",   &RM620::MCodAj,   AddStringFixo(2)),
    Campo("NUM_DOC",  &RM620::MNumDoc,  AddString(0)),
    Campo("DESCR_AJ", &RM620::MDescrAj, AddString(0)),
    Campo("DT_REF",   &RM620::MDtRef,   AddDate()),
});
}  // namespace

// Leaf record with no child types.
TEFD_Registro_M620::TEFD_Registro_M620()
    : TEFD_RegistroLeiaute(rgEFDM620, NenhumTipoRegistro, NomesDe<kCamposM620>) {}

// Returns the six-field table.
std::span<const TCampo<RM620>> TEFD_Registro_M620::Campos() const { return kCamposM620; }

// ---------------------------------------------------------------------------
// M800

namespace {
// M810 is the only child type listed for M800.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosM800 = {rgEFDM810};
using RM800 = TEFD_Registro_M800;
// Named in the case they are declared with.
constexpr auto kCamposM800 = Tabela<RM800>({
    Campo("Cst_Cofins", &RM800::MCst_Cofins, AddString(2)),
    Campo("Vl_Tot_Rec", &RM800::MVl_Tot_Rec, AddFloat(0, 2)),
    Campo("Cod_Cta",    &RM800::MCod_Cta,    AddString(255)),
    Campo("Desc_Compl", &RM800::MDesc_Compl, AddString(0)),
});
}  // namespace

// NomesDe passes the mixed-case names of this table to the base unchanged.
TEFD_Registro_M800::TEFD_Registro_M800() : TEFD_RegistroLeiaute(rgEFDM800, kFilhosM800, NomesDe<kCamposM800>) {}

// Returns the four-field table with its mixed-case names.
std::span<const TCampo<RM800>> TEFD_Registro_M800::Campos() const { return kCamposM800; }

// ---------------------------------------------------------------------------
// M810

namespace {
using RM810 = TEFD_Registro_M810;
// Same fields and formats as M410, with upper-case names.
constexpr auto kCamposM810 = Tabela<RM810>({
    Campo("NAT_REC",    &RM810::MNatRec,    AddStringFixo(3)),
    Campo("VL_REC",     &RM810::MVlRec,     AddFloat(0, 2)),
    Campo("COD_CTA",    &RM810::MCodCta,    AddString(255)),
    Campo("DESC_COMPL", &RM810::MDescCompl, AddString(0)),
});
}  // namespace

// Leaf record under M800.
TEFD_Registro_M810::TEFD_Registro_M810()
    : TEFD_RegistroLeiaute(rgEFDM810, NenhumTipoRegistro, NomesDe<kCamposM810>) {}

// Returns the four-field table.
std::span<const TCampo<RM810>> TEFD_Registro_M810::Campos() const { return kCamposM810; }

// ---------------------------------------------------------------------------
// M990

namespace {
// The counting base receives this single name, the block's line count.
constexpr std::array<std::string_view, 1> kNomesM990 = {"QTD_LIN_M"};
}  // namespace

TEFD_Registro_M990::TEFD_Registro_M990() : TEFD_RegistroContagem(rgEFDM990, kNomesM990, true) {}

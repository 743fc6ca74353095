/*
 * Defines the block 1 records. Each record gets a constant field table in an anonymous namespace,
 * built by Tabela from Campo entries, and each entry pairs a layout name with a member pointer and
 * a format (AddString, AddInteiro, AddInteiroFixo, AddFloat, AddDate). A record's constructor
 * hands its type, the child types it admits (or NenhumTipoRegistro) and NomesDe of its table to
 * TEFD_RegistroLeiaute, and its Campos() returns that same table. The names the record answers and
 * the fields it works with therefore always come from one list. 1990, the closer, is a counting
 * record built from a single name.
 */
#include "efd/efd_bloco_1.h"

#include <array>

using namespace leiaute;

// ---------------------------------------------------------------------------
// 1001

namespace {
// 1010 and 1011 are admitted in both their variants.
constexpr std::array<TEFD_TipoRegistro, 20> kFilhos1001 = {
    rgEFD1100, rgEFD1010, rgEFD1010PisCofins, rgEFD1011PisCofins, rgEFD1020PisCofins, rgEFD1050, rgEFD1200,
    rgEFD1250, rgEFD1300, rgEFD1350,          rgEFD1400,          rgEFD1500,          rgEFD1600, rgEFD1601,
    rgEFD1700, rgEFD1800, rgEFD1900,          rgEFD1960,          rgEFD1970,          rgEFD1980};
using R1001 = TEFD_Registro_1001;
// IND_MOV is the only field of 1001 and is held to a fixed width of one.
constexpr auto kCampos1001 = Tabela<R1001>({
    Campo("IND_MOV", &R1001::MIndMov, AddInteiroFixo(1)),
});
}  // namespace

// The child list kFilhos1001 gives the twenty record types admitted under 1001. 1010 appears under
// both rgEFD1010 and rgEFD1010PisCofins, so either variant is accepted.
TEFD_Registro_1001::TEFD_Registro_1001() : TEFD_RegistroLeiaute(rgEFD1001, kFilhos1001, NomesDe<kCampos1001>) {}

// This is the same static table that NomesDe read in the constructor, so the answered names and
// Campos() cannot drift apart. The same holds for every record below.
std::span<const TCampo<R1001>> TEFD_Registro_1001::Campos() const { return kCampos1001; }

// ---------------------------------------------------------------------------
// 1010

namespace {
using R1010 = TEFD_Registro_1010_PisCofins;
// NUM_PROC allows up to 20 characters, while ID_SEC_JUD and DESC_DEC_JUD allow up to 100.
// DT_SENT_JUD goes through the date format.
constexpr auto kCampos1010 = Tabela<R1010>({
    Campo("NUM_PROC",     &R1010::vNUM_PROC,     AddString(20)),
    Campo("ID_SEC_JUD",   &R1010::vID_SEC_JUD,   AddString(100)),
    Campo("ID_VARA",      &R1010::vID_VARA,      AddString(2)),
    Campo("IND_NAT_ACAO", &R1010::vIND_NAT_ACAO, AddString(2)),
    Campo("DESC_DEC_JUD", &R1010::vDESC_DEC_JUD, AddString(100)),
    Campo("DT_SENT_JUD",  &R1010::vDT_SENT_JUD,  AddDate()),
});
}  // namespace

// Built with type rgEFD1010 and NenhumTipoRegistro, so this record takes no children.
TEFD_Registro_1010_PisCofins::TEFD_Registro_1010_PisCofins()
    : TEFD_RegistroLeiaute(rgEFD1010, NenhumTipoRegistro, NomesDe<kCampos1010>) {}

std::span<const TCampo<R1010>> TEFD_Registro_1010_PisCofins::Campos() const { return kCampos1010; }

// ---------------------------------------------------------------------------
// 1020

namespace {
using R1020 = TEFD_Registro_1020_PisCofins;
// 1020 carries only the process number, the nature of the action and the date of the
// administrative decision.
constexpr auto kCampos1020 = Tabela<R1020>({
    Campo("NUM_PROC",     &R1020::vNUM_PROC,     AddString(20)),
    Campo("IND_NAT_ACAO", &R1020::vIND_NAT_ACAO, AddString(2)),
    Campo("DT_DEC_ADM",   &R1020::vDT_DEC_ADM,   AddDate()),
});
}  // namespace

// Built with rgEFD1020PisCofins and no children.
TEFD_Registro_1020_PisCofins::TEFD_Registro_1020_PisCofins()
    : TEFD_RegistroLeiaute(rgEFD1020PisCofins, NenhumTipoRegistro, NomesDe<kCampos1020>) {}

// Campos() returns the same table as the constructor.
std::span<const TCampo<R1020>> TEFD_Registro_1020_PisCofins::Campos() const { return kCampos1020; }

// ---------------------------------------------------------------------------
// 1050

namespace {
using R1050 = TEFD_Registro_1050;
// IND_AJ_BC and IND_APROP are fixed two-character strings, and CNPJ allows up to 14 characters.
// The total and the eleven per-CST adjustment values (01 to 09, 49 and 99) all share the
// AddFloat(0, 2) format.
constexpr auto kCampos1050 = Tabela<R1050>({
    Campo("DT_REF",      &R1050::vDtRef,     AddDate()),
    Campo("IND_AJ_BC",   &R1050::vIndAjBc,   AddStringFixo(2)),
    Campo("CNPJ",        &R1050::vCnpj,      AddString(14)),
    Campo("VL_AJ_TOT",   &R1050::vVlAjTot,   AddFloat(0, 2)),
    Campo("VL_AJ_CST01", &R1050::vVlAjCST01, AddFloat(0, 2)),
    Campo("VL_AJ_CST02", &R1050::vVlAjCST02, AddFloat(0, 2)),
    Campo("VL_AJ_CST03", &R1050::vVlAjCST03, AddFloat(0, 2)),
    Campo("VL_AJ_CST04", &R1050::vVlAjCST04, AddFloat(0, 2)),
    Campo("VL_AJ_CST05", &R1050::vVlAjCST05, AddFloat(0, 2)),
    Campo("VL_AJ_CST06", &R1050::vVlAjCST06, AddFloat(0, 2)),
    Campo("VL_AJ_CST07", &R1050::vVlAjCST07, AddFloat(0, 2)),
    Campo("VL_AJ_CST08", &R1050::vVlAjCST08, AddFloat(0, 2)),
    Campo("VL_AJ_CST09", &R1050::vVlAjCST09, AddFloat(0, 2)),
    Campo("VL_AJ_CST49", &R1050::vVlAjCST49, AddFloat(0, 2)),
    Campo("VL_AJ_CST99", &R1050::vVlAjCST99, AddFloat(0, 2)),
    Campo("IND_APROP",   &R1050::vIndAprop,  AddStringFixo(2)),
    Campo("NUM_REC",     &R1050::vNumRec,    AddString(80)),
    Campo("INFO_COMPL",  &R1050::vInfoCompl, AddString(255)),
});
}  // namespace

// 1050 is a leaf record with no children.
TEFD_Registro_1050::TEFD_Registro_1050() : TEFD_RegistroLeiaute(rgEFD1050, NenhumTipoRegistro, NomesDe<kCampos1050>) {}

// Campos() returns kCampos1050, the same table as the constructor.
std::span<const TCampo<R1050>> TEFD_Registro_1050::Campos() const { return kCampos1050; }

// ---------------------------------------------------------------------------
// 1100

namespace {
using R1100 = TEFD_Registro_1100PisCofins;
// Named in the case they are declared with; answered upper-cased.
constexpr auto kCampos1100 = Tabela<R1100>({
    Campo("Per_Apu_Cred",         &R1100::MPer_Apu_Cred,         AddInteiroFixo(6)),
    Campo("Orig_Cred",            &R1100::MOrig_Cred,            AddInteiroFixo(2)),
    Campo("Cnpj_Suc",             &R1100::MCnpj_Suc,             AddString(14)),
    Campo("Cod_Cred",             &R1100::MCod_Cred,             AddInteiro(3)),
    Campo("Vl_Cred_Apu",          &R1100::MVl_Cred_Apu,          AddFloat(0, 2)),
    Campo("Vl_Cred_Ext_Apu",      &R1100::MVl_Cred_Ext_Apu,      AddFloat(0, 2)),
    Campo("Vl_Tot_Cred_Apu",      &R1100::MVl_Tot_Cred_Apu,      AddFloat(0, 2)),
    Campo("Vl_Cred_Desc_Pa_Ant",  &R1100::MVl_Cred_Desc_Pa_Ant,  AddFloat(0, 2)),
    Campo("Vl_Cred_Per_Pa_Ant",   &R1100::MVl_Cred_Per_Pa_Ant,   AddFloat(0, 2)),
    Campo("Vl_Cred_Dcomp_Pa_Ant", &R1100::MVl_Cred_Dcomp_Pa_Ant, AddFloat(0, 2)),
    Campo("Sd_Cred_Disp_Efd",     &R1100::MSd_Cred_Disp_Efd,     AddFloat(0, 2)),
    Campo("Vl_Cred_Desc_Efd",     &R1100::MVl_Cred_Desc_Efd,     AddFloat(0, 2)),
    Campo("Vl_Cred_Per_Efd",      &R1100::MVl_Cred_Per_Efd,      AddFloat(0, 2)),
    Campo("Vl_Cred_Dcomp_Efd",    &R1100::MVl_Cred_Dcomp_Efd,    AddFloat(0, 2)),
    Campo("Vl_Cred_Trans",        &R1100::MVl_Cred_Trans,        AddFloat(0, 2)),
    Campo("Vl_Cred_Out",          &R1100::MVl_Cred_Out,          AddFloat(0, 2)),
    Campo("Sld_Cred_Fim",         &R1100::MSld_Cred_Fim,         AddFloat(0, 2)),
});
}  // namespace

// 1100 is a leaf. Its names come from kCampos1100 in their mixed case, and the comment above the
// table says they are answered upper-cased.
TEFD_Registro_1100PisCofins::TEFD_Registro_1100PisCofins()
    : TEFD_RegistroLeiaute(rgEFD1100, NenhumTipoRegistro, NomesDe<kCampos1100>) {}

// Campos() returns kCampos1100.
std::span<const TCampo<R1100>> TEFD_Registro_1100PisCofins::Campos() const { return kCampos1100; }

// ---------------------------------------------------------------------------
// 1500

namespace {
// 1510 is the only child type 1500 admits.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhos1500 = {rgEFD1510};
using R1500 = TEFD_Registro_1500PisCofins;
// These are the same seventeen fields as 1100, in the same order, but named in upper case.
// CNPJ_SUC is a fixed 14 and COD_CRED a fixed 3 here, where 1100 gives Cnpj_Suc as up to 14 and
// Cod_Cred through AddInteiro(3).
constexpr auto kCampos1500 = Tabela<R1500>({
    Campo("PER_APU_CRED",         &R1500::MPerApuCred,       AddInteiroFixo(6)),
    Campo("ORIG_CRED",            &R1500::MOrigCred,         AddInteiroFixo(2)),
    Campo("CNPJ_SUC",             &R1500::MCnpjSuc,          AddStringFixo(14)),
    Campo("COD_CRED",             &R1500::MCodCred,          AddInteiroFixo(3)),
    Campo("VL_CRED_APU",          &R1500::MVlCredApu,        AddFloat(0, 2)),
    Campo("VL_CRED_EXT_APU",      &R1500::MVlCredExtApu,     AddFloat(0, 2)),
    Campo("VL_TOT_CRED_APU",      &R1500::MVlTotCredApu,     AddFloat(0, 2)),
    Campo("VL_CRED_DESC_PA_ANT",  &R1500::MVlCredDescPaAnt,  AddFloat(0, 2)),
    Campo("VL_CRED_PER_PA_ANT",   &R1500::MVlCredPerPaAnt,   AddFloat(0, 2)),
    Campo("VL_CRED_DCOMP_PA_ANT", &R1500::MVlCredDcompPaAnt, AddFloat(0, 2)),
    Campo("SD_CRED_DISP_EFD",     &R1500::MSdCredDispEfd,    AddFloat(0, 2)),
    Campo("VL_CRED_DESC_EFD",     &R1500::MVlCredDescEfd,    AddFloat(0, 2)),
    Campo("VL_CRED_PER_EFD",      &R1500::MVlCredPerEfd,     AddFloat(0, 2)),
    Campo("VL_CRED_DCOMP_EFD",    &R1500::MVlCredDcompEfd,   AddFloat(0, 2)),
    Campo("VL_CRED_TRANS",        &R1500::MVlCredTrans,      AddFloat(0, 2)),
    Campo("VL_CRED_OUT",          &R1500::MVlCredOut,        AddFloat(0, 2)),
    Campo("SLD_CRED_FIM",         &R1500::MSldCredFim,       AddFloat(0, 2)),
});
}  // namespace

// Unlike 1100, this record is built with kFilhos1500, so it can hold 1510 records.
TEFD_Registro_1500PisCofins::TEFD_Registro_1500PisCofins()
    : TEFD_RegistroLeiaute(rgEFD1500, kFilhos1500, NomesDe<kCampos1500>) {}

// Campos() returns kCampos1500.
std::span<const TCampo<R1500>> TEFD_Registro_1500PisCofins::Campos() const { return kCampos1500; }

// ---------------------------------------------------------------------------
// 1900

namespace {
using R1900 = TEFD_Registro_1900PisCofins;
// Used by VazioSe on the Cfop entry, so a zero CFOP is written as an empty field rather than a
// number. For example, MCfop 0 gives an empty field, while 5102 is written through AddInteiro(4).
// Every other 1900 field is written whatever its value.
bool SemCfop(const R1900& r) { return r.MCfop == 0; }
// Named in the case they are declared with; answered upper-cased.
constexpr auto kCampos1900 = Tabela<R1900>({
    Campo("Cnpj",       &R1900::MCnpj,       AddString(14)),
    Campo("Cod_Mod",    &R1900::MCod_Mod,    AddString(2)),
    Campo("SER",        &R1900::MSER,        AddString(4)),
    Campo("Sub_Ser",    &R1900::MSub_Ser,    AddInteiro(20)),
    Campo("Cod_Sit",    &R1900::MCod_Sit,    AddInteiroFixo(2)),
    Campo("Vl_Tot_Rec", &R1900::MVl_Tot_Rec, AddFloat(0, 2)),
    Campo("Quant_Doc",  &R1900::MQuant_Doc,  AddInteiro(0)),
    Campo("Cst_Pis",    &R1900::MCst_Pis,    AddInteiroFixo(2)),
    Campo("Cst_Cofins", &R1900::MCst_Cofins, AddInteiroFixo(2)),
    Campo("Cfop",       &R1900::MCfop,       AddInteiro(4)).VazioSe(SemCfop),
    Campo("Inf_Compl",  &R1900::MInf_Compl,  AddString(0)),
    Campo("Cod_Cta",    &R1900::MCod_Cta,    AddString(255)),
});
}  // namespace

// 1900 is a leaf record with no children.
TEFD_Registro_1900PisCofins::TEFD_Registro_1900PisCofins()
    : TEFD_RegistroLeiaute(rgEFD1900, NenhumTipoRegistro, NomesDe<kCampos1900>) {}

// Campos() returns kCampos1900.
std::span<const TCampo<R1900>> TEFD_Registro_1900PisCofins::Campos() const { return kCampos1900; }

// ---------------------------------------------------------------------------
// 1990

namespace {
// QTD_LIN_1 is the only name the block 1 closer answers.
constexpr std::array<std::string_view, 1> kNomes1990 = {"QTD_LIN_1"};
}  // namespace

// The closer is a TEFD_RegistroContagem rather than a layout record. It gets its type, the single
// name above and a true flag.
TEFD_Registro_1990::TEFD_Registro_1990() : TEFD_RegistroContagem(rgEFD1990, kNomes1990, true) {}

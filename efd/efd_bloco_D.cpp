/*
 * Declares the field tables of block D's records and binds each record class to its table. Each
 * constructor passes the record's type, its list of child types (or NenhumTipoRegistro) and
 * NomesDe of its table to TEFD_RegistroLeiaute, a base templated on the record class. Campos() and
 * the LeLinhaConferida methods go through that same table. D100 and D500 keep the layout kind
 * given to their constructors, and D100 also keeps the period start. The SoSe predicates read
 * these values to decide whether a gated field takes part.
 */
#include "efd/efd_bloco_D.h"

#include <array>

using namespace leiaute;

// ---------------------------------------------------------------------------
// D001

namespace {
// The size written in the array type must equal the number of entries. More entries fail to
// compile, while fewer leave the trailing elements value-initialized to the enumerator value 0.
constexpr std::array<TEFD_TipoRegistro, 8> kFilhosD001 = {rgEFDD010, rgEFDD100, rgEFDD300, rgEFDD350,
                                                          rgEFDD400, rgEFDD500, rgEFDD600, rgEFDD695};
using RD001 = TEFD_Registro_D001;
// A constexpr table at namespace scope has static storage, so the span that Campos() returns never
// dangles.
constexpr auto kCamposD001 = Tabela<RD001>({
    Campo("IND_MOV", &RD001::MIndMov, AddString(1)),
});
}  // namespace

TEFD_Registro_D001::TEFD_Registro_D001() : TEFD_RegistroLeiaute(rgEFDD001, kFilhosD001, NomesDe<kCamposD001>) {}

// Returns the same table that NomesDe read in the constructor, so the field list and the names
// come from one source.
std::span<const TCampo<RD001>> TEFD_Registro_D001::Campos() const { return kCamposD001; }

// ---------------------------------------------------------------------------
// D010

namespace {
// The only child is D100, so D100 records are listed under the establishment's D010.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhosD010 = {rgEFDD100};
using RD010 = TEFD_Registro_D010;
constexpr auto kCamposD010 = Tabela<RD010>({
    Campo("Cnpj", &RD010::MCnpj, AddString(14)),
});
}  // namespace

TEFD_Registro_D010::TEFD_Registro_D010() : TEFD_RegistroLeiaute(rgEFDD010, kFilhosD010, NomesDe<kCamposD010>) {}

std::span<const TCampo<RD010>> TEFD_Registro_D010::Campos() const { return kCamposD010; }

// ---------------------------------------------------------------------------
// D100

namespace {
// Both kinds of code D101.
constexpr std::array<TEFD_TipoRegistro, 12> kFilhosD100 = {
    rgEFDD101, rgEFDD101FISCAL, rgEFDD105, rgEFDD110, rgEFDD130, rgEFDD140,
    rgEFDD150, rgEFDD160,       rgEFDD170, rgEFDD180, rgEFDD190, rgEFDD195};
using RD100 = TEFD_Registro_D100;
// The municipality codes: ICMS/IPI only, for a period that starts on or after 01/01/2018.
bool TemMunicipios(const RD100& r) {
  // Both conditions must hold. A Fiscal record starting 2018-01-01 gives true, a Fiscal record
  // starting 2017-12-31 gives false, and any other layout gives false whatever the date. The
  // predicate reads MTipoArquivo and MDataIni, which the constructor sets.
  return r.MTipoArquivo == TTipoArquivo::Fiscal && r.MDataIni >= EncodeDate(2018, 1, 1);
}
// One table serves every layout kind: the PIS/COFINS line ends with COD_CTA.
constexpr auto kCamposD100 = Tabela<RD100>({
    Campo("IND_OPER",     &RD100::MIndOper,      AddStringFixo(1)),
    Campo("IND_EMIT",     &RD100::MIndEmit,      AddStringFixo(1)),
    Campo("COD_PART",     &RD100::MCodPart,      AddString(60)),
    Campo("COD_MOD",      &RD100::MCodMod,       AddStringFixo(2)),
    Campo("COD_SIT",      &RD100::MCodSit,       AddInteiroFixo(2)),
    Campo("SER",          &RD100::MSer,          AddString(4)),
    Campo("SUB",          &RD100::MSub,          AddString(3)),
    Campo("NUM_DOC",      &RD100::MNumDoc,       AddInteiro(9)),
    Campo("CHV_CTE",      &RD100::MChvCte,       AddStringFixo(44)),
    Campo("DT_DOC",       &RD100::MDtDoc,        AddDate()),
    Campo("DT_A_P",       &RD100::MDtAP,         AddDate()),
    Campo("TP_CT-e",      &RD100::MTpCtE,        AddString(1)),
    Campo("CHV_CTE_REF",  &RD100::MChvCteRef,    AddStringFixo(44)),
    Campo("VL_DOC",       &RD100::MVlDoc,        AddFloat(0, 2)),
    Campo("VL_DESC",      &RD100::MVlDesc,       AddFloat(0, 2)),
    Campo("IND_FRT",      &RD100::MIndFrt,       AddStringFixo(1)),
    Campo("VL_SERV",      &RD100::MVlServ,       AddFloat(0, 2)),
    Campo("VL_BC_ICMS",   &RD100::MVlBcIcms,     AddFloat(0, 2)),
    Campo("VL_ICMS",      &RD100::MVlIcms,       AddFloat(0, 2)),
    Campo("VL_NT",        &RD100::MVlNt,         AddFloat(0, 2)),
    Campo("COD_INF",      &RD100::MCodInf,       AddString(6)),
    Campo("COD_CTA",      &RD100::MCodCta,       AddString(0)),
    Campo("COD_MUN_ORIG", &RD100::MCod_Mun_Orig, AddInteiro(7)).SoSe(TemMunicipios),
    Campo("COD_MUN_DEST", &RD100::MCod_Mun_Dest, AddInteiro(7)).SoSe(TemMunicipios),
    SoResposta("CFOP", &RD100::MCfop),
});
}  // namespace

// Both values must be supplied here because TemMunicipios reads them to gate COD_MUN_ORIG and
// COD_MUN_DEST. For any layout other than Fiscal, DataIni has no effect on which fields are used.
TEFD_Registro_D100::TEFD_Registro_D100(TTipoArquivo TipoArquivo, TDateTime DataIni)
    : TEFD_RegistroLeiaute(rgEFDD100, kFilhosD100, NomesDe<kCamposD100>),
      MTipoArquivo(TipoArquivo),
      MDataIni(DataIni) {}

std::span<const TCampo<RD100>> TEFD_Registro_D100::Campos() const { return kCamposD100; }

// Checks a reference line against the whole D100 table, gated fields included. Unlike
// LeLinhaConferida it takes no `ate` limit, and being const it changes no member.
bool TEFD_Registro_D100::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposD100>(referencia);
}

// Passes `ate` and `ajustes` straight to the table reader. The string_view members it fills do not
// own their text, so that text must outlive every use of them.
bool TEFD_Registro_D100::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposD100>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// D101

namespace {
using RD101 = TEFD_Registro_D101;
// Named in the case they are declared with.
constexpr auto kCamposD101 = Tabela<RD101>({
    Campo("Ind_Nat_Frt", &RD101::MInd_Nat_Frt, AddString(1)),
    Campo("Vl_Item",     &RD101::MVl_Item,     AddFloat(0, 2)),
    Campo("Cst_Pis",     &RD101::MCst_Pis,     AddString(2)),
    Campo("Nat_Bc_Cred", &RD101::MNat_Bc_Cred, AddString(2)),
    Campo("Vl_Bc_Pis",   &RD101::MVl_Bc_Pis,   AddFloat(0, 2)),
    Campo("Aliq_Pis",    &RD101::MAliq_Pis,    AddFloat(8, 4)),
    Campo("Vl_Pis",      &RD101::MVl_Pis,      AddFloat(0, 2)),
    Campo("Cod_Cta",     &RD101::MCod_Cta,     AddString(255)),
});
}  // namespace

// NenhumTipoRegistro stands in place of a children list, so D101 has no child records.
TEFD_Registro_D101::TEFD_Registro_D101()
    : TEFD_RegistroLeiaute(rgEFDD101, NenhumTipoRegistro, NomesDe<kCamposD101>) {}

std::span<const TCampo<RD101>> TEFD_Registro_D101::Campos() const { return kCamposD101; }

// The text members here are string_view, so whatever they refer to must stay alive while they are
// read.
bool TEFD_Registro_D101::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposD101>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// D105

namespace {
using RD105 = TEFD_Registro_D105;
// Named in the case they are declared with.
constexpr auto kCamposD105 = Tabela<RD105>({
    Campo("Ind_Nat_Frt",  &RD105::MInd_Nat_Frt,  AddString(1)),
    Campo("Vl_Item",      &RD105::MVl_Item,      AddFloat(0, 2)),
    Campo("Cst_Cofins",   &RD105::MCst_Cofins,   AddString(2)),
    Campo("Nat_Bc_Cred",  &RD105::MNat_Bc_Cred,  AddString(2)),
    Campo("Vl_Bc_Cofins", &RD105::MVl_Bc_Cofins, AddFloat(0, 2)),
    Campo("Aliq_Cofins",  &RD105::MAliq_Cofins,  AddFloat(8, 4)),
    Campo("Vl_Cofins",    &RD105::MVl_Cofins,    AddFloat(0, 2)),
    Campo("Cod_Cta",      &RD105::MCod_Cta,      AddString(255)),
});
}  // namespace

// Like D101, D105 is a leaf with no children, and its table has the same shape with COFINS in
// place of PIS.
TEFD_Registro_D105::TEFD_Registro_D105()
    : TEFD_RegistroLeiaute(rgEFDD105, NenhumTipoRegistro, NomesDe<kCamposD105>) {}

std::span<const TCampo<RD105>> TEFD_Registro_D105::Campos() const { return kCamposD105; }

bool TEFD_Registro_D105::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposD105>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// D500

namespace {
// D500 has five children and, unlike D100, a single D501 type.
constexpr std::array<TEFD_TipoRegistro, 5> kFilhosD500 = {rgEFDD501, rgEFDD505, rgEFDD510, rgEFDD530, rgEFDD590};
using RD500 = TEFD_Registro_D500;
// Unlike TemMunicipios, no date is involved, so COD_CTA and TP_ASSINANTE depend on the layout kind
// alone.
bool Fiscal(const RD500& r) { return r.MTipoArquivo == TTipoArquivo::Fiscal; }
// One table serves every layout kind: the PIS/COFINS line ends with VL_COFINS.
constexpr auto kCamposD500 = Tabela<RD500>({
    Campo("IND_OPER",     &RD500::MIndOper,     AddStringFixo(1)),
    Campo("IND_EMIT",     &RD500::MIndEmit,     AddStringFixo(1)),
    Campo("COD_PART",     &RD500::MCodPart,     AddString(60)),
    Campo("COD_MOD",      &RD500::MCodMod,      AddStringFixo(2)),
    Campo("COD_SIT",      &RD500::MCodSit,      AddInteiroFixo(2)),
    Campo("SER",          &RD500::MSer,         AddString(4)),
    Campo("SUB",          &RD500::MSub,         AddInteiro(3)),
    Campo("NUM_DOC",      &RD500::MNumDoc,      AddInteiro(9)),
    Campo("DT_DOC",       &RD500::MDtDoc,       AddDate()),
    Campo("DT_A_P",       &RD500::MDtAP,        AddDate()),
    Campo("VL_DOC",       &RD500::MVlDoc,       AddFloat(0, 2)),
    Campo("VL_DESC",      &RD500::MVlDesc,      AddFloat(0, 2)),
    Campo("VL_SERV",      &RD500::MVlServ,      AddFloat(0, 2)),
    Campo("VL_SERV_NT",   &RD500::MVlServNt,    AddFloat(0, 2)),
    Campo("VL_TERC",      &RD500::MVlTerc,      AddFloat(0, 2)),
    Campo("VL_DA",        &RD500::MVlDa,        AddFloat(0, 2)),
    Campo("VL_BC_ICMS",   &RD500::MVlBcIcms,    AddFloat(0, 2)),
    Campo("VL_ICMS",      &RD500::MVlIcms,      AddFloat(0, 2)),
    Campo("COD_INF",      &RD500::MCodInf,      AddString(6)),
    Campo("VL_PIS",       &RD500::MVlPis,       AddFloat(0, 2)),
    Campo("VL_COFINS",    &RD500::MVlCofins,    AddFloat(0, 2)),
    Campo("COD_CTA",      &RD500::MCodCta,      AddString(0)).SoSe(Fiscal),
    Campo("TP_ASSINANTE", &RD500::MTpAssinante, AddInteiroFixo(1)).SoSe(Fiscal),
});
}  // namespace

// No period start is taken, because no D500 field depends on one. `explicit` stops a TTipoArquivo
// from converting silently into a record.
TEFD_Registro_D500::TEFD_Registro_D500(TTipoArquivo TipoArquivo)
    : TEFD_RegistroLeiaute(rgEFDD500, kFilhosD500, NomesDe<kCamposD500>), MTipoArquivo(TipoArquivo) {}

// Unlike D100, D500 has no LeLinhaConferida, and its text members are std::string, so they own
// their contents.
std::span<const TCampo<RD500>> TEFD_Registro_D500::Campos() const { return kCamposD500; }

// ---------------------------------------------------------------------------
// D990

namespace {
constexpr std::array<std::string_view, 1> kNomesD990 = {"QTD_LIN_D"};
}  // namespace

// D990 has no field table of its own. It hands its type and the one-name array to
// TEFD_RegistroContagem, with the same argument shape that E990 and F990 use.
TEFD_Registro_D990::TEFD_Registro_D990() : TEFD_RegistroContagem(rgEFDD990, kNomesD990, true) {}

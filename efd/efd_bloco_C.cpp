/*
 * Defines the layouts of block C's records, several of which serve more than one file type. Each
 * record keeps a constexpr table of fields in line order; its names go to TEFD_RegistroLeiaute,
 * Campos returns it for writing, and many records also check and read reference lines through it.
 * Where the line depends on the file type or the layout version, C100 and C500 choose between
 * tables in Campos, while C170 and C500 attach predicates that read the type and version stored by
 * the constructor when the line is written. C405 and C490 merge a repeated PIS or COFINS detail
 * into an equal child they already hold rather than keep both.
 */
#include "efd/efd_bloco_C.h"

#include <array>
#include <type_traits>
#include <variant>

#include "common/TFuncoes.h"

using namespace leiaute;

// ---------------------------------------------------------------------------
// C001

namespace {
// The codes C001 admits directly beneath it, in the block's order.
constexpr std::array<TEFD_TipoRegistro, 11> kFilhosC001 = {rgEFDC010, rgEFDC100, rgEFDC300, rgEFDC350,
                                                           rgEFDC400, rgEFDC495, rgEFDC500, rgEFDC600,
                                                           rgEFDC700, rgEFDC800, rgEFDC860};
using RC001 = TEFD_Registro_C001;
// IND_MOV is a one-character text, as in A001.
constexpr auto kCamposC001 = Tabela<RC001>({
    Campo("IND_MOV", &RC001::MIndMov, AddString(1)),
});
}  // namespace

TEFD_Registro_C001::TEFD_Registro_C001() : TEFD_RegistroLeiaute(rgEFDC001, kFilhosC001, NomesDe<kCamposC001>) {}

std::span<const TCampo<RC001>> TEFD_Registro_C001::Campos() const { return kCamposC001; }

// ---------------------------------------------------------------------------
// C010

namespace {
// C100, C400 and C860 may stand under C001 or under C010; C380 and C490 appear only here, under
// C010.
constexpr std::array<TEFD_TipoRegistro, 5> kFilhosC010 = {rgEFDC100, rgEFDC380, rgEFDC400, rgEFDC490, rgEFDC860};
using RC010 = TEFD_Registro_C010;
// Named in the case they are declared with.
constexpr auto kCamposC010 = Tabela<RC010>({
    Campo("Cnpj",      &RC010::MCnpj,      AddString(14)),
    Campo("Ind_Escri", &RC010::MInd_Escri, AddString(1)),
});
}  // namespace

TEFD_Registro_C010::TEFD_Registro_C010() : TEFD_RegistroLeiaute(rgEFDC010, kFilhosC010, NomesDe<kCamposC010>) {}

std::span<const TCampo<RC010>> TEFD_Registro_C010::Campos() const { return kCamposC010; }

// ---------------------------------------------------------------------------
// C100

namespace {
// rgEFDC111PisCofins and rgEFDC186Fiscal are separate codes from the rgEFDC111 that C110 admits,
// so each child type is matched by its own code.
constexpr std::array<TEFD_TipoRegistro, 15> kFilhosC100 = {
    rgEFDC101, rgEFDC105, rgEFDC110, rgEFDC111PisCofins, rgEFDC120, rgEFDC130, rgEFDC140, rgEFDC160,
    rgEFDC165, rgEFDC170, rgEFDC175, rgEFDC185,          rgEFDC186Fiscal, rgEFDC190, rgEFDC195};
using RC100 = TEFD_Registro_C100;
// Cancelled (2 and 3), denied (4) or of a number not used (5): the document is
// written with its identification alone.
bool SemValores(const RC100& r) { return r.MCodSit >= 2 && r.MCodSit <= 5; }
// VL_MERC's written value: MVlMerc rounded to 2 places by TFuncoes::FRoundCientifico. The record
// is taken const, so the member keeps its unrounded amount for any later sum.
double VlMercArredondado(const RC100& r) { return TFuncoes::FRoundCientifico(2, r.MVlMerc); }
// Value source for the four PIS/COFINS amounts of the accounting line: whatever the record holds,
// 0 is written.
double Zero(const RC100&) { return 0; }
// The PIS/COFINS and the ICMS/IPI line.
constexpr auto kCamposC100 = Tabela<RC100>({
    Campo("IND_OPER",      &RC100::MIndOper,    AddStringFixo(1)),
    Campo("IND_EMIT",      &RC100::MIndEmit,    AddStringFixo(1)),
    Campo("COD_PART",      &RC100::MCodPart,    AddString(60)).VazioSe(SemValores),
    Campo("COD_MOD",       &RC100::MCodMod,     AddStringFixo(2)),
    Campo("COD_SIT",       &RC100::MCodSit,     AddInteiroFixo(2)),
    Campo("SER",           &RC100::MSer,        AddString(3)),
    Campo("NUM_DOC",       &RC100::MNumDoc,     AddInteiro(9)),
    Campo("CHV_NFE",       &RC100::MChvNfe,     AddStringFixo(44)),
    Campo("DT_DOC",        &RC100::MDtDoc,      AddDate()).VazioSe(SemValores),
    Campo("DT_E_S",        &RC100::MDtES,       AddDate()).VazioSe(SemValores),
    Campo("VL_DOC",        &RC100::MVlDoc,      AddFloat(0, 2)).VazioSe(SemValores),
    Campo("IND_PGTO",      &RC100::MIndPgto,    AddStringFixo(1)).VazioSe(SemValores),
    Campo("VL_DESC",       &RC100::MVlDesc,     AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_ABAT_NT",    &RC100::MVlAbatNt,   AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_MERC",       &RC100::MVlMerc,     AddFloat(0, 2)).Escreve(VlMercArredondado).VazioSe(SemValores),
    Campo("IND_FRT",       &RC100::MIndFrt,     AddStringFixo(1)).VazioSe(SemValores),
    Campo("VL_FRT",        &RC100::MVlFrt,      AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_SEG",        &RC100::MVlSeg,      AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_OUT_DA",     &RC100::MVlOutDa,    AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_BC_ICMS",    &RC100::MVlBcIcms,   AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_ICMS",       &RC100::MVlIcms,     AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_BC_ICMS_ST", &RC100::MVlBcIcmsSt, AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_ICMS_ST",    &RC100::MVlIcmsSt,   AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_IPI",        &RC100::MVlIpi,      AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_PIS",        &RC100::MVlPis,      AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_COFINS",     &RC100::MVlCofins,   AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_PIS_ST",     &RC100::MVlPisSt,    AddFloat(0, 2)).VazioSe(SemValores),
    Campo("VL_COFINS_ST",  &RC100::MVlCofinsSt, AddFloat(0, 2)).VazioSe(SemValores),
});
// The accounting line: the same, with 0,00 in the four PIS/COFINS amounts.
constexpr auto kContabilC100 = [] {
  // Starts from a full copy of the PIS/COFINS table, so both lines keep the same fields, names and
  // order, and only the four amounts differ. Under SemValores, COD_SIT 2 to 5 empties every field
  // from COD_PART on that carries VazioSe, while IND_OPER, IND_EMIT, COD_MOD, COD_SIT, SER,
  // NUM_DOC and CHV_NFE are still written in both lines.
  auto tabela = kCamposC100;
  for (auto& c : tabela) {
    // Matched by name: a field renamed in kCamposC100 and not here would keep its real amount in
    // the accounting line.
    if (c.Nome == "VL_PIS" || c.Nome == "VL_COFINS" || c.Nome == "VL_PIS_ST" || c.Nome == "VL_COFINS_ST") {
      // Keeps the field's name and render, swaps its value for Zero, and attaches
      // VazioSe(SemValores) again, so a cancelled document (COD_SIT 2) still writes these four
      // fields empty rather than 0,00.
      c = Calculado(c.Nome, Zero, c.Render).VazioSe(SemValores);
    }
  }
  // The lambda is called on the spot, and its result initialises a constexpr table, so the copy
  // and the replacements are evaluated at compile time.
  return tabela;
}();
}  // namespace

// MTipoArquivo is fixed here and only read later by Campos. The names handed to the base come from
// kCamposC100; the accounting table has the same names in the same places.
TEFD_Registro_C100::TEFD_Registro_C100(TTipoArquivo TipoArquivo)
    : TEFD_RegistroLeiaute(rgEFDC100, kFilhosC100, NomesDe<kCamposC100>), MTipoArquivo(TipoArquivo) {}

// An accounting file writes the zeroed table; every other file type writes kCamposC100 as it
// stands.
std::span<const TCampo<RC100>> TEFD_Registro_C100::Campos() const {
  if (MTipoArquivo == TTipoArquivo::Contabil) return kContabilC100;
  return kCamposC100;
}

// Answers by name always come from kCamposC100, whatever the file type, so VL_PIS answers the held
// amount even where the accounting line writes 0.
std::span<const TCampo<RC100>> TEFD_Registro_C100::CamposRespondidos() { return kCamposC100; }

// Passes both tables to LinhaConferidaPelaTabela, where every other record in this file passes
// one.
bool TEFD_Registro_C100::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC100, kContabilC100>(referencia);
}

// Reading uses kCamposC100 alone, whose four amount fields read into MVlPis, MVlCofins, MVlPisSt
// and MVlCofinsSt.
bool TEFD_Registro_C100::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC100>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C110

namespace {
// The six codes a C110 admits; rgEFDC111 here is a different code from the rgEFDC111PisCofins that
// C100 admits.
constexpr std::array<TEFD_TipoRegistro, 6> kFilhosC110 = {rgEFDC111, rgEFDC112, rgEFDC113,
                                                          rgEFDC114, rgEFDC115, rgEFDC116};
using RC110 = TEFD_Registro_C110;
// TXT_COMPL is declared with AddString(0), as DESCR_COMPL in C170 and INFO_COMPL in C175.
constexpr auto kCamposC110 = Tabela<RC110>({
    Campo("COD_INF",   &RC110::MCodInf,   AddString(6)),
    Campo("TXT_COMPL", &RC110::MTxtCompl, AddString(0)),
});
}  // namespace

TEFD_Registro_C110::TEFD_Registro_C110() : TEFD_RegistroLeiaute(rgEFDC110, kFilhosC110, NomesDe<kCamposC110>) {}

std::span<const TCampo<RC110>> TEFD_Registro_C110::Campos() const { return kCamposC110; }

// ---------------------------------------------------------------------------
// C111

namespace {
using RC111 = TEFD_Registro_C111PisCofins;
// No children: the process reference is a leaf, built under rgEFDC111PisCofins.
constexpr auto kCamposC111 = Tabela<RC111>({
    Campo("NUM_PROC", &RC111::MNumProc, AddString(20)),
    Campo("IND_PROC", &RC111::MIndProc, AddStringFixo(1)),
});
}  // namespace

TEFD_Registro_C111PisCofins::TEFD_Registro_C111PisCofins()
    : TEFD_RegistroLeiaute(rgEFDC111PisCofins, NenhumTipoRegistro, NomesDe<kCamposC111>) {}

std::span<const TCampo<RC111>> TEFD_Registro_C111PisCofins::Campos() const { return kCamposC111; }

// ---------------------------------------------------------------------------
// C120

namespace {
using RC120 = TEFD_Registro_C120;
// PIS and COFINS on import are written with two decimals; the document code is a fixed single
// character.
constexpr auto kCamposC120 = Tabela<RC120>({
    Campo("COD_DOC_IMP",  &RC120::MCodDocImp, AddStringFixo(1)),
    Campo("NUM_DOC__IMP", &RC120::MNumDocImp, AddString(10)),
    Campo("PIS_IMP",      &RC120::MPisImp,    AddFloat(0, 2)),
    Campo("COFINS_IMP",   &RC120::MCofinsImp, AddFloat(0, 2)),
    Campo("NUM_ACDRAW",   &RC120::MNumAcdraw, AddString(11)),
});
}  // namespace

TEFD_Registro_C120::TEFD_Registro_C120()
    : TEFD_RegistroLeiaute(rgEFDC120, NenhumTipoRegistro, NomesDe<kCamposC120>) {}

std::span<const TCampo<RC120>> TEFD_Registro_C120::Campos() const { return kCamposC120; }

// ---------------------------------------------------------------------------
// C170

namespace {
// The eleven codes an item admits; rgEFDC181Fiscal is the fiscal file's code for the last of them.
constexpr std::array<TEFD_TipoRegistro, 11> kFilhosC170 = {rgEFDC171, rgEFDC172, rgEFDC173, rgEFDC174,
                                                           rgEFDC175, rgEFDC176, rgEFDC177, rgEFDC178,
                                                           rgEFDC179, rgEFDC180, rgEFDC181Fiscal};
using RC170 = TEFD_Registro_C170;
// Whether the item's document is complementary (COD_SIT 6 or 7), as its parent
// answers at the moment the item is written. An item without a parent, or under one
// that answers no number for COD_SIT, is of neither.
bool DocumentoComplementar(const RC170& r) {
  // The parent is looked up while the line is written, so the answer depends on where the item
  // hangs at that moment, not when it was filled.
  const TEFD_RegistroBase* pai = r.RegistroPai();
  if (pai == nullptr) return false;
  // ReadCampoEspecial answers a variant; the lambda is instantiated once for each alternative it
  // can hold.
  return std::visit(
      [](const auto& codSit) {
        // Only arithmetic alternatives are compared. Example: a C100 parent with MCodSit 7 gives
        // true and with 0 gives false; any non-arithmetic alternative gives false.
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(codSit)>>) {
          return codSit == 6 || codSit == 7;
        } else {
          return false;
        }
      },
      pai->ReadCampoEspecial("COD_SIT"));
}
// A quantity of 0 or less is written only for a complementary document.
bool QtdVazia(const RC170& r) { return r.MQtd <= 0 && !DocumentoComplementar(r); }
// A rate of exactly 0 is written only in the PIS/COFINS layout, and there only for CST 05.
bool AliqVazia(const RC170& r, double aliquota, std::string_view cst) {
  // Exact comparison with 0, and the CST compared as text. Examples: ICMS/IPI file, rate 0, CST 05
  // gives empty; PIS/COFINS file, rate 0, CST 05 writes the rate; PIS/COFINS, rate 0, CST 5
  // without the leading zero gives empty; any nonzero rate, however small, is written.
  return aliquota == 0 && !(r.MTipoArquivo == TTipoArquivo::PisCofins && cst == "05");
}
// PIS and COFINS each test their own rate against their own CST, so one can be empty while the
// other is written.
bool AliqPisVazia(const RC170& r) { return AliqVazia(r, r.MAliqPis, r.MCstPis); }
bool AliqCofinsVazia(const RC170& r) { return AliqVazia(r, r.MAliqCofins, r.MCstCofins); }
// Reads MVersaoLeiaute as the constructor set it: an ICMS/IPI C170 built with version 12 writes
// one field fewer than one built with version 13.
bool TemVlAbatNt(const RC170& r) { return r.MTipoArquivo == TTipoArquivo::Fiscal && r.VersaoLeiaute() > 12; }
// One table serves every layout: the last written field exists only in the ICMS/IPI
// layout from version 13.
constexpr auto kCamposC170 = Tabela<RC170>({
    Campo("NUM_ITEM",        &RC170::MNumItem,       AddInteiro(3)),
    Campo("COD_ITEM",        &RC170::MCodItem,       AddString(60)),
    Campo("DESCR_COMPL",     &RC170::MDescrCompl,    AddString(0)),
    Campo("QTD",             &RC170::MQtd,           AddFloat(0, 5)).VazioSe(QtdVazia),
    Campo("UNID",            &RC170::MUnid,          AddString(6)),
    Campo("VL_ITEM",         &RC170::MVlItem,        AddFloat(0, 2)),
    Campo("VL_DESC",         &RC170::MVlDesc,        AddFloat(0, 2)),
    Campo("IND_MOV",         &RC170::MIndMov,        AddStringFixo(1)),
    Campo("CST_ICMS",        &RC170::MCstIcms,       AddStringFixo(3)),
    Campo("CFOP",            &RC170::MCfop,          AddStringFixo(4)),
    Campo("COD_NAT",         &RC170::MCodNat,        AddString(10)),
    Campo("VL_BC_ICMS",      &RC170::MVlBcIcms,      AddFloat(0, 2)),
    Campo("ALIQ_ICMS",       &RC170::MAliqIcms,      AddFloat(6, 2)),
    Campo("VL_ICMS",         &RC170::MVlIcms,        AddFloat(0, 2)),
    Campo("VL_BC_ICMS_ST",   &RC170::MVlBcIcmsSt,    AddFloat(0, 2)),
    Campo("ALIQ_ST",         &RC170::MAliqSt,        AddFloat(0, 2)),
    Campo("VL_ICMS_ST",      &RC170::MVlIcmsSt,      AddFloat(0, 2)),
    Campo("IND_APUR",        &RC170::MIndApur,       AddStringFixo(1)),
    Campo("CST_IPI",         &RC170::MCstIpi,        AddStringFixo(2)),
    Campo("COD_ENQ",         &RC170::MCodEnq,        AddStringFixo(3)),
    Campo("VL_BC_IPI",       &RC170::MVlBcIpi,       AddFloat(0, 2)),
    Campo("ALIQ_IPI",        &RC170::MAliqIpi,       AddFloat(6, 2)),
    Campo("VL_IPI",          &RC170::MVlIpi,         AddFloat(0, 2)),
    Campo("CST_PIS",         &RC170::MCstPis,        AddStringFixo(2)),
    Campo("VL_BC_PIS",       &RC170::MVlBcPis,       AddFloat(0, 2)),
    Campo("ALIQ_PIS",        &RC170::MAliqPis,       AddFloat(0, 4)).VazioSe(AliqPisVazia),
    Campo("QUANT_BC_PIS",    &RC170::MQuantBcPis,    Vazio()),
    Campo("ALIQ_PIS_VL",     &RC170::MAliqPisVl,     Vazio()),
    Campo("VL_PIS",          &RC170::MVlPis,         AddFloat(0, 2)),
    Campo("CST_COFINS",      &RC170::MCstCofins,     AddString(2)),
    Campo("VL_BC_COFINS",    &RC170::MVlBcCofins,    AddFloat(0, 2)),
    Campo("ALIQ_COFINS",     &RC170::MAliqCofins,    AddFloat(0, 4)).VazioSe(AliqCofinsVazia),
    Campo("QUANT_BC_COFINS", &RC170::MQuantBcCofins, Vazio()),
    Campo("ALIQ_COFINS_VL",  &RC170::MAliqCofinsVl,  Vazio()),
    Campo("VL_COFINS",       &RC170::MVlCofins,      AddFloat(0, 2)),
    Campo("COD_CTA",         &RC170::MCodCta,        AddString(255)),
    Campo("VL_ABAT_NT",      &RC170::MVlAbatNt,      AddFloat(0, 2)).SoSe(TemVlAbatNt),
    SoResposta("FAT_CONV",   &RC170::vFatConv),
});
}  // namespace

// Both values feed the write-time predicates: MTipoArquivo for AliqVazia and TemVlAbatNt, and the
// version, stored after the base is built, for TemVlAbatNt.
TEFD_Registro_C170::TEFD_Registro_C170(TTipoArquivo TipoArquivo, int pVersaoLayout)
    : TEFD_RegistroLeiaute(rgEFDC170, kFilhosC170, NomesDe<kCamposC170>), MTipoArquivo(TipoArquivo) {
  MVersaoLeiaute = pVersaoLayout;
}

// One table for every file type; what changes per record is decided by the predicates, not by the
// choice of table.
std::span<const TCampo<RC170>> TEFD_Registro_C170::Campos() const { return kCamposC170; }

// Checks a reference line against kCamposC170, the same table, predicates included, that writes
// the line.
bool TEFD_Registro_C170::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC170>(referencia);
}

// Reads fields 2 to `ate` through kCamposC170; FAT_CONV, added by SoResposta, is among the names
// but not among the written fields.
bool TEFD_Registro_C170::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC170>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C175, vehicle form

namespace {
using RC175 = TEFD_Registro_C175;
// The vehicle form of C175. It is built under the same rgEFDC175 code as the PIS/COFINS form below
// but has other fields, so the class created decides which line is written.
constexpr auto kCamposC175 = Tabela<RC175>({
    Campo("IND_VEIC_OPER", &RC175::MIndVeicOper, AddStringFixo(1)),
    Campo("CNPJ",          &RC175::MCnpj,        AddStringFixo(14)),
    Campo("UF",            &RC175::MUf,          AddStringFixo(2)),
    Campo("CHASSI_VEIC",   &RC175::MChassiVeic,  AddString(17)),
});
}  // namespace

TEFD_Registro_C175::TEFD_Registro_C175()
    : TEFD_RegistroLeiaute(rgEFDC175, NenhumTipoRegistro, NomesDe<kCamposC175>) {}

std::span<const TCampo<RC175>> TEFD_Registro_C175::Campos() const { return kCamposC175; }

// ---------------------------------------------------------------------------
// C175, PIS/COFINS form

namespace {
using RC175P = TEFD_Registro_C175PisCofins;
// VL_OPR written rounded to 2 places by TFuncoes::FRoundCientifico, as VL_MERC in C100; MVlOpr
// itself is not changed.
double VlOprArredondado(const RC175P& r) { return TFuncoes::FRoundCientifico(2, r.MVlOpr); }
// The rates use AddFloat(8, 4), and the quantity base and its rate are declared with Vazio().
constexpr auto kCamposC175P = Tabela<RC175P>({
    Campo("CFOP",              &RC175P::MCfop,            AddStringFixo(4)),
    Campo("VL_OPR",            &RC175P::MVlOpr,           AddFloat(0, 2)).Escreve(VlOprArredondado),
    Campo("VL_DESC",           &RC175P::MVlDesc,          AddFloat(0, 2)),
    Campo("CST_PIS",           &RC175P::MCstPis,          AddStringFixo(2)),
    Campo("VL_BC_PIS",         &RC175P::MVlBcPis,         AddFloat(0, 2)),
    Campo("ALIQ_PIS",          &RC175P::MAliqPis,         AddFloat(8, 4)),
    Campo("QUANT_BC_PIS",      &RC175P::MQuantBcPis,      Vazio()),
    Campo("ALIQ_PIS_QUANT",    &RC175P::MAliqPisQuant,    Vazio()),
    Campo("VL_PIS",            &RC175P::MVlPis,           AddFloat(0, 2)),
    Campo("CST_COFINS",        &RC175P::MCstCofins,       AddStringFixo(2)),
    Campo("VL_BC_COFINS",      &RC175P::MVlBcCofins,      AddFloat(0, 2)),
    Campo("ALIQ_COFINS",       &RC175P::MAliqCofins,      AddFloat(8, 4)),
    Campo("QUANT_BC_COFINS",   &RC175P::MQuantBcCofins,   Vazio()),
    Campo("ALIQ_COFINS_QUANT", &RC175P::MAliqCofinsQuant, Vazio()),
    Campo("VL_COFINS",         &RC175P::MVlCofins,        AddFloat(0, 2)),
    Campo("COD_CTA",           &RC175P::MCodCta,          AddString(255)),
    Campo("INFO_COMPL",        &RC175P::MInfoCompl,       AddString(0)),
});
}  // namespace

// Registers under rgEFDC175, as the vehicle form does: the code alone does not tell the two apart.
TEFD_Registro_C175PisCofins::TEFD_Registro_C175PisCofins()
    : TEFD_RegistroLeiaute(rgEFDC175, NenhumTipoRegistro, NomesDe<kCamposC175P>) {}

std::span<const TCampo<RC175P>> TEFD_Registro_C175PisCofins::Campos() const { return kCamposC175P; }

// Only this form, not the vehicle one, checks and reads reference lines through its table.
bool TEFD_Registro_C175PisCofins::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC175P>(referencia);
}

bool TEFD_Registro_C175PisCofins::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC175P>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C380

namespace {
// C381 carries the PIS detail of the range and C385 the COFINS detail.
constexpr std::array<TEFD_TipoRegistro, 2> kFilhosC380 = {rgEFDC381, rgEFDC385};
using RC380 = TEFD_Registro_C380;
// The range of documents: first and last dates, first and last numbers as integers of up to 6
// digits, then total and cancelled values.
constexpr auto kCamposC380 = Tabela<RC380>({
    Campo("COD_MOD",     &RC380::MCodMod,    AddStringFixo(2)),
    Campo("DT_DOC_INI",  &RC380::MDtDocIni,  AddDate()),
    Campo("DT_DOC_FIN",  &RC380::MDtDocFin,  AddDate()),
    Campo("NUM_DOC_INI", &RC380::MNumDocIni, AddInteiro(6)),
    Campo("NUM_DOC_FIN", &RC380::MNumDocFin, AddInteiro(6)),
    Campo("VL_DOC",      &RC380::MVlDoc,     AddFloat(0, 2)),
    Campo("VL_DOC_CANC", &RC380::MVlDocCanc, AddFloat(0, 2)),
});
}  // namespace

TEFD_Registro_C380::TEFD_Registro_C380() : TEFD_RegistroLeiaute(rgEFDC380, kFilhosC380, NomesDe<kCamposC380>) {}

std::span<const TCampo<RC380>> TEFD_Registro_C380::Campos() const { return kCamposC380; }

// ---------------------------------------------------------------------------
// C381

namespace {
using RC381 = TEFD_Registro_C381;
// COD_ITEM comes right after CST_PIS here, where C481 puts it after VL_PIS; each table's order is
// its line's order.
constexpr auto kCamposC381 = Tabela<RC381>({
    Campo("CST_PIS",        &RC381::MCstPis,       AddStringFixo(2)),
    Campo("COD_ITEM",       &RC381::MCodItem,      AddString(60)),
    Campo("VL_ITEM",        &RC381::MVlItem,       AddFloat(0, 2)),
    Campo("VL_BC_PIS",      &RC381::MVlBcPis,      AddFloat(0, 2)),
    Campo("ALIQ_PIS",       &RC381::MAliqPis,      AddFloat(8, 4)),
    Campo("QUANT_BC_PIS",   &RC381::MQuantBcPis,   Vazio()),
    Campo("ALIQ_PIS_QUANT", &RC381::MAliqPisQuant, Vazio()),
    Campo("VL_PIS",         &RC381::MVlPis,        AddFloat(0, 2)),
    Campo("COD_CTA",        &RC381::MCodCta,       AddString(255)),
});
}  // namespace

TEFD_Registro_C381::TEFD_Registro_C381()
    : TEFD_RegistroLeiaute(rgEFDC381, NenhumTipoRegistro, NomesDe<kCamposC381>) {}

std::span<const TCampo<RC381>> TEFD_Registro_C381::Campos() const { return kCamposC381; }

// Checks and reads through kCamposC381, the same table that writes, so the three stay in one
// order.
bool TEFD_Registro_C381::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC381>(referencia);
}

bool TEFD_Registro_C381::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC381>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C385

namespace {
using RC385 = TEFD_Registro_C385;
// The same layout as C381, with COFINS in place of PIS.
constexpr auto kCamposC385 = Tabela<RC385>({
    Campo("CST_COFINS",        &RC385::MCstCofins,       AddStringFixo(2)),
    Campo("COD_ITEM",          &RC385::MCodItem,         AddString(60)),
    Campo("VL_ITEM",           &RC385::MVlItem,          AddFloat(0, 2)),
    Campo("VL_BC_COFINS",      &RC385::MVlBcCofins,      AddFloat(0, 2)),
    Campo("ALIQ_COFINS",       &RC385::MAliqCofins,      AddFloat(8, 4)),
    Campo("QUANT_BC_COFINS",   &RC385::MQuantBcCofins,   Vazio()),
    Campo("ALIQ_COFINS_QUANT", &RC385::MAliqCofinsQuant, Vazio()),
    Campo("VL_COFINS",         &RC385::MVlCofins,        AddFloat(0, 2)),
    Campo("COD_CTA",           &RC385::MCodCta,          AddString(255)),
});
}  // namespace

// No children: the COFINS detail is a leaf under C380.
TEFD_Registro_C385::TEFD_Registro_C385()
    : TEFD_RegistroLeiaute(rgEFDC385, NenhumTipoRegistro, NomesDe<kCamposC385>) {}

std::span<const TCampo<RC385>> TEFD_Registro_C385::Campos() const { return kCamposC385; }

bool TEFD_Registro_C385::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC385>(referencia);
}

bool TEFD_Registro_C385::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC385>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C400

namespace {
// C405 and C490 are C400's children; C490 may also stand under C010.
constexpr std::array<TEFD_TipoRegistro, 2> kFilhosC400 = {rgEFDC405, rgEFDC490};
using RC400 = TEFD_Registro_C400;
constexpr auto kCamposC400 = Tabela<RC400>({
    Campo("COD_MOD", &RC400::MCodMod, AddStringFixo(2)),
    Campo("ECF_MOD", &RC400::MEcfMod, AddString(20)),
    Campo("ECF_FAB", &RC400::MEcfFab, AddString(20)),
    Campo("ECF_CX",  &RC400::MEcfCx,  AddInteiro(3)),
});
}  // namespace

TEFD_Registro_C400::TEFD_Registro_C400() : TEFD_RegistroLeiaute(rgEFDC400, kFilhosC400, NomesDe<kCamposC400>) {}

std::span<const TCampo<RC400>> TEFD_Registro_C400::Campos() const { return kCamposC400; }

// ---------------------------------------------------------------------------
// Merging a repeated tax detail into an equal one: the key's texts are compared
// exactly and its rates with floating-point equality; the first equal child of the
// detail's class receives the three values.

namespace {

// The key is five fields; VL_ITEM, the base and the tax are left out because Soma adds them. Two
// C481 with CST 01, the same item and account, ALIQ_PIS 1.65 and the same quantity rate match; a
// rate of 1.65 reached by another computation and differing in its last bit does not, and starts a
// child of its own.
bool MesmaChave(const TEFD_Registro_C481& a, const TEFD_Registro_C481& b) {
  return a.MCstPis == b.MCstPis && a.MCodCta == b.MCodCta && a.MCodItem == b.MCodItem && a.MAliqPis == b.MAliqPis &&
         a.MAliqPisQuant == b.MAliqPisQuant;
}
// Adds only item value, base and tax: the rates stay as the existing child holds them, which the
// key has already made equal. Example: base 100 and PIS 1.65 added to base 200 and PIS 3.30 leave
// base 300 and PIS 4.95.
void Soma(TEFD_Registro_C481& a, const TEFD_Registro_C481& b) {
  a.MVlBcPis += b.MVlBcPis;
  a.MVlPis += b.MVlPis;
  a.MVlItem += b.MVlItem;
}

// COFINS counterpart of the C481 key: the same five fields.
bool MesmaChave(const TEFD_Registro_C485& a, const TEFD_Registro_C485& b) {
  return a.MCstCofins == b.MCstCofins && a.MCodCta == b.MCodCta && a.MCodItem == b.MCodItem &&
         a.MAliqCofins == b.MAliqCofins && a.MAliqCofinsQuant == b.MAliqCofinsQuant;
}
void Soma(TEFD_Registro_C485& a, const TEFD_Registro_C485& b) {
  a.MVlBcCofins += b.MVlBcCofins;
  a.MVlCofins += b.MVlCofins;
  a.MVlItem += b.MVlItem;
}

// C491 adds CFOP to the key, so the same item, CST and rate under two CFOPs gives two children.
bool MesmaChave(const TEFD_Registro_C491& a, const TEFD_Registro_C491& b) {
  return a.MCstPis == b.MCstPis && a.MCodCta == b.MCodCta && a.MCfop == b.MCfop && a.MCodItem == b.MCodItem &&
         a.MAliqPis == b.MAliqPis && a.MAliqPisQuant == b.MAliqPisQuant;
}
void Soma(TEFD_Registro_C491& a, const TEFD_Registro_C491& b) {
  a.MVlBcPis += b.MVlBcPis;
  a.MVlPis += b.MVlPis;
  a.MVlItem += b.MVlItem;
}

// COFINS counterpart of the C491 key, CFOP included.
bool MesmaChave(const TEFD_Registro_C495& a, const TEFD_Registro_C495& b) {
  return a.MCstCofins == b.MCstCofins && a.MCodCta == b.MCodCta && a.MCfop == b.MCfop && a.MCodItem == b.MCodItem &&
         a.MAliqCofins == b.MAliqCofins && a.MAliqCofinsQuant == b.MAliqCofinsQuant;
}
void Soma(TEFD_Registro_C495& a, const TEFD_Registro_C495& b) {
  a.MVlBcCofins += b.MVlBcCofins;
  a.MVlCofins += b.MVlCofins;
  a.MVlItem += b.MVlItem;
}

// False when the record is not of class F (or derived) or no child of that class is equal.
template <class F>
bool SomaNoPrimeiroIgual(const TEFD_ColecaoRegistros& filhos, const TEFD_RegistroBase* registro) {
  // A record of another class casts to null and returns false, which lets the caller go on to the
  // next class.
  const auto* novo = dynamic_cast<const F*>(registro);
  if (novo == nullptr) return false;
  // Children are scanned in the order they are held, and only the first equal one is summed, so of
  // two already-equal children the later never grows.
  for (TEFD_RegistroBase* filho : filhos) {
    auto* existente = dynamic_cast<F*>(filho);
    // Children of other classes cast to null and are skipped without comparing.
    if (existente != nullptr && MesmaChave(*existente, *novo)) {
      // The incoming record is only read; true tells the caller an existing child has taken its
      // three values.
      Soma(*existente, *novo);
      return true;
    }
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------------------
// C405

namespace {
// The six codes under C405; C481 and C485 among them are the ones SomaRegistroExistente merges.
constexpr std::array<TEFD_TipoRegistro, 6> kFilhosC405 = {rgEFDC410, rgEFDC420, rgEFDC460,
                                                          rgEFDC481, rgEFDC485, rgEFDC490};
using RC405 = TEFD_Registro_C405;
// A reduction Z day: counters CRO and CRZ, the last COO number, the final grand total and the
// gross sale.
constexpr auto kCamposC405 = Tabela<RC405>({
    Campo("DT_DOC",      &RC405::MDtDoc,     AddDate()),
    Campo("CRO",         &RC405::MCro,       AddInteiro(3)),
    Campo("CRZ",         &RC405::MCrz,       AddInteiro(6)),
    Campo("NUM_COO_FIN", &RC405::MNumCooFin, AddInteiro(6)),
    Campo("GT_FIN",      &RC405::MGtFin,     AddFloat(0, 2)),
    Campo("VL_BRT",      &RC405::MVlBrt,     AddFloat(0, 2)),
});
}  // namespace

TEFD_Registro_C405::TEFD_Registro_C405() : TEFD_RegistroLeiaute(rgEFDC405, kFilhosC405, NomesDe<kCamposC405>) {}

std::span<const TCampo<RC405>> TEFD_Registro_C405::Campos() const { return kCamposC405; }

// Tries C481 first, then C485; with || the second search runs only when the first returns false.
// Example: a C485 fails the C481 cast, goes on to the C485 search and returns true only if an
// equal child is held. False means the record matched neither class or no equal child.
bool TEFD_Registro_C405::SomaRegistroExistente(TEFD_RegistroBase* VFRegistro) {
  return SomaNoPrimeiroIgual<TEFD_Registro_C481>(Itens(), VFRegistro) ||
         SomaNoPrimeiroIgual<TEFD_Registro_C485>(Itens(), VFRegistro);
}

// ---------------------------------------------------------------------------
// C481

namespace {
using RC481 = TEFD_Registro_C481;
// COD_ITEM comes after VL_PIS, before COD_CTA, unlike in C381 and C491.
constexpr auto kCamposC481 = Tabela<RC481>({
    Campo("CST_PIS",        &RC481::MCstPis,       AddStringFixo(2)),
    Campo("VL_ITEM",        &RC481::MVlItem,       AddFloat(0, 2)),
    Campo("VL_BC_PIS",      &RC481::MVlBcPis,      AddFloat(0, 2)),
    Campo("ALIQ_PIS",       &RC481::MAliqPis,      AddFloat(8, 4)),
    Campo("QUANT_BC_PIS",   &RC481::MQuantBcPis,   Vazio()),
    Campo("ALIQ_PIS_QUANT", &RC481::MAliqPisQuant, Vazio()),
    Campo("VL_PIS",         &RC481::MVlPis,        AddFloat(0, 2)),
    Campo("COD_ITEM",       &RC481::MCodItem,      AddString(60)),
    Campo("COD_CTA",        &RC481::MCodCta,       AddString(255)),
});
}  // namespace

TEFD_Registro_C481::TEFD_Registro_C481()
    : TEFD_RegistroLeiaute(rgEFDC481, NenhumTipoRegistro, NomesDe<kCamposC481>) {}

std::span<const TCampo<RC481>> TEFD_Registro_C481::Campos() const { return kCamposC481; }

bool TEFD_Registro_C481::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC481>(referencia);
}

bool TEFD_Registro_C481::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC481>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C485

namespace {
using RC485 = TEFD_Registro_C485;
// The same layout as C481, with COFINS in place of PIS.
constexpr auto kCamposC485 = Tabela<RC485>({
    Campo("CST_COFINS",        &RC485::MCstCofins,       AddStringFixo(2)),
    Campo("VL_ITEM",           &RC485::MVlItem,          AddFloat(0, 2)),
    Campo("VL_BC_COFINS",      &RC485::MVlBcCofins,      AddFloat(0, 2)),
    Campo("ALIQ_COFINS",       &RC485::MAliqCofins,      AddFloat(8, 4)),
    Campo("QUANT_BC_COFINS",   &RC485::MQuantBcCofins,   Vazio()),
    Campo("ALIQ_COFINS_QUANT", &RC485::MAliqCofinsQuant, Vazio()),
    Campo("VL_COFINS",         &RC485::MVlCofins,        AddFloat(0, 2)),
    Campo("COD_ITEM",          &RC485::MCodItem,         AddString(60)),
    Campo("COD_CTA",           &RC485::MCodCta,          AddString(255)),
});
}  // namespace

TEFD_Registro_C485::TEFD_Registro_C485()
    : TEFD_RegistroLeiaute(rgEFDC485, NenhumTipoRegistro, NomesDe<kCamposC485>) {}

std::span<const TCampo<RC485>> TEFD_Registro_C485::Campos() const { return kCamposC485; }

bool TEFD_Registro_C485::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC485>(referencia);
}

bool TEFD_Registro_C485::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC485>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C490

namespace {
// C491 and C495, the two children SomaRegistroExistente merges.
constexpr std::array<TEFD_TipoRegistro, 2> kFilhosC490 = {rgEFDC491, rgEFDC495};
using RC490 = TEFD_Registro_C490PisCofins;
// The period's dates come first and COD_MOD last, where C380 starts with COD_MOD.
constexpr auto kCamposC490 = Tabela<RC490>({
    Campo("DT_DOC_INI", &RC490::MDtDocIni, AddDate()),
    Campo("DT_DOC_FIN", &RC490::MDtDocFin, AddDate()),
    Campo("COD_MOD",    &RC490::MCodMod,   AddStringFixo(2)),
});
}  // namespace

TEFD_Registro_C490PisCofins::TEFD_Registro_C490PisCofins()
    : TEFD_RegistroLeiaute(rgEFDC490, kFilhosC490, NomesDe<kCamposC490>) {}

std::span<const TCampo<RC490>> TEFD_Registro_C490PisCofins::Campos() const { return kCamposC490; }

// Same merge as C405, for C491 then C495; false when the record is neither or no equal child is
// held.
bool TEFD_Registro_C490PisCofins::SomaRegistroExistente(TEFD_RegistroBase* VFRegistro) {
  return SomaNoPrimeiroIgual<TEFD_Registro_C491>(Itens(), VFRegistro) ||
         SomaNoPrimeiroIgual<TEFD_Registro_C495>(Itens(), VFRegistro);
}

// ---------------------------------------------------------------------------
// C491

namespace {
using RC491 = TEFD_Registro_C491;
// COD_ITEM leads, and CFOP follows the CST; CFOP is part of this record's merge key.
constexpr auto kCamposC491 = Tabela<RC491>({
    Campo("COD_ITEM",       &RC491::MCodItem,      AddString(60)),
    Campo("CST_PIS",        &RC491::MCstPis,       AddStringFixo(2)),
    Campo("CFOP",           &RC491::MCfop,         AddStringFixo(4)),
    Campo("VL_ITEM",        &RC491::MVlItem,       AddFloat(0, 2)),
    Campo("VL_BC_PIS",      &RC491::MVlBcPis,      AddFloat(0, 2)),
    Campo("ALIQ_PIS",       &RC491::MAliqPis,      AddFloat(8, 4)),
    Campo("QUANT_BC_PIS",   &RC491::MQuantBcPis,   Vazio()),
    Campo("ALIQ_PIS_QUANT", &RC491::MAliqPisQuant, Vazio()),
    Campo("VL_PIS",         &RC491::MVlPis,        AddFloat(0, 2)),
    Campo("COD_CTA",        &RC491::MCodCta,       AddString(255)),
});
}  // namespace

TEFD_Registro_C491::TEFD_Registro_C491()
    : TEFD_RegistroLeiaute(rgEFDC491, NenhumTipoRegistro, NomesDe<kCamposC491>) {}

std::span<const TCampo<RC491>> TEFD_Registro_C491::Campos() const { return kCamposC491; }

bool TEFD_Registro_C491::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC491>(referencia);
}

bool TEFD_Registro_C491::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC491>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C495

namespace {
using RC495 = TEFD_Registro_C495;
// The same layout as C491, with COFINS in place of PIS.
constexpr auto kCamposC495 = Tabela<RC495>({
    Campo("COD_ITEM",          &RC495::MCodItem,         AddString(60)),
    Campo("CST_COFINS",        &RC495::MCstCofins,       AddStringFixo(2)),
    Campo("CFOP",              &RC495::MCfop,            AddStringFixo(4)),
    Campo("VL_ITEM",           &RC495::MVlItem,          AddFloat(0, 2)),
    Campo("VL_BC_COFINS",      &RC495::MVlBcCofins,      AddFloat(0, 2)),
    Campo("ALIQ_COFINS",       &RC495::MAliqCofins,      AddFloat(8, 4)),
    Campo("QUANT_BC_COFINS",   &RC495::MQuantBcCofins,   Vazio()),
    Campo("ALIQ_COFINS_QUANT", &RC495::MAliqCofinsQuant, Vazio()),
    Campo("VL_COFINS",         &RC495::MVlCofins,        AddFloat(0, 2)),
    Campo("COD_CTA",           &RC495::MCodCta,          AddString(255)),
});
}  // namespace

TEFD_Registro_C495::TEFD_Registro_C495()
    : TEFD_RegistroLeiaute(rgEFDC495, NenhumTipoRegistro, NomesDe<kCamposC495>) {}

std::span<const TCampo<RC495>> TEFD_Registro_C495::Campos() const { return kCamposC495; }

bool TEFD_Registro_C495::LinhaConferida(const TLinhaReferencia& referencia) const {
  return LinhaConferidaPelaTabela<kCamposC495>(referencia);
}

bool TEFD_Registro_C495::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCamposC495>(referencia, ate, ajustes);
}

// ---------------------------------------------------------------------------
// C500

namespace {
// The four codes C500 admits beneath it.
constexpr std::array<TEFD_TipoRegistro, 4> kFilhosC500 = {rgEFDC501, rgEFDC505, rgEFDC510, rgEFDC590};
// The ICMS/IPI line up to COD_GRUPO_TENSAO: the names serve NomeCampo and NumeroCampo.
constexpr std::array<std::string_view, 26> kNomesC500 = {
    "IND_OPER",   "IND_EMIT", "COD_PART",   "COD_MOD",    "COD_SIT",       "SER",        "SUB",
    "COD_CONS",   "NUM_DOC",  "DT_DOC",     "DT_E_S",     "VL_DOC",        "VL_DESC",    "VL_FORN",
    "VL_SERV_NT", "VL_TERC",  "VL_DA",      "VL_BC_ICMS", "VL_ICMS",       "VL_BC_ICMS_ST", "VL_ICMS_ST",
    "COD_INF",    "VL_PIS",   "VL_COFINS",  "TP_LIGACAO", "COD_GRUPO_TENSAO"};
using RC500 = TEFD_Registro_C500;
// Three version gates read from MVersaoLeiaute: the PIS/COFINS CHV_DOCe from version 6 (above 5),
// the fiscal document fields from 14 and the referenced-document fields from 16. Example: a fiscal
// C500 of version 15 writes CHV_DOCe through COD_CTA and none of COD_MOD_DOC_REF onward.
bool TemChaveDocePisCofins(const RC500& r) { return r.VersaoLeiaute() > 5; }
bool TemChaveDoceFiscal(const RC500& r) { return r.VersaoLeiaute() >= 14; }
bool TemDocumentoReferenciado(const RC500& r) { return r.VersaoLeiaute() >= 16; }
// The PIS/COFINS line starts at COD_PART, with no IND_OPER or IND_EMIT, and keeps only some
// amounts. Its CHV_DOCe uses AddString(44) where the fiscal table uses AddStringFixo(44).
constexpr auto kPisCofinsC500 = Tabela<RC500>({
    Campo("COD_PART",  &RC500::MCodPart,  AddString(60)),
    Campo("COD_MOD",   &RC500::MCodMod,   AddStringFixo(2)),
    Campo("COD_SIT",   &RC500::MCodSit,   AddInteiroFixo(2)),
    Campo("SER",       &RC500::MSer,      AddString(4)),
    Campo("SUB",       &RC500::MSub,      AddString(3)),
    Campo("NUM_DOC",   &RC500::MNumDoc,   AddInteiro(9)),
    Campo("DT_DOC",    &RC500::MDtDoc,    AddDate()),
    Campo("DT_E_S",    &RC500::MDtES,     AddDate()),
    Campo("VL_DOC",    &RC500::MVlDoc,    AddFloat(0, 2)),
    Campo("VL_ICMS",   &RC500::MVlIcms,   AddFloat(0, 2)),
    Campo("COD_INF",   &RC500::MCodInf,   AddString(6)),
    Campo("VL_PIS",    &RC500::MVlPis,    AddFloat(0, 2)),
    Campo("VL_COFINS", &RC500::MVlCofins, AddFloat(0, 2)),
    Campo("CHV_DOCe",  &RC500::vCHV_DOCe, AddString(44)).SoSe(TemChaveDocePisCofins),
});
// Ends with CFOP, which no line writes: this table also holds every name answered.
constexpr auto kFiscalC500 = Tabela<RC500>({
    Campo("IND_OPER",         &RC500::MIndOper,         AddStringFixo(1)),
    Campo("IND_EMIT",         &RC500::MIndEmit,         AddStringFixo(1)),
    Campo("COD_PART",         &RC500::MCodPart,         AddString(60)),
    Campo("COD_MOD",          &RC500::MCodMod,          AddStringFixo(2)),
    Campo("COD_SIT",          &RC500::MCodSit,          AddInteiroFixo(2)),
    Campo("SER",              &RC500::MSer,             AddString(4)),
    Campo("SUB",              &RC500::MSub,             AddString(3)),
    Campo("COD_CONS",         &RC500::MCodCons,         AddStringFixo(2)),
    Campo("NUM_DOC",          &RC500::MNumDoc,          AddInteiro(9)),
    Campo("DT_DOC",           &RC500::MDtDoc,           AddDate()),
    Campo("DT_E_S",           &RC500::MDtES,            AddDate()),
    Campo("VL_DOC",           &RC500::MVlDoc,           AddFloat(0, 2)),
    Campo("VL_DESC",          &RC500::MVlDesc,          AddFloat(0, 2)),
    Campo("VL_FORN",          &RC500::MVlForn,          AddFloat(0, 2)),
    Campo("VL_SERV_NT",       &RC500::MVlServNt,        AddFloat(0, 2)),
    Campo("VL_TERC",          &RC500::MVlTerc,          AddFloat(0, 2)),
    Campo("VL_DA",            &RC500::MVlDa,            AddFloat(0, 2)),
    Campo("VL_BC_ICMS",       &RC500::MVlBcIcms,        AddFloat(0, 2)),
    Campo("VL_ICMS",          &RC500::MVlIcms,          AddFloat(0, 2)),
    Campo("VL_BC_ICMS_ST",    &RC500::MVlBcIcmsSt,      AddFloat(0, 2)),
    Campo("VL_ICMS_ST",       &RC500::MVlIcmsSt,        AddFloat(0, 2)),
    Campo("COD_INF",          &RC500::MCodInf,          AddString(6)),
    Campo("VL_PIS",           &RC500::MVlPis,           AddFloat(0, 2)),
    Campo("VL_COFINS",        &RC500::MVlCofins,        AddFloat(0, 2)),
    Campo("TP_LIGACAO",       &RC500::MTpLigacao,       AddInteiroFixo(1)),
    Campo("COD_GRUPO_TENSAO", &RC500::MCodGrupoTensao,  AddStringFixo(2)),
    Campo("CHV_DOCe",         &RC500::vCHV_DOCe,        AddStringFixo(44)).SoSe(TemChaveDoceFiscal),
    Campo("FIN_DOCe",         &RC500::vFin_DOCe,        AddStringFixo(1)).SoSe(TemChaveDoceFiscal),
    Campo("CHV_DOCe_REF",     &RC500::vCHV_DOCe_REF,    AddStringFixo(44)).SoSe(TemChaveDoceFiscal),
    Campo("IND_DEST",         &RC500::vInd_Dest,        AddStringFixo(1)).SoSe(TemChaveDoceFiscal),
    Campo("COD_MUN_DEST",     &RC500::vCod_Mun_Dest,    AddStringFixo(7)).SoSe(TemChaveDoceFiscal),
    Campo("COD_CTA",          &RC500::vCod_CTA,         AddString(255)).SoSe(TemChaveDoceFiscal),
    Campo("COD_MOD_DOC_REF",  &RC500::vCod_Mod_Doc_Ref, Vazio()).SoSe(TemDocumentoReferenciado),
    Campo("HASH_DOC_REF",     &RC500::vHash_Doc_Ref,    AddStringFixo(32)).SoSe(TemDocumentoReferenciado),
    Campo("SER_DOC_REF",      &RC500::vSer_Doc_Ref,     AddString(4)).SoSe(TemDocumentoReferenciado),
    Campo("NUM_DOC_REF",      &RC500::vNum_Doc_Ref,     Vazio()).SoSe(TemDocumentoReferenciado),
    Campo("MES_DOC_REF",      &RC500::vMes_Doc_Ref,     Vazio()).SoSe(TemDocumentoReferenciado),
    Campo("ENER_INJET",       &RC500::vEner_Injet,      Vazio()).SoSe(TemDocumentoReferenciado),
    Campo("Outras_Ded",       &RC500::vOutras_Ded,      Vazio()).SoSe(TemDocumentoReferenciado),
    SoResposta("CFOP",        &RC500::MCfop),
});
}  // namespace

// Takes the 26 names of kNomesC500 rather than NomesDe of a table, so the names given to the base
// stop at COD_GRUPO_TENSAO whatever the version. The version is stored after the base is built and
// read by the three gates at write time.
TEFD_Registro_C500::TEFD_Registro_C500(TTipoArquivo TipoArquivo, int pVersaoLayout)
    : TEFD_RegistroLeiaute(rgEFDC500, kFilhosC500, kNomesC500), MTipoArquivo(TipoArquivo) {
  MVersaoLeiaute = pVersaoLayout;
}

// Picks the table by file type; an accounting file gets an empty span, so a C500 there writes no
// fields.
std::span<const TCampo<RC500>> TEFD_Registro_C500::Campos() const {
  switch (MTipoArquivo) {
    case TTipoArquivo::PisCofins: return kPisCofinsC500;
    case TTipoArquivo::Fiscal: return kFiscalC500;
    case TTipoArquivo::Contabil: break;
  }
  // Also reached by any value outside the three enumerators, with the same empty result.
  return {};
}

// Answers always come from the fiscal table, which holds CFOP and every other field, whatever the
// file type.
std::span<const TCampo<RC500>> TEFD_Registro_C500::CamposRespondidos() { return kFiscalC500; }

// ---------------------------------------------------------------------------
// C501

namespace {
using RC501 = TEFD_Registro_C501;
// NAT_BC_CRED sits between VL_ITEM and the base; the rate has four decimals.
constexpr auto kCamposC501 = Tabela<RC501>({
    Campo("CST_PIS",     &RC501::MCstPis,    AddStringFixo(2)),
    Campo("VL_ITEM",     &RC501::MVlItem,    AddFloat(0, 2)),
    Campo("NAT_BC_CRED", &RC501::MNatBcCred, AddStringFixo(2)),
    Campo("VL_BC_PIS",   &RC501::MVlBcPis,   AddFloat(0, 2)),
    Campo("ALIQ_PIS",    &RC501::MAliqPis,   AddFloat(8, 4)),
    Campo("VL_PIS",      &RC501::MVlPis,     AddFloat(0, 2)),
    Campo("COD_CTA",     &RC501::MCodCta,    AddString(255)),
});
}  // namespace

TEFD_Registro_C501::TEFD_Registro_C501()
    : TEFD_RegistroLeiaute(rgEFDC501, NenhumTipoRegistro, NomesDe<kCamposC501>) {}

std::span<const TCampo<RC501>> TEFD_Registro_C501::Campos() const { return kCamposC501; }

// ---------------------------------------------------------------------------
// C505

namespace {
using RC505 = TEFD_Registro_C505;
// The same layout as C501, with COFINS in place of PIS, in the same order.
constexpr auto kCamposC505 = Tabela<RC505>({
    Campo("CST_COFINS",   &RC505::MCstCofins,  AddStringFixo(2)),
    Campo("VL_ITEM",      &RC505::MVlItem,     AddFloat(0, 2)),
    Campo("NAT_BC_CRED",  &RC505::MNatBcCred,  AddStringFixo(2)),
    Campo("VL_BC_COFINS", &RC505::MVlBcCofins, AddFloat(0, 2)),
    Campo("ALIQ_COFINS",  &RC505::MAliqCofins, AddFloat(8, 4)),
    Campo("VL_COFINS",    &RC505::MVlCofins,   AddFloat(0, 2)),
    Campo("COD_CTA",      &RC505::MCodCta,     AddString(255)),
});
}  // namespace

TEFD_Registro_C505::TEFD_Registro_C505()
    : TEFD_RegistroLeiaute(rgEFDC505, NenhumTipoRegistro, NomesDe<kCamposC505>) {}

std::span<const TCampo<RC505>> TEFD_Registro_C505::Campos() const { return kCamposC505; }

// ---------------------------------------------------------------------------
// C990

namespace {
// A counting closer like 9990, with the single name QTD_LIN_C.
constexpr std::array<std::string_view, 1> kNomesC990 = {"QTD_LIN_C"};
}  // namespace

TEFD_Registro_C990::TEFD_Registro_C990() : TEFD_RegistroContagem(rgEFDC990, kNomesC990, true) {}

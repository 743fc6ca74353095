/*
 * Declares the block 0 records of the EFD files as constant field tables. Each row pairs a layout
 * field name with a member or a computing function and a format. Predicates attached by VazioSe,
 * SoSe or Escreve adjust a row per record. Each record's constructor hands the base
 * TEFD_RegistroLeiaute its record type, its child record types and its field names, and Campos()
 * returns the table as a span. 0000 keeps one table per file type and picks one from the type
 * given at construction. The collection classes at the end gather 0500 records without duplicate
 * keys and merge every 0900 into one record by summing its stored values.
 */
#include "efd/efd_bloco_0.h"

#include <algorithm>
#include <array>

#include "common/Texto.h"
#include "common/Windows1252.h"
#include "common/errors.h"

using namespace leiaute;

namespace {

// An IE that says the establishment is exempt is written empty.
bool IeIsenta(std::string_view ie) {
  // Trimming before upper-casing lets " isento " and "Isenta" both match. Any other text,
  // including an empty one, gives false.
  const std::string valor = UpperCase(Trim(ie));
  return valor == "ISENTO" || valor == "ISENTA";
}

}  // namespace

// ---------------------------------------------------------------------------
// 0000

namespace {
// The array size must equal the number of entries listed (29), or the initializer fails to
// compile.
constexpr std::array<TEFD_TipoRegistro, 29> kFilhos0000 = {
    rgEFD0001, rgEFD0990, rgEFDA001, rgEFDA990, rgEFDC001, rgEFDC990, rgEFDF001, rgEFDD001, rgEFDD990, rgEFDE001,
    rgEFDE990, rgEFDG001, rgEFDG990, rgEFDH001, rgEFDH990, rgEFD1001, rgEFD1990, rgEFD9001, rgEFD9990, rgEFDM001,
    rgEFDM990, rgEFDK001, rgEFDK990, rgEFDB001, rgEFDB990, rgEFDI001, rgEFDI990, rgEFDP001, rgEFDP990};
// Declared in the order of neither layout; they serve NomeCampo and NumeroCampo.
constexpr std::array<std::string_view, 18> kNomes0000 = {
    "COD_VER", "COD_FIN", "DT_INI",     "DT_FIN",        "NOME",        "CNPJ",
    "CPF",     "UF",      "IE",         "COD_MUN",       "IM",          "SUFRAMA",
    "IND_PERFIL", "IND_ATIV", "Tipo_Escrit", "Ind_Sit_Esp", "Num_Rec_Anterior", "Ind_Nat_Pj"};
using R0000 = TEFD_Registro_0000;
// True only for a negative MInd_Sit_Esp. So -1 meets the VazioSe condition below, while 0 and
// positive codes do not.
bool Negativo(const R0000& r) { return r.MInd_Sit_Esp < 0; }
// PIS/COFINS row order: TIPO_ESCRIT, IND_SIT_ESP and NUM_REC_ANTERIOR come right after COD_VER. It
// has no COD_FIN, CPF, IE, IM or IND_PERFIL.
constexpr auto kPisCofins0000 = Tabela<R0000>({
    Campo("COD_VER",          &R0000::MCodVer,           AddInteiroFixo(3)),
    Campo("TIPO_ESCRIT",      &R0000::MTipo_Escrit,      AddInteiro(1)),
    Campo("IND_SIT_ESP",      &R0000::MInd_Sit_Esp,      AddInteiro(1)).VazioSe(Negativo),
    Campo("NUM_REC_ANTERIOR", &R0000::MNum_Rec_Anterior, AddString(41)),
    Campo("DT_INI",           &R0000::MDtIni,            AddDate()),
    Campo("DT_FIN",           &R0000::MDtFin,            AddDate()),
    Campo("NOME",             &R0000::MNome,             AddString(100)),
    Campo("CNPJ",             &R0000::MCnpj,             AddStringFixo(14)),
    Campo("UF",               &R0000::MUf,               AddStringFixo(2)),
    Campo("COD_MUN",          &R0000::MCodMun,           AddInteiroFixo(7)),
    Campo("SUFRAMA",          &R0000::MSuframa,          AddStringFixo(9)),
    Campo("IND_NAT_PJ",       &R0000::MInd_Nat_Pj,       AddInteiroFixo(2)),
    Campo("IND_ATIV",         &R0000::MIndAtiv,          AddInteiroFixo(1)),
});
// Fiscal row order, with its own formats. IND_ATIV here is AddInteiro(1), while the PIS/COFINS
// table uses AddInteiroFixo(1).
constexpr auto kFiscal0000 = Tabela<R0000>({
    Campo("COD_VER",    &R0000::MCodVer,    AddInteiroFixo(3)),
    Campo("COD_FIN",    &R0000::MCodFin,    AddInteiro(1)),
    Campo("DT_INI",     &R0000::MDtIni,     AddDate()),
    Campo("DT_FIN",     &R0000::MDtFin,     AddDate()),
    Campo("NOME",       &R0000::MNome,      AddString(100)),
    Campo("CNPJ",       &R0000::MCnpj,      AddStringFixo(14)),
    Campo("CPF",        &R0000::MCpf,       AddStringFixo(11)),
    Campo("UF",         &R0000::MUf,        AddStringFixo(2)),
    Campo("IE",         &R0000::MIe,        AddString(14)),
    Campo("COD_MUN",    &R0000::MCodMun,    AddInteiroFixo(7)),
    Campo("IM",         &R0000::MIm,        AddString(0)),
    Campo("SUFRAMA",    &R0000::MSuframa,   AddStringFixo(9)),
    Campo("IND_PERFIL", &R0000::MIndPerfil, AddString(1)),
    Campo("IND_ATIV",   &R0000::MIndAtiv,   AddInteiro(1)),
});
// Gives an empty string for the COD_PART answer row, whatever the record holds.
std::string SemParticipante(const R0000&) { return {}; }
// The rows of both layouts, then COD_PART.
constexpr auto kRespostas0000 = [] {
  // Sized 13 + 14 + 1 = 28. Names shared by both layouts, such as COD_VER or CNPJ, appear twice.
  std::array<TCampo<R0000>, kPisCofins0000.size() + kFiscal0000.size() + 1> todos{};
  // std::copy returns one past the last slot written, so the fiscal rows start right after the
  // PIS/COFINS ones. The slot left after them takes COD_PART.
  auto fim = std::copy(kPisCofins0000.begin(), kPisCofins0000.end(), todos.begin());
  fim = std::copy(kFiscal0000.begin(), kFiscal0000.end(), fim);
  *fim = SoResposta("COD_PART", SemParticipante);
  return todos;
}();
}  // namespace

// The file type chosen here fixes which table Campos() returns for the object's life. Because the
// two tables differ, the names come from kNomes0000 rather than from either table.
TEFD_Registro_0000::TEFD_Registro_0000(TTipoArquivo TipoArquivo)
    : TEFD_RegistroLeiaute(rgEFD0000, kFilhos0000, kNomes0000), MTipoArquivo(TipoArquivo) {}

std::span<const TCampo<R0000>> TEFD_Registro_0000::Campos() const {
  // Contabil falls through to an empty span, so such a record has no fields.
  switch (MTipoArquivo) {
    case TTipoArquivo::PisCofins: return kPisCofins0000;
    case TTipoArquivo::Fiscal: return kFiscal0000;
    case TTipoArquivo::Contabil: break;
  }
  return {};
}

// Returns the merged table whatever MTipoArquivo holds.
std::span<const TCampo<R0000>> TEFD_Registro_0000::CamposRespondidos() { return kRespostas0000; }

// ---------------------------------------------------------------------------
// 0001

namespace {
// Seventeen child types. rgEFD0111 is listed last, after rgEFD0900.
constexpr std::array<TEFD_TipoRegistro, 17> kFilhos0001 = {
    rgEFD0002, rgEFD0005, rgEFD0015, rgEFD0100, rgEFD0110, rgEFD0140, rgEFD0150, rgEFD0190, rgEFD0200,
    rgEFD0300, rgEFD0400, rgEFD0450, rgEFD0460, rgEFD0500, rgEFD0600, rgEFD0900, rgEFD0111};
using R0001 = TEFD_Registro_0001;
constexpr auto kCampos0001 = Tabela<R0001>({
    Campo("IND_MOV", &R0001::MIndMov, AddInteiro(1)),
});
}  // namespace

// Taking the names from the table keeps the names and the rows in step.
TEFD_Registro_0001::TEFD_Registro_0001() : TEFD_RegistroLeiaute(rgEFD0001, kFilhos0001, NomesDe<kCampos0001>) {}

std::span<const TCampo<R0001>> TEFD_Registro_0001::Campos() const { return kCampos0001; }

// ---------------------------------------------------------------------------
// 0100

namespace {
using R0100 = TEFD_Registro_0100;
constexpr auto kCampos0100 = Tabela<R0100>({
    Campo("NOME",    &R0100::MNome,     AddString(100)),
    Campo("CPF",     &R0100::MCpf,      AddStringFixo(11)),
    Campo("CRC",     &R0100::MCrc,      AddString(15)),
    Campo("CNPJ",    &R0100::MCnpj,     AddStringFixo(14)),
    Campo("CEP",     &R0100::MCep,      AddInteiroFixo(8)),
    Campo("END",     &R0100::MEndereco, AddString(60)),
    Campo("NUM",     &R0100::MNum,      AddString(0)),
    Campo("COMPL",   &R0100::MCompl,    AddString(60)),
    Campo("BAIRRO",  &R0100::MBairro,   AddString(60)),
    Campo("FONE",    &R0100::MFone,     AddString(11)),
    Campo("FAX",     &R0100::MFax,      AddString(11)),
    Campo("EMAIL",   &R0100::MEmail,    AddString(0)),
    Campo("COD_MUN", &R0100::MCodMun,   AddInteiroFixo(7)),
});
}  // namespace

// NenhumTipoRegistro: 0100 takes no child records.
TEFD_Registro_0100::TEFD_Registro_0100()
    : TEFD_RegistroLeiaute(rgEFD0100, NenhumTipoRegistro, NomesDe<kCampos0100>) {}

std::span<const TCampo<R0100>> TEFD_Registro_0100::Campos() const { return kCampos0100; }

// ---------------------------------------------------------------------------
// 0110

namespace {
using R0110 = TEFD_Registro_0110;
// Zero or negative counts as having no code.
bool SemAproCred(const R0110& r) { return r.MInd_Apro_Cred <= 0; }
// Same rule as SemAproCred, applied to IND_REG_CUM.
bool SemRegCum(const R0110& r) { return r.MInd_Reg_Cum <= 0; }
// Version 2 gives false and version 3 gives true, so IND_REG_CUM rows depend on the version passed
// to the constructor.
bool TemRegCum(const R0110& r) { return r.VersaoLeiaute() >= 3; }
// Named in the case they are declared with.
constexpr auto kCampos0110 = Tabela<R0110>({
    Campo("Cod_Inc_Trib",  &R0110::MCod_Inc_Trib,  AddInteiroFixo(1)),
    Campo("Ind_Apro_Cred", &R0110::MInd_Apro_Cred, AddInteiroFixo(1)).VazioSe(SemAproCred),
    Campo("Cod_Tipo_Cont", &R0110::MCod_Tipo_Cont, AddInteiroFixo(1)),
    Campo("Ind_Reg_Cum",   &R0110::MInd_Reg_Cum,   AddInteiroFixo(1)).VazioSe(SemRegCum).SoSe(TemRegCum),
});
}  // namespace

// The version is stored in the body after the base is built. TemRegCum reads it through
// VersaoLeiaute().
TEFD_Registro_0110::TEFD_Registro_0110(int VfVersaoLeiaute)
    : TEFD_RegistroLeiaute(rgEFD0110, NenhumTipoRegistro, NomesDe<kCampos0110>) {
  MVersaoLeiaute = VfVersaoLeiaute;
}

std::span<const TCampo<R0110>> TEFD_Registro_0110::Campos() const { return kCampos0110; }

// ---------------------------------------------------------------------------
// 0111

namespace {
using R0111 = TEFD_Registro_0111;
// All five revenue fields use AddFloat(0, 2), with two decimal places.
constexpr auto kCampos0111 = Tabela<R0111>({
    Campo("REC_BRU_NCUM_TRIB_MI", &R0111::MRecBruNcumTribMi, AddFloat(0, 2)),
    Campo("REC_BRU_NCUM_NT_MI",   &R0111::MRecBruNcumNtMi,   AddFloat(0, 2)),
    Campo("REC_BRU_NCUM_EXP",     &R0111::MRecBruNcumExp,    AddFloat(0, 2)),
    Campo("REC_BRU_CUM",          &R0111::MRecBruCum,        AddFloat(0, 2)),
    Campo("REC_BRU_TOTAL",        &R0111::MRecBruTotal,      AddFloat(0, 2)),
});
}  // namespace

TEFD_Registro_0111::TEFD_Registro_0111()
    : TEFD_RegistroLeiaute(rgEFD0111, NenhumTipoRegistro, NomesDe<kCampos0111>) {}

std::span<const TCampo<R0111>> TEFD_Registro_0111::Campos() const { return kCampos0111; }

// ---------------------------------------------------------------------------
// 0140

namespace {
// The last four are kept as their lines were written.
constexpr std::array<TEFD_TipoRegistro, 9> kFilhos0140 = {rgEFD0150, rgEFD0190, rgEFD0200, rgEFD0400, rgEFD0450,
                                                          rgEFD0145, rgEFD0205, rgEFD0206, rgEFD0208};
using R0140 = TEFD_Registro_0140;
// Adapts the shared IeIsenta test to the predicate signature VazioSe takes.
bool IeIsenta0140(const R0140& r) { return IeIsenta(r.MIe); }
// Named in the case they are declared with.
constexpr auto kCampos0140 = Tabela<R0140>({
    Campo("Cod_Est", &R0140::MCod_Est, AddString(60)),
    Campo("Nome",    &R0140::MNome,    AddString(100)),
    Campo("Cnpj",    &R0140::MCnpj,    AddStringFixo(14)),
    Campo("Uf",      &R0140::MUf,      AddString(2)),
    Campo("Ie",      &R0140::MIe,      AddString(14)).VazioSe(IeIsenta0140),
    Campo("Cod_Mun", &R0140::MCod_Mun, AddInteiroFixo(7)),
    Campo("Im",      &R0140::MIm,      AddString(0)),
    Campo("Suframa", &R0140::MSuframa, AddString(9)),
});
}  // namespace

TEFD_Registro_0140::TEFD_Registro_0140() : TEFD_RegistroLeiaute(rgEFD0140, kFilhos0140, NomesDe<kCampos0140>) {}

std::span<const TCampo<R0140>> TEFD_Registro_0140::Campos() const { return kCampos0140; }

// ---------------------------------------------------------------------------
// 0150

namespace {
// 0175 is the only child type of 0150.
constexpr std::array<TEFD_TipoRegistro, 1> kFilhos0150 = {rgEFD0175};
using R0150 = TEFD_Registro_0150;
bool IeIsenta0150(const R0150& r) { return IeIsenta(r.MIe); }
// Routes the SUFRAMA row through Suframa(), so it uses the space-padded form rather than the raw
// member.
std::string Suframa0150(const R0150& r) { return r.Suframa(); }
// Unlike 0140, CNPJ, CPF and SUFRAMA use fixed-width formats here, and COD_PAIS is an integer.
constexpr auto kCampos0150 = Tabela<R0150>({
    Campo("COD_PART", &R0150::MCodPart,  AddString(60)),
    Campo("NOME",     &R0150::MNome,     AddString(100)),
    Campo("COD_PAIS", &R0150::MCodPais,  AddInteiro(5)),
    Campo("CNPJ",     &R0150::MCnpj,     AddStringFixo(14)),
    Campo("CPF",      &R0150::MCpf,      AddStringFixo(11)),
    Campo("IE",       &R0150::MIe,       AddString(14)).VazioSe(IeIsenta0150),
    Campo("COD_MUN",  &R0150::MCodMun,   AddInteiroFixo(7)),
    Campo("SUFRAMA",  &R0150::MSuframa,  AddStringFixo(9)).Escreve(Suframa0150),
    Campo("END",      &R0150::MEndereco, AddString(60)),
    Campo("NUM",      &R0150::MNum,      AddString(0)),
    Campo("COMPL",    &R0150::MCompl,    AddString(60)),
    Campo("BAIRRO",   &R0150::MBairro,   AddString(60)),
});
}  // namespace

TEFD_Registro_0150::TEFD_Registro_0150() : TEFD_RegistroLeiaute(rgEFD0150, kFilhos0150, NomesDe<kCampos0150>) {}

std::span<const TCampo<R0150>> TEFD_Registro_0150::Campos() const { return kCampos0150; }

// Reads through kCampos0150 by way of LeLinhaPelaTabela, passing the reference line, ate and
// ajustes on unchanged.
bool TEFD_Registro_0150::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCampos0150>(referencia, ate, ajustes);
}

std::string TEFD_Registro_0150::Suframa() const {
  // A trimmed value of exactly 8 characters gets a leading space. For example, "12345678" becomes
  // " 12345678", nine characters, matching the AddStringFixo(9) row. Any other length is returned
  // as stored.
  return QuantidadeCaracteres(Trim(MSuframa)) == 8 ? " " + MSuframa : MSuframa;
}

Variant TEFD_Registro_0150::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  // Answers SUFRAMA with the padded form, so a read and a written line agree. Every other name
  // goes to the base class.
  if (VFNomeCampo == "SUFRAMA") return Suframa();
  return TEFD_RegistroLeiaute::ReadCampoEspecial(VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0190

namespace {
using R0190 = TEFD_Registro_0190;
constexpr auto kCampos0190 = Tabela<R0190>({
    Campo("UNID",  &R0190::MUnid,  AddString(6)),
    Campo("DESCR", &R0190::MDescr, AddString(0)),
});
}  // namespace

TEFD_Registro_0190::TEFD_Registro_0190()
    : TEFD_RegistroLeiaute(rgEFD0190, NenhumTipoRegistro, NomesDe<kCampos0190>) {}

std::span<const TCampo<R0190>> TEFD_Registro_0190::Campos() const { return kCampos0190; }

// ---------------------------------------------------------------------------
// 0200

namespace {
// Five child types; 0205 and 0206 also appear among 0140's children.
constexpr std::array<TEFD_TipoRegistro, 5> kFilhos0200 = {rgEFD0205, rgEFD0206, rgEFD0210, rgEFD0220, rgEFD0221};
using R0200 = TEFD_Registro_0200;
// Fiscal with version 11 gives true; Fiscal with version 10, or any PIS/COFINS record, gives
// false.
bool TemCest(const R0200& r) { return r.MTipoArquivo == TTipoArquivo::Fiscal && r.VersaoLeiaute() > 10; }
// One table serves both layouts: the PIS/COFINS line ends with ALIQ_ICMS.
constexpr auto kCampos0200 = Tabela<R0200>({
    Campo("COD_ITEM",     &R0200::MCodItem,    AddString(60)),
    Campo("DESCR_ITEM",   &R0200::MDescrItem,  AddString(0)),
    Campo("COD_BARRA",    &R0200::MCodBarra,   AddString(0)),
    Campo("COD_ANT_ITEM", &R0200::MCodAntItem, AddString(60)),
    Campo("UNID_INV",     &R0200::MUnidInv,    AddString(6)),
    Campo("TIPO_ITEM",    &R0200::MTipoItem,   AddInteiroFixo(2)),
    Campo("COD_NCM",      &R0200::MCodNcm,     AddString(8)),
    Campo("EX_IPI",       &R0200::MExIpi,      AddString(3)),
    Campo("COD_GEN",      &R0200::MCodGen,     AddInteiroFixo(2)),
    Campo("COD_LST",      &R0200::MCodLst,     Vazio()),
    Campo("ALIQ_ICMS",    &R0200::MAliqIcms,   AddFloat(6, 2)),
    Campo("CEST",         &R0200::MCodCest,    AddString(7)).SoSe(TemCest),
});
}  // namespace

// Both the file type and the version are kept for TemCest.
TEFD_Registro_0200::TEFD_Registro_0200(TTipoArquivo TipoArquivo, int VfVersaoLeiaute)
    : TEFD_RegistroLeiaute(rgEFD0200, kFilhos0200, NomesDe<kCampos0200>), MTipoArquivo(TipoArquivo) {
  MVersaoLeiaute = VfVersaoLeiaute;
}

std::span<const TCampo<R0200>> TEFD_Registro_0200::Campos() const { return kCampos0200; }

// Same table-driven read as 0150, over kCampos0200.
bool TEFD_Registro_0200::LeLinhaConferida(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes) {
  return LeLinhaPelaTabela<kCampos0200>(referencia, ate, ajustes);
}

Variant TEFD_Registro_0200::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  // CEST is answered with an empty Variant and never reaches the base class.
  if (VFNomeCampo == "CEST") return {};
  return TEFD_RegistroLeiaute::ReadCampoEspecial(VFNomeCampo);
}

// ---------------------------------------------------------------------------
// 0400

namespace {
using R0400 = TEFD_Registro_0400;
constexpr auto kCampos0400 = Tabela<R0400>({
    Campo("COD_NAT",   &R0400::MCodNat,   AddString(10)),
    Campo("DESCR_NAT", &R0400::MDescrNat, AddString(0)),
});
}  // namespace

TEFD_Registro_0400::TEFD_Registro_0400()
    : TEFD_RegistroLeiaute(rgEFD0400, NenhumTipoRegistro, NomesDe<kCampos0400>) {}

std::span<const TCampo<R0400>> TEFD_Registro_0400::Campos() const { return kCampos0400; }

// ---------------------------------------------------------------------------
// 0450

namespace {
using R0450 = TEFD_Registro_0450;
constexpr auto kCampos0450 = Tabela<R0450>({
    Campo("COD_INF", &R0450::MCodInf, AddString(6)),
    Campo("TXT",     &R0450::MTxt,    AddString(0)),
});
}  // namespace

TEFD_Registro_0450::TEFD_Registro_0450()
    : TEFD_RegistroLeiaute(rgEFD0450, NenhumTipoRegistro, NomesDe<kCampos0450>) {}

std::span<const TCampo<R0450>> TEFD_Registro_0450::Campos() const { return kCampos0450; }

// ---------------------------------------------------------------------------
// 0500

namespace {
// The last two fields of the PIS/COFINS layout are not declared.
constexpr std::array<std::string_view, 6> kNomes0500 = {"DT_ALT", "COD_ NAT_CC", "IND_CTA", "NIVEL", "COD_CTA",
                                                        "NOME_CTA"};
using R0500 = TEFD_Registro_0500;
// True only for PIS/COFINS files. It guards the two rows that kNomes0500 does not list.
bool PisCofins0500(const R0500& r) { return r.MTipoArquivo == TTipoArquivo::PisCofins; }
// The name "COD_ NAT_CC", space included, must read the same here and in kNomes0500.
constexpr auto kCampos0500 = Tabela<R0500>({
    Campo("DT_ALT",      &R0500::MDtAlt,     AddDate()),
    Campo("COD_ NAT_CC", &R0500::MCodNatCc,  AddStringFixo(2)),
    Campo("IND_CTA",     &R0500::MIndCta,    AddStringFixo(1)),
    Campo("NIVEL",       &R0500::MNivel,     AddInteiro(5)),
    Campo("COD_CTA",     &R0500::MCodCta,    AddString(60)),
    Campo("NOME_CTA",    &R0500::MNomeCta,   AddString(60)),
    Campo("COD_CTA_REF", &R0500::MCodCtaRef, AddString(60)).SoSe(PisCofins0500),
    Campo("CNPJ_EST",    &R0500::MCnpjEst,   AddString(14)).SoSe(PisCofins0500),
});
}  // namespace

// Passes the six names of kNomes0500, not names taken from the eight-row table.
TEFD_Registro_0500::TEFD_Registro_0500() : TEFD_RegistroLeiaute(rgEFD0500, NenhumTipoRegistro, kNomes0500) {}

std::span<const TCampo<R0500>> TEFD_Registro_0500::Campos() const { return kCampos0500; }

// ---------------------------------------------------------------------------
// 0900

namespace {
using R0900 = TEFD_Registro_0900;
// Adapter so the REC_TOTAL_PERIODO row can take its value from Rec_Total_Periodo().
double TotalPeriodo(const R0900& r) { return r.Rec_Total_Periodo(); }
// Adapter for REC_TOTAL_NRB_PERIODO, as above.
double TotalNrbPeriodo(const R0900& r) { return r.Rec_Total_NRB_Periodo(); }
// The last two rows hold no member. Their values are computed each time from the twelve block
// fields.
constexpr auto kCampos0900 = Tabela<R0900>({
    Campo("REC_TOTAL_BLOCO_A",         &R0900::MRec_Total_Bloco_A, AddFloat(20, 2)),
    Campo("REC_NRB_BLOCO_A",           &R0900::MRec_NRB_Bloco_A,   AddFloat(20, 2)),
    Campo("REC_TOTAL_BLOCO_C",         &R0900::MRec_Total_Bloco_C, AddFloat(20, 2)),
    Campo("REC_NRB_BLOCO_C",           &R0900::MRec_NRB_Bloco_C,   AddFloat(20, 2)),
    Campo("REC_TOTAL_BLOCO_D",         &R0900::MRec_Total_Bloco_D, AddFloat(20, 2)),
    Campo("REC_NRB_BLOCO_D",           &R0900::MRec_NRB_Bloco_D,   AddFloat(20, 2)),
    Campo("REC_TOTAL_BLOCO_F",         &R0900::MRec_Total_Bloco_F, AddFloat(20, 2)),
    Campo("REC_NRB_BLOCO_F",           &R0900::MRec_NRB_Bloco_F,   AddFloat(20, 2)),
    Campo("REC_TOTAL_BLOCO_I",         &R0900::MRec_Total_Bloco_I, AddFloat(20, 2)),
    Campo("REC_NRB_BLOCO_I",           &R0900::MRec_NRB_Bloco_I,   AddFloat(20, 2)),
    Campo("REC_TOTAL_BLOCO_1",         &R0900::MRec_Total_Bloco_1, AddFloat(20, 2)),
    Campo("REC_NRB_BLOCO_1",           &R0900::MRec_NRB_Bloco_1,   AddFloat(20, 2)),
    Calculado("REC_TOTAL_PERIODO",     TotalPeriodo,               AddFloat(20, 2)),
    Calculado("REC_TOTAL_NRB_PERIODO", TotalNrbPeriodo,            AddFloat(20, 2)),
});
}  // namespace

TEFD_Registro_0900::TEFD_Registro_0900()
    : TEFD_RegistroLeiaute(rgEFD0900, NenhumTipoRegistro, NomesDe<kCampos0900>) {}

std::span<const TCampo<R0900>> TEFD_Registro_0900::Campos() const { return kCampos0900; }

// Sums the six block totals. With block A at 100, C at 50 and the rest at 0, the result is 150.
double TEFD_Registro_0900::Rec_Total_Periodo() const {
  return MRec_Total_Bloco_A + MRec_Total_Bloco_C + MRec_Total_Bloco_D + MRec_Total_Bloco_F + MRec_Total_Bloco_I +
         MRec_Total_Bloco_1;
}

// Same sum over the six NRB block fields.
double TEFD_Registro_0900::Rec_Total_NRB_Periodo() const {
  return MRec_NRB_Bloco_A + MRec_NRB_Bloco_C + MRec_NRB_Bloco_D + MRec_NRB_Bloco_F + MRec_NRB_Bloco_I +
         MRec_NRB_Bloco_1;
}

// ---------------------------------------------------------------------------
// 0990

namespace {
// The one field of 0990, the line count of block 0.
constexpr std::array<std::string_view, 1> kNomes0990 = {"QTD_LIN_0"};
}  // namespace

TEFD_Registro_0990::TEFD_Registro_0990() : TEFD_RegistroContagem(rgEFD0990, kNomes0990, false) {}

// ---------------------------------------------------------------------------
// Lists

bool TColecaoRegistro0500::Adicionar(TEFD_Registro_0500* pItem) {
  // A null pointer is refused with false.
  if (pItem == nullptr) return false;
  // The key is account code, change date and reference account together. A repeated key leaves the
  // list unchanged but still returns true, so callers cannot tell whether a record was stored.
  if (MChaves.emplace(pItem->MCodCta, pItem->MDtAlt.Valor, pItem->MCodCtaRef).second) MItens.push_back(pItem);
  return true;
}

TEFD_Registro_0500* TColecaoRegistro0500::get(int pIndice) const {
  // Any index outside 0..Count()-1 goes to RaiseListaIndice before the vector is touched.
  if (pIndice < 0 || pIndice >= Count()) RaiseListaIndice(pIndice);
  return MItens[static_cast<std::size_t>(pIndice)];
}

bool TColecaoRegistro0900::Adicionar(TEFD_Registro_0900* pItem) {
  // Neither null nor duplicates are checked here; each call appends.
  MItens.push_back(pItem);
  return true;
}

TEFD_Registro_0900* TColecaoRegistro0900::get(int pIndice) const {
  if (pIndice < 0 || pIndice >= Count()) RaiseListaIndice(pIndice);
  return MItens[static_cast<std::size_t>(pIndice)];
}

TEFD_Registro_0900* TColecaoRegistro0900::retornaUnico(TEFD_Registros& dono) const {
  // The merged record is made through the owner passed in, not by this collection. With no items
  // it comes back as Novo made it.
  auto* unico = dono.Novo<TEFD_Registro_0900>();
  for (const auto* item : MItens) {
    // The twelve stored block values; the totals are computed from them.
    for (const auto& campo : kCampos0900) {
      // Only rows whose Membro holds a double member pointer are summed. For example, two items
      // with REC_TOTAL_BLOCO_A at 100 and 40 leave 140 in the merged record.
      if (const auto* valor = std::get_if<double R0900::*>(&campo.Membro)) unico->**valor += item->**valor;
    }
  }
  return unico;
}

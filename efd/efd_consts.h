#pragma once
// The record kinds of both EFD layouts, in ordinal order, and their four-character
// codes. Seven codes belong to two kinds each: the variants of one published record.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

// clang-format off
enum TEFD_TipoRegistro : std::uint16_t {
  rgEFD0000, rgEFD0001, rgEFD0002, rgEFD0005, rgEFD0015, rgEFD0100, rgEFD0110, rgEFD0140,
  rgEFD0150, rgEFD0175, rgEFD0190, rgEFD0200, rgEFD0205, rgEFD0206, rgEFD0210, rgEFD0220,
  rgEFD0221, rgEFD0300, rgEFD0305, rgEFD0400, rgEFD0450, rgEFD0460, rgEFD0500, rgEFD0600,
  rgEFD0900, rgEFD0990, rgEFDA001, rgEFDA010, rgEFDA100, rgEFDA110, rgEFDA111, rgEFDA120,
  rgEFDA170, rgEFDA990, rgEFDB001, rgEFDB020, rgEFDB025, rgEFDB420, rgEFDB440, rgEFDB470,
  rgEFDB990, rgEFDC001, rgEFDC010, rgEFDC100, rgEFDC101, rgEFDC105, rgEFDC110, rgEFDC111,
  rgEFDC111PisCofins, rgEFDC112, rgEFDC113, rgEFDC114, rgEFDC115, rgEFDC116, rgEFDC120, rgEFDC130,
  rgEFDC140, rgEFDC141, rgEFDC160, rgEFDC165, rgEFDC170, rgEFDC171, rgEFDC172, rgEFDC173,
  rgEFDC174, rgEFDC175, rgEFDC176, rgEFDC177, rgEFDC178, rgEFDC179, rgEFDC180, rgEFDC181,
  rgEFDC181Fiscal, rgEFDC185, rgEFDC186Fiscal, rgEFDC190, rgEFDC191, rgEFDC191FCP, rgEFDC195, rgEFDC197,
  rgEFDC300, rgEFDC310, rgEFDC320, rgEFDC321, rgEFDC330, rgEFDC350, rgEFDC370, rgEFDC380,
  rgEFDC380Fiscal, rgEFDC381, rgEFDC385, rgEFDC390, rgEFDC400, rgEFDC405, rgEFDC410, rgEFDC420,
  rgEFDC425, rgEFDC430, rgEFDC460, rgEFDC470, rgEFDC480, rgEFDC481, rgEFDC485, rgEFDC490,
  rgEFDC491, rgEFDC495, rgEFDC500, rgEFDC501, rgEFDC505, rgEFDC510, rgEFDC590, rgEFDC600,
  rgEFDC601, rgEFDC601Piscofins, rgEFDC605, rgEFDC610, rgEFDC690, rgEFDC700, rgEFDC790, rgEFDC791,
  rgEFDC800, rgEFDC850, rgEFDC860, rgEFDC870, rgEFDC880, rgEFDC890, rgEFDC990, rgEFDD001,
  rgEFDD010, rgEFDD100, rgEFDD101, rgEFDD101FISCAL, rgEFDD105, rgEFDD110, rgEFDD120, rgEFDD130,
  rgEFDD140, rgEFDD150, rgEFDD160, rgEFDD161, rgEFDD162, rgEFDD170, rgEFDD180, rgEFDD190,
  rgEFDD195, rgEFDD197, rgEFDD201, rgEFDD205, rgEFDD300, rgEFDD301, rgEFDD310, rgEFDD350,
  rgEFDD355, rgEFDD360, rgEFDD365, rgEFDD370, rgEFDD390, rgEFDD400, rgEFDD410, rgEFDD411,
  rgEFDD420, rgEFDD500, rgEFDD501, rgEFDD505, rgEFDD510, rgEFDD530, rgEFDD590, rgEFDD600,
  rgEFDD601, rgEFDD605, rgEFDD610, rgEFDD690, rgEFDD695, rgEFDD696, rgEFDD697, rgEFDD990,
  rgEFDE001, rgEFDE100, rgEFDE110, rgEFDE111, rgEFDE112, rgEFDE113, rgEFDE115, rgEFDE116,
  rgEFDE200, rgEFDE210, rgEFDE220, rgEFDE230, rgEFDE240, rgEFDE250, rgEFDE300, rgEFDE310,
  rgEFDE311, rgEFDE312, rgEFDE313, rgEFDE316, rgEFDE500, rgEFDE510, rgEFDE520, rgEFDE530,
  rgEFDE990, rgEFDF001, rgEFDF010, rgEFDF100, rgEFDF200, rgEFDF500, rgEFDF510, rgEFDF525,
  rgEFDF550, rgEFDF560, rgEFDF600, rgEFDF990, rgEFDG001, rgEFDG110, rgEFDG125, rgEFDG126,
  rgEFDG130, rgEFDG140, rgEFDG990, rgEFDH001, rgEFDH005, rgEFDH010, rgEFDH020, rgEFDH030,
  rgEFDH990, rgEFDK001, rgEFDK010, rgEFDK100, rgEFDK200, rgEFDK210, rgEFDK215, rgEFDK230,
  rgEFDK235, rgEFDK270, rgEFDK275, rgEFDK280, rgEFDK990, rgEFDM001, rgEFDM100, rgEFDM105,
  rgEFDM110, rgEFDM200, rgEFDM205, rgEFDM210, rgEFDM211, rgEFDM215, rgEFDM220, rgEFDM230,
  rgEFDM300, rgEFDM350, rgEFDM400, rgEFDM410, rgEFDM500, rgEFDM505, rgEFDM510, rgEFDM600,
  rgEFDM605, rgEFDM610, rgEFDM611, rgEFDM615, rgEFDM620, rgEFDM630, rgEFDM700, rgEFDM800,
  rgEFDM810, rgEFDM990, rgEFD1001, rgEFD1010, rgEFD1010PisCofins, rgEFD1011PisCofins, rgEFD1020PisCofins, rgEFD1050,
  rgEFD1100, rgEFD1105, rgEFD1110, rgEFD1200, rgEFD1210, rgEFD1250, rgEFD1255, rgEFD1300,
  rgEFD1310, rgEFD1320, rgEFD1350, rgEFD1360, rgEFD1370, rgEFD1390, rgEFD1400, rgEFD1500,
  rgEFD1510, rgEFD1600, rgEFD1601, rgEFD1700, rgEFD1710, rgEFD1800, rgEFD1900, rgEFD1910,
  rgEFD1920, rgEFD1921, rgEFD1922, rgEFD1923, rgEFD1925, rgEFD1926, rgEFD1960, rgEFD1970,
  rgEFD1980, rgEFD1990, rgEFD9001, rgEFD9900, rgEFD9990, rgEFD9999,
  // The records of the EFD-Contribuições layout that the kinds above leave out, after
  // them so that every earlier ordinal stays: blocks I and P with their openers and
  // closers, and the records carried as written, merged here or reported.
  rgEFD0035, rgEFD0111, rgEFD0120, rgEFD0145, rgEFD0208, rgEFDC188, rgEFDC198, rgEFDC199,
  rgEFDC395, rgEFDC396, rgEFDC489, rgEFDC499, rgEFDC509, rgEFDC609, rgEFDC810, rgEFDC820,
  rgEFDC830, rgEFDD111, rgEFDD200, rgEFDD209, rgEFDD309, rgEFDD359, rgEFDD509, rgEFDD609,
  rgEFDF111, rgEFDF120, rgEFDF129, rgEFDF130, rgEFDF139, rgEFDF150, rgEFDF205, rgEFDF210,
  rgEFDF211, rgEFDF509, rgEFDF519, rgEFDF559, rgEFDF569, rgEFDF700, rgEFDF800, rgEFDI001,
  rgEFDI010, rgEFDI100, rgEFDI199, rgEFDI200, rgEFDI299, rgEFDI300, rgEFDI399, rgEFDI990,
  rgEFDM115, rgEFDM225, rgEFDM515, rgEFDM625, rgEFDP001, rgEFDP010, rgEFDP100, rgEFDP110,
  rgEFDP199, rgEFDP200, rgEFDP210, rgEFDP990, rgEFD1101, rgEFD1102, rgEFD1220, rgEFD1501,
  rgEFD1502, rgEFD1610, rgEFD1620, rgEFD1809,
};
// clang-format on

inline constexpr int QuantidadeTiposRegistro = 378;

// The code of each kind, indexed by its ordinal.
extern const std::array<std::string_view, QuantidadeTiposRegistro> CodigosRegistro;

inline std::string_view CodigoRegistro(TEFD_TipoRegistro tipo) { return CodigosRegistro[tipo]; }

// A list of kinds; record classes keep theirs in static tables.
using TTEfd_RegistrosArray = std::span<const TEFD_TipoRegistro>;

namespace detail {
inline constexpr std::array<TEFD_TipoRegistro, QuantidadeTiposRegistro> kTodosTipos = [] {
  std::array<TEFD_TipoRegistro, QuantidadeTiposRegistro> tipos{};
  for (int i = 0; i < QuantidadeTiposRegistro; ++i) tipos[static_cast<std::size_t>(i)] = static_cast<TEFD_TipoRegistro>(i);
  return tipos;
}();
}  // namespace detail

// Every kind in ordinal order, and the empty list.
inline constexpr TTEfd_RegistrosArray TodosTiposRegistro{detail::kTodosTipos};
inline constexpr TTEfd_RegistrosArray NenhumTipoRegistro{};

// The layout kind: the ICMS/IPI file, the accounting file and the EFD-Contribuições
// file that this system writes.
enum class TTipoArquivo : std::uint8_t { Fiscal = 0, Contabil = 1, PisCofins = 2 };

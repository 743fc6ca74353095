/*
 * Gives each record kind of the EFD-Contribuições layout its role: an establishment's, the
 * company's, or part of the file's structure. The kCatalogo table lists every kind with its role.
 * RegistroDoCatalogo turns a four-character code into its kind and role through a code-sorted copy
 * of that table, which is built once, on the first lookup. A code that is not in the table gives
 * no entry.
 */
#include "efd/efd_catalogo.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One-letter aliases keep each pair of the table short, so that six pairs fit on a line.
constexpr auto E = TPapelRegistro::Estabelecimento;
constexpr auto M = TPapelRegistro::Empresa;
constexpr auto X = TPapelRegistro::Estrutura;

// clang-format off
constexpr std::pair<TEFD_TipoRegistro, TPapelRegistro> kCatalogo[] = {
    // Block 0
    {rgEFD0000, M}, {rgEFD0001, M}, {rgEFD0035, M}, {rgEFD0100, M}, {rgEFD0110, M}, {rgEFD0111, M},
    {rgEFD0120, M}, {rgEFD0140, E}, {rgEFD0145, E}, {rgEFD0150, E}, {rgEFD0190, E}, {rgEFD0200, E},
    {rgEFD0205, E}, {rgEFD0206, E}, {rgEFD0208, E}, {rgEFD0400, E}, {rgEFD0450, E}, {rgEFD0500, M},
    {rgEFD0600, M}, {rgEFD0900, M}, {rgEFD0990, X},
    // Block A
    {rgEFDA001, X}, {rgEFDA010, E}, {rgEFDA100, E}, {rgEFDA110, E}, {rgEFDA111, E}, {rgEFDA120, E},
    {rgEFDA170, E}, {rgEFDA990, X},
    // Block C
    {rgEFDC001, X}, {rgEFDC010, E}, {rgEFDC100, E}, {rgEFDC110, E}, {rgEFDC111, E}, {rgEFDC120, E},
    {rgEFDC170, E}, {rgEFDC175, E}, {rgEFDC180, E}, {rgEFDC181, E}, {rgEFDC185, E}, {rgEFDC188, E},
    {rgEFDC190, E}, {rgEFDC191, E}, {rgEFDC195, E}, {rgEFDC198, E}, {rgEFDC199, E}, {rgEFDC380, E},
    {rgEFDC381, E}, {rgEFDC385, E}, {rgEFDC395, E}, {rgEFDC396, E}, {rgEFDC400, E}, {rgEFDC405, E},
    {rgEFDC481, E}, {rgEFDC485, E}, {rgEFDC489, E}, {rgEFDC490, E}, {rgEFDC491, E}, {rgEFDC495, E},
    {rgEFDC499, E}, {rgEFDC500, E}, {rgEFDC501, E}, {rgEFDC505, E}, {rgEFDC509, E}, {rgEFDC600, E},
    {rgEFDC601, E}, {rgEFDC605, E}, {rgEFDC609, E}, {rgEFDC800, E}, {rgEFDC810, E}, {rgEFDC820, E},
    {rgEFDC830, E}, {rgEFDC860, E}, {rgEFDC870, E}, {rgEFDC880, E}, {rgEFDC890, E}, {rgEFDC990, X},
    // Block D
    {rgEFDD001, X}, {rgEFDD010, E}, {rgEFDD100, E}, {rgEFDD101, E}, {rgEFDD105, E}, {rgEFDD111, E},
    {rgEFDD200, E}, {rgEFDD201, E}, {rgEFDD205, E}, {rgEFDD209, E}, {rgEFDD300, E}, {rgEFDD309, E},
    {rgEFDD350, E}, {rgEFDD359, E}, {rgEFDD500, E}, {rgEFDD501, E}, {rgEFDD505, E}, {rgEFDD509, E},
    {rgEFDD600, E}, {rgEFDD601, E}, {rgEFDD605, E}, {rgEFDD609, E}, {rgEFDD990, X},
    // Block F
    {rgEFDF001, X}, {rgEFDF010, E}, {rgEFDF100, E}, {rgEFDF111, E}, {rgEFDF120, E}, {rgEFDF129, E},
    {rgEFDF130, E}, {rgEFDF139, E}, {rgEFDF150, E}, {rgEFDF200, E}, {rgEFDF205, E}, {rgEFDF210, E},
    {rgEFDF211, E}, {rgEFDF500, E}, {rgEFDF509, E}, {rgEFDF510, E}, {rgEFDF519, E}, {rgEFDF525, E},
    {rgEFDF550, E}, {rgEFDF559, E}, {rgEFDF560, E}, {rgEFDF569, E}, {rgEFDF600, E}, {rgEFDF700, E},
    {rgEFDF800, E}, {rgEFDF990, X},
    // Block I
    {rgEFDI001, X}, {rgEFDI010, E}, {rgEFDI100, E}, {rgEFDI199, E}, {rgEFDI200, E}, {rgEFDI299, E},
    {rgEFDI300, E}, {rgEFDI399, E}, {rgEFDI990, X},
    // Block M
    {rgEFDM001, X}, {rgEFDM100, M}, {rgEFDM105, M}, {rgEFDM110, M}, {rgEFDM115, M}, {rgEFDM200, M},
    {rgEFDM205, M}, {rgEFDM210, M}, {rgEFDM211, M}, {rgEFDM215, M}, {rgEFDM220, M}, {rgEFDM225, M},
    {rgEFDM230, M}, {rgEFDM300, M}, {rgEFDM350, M}, {rgEFDM400, M}, {rgEFDM410, M}, {rgEFDM500, M},
    {rgEFDM505, M}, {rgEFDM510, M}, {rgEFDM515, M}, {rgEFDM600, M}, {rgEFDM605, M}, {rgEFDM610, M},
    {rgEFDM611, M}, {rgEFDM615, M}, {rgEFDM620, M}, {rgEFDM625, M}, {rgEFDM630, M}, {rgEFDM700, M},
    {rgEFDM800, M}, {rgEFDM810, M}, {rgEFDM990, X},
    // Block P
    {rgEFDP001, X}, {rgEFDP010, E}, {rgEFDP100, E}, {rgEFDP110, E}, {rgEFDP199, E}, {rgEFDP200, M},
    {rgEFDP210, M}, {rgEFDP990, X},
    // Block 1
    {rgEFD1001, X}, {rgEFD1010, M}, {rgEFD1011PisCofins, M}, {rgEFD1020PisCofins, M}, {rgEFD1050, M},
    {rgEFD1100, M}, {rgEFD1101, M}, {rgEFD1102, M}, {rgEFD1200, M}, {rgEFD1210, M}, {rgEFD1220, M},
    {rgEFD1300, M}, {rgEFD1500, M}, {rgEFD1501, M}, {rgEFD1502, M}, {rgEFD1600, M}, {rgEFD1610, M},
    {rgEFD1620, M}, {rgEFD1700, M}, {rgEFD1800, M}, {rgEFD1809, M}, {rgEFD1900, M}, {rgEFD1990, X},
    // Block 9
    {rgEFD9001, X}, {rgEFD9900, X}, {rgEFD9990, X}, {rgEFD9999, X},
};
// clang-format on

// The catalogue by code, for a search by halves: the lines of records without a class
// here can be many.
const auto& PorCodigo() {
  // The lambda runs once, at the first call. Initialising a function-local static is thread-safe
  // in C++, so concurrent first lookups still build the array only once.
  static const auto ordenados = [] {
    std::array<std::pair<std::string_view, TRegistroCatalogo>, std::size(kCatalogo)> porCodigo{};
    for (std::size_t i = 0; i < std::size(kCatalogo); ++i) {
      // CodigoRegistro indexes CodigosRegistro by the kind's ordinal, so each pair holds the
      // kind's code beside its kind and role.
      porCodigo[i] = {CodigoRegistro(kCatalogo[i].first), {kCatalogo[i].first, kCatalogo[i].second}};
    }
    // The sort compares codes as bytes. Digits sort before capital letters, so "0000" < "1001" <
    // "9999" < "A001", and blocks 1 and 9 come before block A. The binary search below depends on
    // this order.
    std::sort(porCodigo.begin(), porCodigo.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return porCodigo;
  }();
  return ordenados;
}

}  // namespace

std::optional<TRegistroCatalogo> RegistroDoCatalogo(std::string_view codigo) {
  const auto& porCodigo = PorCodigo();
  // lower_bound uses the same ordering as the sort and returns the first entry whose code is not
  // less than the one sought.
  const auto registro = std::lower_bound(porCodigo.begin(), porCodigo.end(), codigo,
                                         [](const auto& r, std::string_view c) { return r.first < c; });
  // lower_bound can stop at a near neighbour, so the equality check is what rejects an unknown
  // code. For "C999", the search lands on "D001", which differs, so the result is nullopt. An
  // empty code lands on "0000" and fails the same way.
  if (registro == porCodigo.end() || registro->first != codigo) return std::nullopt;
  return registro->second;
}

#include "efd/efd_catalogo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

// What the catalogue says of a code decides what becomes of a line no class reads: an
// establishment's record is carried, a company's reported, the structure rebuilt, and a
// code that is no record of the layout reported as such.
TEST(Catalogo, TellsWhoseEachRecordIs) {
  using P = TPapelRegistro;
  const struct {
    std::string_view codigo;
    std::optional<TEFD_TipoRegistro> tipo;
    P papel;
  } casos[] = {
      {"0145", rgEFD0145, P::Estabelecimento},
      {"C180", rgEFDC180, P::Estabelecimento},
      // A code of two kinds: the first.
      {"C181", rgEFDC181, P::Estabelecimento},
      {"D501", rgEFDD501, P::Estabelecimento},
      {"I010", rgEFDI010, P::Estabelecimento},
      {"P100", rgEFDP100, P::Estabelecimento},
      {"0035", rgEFD0035, P::Empresa},
      {"0111", rgEFD0111, P::Empresa},
      {"M110", rgEFDM110, P::Empresa},
      {"P200", rgEFDP200, P::Empresa},
      {"1300", rgEFD1300, P::Empresa},
      {"C001", rgEFDC001, P::Estrutura},
      {"P990", rgEFDP990, P::Estrutura},
      {"9900", rgEFD9900, P::Estrutura},
      // Codes of the ICMS/IPI layout alone, and codes of no layout.
      {"C101", std::nullopt, P::Empresa},
      {"E100", std::nullopt, P::Empresa},
      {"C999", std::nullopt, P::Empresa},
      {"", std::nullopt, P::Empresa},
      {"c180", std::nullopt, P::Empresa},
      {"C1800", std::nullopt, P::Empresa},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.codigo);
    const auto registro = RegistroDoCatalogo(c.codigo);
    ASSERT_EQ(registro.has_value(), c.tipo.has_value());
    if (!registro) continue;
    EXPECT_EQ(registro->Tipo, *c.tipo);
    EXPECT_EQ(registro->Papel, c.papel);
  }
}

}  // namespace

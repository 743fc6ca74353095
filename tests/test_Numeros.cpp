#include "common/Numeros.h"

#include <gtest/gtest.h>

#include <clocale>
#include <locale>

#include "engine/FuncoesVantrel.h"

namespace {

TEST(Numeros, ReadsDecimalsWithTheComma) {
  EXPECT_DOUBLE_EQ(*TryStrToFloat("1234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(*TryStrToFloat(" -0,5 "), -0.5);
  EXPECT_DOUBLE_EQ(*TryStrToFloat("1,5E2"), 150);
  EXPECT_DOUBLE_EQ(*TryStrToFloat("7"), 7);
  for (const char* ruim : {"", ",", "1.5", "1,2,3", "abc", "1E", "- 1"}) EXPECT_FALSE(TryStrToFloat(ruim)) << ruim;
}

// The window's toolkit sets the C locale from the environment; a machine with a
// locale whose decimal point is a point, or a comma, must not change what is
// written or read. A locale missing here fails the test rather than leaving it
// nothing to check: scripts/setup installs them.
TEST(Numeros, SettingsDoNotFollowTheMachinesLocale) {
  struct Grouping : std::numpunct<char> {
    char do_decimal_point() const override { return '.'; }
    char do_thousands_sep() const override { return ','; }
  };
  // Puts back the C locales however the test ends.
  struct Restaura {
    std::locale anterior;
    ~Restaura() {
      std::setlocale(LC_ALL, "C");
      std::locale::global(anterior);
    }
  } restaura{std::locale::global(std::locale(std::locale::classic(), new Grouping))};
  for (const char* nome : {"pt_BR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, nome) == nullptr) {
      ADD_FAILURE() << "locale " << nome << " is not installed (scripts/setup installs it)";
      continue;
    }
    EXPECT_EQ(FormataFloat(1234.5, 2), "1234,50") << nome;
    EXPECT_DOUBLE_EQ(ConverteDecimal("1.234,5"), 1234.5) << nome;
  }
}

}  // namespace

#include "common/Windows1252.h"

#include <gtest/gtest.h>

namespace {

TEST(Windows1252, EveryByteRoundTrips) {
  std::string todos;
  for (int b = 0; b < 256; ++b) todos += static_cast<char>(b);
  const std::string utf8 = DecodificaWindows1252(todos);
  EXPECT_EQ(QuantidadeCaracteres(utf8), 256u);
  EXPECT_EQ(CodificaWindows1252(utf8), todos);
}

TEST(Windows1252, DecodesToTheCodePointsWindowsUses) {
  EXPECT_EQ(DecodificaWindows1252("\x80\x81\x8D\x8F\x90\x9D\x9F"), "\u20AC\u0081\u008D\u008F\u0090\u009D\u0178");
  EXPECT_EQ(DecodificaWindows1252("a\xE7\xE3o"), "ação");
}

TEST(Windows1252, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  EXPECT_EQ(CodificaWindows1252("a\u4E2Db\u20AC"), "a?b\x80");
}

TEST(Windows1252, CopyCountsCharacters) {
  EXPECT_EQ(CopiaCaracteres("çãé12", 2, 2), "ãé");
  EXPECT_EQ(CopiaCaracteres("ab", 3, 2), "");
  EXPECT_EQ(CopiaCaracteres("abc", 2, 10), "bc");
}

}  // namespace

// Every byte value at every place of a text long enough for two blocks of sixteen bytes
// and the bytes after them.
TEST(Windows1252, PrintableAsciiIsCodes32To127) {
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t lugar = 0; lugar < 37; ++lugar) {
      std::string texto(37, 'a');
      texto[lugar] = static_cast<char>(byte);
      EXPECT_EQ(SoImprimiveis(texto), byte >= 32 && byte < 128) << byte << " at " << lugar;
    }
  }
  EXPECT_TRUE(SoImprimiveis(""));
  EXPECT_TRUE(SoImprimiveis(" ~|\x7F"));
}

TEST(Windows1252, EveryByteAtEveryPlaceRoundTrips) {
  for (int byte = 0; byte < 256; ++byte) {
    for (std::size_t lugar = 0; lugar < 37; ++lugar) {
      std::string texto(37, 'a');
      texto[lugar] = static_cast<char>(byte);
      EXPECT_EQ(SoAscii(texto), byte < 128) << byte << " at " << lugar;
      EXPECT_EQ(CodificaWindows1252(DecodificaWindows1252(texto)), texto) << byte << " at " << lugar;
    }
  }
}

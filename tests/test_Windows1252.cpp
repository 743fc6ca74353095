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

// A UTF-8 file is known by well-formed sequences alone: a Windows-1252 text's accented
// letters, overlong forms, surrogates and cut sequences are not UTF-8.
TEST(Windows1252, TellsWellFormedUtf8) {
  const auto npos = std::string_view::npos;
  const struct {
    std::string_view texto;
    std::size_t primeiroErrado;
  } casos[] = {
      {"", npos},
      {"|0000|ASCII|", npos},
      {"|0150|COMÉRCIO € ção 中 \xF0\x9F\x98\x80|", npos},
      {"|0150|COM\xC9RCIO|", 9},                       // Windows-1252 É
      {"CAL\xC7\xC3O", 3},                             // Windows-1252 ÇÃ: a lead byte, then another
      {"\xE7\xE3o", 0},                                // Windows-1252 çã
      {"ab\xC3", 2},                                   // cut at the end
      {"\xC0\x80", 0},                                 // overlong NUL
      {"\xE0\x80\xAF", 0},                             // overlong "/"
      {"\xED\xA0\x80", 0},                             // a surrogate
      {"\xF4\x90\x80\x80", 0},                         // past U+10FFFF
      {"\x80", 0},                                     // a continuation alone
      {"0123456789abcdef0123456789\xC3\xA9\xFF", 28},  // after a run of 16
  };
  for (const auto& c : casos) {
    EXPECT_EQ(PrimeiroByteNaoUtf8(c.texto), c.primeiroErrado) << c.texto;
  }
}

// A UTF-8 text goes to Windows-1252 whole, or stops at the first character that has no
// byte there.
TEST(Windows1252, EncodesUtf8WithoutLossOrSaysWhatDoesNotFit) {
  const struct {
    std::string_view utf8;
    std::string_view bytes;
    char32_t semLugar;
  } casos[] = {
      {"|0150|COMÉRCIO € ção|", "|0150|COM\xC9RCIO \x80 \xE7\xE3o|", 0},
      {"\u0081\u008D\u008F\u0090\u009D", "\x81\x8D\x8F\x90\x9D", 0},  // the bytes Windows-1252 leaves undefined
      {"ÇA 中 X",
       "\xC7"
       "A ",
       U'\u4E2D'},
      {"x\u0080", "x", U'\u0080'},  // a control character of its own, not the euro sign
      {"\U0001F600", "", U'\U0001F600'},
  };
  for (const auto& c : casos) {
    std::string bytes;
    EXPECT_EQ(CodificaWindows1252SemPerda(c.utf8, bytes), c.semLugar) << c.utf8;
    EXPECT_EQ(bytes, c.bytes) << c.utf8;
  }
}

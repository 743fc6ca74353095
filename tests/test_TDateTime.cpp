/*
 * Checks the date and time helpers: dates count days from 30 December 1899, impossible calendar
 * dates are refused or throw, day/month/year and hour:minute[:second] text is read strictly, and
 * two-digit years are placed by a window around a reference year.
 */
#include "common/TDateTime.h"

#include <gtest/gtest.h>

#include "common/errors.h"

namespace {

TEST(TDateTime, DayCountFrom30December1899) {
  EXPECT_EQ(EncodeDate(1899, 12, 30).Valor, 0);
  // 31 December 1899 is day 1, so 1 January 1900 is day 2.
  EXPECT_EQ(EncodeDate(1900, 1, 1).Valor, 2);
  EXPECT_EQ(EncodeDate(2025, 1, 31).Valor, 45688);
  const auto partes = DecodeDate(TDateTime{45688});
  EXPECT_EQ(partes.Ano, 2025);
  EXPECT_EQ(partes.Mes, 1);
  EXPECT_EQ(partes.Dia, 31);
}

TEST(TDateTime, StrictValidation) {
  EXPECT_FALSE(TryEncodeDate(2025, 2, 29));
  EXPECT_TRUE(TryEncodeDate(2024, 2, 29));
  EXPECT_FALSE(TryEncodeDate(2025, 13, 1));
  // Year 0 is refused, so the smallest year taken is 1.
  EXPECT_FALSE(TryEncodeDate(0, 1, 1));
  EXPECT_THROW(EncodeDate(2025, 4, 31), EConversao);
}

TEST(TDateTime, ReadsDayMonthYearText) {
  EXPECT_EQ(TryStrToDate("31/01/2025"), EncodeDate(2025, 1, 31));
  EXPECT_EQ(TryStrToDate("1/5/2025"), EncodeDate(2025, 5, 1));
  // A six-digit year, a missing part or trailing text all make the date unreadable.
  for (const char* ruim : {"31/02/2025", "//", "31-01-2025", "31/01/2025x", "31/01", "", "01/01/100000"}) {
    EXPECT_FALSE(TryStrToDate(ruim)) << ruim;
  }
}

TEST(TDateTime, TwoDigitYearsFollowTheWindow) {
  // With 2026 as reference, 0 to 75 land in the 2000s (75 gives 2075) and 76 to 99 in the 1900s
  // (76 gives 1976).
  EXPECT_EQ(ExpandeAnoDoisDigitos(5, 2026), 2005);
  EXPECT_EQ(ExpandeAnoDoisDigitos(75, 2026), 2075);
  EXPECT_EQ(ExpandeAnoDoisDigitos(76, 2026), 1976);
  EXPECT_EQ(ExpandeAnoDoisDigitos(99, 2026), 1999);
  EXPECT_EQ(ExpandeAnoDoisDigitos(0, 2026), 2000);
}

TEST(TDateTime, ReadsTimes) {
  const auto hora = TryStrToTime("12:34:56");
  ASSERT_TRUE(hora);
  const auto partes = DecodeTime(*hora);
  EXPECT_EQ(partes.Hora, 12);
  EXPECT_EQ(partes.Minuto, 34);
  EXPECT_EQ(partes.Segundo, 56);
  EXPECT_TRUE(TryStrToTime("23:59"));
  // Seconds are optional, but a bare hour or a fourth part is refused, as are hours past 23 and
  // minutes past 59.
  for (const char* ruim : {"24:00:00", "12:60:00", "85:00:00", "12", "12:34:56:00"}) EXPECT_FALSE(TryStrToTime(ruim)) << ruim;
}

}  // namespace

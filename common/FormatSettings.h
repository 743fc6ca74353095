#pragma once
// The process-wide number and date settings: always the Brazilian ones. The file
// format writes decimals with a comma, so these never follow the machine's locale.

struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  // Dates are read and written day, month, year.
  // A two-digit year falls in the hundred years that end this many years after
  // the current one (2026 and 50: from 1976 to 2075).
  int TwoDigitYearCenturyWindow = 50;
};

const TFormatSettings& FormatSettings();

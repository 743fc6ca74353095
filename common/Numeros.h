#pragma once
// Numbers written and read with the process's number settings.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The value with at least one integer digit, no grouping and exactly `decimais`
// decimals after the decimal separator (none when `decimais` is 0 or less). The
// value, widened to long double, is first written with 18 significant digits and
// that digit string is rounded at the last decimal, halves away from zero: 1.005 is
// held as 1.00499999999999989 and gives 1,00, while 0.125 gives 0,13.
std::string FormataFloat(double valor, int decimais);
// The same text, always by the rule's digit string: FormataFloat takes a shorter way
// for the values where that provably gives the same text.
std::string FormataFloatPelaRegra(double valor, int decimais);
// That shorter way alone: the text written in `destino` and its length, or 0 for a
// value it does not cover.
std::size_t FormataFloatCurto(double valor, int decimais, char (&destino)[32]);
// Whether the text is one the rule writes with `decimais` decimals (a sign only before
// a number other than zero, no zero in front, exactly `decimais` decimals), of at most
// 15 digits. Such a text is what FormataFloat writes for the double nearest its value,
// the value TryStrToFloat reads from it: the digits of that double round back to it.
bool TextoDeFloatEscrito(std::string_view texto, int decimais);
// Whether FormataFloat writes the value with `decimais` decimals exactly as `texto`,
// answered without writing it: true for such a text whose value is the double. False
// says only that the short answer is not known.
bool FloatEscritoComo(double valor, int decimais, std::string_view texto);

// Reads a decimal written with the decimal separator of the settings: optional
// blanks, a sign, digits with at most one separator, an optional exponent, blanks.
std::optional<double> TryStrToFloat(std::string_view texto);

// A decimal as TryStrToFloat reads it (NaN where it reads none), with the number of
// decimals of its text when TextoDeFloatEscrito accepts the text with that many, and
// -1 otherwise.
struct TDecimalLido {
  double Valor = 0;
  int Casas = -1;
};
TDecimalLido LeDecimal(std::string_view texto);

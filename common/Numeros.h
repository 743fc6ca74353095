#pragma once
// Numbers written and read with the process's number settings.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// LeDecimal of a text of 1 to 7 bytes whose first eight bytes may all be read (the text
// and what follows it in memory), inline: the amounts of a line take this way.
inline TDecimalLido LeDecimalCurtoSeguido(std::string_view texto);

// --- what LeDecimalCurtoSeguido needs ------------------------------------------

// The readings of short texts met last on this thread, by a hash of the text: the
// amounts of a file repeat (zeros, rates, quantities). A text of up to seven bytes is
// its own key, its bytes with its length in the top byte, never 0 as an empty slot is.
struct TMemoriaDecimais {
  struct TEntrada {
    std::uint64_t Chave = 0;
    TDecimalLido Lido;
  };
  static constexpr int kBits = 10;
  std::array<TEntrada, std::size_t{1} << kBits> Entradas{};

  TEntrada& Entrada(std::uint64_t chave) { return Entradas[(chave * 0x9E3779B97F4A7C15ULL) >> (64 - kBits)]; }
};
inline thread_local TMemoriaDecimais tMemoriaDecimais;
// The reading itself, kept in the entry.
TDecimalLido LeDecimalNaMemoria(std::string_view texto, TMemoriaDecimais::TEntrada& entrada, std::uint64_t chave);

inline TDecimalLido LeDecimalCurtoSeguido(std::string_view texto) {
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, texto.data(), sizeof bytes);
  const std::size_t n = texto.size();
  // The bytes of the text, by its length (1 to 7), from a table rather than a shift.
  static constexpr std::array<std::uint64_t, 8> kBytesDoTexto = {
      0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};
  const std::uint64_t chave = (bytes & kBytesDoTexto[n]) | std::uint64_t{n} << 56;
  // "0,00", more than half of a month's amounts, is known without the memory.
  constexpr std::uint64_t kZero = std::uint64_t{'0'} | std::uint64_t{','} << 8 | std::uint64_t{'0'} << 16 |
                                  std::uint64_t{'0'} << 24 | std::uint64_t{4} << 56;
  if (chave == kZero) return {0.0, 2};
  TMemoriaDecimais::TEntrada& entrada = tMemoriaDecimais.Entrada(chave);
  if (entrada.Chave == chave) [[likely]] return entrada.Lido;
  return LeDecimalNaMemoria(texto, entrada, chave);
}

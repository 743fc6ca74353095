/*
 * Converts civil dates and times to and from the day count of TDateTime, and reads them from text.
 * Dates go through std::chrono days since 1970, shifted by kDiasAte1970 to the 1899 epoch, and
 * DecodeDate takes the same path back. TryStrToDate and TryStrToTime read the text with LeNumero
 * and LeSeparador, which both consume a string_view passed by reference. They then check the parts
 * through TryEncodeDate or range tests. DataDeOitoDigitos keeps a per-thread table keyed by the
 * text's eight bytes, so a repeated date is parsed once.
 */
#include "common/TDateTime.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "common/FormatSettings.h"
#include "common/errors.h"

namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian calendar).
long long DiasDesdeEpoca(int ano, unsigned mes, unsigned dia) {
  // The shown callers reach this only after DataValida, so the date is one that ok() accepts.
  const std::chrono::year_month_day ymd{std::chrono::year{ano}, std::chrono::month{mes}, std::chrono::day{dia}};
  return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

// 30/12/1899 is day 0; 01/01/1970 is day 25569.
constexpr long long kDiasAte1970 = 25569;

// Reads an unsigned number after optional blanks; answers the digits read.
int LeNumero(std::string_view& texto, int& valor) {
  // Blanks skipped before a text with no digits are still consumed, and valor becomes 0; callers
  // treat the 0 answer as failure.
  std::size_t i = 0;
  while (i < texto.size() && texto[i] == ' ') ++i;
  int digitos = 0;
  long long v = 0;
  while (i < texto.size() && texto[i] >= '0' && texto[i] <= '9') {
    v = v * 10 + (texto[i] - '0');
    // A value above 99999 fails as if no digit were read, leaving texto and valor untouched; this
    // keeps the int cast and the year arithmetic in range. Zeros in front do not count: "000001"
    // reads as 1 with 6 digits.
    if (v > 99999) return 0;
    ++digitos;
    ++i;
  }
  texto.remove_prefix(i);
  valor = static_cast<int>(v);
  return digitos;
}

bool LeSeparador(std::string_view& texto, char separador) {
  if (texto.empty() || texto.front() != separador) return false;
  texto.remove_prefix(1);
  return true;
}

bool SoBrancos(std::string_view texto) {
  return texto.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

bool DataValida(int ano, int mes, int dia) {
  // These bounds are tested before the unsigned casts, so a negative month or day cannot wrap into
  // a large value.
  if (ano < 1 || ano > 9999 || mes < 1 || mes > 12 || dia < 1) return false;
  const std::chrono::year_month_day ymd{std::chrono::year{ano}, std::chrono::month{static_cast<unsigned>(mes)},
                                        std::chrono::day{static_cast<unsigned>(dia)}};
  // ok() also applies the month's length and the leap rule: 29/02/2024 passes, 29/02/2023 and
  // 31/04 do not.
  return ymd.ok();
}

std::optional<TDateTime> TryEncodeDate(int ano, int mes, int dia) {
  if (!DataValida(ano, mes, dia)) return std::nullopt;
  // 01/01/1970 gives 0 + 25569 = 25569; 30/12/1899 gives -25569 + 25569 = 0.
  const long long dias = DiasDesdeEpoca(ano, static_cast<unsigned>(mes), static_cast<unsigned>(dia)) + kDiasAte1970;
  return TDateTime{static_cast<double>(dias)};
}

namespace {

// The dates read last on this thread, by their eight bytes: a month's file holds a few
// dozen days, each in thousands of lines. An entry not used yet holds the bytes 0, eight
// NULs, and no date, which is what the reading gives them.
struct TDatasLidas {
  struct TEntrada {
    std::uint64_t Bytes = 0;
    std::optional<TDateTime> Data;
  };
  static constexpr int kBits = 6;
  std::array<TEntrada, std::size_t{1} << kBits> Entradas{};

  // Multiplies by an odd constant and keeps the top kBits bits, a slot from 0 to 63; two texts
  // that share a slot overwrite each other.
  TEntrada& Entrada(std::uint64_t bytes) { return Entradas[(bytes * 0x9E3779B97F4A7C15ULL) >> (64 - kBits)]; }
};
// Each thread has its own table, so lookups need no lock.
thread_local TDatasLidas tDatasLidas;

}  // namespace

std::optional<TDateTime> DataDeOitoDigitos(std::string_view texto) {
  // The length check also guarantees the eight bytes the memcpy reads.
  if (texto.size() != 8) return std::nullopt;
  std::uint64_t bytes = 0;
  std::memcpy(&bytes, texto.data(), sizeof bytes);
  TDatasLidas::TEntrada& entrada = tDatasLidas.Entrada(bytes);
  if (entrada.Bytes == bytes) return entrada.Data;
  std::optional<TDateTime> data;
  if (std::all_of(texto.begin(), texto.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int digitos = 0;
    // Eight digits fit an int. "25122023" gives 25122023: year 25122023 % 10000 = 2023, month 2512
    // % 100 = 12, day 25122023 / 1000000 = 25.
    for (const char c : texto) digitos = digitos * 10 + (c - '0');
    data = TryEncodeDate(digitos % 10000, digitos / 10000 % 100, digitos / 1000000);
  }
  // Texts that are not dates are stored too, as no date, so they are not parsed again.
  entrada = {bytes, data};
  return data;
}

TDateTime EncodeDate(int ano, int mes, int dia) {
  const auto data = TryEncodeDate(ano, mes, dia);
  if (!data) RaiseConversao("Invalid argument to date encode");
  return *data;
}

TDataPartes DecodeDate(TDateTime data) {
  // floor drops the time of day before the epoch shift: 25569.75 gives 0 days, 01/01/1970.
  const auto dias = static_cast<long long>(std::floor(data.Valor)) - kDiasAte1970;
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{dias}}};
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

THoraPartes DecodeTime(TDateTime data) {
  // 45000.75 leaves 0.75, which is 64800 seconds, 18:00:00.
  const double fracao = std::fabs(data.Valor - std::trunc(data.Valor));
  // A fraction that rounds to a whole day, such as 0.999999999, wraps to 00:00:00; no day is
  // carried into the date.
  const auto segundos = static_cast<long long>(std::llround(fracao * 86400.0)) % 86400;
  return {static_cast<int>(segundos / 3600), static_cast<int>(segundos / 60 % 60), static_cast<int>(segundos % 60)};
}

int ExpandeAnoDoisDigitos(int ano, int anoCorrente) {
  const int janela = FormatSettings().TwoDigitYearCenturyWindow;
  const int inicio = anoCorrente - janela;
  // With a window of 50 and year 2026, inicio is 1976: 80 gives 1980, 75 gives 1975 and then 2075,
  // 76 stays 1976. With a window of 0 no adjustment is made: 30 gives 2030, 99 gives 2099.
  int resultado = ano + inicio / 100 * 100;
  if (janela > 0 && resultado < inicio) resultado += 100;
  return resultado;
}

int AnoCorrente() {
  const std::time_t agora = std::time(nullptr);
  std::tm partes{};
  // localtime_r is the reentrant POSIX call; the year follows the machine's local time zone.
  localtime_r(&agora, &partes);
  return partes.tm_year + 1900;
}

std::optional<TDateTime> TryStrToDate(std::string_view texto) {
  const char sep = FormatSettings().DateSeparator;
  int dia = 0, mes = 0, ano = 0;
  if (LeNumero(texto, dia) == 0 || !LeSeparador(texto, sep)) return std::nullopt;
  if (LeNumero(texto, mes) == 0 || !LeSeparador(texto, sep)) return std::nullopt;
  const int digitosAno = LeNumero(texto, ano);
  if (digitosAno == 0 || !SoBrancos(texto)) return std::nullopt;
  // Only one or two digits are expanded: "026" and "0026" both give year 26, which then passes
  // DataValida. "05/03/26" gives 05/03/2026 with the window at 50.
  if (digitosAno <= 2) ano = ExpandeAnoDoisDigitos(ano, AnoCorrente());
  return TryEncodeDate(ano, mes, dia);
}

std::optional<TDateTime> TryStrToTime(std::string_view texto) {
  const char sep = FormatSettings().TimeSeparator;
  int hora = 0, minuto = 0, segundo = 0;
  if (LeNumero(texto, hora) == 0 || !LeSeparador(texto, sep)) return std::nullopt;
  if (LeNumero(texto, minuto) == 0) return std::nullopt;
  // Seconds are optional, but a separator demands them: "10:30" gives 0 seconds, while "10:30:"
  // fails.
  if (LeSeparador(texto, sep) && LeNumero(texto, segundo) == 0) return std::nullopt;
  if (!SoBrancos(texto)) return std::nullopt;
  // LeNumero reads no sign, so only the upper bounds need testing.
  if (hora > 23 || minuto > 59 || segundo > 59) return std::nullopt;
  // 18:00 gives 64800 / 86400 = 0.75 with date part 0.
  return TDateTime{(hora * 3600 + minuto * 60 + segundo) / 86400.0};
}

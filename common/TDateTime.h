#pragma once
// Dates as a day count from 30/12/1899 (0 means no date), with a fractional part
// for the time of day, and their strict conversions: 31/02 is not a date.

#include <compare>
#include <optional>
#include <string>
#include <string_view>

struct TDateTime {
  double Valor = 0;

  bool Vazia() const { return Valor == 0; }
  auto operator<=>(const TDateTime&) const = default;
};

struct TDataPartes {
  int Ano = 0;
  int Mes = 0;
  int Dia = 0;
};

struct THoraPartes {
  int Hora = 0;
  int Minuto = 0;
  int Segundo = 0;
};

bool DataValida(int ano, int mes, int dia);
std::optional<TDateTime> TryEncodeDate(int ano, int mes, int dia);
// "ddmmaaaa": eight digits that make a date, as they stand; none for any other text.
std::optional<TDateTime> DataDeOitoDigitos(std::string_view texto);
// EConversao when the parts do not make a date.
TDateTime EncodeDate(int ano, int mes, int dia);
TDataPartes DecodeDate(TDateTime data);
THoraPartes DecodeTime(TDateTime data);

// Expands a year written with one or two digits by the two-digit-year window of the
// process's settings, relative to the given current year.
int ExpandeAnoDoisDigitos(int ano, int anoCorrente);
int AnoCorrente();

// Reads day/month/year with the date separator of the settings; a year of one or two
// digits is expanded by the window. Blanks before each number are allowed.
std::optional<TDateTime> TryStrToDate(std::string_view texto);
// Reads hours:minutes[:seconds] with the time separator of the settings.
std::optional<TDateTime> TryStrToTime(std::string_view texto);

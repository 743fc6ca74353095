#include "common/TFuncoes.h"

#include <charconv>
#include <cmath>

double TFuncoes::FRoundCientifico(int Decimals, double Value) {
  const double p = std::pow(10.0, Decimals);
  const double escalado = Value * p;
  // An integer of at most 15 digits is its own 15 significant digits, with nothing after
  // them to round: an amount read with no more decimals than asked, nearly every one.
  if (std::trunc(escalado) == escalado && std::fabs(escalado) < 1e15) return escalado / p;
  // to_chars and from_chars never follow the C locale, which the window's toolkit sets.
  char texto[64];
  const auto fim = std::to_chars(texto, texto + sizeof texto, escalado, std::chars_format::general, 15).ptr;
  double x = 0;
  std::from_chars(texto, fim, x);
  double i = std::trunc(x);
  const double f = x - i;
  if (f >= 0.5) {
    i += 1;
  } else if (f <= -0.5) {
    i -= 1;
  }
  return i / p;
}

std::string TFuncoes::FormataCNPJCPF(const std::string& Texto) {
  const char* padrao = Texto.size() < 12 ? "000.000.000-00" : "00.000.000/0000-00";
  std::string resultado;
  std::size_t proximo = 0;
  for (const char* c = padrao; *c != '\0' && proximo < Texto.size(); ++c) {
    resultado += (*c == '0') ? Texto[proximo++] : *c;
  }
  return resultado;
}

#pragma once
// The two helpers of the shared utility library that take part in this system's work.

#include <string>

struct TFuncoes {
  // Rounds halves away from zero at Decimals places, after clearing representation
  // noise by a round trip through 15 significant digits (1000.4999999999999 is 1000.5).
  static double FRoundCientifico(int Decimals, double Value);

  // Lays a text into the CPF pattern 000.000.000-00 (fewer than 12 characters) or the
  // CNPJ pattern 00.000.000/0000-00, its characters taken in order into the digit places.
  static std::string FormataCNPJCPF(const std::string& Texto);
};

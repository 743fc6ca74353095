/*
 * Trims and compares text as views into the caller's buffer, so a trimmed result is valid only
 * while that text lives; UpperCase alone makes a copy.
 */
#include "common/Texto.h"

namespace {
// The unsigned cast keeps bytes of 128 and up, such as accented letters in Windows-1252 or UTF-8,
// from counting as blanks.
bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }
}  // namespace

std::string_view TrimRight(std::string_view texto) {
  while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
  return texto;
}

std::string_view TrimLeft(std::string_view texto) {
  while (!texto.empty() && Branco(texto.front())) texto.remove_prefix(1);
  return texto;
}

std::string_view Trim(std::string_view texto) { return TrimLeft(TrimRight(texto)); }

std::string UpperCase(std::string_view texto) {
  std::string resultado(texto);
  for (char& c : resultado) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return resultado;
}

bool IgualMaiusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto maiuscula = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (maiuscula(a[i]) != maiuscula(b[i])) return false;
  }
  return true;
}

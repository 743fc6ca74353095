#include "common/Numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "common/FormatSettings.h"

std::string FormataFloat(double valor, int decimais) {
  if (decimais < 0) decimais = 0;
  if (!std::isfinite(valor)) valor = 0;

  // 18 significant digits: "d.ddddddddddddddddde+XX". Widening to long double is
  // exact, so the double's own digits are those of its extended value; to_chars
  // rounds the exact value and never follows the C locale.
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(valor), std::chars_format::scientific, 17);
  const std::string_view cientifico(buffer, static_cast<std::size_t>(r.ptr - buffer));
  const auto posE = cientifico.find('e');
  std::string digitos;
  digitos += cientifico[0];
  digitos.append(cientifico.substr(2, posE - 2));
  const int expoente = std::atoi(std::string(cientifico.substr(posE + 1)).c_str());

  // The digit string as integer part and decimals: digit k stands at 10^(expoente - k).
  // Keep the integer digits, the requested decimals and one more to round on.
  std::string inteiro;
  std::string fracao;
  const int quantos = static_cast<int>(digitos.size());
  for (int pos = std::max(expoente, 0); pos >= -(decimais + 1); --pos) {
    const int k = expoente - pos;
    const char d = (k >= 0 && k < quantos) ? digitos[static_cast<std::size_t>(k)] : '0';
    (pos >= 0 ? inteiro : fracao) += d;
  }
  const bool sobe = fracao.back() >= '5';
  fracao.pop_back();
  if (sobe) {
    std::string todos = inteiro + fracao;
    int i = static_cast<int>(todos.size()) - 1;
    while (i >= 0 && todos[static_cast<std::size_t>(i)] == '9') todos[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
      ++todos[static_cast<std::size_t>(i)];
    } else {
      todos.insert(todos.begin(), '1');
    }
    inteiro = todos.substr(0, todos.size() - fracao.size());
    fracao = todos.substr(inteiro.size());
  }
  const auto primeiro = inteiro.find_first_not_of('0');
  inteiro = primeiro == std::string::npos ? "0" : inteiro.substr(primeiro);

  const bool zero = inteiro == "0" && fracao.find_first_not_of('0') == std::string::npos;
  std::string texto = (valor < 0 && !zero) ? "-" : "";
  texto += inteiro;
  if (decimais > 0) {
    texto += FormatSettings().DecimalSeparator;
    texto += fracao;
  }
  return texto;
}

std::optional<double> TryStrToFloat(std::string_view texto) {
  const char decimal = FormatSettings().DecimalSeparator;
  std::size_t i = 0;
  while (i < texto.size() && texto[i] == ' ') ++i;
  std::string normal;
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
    if (texto[i] == '-') normal += '-';
    ++i;
  }
  bool algumDigito = false;
  bool temSeparador = false;
  for (; i < texto.size(); ++i) {
    const char c = texto[i];
    if (c >= '0' && c <= '9') {
      normal += c;
      algumDigito = true;
    } else if (c == decimal && !temSeparador) {
      normal += '.';
      temSeparador = true;
    } else {
      break;
    }
  }
  if (!algumDigito) return std::nullopt;
  if (i < texto.size() && (texto[i] == 'e' || texto[i] == 'E')) {
    std::size_t j = i + 1;
    std::string expoente = "e";
    if (j < texto.size() && (texto[j] == '+' || texto[j] == '-')) expoente += texto[j++];
    const std::size_t inicio = j;
    while (j < texto.size() && texto[j] >= '0' && texto[j] <= '9') expoente += texto[j++];
    if (j == inicio) return std::nullopt;
    normal += expoente;
    i = j;
  }
  while (i < texto.size() && texto[i] == ' ') ++i;
  if (i != texto.size()) return std::nullopt;
  double valor = 0;
  const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), valor);
  if (r.ec != std::errc() || !std::isfinite(valor)) return std::nullopt;
  return valor;
}

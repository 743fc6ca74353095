#include "common/Numeros.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "common/Bloco16.h"
#include "common/FormatSettings.h"

namespace {

constexpr double kPotencias10[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

}  // namespace

std::size_t FormataFloatCurto(double valor, int decimais, char (&destino)[32]) {
  if (decimais < 0) decimais = 0;
  if (!std::isfinite(valor)) valor = 0;
  // A value within a thousandth of a unit of its last decimal from a number with that
  // many decimals, below 10^12 units: that number is what the rule writes. The scaling
  // errs by at most 10^12 * 2^-53 units and the 18 significant digits by at most 10^-6
  // units, so the rule's digit string stays within 0.002 units of the number and its
  // rounding at the last decimal gives the number back. Nearly every amount of a file
  // takes this way.
  if (decimais > 8) return 0;
  const double unidades = valor * kPotencias10[decimais];
  if (!(std::fabs(unidades) < 1e12)) return 0;
  const double inteiro = std::nearbyint(unidades);
  if (!(std::fabs(unidades - inteiro) < 1e-3)) return 0;

  // The integer's digits with the decimal separator before the last `decimais`, and at
  // least one integer digit; a zero has no sign.
  const auto numero = static_cast<long long>(inteiro);
  const auto casas = static_cast<std::size_t>(decimais);
  char digitos[24] = {'0', '0', '0', '0', '0', '0', '0', '0', '0'};  // zeros in front of a short number
  const auto absoluto = static_cast<unsigned long long>(numero < 0 ? -numero : numero);
  const auto quantos = static_cast<std::size_t>(std::to_chars(digitos + 9, digitos + sizeof digitos, absoluto).ptr -
                                                (digitos + 9));
  const std::size_t total = std::max(quantos, casas + 1);
  const char* inicio = digitos + 9 + quantos - total;
  char* p = destino;
  if (numero < 0) *p++ = '-';
  p = std::copy(inicio, inicio + total - casas, p);
  if (casas > 0) {
    *p++ = FormatSettings().DecimalSeparator;
    p = std::copy(inicio + total - casas, inicio + total, p);
  }
  return static_cast<std::size_t>(p - destino);
}

bool TextoDeFloatEscrito(std::string_view texto, int decimais) {
  if (decimais < 0 || decimais > 8) return false;
  const char* p = texto.data();
  const char* const fim = p + texto.size();
  const bool negativo = p != fim && *p == '-';
  p += negativo;
  // A digit at least, then the separator and the decimals.
  if (fim - p < (decimais > 0 ? decimais + 2 : 1)) return false;
  // The integer digits end at the separator, `decimais` + 1 characters from the end.
  const char* const separador = decimais > 0 ? fim - decimais - 1 : fim;
  const auto quantosInteiros = separador - p;
  // At most 15 digits in all: fewer than 10^15 units, exact in a double.
  if (quantosInteiros + decimais > 15 || (quantosInteiros > 1 && *p == '0')) return false;
  if (decimais > 0 && *separador != FormatSettings().DecimalSeparator) return false;
  bool algumNaoZero = false;
  const auto digitos = [&](const char* de, const char* ate) {
    bool todos = true;
    for (; de != ate; ++de) {
      todos &= static_cast<unsigned>(*de - '0') <= 9;
      algumNaoZero |= *de != '0';
    }
    return todos;
  };
  if (!digitos(p, separador) || (decimais > 0 && !digitos(separador + 1, fim))) return false;
  // The rule writes no "-" before a zero.
  return !negativo || algumNaoZero;
}

bool FloatEscritoComo(double valor, int decimais, std::string_view texto) {
  if (!TextoDeFloatEscrito(texto, decimais)) return false;
  const auto lido = TryStrToFloat(texto);
  return lido && *lido == valor;
}

std::string FormataFloat(double valor, int decimais) {
  char curto[32];
  if (const std::size_t tamanho = FormataFloatCurto(valor, decimais, curto)) return std::string(curto, tamanho);
  return FormataFloatPelaRegra(valor, decimais);
}

std::string FormataFloatPelaRegra(double valor, int decimais) {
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

namespace {

// The short way of reading, for plain "[-]digits[,digits]" with at most 15 significant
// digits: the digits as an integer, exact in a double, divided by an exact power of ten
// is the correctly rounded value, the same from_chars gives. None for another text.
std::optional<TDecimalLido> LeDecimalCurto(std::string_view texto) {
  const char decimal = FormatSettings().DecimalSeparator;
  const char* p = texto.data();
  const char* const fim = p + texto.size();
  const bool negativo = p != fim && *p == '-';
  p += negativo;
  const bool zeroNaFrente = p != fim && *p == '0';
  unsigned long long mantissa = 0;
  const auto leDigitos = [&] {
    const char* const inicio = p;
    for (; p != fim && static_cast<unsigned>(*p - '0') <= 9; ++p) {
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    }
    return p - inicio;
  };
  const auto inteiros = leDigitos();
  long casas = 0;
  const bool separador = p != fim && *p == decimal;
  if (separador) {
    ++p;
    casas = leDigitos();
  }
  // Up to 19 digits cannot overflow; below 10^15, zeros in front aside, at most 15 are
  // significant.
  const auto digitos = inteiros + casas;
  if (p != fim || digitos == 0 || digitos > 19 || mantissa >= 1000000000000000ULL || casas > 22) return std::nullopt;
  const double valor = static_cast<double>(mantissa) / kPotencias10[casas];
  // What TextoDeFloatEscrito accepts, known from the same pass.
  const bool escrito = inteiros >= 1 && !(inteiros > 1 && zeroNaFrente) && digitos <= 15 && casas <= 8 &&
                       (!separador || casas > 0) && !(negativo && mantissa == 0);
  return TDecimalLido{negativo ? -valor : valor, escrito ? static_cast<int>(casas) : -1};
}

}  // namespace

namespace {

TDecimalLido LeDecimalSemMemoria(std::string_view texto) {
  if (const auto curto = LeDecimalCurto(texto)) return *curto;
  const auto valor = TryStrToFloat(texto);
  return {valor.value_or(std::numeric_limits<double>::quiet_NaN()), -1};
}

std::uint64_t ChaveCurta(std::string_view texto) {
  // Two loads that overlap where they hold the same bytes, none past the text.
  const char* p = texto.data();
  const std::size_t n = texto.size();
  std::uint64_t bytes = 0;
  if (n >= 4) {
    std::uint32_t inicio = 0;
    std::uint32_t fim = 0;
    std::memcpy(&inicio, p, 4);
    std::memcpy(&fim, p + n - 4, 4);
    bytes = inicio | static_cast<std::uint64_t>(fim) << (8 * (n - 4));
  } else {
    const auto byte = [p](std::size_t i) { return static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])); };
    bytes = byte(0) | byte(n / 2) << (8 * (n / 2)) | byte(n - 1) << (8 * (n - 1));
  }
  return bytes | static_cast<std::uint64_t>(n) << 56;
}

}  // namespace

namespace {

// A text of 1 to 7 digits with at most one separator among them, the whole of nearly
// every amount a file writes ("68,83", "0", "7,6"), read at once from its bytes (the
// first in the lowest byte, none past the text): the separator taken out, the digits
// made eight with zeros in front and summed in three multiplications. None for any
// other text.
std::optional<TDecimalLido> LeDigitosSeparados(std::uint64_t bytes, std::size_t n, char separador) {
  constexpr std::uint64_t kUns = 0x0101010101010101ULL;
  constexpr std::uint64_t kMetadesAltas = 0xF0F0F0F0F0F0F0F0ULL;
  // The bytes past the text, 0, are no separator.
  const std::uint64_t separadores = BytesIguais(bytes, separador);
  const bool separado = separadores != 0;
  const auto inteiros = separado ? static_cast<std::size_t>(std::countr_zero(separadores)) / 8 : n;
  const std::size_t digitos = separado ? n - 1 : n;
  if (digitos == 0) return std::nullopt;
  // The digits side by side behind zeros, eight of them, the most significant first.
  const std::uint64_t antes = (std::uint64_t{1} << (8 * inteiros)) - 1;
  const std::uint64_t juntos = (bytes & antes) | ((bytes >> 8) & ~antes);
  const std::size_t frente = 8 * (8 - digitos);
  const std::uint64_t oito = juntos << frente | ((kUns * '0') & ((std::uint64_t{1} << frente) - 1));
  // Every byte '0' to '9': 3 in its high half, before and after adding 6 (no byte
  // carries into the next).
  if ((oito & kMetadesAltas) != kUns * 0x30 || ((oito + kUns * 6) & kMetadesAltas) != kUns * 0x30) {
    return std::nullopt;
  }
  std::uint64_t v = oito - kUns * '0';
  v = v * 10 + (v >> 8);
  v = ((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32)) +
       ((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32))) >>
      32;
  const std::size_t casas = separado ? n - 1 - inteiros : 0;
  // What TextoDeFloatEscrito accepts: an integer digit, no zero in front of another and
  // a decimal after the separator.
  const bool escrito = inteiros >= 1 && !(inteiros > 1 && (bytes & 0xFF) == '0') && (!separado || casas > 0);
  // Below 10^7, the integer divided by an exact power of ten is the correctly rounded
  // value, as LeDecimalCurto gives it.
  return TDecimalLido{static_cast<double>(v) / kPotencias10[casas], escrito ? static_cast<int>(casas) : -1};
}

}  // namespace

// Out of line, as LeDecimal: the tables' readings write every call they make out in
// place, and a copy of these rare ways for each amount made them twenty times larger.
[[gnu::noinline]] TDecimalLido LeDecimalNaMemoria(std::string_view texto, TMemoriaDecimais::TEntrada& entrada,
                                                  std::uint64_t chave) {
  // The key holds a short text's bytes below its length.
  std::optional<TDecimalLido> lido;
  if (!texto.empty() && texto.size() <= 7) {
    lido = LeDigitosSeparados(chave & ((std::uint64_t{1} << 56) - 1), texto.size(), FormatSettings().DecimalSeparator);
  }
  entrada = {chave, lido ? *lido : LeDecimalSemMemoria(texto)};
  return entrada.Lido;
}

[[gnu::noinline]] TDecimalLido LeDecimal(std::string_view texto) {
  // No number at all, the commonest field that does not take the short way.
  if (texto.empty()) return {std::numeric_limits<double>::quiet_NaN(), -1};
  if (texto.size() > 7) return LeDecimalSemMemoria(texto);
  const std::uint64_t chave = ChaveCurta(texto);
  TMemoriaDecimais::TEntrada& entrada = tMemoriaDecimais.Entrada(chave);
  if (entrada.Chave == chave) return entrada.Lido;
  return LeDecimalNaMemoria(texto, entrada, chave);
}

std::optional<double> TryStrToFloat(std::string_view texto) {
  const char decimal = FormatSettings().DecimalSeparator;
  if (const auto curto = LeDecimalCurto(texto)) return curto->Valor;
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

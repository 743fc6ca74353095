#include "common/Numeros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <clocale>
#include <cmath>
#include <iomanip>
#include <locale>
#include <random>
#include <string>

#include "engine/FuncoesVantrel.h"

namespace {

TEST(Numeros, ReadsDecimalsWithTheComma) {
  EXPECT_DOUBLE_EQ(*TryStrToFloat("1234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(*TryStrToFloat(" -0,5 "), -0.5);
  EXPECT_DOUBLE_EQ(*TryStrToFloat("1,5E2"), 150);
  EXPECT_DOUBLE_EQ(*TryStrToFloat("7"), 7);
  for (const char* ruim : {"", ",", "1.5", "1,2,3", "abc", "1E", "- 1"}) EXPECT_FALSE(TryStrToFloat(ruim)) << ruim;
}

// The window's toolkit sets the C locale from the environment; a machine with a
// locale whose decimal point is a point, or a comma, must not change what is
// written or read. A locale missing here fails the test rather than leaving it
// nothing to check: scripts/setup installs them.
TEST(Numeros, SettingsDoNotFollowTheMachinesLocale) {
  struct Grouping : std::numpunct<char> {
    char do_decimal_point() const override { return '.'; }
    char do_thousands_sep() const override { return ','; }
  };
  // Puts back the C locales however the test ends.
  struct Restaura {
    std::locale anterior;
    ~Restaura() {
      std::setlocale(LC_ALL, "C");
      std::locale::global(anterior);
    }
  } restaura{std::locale::global(std::locale(std::locale::classic(), new Grouping))};
  for (const char* nome : {"pt_BR.UTF-8", "de_DE.UTF-8", "en_US.UTF-8", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, nome) == nullptr) {
      ADD_FAILURE() << "locale " << nome << " is not installed (scripts/setup installs it)";
      continue;
    }
    EXPECT_EQ(FormataFloat(1234.5, 2), "1234,50") << nome;
    EXPECT_DOUBLE_EQ(ConverteDecimal("1.234,5"), 1234.5) << nome;
  }
}

}  // namespace

// The short way of FormataFloat gives the rule's own text: a million values of the
// shapes a file holds (amounts read from texts with up to the written decimals, sums
// of them, products with rates) and of the shapes that test the rule's edges (values a
// hair from a half, noise of representation, large and tiny magnitudes, negatives).
TEST(Numeros, FastFormattingGivesTheRulesText) {
  std::mt19937_64 gerador(20261213);
  std::uniform_int_distribution<long long> inteiros(-999999999999LL, 999999999999LL);
  std::uniform_int_distribution<int> casasDist(0, 8);
  std::uniform_real_distribution<double> fracao(-1.0, 1.0);
  std::uniform_int_distribution<int> expoente(-12, 16);
  constexpr double potencias[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};
  int diferentes = 0;
  for (int i = 0; i < 1000000 && diferentes < 10; ++i) {
    const int decimais = casasDist(gerador) % 6;
    double valor = 0;
    switch (i % 5) {
      case 0:  // a text of a file read back: units over a power of ten
        valor = static_cast<double>(inteiros(gerador) % 100000000000LL) / potencias[casasDist(gerador)];
        break;
      case 1:  // a sum of amounts
        valor = static_cast<double>(inteiros(gerador) % 10000000) / 100 +
                static_cast<double>(inteiros(gerador) % 1000) / 100;
        break;
      case 2:  // a base times a rate
        valor = static_cast<double>(inteiros(gerador) % 100000000) / 100 * 0.0165;
        break;
      case 3:  // a hair from the half of the last decimal
        valor = (static_cast<double>(inteiros(gerador) % 10000000) + 0.5) / potencias[decimais] +
                fracao(gerador) * 1e-12;
        break;
      default:  // any magnitude
        valor = fracao(gerador) * std::pow(10.0, expoente(gerador));
        break;
    }
    if (FormataFloat(valor, decimais) != FormataFloatPelaRegra(valor, decimais)) {
      ++diferentes;
      ADD_FAILURE() << std::setprecision(20) << valor << " with " << decimais << ": " << FormataFloat(valor, decimais)
                    << " against " << FormataFloatPelaRegra(valor, decimais);
    }
  }
  for (const double valor : {0.0, -0.0, 0.005, -0.005, 1.005, 2.675, 0.125, 1234.5, 999999999999.995, 1e12, -1e12,
                             1000.4999999999999, 0.0049999999999999, 9.995, -9.995, 1e-300, 4.5e15, 1e300}) {
    for (int decimais = 0; decimais <= 8; ++decimais) {
      EXPECT_EQ(FormataFloat(valor, decimais), FormataFloatPelaRegra(valor, decimais)) << valor << " " << decimais;
    }
  }
}

// The short way of reading plain decimals gives what the general reading gives.
TEST(Numeros, FastReadingGivesTheGeneralReadingsValue) {
  std::mt19937_64 gerador(7);
  std::uniform_int_distribution<long long> digitos(0, 999999999999999LL);
  std::uniform_int_distribution<int> casas(0, 15);
  for (int i = 0; i < 200000; ++i) {
    std::string texto = std::to_string(digitos(gerador));
    const int c = std::min<int>(casas(gerador), static_cast<int>(texto.size()));
    if (c > 0) texto.insert(texto.size() - static_cast<std::size_t>(c), ",");
    if (i % 3 == 0) texto.insert(0, "-");
    std::string ponto = texto;
    std::replace(ponto.begin(), ponto.end(), ',', '.');
    double esperado = 0;
    std::from_chars(ponto.data(), ponto.data() + ponto.size(), esperado);
    ASSERT_EQ(*TryStrToFloat(texto), esperado) << texto;
  }
}

// The answer without writing: whenever it says yes, FormataFloat writes that very
// text; and a text the rule writes, of up to 15 significant digits, read back, is
// always recognised. Random texts of every shape a field holds, their values and the
// doubles next to them, then the texts the rule never writes.
TEST(Numeros, RecognisesTheTextTheRuleWrites) {
  std::mt19937_64 gerador(1312);
  std::uniform_int_distribution<int> tamanho(1, 15);
  std::uniform_int_distribution<int> digito(0, 9);
  std::uniform_int_distribution<int> casasDist(0, 8);
  for (int i = 0; i < 1000000; ++i) {
    const int decimais = casasDist(gerador);
    std::string digitos;
    for (int n = tamanho(gerador); n > 0; --n) digitos += static_cast<char>('0' + digito(gerador));
    std::string texto = FormataFloat(static_cast<double>(std::stoll(digitos)), 0);
    while (static_cast<int>(texto.size()) <= decimais) texto.insert(0, "0");
    if (decimais > 0) texto.insert(texto.size() - static_cast<std::size_t>(decimais), ",");
    if (i % 2 == 1 && texto.find_first_not_of("0,") != std::string::npos) texto.insert(0, "-");
    const double valor = *TryStrToFloat(texto);
    ASSERT_TRUE(FloatEscritoComo(valor, decimais, texto)) << texto;
    ASSERT_EQ(FormataFloat(valor, decimais), texto);
    for (const double vizinho : {std::nextafter(valor, 1e300), std::nextafter(valor, -1e300)}) {
      if (FloatEscritoComo(vizinho, decimais, texto)) {
        ASSERT_EQ(FormataFloat(vizinho, decimais), texto);
      }
    }
  }

  const struct {
    double valor;
    int decimais;
    const char* texto;
    bool reconhecido;
  } casos[] = {
      {0.0, 2, "0,00", true},           {-0.0, 2, "0,00", true},
      {0.0, 2, "-0,00", false},         {5.0, 2, "05,00", false},
      {5.0, 2, "5,0", false},           {5.0, 2, "5,000", false},
      {5.0, 0, "5", true},              {5.0, 0, "5,", false},
      {-5.0, 0, "-5", true},            {0.0, 0, "-0", false},
      {1.5, 2, "1.50", false},          {1.5, 2, "1,50 ", false},
      {1.5, 2, "+1,50", false},         {1.5, 2, "", false},
      {0.1, 8, "0,10000000", true},     {1.005, 2, "1,01", false},
      {1.005, 3, "1,005", true},        {999999999999.99, 2, "999999999999,99", true},
      {99999999999999.99, 2, "99999999999999,99", false},  // 16 digits: the rule's own way
      {1.5, 9, "1,500000000", false},   {-2.25, 2, "-2,25", true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(FloatEscritoComo(c.valor, c.decimais, c.texto), c.reconhecido) << c.texto;
    if (c.reconhecido) {
      EXPECT_EQ(FormataFloat(c.valor, c.decimais), c.texto);
    }
  }
}

// Reading a decimal tells, from the same pass, what TextoDeFloatEscrito would: for
// texts of every shape a field may hold, the decimals it gives are those, and only
// those, with which the text is one the rule writes, and its value is TryStrToFloat's
// (bit for bit: a negative zero stays one).
TEST(Numeros, ReadingKnowsTheTextsTheRuleWrites) {
  std::mt19937_64 gerador(99);
  const std::string simbolos = "0123456789,,--0 .E+";
  std::uniform_int_distribution<std::size_t> simbolo(0, simbolos.size() - 1);
  std::uniform_int_distribution<int> tamanho(0, 19);
  std::vector<std::string> textos = {"", "0", "-0", "0,00", "-0,00", "5,", ",5", "05,50", "1,005", "1,00000000",
                                     "1,000000000", "123456789012345", "1234567890123456", "-1234567890,12345",
                                     // eight digits or fewer on either side, and one more
                                     "12345678", "1234567,12345678", "12345678,1234567", "1,123456789",
                                     "99999999,9999999", "-,5", "7,", "00000000,1", "1,2,3", "-"};
  for (int i = 0; i < 300000; ++i) {
    std::string texto;
    for (int n = tamanho(gerador); n > 0; --n) texto += simbolos[simbolo(gerador)];
    textos.push_back(texto);
  }
  // Every text of up to six of these bytes: the shapes of a short amount, each digit
  // before and after the comma, zeros in front, two commas, a sign anywhere.
  std::vector<std::string> curtos = {""};
  for (int n = 1; n <= 6; ++n) {
    std::vector<std::string> maiores;
    for (const std::string& texto : curtos) {
      for (const char c : std::string_view("0,19-")) maiores.push_back(texto + c);
    }
    textos.insert(textos.end(), maiores.begin(), maiores.end());
    curtos = std::move(maiores);
  }
  // Read twice, the second time backwards: a short text's reading is kept and given
  // again, whatever was read between, by either way of reading it.
  const std::vector<std::string> duasVezes = [&] {
    std::vector<std::string> todos = textos;
    todos.insert(todos.end(), textos.rbegin(), textos.rend());
    return todos;
  }();
  for (const std::string& texto : duasVezes) {
    const TDecimalLido lido = LeDecimal(texto);
    const auto esperado = TryStrToFloat(texto);
    ASSERT_EQ(esperado.has_value(), !std::isnan(lido.Valor)) << texto;
    if (esperado) {
      ASSERT_EQ(std::bit_cast<std::uint64_t>(*esperado), std::bit_cast<std::uint64_t>(lido.Valor)) << texto;
    }
    for (int decimais = 0; decimais <= 8; ++decimais) {
      ASSERT_EQ(TextoDeFloatEscrito(texto, decimais), lido.Casas == decimais) << texto << " " << decimais;
    }
    // A short text followed by more of its line reads the same inline.
    if (!texto.empty() && texto.size() <= 7) {
      const std::string linha = texto + "|9,99|0,";
      const TDecimalLido seguido = LeDecimalCurtoSeguido(std::string_view(linha).substr(0, texto.size()));
      ASSERT_EQ(std::bit_cast<std::uint64_t>(seguido.Valor), std::bit_cast<std::uint64_t>(lido.Valor)) << texto;
      ASSERT_EQ(seguido.Casas, lido.Casas) << texto;
    }
  }
}

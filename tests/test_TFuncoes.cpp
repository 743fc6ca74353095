#include "common/TFuncoes.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(TFuncoes, FRoundCientificoRoundsHalvesAwayFromZero) {
  const struct {
    int decimais;
    double valor, esperado;
  } casos[] = {
      {2, 10.005, 10.01}, {2, -2.345, -2.35}, {2, 1.005, 1.01},  {0, 2.5, 3},
      {0, -2.5, -3},      {2, 1.004, 1.0},    {2, 0.0, 0.0},     {3, 1000.4999999999999, 1000.5},
  };
  for (const auto& c : casos) {
    EXPECT_DOUBLE_EQ(TFuncoes::FRoundCientifico(c.decimais, c.valor), c.esperado) << c.valor;
  }
}

// The rule written out: the scaled value to 15 significant digits, then halves away
// from zero.
double RegraDoArredondamento(int decimais, double valor) {
  const double p = std::pow(10.0, decimais);
  char texto[64];
  const auto fim = std::to_chars(texto, texto + sizeof texto, valor * p, std::chars_format::general, 15).ptr;
  double x = 0;
  std::from_chars(texto, fim, x);
  const double i = std::trunc(x);
  const double f = x - i;
  return (f >= 0.5 ? i + 1 : f <= -0.5 ? i - 1 : i) / p;
}

// Amounts of as many decimals as asked or fewer (integers once scaled, which skip the
// text), of more, near 10^15 once scaled, and doubles of every size give the rule's
// value bit for bit.
TEST(TFuncoes, FRoundCientificoFollowsTheRuleBitForBit) {
  std::mt19937_64 gerador(5);
  std::vector<std::pair<int, double>> casos = {
      {2, 0.0}, {2, -0.0}, {2, 9999999999999.99}, {2, 10000000000000.0}, {2, 10000000000000.01},
      {0, 999999999999999.0}, {0, 1e15}, {0, -999999999999999.0}, {2, 283.45}, {2, -0.005}};
  for (int i = 0; i < 300000; ++i) {
    const int decimais = i % 5;
    const auto inteiro = static_cast<double>(gerador() % 1000000000000000ULL) / std::pow(10.0, i % 16);
    const double valor = std::trunc(inteiro) / std::pow(10.0, i % 7) * (i % 3 == 0 ? -1 : 1);
    casos.emplace_back(decimais, valor);
    casos.emplace_back(decimais, std::ldexp(static_cast<double>(gerador() >> 11), -(static_cast<int>(i % 90))));
  }
  for (const auto& [decimais, valor] : casos) {
    const double obtido = TFuncoes::FRoundCientifico(decimais, valor);
    const double esperado = RegraDoArredondamento(decimais, valor);
    ASSERT_EQ(std::bit_cast<std::uint64_t>(obtido), std::bit_cast<std::uint64_t>(esperado))
        << valor << " to " << decimais << " decimals";
  }
}

TEST(TFuncoes, FormataCNPJCPFByLength) {
  EXPECT_EQ(TFuncoes::FormataCNPJCPF("12345678000195"), "12.345.678/0001-95");
  EXPECT_EQ(TFuncoes::FormataCNPJCPF("12345678901"), "123.456.789-01");
  EXPECT_EQ(TFuncoes::FormataCNPJCPF(""), "");
}

}  // namespace

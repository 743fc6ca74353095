#include "common/TFuncoes.h"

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

TEST(TFuncoes, FormataCNPJCPFByLength) {
  EXPECT_EQ(TFuncoes::FormataCNPJCPF("12345678000195"), "12.345.678/0001-95");
  EXPECT_EQ(TFuncoes::FormataCNPJCPF("12345678901"), "123.456.789-01");
  EXPECT_EQ(TFuncoes::FormataCNPJCPF(""), "");
}

}  // namespace

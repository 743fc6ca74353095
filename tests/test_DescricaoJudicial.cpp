// The merge of two decision descriptions of one judicial process.

#include "engine/DescricaoJudicial.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CasoMescla {
  const char* nome;
  std::string atual, nova, resultado;
};

void PrintTo(const CasoMescla& caso, std::ostream* os) { *os << caso.nome; }

std::string Repete(const std::string& texto, int vezes) {
  std::string r;
  for (int i = 0; i < vezes; ++i) r += texto;
  return r;
}

const std::string kXPis100 = "Acao X > PIS=R$100,00 e COFINS=R$460,00";
// Tail of 33 characters, which leaves 67 for the head.
const std::string kCauda = " > PIS=R$150,00 e COFINS=R$690,00";
const std::string kRotuloLongo1 = Repete("L", 45), kRotuloLongo2 = Repete("M", 45);

class MesclaDescricao : public testing::TestWithParam<CasoMescla> {};

TEST_P(MesclaDescricao, SumsAmountsOfEqualLabelsOrKeepsThePresentText) {
  EXPECT_EQ(MesclaDescricaoJudicial(GetParam().atual, GetParam().nova), GetParam().resultado);
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, MesclaDescricao,
    testing::Values(
        CasoMescla{"EqualLabelsAreSummed", kXPis100, "Acao X > PIS=R$50,00 e COFINS=R$230,00",
                   "Acao X > PIS=R$150,00 e COFINS=R$690,00"},
        CasoMescla{"OtherPrefixAndFirstLabelAreBothWritten", kXPis100, "Acao Y > IRPJ=R$50,00 e COFINS=R$230,00",
                   "Acao X Acao Y > PIS=R$100,00 IRPJ=R$50,00 e COFINS=R$690,00"},
        CasoMescla{"OtherSecondLabelIsWrittenBesideTheFirst", kXPis100, "Acao X > PIS=R$50,00 e CSLL=R$230,00",
                   "Acao X > PIS=R$150,00 e COFINS=R$460,00 CSLL=R$230,00"},
        // Amounts written as the merge writes them, with thousands separators.
        CasoMescla{"GroupedAmountReadsWhole", "Acao X > PIS=R$1.200,00 e COFINS=R$10,00",
                   "Acao X > PIS=R$100,00 e COFINS=R$10,00", "Acao X > PIS=R$1.300,00 e COFINS=R$20,00"},
        CasoMescla{"SeveralGroupsAndNoDecimals", "Acao X > PIS=R$1.234.567,89 e COFINS=R$12.000 ",
                   "Acao X > PIS=R$0,11 e COFINS=R$1.000", "Acao X > PIS=R$1.234.568,00 e COFINS=R$13.000,00"},
        // A point that does not group thousands is no separator: the amount reads 0.
        CasoMescla{"PointOutOfGroupingReadsZero", "Acao X > PIS=R$1200.50 e COFINS=R$1.20,00",
                   "Acao X > PIS=R$10,00 e COFINS=R$1,00", "Acao X > PIS=R$10,00 e COFINS=R$1,00"},
        // Without the markers both free texts would give way to an empty template.
        CasoMescla{"NoMarkersOnEitherSideKeepsThePresent", "Acao X", "Acao X", "Acao X"},
        CasoMescla{"PresentWithoutMarkersIsKept", "Liminar concedida em 2024", kXPis100, "Liminar concedida em 2024"},
        CasoMescla{"LineWithoutMarkersLeavesThePresent", kXPis100, "Sentenca transitada", kXPis100},
        CasoMescla{"LineWithoutGreaterThan", kXPis100, "Acao X PIS=R$50,00 e COFINS=R$230,00", kXPis100},
        CasoMescla{"LineWithoutSecondEquals", kXPis100, "Acao X > PIS=R$50,00 e COFINS R$230,00", kXPis100},
        CasoMescla{"LineWithoutSecondMoney", kXPis100, "Acao X > PIS=R$50,00 e COFINS=230,00", kXPis100},
        CasoMescla{"LineWithoutAnd", kXPis100, "Acao X > PIS=R$50,00, COFINS=R$230,00", kXPis100},
        CasoMescla{"EmptyPresent", "", kXPis100, ""},
        // A sum that is not above zero writes both amounts; a negative one as -R$.
        CasoMescla{"NegativeAmountHasItsMinusBeforeTheSymbol", kXPis100,
                   "Acao X > PIS=R$-1234,50 e COFINS=R$10,00", "Acao X > PIS=R$100,00 PIS=-R$1.234,50 e COFINS=R$470,00"},
        CasoMescla{"SumOfZeroWritesBoth", kXPis100, "Acao X > PIS=R$-100,00 e COFINS=R$-460,00",
                   "Acao X > PIS=R$100,00 PIS=-R$100,00 e COFINS=R$460,00 COFINS=-R$460,00"},
        CasoMescla{"AmountRoundingToZeroHasNoMinus", "Acao X > PIS=R$0,00 e COFINS=R$1,00",
                   "Acao X > PIS=R$-0,004 e COFINS=R$1,00", "Acao X > PIS=R$0,00 PIS=R$0,00 e COFINS=R$2,00"},
        // The head is cut, counting characters, to leave the tail whole within 100.
        CasoMescla{"HeadCutToFitOneHundredCharacters",
                   Repete("Ç", 40) + " > PIS=R$100,00 e COFINS=R$460,00",
                   Repete("B", 40) + " > PIS=R$50,00 e COFINS=R$230,00", Repete("Ç", 40) + " " + Repete("B", 26) + kCauda},
        CasoMescla{"TailOfOneHundredOrMoreLeavesTheHeadOut",
                   "Acao X > " + kRotuloLongo1 + "=R$1,00 e COFINS=R$3,00",
                   "Acao X > " + kRotuloLongo2 + "=R$2,00 e COFINS=R$4,00",
                   " > " + kRotuloLongo1 + "=R$1,00 " + kRotuloLongo2 + "=R$2,00 e COFINS=R$7,00"},
        // A " e " in the free text is taken for the one between the amounts: both
        // amounts read 0 and the second label runs from there.
        CasoMescla{"AndInTheFreeTextMovesTheSecondPart", "Acao e outra > PIS=R$100,00 e COFINS=R$460,00",
                   "Acao e outra > PIS=R$100,00 e COFINS=R$460,00",
                   "Acao e outra > PIS=R$0,00 PIS=R$0,00 e outra > PIS=R$0,00 outra > PIS=R$0,00"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// A process declared by three files: each merge starts from the text the previous one
// left, whose amounts are grouped.
TEST(MesclaDescricaoEmCadeia, EachMergeReadsThePreviousResult) {
  std::string descricao = "Acao X > PIS=R$600,00 e COFINS=R$2.760,00";
  descricao = MesclaDescricaoJudicial(descricao, "Acao X > PIS=R$500,00 e COFINS=R$2.300,00");
  EXPECT_EQ(descricao, "Acao X > PIS=R$1.100,00 e COFINS=R$5.060,00");
  descricao = MesclaDescricaoJudicial(descricao, "Acao X > PIS=R$50,25 e COFINS=R$231,15");
  EXPECT_EQ(descricao, "Acao X > PIS=R$1.150,25 e COFINS=R$5.291,15");
}

}  // namespace

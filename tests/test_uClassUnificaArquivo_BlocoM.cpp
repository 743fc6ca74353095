// Block M of the consolidated file: the credits, contributions and revenues of every
// input file merged by key into one apportionment for the company.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/Windows1252.h"
#include "efd/efd_arquivo.h"
#include "engine/uClassUnificaArquivo.h"
#include "test_helpers.h"

namespace {

using Linhas = std::vector<std::string>;

std::string Cabecalho(int versao) {
  return "|0000|00" + std::to_string(versao) + "|0|||01012025|31012025|EMPRESA|11222333000181|SP|3550308||00|2|";
}

// Input files written for one test, in a folder of its own removed after it.
class UnificacaoBlocoM : public testing::Test {
protected:
  void SetUp() override {
    std::string modelo = (std::filesystem::temp_directory_path() / "vantrel_blocoM_XXXXXX").string();
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    mPasta = modelo;
  }
  void TearDown() override { std::filesystem::remove_all(mPasta); }

  // The files of a run, the headquarters first, each opened by the header of the
  // version and followed by its lines.
  std::vector<std::string> Arquivos(const std::vector<Linhas>& arquivos, int versao = 6) {
    std::vector<std::string> caminhos;
    for (const Linhas& linhas : arquivos) {
      const auto caminho = mPasta / ("arquivo" + std::to_string(caminhos.size()) + ".txt");
      std::ofstream f(caminho, std::ios::binary);
      f << Cabecalho(versao) << "\r\n";
      if (caminhos.empty()) f << "|0001|0|\r\n";
      for (const auto& l : linhas) f << CodificaWindows1252(l) << "\r\n";
      caminhos.push_back(caminho.string());
    }
    return caminhos;
  }

  // The consolidated block M, from M001 to M990.
  static Linhas BlocoM(const std::vector<std::string>& caminhos) {
    TClassUnificaArquivo unificacao;
    const auto arvore = unificacao.GeraRegistros(caminhos.front(), caminhos);
    TEFD_Arquivo escritor;
    Linhas bloco;
    for (const auto& linha : escritor.MontaArquivo(*arvore.Raiz).Copia()) {
      if (linha.starts_with("|M")) bloco.push_back(linha);
    }
    return bloco;
  }

  std::filesystem::path mPasta;
};

// An M100 line with its amounts; VL_BC_PIS 1000, ALIQ_PIS_QUANT 0,5 (never written).
std::string M100(const std::string& codCred, const std::string& indCredOri, const std::string& aliq,
                 const std::string& vlCred, const std::string& indDescCred = "0") {
  return "|M100|" + codCred + "|" + indCredOri + "|1000,00|" + aliq + "|2,000|0,5000|" + vlCred + "|1,00|2,00|3,00|" +
         vlCred + "|" + indDescCred + "|" + vlCred + "|0,00|";
}

// The contribution of the period with all twelve values given.
const std::string kM200 = "|M200|1,00|2,00|3,00|4,00|5,00|6,00|7,00|8,00|9,00|10,00|11,00|12,00|";

struct CasoMescla {
  const char* nome;
  std::vector<Linhas> arquivos;
  Linhas esperado;  // M001 to M990
  int versao = 6;
};

void PrintTo(const CasoMescla& caso, std::ostream* os) { *os << caso.nome; }

class Mescla : public UnificacaoBlocoM, public testing::WithParamInterface<CasoMescla> {};

TEST_P(Mescla, ConsolidatesTheBlockOfEveryFile) {
  EXPECT_EQ(BlocoM(Arquivos(GetParam().arquivos, GetParam().versao)), GetParam().esperado);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Mescla,
    testing::Values(
        CasoMescla{"NoBlockMLinesGiveTheOpenerAloneWithoutMovement", {{}, {}}, {"|M001|1|", "|M990|2|"}},
        // Equal COD_CRED and IND_CRED_ORI (read as a number: 00 is 0) add up; another
        // IND_CRED_ORI stays apart. ALIQ_PIS_QUANT is written empty.
        CasoMescla{"CreditsWithEqualKeysAreSummed",
                   {{M100("101", "0", "1,6500", "100,00")},
                    {M100("101", "00", "1,6500", "50,00"), M100("101", "1", "1,6500", "7,00")},
                    {M100("101", "0", "1,6500", "0,25")}},
                   {"|M001|0|",
                    "|M100|101|0|3000,00|1,6500|6,000||150,25|3,00|6,00|9,00|150,25|0|150,25|0,00|",
                    "|M100|101|1|1000,00|1,6500|2,000||7,00|1,00|2,00|3,00|7,00|0|7,00|0,00|", "|M990|4|"}},
        // The rate is the last line's, not a sum.
        CasoMescla{"CreditRateIsReplaced",
                   {{M100("101", "0", "1,6500", "16,50")}, {M100("101", "0", "0,65", "6,50")}},
                   {"|M001|0|", "|M100|101|0|2000,00|0,6500|4,000||23,00|2,00|4,00|6,00|23,00|0|23,00|0,00|",
                    "|M990|3|"}},
        // IND_DESC_CRED becomes 1 when any line has 1; otherwise the first line's text stays.
        CasoMescla{"DiscountIndicatorOneWinsInEitherOrder",
                   {{M100("101", "0", "1,6500", "1,00", "0"), M100("201", "0", "1,6500", "1,00", "1"),
                     M100("301", "0", "1,6500", "1,00", "0"), M100("302", "0", "1,6500", "1,00", "")},
                    {M100("101", "0", "1,6500", "1,00", "1"), M100("201", "0", "1,6500", "1,00", "0"),
                     M100("301", "0", "1,6500", "1,00", "0"), M100("302", "0", "1,6500", "1,00", "0")}},
                   {"|M001|0|", "|M100|302|0|2000,00|1,6500|4,000||2,00|2,00|4,00|6,00|2,00||2,00|0,00|",
                    "|M100|301|0|2000,00|1,6500|4,000||2,00|2,00|4,00|6,00|2,00|0|2,00|0,00|",
                    "|M100|201|0|2000,00|1,6500|4,000||2,00|2,00|4,00|6,00|2,00|1|2,00|0,00|",
                    "|M100|101|0|2000,00|1,6500|4,000||2,00|2,00|4,00|6,00|2,00|1|2,00|0,00|", "|M990|6|"}},
        // Amounts are kept unrounded: two bases of 0,004 make 0,01, not 0,00.
        CasoMescla{"SumsAreNotRoundedLineByLine",
                   {{"|M200|0,004|0|0|0|0|0|0|0|0|0|0|0,004|"}, {"|M200|0,004|0|0|0|0|0|0|0|0|0|0|0,004|"}},
                   {"|M001|0|", "|M200|0,01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,01|", "|M990|3|"}},
        // A branch base equal to one of the headquarters is summed into it (the
        // quantity and description are the last line's); another is appended.
        CasoMescla{"CreditBasesOfASummedCredit",
                   {{M100("101", "0", "1,6500", "10,00"), "|M105|01|50|600,00|0|600,00|600,00|12,000|10,000|COMPRAS|"},
                    {M100("101", "0", "1,6500", "5,00"), "|M105|01|50|400,00|0|400,00|400,00|8,000|4,000|FILIAL|",
                     "|M105|02|50|1,00|0|1,00|1,00|0|0|FRETE|"}},
                   {"|M001|0|", "|M100|101|0|2000,00|1,6500|4,000||15,00|2,00|4,00|6,00|15,00|0|15,00|0,00|",
                    "|M105|01|50|1000,00|0,00|1000,00|1000,00||4,000|FILIAL|",
                    "|M105|02|50|1,00|0,00|1,00|1,00||0,000|FRETE|", "|M990|5|"}},
        // Within the file that creates the credit, equal M105 lines stay apart while
        // equal M505 lines are summed.
        CasoMescla{"EqualBasesOfOneFileM105ApartM505Summed",
                   {{M100("101", "0", "1,6500", "10,00"), "|M105|01|50|600,00|0|600,00|600,00|0|1|A|",
                     "|M105|01|50|400,00|0|400,00|400,00|0|2|B|",
                     "|M500|101|0|1000,00|7,6000|0|0|76,00|0|0|0|76,00|0|76,00|0|",
                     "|M505|01|50|600,00|0|600,00|600,00|0|1|A|", "|M505|01|50|400,00|0|400,00|400,00|0|2|B|"}},
                   {"|M001|0|", "|M100|101|0|1000,00|1,6500|2,000||10,00|1,00|2,00|3,00|10,00|0|10,00|0,00|",
                    "|M105|01|50|600,00|0,00|600,00|600,00||1,000|A|",
                    "|M105|01|50|400,00|0,00|400,00|400,00||2,000|B|",
                    "|M500|101|0|1000,00|7,6000|0,000||76,00|0,00|0,00|0,00|76,00|0|76,00|0,00|",
                    "|M505|01|50|1000,00|0,00|1000,00|1000,00||2,000|B|", "|M990|7|"}},
        // A branch's M505 lines go under the M500 its own line was summed into, not
        // under the last M500 the headquarters created.
        CasoMescla{"CofinsBasesFollowTheirFilesCredit",
                   {{"|M500|101|0|1000,00|7,6000|0|0|76,00|0|0|0|76,00|0|76,00|0|",
                     "|M505|01|50|1000,00|0|1000,00|1000,00|0|0|A|",
                     "|M500|201|0|10,00|7,6000|0|0|0,76|0|0|0|0,76|0|0,76|0|",
                     "|M505|13|50|10,00|0|10,00|10,00|0|0|B|"},
                    {"|M500|101|0|500,00|7,6|0|0|38,00|0|0|0|38,00|0|38,00|0|",
                     "|M505|01|50|500,00|0|500,00|500,00|0|0|C|", "|M505|13|50|5,00|0|5,00|5,00|0|0|D|"}},
                   {"|M001|0|", "|M500|101|0|1500,00|7,6000|0,000||114,00|0,00|0,00|0,00|114,00|0|114,00|0,00|",
                    "|M505|01|50|1500,00|0,00|1500,00|1500,00||0,000|C|",
                    "|M505|13|50|5,00|0,00|5,00|5,00||0,000|D|",
                    "|M500|201|0|10,00|7,6000|0,000||0,76|0,00|0,00|0,00|0,76|0|0,76|0,00|",
                    "|M505|13|50|10,00|0,00|10,00|10,00||0,000|B|", "|M990|7|"}},
        CasoMescla{"ThreeContributionsOfThePeriodAreOne",
                   {{kM200}, {kM200}, {"|M200|0,10|0|0|0|0|0|0|0|0|0|0|0,10|"}},
                   {"|M001|0|", "|M200|2,10|4,00|6,00|8,00|10,00|12,00|14,00|16,00|18,00|20,00|22,00|24,10|",
                    "|M990|3|"}},
        // Under the M200: the M205 records, then the M210 created, M215 and M220 in
        // the order of their lines across the files. A branch without an M200 of its
        // own adds to the company's. Rates 1,65 and 1,6500 are one key, 0,65 another.
        CasoMescla{"ContributionDetailVersion6",
                   {{kM200, "|M205|12|681001|100,00|",
                     "|M210|01|50000,00|48000,00|100,00|2100,00|48000,00|1,65|0|0,5|792,00|1|2|3|4|792,00|",
                     "|M220|1|10,00|06|P1|AJUSTE|31012025|"},
                    {"|M205|12|681001|50,00|", "|M205|25|810902|1,00|",
                     "|M215|0|2100,00|01|NF 1|DEVOLUÇÃO|15012025|3.1|11222333000262|INFO|",
                     "|M210|01|1000,00|1000,00|1|2|3|1,6500|2|0,5|16,50|1|1|1|1|16,50|",
                     "|M210|01|100,00|100,00|0|0|100,00|0,65|0|0|0,65|0|0|0|0|0,65|"}},
                   {"|M001|0|", "|M200|1,00|2,00|3,00|4,00|5,00|6,00|7,00|8,00|9,00|10,00|11,00|12,00|",
                    "|M205|12|681001|150,00|", "|M205|25|810902|1,00|",
                    "|M210|01|51000,00|49000,00|101,00|2102,00|48003,00|1,6500|2,000||808,50|2,00|3,00|4,00|5,00|"
                    "808,50|",
                    "|M220|1|10,00|06|P1|AJUSTE|31012025|",
                    "|M215|0|2100,00|01|NF 1|DEVOLUÇÃO|15012025|3.1|11222333000262|INFO|",
                    "|M210|01|100,00|100,00|0,00|0,00|100,00|0,6500|0,000||0,65|0,00|0,00|0,00|0,00|0,65|",
                    "|M990|9|"}},
        // Below version 5 the rate is field 5 and the base adjustments are neither read
        // nor written; ALIQ_PIS_QUANT, field 7, is written empty.
        CasoMescla{"ContributionDetailVersion4",
                   {{kM200, "|M210|01|50000,00|48000,00|1,65|0|0,5|792,00|1|2|3|4|792,00|"},
                    {"|M210|01|1000,00|1000,00|1,6500|2|0,5|16,50|1|1|1|1|16,50|",
                     "|M210|01|100,00|100,00|0,65|0|0|0,65|0|0|0|0|0,65|"}},
                   {"|M001|0|", "|M200|1,00|2,00|3,00|4,00|5,00|6,00|7,00|8,00|9,00|10,00|11,00|12,00|",
                    "|M210|01|51000,00|49000,00|1,6500|2,000||808,50|2,00|3,00|4,00|5,00|808,50|",
                    "|M210|01|100,00|100,00|0,6500|0,000||0,65|0,00|0,00|0,00|0,00|0,65|", "|M990|5|"},
                   4},
        CasoMescla{"CofinsContributionMirrorsPis",
                   {{"|M600|1|2|3|4|5|6|7|8|9|10|11|12|", "|M605|12|585601|10,00|",
                     "|M610|01|50000,00|48000,00|0|0|48000,00|7,6|0|0|3648,00|0|0|0|0|3648,00|",
                     "|M615|1|5,00|02||AJ|01012025|||X|", "|M620|0|1,00|01|||02012025|"},
                    {"|M600|1|1|1|1|1|1|1|1|1|1|1|1|", "|M605|12|585601|5,00|",
                     "|M610|01|1000,00|1000,00|0|0|1000,00|7,6000|0|0|76,00|0|0|0|0|76,00|",
                     "|M610|1|10,00|10,00|0|0|10,00|7,6000|0|0|0,76|0|0|0|0|0,76|"}},
                   {"|M001|0|", "|M600|2,00|3,00|4,00|5,00|6,00|7,00|8,00|9,00|10,00|11,00|12,00|13,00|",
                    "|M605|12|585601|15,00|",
                    "|M610|01|51000,00|49000,00|0,00|0,00|49000,00|7,6000|0,000||3724,00|0,00|0,00|0,00|0,00|"
                    "3724,00|",
                    "|M615|1|5,00|02||AJ|01012025|||X|", "|M620|0|1,00|01|||02012025|",
                    "|M610|1|10,00|10,00|0,00|0,00|10,00|7,6000|0,000||0,76|0,00|0,00|0,00|0,00|0,76|",
                    "|M990|8|"}},
        // Under an M400 summed from another file equal details add up; under one its
        // own file created, equal details stay apart. COD_CTA and DESC_COMPL are the
        // first line's.
        CasoMescla{"RevenuesNotSubjectToTheContributions",
                   {{"|M400|06|1000,00|3.1|MATRIZ|", "|M410|101|600,00|3.1|A|", "|M410|101|400,00|3.1|B|",
                     "|M800|6|1000,00|3.1|MATRIZ|", "|M810|101|1000,00|3.1||"},
                    {"|M400|06|500,00|9.9|FILIAL|", "|M410|101|300,00|9.9|C|", "|M410|102|200,00|9.9|D|",
                     "|M400|07|1,00|9.9||", "|M410|101|1,00|9.9||", "|M800|6|500,00", "|M810|101|500,00|9.9||"}},
                   {"|M001|0|", "|M400|06|1500,00|3.1|MATRIZ|", "|M410|101|900,00|3.1|A|",
                    "|M410|101|400,00|3.1|B|", "|M410|102|200,00|9.9|D|", "|M400|07|1,00|9.9||",
                    "|M410|101|1,00|9.9||", "|M800|6|1500,00|3.1|MATRIZ|", "|M810|101|1500,00|3.1||",
                    "|M990|10|"}},
        // The opener's children are sorted by kind with a sort that does not keep the
        // order of equal kinds: 101, 201 and an M200 come out as 201, 101, M200.
        CasoMescla{"SortSwapsTwoCreditsBeforeTheContribution",
                   {{M100("101", "0", "1,6500", "1,00"), M100("201", "0", "1,6500", "2,00"), kM200}},
                   {"|M001|0|", "|M100|201|0|1000,00|1,6500|2,000||2,00|1,00|2,00|3,00|2,00|0|2,00|0,00|",
                    "|M100|101|0|1000,00|1,6500|2,000||1,00|1,00|2,00|3,00|1,00|0|1,00|0,00|", kM200, "|M990|5|"}}),
    [](const auto& caso) { return std::string(caso.param.nome); });

// ---------------------------------------------------------------------------
// Errors, located at their file and line

struct CasoErro {
  const char* nome;
  std::vector<Linhas> arquivos;
  std::string mensagem;
  std::size_t arquivo;  // index of the failing file
  int linha;
};

void PrintTo(const CasoErro& caso, std::ostream* os) { *os << caso.nome; }

class Erros : public UnificacaoBlocoM, public testing::WithParamInterface<CasoErro> {};

TEST_P(Erros, FailAtTheirFileAndLine) {
  const auto caminhos = Arquivos(GetParam().arquivos);
  EXPECT_THROW_AT(BlocoM(caminhos), EVantrel, GetParam().mensagem, caminhos[GetParam().arquivo], GetParam().linha);
}

const std::string kM100 = M100("101", "0", "1,6500", "1,00");
const std::string kM105 = "|M105|01|50|1,00|0|1,00|1,00|0|0||";
const std::string kM500 = "|M500|101|0|1,00|7,6|0|0|1,00|0|0|0|1,00|0|1,00|0|";
const std::string kM505 = "|M505|01|50|1,00|0|1,00|1,00|0|0||";

std::string AntesDe(const std::string& filho, const std::string& pai) {
  return "Registro " + filho + " encontrado antes de qualquer registro " + pai + ".";
}

// Line numbers count the header (1) and, in the headquarters, the 0001 (2).
INSTANTIATE_TEST_SUITE_P(
    Casos, Erros,
    testing::Values(
        CasoErro{"M105BeforeAnyM100", {{kM105, kM100}}, AntesDe("M105", "M100"), 0, 3},
        CasoErro{"BranchM105BeforeItsOwnM100", {{kM100, kM105}, {kM105, kM100}}, AntesDe("M105", "M100"), 1, 2},
        CasoErro{"BranchM105WithoutM100", {{kM100}, {}, {kM105}}, AntesDe("M105", "M100"), 2, 2},
        CasoErro{"BranchM505BeforeItsOwnM500", {{kM500, kM505}, {kM505}}, AntesDe("M505", "M500"), 1, 2},
        CasoErro{"BranchM410BeforeItsOwnM400",
                 {{"|M400|06|1|||", "|M410|101|1|||"}, {"|M410|101|1|||"}},
                 AntesDe("M410", "M400"),
                 1,
                 2},
        CasoErro{"M810BeforeAnyM800", {{"|M810|101|1|||", "|M800|06|1|||"}}, AntesDe("M810", "M800"), 0, 3},
        CasoErro{"M205WithoutAnyM200", {{}, {"|M205|12|681001|1,00|"}}, AntesDe("M205", "M200"), 1, 2},
        CasoErro{"M210WithoutAnyM200",
                 {{"|M600|1|2|3|4|5|6|7|8|9|10|11|12|"}, {"|M210|01|1|1|0|0|1|1,65|0|0|1|0|0|0|0|1|"}},
                 AntesDe("M210", "M200"),
                 1,
                 2},
        CasoErro{"M215WithoutAnyM200", {{"|M215|0|1,00|01||A|01012025||||"}}, AntesDe("M215", "M200"), 0, 3},
        CasoErro{"M220WithoutAnyM200", {{"|M220|0|1,00|01|||01012025|"}}, AntesDe("M220", "M200"), 0, 3},
        CasoErro{"M605WithoutAnyM600", {{kM200, "|M605|12|585601|1,00|"}}, AntesDe("M605", "M600"), 0, 4},
        CasoErro{"M610WithoutAnyM600",
                 {{kM200}, {"|M610|01|1|1|0|0|1|7,6|0|0|1|0|0|0|0|1|"}},
                 AntesDe("M610", "M600"),
                 1,
                 2},
        CasoErro{"M615WithoutAnyM600", {{"|M615|0|1,00|01||A|01012025||||"}}, AntesDe("M615", "M600"), 0, 3},
        CasoErro{"M620WithoutAnyM600", {{"|M620|0|1,00|01|||01012025|"}}, AntesDe("M620", "M600"), 0, 3},
        CasoErro{"M220WithoutDtRef",
                 {{kM200, "|M220|0|1,00|01||||"}},
                 "Registro M220, campo 7 (DT_REF): '//' is not a valid date",
                 0,
                 4},
        CasoErro{"IndCredOriNotANumber",
                 {{kM100}, {M100("101", "X", "1,6500", "1,00")}},
                 "Registro M100, campo 3 (IND_CRED_ORI): 'X' is not a valid integer value",
                 1,
                 2},
        CasoErro{"SummedAmountNotANumber",
                 {{kM200}, {"|M200|1|2|3|4|5|6|7|8|9|10|11|1O|"}},
                 "Registro M200, campo 13 (VL_TOT_CONT_REC): '1O' is not a valid floating point value",
                 1,
                 2},
        // A summed M400 reads fields 2 and 3 only; a created one needs 2 to 5.
        CasoErro{"CreatedM400Short",
                 {{"|M400|06|1,00|"}},
                 "Registro M400, campo 4 (COD_CTA): List index out of bounds (4)",
                 0,
                 3}),
    [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace

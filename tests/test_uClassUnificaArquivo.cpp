/*
 * Tests block 0 of the consolidated file built by TClassUnificaArquivo. Each test writes its input
 * files into a temporary folder as Windows-1252 text with CRLF line ends. It then calls
 * GeraRegistros with the headquarters path and the full list, renders the returned tree with
 * TEFD_Arquivo, and compares the lines before 0990. The expectations cover these rules: the header
 * comes from the headquarters alone, each establishment keeps its lines in file order, 0500 lines
 * are de-duplicated and 0900 lines are summed. Failures are expected as EVantrel-derived
 * exceptions that carry a message, a file and a line, and OnEtapa reports the stages reached
 * before an unreadable file stops the run.
 */
#include "engine/uClassUnificaArquivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Windows1252.h"
#include "efd/efd_arquivo.h"
#include "test_helpers.h"

namespace {

// Headquarters header shared by most tests; a branch given this same header still contributes no
// second 0000.
const std::string k0000 = "|0000|006|0|||01012025|31012025|EMPRESA|11222333000181|SP|3550308||00|2|";
// Establishment with the header's own CNPJ, used wherever a test needs some 0140 to hang 0150 to
// 0450 lines under.
const std::string k0140 = "|0140|EST|EMPRESA|11222333000181|SP||3550308|||";

// Input files written for one test and removed after it.
class Unificacao : public testing::Test {
protected:
  // Writes in binary so the stream adds no newline translation of its own. A repeated name
  // overwrites the earlier file, which the loops below rely on to reuse m.txt and f.txt.
  std::string Arquivo(const std::string& nome, const std::vector<std::string>& linhas) {
    const auto caminho = mPasta / nome;
    std::ofstream f(caminho, std::ios::binary);
    for (const auto& l : linhas) f << CodificaWindows1252(l) << "\r\n";
    return caminho.string();
  }

  // The consolidated lines of block 0 (from 0000 to 0990).
  std::vector<std::string> Bloco0(const std::string& matriz, const std::vector<std::string>& filiais = {}) {
    // The headquarters is also the first entry of the list, because GeraRegistros takes its path
    // apart from the files it consolidates.
    std::vector<std::string> arquivos{matriz};
    arquivos.insert(arquivos.end(), filiais.begin(), filiais.end());
    TClassUnificaArquivo unificacao;
    const auto arvore = unificacao.GeraRegistros(matriz, arquivos);
    TEFD_Arquivo escritor;
    auto linhas = escritor.MontaArquivo(*arvore.Raiz).Copia();
    // When no 0990 is found, find_if returns end and the erase removes nothing, so every rendered
    // line is returned.
    linhas.erase(std::find_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.starts_with("|0990|"); }),
                 linhas.end());
    return linhas;
  }

  TPastaTemporaria mPasta;
};

using Linhas = std::vector<std::string>;

TEST_F(Unificacao, HeaderComesFromTheHeadquartersAlone) {
  // The branch differs in every header field and in its 0001 and 0110, yet none of these values
  // reaches the output.
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", "|0110|1||1||", k0140});
  const auto filial = Arquivo("f.txt", {"|0000|006|1|0||01012025|31012025|OUTRA|99888777000166|RJ|3304557||00|1|",
                                       "|0001|1|", "|0110|2|2|2|1|"});
  const auto linhas = Bloco0(matriz, {filial});
  EXPECT_EQ(linhas, (Linhas{k0000, "|0001|0|", "|0110|1||1||", k0140}));
}

TEST_F(Unificacao, IndSitEspAndLayoutVersionRules) {
  struct Caso {
    std::string cabecalho, r0110;
    Linhas esperado;
  } casos[] = {
      // IND_SIT_ESP empty renders empty; 0 renders 0.
      {"|0000|006|0|0||01012025|31012025|E|11222333000181|SP|3550308||00|2|", "|0110|1|1|1|2|",
       {"|0000|006|0|0||01012025|31012025|E|11222333000181|SP|3550308||00|2|", "|0001|0|", "|0110|1|1|1|2|"}},
      // COD_VER 002: the 0110 has no IND_REG_CUM, though the line must still hold the field.
      {"|0000|002|0|||01012025|31012025|E|11222333000181|SP|3550308||00|2|", "|0110|1|1|1|2|",
       {"|0000|002|0|||01012025|31012025|E|11222333000181|SP|3550308||00|2|", "|0001|0|", "|0110|1|1|1|"}},
      // IND_REG_CUM of blanks is left at 0 and renders empty.
      {k0000, "|0110|1|1|1|  |", {k0000, "|0001|0|", "|0110|1|1|1||"}},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(Bloco0(Arquivo("m.txt", {c.cabecalho, "|0001|0|", c.r0110})), c.esperado);
  }
}

// The branch has no 0001 of its own and is accepted. Its lines follow all headquarters lines, and
// its 0190 stays after its 0450 rather than being grouped with the headquarters' 0190.
TEST_F(Unificacao, EstablishmentsKeepTheirOwnLinesInFileOrder) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", k0140, "|0190|UN|UNIDADE|", "|0140|EST2|E2|11222333000262|SP||3550308|||",
                                        "|0400|1|NAT|"});
  const auto filial = Arquivo("f.txt", {k0000, "|0140|F|F|11222333000343|RJ||3304557|||", "|0450|9|TEXTO|",
                                       "|0190|KG|QUILO|"});
  const auto linhas = Bloco0(matriz, {filial});
  EXPECT_EQ(linhas, (Linhas{k0000, "|0001|0|", k0140, "|0190|UN|UNIDADE|", "|0140|EST2|E2|11222333000262|SP||3550308|||",
                            "|0400|1|NAT|", "|0140|F|F|11222333000343|RJ||3304557|||", "|0450|9|TEXTO|",
                            "|0190|KG|QUILO|"}));
}

// A branch line before the branch's own 0140 would hang under another file's
// establishment, another CNPJ: it fails, located at the branch's line.
TEST_F(Unificacao, BranchLineBeforeItsOwnEstablishmentFails) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", k0140});
  for (const std::string codigo : {"0150", "0190", "0200", "0400", "0450"}) {
    const auto filial = Arquivo("f.txt", {k0000, "|" + codigo + "|X|", k0140});
    EXPECT_THROW_AT(Bloco0(matriz, {filial}), EUnificacao,
                    "Registro " + codigo + " encontrado antes de qualquer registro 0140.", filial, 2);
  }
}

TEST_F(Unificacao, ChartOfAccountsKeepsTheFirstOfEachKey) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", "|0500|01012020|01|A|3|1.1|CAIXA|REF||"});
  const auto filial = Arquivo("f.txt", {k0000, "|0500|01012020|01|A|3|1.1|OUTRO NOME|REF||",
                                       "|0500|01012020|01|A|3|1.1|CAIXA|REF2||",
                                       "|0500|02012020|01|A|3|1.1|CAIXA|REF||"});
  // The branch line that differs only in the account name is dropped. The lines differing in the
  // reference account (REF2) or in the date (02012020) are each kept, after the headquarters'
  // line.
  EXPECT_EQ(Bloco0(matriz, {filial}), (Linhas{k0000, "|0001|0|", "|0500|01012020|01|A|3|1.1|CAIXA|REF||",
                                              "|0500|01012020|01|A|3|1.1|CAIXA|REF2||",
                                              "|0500|02012020|01|A|3|1.1|CAIXA|REF||"}));
}

TEST_F(Unificacao, RevenueCompositionsAreSummedIntoOneLast) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", "|0900|100,00|0|0|0|0|0|0|0|0|0|0|0|100|0|", k0140});
  // A value written with a thousands separator does not convert and counts as 0.
  const auto filial = Arquivo("f.txt", {k0000, "|0900|250,50|1.234,56|0|0|0|0|0|0|0|0|0|2,5|0|0|"});
  // The summed 0900 moves after the 0140 although the headquarters wrote it before. Field 2:
  // 100,00 + 250,50 = 350,50; field 3 holds 1.234,56, which counts as 0 and renders 0,00.
  EXPECT_EQ(Bloco0(matriz, {filial}),
            (Linhas{k0000, "|0001|0|", k0140,
                    "|0900|350,50|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|2,50|350,50|2,50|"}));
  // A single file without any 0900 gets no 0900 written.
  EXPECT_EQ(Bloco0(Arquivo("s.txt", {k0000, "|0001|0|"})), (Linhas{k0000, "|0001|0|"}));
}

TEST_F(Unificacao, ItemAliquotReadsThousandsSeparators) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", k0140, "|0200|I|ITEM|||UN|00|||||1.2,5|"});
  // In the item aliquot, 1.2,5 reads as 12,50, unlike the 0900 amounts above. The empty field 10
  // is written as 00. The 0200 is the last line before 0990, hence back().
  EXPECT_EQ(Bloco0(matriz).back(), "|0200|I|ITEM|||UN|00|||00||12,50|");
}

struct CasoErro {
  const char* nome;
  Linhas linhas;
  const char* mensagem;
  int linha;  // 0: the error names no line
};

class UnificacaoErros : public Unificacao, public testing::WithParamInterface<CasoErro> {};

// Only an EVantrel-derived exception is caught. Any other type propagates and fails the test as an
// uncaught exception.
TEST_P(UnificacaoErros, FailWithMessageFileAndLine) {
  const auto matriz = Arquivo("m.txt", GetParam().linhas);
  TClassUnificaArquivo unificacao;
  try {
    // The list holds the headquarters alone, so every case fails while reading that single file.
    unificacao.GeraRegistros(matriz, {matriz});
    ADD_FAILURE() << "no error";
  } catch (const EVantrel& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().mensagem);
    EXPECT_EQ(e.Linha(), GetParam().linha);
    // The file is compared only when a line is expected, since a line of 0 means the error is tied
    // to no file position.
    if (GetParam().linha > 0) {
      EXPECT_EQ(e.Arquivo(), matriz);
    }
  }
}

// Lines count from 1 at the header. Dates are quoted as dd/mm/yyyy, so 31022025 appears as
// '31/02/2025' and an empty date as '//'. A line without pipes fails with a bare index message and
// no record prefix.
INSTANTIATE_TEST_SUITE_P(
    Casos, UnificacaoErros,
    testing::Values(
        CasoErro{"EmptyCodMunOf0000",
                 {"|0000|006|0|||01012025|31012025|E|11222333000181|SP|||00|2|"},
                 "Registro 0000, campo 11 (COD_MUN): '' is not a valid integer value",
                 1},
        CasoErro{"EmptyIndNatPj",
                 {"|0000|006|0|||01012025|31012025|E|11222333000181|SP|3550308||||"},
                 "Registro 0000, campo 13 (IND_NAT_PJ): '' is not a valid integer value",
                 1},
        CasoErro{"InvalidDate",
                 {"|0000|006|0|||31022025|31012025|E|11222333000181|SP|3550308||00|2|"},
                 "Registro 0000, campo 6 (DT_INI): '31/02/2025' is not a valid date",
                 1},
        CasoErro{"Line0110WithoutField05",
                 {k0000, "|0001|0|", "|0110|1|1|1|"},
                 "Registro 0110, campo 5 (Ind_Reg_Cum): List index out of bounds (5)",
                 3},
        CasoErro{"EmptyCep",
                 {k0000, "|0001|0|", "|0100|N||||||||||||3550308|"},
                 "Registro 0100, campo 6 (CEP): '' is not a valid integer value",
                 3},
        CasoErro{"No0001AmongTheFirstLines",
                 {k0000, "|0100|N|||||||||||||", "|0001|0|"},
                 "Registro 0100 encontrado antes de qualquer registro 0001.",
                 2},
        CasoErro{
            "Missing0001", {k0000, "|0110|1|1|1||"}, "Registro 0110 encontrado antes de qualquer registro 0001.", 2},
        CasoErro{
            "NoHeaderAtAll", {k0000, "|0140|E|N|11222333000181|SP||3550308|||"}, "Registro 0001 não encontrado.", 0},
        CasoErro{
            "HeadquartersWithout0000", {"|0001|0|", k0000}, "O arquivo da matriz não começa com o registro 0000.", 1},
        CasoErro{"LineWithoutPipes", {k0000, "|0001|0|", "texto solto"}, "List index out of bounds (1)", 3},
        CasoErro{"EmptyCodPaisOf0150",
                 {k0000, "|0001|0|", k0140, "|0150|P|N||||||||||||"},
                 "Registro 0150, campo 4 (COD_PAIS): '' is not a valid integer value",
                 4},
        CasoErro{"InvalidDtAltOf0500",
                 {k0000, "|0001|0|", "|0500||01|A|3|1|C|||"},
                 "Registro 0500, campo 2 (DT_ALT): '//' is not a valid date",
                 3},
        CasoErro{"ItemBeforeAnyEstablishment",
                 {k0000, "|0001|0|", "|0200|I|ITEM|||UN|00||||||"},
                 "Registro 0200 encontrado antes de qualquer registro 0140.",
                 3}),
    NomeDoCaso{});

// A headquarters that cannot be opened fails in the header's reading; a branch that
// cannot be opened fails after it, the first in list order, before an error of block 0
// met earlier in the headquarters.
TEST_F(Unificacao, AFileThatCannotBeLoadedFailsInListOrderBeforeBlock0) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", "|0150|P|N|||||||||||"});
  const auto filial = Arquivo("f.txt", {k0000, "|0140|F|F|11222333000343|RJ||3304557|||"});
  const std::string primeira = (mPasta / "ausente1.txt").string();
  const std::string segunda = (mPasta / "ausente2.txt").string();
  for (const bool matrizAusente : {false, true}) {
    SCOPED_TRACE(matrizAusente ? "headquarters missing" : "branches missing");
    TClassUnificaArquivo unificacao;
    std::vector<std::string> etapas;
    unificacao.OnEtapa = [&](std::string_view etapa) { etapas.emplace_back(etapa); };
    // With the headquarters missing, the target is the first absent path itself, so that path
    // appears twice in the list.
    const std::string alvo = matrizAusente ? primeira : matriz;
    EXPECT_THROW_AT(unificacao.GeraRegistros(alvo, {alvo, filial, primeira, segunda}), EArquivo, "File not found",
                    primeira, 0);
    // A missing headquarters stops the run during the header stage. A missing branch is reported
    // only after the Bloco 0 stage has been announced.
    const std::vector<std::string> esperadas =
        matrizAusente ? std::vector<std::string>{"Cabeçalho"} : std::vector<std::string>{"Cabeçalho", "Bloco 0"};
    EXPECT_EQ(etapas, esperadas);
  }
}

TEST_F(Unificacao, AFileListedTwiceIsConsolidatedTwice) {
  const auto matriz = Arquivo("m.txt", {k0000, "|0001|0|", k0140});
  TClassUnificaArquivo unificacao;
  // The headquarters listed twice is read twice, so its single 0140 is rendered twice.
  const auto arvore = unificacao.GeraRegistros(matriz, {matriz, matriz});
  const auto linhas = TEFD_Arquivo().MontaArquivo(*arvore.Raiz).Copia();
  EXPECT_EQ(std::count(linhas.begin(), linhas.end(), k0140), 2);
}

}  // namespace

// Block 1 of several files: processes merged by key, credits and documents carried
// in file order, conversion errors named with file and line.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/Windows1252.h"
#include "efd/efd_arquivo.h"
#include "engine/uClassUnificaArquivo.h"
#include "test_helpers.h"

namespace {

using Linhas = std::vector<std::string>;

// Headquarters header used by Arquivos for the first file of every test.
const std::string k0000 = "|0000|006|0|||01012025|31012025|EMPRESA|11222333000181|SP|3550308||00|2|";
// Branch header with its own CNPJ, UF and municipality; none of these reach block 1.
const std::string kFilial0000 = "|0000|006|0|||01012025|31012025|FILIAL|11222333000262|RJ|3304557||00|2|";
// The 1010 fields NUM_PROC, ID_SEC_JUD, ID_VARA and IND_NAT_ACAO. Tests append the description and
// date.
const std::string kProc = "|1010|00012345620244036100|SJSP|01|02|";

// Input files written for one test into a folder of its own.
class UnificacaoBloco1 : public testing::Test {
protected:
  void SetUp() override {
    std::string modelo = (std::filesystem::temp_directory_path() / "vantrel_bloco1_XXXXXX").string();
    // mkdtemp rewrites the XXXXXX in place through data(). If it fails, the ASSERT in SetUp stops
    // the test before any file is written.
    ASSERT_NE(mkdtemp(modelo.data()), nullptr);
    mPasta = modelo;
  }
  void TearDown() override { std::filesystem::remove_all(mPasta); }

  std::string Arquivo(const std::string& nome, const Linhas& linhas) {
    const auto caminho = mPasta / nome;
    std::ofstream f(caminho, std::ios::binary);
    for (const auto& l : linhas) f << CodificaWindows1252(l) << "\r\n";
    return caminho.string();
  }

  // The headquarters (with its header) and the branches, each given by its block 1 lines.
  Linhas Arquivos(const Linhas& matriz, const std::vector<Linhas>& filiais = {}) {
    Linhas arquivos{Arquivo("matriz.txt", Com(k0000, matriz))};
    for (std::size_t i = 0; i < filiais.size(); ++i) {
      arquivos.push_back(Arquivo("filial" + std::to_string(i + 1) + ".txt", Com(kFilial0000, filiais[i])));
    }
    return arquivos;
  }

  // The consolidated lines from 1001 to 1990.
  static Linhas Bloco1(const Linhas& arquivos) {
    TClassUnificaArquivo unificacao;
    const auto arvore = unificacao.GeraRegistros(arquivos.front(), arquivos);
    TEFD_Arquivo escritor;
    const auto linhas = escritor.MontaArquivo(*arvore.Raiz).Copia();
    // If no 1001 is rendered, inicio is end and the slice is empty.
    const auto inicio = std::find_if(linhas.begin(), linhas.end(), [](const auto& l) { return l.starts_with("|1001|"); });
    const auto fim = std::find_if(inicio, linhas.end(), [](const auto& l) { return l.starts_with("|1990|"); });
    // The 1990 is included when found; otherwise the slice runs to the last line.
    return Linhas(inicio, fim == linhas.end() ? fim : fim + 1);
  }

  static Linhas Com(const std::string& cabecalho, const Linhas& linhas) {
    Linhas todas{cabecalho, "|0001|0|"};
    todas.insert(todas.end(), linhas.begin(), linhas.end());
    return todas;
  }

  std::filesystem::path mPasta;
};

TEST_F(UnificacaoBloco1, ThreeFilesKeepReadOrderAndMergeTheirProcesses) {
  const auto arquivos = Arquivos(
      {"|1001|0|", kProc + "Acao X > PIS=R$600,00 e COFINS=R$2.760,00|15032024|",
       "|1020|0001|01|20022025|",
       "|1100|122024|01||101|1000,00|0|1000,00|0|0|0|1000,00|400,00|0|0|0|0|600,00|",
       "|1500|122024|01||101|4600,00|0|4600,00|0|0|0|4600,00|1800,00|0|0|0|0|2800,00|",
       "|1900|11222333000181|55|1||00|150.000,00|320|01|01|5102|VENDAS||", "|1990|7|"},
      {{"|1050|31012025|01|11222333000262|100,00|100,00|0|0|0|0|0|0|0|0|0|0|01|REC1|AJUSTE|",
        "|1100|122024|01||101|200,00|0|200,00|0|0|0|200,00|0|0|0|0|0|200,00|",
        kProc + "Acao X > PIS=R$500,00 e COFINS=R$2.300,00|01012020|",
        "|1020|0001|02|01012025|"},
       {"|1020|0002|01|05012025|", kProc + "Acao X > PIS=R$50,25 e COFINS=R$231,15|15032024|",
        "|1900|11222333000343|55|1|||2500,00|12|01|01||||"}});
  // Worked sums over the three files: PIS 600,00 + 500,00 + 50,25 = 1.150,25 and COFINS 2.760,00 +
  // 2.300,00 + 231,15 = 5.291,15. The headquarters' date 15032024 is kept over 01012020. The
  // branch's 1020 0001 is dropped, so only the headquarters' date 20022025 remains. The input's
  // 1990 of 7 is recounted as 11 rendered lines. 150.000,00 reads as 150000,00.
  EXPECT_EQ(Bloco1(arquivos),
            (Linhas{"|1001|0|",
                    // Merged over the three files; the headquarters' other fields kept.
                    kProc + "Acao X > PIS=R$1.150,25 e COFINS=R$5.291,15|15032024|",
                    "|1020|0001|01|20022025|",
                    "|1100|122024|01||101|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|400,00|0,00|0,00|0,00|0,00|600,00|",
                    "|1500|122024|01||101|4600,00|0,00|4600,00|0,00|0,00|0,00|4600,00|1800,00|0,00|0,00|0,00|0,00|"
                    "2800,00|",
                    "|1900|11222333000181|55|1|0|00|150000,00|320|01|01|5102|VENDAS||",
                    "|1050|31012025|01|11222333000262|100,00|100,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                    "01|REC1|AJUSTE|",
                    // The same period and credit in another file: both written.
                    "|1100|122024|01||101|200,00|0,00|200,00|0,00|0,00|0,00|200,00|0,00|0,00|0,00|0,00|0,00|200,00|",
                    "|1020|0002|01|05012025|",
                    // Empty SUB_SER and CFOP read as 0.
                    "|1900|11222333000343|55|1|0|00|2500,00|12|01|01||||", "|1990|11|"}));
}

TEST_F(UnificacaoBloco1, NoBlock1LineGivesTheOpenerAlone) {
  // With no block 1 lines, the opener is written with indicator 1 and the closer counts the two
  // lines.
  EXPECT_EQ(Bloco1(Arquivos({}, {{"|C001|1|"}})), (Linhas{"|1001|1|", "|1990|2|"}));
  // The input's own opener and closer are not carried.
  EXPECT_EQ(Bloco1(Arquivos({"|1001|0|", "|1990|2|"})), (Linhas{"|1001|1|", "|1990|2|"}));
}

// A 1010 is one process only when NUM_PROC, ID_SEC_JUD and ID_VARA are all equal,
// compared exactly.
TEST_F(UnificacaoBloco1, JudicialProcessKeyIsNumberSectionAndCourt) {
  // The later cases differ from this line in one key field each; the "same key" case also changes
  // IND_NAT_ACAO and the date.
  const std::string primeiro = "|1010|0001|SJSP|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|";
  const struct {
    const char* nome;
    std::string segundo;
    Linhas esperado;
  } casos[] = {
      {"same key", "|1010|0001|SJSP|01|01|A > PIS=R$1,00 e COFINS=R$2,00|01012000|",
       {"|1010|0001|SJSP|01|02|A > PIS=R$2,00 e COFINS=R$4,00|15032024|"}},
      {"other ID_VARA", "|1010|0001|SJSP|02|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|",
       {primeiro, "|1010|0001|SJSP|02|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|"}},
      {"other ID_SEC_JUD", "|1010|0001|SJRJ|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|",
       {primeiro, "|1010|0001|SJRJ|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|"}},
      {"other NUM_PROC", "|1010|0002|SJSP|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|",
       {primeiro, "|1010|0002|SJSP|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|"}},
      {"ID_VARA with a blank", "|1010|0001|SJSP|01 |02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|",
       {primeiro, "|1010|0001|SJSP|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    Linhas esperado{"|1001|0|"};
    esperado.insert(esperado.end(), c.esperado.begin(), c.esperado.end());
    // The closer counts every block line including itself. For "same key": 1001 plus one merged
    // 1010 gives 2 lines, so |1990|3|.
    esperado.push_back("|1990|" + std::to_string(esperado.size() + 1) + "|");
    EXPECT_EQ(Bloco1(Arquivos({primeiro}, {{c.segundo}})), esperado);
  }
}

// A present process reads no more of the line than it needs: a merged 1010 only its
// description (field 06), a passed-over 1020 only its number.
TEST_F(UnificacaoBloco1, RepeatedProcessReadsOnlyWhatItUses) {
  const auto arquivos = Arquivos({"|1010|0001|SJSP|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|",
                                  "|1020|0001|01|20022025|"},
                                 {{"|1010|0001|SJSP|01|XX|A > PIS=R$5,00 e COFINS=R$5,00|", "|1020|0001|",
                                   "|1010|0001|SJSP|01|02|Sem valores|31022025|"}});
  // PIS 1 + 5 = 6 and COFINS 2 + 5 = 7. The branch's IND_NAT_ACAO XX, its missing date and the
  // invalid date 31022025 of the "Sem valores" line are never read. The "Sem valores" line adds
  // nothing to the sums.
  EXPECT_EQ(Bloco1(arquivos), (Linhas{"|1001|0|", "|1010|0001|SJSP|01|02|A > PIS=R$6,00 e COFINS=R$7,00|15032024|",
                                      "|1020|0001|01|20022025|", "|1990|4|"}));
}

TEST_F(UnificacaoBloco1, DocumentIntegersAreTolerantItsAmountIsNot) {
  const auto arquivos = Arquivos({"|1900|11222333000181|55|1|A|x|1.234,50|?|||51O2|||"});
  // A becomes 0, x becomes 00, ? becomes 0, the empty fields 9 and 10 become 00 and the CFOP 51O2
  // is written empty. The amount 1.234,50 still reads as 1234,50.
  EXPECT_EQ(Bloco1(arquivos), (Linhas{"|1001|0|", "|1900|11222333000181|55|1|0|00|1234,50|0|00|00||||", "|1990|3|"}));
}

// A description merged past 100 characters is kept whole; rendering rejects it at the
// line that created the process.
TEST_F(UnificacaoBloco1, LongMergedDescriptionFailsAtTheCreatingLine) {
  // Two 40-character labels, each absent from the other file's text, make the merged description
  // exceed 100 characters. The shared label C is summed: 2,00 + 2,00 = 4,00.
  const std::string rotulo1 = std::string(40, 'P'), rotulo2 = std::string(40, 'Q');
  const auto arquivos = Arquivos({"|1001|0|", "|1010|0001|SJSP|01|02|A > " + rotulo1 + "=R$1,00 e C=R$2,00|15032024|"},
                                 {{"|1010|0001|SJSP|01|02|A > " + rotulo2 + "=R$1,00 e C=R$2,00|15032024|"}});
  const std::string descricao = " > " + rotulo1 + "=R$1,00 " + rotulo2 + "=R$1,00 e C=R$4,00";
  EXPECT_THROW_AT(Bloco1(arquivos), ERenderizacao,
                  "Registro 1010, campo 6 (DESC_DEC_JUD): O string \"" + descricao +
                      "\" ultrapassou o limite de 100 caracteres.",
                  arquivos[0], 4);
}

struct CasoErro {
  const char* nome;
  std::string linha;
  const char* mensagem;
};

// Lets gtest print a failing case by its name instead of its bytes.
void PrintTo(const CasoErro& caso, std::ostream* os) { *os << caso.nome; }

class UnificacaoBloco1Erros : public UnificacaoBloco1, public testing::WithParamInterface<CasoErro> {};

// Each line fails in the branch, after a 1010 and a 1020 of the headquarters, at its
// own file and line (the third: after 0000 and 0001).
TEST_P(UnificacaoBloco1Erros, FailWithMessageFileAndLine) {
  // The headquarters already holds process 0001 as both a 1010 and a 1020. Cases numbered 0001
  // therefore take the merged or passed-over path, while cases numbered 0002 create a new process.
  const auto arquivos = Arquivos({"|1010|0001|SJSP|01|02|A > PIS=R$1,00 e COFINS=R$2,00|15032024|",
                                  "|1020|0001|01|20022025|"},
                                 {{GetParam().linha, "|1001|0|"}});
  EXPECT_THROW_AT(Bloco1(arquivos), EVantrel, GetParam().mensagem, arquivos[1], 3);
}

// A merged 1010 without a description fails with a bare index message and no record prefix. A
// passed-over 1020 still reads its NUM_PROC, so a line holding only |1020| fails at field 2. An
// empty date is quoted as '//'.
INSTANTIATE_TEST_SUITE_P(
    Casos, UnificacaoBloco1Erros,
    testing::Values(CasoErro{"NewJudicialProcessWithoutDate", "|1010|0002|SJSP|01|02|A|",
                             "Registro 1010, campo 7 (DT_SENT_JUD): List index out of bounds (7)"},
                    CasoErro{"NewJudicialProcessEmptyDate", "|1010|0002|SJSP|01|02|A||",
                             "Registro 1010, campo 7 (DT_SENT_JUD): '//' is not a valid date"},
                    CasoErro{"MergedJudicialProcessWithoutDescription", "|1010|0001|SJSP|01|02|",
                             "List index out of bounds (6)"},
                    CasoErro{"NewAdministrativeProcessInvalidDate", "|1020|0002|01|31022025|",
                             "Registro 1020, campo 4 (DT_DEC_ADM): '31/02/2025' is not a valid date"},
                    CasoErro{"NewAdministrativeProcessWithoutDate", "|1020|0002|01|",
                             "Registro 1020, campo 4 (DT_DEC_ADM): List index out of bounds (4)"},
                    CasoErro{"PassedOverAdministrativeProcessWithoutNumber", "|1020|",
                             "Registro 1020, campo 2 (NUM_PROC): List index out of bounds (2)"},
                    CasoErro{"AdjustmentEmptyDate", "|1050||01||0|0|0|0|0|0|0|0|0|0|0|0||||",
                             "Registro 1050, campo 2 (DT_REF): '//' is not a valid date"},
                    CasoErro{"AdjustmentInvalidAmount", "|1050|31012025|01||1,2,3|0|0|0|0|0|0|0|0|0|0|0||||",
                             "Registro 1050, campo 5 (VL_AJ_TOT): '1,2,3' is not a valid floating point value"},
                    CasoErro{"PisCreditEmptyPeriod", "|1100||01||101|0|0|0|0|0|0|0|0|0|0|0|0|0|",
                             "Registro 1100, campo 2 (Per_Apu_Cred): '' is not a valid integer value"},
                    CasoErro{"PisCreditInvalidCode", "|1100|122024|01||1O1|0|0|0|0|0|0|0|0|0|0|0|0|0|",
                             "Registro 1100, campo 5 (Cod_Cred): '1O1' is not a valid integer value"},
                    CasoErro{"CofinsCreditInvalidAmount", "|1500|122024|01||101|0|0|0|0|0|0|0|0|0|0|0|0|R$1|",
                             "Registro 1500, campo 18 (SLD_CRED_FIM): 'R$1' is not a valid floating point value"},
                    CasoErro{"CofinsCreditWithoutLastField", "|1500|122024|01||101|0|0|0|0|0|0|0|0|0|0|0|0|",
                             "Registro 1500, campo 18 (SLD_CRED_FIM): List index out of bounds (18)"},
                    CasoErro{"DocumentsInvalidAmount", "|1900|11222333000262|55|1|0|00|abc|1|01|01|5102|||",
                             "Registro 1900, campo 7 (Vl_Tot_Rec): 'abc' is not a valid floating point value"},
                    CasoErro{"DocumentsWithoutCodCta", "|1900|11222333000262|55|1|0|00|1,00|1|01|01|5102||",
                             "Registro 1900, campo 13 (Cod_Cta): List index out of bounds (13)"}),
    [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace

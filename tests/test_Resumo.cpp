#include "engine/Resumo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_A.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_D.h"
#include "efd/efd_bloco_F.h"
#include "efd/efd_bloco_M.h"
#include "efd/efd_bloco_P.h"
#include "engine/Unificacao.h"
#include "test_helpers.h"

namespace {

// Each amount of the summary is read at the place its record's layout table gives the
// field of that name.
TEST(ValoresDoResumo, EachAmountIsTheFieldOfItsNameInItsRecordsLayout) {
  const std::vector<std::function<std::unique_ptr<TEFD_RegistroBase>()>> registros = {
      [] { return std::make_unique<TEFD_Registro_0900>(); },
      [] { return std::make_unique<TEFD_Registro_0111>(); },
      [] { return std::make_unique<TEFD_Registro_A100>(); },
      [] { return std::make_unique<TEFD_Registro_C100>(TTipoArquivo::PisCofins); },
      [] { return std::make_unique<TEFD_Registro_D100>(TTipoArquivo::PisCofins, TDateTime()); },
      [] { return std::make_unique<TEFD_Registro_F100>(); },
      [] { return std::make_unique<TEFD_Registro_M100>(); },
      [] { return std::make_unique<TEFD_Registro_M500>(); },
      [] { return std::make_unique<TEFD_Registro_M200>(); },
      [] { return std::make_unique<TEFD_Registro_M600>(); },
      [] { return std::make_unique<TEFD_Registro_P200>(); },
  };
  ASSERT_EQ(registros.size(), kQuantidadeValores);
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
    const auto registro = registros[i]();
    const TValorDoResumo& valor = kValoresDoResumo[i];
    EXPECT_EQ(CodigoRegistro(registro->Reg()), valor.Codigo);
    EXPECT_EQ(registro->NumeroCampo(valor.Campo), valor.Posicao) << NomeDoValor(i);
  }
  // 0140 declares its names in the case they are written.
  EXPECT_EQ(TEFD_Registro_0140().NomeCampo(kCampoCnpj0140), "Cnpj");
}

TEST(ValoresDoResumo, AFieldIsReadAsTheLineHoldsIt) {
  const struct {
    const char* linha;
    int campo;
    const char* texto;
    std::int64_t centavos;
  } casos[] = {
      {"|C100|1|0||55|00|1|1|||10012025|1000,00|", 12, "1000,00", 100000},
      {"|F100|0|P|I|20012025|1234,5|", 6, "1234,5", 123450},
      {"|M100|101|0|1500|", 4, "1500", 150000},
      {"|F550|1.000,00|", 2, "1.000,00", 100000},
      {"|X|-7,25|", 2, "-7,25", -725},
      // More decimals than the record writes: rounded as it writes them.
      {"|X|0,125|", 2, "0,125", 13},
      {"|X|-0,125|", 2, "-0,125", -13},
      {"|X|2,3349|", 2, "2,3349", 233},
      {"|X|,5|", 2, ",5", 50},
      {"|A100|1|0|P|02|1||124|N|06012025||", 12, "", 0},
      {"|A100|1|0|P|02|", 12, "", 0},
      {"|A100|1|0|P|02", 5, "", 0},
      {"|X|1,2,3|", 2, "1,2,3", 0},
      {"|X|abc|", 2, "abc", 0},
      {"|X|12345678901234567|", 2, "12345678901234567", 0},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(CampoDaLinha(c.linha, c.campo), c.texto) << c.linha;
    EXPECT_EQ(CentavosDoCampo(CampoDaLinha(c.linha, c.campo)), c.centavos) << c.linha;
  }
}

// Found sixteen bytes at a time, a field is the one a plain split gives, wherever the
// bars fall in those sixteen bytes, and none past the line's last bar.
TEST(ValoresDoResumo, AFieldIsTheOneAPlainSplitGives) {
  const std::string linhas[] = {
      "|C100|1|0|CLI02|55|05|1|1003|35250111222333000181550010000010031000010031|12012025|12012025|50,00|0|0,00|",
      "||||||||||||||||||||",
      "|1234567|1234567|12345678|123456789|||x|",
      // A bar first in its sixteen bytes, a field of sixteen ending in the next ones.
      "|0123456789abcde|0123456789abcdef|x|",
      "sem barra",
      "|AB|CD",
  };
  for (const std::string& linha : linhas) {
    std::vector<std::string_view> campos;
    for (std::size_t inicio = 0;;) {
      const std::size_t barra = linha.find('|', inicio);
      campos.push_back(
          std::string_view(linha).substr(inicio, barra == std::string::npos ? std::string::npos : barra - inicio));
      if (barra == std::string::npos) break;
      inicio = barra + 1;
    }
    // The last piece follows the last bar: no field.
    for (int n = 0; n < static_cast<int>(campos.size()) + 3; ++n) {
      const std::string_view esperado =
          n + 1 < static_cast<int>(campos.size()) ? campos[static_cast<std::size_t>(n)] : "";
      EXPECT_EQ(CampoDaLinha(linha, n), esperado) << linha << " " << n;
    }
  }
}

TEST(ValoresDoResumo, AnAmountIsWrittenAsBraziliansWriteIt) {
  const struct {
    std::int64_t centavos;
    const char* agrupado;
    const char* simples;
  } casos[] = {
      {0, "0,00", "0,00"},
      {5, "0,05", "0,05"},
      {-5, "-0,05", "-0,05"},
      {123456, "1.234,56", "1234,56"},
      {100000, "1.000,00", "1000,00"},
      {12345678901, "123.456.789,01", "123456789,01"},
      {-99999, "-999,99", "-999,99"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ValorNoResumo(c.centavos), c.agrupado);
    EXPECT_EQ(ValorNoResumo(c.centavos, false), c.simples);
  }
}

// Where the rules write a figure otherwise than the files hold it, the summary says that
// it does not agree and why, by how much.
TEST(ConferenciaDoResumo, AFigureTheRulesChangeSaysWhyAndByHowMuch) {
  const TPastaTemporaria pasta;
  const std::string matriz = (pasta / "matriz.txt").string();
  const std::string filial = (pasta / "filial.txt").string();
  std::ofstream(matriz, std::ios::binary)
      << "|0000|006|0|||01012025|31012025|EMPRESA|11222333000181|SP|3550308||00|0|\r\n"
         "|0001|0|\r\n"
         "|0110|1|1|1|2|\r\n"
         "|0140|MATRIZ|EMPRESA|11222333000181|SP||3550308|||\r\n"
         // REC_TOTAL_PERIODO 1500,00 where the blocks' revenues sum 1000,00.
         "|0900|1000,00|0|0|0|0|0|0|0|0|0|0|0|1500,00|0|\r\n"
         "|0990|6|\r\n"
         "|A001|0|\r\n"
         "|A010|11222333000181|\r\n"
         // Cancelled, with its values: written without them.
         "|A100|1|0|PART02|02|1||000124|NFSE000124|06012025||300,00|1|0,00|300,00|4,95|300,00|22,80|0,00|0,00|15,00|"
         "\r\n"
         "|A100|1|0|PART01|00|1||000123||05012025|05012025|1500,00|1|0,00|1500,00|24,75|1500,00|114,00|0,00|0,00|75,00|"
         "\r\n"
         "|A990|5|\r\n"
         "|C001|0|\r\n"
         "|C010|11222333000181|2|\r\n"
         // Unused (05) and denied (04): written without values; extemporaneous (08) keeps them.
         "|C100|1|0|CLI02|55|05|1|1003|35250111222333000181550010000010031000010031|12012025|12012025|50,00|0|0,00|0,"
         "00|"
         "50,00|9|0,00|0,00|0,00|50,00|9,00|0,00|0,00|0,00|0,83|3,80|0,00|0,00|\r\n"
         "|C100|1|0|CLI02|55|04|1|1004|35250111222333000181550010000010041000010046|12012025|12012025|25,10|0|0,00|0,"
         "00|"
         "25,10|9|0,00|0,00|0,00|25,10|9,00|0,00|0,00|0,00|0,83|3,80|0,00|0,00|\r\n"
         "|C100|1|0|CLI02|55|08|1|1005|35250111222333000181550010000010051000010051|12012025|12012025|7,00|0|0,00|0,00|"
         "7,00|9|0,00|0,00|0,00|7,00|9,00|0,00|0,00|0,00|0,83|3,80|0,00|0,00|\r\n"
         "|C990|6|\r\n"
         "|9999|19|\r\n";
  std::ofstream(filial, std::ios::binary)
      << "|0000|006|0|||01012025|31012025|FILIAL|11222333000262|RJ|3304557||00|0|\r\n"
         "|0001|0|\r\n"
         "|0140|FILIAL|EMPRESA|11222333000262|RJ||3304557|||\r\n"
         "|0900|150,25|0|50|0|0|0|0|0|0|0|0|0|200,25|0|\r\n"
         "|9999|5|\r\n";

  const TResumo resumo = UnificaArquivos(matriz, {matriz, filial}, (pasta / "saida.txt").string()).Resumo;

  ASSERT_EQ(resumo.Conferencia.size(), kQuantidadeValores);
  const struct {
    const char* valor;
    std::int64_t consolidado, soma;
    std::string motivo;
  } esperados[] = {
      {"0900.REC_TOTAL_PERIODO", 120025, 170025,
       "o 0900 consolidado grava REC_TOTAL_PERIODO como a soma das receitas dos blocos (REC_TOTAL_BLOCO_A a "
       "REC_TOTAL_BLOCO_1), e nos arquivos essa soma é 500,00 menor que o REC_TOTAL_PERIODO."},
      {"0111.REC_BRU_TOTAL", 0, 0, ""},
      {"A100.VL_DOC", 150000, 180000,
       "os A100 cancelados (COD_SIT 02) são gravados sem valores: 300,00 a menos no consolidado."},
      {"C100.VL_DOC", 700, 8210,
       "os C100 cancelados, denegados ou inutilizados (COD_SIT 02 a 05) são gravados sem valores: 75,10 a menos no "
       "consolidado."},
  };
  for (const auto& e : esperados) {
    const auto c = std::find_if(resumo.Conferencia.begin(), resumo.Conferencia.end(),
                                [&](const TConferencia& conferencia) { return conferencia.Valor == e.valor; });
    ASSERT_NE(c, resumo.Conferencia.end()) << e.valor;
    EXPECT_EQ(c->Consolidado, e.consolidado) << e.valor;
    EXPECT_EQ(c->SomaDosArquivos, e.soma) << e.valor;
    EXPECT_EQ(c->Confere, e.motivo.empty()) << e.valor;
    EXPECT_EQ(c->Motivo, e.motivo) << e.valor;
  }
  EXPECT_EQ(resumo.Arquivos[0].Valores[0], 150000);
  EXPECT_EQ(resumo.Arquivos[1].Valores[0], 20025);
  EXPECT_EQ(resumo.Consolidado.Estabelecimentos, (std::vector<std::string>{"11222333000181", "11222333000262"}));
}

// A summary of one file, built as the run builds it.
TResumo UmResumo(const std::string& arquivo) {
  TResumo resumo;
  TFigurasDoArquivo& f = resumo.Arquivos.emplace_back();
  f.Arquivo = arquivo;
  f.Papel = "matriz";
  f.Estabelecimentos = {"11222333000181"};
  f.Linhas = 12;
  f.PorBloco = {4, 0, 5, 0, 0, 0, 0, 0, 0, 3, 0};
  f.Carregadas = 8;
  f.Refeitas = 4;
  f.Valores[3] = 123456;
  resumo.Consolidado = f;
  resumo.Consolidado.Arquivo = "saida.txt";
  resumo.Consolidado.Papel.clear();
  resumo.Consolidado.Valores[3] = 100000;
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
    TConferencia& c = resumo.Conferencia.emplace_back();
    c.Valor = NomeDoValor(i);
    c.Consolidado = resumo.Consolidado.Valores[i];
    c.SomaDosArquivos = f.Valores[i];
    c.Confere = c.Consolidado == c.SomaDosArquivos;
  }
  resumo.Conferencia[3].Motivo = "dois; \"três\"\nquatro";
  return resumo;
}

// The CSV is what a Brazilian spreadsheet opens: Windows-1252, ";" between fields, the
// decimal comma without grouping, CR LF; a field with ";", a quote or a line break is
// quoted and its quotes doubled.
TEST(FacesDoResumo, TheCsvIsWhatABrazilianSpreadsheetOpens) {
  const std::string csv = CsvResumo(UmResumo("pasta;\"ação\".txt"));
  EXPECT_TRUE(
      csv.starts_with(";\"pasta;\"\"a\xE7\xE3o\"\".txt\";saida.txt;Soma dos arquivos;Confere;Motivo\r\n"
                      "Papel;matriz;consolidado;;;\r\n"
                      "Estabelecimentos (CNPJ do 0140);11222333000181;11222333000181;;;\r\n"
                      "Linhas;12;12;;;\r\n"))
      << csv;
  EXPECT_NE(csv.find("\r\nLinhas do bloco C;5;5;;;\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\r\nC100.VL_DOC;1234,56;1000,00;1234,56;n\xE3o;\"dois; \"\"tr\xEAs\"\"\nquatro\"\r\n"),
            std::string::npos)
      << csv;
  EXPECT_NE(csv.find("\r\nD100.VL_DOC;0,00;0,00;0,00;sim;\r\n"), std::string::npos) << csv;
  EXPECT_TRUE(csv.ends_with("\r\nP200.VL_TOT_CONT_DEV;0,00;0,00;0,00;sim;\r\n")) << csv;
}

// The text table aligns its columns, names to the left and figures to the right, and
// says under it why the figures that do not agree differ.
TEST(FacesDoResumo, TheTextTableIsAlignedWithTheReasonsUnderIt) {
  const std::string texto = TextoResumo(UmResumo("matriz.txt"));
  EXPECT_TRUE(texto.starts_with(
      "Resumo da unificação:\n"
      "                                       matriz.txt       saida.txt  Soma dos arquivos  Confere\n"
      "  Papel                                    matriz     consolidado\n"
      "  Estabelecimentos (CNPJ do 0140)  11222333000181  11222333000181\n"))
      << texto;
  EXPECT_NE(texto.find("\n  Linhas do bloco 9                             3               3\n"), std::string::npos)
      << texto;
  EXPECT_NE(
      texto.find("\n  C100.VL_DOC                            1.234,56        1.000,00           1.234,56      não\n"),
      std::string::npos)
      << texto;
  EXPECT_TRUE(
      texto.ends_with("  P200.VL_TOT_CONT_DEV                       0,00            0,00               0,00      sim\n"
                      "Valores que não conferem:\n"
                      "  C100.VL_DOC: dois; \"três\"\nquatro\n"))
      << texto;
}

}  // namespace

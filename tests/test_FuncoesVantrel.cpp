#include "engine/FuncoesVantrel.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "common/Windows1252.h"
#include "test_helpers.h"

namespace {

std::vector<std::string> Campos(std::string_view linha) {
  const TListaCampos lista(linha);
  std::vector<std::string> itens;
  for (int i = 0; i < lista.Count(); ++i) itens.emplace_back(lista[i]);
  return itens;
}

TEST(ListaCampos, SplitsAtEveryPipe) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Campos("|0000|006|"), (V{"", "0000", "006"}));
  EXPECT_EQ(Campos("|0110|1|1|1||"), (V{"", "0110", "1", "1", "1", ""}));
  EXPECT_EQ(Campos("|C170|1|ITEM01||"), (V{"", "C170", "1", "ITEM01", ""}));
  EXPECT_EQ(Campos(""), V{});
  EXPECT_EQ(Campos("sem pipes"), V{"sem pipes"});
  EXPECT_EQ(Campos("x|A"), (V{"x", "A"}));
}

// Lines of every length up to three blocks of sixty-four bytes, with "|" among the bytes
// nearest it in value and bytes with the high bit, against a split byte by byte.
TEST(ListaCampos, SplitsLongLinesAsByteByByte) {
  std::mt19937 gerador(42);
  const std::string bytes = {'|', '{', '}', 'a', '\x7C' + 0, '\xFC', '\x00', '\x01', '\xFF'};
  std::uniform_int_distribution<std::size_t> escolha(0, bytes.size() - 1);
  for (int i = 0; i < 20000; ++i) {
    std::string linha;
    for (std::size_t n = static_cast<std::size_t>(i) % 201; n > 0; --n) linha += bytes[escolha(gerador)];
    std::vector<std::string> esperado;
    std::string campo;
    for (const char c : linha) {
      if (c != '|') {
        campo += c;
        continue;
      }
      esperado.push_back(campo);
      campo.clear();
    }
    if (!campo.empty()) esperado.push_back(campo);
    ASSERT_EQ(Campos(linha), esperado) << i;
  }
}

// The list tells the writing what the decimal reading gave each field of the line it
// holds, and of no other: split again, after a line whose fields were read or not, it
// knows none of the new line's until they are read.
TEST(ListaCampos, KnowsOnlyTheDecimalsReadFromItsOwnLine) {
  const auto lido = [](const TListaCampos& c, std::size_t n) {
    const TDecimalLido* d = c.Referencia().Lido(n);
    return d != nullptr && !std::isnan(d->Valor);
  };
  TListaCampos c;
  c.Divide("|X|1,50|2,00|");
  EXPECT_FALSE(lido(c, 2));
  EXPECT_EQ(c.Decimal(2), 1.5);
  EXPECT_TRUE(lido(c, 2));
  EXPECT_FALSE(lido(c, 3));
  // A longer line after one that was read, then a line that nothing reads, then another.
  for (const char* linha : {"|X|9,99|8,88|7,77|6,66|", "|X|1,50|2,00|", "|X|1,50|2,00|3,00|4,00|5,00|"}) {
    c.Divide(linha);
    for (std::size_t n = 0; n < static_cast<std::size_t>(c.Count()); ++n) EXPECT_FALSE(lido(c, n)) << linha << n;
  }
  EXPECT_EQ(c.Decimal(5), 4.0);
  EXPECT_TRUE(lido(c, 5));
}

TEST(ListaCampos, IndexBeyondTheLastFieldFails) {
  const TListaCampos lista("|C170|1|ITEM01||");
  EXPECT_EQ(lista[4], "");
  EXPECT_THROW_MSG(lista[5], EListaIndice, "List index out of bounds (5)");
  EXPECT_THROW_MSG(TListaCampos("")[1], EListaIndice, "List index out of bounds (1)");
}

TEST(FuncoesVantrel, ContemESubstituiTexto) {
  EXPECT_TRUE(ContemTexto("|", "A|B"));
  EXPECT_FALSE(ContemTexto("|", "AB"));
  EXPECT_FALSE(ContemTexto("a", "A"));
  EXPECT_EQ(SubstituiTexto("|A||B|", "|", "\r"), "\rA\r\rB\r");
  EXPECT_EQ(SubstituiTexto("AB", "|", "\r"), "AB");
  EXPECT_EQ(SubstituiTexto("aaa", "a", "aa"), "aaaaaa");  // the inserted text is not searched again
}

TEST(Conversoes, Integers) {
  EXPECT_EQ(StrToInt(" 12"), 12);
  EXPECT_EQ(StrToInt("-7"), -7);
  EXPECT_EQ(StrToInt("+7"), 7);
  EXPECT_EQ(StrToInt("$1F"), 31);
  EXPECT_EQ(StrToInt("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(StrToInt64("9000000000"), 9000000000LL);
  for (const char* ruim : {"12 ", "", " ", "1,5", "2147483648", "-", "12a"}) {
    EXPECT_THROW_MSG(StrToInt(ruim), EConversao, "'" + std::string(ruim) + "' is not a valid integer value");
  }
  EXPECT_THROW_MSG(StrToInt64("9223372036854775808"), EConversao,
                   "'9223372036854775808' is not a valid integer value");
  EXPECT_EQ(StrToIntDef("abc"), 0);
  EXPECT_EQ(StrToIntDef(""), 0);
  EXPECT_EQ(StrToIntDef("42"), 42);
}

TEST(Conversoes, Decimals) {
  EXPECT_DOUBLE_EQ(ConverteDecimal("1.234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(ConverteDecimal(""), 0);
  EXPECT_DOUBLE_EQ(ConverteDecimal("-0,5"), -0.5);
  EXPECT_DOUBLE_EQ(ConverteDecimal("17"), 17);
  EXPECT_THROW_MSG(ConverteDecimal("12,3,4"), EConversao, "'12,3,4' is not a valid floating point value");
  EXPECT_THROW_MSG(ConverteDecimal("1.2a"), EConversao, "'12a' is not a valid floating point value");
  EXPECT_DOUBLE_EQ(StrToFloatDef("1.234,56"), 0);
  EXPECT_DOUBLE_EQ(StrToFloatDef("1234,56"), 1234.56);
  EXPECT_DOUBLE_EQ(StrToFloatDef(""), 0);
}

TEST(Conversoes, Dates) {
  EXPECT_EQ(ConverteData("31012025"), EncodeDate(2025, 1, 31));
  EXPECT_THROW_MSG(ConverteData(""), EConversao, "'//' is not a valid date");
  EXPECT_THROW_MSG(ConverteData("31022025"), EConversao, "'31/02/2025' is not a valid date");
  EXPECT_THROW_MSG(ConverteData("3101"), EConversao, "'31/01/' is not a valid date");
  EXPECT_TRUE(ConverteDataGuardada("").Vazia());
  EXPECT_EQ(ConverteDataGuardada("29022024"), EncodeDate(2024, 2, 29));
  EXPECT_THROW(ConverteDataGuardada("29022023"), EConversao);
}

// Eight digits read as the reading of "dd/mm/aaaa" reads them: every day of the years
// around the ones a file holds, the days just past each month's end, and years with
// zeros in front.
TEST(Conversoes, EightDigitDatesReadAsDayMonthYear) {
  std::vector<std::string> campos;
  for (const int ano : {1, 25, 100, 1999, 2000, 2023, 2024, 2025, 2100, 9999}) {
    for (int mes = 0; mes <= 13; ++mes) {
      for (int dia = 0; dia <= 32; ++dia) {
        char campo[16];
        std::snprintf(campo, sizeof campo, "%02d%02d%04d", dia, mes, ano);
        campos.emplace_back(campo);
      }
    }
  }
  campos.emplace_back("00000000");
  for (const std::string& campo : campos) {
    const auto esperado = TryStrToDate(campo.substr(0, 2) + "/" + campo.substr(2, 2) + "/" + campo.substr(4));
    if (esperado) {
      EXPECT_EQ(ConverteData(campo), *esperado) << campo;
    } else {
      EXPECT_THROW(ConverteData(campo), EConversao) << campo;
    }
  }
}

std::string Repete(std::string_view texto, int vezes) {
  std::string repetido;
  for (int i = 0; i < vezes; ++i) repetido += texto;
  return repetido;
}

// A value that a message quotes is cut past 200 characters and its control characters
// are shown escaped, so a huge or binary field gives a short message that is whole.
TEST(Conversoes, MessagesShowValuesCutAndControlCharactersEscaped) {
  const std::string longo(1024 * 1024, '7');
  const struct {
    const char* nome;
    std::function<void()> converte;
    std::string mensagem;
  } casos[] = {
      {"integer of 1 MB", [&] { StrToInt(longo + "x"); },
       "'" + std::string(200, '7') + "…' is not a valid integer value"},
      {"200 characters are shown whole", [] { StrToInt(std::string(199, '1') + "x"); },
       "'" + std::string(199, '1') + "x' is not a valid integer value"},
      {"characters, not bytes, are counted", [] { StrToInt64(Repete("ç", 201)); },
       "'" + Repete("ç", 200) + "…' is not a valid integer value"},
      {"NUL and CR", [] { StrToInt(std::string("12\0\r3", 5)); }, "'12\\x00\\x0D3' is not a valid integer value"},
      {"undefined Windows-1252 byte", [] { ConverteDecimal("1,5\u0081"); }, "'1,5\\x81' is not a valid floating point value"},
      {"decimal", [&] { ConverteDecimal(longo + ",5,"); },
       "'" + std::string(200, '7') + "…' is not a valid floating point value"},
      {"date", [] { ConverteData("\x1F\x7F" "012025"); }, "'\\x1F\\x7F/01/2025' is not a valid date"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_THROW_MSG(c.converte(), EConversao, c.mensagem);
  }
}

// ---------------------------------------------------------------------------
// Loading a file

class ArquivoEntrada : public testing::Test {
protected:
  // Each call writes a new file in the test's own folder.
  std::string Grava(const std::string& bytes) {
    const auto caminho = mPasta / ("entrada_" + std::to_string(++mGravados) + ".txt");
    std::ofstream(caminho, std::ios::binary) << bytes;
    return caminho.string();
  }
  TPastaTemporaria mPasta;
  int mGravados = 0;
};

TEST_F(ArquivoEntrada, CutsLinesAtCrLfLfAndALoneCrAndKeepsTheirNumbers) {
  auto arquivo = TLinhasGuardadas::Carrega(Grava("|0000|a|\r\n\r\n|0001|0|\n|0100|x\ry|\r\n|0110|1|"));
  std::vector<TLinhaEntrada> linhas;
  for (std::size_t i = 0; i < arquivo.QuantidadeLinhas(); ++i) linhas.push_back(arquivo.Linha(i));
  ASSERT_EQ(linhas.size(), 5u);
  EXPECT_EQ(linhas[0].Texto, "|0000|a|");
  EXPECT_EQ(linhas[1].Texto, "|0001|0|");
  EXPECT_EQ(linhas[1].Numero, 3);  // the empty line 2 is passed over
  EXPECT_EQ(linhas[2].Texto, "|0100|x");  // a lone CR ends the line
  EXPECT_EQ(linhas[3].Texto, "y|");
  EXPECT_EQ(linhas[3].Numero, 5);
  EXPECT_EQ(linhas[4].Texto, "|0110|1|");  // a last line without a line break
  EXPECT_EQ(linhas[4].Numero, 6);
}

// Whatever ends its lines, a file gives the same lines with the same numbers, and the
// first line kept is the one LePrimeiraLinhaNaoVazia answers.
TEST_F(ArquivoEntrada, EveryLineEndGivesTheSameLines) {
  for (const char* fim : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(testing::PrintToString(fim));
    std::string bytes;
    for (const char* linha : {"", "|0000|006|", "|0001|0|", "", "|9999|4|"}) bytes += std::string(linha) + fim;
    const std::string caminho = Grava(bytes + "assinatura");
    auto arquivo = TLinhasGuardadas::Carrega(caminho);
    std::vector<std::pair<std::string, int>> lidas;
    for (std::size_t i = 0; i < arquivo.QuantidadeLinhas(); ++i) {
      lidas.emplace_back(arquivo.Linha(i).Texto, arquivo.Linha(i).Numero);
    }
    EXPECT_EQ(lidas, (std::vector<std::pair<std::string, int>>{{"|0000|006|", 2}, {"|0001|0|", 3}, {"|9999|4|", 5}}));
    const TPrimeiraLinha primeira = LePrimeiraLinhaNaoVazia(caminho);
    EXPECT_EQ(primeira.Texto, "|0000|006|");
    EXPECT_EQ(primeira.Numero, 2);
  }
}

// Long lines of every mix of ends, lone CRs, accented bytes and control characters, at
// every place of the blocks the loading reads at a time, give the lines and numbers of
// a byte-by-byte cut, each known to be printable ASCII exactly when all its bytes are.
TEST_F(ArquivoEntrada, CutsAndDecodesAsAByteByByteReading) {
  std::mt19937 gerador(7);
  const std::string bytes = {'a', '|', '\r', '\n', '\xE9', 'x', '\x7F', '\x0D' + 0, '\t'};
  std::uniform_int_distribution<std::size_t> escolha(0, bytes.size() - 1);
  std::uniform_int_distribution<int> tamanho(0, 300);
  for (int i = 0; i < 300; ++i) {
    std::string conteudo;
    for (int n = tamanho(gerador); n > 0; --n) conteudo += bytes[escolha(gerador)];
    std::vector<std::tuple<std::string, int, bool>> esperadas;
    std::string linha;
    int numero = 0;
    for (std::size_t p = 0; p <= conteudo.size(); ++p) {
      const bool fimDoTexto = p == conteudo.size();
      if (!fimDoTexto && conteudo[p] != '\n' && conteudo[p] != '\r') {
        linha += conteudo[p];
        continue;
      }
      if (fimDoTexto && linha.empty()) break;
      ++numero;
      const bool imprimivel = std::all_of(linha.begin(), linha.end(), [](char c) {
        return static_cast<unsigned char>(c) >= 0x20 && static_cast<unsigned char>(c) < 0x80;
      });
      if (!linha.empty()) esperadas.emplace_back(DecodificaWindows1252(linha), numero, imprimivel);
      linha.clear();
      if (!fimDoTexto && conteudo[p] == '\r' && p + 1 < conteudo.size() && conteudo[p + 1] == '\n') ++p;
    }
    auto arquivo = TLinhasGuardadas::Carrega(Grava(conteudo));
    std::vector<std::tuple<std::string, int, bool>> lidas;
    for (std::size_t n = 0; n < arquivo.QuantidadeLinhas(); ++n) {
      lidas.emplace_back(arquivo.Linha(n).Texto, arquivo.Linha(n).Numero, arquivo.Linha(n).Imprimivel);
    }
    ASSERT_EQ(lidas, esperadas) << testing::PrintToString(conteudo);
  }
}

TEST_F(ArquivoEntrada, FirstLineNotEmptyAgreesWithLoading) {
  for (const char* bytes : {"", "\r\n\n\r", "\xEF\xBB\xBF", "\r\r\n|0000|x|", "|0000|\xC7|\r", "\n\n|0150|a\rb|\n"}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    const std::string caminho = Grava(bytes);
    auto arquivo = TLinhasGuardadas::Carrega(caminho);
    const TPrimeiraLinha primeira = LePrimeiraLinhaNaoVazia(caminho);
    if (arquivo.QuantidadeLinhas() == 0) {
      EXPECT_EQ(primeira.Texto, "");
      EXPECT_EQ(primeira.Numero, 0);
    } else {
      EXPECT_EQ(primeira.Texto, arquivo.Linha(0).Texto);
      EXPECT_EQ(primeira.Numero, arquivo.Linha(0).Numero);
    }
  }
}

// A file read in turns: each reading goes on from the line the last one stopped at,
// with its number, until the file ends; a line longer than what is read at a time, or a
// CR LF split between two reads, is read as it stands. The file is read 128 KiB at a
// time: the long line's CR ends the first read, or comes just before or after its end;
// a line of nearly 4 MiB grows the room to its largest.
TEST_F(ArquivoEntrada, ReadsInTurnsFromWhereTheLastReadingStopped) {
  const std::string inicio = "\r\n|0000|a|\r\n";
  const std::size_t leitura = std::size_t{128} << 10;
  for (const std::size_t tamanho : {leitura - inicio.size() - 2, leitura - inicio.size() - 1, leitura - inicio.size(),
                                    (std::size_t{4} << 20) - 20}) {
    SCOPED_TRACE(tamanho);
    const std::string longa = "|C180|" + std::string(tamanho - 7, 'x') + "|";
    const std::string caminho = Grava(inicio + longa + "\r\n|C190|b|\r\n\r\n|9900|c|\n|9999|4|\r\nassinatura");
    TArquivoEntrada arquivo(caminho);
    std::vector<std::pair<std::string, long long>> lidas;
    const auto ate = [&](std::string_view codigo) {
      return [&lidas, &longa, codigo](const TLinhaEntrada& linha) {
        if (linha.Texto.substr(1, 4) == codigo) return false;
        lidas.emplace_back(linha.Texto == longa ? "longa" : std::string(linha.Texto), linha.Numero);
        return true;
      };
    };
    arquivo.Le(ate("C190"));
    EXPECT_EQ(lidas, (std::vector<std::pair<std::string, long long>>{{"|0000|a|", 2}, {"longa", 3}}));
    EXPECT_FALSE(arquivo.Terminado());
    arquivo.Le(ate("9900"));
    arquivo.Le(ate(""));
    EXPECT_EQ(lidas, (std::vector<std::pair<std::string, long long>>{
                         {"|0000|a|", 2}, {"longa", 3}, {"|C190|b|", 4}, {"|9900|c|", 6}, {"|9999|4|", 7}}));
    EXPECT_TRUE(arquivo.Terminado());
    std::size_t depois = 0;
    arquivo.Le([&](const TLinhaEntrada&) { return ++depois > 0; });
    EXPECT_EQ(depois, 0u);
  }
}

// An input changed while the run reads it, between two readings or during one, stops
// the run naming it: its lines would mix two versions of the file.
TEST_F(ArquivoEntrada, AFileChangedWhileItIsReadFails) {
  const std::string bytes = "|0000|a|\r\n|0001|0|\r\n|C001|0|\r\n|C990|2|\r\n";
  const auto primeiroBloco = [](const TLinhaEntrada& linha) { return linha.Texto[1] == '0'; };
  const auto tudo = [](const TLinhaEntrada&) { return true; };
  const std::string mensagem = "O arquivo de entrada mudou durante a unificação.";
  {
    const std::string caminho = Grava(bytes);
    TArquivoEntrada arquivo(caminho);
    arquivo.Le(primeiroBloco);
    std::filesystem::resize_file(caminho, 20);
    EXPECT_THROW_AT(arquivo.Le(tudo), EArquivo, mensagem, caminho, 0);
  }
  {
    const std::string caminho = Grava(bytes);
    TArquivoEntrada arquivo(caminho);
    arquivo.Le(primeiroBloco);
    std::ofstream(caminho, std::ios::binary | std::ios::app) << "|C100|x|\r\n";
    EXPECT_THROW_AT(arquivo.Le(tudo), EArquivo, mensagem, caminho, 0);
  }
  {
    // Cut while a reading goes on: found at its end, whatever it read.
    const std::string caminho = Grava(bytes);
    TArquivoEntrada arquivo(caminho);
    EXPECT_THROW_AT(arquivo.Le([&](const TLinhaEntrada&) {
                      std::filesystem::resize_file(caminho, 0);
                      return true;
                    }),
                    EArquivo, mensagem, caminho, 0);
  }
}

// A file that begins with a great many blank lines is read as any other, its lines
// numbered as they stand.
TEST_F(ArquivoEntrada, ManyBlankLinesBeforeTheFirstRecord) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += "\r\n";
  auto arquivo = TLinhasGuardadas::Carrega(Grava(bytes + "|0000|a|\r\n\n|9999|2|"));
  ASSERT_EQ(arquivo.QuantidadeLinhas(), 2u);
  EXPECT_EQ(arquivo.Linha(0).Numero, 300001);
  EXPECT_EQ(arquivo.Linha(1).Numero, 300003);
}

// A line longer than any of the layout (a file cut into one huge line, a binary file)
// fails at its number without being held whole.
TEST_F(ArquivoEntrada, ALineLongerThanAnyOfTheLayoutFails) {
  const std::string caminho =
      Grava("|0000|a|\r\n\r\n|C100|" + std::string((std::size_t{4} << 20) + 100, 'x') + "|\r\n|9999|3|\r\n");
  EXPECT_THROW_AT(TLinhasGuardadas::Carrega(caminho), EUnificacao,
                  "Linha longa demais: mais de 4 MB sem um fim de linha, e nenhum registro do leiaute chega a tanto.",
                  caminho, 3);
}

// Line numbers past 2^31 reach the error whole.
TEST(LeitorTabela, AnErrorNamesALineNumberPast2To31) {
  const TTratadorLinha tabela[] = {{"0001", [](const TListaCampos& c) { StrToInt(c[2]); }}};
  TLeitorTabela leitor(tabela);
  const long long numero = (1LL << 31) + 7;
  const TLinhaEntrada linha{"|0001|x|", "|0001|x|", numero, CodigoNumerico("0001"), true};
  EXPECT_THROW_AT(leitor.Le(linha, "f.txt"), EConversao, "'x' is not a valid integer value", "f.txt", numero);
}

TEST_F(ArquivoEntrada, StopsAfterThe9999RecordOfASignedFile) {
  auto arquivo = TLinhasGuardadas::Carrega(Grava("|9990|2|\r\n|9999|2|\r\nSBRCAAEPDR\x01\x02\r\n|0000|x|\r\n"));
  ASSERT_EQ(arquivo.QuantidadeLinhas(), 2u);
  EXPECT_EQ(arquivo.Linha(1).Texto, "|9999|2|");
}

TEST_F(ArquivoEntrada, DecodesWindows1252) {
  auto arquivo = TLinhasGuardadas::Carrega(Grava("|0150|JO\xC3O \x80|\r\n"));
  EXPECT_EQ(arquivo.Linha(0).Texto, "|0150|JOÃO €|");
}

// The window shows this name when a headquarters file is chosen.
TEST_F(ArquivoEntrada, CompanyNameIsField8OfTheFirstLine) {
  const struct {
    const char* conteudo;
    const char* nome;  // nullptr: the file is refused
  } casos[] = {
      {"|0000|006|0|||01012025|31012025|PADARIA S\xC3O JO\xC3O|11222333000181|SP|\r\n|9999|2|\r\n", "PADARIA SÃO JOÃO"},
      {"|0000|006|0|||01012025|31012025||11222333000181|\n", ""},
      // Nine items, the last one without its closing "|"; the line ends at a lone CR.
      {"|0000|006|0|||01012025|31012025|EMPRESA\r|ALEM|", "EMPRESA"},
      // Eight items: the closing "|" adds none.
      {"|0000|006|0|||01012025|31012025|\r\n|9999|2|\r\n", nullptr},
      // Only the first line is read.
      {"|0001|0|\r\n|0000|006|0|||01012025|31012025|EMPRESA|11222333000181|\r\n", nullptr},
      {"PADARIA SAO JOAO\r\n", nullptr},
      {"", nullptr},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.conteudo);
    const std::string caminho = Grava(caso.conteudo);
    if (caso.nome != nullptr) {
      EXPECT_EQ(LeNomeEmpresa(caminho), caso.nome);
    } else {
      EXPECT_THROW_AT(LeNomeEmpresa(caminho), EVantrel, "Arquivo Inválido.", caminho, 1);
    }
  }
  const std::string ausente = (mPasta / "nao_existe.txt").string();
  EXPECT_THROW_AT(LeNomeEmpresa(ausente), EArquivo, "File not found", ausente, 0);
}

TEST_F(ArquivoEntrada, ErrorsWhileALineIsHandledNameTheFileAndLine) {
  const std::string caminho = Grava("|0000|1|\r\n\r\n|0001|x|\r\nassinatura sem pipes\r\n");
  auto arquivo = TLinhasGuardadas::Carrega(caminho);
  std::vector<std::string> codigos;
  const TTratadorLinha anota[] = {{"0000", [&](const TListaCampos& c) { codigos.emplace_back(c[1]); }}};
  // Every line needs a code, even those no row takes.
  EXPECT_THROW_AT(PercorreLinhas(arquivo, anota), EListaIndice, "List index out of bounds (1)", caminho, 4);
  EXPECT_EQ(codigos, std::vector<std::string>{"0000"});
  const TTratadorLinha converte[] = {{"0001", [](const TListaCampos& c) { StrToInt(c[2]); }}};
  EXPECT_THROW_AT(PercorreLinhas(arquivo, converte), EConversao, "'x' is not a valid integer value", caminho, 3);
}

TEST_F(ArquivoEntrada, EveryMatchingRowRunsInTableOrderOnARange) {
  auto arquivo = TLinhasGuardadas::Carrega(Grava("|A|1|\n|B|2|\n|A|3|\n|C|4|\n"));
  std::string lidos;
  const TTratadorLinha tabela[] = {
      {"A", [&](const TListaCampos& c) { lidos += "a" + std::string(c[2]); }},
      {"B", [&](const TListaCampos& c) { lidos += "b" + std::string(c[2]); }},
      {"A", [&](const TListaCampos& c) { lidos += "A" + std::string(c[2]); }},
  };
  PercorreLinhas(arquivo, tabela);
  EXPECT_EQ(lidos, "a1A1b2a3A3");
  lidos.clear();
  PercorreLinhas(arquivo, tabela, 1, 2);
  EXPECT_EQ(lidos, "b2a3A3");
  lidos.clear();
  PercorreLinhas(arquivo, tabela, 2, 100);
  EXPECT_EQ(lidos, "a3A3");
}

// A table of one block's codes reads that block's lines, wherever the file puts them,
// and still meets a line without a code anywhere, before or after them.
TEST_F(ArquivoEntrada, ATableReadsItsBlocksLinesAndMeetsALineWithoutACode) {
  const struct {
    const char* bytes;
    const char* lidos;
    int linhaSemCodigo;  // 0: none
  } casos[] = {
      {"|0000|0|\n|A100|1|\n|C100|2|\n|A170|3|\n|C100|4|\n|9999|5|\n", "A100:1 A170:3 ", 0},
      {"|A100|1|\n|C100|2|\nsem codigo\n|A170|4|\n", "A100:1 ", 3},
      {"sem codigo\n|A100|2|\n", "", 1},
      {"|A100|1|\n|A170|2|\n|C100|3|\nsem codigo\n", "A100:1 A170:2 ", 4},
      {"|C100|1|\n|C170|2|\n", "", 0},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.bytes);
    const std::string caminho = Grava(c.bytes);
    auto arquivo = TLinhasGuardadas::Carrega(caminho);
    std::string lidos;
    const auto anota = [&](const TListaCampos& campos) {
      lidos += std::string(campos[1]) + ":" + std::string(campos[2]) + " ";
    };
    const TTratadorLinha tabela[] = {{"A100", anota}, {"A170", anota}};
    if (c.linhaSemCodigo == 0) {
      PercorreLinhas(arquivo, tabela);
    } else {
      EXPECT_THROW_AT(PercorreLinhas(arquivo, tabela), EListaIndice, "List index out of bounds (1)", caminho,
                      c.linhaSemCodigo);
    }
    EXPECT_EQ(lidos, c.lidos);
  }
}

// Each line a row takes is marked with the row's destination; a line of the block that
// no row takes goes to the block's own handler, which keeps it (marked as carried) or
// leaves it unmarked, and the block's lines are met even when no row is of the block.
TEST_F(ArquivoEntrada, EachLineTakenIsMarkedWithWhatItBecame) {
  auto arquivo =
      TLinhasGuardadas::Carrega(Grava("|A100|1|\n|I010|2|\n|A170|3|\n|I999|4|\n|C100|5|\n\n|I100|7|\n|I010|8|\n"));
  const TTratadorLinha tabela[] = {
      {"A100", [](const TListaCampos&) {}, TDestinoLinha::Unida},
      {"A170", [](const TListaCampos&) {}},
  };
  PercorreLinhas(arquivo, tabela);
  std::string outras;
  const TTratadorOutras doBloco{'I', [&](const TListaCampos& c) {
    outras += std::string(c[1]) + ":" + std::to_string(c.Linha()) + " ";
    return c[1] != "I999";
  }};
  PercorreLinhas(arquivo, {}, doBloco);
  EXPECT_EQ(outras, "I010:2 I999:4 I100:7 I010:8 ");
  using D = TDestinoLinha;
  std::vector<TDestinoLinha> destinos;
  for (std::size_t i = 0; i < arquivo.QuantidadeLinhas(); ++i) destinos.push_back(arquivo.Destino(i));
  EXPECT_EQ(destinos, (std::vector<TDestinoLinha>{D::Unida, D::Carregada, D::Carregada, D::Nenhum, D::Nenhum,
                                                  D::Carregada, D::Carregada}));
}

TEST(CodigoDaLinha, IsFieldOneOfTheFieldList) {
  for (const char* linha : {"|C170|1|", "|C170", "x|C170|", "||", "|", "abc", "abc|", ""}) {
    const TListaCampos campos(linha);
    if (campos.Count() > 1) {
      EXPECT_EQ(CodigoDaLinha(linha), campos[1]) << linha;
    } else {
      EXPECT_THROW_MSG(CodigoDaLinha(linha), EListaIndice, "List index out of bounds (1)");
    }
  }
}

// The code of a line is field 1 as CodigoNumerico gives it, whether it takes the short
// way of "|" and four characters or not.
TEST(CodigoDeLinha, IsFieldOneAsANumber) {
  using namespace std::string_literals;
  for (const std::string& linha : {"|C170|1|"s, "|9999|"s, "|C1|70|"s, "||C17|"s, "|C17||"s, "|C\0" "70|"s,
                                  "|\xC3\x87" "AB|x"s, "|\xFF\xFF\xFF\xFF|"s, "|ABCDE|"s, "|A|"s, "|C170"s,
                                  "x|C170|"s, "abc"s, ""s}) {
    std::uint32_t esperado = kSemCodigo;
    try {
      esperado = CodigoNumerico(CodigoDaLinha(linha));
    } catch (const EListaIndice&) {
    }
    EXPECT_EQ(CodigoDeLinha(linha), esperado) << ::testing::PrintToString(linha);
  }
  EXPECT_EQ(CodigoDeLinha("|C170|1|"), CodigoNumerico("C170"));
  EXPECT_EQ(CodigoDeLinha("|C\0" "70|"s), kCodigoOutro);
}

TEST_F(ArquivoEntrada, MissingFileNamesTheFile) {
  const std::string ausente = (mPasta / "nao_existe.txt").string();
  EXPECT_THROW_AT(TLinhasGuardadas::Carrega(ausente), EArquivo, "File not found", ausente, 0);
}

// A folder, a FIFO or a device is refused by every way of reading an input, before it
// is read: a folder gave std::bad_alloc, and a FIFO without a writer would be waited on.
TEST(ArquivoEntradaErros, APathThatIsNotARegularFileIsRefusedByName) {
  std::string pasta = (std::filesystem::temp_directory_path() / "vantrel_especiais_XXXXXX").string();
  ASSERT_NE(::mkdtemp(pasta.data()), nullptr);
  const std::string fifo = pasta + "/filial.fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string caminho;
    std::string mensagem;
  } casos[] = {
      {pasta, "O arquivo de entrada não é um arquivo comum: é uma pasta."},
      {fifo, "O arquivo de entrada não é um arquivo comum: é um FIFO."},
      {"/dev/null", "O arquivo de entrada não é um arquivo comum: é um dispositivo."},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caminho);
    EXPECT_THROW_AT(VerificaArquivoEntrada(c.caminho), EArquivo, c.mensagem, c.caminho, 0);
    EXPECT_THROW_AT(TLinhasGuardadas::Carrega(c.caminho), EArquivo, c.mensagem, c.caminho, 0);
    EXPECT_THROW_AT(LePrimeiraLinha(c.caminho), EArquivo, c.mensagem, c.caminho, 0);
    EXPECT_THROW_AT(LePrimeiraLinhaNaoVazia(c.caminho), EArquivo, c.mensagem, c.caminho, 0);
  }
  std::filesystem::remove_all(pasta);
}

}  // namespace

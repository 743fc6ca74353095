#include "common/Explicacoes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "common/errors.h"
#include "engine/FuncoesVantrel.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder with one small file in it, removed at the end.
class Explicacoes : public ::testing::Test {
protected:
  void SetUp() override {
    pasta_ = fs::temp_directory_path() /
             ("vantrel-explicacoes-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(pasta_);
    fs::create_directories(pasta_);
    std::ofstream(pasta_ / "matriz.txt") << "|0000|006|\r\n";
  }
  void TearDown() override { fs::remove_all(pasta_); }
  std::string Caminho(const std::string& nome) const { return (pasta_ / nome).string(); }

  fs::path pasta_;
};

// The error that a call raises, as the faces receive it.
std::string ExplicacaoDe(const std::function<void()>& chamada) {
  try {
    chamada();
  } catch (const EVantrel& erro) {
    return ExplicacaoDoErro(erro);
  }
  ADD_FAILURE() << "no error raised";
  return {};
}

// Each kind of message of reading a file, raised where the system raises it, has its
// own explanation: it says what the kind means and nothing of the others, and it
// carries what tells this case apart (the field asked, the file).
TEST_F(Explicacoes, EveryReadingMessageHasItsOwnExplanation) {
  // What each kind's explanation says, and only it.
  const std::string tipos[] = {
      "não existe nela",    "número inteiro",     "casas decimais", "ddmmaaaa", "não foi encontrado",
      "não é uma pasta",    "falta de permissão", "espaço livre",   "cota",     "tamanho máximo",
      "só permite leitura", "disco falhou",       "longo demais"};
  enum { Lista, Inteiro, Decimal, Data, NaoEncontrado, Caminho_, Acesso, Cheio, Cota, Grande, SoLeitura, ES, Longo };
  const std::string pastaComoArquivo = Caminho("matriz.txt") + "/filial.txt";
  const struct {
    const char* caso;
    std::function<void()> chamada;
    int tipo;
    std::string detalhe;
  } casos[] = {
      {"short line", [] { (void)TListaCampos("|C170|1|ITEM01||")[5]; }, Lista, "o campo 5 "},
      {"line without a record code", [] { (void)TListaCampos("ASSINATURA")[1]; }, Lista, "o campo 1 "},
      {"integer", [] { (void)StrToInt("12 "); }, Inteiro, ""},
      {"empty integer", [] { (void)StrToInt(""); }, Inteiro, ""},
      {"64-bit integer", [] { (void)StrToInt64("1,5"); }, Inteiro, ""},
      {"decimal", [] { (void)ConverteDecimal("12,3,4"); }, Decimal, ""},
      {"date", [] { (void)ConverteData("31022025"); }, Data, ""},
      {"empty date", [] { (void)ConverteData(""); }, Data, ""},
      {"file not found", [this] { (void)LePrimeiraLinha(Caminho("nao-existe.txt")); }, NaoEncontrado,
       "\"" + Caminho("nao-existe.txt") + "\""},
      {"path not found", [&] { (void)LePrimeiraLinha(pastaComoArquivo); }, Caminho_, "\"" + pastaComoArquivo + "\""},
      {"access denied", [this] { RaiseArquivo(Caminho("matriz.txt"), EACCES); }, Acesso,
       "\"" + Caminho("matriz.txt") + "\""},
      {"disk full", [] { RaiseArquivo("saida.txt", ENOSPC); }, Cheio, "\"saida.txt\""},
      {"quota", [] { RaiseArquivo("saida.txt", EDQUOT); }, Cota, "\"saida.txt\""},
      {"file-size limit", [] { RaiseArquivo("saida.txt", EFBIG); }, Grande, "\"saida.txt\""},
      {"read-only disk", [] { RaiseArquivo("saida.txt", EROFS); }, SoLeitura, "\"saida.txt\""},
      {"failing disk", [] { RaiseArquivo("filial.txt", EIO); }, ES, "\"filial.txt\""},
      {"name too long", [] { RaiseArquivo("saida.txt", ENAMETOOLONG); }, Longo, "\"saida.txt\""},
  };
  for (const auto& caso : casos) {
    SCOPED_TRACE(caso.caso);
    const std::string explicacao = ExplicacaoDe(caso.chamada);
    for (int tipo = 0; tipo < static_cast<int>(std::size(tipos)); ++tipo) {
      EXPECT_EQ(explicacao.find(tipos[tipo]) != std::string::npos, tipo == caso.tipo)
          << tipos[tipo] << " in: " << explicacao;
    }
    EXPECT_NE(explicacao.find(caso.detalhe), std::string::npos) << explicacao;
    // No placeholder is left in the text.
    EXPECT_EQ(explicacao.find('%'), std::string::npos) << explicacao;
  }
}

TEST_F(Explicacoes, AFileErrorWithoutItsFileStillReads) {
  EXPECT_EQ(Explicacao("File not found", "").rfind("O arquivo indicado não foi encontrado.", 0), 0U);
}

// Messages that explain themselves, or that only look like a known one, get nothing.
TEST_F(Explicacoes, OtherMessagesHaveNone) {
  const char* mensagens[] = {
      "Registro 0001 não encontrado.",
      "Arquivo Inválido.",
      "O arquivo de saída não pode ser um dos arquivos de entrada.",
      "Too many open files",
      "File not found: matriz.txt",
      "' is not a valid date",
      "List index out of bounds",
      "",
  };
  for (const char* mensagem : mensagens) {
    EXPECT_EQ(Explicacao(mensagem, "matriz.txt"), "") << mensagem;
  }
  EXPECT_EQ(ExplicacaoDoErro(std::runtime_error("File not found")), Explicacao("File not found", ""));
  EXPECT_EQ(ExplicacaoDoErro(std::bad_alloc()), "");
}

// A reading error names its record and field, keeps its explanation, and quotes the
// field as the line holds it where the message shows it otherwise (a date read as
// dd/mm/yyyy, a decimal without its thousands separators).
TEST_F(Explicacoes, AReadingErrorNamesItsFieldAndQuotesItAsTheLineHoldsIt) {
  const struct {
    const char* caso;
    std::function<void()> conversao;
    bool temCampo;
    std::string comoEsta;
    std::string mensagem;
    std::string tipo;    // what the kind's explanation says
    std::string citado;  // the sentence that quotes the field; empty: none
  } casos[] = {
      {"date", [] { (void)ConverteData("32012025"); }, true, "32012025",
       "Registro C100, campo 10 (DT_DOC): '32/01/2025' is not a valid date", "ddmmaaaa",
       "Na linha, o campo está escrito assim: \"32012025\"."},
      {"grouped decimal", [] { (void)ConverteDecimal("1.500,0,0"); }, true, "1.500,0,0",
       "Registro C100, campo 10 (DT_DOC): '1500,0,0' is not a valid floating point value", "casas decimais",
       "Na linha, o campo está escrito assim: \"1.500,0,0\"."},
      {"integer shown as held", [] { (void)StrToInt("1a"); }, true, "1a",
       "Registro C100, campo 10 (DT_DOC): '1a' is not a valid integer value", "número inteiro", ""},
      {"empty integer", [] { (void)StrToInt(""); }, true, "",
       "Registro C100, campo 10 (DT_DOC): '' is not a valid integer value", "número inteiro", ""},
      {"short line", [] { (void)TListaCampos("|C100|0|")[10]; }, false, "",
       "Registro C100, campo 10 (DT_DOC): List index out of bounds (10)", "não existe nela", ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    try {
      c.conversao();
      ADD_FAILURE() << "no error raised";
    } catch (EVantrel& erro) {
      erro.NomeiaCampo("Registro C100, campo 10 (DT_DOC): ", c.temCampo, c.comoEsta);
      // A field named once stays named.
      erro.NomeiaCampo("Registro C170, campo 2 (NUM_ITEM): ", true, "outro");
      EXPECT_EQ(std::string(erro.what()), c.mensagem);
      const std::string explicacao = ExplicacaoDoErro(erro);
      EXPECT_NE(explicacao.find(c.tipo), std::string::npos) << explicacao;
      EXPECT_EQ(explicacao.find("Na linha") != std::string::npos, !c.citado.empty()) << explicacao;
      if (!c.citado.empty()) {
        EXPECT_TRUE(explicacao.ends_with(c.citado)) << explicacao;
      }
    }
  }
}

}  // namespace

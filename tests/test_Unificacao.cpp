#include "engine/Unificacao.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;

std::string Cabecalho(const std::string& periodo, const std::string& cnpj) {
  return "|0000|006|0|||" + periodo + "|EMPRESA|" + cnpj + "|SP|3550308||00|2|\r\n";
}

std::string Arquivo(const std::string& cabecalho, const std::string& estabelecimento) {
  return cabecalho + "|0001|0|\r\n|0140|" + estabelecimento + "|EMPRESA|11222333000181|SP||3550308|||\r\n|9999|4|\r\n";
}

const std::string kPeriodo = "01012025|31012025";

// The files of the cases, by name; "saida.txt" exists before each run.
const std::map<std::string, std::string> kArquivos = {
    {"matriz.txt", Arquivo(Cabecalho(kPeriodo, "11222333000181"), "MATRIZ")},
    {"filial.txt", Arquivo(Cabecalho(kPeriodo, "11222333000262"), "FILIAL")},
    {"sem_0000.txt", "\r\n|0001|0|\r\n"},
    {"vazia.txt", ""},
    {"outra_empresa.txt", Arquivo(Cabecalho(kPeriodo, "99888777000162"), "OUTRA")},
    {"outro_periodo.txt", Arquivo(Cabecalho("01022025|28022025", "11222333000262"), "FEV")},
    {"cabecalho_curto.txt", "|0000|006|0|||01012025|\r\n"},
    {"saida.txt", "ANTERIOR\r\n"},
};

struct CasoVerificacao {
  const char* nome;
  std::vector<std::string> filiais;  // after the headquarters, matriz.txt
  std::string saida;
  std::string mensagem;              // empty: the run succeeds
  std::string local;                 // the file the error names
  int linha;
};

void PrintTo(const CasoVerificacao& caso, std::ostream* os) { *os << caso.nome; }

class VerificacoesDaUnificacao : public testing::TestWithParam<CasoVerificacao> {
protected:
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "vantrel_unifica_XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    MPasta = modelo;
    for (const auto& [nome, bytes] : kArquivos) std::ofstream(MPasta / nome, std::ios::binary) << bytes;
    fs::create_directory(MPasta / "sub");
    fs::create_symlink("filial.txt", MPasta / "link_filial.txt");
    fs::create_hard_link(MPasta / "filial.txt", MPasta / "sub" / "copia_fisica.txt");
    ASSERT_EQ(::mkfifo((MPasta / "fifo").c_str(), 0600), 0);
    ASSERT_EQ(::chdir(MPasta.c_str()), 0);
  }
  void TearDown() override {
    ASSERT_EQ(::chdir(fs::temp_directory_path().c_str()), 0);
    fs::remove_all(MPasta);
  }
  static std::string Le(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
  fs::path MPasta;
};

// Each mistake is refused before any record is read (no step has started), naming its
// file, in a fixed order (output, the same file twice, unreadable inputs, headers,
// company and period); the inputs and an existing output stay as they were. A run that
// passes the checks tells every step, in order.
TEST_P(VerificacoesDaUnificacao, RefusesEachMistakeByNameInOrder) {
  const CasoVerificacao& c = GetParam();
  std::vector<std::string> entradas{"matriz.txt"};
  entradas.insert(entradas.end(), c.filiais.begin(), c.filiais.end());
  std::vector<std::string_view> etapas;
  const auto anota = [&](std::string_view etapa) { etapas.push_back(etapa); };
  if (c.mensagem.empty()) {
    UnificaArquivos("matriz.txt", entradas, c.saida, anota);
    EXPECT_NE(Le(MPasta / c.saida), kArquivos.at("saida.txt"));
    EXPECT_EQ(etapas, std::vector<std::string_view>(kEtapasUnificacao.begin(), kEtapasUnificacao.end()));
  } else {
    try {
      UnificaArquivos("matriz.txt", entradas, c.saida, anota);
      ADD_FAILURE() << "no error";
    } catch (const EVantrel& e) {
      EXPECT_EQ(std::string(e.what()), c.mensagem);
      EXPECT_EQ(e.Arquivo(), c.local);
      EXPECT_EQ(e.Linha(), c.linha);
    }
    EXPECT_EQ(Le(MPasta / "saida.txt"), kArquivos.at("saida.txt"));
    EXPECT_EQ(etapas, std::vector<std::string_view>{});
  }
  for (const auto& [nome, bytes] : kArquivos) {
    if (nome != "saida.txt") {
      EXPECT_EQ(Le(MPasta / nome), bytes) << nome;
    }
  }
}

const std::string kMesmaDaMatriz = "O arquivo da filial é o mesmo arquivo da matriz (\"matriz.txt\").";
const std::string kMesmaDaFilial = "O arquivo da filial é o mesmo arquivo de outra filial (\"filial.txt\").";
const std::string kFilialSem0000 = "O arquivo da filial não começa com o registro 0000.";
const std::string kOutraEmpresa =
    "O arquivo da filial é de outra empresa: a raiz do CNPJ é 99888777, e a da matriz é 11222333.";

INSTANTIATE_TEST_SUITE_P(
    Casos, VerificacoesDaUnificacao,
    testing::Values(
        CasoVerificacao{"another establishment of the company", {"filial.txt"}, "saida.txt", "", "", 0},
        CasoVerificacao{"headquarters again through ./", {"./matriz.txt"}, "saida.txt", kMesmaDaMatriz,
                        "./matriz.txt", 0},
        CasoVerificacao{"branch twice", {"filial.txt", "filial.txt"}, "saida.txt", kMesmaDaFilial, "filial.txt", 0},
        CasoVerificacao{"branch again through a link", {"filial.txt", "link_filial.txt"}, "saida.txt",
                        kMesmaDaFilial, "link_filial.txt", 0},
        CasoVerificacao{"branch again through a hard link", {"filial.txt", "sub/copia_fisica.txt"}, "saida.txt",
                        kMesmaDaFilial, "sub/copia_fisica.txt", 0},
        CasoVerificacao{"branch again spelt another way", {"filial.txt", "sub/../filial.txt"}, "saida.txt",
                        kMesmaDaFilial, "sub/../filial.txt", 0},
        CasoVerificacao{"empty branch", {"vazia.txt"}, "saida.txt", kFilialSem0000, "vazia.txt", 0},
        CasoVerificacao{"branch without 0000 names its first line", {"sem_0000.txt"}, "saida.txt", kFilialSem0000,
                        "sem_0000.txt", 2},
        CasoVerificacao{"branch of another company", {"outra_empresa.txt"}, "saida.txt", kOutraEmpresa,
                        "outra_empresa.txt", 1},
        CasoVerificacao{"branch of another period",
                        {"outro_periodo.txt"},
                        "saida.txt",
                        "O arquivo da filial é de outro período: 01/02/2025 a 28/02/2025, e o da matriz é "
                        "01/01/2025 a 31/01/2025.",
                        "outro_periodo.txt",
                        1},
        CasoVerificacao{"branch header without the CNPJ", {"cabecalho_curto.txt"}, "saida.txt",
                        "List index out of bounds (9)", "cabecalho_curto.txt", 1},
        // The order of the checks.
        CasoVerificacao{"output first", {"filial.txt", "filial.txt"}, "fifo",
                        "O arquivo de saída não é um arquivo comum: é um FIFO.", "fifo", 0},
        CasoVerificacao{"output that is an input before a repeat", {"filial.txt", "filial.txt"}, "link_filial.txt",
                        "O arquivo de saída não pode ser um dos arquivos de entrada.", "link_filial.txt", 0},
        CasoVerificacao{"a repeat before a missing file", {"nao_existe.txt", "./filial.txt", "filial.txt"},
                        "saida.txt", "O arquivo da filial é o mesmo arquivo de outra filial (\"./filial.txt\").",
                        "filial.txt", 0},
        CasoVerificacao{"a file that cannot be read before any header", {"sem_0000.txt", "sub"}, "saida.txt",
                        "O arquivo de entrada não é um arquivo comum: é uma pasta.", "sub", 0},
        CasoVerificacao{"every header before any company", {"outra_empresa.txt", "sem_0000.txt"}, "saida.txt",
                        kFilialSem0000, "sem_0000.txt", 2}),
    [](const auto& caso) {
      std::string nome;
      for (const char ch : std::string(caso.param.nome)) nome += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return nome;
    });

// Every line of every input is carried, merged, rebuilt or reported, and the run knows
// which: on files that hold each kind (the whole-file case "todas_as_linhas"), the
// counts of each file add up to its lines, and the reported ones are listed by record
// code with their first file and line.
TEST(RelatorioDaUnificacao, AccountsForEveryLineOfEveryFile) {
  const std::string caso = VANTREL_FIXTURES "/../e2e/todas_as_linhas/";
  const std::string matriz = caso + "matriz.txt";
  const std::string filial = caso + "filial.txt";
  const TPastaTemporaria pasta;
  const TRelatorioLinhas relatorio =
      UnificaArquivos(matriz, {matriz, filial}, (pasta / "saida.txt").string()).Relatorio;

  ASSERT_EQ(relatorio.Arquivos.size(), 2u);
  const struct {
    std::string arquivo;
    std::size_t linhas, carregadas, unidas, refeitas, relatadas;
  } esperados[] = {
      // The header, the establishments and their records; the company's records that
      // merge over the files (0111, M100, the two P200, 1020); the openers, closers and
      // block 9; 0035, C999 and M110.
      {matriz, 59, 30, 5, 21, 3},
      // The establishments and their records; 0111 and P200; the header and the
      // structure; a line without a code and 1300.
      {filial, 43, 16, 2, 23, 2},
  };
  for (std::size_t i = 0; i < 2; ++i) {
    const TLinhasDoArquivo& a = relatorio.Arquivos[i];
    const auto& e = esperados[i];
    EXPECT_EQ(a.Arquivo, e.arquivo);
    EXPECT_EQ(a.Carregadas + a.Unidas + a.Refeitas + a.Relatadas, e.linhas) << a.Arquivo;
    EXPECT_EQ((std::vector<std::size_t>{a.Carregadas, a.Unidas, a.Refeitas, a.Relatadas}),
              (std::vector<std::size_t>{e.carregadas, e.unidas, e.refeitas, e.relatadas}))
        << a.Arquivo;
  }

  std::vector<std::string> relatadas;
  for (const TLinhasRelatadas& r : relatorio.Relatadas()) {
    relatadas.push_back(r.Codigo + (r.DoLeiaute ? "" : "?") + " " + std::to_string(r.Quantidade) + " " + r.Arquivo +
                        ":" + std::to_string(r.Linha));
  }
  EXPECT_EQ(relatadas, (std::vector<std::string>{"0035 1 " + matriz + ":3", "C999? 1 " + matriz + ":25",
                                                 "M110 1 " + matriz + ":43", "? 1 " + filial + ":24",
                                                 "1300 1 " + filial + ":39"}));
}

// A list of inputs that does not begin with the headquarters (only the branches, or
// none) is read with the headquarters first: its lines are consolidated as when the
// list names it.
TEST(RelatorioDaUnificacao, TheHeadquartersIsReadWhenTheListLeavesItOut) {
  const std::string caso = VANTREL_FIXTURES "/../e2e/todas_as_linhas/";
  const std::string matriz = caso + "matriz.txt";
  const std::string filial = caso + "filial.txt";
  const TPastaTemporaria pasta;
  const auto consolida = [&](const std::vector<std::string>& filiais, const std::string& nome) {
    const std::string saida = (pasta / nome).string();
    const std::size_t arquivos = filiais.empty() || filiais.front() != matriz ? filiais.size() + 1 : filiais.size();
    EXPECT_EQ(UnificaArquivos(matriz, filiais, saida).Relatorio.Arquivos.size(), arquivos) << nome;
    std::ifstream f(saida, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  };
  EXPECT_EQ(consolida({filial}, "sem_matriz.txt"), consolida({matriz, filial}, "com_matriz.txt"));
  const std::string soMatriz = consolida({}, "so_a_matriz.txt");
  EXPECT_NE(soMatriz.find("|C100|"), std::string::npos);
}

// With the strict option, a line the consolidated file would not take is an error: the
// report is its message, and nothing is written.
TEST(RelatorioDaUnificacao, TheStrictRunRefusesWhatItWouldReport) {
  const std::string caso = VANTREL_FIXTURES "/../e2e/todas_as_linhas/";
  const TPastaTemporaria pasta;
  const std::string saida = (pasta / "saida.txt").string();
  std::ofstream(saida, std::ios::binary) << "ANTERIOR";
  const std::vector<std::string> entradas{caso + "matriz.txt", caso + "filial.txt"};
  try {
    UnificaArquivos(entradas[0], entradas, saida, {}, true);
    ADD_FAILURE() << "no error";
  } catch (const EUnificacao& e) {
    EXPECT_TRUE(std::string_view(e.what()).starts_with(
        "Nada foi gravado: o arquivo consolidado não levaria estas linhas:\n  0035: 1 linha ("))
        << e.what();
    EXPECT_FALSE(e.TemLocalizacao());
  }
  std::ifstream f(saida, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), "ANTERIOR");
  EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Caminho()), fs::directory_iterator()), 1);

  // The examples hold no such line: the strict run writes them.
  const std::string exemplos = VANTREL_FIXTURES "/../../examples/";
  const std::vector<std::string> validas{exemplos + "matriz.txt", exemplos + "filial1.txt", exemplos + "filial2.txt"};
  EXPECT_FALSE(UnificaArquivos(validas[0], validas, saida, {}, true).Relatorio.TemRelatadas());
}

// An input cut while the run reads it stops the run, naming it: nothing is written, an
// existing output stays, no temporary file is left.
TEST(RelatorioDaUnificacao, AnInputCutDuringTheRunStopsIt) {
  const std::string caso = VANTREL_FIXTURES "/../e2e/todas_as_linhas/";
  const TPastaTemporaria pasta;
  const std::string matriz = (pasta / "matriz.txt").string();
  const std::string filial = (pasta / "filial.txt").string();
  fs::copy_file(caso + "matriz.txt", matriz);
  fs::copy_file(caso + "filial.txt", filial);
  const std::string saida = (pasta / "saida.txt").string();
  std::ofstream(saida, std::ios::binary) << "ANTERIOR";
  try {
    UnificaArquivos(matriz, {matriz, filial}, saida, [&](std::string_view etapa) {
      if (etapa == "Bloco D") fs::resize_file(filial, fs::file_size(filial) / 2);
    });
    ADD_FAILURE() << "no error";
  } catch (const EArquivo& e) {
    EXPECT_EQ(std::string(e.what()), "O arquivo de entrada mudou durante a unificação.");
    EXPECT_EQ(e.Arquivo(), filial);
  }
  std::ifstream f(saida, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()), "ANTERIOR");
  EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Caminho()), fs::directory_iterator()), 3);
}

}  // namespace

#include "engine/Salvamento.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "common/Explicacoes.h"
#include "test_helpers.h"

namespace {

namespace fs = std::filesystem;

class SalvaLinhasTest : public testing::Test {
protected:
  void SetUp() override {
    std::string modelo = (fs::temp_directory_path() / "vantrel_salva_XXXXXX").string();
    ASSERT_NE(::mkdtemp(modelo.data()), nullptr);
    MPasta = modelo;
  }
  void TearDown() override { fs::remove_all(MPasta); }

  // The names in a folder, sorted: a temporary file left behind shows here.
  static std::vector<std::string> Nomes(const fs::path& pasta) {
    std::vector<std::string> nomes;
    for (const auto& entrada : fs::directory_iterator(pasta)) nomes.push_back(entrada.path().filename().string());
    std::sort(nomes.begin(), nomes.end());
    return nomes;
  }
  std::vector<std::string> Nomes() const { return Nomes(MPasta); }

  static std::string Le(const fs::path& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }

  static void Escreve(const fs::path& caminho, const std::string& bytes) {
    std::ofstream(caminho, std::ios::binary) << bytes;
  }

  fs::path MPasta;
};

TEST_F(SalvaLinhasTest, WritesWindows1252WithCrLfAfterEveryLine) {
  const auto saida = MPasta / "saida.txt";
  SalvaLinhas({"|0000|ção|", "|0450|1|€ e ü\u0081|", "|0450|2|中|"}, saida.string());
  EXPECT_EQ(Le(saida), "|0000|\xE7\xE3o|\r\n|0450|1|\x80 e \xFC\x81|\r\n|0450|2|?|\r\n");
  EXPECT_EQ(Nomes(), std::vector<std::string>{"saida.txt"});
}

TEST_F(SalvaLinhasTest, ReplacesAnExistingFileWhole) {
  const auto saida = MPasta / "saida.txt";
  Escreve(saida, std::string(5000, 'x'));
  SalvaLinhas({"|0000|", "|9999|2|"}, saida.string());
  EXPECT_EQ(Le(saida), "|0000|\r\n|9999|2|\r\n");
  EXPECT_EQ(Nomes(), std::vector<std::string>{"saida.txt"});
}

// The file is written past the system's cache in whole units of 4096 bytes and its
// last bytes through it; every length around those units, a line longer than the
// writer's buffer, and long lines, copied past the processor's caches, starting at
// every place within 64 bytes, give exactly the lines with their CR LF.
TEST_F(SalvaLinhasTest, EveryLengthGivesExactlyItsLines) {
  const std::string longa = "|0150|" + std::string(5u << 20, 'L') + "|";
  // Each line and its CR LF take 3 bytes past a multiple of 64: the 64 lines start at
  // each place once.
  std::vector<std::string> longas{"|0000|"};
  for (int k = 0; k < 64; ++k) longas.push_back(std::string((64u << 10) + 1, static_cast<char>('a' + k % 26)));
  const struct {
    const char* nome;
    std::vector<std::string> linhas;
  } casos[] = {
      {"less than a unit", {"|0000|", "|9999|2|"}},
      {"exactly a unit", {std::string(4094, 'a')}},
      {"a unit and a byte", {std::string(4095, 'a')}},
      {"many blocks and a remainder", std::vector<std::string>(40000, "|C170|" + std::string(95, '9') + "|")},
      {"a line longer than the buffer", {"|0000|", longa, "|0001|1|", longa, "|9999|4|"}},
      {"long lines at every alignment", longas},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    const auto saida = MPasta / "saida.txt";
    SalvaLinhas(TEFD_Linhas(c.linhas), saida.string());
    std::string esperado;
    for (const std::string& linha : c.linhas) esperado += linha + "\r\n";
    EXPECT_TRUE(Le(saida) == esperado) << Le(saida).size() << " bytes, " << esperado.size() << " expected";
  }
}

// Standard output gets the very bytes a file gets, and only them; the lines cross the
// size of a write block.
TEST_F(SalvaLinhasTest, StandardOutputGetsTheBytesOfTheFile) {
  const std::vector<std::string> linhas(12000, "|0150|JOÃO € " + std::string(100, 'P') + "|");
  const auto arquivo = MPasta / "arquivo.txt";
  SalvaLinhas(TEFD_Linhas(linhas), arquivo.string());

  const auto capturada = MPasta / "saida-padrao.txt";
  std::fflush(stdout);
  const int anterior = ::dup(STDOUT_FILENO);
  ASSERT_GE(anterior, 0);
  const int destino = ::open(capturada.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(destino, 0);
  ::dup2(destino, STDOUT_FILENO);
  ::close(destino);
  SalvaLinhas(TEFD_Linhas(linhas), kSaidaPadrao);
  ::dup2(anterior, STDOUT_FILENO);
  ::close(anterior);

  EXPECT_EQ(Le(capturada), Le(arquivo));
  EXPECT_EQ(Le(arquivo).size(), 12000u * 116u);
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"arquivo.txt", "saida-padrao.txt"}));
}

// Given a part at a time, the file is the one the whole would give; a saving left
// before it is concluded leaves the target as it was and no file behind.
TEST_F(SalvaLinhasTest, SavesPartByPartOrNotAtAll) {
  std::vector<std::string> todas;
  for (int i = 0; i < 30000; ++i) todas.push_back("|0150|" + std::to_string(i) + "|JOÃO|");
  const auto inteiro = MPasta / "inteiro.txt";
  SalvaLinhas(TEFD_Linhas(todas), inteiro.string());

  const auto partes = MPasta / "partes.txt";
  {
    TGravacao gravacao(partes.string());
    for (std::size_t i = 0; i < todas.size(); i += 7000) {
      const auto fim = todas.begin() + static_cast<std::ptrdiff_t>(std::min(i + 7000, todas.size()));
      gravacao.Acrescenta(TEFD_Linhas(std::vector<std::string>(todas.begin() + static_cast<std::ptrdiff_t>(i), fim)));
    }
    gravacao.Conclui();
  }
  EXPECT_EQ(Le(partes), Le(inteiro));

  Escreve(MPasta / "anterior.txt", "|0000|ANTIGO|\r\n");
  {
    TGravacao gravacao((MPasta / "anterior.txt").string());
    gravacao.Acrescenta(TEFD_Linhas(todas));
  }
  EXPECT_EQ(Le(MPasta / "anterior.txt"), "|0000|ANTIGO|\r\n");
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"anterior.txt", "inteiro.txt", "partes.txt"}));
}

// A symbolic link as the output is followed: the file it names is written (replaced
// whole, with its permissions kept, or created), the link stays as it was, and no
// temporary file is left in either folder.
TEST_F(SalvaLinhasTest, FollowsASymbolicLinkAndKeepsIt) {
  const struct {
    const char* nome;
    const char* destinoDoLink;  // relative to the output's folder
    const char* arquivoFinal;   // relative to the test's folder
    bool existia;
  } casos[] = {
      {"link to an existing file", "alvo.txt", "saida/alvo.txt", true},
      {"link to a file not yet written", "alvo.txt", "saida/alvo.txt", false},
      {"link to a link in another folder", "../outra/meio.txt", "outra/alvo.txt", true},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(MPasta);
    fs::create_directories(MPasta / "saida");
    fs::create_directories(MPasta / "outra");
    fs::create_symlink("alvo.txt", MPasta / "outra" / "meio.txt");
    if (c.existia) {
      Escreve(MPasta / c.arquivoFinal, "ANTIGO\r\n");
      fs::permissions(MPasta / c.arquivoFinal, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    const auto link = MPasta / "saida" / "consolidado.txt";
    fs::create_symlink(c.destinoDoLink, link);

    SalvaLinhas({"|0000|", "|9999|2|"}, link.string());

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(fs::read_symlink(link), fs::path(c.destinoDoLink));
    EXPECT_EQ(Le(MPasta / c.arquivoFinal), "|0000|\r\n|9999|2|\r\n");
    if (c.existia) {
      EXPECT_EQ(fs::status(MPasta / c.arquivoFinal).permissions(),
                fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    }
    for (const auto& entrada : fs::recursive_directory_iterator(MPasta)) {
      EXPECT_NE(entrada.path().extension(), ".tmp") << entrada.path();
    }
  }
}

// The output is checked before any work: what saving would write, or why it cannot.
TEST_F(SalvaLinhasTest, VerificaSaidaAnswersTheFileWrittenOrRefusesThePath) {
  Escreve(MPasta / "existe.txt", "X");
  fs::create_symlink("existe.txt", MPasta / "link.txt");
  fs::create_symlink("novo.txt", MPasta / "link-novo.txt");
  fs::create_symlink("nao_existe/novo.txt", MPasta / "link-sem-pasta.txt");
  fs::create_directory(MPasta / "pasta");
  ASSERT_EQ(::mkfifo((MPasta / "fifo").c_str(), 0600), 0);
  fs::create_symlink("fifo", MPasta / "link-fifo");
  const std::string p = MPasta.string();
  const struct {
    std::string saida;
    std::string escrito;   // the file answered, when the path is accepted
    std::string mensagem;  // the refusal, otherwise
    std::string local;
  } casos[] = {
      {p + "/existe.txt", p + "/existe.txt", "", ""},
      {p + "/novo.txt", p + "/novo.txt", "", ""},
      {"-", "-", "", ""},
      {p + "/link.txt", p + "/existe.txt", "", ""},
      {p + "/link-novo.txt", p + "/novo.txt", "", ""},
      {p + "/pasta", "", "O arquivo de saída não é um arquivo comum: é uma pasta.", p + "/pasta"},
      {p + "/fifo", "", "O arquivo de saída não é um arquivo comum: é um FIFO.", p + "/fifo"},
      {p + "/link-fifo", "", "O arquivo de saída não é um arquivo comum: é um FIFO.", p + "/link-fifo"},
      {"/dev/null", "", "O arquivo de saída não é um arquivo comum: é um dispositivo.", "/dev/null"},
      {p + "/nao_existe/saida.txt", "", "A pasta do arquivo de saída não existe.", p + "/nao_existe"},
      {p + "/existe.txt/saida.txt", "", "A pasta do arquivo de saída não existe.", p + "/existe.txt"},
      {p + "/link-sem-pasta.txt", "", "A pasta do arquivo de saída não existe.", p + "/nao_existe"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.saida);
    if (c.mensagem.empty()) {
      EXPECT_EQ(fs::path(VerificaSaida(c.saida)).lexically_normal(), fs::path(c.escrito).lexically_normal());
    } else {
      EXPECT_THROW_AT(VerificaSaida(c.saida), EArquivo, c.mensagem, c.local, 0);
    }
  }
  EXPECT_EQ(Nomes(), (std::vector<std::string>{"existe.txt", "fifo", "link-fifo", "link-novo.txt", "link-sem-pasta.txt",
                                               "link.txt", "pasta"}));
}

// Limits the size of the files this process writes, so that a write fails even for
// root; the signal that the limit raises is ignored meanwhile.
class LimiteTamanhoArquivo {
public:
  explicit LimiteTamanhoArquivo(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &MAnterior);
    MSinal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite = MAnterior;
    limite.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~LimiteTamanhoArquivo() {
    ::setrlimit(RLIMIT_FSIZE, &MAnterior);
    std::signal(SIGXFSZ, MSinal);
  }
  LimiteTamanhoArquivo(const LimiteTamanhoArquivo&) = delete;
  LimiteTamanhoArquivo& operator=(const LimiteTamanhoArquivo&) = delete;

private:
  rlimit MAnterior{};
  void (*MSinal)(int) = SIG_DFL;
};

// A failed save names the path (or, for a missing folder, the folder), leaves what was
// at the target as it was and leaves no temporary file behind.
TEST_F(SalvaLinhasTest, FailureNamesThePathAndLeavesTheTargetAsItWas) {
  const std::vector<std::string> linhas(20000, "|0150|" + std::string(100, 'P') + "|");
  const struct {
    const char* nome;
    std::function<fs::path(const fs::path&)> prepara;
    bool limitaTamanho;
    std::vector<std::string> nomesDepois;
    const char* mensagem;  // empty: the system's text of the failure
    const char* local;     // relative to the folder; empty: the target
  } casos[] = {
      {"missing directory",
       [](const auto& pasta) { return pasta / "nao_existe" / "saida.txt"; },
       false,
       {},
       "A pasta do arquivo de saída não existe.",
       "nao_existe"},
      {"target is a directory",
       [](const auto& pasta) {
         fs::create_directory(pasta / "saida.txt");
         Escreve(pasta / "saida.txt" / "dentro.txt", "X");
         return pasta / "saida.txt";
       },
       false,
       {"saida.txt"},
       "O arquivo de saída não é um arquivo comum: é uma pasta.",
       ""},
      {"target is a FIFO",
       [](const auto& pasta) {
         ::mkfifo((pasta / "saida.txt").c_str(), 0600);
         return pasta / "saida.txt";
       },
       false,
       {"saida.txt"},
       "O arquivo de saída não é um arquivo comum: é um FIFO.",
       ""},
      {"write fails over an existing file",
       [](const auto& pasta) {
         Escreve(pasta / "saida.txt", "|0000|ANTIGO|\r\n");
         return pasta / "saida.txt";
       },
       true,
       {"saida.txt"},
       "File too large",
       ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nome);
    fs::remove_all(MPasta);
    fs::create_directory(MPasta);
    const auto alvo = c.prepara(MPasta);
    const auto tipo = fs::symlink_status(alvo).type();
    const std::string antes = tipo == fs::file_type::regular ? Le(alvo) : std::string();
    try {
      const auto limite = c.limitaTamanho ? std::make_unique<LimiteTamanhoArquivo>(64 * 1024) : nullptr;
      SalvaLinhas(TEFD_Linhas(linhas), alvo.string());
      ADD_FAILURE() << "no EArquivo";
    } catch (const EArquivo& e) {
      EXPECT_EQ(e.Arquivo(), *c.local != '\0' ? (MPasta / c.local).string() : alvo.string());
      if (*c.mensagem != '\0') {
        EXPECT_EQ(std::string(e.what()), c.mensagem);
      } else {
        EXPECT_FALSE(std::string(e.what()).empty());
      }
    }
    EXPECT_EQ(Nomes(), c.nomesDepois);
    EXPECT_EQ(fs::symlink_status(alvo).type(), tipo);
    if (tipo == fs::file_type::regular) {
      EXPECT_EQ(Le(alvo), antes);
    }
    if (tipo == fs::file_type::directory) {
      EXPECT_EQ(Le(alvo / "dentro.txt"), "X");
    }
  }
}

// A run interrupted by a signal, wherever its temporary file is (unnamed, or named on a
// file system without unnamed files), removes it, says so and ends as the signal ends a
// process; the file it would have replaced stays as it was.
TEST_F(SalvaLinhasTest, AnInterruptedSavingLeavesNothingBehind) {
  const std::vector<std::string> linhas(20000, "|0150|" + std::string(100, 'P') + "|");
  for (const int sinal : {SIGINT, SIGTERM, SIGHUP}) {
    for (const bool comNome : {false, true}) {
      SCOPED_TRACE(std::string(strsignal(sinal)) + (comNome ? ", named" : ", unnamed"));
      fs::remove_all(MPasta);
      fs::create_directory(MPasta);
      Escreve(MPasta / "saida.txt", "|0000|ANTIGO|\r\n");
      std::fflush(nullptr);
      const pid_t filho = ::fork();
      ASSERT_GE(filho, 0);
      if (filho == 0) {
        const int aviso = ::open((MPasta / "aviso").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(aviso, STDERR_FILENO);
        TrataInterrupcoes("interrompida\n");
        TGravacao gravacao((MPasta / "saida.txt").string(), comNome);
        gravacao.Acrescenta(TEFD_Linhas(linhas));
        // The named file is there when the signal comes.
        if (Nomes().size() != (comNome ? 3u : 2u)) ::_exit(99);
        ::raise(sinal);
        ::_exit(98);
      }
      int estado = 0;
      ASSERT_EQ(::waitpid(filho, &estado, 0), filho);
      ASSERT_TRUE(WIFSIGNALED(estado)) << "exit " << WEXITSTATUS(estado);
      EXPECT_EQ(WTERMSIG(estado), sinal);
      EXPECT_EQ(Nomes(), (std::vector<std::string>{"aviso", "saida.txt"}));
      EXPECT_EQ(Le(MPasta / "saida.txt"), "|0000|ANTIGO|\r\n");
      EXPECT_EQ(Le(MPasta / "aviso"), "interrompida\n");
    }
  }
}

// The file replaced gives the new one its permission bits, never a set-ID bit, and, run
// as root over another user's file, its owner and group; any name the file system
// takes is a valid output, however long.
TEST_F(SalvaLinhasTest, TheReplacedFileGivesItsModeAndOwnerAndAnyNameIsValid) {
  const struct { mode_t anterior, esperado; } modos[] = {{0640, 0640}, {0604, 0604}, {06777, 0777}, {01755, 01755}};
  const bool root = ::geteuid() == 0;
  for (const bool comNome : {false, true}) {
    for (const auto& m : modos) {
      SCOPED_TRACE(std::to_string(m.anterior) + (comNome ? ", named" : ", unnamed"));
      const auto saida = MPasta / "saida.txt";
      Escreve(saida, "|0000|ANTIGO|\r\n");
      ASSERT_EQ(::chmod(saida.c_str(), m.anterior), 0);
      if (root) {
        ASSERT_EQ(::chown(saida.c_str(), 4321, 4322), 0);
      }
      TGravacao gravacao(saida.string(), comNome);
      gravacao.Acrescenta(TEFD_Linhas({"|0000|NOVO|"}));
      gravacao.Conclui();
      struct stat info {};
      ASSERT_EQ(::stat(saida.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, m.esperado);
      if (root) {
        EXPECT_EQ(info.st_uid, 4321u);
        EXPECT_EQ(info.st_gid, 4322u);
      }
      EXPECT_EQ(Le(saida), "|0000|NOVO|\r\n");
      fs::remove(saida);
    }
    const auto longo = MPasta / (std::string(250, 'n') + ".txt");
    TGravacao gravacao(longo.string(), comNome);
    gravacao.Acrescenta(TEFD_Linhas({"|0000|LONGO|"}));
    gravacao.Conclui();
    EXPECT_EQ(Le(longo), "|0000|LONGO|\r\n");
    EXPECT_EQ(Nomes(), (std::vector<std::string>{longo.filename().string()}));
    fs::remove(longo);
  }
}

// A full disk under standard output names it as the user knows it, and explains itself.
TEST_F(SalvaLinhasTest, AFullStandardOutputIsNamedAndExplained) {
  std::fflush(stdout);
  const int anterior = ::dup(STDOUT_FILENO);
  ASSERT_GE(anterior, 0);
  const int cheio = ::open("/dev/full", O_WRONLY);
  ASSERT_GE(cheio, 0);
  ::dup2(cheio, STDOUT_FILENO);
  ::close(cheio);
  try {
    SalvaLinhas(TEFD_Linhas({"|0000|X|"}), kSaidaPadrao);
    ADD_FAILURE() << "no EArquivo";
  } catch (const EArquivo& e) {
    EXPECT_EQ(std::string(e.what()), "No space left on device");
    EXPECT_EQ(e.Arquivo(), "saída padrão");
    EXPECT_NE(ExplicacaoDoErro(e).find("espaço livre"), std::string::npos);
  }
  ::dup2(anterior, STDOUT_FILENO);
  ::close(anterior);
}

}  // namespace

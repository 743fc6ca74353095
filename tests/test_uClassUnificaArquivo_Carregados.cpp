// Blocks A, C, D and F of the consolidated file: every establishment's lines carried one
// for one, each under the parent line of its own file; reading errors named at their
// file and line, rendering errors raised in the consolidated file's order after them.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "common/Windows1252.h"
#include "efd/efd_arquivo.h"
#include "efd/efd_carregados.h"
#include "engine/uClassUnificaArquivo.h"
#include "test_helpers.h"

namespace {

using Linhas = std::vector<std::string>;

// A well-formed line of every carried code, each written as the consolidated file
// writes it, so that it comes out as it went in.
const std::map<std::string, std::string> kValidas = {
    {"0150", "|0150|CLI01|CONFECÇÕES PARAÍSO LTDA|1058|11222333000181||123456789|3550308||RUA DAS FLORES|100|"
             "SALA 2|CENTRO|"},
    {"0200", "|0200|PROD01|CALÇA JEANS|7891234567895||UN|00|62034200||62||18,00|"},
    {"A010", "|A010|11222333000181|"},
    {"A100", "|A100|1|0|PART01|00|1||000123||05012025|05012025|1500,00|1|0,00|1500,00|24,75|1500,00|114,00|0,00|0,00|"
             "75,00|"},
    {"A170", "|A170|0001|SERV01|MANUTENCAO|1500,00|0,00|||01|1500,00|1,65|24,75|01|1500,00|7,60|114,00|3.01.01|CC01|"},
    {"C010", "|C010|11222333000181|2|"},
    {"C100", "|C100|1|0|CLI01|55|00|1|1001|35250111222333000181550010000010011000010010|10012025|10012025|1000,00|0|"
             "0,00|0,00|1000,00|9|0,00|0,00|0,00|1000,00|180,00|0,00|0,00|0,00|16,50|76,00|0,00|0,00|"},
    {"C110", "|C110|000001|MERCADORIA ENTREGUE|"},
    {"C111", "|C111|00012345620244036100|1|"},
    {"C120", "|C120|0|DI2501234|10,00|46,00||"},
    {"C170", "|C170|1|PROD01|CALÇA JEANS|10,00000|UN|1000,00|0,00|0|000|5102||1000,00|18,00|180,00|0,00|0,00|0,00|0|||"
             "0,00|0,00|0,00|01|1000,00|1,6500|||16,50|01|1000,00|7,6000|||76,00|3.01.01.001|"},
    {"C175", "|C175|5102|1234,56|0,00|01|1234,56|1,6500|||20,37|01|1234,56|7,6000|||93,83|3.01.01||"},
    {"C380", "|C380|02|01012025|31012025|1|150|15000,00|0,00|"},
    {"C381", "|C381|01|PROD01|15000,00|15000,00|1,6500|||247,50|3.01.01|"},
    {"C385", "|C385|01|PROD01|15000,00|15000,00|7,6000|||1140,00|3.01.01|"},
    {"C400", "|C400|2D|ECF-IF|BE0123456789|1|"},
    {"C405", "|C405|15012025|1|120|5430|125000,00|3200,00|"},
    {"C481", "|C481|01|3200,00|3200,00|1,6500|||52,80|PROD03|3.01.01|"},
    {"C485", "|C485|01|3200,00|3200,00|7,6000|||243,20|PROD03|3.01.01|"},
    {"C490", "|C490|01012025|31012025|65|"},
    {"C491", "|C491|PROD04|01|5102|500,00|500,00|1,6500|||8,25|3.01.01|"},
    {"C495", "|C495|PROD04|01|5102|500,00|500,00|7,6000|||38,00|3.01.01|"},
    {"C500", "|C500|FORN01|06|00|1|0|12345|05012025|06012025|800,00|144,00||13,20|60,80|"
             "35250166777888000199060010000123451000123457|"},
    {"C501", "|C501|50|800,00|04|800,00|1,6500|13,20|3.01.02|"},
    {"C505", "|C505|50|800,00|04|800,00|7,6000|60,80|3.01.02|"},
    {"D010", "|D010|11222333000181|"},
    {"D100", "|D100|0|1|TRANSP01|57|00|1||4567|35250199888777000166570010000045671000045670|08012025|09012025|0||350,00|"
             "0,00|1|350,00|350,00|42,00|0,00|000002|3.01.03|"},
    {"D101", "|D101|1|350,00|50|03|350,00|1,6500|5,78|3.01.03|"},
    {"D105", "|D105|1|350,00|50|03|350,00|7,6000|26,60|3.01.03|"},
    {"D500", "|D500|0|1|TELECOM01|22|00|U|1|98765|10012025|10012025|200,00|0,00|200,00|0,00|0,00|0,00|200,00|50,00||"
             "3,30|15,20|"},
    {"F010", "|F010|11222333000181|"},
    {"F100", "|F100|0|FORN03|SERV09|20012025|5000,00|50|5000,0000|1,6500|82,50|50|5000,0000|7,6000|380,00|13|0|3.01.04|"
             "CC02|ALUGUEL|"},
    {"F550", "|F550|12000,00|01|0,00|12000,00|0,6500|78,00|01|0,00|12000,00|3,0000|360,00|55|5102|3.01.01||"},
    // Records of an establishment that no class reads: carried as written, whatever
    // their fields hold.
    {"A110", "|A110|01|SERVIÇO PRESTADO NO MÊS|"},
    {"C180", "|C180|55|01012025|31012025|PROD01|10063021||1000,00|"},
    {"C181", "|C181|01|5102|1000|0|1000|1,65|||16,5||"},
    {"C509", "|C509|00012345620244036100|1|"},
    {"C600", "|C600|06|3550308|1|1|01012025|1|100,00|0,00|0,00|0,00|0,00|0,00|1,65|7,60|"},
    {"D501", "|D501|50|200,00|13|200,00|1,6500|3,30|3.01.05|"},
    {"F120", "|F120|01|01|10|1|2|10000,00|1000,00|0,00|9000,00|01|9000,00|1,6500|148,50|01|9000,00|7,6000|684,00|||"},
    {"I010", "|I010|11222333000181|01||"},
    {"I100", "|I100|5000,00|01|4.01|0,00|5000,00|0,65|32,50|4,00|200,00|RECEITA|"},
    {"P010", "|P010|11222333000181|"},
    {"P100", "|P100|01012025|31012025|3000,00|1234567|3000,00|0,00|3000,00|1,5000|45,00|3.01.07||"},
    {"P200", "|P200|012025|45,00|0,00|0,00|45,00|298501|"},
    {"P210", "|P210|0|5,00|01|DOC1|AJUSTE|31012025|"},
};

// Every carried code once, in an order that gives each line its parent.
const Linhas kTodosOsCodigos = {"A010", "A100", "A170", "C010", "C100", "C110", "C111", "C120", "C170", "C175", "C380",
                                "C381", "C385", "C400", "C405", "C481", "C485", "C490", "C491", "C495", "C500", "C501",
                                "C505", "D010", "D100", "D101", "D105", "D500", "F010", "F100", "F550"};

// The valid lines of the codes.
Linhas Validas(const Linhas& codigos) {
  Linhas linhas;
  for (const auto& codigo : codigos) linhas.push_back(kValidas.at(codigo));
  return linhas;
}

std::vector<std::string> Campos(const std::string& linha) {
  std::vector<std::string> campos;
  std::size_t inicio = 0;
  for (std::size_t barra; (barra = linha.find('|', inicio)) != std::string::npos; inicio = barra + 1) {
    campos.push_back(linha.substr(inicio, barra - inicio));
  }
  return campos;  // [0] is the text before the first "|"; [n] is field n
}

std::string Junta(const std::vector<std::string>& campos) {
  std::string linha;
  for (const auto& campo : campos) linha += campo + "|";
  return linha;
}

// The valid line of the code with some fields replaced.
std::string Com(const std::string& codigo, const std::vector<std::pair<int, std::string>>& trocas) {
  auto campos = Campos(kValidas.at(codigo));
  for (const auto& [n, valor] : trocas) campos.at(static_cast<std::size_t>(n)) = valor;
  return Junta(campos);
}

// The valid line of the code (with some fields replaced) ending after field n.
std::string Ate(const std::string& codigo, int n, const std::vector<std::pair<int, std::string>>& trocas = {}) {
  auto campos = Campos(Com(codigo, trocas));
  campos.resize(static_cast<std::size_t>(n) + 1);
  return Junta(campos);
}

std::string Cabecalho(const std::string& cnpj, int versao = 6) {
  return "|0000|00" + std::to_string(versao) + "|0|||01012025|31012025|EMPRESA|" + cnpj + "|SP|3550308||00|2|";
}

const char* const kCnpjs[] = {"11222333000181", "11222333000262", "11222333000343"};
// The first block line of the headquarters (after 0000, 0001 and 0140) and of a branch
// (after 0000 and 0140).
constexpr int kPrimeiraDaMatriz = 4;
constexpr int kPrimeiraDaFilial = 3;

// The files of one run, in a folder of the test's own: the headquarters, then the
// branches, each with its header and then its block lines.
class UnificacaoCarregados : public testing::Test {
protected:
  std::vector<std::string> Arquivos(const std::vector<Linhas>& blocos, int versao = 6) {
    std::vector<std::string> caminhos;
    for (std::size_t i = 0; i < blocos.size(); ++i) {
      const auto caminho = mPasta / (i == 0 ? "matriz.txt" : "filial" + std::to_string(i) + ".txt");
      std::ofstream f(caminho, std::ios::binary);
      f << Cabecalho(kCnpjs[i], versao) << "\r\n";
      if (i == 0) f << "|0001|0|\r\n";
      f << "|0140|EST" << i << "|EMPRESA|" << kCnpjs[i] << "|SP||3550308|||\r\n";
      for (const auto& l : blocos[i]) f << CodificaWindows1252(l) << "\r\n";
      caminhos.push_back(caminho.string());
    }
    return caminhos;
  }

  // The consolidated file, as the engine and the writer make it, the files of a
  // carried block read `linhasDeExecucao` at a time. Written a part at a time as the
  // engine tells them, as a run saves it, it is the same file, or fails with the same
  // error.
  // `adiante`: at most so many readings ahead, holding at most one byte.
  // `trecho`: the size of the stretches that the threads of later readings read (0: none).
  static Linhas Consolida(const std::vector<std::string>& caminhos, unsigned linhasDeExecucao = 2,
                          std::size_t adiante = 0, std::uint64_t trecho = 0) {
    Linhas aosPoucos;
    std::string erroAosPoucos;
    try {
      aosPoucos = ConsolidaAosPoucos(caminhos, linhasDeExecucao, adiante, trecho);
    } catch (const EVantrel& e) {
      erroAosPoucos = Descreve(e);
    }
    try {
      TClassUnificaArquivo unificacao;
      unificacao.SetLinhasDeExecucao(linhasDeExecucao);
      unificacao.SetTrechos(trecho);
      if (adiante > 0) unificacao.SetAdiantamento(adiante, 1);
      const auto arvore = unificacao.GeraRegistros(caminhos.front(), caminhos);
      TEFD_Arquivo escritor;
      Linhas linhas = escritor.MontaArquivo(*arvore.Raiz).Copia();
      EXPECT_EQ(erroAosPoucos, "");
      EXPECT_EQ(aosPoucos, linhas);
      return linhas;
    } catch (const EVantrel& e) {
      EXPECT_EQ(erroAosPoucos, Descreve(e));
      throw;
    }
  }

  // Each part written as soon as the engine tells it, a carried block a file at a time;
  // a rendering error waits for the reading to end, as in a run. `retidosDepois`: what
  // the saving says it holds (nothing, without it).
  static Linhas ConsolidaAosPoucos(const std::vector<std::string>& caminhos, unsigned linhasDeExecucao,
                                   std::size_t adiante, std::uint64_t trecho,
                                   std::function<std::size_t()> retidosDepois = nullptr) {
    TClassUnificaArquivo unificacao;
    unificacao.SetLinhasDeExecucao(linhasDeExecucao);
    unificacao.SetTrechos(trecho);
    if (adiante > 0) unificacao.SetAdiantamento(adiante, 1);
    unificacao.OnRetidosDepois = std::move(retidosDepois);
    TEFD_Arquivo escritor;
    TEFD_Linhas linhas;
    std::optional<ERenderizacao> erro;
    const auto acrescenta = [&](const auto& parte) {
      try {
        if (!erro) linhas.Acrescenta(parte());
      } catch (const ERenderizacao& e) {
        erro = e;
      }
    };
    bool primeira = true;
    unificacao.OnParte = [&](const TEFD_RegistroBase& parte) {
      acrescenta([&] { return std::exchange(primeira, false) ? escritor.Inicia(parte) : escritor.Continua(parte); });
    };
    unificacao.OnCarregados = [&](TLinhasProntas&& prontas) {
      acrescenta([&] { return escritor.ContinuaCarregados(std::move(prontas)); });
    };
    const auto arvore = unificacao.GeraRegistros(caminhos.front(), caminhos);
    if (erro) throw *erro;
    linhas.Acrescenta(escritor.Conclui());
    return linhas.Copia();
  }

  static std::string Descreve(const EVantrel& e) {
    return e.Arquivo() + ":" + std::to_string(e.Linha()) + ": " + e.what();
  }

  // The carried lines of the consolidated file: blocks A, C, D and F without their
  // openers and closers.
  static Linhas Carregadas(const std::vector<std::string>& caminhos) {
    Linhas carregadas;
    for (const auto& l : Consolida(caminhos)) {
      const bool doBloco = l[1] == 'A' || l[1] == 'C' || l[1] == 'D' || l[1] == 'F';
      if (doBloco && l.substr(2, 3) != "001" && l.substr(2, 3) != "990") carregadas.push_back(l);
    }
    return carregadas;
  }

  TPastaTemporaria mPasta;
};

Linhas operator+(Linhas a, const Linhas& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Each block lists the headquarters' lines, then each branch's, in the order of the list.
TEST_F(UnificacaoCarregados, EveryCodeOfEveryFileComesOutOnceInFileOrder) {
  std::vector<Linhas> blocos(3);
  for (std::size_t a = 0; a < blocos.size(); ++a) {
    for (const auto& codigo : kTodosOsCodigos) {
      // Each file's establishments with their own CNPJ.
      blocos[a].push_back(codigo.ends_with("010") ? Com(codigo, {{2, kCnpjs[a]}}) : kValidas.at(codigo));
    }
  }
  Linhas esperado;
  for (const char bloco : {'A', 'C', 'D', 'F'}) {
    for (const auto& linhas : blocos) {
      for (const auto& l : linhas) {
        if (l[1] == bloco) esperado.push_back(l);
      }
    }
  }
  EXPECT_EQ(Carregadas(Arquivos(blocos)), esperado);
}

// The records of an establishment that no class reads are carried as their files wrote
// them, each in its place among its file's lines: after a document's items, beside an
// energy bill or a communication document, between a document and its items.
TEST_F(UnificacaoCarregados, RecordsWithoutAClassAreCarriedAsWrittenInTheirPlace) {
  const Linhas matriz = Validas({"A010", "A100", "A110", "A170", "C010", "C100", "C170", "C180", "C181", "C500",
                                 "C501", "C509", "C600", "C010", "C180", "D010", "D500", "D501", "F010", "F100",
                                 "F120"});
  const Linhas filial = {Com("C010", {{2, kCnpjs[1]}}), kValidas.at("C180"), kValidas.at("C100"),
                         Com("F010", {{2, kCnpjs[1]}}), kValidas.at("F120")};
  Linhas esperado;
  for (const char bloco : {'A', 'C', 'D', 'F'}) {
    for (const auto* linhas : {&matriz, &filial}) {
      for (const auto& l : *linhas) {
        if (l[1] == bloco) esperado.push_back(l);
      }
    }
  }
  EXPECT_EQ(Carregadas(Arquivos({matriz, filial})), esperado);
}

TEST_F(UnificacaoCarregados, ALineCarriedAsWrittenMustBeFramedByBars) {
  const auto caminhos = Arquivos({Validas({"C010"}) + Linhas{"|C180|55|01012025", " |C180|55|"}});
  EXPECT_THROW_AT(Consolida(caminhos), EUnificacao,
                  "Registro C180 fora do formato do leiaute: a linha deve começar e terminar com \"|\".",
                  caminhos[0], kPrimeiraDaMatriz + 1);
}

// Blocks I and P are written, in the layout's place, only when some input holds them:
// each file's establishments carried as written in list order, the company's P200 of
// one period and revenue code summed after them, each file's P210 under it.
TEST_F(UnificacaoCarregados, BlocksIAndPFollowTheirFilesWhenAnInputHoldsThem) {
  const auto semIeP = Consolida(Arquivos({Validas({"F010", "F100"}), {}}));
  EXPECT_EQ(std::count_if(semIeP.begin(), semIeP.end(), [](const std::string& l) { return l[1] == 'I' || l[1] == 'P'; }),
            0);

  const Linhas matriz = Validas({"I010", "I100", "P010", "P100", "P200", "P210"}) +
                        Linhas{"|P200|022025|1,00|0,00|0,00|1,00|298501|", "|P210|1|0,50|02||OUTRO|28022025|"};
  const Linhas filial = {"|I001|1|", "|I990|2|", Com("P010", {{2, kCnpjs[1]}}), "|P200|012025|5|0|0|5|298501|",
                         "|P210|0|1,00|01|DOC2|AJUSTE DA FILIAL|31012025|"};
  const auto linhas = Consolida(Arquivos({matriz, filial}));
  const auto f990 = std::find_if(linhas.begin(), linhas.end(), [](const std::string& l) { return l.starts_with("|F990|"); });
  const auto m001 = std::find(linhas.begin(), linhas.end(), "|M001|1|");
  const auto um = std::find(linhas.begin(), linhas.end(), "|1001|1|");
  ASSERT_NE(f990, linhas.end());
  ASSERT_NE(m001, linhas.end());
  ASSERT_NE(um, linhas.end());
  EXPECT_EQ(Linhas(f990 + 1, m001),
            (Linhas{"|I001|0|", kValidas.at("I010"), kValidas.at("I100"), "|I990|4|"}));
  EXPECT_EQ(Linhas(m001 + 2, um),
            (Linhas{"|P001|0|", kValidas.at("P010"), kValidas.at("P100"), Com("P010", {{2, kCnpjs[1]}}),
                    "|P200|012025|50,00|0,00|0,00|50,00|298501|", kValidas.at("P210"),
                    "|P210|0|1,00|01|DOC2|AJUSTE DA FILIAL|31012025|", "|P200|022025|1,00|0,00|0,00|1,00|298501|",
                    "|P210|1|0,50|02||OUTRO|28022025|", "|P990|10|"}));
}

// Block 0's establishments go out as each file's block 0 is read, after the header's
// records with the company's 0111, the sum of every file's, though a file writes its
// 0111 after its establishment. So the headquarters' lines are told before a later
// file's block 0 fails; where a file's 0111 cannot be summed ahead, they wait for every
// block 0, as before. Either way the file and the error are those of the whole tree.
TEST_F(UnificacaoCarregados, Block0EstablishmentsAreToldAsEachFileIsRead) {
  const std::string k0111 = "|0111|1000,00|0,00|0,00|0,00|1000,00|";
  const Linhas estabelecimento = Validas({"0150", "0200"}) + Linhas{k0111};
  const Linhas carregadas = Validas({"C010", "C100", "C170"});
  const auto caminhos = Arquivos({estabelecimento + carregadas, estabelecimento, estabelecimento});
  const Linhas linhas = Consolida(caminhos);
  const auto r0111 = std::find(linhas.begin(), linhas.end(), "|0111|3000,00|0,00|0,00|0,00|3000,00|");
  ASSERT_NE(r0111, linhas.end());
  EXPECT_EQ(*std::prev(r0111), "|0001|0|");
  EXPECT_TRUE(std::next(r0111)->starts_with("|0140|EST0|"));

  struct TCaso {
    std::string nome;
    std::string linhaDoUltimo;  // the last file's line that fails
    int estabelecimentosContados;
  };
  for (const TCaso& caso : {TCaso{"participante", Com("0150", {{4, "X"}}), 2},
                            TCaso{"receita", "|0111|X|0,00|0,00|0,00|0,00|", 0}}) {
    SCOPED_TRACE(caso.nome);
    const auto comErro =
        Arquivos({estabelecimento + carregadas, estabelecimento, estabelecimento + Linhas{caso.linhaDoUltimo}});
    EXPECT_THROW(Consolida(comErro), EVantrel);
    TClassUnificaArquivo unificacao;
    int contados = 0;
    unificacao.OnParte = [](const TEFD_RegistroBase&) {};
    unificacao.OnCarregados = [&](TLinhasProntas&& prontas) {
      if (prontas.Bytes.starts_with("|0140|")) ++contados;
    };
    EXPECT_THROW(unificacao.GeraRegistros(comErro.front(), comErro), EVantrel);
    EXPECT_EQ(contados, caso.estabelecimentosContados);
  }
}

// Files read one at a time or several at a time give the same file, and the same
// error: the first in list order, though a later file, or a later block read ahead,
// fails first.
TEST_F(UnificacaoCarregados, ReadingFilesTogetherChangesNothing) {
  // Each file's blocks A, C, D and F, each of fifty times its codes.
  const std::string blocosCarregados = "ACDF";
  std::vector<std::vector<Linhas>> secoes(3, std::vector<Linhas>(blocosCarregados.size()));
  for (std::size_t a = 0; a < secoes.size(); ++a) {
    for (std::size_t b = 0; b < blocosCarregados.size(); ++b) {
      for (int vez = 0; vez < 50; ++vez) {
        for (const auto& codigo : kTodosOsCodigos) {
          if (codigo[0] != blocosCarregados[b]) continue;
          secoes[a][b].push_back(codigo.ends_with("010") ? Com(codigo, {{2, kCnpjs[a]}}) : kValidas.at(codigo));
        }
      }
    }
  }
  const auto arquivos = [&] {
    std::vector<Linhas> blocos(secoes.size());
    for (std::size_t a = 0; a < secoes.size(); ++a) {
      for (const Linhas& secao : secoes[a]) blocos[a] = blocos[a] + secao;
    }
    return Arquivos(blocos);
  };
  const auto caminhos = arquivos();
  const Linhas umAUm = Consolida(caminhos, 1);
  for (const unsigned linhasDeExecucao : {2u, 3u, 8u}) EXPECT_EQ(Consolida(caminhos, linhasDeExecucao), umAUm);
  // The readings ahead held to one, or two, and to a byte: each waits for the run.
  for (const std::size_t adiante : {1u, 2u}) EXPECT_EQ(Consolida(caminhos, 3, adiante), umAUm);
  // A saving that holds more than the readings ahead may hold: none reads ahead of the
  // one the run takes, and the run still goes on, to the same file.
  std::atomic<int> perguntas = 0;
  const auto atrasada = [&] {
    ++perguntas;
    return std::size_t{1} << 40;
  };
  EXPECT_EQ(ConsolidaAosPoucos(caminhos, 3, 0, 0, atrasada), umAUm);
  EXPECT_GT(perguntas, 0);

  // In block C the second file fails at its last line, the third at its first; in
  // block D the first file fails at its first.
  secoes[1][1].push_back(Com("C100", {{8, "X"}}));
  secoes[2][1].insert(secoes[2][1].begin(), Com("C170", {}));
  secoes[0][2].insert(secoes[0][2].begin(), Com("D100", {}));
  const auto comErros = arquivos();
  const int ultima = static_cast<int>(secoes[1][0].size() + secoes[1][1].size()) - 1 + kPrimeiraDaFilial;
  for (const unsigned linhasDeExecucao : {1u, 2u, 3u}) {
    for (const std::size_t adiante : {0u, 1u}) {
      EXPECT_THROW_AT(Consolida(comErros, linhasDeExecucao, adiante), EConversao,
                      "Registro C100, campo 8 (NUM_DOC): 'X' is not a valid integer value", comErros[1], ultima);
    }
  }

  // The third file's block 0 fails while the files before it are read ahead: block C's
  // error still comes first, and alone, block 0's is raised.
  secoes[2][0].insert(secoes[2][0].begin(), "|0200|I|ITEM|||UN|XX|||||0|");
  const auto comErroNoBloco0 = arquivos();
  for (const unsigned linhasDeExecucao : {1u, 2u, 3u}) {
    EXPECT_THROW_AT(Consolida(comErroNoBloco0, linhasDeExecucao), EConversao,
                    "Registro C100, campo 8 (NUM_DOC): 'X' is not a valid integer value", comErroNoBloco0[1], ultima);
  }
  secoes[1][1].pop_back();
  secoes[2][1].erase(secoes[2][1].begin());
  secoes[0][2].erase(secoes[0][2].begin());
  const auto soNoBloco0 = arquivos();
  for (const unsigned linhasDeExecucao : {1u, 2u, 3u}) {
    EXPECT_THROW_AT(Consolida(soNoBloco0, linhasDeExecucao), EConversao,
                    "Registro 0200, campo 7 (TIPO_ITEM): 'XX' is not a valid integer value", soNoBloco0[2],
                    kPrimeiraDaFilial);
  }
  // The branches' block 0 is read on the threads, the third file's maybe first: the
  // second file's error, the first in list order, is the one raised.
  secoes[1][0].insert(secoes[1][0].begin(), "|0200|I|ITEM|||UN|YY|||||0|");
  const auto doisNoBloco0 = arquivos();
  for (const unsigned linhasDeExecucao : {1u, 2u, 3u}) {
    EXPECT_THROW_AT(Consolida(doisNoBloco0, linhasDeExecucao), EConversao,
                    "Registro 0200, campo 7 (TIPO_ITEM): 'YY' is not a valid integer value", doisNoBloco0[1],
                    kPrimeiraDaFilial);
  }
}

TEST_F(UnificacaoCarregados, ABlockAbsentFromEveryFileIsItsOpenerAloneWithoutMovement) {
  const auto linhas = Consolida(Arquivos({{"|A001|1|", "|A990|2|", "|C001|1|"}, {"|D001|1|", "|D990|2|"}, {}}));
  for (const char* bloco : {"A", "C", "D", "F"}) {
    const auto abertura = std::find(linhas.begin(), linhas.end(), std::string("|") + bloco + "001|1|");
    ASSERT_NE(abertura, linhas.end()) << bloco;
    EXPECT_EQ(*std::next(abertura), std::string("|") + bloco + "990|2|");
  }
  // A block with an establishment alone has movement.
  const auto comA010 = Consolida(Arquivos({{kValidas.at("A010")}, {}}));
  EXPECT_NE(std::find(comA010.begin(), comA010.end(), "|A001|0|"), comA010.end());
  // So has a block that only the last branch holds: its opener, told once that branch
  // is read, comes right before the branch's lines.
  const auto soNaUltima = Consolida(Arquivos({{}, {}, {Com("C010", {{2, kCnpjs[2]}})}}));
  const auto c001 = std::find(soNaUltima.begin(), soNaUltima.end(), "|C001|0|");
  ASSERT_NE(c001, soNaUltima.end());
  EXPECT_EQ(*std::next(c001), Com("C010", {{2, kCnpjs[2]}}));
}

// A line read into its record as the rules of its code say, rendered as that record.
struct CasoLeitura {
  const char* nome;
  Linhas linhas;     // the headquarters' block lines
  Linhas esperado;   // the carried lines of the consolidated file
  int versao = 6;    // COD_VER of the headquarters
};

void PrintTo(const CasoLeitura& caso, std::ostream* os) { *os << caso.nome; }

class Leitura : public UnificacaoCarregados, public testing::WithParamInterface<CasoLeitura> {};

TEST_P(Leitura, ReadsAndRendersTheLine) {
  EXPECT_EQ(Carregadas(Arquivos({GetParam().linhas}, GetParam().versao)), GetParam().esperado);
}

const std::string kChaveDoce = "35250166777888000199060010000123451000123457";
// A cancelled, denied or unused document: COD_PART and fields 10 to 29 empty.
std::string C100SemValores(const std::string& codSit) {
  return Junta({"", "C100", "1", "0", "", "55", codSit, "1", "1001", "35250111222333000181550010000010011000010010"}) +
         std::string(20, '|');
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Leitura,
    testing::Values(
        // SUB is always 0; CHV_DOCe is written from version 6 on, empty when the line
        // stops at field 14.
        CasoLeitura{"C500AtVersion6WithAndWithoutField15",
                    {kValidas.at("C500"), Com("C500", {{6, "1"}}), Ate("C500", 14)},
                    {kValidas.at("C500"), kValidas.at("C500"), Ate("C500", 14) + "|"}},
        CasoLeitura{"C500AtVersion5HasNoField15",
                    {Com("C500", {{6, "1"}}), Ate("C500", 14)},
                    {Ate("C500", 14), Ate("C500", 14)},
                    5},
        // COD_INF (12) is never read.
        CasoLeitura{"C500WithoutItsInformationCode", {Com("C500", {{12, "000001"}})}, {kValidas.at("C500")}},
        CasoLeitura{"C100CancelledDeniedOrUnusedKeepsOnlyItsIdentification",
                    {kValidas.at("C010"), Com("C100", {{6, "02"}}), Com("C100", {{6, "3"}}), Com("C100", {{6, "04"}}),
                     Ate("C100", 9, {{6, "05"}})},
                    {kValidas.at("C010"), C100SemValores("02"), C100SemValores("03"), C100SemValores("04"),
                     C100SemValores("05")}},
        // Amounts as ERPs write them come out with their decimals, VL_MERC (16), which
        // is written rounded, too.
        CasoLeitura{"C100AmountsAsErpsWriteThem",
                    {kValidas.at("C010"), Com("C100", {{12, "1000"}, {14, "0"}, {15, ""}, {16, "1000"}}),
                     Com("C100", {{16, "999,9"}}), Com("C100", {{16, "0"}}), Com("C100", {{16, "1000,005"}})},
                    {kValidas.at("C010"), kValidas.at("C100"), Com("C100", {{16, "999,90"}}),
                     Com("C100", {{16, "0,00"}}), Com("C100", {{16, "1000,01"}})}},
        CasoLeitura{"C100OfOtherSituationsKeepsItsValues",
                    {kValidas.at("C010"), Com("C100", {{6, "01"}}), Com("C100", {{6, "06"}}), Com("C100", {{6, "08"}})},
                    {kValidas.at("C010"), Com("C100", {{6, "01"}}), Com("C100", {{6, "06"}}), Com("C100", {{6, "08"}})}},
        // A zero or negative quantity is written only under a complementary document.
        CasoLeitura{"C170QuantityFollowsItsDocumentsSituation",
                    {kValidas.at("C010"), kValidas.at("C100"), Com("C170", {{5, "0"}}), Com("C170", {{5, "-1"}}),
                     Com("C100", {{6, "06"}}), Com("C170", {{5, "0"}}), Com("C100", {{6, "07"}}),
                     Com("C170", {{5, "0"}}), Com("C100", {{6, "08"}}), Com("C170", {{5, "0"}})},
                    {kValidas.at("C010"), kValidas.at("C100"), Com("C170", {{5, ""}}), Com("C170", {{5, ""}}),
                     Com("C100", {{6, "06"}}), Com("C170", {{5, "0,00000"}}), Com("C100", {{6, "07"}}),
                     Com("C170", {{5, "0,00000"}}), Com("C100", {{6, "08"}}), Com("C170", {{5, ""}})}},
        // One character in field 02 is the vehicle form; any other length, empty
        // included, the PIS/COFINS form, whose decimals read no thousands separator and
        // give 0 for what is not a number. Its quantity fields are not read.
        CasoLeitura{"C175FormFollowsTheLengthOfField02",
                    {kValidas.at("C010"), kValidas.at("C100"), "|C175|1|11222333000181|SP|9BWZZZ377VT004251|",
                     Com("C175", {{3, "1.234,56"}}), Com("C175", {{3, "1234,56"}, {8, "10"}, {9, "2"}, {14, "10"}, {15, "2"}}),
                     Com("C175", {{2, ""}, {3, "abc"}, {6, "1.234,56"}})},
                    {kValidas.at("C010"), kValidas.at("C100"), "|C175|1|11222333000181|SP|9BWZZZ377VT004251|",
                     Com("C175", {{3, "0,00"}}), kValidas.at("C175"), Com("C175", {{2, ""}, {3, "0,00"}, {6, "0,00"}})}},
        // Fields 12 to 21 of a cancelled service document are not read, and 09 to 21 are
        // written empty; its dates are still read.
        CasoLeitura{"A100CancelledKeepsOnlyItsIdentification",
                    {Ate("A100", 11, {{5, "2"}, {9, "NFSE123"}}), Com("A100", {{5, "02"}, {12, "x"}}),
                     Com("A100", {{5, "02"}})},
                    {Ate("A100", 8, {{5, "02"}}) + std::string(13, '|'), Ate("A100", 8, {{5, "02"}}) + std::string(13, '|'),
                     Ate("A100", 8, {{5, "02"}}) + std::string(13, '|')}},
        // A010 is no parent: an A170 after it goes under the A100 read last, so it is
        // written before that A010.
        CasoLeitura{"A170AfterAnA010StaysUnderTheCurrentA100",
                    {kValidas.at("A010"), kValidas.at("A100"), Com("A010", {{2, "11222333000424"}}),
                     Com("A170", {{2, "2"}})},
                    {kValidas.at("A010"), kValidas.at("A100"), Com("A170", {{2, "0002"}}),
                     Com("A010", {{2, "11222333000424"}})}},
        // SUB (08) and CHV_CTE_REF (14) are not read, and the municipality codes after
        // field 23 are not written.
        CasoLeitura{"D100WithoutSubReferenceAndMunicipalities",
                    {kValidas.at("D010"), Com("D100", {{8, "1"}, {14, "35250199888777000166570010000045001000045001"}}) +
                                              "3550308|3304557|",
                     Com("D100", {{8, "1"}}), Com("D100", {{14, "35250199888777000166570010000045001000045001"}})},
                    {kValidas.at("D010"), kValidas.at("D100"), kValidas.at("D100"), kValidas.at("D100")}},
        // D500 hangs beside the D010s, under the opener: it needs none.
        CasoLeitura{"D500WithoutAnEstablishment", {kValidas.at("D500"), Com("D500", {{8, "007"}})},
                    {kValidas.at("D500"), Com("D500", {{8, "7"}})}}),
    NomeDoCaso{});

// A line whose parent line has not been read earlier in its own file.
struct CasoSemPai {
  const char* nome;
  Linhas antes;      // the codes of the file before the line (valid lines)
  const char* codigo;
  const char* pai;
  bool naMatriz = false;  // in the headquarters, before any parent of the run
};

void PrintTo(const CasoSemPai& caso, std::ostream* os) { *os << caso.nome; }

class SemPai : public UnificacaoCarregados, public testing::WithParamInterface<CasoSemPai> {};

TEST_P(SemPai, FailsNamingTheCodesFileAndLine) {
  const auto& caso = GetParam();
  const Linhas linhas = Validas(caso.antes) + Linhas{kValidas.at(caso.codigo)};
  // Otherwise the headquarters holds a parent of every kind, read from another file.
  const auto caminhos = caso.naMatriz ? Arquivos({linhas}) : Arquivos({Validas(kTodosOsCodigos), linhas});
  const int linha = static_cast<int>(caso.antes.size()) + (caso.naMatriz ? kPrimeiraDaMatriz : kPrimeiraDaFilial);
  EXPECT_THROW_AT(Consolida(caminhos), EUnificacao,
                  std::string("Registro ") + caso.codigo + " encontrado antes de qualquer registro " + caso.pai + ".",
                  caminhos.back(), linha);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, SemPai,
    testing::Values(
        CasoSemPai{"A170BeforeItsFilesA100", {"A010"}, "A170", "A100"},
        CasoSemPai{"C100BeforeItsFilesC010", {}, "C100", "C010"},
        CasoSemPai{"C380BeforeItsFilesC010", {}, "C380", "C010"},
        CasoSemPai{"C400BeforeItsFilesC010", {}, "C400", "C010"},
        CasoSemPai{"C490BeforeItsFilesC010", {}, "C490", "C010"},
        CasoSemPai{"C110BeforeItsFilesC100", {"C010"}, "C110", "C100"},
        CasoSemPai{"C111BeforeItsFilesC100", {"C010"}, "C111", "C100"},
        CasoSemPai{"C120BeforeItsFilesC100", {"C010"}, "C120", "C100"},
        CasoSemPai{"C170BeforeItsFilesC100", {"C010"}, "C170", "C100"},
        CasoSemPai{"C175BeforeItsFilesC100", {"C010"}, "C175", "C100"},
        CasoSemPai{"C381BeforeItsFilesC380", {"C010"}, "C381", "C380"},
        CasoSemPai{"C385BeforeItsFilesC380", {"C010"}, "C385", "C380"},
        CasoSemPai{"C405BeforeItsFilesC400", {"C010"}, "C405", "C400"},
        CasoSemPai{"C481BeforeItsFilesC405", {"C010", "C400"}, "C481", "C405"},
        CasoSemPai{"C485BeforeItsFilesC405", {"C010", "C400"}, "C485", "C405"},
        CasoSemPai{"C491BeforeItsFilesC490", {"C010"}, "C491", "C490"},
        CasoSemPai{"C495BeforeItsFilesC490", {"C010"}, "C495", "C490"},
        CasoSemPai{"C501BeforeItsFilesC500", {"C010"}, "C501", "C500"},
        CasoSemPai{"C505BeforeItsFilesC500", {"C010"}, "C505", "C500"},
        CasoSemPai{"D100BeforeItsFilesD010", {}, "D100", "D010"},
        CasoSemPai{"D101BeforeItsFilesD100", {"D010"}, "D101", "D100"},
        CasoSemPai{"D105BeforeItsFilesD100", {"D010"}, "D105", "D100"},
        CasoSemPai{"F100BeforeItsFilesF010", {}, "F100", "F010"},
        CasoSemPai{"F550BeforeItsFilesF010", {}, "F550", "F010"},
        // A record carried as written must follow its file's establishment record.
        CasoSemPai{"A110BeforeItsFilesA010", {}, "A110", "A010"},
        CasoSemPai{"C180BeforeItsFilesC010", {}, "C180", "C010"},
        CasoSemPai{"C509BeforeItsFilesC010", {}, "C509", "C010"},
        CasoSemPai{"D501BeforeItsFilesD010", {}, "D501", "D010"},
        CasoSemPai{"F120BeforeItsFilesF010", {}, "F120", "F010"},
        CasoSemPai{"I100BeforeItsFilesI010", {}, "I100", "I010"},
        CasoSemPai{"P100BeforeItsFilesP010", {}, "P100", "P010"},
        CasoSemPai{"P210BeforeItsFilesP200", {"P010"}, "P210", "P200"},
        CasoSemPai{"C180BeforeAnyC010", {}, "C180", "C010", true},
        CasoSemPai{"A170BeforeAnyA100", {"A010"}, "A170", "A100", true},
        CasoSemPai{"C170BeforeAnyC100", {"C010"}, "C170", "C100", true},
        CasoSemPai{"C481BeforeAnyC405", {"C010", "C400"}, "C481", "C405", true},
        CasoSemPai{"D105BeforeAnyD100", {"D010"}, "D105", "D100", true},
        CasoSemPai{"F100BeforeAnyF010", {}, "F100", "F010", true}),
    NomeDoCaso{});

// A field that does not convert, or a line that stops before the last field its code
// reads, in the last of three files.
struct CasoFalhaLeitura {
  const char* nome;
  Linhas antes;  // the codes of the file before the line (valid lines)
  std::string linha;
  std::string mensagem;
};

void PrintTo(const CasoFalhaLeitura& caso, std::ostream* os) { *os << caso.nome; }

class FalhaLeitura : public UnificacaoCarregados {
protected:
  // Checks the error of the line in the last file; the other two are whole and valid.
  template <class E>
  void Confere(const CasoFalhaLeitura& caso) {
    const auto caminhos =
        Arquivos({Validas(kTodosOsCodigos), Validas(kTodosOsCodigos), Validas(caso.antes) + Linhas{caso.linha}});
    EXPECT_THROW_AT(Consolida(caminhos), E, caso.mensagem, caminhos.back(),
                    static_cast<int>(caso.antes.size()) + kPrimeiraDaFilial);
  }
};

class Conversao : public FalhaLeitura, public testing::WithParamInterface<CasoFalhaLeitura> {};

TEST_P(Conversao, FailsWithTheConversionsMessageAtTheLine) { Confere<EConversao>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Conversao,
    testing::Values(
        CasoFalhaLeitura{"A100EmptySituation",
                         {},
                         Com("A100", {{5, ""}}),
                         "Registro A100, campo 5 (COD_SIT): '' is not a valid integer value"},
        // The dates of a cancelled document are read before its situation is looked at.
        CasoFalhaLeitura{"A100CancelledWithAnInvalidDate",
                         {},
                         Ate("A100", 11, {{5, "02"}, {10, "31022025"}}),
                         "Registro A100, campo 10 (DT_DOC): '31/02/2025' is not a valid date"},
        CasoFalhaLeitura{"A170LetterInCst",
                         {"A100"},
                         Com("A170", {{9, "1a"}}),
                         "Registro A170, campo 9 (CST_PIS): '1a' is not a valid integer value"},
        CasoFalhaLeitura{"A170TwoCommas",
                         {"A100"},
                         Com("A170", {{5, "1.500,0,0"}}),
                         "Registro A170, campo 5 (VL_ITEM): '1500,0,0' is not a valid floating point value"},
        // The number of an unused document is still read.
        CasoFalhaLeitura{"C100UnusedWithALetterInItsNumber",
                         {"C010"},
                         Ate("C100", 9, {{6, "05"}, {8, "12A"}}),
                         "Registro C100, campo 8 (NUM_DOC): '12A' is not a valid integer value"},
        CasoFalhaLeitura{"C100InvalidEntryDate",
                         {"C010"},
                         Com("C100", {{11, "00012025"}}),
                         "Registro C100, campo 11 (DT_E_S): '00/01/2025' is not a valid date"},
        CasoFalhaLeitura{"C170EmptyItemNumber",
                         {"C010", "C100"},
                         Com("C170", {{2, ""}}),
                         "Registro C170, campo 2 (NUM_ITEM): '' is not a valid integer value"},
        CasoFalhaLeitura{"C380EmptyFirstDate",
                         {"C010"},
                         Com("C380", {{3, ""}}),
                         "Registro C380, campo 3 (DT_DOC_INI): '//' is not a valid date"},
        CasoFalhaLeitura{"C400EmptyCashier",
                         {"C010"},
                         Com("C400", {{5, ""}}),
                         "Registro C400, campo 5 (ECF_CX): '' is not a valid integer value"},
        CasoFalhaLeitura{"C405LetterInReductionCounter",
                         {"C010", "C400"},
                         Com("C405", {{4, "x"}}),
                         "Registro C405, campo 4 (CRZ): 'x' is not a valid integer value"},
        CasoFalhaLeitura{"C490InvalidFirstDate",
                         {"C010"},
                         Com("C490", {{2, "32012025"}}),
                         "Registro C490, campo 2 (DT_DOC_INI): '32/01/2025' is not a valid date"},
        CasoFalhaLeitura{"C491ValueWithALetter",
                         {"C010", "C490"},
                         Com("C491", {{5, "5OO,00"}}),
                         "Registro C491, campo 5 (VL_ITEM): '5OO,00' is not a valid floating point value"},
        CasoFalhaLeitura{"C500EmptyEntryDate",
                         {},
                         Com("C500", {{9, ""}}),
                         "Registro C500, campo 9 (DT_E_S): '//' is not a valid date"},
        CasoFalhaLeitura{"D100DecimalNumber",
                         {"D010"},
                         Com("D100", {{9, "45.67"}}),
                         "Registro D100, campo 9 (NUM_DOC): '45.67' is not a valid integer value"},
        CasoFalhaLeitura{"D500EmptySub",
                         {},
                         Com("D500", {{8, ""}}),
                         "Registro D500, campo 8 (SUB): '' is not a valid integer value"},
        CasoFalhaLeitura{
            "D500EmptyDate", {}, Com("D500", {{11, ""}}), "Registro D500, campo 11 (DT_A_P): '//' is not a valid date"},
        CasoFalhaLeitura{"F100EmptyOperationDate",
                         {"F010"},
                         Com("F100", {{5, ""}}),
                         "Registro F100, campo 5 (DT_OPER): '//' is not a valid date"},
        CasoFalhaLeitura{"F550LetterInCst",
                         {"F010"},
                         Com("F550", {{8, "x"}}),
                         "Registro F550, campo 8 (Cst_Cofins): 'x' is not a valid integer value"}),
    NomeDoCaso{});

class LinhaCurta : public FalhaLeitura, public testing::WithParamInterface<CasoFalhaLeitura> {};

TEST_P(LinhaCurta, FailsWithTheListsIndexErrorAtTheLine) { Confere<EListaIndice>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Casos, LinhaCurta,
    testing::Values(CasoFalhaLeitura{"A010WithoutCnpj",
                                     {},
                                     "|A010|",
                                     "Registro A010, campo 2 (Cnpj): List index out of bounds (2)"},
                    CasoFalhaLeitura{"A100InForceStopsAtField11",
                                     {},
                                     Ate("A100", 11),
                                     "Registro A100, campo 12 (VL_DOC): List index out of bounds (12)"},
                    CasoFalhaLeitura{"A100CancelledStopsAtField10",
                                     {},
                                     Ate("A100", 10, {{5, "02"}}),
                                     "Registro A100, campo 11 (DT_EXE_SERV): List index out of bounds (11)"},
                    CasoFalhaLeitura{"A170StopsAtField17",
                                     {"A100"},
                                     Ate("A170", 17),
                                     "Registro A170, campo 18 (COD_CCUS): List index out of bounds (18)"},
                    CasoFalhaLeitura{"C010StopsAtField2",
                                     {},
                                     Ate("C010", 2),
                                     "Registro C010, campo 3 (Ind_Escri): List index out of bounds (3)"},
                    CasoFalhaLeitura{"C100InForceStopsAtField28",
                                     {"C010"},
                                     Ate("C100", 28),
                                     "Registro C100, campo 29 (VL_COFINS_ST): List index out of bounds (29)"},
                    CasoFalhaLeitura{"C100CancelledStopsAtField8",
                                     {"C010"},
                                     Ate("C100", 8, {{6, "02"}}),
                                     "Registro C100, campo 9 (CHV_NFE): List index out of bounds (9)"},
                    CasoFalhaLeitura{"C170StopsAtField36",
                                     {"C010", "C100"},
                                     Ate("C170", 36),
                                     "Registro C170, campo 37 (COD_CTA): List index out of bounds (37)"},
                    CasoFalhaLeitura{"C175VehicleFormStopsAtField4",
                                     {"C010", "C100"},
                                     "|C175|1|11222333000181|SP|",
                                     "Registro C175, campo 5 (CHASSI_VEIC): List index out of bounds (5)"},
                    CasoFalhaLeitura{"C175PisCofinsFormStopsAtField17",
                                     {"C010", "C100"},
                                     Ate("C175", 17),
                                     "Registro C175, campo 18 (INFO_COMPL): List index out of bounds (18)"},
                    CasoFalhaLeitura{"C385StopsAtField9",
                                     {"C010", "C380"},
                                     Ate("C385", 9),
                                     "Registro C385, campo 10 (COD_CTA): List index out of bounds (10)"},
                    CasoFalhaLeitura{"C495StopsAtField10",
                                     {"C010", "C490"},
                                     Ate("C495", 10),
                                     "Registro C495, campo 11 (COD_CTA): List index out of bounds (11)"},
                    CasoFalhaLeitura{"C500StopsAtField13",
                                     {},
                                     Ate("C500", 13),
                                     "Registro C500, campo 14 (VL_COFINS): List index out of bounds (14)"},
                    CasoFalhaLeitura{"C505StopsAtField7",
                                     {"C500"},
                                     Ate("C505", 7),
                                     "Registro C505, campo 8 (COD_CTA): List index out of bounds (8)"},
                    CasoFalhaLeitura{"D100StopsAtField22",
                                     {"D010"},
                                     Ate("D100", 22),
                                     "Registro D100, campo 23 (COD_CTA): List index out of bounds (23)"},
                    CasoFalhaLeitura{"D500StopsAtField21",
                                     {},
                                     Ate("D500", 21),
                                     "Registro D500, campo 22 (VL_COFINS): List index out of bounds (22)"},
                    CasoFalhaLeitura{"F100StopsAtField18",
                                     {"F010"},
                                     Ate("F100", 18),
                                     "Registro F100, campo 19 (DESC_DOC_OPER): List index out of bounds (19)"},
                    CasoFalhaLeitura{"F550StopsAtField15",
                                     {"F010"},
                                     Ate("F550", 15),
                                     "Registro F550, campo 16 (Info_Compl): List index out of bounds (16)"}),
    NomeDoCaso{});

// A line that reads but cannot be written: its error names its own input line and is
// raised when the writer reaches it.
class Renderizacao : public FalhaLeitura, public testing::WithParamInterface<CasoFalhaLeitura> {};

TEST_P(Renderizacao, FailsWhenWrittenNamingItsInputLine) { Confere<ERenderizacao>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Casos, Renderizacao,
    testing::Values(
        CasoFalhaLeitura{"A010ShortCnpj", {}, "|A010|1122233300018|",
                         "Registro A010, campo 2 (Cnpj): O string \"1122233300018\" é inválido. Seu tamanho precisa ser "
                         "de exatamente 14 caracteres."},
        CasoFalhaLeitura{"A100TwoCharacterSeries", {}, Com("A100", {{6, "AB"}}),
                         "Registro A100, campo 6 (SER): O string \"AB\" ultrapassou o limite de 1 caracteres."},
        CasoFalhaLeitura{"A170FiveDigitItem", {"A100"}, Com("A170", {{2, "10000"}}),
                         "Registro A170, campo 2 (NUM_ITEM): O string \"10000\" ultrapassou o limite de 4 caracteres."},
        CasoFalhaLeitura{"C100TenDigitNumber", {"C010"}, Com("C100", {{8, "1234567890"}}),
                         "Registro C100, campo 8 (NUM_DOC): O string \"1234567890\" ultrapassou o limite de 9 "
                         "caracteres."},
        CasoFalhaLeitura{"C170OneCharacterPisCst", {"C010", "C100"}, Com("C170", {{25, "1"}}),
                         "Registro C170, campo 25 (CST_PIS): O string \"1\" é inválido. Seu tamanho precisa ser de "
                         "exatamente 2 caracteres."},
        CasoFalhaLeitura{"C400FourDigitCashier", {"C010"}, Com("C400", {{5, "1000"}}),
                         "Registro C400, campo 5 (ECF_CX): O string \"1000\" ultrapassou o limite de 3 caracteres."},
        CasoFalhaLeitura{"C500LongElectronicKey", {}, Com("C500", {{15, kChaveDoce + "9"}}),
                         "Registro C500, campo 15 (CHV_DOCe): O string \"" + kChaveDoce +
                             "9\" ultrapassou o limite de 44 caracteres."},
        CasoFalhaLeitura{"D100ShortCteKey", {"D010"}, Com("D100", {{10, "3525019988877700016657001000004567100004567"}}),
                         "Registro D100, campo 10 (CHV_CTE): O string \"3525019988877700016657001000004567100004567\" é "
                         "inválido. Seu tamanho precisa ser de exatamente 44 caracteres."},
        CasoFalhaLeitura{"D101ThreeCharacterCst", {"D010", "D100"}, Com("D101", {{4, "501"}}),
                         "Registro D101, campo 4 (Cst_Pis): O string \"501\" ultrapassou o limite de 2 caracteres."},
        CasoFalhaLeitura{"D500FourDigitSub", {}, Com("D500", {{8, "1000"}}),
                         "Registro D500, campo 8 (SUB): O string \"1000\" ultrapassou o limite de 3 caracteres."},
        CasoFalhaLeitura{"F550ThreeCharacterCfop", {"F010"}, Com("F550", {{14, "510"}}),
                         "Registro F550, campo 14 (CFOP): O string \"510\" é inválido. Seu tamanho precisa ser de "
                         "exatamente 4 caracteres."}),
    NomeDoCaso{});

// Every reading error of the run comes before any rendering error; of two rendering
// errors, the first in the consolidated file's order is raised, whichever was read first.
TEST_F(UnificacaoCarregados, AReadingErrorComesBeforeARenderingFault) {
  const auto caminhos = Arquivos({{Com("A100", {{6, "AB"}}), kValidas.at("F010")},
                                  {kValidas.at("F010"), Com("F100", {{5, "32012025"}})}});
  EXPECT_THROW_AT(Consolida(caminhos), EConversao, "Registro F100, campo 5 (DT_OPER): '32/01/2025' is not a valid date",
                  caminhos[1], kPrimeiraDaFilial + 1);
}

struct CasoDuasFalhas {
  const char* nome;
  std::vector<Linhas> blocos;
  const char* mensagem;
  int arquivo;  // the index of the file of the first fault in the consolidated file
  int linha;
};

void PrintTo(const CasoDuasFalhas& caso, std::ostream* os) { *os << caso.nome; }

class DuasFalhas : public UnificacaoCarregados, public testing::WithParamInterface<CasoDuasFalhas> {};

TEST_P(DuasFalhas, TheFirstInTheConsolidatedFilesOrderIsRaised) {
  const auto caminhos = Arquivos(GetParam().blocos);
  EXPECT_THROW_AT(Consolida(caminhos), ERenderizacao, GetParam().mensagem,
                  caminhos[static_cast<std::size_t>(GetParam().arquivo)], GetParam().linha);
}

const char* const kFalhaC400 =
    "Registro C400, campo 5 (ECF_CX): O string \"1000\" ultrapassou o limite de 3 caracteres.";
const char* const kFalhaA100 = "Registro A100, campo 6 (SER): O string \"AB\" ultrapassou o limite de 1 caracteres.";

INSTANTIATE_TEST_SUITE_P(
    Casos, DuasFalhas,
    testing::Values(
        // Block A of the branch is written before block C of the headquarters.
        CasoDuasFalhas{"BlockAOfABranchBeforeBlockCOfTheHeadquarters",
                       {{kValidas.at("C010"), Com("C400", {{5, "1000"}})}, {Com("A100", {{6, "AB"}})}},
                       kFalhaA100, 1, kPrimeiraDaFilial},
        // Within one block: the first in the file's order.
        CasoDuasFalhas{"TheEarlierOfTwoLinesOfABlock",
                       {{Com("A100", {{6, "AB"}}), Com("A100", {{6, "CD"}})}}, kFalhaA100, 0, kPrimeiraDaMatriz},
        // An item read after the C400 is written under its C100, before the C400.
        CasoDuasFalhas{"AnItemUnderItsDocumentBeforeAnEquipmentReadEarlier",
                       {{kValidas.at("C010"), kValidas.at("C100"), Com("C400", {{5, "1000"}}),
                         Com("C170", {{25, "1"}})}},
                       "Registro C170, campo 25 (CST_PIS): O string \"1\" é inválido. Seu tamanho precisa ser de "
                       "exatamente 2 caracteres.",
                       0, kPrimeiraDaMatriz + 3},
        // Block 0 is read last and written first.
        CasoDuasFalhas{"BlockZeroReadLastIsWrittenFirst",
                       {{kValidas.at("C010"), Com("C400", {{5, "1000"}})},
                        {"|0150|P1|PARTICIPANTE|1058|1122233300099|||3550308||||||"}},
                       "Registro 0150, campo 5 (CNPJ): O string \"1122233300099\" é inválido. Seu tamanho precisa ser "
                       "de exatamente 14 caracteres.",
                       1, kPrimeiraDaFilial},
        // And the headquarters' C400 alone is raised where it stands.
        CasoDuasFalhas{"AFaultAloneIsRaised", {{kValidas.at("C010"), Com("C400", {{5, "1000"}})}}, kFalhaC400, 0,
                       kPrimeiraDaMatriz + 1}),
    NomeDoCaso{});

// A month of a large company: thousands of documents with their items in each of three
// files, every line of block C written once, in order, and counted.
TEST_F(UnificacaoCarregados, AMonthOfThousandsOfDocumentsConsolidates) {
  constexpr int kDocumentos = 2000;
  constexpr int kItens = 3;
  std::vector<Linhas> blocos(3);
  Linhas esperado;
  for (std::size_t a = 0; a < blocos.size(); ++a) {
    Linhas& bloco = blocos[a];
    bloco.push_back("|C010|" + std::string(kCnpjs[a]) + "|2|");
    for (int d = 1; d <= kDocumentos; ++d) {
      const std::string valor = std::to_string(d) + "," + std::to_string(10 + static_cast<int>(a));
      bloco.push_back(Com("C100", {{4, "CLI" + std::to_string(d % 97)},
                                   {8, std::to_string(static_cast<int>(a) * 100000 + d)},
                                   {12, valor}}));
      for (int i = 1; i <= kItens; ++i) {
        bloco.push_back(Com("C170", {{2, std::to_string(i)}, {3, "PROD" + std::to_string((d * kItens + i) % 500)},
                                     {7, valor}}));
      }
    }
    esperado = esperado + bloco;
  }
  const auto linhas = Consolida(Arquivos(blocos));

  Linhas blocoC;
  for (const auto& l : linhas) {
    if (l.starts_with("|C") && !l.starts_with("|C001|") && !l.starts_with("|C990|")) blocoC.push_back(l);
  }
  EXPECT_EQ(blocoC, esperado);
  constexpr int kPorArquivo = 1 + kDocumentos * (1 + kItens);
  const auto tem = [&](const std::string& linha) { return std::find(linhas.begin(), linhas.end(), linha) != linhas.end(); };
  EXPECT_TRUE(tem("|C990|" + std::to_string(3 * kPorArquivo + 2) + "|"));
  EXPECT_TRUE(tem("|9900|C010|3|"));
  EXPECT_TRUE(tem("|9900|C100|" + std::to_string(3 * kDocumentos) + "|"));
  EXPECT_TRUE(tem("|9900|C170|" + std::to_string(3 * kDocumentos * kItens) + "|"));
  EXPECT_EQ(linhas.back(), "|9999|" + std::to_string(linhas.size()) + "|");
}

// A file's block C read whole, or in stretches (TTrechos) that a second reader reads as
// soon as the reading offers them: the lines that come out, what the file counts, where
// its next reading starts and the errors are the same. (Before a reading error, the
// lines of the stretches taken are handed over, which the run drops with the rest.)
struct TBlocoCLido {
  std::string Bytes;
  std::size_t Partes = 0;
  std::vector<std::string> ErrosDeEscrita;
  std::string Erro;
  std::vector<std::int64_t> Contagens;
  std::vector<std::string> Relatadas;
  long long PrimeiraDoBlocoD = 0;

  bool operator==(const TBlocoCLido& b) const {
    return Bytes == b.Bytes && ErrosDeEscrita == b.ErrosDeEscrita && Erro == b.Erro && Contagens == b.Contagens &&
           Relatadas == b.Relatadas && PrimeiraDoBlocoD == b.PrimeiraDoBlocoD;
  }
};

void PrintTo(const TBlocoCLido& lido, std::ostream* os) {
  *os << lido.Partes << " parts, " << lido.Bytes.size() << " bytes, error '" << lido.Erro << "', block D at "
      << lido.PrimeiraDoBlocoD;
}

// A reading in stretches against the whole one; after a reading error only the error
// and the counts, since the stretches taken before it handed their lines over.
void ConfereComInteiro(const TBlocoCLido& emTrechos, const TBlocoCLido& inteiro) {
  if (inteiro.Erro.empty()) {
    EXPECT_EQ(emTrechos, inteiro);
  } else {
    EXPECT_EQ(emTrechos.Erro, inteiro.Erro);
    EXPECT_EQ(emTrechos.Contagens, inteiro.Contagens);
  }
}

// `trecho`: the size of the stretches; 0 reads the block whole.
TBlocoCLido LeBlocoCDe(const std::string& caminho, std::uint64_t trecho) {
  TEntradaUnificada entrada(&caminho, true);
  TBlocoCLido lido;
  TLeituraCarregada leitura(entrada, 'C', [&](TLinhasProntas&& linhas) {
    lido.Bytes += linhas.Bytes;
    ++lido.Partes;
    if (linhas.Erro) lido.ErrosDeEscrita.push_back(std::to_string(linhas.Erro->Linha()) + ": " + linhas.Erro->what());
  });
  std::shared_ptr<TTrechos> trechos;
  if (trecho > 0) {
    // Each time stretches are offered or one is taken, every stretch that can be read is.
    trechos = std::make_shared<TTrechos>([](TLeituraCarregada& l) { LeBlocoC(l, 6); }, 'C', trecho,
                                         [&] {
                                           while (trechos->LeUm()) {
                                           }
                                         });
    leitura.OfereceTrechos(trechos);
  }
  try {
    entrada.LeBloco('0', {});
    LeBlocoC(leitura, 6);
    entrada.LeBloco('D', [&](const TLinhaEntrada& linha) {
      if (lido.PrimeiraDoBlocoD == 0) lido.PrimeiraDoBlocoD = linha.Numero;
      return TDestinoLinha::Refeita;
    });
  } catch (const EVantrel& e) {
    lido.Erro = std::to_string(e.Linha()) + ": " + e.what();
  }
  const TLinhasDoArquivo& l = entrada.Linhas;
  lido.Contagens = {static_cast<std::int64_t>(l.Lidas), static_cast<std::int64_t>(l.Carregadas),
                    static_cast<std::int64_t>(l.Refeitas), static_cast<std::int64_t>(l.Relatadas)};
  for (const std::size_t n : l.PorBloco) lido.Contagens.push_back(static_cast<std::int64_t>(n));
  lido.Contagens.insert(lido.Contagens.end(), l.Somas.Valores.begin(), l.Somas.Valores.end());
  lido.Contagens.insert(lido.Contagens.end(), l.Fora.begin(), l.Fora.end());
  for (const auto& [codigo, relatada] : entrada.Relatadas) {
    lido.Relatadas.push_back(codigo + " " + std::to_string(relatada.Quantidade) + " " +
                             std::to_string(relatada.Primeira));
  }
  return lido;
}

// Documents `de` to `ate`, each with two items and, with `comoEscrita`, a line carried
// as written after them.
Linhas Documentos(int de, int ate, bool comoEscrita = false) {
  Linhas linhas;
  for (int d = de; d <= ate; ++d) {
    linhas.push_back(Com("C100", {{8, std::to_string(d)}, {12, std::to_string(d) + ",00"}}));
    linhas.push_back(Com("C170", {{2, "1"}}));
    linhas.push_back(Com("C170", {{2, "2"}, {7, std::to_string(d) + ",5"}}));
    if (comoEscrita) linhas.push_back(kValidas.at("C180"));
  }
  return linhas;
}

struct CasoTrechos {
  const char* nome;
  // Made when the case runs: six hundred documents take a while to write.
  std::function<Linhas()> blocoC;
  // Whether some stretch takes its place, where every size of stretch tells the same.
  std::optional<bool> tomados;
};

void PrintTo(const CasoTrechos& caso, std::ostream* os) { *os << caso.nome; }

class Trechos : public UnificacaoCarregados, public testing::WithParamInterface<CasoTrechos> {};

TEST_P(Trechos, ReadingInStretchesChangesNothing) {
  const CasoTrechos& caso = GetParam();
  const auto caminhos = Arquivos({caso.blocoC() + Linhas{kValidas.at("D010")}});
  const TBlocoCLido inteiro = LeBlocoCDe(caminhos[0], 0);
  for (const std::uint64_t trecho : {512u, 1500u, 4000u}) {
    SCOPED_TRACE(trecho);
    const TBlocoCLido emTrechos = LeBlocoCDe(caminhos[0], trecho);
    ConfereComInteiro(emTrechos, inteiro);
    // Each stretch taken hands its lines over apart.
    if (caso.tomados) {
      EXPECT_EQ(emTrechos.Partes > inteiro.Partes, *caso.tomados);
    }
  }
}

const Linhas kC010 = {kValidas.at("C010")};

// Lines after every seventh of six hundred documents, from the fourth on, and `depois`
// after the document that follows them: the first ones within the stretches the
// smallest size reads first, others within those of larger sizes.
Linhas Entre(const Linhas& linhas, const Linhas& depois = {}) {
  Linhas bloco = kC010;
  for (int d = 1; d <= 600; ++d) {
    const Linhas documento = Documentos(d, d);
    bloco.insert(bloco.end(), documento.begin(), documento.end());
    if (d % 7 == 4) bloco.insert(bloco.end(), linhas.begin(), linhas.end());
    if (d % 7 == 5) bloco.insert(bloco.end(), depois.begin(), depois.end());
  }
  return bloco;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, Trechos,
    testing::Values(CasoTrechos{"Documents", [] { return kC010 + Documentos(1, 600); }, true},
                    CasoTrechos{"DocumentsWithLinesKeptAsWritten", [] { return kC010 + Documentos(1, 600, true); },
                                true},
                    // After a C405 left behind (its C481 comes after the documents), no stretch can
                    // take the place of lines that it could still take.
                    CasoTrechos{"ARecordLeftBehind",
                                [] {
                                  return kC010 + Validas({"C400", "C405"}) + Documentos(1, 600) + Validas({"C481"});
                                },
                                false},
                    // A stretch with records of the establishment other than documents (here those
                    // of a C481 read after the document that follows them) is not taken. Only the
                    // first of an error's lines counts, near the file's start.
                    CasoTrechos{"RecordsOfAnotherKindAmidTheDocuments",
                                [] {
                                  return Entre(Validas({"C400", "C405"}), Validas({"C481"}));
                                },
                                std::nullopt},
                    CasoTrechos{"AnotherEstablishment",
                                [] {
                                  return Entre({Com("C010", {{2, kCnpjs[1]}})});
                                },
                                std::nullopt},
                    CasoTrechos{"AReadingError",
                                [] {
                                  return Entre({Com("C100", {{8, "X"}})});
                                },
                                std::nullopt},
                    CasoTrechos{"ALineWithoutItsParent", [] { return Entre(Validas({"C481"})); }, std::nullopt},
                    CasoTrechos{"ALineReported", [] { return Entre({"|C999|X|"}); }, std::nullopt},
                    CasoTrechos{"ARenderingError",
                                [] {
                                  return Entre({Com("C100", {{8, "1234567890"}})});
                                },
                                std::nullopt},
                    CasoTrechos{"ALineOfALaterBlock", [] { return Entre(Validas({"D010"})); }, std::nullopt},
                    CasoTrechos{"TheBlockEndsAmidTheDocuments",
                                [] {
                                  return kC010 + Documentos(1, 600) + Validas({"C380", "C381"});
                                },
                                true}),
    NomeDoCaso{});

// Records left behind (a C400 and its C405, once documents follow them) take their
// children after megabytes of lines read since, which go back before those lines, while
// the lines held stay under their limit; past it the records are closed, and a later
// child fails as one too far from its parent.
TEST_F(UnificacaoCarregados, RecordsLeftBehindTakeChildrenUntilTheLinesHeldPassTheirLimit) {
  const Linhas secao = Validas({"C010", "C400", "C405", "C481"});
  const Linhas outroDia = {Com("C405", {{2, "16012025"}})};
  // Documents with an item, written as they come out: about 420 bytes each.
  const auto documentos = [](int de, int ate) {
    Linhas linhas;
    for (int d = de; d <= ate; ++d) {
      linhas.push_back(Com("C100", {{8, std::to_string(d)}}));
      linhas.push_back(kValidas.at("C170"));
    }
    return linhas;
  };
  // About 2.5 MB of documents, then 1.3 MB more: each more than a part, together under
  // the limit.
  const Linhas perto = documentos(1, 6000);
  const Linhas depois = documentos(6001, 9000);
  EXPECT_EQ(Carregadas(Arquivos({secao + perto + Validas({"C485"}) + outroDia + depois + Validas({"C481"})})),
            secao + Validas({"C485"}) + outroDia + Validas({"C481"}) + perto + depois);
  // About 5 MB: the C405 is closed.
  const Linhas longe = documentos(1, 12000);
  const auto caminhos = Arquivos({secao + longe + Validas({"C485"})});
  EXPECT_THROW_AT(Consolida(caminhos), EUnificacao,
                  "Registro C485 distante demais do seu registro C405: há muitas linhas de outros registros entre eles.",
                  caminhos.back(), static_cast<int>(secao.size() + longe.size()) + kPrimeiraDaMatriz);
}

// The whole run, its threads reading stretches of the readings before their own: the
// same file, or the same error, whichever stretches are taken.
TEST_F(UnificacaoCarregados, ReadingInStretchesOnOtherThreadsChangesNothing) {
  std::vector<Linhas> blocos;
  for (std::size_t a = 0; a < 3; ++a) {
    blocos.push_back(Linhas{Com("C010", {{2, kCnpjs[a]}})} + Documentos(1, 700, a == 1) +
                     Validas({"C380", "C381", "C400", "C405", "C481", "D010", "D100"}));
  }
  const auto caminhos = Arquivos(blocos);
  const Linhas umAUm = Consolida(caminhos, 1);
  for (const unsigned linhasDeExecucao : {2u, 3u}) {
    for (const std::uint64_t trecho : {1024u, 8192u})
      EXPECT_EQ(Consolida(caminhos, linhasDeExecucao, 1, trecho), umAUm);
  }
  // The second file fails amid its documents.
  blocos[1].insert(blocos[1].begin() + 1500, Com("C170", {{7, "X"}}));
  const auto comErro = Arquivos(blocos);
  for (const unsigned linhasDeExecucao : {1u, 2u, 3u}) {
    EXPECT_THROW_AT(Consolida(comErro, linhasDeExecucao, 1, 1024), EConversao,
                    "Registro C170, campo 7 (VL_ITEM): 'X' is not a valid floating point value", comErro[1],
                    kPrimeiraDaFilial + 1500);
  }
}

// Blocks C of random shapes: documents with their lines in any order the layout allows,
// and between them the establishment's other records with their children, another
// establishment, a line kept as written, a C481 that goes back under a C405 left behind;
// in the last seeds, one line that cannot be read, late in the block. Read in stretches,
// each comes out as read whole.
TEST_F(UnificacaoCarregados, RandomBlocksReadInStretchesChangeNothing) {
  const Linhas kGrupos[] = {Validas({"C110", "C111", "C120"}), Validas({"C175", "C180", "C181"}),
                            Validas({"C380", "C381", "C385"}), Validas({"C400", "C405", "C481", "C485"}),
                            Validas({"C490", "C491", "C495"}), Validas({"C500", "C501", "C505"})};
  for (const unsigned semente : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    SCOPED_TRACE(semente);
    std::mt19937 aleatorio(semente);
    const auto sorteia = [&](int n) { return static_cast<int>(aleatorio() % static_cast<unsigned>(n)); };
    const int comErro = semente > 6 ? 300 + sorteia(390) : 0;
    bool temC405 = false;
    Linhas bloco = kC010;
    for (int d = 1; d <= 700; ++d) {
      bloco.push_back(Com("C100", {{8, std::to_string(d)}, {12, std::to_string(d) + ",00"}}));
      for (int i = 0, itens = 1 + sorteia(3); i < itens; ++i) {
        bloco.push_back(Com("C170", {{2, std::to_string(i + 1)}, {7, std::to_string(sorteia(900)) + ",5"}}));
      }
      if (d == comErro) bloco.push_back(Com("C170", {{7, "X"}}));
      // One time in thirty each: a group of the establishment's other records, another
      // C010, a C481 (only once a C405 was written, so the block can be read whole).
      const int sorteado = sorteia(30);
      if (sorteado < static_cast<int>(std::size(kGrupos))) {
        bloco = bloco + kGrupos[static_cast<std::size_t>(sorteado)];
        temC405 = temC405 || sorteado == 3;  // the group of the C400
      } else if (sorteado == 6) {
        bloco.push_back(Com("C010", {{2, kCnpjs[sorteia(3)]}}));
      } else if (sorteado == 7 && temC405) {
        bloco = bloco + Validas({"C481"});
      }
    }
    const auto caminhos = Arquivos({bloco + Linhas{kValidas.at("D010")}});
    const TBlocoCLido inteiro = LeBlocoCDe(caminhos[0], 0);
    EXPECT_EQ(inteiro.Erro.empty(), comErro == 0) << inteiro.Erro;
    for (const std::uint64_t trecho : {700u, 3000u}) {
      SCOPED_TRACE(trecho);
      ConfereComInteiro(LeBlocoCDe(caminhos[0], trecho), inteiro);
    }
  }
}

// A file whose first accented line is in Windows-1252 and whose later ones would read as
// UTF-8: a stretch that reads them as UTF-8 does not take their place.
TEST_F(UnificacaoCarregados, AStretchReadInAnotherEncodingIsNotTaken) {
  const std::string caminho = (mPasta / "matriz.txt").string();
  {
    std::ofstream f(caminho, std::ios::binary);
    f << Cabecalho(kCnpjs[0]) << "\r\n|0001|0|\r\n|0140|EST|EMPRESA|" << kCnpjs[0] << "|SP||3550308|||\r\n"
      << kValidas.at("C010") << "\r\n";
    for (int d = 1; d <= 600; ++d) {
      // "CALÇA" in Windows-1252 in the first document, in UTF-8 after it.
      const std::string descricao = d == 1 ? "CAL\xC7"
                                             "A"
                                           : "CAL\xC3\x87"
                                             "A";
      f << Com("C100", {{8, std::to_string(d)}}) << "\r\n" << Com("C170", {{4, descricao}}) << "\r\n";
    }
    f << kValidas.at("D010") << "\r\n";
  }
  const TBlocoCLido inteiro = LeBlocoCDe(caminho, 0);
  for (const std::uint64_t trecho : {512u, 4000u}) {
    const TBlocoCLido emTrechos = LeBlocoCDe(caminho, trecho);
    EXPECT_EQ(emTrechos, inteiro);
    EXPECT_EQ(emTrechos.Partes, inteiro.Partes);
  }
}

// A record read the short way (straight from its layout table, for lines it writes as
// they stand) holds what the long way (`leLonga`, or LeCampos of fields 2 to `ate`)
// reads, and is told equal to its line only where writing it gives that line. Every
// field of the valid line (`trocas` applied) is replaced in turn by texts the reading
// refuses, reads another way or the table writes otherwise. Gives how many lines took
// the short way.
template <class T>
int ConfereLeituraCurta(const std::function<std::unique_ptr<T>()>& cria, const std::string& codigo, int ate,
                        const std::vector<std::pair<int, std::string>>& trocas,
                        const std::function<void(T&, const TListaCampos&)>& leLonga = {}) {
  const std::vector<std::string> textos = {
      "", "0", "00", "1", "-1", "+1", "02", "06", "007", "12345", "1234567890", "0,00", "-0,00", "1,0", "1,00",
      "1,000", "1,0000", "1,00000", "-2,50", "01,00", " 1,00", "1,00 ", "1.234,56", "123456789,12", "1234567,89",
      "1,005", "1e5", "A", "AB", "ABC", "X ", "Ç", "01012025", "31022025", "1012025", "00000000",
      // The day whose value is 0, which a date writes as no date.
      "30121899",
      std::string(44, '1'), std::string(61, 'Q'), std::string(300, 'Q'), "\x01"};
  const auto imprimivel = [](std::string_view linha) {
    return std::all_of(linha.begin(), linha.end(), [](char b) { return b >= 0x20 && b < 0x7F; });
  };
  std::vector<std::string> linhas = {Com(codigo, trocas), Ate(codigo, ate - 1, trocas),
                                     Com(codigo, trocas) + "1,00|"};
  for (int n = 2; n <= ate; ++n) {
    for (const std::string& texto : textos) {
      auto trocadas = trocas;
      trocadas.emplace_back(n, texto);
      linhas.push_back(Com(codigo, trocadas));
    }
  }
  int curtas = 0;
  for (const std::string& linha : linhas) {
    SCOPED_TRACE(linha);
    TListaCampos campos;
    campos.Divide(linha, imprimivel(linha));
    const auto longa = cria();
    bool igual = false;
    try {
      if (leLonga) {
        leLonga(*longa, campos);
      } else {
        LeCampos(*longa, campos, 2, ate);
      }
      std::string escrita;
      igual = longa->TextoLinhaIgual(campos.Referencia(), escrita);
    } catch (const std::exception&) {
      igual = false;
    }
    const auto curta = cria();
    if (!curta->LeLinhaConferida(campos.Referencia(), ate)) continue;
    ++curtas;
    EXPECT_TRUE(igual);
    for (const TCampo<T>& campo : longa->Campos()) {
      EXPECT_EQ(curta->ReadCampoEspecial(campo.Nome), longa->ReadCampoEspecial(campo.Nome)) << campo.Nome;
    }
  }
  return curtas;
}

// ConfereLeituraCurta of a class made without arguments, from its valid line.
template <class T>
int LeiturasCurtas(const std::string& codigo, int ate) {
  return ConfereLeituraCurta<T>([] { return std::make_unique<T>(); }, codigo, ate, {});
}

// Items under documents whose COD_SIT changes how the quantity is written, in the
// layouts an item may have; documents of every layout; the documents of blocks A and D,
// the NFC-e totals, the PIS and COFINS lines of the consolidations and the items of
// blocks A, D and F.
// The short way is taken by the valid lines and by those with a field changed within
// what the table writes as it stands, and only by lines of the table that the
// record's layout answers.
TEST(LeituraCurta, GivesTheLongReadingOnlyForLinesWrittenAsTheyStand) {
  struct TItem {
    TTipoArquivo tipo;
    int versao;
    int codSitDocumento;
  };
  int curtas = 0;
  for (const TItem item : {TItem{TTipoArquivo::PisCofins, 6, 0}, TItem{TTipoArquivo::PisCofins, 6, 6},
                           TItem{TTipoArquivo::Fiscal, 12, 0}, TItem{TTipoArquivo::Fiscal, 13, 0}}) {
    SCOPED_TRACE("C170 " + std::to_string(item.versao) + ", COD_SIT " + std::to_string(item.codSitDocumento));
    TEFD_Registro_C100 documento(item.tipo);
    documento.MCodSit = item.codSitDocumento;
    curtas += ConfereLeituraCurta<TEFD_Registro_C170>(
        [&] {
          auto r = std::make_unique<TEFD_Registro_C170>(item.tipo, item.versao);
          r->SetRegistroPai(&documento);
          return r;
        },
        "C170", 37, {{4, "CALCA JEANS"}});
  }
  EXPECT_GT(curtas, 400);
  int documentos = 0;
  for (const TTipoArquivo tipo : {TTipoArquivo::PisCofins, TTipoArquivo::Fiscal}) {
    documentos += ConfereLeituraCurta<TEFD_Registro_C100>(
        [&] { return std::make_unique<TEFD_Registro_C100>(tipo); }, "C100", 29, {});
  }
  EXPECT_GT(documentos, 200);
  EXPECT_EQ(ConfereLeituraCurta<TEFD_Registro_C100>(
                [] { return std::make_unique<TEFD_Registro_C100>(TTipoArquivo::Contabil); }, "C100", 29, {}),
            0);
  // The documents of blocks A and D and the NFC-e totals, which their readings take the
  // short way where it gives what the long way reads.
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_A100>("A100", 21), 50);
  EXPECT_GT(ConfereLeituraCurta<TEFD_Registro_D100>(
                [] { return std::make_unique<TEFD_Registro_D100>(TTipoArquivo::PisCofins, EncodeDate(2025, 1, 1)); },
                "D100", 23, {}),
            50);
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_C175PisCofins>("C175", 18), 50);
  // The PIS and COFINS of the C380 consolidations, the ECF reductions and the C490
  // consolidations.
  for (const int curtasDoRegistro :
       {LeiturasCurtas<TEFD_Registro_C381>("C381", 10), LeiturasCurtas<TEFD_Registro_C385>("C385", 10),
        LeiturasCurtas<TEFD_Registro_C481>("C481", 10), LeiturasCurtas<TEFD_Registro_C485>("C485", 10),
        LeiturasCurtas<TEFD_Registro_C491>("C491", 11), LeiturasCurtas<TEFD_Registro_C495>("C495", 11)}) {
    EXPECT_GT(curtasDoRegistro, 30);
  }
  // The items of blocks A, D and F.
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_A170>("A170", 18), 50);
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_D101>("D101", 9), 50);
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_D105>("D105", 9), 50);
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_F100>("F100", 19), 50);
  // Block 0's participants and items, whose texts are the record's own; the item's
  // COD_GEN may be empty and its COD_LST is not read.
  EXPECT_GT(LeiturasCurtas<TEFD_Registro_0150>("0150", 13), 50);
  EXPECT_GT(ConfereLeituraCurta<TEFD_Registro_0200>(
                [] { return std::make_unique<TEFD_Registro_0200>(TTipoArquivo::PisCofins, 6); }, "0200", 12, {},
                LeCampos0200),
            50);
}

// A room kept for reuse is one of a room's size: lines that grew past it (pieces joined
// after a mark) hold up to twice the pages, and kept back they raised the peak.
TEST(EspacosGuardados, OnlyRoomsOfTheirOwnSizeAreKeptForReuse) {
  TLinhasProntas::LiberaEspacos();
  const std::size_t espaco = TLinhasProntas::NovoEspaco().capacity();
  {
    TLinhasProntas crescidas;
    crescidas.Bytes = TLinhasProntas::NovoEspaco();
    crescidas.Bytes.append(espaco + 1, 'x');
  }
  EXPECT_EQ(TLinhasProntas::NovoEspaco().capacity(), espaco);
  TLinhasProntas::LiberaEspacos();
}

// Lines held behind a record left behind go on in rooms once past a few lines, so that
// every long part handed over is a room, kept for reuse: grown by doubling, a piece of
// a mebibyte held up to 1.5 MB, and was then given back to the system.
TEST(EspacosGuardados, LinesHeldBehindARecordLeftBehindGoOnInRooms) {
  const std::size_t espaco = TLinhasProntas::NovoEspaco().capacity();
  std::vector<std::size_t> capacidades;
  const TEFD_TipoRegistro pais[] = {rgEFDC100};
  TEFD_Carregados carregados(pais, [&](TLinhasProntas&& linhas) {
    if (linhas.Bytes.size() > (std::size_t{64} << 10)) capacidades.push_back(linhas.Bytes.capacity());
  });
  const std::string texto = "|C380|" + std::string(90, '7') + "|";
  const std::string_view campos[] = {"C380"};
  const TLinhaReferencia linha{texto, campos, {}, true, texto};
  // The C380 leaves the C100 behind; the lines after it, 2.5 MB, wait behind its mark.
  carregados.AdicionaIgual(rgEFDC100, linha, TEFD_Carregados::kRaiz);
  for (int i = 0; i < 25000; ++i) carregados.AdicionaIgual(rgEFDC380, linha, TEFD_Carregados::kRaiz);
  carregados.Conclui();
  ASSERT_GE(capacidades.size(), 2U);
  for (const std::size_t capacidade : capacidades) EXPECT_EQ(capacidade, espaco);
}

}  // namespace

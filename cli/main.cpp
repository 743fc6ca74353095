// vantrel-sped-cli: the unify command of the window without its dialogs, for batch
// work, scripts and machines without a display.

#include <unistd.h>

#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "common/Explicacoes.h"
#include "common/VersaoSistema.h"
#include "common/errors.h"
#include "engine/Salvamento.h"
#include "engine/Unificacao.h"

namespace {

constexpr int kSucesso = 0;
constexpr int kFalha = 1;
constexpr int kUsoIncorreto = 2;

void MostraUso(std::ostream& saida) {
  saida << "Uso: vantrel-sped-cli --matriz ARQUIVO [--filial ARQUIVO]... --saida ARQUIVO [--estrito]\n"
           "                      [--resumo] [--resumo-json ARQUIVO]\n"
           "\n"
           "Unifica o arquivo SPED PIS/COFINS da matriz com os das filiais, na ordem dada,\n"
           "e grava o arquivo consolidado em --saida. Nada é gravado quando há erro.\n"
           "As linhas que o arquivo consolidado não leva (registros sem regra de\n"
           "consolidação, códigos que não são do leiaute) são listadas na saída de erros.\n"
           "\n"
           "  --matriz ARQUIVO   arquivo SPED da matriz (obrigatório)\n"
           "  --filial ARQUIVO   arquivo SPED de uma filial; repita para cada filial\n"
           "  --saida ARQUIVO    arquivo consolidado a gravar (obrigatório); com -, o arquivo\n"
           "                     vai para a saída padrão e a mensagem, para a saída de erros\n"
           "  --estrito          linhas que o arquivo consolidado não levaria são um erro:\n"
           "                     nada é gravado\n"
           "  --resumo           mostra na saída de erros, depois da mensagem de sucesso, o\n"
           "                     resumo para conferência: por arquivo e do consolidado, os\n"
           "                     estabelecimentos, as linhas e os valores, e se conferem\n"
           "  --resumo-json ARQUIVO\n"
           "                     grava o mesmo resumo em JSON; com -, na saída padrão\n"
           "                     (quando o arquivo consolidado não vai para ela)\n"
           "  --help             mostra esta ajuda\n"
           "  --version          mostra a versão\n";
}

int UsoIncorreto(const std::string& motivo) {
  std::cerr << "vantrel-sped-cli: " << motivo << "\n\n";
  MostraUso(std::cerr);
  return kUsoIncorreto;
}

// Under the message, indented, what it means for the user, when the message needs it.
void MostraExplicacao(const std::exception& erro) {
  if (const std::string explicacao = ExplicacaoDoErro(erro); !explicacao.empty()) {
    std::cerr << "  " << explicacao << "\n";
  }
}

struct TOpcoes {
  std::string Matriz;
  std::vector<std::string> Filiais;
  std::string Saida;
  bool TemMatriz = false;
  bool TemSaida = false;
  bool Estrito = false;
  bool Resumo = false;
  // The summary's JSON, where given.
  std::string ResumoJson;
  bool TemResumoJson = false;
};

}  // namespace

int main(int argc, char** argv) {
  TOpcoes opcoes;
  for (int i = 1; i < argc; ++i) {
    std::string_view argumento = argv[i];
    if (argumento == "--help" || argumento == "-h") {
      MostraUso(std::cout);
      return kSucesso;
    }
    if (argumento == "--version") {
      std::cout << "vantrel-sped-cli " << VersaoSistema() << "\n";
      return kSucesso;
    }
    if (argumento == "--estrito") {
      opcoes.Estrito = true;
      continue;
    }
    if (argumento == "--resumo") {
      opcoes.Resumo = true;
      continue;
    }
    // --opcao VALOR or --opcao=VALOR
    std::string nome(argumento);
    std::string valor;
    bool temValor = false;
    if (const auto igual = argumento.find('='); argumento.starts_with("--") && igual != std::string_view::npos) {
      nome = std::string(argumento.substr(0, igual));
      valor = std::string(argumento.substr(igual + 1));
      temValor = true;
    }
    if (nome != "--matriz" && nome != "--filial" && nome != "--saida" && nome != "--resumo-json") {
      return UsoIncorreto("opção desconhecida: " + std::string(argumento));
    }
    if (!temValor) {
      if (i + 1 >= argc) return UsoIncorreto("falta o arquivo de " + nome);
      valor = argv[++i];
    }
    if (nome == "--matriz") {
      if (opcoes.TemMatriz) return UsoIncorreto("--matriz informado mais de uma vez");
      opcoes.Matriz = valor;
      opcoes.TemMatriz = true;
    } else if (nome == "--filial") {
      opcoes.Filiais.push_back(valor);
    } else if (nome == "--resumo-json") {
      if (opcoes.TemResumoJson) return UsoIncorreto("--resumo-json informado mais de uma vez");
      opcoes.ResumoJson = valor;
      opcoes.TemResumoJson = true;
    } else {
      if (opcoes.TemSaida) return UsoIncorreto("--saida informado mais de uma vez");
      opcoes.Saida = valor;
      opcoes.TemSaida = true;
    }
  }
  if (!opcoes.TemMatriz || opcoes.Matriz.find_first_not_of(" \t") == std::string::npos) {
    return UsoIncorreto("Informe o arquivo SPED da matriz.");
  }
  if (!opcoes.TemSaida || opcoes.Saida.empty()) return UsoIncorreto("Informe o arquivo de saída (--saida).");
  if (opcoes.TemResumoJson) {
    if (opcoes.ResumoJson.empty()) return UsoIncorreto("Informe o arquivo do resumo (--resumo-json).");
    // Two files on one output would be one written over the other, or mixed.
    if (opcoes.ResumoJson == opcoes.Saida) {
      return UsoIncorreto(opcoes.Saida == kSaidaPadrao
                              ? "o arquivo consolidado e o resumo não podem ir ambos para a saída padrão"
                              : "o resumo não pode ser gravado no arquivo consolidado");
    }
  }

  // Interrupted, the run leaves no file behind and says so; past a file-size limit, the
  // write fails and is reported as any other.
  TrataInterrupcoes("Unificação interrompida: nada foi gravado.\n");
  std::vector<std::string> arquivos{opcoes.Matriz};
  arquivos.insert(arquivos.end(), opcoes.Filiais.begin(), opcoes.Filiais.end());
  // On a terminal, the step being done, on one line that the next step overwrites;
  // nothing when standard error goes to a file or a pipe.
  const bool terminal = ::isatty(STDERR_FILENO) != 0;
  const auto mostraEtapa = [&](std::string_view etapa) {
    if (terminal) std::cerr << "\r\033[K" << etapa << "..." << std::flush;
  };
  const auto limpaEtapa = [&] {
    if (terminal) std::cerr << "\r\033[K" << std::flush;
  };
  // Shows an error of the run or of the summary's saving.
  const auto mostraErro = [&](const EVantrel& e) {
    if (e.TemLocalizacao()) {
      std::cerr << e.Arquivo() << ":";
      if (e.Linha() > 0) std::cerr << e.Linha() << ":";
      std::cerr << " ";
    }
    std::cerr << e.what() << "\n";
    MostraExplicacao(e);
  };
  TResultadoUnificacao resultado;
  try {
    // The summary's file is checked as the output is, before anything is read.
    if (opcoes.TemResumoJson) {
      VerificaSaida(opcoes.ResumoJson);
      VerificaSaidaNaoEhEntrada(arquivos, opcoes.ResumoJson);
    }
    resultado = UnificaArquivos(opcoes.Matriz, arquivos, opcoes.Saida, mostraEtapa, opcoes.Estrito);
    limpaEtapa();
  } catch (const EVantrel& e) {
    limpaEtapa();
    mostraErro(e);
    return kFalha;
  } catch (const std::exception& e) {
    limpaEtapa();
    std::cerr << e.what() << "\n";
    MostraExplicacao(e);
    return kFalha;
  }
  // With the file or the summary on standard output, the message goes where it cannot
  // mix with them.
  const bool saidaPadraoOcupada =
      opcoes.Saida == kSaidaPadrao || (opcoes.TemResumoJson && opcoes.ResumoJson == kSaidaPadrao);
  (saidaPadraoOcupada ? std::cerr : std::cout) << "Unificação Concluida.\n" << std::flush;
  if (const std::string texto = resultado.Relatorio.Texto(); !texto.empty()) std::cerr << texto << "\n";
  if (opcoes.Resumo) std::cerr << TextoResumo(resultado.Resumo) << std::flush;
  if (opcoes.TemResumoJson) {
    try {
      SalvaBytes(JsonResumo(resultado.Resumo), opcoes.ResumoJson);
    } catch (const EVantrel& e) {
      mostraErro(e);
      return kFalha;
    }
  }
  return kSucesso;
}

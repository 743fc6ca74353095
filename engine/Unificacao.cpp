#include "engine/Unificacao.h"

#include <sys/stat.h>
#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <optional>
#include <string_view>
#include <utility>

#include "common/Windows1252.h"
#include "common/errors.h"
#include "efd/efd_arquivo.h"
#include "engine/FuncoesVantrel.h"
#include "engine/Salvamento.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// What makes a file the same file whatever path names it: a link, a hard link, "./"
// or another spelling all lead to one device and inode.
struct TIdentidade {
  dev_t Dispositivo = 0;
  ino_t Inode = 0;
  bool operator==(const TIdentidade&) const = default;
};

// The identity of an existing file (standard output for kSaidaPadrao as the output);
// none when the path names nothing, which the later checks report.
std::optional<TIdentidade> Identidade(const std::string& caminho, bool saida = false) {
  struct stat info {};
  const int r = saida && caminho == kSaidaPadrao ? ::fstat(STDOUT_FILENO, &info) : ::stat(caminho.c_str(), &info);
  if (r != 0) return std::nullopt;
  return TIdentidade{info.st_dev, info.st_ino};
}

// The input paths: the headquarters file first, then the branches in the order given.
std::vector<std::string> Entradas(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais) {
  std::vector<std::string> entradas = VfFiliais;
  if (entradas.empty() || entradas.front() != VfMatriz) entradas.insert(entradas.begin(), VfMatriz);
  return entradas;
}

// A file given twice would be consolidated twice: its establishments written twice,
// its revenue summed twice.
void VerificaRepetidos(const std::vector<std::string>& entradas) {
  std::vector<std::optional<TIdentidade>> identidades;
  for (const std::string& entrada : entradas) identidades.push_back(Identidade(entrada));
  for (std::size_t i = 1; i < entradas.size(); ++i) {
    if (!identidades[i]) continue;
    for (std::size_t j = 0; j < i; ++j) {
      if (identidades[j] != identidades[i]) continue;
      const std::string anterior = "(\"" + ValorNaMensagem(entradas[j]) + "\").";
      RaiseEm<EUnificacao>(j == 0 ? "O arquivo da filial é o mesmo arquivo da matriz " + anterior
                                  : "O arquivo da filial é o mesmo arquivo de outra filial " + anterior,
                           entradas[i], 0);
    }
  }
}

// A date field as the user writes it (dd/mm/aaaa), or as it stands when it is not one.
std::string DataNaMensagem(std::string_view campo) {
  if (campo.size() == 8 && campo.find_first_not_of("0123456789") == std::string_view::npos) {
    return std::string(campo.substr(0, 2)) + "/" + std::string(campo.substr(2, 2)) + "/" +
           std::string(campo.substr(4));
  }
  return campo.empty() ? "(vazio)" : ValorNaMensagem(campo);
}

std::string RaizCnpjNaMensagem(std::string_view cnpj) {
  const std::string_view raiz = CopiaCaracteres(cnpj, 1, 8);
  return raiz.empty() ? "(vazia)" : ValorNaMensagem(raiz);
}

// Every input begins with a 0000, and each branch is of the headquarters' company
// (the first 8 digits of the CNPJ) and period: a file without its header would add
// nothing while the run reports success, and the consolidated file is one company's
// month. All headers are checked before any company or period.
void VerificaCabecalhos(const std::vector<std::string>& entradas) {
  std::vector<TPrimeiraLinha> cabecalhos;
  for (std::size_t i = 0; i < entradas.size(); ++i) {
    TPrimeiraLinha primeira = LePrimeiraLinhaNaoVazia(entradas[i]);
    const TListaCampos campos(primeira.Texto);
    if (campos.Count() < 2 || campos[1] != "0000") {
      RaiseEm<EUnificacao>(i == 0 ? "O arquivo da matriz não começa com o registro 0000."
                                  : "O arquivo da filial não começa com o registro 0000.",
                           entradas[i], primeira.Numero);
    }
    cabecalhos.push_back(std::move(primeira));
  }

  // 0000 fields: 06 DT_INI, 07 DT_FIN, 09 CNPJ. A headquarters header too short to
  // hold them is left to the reading of the headquarters, which names its line.
  const TListaCampos matriz(cabecalhos.front().Texto);
  if (matriz.Count() <= 9) return;
  for (std::size_t i = 1; i < entradas.size(); ++i) {
    const TListaCampos filial(cabecalhos[i].Texto);
    try {
      if (CopiaCaracteres(filial[9], 1, 8) != CopiaCaracteres(matriz[9], 1, 8)) {
        RaiseUnificacao("O arquivo da filial é de outra empresa: a raiz do CNPJ é " + RaizCnpjNaMensagem(filial[9]) +
                        ", e a da matriz é " + RaizCnpjNaMensagem(matriz[9]) + ".");
      }
      if (filial[6] != matriz[6] || filial[7] != matriz[7]) {
        RaiseUnificacao("O arquivo da filial é de outro período: " + DataNaMensagem(filial[6]) + " a " +
                        DataNaMensagem(filial[7]) + ", e o da matriz é " + DataNaMensagem(matriz[6]) + " a " +
                        DataNaMensagem(matriz[7]) + ".");
      }
    } catch (EVantrel& e) {
      e.Localiza(entradas[i], cabecalhos[i].Numero);
      throw;
    }
  }
}

// The parts of lines ready to be written, of about a mebibyte each, are made on the
// reading's threads and freed on the saving's, a few thousand of them for a month of
// gigabytes. The C library's allocator would by default serve them from its heaps once
// one is freed, where they fragment and stay with the process as it goes on (memory
// grew by a fifth of the input); asked for their own pages each, they go back whole.
void MemoriaDasPartes() {
#ifdef __GLIBC__
  static const bool feito = [] {
    ::mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    return true;
  }();
  (void)feito;
#endif
}

}  // namespace

void VerificaSaidaNaoEhEntrada(const std::vector<std::string>& entradas, const std::string& VfSaida) {
  const auto saida = Identidade(VfSaida, true);
  if (!saida) return;
  for (const std::string& entrada : entradas) {
    if (Identidade(entrada) == saida) {
      RaiseEm<EArquivo>("O arquivo de saída não pode ser um dos arquivos de entrada.", VfSaida, 0);
    }
  }
}

TResultadoUnificacao UnificaArquivos(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais,
                                     const std::string& VfSaida, const std::function<void(std::string_view)>& VfEtapa,
                                     bool VfEstrito) {
  const auto etapa = [&](std::string_view nome) {
    if (VfEtapa) VfEtapa(nome);
  };
  MemoriaDasPartes();
  // Everything that can be known from the paths and the first lines is checked before
  // any record is read, in this order.
  const std::vector<std::string> entradas = Entradas(VfMatriz, VfFiliais);
  VerificaSaida(VfSaida);
  VerificaSaidaNaoEhEntrada(entradas, VfSaida);
  VerificaRepetidos(entradas);
  for (const std::string& entrada : entradas) VerificaArquivoEntrada(entrada);
  VerificaCabecalhos(entradas);

  // The rooms of carried lines that the run kept for reuse go back to the system once
  // every part is freed, however the run ends: declared before everything that holds
  // parts, it goes after them.
  struct TEspacosLiberados {
    ~TEspacosLiberados() { TLinhasProntas::LiberaEspacos(); }
  } espacosLiberados;

  // Each part of the tree is put together and handed to the saving as soon as it is
  // read, so that the file is written while the next blocks are read. A rendering error
  // stops the writing, but the reading goes on: an error of reading, had any part one,
  // is the one raised; then the first rendering error in the file's order. The engine
  // and the tree own what the parts point into, so the saving is declared after them:
  // its threads end before those go, however the run ends.
  TClassUnificaArquivo unificacao;
  std::optional<TArvoreUnificada> arvore;
  TGravacao gravacao(VfSaida);
  TEFD_Arquivo arquivo;
  std::optional<ERenderizacao> erroRenderizacao;
  bool primeira = true;
  unificacao.OnEtapa = etapa;
  const auto grava = [&](const auto& monta) {
    if (erroRenderizacao) return;
    try {
      gravacao.Acrescenta(monta());
    } catch (const ERenderizacao& e) {
      erroRenderizacao = e;
    }
  };
  unificacao.OnParte = [&](const TEFD_RegistroBase& parte) {
    grava([&] { return std::exchange(primeira, false) ? arquivo.Inicia(parte) : arquivo.Continua(parte); });
  };
  // The carried lines of a block go to the saving as they are read.
  unificacao.OnCarregados = [&](TLinhasProntas&& linhas) {
    grava([&] { return arquivo.ContinuaCarregados(std::move(linhas)); });
  };
  unificacao.OnRetidosDepois = [&] { return gravacao.Retidos(); };
  arvore = unificacao.GeraRegistros(VfMatriz, entradas);
  if (erroRenderizacao) throw *erroRenderizacao;
  if (VfEstrito && arvore->Relatorio.TemRelatadas()) {
    RaiseUnificacao("Nada foi gravado: o arquivo consolidado não levaria estas linhas:\n" +
                    arvore->Relatorio.Linhas());
  }
  etapa("Montando o arquivo");
  gravacao.Acrescenta(arquivo.Conclui());
  // Every line is rendered: the records go while the last parts are written, which
  // read only the stores of carried records and the files they point into.
  arvore->Registros->LiberaRegistros();
  arvore->Raiz = nullptr;
  etapa("Gravando");
  gravacao.Conclui();
  // The tree and the files it points into are released while the file replaced is
  // freed (see TGravacao::Conclui).
  TResultadoUnificacao resultado;
  resultado.Resumo = MontaResumo(arvore->Relatorio.Arquivos, arquivo, VfSaida);
  resultado.Relatorio = std::move(arvore->Relatorio);
  arvore.reset();
  return resultado;
}

#include "engine/Trechos.h"

#include <algorithm>
#include <optional>

#include "engine/uClassUnificaArquivo.h"

namespace {

// At most so many stretches read and not taken yet: what they hold is bounded.
constexpr std::size_t kPendentes = 3;
// A document's line is looked for within so many bytes of where a stretch would begin
// or end: a document of more is passed over, and one not found ends the offer.
constexpr std::uint64_t kJanela = std::uint64_t{64} << 10;

// The bytes of the lines a stretch read holds.
std::size_t Bytes(const TTrecho& trecho) {
  std::size_t bytes = 0;
  for (const TLinhasProntas& parte : trecho.Partes) bytes += parte.Bytes.size();
  return bytes;
}

}  // namespace

TTrechos::TTrechos(TLeitor leitor, char bloco, std::uint64_t tamanho, std::function<void()> avisa)
    : MLeitor(std::move(leitor)), MBloco(bloco), MTamanho(tamanho), MAvisa(std::move(avisa)) {}

TCorteLeitura* TTrechos::Abre(const TEntradaUnificada& entrada, const TDocumentos& documentos) {
  const TArquivoEntrada& arquivo = entrada.Arquivo;
  // Worth it when the reading has several stretches' worth left beyond the first ones,
  // which it reads itself while they are read.
  if (MTamanho == 0 || arquivo.Terminado() || arquivo.Tamanho() < arquivo.Posicao() + 8 * MTamanho) return nullptr;
  {
    const std::scoped_lock trava(MTrava);
    MModelo = std::make_unique<TArquivoEntrada>(arquivo);
    MCaminho = entrada.Caminho;
    MMatriz = entrada.Matriz;
    MDocumentos = documentos;
    MCorte.Lido.store(arquivo.Posicao(), std::memory_order_relaxed);
    MAberto = true;
  }
  MAvisa();
  return &MCorte;
}

std::shared_ptr<TTrecho> TTrechos::Toma(std::uint64_t posicao) {
  std::shared_ptr<TTrecho> trecho;
  {
    std::unique_lock trava(MTrava);
    // Those the reading passed (offered when it was already past them) are dropped.
    while (!MLista.empty() && MLista.front()->Inicio < posicao) Retira();
    if (!MLista.empty() && MLista.front()->Inicio == posicao) {
      trecho = MLista.front();
      MMudou.wait(trava, [&] { return trecho->Lido; });
      Retira();
    }
    MCorte.Limite.store(MLista.empty() ? std::numeric_limits<std::uint64_t>::max() : MLista.front()->Inicio,
                        std::memory_order_relaxed);
  }
  MAvisa();
  if (trecho && !trecho->Inteiro) trecho.reset();
  return trecho;
}

void TTrechos::Fecha() {
  std::deque<std::shared_ptr<TTrecho>> lista;
  {
    const std::scoped_lock trava(MTrava);
    MAberto = false;
    lista.swap(MLista);
    MRetidos = 0;
  }
  MAvisa();
}

void TTrechos::Retira() {
  if (MLista.front()->Lido) MRetidos -= Bytes(*MLista.front());
  MLista.pop_front();
}

bool TTrechos::Oferece() {
  const std::scoped_lock trava(MTrava);
  return MAberto && !MEsgotado && MLista.size() < kPendentes;
}

std::shared_ptr<TTrecho> TTrechos::Proximo() {
  if (!MAberto || MEsgotado || MLista.size() >= kPendentes) return nullptr;
  // Far enough ahead of the reading that it is read before the reading comes to it: on
  // from the last one offered, or further on when the reading came near it.
  const std::uint64_t perto = MCorte.Lido.load(std::memory_order_relaxed) + 2 * MTamanho;
  std::optional<std::uint64_t> inicio;
  if (MFimUltimo >= perto) {
    inicio = MFimUltimo;
  } else {
    inicio = MModelo->LinhaQueComeca(perto, perto + kJanela, MDocumentos.Comeco);
  }
  const std::optional<std::uint64_t> fim =
      inicio ? MModelo->LinhaQueComeca(*inicio + MTamanho, *inicio + MTamanho + kJanela, MDocumentos.Comeco)
             : std::nullopt;
  if (!fim) {
    MEsgotado = true;
    return nullptr;
  }
  auto trecho = std::make_shared<TTrecho>();
  trecho->Inicio = *inicio;
  trecho->Fim = *fim;
  MFimUltimo = *fim;
  MLista.push_back(trecho);
  if (MLista.size() == 1) MCorte.Limite.store(trecho->Inicio, std::memory_order_relaxed);
  return trecho;
}

bool TTrechos::LeUm() {
  std::shared_ptr<TTrecho> trecho;
  std::optional<TArquivoEntrada> arquivo;
  {
    const std::scoped_lock trava(MTrava);
    trecho = Proximo();
    if (!trecho) return false;
    arquivo.emplace(MModelo->Trecho(trecho->Inicio));
  }
  std::unique_ptr<TEntradaUnificada> entrada;
  std::vector<TLinhasProntas> partes;
  TCorteLeitura corte;
  corte.Limite.store(trecho->Fim, std::memory_order_relaxed);
  bool inteiro = false;
  try {
    entrada = std::make_unique<TEntradaUnificada>(MCaminho, MMatriz, std::move(*arquivo));
    TLeituraCarregada leitura(
        *entrada, MBloco, [&](TLinhasProntas&& linhas) { partes.push_back(std::move(linhas)); }, &corte);
    MLeitor(leitura);
    inteiro = leitura.TrechoInteiro() && entrada->Arquivo.NoLimite() && entrada->Arquivo.Posicao() == trecho->Fim &&
              entrada->Linhas.Refeitas == 0 && entrada->Linhas.Relatadas == 0 &&
              std::none_of(partes.begin(), partes.end(), [](const TLinhasProntas& p) { return p.Erro.has_value(); });
  } catch (...) {
    // The reading reads these lines itself, and meets the error in its place.
  }
  {
    const std::scoped_lock trava(MTrava);
    trecho->Inteiro = inteiro;
    if (inteiro) {
      trecho->Entrada = std::move(entrada);
      trecho->Partes = std::move(partes);
      // A stretch dropped meanwhile (the reading passed it or ended) holds nothing.
      if (std::find(MLista.begin(), MLista.end(), trecho) != MLista.end()) MRetidos += Bytes(*trecho);
    }
    trecho->Lido = true;
  }
  MMudou.notify_all();
  return true;
}

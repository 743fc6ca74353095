#include "engine/uClassUnificaArquivo.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "common/Texto.h"
#include "common/errors.h"
#include "efd/efd_catalogo.h"

namespace {

// An integer field that may be empty: empty gives `vazio`.
int InteiroOuVazio(const TEFD_RegistroBase& r, const TListaCampos& c, int posicao, int vazio) {
  try {
    return c[posicao].empty() ? vazio : StrToInt(c[posicao]);
  } catch (EVantrel& erro) {
    NomeiaCampoLido(erro, r, c, posicao);
    throw;
  }
}

}  // namespace

void LeCampos0200(TEFD_Registro_0200& r, const TListaCampos& c) {
  LeCampos(r, c, 2, 9);
  r.MCodGen = InteiroOuVazio(r, c, 10, 0);
  LeCampo(r, c, 12, &TEFD_Registro_0200::MAliqIcms);
}

namespace {

// The blocks in the order of a file: a block's place in it, and each file's turn to
// read it; -1 for a character of no block of the layout.
int OrdemDoBloco(unsigned char bloco) {
  // By character, since every line asks.
  static constexpr auto kOrdens = [] {
    constexpr std::string_view kOrdem = "0ACDFIMP19";
    std::array<signed char, 256> ordens{};
    ordens.fill(-1);
    for (std::size_t i = 0; i < kOrdem.size(); ++i) {
      ordens[static_cast<unsigned char>(kOrdem[i])] = static_cast<signed char>(i);
    }
    return ordens;
  }();
  return kOrdens[bloco];
}

// The header's records, which the consolidated file takes from the headquarters alone.
bool DoCabecalho(std::string_view codigo) {
  return codigo == "0000" || codigo == "0001" || codigo == "0100" || codigo == "0110";
}

}  // namespace

bool TEntradaUnificada::EsperaVez(int vez, const std::atomic<bool>* cancelada) {
  std::unique_lock trava(MTrava);
  MMudou.wait(trava, [&] { return MVez >= vez || (cancelada != nullptr && *cancelada); });
  return MVez >= vez;
}

void TEntradaUnificada::Acorda() {
  { const std::scoped_lock trava(MTrava); }
  MMudou.notify_all();
}

void TEntradaUnificada::PassaVez() {
  {
    const std::scoped_lock trava(MTrava);
    ++MVez;
  }
  MMudou.notify_all();
}

void TEntradaUnificada::Conta(TDestinoLinha destino) {
  switch (destino) {
    case TDestinoLinha::Carregada: ++Linhas.Carregadas; break;
    case TDestinoLinha::Unida: ++Linhas.Unidas; break;
    case TDestinoLinha::Refeita: ++Linhas.Refeitas; break;
    default: ++Linhas.Relatadas; break;
  }
}

void TEntradaUnificada::NaoTomada(const TLinhaEntrada& linha) {
  if (Matriz) {
    const auto tomada = std::find_if(Cabecalho.begin(), Cabecalho.end(),
                                     [&](const auto& c) { return c.first == linha.Numero; });
    if (tomada != Cabecalho.end()) {
      Conta(tomada->second);
      return;
    }
  }
  const std::string_view codigo = CodigoDaLinha(linha.Texto);
  const auto registro = RegistroDoCatalogo(codigo);
  if ((registro && registro->Papel == TPapelRegistro::Estrutura) || (!Matriz && DoCabecalho(codigo))) {
    Conta(TDestinoLinha::Refeita);
    return;
  }
  Conta(TDestinoLinha::Relatada);
  auto relatada = Relatadas.find(codigo);
  if (relatada == Relatadas.end()) relatada = Relatadas.emplace(codigo, TRelatada{registro.has_value(), 0, linha.Numero}).first;
  ++relatada->second.Quantidade;
}

namespace {

// The summary's place of a line by its code (CodigoNumerico): an amount's index in
// kValoresDoResumo, TSomasDoResumo::kEstabelecimento or kNenhum.
signed char DestinoNoResumo(std::uint32_t codigo) {
  static constexpr auto kCodigos = [] {
    std::array<std::uint32_t, kQuantidadeValores> codigos{};
    for (std::size_t i = 0; i < kQuantidadeValores; ++i) codigos[i] = CodigoNumerico(kValoresDoResumo[i].Codigo);
    return codigos;
  }();
  if (codigo == CodigoNumerico("0140")) return TSomasDoResumo::kEstabelecimento;
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
    if (codigo == kCodigos[i]) return static_cast<signed char>(i);
  }
  return TSomasDoResumo::kNenhum;
}

constexpr std::size_t IndiceDoValor(std::string_view codigo) {
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) {
    if (kValoresDoResumo[i].Codigo == codigo) return i;
  }
  return kQuantidadeValores;
}

// COD_SIT of a line, where its field holds a number; -1 otherwise.
int Situacao(std::string_view campo) {
  int situacao = 0;
  if (campo.empty() || campo.size() > 2) return -1;
  for (const char c : campo) {
    if (c < '0' || c > '9') return -1;
    situacao = situacao * 10 + (c - '0');
  }
  return situacao;
}

}  // namespace

void TEntradaUnificada::Resume(const TLinhaEntrada& linha, int ordem) {
  ++Linhas.Lidas;
  ++Linhas.PorBloco[ordem < 0 ? kBlocosDoArquivo.size() : static_cast<std::size_t>(ordem)];
  const signed char destino = DestinoNoResumo(linha.Codigo);
  if (destino == TSomasDoResumo::kNenhum) return;
  const std::string_view texto = linha.Bytes.empty() ? linha.Texto : linha.Bytes;
  if (destino == TSomasDoResumo::kEstabelecimento) {
    Linhas.Somas.Soma(destino, texto);
    return;
  }
  const auto indice = static_cast<std::size_t>(destino);
  const std::int64_t valor = CentavosDoCampo(CampoDaLinha(texto, kValoresDoResumo[indice].Posicao));
  Linhas.Somas.Valores[indice] += valor;
  // What the rules leave out of the consolidated file (see TLinhasDoArquivo::Fora).
  static constexpr std::size_t kA100 = IndiceDoValor("A100");
  static constexpr std::size_t kC100 = IndiceDoValor("C100");
  static constexpr std::size_t k0900 = IndiceDoValor("0900");
  if (indice == kC100) {
    // C100 field 06 COD_SIT
    const int situacao = Situacao(CampoDaLinha(texto, 6));
    if (situacao >= 2 && situacao <= 5) Linhas.Fora[kC100] += valor;
  } else if (indice == kA100) {
    // A100 field 05 COD_SIT
    if (Situacao(CampoDaLinha(texto, 5)) == 2) Linhas.Fora[kA100] += valor;
  } else if (indice == k0900) {
    // 0900 fields 02, 04, 06, 08, 10 and 12: REC_TOTAL_BLOCO_A, C, D, F, I and 1.
    std::int64_t blocos = 0;
    for (const int campo : {2, 4, 6, 8, 10, 12}) blocos += CentavosDoCampo(CampoDaLinha(texto, campo));
    Linhas.Fora[k0900] += valor - blocos;
  }
}

bool TEntradaUnificada::LeBloco(char bloco, const std::function<TDestinoLinha(const TLinhaEntrada&)>& trata,
                                TCorteLeitura* corte) {
  const int ordem = OrdemDoBloco(static_cast<unsigned char>(bloco));
  bool temBloco = false;
  const auto cadaLinha = [&](const TLinhaEntrada& linha) {
    if (linha.Codigo == kSemCodigo) {
      // Every line needs a code; passed over, after a failure, it goes uncounted.
      if (!trata) return true;
      RaiseEm<EListaIndice>("List index out of bounds (1)", *Caminho, linha.Numero);
    }
    const int daLinha = OrdemDoBloco(PrimeiroCaractere(linha.Codigo));
    if (daLinha > ordem) return false;
    if (daLinha >= 0 && daLinha < ordem) {
      const std::string codigo(CodigoDaLinha(linha.Texto));
      RaiseEm<EUnificacao>("Registro " + codigo + " fora de ordem: as linhas do bloco " + codigo.substr(0, 1) +
                               " vêm antes das do bloco " + std::string(1, bloco) + ".",
                           *Caminho, linha.Numero);
    }
    temBloco = temBloco || daLinha == ordem;
    Resume(linha, daLinha);
    const TDestinoLinha destino = trata && daLinha == ordem ? trata(linha) : TDestinoLinha::Nenhum;
    if (destino == TDestinoLinha::Nenhum) {
      NaoTomada(linha);
    } else if (destino != TDestinoLinha::Guardada) {
      Conta(destino);
    }
    return true;
  };
  Arquivo.Le(cadaLinha, corte);
  return temBloco;
}

void TEntradaUnificada::Salta(const TEntradaUnificada& trecho) {
  const TLinhasDoArquivo& lidas = trecho.Linhas;
  Linhas.Lidas += lidas.Lidas;
  for (std::size_t i = 0; i < Linhas.PorBloco.size(); ++i) Linhas.PorBloco[i] += lidas.PorBloco[i];
  Linhas.Somas.Acrescenta(lidas.Somas);
  for (std::size_t i = 0; i < Linhas.Fora.size(); ++i) Linhas.Fora[i] += lidas.Fora[i];
  Linhas.Carregadas += lidas.Carregadas;
  Linhas.Unidas += lidas.Unidas;
  Linhas.Refeitas += lidas.Refeitas;
  // A stretch with lines to report is never taken: their numbers are the stretch's own.
  if (lidas.Relatadas != 0) throw std::logic_error("trecho com linhas relatadas");
  Arquivo.Salta(trecho.Arquivo);
}

void TLeituraCarregada::Percorre(std::span<const TTratadorLinha> tabela, const TTratadorOutras& outras,
                                 std::span<const TEFD_TipoRegistro> pais, const TDocumentos* documentos) {
  MSaida = std::make_unique<TEFD_Carregados>(pais, MEntrega);
  TLeitorTabela leitor(tabela, outras);
  const auto trata = [&](const TLinhaEntrada& linha) { return leitor.Le(linha, *MEntrada.Caminho); };
  if (MTrecho != nullptr) {
    if (documentos == nullptr) throw std::logic_error("trecho de um bloco sem documentos");
    MSaida->Trecho(documentos->Estabelecimento);
    MTemBloco = MEntrada.LeBloco(MBloco, trata, MTrecho);
    // Its first line is a document's, under the establishment: a line that hangs
    // anywhere but under that document, or a later one, left it behind.
    MTrechoInteiro = !MSaida->TemDeixados();
  } else {
    TCorteLeitura* const corte = MTrechos && documentos != nullptr ? MTrechos->Abre(MEntrada, *documentos) : nullptr;
    // However the reading ends, the stretches it did not take go with it.
    const std::unique_ptr<TTrechos, void (*)(TTrechos*)> fecha(corte != nullptr ? MTrechos.get() : nullptr,
                                                               [](TTrechos* t) { t->Fecha(); });
    MTemBloco = MEntrada.LeBloco(MBloco, trata, corte);
    while (MEntrada.Arquivo.NoLimite()) {
      // A stretch takes its place where the lines before it leave only the
      // establishment's record (and a document, which its first line ends) to hang under.
      const std::shared_ptr<TTrecho> trecho = MTrechos->Toma(MEntrada.Arquivo.Posicao());
      if (trecho && MSaida->SoCaminho(documentos->Estabelecimento, documentos->Tipo) &&
          MEntrada.Arquivo.MesmaCodificacao(trecho->Entrada->Arquivo)) {
        MSaida->EntregaTudo();
        for (TLinhasProntas& linhas : trecho->Partes) MEntrega(std::move(linhas));
        MEntrada.Salta(*trecho->Entrada);
        MTemBloco = true;
      }
      MTemBloco = MEntrada.LeBloco(MBloco, trata, corte) || MTemBloco;
    }
  }
  MSaida->Conclui();
  MSaida.reset();
}

TEFD_NoCarregado TLeituraCarregada::Pai(TEFD_NoCarregado no, const TListaCampos& c, std::string_view codigoPai) const {
  if (no == 0) FaltaPai(c, codigoPai);
  if (!MSaida->Vivo(no)) {
    RaiseUnificacao("Registro " + std::string(c[1]) + " distante demais do seu registro " + std::string(codigoPai) +
                    ": há muitas linhas de outros registros entre eles.");
  }
  return no;
}

void TLeituraCarregada::Guarda(const TListaCampos& c) {
  MGuardadas.Guarda({c.Texto(), {}, c.Linha(), CodigoNumerico(c[1]), false});
}

void FaltaPai(const TListaCampos& c, std::string_view codigoPai) {
  RaiseUnificacao("Registro " + std::string(c[1]) + " encontrado antes de qualquer registro " +
                  std::string(codigoPai) + ".");
}

void VerificaMoldura(const TListaCampos& c) {
  if (!c.Texto().starts_with('|') || !c.Texto().ends_with('|')) {
    RaiseUnificacao("Registro " + std::string(c[1]) +
                    " fora do formato do leiaute: a linha deve começar e terminar com \"|\".");
  }
}

std::optional<TEFD_TipoRegistro> TipoComoEscrito(const TListaCampos& c) {
  const auto registro = RegistroDoCatalogo(c[1]);
  if (!registro || registro->Papel != TPapelRegistro::Estabelecimento) return std::nullopt;
  VerificaMoldura(c);
  return registro->Tipo;
}

TTratadorOutras TLeituraCarregada::ComoEscritas(char bloco, TEFD_NoCarregado& estabelecimento) {
  return {bloco, [this, &estabelecimento,
                  codigoEstabelecimento =
                      bloco == '0' ? std::string("0140") : std::string(1, bloco) + "010"](const TListaCampos& c) {
            const auto tipo = TipoComoEscrito(c);
            if (!tipo) return false;
            if (c[1] == codigoEstabelecimento) {
              estabelecimento = MSaida->AdicionaIgual(*tipo, c.Referencia(), TEFD_Carregados::kRaiz);
            } else {
              if (estabelecimento == 0) FaltaPai(c, codigoEstabelecimento);
              MSaida->AdicionaComoEscrita(*tipo, c.Referencia());
            }
            return true;
          }};
}

// ---------------------------------------------------------------------------
// The carried blocks' readings of every file, run on threads of their own ahead of each
// block's turn: the first block's files in list order, then the next block's. Each
// reading of a file waits for the file's reading before it (see TEntradaUnificada) and
// hands its lines over as they are ready; the run takes them in the same order, each
// reading's as they come, so that the threads go from one file to the next without
// waiting for the run. What the readings ahead hold is bounded, whatever the number and
// the size of the files: at most MAdiante readings start ahead of the one the run
// takes, and together they hold at most MRetidas bytes not taken yet, less what the
// saving holds (OnRetidosDepois), so that a disk falling behind does not add to it (the
// one taken at most kTomada of its own: the run takes them as the saving does). Each
// time a reading ahead hands over its lines, its thread first reads the stretches that
// readings before it offer (TTrechos), so that a long reading the run waits for is read
// on two threads; what those hold counts with the readings ahead, which wait for them
// rather than add to them, and none is read while they and the saving hold all that
// may wait. A reading exists from its start until the run has taken it. Once a reading
// fails no later one starts: the error taken is the one a run in order would have met
// first.

struct TClassUnificaArquivo::TLeituraAdiantada {
  TLeituraAdiantada(TLeiturasAdiantadas& leituras, std::size_t indice, TEntradaUnificada& entrada, char bloco,
                    std::shared_ptr<TTrechos> trechos)
      : Leitura(entrada, bloco, [this](TLinhasProntas&& linhas) { Entrega(std::move(linhas)); }),
        Leituras(leituras),
        Indice(indice),
        Trechos(std::move(trechos)) {
    Leitura.OfereceTrechos(Trechos);
  }

  void Entrega(TLinhasProntas&& linhas);
  void Conclui(std::exception_ptr erro) {
    const std::scoped_lock trava(Trava);
    Erro = erro;
    Concluida = true;
    Mudou.notify_all();
  }

  TLeituraCarregada Leitura;
  TLeiturasAdiantadas& Leituras;
  std::size_t Indice;
  // The stretches the reading offers to the threads of later readings.
  std::shared_ptr<TTrechos> Trechos;
  std::mutex Trava;
  std::condition_variable Mudou;
  std::deque<TLinhasProntas> Prontas;
  // The bytes of Prontas, as TLeiturasAdiantadas counts them (under its lock).
  std::size_t Retidas = 0;
  bool Concluida = false;
  std::exception_ptr Erro;
};

class TClassUnificaArquivo::TLeiturasAdiantadas {
public:
  TLeiturasAdiantadas(std::size_t adiante, std::size_t retidas, std::uint64_t trecho,
                      std::function<std::size_t()> retidosDepois)
      : MAdiante(adiante), MLimiteRetidas(retidas), MTrecho(trecho), MRetidosDepois(std::move(retidosDepois)) {}
  // Thrown, in a reading, once the run no longer takes its lines.
  struct TCancelada {};

  // The readings in the order the run takes them.
  void Acrescenta(TEntradaUnificada& entrada, char bloco, const TLeitorCarregado& leitor) {
    MPedidas.push_back({&entrada, bloco, leitor});
    MLeituras.emplace_back();
  }
  // Starts them, `linhas` at a time.
  void Inicia(unsigned linhas) {
    MPrimeiraFalha = MPedidas.size();
    for (unsigned t = 0; t < std::min<std::size_t>(linhas, MPedidas.size()); ++t) {
      MLinhas.emplace_back([this] { Trabalha(); });
    }
  }
  // Readings under way end; none starts any more.
  ~TLeiturasAdiantadas() {
    {
      const std::scoped_lock trava(MTrava);
      MCancelada = true;
      MMudou.notify_all();
    }
    for (const TPedida& pedida : MPedidas) pedida.Entrada->Acorda();
    for (std::jthread& linha : MLinhas) linha.join();
  }

  // The next reading, which the run now takes: it goes once the run drops it.
  std::shared_ptr<TLeituraAdiantada> Proxima() {
    const std::scoped_lock trava(MTrava);
    const std::size_t indice = MTomadas++;
    std::shared_ptr<TLeituraAdiantada> lida = Existente(indice);
    // Started already: no thread asks for it any more.
    if (indice < MProxima) MLeituras[indice].reset();
    MMudou.notify_all();
    return lida;
  }
  // Before the reading goes on with `bytes` more, reads the stretches that the readings
  // before it offer (they come first in the output), unless they and the saving hold
  // all that may wait (the disk is behind, and reading on would not help), and waits
  // while the readings ahead of the one taken hold too much, or the one taken holds
  // more than kTomada: the run hands its lines to the saving as they come, and waits
  // only while the saving is behind, which a reading far ahead of it would not help.
  // Nothing wakes a reading held back when the saving writes: the run, which waited for
  // the saving, then takes lines again (Solta).
  void Retem(TLeituraAdiantada& lida, std::size_t bytes) {
    std::unique_lock trava(MTrava);
    for (;;) {
      if (MCancelada) throw TCancelada{};
      const bool trechosCabem = RetidosDepois() + RetidosEmTrechos() < MLimiteRetidas;
      const auto oferece = std::find_if(MEmCurso.begin(), MEmCurso.end(), [&](const auto& e) {
        return trechosCabem && e.first < lida.Indice && e.second->Oferece();
      });
      if (oferece != MEmCurso.end()) {
        const std::shared_ptr<TTrechos> trechos = oferece->second;
        trava.unlock();
        trechos->LeUm();
        trava.lock();
        continue;
      }
      if (lida.Indice + 1 == MTomadas ? lida.Retidas < kTomada
                                      : MRetidas + RetidosDepois() + RetidosEmTrechos() < MLimiteRetidas) {
        break;
      }
      MMudou.wait(trava);
    }
    MRetidas += bytes;
    lida.Retidas += bytes;
  }
  void Solta(TLeituraAdiantada& lida, std::size_t bytes) {
    const std::scoped_lock trava(MTrava);
    MRetidas -= bytes;
    lida.Retidas -= bytes;
    MMudou.notify_all();
  }

private:
  struct TPedida {
    TEntradaUnificada* Entrada;
    char Bloco;
    TLeitorCarregado Leitor;
  };

  // Reading `indice`, made by the first to ask for it (under MTrava).
  std::shared_ptr<TLeituraAdiantada>& Existente(std::size_t indice) {
    std::shared_ptr<TLeituraAdiantada>& lida = MLeituras[indice];
    if (!lida) {
      const TPedida& pedida = MPedidas[indice];
      auto trechos = std::make_shared<TTrechos>(pedida.Leitor, pedida.Bloco, MTrecho, [this] { Avisa(); });
      lida = std::make_shared<TLeituraAdiantada>(*this, indice, *pedida.Entrada, pedida.Bloco, std::move(trechos));
    }
    return lida;
  }
  // Asked under MTrava: the saving answers under its own lock and never takes MTrava.
  std::size_t RetidosDepois() const { return MRetidosDepois ? MRetidosDepois() : 0; }
  // The stretches read for the readings under way and not taken yet (under MTrava).
  std::size_t RetidosEmTrechos() const {
    std::size_t bytes = 0;
    for (const auto& emCurso : MEmCurso) bytes += emCurso.second->Retidos();
    return bytes;
  }
  void Avisa() {
    { const std::scoped_lock trava(MTrava); }
    MMudou.notify_all();
  }

  void Trabalha() {
    for (;;) {
      std::shared_ptr<TLeituraAdiantada> lida;
      {
        std::unique_lock trava(MTrava);
        MMudou.wait(trava, [&] { return MProxima < MTomadas + MAdiante || MCancelada; });
        const std::size_t i = MProxima;
        if (MCancelada || i >= MPedidas.size() || i > MPrimeiraFalha) return;
        ++MProxima;
        lida = Existente(i);
        // Taken by the run already: the run and this thread hold it.
        if (i < MTomadas) MLeituras[i].reset();
      }
      const TPedida& pedida = MPedidas[lida->Indice];
      if (!pedida.Entrada->EsperaVez(OrdemDoBloco(static_cast<unsigned char>(pedida.Bloco)), &MCancelada)) return;
      EmCurso(*lida, true);
      std::exception_ptr erro;
      try {
        pedida.Leitor(lida->Leitura);
      } catch (const TCancelada&) {
        EmCurso(*lida, false);
        return;
      } catch (...) {
        erro = std::current_exception();
        // An error of block 0 is raised once the other blocks are read (GeraRegistros):
        // their readings go on.
        const std::scoped_lock trava(MTrava);
        if (pedida.Bloco != '0') MPrimeiraFalha = std::min(MPrimeiraFalha, lida->Indice);
      }
      EmCurso(*lida, false);
      pedida.Entrada->PassaVez();
      lida->Conclui(erro);
    }
  }

  // The readings under way, in the order the run takes them: the earliest that offers
  // stretches gets them read.
  void EmCurso(const TLeituraAdiantada& lida, bool comeca) {
    const std::scoped_lock trava(MTrava);
    const auto lugar = std::lower_bound(MEmCurso.begin(), MEmCurso.end(), lida.Indice,
                                        [](const auto& e, std::size_t indice) { return e.first < indice; });
    if (comeca) {
      MEmCurso.insert(lugar, {lida.Indice, lida.Trechos});
    } else {
      MEmCurso.erase(lugar);
    }
  }

  static constexpr std::size_t kTomada = std::size_t{4} << 20;
  const std::size_t MAdiante;
  const std::size_t MLimiteRetidas;
  const std::uint64_t MTrecho;
  const std::function<std::size_t()> MRetidosDepois;
  std::vector<TPedida> MPedidas;
  std::vector<std::pair<std::size_t, std::shared_ptr<TTrechos>>> MEmCurso;
  std::mutex MTrava;
  std::condition_variable MMudou;
  // Each reading from its start until the run takes it.
  std::vector<std::shared_ptr<TLeituraAdiantada>> MLeituras;
  std::size_t MPrimeiraFalha = 0;
  std::size_t MProxima = 0;
  std::size_t MTomadas = 0;
  std::size_t MRetidas = 0;
  std::atomic<bool> MCancelada{false};
  // Declared last: they end before what they read and fill goes.
  std::vector<std::jthread> MLinhas;
};

void TClassUnificaArquivo::TLeituraAdiantada::Entrega(TLinhasProntas&& linhas) {
  Leituras.Retem(*this, linhas.Bytes.size());
  const std::scoped_lock trava(Trava);
  Prontas.push_back(std::move(linhas));
  Mudou.notify_all();
}

TClassUnificaArquivo::TClassUnificaArquivo() = default;
TClassUnificaArquivo::~TClassUnificaArquivo() = default;

std::shared_ptr<TClassUnificaArquivo::TLeituraAdiantada> TClassUnificaArquivo::ProximaLeitura() {
  return MAdiantadas->Proxima();
}

TLeituraCarregada& TClassUnificaArquivo::Leitura(TLeituraAdiantada& lida) { return lida.Leitura; }

void TClassUnificaArquivo::TomaLinhas(TLeituraAdiantada& lida, const std::function<void(TLinhasProntas&&)>& linhas) {
  for (;;) {
    std::unique_lock trava(lida.Trava);
    lida.Mudou.wait(trava, [&] { return !lida.Prontas.empty() || lida.Concluida; });
    if (lida.Prontas.empty()) {
      if (lida.Erro) std::rethrow_exception(lida.Erro);
      return;
    }
    TLinhasProntas prontas = std::move(lida.Prontas.front());
    lida.Prontas.pop_front();
    trava.unlock();
    lida.Leituras.Solta(lida, prontas.Bytes.size());
    linhas(std::move(prontas));
  }
}

TArvoreUnificada TClassUnificaArquivo::GeraRegistros(const std::string& VfMatriz,
                                                     const std::vector<std::string>& VfFiliais) {
  if (VfFiliais.empty() || VfFiliais.front() != VfMatriz) throw std::logic_error("a lista não começa pela matriz");
  TArvoreUnificada arvore;
  // The records stay with the engine until the run ends well: a part told to OnParte
  // may still be read by whoever took it while a failure unwinds.
  MDonoRegistros = std::make_unique<TEFD_Registros>();
  MRegistros = MDonoRegistros.get();
  arvore.Raiz = MRegistros->Novo<TEFD_Registro_0000>(TTipoArquivo::PisCofins);

  const auto etapa = [&](std::string_view nome) {
    if (OnEtapa) OnEtapa(nome);
  };
  etapa("Cabeçalho");
  GeraMatriz(*arvore.Raiz, VfMatriz);
  // The parts of the tree are told as they are complete: the 0000, then each of its
  // children, in order, once the operation that fills it has ended (a carried block's
  // opener as soon as its IND_MOV is known, with OnCarregados).
  MRaiz = arvore.Raiz;
  MRaizContada = false;
  MContados = 0;
  MContando = false;

  etapa("Bloco 0");
  // Every file, its identity taken now: it must stay the file it is for the whole run.
  // One that cannot be opened fails before any error of block 0, the first in list order.
  MEntradas.clear();
  for (const std::string& caminho : VfFiliais) {
    MEntradas.push_back(std::make_unique<TEntradaUnificada>(MRegistros->Arquivo(caminho), caminho == VfMatriz));
    if (caminho == VfMatriz) MEntradas.back()->Cabecalho = MCabecalhoMatriz;
  }
  // Every file's reading of the carried blocks starts now, on the run's threads, in the
  // order of the operations below, each of which takes its own in its turn: a file's
  // first one as soon as its block 0 is read. The branches' block 0 comes first, read
  // on those threads while the run reads the headquarters'.
  const std::pair<char, TLeitorCarregado> leitores[] = {{'A', LeitorBlocoA()}, {'C', LeitorBlocoC()},
                                                         {'D', LeitorBlocoD()}, {'F', LeitorBlocoF()},
                                                         {'I', LeitorBlocoI()}, {'P', LeitorBlocoP()}};
  MAdiantadas = std::make_unique<TLeiturasAdiantadas>(MAdiante, MRetidas, MTrecho, OnRetidosDepois);
  for (std::size_t i = 1; i < MEntradas.size(); ++i) MAdiantadas->Acrescenta(*MEntradas[i], '0', LeitorBloco0());
  for (const auto& [bloco, leitor] : leitores) {
    for (const auto& entrada : MEntradas) MAdiantadas->Acrescenta(*entrada, bloco, leitor);
  }
  MAdiantadas->Inicia(MLinhasDeExecucao);
  // Block 0 is read first, as it comes first in the file; its records hang under the
  // 0001. An error of its reading is raised only once the other blocks are read
  // without one: a run's reading errors are met in the order of blocks A, C, D, F, I,
  // M, P, 1 and 0, the order of their consolidation.
  std::exception_ptr erroBloco0;
  MBloco0Lidos = 0;
  try {
    GeraBloco0(*arvore.Raiz, VfFiliais);
  } catch (const EVantrel&) {
    erroBloco0 = std::current_exception();
    // The rest of block 0 is passed over in each file whose turn has not passed: the
    // headquarters' here, the branches' by their readings, which the run takes still.
    if (MBloco0Lidos == 0) {
      MEntradas.front()->LeBloco('0', {});
      MEntradas.front()->PassaVez();
      MBloco0Lidos = 1;
    }
    for (; MBloco0Lidos < MEntradas.size(); ++MBloco0Lidos) {
      try {
        TomaLinhas(*ProximaLeitura(), [](TLinhasProntas&&) {});
      } catch (const EVantrel&) {
      }
    }
  }
  MContando = !erroBloco0;
  const auto operacao = [&](std::string_view nome, void (TClassUnificaArquivo::*gera)(
                                                       TEFD_Registro_0000&, const std::vector<std::string>&)) {
    if (MContando) ContaProntos();
    etapa(nome);
    (this->*gera)(*arvore.Raiz, VfFiliais);
  };
  operacao("Bloco A", &TClassUnificaArquivo::GeraBlocoA);
  operacao("Bloco C", &TClassUnificaArquivo::GeraBlocoC);
  operacao("Bloco D", &TClassUnificaArquivo::GeraBlocoD);
  operacao("Bloco F", &TClassUnificaArquivo::GeraBlocoF);
  operacao("Bloco I", &TClassUnificaArquivo::GeraBlocoI);
  operacao("Bloco M", &TClassUnificaArquivo::GeraBlocoM);
  operacao("Bloco P", &TClassUnificaArquivo::GeraBlocoP);
  MAdiantadas.reset();
  operacao("Bloco 1", &TClassUnificaArquivo::GeraBloco1);
  // The rest of each file: its block 9, rebuilt, and anything after block 1.
  for (const auto& entrada : MEntradas) {
    entrada->EsperaVez(OrdemDoBloco('9'));
    TLeitorTabela leitor({});
    entrada->LeBloco('9', [&](const TLinhaEntrada& linha) { return leitor.Le(linha, *entrada->Caminho); });
    entrada->PassaVez();
  }
  if (erroBloco0) std::rethrow_exception(erroBloco0);
  ContaProntos();
  arvore.Relatorio = RelataLinhas();
  arvore.Registros = std::move(MDonoRegistros);
  return arvore;
}

void TClassUnificaArquivo::ContaProntos() {
  if (!OnParte) return;
  if (!MRaizContada) OnParte(*MRaiz);
  MRaizContada = true;
  for (; MContados < static_cast<std::size_t>(MRaiz->Itens().Count()); ++MContados) {
    TEFD_RegistroBase& parte = *MRaiz->Itens()[static_cast<int>(MContados)];
    OnParte(parte);
    // The carried lines kept in the part (block 0's establishments, block P's) are
    // written now: they go.
    parte.FilhosCarregados() = {};
    for (TEFD_RegistroBase* r : parte.TodosRegistrosFilhos()) r->FilhosCarregados() = {};
  }
}

void TClassUnificaArquivo::PercorreArquivos(char bloco, std::span<const TTratadorLinha> tabela,
                                            const TTratadorOutras& outras) {
  const int vez = OrdemDoBloco(static_cast<unsigned char>(bloco));
  TLeitorTabela leitor(tabela, outras);
  for (const auto& entrada : MEntradas) {
    entrada->EsperaVez(vez);
    MArquivoAtual = entrada->Caminho;
    entrada->LeBloco(bloco, [&](const TLinhaEntrada& linha) { return leitor.Le(linha, *entrada->Caminho); });
    entrada->PassaVez();
  }
}

std::vector<TLinhasGuardadas> TClassUnificaArquivo::GuardaBloco(char bloco) {
  const int vez = OrdemDoBloco(static_cast<unsigned char>(bloco));
  std::vector<TLinhasGuardadas> blocos;
  for (const auto& entrada : MEntradas) {
    entrada->EsperaVez(vez);
    TLinhasGuardadas& linhas = blocos.emplace_back(*entrada->Caminho);
    entrada->LeBloco(bloco, [&](const TLinhaEntrada& linha) {
      linhas.Guarda(linha);
      return TDestinoLinha::Guardada;
    });
    entrada->PassaVez();
  }
  return blocos;
}

void TClassUnificaArquivo::PercorreGuardadas(std::vector<TLinhasGuardadas>& blocos,
                                             std::span<const TTratadorLinha> tabela) {
  for (std::size_t i = 0; i < blocos.size(); ++i) {
    MArquivoAtual = MEntradas[i]->Caminho;
    PercorreLinhas(blocos[i], tabela);
  }
}

void TClassUnificaArquivo::ContaGuardadas(const std::vector<TLinhasGuardadas>& blocos) {
  for (std::size_t i = 0; i < blocos.size(); ++i) {
    for (std::size_t n = 0; n < blocos[i].QuantidadeLinhas(); ++n) {
      const TDestinoLinha destino = blocos[i].Destino(n);
      if (destino == TDestinoLinha::Nenhum) {
        MEntradas[i]->NaoTomada(blocos[i].Linha(n));
      } else {
        MEntradas[i]->Conta(destino);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Header of the headquarters: 0000 from its first line; 0001, 0100 and 0110 from the
// next four.

void TClassUnificaArquivo::GeraMatriz(TEFD_Registro_0000& VfRaiz, const std::string& VfMatriz) {
  MReg0000 = &VfRaiz;
  MArquivoAtual = MRegistros->Arquivo(VfMatriz);
  // The header stands in the first five lines.
  TLinhasGuardadas primeiras(VfMatriz);
  TArquivoEntrada arquivo(VfMatriz);
  arquivo.Le([&](const TLinhaEntrada& linha) {
    if (primeiras.QuantidadeLinhas() == 5) return false;
    primeiras.Guarda(linha);
    return true;
  });

  bool temCabecalho = false;
  const TTratadorLinha primeiraLinha[] = {
      {"0000", [&](const TListaCampos& c) {
         temCabecalho = true;
         VfRaiz.SetOrigem(MArquivoAtual, c.Linha());
         LeCampos(VfRaiz, c, 2, 3);
         VfRaiz.MInd_Sit_Esp = InteiroOuVazio(VfRaiz, c, 4, -1);
         LeCampos(VfRaiz, c, 5, 14);
         MVersaoLeiaute = VfRaiz.MCodVer;
       }},
  };
  PercorreLinhas(primeiras, primeiraLinha, 0, 1);
  // A file that does not open with a 0000 is not a headquarters file: without its
  // header the consolidated file would be rejected.
  if (!temCabecalho) {
    RaiseEm<EUnificacao>("O arquivo da matriz não começa com o registro 0000.", VfMatriz,
                         primeiras.QuantidadeLinhas() == 0 ? 0 : primeiras.Linha(0).Numero);
  }

  const TTratadorLinha proximasLinhas[] = {
      {"0001", [&](const TListaCampos& c) { MReg0001 = NovoFilho<TEFD_Registro_0001>(VfRaiz, c, 2, 2); }},
      {"0100", [&](const TListaCampos& c) { NovoFilho<TEFD_Registro_0100>(Pai(MReg0001, c, "0001"), c, 2, 14); }},
      {"0110", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0001, c, "0001");
         auto* r = Novo<TEFD_Registro_0110>(c, MVersaoLeiaute);
         LeCampo(*r, c, 2, &TEFD_Registro_0110::MCod_Inc_Trib);
         r->MInd_Apro_Cred = InteiroOuVazio(*r, c, 3, 0);
         LeCampo(*r, c, 4, &TEFD_Registro_0110::MCod_Tipo_Cont);
         // A line without the field fails in LeCampo, which names it.
         if (c.Count() <= 5 || !Trim(c[5]).empty()) LeCampo(*r, c, 5, &TEFD_Registro_0110::MInd_Reg_Cum);
         pai.Itens().Add(r);
       }},
  };
  PercorreLinhas(primeiras, proximasLinhas, 1, 4);
  // The lines taken, which block 0's reading meets again.
  MCabecalhoMatriz.clear();
  for (std::size_t i = 0; i < primeiras.QuantidadeLinhas(); ++i) {
    if (primeiras.Destino(i) != TDestinoLinha::Nenhum) {
      MCabecalhoMatriz.emplace_back(primeiras.Linha(i).Numero, primeiras.Destino(i));
    }
  }
}

TEFD_Registro_0001* TClassUnificaArquivo::LocalizaRegistro0001() const {
  for (TEFD_RegistroBase* r : MReg0000->Itens()) {
    if (auto* r0001 = dynamic_cast<TEFD_Registro_0001*>(r)) return r0001;
  }
  RaiseUnificacao("Registro 0001 não encontrado.");
}

// ---------------------------------------------------------------------------
// Block 0 tables of every file: each 0140 keeps its own lines; the charts of
// accounts are merged without repeats; the revenue compositions are summed.

namespace {

// Block 0 of one file, in the layout `versaoLeiaute`: each establishment (0140) with
// its own lines is carried, the 0140 read last taking the lines that follow it. The
// lines merged for the company (0111, 0500, 0900) are read, so that one that fails
// fails in its place, and kept for the merge, which takes the files in list order.
void LeBloco0(TLeituraCarregada& l, int versaoLeiaute) {
  TEFD_NoCarregado r0140 = 0;
  const auto pai0140 = [&](const TListaCampos& c) {
    if (r0140 == 0) FaltaPai(c, "0140");
    return r0140;
  };
  const TTratadorLinha tabela[] = {
      {"0140", [&](const TListaCampos& c) { r0140 = l.CarregaFilho<TEFD_Registro_0140>(l.Abertura(), c, 2, 9); }},
      {"0150", [&](const TListaCampos& c) { l.CarregaFilho<TEFD_Registro_0150>(pai0140(c), c, 2, 13); }},
      {"0190", [&](const TListaCampos& c) { l.CarregaFilho<TEFD_Registro_0190>(pai0140(c), c, 2, 3); }},
      {"0200", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = pai0140(c);
         TEFD_Registro_0200 r(TTipoArquivo::PisCofins, versaoLeiaute);
         if (l.CarregaConferida(r, c, 12, pai)) return;
         LeCampos0200(r, c);
         l.Carrega(r, c, pai);
       }},
      {"0400", [&](const TListaCampos& c) { l.CarregaFilho<TEFD_Registro_0400>(pai0140(c), c, 2, 3); }},
      {"0450", [&](const TListaCampos& c) { l.CarregaFilho<TEFD_Registro_0450>(pai0140(c), c, 2, 3); }},
      {"0500", [&](const TListaCampos& c) {
         TEFD_Registro_0500 r;
         r.MTipoArquivo = TTipoArquivo::PisCofins;
         LeCampos(r, c, 2, 9);
         l.Guarda(c);
       }, TDestinoLinha::Unida},
      {"0900", [&](const TListaCampos& c) {
         TEFD_Registro_0900 r;
         LeCampos(r, c, 2, 13, {.Tolerante = true});
         l.Guarda(c);
       }, TDestinoLinha::Unida},
      {"0111", [&](const TListaCampos& c) {
         TEFD_Registro_0111 r;
         LeCampos(r, c, 2, 6);
         l.Guarda(c);
       }, TDestinoLinha::Unida},
  };
  static constexpr TEFD_TipoRegistro kPais[] = {rgEFD0140};
  // The records of an establishment without a class here (0145, 0205 ...) are kept as
  // written among its own lines.
  l.Percorre(tabela, l.ComoEscritas('0', r0140), kPais);
}

}  // namespace

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBloco0() const {
  return [versaoLeiaute = MVersaoLeiaute](TLeituraCarregada& l) {
    try {
      LeBloco0(l, versaoLeiaute);
    } catch (const EVantrel&) {
      // The file's next reading starts at its block A.
      l.PassaOResto();
      throw;
    }
  };
}

void TClassUnificaArquivo::GeraBloco0(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MReg0001 = LocalizaRegistro0001();
  TColecaoRegistro0500 contas;
  TColecaoRegistro0900 receitas;
  // The header's records come first; the sums of the 0111 follow them.
  const int depoisDoCabecalho = MReg0001->Itens().Count();
  // One for the company, each amount the sum of every file's, in `soma`.
  const auto somaReceita = [&](TEFD_Registro_0111*& soma) {
    return TTratadorLinha{"0111", [&](const TListaCampos& c) {
      if (soma == nullptr) {
        soma = Novo<TEFD_Registro_0111>(c);
        LeCampos(*soma, c, 2, 6);
      } else {
        SomaCampos(*soma, c, {2, 3, 4, 5, 6});
      }
    }, TDestinoLinha::Unida};
  };
  TEFD_Registro_0111* receitaBruta = nullptr;
  // The lines of every file merged for the company, in list order.
  const TTratadorLinha merge[] = {
      {"0500", [&](const TListaCampos& c) {
         auto* r = Novo<TEFD_Registro_0500>(c);
         r->MTipoArquivo = TTipoArquivo::PisCofins;
         LeCampos(*r, c, 2, 9);
         contas.Adicionar(r);
         MReg0500 = r;
       }},
      {"0900", [&](const TListaCampos& c) {
         auto* r = Novo<TEFD_Registro_0900>(c);
         LeCampos(*r, c, 2, 13, {.Tolerante = true});
         receitas.Adicionar(r);
         MReg0900 = r;
       }},
      somaReceita(receitaBruta),
  };
  // The establishments' lines go to the saving as they are read, once the header's
  // records are told with the 0111 among them, so that the month's participants and
  // items are not held until every file's block 0 is read. That 0111 is summed apart,
  // over every file's block 0 (LeAntesDoBloco0), once the headquarters' is read and
  // while the threads read the branches' block 0: the headquarters' establishments wait
  // for it. It is the sum the merge makes too, line by line. Where it fails (a file
  // whose block 0 fails), every establishment waits for block 0's end, as before.
  TEFD_Registro_0111* receitaAntes = nullptr;
  bool contando = false;
  std::vector<TLinhasProntas> estabelecimentos;
  const auto entrega = [&](TLinhasProntas&& linhas) {
    if (contando) {
      OnCarregados(std::move(linhas));
    } else {
      estabelecimentos.push_back(std::move(linhas));
    }
  };
  const auto junta = [&](TLeituraCarregada& lida) {
    MArquivoAtual = lida.Caminho();
    PercorreLinhas(lida.Guardadas(), merge);
  };

  // The headquarters' block 0, read here; each branch's, read on the run's threads
  // (LeitorBloco0) and taken in list order.
  {
    TEntradaUnificada& matriz = *MEntradas.front();
    TLeituraCarregada leitura(matriz, '0', entrega);
    LeBloco0(leitura, MVersaoLeiaute);
    // Its carried blocks may be read now.
    matriz.PassaVez();
    MBloco0Lidos = 1;
    junta(leitura);
  }
  if (OnParte && OnCarregados && LeAntesDoBloco0(somaReceita(receitaAntes))) {
    contando = true;
    if (receitaAntes != nullptr) MReg0001->Itens().Insert(depoisDoCabecalho, receitaAntes);
    ContaProntos();
    for (TLinhasProntas& linhas : estabelecimentos) OnCarregados(std::move(linhas));
    estabelecimentos.clear();
  }
  while (MBloco0Lidos < MEntradas.size()) {
    const std::shared_ptr<TLeituraAdiantada> lida = ProximaLeitura();
    ++MBloco0Lidos;
    TomaLinhas(*lida, entrega);
    junta(Leitura(*lida));
  }

  if (contando) {
    // The charts of accounts and the revenue composition follow the establishments.
    for (int i = 0; i < contas.Count(); ++i) {
      MReg0001->Itens().Add(contas.get(i));
      OnParte(*contas.get(i));
    }
    if (receitas.Count() > 0) {
      MReg0001->Itens().Add(receitas.retornaUnico(*MRegistros));
      OnParte(*MReg0001->Itens()[MReg0001->Itens().Count() - 1]);
    }
    return;
  }
  if (receitaBruta != nullptr) MReg0001->Itens().Insert(depoisDoCabecalho, receitaBruta);
  // The establishments follow the header's records.
  TEFD_RegistroBase* cabecalho = MReg0001;
  if (MReg0001->Itens().Count() > 0) cabecalho = MReg0001->Itens()[MReg0001->Itens().Count() - 1];
  for (TLinhasProntas& linhas : estabelecimentos) {
    cabecalho->FilhosCarregados().push_back(std::make_shared<const TLinhasProntas>(std::move(linhas)));
  }
  for (int i = 0; i < contas.Count(); ++i) MReg0001->Itens().Add(contas.get(i));
  if (receitas.Count() > 0) MReg0001->Itens().Add(receitas.retornaUnico(*MRegistros));
}

bool TClassUnificaArquivo::LeAntesDoBloco0(const TTratadorLinha& linhas) {
  const TTratadorLinha tabela[] = {linhas};
  TLeitorTabela leitor(tabela);
  const std::uint32_t codigo = CodigoNumerico(linhas.Codigo);
  try {
    for (const auto& entrada : MEntradas) {
      MArquivoAtual = entrada->Caminho;
      // The file as block 0's reading reads it, up to the first line of a later block;
      // lines of accented letters as their bytes, since only the code's are read.
      TArquivoEntrada arquivo(*entrada->Caminho);
      arquivo.SemDecodificar();
      bool lido = true;
      arquivo.Le([&](const TLinhaEntrada& linha) {
        if (linha.Codigo == kSemCodigo || (linha.Codigo == codigo && !linha.Imprimivel)) lido = false;
        if (!lido || OrdemDoBloco(PrimeiroCaractere(linha.Codigo)) > 0) return false;
        if (linha.Codigo == codigo) leitor.Le(linha, *entrada->Caminho);
        return true;
      });
      if (!lido) return false;
    }
  } catch (const EVantrel&) {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// What became of every line.

TRelatorioLinhas TClassUnificaArquivo::RelataLinhas() const {
  TRelatorioLinhas relatorio;
  for (const auto& entrada : MEntradas) {
    relatorio.Arquivos.push_back(entrada->Linhas);
    relatorio.Arquivos.back().Arquivo = *entrada->Caminho;
    relatorio.Arquivos.back().Utf8 = entrada->Arquivo.Utf8();
    relatorio.Arquivos.back().Matriz = entrada->Matriz;
  }
  // The codes by their first line, in the order of the files and of their lines.
  for (const auto& entrada : MEntradas) {
    std::vector<std::pair<long long, const std::string*>> porLinha;
    for (const auto& [codigo, relatada] : entrada->Relatadas) porLinha.emplace_back(relatada.Primeira, &codigo);
    std::sort(porLinha.begin(), porLinha.end());
    for (const auto& [linha, codigo] : porLinha) {
      const TEntradaUnificada::TRelatada& relatada = entrada->Relatadas.find(*codigo)->second;
      relatorio.Relata(*codigo, relatada.DoLeiaute, *entrada->Caminho, relatada.Primeira, relatada.Quantidade);
    }
  }
  return relatorio;
}

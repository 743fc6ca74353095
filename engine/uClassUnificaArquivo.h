#pragma once
// The unification engine: from the headquarters file and the list of all input files
// it builds one record tree rooted at a 0000, which the file writer turns into the
// consolidated file.

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_1.h"
#include "efd/efd_bloco_A.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_D.h"
#include "efd/efd_bloco_F.h"
#include "efd/efd_bloco_I.h"
#include "efd/efd_bloco_M.h"
#include "efd/efd_bloco_P.h"
#include "engine/FuncoesVantrel.h"
#include "engine/LeituraRegistro.h"
#include "engine/RelatorioLinhas.h"
#include "engine/Trechos.h"

// "Registro %s encontrado antes de qualquer registro %s.": the line's record came before
// any of its parent's kind that it could hang under.
[[noreturn]] void FaltaPai(const TListaCampos& c, std::string_view codigoPai);

// A line kept as written is checked only for the layout's frame, "|" at both ends:
// "Registro %s fora do formato do leiaute: a linha deve começar e terminar com "|"."
void VerificaMoldura(const TListaCampos& c);
// The kind of a line to keep as written, a record of an establishment in the layout
// (TPapelRegistro::Estabelecimento) that no row takes, its frame checked; none for a
// line of any other code.
std::optional<TEFD_TipoRegistro> TipoComoEscrito(const TListaCampos& c);

// An input file of the run, read in turns, operation after operation (block 0, A, C, D,
// F, I, M, P, 1, and the rest), each reading where the one before it stopped; and what
// became of its lines.
class TEntradaUnificada {
public:
  TEntradaUnificada(const std::string* caminho, bool matriz) : Arquivo(*caminho), Caminho(caminho), Matriz(matriz) {}
  // A stretch of the file read on its own (see TTrechos).
  TEntradaUnificada(const std::string* caminho, bool matriz, TArquivoEntrada&& trecho)
      : Arquivo(std::move(trecho)), Caminho(caminho), Matriz(matriz) {}

  TArquivoEntrada Arquivo;
  const std::string* Caminho;
  bool Matriz;
  // The lines of the headquarters' header that the header's reading took, by number.
  std::vector<std::pair<long long, TDestinoLinha>> Cabecalho;

  // The readings go in turns (OrdemDoBloco): each waits for the one before it, on
  // whatever thread, or until `cancelada`; answers whether its turn came.
  bool EsperaVez(int vez, const std::atomic<bool>* cancelada = nullptr);
  void PassaVez();
  // Wakes those waiting, to see whether they were cancelled.
  void Acorda();

  // Reads the lines of block `bloco` from where the file's last reading stopped, up to
  // the first line of a later block (blocks in the layout's order: 0, A, C, D, F, I, M,
  // P, 1, 9): each goes to `trata`, which answers what it became (none given: passed
  // over, after a failure); a line of no block of the layout, or one that nothing took,
  // is the run's own or reported (NaoTomada). A line of an earlier block, or without a
  // code, fails: a file's blocks are read in their order. Answers whether the file
  // holds a line of the block. With `corte`, the reading also stops at its limit.
  bool LeBloco(char bloco, const std::function<TDestinoLinha(const TLinhaEntrada&)>& trata,
               TCorteLeitura* corte = nullptr);
  // Goes on after a stretch read on its own from where the file's reading stopped, none
  // of whose lines is reported: its lines are counted as the file's.
  void Salta(const TEntradaUnificada& trecho);

  // What became of the lines read so far: each reading of the file counts them.
  TLinhasDoArquivo Linhas;
  struct TRelatada {
    bool DoLeiaute;
    std::size_t Quantidade;
    long long Primeira;
  };
  std::map<std::string, TRelatada, std::less<>> Relatadas;
  // A line no reading took: the run's own (an opener, a closer, block 9, a branch's
  // header) or reported.
  void NaoTomada(const TLinhaEntrada& linha);
  void Conta(TDestinoLinha destino);
  // Counts the line, of the block at `ordem` of kBlocosDoArquivo (-1: of none), and takes
  // it into the summary's sums.
  void Resume(const TLinhaEntrada& linha, int ordem);

private:
  std::mutex MTrava;
  std::condition_variable MMudou;
  int MVez = 0;
};

// The reading of one file's lines of a carried block: the lines are written, in the
// tree's order, into lines ready to be written, handed over a part at a time; each
// line's parent is one of the same file, so that files can be read apart.
class TLeituraCarregada {
public:
  using TEntrega = std::function<void(TLinhasProntas&&)>;
  // `trecho`: the reading is of a stretch of the file (see TTrechos), up to its limit.
  TLeituraCarregada(TEntradaUnificada& entrada, char bloco, TEntrega entrega, TCorteLeitura* trecho = nullptr)
      : MEntrada(entrada), MBloco(bloco), MEntrega(std::move(entrega)), MTrecho(trecho) {}

  // The block's opener: records hung there are children of the block's opener.
  TEFD_NoCarregado Abertura() const { return TEFD_Carregados::kRaiz; }
  // Runs the table over the file's lines of the block; the block's lines that no row
  // takes go to `outras` (ComoEscritas). `pais`: the kinds whose records take children.
  // `documentos`: where the reading may be cut into stretches that other threads read
  // (TTrechos), when the reading offers them (OfereceTrechos).
  void Percorre(std::span<const TTratadorLinha> tabela, const TTratadorOutras& outras,
                std::span<const TEFD_TipoRegistro> pais, const TDocumentos* documentos = nullptr);
  // Stretches of this reading are offered to `trechos`.
  void OfereceTrechos(std::shared_ptr<TTrechos> trechos) { MTrechos = std::move(trechos); }
  // Of a stretch: the establishment's record its lines hang under, read before it (0 for
  // a reading from where the last one stopped); and whether its lines hang only where a
  // stretch's may (see TTrechos).
  TEFD_NoCarregado EstabelecimentoDoTrecho() const { return MTrecho != nullptr ? TEFD_Carregados::kDoTrecho : 0; }
  bool TrechoInteiro() const { return MTrechoInteiro; }
  // The lines of the block's establishment records that no row takes, kept as written
  // in their place, right after the line read before them, once the file's
  // establishment record (its x010, block 0's 0140) is read. `estabelecimento` holds
  // the handle of the file's x010 read last; where no row takes the x010 itself
  // (blocks I and P), it is kept so too, under the opener, and becomes the
  // establishment.
  TTratadorOutras ComoEscritas(char bloco, TEFD_NoCarregado& estabelecimento);
  // A line of the company that the block holds (P200, P210), kept for the operation
  // that merges them once every file is read.
  void Guarda(const TListaCampos& c);
  TLinhasGuardadas& Guardadas() { return MGuardadas; }
  // Passes over the rest of the file's lines of the block, taking none: after a
  // failure, so that the file's next reading starts at its own block.
  void PassaOResto() { MEntrada.LeBloco(MBloco, {}); }

  // Keeps a record read from the line as a carried record under `pai`.
  TEFD_NoCarregado Carrega(TEFD_RegistroBase& r, const TListaCampos& c, TEFD_NoCarregado pai) {
    r.SetOrigem(MEntrada.Caminho, c.Linha());
    return MSaida->Adiciona(r, c.Referencia(), pai);
  }
  // Reads the fields 2 to `ate` of the line into the record (as LeCampos) and keeps it
  // (as Carrega). A line that the record's own table reads and writes as it stands, or
  // with its amounts completed (T::LeLinhaConferida), nearly every one of a class of
  // many lines, is kept at once.
  template <class T>
  TEFD_NoCarregado CarregaLendo(T& r, const TListaCampos& c, int ate, TEFD_NoCarregado pai) {
    if (const auto no = CarregaConferida(r, c, ate, pai)) return *no;
    LeCampos(r, c, 2, ate);
    return Carrega(r, c, pai);
  }
  // Keeps the line at once where the record's own table reads it (fields 2 to `ate`)
  // and writes it as it stands, or with its amounts completed (T::LeLinhaConferida);
  // none otherwise, with the record's members in no set state.
  template <class T>
  std::optional<TEFD_NoCarregado> CarregaConferida(T& r, const TListaCampos& c, int ate, TEFD_NoCarregado pai) {
    const TLinhaReferencia referencia = c.Referencia();
    TAjustes ajustes;
    if (!r.LeLinhaConferida(referencia, ate, &ajustes)) return std::nullopt;
    return CarregaComoEsta(r, referencia, pai, ajustes);
  }
  // Keeps a record whose line is known to be its input line, as it stands or with its
  // amounts completed as `ajustes` says.
  TEFD_NoCarregado CarregaComoEsta(const TEFD_RegistroBase& r, const TLinhaReferencia& referencia,
                                   TEFD_NoCarregado pai, const TAjustes& ajustes) {
    return MSaida->AdicionaIgual(r.Reg(), referencia, pai, ajustes.Algum() ? &ajustes : nullptr);
  }
  // Reads the fields `de` to `ate` of the line into a new record of class T and keeps
  // it as a carried record under `pai`: the short way (CarregaLendo) where the class
  // has one and the line is read from field 2.
  template <class T, class... Args>
  TEFD_NoCarregado CarregaFilho(TEFD_NoCarregado pai, const TListaCampos& c, int de, int ate, Args&&... args) {
    T r(std::forward<Args>(args)...);
    if constexpr (requires { r.LeLinhaConferida(c.Referencia(), ate); }) {
      if (de == 2) return CarregaLendo(r, c, ate, pai);
    }
    LeCampos(r, c, de, ate);
    return Carrega(r, c, pai);
  }
  // The current parent of the line, read earlier in this file, which can still take
  // it; a line without one fails, naming both codes.
  TEFD_NoCarregado Pai(TEFD_NoCarregado no, const TListaCampos& c, std::string_view codigoPai) const;
  // Whether the file has read any line of the block (its opener and closer included).
  bool TemBloco() const { return MTemBloco; }
  const std::string* Caminho() const { return MEntrada.Caminho; }

private:
  TEntradaUnificada& MEntrada;
  char MBloco;
  TEntrega MEntrega;
  std::unique_ptr<TEFD_Carregados> MSaida;
  TLinhasGuardadas MGuardadas{*MEntrada.Caminho};
  bool MTemBloco = false;
  TCorteLeitura* MTrecho;
  bool MTrechoInteiro = false;
  std::shared_ptr<TTrechos> MTrechos;
};

// Block C of one file, or of a stretch of it, in the layout `versaoLeiaute`.
void LeBlocoC(TLeituraCarregada& l, int versaoLeiaute);

// The fields of a 0200 the long way: COD_GEN may be empty (0); COD_LST, always written
// empty, is not read.
void LeCampos0200(TEFD_Registro_0200& r, const TListaCampos& c);

// The first child of `pai` of the record's class, other than the record itself, whose
// members `chaves` equal the record's.
template <class T, class... M>
T* PrimeiroFilhoIgual(const TEFD_RegistroBase& pai, const T& modelo, M T::*... chaves) {
  for (TEFD_RegistroBase* filho : pai.Itens()) {
    if (filho == &modelo || filho->Reg() != modelo.Reg()) continue;
    auto* candidato = dynamic_cast<T*>(filho);
    if (candidato != nullptr && ((candidato->*chaves == modelo.*chaves) && ...)) return candidato;
  }
  return nullptr;
}

// The tree of one run, the owner of every record in it, and the input files, into
// which the carried records' lines point.
struct TArvoreUnificada {
  std::unique_ptr<TEFD_Registros> Registros;
  TEFD_Registro_0000* Raiz = nullptr;
  // What became of every input line.
  TRelatorioLinhas Relatorio;
};

class TClassUnificaArquivo {
public:
  TClassUnificaArquivo();
  ~TClassUnificaArquivo();
  // VfFiliais: the headquarters file first, then the branch files. Each file is read
  // once, in turns: every operation reads its block of each file where the one before
  // it stopped. Catches nothing: the first error ends the run, named with its file and
  // line when it comes from a line.
  TArvoreUnificada GeraRegistros(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais);
  // Told the name of each block as its reading starts ("Bloco C").
  std::function<void(std::string_view)> OnEtapa;
  // Told each part of the tree as soon as it is complete, in the file's order: first
  // the 0000, then each of its children (the 0001 with block 0, the block openers).
  // With OnCarregados, the 0001 may be told with its header's records alone, its
  // establishments' lines then going to OnCarregados and its other records (0500,
  // 0900) to OnParte, each as a part. A run that fails may stop at any part.
  std::function<void(const TEFD_RegistroBase&)> OnParte;
  // With OnParte, told the carried lines of a block as they are read, a part at a time:
  // its opener then goes to OnParte as soon as its IND_MOV is known, before them (so
  // without them), and the lines here, in the order of the files. Calls to both come
  // from the thread that started the run, in the file's order. Without it, the lines
  // are kept under the opener.
  std::function<void(TLinhasProntas&&)> OnCarregados;
  // The bytes of carried lines handed over and not yet written, which the readings
  // ahead count with their own (SetAdiantamento): a disk that falls behind then holds
  // the readings back instead of adding to what the run holds.
  std::function<std::size_t()> OnRetidosDepois;

  // How many files a carried block reads at a time (at least 1); the result is the
  // same for any number.
  void SetLinhasDeExecucao(unsigned VfQuantas) { MLinhasDeExecucao = VfQuantas == 0 ? 1 : VfQuantas; }
  // How far the readings of the carried blocks go ahead of the one the run takes: at
  // most `leituras` readings (at least 1), holding at most `bytes` not taken yet; the
  // result is the same for any limits.
  void SetAdiantamento(std::size_t leituras, std::size_t bytes) {
    MAdiante = std::max<std::size_t>(leituras, 1);
    MRetidas = bytes;
  }
  // The size of the stretches of a long reading that the threads of later readings read
  // for it (see TTrechos); 0: none is read. The result is the same for any size.
  void SetTrechos(std::uint64_t bytes) { MTrecho = bytes; }

private:
  void GeraMatriz(TEFD_Registro_0000& VfRaiz, const std::string& VfMatriz);
  void GeraBloco0(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  // Runs `linhas` over the lines of its code in every file's block 0, in list order,
  // ahead of block 0's reading: false where that fails (a line without a code, a line
  // of the code that is not printable ASCII or that `linhas` refuses, a file that
  // cannot be read), which block 0's reading then meets in its turn.
  bool LeAntesDoBloco0(const TTratadorLinha& linhas);
  TEFD_Registro_0001* LocalizaRegistro0001() const;
  // The block operations, each in a source file of its own (uClassUnificaArquivo_BlocoX.cpp).
  void GeraBlocoA(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoC(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoD(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoF(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  // Blocks I and P are written only when some input holds them.
  void GeraBlocoI(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoM(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBlocoP(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  void GeraBloco1(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
  // What became of each line of each file, once every file is read to its end.
  TRelatorioLinhas RelataLinhas() const;

  // Reads every file's lines of the block, in list order, with the table.
  void PercorreArquivos(char bloco, std::span<const TTratadorLinha> tabela, const TTratadorOutras& outras = {});
  // Every file's lines of the block, held in list order, for an operation that reads
  // them several times (PercorreGuardadas) and then counts them (ContaGuardadas).
  std::vector<TLinhasGuardadas> GuardaBloco(char bloco);
  void PercorreGuardadas(std::vector<TLinhasGuardadas>& blocos, std::span<const TTratadorLinha> tabela);
  void ContaGuardadas(const std::vector<TLinhasGuardadas>& blocos);

  // A new record of the run, known to come from the line being read.
  template <class T, class... Args>
  T* Novo(const TListaCampos& c, Args&&... args) {
    T* r = MRegistros->Novo<T>(std::forward<Args>(args)...);
    r->SetOrigem(MArquivoAtual, c.Linha());
    return r;
  }
  // A new record with the fields `de` to `ate` of the line read into it, appended to `pai`.
  template <class T, class... Args>
  T* NovoFilho(TEFD_RegistroBase& pai, const TListaCampos& c, int de, int ate, Args&&... args) {
    T* r = Novo<T>(c, std::forward<Args>(args)...);
    LeCampos(*r, c, de, ate);
    pai.Itens().Add(r);
    return r;
  }
  // The current record of a parent kind, which must have been read from the same file
  // as the line: otherwise the line's record would hang under another file's parent.
  template <class T>
  T& Pai(T* registro, const TListaCampos& c, std::string_view codigoPai) const {
    if (registro == nullptr || registro->ArquivoOrigem() != MArquivoAtual) FaltaPai(c, codigoPai);
    return *registro;
  }
  // The company's single record of a parent kind, from whichever file it came: a line
  // met before any such record fails.
  template <class T>
  T& PaiDaEmpresa(T* registro, const TListaCampos& c, std::string_view codigoPai) const {
    if (registro == nullptr) FaltaPai(c, codigoPai);
    return *registro;
  }

  // Carried records (see efd/efd_carregados.h). Each carried block's reading of one
  // file (in the block's source file), run on the run's threads ahead of the block's
  // turn.
  using TLeitorCarregado = std::function<void(TLeituraCarregada&)>;
  // Block 0 of a branch, read ahead as the carried blocks are (see GeraBloco0).
  TLeitorCarregado LeitorBloco0() const;
  TLeitorCarregado LeitorBlocoA() const;
  TLeitorCarregado LeitorBlocoC() const;
  TLeitorCarregado LeitorBlocoD() const;
  TLeitorCarregado LeitorBlocoF() const;
  TLeitorCarregado LeitorBlocoI() const;
  TLeitorCarregado LeitorBlocoP() const;
  // A block opener appended to the root.
  template <class T>
  T* NovaAbertura() {
    T* abertura = MRegistros->Novo<T>();
    MReg0000->Itens().Add(abertura);
    return abertura;
  }
  class TLeiturasAdiantadas;
  struct TLeituraAdiantada;
  // The next file's reading of the carried blocks, in the order they were started; it
  // goes once dropped.
  std::shared_ptr<TLeituraAdiantada> ProximaLeitura();
  // Hands the reading's lines, as they come, to `linhas`, until the reading ends; a
  // reading that failed raises its error.
  static void TomaLinhas(TLeituraAdiantada& lida, const std::function<void(TLinhasProntas&&)>& linhas);
  static TLeituraCarregada& Leitura(TLeituraAdiantada& lida);
  // In the block's turn, takes each file's reading of it in list order, as it is read:
  // the opener, made at the start when `abertura` is given, or else by `cria` once a file
  // holds the block, gets the files' lines in list order and its IND_MOV ("1" when it
  // has no children). The first reading in list order that failed raises its error.
  // While parts are being told, the opener and each file's lines are told as
  // OnCarregados says; unless `porArquivo` is false, for an opener with children of its
  // own, which must follow the carried ones: it is then told whole, as any other part.
  // `cadaArquivo` is called with each reading once taken.
  template <class T>
  void CarregaBloco(T*& abertura, bool porArquivo = true,
                    const std::function<void(TLeituraCarregada&)>& cadaArquivo = {}) {
    const bool conta = porArquivo && MContando && OnParte && OnCarregados;
    // A run that tells its parts but no longer writes them (block 0 failed) drops them.
    const bool descarta = OnParte && OnCarregados && !MContando;
    bool contada = false;
    bool temLinhas = false;
    for (std::size_t i = 0; i < MEntradas.size(); ++i) {
      const std::shared_ptr<TLeituraAdiantada> lida = ProximaLeitura();
      TomaLinhas(*lida, [&](TLinhasProntas&& prontas) {
        if (abertura == nullptr) abertura = NovaAbertura<T>();
        temLinhas = true;
        if (descarta) return;
        if (!conta) {
          abertura->FilhosCarregados().push_back(std::make_shared<const TLinhasProntas>(std::move(prontas)));
          return;
        }
        if (!contada) {
          abertura->MIndMov = "0";
          ContaProntos();
          contada = true;
        }
        OnCarregados(std::move(prontas));
      });
      if (abertura == nullptr && Leitura(*lida).TemBloco()) abertura = NovaAbertura<T>();
      if (cadaArquivo) cadaArquivo(Leitura(*lida));
    }
    // One character, assigned as one: g++ 12 wrongly warns of an overflow when a
    // one-letter literal is assigned here after link-time inlining.
    if (abertura != nullptr) abertura->MIndMov.assign(1, abertura->Itens().Count() == 0 && !temLinhas ? '1' : '0');
  }
  // Tells OnParte the parts of the tree not told yet: the 0000 first, then each of its
  // children so far.
  void ContaProntos();

  std::unique_ptr<TEFD_Registros> MDonoRegistros;
  TEFD_Registros* MRegistros = nullptr;
  // The input files, the headquarters first.
  std::vector<std::unique_ptr<TEntradaUnificada>> MEntradas;
  // The file being read, as the run's records keep it.
  const std::string* MArquivoAtual = nullptr;

  // Each member holds the record of its kind created last: the current one, under
  // which the records of later lines of the same file are appended.
  TEFD_Registro_0000* MReg0000 = nullptr;
  TEFD_Registro_0001* MReg0001 = nullptr;
  // Blocks A, C, D and F: their openers. The current parents of their lines belong to
  // each file's reading (TLeituraCarregada), since files are read apart.
  TEFD_Registro_A001* MRegA001 = nullptr;
  TEFD_Registro_C001* MRegC001 = nullptr;
  TEFD_Registro_D001* MRegD001 = nullptr;
  TEFD_Registro_F001* MRegF001 = nullptr;
  // Blocks I and P: their openers, once a file holds the block.
  TEFD_Registro_I001* MRegI001 = nullptr;
  TEFD_Registro_P001* MRegP001 = nullptr;
  // How many files a carried block reads at a time: one per core.
  unsigned MLinhasDeExecucao = std::max(1u, std::thread::hardware_concurrency());
  // How far they go ahead (SetAdiantamento): enough readings and bytes that the threads
  // seldom wait for the run, few enough that a month of many or large files holds
  // little. A thread reads stretches of the readings before its own first (TTrechos),
  // so a long reading no longer leaves it waiting, and the bytes need only cover block
  // 0, which the run reads alone: more would be held on 2 GiB, while the month's
  // establishments wait for block 0's end, than a month of 1 GiB holds at all.
  std::size_t MAdiante = 64;
  std::size_t MRetidas = std::size_t{16} << 20;
  // Stretches small enough that the reading seldom waits for one, large enough that
  // looking for where they begin and end costs nothing to speak of.
  std::uint64_t MTrecho = std::uint64_t{4} << 20;
  // The parts told so far, and whether parts are being told (not after an error of
  // block 0's reading, which is raised later).
  TEFD_Registro_0000* MRaiz = nullptr;
  bool MRaizContada = false;
  std::size_t MContados = 0;
  bool MContando = false;

  // Block M
  TEFD_Registro_M001* MRegM001 = nullptr;
  TEFD_Registro_M100* MRegM100 = nullptr;
  TEFD_Registro_M105* MRegM105 = nullptr;
  TEFD_Registro_M200* MRegM200 = nullptr;  // the company's one M200
  TEFD_Registro_M205* MRegM205 = nullptr;
  TEFD_Registro_M210* MRegM210 = nullptr;
  TEFD_Registro_M215* MRegM215 = nullptr;
  TEFD_Registro_M220* MRegM220 = nullptr;
  TEFD_Registro_M400* MRegM400 = nullptr;
  TEFD_Registro_M410* MRegM410 = nullptr;
  TEFD_Registro_M500* MRegM500 = nullptr;  // the M500 of the last M500 line, created or summed into
  TEFD_Registro_M505* MRegM505 = nullptr;
  TEFD_Registro_M600* MRegM600 = nullptr;  // the company's one M600
  TEFD_Registro_M605* MRegM605 = nullptr;
  TEFD_Registro_M610* MRegM610 = nullptr;
  TEFD_Registro_M615* MRegM615 = nullptr;
  TEFD_Registro_M620* MRegM620 = nullptr;
  TEFD_Registro_M800* MRegM800 = nullptr;
  TEFD_Registro_M810* MRegM810 = nullptr;
  // Every M105, M410 and M810 created is also listed under these; they are never part
  // of the tree and nothing reads them.
  TEFD_Registro_M100* MRegM100AuxGeral = nullptr;
  TEFD_Registro_M400* MRegM400AuxGeral = nullptr;
  TEFD_Registro_M800* MRegM800AuxGeral = nullptr;

  // Block 1
  TEFD_Registro_1001* MReg1001 = nullptr;
  TEFD_Registro_1010_PisCofins* MReg1010 = nullptr;
  TEFD_Registro_1020_PisCofins* MReg1020 = nullptr;
  TEFD_Registro_1050* MReg1050 = nullptr;
  TEFD_Registro_1100PisCofins* MReg1100 = nullptr;
  TEFD_Registro_1500PisCofins* MReg1500 = nullptr;
  TEFD_Registro_1900PisCofins* MReg1900 = nullptr;

  // The carried blocks' readings while the run takes them; declared after the records
  // and the files they read and fill, so that they end before those go.
  std::unique_ptr<TLeiturasAdiantadas> MAdiantadas;
  // The files whose block 0 the run has read or taken (GeraBloco0), in list order:
  // the headquarters' turn has passed; each branch's reading passes its own.
  std::size_t MBloco0Lidos = 0;

  // Block 0 tables: the establishments' records (0140 and the lines under it) are
  // carried, a file at a time (GeraBloco0).
  TEFD_Registro_0500* MReg0500 = nullptr;
  TEFD_Registro_0900* MReg0900 = nullptr;
  // COD_VER of the headquarters' 0000; 0 until GeraMatriz has read it.
  int MVersaoLeiaute = 0;
  // The lines of the headquarters that GeraMatriz took, by number, with what they became.
  std::vector<std::pair<long long, TDestinoLinha>> MCabecalhoMatriz;
};

#pragma once
// The unification engine: from the headquarters file and the list of all input files
// it builds one record tree rooted at a 0000, which the file writer turns into the
// consolidated file.

#include <algorithm>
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
#include "efd/efd_bloco_A.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_D.h"
#include "efd/efd_bloco_F.h"
#include "efd/efd_bloco_M.h"
#include "efd/efd_bloco_1.h"
#include "efd/efd_bloco_I.h"
#include "efd/efd_bloco_P.h"
#include "engine/FuncoesVantrel.h"
#include "engine/LeituraRegistro.h"
#include "engine/RelatorioLinhas.h"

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

// The reading of one file's lines of a carried block: the records it keeps go into the
// file's own store, under the file's root, and each line's parent is one of the same
// file, so that files can be read apart.
class TLeituraCarregada {
public:
  TLeituraCarregada(const TArquivoEntrada& arquivo, const std::string* caminho, TEFD_Carregados& loja)
      : MArquivo(arquivo), MCaminho(caminho), MLoja(loja), MRaiz(loja.NovaRaiz()), MAncora(MRaiz) {}

  // The file's root: records hung there are children of the block's opener.
  TEFD_NoCarregado Abertura() const { return MRaiz; }
  TEFD_Carregados& Loja() const { return MLoja; }
  // Runs the table over the file's lines; the block's lines that no row takes go to
  // `outras` (ComoEscritas).
  void Percorre(std::span<const TTratadorLinha> tabela, const TTratadorOutras& outras) const {
    PercorreLinhas(MArquivo, tabela, outras);
  }
  // The lines of the block's establishment records that no row takes, kept as written
  // in their place: after the record read last, once the file's establishment record
  // (its x010) is read. `estabelecimento` holds the node of the file's x010 read last;
  // where no row takes the x010 itself (blocks I and P), it is kept so too, under the
  // root, and becomes the establishment.
  TTratadorOutras ComoEscritas(char bloco, TEFD_NoCarregado& estabelecimento);

  // Keeps a record read from the line as a carried node under `pai`.
  TEFD_NoCarregado Carrega(TEFD_RegistroBase& r, const TListaCampos& c, TEFD_NoCarregado pai) {
    r.SetOrigem(MCaminho, c.Linha());
    return MAncora = MLoja.Adiciona(r, c.Referencia(), pai);
  }
  // Reads the fields 2 to `ate` of the line into the record (as LeCampos) and keeps it
  // (as Carrega). A line that the record's own table reads and writes as it stands
  // (T::LeLinhaConferida), nearly every one of a class of many lines, is kept at once.
  template <class T>
  TEFD_NoCarregado CarregaLendo(T& r, const TListaCampos& c, int ate, TEFD_NoCarregado pai) {
    const TLinhaReferencia referencia = c.Referencia();
    if (r.LeLinhaConferida(referencia, ate)) return CarregaComoEsta(r, referencia, pai);
    LeCampos(r, c, 2, ate);
    return Carrega(r, c, pai);
  }
  // Keeps a record whose line is known to be its input line, as it stands.
  TEFD_NoCarregado CarregaComoEsta(const TEFD_RegistroBase& r, const TLinhaReferencia& referencia,
                                   TEFD_NoCarregado pai) {
    return MAncora = MLoja.AdicionaIgual(r.Reg(), referencia, pai);
  }
  // Reads the fields `de` to `ate` of the line into a new record of class T and keeps
  // it as a carried node under `pai`: the short way (CarregaLendo) where the class has
  // one and the line is read from field 2.
  template <class T, class... Args>
  TEFD_NoCarregado CarregaFilho(TEFD_NoCarregado pai, const TListaCampos& c, int de, int ate, Args&&... args) {
    T r(std::forward<Args>(args)...);
    if constexpr (requires { r.LeLinhaConferida(c.Referencia(), ate); }) {
      if (de == 2) return CarregaLendo(r, c, ate, pai);
    }
    LeCampos(r, c, de, ate);
    return Carrega(r, c, pai);
  }
  // The current parent of the line, read earlier from this file; a line without one
  // fails, naming both codes.
  static TEFD_NoCarregado Pai(TEFD_NoCarregado no, const TListaCampos& c, std::string_view codigoPai) {
    if (no == 0) FaltaPai(c, codigoPai);
    return no;
  }

private:
  const TArquivoEntrada& MArquivo;
  const std::string* MCaminho;
  TEFD_Carregados& MLoja;
  TEFD_NoCarregado MRaiz;
  // The record read last by a row: a line kept as written is hung under it, so that it
  // is written right after the lines read before it, and before those read after it,
  // which hang under it or above it.
  TEFD_NoCarregado MAncora;
};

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
  std::map<std::string, TArquivoEntrada> Entradas;
  // What became of every input line.
  TRelatorioLinhas Relatorio;
};

class TClassUnificaArquivo {
public:
  TClassUnificaArquivo();
  ~TClassUnificaArquivo();
  // VfFiliais: the headquarters file first, then the branch files. Each file is read
  // from disk once; every operation walks that same copy. Catches nothing: the first
  // error ends the run, named with its file and line when it comes from a line.
  TArvoreUnificada GeraRegistros(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais);
  // Told the name of each block as its reading starts ("Bloco C").
  std::function<void(std::string_view)> OnEtapa;
  // Told each part of the tree as soon as it is complete, in the file's order: first
  // the 0000, then each of its children (the 0001 with block 0, the block openers).
  // A run that fails may stop at any part.
  std::function<void(const TEFD_RegistroBase&)> OnParte;
  // With OnParte, told the carried records of a block a file at a time: its opener then
  // goes to OnParte as soon as its IND_MOV is known, before they are read (so without
  // them), and each file's records here, under their root, in the order of the files,
  // as soon as that file and those before it are read. Calls to both come from the
  // thread that started the run, in the file's order.
  std::function<void(const TEFD_Carregados&, TEFD_NoCarregado)> OnCarregados;

  // How many files a carried block reads at a time (at least 1); the result is the
  // same for any number.
  void SetLinhasDeExecucao(unsigned VfQuantas) { MLinhasDeExecucao = VfQuantas == 0 ? 1 : VfQuantas; }

private:
  void GeraMatriz(TEFD_Registro_0000& VfRaiz, const std::string& VfMatriz);
  void GeraBloco0(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais);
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
  // What became of each line of each file, once every operation has read them: the
  // lines no operation took are the system's own (openers, closers, block 9, a
  // branch's header) or the report's.
  TRelatorioLinhas RelataLinhas(const std::string& VfMatriz, const std::vector<std::string>& VfFiliais) const;

  // The file as loaded the first time the run asked for it; a file still loading is
  // waited for, and a loading that failed raises its error.
  const TArquivoEntrada& Arquivo(const std::string& caminho);
  // Starts loading the files not loaded yet, several at a time on threads of their own,
  // in list order, while the run goes on.
  void CarregaEntradas(const std::vector<std::string>& caminhos);
  // Waits for every loading started; the error raised is the first in list order.
  void EsperaEntradas();
  struct TCarga;
  // Waits for the file's loading and keeps the file in MArquivos; a loading that failed
  // raises its error.
  void Recebe(TCarga& carga);
  // Runs the table of an operation over each file in list order.
  void PercorreArquivos(const std::vector<std::string>& VfFiliais, std::span<const TTratadorLinha> tabela,
                        const TTratadorOutras& outras = {});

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

  // Carried records (blocks A, C, D and F; see efd/efd_carregados.h).
  // The reading of one file's lines of a carried block, on its own and into a store of
  // its own.
  using TLeitorCarregado = std::function<void(TLeituraCarregada&)>;
  // Each carried block's reader (in the block's source file), asked for once the
  // header is read: every file's reading starts then, ahead of the block's turn.
  TLeitorCarregado LeitorBlocoA() const;
  TLeitorCarregado LeitorBlocoC() const;
  TLeitorCarregado LeitorBlocoD() const;
  TLeitorCarregado LeitorBlocoF() const;
  TLeitorCarregado LeitorBlocoI() const;
  TLeitorCarregado LeitorBlocoP() const;
  // A block opener appended to the root.
  template <class T>
  T* NovaAbertura(TEFD_Registro_0000& VfRaiz) {
    T* abertura = MRegistros->Novo<T>();
    VfRaiz.Itens().Add(abertura);
    return abertura;
  }
  // In the block's turn, takes its readings of the `arquivos` files, read ahead: the
  // opener gets the files' records in list order, and its IND_MOV ("1" when it has no
  // children). The first reading in list order that failed raises its error.
  // While parts are being told, the opener and each file's records are told as
  // OnCarregados says; unless `porArquivo` is false, for an opener with children of its
  // own, which must follow the carried ones: it is then told whole, as any other part.
  template <class T>
  void CarregaBloco(T& abertura, std::size_t arquivos, bool porArquivo = true) {
    const bool conta = porArquivo && MContando && OnParte && OnCarregados;
    bool contada = false;
    for (std::size_t i = 0; i < arquivos; ++i) {
      const TLeituraCarregada& lida = ProximaLeitura();
      if (conta && lida.Loja().TemFilhos(lida.Abertura())) {
        if (!contada) {
          abertura.MIndMov = "0";
          ContaProntos();
          contada = true;
        }
        OnCarregados(lida.Loja(), lida.Abertura());
      }
      // Kept after the telling: the opener is told without its files' records, which
      // OnCarregados tells.
      abertura.FilhosCarregados().Acrescenta(lida.Loja(), lida.Abertura());
    }
    // One character, assigned as one: g++ 12 wrongly warns of an overflow when a
    // one-letter literal is assigned here after link-time inlining.
    abertura.MIndMov.assign(1, abertura.Itens().Count() == 0 && abertura.FilhosCarregados().Vazio() ? '1' : '0');
  }
  class TLeiturasAdiantadas;
  // The next file's reading of the carried blocks, in the order they were started, once
  // it is read; a reading that failed raises its error.
  const TLeituraCarregada& ProximaLeitura();
  // Tells OnParte the parts of the tree not told yet: the 0000 first, then each of its
  // children so far.
  void ContaProntos();

  std::unique_ptr<TEFD_Registros> MDonoRegistros;
  TEFD_Registros* MRegistros = nullptr;
  std::map<std::string, TArquivoEntrada> MArquivos;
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
  // Blocks I and P: whether some input holds them, and their openers.
  bool MTemBlocoI = false;
  bool MTemBlocoP = false;
  TEFD_Registro_I001* MRegI001 = nullptr;
  TEFD_Registro_P001* MRegP001 = nullptr;
  // How many files are loaded, and read by a carried block, at a time: one per core.
  unsigned MLinhasDeExecucao = std::max(1u, std::thread::hardware_concurrency());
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

  // The files loading on threads of their own; each is moved to MArquivos when the run
  // first asks for it.
  struct TCarga {
    std::string Caminho;
    std::optional<TArquivoEntrada> Arquivo;
    std::exception_ptr Erro;
    bool Pronta = false;
  };
  std::deque<TCarga> MCargas;
  std::mutex MTravaCargas;
  std::condition_variable MCargaPronta;
  // Declared after what they fill: they end before it goes.
  std::vector<std::jthread> MCarregadores;
  // The carried blocks' readings while the run takes them; declared after the records
  // and the files they read and fill, so that they end before those go.
  std::unique_ptr<TLeiturasAdiantadas> MAdiantadas;

  // Block 0 tables
  TEFD_Registro_0140* MReg0140 = nullptr;
  TEFD_Registro_0150* MReg0150 = nullptr;
  TEFD_Registro_0190* MReg0190 = nullptr;
  TEFD_Registro_0200* MREG0200 = nullptr;
  TEFD_Registro_0400* MReg0400 = nullptr;
  TEFD_Registro_0450* MReg0450 = nullptr;
  TEFD_Registro_0500* MReg0500 = nullptr;
  TEFD_Registro_0900* MReg0900 = nullptr;
  // COD_VER of the headquarters' 0000; 0 until GeraMatriz has read it.
  int MVersaoLeiaute = 0;
};

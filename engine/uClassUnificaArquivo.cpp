#include "engine/uClassUnificaArquivo.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "common/Texto.h"
#include "common/errors.h"
#include "efd/efd_catalogo.h"

namespace {

// An integer field that may be empty: empty gives `vazio`.
int InteiroOuVazio(std::string_view campo, int vazio) { return campo.empty() ? vazio : StrToInt(campo); }

}  // namespace

void TClassUnificaArquivo::CarregaEntradas(const std::vector<std::string>& caminhos) {
  MCarregadores.clear();  // joins the loadings of an earlier run
  MCargas.clear();
  for (const std::string& caminho : caminhos) {
    const bool conhecido =
        MArquivos.contains(caminho) ||
        std::any_of(MCargas.begin(), MCargas.end(), [&](const TCarga& c) { return c.Caminho == caminho; });
    if (!conhecido) MCargas.emplace_back().Caminho = caminho;
  }
  auto proxima = std::make_shared<std::atomic<std::size_t>>(0);
  const std::size_t quantas = MCargas.size();
  for (unsigned t = 0; t < std::min<std::size_t>(MLinhasDeExecucao, quantas); ++t) {
    MCarregadores.emplace_back([this, proxima, quantas] {
      for (std::size_t i = (*proxima)++; i < quantas; i = (*proxima)++) {
        TCarga& carga = MCargas[i];
        std::optional<TArquivoEntrada> arquivo;
        std::exception_ptr erro;
        try {
          arquivo = TArquivoEntrada::Carrega(carga.Caminho);
        } catch (...) {
          erro = std::current_exception();
        }
        const std::scoped_lock trava(MTravaCargas);
        carga.Arquivo = std::move(arquivo);
        carga.Erro = erro;
        carga.Pronta = true;
        MCargaPronta.notify_all();
      }
    });
  }
}

void TClassUnificaArquivo::Recebe(TCarga& carga) {
  std::unique_lock trava(MTravaCargas);
  MCargaPronta.wait(trava, [&] { return carga.Pronta; });
  if (carga.Erro) std::rethrow_exception(carga.Erro);
  MArquivos.emplace(carga.Caminho, std::move(*carga.Arquivo));
  carga.Arquivo.reset();
}

void TClassUnificaArquivo::EsperaEntradas() {
  for (TCarga& carga : MCargas) {
    if (!MArquivos.contains(carga.Caminho)) Recebe(carga);
  }
}

const TArquivoEntrada& TClassUnificaArquivo::Arquivo(const std::string& caminho) {
  if (!MArquivos.contains(caminho)) {
    const auto carga =
        std::find_if(MCargas.begin(), MCargas.end(), [&](const TCarga& c) { return c.Caminho == caminho; });
    if (carga == MCargas.end()) {
      MArquivos.emplace(caminho, TArquivoEntrada::Carrega(caminho));
    } else {
      Recebe(*carga);
    }
  }
  MArquivoAtual = MRegistros->Arquivo(caminho);
  return MArquivos.at(caminho);
}

void TClassUnificaArquivo::PercorreArquivos(const std::vector<std::string>& VfFiliais,
                                            std::span<const TTratadorLinha> tabela, const TTratadorOutras& outras) {
  for (const std::string& caminho : VfFiliais) PercorreLinhas(Arquivo(caminho), tabela, outras);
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
  return {bloco, [this, &estabelecimento, codigoEstabelecimento = std::string(1, bloco) + "010"](
                     const TListaCampos& c) {
            const auto tipo = TipoComoEscrito(c);
            if (!tipo) return false;
            if (c[1] == codigoEstabelecimento) {
              estabelecimento = MLoja.AdicionaIgual(*tipo, c.Referencia(), MRaiz);
            } else {
              Pai(estabelecimento, c, codigoEstabelecimento);
              MLoja.AdicionaIgual(*tipo, c.Referencia(), MAncora);
            }
            return true;
          }};
}

// The carried blocks' readings of every file, run on threads of their own ahead of each
// block's turn: the first block's files in list order, then the next block's, each into
// a store of its own. The run takes them in that order, each once it is read, so that
// the threads go from one block to the next without waiting for a block's last file.
// Once a reading fails no later one starts: the error taken is the one a run in order
// would have met first.
class TClassUnificaArquivo::TLeiturasAdiantadas {
public:
  TLeiturasAdiantadas(std::vector<TLeituraCarregada> leituras, std::vector<TLeitorCarregado> leitores,
                      unsigned linhas)
      : MLeituras(std::move(leituras)), MLeitores(std::move(leitores)), MProntas(MLeituras.size(), false),
        MErros(MLeituras.size()), MPrimeiraFalha(MLeituras.size()) {
    for (unsigned t = 0; t < std::min<std::size_t>(linhas, MLeituras.size()); ++t) {
      MLinhas.emplace_back([this] { Trabalha(); });
    }
  }
  // Readings under way end; none starts any more.
  ~TLeiturasAdiantadas() {
    const std::scoped_lock trava(MTrava);
    MPrimeiraFalha = 0;
  }

  const TLeituraCarregada& Proxima() {
    const std::size_t i = MTomadas++;
    std::unique_lock trava(MTrava);
    MPronta.wait(trava, [&] { return MProntas[i]; });
    if (MErros[i]) std::rethrow_exception(MErros[i]);
    return MLeituras[i];
  }

private:
  void Trabalha() {
    const std::size_t porBloco = MLeituras.size() / MLeitores.size();
    for (std::size_t i = MProxima++; i < MLeituras.size() && i < MPrimeiraFalha; i = MProxima++) {
      std::exception_ptr erro;
      try {
        MLeitores[i / porBloco](MLeituras[i]);
        MLeituras[i].Loja().Conclui();
      } catch (...) {
        erro = std::current_exception();
      }
      const std::scoped_lock trava(MTrava);
      MErros[i] = erro;
      MProntas[i] = true;
      if (erro && i < MPrimeiraFalha) MPrimeiraFalha = i;
      MPronta.notify_all();
    }
  }

  std::vector<TLeituraCarregada> MLeituras;
  std::vector<TLeitorCarregado> MLeitores;  // one per block
  std::vector<bool> MProntas;
  std::vector<std::exception_ptr> MErros;
  std::atomic<std::size_t> MPrimeiraFalha;
  std::atomic<std::size_t> MProxima{0};
  std::size_t MTomadas = 0;
  std::mutex MTrava;
  std::condition_variable MPronta;
  // Declared last: they end before what they read and fill goes.
  std::vector<std::jthread> MLinhas;
};

TClassUnificaArquivo::TClassUnificaArquivo() = default;
TClassUnificaArquivo::~TClassUnificaArquivo() = default;

const TLeituraCarregada& TClassUnificaArquivo::ProximaLeitura() { return MAdiantadas->Proxima(); }

TArvoreUnificada TClassUnificaArquivo::GeraRegistros(const std::string& VfMatriz,
                                                     const std::vector<std::string>& VfFiliais) {
  TArvoreUnificada arvore;
  // The records and the files stay with the engine until the run ends well: a part told
  // to OnParte may still be read by whoever took it while a failure unwinds.
  MDonoRegistros = std::make_unique<TEFD_Registros>();
  MRegistros = MDonoRegistros.get();
  arvore.Raiz = MRegistros->Novo<TEFD_Registro_0000>(TTipoArquivo::PisCofins);

  const auto etapa = [&](std::string_view nome) {
    if (OnEtapa) OnEtapa(nome);
  };
  etapa("Cabeçalho");
  // Every operation reads every file: they start loading now, several at a time, the
  // headquarters first, while the header and block 0 are read. A branch that cannot be
  // loaded fails once the header is read, the first in list order, before any error of
  // block 0; the headquarters fails in the header's reading.
  std::vector<std::string> todos{VfMatriz};
  todos.insert(todos.end(), VfFiliais.begin(), VfFiliais.end());
  CarregaEntradas(todos);
  GeraMatriz(*arvore.Raiz, VfMatriz);
  // The parts of the tree are told as they are complete: the 0000, then each of its
  // children, in order, once the operation that fills it has ended (a carried block's
  // opener as soon as its IND_MOV is known, with OnCarregados).
  MRaiz = arvore.Raiz;
  MRaizContada = false;
  MContados = 0;
  MContando = false;

  etapa("Bloco 0");
  // Block 0 is read first, as it comes first in the file; its records hang under the
  // 0001. An error of its reading is raised only once the other blocks are read
  // without one: a run's reading errors are met in the order of blocks A, C, D, F, M, 1
  // and 0, the order of their consolidation. A file that could not be loaded fails
  // before all of them.
  std::exception_ptr erroBloco0;
  try {
    GeraBloco0(*arvore.Raiz, VfFiliais);
  } catch (const EVantrel&) {
    erroBloco0 = std::current_exception();
  }
  EsperaEntradas();
  MContando = !erroBloco0;
  // Every file's reading of the carried blocks starts now, on the run's threads, in the
  // order of the operations below, each of which takes its own in its turn.
  // Blocks I and P are read only when some input holds them.
  const auto temBloco = [&](char bloco) {
    return std::any_of(VfFiliais.begin(), VfFiliais.end(),
                       [&](const std::string& caminho) { return Arquivo(caminho).TemBloco(bloco); });
  };
  MTemBlocoI = temBloco('I');
  MTemBlocoP = temBloco('P');
  std::vector<TLeitorCarregado> leitores{LeitorBlocoA(), LeitorBlocoC(), LeitorBlocoD(), LeitorBlocoF()};
  if (MTemBlocoI) leitores.push_back(LeitorBlocoI());
  if (MTemBlocoP) leitores.push_back(LeitorBlocoP());
  std::vector<TLeituraCarregada> leituras;
  leituras.reserve(leitores.size() * VfFiliais.size());
  for (std::size_t bloco = 0; bloco < leitores.size(); ++bloco) {
    for (const std::string& caminho : VfFiliais) {
      leituras.emplace_back(Arquivo(caminho), MRegistros->Arquivo(caminho), MRegistros->NovaLoja());
    }
  }
  MAdiantadas = std::make_unique<TLeiturasAdiantadas>(std::move(leituras), std::move(leitores), MLinhasDeExecucao);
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
  if (erroBloco0) std::rethrow_exception(erroBloco0);
  ContaProntos();
  arvore.Relatorio = RelataLinhas(VfMatriz, VfFiliais);
  // The carried records point into the files' text, which the tree keeps; the lists of
  // lines are no longer read.
  for (auto& [caminho, arquivo] : MArquivos) arquivo.LiberaLinhas();
  arvore.Registros = std::move(MDonoRegistros);
  arvore.Entradas = std::move(MArquivos);
  return arvore;
}

void TClassUnificaArquivo::ContaProntos() {
  if (!OnParte) return;
  if (!MRaizContada) OnParte(*MRaiz);
  MRaizContada = true;
  for (; MContados < static_cast<std::size_t>(MRaiz->Itens().Count()); ++MContados) {
    OnParte(*MRaiz->Itens()[static_cast<int>(MContados)]);
  }
}

// ---------------------------------------------------------------------------
// Header of the headquarters: 0000 from its first line; 0001, 0100 and 0110 from the
// next four.

void TClassUnificaArquivo::GeraMatriz(TEFD_Registro_0000& VfRaiz, const std::string& VfMatriz) {
  MReg0000 = &VfRaiz;
  const TArquivoEntrada& arquivo = Arquivo(VfMatriz);

  bool temCabecalho = false;
  const TTratadorLinha primeiraLinha[] = {
      {"0000", [&](const TListaCampos& c) {
         temCabecalho = true;
         VfRaiz.SetOrigem(MArquivoAtual, c.Linha());
         LeCampos(VfRaiz, c, 2, 3);
         VfRaiz.MInd_Sit_Esp = InteiroOuVazio(c[4], -1);
         LeCampos(VfRaiz, c, 5, 14);
         MVersaoLeiaute = VfRaiz.MCodVer;
       }},
  };
  PercorreLinhas(arquivo, primeiraLinha, 0, 1);
  // A file that does not open with a 0000 is not a headquarters file: without its
  // header the consolidated file would be rejected.
  if (!temCabecalho) {
    RaiseEm<EUnificacao>("O arquivo da matriz não começa com o registro 0000.", VfMatriz,
                         arquivo.QuantidadeLinhas() == 0 ? 0 : arquivo.Linha(0).Numero);
  }

  const TTratadorLinha proximasLinhas[] = {
      {"0001", [&](const TListaCampos& c) { MReg0001 = NovoFilho<TEFD_Registro_0001>(VfRaiz, c, 2, 2); }},
      {"0100", [&](const TListaCampos& c) { NovoFilho<TEFD_Registro_0100>(Pai(MReg0001, c, "0001"), c, 2, 14); }},
      {"0110", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0001, c, "0001");
         auto* r = Novo<TEFD_Registro_0110>(c, MVersaoLeiaute);
         LeCampo(*r, c, 2, &TEFD_Registro_0110::MCod_Inc_Trib);
         r->MInd_Apro_Cred = InteiroOuVazio(c[3], 0);
         LeCampo(*r, c, 4, &TEFD_Registro_0110::MCod_Tipo_Cont);
         if (!Trim(c[5]).empty()) LeCampo(*r, c, 5, &TEFD_Registro_0110::MInd_Reg_Cum);
         pai.Itens().Add(r);
       }},
  };
  PercorreLinhas(arquivo, proximasLinhas, 1, 4);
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

void TClassUnificaArquivo::GeraBloco0(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  MReg0000 = &VfRaiz;
  MReg0001 = LocalizaRegistro0001();
  TColecaoRegistro0500 contas;
  TColecaoRegistro0900 receitas;
  // The header's records come first; the sums of the 0111 follow them.
  const int depoisDoCabecalho = MReg0001->Itens().Count();
  TEFD_Registro_0111* receitaBruta = nullptr;

  const TTratadorLinha tabela[] = {
      {"0140", [&](const TListaCampos& c) { MReg0140 = NovoFilho<TEFD_Registro_0140>(*MReg0001, c, 2, 9); }},
      {"0150", [&](const TListaCampos& c) {
         MReg0150 = NovoFilho<TEFD_Registro_0150>(Pai(MReg0140, c, "0140"), c, 2, 13);
       }},
      {"0190", [&](const TListaCampos& c) {
         MReg0190 = NovoFilho<TEFD_Registro_0190>(Pai(MReg0140, c, "0140"), c, 2, 3);
       }},
      {"0200", [&](const TListaCampos& c) {
         auto& pai = Pai(MReg0140, c, "0140");
         auto* r = Novo<TEFD_Registro_0200>(c, TTipoArquivo::PisCofins, MReg0000->MCodVer);
         LeCampos(*r, c, 2, 9);
         r->MCodGen = InteiroOuVazio(c[10], 0);
         LeCampo(*r, c, 12, &TEFD_Registro_0200::MAliqIcms);  // COD_LST (11) is not read
         pai.Itens().Add(r);
         MREG0200 = r;
       }},
      {"0400", [&](const TListaCampos& c) {
         MReg0400 = NovoFilho<TEFD_Registro_0400>(Pai(MReg0140, c, "0140"), c, 2, 3);
       }},
      {"0450", [&](const TListaCampos& c) {
         MReg0450 = NovoFilho<TEFD_Registro_0450>(Pai(MReg0140, c, "0140"), c, 2, 3);
       }},
      {"0500", [&](const TListaCampos& c) {
         auto* r = Novo<TEFD_Registro_0500>(c);
         r->MTipoArquivo = TTipoArquivo::PisCofins;
         LeCampos(*r, c, 2, 9);
         contas.Adicionar(r);
         MReg0500 = r;
       }, TDestinoLinha::Unida},
      {"0900", [&](const TListaCampos& c) {
         auto* r = Novo<TEFD_Registro_0900>(c);
         LeCampos(*r, c, 2, 13, {.Tolerante = true});
         receitas.Adicionar(r);
         MReg0900 = r;
       }, TDestinoLinha::Unida},
      // One for the company, each amount the sum of every file's.
      {"0111", [&](const TListaCampos& c) {
         if (receitaBruta == nullptr) {
           receitaBruta = Novo<TEFD_Registro_0111>(c);
           LeCampos(*receitaBruta, c, 2, 6);
         } else {
           SomaCampos(*receitaBruta, c, {2, 3, 4, 5, 6});
         }
       }, TDestinoLinha::Unida},
  };
  // The records of an establishment without a class here (0145, 0205 ...) are kept as
  // written among its own lines.
  const TTratadorOutras comoEscritas{'0', [&](const TListaCampos& c) {
    const auto tipo = TipoComoEscrito(c);
    if (!tipo) return false;
    Pai(MReg0140, c, "0140").Itens().Add(Novo<TEFD_RegistroComoEscrito>(c, *tipo, c.Texto()));
    return true;
  }};
  PercorreArquivos(VfFiliais, tabela, comoEscritas);

  if (receitaBruta != nullptr) MReg0001->Itens().Insert(depoisDoCabecalho, receitaBruta);
  for (int i = 0; i < contas.Count(); ++i) MReg0001->Itens().Add(contas.get(i));
  if (receitas.Count() > 0) MReg0001->Itens().Add(receitas.retornaUnico(*MRegistros));
}

// ---------------------------------------------------------------------------
// What became of every line.

namespace {

// The header's records, which the consolidated file takes from the headquarters alone.
bool DoCabecalho(std::string_view codigo) {
  return codigo == "0000" || codigo == "0001" || codigo == "0100" || codigo == "0110";
}

}  // namespace

TRelatorioLinhas TClassUnificaArquivo::RelataLinhas(const std::string& VfMatriz,
                                                     const std::vector<std::string>& VfFiliais) const {
  TRelatorioLinhas relatorio;
  for (const std::string& caminho : VfFiliais) {
    const TArquivoEntrada& arquivo = MArquivos.at(caminho);
    TLinhasDoArquivo& linhas = relatorio.Arquivos.emplace_back();
    linhas.Arquivo = caminho;
    for (std::size_t i = 0; i < arquivo.QuantidadeLinhas(); ++i) {
      TDestinoLinha destino = arquivo.Destino(i);
      if (destino == TDestinoLinha::Nenhum) {
        // Every line has a code here: a line without one failed its file's first reading.
        const TLinhaEntrada linha = arquivo.Linha(i);
        const std::string_view codigo = CodigoDaLinha(linha.Texto);
        const auto registro = RegistroDoCatalogo(codigo);
        const bool refeita = (registro && registro->Papel == TPapelRegistro::Estrutura) ||
                             (caminho != VfMatriz && DoCabecalho(codigo));
        destino = refeita ? TDestinoLinha::Refeita : TDestinoLinha::Relatada;
        if (!refeita) relatorio.Relata(codigo, registro.has_value(), caminho, linha.Numero);
      }
      switch (destino) {
        case TDestinoLinha::Carregada: ++linhas.Carregadas; break;
        case TDestinoLinha::Unida: ++linhas.Unidas; break;
        case TDestinoLinha::Refeita: ++linhas.Refeitas; break;
        default: ++linhas.Relatadas; break;
      }
    }
  }
  return relatorio;
}

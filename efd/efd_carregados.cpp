#include "efd/efd_carregados.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "common/Windows1252.h"
#include "efd/efd_base.h"

namespace {

// The lines handed over at a time, and the room of a part.
constexpr std::size_t kParte = std::size_t{1} << 20;
constexpr std::size_t kEspaco = kParte + (kParte >> 4);
// The bytes of a piece held behind a mark that a plain string holds.
constexpr std::size_t kPequeno = std::size_t{64} << 10;

// The rooms given back, at most kGuardados of them (about 50 MB). When the lines that
// ran ahead are written, their rooms serve the next lines rather than fresh pages, which
// the system faults in one at a time: with 16 kept, a gigabyte took a third more page
// faults. The readings ahead hold far more at their peak, and take these rooms first, so
// keeping them does not raise it.
constexpr std::size_t kGuardados = 48;
std::mutex gTravaEspacos;
std::vector<std::string> gEspacos;

// Appends the input line as its file holds it (encoded again where the bytes are not
// known).
void AcrescentaEntrada(std::string& destino, const TLinhaReferencia& linha) {
  if (!linha.Bytes.empty() || linha.Texto.empty()) {
    destino += linha.Bytes;
  } else {
    CodificaWindows1252(linha.Texto, destino);
  }
}

// A line's CR LF, each byte in place.
void FimDeLinha(std::string& destino) {
  destino.push_back('\r');
  destino.push_back('\n');
}

}  // namespace

std::string TLinhasProntas::NovoEspaco() {
  {
    const std::scoped_lock trava(gTravaEspacos);
    if (!gEspacos.empty()) {
      std::string espaco = std::move(gEspacos.back());
      gEspacos.pop_back();
      return espaco;
    }
  }
  std::string espaco;
  espaco.reserve(kEspaco);
  return espaco;
}

void TLinhasProntas::LiberaEspacos() {
  std::vector<std::string> espacos;
  const std::scoped_lock trava(gTravaEspacos);
  espacos.swap(gEspacos);
}

TLinhasProntas::~TLinhasProntas() {
  // Only a room as NovoEspaco makes it: lines that grew past it (pieces joined after a
  // mark) hold up to twice as many pages, all of them in memory, and kept back they
  // would add to the peak; the short pieces of plain strings are no rooms.
  if (Bytes.capacity() != kEspaco) return;
  Bytes.clear();
  const std::scoped_lock trava(gTravaEspacos);
  if (gEspacos.size() < kGuardados) gEspacos.push_back(std::move(Bytes));
}

void TLinhasProntas::Acrescenta(TLinhasProntas&& outras) {
  if (Bytes.empty()) {
    Bytes = std::move(outras.Bytes);
  } else {
    Bytes += outras.Bytes;
  }
  // Each pair by name: clang 14 does not let a lambda capture a structured binding.
  for (const auto& outra : outras.Quantidades) {
    const auto igual =
        std::find_if(Quantidades.begin(), Quantidades.end(), [&](const auto& q) { return q.first == outra.first; });
    if (igual == Quantidades.end()) {
      Quantidades.push_back(outra);
    } else {
      igual->second += outra.second;
    }
  }
  Erro = std::move(outras.Erro);
  Somas.Acrescenta(outras.Somas);
}

TEFD_Carregados::TEFD_Carregados(std::span<const TEFD_TipoRegistro> pais, TEntrega entrega, std::size_t limite)
    : MPais(pais.begin(), pais.end()), MEntrega(std::move(entrega)), MLimite(limite) {
  MPedacos.emplace_back().Linhas.Bytes = TLinhasProntas::NovoEspaco();
  MCursor = MPedacos.begin();
  MCaminho.push_back({kRaiz, TEFD_TipoRegistro{}, MPedacos.end()});
}

bool TEFD_Carregados::Pai(TEFD_TipoRegistro tipo) const {
  return std::find(MPais.begin(), MPais.end(), tipo) != MPais.end();
}

bool TEFD_Carregados::Vivo(TEFD_NoCarregado no) const {
  const auto eh = [&](const TNoAberto& a) { return a.No == no; };
  return std::any_of(MCaminho.begin(), MCaminho.end(), eh) || std::any_of(MDeixados.begin(), MDeixados.end(), eh);
}

TEFD_Carregados::TPosicao TEFD_Carregados::Continuacao(TPosicao lugar) {
  const TPosicao seguinte = MPedacos.insert(std::next(lugar), TPedaco{});
  if (MCursor == lugar) MCursor = seguinte;
  return seguinte;
}

TEFD_Carregados::TPosicao TEFD_Carregados::ComEspaco(TPosicao lugar) {
  // The first piece is handed over as it fills. A piece held behind a mark starts as a
  // plain string, so that a mark holding a few lines takes no room; past kPequeno it
  // moves into a room, and a full one goes on in a new room: no string grown by
  // doubling holds twice what it needs, and the rooms serve again once written.
  if (lugar == MPedacos.begin()) return lugar;
  std::string& bytes = lugar->Linhas.Bytes;
  if (bytes.size() >= kParte) {
    const TPosicao seguinte = Continuacao(lugar);
    seguinte->Linhas.Bytes = TLinhasProntas::NovoEspaco();
    return seguinte;
  }
  if (bytes.size() >= kPequeno && bytes.capacity() != kEspaco) {
    std::string espaco = TLinhasProntas::NovoEspaco();
    espaco += bytes;
    bytes.swap(espaco);
  }
  return lugar;
}

TEFD_Carregados::TPosicao TEFD_Carregados::LugarDoFilho(TEFD_NoCarregado pai, TEFD_TipoRegistro tipo) {
  const auto noCaminho =
      std::find_if(MCaminho.rbegin(), MCaminho.rend(), [&](const TNoAberto& a) { return a.No == pai; });
  if (noCaminho != MCaminho.rend()) {
    // The records below the parent are left behind: those that can still take
    // children get a mark where their lines end, which is here.
    const auto acima = noCaminho.base();
    for (auto deixado = MCaminho.end(); deixado != acima;) {
      --deixado;
      if (deixado->Tipo == tipo) continue;
      const auto ultimo =
          std::find_if(MUltimos.begin(), MUltimos.end(), [&](const auto& u) { return u.first == deixado->Tipo; });
      if (ultimo == MUltimos.end() || ultimo->second != deixado->No) continue;
      const TPosicao marca = MPedacos.insert(MPedacos.end(), TPedaco{{}, deixado->No});
      MPedacos.emplace_back();
      MDeixados.push_back({deixado->No, deixado->Tipo, marca});
    }
    MCaminho.erase(acima, MCaminho.end());
    const TPosicao ultimoPedaco = std::prev(MPedacos.end());
    return ultimoPedaco->Linhas.Erro ? Continuacao(ultimoPedaco) : ultimoPedaco;
  }
  const auto deixado = std::find_if(MDeixados.begin(), MDeixados.end(), [&](const TNoAberto& a) { return a.No == pai; });
  if (deixado == MDeixados.end()) throw std::logic_error("registro pai que não recebe mais filhos");
  // Its children go before its mark, after what it holds.
  const TPosicao antes = std::prev(deixado->Marca);
  return antes->Linhas.Erro ? MPedacos.insert(deixado->Marca, TPedaco{}) : antes;
}

TEFD_NoCarregado TEFD_Carregados::Coloca(TEFD_TipoRegistro tipo, TEFD_NoCarregado pai, TPosicao lugar) {
  const TEFD_NoCarregado no = MProximo++;
  MCursor = lugar;
  if (!Pai(tipo)) return no;
  // The last record of its kind before it takes no more children.
  const auto ultimo = std::find_if(MUltimos.begin(), MUltimos.end(), [&](const auto& u) { return u.first == tipo; });
  if (ultimo == MUltimos.end()) {
    MUltimos.emplace_back(tipo, no);
  } else {
    const auto anterior =
        std::find_if(MDeixados.begin(), MDeixados.end(), [&](const TNoAberto& a) { return a.No == ultimo->second; });
    if (anterior != MDeixados.end()) Fecha(anterior);
    ultimo->second = no;
  }
  const auto deixado = std::find_if(MDeixados.begin(), MDeixados.end(), [&](const TNoAberto& a) { return a.No == pai; });
  if (deixado == MDeixados.end()) {
    MCaminho.push_back({no, tipo, MPedacos.end()});
  } else {
    // Under a record left behind, it is left behind too: its mark goes right after its
    // line, before its parent's.
    const TPosicao marca = MPedacos.insert(deixado->Marca, TPedaco{{}, no});
    MPedacos.insert(deixado->Marca, TPedaco{});
    MDeixados.push_back({no, tipo, marca});
  }
  return no;
}

TEFD_NoCarregado TEFD_Carregados::Adiciona(const TEFD_RegistroBase& VFRegistro, const TLinhaReferencia& linhaEntrada,
                                            TEFD_NoCarregado pai) {
  TPosicao lugar = ComEspaco(LugarDoFilho(pai, VFRegistro.Reg()));
  TLinhasProntas& linhas = lugar->Linhas;
  const std::size_t antes = linhas.Bytes.size();
  linhas.Conta(VFRegistro.Reg());
  try {
    std::string diferente;
    if (VFRegistro.TextoLinhaIgual(linhaEntrada, diferente)) {
      AcrescentaEntrada(linhas.Bytes, linhaEntrada);
      linhas.Soma(VFRegistro.Reg(), antes, linhaEntrada.Campos);
    } else {
      CodificaWindows1252(diferente, linhas.Bytes);
      linhas.Soma(VFRegistro.Reg(), antes);
    }
    FimDeLinha(linhas.Bytes);
  } catch (const ERenderizacao& e) {
    linhas.Erro = e;
  }
  if (lugar != MPedacos.begin()) MRetidos += linhas.Bytes.size() - antes;
  if (linhas.Erro) lugar = Continuacao(lugar);
  const TEFD_NoCarregado no = Coloca(VFRegistro.Reg(), pai, lugar);
  Entrega();
  return no;
}

TEFD_NoCarregado TEFD_Carregados::AdicionaIgual(TEFD_TipoRegistro tipo, const TLinhaReferencia& linhaEntrada,
                                                TEFD_NoCarregado pai, const TAjustes* ajustes) {
  const TPosicao lugar = ComEspaco(LugarDoFilho(pai, tipo));
  TLinhasProntas& linhas = lugar->Linhas;
  const std::size_t antes = linhas.Bytes.size();
  linhas.Conta(tipo);
  if (ajustes == nullptr) {
    AcrescentaEntrada(linhas.Bytes, linhaEntrada);
  } else if (linhaEntrada.Imprimivel) {
    // A line of printable ASCII is its own bytes.
    ajustes->Acrescenta(linhas.Bytes, linhaEntrada.Texto, linhaEntrada.Campos);
  } else {
    std::string utf8;
    ajustes->Acrescenta(utf8, linhaEntrada.Texto, linhaEntrada.Campos);
    CodificaWindows1252(utf8, linhas.Bytes);
  }
  linhas.Soma(tipo, antes, linhaEntrada.Campos);
  FimDeLinha(linhas.Bytes);
  if (lugar != MPedacos.begin()) MRetidos += linhas.Bytes.size() - antes;
  const TEFD_NoCarregado no = Coloca(tipo, pai, lugar);
  Entrega();
  return no;
}

void TEFD_Carregados::AdicionaComoEscrita(TEFD_TipoRegistro tipo, const TLinhaReferencia& linhaEntrada) {
  if (MCursor->Linhas.Erro) Continuacao(MCursor);
  MCursor = ComEspaco(MCursor);
  TLinhasProntas& linhas = MCursor->Linhas;
  const std::size_t antes = linhas.Bytes.size();
  linhas.Conta(tipo);
  AcrescentaEntrada(linhas.Bytes, linhaEntrada);
  linhas.Soma(tipo, antes, linhaEntrada.Campos);
  FimDeLinha(linhas.Bytes);
  if (MCursor != MPedacos.begin()) MRetidos += linhas.Bytes.size() - antes;
  Entrega();
}

void TEFD_Carregados::Fecha(std::vector<TNoAberto>::iterator aberto) {
  const TPosicao marca = aberto->Marca;
  const TPosicao antes = std::prev(marca);
  const TPosicao depois = std::next(marca);
  MDeixados.erase(aberto);
  MPedacos.erase(marca);
  // The pieces around the mark become one, unless the first ends with an error or they
  // would not fit in a room together: then the second follows the first as its own
  // piece, rather than being copied after it.
  if (antes->Linhas.Erro || antes->Linhas.Bytes.size() + depois->Linhas.Bytes.size() > kParte) return;
  if (antes == MPedacos.begin()) MRetidos -= depois->Linhas.Bytes.size();
  if (MCursor == depois) MCursor = antes;
  antes->Linhas.Acrescenta(std::move(depois->Linhas));
  MPedacos.erase(depois);
}

void TEFD_Carregados::Entrega(bool tudo) {
  for (;;) {
    // The pieces before the first mark are final: no line goes before their end.
    for (;;) {
      const TPosicao primeiro = MPedacos.begin();
      const TPosicao segundo = std::next(primeiro);
      if (segundo != MPedacos.end() && segundo->Marca == 0) {
        // The first ends with an error, or filled its room while held: the next piece
        // follows it.
        MEntrega(std::move(primeiro->Linhas));
        if (MCursor == primeiro) MCursor = segundo;
        MPedacos.erase(primeiro);
        MRetidos -= segundo->Linhas.Bytes.size();
        continue;
      }
      if ((tudo || primeiro->Linhas.Bytes.size() >= kParte) && !primeiro->Linhas.Vazia()) {
        MEntrega(std::move(primeiro->Linhas));
        primeiro->Linhas = TLinhasProntas();
        if (!tudo) primeiro->Linhas.Bytes = TLinhasProntas::NovoEspaco();
      }
      break;
    }
    if (MDeixados.empty() || (!tudo && MRetidos <= MLimite)) return;
    // The oldest record left behind, whose mark comes first, is closed.
    const TEFD_NoCarregado primeiraMarca = std::next(MPedacos.begin())->Marca;
    Fecha(std::find_if(MDeixados.begin(), MDeixados.end(), [&](const TNoAberto& a) { return a.No == primeiraMarca; }));
  }
}

void TEFD_Carregados::Conclui() { Entrega(true); }

TEFD_NoCarregado TEFD_Carregados::Trecho(TEFD_TipoRegistro estabelecimento) {
  if (MProximo != kDoTrecho) throw std::logic_error("trecho depois dos seus registros");
  const TEFD_NoCarregado no = MProximo++;
  MCaminho.push_back({no, estabelecimento, MPedacos.end()});
  MUltimos.emplace_back(estabelecimento, no);
  return no;
}

bool TEFD_Carregados::SoCaminho(TEFD_TipoRegistro estabelecimento, TEFD_TipoRegistro documento) const {
  // The opener, the establishment, and a document or nothing.
  return MDeixados.empty() && MCaminho.size() >= 2 && MCaminho.size() <= 3 && MCaminho[1].Tipo == estabelecimento &&
         (MCaminho.size() == 2 || MCaminho[2].Tipo == documento);
}

void TEFD_Carregados::EntregaTudo() {
  if (TemDeixados()) throw std::logic_error("linhas entregues antes de um registro deixado para trás");
  Entrega(true);
  // With no mark, every piece is handed over but an empty one.
  std::string& bytes = MPedacos.front().Linhas.Bytes;
  if (bytes.capacity() < kParte) bytes = TLinhasProntas::NovoEspaco();
  MCursor = MPedacos.begin();
}

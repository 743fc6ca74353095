#pragma once
// One long reading of a file's block read on more than one thread. A thread whose own
// reading is ahead of an earlier one (the one the run is taking, whose lines come first)
// reads stretches of the earlier one before going on with its own: further on in the
// file, a run of whole documents (C100 lines with their items), from one document's line
// to a later one's. When the reading comes to a stretch read so, it takes the stretch's
// lines in place of reading them, and goes on after it. A stretch can take its
// place only if the lines before it leave nothing that its lines could hang under but
// the establishment's record, and if its lines hang nowhere else: its documents under
// that record, their lines under them, and lines kept as written. Otherwise, or when its
// reading failed (an error, a line of another block, a file that changed), the reading
// reads those lines itself, as if no stretch had been read: the result and the errors
// are the same whichever stretches are read, and whether any is.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "efd/efd_carregados.h"
#include "efd/efd_consts.h"
#include "engine/FuncoesVantrel.h"

class TEntradaUnificada;
class TLeituraCarregada;

// Where a block's readings can be cut: before a line of its documents (`Comeco`, "|C100|",
// a record of kind `Tipo`), each under the establishment's record (`Estabelecimento`).
struct TDocumentos {
  std::string_view Comeco;
  TEFD_TipoRegistro Tipo;
  TEFD_TipoRegistro Estabelecimento;
};

// A stretch of a file and, once read, its lines and what it counted.
struct TTrecho {
  std::uint64_t Inicio = 0;
  std::uint64_t Fim = 0;
  bool Lido = false;
  // Read whole, without error, and with every line where a stretch may have them.
  bool Inteiro = false;
  std::unique_ptr<TEntradaUnificada> Entrada;
  std::vector<TLinhasProntas> Partes;
};

// The stretches of one reading of a file, offered to other threads while it goes on.
class TTrechos {
public:
  using TLeitor = std::function<void(TLeituraCarregada&)>;
  // `leitor` reads the block `bloco` as the reading does; stretches of about `tamanho`
  // bytes. `avisa` is told when stretches are offered or taken, without any lock held.
  TTrechos(TLeitor leitor, char bloco, std::uint64_t tamanho, std::function<void()> avisa);
  TTrechos(const TTrechos&) = delete;
  TTrechos& operator=(const TTrechos&) = delete;

  // The reading's side. Offers stretches of the file ahead of where `entrada` stands,
  // when much of it is left; answers the cut where the reading must stop at each of
  // them (none: nothing is offered).
  TCorteLeitura* Abre(const TEntradaUnificada& entrada, const TDocumentos& documentos);
  // The reading stopped at the cut, at `posicao`: the stretch that begins there, once it
  // is read, if it can take its place; none if the reading must read those lines
  // itself. The cut moves to the next stretch.
  std::shared_ptr<TTrecho> Toma(std::uint64_t posicao);
  // The reading is over: nothing more is offered, and what was read and not taken goes.
  void Fecha();

  // The other threads' side. Whether a stretch can be read now.
  bool Oferece();
  // The bytes of the lines of stretches read and not taken yet.
  std::size_t Retidos() const { return MRetidos.load(std::memory_order_relaxed); }
  // Reads the next stretch, if one can be read; answers whether it did.
  bool LeUm();

private:
  // The next stretch to read, made and listed (under MTrava); none when there is none.
  std::shared_ptr<TTrecho> Proximo();
  // Drops the first stretch listed (under MTrava).
  void Retira();

  const TLeitor MLeitor;
  const char MBloco;
  const std::uint64_t MTamanho;
  const std::function<void()> MAvisa;

  std::mutex MTrava;
  std::condition_variable MMudou;
  bool MAberto = false;
  // No document was found where the next stretch would begin or end.
  bool MEsgotado = false;
  // The file as the reading found it when it offered stretches: each is read as it.
  std::unique_ptr<TArquivoEntrada> MModelo;
  const std::string* MCaminho = nullptr;
  bool MMatriz = false;
  TDocumentos MDocumentos{};
  TCorteLeitura MCorte;
  // The stretches offered and not taken, in the file's order, and where the last one ends.
  std::deque<std::shared_ptr<TTrecho>> MLista;
  std::uint64_t MFimUltimo = 0;
  // The bytes of MLista's lines, changed under MTrava.
  std::atomic<std::size_t> MRetidos{0};
};

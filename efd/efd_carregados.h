#pragma once
// Carried records. The records of blocks A, C, D and F (and the establishments of blocks
// I and P) are carried one for one from the input files to the consolidated file: never
// merged, never changed once their line is read. A large company's month holds millions
// of them, so none is kept: the engine reads each line into a record of its class (a
// short-lived object), renders it at once with that class's own rendering and writes
// its line, in Windows-1252 with CR LF, into the lines ready to be written (the input's
// own bytes when the rendered line equals the input line). A rendering error is written
// in the line's place and raised when the writer reaches it, so that every reading error
// of the run comes first and the first rendering error in the file's order after them.
//
// The order of a file's carried lines is that of its record tree written depth first:
// each line hangs under the current record of its parent's kind (the last one read) and
// comes after that record's other descendants. A line nearly always hangs where the
// lines read so far end; when its parent record was left behind by a line that hangs
// higher (an A170 read after the next A010), it goes back into its parent's place. So
// the lines after a parent that may still take children are held until no line can go
// back before them any more: until the parent's kind has a newer record, or the lines
// held grow past a limit, when the parent is closed (a line that would still hang under
// it fails as one without its parent, since it stands far from it).

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Numeros.h"
#include "common/errors.h"
#include "efd/efd_consts.h"
#include "efd/efd_resumo.h"

class TEFD_RegistroBase;

// An input line that a record's line is compared with as it is written: its text, its
// fields split at every "|" (element 0 is the text before the first "|", element n
// field n) and, where known, what the decimal reading gave each field (a NaN value for
// the fields it did not read); and its bytes as the file holds them.
struct TLinhaReferencia {
  std::string_view Texto;
  std::span<const std::string_view> Campos;
  std::span<const TDecimalLido> Decimais;
  // The text is known to be printable ASCII alone (false: not known).
  bool Imprimivel = false;
  // The line in the file's own bytes (Windows-1252), written when the record's line is
  // the input line.
  std::string_view Bytes = {};

  // What the decimal reading gave field n, where the reference tells.
  const TDecimalLido* Lido(std::size_t n) const { return n < Decimais.size() ? &Decimais[n] : nullptr; }
};

// The amounts of an input line that its record writes with more decimals than the line
// has them (1500 for 1500,00, 7,6 for 7,6000, 0 or nothing for 0,00, as ERPs write
// them): by field position, what the writing adds to the field as it stands, which is
// what the rule writes for it, since its digits are exact. Bits 0 to 5: the zeros;
// bit 6: a "0" first (an empty field); bit 7: the comma. Only the fields of `Campos`
// take anything: a line of forty fields usually has a few of them.
struct TAjustes {
  std::array<std::uint8_t, 64> PorCampo{};
  // Bit n: field n takes PorCampo[n].
  std::uint64_t Campos = 0;

  static constexpr std::uint8_t kZero = 0x40;
  static constexpr std::uint8_t kVirgula = 0x80;

  bool Algum() const { return Campos != 0; }
  void Ajusta(std::size_t posicao, std::uint8_t ajuste) {
    PorCampo[posicao] = ajuste;
    Campos |= std::uint64_t{1} << posicao;
  }
  void Nada(std::size_t posicao) { Campos &= ~(std::uint64_t{1} << posicao); }

  // Writes at `destino` what the writing adds to a field, and answers where it ends;
  // the eight bytes from where the zeros start may all be written. The "0" and the
  // comma are written whether they are added or not, the next byte written over them
  // where not: which of them a field takes varies from field to field.
  static char* Escreve(char* destino, std::uint8_t ajuste) {
    destino[0] = '0';
    destino += (ajuste & kZero) != 0;
    destino[0] = ',';
    destino += (ajuste & kVirgula) != 0;
    const std::size_t zeros = ajuste & 0x3Fu;
    // Nearly always one to four zeros: eight written in place rather than by a call.
    std::memcpy(destino, "00000000", 8);
    if (zeros > 8) [[unlikely]] std::memset(destino + 8, '0', zeros - 8);
    return destino + zeros;
  }
  // Appends the line "|...|" of `campos` (field 0 empty, each field a view into one
  // text, the line ending with "|") with what the writing adds to its fields, in one
  // pass: the text between the fields completed is copied as it stands. A line of the
  // layout is completed on the stack and appended once, no room set to zeros first.
  void Acrescenta(std::string& destino, std::string_view linha, std::span<const std::string_view> campos) const {
    // What the line can grow to: a field takes at most 65 bytes (63 zeros, a "0" and a
    // comma), and the writing moves up to kMovimento bytes past its end.
    const std::size_t maximo = linha.size() + kMaiorAcrescimo * campos.size() + kMovimento;
    if (maximo <= kNaPilha) {
      char completa[kNaPilha];
      destino.append(completa, static_cast<std::size_t>(Completa(completa, linha, campos) - completa));
    } else {
      const std::size_t inicio = destino.size();
      destino.resize(inicio + maximo);
      destino.resize(static_cast<std::size_t>(Completa(destino.data() + inicio, linha, campos) - destino.data()));
    }
  }

private:
  static constexpr std::size_t kMovimento = 32;
  static constexpr std::size_t kMaiorAcrescimo = 0x3F + 2;
  static constexpr std::size_t kNaPilha = std::size_t{4} << 10;

  // Writes at `d` the line completed, with room for kMovimento bytes more; answers where
  // it ends.
  char* Completa(char* d, std::string_view linha, std::span<const std::string_view> campos) const {
    const char* desde = linha.data();
    const char* const fimDaLinha = linha.data() + linha.size();
    for (std::uint64_t m = Campos; m != 0; m &= m - 1) {
      const auto posicao = static_cast<std::size_t>(std::countr_zero(m));
      const char* const fimDoCampo = campos[posicao].data() + campos[posicao].size();
      const auto n = static_cast<std::size_t>(fimDoCampo - desde);
      // The text up to the field's end, nearly always a few fields, in one move of
      // kMovimento bytes where the line holds them all: the destination has the room.
      if (n <= kMovimento && fimDaLinha - desde >= static_cast<std::ptrdiff_t>(kMovimento)) [[likely]] {
        std::memcpy(d, desde, kMovimento);
        d += n;
      } else {
        d = CopiaCurta(d, desde, n);
      }
      d = Escreve(d, PorCampo[posicao]);
      desde = fimDoCampo;
    }
    return CopiaCurta(d, desde, static_cast<std::size_t>(fimDaLinha - desde));
  }
  // Copies `n` bytes, a few fields between two completed ones: up to 16 by two moves
  // that overlap where they must, none past either text, where a call would cost more
  // than the copy. Answers where the copy ends.
  static char* CopiaCurta(char* destino, const char* origem, std::size_t n) {
    const auto move = [&](auto largura) {
      decltype(largura) inicio;
      decltype(largura) fim;
      std::memcpy(&inicio, origem, sizeof inicio);
      std::memcpy(&fim, origem + n - sizeof fim, sizeof fim);
      std::memcpy(destino, &inicio, sizeof inicio);
      std::memcpy(destino + n - sizeof fim, &fim, sizeof fim);
    };
    if (n > 16) {
      std::memcpy(destino, origem, n);
    } else if (n >= 8) {
      move(std::uint64_t{});
    } else if (n >= 4) {
      move(std::uint32_t{});
    } else if (n > 0) {
      destino[0] = origem[0];
      destino[n / 2] = origem[n / 2];
      destino[n - 1] = origem[n - 1];
    }
    return destino + n;
  }
};

// Carried lines ready to be written: their bytes (Windows-1252, each line followed by
// CR LF), how many lines of each kind they hold in the order each kind came first, and,
// when the line after them could not be rendered, its error (that line is counted, but
// has no bytes); and the summary's sums of their lines.
struct TLinhasProntas {
  TLinhasProntas() = default;
  TLinhasProntas(const TLinhasProntas&) = default;
  TLinhasProntas(TLinhasProntas&&) = default;
  TLinhasProntas& operator=(const TLinhasProntas&) = default;
  TLinhasProntas& operator=(TLinhasProntas&&) = default;
  // Gives its room back for the next lines (NovoEspaco).
  ~TLinhasProntas();

  // Room for about a mebibyte of lines, taken from the rooms given back: a run of
  // gigabytes reuses a few dozen mebibytes instead of asking the system for fresh
  // pages, and faulting them in, for each part.
  static std::string NovoEspaco();
  // Gives the rooms kept back to the system, once a run is over.
  static void LiberaEspacos();

  std::string Bytes;
  std::vector<std::pair<TEFD_TipoRegistro, std::int64_t>> Quantidades;
  std::optional<ERenderizacao> Erro;
  TSomasDoResumo Somas;

  bool Vazia() const { return Quantidades.empty(); }
  // Counts one line of the kind.
  void Conta(TEFD_TipoRegistro tipo) {
    if (Quantidades.empty() || Quantidades.back().first != tipo) {
      for (auto& [t, n] : Quantidades) {
        if (t == tipo) {
          ++n;
          return;
        }
      }
      Quantidades.emplace_back(tipo, 0);
    }
    ++Quantidades.back().second;
  }
  // Appends `outras`, which follow these lines.
  void Acrescenta(TLinhasProntas&& outras);
  // Takes the line of the kind written last into the sums: its field from `campos`, the
  // input line's fields, when the line written is the input line (amounts completed with
  // zeros keep their value); else from the bytes written, from `inicio`.
  void Soma(TEFD_TipoRegistro tipo, std::size_t inicio, std::span<const std::string_view> campos = {}) {
    const signed char destino = TSomasDoResumo::Destino(tipo);
    if (destino == TSomasDoResumo::kNenhum) return;
    const auto posicao = static_cast<std::size_t>(TSomasDoResumo::Posicao(destino));
    Somas.SomaCampo(destino, posicao < campos.size()
                                 ? campos[posicao]
                                 : CampoDaLinha(std::string_view(Bytes).substr(inicio), static_cast<int>(posicao)));
  }
};

// A record of the tree by its handle; 0 is none.
using TEFD_NoCarregado = std::uint64_t;

// One file's carried lines of a block, written in the tree's order as they are read and
// handed over, ready, a part at a time, in that order.
class TEFD_Carregados {
public:
  using TEntrega = std::function<void(TLinhasProntas&&)>;
  // `pais`: the kinds whose records take children (the other records take only lines
  // kept as written). `limite`: the bytes held before the oldest parent still open is
  // closed. Each part handed to `entrega` holds about a mebibyte of lines.
  TEFD_Carregados(std::span<const TEFD_TipoRegistro> pais, TEntrega entrega,
                  std::size_t limite = std::size_t{4} << 20);
  TEFD_Carregados(const TEFD_Carregados&) = delete;
  TEFD_Carregados& operator=(const TEFD_Carregados&) = delete;

  // The block's opener: the records under it are written in the order they are read.
  static constexpr TEFD_NoCarregado kRaiz = 1;
  // Whether a record can still take children: the opener, and the last record of each
  // parent kind while it is not closed.
  bool Vivo(TEFD_NoCarregado no) const;

  // Renders the record, read from `linhaEntrada`, as a child of `pai` (which must be
  // alive) and answers its handle.
  TEFD_NoCarregado Adiciona(const TEFD_RegistroBase& VFRegistro, const TLinhaReferencia& linhaEntrada,
                            TEFD_NoCarregado pai);
  // A record of kind `tipo` whose line is known to be its input line, as Adiciona; or,
  // with `ajustes`, its input line with the amounts completed as they say.
  TEFD_NoCarregado AdicionaIgual(TEFD_TipoRegistro tipo, const TLinhaReferencia& linhaEntrada, TEFD_NoCarregado pai,
                                 const TAjustes* ajustes = nullptr);
  // A line kept as written, right after the line added last (as a child of its record).
  void AdicionaComoEscrita(TEFD_TipoRegistro tipo, const TLinhaReferencia& linhaEntrada);
  // Hands over every line still held; called once, after the last line.
  void Conclui();

  // For a stretch of a file's lines read apart from the lines before it: a record of
  // kind `estabelecimento` under the opener, written before these lines, that takes
  // them; answers its handle, kDoTrecho.
  TEFD_NoCarregado Trecho(TEFD_TipoRegistro estabelecimento);
  static constexpr TEFD_NoCarregado kDoTrecho = kRaiz + 1;
  // Whether some record left behind can still take children, whose lines would go back
  // before the lines held.
  bool TemDeixados() const { return !MDeixados.empty(); }
  // Whether the lines after these can hang only under the last record of kind
  // `estabelecimento`, under the opener, or under the last `documento` under it: no
  // other record can take children.
  bool SoCaminho(TEFD_TipoRegistro estabelecimento, TEFD_TipoRegistro documento) const;
  // Hands over every line held, when no record is left behind; the lines added next
  // follow them.
  void EntregaTudo();

private:
  // The lines not handed over yet, in order: pieces of lines, and between them the
  // marks where the records left behind end, before which their children go. The list
  // begins with a piece of lines and every mark is followed by one.
  struct TPedaco {
    TLinhasProntas Linhas;
    TEFD_NoCarregado Marca = 0;
  };
  using TPosicao = std::list<TPedaco>::iterator;
  struct TNoAberto {
    TEFD_NoCarregado No;
    TEFD_TipoRegistro Tipo;
    TPosicao Marca;  // for a record left behind: its mark
  };

  bool Pai(TEFD_TipoRegistro tipo) const;
  // The piece the line of a new child of `pai`, of kind `tipo`, goes to; the records
  // that the child leaves behind get their marks (but one of its own kind, which it
  // takes the place of).
  TPosicao LugarDoFilho(TEFD_NoCarregado pai, TEFD_TipoRegistro tipo);
  // Takes the record's place in the tree once its line is written into `lugar`.
  TEFD_NoCarregado Coloca(TEFD_TipoRegistro tipo, TEFD_NoCarregado pai, TPosicao lugar);
  // The piece after `lugar` for the next lines when `lugar` ends with an error (or is
  // full, ComEspaco).
  TPosicao Continuacao(TPosicao lugar);
  // `lugar`, or the piece after it, in a new room, when `lugar` is held and full.
  TPosicao ComEspaco(TPosicao lugar);
  void Fecha(std::vector<TNoAberto>::iterator aberto);
  // Hands over the first piece when it is large enough (or `tudo`), and closes the
  // oldest records left behind while the lines held pass the limit.
  void Entrega(bool tudo = false);

  std::vector<TEFD_TipoRegistro> MPais;
  TEntrega MEntrega;
  std::size_t MLimite;
  std::list<TPedaco> MPedacos;
  // The records along the tree's last branch, the opener first (parent kinds only).
  std::vector<TNoAberto> MCaminho;
  // Records left behind that can still take children, each with its mark.
  std::vector<TNoAberto> MDeixados;
  // The last record of each parent kind.
  std::vector<std::pair<TEFD_TipoRegistro, TEFD_NoCarregado>> MUltimos;
  // Where the line added last was written: lines kept as written follow it.
  TPosicao MCursor;
  TEFD_NoCarregado MProximo = kRaiz + 1;
  // Bytes of the pieces after the first mark.
  std::size_t MRetidos = 0;
};

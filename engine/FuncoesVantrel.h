#pragma once
// Reading of the input files: a file is loaded once, decoded from Windows-1252 and cut
// into numbered lines; each line is split into its field list, and the fields convert
// with the conversions below. Any error raised while a line is handled is given that
// file and line.

#include <array>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/ArenaTexto.h"
#include "common/TDateTime.h"
#include "common/errors.h"
#include "efd/efd_carregados.h"

bool ContemTexto(std::string_view VfParte, std::string_view VfTexto);
std::string SubstituiTexto(std::string_view VfTexto, std::string_view VfAntigo, std::string_view VfNovo);
// The decimal parser: an empty text is 0; thousands separators are removed first.
double ConverteDecimal(std::string_view VfTexto);

// The fields of one line: index 0 is the text before the first "|", index 1 the record
// code, index n field n of the layout. Asking for an index it does not hold fails with
// "List index out of bounds (%d)". The views point into the loaded file.
class TListaCampos {
public:
  TListaCampos() = default;
  explicit TListaCampos(std::string_view linha) { Divide(linha); }

  // Splits at every "|"; the closing "|" of the line adds no element, and an empty
  // line gives an empty list. `imprimivel`: the line is known to be printable ASCII
  // alone, which its reference tells the writing; `bytes`: the line as its file holds
  // it, where known.
  void Divide(std::string_view linha, bool imprimivel = false, std::string_view bytes = {});

  std::string_view operator[](int indice) const {
    if (indice < 0 || indice >= Count()) RaiseListaIndice(indice);
    return MCampos[static_cast<std::size_t>(indice)];
  }
  int Count() const { return static_cast<int>(MQuantidade); }

  // Field n read by the decimal reading (the tolerant one gives 0 where it fails). The
  // value is remembered for the line's writing, which compares the record's line with
  // the input line (Referencia): it need not read the field again.
  double Decimal(int indice, bool tolerante = false) const {
    const std::string_view campo = (*this)[indice];
    // A short field with eight bytes of the line from its start, nearly every amount,
    // is read inline.
    const bool seguido =
        !campo.empty() && campo.size() <= 7 && campo.data() + 8 <= MTexto.data() + MTexto.size();
    TDecimalLido lido = seguido ? LeDecimalCurtoSeguido(campo) : LeDecimal(campo);
    if (std::isnan(lido.Valor)) [[unlikely]] lido.Valor = NaoLido(campo, tolerante);
    MDecimais[static_cast<std::size_t>(indice)] = lido;
    MDecimaisLidos = true;
    return lido.Valor;
  }
  // The line as the writing compares with it.
  TLinhaReferencia Referencia() const {
    return {MTexto, {MCampos.data(), MQuantidade}, {MDecimais.data(), MQuantidade}, MImprimivel, MBytes};
  }

  // The whole line, as split.
  std::string_view Texto() const { return MTexto; }
  // The number of the line in its file.
  long long Linha() const { return MLinha; }
  void SetLinha(long long VfLinha) { MLinha = VfLinha; }

private:
  // What a field the plain reading does not read gives: the way of ConverteDecimal, or
  // of StrToFloatDef when tolerant (an empty field, thousands separators, a failure).
  static double NaoLido(std::string_view campo, bool tolerante);

  // The line's fields are the first MQuantidade; the lists keep their room from line to
  // line.
  std::vector<std::string_view> MCampos;
  std::size_t MQuantidade = 0;
  // What Decimal gave, by field; a NaN value for the fields it did not read.
  mutable std::vector<TDecimalLido> MDecimais;
  // Decimal has written an entry since Divide last set them back.
  mutable bool MDecimaisLidos = false;
  std::string_view MTexto;
  std::string_view MBytes;
  bool MImprimivel = false;
  long long MLinha = 0;
};

// The conversions of field texts.
std::string Texto(std::string_view campo);
std::int32_t StrToInt(std::string_view campo);
std::int64_t StrToInt64(std::string_view campo);
std::int32_t StrToIntDef(std::string_view campo);
double StrToFloatDef(std::string_view campo);
// ddmmyyyy; the date message names the day/month/year text that was tried.
TDateTime ConverteData(std::string_view campo);
// An empty field is no date (0); otherwise as ConverteData.
TDateTime ConverteDataGuardada(std::string_view campo);

// A record code as one number, its bytes side by side: codes of up to four bytes
// without NUL (every record code) give distinct numbers; any other text gives
// kCodigoOutro.
constexpr std::uint32_t CodigoNumerico(std::string_view codigo) {
  if (codigo.size() > 4) return 0;
  std::uint32_t numero = 0;
  for (const char c : codigo) {
    if (c == '\0') return 0;
    numero = numero << 8 | static_cast<unsigned char>(c);
  }
  return numero;
}
// The first character of a code as CodigoNumerico gives it: its highest byte that is
// not 0 (0 for kCodigoOutro).
constexpr unsigned char PrimeiroCaractere(std::uint32_t codigo) {
  if (codigo == 0) return 0;
  return static_cast<unsigned char>(codigo >> ((std::bit_width(codigo) - 1) / 8 * 8));
}
// The code of a line whose field 1 is no record code (it matches no table row), and
// that of a line without a field 1.
inline constexpr std::uint32_t kCodigoOutro = 0;
inline constexpr std::uint32_t kSemCodigo = 0xFFFFFFFF;

// What became of an input line in the consolidated file.
enum class TDestinoLinha : std::uint8_t {
  Nenhum,     // no reading has taken it (yet)
  Carregada,  // a line of its own in the file, rendered from its record or as written
  Unida,      // merged into a record of the company: summed, or equal to one kept
  Refeita,    // an opener, a closer, block 9, a branch's header: the system writes its own
  Relatada,   // none of these: in the run's report
  Guardada,   // held for an operation that reads it later, and counted then
};

struct TLinhaEntrada {
  // The line decoded: the file's bytes themselves when they are printable ASCII.
  std::string_view Texto;
  // The line in Windows-1252, where known: as the file holds it, or a UTF-8 file's line
  // encoded.
  std::string_view Bytes;
  long long Numero = 0;
  // Field 1 as CodigoNumerico gives it.
  std::uint32_t Codigo = kCodigoOutro;
  // Whether the bytes are printable ASCII alone.
  bool Imprimivel = false;
};

// Field 1 of a line as a number, kSemCodigo when the line has no field 1.
std::uint32_t CodigoDeLinha(std::string_view linha);

// Where a reading of a file stops early (TArquivoEntrada::Le): before the first line that
// begins at or past `Limite`; and how far it has read, as it reads. Both may be read or
// changed by other threads while the reading goes on.
struct TCorteLeitura {
  std::atomic<std::uint64_t> Limite{std::numeric_limits<std::uint64_t>::max()};
  std::atomic<std::uint64_t> Lido{0};
};

// An input file, read in turns: each reading goes on from where the last one stopped,
// so that every byte of the file is read once, and between readings only that place is
// kept (the file is open only while a reading lasts). A line ends at CR LF, at LF or at
// a lone CR; empty lines are passed over (and counted) and nothing after the 9999
// record is read: a signed file carries its signature after it. The file's identity,
// size and time of the last change are taken when it is first opened: a reading that
// finds them changed, at its start or at its end, fails with "O arquivo de entrada
// mudou durante a unificação.", so that no output mixes two versions of a file. A file
// is read as Windows-1252 or as UTF-8 (see TCodificacao): either way each line is given
// as UTF-8 text and as Windows-1252 bytes, so that the consolidated file is all in one
// encoding.
class TArquivoEntrada {
public:
  // Fails with the file error of the platform ("File not found", ...), naming the file;
  // a path that is not a regular file (a folder, a device, a FIFO) is refused unread.
  explicit TArquivoEntrada(std::string caminho);

  const std::string& Caminho() const { return MCaminho; }
  // Reads the lines from where the last reading stopped (the file's first line, the
  // first time), giving each to `linha` until it answers false: that line is the first
  // of the next reading. An error that leaves `linha` leaves the reading where it was.
  // With `corte`, the reading also stops at its limit (NoLimite).
  void Le(const std::function<bool(const TLinhaEntrada&)>& linha, TCorteLeitura* corte = nullptr);
  // Lines with bytes other than printable ASCII are given as their bytes (Texto is
  // Bytes, not Imprimivel), decoded from neither encoding: for a reading that looks
  // only at lines of printable ASCII.
  void SemDecodificar() { MDecodifica = false; }
  // Whether the file was read to its end (or its 9999 line).
  bool Terminado() const { return MTerminado; }
  // Whether the last reading stopped at its limit; where the next one starts.
  bool NoLimite() const { return MNoLimite; }
  std::uint64_t Posicao() const { return MPosicao; }

  // A stretch of the file, read on its own: the lines from `inicio`, where a line begins
  // (past the file's start), read as this file is, numbered from 1. Once it is read,
  // Salta takes this file past it.
  TArquivoEntrada Trecho(std::uint64_t inicio) const;
  // Goes on after the stretch that begins where this file's reading stopped, read up to
  // where it stopped: its lines counted as this file's, its encoding this file's if
  // this one's is not known yet.
  void Salta(const TArquivoEntrada& trecho);
  // Whether the stretch's lines were read in the encoding this file's lines tell.
  bool MesmaCodificacao(const TArquivoEntrada& trecho) const {
    return MCodificacao == TCodificacao::Indefinida || trecho.MCodificacao == TCodificacao::Indefinida ||
           MCodificacao == trecho.MCodificacao;
  }
  // The first line from `desde` (past the file's start) to `ate` that begins with
  // `comeco`, where it begins; none if there is none (a file error, too).
  std::optional<std::uint64_t> LinhaQueComeca(std::uint64_t desde, std::uint64_t ate, std::string_view comeco) const;
  // Whether the file is read as UTF-8, as its lines so far tell.
  bool Utf8() const { return MCodificacao == TCodificacao::Utf8; }
  // The file's size when it was first opened.
  std::uint64_t Tamanho() const { return MIdentidade.Tamanho; }

  // What the file is, to tell whether it changed: its identity, size and last change.
  struct TIdentidade {
    std::uint64_t Dispositivo = 0, Inode = 0, Tamanho = 0;
    std::int64_t Segundos = 0, Nanos = 0;
    bool operator==(const TIdentidade&) const = default;
  };

private:
  // Fails naming the line when it is not well-formed UTF-8 or holds a character that
  // Windows-1252 lacks.
  void CodificaDeUtf8(std::string_view bytes, long long numero, std::string& codificada) const;

  // A file is UTF-8 when it begins with the UTF-8 byte-order mark, or when its first line
  // with a byte above 0x7F is well-formed UTF-8; Windows-1252 otherwise. A UTF-16 file
  // is refused.
  enum class TCodificacao { Indefinida, Windows1252, Utf8 };

  std::string MCaminho;
  TIdentidade MIdentidade;
  TCodificacao MCodificacao = TCodificacao::Indefinida;
  // Where the next reading starts, and the number of the line before it.
  std::uint64_t MPosicao = 0;
  long long MNumero = 0;
  bool MTerminado = false;
  bool MNoLimite = false;
  bool MDecodifica = true;
};

// Lines held in memory while an operation reads them several times or after their
// reading (block M, the company's lines of block P, tests), with what each became.
class TLinhasGuardadas {
public:
  explicit TLinhasGuardadas(std::string caminho = {}) : MCaminho(std::move(caminho)) {}
  // Every line of a file (see TArquivoEntrada), for tests and small files.
  static TLinhasGuardadas Carrega(const std::string& caminho);

  const std::string& Caminho() const { return MCaminho; }
  void Guarda(const TLinhaEntrada& linha) {
    MLinhas.push_back({MTextos.Guarda(linha.Texto), {}, linha.Numero, linha.Codigo, linha.Imprimivel});
    MDestinos.push_back(TDestinoLinha::Nenhum);
  }
  std::size_t QuantidadeLinhas() const { return MLinhas.size(); }
  const TLinhaEntrada& Linha(std::size_t indice) const { return MLinhas[indice]; }
  TDestinoLinha Destino(std::size_t indice) const { return MDestinos[indice]; }
  void Marca(std::size_t indice, TDestinoLinha destino) { MDestinos[indice] = destino; }

private:
  std::string MCaminho;
  TArenaTexto MTextos;
  std::vector<TLinhaEntrada> MLinhas;
  std::vector<TDestinoLinha> MDestinos;
};

// Fails as TArquivoEntrada does when the file cannot be opened for reading, and with
// "O arquivo de entrada não é um arquivo comum: é ..." when the path names a folder, a
// device, a FIFO or a socket; reads nothing.
void VerificaArquivoEntrada(const std::string& caminho);

// The first line of a file, decoded, without reading the rest; file errors as
// TArquivoEntrada.
std::string LePrimeiraLinha(const std::string& caminho);

// The company name of a headquarters file: field 8 (NOME of the 0000 record) of its
// first line. A first line without that field is not a file of ours and fails with
// "Arquivo Inválido." at line 1; file errors as TArquivoEntrada.
std::string LeNomeEmpresa(const std::string& caminho);

struct TPrimeiraLinha {
  std::string Texto;
  long long Numero = 0;
};

// The first line that a reading would give (the first one that is not empty), decoded,
// with its number, reading no further; an empty text and 0 when the file has none.
// File errors as TArquivoEntrada.
TPrimeiraLinha LePrimeiraLinhaNaoVazia(const std::string& caminho);

// One row of an operation's table: the record code, the handler of its lines and what
// the lines it handles become.
struct TTratadorLinha {
  std::string_view Codigo;
  std::function<void(const TListaCampos&)> Trata;
  TDestinoLinha Destino = TDestinoLinha::Carregada;
};

// What a reading does with the lines of its block that no row of its table takes (its
// establishment records without a class, its opener, a code of no record): Trata keeps
// the line and answers true, or leaves it to the run's report and answers false.
struct TTratadorOutras {
  char Bloco = 0;  // the lines whose code begins with this character
  std::function<bool(const TListaCampos&)> Trata;
};

// The record code of a line (field 1), read without splitting the rest; a line that
// has no field 1 fails with the list's index error.
std::string_view CodigoDaLinha(std::string_view linha);

// An operation's table made ready to take lines: each line's code is compared with the
// table's codes in order and every row that matches runs with the line's field list; a
// line of `outras.Bloco` that no row takes goes to outras.Trata; other lines are passed
// over. An error that leaves a handler, or a line without a code, is given the file and
// the line.
class TLeitorTabela {
public:
  explicit TLeitorTabela(std::span<const TTratadorLinha> tabela, TTratadorOutras outras = {});
  // What the line became: the row's destination, Carregada when outras.Trata kept it,
  // Nenhum when nothing took it.
  TDestinoLinha Le(const TLinhaEntrada& linha, const std::string& arquivo);

private:
  std::span<const TTratadorLinha> MTabela;
  TTratadorOutras MOutras;
  std::vector<std::uint32_t> MCodigos;
  // After each row, the next row of the same code (or the end): a line stops at the
  // last row of its code instead of comparing the rest of the table.
  std::vector<std::size_t> MSeguinte;
  TListaCampos MCampos;
};

// Runs the table over held lines and marks each with what it became.
void PercorreLinhas(TLinhasGuardadas& linhas, std::span<const TTratadorLinha> tabela,
                    const TTratadorOutras& outras = {});
// The same, from the line `primeira` (0-based) for at most `quantas` of them.
void PercorreLinhas(TLinhasGuardadas& linhas, std::span<const TTratadorLinha> tabela, std::size_t primeira,
                    std::size_t quantas);

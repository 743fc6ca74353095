#pragma once
// Reading of the input files: a file is loaded once, decoded from Windows-1252 and cut
// into numbered lines; each line is split into its field list, and the fields convert
// with the conversions below. Any error raised while a line is handled is given that
// file and line.

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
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
  // alone, which its reference tells the writing.
  void Divide(std::string_view linha, bool imprimivel = false);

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
    return {MTexto, {MCampos.data(), MQuantidade}, {MDecimais.data(), MQuantidade}, MImprimivel};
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
};

struct TLinhaEntrada {
  std::string_view Texto;
  int Numero = 0;
  // Field 1 as CodigoNumerico gives it, found once when the file is loaded.
  std::uint32_t Codigo = kCodigoOutro;
  // Whether the text is printable ASCII alone, as the loading found.
  bool Imprimivel = false;
};

// An input file read once into memory. A line ends at CR LF, at LF or at a lone CR.
// Empty lines are passed over and reading ends after the 9999 record: a signed file
// carries its signature after it.
// Unmaps the pages of a mapped file.
struct TDesmapaArquivo {
  std::size_t Tamanho = 0;
  void operator()(const char* mapa) const;
};

class TArquivoEntrada {
public:
  // Fails with the file error of the platform ("File not found", ...), naming the file;
  // a path that is not a regular file (a folder, a device, a FIFO) is refused unread.
  static TArquivoEntrada Carrega(const std::string& caminho);

  const std::string& Caminho() const { return MCaminho; }
  // The lines kept (not empty, none after the 9999), in order.
  std::size_t QuantidadeLinhas() const { return MLinhas.size(); }
  TLinhaEntrada Linha(std::size_t indice) const {
    const TLinhaGuardada& l = MLinhas[indice];
    // The lines left in the file's pages are those of printable ASCII alone.
    const auto desdeOMapa = reinterpret_cast<std::uintptr_t>(l.Inicio) - reinterpret_cast<std::uintptr_t>(MMapa.get());
    return {{l.Inicio, l.Tamanho}, NumeroDaLinha(indice), l.Codigo, desdeOMapa < MMapa.get_deleter().Tamanho};
  }
  // The lines a table of codes may take, as [first, end): from the first line whose
  // code begins with the first character of one of the codes to the last such line,
  // and the first line without a code wherever it is, which every reading must meet.
  // The lines of a block lie together in a file, so a block's reading passes over few
  // lines of other blocks.
  std::pair<std::size_t, std::size_t> Faixa(std::span<const std::uint32_t> codigos) const;
  // Whether a line's code begins with the block's character.
  bool TemBloco(char bloco) const {
    return MFaixas[static_cast<unsigned char>(bloco)].Primeira != static_cast<std::size_t>(-1);
  }
  // Lets go of the list of lines once no operation reads it; the lines themselves stay.
  void LiberaLinhas() {
    std::vector<TLinhaGuardada>().swap(MLinhas);
    std::vector<TSalto>().swap(MSaltos);
    std::vector<TDestinoLinha>().swap(MDestinos);
  }

  // What each line became, as the readings that take it mark it. A line is taken by one
  // reading at most, so that readings of one file on several threads mark different
  // entries.
  TDestinoLinha Destino(std::size_t indice) const { return MDestinos[indice]; }
  void Marca(std::size_t indice, TDestinoLinha destino) const { MDestinos[indice] = destino; }

  TArquivoEntrada(TArquivoEntrada&&) = default;
  TArquivoEntrada& operator=(TArquivoEntrada&&) = default;

private:
  TArquivoEntrada() = default;

  std::string MCaminho;
  // The file's bytes, mapped; the views of its lines of printable ASCII point into them,
  // and stay valid when the file object moves.
  std::unique_ptr<const char, TDesmapaArquivo> MMapa;
  // The lines with other characters, decoded: accented letters, control characters.
  TArenaTexto MDecodificadas;
  // 16 bytes a line: a file holds millions. A line's number is its place in the list
  // plus the empty lines passed over before it, kept only where that count grows.
  struct TLinhaGuardada {
    const char* Inicio;
    std::uint32_t Tamanho;
    std::uint32_t Codigo;
  };
  struct TSalto {
    std::size_t Indice;  // the first line after some empty ones
    int Saltadas;        // the empty lines before it, in all
  };
  int NumeroDaLinha(std::size_t indice) const;
  std::vector<TLinhaGuardada> MLinhas;
  // By the first character of their code: the first line and the end of the last.
  struct TFaixa {
    std::size_t Primeira = static_cast<std::size_t>(-1);
    std::size_t Fim = 0;
  };
  std::array<TFaixa, 256> MFaixas;
  std::size_t MPrimeiraSemCodigo = static_cast<std::size_t>(-1);
  std::vector<TSalto> MSaltos;
  // By line, from the loading on: Nenhum.
  mutable std::vector<TDestinoLinha> MDestinos;
};

// Fails as Carrega does when the file cannot be opened for reading, and with
// "O arquivo de entrada não é um arquivo comum: é ..." when the path names a folder, a
// device, a FIFO or a socket; reads nothing.
void VerificaArquivoEntrada(const std::string& caminho);

// The first line of a file, decoded, without reading the rest; file errors as Carrega.
std::string LePrimeiraLinha(const std::string& caminho);

// The company name of a headquarters file: field 8 (NOME of the 0000 record) of its
// first line. A first line without that field is not a file of ours and fails with
// "Arquivo Inválido." at line 1; file errors as Carrega.
std::string LeNomeEmpresa(const std::string& caminho);

struct TPrimeiraLinha {
  std::string Texto;
  int Numero = 0;
};

// The first line that Carrega would keep (the first one that is not empty), decoded,
// with its number, reading no further; an empty text and 0 when the file has none.
// File errors as Carrega.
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

// Reads the file's lines: each line's code is compared with the table's codes in order
// and every row that matches runs with the line's field list, and the line is marked
// with the row's destination; a line of `outras.Bloco` that no row takes goes to
// outras.Trata, and is marked Carregada when kept; other lines are passed over. An error
// that leaves a handler, or a line without a code, is given the file and the line.
void PercorreLinhas(const TArquivoEntrada& arquivo, std::span<const TTratadorLinha> tabela,
                    const TTratadorOutras& outras = {});
// The same, from the line `primeira` (0-based) for at most `quantas` of them.
void PercorreLinhas(const TArquivoEntrada& arquivo, std::span<const TTratadorLinha> tabela, std::size_t primeira,
                    std::size_t quantas);

#include "engine/FuncoesVantrel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <tuple>

#include "common/Bloco16.h"
#include "common/Numeros.h"
#include "common/Windows1252.h"

bool ContemTexto(std::string_view VfParte, std::string_view VfTexto) {
  return VfTexto.find(VfParte) != std::string_view::npos;
}

std::string SubstituiTexto(std::string_view VfTexto, std::string_view VfAntigo, std::string_view VfNovo) {
  if (VfAntigo.empty()) return std::string(VfTexto);
  std::string resultado;
  resultado.reserve(VfTexto.size());
  std::size_t inicio = 0;
  for (auto pos = VfTexto.find(VfAntigo); pos != std::string_view::npos; pos = VfTexto.find(VfAntigo, inicio)) {
    resultado.append(VfTexto.substr(inicio, pos - inicio));
    resultado.append(VfNovo);
    inicio = pos + VfAntigo.size();
  }
  resultado.append(VfTexto.substr(inicio));
  return resultado;
}

void TListaCampos::Divide(std::string_view linha, bool imprimivel, std::string_view bytes) {
  MTexto = linha;
  MBytes = bytes;
  MImprimivel = imprimivel;
  // A line holds at most one field a byte, and one more: the list only grows.
  if (MCampos.size() < linha.size() + 1) MCampos.resize(linha.size() + 1);
  std::string_view* campo = MCampos.data();
  const char* const texto = linha.data();
  std::size_t inicio = 0;
  const auto corta = [&](std::size_t pos) {
    *campo++ = {texto + inicio, pos - inicio};
    inicio = pos + 1;
  };
  // The bars of a mask whose bit k stands for the byte at `base` + k.
  const auto cortaBarras = [&](std::uint64_t barras, std::size_t base) {
    for (; barras != 0; barras &= barras - 1) corta(base + static_cast<std::size_t>(std::countr_zero(barras)));
  };
  // Each "|" in the order of the line: those of 64 bytes taken from one word, so that
  // the walk over them turns back less often. The bytes after the last whole word come
  // from the 64 bytes that end the line (the 16, in a shorter line), those already cut
  // shifted out: a walk byte by byte turned at bytes the processor could not foresee.
  const std::size_t tamanho = linha.size();
  constexpr std::size_t kQuatro = 4 * TBloco16::kTamanho;
  const auto barrasDe64 = [texto](std::size_t desde) {
    std::uint64_t barras = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      barras |= std::uint64_t{TBloco16(texto + desde + k * TBloco16::kTamanho).Iguais('|')} << (k * TBloco16::kTamanho);
    }
    return barras;
  };
  std::size_t pos = 0;
  for (; pos + kQuatro <= tamanho; pos += kQuatro) cortaBarras(barrasDe64(pos), pos);
  if (pos < tamanho && tamanho >= kQuatro) {
    cortaBarras(barrasDe64(tamanho - kQuatro) >> (kQuatro - (tamanho - pos)), pos);
  } else if (pos < tamanho) {
    for (; pos + TBloco16::kTamanho <= tamanho; pos += TBloco16::kTamanho) {
      cortaBarras(TBloco16(texto + pos).Iguais('|'), pos);
    }
    if (pos < tamanho && tamanho >= TBloco16::kTamanho) {
      const std::uint64_t bloco = TBloco16(texto + tamanho - TBloco16::kTamanho).Iguais('|');
      cortaBarras(bloco >> (TBloco16::kTamanho - (tamanho - pos)), pos);
    } else {
      for (; pos < tamanho; ++pos) {
        if (texto[pos] == '|') corta(pos);
      }
    }
  }
  if (inicio < linha.size()) corta(linha.size());
  MQuantidade = static_cast<std::size_t>(campo - MCampos.data());
  // Every field not read yet. Only a line read by Decimal leaves entries to set back: a
  // line read straight from its record's table (nearly every item) leaves none.
  static constexpr TDecimalLido kNaoLido{std::numeric_limits<double>::quiet_NaN(), -1};
  if (MDecimaisLidos) {
    // Each entry copied whole, its padding too, in one store.
    TDecimalLido* const decimais = MDecimais.data();
    for (std::size_t i = 0, n = MDecimais.size(); i < n; ++i) std::memcpy(decimais + i, &kNaoLido, sizeof kNaoLido);
    MDecimaisLidos = false;
  }
  if (MDecimais.size() < MQuantidade) MDecimais.resize(MQuantidade, kNaoLido);
}

double TListaCampos::NaoLido(std::string_view campo, bool tolerante) {
  return tolerante ? 0.0 : ConverteDecimal(campo);
}

std::string_view CodigoDaLinha(std::string_view linha) {
  // Field 1 lies between the first and the second "|"; after the last "|" only a
  // non-empty text makes a field.
  const auto primeiro = linha.find('|');
  if (primeiro != std::string_view::npos) {
    const auto segundo = linha.find('|', primeiro + 1);
    if (segundo != std::string_view::npos) return linha.substr(primeiro + 1, segundo - primeiro - 1);
    if (primeiro + 1 < linha.size()) return linha.substr(primeiro + 1);
  }
  RaiseListaIndice(1);
}

std::uint32_t CodigoDeLinha(std::string_view linha) {
  // Nearly every line: "|", a code of four characters, "|"; the four compared at once.
  if (linha.size() >= 6 && linha[0] == '|' && linha[5] == '|') {
    const auto byte = [linha](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(linha[i])}; };
    const std::uint32_t codigo = byte(1) << 24 | byte(2) << 16 | byte(3) << 8 | byte(4);
    // No "|" among them (the four bytes of 0xFF above them are neither "|" nor NUL):
    // the code as CodigoNumerico gives it, kCodigoOutro where a NUL is among them.
    const std::uint64_t bytes = std::uint64_t{codigo} | 0xFFFFFFFF00000000ULL;
    if (BytesIguais(bytes, '|') == 0) return BytesIguais(bytes, '\0') == 0 ? codigo : kCodigoOutro;
  }
  try {
    return CodigoNumerico(CodigoDaLinha(linha));
  } catch (const EListaIndice&) {
    return kSemCodigo;
  }
}

TLeitorTabela::TLeitorTabela(std::span<const TTratadorLinha> tabela, TTratadorOutras outras)
    : MTabela(tabela), MOutras(std::move(outras)), MSeguinte(tabela.size(), tabela.size()) {
  for (const TTratadorLinha& linha : tabela) MCodigos.push_back(CodigoNumerico(linha.Codigo));
  for (std::size_t n = tabela.size(); n-- > 0;) {
    for (std::size_t m = n + 1; m < tabela.size(); ++m) {
      if (MCodigos[m] == MCodigos[n]) {
        MSeguinte[n] = m;
        break;
      }
    }
  }
}

TDestinoLinha TLeitorTabela::Le(const TLinhaEntrada& linha, const std::string& arquivo) {
  try {
    const std::uint32_t codigo = linha.Codigo;
    if (codigo == kSemCodigo) RaiseListaIndice(1);
    if (codigo == kCodigoOutro) return TDestinoLinha::Nenhum;
    auto n = static_cast<std::size_t>(std::find(MCodigos.begin(), MCodigos.end(), codigo) - MCodigos.begin());
    if (n == MTabela.size()) {
      if (!MOutras.Trata || PrimeiroCaractere(codigo) != static_cast<unsigned char>(MOutras.Bloco)) {
        return TDestinoLinha::Nenhum;
      }
      MCampos.Divide(linha.Texto, linha.Imprimivel, linha.Bytes);
      MCampos.SetLinha(linha.Numero);
      return MOutras.Trata(MCampos) ? TDestinoLinha::Carregada : TDestinoLinha::Nenhum;
    }
    MCampos.Divide(linha.Texto, linha.Imprimivel, linha.Bytes);
    MCampos.SetLinha(linha.Numero);
    const TDestinoLinha destino = MTabela[n].Destino;
    for (; n < MTabela.size(); n = MSeguinte[n]) MTabela[n].Trata(MCampos);
    return destino;
  } catch (EVantrel& e) {
    e.Localiza(arquivo, linha.Numero);
    throw;
  }
}

namespace {

void PercorreGuardadas(TLinhasGuardadas& linhas, TLeitorTabela& leitor, std::size_t primeira, std::size_t fim) {
  for (std::size_t i = primeira; i < fim; ++i) {
    const TDestinoLinha destino = leitor.Le(linhas.Linha(i), linhas.Caminho());
    if (destino != TDestinoLinha::Nenhum) linhas.Marca(i, destino);
  }
}

}  // namespace

void PercorreLinhas(TLinhasGuardadas& linhas, std::span<const TTratadorLinha> tabela, const TTratadorOutras& outras) {
  TLeitorTabela leitor(tabela, outras);
  PercorreGuardadas(linhas, leitor, 0, linhas.QuantidadeLinhas());
}

void PercorreLinhas(TLinhasGuardadas& linhas, std::span<const TTratadorLinha> tabela, std::size_t primeira,
                    std::size_t quantas) {
  TLeitorTabela leitor(tabela);
  const std::size_t total = linhas.QuantidadeLinhas();
  PercorreGuardadas(linhas, leitor, std::min(primeira, total), quantas >= total - std::min(primeira, total)
                                                                    ? total
                                                                    : primeira + quantas);
}

// ---------------------------------------------------------------------------
// Conversions

namespace {

template <class Inteiro>
bool TryStrToInteiro(std::string_view campo, Inteiro& valor) {
  std::size_t i = 0;
  while (i < campo.size() && campo[i] == ' ') ++i;
  bool negativo = false;
  if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) negativo = campo[i++] == '-';
  int base = 10;
  if (i < campo.size() && campo[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < campo.size() && campo[i] == '0' && (campo[i + 1] == 'x' || campo[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  const std::string_view digitos = campo.substr(i);
  if (digitos.empty() || digitos.front() == '+' || digitos.front() == '-') return false;
  // Read as unsigned so that the most negative value converts too.
  unsigned long long absoluto = 0;
  const auto r = std::from_chars(digitos.data(), digitos.data() + digitos.size(), absoluto, base);
  if (r.ec != std::errc() || r.ptr != digitos.data() + digitos.size()) return false;
  const auto maximo = static_cast<unsigned long long>(std::numeric_limits<Inteiro>::max());
  if (absoluto > maximo + (negativo ? 1 : 0)) return false;
  if (!negativo) {
    valor = static_cast<Inteiro>(absoluto);
  } else if (absoluto == maximo + 1) {
    valor = std::numeric_limits<Inteiro>::min();
  } else {
    valor = static_cast<Inteiro>(-static_cast<Inteiro>(absoluto));
  }
  return true;
}

[[noreturn]] void FalhaInteiro(std::string_view campo) {
  RaiseConversao("'" + ValorNaMensagem(campo) + "' is not a valid integer value");
}

}  // namespace

std::string Texto(std::string_view campo) { return std::string(campo); }

std::int32_t StrToInt(std::string_view campo) {
  std::int32_t valor = 0;
  if (!TryStrToInteiro(campo, valor)) FalhaInteiro(campo);
  return valor;
}

std::int64_t StrToInt64(std::string_view campo) {
  std::int64_t valor = 0;
  if (!TryStrToInteiro(campo, valor)) FalhaInteiro(campo);
  return valor;
}

std::int32_t StrToIntDef(std::string_view campo) {
  std::int32_t valor = 0;
  return TryStrToInteiro(campo, valor) ? valor : 0;
}

double ConverteDecimal(std::string_view VfTexto) {
  if (VfTexto.empty()) return 0;
  // The separator of thousands is no decimal of the settings: a text that reads as it
  // stands has none to remove.
  if (const auto valor = TryStrToFloat(VfTexto)) return *valor;
  std::string semMilhar;
  semMilhar.reserve(VfTexto.size());
  for (const char c : VfTexto) {
    if (c != '.') semMilhar += c;
  }
  const auto valor = TryStrToFloat(semMilhar);
  if (!valor) RaiseConversao("'" + ValorNaMensagem(semMilhar) + "' is not a valid floating point value");
  return *valor;
}

double StrToFloatDef(std::string_view campo) { return TryStrToFloat(campo).value_or(0.0); }

TDateTime ConverteData(std::string_view campo) {
  // Eight digits, nearly every date of a file: day, month and year as they stand, as
  // the reading of "dd/mm/aaaa" takes them.
  if (const auto data = DataDeOitoDigitos(campo)) return *data;
  const std::string texto = std::string(CopiaCaracteres(campo, 1, 2)) + "/" + std::string(CopiaCaracteres(campo, 3, 2)) +
                            "/" + std::string(CopiaCaracteres(campo, 5, 4));
  const auto data = TryStrToDate(texto);
  if (!data) RaiseConversao("'" + ValorNaMensagem(texto) + "' is not a valid date");
  return *data;
}

TDateTime ConverteDataGuardada(std::string_view campo) {
  return campo.empty() ? TDateTime{} : ConverteData(campo);
}

// ---------------------------------------------------------------------------
// Loading a file

namespace {

bool EhRegistro9999(std::string_view linha) { return linha.substr(0, 6) == "|9999|"; }

using TArquivoAberto = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

TArquivoEntrada::TIdentidade IdentidadeDe(const struct stat& info) {
  return {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino),
          static_cast<std::uint64_t>(info.st_size), static_cast<std::int64_t>(info.st_mtim.tv_sec),
          static_cast<std::int64_t>(info.st_mtim.tv_nsec)};
}

// Opens an input for reading and answers its descriptor and identity. Opened without
// waiting, so that a FIFO without a writer is refused instead of waited on; only a
// regular file is an input.
TArquivoEntrada::TIdentidade AbreDescritor(const std::string& caminho, int& fd) {
  fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) RaiseArquivo(caminho, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    const int erro = errno;
    ::close(fd);
    RaiseArquivo(caminho, erro);
  }
  if (!S_ISREG(info.st_mode)) {
    ::close(fd);
    RaiseNaoEhArquivoComum("O arquivo de entrada", caminho, info.st_mode);
  }
  return IdentidadeDe(info);
}

// Opens an input for reading, as AbreDescritor does.
TArquivoAberto Abre(const std::string& caminho) {
  int fd = -1;
  AbreDescritor(caminho, fd);
  TArquivoAberto f(::fdopen(fd, "rb"), &std::fclose);
  if (!f) {
    const int erro = errno;
    ::close(fd);
    RaiseArquivo(caminho, erro);
  }
  return f;
}

// What the first bytes of a file tell of its encoding.
enum class TMarcaInicial { Nenhuma, Utf8, Utf16 };

TMarcaInicial MarcaInicial(std::string_view primeiros) {
  if (primeiros.starts_with("\xEF\xBB\xBF")) return TMarcaInicial::Utf8;
  // UTF-16 with its byte-order mark, or without it a record's "|" beside a zero byte.
  if (primeiros.starts_with("\xFF\xFE") || primeiros.starts_with("\xFE\xFF") ||
      primeiros.starts_with(std::string_view("|\0", 2)) || primeiros.starts_with(std::string_view("\0|", 2))) {
    return TMarcaInicial::Utf16;
  }
  return TMarcaInicial::Nenhuma;
}

[[noreturn]] void RecusaUtf16(const std::string& caminho) {
  RaiseEm<EArquivo>("O arquivo está em UTF-16: grave-o em Windows-1252 (ANSI) ou em UTF-8 e tente de novo.", caminho,
                    0);
}

// Passes over a UTF-8 byte-order mark at the start of a file opened as a stream; refuses
// a UTF-16 file.
void PassaMarcaInicial(std::FILE* f, const std::string& caminho) {
  char primeiros[3] = {};
  const std::size_t lidos = std::fread(primeiros, 1, sizeof primeiros, f);
  const TMarcaInicial marca = MarcaInicial({primeiros, lidos});
  if (marca == TMarcaInicial::Utf16) RecusaUtf16(caminho);
  if (marca == TMarcaInicial::Nenhuma) std::rewind(f);
}

// The text of a first line read on its own: UTF-8 when its bytes above 0x7F are
// well-formed UTF-8, Windows-1252 otherwise, as the file's reading decides at its first
// line with such bytes.
std::string TextoDaPrimeiraLinha(std::string bytes) {
  if (PrimeiroByteNaoUtf8(bytes) == std::string_view::npos) return bytes;
  return DecodificaWindows1252(bytes);
}

}  // namespace

void VerificaArquivoEntrada(const std::string& caminho) { Abre(caminho); }

std::string LePrimeiraLinha(const std::string& caminho) {
  const TArquivoAberto f = Abre(caminho);
  PassaMarcaInicial(f.get(), caminho);
  std::string bytes;
  for (int c = std::fgetc(f.get()); c != EOF && c != '\n' && c != '\r'; c = std::fgetc(f.get())) {
    bytes += static_cast<char>(c);
  }
  if (std::ferror(f.get())) RaiseArquivo(caminho, errno != 0 ? errno : EIO);
  return TextoDaPrimeiraLinha(std::move(bytes));
}

std::string LeNomeEmpresa(const std::string& caminho) {
  const std::string linha = LePrimeiraLinha(caminho);
  const TListaCampos campos(linha);
  if (campos.Count() <= 8) RaiseEm<EVantrel>("Arquivo Inválido.", caminho, 1);
  return std::string(campos[8]);
}

TPrimeiraLinha LePrimeiraLinhaNaoVazia(const std::string& caminho) {
  const TArquivoAberto f = Abre(caminho);
  PassaMarcaInicial(f.get(), caminho);
  TPrimeiraLinha primeira;
  std::string bytes;
  // Lines are cut and counted as Carrega does: CR LF, LF and a lone CR each end one.
  int c = EOF;
  while ((c = std::fgetc(f.get())) != EOF) {
    if (c != '\n' && c != '\r') {
      bytes += static_cast<char>(c);
      continue;
    }
    if (c == '\r') {
      const int seguinte = std::fgetc(f.get());
      if (seguinte != '\n' && seguinte != EOF) std::ungetc(seguinte, f.get());
    }
    ++primeira.Numero;
    if (!bytes.empty()) break;
  }
  if (std::ferror(f.get())) RaiseArquivo(caminho, errno != 0 ? errno : EIO);
  if (bytes.empty()) return {};
  // A last line without a break is a line too.
  if (c == EOF) ++primeira.Numero;
  primeira.Texto = TextoDaPrimeiraLinha(std::move(bytes));
  return primeira;
}

namespace {

// Where the line that begins at `inicio` ends, at its first CR or LF (the end of the
// text when it has none), and whether its bytes are all printable ASCII, in one pass.
struct TVarredura {
  std::size_t Fim;
  bool Imprimivel;
};
TVarredura Varre(std::string_view texto, std::size_t inicio) {
  const char* const dados = texto.data();
  std::size_t p = inicio;
  // The bytes that are not printable ASCII so far; CR and LF are among them, so that a
  // block of printable bytes alone is passed at once.
  unsigned outros = 0;
  for (; p + TBloco16::kTamanho <= texto.size(); p += TBloco16::kTamanho) {
    const TBloco16 bloco(dados + p);
    const unsigned naoImprimiveis = bloco.NaoImprimiveis();
    if (naoImprimiveis == 0) continue;
    const unsigned fins = bloco.Iguais('\r') | bloco.Iguais('\n');
    if (fins != 0) {
      const int antes = std::countr_zero(fins);
      return {p + static_cast<std::size_t>(antes), (outros | (naoImprimiveis & ((1u << antes) - 1))) == 0};
    }
    outros |= naoImprimiveis;
  }
  bool imprimivel = outros == 0;
  for (; p < texto.size(); ++p) {
    if (dados[p] == '\r' || dados[p] == '\n') break;
    imprimivel = imprimivel && static_cast<unsigned char>(dados[p] - 32) < 96;
  }
  return {p, imprimivel};
}

// A descriptor closed when it goes.
struct TDescritor {
  int Fd;
  ~TDescritor() { ::close(Fd); }
};

[[noreturn]] void Mudou(const std::string& caminho) {
  RaiseEm<EArquivo>("O arquivo de entrada mudou durante a unificação.", caminho, 0);
}

// The bytes read at a time: a room that stays in the processor's cache while its lines
// are handled (a file smaller than that has a room of its size). A line longer than the
// room grows it, up to the longest line read.
constexpr std::size_t kLeitura = std::size_t{128} << 10;
constexpr std::size_t kLinhaMaisLonga = std::size_t{4} << 20;

}  // namespace

TArquivoEntrada::TArquivoEntrada(std::string caminho) : MCaminho(std::move(caminho)) {
  int fd = -1;
  MIdentidade = AbreDescritor(MCaminho, fd);
  ::close(fd);
}

void TArquivoEntrada::Le(const std::function<bool(const TLinhaEntrada&)>& linha, TCorteLeitura* corte) {
  MNoLimite = false;
  if (MTerminado) return;
  int fd = -1;
  if (AbreDescritor(MCaminho, fd) != MIdentidade) {
    ::close(fd);
    Mudou(MCaminho);
  }
  const TDescritor descritor{fd};
  if (MPosicao == 0) {
    char primeiros[3] = {};
    const ssize_t lidos = ::pread(fd, primeiros, sizeof primeiros, 0);
    if (lidos < 0) RaiseArquivo(MCaminho, errno);
    const TMarcaInicial marca = MarcaInicial({primeiros, static_cast<std::size_t>(lidos)});
    if (marca == TMarcaInicial::Utf16) RecusaUtf16(MCaminho);
    if (marca == TMarcaInicial::Utf8) {
      MCodificacao = TCodificacao::Utf8;
      MPosicao = sizeof primeiros;
    }
  }
  // The room: the bytes of the file from `base` are in [0, fim); the next line begins
  // at `inicio`.
  const std::uint64_t restantes = MIdentidade.Tamanho > MPosicao ? MIdentidade.Tamanho - MPosicao : 0;
  std::size_t capacidade = static_cast<std::size_t>(std::min<std::uint64_t>(kLeitura, restantes + 1));
  std::unique_ptr<char[]> dados = std::make_unique_for_overwrite<char[]>(capacidade);
  std::uint64_t base = MPosicao;
  std::size_t fim = 0;
  std::size_t inicio = 0;
  bool noFim = false;
  long long numero = MNumero;
  std::string decodificada;
  std::string codificada;
  const auto confere = [&] {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || IdentidadeDe(info) != MIdentidade) Mudou(MCaminho);
  };

  for (;;) {
    const std::string_view texto(dados.get(), fim);
    TVarredura varredura{fim, false};
    bool completa = false;
    if (inicio < fim) {
      varredura = Varre(texto, inicio);
      // A line is whole at its CR or LF (a CR at the room's end waits for what follows:
      // an LF would belong to it), or at the file's end.
      completa = varredura.Fim < fim ? (texto[varredura.Fim] == '\n' || varredura.Fim + 1 < fim || noFim) : noFim;
    }
    if (!completa) {
      if (noFim) break;
      // What is left of the room goes to its start, and the file's next bytes follow.
      std::memmove(dados.get(), dados.get() + inicio, fim - inicio);
      base += inicio;
      fim -= inicio;
      inicio = 0;
      if (fim == capacidade) {
        // A room of a line alone: no line of the layout comes near it.
        if (capacidade >= kLinhaMaisLonga) {
          RaiseEm<EUnificacao>("Linha longa demais: mais de 4 MB sem um fim de linha, e nenhum registro do leiaute "
                               "chega a tanto.",
                               MCaminho, numero + 1);
        }
        capacidade = std::min(capacidade * 2, kLinhaMaisLonga);
        auto maior = std::make_unique_for_overwrite<char[]>(capacidade);
        std::memcpy(maior.get(), dados.get(), fim);
        dados = std::move(maior);
      }
      const ssize_t lidos = ::pread(fd, dados.get() + fim, capacidade - fim, static_cast<off_t>(base + fim));
      if (lidos < 0) {
        if (errno == EINTR) continue;
        RaiseArquivo(MCaminho, errno);
      }
      fim += static_cast<std::size_t>(lidos);
      if (corte != nullptr) corte->Lido.store(base + fim, std::memory_order_relaxed);
      if (lidos == 0) {
        // The file ends where it ended when it was first opened, or it changed.
        if (base + fim != MIdentidade.Tamanho) Mudou(MCaminho);
        noFim = true;
      }
      continue;
    }
    if (corte != nullptr && base + inicio >= corte->Limite.load(std::memory_order_relaxed)) {
      // This line begins the reading after the cut.
      MPosicao = base + inicio;
      MNumero = numero;
      MNoLimite = true;
      confere();
      return;
    }
    const std::size_t fimLinha = varredura.Fim;
    std::size_t proximo = fimLinha;
    if (fimLinha < fim) proximo += texto[fimLinha] == '\r' && fimLinha + 1 < fim && texto[fimLinha + 1] == '\n' ? 2 : 1;
    const std::string_view bytes = texto.substr(inicio, fimLinha - inicio);
    ++numero;
    if (bytes.empty()) {
      inicio = proximo;
      continue;
    }
    TLinhaEntrada entrada;
    entrada.Bytes = bytes;
    entrada.Numero = numero;
    entrada.Imprimivel = varredura.Imprimivel;
    if (varredura.Imprimivel || !MDecodifica) {
      entrada.Texto = bytes;
    } else {
      // A line with accented letters (or control characters) is decoded on its own. The
      // file's first line with a byte above 0x7F tells its encoding.
      if (MCodificacao == TCodificacao::Indefinida && !SoAscii(bytes)) {
        MCodificacao =
            PrimeiroByteNaoUtf8(bytes) == std::string_view::npos ? TCodificacao::Utf8 : TCodificacao::Windows1252;
      }
      if (MCodificacao == TCodificacao::Utf8) {
        codificada.clear();
        CodificaDeUtf8(bytes, numero, codificada);
        entrada.Texto = bytes;
        entrada.Bytes = codificada;
      } else {
        decodificada.clear();
        DecodificaWindows1252(bytes, decodificada);
        entrada.Texto = decodificada;
      }
    }
    entrada.Codigo = CodigoDeLinha(entrada.Texto);
    if (!linha(entrada)) {
      // This line begins the next reading.
      MPosicao = base + inicio;
      MNumero = numero - 1;
      confere();
      return;
    }
    MNumero = numero;
    inicio = proximo;
    MPosicao = base + inicio;
    if (EhRegistro9999(entrada.Texto)) break;
  }
  MNumero = numero;
  MPosicao = base + inicio;
  MTerminado = true;
  confere();
}

TArquivoEntrada TArquivoEntrada::Trecho(std::uint64_t inicio) const {
  TArquivoEntrada trecho(*this);
  trecho.MPosicao = inicio;
  trecho.MNumero = 0;
  trecho.MTerminado = false;
  trecho.MNoLimite = false;
  return trecho;
}

void TArquivoEntrada::Salta(const TArquivoEntrada& trecho) {
  MPosicao = trecho.MPosicao;
  MNumero += trecho.MNumero;
  MTerminado = trecho.MTerminado;
  MNoLimite = false;
  if (MCodificacao == TCodificacao::Indefinida) MCodificacao = trecho.MCodificacao;
}

std::optional<std::uint64_t> TArquivoEntrada::LinhaQueComeca(std::uint64_t desde, std::uint64_t ate,
                                                             std::string_view comeco) const {
  ate = std::min(ate, MIdentidade.Tamanho);
  if (desde == 0 || desde >= ate) return std::nullopt;
  const int fd = ::open(MCaminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  const TDescritor descritor{fd};
  // From the byte before `desde`, which tells whether a line begins at `desde`, and the
  // bytes of `comeco` past `ate`.
  const std::size_t tamanho = static_cast<std::size_t>(ate - desde) + 1 + comeco.size();
  std::string bytes(tamanho, '\0');
  std::size_t lidos = 0;
  while (lidos < tamanho) {
    const ssize_t n = ::pread(fd, bytes.data() + lidos, tamanho - lidos, static_cast<off_t>(desde - 1 + lidos));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    lidos += static_cast<std::size_t>(n);
  }
  bytes.resize(lidos);
  for (std::size_t p = 1; p < bytes.size(); ++p) {
    if (bytes[p - 1] != '\n' && bytes[p - 1] != '\r') continue;
    if (desde - 1 + p > ate) break;
    if (std::string_view(bytes).substr(p).starts_with(comeco)) return desde - 1 + p;
  }
  return std::nullopt;
}

void TArquivoEntrada::CodificaDeUtf8(std::string_view bytes, long long numero, std::string& codificada) const {
  if (const std::size_t errado = PrimeiroByteNaoUtf8(bytes); errado != std::string_view::npos) {
    char byte[8];
    std::snprintf(byte, sizeof byte, "0x%02X", static_cast<unsigned>(static_cast<unsigned char>(bytes[errado])));
    RaiseEm<EUnificacao>(std::string("Linha que não é UTF-8 num arquivo em UTF-8: o byte ") + byte +
                             " não forma um caractere. Grave o arquivo inteiro numa só codificação, UTF-8 ou "
                             "Windows-1252 (ANSI).",
                         MCaminho, numero);
  }
  if (const char32_t semLugar = CodificaWindows1252SemPerda(bytes, codificada); semLugar != 0) {
    std::string caractere;
    AcrescentaUtf8(semLugar, caractere);
    char codigo[16];
    std::snprintf(codigo, sizeof codigo, "U+%04X", static_cast<unsigned>(semLugar));
    RaiseEm<EUnificacao>("Caractere que o Windows-1252 não tem: \"" + ValorNaMensagem(caractere) + "\" (" + codigo +
                             "). O arquivo consolidado é gravado em Windows-1252: troque esse caractere no "
                             "arquivo de origem.",
                         MCaminho, numero);
  }
}

TLinhasGuardadas TLinhasGuardadas::Carrega(const std::string& caminho) {
  TArquivoEntrada arquivo(caminho);
  TLinhasGuardadas linhas(caminho);
  arquivo.Le([&](const TLinhaEntrada& linha) {
    linhas.Guarda(linha);
    return true;
  });
  return linhas;
}

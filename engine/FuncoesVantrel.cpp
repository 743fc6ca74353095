#include "engine/FuncoesVantrel.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <bit>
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

void TListaCampos::Divide(std::string_view linha, bool imprimivel) {
  MTexto = linha;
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
  // Each "|" in the order of the line.
  std::size_t pos = 0;
  for (; pos + TBloco16::kTamanho <= linha.size(); pos += TBloco16::kTamanho) {
    for (unsigned barras = TBloco16(texto + pos).Iguais('|'); barras != 0; barras &= barras - 1) {
      corta(pos + static_cast<std::size_t>(std::countr_zero(barras)));
    }
  }
  for (; pos < linha.size(); ++pos) {
    if (texto[pos] == '|') corta(pos);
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

namespace {

// The first character of a record code given as CodigoNumerico gives it: its highest
// byte that is not zero.
unsigned char PrimeiroCaractere(std::uint32_t codigo) {
  while (codigo > 0xFF) codigo >>= 8;
  return static_cast<unsigned char>(codigo);
}

// Field 1 of a line as a number, kSemCodigo when the line has no field 1.
std::uint32_t CodigoDeLinha(std::string_view linha) {
  // Nearly every line: "|", a code of four characters, "|".
  if (linha.size() >= 6 && linha[0] == '|' && linha[5] == '|') {
    const std::string_view codigo = linha.substr(1, 4);
    if (std::none_of(codigo.begin(), codigo.end(), [](char c) { return c == '|'; })) return CodigoNumerico(codigo);
  }
  try {
    return CodigoNumerico(CodigoDaLinha(linha));
  } catch (const EListaIndice&) {
    return kSemCodigo;
  }
}

}  // namespace

namespace {

void PercorreFaixa(const TArquivoEntrada& arquivo, std::span<const TTratadorLinha> tabela, std::size_t primeira,
                   std::size_t quantas, const TTratadorOutras& outras) {
  std::vector<std::uint32_t> codigos;
  for (const TTratadorLinha& linha : tabela) codigos.push_back(CodigoNumerico(linha.Codigo));
  // After each row, the next row of the same code (or the end): a line stops at the
  // last row of its code instead of comparing the rest of the table.
  std::vector<std::size_t> seguinte(tabela.size(), tabela.size());
  for (std::size_t n = tabela.size(); n-- > 0;) {
    for (std::size_t m = n + 1; m < tabela.size(); ++m) {
      if (codigos[m] == codigos[n]) {
        seguinte[n] = m;
        break;
      }
    }
  }
  const std::size_t total = arquivo.QuantidadeLinhas();
  std::size_t fim = quantas >= total ? total : std::min(total, primeira + quantas);
  // A whole file: only the lines the table may take, and those of the block.
  if (primeira == 0 && fim == total) {
    std::vector<std::uint32_t> daFaixa = codigos;
    if (outras.Trata) daFaixa.push_back(static_cast<unsigned char>(outras.Bloco));
    std::tie(primeira, fim) = arquivo.Faixa(daFaixa);
  }
  TListaCampos campos;
  for (std::size_t i = primeira; i < fim; ++i) {
    const TLinhaEntrada linhaEntrada = arquivo.Linha(i);
    try {
      const std::uint32_t codigo = linhaEntrada.Codigo;
      if (codigo == kSemCodigo) RaiseListaIndice(1);
      if (codigo == kCodigoOutro) continue;
      auto n = static_cast<std::size_t>(std::find(codigos.begin(), codigos.end(), codigo) - codigos.begin());
      if (n == tabela.size()) {
        if (!outras.Trata || PrimeiroCaractere(codigo) != static_cast<unsigned char>(outras.Bloco)) continue;
        campos.Divide(linhaEntrada.Texto, linhaEntrada.Imprimivel);
        campos.SetLinha(linhaEntrada.Numero);
        if (outras.Trata(campos)) arquivo.Marca(i, TDestinoLinha::Carregada);
        continue;
      }
      // The lines come one after the other from the file's pages, out of the
      // processor's caches since the loading: the bytes a page ahead are asked for.
      __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(linhaEntrada.Texto.data()) +
                                                       4096));
      campos.Divide(linhaEntrada.Texto, linhaEntrada.Imprimivel);
      campos.SetLinha(linhaEntrada.Numero);
      const TDestinoLinha destino = tabela[n].Destino;
      for (; n < tabela.size(); n = seguinte[n]) tabela[n].Trata(campos);
      arquivo.Marca(i, destino);
    } catch (EVantrel& e) {
      e.Localiza(arquivo.Caminho(), linhaEntrada.Numero);
      throw;
    }
  }
}

}  // namespace

void PercorreLinhas(const TArquivoEntrada& arquivo, std::span<const TTratadorLinha> tabela,
                    const TTratadorOutras& outras) {
  PercorreFaixa(arquivo, tabela, 0, static_cast<std::size_t>(-1), outras);
}

void PercorreLinhas(const TArquivoEntrada& arquivo, std::span<const TTratadorLinha> tabela, std::size_t primeira,
                    std::size_t quantas) {
  PercorreFaixa(arquivo, tabela, primeira, quantas, {});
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

// Opens an input for reading. Opened without waiting, so that a FIFO without a writer
// is refused instead of waited on; only a regular file is an input.
TArquivoAberto Abre(const std::string& caminho) {
  const int fd = ::open(caminho.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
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
  TArquivoAberto f(::fdopen(fd, "rb"), &std::fclose);
  if (!f) {
    const int erro = errno;
    ::close(fd);
    RaiseArquivo(caminho, erro);
  }
  return f;
}

}  // namespace

void VerificaArquivoEntrada(const std::string& caminho) { Abre(caminho); }

std::string LePrimeiraLinha(const std::string& caminho) {
  const TArquivoAberto f = Abre(caminho);
  std::string bytes;
  for (int c = std::fgetc(f.get()); c != EOF && c != '\n' && c != '\r'; c = std::fgetc(f.get())) {
    bytes += static_cast<char>(c);
  }
  if (std::ferror(f.get())) RaiseArquivo(caminho, errno != 0 ? errno : EIO);
  return DecodificaWindows1252(bytes);
}

std::string LeNomeEmpresa(const std::string& caminho) {
  const std::string linha = LePrimeiraLinha(caminho);
  const TListaCampos campos(linha);
  if (campos.Count() <= 8) RaiseEm<EVantrel>("Arquivo Inválido.", caminho, 1);
  return std::string(campos[8]);
}

TPrimeiraLinha LePrimeiraLinhaNaoVazia(const std::string& caminho) {
  const TArquivoAberto f = Abre(caminho);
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
  primeira.Texto = DecodificaWindows1252(bytes);
  return primeira;
}

void TDesmapaArquivo::operator()(const char* mapa) const {
  ::munmap(const_cast<char*>(mapa), Tamanho);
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

}  // namespace

std::pair<std::size_t, std::size_t> TArquivoEntrada::Faixa(std::span<const std::uint32_t> codigos) const {
  std::size_t primeira = MPrimeiraSemCodigo;
  std::size_t fim = MPrimeiraSemCodigo == static_cast<std::size_t>(-1) ? 0 : MPrimeiraSemCodigo + 1;
  for (const std::uint32_t codigo : codigos) {
    if (codigo == kCodigoOutro || codigo == kSemCodigo) continue;
    const TFaixa& faixa = MFaixas[PrimeiroCaractere(codigo)];
    primeira = std::min(primeira, faixa.Primeira);
    fim = std::max(fim, faixa.Fim);
  }
  return primeira < fim ? std::pair{primeira, fim} : std::pair<std::size_t, std::size_t>{0, 0};
}

int TArquivoEntrada::NumeroDaLinha(std::size_t indice) const {
  const auto salto = std::upper_bound(MSaltos.begin(), MSaltos.end(), indice,
                                      [](std::size_t i, const TSalto& s) { return i < s.Indice; });
  return static_cast<int>(indice) + 1 + (salto == MSaltos.begin() ? 0 : std::prev(salto)->Saltadas);
}

TArquivoEntrada TArquivoEntrada::Carrega(const std::string& caminho) {
  const TArquivoAberto f = Abre(caminho);
  struct stat info {};
  if (::fstat(::fileno(f.get()), &info) != 0) RaiseArquivo(caminho, errno);

  TArquivoEntrada arquivo;
  arquivo.MCaminho = caminho;
  // Mapped, not copied: the lines of plain ASCII, nearly all of a file, are read and
  // written from the file's own pages.
  const auto tamanho = static_cast<std::size_t>(info.st_size);
  if (tamanho > 0) {
    void* mapa = ::mmap(nullptr, tamanho, PROT_READ, MAP_PRIVATE, ::fileno(f.get()), 0);
    if (mapa == MAP_FAILED) RaiseArquivo(caminho, errno);
    arquivo.MMapa = {static_cast<const char*>(mapa), TDesmapaArquivo{tamanho}};
  }
  const std::string_view texto(arquivo.MMapa.get(), tamanho);
  // About as many entries as lines, told from the first lines (those of the header and
  // of block 0, shorter than most): a file of millions of lines seldom grows its list.
  const std::size_t amostra = std::min<std::size_t>(tamanho, std::size_t{1} << 18);
  const auto quebrasAmostra = static_cast<std::size_t>(std::count(texto.begin(), texto.begin() + amostra, '\n'));
  arquivo.MLinhas.reserve(amostra == 0 ? 0 : quebrasAmostra * tamanho / amostra + 1);

  // A line ends at CR LF, at LF or at a lone CR.
  std::string decodificada;
  int numero = 0;
  std::size_t inicio = 0;
  while (inicio < tamanho) {
    // The file's bytes come from memory, not from the processor's caches: asked for a
    // page ahead, they are on their way when the scan gets there (the processor's own
    // prefetching stops at each page's end). A quarter less of the loading's time.
    __builtin_prefetch(texto.data() + std::min(inicio + 4096, tamanho - 1));
    const TVarredura varredura = Varre(texto, inicio);
    const std::size_t fim = varredura.Fim;
    const bool crLf = fim + 1 < tamanho && texto[fim] == '\r' && texto[fim + 1] == '\n';
    const std::size_t proximo = fim + (crLf ? 2 : 1);
    std::string_view linha = texto.substr(inicio, fim - inicio);
    ++numero;
    inicio = proximo;
    if (linha.empty()) continue;
    // A line with accented letters (or control characters) is decoded on its own, once:
    // the lines left in the file's pages are printable ASCII alone.
    if (!varredura.Imprimivel) {
      decodificada.clear();
      DecodificaWindows1252(linha, decodificada);
      linha = arquivo.MDecodificadas.Guarda(decodificada);
    }
    const int saltadas = numero - 1 - static_cast<int>(arquivo.MLinhas.size());
    if (saltadas != (arquivo.MSaltos.empty() ? 0 : arquivo.MSaltos.back().Saltadas)) {
      arquivo.MSaltos.push_back({arquivo.MLinhas.size(), saltadas});
    }
    const std::uint32_t codigo = CodigoDeLinha(linha);
    if (codigo == kSemCodigo) {
      arquivo.MPrimeiraSemCodigo = std::min(arquivo.MPrimeiraSemCodigo, arquivo.MLinhas.size());
    } else if (codigo != kCodigoOutro) {
      TFaixa& faixa = arquivo.MFaixas[PrimeiroCaractere(codigo)];
      faixa.Primeira = std::min(faixa.Primeira, arquivo.MLinhas.size());
      faixa.Fim = arquivo.MLinhas.size() + 1;
    }
    arquivo.MLinhas.push_back({linha.data(), static_cast<std::uint32_t>(linha.size()), codigo});
    if (EhRegistro9999(linha)) break;
  }
  arquivo.MDestinos.assign(arquivo.MLinhas.size(), TDestinoLinha::Nenhum);
  return arquivo;
}

// Fuzz target of the line reader and its conversions: the input is one line of a file,
// split into its fields as the reading splits it, and every field goes through every
// conversion of the reading. Besides the sanitizers it checks what the conversions
// promise of one another, which a wrong fast path would break:
// - Windows-1252 bytes decode and encode back to themselves, and well-formed UTF-8
//   encodes to Windows-1252 and back;
// - a decimal reads the same by the line's reading, by the memory of short texts, by
//   the plain parser and, where the plain reading fails, as ConverteDecimal reads it;
// - a text that the writing would write (TextoDeFloatEscrito) is written back as it is;
// - the short way of writing a number writes what the rule writes;
// - eight digits make the date that "dd/mm/aaaa" makes, and write back as they were.
// A conversion that fails with the system's error is the expected answer to bad text.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "common/Numeros.h"
#include "common/TDateTime.h"
#include "common/Windows1252.h"
#include "common/errors.h"
#include "engine/FuncoesVantrel.h"

namespace {

[[noreturn]] void Falha(const char* regra, std::string_view campo) {
  std::fprintf(stderr, "Regra quebrada: %s, campo \"%.*s\"\n", regra, static_cast<int>(campo.size()), campo.data());
  std::abort();
}

void Confere(bool certo, const char* regra, std::string_view campo) {
  if (!certo) Falha(regra, campo);
}

// The same double, or both none: NaN compares unequal to itself.
bool Iguais(double a, double b) { return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0; }

template <class F>
void SemErroDoSistema(F&& conversao) {
  try {
    conversao();
  } catch (const EVantrel&) {
  }
}

void ConfereDecimal(std::string_view campo) {
  const std::optional<double> plano = TryStrToFloat(campo);
  const TDecimalLido lido = LeDecimal(campo);
  if (!campo.empty()) Confere(Iguais(lido.Valor, plano.value_or(NAN)), "LeDecimal = TryStrToFloat", campo);
  if (!campo.empty() && campo.size() <= 7) {
    // The short reading loads eight bytes from the field's start.
    char seguido[16] = {};
    std::memcpy(seguido, campo.data(), campo.size());
    const TDecimalLido curto = LeDecimalCurtoSeguido({seguido, campo.size()});
    Confere(Iguais(curto.Valor, lido.Valor) && curto.Casas == lido.Casas, "LeDecimalCurtoSeguido = LeDecimal", campo);
  }
  if (lido.Casas >= 0) Confere(TextoDeFloatEscrito(campo, lido.Casas), "casas lidas = texto escrito", campo);
  for (int decimais = 0; decimais <= 8; ++decimais) {
    if (TextoDeFloatEscrito(campo, decimais)) {
      Confere(plano.has_value() && FormataFloat(*plano, decimais) == campo, "texto escrito volta igual", campo);
      Confere(FloatEscritoComo(*plano, decimais, campo), "FloatEscritoComo do texto escrito", campo);
    }
    if (plano) {
      char curto[32];
      if (const std::size_t tamanho = FormataFloatCurto(*plano, decimais, curto)) {
        Confere(std::string_view(curto, tamanho) == FormataFloatPelaRegra(*plano, decimais),
                "caminho curto = regra", campo);
      }
      if (FloatEscritoComo(*plano, decimais, campo)) {
        Confere(FormataFloat(*plano, decimais) == campo, "FloatEscritoComo = FormataFloat", campo);
      }
    }
  }
}

void ConfereData(std::string_view campo) {
  SemErroDoSistema([&] { ConverteData(campo); });
  SemErroDoSistema([&] { ConverteDataGuardada(campo); });
  (void)TryStrToDate(campo);
  (void)TryStrToTime(campo);
  const auto oito = DataDeOitoDigitos(campo);
  if (campo.size() != 8 || campo.find_first_not_of("0123456789") != std::string_view::npos) {
    Confere(!oito, "so oito digitos fazem a data curta", campo);
    return;
  }
  const std::string barras = std::string(campo.substr(0, 2)) + "/" + std::string(campo.substr(2, 2)) + "/" +
                             std::string(campo.substr(4));
  const auto longa = TryStrToDate(barras);
  Confere(oito.has_value() == longa.has_value() && (!oito || *oito == *longa), "oito digitos = dd/mm/aaaa", campo);
  if (oito) {
    const TDataPartes partes = DecodeDate(*oito);
    char escrita[32];
    std::snprintf(escrita, sizeof escrita, "%02d%02d%04d", partes.Dia, partes.Mes, partes.Ano);
    Confere(campo == escrita, "data volta aos seus digitos", campo);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  const std::string_view bytes(reinterpret_cast<const char*>(dados), tamanho);
  // One line: the reading cuts lines at CR and LF.
  const std::string_view linhaBytes = bytes.substr(0, bytes.find_first_of("\r\n"));
  std::string linha;
  DecodificaWindows1252(linhaBytes, linha);
  Confere(CodificaWindows1252(linha) == linhaBytes, "Windows-1252 ida e volta", linhaBytes);
  // A line of a file read as UTF-8: well-formed text goes to Windows-1252 and back as it
  // was, unless it holds a character without a byte there.
  if (PrimeiroByteNaoUtf8(linhaBytes) == std::string_view::npos) {
    std::string bytesWindows;
    if (CodificaWindows1252SemPerda(linhaBytes, bytesWindows) == 0) {
      Confere(DecodificaWindows1252(bytesWindows) == linhaBytes, "UTF-8 ida e volta", linhaBytes);
    }
  }
  (void)QuantidadeCaracteres(linha);
  (void)CopiaCaracteres(linha, 3, 5);

  (void)CodigoDeLinha(linha);
  SemErroDoSistema([&] { (void)CodigoDaLinha(linha); });

  TListaCampos campos;
  campos.Divide(linha, SoImprimiveis(linhaBytes), linhaBytes);
  SemErroDoSistema([&] { (void)campos[campos.Count()]; });
  for (int i = 0; i < campos.Count(); ++i) {
    const std::string_view campo = campos[i];
    SemErroDoSistema([&] { StrToInt(campo); });
    SemErroDoSistema([&] { StrToInt64(campo); });
    (void)StrToIntDef(campo);
    (void)StrToFloatDef(campo);
    (void)Texto(campo);
    ConfereData(campo);
    ConfereDecimal(campo);

    double convertido = NAN;
    bool converteu = false;
    SemErroDoSistema([&] {
      convertido = ConverteDecimal(campo);
      converteu = true;
    });
    double daLinha = NAN;
    bool leu = false;
    SemErroDoSistema([&] {
      daLinha = campos.Decimal(i);
      leu = true;
    });
    Confere(leu == converteu && (!leu || Iguais(daLinha, convertido)), "Decimal da linha = ConverteDecimal", campo);
    const double tolerante = campos.Decimal(i, true);
    Confere(!converteu || campo.empty() || Iguais(tolerante, convertido) || tolerante == 0.0,
            "Decimal tolerante = ConverteDecimal ou 0", campo);
  }
  (void)campos.Referencia();
  return 0;
}

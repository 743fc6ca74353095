#include "efd/efd_resumo.h"

#include <cstring>

#include "common/Bloco16.h"

std::string NomeDoValor(std::size_t indice) {
  const TValorDoResumo& valor = kValoresDoResumo[indice];
  return std::string(valor.Codigo) + "." + std::string(valor.Campo);
}

std::string_view CampoDaLinha(std::string_view linha, int n) {
  const char* p = linha.data();
  const char* const fim = p + linha.size();
  int barras = 0;
  // Eight bytes at a time while the field lies further on: the bytes equal to "|" found
  // exactly (no carry crosses a byte) and counted.
  while (fim - p >= 8) {
    std::uint64_t palavra = 0;
    std::memcpy(&palavra, p, sizeof palavra);
    // The top bit of each byte equal to "|", counted by a multiplication that adds the
    // eight bytes into the top one (a popcount would be a call without the instruction).
    const std::uint64_t iguais = BytesIguais(palavra, '|');
    const auto nela = static_cast<int>(((iguais >> 7) * 0x0101010101010101ULL) >> 56);
    if (barras + nela >= n) break;
    barras += nela;
    p += 8;
  }
  for (; barras < n; ++p) {
    if (p == fim) return {};
    if (*p == '|') ++barras;
  }
  const char* const inicio = p;
  while (p != fim && *p != '|') ++p;
  if (p == fim) return {};
  return {inicio, static_cast<std::size_t>(p - inicio)};
}

std::int64_t CentavosDoCampo(std::string_view campo) {
  std::uint64_t inteiro = 0;
  std::uint64_t centavos = 0;
  int decimais = 0;
  bool arredonda = false;
  bool negativo = false;
  bool depoisDaVirgula = false;
  int algarismos = 0;
  for (std::size_t i = 0; i < campo.size(); ++i) {
    const char c = campo[i];
    if (c >= '0' && c <= '9') {
      const auto digito = static_cast<std::uint64_t>(c - '0');
      if (!depoisDaVirgula) {
        // Past 16 digits an amount is no amount of these records.
        if (++algarismos > 16) return 0;
        inteiro = inteiro * 10 + digito;
      } else if (decimais < 2) {
        centavos = centavos * 10 + digito;
        ++decimais;
      } else if (decimais++ == 2) {
        arredonda = digito >= 5;
      }
    } else if (c == ',' && !depoisDaVirgula) {
      depoisDaVirgula = true;
    } else if (c == '-' && i == 0) {
      negativo = true;
    } else if (c != '.' || depoisDaVirgula) {
      // A point before the comma groups thousands; anything else is no amount.
      return 0;
    }
  }
  for (; decimais < 2; ++decimais) centavos *= 10;
  const auto valor = static_cast<std::int64_t>(inteiro * 100 + centavos + (arredonda ? 1 : 0));
  return negativo ? -valor : valor;
}

std::array<signed char, QuantidadeTiposRegistro> TSomasDoResumo::Destinos() {
  std::array<signed char, QuantidadeTiposRegistro> t{};
  t.fill(kNenhum);
  for (int i = 0; i < QuantidadeTiposRegistro; ++i) {
    const std::string_view codigo = CodigoRegistro(static_cast<TEFD_TipoRegistro>(i));
    if (codigo == "0140") t[static_cast<std::size_t>(i)] = kEstabelecimento;
    for (std::size_t v = 0; v < kQuantidadeValores; ++v) {
      if (codigo == kValoresDoResumo[v].Codigo) t[static_cast<std::size_t>(i)] = static_cast<signed char>(v);
    }
  }
  return t;
}

void TSomasDoResumo::SomaCampo(signed char destino, std::string_view campo) {
  if (destino == kEstabelecimento) {
    Estabelecimentos.emplace_back(campo);
  } else if (destino >= 0) {
    Valores[static_cast<std::size_t>(destino)] += CentavosDoCampo(campo);
  }
}

void TSomasDoResumo::Acrescenta(const TSomasDoResumo& outras) {
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) Valores[i] += outras.Valores[i];
  Estabelecimentos.insert(Estabelecimentos.end(), outras.Estabelecimentos.begin(), outras.Estabelecimentos.end());
}

#include "efd/efd_resumo.h"

#include <cstring>

#include "common/Windows1252.h"

std::string NomeDoValor(std::size_t indice) {
  const TValorDoResumo& valor = kValoresDoResumo[indice];
  return std::string(valor.Codigo) + "." + std::string(valor.Campo);
}

std::string_view CampoDaLinha(std::string_view linha, int n) {
  std::size_t inicio = 0;
  for (int campo = 0; campo < n; ++campo) {
    const std::size_t barra = linha.find('|', inicio);
    if (barra == std::string_view::npos) return {};
    inicio = barra + 1;
  }
  const std::size_t fim = linha.find('|', inicio);
  return fim == std::string_view::npos ? std::string_view{} : linha.substr(inicio, fim - inicio);
}

long double ValorDoCampo(std::string_view campo) {
  long double inteiro = 0;
  long double decimais = 0;
  long double escala = 1;
  bool negativo = false;
  bool depoisDaVirgula = false;
  for (std::size_t i = 0; i < campo.size(); ++i) {
    const char c = campo[i];
    if (c >= '0' && c <= '9') {
      if (depoisDaVirgula) {
        escala /= 10;
        decimais += (c - '0') * escala;
      } else {
        inteiro = inteiro * 10 + (c - '0');
      }
    } else if (c == ',' && !depoisDaVirgula) {
      depoisDaVirgula = true;
    } else if (c == '-' && i == 0) {
      negativo = true;
    } else if (c == '.' && !depoisDaVirgula) {
      // a thousands separator
    } else {
      return 0;
    }
  }
  const long double valor = inteiro + decimais;
  return negativo ? -valor : valor;
}

signed char TSomasDoResumo::Destino(TEFD_TipoRegistro tipo) {
  static const auto tabela = [] {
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
  }();
  return tabela[tipo];
}

void TSomasDoResumo::Soma(signed char destino, std::string_view linha) {
  if (destino == kEstabelecimento) {
    Estabelecimentos.push_back(DecodificaWindows1252(CampoDaLinha(linha, kCampoCnpj0140)));
  } else if (destino >= 0) {
    const auto indice = static_cast<std::size_t>(destino);
    Valores[indice] += ValorDoCampo(CampoDaLinha(linha, kValoresDoResumo[indice].Posicao));
  }
}

void TSomasDoResumo::Acrescenta(const TSomasDoResumo& outras) {
  for (std::size_t i = 0; i < kQuantidadeValores; ++i) Valores[i] += outras.Valores[i];
  Estabelecimentos.insert(Estabelecimentos.end(), outras.Estabelecimentos.begin(), outras.Estabelecimentos.end());
}

#include "efd/efd_resumo.h"

#include <bit>

#include "common/Bloco16.h"

std::string NomeDoValor(std::size_t indice) {
  const TValorDoResumo& valor = kValoresDoResumo[indice];
  return std::string(valor.Codigo) + "." + std::string(valor.Campo);
}

namespace {

// The bits set in a mask of sixteen bytes, counted without the instruction, which not
// every x86-64 has.
constexpr unsigned BitsDe16(unsigned x) {
  x -= (x >> 1) & 0x5555u;
  x = (x & 0x3333u) + ((x >> 2) & 0x3333u);
  x = (x + (x >> 4)) & 0x0F0Fu;
  return (x + (x >> 8)) & 0x1Fu;
}

}  // namespace

std::string_view CampoDaLinha(std::string_view linha, int n) {
  const char* const texto = linha.data();
  const std::size_t tamanho = linha.size();
  // The field begins after the n-th "|": the bars of sixteen bytes at a time counted,
  // and in the sixteen that hold it, those before it passed over.
  std::size_t faltam = n > 0 ? static_cast<std::size_t>(n) : 0;
  std::size_t p = 0;
  for (; faltam > 0 && p + TBloco16::kTamanho <= tamanho; p += TBloco16::kTamanho) {
    unsigned barras = TBloco16(texto + p).Iguais('|');
    const unsigned quantas = BitsDe16(barras);
    if (quantas >= faltam) {
      for (; faltam > 1; --faltam) barras &= barras - 1;
      p += static_cast<std::size_t>(std::countr_zero(barras)) + 1;
      faltam = 0;
      break;
    }
    faltam -= quantas;
  }
  for (; faltam > 0; ++p) {
    if (p == tamanho) return {};
    if (texto[p] == '|') --faltam;
  }
  // It ends at the next "|"; a line that ends first has no such field.
  const std::size_t inicio = p;
  for (; p + TBloco16::kTamanho <= tamanho; p += TBloco16::kTamanho) {
    if (const unsigned barras = TBloco16(texto + p).Iguais('|'); barras != 0) {
      return {texto + inicio, p + static_cast<std::size_t>(std::countr_zero(barras)) - inicio};
    }
  }
  for (; p != tamanho; ++p) {
    if (texto[p] == '|') return {texto + inicio, p - inicio};
  }
  return {};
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

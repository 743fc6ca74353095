#include "engine/DescricaoJudicial.h"

#include "common/FormatSettings.h"
#include "common/Numeros.h"
#include "common/Texto.h"
#include "common/Windows1252.h"
#include "engine/FuncoesVantrel.h"

namespace {

// Positions are 1-based, 0 when absent. Every marker is ASCII, so positions and
// lengths taken between markers cover the same characters whether they count bytes
// or characters.
using Pos = long long;

Pos Posicao(std::string_view parte, std::string_view texto) {
  const auto p = texto.find(parte);
  return p == std::string_view::npos ? 0 : static_cast<Pos>(p) + 1;
}

// The piece from `inicio` with `tamanho` characters: a start below 1 counts as 1; a
// length of 0 or less, or a start past the end, gives an empty text; the piece ends
// at the end of the text.
std::string_view Trecho(std::string_view texto, Pos inicio, Pos tamanho) {
  if (inicio < 1) inicio = 1;
  const Pos n = static_cast<Pos>(texto.size());
  if (tamanho <= 0 || inicio > n) return {};
  return texto.substr(static_cast<std::size_t>(inicio - 1), static_cast<std::size_t>(tamanho));
}

std::string_view TrechoAteOFim(std::string_view texto, Pos inicio) {
  return Trecho(texto, inicio, static_cast<Pos>(texto.size()));
}

bool Digitos(std::string_view texto, std::size_t de, std::size_t ate) {
  if (de >= ate) return false;
  for (std::size_t i = de; i < ate; ++i) {
    if (texto[i] < '0' || texto[i] > '9') return false;
  }
  return true;
}

// The integer part without its thousands separators when they group it correctly
// (1 to 3 digits, then groups of 3: "1.200" or "-12.345.678"); otherwise the text
// unchanged.
std::string SemMilhares(std::string_view texto) {
  const char milhar = FormatSettings().ThousandSeparator;
  const std::size_t sinal = !texto.empty() && (texto[0] == '-' || texto[0] == '+') ? 1 : 0;
  std::size_t fimInteiro = texto.find(FormatSettings().DecimalSeparator);
  if (fimInteiro == std::string_view::npos) fimInteiro = texto.size();
  const std::size_t primeiro = texto.find(milhar, sinal);
  if (primeiro == std::string_view::npos || primeiro > fimInteiro || primeiro - sinal > 3 ||
      !Digitos(texto, sinal, primeiro)) {
    return std::string(texto);
  }
  for (std::size_t grupo = primeiro; grupo < fimInteiro; grupo += 4) {
    if (texto[grupo] != milhar || grupo + 4 > fimInteiro || !Digitos(texto, grupo + 1, grupo + 4)) {
      return std::string(texto);
    }
  }
  std::string semMilhar;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (i >= fimInteiro || texto[i] != milhar) semMilhar += texto[i];
  }
  return semMilhar;
}

// The tolerant decimal conversion, which also reads an amount written as money.
double Valor(std::string_view texto) { return StrToFloatDef(SemMilhares(Trim(texto))); }

// "R$" and the amount with thousands grouping and two decimals; a minus goes before
// the "R$", and an amount that rounds to zero has none.
std::string Moeda(double valor) {
  std::string numero = FormataFloat(valor, 2);
  const bool negativo = numero.front() == '-';
  if (negativo) numero.erase(0, 1);
  const std::size_t decimais = numero.find(FormatSettings().DecimalSeparator);
  std::string agrupado;
  for (std::size_t i = 0; i < decimais; ++i) {
    if (i > 0 && (decimais - i) % 3 == 0) agrupado += FormatSettings().ThousandSeparator;
    agrupado += numero[i];
  }
  return (negativo ? "-R$" : "R$") + agrupado + numero.substr(decimais);
}

struct TDescricao {
  std::string_view Prefixo, Rotulo1, Rotulo2;
  double Valor1 = 0, Valor2 = 0;
  bool Completa = false;  // every marker the reading needs is there
};

TDescricao Le(std::string_view t) {
  TDescricao d;
  const Pos g = Posicao(">", t);
  d.Prefixo = Trim(Trecho(t, 1, g - 1));
  const Pos r = Posicao("R$", t);
  const Pos e = Posicao(" e ", t);
  d.Valor1 = Valor(Trecho(t, r + 2, e - 1 - r));
  const Pos q = Posicao("=", t);
  d.Rotulo1 = Trim(Trecho(t, g + 1, q - g - 1));
  const std::string_view t2 = e == 0 ? t : TrechoAteOFim(t, e);
  const Pos r2 = Posicao("R$", t2);
  d.Valor2 = Valor(TrechoAteOFim(t2, r2 + 2));
  const Pos k = Posicao("e", t2);
  const Pos q2 = Posicao("=", t2);
  d.Rotulo2 = Trim(Trecho(t2, k + 1, q2 - k - 1));
  d.Completa = g > 0 && r > 0 && e > 0 && q > 0 && r2 > 0 && q2 > 0;
  return d;
}

// One label's part of the tail: the sum when the labels are equal and it is above
// zero, otherwise both amounts.
std::string Parte(std::string_view rotulo, double antigo, std::string_view rotuloNovo, double novo) {
  const double soma = rotulo == rotuloNovo ? antigo + novo : 0;
  std::string parte = std::string(rotulo) + "=";
  if (soma > 0) return parte + Moeda(soma);
  return parte + Moeda(antigo) + " " + std::string(rotuloNovo) + "=" + Moeda(novo);
}

}  // namespace

std::string MesclaDescricaoJudicial(std::string_view VfAtual, std::string_view VfNova) {
  const TDescricao antiga = Le(VfAtual);
  const TDescricao nova = Le(VfNova);
  if (!antiga.Completa || !nova.Completa) return std::string(VfAtual);

  const std::string cauda = " > " + Parte(antiga.Rotulo1, antiga.Valor1, nova.Rotulo1, nova.Valor1) + " e " +
                            Parte(antiga.Rotulo2, antiga.Valor2, nova.Rotulo2, nova.Valor2);
  const std::string cabeca = antiga.Prefixo == nova.Prefixo
                                 ? std::string(antiga.Prefixo)
                                 : std::string(antiga.Prefixo) + " " + std::string(nova.Prefixo);
  const std::size_t tamanhoCauda = QuantidadeCaracteres(cauda);
  if (tamanhoCauda >= 100) return cauda;
  return std::string(CopiaCaracteres(cabeca, 1, 100 - tamanhoCauda)) + cauda;
}

#pragma once
// The figures a reconciliation of a run starts from, as lines are read or written: the
// amounts of kValoresDoResumo, each summed over the lines of its record, and the CNPJ of
// each establishment (0140). The same sums are taken of every input file, as its lines
// are read, and of the consolidated file, as its lines are written.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "efd/efd_consts.h"

// An amount of the summary: a field of a record, by its position in the record's line
// (REG is field 1), as the record's layout table places it.
struct TValorDoResumo {
  std::string_view Codigo;
  std::string_view Campo;
  int Posicao;
};
inline constexpr std::array<TValorDoResumo, 11> kValoresDoResumo{{
    {"0900", "REC_TOTAL_PERIODO", 14},
    {"0111", "REC_BRU_TOTAL", 6},
    {"A100", "VL_DOC", 12},
    {"C100", "VL_DOC", 12},
    {"D100", "VL_DOC", 15},
    {"F100", "VL_OPER", 6},
    {"M100", "VL_CRED", 8},
    {"M500", "VL_CRED", 8},
    {"M200", "VL_TOT_CONT_REC", 13},
    {"M600", "VL_TOT_CONT_REC", 13},
    {"P200", "VL_TOT_CONT_DEV", 6},
}};
inline constexpr std::size_t kQuantidadeValores = kValoresDoResumo.size();
// "C100.VL_DOC"
std::string NomeDoValor(std::size_t indice);
// CNPJ of the 0140.
inline constexpr int kCampoCnpj0140 = 4;

// Field n of a line "|REG|...|" (REG is field 1); empty when the line has fewer.
std::string_view CampoDaLinha(std::string_view linha, int n);
// An amount as a line holds it ("1234,56", "1500", "-7,6", "1.234,56"), in cents rounded
// half away from zero, as the line's record writes it; an empty field, or one that is no
// amount, is 0.
std::int64_t CentavosDoCampo(std::string_view campo);

// The sums of the lines read or written so far, in cents.
struct TSomasDoResumo {
  std::array<std::int64_t, kQuantidadeValores> Valores{};
  std::vector<std::string> Estabelecimentos;

  // Where a line of the kind goes: an amount's index, kEstabelecimento, or kNenhum.
  static constexpr signed char kNenhum = -1;
  static constexpr signed char kEstabelecimento = -2;
  static signed char Destino(TEFD_TipoRegistro tipo) {
    static const std::array<signed char, QuantidadeTiposRegistro> kDestinos = Destinos();
    return kDestinos[tipo];
  }
  // The position of the field that a line of the destination gives the sums.
  static int Posicao(signed char destino) {
    return destino == kEstabelecimento ? kCampoCnpj0140 : kValoresDoResumo[static_cast<std::size_t>(destino)].Posicao;
  }
  // Takes a line of the kind (its text, or its Windows-1252 bytes: the fields read are
  // ASCII); a kind of no sum is passed over.
  void Soma(TEFD_TipoRegistro tipo, std::string_view linha) {
    if (const signed char destino = Destino(tipo); destino != kNenhum) Soma(destino, linha);
  }
  void Soma(signed char destino, std::string_view linha) { SomaCampo(destino, CampoDaLinha(linha, Posicao(destino))); }
  // Takes the field at Posicao(destino) of a line.
  void SomaCampo(signed char destino, std::string_view campo);
  // Adds the sums of lines that follow these.
  void Acrescenta(const TSomasDoResumo& outras);

private:
  static std::array<signed char, QuantidadeTiposRegistro> Destinos();
};

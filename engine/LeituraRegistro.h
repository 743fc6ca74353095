#pragma once
// Reading an input line's fields into a record's members through the record's layout
// table: field n of the line goes to the member of the table's row at position n
// (REG is position 1), converted by the member's type: a text unchanged (a view member
// views the field itself), an integer by the strict integer conversion (64-bit for the
// 64-bit members), a double by the decimal parser, a date by the date conversion.

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "efd/efd_base.h"
#include "engine/FuncoesVantrel.h"

struct TLeitura {
  // Dates converted only when the field is not empty; an empty one leaves no date.
  std::initializer_list<int> DatasGuardadas = {};
  // Numbers that do not convert read as 0 instead of failing.
  bool Tolerante = false;
};

// Makes a failure to read field `posicao` of the line into `r` name the record and the
// field, as rendering errors do, and keep the field as the line holds it.
[[gnu::cold]] void NomeiaCampoLido(EVantrel& erro, const TEFD_RegistroBase& r, const TListaCampos& c, int posicao);

// Converts one field into a member by the member's type.
template <class T, class M>
void ConverteCampo(T& r, const TListaCampos& c, int posicao, M T::*membro, const TLeitura& leitura) {
  const std::string_view campo = c[posicao];
  if constexpr (std::is_same_v<M, std::string>) {
    // Appended to the emptied text: an assignment would first check whether the field
    // overlaps the member.
    (r.*membro).clear();
    (r.*membro).append(campo);
  } else if constexpr (std::is_same_v<M, std::string_view>) {
    r.*membro = campo;
  } else if constexpr (std::is_same_v<M, std::int32_t>) {
    r.*membro = leitura.Tolerante ? StrToIntDef(campo) : StrToInt(campo);
  } else if constexpr (std::is_same_v<M, std::int64_t>) {
    r.*membro = StrToInt64(campo);
  } else if constexpr (std::is_same_v<M, double>) {
    r.*membro = c.Decimal(posicao, leitura.Tolerante);
  } else {
    static_assert(std::is_same_v<M, TDateTime>);
    const bool guardada = std::find(leitura.DatasGuardadas.begin(), leitura.DatasGuardadas.end(), posicao) !=
                          leitura.DatasGuardadas.end();
    r.*membro = guardada ? ConverteDataGuardada(campo) : ConverteData(campo);
  }
}

// Converts one field into a member by the member's type; a failure names the field.
template <class T, class M>
void LeCampo(T& r, const TListaCampos& c, int posicao, M T::*membro, const TLeitura& leitura = {}) {
  try {
    ConverteCampo(r, c, posicao, membro, leitura);
  } catch (EVantrel& erro) {
    NomeiaCampoLido(erro, r, c, posicao);
    throw;
  }
}

// Reads the fields at positions `de` to `ate` of the line, in order, into the members
// of the record's rows at the same positions. The rows written come first in a table
// (Tabela makes sure), so the row of position n (REG is 1) is row n - 2.
template <class T>
void LeCampos(T& r, const TListaCampos& c, int de, int ate, const TLeitura& leitura = {}) {
  const auto campos = r.Campos();
  for (int posicao = std::max(de, 2); posicao <= ate; ++posicao) {
    const auto linha = static_cast<std::size_t>(posicao - 2);
    if (linha >= campos.size() || !campos[linha].Escrito) throw std::logic_error("leitura além do leiaute do registro");
    std::visit(
        [&](auto membro) {
          if constexpr (std::is_member_object_pointer_v<decltype(membro)>) {
            LeCampo(r, c, posicao, membro, leitura);
          } else {
            throw std::logic_error("campo sem membro lido da linha");
          }
        },
        campos[linha].Membro);
  }
}

// Adds the fields at the given positions, read by the decimal parser, to the double
// members of the record's rows at the same positions. Nothing is rounded: the member
// keeps the sum as it is, and only the record's line rounds it.
template <class T>
void SomaCampos(T& r, const TListaCampos& c, std::initializer_list<int> posicoes) {
  for (const int alvo : posicoes) {
    double T::*membro = nullptr;
    int posicao = 1;
    for (const TCampo<T>& campo : r.Campos()) {
      if (campo.Escrito && ++posicao == alvo) {
        if (const auto* real = std::get_if<double T::*>(&campo.Membro)) membro = *real;
        break;
      }
    }
    if (membro == nullptr) throw std::logic_error("soma de um campo que não é um valor do leiaute");
    try {
      r.*membro += ConverteDecimal(c[alvo]);
    } catch (EVantrel& erro) {
      NomeiaCampoLido(erro, r, c, alvo);
      throw;
    }
  }
}

// Every record class written as a layout table, checked row by row: each member, set
// alone on a fresh record, changes exactly the field at its row's position, and a
// rendering error there names the row's field. A row out of step with its member, a
// member written twice or a computed value read from the wrong member fails here.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_1.h"
#include "efd/efd_bloco_9.h"

namespace {

std::vector<std::string> Campos(const std::string& linha) {
  std::vector<std::string> campos;
  std::size_t inicio = 1;
  for (auto fim = linha.find('|', inicio); fim != std::string::npos; fim = linha.find('|', inicio)) {
    campos.push_back(linha.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
  return campos;
}

// A value unlike any default of the member's type.
template <class T, class M>
void Distingue(T& r, M T::*membro) {
  if constexpr (std::is_same_v<M, std::string>) {
    r.*membro = "Q";
  } else if constexpr (std::is_same_v<M, double>) {
    r.*membro = 7.25;
  } else if constexpr (std::is_same_v<M, TDateTime>) {
    r.*membro = EncodeDate(2024, 2, 29);
  } else {
    r.*membro = 7;
  }
}

template <class T>
void VerificaLeiaute(const std::function<std::unique_ptr<T>()>& cria) {
  const auto modelo = cria();
  const std::string nomeRegistro = std::string(CodigoRegistro(modelo->Reg()));
  const auto antes = Campos(modelo->TextoLinha());
  // Fields computed from other members (the totals of 0900) change with them.
  std::vector<bool> calculado(antes.size() + 1, false);
  int posicao = 1;
  for (const TCampo<T>& campo : modelo->Campos()) {
    if (campo.EscritoEm(*modelo)) calculado[static_cast<std::size_t>(++posicao)] = campo.Membro.index() == 0;
  }
  posicao = 1;
  for (const TCampo<T>& campo : modelo->Campos()) {
    if (!campo.EscritoEm(*modelo)) continue;
    ++posicao;
    SCOPED_TRACE(nomeRegistro + " " + std::string(campo.Nome));
    EXPECT_EQ(modelo->NomeRenderizado(posicao), campo.Nome);
    if (campo.Membro.index() == 0 || campo.Render.Operacao == leiaute::TOperacao::Vazio) continue;

    const auto r = cria();
    std::visit(
        [&](auto membro) {
          if constexpr (std::is_member_object_pointer_v<decltype(membro)>) Distingue(*r, membro);
        },
        campo.Membro);
    if (campo.EmBranco != nullptr && campo.EmBranco(*r)) continue;
    try {
      const auto depois = Campos(r->TextoLinha());
      ASSERT_EQ(depois.size(), antes.size());
      std::vector<int> mudaram;
      for (std::size_t i = 0; i < antes.size(); ++i) {
        if (antes[i] != depois[i] && !calculado[i + 1]) mudaram.push_back(static_cast<int>(i) + 1);
      }
      EXPECT_EQ(mudaram, std::vector<int>{posicao});
    } catch (const ERenderizacao& e) {
      const std::string prefixo =
          "Registro " + nomeRegistro + ", campo " + std::to_string(posicao) + " (" + std::string(campo.Nome) + "): ";
      EXPECT_TRUE(std::string(e.what()).starts_with(prefixo)) << e.what();
    }
  }
}

template <class T, class... Args>
std::function<void()> Leiaute(Args... args) {
  return [=] { VerificaLeiaute<T>([=] { return std::make_unique<T>(args...); }); };
}

struct CasoLeiaute {
  const char* nome;
  std::function<void()> verifica;
};

const CasoLeiaute kCasos[] = {
    {"R0000PisCofins", Leiaute<TEFD_Registro_0000>(TTipoArquivo::PisCofins)},
    {"R0000Fiscal", Leiaute<TEFD_Registro_0000>(TTipoArquivo::Fiscal)},
    {"R0001", Leiaute<TEFD_Registro_0001>()},
    {"R0100", Leiaute<TEFD_Registro_0100>()},
    {"R0110Versao2", Leiaute<TEFD_Registro_0110>(2)},
    {"R0110Versao3", Leiaute<TEFD_Registro_0110>(3)},
    {"R0140", Leiaute<TEFD_Registro_0140>()},
    {"R0150", Leiaute<TEFD_Registro_0150>()},
    {"R0190", Leiaute<TEFD_Registro_0190>()},
    {"R0200PisCofins", Leiaute<TEFD_Registro_0200>(TTipoArquivo::PisCofins, 6)},
    {"R0200FiscalCest", Leiaute<TEFD_Registro_0200>(TTipoArquivo::Fiscal, 11)},
    {"R0400", Leiaute<TEFD_Registro_0400>()},
    {"R0450", Leiaute<TEFD_Registro_0450>()},
    {"R0500", Leiaute<TEFD_Registro_0500>()},
    {"R0900", Leiaute<TEFD_Registro_0900>()},
    {"R1001", Leiaute<TEFD_Registro_1001>()},
    {"R1010", Leiaute<TEFD_Registro_1010_PisCofins>()},
    {"R1020", Leiaute<TEFD_Registro_1020_PisCofins>()},
    {"R1050", Leiaute<TEFD_Registro_1050>()},
    {"R1100", Leiaute<TEFD_Registro_1100PisCofins>()},
    {"R1500", Leiaute<TEFD_Registro_1500PisCofins>()},
    {"R1900", Leiaute<TEFD_Registro_1900PisCofins>()},
    {"R9001", Leiaute<TEFD_Registro_9001>()},
    {"R9900", Leiaute<TEFD_Registro_9900>()},
};

class Leiautes : public testing::TestWithParam<CasoLeiaute> {};

TEST_P(Leiautes, EachMemberRendersAtItsRowsPositionUnderItsName) { GetParam().verifica(); }

INSTANTIATE_TEST_SUITE_P(Registros, Leiautes, testing::ValuesIn(kCasos),
                         [](const auto& caso) { return std::string(caso.param.nome); });

}  // namespace

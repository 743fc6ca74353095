// Every record class written as a layout table, checked row by row: each member, set
// alone on a fresh record, changes exactly the field at its row's position, and a
// rendering error there names the row's field. A row out of step with its member, a
// member written twice or a computed value read from the wrong member fails here.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Numeros.h"
#include "common/errors.h"
#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_1.h"
#include "efd/efd_bloco_9.h"
#include "efd/efd_bloco_A.h"
#include "efd/efd_bloco_D.h"
#include "efd/efd_bloco_F.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_M.h"
#include "test_helpers.h"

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
  if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::string_view>) {
    r.*membro = "Q";
  } else if constexpr (std::is_same_v<M, double>) {
    r.*membro = 7.25;
  } else if constexpr (std::is_same_v<M, TDateTime>) {
    r.*membro = EncodeDate(2024, 2, 29);
  } else {
    r.*membro = 7;
  }
}

// The input line split as the reading splits it, and each field read as a decimal the
// way the reading does (a field that is no decimal reads as none).
struct TEntrada {
  std::string Texto;
  std::vector<std::string_view> Campos;
  std::vector<TDecimalLido> Decimais;

  explicit TEntrada(std::string texto) : Texto(std::move(texto)), Campos(CamposComoLidos(Texto)) {
    for (const std::string_view campo : Campos) Decimais.push_back(LeDecimal(campo));
  }
};

// Writing while comparing with an input line gives the line that writing alone gives,
// and tells it equal exactly when the input is that line: the line itself, and the
// line with each field changed as an input may differ (a letter more, a blank after,
// empty, a zero more: another number of decimals).
void ComparaComEntradas(const TEFD_RegistroBase& r) {
  const std::string linha = r.TextoLinha();
  const auto campos = Campos(linha);
  std::vector<std::string> entradas = {linha};
  for (std::size_t i = 0; i < campos.size(); ++i) {
    for (const std::string& outro : {campos[i] + "X", campos[i] + " ", std::string(), campos[i] + "0"}) {
      std::string entrada = "|";
      for (std::size_t j = 0; j < campos.size(); ++j) entrada += (j == i ? outro : campos[j]) + "|";
      entradas.push_back(entrada);
    }
  }
  for (const std::string& texto : entradas) {
    const TEntrada entrada(texto);
    std::string escrita;
    const bool igual = r.TextoLinhaIgual({entrada.Texto, entrada.Campos, entrada.Decimais}, escrita);
    EXPECT_EQ(igual, texto == linha) << texto;
    if (!igual) {
      EXPECT_EQ(escrita, linha) << texto;
    }
  }
}

// Accented letters repeated: each is two bytes of UTF-8 and one character.
std::string Acentuadas(int quantas) {
  std::string texto;
  for (int i = 0; i < quantas; ++i) texto += "Ç";
  return texto;
}

// A text member read from an input field that is not written as it stands (blanks
// after it, too long, of another length than a fixed one, a character that is refused),
// or one of accented letters (more bytes than characters), is written, or refused, as
// writing alone does, though the input holds that very text.
template <class T, class M>
void LeTextosDaEntrada(const std::function<std::unique_ptr<T>()>& cria, M T::*membro, int posicao) {
  for (const std::string& lido : {std::string("Q "), std::string(300, 'Q'), std::string("Q"), std::string("QQ"),
                                  std::string("Q\x01Q"), std::string(), Acentuadas(1), Acentuadas(2), std::string("AÇÃO"),
                                  "Ç" + std::string(13, 'Q'), Acentuadas(200), Acentuadas(256)}) {
    const auto r = cria();
    (*r).*membro = lido;
    std::string esperado;
    std::string erro;
    try {
      esperado = r->TextoLinha();
    } catch (const ERenderizacao& e) {
      erro = e.what();
    }
    // The input: the line written with the text in its place as read.
    auto campos = Campos(esperado.empty() ? cria()->TextoLinha() : esperado);
    if (static_cast<std::size_t>(posicao) > campos.size()) continue;
    campos[static_cast<std::size_t>(posicao) - 1] = lido;
    std::string texto = "|";
    for (const std::string& campo : campos) texto += campo + "|";
    const TEntrada entrada(texto);
    std::string escrita;
    try {
      const bool igual = r->TextoLinhaIgual({entrada.Texto, entrada.Campos, entrada.Decimais}, escrita);
      EXPECT_TRUE(erro.empty()) << erro;
      EXPECT_EQ(igual ? texto : escrita, esperado) << texto;
    } catch (const ERenderizacao& e) {
      EXPECT_EQ(e.what(), erro);
    }
  }
}

template <class T>
void VerificaLeiaute(const std::function<std::unique_ptr<T>()>& cria) {
  const auto modelo = cria();
  const std::string nomeRegistro = std::string(CodigoRegistro(modelo->Reg()));
  const auto antes = Campos(modelo->TextoLinha());
  ComparaComEntradas(*modelo);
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
    if (const auto* texto = std::get_if<std::string T::*>(&campo.Membro)) LeTextosDaEntrada(cria, *texto, posicao);
    if (const auto* vista = std::get_if<std::string_view T::*>(&campo.Membro)) LeTextosDaEntrada(cria, *vista, posicao);
    try {
      const auto depois = Campos(r->TextoLinha());
      ASSERT_EQ(depois.size(), antes.size());
      ComparaComEntradas(*r);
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

// C170 writes QTD by its parent's COD_SIT: each one hangs under a C100 of an ordinary
// document (COD_SIT 0), where a quantity of 0 is written empty and any other is written.
std::function<void()> LeiauteC170(TTipoArquivo tipo, int versao) {
  return [=] {
    TEFD_Registro_C100 pai(TTipoArquivo::PisCofins);
    VerificaLeiaute<TEFD_Registro_C170>([&] {
      auto r = std::make_unique<TEFD_Registro_C170>(tipo, versao);
      r->SetRegistroPai(&pai);
      return r;
    });
  };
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
    {"RA001", Leiaute<TEFD_Registro_A001>()},
    {"RA010", Leiaute<TEFD_Registro_A010>()},
    {"RA100", Leiaute<TEFD_Registro_A100>()},
    {"RA170", Leiaute<TEFD_Registro_A170>()},
    {"RD001", Leiaute<TEFD_Registro_D001>()},
    {"RD010", Leiaute<TEFD_Registro_D010>()},
    {"RD100PisCofins", Leiaute<TEFD_Registro_D100>(TTipoArquivo::PisCofins, EncodeDate(2018, 1, 1))},
    {"RD100FiscalFrom2018", Leiaute<TEFD_Registro_D100>(TTipoArquivo::Fiscal, EncodeDate(2018, 1, 1))},
    {"RD101", Leiaute<TEFD_Registro_D101>()},
    {"RD105", Leiaute<TEFD_Registro_D105>()},
    {"RD500PisCofins", Leiaute<TEFD_Registro_D500>(TTipoArquivo::PisCofins)},
    {"RD500Fiscal", Leiaute<TEFD_Registro_D500>(TTipoArquivo::Fiscal)},
    {"RF001", Leiaute<TEFD_Registro_F001>()},
    {"RF010", Leiaute<TEFD_Registro_F010>()},
    {"RF100", Leiaute<TEFD_Registro_F100>()},
    {"RF550", Leiaute<TEFD_Registro_F550>()},
    {"RC001", Leiaute<TEFD_Registro_C001>()},
    {"RC010", Leiaute<TEFD_Registro_C010>()},
    {"RC100PisCofins", Leiaute<TEFD_Registro_C100>(TTipoArquivo::PisCofins)},
    {"RC100Contabil", Leiaute<TEFD_Registro_C100>(TTipoArquivo::Contabil)},
    {"RC110", Leiaute<TEFD_Registro_C110>()},
    {"RC111PisCofins", Leiaute<TEFD_Registro_C111PisCofins>()},
    {"RC120", Leiaute<TEFD_Registro_C120>()},
    {"RC170PisCofins", LeiauteC170(TTipoArquivo::PisCofins, 6)},
    {"RC170FiscalVersao13", LeiauteC170(TTipoArquivo::Fiscal, 13)},
    {"RC175", Leiaute<TEFD_Registro_C175>()},
    {"RC175PisCofins", Leiaute<TEFD_Registro_C175PisCofins>()},
    {"RC380", Leiaute<TEFD_Registro_C380>()},
    {"RC381", Leiaute<TEFD_Registro_C381>()},
    {"RC385", Leiaute<TEFD_Registro_C385>()},
    {"RC400", Leiaute<TEFD_Registro_C400>()},
    {"RC405", Leiaute<TEFD_Registro_C405>()},
    {"RC481", Leiaute<TEFD_Registro_C481>()},
    {"RC485", Leiaute<TEFD_Registro_C485>()},
    {"RC490PisCofins", Leiaute<TEFD_Registro_C490PisCofins>()},
    {"RC491", Leiaute<TEFD_Registro_C491>()},
    {"RC495", Leiaute<TEFD_Registro_C495>()},
    {"RC500PisCofinsVersao5", Leiaute<TEFD_Registro_C500>(TTipoArquivo::PisCofins, 5)},
    {"RC500PisCofinsVersao6", Leiaute<TEFD_Registro_C500>(TTipoArquivo::PisCofins, 6)},
    {"RC500FiscalVersao13", Leiaute<TEFD_Registro_C500>(TTipoArquivo::Fiscal, 13)},
    {"RC500FiscalVersao14", Leiaute<TEFD_Registro_C500>(TTipoArquivo::Fiscal, 14)},
    {"RC500FiscalVersao16", Leiaute<TEFD_Registro_C500>(TTipoArquivo::Fiscal, 16)},
    {"RC501", Leiaute<TEFD_Registro_C501>()},
    {"RC505", Leiaute<TEFD_Registro_C505>()},
    {"RM001", Leiaute<TEFD_Registro_M001>()},
    {"RM100", Leiaute<TEFD_Registro_M100>()},
    {"RM105", Leiaute<TEFD_Registro_M105>()},
    {"RM200", Leiaute<TEFD_Registro_M200>()},
    {"RM205", Leiaute<TEFD_Registro_M205>()},
    {"RM210Versao4", Leiaute<TEFD_Registro_M210>(4)},
    {"RM210Versao5", Leiaute<TEFD_Registro_M210>(5)},
    {"RM215", Leiaute<TEFD_Registro_M215>()},
    {"RM220", Leiaute<TEFD_Registro_M220>()},
    {"RM400", Leiaute<TEFD_Registro_M400>()},
    {"RM410", Leiaute<TEFD_Registro_M410>()},
    {"RM500", Leiaute<TEFD_Registro_M500>()},
    {"RM505", Leiaute<TEFD_Registro_M505>()},
    {"RM600", Leiaute<TEFD_Registro_M600>()},
    {"RM605", Leiaute<TEFD_Registro_M605>()},
    {"RM610Versao4", Leiaute<TEFD_Registro_M610>(4)},
    {"RM610Versao6", Leiaute<TEFD_Registro_M610>(6)},
    {"RM615", Leiaute<TEFD_Registro_M615>()},
    {"RM620", Leiaute<TEFD_Registro_M620>()},
    {"RM800", Leiaute<TEFD_Registro_M800>()},
    {"RM810", Leiaute<TEFD_Registro_M810>()},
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

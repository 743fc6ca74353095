/*
 * Tests the block 9 records and the 990 records that close blocks A through M and block 1. Small
 * helpers fill the 9001 movement flag, the 9900 block code and count, and the count of any closing
 * record. Cases then check four things: the rendered line, the builder error wrapped with the
 * field name, the value answered by a name given in any case, and the child kinds each record
 * admits. Closers are driven through their shared TEFD_RegistroContagem base, each with the same
 * count of 42.
 */
#include "efd/efd_bloco_9.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_1.h"
#include "efd/efd_bloco_A.h"
#include "efd/efd_bloco_B.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_D.h"
#include "efd/efd_bloco_E.h"
#include "efd/efd_bloco_F.h"
#include "efd/efd_bloco_G.h"
#include "efd/efd_bloco_H.h"
#include "efd/efd_bloco_K.h"
#include "efd/efd_bloco_M.h"
#include "test_helpers.h"

namespace {

// IND_MOV is an integer here. A value of 0 renders as the single digit 0, and 10 breaks the
// one-character limit.
TEFD_Registro_9001* Novo9001(TEFD_Registros& dono, int indMov) {
  auto* r = dono.Novo<TEFD_Registro_9001>();
  r->MIndMov = indMov;
  return r;
}

// The block code is moved into the record. A code over four characters, such as C1700, fails only
// when the line is rendered.
TEFD_Registro_9900* Novo9900(TEFD_Registros& dono, std::string regBlc, int quantidade) {
  auto* r = dono.Novo<TEFD_Registro_9900>();
  r->MRegBlc = std::move(regBlc);
  r->MQtdRegBlc = quantidade;
  return r;
}

// This works for any record type with an MQuantidade member, as used for 9990 and 9999.
template <class T>
T* NovaContagem(TEFD_Registros& dono, int quantidade) {
  auto* r = dono.Novo<T>();
  r->MQuantidade = quantidade;
  return r;
}

// ---------------------------------------------------------------------------
// Block 9

class Bloco9Rendering : public testing::TestWithParam<CasoLinha> {};

TEST_P(Bloco9Rendering, RendersItsCounts) {
  VerificaLinha(GetParam());
}

// Counts carry no width limit, so 1234567890 and 987654321 render whole.
INSTANTIATE_TEST_SUITE_P(
    Registros, Bloco9Rendering,
    testing::Values(
        CasoLinha{"R9001IndMovZeroIsOneDigit", [](auto& d) { return Novo9001(d, 0); }, "|9001|0|"},
        CasoLinha{"R9001IndMovOne", [](auto& d) { return Novo9001(d, 1); }, "|9001|1|"},
        CasoLinha{"R9900", [](auto& d) { return Novo9900(d, "C170", 12); }, "|9900|C170|12|"},
        CasoLinha{"R9900CountWithoutLimit", [](auto& d) { return Novo9900(d, "C170", 1234567890); },
                  "|9900|C170|1234567890|"},
        CasoLinha{"R9990", [](auto& d) { return NovaContagem<TEFD_Registro_9990>(d, 15); }, "|9990|15|"},
        CasoLinha{"R9999Zero", [](auto& d) { return NovaContagem<TEFD_Registro_9999>(d, 0); }, "|9999|0|"},
        CasoLinha{"R9999CountWithoutLimit", [](auto& d) { return NovaContagem<TEFD_Registro_9999>(d, 987654321); },
                  "|9999|987654321|"}),
    NomeDoCaso{});

TEST(Bloco9RenderingErrors, WrapsTheBuilderMessageWithTheFieldName) {
  const struct {
    Fabrica cria;
    const char* mensagem;
  } casos[] = {
      {[](auto& d) { return Novo9900(d, "C1700", 1); },
       "Registro 9900, campo 2 (REG_BLC): O string \"C1700\" ultrapassou o limite de 4 caracteres."},
      {[](auto& d) { return Novo9001(d, 10); },
       "Registro 9001, campo 2 (IND_MOV): O string \"10\" ultrapassou o limite de 1 caracteres."},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    // The error surfaces only when TextoLinha renders the line. It must be an ERenderizacao
    // carrying exactly the expected message.
    EXPECT_THROW_MSG(c.cria(dono)->TextoLinha(), ERenderizacao, c.mensagem);
  }
}

// Block 9 upper-cases the given name before comparing it.
TEST(Bloco9ReadCampoEspecial, AnswersTheNameInAnyCase) {
  // Each case pairs a factory, a name asked in some letter case, and the expected value. An empty
  // Variant means the name is not answered: 9900 does not answer REG, 9990 answers only QTD_LIN_9,
  // and 9999 only QTD_LIN.
  const struct {
    Fabrica cria;
    const char* campo;
    Variant valor;
  } casos[] = {
      {[](auto& d) { return Novo9001(d, 1); }, "ind_mov", Variant(std::int32_t{1})},
      {[](auto& d) { return Novo9001(d, 1); }, "IND_MOV", Variant(std::int32_t{1})},
      {[](auto& d) { return Novo9900(d, "C170", 12); }, "reg_blc", Variant(std::string("C170"))},
      {[](auto& d) { return Novo9900(d, "C170", 12); }, "Qtd_Reg_Blc", Variant(std::int32_t{12})},
      {[](auto& d) { return Novo9900(d, "C170", 12); }, "REG", Variant()},
      {[](auto& d) { return NovaContagem<TEFD_Registro_9990>(d, 9); }, "qtd_lin_9", Variant(std::int32_t{9})},
      {[](auto& d) { return NovaContagem<TEFD_Registro_9990>(d, 9); }, "QTD_LIN", Variant()},
      {[](auto& d) { return NovaContagem<TEFD_Registro_9999>(d, 11); }, "Qtd_Lin", Variant(std::int32_t{11})},
      {[](auto& d) { return NovaContagem<TEFD_Registro_9999>(d, 11); }, "QTD_LIN_9", Variant()},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    const auto* r = c.cria(dono);
    // The record code and the asked name label any failure.
    EXPECT_EQ(r->ReadCampoEspecial(c.campo), c.valor) << CodigoRegistro(r->Reg()) << " " << c.campo;
  }
}

// ---------------------------------------------------------------------------
// Block closers

struct CasoEncerramento {
  // This is the case name that PrintTo writes.
  const char* nome;
  // The factory returns the closer through its shared count base, so one test body can set
  // MQuantidade on any of them.
  std::function<TEFD_RegistroContagem*(TEFD_Registros&)> cria;
  // This is the kind Reg() must report. Its code also builds the expected line.
  TEFD_TipoRegistro tipo;
  std::string campo;  // the answered name, in upper case
};

// This lets gtest print a case by its name rather than as raw bytes.
void PrintTo(const CasoEncerramento& caso, std::ostream* os) { *os << caso.nome; }

class BlockClosers : public testing::TestWithParam<CasoEncerramento> {};

TEST_P(BlockClosers, RendersAndAnswersItsLineCount) {
  TEFD_Registros dono;
  TEFD_RegistroContagem* r = GetParam().cria(dono);
  // Every closer gets the same count, 42, so the line and each lookup compare against one value.
  r->MQuantidade = 42;
  EXPECT_EQ(r->Reg(), GetParam().tipo);
  // For A990 the expected line is "|A990|42|".
  EXPECT_EQ(r->TextoLinha(), "|" + std::string(CodigoRegistro(GetParam().tipo)) + "|42|");

  std::string minusculo = GetParam().campo;
  // This lower-cases the upper-case name. The cast to unsigned char keeps std::tolower defined for
  // bytes above 127.
  for (char& ch : minusculo) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  EXPECT_EQ(r->ReadCampoEspecial(GetParam().campo), Variant(std::int32_t{42}));
  EXPECT_EQ(r->ReadCampoEspecial(minusculo), Variant(std::int32_t{42}));
  // As declared: "Qtd_Lin_A" for A990.
  EXPECT_EQ(r->ReadCampoEspecial(r->NomeCampo(2)), Variant(std::int32_t{42}));
  // The bare QTD_LIN is what 9999 answers, and IND_MOV is what 9001 answers. A closer answers
  // neither.
  EXPECT_EQ(r->ReadCampoEspecial("QTD_LIN"), Variant());
  EXPECT_EQ(r->ReadCampoEspecial("IND_MOV"), Variant());
}

INSTANTIATE_TEST_SUITE_P(
    Encerramentos, BlockClosers,
    testing::Values(
        CasoEncerramento{"A990", [](auto& d) { return d.template Novo<TEFD_Registro_A990>(); }, rgEFDA990, "QTD_LIN_A"},
        CasoEncerramento{"B990", [](auto& d) { return d.template Novo<TEFD_Registro_B990>(); }, rgEFDB990, "QTD_LIN_B"},
        CasoEncerramento{"C990", [](auto& d) { return d.template Novo<TEFD_Registro_C990>(); }, rgEFDC990, "QTD_LIN_C"},
        CasoEncerramento{"D990", [](auto& d) { return d.template Novo<TEFD_Registro_D990>(); }, rgEFDD990, "QTD_LIN_D"},
        CasoEncerramento{"E990", [](auto& d) { return d.template Novo<TEFD_Registro_E990>(); }, rgEFDE990, "QTD_LIN_E"},
        CasoEncerramento{"F990", [](auto& d) { return d.template Novo<TEFD_Registro_F990>(); }, rgEFDF990, "QTD_LIN_F"},
        CasoEncerramento{"G990", [](auto& d) { return d.template Novo<TEFD_Registro_G990>(); }, rgEFDG990, "QTD_LIN_G"},
        CasoEncerramento{"H990", [](auto& d) { return d.template Novo<TEFD_Registro_H990>(); }, rgEFDH990, "QTD_LIN_H"},
        CasoEncerramento{"K990", [](auto& d) { return d.template Novo<TEFD_Registro_K990>(); }, rgEFDK990, "QTD_LIN_K"},
        CasoEncerramento{"M990", [](auto& d) { return d.template Novo<TEFD_Registro_M990>(); }, rgEFDM990, "QTD_LIN_M"},
        CasoEncerramento{"R1990", [](auto& d) { return d.template Novo<TEFD_Registro_1990>(); }, rgEFD1990, "QTD_LIN_1"}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Admitted children

TEST(Bloco9Children, OnlyThe9001HoldsChildrenAndOnly9900) {
  // Each list holds at most one kind, so no sorting is needed before the comparison.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {[](auto& d) { return Novo9001(d, 0); }, {rgEFD9900}},
      {[](auto& d) { return Novo9900(d, "0000", 1); }, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_9990>(); }, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_9999>(); }, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_C990>(); }, {}},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    EXPECT_EQ(TiposAdmitidos(dono, pai), c.filhos) << "children of " << CodigoRegistro(pai->Reg());
  }
}

}  // namespace

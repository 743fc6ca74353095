/*
 * Checks the F block records from four sides: the pipe-delimited line each record renders, the
 * message raised when a field does not fit its size, the value answered for a field asked by name,
 * and the child record kinds each record admits. Records are created in a TEFD_Registros through
 * Novo, either left at their defaults or filled by NovoF100 and NovoF550. Each parameterised case
 * hands a factory and an expectation to a shared checker. Cases are named through NomeDoCaso, so
 * names must stay unique within a suite.
 */
#include "efd/efd_bloco_F.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "test_helpers.h"

namespace {

// ---------------------------------------------------------------------------
// Records filled as an input file would fill them

TEFD_Registro_F100* NovoF100(TEFD_Registros& dono) {
  // Fills all eighteen data fields of an F100. kLinhaF100 holds the line these values produce, so
  // changing a value here means changing that string too. The error cases below start from this
  // record and change a single field.
  auto* r = dono.Novo<TEFD_Registro_F100>();
  r->vIndOper = "0";
  r->vCodPart = "PART9";
  r->vCodItem = "ALUGUEL";
  r->vDtOper = EncodeDate(2025, 1, 31);
  r->vVlOper = 2000;
  r->vCstPis = "50";
  r->vVlBcPis = 2000;
  r->vAliqPis = 1.65;
  // 33 is 2000 × 1.65 %, and the COFINS value 152 below is 2000 × 7.6 %.
  r->vVlPis = 33;
  r->vCstCofins = "50";
  r->vVlBcCofins = 2000;
  r->vAliqCofins = 7.6;
  r->vVlCofins = 152;
  r->vNatBcCred = "06";
  r->vIndOrigCred = "0";
  r->vCodCta = "3.02.01";
  r->vCodCCus = "ADM";
  r->vDescDocOper = "ALUGUEL DE PREDIO";
  return r;
}

// The date is written as day, month and four-digit year with no separators, and every decimal uses
// a comma. The CSTs stay the text given.
const std::string kLinhaF100 =
    "|F100|0|PART9|ALUGUEL|31012025|2000,00|50|2000,0000|1,6500|33,00|50|2000,0000|7,6000|152,00|06|0|3.02.01|ADM|"
    "ALUGUEL DE PREDIO|";

// Fills the fifteen data fields of an F550. Unlike F100, its CSTs are integers, so 1 renders
// zero-padded as 01, and its bases render with two decimals rather than four.
TEFD_Registro_F550* NovoF550(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_F550>();
  r->MVl_Rec_Comp = 5000;
  r->MCst_Pis = 1;
  r->MVl_Desc_Pis = 100;
  r->MVl_Bc_Pis = 4900;
  r->MAliq_Pis = 0.65;
  // 31.85 is 4900 × 0.65 %, and 147 below is 4900 × 3 %, where 4900 is the 5000 revenue less the
  // 100 discount.
  r->MVl_Pis = 31.85;
  r->MCst_Cofins = 1;
  r->MVl_Desc_Cofins = 100;
  r->MVl_Bc_Cofins = 4900;
  r->MAliq_Cofins = 3;
  r->MVl_Cofins = 147;
  r->MCod_Mod = "55";
  r->MCFOP = "5102";
  r->MCod_Cta = "3.01.01";
  r->MInfo_Compl = "RECEITA";
  return r;
}

// ---------------------------------------------------------------------------
// Rendering

class BlocoFRendering : public testing::TestWithParam<CasoLinha> {};

// Each case carries a name, a factory building the record in the owner it is given, and the line
// expected for that record.
TEST_P(BlocoFRendering, RendersItsLayout) {
  VerificaLinha(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Registros, BlocoFRendering,
    testing::Values(
        CasoLinha{"RF001WithMovement",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_F001>();
                    r->MIndMov = "0";
                    return r;
                  },
                  "|F001|0|"},
        CasoLinha{"RF010CnpjIsAMaximum",
                  [](auto& d) {
                    // A three-character CNPJ is accepted, so this field has an upper size limit
                    // rather than an exact size.
                    auto* r = d.template Novo<TEFD_Registro_F010>();
                    r->MCnpj = "123";
                    return r;
                  },
                  "|F010|123|"},
        // Bases with four decimals, rates with four, the other values with two.
        CasoLinha{"RF100FreshNineteenFields", [](auto& d) { return d.template Novo<TEFD_Registro_F100>(); },
                  "|F100|||||0,00||0,0000|0,0000|0,00||0,0000|0,0000|0,00||||||"},
        CasoLinha{"RF100", [](auto& d) { return NovoF100(d); }, kLinhaF100},
        CasoLinha{"RF100BaseWithFourDecimals",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_F100>();
                    r->vVlBcPis = 1234.5;
                    // 1234.5 is padded to four decimals. 0.00005 shows that the fourth decimal is
                    // rounded up to 0,0001 rather than cut to 0,0000.
                    r->vVlBcCofins = 0.00005;
                    return r;
                  },
                  "|F100|||||0,00||1234,5000|0,0000|0,00||0,0001|0,0000|0,00||||||"},
        CasoLinha{"RF100CstOfOneCharacter",
                  [](auto& d) {
                    auto* r = NovoF100(d);
                    // The F100 CSTs are text with an upper limit of two. One character is written
                    // as given, and an empty string leaves the field empty, with no zero padding.
                    r->vCstPis = "1";
                    r->vCstCofins = "";
                    return r;
                  },
                  "|F100|0|PART9|ALUGUEL|31012025|2000,00|1|2000,0000|1,6500|33,00||2000,0000|7,6000|152,00|06|0|"
                  "3.02.01|ADM|ALUGUEL DE PREDIO|"},
        CasoLinha{"RF550", [](auto& d) { return NovoF550(d); },
                  "|F550|5000,00|01|100,00|4900,00|0,6500|31,85|01|100,00|4900,00|3,0000|147,00|55|5102|3.01.01|"
                  "RECEITA|"},
        // The CSTs are numbers: 0 is written 00, never an empty field.
        CasoLinha{"RF550FreshCstZero", [](auto& d) { return d.template Novo<TEFD_Registro_F550>(); },
                  "|F550|0,00|00|0,00|0,00|0,0000|0,00|00|0,00|0,00|0,0000|0,00|||||"},
        CasoLinha{"RF550CodModOfOneCharacter",
                  [](auto& d) {
                    auto* r = NovoF550(d);
                    // COD_MOD takes a single character, while the integer CST 9 is padded to 09.
                    r->MCod_Mod = "2";
                    r->MCst_Cofins = 9;
                    return r;
                  },
                  "|F550|5000,00|01|100,00|4900,00|0,6500|31,85|09|100,00|4900,00|3,0000|147,00|2|5102|3.01.01|"
                  "RECEITA|"},
        CasoLinha{"RF990",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_F990>();
                    r->MQuantidade = 5;
                    return r;
                  },
                  "|F990|5|"}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Rendering errors

class BlocoFRenderingErrors : public testing::TestWithParam<CasoErro> {};

// Each expected message is the record code, then the field number counted with REG as field 1,
// then the field name, then the builder's own text. That text comes from Exatamente for exact-size
// fields and is written out literally for the limit cases.
TEST_P(BlocoFRenderingErrors, WrapsTheBuilderMessageWithTheFieldName) {
  VerificaMensagem(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Mensagens, BlocoFRenderingErrors,
    testing::Values(
        CasoErro{"RF100IndOperOfTwoCharacters",
                 [](auto& d) {
                   auto* r = NovoF100(d);
                   r->vIndOper = "01";
                   return r;
                 },
                 "Registro F100, campo 2 (IND_OPER): " + Exatamente("01", 1)},
        CasoErro{"RF100NatBcCredOfOneCharacter",
                 [](auto& d) {
                   auto* r = NovoF100(d);
                   // NAT_BC_CRED needs exactly two characters, so 6 without its leading zero is
                   // refused.
                   r->vNatBcCred = "6";
                   return r;
                 },
                 "Registro F100, campo 15 (NAT_BC_CRED): " + Exatamente("6", 2)},
        CasoErro{"RF100IndOrigCredOfTwoCharacters",
                 [](auto& d) {
                   auto* r = NovoF100(d);
                   r->vIndOrigCred = "00";
                   return r;
                 },
                 "Registro F100, campo 16 (IND_ORIG_CRED): " + Exatamente("00", 1)},
        CasoErro{"RF100CstPisOfThreeCharacters",
                 [](auto& d) {
                   auto* r = NovoF100(d);
                   r->vCstPis = "501";
                   return r;
                 },
                 "Registro F100, campo 7 (CST_PIS): O string \"501\" ultrapassou o limite de 2 caracteres."},
        CasoErro{"RF100RateOfNineCharacters",
                 [](auto& d) {
                   auto* r = NovoF100(d);
                   // 1000 renders as 1000,0000, nine characters against a limit of eight, so a
                   // rate overflows through its four decimals.
                   r->vAliqCofins = 1000;
                   return r;
                 },
                 "Registro F100, campo 13 (ALIQ_COFINS): O string \"1000,0000\" ultrapassou o limite de 8 caracteres."},
        CasoErro{"RF550CfopOfThreeCharacters",
                 [](auto& d) {
                   auto* r = NovoF550(d);
                   r->MCFOP = "510";
                   return r;
                 },
                 "Registro F550, campo 14 (CFOP): " + Exatamente("510", 4)},
        CasoErro{"RF550CstOfThreeDigits",
                 [](auto& d) {
                   auto* r = NovoF550(d);
                   // The integer 100 renders as three digits, past the two-character limit. F550
                   // messages use the declared spelling Cst_Pis, where F100 messages use upper
                   // case.
                   r->MCst_Pis = 100;
                   return r;
                 },
                 "Registro F550, campo 3 (Cst_Pis): O string \"100\" ultrapassou o limite de 2 caracteres."},
        CasoErro{"RF550CodModOfThreeCharacters",
                 [](auto& d) {
                   auto* r = NovoF550(d);
                   // COD_MOD has an upper limit of two, unlike CFOP, which needs exactly four.
                   r->MCod_Mod = "55A";
                   return r;
                 },
                 "Registro F550, campo 13 (Cod_Mod): O string \"55A\" ultrapassou o limite de 2 caracteres."}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Values by name: every name is upper-cased before it is compared.

class BlocoFReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

// Each case gives a factory, the name asked and the Variant expected. kNulo is the expected answer
// for a name the record does not have.
TEST_P(BlocoFReadCampoEspecial, AnswersTheFieldByName) {
  VerificaCampo(GetParam());
}


const Fabrica kF001 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_F001>();
  r->MIndMov = "1";
  return r;
};
const Fabrica kF010 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_F010>();
  r->MCnpj = "12345678000199";
  return r;
};
const Fabrica kF100 = [](TEFD_Registros& d) { return NovoF100(d); };
const Fabrica kF550 = [](TEFD_Registros& d) { return NovoF550(d); };
// Shared expected value of the three CNPJ cases, which differ only in the letter case of the asked
// name.
const Variant kCnpj{std::string("12345678000199")};

// F001 does not answer CNPJ, a field of F010. F100 answers its CST as text, while F550 answers its
// CST as an int32. Names from another record, such as CFOP on F100 or VL_OPER on F550, give kNulo.
INSTANTIATE_TEST_SUITE_P(
    Campos, BlocoFReadCampoEspecial,
    testing::Values(
        CasoCampo{"RF001IndMov", kF001, "IND_MOV", Variant(std::string("1"))},
        CasoCampo{"RF001OtherName", kF001, "CNPJ", kNulo},
        CasoCampo{"RF010CnpjLowerCase", kF010, "cnpj", kCnpj},
        CasoCampo{"RF010CnpjAsDeclared", kF010, "Cnpj", kCnpj},
        CasoCampo{"RF010CnpjUpperCase", kF010, "CNPJ", kCnpj},
        CasoCampo{"RF100DtOper", kF100, "dt_oper", Variant(EncodeDate(2025, 1, 31))},
        CasoCampo{"RF100VlBcCofins", kF100, "VL_BC_COFINS", Variant(2000.0)},
        CasoCampo{"RF100CstPisIsText", kF100, "CST_PIS", Variant(std::string("50"))},
        CasoCampo{"RF100DescDocOper", kF100, "DESC_DOC_OPER", Variant(std::string("ALUGUEL DE PREDIO"))},
        CasoCampo{"RF100Unknown", kF100, "CFOP", kNulo},
        CasoCampo{"RF550VlDescPis", kF550, "VL_DESC_PIS", Variant(100.0)},
        CasoCampo{"RF550CstCofinsIsAnInteger", kF550, "cst_cofins", Variant(std::int32_t{1})},
        CasoCampo{"RF550Cfop", kF550, "CFOP", Variant(std::string("5102"))},
        CasoCampo{"RF550InfoCompl", kF550, "INFO_COMPL", Variant(std::string("RECEITA"))},
        CasoCampo{"RF550Unknown", kF550, "VL_OPER", kNulo}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Admitted children

TEST(BlocoFChildren, EachRecordAdmitsExactlyItsChildKinds) {
  // Each case pairs a factory with the kinds it must admit. The vectors are compared element by
  // element, so each list must follow the order TiposAdmitidos returns.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {kF001, {rgEFDF010, rgEFDF600}},
      {kF010, {rgEFDF100, rgEFDF500, rgEFDF510, rgEFDF525, rgEFDF550, rgEFDF560}},
      {kF100, {}},
      {kF550, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_F990>(); }, {}},
  };
  for (const auto& c : casos) {
    // A fresh owner per case keeps the records of one case apart from the next.
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    // On failure, the parent's code is streamed into the message to show which case failed.
    EXPECT_EQ(TiposAdmitidos(dono, pai), c.filhos) << "children of " << CodigoRegistro(pai->Reg());
  }
}

}  // namespace

/*
 * Tests the block 1 records of the EFD writer. The Novo helpers fill each record through its
 * owner, as a read input file would. Parameterised cases then pair a case name and a factory with
 * one of three things: the exact line expected, the builder message a bad field must raise, or the
 * value a field name must answer. Plain tests then check which child kinds each record admits and
 * which kind each record reports. Every factory takes a TEFD_Registros, so each record under test
 * is created through that owner.
 */
#include "efd/efd_bloco_1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "test_helpers.h"

namespace {

// ---------------------------------------------------------------------------
// Records filled as an input file would fill them

TEFD_Registro_1001* Novo1001(TEFD_Registros& dono, int indMov) {
  // Records are created through the owner passed in. The helpers return the raw pointer and delete
  // nothing.
  auto* r = dono.Novo<TEFD_Registro_1001>();
  // IND_MOV is held as an integer and written as its digits, so 2 renders as "|1001|2|". A value
  // of 10 breaks the one-character limit.
  r->MIndMov = indMov;
  return r;
}

TEFD_Registro_1010_PisCofins* Novo1010(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_1010_PisCofins>();
  r->vNUM_PROC = "00012345620244036100";
  // Accented text is written unchanged, and the R1010 case expects it back byte for byte.
  r->vID_SEC_JUD = "SEÇÃO JUDICIÁRIA DE SÃO PAULO";
  r->vID_VARA = "01";
  r->vIND_NAT_ACAO = "02";
  // The ">", "$", dots and commas inside the description reach the line as they are, with no
  // escaping.
  r->vDESC_DEC_JUD = "Acao X > PIS=R$1.150,00 e COFINS=R$5.290,00";
  // Dates render as day, month and year with no separators, so this one becomes 15032024.
  r->vDT_SENT_JUD = EncodeDate(2024, 3, 15);
  return r;
}

TEFD_Registro_1020_PisCofins* Novo1020(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_1020_PisCofins>();
  r->vNUM_PROC = "10880900001202511";
  r->vIND_NAT_ACAO = "01";
  r->vDT_DEC_ADM = EncodeDate(2025, 2, 20);
  return r;
}

TEFD_Registro_1050* Novo1050(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_1050>();
  // Only the ends of the 1050 layout are filled. Every amount between VL_AJ_CST01 and VL_AJ_CST99
  // stays zero and renders as 0,00, nine of them in the R1050 line.
  r->vDtRef = EncodeDate(2025, 1, 31);
  r->vIndAjBc = "01";
  r->vCnpj = "11222333000181";
  // Amounts render with two decimals and a comma: 1500.5 becomes 1500,50 and 1000 becomes 1000,00.
  // The total is the sum of the two CST amounts set here, 1000 plus 500.5.
  r->vVlAjTot = 1500.5;
  r->vVlAjCST01 = 1000;
  r->vVlAjCST99 = 500.5;
  r->vIndAprop = "01";
  r->vNumRec = "REC-2025-01";
  r->vInfoCompl = "AJUSTE DE EXCLUSÃO";
  return r;
}

TEFD_Registro_1100PisCofins* Novo1100(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_1100PisCofins>();
  // The period renders six wide: 122024 is written as is, while 12024 is zero-padded to 012024.
  r->MPer_Apu_Cred = 122024;
  // Origin 1 renders as "01". The successor CNPJ is left unset and renders as an empty field.
  r->MOrig_Cred = 1;
  // In 1100 the credit code is written without padding, so 1 renders as "1". The 1500 record pads
  // it to "001".
  r->MCod_Cred = 101;
  r->MVl_Cred_Apu = 1000;
  r->MVl_Tot_Cred_Apu = 1000;
  r->MSd_Cred_Disp_Efd = 1000;
  // The balances are chosen so that 1000 available minus 400 discounted leaves the 600 set as the
  // final balance.
  r->MVl_Cred_Desc_Efd = 400;
  r->MSld_Cred_Fim = 600;
  return r;
}

TEFD_Registro_1500PisCofins* Novo1500(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_1500PisCofins>();
  r->MPerApuCred = 122024;
  r->MOrigCred = 1;
  r->MCodCred = 101;
  r->MVlCredApu = 4600;
  r->MVlTotCredApu = 4600;
  r->MSdCredDispEfd = 4600;
  // As in 1100, 4600 available minus 1800 discounted leaves the 2800 final balance.
  r->MVlCredDescEfd = 1800;
  r->MSldCredFim = 2800;
  return r;
}

TEFD_Registro_1900PisCofins* Novo1900(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_1900PisCofins>();
  r->MCnpj = "11222333000181";
  r->MCod_Mod = "55";
  r->MSER = "1";
  // A sub-series of 0 renders as the digit 0 rather than empty, while situation 0 renders padded
  // as "00".
  r->MSub_Ser = 0;
  r->MCod_Sit = 0;
  r->MVl_Tot_Rec = 150000;
  r->MQuant_Doc = 320;
  r->MCst_Pis = 1;
  r->MCst_Cofins = 1;
  // A nonzero CFOP renders as 5102. A value of 0 renders as an empty field instead.
  r->MCfop = 5102;
  r->MInf_Compl = "VENDAS DO PERÍODO";
  r->MCod_Cta = "3.01.01";
  return r;
}

// ---------------------------------------------------------------------------
// Rendering

class Bloco1Rendering : public testing::TestWithParam<CasoLinha> {};

TEST_P(Bloco1Rendering, RendersItsLayout) {
  VerificaLinha(GetParam());
}

using R1100 = TEFD_Registro_1100PisCofins;
using R1500 = TEFD_Registro_1500PisCofins;
using R1900 = TEFD_Registro_1900PisCofins;
// This value has thirteen characters, one short of the fourteen-digit CNPJ used elsewhere. The
// 1100 record writes it as it stands, while 1500 rejects it for not being exactly 14 long.
const std::string kCnpj13 = "1122233300018";

// Each CasoLinha holds a case name, a factory and the full line expected. Fresh records show the
// defaults: zero dates and empty texts render as empty fields, so a new 1010 gives six of them and
// a new 1020 three.
INSTANTIATE_TEST_SUITE_P(
    Registros, Bloco1Rendering,
    testing::Values(
        CasoLinha{"R1001Fresh", [](auto& d) { return d.template Novo<TEFD_Registro_1001>(); }, "|1001|0|"},
        CasoLinha{"R1001IndMovIsANumber", [](auto& d) { return Novo1001(d, 2); }, "|1001|2|"},
        CasoLinha{"R1010", [](auto& d) { return Novo1010(d); },
                  "|1010|00012345620244036100|SEÇÃO JUDICIÁRIA DE SÃO PAULO|01|02|Acao X > PIS=R$1.150,00 e "
                  "COFINS=R$5.290,00|15032024|"},
        CasoLinha{"R1010FreshSixEmptyFields", [](auto& d) { return d.template Novo<TEFD_Registro_1010_PisCofins>(); },
                  "|1010|||||||"},
        CasoLinha{"R1020", [](auto& d) { return Novo1020(d); }, "|1020|10880900001202511|01|20022025|"},
        CasoLinha{"R1020FreshEmptyDate", [](auto& d) { return d.template Novo<TEFD_Registro_1020_PisCofins>(); },
                  "|1020||||"},
        CasoLinha{"R1050", [](auto& d) { return Novo1050(d); },
                  "|1050|31012025|01|11222333000181|1500,50|1000,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                  "500,50|01|REC-2025-01|AJUSTE DE EXCLUSÃO|"},
        CasoLinha{"R1050FreshTwelveZeros", [](auto& d) { return d.template Novo<TEFD_Registro_1050>(); },
                  "|1050||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||||"},
        CasoLinha{"R1100", [](auto& d) { return Novo1100(d); },
                  "|1100|122024|01||101|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|400,00|0,00|0,00|0,00|0,00|"
                  "600,00|"},
        CasoLinha{"R1100PeriodZeroPadded", Com(&Novo1100, &R1100::MPer_Apu_Cred, 12024),
                  "|1100|012024|01||101|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|400,00|0,00|0,00|0,00|0,00|"
                  "600,00|"},
        CasoLinha{"R1100CodCredWithoutLeadingZeros", Com(&Novo1100, &R1100::MCod_Cred, 1),
                  "|1100|122024|01||1|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|400,00|0,00|0,00|0,00|0,00|"
                  "600,00|"},
        CasoLinha{"R1100CnpjSucOfThirteenAsIs", Com(&Novo1100, &R1100::MCnpj_Suc, kCnpj13),
                  "|1100|122024|01|1122233300018|101|1000,00|0,00|1000,00|0,00|0,00|0,00|1000,00|400,00|0,00|0,00|"
                  "0,00|0,00|600,00|"},
        CasoLinha{"R1500", [](auto& d) { return Novo1500(d); },
                  "|1500|122024|01||101|4600,00|0,00|4600,00|0,00|0,00|0,00|4600,00|1800,00|0,00|0,00|0,00|0,00|"
                  "2800,00|"},
        CasoLinha{"R1500PeriodZeroPaddedCodCredThreeDigits",
                  [](auto& d) {
                    // In 1500, period 12024 pads to 012024 and code 1 pads to three digits, 001.
                    // The fourteen-character successor CNPJ meets the exact-length rule.
                    auto* r = Novo1500(d);
                    r->MPerApuCred = 12024;
                    r->MCodCred = 1;
                    r->MCnpjSuc = "99888777000166";
                    return r;
                  },
                  "|1500|012024|01|99888777000166|001|4600,00|0,00|4600,00|0,00|0,00|0,00|4600,00|1800,00|0,00|0,00|"
                  "0,00|0,00|2800,00|"},
        CasoLinha{"R1900SubSerZeroIsADigit", [](auto& d) { return Novo1900(d); },
                  "|1900|11222333000181|55|1|0|00|150000,00|320|01|01|5102|VENDAS DO PERÍODO|3.01.01|"},
        CasoLinha{"R1900CfopZeroIsEmpty", Com(&Novo1900, &R1900::MCfop, 0),
                  "|1900|11222333000181|55|1|0|00|150000,00|320|01|01||VENDAS DO PERÍODO|3.01.01|"},
        CasoLinha{"R1900SubSerAndSituation",
                  [](auto& d) {
                    // A sub-series of 12 renders as is, and situation 2 is padded to 02.
                    auto* r = Novo1900(d);
                    r->MSub_Ser = 12;
                    r->MCod_Sit = 2;
                    return r;
                  },
                  "|1900|11222333000181|55|1|12|02|150000,00|320|01|01|5102|VENDAS DO PERÍODO|3.01.01|"},
        CasoLinha{"R1990",
                  [](auto& d) {
                    // The block 1 closing count renders as a bare number: 8 gives "|1990|8|".
                    auto* r = d.template Novo<TEFD_Registro_1990>();
                    r->MQuantidade = 8;
                    return r;
                  },
                  "|1990|8|"}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Rendering errors, named by the declared field names

class Bloco1RenderingErrors : public testing::TestWithParam<CasoErro> {};

TEST_P(Bloco1RenderingErrors, WrapsTheBuilderMessageWithTheFieldName) {
  VerificaMensagem(GetParam());
}

// This is longer than the 100-character limit of DESC_DEC_JUD, and the expected message quotes it
// in full.
const std::string kDescricao101 = "Acao " + std::string(70, 'X') + " > PIS=R$100,00 e COFINS=R$460,00";

// Each expected message names the record and the field position, with REG counted as field 1. It
// also gives the field name as declared, mixed case included (Cnpj_Suc, Cfop, CNPJ_SUC), ahead of
// the builder's own text.
INSTANTIATE_TEST_SUITE_P(
    Mensagens, Bloco1RenderingErrors,
    testing::Values(
        CasoErro{"R1001IndMovOfTwoDigits", [](auto& d) { return Novo1001(d, 10); },
                 "Registro 1001, campo 2 (IND_MOV): O string \"10\" ultrapassou o limite de 1 caracteres."},
        CasoErro{"R1010DescriptionOver100", Com(&Novo1010, &TEFD_Registro_1010_PisCofins::vDESC_DEC_JUD, kDescricao101),
                 "Registro 1010, campo 6 (DESC_DEC_JUD): O string \"" + kDescricao101 +
                     "\" ultrapassou o limite de 100 caracteres."},
        CasoErro{"R1010IdVara", Com(&Novo1010, &TEFD_Registro_1010_PisCofins::vID_VARA, std::string("123")),
                 "Registro 1010, campo 4 (ID_VARA): O string \"123\" ultrapassou o limite de 2 caracteres."},
        CasoErro{"R1020NumProc", Com(&Novo1020, &TEFD_Registro_1020_PisCofins::vNUM_PROC, std::string(21, '9')),
                 "Registro 1020, campo 2 (NUM_PROC): O string \"" + std::string(21, '9') +
                     "\" ultrapassou o limite de 20 caracteres."},
        CasoErro{"R1050IndAjBcExactLength", Com(&Novo1050, &TEFD_Registro_1050::vIndAjBc, std::string("1")),
                 "Registro 1050, campo 3 (IND_AJ_BC): O string \"1\" é inválido. Seu tamanho precisa ser de "
                 "exatamente 2 caracteres."},
        CasoErro{"R1100CnpjSucOverFourteen", Com(&Novo1100, &R1100::MCnpj_Suc, std::string("112223330001810")),
                 "Registro 1100, campo 4 (Cnpj_Suc): O string \"112223330001810\" ultrapassou o limite de 14 "
                 "caracteres."},
        CasoErro{"R1100CodCredOverThreeDigits", Com(&Novo1100, &R1100::MCod_Cred, 1001),
                 "Registro 1100, campo 5 (Cod_Cred): O string \"1001\" ultrapassou o limite de 3 caracteres."},
        CasoErro{"R1500CnpjSucExactLength", Com(&Novo1500, &R1500::MCnpjSuc, kCnpj13),
                 "Registro 1500, campo 4 (CNPJ_SUC): O string \"1122233300018\" é inválido. Seu tamanho precisa ser "
                 "de exatamente 14 caracteres."},
        CasoErro{"R1900CfopOverFourDigits", Com(&Novo1900, &R1900::MCfop, 51020),
                 "Registro 1900, campo 11 (Cfop): O string \"51020\" ultrapassou o limite de 4 caracteres."},
        CasoErro{"R1900Ser", Com(&Novo1900, &R1900::MSER, std::string("12345")),
                 "Registro 1900, campo 4 (SER): O string \"12345\" ultrapassou o limite de 4 caracteres."}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Values by name: every declared name, asked in any case

class Bloco1ReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

TEST_P(Bloco1ReadCampoEspecial, AnswersTheFieldByName) {
  VerificaCampo(GetParam());
}

// These factories are shared by the lookup and children tests. Each call creates a new record in
// the owner it is given.
const Fabrica k1010 = [](TEFD_Registros& d) { return Novo1010(d); };
const Fabrica k1100 = [](TEFD_Registros& d) { return Novo1100(d); };
const Fabrica k1900 = [](TEFD_Registros& d) { return Novo1900(d); };

// Names are answered in any case, and each value keeps its member's type: integer, double, text or
// date. A name the record does not declare, such as CST_CSLL on 1900, answers kNulo. A fresh 1990
// answers 0.
INSTANTIATE_TEST_SUITE_P(
    Campos, Bloco1ReadCampoEspecial,
    testing::Values(
        CasoCampo{"R1001IndMovIsAnInteger", [](auto& d) { return Novo1001(d, 1); }, "ind_mov",
                  Variant(std::int32_t{1})},
        CasoCampo{"R1010DtSentJudIsADate", k1010, "DT_SENT_JUD", Variant(EncodeDate(2024, 3, 15))},
        CasoCampo{"R1010IdVara", k1010, "id_vara", Variant(std::string("01"))},
        CasoCampo{"R1050VlAjCst99", [](auto& d) { return Novo1050(d); }, "VL_AJ_CST99", Variant(500.5)},
        CasoCampo{"R1020DtDecAdm", [](auto& d) { return Novo1020(d); }, "DT_DEC_ADM", Variant(EncodeDate(2025, 2, 20))},
        CasoCampo{"R1100PerApuCredUpperCase", k1100, "PER_APU_CRED", Variant(std::int32_t{122024})},
        CasoCampo{"R1100VlTotCredApuIsADouble", k1100, "VL_TOT_CRED_APU", Variant(1000.0)},
        CasoCampo{"R1100DeclaredCase", k1100, "Sld_Cred_Fim", Variant(600.0)},
        CasoCampo{"R1500CodCred", [](auto& d) { return Novo1500(d); }, "cod_cred", Variant(std::int32_t{101})},
        CasoCampo{"R1900CfopIsAnInteger", k1900, "CFOP", Variant(std::int32_t{5102})},
        CasoCampo{"R1900Ser", k1900, "ser", Variant(std::string("1"))},
        CasoCampo{"R1900VlTotRec", k1900, "VL_TOT_REC", Variant(150000.0)},
        CasoCampo{"R1900Unknown", k1900, "CST_CSLL", kNulo},
        CasoCampo{"R1990", [](auto& d) { return d.template Novo<TEFD_Registro_1990>(); }, "qtd_lin_1",
                  Variant(std::int32_t{0})}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Admitted children

TEST(Bloco1Children, EachRecordAdmitsExactlyItsChildKinds) {
  // Each case pairs a factory with the child kinds its record must admit. An empty list means none
  // are admitted.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {[](auto& d) { return d.template Novo<TEFD_Registro_1001>(); },
       {rgEFD1100, rgEFD1010, rgEFD1010PisCofins, rgEFD1011PisCofins, rgEFD1020PisCofins, rgEFD1050, rgEFD1200,
        rgEFD1250, rgEFD1300, rgEFD1350, rgEFD1400, rgEFD1500, rgEFD1600, rgEFD1601, rgEFD1700, rgEFD1800, rgEFD1900,
        rgEFD1960, rgEFD1970, rgEFD1980}},
      {[](auto& d) { return Novo1500(d); }, {rgEFD1510}},
      {k1010, {}},
      {[](auto& d) { return Novo1020(d); }, {}},
      {[](auto& d) { return Novo1050(d); }, {}},
      {k1100, {}},
      {k1900, {}},
  };
  // A new owner per case keeps the records of different cases apart.
  for (const auto& c : casos) {
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    auto esperados = c.filhos;
    // Vector equality is ordered, so the test expects TiposAdmitidos to return the kinds in sorted
    // order.
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(TiposAdmitidos(dono, pai), esperados) << "children of " << CodigoRegistro(pai->Reg());
  }
}

TEST(Bloco1Kinds, EachRecordHasItsKind) {
  TEFD_Registros dono;
  // The 1010 PIS/COFINS record reports the plain rgEFD1010 kind, while the 1020 one reports
  // rgEFD1020PisCofins. The 1001 child list above holds both 1010 kinds.
  EXPECT_EQ(dono.Novo<TEFD_Registro_1010_PisCofins>()->Reg(), rgEFD1010);
  EXPECT_EQ(dono.Novo<TEFD_Registro_1020_PisCofins>()->Reg(), rgEFD1020PisCofins);
  EXPECT_EQ(dono.Novo<TEFD_Registro_1100PisCofins>()->Reg(), rgEFD1100);
  EXPECT_EQ(dono.Novo<TEFD_Registro_1500PisCofins>()->Reg(), rgEFD1500);
  EXPECT_EQ(dono.Novo<TEFD_Registro_1900PisCofins>()->Reg(), rgEFD1900);
}

}  // namespace

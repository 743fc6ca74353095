/*
 * Tests the block D records of the EFD (D001, D010, D100, D101, D105, D500 and D990). Each record
 * is built through a TEFD_Registros owner the way an input file would fill it, and the tests check
 * the line it renders, the error text when a field is too wide, the values and numbers it gives by
 * field name, and the child kinds it admits. The factories NovoD100, NovoD101, NovoD105 and
 * NovoD500 set fixed values, and kLinhaD100 and kLinhaD500 hold the lines those values render. The
 * layout (TTipoArquivo) and the period start given to Novo decide whether D100 and D500 append
 * trailing fields. Parameterized suites pass their cases to the helpers VerificaLinha,
 * VerificaMensagem and VerificaCampo.
 */
#include "efd/efd_bloco_D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "test_helpers.h"

namespace {

// ---------------------------------------------------------------------------
// Records filled as an input file would fill them

const std::string kChave = "35250112345678000199570010000001231000001234";  // 44 characters
// Like kChave, this key has 44 characters, the exact width CHV_CTE_REF demands.
const std::string kChaveRef = "35241212345678000199570010000009991000009999";
// The record's texts view their lines: these outlive the records that view them.
const std::string kChaveRefLonga = kChaveRef + "9";

// tipo and dataIni go to Novo and decide the layout and whether the municipality codes are
// written. The values render as kLinhaD100: COD_SIT 0 as "00", dates as DDMMYYYY, and amounts with
// a comma and two decimals.
TEFD_Registro_D100* NovoD100(TEFD_Registros& dono, TTipoArquivo tipo, TDateTime dataIni) {
  auto* r = dono.Novo<TEFD_Registro_D100>(tipo, dataIni);
  r->MIndOper = "0";
  r->MIndEmit = "1";
  r->MCodPart = "TRANSP01";
  r->MCodMod = "57";
  // An integer situation code renders with two digits, so 0 becomes "00".
  r->MCodSit = 0;
  r->MSer = "1";
  // An empty SUB stays an empty field, as in "|1||123|".
  r->MSub = "";
  r->MNumDoc = 123;
  // CHV_CTE must have exactly 44 characters. The error cases trim this key to 43 characters.
  r->MChvCte = kChave;
  r->MDtDoc = EncodeDate(2025, 1, 5);
  r->MDtAP = EncodeDate(2025, 1, 6);
  r->MTpCtE = "0";
  r->MChvCteRef = kChaveRef;
  r->MVlDoc = 1500;
  r->MVlDesc = 0;
  r->MIndFrt = "1";
  r->MVlServ = 1500;
  r->MVlBcIcms = 1500;
  r->MVlIcms = 180;
  r->MVlNt = 0;
  r->MCodInf = "INF1";
  r->MCodCta = "3.01.02";
  // These two codes appear only in the Fiscal layout for periods from 01/01/2018, as the
  // municipality test shows.
  r->MCod_Mun_Orig = 3550308;
  r->MCod_Mun_Dest = 3304557;
  // CFOP, CST and ALIQ_ICMS do not appear in kLinhaD100. By name, CFOP is answered, while CST and
  // ALIQ_ICMS return null.
  r->MCfop = "1353";
  r->MCst = "00";
  r->MAliqIcms = 12;
  return r;
}

// With PisCofins and a period from 01/01/2025, the municipality codes are not written, so the line
// is exactly kLinhaD100.
TEFD_Registro_D100* NovoD100(TEFD_Registros& dono) {
  return NovoD100(dono, TTipoArquivo::PisCofins, EncodeDate(2025, 1, 1));
}

// Fields 2 to 23 of the D100 above.
const std::string kLinhaD100 = "|D100|0|1|TRANSP01|57|00|1||123|" + kChave + "|05012025|06012025|0|" + kChaveRef +
                               "|1500,00|0,00|1|1500,00|1500,00|180,00|0,00|INF1|3.01.02|";

// The PIS amount matches the rate: 1500 × 1,65% = 24,75. The rate renders with four decimals,
// "1,6500".
TEFD_Registro_D101* NovoD101(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_D101>();
  r->MInd_Nat_Frt = "0";
  r->MVl_Item = 1500;
  r->MCst_Pis = "50";
  r->MNat_Bc_Cred = "07";
  r->MVl_Bc_Pis = 1500;
  r->MAliq_Pis = 1.65;
  r->MVl_Pis = 24.75;
  r->MCod_Cta = "3.01.02";
  return r;
}

// The COFINS amount matches the rate: 1500 × 7,6% = 114,00. The rate renders as "7,6000".
TEFD_Registro_D105* NovoD105(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_D105>();
  r->MInd_Nat_Frt = "0";
  r->MVl_Item = 1500;
  r->MCst_Cofins = "50";
  r->MNat_Bc_Cred = "07";
  r->MVl_Bc_Cofins = 1500;
  r->MAliq_Cofins = 7.6;
  r->MVl_Cofins = 114;
  r->MCod_Cta = "3.01.02";
  return r;
}

// tipo decides whether COD_CTA and TP_ASSINANTE are appended; only Fiscal appends them. The
// amounts are consistent: 300 × 1,65% gives PIS 4,95, and 300 × 7,6% gives COFINS 22,80.
TEFD_Registro_D500* NovoD500(TEFD_Registros& dono, TTipoArquivo tipo) {
  auto* r = dono.Novo<TEFD_Registro_D500>(tipo);
  r->MIndOper = "0";
  r->MIndEmit = "1";
  r->MCodPart = "TELECOM";
  r->MCodMod = "22";
  r->MCodSit = 0;
  r->MSer = "U";
  // Unlike D100, SUB here is a number, so it renders as "1" and a fresh record writes "0".
  r->MSub = 1;
  r->MNumDoc = 987654;
  r->MDtDoc = EncodeDate(2025, 1, 20);
  r->MDtAP = EncodeDate(2025, 1, 21);
  r->MVlDoc = 300;
  r->MVlDesc = 0;
  r->MVlServ = 300;
  r->MVlServNt = 0;
  r->MVlTerc = 0;
  r->MVlDa = 0;
  r->MVlBcIcms = 300;
  r->MVlIcms = 75;
  // An empty COD_INF leaves the empty field between "75,00" and "4,95".
  r->MCodInf = "";
  r->MVlPis = 4.95;
  r->MVlCofins = 22.8;
  r->MCodCta = "3.01.03";
  r->MTpAssinante = 1;
  return r;
}

// The line stops at VL_COFINS. Only the Fiscal layout adds "3.01.03|1|" after it.
const std::string kLinhaD500 =
    "|D500|0|1|TELECOM|22|00|U|1|987654|20012025|21012025|300,00|0,00|300,00|0,00|0,00|0,00|300,00|75,00||4,95|"
    "22,80|";

// ---------------------------------------------------------------------------
// Rendering

class BlocoDRendering : public testing::TestWithParam<CasoLinha> {};

// Each case pairs a name, a factory and the exact line the built record must render.
TEST_P(BlocoDRendering, RendersTheLayoutOfItsKind) {
  VerificaLinha(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Registros, BlocoDRendering,
    testing::Values(
        CasoLinha{"RD001WithoutMovement",
                  [](auto& d) {
                    // d is a generic lambda parameter, so its type is dependent and the member
                    // template call needs the template keyword.
                    auto* r = d.template Novo<TEFD_Registro_D001>();
                    r->MIndMov = "1";
                    return r;
                  },
                  "|D001|1|"},
        CasoLinha{"RD010CnpjIsAMaximum",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_D010>();
                    // A 13-character CNPJ is written as given, without padding.
                    r->MCnpj = "1234567800019";
                    return r;
                  },
                  "|D010|1234567800019|"},
        CasoLinha{"RD100", [](auto& d) { return NovoD100(d); }, kLinhaD100},
        // A fresh D100 writes an empty SUB (a text), a fresh D500 a 0 (a number).
        CasoLinha{"RD100Fresh",
                  [](auto& d) { return d.template Novo<TEFD_Registro_D100>(TTipoArquivo::PisCofins, TDateTime{}); },
                  "|D100|||||00|||0||||||0,00|0,00||0,00|0,00|0,00|0,00|||"},
        CasoLinha{"RD500Fresh", [](auto& d) { return d.template Novo<TEFD_Registro_D500>(TTipoArquivo::PisCofins); },
                  "|D500|||||00||0|0|||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|"},
        CasoLinha{"RD101",
                  [](auto& d) { return NovoD101(d); }, "|D101|0|1500,00|50|07|1500,00|1,6500|24,75|3.01.02|"},
        CasoLinha{"RD101CstOfOneCharacter",
                  [](auto& d) {
                    auto* r = NovoD101(d);
                    // One-character codes are written as given, with no zero padding to two
                    // characters.
                    r->MCst_Pis = "1";
                    r->MNat_Bc_Cred = "7";
                    return r;
                  },
                  "|D101|0|1500,00|1|7|1500,00|1,6500|24,75|3.01.02|"},
        CasoLinha{"RD105",
                  [](auto& d) { return NovoD105(d); }, "|D105|0|1500,00|50|07|1500,00|7,6000|114,00|3.01.02|"},
        CasoLinha{"RD500PisCofinsEndsWithVlCofins", [](auto& d) { return NovoD500(d, TTipoArquivo::PisCofins); },
                  kLinhaD500},
        CasoLinha{"RD500ContabilEndsWithVlCofins", [](auto& d) { return NovoD500(d, TTipoArquivo::Contabil); },
                  kLinhaD500},
        CasoLinha{"RD500FiscalAddsCodCtaAndTpAssinante", [](auto& d) { return NovoD500(d, TTipoArquivo::Fiscal); },
                  kLinhaD500 + "3.01.03|1|"},
        CasoLinha{"RD500FiscalTpAssinanteZero",
                  [](auto& d) {
                    auto* r = NovoD500(d, TTipoArquivo::Fiscal);
                    // A zero TP_ASSINANTE is still written as "0" rather than left empty.
                    r->MTpAssinante = 0;
                    return r;
                  },
                  kLinhaD500 + "3.01.03|0|"},
        CasoLinha{"RD990",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_D990>();
                    // The count renders as a plain integer, with no decimals.
                    r->MQuantidade = 4;
                    return r;
                  },
                  "|D990|4|"}),
    NomeDoCaso{});

// D100's last two fields: the municipality codes, for the ICMS/IPI layout only and only
// when the period starts on or after 01/01/2018.
TEST(BlocoD100Municipios, OnlyFiscalFromTwentyEighteenWritesTheMunicipalities) {
  // These are MCod_Mun_Orig 3550308 and MCod_Mun_Dest 3304557 from NovoD100.
  const std::string municipios = "3550308|3304557|";
  // The cases bracket the 01/01/2018 boundary for Fiscal. An empty TDateTime counts as before it,
  // and the other layouts never get the codes in these cases.
  const struct {
    TTipoArquivo tipo;
    TDateTime dataIni;
    bool comMunicipios;
  } casos[] = {
      {TTipoArquivo::Fiscal, EncodeDate(2017, 12, 31), false},
      {TTipoArquivo::Fiscal, EncodeDate(2018, 1, 1), true},
      {TTipoArquivo::Fiscal, EncodeDate(2025, 1, 1), true},
      {TTipoArquivo::Fiscal, TDateTime{}, false},
      {TTipoArquivo::PisCofins, EncodeDate(2017, 12, 31), false},
      {TTipoArquivo::PisCofins, EncodeDate(2018, 1, 1), false},
      {TTipoArquivo::PisCofins, EncodeDate(2025, 1, 1), false},
      {TTipoArquivo::Contabil, EncodeDate(2025, 1, 1), false},
  };
  // Each case gets its own owner, so records from earlier cases do not share it.
  for (const auto& c : casos) {
    TEFD_Registros dono;
    const auto* r = NovoD100(dono, c.tipo, c.dataIni);
    // The failure message shows the layout as an integer and the raw date value, to identify which
    // case failed.
    EXPECT_EQ(r->TextoLinha(), kLinhaD100 + (c.comMunicipios ? municipios : ""))
        << "layout " << static_cast<int>(c.tipo) << ", period from " << c.dataIni.Valor;
  }
}

// ---------------------------------------------------------------------------
// Rendering errors

class BlocoDRenderingErrors : public testing::TestWithParam<CasoErro> {};

// Each case pairs a factory that breaks one field with the full message, which starts with the
// record, field number and field name.
TEST_P(BlocoDRenderingErrors, WrapsTheBuilderMessageWithTheFieldName) {
  VerificaMensagem(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Mensagens, BlocoDRenderingErrors,
    testing::Values(
        CasoErro{"RD100ChvCteOfFortyThree",
                 [](auto& d) {
                   auto* r = NovoD100(d);
                   // substr(1) drops the first character, leaving 43 characters. The view points
                   // into kChave, which outlives the record.
                   r->MChvCte = std::string_view(kChave).substr(1);
                   return r;
                 },
                 "Registro D100, campo 10 (CHV_CTE): " + Exatamente(kChave.substr(1), 44)},
        CasoErro{"RD100ChvCteRefOfFortyFive",
                 [](auto& d) {
                   auto* r = NovoD100(d);
                   // 44 + 1 = 45 characters, one more than CHV_CTE_REF allows.
                   r->MChvCteRef = kChaveRefLonga;
                   return r;
                 },
                 "Registro D100, campo 14 (CHV_CTE_REF): " + Exatamente(kChaveRef + "9", 44)},
        CasoErro{"RD100TpCteOfTwoCharacters",
                 [](auto& d) {
                   auto* r = NovoD100(d);
                   r->MTpCtE = "01";
                   return r;
                 },
                 "Registro D100, campo 13 (TP_CT-e): O string \"01\" ultrapassou o limite de 1 caracteres."},
        CasoErro{"RD100NumDocOfTenDigits",
                 [](auto& d) {
                   auto* r = NovoD100(d);
                   // Ten digits against a limit of 9. The number is turned into text before the
                   // width check, so the message quotes it.
                   r->MNumDoc = 1234567890;
                   return r;
                 },
                 "Registro D100, campo 9 (NUM_DOC): O string \"1234567890\" ultrapassou o limite de 9 caracteres."},
        CasoErro{"RD100FiscalMunicipalityOfEightDigits",
                 [](auto& d) {
                   // The width check applies here because Fiscal from 2018 writes the municipality
                   // codes.
                   auto* r = NovoD100(d, TTipoArquivo::Fiscal, EncodeDate(2018, 1, 1));
                   r->MCod_Mun_Dest = 12345678;
                   return r;
                 },
                 "Registro D100, campo 25 (COD_MUN_DEST): O string \"12345678\" ultrapassou o limite de 7 caracteres."},
        CasoErro{"RD101RateOfNineCharacters",
                 [](auto& d) {
                   auto* r = NovoD101(d);
                   // 1000 renders as "1000,0000", which is 9 characters against a limit of 8.
                   r->MAliq_Pis = 1000;
                   return r;
                 },
                 "Registro D101, campo 7 (Aliq_Pis): O string \"1000,0000\" ultrapassou o limite de 8 caracteres."},
        CasoErro{"RD105CstOfThreeCharacters",
                 [](auto& d) {
                   auto* r = NovoD105(d);
                   r->MCst_Cofins = "501";
                   return r;
                 },
                 "Registro D105, campo 4 (Cst_Cofins): O string \"501\" ultrapassou o limite de 2 caracteres."},
        CasoErro{"RD500SubOfFourDigits",
                 [](auto& d) {
                   auto* r = NovoD500(d, TTipoArquivo::PisCofins);
                   // Four digits against SUB's limit of 3.
                   r->MSub = 1000;
                   return r;
                 },
                 "Registro D500, campo 8 (SUB): O string \"1000\" ultrapassou o limite de 3 caracteres."},
        CasoErro{"RD500FiscalTpAssinanteOfTwoDigits",
                 [](auto& d) {
                   auto* r = NovoD500(d, TTipoArquivo::Fiscal);
                   // Two digits against TP_ASSINANTE's one-character limit.
                   r->MTpAssinante = 10;
                   return r;
                 },
                 "Registro D500, campo 24 (TP_ASSINANTE): O string \"10\" ultrapassou o limite de 1 caracteres."}),
    NomeDoCaso{});

// Fields that only the ICMS/IPI layout writes are never checked in the others.
TEST(BlocoDLayouts, FieldsOfTheFiscalLayoutAreNotCheckedInThePisCofinsOne) {
  TEFD_Registros dono;
  auto* d500 = NovoD500(dono, TTipoArquivo::PisCofins);
  // This value would fail in Fiscal, but PisCofins does not write the field, so the line is
  // unchanged and nothing is raised.
  d500->MTpAssinante = 10;
  EXPECT_EQ(d500->TextoLinha(), kLinhaD500);
  auto* d100 = NovoD100(dono, TTipoArquivo::Fiscal, EncodeDate(2017, 12, 31));
  // A Fiscal period starting before 2018 does not write the municipality codes, so an 8-digit code
  // passes unchecked.
  d100->MCod_Mun_Orig = 12345678;
  EXPECT_EQ(d100->TextoLinha(), kLinhaD100);
}

// ---------------------------------------------------------------------------
// Values by name: every name is upper-cased before it is compared.

class BlocoDReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

// Each case gives a factory, a field name and the expected Variant; kNulo marks names that are not
// answered.
TEST_P(BlocoDReadCampoEspecial, AnswersTheFieldByName) {
  VerificaCampo(GetParam());
}


// These factories are shared by the name-lookup suite and the children tests.
const Fabrica kD001 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_D001>();
  r->MIndMov = "0";
  return r;
};
const Fabrica kD010 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_D010>();
  r->MCnpj = "12345678000199";
  return r;
};
const Fabrica kD100 = [](TEFD_Registros& d) { return NovoD100(d); };
const Fabrica kD101 = [](TEFD_Registros& d) { return NovoD101(d); };
const Fabrica kD105 = [](TEFD_Registros& d) { return NovoD105(d); };
// This factory uses PisCofins, yet TP_ASSINANTE is still answered by name.
const Fabrica kD500 = [](TEFD_Registros& d) { return NovoD500(d, TTipoArquivo::PisCofins); };

// Lower-case names such as "cnpj" and "cod_sit" are found. NUM_DOC comes back as a 64-bit integer,
// while COD_SIT and SUB come back as 32-bit integers.
INSTANTIATE_TEST_SUITE_P(
    Campos, BlocoDReadCampoEspecial,
    testing::Values(
        CasoCampo{"RD001IndMov", kD001, "IND_MOV", Variant(std::string("0"))},
        CasoCampo{"RD010Cnpj", kD010, "cnpj", Variant(std::string("12345678000199"))},
        CasoCampo{"RD100TpCteAsDeclared", kD100, "TP_CT-e", Variant(std::string("0"))},
        CasoCampo{"RD100TpCteUpperCase", kD100, "TP_CT-E", Variant(std::string("0"))},
        CasoCampo{"RD100NumDocIs64Bit", kD100, "NUM_DOC", Variant(std::int64_t{123})},
        CasoCampo{"RD100CodSit", kD100, "cod_sit", Variant(std::int32_t{0})},
        CasoCampo{"RD100DtAP", kD100, "DT_A_P", Variant(EncodeDate(2025, 1, 6))},
        // Answered in every layout, though written only in the ICMS/IPI one.
        CasoCampo{"RD100CodMunOrigInPisCofins", kD100, "COD_MUN_ORIG", Variant(std::int32_t{3550308})},
        CasoCampo{"RD100CfopNeverWritten", kD100, "CFOP", Variant(std::string("1353"))},
        CasoCampo{"RD100CstNotAnswered", kD100, "CST", kNulo},
        CasoCampo{"RD100AliqIcmsNotAnswered", kD100, "ALIQ_ICMS", kNulo},
        CasoCampo{"RD100DataIniNotAnswered", kD100, "DATAINI", kNulo},
        CasoCampo{"RD101VlBcPisUpperCase", kD101, "VL_BC_PIS", Variant(1500.0)},
        CasoCampo{"RD101CstPisIsText", kD101, "CST_PIS", Variant(std::string("50"))},
        CasoCampo{"RD101IndNatFrtAsDeclared", kD101, "Ind_Nat_Frt", Variant(std::string("0"))},
        CasoCampo{"RD101Unknown", kD101, "CST_COFINS", kNulo},
        CasoCampo{"RD105AliqCofins", kD105, "ALIQ_COFINS", Variant(7.6)},
        CasoCampo{"RD105Unknown", kD105, "CST_PIS", kNulo},
        CasoCampo{"RD500SubIsAnInteger", kD500, "SUB", Variant(std::int32_t{1})},
        CasoCampo{"RD500NumDocIs64Bit", kD500, "num_doc", Variant(std::int64_t{987654})},
        CasoCampo{"RD500TpAssinanteInPisCofins", kD500, "TP_ASSINANTE", Variant(std::int32_t{1})},
        CasoCampo{"RD500Unknown", kD500, "CFOP", kNulo}),
    NomeDoCaso{});

// NumeroCampo upper-cases the given name and compares it exactly with the declared
// names, so names declared with lower-case letters are never found.
TEST(BlocoDNames, NumeroCampoFindsOnlyUpperCaseDeclaredNames) {
  // A name that is not found gives -1. "TP_CT-e" upper-cases to "TP_CT-E", which differs from the
  // declared "TP_CT-e". D101's mixed-case "Vl_Bc_Pis" fails both as written and upper-cased.
  TEFD_Registros dono;
  const struct {
    const TEFD_RegistroBase* r;
    const char* nome;
    int numero;
  } casos[] = {
      {NovoD100(dono), "cod_sit", 6},        {NovoD100(dono), "COD_MUN_DEST", 25},
      {NovoD100(dono), "TP_CT-e", -1},       {NovoD100(dono), "CFOP", -1},
      {NovoD101(dono), "VL_BC_PIS", -1},     {NovoD101(dono), "Vl_Bc_Pis", -1},
      {NovoD500(dono, TTipoArquivo::PisCofins), "TP_ASSINANTE", 24},
  };
  // The failure message names the record code and the name that was looked up.
  for (const auto& c : casos) {
    EXPECT_EQ(c.r->NumeroCampo(c.nome), c.numero) << CodigoRegistro(c.r->Reg()) << " " << c.nome;
  }
  // NomeCampo returns the name as declared, lower-case letters included.
  EXPECT_EQ(NovoD100(dono)->NomeCampo(13), "TP_CT-e");
  EXPECT_EQ(NovoD101(dono)->NomeCampo(6), "Vl_Bc_Pis");
}

// ---------------------------------------------------------------------------
// Admitted children

TEST(BlocoDChildren, EachRecordAdmitsExactlyItsChildKinds) {
  // The vectors are compared whole, so both the set of kinds and their order must match. D100
  // admits both D101 and D101FISCAL.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {kD001, {rgEFDD010, rgEFDD100, rgEFDD300, rgEFDD350, rgEFDD400, rgEFDD500, rgEFDD600, rgEFDD695}},
      {kD010, {rgEFDD100}},
      {kD100,
       {rgEFDD101, rgEFDD101FISCAL, rgEFDD105, rgEFDD110, rgEFDD130, rgEFDD140, rgEFDD150, rgEFDD160, rgEFDD170,
        rgEFDD180, rgEFDD190, rgEFDD195}},
      {kD101, {}},
      {kD105, {}},
      {kD500, {rgEFDD501, rgEFDD505, rgEFDD510, rgEFDD530, rgEFDD590}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_D990>(); }, {}},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    // Each case builds its parent in a fresh owner, and TiposAdmitidos reads the kinds that parent
    // admits.
    TEFD_RegistroBase* pai = c.cria(dono);
    EXPECT_EQ(TiposAdmitidos(dono, pai), c.filhos) << "children of " << CodigoRegistro(pai->Reg());
  }
}

// D010 admits only D100, so adding a D500 to its items throws EColecao.
TEST(BlocoDChildren, AD500UnderAD010IsRefused) {
  TEFD_Registros dono;
  auto* d010 = kD010(dono);
  EXPECT_THROW_MSG(d010->Itens().Add(kD500(dono)), EColecao, "Esta coleção não suporta registros do tipo D500");
  // The refused record is not kept, so the collection stays empty.
  EXPECT_EQ(d010->Itens().Count(), 0);
}

}  // namespace

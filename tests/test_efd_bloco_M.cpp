/*
 * Checks the M block records: the rendered line of fresh and filled records, the message raised
 * when a field overflows or misses its exact size, the value answered by field name, the field
 * number found by name, and the child kinds each record admits. M210 and M610 take a layout
 * version when created. Version 5 or 6 writes three base-adjustment fields that version 4, zero or
 * a negative version leaves out, which moves the later fields and the field numbers named in
 * rendering messages. Builders such as Vazio, NovoM100 and the version-taking ones create records
 * in a TEFD_Registros and return them to the shared checkers.
 */
#include "efd/efd_bloco_M.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "test_helpers.h"

namespace {

// ---------------------------------------------------------------------------
// Records filled as the consolidation fills them

template <class T>
TEFD_RegistroBase* Vazio(TEFD_Registros& dono) {
  // Builds a default record of type T returned as the base type, so the template can serve
  // directly as a factory in the rendering and children cases.
  return dono.Novo<T>();
}

TEFD_Registro_M100* NovoM100(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_M100>();
  r->MCodCred = "101";
  // IND_CRED_ORI is an integer, so it renders as the digit 1. A default record renders 0 there
  // rather than an empty field.
  r->MIndCredOri = 1;
  r->MVlBcPis = 10000;
  r->MAliqPis = 1.65;
  // The quantity base renders with three decimals (12,500) and the quantity rate with four
  // (0,8000).
  r->MQuantBcPis = 12.5;
  r->MAliqPisQuant = 0.8;
  r->MVlCred = 165;
  r->MVlAjusAcres = 1.5;
  r->MVlAjusReduc = 2.25;
  r->MVlCredDif = 3;
  // The amounts agree with each other: 165 + 1.5 − 2.25 − 3 = 161.25 available, and 161.25 − 100
  // used leaves the 61.25 balance.
  r->MVlCredDisp = 161.25;
  r->MIndDescCred = "1";
  r->MVlCredDesc = 100;
  r->MSldCred = 61.25;
  return r;
}

// Fills the fields shared by M210-style detail records and passes the layout version to Novo, so
// the record renders in that version's layout. Only M210 is built through it here.
template <class T>
T* NovoDetalhe(TEFD_Registros& dono, int versao) {
  auto* r = dono.Novo<T>(versao);
  r->MCodCont = "01";
  r->MVlRecBrt = 50000;
  r->MVlBcCont = 48000;
  r->MQuantBcPis = 0;
  // 792 is 48000 × 1.65 %, the PIS rate NovoM210 sets.
  r->MVlContApur = 792;
  // The values 1 to 4 are distinct, so each adjustment and deferral field shows up as a different
  // amount in the rendered line.
  r->MVlAjusAcres = 1;
  r->MVlAjusReduc = 2;
  r->MVlContDifer = 3;
  r->MVlContDiferAnt = 4;
  r->MVlContPer = 792;
  return r;
}

// Adds the PIS rate and the three base-adjustment amounts that M210 has beyond the shared fields.
TEFD_Registro_M210* NovoM210(TEFD_Registros& dono, int versao) {
  auto* r = NovoDetalhe<TEFD_Registro_M210>(dono, versao);
  r->MAliqPis = 1.65;
  r->MVlAjusAcresBcPis = 100;
  r->MVlAjusReducBcPis = 2100;
  r->MVlBcContAjus = 48000;
  return r;
}

TEFD_Registro_M610* NovoM610(TEFD_Registros& dono, int versao) {
  // Fills M610 directly rather than through NovoDetalhe, so its adjustment and deferral amounts
  // stay 0 and render as 0,00.
  auto* r = dono.Novo<TEFD_Registro_M610>(versao);
  r->MCodCont = "01";
  r->MVlRecBrt = 50000;
  r->MVlBcCont = 48000;
  r->MAliqCofins = 7.6;
  // 3648 is 48000 × 7.6 %.
  r->MVlContApur = 3648;
  r->MVlContPer = 3648;
  r->MVlAjusAcresBcCofins = 100;
  r->MVlAjusReducBcCofins = 2100;
  r->MVlBcContAjus = 48000;
  return r;
}

TEFD_Registro_M215* NovoM215(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_M215>();
  // The indicator is text and renders as given. The date renders as day, month and four-digit year
  // with no separators.
  r->vIndAjBc = "0";
  r->vVlAjBc = 2100;
  r->vCodAjBc = "01";
  r->vNumDoc = "NF 123";
  r->vDescrAjBc = "DEVOLUÇÃO DE VENDAS";
  r->vDtRef = EncodeDate(2025, 1, 15);
  r->vCodCta = "3.1.01";
  r->vCnpj = "11222333000181";
  r->vInfoCompl = "INFO";
  return r;
}

TEFD_Registro_M220* NovoM220(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_M220>();
  r->MIndAj = "1";
  r->MVlAj = 10;
  r->MCodAj = "06";
  r->MNumDoc = "PROC 1";
  r->MDescrAj = "AJUSTE";
  r->MDtRef = EncodeDate(2025, 1, 31);
  return r;
}

// The CST is a parameter so the cases can try a two-character code, an empty one and a
// one-character one. An empty CST renders as an empty field, yet a one-character CST is refused
// for not having exactly two.
TEFD_Registro_M400* NovoM400(TEFD_Registros& dono, const std::string& cst) {
  auto* r = dono.Novo<TEFD_Registro_M400>();
  r->MCstPis = cst;
  r->MVlTotRec = 1200.5;
  r->MCodCta = "3.1.02";
  r->MDescCompl = "EXPORTAÇÃO";
  return r;
}

// Same values as NovoM400 but for the COFINS record. Its members carry underscored names, and its
// messages use the mixed-case declared names.
TEFD_Registro_M800* NovoM800(TEFD_Registros& dono, const std::string& cst) {
  auto* r = dono.Novo<TEFD_Registro_M800>();
  r->MCst_Cofins = cst;
  r->MVl_Tot_Rec = 1200.5;
  r->MCod_Cta = "3.1.02";
  r->MDesc_Compl = "EXPORTAÇÃO";
  return r;
}

// ---------------------------------------------------------------------------
// Rendering

class BlocoMRendering : public testing::TestWithParam<CasoLinha> {};

TEST_P(BlocoMRendering, RendersItsLayout) {
  VerificaLinha(GetParam());
}

// Fresh records show the default rendering of each field type. Text and dates give empty fields,
// amounts 0,00, rates 0,0000, quantities 0,000, and integer fields such as IND_CRED_ORI the digit
// 0.
INSTANTIATE_TEST_SUITE_P(
    Registros, BlocoMRendering,
    testing::Values(
        // Fresh records: texts and dates empty, numbers 0 with their decimals.
        CasoLinha{"FreshM001", Vazio<TEFD_Registro_M001>, "|M001||"},
        CasoLinha{"FreshM100IndCredOriIsTheDigitZero", Vazio<TEFD_Registro_M100>,
                  "|M100||0|0,00|0,0000|0,000|0,0000|0,00|0,00|0,00|0,00|0,00||0,00|0,00|"},
        CasoLinha{"FreshM105", Vazio<TEFD_Registro_M105>, "|M105|||0,00|0,00|0,00|0,00|0,000|0,000||"},
        CasoLinha{"FreshM200", Vazio<TEFD_Registro_M200>,
                  "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        CasoLinha{"FreshM205", Vazio<TEFD_Registro_M205>, "|M205|||0,00|"},
        CasoLinha{"FreshM215DateEmpty", Vazio<TEFD_Registro_M215>, "|M215||0,00||||||||"},
        CasoLinha{"FreshM220DateEmpty", Vazio<TEFD_Registro_M220>, "|M220||0,00|||||"},
        CasoLinha{"FreshM400", Vazio<TEFD_Registro_M400>, "|M400||0,00|||"},
        CasoLinha{"FreshM410", Vazio<TEFD_Registro_M410>, "|M410||0,00|||"},
        CasoLinha{"FreshM500IndCredOriIsTheDigitZero", Vazio<TEFD_Registro_M500>,
                  "|M500||0|0,00|0,0000|0,000|0,0000|0,00|0,00|0,00|0,00|0,00||0,00|0,00|"},
        CasoLinha{"FreshM505", Vazio<TEFD_Registro_M505>, "|M505|||0,00|0,00|0,00|0,00|0,000|0,000||"},
        CasoLinha{"FreshM600", Vazio<TEFD_Registro_M600>,
                  "|M600|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        CasoLinha{"FreshM605", Vazio<TEFD_Registro_M605>, "|M605|||0,00|"},
        CasoLinha{"FreshM615DateEmpty", Vazio<TEFD_Registro_M615>, "|M615||0,00||||||||"},
        CasoLinha{"FreshM620DateEmpty", Vazio<TEFD_Registro_M620>, "|M620||0,00|||||"},
        CasoLinha{"FreshM800", Vazio<TEFD_Registro_M800>, "|M800||0,00|||"},
        CasoLinha{"FreshM810", Vazio<TEFD_Registro_M810>, "|M810||0,00|||"},
        CasoLinha{"M100Filled", [](auto& d) { return NovoM100(d); },
                  "|M100|101|1|10000,00|1,6500|12,500|0,8000|165,00|1,50|2,25|3,00|161,25|1|100,00|61,25|"},
        // From version 5 the adjustments of the base stand between VL_BC_CONT and ALIQ_PIS.
        CasoLinha{"M210Version5SixteenFields", [](auto& d) { return NovoM210(d, 5); },
                  "|M210|01|50000,00|48000,00|100,00|2100,00|48000,00|1,6500|0,000|0,0000|792,00|1,00|2,00|3,00|4,00|"
                  "792,00|"},
        CasoLinha{"M210Version4ThirteenFieldsRateAfterBase", [](auto& d) { return NovoM210(d, 4); },
                  "|M210|01|50000,00|48000,00|1,6500|0,000|0,0000|792,00|1,00|2,00|3,00|4,00|792,00|"},
        CasoLinha{"M210VersionZeroAsFour", [](auto& d) { return NovoM210(d, 0); },
                  "|M210|01|50000,00|48000,00|1,6500|0,000|0,0000|792,00|1,00|2,00|3,00|4,00|792,00|"},
        CasoLinha{"M210NegativeVersionAsFour", [](auto& d) { return NovoM210(d, -6); },
                  "|M210|01|50000,00|48000,00|1,6500|0,000|0,0000|792,00|1,00|2,00|3,00|4,00|792,00|"},
        CasoLinha{"M610Version6SixteenFields", [](auto& d) { return NovoM610(d, 6); },
                  "|M610|01|50000,00|48000,00|100,00|2100,00|48000,00|7,6000|0,000|0,0000|3648,00|0,00|0,00|0,00|"
                  "0,00|3648,00|"},
        CasoLinha{"M610Version4ThirteenFields", [](auto& d) { return NovoM610(d, 4); },
                  "|M610|01|50000,00|48000,00|7,6000|0,000|0,0000|3648,00|0,00|0,00|0,00|0,00|3648,00|"},
        // M610 takes up to two characters where M210 demands exactly two.
        CasoLinha{"M610CodContOfOneCharacter",
                  [](auto& d) {
                    auto* r = NovoM610(d, 4);
                    r->MCodCont = "1";
                    return r;
                  },
                  "|M610|1|50000,00|48000,00|7,6000|0,000|0,0000|3648,00|0,00|0,00|0,00|0,00|3648,00|"},
        CasoLinha{"M215", [](auto& d) { return NovoM215(d); },
                  "|M215|0|2100,00|01|NF 123|DEVOLUÇÃO DE VENDAS|15012025|3.1.01|11222333000181|INFO|"},
        CasoLinha{"M220NumDocUpToTheDefaultLimit",
                  [](auto& d) {
                    auto* r = NovoM220(d);
                    // 255 characters are written whole. The error case below shows this is the
                    // largest NUM_DOC that M220 accepts.
                    r->MNumDoc = std::string(255, '9');
                    return r;
                  },
                  "|M220|1|10,00|06|" + std::string(255, '9') + "|AJUSTE|31012025|"},
        CasoLinha{"M400", [](auto& d) { return NovoM400(d, "06"); }, "|M400|06|1200,50|3.1.02|EXPORTAÇÃO|"},
        CasoLinha{"M400EmptyCst", [](auto& d) { return NovoM400(d, ""); }, "|M400||1200,50|3.1.02|EXPORTAÇÃO|"},
        // M800 takes up to two characters where M400 demands exactly two.
        CasoLinha{"M800CstOfOneCharacter", [](auto& d) { return NovoM800(d, "6"); },
                  "|M800|6|1200,50|3.1.02|EXPORTAÇÃO|"},
        CasoLinha{"M800EmptyCst", [](auto& d) { return NovoM800(d, ""); }, "|M800||1200,50|3.1.02|EXPORTAÇÃO|"},
        CasoLinha{"M990",
                  [](auto& d) {
                    // The block count renders as a plain integer with no padding.
                    auto* r = d.template Novo<TEFD_Registro_M990>();
                    r->MQuantidade = 18;
                    return r;
                  },
                  "|M990|18|"}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Rendering errors, named by the field at that position of the written line

class BlocoMRenderingErrors : public testing::TestWithParam<CasoErro> {};

// Messages name the field by its position in the line as rendered for that record's version, not
// by its place in the declared list.
TEST_P(BlocoMRenderingErrors, WrapTheBuilderMessageWithTheRenderedName) {
  VerificaMensagem(GetParam());
}

// Factories typed to their concrete records, so that Com can pair each one with a member pointer
// of that record and a value.
const std::function<TEFD_Registro_M100*(TEFD_Registros&)> kM100 = NovoM100;
const std::function<TEFD_Registro_M210*(TEFD_Registros&)> kM210v4 = [](auto& d) { return NovoM210(d, 4); };
const std::function<TEFD_Registro_M210*(TEFD_Registros&)> kM210v5 = [](auto& d) { return NovoM210(d, 5); };
const std::function<TEFD_Registro_M610*(TEFD_Registros&)> kM610v4 = [](auto& d) { return NovoM610(d, 4); };
const std::function<TEFD_Registro_M400*(TEFD_Registros&)> kM400 = [](auto& d) { return NovoM400(d, "06"); };
const std::function<TEFD_Registro_M800*(TEFD_Registros&)> kM800 = [](auto& d) { return NovoM800(d, "06"); };

// IND_CRED_ORI allows one character, so 10 fails, and so does −1, whose sign counts as a second
// character. COD_CRED needs exactly three.
INSTANTIATE_TEST_SUITE_P(
    Mensagens, BlocoMRenderingErrors,
    testing::Values(
        CasoErro{"M100IndCredOriOfTwoDigits", Com(kM100, &TEFD_Registro_M100::MIndCredOri, 10),
                 "Registro M100, campo 3 (IND_CRED_ORI): " + Limite("10", 1)},
        CasoErro{"M100NegativeIndCredOri", Com(kM100, &TEFD_Registro_M100::MIndCredOri, -1),
                 "Registro M100, campo 3 (IND_CRED_ORI): " + Limite("-1", 1)},
        CasoErro{"M100CodCredOfTwoCharacters", Com(kM100, &TEFD_Registro_M100::MCodCred, std::string("10")),
                 "Registro M100, campo 2 (COD_CRED): " + Exatamente("10", 3)},
        CasoErro{"M105DescCredOver60",
                 [](auto& d) {
                   // Sixty-one characters against DESC_CRED's limit of sixty.
                   auto* r = d.template Novo<TEFD_Registro_M105>();
                   r->MDescCred = std::string(61, 'D');
                   return r;
                 },
                 "Registro M105, campo 10 (DESC_CRED): " + Limite(std::string(61, 'D'), 60)},
        CasoErro{"M210CodContOfOneCharacter", Com(kM210v5, &TEFD_Registro_M210::MCodCont, std::string("1")),
                 "Registro M210, campo 2 (COD_CONT): " + Exatamente("1", 2)},
        CasoErro{"M210CodContOfThreeCharacters", Com(kM210v5, &TEFD_Registro_M210::MCodCont, std::string("123")),
                 "Registro M210, campo 2 (COD_CONT): " + Exatamente("123", 2)},
        CasoErro{"M610CodContOfThreeCharacters", Com(kM610v4, &TEFD_Registro_M610::MCodCont, std::string("123")),
                 "Registro M610, campo 2 (COD_CONT): " + Limite("123", 2)},
        // The rate is field 8 from version 5, field 5 before: the message names it there.
        CasoErro{"M210Version5RateIsField8", Com(kM210v5, &TEFD_Registro_M210::MAliqPis, 123456.0),
                 "Registro M210, campo 8 (ALIQ_PIS): " + Limite("123456,0000", 8)},
        CasoErro{"M210Version4RateIsField5", Com(kM210v4, &TEFD_Registro_M210::MAliqPis, 123456.0),
                 "Registro M210, campo 5 (ALIQ_PIS): " + Limite("123456,0000", 8)},
        CasoErro{"M610Version4RateIsField5", Com(kM610v4, &TEFD_Registro_M610::MAliqCofins, 123456.0),
                 "Registro M610, campo 5 (ALIQ_COFINS): " + Limite("123456,0000", 8)},
        CasoErro{"M215NumDocOver30",
                 [](auto& d) {
                   // 31 characters against M215's NUM_DOC limit of 30, while M220 allows 255.
                   auto* r = NovoM215(d);
                   r->vNumDoc = std::string(31, '9');
                   return r;
                 },
                 "Registro M215, campo 5 (NUM_DOC): " + Limite(std::string(31, '9'), 30)},
        CasoErro{"M220NumDocOverTheDefaultLimit",
                 [](auto& d) {
                   // 256 characters exceed the limit of 255. The expected message quotes only the
                   // first 200 characters followed by an ellipsis, yet still names 255 as the
                   // limit.
                   auto* r = NovoM220(d);
                   r->MNumDoc = std::string(256, '9');
                   return r;
                 },
                 "Registro M220, campo 5 (NUM_DOC): " + Limite(std::string(200, '9') + "…", 255)},
        CasoErro{"M400CstOfOneCharacter", Com(kM400, &TEFD_Registro_M400::MCstPis, std::string("6")),
                 "Registro M400, campo 2 (CST_PIS): " + Exatamente("6", 2)},
        CasoErro{"M800CstNamedInItsDeclaredCase", Com(kM800, &TEFD_Registro_M800::MCst_Cofins, std::string("123")),
                 "Registro M800, campo 2 (Cst_Cofins): " + Limite("123", 2)},
        CasoErro{"M001IndMovOfTwoCharacters",
                 [](auto& d) {
                   // IND_MOV needs exactly one character, so 10 is refused.
                   auto* r = d.template Novo<TEFD_Registro_M001>();
                   r->MIndMov = "10";
                   return r;
                 },
                 "Registro M001, campo 2 (IND_MOV): " + Exatamente("10", 1)}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Values by name: the asked name in any letter case

class BlocoMReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

// Lower, mixed and declared case all reach the same field. The Variant type follows the member:
// int32 for integer fields, double for amounts, a date for dates and text for codes.
TEST_P(BlocoMReadCampoEspecial, AnswersTheFieldByName) {
  VerificaCampo(GetParam());
}

// Shared by the M100 and M800 cases below.
const Fabrica kFabricaM100 = [](TEFD_Registros& d) { return NovoM100(d); };
const Fabrica kFabricaM800 = [](TEFD_Registros& d) { return NovoM800(d, "06"); };

// REG, COFINS names on a PIS record, and another record's spelling all give kNulo. M205 and M605
// answer COD_REC from their DCTF members, and M205 answers VL_DEBITO from its PIS total. M500
// answers VL_CRED_DIFER but not the M100 spelling VL_CRED_DIF.
INSTANTIATE_TEST_SUITE_P(
    Campos, BlocoMReadCampoEspecial,
    testing::Values(
        CasoCampo{"M100LowerCase", kFabricaM100, "vl_bc_pis", Variant(10000.0)},
        CasoCampo{"M100IndCredOriIsAnInteger", kFabricaM100, "IND_CRED_ORI", Variant(std::int32_t{1})},
        CasoCampo{"M100IndDescCredIsText", kFabricaM100, "Ind_Desc_Cred", Variant(std::string("1"))},
        CasoCampo{"M100CofinsNameUnknown", kFabricaM100, "VL_BC_COFINS", kNulo},
        CasoCampo{"M100RegUnknown", kFabricaM100, "REG", kNulo},
        CasoCampo{"M001IndMovIsText",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_M001>();
                    r->MIndMov = "0";
                    return r;
                  },
                  "ind_mov", Variant(std::string("0"))},
        CasoCampo{"M205CodRecIsTheDctfMember",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_M205>();
                    r->MDctfPis = "681001";
                    return r;
                  },
                  "COD_REC", Variant(std::string("681001"))},
        CasoCampo{"M205VlDebito",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_M205>();
                    r->MVlPisTot = 250.5;
                    return r;
                  },
                  "vl_debito", Variant(250.5)},
        CasoCampo{"M605CodRec",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_M605>();
                    r->MDctfCofins = "585601";
                    r->MVlCofinsTot = 12;
                    return r;
                  },
                  "cod_rec", Variant(std::string("585601"))},
        // Below version 5 the adjustments of the base are not written, but answered.
        CasoCampo{"M210Version4AnswersTheBaseAdjustments", [](auto& d) { return NovoM210(d, 4); },
                  "VL_AJUS_REDUC_BC_PIS", Variant(2100.0)},
        CasoCampo{"M210Version4Rate", [](auto& d) { return NovoM210(d, 4); }, "aliq_pis", Variant(1.65)},
        CasoCampo{"M610Version4AnswersTheBaseAdjustments", [](auto& d) { return NovoM610(d, 4); },
                  "vl_bc_cont_ajus", Variant(48000.0)},
        CasoCampo{"M215DtRefIsADate", [](auto& d) { return NovoM215(d); }, "DT_REF",
                  Variant(EncodeDate(2025, 1, 15))},
        CasoCampo{"M220DescrAj", [](auto& d) { return NovoM220(d); }, "descr_aj", Variant(std::string("AJUSTE"))},
        CasoCampo{"M500VlCredDifer",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_M500>();
                    r->MVlCredDifer = 9;
                    return r;
                  },
                  "VL_CRED_DIFER", Variant(9.0)},
        CasoCampo{"M500PisSpellingUnknown", Vazio<TEFD_Registro_M500>, "VL_CRED_DIF", kNulo},
        CasoCampo{"M800UpperCase", kFabricaM800, "CST_COFINS", Variant(std::string("06"))},
        CasoCampo{"M800LowerCase", kFabricaM800, "cst_cofins", Variant(std::string("06"))},
        CasoCampo{"M800DeclaredCase", kFabricaM800, "Vl_Tot_Rec", Variant(1200.5)},
        CasoCampo{"M800DescCompl", kFabricaM800, "DESC_COMPL", Variant(std::string("EXPORTAÇÃO"))}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Field numbers by name: the asked name upper-cased and compared with the declared one

TEST(BlocoMNumeroCampo, DeclaredNamesWhateverTheVersionAndMixedCaseNeverFound) {
  // All records share one owner. M210 is built at version 4 to show that the number comes from the
  // declared list, not from the rendered layout.
  TEFD_Registros dono;
  const TEFD_Registro_M210* m210v4 = NovoM210(dono, 4);
  const TEFD_Registro_M800* m800 = NovoM800(dono, "06");
  const TEFD_Registro_M100* m100 = NovoM100(dono);
  // At version 4, ALIQ_PIS renders as field 5, yet NumeroCampo answers 8, its place in the full
  // list with REG as field 1. The upper-cased request never equals M800's mixed-case declared
  // names, so every form gives -1, even the exact declared spelling.
  const struct {
    const TEFD_RegistroBase* registro;
    const char* nome;
    int numero;
  } casos[] = {
      // The declared list keeps all fifteen names of M210 in the full layout's order.
      {m210v4, "ALIQ_PIS", 8},
      {m210v4, "vl_ajus_acres_bc_pis", 5},
      {m210v4, "VL_CONT_PER", 16},
      {m100, "vl_bc_pis", 4},
      {m100, "SLD_CRED", 15},
      {m800, "Cst_Cofins", -1},
      {m800, "CST_COFINS", -1},
      {m800, "cst_cofins", -1},
      {m800, "Desc_Compl", -1},
  };
  for (const auto& c : casos) {
    // The asked name is streamed into the failure message to tell the cases apart.
    EXPECT_EQ(c.registro->NumeroCampo(c.nome), c.numero) << c.nome;
  }
  // NomeCampo goes the other way and returns the declared spelling: upper case for M210 and mixed
  // case for M800.
  EXPECT_EQ(m210v4->NomeCampo(5), "VL_AJUS_ACRES_BC_PIS");
  EXPECT_EQ(m800->NomeCampo(2), "Cst_Cofins");
}

// ---------------------------------------------------------------------------
// Children

TEST(BlocoMFilhos, EachRecordAdmitsItsChildKindsOnly) {
  // Each parent lists its child kinds in the order TiposAdmitidos returns them, since the vectors
  // compare element by element. M210 and M610 are built at version 6 through lambdas because Vazio
  // takes no version.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {Vazio<TEFD_Registro_M001>, {rgEFDM100, rgEFDM200, rgEFDM400, rgEFDM500, rgEFDM600, rgEFDM800}},
      {Vazio<TEFD_Registro_M100>, {rgEFDM105}},
      {Vazio<TEFD_Registro_M200>, {rgEFDM205, rgEFDM210, rgEFDM215, rgEFDM220}},
      {Vazio<TEFD_Registro_M400>, {rgEFDM410}},
      {Vazio<TEFD_Registro_M500>, {rgEFDM505}},
      {Vazio<TEFD_Registro_M600>, {rgEFDM605, rgEFDM610, rgEFDM615, rgEFDM620}},
      {Vazio<TEFD_Registro_M800>, {rgEFDM810}},
      {Vazio<TEFD_Registro_M105>, {}},
      {Vazio<TEFD_Registro_M205>, {}},
      {[](auto& d) { return NovoM210(d, 6); }, {}},
      {Vazio<TEFD_Registro_M215>, {}},
      {Vazio<TEFD_Registro_M220>, {}},
      {Vazio<TEFD_Registro_M410>, {}},
      {Vazio<TEFD_Registro_M505>, {}},
      {Vazio<TEFD_Registro_M605>, {}},
      {[](auto& d) { return NovoM610(d, 6); }, {}},
      {Vazio<TEFD_Registro_M615>, {}},
      {Vazio<TEFD_Registro_M620>, {}},
      {Vazio<TEFD_Registro_M810>, {}},
  };
  for (const auto& c : casos) {
    // A fresh owner for each case keeps the cases apart.
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    EXPECT_EQ(TiposAdmitidos(dono, pai), c.filhos) << CodigoRegistro(pai->Reg());
  }
}

// An M410 is not among the kinds M100 admits, so adding one to an M100's items throws EColecao
// with a message naming M410.
TEST(BlocoMFilhos, AnM410OutsideAnM400IsRefusedWithItsCode) {
  TEFD_Registros dono;
  auto* m100 = NovoM100(dono);
  EXPECT_THROW_MSG(m100->Itens().Add(dono.Novo<TEFD_Registro_M410>()), EColecao,
                   "Esta coleção não suporta registros do tipo M410");
  // The refused record is not kept, so the collection is still empty after the throw.
  EXPECT_EQ(m100->Itens().Count(), 0);
}

}  // namespace

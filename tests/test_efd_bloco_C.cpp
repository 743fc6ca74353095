/*
 * Checks how the block C records render, answer lookups and merge, building each record in a
 * TEFD_Registros owner through factories that fill its members as an input file would.
 * Parameterised suites render a record with TextoLinha and match its pipe-delimited line for each
 * layout kind (TTipoArquivo) and layout version, or match the message raised when a field breaks
 * its width rule. Direct tests cover the conditional fields: C100 by its own COD_SIT, C170 QTD by
 * its parent's COD_SIT, C170 rates by CST, and two amounts that round half away from zero. Further
 * tests cover lookups by name and number, admitted child kinds, the unrolled LinhaConferida
 * against the table walk, and SomaRegistroExistente under C405 and C490.
 */
#include "efd/efd_bloco_C.h"

#include "common/Numeros.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "test_helpers.h"

namespace {

// The field at a position of a line (REG is position 1).
std::string CampoDaLinha(const std::string& linha, int posicao) {
  // Position 1 starts just after the leading '|', and each further position skips one more
  // separator. For "|C170|1|P1|" and position 3: the first find stops at index 5, so inicio is 6;
  // the second stops at 7, so inicio is 8; the field runs to the '|' at 10 and gives "P1". The
  // caller must ask for a position the line has.
  std::size_t inicio = 1;
  for (int i = 1; i < posicao; ++i) inicio = linha.find('|', inicio) + 1;
  return linha.substr(inicio, linha.find('|', inicio) - inicio);
}

// ---------------------------------------------------------------------------
// Records filled as an input file would fill them

const std::string kChvNfe = "35250112345678000199550010000123451000123456";
// The three keys are 44 characters long and kHash is 32, the lengths the width cases below build
// on.
const std::string kChvDoce = "31250117155730000164660010009876541000987654";
const std::string kChvDoceRef = "31241217155730000164660010009876531000987653";
const std::string kHash = "0123456789ABCDEF0123456789ABCDEF";

// With the defaults (PIS/COFINS layout, COD_SIT 0) the record renders kLinhaC100 exactly. codSit
// lets the situation tests reach the cancelled and complementary cases with the same amounts. The
// record belongs to dono and has no parent.
TEFD_Registro_C100* NovoC100(TEFD_Registros& dono, TTipoArquivo tipo = TTipoArquivo::PisCofins, int codSit = 0) {
  auto* r = dono.Novo<TEFD_Registro_C100>(tipo);
  r->MIndOper = "1";
  r->MIndEmit = "0";
  r->MCodPart = "F001";
  r->MCodMod = "55";
  // COD_SIT is an integer written with two digits, so 0 becomes "00" in field 6.
  r->MCodSit = codSit;
  r->MSer = "1";
  r->MNumDoc = 12345;
  r->MChvNfe = kChvNfe;
  // Dates are written as day, month and year with no separators: 15 January 2025 becomes
  // "15012025".
  r->MDtDoc = EncodeDate(2025, 1, 15);
  r->MDtES = EncodeDate(2025, 1, 16);
  // Amounts are written with a comma and two decimals: 1100.5 becomes "1100,50" in field 12.
  r->MVlDoc = 1100.5;
  r->MIndPgto = "0";
  r->MVlDesc = 10;
  r->MVlMerc = 1000.25;
  r->MIndFrt = "9";
  r->MVlFrt = 50;
  r->MVlSeg = 20;
  r->MVlOutDa = 40.25;
  r->MVlBcIcms = 1000;
  r->MVlIcms = 180;
  r->MVlIpi = 50;
  r->MVlPis = 16.5;
  r->MVlCofins = 76;
  r->MVlPisSt = 1.25;
  r->MVlCofinsSt = 2.5;
  return r;
}

// 29 fields: COD_MOD at 5, COD_SIT at 6, NUM_DOC at 8, CHV_NFE at 9, VL_DOC at 12, VL_MERC at 16
// and the four PIS/COFINS amounts at 26 to 29. Members that NovoC100 leaves unset come out as
// "0,00". The Fiscal layout expects the same line.
const std::string kLinhaC100 =
    "|C100|1|0|F001|55|00|1|12345|" + kChvNfe +
    "|15012025|16012025|1100,50|0|10,00|0,00|1000,25|9|50,00|20,00|40,25|1000,00|180,00|0,00|0,00|50,00|16,50|"
    "76,00|1,25|2,50|";

// An item under `pai` (none when null); QTD_BC and the quantity rates hold values
// that are never written.
TEFD_Registro_C170* NovoC170(TEFD_Registros& dono, TEFD_RegistroBase* pai, TTipoArquivo tipo, int versao) {
  // The Fiscal layout writes MVlAbatNt from version 13 and the PIS/COFINS layout does not.
  // vFatConv is answered by name (FAT_CONV) but has no field number. A non-null pai is linked
  // through SetRegistroPai, so the QTD rule can read its COD_SIT when the line is written.
  auto* r = dono.Novo<TEFD_Registro_C170>(tipo, versao);
  r->MNumItem = 1;
  r->MCodItem = "P1";
  r->MDescrCompl = "PARAFUSO SEXTAVADO";
  r->MQtd = 2.5;
  r->MUnid = "UN";
  r->MVlItem = 100;
  r->MVlDesc = 5;
  r->MIndMov = "0";
  r->MCstIcms = "000";
  r->MCfop = "5102";
  r->MCodNat = "VENDA";
  r->MVlBcIcms = 95;
  r->MAliqIcms = 18;
  r->MVlIcms = 17.1;
  r->MIndApur = "0";
  r->MCstIpi = "50";
  r->MCodEnq = "999";
  r->MVlBcIpi = 95;
  r->MAliqIpi = 5;
  r->MVlIpi = 4.75;
  r->MCstPis = "01";
  r->MVlBcPis = 95;
  r->MAliqPis = 1.65;
  r->MQuantBcPis = 10;
  r->MAliqPisVl = 0.5;
  r->MVlPis = 1.57;
  r->MCstCofins = "01";
  r->MVlBcCofins = 95;
  r->MAliqCofins = 7.6;
  r->MQuantBcCofins = 10;
  r->MAliqCofinsVl = 0.5;
  r->MVlCofins = 7.22;
  r->MCodCta = "1.01.01";
  r->MVlAbatNt = 3.5;
  r->vFatConv = 12;
  r->MAliq_Pis_Quant = 0.25;
  r->MAliq_Cofins_Quant = 0.75;
  if (pai != nullptr) r->SetRegistroPai(pai);
  return r;
}

// Under a C100 of an ordinary document, as the engine hangs it.
TEFD_Registro_C170* NovoC170(TEFD_Registros& dono, TTipoArquivo tipo, int versao = 6) {
  // The item goes into the Itens of a fresh PIS/COFINS C100 with COD_SIT 0, whatever the item's
  // own layout. QTD therefore follows the ordinary-document rule, and RegistroPai() leads back to
  // this C100, which OtherRecordsNeverMerge relies on. The default version is 6.
  auto* c100 = NovoC100(dono);
  auto* r = NovoC170(dono, nullptr, tipo, versao);
  c100->Itens().Add(r);
  return r;
}

// 37 fields: QTD at 5 with five decimals, ALIQ_ICMS at 14, ALIQ_ST at 17, ALIQ_IPI at 23, CST_PIS
// at 25, ALIQ_PIS at 27 with four decimals, an empty pair at 28 and 29, ALIQ_COFINS at 33, an
// empty pair at 34 and 35, and COD_CTA at 37. Fiscal version 13 appends VL_ABAT_NT as field 38.
const std::string kLinhaC170 =
    "|C170|1|P1|PARAFUSO SEXTAVADO|2,50000|UN|100,00|5,00|0|000|5102|VENDA|95,00|18,00|17,10|0,00|0,00|0,00|0|50|"
    "999|95,00|5,00|4,75|01|95,00|1,6500|||1,57|01|95,00|7,6000|||7,22|1.01.01|";

// The PIS/COFINS C175 is created without a layout argument. Its 18 fields put VL_OPR at 3, VL_DESC
// at 4 and ALIQ_PIS at 7. MCodItem is set here but is neither written nor answered by name.
TEFD_Registro_C175PisCofins* NovoC175PisCofins(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_C175PisCofins>();
  r->MCfop = "5102";
  r->MVlOpr = 1000.25;
  r->MVlDesc = 10;
  r->MCstPis = "01";
  r->MVlBcPis = 990.25;
  r->MAliqPis = 1.65;
  r->MQuantBcPis = 3;
  r->MAliqPisQuant = 0.5;
  r->MVlPis = 16.34;
  r->MCstCofins = "01";
  r->MVlBcCofins = 990.25;
  r->MAliqCofins = 7.6;
  r->MQuantBcCofins = 3;
  r->MAliqCofinsQuant = 0.5;
  r->MVlCofins = 75.26;
  r->MCodCta = "3.01";
  r->MInfoCompl = "VENDA A VISTA";
  r->MCodItem = "P1";
  return r;
}

// Fills the members of both C500 lines: the ICMS/IPI line of the Fiscal layout and the shorter
// PIS/COFINS line. The v-prefixed members are written only by later layout versions. MCfop is
// answered by name but not written. tipo and versao decide which fields reach the line; the
// Contabil layout writes only the record code.
TEFD_Registro_C500* NovoC500(TEFD_Registros& dono, TTipoArquivo tipo, int versao) {
  auto* r = dono.Novo<TEFD_Registro_C500>(tipo, versao);
  r->MIndOper = "0";
  r->MIndEmit = "1";
  r->MCodPart = "CEMIG";
  r->MCodMod = "06";
  r->MCodSit = 0;
  r->MSer = "1";
  r->MSub = "0";
  r->MCodCons = "01";
  r->MNumDoc = 987654;
  r->MDtDoc = EncodeDate(2025, 1, 10);
  r->MDtES = EncodeDate(2025, 1, 12);
  r->MVlDoc = 350.75;
  r->MVlForn = 300;
  r->MVlBcIcms = 300;
  r->MVlIcms = 54;
  r->MCodInf = "INF1";
  r->MVlPis = 5.79;
  r->MVlCofins = 26.66;
  r->MTpLigacao = 1;
  r->MCodGrupoTensao = "01";
  r->vCHV_DOCe = kChvDoce;
  r->vFin_DOCe = "1";
  r->vCHV_DOCe_REF = kChvDoceRef;
  r->vInd_Dest = "1";
  r->vCod_Mun_Dest = "3106200";
  r->vCod_CTA = "4.01";
  r->vCod_Mod_Doc_Ref = 66;
  r->vHash_Doc_Ref = kHash;
  r->vSer_Doc_Ref = "A1";
  r->vNum_Doc_Ref = 5;
  r->vMes_Doc_Ref = 12025;
  r->vEner_Injet = 100.5;
  r->vOutras_Ded = 2.5;
  r->MCfop = "5258";
  return r;
}

// 14 fields in PIS/COFINS order, with SER at 5 and the two tax amounts at 13 and 14. Version 6
// appends CHV_DOCe as field 15.
const std::string kLinhaC500PisCofins = "|C500|CEMIG|06|00|1|0|987654|10012025|12012025|350,75|54,00|INF1|5,79|26,66|";
// 27 fields in ICMS/IPI order, with SUB at 8, VL_FORN at 15 and COD_GRUPO_TENSAO, written "01", at
// 27.
const std::string kLinhaC500Fiscal =
    "|C500|0|1|CEMIG|06|00|1|0|01|987654|10012025|12012025|350,75|0,00|300,00|0,00|0,00|0,00|300,00|54,00|0,00|"
    "0,00|INF1|5,79|26,66|1|01|";
// Fields 28 to 33 of Fiscal version 14 and later, from vCHV_DOCe through vCod_CTA. CHV_DOCe at 28
// is the field that the exact-length error names.
const std::string kCaudaC500Versao14 = kChvDoce + "|1|" + kChvDoceRef + "|1|3106200|4.01|";

template <class T>
Fabrica Criado() {
  // Builds a T with its defaults and nothing filled, for cases that need only the record's kind.
  return [](TEFD_Registros& d) { return d.Novo<T>(); };
}

// ---------------------------------------------------------------------------
// Rendering

class BlocoCRendering : public testing::TestWithParam<CasoLinha> {};

// Each case pairs a name and a factory lambda with the expected line, and VerificaLinha receives
// the whole case.
TEST_P(BlocoCRendering, RendersTheLayoutOfItsKindAndVersion) {
  VerificaLinha(GetParam());
}

// Besides the plain lines, the cases fix the layout differences. Contabil C100 writes its four
// PIS/COFINS amounts as "0,00". Contabil C170 writes like PIS/COFINS. Contabil C500 writes only
// its code. Fiscal C500 version 15 writes what version 14 writes. NomeDoCaso names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Registros, BlocoCRendering,
    testing::Values(
        CasoLinha{"RC001",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C001>();
                    r->MIndMov = "0";
                    return r;
                  },
                  "|C001|0|"},
        CasoLinha{"RC010",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C010>();
                    r->MCnpj = "12345678000199";
                    r->MInd_Escri = "2";
                    return r;
                  },
                  "|C010|12345678000199|2|"},
        CasoLinha{"RC010CnpjIsAMaximumWidth",
                  [](auto& d) {
                    // The CNPJ of C010 has only a maximum width of 14, so 7 characters are written
                    // unchanged. IND_ESCRI, left unset, comes out as an empty field.
                    auto* r = d.template Novo<TEFD_Registro_C010>();
                    r->MCnpj = "1234567";
                    return r;
                  },
                  "|C010|1234567||"},
        CasoLinha{"RC100Fresh", [](auto& d) { return d.template Novo<TEFD_Registro_C100>(TTipoArquivo::PisCofins); },
                  "|C100|||||00||0||||0,00||0,00|0,00|0,00||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                  "0,00|"},
        CasoLinha{"RC100PisCofins", [](auto& d) { return NovoC100(d); }, kLinhaC100},
        CasoLinha{"RC100FiscalSameLine", [](auto& d) { return NovoC100(d, TTipoArquivo::Fiscal); }, kLinhaC100},
        CasoLinha{"RC100ContabilZeroPisCofinsAmounts", [](auto& d) { return NovoC100(d, TTipoArquivo::Contabil); },
                  "|C100|1|0|F001|55|00|1|12345|" + kChvNfe +
                      "|15012025|16012025|1100,50|0|10,00|0,00|1000,25|9|50,00|20,00|40,25|1000,00|180,00|0,00|0,00|"
                      "50,00|0,00|0,00|0,00|0,00|"},
        CasoLinha{"RC110",
                  [](auto& d) {
                    // Texts are written as held, spaces included.
                    auto* r = d.template Novo<TEFD_Registro_C110>();
                    r->MCodInf = "000001";
                    r->MTxtCompl = "PEDIDO 42";
                    return r;
                  },
                  "|C110|000001|PEDIDO 42|"},
        CasoLinha{"RC111PisCofins",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C111PisCofins>();
                    r->MNumProc = "0001234-56.2024";
                    r->MIndProc = "1";
                    return r;
                  },
                  "|C111|0001234-56.2024|1|"},
        CasoLinha{"RC120",
                  [](auto& d) {
                    // 10.5 and 48.3 are written "10,50" and "48,30". The document numbers are
                    // texts and keep their leading zeros.
                    auto* r = d.template Novo<TEFD_Registro_C120>();
                    r->MCodDocImp = "0";
                    r->MNumDocImp = "2412345678";
                    r->MPisImp = 10.5;
                    r->MCofinsImp = 48.3;
                    r->MNumAcdraw = "20240000001";
                    return r;
                  },
                  "|C120|0|2412345678|10,50|48,30|20240000001|"},
        CasoLinha{"RC170PisCofinsQuantityFieldsEmpty", [](auto& d) { return NovoC170(d, TTipoArquivo::PisCofins); },
                  kLinhaC170},
        CasoLinha{"RC170ContabilAsPisCofins", [](auto& d) { return NovoC170(d, TTipoArquivo::Contabil); },
                  kLinhaC170},
        CasoLinha{"RC170FiscalVersion12Ends37", [](auto& d) { return NovoC170(d, TTipoArquivo::Fiscal, 12); },
                  kLinhaC170},
        CasoLinha{"RC170FiscalVersion13AddsVlAbatNt", [](auto& d) { return NovoC170(d, TTipoArquivo::Fiscal, 13); },
                  kLinhaC170 + "3,50|"},
        CasoLinha{"RC170PisCofinsVersion13NoVlAbatNt",
                  [](auto& d) { return NovoC170(d, TTipoArquivo::PisCofins, 13); }, kLinhaC170},
        CasoLinha{"RC170AliqStHasNoWidthCstCofinsNoExactLength",
                  [](auto& d) {
                    // ALIQ_ICMS of 100 is written "100,00", exactly its width of 6. ALIQ_ST at 17
                    // takes 1000 as "1000,00" with no width check. A one-character CST_COFINS is
                    // written here, while a one-character CST_PIS fails in the error cases.
                    auto* r = NovoC170(d, TTipoArquivo::PisCofins);
                    r->MAliqIcms = 100;
                    r->MAliqSt = 1000;
                    r->MCstCofins = "1";
                    return r;
                  },
                  "|C170|1|P1|PARAFUSO SEXTAVADO|2,50000|UN|100,00|5,00|0|000|5102|VENDA|95,00|100,00|17,10|0,00|"
                  "1000,00|0,00|0|50|999|95,00|5,00|4,75|01|95,00|1,6500|||1,57|1|95,00|7,6000|||7,22|1.01.01|"},
        CasoLinha{"RC175Vehicle",
                  [](auto& d) {
                    // The vehicle C175 shares the record kind of the PIS/COFINS C175 but writes
                    // only its own four fields.
                    auto* r = d.template Novo<TEFD_Registro_C175>();
                    r->MIndVeicOper = "0";
                    r->MCnpj = "12345678000199";
                    r->MUf = "SP";
                    r->MChassiVeic = "9BWZZZ377VT004251";
                    return r;
                  },
                  "|C175|0|12345678000199|SP|9BWZZZ377VT004251|"},
        CasoLinha{"RC175PisCofinsQuantityFieldsEmpty", [](auto& d) { return NovoC175PisCofins(d); },
                  "|C175|5102|1000,25|10,00|01|990,25|1,6500|||16,34|01|990,25|7,6000|||75,26|3.01|VENDA A VISTA|"},
        CasoLinha{"RC380",
                  [](auto& d) {
                    // Document numbers are integers written without padding: 1 and 500.
                    auto* r = d.template Novo<TEFD_Registro_C380>();
                    r->MCodMod = "02";
                    r->MDtDocIni = EncodeDate(2025, 1, 1);
                    r->MDtDocFin = EncodeDate(2025, 1, 31);
                    r->MNumDocIni = 1;
                    r->MNumDocFin = 500;
                    r->MVlDoc = 15000;
                    r->MVlDocCanc = 150.5;
                    return r;
                  },
                  "|C380|02|01012025|31012025|1|500|15000,00|150,50|"},
        CasoLinha{"RC381QuantityFieldsEmpty",
                  [](auto& d) {
                    // The quantity base and quantity rate both hold 9, yet fields 6 and 7 stay
                    // empty. The percentage rate takes four decimals, so 1.65 becomes "1,6500".
                    auto* r = d.template Novo<TEFD_Registro_C381>();
                    r->MCstPis = "01";
                    r->MCodItem = "P1";
                    r->MVlItem = 15000;
                    r->MVlBcPis = 14850;
                    r->MAliqPis = 1.65;
                    r->MQuantBcPis = 9;
                    r->MAliqPisQuant = 9;
                    r->MVlPis = 245.03;
                    r->MCodCta = "3.01";
                    return r;
                  },
                  "|C381|01|P1|15000,00|14850,00|1,6500|||245,03|3.01|"},
        CasoLinha{"RC385QuantityFieldsEmpty",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C385>();
                    r->MCstCofins = "01";
                    r->MCodItem = "P1";
                    r->MVlItem = 15000;
                    r->MVlBcCofins = 14850;
                    r->MAliqCofins = 7.6;
                    r->MQuantBcCofins = 9;
                    r->MAliqCofinsQuant = 9;
                    r->MVlCofins = 1128.6;
                    r->MCodCta = "3.01";
                    return r;
                  },
                  "|C385|01|P1|15000,00|14850,00|7,6000|||1128,60|3.01|"},
        CasoLinha{"RC400",
                  [](auto& d) {
                    // An ECF_CX of 3 fits its width of 3 digits; 1000 fails in the error cases.
                    auto* r = d.template Novo<TEFD_Registro_C400>();
                    r->MCodMod = "2D";
                    r->MEcfMod = "MP-4200 TH FI";
                    r->MEcfFab = "BE091210100011215656";
                    r->MEcfCx = 3;
                    return r;
                  },
                  "|C400|2D|MP-4200 TH FI|BE091210100011215656|3|"},
        CasoLinha{"RC405",
                  [](auto& d) {
                    // 987654.32 keeps its two decimals: "987654,32".
                    auto* r = d.template Novo<TEFD_Registro_C405>();
                    r->MDtDoc = EncodeDate(2025, 1, 31);
                    r->MCro = 2;
                    r->MCrz = 745;
                    r->MNumCooFin = 12001;
                    r->MGtFin = 987654.32;
                    r->MVlBrt = 3210.5;
                    return r;
                  },
                  "|C405|31012025|2|745|12001|987654,32|3210,50|"},
        CasoLinha{"RC481QuantityFieldsEmpty",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C481>();
                    r->MCstPis = "01";
                    r->MVlItem = 3210.5;
                    r->MVlBcPis = 3210.5;
                    r->MAliqPis = 0.65;
                    r->MQuantBcPis = 9;
                    r->MAliqPisQuant = 9;
                    r->MVlPis = 20.87;
                    r->MCodItem = "P1";
                    r->MCodCta = "3.01";
                    return r;
                  },
                  "|C481|01|3210,50|3210,50|0,6500|||20,87|P1|3.01|"},
        CasoLinha{"RC485QuantityFieldsEmpty",
                  [](auto& d) {
                    // A whole rate still takes four decimals: 3 becomes "3,0000".
                    auto* r = d.template Novo<TEFD_Registro_C485>();
                    r->MCstCofins = "01";
                    r->MVlItem = 3210.5;
                    r->MVlBcCofins = 3210.5;
                    r->MAliqCofins = 3;
                    r->MQuantBcCofins = 9;
                    r->MAliqCofinsQuant = 9;
                    r->MVlCofins = 96.32;
                    r->MCodItem = "P1";
                    r->MCodCta = "3.01";
                    return r;
                  },
                  "|C485|01|3210,50|3210,50|3,0000|||96,32|P1|3.01|"},
        CasoLinha{"RC490PisCofins",
                  [](auto& d) {
                    // When these three members are left unset, as in the next case, all three
                    // fields come out empty, never as a zero date.
                    auto* r = d.template Novo<TEFD_Registro_C490PisCofins>();
                    r->MDtDocIni = EncodeDate(2025, 1, 1);
                    r->MDtDocFin = EncodeDate(2025, 1, 31);
                    r->MCodMod = "2D";
                    return r;
                  },
                  "|C490|01012025|31012025|2D|"},
        CasoLinha{"RC490PisCofinsEmptyDates",
                  [](auto& d) { return d.template Novo<TEFD_Registro_C490PisCofins>(); }, "|C490||||"},
        CasoLinha{"RC491QuantityFieldsEmpty",
                  [](auto& d) {
                    // A CFOP of 5102 fills its exact width of 4; "510" fails in the error cases.
                    auto* r = d.template Novo<TEFD_Registro_C491>();
                    r->MCodItem = "P1";
                    r->MCstPis = "01";
                    r->MCfop = "5102";
                    r->MVlItem = 500;
                    r->MVlBcPis = 500;
                    r->MAliqPis = 1.65;
                    r->MQuantBcPis = 9;
                    r->MAliqPisQuant = 9;
                    r->MVlPis = 8.25;
                    r->MCodCta = "3.01";
                    return r;
                  },
                  "|C491|P1|01|5102|500,00|500,00|1,6500|||8,25|3.01|"},
        CasoLinha{"RC495QuantityFieldsEmpty",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C495>();
                    r->MCodItem = "P1";
                    r->MCstCofins = "01";
                    r->MCfop = "5102";
                    r->MVlItem = 500;
                    r->MVlBcCofins = 500;
                    r->MAliqCofins = 7.6;
                    r->MQuantBcCofins = 9;
                    r->MAliqCofinsQuant = 9;
                    r->MVlCofins = 38;
                    r->MCodCta = "3.01";
                    return r;
                  },
                  "|C495|P1|01|5102|500,00|500,00|7,6000|||38,00|3.01|"},
        CasoLinha{"RC500PisCofinsVersion5Ends14", [](auto& d) { return NovoC500(d, TTipoArquivo::PisCofins, 5); },
                  kLinhaC500PisCofins},
        CasoLinha{"RC500PisCofinsVersion6AddsChvDoce",
                  [](auto& d) { return NovoC500(d, TTipoArquivo::PisCofins, 6); },
                  kLinhaC500PisCofins + kChvDoce + "|"},
        CasoLinha{"RC500PisCofinsVersion6EmptyChvDoce",
                  [](auto& d) {
                    // An empty CHV_DOCe still writes field 15, empty, so the version 6 line keeps
                    // its 15 fields.
                    auto* r = NovoC500(d, TTipoArquivo::PisCofins, 6);
                    r->vCHV_DOCe.clear();
                    return r;
                  },
                  kLinhaC500PisCofins + "|"},
        CasoLinha{"RC500PisCofinsChvDoceIsAMaximumWidth",
                  [](auto& d) {
                    // In the PIS/COFINS layout CHV_DOCe has only a maximum width of 44, so 10
                    // characters are written. The Fiscal layout requires exactly 44.
                    auto* r = NovoC500(d, TTipoArquivo::PisCofins, 6);
                    r->vCHV_DOCe = "1234567890";
                    return r;
                  },
                  kLinhaC500PisCofins + "1234567890|"},
        CasoLinha{"RC500FiscalVersion13Ends27", [](auto& d) { return NovoC500(d, TTipoArquivo::Fiscal, 13); },
                  kLinhaC500Fiscal},
        CasoLinha{"RC500FiscalVersion14Ends33", [](auto& d) { return NovoC500(d, TTipoArquivo::Fiscal, 14); },
                  kLinhaC500Fiscal + kCaudaC500Versao14},
        CasoLinha{"RC500FiscalVersion15Ends33", [](auto& d) { return NovoC500(d, TTipoArquivo::Fiscal, 15); },
                  kLinhaC500Fiscal + kCaudaC500Versao14},
        CasoLinha{"RC500FiscalVersion16Ends40WithItsEmptyFields",
                  [](auto& d) { return NovoC500(d, TTipoArquivo::Fiscal, 16); },
                  kLinhaC500Fiscal + kCaudaC500Versao14 + "|" + kHash + "|A1|||||"},
        CasoLinha{"RC500ContabilOnlyItsCode", [](auto& d) { return NovoC500(d, TTipoArquivo::Contabil, 16); },
                  "|C500|"},
        CasoLinha{"RC501",
                  [](auto& d) {
                    // Seven fields with no quantity pair: 1.65 becomes "1,6500" and 5.79 becomes
                    // "5,79".
                    auto* r = d.template Novo<TEFD_Registro_C501>();
                    r->MCstPis = "50";
                    r->MVlItem = 350.75;
                    r->MNatBcCred = "04";
                    r->MVlBcPis = 350.75;
                    r->MAliqPis = 1.65;
                    r->MVlPis = 5.79;
                    r->MCodCta = "4.01";
                    return r;
                  },
                  "|C501|50|350,75|04|350,75|1,6500|5,79|4.01|"},
        CasoLinha{"RC505",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_C505>();
                    r->MCstCofins = "50";
                    r->MVlItem = 350.75;
                    r->MNatBcCred = "04";
                    r->MVlBcCofins = 350.75;
                    r->MAliqCofins = 7.6;
                    r->MVlCofins = 26.66;
                    r->MCodCta = "4.01";
                    return r;
                  },
                  "|C505|50|350,75|04|350,75|7,6000|26,66|4.01|"},
        CasoLinha{"RC990",
                  [](auto& d) {
                    // MQuantidade is written as a plain integer.
                    auto* r = d.template Novo<TEFD_Registro_C990>();
                    r->MQuantidade = 1234;
                    return r;
                  },
                  "|C990|1234|"}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// C100: a document cancelled (2, 3), denied (4) or of a number not used (5) is
// written with its identification alone, in every layout.

TEST(BlocoCC100Situacao, CancelledDeniedAndUnusedWriteOnlyTheIdentification) {
  // Fields 10 to 25, the dates and amounts before the four PIS/COFINS amounts. Every layout writes
  // them the same way when the document is written in full.
  const std::string valores =
      "|15012025|16012025|1100,50|0|10,00|0,00|1000,25|9|50,00|20,00|40,25|1000,00|180,00|0,00|0,00|50,00|";
  // Each layout is crossed with COD_SIT 0 to 9. The expected lines differ only in the four
  // PIS/COFINS amounts and in the identification-only cases.
  for (const TTipoArquivo tipo : {TTipoArquivo::PisCofins, TTipoArquivo::Fiscal, TTipoArquivo::Contabil}) {
    // Contabil writes the four PIS/COFINS amounts as zero, whatever the members hold.
    const std::string pisCofins = tipo == TTipoArquivo::Contabil ? "0,00|0,00|0,00|0,00|" : "16,50|76,00|1,25|2,50|";
    for (int codSit = 0; codSit <= 9; ++codSit) {
      TEFD_Registros dono;
      const auto* r = NovoC100(dono, tipo, codSit);
      // Prefixing "0" gives two digits only because codSit stays within 0 to 9.
      const std::string sit = "0" + std::to_string(codSit);
      const bool soIdentificacao = codSit >= 2 && codSit <= 5;
      // The identification-only form keeps fields 2, 3 and 5 to 9 but empties COD_PART. It then
      // closes 20 empty fields, 10 to 29, so its field count matches the full line.
      const std::string esperada = soIdentificacao
                                       ? "|C100|1|0||55|" + sit + "|1|12345|" + kChvNfe + "|" + std::string(20, '|')
                                       : "|C100|1|0|F001|55|" + sit + "|1|12345|" + kChvNfe + valores + pisCofins;
      EXPECT_EQ(r->TextoLinha(), esperada) << "COD_SIT " << codSit << ", layout " << static_cast<int>(tipo);
      // The members are answered as they are, written or not.
      EXPECT_EQ(r->ReadCampoEspecial("COD_PART"), Variant(std::string("F001")));
      // In Contabil, for example, the line shows "0,00" while VL_PIS still answers the member's
      // 16.5.
      EXPECT_EQ(r->ReadCampoEspecial("VL_PIS"), Variant(16.5));
    }
  }
}

// ---------------------------------------------------------------------------
// C170 QTD: by the COD_SIT its parent answers when the item is written.

TEST(BlocoCC170Qtd, ZeroOrLessIsWrittenOnlyUnderAComplementaryDocument) {
  // Each case names its parent for the failure message, builds that parent in the same owner, and
  // gives a QTD together with the field 5 text expected.
  const struct {
    const char* pai;
    Fabrica criaPai;  // null: no parent
    double qtd;
    const char* campo;
  } casos[] = {
      {"C100 COD_SIT 00", [](auto& d) { return NovoC100(d); }, 0, ""},
      {"C100 COD_SIT 00", [](auto& d) { return NovoC100(d); }, -1, ""},
      {"C100 COD_SIT 00", [](auto& d) { return NovoC100(d); }, 2.5, "2,50000"},
      {"C100 COD_SIT 00", [](auto& d) { return NovoC100(d); }, 0.000004, "0,00000"},
      {"C100 COD_SIT 06", [](auto& d) { return NovoC100(d, TTipoArquivo::PisCofins, 6); }, 0, "0,00000"},
      {"C100 COD_SIT 06", [](auto& d) { return NovoC100(d, TTipoArquivo::PisCofins, 6); }, -1, "-1,00000"},
      {"C100 COD_SIT 06", [](auto& d) { return NovoC100(d, TTipoArquivo::PisCofins, 6); }, 2.5, "2,50000"},
      {"C100 COD_SIT 07", [](auto& d) { return NovoC100(d, TTipoArquivo::PisCofins, 7); }, 0, "0,00000"},
      {"C100 COD_SIT 08", [](auto& d) { return NovoC100(d, TTipoArquivo::PisCofins, 8); }, 0, ""},
      {"C100 COD_SIT 05", [](auto& d) { return NovoC100(d, TTipoArquivo::PisCofins, 5); }, 0, ""},
      {"C100 COD_SIT 06 Contabil", [](auto& d) { return NovoC100(d, TTipoArquivo::Contabil, 6); }, 0, "0,00000"},
      // A parent that answers no COD_SIT, and no parent at all: neither 6 nor 7.
      {"C010", Criado<TEFD_Registro_C010>(), 0, ""},
      {"C010", Criado<TEFD_Registro_C010>(), 2.5, "2,50000"},
      {"none", nullptr, 0, ""},
      {"none", nullptr, -2, ""},
      {"none", nullptr, 2.5, "2,50000"},
  };
  // Each case runs in PIS/COFINS and in Fiscal version 13 and expects the same text in both. For
  // example, 0.000004 under COD_SIT 00 is above zero, so it is written, and five decimals round it
  // to "0,00000", while 0 under the same parent is dropped. Under 06 or 07, zero and negative
  // values are written. Under 05 or 08, a C010 parent or no parent, only positive values are.
  for (const auto& c : casos) {
    for (const TTipoArquivo tipo : {TTipoArquivo::PisCofins, TTipoArquivo::Fiscal}) {
      TEFD_Registros dono;
      // A fresh owner is used for each pass, and the parent is built before the item.
      auto* r = NovoC170(dono, c.criaPai ? c.criaPai(dono) : nullptr, tipo, 13);
      r->MQtd = c.qtd;
      EXPECT_EQ(CampoDaLinha(r->TextoLinha(), 5), c.campo) << "parent " << c.pai << ", QTD " << c.qtd;
    }
  }
}

// ---------------------------------------------------------------------------
// C170 ALIQ_PIS and ALIQ_COFINS: a rate of 0 is written only in the PIS/COFINS
// layout and there only for CST 05.

TEST(BlocoCC170Aliquota, ZeroRateWrittenOnlyForCst05InThePisCofinsLayout) {
  // Each case applies one CST and one rate to two items, one for PIS and one for COFINS, which are
  // read at fields 27 and 33.
  const struct {
    TTipoArquivo tipo;
    const char* cst;
    double aliquota;
    const char* campo;
  } casos[] = {
      {TTipoArquivo::PisCofins, "01", 0, ""},
      {TTipoArquivo::PisCofins, "05", 0, "0,0000"},
      {TTipoArquivo::PisCofins, "06", 0, ""},
      {TTipoArquivo::PisCofins, "01", 1.65, "1,6500"},
      {TTipoArquivo::PisCofins, "05", 1.65, "1,6500"},
      {TTipoArquivo::PisCofins, "01", -0.5, "-0,5000"},
      {TTipoArquivo::Fiscal, "05", 0, ""},
      {TTipoArquivo::Fiscal, "01", 1.65, "1,6500"},
      {TTipoArquivo::Contabil, "05", 0, ""},
      {TTipoArquivo::Contabil, "05", 7.6, "7,6000"},
  };
  // Only zero is suppressed: -0.5 under CST 01 is written "-0,5000", and 1.65 is written under any
  // CST. Fiscal and Contabil drop a zero rate even for CST 05.
  for (const auto& c : casos) {
    TEFD_Registros dono;
    // Both items hang under PIS/COFINS C100s of their own in the shared owner, whatever c.tipo is.
    auto* pis = NovoC170(dono, c.tipo);
    pis->MCstPis = c.cst;
    pis->MAliqPis = c.aliquota;
    EXPECT_EQ(CampoDaLinha(pis->TextoLinha(), 27), c.campo) << "PIS, CST " << c.cst << ", rate " << c.aliquota;

    auto* cofins = NovoC170(dono, c.tipo);
    cofins->MCstCofins = c.cst;
    cofins->MAliqCofins = c.aliquota;
    EXPECT_EQ(CampoDaLinha(cofins->TextoLinha(), 33), c.campo) << "COFINS, CST " << c.cst << ", rate " << c.aliquota;
  }
  // Each rate follows the CST of its own tax.
  TEFD_Registros dono;
  // PIS is under CST 01 and COFINS under CST 05, with both rates zero, so only ALIQ_COFINS is
  // written.
  auto* r = NovoC170(dono, TTipoArquivo::PisCofins);
  r->MAliqPis = 0;
  r->MAliqCofins = 0;
  r->MCstPis = "01";
  r->MCstCofins = "05";
  const std::string linha = r->TextoLinha();
  EXPECT_EQ(CampoDaLinha(linha, 27), "");
  EXPECT_EQ(CampoDaLinha(linha, 33), "0,0000");
}

// ---------------------------------------------------------------------------
// C100 and C170, the lines of a month, check an input line with their tables unrolled.
// For every record of the cases above (each layout, COD_SIT, QTD under each parent, a
// zero rate under each CST), and for its line and that line with each field changed,
// the check answers as the walk of the table does, and never tells a line equal that
// the record does not write.

template <class T>
void ConfereComoOPercursoDaTabela(const T& r) {
  // Builds entries from the rendered line and asks the record's LinhaConferida about each one. The
  // answer must equal the base template's table walk, and any accepted entry must be the rendered
  // line itself, character for character.
  const std::string linha = r.TextoLinha();
  const std::vector<std::string_view> campos = CamposComoLidos(linha);
  // The line, with a field more, with its last field left out, and with each field changed.
  std::vector<std::string> entradas = {linha, linha + "X|", linha.substr(0, linha.rfind('|', linha.size() - 2) + 1)};
  // Changes start at the third read part, so the first two are kept as read.
  for (std::size_t i = 2; i < campos.size(); ++i) {
    const std::string campo(campos[i]);
    // Five variants for each field. Appending "0" turns "1,25" into "1,250", the same number in
    // different text, so an acceptance based on numbers alone would fail the equality check. When
    // a field is already "0,00", the last variant rebuilds the line itself, and that entry may be
    // accepted.
    for (const std::string& outro : {campo + "X", campo + " ", std::string(), campo + "0", std::string("0,00")}) {
      std::string entrada;
      // Each read part is followed by "|", so the unchanged parts rebuild the line as it was read.
      for (std::size_t j = 0; j < campos.size(); ++j) entrada += std::string(j == i ? outro : campos[j]) + "|";
      entradas.push_back(entrada);
    }
  }
  for (const std::string& entrada : entradas) {
    const std::vector<std::string_view> lidos = CamposComoLidos(entrada);
    std::vector<TDecimalLido> decimais;
    // A decimal is read for every part, text parts included, so the reference carries numbers
    // alongside the texts.
    for (const std::string_view campo : lidos) decimais.push_back(LeDecimal(campo));
    const TLinhaReferencia referencia{entrada, lidos, decimais};
    const bool conferida = r.LinhaConferida(referencia);
    // The qualified call reaches TEFD_RegistroLeiaute<T>::LinhaConferida directly and skips the
    // override, so one answer comes from the unrolled check and the other from the table walk.
    EXPECT_EQ(conferida, r.TEFD_RegistroLeiaute<T>::LinhaConferida(referencia)) << entrada;
    if (conferida) {
      EXPECT_EQ(entrada, linha);
    }
  }
}

TEST(BlocoCConferencia, TheUnrolledCheckAnswersAsTheWalkOfTheTable) {
  // Cases per layout: C100 under each COD_SIT from 0 to 9; C170 at versions 6 and 13 with no
  // parent, an ordinary C100 or a COD_SIT 6 C100, each with positive, zero and negative QTD; and
  // C170 with both rates zero under CST 01 and under 05.
  for (const TTipoArquivo tipo : {TTipoArquivo::PisCofins, TTipoArquivo::Fiscal, TTipoArquivo::Contabil}) {
    for (int codSit = 0; codSit <= 9; ++codSit) {
      TEFD_Registros dono;
      ConfereComoOPercursoDaTabela(*NovoC100(dono, tipo, codSit));
    }
    for (const int versao : {6, 13}) {
      for (const int codSitPai : {-1, 0, 6}) {
        for (const double qtd : {2.5, 0.0, -1.0}) {
          TEFD_Registros dono;
          // -1 means no parent; any other value builds a C100 in the same layout with that
          // COD_SIT.
          auto* r = NovoC170(dono, codSitPai < 0 ? nullptr : NovoC100(dono, tipo, codSitPai), tipo, versao);
          r->MQtd = qtd;
          ConfereComoOPercursoDaTabela(*r);
        }
      }
      for (const char* cst : {"01", "05"}) {
        TEFD_Registros dono;
        auto* r = NovoC170(dono, tipo, versao);
        r->MCstPis = cst;
        r->MCstCofins = cst;
        r->MAliqPis = 0;
        r->MAliqCofins = 0;
        ConfereComoOPercursoDaTabela(*r);
      }
    }
  }
}

// ---------------------------------------------------------------------------
// VL_MERC of C100 and VL_OPR of the PIS/COFINS C175 are rounded half away from zero
// after the representation noise is cleared; the other amounts are not.

TEST(BlocoCArredondamento, VlMercAndVlOprRoundHalvesAwayFromZero) {
  // For example, 1.005 is held just below the half, yet VL_MERC writes "1,01". 1000.4999999999999
  // is noise below 1000.5 and is written "1000,50". 1.0049999 is written "1,00". 1234567.125 is an
  // exact half and goes up to "1234567,13". Negative values round away from zero, so -0.005
  // becomes "-0,01".
  const struct {
    double valor;
    const char* campo;
  } casos[] = {
      {10.005, "10,01"},           {-2.345, "-2,35"},           {1.005, "1,01"},       {2.675, "2,68"},
      {0.285, "0,29"},             {1000.4999999999999, "1000,50"}, {1.0049, "1,00"},  {1.0049999, "1,00"},
      {-0.005, "-0,01"},           {0, "0,00"},                 {1234567.125, "1234567,13"},
      {1000.25, "1000,25"},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    auto* c100 = NovoC100(dono);
    c100->MVlMerc = c.valor;
    // VL_MERC is field 16 of C100, and VL_OPR is field 3 of the PIS/COFINS C175.
    EXPECT_EQ(CampoDaLinha(c100->TextoLinha(), 16), c.campo) << "VL_MERC " << c.valor;
    auto* c175 = NovoC175PisCofins(dono);
    c175->MVlOpr = c.valor;
    EXPECT_EQ(CampoDaLinha(c175->TextoLinha(), 3), c.campo) << "VL_OPR " << c.valor;
    // Rounding is for writing only: the member keeps its value.
    EXPECT_EQ(c175->ReadCampoEspecial("VL_OPR"), Variant(c.valor));
  }
  // Their neighbours are written by the plain decimal rule: 1.005 is held just below the half.
  TEFD_Registros dono;
  // The same 1.005 gives "1,01" in VL_MERC at 16 but "1,00" in VL_DOC at 12, and "1,01" in VL_OPR
  // at 3 but "1,00" in VL_DESC at 4.
  auto* c100 = NovoC100(dono);
  c100->MVlMerc = 1.005;
  c100->MVlDoc = 1.005;
  EXPECT_EQ(CampoDaLinha(c100->TextoLinha(), 12), "1,00");
  EXPECT_EQ(CampoDaLinha(c100->TextoLinha(), 16), "1,01");
  auto* c175 = NovoC175PisCofins(dono);
  c175->MVlOpr = 1.005;
  c175->MVlDesc = 1.005;
  EXPECT_EQ(CampoDaLinha(c175->TextoLinha(), 3), "1,01");
  EXPECT_EQ(CampoDaLinha(c175->TextoLinha(), 4), "1,00");
}

// ---------------------------------------------------------------------------
// A record is written from what it holds at that moment: one object reused for line
// after line, or a parent that changes, gives each line its own rendering.

TEST(BlocoCReuso, RenderingFollowsTheCurrentMembersVersionAndParent) {
  TEFD_Registros dono;
  // COD_SIT 5 writes only the identification. Moving to 0 and back gives the full line and then
  // exactly the first text, so nothing from an earlier rendering carries over.
  auto* c100 = NovoC100(dono, TTipoArquivo::PisCofins, 5);
  const std::string cancelado = c100->TextoLinha();
  c100->MCodSit = 0;
  EXPECT_EQ(c100->TextoLinha(), kLinhaC100);
  c100->MCodSit = 5;
  EXPECT_EQ(c100->TextoLinha(), cancelado);

  // The item's parent is this same C100, so changing the parent's COD_SIT after linking changes
  // QTD: zero is dropped under 0 and written "0,00000" under 6.
  auto* c170 = NovoC170(dono, c100, TTipoArquivo::PisCofins, 6);
  c170->MQtd = 0;
  c100->MCodSit = 0;
  EXPECT_EQ(CampoDaLinha(c170->TextoLinha(), 5), "");
  c100->MCodSit = 6;
  EXPECT_EQ(CampoDaLinha(c170->TextoLinha(), 5), "0,00000");
  // A new parent with COD_SIT 0, and then no parent at all, both drop zero again.
  c170->SetRegistroPai(NovoC100(dono, TTipoArquivo::PisCofins, 0));
  EXPECT_EQ(CampoDaLinha(c170->TextoLinha(), 5), "");
  c170->SetRegistroPai(nullptr);
  EXPECT_EQ(CampoDaLinha(c170->TextoLinha(), 5), "");

  auto* c500 = NovoC500(dono, TTipoArquivo::PisCofins, 5);
  EXPECT_EQ(c500->TextoLinha(), kLinhaC500PisCofins);
  // The version can be changed after creation: moving from 5 to 6 adds CHV_DOCe.
  c500->SetVersaoLeiaute(6);
  EXPECT_EQ(c500->TextoLinha(), kLinhaC500PisCofins + kChvDoce + "|");
  // Changing MTipoArquivo and then the version switches the record to the 27-field ICMS/IPI line
  // of version 13.
  c500->MTipoArquivo = TTipoArquivo::Fiscal;
  c500->SetVersaoLeiaute(13);
  EXPECT_EQ(c500->TextoLinha(), kLinhaC500Fiscal);
}

// ---------------------------------------------------------------------------
// Rendering errors: the builder's message wrapped with the record code, the failing
// field's position and the name of the field written there.

class BlocoCRenderingErrors : public testing::TestWithParam<CasoErro> {};

// Each case expects "Registro <code>, campo <position> (<name>): " followed by the builder text
// that Limite or Exatamente produces for the value and width.
TEST_P(BlocoCRenderingErrors, WrapsTheBuilderMessageWithTheRenderedName) {
  VerificaMensagem(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Mensagens, BlocoCRenderingErrors,
    testing::Values(
        CasoErro{"RC010CnpjMixedCaseName",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_C010>();
                   // 15 characters against a maximum of 14, and the name is written as declared:
                   // "Cnpj".
                   r->MCnpj = "123456780001990";
                   return r;
                 },
                 "Registro C010, campo 2 (Cnpj): " + Limite("123456780001990", 14)},
        CasoErro{"RC100ChvNfeOf43",
                 [](auto& d) {
                   auto* r = NovoC100(d);
                   // A view of the key: the record's texts view the line they were read from.
                   r->MChvNfe = std::string_view(kChvNfe).substr(1);
                   return r;
                 },
                 "Registro C100, campo 9 (CHV_NFE): " + Exatamente(kChvNfe.substr(1), 44)},
        CasoErro{"RC100NumDocOfTenDigits",
                 [](auto& d) {
                   auto* r = NovoC100(d);
                   // Ten digits against a maximum of 9.
                   r->MNumDoc = 1234567890;
                   return r;
                 },
                 "Registro C100, campo 8 (NUM_DOC): " + Limite("1234567890", 9)},
        CasoErro{"RC100CancelledStillChecksItsIdentification",
                 [](auto& d) {
                   // COD_SIT 2 writes only the identification, yet COD_MOD at field 5 is still
                   // held to exactly 2 characters.
                   auto* r = NovoC100(d, TTipoArquivo::PisCofins, 2);
                   r->MCodMod = "5";
                   return r;
                 },
                 "Registro C100, campo 5 (COD_MOD): " + Exatamente("5", 2)},
        CasoErro{"RC170AliqIcmsOverSix",
                 [](auto& d) {
                   auto* r = NovoC170(d, TTipoArquivo::PisCofins);
                   // 1000 is written "1000,00", 7 characters against a maximum of 6, and the
                   // message quotes the written text.
                   r->MAliqIcms = 1000;
                   return r;
                 },
                 "Registro C170, campo 14 (ALIQ_ICMS): " + Limite("1000,00", 6)},
        CasoErro{"RC170AliqIpiOverSix",
                 [](auto& d) {
                   auto* r = NovoC170(d, TTipoArquivo::PisCofins);
                   r->MAliqIpi = 1000;
                   return r;
                 },
                 "Registro C170, campo 23 (ALIQ_IPI): " + Limite("1000,00", 6)},
        CasoErro{"RC170CstPisOfOneCharacter",
                 [](auto& d) {
                   auto* r = NovoC170(d, TTipoArquivo::PisCofins);
                   // CST_PIS requires exactly 2 characters.
                   r->MCstPis = "1";
                   return r;
                 },
                 "Registro C170, campo 25 (CST_PIS): " + Exatamente("1", 2)},
        CasoErro{"RC170FiscalCodCtaOver255",
                 [](auto& d) {
                   auto* r = NovoC170(d, TTipoArquivo::Fiscal, 13);
                   // The string is static so the viewed text outlives the lambda, since the
                   // record's texts view storage they do not own. The message cuts the
                   // 256-character value to its first 200 characters followed by an ellipsis.
                   static const std::string longo(256, 'C');
                   r->MCodCta = longo;
                   return r;
                 },
                 "Registro C170, campo 37 (COD_CTA): " + Limite(std::string(200, 'C') + "…", 255)},
        CasoErro{"RC175PisCofinsAliqPisOverEight",
                 [](auto& d) {
                   auto* r = NovoC175PisCofins(d);
                   // 1234.5 is written "1234,5000", 9 characters against 8.
                   r->MAliqPis = 1234.5;
                   return r;
                 },
                 "Registro C175, campo 7 (ALIQ_PIS): " + Limite("1234,5000", 8)},
        CasoErro{"RC175VehicleCnpj",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_C175>();
                   // This CNPJ requires exactly 14 characters, unlike C010's, which has only a
                   // maximum width.
                   r->MCnpj = "1234567800019";
                   return r;
                 },
                 "Registro C175, campo 3 (CNPJ): " + Exatamente("1234567800019", 14)},
        CasoErro{"RC400EcfCxOverThree",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_C400>();
                   // 4 digits against a maximum of 3.
                   r->MEcfCx = 1000;
                   return r;
                 },
                 "Registro C400, campo 5 (ECF_CX): " + Limite("1000", 3)},
        CasoErro{"RC405CrzOverSix",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_C405>();
                   // 7 digits against a maximum of 6.
                   r->MCrz = 1000000;
                   return r;
                 },
                 "Registro C405, campo 4 (CRZ): " + Limite("1000000", 6)},
        CasoErro{"RC491CfopOfThree",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_C491>();
                   // CFOP requires exactly 4 characters.
                   r->MCfop = "510";
                   return r;
                 },
                 "Registro C491, campo 4 (CFOP): " + Exatamente("510", 4)},
        // The PIS/COFINS line writes SER 5th, where the declared (ICMS/IPI) order has COD_MOD.
        CasoErro{"RC500PisCofinsSerNamedByTheWrittenLine",
                 [](auto& d) {
                   auto* r = NovoC500(d, TTipoArquivo::PisCofins, 6);
                   // Five characters against a maximum of 4. The position and name come from the
                   // written line, not from the declared order, where position 5 is COD_MOD.
                   r->MSer = "12345";
                   return r;
                 },
                 "Registro C500, campo 5 (SER): " + Limite("12345", 4)},
        CasoErro{"RC500PisCofinsChvDoceOver44",
                 [](auto& d) {
                   auto* r = NovoC500(d, TTipoArquivo::PisCofins, 6);
                   // 45 characters in the PIS/COFINS field 15, which has only a maximum of 44.
                   r->vCHV_DOCe = kChvDoce + "1";
                   return r;
                 },
                 "Registro C500, campo 15 (CHV_DOCe): " + Limite(kChvDoce + "1", 44)},
        CasoErro{"RC500FiscalChvDoceExactLength",
                 [](auto& d) {
                   // The Fiscal CHV_DOCe at field 28 requires exactly 44 characters.
                   auto* r = NovoC500(d, TTipoArquivo::Fiscal, 14);
                   r->vCHV_DOCe = "1234567890";
                   return r;
                 },
                 "Registro C500, campo 28 (CHV_DOCe): " + Exatamente("1234567890", 44)},
        CasoErro{"RC500FiscalHashDocRef",
                 [](auto& d) {
                   // HASH_DOC_REF at field 35 is written from version 16 and requires exactly 32
                   // characters.
                   auto* r = NovoC500(d, TTipoArquivo::Fiscal, 16);
                   r->vHash_Doc_Ref = "ABC";
                   return r;
                 },
                 "Registro C500, campo 35 (HASH_DOC_REF): " + Exatamente("ABC", 32)}),
    NomeDoCaso{});

// Below the version of its tail, a C500 field that would break its rule is not written at all.
TEST(BlocoCC500Versao, FieldsOfALaterVersionAreNotWritten) {
  TEFD_Registros dono;
  // Version 5 has no field 15, so a 50-character key raises nothing and the line stays at 14
  // fields.
  auto* pisCofins = NovoC500(dono, TTipoArquivo::PisCofins, 5);
  pisCofins->vCHV_DOCe = std::string(50, '9');
  EXPECT_EQ(pisCofins->TextoLinha(), kLinhaC500PisCofins);
  // Version 14 stops at field 33, before HASH_DOC_REF, so the 3-character hash raises nothing.
  auto* fiscal = NovoC500(dono, TTipoArquivo::Fiscal, 14);
  fiscal->vHash_Doc_Ref = "ABC";
  EXPECT_EQ(fiscal->TextoLinha(), kLinhaC500Fiscal + kCaudaC500Versao14);
}

// ---------------------------------------------------------------------------
// Values by name: upper-cased on both sides before comparing.

class BlocoCReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

TEST_P(BlocoCReadCampoEspecial, AnswersTheFieldByName) {
  TEFD_Registros dono;
  // The record comes from VerificaCampo with the owner dono, and CampoEspecial must then give the
  // case's expected value for the case's name as well.
  const TEFD_RegistroBase* r = VerificaCampo(dono, GetParam());
  EXPECT_EQ(r->CampoEspecial(GetParam().campo), GetParam().valor);
}


// Factories shared by the lookup and numbering tests; each one builds its record in the owner it
// is given.
const Fabrica kC010 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_C010>();
  r->MCnpj = "12345678000199";
  r->MInd_Escri = "2";
  return r;
};
const Fabrica kC100 = [](TEFD_Registros& d) { return NovoC100(d); };
const Fabrica kC100Contabil = [](TEFD_Registros& d) { return NovoC100(d, TTipoArquivo::Contabil); };
const Fabrica kC170 = [](TEFD_Registros& d) { return NovoC170(d, TTipoArquivo::PisCofins); };
const Fabrica kC175PisCofins = [](TEFD_Registros& d) { return NovoC175PisCofins(d); };
// Version 5 PIS/COFINS and version 13 Fiscal, both below the versions that add fields to the C500
// line.
const Fabrica kC500PisCofins = [](TEFD_Registros& d) { return NovoC500(d, TTipoArquivo::PisCofins, 5); };
const Fabrica kC500Fiscal = [](TEFD_Registros& d) { return NovoC500(d, TTipoArquivo::Fiscal, 13); };

// Lookups ignore case, as "cnpj" and "Cnpj" show, and keep the member's type: COD_SIT is 32-bit
// and NUM_DOC is 64-bit. A name is answered whether or not the line writes it, as QUANT_BC_PIS,
// CFOP of C500 and CHV_DOCe at version 5 show. REG, another record's field, COD_ITEM of the
// PIS/COFINS C175 and Aliq_Pis_Quant give kNulo.
INSTANTIATE_TEST_SUITE_P(
    Campos, BlocoCReadCampoEspecial,
    testing::Values(
        CasoCampo{"RC010CnpjLowerCase", kC010, "cnpj", Variant(std::string("12345678000199"))},
        CasoCampo{"RC010CnpjAsDeclared", kC010, "Cnpj", Variant(std::string("12345678000199"))},
        CasoCampo{"RC010IndEscri", kC010, "IND_ESCRI", Variant(std::string("2"))},
        CasoCampo{"RC100CodSitIsAnInteger", kC100, "cod_sit", Variant(std::int32_t{0})},
        CasoCampo{"RC100NumDocIs64Bit", kC100, "NUM_DOC", Variant(std::int64_t{12345})},
        CasoCampo{"RC100DtDocIsADate", kC100, "Dt_Doc", Variant(EncodeDate(2025, 1, 15))},
        CasoCampo{"RC100VlMercUnrounded", kC100, "VL_MERC", Variant(1000.25)},
        CasoCampo{"RC100ContabilVlPisIsTheMember", kC100Contabil, "VL_PIS", Variant(16.5)},
        CasoCampo{"RC100ContabilVlCofinsSt", kC100Contabil, "vl_cofins_st", Variant(2.5)},
        CasoCampo{"RC100Unknown", kC100, "REG", kNulo},
        CasoCampo{"RC170FatConvLowerCase", kC170, "fat_conv", Variant(12.0)},
        CasoCampo{"RC170VlAbatNtInEveryLayout", kC170, "VL_ABAT_NT", Variant(3.5)},
        CasoCampo{"RC170QuantBcPisNeverWritten", kC170, "QUANT_BC_PIS", Variant(10.0)},
        CasoCampo{"RC170NumItem", kC170, "NUM_ITEM", Variant(std::int32_t{1})},
        CasoCampo{"RC170CstPisText", kC170, "cst_pis", Variant(std::string("01"))},
        CasoCampo{"RC170AliqPisQuantNotAnswered", kC170, "Aliq_Pis_Quant", kNulo},
        CasoCampo{"RC170ChvNfeNotItsField", kC170, "CHV_NFE", kNulo},
        CasoCampo{"RC175PisCofinsVlOpr", kC175PisCofins, "vl_opr", Variant(1000.25)},
        CasoCampo{"RC175PisCofinsCodItemNotAnswered", kC175PisCofins, "COD_ITEM", kNulo},
        CasoCampo{"RC500ChvDoceLowerCase", kC500PisCofins, "chv_doce", Variant(kChvDoce)},
        CasoCampo{"RC500OutrasDedUpperCase", kC500PisCofins, "OUTRAS_DED", Variant(2.5)},
        CasoCampo{"RC500CfopNeverWritten", kC500PisCofins, "cfop", Variant(std::string("5258"))},
        CasoCampo{"RC500PisCofinsAnswersIndOper", kC500PisCofins, "IND_OPER", Variant(std::string("0"))},
        CasoCampo{"RC500NumDocIs64Bit", kC500Fiscal, "NUM_DOC", Variant(std::int64_t{987654})},
        CasoCampo{"RC500CodModDocRef", kC500Fiscal, "COD_MOD_DOC_REF", Variant(std::int32_t{66})},
        CasoCampo{"RC500TpLigacao", kC500Fiscal, "TP_LIGACAO", Variant(std::int32_t{1})},
        CasoCampo{"RC500DtES", kC500Fiscal, "DT_E_S", Variant(EncodeDate(2025, 1, 12))},
        CasoCampo{"RC500ContabilStillAnswers", [](auto& d) { return NovoC500(d, TTipoArquivo::Contabil, 6); },
                  "SUB", Variant(std::string("0"))},
        CasoCampo{"RC500Unknown", kC500Fiscal, "CHV_NFE", kNulo}),
    NomeDoCaso{});

// Field numbers come from the declared names: C500 declares the ICMS/IPI order up to
// COD_GRUPO_TENSAO, whatever line it writes.
TEST(BlocoCNumeroCampo, DeclaredNamesGiveTheNumbers) {
  // Each case gives a name and its expected number, with -1 when the name has no number.
  const struct {
    Fabrica cria;
    const char* campo;
    int numero;
  } casos[] = {
      {kC010, "CNPJ", -1},
      {kC010, "Cnpj", -1},
      {kC100, "vl_merc", 16},
      {kC170, "qtd", 5},
      {kC170, "VL_ABAT_NT", 38},
      {kC170, "FAT_CONV", -1},
      {Criado<TEFD_Registro_C120>(), "NUM_DOC__IMP", 3},
      {Criado<TEFD_Registro_C120>(), "NUM_DOC_IMP", -1},
      {kC500PisCofins, "sub", 8},
      {kC500PisCofins, "COD_GRUPO_TENSAO", 27},
      {kC500PisCofins, "CHV_DOCE", -1},
      {kC500Fiscal, "CFOP", -1},
  };
  // C010's CNPJ has no number in either spelling, and FAT_CONV, though answered by name, has none
  // either. C120 numbers "NUM_DOC__IMP" at 3 but not "NUM_DOC_IMP". C500 numbers SUB at 8 and
  // COD_GRUPO_TENSAO at 27 even in the PIS/COFINS layout, while CHV_DOCE and CFOP get -1.
  for (const auto& c : casos) {
    TEFD_Registros dono;
    const auto* r = c.cria(dono);
    EXPECT_EQ(r->NumeroCampo(c.campo), c.numero) << CodigoRegistro(r->Reg()) << " " << c.campo;
  }
  TEFD_Registros dono;
  const auto* c500 = kC500PisCofins(dono);
  // NomeCampo follows the declared order, so position 5 of the PIS/COFINS C500 is COD_MOD although
  // that line writes SER there. Position 28 is past the declared names and gives an empty name.
  EXPECT_EQ(c500->NomeCampo(5), "COD_MOD");
  EXPECT_EQ(c500->NomeCampo(15), "VL_FORN");
  EXPECT_EQ(c500->NomeCampo(27), "COD_GRUPO_TENSAO");
  EXPECT_EQ(c500->NomeCampo(28), "");
  const auto* c170 = kC170(dono);
  // VL_ABAT_NT is declared at 38 even for the PIS/COFINS C170, which does not write it.
  EXPECT_EQ(c170->NomeCampo(38), "VL_ABAT_NT");
}

// ---------------------------------------------------------------------------
// Admitted children

TEST(BlocoCChildren, EachRecordAdmitsExactlyItsChildKinds) {
  // Each record kind, built bare or by a factory, is listed with every child kind it must admit;
  // any kind left out must be refused.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {Criado<TEFD_Registro_C001>(),
       {rgEFDC010, rgEFDC100, rgEFDC300, rgEFDC350, rgEFDC400, rgEFDC495, rgEFDC500, rgEFDC600, rgEFDC700, rgEFDC800,
        rgEFDC860}},
      {kC010, {rgEFDC100, rgEFDC380, rgEFDC400, rgEFDC490, rgEFDC860}},
      {kC100,
       {rgEFDC101, rgEFDC105, rgEFDC110, rgEFDC111PisCofins, rgEFDC120, rgEFDC130, rgEFDC140, rgEFDC160, rgEFDC165,
        rgEFDC170, rgEFDC175, rgEFDC185, rgEFDC186Fiscal, rgEFDC190, rgEFDC195}},
      {Criado<TEFD_Registro_C110>(), {rgEFDC111, rgEFDC112, rgEFDC113, rgEFDC114, rgEFDC115, rgEFDC116}},
      {Criado<TEFD_Registro_C111PisCofins>(), {}},
      {Criado<TEFD_Registro_C120>(), {}},
      {kC170,
       {rgEFDC171, rgEFDC172, rgEFDC173, rgEFDC174, rgEFDC175, rgEFDC176, rgEFDC177, rgEFDC178, rgEFDC179, rgEFDC180,
        rgEFDC181Fiscal}},
      {Criado<TEFD_Registro_C175>(), {}},
      {kC175PisCofins, {}},
      {Criado<TEFD_Registro_C380>(), {rgEFDC381, rgEFDC385}},
      {Criado<TEFD_Registro_C381>(), {}},
      {Criado<TEFD_Registro_C385>(), {}},
      {Criado<TEFD_Registro_C400>(), {rgEFDC405, rgEFDC490}},
      {Criado<TEFD_Registro_C405>(), {rgEFDC410, rgEFDC420, rgEFDC460, rgEFDC481, rgEFDC485, rgEFDC490}},
      {Criado<TEFD_Registro_C481>(), {}},
      {Criado<TEFD_Registro_C485>(), {}},
      {Criado<TEFD_Registro_C490PisCofins>(), {rgEFDC491, rgEFDC495}},
      {Criado<TEFD_Registro_C491>(), {}},
      {Criado<TEFD_Registro_C495>(), {}},
      {kC500PisCofins, {rgEFDC501, rgEFDC505, rgEFDC510, rgEFDC590}},
      {Criado<TEFD_Registro_C501>(), {}},
      {Criado<TEFD_Registro_C505>(), {}},
      {Criado<TEFD_Registro_C990>(), {}},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    // The expected list is sorted before it is compared, in order, with what TiposAdmitidos gives
    // for the record.
    const auto admitidos = TiposAdmitidos(dono, pai);
    // Any child a factory has already hung must point back to this record.
    for (const TEFD_RegistroBase* filho : pai->Itens()) EXPECT_EQ(filho->RegistroPai(), pai);
    auto esperados = c.filhos;
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(admitidos, esperados) << "children of " << CodigoRegistro(pai->Reg());
  }
  // Both C175 classes are of the one kind C175.
  TEFD_Registros dono;
  auto* c100 = NovoC100(dono);
  // Add returns the position: under C100 the vehicle C175 goes in at 0 and the PIS/COFINS C175 at
  // 1.
  EXPECT_EQ(c100->Itens().Add(dono.Novo<TEFD_Registro_C175>()), 0);
  EXPECT_EQ(c100->Itens().Add(NovoC175PisCofins(dono)), 1);
  // A kind outside the list is refused with EColecao, whose message names that kind.
  EXPECT_THROW_MSG(c100->Itens().Add(dono.Novo<TEFD_Registro_C490PisCofins>()), EColecao,
                   "Esta coleção não suporta registros do tipo C490");
}

// ---------------------------------------------------------------------------
// Merging a repeated tax detail into the first equal child (C405 and C490)

void PreencheC481(TEFD_Registro_C481& r) {
  // The four fillers set one key (CST, both rates, item, account, plus CFOP for C491 and C495) and
  // amounts of 100 with the tax at the rate, so 100 at 1.65 gives 1.65. Any two records filled by
  // the same filler are therefore equal details.
  r.MCstPis = "01";
  r.MAliqPis = 1.65;
  r.MAliqPisQuant = 0;
  r.MCodItem = "A1";
  r.MCodCta = "X";
  r.MVlBcPis = 100;
  r.MVlPis = 1.65;
  r.MVlItem = 100;
}
void PreencheC485(TEFD_Registro_C485& r) {
  r.MCstCofins = "01";
  r.MAliqCofins = 7.6;
  r.MAliqCofinsQuant = 0;
  r.MCodItem = "A1";
  r.MCodCta = "X";
  r.MVlBcCofins = 100;
  r.MVlCofins = 7.6;
  r.MVlItem = 100;
}
void PreencheC491(TEFD_Registro_C491& r) {
  r.MCodItem = "A1";
  r.MCstPis = "01";
  r.MCfop = "5102";
  r.MAliqPis = 1.65;
  r.MAliqPisQuant = 0;
  r.MCodCta = "X";
  r.MVlBcPis = 100;
  r.MVlPis = 1.65;
  r.MVlItem = 100;
}
void PreencheC495(TEFD_Registro_C495& r) {
  r.MCodItem = "A1";
  r.MCstCofins = "01";
  r.MCfop = "5102";
  r.MAliqCofins = 7.6;
  r.MAliqCofinsQuant = 0;
  r.MCodCta = "X";
  r.MVlBcCofins = 100;
  r.MVlCofins = 7.6;
  r.MVlItem = 100;
}

// Under a parent holding [a detail of the other tax, an equal detail, a second equal
// detail]: an equal one merges into the first only, adding its three values; one that
// differs in any part of the key merges nowhere; the parent's children never change.
template <class Pai, class F, class Outro>
void VerificaSoma(void (*preenche)(F&), void (*preencheOutro)(Outro&),
                  const std::vector<std::function<void(F&)>>& diferencas, std::array<double F::*, 3> somados) {
  // The other tax's detail goes in first, so the merge must pass over a child of another class.
  // primeiro and segundo are equal, so only the first match may absorb.
  TEFD_Registros dono;
  auto* pai = dono.Novo<Pai>();
  auto* outro = dono.Novo<Outro>();
  preencheOutro(*outro);
  auto* primeiro = dono.Novo<F>();
  preenche(*primeiro);
  auto* segundo = dono.Novo<F>();
  preenche(*segundo);
  pai->Itens().Add(outro);
  pai->Itens().Add(primeiro);
  pai->Itens().Add(segundo);
  const std::string linhaOutro = outro->TextoLinha();
  const std::string linhaSegundo = segundo->TextoLinha();
  const std::string nome = std::string(CodigoRegistro(pai->Reg())) + " merging " + std::string(CodigoRegistro(primeiro->Reg()));

  // Each difference changes one key part of an otherwise equal detail. That detail must not merge,
  // and the first detail's line must stay as it was.
  for (const auto& diferenca : diferencas) {
    auto* diferente = dono.Novo<F>();
    preenche(*diferente);
    diferenca(*diferente);
    const std::string linhaPrimeiro = primeiro->TextoLinha();
    EXPECT_FALSE(pai->SomaRegistroExistente(diferente)) << nome << ": " << diferente->TextoLinha();
    EXPECT_EQ(primeiro->TextoLinha(), linhaPrimeiro) << nome;
  }

  auto* igual = dono.Novo<F>();
  preenche(*igual);
  // The three summed members receive 10.5, 0.25 and 12, to be added into the first equal detail.
  igual->*somados[0] = 10.5;
  igual->*somados[1] = 0.25;
  igual->*somados[2] = 12;
  const std::string linhaIgual = igual->TextoLinha();
  EXPECT_TRUE(pai->SomaRegistroExistente(igual)) << nome;
  // For C481, for example, VL_BC_PIS goes from 100 to 110.5, VL_ITEM from 100 to 112 and VL_PIS
  // from 1.65 to 1.9. segundo still holds the starting values, so it serves as the reference for
  // the middle member.
  EXPECT_DOUBLE_EQ(primeiro->*somados[0], 100 + 10.5) << nome;
  EXPECT_DOUBLE_EQ(primeiro->*somados[2], 100 + 12) << nome;
  EXPECT_DOUBLE_EQ(primeiro->*somados[1], (segundo->*somados[1]) + 0.25) << nome;
  // segundo, outro and the merged record all keep their lines, the merged record stays without a
  // parent, and Itens stays at 3, so this merge adds no child.
  EXPECT_EQ(segundo->TextoLinha(), linhaSegundo) << nome;
  EXPECT_EQ(outro->TextoLinha(), linhaOutro) << nome;
  EXPECT_EQ(igual->TextoLinha(), linhaIgual) << nome;
  EXPECT_EQ(igual->RegistroPai(), nullptr) << nome;
  EXPECT_EQ(pai->Itens().Count(), 3) << nome;

  // A record of another class, or none, merges nowhere.
  EXPECT_FALSE(pai->SomaRegistroExistente(dono.Novo<TEFD_Registro_C381>())) << nome;
  EXPECT_FALSE(pai->SomaRegistroExistente(nullptr)) << nome;
}

TEST(BlocoCSomaRegistroExistente, MergesIntoTheFirstEqualDetailOfItsClass) {
  using C481 = TEFD_Registro_C481;
  using C485 = TEFD_Registro_C485;
  using C491 = TEFD_Registro_C491;
  using C495 = TEFD_Registro_C495;
  // The differences include "x" for account "X", a trailing space on the item and a rate of
  // 1.6500001. So key texts are compared with case and spaces, and a rate change of 0.0000001
  // already keeps two details apart.
  VerificaSoma<TEFD_Registro_C405, C481, C485>(PreencheC481, PreencheC485,
                                               {[](C481& r) { r.MCstPis = "02"; },
                                                [](C481& r) { r.MCodCta = "Y"; },
                                                [](C481& r) { r.MCodCta = "x"; },
                                                [](C481& r) { r.MCodItem = "A1 "; },
                                                [](C481& r) { r.MAliqPis = 1.6500001; },
                                                [](C481& r) { r.MAliqPisQuant = 0.01; }},
                                               {&C481::MVlBcPis, &C481::MVlPis, &C481::MVlItem});
  VerificaSoma<TEFD_Registro_C405, C485, C481>(PreencheC485, PreencheC481,
                                               {[](C485& r) { r.MCstCofins = "02"; },
                                                [](C485& r) { r.MCodCta = "Y"; },
                                                [](C485& r) { r.MCodItem = "A2"; },
                                                [](C485& r) { r.MAliqCofins = 7.61; },
                                                [](C485& r) { r.MAliqCofinsQuant = 0.01; }},
                                               {&C485::MVlBcCofins, &C485::MVlCofins, &C485::MVlItem});
  // Under C490, CFOP is part of the key too.
  VerificaSoma<TEFD_Registro_C490PisCofins, C491, C495>(PreencheC491, PreencheC495,
                                                        {[](C491& r) { r.MCstPis = "02"; },
                                                         [](C491& r) { r.MCodCta = "Y"; },
                                                         [](C491& r) { r.MCfop = "5405"; },
                                                         [](C491& r) { r.MCodItem = "A2"; },
                                                         [](C491& r) { r.MAliqPis = 0.65; },
                                                         [](C491& r) { r.MAliqPisQuant = 0.01; }},
                                                        {&C491::MVlBcPis, &C491::MVlPis, &C491::MVlItem});
  VerificaSoma<TEFD_Registro_C490PisCofins, C495, C491>(PreencheC495, PreencheC491,
                                                        {[](C495& r) { r.MCstCofins = "02"; },
                                                         [](C495& r) { r.MCodCta = "Y"; },
                                                         [](C495& r) { r.MCfop = "5405"; },
                                                         [](C495& r) { r.MCodItem = "A2"; },
                                                         [](C495& r) { r.MAliqCofins = 3; },
                                                         [](C495& r) { r.MAliqCofinsQuant = 0.01; }},
                                                        {&C495::MVlBcCofins, &C495::MVlCofins, &C495::MVlItem});
}

// What is written or counted beside the key does not keep two details apart.
TEST(BlocoCSomaRegistroExistente, ValuesOutsideTheKeyDoNotPreventTheMerge) {
  TEFD_Registros dono;
  auto* c405 = dono.Novo<TEFD_Registro_C405>();
  auto* existente = dono.Novo<TEFD_Registro_C481>();
  PreencheC481(*existente);
  c405->Itens().Add(existente);
  auto* novo = dono.Novo<TEFD_Registro_C481>();
  PreencheC481(*novo);
  // QUANT_BC_PIS differs but is outside the key. After the merge the existing line shows VL_ITEM
  // and VL_BC_PIS as 100 + 100 = 200 and VL_PIS as 1.65 + 1.65 = 3.30, with the quantity fields
  // still empty.
  novo->MQuantBcPis = 3;
  EXPECT_TRUE(c405->SomaRegistroExistente(novo));
  EXPECT_EQ(existente->TextoLinha(), "|C481|01|200,00|200,00|1,6500|||3,30|A1|X|");
}

// The edge cases across the two parents: each merges only its own details.
TEST(BlocoCSomaRegistroExistente, EachParentMergesOnlyItsOwnDetails) {
  TEFD_Registros dono;
  auto* c405 = dono.Novo<TEFD_Registro_C405>();
  auto* c490 = dono.Novo<TEFD_Registro_C490PisCofins>();
  auto* c491 = dono.Novo<TEFD_Registro_C491>();
  PreencheC491(*c491);
  c490->Itens().Add(c491);
  auto* c481 = dono.Novo<TEFD_Registro_C481>();
  PreencheC481(*c481);
  c405->Itens().Add(c481);

  auto* outroC491 = dono.Novo<TEFD_Registro_C491>();
  PreencheC491(*outroC491);
  auto* outroC481 = dono.Novo<TEFD_Registro_C481>();
  PreencheC481(*outroC481);
  // Equal details offered to the wrong parent, a C491 to C405 and a C481 to C490, both fail, and
  // the existing children keep VL_ITEM at 100.
  EXPECT_FALSE(c405->SomaRegistroExistente(outroC491));
  EXPECT_FALSE(c490->SomaRegistroExistente(outroC481));
  EXPECT_DOUBLE_EQ(c481->MVlItem, 100);
  EXPECT_DOUBLE_EQ(c491->MVlItem, 100);
  // Without an equal child, nothing merges.
  EXPECT_FALSE(dono.Novo<TEFD_Registro_C405>()->SomaRegistroExistente(outroC481));
}

// A class derived from a detail is that detail.
TEST(BlocoCSomaRegistroExistente, DerivedDetailsMergeAsTheirBase) {
  // The local class adds nothing to C481. The existing derived child first absorbs a plain C481
  // (VL_BC_PIS from 100 to 200) and then another derived one (up to 300).
  struct C481Derivado : TEFD_Registro_C481 {};
  TEFD_Registros dono;
  auto* c405 = dono.Novo<TEFD_Registro_C405>();
  auto* existente = dono.Novo<C481Derivado>();
  PreencheC481(*existente);
  c405->Itens().Add(existente);
  auto* novo = dono.Novo<TEFD_Registro_C481>();
  PreencheC481(*novo);
  EXPECT_TRUE(c405->SomaRegistroExistente(novo));
  EXPECT_DOUBLE_EQ(existente->MVlBcPis, 200);
  auto* novoDerivado = dono.Novo<C481Derivado>();
  PreencheC481(*novoDerivado);
  EXPECT_TRUE(c405->SomaRegistroExistente(novoDerivado));
  EXPECT_DOUBLE_EQ(existente->MVlBcPis, 300);
}

// Records of every other class answer false, as the base does.
TEST(BlocoCSomaRegistroExistente, OtherRecordsNeverMerge) {
  TEFD_Registros dono;
  // The C100 that the NovoC170 overload built and hung the item under. A second C170 offered to it
  // does not merge.
  TEFD_RegistroBase* c100 = NovoC170(dono, TTipoArquivo::PisCofins)->RegistroPai();
  EXPECT_FALSE(c100->SomaRegistroExistente(NovoC170(dono, nullptr, TTipoArquivo::PisCofins, 6)));
  auto* c380 = dono.Novo<TEFD_Registro_C380>();
  auto* c381 = dono.Novo<TEFD_Registro_C381>();
  c380->Itens().Add(c381);
  // C380 holds a C381, yet an offered C381 does not merge, even though both are left at their
  // defaults.
  EXPECT_FALSE(c380->SomaRegistroExistente(dono.Novo<TEFD_Registro_C381>()));
}

}  // namespace

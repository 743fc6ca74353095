/*
 * Tests the block-0 records of the EFD writer: each record is filled as a reader of an input file
 * would fill it. The tests then check the pipe-separated line it renders for each file kind and
 * layout version, and the error messages raised when a field breaks its width or content rule.
 * They also cover the values answered by field name, the child kinds each record admits, and the
 * two collections that merge 0500 and 0900 records from several files. The NovoXXXX helpers give
 * one fixed set of values so that expected lines can be written out literally, and each case
 * changes only a few fields. Every record is created through a TEFD_Registros owner, and the tests
 * keep only raw pointers to it.
 */
#include "efd/efd_bloco_0.h"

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

// ---------------------------------------------------------------------------
// Records filled as an input file would fill them

TEFD_Registro_0000* Novo0000(TEFD_Registros& dono, TTipoArquivo tipo) {
  // The same members render three layouts chosen by tipo: PIS/COFINS writes fourteen fields,
  // Fiscal writes fifteen with CPF, IE and IM, and Contabil writes only "|0000|".
  auto* r = dono.Novo<TEFD_Registro_0000>(tipo);
  // Rendered zero-padded to three characters as "006"; 1000 needs four and fails the width check.
  r->MCodVer = 6;
  r->MCodFin = 1;
  r->MTipo_Escrit = 0;
  // In the PIS/COFINS layout -1 renders as an empty fourth field, while 0 is written as "0".
  r->MInd_Sit_Esp = -1;
  // Dates render as DDMMYYYY, here "01012025" and "31012025".
  r->MDtIni = EncodeDate(2025, 1, 1);
  r->MDtFin = EncodeDate(2025, 1, 31);
  // Accented letters pass through rendering unchanged.
  r->MNome = "INDÚSTRIA AÇÃO LTDA";
  r->MCnpj = "12345678000199";
  r->MCpf = "12345678901";
  r->MUf = "SP";
  r->MIe = "110042490114";
  r->MCodMun = 3550308;
  r->MIm = "12345";
  r->MIndPerfil = "A";
  r->MIndAtiv = 2;
  // Rendered as two digits, "00"; 3 becomes "03".
  r->MInd_Nat_Pj = 0;
  return r;
}

TEFD_Registro_0100* Novo0100(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_0100>();
  r->MNome = "JOSÉ CONTADOR";
  r->MCpf = "12345678901";
  r->MCrc = "SP123456";
  // Stored as an int and rendered zero-padded to eight digits, "01310100".
  r->MCep = 1310100;
  r->MEndereco = "AV PAULISTA";
  r->MNum = "1000";
  r->MCompl = "SALA 1";
  r->MBairro = "BELA VISTA";
  r->MFone = "1133334444";
  r->MEmail = "c@x.com.br";
  r->MCodMun = 3550308;
  return r;
}

// versao picks the layout. Version 2 ends after COD_TIPO_CONT, and versions 3 and 4 add
// IND_REG_CUM. aproCred of 0 or -1 renders empty, and regCum of 0 renders an empty last field.
TEFD_Registro_0110* Novo0110(TEFD_Registros& dono, int versao, int aproCred, int regCum) {
  auto* r = dono.Novo<TEFD_Registro_0110>(versao);
  r->MCod_Inc_Trib = 1;
  r->MInd_Apro_Cred = aproCred;
  r->MCod_Tipo_Cont = 2;
  r->MInd_Reg_Cum = regCum;
  return r;
}

// SUFRAMA is written as stored in 0140, with no leading space, unlike 0150.
TEFD_Registro_0140* Novo0140(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_0140>();
  r->MCod_Est = "MATRIZ";
  r->MNome = "LOJA";
  r->MCnpj = "12345678000199";
  r->MUf = "SP";
  r->MIe = "110042490114";
  r->MCod_Mun = 3550308;
  r->MSuframa = "12345678";
  return r;
}

// "ISENTO" makes IE render empty, and the eight-character SUFRAMA gains a leading space in the
// line.
TEFD_Registro_0150* Novo0150(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_0150>();
  r->MCodPart = "F001";
  r->MNome = "FORNECEDOR";
  r->MCodPais = 1058;
  r->MCnpj = "11222333000181";
  r->MIe = "ISENTO";
  r->MCodMun = 3304557;
  r->MSuframa = "12345678";
  r->MEndereco = "RUA A";
  r->MNum = "10";
  r->MBairro = "CENTRO";
  return r;
}

// tipo and versao pick the layout. Only Fiscal from version 11 appends CEST, so PIS/COFINS version
// 12 and Fiscal version 10 render the same line.
TEFD_Registro_0200* Novo0200(TEFD_Registros& dono, TTipoArquivo tipo, int versao) {
  auto* r = dono.Novo<TEFD_Registro_0200>(tipo, versao);
  r->MCodItem = "P1";
  r->MDescrItem = "PARAFUSO";
  r->MCodBarra = "7891234567895";
  r->MUnidInv = "UN";
  r->MTipoItem = 0;
  r->MCodNcm = "73181500";
  r->MCodGen = 73;
  r->MCodLst = 1401;
  // Rendered with a comma and two decimals, "17,50".
  r->MAliqIcms = 17.5;
  r->MCodCest = "0100100";
  return r;
}

// Built with the default kind, Fiscal, which renders seven fields. Switching MTipoArquivo to
// PisCofins adds COD_CTA_REF and CNPJ_EST.
TEFD_Registro_0500* Novo0500(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_0500>();
  r->MDtAlt = EncodeDate(2024, 1, 1);
  r->MCodNatCc = "01";
  r->MIndCta = "A";
  r->MNivel = 5;
  r->MCodCta = "1.01.01.001";
  r->MNomeCta = "CAIXA";
  r->MCodCtaRef = "1.01.01.01.00";
  r->MCnpjEst = "12345678000199";
  return r;
}

// The twelve block values of a 0900 in layout order.
using R0900 = TEFD_Registro_0900;
// Pointers to members let Novo0900 assign the twelve values by index, so an initializer list in
// layout order maps onto the named members.
constexpr std::array<double R0900::*, 12> kValores0900 = {
    &R0900::MRec_Total_Bloco_A, &R0900::MRec_NRB_Bloco_A, &R0900::MRec_Total_Bloco_C, &R0900::MRec_NRB_Bloco_C,
    &R0900::MRec_Total_Bloco_D, &R0900::MRec_NRB_Bloco_D, &R0900::MRec_Total_Bloco_F, &R0900::MRec_NRB_Bloco_F,
    &R0900::MRec_Total_Bloco_I, &R0900::MRec_NRB_Bloco_I, &R0900::MRec_Total_Bloco_1, &R0900::MRec_NRB_Bloco_1};

TEFD_Registro_0900* Novo0900(TEFD_Registros& dono, const std::array<double, 12>& valores) {
  auto* r = dono.Novo<TEFD_Registro_0900>();
  // r->*p selects the member that p points to in r.
  for (std::size_t i = 0; i < valores.size(); ++i) r->*kValores0900[i] = valores[i];
  return r;
}

TEFD_Registro_0900* Novo0900(TEFD_Registros& dono) {
  // Totals and NRB values alternate. The rendered REC_TOTAL_PERIODO is 100.5+200+50+0.25+3+1000 =
  // 1353.75, and the rendered NRB total is 1+2+5+0.5+4+0.75 = 13.25.
  return Novo0900(dono, {100.5, 1, 200, 2, 50, 5, 0.25, 0.5, 3, 4, 1000, 0.75});
}

// ---------------------------------------------------------------------------
// Rendering

class Bloco0Rendering : public testing::TestWithParam<CasoLinha> {};

// Each CasoLinha gives a case name, a factory that fills a record in the given owner, and the line
// that record must render.
TEST_P(Bloco0Rendering, RendersTheLayoutOfItsKindAndVersion) {
  VerificaLinha(GetParam());
}

// NomeDoCaso{} is passed as the gtest name generator for the instantiated cases.
INSTANTIATE_TEST_SUITE_P(
    Registros, Bloco0Rendering,
    testing::Values(
        CasoLinha{"R0000PisCofinsNegativeSituationIsEmpty",
                  [](auto& d) { return Novo0000(d, TTipoArquivo::PisCofins); },
                  "|0000|006|0|||01012025|31012025|INDÚSTRIA AÇÃO LTDA|12345678000199|SP|3550308||00|2|"},
        CasoLinha{"R0000PisCofinsSituationZeroIsWritten",
                  [](auto& d) {
                    // TIPO_ESCRIT 1 with IND_SIT_ESP 0 fills the third through fifth fields: "1",
                    // "0", then the previous receipt number.
                    auto* r = Novo0000(d, TTipoArquivo::PisCofins);
                    r->MTipo_Escrit = 1;
                    r->MInd_Sit_Esp = 0;
                    r->MNum_Rec_Anterior = "RECIBO-ANTERIOR-1";
                    r->MInd_Nat_Pj = 3;
                    return r;
                  },
                  "|0000|006|1|0|RECIBO-ANTERIOR-1|01012025|31012025|INDÚSTRIA AÇÃO LTDA|12345678000199|SP|3550308||"
                  "03|2|"},
        CasoLinha{"R0000Fiscal", [](auto& d) { return Novo0000(d, TTipoArquivo::Fiscal); },
                  "|0000|006|1|01012025|31012025|INDÚSTRIA AÇÃO LTDA|12345678000199|12345678901|SP|110042490114|"
                  "3550308|12345||A|2|"},
        CasoLinha{"R0000ContabilOnlyItsCode", [](auto& d) { return Novo0000(d, TTipoArquivo::Contabil); }, "|0000|"},
        CasoLinha{"R0001", [](auto& d) { return d.template Novo<TEFD_Registro_0001>(); }, "|0001|0|"},
        CasoLinha{"R0100", [](auto& d) { return Novo0100(d); },
                  "|0100|JOSÉ CONTADOR|12345678901|SP123456||01310100|AV PAULISTA|1000|SALA 1|BELA VISTA|1133334444||"
                  "c@x.com.br|3550308|"},
        CasoLinha{"R0110Version2EndsWithTipoCont", [](auto& d) { return Novo0110(d, 2, 1, 1); }, "|0110|1|1|2|"},
        CasoLinha{"R0110Version2EmptyAproCred", [](auto& d) { return Novo0110(d, 2, 0, 1); }, "|0110|1||2|"},
        CasoLinha{"R0110Version3RegCumZeroIsEmpty", [](auto& d) { return Novo0110(d, 3, 1, 0); }, "|0110|1|1|2||"},
        CasoLinha{"R0110Version4RegCum", [](auto& d) { return Novo0110(d, 4, -1, 1); }, "|0110|1||2|1|"},
        CasoLinha{"R0140SuframaAsStored", [](auto& d) { return Novo0140(d); },
                  "|0140|MATRIZ|LOJA|12345678000199|SP|110042490114|3550308||12345678|"},
        CasoLinha{"R0150", [](auto& d) { return Novo0150(d); },
                  "|0150|F001|FORNECEDOR|1058|11222333000181|||3304557| 12345678|RUA A|10||CENTRO|"},
        CasoLinha{"R0190",
                  [](auto& d) {
                    // d has a dependent type inside a generic lambda, so calling the member
                    // template Novo needs the template keyword.
                    auto* r = d.template Novo<TEFD_Registro_0190>();
                    r->MUnid = "UN";
                    r->MDescr = "UNIDADE";
                    return r;
                  },
                  "|0190|UN|UNIDADE|"},
        CasoLinha{"R0200PisCofinsEndsWithAliqIcms", [](auto& d) { return Novo0200(d, TTipoArquivo::PisCofins, 12); },
                  "|0200|P1|PARAFUSO|7891234567895||UN|00|73181500||73||17,50|"},
        CasoLinha{"R0200FiscalVersion10WithoutCest", [](auto& d) { return Novo0200(d, TTipoArquivo::Fiscal, 10); },
                  "|0200|P1|PARAFUSO|7891234567895||UN|00|73181500||73||17,50|"},
        CasoLinha{"R0200FiscalVersion11WithCest", [](auto& d) { return Novo0200(d, TTipoArquivo::Fiscal, 11); },
                  "|0200|P1|PARAFUSO|7891234567895||UN|00|73181500||73||17,50|0100100|"},
        CasoLinha{"R0400",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_0400>();
                    r->MCodNat = "5102";
                    r->MDescrNat = "VENDA DE MERCADORIA";
                    return r;
                  },
                  "|0400|5102|VENDA DE MERCADORIA|"},
        CasoLinha{"R0450",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_0450>();
                    r->MCodInf = "1";
                    r->MTxt = "INFORMAÇÃO COMPLEMENTAR";
                    return r;
                  },
                  "|0450|1|INFORMAÇÃO COMPLEMENTAR|"},
        CasoLinha{"R0500DefaultKindIsFiscalWithSevenFields", [](auto& d) { return Novo0500(d); },
                  "|0500|01012024|01|A|5|1.01.01.001|CAIXA|"},
        CasoLinha{"R0500PisCofinsNineFields",
                  [](auto& d) {
                    // The layout is read from MTipoArquivo when the line is rendered, so changing
                    // it after creation switches 0500 to nine fields.
                    auto* r = Novo0500(d);
                    r->MTipoArquivo = TTipoArquivo::PisCofins;
                    return r;
                  },
                  "|0500|01012024|01|A|5|1.01.01.001|CAIXA|1.01.01.01.00|12345678000199|"},
        CasoLinha{"R0900TotalsSummedWhenRendered", [](auto& d) { return Novo0900(d); },
                  "|0900|100,50|1,00|200,00|2,00|50,00|5,00|0,25|0,50|3,00|4,00|1000,00|0,75|1353,75|13,25|"},
        CasoLinha{"R0900BlockAAndC", [](auto& d) { return Novo0900(d, {100.5, 0, 200, 0, 0, 0, 0, 0, 0, 0, 0, 0}); },
                  "|0900|100,50|0,00|200,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|300,50|0,00|"},
        CasoLinha{"R0990",
                  [](auto& d) {
                    // Rendered without padding as "57".
                    auto* r = d.template Novo<TEFD_Registro_0990>();
                    r->MQuantidade = 57;
                    return r;
                  },
                  "|0990|57|"}),
    NomeDoCaso{});

// An exempt IE is written empty in 0140 and 0150, whatever its case and blanks.
TEST(Bloco0Ie, ExemptIeRendersEmptyAnyOtherAsStored) {
  // The IE is trimmed of spaces and tabs and then compared without case to ISENTO or ISENTA.
  // "ISENTOS", "ISEN TO" and "  123" are kept exactly, leading blanks included, and an empty IE
  // stays empty.
  const struct {
    const char* ie;
    const char* campo;
  } casos[] = {
      {"ISENTO", ""},          {"isento", ""},           {"  Isento  ", ""},       {"\tISENTA ", ""},
      {"isenta", ""},          {"ISENTOS", "ISENTOS"},   {"ISEN TO", "ISEN TO"},   {"110042490114", "110042490114"},
      {"  123", "  123"},      {"", ""},
  };
  // A fresh owner per case keeps the records of one case apart from the next.
  for (const auto& c : casos) {
    TEFD_Registros dono;
    auto* r0140 = Novo0140(dono);
    r0140->MIe = c.ie;
    EXPECT_EQ(r0140->TextoLinha(),
              "|0140|MATRIZ|LOJA|12345678000199|SP|" + std::string(c.campo) + "|3550308||12345678|")
        << "IE \"" << c.ie << "\"";
    auto* r0150 = Novo0150(dono);
    r0150->MIe = c.ie;
    EXPECT_EQ(r0150->TextoLinha(),
              "|0150|F001|FORNECEDOR|1058|11222333000181||" + std::string(c.campo) + "|3304557| 12345678|RUA A|10||CENTRO|")
        << "IE \"" << c.ie << "\"";
    // The value answered by name is the stored one.
    EXPECT_EQ(r0150->ReadCampoEspecial("IE"), Variant(std::string(c.ie)));
    // 0140 declares its names in mixed case, so it is asked for "Ie" where 0150 is asked for "IE".
    EXPECT_EQ(r0140->ReadCampoEspecial("Ie"), Variant(std::string(c.ie)));
  }
}

// SUFRAMA of 0150: 8 characters get a space in front, making the 9 of its fixed width.
TEST(Bloco0Suframa, EightCharactersGetALeadingSpace) {
  // Trailing blanks are dropped before the length is judged, so "12345678  " also gains the space.
  // Nine characters stay as they are, and the count is of characters, not bytes.
  const struct {
    const char* suframa;
    const char* campo;
  } casos[] = {
      {"12345678", " 12345678"},
      {"12345678  ", " 12345678"},
      {"123456789", "123456789"},
      {"", ""},
      {"1234567ç", " 1234567ç"},  // eight characters, nine bytes
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    auto* r = Novo0150(dono);
    r->MSuframa = c.suframa;
    EXPECT_EQ(r->TextoLinha(), "|0150|F001|FORNECEDOR|1058|11222333000181|||3304557|" + std::string(c.campo) +
                                   "|RUA A|10||CENTRO|")
        << "SUFRAMA \"" << c.suframa << "\"";
    EXPECT_EQ(r->MSuframa, c.suframa);  // reading the property never changes the member
  }
}

// ---------------------------------------------------------------------------
// Rendering errors: the builder's message wrapped with the record code, the failing
// field's position and its name in the layout being rendered, also where the
// declared order differs from the rendered one.

class Bloco0RenderingErrors : public testing::TestWithParam<CasoErro> {};

// Each CasoErro gives a case name, a factory and the full message expected when rendering fails.
// For 0110 the name "Ind_Apro_Cred" keeps its declared mixed case.
TEST_P(Bloco0RenderingErrors, WrapsTheBuilderMessageWithTheRenderedName) {
  VerificaMensagem(GetParam());
}

// In the 0900 case each 9e16 renders as 17 digits plus ",00", which is 20 characters, while their
// sum 1.8e17 needs 18 digits plus ",00", which is 21.
INSTANTIATE_TEST_SUITE_P(
    Mensagens, Bloco0RenderingErrors,
    testing::Values(
        // The PIS/COFINS layout renders CNPJ 9th, where the declared order has UF.
        CasoErro{"R0000PisCofinsCnpjNamedByRenderedOrder",
                 [](auto& d) {
                   auto* r = Novo0000(d, TTipoArquivo::PisCofins);
                   // Thirteen digits against a CNPJ that must have exactly 14.
                   r->MCnpj = "1234567800019";
                   return r;
                 },
                 "Registro 0000, campo 9 (CNPJ): " + Exatamente("1234567800019", 14)},
        CasoErro{"R0000PisCofinsUf",
                 [](auto& d) {
                   auto* r = Novo0000(d, TTipoArquivo::PisCofins);
                   // One character where UF must have exactly 2.
                   r->MUf = "S";
                   return r;
                 },
                 "Registro 0000, campo 10 (UF): O string \"S\" é inválido. Seu tamanho precisa ser de exatamente 2 "
                 "caracteres."},
        CasoErro{"R0000PisCofinsNome",
                 [](auto& d) {
                   auto* r = Novo0000(d, TTipoArquivo::PisCofins);
                   // 101 characters, one over the NOME limit of 100.
                   r->MNome = std::string(101, 'N');
                   return r;
                 },
                 "Registro 0000, campo 8 (NOME): O string \"" + std::string(101, 'N') +
                     "\" ultrapassou o limite de 100 caracteres."},
        CasoErro{"R0000PisCofinsSuframaHasNoLeadingSpace",
                 [](auto& d) {
                   auto* r = Novo0000(d, TTipoArquivo::PisCofins);
                   // In 0000 eight characters are not padded, so SUFRAMA fails the nine-character
                   // rule that 0150 meets by adding a space.
                   r->MSuframa = "12345678";
                   return r;
                 },
                 "Registro 0000, campo 12 (SUFRAMA): O string \"12345678\" é inválido. Seu tamanho precisa ser de exatamente "
                 "9 caracteres."},
        CasoErro{"R0000FiscalCnpj",
                 [](auto& d) {
                   auto* r = Novo0000(d, TTipoArquivo::Fiscal);
                   // The Fiscal layout places CNPJ 7th, so the same fault is reported as campo 7.
                   r->MCnpj = "1234567800019";
                   return r;
                 },
                 "Registro 0000, campo 7 (CNPJ): " + Exatamente("1234567800019", 14)},
        CasoErro{"R0000CodVerOverThreeDigits",
                 [](auto& d) {
                   auto* r = Novo0000(d, TTipoArquivo::PisCofins);
                   r->MCodVer = 1000;
                   return r;
                 },
                 "Registro 0000, campo 2 (COD_VER): O string \"1000\" ultrapassou o limite de 3 caracteres."},
        CasoErro{"R0100Cpf",
                 [](auto& d) {
                   auto* r = Novo0100(d);
                   r->MCpf = "123";
                   return r;
                 },
                 "Registro 0100, campo 3 (CPF): O string \"123\" é inválido. Seu tamanho precisa ser de exatamente 11 "
                 "caracteres."},
        CasoErro{"R0110MixedCaseName", [](auto& d) { return Novo0110(d, 3, 12, 1); },
                 "Registro 0110, campo 3 (Ind_Apro_Cred): O string \"12\" ultrapassou o limite de 1 caracteres."},
        CasoErro{"R0150Cnpj",
                 [](auto& d) {
                   auto* r = Novo0150(d);
                   r->MCnpj = "1122233300018";
                   return r;
                 },
                 "Registro 0150, campo 5 (CNPJ): " + Exatamente("1122233300018", 14)},
        CasoErro{"R0150SuframaOfSevenCharacters",
                 [](auto& d) {
                   // Only exactly eight characters get the leading space, so seven still fail the
                   // nine-character rule.
                   auto* r = Novo0150(d);
                   r->MSuframa = "1234567";
                   return r;
                 },
                 "Registro 0150, campo 9 (SUFRAMA): O string \"1234567\" é inválido. Seu tamanho precisa ser de "
                 "exatamente 9 caracteres."},
        CasoErro{"R0190ControlCharacter",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_0190>();
                   r->MUnid = "UN";
                   // The tab is reported at position 4, counting from 1, and is shown escaped as
                   // \x09 in the message.
                   r->MDescr = "UNI\tDADE";
                   return r;
                 },
                 "Registro 0190, campo 3 (DESCR): O string \"UNI\\x09DADE\" possui um caracter inválido na posição 4."},
        CasoErro{"R0200UnidInv",
                 [](auto& d) {
                   auto* r = Novo0200(d, TTipoArquivo::PisCofins, 12);
                   // Seven characters against UNID_INV's limit of 6.
                   r->MUnidInv = "CAIXA12";
                   return r;
                 },
                 "Registro 0200, campo 6 (UNID_INV): O string \"CAIXA12\" ultrapassou o limite de 6 caracteres."},
        CasoErro{"R0500CodNatCcWithTheSpaceInItsName",
                 [](auto& d) {
                   auto* r = Novo0500(d);
                   // The message uses the layout's name with its inner space, "COD_ NAT_CC".
                   r->MCodNatCc = "123";
                   return r;
                 },
                 "Registro 0500, campo 3 (COD_ NAT_CC): O string \"123\" é inválido. Seu tamanho precisa ser de "
                 "exatamente 2 caracteres."},
        // CNPJ_EST lies beyond the six declared names; the layout still names it.
        CasoErro{"R0500BeyondTheDeclaredNames",
                 [](auto& d) {
                   auto* r = Novo0500(d);
                   r->MTipoArquivo = TTipoArquivo::PisCofins;
                   // Fifteen characters against CNPJ_EST's limit of 14.
                   r->MCnpjEst = "123456780001990";
                   return r;
                 },
                 "Registro 0500, campo 9 (CNPJ_EST): O string \"123456780001990\" ultrapassou o limite de 14 caracteres."},
        // Each block value fits in 20 characters; their sum does not.
        CasoErro{"R0900TotalOverItsWidth",
                 [](auto& d) { return Novo0900(d, {9e16, 0, 9e16, 0, 0, 0, 0, 0, 0, 0, 0, 0}); },
                 "Registro 0900, campo 14 (REC_TOTAL_PERIODO): O string \"180000000000000000,00\" ultrapassou o limite "
                 "de 20 caracteres."}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Values by name

class Bloco0ReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

// VerificaCampo returns the built record, and the const CampoEspecial must also answer the
// expected value for the name.
TEST_P(Bloco0ReadCampoEspecial, AnswersTheFieldByName) {
  TEFD_Registros dono;
  const TEFD_RegistroBase* r = VerificaCampo(dono, GetParam());
  EXPECT_EQ(r->CampoEspecial(GetParam().campo), GetParam().valor);
}


// These factories are shared by the name suite and the children test, so their values match the
// cases above.
const Fabrica k0000 = [](TEFD_Registros& d) { return Novo0000(d, TTipoArquivo::PisCofins); };
const Fabrica k0100 = [](TEFD_Registros& d) { return Novo0100(d); };
// Version 3 with regCum 2, so IND_REG_CUM is present and answers 2.
const Fabrica k0110 = [](TEFD_Registros& d) { return Novo0110(d, 3, 1, 2); };
const Fabrica k0140 = [](TEFD_Registros& d) { return Novo0140(d); };
const Fabrica k0150 = [](TEFD_Registros& d) { return Novo0150(d); };
const Fabrica k0200 = [](TEFD_Registros& d) { return Novo0200(d, TTipoArquivo::Fiscal, 12); };
const Fabrica k0500 = [](TEFD_Registros& d) { return Novo0500(d); };
const Fabrica k0900 = [](TEFD_Registros& d) { return Novo0900(d); };

// kNulo is the answer for an unknown name. An unset text member such as COD_PART answers an empty
// string, not kNulo. 0150 answers SUFRAMA padded to " 12345678", while IE is answered as stored.
// 0200 answers no CEST even though the member is set. 0900 answers the computed totals 1353.75 and
// 13.25.
INSTANTIATE_TEST_SUITE_P(
    Campos, Bloco0ReadCampoEspecial,
    testing::Values(
        // 0000 upper-cases the given name.
        CasoCampo{"R0000CodVerLowerCase", k0000, "cod_ver", Variant(std::int32_t{6})},
        CasoCampo{"R0000TipoEscritMixedCase", k0000, "Tipo_Escrit", Variant(std::int32_t{0})},
        CasoCampo{"R0000IndSitEsp", k0000, "ind_sit_esp", Variant(std::int32_t{-1})},
        CasoCampo{"R0000CodMun", k0000, "COD_MUN", Variant(std::int32_t{3550308})},
        CasoCampo{"R0000DtFinIsADate", k0000, "dt_fin", Variant(EncodeDate(2025, 1, 31))},
        CasoCampo{"R0000Cnpj", k0000, "Cnpj", Variant(std::string("12345678000199"))},
        CasoCampo{"R0000IndPerfil", k0000, "IND_PERFIL", Variant(std::string("A"))},
        CasoCampo{"R0000CodPartIsEmptyText", k0000, "cod_part", Variant(std::string())},
        CasoCampo{"R0000Unknown", k0000, "REG", kNulo},
        // The others compare the name exactly.
        CasoCampo{"R0001", [](auto& d) { return d.template Novo<TEFD_Registro_0001>(); }, "IND_MOV",
                  Variant(std::int32_t{0})},
        CasoCampo{"R0001LowerCaseUnknown", [](auto& d) { return d.template Novo<TEFD_Registro_0001>(); }, "ind_mov",
                  kNulo},
        CasoCampo{"R0100Cep", k0100, "CEP", Variant(std::int32_t{1310100})},
        CasoCampo{"R0100End", k0100, "END", Variant(std::string("AV PAULISTA"))},
        CasoCampo{"R0100LowerCaseUnknown", k0100, "cep", kNulo},
        CasoCampo{"R0110DeclaredMixedCase", k0110, "Ind_Reg_Cum", Variant(std::int32_t{2})},
        CasoCampo{"R0110UpperCaseUnknown", k0110, "COD_INC_TRIB", kNulo},
        CasoCampo{"R0140CodMun", k0140, "Cod_Mun", Variant(std::int32_t{3550308})},
        CasoCampo{"R0140Suframa", k0140, "Suframa", Variant(std::string("12345678"))},
        CasoCampo{"R0140UpperCaseUnknown", k0140, "COD_MUN", kNulo},
        CasoCampo{"R0150SuframaAsThePropertyAnswers", k0150, "SUFRAMA", Variant(std::string(" 12345678"))},
        CasoCampo{"R0150CodPais", k0150, "COD_PAIS", Variant(std::int32_t{1058})},
        CasoCampo{"R0150LowerCaseUnknown", k0150, "suframa", kNulo},
        CasoCampo{"R0200CodLstIsTheMember", k0200, "COD_LST", Variant(std::int32_t{1401})},
        CasoCampo{"R0200AliqIcms", k0200, "ALIQ_ICMS", Variant(17.5)},
        CasoCampo{"R0200TipoItem", k0200, "TIPO_ITEM", Variant(std::int32_t{0})},
        CasoCampo{"R0200CestNotAnswered", k0200, "CEST", kNulo},
        CasoCampo{"R0500CodNatCcWithSpace", k0500, "COD_ NAT_CC", Variant(std::string("01"))},
        CasoCampo{"R0500CodNatCcWithoutSpace", k0500, "COD_NAT_CC", kNulo},
        CasoCampo{"R0500DtAlt", k0500, "DT_ALT", Variant(EncodeDate(2024, 1, 1))},
        CasoCampo{"R0500Nivel", k0500, "NIVEL", Variant(std::int32_t{5})},
        CasoCampo{"R0500CnpjEst", k0500, "CNPJ_EST", Variant(std::string("12345678000199"))},
        CasoCampo{"R0900BlockValue", k0900, "REC_NRB_BLOCO_I", Variant(4.0)},
        CasoCampo{"R0900TotalPeriodo", k0900, "REC_TOTAL_PERIODO", Variant(1353.75)},
        CasoCampo{"R0900TotalNrbPeriodo", k0900, "REC_TOTAL_NRB_PERIODO", Variant(13.25)},
        CasoCampo{"R0900LowerCaseUnknown", k0900, "rec_total_periodo", kNulo},
        CasoCampo{"R0990",
                  [](auto& d) {
                    // QTD_LIN_0 answers the member as an int.
                    auto* r = d.template Novo<TEFD_Registro_0990>();
                    r->MQuantidade = 12;
                    return r;
                  },
                  "QTD_LIN_0", Variant(std::int32_t{12})},
        CasoCampo{"R0990LowerCaseUnknown", [](auto& d) { return d.template Novo<TEFD_Registro_0990>(); },
                  "qtd_lin_0", kNulo}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Admitted children

TEST(Bloco0Children, EachRecordAdmitsExactlyItsChildKinds) {
  // Each case pairs a factory with the exact set of child kinds its record must admit. An empty
  // vector means the record admits none.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {k0000,
       {rgEFD0001, rgEFD0990, rgEFDA001, rgEFDA990, rgEFDC001, rgEFDC990, rgEFDF001, rgEFDD001, rgEFDD990,
        rgEFDE001, rgEFDE990, rgEFDG001, rgEFDG990, rgEFDH001, rgEFDH990, rgEFD1001, rgEFD1990, rgEFD9001,
        rgEFD9990, rgEFDM001, rgEFDM990, rgEFDK001, rgEFDK990, rgEFDB001, rgEFDB990, rgEFDI001, rgEFDI990,
        rgEFDP001, rgEFDP990}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_0001>(); },
       {rgEFD0002, rgEFD0005, rgEFD0015, rgEFD0100, rgEFD0110, rgEFD0140, rgEFD0150, rgEFD0190, rgEFD0200,
        rgEFD0300, rgEFD0400, rgEFD0450, rgEFD0460, rgEFD0500, rgEFD0600, rgEFD0900, rgEFD0111}},
      // The last four, kept as their lines were written, among the establishment's own.
      {k0140, {rgEFD0150, rgEFD0190, rgEFD0200, rgEFD0400, rgEFD0450, rgEFD0145, rgEFD0205, rgEFD0206, rgEFD0208}},
      {k0150, {rgEFD0175}},
      {k0200, {rgEFD0205, rgEFD0206, rgEFD0210, rgEFD0220, rgEFD0221}},
      {k0100, {}},
      {k0110, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_0190>(); }, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_0400>(); }, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_0450>(); }, {}},
      {k0500, {}},
      {k0900, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_0990>(); }, {}},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    const auto admitidos = TiposAdmitidos(dono, pai);
    // Every child already under the parent must point back to it as RegistroPai.
    for (const TEFD_RegistroBase* filho : pai->Itens()) {
      EXPECT_EQ(filho->RegistroPai(), pai);
    }
    auto esperados = c.filhos;
    // The expected lists are written in layout order, so they are sorted before comparison with
    // the admitted kinds.
    std::sort(esperados.begin(), esperados.end());
    EXPECT_EQ(admitidos, esperados) << "children of " << CodigoRegistro(pai->Reg());
  }
}

// ---------------------------------------------------------------------------
// Lists of block 0 data from several files

TEST(ColecaoRegistro0500, LeavesOutChartsEqualInAccountDateAndReference) {
  TEFD_Registros dono;
  TColecaoRegistro0500 lista;
  // A null pointer is refused with false and leaves the list empty.
  EXPECT_FALSE(lista.Adicionar(nullptr));
  EXPECT_EQ(lista.Count(), 0);

  auto* primeiro = Novo0500(dono);
  EXPECT_TRUE(lista.Adicionar(primeiro));

  // Only account code, change date and reference account decide equality. A different name, nature
  // and establishment CNPJ still count as a copy of the first.
  auto* mesmoNomeDiferente = Novo0500(dono);
  mesmoNomeDiferente->MNomeCta = "OUTRO NOME";
  mesmoNomeDiferente->MCodNatCc = "02";
  mesmoNomeDiferente->MCnpjEst = "99999999000199";
  // Adicionar reports true for a copy but does not store it, so the count stays 1.
  EXPECT_TRUE(lista.Adicionar(mesmoNomeDiferente));  // true, yet left out
  EXPECT_EQ(lista.Count(), 1);
  EXPECT_EQ(lista.get(0), primeiro);

  // Each change alone makes a record distinct from the first. An empty reference differs from a
  // filled one, and a trailing blank in the account code differs too.
  const std::function<void(TEFD_Registro_0500&)> diferencas[] = {
      [](auto& r) { r.MCodCtaRef = "1.01.01.02.00"; },
      [](auto& r) { r.MCodCtaRef = ""; },
      [](auto& r) { r.MDtAlt = EncodeDate(2024, 1, 2); },
      [](auto& r) { r.MCodCta = "1.01.01.002"; },
      [](auto& r) { r.MCodCta = "1.01.01.001 "; },  // compared exactly, blanks included
  };
  std::vector<TEFD_Registro_0500*> esperados = {primeiro};
  for (const auto& muda : diferencas) {
    auto* r = Novo0500(dono);
    muda(*r);
    EXPECT_TRUE(lista.Adicionar(r));
    esperados.push_back(r);
  }
  ASSERT_EQ(lista.Count(), static_cast<int>(esperados.size()));
  for (int i = 0; i < lista.Count(); ++i) EXPECT_EQ(lista.get(i), esperados[static_cast<std::size_t>(i)]);

  // An unchanged copy is again accepted but not stored, so the count stays at 6.
  EXPECT_TRUE(lista.Adicionar(Novo0500(dono)));  // a third copy of the first
  EXPECT_EQ(lista.Count(), static_cast<int>(esperados.size()));
  // Index 6 equals Count(), one past the last entry, and the message carries that index.
  EXPECT_THROW_MSG(lista.get(lista.Count()), EListaIndice, "List index out of bounds (6)");
}

TEST(ColecaoRegistro0900, RetornaUnicoSumsEachBlockValue) {
  TEFD_Registros dono;
  TColecaoRegistro0900 lista;

  // On an empty list the merged record has every block value and both totals at zero.
  const auto* vazio = lista.retornaUnico(dono);
  EXPECT_EQ(vazio->TextoLinha(), "|0900|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|");

  // The second record's values are ten times the first's, except the last one, 120.25.
  auto* primeiro = Novo0900(dono, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  auto* segundo = Novo0900(dono, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120.25});
  EXPECT_TRUE(lista.Adicionar(primeiro));
  EXPECT_TRUE(lista.Adicionar(segundo));
  EXPECT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.get(1), segundo);

  const std::size_t antes = dono.Quantidade();
  // Each value is summed position by position, for example 1+10 = 11 and 12+120.25 = 132.25. The
  // totals then follow: 11+33+55+77+99+121 = 396 and 22+44+66+88+110+132.25 = 462.25.
  const auto* unico = lista.retornaUnico(dono);
  EXPECT_EQ(dono.Quantidade(), antes + 1);  // a new record, owned by the run
  EXPECT_NE(unico, primeiro);
  EXPECT_NE(unico, segundo);
  EXPECT_EQ(unico->TextoLinha(),
            "|0900|11,00|22,00|33,00|44,00|55,00|66,00|77,00|88,00|99,00|110,00|121,00|132,25|396,00|462,25|");
  EXPECT_EQ(primeiro->MRec_NRB_Bloco_1, 12);  // the items are left as they were
  EXPECT_THROW_MSG(lista.get(2), EListaIndice, "List index out of bounds (2)");
}

}  // namespace

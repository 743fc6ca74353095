/*
 * Tests the block A records, A001 through A990. Helpers fill A100 and A170 as an input file would,
 * and the cases check several behaviours: the rendered line, and positions emptied for a cancelled
 * document or under CST 3. They also cover the builder error wrapped with position and name,
 * values read by name, and NumeroCampo and NomeCampo against the declared names. The last group
 * covers the child kinds each record admits and a refused child. Records are held by pointer and
 * created through a TEFD_Registros owner. One test renders a single A170 repeatedly to show that
 * rendering changes no member.
 */
#include "efd/efd_bloco_A.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "CasosRegistro.h"
#include "RegistroTeste.h"
#include "common/Texto.h"
#include "test_helpers.h"

namespace {

// The record's texts view their lines: these outlive the records that view them.
const std::string kSessenta(60, '9');
// This is one character past NUM_DOC's limit of 60, so rendering fails, while kSessenta at exactly
// 60 renders.
const std::string kSessentaEUm(61, '9');
// This is too long for CHV_NFSE. It is used only where that position is ignored, so it never
// reaches the line.
const std::string kChaveLonga(61, 'C');

// ---------------------------------------------------------------------------
// Records filled as an input file would fill them

TEFD_Registro_A100* NovoA100(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_A100>();
  // Indicators, series and document number are text and render as given. COD_SIT is numeric and
  // renders padded to two digits, so 0 becomes 00.
  r->MInd_Oper = "1";
  r->MInd_Emit = "0";
  r->MCod_Part = "PART01";
  r->MCod_Sit = 0;
  r->MSer = "A";
  r->MSub = "1";
  r->MNum_Doc = "000123";
  r->MChv_Nfse = "NFSE-ABC";
  // This date renders as 15012025, and the service date as 10012025.
  r->MDt_Doc = EncodeDate(2025, 1, 15);
  r->MDt_Exe_Serv = EncodeDate(2025, 1, 10);
  r->MVl_Doc = 1000;
  r->MInd_Pgto = "1";
  r->MVl_Desc = 10.5;
  // The PIS and COFINS base is the 1000 document value less the 10.5 discount, rendered as 989,50.
  r->MVl_Bc_Pis = 989.5;
  r->MVl_Pis = 6.43;
  r->MVl_Bc_Cofins = 989.5;
  r->MVl_Cofins = 29.69;
  r->MVl_Pis_Ret = 0.5;
  r->MVl_Cofins_Ret = 1.25;
  r->MVl_Iss = 50;
  return r;
}

// This is the line NovoA100 must render: 21 fields counting REG, with amounts in two decimals and
// a comma.
const std::string kLinhaA100 =
    "|A100|1|0|PART01|00|A|1|000123|NFSE-ABC|15012025|10012025|1000,00|1|10,50|989,50|6,43|989,50|29,69|0,50|1,25|"
    "50,00|";

TEFD_Registro_A170* NovoA170(TEFD_Registros& dono) {
  auto* r = dono.Novo<TEFD_Registro_A170>();
  // The item number renders zero-padded to four digits, 0001. A value of 10000 breaks the limit.
  r->MNum_Item = 1;
  r->MCod_Item = "SERV01";
  r->MDescr_Compl = "CONSULTORIA";
  r->MVl_Item = 1000;
  r->MVl_Desc = 10;
  r->MNat_Bc_Cred = "03";
  r->MInd_Orig_Cred = "0";
  // CSTs are integers rendered as two digits, so 1 becomes 01.
  r->MCst_Pis = 1;
  r->MVl_Bc_Pis = 990;
  r->MAliq_Pis = 1.65;
  r->MVl_Pis = 16.34;
  r->MCst_Cofins = 1;
  r->MVl_Bc_Cofins = 990;
  r->MAliq_Cofins = 7.6;
  r->MVl_Cofins = 75.24;
  r->MCod_Cta = "3.01.01";
  r->MCod_Ccus = "CC1";
  // CFOP is kept in the record and answered by name, yet it is absent from the rendered line,
  // which ends at COD_CCUS as field 18. NumeroCampo does not find it either.
  r->MCfop = "5933";
  return r;
}

// ---------------------------------------------------------------------------
// Rendering

class BlocoARendering : public testing::TestWithParam<CasoLinha> {};

TEST_P(BlocoARendering, RendersItsLayout) {
  VerificaLinha(GetParam());
}

// A001 and A010 leave unset text empty. A fresh A100 writes COD_SIT as 00, leaves dates and texts
// empty, and writes all nine amounts as 0,00.
INSTANTIATE_TEST_SUITE_P(
    Registros, BlocoARendering,
    testing::Values(
        CasoLinha{"RA001Fresh", [](auto& d) { return d.template Novo<TEFD_Registro_A001>(); }, "|A001||"},
        CasoLinha{"RA001WithoutMovement",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_A001>();
                    r->MIndMov = "1";
                    return r;
                  },
                  "|A001|1|"},
        CasoLinha{"RA010EmptyCnpj", [](auto& d) { return d.template Novo<TEFD_Registro_A010>(); }, "|A010||"},
        CasoLinha{"RA010",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_A010>();
                    r->MCnpj = "12345678000199";
                    return r;
                  },
                  "|A010|12345678000199|"},
        CasoLinha{"RA100Fresh", [](auto& d) { return d.template Novo<TEFD_Registro_A100>(); },
                  "|A100||||00|||||||0,00||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        CasoLinha{"RA100", [](auto& d) { return NovoA100(d); }, kLinhaA100},
        CasoLinha{"RA100NumDocOfSixtyCharacters",
                  [](auto& d) {
                    // This bare record has only NUM_DOC set, at exactly the 60-character limit.
                    auto* r = d.template Novo<TEFD_Registro_A100>();
                    r->MNum_Doc = kSessenta;
                    return r;
                  },
                  "|A100||||00|||" + std::string(60, '9') + "||||0,00||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"},
        // A cancelled document: whoever reads it ignores positions 9 to 21, which are
        // then written empty whatever they hold, even a text too long for its field.
        CasoLinha{"RA100CancelledIgnoresNineToTwentyOne",
                  [](auto& d) {
                    auto* r = NovoA100(d);
                    r->MCod_Sit = 2;
                    r->MChv_Nfse = kChaveLonga;
                    // Positions 9 to 21 run from CHV_NFSE through VL_ISS, the 13 fields after
                    // NUM_DOC. Code 2 still renders as 02 at position 5.
                    constexpr std::array<int, 13> cancelado = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
                    r->CamposIgnorados(cancelado);
                    return r;
                  },
                  "|A100|1|0|PART01|02|A|1|000123||||||||||||||"},
        CasoLinha{"RA170FreshEighteenFields", [](auto& d) { return d.template Novo<TEFD_Registro_A170>(); },
                  "|A170|0000|||0,00|0,00|||00|0,00|0,00|0,00|00|0,00|0,00|0,00|||"},
        CasoLinha{"RA170", [](auto& d) { return NovoA170(d); },
                  "|A170|0001|SERV01|CONSULTORIA|1000,00|10,00|03|0|01|990,00|1,65|16,34|01|990,00|7,60|75,24|3.01.01|"
                  "CC1|"},
        // The PIS rate has no width limit; the COFINS rate at most six characters.
        CasoLinha{"RA170PisRateWithoutLimit",
                  [](auto& d) {
                    auto* r = NovoA170(d);
                    r->MAliq_Pis = 1000;
                    // The value 999.99 renders as 999,99, exactly six characters. A COFINS rate of
                    // 1000 would render 1000,00 and fail.
                    r->MAliq_Cofins = 999.99;
                    return r;
                  },
                  "|A170|0001|SERV01|CONSULTORIA|1000,00|10,00|03|0|01|990,00|1000,00|16,34|01|990,00|999,99|75,24|"
                  "3.01.01|CC1|"},
        CasoLinha{"RA990",
                  [](auto& d) {
                    auto* r = d.template Novo<TEFD_Registro_A990>();
                    r->MQuantidade = 9;
                    return r;
                  },
                  "|A990|9|"}),
    NomeDoCaso{});

// A170 under a CST of 3 writes the tax's base and rate empty and its value as 0,00,
// whatever the members hold; each tax follows its own CST. One record renders every
// case in turn, as a record reused line after line would.
TEST(BlocoA170Cst, CstThreeEmptiesBaseAndRateAndZeroesTheValue) {
  // Each case holds the two CSTs and the four fields each tax must render: CST, base, rate and
  // value. Running case 3/1 and then 1/1 shows that a CST-3 render leaves nothing behind for the
  // next one. CSTs 2, 4 and 0 keep their base, rate and value.
  const struct {
    int cstPis;
    int cstCofins;
    const char* pis;     // fields 9 to 12
    const char* cofins;  // fields 13 to 16
  } casos[] = {
      {3, 1, "03|||0,00", "01|100,00|7,60|7,60"},
      {1, 1, "01|100,00|0,65|0,65", "01|100,00|7,60|7,60"},
      {1, 3, "01|100,00|0,65|0,65", "03|||0,00"},
      {3, 3, "03|||0,00", "03|||0,00"},
      {2, 4, "02|100,00|0,65|0,65", "04|100,00|7,60|7,60"},
      {0, 0, "00|100,00|0,65|0,65", "00|100,00|7,60|7,60"},
  };
  TEFD_Registros dono;
  // One record serves every case. Only NUM_ITEM is set outside the loop, rendering 0002, so every
  // non-tax field stays empty or 0,00.
  auto* r = dono.Novo<TEFD_Registro_A170>();
  r->MNum_Item = 2;
  for (const auto& c : casos) {
    r->MCst_Pis = c.cstPis;
    // The same base, rate and value are set each time, and 0.65 renders as 0,65.
    r->MVl_Bc_Pis = 100;
    r->MAliq_Pis = 0.65;
    r->MVl_Pis = 0.65;
    r->MCst_Cofins = c.cstCofins;
    r->MVl_Bc_Cofins = 100;
    r->MAliq_Cofins = 7.6;
    r->MVl_Cofins = 7.6;
    // Under CST 3 the tax renders as 03|||0,00 even though its members still hold 100, 0.65 and
    // 0.65.
    EXPECT_EQ(r->TextoLinha(), "|A170|0002|||0,00|0,00|||" + std::string(c.pis) + "|" + c.cofins + "|||")
        << "CST " << c.cstPis << "/" << c.cstCofins;
    EXPECT_EQ(r->MVl_Pis, 0.65);  // rendering changes no member
  }
}

// ---------------------------------------------------------------------------
// Rendering errors: the builder's message wrapped with the record code, the failing
// field's position and its name.

class BlocoARenderingErrors : public testing::TestWithParam<CasoErro> {};

TEST_P(BlocoARenderingErrors, WrapsTheBuilderMessageWithTheFieldName) {
  VerificaMensagem(GetParam());
}

// Exact-length fields and maximum-length fields word the error differently. The first says "é
// inválido" with the required size, and the second says "ultrapassou o limite" with the maximum.
INSTANTIATE_TEST_SUITE_P(
    Mensagens, BlocoARenderingErrors,
    testing::Values(
        CasoErro{"RA010CnpjNotFourteen",
                 [](auto& d) {
                   auto* r = d.template Novo<TEFD_Registro_A010>();
                   // These thirteen digits fail, since A010 requires exactly 14. An empty CNPJ
                   // renders without error, as RA010EmptyCnpj shows.
                   r->MCnpj = "1234567800019";
                   return r;
                 },
                 "Registro A010, campo 2 (Cnpj): O string \"1234567800019\" é inválido. Seu tamanho precisa ser de "
                 "exatamente 14 caracteres."},
        CasoErro{"RA100NumDocOfSixtyOneCharacters",
                 [](auto& d) {
                   auto* r = NovoA100(d);
                   r->MNum_Doc = kSessentaEUm;
                   return r;
                 },
                 "Registro A100, campo 8 (NUM_DOC): O string \"" + std::string(61, '9') +
                     "\" ultrapassou o limite de 60 caracteres."},
        CasoErro{"RA100SerOfTwoCharacters",
                 [](auto& d) {
                   auto* r = NovoA100(d);
                   r->MSer = "A1";
                   return r;
                 },
                 "Registro A100, campo 6 (SER): O string \"A1\" ultrapassou o limite de 1 caracteres."},
        CasoErro{"RA100SubOfTwoCharacters",
                 [](auto& d) {
                   auto* r = NovoA100(d);
                   r->MSub = "12";
                   return r;
                 },
                 "Registro A100, campo 7 (SUB): O string \"12\" ultrapassou o limite de 1 caracteres."},
        CasoErro{"RA100CodSitOfThreeDigits",
                 [](auto& d) {
                   auto* r = NovoA100(d);
                   // The value 100 renders as three digits, over COD_SIT's two.
                   r->MCod_Sit = 100;
                   return r;
                 },
                 "Registro A100, campo 5 (COD_SIT): O string \"100\" ultrapassou o limite de 2 caracteres."},
        CasoErro{"RA170NumItemOfFiveDigits",
                 [](auto& d) {
                   auto* r = NovoA170(d);
                   r->MNum_Item = 10000;
                   return r;
                 },
                 "Registro A170, campo 2 (NUM_ITEM): O string \"10000\" ultrapassou o limite de 4 caracteres."},
        CasoErro{"RA170CofinsRateOfSevenCharacters",
                 [](auto& d) {
                   auto* r = NovoA170(d);
                   // A rate of 1000 renders as 1000,00, seven characters, over the six allowed for
                   // ALIQ_COFINS.
                   r->MAliq_Cofins = 1000;
                   return r;
                 },
                 "Registro A170, campo 15 (ALIQ_COFINS): O string \"1000,00\" ultrapassou o limite de 6 caracteres."},
        CasoErro{"RA170NatBcCredOfThreeCharacters",
                 [](auto& d) {
                   auto* r = NovoA170(d);
                   r->MNat_Bc_Cred = "123";
                   return r;
                 },
                 "Registro A170, campo 7 (NAT_BC_CRED): O string \"123\" ultrapassou o limite de 2 caracteres."}),
    NomeDoCaso{});

// ---------------------------------------------------------------------------
// Values by name: every name is upper-cased before it is compared.

class BlocoAReadCampoEspecial : public testing::TestWithParam<CasoCampo> {};

TEST_P(BlocoAReadCampoEspecial, AnswersTheFieldByName) {
  VerificaCampo(GetParam());
}


// These factories are shared by the lookup and children tests. Each call creates a new record in
// the owner it is given.
const Fabrica kA001 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_A001>();
  r->MIndMov = "0";
  return r;
};
// This is an A010 with its CNPJ left empty, which is answered as an empty string.
const Fabrica kA010Vazio = [](TEFD_Registros& d) { return d.Novo<TEFD_Registro_A010>(); };
const Fabrica kA010 = [](TEFD_Registros& d) {
  auto* r = d.Novo<TEFD_Registro_A010>();
  r->MCnpj = "12345678000199";
  return r;
};
const Fabrica kA100 = [](TEFD_Registros& d) { return NovoA100(d); };
const Fabrica kA170 = [](TEFD_Registros& d) { return NovoA170(d); };

// A001's IND_MOV is text and is answered as a string, unlike the integer flags of 1001 and 9001.
// COD_SIT, NUM_ITEM and CST_PIS are answered as integers. A name the record lacks, such as REG or
// VL_DOC, answers kNulo.
INSTANTIATE_TEST_SUITE_P(
    Campos, BlocoAReadCampoEspecial,
    testing::Values(
        CasoCampo{"RA001IndMov", kA001, "ind_mov", Variant(std::string("0"))},
        CasoCampo{"RA001Unknown", kA001, "REG", kNulo},
        CasoCampo{"RA010CnpjLowerCase", kA010, "cnpj", Variant(std::string("12345678000199"))},
        CasoCampo{"RA010CnpjUpperCase", kA010, "CNPJ", Variant(std::string("12345678000199"))},
        CasoCampo{"RA010EmptyCnpj", kA010Vazio, "cnpj", Variant(std::string())},
        CasoCampo{"RA100CodSitIsAnInteger", kA100, "COD_SIT", Variant(std::int32_t{0})},
        CasoCampo{"RA100NumDocIsText", kA100, "num_doc", Variant(std::string("000123"))},
        CasoCampo{"RA100DtExeServ", kA100, "DT_EXE_SERV", Variant(EncodeDate(2025, 1, 10))},
        CasoCampo{"RA100VlIss", kA100, "Vl_Iss", Variant(50.0)},
        CasoCampo{"RA100Unknown", kA100, "CFOP", kNulo},
        CasoCampo{"RA170NumItem", kA170, "NUM_ITEM", Variant(std::int32_t{1})},
        CasoCampo{"RA170CstPisIsAnInteger", kA170, "cst_pis", Variant(std::int32_t{1})},
        CasoCampo{"RA170AliqCofins", kA170, "ALIQ_COFINS", Variant(7.6)},
        CasoCampo{"RA170CodCcus", kA170, "COD_CCUS", Variant(std::string("CC1"))},
        CasoCampo{"RA170CfopNeverWritten", kA170, "CFOP", Variant(std::string("5933"))},
        CasoCampo{"RA170CfopLowerCase", kA170, "cfop", Variant(std::string("5933"))},
        CasoCampo{"RA170Unknown", kA170, "VL_DOC", kNulo}),
    NomeDoCaso{});

// Declared names: mixed case where declared so, which NumeroCampo then never finds.
TEST(BlocoANames, NumeroCampoAndNomeCampoFollowTheDeclaredNames) {
  // All records here share one owner and are created while the case table is built.
  TEFD_Registros dono;
  const struct {
    const TEFD_RegistroBase* r;
    const char* nome;
    int numero;
  } casos[] = {
      {NovoA100(dono), "COD_SIT", 5},       {NovoA100(dono), "vl_iss", 21},
      {NovoA100(dono), "CHV_NFSE", 9},      {NovoA170(dono), "COD_CCUS", 18},
      {NovoA170(dono), "CFOP", -1},         {dono.Novo<TEFD_Registro_A010>(), "Cnpj", -1},
      {dono.Novo<TEFD_Registro_A001>(), "IND_MOV", 2},
  };
  for (const auto& c : casos) {
    // NumeroCampo gives the position counting REG as 1. Lowercase vl_iss still finds 21, so the
    // asked name's case does not matter, and a miss gives -1.
    EXPECT_EQ(c.r->NumeroCampo(c.nome), c.numero) << CodigoRegistro(c.r->Reg()) << " " << c.nome;
    if (c.numero > 0) {
      // For found fields, NomeCampo must return the upper case of the asked name, so those names
      // are declared in upper case.
      EXPECT_EQ(c.r->NomeCampo(c.numero), UpperCase(c.nome));
    }
  }
  // NomeCampo still returns the mixed-case declared name that NumeroCampo misses.
  EXPECT_EQ(dono.Novo<TEFD_Registro_A010>()->NomeCampo(2), "Cnpj");
}

// ---------------------------------------------------------------------------
// Admitted children

TEST(BlocoAChildren, EachRecordAdmitsExactlyItsChildKinds) {
  // Expected kinds are listed in the order TiposAdmitidos must return them, since they are
  // compared unsorted.
  const struct {
    Fabrica cria;
    std::vector<TEFD_TipoRegistro> filhos;
  } casos[] = {
      {kA001, {rgEFDA010, rgEFDA100, rgEFDA111, rgEFDA120, rgEFDA170}},
      {kA010, {}},
      {kA100, {rgEFDA170}},
      {kA170, {}},
      {[](auto& d) { return d.template Novo<TEFD_Registro_A990>(); }, {}},
  };
  for (const auto& c : casos) {
    TEFD_Registros dono;
    TEFD_RegistroBase* pai = c.cria(dono);
    EXPECT_EQ(TiposAdmitidos(dono, pai), c.filhos) << "children of " << CodigoRegistro(pai->Reg());
  }
}

TEST(BlocoAChildren, AnA100UnderAnA010IsRefused) {
  TEFD_Registros dono;
  auto* a010 = kA010(dono);
  // Adding a kind the A010 collection does not admit throws EColecao, and the refused record is
  // not kept, so the count stays 0.
  EXPECT_THROW_MSG(a010->Itens().Add(NovoA100(dono)), EColecao, "Esta coleção não suporta registros do tipo A100");
  EXPECT_EQ(a010->Itens().Count(), 0);
}

}  // namespace

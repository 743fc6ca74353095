/*
 * Checks how TEFD_Arquivo::MontaArquivo turns a record tree into lines: each block is closed with
 * its 990 count, and the file ends with the 9001, 9900, 9990 and 9999 records. Trees are built in
 * a TEFD_Registros owner. Generic TRegistroTeste records of any kind render only their code and
 * one digit, so the expected lines show the file's shape. Each parameterized case compares the
 * lines, checks that tree and owner are unchanged, and checks that a second call gives the same
 * output. Two more tests check that a record that fails to render goes to OnAlerta and is still
 * counted, or, with no OnAlerta, ends the build with the error.
 */
#include "efd/efd_arquivo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "efd/efd_bloco_0.h"
#include "efd/efd_bloco_9.h"
#include "efd/efd_bloco_C.h"
#include "efd/efd_bloco_M.h"
#include "test_helpers.h"

namespace {

// One name for the one field that MontaCampos adds.
constexpr std::array<std::string_view, 1> kNomesTeste = {"IND_MOV"};

// A record of any kind with one digit, like a block opener: enough for the kinds that
// have no class yet. It admits children of every kind.
class TRegistroTeste : public TEFD_RegistroBase {
public:
  // The kind is passed through as given, so the rendered code follows the test's choice; for
  // example rgEFDC111 renders as "|C111|0|".
  explicit TRegistroTeste(TEFD_TipoRegistro tipo) : TEFD_RegistroBase(tipo, TodosTiposRegistro, kNomesTeste) {}
  // MIndMov starts at 0, so each such record renders as "|code|0|"; setting it to 1 gives
  // "|0110|1|" as in TwoBlocks.
  void MontaCampos(TEFD_LineBuilder& b) const override { b.AddInteiro(MIndMov, 1); }
  Variant ReadCampoEspecial(std::string_view) const override { return {}; }

  int MIndMov = 0;
};

// A 0000 that renders only its code, so that the lines below show the file's shape.
TEFD_Registro_0000* NovaRaiz(TEFD_Registros& dono) { return dono.Novo<TEFD_Registro_0000>(TTipoArquivo::Contabil); }

// The owner creates the record, and it is appended to pai's items, so children render in the order
// they were added.
TRegistroTeste* Filho(TEFD_Registros& dono, TEFD_RegistroBase* pai, TEFD_TipoRegistro tipo) {
  auto* r = dono.Novo<TRegistroTeste>(tipo);
  pai->Itens().Add(r);
  return r;
}

// Builds a real closer or trailer record with an arbitrary MQuantidade, for putting closers with
// wrong counts into a tree.
template <class T>
T* Contagem(TEFD_Registros& dono, TEFD_RegistroBase* pai, int quantidade) {
  auto* r = dono.Novo<T>();
  r->MQuantidade = quantidade;
  pai->Itens().Add(r);
  return r;
}

std::vector<const TEFD_RegistroBase*> Arvore(const TEFD_RegistroBase& raiz) {
  std::vector<const TEFD_RegistroBase*> registros;
  for (const auto* r : raiz.TodosRegistrosFilhos()) registros.push_back(r);
  return registros;
}

// ---------------------------------------------------------------------------
// MontaArquivo

struct CasoArquivo {
  const char* nome;
  // arvore builds the tree in the given owner and returns its root; linhas is the full expected
  // output.
  std::function<TEFD_RegistroBase*(TEFD_Registros&)> arvore;
  std::vector<std::string> linhas;
};

// Lets gtest print a failing case by its name.
void PrintTo(const CasoArquivo& caso, std::ostream* os) { *os << caso.nome; }

class MontaArquivo : public testing::TestWithParam<CasoArquivo> {};

TEST_P(MontaArquivo, ClosesEachBlockAndCountsTheFile) {
  TEFD_Registros dono;
  TEFD_RegistroBase* raiz = GetParam().arvore(dono);
  const auto arvoreAntes = Arvore(*raiz);
  const std::size_t registrosAntes = dono.Quantidade();

  TEFD_Arquivo arquivo;
  EXPECT_EQ(arquivo.MontaArquivo(*raiz).Copia(), GetParam().linhas);
  // The tree keeps its records, closers included, and gains none.
  EXPECT_EQ(Arvore(*raiz), arvoreAntes);
  EXPECT_EQ(dono.Quantidade(), registrosAntes);
  // Nothing is carried from one call to the next.
  EXPECT_EQ(arquivo.MontaArquivo(*raiz).Copia(), GetParam().linhas);
}

// How the counts work, using TwoBlocks: "|0990|5|" counts 0000, 0001, 0100, 0110 and 0990, so a
// closer counts its own block including itself. There is one 9900 per code, and "|9900|9900|12|"
// counts all twelve 9900 lines. "|9990|15|" counts 9001, twelve 9900, 9990 and 9999, and
// "|9999|23|" is 5 + 3 + 15.
INSTANTIATE_TEST_SUITE_P(
    Arvores, MontaArquivo,
    testing::Values(
        CasoArquivo{"HeaderWithoutChildren",
                    [](auto& d) {
                      auto* r = d.template Novo<TEFD_Registro_0000>(TTipoArquivo::PisCofins);
                      // MCodVer 6 is written zero-padded as "006".
                      r->MCodVer = 6;
                      r->MDtIni = EncodeDate(2025, 1, 1);
                      r->MDtFin = EncodeDate(2025, 1, 31);
                      r->MNome = "EMPRESA";
                      r->MCnpj = "12345678000199";
                      r->MUf = "SP";
                      r->MCodMun = 3550308;
                      r->MIndAtiv = 2;
                      return r;
                    },
                    {"|0000|006|0|0||01012025|31012025|EMPRESA|12345678000199|SP|3550308||00|2|", "|0990|2|",
                     "|9001|0|", "|9900|0000|1|", "|9900|0990|1|", "|9900|9001|1|", "|9900|9900|6|", "|9900|9990|1|",
                     "|9900|9999|1|", "|9990|9|", "|9999|11|"}},
        CasoArquivo{"TwoBlocks",
                    [](auto& d) {
                      auto* raiz = NovaRaiz(d);
                      auto* r0001 = Filho(d, raiz, rgEFD0001);
                      Filho(d, r0001, rgEFD0100);
                      Filho(d, r0001, rgEFD0110)->MIndMov = 1;
                      Filho(d, Filho(d, raiz, rgEFDC001), rgEFDC010);
                      return raiz;
                    },
                    {"|0000|", "|0001|0|", "|0100|0|", "|0110|1|", "|0990|5|", "|C001|0|", "|C010|0|", "|C990|3|",
                     "|9001|0|", "|9900|0000|1|", "|9900|0001|1|", "|9900|0100|1|", "|9900|0110|1|", "|9900|0990|1|",
                     "|9900|C001|1|", "|9900|C010|1|", "|9900|C990|1|", "|9900|9001|1|", "|9900|9900|12|",
                     "|9900|9990|1|", "|9900|9999|1|", "|9990|15|", "|9999|23|"}},
        // Block 0 holds only the 0000 and its closer; the C111 variants share one count.
        CasoArquivo{"KindsSharingACodeCountedTogether",
                    [](auto& d) {
                      auto* raiz = NovaRaiz(d);
                      auto* c010 = Filho(d, Filho(d, raiz, rgEFDC001), rgEFDC010);
                      Filho(d, c010, rgEFDC111PisCofins);
                      Filho(d, c010, rgEFDC111);
                      Filho(d, c010, rgEFDC111PisCofins);
                      return raiz;
                    },
                    {"|0000|", "|0990|2|", "|C001|0|", "|C010|0|", "|C111|0|", "|C111|0|", "|C111|0|", "|C990|6|",
                     "|9001|0|", "|9900|0000|1|", "|9900|0990|1|", "|9900|C001|1|", "|9900|C010|1|", "|9900|C111|3|",
                     "|9900|C990|1|", "|9900|9001|1|", "|9900|9900|10|", "|9900|9990|1|", "|9900|9999|1|",
                     "|9990|13|", "|9999|21|"}},
        // Closers and a 9999 already in the tree are dropped; each block gets one,
        // with the right count, and the M990 of an absent block M does not appear.
        CasoArquivo{"ClosersInTheTreeDroppedAndRecomputed",
                    [](auto& d) {
                      auto* raiz = NovaRaiz(d);
                      Filho(d, raiz, rgEFD0001);
                      Contagem<TEFD_Registro_0990>(d, raiz, 77);
                      auto* c010 = Filho(d, Filho(d, raiz, rgEFDC001), rgEFDC010);
                      // Closers nested under C010 are dropped too, not only those directly under
                      // the root.
                      Contagem<TEFD_Registro_9999>(d, c010, 99);
                      Contagem<TEFD_Registro_C990>(d, c010, 1);
                      Contagem<TEFD_Registro_C990>(d, raiz, 1);
                      Contagem<TEFD_Registro_M990>(d, raiz, 8);
                      Contagem<TEFD_Registro_9990>(d, raiz, 3);
                      return raiz;
                    },
                    {"|0000|", "|0001|0|", "|0990|3|", "|C001|0|", "|C010|0|", "|C990|3|", "|9001|0|",
                     "|9900|0000|1|", "|9900|0001|1|", "|9900|0990|1|", "|9900|C001|1|", "|9900|C010|1|",
                     "|9900|C990|1|", "|9900|9001|1|", "|9900|9900|10|", "|9900|9990|1|", "|9900|9999|1|",
                     "|9990|13|", "|9999|19|"}},
        CasoArquivo{"BlockThatComesBackGetsASecondCloser",
                    [](auto& d) {
                      auto* raiz = NovaRaiz(d);
                      Filho(d, raiz, rgEFD0001);
                      Filho(d, raiz, rgEFDC001);
                      Filho(d, raiz, rgEFDM001);
                      // This second C001 comes after M001, so it opens block C again and gets its
                      // own C990 instead of joining the first run; 9900 then counts C001 and C990
                      // twice.
                      Filho(d, raiz, rgEFDC001);
                      return raiz;
                    },
                    {"|0000|", "|0001|0|", "|0990|3|", "|C001|0|", "|C990|2|", "|M001|0|", "|M990|2|", "|C001|0|",
                     "|C990|2|", "|9001|0|", "|9900|0000|1|", "|9900|0001|1|", "|9900|0990|1|", "|9900|C001|2|",
                     "|9900|C990|2|", "|9900|M001|1|", "|9900|M990|1|", "|9900|9001|1|", "|9900|9900|11|",
                     "|9900|9990|1|", "|9900|9999|1|", "|9990|14|", "|9999|23|"}},
        CasoArquivo{"EveryBlockGetsItsOwnCloser",
                    [](auto& d) {
                      auto* raiz = NovaRaiz(d);
                      for (auto tipo : {rgEFD0001, rgEFDA001, rgEFDB001, rgEFDC001, rgEFDD001, rgEFDE001, rgEFDF001,
                                        rgEFDG001, rgEFDH001, rgEFDK001, rgEFDM001, rgEFD1001}) {
                        Filho(d, raiz, tipo);
                      }
                      return raiz;
                    },
                    {"|0000|",          "|0001|0|",       "|0990|3|",       "|A001|0|",       "|A990|2|",
                     "|B001|0|",        "|B990|2|",       "|C001|0|",       "|C990|2|",       "|D001|0|",
                     "|D990|2|",        "|E001|0|",       "|E990|2|",       "|F001|0|",       "|F990|2|",
                     "|G001|0|",        "|G990|2|",       "|H001|0|",       "|H990|2|",       "|K001|0|",
                     "|K990|2|",        "|M001|0|",       "|M990|2|",       "|1001|0|",       "|1990|2|",
                     "|9001|0|",        "|9900|0000|1|",  "|9900|0001|1|",  "|9900|0990|1|",  "|9900|A001|1|",
                     "|9900|A990|1|",   "|9900|B001|1|",  "|9900|B990|1|",  "|9900|C001|1|",  "|9900|C990|1|",
                     "|9900|D001|1|",   "|9900|D990|1|",  "|9900|E001|1|",  "|9900|E990|1|",  "|9900|F001|1|",
                     "|9900|F990|1|",   "|9900|G001|1|",  "|9900|G990|1|",  "|9900|H001|1|",  "|9900|H990|1|",
                     "|9900|K001|1|",   "|9900|K990|1|",  "|9900|M001|1|",  "|9900|M990|1|",  "|9900|1001|1|",
                     "|9900|1990|1|",   "|9900|9001|1|",  "|9900|9900|29|", "|9900|9990|1|",  "|9900|9999|1|",
                     "|9990|32|",       "|9999|57|"}}),
    NomeDoCaso{});

// A 0140 with two participants, the first of which cannot be rendered.
TEFD_Registro_0000* ArvoreComParticipanteInvalido(TEFD_Registros& dono) {
  auto* raiz = NovaRaiz(dono);
  auto* r0001 = dono.Novo<TEFD_Registro_0001>();
  raiz->Itens().Add(r0001);
  auto* r0140 = dono.Novo<TEFD_Registro_0140>();
  r0140->MCod_Est = "MATRIZ";
  r0140->MNome = "LOJA";
  r0140->MCnpj = "12345678000199";
  r0140->MUf = "SP";
  r0140->MIe = "ISENTO";
  r0140->MCod_Mun = 3550308;
  r0001->Itens().Add(r0140);
  // The first CNPJ has 13 characters and fails to render; the second has 14 and renders. Both
  // share MCodPart "F002".
  for (const char* cnpj : {"1122233300018", "11222333000181"}) {
    auto* r0150 = dono.Novo<TEFD_Registro_0150>();
    r0150->MCodPart = "F002";
    r0150->MNome = "OUTRO";
    r0150->MCodPais = 1058;
    r0150->MCnpj = cnpj;
    r0150->MCodMun = 3304557;
    r0140->Itens().Add(r0150);
  }
  return raiz;
}

// The alert text is the rendering error's own message, so one constant serves both tests.
const char* const kMensagemCnpj =
    "Registro 0150, campo 5 (CNPJ): O string \"1122233300018\" é inválido. Seu tamanho precisa ser de exatamente 14 "
    "caracteres.";

// The failing 0150 is left out of the lines but still counted. "|0990|6|" counts 0000, 0001, 0140,
// both 0150s and 0990, though only five of those lines are written, and "|9900|0150|2|" counts
// both participants.
TEST(MontaArquivoAlerta, RecordThatCannotBeRenderedIsReportedAndStillCounted) {
  TEFD_Registros dono;
  auto* raiz = ArvoreComParticipanteInvalido(dono);
  std::vector<std::string> alertas;
  TEFD_Arquivo arquivo;
  // Collecting every message shows that exactly one alert is raised.
  arquivo.OnAlerta = [&](const std::string& mensagem) { alertas.push_back(mensagem); };

  const std::vector<std::string> esperadas = {
      "|0000|", "|0001|0|", "|0140|MATRIZ|LOJA|12345678000199|SP||3550308|||",
      "|0150|F002|OUTRO|1058|11222333000181|||3304557||||||",
      "|0990|6|",  // the 0150 left out is counted
      "|9001|0|", "|9900|0000|1|", "|9900|0001|1|", "|9900|0140|1|", "|9900|0150|2|", "|9900|0990|1|",
      "|9900|9001|1|", "|9900|9900|9|", "|9900|9990|1|", "|9900|9999|1|", "|9990|12|",
      "|9999|18|"};  // one more than the lines written
  EXPECT_EQ(arquivo.MontaArquivo(*raiz).Copia(), esperadas);
  EXPECT_EQ(alertas, std::vector<std::string>{kMensagemCnpj});
}

// With no handler, the rendering error leaves MontaArquivo as ERenderizacao carrying the same
// message.
TEST(MontaArquivoAlerta, WithoutOnAlertaTheErrorEndsMontaArquivo) {
  TEFD_Registros dono;
  auto* raiz = ArvoreComParticipanteInvalido(dono);
  TEFD_Arquivo arquivo;
  EXPECT_THROW_MSG(arquivo.MontaArquivo(*raiz), ERenderizacao, kMensagemCnpj);
}

}  // namespace

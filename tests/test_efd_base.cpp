#include "efd/efd_base.h"

#include "common/Numeros.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>

#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "test_helpers.h"

namespace {

// ---------------------------------------------------------------------------
// Line builder

struct CasoCampo {
  const char* nome;
  std::function<void(TEFD_LineBuilder&)> adiciona;
  std::string linha;
};

class LineBuilderRendering : public testing::TestWithParam<CasoCampo> {};

TEST_P(LineBuilderRendering, RendersTheFieldAsTheLineFormatSays) {
  TEFD_LineBuilder b;
  GetParam().adiciona(b);
  EXPECT_EQ(b.Text(), GetParam().linha);
}

const std::string k255(255, 'a');

INSTANTIATE_TEST_SUITE_P(
    Campos, LineBuilderRendering,
    testing::Values(
        CasoCampo{"EmptyBuilder", [](auto&) {}, "|"},
        CasoCampo{"PipeBecomesSpace", [](auto& b) { b.AddString("A|B", 0); }, "|A B|"},
        CasoCampo{"TrailingBlanksRemovedLeadingKept", [](auto& b) { b.AddString("  ab \t ", 0); }, "|  ab|"},
        CasoCampo{"OnlyBlanksGiveEmpty", [](auto& b) { b.AddString("   ", 5); }, "||"},
        CasoCampo{"LimitZeroAccepts255", [](auto& b) { b.AddString(k255, 0); }, "|" + k255 + "|"},
        CasoCampo{"AccentedAndWideCharactersAreValid", [](auto& b) { b.AddString("çã€", 3); }, "|çã€|"},
        CasoCampo{"FixedEmptyAccepted", [](auto& b) { b.AddStringFixo("", 14); }, "||"},
        CasoCampo{"FixedExactWithTrailingBlanks", [](auto& b) { b.AddStringFixo("12345678000199  ", 14); },
                  "|12345678000199|"},
        CasoCampo{"Integer", [](auto& b) { b.AddInteiro(-42, 0); }, "|-42|"},
        CasoCampo{"IntegerZeroPadded", [](auto& b) { b.AddInteiroFixo(7, 3); }, "|007|"},
        CasoCampo{"NegativeGetsZerosBeforeSign", [](auto& b) { b.AddInteiroFixo(-5, 3); }, "|0-5|"},
        CasoCampo{"FloatZero", [](auto& b) { b.AddFloat(0, 0, 2); }, "|0,00|"},
        CasoCampo{"FloatNoDecimals", [](auto& b) { b.AddFloat(-3.1, 0, 0); }, "|-3|"},
        CasoCampo{"FloatPadsDecimals", [](auto& b) { b.AddFloat(1234.5, 0, 2); }, "|1234,50|"},
        CasoCampo{"DateEmpty", [](auto& b) { b.AddDate(TDateTime{}); }, "||"},
        CasoCampo{"Date", [](auto& b) { b.AddDate(EncodeDate(2025, 1, 31)); }, "|31012025|"},
        CasoCampo{"MonthYearWithoutSlash", [](auto& b) { b.AddMesAno("052025"); }, "|052025|"},
        CasoCampo{"MonthYearWithSlash", [](auto& b) { b.AddMesAno(" 05/2025 "); }, "|052025|"},
        CasoCampo{"MonthYearZeroIsEmpty", [](auto& b) { b.AddMesAno("0"); }, "||"},
        CasoCampo{"MonthYearEmptyIsEmpty", [](auto& b) { b.AddMesAno(""); }, "||"},
        CasoCampo{"MonthYearFromInteger", [](auto& b) { b.AddMesAno(122024); }, "|122024|"},
        CasoCampo{"YearFourDigits", [](auto& b) { b.AddAno(2024); }, "|2024|"},
        CasoCampo{"YearZeroIsEmpty", [](auto& b) { b.AddAno(0); }, "||"},
        CasoCampo{"YearTwoDigitsByWindow", [](auto& b) { b.AddAno(99); }, "|1999|"},
        CasoCampo{"TimeWithoutSeconds", [](auto& b) { b.AddHora(" 12:34 "); }, "|123400|"},
        CasoCampo{"TimeEmpty", [](auto& b) { b.AddHora("  "); }, "||"},
        CasoCampo{"RecordCode", [](auto& b) { b.AddTipo(rgEFDC170); }, "|C170|"},
        CasoCampo{"EmptyField", [](auto& b) { b.AddVazio(); b.AddVazio(); }, "|||"}),
    NomeDoCaso{});

struct CasoErro {
  const char* nome;
  std::function<void(TEFD_LineBuilder&)> adiciona;
  std::string mensagem;
};

class LineBuilderErrors : public testing::TestWithParam<CasoErro> {};

TEST_P(LineBuilderErrors, FailsWithTheExactMessage) {
  TEFD_LineBuilder b;
  EXPECT_THROW_MSG(GetParam().adiciona(b), ERenderizacao, GetParam().mensagem);
}

INSTANTIATE_TEST_SUITE_P(
    Mensagens, LineBuilderErrors,
    testing::Values(
        CasoErro{"LimitZeroFailsAt256AndTheValueShowsCut", [](auto& b) { b.AddString(std::string(256, 'x'), 0); },
                 "O string \"" + std::string(200, 'x') + "…\" ultrapassou o limite de 255 caracteres."},
        CasoErro{"ValueOf200CharactersShowsWhole", [](auto& b) { b.AddString(std::string(200, 'x'), 199); },
                 "O string \"" + std::string(200, 'x') + "\" ultrapassou o limite de 199 caracteres."},
        CasoErro{"LimitCountsCharactersNotBytes", [](auto& b) { b.AddString("ççç", 2); },
                 "O string \"ççç\" ultrapassou o limite de 2 caracteres."},
        CasoErro{"PipeReplacedBeforeLengthCheck", [](auto& b) { b.AddString("a|bc", 3); },
                 "O string \"a bc\" ultrapassou o limite de 3 caracteres."},
        CasoErro{"TabIsInvalidAndShownEscaped", [](auto& b) { b.AddString("ab\tc", 0); },
                 "O string \"ab\\x09c\" possui um caracter inválido na posição 3."},
        CasoErro{"LineBreakPositionCountsCharacters", [](auto& b) { b.AddString("çé\nx", 0); },
                 "O string \"çé\\x0Ax\" possui um caracter inválido na posição 3."},
        CasoErro{"NulDoesNotCutTheMessage", [](auto& b) { b.AddString(std::string("a\0b", 3), 0); },
                 "O string \"a\\x00b\" possui um caracter inválido na posição 2."},
        CasoErro{"FixedWrongLength", [](auto& b) { b.AddStringFixo("123  ", 14); },
                 "O string \"123\" é inválido. Seu tamanho precisa ser de exatamente 14 caracteres."},
        CasoErro{"ZeroPaddedIntegerOverWidth", [](auto& b) { b.AddInteiroFixo(1234, 3); },
                 "O string \"1234\" ultrapassou o limite de 3 caracteres."},
        CasoErro{"MonthYearInvalidMonth", [](auto& b) { b.AddMesAno("13/2025"); },
                 "\"13/2025\" não é um valor mês/ano válido."},
        CasoErro{"MonthYearShowsInsertedSlash", [](auto& b) { b.AddMesAno("132025"); },
                 "\"13/2025\" não é um valor mês/ano válido."},
        CasoErro{"YearBeyond9999", [](auto& b) { b.AddAno(10000); }, "10000 não é um ano válido."},
        CasoErro{"TimeZerosAreAppendedNotPrepended", [](auto& b) { b.AddHora("8:5"); },
                 "\"85:00:00\" não é um horário válido."}),
    NomeDoCaso{});

TEST(LineBuilder, CutOffDropsEveryFieldAfterItsPosition) {
  TEFD_LineBuilder b;
  b.NaoGerarApos = 3;
  b.AddTipo(rgEFD0100);
  for (int i = 0; i < 5; ++i) b.AddInteiro(i, 0);
  EXPECT_EQ(b.Text(), "|0100|0|1|");
  EXPECT_EQ(b.QuantidadeCampos(), 3);
}

TEST(LineBuilder, IgnoredPositionsAreBlankedWithoutChecks) {
  TEFD_LineBuilder b;
  b.Ignorados = {1, 3};
  b.AddTipo(rgEFD0100);
  b.AddString("ok", 0);
  b.AddString(std::string(300, 'x') + "\t", 0);  // too long and invalid, but blanked
  EXPECT_EQ(b.Text(), "||ok||");
  EXPECT_EQ(b.QuantidadeCampos(), 3);
}

TEST(LineBuilder, ExactLengthIsCheckedEvenOnIgnoredOrDroppedFields) {
  TEFD_LineBuilder ignorado;
  ignorado.Ignorados = {1};
  EXPECT_THROW(ignorado.AddStringFixo("123", 14), ERenderizacao);
  TEFD_LineBuilder cortado;
  cortado.NaoGerarApos = 1;
  cortado.AddTipo(rgEFD0100);
  EXPECT_THROW(cortado.AddStringFixo("123", 14), ERenderizacao);
}

// AddFloat writes the value with 18 significant digits and rounds that text half away
// from zero; printf rounds the exact binary value half to even and differs on these.
TEST(LineBuilder, FloatRoundsTheEighteenDigitTextHalfAwayFromZero) {
  const struct {
    double valor;
    int decimais;
    const char* texto;
  } casos[] = {
      {1.005, 2, "1,00"},    {2.675, 2, "2,67"},     {0.125, 2, "0,13"},      {1234.5, 0, "1235"},
      {0.375, 2, "0,38"},    {2.5, 0, "3"},          {-2.5, 0, "-3"},         {-0.125, 2, "-0,13"},
      {0.0625, 3, "0,063"},  {-0.001, 2, "0,00"},    {999.995, 2, "1000,00"}, {1e20, 2, "100000000000000000000,00"},
      {123456789012.345, 2, "123456789012,35"}, {0.5, 0, "1"}, {9.5, 0, "10"}, {1.45, 1, "1,4"},
  };
  for (const auto& c : casos) {
    TEFD_LineBuilder b;
    b.AddFloat(c.valor, 0, c.decimais);
    EXPECT_EQ(b.Text(), "|" + std::string(c.texto) + "|") << c.valor << " with " << c.decimais;
  }
}

// ---------------------------------------------------------------------------
// Records and collections

constexpr std::array<std::string_view, 3> kNomesTeste = {"PRIMEIRO", "SEGUNDO", "Terceiro"};

// A record of any kind with three text fields, enough to exercise the base.
class TRegistroTeste : public TEFD_RegistroBase {
public:
  explicit TRegistroTeste(TEFD_TipoRegistro tipo, TTEfd_RegistrosArray filhos = TodosTiposRegistro)
      : TEFD_RegistroBase(tipo, filhos, kNomesTeste) {}
  void MontaCampos(TEFD_LineBuilder& b) const override {
    b.AddString(MPrimeiro, 0);
    b.AddStringFixo(MSegundo, 2);
    b.AddString(MTerceiro, 0);
  }
  Variant ReadCampoEspecial(std::string_view) const override { return {}; }

  std::string MPrimeiro, MSegundo, MTerceiro;
};

constexpr std::array<TEFD_TipoRegistro, 2> kFilhos0001 = {rgEFD0100, rgEFD0110};

TEST(RegistroBase, RendersItsOwnLineWithoutChildren) {
  TRegistroTeste r(rgEFD0150);
  r.MPrimeiro = "A";
  r.MSegundo = "BC";
  EXPECT_EQ(r.TextoLinha(), "|0150|A|BC||");
  EXPECT_EQ(r.TodosRegistrosFilhos().Count(), 0);
}

TEST(RegistroBase, WrapsRenderingErrorsWithFieldPositionAndDeclaredName) {
  TRegistroTeste r(rgEFD0150);
  r.MSegundo = "XYZ";
  EXPECT_THROW_MSG(r.TextoLinha(), ERenderizacao,
                   "Registro 0150, campo 3 (SEGUNDO): O string \"XYZ\" é inválido. Seu tamanho precisa ser de "
                   "exatamente 2 caracteres.");
}

TEST(RegistroBase, FieldNumbersAndNames) {
  TRegistroTeste r(rgEFD0150);
  EXPECT_EQ(r.NumeroCampo("SEGUNDO"), 3);
  EXPECT_EQ(r.NumeroCampo("segundo"), 3);
  EXPECT_EQ(r.NumeroCampo("Terceiro"), -1);  // declared with lower-case letters
  EXPECT_EQ(r.NumeroCampo("REG"), -1);
  EXPECT_EQ(r.NomeCampo(1), "REG");
  EXPECT_EQ(r.NomeCampo(4), "Terceiro");
  EXPECT_EQ(r.NomeCampo(5), "");
}

TEST(RegistroBase, IgnoredFieldsAndCutOffReachTheLine) {
  TRegistroTeste r(rgEFD0150);
  r.MPrimeiro = "A";
  r.MSegundo = "BC";
  r.MTerceiro = "D";
  r.IgnoraCampo("primeiro");
  r.IgnoraCampo("NAO_EXISTE");  // adds -1, which never matches
  EXPECT_EQ(r.TextoLinha(), "|0150||BC|D|");
  r.NaoGerarCamposApos(3);
  EXPECT_EQ(r.TextoLinha(), "|0150||BC|");
  const std::array<int, 1> codigo = {1};
  r.CamposIgnorados(codigo);
  EXPECT_EQ(r.TextoLinha(), "|||BC|");
}

// A record with a text, an amount and a number, written from the fields it was read from.
class TRegistroValores : public TEFD_RegistroBase {
public:
  TRegistroValores() : TEFD_RegistroBase(rgEFDC170, NenhumTipoRegistro, kNomesTeste) {}
  void MontaCampos(TEFD_LineBuilder& b) const override {
    b.AddString(MTexto, 0);
    b.AddFloat(MValor, 6, 2);
    b.AddInteiro(MNumero, 3);
  }
  Variant ReadCampoEspecial(std::string_view) const override { return {}; }

  std::string MTexto = "abc";
  double MValor = 1.5;
  std::int64_t MNumero = 7;
};

// The same line written by a layout table, which tells an equal line field by field
// before it writes anything.
class TRegistroTabela : public TEFD_RegistroLeiaute<TRegistroTabela> {
public:
  TRegistroTabela() : TEFD_RegistroLeiaute(rgEFDC170, NenhumTipoRegistro, kNomesTeste) {}
  std::span<const TCampo<TRegistroTabela>> Campos() const;

  std::string MTexto = "abc";
  double MValor = 1.5;
  std::int64_t MNumero = 7;
};

constexpr auto kCamposTabela = Tabela<TRegistroTabela>({
    Campo("PRIMEIRO", &TRegistroTabela::MTexto, leiaute::AddString(0)),
    Campo("SEGUNDO",  &TRegistroTabela::MValor, leiaute::AddFloat(6, 2)),
    Campo("Terceiro", &TRegistroTabela::MNumero, leiaute::AddInteiro(3)),
});
std::span<const TCampo<TRegistroTabela>> TRegistroTabela::Campos() const { return kCamposTabela; }

std::vector<std::string_view> Campos(std::string_view linha) { return CamposComoLidos(linha); }

// Each field of a line read as a decimal, the way the reading does.
std::vector<TDecimalLido> Decimais(std::string_view linha) {
  std::vector<TDecimalLido> decimais;
  for (const std::string_view campo : Campos(linha)) decimais.push_back(LeDecimal(campo));
  return decimais;
}

// Comparing with the input line as the line is written gives the written line itself,
// and answers equal exactly when it is the input line, wherever they part: for a
// record that writes its fields itself and for one written by a layout table.
template <class TRegistro>
void ComparaComALinhaDeEntrada() {
  const struct {
    const char* referencia;
    std::vector<int> ignorados;
    int naoGerarApos;
  } casos[] = {
      {"|C170|abc|1,50|7|", {}, 0},        // the same line
      {"|C170|abc|1,5|7|", {}, 0},         // an amount written otherwise
      {"|C170|abc|01,50|7|", {}, 0},       {"|C170|abc|1,50|007|", {}, 0},
      {"|C170|abc |1,50|7|", {}, 0},       // a blank after a text
      {"|C170|abc|1,50|7|x|", {}, 0},      // a field more
      {"|C170|abc|1,50|", {}, 0},          // a field less
      {"|C170|abc|1,50|7", {}, 0},         // no closing "|"
      {"x|C170|abc|1,50|7|", {}, 0},       // text before the first "|"
      {"|C170|ab|1,50|7|", {}, 0},         {"|C100|abc|1,50|7|", {}, 0},
      {"", {}, 0},                         {"|", {}, 0},
      {"|C170||1,50|7|", {2}, 0},          // an ignored field, empty in the input
      {"|C170|abc|1,50|7|", {2}, 0},       // an ignored field, filled in the input
      {"|C170|abc|1,50|", {}, 3},          // fields cut off
      {"|C170|abc|1,50|7|", {}, 3},
  };
  for (const auto& c : casos) {
    for (const bool comDecimais : {false, true}) {
      TRegistro r;
      r.CamposIgnorados(c.ignorados);
      r.NaoGerarCamposApos(c.naoGerarApos);
      const std::string esperado = r.TextoLinha();
      const std::vector<std::string_view> campos = Campos(c.referencia);
      const std::vector<TDecimalLido> decimais = comDecimais ? Decimais(c.referencia) : std::vector<TDecimalLido>{};
      std::string texto = "antes";
      const bool igual = r.TextoLinhaIgual({c.referencia, campos, decimais}, texto);
      EXPECT_EQ(igual, esperado == c.referencia) << c.referencia;
      EXPECT_EQ(igual ? std::string(c.referencia) : texto, esperado) << c.referencia;
    }
  }

  // Characters other than ASCII take the general way, and equal lines are still known.
  TRegistro acentuado;
  acentuado.MTexto = "ação";
  std::string texto;
  const std::string linha = acentuado.TextoLinha();
  EXPECT_TRUE(acentuado.TextoLinhaIgual({linha, Campos(linha), {}}, texto));
  EXPECT_FALSE(acentuado.TextoLinhaIgual({"|C170|acao|1,50|7|", Campos("|C170|acao|1,50|7|"), {}}, texto));
  EXPECT_EQ(texto, linha);

  // The value read from a field stands for that field only while the member still holds
  // it: an amount changed after the reading is written anew.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<std::string_view> campos = Campos("|C170|abc|1,50|7|");
  for (const auto& [membro, lido, igual] : {std::tuple{1.5, 1.5, true}, std::tuple{2.0, 1.5, false},
                                            std::tuple{1.5, nan, true}, std::tuple{2.0, nan, false}}) {
    TRegistro r;
    r.MValor = membro;
    const TDecimalLido naoLido{nan, -1};
    const std::vector<TDecimalLido> decimais = {naoLido, naoLido, naoLido, {lido, 2}, naoLido};
    EXPECT_EQ(r.TextoLinhaIgual({"|C170|abc|1,50|7|", campos, decimais}, texto), igual) << membro;
    if (!igual) {
      EXPECT_EQ(texto, r.TextoLinha());
    }
  }

  // A field that cannot be written fails as it does without an input line, though the
  // input line holds that very text.
  TRegistro longo;
  longo.MNumero = 1234;
  EXPECT_THROW_MSG(longo.TextoLinhaIgual({"|C170|abc|1,50|1234|", Campos("|C170|abc|1,50|1234|"), {}}, texto),
                   ERenderizacao,
                   "Registro C170, campo 4 (Terceiro): O string \"1234\" ultrapassou o limite de 3 caracteres.");
  TRegistro largo;
  largo.MValor = 12345.5;
  for (const bool comDecimais : {false, true}) {
    const std::string_view linhaLarga = "|C170|abc|12345,50|7|";
    const std::vector<TDecimalLido> decimais = comDecimais ? Decimais(linhaLarga) : std::vector<TDecimalLido>{};
    EXPECT_THROW_MSG(largo.TextoLinhaIgual({linhaLarga, Campos(linhaLarga), decimais}, texto), ERenderizacao,
                     "Registro C170, campo 3 (SEGUNDO): O string \"12345,50\" ultrapassou o limite de 6 caracteres.");
  }
  TRegistro controle;
  controle.MTexto = "a\x01" "b";
  const std::string_view comControle = "|C170|a\x01" "b|1,50|7|";
  EXPECT_THROW_MSG(controle.TextoLinhaIgual({comControle, Campos(comControle), {}}, texto),
                   ERenderizacao,
                   "Registro C170, campo 2 (PRIMEIRO): O string \"a\\x01b\" possui um caracter inválido na posição 2.");
}

// Texts of every length up to past the two loads of sixteen bytes, equal, and differing
// in one byte at each place.
TEST(RegistroBase, TextsAreComparedByEveryByte) {
  for (std::size_t n = 0; n <= 40; ++n) {
    const std::string texto(n, 'a');
    EXPECT_TRUE(MesmosBytes(texto.data(), std::string(n, 'a').data(), n)) << n;
    for (std::size_t lugar = 0; lugar < n; ++lugar) {
      std::string outro = texto;
      outro[lugar] = 'b';
      EXPECT_FALSE(MesmosBytes(texto.data(), outro.data(), n)) << n << " at " << lugar;
      EXPECT_FALSE(TextosIguais(texto, outro)) << n << " at " << lugar;
    }
    EXPECT_FALSE(TextosIguais(texto, texto + "a")) << n;
  }
}

// A date is written as "ddmmaaaa", with zeros in front; any other text is not its line.
TEST(RegistroBase, ADateIsWrittenAsItsEightDigits) {
  const TDateTime data = EncodeDate(2025, 1, 31);
  const struct {
    TDateTime valor;
    const char* campo;
    bool escrito;
  } casos[] = {
      {data, "31012025", true},      {data, "01312025", false}, {data, "31022025", false},
      {data, "30012025", false},     {data, "31012024", false}, {data, "3101202 ", false},
      {data, "31/01/25", false},     {data, "3101 025", false}, {data, "+1012025", false},
      {data, "310120250", false},    {data, "", false},         {TDateTime{}, "", true},
      {TDateTime{}, "00000000", false}, {EncodeDate(999, 3, 7), "07030999", true},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(DataEscritaComo(c.valor, c.campo, leiaute::AddDate()), c.escrito) << c.campo;
    TEFD_LineBuilder b;
    b.AddDate(c.valor);
    EXPECT_EQ(b.Text() == "|" + std::string(c.campo) + "|", c.escrito) << c.campo;
  }
}

// Eight digits that make a date of the calendar are that date, whichever texts were read
// before them on the thread (the reading keeps the dates read last), and are written back
// as they stand, but the day whose value is 0: a line's short reading takes such a field
// as it stands without writing it.
TEST(RegistroBase, EightDigitsOfADateAreWrittenBackAsTheyStand) {
  for (int volta = 0; volta < 2; ++volta) {
    // The years innermost: texts that differ only there follow one another.
    for (int mes = 0; mes <= 13; ++mes) {
      for (int dia = 0; dia <= 32; ++dia) {
        for (const int ano : {1, 99, 100, 999, 1899, 1900, 2000, 2024, 2025, 9999}) {
          char texto[16];
          std::snprintf(texto, sizeof texto, "%02d%02d%04d", dia, mes, ano);
          const std::optional<TDateTime> lida = DataDeOitoDigitos(texto);
          ASSERT_EQ(lida, TryEncodeDate(ano, mes, dia)) << texto;
          if (lida) {
            EXPECT_EQ(DataEscritaComo(*lida, texto, leiaute::AddDate()), !lida->Vazia()) << texto;
          }
        }
      }
    }
  }
  for (const std::string_view texto : {std::string_view("3101202 "), std::string_view("31/01/25"),
                                       std::string_view("+1012025"), std::string_view("3101202"),
                                       std::string_view("\0\0\0\0\0\0\0\0", 8)}) {
    EXPECT_FALSE(DataDeOitoDigitos(texto)) << texto;
  }
}

// A field of digits alone is taken as it stands where the integer read from it is
// written as that field (InteiroEscritoComo): its digits, with zeros in front only as far
// as a fixed width, within the row's size; never by a row that writes no integer.
TEST(RegistroBase, DigitsStandWhereTheirIntegerIsWrittenAsThem) {
  using namespace leiaute;
  const TRenderizacao renders[] = {AddInteiro(0),      AddInteiro(3),      AddInteiro(9),
                                   AddInteiroFixo(0),  AddInteiroFixo(1),  AddInteiroFixo(3),
                                   AddInteiroFixo(6),  AddInteiroFixo(18), AddInteiroFixo(40),
                                   AddString(3),       AddFloat(5, 2)};
  std::vector<std::string> campos = {"999999999", "0999999999", "123456789012345678", std::string(18, '0')};
  // Every text of one to six of the digits 0, 1 and 9.
  for (std::vector<std::string> ultimos = {""}; ultimos.front().size() < 6;) {
    std::vector<std::string> seguintes;
    for (const std::string& texto : ultimos) {
      for (const char digito : {'0', '1', '9'}) seguintes.push_back(texto + digito);
    }
    campos.insert(campos.end(), seguintes.begin(), seguintes.end());
    ultimos = std::move(seguintes);
  }
  for (const std::string& campo : campos) {
    std::int64_t valor = 0;
    ASSERT_TRUE(InteiroDosDigitos(campo, 18, valor)) << campo;
    for (const TRenderizacao render : renders) {
      EXPECT_EQ(DigitosEscritosComoEstao(campo, render), InteiroEscritoComo(valor, campo, render))
          << campo << " in an operation " << static_cast<int>(render.Operacao) << " of " << render.Tamanho;
    }
  }
}

TEST(RegistroBase, ComparesItsLineWithTheInputLineAsItWrites) { ComparaComALinhaDeEntrada<TRegistroValores>(); }
TEST(RegistroBase, LayoutTableTellsAnEqualLineFieldByField) { ComparaComALinhaDeEntrada<TRegistroTabela>(); }

TEST(RegistroBase, FlattensTheTreeDepthFirst) {
  TEFD_Registros dono;
  auto* r0000 = dono.Novo<TRegistroTeste>(rgEFD0000);
  auto* r0001 = dono.Novo<TRegistroTeste>(rgEFD0001, kFilhos0001);
  auto* c001 = dono.Novo<TRegistroTeste>(rgEFDC001);
  auto* c010 = dono.Novo<TRegistroTeste>(rgEFDC010);
  r0000->Itens().Add(r0001);
  r0001->Itens().Add(dono.Novo<TRegistroTeste>(rgEFD0100));
  r0001->Itens().Add(dono.Novo<TRegistroTeste>(rgEFD0110));
  r0000->Itens().Add(c001);
  c001->Itens().Add(c010);
  c010->Itens().Add(dono.Novo<TRegistroTeste>(rgEFDC100));

  std::vector<std::string_view> codigos;
  for (const auto* r : r0000->TodosRegistrosFilhos()) codigos.push_back(CodigoRegistro(r->Reg()));
  EXPECT_EQ(codigos, (std::vector<std::string_view>{"0001", "0100", "0110", "C001", "C010", "C100"}));

  std::vector<std::string_view> visitados;
  r0000->VarreArvore([&](TEFD_RegistroBase& r) { visitados.push_back(CodigoRegistro(r.Reg())); });
  EXPECT_EQ(visitados.front(), "0000");
  EXPECT_EQ(visitados.size(), 7u);
}

TEST(ColecaoRegistros, AdmitsOnlyItsKindsAndSetsTheParent) {
  TEFD_Registros dono;
  auto* pai = dono.Novo<TRegistroTeste>(rgEFD0001, kFilhos0001);
  auto* filho = dono.Novo<TRegistroTeste>(rgEFD0100);
  EXPECT_EQ(pai->Itens().Add(nullptr), -1);
  EXPECT_EQ(pai->Itens().Count(), 0);
  EXPECT_THROW_MSG(pai->Itens().Add(dono.Novo<TRegistroTeste>(rgEFDC100)), EColecao,
                   "Esta coleção não suporta registros do tipo C100");
  EXPECT_THROW_MSG(pai->Itens().Insert(0, dono.Novo<TRegistroTeste>(rgEFDC100)), EColecao,
                   "Esta coleção não suporta registros do tipo C100");
  EXPECT_EQ(pai->Itens().Count(), 0);

  EXPECT_EQ(pai->Itens().Add(filho), 0);
  EXPECT_EQ(filho->RegistroPai(), pai);
  TEFD_ColecaoRegistros livre;
  livre.Add(filho);
  EXPECT_EQ(filho->RegistroPai(), pai);  // a free-standing list has no parent to give
}

TEST(ColecaoRegistros, IndexOutsideTheListFailsAndChangesNothing) {
  TEFD_Registros dono;
  TEFD_ColecaoRegistros lista;
  lista.Add(dono.Novo<TRegistroTeste>(rgEFD0100));
  EXPECT_THROW_MSG(lista.Itens(1), EListaIndice, "List index out of bounds (1)");
  EXPECT_THROW_MSG(lista.Delete(-1), EListaIndice, "List index out of bounds (-1)");
  EXPECT_THROW_MSG(lista.Insert(2, dono.Novo<TRegistroTeste>(rgEFD0110)), EListaIndice,
                   "List index out of bounds (2)");
  EXPECT_EQ(lista.Count(), 1);
  lista.Insert(1, dono.Novo<TRegistroTeste>(rgEFD0110));
  lista.Insert(0, dono.Novo<TRegistroTeste>(rgEFD0001));
  EXPECT_EQ(lista[0]->Reg(), rgEFD0001);
  EXPECT_EQ(lista[2]->Reg(), rgEFD0110);
  lista.Delete(1);
  EXPECT_EQ(lista[1]->Reg(), rgEFD0110);
}

TEST(ColecaoRegistros, CopyToAppliesTheTargetsKindCheck) {
  TEFD_Registros dono;
  TEFD_ColecaoRegistros origem;
  origem.Add(dono.Novo<TRegistroTeste>(rgEFD0100));
  origem.Add(dono.Novo<TRegistroTeste>(rgEFDC100));
  auto* pai = dono.Novo<TRegistroTeste>(rgEFD0001, kFilhos0001);
  EXPECT_THROW(origem.CopyTo(pai->Itens()), EColecao);
  EXPECT_EQ(pai->Itens().Count(), 1);  // the 0100 went in before the C100 was refused
}

// Records of equal kind come out in the order the fixed quicksort scheme gives,
// which is not the order they went in.
TEST(ColecaoRegistros, SortOrdersByKindInTheSchemesOrder) {
  struct Caso {
    std::vector<TEFD_TipoRegistro> entrada;
    std::vector<int> ordemDosRotulos;
  } casos[] = {
      {{rgEFDC170, rgEFDC100, rgEFDC170, rgEFDC110}, {1, 3, 2, 0}},
      {{rgEFDC100, rgEFDC100}, {0, 1}},
      {{rgEFDC100, rgEFDC100, rgEFDC100}, {2, 1, 0}},
      {{rgEFD0150, rgEFD0150, rgEFD0150, rgEFD0140, rgEFD0150}, {3, 4, 2, 1, 0}},
      {{rgEFDC100}, {0}},
  };
  for (const auto& caso : casos) {
    TEFD_Registros dono;
    TEFD_ColecaoRegistros lista;
    std::vector<TEFD_RegistroBase*> rotulos;
    for (auto tipo : caso.entrada) {
      rotulos.push_back(dono.Novo<TRegistroTeste>(tipo));
      lista.Add(rotulos.back());
    }
    lista.Sort();
    std::vector<int> ordem;
    for (auto* r : lista) ordem.push_back(static_cast<int>(std::find(rotulos.begin(), rotulos.end(), r) - rotulos.begin()));
    EXPECT_EQ(ordem, caso.ordemDosRotulos);
  }
}

TEST(RecordKinds, CodesAndSharedCodes) {
  // The 310 kinds of both layouts, then the 68 records of EFD-Contribuições they leave out.
  EXPECT_EQ(CodigosRegistro.size(), 378u);
  EXPECT_EQ(CodigoRegistro(rgEFD0000), "0000");
  EXPECT_EQ(CodigoRegistro(rgEFDC111PisCofins), "C111");
  EXPECT_EQ(static_cast<int>(rgEFDC111PisCofins), 48);
  EXPECT_EQ(static_cast<int>(rgEFDD101FISCAL), 131);
  EXPECT_EQ(static_cast<int>(rgEFD1020PisCofins), 270);
  EXPECT_EQ(CodigoRegistro(rgEFD1020PisCofins), "1020");
  EXPECT_EQ(static_cast<int>(rgEFD9999), 309);
  EXPECT_EQ(CodigoRegistro(rgEFD0111), "0111");
  EXPECT_EQ(CodigoRegistro(rgEFDP210), "P210");
  EXPECT_EQ(static_cast<int>(rgEFD1809), 377);
  EXPECT_EQ(TodosTiposRegistro.size(), 378u);
  EXPECT_TRUE(NenhumTipoRegistro.empty());
  static_assert(sizeof(TEFD_TipoRegistro) == 2);
}

// A record kept as written renders its input line byte for byte, whatever its fields
// hold: empty ones, accented text, a long one, none at all.
TEST(RegistroComoEscrito, ItsLineIsItsInputLine) {
  const std::string longo(400, 'X');
  for (const std::string& linha : {std::string("|0145|1|2000,00|1500,00|500,00||"), std::string("|0145|"),
                                  std::string("|0145||||"), "|0145|AJUSTE DE DEVOLUÇÃO| espaço |" + longo + "|"}) {
    const TEFD_RegistroComoEscrito r(rgEFD0145, linha);
    EXPECT_EQ(r.TextoLinha(), linha);
  }
}

// An amount written with fewer decimals than the layout's (1500, 7,6, 0, an empty field,
// as ERPs write them) is completed with zeros exactly as the rule writes its value:
// random values of up to fifteen digits and of every number of decimals, and the
// boundaries.
TEST(AjusteDecimal, CompletesAnAmountAsTheRuleWritesIt) {
  const auto comoARegra = [](double valor, int tamanho, int decimais) {
    TEFD_LineBuilder b;
    b.AddFloat(valor, tamanho, decimais);
    const std::string linha = b.Text();
    return linha.substr(1, linha.size() - 2);
  };
  const auto completado = [](std::string_view campo, std::uint8_t ajuste) {
    std::string texto(campo);
    // Up to 63 zeros, a "0" and a comma; Escreve may write eight zeros whatever it adds.
    texto.resize(campo.size() + 65 + 8);
    const char* const fim = TAjustes::Escreve(texto.data() + campo.size(), ajuste);
    texto.resize(static_cast<std::size_t>(fim - texto.data()));
    return texto;
  };
  std::mt19937_64 gerador(11);
  for (int i = 0; i < 20000; ++i) {
    const int casas = i % 9;
    const int digitos = 1 + static_cast<int>(gerador() % 15);
    unsigned long long mantissa = gerador() % 1000000000000000ULL;
    for (int d = digitos; d < 15; ++d) mantissa /= 10;
    std::string inteiros = std::to_string(mantissa);
    std::string decimais;
    for (int c = 0; c < casas; ++c) {
      decimais.insert(decimais.begin(), inteiros.empty() ? '0' : inteiros.back());
      if (!inteiros.empty()) inteiros.pop_back();
    }
    if (inteiros.empty()) inteiros = "0";
    const bool negativo = gerador() % 4 == 0 && mantissa != 0;
    const std::string campo = (negativo ? "-" : "") + inteiros + (casas > 0 ? "," + decimais : "");
    const TDecimalLido lido = LeDecimal(campo);
    ASSERT_EQ(lido.Casas, casas) << campo;
    for (int paraDecimais = casas + 1; paraDecimais <= 8; ++paraDecimais) {
      const std::uint8_t ajuste = AjusteDecimal(campo, lido, leiaute::AddFloat(0, paraDecimais));
      // Past fifteen digits once completed the rule may write other digits: the long way.
      const bool cabe = std::ssize(inteiros) + casas + (paraDecimais - casas) <= 15;
      ASSERT_EQ(ajuste != 0, cabe) << campo << " " << paraDecimais;
      if (!cabe) continue;
      EXPECT_EQ(completado(campo, ajuste), comoARegra(lido.Valor, 0, paraDecimais)) << campo << " " << paraDecimais;
    }
  }

  const struct {
    std::string_view campo;
    leiaute::TRenderizacao render;
    const char* esperado;  // nullptr: nothing is told this way
  } casos[] = {
      {"", leiaute::AddFloat(0, 2), "0,00"},
      {"", leiaute::AddFloat(0, 0), "0"},
      {"0", leiaute::AddFloat(0, 2), "0,00"},
      {"212000", leiaute::AddFloat(0, 2), "212000,00"},
      {"7,6", leiaute::AddFloat(8, 4), "7,6000"},
      {"-0,5", leiaute::AddFloat(0, 2), "-0,50"},
      // Already the layout's decimals, or more: nothing to add.
      {"1,50", leiaute::AddFloat(0, 2), nullptr},
      {"1,555", leiaute::AddFloat(0, 2), nullptr},
      // Texts the rule writes otherwise.
      {"05", leiaute::AddFloat(0, 2), nullptr},
      {"-0", leiaute::AddFloat(0, 2), nullptr},
      {"1.500", leiaute::AddFloat(0, 2), nullptr},
      {"1234567890123456", leiaute::AddFloat(0, 2), nullptr},
      {"-750389940,56295", leiaute::AddFloat(0, 8), nullptr},
      {"1234567890123", leiaute::AddFloat(0, 2), "1234567890123,00"},
      // Past the width once completed.
      {"1234", leiaute::AddFloat(6, 2), nullptr},
      {"123", leiaute::AddFloat(6, 2), "123,00"},
      // Not an amount.
      {"12", leiaute::AddInteiro(4), nullptr},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.campo);
    const TDecimalLido lido = c.campo.empty() ? TDecimalLido{0, -1} : LeDecimal(c.campo);
    const std::uint8_t ajuste = AjusteDecimal(c.campo, lido, c.render);
    if (c.esperado == nullptr) {
      EXPECT_EQ(ajuste, 0);
    } else {
      ASSERT_NE(ajuste, 0);
      EXPECT_EQ(completado(c.campo, ajuste), c.esperado);
      EXPECT_EQ(completado(c.campo, ajuste), comoARegra(lido.Valor, c.render.Tamanho, c.render.Decimais));
    }
  }
}

// A line completed in one pass is the line with each marked field followed by what its
// writing adds: any number of bytes between two completed fields (the short copies),
// completions of up to twenty zeros, the first and the last field marked or not, and
// one line in ten long enough to be completed in the destination itself.
TEST(TAjustes, CompletesTheMarkedFieldsOfALine) {
  std::mt19937_64 gerador(5);
  for (int i = 0; i < 5000; ++i) {
    const std::size_t quantos = 1 + gerador() % 40;
    const std::size_t maisLongo = i % 10 == 0 ? 300 : 24;
    std::vector<std::string> textos;
    std::string linha = "|";
    for (std::size_t n = 1; n <= quantos; ++n) {
      textos.emplace_back(gerador() % maisLongo, static_cast<char>('a' + n % 26));
      linha += textos.back() + "|";
    }
    std::vector<std::string_view> campos = {std::string_view(linha).substr(0, 0)};
    for (std::size_t n = 1, inicio = 1; n <= quantos; inicio += textos[n - 1].size() + 1, ++n) {
      campos.push_back(std::string_view(linha).substr(inicio, textos[n - 1].size()));
    }
    TAjustes ajustes;
    std::string esperado = "|";
    for (std::size_t n = 1; n <= quantos; ++n) {
      esperado += textos[n - 1];
      if (gerador() % 3 == 0) {
        const auto ajuste = static_cast<std::uint8_t>((gerador() % 4) << 6 | gerador() % 21);
        ajustes.Ajusta(n, ajuste);
        if ((ajuste & TAjustes::kZero) != 0) esperado += '0';
        if ((ajuste & TAjustes::kVirgula) != 0) esperado += ',';
        esperado += std::string(ajuste & 0x3Fu, '0');
      }
      esperado += "|";
    }
    std::string destino = "antes\r\n";
    ajustes.Acrescenta(destino, linha, campos);
    ASSERT_EQ(destino, "antes\r\n" + esperado) << linha;
  }
}

}  // namespace

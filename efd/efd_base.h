#pragma once
// The record framework: the line builder that owns the line format of the output
// file, the record base from which every record class derives, the ordered
// kind-checked collections of the record tree, and the owner of a run's records.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/TDateTime.h"
#include "common/Texto.h"
#include "common/Variant.h"
#include "common/Windows1252.h"
#include "efd/efd_carregados.h"
#include "efd/efd_consts.h"

// How a row of a layout table writes its field: the builder operation, with its width
// and decimals.
namespace leiaute {

enum class TOperacao : std::uint8_t { String, StringFixo, Inteiro, InteiroFixo, Float, Date, MesAno, Ano, Hora, Vazio };

struct TRenderizacao {
  TOperacao Operacao;
  int Tamanho = 0;
  int Decimais = 0;
};

constexpr TRenderizacao AddString(int VFTamanho) { return {TOperacao::String, VFTamanho}; }
constexpr TRenderizacao AddStringFixo(int VFTamanho) { return {TOperacao::StringFixo, VFTamanho}; }
constexpr TRenderizacao AddInteiro(int VFTamanho) { return {TOperacao::Inteiro, VFTamanho}; }
constexpr TRenderizacao AddInteiroFixo(int VFTamanho) { return {TOperacao::InteiroFixo, VFTamanho}; }
constexpr TRenderizacao AddFloat(int VFTamanho, int VFDecimais) { return {TOperacao::Float, VFTamanho, VFDecimais}; }
constexpr TRenderizacao AddDate() { return {TOperacao::Date}; }
constexpr TRenderizacao AddMesAno() { return {TOperacao::MesAno}; }
constexpr TRenderizacao AddAno() { return {TOperacao::Ano}; }
constexpr TRenderizacao AddHora() { return {TOperacao::Hora}; }
// Always an empty field, whatever the member holds.
constexpr TRenderizacao Vazio() { return {TOperacao::Vazio}; }

}  // namespace leiaute

// The value a row writes: a member's text is a view, a computed text its own string.
using TValorCampo = std::variant<std::monostate, std::string_view, std::string, std::int64_t, double, TDateTime>;

// Whether two texts of `n` bytes hold the same bytes. A field is a few bytes: up to 16
// are compared in place by two loads that overlap where they hold the same bytes, none
// past the texts, where a call would cost more than the comparison.
inline bool MesmosBytes(const char* a, const char* b, std::size_t n) {
  const auto iguais = [&](auto largura, std::size_t de) {
    decltype(largura) x;
    decltype(largura) y;
    std::memcpy(&x, a + de, sizeof x);
    std::memcpy(&y, b + de, sizeof y);
    return x == y;
  };
  if (n > 16) return std::memcmp(a, b, n) == 0;
  if (n >= 8) return iguais(std::uint64_t{}, 0) && iguais(std::uint64_t{}, n - 8);
  if (n >= 4) return iguais(std::uint32_t{}, 0) && iguais(std::uint32_t{}, n - 4);
  return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// Equal texts, compared as MesmosBytes does.
inline bool TextosIguais(std::string_view a, std::string_view b) {
  return a.size() == b.size() && MesmosBytes(a.data(), b.data(), a.size());
}

// Whether a text operation writes the field, as a text, as it stands (see below).
inline bool TextoEscritoComoEsta(std::string_view campo, leiaute::TRenderizacao render, bool linhaAscii) {
  using leiaute::TOperacao;
  const std::size_t n = campo.size();
  const auto tamanho = static_cast<std::size_t>(render.Tamanho);
  bool dentroDoLimite = false;
  if (render.Operacao == TOperacao::String) {
    dentroDoLimite = n <= (tamanho == 0 ? 255u : tamanho);
  } else if (render.Operacao == TOperacao::StringFixo) {
    dentroDoLimite = n == 0 || (n == tamanho && (linhaAscii || SoAscii(campo)));
  }
  // A blank at the end would be cut.
  return dentroDoLimite && (n == 0 || campo.back() != ' ');
}

// Whether an operation writes a value as `campo`, a field of an input line without
// control characters, within its limits and without error, known without writing it: a
// text equal to the field with no blank at its end (its bytes within the limit of its
// characters; of a fixed length, ASCII alone, which `linhaAscii`, the line known to be
// ASCII, spares checking); an amount that `lido` (what the decimal reading gave the
// field, or none) shows was read from a text the rule writes with the operation's
// decimals; a number or a date whose writing is the field; an empty field for an
// operation that writes nothing. False says only that the field must be written to be
// known.
inline bool TextoEscritoComo(std::string_view texto, std::string_view campo, leiaute::TRenderizacao render,
                             bool linhaAscii) {
  // The lengths first: equal texts of equal lengths.
  return texto.size() == campo.size() && TextoEscritoComoEsta(campo, render, linhaAscii) &&
         MesmosBytes(texto.data(), campo.data(), campo.size());
}
// What the writing of an amount adds to its field (TAjustes) when it writes it with more
// decimals than the field has, from `lido`, what the decimal reading gave the field (an
// empty field is 0): the field's text in the form the rule writes with its own number of
// decimals, within the operation's width and fifteen digits once completed. 0 when there is nothing to add
// or it cannot be told this way.
inline std::uint8_t AjusteDecimal(std::string_view campo, const TDecimalLido& lido, leiaute::TRenderizacao render) {
  if (render.Operacao != leiaute::TOperacao::Float || render.Decimais > 0x3F) return 0;
  const int decimais = render.Decimais;
  std::size_t tamanho = campo.size();
  std::uint8_t ajuste = 0;
  if (campo.empty()) {
    ajuste = TAjustes::kZero | (decimais > 0 ? TAjustes::kVirgula : 0);
    tamanho = 1 + (decimais > 0 ? 1 : 0);
  } else if (lido.Casas >= 0 && lido.Casas < decimais && !std::isnan(lido.Valor)) {
    ajuste = lido.Casas == 0 ? TAjustes::kVirgula : 0;
    tamanho += lido.Casas == 0 ? 1 : 0;
  } else {
    return 0;
  }
  const int zeros = decimais - (campo.empty() ? 0 : lido.Casas);
  // Within fifteen digits once completed, the number read is the nearest double to that
  // text and the rule writes it back digit for digit; past them it may not. A text with
  // its number of decimals known is digits alone but for a "-" first and the comma.
  const auto digitos = static_cast<std::ptrdiff_t>(campo.size()) - (!campo.empty() && campo.front() == '-' ? 1 : 0) -
                       (lido.Casas > 0 ? 1 : 0);
  if (digitos + zeros > 15) return 0;
  if (render.Tamanho > 0 && tamanho + static_cast<std::size_t>(zeros) > static_cast<std::size_t>(render.Tamanho)) {
    return 0;
  }
  return static_cast<std::uint8_t>(ajuste | zeros);
}

inline bool DecimalEscritoComo(double valor, std::string_view campo, const TDecimalLido* lido,
                               leiaute::TRenderizacao render) {
  if (render.Operacao != leiaute::TOperacao::Float) return false;
  // What the reading gave the field, when it read one, spares reading it again.
  const bool escrito = lido != nullptr && !std::isnan(lido->Valor)
                           ? lido->Casas == render.Decimais && lido->Valor == valor
                           : FloatEscritoComo(valor, render.Decimais, campo);
  return escrito && (render.Tamanho <= 0 || campo.size() <= static_cast<std::size_t>(render.Tamanho));
}
bool InteiroEscritoComo(std::int64_t valor, std::string_view campo, leiaute::TRenderizacao render);
// A field of at most `digitos` digits and nothing else: the number the strict integer
// reading gives it. False for any other field.
inline bool InteiroDosDigitos(std::string_view campo, std::size_t digitos, std::int64_t& valor) {
  if (campo.empty() || campo.size() > digitos) return false;
  valor = 0;
  for (const char c : campo) {
    if (c < '0' || c > '9') return false;
    valor = valor * 10 + (c - '0');
  }
  return true;
}
// InteiroEscritoComo of the number InteiroDosDigitos read from `campo`, without writing
// it: the field's digits, with zeros in front only as far as the operation's width.
inline bool DigitosEscritosComoEstao(std::string_view campo, leiaute::TRenderizacao render) {
  using leiaute::TOperacao;
  if (render.Operacao != TOperacao::Inteiro && render.Operacao != TOperacao::InteiroFixo) return false;
  if (render.Tamanho > 0 && campo.size() > static_cast<std::size_t>(render.Tamanho)) return false;
  std::size_t zeros = 0;
  while (zeros + 1 < campo.size() && campo[zeros] == '0') ++zeros;
  const std::size_t largura =
      render.Operacao == TOperacao::InteiroFixo && render.Tamanho > 0 ? static_cast<std::size_t>(render.Tamanho) : 0;
  return campo.size() == std::max(largura, campo.size() - zeros);
}
bool DataEscritaComo(TDateTime valor, std::string_view campo, leiaute::TRenderizacao render);
// Any value a row writes.
bool CampoEscritoComo(leiaute::TRenderizacao render, const TValorCampo& valor, std::string_view campo,
                      const TDecimalLido* lido, bool linhaAscii);

// Renders the fields of one record as one pipe-delimited line. Field positions count
// from 1, and position 1 is the record code.
class TEFD_LineBuilder {
public:
  TEFD_LineBuilder() : MTexto(NovaLinha()) {}
  // A builder that compares its line as it goes with the input line a record was read
  // from. While every field equals the reference's, nothing is copied; IgualAReferencia
  // tells at the end whether the line is the reference.
  explicit TEFD_LineBuilder(const TLinhaReferencia& referencia);

  void AddString(std::string_view S, int VFTamanho);
  void AddStringFixo(std::string_view S, int VFTamanho);
  void AddInteiro(std::int64_t N, int VFTamanho);
  void AddInteiroFixo(std::int64_t N, int VFTamanho);
  void AddFloat(double N, int VFTamanho, int VFDecimais);
  void AddDate(TDateTime VFData);
  void AddMesAno(std::string_view VFMesAno);
  void AddMesAno(int VFMesAno);
  void AddAno(int VFAno);
  void AddHora(std::string_view VFHora);
  void AddTipo(TEFD_TipoRegistro VFTipo);
  void AddVazio();
  // A field as its input line holds it: no limit, nothing replaced or refused.
  void AddComoEsta(std::string_view VFCampo);

  // Fields added so far: dropped fields are not counted, blanked ones are.
  int QuantidadeCampos() const { return MQuantidade; }
  // "|" followed by each field and a "|".
  const std::string& Text() & {
    Diverge(static_cast<std::size_t>(MQuantidade) + 1);
    return MTexto;
  }
  std::string Text() && {
    Diverge(static_cast<std::size_t>(MQuantidade) + 1);
    return std::move(MTexto);
  }
  // Whether the line written is the reference, byte for byte.
  bool IgualAReferencia() const {
    return MComparando && static_cast<std::size_t>(MQuantidade) + 1 == MReferencia.Campos.size() &&
           MReferencia.Texto.ends_with('|');
  }

  // Positions whose value is replaced by an empty field.
  std::vector<int> Ignorados;
  // When greater than 0, no field after this position is added.
  int NaoGerarApos = 0;

private:
  void Acrescenta(std::string_view texto, int limite);
  // The reference's field at the position of the next field written; none past its last.
  std::optional<std::string_view> CampoReferencia() const {
    const auto posicao = static_cast<std::size_t>(MQuantidade) + 1;
    if (posicao >= MReferencia.Campos.size()) return std::nullopt;
    return MReferencia.Campos[posicao];
  }
  // Stops comparing: the reference's fields before position `proximo`, which all
  // matched, become the start of the line.
  void Diverge(std::size_t proximo);

  std::string MTexto;
  int MQuantidade = 0;
  TLinhaReferencia MReferencia;
  bool MComparando = false;
  // Comparing with a reference of printable ASCII alone (codes 32 to 127).
  bool MReferenciaSimples = false;

  // Room for a typical line from the start.
  static std::string NovaLinha() {
    std::string linha;
    linha.reserve(256);
    linha += '|';
    return linha;
  }
};

class TEFD_RegistroBase;
class TEFD_ColecaoRegistros;

// Called for each record of a walk; whatever it gathers it keeps in its own captures.
using TEFD_RegistroBaseVisitor = std::function<void(TEFD_RegistroBase& VFReg)>;

// An ordered list of records that admits only the kinds it was created for. It never
// owns the records it holds.
class TEFD_ColecaoRegistros {
public:
  // A free-standing list admitting every kind.
  TEFD_ColecaoRegistros() = default;
  explicit TEFD_ColecaoRegistros(TTEfd_RegistrosArray VFTipos, TEFD_RegistroBase* VFRegistroPai = nullptr);

  // Appends the record and answers its index; a missing record answers -1. When the
  // list has a parent, the record's parent becomes that one.
  int Add(TEFD_RegistroBase* VFReg);
  void Insert(int VFIdx, TEFD_RegistroBase* VFReg);
  void Delete(int VFIdx);
  void Clear() { MLista.clear(); }
  int Count() const { return static_cast<int>(MLista.size()); }
  // Orders the records by kind ordinal (equal kinds in the quicksort's fixed order).
  void Sort();
  void CopyTo(TEFD_ColecaoRegistros& VFCol) const;
  // Adds each record followed by its descendants: depth-first pre-order.
  void CopyFlatten(TEFD_ColecaoRegistros& VFCol) const;
  void VarreArvore(const TEFD_RegistroBaseVisitor& VFVisitor) const;

  TEFD_RegistroBase* Itens(int VFIdx) const;
  TEFD_RegistroBase* operator[](int VFIdx) const { return Itens(VFIdx); }
  TEFD_RegistroBase* RegistroPai() const { return MRegistroPai; }
  void SetRegistroPai(TEFD_RegistroBase* VFRegistroPai) { MRegistroPai = VFRegistroPai; }
  TTEfd_RegistrosArray TiposSuportados() const { return MTiposSuportados; }

  auto begin() const { return MLista.begin(); }
  auto end() const { return MLista.end(); }

private:
  void OrdenaFaixa(int L, int R);
  void VerificaTipo(const TEFD_RegistroBase* VFReg) const;
  void VerificaIndice(int VFIdx, int limite) const;

  TTEfd_RegistrosArray MTiposSuportados = TodosTiposRegistro;
  std::vector<TEFD_RegistroBase*> MLista;
  TEFD_RegistroBase* MRegistroPai = nullptr;
};

// The base of every record. The declared names and the admitted child kinds are static
// tables of the record's class, shared by all its records.
class TEFD_RegistroBase {
public:
  TEFD_RegistroBase(TEFD_TipoRegistro VFReg, TTEfd_RegistrosArray VFTipos, std::span<const std::string_view> VFCampos);
  virtual ~TEFD_RegistroBase() = default;
  TEFD_RegistroBase(const TEFD_RegistroBase&) = delete;
  TEFD_RegistroBase& operator=(const TEFD_RegistroBase&) = delete;

  TEFD_TipoRegistro Reg() const { return MReg; }
  TEFD_ColecaoRegistros& Itens() { return MItens; }
  const TEFD_ColecaoRegistros& Itens() const { return MItens; }
  TEFD_RegistroBase* RegistroPai() const { return MRegistroPai; }
  void SetRegistroPai(TEFD_RegistroBase* VFRegistroPai) { MRegistroPai = VFRegistroPai; }

  // The record's line; a rendering error comes back as
  // "Registro %s, campo %d (%s): %s" with the failing field's position and its name in
  // the layout being rendered, located at the record's input line when it has one.
  std::string TextoLinha() const;
  // The same line, compared as it is written with `referencia`, the input line the
  // record was read from: answers whether it is that line byte for byte. When it is,
  // nothing is copied and `texto` is left as it was; otherwise `texto` is the line.
  bool TextoLinhaIgual(const TLinhaReferencia& referencia, std::string& texto) const;
  // Whether the record's line is `referencia`, byte for byte and without a rendering
  // error, known without writing it (records written by a layout table tell it field
  // by field). False says only that the line must be written to be known.
  virtual bool LinhaConferida(const TLinhaReferencia& /*referencia*/) const { return false; }
  // Every descendant in depth-first pre-order, the record itself not included.
  TEFD_ColecaoRegistros TodosRegistrosFilhos() const;
  // Visits the record, then each child's subtree in order.
  void VarreArvore(const TEFD_RegistroBaseVisitor& VFVisitor);

  // The 1-based position of a declared name (REG is 1); the name is upper-cased and
  // compared exactly; -1 when none matches.
  int NumeroCampo(std::string_view VFNome) const;
  // "REG" for 1, the declared name at a later position, an empty text beyond them.
  std::string NomeCampo(int VFNumero) const;
  void CamposIgnorados(std::span<const int> VFArray);
  void IgnoraCampo(std::string_view VFNome);
  void NaoGerarCamposApos(int VFNumero) { MNaoGerarApos = VFNumero; }
  void SetVersaoLeiaute(int VersaoLeiaute) { MVersaoLeiaute = VersaoLeiaute; }
  int VersaoLeiaute() const { return MVersaoLeiaute; }

  // Adds the record's fields after REG, in layout order.
  virtual void MontaCampos(TEFD_LineBuilder& builder) const = 0;
  virtual void AdicionaDescendentes(TEFD_ColecaoRegistros& target) const;
  // The value of the named field; the null variant for a name the record does not know.
  virtual Variant ReadCampoEspecial(std::string_view VFNomeCampo) const = 0;
  // Records that merge a repeated child into an equal one answer whether they did.
  virtual bool SomaRegistroExistente(TEFD_RegistroBase* VFRegistro);

  Variant CampoEspecial(std::string_view VFNomeCampo) const { return ReadCampoEspecial(VFNomeCampo); }

  // Carried lines written right after this record, before its children (a block
  // opener's, when they are not written as they are read). Shared with the lines of the
  // file written, which hold them without a copy.
  using TCarregados = std::vector<std::shared_ptr<const TLinhasProntas>>;
  const TCarregados& FilhosCarregados() const { return MFilhosCarregados; }
  TCarregados& FilhosCarregados() { return MFilhosCarregados; }

  // The input line the record was read from: its file (owned by the run) and number.
  void SetOrigem(const std::string* VFArquivo, long long VFLinha) {
    MArquivoOrigem = VFArquivo;
    MLinhaOrigem = VFLinha;
  }
  const std::string* ArquivoOrigem() const { return MArquivoOrigem; }
  long long LinhaOrigem() const { return MLinhaOrigem; }

  // The name of the field written at a position of the line, for rendering errors;
  // records whose declared order differs from the rendered one answer their layout.
  virtual std::string NomeRenderizado(int VFNumero) const { return NomeCampo(VFNumero); }

protected:
  // Whether the line may be told equal to `referencia` field by field: every field is
  // written, none blanked or cut, and the reference is a line "|...|" without control
  // characters whose field 1 is the record's code.
  bool ReferenciaConferivel(const TLinhaReferencia& referencia) const;

  int MVersaoLeiaute = 0;

private:
  // Writes the fields into the builder, wrapping a rendering error as TextoLinha says.
  void Renderiza(TEFD_LineBuilder& builder) const;

  TEFD_TipoRegistro MReg;
  long long MLinhaOrigem = 0;
  TEFD_ColecaoRegistros MItens;
  TEFD_RegistroBase* MRegistroPai = nullptr;
  std::vector<int> MIgnorados;
  std::span<const std::string_view> MNomes;
  int MNaoGerarApos = 0;
  const std::string* MArquivoOrigem = nullptr;
  TCarregados MFilhosCarregados;
};

// The closers of every block (x990) and the 9999 of the file: one field, a line count.
class TEFD_RegistroContagem : public TEFD_RegistroBase {
public:
  // VFNomes holds the one declared name; the answered name is its upper-case form,
  // compared with the given name upper-cased when VFMaiusculas is set, else exactly.
  TEFD_RegistroContagem(TEFD_TipoRegistro VFReg, std::span<const std::string_view> VFNomes, bool VFMaiusculas);
  void MontaCampos(TEFD_LineBuilder& b) const override;
  Variant ReadCampoEspecial(std::string_view VFNomeCampo) const override;

  int MQuantidade = 0;

private:
  bool MMaiusculas;
};

// A record kept as its input line was written: a record of the layout that no class
// here reads (0145, the P210 under a P200 ...), carried among the lines it belongs with.
// Its line is its input line, whose frame ("|" at both ends) the reading checked; it
// answers no field by name and admits no children.
class TEFD_RegistroComoEscrito : public TEFD_RegistroBase {
public:
  // `VFLinha`: "|REG|...|", with the kind's code as REG.
  TEFD_RegistroComoEscrito(TEFD_TipoRegistro VFReg, std::string_view VFLinha);
  // The line's fields after REG, each as it stands.
  void MontaCampos(TEFD_LineBuilder& b) const override;
  Variant ReadCampoEspecial(std::string_view /*VFNomeCampo*/) const override { return {}; }

  std::string MLinha;
};

// ---------------------------------------------------------------------------
// Layout tables. A record class states each field of its layout once, as a row of
// a static table in layout order: the field's name, its member, how it is written
// (the builder operation with its width and decimals) and, where the layout says so,
// when it is written empty, when it is written at all, or a value computed in place
// of the member's. From that table shared code writes the line, answers fields by
// name, names the field of a rendering error, and the engine reads an input line's
// fields into the members.


// Writes one field; the value's type matches the operation (checked when the table is built).
void EscreveCampo(TEFD_LineBuilder& b, leiaute::TRenderizacao VFRender, const TValorCampo& VFValor);

// A text member is a string, or a view of the input line for a carried record: such
// a record lives only while its line is read, and its line lives as long as the run.
template <class T>
struct TCampo {
  using TMembro = std::variant<std::monostate, std::string T::*, std::int32_t T::*, std::int64_t T::*, double T::*,
                               TDateTime T::*, std::string_view T::*>;
  using TCalculo = std::variant<std::monostate, std::string (*)(const T&), std::int64_t (*)(const T&),
                                double (*)(const T&)>;
  using TTeste = bool (*)(const T&);

  std::string_view Nome{};
  TMembro Membro{};
  leiaute::TRenderizacao Render{leiaute::TOperacao::Vazio};
  TTeste Presente = nullptr;  // written only when this answers true; otherwise not at all
  TTeste EmBranco = nullptr;  // written empty when this answers true
  TCalculo Valor{};           // written in place of the member's value
  bool Escrito = true;        // false: answered by name, never written

  constexpr TCampo VazioSe(TTeste VFTeste) const {
    TCampo c = *this;
    c.EmBranco = VFTeste;
    return c;
  }
  constexpr TCampo SoSe(TTeste VFTeste) const {
    TCampo c = *this;
    c.Presente = VFTeste;
    return c;
  }
  template <class V>
  constexpr TCampo Escreve(V (*VFValor)(const T&)) const {
    return {Nome, Membro, Render, Presente, EmBranco, VFValor, Escrito};
  }
  bool EscritoEm(const T& r) const { return Escrito && (Presente == nullptr || Presente(r)); }
};

// The rows build their variants in place, never by assigning another alternative:
// clang cannot evaluate that change of a std::variant of libstdc++ in a constant
// expression, and the tables are built at compile time (the fuzz build uses clang).

// A field written from its member and answered under its name.
template <class T, class M>
constexpr TCampo<T> Campo(std::string_view VFNome, M T::*VFMembro, leiaute::TRenderizacao VFRender) {
  return {.Nome = VFNome, .Membro = VFMembro, .Render = VFRender};
}
// A field without a member of its own: written and answered from a computed value.
template <class T, class V>
constexpr TCampo<T> Calculado(std::string_view VFNome, V (*VFValor)(const T&), leiaute::TRenderizacao VFRender) {
  return {.Nome = VFNome, .Render = VFRender, .Valor = VFValor};
}
// A member answered by name that the layout never writes; rows of this kind come last.
template <class T, class M>
constexpr TCampo<T> SoResposta(std::string_view VFNome, M T::*VFMembro) {
  return {.Nome = VFNome, .Membro = VFMembro, .Escrito = false};
}
template <class T, class V>
constexpr TCampo<T> SoResposta(std::string_view VFNome, V (*VFValor)(const T&)) {
  TCampo<T> c = Calculado(VFNome, VFValor, leiaute::Vazio());
  c.Escrito = false;
  return c;
}

namespace leiaute {

// Whether an operation can write a value of the type held at that index of TValorCampo.
constexpr bool Aceita(TOperacao op, std::size_t tipo) {
  constexpr std::size_t texto = 1, textoProprio = 2, inteiro = 3, real = 4, data = 5;
  switch (op) {
    case TOperacao::String:
    case TOperacao::StringFixo:
    case TOperacao::Hora: return tipo == texto || tipo == textoProprio;
    case TOperacao::Inteiro:
    case TOperacao::InteiroFixo:
    case TOperacao::Ano: return tipo == inteiro;
    case TOperacao::MesAno: return tipo == texto || tipo == textoProprio || tipo == inteiro;
    case TOperacao::Float: return tipo == real;
    case TOperacao::Date: return tipo == data;
    case TOperacao::Vazio: return true;
  }
  return false;
}

// The index in TValorCampo of what a row writes.
template <class T>
constexpr std::size_t TipoEscrito(const TCampo<T>& c) {
  constexpr std::size_t porMembro[] = {0, 1, 3, 3, 4, 5, 1};
  constexpr std::size_t porCalculo[] = {0, 2, 3, 4};
  return c.Valor.index() != 0 ? porCalculo[c.Valor.index()] : porMembro[c.Membro.index()];
}

}  // namespace leiaute

// A layout table, checked when it is compiled: every row's operation writes the type of
// its member or computed value, and rows only answered come after the written ones.
template <class T, std::size_t N>
consteval std::array<TCampo<T>, N> Tabela(const TCampo<T> (&VFCampos)[N]) {
  std::array<TCampo<T>, N> tabela{};
  bool soResposta = false;
  for (std::size_t i = 0; i < N; ++i) {
    const TCampo<T>& c = VFCampos[i];
    if (!leiaute::Aceita(c.Render.Operacao, leiaute::TipoEscrito(c))) {
      throw "campo escrito com operação de outro tipo";
    }
    if (soResposta && c.Escrito) throw "campo escrito depois de um só respondido";
    soResposta = soResposta || !c.Escrito;
    tabela[i] = c;
  }
  return tabela;
}

// The declared names of a table whose rows follow the declared order: the names of the
// rows that are written.
template <const auto& VFTabela>
inline constexpr auto NomesDe = [] {
  constexpr std::size_t n = [] {
    std::size_t escritos = 0;
    for (const auto& c : VFTabela) escritos += c.Escrito ? 1 : 0;
    return escritos;
  }();
  std::array<std::string_view, n> nomes{};
  std::size_t i = 0;
  for (const auto& c : VFTabela) {
    if (c.Escrito) nomes[i++] = c.Nome;
  }
  return nomes;
}();

// What a row writes for this record.
template <class T>
TValorCampo ValorEscrito(const T& r, const TCampo<T>& c) {
  if (c.Valor.index() != 0) {
    return std::visit(
        [&](auto calculo) -> TValorCampo {
          if constexpr (std::is_pointer_v<decltype(calculo)>) {
            return calculo(r);
          } else {
            return {};
          }
        },
        c.Valor);
  }
  return std::visit(
      [&](auto membro) -> TValorCampo {
        if constexpr (std::is_member_object_pointer_v<decltype(membro)>) {
          using M = std::remove_cvref_t<decltype(r.*membro)>;
          if constexpr (std::is_same_v<M, std::string> || std::is_same_v<M, std::string_view>) {
            return std::string_view(r.*membro);
          } else if constexpr (std::is_same_v<M, std::int32_t>) {
            return static_cast<std::int64_t>(r.*membro);
          } else {
            return r.*membro;
          }
        } else {
          return {};
        }
      },
      c.Membro);
}

// The record's answer for a row: its member, or the computed value of a row without one.
template <class T>
Variant ValorRespondido(const T& r, const TCampo<T>& c) {
  if (c.Membro.index() == 0) {
    return std::visit(
        [&](auto calculo) -> Variant {
          if constexpr (std::is_pointer_v<decltype(calculo)>) {
            return calculo(r);
          } else {
            return {};
          }
        },
        c.Valor);
  }
  return std::visit(
      [&](auto membro) -> Variant {
        if constexpr (std::is_member_object_pointer_v<decltype(membro)>) {
          if constexpr (std::is_same_v<std::remove_cvref_t<decltype(r.*membro)>, std::string_view>) {
            return std::string(r.*membro);
          } else {
            return r.*membro;
          }
        } else {
          return {};
        }
      },
      c.Membro);
}

// How a record compares the name it is asked for with the names it answers.
enum class TNomesRespondidos { Exatos, Maiusculas };

// The base of a record class written as a layout table. The class gives its rows
// through Campos() (the layout of its kind and version) and may give
//   CamposRespondidos() - the rows it answers, when they are not those of Campos();
//   kNomesRespondidos   - TNomesRespondidos::Exatos where names are compared exactly
//                         (by default both are upper-cased before comparing).
template <class T>
class TEFD_RegistroLeiaute : public TEFD_RegistroBase {
public:
  using TEFD_RegistroBase::TEFD_RegistroBase;

  static constexpr TNomesRespondidos kNomesRespondidos = TNomesRespondidos::Maiusculas;

  void MontaCampos(TEFD_LineBuilder& b) const override {
    for (const TCampo<T>& c : Eu().Campos()) {
      if (!c.EscritoEm(Eu())) continue;
      if (c.EmBranco != nullptr && c.EmBranco(Eu())) {
        b.AddVazio();
      } else {
        EscreveCampo(b, c.Render, ValorEscrito(Eu(), c));
      }
    }
  }

  bool LinhaConferida(const TLinhaReferencia& referencia) const override {
    if (!ReferenciaConferivel(referencia)) return false;
    std::size_t posicao = 1;
    for (const TCampo<T>& c : Eu().Campos()) {
      if (!CampoConferido(c, referencia, posicao)) return false;
    }
    return posicao + 1 == referencia.Campos.size();
  }

  Variant ReadCampoEspecial(std::string_view VFNomeCampo) const override {
    for (const TCampo<T>& c : Eu().CamposRespondidos()) {
      const bool igual = T::kNomesRespondidos == TNomesRespondidos::Exatos ? c.Nome == VFNomeCampo
                                                                           : IgualMaiusculas(c.Nome, VFNomeCampo);
      if (igual) return ValorRespondido(Eu(), c);
    }
    return {};
  }

  auto CamposRespondidos() const { return Eu().Campos(); }

  std::string NomeRenderizado(int VFNumero) const override {
    if (VFNumero == 1) return "REG";
    int posicao = 1;
    for (const TCampo<T>& c : Eu().Campos()) {
      if (c.EscritoEm(Eu()) && ++posicao == VFNumero) return std::string(c.Nome);
    }
    return "";
  }

protected:
  // LinhaConferida for the class's own tables, known when compiling: the walk of the
  // one Campos() answers is unrolled, so that each row's operation, member and
  // conditions are constants and its check is a few instructions. A class of many lines
  // (the items of a document) overrides LinhaConferida with it where its tables are
  // defined; a table not among them is walked as any other.
  template <const auto& kTabela, const auto&... kOutras>
  bool LinhaConferidaPelaTabela(const TLinhaReferencia& referencia) const {
    if (Eu().Campos().data() == std::data(kTabela)) {
      return ReferenciaConferivel(referencia) &&
             CamposConferidos<kTabela>(referencia, std::make_index_sequence<std::size(kTabela)>());
    }
    if constexpr (sizeof...(kOutras) > 0) {
      return LinhaConferidaPelaTabela<kOutras...>(referencia);
    } else {
      return TEFD_RegistroLeiaute::LinhaConferida(referencia);
    }
  }

  // Reads the line's fields 2 to `ate` into the members of the rows at those positions,
  // converted as the engine's reading converts them, when the table writes each of
  // them as it stands: true, and the record's line is the input line, as LinhaConferida
  // would tell. With `ajustes`, an amount the table writes with more decimals than its
  // field has is taken too, and what its writing adds noted there: the record's line is
  // then the input line so completed. False for any other line (a field that reading
  // refuses or converts another way, a field written otherwise, other rows written),
  // with the members in no set state: such a line is read and written the long way.
  // From the class's own table, known when compiling, which must be the one Campos()
  // answers, for a class of many lines (documents and their items, block 0's
  // participants and items) whose lines nearly all come out as they went in, or so
  // completed.
  template <const auto& kTabela>
  bool LeLinhaPelaTabela(const TLinhaReferencia& referencia, int ate, TAjustes* ajustes = nullptr) {
    static_assert(std::size(kTabela) <= 62, "os campos lidos como estão cabem numa palavra, a partir do campo 2");
    if (Eu().Campos().data() != std::data(kTabela) || ate < 2 ||
        referencia.Campos.size() != static_cast<std::size_t>(ate) + 1 || !ReferenciaConferivel(referencia)) {
      return false;
    }
    if (ajustes != nullptr) *ajustes = TAjustes();
    return LeCamposPelaTabela<kTabela>(referencia, static_cast<std::size_t>(ate), ajustes,
                                       std::make_index_sequence<std::size(kTabela)>());
  }

private:
  // Row I stands at position I + 2 when every row before it is written, which the
  // conditions confirm once every member is read: they may take any of them.
  template <const auto& kTabela, std::size_t... I>
  [[gnu::flatten]] bool LeCamposPelaTabela(const TLinhaReferencia& referencia, std::size_t ate, TAjustes* ajustes,
                                           std::index_sequence<I...>) {
    std::uint64_t comoEstao = 0;  // bit I: row I writes its field as it stands (or completed)
    // Where the line ends, taken once for every field: the compiler cannot tell that the
    // views written into the members are not the line's own, and would read it again
    // after each of them.
    const char* const fimDaLinha = referencia.Texto.data() + referencia.Texto.size();
    return (LeCampoComoEsta(kTabela[I], I, referencia, fimDaLinha, ate, comoEstao, ajustes) && ...) &&
           (CondicoesConferidas(kTabela[I], I, referencia, fimDaLinha, ate, comoEstao, ajustes) && ...);
  }

  // Reads the row's field into its member; false where the reading would refuse it or
  // convert it another way, or, for a row that writes its member whatever the others
  // hold, where it would not write it as it stands. A row past `ate` reads nothing.
  bool LeCampoComoEsta(const TCampo<T>& c, std::size_t indice, const TLinhaReferencia& referencia,
                       const char* fimDaLinha, std::size_t ate, std::uint64_t& comoEstao, TAjustes* ajustes) {
    const std::size_t posicao = indice + 2;
    if (posicao > ate) return true;
    if (!c.Escrito) return false;
    const std::string_view campo = referencia.Campos[posicao];
    const leiaute::TRenderizacao render = c.Render;
    bool comoEsta = false;
    if (c.Membro.index() == 0) {
      // A computed value alone: judged with the conditions.
    } else if (render.Operacao == leiaute::TOperacao::Vazio) {
      // A row always written empty, whatever its member holds, comes out as it went in
      // only where its field is empty, which reads as 0 or nothing.
      if (!campo.empty()) return false;
      std::visit(
          [&](auto membro) {
            if constexpr (std::is_member_object_pointer_v<decltype(membro)>) EuMesmo().*membro = {};
          },
          c.Membro);
      comoEsta = true;
    } else if (const auto* vista = std::get_if<std::string_view T::*>(&c.Membro)) {
      EuMesmo().**vista = campo;
      comoEsta = TextoEscritoComoEsta(campo, render, referencia.Imprimivel);
    } else if (const auto* texto = std::get_if<std::string T::*>(&c.Membro)) {
      // Appended to the emptied text, as the reading takes it.
      (EuMesmo().**texto).clear();
      (EuMesmo().**texto).append(campo);
      comoEsta = TextoEscritoComoEsta(campo, render, referencia.Imprimivel);
    } else if (const auto* decimal = std::get_if<double T::*>(&c.Membro)) {
      // An empty field reads as 0, which only a row written empty writes so (or, with
      // ajustes, one that writes 0 in its place).
      TDecimalLido lido{0, -1};
      if (!campo.empty()) {
        lido = DecimalDoCampo(campo, fimDaLinha);
        if (std::isnan(lido.Valor)) return false;
        comoEsta = render.Operacao == leiaute::TOperacao::Float && lido.Casas == render.Decimais &&
                   (render.Tamanho <= 0 || campo.size() <= static_cast<std::size_t>(render.Tamanho));
      }
      EuMesmo().**decimal = lido.Valor;
      if (!comoEsta && ajustes != nullptr) {
        if (const std::uint8_t ajuste = AjusteDecimal(campo, lido, render)) {
          ajustes->Ajusta(posicao, ajuste);
          comoEsta = true;
        }
      }
    } else if (const auto* inteiro = std::get_if<std::int32_t T::*>(&c.Membro)) {
      std::int64_t valor = 0;
      if (!InteiroDosDigitos(campo, 9, valor)) return false;
      EuMesmo().**inteiro = static_cast<std::int32_t>(valor);
      comoEsta = DigitosEscritosComoEstao(campo, render);
    } else if (const auto* longo = std::get_if<std::int64_t T::*>(&c.Membro)) {
      if (!InteiroDosDigitos(campo, 18, EuMesmo().**longo)) return false;
      comoEsta = DigitosEscritosComoEstao(campo, render);
    } else if (const auto* data = std::get_if<TDateTime T::*>(&c.Membro)) {
      // Eight digits, as the date reading takes them first; an empty date is none or an
      // error, as the reading is asked.
      const auto lida = DataDeOitoDigitos(campo);
      if (!lida) return false;
      EuMesmo().**data = *lida;
      // A date of the calendar, which the eight digits are, is written back as them
      // (DataEscritaComo); but the day whose value is 0, written as no date.
      comoEsta = render.Operacao == leiaute::TOperacao::Date && !lida->Vazia();
    } else {
      return false;
    }
    if (!Condicional(c)) return comoEsta;
    comoEstao |= std::uint64_t{comoEsta} << indice;
    return true;
  }

  // What the decimal reading gives the field of a line that ends at `fimDaLinha`: inline
  // where eight bytes of the line follow its start, as the engine's reading (both give
  // the same).
  static TDecimalLido DecimalDoCampo(std::string_view campo, const char* fimDaLinha) {
    const bool seguido = !campo.empty() && campo.size() <= 7 && campo.data() + 8 <= fimDaLinha;
    return seguido ? LeDecimalCurtoSeguido(campo) : LeDecimal(campo);
  }

  // A row whose writing takes other members: written empty under a condition, or a
  // value computed from the record.
  static bool Condicional(const TCampo<T>& c) { return c.EmBranco != nullptr || c.Valor.index() != 0; }

  // The rows up to `ate` written and no other; a row written empty under its condition
  // where its field is empty, a computed value where it writes the field, any other as
  // it stands.
  bool CondicoesConferidas(const TCampo<T>& c, std::size_t indice, const TLinhaReferencia& referencia,
                           const char* fimDaLinha, std::size_t ate, std::uint64_t comoEstao,
                           TAjustes* ajustes) const {
    const std::size_t posicao = indice + 2;
    if (c.EscritoEm(Eu()) != (posicao <= ate)) return false;
    if (posicao > ate || !Condicional(c)) return true;
    const std::string_view campo = referencia.Campos[posicao];
    const bool emBranco = c.EmBranco != nullptr && c.EmBranco(Eu());
    // Written empty, or as a value of its own: as it stands, nothing added (but to a
    // computed amount, below).
    if (ajustes != nullptr && (c.Valor.index() != 0 || emBranco)) ajustes->Nada(posicao);
    if (emBranco) return campo.empty();
    if (c.Valor.index() != 0) {
      const TDecimalLido lido = DecimalDoCampo(campo, fimDaLinha);
      const TValorCampo valor = ValorEscrito(Eu(), c);
      if (CampoEscritoComo(c.Render, valor, campo, &lido, referencia.Imprimivel)) return true;
      // An amount computed equal to the one read ("212000" rounded is 212000) is
      // completed as the field's own amount would be.
      const double* calculado = std::get_if<double>(&valor);
      if (ajustes == nullptr || calculado == nullptr || std::isnan(lido.Valor) || *calculado != lido.Valor) {
        return false;
      }
      const std::uint8_t ajuste = AjusteDecimal(campo, lido, c.Render);
      if (ajuste == 0) return false;
      ajustes->Ajusta(posicao, ajuste);
      return true;
    }
    return (comoEstao >> indice & 1) != 0;
  }

  // Every row of the table in turn, each check written out in place.
  template <const auto& kTabela, std::size_t... I>
  [[gnu::flatten]] bool CamposConferidos(const TLinhaReferencia& referencia, std::index_sequence<I...>) const {
    std::size_t posicao = 1;
    return (CampoConferido(kTabela[I], referencia, posicao) && ...) && posicao + 1 == referencia.Campos.size();
  }

  // Whether the row writes, in the line's field after `posicao` (then the row's
  // position), what the line holds there; a row not written passes.
  bool CampoConferido(const TCampo<T>& c, const TLinhaReferencia& referencia, std::size_t& posicao) const {
    if (!c.EscritoEm(Eu())) return true;
    if (++posicao >= referencia.Campos.size()) return false;
    const std::string_view campo = referencia.Campos[posicao];
    if (c.EmBranco != nullptr && c.EmBranco(Eu())) return campo.empty();
    return EscritoComo(c, campo, referencia.Lido(posicao), referencia.Imprimivel);
  }

  // Whether the row writes its value as `campo`, as CampoEscritoComo tells; a member is
  // taken where it lies.
  bool EscritoComo(const TCampo<T>& c, std::string_view campo, const TDecimalLido* lido, bool linhaAscii) const {
    const leiaute::TRenderizacao render = c.Render;
    if (render.Operacao == leiaute::TOperacao::Vazio) return campo.empty();
    if (c.Valor.index() != 0) return CampoEscritoComo(render, ValorEscrito(Eu(), c), campo, lido, linhaAscii);
    if (const auto* texto = std::get_if<std::string T::*>(&c.Membro)) {
      return TextoEscritoComo(Eu().**texto, campo, render, linhaAscii);
    }
    if (const auto* vista = std::get_if<std::string_view T::*>(&c.Membro)) {
      return TextoEscritoComo(Eu().**vista, campo, render, linhaAscii);
    }
    if (const auto* decimal = std::get_if<double T::*>(&c.Membro)) {
      return DecimalEscritoComo(Eu().**decimal, campo, lido, render);
    }
    if (const auto* inteiro = std::get_if<std::int32_t T::*>(&c.Membro)) {
      return InteiroEscritoComo(Eu().**inteiro, campo, render);
    }
    if (const auto* longo = std::get_if<std::int64_t T::*>(&c.Membro)) {
      return InteiroEscritoComo(Eu().**longo, campo, render);
    }
    if (const auto* data = std::get_if<TDateTime T::*>(&c.Membro)) return DataEscritaComo(Eu().**data, campo, render);
    return false;
  }

  const T& Eu() const { return static_cast<const T&>(*this); }
  T& EuMesmo() { return static_cast<T&>(*this); }
};

// Owns every record of one run; collections only point at them.
class TEFD_Registros {
public:
  template <class T, class... Args>
  T* Novo(Args&&... args) {
    auto registro = std::make_unique<T>(std::forward<Args>(args)...);
    T* endereco = registro.get();
    MRegistros.push_back(std::move(registro));
    return endereco;
  }
  std::size_t Quantidade() const { return MRegistros.size(); }
  // Lets go of the records once all their lines are rendered; the paths stay.
  void LiberaRegistros() { std::deque<std::unique_ptr<TEFD_RegistroBase>>().swap(MRegistros); }

  // The path of an input file, kept for as long as the records that came from it.
  const std::string* Arquivo(const std::string& caminho) {
    for (const std::string& conhecido : MArquivos) {
      if (conhecido == caminho) return &conhecido;
    }
    return &MArquivos.emplace_back(caminho);
  }

private:
  std::deque<std::unique_ptr<TEFD_RegistroBase>> MRegistros;
  std::deque<std::string> MArquivos;
};

/*
 * Renders and compares EFD record lines. TEFD_LineBuilder appends one field at a time, checking
 * limits and control characters. Given a reference line, it stays in comparing mode and matches
 * each field against the reference without building text until the first field that differs; it
 * then copies the reference up to that field and writes from there. TEFD_RegistroBase drives the
 * builder through AddTipo and its MontaCampos, and wraps any failure with the record code and the
 * field's number and name. TEFD_ColecaoRegistros holds a record's children and checks their kinds.
 * The free functions at the end either write a layout field or tell whether a value would be
 * written as a given field's text.
 */
#include "efd/efd_base.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "common/Numeros.h"
#include "common/Texto.h"
#include "common/Windows1252.h"
#include "common/errors.h"

// ---------------------------------------------------------------------------
// TEFD_LineBuilder

namespace {

// A field's text as a message quotes it.
std::string Aspas(std::string_view texto) { return "\"" + ValorNaMensagem(texto) + "\""; }

// The number with zeros in front up to the given width, in `destino`.
std::string_view ComZeros(long long valor, int largura, char (&destino)[32]) {
  // This is enough for a sign and the 19 digits of any long long.
  char numero[24];
  const auto tamanho = static_cast<std::size_t>(std::to_chars(numero, numero + sizeof numero, valor).ptr - numero);
  // The padding counts the bytes of the digit text. ComZeros(7, 4) gives "0007", and a value wider
  // than largura, such as 12345 with width 2, is kept whole.
  const std::size_t zeros = largura > static_cast<int>(tamanho) ? static_cast<std::size_t>(largura) - tamanho : 0;
  // to_chars writes at most a sign and 19 digits: said, for the compiler's bounds check.
  if (tamanho > sizeof numero || zeros + tamanho > sizeof destino) return {};
  std::fill_n(destino, zeros, '0');
  std::copy_n(numero, tamanho, destino + zeros);
  return {destino, zeros + tamanho};
}

std::string ComZeros(long long valor, int largura) {
  char destino[32];
  const std::string_view texto = ComZeros(valor, largura, destino);
  // An empty view means the padded text would not fit the 32-byte buffer, so the text is built as
  // a std::string instead.
  if (!texto.empty()) return std::string(texto);
  std::string longo = std::to_string(valor);
  longo.insert(0, static_cast<std::size_t>(largura) - longo.size(), '0');
  return longo;
}

}  // namespace

// Comparing mode needs a reference that starts with "|" and whose field 0, the text before the
// first "|", is empty.
TEFD_LineBuilder::TEFD_LineBuilder(const TLinhaReferencia& referencia)
    : MReferencia(referencia),
      MComparando(referencia.Texto.starts_with('|') && !referencia.Campos.empty() && referencia.Campos[0].empty()) {
  // Without a usable reference, MTexto starts from NovaLinha and every field is written.
  if (!MComparando) {
    MTexto = NovaLinha();
    return;
  }
  // A reference of printable ASCII alone lets Acrescenta accept an equal field without looking at
  // its bytes.
  MReferenciaSimples = referencia.Imprimivel || SoImprimiveis(referencia.Texto);
}

// Leaves comparing mode once. MTexto becomes the reference up to the start of field proximo, so
// the fields before it are reused exactly as the reference holds them. For example, reference
// "|C100|0|1|" diverging at field 3 keeps "|C100|0|".
void TEFD_LineBuilder::Diverge(std::size_t proximo) {
  // A later call does nothing, so text already built is never reset.
  if (!MComparando) return;
  MComparando = false;
  MReferenciaSimples = false;
  const std::string_view linha = MReferencia.Texto;
  if (proximo < MReferencia.Campos.size()) {
    MTexto.assign(linha.substr(0, static_cast<std::size_t>(MReferencia.Campos[proximo].data() - linha.data())));
  } else {
    MTexto.assign(linha);
    if (!linha.ends_with('|')) MTexto += '|';
  }
}

void TEFD_LineBuilder::Acrescenta(std::string_view texto, int limite) {
  const int posicao = MQuantidade + 1;
  // Fields after position NaoGerarApos are dropped and not counted; 0 sets no cut.
  if (NaoGerarApos > 0 && posicao > NaoGerarApos) return;
  ++MQuantidade;
  // An ignored position still counts as a field but is written empty.
  if (!Ignorados.empty() && std::find(Ignorados.begin(), Ignorados.end(), posicao) != Ignorados.end()) texto = {};

  // A field equal to the reference's, in a reference of printable ASCII alone, within
  // its limit: nothing to check or copy.
  const bool dentroDoLimite = limite <= 0 || texto.size() <= static_cast<std::size_t>(limite);
  // Campos is indexed like posicao: Campos[0] is the empty text before the first "|", and
  // Campos[1] is the record code that AddTipo writes as field 1.
  const auto indice = static_cast<std::size_t>(posicao);
  if (MReferenciaSimples && dentroDoLimite && indice < MReferencia.Campos.size() &&
      MReferencia.Campos[indice] == texto) {
    return;
  }

  // The common field, plain ASCII without "|" or control characters within its limit:
  // one character a byte, nothing to replace or refuse.
  bool simples = dentroDoLimite;
  // simples stays true only while every byte is printable ASCII other than "|". An empty field
  // within its limit is simple.
  for (const char c : texto) {
    const auto byte = static_cast<unsigned char>(c);
    simples &= byte >= 32 && byte < 128 && byte != '|';
  }
  if (simples) {
    // The builder is still comparing against a reference that is not plain ASCII. An equal field
    // keeps the comparison going; the first different one copies the reference up to here.
    if (MComparando) {
      if (indice < MReferencia.Campos.size() && MReferencia.Campos[indice] == texto) return;
      Diverge(indice);
    }
    MTexto.append(texto);
    MTexto += '|';
    return;
  }
  // Every other field ends the comparison before it is written.
  Diverge(indice);

  // One pass: "|" becomes a space, characters are counted, and the first control
  // character (code points 0 to 31) is remembered.
  const std::size_t inicio = MTexto.size();
  MTexto.append(texto);
  int caracteres = 0;
  int invalido = 0;
  // Characters are counted by UTF-8 lead bytes (those not of the form 10xxxxxx), so "ção" counts 3
  // though it takes 5 bytes. invalido holds the 1-based character position of the first control
  // byte.
  for (std::size_t i = inicio; i < MTexto.size(); ++i) {
    const auto c = static_cast<unsigned char>(MTexto[i]);
    if ((c & 0xC0) != 0x80) ++caracteres;
    if (c == '|') {
      MTexto[i] = ' ';
    } else if (c < 32 && invalido == 0) {
      invalido = caracteres;
    }
  }
  // On failure the field is cut back out of MTexto and MQuantidade is undone. The builder is left
  // as it was before the call, so QuantidadeCampos() + 1 names this field in Renderiza's message.
  if ((limite > 0 && caracteres > limite) || invalido > 0) {
    const std::string campo = MTexto.substr(inicio);
    MTexto.resize(inicio);
    --MQuantidade;
    // The limit is checked first: a field that is both too long and holds a control character
    // reports only its length.
    if (limite > 0 && caracteres > limite) {
      RaiseRenderizacao("O string " + Aspas(campo) + " ultrapassou o limite de " + std::to_string(limite) +
                        " caracteres.");
    }
    RaiseRenderizacao("O string " + Aspas(campo) + " possui um caracter inválido na posição " +
                      std::to_string(invalido) + ".");
  }
  MTexto += '|';
}

void TEFD_LineBuilder::AddString(std::string_view S, int VFTamanho) {
  // Trailing blanks are trimmed, and a size of 0 means a limit of 255 characters.
  Acrescenta(TrimRight(S), VFTamanho == 0 ? 255 : VFTamanho);
}

void TEFD_LineBuilder::AddStringFixo(std::string_view S, int VFTamanho) {
  const std::string_view texto = TrimRight(S);
  // An empty field is allowed; any other must have exactly VFTamanho characters after trimming.
  // With size 2, "SP " is written as "SP" and "S" is refused.
  if (!texto.empty() && static_cast<int>(QuantidadeCaracteres(texto)) != VFTamanho) {
    RaiseRenderizacao("O string " + Aspas(texto) + " é inválido. Seu tamanho precisa ser de exatamente " +
                      std::to_string(VFTamanho) + " caracteres.");
  }
  Acrescenta(texto, VFTamanho);
}

void TEFD_LineBuilder::AddInteiro(std::int64_t N, int VFTamanho) { Acrescenta(std::to_string(N), VFTamanho); }

// The width is also the limit, so 42 with width 3 gives "042", while 12345 with width 3 fails the
// limit.
void TEFD_LineBuilder::AddInteiroFixo(std::int64_t N, int VFTamanho) { Acrescenta(ComZeros(N, VFTamanho), VFTamanho); }

void TEFD_LineBuilder::AddFloat(double N, int VFTamanho, int VFDecimais) {
  // A value read from the field it is written to is nearly always written as that
  // field's own text: recognised, it need not be written again.
  if (MComparando) {
    if (const auto campo = CampoReferencia()) {
      // What the reading gave that field, when it read one, spares reading it again.
      const auto posicao = static_cast<std::size_t>(MQuantidade) + 1;
      const TDecimalLido* lido = posicao < MReferencia.Decimais.size() && !std::isnan(MReferencia.Decimais[posicao].Valor)
                                     ? &MReferencia.Decimais[posicao]
                                     : nullptr;
      // With a value read, the match needs the same number and the same decimal places; without
      // one, FloatEscritoComo judges the text. Either way the reference's own text is written.
      if (lido != nullptr ? lido->Valor == N && lido->Casas == VFDecimais : FloatEscritoComo(N, VFDecimais, *campo)) {
        Acrescenta(*campo, VFTamanho);
        return;
      }
    }
  }
  char curto[32];
  // A length of 0 from FormataFloatCurto sends the value to FormataFloatPelaRegra.
  if (const std::size_t tamanho = FormataFloatCurto(N, VFDecimais, curto)) {
    Acrescenta(std::string_view(curto, tamanho), VFTamanho);
  } else {
    Acrescenta(FormataFloatPelaRegra(N, VFDecimais), VFTamanho);
  }
}

void TEFD_LineBuilder::AddDate(TDateTime VFData) {
  // An empty date gives an empty field. Any other date is written as day, month and four-digit
  // year, so day 5 of month 3 begins "0503".
  if (VFData.Vazia()) {
    Acrescenta("", 8);
    return;
  }
  const TDataPartes d = DecodeDate(VFData);
  Acrescenta(ComZeros(d.Dia, 2) + ComZeros(d.Mes, 2) + ComZeros(d.Ano, 4), 8);
}

void TEFD_LineBuilder::AddMesAno(std::string_view VFMesAno) {
  std::string texto(Trim(VFMesAno));
  // An empty text or "0" writes an empty field.
  if (texto.empty() || texto == "0") {
    Acrescenta("", 6);
    return;
  }
  // Without "/", the first two characters are taken as the month, so "mmaaaa" becomes "mm/aaaa".
  // The position counts characters, not bytes.
  if (texto.find('/') == std::string::npos) {
    const std::size_t antes = CopiaCaracteres(texto, 1, 2).size();
    texto.insert(antes, 1, '/');
  }
  // The text is checked as the first day of that month, and the field is then written as two month
  // digits and four year digits.
  const auto data = TryStrToDate("01/" + texto);
  if (!data) RaiseRenderizacao(Aspas(texto) + " não é um valor mês/ano válido.");
  const TDataPartes d = DecodeDate(*data);
  Acrescenta(ComZeros(d.Mes, 2) + ComZeros(d.Ano, 4), 6);
}

void TEFD_LineBuilder::AddMesAno(int VFMesAno) { AddMesAno(std::to_string(VFMesAno)); }

void TEFD_LineBuilder::AddAno(int VFAno) {
  if (VFAno <= 0) {
    Acrescenta("", 4);
    return;
  }
  // Years up to 100 are passed as two digits and larger ones as four. Either way the field is the
  // four-digit year that the parsed date decodes to.
  const auto data = TryStrToDate("01/01/" + ComZeros(VFAno, VFAno <= 100 ? 2 : 4));
  if (!data) RaiseRenderizacao(std::to_string(VFAno) + " não é um ano válido.");
  Acrescenta(ComZeros(DecodeDate(*data).Ano, 4), 4);
}

void TEFD_LineBuilder::AddHora(std::string_view VFHora) {
  const std::string_view aparado = Trim(VFHora);
  if (aparado.empty()) {
    Acrescenta("", 6);
    return;
  }
  std::string semSeparador;
  for (const char c : aparado) {
    if (c != ':') semSeparador += c;
  }
  // The colons are removed, the text is padded with zeros to six characters, and colons are put
  // back after the fourth and then the second character. For example, "14:30" becomes "1430", then
  // "143000", then "14:30:00", and is written "143000".
  std::string texto(Trim(semSeparador));
  while (QuantidadeCaracteres(texto) < 6) texto += '0';
  texto.insert(CopiaCaracteres(texto, 1, 4).size(), 1, ':');
  texto.insert(CopiaCaracteres(texto, 1, 2).size(), 1, ':');
  const auto hora = TryStrToTime(texto);
  if (!hora) RaiseRenderizacao(Aspas(texto) + " não é um horário válido.");
  const THoraPartes h = DecodeTime(*hora);
  Acrescenta(ComZeros(h.Hora, 2) + ComZeros(h.Minuto, 2) + ComZeros(h.Segundo, 2), 6);
}

// The record code is written with a limit of 4 characters.
void TEFD_LineBuilder::AddTipo(TEFD_TipoRegistro VFTipo) { Acrescenta(CodigoRegistro(VFTipo), 4); }

void TEFD_LineBuilder::AddVazio() { Acrescenta("", 0); }

// Writes the text unchecked, with no limit, no control check and any "|" kept. It ignores
// Ignorados and NaoGerarApos, and always ends comparing mode first, so even an equal field is
// copied.
void TEFD_LineBuilder::AddComoEsta(std::string_view VFCampo) {
  Diverge(static_cast<std::size_t>(MQuantidade) + 1);
  ++MQuantidade;
  MTexto.append(VFCampo);
  MTexto += '|';
}

// ---------------------------------------------------------------------------
// TEFD_ColecaoRegistros

TEFD_ColecaoRegistros::TEFD_ColecaoRegistros(TTEfd_RegistrosArray VFTipos, TEFD_RegistroBase* VFRegistroPai)
    : MTiposSuportados(VFTipos), MRegistroPai(VFRegistroPai) {}

void TEFD_ColecaoRegistros::VerificaTipo(const TEFD_RegistroBase* VFReg) const {
  // The list of every kind admits anything: no need to search it.
  if (MTiposSuportados.data() == TodosTiposRegistro.data()) return;
  if (std::find(MTiposSuportados.begin(), MTiposSuportados.end(), VFReg->Reg()) == MTiposSuportados.end()) {
    RaiseColecao("Esta coleção não suporta registros do tipo " + std::string(CodigoRegistro(VFReg->Reg())));
  }
}

// Valid indexes run from 0 to limite inclusive. Insert passes Count(), so that inserting at the
// end is allowed, while Delete and Itens pass Count() - 1.
void TEFD_ColecaoRegistros::VerificaIndice(int VFIdx, int limite) const {
  if (VFIdx < 0 || VFIdx > limite) RaiseListaIndice(VFIdx);
}

int TEFD_ColecaoRegistros::Add(TEFD_RegistroBase* VFReg) {
  // A null record is skipped with -1; otherwise the call answers the new record's index.
  if (VFReg == nullptr) return -1;
  VerificaTipo(VFReg);
  MLista.push_back(VFReg);
  // A collection with a parent makes it the parent of each record added.
  if (MRegistroPai != nullptr) VFReg->SetRegistroPai(MRegistroPai);
  return Count() - 1;
}

void TEFD_ColecaoRegistros::Insert(int VFIdx, TEFD_RegistroBase* VFReg) {
  if (VFReg == nullptr) return;
  VerificaTipo(VFReg);
  VerificaIndice(VFIdx, Count());
  MLista.insert(MLista.begin() + VFIdx, VFReg);
  if (MRegistroPai != nullptr) VFReg->SetRegistroPai(MRegistroPai);
}

void TEFD_ColecaoRegistros::Delete(int VFIdx) {
  VerificaIndice(VFIdx, Count() - 1);
  MLista.erase(MLista.begin() + VFIdx);
}

TEFD_RegistroBase* TEFD_ColecaoRegistros::Itens(int VFIdx) const {
  VerificaIndice(VFIdx, Count() - 1);
  return MLista[static_cast<std::size_t>(VFIdx)];
}

void TEFD_ColecaoRegistros::Sort() {
  if (Count() > 1) OrdenaFaixa(0, Count() - 1);
}

// A quicksort with a fixed scheme, so that records of equal kind always come out in
// the same order: the smaller part by recursion, the larger one in the loop.
void TEFD_ColecaoRegistros::OrdenaFaixa(int L, int R) {
  const auto tipo = [this](int i) { return static_cast<int>(MLista[static_cast<std::size_t>(i)]->Reg()); };
  while (L < R) {
    // Two elements are put in order with a single comparison.
    if (R - L == 1) {
      if (tipo(L) > tipo(R)) std::swap(MLista[static_cast<std::size_t>(L)], MLista[static_cast<std::size_t>(R)]);
      return;
    }
    // The pivot is the kind of the middle element. Elements equal to it may end up on either side
    // and are swapped in passing.
    const int pivo = tipo((L + R) / 2);
    int I = L;
    int J = R;
    do {
      while (tipo(I) < pivo) ++I;
      while (tipo(J) > pivo) --J;
      if (I <= J) {
        if (I != J) std::swap(MLista[static_cast<std::size_t>(I)], MLista[static_cast<std::size_t>(J)]);
        ++I;
        --J;
      }
    } while (I <= J);
    // Recursing only on the smaller part keeps the stack depth near log2 of the count.
    if (J - L > R - I) {
      if (I < R) OrdenaFaixa(I, R);
      R = J;
    } else {
      if (L < J) OrdenaFaixa(L, J);
      L = I;
    }
  }
}

void TEFD_ColecaoRegistros::CopyTo(TEFD_ColecaoRegistros& VFCol) const {
  // The records are shared, not copied. VFCol.Add checks their kinds and, when VFCol has a parent,
  // sets it on them.
  for (TEFD_RegistroBase* registro : MLista) VFCol.Add(registro);
}

void TEFD_ColecaoRegistros::CopyFlatten(TEFD_ColecaoRegistros& VFCol) const {
  // In depth-first preorder, each record is followed by all of its descendants.
  for (TEFD_RegistroBase* registro : MLista) {
    VFCol.Add(registro);
    registro->AdicionaDescendentes(VFCol);
  }
}

void TEFD_ColecaoRegistros::VarreArvore(const TEFD_RegistroBaseVisitor& VFVisitor) const {
  for (TEFD_RegistroBase* registro : MLista) registro->VarreArvore(VFVisitor);
}

// ---------------------------------------------------------------------------
// TEFD_RegistroBase

TEFD_RegistroBase::TEFD_RegistroBase(TEFD_TipoRegistro VFReg, TTEfd_RegistrosArray VFTipos,
                                     std::span<const std::string_view> VFCampos)
    : MReg(VFReg), MItens(VFTipos, this), MNomes(VFCampos) {}

void TEFD_RegistroBase::Renderiza(TEFD_LineBuilder& builder) const {
  // These are handed over before the code is added, so ignored positions and the cut count from
  // field 1.
  builder.Ignorados = MIgnorados;
  builder.NaoGerarApos = MNaoGerarApos;
  try {
    builder.AddTipo(MReg);
    MontaCampos(builder);
  } catch (const std::exception& e) {
    const int campo = builder.QuantidadeCampos() + 1;
    RaiseEm<ERenderizacao>("Registro " + std::string(CodigoRegistro(MReg)) + ", campo " + std::to_string(campo) +
                               " (" + NomeRenderizado(campo) + "): " + e.what(),
                           MArquivoOrigem != nullptr ? *MArquivoOrigem : std::string(), MLinhaOrigem);
  }
}

bool TEFD_RegistroBase::ReferenciaConferivel(const TLinhaReferencia& referencia) const {
  // A reference can be compared only when it is a whole "|...|" line of this record's code, with
  // no control character, and the record has no ignored fields and no cut.
  return MIgnorados.empty() && MNaoGerarApos == 0 && referencia.Texto.starts_with('|') &&
         referencia.Texto.ends_with('|') && referencia.Campos.size() >= 2 && referencia.Campos[0].empty() &&
         TextosIguais(referencia.Campos[1], CodigoRegistro(MReg)) &&
         (referencia.Imprimivel || SemControle(referencia.Texto));
}

std::string TEFD_RegistroBase::TextoLinha() const {
  TEFD_LineBuilder builder;
  Renderiza(builder);
  return std::move(builder).Text();
}

bool TEFD_RegistroBase::TextoLinhaIgual(const TLinhaReferencia& referencia, std::string& texto) const {
  // LinhaConferida is tried first, then a builder that never left comparing mode, then the full
  // text against the reference. texto is set only in this last case.
  if (LinhaConferida(referencia)) return true;
  TEFD_LineBuilder builder(referencia);
  Renderiza(builder);
  if (builder.IgualAReferencia()) return true;
  texto = std::move(builder).Text();
  return texto == referencia.Texto;
}

TEFD_ColecaoRegistros TEFD_RegistroBase::TodosRegistrosFilhos() const {
  TEFD_ColecaoRegistros todos;
  MItens.CopyFlatten(todos);
  return todos;
}

void TEFD_RegistroBase::VarreArvore(const TEFD_RegistroBaseVisitor& VFVisitor) {
  VFVisitor(*this);
  MItens.VarreArvore(VFVisitor);
}

int TEFD_RegistroBase::NumeroCampo(std::string_view VFNome) const {
  const std::string nome = UpperCase(VFNome);
  for (std::size_t i = 0; i < MNomes.size(); ++i) {
    // Names are numbered from 2, since field 1 is REG, so the first name answers 2. An unknown
    // name answers -1. Only the given name is uppercased before the comparison.
    if (MNomes[i] == nome) return static_cast<int>(i) + 2;
  }
  return -1;
}

std::string TEFD_RegistroBase::NomeCampo(int VFNumero) const {
  if (VFNumero == 1) return "REG";
  if (VFNumero >= 2 && VFNumero - 2 < static_cast<int>(MNomes.size())) {
    return std::string(MNomes[static_cast<std::size_t>(VFNumero - 2)]);
  }
  return "";
}

void TEFD_RegistroBase::CamposIgnorados(std::span<const int> VFArray) {
  MIgnorados.insert(MIgnorados.end(), VFArray.begin(), VFArray.end());
}

// An unknown name adds -1, which no field position matches.
void TEFD_RegistroBase::IgnoraCampo(std::string_view VFNome) { MIgnorados.push_back(NumeroCampo(VFNome)); }

void TEFD_RegistroBase::AdicionaDescendentes(TEFD_ColecaoRegistros& target) const { MItens.CopyFlatten(target); }

bool TEFD_RegistroBase::SomaRegistroExistente(TEFD_RegistroBase*) { return false; }

// ---------------------------------------------------------------------------
// TEFD_RegistroComoEscrito

TEFD_RegistroComoEscrito::TEFD_RegistroComoEscrito(TEFD_TipoRegistro VFReg, std::string_view VFLinha)
    : TEFD_RegistroBase(VFReg, NenhumTipoRegistro, {}), MLinha(VFLinha) {}

void TEFD_RegistroComoEscrito::MontaCampos(TEFD_LineBuilder& b) const {
  // "|REG|" first; then each field ends at its "|".
  const std::string_view linha = MLinha;
  const std::size_t depoisDoReg = linha.find('|', 1);
  // A line with no "|" after the code has no fields to add.
  if (depoisDoReg == std::string_view::npos) return;
  for (std::size_t inicio = depoisDoReg + 1; inicio < linha.size();) {
    // A field without a closing "|" runs to the end of the line. "|X|a|b|" gives "a" and "b", with
    // no empty field after the last "|", while "|X|a||" gives "a" and an empty field.
    const std::size_t fim = std::min(linha.find('|', inicio), linha.size());
    b.AddComoEsta(linha.substr(inicio, fim - inicio));
    inicio = fim + 1;
  }
}

// ---------------------------------------------------------------------------
// TEFD_RegistroContagem

TEFD_RegistroContagem::TEFD_RegistroContagem(TEFD_TipoRegistro VFReg, std::span<const std::string_view> VFNomes,
                                             bool VFMaiusculas)
    : TEFD_RegistroBase(VFReg, NenhumTipoRegistro, VFNomes), MMaiusculas(VFMaiusculas) {}

// AddInteiro with size 0 sets no limit on the count.
void TEFD_RegistroContagem::MontaCampos(TEFD_LineBuilder& b) const { b.AddInteiro(MQuantidade, 0); }

Variant TEFD_RegistroContagem::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  // With MMaiusculas the given name is uppercased first; otherwise it must already equal the
  // uppercased name of field 2. Any other name answers an empty Variant.
  const std::string nome = MMaiusculas ? UpperCase(VFNomeCampo) : std::string(VFNomeCampo);
  if (nome == UpperCase(NomeCampo(2))) return MQuantidade;
  return {};
}

// ---------------------------------------------------------------------------
// Layout tables

void EscreveCampo(TEFD_LineBuilder& b, leiaute::TRenderizacao VFRender, const TValorCampo& VFValor) {
  using leiaute::TOperacao;
  // A string value may be owned or viewed, and both are read as a view.
  const auto texto = [&]() -> std::string_view {
    if (const auto* proprio = std::get_if<std::string>(&VFValor)) return *proprio;
    return std::get<std::string_view>(VFValor);
  };
  switch (VFRender.Operacao) {
    case TOperacao::String: b.AddString(texto(), VFRender.Tamanho); return;
    case TOperacao::StringFixo: b.AddStringFixo(texto(), VFRender.Tamanho); return;
    case TOperacao::Inteiro: b.AddInteiro(std::get<std::int64_t>(VFValor), VFRender.Tamanho); return;
    case TOperacao::InteiroFixo: b.AddInteiroFixo(std::get<std::int64_t>(VFValor), VFRender.Tamanho); return;
    case TOperacao::Float: b.AddFloat(std::get<double>(VFValor), VFRender.Tamanho, VFRender.Decimais); return;
    case TOperacao::Date: b.AddDate(std::get<TDateTime>(VFValor)); return;
    case TOperacao::MesAno:
      // A month/year may be held as an integer or as a text.
      if (const auto* n = std::get_if<std::int64_t>(&VFValor)) {
        b.AddMesAno(static_cast<int>(*n));
      } else {
        b.AddMesAno(texto());
      }
      return;
    case TOperacao::Ano: b.AddAno(static_cast<int>(std::get<std::int64_t>(VFValor))); return;
    case TOperacao::Hora: b.AddHora(texto()); return;
    case TOperacao::Vazio: b.AddVazio(); return;
  }
}

bool InteiroEscritoComo(std::int64_t valor, std::string_view campo, leiaute::TRenderizacao render) {
  using leiaute::TOperacao;
  if (render.Operacao != TOperacao::Inteiro && render.Operacao != TOperacao::InteiroFixo) return false;
  char texto[32];
  // The value is formatted as AddInteiro or AddInteiroFixo would write it. If the padding would
  // overflow the buffer, escrito is empty and the answer is false.
  const int largura = render.Operacao == TOperacao::InteiroFixo ? render.Tamanho : 0;
  const std::string_view escrito = ComZeros(valor, largura, texto);
  const bool dentroDoLimite = render.Tamanho <= 0 || campo.size() <= static_cast<std::size_t>(render.Tamanho);
  return !escrito.empty() && TextosIguais(escrito, campo) && dentroDoLimite;
}

bool DataEscritaComo(TDateTime valor, std::string_view campo, leiaute::TRenderizacao render) {
  if (render.Operacao != leiaute::TOperacao::Date) return false;
  // An empty date matches only an empty field.
  if (valor.Vazia()) return campo.empty();
  const TDataPartes d = DecodeDate(valor);
  // Only years 1 to 9999 are compared, and only against 8-character fields.
  if (d.Ano < 1 || d.Ano > 9999 || campo.size() != 8) return false;
  // The digits of "ddmmaaaa" as numbers; -1 where one is no digit.
  const auto numero = [campo](std::size_t de, std::size_t quantos) {
    int n = 0;
    for (std::size_t i = de; i < de + quantos; ++i) {
      if (campo[i] < '0' || campo[i] > '9') return -1;
      n = n * 10 + (campo[i] - '0');
    }
    return n;
  };
  // Day 5 of month 3 matches only a field beginning "0503". A part holding a non-digit gives -1,
  // which no date part equals.
  return numero(0, 2) == d.Dia && numero(2, 2) == d.Mes && numero(4, 4) == d.Ano;
}

bool CampoEscritoComo(leiaute::TRenderizacao render, const TValorCampo& valor, std::string_view campo,
                      const TDecimalLido* lido, bool linhaAscii) {
  // An empty-field layout matches only an empty field, whatever the value.
  if (render.Operacao == leiaute::TOperacao::Vazio) return campo.empty();
  // The check is chosen by the type the value holds; any other type answers false.
  return std::visit(
      [&](const auto& v) {
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, std::string_view> || std::is_same_v<V, std::string>) {
          return TextoEscritoComo(v, campo, render, linhaAscii);
        } else if constexpr (std::is_same_v<V, std::int64_t>) {
          return InteiroEscritoComo(v, campo, render);
        } else if constexpr (std::is_same_v<V, double>) {
          return DecimalEscritoComo(v, campo, lido, render);
        } else if constexpr (std::is_same_v<V, TDateTime>) {
          return DataEscritaComo(v, campo, render);
        } else {
          return false;
        }
      },
      valor);
}

#pragma once
// The record framework: the line builder that owns the line format of the output
// file, the record base from which every record class derives, the ordered
// kind-checked collections of the record tree, and the owner of a run's records.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/TDateTime.h"
#include "common/Variant.h"
#include "efd/efd_consts.h"

// Renders the fields of one record as one pipe-delimited line. Field positions count
// from 1, and position 1 is the record code.
class TEFD_LineBuilder {
public:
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

  // Fields added so far: dropped fields are not counted, blanked ones are.
  int QuantidadeCampos() const { return MQuantidade; }
  // "|" followed by each field and a "|".
  const std::string& Text() const { return MTexto; }

  // Positions whose value is replaced by an empty field.
  std::vector<int> Ignorados;
  // When greater than 0, no field after this position is added.
  int NaoGerarApos = 0;

private:
  void Acrescenta(std::string_view texto, int limite);

  std::string MTexto = "|";
  int MQuantidade = 0;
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
  // "Registro %s, campo %d (%s): %s" with the failing field's position and name.
  std::string TextoLinha() const;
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

protected:
  int MVersaoLeiaute = 0;

private:
  TEFD_TipoRegistro MReg;
  TEFD_ColecaoRegistros MItens;
  TEFD_RegistroBase* MRegistroPai = nullptr;
  std::vector<int> MIgnorados;
  std::span<const std::string_view> MNomes;
  int MNaoGerarApos = 0;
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

// One row of a record class's table of answered names: the name and the member (or,
// for a computed value, the function) that answers it.
template <class T>
struct TCampoResposta {
  std::string_view Nome;
  std::variant<int T::*, std::int64_t T::*, double T::*, TDateTime T::*, std::string T::*, Variant (*)(const T&)>
      Membro;
};

// The answer of the table's row whose name equals VFNome exactly; null when none does.
template <class T>
Variant RespondeCampo(const T& registro, std::span<const TCampoResposta<T>> tabela, std::string_view VFNome) {
  for (const auto& campo : tabela) {
    if (campo.Nome != VFNome) continue;
    return std::visit(
        [&](auto membro) -> Variant {
          if constexpr (std::is_pointer_v<decltype(membro)>) {
            return membro(registro);
          } else {
            return registro.*membro;
          }
        },
        campo.Membro);
  }
  return {};
}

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

private:
  std::deque<std::unique_ptr<TEFD_RegistroBase>> MRegistros;
};

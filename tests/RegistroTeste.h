#pragma once
// A record of any kind with no fields that admits no children, and the kinds a record
// admits as children, found by offering it one such record of every kind.

#include <string_view>
#include <vector>

#include "common/errors.h"
#include "efd/efd_base.h"

class TRegistroQualquer : public TEFD_RegistroBase {
public:
  explicit TRegistroQualquer(TEFD_TipoRegistro tipo) : TEFD_RegistroBase(tipo, NenhumTipoRegistro, {}) {}
  void MontaCampos(TEFD_LineBuilder&) const override {}
  Variant ReadCampoEspecial(std::string_view) const override { return {}; }
};

// The kinds in ordinal order; the records admitted stay among the parent's children.
inline std::vector<TEFD_TipoRegistro> TiposAdmitidos(TEFD_Registros& dono, TEFD_RegistroBase* pai) {
  std::vector<TEFD_TipoRegistro> admitidos;
  for (int i = 0; i < QuantidadeTiposRegistro; ++i) {
    auto* filho = dono.Novo<TRegistroQualquer>(static_cast<TEFD_TipoRegistro>(i));
    try {
      pai->Itens().Add(filho);
      admitidos.push_back(filho->Reg());
    } catch (const EColecao&) {
    }
  }
  return admitidos;
}

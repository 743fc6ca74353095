#include "efd/efd_bloco_9.h"

#include <array>

#include "common/Texto.h"

// ---------------------------------------------------------------------------
// 9001

namespace {
constexpr std::array<TEFD_TipoRegistro, 1> kFilhos9001 = {rgEFD9900};
constexpr std::array<std::string_view, 1> kNomes9001 = {"IND_MOV"};
constexpr TCampoResposta<TEFD_Registro_9001> kRespostas9001[] = {{"IND_MOV", &TEFD_Registro_9001::MIndMov}};
}  // namespace

TEFD_Registro_9001::TEFD_Registro_9001() : TEFD_RegistroBase(rgEFD9001, kFilhos9001, kNomes9001) {}

void TEFD_Registro_9001::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddInteiroFixo(MIndMov, 1);  // IND_MOV
}

Variant TEFD_Registro_9001::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<TEFD_Registro_9001>(*this, kRespostas9001, UpperCase(VFNomeCampo));
}

// ---------------------------------------------------------------------------
// 9900

namespace {
constexpr std::array<std::string_view, 2> kNomes9900 = {"REG_BLC", "QTD_REG_BLC"};
constexpr TCampoResposta<TEFD_Registro_9900> kRespostas9900[] = {
    {"REG_BLC", &TEFD_Registro_9900::MRegBlc},
    {"QTD_REG_BLC", &TEFD_Registro_9900::MQtdRegBlc},
};
}  // namespace

TEFD_Registro_9900::TEFD_Registro_9900() : TEFD_RegistroBase(rgEFD9900, NenhumTipoRegistro, kNomes9900) {}

void TEFD_Registro_9900::MontaCampos(TEFD_LineBuilder& b) const {
  b.AddString(MRegBlc, 4);       // REG_BLC
  b.AddInteiro(MQtdRegBlc, 0);   // QTD_REG_BLC
}

Variant TEFD_Registro_9900::ReadCampoEspecial(std::string_view VFNomeCampo) const {
  return RespondeCampo<TEFD_Registro_9900>(*this, kRespostas9900, UpperCase(VFNomeCampo));
}

// ---------------------------------------------------------------------------
// 9990 and 9999

namespace {
constexpr std::array<std::string_view, 1> kNomes9990 = {"QTD_LIN_9"};
constexpr std::array<std::string_view, 1> kNomes9999 = {"QTD_LIN"};
}  // namespace

TEFD_Registro_9990::TEFD_Registro_9990() : TEFD_RegistroContagem(rgEFD9990, kNomes9990, true) {}

TEFD_Registro_9999::TEFD_Registro_9999() : TEFD_RegistroContagem(rgEFD9999, kNomes9999, true) {}

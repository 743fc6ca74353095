// Block A: service documents of every establishment, carried one for one.

#include <array>

#include "efd/efd_bloco_A.h"
#include "engine/uClassUnificaArquivo.h"

namespace {
// CHV_NFSE to VL_ISS: written empty for a cancelled document (COD_SIT 2).
constexpr std::array<int, 13> kVaziosA100Cancelado = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
}  // namespace

void TClassUnificaArquivo::GeraBlocoA(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  MReg0000 = &VfRaiz;
  MRegA001 = NovaAbertura<TEFD_Registro_A001>(VfRaiz);
  const TEFD_NoCarregado abertura = MRegA001->FilhosCarregados().Raiz;

  const TTratadorLinha tabela[] = {
      {"A010", [&](const TListaCampos& c) { MRegA010 = CarregaFilho<TEFD_Registro_A010>(abertura, c, 2, 2); }},
      // Beside the A010, not under it: A010 admits no children.
      {"A100", [&](const TListaCampos& c) {
         TEFD_Registro_A100 r;
         LeCampos(r, c, 2, 11, {.DatasGuardadas = {10, 11}});
         if (r.MCod_Sit == 2) {
           r.CamposIgnorados(kVaziosA100Cancelado);
         } else {
           LeCampos(r, c, 12, 21);
         }
         MRegA100 = Carrega(r, c, abertura);
       }},
      {"A170", [&](const TListaCampos& c) {
         MRegA170 = CarregaFilho<TEFD_Registro_A170>(PaiCarregado(MRegA100, c, "A100"), c, 2, 18);
       }},
  };
  PercorreArquivos(VfFiliais, tabela);
  FechaAbertura(*MRegA001);
}

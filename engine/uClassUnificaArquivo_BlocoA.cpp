// Block A: service documents of every establishment, carried one for one; the records
// of an establishment that no row takes are carried as their files wrote them.

#include <array>

#include "efd/efd_bloco_A.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// CHV_NFSE to VL_ISS: written empty for a cancelled document (COD_SIT 2).
constexpr std::array<int, 13> kVaziosA100Cancelado = {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};

// Block A of one file; a010 and a100 hold the nodes of their kinds read last there: the
// establishment and the parent of the A170.
void LeBlocoA(TLeituraCarregada& l) {
  TEFD_NoCarregado a010 = 0;
  TEFD_NoCarregado a100 = 0;
  const TTratadorLinha tabela[] = {
      {"A010", [&](const TListaCampos& c) { a010 = l.CarregaFilho<TEFD_Registro_A010>(l.Abertura(), c, 2, 2); }},
      // Beside the A010, not under it: A010 admits no children.
      // A cancelled document (COD_SIT 2) is written with its values empty; any other
      // whose line comes out as it went in, nearly every one, is read the short way.
      {"A100", [&](const TListaCampos& c) {
         TEFD_Registro_A100 curto;
         const TLinhaReferencia referencia = c.Referencia();
         TAjustes ajustes;
         if (curto.LeLinhaConferida(referencia, 21, &ajustes) && curto.MCod_Sit != 2) {
           a100 = l.CarregaComoEsta(curto, referencia, l.Abertura(), ajustes);
           return;
         }
         TEFD_Registro_A100 r;
         LeCampos(r, c, 2, 11, {.DatasGuardadas = {10, 11}});
         if (r.MCod_Sit == 2) {
           r.CamposIgnorados(kVaziosA100Cancelado);
         } else {
           LeCampos(r, c, 12, 21);
         }
         a100 = l.Carrega(r, c, l.Abertura());
       }},
      {"A170", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_A170>(l.Pai(a100, c, "A100"), c, 2, 18);
       }},
  };
  static constexpr TEFD_TipoRegistro kPais[] = {rgEFDA100};
  l.Percorre(tabela, l.ComoEscritas('A', a010), kPais);
}

}  // namespace

void TClassUnificaArquivo::GeraBlocoA(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MRegA001 = NovaAbertura<TEFD_Registro_A001>();
  CarregaBloco(MRegA001);
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoA() const { return LeBlocoA; }

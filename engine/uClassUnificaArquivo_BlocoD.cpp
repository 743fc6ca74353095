// Block D: transport and communication documents of every establishment, carried one
// for one; the records of an establishment that no row takes (D501, D200 ...) are
// carried as their files wrote them.

#include "efd/efd_bloco_D.h"
#include "engine/uClassUnificaArquivo.h"

namespace {

// Block D of one file; each variable holds the node of its kind read last there, the
// parent of the lines that follow it. A D100 takes the period's first day.
void LeBlocoD(TLeituraCarregada& l, TDateTime inicioPeriodo) {
  TEFD_NoCarregado d010 = 0;
  TEFD_NoCarregado d100 = 0;
  const TTratadorLinha tabela[] = {
      {"D010", [&](const TListaCampos& c) { d010 = l.CarregaFilho<TEFD_Registro_D010>(l.Abertura(), c, 2, 2); }},
      // SUB (08) and CHV_CTE_REF (14) are not read: the class writes them empty. A line
      // that has them empty, nearly every one, is read whole the short way.
      {"D100", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = l.Pai(d010, c, "D010");
         if (c.Count() > 14 && c[8].empty() && c[14].empty()) {
           TEFD_Registro_D100 curto(TTipoArquivo::PisCofins, inicioPeriodo);
           if (const auto no = l.CarregaConferida(curto, c, 23, pai)) {
             d100 = *no;
             return;
           }
         }
         TEFD_Registro_D100 r(TTipoArquivo::PisCofins, inicioPeriodo);
         const TLeitura leitura{.DatasGuardadas = {11, 12}};
         LeCampos(r, c, 2, 7, leitura);
         LeCampos(r, c, 9, 13, leitura);
         LeCampos(r, c, 15, 23, leitura);
         d100 = l.Carrega(r, c, pai);
       }},
      {"D101", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_D101>(l.Pai(d100, c, "D100"), c, 2, 9);
       }},
      {"D105", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_D105>(l.Pai(d100, c, "D100"), c, 2, 9);
       }},
      // Beside the D010, not under it: D010 admits only D100.
      {"D500", [&](const TListaCampos& c) {
         l.CarregaFilho<TEFD_Registro_D500>(l.Abertura(), c, 2, 22, TTipoArquivo::PisCofins);
       }},
  };
  static constexpr TEFD_TipoRegistro kPais[] = {rgEFDD010, rgEFDD100};
  l.Percorre(tabela, l.ComoEscritas('D', d010), kPais);
}

}  // namespace

void TClassUnificaArquivo::GeraBlocoD(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MRegD001 = NovaAbertura<TEFD_Registro_D001>();
  CarregaBloco(MRegD001);
}

TClassUnificaArquivo::TLeitorCarregado TClassUnificaArquivo::LeitorBlocoD() const {
  return [inicioPeriodo = MReg0000->MDtIni](TLeituraCarregada& l) { LeBlocoD(l, inicioPeriodo); };
}

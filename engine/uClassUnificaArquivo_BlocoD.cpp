// Block D: transport and communication documents of every establishment, carried one
// for one.

#include "efd/efd_bloco_D.h"
#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoD(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  MReg0000 = &VfRaiz;
  MRegD001 = NovaAbertura<TEFD_Registro_D001>(VfRaiz);
  const TEFD_NoCarregado abertura = MRegD001->FilhosCarregados().Raiz;

  const TTratadorLinha tabela[] = {
      {"D010", [&](const TListaCampos& c) { MRegD010 = CarregaFilho<TEFD_Registro_D010>(abertura, c, 2, 2); }},
      // SUB (08) and CHV_CTE_REF (14) are not read.
      {"D100", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = PaiCarregado(MRegD010, c, "D010");
         TEFD_Registro_D100 r(TTipoArquivo::PisCofins, MReg0000->MDtIni);
         const TLeitura leitura{.DatasGuardadas = {11, 12}};
         LeCampos(r, c, 2, 7, leitura);
         LeCampos(r, c, 9, 13, leitura);
         LeCampos(r, c, 15, 23, leitura);
         MRegD100 = Carrega(r, c, pai);
       }},
      {"D101", [&](const TListaCampos& c) {
         MRegD101 = CarregaFilho<TEFD_Registro_D101>(PaiCarregado(MRegD100, c, "D100"), c, 2, 9);
       }},
      {"D105", [&](const TListaCampos& c) {
         MRegD105 = CarregaFilho<TEFD_Registro_D105>(PaiCarregado(MRegD100, c, "D100"), c, 2, 9);
       }},
      // Beside the D010, not under it: D010 admits only D100.
      {"D500", [&](const TListaCampos& c) {
         MRegD500 = CarregaFilho<TEFD_Registro_D500>(abertura, c, 2, 22, TTipoArquivo::PisCofins);
       }},
  };
  PercorreArquivos(VfFiliais, tabela);
  FechaAbertura(*MRegD001);
}

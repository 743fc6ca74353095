// Block F: other operations of every establishment, carried one for one.

#include "efd/efd_bloco_F.h"
#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBlocoF(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  MReg0000 = &VfRaiz;
  MRegF001 = NovaAbertura<TEFD_Registro_F001>(VfRaiz);
  const TEFD_NoCarregado abertura = MRegF001->FilhosCarregados().Raiz;

  const TTratadorLinha tabela[] = {
      {"F010", [&](const TListaCampos& c) { MRegF010 = CarregaFilho<TEFD_Registro_F010>(abertura, c, 2, 2); }},
      {"F100", [&](const TListaCampos& c) {
         MRegF100 = CarregaFilho<TEFD_Registro_F100>(PaiCarregado(MRegF010, c, "F010"), c, 2, 19);
       }},
      {"F550", [&](const TListaCampos& c) {
         MRegF550 = CarregaFilho<TEFD_Registro_F550>(PaiCarregado(MRegF010, c, "F010"), c, 2, 16);
       }},
  };
  PercorreArquivos(VfFiliais, tabela);
  FechaAbertura(*MRegF001);
}

// Block 1: processes, credit control and documents issued, merged over every file.
// The opener's children stay in the order their lines were read, file after file.

#include "common/Windows1252.h"
#include "engine/DescricaoJudicial.h"
#include "engine/uClassUnificaArquivo.h"

void TClassUnificaArquivo::GeraBloco1(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& /*VfFiliais*/) {
  MReg0000 = &VfRaiz;
  MReg1001 = MRegistros->Novo<TEFD_Registro_1001>();
  VfRaiz.Itens().Add(MReg1001);

  using R1010 = TEFD_Registro_1010_PisCofins;
  using R1020 = TEFD_Registro_1020_PisCofins;
  using R1900 = TEFD_Registro_1900PisCofins;
  const TTratadorLinha tabela[] = {
      {"1050", [&](const TListaCampos& c) { MReg1050 = NovoFilho<TEFD_Registro_1050>(*MReg1001, c, 2, 19); }},
      // A process declared by several files is one 1010 whose description sums theirs;
      // for a present one only the line's description is read.
      {"1010", [&](const TListaCampos& c) {
         R1010 chave;
         LeCampos(chave, c, 2, 4);
         if (auto* r = PrimeiroFilhoIgual(*MReg1001, chave, &R1010::vNUM_PROC, &R1010::vID_SEC_JUD, &R1010::vID_VARA)) {
           const bool valida = SemControle(r->vDESC_DEC_JUD);
           r->vDESC_DEC_JUD = MesclaDescricaoJudicial(r->vDESC_DEC_JUD, c[6]);
           // A character that the description may not hold, brought by this line, is
           // reported at this line.
           if (valida && !SemControle(r->vDESC_DEC_JUD)) r->SetOrigem(MArquivoAtual, c.Linha());
         } else {
           MReg1010 = NovoFilho<R1010>(*MReg1001, c, 2, 7);
         }
       }, TDestinoLinha::Unida},
      // A process declared by several files is carried once, as the first file has it.
      {"1020", [&](const TListaCampos& c) {
         R1020 chave;
         LeCampos(chave, c, 2, 2);
         if (PrimeiroFilhoIgual(*MReg1001, chave, &R1020::vNUM_PROC) == nullptr) {
           MReg1020 = NovoFilho<R1020>(*MReg1001, c, 2, 4);
         }
       }, TDestinoLinha::Unida},
      {"1100", [&](const TListaCampos& c) { MReg1100 = NovoFilho<TEFD_Registro_1100PisCofins>(*MReg1001, c, 2, 18); }},
      {"1500", [&](const TListaCampos& c) { MReg1500 = NovoFilho<TEFD_Registro_1500PisCofins>(*MReg1001, c, 2, 18); }},
      // Its integers read an empty or unreadable field as 0; VL_TOT_REC converts strictly.
      {"1900", [&](const TListaCampos& c) {
         auto* r = Novo<R1900>(c);
         LeCampos(*r, c, 2, 6, {.Tolerante = true});
         LeCampo(*r, c, 7, &R1900::MVl_Tot_Rec);
         LeCampos(*r, c, 8, 13, {.Tolerante = true});
         MReg1001->Itens().Add(r);
         MReg1900 = r;
       }},
  };
  PercorreArquivos('1', tabela);

  MReg1001->MIndMov = MReg1001->Itens().Count() == 0 ? 1 : 0;
}

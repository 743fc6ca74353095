// Block C: documents of goods of every establishment, carried one for one.

#include "efd/efd_bloco_C.h"
#include "engine/uClassUnificaArquivo.h"
#include "common/Windows1252.h"

namespace {
// Cancelled, cancelled out of time, denied, numbering not used: only the document's
// identification is read.
bool SemValores(int codSit) { return codSit >= 2 && codSit <= 5; }
}  // namespace

void TClassUnificaArquivo::GeraBlocoC(TEFD_Registro_0000& VfRaiz, const std::vector<std::string>& VfFiliais) {
  using C100 = TEFD_Registro_C100;
  using C500 = TEFD_Registro_C500;
  MReg0000 = &VfRaiz;
  MRegC001 = NovaAbertura<TEFD_Registro_C001>(VfRaiz);
  const TEFD_NoCarregado abertura = MRegC001->FilhosCarregados().Raiz;

  const TTratadorLinha tabela[] = {
      {"C010", [&](const TListaCampos& c) { MRegC010 = CarregaFilho<TEFD_Registro_C010>(abertura, c, 2, 3); }},
      {"C100", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = PaiCarregado(MRegC010, c, "C010");
         auto r = std::make_unique<C100>(TTipoArquivo::PisCofins);
         LeCampos(*r, c, 2, 3);
         LeCampos(*r, c, 5, 9);
         // The class writes COD_PART and DT_DOC to VL_COFINS_ST empty for these.
         if (!SemValores(r->MCodSit)) {
           LeCampo(*r, c, 4, &C100::MCodPart);
           LeCampos(*r, c, 10, 29, {.DatasGuardadas = {10, 11}});
         }
         MRegC100 = Carrega(*r, c, pai);
         // Its items read its COD_SIT when they render.
         MRegistroC100 = std::move(r);
       }},
      {"C110", [&](const TListaCampos& c) {
         MRegC110 = CarregaFilho<TEFD_Registro_C110>(PaiCarregado(MRegC100, c, "C100"), c, 2, 3);
       }},
      {"C111", [&](const TListaCampos& c) {
         MRegC111 = CarregaFilho<TEFD_Registro_C111PisCofins>(PaiCarregado(MRegC100, c, "C100"), c, 2, 3);
       }},
      {"C120", [&](const TListaCampos& c) {
         MRegC120 = CarregaFilho<TEFD_Registro_C120>(PaiCarregado(MRegC100, c, "C100"), c, 2, 6);
       }},
      {"C170", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = PaiCarregado(MRegC100, c, "C100");
         TEFD_Registro_C170 r(TTipoArquivo::PisCofins, MVersaoLeiaute);
         LeCampos(r, c, 2, 37);
         r.SetRegistroPai(MRegistroC100.get());
         MRegC170 = Carrega(r, c, pai);
       }},
      // The class follows the length of field 02: one character is the ICMS/IPI form.
      {"C175", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = PaiCarregado(MRegC100, c, "C100");
         if (QuantidadeCaracteres(c[2]) == 1) {
           TEFD_Registro_C175 r;
           LeCampos(r, c, 2, 5);
           MRegC175 = Carrega(r, c, pai);
         } else {
           TEFD_Registro_C175PisCofins r;
           const TLeitura tolerante{.Tolerante = true};
           LeCampos(r, c, 2, 7, tolerante);
           LeCampos(r, c, 10, 13, tolerante);
           LeCampos(r, c, 16, 18, tolerante);
           MRegC175PisCofins = Carrega(r, c, pai);
         }
       }},
      {"C380", [&](const TListaCampos& c) {
         MRegC380 = CarregaFilho<TEFD_Registro_C380>(PaiCarregado(MRegC010, c, "C010"), c, 2, 8);
       }},
      {"C381", [&](const TListaCampos& c) {
         MRegC381 = CarregaFilho<TEFD_Registro_C381>(PaiCarregado(MRegC380, c, "C380"), c, 2, 10);
       }},
      {"C385", [&](const TListaCampos& c) {
         MRegC385 = CarregaFilho<TEFD_Registro_C385>(PaiCarregado(MRegC380, c, "C380"), c, 2, 10);
       }},
      {"C400", [&](const TListaCampos& c) {
         MRegC400 = CarregaFilho<TEFD_Registro_C400>(PaiCarregado(MRegC010, c, "C010"), c, 2, 5);
       }},
      {"C405", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = PaiCarregado(MRegC400, c, "C400");
         TEFD_Registro_C405 r;
         LeCampos(r, c, 2, 7, {.DatasGuardadas = {2}});
         MRegC405 = Carrega(r, c, pai);
       }},
      {"C481", [&](const TListaCampos& c) {
         MRegC481 = CarregaFilho<TEFD_Registro_C481>(PaiCarregado(MRegC405, c, "C405"), c, 2, 10);
       }},
      {"C485", [&](const TListaCampos& c) {
         MRegC485 = CarregaFilho<TEFD_Registro_C485>(PaiCarregado(MRegC405, c, "C405"), c, 2, 10);
       }},
      {"C490", [&](const TListaCampos& c) {
         const TEFD_NoCarregado pai = PaiCarregado(MRegC010, c, "C010");
         TEFD_Registro_C490PisCofins r;
         LeCampos(r, c, 2, 4, {.DatasGuardadas = {2, 3}});
         MRegC490 = Carrega(r, c, pai);
       }},
      {"C491", [&](const TListaCampos& c) {
         MRegC491 = CarregaFilho<TEFD_Registro_C491>(PaiCarregado(MRegC490, c, "C490"), c, 2, 11);
       }},
      {"C495", [&](const TListaCampos& c) {
         MRegC495 = CarregaFilho<TEFD_Registro_C495>(PaiCarregado(MRegC490, c, "C490"), c, 2, 11);
       }},
      // Beside the C010 records, not under them. SUB (06) is always "0" and COD_INF
      // (12) is not read; CHV_DOCe (15) only when the line has it.
      {"C500", [&](const TListaCampos& c) {
         C500 r(TTipoArquivo::PisCofins, MVersaoLeiaute);
         LeCampos(r, c, 2, 5);
         LeCampos(r, c, 7, 11);
         LeCampos(r, c, 13, 14);
         if (c.Count() > 15) LeCampos(r, c, 15, 15);
         r.MSub = "0";
         MRegC500 = Carrega(r, c, abertura);
       }},
      {"C501", [&](const TListaCampos& c) {
         MRegC501 = CarregaFilho<TEFD_Registro_C501>(PaiCarregado(MRegC500, c, "C500"), c, 2, 8);
       }},
      {"C505", [&](const TListaCampos& c) {
         MRegC505 = CarregaFilho<TEFD_Registro_C505>(PaiCarregado(MRegC500, c, "C500"), c, 2, 8);
       }},
  };
  PercorreArquivos(VfFiliais, tabela);
  FechaAbertura(*MRegC001);
}
